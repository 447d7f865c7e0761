#pragma once
// A fresh program on the headless host, for scenario tests.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/cp865.h"
#include "console/keys.h"
#include "host/headless_host.h"
#include "shell/program.h"
#include "support/fake_file_system.h"
#include "support/fake_printer.h"

namespace zirpo::testing {

// The in-memory file system, started in C:\KURSUS.
class FixedFileSystem : public FakeFileSystem {
 public:
  FixedFileSystem() : FakeFileSystem("C:\\KURSUS") {}
};

// The recording printer of earlier tests is the scriptable fake printer.
using RecordingPrinter = FakePrinter;

struct Harness {
  explicit Harness(int display_kind = 0) : host(display_kind) {}

  // Runs the program to the end of the script. Returns the exit code, or -1
  // when the script ran out first.
  int run();

  // The program after the title screen's key: the script starts at the main menu.
  HeadlessHost& script() { return host; }

  const Screen& screen() const { return program.console.screen; }
  std::string row(int r, int first = 1, int last = Screen::kColumns) const;
  std::uint8_t attr(int column, int row) const { return screen().at(column, row).attr; }

  HeadlessHost host;
  FixedFileSystem fs;
  FakePrinter printer;
  Program program{host, fs, printer};
};

// Row r from column `first` starts with the UTF-8 text; on failure the whole
// screen is printed.
::testing::AssertionResult row_starts_with(const Screen& s, int row, int first, std::string_view text);
#define EXPECT_ROW(h, row, col, text) EXPECT_TRUE(::zirpo::testing::row_starts_with((h).screen(), row, col, text))

// The attribute of a cell for a colour pair.
constexpr std::uint8_t attr_of(ColourPair p) { return static_cast<std::uint8_t>(p.fg | (p.bg << 4)); }
constexpr std::uint8_t attr_of(std::uint8_t fg, std::uint8_t bg) { return static_cast<std::uint8_t>(fg | (bg << 4)); }

}  // namespace zirpo::testing
