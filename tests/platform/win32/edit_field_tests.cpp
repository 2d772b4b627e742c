// Edit fields: EN_UPDATE and EN_CHANGE inside the call that changed the text, typing and its limit.
#include <windows.h>

#include "control_test.h"

namespace {

using namespace control_test;

// text() reads the edit's stored text through the stub. codes() lists the notification codes in
// the order the dialog received them.
class EditFields : public ControlTest {
 protected:
  std::wstring text() { return win32_stub::window_info(item(kEdit))->text; }
  std::vector<UINT> codes() {
    std::vector<UINT> found;
    for (const Event& event : events()) found.push_back(event.code);
    return found;
  }
};

// Both notifications are recorded before SetWindowTextW returns. Each already carries the new
// text, because record reads the sender's text at the moment the notification arrives.
TEST_F(EditFields, SettingTheTextNotifiesInsideTheSameCallWithTheNewText) {
  EXPECT_TRUE(SetWindowTextW(item(kEdit), L"-50"));
  const std::vector<UINT> expected{EN_UPDATE, EN_CHANGE};
  EXPECT_EQ(codes(), expected);
  for (const Event& event : events()) {
    EXPECT_EQ(event.id, kEdit);
    EXPECT_EQ(event.text, L"-50");
  }
  // Clearing the events makes the second call's notifications count on their own.
  events().clear();
  // A null text empties the field and still sends EN_UPDATE and EN_CHANGE.
  EXPECT_TRUE(SetDlgItemTextW(dialog_, kEdit, nullptr));
  EXPECT_EQ(codes(), expected);
  EXPECT_EQ(events()[0].text, L"");
}

TEST_F(EditFields, TheLimitHoldsTypingButNotTheProgramsText) {
  const HWND edit = item(kEdit);
  EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 32767);
  SendMessageW(edit, EM_LIMITTEXT, 3, 0);
  EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 3);
  // Three of the four characters fit within the limit. Each accepted character sends an EN_UPDATE
  // and EN_CHANGE pair, and the refused fourth sends EN_MAXTEXT.
  EXPECT_EQ(win32_stub::type_text(edit, L"1234"), 3u);
  EXPECT_EQ(text(), L"123");
  const std::vector<UINT> expected{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_MAXTEXT};
  EXPECT_EQ(codes(), expected);
  // Text set by the program ignores the limit: four characters are stored even though the limit is
  // 3.
  SetWindowTextW(edit, L"-120");
  EXPECT_EQ(text(), L"-120");
  // A limit of 0 asks for the largest limit, which is reported back as 0x7FFFFFFE.
  SendMessageW(edit, EM_LIMITTEXT, 0, 0);
  EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
}

TEST_F(EditFields, TypingGoesAtTheCaretAndReplacesTheSelection) {
  const HWND edit = item(kEdit);
  struct Case {
    const wchar_t* before;
    int start, end;  // EM_SETSEL
    const wchar_t* typed;
    const wchar_t* after;
    size_t taken;
  };
  const Case cases[] = {
      {L"45", 0, 0, L"1", L"145", 1},       // WM_SETTEXT leaves the caret at the start
      {L"45", -1, -1, L"6", L"456", 1},     // -1: the end
      {L"456", 0, -1, L"7", L"7", 1},       // all selected
      {L"456", 2, 1, L"x", L"4x6", 1},      // ends given in either order
      {L"456", 3, 3, L"\b\b", L"4", 2},     // backspace
      {L"", 0, 0, L"\b", L"", 0},           // nothing to erase
      {L"456", 1, 3, L"\b", L"4", 1},       // backspace takes the selection
  };
  for (const Case& c : cases) {
    // The text is set before the selection, because WM_SETTEXT moves the caret back to the start.
    SetWindowTextW(edit, c.before);
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(c.start), c.end);
    // taken counts the characters that had an effect. A backspace in an empty field counts 0.
    EXPECT_EQ(win32_stub::type_text(edit, c.typed), c.taken) << c.before << " " << c.typed;
    EXPECT_EQ(text(), c.after) << c.before << " " << c.typed;
  }
}

TEST_F(EditFields, AParentThatRewritesTheTextWhileTypingIsFollowed) {
  const HWND edit = item(kEdit);
  // The parent cuts every text back to its digits, as a validation as typed does.
  on_event() = [edit](const Event& event) {
    if (event.code != EN_UPDATE) return;
    std::wstring digits;
    for (const wchar_t c : event.text) {
      if (c < L'0' || c > L'9') break;
      digits += c;
    }
    // The handler rewrites only when the text differs. The EN_UPDATE sent by its own
    // SetWindowTextW then carries digits only, and the recursion stops there.
    if (digits != event.text) SetWindowTextW(edit, digits.c_str());
  };
  // Typing 'a' makes the text "4a", which the parent cuts back to "4". The caret ends at 0,
  // because the rewrite went through WM_SETTEXT.
  win32_stub::type_text(edit, L"4a");
  EXPECT_EQ(text(), L"4");
  // Both values start at 9, so the check can tell whether EM_GETSEL wrote them at all.
  DWORD start = 9, end = 9;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 0u);
}

TEST_F(EditFields, ADisabledFieldTakesNoTyping) {
  EnableWindow(item(kEdit), FALSE);
  EXPECT_EQ(win32_stub::type_text(item(kEdit), L"12"), 0u);
  EXPECT_EQ(text(), L"");
  // A refused keystroke must not send any notification either.
  EXPECT_TRUE(events().empty());
}

TEST_F(EditFields, TheSelectionIsAnswered) {
  const HWND edit = item(kEdit);
  SetWindowTextW(edit, L"12345");
  SendMessageW(edit, EM_SETSEL, 1, 4);
  // With null pointers, EM_GETSEL packs the selection into its result: the start in the low word
  // and the end in the high word.
  EXPECT_EQ(SendMessageW(edit, EM_GETSEL, 0, 0), MAKELONG(1, 4));
  EXPECT_EQ(SendMessageW(edit, EM_SCROLLCARET, 0, 0), TRUE);
}

}  // namespace
