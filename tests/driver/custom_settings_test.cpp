// The settings intake: every custom-data key, the forcing rules of the colour substitution, the
// byte order of the background and the colours as the dialogs store them.
#include <gtest/gtest.h>

#include <morvaconf/kt_custom_config.h>
#include <morvaconf/kt_custom_data.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "../frame/support/host_object_test.h"
#include "driver/custom_settings.h"

namespace {

using Key = Custom_Data_Key;

// One item for `hold`: a key and the value to store under it, given as a 32-bit long even for
// boolean keys, where `add` turns any nonzero value into true.
struct Stored {
  Key key;
  int32_t value;
};

// A colour that `read_custom_settings` never produces in these cases, put into every compare and
// swap slot before a read, so a slot still holding it shows the colour was not read.
constexpr RGB_Color kUntouched{1, 2, 3};

class Custom_Settings : public Host_Object_Test {
 protected:
  // A configuration that holds `items`, each as the kind its key has.
  void hold(std::initializer_list<Stored> items) {
    // Each `hold` replaces the whole configuration, so no item of an earlier `hold` survives,
    // while `background`, `substitution` and `print` keep what earlier reads wrote into them.
    custom.reset(new KT_Custom_Configurations);
    // The kind comes from the key, so every held item has the kind the reader expects; tests that
    // need the wrong kind call `add` directly.
    for (const Stored& stored : items) add(stored.key, stored.value, CustomDataKeyIsBoolean(stored.key));
  }
  void add(Key key, int32_t value, bool as_boolean) {
    KT_Custom_Config_Item item;
    item.set_name(CustomDataKeyName(key));
    if (as_boolean) {
      // Any nonzero value, not only 1, stores true.
      KT_Std_Boolean_Custom_Data data(value != 0);
      item.set_data(&data);
    } else {
      KT_Std_Long_Custom_Data data(value);
      item.set_data(&data);
    }
    custom->add(&item);
  }
  void read() { read_custom_settings(*custom, background, substitution, print); }

  void SetUp() override {
    Host_Object_Test::SetUp();
    // Every test starts with all six colour slots at the sentinel.
    untouch_colours();
  }
  void untouch_colours() {
    for (RGB_Color& color : substitution.compare) color = kUntouched;
    for (RGB_Color& color : substitution.swap) color = kUntouched;
  }
  void TearDown() override {
    custom.reset();
    Host_Object_Test::TearDown();
  }

  std::unique_ptr<KT_Custom_Configurations> custom;
  // Not a value the reader gives for any case here, so a read that left the background alone would
  // show up.
  uint32_t background = 0x12345678;
  Colour_Substitution substitution;
  Print_Settings print;
};

TEST_F(Custom_Settings, NoColourKeysGiveAnOpaqueBlackBackgroundAndEverythingOff) {
  // The flags are switched on before an empty configuration is read, so the zeros expected below
  // prove the reader clears them rather than leaving them.
  substitution.change_color = substitution.draw_to_black = 1;
  for (int32_t& on : substitution.convert) on = 1;
  hold({});
  read();
  // No background key still writes the background: zero with the opaque top byte.
  EXPECT_EQ(background, 0xFF000000u);
  EXPECT_EQ(substitution.change_color, 0);
  EXPECT_EQ(substitution.draw_to_black, 0);
  for (int n = 0; n < 3; ++n) EXPECT_EQ(substitution.convert[n], 0) << n;
}

TEST_F(Custom_Settings, TheBackgroundKeepsItsByteOrderUnderAnOpaqueTopByte) {
  // The low three bytes pass through unchanged and only the top byte becomes 0xFF.
  hold({{Key::RASTER_RGB_Back_Color, 0x00123456}});
  read();
  EXPECT_EQ(background, 0xFF123456u);
  EXPECT_EQ(background & 0xFF, 0x56u);  // red
}

TEST_F(Custom_Settings, TheOpaqueTopByteIsOredIntoWhateverTopByteIsStored) {
  struct Top_Case {
    uint32_t stored;
    uint32_t background;
  };
  // The stored top byte is ORed with 0xFF, so every top byte, set or clear, ends as 0xFF, and the
  // low 24 bits are kept, as 0x01FFFFFF gives 0xFFFFFFFF.
  const Top_Case cases[] = {
      {0x7F123456, 0xFF123456},
      {0x80123456, 0xFF123456},
      {0xFF123456, 0xFF123456},
      {0x01FFFFFF, 0xFFFFFFFF},
  };
  for (const Top_Case& c : cases) {
    // Values from 0x80000000 up are negative as an int32_t, so they are cast to be stored bit for
    // bit.
    hold({{Key::RASTER_RGB_Back_Color, static_cast<int32_t>(c.stored)}});
    read();
    EXPECT_EQ(background, c.background) << std::hex << c.stored;
  }
}

// The substitution's flags and colours after reading a configuration.
struct Forcing_Case {
  const char* what;
  std::initializer_list<Stored> items;
  int32_t change_color;
  int32_t draw_to_black;
  // One flag per conversion, and below the compare and swap colour of conversions 1 to 3.
  int32_t convert[3];
  RGB_Color compare[3];
  RGB_Color swap[3];
};

constexpr RGB_Color kU = kUntouched;

TEST_F(Custom_Settings, TheForcingRulesOfTheColourSubstitution) {
  // The table shows change-colour staying on only while draw-to-black is on or one conversion has
  // its flag and both colours. Draw-to-black forces every conversion off without reading colours,
  // and change-colour off forces all off unread. Colours are read only for a conversion whose flag
  // item is present, and 0x010203 reads as {3, 2, 1}.
  const Forcing_Case cases[] = {
      {"draw-to-black turns the conversions off unread",
       {{Key::RASTER_ChangeColor, 1}, {Key::RASTER_Draw2Black, 1}, {Key::RASTER_ConvertColor1, 1},
        {Key::RASTER_RGB_Compare1_IndexColor, 0x0000FF}, {Key::RASTER_RGB_Swap1_IndexColor, 0x00FF00}},
       1, 1, {0, 0, 0}, {kU, kU, kU}, {kU, kU, kU}},
      {"conversion 2 with both colours",
       {{Key::RASTER_ChangeColor, 1}, {Key::RASTER_ConvertColor2, 1}, {Key::RASTER_RGB_Compare2_IndexColor, 0x0000FF},
        {Key::RASTER_RGB_Swap2_IndexColor, 0xFF0000}},
       1, 0, {0, 1, 0}, {kU, {255, 0, 0}, kU}, {kU, {0, 0, 255}, kU}},
      {"change-colour alone ends off",
       {{Key::RASTER_ChangeColor, 1}, {Key::RASTER_Draw2Black, 0}},
       0, 0, {0, 0, 0}, {kU, kU, kU}, {kU, kU, kU}},
      {"a missing compare item: off, the swap colour still read",
       {{Key::RASTER_ChangeColor, 1}, {Key::RASTER_ConvertColor1, 1}, {Key::RASTER_RGB_Swap1_IndexColor, 0x00FF00}},
       0, 0, {0, 0, 0}, {kU, kU, kU}, {{0, 255, 0}, kU, kU}},
      {"a missing swap item: off, the compare colour still read",
       {{Key::RASTER_ChangeColor, 1}, {Key::RASTER_ConvertColor3, 1}, {Key::RASTER_RGB_Compare3_IndexColor, 0x00FF00}},
       0, 0, {0, 0, 0}, {kU, kU, {0, 255, 0}}, {kU, kU, kU}},
      {"a conversion that is off still has its colours read",
       {{Key::RASTER_ChangeColor, 1}, {Key::RASTER_ConvertColor1, 0}, {Key::RASTER_RGB_Compare1_IndexColor, 0x0000FF},
        {Key::RASTER_RGB_Swap1_IndexColor, 0x00FF00}},
       0, 0, {0, 0, 0}, {{255, 0, 0}, kU, kU}, {{0, 255, 0}, kU, kU}},
      {"colours without their conversion item are not read",
       {{Key::RASTER_ChangeColor, 1}, {Key::RASTER_Draw2Black, 0}, {Key::RASTER_ConvertColor2, 1},
        {Key::RASTER_RGB_Compare2_IndexColor, 0x0000FF}, {Key::RASTER_RGB_Swap2_IndexColor, 0x00FF00},
        {Key::RASTER_RGB_Compare1_IndexColor, 0x0000FF}, {Key::RASTER_RGB_Swap3_IndexColor, 0x00FF00}},
       1, 0, {0, 1, 0}, {kU, {255, 0, 0}, kU}, {kU, {0, 255, 0}, kU}},
      {"change-colour off turns everything off unread",
       {{Key::RASTER_ChangeColor, 0}, {Key::RASTER_Draw2Black, 1}, {Key::RASTER_ConvertColor1, 1},
        {Key::RASTER_RGB_Compare1_IndexColor, 0x0000FF}, {Key::RASTER_RGB_Swap1_IndexColor, 0x00FF00}},
       0, 0, {0, 0, 0}, {kU, kU, kU}, {kU, kU, kU}},
      {"all three conversions",
       {{Key::RASTER_ChangeColor, 1}, {Key::RASTER_ConvertColor1, 1}, {Key::RASTER_RGB_Compare1_IndexColor, 0x010203},
        {Key::RASTER_RGB_Swap1_IndexColor, 0x040506}, {Key::RASTER_ConvertColor2, 1},
        {Key::RASTER_RGB_Compare2_IndexColor, 0x070809}, {Key::RASTER_RGB_Swap2_IndexColor, 0x0A0B0C},
        {Key::RASTER_ConvertColor3, 1}, {Key::RASTER_RGB_Compare3_IndexColor, 0x0D0E0F},
        {Key::RASTER_RGB_Swap3_IndexColor, 0x101112}},
       1, 0, {1, 1, 1}, {{3, 2, 1}, {9, 8, 7}, {15, 14, 13}}, {{6, 5, 4}, {12, 11, 10}, {18, 17, 16}}},
  };
  for (const Forcing_Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture's colours carry over from the previous case, so they are reset to the sentinel
    // before each case.
    untouch_colours();
    hold(c.items);
    read();
    EXPECT_EQ(substitution.change_color, c.change_color);
    EXPECT_EQ(substitution.draw_to_black, c.draw_to_black);
    for (int n = 0; n < 3; ++n) {
      EXPECT_EQ(substitution.convert[n], c.convert[n]) << "conversion " << n + 1;
      EXPECT_EQ(substitution.compare[n], c.compare[n]) << "compare " << n + 1;
      EXPECT_EQ(substitution.swap[n], c.swap[n]) << "swap " << n + 1;
    }
  }
}

// The dialogs store White as 0x000000 and Black as 0xFFFFFF; the device reads them back as white
// and black, and every other value as plain red, green, blue.
TEST_F(Custom_Settings, ColoursAreReadAsTheDialogsStoreThem) {
  struct Colour_Case {
    int32_t stored;
    RGB_Color colour;
  };
  // Only 0x000000 and 0xFFFFFF are turned into white and black. Any other value has red in its low
  // byte, so 0xFFFFFE, one off black, reads as {0xFE, 0xFF, 0xFF} and 0x563412 as {0x12, 0x34,
  // 0x56}.
  const Colour_Case cases[] = {
      {0x000000, {255, 255, 255}},
      {0xFFFFFF, {0, 0, 0}},
      {0xFFFFFE, {0xFE, 0xFF, 0xFF}},
      {0x000001, {1, 0, 0}},
      {0x0000FF, {255, 0, 0}},
      {0x563412, {0x12, 0x34, 0x56}},
  };
  for (const Colour_Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The same stored value goes to compare and swap, so one read checks that both slots decode it
    // alike.
    hold({{Key::RASTER_ChangeColor, 1}, {Key::RASTER_ConvertColor1, 1}, {Key::RASTER_RGB_Compare1_IndexColor, c.stored},
          {Key::RASTER_RGB_Swap1_IndexColor, c.stored}});
    read();
    EXPECT_EQ(substitution.compare[0], c.colour);
    EXPECT_EQ(substitution.swap[0], c.colour);
  }
}

TEST_F(Custom_Settings, AnItemWithoutAValueOfItsKindCountsAsAbsent) {
  // Conversion 1 is complete here, so only the mistyped change-colour item below can keep the
  // substitution off.
  hold({{Key::RASTER_ConvertColor1, 1}, {Key::RASTER_RGB_Compare1_IndexColor, 0x0000FF},
        {Key::RASTER_RGB_Swap1_IndexColor, 0x00FF00}});
  // Read as absent, change-colour counts as off, which also leaves conversion 1 off despite its
  // colours.
  add(Key::RASTER_ChangeColor, 1, false);  // a long where a boolean belongs
  add(Key::Device_ID, 7, true);            // a boolean where a long belongs
  // An item with a name but no data, named by literal for the cartridge option setting.
  KT_Custom_Config_Item empty;              // no value at all
  empty.set_name(L"CartrigeOpt");
  custom->add(&empty);
  // Non-default values set beforehand, so keeping them shows the mistyped and empty items wrote
  // nothing.
  print.device_id = 3;
  print.cartridge_option = 4;
  read();
  EXPECT_EQ(substitution.change_color, 0);
  EXPECT_EQ(substitution.convert[0], 0);
  EXPECT_EQ(print.device_id, 3);
  EXPECT_EQ(print.cartridge_option, 4);
}

TEST_F(Custom_Settings, EveryLongKeyGoesToItsSetting) {
  // Every key has its own value, so a key sent to the wrong setting shows, and the negative 360
  // values show signed longs pass through.
  hold({{Key::Device_ID, 11},           {Key::PaperKindMode_4c, 12},     {Key::PaperKindMode_7c, 13},
        {Key::ColorCorrectMode, 14},    {Key::CartrigeOpt, 15},          {Key::GammaMode_360, 20},
        {Key::BothSideProcess_360, 21}, {Key::CutAdjustMode_360, 22},    {Key::FeedOffset_360, -23},
        {Key::InkDensity_360, -24},     {Key::PathDelayTime_360, 25},    {Key::PaperThick_360, 26},
        {Key::VacuumIndex_360, 27},     {Key::PlatenGapMode_360, 28},    {Key::EjectRollerMode_360, 29},
        {Key::GammaMode_720, 30},       {Key::BothSideProcess_720, 31},  {Key::CutAdjustMode_720, 32},
        {Key::FeedOffset_720, 33},      {Key::InkDensity_720, 34},       {Key::PathDelayTime_720, 35},
        {Key::PaperThick_720, 36},      {Key::VacuumIndex_720, 37},      {Key::PlatenGapMode_720, 38},
        {Key::EjectRollerMode_720, 39}});
  read();
  EXPECT_EQ(print.device_id, 11);
  EXPECT_EQ(print.paper_kind_4c, 12);
  EXPECT_EQ(print.paper_kind_7c, 13);
  EXPECT_EQ(print.color_correct_mode, 14);
  EXPECT_EQ(print.cartridge_option, 15);
  // The expected order of each row follows the order of its keys, from gamma mode to eject roller
  // mode, which is the setting index order of `per_resolution`.
  const int32_t expected_360[10] = {20, 21, 22, -23, -24, 25, 26, 27, 28, 29};
  const int32_t expected_720[10] = {30, 31, 32, 33, 34, 35, 36, 37, 38, 39};
  for (int setting = 0; setting < 10; ++setting) {
    EXPECT_EQ(print.per_resolution[static_cast<int>(Resolution_Side::dpi360)][setting], expected_360[setting]) << setting;
    EXPECT_EQ(print.per_resolution[static_cast<int>(Resolution_Side::dpi720)][setting], expected_720[setting]) << setting;
  }
}

TEST_F(Custom_Settings, SettingsStartAtTheDefaultsAndAnAbsentKeyKeepsWhatAnEarlierReadGave) {
  // Paper thickness starts at 1 tenth of a millimetre, everything else at 0.
  EXPECT_EQ(print.per_resolution[0][static_cast<int>(Per_Resolution_Setting::PaperThick)], 1);
  EXPECT_EQ(print.per_resolution[1][static_cast<int>(Per_Resolution_Setting::PaperThick)], 1);
  EXPECT_EQ(print.per_resolution[1][static_cast<int>(Per_Resolution_Setting::GammaMode)], 0);
  EXPECT_EQ(print.device_id, 0);

  // Unlike the colour flags and the background, an absent long key writes nothing, so the empty
  // second read keeps 9 and -50.
  hold({{Key::PaperKindMode_7c, 9}, {Key::InkDensity_720, -50}});
  read();
  hold({});
  read();
  EXPECT_EQ(print.paper_kind_7c, 9);
  EXPECT_EQ(print.per_resolution[1][static_cast<int>(Per_Resolution_Setting::InkDensity)], -50);
}

}  // namespace
