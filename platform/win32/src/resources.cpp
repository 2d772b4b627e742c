// Resources of loaded modules: find_resource and LoadStringW.
#include <win32_image.h>

#include <algorithm>
#include <mutex>

#include "module_table.h"
#include "resource_section.h"
#include "utf.h"

using win32_image_format::Payload;
using win32_image_format::SectionView;
using win32_loader::ModuleTable;

namespace win32_image {

Resource find_resource(HMODULE module, uint32_t type, uint32_t id) {
  ModuleTable& table = ModuleTable::instance();
  const std::lock_guard guard(table.lock());
  // A null module looks in the program's own registration.
  const HINSTANCE__* record = table.find_or_program(module);
  if (!record) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return {nullptr, 0};
  }
  const std::optional<SectionView> section =
      SectionView::parse(record->registration.section, record->registration.sectionSize);
  Payload payload{};
  // A section that fails validation is treated as having no such type.
  switch (section ? section->find(type, id, payload) : SectionView::Lookup::noType) {
    case SectionView::Lookup::found:
      return {payload.data, payload.size};
    case SectionView::Lookup::noId:
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return {nullptr, 0};
    case SectionView::Lookup::noType:
      break;
  }
  SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
  return {nullptr, 0};
}

}  // namespace win32_image

extern "C" int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax) {
  if (!buffer || bufferMax <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The terminator is written first, so every later failure leaves an empty string.
  buffer[0] = L'\0';
  ModuleTable& table = ModuleTable::instance();
  const std::lock_guard guard(table.lock());  // keeps the module loaded while its text is copied
  const win32_image::Resource found = win32_image::find_resource(instance, RT_STRING, id);
  if (!found.data) return 0;
  // String payloads are UTF-16LE code units of two bytes each, so an odd size cannot be decoded.
  if (found.size % 2 != 0) {
    SetLastError(ERROR_BAD_FORMAT);
    return 0;
  }
  const std::wstring text = win32_text::utf16le_to_wide(found.data, found.size / 2);
  // Longer text is cut without an error. Example: 12 characters with bufferMax 8 copies 7 and
  // answers 7; bufferMax 1 copies none and answers 0.
  const size_t copied = std::min(text.size(), static_cast<size_t>(bufferMax) - 1);
  text.copy(buffer, copied);
  buffer[copied] = L'\0';
  return static_cast<int>(copied);
}
