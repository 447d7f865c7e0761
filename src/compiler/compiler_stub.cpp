// Not built yet.
#include "compiler/compiler.h"
namespace zirpo {
void translate(Program&) {}
void draw_shown_token(Program&, TokenLook) {}
}  // namespace zirpo
