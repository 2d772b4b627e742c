// The failure records that PM_Object::load throws.
#include "load_failure.h"

#include <cwchar>
#include <new>

#include "morvaconf/kt_exception.h"
#include "morvamdl/pm_object.h"

namespace {

// File names longer than this are cut (marked "...") so that line and reason fit the item.
constexpr std::size_t kShownNameLength = 100;

std::wstring file_name_of(const wchar_t* path) {
  if (path == nullptr) return L"(no path)";
  const std::wstring whole(path, wcsnlen(path, 4096));
  const std::size_t separator = whole.find_last_of(L"\\/");
  std::wstring name = separator == std::wstring::npos ? whole : whole.substr(separator + 1);
  if (name.size() > kShownNameLength) name = name.substr(0, kShownNameLength) + L"...";
  return name;
}

}  // namespace

void throw_load_failure(int message, const wchar_t* path, std::size_t line, const std::string& reason) {
  std::wstring item = file_name_of(path) + L":" + std::to_wstring(line) + L": ";
  item.append(reason.begin(), reason.end());
  KT_Error* record = new KT_Error(nullptr, message, L"PM_Object::load", item.c_str(), PM_REVISION);
  if (record == nullptr) throw std::bad_alloc();
  throw record;
}
