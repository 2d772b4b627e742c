// The "Paper Config" dialog driven as a user drives it: what it shows of DetailSettings, typing
// checked as typed, sliders, option lists, "Reset To Defaults", and what OK and Cancel hand over.
#include "properties/dlg_detail_setting.h"

#include <gtest/gtest.h>
#include <mfc_stub/state.h>
#include <win32_stub/state.h>

#include <string>
#include <vector>

#include "dialog_test.h"
#include "properties/detail_settings.h"
#include "properties/export_allowed.h"
#include "properties/paper_slot.h"

namespace {

using namespace dialog_view;
using mfc_stub::User_Action;

// Values that no default row holds, so that every change shows.
constexpr Detail_Values kStarting = {2, -7, 12, 30, 5, 3, 4, 1};

// Sends a slider message whose wParam and lParam are both 0, as the range, page size, tick count
// and position queries here need.
int slider_message(HWND dialog, int id, UINT message) {
  return static_cast<int>(SendMessageW(GetDlgItem(dialog, id), message, 0, 0));
}
int slider_position(HWND dialog, int id) { return slider_message(dialog, id, TBM_GETPOS); }

// The user selects the whole text of an edit (with the mouse), so that what is typed next
// replaces it.
User_Action select_all(int id) {
  // EM_SETSEL from 0 to -1 selects the whole text, so typed characters replace it rather than
  // being added.
  return mfc_stub::inspect([id](HWND dialog) { SendMessageW(GetDlgItem(dialog, id), EM_SETSEL, 0, -1); });
}

// Only the texts are collected, because these tests check the clamping messages and not their
// caption.
std::vector<std::wstring> message_texts() {
  std::vector<std::wstring> texts;
  for (const win32_stub::MessageBoxRecord& box : win32_stub::message_boxes()) texts.push_back(box.text);
  return texts;
}

class Detail_Setting_Dialog_Test : public Dialog_Test {
 protected:
  void SetUp() override {
    Dialog_Test::SetUp();
    // Every test starts from kStarting, so any value OK hands over that differs from it shows a
    // change.
    DetailSettings = kStarting;
  }

  // Runs the dialog with `actions` as the paper-configuration button does, in the plug-in's module.
  INT_PTR run(std::vector<User_Action> actions) {
    // Switches MFC to the plug-in's module state for this scope, so the dialog template is found
    // in the plug-in's resources.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CDlgDetailSetting dialog(nullptr);
    // The actions are queued before DoModal because they are taken when the dialog with this
    // template opens.
    mfc_stub::queue_actions(kDetailSettingTemplate, std::move(actions));
    return dialog.DoModal();
  }
};

TEST_F(Detail_Setting_Dialog_Test, OpensOnTheCurrentValues) {
  bool looked = false;
  EXPECT_EQ(run({mfc_stub::inspect([&](HWND dialog) {
                   looked = true;
                   EXPECT_EQ(text(dialog, IDC_DETAIL_DENSITY), L"12");
                   EXPECT_EQ(text(dialog, IDC_DETAIL_DRYING), L"30");
                   EXPECT_EQ(text(dialog, IDC_DETAIL_FEED), L"-7");
                   EXPECT_EQ(text(dialog, IDC_DETAIL_THICKNESS), L"5");
                   EXPECT_EQ(slider_position(dialog, IDC_DETAIL_DENSITY_SLIDER), 12);
                   EXPECT_EQ(slider_position(dialog, IDC_DETAIL_DRYING_SLIDER), 30);
                   EXPECT_EQ(slider_position(dialog, IDC_DETAIL_FEED_SLIDER), -7);
                   EXPECT_EQ(slider_position(dialog, IDC_DETAIL_SUCTION_SLIDER), 3);
                   EXPECT_EQ(items(dialog, IDC_DETAIL_CUT),
                             (std::vector<std::wstring>{L"Standard", L"Thin Paper", L"Thick Paper, Fast",
                                                        L"Thick Paper, Slow"}));
                   EXPECT_EQ(items(dialog, IDC_DETAIL_PLATEN),
                             (std::vector<std::wstring>{L"Auto", L"Wider", L"Wide", L"Standard", L"Narrow"}));
                   EXPECT_EQ(items(dialog, IDC_DETAIL_EJECT),
                             (std::vector<std::wstring>{L"Auto", L"Starwheel-Sheet", L"Starwheel-Roll Curled",
                                                        L"No Roller-Roll Normal"}));
                   EXPECT_EQ(selected_text(dialog, IDC_DETAIL_CUT), L"Thick Paper, Fast");
                   EXPECT_EQ(selected_text(dialog, IDC_DETAIL_PLATEN), L"Narrow");
                   EXPECT_EQ(selected_text(dialog, IDC_DETAIL_EJECT), L"Starwheel-Sheet");
                 }),
                 mfc_stub::cancel()}),
            IDCANCEL);
  EXPECT_TRUE(looked);
  EXPECT_EQ(DetailSettings, kStarting);
  EXPECT_TRUE(win32_stub::message_boxes().empty());
}

// The slider table checks that each slider is set up with its own range, a page size of 1 and its
// tick count; the drying slider has no ticks between its two ends.
TEST_F(Detail_Setting_Dialog_Test, SlidersHaveTheirRangesTicksAndPageSize) {
  struct Slider {
    int id;
    int low;
    int high;
    int tickCount;  // both ends and the automatic ticks between; none without automatic ticks
  };
  const Slider sliders[] = {{IDC_DETAIL_DENSITY_SLIDER, -50, 50, 3},
                            {IDC_DETAIL_DRYING_SLIDER, 0, 50, 2},
                            {IDC_DETAIL_FEED_SLIDER, -70, 70, 3},
                            {IDC_DETAIL_SUCTION_SLIDER, 0, 4, 5}};
  run({mfc_stub::inspect([&](HWND dialog) {
         for (const Slider& slider : sliders) {
           EXPECT_EQ(slider_message(dialog, slider.id, TBM_GETRANGEMIN), slider.low) << slider.id;
           EXPECT_EQ(slider_message(dialog, slider.id, TBM_GETRANGEMAX), slider.high) << slider.id;
           EXPECT_EQ(slider_message(dialog, slider.id, TBM_GETPAGESIZE), 1) << slider.id;
           EXPECT_EQ(slider_message(dialog, slider.id, TBM_GETNUMTICS), slider.tickCount) << slider.id;
         }
       }),
       mfc_stub::cancel()});
}

// One thing typed over the whole text of an edit: what the box then shows, the number OK hands
// over, and where the slider stands (kNoSlider for thickness).
struct Typing_Case {
  // The edit typed into; it also picks the slider and the Detail_Values index through slider_of
  // and detail_of.
  int edit;
  std::wstring typed;
  std::wstring shown;
  // The number OK hands over for this edit. Where the text is empty or a sign alone, this is the
  // starting value.
  int32_t value;
};

// Control id 0 marks "no slider"; the thickness edit maps to it.
constexpr int kNoSlider = 0;

int slider_of(int edit) {
  switch (edit) {
    case IDC_DETAIL_DENSITY: return IDC_DETAIL_DENSITY_SLIDER;
    case IDC_DETAIL_DRYING: return IDC_DETAIL_DRYING_SLIDER;
    case IDC_DETAIL_FEED: return IDC_DETAIL_FEED_SLIDER;
    default: return kNoSlider;
  }
}

Detail_Setting detail_of(int edit) {
  switch (edit) {
    case IDC_DETAIL_DENSITY: return Detail_Setting::InkDensity;
    case IDC_DETAIL_DRYING: return Detail_Setting::PathDelayTime;
    case IDC_DETAIL_FEED: return Detail_Setting::FeedOffset;
    // Every edit other than the three with sliders falls to thickness, including any id not
    // listed.
    default: return Detail_Setting::PaperThick;
  }
}

// The cases trace clamping: density takes -50 to 50, feed -70 to 70, drying 0 to 50 with no sign,
// and thickness 1 to 16, so "0" shows "1". A letter stops the digits; a sign alone stays in the
// box but is not taken.
TEST_F(Detail_Setting_Dialog_Test, TypingIsCheckedAsTyped) {
  // Each edit starts at 12 (density), 30 (drying), -7 (feed) and 5 (thickness).
  const Typing_Case cases[] = {
      {IDC_DETAIL_DENSITY, L"-", L"-", 12},     // a sign alone is taken while typing
      {IDC_DETAIL_DENSITY, L"+", L"+", 12},
      {IDC_DETAIL_DENSITY, L"-7", L"-7", -7},
      {IDC_DETAIL_DENSITY, L"+8", L"8", 8},     // the moved slider is drawn and writes its position
      {IDC_DETAIL_DENSITY, L"4x", L"4", 4},     // cut back to the digits before the letter
      {IDC_DETAIL_DENSITY, L"-4-", L"-4", -4},
      {IDC_DETAIL_DENSITY, L"x", L"", 12},      // a letter first empties the box
      {IDC_DETAIL_DENSITY, L"120", L"50", 50},  // clamped
      {IDC_DETAIL_DENSITY, L"-99", L"-50", -50},
      {IDC_DETAIL_DENSITY, L"\b", L"", 12},     // emptied: the last number stays
      {IDC_DETAIL_FEED, L"-", L"-", -7},
      {IDC_DETAIL_FEED, L"+", L"+", -7},
      {IDC_DETAIL_FEED, L"69", L"69", 69},
      {IDC_DETAIL_FEED, L"80", L"70", 70},
      {IDC_DETAIL_FEED, L"-71", L"-70", -70},
      {IDC_DETAIL_FEED, L"a1", L"1", 1},        // the box empties at "a", then takes the 1
      {IDC_DETAIL_DRYING, L"-", L"", 30},       // no sign in the drying box
      {IDC_DETAIL_DRYING, L"+5", L"5", 5},
      {IDC_DETAIL_DRYING, L"7a", L"7", 7},
      {IDC_DETAIL_DRYING, L"99", L"50", 50},
      {IDC_DETAIL_DRYING, L"0", L"0", 0},
      {IDC_DETAIL_THICKNESS, L"0", L"1", 1},
      {IDC_DETAIL_THICKNESS, L"17", L"16", 16},
      {IDC_DETAIL_THICKNESS, L"9", L"9", 9},
      {IDC_DETAIL_THICKNESS, L"-", L"", 5},
      {IDC_DETAIL_THICKNESS, L"a", L"", 5},
      {IDC_DETAIL_THICKNESS, L"\b", L"", 5},
  };
  for (const Typing_Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "edit " << c.edit << " typed \"" << std::string(c.typed.begin(), c.typed.end())
                                    << "\"");
    DetailSettings = kStarting;
    const int slider = slider_of(c.edit);
    // For thickness there is no slider to check, so its 0 is never used.
    const int before = slider == kNoSlider ? 0 : kStarting[static_cast<int>(detail_of(c.edit))];
    EXPECT_EQ(run({select_all(c.edit), mfc_stub::type(c.edit, c.typed), mfc_stub::inspect([&](HWND dialog) {
                     EXPECT_EQ(text(dialog, c.edit), c.shown);
                     if (slider == kNoSlider) return;
                     // The slider follows every number taken, and keeps its place otherwise.
                     const bool taken = !c.shown.empty() && c.shown != L"-" && c.shown != L"+";
                     EXPECT_EQ(slider_position(dialog, slider), taken ? c.value : before);
                   }),
                   mfc_stub::ok()}),
              IDOK);
    Detail_Values expected = kStarting;
    // Only the typed edit's index may change; every other value must come back as kStarting.
    expected[static_cast<int>(detail_of(c.edit))] = c.value;
    EXPECT_EQ(DetailSettings, expected);
    EXPECT_TRUE(win32_stub::message_boxes().empty());
  }
}

TEST_F(Detail_Setting_Dialog_Test, EmptyingABoxKeepsTheLastNumberTaken) {
  // 25 is taken first; the backspace then empties the box, and both the slider and the OK keep 25.
  run({select_all(IDC_DETAIL_FEED), mfc_stub::type(IDC_DETAIL_FEED, L"25"),
       select_all(IDC_DETAIL_FEED), mfc_stub::type(IDC_DETAIL_FEED, L"\b"),
       mfc_stub::inspect([](HWND dialog) {
         EXPECT_EQ(text(dialog, IDC_DETAIL_FEED), L"");
         EXPECT_EQ(slider_position(dialog, IDC_DETAIL_FEED_SLIDER), 25);
       }),
       mfc_stub::ok()});
  EXPECT_EQ(DetailSettings[static_cast<int>(Detail_Setting::FeedOffset)], 25);
}

TEST_F(Detail_Setting_Dialog_Test, TypingLeavesTheCaretAtTheEndOfASliderBox) {
  run({select_all(IDC_DETAIL_DENSITY), mfc_stub::type(IDC_DETAIL_DENSITY, L"120"), mfc_stub::inspect([](HWND dialog) {
         DWORD start = 0, end = 0;
         SendMessageW(GetDlgItem(dialog, IDC_DETAIL_DENSITY), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                      reinterpret_cast<LPARAM>(&end));
         // "120" was clamped to "50", and the caret is put after its two characters rather than
         // left where the typing stopped.
         EXPECT_EQ(start, 2u);
         EXPECT_EQ(end, 2u);
       }),
       // Typed on at the end: "50" and "5" make "505", clamped to "50" again.
       mfc_stub::type(IDC_DETAIL_DENSITY, L"5"),
       mfc_stub::inspect([](HWND dialog) { EXPECT_EQ(text(dialog, IDC_DETAIL_DENSITY), L"50"); }), mfc_stub::ok()});
  EXPECT_EQ(DetailSettings[static_cast<int>(Detail_Setting::InkDensity)], 50);
}

// The box takes three characters; "-123" stops at "-12", which is in range and handed over as -12.
TEST_F(Detail_Setting_Dialog_Test, AFullBoxTakesNoMoreCharacters) {
  // Three characters at most in the density box: "-12" is all that "-123" can put there.
  run({select_all(IDC_DETAIL_DENSITY), mfc_stub::type(IDC_DETAIL_DENSITY, L"-123"),
       mfc_stub::inspect([](HWND dialog) { EXPECT_EQ(text(dialog, IDC_DETAIL_DENSITY), L"-12"); }), mfc_stub::ok()});
  EXPECT_EQ(DetailSettings[static_cast<int>(Detail_Setting::InkDensity)], -12);
}

TEST_F(Detail_Setting_Dialog_Test, ALetterFirstLeavesTheListsOnTheirRows) {
  // Loading "Wide" into the platen list would find "Wider" first, and an empty text the first row.
  DetailSettings = {7, 0, 0, 0, 1, 0, 2, 3};
  run({select_all(IDC_DETAIL_DENSITY), mfc_stub::type(IDC_DETAIL_DENSITY, L"q"), mfc_stub::inspect([](HWND dialog) {
         EXPECT_EQ(text(dialog, IDC_DETAIL_DENSITY), L"");
         EXPECT_EQ(selection(dialog, IDC_DETAIL_CUT), CB_ERR);
         EXPECT_EQ(selected_text(dialog, IDC_DETAIL_PLATEN), L"Wide");
         EXPECT_EQ(selected_text(dialog, IDC_DETAIL_EJECT), L"No Roller-Roll Normal");
       }),
       mfc_stub::ok()});
  // The density box is left empty, so its 0 is kept, and the unmatched cut row 7 also comes back
  // unchanged.
  EXPECT_EQ(DetailSettings, (Detail_Values{7, 0, 0, 0, 1, 0, 2, 3}));
}

TEST_F(Detail_Setting_Dialog_Test, DraggedSlidersWriteTheirBoxes) {
  run({mfc_stub::drag_slider(IDC_DETAIL_DENSITY_SLIDER, 20), mfc_stub::inspect([](HWND dialog) {
         EXPECT_EQ(text(dialog, IDC_DETAIL_DENSITY), L"20");
       }),
       mfc_stub::release_slider(IDC_DETAIL_DENSITY_SLIDER),
       // Drawn while dragged: the value follows before the release.
       mfc_stub::drag_slider(IDC_DETAIL_DRYING_SLIDER, 33),
       mfc_stub::drag_slider(IDC_DETAIL_FEED_SLIDER, -80),  // held at the end of the range
       mfc_stub::release_slider(IDC_DETAIL_FEED_SLIDER), mfc_stub::inspect([](HWND dialog) {
         EXPECT_EQ(text(dialog, IDC_DETAIL_DRYING), L"33");
         EXPECT_EQ(text(dialog, IDC_DETAIL_FEED), L"-70");
         EXPECT_EQ(slider_position(dialog, IDC_DETAIL_FEED_SLIDER), -70);
       }),
       mfc_stub::ok()});
  EXPECT_EQ(DetailSettings, (Detail_Values{2, -70, 20, 33, 5, 3, 4, 1}));
}

TEST_F(Detail_Setting_Dialog_Test, SuctionChangesOnlyWhenTheSliderIsReleased) {
  // Dragged without a release, so suction keeps its starting 3.
  run({mfc_stub::drag_slider(IDC_DETAIL_SUCTION_SLIDER, 1), mfc_stub::ok()});
  EXPECT_EQ(DetailSettings[static_cast<int>(Detail_Setting::VacuumIndex)], 3);
  run({mfc_stub::drag_slider(IDC_DETAIL_SUCTION_SLIDER, 1), mfc_stub::release_slider(IDC_DETAIL_SUCTION_SLIDER),
       mfc_stub::ok()});
  EXPECT_EQ(DetailSettings[static_cast<int>(Detail_Setting::VacuumIndex)], 1);
}

// Each slider is moved to 1 without a drag and then sent NM_OUTOFMEMORY. The notification is
// answered with 0 and the boxes keep their numbers, so the stray position is never copied.
TEST_F(Detail_Setting_Dialog_Test, ASliderOutOfMemoryIsAnsweredAndChangesNothing) {
  run({mfc_stub::inspect([](HWND dialog) {
         for (int id : {IDC_DETAIL_DENSITY_SLIDER, IDC_DETAIL_DRYING_SLIDER, IDC_DETAIL_FEED_SLIDER,
                        IDC_DETAIL_SUCTION_SLIDER}) {
           HWND slider = GetDlgItem(dialog, id);
           SendMessageW(slider, TBM_SETPOS, FALSE, 1);  // moved without a drag, not drawn
           NMHDR notify{slider, static_cast<UINT_PTR>(id), NM_OUTOFMEMORY};
           EXPECT_EQ(SendMessageW(dialog, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&notify)), 0)
               << id;
         }
         EXPECT_EQ(text(dialog, IDC_DETAIL_DENSITY), L"12");
         EXPECT_EQ(text(dialog, IDC_DETAIL_DRYING), L"30");
         EXPECT_EQ(text(dialog, IDC_DETAIL_FEED), L"-7");
       }),
       mfc_stub::ok()});
  EXPECT_EQ(DetailSettings, kStarting);
}

TEST_F(Detail_Setting_Dialog_Test, ChosenRowsAreHandedOver) {
  run({mfc_stub::select(IDC_DETAIL_CUT, 3), mfc_stub::select(IDC_DETAIL_PLATEN, 0),
       mfc_stub::select(IDC_DETAIL_EJECT, 2), mfc_stub::ok()});
  EXPECT_EQ(DetailSettings, (Detail_Values{3, -7, 12, 30, 5, 3, 0, 2}));
}

TEST_F(Detail_Setting_Dialog_Test, StoredValuesOutOfRangeAreClampedAsItOpens) {
  // Index order is cut, feed, density, drying, thickness, suction, platen, eject; the feed,
  // density, drying and thickness values are all past their limits.
  DetailSettings = {7, 1000, -120, 100, 100, 9, -1, 4};
  run({mfc_stub::inspect([](HWND dialog) {
         EXPECT_EQ(text(dialog, IDC_DETAIL_DENSITY), L"-50");
         EXPECT_EQ(text(dialog, IDC_DETAIL_DRYING), L"50");
         EXPECT_EQ(text(dialog, IDC_DETAIL_FEED), L"70");
         EXPECT_EQ(text(dialog, IDC_DETAIL_THICKNESS), L"16");
         EXPECT_EQ(slider_position(dialog, IDC_DETAIL_DENSITY_SLIDER), -50);
         EXPECT_EQ(slider_position(dialog, IDC_DETAIL_SUCTION_SLIDER), 4);
         // A row outside its table selects nothing.
         EXPECT_EQ(selection(dialog, IDC_DETAIL_CUT), CB_ERR);
         EXPECT_EQ(selection(dialog, IDC_DETAIL_PLATEN), CB_ERR);
         EXPECT_EQ(selection(dialog, IDC_DETAIL_EJECT), CB_ERR);
       }),
       mfc_stub::ok()});
  // Each text too long for its box was refused by the class library's check as the dialog opened.
  EXPECT_EQ(message_texts(), (std::vector<std::wstring>{
                                 L"Enter no more than 3 characters.", L"Enter no more than 2 characters.",
                                 L"Enter no more than 3 characters.", L"Enter no more than 2 characters."}));
  // Suction and the rows keep the stored numbers, as the user changed none of them.
  EXPECT_EQ(DetailSettings, (Detail_Values{7, 70, -50, 50, 16, 9, -1, 4}));
}

TEST_F(Detail_Setting_Dialog_Test, StoredValuesThatFitTheirBoxesAreClampedWithoutAMessage) {
  // "-71", "51" and "-1" fit their boxes, so only clamping happens: to -70, 50 and 0, with
  // thickness 0 raised to 1. Suction -3 passes through, as nothing moved its slider.
  DetailSettings = {0, -71, 51, -1, 0, -3, 0, 0};
  run({mfc_stub::ok()});
  EXPECT_TRUE(win32_stub::message_boxes().empty());
  EXPECT_EQ(DetailSettings, (Detail_Values{0, -70, 50, 0, 1, -3, 0, 0}));
}

TEST_F(Detail_Setting_Dialog_Test, ResetToDefaultsShowsTheSlotsRow) {
  PaperSlot = 2;
  // Reset fills the boxes, sliders and lists from the row of PaperSlot 2, which chooses "Thin
  // Paper".
  run({mfc_stub::click(IDC_DETAIL_RESET), mfc_stub::inspect([](HWND dialog) {
         EXPECT_EQ(text(dialog, IDC_DETAIL_DENSITY), L"0");
         EXPECT_EQ(text(dialog, IDC_DETAIL_DRYING), L"0");
         EXPECT_EQ(text(dialog, IDC_DETAIL_FEED), L"0");
         EXPECT_EQ(text(dialog, IDC_DETAIL_THICKNESS), L"1");
         EXPECT_EQ(slider_position(dialog, IDC_DETAIL_DENSITY_SLIDER), 0);
         EXPECT_EQ(slider_position(dialog, IDC_DETAIL_DRYING_SLIDER), 0);
         EXPECT_EQ(slider_position(dialog, IDC_DETAIL_FEED_SLIDER), 0);
         EXPECT_EQ(slider_position(dialog, IDC_DETAIL_SUCTION_SLIDER), 0);
         EXPECT_EQ(selected_text(dialog, IDC_DETAIL_CUT), L"Thin Paper");
         EXPECT_EQ(selected_text(dialog, IDC_DETAIL_PLATEN), L"Auto");
         EXPECT_EQ(selected_text(dialog, IDC_DETAIL_EJECT), L"Auto");
         EXPECT_EQ(items(dialog, IDC_DETAIL_CUT).size(), 4u);  // refilled, not added to
       }),
       mfc_stub::cancel()});
  // Cancel after a reset hands over nothing.
  EXPECT_EQ(DetailSettings, kStarting);

  run({mfc_stub::click(IDC_DETAIL_RESET), mfc_stub::ok()});
  // The same reset followed by OK hands over slot 2's row, in Detail_Values order.
  EXPECT_EQ(DetailSettings, (Detail_Values{1, 0, 0, 0, 1, 0, 0, 0}));
}

TEST_F(Detail_Setting_Dialog_Test, ResetToDefaultsOfTheLastPhotoQualityPaperAt720Dpi) {
  PaperSlot = 49;
  run({mfc_stub::click(IDC_DETAIL_RESET), mfc_stub::ok()});
  // Slot 49 differs from slot 2 in its thickness of 3 and its cut row 0.
  EXPECT_EQ(DetailSettings, (Detail_Values{0, 0, 0, 0, 3, 0, 0, 0}));
}

TEST_F(Detail_Setting_Dialog_Test, ResetToDefaultsOutsideTheTableChangesNothing) {
  // Each slot here is outside the table, so reset leaves kStarting as it was.
  for (int32_t slot : {-1, 64, 1000}) {
    PaperSlot = slot;
    run({mfc_stub::click(IDC_DETAIL_RESET), mfc_stub::ok()});
    EXPECT_EQ(DetailSettings, kStarting) << slot;
  }
}

TEST_F(Detail_Setting_Dialog_Test, EscapeCancels) {
  // The typed "1" is dropped, because escape closes the dialog with IDCANCEL.
  run({select_all(IDC_DETAIL_DENSITY), mfc_stub::type(IDC_DETAIL_DENSITY, L"1"), mfc_stub::escape()});
  EXPECT_EQ(DetailSettings, kStarting);
  EXPECT_EQ(mfc_stub::modal_runs().back().result, IDCANCEL);
  EXPECT_FALSE(mfc_stub::modal_runs().back().ranDry);
}

// The "Paper Config..." button of the custom-properties dialog.
class Paper_Config_Button_Test : public Dialog_Test {};

constexpr int kPaperConfigButton = 1032;
constexpr int kPaperCombo = 1002;
constexpr int kPhotoQualityInkSet = 1037;

// The four cases fit slot = paper + 7 for photo quality + 32 at 720 dpi: 10 + 7 + 32 = 49, 10 + 7
// = 17, and 2 + 32 = 34.
TEST_F(Paper_Config_Button_Test, SetsThePaperSlotOfTheCurrentPaper) {
  struct Case {
    float dpi;
    bool photoQuality;
    int paper;
    int32_t slot;
  };
  const Case cases[] = {{720.0f, true, 10, 49}, {360.0f, true, 10, 17}, {360.0f, false, 0, 0}, {720.0f, false, 2, 34}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dpi << " dpi, paper " << c.paper);
    select(L"A4_Roll_Paper_Portrait", 0, c.dpi);
    // PaperSlot is set to -5 so that a click which never reached the detail dialog shows as -5
    // rather than as a valid slot.
    PaperSlot = -5;
    int32_t seen = -5;
    // The slot is read while the detail dialog is open, which is when the button has set it.
    mfc_stub::queue_actions(kDetailSettingTemplate, {mfc_stub::inspect([&](HWND) { seen = PaperSlot; }),
                                                     mfc_stub::cancel()});
    std::vector<User_Action> actions;
    if (c.photoQuality) actions.push_back(mfc_stub::check(kPhotoQualityInkSet));
    actions.push_back(mfc_stub::select(kPaperCombo, c.paper));
    actions.push_back(mfc_stub::click(kPaperConfigButton));
    actions.push_back(mfc_stub::cancel());
    run_dialog(std::move(actions));
    EXPECT_EQ(seen, c.slot);
  }
}

// Only OK of the paper configuration dialog clears the permission, even with nothing changed;
// cancel and escape leave it at 1.
TEST_F(Paper_Config_Button_Test, OkRefusesExportEvenWithoutChanges) {
  struct Case {
    User_Action close;
    int32_t exportAllowed;
  };
  const Case cases[] = {{mfc_stub::ok(), 0}, {mfc_stub::cancel(), 1}, {mfc_stub::escape(), 1}};
  for (const Case& c : cases) {
    mfc_stub::queue_actions(kDetailSettingTemplate, {c.close});
    int32_t before = -1, after = -1;
    run_dialog({mfc_stub::inspect([&](HWND) {
                  ExportAllowed = 1;  // as after OK of the custom-properties dialog
                  before = ExportAllowed;
                }),
                mfc_stub::click(kPaperConfigButton), mfc_stub::inspect([&](HWND) { after = ExportAllowed; }),
                mfc_stub::cancel()});
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, c.exportAllowed);
  }
}

TEST_F(Paper_Config_Button_Test, OpensOnTheCurrentPaperAndHandsItsValuesBack) {
  // The fixture's paper is at 720 dpi, so the detail dialog opens on the 720-dpi keys.
  store(Custom_Data_Key::InkDensity_720, 12);
  store(Custom_Data_Key::PaperThick_720, 4);
  mfc_stub::queue_actions(kDetailSettingTemplate,
                          {mfc_stub::inspect([](HWND dialog) {
                             EXPECT_EQ(text(dialog, IDC_DETAIL_DENSITY), L"12");
                             EXPECT_EQ(text(dialog, IDC_DETAIL_THICKNESS), L"4");
                           }),
                           select_all(IDC_DETAIL_DENSITY), mfc_stub::type(IDC_DETAIL_DENSITY, L"-25"), mfc_stub::ok()});
  EXPECT_TRUE(run_dialog({mfc_stub::click(kPaperConfigButton), mfc_stub::ok()}));
  // The typed -25 reaches the custom data only through both OKs, the detail dialog's and then the
  // outer one; thickness comes back as it was.
  EXPECT_EQ(stored(Custom_Data_Key::InkDensity_720), -25);
  EXPECT_EQ(stored(Custom_Data_Key::PaperThick_720), 4);
}

}  // namespace
