// Not built yet.
#include "editor/editor.h"
namespace zirpo {
void run_editor(Program&) {}
}  // namespace zirpo
