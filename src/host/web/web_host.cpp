#include "host/web/web_host.h"

#include <emscripten.h>

#include <algorithm>

#include "host/web/page_imports.h"

namespace zirpo {
namespace {

constexpr double kYieldInterval = 8.0;     // ms: the longest a key waits unseen during Run
constexpr double kPresentInterval = 16.0;  // ms: about 60 pictures a second
constexpr double kClockInterval = 1.0;     // ms: how often the clock is read during Run
constexpr int kMinStride = 16;
constexpr int kMaxStride = 1 << 16;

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
  turn_due_ = false;
  const int waiting = zirpo_page_take_key();
  const int packed = waiting >= 0 ? waiting : zirpo_page_wait_key();
  last_yield_ = last_clock_ = emscripten_get_now();
  countdown_ = stride_;
  return host_key(packed);
}

bool WebHost::look_at_clock() {
  const double now = emscripten_get_now();
  const double elapsed = now - last_clock_;
  last_clock_ = now;
  if (elapsed < kClockInterval / 2 && stride_ < kMaxStride) stride_ *= 2;
  else if (elapsed > kClockInterval * 2 && stride_ > kMinStride) stride_ /= 2;
  countdown_ = stride_;
  // The browser's turn is taken in take_turn, outside Run's steps.
  turn_due_ = now - last_yield_ >= kYieldInterval;
  return turn_due_;
}

bool WebHost::take_turn() {
  if (!turn_due_) return true;
  if (emscripten_get_now() - last_present_ >= kPresentInterval) present();
  return yield_to_browser();
}

bool WebHost::yield_to_browser() {
  turn_due_ = false;
  key_known_ = zirpo_page_yield() > 0;
  last_yield_ = last_clock_ = emscripten_get_now();
  return key_known_;
}

bool WebHost::wait_key_paced(double interval_ms) {
  ++polls_;
  present();
  if (key_known_) return true;
  const double now = emscripten_get_now();
  const double due = paced_.due(now, interval_ms);
  turn_due_ = false;
  key_known_ = zirpo_page_wait_key_for(due - now) > 0;
  last_yield_ = last_clock_ = emscripten_get_now();
  // Ended early (a key, a new speed): the next pause counts from now; ended
  // late (a busy browser): from when it was due, so the pace keeps up.
  paced_.ended(std::min(due, last_clock_));
  return key_known_;
}

// Gives the browser its turn at once, so that a key typed meanwhile is seen.
bool WebHost::key_available_now() {
  ++polls_;
  if (key_known_) return true;
  return yield_to_browser();
}

void WebHost::bell() { zirpo_page_bell(); }

GlyphShape WebHost::read_glyph(std::uint8_t code) {
  GlyphShape shape{};
  zirpo_page_read_glyph(code, shape.data());
  return shape;
}

void WebHost::define_glyph(std::uint8_t code, const GlyphShape& shape) { zirpo_page_define_glyph(code, shape.data()); }

}  // namespace zirpo
