// The settings intake from the custom configurations.
#include "driver/custom_settings.h"

#include <optional>

#include "properties/custom_item_value.h"
#include "properties/stored_colors.h"

namespace {

using Key = Custom_Data_Key;

// The item's value when the configuration holds `key` with a value of its kind; a boolean is 0 or 1.
std::optional<int32_t> stored_value(const KT_Custom_Configurations& custom, Key key) {
  // The key's name is looked up in the configuration and CustomItemValue answers the value only
  // when the item is of the key's kind, so an item of the wrong kind comes back empty just like a
  // missing one.
  return CustomItemValue(custom.lookup(CustomDataKeyName(key)).get(), key);
}

// A missing item counts as off.
bool flag_on(const KT_Custom_Configurations& custom, Key key) { return stored_value(custom, key).value_or(0) != 0; }

RGB_Color colour_of_stored(int32_t stored) {
  // The dialog's stored form is turned into a plain colour first; its low byte gives red, the next
  // green and the third blue.
  const uint32_t plain = PlainColorOfStored(static_cast<uint32_t>(stored));  // 0x00BBGGRR
  return RGB_Color{static_cast<uint8_t>(plain), static_cast<uint8_t>(plain >> 8), static_cast<uint8_t>(plain >> 16)};
}

// The items of conversions 1 to 3 are found by stepping n keys past the first conversion's key.
Key nth_key(Key first, int n) { return static_cast<Key>(static_cast<int>(first) + n); }

// Conversion `n` (0 to 2): off unless its own, compare and swap items are all there.
void read_conversion(const KT_Custom_Configurations& custom, int n, Colour_Substitution& substitution) {
  const std::optional<int32_t> on = stored_value(custom, nth_key(Key::RASTER_ConvertColor1, n));
  // The conversion is cleared first, so it stays off whenever its own item is missing, whatever it
  // held before.
  substitution.convert[n] = 0;
  if (!on) return;
  const std::optional<int32_t> compare = stored_value(custom, nth_key(Key::RASTER_RGB_Compare1_IndexColor, n));
  if (compare) substitution.compare[n] = colour_of_stored(*compare);
  const std::optional<int32_t> swap = stored_value(custom, nth_key(Key::RASTER_RGB_Swap1_IndexColor, n));
  if (swap) substitution.swap[n] = colour_of_stored(*swap);
  // The compare and swap colours are kept even when the conversion ends up off. For example, own
  // item 1 with compare present and swap missing stores the compare colour but leaves convert at
  // 0.
  substitution.convert[n] = *on != 0 && compare && swap ? 1 : 0;
}

void read_substitution(const KT_Custom_Configurations& custom, Colour_Substitution& substitution) {
  substitution.change_color = flag_on(custom, Key::RASTER_ChangeColor) ? 1 : 0;
  substitution.draw_to_black = substitution.change_color != 0 && flag_on(custom, Key::RASTER_Draw2Black) ? 1 : 0;
  bool any_conversion = false;
  for (int n = 0; n < kConversionCount; ++n) {
    // Conversions are read only with change-colour on and draw-to-black off; every other case
    // forces them off.
    if (substitution.change_color != 0 && substitution.draw_to_black == 0) {
      read_conversion(custom, n, substitution);
    } else {
      substitution.convert[n] = 0;
    }
    any_conversion = any_conversion || substitution.convert[n] != 0;
  }
  // For example, change-colour 1, draw-to-black 0 and all three conversions off ends with
  // change-colour 0.
  if (substitution.draw_to_black == 0 && !any_conversion) substitution.change_color = 0;
}

void read_long(const KT_Custom_Configurations& custom, Key key, int32_t& member) {
  // A missing item, or one of the wrong kind, leaves the member untouched.
  if (const std::optional<int32_t> value = stored_value(custom, key)) member = *value;
}

}  // namespace

Print_Settings::Print_Settings() {
  // Both the 360 and the 720 dpi values start from their keys' defaults, so a configuration
  // without those keys yields the defaults.
  for (int side = 0; side < 2; ++side) {
    for (int setting = 0; setting < kPerResolutionSettingCount; ++setting) {
      per_resolution[side][setting] = CustomDataKeyDefault(
          PerResolutionKey(static_cast<Per_Resolution_Setting>(setting), static_cast<Resolution_Side>(side)));
    }
  }
}

void read_custom_settings(const KT_Custom_Configurations& custom, uint32_t& background,
                          Colour_Substitution& substitution, Print_Settings& print) {
  // The top byte is always set; a missing item gives 0xFF000000.
  background = static_cast<uint32_t>(stored_value(custom, Key::RASTER_RGB_Back_Color).value_or(0)) | 0xFF000000;
  read_substitution(custom, substitution);
  read_long(custom, Key::Device_ID, print.device_id);
  read_long(custom, Key::PaperKindMode_4c, print.paper_kind_4c);
  read_long(custom, Key::PaperKindMode_7c, print.paper_kind_7c);
  read_long(custom, Key::ColorCorrectMode, print.color_correct_mode);
  read_long(custom, Key::CartrigeOpt, print.cartridge_option);
  for (int setting = 0; setting < kPerResolutionSettingCount; ++setting) {
    for (Resolution_Side side : {Resolution_Side::dpi360, Resolution_Side::dpi720}) {
      // Each setting is read for 360 dpi and then for 720 dpi.
      read_long(custom, PerResolutionKey(static_cast<Per_Resolution_Setting>(setting), side),
                print.per_resolution[static_cast<int>(side)][setting]);
    }
  }
}
