/*
 * Checks how a memory cell is turned into its fixed-width field, and how the memory panel, the
 * registers and the output screen are drawn, scrolled and marked. The field tests call cell_field
 * without drawing, on a bare machine or on the program's own. The drawing tests queue keys and
 * then blocks on a harness, and h.run() plays them in order, so each block sees the state the
 * earlier ones left. Machine cells written directly reach the screen only when a panel operation
 * draws them.
 */
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "machine/instruction_text.h"
#include "support/harness.h"

namespace zirpo::testing {
namespace {

// One cell with the panel switches it is shown under. The expected field is eight characters in
// every form, so a shorter text can't leave part of an older one on the screen.
struct FormCase {
  const char* what;
  bool instruction_view, name_form;
  // The mark is inclusive: with mark 3, address 3 can still read as an instruction and address 4
  // is a plain number.
  int code_end_mark, address, value;
  const char* expected;
};

// A code cell's value is 100 * code + operand, so 231 is code 2 (HENT) with operand 31, and 1299
// is the highest that reads as an instruction. The value -100 means empty and shows a lone 0,
// while a stored zero shows 0000. With the name form on, -1 to -25 stand for variables 0 to 24, so
// -5 gives table entry 4; names are cut to six characters and right-aligned.
TEST(CellField, FormsByViewNameFormAndCodeEndMark) {
  const FormCase cases[] = {
      {"empty", false, false, 0, 0, -100, "      0 "},
      {"zero", false, false, 0, 0, 0, "   0000 "},
      {"small number", false, false, 0, 40, 212, "   0212 "},
      {"negative number", false, false, 0, 40, -5, "  -0005 "},
      {"five digits", false, false, 0, 40, 12345, "  12345 "},
      {"smallest value", false, false, 0, 40, -32768, " -32768 "},
      {"instruction", true, false, 3, 0, 231, "HENT 31 "},
      {"one-digit operand", true, false, 3, 1, 305, "GEM   5 "},
      {"pending operand", true, false, 3, 2, 1000, "HOP   0 "},
      {"at the code end mark", true, false, 3, 3, 1299, "HNEG 99 "},
      {"above the code end mark", true, false, 3, 4, 231, "   0231 "},
      {"instruction view off", false, false, 3, 0, 231, "   0231 "},
      {"empty code cell", true, false, 3, 0, -100, "      0 "},
      {"code beyond the table", true, false, 3, 0, 1300, "   1300 "},
      {"negative code", true, false, 3, 0, -250, "  -0250 "},
      {"name marker in a code cell", true, true, 3, 0, -5, "(     X)"},
      {"name marker", false, true, 0, 27, -5, "(     X)"},
      {"long name is cut", false, true, 0, 31, -1, "(ABCDEF)"},
      {"entry without a name", false, true, 0, 29, -3, "(      )"},
      {"last variable", false, true, 0, 7, -25, "(     Z)"},
      {"below the name markers", false, true, 0, 6, -26, "  -0026 "},
      {"positive with name form", false, true, 0, 30, 5, "   0005 "},
      {"empty with name form", false, true, 0, 30, -100, "      0 "},
  };
  // The panels alone: a machine, a panel state and a table of names.
  struct Names final : VariableNames {
    std::array<std::string, 25> table{};
    // The index is not checked here, so cell_field must ask only for 0 to 24. The value -26 would
    // give index 25, past the end, and has to be formatted as a number instead.
    std::string_view name(int variable) const override { return table[static_cast<std::size_t>(variable)]; }
  } names;
  names.table[0] = "ABCDEFGH";
  names.table[4] = "X";
  names.table[24] = "Z";
  Machine m;
  initialise_machine(m);
  PanelState panels;
  Console console;  // the field is formatted only, never drawn
  // Made once before the loop, this object has to see the later changes to the machine and the
  // panel state.
  const MachinePanels shown{console, m, panels, names};
  for (const FormCase& c : cases) {
    panels.instruction_view = c.instruction_view;
    panels.name_form = c.name_form;
    m.code_end_mark = static_cast<std::int16_t>(c.code_end_mark);
    // Cells written by earlier cases keep their values, which does no harm because each case sets
    // its own address before reading it.
    m.cells[static_cast<std::size_t>(c.address)] = static_cast<std::int16_t>(c.value);
    EXPECT_EQ(shown.cell_field(c.address), c.expected) << c.what;
  }
}

// The memory panel's instruction form is the listing's and the trace's
// instruction text, for every value that reads as an instruction.
TEST(CellField, InstructionFormIsTheListingsInstructionText) {
  struct Names final : VariableNames {
    std::string_view name(int) const override { return "X"; }
  } names;
  Machine m;
  initialise_machine(m);
  // With the mark at 0, address 0 still counts as code, and it is the one cell this test reads.
  m.code_end_mark = 0;
  PanelState panels;
  panels.instruction_view = true;
  Console console;  // the field is formatted only, never drawn
  const MachinePanels shown{console, m, panels, names};
  for (int v = 0; v <= kLastInstructionValue; ++v) {
    m.cells[0] = static_cast<std::int16_t>(v);
    // An ASSERT ends the test at the first wrong value, where an EXPECT could report more than a
    // thousand. The added space fills the seven-character instruction text up to the
    // eight-character field.
    ASSERT_EQ(shown.cell_field(0), instruction_text(static_cast<std::int16_t>(v)) + " ") << v;
  }
  EXPECT_EQ(instruction_text(instruction_value(OpCode::gem, 5)), "GEM   5");
  // A value that is no instruction falls back to its number without padding; the leading spaces in
  // "  -0005 " are the cell field's.
  EXPECT_EQ(instruction_text(-5), "-0005");
}

// The program's form reads the names from the compiler's symbol table.
TEST(CellField, NameFormFromTheSymbolTable) {
  Harness h;
  Program& p = h.program;
  initialise_machine(p.machine);
  // Entry 2 belongs to the marker -3, since the index is -value - 1.
  p.compiler.symbols.variables[2].text = "SUM";
  p.machine.cells[31] = -3;
  p.machine_panels.set_name_form(NameForm::names);
  EXPECT_EQ(p.machine_panels.cell_field(31), "(   SUM)");
  p.machine_panels.set_name_form(NameForm::numbers);
  EXPECT_EQ(p.machine_panels.cell_field(31), "  -0003 ");
}

TEST(Panels, StartUpShowsTheEmptyMachine) {
  Harness h;
  h.script().key(' ').then([&] {
    EXPECT_ROW(h, 6, 30, "   ┌────────┐         0:│      0 │   16:│      0 │ ");
    EXPECT_ROW(h, 7, 30, " A:│      0 │         1:│      0 │   17:│      0 │ ");
    EXPECT_ROW(h, 8, 30, "   └────────┘         2:│      0 │   18:│      0 │ ");
    EXPECT_ROW(h, 9, 30, "       ┌────┐         3:│      0 │   19:│");
    EXPECT_ROW(h, 10, 30, " P:    │  0 │         4:│");
    EXPECT_ROW(h, 11, 30, "       └────┘         5:│");
    EXPECT_ROW(h, 13, 30, "   Skærm:             7:│");
    EXPECT_ROW(h, 14, 30, "  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   8:│");
    EXPECT_ROW(h, 15, 30, "  █               █   9:│");
    EXPECT_ROW(h, 21, 30, "  ▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄  15:│      0 │   31:│      0 │ ");
    // The panel shows 32 cells in two columns of 16 rows: addresses 0 to 15 on the left and 16 to
    // 31 on the right, both on rows 6 to 21.
    for (int row = 6; row <= 21; ++row) {
      EXPECT_ROW(h, row, 55, "      0 │");
      EXPECT_ROW(h, row, 71, "      0 │");
    }
    EXPECT_EQ(h.attr(55, 6), attr_of(colour::light_grey, colour::blue));
    EXPECT_EQ(h.attr(40, 17), attr_of(colour::light_grey, colour::green));  // inside the output screen
  });
  h.run();
}

TEST(Panels, OutputScreenFrameHasFixedColoursInBothSchemes) {
  for (int kind : {0, 1}) {
    Harness h(kind);
    h.script().key(' ').then([&] {
      for (int col : {32, 40, 48}) {
        // The top and bottom edges are half blocks, so their colours are the reverse of the
        // sides': blue is the half that faces outwards and light grey the half next to the output
        // lines.
        EXPECT_EQ(h.attr(col, 14), attr_of(colour::blue, colour::light_grey)) << kind;
        EXPECT_EQ(h.attr(col, 21), attr_of(colour::blue, colour::light_grey)) << kind;
      }
      for (int row = 15; row <= 20; ++row) {
        EXPECT_EQ(h.attr(32, row), attr_of(colour::light_grey, colour::blue)) << kind;
        EXPECT_EQ(h.attr(48, row), attr_of(colour::light_grey, colour::blue)) << kind;
      }
      EXPECT_EQ(h.attr(33, 15), attr_of(h.program.console.roles.output)) << kind;
    });
    h.run();
  }
}

TEST(Panels, PanelKeysInTheMainMenuScrollAndLeaveTheSelectionAlone) {
  Harness h;
  Program& p = h.program;
  // The returned check runs later, when the script is played, so start is captured by value; a
  // reference to this parameter would be dangling by then.
  auto expect_start = [&](int start) {
    return [&h, &p, start] {
      EXPECT_EQ(p.panels.panel_start, start);
      // Labels are right-aligned in three characters. The highest start is 68 and 68 + 31 = 99, so
      // two digits are enough for the first and the last label.
      EXPECT_EQ(h.row(6, 50, 53), std::string(start < 10 ? "  " : " ") + std::to_string(start) + ":");
      EXPECT_EQ(h.row(21, 66, 69), " " + std::to_string(start + 31) + ":");
      EXPECT_EQ(h.attr(2, 3), attr_of(colour::black, colour::light_grey));  // Edit still selected
      EXPECT_ROW(h, 1, 35, " HOVEDMENU ");
    };
  };
  HeadlessHost& s = h.script();
  s.key(' ').ext(scan::up).then(expect_start(0));
  // A page is 16 addresses, one column of the panel. The last step is cut short: 64 + 16 would be
  // 80, but the start stops at 68, where address 99 is the last cell shown.
  for (int start : {16, 32, 48, 64, 68}) s.ext(scan::pgdn).then(expect_start(start));
  s.ext(scan::pgdn).then(expect_start(68));
  s.ext(scan::ctrl_pgup).then(expect_start(0));
  s.ext(scan::down).then(expect_start(1));
  s.ext(scan::ctrl_pgdn).then(expect_start(68));
  s.ext(scan::up).then(expect_start(67));
  s.ext(scan::pgup).then(expect_start(51));
  // From 51, three pages up give 51 - 48 = 3; the next would give -13 and stops at 0.
  s.ext(scan::pgup).ext(scan::pgup).ext(scan::pgup).then(expect_start(3));
  s.ext(scan::pgup).then(expect_start(0));
  s.ext(scan::pgdn).ext(scan::ctrl_pgup).then(expect_start(0));
  s.key(key::tab).then([&] { EXPECT_TRUE(p.panels.instruction_view); });
  s.key(key::tab).then([&] {
    EXPECT_FALSE(p.panels.instruction_view);
    EXPECT_EQ(h.attr(2, 3), attr_of(colour::black, colour::light_grey));
  });
  EXPECT_EQ(h.run(), -1);
}

TEST(Panels, ScrollingRedrawsEvenAtTheLimitAndRemovesTheRunMarker) {
  Harness h;
  Program& p = h.program;
  h.script().key(' ').then([&] {
    p.machine_panels.mark_address(3, Marker::current);
    // Marking a second address leaves the first marker standing. Address 20 is in the right
    // column, on row 6 + (20 - 16) = 10.
    p.machine_panels.mark_address(20, Marker::current);
    EXPECT_ROW(h, 9, 50, "  3►│");
    EXPECT_ROW(h, 10, 66, " 20►│");
    p.machine_panels.mark_address(40, Marker::current);  // not visible: nothing drawn
    EXPECT_EQ(p.panels.panel_start, 0);
  }).ext(scan::up).then([&] {
    // The start was already 0 and can't move, yet the labels are drawn again with plain colons,
    // which takes both markers away.
    EXPECT_EQ(p.panels.panel_start, 0);
    EXPECT_ROW(h, 9, 50, "  3:│");
    EXPECT_ROW(h, 10, 66, " 20:│");
    p.machine_panels.mark_address(5, Marker::current);
    p.machine_panels.mark_address(5, Marker::plain);
    EXPECT_ROW(h, 11, 50, "  5:│");
  });
  h.run();
}

TEST(Panels, TabSwitchesCodeCellsOnlyAndShowsNames) {
  Harness h;
  Program& p = h.program;
  h.script().key(' ').then([&] {
    p.machine.cells[0] = 231;
    p.machine.cells[1] = 901;
    p.machine.cells[2] = 100;
    p.machine.cells[3] = 231;  // above the code end mark
    p.machine.cells[31] = -1;
    p.machine.cells[30] = 7;
    p.machine.code_end_mark = 2;
    p.compiler.symbols.variables[0].text = "X";
    p.machine_panels.set_name_form(NameForm::names);
    // The cells, the mark and the name were changed behind the panel's back, so it has to be drawn
    // once before the rows can be checked.
    p.machine_panels.draw_memory_panel();
    EXPECT_ROW(h, 6, 50, "  0:│   0231 │");
    EXPECT_ROW(h, 21, 66, " 31:│(     X)│");
  }).key(key::tab).then([&] {
    EXPECT_ROW(h, 6, 50, "  0:│HENT 31 │");
    EXPECT_ROW(h, 7, 50, "  1:│UD    1 │");
    EXPECT_ROW(h, 8, 50, "  2:│STOP  0 │");
    EXPECT_ROW(h, 9, 50, "  3:│   0231 │");
    EXPECT_ROW(h, 20, 66, " 30:│   0007 │");
    // Address 31 is above the code end mark, so Tab leaves its name in place; the two switches are
    // independent.
    EXPECT_ROW(h, 21, 66, " 31:│(     X)│");
  }).key(key::tab).then([&] {
    EXPECT_ROW(h, 6, 50, "  0:│   0231 │");
    EXPECT_ROW(h, 8, 50, "  2:│   0100 │");
  });
  h.run();
}

TEST(Panels, RegistersRightAligned) {
  Harness h;
  Program& p = h.program;
  h.script().key(' ').then([&] {
    p.machine.a = -1234;
    p.machine.p = 99;
    p.machine_panels.show_a();
    p.machine_panels.show_p();
    EXPECT_ROW(h, 7, 31, "A:│  -1234 │");
    EXPECT_ROW(h, 10, 31, "P:    │ 99 │");
    // The largest 16-bit value has five digits and no sign, so it ends in the same column as -1234
    // did.
    p.machine.a = 32767;
    p.machine_panels.show_a();
    EXPECT_ROW(h, 7, 31, "A:│  32767 │");
  });
  h.run();
}

TEST(Panels, SeventhOutputLineScrollsTheOutputScreen) {
  Harness h;
  Program& p = h.program;
  h.script().key(' ').then([&] {
    p.machine_panels.output_number(-7);
    // A stored line is padded to 14 characters. The screen is 15 columns wide inside its frame, so
    // column 47 stays blank.
    EXPECT_EQ(p.panels.output_lines[0], "-7            ");
    EXPECT_EQ(h.row(15, 33, 47), "-7             ");
    for (int v = 2; v <= 6; ++v) p.machine_panels.output_number(v * 100);
    // The line number counts from 1 while output_lines counts from 0. There are six lines, so 7
    // means full, and the next output has to scroll first.
    EXPECT_EQ(p.panels.next_output_line, 7);
    EXPECT_EQ(h.row(20, 33, 46), "600           ");
    p.machine_panels.put_output_line("DIVISION MED 0");
    // The scroll drops -7, moves 200 to the top and lowers the number to 6; writing the new line
    // there raises it to 7 again.
    EXPECT_EQ(p.panels.next_output_line, 7);
    EXPECT_EQ(h.row(15, 33, 46), "200           ");
    EXPECT_EQ(h.row(19, 33, 46), "600           ");
    EXPECT_EQ(h.row(20, 33, 46), "DIVISION MED 0");
    EXPECT_EQ(h.row(20, 32, 48), "█DIVISION MED 0 █");
    EXPECT_EQ(h.attr(33, 20), attr_of(p.console.roles.output));
    p.machine_panels.scroll_output_screen();
    // A scroll with no new line leaves the bottom row blank and the number at 6, so the next
    // output goes there.
    EXPECT_EQ(p.panels.next_output_line, 6);
    EXPECT_EQ(h.row(19, 33, 46), "DIVISION MED 0");
    EXPECT_EQ(h.row(20, 33, 46), std::string(14, ' '));
  });
  h.run();
}

TEST(Panels, EveryOperationPutsBackTheBaseColours) {
  Harness h;
  Program& p = h.program;
  // The operations are stored now but called inside the script, so they capture the program by
  // reference and the array must outlive h.run().
  const std::pair<const char*, std::function<void()>> ops[] = {
      {"draw_frame", [&] { draw_frame(p.console, 60, 23, 3, 1); }},
      {"show_a", [&] { p.machine_panels.show_a(); }},
      {"show_p", [&] { p.machine_panels.show_p(); }},
      {"draw_output_screen", [&] { p.machine_panels.draw_output_screen(); }},
      {"put_output_line", [&] { p.machine_panels.put_output_line("1"); }},
      {"scroll_output_screen", [&] { p.machine_panels.scroll_output_screen(); }},
      {"output_number", [&] { p.machine_panels.output_number(5); }},
      {"draw_memory_panel", [&] { p.machine_panels.draw_memory_panel(); }},
      {"show_cell", [&] { p.machine_panels.show_cell(4); }},
      {"show_address_labels", [&] { p.machine_panels.show_address_labels(); }},
      {"mark_address", [&] { p.machine_panels.mark_address(4, Marker::current); }},
      {"scroll_memory_panel", [&] { p.machine_panels.scroll_memory_panel(3); }},
      {"toggle_instruction_view", [&] { p.machine_panels.toggle_instruction_view(); }},
  };
  h.script().key(' ').then([&] {
    Console& c = p.console;
    for (const auto& [name, op] : ops) {
      // The base is set afresh before each operation, so one that leaves other colours behind
      // fails under its own name and not in those after it.
      set_base_colours(c, c.roles.normal);
      op();
      EXPECT_EQ(c.attr, attr_of(c.roles.normal)) << name;
      EXPECT_EQ(c.base.fg, c.roles.normal.fg) << name;
      EXPECT_EQ(c.base.bg, c.roles.normal.bg) << name;
    }
    // The panel drawing itself is in the panel colours whatever the base.
    EXPECT_EQ(h.attr(55, 10), attr_of(c.roles.panel));
    EXPECT_EQ(h.attr(31, 7), attr_of(c.roles.panel));
  });
  h.run();
}

}  // namespace
}  // namespace zirpo::testing
