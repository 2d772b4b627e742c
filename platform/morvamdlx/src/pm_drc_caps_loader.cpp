// PM_DRC_Caps_Loader: reads the DRC model file of a definition into its capabilities and default
// configuration, reporting every failure to its error handler.
#include "morvamdlx/pm_drc_caps_loader.h"

#include <memory>
#include <new>
#include <string>

#include "drc_failure.h"
#include "drc_parts.h"
#include "drc_printer.h"
#include "morvaconf/kt_plotter_definition.h"

namespace {

// Capabilities parts that LOAD_KEEP leaves alone.
bool holds_entries(const KT_Smart_Pointer<KT_Media_Capabilities>& part) {
  return part.get() != nullptr && part->get_media_size_count() > 0;
}
bool holds_entries(const KT_Smart_Pointer<KT_ResColorMem_Capabilities>& part) {
  return part.get() != nullptr && part->get_entry_count() > 0;
}
bool holds_entries(const KT_Smart_Pointer<KT_Custom_Capabilities>& part) {
  return part.get() != nullptr && part->get_count() > 0;
}

// The file name of `path`, which failure items begin with.
std::wstring file_name_of(const KT_String& path) {
  const std::wstring whole = path.text();
  const std::size_t separator = whole.find_last_of(L"\\/");
  return separator == std::wstring::npos ? whole : whole.substr(separator + 1);
}

void set_parts(KT_Plotter_Capabilities& capabilities, const DRC_Parts& parts, KT_Caps_Loader::Load_Policy policy) {
  const bool keep = policy == KT_Caps_Loader::LOAD_KEEP;
  if (!keep || !holds_entries(capabilities.get_media_capabilities())) {
    capabilities.set_media_capabilities(parts.media.get());
  }
  if (!keep || !holds_entries(capabilities.get_res_color_mem_capabilities())) {
    capabilities.set_res_color_mem_capabilities(parts.res_color_mem.get());
  }
  if (!keep || !holds_entries(capabilities.get_custom_capabilities())) {
    capabilities.set_custom_capabilities(parts.custom.get());
  }
}

// Fills `definition` from its DRC file. Throws DRC_Failure, the host's KT_Exception (by value from
// a setter, as a pointer from the model file's load) or std::bad_alloc.
void load_drc(KT_Plotter_Definition* definition, KT_Caps_Loader::Load_Policy policy, KT_Error_Handler* handler) {
  if (policy != KT_Caps_Loader::LOAD_REPLACE && policy != KT_Caps_Loader::LOAD_KEEP) {
    throw DRC_Failure(PM_DRC_MESSAGE_NO_DEFINITION, L"unknown load policy");
  }
  if (definition == nullptr) throw DRC_Failure(PM_DRC_MESSAGE_NO_DEFINITION, L"no definition");
  const KT_Smart_Pointer<KT_Plotter_Capabilities> capabilities = definition->get_plotter_capabilities();
  if (capabilities.get() == nullptr) throw DRC_Failure(PM_DRC_MESSAGE_NO_DEFINITION, L"no plotter capabilities");
  const KT_Smart_Pointer<KT_Meta_Capabilities> meta = definition->get_meta_capabilities();
  KT_String path;
  if (meta.get() == nullptr || !PM_DRC_Path(meta->get_driver_path(), LX9R_HOST_MAJOR, path)) {
    throw DRC_Failure(PM_DRC_MESSAGE_NO_DEFINITION, L"no driver path");
  }
  PM_Object model(handler);
  model.load(path.text(), PM_FILE_TYPE_DRC, L"\\");
  DRC_Printer printer;
  try {
    printer = read_drc_printer(model);
  } catch (const DRC_Failure& failure) {
    throw DRC_Failure(failure.message(), file_name_of(path) + L": " + failure.item());
  }
  const KT_Std_Plotter_Class_Factory factory;
  const DRC_Parts parts = make_drc_parts(factory, printer);
  set_parts(*capabilities, parts, policy);
  const KT_Smart_Pointer<KT_Plotter_Configuration> configuration = definition->get_plotter_configuration();
  if (configuration.get() != nullptr) apply_drc_defaults(factory, printer, *configuration);
}

// Hands `failure` to `handler` (none: nowhere); a handler that runs out of memory loses the report.
void report(KT_Error_Handler* handler, const KT_Exception& failure) {
  if (handler == nullptr) return;
  try {
    handler->report(failure);
  } catch (const std::bad_alloc&) {
  }
}

// Reports a new record of this loader.
void report(KT_Error_Handler* handler, int message, const std::wstring& item) {
  try {
    report(handler, KT_Error(nullptr, message, L"PM_DRC_Caps_Loader::Load", item.c_str(), PM_DRC_REVISION));
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace

PM_DRC_Caps_Loader::PM_DRC_Caps_Loader() = default;

PM_DRC_Caps_Loader::PM_DRC_Caps_Loader(KT_Smart_Pointer<KT_Error_Handler> error_handler)
    : m_error_handler(error_handler) {}

PM_DRC_Caps_Loader::~PM_DRC_Caps_Loader() = default;

bool PM_DRC_Caps_Loader::Load(KT_Smart_Pointer<KT_Plotter_Definition> definition, Load_Policy policy) {
  KT_Error_Handler* handler = m_error_handler.get();
  try {
    load_drc(definition.get(), policy, handler);
    return true;
  } catch (KT_Exception* failure) {
    const std::unique_ptr<KT_Exception> owned(failure);
    if (owned != nullptr) report(handler, *owned);
  } catch (const DRC_Failure& failure) {
    report(handler, failure.message(), failure.item());
  } catch (const KT_Exception& failure) {
    report(handler, failure);
  } catch (const std::bad_alloc&) {
    report(handler, PM_DRC_MESSAGE_NOT_MADE, L"out of memory");
  }
  return false;
}
