#pragma once
// One file's check result as bytes and back: how the browser's workers,
// each with a check of its own, hand their results to the page that marks
// the class. Plain little-endian fields and length-prefixed strings.

#include <optional>
#include <string>
#include <string_view>

#include "cli/grading.h"

namespace zirpo::cli {

std::string encode_file_result(const FileResult& r);
// Nothing when the bytes are not a whole encoded result.
std::optional<FileResult> decode_file_result(std::string_view bytes);

}  // namespace zirpo::cli
