// ZV_MOD5 checks the handle and the call order before it reads anything, and refuses blocks it
// cannot read: wrong versions, null blocks and pointers, unterminated paths, impossible bands.
#include <functional>
#include <string>

#include "print_job_fixture.h"

namespace {

// Each refused call answers -2 and writes nothing, and the job stays where it was: only calls in
// the order InitJob, InitPage, BandOut, TerminatePage, DestroyJob move it on.
TEST_F(PrintJobTest, CallsOutOfOrderAnswerMinusTwo) {
  Band_Bytes band(8, 2, 0x00FFFFFF);
  ASSERT_EQ(init_job(), 0);
  // A second InitJob while a job is open is refused; the calls below still succeed on handle_, so
  // the refusal left the open job's handle usable.
  EXPECT_EQ(init_job(), -2);
  // BandOut and TerminatePage need an open page.
  EXPECT_EQ(band_out(band), -2);
  EXPECT_EQ(TerminatePage(handle_), -2);
  ASSERT_EQ(init_page(), 0);
  EXPECT_EQ(init_page(), -2);
  // With a page open, DestroyJob, ResetJob and TerminatePageEx are all refused.
  EXPECT_EQ(DestroyJob(handle_), -2);
  EXPECT_EQ(ResetJob(handle_), -2);
  EXPECT_EQ(TerminatePageEx(handle_), -2);
  ASSERT_EQ(TerminatePage(handle_), 0);
  // After TerminatePage the page is closed, so band and page-end calls are refused again.
  EXPECT_EQ(band_out(band), -2);
  EXPECT_EQ(TerminatePage(handle_), -2);
  EXPECT_EQ(DestroyJob(handle_), 0);
  // Only what the accepted calls wrote came back, in order.
  const printer_stream::Stream stream = decoded();
  ASSERT_EQ(stream.jobs.size(), 1u);
  EXPECT_TRUE(stream.jobs[0].ended);
  ASSERT_EQ(stream.jobs[0].pages.size(), 1u);
  // No BandOut was accepted, so the one page holds no bands.
  EXPECT_TRUE(stream.jobs[0].pages[0].bands.empty());
}

TEST_F(PrintJobTest, WrongHandleAnswersMinusFive) {
  Band_Bytes band(8, 2, 0x00FFFFFF);
  // Handle 1 with no job at all is a wrong handle, -5, not an order error.
  EXPECT_EQ(InitPage(1, blocks_.page.data()), -5);  // no job open
  ASSERT_EQ(init_job(), 0);
  // handle_ + 1 names no job; each call with it is refused with -5 and leaves the real job in its
  // state.
  const uint32_t wrong = handle_ + 1;
  EXPECT_EQ(InitPage(wrong, blocks_.page.data()), -5);
  ASSERT_EQ(init_page(), 0);
  EXPECT_EQ(BandOut(wrong, band.band_rect.data(), band.buffer.data(), 0, band.page_rect.data(), band.extra.data()), -5);
  EXPECT_EQ(TerminatePage(wrong), -5);
  ASSERT_EQ(TerminatePage(handle_), 0);
  EXPECT_EQ(DestroyJob(wrong), -5);
  ASSERT_EQ(DestroyJob(handle_), 0);
  // A destroyed job's handle is gone, and the next job has another.
  EXPECT_EQ(InitPage(handle_, blocks_.page.data()), -5);
  const uint32_t first = handle_;
  ASSERT_EQ(init_job(), 0);
  // A new job is not given the destroyed job's handle.
  EXPECT_NE(handle_, first);
}

// spoil damages one part of the fixture's job blocks before InitJob reads them.
struct Unreadable_Case {
  const char* what;
  std::function<void(Job_Bytes&)> spoil;
};
void PrintTo(const Unreadable_Case& c, std::ostream* out) { *out << c.what; }

class UnreadableBlockTest : public PrintJobTest, public ::testing::WithParamInterface<Unreadable_Case> {};

TEST_P(UnreadableBlockTest, JobIsNotOpened) {
  GetParam().spoil(blocks_);
  EXPECT_EQ(init_job(), -10);
  EXPECT_EQ(captured().bytes, "");
  // InitPage on handle_ answering -5 shows no job was opened, whatever InitJob left in handle_.
  EXPECT_EQ(InitPage(handle_, blocks_.page.data()), -5);
}

// std::string keeps a null at index 1024, yet the path is refused as unterminated, so the module
// stops looking for the terminator before that byte.
std::string long_path() { return std::string(1024, 'a'); }

// Offsets are those the fixture writes: job 0x78 and 0x80 hold the adjust and mode pointers, mode
// 0x08 the row pointer, and modules 0x00, 0x08, 0x10 and 0x20 the ZV_MOD4 path, ZV_MOD3 path,
// ink-set list and output callback. Each version case is one off the version the fixture writes,
// and filling all nine list slots leaves no null to end the list.
INSTANTIATE_TEST_SUITE_P(
    Blocks, UnreadableBlockTest,
    ::testing::Values(Unreadable_Case{"job_version_5", [](Job_Bytes& b) { b.job.u16(0x00, 5); }},
                      Unreadable_Case{"mode_version_2", [](Job_Bytes& b) { b.mode.u16(0x00, 2); }},
                      Unreadable_Case{"adjust_version_1", [](Job_Bytes& b) { b.adjust.u16(0x00, 1); }},
                      Unreadable_Case{"no_adjust_block", [](Job_Bytes& b) { b.job.pointer(0x78, nullptr); }},
                      Unreadable_Case{"no_mode_block", [](Job_Bytes& b) { b.job.pointer(0x80, nullptr); }},
                      Unreadable_Case{"no_mode_words", [](Job_Bytes& b) { b.mode.pointer(0x08, nullptr); }},
                      Unreadable_Case{"no_module4_path", [](Job_Bytes& b) { b.modules.pointer(0x00, nullptr); }},
                      Unreadable_Case{"no_module3_path", [](Job_Bytes& b) { b.modules.pointer(0x08, nullptr); }},
                      Unreadable_Case{"no_ink_set_list", [](Job_Bytes& b) { b.modules.pointer(0x10, nullptr); }},
                      Unreadable_Case{"no_output_callback", [](Job_Bytes& b) { b.modules.pointer(0x20, nullptr); }},
                      Unreadable_Case{"unterminated_path",
                                      [](Job_Bytes& b) {
                                        b.set_paths(drv_path("ZV_MOD4.DLL"), long_path(), drv_path("ZV_MOD1.DLL"));
                                      }},
                      Unreadable_Case{"nine_ink_set_paths",
                                      [](Job_Bytes& b) { b.ink_set_list.fill(b.paths[2].c_str()); }}),
    [](const ::testing::TestParamInfo<Unreadable_Case>& info) { return std::string(info.param.what); });

// With eight paths and a null in the ninth slot all eight are loaded, as ink_set_7's identity
// shows, whereas nine paths with no null are refused above.
TEST_F(PrintJobTest, EightInkSetPathsAreRead) {
  blocks_.ink_set_list.fill(blocks_.paths[2].c_str());
  blocks_.ink_set_list[8] = nullptr;
  ASSERT_EQ(init_job(), 0);
  const printer_stream::Stream stream = decoded();
  ASSERT_EQ(stream.jobs.size(), 1u);
  EXPECT_EQ(stream.jobs[0].block("modules")->number("ink_set_count"), 8);
  EXPECT_EQ(stream.jobs[0].block("identities")->text("ink_set_7"), "ZV_MOD1 1.0");
}

// Each of InitJob's three pointers is checked, null in turn, and nothing is written for any of
// them.
TEST_F(PrintJobTest, NullJobArgumentsAreRefused) {
  EXPECT_EQ(InitJob(nullptr, blocks_.job.data(), blocks_.modules.data()), -10);
  EXPECT_EQ(InitJob(&handle_, nullptr, blocks_.modules.data()), -10);
  EXPECT_EQ(InitJob(&handle_, blocks_.job.data(), nullptr), -10);
  EXPECT_EQ(captured().bytes, "");
}

// A page block of the wrong version, or none, is refused with -10 and leaves the job ready for
// InitPage: restoring version 1 lets the same job open its page.
TEST_F(PrintJobTest, PageOfAnotherVersionIsRefused) {
  ASSERT_EQ(init_job(), 0);
  const size_t written = captured().bytes.size();
  blocks_.page.u16(0x00, 2);
  EXPECT_EQ(init_page(), -10);
  EXPECT_EQ(InitPage(handle_, nullptr), -10);
  EXPECT_EQ(captured().bytes.size(), written);
  blocks_.page.u16(0x00, 1);
  EXPECT_EQ(init_page(), 0);
}

// Each of BandOut's four record pointers is refused when null, with nothing written, and the page
// stays open for the good band afterwards.
TEST_F(PrintJobTest, BandWithANullRecordIsRefused) {
  open_page();
  const size_t written = captured().bytes.size();
  const Band_Bytes band(8, 2, 0x00FFFFFF);
  EXPECT_EQ(BandOut(handle_, nullptr, band.buffer.data(), 0, band.page_rect.data(), band.extra.data()), -10);
  EXPECT_EQ(BandOut(handle_, band.band_rect.data(), nullptr, 0, band.page_rect.data(), band.extra.data()), -10);
  EXPECT_EQ(BandOut(handle_, band.band_rect.data(), band.buffer.data(), 0, nullptr, band.extra.data()), -10);
  EXPECT_EQ(BandOut(handle_, band.band_rect.data(), band.buffer.data(), 0, band.page_rect.data(), nullptr), -10);
  EXPECT_EQ(captured().bytes.size(), written);
  EXPECT_EQ(band_out(band), 0);
}

struct Band_Case {
  const char* what;
  std::function<void(Band_Bytes&)> spoil;
};
void PrintTo(const Band_Case& c, std::ostream* out) { *out << c.what; }

class UnreadableBandTest : public PrintJobTest, public ::testing::WithParamInterface<Band_Case> {};

// Each case spoils one field of an 8 x 2 band whose rects are {0, 0, 8, 2} for both the band and
// the page, and the module refuses it with -10 before writing anything.
TEST_P(UnreadableBandTest, BandIsRefused) {
  open_page();
  const size_t written = captured().bytes.size();
  Band_Bytes band(8, 2, 0x00FFFFFF);
  GetParam().spoil(band);
  EXPECT_EQ(band_out(band), -10);
  EXPECT_EQ(captured().bytes.size(), written);
}

// empty puts the right edge on the left edge and upside_down puts the bottom at -1 above top 0;
// sixty_five_rows and too_wide change both rects together, so only the size is wrong. A stride of
// 31 is one byte short of 8 pixels of 4 bytes, and page_rect_wider spans 9 columns against 8 while
// page_rect_lower ends at row 3 against 2, so the page rect must match the band's size.
INSTANTIATE_TEST_SUITE_P(
    Bands, UnreadableBandTest,
    ::testing::Values(Band_Case{"empty", [](Band_Bytes& b) { b.band_rect.i32(0x8, 0); }},
                      Band_Case{"negative_left", [](Band_Bytes& b) { b.band_rect.i32(0x0, -1); }},
                      Band_Case{"upside_down", [](Band_Bytes& b) { b.band_rect.i32(0xC, -1); }},
                      Band_Case{"sixty_five_rows",
                                [](Band_Bytes& b) {
                                  b.band_rect.i32(0xC, 65);
                                  b.page_rect.i32(0xC, 65);
                                }},
                      Band_Case{"too_wide",
                                [](Band_Bytes& b) {
                                  b.band_rect.i32(0x8, 65537);
                                  b.page_rect.i32(0x8, 65537);
                                }},
                      Band_Case{"stride_short_of_its_width", [](Band_Bytes& b) { b.buffer.i32(0x0, 8 * 4 - 1); }},
                      Band_Case{"no_lines", [](Band_Bytes& b) { b.buffer.pointer(0x8, nullptr); }},
                      Band_Case{"page_rect_wider", [](Band_Bytes& b) { b.page_rect.i32(0x8, 9); }},
                      Band_Case{"page_rect_lower", [](Band_Bytes& b) { b.page_rect.i32(0xC, 3); }}),
    [](const ::testing::TestParamInfo<Band_Case>& info) { return std::string(info.param.what); });

}  // namespace
