#pragma once
// A command's screen with its key presses given: the waits, the question
// and the box removals of a command need no program. Each removal is
// counted; the regions under the boxes are left as they are.

#include <cstddef>
#include <utility>
#include <vector>

#include "console/command_screen.h"
#include "host/headless_host.h"

namespace zirpo::testing {

class ScriptedScreen final : public CommandScreen {
 public:
  explicit ScriptedScreen(std::vector<KeyPress> keys = {}) : keys_(std::move(keys)) {}
  KeyPress read_key_press() override {
    if (next_ == keys_.size()) throw ScriptEnd{};
    return keys_[next_++];
  }
  void remove_message_box() override { ++message_removals; }
  void remove_input_box() override { ++input_removals; }
  void remove_list_box() override { ++list_removals; }
  void remove_editor_help() override { ++editor_help_removals; }

  std::size_t keys_read() const { return next_; }
  int removals() const { return message_removals + input_removals + list_removals + editor_help_removals; }
  int message_removals = 0, input_removals = 0, list_removals = 0, editor_help_removals = 0;

 private:
  std::vector<KeyPress> keys_;
  std::size_t next_ = 0;
};

}  // namespace zirpo::testing
