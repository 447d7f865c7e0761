#include "host/web/web_host.h"

#include <emscripten.h>

#include "host/web/page_imports.h"

namespace zirpo {
namespace {

constexpr double kYieldInterval = 4.0;     // ms: how long a key may wait unseen during Run
constexpr double kPresentInterval = 16.0;  // ms: about 60 pictures a second
constexpr unsigned kCallsPerClockCheck = 64;

HostKey host_key(int packed) {
  return HostKey{static_cast<std::uint8_t>(packed & 0xFF), static_cast<std::uint8_t>((packed >> 8) & 0xFF)};
}

}  // namespace

void WebHost::attach(const Screen& screen) {
  screen_ = &screen;
  zirpo_page_attach(screen.cells.data());
}

void WebHost::present() {
  if (screen_ == nullptr) return;
  last_present_ = emscripten_get_now();
  zirpo_page_present(screen_->cursor_column, screen_->cursor_row,
                     screen_->cursor_shape == CursorShape::block ? 1 : 0);
}

HostKey WebHost::wait_key() {
  present();
  key_known_ = false;
  const int waiting = zirpo_page_take_key();
  const int packed = waiting >= 0 ? waiting : zirpo_page_wait_key();
  calls_ = 0;
  last_yield_ = emscripten_get_now();
  return host_key(packed);
}

bool WebHost::key_available() {
  ++polls_;
  if (key_known_) return true;
  // Called after every instruction during Run: most calls only count.
  if (++calls_ % kCallsPerClockCheck != 0) return false;
  const double now = emscripten_get_now();
  if (now - last_yield_ < kYieldInterval) return false;
  if (now - last_present_ >= kPresentInterval) present();
  key_known_ = zirpo_page_yield() > 0;
  last_yield_ = emscripten_get_now();
  return key_known_;
}

// Gives the browser its turn at once, so that a key typed meanwhile is seen.
bool WebHost::key_available_now() {
  ++polls_;
  if (key_known_) return true;
  key_known_ = zirpo_page_yield() > 0;
  last_yield_ = emscripten_get_now();
  return key_known_;
}

void WebHost::bell() { zirpo_page_bell(); }

GlyphShape WebHost::read_glyph(std::uint8_t code) {
  GlyphShape shape{};
  zirpo_page_read_glyph(code, shape.data());
  return shape;
}

void WebHost::define_glyph(std::uint8_t code, const GlyphShape& shape) { zirpo_page_define_glyph(code, shape.data()); }

}  // namespace zirpo
