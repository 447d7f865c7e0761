#pragma once

namespace zirpo {

struct Program;

// Shows the title screen and waits for a key. Returns false when the break
// combination ended the program during the wait.
bool show_title_screen(Program& p);

}  // namespace zirpo
