/*
 * Checks how bytes from a terminal become key values, and how long a lone Esc is held back. The
 * tests hand a KeyDecoder bytes with an invented time and then call expire with a later one, so
 * the delay is exercised without sleeping. Keys pile up in a vector owned by the test and are
 * compared as text. Further tests cover the choice of the delay, from a settings struct and from
 * the process environment.
 */
#include "host/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp865.h"
#include "console/keys.h"

namespace zirpo {
namespace {

using std::chrono::milliseconds;

// Comparing text makes a failure show both key lists whole. std::to_string promotes the byte to
// int, so 'a' appears as {97,0} and control codes stay readable.
std::string describe(const std::vector<HostKey>& keys) {
  std::string s;
  for (const HostKey& k : keys) s += "{" + std::to_string(k.ch) + "," + std::to_string(k.scan) + "}";
  return s;
}

// A plain key has scan 0 and an extended key has character 0; with both zero it is the value the
// table expects for Ctrl-C.
HostKey ch(std::uint8_t c) { return HostKey{c, 0}; }
HostKey ext(std::uint8_t s) { return HostKey{0, s}; }

// Bytes arriving at once, then the delay running out with nothing after them.
std::vector<HostKey> decode(std::string_view bytes) {
  KeyDecoder d(milliseconds(25));
  std::vector<HostKey> out;
  d.feed(bytes, KeyTime(0), out);
  // 1000 ms is far past the 25 ms delay, so whatever the feed left pending is settled here.
  d.expire(KeyTime(milliseconds(1000)), out);
  return out;
}

struct Case {
  const char* name;
  // A std::string, because the NUL case holds a zero byte inside and has to give its length, 3.
  std::string bytes;
  std::vector<HostKey> keys;
};

TEST(KeyDecoder, TranslatesWhatTerminalsSend) {
  // Literals are split after some hex escapes because the next letter is itself a hex digit:
  // unsplit, \xC3b would be read as one escape. The malformed row has a lead byte without its
  // continuation, a stray continuation byte and an overlong pair; the letters around them must
  // survive.
  const std::vector<Case> cases = {
      {"letters", "aZ9 ", {ch('a'), ch('Z'), ch('9'), ch(' ')}},
      {"Danish letters in UTF-8", "æøåÆØÅ", {ch(0x91), ch(0x9B), ch(0x86), ch(0x92), ch(0x9D), ch(0x8F)}},
      {"other cp865 letters", "é£", {ch(0x82), ch(0x9C)}},
      {"unmappable characters dropped", "x€y😀z", {ch('x'), ch('y'), ch('z')}},
      {"malformed UTF-8 dropped", "a\xC3" "b\xBF" "c\xC0\xAF" "d", {ch('a'), ch('b'), ch('c'), ch('d')}},
      {"Enter as CR and LF", "\r\n", {ch(key::enter), ch(key::enter)}},
      {"Backspace as DEL and BS", "\x7f\x08", {ch(key::backspace), ch(key::backspace)}},
      {"Tab and control codes", "\t\x0b\x0e\x19\x1a", {ch(9), ch(11), ch(14), ch(25), ch(26)}},
      {"Ctrl-C is the break combination", "\x03", {HostKey{0, 0}}},
      {"NUL gives nothing", std::string("a\0b", 3), {ch('a'), ch('b')}},
      {"xterm arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {ext(scan::up), ext(scan::down), ext(scan::right), ext(scan::left)}},
      {"application-mode arrows", "\x1bOA\x1bOB\x1bOC\x1bOD", {ext(scan::up), ext(scan::down), ext(scan::right), ext(scan::left)}},
      {"modified arrows are arrows", "\x1b[1;5A\x1b[1;2D", {ext(scan::up), ext(scan::left)}},
      {"Home variants", "\x1b[H\x1bOH\x1b[1~\x1b[7~", {ext(scan::home), ext(scan::home), ext(scan::home), ext(scan::home)}},
      {"End variants", "\x1b[F\x1bOF\x1b[4~\x1b[8~", {ext(scan::end), ext(scan::end), ext(scan::end), ext(scan::end)}},
      {"editing keys", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {ext(scan::ins), ext(scan::del), ext(scan::pgup), ext(scan::pgdn)}},
      {"F1 variants", "\x1bOP\x1b[11~\x1b[[A\x1b[1;2P", {ext(scan::f1), ext(scan::f1), ext(scan::f1), ext(scan::f1)}},
      {"Ctrl-PgUp and Ctrl-PgDn", "\x1b[5;5~\x1b[5^\x1b[6;5~\x1b[6^",
       {ext(scan::ctrl_pgup), ext(scan::ctrl_pgup), ext(scan::ctrl_pgdn), ext(scan::ctrl_pgdn)}},
      {"Ctrl-Home and Ctrl-End stand in for them", "\x1b[1;5H\x1b[7^\x1b[1;5F\x1b[8^",
       {ext(scan::ctrl_pgup), ext(scan::ctrl_pgup), ext(scan::ctrl_pgdn), ext(scan::ctrl_pgdn)}},
      {"keypad in application mode", "\x1bOM\x1bOp\x1bOy\x1bOk", {ch(key::enter), ch('0'), ch('9'), ch('+')}},
      {"unknown sequences swallowed whole", "a\x1b[15~b\x1b[?1;2cc\x1b[[Bd\x1bOQe\x1b[200~f",
       {ch('a'), ch('b'), ch('c'), ch('d'), ch('e'), ch('f')}},
      {"overlong sequence swallowed", "\x1b[" + std::string(100, '1') + "~x", {ch('x')}},
      {"lone Esc", "\x1b", {ch(key::esc)}},
      {"Esc Esc", "\x1b\x1b", {ch(key::esc), ch(key::esc)}},
      {"Esc and a letter at once", "\x1bj", {ch(key::esc), ch('j')}},
      {"Esc before a control key", "\x1b\r", {ch(key::esc), ch(key::enter)}},
      {"Esc and [ with nothing after", "\x1b[", {ch(key::esc), ch('[')}},
  };
  for (const Case& c : cases) EXPECT_EQ(describe(decode(c.bytes)), describe(c.keys)) << c.name;
}

TEST(KeyDecoder, LoneEscWaitsForTheDelay) {
  KeyDecoder d(milliseconds(25));
  std::vector<HostKey> out;
  d.feed("\x1b", KeyTime(milliseconds(100)), out);
  ASSERT_TRUE(d.deadline().has_value());
  EXPECT_EQ(*d.deadline(), KeyTime(milliseconds(125)));
  // The deadline is arrival plus delay, 100 + 25 = 125, and it is inclusive: 124 gives nothing,
  // 125 gives the key.
  d.expire(KeyTime(milliseconds(124)), out);
  EXPECT_TRUE(out.empty());
  d.expire(KeyTime(milliseconds(125)), out);
  EXPECT_EQ(describe(out), describe({ch(key::esc)}));
  EXPECT_FALSE(d.deadline().has_value());
}

TEST(KeyDecoder, SequenceTornAcrossReadsIsOneKey) {
  KeyDecoder d(milliseconds(25));
  std::vector<HostKey> out;
  d.feed("\x1b", KeyTime(milliseconds(0)), out);
  d.feed("[", KeyTime(milliseconds(10)), out);
  // The Esc's own 25 ms ended at 25, but the [ at 10 moved the deadline to 35, so this call must
  // leave the sequence pending.
  d.expire(KeyTime(milliseconds(30)), out);  // within the delay of the last byte
  d.feed("6;5~", KeyTime(milliseconds(31)), out);
  EXPECT_EQ(describe(out), describe({ext(scan::ctrl_pgdn)}));
}

TEST(KeyDecoder, EscThenLetterAfterTheDelayAreTwoKeys) {
  KeyDecoder d(milliseconds(25));
  std::vector<HostKey> out;
  d.feed("\x1b", KeyTime(milliseconds(0)), out);
  d.expire(KeyTime(milliseconds(30)), out);
  // The Esc has already come out as a key, so O is a plain letter; with the Esc still held, it
  // would open an application-mode sequence.
  d.feed("O", KeyTime(milliseconds(40)), out);
  d.feed("j", KeyTime(milliseconds(41)), out);
  EXPECT_EQ(describe(out), describe({ch(key::esc), ch('O'), ch('j')}));
}

TEST(KeyDecoder, UnfinishedLongSequenceIsDroppedAtTheDeadline) {
  KeyDecoder d(milliseconds(25));
  std::vector<HostKey> out;
  // Esc and [ alone come out as two keys, but a sequence that already has parameters is dropped,
  // and its late final byte counts as a letter.
  d.feed("\x1b[1;5", KeyTime(0), out);
  d.expire(KeyTime(milliseconds(100)), out);
  d.feed("A", KeyTime(milliseconds(101)), out);
  EXPECT_EQ(describe(out), describe({ch('A')}));
}

TEST(KeyDecoder, EscDelayChosenFromTheSettings) {
  struct DelayCase {
    // The values stand in the order escdelay, ssh_connection, ssh_tty, with null for unset. A
    // valid ESCDELAY decides; otherwise a non-empty SSH variable gives 150 ms, and without one it
    // is 25.
    EscDelaySettings settings;
    long ms;
  } cases[] = {
      {{}, 25},
      {{"120", nullptr, nullptr}, 120},
      {{"0", nullptr, nullptr}, 0},
      {{"soon", nullptr, nullptr}, 25},    // not a number: the default
      {{"12ms", nullptr, nullptr}, 25},
      {{"-5", nullptr, nullptr}, 25},
      {{"", nullptr, nullptr}, 25},
      {{nullptr, "10.0.0.2 51234 10.0.0.1 22", nullptr}, 150},
      {{nullptr, nullptr, "/dev/pts/3"}, 150},
      {{nullptr, "10.0.0.2 51234 10.0.0.1 22", "/dev/pts/3"}, 150},
      {{nullptr, "", ""}, 25},             // set but empty: not a session
      {{"40", "10.0.0.2 51234 10.0.0.1 22", "/dev/pts/3"}, 40},  // ESCDELAY still decides
      {{"soon", nullptr, "/dev/pts/3"}, 150},
  };
  for (const DelayCase& c : cases) {
    auto show = [](const char* v) { return v ? std::string("\"") + v + "\"" : std::string("unset"); };
    EXPECT_EQ(esc_delay_for(c.settings), milliseconds(c.ms))
        << "ESCDELAY " << show(c.settings.escdelay) << ", SSH_CONNECTION " << show(c.settings.ssh_connection)
        << ", SSH_TTY " << show(c.settings.ssh_tty);
  }
}

// An arrow key whose bytes the network parted: Esc, then "[A" 50 ms later.
TEST(KeyDecoder, ArrowPartedByTheNetworkIsOneKeyWithTheRemoteDelay) {
  auto decode_parted = [](milliseconds delay) {
    KeyDecoder d(delay);
    std::vector<HostKey> out;
    d.feed("\x1b", KeyTime(0), out);
    d.expire(KeyTime(milliseconds(50)), out);  // the host wakes at the deadline or when bytes come
    d.feed("[A", KeyTime(milliseconds(50)), out);
    d.expire(KeyTime(milliseconds(1000)), out);
    return describe(out);
  };
  // The remote delay is still running at 50 ms, so "[A" completes the arrow. The local one has run
  // out by then, so the expire call releases Esc before the same two bytes arrive as characters.
  EXPECT_EQ(decode_parted(kRemoteEscDelay), describe({ext(scan::up)}));
  EXPECT_EQ(decode_parted(kLocalEscDelay), describe({ch(key::esc), ch('['), ch('A')}));
}

// This changes the environment of the whole test process. The SSH variables go first, since a test
// run over ssh would otherwise get 150 where 25 is expected.
TEST(KeyDecoder, EscDelayComesFromTheEnvironment) {
  ::unsetenv("SSH_CONNECTION");
  ::unsetenv("SSH_TTY");
  ::setenv("ESCDELAY", "120", 1);
  EXPECT_EQ(esc_delay_from_environment(), milliseconds(120));
  ::setenv("ESCDELAY", "soon", 1);
  // The second call must see the new value, so the result cannot be kept from the first one.
  EXPECT_EQ(esc_delay_from_environment(), milliseconds(25));
  ::unsetenv("ESCDELAY");
  EXPECT_EQ(esc_delay_from_environment(), milliseconds(25));
  ::setenv("SSH_TTY", "/dev/pts/3", 1);
  EXPECT_EQ(esc_delay_from_environment(), milliseconds(150));
  ::unsetenv("SSH_TTY");
}

}  // namespace
}  // namespace zirpo
