#include "host/hangup_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "console/cp865.h"
#include "host/visible_text.h"
#include "text/text_buffer.h"

namespace zirpo {
namespace {

constexpr std::size_t kPathMax = 4096;
constexpr std::size_t kNameMax = 255;
constexpr std::size_t kNamePartMax = 200;  // room for ".SAV.999" within a file name
constexpr int kMaxNumber = 999;
constexpr std::string_view kSavedText = "ZIRPO: Programteksten er gemt i ";
constexpr std::string_view kNotSavedText = "ZIRPO: Programteksten kunne ikke gemmes";
constexpr std::string_view kNoName = "ZIRPO";
constexpr std::string_view kSuffix = ".SAV";

// One prepared place. Two of them, so that the handler always reads a whole
// one: the other is rewritten and then made the active one.
struct Place {
  char directory[kPathMax];
  char name[kNameMax + 1];
};
Place g_places[2];
volatile std::sig_atomic_t g_active = -1;  // the place the handler uses; -1 for none yet
char g_state_directory[kPathMax];          // empty when there is none
const TextBuffer* volatile g_text = nullptr;

// Outside the handler only: what the active place was made from.
std::string g_last_directory;
std::string g_last_file_name;
bool g_place_set = false;

// The handler's own buffers.
char g_image[kLineRecords * (kLineWidth + 2)];
char g_path[kPathMax + kNameMax + 8];
char g_message[kSavedText.size() + 4 * sizeof g_path + 4];  // an escape takes up to four bytes

// Appends to a fixed buffer, keeping it terminated; false when it does not fit.
struct FixedText {
  char* data;
  std::size_t capacity;  // including the terminating NUL
  std::size_t length = 0;

  bool add(std::string_view s) {
    if (length + s.size() + 1 > capacity) return false;
    std::memcpy(data + length, s.data(), s.size());
    length += s.size();
    data[length] = '\0';
    return true;
  }
  bool add_number(int n) {
    char digits[12];
    int i = 0;
    do {
      digits[i++] = static_cast<char>('0' + n % 10);
      n /= 10;
    } while (n > 0);
    std::reverse(digits, digits + i);
    return add(std::string_view(digits, static_cast<std::size_t>(i)));
  }
};

bool copy_into(char* target, std::size_t capacity, std::string_view s) {
  FixedText t{target, capacity};
  return t.add(s);
}

// The text in the source file format: each line as the buffer holds it, CR LF after each.
std::size_t text_image(const TextBuffer& t) {
  std::size_t n = 0;
  const int last = std::clamp(t.last_line, 0, kLineRecords - 1);
  for (int line = 0; line <= last; ++line) {
    const std::string_view text = line_view(t, line);
    std::memcpy(g_image + n, text.data(), text.size());
    n += text.size();
    g_image[n++] = '\r';
    g_image[n++] = '\n';
  }
  return n;
}

bool write_all(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Creates the directory and those above it, as far as they are missing.
void make_directories(const char* directory) {
  char path[kPathMax];
  if (!copy_into(path, sizeof path, directory)) return;
  for (char* p = path + 1; *p != '\0'; ++p) {
    if (*p != '/') continue;
    *p = '\0';
    ::mkdir(path, 0700);
    *p = '/';
  }
  ::mkdir(path, 0700);
}

// Writes the image to the first free name in the directory; g_path then
// names the file. False when the directory cannot take it.
bool write_new_file(const char* directory, const char* name, std::size_t size) {
  for (int number = 0; number <= kMaxNumber; ++number) {
    FixedText path{g_path, sizeof g_path};
    const std::size_t dir_length = std::strlen(directory);
    const bool slash_needed = dir_length == 0 || directory[dir_length - 1] != '/';
    bool fits = path.add(directory) && (!slash_needed || path.add("/")) && path.add(name);
    if (number > 0) fits = fits && path.add(".") && path.add_number(number);
    if (!fits) return false;
    const int fd = ::open(g_path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;  // never over anything: the next number
      return false;
    }
    const bool written = write_all(fd, g_image, size) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (written && closed) return true;
    ::unlink(g_path);  // a full disk: no half file left behind
    return false;
  }
  return false;
}

}  // namespace

std::string hangup_save_name(std::string_view current_file_name) {
  std::string_view name = current_file_name;
  if (const std::size_t cut = name.find_last_of("\\/:"); cut != std::string_view::npos) name.remove_prefix(cut + 1);
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  if (name.empty() || name == "." || name == "..") return std::string(kNoName) + std::string(kSuffix);
  std::string host = utf8(name);
  // Wildcards and control codes make names no shell user wants to meet.
  for (char& ch : host)
    if (ch == '*' || ch == '?' || static_cast<unsigned char>(ch) < 0x20) ch = '_';
  if (host.size() > kNamePartMax) {
    std::size_t cut = kNamePartMax;
    while (cut > 0 && (static_cast<unsigned char>(host[cut]) & 0xC0) == 0x80) --cut;  // a whole character
    host.resize(cut);
  }
  return host + std::string(kSuffix);
}

void watch_text_for_hangup(const TextBuffer* text) {
  g_text = text;
  g_state_directory[0] = '\0';
  const char* state = std::getenv("XDG_STATE_HOME");
  std::string directory;
  if (state != nullptr && state[0] == '/') {  // a relative one is to be ignored
    directory = std::string(state) + "/zirpo";
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    directory = std::string(home) + "/.local/state/zirpo";
  }
  if (!copy_into(g_state_directory, sizeof g_state_directory, directory)) g_state_directory[0] = '\0';
}

void set_hangup_save_place(std::string_view directory, std::string_view current_file_name) {
  if (g_place_set && directory == g_last_directory && current_file_name == g_last_file_name) return;
  const int slot = g_active == 0 ? 1 : 0;
  Place& place = g_places[slot];
  if (!copy_into(place.directory, sizeof place.directory, directory)) place.directory[0] = '\0';
  if (!copy_into(place.name, sizeof place.name, hangup_save_name(current_file_name)))
    copy_into(place.name, sizeof place.name, "ZIRPO.SAV");
  std::atomic_signal_fence(std::memory_order_seq_cst);  // the place is whole before it is used
  g_active = slot;
  g_last_directory = directory;
  g_last_file_name = current_file_name;
  g_place_set = true;
}

std::string_view save_text_on_hangup() {
  const TextBuffer* text = g_text;
  if (text == nullptr || !text_modified(*text)) return {};
  const std::size_t size = text_image(*text);
  const int slot = g_active;
  const char* name = slot >= 0 ? g_places[slot].name : "ZIRPO.SAV";
  bool saved = slot >= 0 && g_places[slot].directory[0] != '\0' && write_new_file(g_places[slot].directory, name, size);
  if (!saved && g_state_directory[0] != '\0') {
    make_directories(g_state_directory);
    saved = write_new_file(g_state_directory, name, size);
  }
  FixedText message{g_message, sizeof g_message};
  if (saved) {
    message.add(kSavedText);
    // The folder's name may hold anything, control characters too.
    message.length += write_visible_text(g_path, g_message + message.length, message.capacity - message.length);
  } else {
    message.add(kNotSavedText);
  }
  message.add("\r\n");
  return std::string_view(g_message, message.length);
}

}  // namespace zirpo
