// KT_RASTER_Plotter_Definition: the plug-in's plotter definition. Its constructor builds its own
// class factory, the meta capabilities (driver path and version, maker text, and the printer's
// model and family from the plug-in's DRC model file), empty capabilities and configuration and
// the shoebox.
#pragma once

#include <morvaconf/kt_plotter_definition.h>

#include "frame/plugin_export.h"

class KT_RASTER_Plotter_Definition : public KT_Std_Plotter_Definition {
 public:
  // Reports to `error_handler`. Throws the KT_Error records of initMetaCaps, initPlotterCaps,
  // initPlotterConfig and the shoebox set-up (origin "rasterpldef", item "m_cf" when its own
  // factory cannot be made); nothing that it made survives a failure.
  explicit KT_RASTER_Plotter_Definition(KT_Smart_Pointer<KT_Error_Handler> error_handler);
  ~KT_RASTER_Plotter_Definition() override;

  // Always true: the plug-in has a custom-properties dialog.
  LX9R_EXPORT bool Custom_Config_UI_Available() override;
  // Runs the custom-properties dialog modally over `parent` (may be null) with the plug-in's module
  // state current; true exactly when the user closed it with OK (the configuration changed).
  // Throws nothing of its own.
  LX9R_EXPORT bool CustomConfigure(HWND parent) override;
  // The build's help file "drv_zarvo_lx9r_<language>.chm" and the page "html/menu01"; true.
  LX9R_EXPORT bool get_driver_hints_helpfile(KT_String& file, KT_String& page) override;
  // Sets entry 0 of `palette` to opaque black (a shared palette gets its own copy of the entries
  // first) and answers true when the current resolution/colour/memory entry prints bitonal. False,
  // the palette untouched, for no palette, another colour system, a missing part on the way to the
  // entry, or entries that cannot be copied. Throws nothing.
  LX9R_EXPORT bool get_true_device_colors(KT_Smart_Pointer<KT_Palette> palette) const override;

  // Builds the meta capabilities and hands them to the definition. Throws KT_Error 100 (items
  // "pmeta_pmodel_pfamily", "pIter") or 103 ("driverPathName", "driverlocale", "DRC File",
  // "node_name", "descriptor"); a record that the model-file load throws as a pointer gains
  // "KT_RASTER_Plotter_Definition::initMetaCaps" in its trace and is thrown on.
  void initMetaCaps();
  // Installs a new KT_RASTER_Plotter_Capabilities. Throws its records, or KT_Error 100 (origin
  // "rasterpldef", item "plotter_caps") when it cannot be allocated.
  void initPlotterCaps();
  // Installs a new plotter configuration made by the class factory. Throws KT_Error 100 (origin
  // "rasterpldef") with item "pCF" without a factory, "plotter_config" when none is made.
  void initPlotterConfig();
  // The plug-in module's full path in `path` (emptied first), read with the plug-in's module state
  // current; true when it has one. Throws KT_Error 100 (origin "rasterpldef") with item
  // "procmodule" when the module state has no instance, "buffer" when a buffer cannot be allocated.
  bool getDriverPathName(KT_String& path);
  // The translation list of the version resource of `file` in `locale`: each entry (language in
  // the low half, code page in the high half) in upper-case hexadecimal, separated by ","
  // ("4B00409"); empty for an empty list. False, `locale` unchanged, when the file has no version
  // resource or no translation list.
  bool getDriverLocale(const wchar_t* file, KT_String& locale);

 private:
  // Installs a shoebox whose application part has the path "c:\". Throws KT_Error 100 (origin
  // "rasterpldef", item "trelcad_shoebox" or "shoebox") when one of them cannot be made.
  void initShoebox();
};
