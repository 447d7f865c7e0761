#pragma once

#include "console/console.h"
#include "console/host.h"

namespace zirpo {

// Shows the title screen and waits for a key. Returns false when the break
// combination ended the program during the wait. The host's glyphs are
// redefined for the logo and put back afterwards.
bool show_title_screen(Console& c, Host& host);

}  // namespace zirpo
