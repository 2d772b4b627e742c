// The colour picker "color.dll" as the plug-in meets it: loaded by full path from the host's folder,
// bound by name, called with a device context; its answers come from the test state and its calls
// are recorded where the test can read them after the module is gone.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <colorpicker/color_dll.h>
#include <colorpicker_stub/state.h>
#include <win32_stub/gdi.h>
#include <win32_stub/state.h>

#include <vector>

#include "host/test_support/staged.h"

namespace {

// Each test starts and ends with test_state::reset, so queued answers and recorded calls never
// pass from one test to the next; TearDown frees a module a test left loaded.
class ColorPickerTest : public ::testing::Test {
 protected:
  void SetUp() override { test_state::reset(); }
  void TearDown() override {
    if (module_) FreeLibrary(module_);
    test_state::reset();
  }

  // Loads the staged picker and binds its two entry points.
  void load() {
    // The picker is loaded by its full path in the staged host folder, as a wide path.
    module_ = LoadLibraryW(wide(staged::host_dir() / "color.dll").c_str());
    ASSERT_NE(module_, nullptr);
    // Both entry points are looked up by their exported names, and only then checked, so one
    // failed lookup does not hide the other.
    init_ = bound<InitColorDLLProc>(kInitColorDLLName);
    pick_ = bound<DoColorDialogProc>(kDoColorDialogName);
    ASSERT_NE(init_, nullptr);
    ASSERT_NE(pick_, nullptr);
  }
  template <typename Function>
  Function bound(const char* name) const {
    // GetProcAddress's result is cast through void* to the typed function pointer.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
  }
  void unload() {
    // module_ is set to null, so TearDown does not free the module a second time.
    EXPECT_TRUE(FreeLibrary(module_));
    module_ = nullptr;
  }

  HMODULE module_ = nullptr;
  InitColorDLLProc init_ = nullptr;
  DoColorDialogProc pick_ = nullptr;
};

TEST_F(ColorPickerTest, ThePickerAnswersTheQueuedChoiceElseTheIndexItWasGiven) {
  load();
  init_();
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  // Queued answers are used in order: the first call answers 10 and the second -3; once the queue
  // is empty the picker answers the index it was given, so 7 answers 7 and 255 answers 255.
  test_state::queue_answer(colorpicker_stub::kDoColorDialog, 10);
  test_state::queue_answer(colorpicker_stub::kDoColorDialog, -3);
  struct Case {
    int32_t index;
    int32_t answer;
  } cases[] = {{1, 10}, {0, -3}, {7, 7}, {255, 255}};
  for (const Case& c : cases) EXPECT_EQ(pick_(&dc, c.index, 256, 0, 0), c.answer) << c.index;

  const std::vector<colorpicker_stub::Color_Dialog_Call> calls = colorpicker_stub::color_dialog_calls();
  // One record is kept per call, four in all, each with the arguments it was given and the answer
  // it returned.
  ASSERT_EQ(calls.size(), std::size(cases));
  for (size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].index, cases[i].index) << i;
    EXPECT_EQ(calls[i].answer, cases[i].answer) << i;
    EXPECT_EQ(calls[i].count, 256) << i;
    EXPECT_EQ(calls[i].reserved1, 0) << i;
    EXPECT_EQ(calls[i].reserved2, 0) << i;
    EXPECT_TRUE(calls[i].dcGiven) << i;
  }
  EXPECT_EQ(colorpicker_stub::init_calls(), 1ul);
}

TEST_F(ColorPickerTest, ItSeesWhetherThePaletteWasSelectedInTheDeviceContext) {
  load();
  // The buffer holds a LOGPALETTE header up to its entry array plus 256 entries; the vector starts
  // them all at zero.
  std::vector<unsigned char> bytes(offsetof(LOGPALETTE, palPalEntry) + sizeof(PALETTEENTRY) * 256);
  auto* logical = reinterpret_cast<LOGPALETTE*>(bytes.data());
  // 0x300 is the usual LOGPALETTE version.
  logical->palVersion = 0x300;
  logical->palNumEntries = 256;
  CPalette palette;
  ASSERT_TRUE(palette.CreatePalette(logical));
  CDC with;
  ASSERT_TRUE(with.CreateCompatibleDC(nullptr));
  // The palette that was there before is kept, to be selected back after the four calls.
  CPalette* previous = with.SelectPalette(&palette, FALSE);
  CDC without;
  ASSERT_TRUE(without.CreateCompatibleDC(nullptr));
  // `empty` never gets a device context, so its call is recorded as having none, like the call
  // with nullptr.
  CDC empty;

  pick_(&with, 3, 256, 0, 0);
  pick_(&without, 3, 256, 0, 0);
  pick_(&empty, 3, 256, 0, 0);
  pick_(nullptr, 3, 256, 0, 0);
  with.SelectPalette(previous, FALSE);

  struct Expected {
    bool dcGiven;
    bool paletteSelected;
    uint32_t entries;
  } expected[] = {{true, true, 256}, {true, false, 0}, {false, false, 0}, {false, false, 0}};
  const std::vector<colorpicker_stub::Color_Dialog_Call> calls = colorpicker_stub::color_dialog_calls();
  ASSERT_EQ(calls.size(), std::size(expected));
  for (size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].dcGiven, expected[i].dcGiven) << i;
    EXPECT_EQ(calls[i].paletteSelected, expected[i].paletteSelected) << i;
    EXPECT_EQ(calls[i].paletteEntries, expected[i].entries) << i;
    // Nothing is queued, so every call answers the index 3 it was given.
    EXPECT_EQ(calls[i].answer, 3) << i;
  }
}

TEST_F(ColorPickerTest, TheRecordOutlivesTheModuleAndEachLoadIsInitialisedAgain) {
  load();
  init_();
  pick_(nullptr, 5, 256, 0, 0);
  // The call made while the module was loaded is still readable after it is freed, and a second
  // load is initialised again, giving two init calls.
  unload();
  load();
  init_();
  unload();
  EXPECT_EQ(colorpicker_stub::init_calls(), 2ul);
  ASSERT_EQ(colorpicker_stub::color_dialog_calls().size(), 1u);
  EXPECT_EQ(colorpicker_stub::color_dialog_calls()[0].index, 5);

  // Only test_state::reset clears the record: the calls, the init count and the count of calls
  // made.
  test_state::reset();
  EXPECT_EQ(colorpicker_stub::init_calls(), 0ul);
  EXPECT_TRUE(colorpicker_stub::color_dialog_calls().empty());
  EXPECT_EQ(colorpicker_stub::color_dialog_calls_made(), 0ul);
}

TEST_F(ColorPickerTest, TheRecordKeepsTheFirst1024CallsAndCountsThemAll) {
  load();
  // 1030 calls are made: the first 1024 are kept and all are counted. The last one kept is call
  // 1023, whose index is 1023 % 256 = 255.
  for (int32_t i = 0; i < 1030; ++i) pick_(nullptr, i % 256, 256, 0, 0);
  EXPECT_EQ(colorpicker_stub::color_dialog_calls().size(), 1024u);
  EXPECT_EQ(colorpicker_stub::color_dialog_calls_made(), 1030ul);
  EXPECT_EQ(colorpicker_stub::color_dialog_calls().back().index, 1023 % 256);
}

TEST_F(ColorPickerTest, TheLibraryLoaderLoadsAndFreesThroughTheSystem) {
  const std::wstring path = wide(staged::host_dir() / "color.dll");
  const HINSTANCE module = AfxLoadLibrary(path.c_str());
  ASSERT_NE(module, nullptr);
  EXPECT_NE(GetProcAddress(module, kDoColorDialogName), nullptr);
  EXPECT_TRUE(AfxFreeLibrary(module));

  {
    // While `failure` is in scope the stub's LoadLibraryW is made to fail as given; the load
    // answers null with ERROR_MOD_NOT_FOUND.
    const test_state::Failure failure(win32_stub::kLoadLibraryW, test_state::once(1, 0, L"color.dll"));
    EXPECT_EQ(AfxLoadLibrary(path.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_MOD_NOT_FOUND});
  }
  // A file that does not exist fails the load too.
  EXPECT_EQ(AfxLoadLibrary((wide(staged::host_dir()) + L"/none.dll").c_str()), nullptr);
  const std::vector<win32_stub::LoadAttempt> attempts = win32_stub::load_attempts();
  // Three attempts are recorded in order: the load that succeeded, the one made to fail and the
  // missing file.
  ASSERT_EQ(attempts.size(), 3u);
  EXPECT_EQ(attempts[0].path, path);
  EXPECT_TRUE(attempts[0].loaded);
  EXPECT_FALSE(attempts[1].loaded);
  EXPECT_FALSE(attempts[2].loaded);
  EXPECT_FALSE(AfxFreeLibrary(nullptr));
}

}  // namespace
