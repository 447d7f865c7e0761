#pragma once
// The two hooks the scanner calls: the step highlight before each token and
// the step pause after it.

namespace zirpo {

struct Program;

void step_highlight(Program& p);
void step_pause(Program& p);

}  // namespace zirpo
