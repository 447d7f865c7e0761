#pragma once
// The browser host (its main() is in web_main.cpp): the page draws the screen model on a canvas and keeps
// the keys typed in a queue. Waiting for a key suspends the program and
// gives the browser back its event loop; during Run the key test hands it
// back every few milliseconds and presents about 60 times a second.

#include <cstdint>

#include "console/host.h"

namespace zirpo {

class WebHost : public Host {
 public:
  explicit WebHost(int display_kind) : display_kind_(display_kind) {}

  void attach(const Screen& screen) override;
  void present() override;
  HostKey wait_key() override;
  // Called after every instruction during Run: most calls only count, and
  // none suspends; true also when the browser's turn is due.
  bool key_available() override {
    ++polls_;
    if (key_known_ || turn_due_) return true;
    if (--countdown_ > 0) return false;
    return look_at_clock();
  }
  bool key_available_now() override;
  // Gives the browser its turn when it is due: presents, then suspends for
  // one turn of its event loop.
  bool take_turn() override;
  // Run below full speed: presents, then suspends until the pace's time or
  // a key.
  bool wait_key_paced(double interval_ms) override;
  void bell() override;
  int display_kind() override { return display_kind_; }
  bool glyphs_redefinable() override { return true; }
  GlyphShape read_glyph(std::uint8_t code) override;
  void define_glyph(std::uint8_t code, const GlyphShape& shape) override;

  // Key tests so far: one per instruction during Run, at every speed.
  std::uint64_t polls() const { return polls_; }

 private:
  bool look_at_clock();
  bool yield_to_browser();

  const Screen* screen_ = nullptr;
  int display_kind_;
  bool key_known_ = false;  // the page said a key is waiting
  bool turn_due_ = false;   // key_available said true for the browser's turn
  std::uint64_t polls_ = 0;
  // The clock is read only every `stride_` key tests, the stride following
  // the speed of the program so that it is read about once a millisecond.
  int countdown_ = 1;
  int stride_ = 64;
  double last_clock_ = 0;
  double last_yield_ = 0;
  double last_present_ = 0;
  PacedRhythm paced_;
};

}  // namespace zirpo
