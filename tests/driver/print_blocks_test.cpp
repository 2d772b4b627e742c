// The parameter blocks of the print-module job as the device fills them: the worked pages (A4 roll
// paper at 720 dpi, user-defined sizes, roll paper without borders), the print-mode row by ink set,
// paper kind and colour, the adjustment and page codes, and stored indices outside their tables.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <limits>
#include <new>
#include <typeinfo>

#include "device_test.h"
#include "driver/print_modes.h"
#include "print_block_fields.h"

namespace {

using Key = Custom_Data_Key;

// Checks the print-module parameter blocks that the device fills after a page's job settings have
// been read. Each test picks a media name, resolution entry and dpi, stores custom keys, and then
// runs configure and the four read_ steps in the same order as a page start. The job, print-mode,
// adjustment and page blocks are filled from that state. They are compared field by field through
// block_difference, or by individual fields, against expected blocks such as job_at_720. The cases
// cover worked page sizes, user-defined sizes, media flags, ink set and paper-kind rows,
// out-of-range stored indices, paper indices kept across changes, and sizes that do not fit in 32
// bits.
class Print_Blocks : public Device_Test {
 protected:
  // Chooses `media` at entry `entry` and `dpi`, configures the device and reads the page's job
  // settings as the page start does.
  void prepare(const wchar_t* media, int entry, float dpi) {
    // select must come before configure so that configure sees the chosen media and resolution
    // entry; the settings are then read from the configured device.
    select(media, entry, dpi);
    configure();
    read_settings();
  }
  void read_settings() {
    device->read_media_source();
    device->read_paper_size();
    device->read_color_output();
    device->read_copies();
  }
  // The device's own media configuration (changes reach the device).
  KT_Smart_Pointer<KT_Media_Configuration> own_media() const {
    // The media configuration is fetched from the device's own definition, so edits made here
    // change what the next read_settings sees.
    return device->plotter_definition()->get_plotter_configuration()->get_media_configuration();
  }
  // A user-defined size on `source` with the printable area 0 to 209 by 0 to 296 mm (210 x 297).
  void choose_user_size(const wchar_t* source) {
    own_media()->set_source_name(source);
    own_media()->set_media_size_name(L"UserDefined");
    // The area is inclusive: 0 to 209 covers 210 mm and 0 to 296 covers 297 mm; the settings are
    // read again to take it up.
    own_media()->set_printable_area(KT_Media_Area{0.0f, 209.0f, 0.0f, 296.0f});
    read_settings();
  }
  PrintJobInfo job_block() {
    PrintJobInfo job;
    // fill_job_info writes into a default-constructed block, so any field it does not set stays
    // zero.
    device->fill_job_info(&job);
    return job;
  }
};

// The job block of a page with borders at 720 dpi, ink set 0, paper kind 0, colour: row 1 of the
// colour table (words 1, 11, 7, 1, 1, 720, 720, 720, 720, 1, 2, 2 ...).
PrintJobInfo job_at_720(int32_t paper_width, int32_t paper_height, int32_t printable_width,
                        int32_t printable_height, int32_t paper_code) {
  // Fields that are not set here stay at the zero of a new block, matching what the device leaves
  // for a page with borders.
  PrintJobInfo job;
  job.version = 6;
  job.mode_word_2 = 7;
  job.mode_word_3 = 1;
  // For A4 at 720 dpi, 210 mm / 25.4 * 720 = 5952.76 is truncated to 5952, and the printable width
  // is 5952 - 2 * 84 = 5784.
  job.mode_word_5 = job.mode_word_6 = job.mode_word_7 = job.mode_word_8 = 720;
  job.paper_width = paper_width;
  job.paper_height = paper_height;
  job.printable_width = job.printable_width_again = printable_width;
  job.printable_height = job.printable_height_again = printable_height;
  job.margin = 84;
  job.media_code = 1;
  job.mode_word_10 = 2;
  job.one_44 = 1;
  job.mode_word_9 = 1;
  job.media_flags = 0x80000000u;
  job.media_source_code = 530;
  job.paper_code = paper_code;
  job.marker_5c = 0xFFFF;
  job.mode_word_4 = 1;
  return job;
}

// Made over stale bytes, a block holds zeros in every byte, its alignment fillers included.
template <class Block>
void expect_zero_block() {
  alignas(Block) unsigned char storage[sizeof(Block)];
  // Filling the storage with 0xCD first means that any byte the constructor leaves unset, padding
  // included, breaks the comparison.
  std::memset(storage, 0xCD, sizeof storage);
  const Block* block = new (storage) Block;
  unsigned char zeros[sizeof(Block)] = {};
  EXPECT_EQ(std::memcmp(block, zeros, sizeof(Block)), 0) << typeid(Block).name();
  // Placement-new needs an explicit destructor call because the storage is not owned by the block.
  block->~Block();
}

TEST(Print_Block_Layout, NewBlocksAreZeroThroughout) {
  expect_zero_block<PrintJobInfo>();
  expect_zero_block<PrintModeInfo>();
  expect_zero_block<PrintAdjustInfo>();
  expect_zero_block<PrintPageInfo>();
  expect_zero_block<PrintModuleInfo>();
  const PrintBorderlessInfo borderless;
  // A default borderless record starts with the bytes 01 00 02 00 and is zero in the remaining
  // bytes.
  const unsigned char bytes[12] = {0x01, 0x00, 0x02, 0x00};
  EXPECT_EQ(std::memcmp(&borderless, bytes, sizeof bytes), 0);
}

TEST_F(Print_Blocks, A4RollPaperAt720Dpi) {
  prepare(L"A4_Roll_Paper_Portrait", 0, 720.0f);
  ASSERT_EQ(device->paper_index(), 1);
  // Paper code 9 comes with paper index 1 for this media name; the print-mode row is 1 at 720 dpi.
  EXPECT_EQ(block_difference(job_block(), job_at_720(5952, 8418, 5784, 8250, 9)), "");
  EXPECT_EQ(device->print_mode_row(), 1);
}

TEST_F(Print_Blocks, UserDefinedSizesComeFromThePrintableArea) {
  struct User_Case {
    const wchar_t* source;
    float dpi;
    int32_t paper_width, paper_height, printable_width, printable_height;
    int32_t margin, borderless_margin, source_code;
    uint32_t flags;
  };
  // With borders, paper = printable + 2 * margin (2976 + 84 = 3060 at 360 dpi). Without borders
  // (P1), the paper width is printable - 2 * borderless margin (2976 - 84 = 2892), while the
  // height is unchanged.
  const User_Case cases[] = {
      {L"P0", 360.0f, 3060, 4293, 2976, 4209, 42, 0, 530, 0x80000000u},
      {L"P0", 720.0f, 6120, 8586, 5952, 8418, 84, 0, 530, 0x80000000u},
      {L"P1", 360.0f, 2892, 4209, 2976, 4209, 0, 42, 256, 0x80000401u},
      {L"P1", 720.0f, 5784, 8418, 5952, 8418, 0, 84, 256, 0x80000401u},
      {L"P2", 360.0f, 3060, 4293, 2976, 4209, 42, 0, 4, 0x80000010u},
      {L"P3", 720.0f, 6120, 8586, 5952, 8418, 84, 0, 7, 0x80000010u},
  };
  for (const User_Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::wstring(c.source).c_str() << " at " << c.dpi);
    // The device is set up afresh on each pass, so no case carries state into the next.
    select(L"A4_Roll_Paper_Portrait", 0, c.dpi);
    configure();
    choose_user_size(c.source);
    const PrintJobInfo job = job_block();
    EXPECT_EQ(job.paper_width, c.paper_width);
    EXPECT_EQ(job.paper_height, c.paper_height);
    EXPECT_EQ(job.printable_width, c.printable_width);
    EXPECT_EQ(job.printable_width_again, c.printable_width);
    EXPECT_EQ(job.printable_height, c.printable_height);
    EXPECT_EQ(job.printable_height_again, c.printable_height);
    EXPECT_EQ(job.margin, c.margin);
    EXPECT_EQ(job.borderless_margin, c.borderless_margin);
    EXPECT_EQ(job.media_source_code, c.source_code);
    EXPECT_EQ(job.media_flags, c.flags);
    // Every user-defined size gets paper code 256, whatever the source.
    EXPECT_EQ(job.paper_code, 256);
  }
}

TEST_F(Print_Blocks, RollPaperWithoutBordersTakesItsOwnTable) {
  prepare(L"A2_Roll_Borderless_Portrait", 0, 360.0f);
  ASSERT_EQ(device->media_source(), 1);
  ASSERT_EQ(device->paper_index(), 5);
  const PrintJobInfo job = job_block();
  EXPECT_EQ(job.paper_width, 5953);
  EXPECT_EQ(job.paper_height, 8447);
  EXPECT_EQ(job.printable_width, 6037);
  EXPECT_EQ(job.printable_height, 8447);
  EXPECT_EQ(job.margin, 0);
  EXPECT_EQ(job.borderless_margin, 42);
  EXPECT_EQ(job.media_source_code, 256);
  EXPECT_EQ(job.media_flags, 0x80000401u);
  EXPECT_EQ(job.paper_code, 256);
  // The fill leaves the borderless pointer null; the caller links the record, as
  // run_configured_job in the module test does.
  EXPECT_EQ(job.borderless, nullptr);  // the job points it at its own record
}

TEST_F(Print_Blocks, TheMediaSettingAddsItsFlag) {
  struct Flag_Case {
    const wchar_t* media;
    uint32_t flags;
  };
  const Flag_Case cases[] = {
      {L"A4_Roll_Paper_Portrait", 0x80000020u},
      {L"A4_Roll_Borderless_Portrait", 0x80000421u},
      {L"A4_Manual_Feed", 0x80000010u},
      {L"A4_Paper_Tray", 0x80000010u},
  };
  for (const Flag_Case& c : cases) {
    SCOPED_TRACE(std::wstring(c.media).c_str());
    prepare(c.media, 0, 720.0f);
    // A non-zero rotate adds flag bit 0x20 on every source that is checked here; compare
    // 0x80000000 and 0x80000401 in the earlier cases.
    own_media()->get_media_settings()->set_rotate(7);
    EXPECT_EQ(job_block().media_flags, c.flags);
  }
}

TEST_F(Print_Blocks, SheetSourcesAt720Dpi) {
  prepare(L"ANSI_C_Manual_Feed", 0, 720.0f);
  // ANSI C at 720 dpi is 17 by 22 inches, so 12240 by 15840 dots; the printable size is 168 dots
  // less in each direction.
  PrintJobInfo expected = job_at_720(12240, 15840, 12072, 15672, 261);
  expected.media_flags = 0x80000010u;
  expected.media_source_code = 4;
  EXPECT_EQ(block_difference(job_block(), expected), "");

  prepare(L"A3_Paper_Tray", 0, 720.0f);
  expected = job_at_720(8418, 11906, 8250, 11738, 8);
  expected.media_flags = 0x80000010u;
  expected.media_source_code = 7;
  EXPECT_EQ(block_difference(job_block(), expected), "");
}

TEST_F(Print_Blocks, InkSetOnePaperKindTenMonochromeAt720Dpi) {
  store(Key::CartrigeOpt, 1);
  store(Key::PaperKindMode_7c, 10);
  // Only the paper-kind key of the active ink set is used, so this value must have no effect.
  store(Key::PaperKindMode_4c, 3);  // not the current ink set's
  prepare(L"A4_Roll_Paper_Portrait", 1, 720.0f);  // palette grey: depth -256
  ASSERT_EQ(device->color_output(), 0);

  const PrintJobInfo job = job_block();
  EXPECT_EQ(device->print_mode_row(), 21);
  // Row 21 of the monochrome table of ink set 1: 309, 1, 7, 6, 0, 720, 720, 720, 720, 1, 2, 0 ...
  EXPECT_EQ(job.media_code, 309);
  EXPECT_EQ(job.mode_word_2, 7);
  EXPECT_EQ(job.mode_word_3, 6);
  EXPECT_EQ(job.mode_word_4, 0);
  EXPECT_EQ(job.mode_word_5, 720);
  EXPECT_EQ(job.mode_word_8, 720);
  EXPECT_EQ(job.mode_word_9, 1);
  EXPECT_EQ(job.mode_word_10, 2);

  // The print-mode block points into the colour table of ink set 1, row 21, word 1.
  PrintModeInfo mode;
  device->fill_print_mode_info(&mode);
  PrintModeInfo expected_mode;
  expected_mode.version = 1;
  // The expected pointer is the address of word 1 of the table row, so the test checks that the
  // block points into the table and not into a copy.
  expected_mode.mode_words = &PrintModeTableOf(Ink_Set::set1, true).rows[21].word[1];
  expected_mode.one_10 = 1;
  EXPECT_EQ(block_difference(mode, expected_mode), "");
  const int32_t words_1_to_17[] = {1, 7, 6, 6, 720, 720, 720, 720, 1, 2, 2, 1024, 3, 100, 0, 0, 0};
  for (int w = 0; w < 17; ++w) EXPECT_EQ(mode.mode_words[w], words_1_to_17[w]) << "word " << w + 1;

  PrintPageInfo page;
  // The page block starts at -1 so that the check proves fill_page_info wrote 0 for monochrome.
  page.color_mode = -1;
  device->fill_page_info(&page);
  EXPECT_EQ(page.color_mode, 0);
}

TEST_F(Print_Blocks, BidirectionalPrintingAddsBitFour) {
  store(Key::BothSideProcess_360, 1);
  prepare(L"A4_Roll_Paper_Portrait", 0, 360.0f);  // row 0: word 9 is 3
  // Bidirectional printing ORs 4 into word 9: 3 | 4 = 7.
  EXPECT_EQ(job_block().mode_word_9, 7);
  store(Key::BothSideProcess_360, 0);
  prepare(L"A4_Roll_Paper_Portrait", 0, 360.0f);
  EXPECT_EQ(job_block().mode_word_9, 3);
}

TEST_F(Print_Blocks, OtherResolutionsLeaveTheSizesAndMargins) {
  const int entry = add_entry(0, {300.0f});
  prepare(L"A4_Roll_Paper_Portrait", entry, 300.0f);
  PrintJobInfo job;
  // The -1 markers show which fields fill_job_info writes; at 300 dpi it must leave the sizes and
  // margins alone but still write the codes and flags.
  job.paper_width = job.paper_height = job.printable_width = job.printable_height = -1;
  job.printable_width_again = job.printable_height_again = job.zero_34 = job.margin = job.borderless_margin = -1;
  device->fill_job_info(&job);
  EXPECT_EQ(job.paper_width, -1);
  EXPECT_EQ(job.paper_height, -1);
  EXPECT_EQ(job.printable_width, -1);
  EXPECT_EQ(job.printable_height, -1);
  EXPECT_EQ(job.printable_width_again, -1);
  EXPECT_EQ(job.printable_height_again, -1);
  EXPECT_EQ(job.zero_34, -1);
  EXPECT_EQ(job.margin, -1);
  EXPECT_EQ(job.borderless_margin, -1);
  EXPECT_EQ(job.paper_code, 9);
  EXPECT_EQ(job.media_source_code, 530);
  EXPECT_EQ(job.media_flags, 0x80000000u);
  EXPECT_EQ(device->print_mode_row(), 1);  // every resolution but 360 takes the second row
}

TEST_F(Print_Blocks, AdjustmentBlockOfTheActiveSettings) {
  store(Key::InkDensity_720, -33);
  store(Key::VacuumIndex_720, 3);
  store(Key::FeedOffset_720, -70);
  store(Key::PathDelayTime_720, 50);
  store(Key::PaperThick_720, 16);
  store(Key::CutAdjustMode_720, 2);
  store(Key::PlatenGapMode_720, 4);
  store(Key::EjectRollerMode_720, 3);
  store(Key::InkDensity_360, 50);  // not the active side
  prepare(L"A4_Roll_Paper_Portrait", 0, 720.0f);
  PrintAdjustInfo adjust;
  device->fill_adjust_info(&adjust);
  PrintAdjustInfo expected;
  expected.version = 2;
  expected.fixed_959 = 959;
  expected.density_factor = 686;
  // The 16-bit field holds -70 as 65536 - 70 = 65466, which is 0xFFBA.
  expected.feed_offset = 0xFFBA;  // -70 in two's complement
  expected.drying_time = 50;
  expected.thickness = 16;
  expected.suction_code = 10;
  expected.cut_code = 2;
  expected.platen_gap_code = 4;
  expected.eject_roller_code = 3;
  EXPECT_EQ(block_difference(adjust, expected), "");
}

TEST_F(Print_Blocks, PageBlockInColour) {
  store(Key::ColorCorrectMode, 1);
  store(Key::GammaMode_360, 2);
  prepare(L"A4_Roll_Paper_Portrait", 2, 360.0f);  // RGB colour: depth 4
  job_block();  // the print-mode row
  PrintPageInfo page;
  device->fill_page_info(&page);
  PrintPageInfo expected;
  expected.version = 1;
  expected.color_mode = 2;
  expected.one_0c = 1;
  expected.gamma_code = 220;
  EXPECT_EQ(block_difference(page, expected), "");
}

// Stored indices outside their tables stand for their key's default row.
TEST_F(Print_Blocks, IndicesOutsideTheirTablesTakeTheDefaultRow) {
  store(Key::GammaMode_720, 7);
  store(Key::ColorCorrectMode, 5);
  store(Key::CutAdjustMode_720, 9);
  store(Key::PlatenGapMode_720, -1);
  store(Key::EjectRollerMode_720, 4);
  store(Key::VacuumIndex_720, 5);
  store(Key::InkDensity_720, INT_MAX);
  store(Key::PaperKindMode_4c, 7);
  prepare(L"A4_Roll_Paper_Portrait", 0, 720.0f);

  // An out-of-range paper kind on ink set 0 gives the same block as paper kind 0.
  EXPECT_EQ(block_difference(job_block(), job_at_720(5952, 8418, 5784, 8250, 9)), "");  // paper kind 0
  EXPECT_EQ(device->print_mode_row(), 1);
  PrintAdjustInfo adjust;
  device->fill_adjust_info(&adjust);
  // Each out-of-range value falls back to its key's default: the same codes, density 1024, suction
  // 100 and gamma 150 that the module test lists as defaults.
  EXPECT_EQ(adjust.cut_code, 0);
  EXPECT_EQ(adjust.platen_gap_code, 0);
  EXPECT_EQ(adjust.eject_roller_code, 0);
  EXPECT_EQ(adjust.suction_code, 100);
  EXPECT_EQ(adjust.density_factor, 1024);
  PrintPageInfo page;
  device->fill_page_info(&page);
  EXPECT_EQ(page.gamma_code, 150);
  EXPECT_EQ(page.color_mode, 0);

  store(Key::CartrigeOpt, 1);
  store(Key::PaperKindMode_7c, 11);
  // An out-of-range paper kind on ink set 1 at 360 dpi falls back to row 0.
  prepare(L"A4_Roll_Paper_Portrait", 0, 360.0f);
  const PrintJobInfo job = job_block();
  EXPECT_EQ(device->print_mode_row(), 0);
  EXPECT_EQ(job.media_code, 1);
  EXPECT_EQ(job.mode_word_7, 360);  // row 0 of ink set 1: 360, 360, 1 at 360 dpi
  EXPECT_EQ(job.mode_word_9, 1);
}

TEST_F(Print_Blocks, APaperIndexKeptAcrossASourceChangeTakesRowZero) {
  prepare(L"A4_Roll_Paper_Portrait", 0, 720.0f);
  choose_user_size(L"P0");
  ASSERT_EQ(device->paper_index(), 12);
  // With this device id the media name is no longer used to find the paper index, so the index
  // found earlier is kept.
  store(Key::Device_ID, 5);  // from now on the media name is not looked at
  configure();
  own_media()->set_source_name(L"P2");
  read_settings();
  ASSERT_EQ(device->media_source(), 2);
  ASSERT_EQ(device->paper_index(), 12);  // no row of the manual-feed table
  // Index 12 has no row in the manual-feed table, so row 0 (Letter, 8.5 by 11 inches) is used:
  // 6120 by 7920 dots at 720 dpi.
  PrintJobInfo expected = job_at_720(6120, 7920, 5952, 7752, 1);  // Letter Manual Feed
  expected.media_flags = 0x80000010u;
  expected.media_source_code = 4;
  EXPECT_EQ(block_difference(job_block(), expected), "");
}

TEST_F(Print_Blocks, ANewDeviceThatNeverMatchedUsesRowZero) {
  store(Key::Device_ID, 5);
  prepare(L"A2_Roll_Paper_Portrait", 0, 360.0f);
  EXPECT_EQ(device->paper_index(), 0);
  const PrintJobInfo job = job_block();
  // With paper index 0, roll paper gives row 0, Letter: 8.5 * 360 = 3060 dots wide, with a
  // printable height of 11 * 360 - 84 = 3876.
  EXPECT_EQ(job.paper_code, 1);  // Letter Roll Paper
  EXPECT_EQ(job.paper_width, 3060);
  EXPECT_EQ(job.printable_height, 3876);
}

TEST_F(Print_Blocks, UserSizesBeyondThirtyTwoBitsAreRefused) {
  prepare(L"A4_Roll_Paper_Portrait", 0, 720.0f);
  const float areas[] = {1e9f, -1e9f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  // Each of these widths, NaN and infinity included, must be rejected with a record instead of
  // producing a dot count.
  for (float far : areas) {
    choose_user_size(L"P0");
    own_media()->set_printable_area(KT_Media_Area{0.0f, far, 0.0f, 296.0f});
    const auto record = record_of([&] { job_block(); });
    ASSERT_TRUE(record.has_value()) << far;
    EXPECT_EQ(record->severity, 2);
    EXPECT_EQ(record->message, 104);  // a failure of the print-module job
    EXPECT_EQ(record->origin, L"RASTER_Driver::fill_media_info");
    EXPECT_EQ(record->item, L"UserDefined");
  }
  // A wide area that still fits: 75000000 mm (the float of 75000001) is 2125984251 dots.
  own_media()->set_printable_area(KT_Media_Area{0.0f, 75000000.0f, 0.0f, 296.0f});
  const PrintJobInfo wide = job_block();
  EXPECT_EQ(wide.printable_width, 2125984251);
  // The result stays below 2147483647: 75000000 / 25.4 * 720 = 2125984251.97, truncated, and the
  // paper is 2 * 84 dots wider.
  EXPECT_EQ(wide.paper_width, 2125984419);
}

}  // namespace
