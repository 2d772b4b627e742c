// The custom-properties dialog driven as a user drives it: what it shows when it opens, the
// enabling of the colour-conversion controls, paper and ink-set changes with the per-paper entries,
// the export permission, help and Cancel, and CustomConfigure's answer.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <mfc_stub/file_dialogs.h>
#include <morva_stub/state.h>
#include <morvaconf/kt_plotter_capabilities.h>
#include <morvaconf/kt_plotter_configuration.h>
#include <morvaconf/kt_res_color_mem.h>
#include <morvaconf/kt_spmem_pool.h>
#include <morvaloc_stub/state.h>
#include <win32_stub/gdi.h>
#include <win32_stub/state.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "dialog_test.h"
#include "entry_text.h"
#include "frame/raster_class_factory.h"
#include "properties/detail_settings.h"
#include "properties/dialog_palette.h"
#include "properties/dlg_custom_settings.h"
#include "properties/export_allowed.h"
#include "properties/paper_entries.h"
#include "properties/paper_slot.h"
#include "reference_settings_text.h"

namespace {

using namespace dialog_view;
using mfc_stub::User_Action;
using Key = Custom_Data_Key;

// Controls of template 101.
constexpr int kApplyConversion = 1001, kPaper = 1002, kHelp = 1003, kCompare1 = 1004, kToBlack = 1005,
              kCompare2 = 1006, kCompare3 = 1007, kSwap1 = 1008, kSwap2 = 1009, kSwap3 = 1010, kQuality = 1011,
              kGamma = 1012, kApply1 = 1021, kApply2 = 1022, kApply3 = 1023, kBidirectional = 1028,
              kQualityLabel = 1031, kImport = 1033, kExport = 1034, kPhoto = 1037, kHighSpeed = 1038;
// The three Compare combos come first and the three Swap combos after them, so collected states
// and lists line up with this order.
constexpr int kColorCombos[6] = {kCompare1, kCompare2, kCompare3, kSwap1, kSwap2, kSwap3};

// Items the quality combo is expected to list when it is offered at all.
const std::vector<std::wstring> kQualityNames = {L"Photo-realistic", L"Vivid"};
const std::vector<std::wstring> kGammaNames = {L"1.5", L"1.8", L"2.2"};
// The seven papers of the high-speed ink set; they are also the first seven of the eleven papers
// of the photo-quality set below.
const std::vector<std::wstring> kPapers4c = {L"Plain Paper",  L"Coated Paper",    L"Heavyweight Coated Paper",
                                             L"Glossy Film",  L"Backlit Film",    L"Synthetic Paper",
                                             L"Canvas"};
const std::vector<std::wstring> kPapers7c = {
    L"Plain Paper",     L"Coated Paper",       L"Heavyweight Coated Paper", L"Glossy Film",
    L"Backlit Film",    L"Synthetic Paper",    L"Canvas",                   L"Photo Paper Glossy",
    L"Photo Paper Semigloss", L"Photo Paper Luster", L"Fine Art Matte Paper"};
// The eight named colours each colour combo lists; only the Swap combos add a ninth "Other Colors"
// item.
const std::vector<std::wstring> kColorNames = {L"White", L"Red",     L"Yellow", L"Green",
                                               L"Cyan",  L"Blue",    L"Magenta", L"Black"};

// Fixture whose tests run the dialog through queued user actions and then check what it showed and
// what it stored or wrote.
class Custom_Settings_Dialog : public Dialog_Test {
 protected:
  // Chooses a new entry of `depth` colours offering 360 and 720 dpi, at `dpi`.
  void choose(float dpi, int32_t depth = 256) {
    // The entry is built locally and handed to the host's entry list, then chosen by its position
    // in that list.
    KT_ResColorMem entry;
    entry.set_color_system(1);
    entry.set_color_depth(depth);
    entry.add_resolution(KT_Resolution{360.0f, 360.0f});
    entry.add_resolution(KT_Resolution{720.0f, 720.0f});
    // A third resolution, 300 dpi, is added as well, so a test can pick a resolution that has no
    // per-paper entries.
    entry.add_resolution(KT_Resolution{300.0f, 300.0f});
    host_entries()->add_entry(&entry);
    // Each call appends one more entry, so the index of the entry just added is the count minus
    // one; calling this in a loop never reselects an earlier entry.
    select(L"A4_Roll_Paper_Portrait", host_entries()->get_entry_count() - 1, dpi);
  }

  // Opens the dialog, looks at it and cancels.
  bool look(const std::function<void(HWND)>& at) { return run_dialog({mfc_stub::inspect(at), mfc_stub::cancel()}); }
};

// Opening.

TEST_F(Custom_Settings_Dialog, FirstOpeningWritesTheDefaultFileWithoutAMessage) {
  // No file is written beforehand, so the dialog must create the default file itself; index 2 of
  // the gamma list is "2.2".
  store(Key::GammaMode_720, 2);
  std::wstring gamma;
  look([&](HWND dialog) { gamma = selected_text(dialog, kGamma); });
  EXPECT_TRUE(win32_stub::message_boxes().empty());
  EXPECT_EQ(settings_text(), ReferenceSettingsText());
  EXPECT_EQ(gamma, L"2.2") << "the configuration's value is shown";
}

TEST_F(Custom_Settings_Dialog, ShowsTheConfigurationNotTheFileEntryOfTheCurrentPaper) {
  // The file's 720-dpi entry gets gamma 0 while the configuration holds 2, so the two sources can
  // be told apart in what the combo shows.
  write_settings(ReplacedAfter(ReferenceSettingsText(), "<dpi720>", "<gamma>1</gamma>", "<gamma>0</gamma>"));
  store(Key::GammaMode_720, 2);
  store(Key::BothSideProcess_720, 0);
  // Values start opposite to the expected ones so that an inspection that never ran fails the
  // expectations.
  int gamma = -2;
  bool bidirectional = true;
  look([&](HWND dialog) {
    gamma = selection(dialog, kGamma);
    bidirectional = checked(dialog, kBidirectional);
  });
  EXPECT_EQ(gamma, 2);
  EXPECT_FALSE(bidirectional);
  // Index 1 is paper01 at 720 dpi. Entries read from the file keep the whitespace around them,
  // unlike entries the dialog stores itself (see the paper-change test), and the leading 0 is the
  // gamma written into the file.
  EXPECT_EQ(PaperEntryTexts[1], "\n      " + EntryValueText({0, 1, 0, 0, 0, 0, 0, 1, 0, 0}) + "\n    ")
      << "the entries are read from the file as they stand";
}

TEST_F(Custom_Settings_Dialog, InvalidFileIsReportedOnceAndReplacedByTheDefaults) {
  // Well-formed markup that lacks the expected contents, so the check is on contents rather than
  // on parsing.
  write_settings("<zarvo><dpi360></dpi360></zarvo>");
  look([](HWND) {});
  const auto boxes = win32_stub::message_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"The contents of the definition file are incorrect.\nDefaults will be used.");
  EXPECT_EQ(boxes[0].caption, L"Custom Properties Error");
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_ICONERROR));
  // The box must be owned by the dialog window, so it cannot be raised before the dialog exists.
  EXPECT_NE(boxes[0].owner, nullptr) << "owned by the dialog";
  EXPECT_EQ(settings_text(), ReferenceSettingsText());

  // A second opening must raise no further box, which shows that the rewritten file passes the
  // same check.
  look([](HWND) {});
  EXPECT_EQ(win32_stub::message_boxes().size(), 1u) << "the replaced file is valid";
}

TEST_F(Custom_Settings_Dialog, ValidFileIsLeftAsItIs) {
  // A signed, zero-padded gamma still counts as valid, and the file must not be rewritten into a
  // normalised form.
  const std::string text = ReplacedAfter(ReferenceSettingsText(), "<paper05>", "<gamma>1</gamma>", "<gamma>+02</gamma>");
  write_settings(text);
  look([](HWND) {});
  EXPECT_TRUE(win32_stub::message_boxes().empty());
  EXPECT_EQ(settings_text(), text);
}

TEST_F(Custom_Settings_Dialog, QualityChoiceOnlyForFourOr256Colours) {
  struct Case {
    int32_t depth;
    bool offered;
  } cases[] = {{4, true}, {256, true}, {2, false}, {16, false}, {0, false}, {-4, false}, {16777216, false}};
  for (const Case& c : cases) {
    // Each iteration appends and selects a fresh entry of the case's depth before the dialog
    // opens.
    choose(720.0f, c.depth);
    store(Key::ColorCorrectMode, 1);
    std::vector<std::wstring> names;
    int selected = -2;
    bool on = !c.offered;
    look([&](HWND dialog) {
      names = items(dialog, kQuality);
      selected = selection(dialog, kQuality);
      on = enabled(dialog, kQuality);
    });
    EXPECT_EQ(on, c.offered) << c.depth;
    EXPECT_EQ(names, c.offered ? kQualityNames : std::vector<std::wstring>{}) << c.depth;
    // With the stored mode 1 the second item is selected; an empty combo reports CB_ERR instead.
    EXPECT_EQ(selected, c.offered ? 1 : CB_ERR) << c.depth;
  }
}

TEST_F(Custom_Settings_Dialog, ResolutionChoosesKeysLabelAndSlot) {
  struct Case {
    float dpi;
    int gamma;
    const wchar_t* label;
    int32_t slot;
  } cases[] = {{360.0f, 0, L"Quality Selection: Fast", 3}, {720.0f, 2, L"Quality Selection: High", 35},
               {300.0f, 2, L"Quality Selection: High", 3}};
  for (const Case& c : cases) {
    choose(c.dpi);
    store(Key::GammaMode_360, 0);
    store(Key::GammaMode_720, 2);
    store(Key::PaperKindMode_4c, 3);
    int gamma = -2;
    std::wstring label;
    look([&](HWND dialog) {
      gamma = selection(dialog, kGamma);
      label = text(dialog, kQualityLabel);
    });
    EXPECT_EQ(gamma, c.gamma) << c.dpi;
    EXPECT_EQ(label, c.label) << c.dpi;
    EXPECT_EQ(PaperSlot, c.slot) << c.dpi;
  }
}

TEST_F(Custom_Settings_Dialog, PhotoQualityInkSetListsElevenPapersAndSelectsItsOwn) {
  struct Case {
    float dpi;
    int32_t slot;
  } cases[] = {{360.0f, 17}, {720.0f, 49}};
  for (const Case& c : cases) {
    choose(c.dpi);
    // A non-zero ink-set option selects the photo-quality set, whose list and paper index come
    // from the seven-colour key while the four-colour key is ignored.
    store(Key::CartrigeOpt, 1);
    store(Key::PaperKindMode_4c, 2);
    store(Key::PaperKindMode_7c, 10);
    std::vector<std::wstring> papers;
    int selected = -2;
    bool photo = false, high_speed = true;
    look([&](HWND dialog) {
      papers = items(dialog, kPaper);
      selected = selection(dialog, kPaper);
      photo = checked(dialog, kPhoto);
      high_speed = checked(dialog, kHighSpeed);
    });
    EXPECT_EQ(papers, kPapers7c);
    EXPECT_EQ(selected, 10);
    EXPECT_TRUE(photo);
    EXPECT_FALSE(high_speed);
    EXPECT_EQ(PaperSlot, c.slot) << c.dpi;
  }
}

TEST_F(Custom_Settings_Dialog, HighSpeedInkSetListsSevenPapers) {
  // No ink-set option is stored, so the high-speed set is shown and only the four-colour paper key
  // counts.
  store(Key::PaperKindMode_4c, 6);
  store(Key::PaperKindMode_7c, 10);
  std::vector<std::wstring> papers;
  int selected = -2;
  bool photo = true, high_speed = false;
  look([&](HWND dialog) {
    papers = items(dialog, kPaper);
    selected = selection(dialog, kPaper);
    photo = checked(dialog, kPhoto);
    high_speed = checked(dialog, kHighSpeed);
  });
  EXPECT_EQ(papers, kPapers4c);
  EXPECT_EQ(selected, 6);
  EXPECT_FALSE(photo);
  EXPECT_TRUE(high_speed);
}

TEST_F(Custom_Settings_Dialog, AnyNonZeroInkSetIsThePhotoQualitySet) {
  // A value other than 1 shows that the check is for non-zero, not for exactly 1.
  store(Key::CartrigeOpt, 5);
  bool photo = false;
  look([&](HWND dialog) { photo = checked(dialog, kPhoto); });
  EXPECT_TRUE(photo);
}

TEST_F(Custom_Settings_Dialog, StoredIndicesBeyondTheListsSelectNothing) {
  // Gamma 7 and paper 7 are one past their lists of three and seven items, and -1 lies below the
  // quality list.
  store(Key::GammaMode_720, 7);
  store(Key::PaperKindMode_4c, 7);
  store(Key::ColorCorrectMode, -1);
  int gamma = 0, paper = 0, quality = 0;
  look([&](HWND dialog) {
    gamma = selection(dialog, kGamma);
    paper = selection(dialog, kPaper);
    quality = selection(dialog, kQuality);
  });
  EXPECT_EQ(gamma, CB_ERR);
  EXPECT_EQ(paper, CB_ERR);
  EXPECT_EQ(quality, CB_ERR);
  // Paper index 7 at the default 720 dpi gives 7 + 32 = 39.
  EXPECT_EQ(PaperSlot, 7 + 32) << "the slot is computed as stored; no row is read by it here";
}

TEST_F(Custom_Settings_Dialog, BidirectionalOtherThanZeroOrOneLeavesTheBoxUnchecked) {
  struct Case {
    int32_t stored;
    bool checked;
  } cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
  for (const Case& c : cases) {
    store(Key::BothSideProcess_720, c.stored);
    bool box = !c.checked;
    look([&](HWND dialog) { box = checked(dialog, kBidirectional); });
    EXPECT_EQ(box, c.checked) << c.stored;
  }
}

TEST_F(Custom_Settings_Dialog, BidirectionalValueIsKeptAsStoredAndGoesIntoTheEntry) {
  // 2 leaves the box unchecked but must not be normalised, so it should reach the stored entry
  // unchanged.
  store(Key::BothSideProcess_720, 2);
  store(Key::PaperKindMode_4c, 0);
  // Choosing another paper stores the current one's values: the member still holds 2.
  run_dialog({mfc_stub::select(kPaper, 1), mfc_stub::cancel()});
  // Index 1 is paper01 at 720 dpi, the paper that was current before the switch to paper index 1.
  EXPECT_NE(PaperEntryTexts[1].find("<bothway>2</bothway>"), std::string::npos) << PaperEntryTexts[1];
}

TEST_F(Custom_Settings_Dialog, ValuesAreShownOnlyForListedKeys) {
  store(Key::GammaMode_720, 2);
  store(Key::PaperThick_720, 9);
  store(Key::FeedOffset_720, 30);
  // Unlisted keys show their defaults even though values were stored for them: gamma index 0 and
  // paper thickness 1, while the listed feed offset shows its stored 30.
  unlist(Key::GammaMode_720);
  unlist(Key::PaperThick_720);
  int gamma = -2;
  look([&](HWND dialog) { gamma = selection(dialog, kGamma); });
  EXPECT_EQ(gamma, 0);
  EXPECT_EQ(DetailSettings[static_cast<int>(Detail_Setting::PaperThick)], 1);
  EXPECT_EQ(DetailSettings[static_cast<int>(Detail_Setting::FeedOffset)], 30);
}

TEST_F(Custom_Settings_Dialog, UnlistedKeyKeepsItsItemSoThatOkWritesTheDefault) {
  store(Key::ColorCorrectMode, 1);
  store(Key::PaperThick_720, 9);
  unlist(Key::ColorCorrectMode);
  unlist(Key::PaperThick_720);
  // OK writes the controls back, and for unlisted keys these hold the defaults, so the stored 1
  // and 9 are replaced by 0 and 1.
  EXPECT_TRUE(run_dialog({mfc_stub::ok()}));
  EXPECT_EQ(stored(Key::ColorCorrectMode), 0);
  EXPECT_EQ(stored(Key::PaperThick_720), 1);
}

TEST_F(Custom_Settings_Dialog, DetailSettingsComeFromTheCurrentResolutionsKeys) {
  choose(360.0f);
  // This order matches the order of the detail values, so the i-th key stored with 11 + i must
  // show up as the i-th value.
  const Key keys360[] = {Key::CutAdjustMode_360, Key::FeedOffset_360, Key::InkDensity_360, Key::PathDelayTime_360,
                         Key::PaperThick_360,    Key::VacuumIndex_360, Key::PlatenGapMode_360, Key::EjectRollerMode_360};
  for (int i = 0; i < 8; ++i) store(keys360[i], 11 + i);
  // A 720-dpi value that must not leak into the details shown at 360 dpi.
  store(Key::FeedOffset_720, -70);
  look([](HWND) {});
  EXPECT_EQ(DetailSettings, (Detail_Values{11, 12, 13, 14, 15, 16, 17, 18}));
}

TEST_F(Custom_Settings_Dialog, ConfigurationWithoutDialogKeysShowsTheDefaults) {
  // With no dialog keys in the configuration every control falls back to its default, and the
  // colour combos stay empty and disabled.
  forget_custom_items();
  std::vector<bool> combos_enabled;
  std::vector<size_t> combo_counts;
  int gamma = -2, paper = -2, quality = -2;
  bool high_speed = false, conversion = true;
  look([&](HWND dialog) {
    for (int id : kColorCombos) {
      combos_enabled.push_back(enabled(dialog, id));
      combo_counts.push_back(items(dialog, id).size());
    }
    gamma = selection(dialog, kGamma);
    paper = selection(dialog, kPaper);
    quality = selection(dialog, kQuality);
    high_speed = checked(dialog, kHighSpeed);
    conversion = checked(dialog, kApplyConversion);
  });
  EXPECT_EQ(combos_enabled, std::vector<bool>(6, false));
  EXPECT_EQ(combo_counts, std::vector<size_t>(6, 0));
  EXPECT_EQ(gamma, 0);
  EXPECT_EQ(paper, 0);
  EXPECT_EQ(quality, 0);
  // High speed is the default ink set and colour conversion is off by default.
  EXPECT_TRUE(high_speed);
  EXPECT_FALSE(conversion);
  EXPECT_EQ(DetailSettings, DetailSettingDefaults);
}

TEST_F(Custom_Settings_Dialog, DefinitionWithoutItsPartsOpensWithTheDefaults) {
  struct Case {
    const char* what;
    bool capabilities, configuration;
  } cases[] = {{"no capabilities", false, true}, {"no configuration", true, false}, {"neither", false, false}};
  for (const Case& c : cases) {
    // The originals are kept here so that both can be set back after each case, leaving the next
    // case and the fixture with the full definition.
    const KT_Smart_Pointer<KT_Plotter_Capabilities> capabilities = host->get_plotter_capabilities();
    const KT_Smart_Pointer<KT_Plotter_Configuration> configuration = host->get_plotter_configuration();
    store(Key::GammaMode_720, 2);
    if (!c.capabilities) host->set_plotter_capabilities(nullptr);
    if (!c.configuration) host->set_plotter_configuration(nullptr);
    int gamma = -2;
    bool quality = true;
    look([&](HWND dialog) {
      gamma = selection(dialog, kGamma);
      quality = enabled(dialog, kQuality);
    });
    // Whichever part is missing, the stored gamma is not shown and the details keep their
    // defaults.
    EXPECT_EQ(gamma, 0) << c.what;
    // The quality combo depends only on the configuration being present, not on the capabilities.
    EXPECT_EQ(quality, c.configuration) << c.what;
    EXPECT_EQ(DetailSettings, DetailSettingDefaults) << c.what;
    host->set_plotter_capabilities(capabilities.get());
    host->set_plotter_configuration(configuration.get());
  }
}

// Colour rows.

TEST_F(Custom_Settings_Dialog, ColourCombosShowTheStoredColours) {
  // Conversion and all three rows are switched on, so the combos show their stored colours.
  store(Key::RASTER_ChangeColor, 1);
  for (Key key : {Key::RASTER_ConvertColor1, Key::RASTER_ConvertColor2, Key::RASTER_ConvertColor3}) store(key, 1);
  // In what is shown, 0xFFFFFF appears as Black and 0x000000 as White, while 0x00FFFF and 0xFF00FF
  // appear as Yellow and Magenta.
  store(Key::RASTER_RGB_Compare1_IndexColor, 0xFFFFFF);  // stored black
  // A Compare colour that matches none of the eight names selects White, because Compare combos
  // have no "Other Colors" item.
  store(Key::RASTER_RGB_Compare2_IndexColor, 0x123456);  // none of the eight
  store(Key::RASTER_RGB_Compare3_IndexColor, 0x00FFFF);
  store(Key::RASTER_RGB_Swap1_IndexColor, 0x000000);     // stored white
  store(Key::RASTER_RGB_Swap2_IndexColor, 0x7F7FFF);     // a palette colour
  store(Key::RASTER_RGB_Swap3_IndexColor, 0xFF00FF);
  std::vector<std::wstring> shown;
  std::vector<std::vector<std::wstring>> lists;
  intptr_t other_value = 0;
  look([&](HWND dialog) {
    for (int id : kColorCombos) {
      shown.push_back(selected_text(dialog, id));
      lists.push_back(items(dialog, id));
    }
    // Item 8 is "Other Colors"; its item data carries the stored colour, so the swatch can be
    // drawn in it.
    other_value = item_data(dialog, kSwap2, 8);
  });
  EXPECT_EQ(shown, (std::vector<std::wstring>{L"Black", L"White", L"Yellow", L"White", L"Other Colors", L"Magenta"}));
  std::vector<std::wstring> with_other = kColorNames;
  with_other.push_back(L"Other Colors");
  EXPECT_EQ(lists, (std::vector<std::vector<std::wstring>>{kColorNames, kColorNames, kColorNames, with_other,
                                                          with_other, with_other}));
  EXPECT_EQ(other_value, 0x7F7FFF);
}

// A Swap colour that is an entry of the colour-index palette but no named colour is the "Other
// Colors" item, its swatch drawn in that colour; a colour in no entry draws it white, as no colour
// has been picked for it yet.
TEST_F(Custom_Settings_Dialog, OtherColorsSwatchShowsAStoredPaletteColour) {
  store(Key::RASTER_RGB_Swap1_IndexColor, 0x3F5F7F);  // palette entry 35
  store(Key::RASTER_RGB_Swap2_IndexColor, 0xFEFEFE);  // palette entry 8, next to white
  store(Key::RASTER_RGB_Swap3_IndexColor, 0x123456);  // in no entry
  std::vector<std::wstring> shown;
  std::vector<COLORREF> swatches;
  look([&](HWND dialog) {
    // A memory DC made for this test, so its recorded GDI operations come only from the drawing
    // below.
    const HDC dc = CreateCompatibleDC(nullptr);
    for (int id : {kSwap1, kSwap2, kSwap3}) {
      shown.push_back(selected_text(dialog, id));
      // Operations already recorded are skipped, so each combo contributes only the fills of its
      // own item 8.
      const size_t before = win32_stub::gdi_operations(dc).size();
      EXPECT_TRUE(win32_stub::draw_combo_item(GetDlgItem(dialog, id), 8, 0, dc)) << id;
      const std::vector<win32_stub::GdiOperation> ops = win32_stub::gdi_operations(dc);
      for (size_t op = before; op < ops.size(); ++op) {
        if (ops[op].kind == win32_stub::GdiOperation::Kind::fill_rect) swatches.push_back(ops[op].color);
      }
    }
    DeleteDC(dc);
  });
  EXPECT_EQ(shown, std::vector<std::wstring>(3, L"Other Colors"));
  // The 0x02 high byte is the PALETTERGB form. The two palette colours keep their own values,
  // while the colour found in no entry is drawn as white, 0xFFFFFF.
  EXPECT_EQ(swatches, (std::vector<COLORREF>{0x023F5F7F, 0x02FEFEFE, 0x02FFFFFF}));
}

TEST_F(Custom_Settings_Dialog, ColourCombosAreFilledButDisabledWhileConversionIsOff) {
  // Conversion is off while row 1 is on, so its row would otherwise be enabled.
  store(Key::RASTER_ChangeColor, 0);
  store(Key::RASTER_ConvertColor1, 1);
  std::vector<bool> on;
  std::vector<size_t> counts;
  look([&](HWND dialog) {
    for (int id : kColorCombos) {
      on.push_back(enabled(dialog, id));
      counts.push_back(items(dialog, id).size());
    }
    for (int id : {kToBlack, kApply1, kApply2, kApply3}) on.push_back(enabled(dialog, id));
  });
  EXPECT_EQ(on, std::vector<bool>(10, false));
  // The combos are still filled, eight names for Compare and nine items for Swap, so turning
  // conversion on needs no refill.
  EXPECT_EQ(counts, (std::vector<size_t>{8, 8, 8, 9, 9, 9}));
}

TEST_F(Custom_Settings_Dialog, RowWithoutColourItemsFollowsItsApplyBox) {
  store(Key::RASTER_ChangeColor, 1);
  store(Key::RASTER_Draw2Black, 0);
  store(Key::RASTER_ConvertColor1, 1);
  // Row 1's Compare combo gets no colour items, yet its enabling still follows the row's apply
  // box.
  drop_item(Key::RASTER_RGB_Compare1_IndexColor);
  bool compare_on = false, swap_on = false;
  size_t compare_items = 99;
  look([&](HWND dialog) {
    compare_on = enabled(dialog, kCompare1);
    swap_on = enabled(dialog, kSwap1);
    compare_items = items(dialog, kCompare1).size();
  });
  EXPECT_TRUE(compare_on);
  EXPECT_TRUE(swap_on);
  EXPECT_EQ(compare_items, 0u);
}

// Enabling of the colour-conversion controls. The states of 1005, 1021, 1022, 1023 and the six
// combos, in that order.
std::vector<bool> conversion_controls(HWND dialog) {
  std::vector<bool> on;
  for (int id : {kToBlack, kApply1, kApply2, kApply3, kCompare1, kSwap1, kCompare2, kSwap2, kCompare3, kSwap3}) {
    on.push_back(enabled(dialog, id));
  }
  return on;
}

TEST_F(Custom_Settings_Dialog, ConversionOffAndOnRestoresTheRows) {
  store(Key::RASTER_ChangeColor, 1);
  store(Key::RASTER_ConvertColor1, 1);
  store(Key::RASTER_ConvertColor3, 1);
  std::vector<std::vector<bool>> seen;
  auto record = [&](HWND dialog) { seen.push_back(conversion_controls(dialog)); };
  // Conversion is clicked off and then on again, with the controls recorded before, between and
  // after the two clicks.
  run_dialog({mfc_stub::inspect(record), mfc_stub::click(kApplyConversion), mfc_stub::inspect(record),
              mfc_stub::click(kApplyConversion), mfc_stub::inspect(record), mfc_stub::cancel()});
  // Rows 1 and 3 are applied, so only row 2's pair, at positions 6 and 7, stays disabled.
  const std::vector<bool> rows_1_and_3 = {true, true, true, true, true, true, false, false, true, true};
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], rows_1_and_3);
  // With conversion off every one of the ten controls is disabled, including the all-to-black box.
  EXPECT_EQ(seen[1], std::vector<bool>(10, false));
  EXPECT_EQ(seen[2], rows_1_and_3);
}

TEST_F(Custom_Settings_Dialog, ConversionOnWithAllToBlackKeepsRowsDisabled) {
  store(Key::RASTER_ChangeColor, 0);
  store(Key::RASTER_Draw2Black, 1);
  store(Key::RASTER_ConvertColor2, 1);
  std::vector<bool> after;
  bool box = false;
  // Conversion starts off and is switched on by the click while all-to-black is set.
  run_dialog({mfc_stub::click(kApplyConversion), mfc_stub::inspect([&](HWND dialog) {
                after = conversion_controls(dialog);
                box = checked(dialog, kApplyConversion);
              }),
              mfc_stub::cancel()});
  // Only the all-to-black box is enabled, and the apply boxes and combos stay off even though row
  // 2 is applied.
  EXPECT_EQ(after, (std::vector<bool>{true, false, false, false, false, false, false, false, false, false}));
  EXPECT_TRUE(box);
}

TEST_F(Custom_Settings_Dialog, AllToBlackOffReenablesApplyBoxesAndTheRowsThatApply) {
  store(Key::RASTER_ChangeColor, 1);
  store(Key::RASTER_Draw2Black, 1);
  store(Key::RASTER_ConvertColor2, 1);
  std::vector<std::vector<bool>> seen;
  auto record = [&](HWND dialog) { seen.push_back(conversion_controls(dialog)); };
  run_dialog({mfc_stub::inspect(record), mfc_stub::click(kToBlack), mfc_stub::inspect(record),
              mfc_stub::click(kToBlack), mfc_stub::inspect(record), mfc_stub::cancel()});
  ASSERT_EQ(seen.size(), 3u);
  const std::vector<bool> black = {true, false, false, false, false, false, false, false, false, false};
  EXPECT_EQ(seen[0], black);
  // With all-to-black cleared, the three apply boxes return, and so does row 2's pair because
  // ConvertColor2 is set.
  EXPECT_EQ(seen[1], (std::vector<bool>{true, true, true, true, false, false, true, true, false, false}));
  EXPECT_EQ(seen[2], black);
}

TEST_F(Custom_Settings_Dialog, ApplyBoxTogglesItsRow) {
  // No row is stored as applied, so the first click on apply box 2 turns its row on.
  store(Key::RASTER_ChangeColor, 1);
  std::vector<std::vector<bool>> seen;
  std::vector<bool> marks;
  auto record = [&](HWND dialog) {
    seen.push_back(conversion_controls(dialog));
    marks.push_back(checked(dialog, kApply2));
  };
  run_dialog({mfc_stub::click(kApply2), mfc_stub::inspect(record), mfc_stub::click(kApply2), mfc_stub::inspect(record),
              mfc_stub::cancel()});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (std::vector<bool>{true, true, true, true, false, false, true, true, false, false}));
  EXPECT_EQ(seen[1], (std::vector<bool>{true, true, true, true, false, false, false, false, false, false}));
  EXPECT_EQ(marks, (std::vector<bool>{true, false}));
}

// Paper and ink set.

TEST_F(Custom_Settings_Dialog, AnotherPaperStoresTheOldOneAndShowsTheNewOnesEntry) {
  // paper03 at 720 dpi: gamma 0 and bidirectional off in the file.
  write_settings(ReplacedAfter(ReferenceSettingsText(), "<dpi720>", "<paper03>\n      <gamma>1</gamma><bothway>1</bothway>",
                               "<paper03>\n      <gamma>0</gamma><bothway>0</bothway>"));
  store(Key::PaperKindMode_4c, 0);
  store(Key::GammaMode_720, 2);
  store(Key::BothSideProcess_720, 1);
  store(Key::InkDensity_720, -20);
  int gamma = -2;
  bool bidirectional = true;
  run_dialog({mfc_stub::select(kPaper, 2), mfc_stub::inspect([&](HWND dialog) {
                gamma = selection(dialog, kGamma);
                bidirectional = checked(dialog, kBidirectional);
              }),
              mfc_stub::cancel()});
  // These values are stored by the dialog, so there is no surrounding whitespace; gamma 2,
  // bidirectional 1 and ink density -20 are the ones shown for paper01.
  EXPECT_EQ(PaperEntryTexts[1], EntryValueText({2, 1, -20, 0, 0, 0, 0, 1, 0, 0})) << "paper01 at 720 dpi took the values";
  // Paper index 2 is paper03, whose file entry was edited to gamma 0 and bidirectional off.
  EXPECT_EQ(gamma, 0);
  EXPECT_FALSE(bidirectional);
  EXPECT_EQ(DetailSettings, (Detail_Values{1, 0, 0, 0, 1, 0, 0, 0})) << "paper03 cuts as thin paper";
}

TEST_F(Custom_Settings_Dialog, SamePaperAgainDiscardsUnsavedChanges) {
  // Paper index 1 (paper02) is current, so the first selection really switches to paper01 and
  // loads its file entry.
  store(Key::PaperKindMode_4c, 1);
  store(Key::GammaMode_720, 1);
  int gamma = -2;
  bool bidirectional = false;
  // Gamma and bidirectional are changed, then the same paper is selected again; that reloads
  // paper01's entry over the edits instead of storing them.
  run_dialog({mfc_stub::select(kPaper, 0), mfc_stub::select(kGamma, 2), mfc_stub::click(kBidirectional),
              mfc_stub::select(kPaper, 0), mfc_stub::inspect([&](HWND dialog) {
                gamma = selection(dialog, kGamma);
                bidirectional = checked(dialog, kBidirectional);
              }),
              mfc_stub::cancel()});
  EXPECT_EQ(gamma, 1) << "paper01's stored gamma";
  EXPECT_TRUE(bidirectional);
  // Paper01's entry is still exactly as read from the file, so no selection stored the edits.
  EXPECT_EQ(PaperEntryTexts[1], "\n      " + ReferenceValueText(1) + "\n    ") << "nothing stored for paper01";
}

TEST_F(Custom_Settings_Dialog, EachInkSetReturnsToItsOwnPaper) {
  // At 360 dpi the four-colour index 4 is paper05 and the seven-colour index 9 is paper17; paper17
  // at 360 dpi is entry 2 × 16 = 32.
  choose(360.0f);
  store(Key::PaperKindMode_4c, 4);
  store(Key::PaperKindMode_7c, 9);
  store(Key::GammaMode_360, 2);
  struct Seen {
    std::vector<std::wstring> papers;
    int paper;
    int gamma;
  };
  std::vector<Seen> seen;
  auto record = [&](HWND dialog) { seen.push_back({items(dialog, kPaper), selection(dialog, kPaper), selection(dialog, kGamma)}); };
  // Photo loads paper17, gamma 0 is chosen, High speed stores paper17 and reloads paper05, and
  // Photo again reloads paper17.
  run_dialog({mfc_stub::click(kPhoto), mfc_stub::inspect(record), mfc_stub::select(kGamma, 0),
              mfc_stub::click(kHighSpeed), mfc_stub::inspect(record), mfc_stub::click(kPhoto),
              mfc_stub::inspect(record), mfc_stub::cancel()});
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].papers, kPapers7c);
  EXPECT_EQ(seen[0].paper, 9);
  EXPECT_EQ(seen[0].gamma, 1) << "paper17's stored gamma";
  EXPECT_EQ(seen[1].papers, kPapers4c);
  EXPECT_EQ(seen[1].paper, 4);
  EXPECT_EQ(seen[1].gamma, 2) << "paper05 took the configuration's gamma when ink set 1 was chosen";
  EXPECT_EQ(seen[2].paper, 9);
  EXPECT_EQ(seen[2].gamma, 0) << "paper17 kept the gamma chosen for it";
  // Entry 32 (paper17 at 360 dpi) holds the gamma 0 chosen before switching back to the high-speed
  // set.
  EXPECT_EQ(PaperEntryTexts[2 * 16], EntryValueText({0, 1, 0, 0, 0, 0, 0, 3, 0, 0}));
}

TEST_F(Custom_Settings_Dialog, PaperIndexOutsideItsListReachesNoEntry) {
  // Index 9 lies past the seven four-colour papers and -3 lies below the seven-colour list, so
  // neither maps to an entry.
  store(Key::PaperKindMode_4c, 9);
  store(Key::PaperKindMode_7c, -3);
  store(Key::GammaMode_720, 2);
  int gamma = -2;
  // Switching ink sets with an out-of-range current paper stores nothing, and the later paper
  // selection has no valid previous paper to store.
  run_dialog({mfc_stub::click(kPhoto), mfc_stub::inspect([&](HWND dialog) { gamma = selection(dialog, kGamma); }),
              mfc_stub::select(kPaper, 1), mfc_stub::cancel()});
  EXPECT_EQ(gamma, 2) << "nothing loaded for paper -3 of ink set 1";
  for (int entry = 0; entry < kPaperEntryTextCount; ++entry) {
    // Entries come in pairs per paper, 360 dpi then 720 dpi, so entry / 2 + 1 is the paper number
    // whose reference values the entry must still hold.
    EXPECT_EQ(PaperEntryTexts[entry], "\n      " + ReferenceValueText(entry / 2 + 1) + "\n    ") << entry;
  }
}

TEST_F(Custom_Settings_Dialog, ClickingTheCurrentInkSetStoresNothing) {
  store(Key::GammaMode_720, 2);
  // High speed is already the current set, so the click must neither store nor reload an entry.
  run_dialog({mfc_stub::click(kHighSpeed), mfc_stub::cancel()});
  EXPECT_EQ(PaperEntryTexts[1], "\n      " + ReferenceValueText(1) + "\n    ");
}

TEST_F(Custom_Settings_Dialog, ResolutionWithoutEntriesStoresAndLoadsNothing) {
  // 300 dpi has no per-paper entries, so paper and ink-set changes there store and load nothing.
  choose(300.0f);
  store(Key::GammaMode_720, 2);
  int gamma = -2;
  run_dialog({mfc_stub::select(kPaper, 3), mfc_stub::click(kPhoto), mfc_stub::inspect([&](HWND dialog) {
                gamma = selection(dialog, kGamma);
              }),
              mfc_stub::cancel()});
  // Gamma 2 came from the configuration's 720-dpi key, which 300 dpi also reads; no entry replaced
  // it.
  EXPECT_EQ(gamma, 2) << "nothing loaded over the shown value";
  for (int entry = 0; entry < kPaperEntryTextCount; ++entry) {
    EXPECT_EQ(PaperEntryTexts[entry], "\n      " + ReferenceValueText(entry / 2 + 1) + "\n    ") << entry;
  }
}

// The export permission.

// A change of a value that the file holds clears the permission; anything else leaves it as it was,
// on or off. Import and export answer their file dialogs with a valid
// file and a folder of their own; export is refused while the permission is off (the answer queued
// for it then stays unused).
TEST_F(Custom_Settings_Dialog, ExportPermissionClearedByChangesOfFileValuesOnly) {
  // Conversion is on, so the all-to-black box and apply box 2 clicked below are enabled, as the
  // enabling tests show.
  store(Key::RASTER_ChangeColor, 1);
  const std::string imported =
      ReplacedAfter(ReferenceSettingsText(), "<paper01>", "<gamma>1</gamma>", "<gamma>2</gamma>");
  // The imported file differs from the reference in paper01's gamma, so the exported copy shows
  // whether it was the imported text that was written.
  settings_folder.write("import/zarvo9r.px_", imported);
  std::filesystem::create_directories(settings_folder.path("export"));
  struct Case {
    const char* what;
    User_Action action;
    bool clears;
    // Set only for import and export; the answer is queued just before the dialog runs.
    std::optional<std::wstring> chosen = std::nullopt;  // the file dialog's answer
  };
  const Case cases[] = {
      {"quality", mfc_stub::select(kQuality, 1), false},
      {"colour conversion", mfc_stub::click(kApplyConversion), false},
      {"all to black", mfc_stub::click(kToBlack), false},
      {"apply row", mfc_stub::click(kApply2), false},
      {"help", mfc_stub::click(kHelp), false},
      {"import", mfc_stub::click(kImport), false, settings_folder.wide("import/zarvo9r.px_")},
      {"export", mfc_stub::click(kExport), false, settings_folder.wide("export/zarvo9r.px_")},
      {"gamma", mfc_stub::select(kGamma, 1), true},
      {"paper", mfc_stub::select(kPaper, 1), true},
      {"same paper", mfc_stub::select(kPaper, 0), true},
      {"ink set", mfc_stub::click(kPhoto), true},
      {"bidirectional", mfc_stub::click(kBidirectional), true},
  };
  for (const Case& c : cases) {
    for (const int32_t before : {1, 0}) {
      // A change that clears the permission shows nothing when the permission starts off.
      if (c.clears && before == 0) continue;  // nothing to see
      ExportAllowed = before;
      if (c.chosen) mfc_stub::queue_file_dialog_answer(c.chosen);
      int32_t during = -1;
      // The permission is sampled while the dialog is still open, before Cancel, which clears it
      // on its own.
      run_dialog({c.action, mfc_stub::inspect([&](HWND) { during = ExportAllowed; }), mfc_stub::cancel()});
      EXPECT_EQ(during, c.clears ? 0 : before) << c.what << " from " << before;
    }
  }
  // Both imports took the file in and the export allowed copied it out; the one refused told so.
  EXPECT_EQ(mfc_stub::file_dialogs().size(), 3u);
  EXPECT_EQ(file_bytes(settings_folder.path("export/zarvo9r.px_")), imported);
  const auto boxes = win32_stub::message_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            L"You cannot export until the Custom Properties settings have been set.\n\nPush the OK button to close "
            L"Custom Properties,\nthen re-open Custom Properties to export.");
}

TEST_F(Custom_Settings_Dialog, CancelAndEscapeClearThePermission) {
  for (const User_Action& close : {mfc_stub::cancel(), mfc_stub::escape()}) {
    // The permission starts on, so each way of closing must switch it off.
    ExportAllowed = 1;
    run_dialog({close});
    EXPECT_EQ(ExportAllowed, 0);
  }
}

// Help and the way out.

TEST_F(Custom_Settings_Dialog, HelpButtonOpensThePageOfTheBuildsHelpFile) {
  run_dialog({mfc_stub::click(kHelp), mfc_stub::cancel()});
  const auto requests = morvaloc_stub::help_requests();
  ASSERT_EQ(requests.size(), 1u);
  // The help file name and the page are fixed in what the button requests, with command 0.
  EXPECT_EQ(requests[0].file, L"drv_zarvo_lx9r_en.chm");
  EXPECT_EQ(requests[0].page, L"html/menu02");
  EXPECT_EQ(requests[0].command, 0);
}

TEST_F(Custom_Settings_Dialog, F1ShowsNoHelp) {
  EXPECT_FALSE(run_dialog({mfc_stub::help_key(), mfc_stub::cancel()}));
  EXPECT_TRUE(morvaloc_stub::help_requests().empty());
  const auto runs = mfc_stub::modal_runs();
  ASSERT_EQ(runs.size(), 1u);
  // Two played actions means F1 was consumed without closing the dialog, and Cancel closed it.
  EXPECT_EQ(runs[0].played, 2u) << "the dialog stayed open for Cancel";
}

TEST_F(Custom_Settings_Dialog, ConfigureAnswersTrueExactlyOnOk) {
  struct Case {
    const char* what;
    std::vector<User_Action> actions;
    bool changed;
  };
  const Case cases[] = {{"OK", {mfc_stub::ok()}, true},
                        {"Cancel", {mfc_stub::cancel()}, false},
                        {"Escape", {mfc_stub::escape()}, false},
                        {"nothing", {}, false}};
  // An empty action list also returns false, so only an explicit OK counts as a change.
  for (const Case& c : cases) EXPECT_EQ(run_dialog(c.actions), c.changed) << c.what;
}

TEST_F(Custom_Settings_Dialog, CancelLeavesTheConfigurationAsItWas) {
  store(Key::GammaMode_720, 2);
  store(Key::CartrigeOpt, 0);
  // Both edits, gamma and ink set, happen before Cancel and must not reach the stored keys.
  EXPECT_FALSE(run_dialog({mfc_stub::select(kGamma, 0), mfc_stub::click(kPhoto), mfc_stub::cancel()}));
  EXPECT_EQ(stored(Key::GammaMode_720), 2);
  EXPECT_EQ(stored(Key::CartrigeOpt), 0);
}

TEST_F(Custom_Settings_Dialog, ConfigureRunsInThePluginsModuleStateAndRestoresTheCallers) {
  // The caller's module state is kept, to check it is the current one again once the dialog
  // returns.
  AFX_MODULE_STATE* const before = AfxGetModuleState();
  HINSTANCE resources = nullptr;
  run_dialog({mfc_stub::inspect([&](HWND) { resources = AfxGetResourceHandle(); }), mfc_stub::cancel()});
  // While the dialog runs, resources come from the static module state's handle, not from the
  // caller's.
  EXPECT_EQ(resources, AfxGetStaticModuleState()->m_hCurrentResourceHandle);
  EXPECT_NE(resources, nullptr);
  EXPECT_EQ(AfxGetModuleState(), before);
}

TEST_F(Custom_Settings_Dialog, DefinitionHeldWithoutSmartPointerSurvivesTheDialog) {
  KT_RASTER_Plotter_Class_Factory factory;
  // The definition is owned by a unique_ptr, not by a smart pointer, so any reference the dialog
  // added and dropped could delete it early.
  std::unique_ptr<KT_Plotter_Definition> definition(factory.KD_Create_Plotter_Definition(error_handler()));
  ASSERT_NE(definition, nullptr);
  const long objects = morva_stub::state().live_objects;
  // Template 101 is this dialog's, so the queued Cancel is what closes it.
  mfc_stub::queue_actions(101, {mfc_stub::cancel()});
  EXPECT_FALSE(definition->CustomConfigure(nullptr));
  EXPECT_EQ(morva_stub::state().live_objects, objects) << "nothing of the definition was deleted";
  // The language's dynamic_cast to const void* gives the most-derived object's address, used here
  // as the key for reference counting.
  const void* self = dynamic_cast<const void*>(definition.get());
  SPMP()->add_reference(self);
  // One added reference and one removed leaves 0, so the dialog left no reference on the
  // definition.
  EXPECT_EQ(SPMP()->remove_reference(self), 0) << "no holder left behind";
}

TEST_F(Custom_Settings_Dialog, CreateMakesTheDialogModelessFromItsOwnTemplate) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CDlgCustomSettings dialog(host, nullptr);
  const RECT anywhere{1, 2, 3, 4};
  // The class name, text, style and rectangle passed in do not decide the window that gets
  // created; the dialog's own template does.
  ASSERT_TRUE(dialog.Create(L"Button", L"ignored", WS_CHILD, anywhere, nullptr, 77, nullptr));
  EXPECT_EQ(text(dialog.m_hWnd, kQualityLabel), L"Quality Selection: High") << "initialised";
  const auto info = win32_stub::window_info(dialog.m_hWnd);
  ASSERT_TRUE(info.has_value());
  // "#32770" is the system dialog class, so the window was made from the template, and no modal
  // run took place.
  EXPECT_EQ(info->className, L"#32770");
  EXPECT_TRUE(mfc_stub::modal_runs().empty());
  dialog.DestroyWindow();
}

// The dialog palette.

TEST_F(Custom_Settings_Dialog, PaletteIsBuiltOnceOnAPaletteDisplay) {
  // The palette is built only when the display is palette-based.
  win32_stub::set_display(win32_stub::Display::palette_256);
  look([](HWND) {});
  CPalette* const first = DialogPalette;
  ASSERT_NE(first, nullptr);
  win32_stub::set_display(win32_stub::Display::true_color);
  look([](HWND) {});
  // A later opening on a true-colour display keeps the same palette object instead of dropping or
  // rebuilding it.
  EXPECT_EQ(DialogPalette, first);
}

TEST_F(Custom_Settings_Dialog, NoPaletteOnATrueColourDisplay) {
  win32_stub::set_display(win32_stub::Display::true_color);
  look([](HWND) {});
  // With no palette-based opening, no palette is ever built.
  EXPECT_EQ(DialogPalette, nullptr);
}

}  // namespace
