// The host's DRC capabilities loader: fills a plotter definition's capabilities (media,
// resolution/colour/memory entries, custom capabilities) and default configuration from the DRC
// model file beside its driver. The file's content is described in platform/morvamdlx/README.md.
#pragma once

#include "morva/kt_object.h"
#include "morva/kt_string.h"
#include "morvaconf/kt_caps_loader.h"
#include "morvaconf/kt_error_handler.h"
#include "morvaconf/kt_smart_pointer.h"

#define MORVAMDLX_API __attribute__((visibility("default")))

// The DRC path of the driver at `driver_path` for a host of major version `host_major`: drive +
// folder + GetLanguage() + "\" + stem + ".DRC", or beside the driver (no language folder) for
// host 10. False, `drc_path` emptied, for a null or empty path, or one whose drive, folder or stem
// exceeds 2, 255 or 255 characters. Throws std::bad_alloc when the path cannot be stored.
MORVAMDLX_API bool PM_DRC_Path(const wchar_t* driver_path, int host_major, KT_String& drc_path);

// Failure records that Load reports to its error handler (never throws): KT_Error(nullptr, id,
// "PM_DRC_Caps_Loader::Load", item, PM_DRC_REVISION). Load also reports, unchanged, the record
// that the model file's load threw (message 1 to 3 of the model library).
inline constexpr int PM_DRC_MESSAGE_NO_DEFINITION = 10;  // no definition, capabilities or driver path
inline constexpr int PM_DRC_MESSAGE_BAD_CONTENT = 11;    // a DRC file that reads but describes no printer
inline constexpr int PM_DRC_MESSAGE_NOT_MADE = 12;       // a part that the factory or a setter could not make
inline constexpr const wchar_t* PM_DRC_REVISION = L"$Workfile: pm_drc_caps_loader $ $Revision: 1 $";

class MORVAMDLX_API PM_DRC_Caps_Loader : public KT_Caps_Loader, public KT_Object {
 public:
  // Reports failures nowhere / to `error_handler` (may be empty).
  PM_DRC_Caps_Loader();
  explicit PM_DRC_Caps_Loader(KT_Smart_Pointer<KT_Error_Handler> error_handler);
  ~PM_DRC_Caps_Loader() override;
  PM_DRC_Caps_Loader(const PM_DRC_Caps_Loader&) = delete;
  PM_DRC_Caps_Loader& operator=(const PM_DRC_Caps_Loader&) = delete;

  // Reads the DRC file of `definition` (PM_DRC_Path of its meta capabilities' driver path, for
  // this build's host) and sets its plotter capabilities' media, resolution/colour/memory and
  // custom capabilities; LOAD_KEEP leaves a part that already holds entries as it is. Then fills
  // what its plotter configuration (when it has one) still lacks: media size, source, copies and
  // printable area when no media size is chosen; the current settings when there are none; one
  // custom item for each custom key that has none. True when all of this was done. False, with a
  // report to the error handler, for a missing definition, capabilities or driver path, a model
  // file that does not load or describes no printer, an unknown policy, or a part that cannot be
  // made; the definition is unchanged then, except for parts set before a setter that failed.
  bool Load(KT_Smart_Pointer<KT_Plotter_Definition> definition, Load_Policy policy) override;

  KT_Smart_Pointer<KT_Error_Handler> get_error_handler() const { return m_error_handler; }

 private:
  KT_Smart_Pointer<KT_Error_Handler> m_error_handler;
};
