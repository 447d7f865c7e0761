#pragma once
// One translation in progress: what the scanner, the symbol tables and the
// parser share while compile() runs.

#include "compiler/compiler.h"
#include "machine/machine.h"
#include "text/text_buffer.h"

namespace zirpo {

struct Translation {
  const TextBuffer& text;
  Machine& machine;
  CompilerState& state;
  TranslationListener& on;
};

}  // namespace zirpo
