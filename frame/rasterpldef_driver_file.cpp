// What the definition reads of the plug-in's own module file: its path and the translation list of
// its version resource.
#include <afxwin.h>

#include <cstring>
#include <cwchar>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <string>

#include "frame/model_failure.h"
#include "frame/rasterpldef.h"

bool KT_RASTER_Plotter_Definition::getDriverPathName(KT_String& path) {
  path = L"";
  AFX_MAINTAIN_STATE2 module_state(AfxGetStaticModuleState());
  const HINSTANCE instance = AfxGetInstanceHandle();
  if (instance == nullptr) {
    ThrowModelError(kMessageMemoryAllocation, SourceOrigin(Source::rasterpldef), L"procmodule", Source::rasterpldef);
  }

  // A name that fills the buffer up to its last character may have been cut: try twice the room.
  DWORD capacity = 32;
  std::unique_ptr<wchar_t[]> buffer;
  for (;;) {
    if (capacity > std::numeric_limits<DWORD>::max() / 2) break;  // no room can be doubled any more: as a failed allocation
    capacity *= 2;
    buffer.reset(new (std::nothrow) wchar_t[capacity]);
    if (buffer == nullptr) break;
    const DWORD length = GetModuleFileNameW(instance, buffer.get(), capacity);
    if (length != 0 && length + 1 >= capacity) continue;
    if (length == 0) return false;
    buffer[length] = L'\0';
    path = buffer.get();
    return true;
  }
  ThrowModelError(kMessageMemoryAllocation, SourceOrigin(Source::rasterpldef), L"buffer", Source::rasterpldef);
}

bool KT_RASTER_Plotter_Definition::getDriverLocale(const wchar_t* file, KT_String& locale) {
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(file, &handle);
  if (size == 0) return false;
  std::unique_ptr<BYTE[]> block(new (std::nothrow) BYTE[size]);
  if (block == nullptr || !GetFileVersionInfoW(file, handle, size, block.get())) return false;
  void* translations = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.get(), L"\\VarFileInfo\\Translation", &translations, &length)) return false;

  std::wstring text;
  const UINT count = length / sizeof(DWORD);
  for (UINT index = 0; index < count; ++index) {
    DWORD entry = 0;
    std::memcpy(&entry, static_cast<const BYTE*>(translations) + index * sizeof(DWORD), sizeof entry);
    wchar_t hex[16];
    std::swprintf(hex, std::size(hex), index == 0 ? L"%X" : L",%X", static_cast<unsigned>(entry));
    text += hex;
  }
  locale = text.c_str();
  return true;
}
