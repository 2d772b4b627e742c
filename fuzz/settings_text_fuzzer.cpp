// Fuzzes the reading of the advanced definitions file as the dialogs read an imported one: its
// validation, the split into its 36 entries and the parsing of each. A text that validates must
// give every entry, and the text rebuilt from the entries' values must validate again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "properties/paper_values.h"
#include "properties/settings_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (ValidateSettingsText(text) == 0) return 0;
  Paper_Value_Rows rows[2];
  const char* const sections[2] = {"dpi360", "dpi720"};
  for (int section = 0; section < 2; ++section) {
    for (int entry = 0; entry < kPaperEntryCount; ++entry) {
      std::string content;
      if (ExtractPaperEntry(text, PaperEntryName(entry + 1), sections[section], &content) != 0) std::abort();
      if (ParsePaperValues(content, &rows[section][entry]) != 1) std::abort();
    }
  }
  if (ValidateSettingsText(ComposeSettingsText(rows[0], rows[1])) != 1) std::abort();
  return 0;
}
