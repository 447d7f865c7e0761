// Not built yet.
#include "editor/editor.h"
namespace zirpo {
void show_instruction_help(Program&) {}
void hide_instruction_help(Program&) {}
}  // namespace zirpo
