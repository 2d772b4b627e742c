// The colour combos of the custom-properties dialog closing up, and "Other Colors" picked with the
// colour picker "color.dll" of the host installation.
#include <colorpicker_stub/state.h>
#include <gtest/gtest.h>
#include <test_state/test_state.h>
#include <win32_stub/gdi.h>
#include <win32_stub/state.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "dialog_test.h"
#include "host/test_support/staged.h"
#include "properties/dlg_custom_settings.h"

namespace {

using namespace dialog_view;
using mfc_stub::close_up;
using mfc_stub::inspect;
using mfc_stub::ok;

// "Other Colors" is the ninth item, after the eight named colours.
constexpr int kOtherColors = 8;

// The load attempts of a file named color.dll, wherever it was looked for.
std::vector<win32_stub::LoadAttempt> ColorLibraryLoads() {
  std::vector<win32_stub::LoadAttempt> loads;
  for (const win32_stub::LoadAttempt& attempt : win32_stub::load_attempts()) {
    // The size check comes first so that compare is never given a start position beyond a shorter
    // path.
    if (attempt.path.size() >= 9 && attempt.path.compare(attempt.path.size() - 9, 9, L"color.dll") == 0) {
      loads.push_back(attempt);
    }
  }
  return loads;
}

class CustomSettingsColorPickTest : public Dialog_Test {
 protected:
  void SetUp() override {
    // The base fixture is set up first; the stores below then go into the state it prepared.
    Dialog_Test::SetUp();
    // The first substitution row is on, so its combos take the user's choices.
    store(Custom_Data_Key::RASTER_ChangeColor, 1);
    store(Custom_Data_Key::RASTER_ConvertColor1, 1);
    // The host program runs from the staged installation, beside its color.dll.
    ASSERT_TRUE(win32_stub::set_program_path(wide(staged::host_dir() / "plothost")));
  }

  // Queues what the next colour picker answers.
  static void answer_pick(int32_t index) { test_state::queue_answer(colorpicker_stub::kDoColorDialog, index); }
};

// Picking Red and closing up copies Red's value into the "Other Colors" item data; picking "Other
// Colors" then starts the picker at Red's palette index, 1, over 256 entries. No answer is queued,
// so nothing is chosen.
TEST_F(CustomSettingsColorPickTest, ANamedColourGoesIntoOtherColorsAndStartsThePicker) {
  ASSERT_TRUE(run_dialog({mfc_stub::select(IDC_SWAP_COLOR1, 1), close_up(IDC_SWAP_COLOR1), inspect([](HWND dialog) {
                            EXPECT_EQ(item_data(dialog, IDC_SWAP_COLOR1, kOtherColors), 0x0000FF);
                            EXPECT_EQ(selected_text(dialog, IDC_SWAP_COLOR1), L"Red");
                          }),
                          mfc_stub::select(IDC_SWAP_COLOR1, kOtherColors), close_up(IDC_SWAP_COLOR1), ok()}));

  const std::vector<colorpicker_stub::Color_Dialog_Call> calls = colorpicker_stub::color_dialog_calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].index, 1);
  // 256 is the number of entries in ColorIndexPalette, indices 0 to 255.
  EXPECT_EQ(calls[0].count, 256);
  EXPECT_EQ(calls[0].reserved1, 0);
  EXPECT_EQ(calls[0].reserved2, 0);
  EXPECT_TRUE(calls[0].dcGiven);
  EXPECT_EQ(stored(Custom_Data_Key::RASTER_RGB_Swap1_IndexColor), 0x0000FF) << "left without a choice: Red again";
}

// The start index is ColorToPaletteIndex of the stored colour: 0x000000 gives 0, 0x0000FF gives 1
// and 0x0101FF gives 10. An accepted answer n becomes ColorIndexPalette[n], e.g. 10 gives
// 0x0101FF. If that equals a named value, the named item is selected: answer 1 gives Red, and
// answer 7 gives White, whose stored value is 0x000000.
TEST_F(CustomSettingsColorPickTest, TakesAPickedIndexThatIsNewAndInTheTable) {
  struct Case {
    int32_t start;         // the stored colour when the dialog opens
    int32_t answer;        // the picker's answer
    int32_t startIndex;    // the index the picker is started at
    int32_t color;         // the combo's colour afterwards (item data of "Other Colors", stored on OK)
    const wchar_t* shown;  // the item selected afterwards
  };
  // In these cases answers of 0, negative values, the start index itself, and 256 all leave the
  // colour unchanged.
  const Case cases[] = {
      {0x000000, 10, 0, 0x0101FF, L"Other Colors"},
      {0x000000, 1, 0, 0x0000FF, L"Red"},
      {0x0000FF, 7, 1, 0x000000, L"White"},
      {0x0000FF, 0, 1, 0x0000FF, L"Red"},
      {0x0000FF, -3, 1, 0x0000FF, L"Red"},
      {0x0000FF, 1, 1, 0x0000FF, L"Red"},
      {0x0101FF, 255, 10, 0xFCFCFC, L"Other Colors"},
      {0x0101FF, 256, 10, 0x0101FF, L"Other Colors"},  // beyond the colour table: no choice
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "start 0x" << std::hex << c.start << std::dec << ", answer " << c.answer);
    store(Custom_Data_Key::RASTER_RGB_Swap1_IndexColor, c.start);
    answer_pick(c.answer);
    // Calls accumulate across iterations, so the count before the run lets each run be checked for
    // exactly one new call.
    const size_t picks = colorpicker_stub::color_dialog_calls().size();

    ASSERT_TRUE(run_dialog({mfc_stub::select(IDC_SWAP_COLOR1, kOtherColors), close_up(IDC_SWAP_COLOR1),
                            inspect([&](HWND dialog) {
                              EXPECT_EQ(item_data(dialog, IDC_SWAP_COLOR1, kOtherColors), c.color);
                              EXPECT_EQ(selected_text(dialog, IDC_SWAP_COLOR1), c.shown);
                            }),
                            ok()}));

    const std::vector<colorpicker_stub::Color_Dialog_Call> calls = colorpicker_stub::color_dialog_calls();
    ASSERT_EQ(calls.size(), picks + 1);
    EXPECT_EQ(calls.back().index, c.startIndex);
    EXPECT_EQ(calls.back().answer, c.answer);
    EXPECT_EQ(stored(Custom_Data_Key::RASTER_RGB_Swap1_IndexColor), c.color);
  }
}

// Answer 10 makes "Other Colors" carry 0x0101FF; drawing item 8 must fill a rectangle in that
// colour.
TEST_F(CustomSettingsColorPickTest, APickedColourIsTheSwatchOfOtherColors) {
  win32_stub::set_display(win32_stub::Display::true_color);
  answer_pick(10);
  ASSERT_TRUE(run_dialog(
      {mfc_stub::select(IDC_SWAP_COLOR1, kOtherColors), close_up(IDC_SWAP_COLOR1), inspect([](HWND dialog) {
         const HDC dc = GetDC(dialog);
         ASSERT_TRUE(win32_stub::draw_combo_item(GetDlgItem(dialog, IDC_SWAP_COLOR1), kOtherColors, 0, dc));
         bool swatch = false;
         for (const win32_stub::GdiOperation& drawn : win32_stub::gdi_operations(dc)) {
           swatch = swatch || (drawn.kind == win32_stub::GdiOperation::Kind::fill_rect && drawn.shown == 0x0101FF);
         }
         EXPECT_TRUE(swatch) << "no swatch of 0x0101FF";
         ReleaseDC(dialog, dc);
       }),
       ok()}));
}

// The live device-context count is the same when the dialog is inspected, so the memory DC handed
// to the picker has been released by the time the combo has closed up.
TEST_F(CustomSettingsColorPickTest, ThePickerGetsAMemoryDcWithTheDialogPaletteOnAPaletteDisplay) {
  win32_stub::set_display(win32_stub::Display::palette_256);
  const long dcs = win32_stub::live_device_contexts();
  ASSERT_TRUE(run_dialog(
      {mfc_stub::select(IDC_SWAP_COLOR1, kOtherColors), close_up(IDC_SWAP_COLOR1),
       inspect([dcs](HWND) { EXPECT_EQ(win32_stub::live_device_contexts(), dcs) << "a device context was left"; }),
       ok()}));
  const std::vector<colorpicker_stub::Color_Dialog_Call> calls = colorpicker_stub::color_dialog_calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(calls[0].dcGiven);
  EXPECT_TRUE(calls[0].paletteSelected);
  EXPECT_EQ(calls[0].paletteEntries, 256u);
}

// Without set_display, the memory DC is still given but has no palette selected into it.
TEST_F(CustomSettingsColorPickTest, ThePickerGetsAMemoryDcWithoutPaletteOnTrueColour) {
  ASSERT_TRUE(run_dialog({mfc_stub::select(IDC_SWAP_COLOR1, kOtherColors), close_up(IDC_SWAP_COLOR1), ok()}));
  const std::vector<colorpicker_stub::Color_Dialog_Call> calls = colorpicker_stub::color_dialog_calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(calls[0].dcGiven);
  EXPECT_FALSE(calls[0].paletteSelected);
}

// Two pickings in one dialog share one load and one init; a second dialog loads and prepares the
// library again, both times from the host folder.
TEST_F(CustomSettingsColorPickTest, LoadsTheLibraryOncePerDialogAndPreparesItAfterEachLoad) {
  ASSERT_TRUE(run_dialog({mfc_stub::select(IDC_SWAP_COLOR1, kOtherColors), close_up(IDC_SWAP_COLOR1),
                          mfc_stub::select(IDC_SWAP_COLOR1, kOtherColors), close_up(IDC_SWAP_COLOR1), ok()}));
  EXPECT_EQ(ColorLibraryLoads().size(), 1u);
  EXPECT_EQ(colorpicker_stub::init_calls(), 1u);
  EXPECT_EQ(colorpicker_stub::color_dialog_calls().size(), 2u);

  ASSERT_TRUE(run_dialog({mfc_stub::select(IDC_SWAP_COLOR1, kOtherColors), close_up(IDC_SWAP_COLOR1), ok()}));
  const std::vector<win32_stub::LoadAttempt> loads = ColorLibraryLoads();
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(colorpicker_stub::init_calls(), 2u);
  EXPECT_EQ(colorpicker_stub::color_dialog_calls().size(), 3u);
  for (const win32_stub::LoadAttempt& load : loads) {
    EXPECT_EQ(load.path, wide(staged::host_dir() / "color.dll"));
    EXPECT_TRUE(load.loaded);
  }
}

// Choosing named items never touches color.dll; the stored values are the item data of Blue (item
// 5) and Green (item 3).
TEST_F(CustomSettingsColorPickTest, ANamedColourNeedsNoPicker) {
  ASSERT_TRUE(run_dialog({mfc_stub::select(IDC_COMPARE_COLOR1, 5), close_up(IDC_COMPARE_COLOR1),
                          mfc_stub::select(IDC_SWAP_COLOR1, 3), close_up(IDC_SWAP_COLOR1), ok()}));
  EXPECT_TRUE(ColorLibraryLoads().empty());
  EXPECT_TRUE(colorpicker_stub::color_dialog_calls().empty());
  EXPECT_EQ(stored(Custom_Data_Key::RASTER_RGB_Compare1_IndexColor), 0xFF0000);
  EXPECT_EQ(stored(Custom_Data_Key::RASTER_RGB_Swap1_IndexColor), 0x00FF00);
}

// The empty TempLayout installation has no color.dll beside the program, so the load fails. The
// combo returns to Red without any message box or picker call.
TEST_F(CustomSettingsColorPickTest, WithoutTheLibraryOtherColorsReturnsToThePreviousColour) {
  TempLayout installation;
  ASSERT_TRUE(win32_stub::set_program_path(installation.wide("host/plothost")));
  store(Custom_Data_Key::RASTER_RGB_Swap1_IndexColor, 0x0000FF);

  ASSERT_TRUE(
      run_dialog({mfc_stub::select(IDC_SWAP_COLOR1, kOtherColors), close_up(IDC_SWAP_COLOR1), inspect([](HWND dialog) {
                    EXPECT_EQ(selected_text(dialog, IDC_SWAP_COLOR1), L"Red");
                    EXPECT_EQ(item_data(dialog, IDC_SWAP_COLOR1, kOtherColors), 0x0000FF);
                  }),
                  ok()}));

  EXPECT_TRUE(win32_stub::message_boxes().empty());
  EXPECT_TRUE(colorpicker_stub::color_dialog_calls().empty());
  EXPECT_EQ(stored(Custom_Data_Key::RASTER_RGB_Swap1_IndexColor), 0x0000FF);
}

// Only the program's own folder is tried: the single attempt there fails, and the copies in the
// current folder and on PATH are never attempted.
TEST_F(CustomSettingsColorPickTest, APlantedLibraryIsNeverLoaded) {
  // The installation has no picker; real copies of it lie in the current folder and on PATH.
  TempLayout layout;
  ASSERT_TRUE(win32_stub::set_program_path(layout.wide("host/plothost")));
  layout.copy(staged::host_dir() / "color.dll", "current/color.dll");
  layout.copy(staged::host_dir() / "color.dll", "path/color.dll");
  ASSERT_TRUE(win32_stub::set_current_folder(layout.wide("current")));
  // PATH is saved, including whether it was set at all, so that it can be put back exactly.
  const std::optional<std::string> path =
      std::getenv("PATH") != nullptr ? std::optional<std::string>(std::getenv("PATH")) : std::nullopt;
  // The planted folder is put first on PATH, ahead of the previous entries, separated by ":".
  setenv("PATH", (layout.path("path").string() + ":" + path.value_or("")).c_str(), 1);

  const bool closed = run_dialog({mfc_stub::select(IDC_SWAP_COLOR1, kOtherColors), close_up(IDC_SWAP_COLOR1), ok()});
  // PATH is restored before any assertion, because a failing ASSERT returns early and would
  // otherwise leave the changed PATH for later tests.
  if (path) {
    setenv("PATH", path->c_str(), 1);
  } else {
    unsetenv("PATH");
  }

  ASSERT_TRUE(closed);
  const std::vector<win32_stub::LoadAttempt> loads = ColorLibraryLoads();
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].path, layout.wide("host/color.dll"));
  EXPECT_FALSE(loads[0].loaded);
  EXPECT_EQ(colorpicker_stub::init_calls(), 0u);
  EXPECT_TRUE(colorpicker_stub::color_dialog_calls().empty());
}

}  // namespace
