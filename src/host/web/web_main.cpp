// zirpo in the browser: the program on the page's canvas, drive C: in the
// browser's storage. After Afslut (or Ctrl-C on the title screen) the page
// offers to start it again, with a fresh program.

#include <emscripten.h>
#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <string>

#include "console/cp865.h"
#include "files/files.h"
#include "text/text_buffer.h"
#include "host/web/page_imports.h"
#include "host/web/web_file_system.h"
#include "host/web/web_host.h"
#include "host/web/web_printer.h"
#include "shell/program.h"

namespace {

constexpr const char* kDriveRoot = "/zirpo";

// The running program and its parts, for the page's questions below.
zirpo::Program* running = nullptr;
zirpo::WebFileSystem* running_fs = nullptr;
zirpo::WebHost* running_host = nullptr;
std::string answer;  // the text last handed to the page
// A program the page took from a shared link, for the first start only.
std::string start_name;
std::string start_bytes;
bool has_start_text = false;

// Collects what Save would write.
class BytesOutputFile : public zirpo::OutputFile {
 public:
  explicit BytesOutputFile(std::string& out) : out_(out) {}
  bool write(std::string_view bytes) override {
    out_ += bytes;
    return true;
  }
  bool commit() override { return true; }

 private:
  std::string& out_;
};

}  // namespace

extern "C" {

// Whether leaving the page now would lose typed text.
EMSCRIPTEN_KEEPALIVE int zirpo_web_text_modified() {
  return running != nullptr && zirpo::text_modified(running->text) ? 1 : 0;
}

// Where Upload puts files: the current directory, as a path in memory.
EMSCRIPTEN_KEEPALIVE const char* zirpo_web_current_directory_path() {
  answer = running_fs != nullptr ? running_fs->current_host_directory() : std::string(kDriveRoot);
  if (answer.empty()) answer = "/";
  return answer.c_str();
}

// What Download offers: the file last loaded or saved; empty before the first.
EMSCRIPTEN_KEEPALIVE const char* zirpo_web_current_file_path() {
  answer = running_fs != nullptr ? running_fs->current_file() : std::string();
  return answer.c_str();
}

// The text as Save would write it (code page 865, CR LF), for a shared
// link; its length is zirpo_web_answer_length().
EMSCRIPTEN_KEEPALIVE const char* zirpo_web_program_text() {
  answer.clear();
  if (running != nullptr) {
    BytesOutputFile out(answer);
    zirpo::write_source(running->text, out);
  }
  return answer.data();
}

// The current file name (code page 865); its length is zirpo_web_answer_length().
EMSCRIPTEN_KEEPALIVE const char* zirpo_web_current_file_name() {
  answer = running != nullptr ? running->files.current_file_name : std::string();
  return answer.data();
}

EMSCRIPTEN_KEEPALIVE int zirpo_web_answer_length() { return static_cast<int>(answer.size()); }

// A program from a shared link, to be in the editor as unsaved text at the
// start (code page 865 name and bytes).
EMSCRIPTEN_KEEPALIVE void zirpo_web_set_start_text(const char* name, int name_length, const char* bytes,
                                                   int length) {
  start_name.assign(name, static_cast<std::size_t>(name_length));
  start_bytes.assign(bytes, static_cast<std::size_t>(length));
  has_start_text = true;
}

EMSCRIPTEN_KEEPALIVE int zirpo_web_unicode_to_cp865(int c) {
  return zirpo::unicode_to_cp865(static_cast<char32_t>(c));
}

EMSCRIPTEN_KEEPALIVE int zirpo_web_cp865_to_unicode(int b) {
  return static_cast<int>(zirpo::cp865_to_unicode(static_cast<std::uint8_t>(b)));
}

// Key tests so far in this run of the program (one per instruction during Run).
EMSCRIPTEN_KEEPALIVE double zirpo_web_polls() {
  return running_host != nullptr ? static_cast<double>(running_host->polls()) : 0;
}

// The controls around the screen (web/run_controls.js): Run's speed in
// instructions a second (0 for full speed) and the stops at addresses.
EMSCRIPTEN_KEEPALIVE void zirpo_web_set_speed(int speed) {
  if (running != nullptr) running->run_controls.speed = speed > 0 ? speed : zirpo::kFullSpeed;
}

EMSCRIPTEN_KEEPALIVE void zirpo_web_set_stop(int address, int on) {
  if (running == nullptr || address < 0 || address >= zirpo::kCellCount) return;
  running->run_controls.stops[static_cast<std::size_t>(address)] = on != 0;
}

// The first address the memory panel shows, where a click on the screen finds its cell.
EMSCRIPTEN_KEEPALIVE int zirpo_web_panel_start() { return running != nullptr ? running->panels.panel_start : 0; }

// Whether Steprun waits with a step to take back.
EMSCRIPTEN_KEEPALIVE int zirpo_web_back_possible() {
  return running != nullptr && running->run_controls.back_possible ? 1 : 0;
}

// The stop Run is paused at, -1 for none.
EMSCRIPTEN_KEEPALIVE int zirpo_web_stop_reached() { return running != nullptr ? running->run_controls.stop_reached : -1; }

}  // extern "C"

int main() {
  // Emscripten's C library starts with a umask that takes every permission
  // away, so new files could not be read back.
  ::umask(022);
  zirpo_page_load_files(kDriveRoot);
  for (;;) {
    zirpo::WebHost host(zirpo_page_display_kind());
    zirpo::WebFileSystem fs(kDriveRoot);
    zirpo::WebPrinter printer;
    auto program = std::make_unique<zirpo::Program>(host, fs, printer);
    running = program.get();
    running_fs = &fs;
    running_host = &host;
    const zirpo::StartText start_text{start_name, start_bytes};
    const int code = zirpo::run_program(*program, {}, has_start_text ? &start_text : nullptr);
    has_start_text = false;
    host.present();
    running = nullptr;
    running_fs = nullptr;
    running_host = nullptr;
    zirpo_page_ended(code);
    zirpo_page_wait_restart();
  }
}
