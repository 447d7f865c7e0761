// Not built yet.
#include "print/print.h"
namespace zirpo {
void print_command(Program&) {}
}  // namespace zirpo
