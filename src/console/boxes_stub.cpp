// Not built yet.
#include "console/boxes.h"
#include "console/key_reader.h"
#include "console/keys.h"
#include "shell/program.h"
namespace zirpo {
void input_box(Program&, std::string_view) {}
void list_box(Program&, std::string_view) {}
void message_box(Program&, std::string_view, std::string_view, std::string_view, std::string_view, BoxForm) {}
void remove_input_box(Program&) {}
void remove_list_box(Program&) {}
void remove_message_box(Program&) {}
void wait_any_key(Program& p) {
  // A 0 means an extended key whose second code is still to come; reading it here keeps it from
  // answering the next wait.
  if (read_ui_key(p) == 0) read_ui_key(p);
  p.last_key = key::space;
}
void wait_escape(Program& p) {
  while (read_ui_key(p) != key::esc) {}
}
// Answers no at once, without reading a key.
bool ask_yes_no(Program&) { return false; }
}  // namespace zirpo
