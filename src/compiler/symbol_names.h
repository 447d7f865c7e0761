#pragma once
// The variables' names of the compiler's symbol table, as the memory
// panel's name form asks for them (machine/panels.h).

#include <cstddef>
#include <string_view>

#include "compiler/compiler.h"
#include "machine/panels.h"

namespace zirpo {

class SymbolNames final : public VariableNames {
 public:
  explicit SymbolNames(const Symbols& symbols) : symbols_(symbols) {}
  std::string_view name(int variable) const override {
    return symbols_.variables[static_cast<std::size_t>(variable)].text;
  }

 private:
  const Symbols& symbols_;
};

}  // namespace zirpo
