// Fuzzes the reader of plothost's action scripts; every script it takes has sections that hold
// actions, each with its line, and end by closing their dialogs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/action_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string error;
  const std::optional<std::vector<Action_Section>> sections =
      parse_action_script(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!sections) return 0;
  using Kind = mfc_stub::User_Action::Kind;
  for (const Action_Section& section : *sections) {
    if (section.actions.empty() || section.lines.size() != section.actions.size()) std::abort();
    const Kind last = section.actions.back().kind;
    if (last != Kind::ok && last != Kind::cancel && last != Kind::escape) std::abort();
  }
  return 0;
}
