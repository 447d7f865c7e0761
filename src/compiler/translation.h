#pragma once
// One translation in progress: what the scanner, the symbol tables and the
// parser share while compile() runs.

#include "compiler/compiler.h"
#include "text/text_buffer.h"
#include "machine/machine.h"

namespace zirpo {

struct Translation {
  const TextBuffer& text;
  Machine& machine;
  CompilerState& state;
  TranslationListener& on;
};

}  // namespace zirpo
