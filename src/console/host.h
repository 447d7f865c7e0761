#pragma once
// The host: what stands in for the PC's screen, keyboard, bell and display
// services. The core reaches the outside world only through this interface
// (files and the printer have their own, see files/ and print/).

#include <array>
#include <cstdint>

#include "console/screen.h"

namespace zirpo {

// One key as the PC keyboard service delivers it: a character byte and a
// scan byte. Extended keys have ch 0 and their scan code; the break
// combination (Ctrl-C) has both 0.
struct HostKey {
  std::uint8_t ch = 0;
  std::uint8_t scan = 0;
};

// A character's glyph: 16 rows, each a 16-bit word with bit 15 the leftmost
// pixel.
using GlyphShape = std::array<std::uint16_t, 16>;

// The rhythm of Host::wait_key_paced on a clock in milliseconds: each wait
// ends one interval after the previous one ended, so that the time an
// instruction takes does not slow the pace; after a longer break (a pause,
// a key wait) the rhythm starts again from now.
struct PacedRhythm {
  double last_end = -1;
  double due(double now, double interval_ms) {
    if (last_end < 0 || now - last_end > 2 * interval_ms) last_end = now;
    return last_end + interval_ms;
  }
  void ended(double at) { last_end = at; }
};

class Host {
 public:
  virtual ~Host() = default;

  // The screen model this host shows. Set once by the console at start-up.
  virtual void attach(const Screen& screen) = 0;

  // Shows the screen model as it is now (only what changed, where it can).
  virtual void present() = 0;

  // Waits for a key. Presents the screen first.
  virtual HostKey wait_key() = 0;

  // True when a key is waiting. Never blocks; called after every
  // instruction during Run, so it must be cheap: a host may look at the
  // keyboard only now and then and answer false meanwhile.
  virtual bool key_available() = 0;

  // True when a key is waiting, looking at the keyboard now: for key tests
  // far apart (one per printed line), which the thinning of key_available
  // could let miss a key until the work is done. A key still being typed
  // (a lone Esc, which might begin a key's sequence) is waited for, no
  // longer than the Esc delay.
  virtual bool key_available_now() { return key_available(); }

  // Asked when key_available answered true, away from Run's steps: whether
  // a key is waiting after all. A host that must hand control away now and
  // then (the browser, its event loop) does not do so inside key_available,
  // so that the steps between two key tests never suspend the program: it
  // answers true when its turn is due, and takes the turn here.
  virtual bool take_turn() { return true; }

  // Run below full speed: waits until `interval_ms` have passed since the
  // end of the previous such wait (at once when they have, or when the last
  // one is long past), or until a key is waiting. Presents first, so every
  // instruction is seen. True when a key is waiting.
  virtual bool wait_key_paced(double /*interval_ms*/) {
    present();
    return key_available_now();
  }

  virtual void bell() = 0;

  // 0 colour, 1 monochrome (2 and 3 for hosts with 10-pixel glyph cells).
  virtual int display_kind() = 0;

  // Glyph services; a host whose characters cannot be redefined returns false.
  virtual bool glyphs_redefinable() { return false; }
  virtual GlyphShape read_glyph(std::uint8_t /*code*/) { return {}; }
  virtual void define_glyph(std::uint8_t /*code*/, const GlyphShape& /*shape*/) {}

  // The start-up request of the host system service; nothing relies on it.
  virtual void startup_request() {}
};

}  // namespace zirpo
