// The control classes over the window table's controls of a modeless test dialog.
#include "mfc_test.h"
#include "test_dialog.h"

namespace {

class Controls : public MfcTest {
 protected:
  // Each test gets a modeless dialog made from kTestTemplate, with `combo` attached to its
  // IDC_LIST control.
  void SetUp() override {
    MfcTest::SetUp();
    ASSERT_TRUE(dialog.Create(kTestTemplate));
    combo.Attach(GetDlgItem(dialog.m_hWnd, IDC_LIST));
    // The list is emptied so every test counts items from zero, whatever the dialog put in it.
    combo.ResetContent();
  }
  void TearDown() override {
    // `combo` is detached before the window goes, so the object holds no handle to a destroyed
    // window.
    combo.Detach();
    dialog.DestroyWindow();
    MfcTest::TearDown();
  }

  CTestDlg dialog;
  CComboBox combo;
};

TEST_F(Controls, ComboItemsTextsAndData) {
  EXPECT_EQ(combo.AddString(L"Plain Paper"), 0);
  EXPECT_EQ(combo.AddString(L"Photo Paper"), 1);
  // Inserting at 0 puts "Film" first and moves the other items down; 9 is past the end and fails
  // with CB_ERR.
  EXPECT_EQ(combo.InsertString(0, L"Film"), 0);
  EXPECT_EQ(combo.InsertString(9, L"Nowhere"), CB_ERR);
  EXPECT_EQ(combo.GetCount(), 3);
  // Now the items are Film, Plain Paper and Photo Paper, so item 2 is "Photo Paper".
  EXPECT_EQ(combo.SetItemData(2, 0x1234), 0);
  EXPECT_EQ(combo.GetItemData(2), 0x1234u);
  // Item 1 is "Plain Paper", 11 characters.
  EXPECT_EQ(combo.GetLBTextLen(1), 11);
  CString text(L"stale");
  combo.GetLBText(2, text);
  EXPECT_EQ(text, L"Photo Paper");
  // Reading a missing item empties the text; it does not keep "Photo Paper".
  combo.GetLBText(3, text);
  EXPECT_EQ(text, L"");
  EXPECT_EQ(combo.GetLBTextLen(3), CB_ERR);
  // DeleteString answers the number of items left: 3 - 1 = 2.
  EXPECT_EQ(combo.DeleteString(0), 2);
  EXPECT_EQ(combo.DeleteString(5), CB_ERR);
}

TEST_F(Controls, ComboSelectionAndThePrefixMatch) {
  for (const wchar_t* name : {L"Plain Paper", L"Photo Paper", L"Plain Film"}) combo.AddString(name);
  EXPECT_EQ(combo.GetCurSel(), CB_ERR);
  struct Case {
    int startAfter;
    const wchar_t* text;
    int found;
  };
  // FindString looks after `startAfter`, wraps round and matches a prefix regardless of case:
  // after item 0, "pl" finds "Plain Film" at 2; after 2 it wraps to 0. "Paper" is no item's
  // prefix, and a text longer than the item matches nothing.
  const Case cases[] = {{-1, L"pl", 0}, {0, L"pl", 2}, {2, L"pl", 0}, {-1, L"PHOTO", 1}, {-1, L"Paper", CB_ERR}, {-1, L"Plain Paper!", CB_ERR}};
  for (const Case& c : cases) {
    // The selection is set to 1 before each case, so after a miss the check below knows what
    // selection to expect.
    combo.SetCurSel(1);
    EXPECT_EQ(combo.FindString(c.startAfter, c.text), c.found) << c.text << " after " << c.startAfter;
    EXPECT_EQ(combo.SelectString(c.startAfter, c.text), c.found) << c.text << " after " << c.startAfter;
    EXPECT_EQ(combo.GetCurSel(), c.found == CB_ERR ? 1 : c.found) << c.text;  // a miss keeps the selection
  }
  // -1 clears the selection and answers CB_ERR; 3 is past the end.
  EXPECT_EQ(combo.SetCurSel(-1), CB_ERR);
  EXPECT_EQ(combo.GetCurSel(), CB_ERR);
  EXPECT_EQ(combo.SetCurSel(3), CB_ERR);
}

TEST_F(Controls, ComboDropDownNotifiesItsParent) {
  // Closing the list sends the parent a close-up that it logs after "init"; opening it adds
  // nothing to the log.
  combo.ShowDropDown(TRUE);
  EXPECT_TRUE(combo.GetDroppedState());
  combo.ShowDropDown(FALSE);
  EXPECT_FALSE(combo.GetDroppedState());
  EXPECT_EQ(dialog.events, Events({L"init", L"closeup"}));
}

TEST_F(Controls, EditSelectionLimitAndText) {
  CEdit edit;
  ASSERT_TRUE(edit.Attach(GetDlgItem(dialog.m_hWnd, IDC_NUMBER)));
  // The edit starts at 32767 characters; LimitText() with no argument raises the limit to
  // 0x7FFFFFFE.
  EXPECT_EQ(edit.GetLimitText(), 32767u);
  edit.SetLimitText(5);
  EXPECT_EQ(edit.GetLimitText(), 5u);
  edit.LimitText();
  EXPECT_EQ(edit.GetLimitText(), 0x7FFFFFFEu);
  edit.SetWindowText(L"123456");
  EXPECT_EQ(edit.GetWindowTextLength(), 6);
  // An end of -1 selects to the end of the text, so GetSel gives end 6 for "123456".
  edit.SetSel(1, -1);
  int start = 0, end = 0;
  edit.GetSel(start, end);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 6);
  edit.Detach();
}

TEST_F(Controls, ButtonsCheckWithoutNotifying) {
  CButton box;
  ASSERT_TRUE(box.Attach(GetDlgItem(dialog.m_hWnd, IDC_OPTION)));
  // Setting checks directly or through the dialog changes the state without notifying, so the log
  // still holds only "init".
  box.SetCheck(BST_CHECKED);
  EXPECT_EQ(box.GetCheck(), BST_CHECKED);
  EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_OPTION), static_cast<UINT>(BST_CHECKED));
  dialog.CheckDlgButton(IDC_OPTION, BST_UNCHECKED);
  EXPECT_EQ(box.GetCheck(), BST_UNCHECKED);
  // The radio button for IDC_SECOND is checked and the others in the range IDC_FIRST to IDC_THIRD
  // are cleared.
  dialog.CheckRadioButton(IDC_FIRST, IDC_THIRD, IDC_SECOND);
  EXPECT_EQ(check_states(dialog.m_hWnd, IDC_FIRST, IDC_THIRD), L"1002:0 1003:1 1004:0");
  EXPECT_EQ(dialog.events, Events({L"init"}));
  box.Detach();
}

TEST_F(Controls, EnablingAndTexts) {
  CWnd* item = dialog.GetDlgItem(IDC_UNAVAILABLE);
  EXPECT_FALSE(item->IsWindowEnabled());
  // EnableWindow answers nonzero because the window was disabled until now.
  EXPECT_TRUE(item->EnableWindow(TRUE));  // it was disabled
  EXPECT_TRUE(item->IsWindowEnabled());
  dialog.SetDlgItemText(IDC_UNAVAILABLE, L"Available");
  CString text;
  // GetDlgItemText answers the length of "Available", 9.
  EXPECT_EQ(dialog.GetDlgItemText(IDC_UNAVAILABLE, text), 9);
  EXPECT_EQ(text, L"Available");
  EXPECT_EQ(item->GetParent(), &dialog);
  EXPECT_EQ(dialog.GetDlgItem(4242), nullptr);
}

TEST_F(Controls, ASubclassedControlHasOneObjectUntilItLetsGo) {
  CComboBox first, second;
  // Subclassing gives the control one permanent object; while `first` holds it, `second` is
  // refused, and an id the dialog lacks leaves `second` with no window.
  EXPECT_TRUE(first.SubclassDlgItem(IDC_DROPDOWN, &dialog));
  EXPECT_EQ(CWnd::FromHandlePermanent(first.m_hWnd), &first);
  EXPECT_FALSE(second.SubclassDlgItem(IDC_DROPDOWN, &dialog));
  EXPECT_FALSE(second.SubclassDlgItem(4242, &dialog));
  EXPECT_EQ(second.m_hWnd, nullptr);
  // Letting go answers the control's own window and drops the permanent object, so `second` can
  // take the control, and the window stays.
  const HWND window = first.UnsubclassWindow();
  EXPECT_EQ(window, GetDlgItem(dialog.m_hWnd, IDC_DROPDOWN));
  EXPECT_EQ(CWnd::FromHandlePermanent(window), nullptr);
  EXPECT_TRUE(second.SubclassWindow(window));
  EXPECT_TRUE(IsWindow(window));
  second.UnsubclassWindow();
}

TEST_F(Controls, SliderRangePositionAndTicks) {
  CSliderCtrl& slider = dialog.slider;  // bound by the opening data exchange
  ASSERT_NE(slider.m_hWnd, nullptr);
  slider.SetRange(-50, 50, TRUE);
  // Ticks every 50 over -50 to 50 fall at -50, 0 and 50.
  slider.SetTicFreq(50);
  EXPECT_EQ(slider.GetNumTics(), 3u);  // both ends and 0
  // SetPageSize answers the page size it replaces, 20.
  EXPECT_EQ(slider.SetPageSize(1), 20);
  EXPECT_EQ(slider.GetPageSize(), 1);
  slider.SetPos(-7);
  EXPECT_EQ(slider.GetPos(), -7);
  // 120 is past the range and is held at 50.
  slider.SetPos(120);
  EXPECT_EQ(slider.GetPos(), 50);
  // Narrowing the range to 0 to 4 brings the position down from 50 to 4.
  slider.SetRangeMin(0);
  slider.SetRangeMax(4);
  int low = -1, high = -1;
  slider.GetRange(low, high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 4);
  EXPECT_EQ(slider.GetRangeMin(), 0);
  EXPECT_EQ(slider.GetRangeMax(), 4);
  EXPECT_EQ(slider.GetPos(), 4);
  // 2 is set as a tick of its own; with ticks every 100 over 0 to 4 nothing falls inside, so
  // clearing the set ticks leaves only the two ends.
  EXPECT_TRUE(slider.SetTic(2));
  slider.SetTicFreq(100);
  EXPECT_EQ(slider.GetNumTics(), 3u);  // 0, 2, 4
  slider.ClearTics();
  EXPECT_EQ(slider.GetNumTics(), 2u);
}

TEST_F(Controls, MessageBoxesAreOwnedByTheWindowAndCaptionedWithTheApplication) {
  // With no answer queued a message box answers IDOK; the queued IDCANCEL answers the second one.
  EXPECT_EQ(dialog.MessageBox(L"Look", L"Title", MB_OKCANCEL), IDOK);
  test_state::queue_answer(win32_stub::kMessageBoxW, IDCANCEL);
  EXPECT_EQ(dialog.MessageBox(L"Again"), IDCANCEL);
  const std::vector<win32_stub::MessageBoxRecord> boxes = win32_stub::message_boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].owner, dialog.m_hWnd);
  EXPECT_EQ(boxes[0].caption, L"Title");
  EXPECT_EQ(boxes[0].type, MB_OKCANCEL);
  EXPECT_EQ(boxes[1].caption, L"mfc_tests");  // no application object: the module's file stem
}

TEST(NullWindow, NoWindowHasNoObjectAndAnUnattachedObjectNoWindow) {
  // A null handle has no object, and an object never attached has no window.
  EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
  CWnd unattached;
  EXPECT_EQ(unattached.GetSafeHwnd(), nullptr);
}

}  // namespace
