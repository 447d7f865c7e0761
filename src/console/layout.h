#pragma once
// The fixed geometry of the main screen, in screen columns and rows counted
// from 1. Every subsystem that draws into a region or a box takes its numbers
// from here.

namespace zirpo::layout {

// A rectangle of screen cells, its edges included.
struct Rect {
  int left, top, right, bottom;

  constexpr bool overlaps(const Rect& o) const {
    return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
  }
  constexpr bool covers_column(int column) const { return left <= column && column <= right; }
  constexpr bool covers_row(int row) const { return top <= row && row <= bottom; }
};

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;

// The fixed lines.
constexpr int kStatusRow = 1;
constexpr int kMenuBarRow = 3;
constexpr int kMessageRow = 4;
constexpr int kTopRuleRow = 5;
constexpr int kBottomRuleRow = 22;
constexpr int kPromptRow = 24;
constexpr int kDividerColumn = 29;

// The editor view: columns 1-28 of rows 6-21; its window reaches to row 25.
constexpr int kViewFirstColumn = 1;
constexpr int kViewLastColumn = 28;
constexpr int kViewFirstRow = 6;
constexpr int kViewRows = 16;
constexpr int kViewLastRow = kViewFirstRow + kViewRows - 1;
constexpr int kViewWindowLastRow = 25;
constexpr int kSourceMarkerColumn = 27;  // the ◄ beside a program line

// The machine area: columns 30-80 of rows 6-21.
constexpr int kMachineFirstColumn = 30;

// The registers: a label at column 31 and a framed field of the value
// right-aligned in `digits` columns and a blank.
constexpr int kRegisterLabelColumn = 31;
constexpr int kARow = 7;
constexpr int kAFieldColumn = 34;
constexpr int kADigits = 7;
constexpr int kPRow = 10;
constexpr int kPFieldColumn = 38;
constexpr int kPDigits = 3;

// The output screen "Skærm:": its label, then six lines of 14 columns
// inside a frame of half and full blocks (columns 32-48, rows 14-21).
constexpr int kOutputLabelRow = 13;
constexpr int kOutputFrameLeft = 32;
constexpr int kOutputFrameRight = 48;
constexpr int kOutputFrameTop = 14;
constexpr int kOutputFrameBottom = 21;
constexpr int kOutputFirstColumn = 33;
constexpr int kOutputFirstRow = 15;
constexpr int kOutputRows = 6;
constexpr int kOutputWidth = 14;

// The memory panel: two columns of 16 slots, each slot a three-digit address
// label, the marker (':' or ►) after it, then the framed cell field.
constexpr int kSlotRows = 16;
constexpr int kSlotFirstRow = kViewFirstRow;
constexpr int kSlotLabelColumns[2] = {50, 66};
constexpr int kSlotMarkerOffset = 3;  // from the label's first column
constexpr int kSlotFieldOffset = 5;   // the cell field's first column
constexpr int kSlotCount = 2 * kSlotRows;

// A visible slot is counted from the panel's first address: 0..31.
constexpr int slot_row(int slot) { return kSlotFirstRow + slot % kSlotRows; }
constexpr int slot_label_column(int slot) { return kSlotLabelColumns[slot < kSlotRows ? 0 : 1]; }
constexpr int slot_marker_column(int slot) { return slot_label_column(slot) + kSlotMarkerOffset; }
constexpr int slot_field_column(int slot) { return slot_label_column(slot) + kSlotFieldOffset; }

// The regions under the boxes: the registers with their labels and frames,
// the output screen with its label and frame, the memory panel from the
// column before its first label, the editor view.
constexpr Rect kARegister{kRegisterLabelColumn, kARow - 1, kAFieldColumn + kADigits + 1, kARow + 1};
constexpr Rect kPRegister{kRegisterLabelColumn, kPRow - 1, kPFieldColumn + kPDigits + 1, kPRow + 1};
constexpr Rect kOutputScreen{kOutputFrameLeft, kOutputLabelRow, kOutputFrameRight, kOutputFrameBottom};
constexpr Rect kMemoryPanel{kSlotLabelColumns[0] - 1, kSlotFirstRow, kScreenColumns, kSlotFirstRow + kSlotRows - 1};
constexpr Rect kView{kViewFirstColumn, kViewFirstRow, kViewLastColumn, kViewLastRow};

// The boxes. The input box lies on the top rule; the list box opens under
// it, from the row below its title.
constexpr Rect kInputBox{3, 5, 42, 7};
constexpr Rect kListBox{1, 7, 44, 21};
constexpr Rect kMessageBox{6, 9, 39, 12};

// The list box's entries: 11 rows of 3 fields, 13 columns apart, and the
// page marker in its bottom frame line.
constexpr Rect kListEntries{4, 9, 41, 19};
constexpr int kListEntryPitch = 13;
constexpr int kListPageMarkerColumn = 31;

// The text field of the input box.
constexpr int kInputFieldColumn = 6;
constexpr int kInputFieldRow = 6;
constexpr int kInputFieldWidth = 34;

// The instruction help box over the editor area.
constexpr Rect kInstructionHelp{3, 6, 21, 21};

// The editor help box: 34 columns from column 46 on rows 17-25, over the
// memory panel's last five rows, the bottom rule and the output screen's
// right edge.
constexpr int kEditorHelpColumn = 46;
constexpr int kEditorHelpTop = 17;
constexpr int kEditorHelpWidth = 34;
constexpr int kEditorHelpRows = 9;
constexpr Rect kEditorHelp{kEditorHelpColumn, kEditorHelpTop, kEditorHelpColumn + kEditorHelpWidth - 1,
                           kEditorHelpTop + kEditorHelpRows - 1};

}  // namespace zirpo::layout
