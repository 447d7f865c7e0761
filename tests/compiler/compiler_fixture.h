#pragma once
// A program ready to translate, without the title screen and the menus:
// the console on the headless host, an initial machine and a given text.

#include <algorithm>
#include <string>
#include <vector>

#include "compiler/translation.h"
#include "compiler/translation_screen.h"
#include "shell/command_contexts.h"
#include "support/harness.h"

namespace zirpo::testing {

// How the lines came into the buffer: typed in the editor (padded with
// blanks to 28) or loaded from a file (as long as they were read).
enum class Layout { typed, loaded };

// A UTF-8 line longer than 28 characters is split into lines of 28: the
// scanner reads a full line straight on into the next, so the tokens stay
// the same.
inline std::vector<std::string> buffer_lines(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& l : lines) {
    const std::string text = cp(l);
    std::size_t i = 0;
    do {
      out.push_back(text.substr(i, kLineWidth));
      i += kLineWidth;
    } while (i < text.size());
  }
  return out;
}

// Where column `column` of given line `line` lands after the split.
inline TextPosition buffer_position(const std::vector<std::string>& lines, int line, int column) {
  int first = 0;
  for (int i = 0; i < line; ++i) first += std::max(1, static_cast<int>((cp(lines[static_cast<std::size_t>(i)]).size() + kLineWidth - 1) / kLineWidth));
  return TextPosition{first + (column - 1) / kLineWidth, (column - 1) % kLineWidth + 1};
}

// Past the title screen, the lines stand in the buffer as if typed in the
// editor, before the first menu key.
inline void load_at_main_menu(Harness& h, const std::vector<std::string>& lines) {
  h.script().key(' ').then([&h, lines] {
    TextBuffer& t = h.program.text;
    const std::vector<std::string> text = buffer_lines(lines);
    for (std::size_t i = 0; i < text.size(); ++i) {
      t.last_line = static_cast<int>(i);
      store_line(t, static_cast<int>(i), text[i]);
      t.records[t.index[i]].length = kLineWidth;
    }
  });
}

// `prefix` padded with blanks so that `text` starts at `column`.
inline std::string at(std::string prefix, int column, const std::string& text) {
  prefix.resize(static_cast<std::size_t>(column - 1), ' ');
  return prefix + text;
}

inline std::vector<std::string> repeated(const std::string& line, int n) {
  return std::vector<std::string>(static_cast<std::size_t>(n), line);
}

inline std::vector<std::string> joined(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

inline const std::string kRead10 = "READ(X,X,X,X,X,X,X,X,X,X);";  // ten IND of X

// The silent listener, counting the moments at which the screen beeps: the
// first error, and the data move.
struct BeepMoments final : TranslationListener {
  void error_raised(const CompileRecord&) override { ++errors; }
  void data_moving() override { ++data_moves; }
  int errors = 0, data_moves = 0;
};

struct CompilerFixture {
  explicit CompilerFixture(const std::vector<std::string>& lines, Layout layout = Layout::typed) {
    Program& p = h.program;
    start_console(p.console, h.host);
    p.console.roles = colour_roles_for(0);
    set_base_colours(p.console, p.console.roles.normal);
    initialise_machine(p.machine);
    clear_text(p.text);
    const std::vector<std::string> text = buffer_lines(lines);
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (i > 0) p.text.last_line = static_cast<int>(i);
      store_line(p.text, static_cast<int>(i), text[i]);
      if (layout == Layout::typed) p.text.records[p.text.index[i]].length = kLineWidth;
    }
  }

  // The language alone: compile() with the silent listener.
  void translate_quietly() {
    Program& p = h.program;
    compile(p.text, p.machine, p.compiler, heard);
  }
  // The beeps the screen gives at the moments the silent listener heard.
  int beeps() const { return heard.errors + heard.data_moves; }

  // Oversætter on the screen, with the keys the script gives.
  void translate_on_screen() {
    ProgramScreen screen(h.program);
    zirpo::translate_on_screen(translation_place(h.program), screen);
  }

  // Oversætter on the screen with no key pressed; the data move's wait gets
  // one Space.
  void translate_on_screen_quietly() {
    h.script().idle(kNever).key(' ').idle(kNever);
    translate_on_screen();
  }

  int cell(int a) const { return h.program.machine.cells[static_cast<std::size_t>(a)]; }
  const CompileRecord& record() const { return h.program.compiler.record; }
  const Symbols& symbols() const { return h.program.compiler.symbols; }
  int code_end() const { return h.program.machine.code_end_mark; }

  static constexpr int kNever = 1 << 30;
  Harness h;
  BeepMoments heard;
};

}  // namespace zirpo::testing
