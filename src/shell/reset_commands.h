#pragma once

namespace zirpo {

struct Program;

void registre(Program& p);
void slet_skaerm(Program& p);
void lager(Program& p);
// Returns true when the user chose to end the program.
bool afslut(Program& p);

}  // namespace zirpo
