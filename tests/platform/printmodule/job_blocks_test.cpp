// ZV_MOD5 reads every block by its documented layout and records it in the stream: the A4
// roll-paper job at 720 dpi comes back field by field, with the ink-set modules' identities.
#include <filesystem>

#include "host/test_support/staged.h"
#include "host/test_support/temp_layout.h"
#include "print_job_fixture.h"

using printer_stream::Field;

namespace {

// Drives one full job on the fixture's default blocks and checks each decoded field against the
// value the fixture wrote at its offset; the field counts make an extra or missing field fail the
// test.
TEST_F(PrintJobTest, JobBlocksComeBackFieldByField) {
  open_page();
  // DestroyJob is refused with -2 while a page is open, and the job stays usable: the
  // TerminatePage and DestroyJob that follow still succeed.
  ASSERT_EQ(DestroyJob(handle_), -2);  // the page is still open
  ASSERT_EQ(TerminatePage(handle_), 0);
  ASSERT_EQ(DestroyJob(handle_), 0);

  const printer_stream::Stream stream = decoded();
  ASSERT_EQ(stream.jobs.size(), 1u);
  const printer_stream::Job& job = stream.jobs[0];
  // ended is true only because DestroyJob was accepted; the borderless test below never destroys
  // its job and sees it false.
  EXPECT_TRUE(job.ended);
  ASSERT_TRUE(job.block("job") && job.block("mode") && job.block("adjust") && job.block("modules") &&
              job.block("identities"));
  // The fixture leaves the borderless pointer at 0x68 null, so no borderless block is recorded at
  // all.
  EXPECT_EQ(job.block("borderless"), nullptr);
  // Each value traces to one write in Job_Bytes: mode_word_9 is 1 | 4 = 5 from 0x48, and marker_5c
  // is 0xFFFF because only 16 bits are read there, while a 32-bit read would take the untouched
  // 0xCD bytes at 0x5E and give 0xCDCDFFFF. The pointers at 0x68, 0x78 and 0x80 come back as
  // borderless 0, adjust 1 and mode 1, that is, whether each is set, not its address.
  EXPECT_EQ(printer_stream::compare_fields(*job.block("job"), {{"version", 6},
                                                               {"mode_word_2", 7},
                                                               {"mode_word_3", 1},
                                                               {"mode_word_5", 720},
                                                               {"mode_word_6", 720},
                                                               {"mode_word_7", 720},
                                                               {"mode_word_8", 720},
                                                               {"paper_width", 5952},
                                                               {"paper_height", 8418},
                                                               {"printable_width", 5784},
                                                               {"printable_height", 8250},
                                                               {"printable_width_again", 5784},
                                                               {"printable_height_again", 8250},
                                                               {"zero_34", 0},
                                                               {"margin", 84},
                                                               {"media_code", 1},
                                                               {"mode_word_10", 2},
                                                               {"one_44", 1},
                                                               {"mode_word_9", 5},
                                                               {"media_flags", 0x80000000LL},
                                                               {"zero_50", 0},
                                                               {"media_source_code", 530},
                                                               {"paper_code", 9},
                                                               {"marker_5c", 0xFFFF},
                                                               {"zero_60", 0},
                                                               {"mode_word_4", 1},
                                                               {"borderless", 0},
                                                               {"borderless_margin", 0},
                                                               {"zero_74", 0},
                                                               {"adjust", 1},
                                                               {"mode", 1},
                                                               {"zero_88", 0},
                                                               {"zero_8c", 0}}),
            "");
  // Pinning the count makes the test fail if the module records any field beyond the listed 33,
  // such as one read from 0xCD filler.
  EXPECT_EQ(job.block("job")->fields.size(), 33u);
  // The mode words are read through the pointer at 0x08, which the fixture aims at mode_row[1], so
  // word_1 is mode_row[1] = 11 and word_17 is mode_row[17] = 0; mode_row[0] is never part of the
  // block. one_10 and the six zeros come from 0x10 to 0x28 of the mode block itself.
  EXPECT_EQ(
      printer_stream::compare_fields(
          *job.block("mode"), {{"version", 1},  {"one_10", 1},    {"zero_14", 0},  {"zero_18", 0},  {"zero_1c", 0},
                               {"zero_20", 0},  {"zero_24", 0},   {"zero_28", 0},  {"word_1", 11},  {"word_2", 7},
                               {"word_3", 1},   {"word_4", 1},    {"word_5", 720}, {"word_6", 720}, {"word_7", 720},
                               {"word_8", 720}, {"word_9", 1},    {"word_10", 2},  {"word_11", 2},  {"word_12", 1024},
                               {"word_13", 1},  {"word_14", 100}, {"word_15", 0},  {"word_16", 0},  {"word_17", 0}}),
      "");
  EXPECT_EQ(job.block("mode")->fields.size(), 25u);
  // feed_offset is -5 written as an unsigned 16-bit value, 65536 - 5 = 0xFFFB; cut_code is a
  // 32-bit field at 0x14, and the 0xCD bytes left at 0x18 and 0x19 are not recorded.
  EXPECT_EQ(printer_stream::compare_fields(*job.block("adjust"), {{"version", 2},
                                                                  {"fixed_959", 959},
                                                                  {"density_factor", 686},
                                                                  {"feed_offset", 0xFFFB},
                                                                  {"drying_time", 10},
                                                                  {"thickness", 3},
                                                                  {"suction_code", 10},
                                                                  {"cut_code", 1},
                                                                  {"platen_gap_code", 3},
                                                                  {"eject_roller_code", 2},
                                                                  {"zero_1e", 0}}),
            "");
  EXPECT_EQ(job.block("adjust")->fields.size(), 11u);
  // ink_set_count is not stored in the block: the fixture's list holds one path followed by nulls,
  // and the entries are counted up to the first null. The output callback at 0x20 is not among the
  // fields.
  EXPECT_EQ(printer_stream::compare_fields(*job.block("modules"), {{"module4_path", drv_path("ZV_MOD4.DLL")},
                                                                   {"module3_path", drv_path("ZV_MOD3.DLL")},
                                                                   {"ink_set_path_0", drv_path("ZV_MOD1.DLL")},
                                                                   {"ink_set_count", 1},
                                                                   {"one_18", 1},
                                                                   {"zero_28", 0}}),
            "");
  // Each identity is text answered by the loaded module itself, so these show the three paths were
  // loaded, not only copied into the stream.
  EXPECT_EQ(printer_stream::compare_fields(*job.block("identities"), {{"module4", std::string("ZV_MOD4 1.0")},
                                                                      {"module3", std::string("ZV_MOD3 1.0")},
                                                                      {"ink_set_0", std::string("ZV_MOD1 1.0")}}),
            "");

  ASSERT_EQ(job.pages.size(), 1u);
  EXPECT_TRUE(job.pages[0].ended);
  // The page info comes from InitPage's block: color_mode from 0x04, one_0c from 0x0C and
  // gamma_code 220 from 0x28, with every other 32-bit word from 0x08 to 0x34 zero.
  EXPECT_EQ(printer_stream::compare_fields(job.pages[0].info, {{"version", 1},
                                                               {"color_mode", 2},
                                                               {"zero_08", 0},
                                                               {"one_0c", 1},
                                                               {"zero_10", 0},
                                                               {"zero_14", 0},
                                                               {"zero_18", 0},
                                                               {"zero_1c", 0},
                                                               {"zero_20", 0},
                                                               {"zero_24", 0},
                                                               {"gamma_code", 220},
                                                               {"zero_2c", 0},
                                                               {"zero_30", 0},
                                                               {"zero_34", 0}}),
            "");
  // 14 is the 16-bit version plus the thirteen 32-bit words from 0x04 to 0x34.
  EXPECT_EQ(job.pages[0].info.fields.size(), 14u);
}

// Setting the borderless pointer before InitJob is enough, because the record is read during
// InitJob; the job is left open, so ended stays false and TearDown frees the module with the job
// still open.
TEST_F(PrintJobTest, BorderlessRecordIsReadThroughItsPointer) {
  blocks_.set_borderless(true);
  ASSERT_EQ(init_job(), 0);
  const printer_stream::Stream stream = decoded();
  ASSERT_EQ(stream.jobs.size(), 1u);
  const printer_stream::Block* borderless = stream.jobs[0].block("borderless");
  ASSERT_NE(borderless, nullptr);
  // The three values are the fixture's borderless bytes, read through the pointer at 0x68 rather
  // than from the job block itself.
  EXPECT_EQ(printer_stream::compare_fields(*borderless, {{"value_0", 0x00020001}, {"value_1", 0}, {"value_2", 0}}), "");
  // The job block's own borderless field turns from 0 to 1 once the pointer is set.
  EXPECT_EQ(stream.jobs[0].block("job")->number("borderless"), 1);
  EXPECT_FALSE(stream.jobs[0].ended);
}

// Naming ZV_MOD2 as the ink-set module changes the identity, so the module loads whatever file the
// list names.
TEST_F(PrintJobTest, InkSetModuleOfInkSetOneIsLoadedFromTheList) {
  blocks_.set_paths(drv_path("ZV_MOD4.DLL"), drv_path("ZV_MOD3.DLL"), drv_path("ZV_MOD2.DLL"));
  ASSERT_EQ(init_job(), 0);
  const printer_stream::Stream stream = decoded();
  ASSERT_EQ(stream.jobs.size(), 1u);
  EXPECT_EQ(stream.jobs[0].block("identities")->text("ink_set_0"), "ZV_MOD2 1.0");
}

// The paths are 8-bit text of code page 1252: byte 0xE9 is "é" in the folder's name on disk.
TEST_F(PrintJobTest, PathsAreCodePage1252) {
  TempLayout folder;
  folder.copy(drv_path("ZV_MOD1.DLL"), "encre_\xC3\xA9/ZV_MOD1.DLL");
  // The copy on disk is named with the bytes 0xC3 0xA9, while the path handed to the module
  // carries the single byte 0xE9; the identity check passes only if the module converts the 8-bit
  // path from code page 1252 to the name on disk.
  const std::string path = folder.root().string() + "/encre_\xE9/ZV_MOD1.DLL";
  blocks_.set_paths(drv_path("ZV_MOD4.DLL"), drv_path("ZV_MOD3.DLL"), path);
  ASSERT_EQ(init_job(), 0);
  const printer_stream::Stream stream = decoded();
  ASSERT_EQ(stream.jobs.size(), 1u);
  // The modules block records the path bytes as given, 0xE9 included, not the converted name.
  EXPECT_EQ(stream.jobs[0].block("modules")->text("ink_set_path_0"), path);
  EXPECT_EQ(stream.jobs[0].block("identities")->text("ink_set_0"), "ZV_MOD1 1.0");
}

TEST_F(PrintJobTest, MissingInkSetModuleFailsTheJobAndFreesTheOthers) {
  TempLayout folder;
  // The temporary folder is empty, so the ink-set path names a file that does not exist.
  blocks_.set_paths(drv_path("ZV_MOD4.DLL"), drv_path("ZV_MOD3.DLL"), folder.root().string() + "/ZV_MOD2.DLL");
  // -10 with nothing captured: the failing load comes before any output reaches the callback.
  EXPECT_EQ(init_job(), -10);
  EXPECT_EQ(captured().bytes, "");
  // ZV_MOD4 and ZV_MOD3 are no longer loaded after the failed InitJob, looked up by their
  // wide-character paths.
  EXPECT_EQ(GetModuleHandleW(wide(drv_path("ZV_MOD4.DLL")).c_str()), nullptr);
  EXPECT_EQ(GetModuleHandleW(wide(drv_path("ZV_MOD3.DLL")).c_str()), nullptr);
  // No job was opened: a job with the modules in place starts.
  blocks_.set_paths(drv_path("ZV_MOD4.DLL"), drv_path("ZV_MOD3.DLL"), drv_path("ZV_MOD2.DLL"));
  // A second InitJob with a job still open would answer -2, so 0 here shows the failed call left
  // no job open.
  EXPECT_EQ(init_job(), 0);
}

// ZV_MOD5 itself loads but answers no identity.
TEST_F(PrintJobTest, ModuleWithoutIdentityFailsTheJob) {
  // ZV_MOD5 loads as a library but answers no identity, so InitJob fails with -10 and writes
  // nothing.
  blocks_.set_paths(drv_path("ZV_MOD4.DLL"), drv_path("ZV_MOD3.DLL"), drv_path("ZV_MOD5.DLL"));
  EXPECT_EQ(init_job(), -10);
  EXPECT_EQ(captured().bytes, "");
  // ZV_MOD4, loaded for the job, is freed again on this failure too.
  EXPECT_EQ(GetModuleHandleW(wide(drv_path("ZV_MOD4.DLL")).c_str()), nullptr);
}

}  // namespace
