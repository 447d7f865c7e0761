// zirpo_web_golden: the same core on the headless host, for the browser
// tests to compare against. Runs the program on a key script and prints,
// as JSON, the screen at the point where the script has run out (the
// program waiting for its next key), what was printed, and the files in
// C:\. Or prints the title screen's 8-pixel glyph table.
//
//   zirpo_web_golden screen STEP...   STEP: t:TEXT (UTF-8), k:CODE, x:SCAN,
//                                           f:NAME=HEX (a file in C:\ at the start),
//                                           s:NAME=HEX (a start text, as a shared link gives),
//                                           o:printer-off, o:commit-fails
//   zirpo_web_golden glyphs

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/cp865.h"
#include "host/headless_host.h"
#include "shell/program.h"
#include "support/fake_file_system.h"
#include "support/fake_printer.h"
#include "title/title_glyphs.h"

namespace {

std::string json_string(std::string_view utf8_text) {
  std::string out = "\"";
  for (char ch : utf8_text) {
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (static_cast<unsigned char>(ch) < 0x20) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned char>(ch));
      out += buffer;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

std::string hex(std::string_view bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (char ch : bytes) {
    out += digits[(static_cast<unsigned char>(ch) >> 4) & 15];
    out += digits[static_cast<unsigned char>(ch) & 15];
  }
  return out;
}

std::string unhex(std::string_view digits) {
  std::string out;
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
    out += static_cast<char>(std::stoi(std::string(digits.substr(i, 2)), nullptr, 16));
  return out;
}

// A listing as the browser shows it: CR LF as line ends, every other byte
// through the code page.
std::string listing_text(std::string_view cp865) {
  std::string out;
  for (char ch : cp865) {
    if (ch == '\r') continue;
    out += ch == '\n' ? std::string("\n") : zirpo::utf8_of(zirpo::cp865_to_unicode(static_cast<std::uint8_t>(ch)));
  }
  return out;
}

int usage() {
  std::fputs("usage: zirpo_web_golden screen [t:TEXT|k:CODE|x:SCAN|f:NAME=HEX|s:NAME=HEX|o:OPTION]... | glyphs\n", stderr);
  return 2;
}

// Each key arrives when the program waits for one, as when the browser
// tests type at the waiting program: a translation or a run that tests for
// a key on the way finds none and goes on until it waits.
class GoldenHost : public zirpo::HeadlessHost {
 public:
  bool key_available() override { return false; }
  bool key_available_now() override { return false; }
};

int print_glyphs() {
  const zirpo::TitleGlyphTable& table = zirpo::title_glyphs_8();
  std::string out = "[";
  for (std::size_t k = 0; k < table.size(); ++k) {
    out += k ? ",[" : "[";
    for (std::size_t y = 0; y < 16; ++y) out += (y ? "," : "") + std::to_string(table[k][y] >> 8);
    out += "]";
  }
  std::puts((out + "]").c_str());
  return 0;
}

int print_screen(int argc, char** argv) {
  GoldenHost host;
  host.redefinable_glyphs = true;
  zirpo::testing::FakeFileSystem fs;
  zirpo::testing::FakePrinter printer;
  auto program = std::make_unique<zirpo::Program>(host, fs, printer);
  std::string start_name, start_bytes;
  bool has_start_text = false;
  for (int i = 2; i < argc; ++i) {
    const std::string_view step = argv[i];
    if (step.size() < 2 || step[1] != ':') return usage();
    const std::string_view value = step.substr(2);
    switch (step[0]) {
      case 't': host.type(value); break;
      case 'k': host.key(static_cast<std::uint8_t>(std::atoi(std::string(value).c_str()))); break;
      case 'x': host.ext(static_cast<std::uint8_t>(std::atoi(std::string(value).c_str()))); break;
      case 'f': {
        const std::size_t equals = value.find('=');
        if (equals == std::string_view::npos) return usage();
        fs.add_file("C:\\" + zirpo::cp(value.substr(0, equals)), unhex(value.substr(equals + 1)));
        break;
      }
      case 's': {
        const std::size_t equals = value.find('=');
        if (equals == std::string_view::npos) return usage();
        start_name = zirpo::cp(value.substr(0, equals));
        start_bytes = unhex(value.substr(equals + 1));
        has_start_text = true;
        break;
      }
      case 'o':  // from the program's next look for a key on
        if (value == "printer-off") host.then([&printer] { printer.ready = false; });
        else if (value == "commit-fails") host.then([&fs] { fs.fail_commit = true; });
        else return usage();
        break;
      default: return usage();
    }
  }
  bool ended = false;
  try {
    const zirpo::StartText start_text{start_name, start_bytes};
    zirpo::run_program(*program, {}, has_start_text ? &start_text : nullptr);
    ended = true;
  } catch (const zirpo::ScriptEnd&) {
  }
  const zirpo::Screen& s = program->console.screen;
  std::string out = "{\"ended\":" + std::string(ended ? "true" : "false") + ",\"rows\":[";
  for (int r = 1; r <= zirpo::Screen::kRows; ++r) out += (r > 1 ? "," : "") + json_string(zirpo::row_text(s, r));
  out += "],\"attrs\":[";
  for (int r = 1; r <= zirpo::Screen::kRows; ++r) {
    std::string attrs;
    for (int c = 1; c <= zirpo::Screen::kColumns; ++c) attrs += static_cast<char>(s.at(c, r).attr);
    out += (r > 1 ? "," : "") + json_string(hex(attrs));
  }
  out += "],\"cursor\":{\"column\":" + std::to_string(s.cursor_column) + ",\"row\":" + std::to_string(s.cursor_row) +
         ",\"visible\":" + (s.cursor_shape == zirpo::CursorShape::block ? "true" : "false") + "}";
  out += ",\"printed\":" + json_string(hex(printer.output));
  out += ",\"listing\":" + json_string(listing_text(printer.output));
  out += ",\"files\":{";
  bool first = true;
  for (const std::string& name : fs.names("C:\\")) {
    const auto bytes = fs.file("C:\\" + name);
    if (!bytes) continue;
    out += (first ? "" : ",") + json_string(zirpo::utf8(name)) + ":" + json_string(hex(*bytes));
    first = false;
  }
  out += "}}";
  std::puts(out.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]) == "glyphs") return print_glyphs();
  if (argc >= 2 && std::string_view(argv[1]) == "screen") return print_screen(argc, argv);
  return usage();
}
