// Message boxes: recorded, printed, answered without waiting.
#include <windows.h>

#include <string>

#include "win32_test.h"

namespace {

using MessageBoxTest = Win32Test;

TEST_F(MessageBoxTest, RecordsAndPrintsTheBoxAndAnswersAtOnce) {
  // The owner is a made-up handle; the test checks only that the stub records it as given, so it
  // is never used as a real window.
  const HWND owner = reinterpret_cast<HWND>(0x1234);
  // Stderr is captured because the stub prints each box there: the caption in UTF-8, then ": ",
  // the text and a newline.
  testing::internal::CaptureStderr();
  const int answer = MessageBoxW(owner, L"DLL not found: Zarvo_lx9r_en15_32_12Res.dll", L"Gr\u00FC\u00DFe", MB_OK);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Gr\xC3\xBC\xC3\x9F" "e: DLL not found: Zarvo_lx9r_en15_32_12Res.dll\n");
  EXPECT_EQ(answer, IDOK);
  const auto boxes = win32_stub::message_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].owner, owner);
  EXPECT_EQ(boxes[0].text, L"DLL not found: Zarvo_lx9r_en15_32_12Res.dll");
  EXPECT_EQ(boxes[0].caption, L"Gr\u00FC\u00DFe");
  EXPECT_EQ(boxes[0].type, MB_OK);
  EXPECT_EQ(boxes[0].answer, IDOK);
}

TEST_F(MessageBoxTest, AnswersTheAffirmativeButtonOfEachType) {
  const std::pair<UINT, int> cases[] = {{MB_OK, IDOK},
                                        {MB_OKCANCEL, IDOK},
                                        {MB_YESNO, IDYES},
                                        {MB_YESNO | MB_ICONWARNING, IDYES},
                                        {MB_ICONERROR, IDOK}};
  testing::internal::CaptureStderr();
  // With no queued answer, each type gets the first button of its set whatever icon flags are
  // added, so MB_YESNO | MB_ICONWARNING still gives IDYES. The output is captured only to keep it
  // off the console.
  for (const auto& [type, answer] : cases) EXPECT_EQ(MessageBoxW(nullptr, L"t", L"c", type), answer) << type;
  testing::internal::GetCapturedStderr();
}

TEST_F(MessageBoxTest, QueuedAnswersComeFirstInOrder) {
  // Queued answers are used up one per call, in the order they were queued. Once the queue is
  // empty, the third call falls back to IDYES, the default for MB_YESNO.
  test_state::queue_answer(win32_stub::kMessageBoxW, IDNO);
  test_state::queue_answer(win32_stub::kMessageBoxW, IDCANCEL);
  testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBoxW(nullptr, L"1", L"c", MB_YESNO), IDNO);
  EXPECT_EQ(MessageBoxW(nullptr, L"2", L"c", MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(MessageBoxW(nullptr, L"3", L"c", MB_YESNO), IDYES);
  testing::internal::GetCapturedStderr();
  const auto boxes = win32_stub::message_boxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].answer, IDNO);
  EXPECT_EQ(boxes[1].answer, IDCANCEL);
  EXPECT_EQ(boxes[2].answer, IDYES);
}

TEST_F(MessageBoxTest, NullTextsAndResetAreHandled) {
  test_state::queue_answer(win32_stub::kMessageBoxW, IDNO);
  // reset drops the queued IDNO, so the next call gets the default IDOK. A null caption is shown
  // and recorded as Error, and a null text as empty.
  test_state::reset();
  testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBoxW(nullptr, nullptr, nullptr, MB_OK), IDOK) << "reset dropped the queued answer";
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: \n");
  const auto boxes = win32_stub::message_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"");
  EXPECT_EQ(boxes[0].caption, L"Error");
  // A second reset also empties the list of recorded boxes.
  test_state::reset();
  EXPECT_TRUE(win32_stub::message_boxes().empty());
}

}  // namespace
