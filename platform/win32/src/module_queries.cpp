// Questions about loaded modules: exported functions, handles by file name, file names by handle.
#include <dlfcn.h>

#include <algorithm>
#include <mutex>

#include "module_table.h"
#include "os_path.h"

using win32_loader::ModuleTable;

// An unknown handle is reported before a null name, so when both are wrong the error is
// ERROR_MOD_NOT_FOUND.
extern "C" FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  ModuleTable& table = ModuleTable::instance();
  const std::lock_guard guard(table.lock());
  HINSTANCE__* record = table.find(module);
  if (!record || !name) {
    SetLastError(record ? ERROR_INVALID_PARAMETER : ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  void* symbol = dlsym(record->handle, name);
  // dlsym also searches the module's dependencies; only the module's own exports count.
  if (!symbol || win32_loader::image_of_address(symbol) != record->linkMap) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

extern "C" HMODULE GetModuleHandleW(LPCWSTR fileName) {
  ModuleTable& table = ModuleTable::instance();
  const std::lock_guard guard(table.lock());
  // Null names the program, whose record always exists and is answered without looking at its
  // references.
  if (!fileName) return &table.program();
  const std::optional<std::string> osPath = win32_path::to_os_path(fileName);
  HINSTANCE__* record =
      osPath ? table.find_file(*osPath, win32_path::canonical_path(*osPath).value_or(""), true) : nullptr;
  // A record at zero references is being unloaded and counts as absent.
  if (!record || record->references == 0) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return record;
}

extern "C" DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
  ModuleTable& table = ModuleTable::instance();
  const std::lock_guard guard(table.lock());
  const HINSTANCE__* record = table.find_or_program(module);
  if (!record) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  // A null buffer is refused whatever its size; a real buffer of size 0 has no room even for the
  // terminator.
  if (!fileName || size == 0) {
    SetLastError(fileName ? ERROR_INSUFFICIENT_BUFFER : ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::wstring& path = record->path;
  // Example: a 10-character path with size 8 copies 7 characters plus the terminator and answers 8
  // with ERROR_INSUFFICIENT_BUFFER; size 11 copies all 10 and answers 10.
  const size_t copied = std::min<size_t>(path.size(), size - 1);
  path.copy(fileName, copied);
  fileName[copied] = L'\0';
  // An empty path still leaves a terminated empty string in the buffer before failing.
  if (path.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  if (path.size() >= size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  return static_cast<DWORD>(copied);
}
