#include "host/key_decoder.h"

#include <cstdlib>

#include "console/cp865.h"
#include "console/keys.h"

namespace zirpo {
namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::size_t kLongestSequence = 32;  // anything longer is noise, dropped whole

HostKey extended(std::uint8_t scan_code) { return HostKey{0, scan_code}; }

bool is_parameter(std::uint8_t b) { return b >= 0x20 && b <= 0x3F; }  // parameters and intermediates
bool is_final(std::uint8_t b) { return b >= 0x40 && b <= 0x7E; }

// A modifier parameter as xterm sends it: 1 + (shift 1, alt 2, ctrl 4).
bool has_ctrl(int modifier) { return modifier > 1 && ((modifier - 1) & 4) != 0; }

// The key for a CSI sequence "ESC [ params final"; nothing for an unknown one.
std::optional<HostKey> csi_key(std::string_view params, char final) {
  std::vector<int> numbers;
  int value = -1;
  for (char ch : params) {
    if (ch >= '0' && ch <= '9') {
      value = (value < 0 ? 0 : value * 10) + (ch - '0');
      if (value > 9999) return std::nullopt;
    } else if (ch == ';') {
      numbers.push_back(value < 0 ? 1 : value);
      value = -1;
    } else {
      return std::nullopt;  // private or intermediate bytes: no key of ours
    }
  }
  if (value >= 0 || !numbers.empty()) numbers.push_back(value < 0 ? 1 : value);
  const int first = numbers.empty() ? 1 : numbers[0];
  const bool ctrl = numbers.size() >= 2 && has_ctrl(numbers[1]);

  switch (final) {
    case 'A': return extended(scan::up);
    case 'B': return extended(scan::down);
    case 'C': return extended(scan::right);
    case 'D': return extended(scan::left);
    // Ctrl-Home and Ctrl-End stand in for Ctrl-PgUp and Ctrl-PgDn, which
    // some terminals keep for themselves.
    case 'H': return extended(ctrl ? scan::ctrl_pgup : scan::home);
    case 'F': return extended(ctrl ? scan::ctrl_pgdn : scan::end);
    case 'P':
      if (first == 1) return extended(scan::f1);
      return std::nullopt;
    case '~':
      switch (first) {
        case 1: case 7: return extended(ctrl ? scan::ctrl_pgup : scan::home);
        case 4: case 8: return extended(ctrl ? scan::ctrl_pgdn : scan::end);
        case 2: return extended(scan::ins);
        case 3: return extended(scan::del);
        case 5: return extended(ctrl ? scan::ctrl_pgup : scan::pgup);
        case 6: return extended(ctrl ? scan::ctrl_pgdn : scan::pgdn);
        case 11: return extended(scan::f1);
        default: return std::nullopt;
      }
    case '^':  // rxvt: the Ctrl forms of the editing keys
      if (numbers.size() > 1) return std::nullopt;
      switch (first) {
        case 1: case 5: case 7: return extended(scan::ctrl_pgup);
        case 4: case 6: case 8: return extended(scan::ctrl_pgdn);
        default: return std::nullopt;
      }
    default: return std::nullopt;
  }
}

// The key for an SS3 sequence "ESC O [modifier] final".
std::optional<HostKey> ss3_key(std::string_view params, char final) {
  int modifier = 1;
  if (!params.empty()) {
    if (params.size() != 1 || params[0] < '0' || params[0] > '9') return std::nullopt;
    modifier = params[0] - '0';
  }
  const bool ctrl = has_ctrl(modifier);
  switch (final) {
    case 'A': return extended(scan::up);
    case 'B': return extended(scan::down);
    case 'C': return extended(scan::right);
    case 'D': return extended(scan::left);
    case 'H': return extended(ctrl ? scan::ctrl_pgup : scan::home);
    case 'F': return extended(ctrl ? scan::ctrl_pgdn : scan::end);
    case 'P': return extended(scan::f1);
    case 'M': return HostKey{key::enter, 0};  // keypad Enter in application mode
    default: break;
  }
  // The keypad's characters in application mode.
  constexpr std::string_view keypad = "*+,-./0123456789";
  if (final >= 'j' && final <= 'y') return HostKey{static_cast<std::uint8_t>(keypad[static_cast<std::size_t>(final - 'j')]), 0};
  return std::nullopt;
}

}  // namespace

std::chrono::milliseconds esc_delay_for(const EscDelaySettings& settings) {
  if (const char* s = settings.escdelay; s != nullptr && *s != '\0') {
    char* end = nullptr;
    const long ms = std::strtol(s, &end, 10);
    if (*end == '\0' && ms >= 0 && ms <= 10000) return std::chrono::milliseconds(ms);
  }
  auto set = [](const char* v) { return v != nullptr && *v != '\0'; };
  return set(settings.ssh_connection) || set(settings.ssh_tty) ? kRemoteEscDelay : kLocalEscDelay;
}

std::chrono::milliseconds esc_delay_from_environment() {
  return esc_delay_for({std::getenv("ESCDELAY"), std::getenv("SSH_CONNECTION"), std::getenv("SSH_TTY")});
}

void KeyDecoder::feed(std::string_view bytes, KeyTime now, std::vector<HostKey>& out) {
  for (char ch : bytes) feed_byte(static_cast<std::uint8_t>(ch), now, out);
}

void KeyDecoder::expire(KeyTime now, std::vector<HostKey>& out) {
  auto due = deadline();
  if (!due || now < *due) return;
  // Nothing followed in time: what was typed was Esc itself, or Esc and
  // one more key typed quickly; a longer torn sequence is dropped.
  if (sequence_.size() <= 2) {
    out.push_back(HostKey{key::esc, 0});
    if (sequence_.size() == 2) out.push_back(HostKey{static_cast<std::uint8_t>(sequence_[1]), 0});
  }
  sequence_.clear();
}

std::optional<KeyTime> KeyDecoder::deadline() const {
  if (sequence_.empty()) return std::nullopt;
  return esc_time_ + std::chrono::duration_cast<KeyTime>(esc_delay_);
}

void KeyDecoder::feed_byte(std::uint8_t b, KeyTime now, std::vector<HostKey>& out) {
  if (!sequence_.empty()) {
    if (b == kEsc && sequence_.size() == 1) {
      out.push_back(HostKey{key::esc, 0});  // Esc Esc: the first was a key of its own
      esc_time_ = now;
      return;
    }
    if (b >= 0x20 && b < 0x7F) {
      esc_time_ = now;  // a sequence torn across reads keeps its time
      feed_sequence_byte(b, out);
      return;
    }
    // A control byte or a non-ASCII byte ends what was there: a lone Esc is
    // delivered, a sequence in progress is dropped.
    if (sequence_.size() == 1) out.push_back(HostKey{key::esc, 0});
    sequence_.clear();
  }

  if (b >= 0x80) {
    if (b >= 0xC2 && b <= 0xF4) {  // a lead byte
      utf8_remaining_ = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
      utf8_value_ = b & (b >= 0xF0 ? 0x07u : b >= 0xE0 ? 0x0Fu : 0x1Fu);
      return;
    }
    if (b <= 0xBF && utf8_remaining_ > 0) {
      utf8_value_ = (utf8_value_ << 6) | (b & 0x3Fu);
      if (--utf8_remaining_ == 0) deliver_character(utf8_value_, out);
      return;
    }
    utf8_remaining_ = 0;  // malformed: dropped
    return;
  }
  utf8_remaining_ = 0;

  switch (b) {
    case kEsc:
      sequence_.assign(1, static_cast<char>(kEsc));
      esc_time_ = now;
      return;
    case 3: out.push_back(HostKey{0, 0}); return;  // Ctrl-C: the break combination
    case 0: return;                                // Ctrl-Space gives nothing on the PC
    case '\n': case '\r': out.push_back(HostKey{key::enter, 0}); return;
    case 0x7F: case 0x08: out.push_back(HostKey{key::backspace, 0}); return;
    default: out.push_back(HostKey{b, 0}); return;
  }
}

void KeyDecoder::feed_sequence_byte(std::uint8_t b, std::vector<HostKey>& out) {
  if (sequence_.size() == 1) {
    if (b == '[' || b == 'O') {
      sequence_ += static_cast<char>(b);
      return;
    }
    // Esc and then a key, quicker than the delay (or Alt with that key):
    // both keys, as typed.
    sequence_.clear();
    out.push_back(HostKey{key::esc, 0});
    out.push_back(HostKey{b, 0});
    return;
  }
  // The Linux console's function keys: ESC [ [ letter.
  if (sequence_ == "\x1b[" && b == '[') {
    sequence_ += '[';
    return;
  }
  if (sequence_ == "\x1b[[") {
    if (b == 'A') out.push_back(extended(scan::f1));
    sequence_.clear();
    return;
  }
  if (is_parameter(b)) {
    if (sequence_.size() < kLongestSequence) sequence_ += static_cast<char>(b);
    else sequence_[2] = '!';  // too long: keep swallowing, decode nothing
    return;
  }
  if (is_final(b)) {
    sequence_ += static_cast<char>(b);
    finish_sequence(out);
    return;
  }
  sequence_.clear();  // DEL inside a sequence: drop it
}

void KeyDecoder::finish_sequence(std::vector<HostKey>& out) {
  std::string_view body(sequence_);
  body.remove_prefix(2);
  const char final = body.back();
  body.remove_suffix(1);
  const auto k = sequence_[1] == '[' ? csi_key(body, final) : ss3_key(body, final);
  if (k) out.push_back(*k);
  sequence_.clear();
}

void KeyDecoder::deliver_character(char32_t c, std::vector<HostKey>& out) {
  // Overlong forms and the range beyond Unicode have no cp865 byte anyway;
  // the PC glyph characters of the control codes are kept out, since typing
  // them must not give a control key.
  const int b = unicode_to_cp865(c);
  if (b >= 128 && b <= 255) out.push_back(HostKey{static_cast<std::uint8_t>(b), 0});
}

}  // namespace zirpo
