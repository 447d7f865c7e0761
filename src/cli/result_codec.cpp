/*
 * Packs a FileResult into a byte string and unpacks it again. Numbers are written low byte first
 * and texts as a length and their bytes, with no field names or tags, so encode_file_result and
 * decode_file_result must handle the same fields in the same order. Reader remembers a failure,
 * which lets the decoder read on and judge at the end.
 */
#include "cli/result_codec.h"

#include <cstdint>

namespace zirpo::cli {
namespace {

// 300 becomes 2C 01 00 00, whatever the host's byte order.
void put_u32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
// Keeps the low 32 bits; -1 is written as FF FF FF FF and comes back as -1 through i32().
void put_i32(std::string& out, std::int64_t v) { put_u32(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(v))); }
void put_u64(std::string& out, std::uint64_t v) {
  put_u32(out, static_cast<std::uint32_t>(v & 0xFFFFFFFFu));
  put_u32(out, static_cast<std::uint32_t>(v >> 32));
}
void put_text(std::string& out, std::string_view s) {
  put_u32(out, static_cast<std::uint32_t>(s.size()));
  out.append(s);
}

// Reads the fields in turn; once a read runs past the end, every later one fails too.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  bool at_end() const { return at_ == bytes_.size(); }

  std::uint32_t u32() {
    if (!has(4)) return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at_++])) << (8 * i);
    return v;
  }
  std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
  std::uint64_t u64() {
    // A statement of its own, since C++ does not fix which operand of | is evaluated first and the
    // low half must be read first.
    const std::uint64_t low = u32();
    return low | static_cast<std::uint64_t>(u32()) << 32;
  }
  std::string text() {
    const std::uint32_t n = u32();
    // The length is checked before anything is copied, so a false one costs no memory.
    if (!has(n)) return {};
    std::string s(bytes_.substr(at_, n));
    at_ += n;
    return s;
  }
  // A count of items of at least `item_size` bytes each, refused when the rest cannot hold them.
  std::uint32_t count(std::size_t item_size) {
    const std::uint32_t n = u32();
    // With 100 bytes left and items of 32, 3 is accepted and 4 refused, so a corrupt count cannot
    // start a long loop. item_size must not be 0.
    if (ok_ && n > (bytes_.size() - at_) / item_size) ok_ = false;
    return ok_ ? n : 0;
  }

 private:
  bool has(std::size_t n) {
    // at_ never passes the end, so the subtraction cannot wrap.
    if (ok_ && bytes_.size() - at_ >= n) return true;
    ok_ = false;
    return false;
  }
  std::string_view bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

// Must name the Verdict with the highest value: the decoder refuses results above it.
constexpr std::uint32_t kLastVerdict = static_cast<std::uint32_t>(Verdict::utf16_file);

// Every field of the two results is encoded: a field added to them changes
// their sizes, and these ask for it to be encoded too.
constexpr bool k64 = sizeof(void*) == 8;
static_assert(sizeof(FileResult) == (k64 ? 168 : 80), "FileResult has changed: encode its new field");
static_assert(sizeof(CaseResult) == (k64 ? 56 : 32), "CaseResult has changed: encode its new field");

}  // namespace

std::string encode_file_result(const FileResult& r) {
  std::string out;
  put_text(out, r.file);
  put_u32(out, static_cast<std::uint32_t>(r.file_verdict));
  put_text(out, r.problem);
  put_i32(out, r.error_line);
  put_i32(out, r.error_column);
  put_text(out, r.error_source);
  put_i32(out, r.cut_line);
  put_i32(out, r.cut_length);
  put_u32(out, static_cast<std::uint32_t>(r.warnings.size()));
  for (const std::string& w : r.warnings) put_text(out, w);
  put_u32(out, static_cast<std::uint32_t>(r.cases.size()));
  for (const CaseResult& c : r.cases) {
    put_u32(out, static_cast<std::uint32_t>(c.verdict));
    put_u32(out, static_cast<std::uint32_t>(c.got.size()));
    for (std::int16_t v : c.got) put_i32(out, v);
    put_u64(out, c.outputs);
    put_u64(out, c.read);
    put_i32(out, c.address);
    put_i32(out, c.line);
  }
  return out;
}

std::optional<FileResult> decode_file_result(std::string_view bytes) {
  Reader in(bytes);
  FileResult r;
  r.file = in.text();
  const std::uint32_t verdict = in.u32();
  r.problem = in.text();
  r.error_line = in.i32();
  r.error_column = in.i32();
  r.error_source = in.text();
  r.cut_line = in.i32();
  r.cut_length = in.i32();
  const std::uint32_t warnings = in.count(4);
  for (std::uint32_t i = 0; i < warnings && in.ok(); ++i) r.warnings.push_back(in.text());
  const std::uint32_t cases = in.count(32);
  for (std::uint32_t i = 0; i < cases && in.ok(); ++i) {
    CaseResult c;
    const std::uint32_t case_verdict = in.u32();
    const std::uint32_t got = in.count(4);
    for (std::uint32_t k = 0; k < got && in.ok(); ++k) c.got.push_back(static_cast<std::int16_t>(in.i32()));
    c.outputs = static_cast<std::size_t>(in.u64());
    c.read = static_cast<std::size_t>(in.u64());
    c.address = in.i32();
    c.line = in.i32();
    // Checked before the cast, so that no number above the last verdict becomes a Verdict.
    if (case_verdict > kLastVerdict) return std::nullopt;
    c.verdict = static_cast<Verdict>(case_verdict);
    r.cases.push_back(std::move(c));
  }
  // Bytes left over are refused too, since they mean the two sides disagree on the fields.
  if (!in.ok() || !in.at_end() || verdict > kLastVerdict) return std::nullopt;
  r.file_verdict = static_cast<Verdict>(verdict);
  return r;
}

}  // namespace zirpo::cli
