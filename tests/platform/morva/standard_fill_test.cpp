// The standard fills emit, through the image action of the colour system, exactly the pixels of the
// fill rule (checked against a per-pixel reference), clipped to the window and the contours; and
// they record their calls for the tests, boundedly.
#include <morva/kt_contour_set.h>
#include <morva/kt_standard_draw.h>
#include <morva_stub/state.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "fill_reference.h"
#include "frame/support/host_object_test.h"
#include "recording_renderer.h"

namespace {

constexpr uint32_t kColor = 0x00112233;  // blue 0x33, green 0x22, red 0x11
// The window is inclusive: x runs from 0 to 40 and y from 0 to 30, 41 by 31 positions.
constexpr int32_t kLastX = 40;
constexpr int32_t kLastY = 30;
constexpr int32_t kMin = INT32_MIN + 1;
constexpr int32_t kMax = INT32_MAX;

// A named point list that is fed both to the fill under test and to `reference_inside`.
struct Shape {
  const char* name;
  std::vector<KT_DCI_Point> points;
};

class StandardFillTest : public Host_Object_Test {
 protected:
  // The rendition points at the fixture's `color` and `clip`, so a test that changes them
  // afterwards changes what later fills see.
  StandardFillTest() {
    rendition_data.color = &color;
    rendition_data.clip = &clip;
    rendition.data = &rendition_data;
  }

  // Every window position is written with kColor exactly where `expected` says, once.
  template <class Expected>
  static void expect_canvas(const Recording_Renderer& canvas, const std::string& name, Expected&& expected) {
    // Both loops include the last column and row, so shapes that reach or cross the window's far
    // edges are checked there too.
    for (int32_t y = 0; y <= canvas.last_y(); ++y) {
      for (int32_t x = 0; x <= canvas.last_x(); ++x) {
        const bool in = expected(x, y);
        // Each canvas here is built with colour system 1, which writes the host colour unchanged;
        // every position the rule leaves out must stay unwritten.
        ASSERT_EQ(canvas.at(x, y), in ? int64_t{kColor} : Recording_Renderer::kUnwritten)
            << name << ": first pixel that differs is (" << x << ", " << y << ")";
        // A second write means two runs overlapped, even if both wrote the right colour.
        ASSERT_LE(canvas.writes(x, y), 1) << name << " wrote (" << x << ", " << y << ") twice";
      }
    }
    // Any call the renderer counted as reaching outside the window fails the shape, even when the
    // pixels inside are right.
    EXPECT_EQ(canvas.outside_calls, 0) << name;
  }

  // Counts written positions so a hand-worked total can be checked.
  static long count_written(const Recording_Renderer& canvas) {
    long written = 0;
    for (int32_t y = 0; y <= canvas.last_y(); ++y) {
      for (int32_t x = 0; x <= canvas.last_x(); ++x) written += canvas.at(x, y) != Recording_Renderer::kUnwritten;
    }
    return written;
  }

  // Colour kColor with index 7; colour system 0 writes the index instead of the colour.
  KT_Rendition_Color color{kColor, 7};
  KT_Rendition_Clip clip;
  KT_Rendition_Data rendition_data;
  KT_Rendition rendition;
};

// Besides ordinary shapes, this covers both windings, degenerate triangles that cover no area, and
// corners near the int32 limits whose differences, such as kMax minus kMin, do not fit in 32 bits.
const std::vector<Shape> kTriangles = {
    {"right triangle", {{2, 2, 0}, {20, 2, 0}, {2, 15, 0}}},
    {"clockwise triangle", {{2, 2, 0}, {2, 15, 0}, {20, 2, 0}}},
    {"sliver", {{0, 0, 0}, {40, 1, 0}, {40, 3, 0}}},
    {"steep sliver", {{5, 0, 0}, {6, 30, 0}, {9, 30, 0}}},
    {"collinear", {{1, 1, 0}, {10, 10, 0}, {20, 20, 0}}},
    {"one point", {{5, 5, 0}, {5, 5, 0}, {5, 5, 0}}},
    {"larger than the window", {{-2000000000, -2000000000, 0}, {2000000000, -1000, 0}, {0, 2100000000, 0}}},
    {"one wild corner", {{10, 10, 0}, {30, 12, 0}, {kMin, kMax, 0}}},
    {"three wild corners", {{kMin, kMin, 0}, {kMax, kMin + 7, 0}, {kMax - 3, kMax, 0}}},
    {"outside the window", {{-30, -30, 0}, {-1, -20, 0}, {-10, -1, 0}}},
    {"above the window", {{0, 31, 0}, {40, 31, 0}, {20, 60, 0}}},
};

// The star and the bow tie cross themselves, so the rule decides which of their overlapping
// regions count as inside.
const std::vector<Shape> kPolygons = {
    {"concave L", {{2, 2, 0}, {30, 2, 0}, {30, 10, 0}, {12, 10, 0}, {12, 25, 0}, {2, 25, 0}}},
    {"five-point star (even-odd hole)", {{20, 29, 0}, {8, 1, 0}, {38, 19, 0}, {2, 19, 0}, {32, 1, 0}}},
    {"bow tie", {{0, 0, 0}, {40, 30, 0}, {40, 0, 0}, {0, 30, 0}}},
    {"repeated points", {{3, 3, 0}, {3, 3, 0}, {25, 3, 0}, {25, 20, 0}, {25, 20, 0}, {3, 20, 0}}},
    {"window-sized rectangle", {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {0, 30, 0}}},
    {"wild polygon", {{kMin, 5, 0}, {kMax, 4, 0}, {kMax, kMax, 0}, {15, 17, 0}, {kMin, kMax, 0}}},
};

TEST_F(StandardFillTest, TrianglesFillExactlyThePixelsOfTheRule) {
  for (const Shape& shape : kTriangles) {
    // A fresh canvas per shape keeps writes and call counts from carrying over between shapes.
    Recording_Renderer canvas(1, kLastX, kLastY);
    KD_Standard_Draw_DCI_Polytriangle(&canvas, &rendition, 3, shape.points.data());
    expect_canvas(canvas, shape.name, [&](int32_t x, int32_t y) { return reference_inside(shape.points, x, y); });
    // One call per run at most: no more runs than rows of the window, however wild the corners.
    EXPECT_LE(canvas.calls, kLastY + 1) << shape.name;
  }
}

TEST_F(StandardFillTest, PolygonsFillExactlyThePixelsOfTheRule) {
  for (const Shape& shape : kPolygons) {
    Recording_Renderer canvas(1, kLastX, kLastY);
    // The trailing arguments are recorded as style, edge width, x-major flag and outline flag (see
    // the call-recording test below).
    KD_Fill_2DI_Polygon(&canvas, &rendition, static_cast<int32_t>(shape.points.size()), shape.points.data(), 1, 72,
                        true, false);
    expect_canvas(canvas, shape.name, [&](int32_t x, int32_t y) { return reference_inside(shape.points, x, y); });
  }
}

TEST_F(StandardFillTest, SmallShapesWorkedOutByHand) {
  // Triangle (0,0) (4,0) (0,4): rows 1 to 3 hold 3, 2 and 1 pixels from column 0; row 4 none.
  Recording_Renderer triangle(1, kLastX, kLastY);
  const KT_DCI_Point corner[3] = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}};
  // Nothing is written on row 0 or on the hypotenuse x + y = 4, which is why row 4, where only the
  // apex touches, stays empty.
  KD_Standard_Draw_DCI_Polytriangle(&triangle, &rendition, 3, corner);
  expect_canvas(triangle, "corner triangle", [](int32_t x, int32_t y) {
    return (y == 1 && x <= 2) || (y == 2 && x <= 1) || (y == 3 && x == 0);
  });
  // Rectangle (3,4) to (8,9): columns 3 to 7, rows 5 to 9.
  Recording_Renderer rectangle(1, kLastX, kLastY);
  const KT_DCI_Point box[4] = {{3, 4, 0}, {8, 4, 0}, {8, 9, 0}, {3, 9, 0}};
  // Here the rule keeps the left edge x 3 and the top edge y 9 but drops x 8 and y 4, giving 5
  // columns by 5 rows.
  KD_Fill_2DI_Polygon(&rectangle, &rendition, 4, box, 1, 1, false, false);
  expect_canvas(rectangle, "rectangle", [](int32_t x, int32_t y) { return x >= 3 && x <= 7 && y >= 5 && y <= 9; });
  EXPECT_EQ(count_written(rectangle), 25);
  EXPECT_EQ(rectangle.calls, 5);  // one run a row
}

TEST_F(StandardFillTest, TrianglesOfAStripShareEdgesWithoutGapOrOverlap) {
  // Strips and the outline of what they cover: each covered pixel is written exactly once.
  struct Strip {
    std::vector<KT_DCI_Point> points;
    std::vector<KT_DCI_Point> outline;
  } strips[] = {
      {{{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}}, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}},
      {{{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}, {0, 20, 0}, {10, 20, 0}},
       {{0, 0, 0}, {10, 0, 0}, {10, 20, 0}, {0, 20, 0}}},
      {{{0, 0, 0}, {7, 0, 0}, {3, 10, 0}, {10, 10, 0}, {6, 23, 0}, {17, 29, 0}},
       {{0, 0, 0}, {7, 0, 0}, {10, 10, 0}, {17, 29, 0}, {6, 23, 0}, {3, 10, 0}}},
  };
  for (const Strip& strip : strips) {
    Recording_Renderer canvas(1, kLastX, kLastY);
    KD_Standard_Draw_DCI_Polytriangle(&canvas, &rendition, static_cast<int32_t>(strip.points.size()),
                                      strip.points.data());
    for (int32_t y = 0; y <= kLastY; ++y) {
      for (int32_t x = 0; x <= kLastX; ++x) {
        // Exactly one write inside the outline shows that the pixels on a shared diagonal go to
        // one triangle only.
        ASSERT_EQ(canvas.writes(x, y), reference_inside(strip.outline, x, y) ? 1 : 0)
            << "(" << x << ", " << y << ") of a strip of " << strip.points.size();
      }
    }
  }
  // The square covers columns 0 to 9 of rows 1 to 10: 100 pixels.
  Recording_Renderer square(1, kLastX, kLastY);
  // 10 columns by 10 rows, as the rule drops column 10 and row 0.
  KD_Standard_Draw_DCI_Polytriangle(&square, &rendition, 4, strips[0].points.data());
  EXPECT_EQ(count_written(square), 100);
}

TEST_F(StandardFillTest, ClipContoursKeepOnlyThePixelsInside) {
  struct Clip {
    const char* name;
    std::vector<std::vector<KT_Point>> contours;
  } clips[] = {
      // A triangle with fractional corners and a square hole whose edges pass through pixel centres.
      {"fractional triangle with a hole",
       {{{3.5f, 2.25f, 0.0f}, {39.7f, 8.1f, 0.0f}, {10.2f, 29.9f, 0.0f}},
        {{12.0f, 10.0f, 0.0f}, {20.0f, 10.0f, 0.0f}, {20.0f, 16.0f, 0.0f}, {12.0f, 16.0f, 0.0f}}}},
      // Edges through pixel centres at every slope: the edges themselves are inside.
      {"diamond on pixel centres", {{{20.0f, 2.0f, 0.0f}, {35.0f, 15.0f, 0.0f}, {20.0f, 28.0f, 0.0f}, {5.0f, 15.0f, 0.0f}}}},
      // Two overlapping squares: their overlap is outside by the even-odd rule.
      {"overlapping squares",
       {{{2.0f, 2.0f, 0.0f}, {22.0f, 2.0f, 0.0f}, {22.0f, 20.0f, 0.0f}, {2.0f, 20.0f, 0.0f}},
        {{15.5f, 12.5f, 0.0f}, {38.5f, 12.5f, 0.0f}, {38.5f, 28.5f, 0.0f}, {15.5f, 28.5f, 0.0f}}}},
      {"beyond the window", {{{50.0f, 50.0f, 0.0f}, {90.0f, 50.0f, 0.0f}, {70.0f, 90.0f, 0.0f}}}},
      {"wider than the window", {{{-1e9f, -5.5f, 0.0f}, {1e9f, 12.75f, 0.0f}, {-1e9f, 1e9f, 0.0f}}}},
  };
  for (const Clip& c : clips) {
    // `held` owns the set through its counted pointer and frees it at the end of each pass, while
    // `clip.contour_set` only points at it.
    KT_Contour_Set_Data* set = new KT_Contour_Set_Data();
    KT_Counted_Pointer<KT_Contour_Set_Data> held(set);
    for (const auto& contour : c.contours) set->add_contour(contour.data(), static_cast<int32_t>(contour.size()));
    clip.contour_set = set;
    // The expected clip is the set's own point test at each integer position, so the fill must
    // agree with `point_inside` exactly.
    auto kept = [&](int32_t x, int32_t y) {
      return set->point_inside(KT_Point{static_cast<float>(x), static_cast<float>(y), 0.0f});
    };
    for (const Shape& shape : kPolygons) {
      Recording_Renderer canvas(1, kLastX, kLastY);
      KD_Fill_2DI_Polygon(&canvas, &rendition, static_cast<int32_t>(shape.points.size()), shape.points.data(), 1, 1,
                          false, false);
      expect_canvas(canvas, std::string(c.name) + ", " + shape.name,
                    [&](int32_t x, int32_t y) { return reference_inside(shape.points, x, y) && kept(x, y); });
    }
    Recording_Renderer strip(1, kLastX, kLastY);
    // Entry 6 is the triangle larger than the window, which covers every position, so what is
    // drawn is exactly what the clip keeps.
    KD_Standard_Draw_DCI_Polytriangle(&strip, &rendition, 3, kTriangles[6].points.data());
    expect_canvas(strip, std::string(c.name) + ", large triangle", kept);
    // Cleared before `held` frees the set, so the rendition never points at a freed set.
    clip.contour_set = nullptr;
  }
}

TEST_F(StandardFillTest, TheColourSystemDecidesThePixelAndTheAction) {
  struct Case {
    int32_t color_system;
    int32_t bitonal_code;
    uint32_t color;
    int64_t pixel;
  } cases[] = {
      {0, 0, kColor, 7},            // the rendition's colour index
      {1, 0, kColor, kColor},       // the host colour as it is
      {2, 3, 0xFF000000, 1},        // format 3: black sets the bit
      {2, 3, 0x000000FF, 0},        //           red clears it
      {2, 1, 0x00000000, 0},        // format 1: black clears it
      {2, 1, 0x00FF0000, 1},        //           red sets it
  };
  // The rule keeps rows 2 and 3 and columns 1 to 10, so the fill makes one call per row and leaves
  // column 11 unwritten.
  const KT_DCI_Point box[4] = {{1, 1, 0}, {11, 1, 0}, {11, 3, 0}, {1, 3, 0}};
  for (const Case& c : cases) {
    color.color = c.color;
    // The last argument is the renderer's bitonal format code, used only under colour system 2.
    Recording_Renderer canvas(c.color_system, kLastX, kLastY, c.bitonal_code);
    KD_Fill_2DI_Polygon(&canvas, &rendition, 4, box, 1, 1, true, false);
    EXPECT_EQ(canvas.at(1, 2), c.pixel) << "colour system " << c.color_system << " colour " << c.color;
    EXPECT_EQ(canvas.at(10, 3), c.pixel) << "colour system " << c.color_system << " colour " << c.color;
    EXPECT_EQ(canvas.at(11, 3), Recording_Renderer::kUnwritten);
    EXPECT_EQ(canvas.calls, 2);
    EXPECT_EQ(canvas.wrong_format, 0);
  }
}

TEST_F(StandardFillTest, NothingIsDrawnWithoutPointsOrAnAction) {
  Recording_Renderer canvas(1, kLastX, kLastY);
  const KT_DCI_Point box[4] = {{1, 1, 0}, {11, 1, 0}, {11, 3, 0}, {1, 3, 0}};
  // Two points are too few for a triangle, and the second call has no points at all.
  KD_Standard_Draw_DCI_Polytriangle(&canvas, &rendition, 2, box);
  KD_Standard_Draw_DCI_Polytriangle(&canvas, &rendition, 4, nullptr);
  KD_Fill_2DI_Polygon(&canvas, &rendition, 2, box, 1, 1, true, false);
  EXPECT_EQ(canvas.calls, 0);
  // Colour system 1 fills through the RGB32 action; with it disabled the fill makes no call and
  // does not throw.
  canvas.bind_action(KT_ACTION_RGB32_IMAGE, &canvas, nullptr);  // the action is disabled
  KD_Fill_2DI_Polygon(&canvas, &rendition, 4, box, 1, 1, true, false);
  EXPECT_EQ(canvas.calls, 0);
}

TEST_F(StandardFillTest, AMissingRendererRenditionOrColourSystemFailsClearly) {
  Recording_Renderer canvas(1, kLastX, kLastY);
  const KT_DCI_Point box[3] = {{1, 1, 0}, {11, 1, 0}, {11, 3, 0}};
  // A null renderer or rendition throws `std::invalid_argument`.
  EXPECT_THROW(KD_Fill_2DI_Polygon(nullptr, &rendition, 3, box, 1, 1, true, false), std::invalid_argument);
  EXPECT_THROW(KD_Fill_2DI_Polygon(&canvas, nullptr, 3, box, 1, 1, true, false), std::invalid_argument);
  // A rendition without a colour throws as well; the colour is restored before the next case.
  rendition_data.color = nullptr;
  EXPECT_THROW(KD_Standard_Draw_DCI_Polytriangle(&canvas, &rendition, 3, box), std::invalid_argument);
  rendition_data.color = &color;
  // Colour system 3 is none of 0, 1 and 2, so it is rejected.
  Recording_Renderer unknown(3, kLastX, kLastY);
  EXPECT_THROW(KD_Standard_Draw_DCI_Polytriangle(&unknown, &rendition, 3, box), std::invalid_argument);
  // Each failing call throws before anything reaches either renderer.
  EXPECT_EQ(canvas.calls + unknown.calls, 0);
}

TEST_F(StandardFillTest, EveryCallIsCountedAndTheFirst64AreKeptUntilAReset) {
  Recording_Renderer canvas(1, kLastX, kLastY);
  const KT_DCI_Point box[4] = {{1, 1, 0}, {11, 1, 0}, {11, 3, 0}, {1, 3, 0}};
  KD_Standard_Draw_DCI_Polytriangle(&canvas, &rendition, 4, box);
  // 70 fills of three points from box + 1, with style 2, edge width i, x-major on even i and
  // outline on.
  for (int32_t i = 0; i < 70; ++i) KD_Fill_2DI_Polygon(&canvas, &rendition, 3, box + 1, 2, i, i % 2 == 0, true);
  // The recording is global; this reference stays valid across the reset below.
  const morva_stub::State& state = morva_stub::state();
  EXPECT_EQ(state.polytriangle_calls, 1);
  EXPECT_EQ(state.polygon_fills, 70);
  // One polytriangle and 70 polygons make 71 calls; the counters count all of them, but only the
  // first 64 calls are kept.
  ASSERT_EQ(state.fill_calls.size(), 64u);
  const morva_stub::Fill_Call& strip = state.fill_calls[0];
  EXPECT_EQ(strip.routine, morva_stub::Fill_Call::Routine::polytriangle);
  EXPECT_EQ(strip.renderer, &canvas);
  EXPECT_EQ(strip.rendition, &rendition);
  EXPECT_EQ(strip.count, 4);
  EXPECT_EQ(strip.points, box);
  // Entry 0 is the polytriangle, so entry 63 is the polygon with i = 62, which gives edge width 62
  // and x-major true because 62 is even.
  const morva_stub::Fill_Call& last = state.fill_calls[63];  // the 63rd polygon
  EXPECT_EQ(last.routine, morva_stub::Fill_Call::Routine::polygon);
  EXPECT_EQ(last.count, 3);
  EXPECT_EQ(last.points, box + 1);
  EXPECT_EQ(last.style, 2);
  EXPECT_EQ(last.edge_width, 62);
  EXPECT_TRUE(last.x_major);
  EXPECT_TRUE(last.outline);
  // The reset clears both counters and the kept calls.
  test_state::reset();
  EXPECT_EQ(state.polytriangle_calls, 0);
  EXPECT_EQ(state.polygon_fills, 0);
  EXPECT_TRUE(state.fill_calls.empty());
}

}  // namespace
