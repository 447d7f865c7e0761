#pragma once

namespace zirpo {

struct Program;

// NULSTIL: Registre, SletSkærm, Lager (asks first) and Alt.
void reset_registers_command(Program& p);
void clear_output_screen_command(Program& p);
void clear_memory_command(Program& p);
void reset_all_command(Program& p);

// Afslut. Returns true when the user chose to end the program.
bool quit_command(Program& p);

}  // namespace zirpo
