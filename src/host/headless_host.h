#pragma once
// The headless host: the whole program driven by a key script, with checks
// run at chosen points. Deterministic: no clock, no threads. Used by the
// scenario tests, the benchmarks and the soak.

#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string_view>

#include "console/host.h"

namespace zirpo {

// Thrown when the program asks for a key after the script has run out.
struct ScriptEnd : std::runtime_error {
  ScriptEnd() : std::runtime_error("key script exhausted") {}
};

class HeadlessHost : public Host {
 public:
  explicit HeadlessHost(int display_kind = 0) : display_kind_(display_kind) {}

  // Script building. Text is UTF-8 and becomes code page 865 keys.
  HeadlessHost& type(std::string_view utf8_text);
  HeadlessHost& key(std::uint8_t ch);                // an ordinary key
  HeadlessHost& ext(std::uint8_t scan);              // an extended key
  HeadlessHost& raw(HostKey k);                      // any key, {0,0} is Ctrl-C
  HeadlessHost& then(std::function<void()> check);   // runs when the program next looks for a key
  HeadlessHost& idle(int polls);                     // the next key arrives only after this many polls

  bool script_done() const { return script_.empty(); }

  // Host interface.
  void attach(const Screen& screen) override { screen_ = &screen; }
  void present() override { ++presents; }
  HostKey wait_key() override;
  bool key_available() override;
  bool key_available_now() override;
  // No clock: each paced wait is counted, its interval added to paced_ms,
  // and it answers as key_available_now does.
  bool wait_key_paced(double interval_ms) override;
  void bell() override { ++bells; }
  int display_kind() override { return display_kind_; }
  bool glyphs_redefinable() override { return redefinable_glyphs; }
  GlyphShape read_glyph(std::uint8_t code) override;
  void define_glyph(std::uint8_t code, const GlyphShape& shape) override;

  const Screen* screen() const { return screen_; }

  int bells = 0;
  long presents = 0;
  long polls = 0;
  long paced_waits = 0;
  double paced_ms = 0;
  bool redefinable_glyphs = false;
  // A host that thins its keyboard polls as the terminal host does: when
  // above 1, key_available looks at the script only at every so many calls
  // since the last key was read, and answers false in between;
  // key_available_now always looks.
  unsigned poll_stride = 1;
  std::map<std::uint8_t, GlyphShape> glyphs;  // current shapes of redefined codes
  int glyph_definitions = 0;

 private:
  struct Step {
    enum class Kind { key, check, idle } kind = Kind::key;
    HostKey key{};
    std::function<void()> check;
    long idle_polls = 0;
  };
  void run_checks();
  bool look_at_script();

  std::deque<Step> script_;
  const Screen* screen_ = nullptr;
  int display_kind_ = 0;
  unsigned calls_since_key_ = 0;
};

}  // namespace zirpo
