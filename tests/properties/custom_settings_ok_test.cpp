// OK of the custom-properties dialog: the custom data of both resolutions written back and the
// advanced definitions file rewritten.
#include <gtest/gtest.h>
#include <morva_stub/state.h>
#include <morvaconf/kt_plotter_configuration.h>
#include <morvaconf_stub/state.h>
#include <test_state/test_state.h>
#include <win32_stub/state.h>

#include <array>
#include <optional>
#include <string>

#include "dialog_test.h"
#include "entry_text.h"
#include "properties/dlg_custom_settings.h"
#include "properties/export_allowed.h"
#include "reference_settings_text.h"

namespace {

using mfc_stub::inspect;
using mfc_stub::ok;

// The ten per-resolution keys of one side, in key order.
std::array<Custom_Data_Key, 10> KeysOf(Resolution_Side side) {
  // Setting i becomes the key of the i-th Per_Resolution_Setting for that side, so the array
  // follows the key order given in the test below.
  std::array<Custom_Data_Key, 10> keys{};
  for (int setting = 0; setting < 10; ++setting) {
    keys[setting] = PerResolutionKey(static_cast<Per_Resolution_Setting>(setting), side);
  }
  return keys;
}

// The file as the dialog writes it after an OK at 720 dpi on the fixture's defaults: paper01 of
// the dpi720 section holds what the dialog showed (every key at its default).
std::string DefaultFileAfterOk() {
  // Only paper01 of dpi720 changes, to the fixture's defaults in file order; the 1 is the
  // thickness.
  return WithEntry(ReferenceSettingsText(), "dpi720", 1, EntryValueText({0, 0, 0, 0, 0, 0, 0, 1, 0, 0}));
}

class CustomSettingsOkTest : public Dialog_Test {};

// Each ink set's paper has its own entry: paper03 is the third paper of ink set 0, paper11 the
// fourth of ink set 1. The other ink set's paper index points at another entry, which keeps its
// defaults.
TEST_F(CustomSettingsOkTest, WritesItsOwnResolutionFromTheDialogAndTheOtherFromTheFile) {
  // Entry numbers come from the ink set: for ink set 0, paper 2 gives entry 3. For ink set 1,
  // paper 3 gives entry 7 + 3 + 1 = 11, because ink set 0 has papers 0 to 6.
  struct Case {
    float dpi;
    Resolution_Side own;
    Resolution_Side other;
    const char* ownSection;
    const char* otherSection;
    int32_t inkSet;
    int32_t paper4c;
    int32_t paper7c;
    int entry;
  };
  const Case cases[] = {
      {360.0f, Resolution_Side::dpi360, Resolution_Side::dpi720, "dpi360", "dpi720", 0, 2, 5, 3},
      {720.0f, Resolution_Side::dpi720, Resolution_Side::dpi360, "dpi720", "dpi360", 0, 2, 5, 3},
      {360.0f, Resolution_Side::dpi360, Resolution_Side::dpi720, "dpi360", "dpi720", 1, 5, 3, 11},
      {720.0f, Resolution_Side::dpi720, Resolution_Side::dpi360, "dpi720", "dpi360", 1, 5, 3, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dpi << " dpi, ink set " << c.inkSet);
    // The fixture's paper at the case's resolution, which picks the dialog's own side.
    select(L"A4_Roll_Paper_Portrait", 0, c.dpi);
    store(Custom_Data_Key::CartrigeOpt, c.inkSet);
    store(Custom_Data_Key::PaperKindMode_4c, c.paper4c);
    store(Custom_Data_Key::PaperKindMode_7c, c.paper7c);
    // Key order: gamma, bidirectional, cut, feed, density, drying, thickness, suction, gap, roller.
    const std::array<int32_t, 10> shown = {1, 1, 2, -30, 25, 12, 7, 3, 4, 2};
    for (int setting = 0; setting < 10; ++setting) {
      store(KeysOf(c.own)[setting], shown[setting]);
      // 99 on every key of the other side shows that OK replaces them from the file's entry.
      store(KeysOf(c.other)[setting], 99);
    }
    // The file's own-side entry loses to the dialog's values, while the other side's entry is read
    // and kept.
    const std::string ownEntry = EntryValueText({0, 1, -5, 7, 12, 2, 1, 9, 1, 1});
    const std::string otherEntry = EntryValueText({2, 0, 40, 33, -60, 4, 3, 15, 5, 3});
    write_settings(WithEntry(WithEntry(ReferenceSettingsText(), c.ownSection, c.entry, ownEntry), c.otherSection,
                             c.entry, otherEntry));

    ASSERT_TRUE(run_dialog({mfc_stub::select(IDC_GAMMA, 2), mfc_stub::uncheck(IDC_BIDIRECTIONAL), ok()}));

    // The values as shown, with gamma 2 and bidirectional 0 as changed by the run.
    const std::array<int32_t, 10> ownAfter = {2, 0, 2, -30, 25, 12, 7, 3, 4, 2};
    // otherEntry taken from file order into key order: cut 3, feed -60, density 40, drying 33,
    // thickness 15, suction 4.
    const std::array<int32_t, 10> otherAfter = {2, 0, 3, -60, 40, 33, 15, 4, 5, 3};
    for (int setting = 0; setting < 10; ++setting) {
      EXPECT_EQ(stored(KeysOf(c.own)[setting]), ownAfter[setting]) << CustomDataKeyName(KeysOf(c.own)[setting]);
      EXPECT_EQ(stored(KeysOf(c.other)[setting]), otherAfter[setting]) << CustomDataKeyName(KeysOf(c.other)[setting]);
    }
    // ownAfter put into file order: density 25, delay 12, feed -30, vacuum 3, adjust 2, thickness
    // 7.
    const std::string dialogEntry = EntryValueText({2, 0, 25, 12, -30, 3, 2, 7, 4, 2});
    EXPECT_EQ(settings_text(), WithEntry(WithEntry(ReferenceSettingsText(), c.ownSection, c.entry, dialogEntry),
                                         c.otherSection, c.entry, otherEntry));
    // OK is what gives export permission.
    EXPECT_EQ(ExportAllowed, 1);
  }
}

TEST_F(CustomSettingsOkTest, WritesOnlyTheItemsThatExist) {
  const Custom_Data_Key absent[] = {Custom_Data_Key::GammaMode_720, Custom_Data_Key::RASTER_RGB_Swap2_IndexColor,
                                    Custom_Data_Key::RASTER_Draw2Black, Custom_Data_Key::BothSideProcess_360,
                                    Custom_Data_Key::Device_ID};
  // Each removed item must stay absent after OK, and the item count must not grow; OK never adds
  // an item.
  for (Custom_Data_Key key : absent) drop_item(key);
  const int items = host->get_plotter_configuration()->get_custom_configuration()->get_count();

  ASSERT_TRUE(run_dialog({ok()}));

  for (Custom_Data_Key key : absent) EXPECT_EQ(stored(key), std::nullopt) << CustomDataKeyName(key);
  EXPECT_EQ(host->get_plotter_configuration()->get_custom_configuration()->get_count(), items);
  // The rest went on: the 360-dpi keys from paper01 of the file, the file rewritten.
  EXPECT_EQ(stored(Custom_Data_Key::GammaMode_360), 1);
  EXPECT_EQ(stored(Custom_Data_Key::PaperThick_360), 1);
  EXPECT_EQ(stored(Custom_Data_Key::RASTER_ChangeColor), 0);
  EXPECT_EQ(settings_text(), DefaultFileAfterOk());
  // The run is recorded as a single modal run ended by IDOK; a missing item causes no error and no
  // early close.
  ASSERT_EQ(mfc_stub::modal_runs().size(), 1u);
  EXPECT_EQ(mfc_stub::modal_runs()[0].result, IDOK);
}

TEST_F(CustomSettingsOkTest, WritesBackTheDeviceIdAndBothPaperIndices) {
  store(Custom_Data_Key::Device_ID, 77);
  store(Custom_Data_Key::CartrigeOpt, 1);
  store(Custom_Data_Key::PaperKindMode_4c, 3);
  store(Custom_Data_Key::PaperKindMode_7c, 9);

  // These stores happen after the dialog loaded its values, so the expectations show that OK
  // writes what it loaded, not what is stored now.
  ASSERT_TRUE(run_dialog({inspect([this](HWND) {
                            // Changed behind the dialog's back: OK writes its own values again.
                            store(Custom_Data_Key::Device_ID, 5);
                            store(Custom_Data_Key::PaperKindMode_7c, 0);
                          }),
                          mfc_stub::click(IDC_HIGH_SPEED_INK_SET), mfc_stub::select(IDC_PAPER_TYPE, 5), ok()}));

  // 77 as loaded, not the 5 stored during the run.
  EXPECT_EQ(stored(Custom_Data_Key::Device_ID), 77);
  // Clicking the high-speed ink set switches the ink set to 0.
  EXPECT_EQ(stored(Custom_Data_Key::CartrigeOpt), 0);
  // Selecting paper 5 goes to the 4c index of ink set 0, while the 7c index keeps the loaded 9 and
  // not the 0 stored during the run.
  EXPECT_EQ(stored(Custom_Data_Key::PaperKindMode_4c), 5);
  EXPECT_EQ(stored(Custom_Data_Key::PaperKindMode_7c), 9);
}

TEST_F(CustomSettingsOkTest, WritesTheCheckBoxesAsBooleans) {
  ASSERT_TRUE(run_dialog({mfc_stub::click(IDC_APPLY_COLOR_CONVERSION), mfc_stub::click(IDC_APPLY_ROW1),
                          mfc_stub::click(IDC_APPLY_ROW3), ok()}));
  // stored() answers a boolean key only from a boolean value, as 0 or 1.
  EXPECT_EQ(stored(Custom_Data_Key::RASTER_ChangeColor), 1);
  EXPECT_EQ(stored(Custom_Data_Key::RASTER_Draw2Black), 0);
  EXPECT_EQ(stored(Custom_Data_Key::RASTER_ConvertColor1), 1);
  EXPECT_EQ(stored(Custom_Data_Key::RASTER_ConvertColor2), 0);
  EXPECT_EQ(stored(Custom_Data_Key::RASTER_ConvertColor3), 1);

  // A second click turns colour conversion back off; conversion row 1 keeps its 1 from the first
  // run.
  ASSERT_TRUE(run_dialog({mfc_stub::click(IDC_APPLY_COLOR_CONVERSION), ok()}));
  EXPECT_EQ(stored(Custom_Data_Key::RASTER_ChangeColor), 0);
  EXPECT_EQ(stored(Custom_Data_Key::RASTER_ConvertColor1), 1);
}

// A second OK on the unchanged file gives the same bytes, so rewriting does not pile up changes.
TEST_F(CustomSettingsOkTest, OkTwiceWritesTheSameFile) {
  ASSERT_TRUE(run_dialog({ok()}));
  EXPECT_EQ(settings_text(), DefaultFileAfterOk());
  ASSERT_TRUE(run_dialog({ok()}));
  EXPECT_EQ(settings_text(), DefaultFileAfterOk());
}

TEST_F(CustomSettingsOkTest, WritesEveryEntryInPlainDecimal) {
  // Signs, leading zeros and "+0" are all accepted on reading; "-007" reads as -7 and "0010" as
  // 10.
  write_settings(
      WithEntry(ReferenceSettingsText(), "dpi360", 5,
                "<gamma>+2</gamma><bothway>01</bothway><inkdensity>-007</inkdensity><delaytime>+0</delaytime>"
                "<feedoffset>0010</feedoffset><vacuum>00</vacuum><adjustmode>0</adjustmode>"
                "<paperthick>+02</paperthick><gap>0</gap><roller>0</roller>"));

  ASSERT_TRUE(run_dialog({ok()}));

  // Rewritten in plain decimal, and entry 5 of dpi360 is kept even though it is not the fixture's
  // paper.
  EXPECT_EQ(settings_text(),
            WithEntry(DefaultFileAfterOk(), "dpi360", 5, EntryValueText({2, 1, -7, 0, 10, 0, 0, 2, 0, 0})));
}

TEST_F(CustomSettingsOkTest, AColourComboWithoutASelectionWritesMinusOne) {
  store(Custom_Data_Key::RASTER_RGB_Compare1_IndexColor, 0x0000FF);
  ASSERT_TRUE(run_dialog({inspect([](HWND dialog) {
                            // CB_SETCURSEL with -1 clears the selection of the Compare 2 combo.
                            SendMessageW(GetDlgItem(dialog, IDC_COMPARE_COLOR2), CB_SETCURSEL, static_cast<WPARAM>(-1),
                                         0);
                          }),
                          ok()}));
  EXPECT_EQ(stored(Custom_Data_Key::RASTER_RGB_Compare1_IndexColor), 0x0000FF);
  // No selection is written as -1; the other combos write the colour they show.
  EXPECT_EQ(stored(Custom_Data_Key::RASTER_RGB_Compare2_IndexColor), -1);
  EXPECT_EQ(stored(Custom_Data_Key::RASTER_RGB_Compare3_IndexColor), 0);
}

TEST_F(CustomSettingsOkTest, AValueThatCannotBeMadeSkipsItsKeyOnly) {
  // The first value OK writes is that of Compare 1; each failure below hits it alone.
  for (const std::string& operation :
       {std::string(morva_stub::kObjectNew), morvaconf_stub::operation("KT_Custom_Entry::set_data")}) {
    SCOPED_TRACE(operation);
    std::optional<test_state::Failure> failure;
    ASSERT_TRUE(run_dialog({inspect([&](HWND) {
                              // Changed behind the dialog's back, so that what OK writes shows.
                              store(Custom_Data_Key::RASTER_RGB_Compare1_IndexColor, 0x00FF00);
                              store(Custom_Data_Key::RASTER_RGB_Compare2_IndexColor, 0x00FF00);
                              // The failure is armed only after the dialog has opened, so loading
                              // does not hit it, and once() lets it fail a single time.
                              failure.emplace(operation, test_state::once());
                            }),
                            ok()}));
    // The skipped key keeps the value stored during the run, while the next key gets the dialog's
    // 0; the file is still rewritten.
    EXPECT_EQ(stored(Custom_Data_Key::RASTER_RGB_Compare1_IndexColor), 0x00FF00) << "skipped";
    EXPECT_EQ(stored(Custom_Data_Key::RASTER_RGB_Compare2_IndexColor), 0);
    EXPECT_EQ(settings_text(), DefaultFileAfterOk());
  }
}

TEST_F(CustomSettingsOkTest, AFileThatCannotBeWrittenIsToldAndTheCustomDataStillChange) {
  write_settings(ReferenceSettingsText());
  // Replacing "zarvo9r.px_" fails, so the new text never takes the old file's place.
  test_state::Failure failure(win32_stub::kMoveFileExW, test_state::from_then_on(1, 0, L"zarvo9r.px_"));

  ASSERT_TRUE(run_dialog({mfc_stub::select(IDC_GAMMA, 2), ok()}));

  const std::vector<win32_stub::MessageBoxRecord> boxes = win32_stub::message_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"The definition file cannot be written.");
  EXPECT_EQ(boxes[0].caption, L"Custom Properties Error");
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_ICONERROR | MB_OK));
  EXPECT_NE(boxes[0].owner, nullptr);
  EXPECT_EQ(settings_text(), ReferenceSettingsText()) << "the old file stays whole";
  EXPECT_EQ(stored(Custom_Data_Key::GammaMode_720), 2);
  // The 360-dpi key is taken from the entry held in memory, not from the file that failed to be
  // written.
  EXPECT_EQ(stored(Custom_Data_Key::GammaMode_360), 1) << "from the entry in memory";
  // Permission is still given, and the dialog still closes with IDOK, despite the failed write.
  EXPECT_EQ(ExportAllowed, 1);
  ASSERT_EQ(mfc_stub::modal_runs().size(), 1u);
  EXPECT_EQ(mfc_stub::modal_runs()[0].result, IDOK);
}

TEST_F(CustomSettingsOkTest, APaperWithoutAnEntryLeavesTheOtherResolutionsKeys) {
  // Index 9 is past ink set 0's last paper, so the paper has no entry in the file.
  store(Custom_Data_Key::PaperKindMode_4c, 9);  // ink set 0 has papers 0 to 6
  store(Custom_Data_Key::GammaMode_360, 2);
  store(Custom_Data_Key::PaperThick_360, 5);

  ASSERT_TRUE(run_dialog({ok()}));

  EXPECT_EQ(stored(Custom_Data_Key::GammaMode_360), 2);
  EXPECT_EQ(stored(Custom_Data_Key::PaperThick_360), 5);
  EXPECT_EQ(stored(Custom_Data_Key::PaperKindMode_4c), 9);
  // With no entry there is nothing to write into or read from, so the file stays byte for byte and
  // the 360-dpi keys keep their stored values.
  EXPECT_EQ(settings_text(), ReferenceSettingsText()) << "no entry took the dialog's values";
}

}  // namespace
