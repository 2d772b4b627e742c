// The host's side of a plot up to the first page: the printer's definition made through the
// plug-in's class factory and capabilities loader with a media size and an entry chosen, and the
// device made through the plug-in's export and configured, in the order the host's plot subsystem
// calls them.
#pragma once

#include <memory>
#include <string>

#include <morvaconf/kt_error_handler.h>
#include <morvaconf/kt_plotter_definition.h>
#include <morvaconf/kt_plotter_device_data.h>

#include "host/page.h"
#include "host/plugin_module.h"

class Plot_Session {
 public:
  Plot_Session() = default;
  Plot_Session(const Plot_Session&) = delete;
  Plot_Session& operator=(const Plot_Session&) = delete;
  // The device goes first, then the definition it was given.
  ~Plot_Session();

  // Makes the definition, loads its capabilities and selects the request's media size (in
  // `source` when not null) and its entry with its resolution through the host's page setup; the
  // entry is the first one of `color_system` (0 palette, 1 RGB, 2 bitonal) unless that is -1.
  // False, with `error` set, when the plug-in makes no factory, definition or loader, the
  // capabilities do not load or the selection fails. The plug-in's failure records pass on.
  // It is load, then select.
  bool prepare(const PluginModule& plugin, const Page_Request& request, const wchar_t* source, int32_t color_system,
               std::wstring& error);
  // Makes the definition and loads its capabilities, which give its configuration the model
  // file's defaults; false, with `error` set, as for prepare.
  bool load(const PluginModule& plugin, std::wstring& error);
  // Selects the media size and entry of the loaded definition, as for prepare.
  bool select(const Page_Request& request, const wchar_t* source, int32_t color_system, std::wstring& error);
  // The definition that load made, for the host's further settings before the device is made.
  KT_Plotter_Definition& definition() { return *m_definition; }

  // Makes the device through the plug-in's export; false, with `error` set, when it makes none.
  bool create_device(const PluginModule& plugin, std::wstring& error);
  KT_Plotter_Device_Data& device() { return *m_device; }

  // Hands the device an error handler and the definition and establishes its configuration. The
  // plug-in's failure records pass on.
  void configure();

 private:
  struct Device_Deleter {
    void operator()(KT_Plotter_Device_Data* device) const;
  };
  KT_Smart_Pointer<KT_Error_Handler> m_errors;
  KT_Smart_Pointer<KT_Plotter_Definition> m_definition;
  std::unique_ptr<KT_Plotter_Device_Data, Device_Deleter> m_device;
};
