#pragma once
// The scanner: walks the text buffer character by character and hands the
// parser one token at a time. Also the error record every stage raises into.

#include <optional>
#include <string_view>

#include "compiler/translation.h"

namespace zirpo {

// The position after pos, or nothing when pos is the last one of the text.
std::optional<TextPosition> text_walk(const TextBuffer& t, TextPosition pos);
// The character at pos; a column beyond the line's length reads as a blank.
char character_at(const TextBuffer& t, TextPosition pos);
// The position lies on the last character of the text.
bool on_last_character(const TextBuffer& t, TextPosition pos);

bool is_name(std::string_view token);
bool is_number(std::string_view token);
bool is_relational_operator(std::string_view token);
bool is_arithmetic_operator(std::string_view token);
bool is_reserved_word(std::string_view token);

void reset_scanner(Translation& t);
// Reads the next token; does nothing once the compile result is not 0.
void scan_token(Translation& t);

// Sets compile result 1 and keeps the message and the token start, then
// tells the listener (the screen beeps). The first error stands: later
// calls change nothing.
void raise_error(Translation& t, std::string_view cp865_message);
bool failed(const Translation& t);

}  // namespace zirpo
