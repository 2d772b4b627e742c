// The triangle-strip hook: strips filled triangle by triangle through the host's polygon filler,
// clipped strips and the host's special mode through its standard routine, on pages worked out by
// hand with the filler's rule (a pixel centre on the left or top edge of a triangle is inside, one
// on its right or bottom edge is not); the route and the arguments each host routine received, as
// the host's fills record them; and the filler's edge width.
#include <gtest/gtest.h>
#include <morva_stub/state.h>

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

using Fill_Call = morva_stub::Fill_Call;

TEST_F(Triangle_Hook, OnlyMode64OrAClipSendsTheWholeStripToTheStandardRoutine) {
  struct Route_Case {
    int32_t mode;
    bool clipped;
    bool standard;
  };
  const Route_Case cases[] = {
      {0, false, false},  {63, false, false}, {65, false, false}, {128, false, false},
      {-64, false, false}, {64, false, true}, {0, true, true},    {64, true, true},
  };
  for (const Route_Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.clipped ? ", clipped" : ""));
    test_state::reset();
    rendition.mode.mode = c.mode;
    if (c.clipped) clip_to(0.0f, 100.0f, 0.0f, 100.0f);
    strip(kSquareAndRoof);
    const morva_stub::State& fills = morva_stub::state();
    if (c.standard) {
      EXPECT_EQ(fills.polygon_fills, 0);
      ASSERT_EQ(fills.fill_calls.size(), 1u);
      const Fill_Call& call = fills.fill_calls[0];
      EXPECT_EQ(call.routine, Fill_Call::Routine::polytriangle);
      EXPECT_EQ(call.renderer, device);
      EXPECT_EQ(call.rendition, &rendition.rendition);
      EXPECT_EQ(call.count, 5);
      EXPECT_EQ(call.points, kSquareAndRoof.data());
    } else {
      EXPECT_EQ(fills.polytriangle_calls, 0);
      EXPECT_EQ(fills.polygon_fills, 3);
    }
    rendition.clip.contour_set = nullptr;
  }
}

// A strip whose triangles are wider than high, as wide as high, and wider than high only with
// their third point.
const std::vector<KT_DCI_Point> kLeaning = {{0, 0, 0}, {6, 0, 0}, {0, 2, 0}, {3, 6, 0}, {11, 5, 0}};

// Strips drawn on a page of 1 x 0.5 mm at a chosen resolution, with the fills' record forgotten.
class Triangle_Fill_Hints : public Draw_Test {
 protected:
  void page_at(float dpi) {
    millimetre_page(1.0f, 0.5f, 0, dpi);
    ASSERT_EQ(device->dpi(), static_cast<int32_t>(dpi));
    start_page();
  }
  // The polygon fills of the strip, which went nowhere else.
  const std::vector<Fill_Call>& fills_of(const std::vector<KT_DCI_Point>& points) {
    test_state::reset();
    const bool drawn = kt_render<KT_ACTION_DCI_POLYTRIANGLE>(*device, &rendition.rendition,
                                                             static_cast<int32_t>(points.size()), points.data());
    EXPECT_TRUE(drawn);
    EXPECT_EQ(morva_stub::state().polytriangle_calls, 0);
    return morva_stub::state().fill_calls;
  }
};

TEST_F(Triangle_Fill_Hints, EachTriangleReachesTheFillerWithItsPointsAndHints) {
  struct Weight_Case {
    float weight;
    int32_t edge_width;
  };
  const Weight_Case cases[] = {{0.5f, 36}, {0.0f, 72}, {-1.0f, 72}, {2.0f, 144}};
  const bool x_major[] = {true, false, true};
  page_at(720.0f);
  for (const Weight_Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "weight " << c.weight);
    rendition.line.weight = c.weight;
    const std::vector<Fill_Call>& calls = fills_of(kLeaning);
    ASSERT_EQ(calls.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
      SCOPED_TRACE(testing::Message() << "triangle " << k);
      const Fill_Call& call = calls[k];
      EXPECT_EQ(call.routine, Fill_Call::Routine::polygon);
      EXPECT_EQ(call.renderer, device);
      EXPECT_EQ(call.rendition, &rendition.rendition);
      EXPECT_EQ(call.count, 3);
      EXPECT_EQ(call.points, kLeaning.data() + k);
      EXPECT_EQ(call.style, 1);
      EXPECT_EQ(call.edge_width, c.edge_width);
      EXPECT_EQ(call.x_major, x_major[k]);
      EXPECT_FALSE(call.outline);
    }
  }
}

TEST_F(Triangle_Fill_Hints, TheEdgeWidthFollowsThePagesResolution) {
  struct Weight_Case {
    float weight;
    int32_t edge_width;
  };
  const Weight_Case cases[] = {{0.01f, 1}, {0.5f, 18}, {0.0f, 36}};
  page_at(360.0f);
  for (const Weight_Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "weight " << c.weight);
    rendition.line.weight = c.weight;
    const std::vector<Fill_Call>& calls = fills_of(kSquare);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].edge_width, c.edge_width);
    EXPECT_EQ(calls[1].edge_width, c.edge_width);
  }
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
