// The file commands' screens, step by step: after each key the whole screen
// is compared with the screen written out below, every character, colour
// and the cursor. Each order of boxes, removals and prompt changes leaves a
// different screen behind: what a removed box leaves (the machine panels and
// the editor view repainted, the rule and the divider drawn again, a box
// under it kept), the prompt and message lines, the file line.
//
// Colour letters (support/golden_screen.h): '.' normal, 'N' swapped/dialog/
// list, 'p' panel, 't' title, 'r' status, 'o' output, 'f' output frame,
// 'a' alert, 'h' highlight, 'w' the empty field, 'g' the file line.

#include <functional>

#include "console/boxes.h"
#include "files/files.h"
#include "shell/menus.h"
#include "support/golden_screen.h"
#include "support/harness.h"

namespace zirpo::testing {
namespace {

// The FILE menu at start-up: nothing loaded, the file line shows the drive.
const GoldenScreen& file_menu() {
  static const GoldenScreen g{
      {" ZIRPO                               FILE                            OVERSÆTTER ",
       "                                                                                ",
       " Load                    Save                     Dir                 ChangeDir ",
       " C:                                                                             ",
       "════════════════════════════╦═══════════════════════════════════════════════════",
       "                            ║   ┌────────┐         0:│      0 │   16:│      0 │ ",
       "                            ║ A:│      0 │         1:│      0 │   17:│      0 │ ",
       "                            ║   └────────┘         2:│      0 │   18:│      0 │ ",
       "                            ║       ┌────┐         3:│      0 │   19:│      0 │ ",
       "                            ║ P:    │  0 │         4:│      0 │   20:│      0 │ ",
       "                            ║       └────┘         5:│      0 │   21:│      0 │ ",
       "                            ║                      6:│      0 │   22:│      0 │ ",
       "                            ║   Skærm:             7:│      0 │   23:│      0 │ ",
       "                            ║  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   8:│      0 │   24:│      0 │ ",
       "                            ║  █               █   9:│      0 │   25:│      0 │ ",
       "                            ║  █               █  10:│      0 │   26:│      0 │ ",
       "                            ║  █               █  11:│      0 │   27:│      0 │ ",
       "                            ║  █               █  12:│      0 │   28:│      0 │ ",
       "                            ║  █               █  13:│      0 │   29:│      0 │ ",
       "                            ║  █               █  14:│      0 │   30:│      0 │ ",
       "                            ║  ▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄  15:│      0 │   31:│      0 │ ",
       "════════════════════════════╩═══════════════════════════════════════════════════",
       "                                                                                ",
       " ESC: retur til hovedmenu                                                       ",
       "                                                                                "},
      {"ttttttttttttttttttttttttttttttttttttrrrrrrtttttttttttttttttttttttttttttttttttttt",
       "................................................................................",
       ".NNNN...........................................................................",
       ".gg.............................................................................",
       "................................................................................",
       ".............................ppppppppppppppppppppppppppppppppppppppppppppppppppp",
       ".............................ppppppppppppppppppppppppppppppppppppppppppppppppppp",
       ".............................ppppppppppppppppppppppppppppppppppppppppppppppppppp",
       ".............................ppppppppppppppppppppppppppppppppppppppppppppppppppp",
       ".............................ppppppppppppppppppppppppppppppppppppppppppppppppppp",
       ".............................ppppppppppppppppppppppppppppppppppppppppppppppppppp",
       ".............................ppppppppppppppppppppppppppppppppppppppppppppppppppp",
       ".............................ppppppppppppppppppppppppppppppppppppppppppppppppppp",
       ".............................ppfffffffffffffffffpppppppppppppppppppppppppppppppp",
       ".............................pppoooooooooooooooppppppppppppppppppppppppppppppppp",
       ".............................pppoooooooooooooooppppppppppppppppppppppppppppppppp",
       ".............................pppoooooooooooooooppppppppppppppppppppppppppppppppp",
       ".............................pppoooooooooooooooppppppppppppppppppppppppppppppppp",
       ".............................pppoooooooooooooooppppppppppppppppppppppppppppppppp",
       ".............................pppoooooooooooooooppppppppppppppppppppppppppppppppp",
       ".............................ppfffffffffffffffffpppppppppppppppppppppppppppppppp",
       "................................................................................",
       "................................................................................",
       "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN",
       "................................................................................"}};
  return g;
}

HeadlessHost& file_command(Harness& h, const char* letter) { return h.script().key(' ').type("f").type(letter); }

TEST(LoadScreens, OpenFailuresStepByStep) {
  struct Case {
    const char* what;
    const char* typed;
    std::function<void(Harness&)> setup;
    GoldenScreen box;    // the box that waits for Esc
    GoldenScreen after;  // the field again
  } cases[] = {
      {"file not found", "nofile", [](Harness&) {},
       file_menu()
      .with_rows(1,
                 {" ZIRPO                               LOAD                            OVERSÆTTER "},
                 {"ttttttttttttttttttttttttttttttttttttrrrrrrtttttttttttttttttttttttttttttttttttttt"})
      .with_rows(3,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_rows(5,
                 {"══ ┌─────────── Load filnavn: ──────────┐ ══════════════════════════════════════",
                  "   │ nofile                             │          0:│      0 │   16:│      0 │ ",
                  "   └────────────────────────────────────┘          1:│      0 │   17:│      0 │ "},
                 {"..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN......................................",
                  "..NNNhhhhhhwwwwwwwwwwwwwwwwwwwwwwwwwwwwwNNpppppppppppppppppppppppppppppppppppppp",
                  "..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp"})
      .with_rows(9,
                 {"      ╔════════════ FEJL ════════════╗ ──┐         3:│      0 │   19:│      0 │ ",
                  "      ║        Fil findes ikke       ║ 0 │         4:│      0 │   20:│      0 │ ",
                  "      ║          Tryk på ESC         ║ ──┘         5:│      0 │   21:│      0 │ ",
                  "      ╚══════════════════════════════╝             6:│      0 │   22:│      0 │ "},
                 {".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp",
                  ".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp",
                  ".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp",
                  ".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp"})
      .with_rows(24,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_cursor_hidden(),
       file_menu()
      .with_rows(1,
                 {" ZIRPO                               LOAD                            OVERSÆTTER "},
                 {"ttttttttttttttttttttttttttttttttttttrrrrrrtttttttttttttttttttttttttttttttttttttt"})
      .with_rows(3,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_rows(5,
                 {"══ ┌─────────── Load filnavn: ──────────┐ ══════════════════════════════════════",
                  "   │ NOFILE                             │          0:│      0 │   16:│      0 │ ",
                  "   └────────────────────────────────────┘          1:│      0 │   17:│      0 │ "},
                 {"..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN......................................",
                  "..NNNhhhhhhNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp",
                  "..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp"})
      .with_rows(24,
                 {"  ESC: exit Load                                                                "},
                 {"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN"})
      .with_cursor_at(12, 6)},
      {"path not found", "nodir\\opg1", [](Harness&) {},
       file_menu()
      .with_rows(1,
                 {" ZIRPO                               LOAD                            OVERSÆTTER "},
                 {"ttttttttttttttttttttttttttttttttttttrrrrrrtttttttttttttttttttttttttttttttttttttt"})
      .with_rows(3,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_rows(5,
                 {"══ ┌─────────── Load filnavn: ──────────┐ ══════════════════════════════════════",
                  "   │ nodir\\opg1                         │          0:│      0 │   16:│      0 │ ",
                  "   └────────────────────────────────────┘          1:│      0 │   17:│      0 │ "},
                 {"..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN......................................",
                  "..NNNhhhhhhhhhhwwwwwwwwwwwwwwwwwwwwwwwwwNNpppppppppppppppppppppppppppppppppppppp",
                  "..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp"})
      .with_rows(9,
                 {"      ╔════════════ FEJL ════════════╗ ──┐         3:│      0 │   19:│      0 │ ",
                  "      ║    Katalogsti findes ikke    ║ 0 │         4:│      0 │   20:│      0 │ ",
                  "      ║          Tryk på ESC         ║ ──┘         5:│      0 │   21:│      0 │ ",
                  "      ╚══════════════════════════════╝             6:│      0 │   22:│      0 │ "},
                 {".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp",
                  ".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp",
                  ".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp",
                  ".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp"})
      .with_rows(24,
                 {"  ESC: exit Load                                                                "},
                 {"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN"})
      .with_cursor_hidden(),
       file_menu()
      .with_rows(1,
                 {" ZIRPO                               LOAD                            OVERSÆTTER "},
                 {"ttttttttttttttttttttttttttttttttttttrrrrrrtttttttttttttttttttttttttttttttttttttt"})
      .with_rows(3,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_rows(5,
                 {"══ ┌─────────── Load filnavn: ──────────┐ ══════════════════════════════════════",
                  "   │ NODIR\\OPG1                         │          0:│      0 │   16:│      0 │ ",
                  "   └────────────────────────────────────┘          1:│      0 │   17:│      0 │ "},
                 {"..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN......................................",
                  "..NNNhhhhhhhhhhNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp",
                  "..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp"})
      .with_rows(24,
                 {"  ESC: exit Load                                                                "},
                 {"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN"})
      .with_cursor_at(16, 6)},
      {"other failure", "opg1",
       [](Harness& h) {
         h.fs.add_file("OPG1.ZPA", "A\r\n");
         h.fs.fail_open = true;
       },
       file_menu()
      .with_rows(1,
                 {" ZIRPO                               LOAD                            OVERSÆTTER "},
                 {"ttttttttttttttttttttttttttttttttttttrrrrrrtttttttttttttttttttttttttttttttttttttt"})
      .with_rows(3,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_rows(5,
                 {"══ ┌─────────── Load filnavn: ──────────┐ ══════════════════════════════════════",
                  "   │ opg1                               │          0:│      0 │   16:│      0 │ ",
                  "   └────────────────────────────────────┘          1:│      0 │   17:│      0 │ "},
                 {"..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN......................................",
                  "..NNNhhhhwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwNNpppppppppppppppppppppppppppppppppppppp",
                  "..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp"})
      .with_rows(9,
                 {"      ╔════════════ FEJL ════════════╗ ──┐         3:│      0 │   19:│      0 │ ",
                  "      ║        Fejl i filnavn        ║ 0 │         4:│      0 │   20:│      0 │ ",
                  "      ║          Tryk på ESC         ║ ──┘         5:│      0 │   21:│      0 │ ",
                  "      ╚══════════════════════════════╝             6:│      0 │   22:│      0 │ "},
                 {".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp",
                  ".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp",
                  ".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp",
                  ".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp"})
      .with_rows(24,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_cursor_hidden(),
       file_menu()
      .with_rows(1,
                 {" ZIRPO                               LOAD                            OVERSÆTTER "},
                 {"ttttttttttttttttttttttttttttttttttttrrrrrrtttttttttttttttttttttttttttttttttttttt"})
      .with_rows(3,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_rows(5,
                 {"══ ┌─────────── Load filnavn: ──────────┐ ══════════════════════════════════════",
                  "   │ OPG1                               │          0:│      0 │   16:│      0 │ ",
                  "   └────────────────────────────────────┘          1:│      0 │   17:│      0 │ "},
                 {"..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN......................................",
                  "..NNNhhhhNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp",
                  "..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp"})
      .with_rows(24,
                 {"  ESC: exit Load                                                                "},
                 {"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN"})
      .with_cursor_at(10, 6)},
      {"a drive that does not exist", "x:", [](Harness&) {},
       file_menu()
      .with_rows(1,
                 {" ZIRPO                               LOAD                            OVERSÆTTER "},
                 {"ttttttttttttttttttttttttttttttttttttrrrrrrtttttttttttttttttttttttttttttttttttttt"})
      .with_rows(3,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_rows(5,
                 {"══ ┌─────────── Load filnavn: ──────────┐ ══════════════════════════════════════",
                  "   │ x:                                 │          0:│      0 │   16:│      0 │ ",
                  "   └────────────────────────────────────┘          1:│      0 │   17:│      0 │ "},
                 {"..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN......................................",
                  "..NNNhhwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwNNpppppppppppppppppppppppppppppppppppppp",
                  "..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp"})
      .with_rows(9,
                 {"      ╔════════════ FEJL ════════════╗ ──┐         3:│      0 │   19:│      0 │ ",
                  "      ║   Kan ikke finde directory   ║ 0 │         4:│      0 │   20:│      0 │ ",
                  "      ║          Tryk på ESC         ║ ──┘         5:│      0 │   21:│      0 │ ",
                  "      ╚══════════════════════════════╝             6:│      0 │   22:│      0 │ "},
                 {".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp",
                  ".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp",
                  ".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp",
                  ".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp"})
      .with_rows(24,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_cursor_hidden(),
       file_menu()
      .with_rows(1,
                 {" ZIRPO                               LOAD                            OVERSÆTTER "},
                 {"ttttttttttttttttttttttttttttttttttttrrrrrrtttttttttttttttttttttttttttttttttttttt"})
      .with_rows(3,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_rows(5,
                 {"══ ┌─────────── Load filnavn: ──────────┐ ══════════════════════════════════════",
                  "   │ *.ZPA                              │          0:│      0 │   16:│      0 │ ",
                  "   └────────────────────────────────────┘          1:│      0 │   17:│      0 │ "},
                 {"..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN......................................",
                  "..NNNhhhhhNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp",
                  "..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp"})
      .with_rows(24,
                 {"  ESC: exit Load                                                                "},
                 {"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN"})
      .with_cursor_at(11, 6)},
      {"a wildcard matching nothing in a root", "*.txt", [](Harness& h) { h.fs.change_directory("\\"); },
       file_menu()
      .with_rows(1,
                 {" ZIRPO                               LOAD                            OVERSÆTTER "},
                 {"ttttttttttttttttttttttttttttttttttttrrrrrrtttttttttttttttttttttttttttttttttttttt"})
      .with_rows(3,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_rows(5,
                 {"══ ┌─────────── Load filnavn: ──────────┐ ══════════════════════════════════════",
                  "   │ *.txt                              │          0:│      0 │   16:│      0 │ ",
                  "   └────────────────────────────────────┘          1:│      0 │   17:│      0 │ "},
                 {"..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN......................................",
                  "..NNNhhhhhwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwNNpppppppppppppppppppppppppppppppppppppp",
                  "..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp"})
      .with_rows(9,
                 {"      ╔══════════════════════════════╗ ──┐         3:│      0 │   19:│      0 │ ",
                  "      ║          Ingen filer         ║ 0 │         4:│      0 │   20:│      0 │ ",
                  "      ║          Tryk på ESC         ║ ──┘         5:│      0 │   21:│      0 │ ",
                  "      ╚══════════════════════════════╝             6:│      0 │   22:│      0 │ "},
                 {".....NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNppppppppppppppppppppppppppppppppppppppppp",
                  ".....NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNppppppppppppppppppppppppppppppppppppppppp",
                  ".....NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNppppppppppppppppppppppppppppppppppppppppp",
                  ".....NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNppppppppppppppppppppppppppppppppppppppppp"})
      .with_rows(24,
                 {"  ESC: exit                                                                     "},
                 {"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN"})
      .with_cursor_hidden(),
       file_menu()
      .with_rows(1,
                 {" ZIRPO                               LOAD                            OVERSÆTTER "},
                 {"ttttttttttttttttttttttttttttttttttttrrrrrrtttttttttttttttttttttttttttttttttttttt"})
      .with_rows(3,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_rows(5,
                 {"══ ┌─────────── Load filnavn: ──────────┐ ══════════════════════════════════════",
                  "   │ *.TXT                              │          0:│      0 │   16:│      0 │ ",
                  "   └────────────────────────────────────┘          1:│      0 │   17:│      0 │ "},
                 {"..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN......................................",
                  "..NNNhhhhhNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp",
                  "..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp"})
      .with_rows(24,
                 {"  ESC: exit Load                                                                "},
                 {"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN"})
      .with_cursor_at(11, 6)},
  };
  for (const Case& t : cases) {
    Harness h;
    t.setup(h);
    file_command(h, "l").type(t.typed).key(key::enter).then([&] {
      EXPECT_TRUE(screen_is(h.screen(), t.box)) << t.what;
    }).key(key::esc).then([&] {
      EXPECT_TRUE(screen_is(h.screen(), t.after)) << t.what;
      EXPECT_EQ(h.program.shell.current_menu, MenuId::file) << t.what;
    }).key(key::esc);
    h.run();
    EXPECT_TRUE(h.script().script_done()) << t.what;
  }
}

// Load with a picker: a file gone before Enter, and Esc.
TEST(LoadScreens, PickerThenMissingFileOrEsc) {
  const GoldenScreen picker = file_menu()
      .with_rows(1,
                 {" ZIRPO                               LOAD                            OVERSÆTTER "},
                 {"ttttttttttttttttttttttttttttttttttttrrrrrrtttttttttttttttttttttttttttttttttttttt"})
      .with_rows(3,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_rows(5,
                 {"══ ┌─────────── Load filnavn: ──────────┐ ══════════════════════════════════════",
                  "   │ *.ZPA                              │          0:│      0 │   16:│      0 │ ",
                  " ┌───────────────── *.ZPA ────────────────┐        1:│      0 │   17:│      0 │ ",
                  " │                                        │        2:│      0 │   18:│      0 │ ",
                  " │     OPG1.ZPA     OPG2.ZPA          ..\\ │        3:│      0 │   19:│      0 │ ",
                  " │                                        │        4:│      0 │   20:│      0 │ ",
                  " │                                        │        5:│      0 │   21:│      0 │ ",
                  " │                                        │        6:│      0 │   22:│      0 │ ",
                  " │                                        │        7:│      0 │   23:│      0 │ ",
                  " │                                        │ ▀▀▀▀   8:│      0 │   24:│      0 │ ",
                  " │                                        │    █   9:│      0 │   25:│      0 │ ",
                  " │                                        │    █  10:│      0 │   26:│      0 │ ",
                  " │                                        │    █  11:│      0 │   27:│      0 │ ",
                  " │                                        │    █  12:│      0 │   28:│      0 │ ",
                  " │                                        │    █  13:│      0 │   29:│      0 │ ",
                  " │                                        │    █  14:│      0 │   30:│      0 │ ",
                  " └────────────────────────────────────────┘ ▄▄▄▄  15:│      0 │   31:│      0 │ "},
                 {"..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN......................................",
                  "..NNNhhhhhNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNhhhhhNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNhhhhhhhhhhhhNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNffffpppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNoooppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNoooppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNoooppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNoooppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNoooppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNoooppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNffffpppppppppppppppppppppppppppppppp"})
      .with_rows(24,
                 {"  ESC: exit                                                                     "},
                 {"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN"})
      .with_cursor_hidden();
  const GoldenScreen missing = file_menu()
      .with_rows(1,
                 {" ZIRPO                               LOAD                            OVERSÆTTER "},
                 {"ttttttttttttttttttttttttttttttttttttrrrrrrtttttttttttttttttttttttttttttttttttttt"})
      .with_rows(3,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_rows(5,
                 {"══ ┌─────────── Load filnavn: ──────────┐ ══════════════════════════════════════",
                  "   │ *.ZPA                              │          0:│      0 │   16:│      0 │ ",
                  " ┌───────────────── *.ZPA ────────────────┐        1:│      0 │   17:│      0 │ ",
                  " │                                        │        2:│      0 │   18:│      0 │ ",
                  " │    ╔════════════ FEJL ════════════╗ .\\ │        3:│      0 │   19:│      0 │ ",
                  " │    ║        Fil findes ikke       ║    │        4:│      0 │   20:│      0 │ ",
                  " │    ║          Tryk på ESC         ║    │        5:│      0 │   21:│      0 │ ",
                  " │    ╚══════════════════════════════╝    │        6:│      0 │   22:│      0 │ ",
                  " │                                        │        7:│      0 │   23:│      0 │ ",
                  " │                                        │ ▀▀▀▀   8:│      0 │   24:│      0 │ ",
                  " │                                        │    █   9:│      0 │   25:│      0 │ ",
                  " │                                        │    █  10:│      0 │   26:│      0 │ ",
                  " │                                        │    █  11:│      0 │   27:│      0 │ ",
                  " │                                        │    █  12:│      0 │   28:│      0 │ ",
                  " │                                        │    █  13:│      0 │   29:│      0 │ ",
                  " │                                        │    █  14:│      0 │   30:│      0 │ ",
                  " └────────────────────────────────────────┘ ▄▄▄▄  15:│      0 │   31:│      0 │ "},
                 {"..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN......................................",
                  "..NNNhhhhhNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNhhhhhNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNhhaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNNNaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNNNaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNNNaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNffffpppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNoooppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNoooppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNoooppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNoooppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNoooppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNoooppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNffffpppppppppppppppppppppppppppppppp"})
      .with_rows(24,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_cursor_hidden();
  const GoldenScreen field_again = file_menu()
      .with_rows(1,
                 {" ZIRPO                               LOAD                            OVERSÆTTER "},
                 {"ttttttttttttttttttttttttttttttttttttrrrrrrtttttttttttttttttttttttttttttttttttttt"})
      .with_rows(3,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_rows(5,
                 {"══ ┌─────────── Load filnavn: ──────────┐ ══════════════════════════════════════",
                  "   │ *.ZPA                              │          0:│      0 │   16:│      0 │ ",
                  "   └────────────────────────────────────┘          1:│      0 │   17:│      0 │ "},
                 {"..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN......................................",
                  "..NNNhhhhhNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp",
                  "..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp"})
      .with_rows(24,
                 {"  ESC: exit Load                                                                "},
                 {"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN"})
      .with_cursor_at(11, 6);
  const GoldenScreen escaped = file_menu()
      .with_rows(1,
                 {" ZIRPO                               LOAD                            OVERSÆTTER "},
                 {"ttttttttttttttttttttttttttttttttttttrrrrrrtttttttttttttttttttttttttttttttttttttt"})
      .with_rows(3,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_rows(5,
                 {"══ ┌─────────── Load filnavn: ──────────┐ ══════════════════════════════════════",
                  "   │ *.ZPA                              │          0:│      0 │   16:│      0 │ ",
                  "   └────────────────────────────────────┘          1:│      0 │   17:│      0 │ "},
                 {"..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN......................................",
                  "..NNNhhhhhNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp",
                  "..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp"})
      .with_rows(24,
                 {"  ESC: exit Load                                                                "},
                 {"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN"})
      .with_cursor_at(11, 6);
  for (bool esc : {false, true}) {
    Harness h;
    h.fs.add_file("OPG1.ZPA", "A\r\n");
    h.fs.add_file("OPG2.ZPA", "B\r\n");
    file_command(h, "l").key(key::enter).then([&] {
      EXPECT_TRUE(screen_is(h.screen(), picker));
      h.fs.remove("OPG1.ZPA");
    }).key(esc ? key::esc : key::enter).then([&] {
      EXPECT_TRUE(screen_is(h.screen(), esc ? escaped : missing)) << esc;
    });
    if (!esc) {
      h.script().key(key::esc).then([&] { EXPECT_TRUE(screen_is(h.screen(), field_again)); });
    }
    h.script().key(key::esc);
    h.run();
    EXPECT_TRUE(h.script().script_done()) << esc;
  }
}

TEST(LoadScreens, DirectoryChangeAndASuccessfulLoad) {
  Harness h;
  h.fs.add_file("C:\\KURSUS\\SUB\\OPG1.ZPA", "BEGIN\r\nEND.\r\n");
  file_command(h, "l").type("sub\\").key(key::enter).then([&] {
    EXPECT_EQ(h.program.files.current_directory, "C:\\KURSUS\\SUB");
    EXPECT_TRUE(screen_is(h.screen(), file_menu()
      .with_rows(1,
                 {" ZIRPO                               LOAD                            OVERSÆTTER "},
                 {"ttttttttttttttttttttttttttttttttttttrrrrrrtttttttttttttttttttttttttttttttttttttt"})
      .with_rows(3,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_rows(5,
                 {"══ ┌─────────── Load filnavn: ──────────┐ ══════════════════════════════════════",
                  "   │ *.ZPA                              │          0:│      0 │   16:│      0 │ ",
                  "   └────────────────────────────────────┘          1:│      0 │   17:│      0 │ "},
                 {"..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN......................................",
                  "..NNNhhhhhNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp",
                  "..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp"})
      .with_rows(24,
                 {"  ESC: exit Load                                                                "},
                 {"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN"})
      .with_cursor_at(11, 6)));
  }).type("opg1").key(key::enter).then([&] {
    EXPECT_TRUE(screen_is(h.screen(), file_menu()
      .with_rows(1,
                 {" ZIRPO                             HOVEDMENU                         OVERSÆTTER "},
                 {"ttttttttttttttttttttttttttttttttttrrrrrrrrrrrttttttttttttttttttttttttttttttttttt"})
      .with_rows(3,
                 {" Edit    ZirpoOversætter    Run    Steprun   Nulstil    File    Print   Afslut  ",
                  "                                                                                "},
                 {"........................................................NNNN....................",
                  "................................................................................"})
      .with_rows(6,
                 {"BEGIN                       ║   ┌────────┐         0:│      0 │   16:│      0 │ ",
                  "END.                        ║ A:│      0 │         1:│      0 │   17:│      0 │ "},
                 {".............................ppppppppppppppppppppppppppppppppppppppppppppppppppp",
                  ".............................ppppppppppppppppppppppppppppppppppppppppppppppppppp"})
      .with_rows(24,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_cursor_hidden()));
    EXPECT_EQ(h.program.shell.current_menu, MenuId::main);
    EXPECT_EQ(h.program.files.current_file_name, "OPG1.ZPA");
  });
  h.run();
  EXPECT_TRUE(h.script().script_done());
}

// Loading with the reports: from the field to the main menu, box by box.
TEST(LoadScreens, ReportsAfterReading) {
  std::string long_file;
  for (int i = 0; i < 202; ++i) long_file += std::string(i == 5 ? 30 : 3, 'X') + "\r\n";
  struct Case {
    const char* what;
    std::string bytes;
    long fail_read_at;
    std::vector<GoldenScreen> boxes;  // each waits for Esc
    GoldenScreen end;
    bool loaded;
  } cases[] = {
      {"a read error", "BEGIN\r\nEND.\r\n", 3,
       {file_menu()
      .with_rows(1,
                 {" ZIRPO                               LOAD                            OVERSÆTTER "},
                 {"ttttttttttttttttttttttttttttttttttttrrrrrrtttttttttttttttttttttttttttttttttttttt"})
      .with_rows(3,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_rows(6,
                 {"BEG                         ║   ┌────────┐         0:│      0 │   16:│      0 │ "},
                 {".............................ppppppppppppppppppppppppppppppppppppppppppppppppppp"})
      .with_rows(9,
                 {"      ╔════════════ FEJL ════════════╗ ──┐         3:│      0 │   19:│      0 │ ",
                  "      ║      Fejl under læsning      ║ 0 │         4:│      0 │   20:│      0 │ ",
                  "      ║            af fil            ║ ──┘         5:│      0 │   21:│      0 │ ",
                  "      ╚═════════ Tryk på ESC ════════╝             6:│      0 │   22:│      0 │ "},
                 {".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp",
                  ".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp",
                  ".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp",
                  ".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp"})
      .with_rows(24,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_cursor_hidden()},
       file_menu()
      .with_rows(6,
                 {"BEG                         ║   ┌────────┐         0:│      0 │   16:│      0 │ "},
                 {".............................ppppppppppppppppppppppppppppppppppppppppppppppppppp"})
      .with_cursor_hidden(),
       false},
      {"too long and long lines", long_file, -1,
       {file_menu()
      .with_rows(1,
                 {" ZIRPO                               LOAD                            OVERSÆTTER "},
                 {"ttttttttttttttttttttttttttttttttttttrrrrrrtttttttttttttttttttttttttttttttttttttt"})
      .with_rows(3,
                 {"                                                                                ",
                  " C:OPG1.ZPA                                                                     "},
                 {"................................................................................",
                  ".gggggggggg....................................................................."})
      .with_rows(6,
                 {"XXX                         ║   ┌────────┐         0:│      0 │   16:│      0 │ ",
                  "XXX                         ║ A:│      0 │         1:│      0 │   17:│      0 │ ",
                  "XXX                         ║   └────────┘         2:│      0 │   18:│      0 │ ",
                  "XXX   ╔════════════ FEJL ════════════╗ ──┐         3:│      0 │   19:│      0 │ ",
                  "XXX   ║    Filen er for lang. Alt    ║ 0 │         4:│      0 │   20:│      0 │ ",
                  "XXXXX ║  efter linie 200 ignoreret.  ║ ──┘         5:│      0 │   21:│      0 │ ",
                  "XXX   ╚═════════ Tryk på ESC ════════╝             6:│      0 │   22:│      0 │ ",
                  "XXX                         ║   Skærm:             7:│      0 │   23:│      0 │ ",
                  "XXX                         ║  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   8:│      0 │   24:│      0 │ ",
                  "XXX                         ║  █               █   9:│      0 │   25:│      0 │ ",
                  "XXX                         ║  █               █  10:│      0 │   26:│      0 │ ",
                  "XXX                         ║  █               █  11:│      0 │   27:│      0 │ ",
                  "XXX                         ║  █               █  12:│      0 │   28:│      0 │ ",
                  "XXX                         ║  █               █  13:│      0 │   29:│      0 │ ",
                  "XXX                         ║  █               █  14:│      0 │   30:│      0 │ ",
                  "XXX                         ║  ▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄  15:│      0 │   31:│      0 │ "},
                 {".............................ppppppppppppppppppppppppppppppppppppppppppppppppppp",
                  ".............................ppppppppppppppppppppppppppppppppppppppppppppppppppp",
                  ".............................ppppppppppppppppppppppppppppppppppppppppppppppppppp",
                  ".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp",
                  ".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp",
                  ".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp",
                  ".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp",
                  ".............................ppppppppppppppppppppppppppppppppppppppppppppppppppp",
                  ".............................ppfffffffffffffffffpppppppppppppppppppppppppppppppp",
                  ".............................pppoooooooooooooooppppppppppppppppppppppppppppppppp",
                  ".............................pppoooooooooooooooppppppppppppppppppppppppppppppppp",
                  ".............................pppoooooooooooooooppppppppppppppppppppppppppppppppp",
                  ".............................pppoooooooooooooooppppppppppppppppppppppppppppppppp",
                  ".............................pppoooooooooooooooppppppppppppppppppppppppppppppppp",
                  ".............................pppoooooooooooooooppppppppppppppppppppppppppppppppp",
                  ".............................ppfffffffffffffffffpppppppppppppppppppppppppppppppp"})
      .with_rows(24,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_cursor_hidden(),
        file_menu()
      .with_rows(1,
                 {" ZIRPO                               LOAD                            OVERSÆTTER "},
                 {"ttttttttttttttttttttttttttttttttttttrrrrrrtttttttttttttttttttttttttttttttttttttt"})
      .with_rows(3,
                 {"                                                                                ",
                  " C:OPG1.ZPA                                                                     "},
                 {"................................................................................",
                  ".gggggggggg....................................................................."})
      .with_rows(6,
                 {"XXX                         ║   ┌────────┐         0:│      0 │   16:│      0 │ ",
                  "XXX                         ║ A:│      0 │         1:│      0 │   17:│      0 │ ",
                  "XXX                         ║   └────────┘         2:│      0 │   18:│      0 │ ",
                  "XXX   ╔════════════ FEJL ════════════╗ ──┐         3:│      0 │   19:│      0 │ ",
                  "XXX   ║    Lange linier i filen er   ║ 0 │         4:│      0 │   20:│      0 │ ",
                  "XXXXX ║      ikke fuldt indlæst      ║ ──┘         5:│      0 │   21:│      0 │ ",
                  "XXX   ╚═════════ Tryk på ESC ════════╝             6:│      0 │   22:│      0 │ ",
                  "XXX                         ║   Skærm:             7:│      0 │   23:│      0 │ ",
                  "XXX                         ║  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   8:│      0 │   24:│      0 │ ",
                  "XXX                         ║  █               █   9:│      0 │   25:│      0 │ ",
                  "XXX                         ║  █               █  10:│      0 │   26:│      0 │ ",
                  "XXX                         ║  █               █  11:│      0 │   27:│      0 │ ",
                  "XXX                         ║  █               █  12:│      0 │   28:│      0 │ ",
                  "XXX                         ║  █               █  13:│      0 │   29:│      0 │ ",
                  "XXX                         ║  █               █  14:│      0 │   30:│      0 │ ",
                  "XXX                         ║  ▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄  15:│      0 │   31:│      0 │ "},
                 {".............................ppppppppppppppppppppppppppppppppppppppppppppppppppp",
                  ".............................ppppppppppppppppppppppppppppppppppppppppppppppppppp",
                  ".............................ppppppppppppppppppppppppppppppppppppppppppppppppppp",
                  ".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp",
                  ".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp",
                  ".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp",
                  ".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp",
                  ".............................ppppppppppppppppppppppppppppppppppppppppppppppppppp",
                  ".............................ppfffffffffffffffffpppppppppppppppppppppppppppppppp",
                  ".............................pppoooooooooooooooppppppppppppppppppppppppppppppppp",
                  ".............................pppoooooooooooooooppppppppppppppppppppppppppppppppp",
                  ".............................pppoooooooooooooooppppppppppppppppppppppppppppppppp",
                  ".............................pppoooooooooooooooppppppppppppppppppppppppppppppppp",
                  ".............................pppoooooooooooooooppppppppppppppppppppppppppppppppp",
                  ".............................pppoooooooooooooooppppppppppppppppppppppppppppppppp",
                  ".............................ppfffffffffffffffffpppppppppppppppppppppppppppppppp"})
      .with_rows(24,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_cursor_hidden()},
       file_menu()
      .with_rows(1,
                 {" ZIRPO                             HOVEDMENU                         OVERSÆTTER "},
                 {"ttttttttttttttttttttttttttttttttttrrrrrrrrrrrttttttttttttttttttttttttttttttttttt"})
      .with_rows(3,
                 {" Edit    ZirpoOversætter    Run    Steprun   Nulstil    File    Print   Afslut  ",
                  "                                                                                "},
                 {"........................................................NNNN....................",
                  "................................................................................"})
      .with_rows(6,
                 {"XXX                         ║   ┌────────┐         0:│      0 │   16:│      0 │ ",
                  "XXX                         ║ A:│      0 │         1:│      0 │   17:│      0 │ ",
                  "XXX                         ║   └────────┘         2:│      0 │   18:│      0 │ ",
                  "XXX                         ║       ┌────┐         3:│      0 │   19:│      0 │ ",
                  "XXX                         ║ P:    │  0 │         4:│      0 │   20:│      0 │ ",
                  "XXXXXXXXXXXXXXXXXXXXXXXXXXXX║       └────┘         5:│      0 │   21:│      0 │ ",
                  "XXX                         ║                      6:│      0 │   22:│      0 │ ",
                  "XXX                         ║   Skærm:             7:│      0 │   23:│      0 │ ",
                  "XXX                         ║  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   8:│      0 │   24:│      0 │ ",
                  "XXX                         ║  █               █   9:│      0 │   25:│      0 │ ",
                  "XXX                         ║  █               █  10:│      0 │   26:│      0 │ ",
                  "XXX                         ║  █               █  11:│      0 │   27:│      0 │ ",
                  "XXX                         ║  █               █  12:│      0 │   28:│      0 │ ",
                  "XXX                         ║  █               █  13:│      0 │   29:│      0 │ ",
                  "XXX                         ║  █               █  14:│      0 │   30:│      0 │ ",
                  "XXX                         ║  ▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄  15:│      0 │   31:│      0 │ "},
                 {".............................ppppppppppppppppppppppppppppppppppppppppppppppppppp",
                  ".............................ppppppppppppppppppppppppppppppppppppppppppppppppppp",
                  ".............................ppppppppppppppppppppppppppppppppppppppppppppppppppp",
                  ".............................ppppppppppppppppppppppppppppppppppppppppppppppppppp",
                  ".............................ppppppppppppppppppppppppppppppppppppppppppppppppppp",
                  ".............................ppppppppppppppppppppppppppppppppppppppppppppppppppp",
                  ".............................ppppppppppppppppppppppppppppppppppppppppppppppppppp",
                  ".............................ppppppppppppppppppppppppppppppppppppppppppppppppppp",
                  ".............................ppfffffffffffffffffpppppppppppppppppppppppppppppppp",
                  ".............................pppoooooooooooooooppppppppppppppppppppppppppppppppp",
                  ".............................pppoooooooooooooooppppppppppppppppppppppppppppppppp",
                  ".............................pppoooooooooooooooppppppppppppppppppppppppppppppppp",
                  ".............................pppoooooooooooooooppppppppppppppppppppppppppppppppp",
                  ".............................pppoooooooooooooooppppppppppppppppppppppppppppppppp",
                  ".............................pppoooooooooooooooppppppppppppppppppppppppppppppppp",
                  ".............................ppfffffffffffffffffpppppppppppppppppppppppppppppppp"})
      .with_rows(24,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_cursor_hidden(),
       true},
  };
  for (const Case& t : cases) {
    Harness h;
    h.fs.add_file("OPG1.ZPA", t.bytes);
    h.fs.fail_read_at = t.fail_read_at;
    file_command(h, "l").type("opg1").key(key::enter);
    for (const GoldenScreen& box : t.boxes) {
      h.script().then([&] { EXPECT_TRUE(screen_is(h.screen(), box)) << t.what; }).key(key::esc);
    }
    h.script().then([&] {
      EXPECT_TRUE(screen_is(h.screen(), t.end)) << t.what;
      EXPECT_EQ(h.program.files.current_file_name, t.loaded ? "OPG1.ZPA" : "") << t.what;
    });
    h.run();
    EXPECT_TRUE(h.script().script_done()) << t.what;
  }
}

TEST(SaveScreens, WriteFailure) {
  Harness h;
  h.fs.fail_write_at = 0;
  file_command(h, "s").type("opg1").key(key::enter).then([&] {
    EXPECT_TRUE(screen_is(h.screen(), file_menu()
      .with_rows(1,
                 {" ZIRPO                               SAVE                            OVERSÆTTER "},
                 {"ttttttttttttttttttttttttttttttttttttrrrrrrtttttttttttttttttttttttttttttttttttttt"})
      .with_rows(3,
                 {"                                                                                ",
                  " C:OPG1.ZPA                                                                     ",
                  "══ ┌─────────── Save filnavn: ──────────┐ ══════════════════════════════════════",
                  "   │ opg1                               │          0:│      0 │   16:│      0 │ ",
                  "   └────────────────────────────────────┘          1:│      0 │   17:│      0 │ "},
                 {"................................................................................",
                  ".gggggggggg.....................................................................",
                  "..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN......................................",
                  "..NNNhhhhwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwNNpppppppppppppppppppppppppppppppppppppp",
                  "..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp"})
      .with_rows(9,
                 {"      ╔═════════════FEJL ════════════╗ ──┐         3:│      0 │   19:│      0 │ ",
                  "      ║ Fejl under skrivning på fil  ║ 0 │         4:│      0 │   20:│      0 │ ",
                  "      ║                              ║ ──┘         5:│      0 │   21:│      0 │ ",
                  "      ╚═════════ Tryk på ESC ════════╝             6:│      0 │   22:│      0 │ "},
                 {".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp",
                  ".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp",
                  ".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp",
                  ".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp"})
      .with_rows(24,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_cursor_hidden()));
  }).key(key::esc).then([&] {
    EXPECT_TRUE(screen_is(h.screen(), file_menu()
      .with_rows(3,
                 {" Load                    Save                     Dir                 ChangeDir ",
                  " C:OPG1.ZPA                                                                     "},
                 {".........................NNNN...................................................",
                  ".gggggggggg....................................................................."})
      .with_cursor_hidden()));
  });
  h.run();
  EXPECT_TRUE(h.script().script_done());
}

TEST(SaveScreens, OverwriteAnsweredNoThenYes) {
  Harness h;
  h.fs.add_file("OPG1.ZPA", "OLD\r\n");
  const GoldenScreen question = file_menu()
      .with_rows(1,
                 {" ZIRPO                               SAVE                            OVERSÆTTER "},
                 {"ttttttttttttttttttttttttttttttttttttrrrrrrtttttttttttttttttttttttttttttttttttttt"})
      .with_rows(3,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_rows(5,
                 {"══ ┌─────────── Save filnavn: ──────────┐ ══════════════════════════════════════",
                  "   │ opg1                               │          0:│      0 │   16:│      0 │ ",
                  "   └────────────────────────────────────┘          1:│      0 │   17:│      0 │ "},
                 {"..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN......................................",
                  "..NNNhhhhwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwNNpppppppppppppppppppppppppppppppppppppp",
                  "..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp"})
      .with_rows(9,
                 {"      ╔══════════════════════════════╗ ──┐         3:│      0 │   19:│      0 │ ",
                  "      ║   Filen eksisterer allerede  ║ 0 │         4:│      0 │   20:│      0 │ ",
                  "      ║      overskrives (j/n)?      ║ ──┘         5:│      0 │   21:│      0 │ ",
                  "      ╚══════════════════════════════╝             6:│      0 │   22:│      0 │ "},
                 {".....NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNppppppppppppppppppppppppppppppppppppppppp",
                  ".....NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNppppppppppppppppppppppppppppppppppppppppp",
                  ".....NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNppppppppppppppppppppppppppppppppppppppppp",
                  ".....NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNppppppppppppppppppppppppppppppppppppppppp"})
      .with_rows(24,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_cursor_hidden();
  file_command(h, "s").type("opg1").key(key::enter).then([&] {
    EXPECT_TRUE(screen_is(h.screen(), question));
  }).type("n").then([&] {
    EXPECT_TRUE(screen_is(h.screen(), file_menu()
      .with_rows(1,
                 {" ZIRPO                               SAVE                            OVERSÆTTER "},
                 {"ttttttttttttttttttttttttttttttttttttrrrrrrtttttttttttttttttttttttttttttttttttttt"})
      .with_rows(3,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_rows(5,
                 {"══ ┌─────────── Save filnavn: ──────────┐ ══════════════════════════════════════",
                  "   │ OPG1                               │          0:│      0 │   16:│      0 │ ",
                  "   └────────────────────────────────────┘          1:│      0 │   17:│      0 │ "},
                 {"..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN......................................",
                  "..NNNhhhhNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp",
                  "..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp"})
      .with_rows(24,
                 {" ESC: exit Save                                                                 "},
                 {"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN"})
      .with_cursor_at(10, 6)));
  }).key(key::enter).then([&] {
    // The name comes back in capitals, in the field's colours.
    EXPECT_TRUE(screen_is(h.screen(), file_menu()
      .with_rows(1,
                 {" ZIRPO                               SAVE                            OVERSÆTTER "},
                 {"ttttttttttttttttttttttttttttttttttttrrrrrrtttttttttttttttttttttttttttttttttttttt"})
      .with_rows(3,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_rows(5,
                 {"══ ┌─────────── Save filnavn: ──────────┐ ══════════════════════════════════════",
                  "   │ OPG1                               │          0:│      0 │   16:│      0 │ ",
                  "   └────────────────────────────────────┘          1:│      0 │   17:│      0 │ "},
                 {"..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN......................................",
                  "..NNNhhhhNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp",
                  "..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp"})
      .with_rows(9,
                 {"      ╔══════════════════════════════╗ ──┐         3:│      0 │   19:│      0 │ ",
                  "      ║   Filen eksisterer allerede  ║ 0 │         4:│      0 │   20:│      0 │ ",
                  "      ║      overskrives (j/n)?      ║ ──┘         5:│      0 │   21:│      0 │ ",
                  "      ╚══════════════════════════════╝             6:│      0 │   22:│      0 │ "},
                 {".....NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNppppppppppppppppppppppppppppppppppppppppp",
                  ".....NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNppppppppppppppppppppppppppppppppppppppppp",
                  ".....NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNppppppppppppppppppppppppppppppppppppppppp",
                  ".....NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNppppppppppppppppppppppppppppppppppppppppp"})
      .with_rows(24,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_cursor_hidden()));
  }).type("j").then([&] {
    EXPECT_TRUE(screen_is(h.screen(), file_menu()
      .with_rows(3,
                 {" Load                    Save                     Dir                 ChangeDir ",
                  " C:OPG1.ZPA                                                                     "},
                 {".........................NNNN...................................................",
                  ".gggggggggg....................................................................."})
      .with_cursor_hidden()));
    EXPECT_EQ(h.program.shell.current_menu, MenuId::file);
  });
  h.run();
  EXPECT_TRUE(h.script().script_done());
  EXPECT_EQ(h.fs.file("OPG1.ZPA"), std::string(28, ' ') + "\r\n");
}

TEST(SaveScreens, CreateFailureThenEsc) {
  Harness h;
  h.fs.fail_create = true;
  file_command(h, "s").type("opg1").key(key::enter).then([&] {
    EXPECT_TRUE(screen_is(h.screen(), file_menu()
      .with_rows(1,
                 {" ZIRPO                               SAVE                            OVERSÆTTER "},
                 {"ttttttttttttttttttttttttttttttttttttrrrrrrtttttttttttttttttttttttttttttttttttttt"})
      .with_rows(3,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_rows(5,
                 {"══ ┌─────────── Save filnavn: ──────────┐ ══════════════════════════════════════",
                  "   │ opg1                               │          0:│      0 │   16:│      0 │ ",
                  "   └────────────────────────────────────┘          1:│      0 │   17:│      0 │ "},
                 {"..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN......................................",
                  "..NNNhhhhwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwNNpppppppppppppppppppppppppppppppppppppp",
                  "..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp"})
      .with_rows(9,
                 {"      ╔════════════ FEJL ════════════╗ ──┐         3:│      0 │   19:│      0 │ ",
                  "      ║   Fejl ved skrivning på fil  ║ 0 │         4:│      0 │   20:│      0 │ ",
                  "      ║                              ║ ──┘         5:│      0 │   21:│      0 │ ",
                  "      ╚═════════ Tryk på ESC ════════╝             6:│      0 │   22:│      0 │ "},
                 {".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp",
                  ".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp",
                  ".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp",
                  ".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp"})
      .with_rows(24,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_cursor_hidden()));
  }).key(key::esc).then([&] {
    EXPECT_TRUE(screen_is(h.screen(), file_menu()
      .with_rows(1,
                 {" ZIRPO                               SAVE                            OVERSÆTTER "},
                 {"ttttttttttttttttttttttttttttttttttttrrrrrrtttttttttttttttttttttttttttttttttttttt"})
      .with_rows(3,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_rows(5,
                 {"══ ┌─────────── Save filnavn: ──────────┐ ══════════════════════════════════════",
                  "   │ OPG1                               │          0:│      0 │   16:│      0 │ ",
                  "   └────────────────────────────────────┘          1:│      0 │   17:│      0 │ "},
                 {"..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN......................................",
                  "..NNNhhhhNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp",
                  "..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp"})
      .with_rows(24,
                 {" ESC: exit Save                                                                 "},
                 {"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN"})
      .with_cursor_at(10, 6)));
  }).key(key::esc).then([&] {
    // Leaving with Esc redraws no file line: the typed name shows only later.
    EXPECT_TRUE(screen_is(h.screen(), file_menu()
      .with_rows(3,
                 {" Load                    Save                     Dir                 ChangeDir "},
                 {".........................NNNN..................................................."})
      .with_cursor_hidden()));
    EXPECT_EQ(h.program.files.current_file_name, "OPG1");
  });
  h.run();
  EXPECT_TRUE(h.script().script_done());
}

TEST(DirScreens, NoMatch) {
  Harness h;
  file_command(h, "d").type("*.txt").key(key::enter).then([&] {
    EXPECT_TRUE(screen_is(h.screen(), file_menu()
      .with_rows(1,
                 {" ZIRPO                                DIR                            OVERSÆTTER "},
                 {"tttttttttttttttttttttttttttttttttttttrrrrrtttttttttttttttttttttttttttttttttttttt"})
      .with_rows(3,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_rows(5,
                 {"══ ┌───────────── Filmaske: ────────────┐ ══════════════════════════════════════",
                  "   │ *.txt                              │          0:│      0 │   16:│      0 │ ",
                  "   └────────────────────────────────────┘          1:│      0 │   17:│      0 │ "},
                 {"..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN......................................",
                  "..NNNhhhhhwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwNNpppppppppppppppppppppppppppppppppppppp",
                  "..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp"})
      .with_rows(9,
                 {"      ╔══════════════════════════════╗ ──┐         3:│      0 │   19:│      0 │ ",
                  "      ║          Ingen filer         ║ 0 │         4:│      0 │   20:│      0 │ ",
                  "      ║          Tryk på ESC         ║ ──┘         5:│      0 │   21:│      0 │ ",
                  "      ╚══════════════════════════════╝             6:│      0 │   22:│      0 │ "},
                 {".....NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNppppppppppppppppppppppppppppppppppppppppp",
                  ".....NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNppppppppppppppppppppppppppppppppppppppppp",
                  ".....NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNppppppppppppppppppppppppppppppppppppppppp",
                  ".....NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNppppppppppppppppppppppppppppppppppppppppp"})
      .with_rows(24,
                 {"  ESC: exit                                                                     "},
                 {"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN"})
      .with_cursor_hidden()));
  }).key(key::esc).then([&] {
    EXPECT_TRUE(screen_is(h.screen(), file_menu()
      .with_rows(3,
                 {" Load                    Save                     Dir                 ChangeDir "},
                 {"..................................................NNN..........................."})
      .with_cursor_hidden()));
  });
  h.run();
  EXPECT_TRUE(h.script().script_done());
}

TEST(DirScreens, ThirtyFourNamesPageAndScrollTheMemoryPanel) {
  Harness h;
  for (int i = 0; i < 34; ++i) h.fs.add_file("F" + std::to_string(i) + ".ZPA", "");
  const GoldenScreen first_page = file_menu()
      .with_rows(1,
                 {" ZIRPO                                DIR                            OVERSÆTTER "},
                 {"tttttttttttttttttttttttttttttttttttttrrrrrtttttttttttttttttttttttttttttttttttttt"})
      .with_rows(3,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_rows(5,
                 {"══ ┌───────────── Filmaske: ────────────┐ ══════════════════════════════════════",
                  "   │ *.ZPA                              │          0:│      0 │   16:│      0 │ ",
                  " ┌───────────────── *.ZPA ────────────────┐        1:│      0 │   17:│      0 │ ",
                  " │                                        │        2:│      0 │   18:│      0 │ ",
                  " │       F0.ZPA       F1.ZPA       F2.ZPA │        3:│      0 │   19:│      0 │ ",
                  " │       F3.ZPA       F4.ZPA       F5.ZPA │        4:│      0 │   20:│      0 │ ",
                  " │       F6.ZPA       F7.ZPA       F8.ZPA │        5:│      0 │   21:│      0 │ ",
                  " │       F9.ZPA      F10.ZPA      F11.ZPA │        6:│      0 │   22:│      0 │ ",
                  " │      F12.ZPA      F13.ZPA      F14.ZPA │        7:│      0 │   23:│      0 │ ",
                  " │      F15.ZPA      F16.ZPA      F17.ZPA │ ▀▀▀▀   8:│      0 │   24:│      0 │ ",
                  " │      F18.ZPA      F19.ZPA      F20.ZPA │    █   9:│      0 │   25:│      0 │ ",
                  " │      F21.ZPA      F22.ZPA      F23.ZPA │    █  10:│      0 │   26:│      0 │ ",
                  " │      F24.ZPA      F25.ZPA      F26.ZPA │    █  11:│      0 │   27:│      0 │ ",
                  " │      F27.ZPA      F28.ZPA      F29.ZPA │    █  12:│      0 │   28:│      0 │ ",
                  " │      F30.ZPA      F31.ZPA      F32.ZPA │    █  13:│      0 │   29:│      0 │ ",
                  " │                                        │    █  14:│      0 │   30:│      0 │ ",
                  " └───────────────────────────────── PgDn ─┘ ▄▄▄▄  15:│      0 │   31:│      0 │ "},
                 {"..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN......................................",
                  "..NNNhhhhhNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNhhhhhNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNffffpppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNoooppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNoooppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNoooppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNoooppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNoooppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNoooppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNffffpppppppppppppppppppppppppppppppp"})
      .with_rows(24,
                 {"  ESC: exit                                                                     "},
                 {"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN"})
      .with_cursor_hidden();
  file_command(h, "d").key(key::enter).then([&] {
    EXPECT_TRUE(screen_is(h.screen(), first_page));
  }).ext(scan::pgdn).then([&] {
    // PgDn pages the listing and, through the key reader, the memory panel.
    EXPECT_EQ(h.program.panels.panel_start, 16);
    EXPECT_TRUE(screen_is(h.screen(), file_menu()
      .with_rows(1,
                 {" ZIRPO                                DIR                            OVERSÆTTER "},
                 {"tttttttttttttttttttttttttttttttttttttrrrrrtttttttttttttttttttttttttttttttttttttt"})
      .with_rows(3,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_rows(5,
                 {"══ ┌───────────── Filmaske: ────────────┐ ══════════════════════════════════════",
                  "   │ *.ZPA                              │         16:│      0 │   32:│      0 │ ",
                  " ┌───────────────── *.ZPA ────────────────┐       17:│      0 │   33:│      0 │ ",
                  " │                                        │       18:│      0 │   34:│      0 │ ",
                  " │      F33.ZPA                           │       19:│      0 │   35:│      0 │ ",
                  " │                                        │       20:│      0 │   36:│      0 │ ",
                  " │                                        │       21:│      0 │   37:│      0 │ ",
                  " │                                        │       22:│      0 │   38:│      0 │ ",
                  " │                                        │       23:│      0 │   39:│      0 │ ",
                  " │                                        │ ▀▀▀▀  24:│      0 │   40:│      0 │ ",
                  " │                                        │    █  25:│      0 │   41:│      0 │ ",
                  " │                                        │    █  26:│      0 │   42:│      0 │ ",
                  " │                                        │    █  27:│      0 │   43:│      0 │ ",
                  " │                                        │    █  28:│      0 │   44:│      0 │ ",
                  " │                                        │    █  29:│      0 │   45:│      0 │ ",
                  " │                                        │    █  30:│      0 │   46:│      0 │ ",
                  " └───────────────────────────────── PgUp ─┘ ▄▄▄▄  31:│      0 │   47:│      0 │ "},
                 {"..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN......................................",
                  "..NNNhhhhhNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNhhhhhNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNffffpppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNoooppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNoooppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNoooppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNoooppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNoooppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNoooppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNffffpppppppppppppppppppppppppppppppp"})
      .with_rows(24,
                 {"  ESC: exit                                                                     "},
                 {"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN"})
      .with_cursor_hidden()));
  }).ext(scan::pgup).then([&] {
    EXPECT_EQ(h.program.panels.panel_start, 0);
    EXPECT_TRUE(screen_is(h.screen(), file_menu()
      .with_rows(1,
                 {" ZIRPO                                DIR                            OVERSÆTTER "},
                 {"tttttttttttttttttttttttttttttttttttttrrrrrtttttttttttttttttttttttttttttttttttttt"})
      .with_rows(3,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_rows(5,
                 {"══ ┌───────────── Filmaske: ────────────┐ ══════════════════════════════════════",
                  "   │ *.ZPA                              │          0:│      0 │   16:│      0 │ ",
                  " ┌───────────────── *.ZPA ────────────────┐        1:│      0 │   17:│      0 │ ",
                  " │                                        │        2:│      0 │   18:│      0 │ ",
                  " │       F0.ZPA       F1.ZPA       F2.ZPA │        3:│      0 │   19:│      0 │ ",
                  " │       F3.ZPA       F4.ZPA       F5.ZPA │        4:│      0 │   20:│      0 │ ",
                  " │       F6.ZPA       F7.ZPA       F8.ZPA │        5:│      0 │   21:│      0 │ ",
                  " │       F9.ZPA      F10.ZPA      F11.ZPA │        6:│      0 │   22:│      0 │ ",
                  " │      F12.ZPA      F13.ZPA      F14.ZPA │        7:│      0 │   23:│      0 │ ",
                  " │      F15.ZPA      F16.ZPA      F17.ZPA │ ▀▀▀▀   8:│      0 │   24:│      0 │ ",
                  " │      F18.ZPA      F19.ZPA      F20.ZPA │    █   9:│      0 │   25:│      0 │ ",
                  " │      F21.ZPA      F22.ZPA      F23.ZPA │    █  10:│      0 │   26:│      0 │ ",
                  " │      F24.ZPA      F25.ZPA      F26.ZPA │    █  11:│      0 │   27:│      0 │ ",
                  " │      F27.ZPA      F28.ZPA      F29.ZPA │    █  12:│      0 │   28:│      0 │ ",
                  " │      F30.ZPA      F31.ZPA      F32.ZPA │    █  13:│      0 │   29:│      0 │ ",
                  " │                                        │    █  14:│      0 │   30:│      0 │ ",
                  " └───────────────────────────────── PgDn ─┘ ▄▄▄▄  15:│      0 │   31:│      0 │ "},
                 {"..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN......................................",
                  "..NNNhhhhhNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNhhhhhNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNffffpppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNoooppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNoooppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNoooppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNoooppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNoooppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNoooppppppppppppppppppppppppppppppppp",
                  "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNffffpppppppppppppppppppppppppppppppp"})
      .with_rows(24,
                 {"  ESC: exit                                                                     "},
                 {"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN"})
      .with_cursor_hidden()));
  }).key(key::esc).then([&] {
    EXPECT_TRUE(screen_is(h.screen(), file_menu()
      .with_rows(3,
                 {" Load                    Save                     Dir                 ChangeDir "},
                 {"..................................................NNN..........................."})
      .with_cursor_hidden()));
  });
  h.run();
  EXPECT_TRUE(h.script().script_done());
}

TEST(ChangeDirScreens, FailureThenSuccess) {
  Harness h;
  file_command(h, "c").then([&] {
    EXPECT_ROW(h, 6, 6, "C:\\KURSUS ");
  }).type("nix").key(key::enter).then([&] {
    EXPECT_TRUE(screen_is(h.screen(), file_menu()
      .with_rows(1,
                 {" ZIRPO                             ChangeDir                         OVERSÆTTER "},
                 {"ttttttttttttttttttttttttttttttttttrrrrrrrrrrrttttttttttttttttttttttttttttttttttt"})
      .with_rows(3,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_rows(5,
                 {"══ ┌─────────── Ny directory: ──────────┐ ══════════════════════════════════════",
                  "   │ nix                                │          0:│      0 │   16:│      0 │ ",
                  "   └────────────────────────────────────┘          1:│      0 │   17:│      0 │ "},
                 {"..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN......................................",
                  "..NNNhhhwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwNNpppppppppppppppppppppppppppppppppppppp",
                  "..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp"})
      .with_rows(9,
                 {"      ╔════════════ FEJL ════════════╗ ──┐         3:│      0 │   19:│      0 │ ",
                  "      ║   Kan ikke finde directory   ║ 0 │         4:│      0 │   20:│      0 │ ",
                  "      ║          Tryk på ESC         ║ ──┘         5:│      0 │   21:│      0 │ ",
                  "      ╚══════════════════════════════╝             6:│      0 │   22:│      0 │ "},
                 {".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp",
                  ".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp",
                  ".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp",
                  ".....aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaappppppppppppppppppppppppppppppppppppppppp"})
      .with_rows(24,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_cursor_hidden()));
  }).key(key::esc).then([&] {
    EXPECT_TRUE(screen_is(h.screen(), file_menu()
      .with_rows(1,
                 {" ZIRPO                             ChangeDir                         OVERSÆTTER "},
                 {"ttttttttttttttttttttttttttttttttttrrrrrrrrrrrttttttttttttttttttttttttttttttttttt"})
      .with_rows(3,
                 {"                                                                                "},
                 {"................................................................................"})
      .with_rows(5,
                 {"══ ┌─────────── Ny directory: ──────────┐ ══════════════════════════════════════",
                  "   │ nix                                │          0:│      0 │   16:│      0 │ ",
                  "   └────────────────────────────────────┘          1:│      0 │   17:│      0 │ "},
                 {"..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN......................................",
                  "..NNNhhhNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp",
                  "..NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNpppppppppppppppppppppppppppppppppppppp"})
      .with_rows(24,
                 {"  ESC: exit ChangeDir                                                           "},
                 {"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN"})
      .with_cursor_at(9, 6)));
  }).type("\\").key(key::enter).then([&] {
    EXPECT_EQ(h.program.files.current_directory, "C:\\");
    EXPECT_TRUE(screen_is(h.screen(), file_menu()
      .with_rows(3,
                 {" Load                    Save                     Dir                 ChangeDir "},
                 {"......................................................................NNNNNNNNN."})
      .with_cursor_hidden()));
  });
  h.run();
  EXPECT_TRUE(h.script().script_done());
}

}  // namespace
}  // namespace zirpo::testing

namespace zirpo::testing {
namespace {

// The picker's selection rules, run on a list of n entries with the keys
// scripted before the call: the index it returns, and the bells.
TEST(PickerSelection, MovesAtThePageEdges) {
  struct Case {
    const char* what;
    int entries;
    std::function<void(HeadlessHost&)> keys;
    int chosen;
    int bells;
  } cases[] = {
      {"Left and Up at row 1, column 1 do nothing", 8, [](HeadlessHost& k) { k.ext(scan::left).ext(scan::up); }, 0, 0},
      {"Left from column 1 goes to column 3 of the row before", 8,
       [](HeadlessHost& k) { k.ext(scan::down).ext(scan::left); }, 2, 0},
      {"Right from column 3 goes to column 1 of the next row", 8,
       [](HeadlessHost& k) { k.ext(scan::right).ext(scan::right).ext(scan::right); }, 3, 0},
      {"Right stops at the last column used of the last row", 8,
       [](HeadlessHost& k) { k.ext(scan::down).ext(scan::down).ext(scan::right).ext(scan::right); }, 7, 0},
      {"Down stops above a gap in the last row", 8,
       [](HeadlessHost& k) { k.ext(scan::down).ext(scan::right).ext(scan::right).ext(scan::down); }, 5, 0},
      {"Down into the last row where it holds an entry", 8,
       [](HeadlessHost& k) { k.ext(scan::down).ext(scan::right).ext(scan::down).ext(scan::down); }, 7, 0},
      {"Right at the end of a full page stays", 33,
       [](HeadlessHost& k) {
         for (int i = 0; i < 12; ++i) k.ext(scan::down);
         k.ext(scan::right).ext(scan::right).ext(scan::right);
       },
       32, 0},
      {"PgDn to a short page below its last row takes its last entry", 40,
       [](HeadlessHost& k) { k.ext(scan::down).ext(scan::down).ext(scan::down).ext(scan::down).ext(scan::pgdn); }, 39, 0},
      {"PgDn onto the last row beyond its last column takes its last entry", 40,
       [](HeadlessHost& k) { k.ext(scan::down).ext(scan::down).ext(scan::right).ext(scan::right).ext(scan::pgdn); }, 39, 0},
      {"PgDn keeps a selection that holds an entry", 40,
       [](HeadlessHost& k) { k.ext(scan::down).ext(scan::right).ext(scan::right).ext(scan::pgdn); }, 38, 0},
      {"PgUp keeps the row and column", 40,
       [](HeadlessHost& k) { k.ext(scan::down).ext(scan::down).ext(scan::down).ext(scan::pgdn).ext(scan::pgup); }, 6, 0},
      {"PgDn on the last page and PgUp on the first do nothing", 8,
       [](HeadlessHost& k) { k.ext(scan::right).ext(scan::pgdn).ext(scan::pgup); }, 1, 0},
      {"Letters, Enter's neighbours and Home beep", 8,
       [](HeadlessHost& k) { k.type("K").key(key::tab).ext(scan::home).ext(scan::right); }, 1, 3},
  };
  for (const Case& t : cases) {
    Harness h;
    start_console(h.program.console, h.host);
    std::vector<std::string> entries;
    for (int i = 0; i < t.entries; ++i) entries.push_back("E" + std::to_string(i));
    t.keys(h.script());
    h.script().key(key::enter);
    list_box(h.program.console, "*");
    EXPECT_EQ(file_picker(h.program.console, entries), t.chosen) << t.what;
    EXPECT_EQ(h.host.bells, t.bells) << t.what;
    EXPECT_TRUE(h.script().script_done()) << t.what;
  }
}

}  // namespace
}  // namespace zirpo::testing
