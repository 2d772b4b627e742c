// The matcher of a palette is kept from one image to the next: taken again for the same palette,
// entries and skip, with the cells it worked out; another palette, entries or skip, or a second
// drawing at the same time, takes another; and the images and image-source strips drawn on a
// palette page take the one kept for the page palette.
#include <morva/kt_memory_image_source.h>
#include <morva/kt_standard_draw.h>

#include <cstdint>
#include <random>
#include <vector>

#include "frame/support/host_object_test.h"
#include "kept_palette_match.h"
#include "recording_renderer.h"

namespace {

using Palette = std::vector<uint8_t>;  // red, green, blue per entry

Palette random_palette(std::mt19937& random, int entries) {
  Palette palette(3 * static_cast<std::size_t>(entries));
  for (uint8_t& c : palette) c = static_cast<uint8_t>(random());
  return palette;
}

TEST(KeptPaletteMatch, APalettesMatcherIsTakenAgainWithTheCellsItWorkedOut) {
  std::mt19937 random(41);
  const Palette palette = random_palette(random, 256);
  const Worked_Out_Cells* cells = nullptr;
  {
    Kept_Palette_Match kept(palette.data(), 256, 7);
    cells = &kept.match().all_cells();
  }
  Kept_Palette_Match again(palette.data(), 256, 7);
  EXPECT_EQ(&again.match().all_cells(), cells);
  // While it is out, the same palette takes another matcher, and so do other entries, another skip
  // and another colour.
  Palette other = palette;
  other[3 * 200 + 1] ^= 1;
  Kept_Palette_Match same(palette.data(), 256, 7);
  Kept_Palette_Match fewer(palette.data(), 255, 7);
  Kept_Palette_Match skip(palette.data(), 256, 8);
  Kept_Palette_Match colour(other.data(), 256, 7);
  for (Kept_Palette_Match* kept : {&same, &fewer, &skip, &colour}) EXPECT_NE(&kept->match(), &again.match());
}

class KeptPaletteMatchDrawingTest : public Host_Object_Test {
 protected:
  KeptPaletteMatchDrawingTest() {
    std::mt19937 random(43);
    colours = random_palette(random, 256);
    for (int i = 0; i < 256; ++i) palette.set_entry(i, KT_Color(colours[3 * i], colours[3 * i + 1], colours[3 * i + 2], 0xFF));
  }

  // The address of the matcher kept for the page palette with `skip`, given back at once.
  Palette_Match* kept_match(int skip) { return &Kept_Palette_Match(colours.data(), 256, skip).match(); }

  Palette colours;
  KT_Palette palette;
};

TEST_F(KeptPaletteMatchDrawingTest, ImagesAndStripsOnAPalettePageTakeThePagePalettesMatcher) {
  // A 4 x 3 image of host colours: its pixels land on a palette page.
  std::vector<uint32_t> pixels(12);
  std::mt19937 random(47);
  for (uint32_t& p : pixels) p = static_cast<uint32_t>(random()) | 0xFF000000;
  Recording_Renderer canvas(0, 9, 9);
  canvas.renderer_options().set_palette(palette);
  KT_Shared_Image_Data data;
  data.kind = KT_IMAGE_KIND_RGB32;
  data.width = 4;
  data.rows = 3;
  data.row_bytes = 16;
  data.pixels = pixels.data();
  const KT_Shared_Image image{&data};
  KT_Rendition_Color color{0, 0};
  KT_Rendition_Data rendition_data{nullptr, &color, nullptr, nullptr};
  KT_Rendition rendition{&rendition_data};
  const KT_DCI_Point corner{2, 5, 0};
  Palette_Match* const page = kept_match(-1);
  KD_Standard_Draw_DCI_Image(&canvas, &rendition, &corner, &image);
  EXPECT_EQ(kept_match(-1), page);
  ASSERT_EQ(canvas.writes(2, 5), 1);

  // A strip of the same pixels asked for in the page palette's entries, 254 the key.
  KT_Memory_Image_Source source(4, 3, pixels);
  KT_Image_Request request;
  request.strip = KT_Image_Rows{0, 0, 3, 2};
  request.strip_copy = request.strip;
  request.bits = 8;
  request.palette = colours.data();
  request.key.set_index(254);
  Palette_Match* const keyed = kept_match(254);
  KT_Image_Source& record = source.source();
  record.busy = 1;
  KT_Image_Strip* strip = record.fetch(&request, record.user_data, &record.context);
  ASSERT_NE(strip, nullptr);
  record.busy = 0;
  record.release(strip, record.user_data, record.context);
  EXPECT_EQ(kept_match(254), keyed);
}

}  // namespace
