#pragma once
// The browser host: the page draws the screen model on a canvas and keeps
// the keys typed in a queue. Waiting for a key suspends the program and
// gives the browser back its event loop; during Run the key test hands it
// back every few milliseconds and presents about 60 times a second.

#include "console/host.h"

namespace zirpo {

class WebHost : public Host {
 public:
  explicit WebHost(int display_kind) : display_kind_(display_kind) {}

  void attach(const Screen& screen) override;
  void present() override;
  HostKey wait_key() override;
  bool key_available() override;
  bool key_available_now() override;
  void bell() override;
  int display_kind() override { return display_kind_; }
  bool glyphs_redefinable() override { return true; }
  GlyphShape read_glyph(std::uint8_t code) override;
  void define_glyph(std::uint8_t code, const GlyphShape& shape) override;

  // key_available calls so far: one per instruction during Run.
  double polls() const { return polls_; }

 private:
  const Screen* screen_ = nullptr;
  int display_kind_;
  bool key_known_ = false;  // the page said a key is waiting
  unsigned calls_ = 0;
  double polls_ = 0;
  double last_yield_ = 0;
  double last_present_ = 0;
};

}  // namespace zirpo
