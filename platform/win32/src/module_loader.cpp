// Loading and freeing modules: LoadLibraryW and FreeLibrary over dlopen and dlclose, and the
// program's own code loaded as a module where a test linked it.
#include <dlfcn.h>
#include <test_state/test_state.h>
#include <wchar.h>

#include <memory>
#include <string>
#include <utility>

#include "module_table.h"
#include "os_path.h"
#include "stub_state.h"

namespace {

using win32_loader::ModuleTable;

struct LoadResult {
  HMODULE module = nullptr;
  DWORD error = ERROR_SUCCESS;
  std::string detail;
};

LoadResult success(HMODULE module) { return {module, ERROR_SUCCESS, {}}; }

LoadResult failure(DWORD error, std::string detail = {}) { return {nullptr, error, std::move(detail)}; }

// Closes a record's image and drops the record. The registrations of the program's code go back to
// the program; those of an image that stays mapped (the OS keeps some images for good) wait for its
// next load, which runs no initialisers again.
void close_module(ModuleTable& table, HINSTANCE__* record) {
  dlclose(record->handle);
  if (record->programCode) {
    table.program().registration = record->registration;
  } else if (!record->registration.empty()) {
    if (void* still = dlopen(record->osPath.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
      dlclose(still);
      table.pending(record->linkMap) = record->registration;
    }
  }
  table.remove(record);
}

LoadResult load(ModuleTable& table, LPCWSTR fileName, std::wstring_view given) {
  const std::optional<std::string> osPath = win32_path::to_os_path(fileName);
  if (!osPath) return failure(ERROR_INVALID_PARAMETER);
  if (const std::optional<long> injected = test_state::injected_failure(win32_stub::kLoadLibraryW, given)) {
    return failure(*injected != 0 ? static_cast<DWORD>(*injected) : DWORD{ERROR_MOD_NOT_FOUND}, "injected failure");
  }
  const std::optional<std::string> canonical = win32_path::canonical_path(*osPath);
  if (!canonical) return failure(ERROR_MOD_NOT_FOUND);
  if (HINSTANCE__* loaded = table.find_file(*osPath, *canonical, false); loaded && loaded->references > 0) {
    ++loaded->references;
    return success(loaded);
  }

  // The program's code is mapped already: it gets a handle of its own on the program's image.
  const bool programCode = table.is_program_code(*canonical);
  void* handle = programCode ? dlopen(nullptr, RTLD_NOW) : dlopen(osPath->c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* message = dlerror();
    return failure(ERROR_MOD_NOT_FOUND, message ? message : "");
  }
  const void* image = win32_loader::image_of_handle(handle);
  HINSTANCE__* loaded = table.find_image(image);
  if (loaded && loaded->references > 0 && !(programCode && loaded->isProgram)) {
    // The same file, or the program's code, under another name.
    dlclose(handle);
    ++loaded->references;
    return success(loaded);
  }

  auto created = std::make_unique<HINSTANCE__>();
  created->path = std::wstring(given);
  created->osPath = *osPath;
  created->canonical = *canonical;
  created->handle = handle;
  created->linkMap = image;
  created->references = 1;
  created->programCode = programCode;
  created->registration = programCode ? std::exchange(table.program().registration, {}) : table.take_pending(image);
  HINSTANCE__* record = table.add(std::move(created));
  if (const win32_image::EntryPoint entry = record->registration.entry) {
    if (!entry(record, DLL_PROCESS_ATTACH, nullptr)) {
      close_module(table, record);
      return failure(ERROR_DLL_INIT_FAILED);
    }
  }
  return success(record);
}

}  // namespace

extern "C" HMODULE LoadLibraryW(LPCWSTR fileName) {
  ModuleTable& table = ModuleTable::instance();
  const std::lock_guard guard(table.lock());
  const std::wstring_view given =
      fileName ? std::wstring_view(fileName, wcsnlen(fileName, win32_path::kMaxOsPath)) : std::wstring_view();
  const LoadResult result = load(table, fileName, given);
  win32_stub::detail::record_load_attempt({std::wstring(given), result.module != nullptr, result.error, result.detail});
  if (!result.module) SetLastError(result.error);
  return result.module;
}

extern "C" BOOL FreeLibrary(HMODULE module) {
  ModuleTable& table = ModuleTable::instance();
  const std::lock_guard guard(table.lock());
  HINSTANCE__* record = table.find(module);
  if (!record || record->references == 0) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return FALSE;
  }
  // The program is never unloaded: its last reference stays.
  if (record->isProgram) {
    if (record->references > 1) --record->references;
    return TRUE;
  }
  if (--record->references > 0) return TRUE;
  if (const win32_image::EntryPoint entry = record->registration.entry) entry(record, DLL_PROCESS_DETACH, nullptr);
  close_module(table, record);
  return TRUE;
}
