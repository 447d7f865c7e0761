#pragma once
// What the Run and Steprun scenarios share: a small program put straight
// into memory, the prompt and end texts, and checks of the fields, markers
// and lines that change at every key wait.

#include <string>
#include <utility>
#include <vector>

#include "editor/editor.h"
#include "machine/panels.h"
#include "support/harness.h"
#include "text/view.h"

namespace zirpo::testing {

inline constexpr std::uint8_t kNormal = 0x07, kPanel = 0x17, kOutput = 0x27, kSwapped = 0x70, kStatus = 0x4F;

inline const std::string kFirstStep = "MELLEMRUM: start maskinkodeprogram" + std::string(20, ' ') + "ESC: retur til hovedmenu";
inline const std::string kNextStep = "MELLEMRUM: udfør næste ordre" + std::string(23, ' ') + "ESC: stop maskinkodeprogram";
inline const std::string kRunning = "MELLEMRUM: pause" + std::string(35, ' ') + "ESC: stop maskinkodeprogram";
inline const std::string kPaused = " MELLEMRUM: genoptag run" + std::string(27, ' ') + "ESC: stop maskinkodeprogram";
inline const std::string kResumed = " MELLEMRUM: pause" + std::string(34, ' ') + "ESC: stop maskinkodeprogram";
inline const std::string kEnded = " Maskinkodeprogram afsluttet - Tryk på ESC";
inline const std::string kInterrupted = " Maskinkodeprogram afbrudt - Tryk på en tast";
inline const std::string kIndWaiting = " Maskinkoden IND venter på tal (se skærm)";

// Status field, columns 21-60, for the three run texts.
inline const std::string kStatusSteprun = std::string(15, ' ') + " STEPRUN " + std::string(16, ' ');
inline const std::string kStatusRun = std::string(17, ' ') + " RUN " + std::string(18, ' ');
inline const std::string kStatusPause = std::string(13, ' ') + " RUN - PAUSE " + std::string(14, ' ');

struct Memory {
  std::vector<std::pair<int, int>> cells;  // address, value
  std::vector<std::pair<int, int>> lines;  // address, source line
  int code_end = 0;
  int text_lines = 1;  // "L0", "L1", ...
  bool instruction_view = true;
};

inline void load(Program& p, const Memory& s) {
  for (auto [a, v] : s.cells) p.machine.cells[static_cast<std::size_t>(a)] = static_cast<std::int16_t>(v);
  for (auto [a, l] : s.lines) p.machine.source_line_map[static_cast<std::size_t>(a)] = static_cast<std::int16_t>(l);
  p.machine.code_end_mark = static_cast<std::int16_t>(s.code_end);
  for (int i = 0; i < s.text_lines; ++i) store_line(p.text, i, "L" + std::to_string(i));
  p.text.last_line = s.text_lines - 1;
  p.panels.instruction_view = s.instruction_view;
  p.machine_panels.draw_memory_panel();
  open_editor_window(p.console);
  draw_view_from(p.console, p.text, 0);
  full_screen_window(p.console);
}

// Row and column of an address's cell field and marker, panel start 0.
inline int row_of(int a) { return 6 + a % 16; }
inline int field_col(int a) { return a < 16 ? 55 : 71; }

inline std::uint8_t ch(const Harness& h, int col, int row) { return h.screen().at(col, row).ch; }

// Every ► in the memory panel's marker columns, as row*100+column.
inline std::vector<int> current_markers(const Harness& h) {
  std::vector<int> found;
  for (int row = 6; row <= 21; ++row)
    for (int col : {53, 69})
      if (ch(h, col, row) == 16) found.push_back(row * 100 + col);
  return found;
}

// Rows of the editor view with ◄ in column 27.
inline std::vector<int> source_markers(const Harness& h) {
  std::vector<int> found;
  for (int row = 6; row <= 21; ++row)
    if (ch(h, 27, row) == 17) found.push_back(row);
  return found;
}

inline void expect_prompt(const Harness& h, const std::string& text) {
  EXPECT_EQ(h.row(24), " " + text + " ");  // 78 characters after one blank: column 80 is a blank
  EXPECT_EQ(h.attr(1, 24), kSwapped);
  EXPECT_EQ(h.attr(80, 24), kSwapped);
}

inline void expect_prompt_cleared(const Harness& h) {
  EXPECT_EQ(h.row(24), std::string(80, ' '));
  EXPECT_EQ(h.attr(1, 24), kNormal);
  EXPECT_EQ(h.attr(80, 24), kNormal);
}

// Row 3 with the end or interrupted texts: first part normal, second swapped.
inline void expect_row3(const Harness& h, const std::string& text, int first_len, int second_len) {
  EXPECT_ROW(h, 3, 1, text);
  EXPECT_EQ(h.attr(1, 3), kNormal);
  EXPECT_EQ(h.attr(first_len, 3), kNormal);
  EXPECT_EQ(h.attr(first_len + 1, 3), kSwapped);
  EXPECT_EQ(h.attr(first_len + second_len, 3), kSwapped);
  EXPECT_EQ(h.attr(first_len + second_len + 1, 3), kNormal);
}

inline void expect_a(const Harness& h, const std::string& field) { EXPECT_EQ(h.row(7, 34, 41), field); }
inline void expect_p(const Harness& h, const std::string& field) { EXPECT_EQ(h.row(10, 38, 41), field); }
inline void expect_cell(const Harness& h, int a, const std::string& field) {
  EXPECT_EQ(h.row(row_of(a), field_col(a), field_col(a) + 7), field) << "address " << a;
}

using Cells = std::vector<std::pair<int, int>>;

inline constexpr int op(int code, int address) { return code * 100 + address; }
inline constexpr int kStop = 100;

// Puts values into memory before the run starts (the first key is the title's).
inline HeadlessHost& with_memory(Harness& h, Cells cells, std::int32_t a = 0) {
  return h.script().key(' ').then([&h, cells = std::move(cells), a] {
    for (auto [address, value] : cells) h.program.machine.cells[static_cast<std::size_t>(address)] = static_cast<std::int16_t>(value);
    h.program.machine.a = a;
  });
}

}  // namespace zirpo::testing
