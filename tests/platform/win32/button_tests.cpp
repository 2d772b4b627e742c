// Buttons: clicks, check states and radio groups, each changed before the parent hears of it.
#include <windows.h>

#include "control_test.h"

namespace {

using namespace control_test;

// The fixture's dialog items, plus events(), the log of notifications the parent received.
class Buttons : public ControlTest {};

// click answers true when the click was delivered. A push button keeps no check state, so it still
// reads unchecked afterwards.
TEST_F(Buttons, APushButtonClickReachesTheParentAsBnClicked) {
  EXPECT_TRUE(win32_stub::click(item(kPush)));
  ASSERT_EQ(events().size(), 1u);
  EXPECT_EQ(events()[0].message, WM_COMMAND);
  EXPECT_EQ(events()[0].id, kPush);
  EXPECT_EQ(events()[0].code, static_cast<UINT>(BN_CLICKED));
  EXPECT_EQ(SendMessageW(item(kPush), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

// Each event records the box's state at the moment of notification. The first event therefore
// shows CHECKED, proving the toggle came first, and the second click toggles it back.
TEST_F(Buttons, AnAutomaticCheckBoxTogglesBeforeItNotifies) {
  const HWND box = item(kAutoCheck);
  EXPECT_TRUE(win32_stub::click(box));
  EXPECT_TRUE(win32_stub::click(box));
  ASSERT_EQ(events().size(), 2u);
  EXPECT_EQ(events()[0].state, BST_CHECKED);
  EXPECT_EQ(events()[1].state, BST_UNCHECKED);
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

// A plain check box does not toggle itself: its event still shows unchecked. BM_SETCHECK then
// answers 0 and changes the state without any event.
TEST_F(Buttons, APlainCheckBoxNotifiesAndLeavesItsStateToTheProgram) {
  const HWND box = item(kManualCheck);
  EXPECT_TRUE(win32_stub::click(box));
  ASSERT_EQ(events().size(), 1u);
  EXPECT_EQ(events()[0].state, BST_UNCHECKED);
  EXPECT_EQ(SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0), 0);
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(events().size(), 1u);  // setting the state tells nobody
}

// set_check compares with the current state first. Asking an unchecked box for false does nothing,
// while asking for true clicks once and notifies.
TEST_F(Buttons, SetCheckClicksOnlyWhenTheStateDiffers) {
  const HWND box = item(kAutoCheck);
  EXPECT_TRUE(win32_stub::set_check(box, false));
  EXPECT_TRUE(events().empty());
  EXPECT_TRUE(win32_stub::set_check(box, true));
  EXPECT_EQ(events().size(), 1u);
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
}

// The handler samples all three radios at each notification. A second click on an already checked
// C still notifies and keeps C checked, and kOtherRadio, checked beforehand, is left alone.
TEST_F(Buttons, ARadioButtonIsCheckedAndItsGroupClearedBeforeItNotifies) {
  SendMessageW(item(kOtherRadio), BM_SETCHECK, BST_CHECKED, 0);
  std::vector<std::vector<LRESULT>> seen;
  on_event() = [&](const Event&) {
    seen.push_back({SendMessageW(item(kRadioA), BM_GETCHECK, 0, 0), SendMessageW(item(kRadioB), BM_GETCHECK, 0, 0),
                    SendMessageW(item(kRadioC), BM_GETCHECK, 0, 0)});
  };
  EXPECT_TRUE(win32_stub::click(item(kRadioA)));
  EXPECT_TRUE(win32_stub::click(item(kRadioC)));
  EXPECT_TRUE(win32_stub::click(item(kRadioC)));
  const std::vector<std::vector<LRESULT>> expected{{1, 0, 0}, {0, 0, 1}, {0, 0, 1}};
  EXPECT_EQ(seen, expected);
  // The static that starts the next group ends this one: the other group keeps its check.
  EXPECT_EQ(SendMessageW(item(kOtherRadio), BM_GETCHECK, 0, 0), BST_CHECKED);
}

// A disabled box, a group box, a list and a handle that is no window all refuse the click: it
// answers false, no state changes and no event is logged.
TEST_F(Buttons, WhatTakesNoClickIsNotClicked) {
  EnableWindow(item(kAutoCheck), FALSE);
  EXPECT_FALSE(win32_stub::click(item(kAutoCheck)));
  EXPECT_FALSE(win32_stub::click(item(kGroupBox)));
  EXPECT_FALSE(win32_stub::click(item(kList)));
  EXPECT_FALSE(win32_stub::click(reinterpret_cast<HWND>(0x7)));
  EXPECT_EQ(SendMessageW(item(kAutoCheck), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_TRUE(events().empty());
}

// A popup radio has no siblings, so clicking it checks only itself, and kRadioA in the dialog
// keeps its check.
TEST_F(Buttons, ATopLevelRadioButtonIsAGroupOfItsOwn) {
  const HWND radio = CreateWindowExW(0, L"Button", L"Alone", WS_POPUP | WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 0, 10, 10,
                                     nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(radio, nullptr);
  SendMessageW(item(kRadioA), BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_TRUE(win32_stub::click(radio));
  EXPECT_EQ(SendMessageW(radio, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(item(kRadioA), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_TRUE(events().empty());  // no parent to tell
  DestroyWindow(radio);
}

// BM_SETCHECK is ignored by both kinds, so each still reads unchecked.
TEST_F(Buttons, PushButtonsAndGroupBoxesHaveNoCheckState) {
  for (const int id : {kPush, kGroupBox}) {
    SendMessageW(item(id), BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageW(item(id), BM_GETCHECK, 0, 0), BST_UNCHECKED) << id;
  }
}

}  // namespace
