// The host's plot set-up: definition, capabilities, page setup, device.
#include "host/plot_session.h"

#include <morvaconf/kt_caps_loader.h>

#include "host/page_setup.h"

namespace {

// The first resolution/colour/memory entry of the definition's capabilities in colour system
// `system`; -1 when there is none.
int entry_of_color_system(KT_Plotter_Definition& definition, int32_t system) {
  // Walks the entries in index order and answers the first match, so with RGB entries at 1 and 3,
  // system 1 gives 1; missing capabilities or a missing entry list answer -1, the same as no
  // match.
  const KT_Smart_Pointer<KT_Plotter_Capabilities> capabilities = definition.get_plotter_capabilities();
  if (capabilities == nullptr) return -1;
  const KT_Smart_Pointer<KT_ResColorMem_Capabilities> entries = capabilities->get_res_color_mem_capabilities();
  if (entries == nullptr) return -1;
  for (int index = 0; index < entries->get_entry_count(); ++index) {
    if (entries->get_entry(index)->get_color_system() == system) return index;
  }
  return -1;
}

}  // namespace

void Plot_Session::Device_Deleter::operator()(KT_Plotter_Device_Data* device) const { delete device; }

// The device is freed first, ahead of m_definition, whose raw pointer configure handed to it.
Plot_Session::~Plot_Session() { m_device.reset(); }

bool Plot_Session::prepare(const PluginModule& plugin, const Page_Request& request, const wchar_t* source,
                           int32_t color_system, std::wstring& error) {
  // Short-circuit: select runs only after load has made m_definition, which select dereferences.
  return load(plugin, error) && select(request, source, color_system, error);
}

bool Plot_Session::load(const PluginModule& plugin, std::wstring& error) {
  const KT_Smart_Pointer<KT_Plotter_Class_Factory> factory = plugin.create_class_factory();
  if (factory == nullptr) {
    error = L"the plug-in exports no class factory";
    return false;
  }
  // This one handler is shared by the definition, the loader and, through configure, the device.
  m_errors = KT_Smart_Pointer<KT_Error_Handler>(new KT_Std_Error_Handler);
  m_definition = factory->KD_Create_Plotter_Definition(m_errors);
  // The loader is only needed for this call; unique_ptr deletes it on every return, including the
  // failures and a throw from Load.
  const std::unique_ptr<KT_Caps_Loader> loader(factory->KD_Create_Caps_Loader(m_errors));
  if (m_definition == nullptr || loader == nullptr) {
    error = L"the plug-in made no definition or capabilities loader";
    return false;
  }
  if (!loader->Load(m_definition, KT_Caps_Loader::LOAD_REPLACE)) {
    error = L"the printer's capabilities did not load";
    return false;
  }
  return true;
}

bool Plot_Session::select(const Page_Request& request, const wchar_t* source, int32_t color_system,
                          std::wstring& error) {
  // Media comes first, so a failure here stops before any entry is chosen; the message names the
  // media and, when given, the source.
  const PageSetupResult media = select_media(*m_definition, request.media.c_str(), source);
  if (media != PageSetupResult::done) {
    error = std::wstring(page_setup_result_text(media)) + L": " + request.media;
    if (source != nullptr) error += std::wstring(L" in ") + source;
    return false;
  }
  // With -1, request.entry is passed on unchecked and select_resolution checks it against the
  // entries; otherwise a system with no entry gives -1.
  const int entry = color_system == -1 ? request.entry : entry_of_color_system(*m_definition, color_system);
  if (entry < 0) {
    error = L"the printer has no entry in colour system " + std::to_wstring(color_system);
    return false;
  }
  const PageSetupResult resolution = select_resolution(*m_definition, entry, request.dpi);
  if (resolution != PageSetupResult::done) {
    // The dpi is cast to int only for the message, so 360.5 shows as 360.
    error = std::wstring(page_setup_result_text(resolution)) + L": entry " + std::to_wstring(entry) + L" at " +
            std::to_wstring(static_cast<int>(request.dpi)) + L" dpi";
    return false;
  }
  return true;
}

bool Plot_Session::create_device(const PluginModule& plugin, std::wstring& error) {
  // reset frees any earlier device; a null export result leaves m_device empty.
  m_device.reset(plugin.create_device());
  if (m_device == nullptr) error = L"the plug-in made no device";
  return m_device != nullptr;
}

// Needs load and create_device to have succeeded; the handler and definition must be set before
// establish_configuration runs.
void Plot_Session::configure() {
  m_device->set_error_handler(m_errors);
  m_device->set_plotter_definition(m_definition.get());
  m_device->establish_configuration();
}
