// Loading the plug-in and binding its exported class factory.
#include "host/plugin_module.h"

#include <morvaloc.h>

namespace {

// The factory's exported constructor, bound by its decorated name. The plug-in's factory adds no
// data to the standard one, so the host allocates the standard size and constructs in place.
constexpr const char* kFactoryConstructor = "_ZN31KT_RASTER_Plotter_Class_FactoryC1Ev";
using FactoryConstructor = void (*)(void* memory);

std::wstring folder_of(const std::wstring& path) {
  size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

std::wstring stem_of(const std::wstring& path) {
  std::wstring name = path.substr(folder_of(path).size());
  size_t dot = name.rfind(L'.');
  return dot == std::wstring::npos ? name : name.substr(0, dot);
}

}  // namespace

PluginModule::PluginModule(const std::wstring& path) : m_path(path), m_module(LoadLibraryW(path.c_str())) {}

PluginModule::~PluginModule() {
  if (m_module != nullptr) FreeLibrary(m_module);
}

std::wstring PluginModule::resource_library() const {
  std::wstring file = stem_of(m_path) + L"Res.dll";
  std::wstring folder = folder_of(m_path);
  for (const std::wstring& candidate : {folder + GetLanguage() + L"/" + file, folder + file}) {
    if (GetModuleHandleW(candidate.c_str()) != nullptr) return candidate;
  }
  return L"";
}

KT_Smart_Pointer<KT_Plotter_Class_Factory> PluginModule::create_class_factory() const {
  FARPROC exported = GetProcAddress(m_module, kFactoryConstructor);
  auto construct = reinterpret_cast<FactoryConstructor>(reinterpret_cast<void*>(exported));
  if (construct == nullptr) return {};
  void* memory = KT_Object::operator new(sizeof(KT_Std_Plotter_Class_Factory));
  if (memory == nullptr) return {};
  construct(memory);
  return KT_Smart_Pointer<KT_Plotter_Class_Factory>(static_cast<KT_Std_Plotter_Class_Factory*>(memory));
}

KT_Plotter_Device_Data* PluginModule::create_device() const {
  using Device_Constructor = KT_Plotter_Device_Data* (*)();
  FARPROC exported = GetProcAddress(m_module, "KD_Create_Plotter_Device");
  auto create = reinterpret_cast<Device_Constructor>(reinterpret_cast<void*>(exported));
  return create != nullptr ? create() : nullptr;
}
