// A page image that runs out of memory while a hook draws: every hook's write lets std::bad_alloc
// pass to the host (the page is not printed as if it were whole), the device stays usable and is
// destroyed with nothing left behind.
#include <gtest/gtest.h>
#include <morva/kt_memory_image_source.h>
#include <morva/kt_shared_image.h>
#include <pixmill_stub/state.h>

#include <cstdint>
#include <functional>
#include <new>
#include <vector>

#include "draw_test.h"

namespace {

class Page_Memory : public Draw_Test {
 protected:
  // A page of 20 x 12 dots of the colour system.
  void page(int32_t color_system) {
    // The page is (10 + 10) x (11 + 1), which gives the 20 x 12 dots checked next.
    dot_page(10.0f, 11.0f, color_system);
    ASSERT_EQ(device->page_width(), 20);
    start_page();
    // The colour carries both an RGB value and index 5, so both RGB and index draws have a colour
    // to use.
    rendition.color.color = 0x0000FF;
    rendition.color.color_index = 5;
  }
};

// A 6 x 4 rectangle of pixels that are not paper, its top left corner at renderer (2, 8), drawn
// through one hook; page pixel (3, 5) or, for the dot, (2, 4) is one it inks.
struct Hook_Case {
  const char* what;
  int32_t color_system;
  std::function<void(RASTER_Driver&, const KT_Rendition*)> draw;
  int32_t inked_x;
  int32_t inked_y;
};

// There are 24 pixels, one per pixel of the 6 x 4 rectangle. Index rows use one byte per pixel.
// Bit rows use one byte per row, where 0xFC sets the top six bits, one per column.
const std::vector<uint32_t> kRedRows(6 * 4, 0xFF0000FF);
const std::vector<uint8_t> kIndexRows(6 * 4, 9);
const std::vector<uint8_t> kBitRows(4, 0xFC);
const std::vector<KT_DCI_Point> kStrip = {{2, 5, 0}, {8, 5, 0}, {2, 9, 0}, {8, 9, 0}};

void dot(RASTER_Driver& device, const KT_Rendition* rendition) {
  const KT_DCI_Point point{2, 8, 0};
  const uint32_t colour = 0x0000FF;
  kt_render<KT_ACTION_DCI_DOT>(device, rendition, &point, &colour);
}

template <int32_t Action, class Row>
void rectangle(RASTER_Driver& device, const KT_Rendition* rendition, const std::vector<Row>& rows, int32_t row_bytes) {
  // Start (2, 8) and end (7, 5) span six columns, 2 to 7, and four rows, 8 down to 5.
  const KT_DCI_Point start{2, 8, 0}, end{7, 5, 0};
  kt_render<Action>(device, rendition, &start, &end, row_bytes, rows.data());
}

TEST_F(Page_Memory, AHookWhosePageHasNoMemoryThrowsBadAllocAndTheDeviceDrawsOnAfterwards) {
  // The image source and the shared image hold the same red pixels. row_bytes 24 is 6 pixels of 4
  // bytes each.
  KT_Memory_Image_Source source(6, 4, kRedRows);
  KT_Shared_Image_Data pixels;
  pixels.kind = KT_IMAGE_KIND_RGB32;
  pixels.rows = 4;
  pixels.width = 6;
  pixels.row_bytes = 24;
  pixels.pixels = kRedRows.data();
  const KT_Shared_Image pixel_image{&pixels};
  const Hook_Case cases[] = {
      {"dot", 1, dot, 2, 4},
      {"index8 image", 0, [](RASTER_Driver& d, const KT_Rendition* r) { rectangle<KT_ACTION_INDEX8_IMAGE>(d, r, kIndexRows, 6); },
       3, 5},
      {"rgb32 image", 1, [](RASTER_Driver& d, const KT_Rendition* r) { rectangle<KT_ACTION_RGB32_IMAGE>(d, r, kRedRows, 24); },
       3, 5},
      {"bitonal image", 2,
       [](RASTER_Driver& d, const KT_Rendition* r) {
         const KT_DCI_Point start{2, 8, 0}, end{7, 5, 0};
         // The bitonal format comes from the device's current options, so the bits are read the
         // way the device expects.
         const KT_Bitonal_Format format{d.current_options().bitonal_format().code};
         kt_render<KT_ACTION_BITONAL_IMAGE>(d, r, &start, &end, 1, kBitRows.data(), &format);
       },
       3, 5},
      {"triangle strip", 1,
       [](RASTER_Driver& d, const KT_Rendition* r) { kt_render<KT_ACTION_DCI_POLYTRIANGLE>(d, r, 4, kStrip.data()); },
       3, 5},
      {"shared image through the host's rasteriser", 1,
       [&pixel_image](RASTER_Driver& d, const KT_Rendition* r) {
         const KT_DCI_Point corner{2, 8, 0};
         kt_render<KT_ACTION_DCI_IMAGE>(d, r, &corner, &pixel_image);
       },
       3, 5},
      {"image source through a scratch image", 1,
       [&source](RASTER_Driver& d, const KT_Rendition* r) {
         const KT_DCI_Point corner{2, 8, 0};
         kt_render<KT_ACTION_DCI_IMAGE>(d, r, &corner, &source.shared_image());
       },
       3, 5},
  };
  for (const Hook_Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new page in its own colour system.
    page(c.color_system);
    {
      // Inside this scope every pixmill block allocation fails. The scope closes before the
      // checks, so memory is back for the redraw below.
      test_state::Failure failure(pixmill_stub::kBlock, test_state::from_then_on());
      EXPECT_THROW(c.draw(*device, &rendition.rendition), std::bad_alloc);
    }
    EXPECT_EQ(inked(), std::vector<Page_Pixel>{}) << "nothing of the failed draw is on the page";
    // Every strip fetched was given back, and only the page image and its context survived the
    // failed draw.
    EXPECT_EQ(source.strips_out(), 0) << "every strip fetched went back to its source";
    EXPECT_EQ(pixmill_stub::state().live_images, 1) << "the page image only";
    EXPECT_EQ(pixmill_stub::state().live_contexts, 1);
    EXPECT_EQ(pixmill_stub::state().live_row_readers, 0);
    EXPECT_EQ(pixmill_stub::state().live_data_buffers, 0);
    ASSERT_NE(device->page_image().context(), nullptr);
    // The same hook runs again with memory available and must ink the case's own pixel.
    c.draw(*device, &rendition.rendition);
    EXPECT_NE(pixel(c.inked_x, c.inked_y), 0u) << "the device draws once memory is back";
  }
  // Once the page image is released, no blocks or block bytes remain, so none of the failed draws
  // kept any memory.
  device->page_image().release();
  EXPECT_EQ(pixmill_stub::state().live_blocks, 0);
  EXPECT_EQ(pixmill_stub::state().live_block_bytes, 0);
}

}  // namespace
