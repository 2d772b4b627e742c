// Loading and unloading the job module and looking up its entry points.
#include "driver/print_module.h"

#include "driver/print_module_path.h"

namespace {

// Sets `function` to the module's entry point `name`; false when the module lacks it.
template <typename Function>
bool look_up(HMODULE module, const char* name, Function& function) {
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  return function != nullptr;
}

}  // namespace

const wchar_t* Print_Module::load() {
  unload();
  wchar_t path[kPrintModulePathSize];
  if (!print_module_path(kJobModuleFile, path)) return kJobModuleFile;
  m_module = LoadLibraryW(path);
  if (m_module == nullptr) return kJobModuleFile;
  // Looked up but never called: their absence does not matter.
  look_up(m_module, "ResetJob", ResetJob);
  look_up(m_module, "TerminatePageEx", TerminatePageEx);
  const wchar_t* missing = !look_up(m_module, "InitJob", InitJob)               ? L"InitJob"
                           : !look_up(m_module, "InitPage", InitPage)           ? L"InitPage"
                           : !look_up(m_module, "BandOut", BandOut)             ? L"BandOut"
                           : !look_up(m_module, "TerminatePage", TerminatePage) ? L"TerminatePage"
                           : !look_up(m_module, "DestroyJob", DestroyJob)       ? L"DestroyJob"
                                                                                : nullptr;
  if (missing != nullptr) unload();
  return missing;
}

void Print_Module::unload() noexcept {
  InitJob = nullptr;
  InitPage = nullptr;
  BandOut = nullptr;
  TerminatePage = nullptr;
  DestroyJob = nullptr;
  ResetJob = nullptr;
  TerminatePageEx = nullptr;
  if (m_module != nullptr) FreeLibrary(m_module);
  m_module = nullptr;
}
