// Composes the resource library's candidate paths from the module's own path and loads the first
// that exists.
#include "frame/resource_library.h"

#include <cwchar>
#include <cwctype>

#include <morvaloc.h>

namespace {

// Appends `tail` to `text` (capacity in characters, terminator included); false when it would
// not fit, leaving `text` unchanged.
bool append(wchar_t* text, size_t capacity, const wchar_t* tail) {
  size_t used = wcslen(text);
  size_t extra = wcslen(tail);
  if (used + extra >= capacity) return false;
  wmemcpy(text + used, tail, extra + 1);
  return true;
}

HMODULE load_if_composed(const wchar_t* drive, const wchar_t* dir, const wchar_t* fname) {
  wchar_t path[MAX_PATH];
  if (_wmakepath_s(path, MAX_PATH, drive, dir, fname, L"dll") != 0) return nullptr;
  return LoadLibraryW(path);
}

// Host 11 and later: the language sub-folder first, then the module's own folder.
HMODULE load_from_language_folder(const wchar_t* modulePath) {
  wchar_t drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
  if (_wsplitpath_s(modulePath, drive, _MAX_DRIVE, dir, _MAX_DIR, fname, _MAX_FNAME, ext, _MAX_EXT) != 0)
    return nullptr;
  if (!append(fname, _MAX_FNAME, L"Res")) return nullptr;

  wchar_t languageDir[_MAX_DIR];
  wcscpy(languageDir, dir);
  if (append(languageDir, _MAX_DIR, GetLanguage())) {
    if (HMODULE library = load_if_composed(drive, languageDir, fname)) return library;
  }
  return load_if_composed(drive, dir, fname);
}

// Host 10: the module path with the text after its last "." replaced by "Res.dll".
HMODULE load_beside_module(wchar_t* modulePath) {
  if (wchar_t* dot = wcsrchr(modulePath, L'.')) *dot = L'\0';
  if (!append(modulePath, MAX_PATH, L"Res.dll")) return nullptr;
  return LoadLibraryW(modulePath);
}

}  // namespace

HMODULE LoadResourceLibrary(HostVersion host, HINSTANCE self) {
  wchar_t modulePath[MAX_PATH];
  DWORD length = GetModuleFileNameW(self, modulePath, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  return uses_language_folder(host) ? load_from_language_folder(modulePath) : load_beside_module(modulePath);
}

std::wstring MissingResourceLibraryMessage() {
  std::wstring file = LX9R_FILE_STEM;
  if (!file.empty()) file[0] = static_cast<wchar_t>(std::towupper(file[0]));
  return L"DLL not found: " + file + L"Res.dll";
}
