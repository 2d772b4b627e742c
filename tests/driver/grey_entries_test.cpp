// Grey pages chosen by the selected entry of the model file: begin_picture takes grey from the
// entry and sets the grey flags and the colour table by it, the printed page is grey, and a grey or
// 1-bit page is told to the print module through the job block's print-mode word 3.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "driver/colour_table.h"
#include "page_job_test.h"

namespace {

using Row = std::array<int32_t, 3>;

constexpr Row kUntouched{9, 9, 9};

class Grey_Entries : public Page_Job_Test {
 protected:
  // The index of pure red in the device palette's colour cube (entries 1 to 216); -1 without one.
  int cube_red() const {
    for (int index = 1; index <= 216; ++index) {
      const KT_Color color = device->palette().entry(index).color;
      if (color.red == 255 && color.green == 0 && color.blue == 0) return index;
    }
    return -1;
  }
  static Row row(int index) { return {index_rgb_table[index][0], index_rgb_table[index][1], index_rgb_table[index][2]}; }
  static void fill_table(const Row& value) {
    for (auto& entry : index_rgb_table) entry[0] = value[0], entry[1] = value[1], entry[2] = value[2];
  }
};

struct Entry_Case {
  int entry;
  const char* what;
  int32_t grey_palette_flag;
  int32_t grey_row_flag;
  Row red_row;        // the colour table's row of the cube's red; untouched: the table is not rebuilt
  uint32_t printed;   // what red ink (a set bit on a bitonal page) prints as
  int64_t mode_word_3;
};

TEST_F(Grey_Entries, EachEntryOfTheModelThroughThePrintedPage) {
  // Red 255, 0, 0 in grey: 255 x 30 / 100 = 76. Print-mode word 3 is 1 in the tables of ink set 0,
  // in colour and in monochrome alike; the job sends 0 for a grey or 1-bit page.
  const Entry_Case cases[] = {
      {0, "palette", 0, 0, {255, 0, 0}, 0x000000FF, 1},
      {1, "palette grey", 1, 0, {76, 76, 76}, 0x004C4C4C, 0},
      {2, "RGB", 0, 0, kUntouched, 0x000000FF, 1},
      {3, "RGB grey", 0, 1, kUntouched, 0x004C4C4C, 0},
      {4, "bitonal", 0, 0, kUntouched, kBlack, 0},
  };
  for (const Entry_Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_state();
    store(Custom_Data_Key::RASTER_RGB_Back_Color, 0xFFFFFF);  // palette index 0 prints white
    model_entry_page(2.0f, 1.0f, c.entry, L"P0");                // 66 x 28 dots, band width 57
    grey_palette_flag = 1 - c.grey_palette_flag;
    grey_row_flag = 1 - c.grey_row_flag;
    fill_table(kUntouched);
    start_job_page();

    EXPECT_EQ(grey_palette_flag, c.grey_palette_flag);
    EXPECT_EQ(grey_row_flag, c.grey_row_flag);
    const int red = cube_red();
    uint32_t ink = 1;  // a set bit
    if (device->color_system() == 0) {
      ASSERT_NE(red, -1);
      EXPECT_EQ(row(red), c.red_row);
      ink = static_cast<uint32_t>(red);
    } else {
      for (int index = 0; index < kIndexRgbRows; ++index) ASSERT_EQ(row(index), kUntouched) << index;
      if (device->color_system() == 1) ink = 0x000000FF;  // red in page form
    }

    put(3, 1, ink);
    ASSERT_FALSE(print().has_value());
    const printer_stream::Stream stream = printed();
    ASSERT_EQ(stream.jobs.size(), 1u);
    EXPECT_EQ(stream.jobs[0].block("job")->number("mode_word_3"), c.mode_word_3);
    ASSERT_EQ(stream.jobs[0].pages.size(), 1u);
    EXPECT_EQ(differs(stream.jobs[0].pages[0], {{{3, 1}, c.printed}}), "");
  }
}

}  // namespace
