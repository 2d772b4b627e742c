// CFileDialog: what each dialog records, the queued answers, and the chosen path's parts.
#include <gtest/gtest.h>

#include <afxdlgs.h>
#include <mfc_stub/file_dialogs.h>

#include <string>

namespace {

// Both steps clear the shared test state, so neither the queued answers nor the dialog records of
// one test reach the next.
class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { test_state::reset(); }
  void TearDown() override { test_state::reset(); }
};

constexpr wchar_t kFilter[] = L"Advanced Definitions (zarvo9r.px_)|*.px_||";

TEST_F(FileDialogTest, ASaveDialogRecordsWhatItShowsAndAnswersTheQueuedPath) {
  // The queued path becomes the answer of the next DoModal, whatever file name the dialog was
  // constructed with.
  mfc_stub::queue_file_dialog_answer(L"D:\\exports\\named.txt");
  CFileDialog dialog(FALSE, L"px_", L"zarvo9r.px_", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter, nullptr, 0, TRUE);
  dialog.m_ofn.lpstrInitialDir = L"c:\\";
  dialog.m_ofn.lpstrTitle = L"Select Folder";
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetPathName(), L"D:\\exports\\named.txt");
  EXPECT_EQ(dialog.GetFileName(), L"named.txt");
  EXPECT_EQ(dialog.GetFileExt(), L"txt");
  EXPECT_EQ(dialog.GetFileTitle(), L"named");
  EXPECT_STREQ(dialog.m_ofn.lpstrFileTitle, L"named.txt");
  // The file name of "D:\exports\named.txt" starts at index 11, after "D:\exports\", which takes
  // 11 characters.
  EXPECT_EQ(dialog.m_ofn.nFileOffset, 11);
  // The dot of "named.txt" is at index 16, so the extension starts one past it, at 17.
  EXPECT_EQ(dialog.m_ofn.nFileExtension, 17);

  // One record is made for each DoModal, holding what the dialog was given and how it was
  // answered.
  const std::vector<mfc_stub::File_Dialog_Record> shown = mfc_stub::file_dialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_FALSE(shown[0].open);
  EXPECT_EQ(shown[0].defaultExtension, L"px_");
  EXPECT_EQ(shown[0].fileName, L"zarvo9r.px_");
  EXPECT_EQ(shown[0].flags, DWORD{OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT});
  // The record keeps the filter as the caller wrote it, with bars; only m_ofn gets the terminators
  // checked in the next test.
  EXPECT_EQ(shown[0].filter, kFilter);
  EXPECT_EQ(shown[0].initialFolder, L"c:\\");
  EXPECT_EQ(shown[0].title, L"Select Folder");
  EXPECT_TRUE(shown[0].vistaStyle);
  EXPECT_EQ(shown[0].result, IDOK);
  EXPECT_EQ(shown[0].path, L"D:\\exports\\named.txt");
  EXPECT_TRUE(shown[0].answered);
}

TEST_F(FileDialogTest, TheFilterReachesTheSystemWithTerminatorsForBars) {
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, L"A (*.a)|*.a|B|*.b||");
  // std::size counts the literal's implicit terminator too, so the comparison also covers the
  // final double terminator.
  const wchar_t expected[] = L"A (*.a)\0*.a\0B\0*.b\0";  // and the closing terminator
  ASSERT_NE(dialog.m_ofn.lpstrFilter, nullptr);
  // The string is built with an explicit length, because a plain C-string read would stop at the
  // first embedded terminator.
  EXPECT_EQ(std::wstring(dialog.m_ofn.lpstrFilter, std::size(expected)), std::wstring(expected, std::size(expected)));
  dialog.DoModal();
  EXPECT_EQ(mfc_stub::file_dialogs().at(0).filter, L"A (*.a)|*.a|B|*.b||");
  EXPECT_TRUE(mfc_stub::file_dialogs().at(0).open);
  EXPECT_EQ(mfc_stub::file_dialogs().at(0).flags, DWORD{OFN_FILEMUSTEXIST});

  // With only the open/save flag given there is no filter, and the flags come from the
  // constructor's default.
  CFileDialog bare(TRUE);
  EXPECT_EQ(bare.m_ofn.lpstrFilter, nullptr);
  EXPECT_EQ(bare.m_ofn.Flags, DWORD{OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT}) << "the library's default";
  bare.DoModal();
  // A null filter is recorded as an empty string.
  EXPECT_EQ(mfc_stub::file_dialogs().at(1).filter, L"");
}

TEST_F(FileDialogTest, AnswersComeInOrderAndNoneQueuedIsACancel) {
  // A queued nullopt is a cancel that still counts as answered; once the queue is empty the third
  // dialog is a cancel with answered false.
  mfc_stub::queue_file_dialog_answer(std::nullopt);
  mfc_stub::queue_file_dialog_answer(L"/data/zarvo9r.px_");
  struct Expected {
    INT_PTR result;
    bool answered;
    const wchar_t* pathName;
  } expected[] = {{IDCANCEL, true, L"*.px_"}, {IDOK, true, L"/data/zarvo9r.px_"}, {IDCANCEL, false, L"*.px_"}};
  for (const Expected& e : expected) {
    CFileDialog dialog(TRUE, L"px_", L"*.px_", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kFilter);
    EXPECT_EQ(dialog.DoModal(), e.result);
    // After a cancel, GetPathName gives back the initial file name "*.px_" unchanged.
    EXPECT_EQ(dialog.GetPathName(), e.pathName) << "a cancel leaves the initial name";
  }
  const std::vector<mfc_stub::File_Dialog_Record> shown = mfc_stub::file_dialogs();
  ASSERT_EQ(shown.size(), 3u);
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].result, expected[i].result) << i;
    EXPECT_EQ(shown[i].answered, expected[i].answered) << i;
  }
  EXPECT_EQ(shown[1].path, L"/data/zarvo9r.px_");
  EXPECT_EQ(shown[0].path, L"");
  // With no initial name and no answer, the file name is empty.
  EXPECT_EQ(CFileDialog(TRUE).GetFileName(), L"");
}

TEST_F(FileDialogTest, APathThatDoesNotFitTheBufferIsACancel) {
  // 1 slash plus MAX_PATH - 2 = 258 letters makes 259 characters, so with its terminator the path
  // fills the 260-character buffer exactly; one more character no longer fits.
  const std::wstring longest = L"/" + std::wstring(MAX_PATH - 2, L'a');  // 259 characters and the terminator
  mfc_stub::queue_file_dialog_answer(longest + L"b");
  mfc_stub::queue_file_dialog_answer(longest);
  CFileDialog first(TRUE);
  EXPECT_EQ(first.DoModal(), IDCANCEL);
  EXPECT_EQ(first.GetPathName(), L"");
  CFileDialog second(TRUE);
  EXPECT_EQ(second.DoModal(), IDOK);
  EXPECT_EQ(second.GetPathName(), longest.c_str());
  // The path has no dot, so there is no extension.
  EXPECT_EQ(second.GetFileExt(), L"") << "no dot";

  // The initial name is 262 characters; it is cut to the 259 that fit with the terminator.
  CFileDialog cut(TRUE, nullptr, (longest + L"xyz").c_str());
  EXPECT_EQ(cut.GetPathName(), longest.c_str()) << "the initial name is cut to the buffer";
}

TEST_F(FileDialogTest, AResetForgetsAnswersAndRecords) {
  mfc_stub::queue_file_dialog_answer(L"/x/y.px_");
  CFileDialog(TRUE).DoModal();
  mfc_stub::queue_file_dialog_answer(L"/x/z.px_");
  // The reset drops the second queued answer too, so the next dialog finds nothing queued and is
  // cancelled unanswered.
  test_state::reset();
  EXPECT_TRUE(mfc_stub::file_dialogs().empty());
  CFileDialog dialog(TRUE);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_FALSE(mfc_stub::file_dialogs().at(0).answered);
}

}  // namespace
