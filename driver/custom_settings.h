// The settings intake: the device's settings read from the custom configurations of its plotter
// configuration, with the forcing rules of the colour substitution.
#pragma once

#include <cstdint>

#include <morvaconf/kt_custom_config.h>

#include "driver/colour_substitution.h"
#include "properties/custom_data_keys.h"

// The long settings that the print-module job takes. A key that the configuration does not hold
// leaves its member as it was; a device starts from the keys' defaults.
struct Print_Settings {
  int32_t device_id = CustomDataKeyDefault(Custom_Data_Key::Device_ID);
  int32_t paper_kind_4c = CustomDataKeyDefault(Custom_Data_Key::PaperKindMode_4c);
  int32_t paper_kind_7c = CustomDataKeyDefault(Custom_Data_Key::PaperKindMode_7c);
  int32_t color_correct_mode = CustomDataKeyDefault(Custom_Data_Key::ColorCorrectMode);
  int32_t cartridge_option = CustomDataKeyDefault(Custom_Data_Key::CartrigeOpt);
  // [Resolution_Side][Per_Resolution_Setting]: the 360 dpi and the 720 dpi value of each setting.
  int32_t per_resolution[2][kPerResolutionSettingCount];

  Print_Settings();
};

// Reads every custom-data key from `custom`, in key order, into the device's settings. An item
// counts when the configuration holds it with a value of the key's kind (boolean or long); any
// other item is taken as absent.
// - `background`: the RASTER_RGB_Back_Color value (0 when absent) with 0xFF000000 set: red in its
//   low byte, then green, blue.
// - `substitution`: its flags and colours. Change-colour off turns draw-to-black and every
//   conversion off; draw-to-black on turns every conversion off; a conversion whose own, compare
//   or swap item is absent is off (with its own item present its colours are still read); and
//   change-colour goes off when nothing is left on. Colours are read as the dialogs store them:
//   0x000000 is white, 0xFFFFFF black, every other value plain red, green, blue. Colours of keys
//   not read keep their values.
// - `print`: every long key present; absent ones keep their values.
void read_custom_settings(const KT_Custom_Configurations& custom, uint32_t& background,
                          Colour_Substitution& substitution, Print_Settings& print);
