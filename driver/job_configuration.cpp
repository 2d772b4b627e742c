// The configuration parts of the job settings, each required.
#include "driver/job_configuration.h"

#include "driver/device_failure.h"

namespace {

// Hands `part` back unchanged when it holds an object, so calls can be chained. A null part goes
// to ThrowDeviceNullPointer with the caller's `origin`, so every step on one path reports the same
// origin.
template <class Part>
KT_Smart_Pointer<Part> required(KT_Smart_Pointer<Part> part, const wchar_t* origin) {
  if (part.get() == nullptr) ThrowDeviceNullPointer(origin);
  return part;
}

// Checks the definition itself before it is dereferenced, then requires its plotter configuration.
// Both public functions start here.
KT_Smart_Pointer<KT_Plotter_Configuration> required_configuration(const KT_Plotter_Definition* definition,
                                                                  const wchar_t* origin) {
  if (definition == nullptr) ThrowDeviceNullPointer(origin);
  return required(definition->get_plotter_configuration(), origin);
}

}  // namespace

KT_Smart_Pointer<KT_Media_Configuration> required_media_configuration(const KT_Plotter_Definition* definition,
                                                                      const wchar_t* origin) {
  return required(required_configuration(definition, origin)->get_media_configuration(), origin);
}

KT_Smart_Pointer<KT_ResColorMem_Settings> required_color_settings(const KT_Plotter_Definition* definition,
                                                                  const wchar_t* origin) {
  // The resolution/colour/memory configuration is checked before its current settings are asked
  // for, and the settings are then checked on their own.
  const KT_Smart_Pointer<KT_ResColorMem_Configuration> choice =
      required(required_configuration(definition, origin)->get_res_color_mem_configuration(), origin);
  return required(choice->get_current_settings(), origin);
}
