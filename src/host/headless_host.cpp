/*
 * Plays back a queue of keys, checks and idle steps in place of a keyboard. The script-building
 * calls append to the queue and return the host, so they chain; waiting and polling work from its
 * front. Only wait_key takes a key off, so repeated polls can report the same one. Looking at an
 * empty queue throws ScriptEnd.
 */
#include "host/headless_host.h"

#include "console/cp865.h"

namespace zirpo {

HeadlessHost& HeadlessHost::type(std::string_view utf8_text) {
  for (char ch : cp(utf8_text)) key(static_cast<std::uint8_t>(ch));
  return *this;
}

HeadlessHost& HeadlessHost::key(std::uint8_t ch) { return raw(HostKey{ch, 0}); }
HeadlessHost& HeadlessHost::ext(std::uint8_t scan) { return raw(HostKey{0, scan}); }

HeadlessHost& HeadlessHost::raw(HostKey k) {
  Step s;
  s.kind = Step::Kind::key;
  s.key = k;
  script_.push_back(std::move(s));
  return *this;
}

HeadlessHost& HeadlessHost::then(std::function<void()> check) {
  Step s;
  s.kind = Step::Kind::check;
  s.check = std::move(check);
  script_.push_back(std::move(s));
  return *this;
}

HeadlessHost& HeadlessHost::idle(int n) {
  Step s;
  s.kind = Step::Kind::idle;
  s.idle_polls = n;
  script_.push_back(std::move(s));
  return *this;
}

void HeadlessHost::run_checks() {
  while (!script_.empty() && script_.front().kind == Step::Kind::check) {
    // The step leaves the queue before its check runs, so a check that asks for a key itself does
    // not run again.
    auto check = std::move(script_.front().check);
    script_.pop_front();
    check();
  }
}

HostKey HeadlessHost::wait_key() {
  present();
  calls_since_key_ = 0;
  for (;;) {
    run_checks();
    if (script_.empty()) throw ScriptEnd();
    Step& s = script_.front();
    if (s.kind == Step::Kind::idle) {
      // A blocking wait counts no polls, so whatever is left of an idle step is dropped.
      script_.pop_front();
      continue;
    }
    HostKey k = s.key;
    script_.pop_front();
    return k;
  }
}

bool HeadlessHost::key_available() {
  ++polls;
  // With a stride of 3, calls 0, 3 and 6 since the last key look; those between run no checks and
  // use up no idle polls.
  if (poll_stride > 1 && calls_since_key_++ % poll_stride != 0) return false;
  return look_at_script();
}

bool HeadlessHost::key_available_now() {
  ++polls;
  return look_at_script();
}

bool HeadlessHost::wait_key_paced(double interval_ms) {
  present();
  ++paced_waits;
  paced_ms += interval_ms;
  return key_available_now();
}

bool HeadlessHost::look_at_script() {
  // Asked after every instruction of Run: the checks are looked at only
  // when one is due.
  if (!script_.empty() && script_.front().kind == Step::Kind::check) run_checks();
  if (script_.empty()) throw ScriptEnd();
  Step& s = script_.front();
  if (s.kind == Step::Kind::idle) {
    // idle(2) answers false twice and the third look sees the next step; idle(0) still costs one
    // false.
    if (--s.idle_polls <= 0) script_.pop_front();
    return false;
  }
  return true;
}

GlyphShape HeadlessHost::read_glyph(std::uint8_t code) {
  auto it = glyphs.find(code);
  if (it != glyphs.end()) return it->second;
  GlyphShape rom{};
  rom.fill(static_cast<std::uint16_t>(code));  // a recognisable stand-in for the ROM shape
  return rom;
}

void HeadlessHost::define_glyph(std::uint8_t code, const GlyphShape& shape) {
  glyphs[code] = shape;
  ++glyph_definitions;
}

}  // namespace zirpo
