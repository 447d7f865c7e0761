// Not built yet.
#include "shell/reset_commands.h"
namespace zirpo {
void registre(Program&) {}
void slet_skaerm(Program&) {}
void lager(Program&) {}
bool afslut(Program&) { return true; }
}  // namespace zirpo
