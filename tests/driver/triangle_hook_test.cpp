// The triangle-strip hook: strips filled triangle by triangle through the host's polygon filler,
// clipped strips and the host's special mode through its standard routine, on pages worked out by
// hand with the filler's rule (a pixel centre on the left or top edge of a triangle is inside, one
// on its right or bottom edge is not); and the filler's edge width.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "draw_test.h"
#include "driver/triangle_edge_width.h"

namespace {

using Pixels = std::vector<Page_Pixel>;

class Triangle_Hook : public Draw_Test {
 protected:
  // A page of 20 x 12 dots in palette colours; the rendition draws index 5.
  void SetUp() override {
    Draw_Test::SetUp();
    dot_page(10.0f, 11.0f, 0);
    ASSERT_EQ(device->page_width(), 20);
    ASSERT_EQ(device->page_height(), 12);
    start_page();
    rendition.color.color_index = 5;
  }
  void strip(const std::vector<KT_DCI_Point>& points) {
    ASSERT_TRUE(kt_render<KT_ACTION_DCI_POLYTRIANGLE>(*device, &rendition.rendition,
                                                      static_cast<int32_t>(points.size()), points.data()));
  }
  // Pixels of index 5 in columns first to last of renderer row y (page row 12 - y).
  static void add_run(Pixels& pixels, int32_t y, int32_t first, int32_t last) {
    for (int32_t x = first; x <= last; ++x) pixels.push_back({x, 12 - y, 5});
  }
};

// The square of corners (0, 0) and (4, 4) as a strip of two triangles fills renderer rows 1 to 4,
// columns 0 to 3; a third triangle (0, 4), (4, 4), (0, 8) adds rows 5 to 7, narrowing to the left.
const std::vector<KT_DCI_Point> kSquare = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {4, 4, 0}};
const std::vector<KT_DCI_Point> kSquareAndRoof = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {4, 4, 0}, {0, 8, 0}};

Pixels square_and_roof() {
  Pixels pixels;
  for (int32_t y = 7; y >= 1; --y) {
    const int32_t last = y <= 4 ? 3 : 7 - y;
    for (int32_t x = 0; x <= last; ++x) pixels.push_back({x, 12 - y, 5});
  }
  return pixels;
}

TEST_F(Triangle_Hook, EveryTriangleOfTheStripIsFilled) {
  strip(kSquareAndRoof);
  EXPECT_EQ(inked(), square_and_roof());
}

TEST_F(Triangle_Hook, AStripOfFewerThanThreePointsDrawsNothing) {
  for (int32_t count : {2, 1, 0, -7}) {
    SCOPED_TRACE(count);
    ASSERT_TRUE(kt_render<KT_ACTION_DCI_POLYTRIANGLE>(*device, &rendition.rendition, count, kSquare.data()));
  }
  EXPECT_EQ(inked(), Pixels{});
}

TEST_F(Triangle_Hook, TheHostsSpecialModeFillsTheSameStrip) {
  rendition.mode.mode = 64;
  strip(kSquareAndRoof);
  EXPECT_EQ(inked(), square_and_roof());
}

TEST_F(Triangle_Hook, AClippedStripKeepsOnlyPixelsInsideTheContours) {
  clip_to(0.0f, 1.5f, 0.0f, 100.0f);
  strip(kSquare);
  Pixels expected;
  for (int32_t y = 4; y >= 1; --y) add_run(expected, y, 0, 1);
  EXPECT_EQ(inked(), expected);
}

TEST_F(Triangle_Hook, ACancelledPlotReleasesThePageInsteadOfFilling) {
  monitor().set_cancelled(true);
  strip(kSquare);
  EXPECT_EQ(device->page_image().image(), nullptr);
  EXPECT_EQ(images_held(), 0);
}

TEST(Triangle_Edge_Width, IsTheWeightInTenthsOfAnInchAtLeastOneDot) {
  struct Width_Case {
    int32_t dpi;
    float weight;
    int32_t width;
  };
  const Width_Case cases[] = {
      {720, 0.5f, 36}, {720, 0.0f, 72}, {720, -1.0f, 72},          {360, 0.01f, 1},
      {360, 1.0f, 36}, {100, 0.25f, 2}, {720, 1.0e30f, INT32_MAX},
  };
  for (const Width_Case& c : cases) {
    EXPECT_EQ(triangle_edge_width(c.dpi, c.weight), c.width) << c.dpi << " dpi, weight " << c.weight;
  }
}

}  // namespace
