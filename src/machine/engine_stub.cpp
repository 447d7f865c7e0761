// Not built yet.
#include "machine/engine.h"
namespace zirpo {
void run_or_steprun(Program&) {}
void read_number_into_cell(Program&, int, bool&) {}
}  // namespace zirpo
