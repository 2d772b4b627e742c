// Randomised but seeded contour sets of every kind a clip meets (whole, half and fractional
// coordinates, shared, collinear and horizontal edges, repeated points, contours of three points,
// points far off, several contours): the set's point test, which sorts the edges by row, answers as
// the plain test of every edge in turn; the clipped rows of a fill (rows walked upwards), of an
// image (rows walked downwards) and of both again (rows kept) keep exactly the positions the point
// test keeps; and a contour added after a clip changes what the clip keeps.
#include <morva/kt_contour_set.h>
#include <morva/kt_standard_draw.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "frame/support/host_object_test.h"
#include "recording_renderer.h"

namespace {

using Contour = std::vector<KT_Point>;

constexpr int32_t kLastX = 31;
constexpr int32_t kLastY = 23;
constexpr uint32_t kInk = 0x00445566;

// The even-odd test of a point against every edge of every contour, each taken in turn: a point on
// an edge (cross product 0 in double, within the edge's box) is inside; otherwise the ray towards +x
// crosses an edge whose ends lie on either side of the point's row, the lower end counted in, left
// of where the edge meets the row.
bool plain_point_inside(const std::vector<Contour>& contours, const KT_Point& p) {
  if (std::isnan(p.x) || std::isnan(p.y)) return false;
  bool inside = false;
  for (const Contour& contour : contours) {
    for (std::size_t i = 0, j = contour.size() - 1; i < contour.size(); j = i++) {
      const KT_Point& a = contour[j];
      const KT_Point& b = contour[i];
      if (p.y < std::min(a.y, b.y) || p.y > std::max(a.y, b.y)) continue;
      const double cross = (double{b.x} - a.x) * (double{p.y} - a.y) - (double{b.y} - a.y) * (double{p.x} - a.x);
      if (cross == 0.0 && p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x)) return true;
      if ((a.y > p.y) == (b.y > p.y)) continue;
      if (p.x < a.x + (double{p.y} - a.y) * (double{b.x} - a.x) / (double{b.y} - a.y)) inside = !inside;
    }
  }
  return inside;
}

// Kinds of coordinates a generated set takes.
enum class Kind { whole, half, fractional, far_off, rectilinear, kinds };

const char* kind_name(Kind kind) {
  static const char* const names[] = {"whole", "half", "fractional", "far off", "rectilinear"};
  return names[static_cast<int>(kind)];
}

// One to four contours of 3 to 12 points around the window (a little beyond it), of one kind. Whole
// coordinates on a small range give many shared, collinear, horizontal and repeated edges.
std::vector<Contour> random_contours(std::mt19937& random, Kind kind) {
  std::uniform_int_distribution<int> whole(-4, kLastX + 5);
  std::uniform_real_distribution<float> real(-4.0f, kLastX + 5.0f);
  std::uniform_int_distribution<int> count(3, 12);
  std::uniform_int_distribution<int> contours(1, 4);
  const float far[] = {-1e9f, 1e9f, -1e20f, 1e20f, 3e38f, -3e38f, 16777217.0f,
                       std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::quiet_NaN()};
  std::uniform_int_distribution<std::size_t> far_pick(0, std::size(far) - 1);
  std::vector<Contour> set(static_cast<std::size_t>(contours(random)));
  for (Contour& contour : set) {
    const int points = kind == Kind::rectilinear ? 4 : count(random);
    if (kind == Kind::rectilinear) {
      const float x0 = static_cast<float>(whole(random)), x1 = static_cast<float>(whole(random));
      const float y0 = static_cast<float>(whole(random)), y1 = static_cast<float>(whole(random));
      contour = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
      continue;
    }
    for (int i = 0; i < points; ++i) {
      switch (kind) {
        case Kind::half:
          contour.push_back({whole(random) / 2.0f + 8, whole(random) / 2.0f + 6, 0});
          break;
        case Kind::fractional:
          contour.push_back({real(random), real(random), 0});
          break;
        default:
          contour.push_back({static_cast<float>(whole(random)), static_cast<float>(whole(random)), 0});
          break;
      }
    }
    if (kind == Kind::far_off) {
      std::uniform_int_distribution<std::size_t> which(0, contour.size() - 1);
      KT_Point& p = contour[which(random)];
      (random() % 2 == 0 ? p.x : p.y) = far[far_pick(random)];
    }
  }
  return set;
}

class ClipRowsTest : public Host_Object_Test {
 protected:
  ClipRowsTest() {
    rendition_data.color = &color;
    rendition_data.clip = &clip;
    rendition.data = &rendition_data;
  }

  static KT_Counted_Pointer<KT_Contour_Set_Data> set_of(const std::vector<Contour>& contours) {
    KT_Counted_Pointer<KT_Contour_Set_Data> set(new KT_Contour_Set_Data());
    for (const Contour& c : contours) set->add_contour(c.data(), static_cast<int32_t>(c.size()));
    return set;
  }

  // Every window position of `canvas` is written, once, exactly where the set's point test keeps it.
  static void expect_clipped(const Recording_Renderer& canvas, const KT_Contour_Set_Data& set,
                             const std::string& name) {
    for (int32_t y = 0; y <= canvas.last_y(); ++y) {
      for (int32_t x = 0; x <= canvas.last_x(); ++x) {
        const bool kept = set.point_inside(KT_Point{static_cast<float>(x), static_cast<float>(y), 0.0f});
        ASSERT_EQ(canvas.at(x, y) != Recording_Renderer::kUnwritten, kept)
            << name << ": first position that differs is (" << x << ", " << y << ")";
        ASSERT_LE(canvas.writes(x, y), 1) << name;
      }
    }
  }

  // The whole window filled through the clip: its rows are clipped upwards.
  void fill_window(Recording_Renderer& canvas) {
    const KT_DCI_Point window[4] = {{0, -1, 0}, {kLastX + 1, -1, 0}, {kLastX + 1, kLastY, 0}, {0, kLastY, 0}};
    KD_Fill_2DI_Polygon(&canvas, &rendition, 4, window, 1, 1, false, false);
  }
  // A window-sized image drawn through the clip: its rows are clipped downwards.
  void image_over_window(Recording_Renderer& canvas) {
    static const std::vector<uint32_t> pixels((kLastX + 1) * (kLastY + 1), kInk);
    KT_Shared_Image_Data data;
    data.kind = KT_IMAGE_KIND_RGB32;
    data.width = kLastX + 1;
    data.rows = kLastY + 1;
    data.row_bytes = 4 * (kLastX + 1);
    data.pixels = pixels.data();
    const KT_Shared_Image image{&data};
    const KT_DCI_Point corner{0, kLastY, 0};
    KD_Standard_Draw_DCI_Image(&canvas, &rendition, &corner, &image);
  }

  KT_Rendition_Color color{kInk, 1};
  KT_Rendition_Clip clip;
  KT_Rendition_Data rendition_data;
  KT_Rendition rendition;
};

TEST_F(ClipRowsTest, ThePointTestAnswersAsEveryEdgeTestedInTurn) {
  std::mt19937 random(20240611);
  for (int round = 0; round < 15; ++round) {
    const Kind kind = static_cast<Kind>(round % static_cast<int>(Kind::kinds));
    const std::vector<Contour> contours = random_contours(random, kind);
    const KT_Counted_Pointer<KT_Contour_Set_Data> set = set_of(contours);
    // Whole and half positions over the window and around it, and a few far off.
    std::vector<KT_Point> points;
    for (float y = -2; y <= kLastY + 2; y += 0.5f) {
      for (float x = -2; x <= kLastX + 2; x += 0.5f) points.push_back({x, y, 0});
    }
    for (const float far : {-1e9f, 1e9f, 3e38f, std::numeric_limits<float>::infinity()}) {
      points.push_back({far, 10, 0});
      points.push_back({10, far, 0});
    }
    for (const KT_Point& p : points) {
      ASSERT_EQ(set->point_inside(p), plain_point_inside(contours, p))
          << kind_name(kind) << " set of round " << round << " at (" << p.x << ", " << p.y << ")";
    }
  }
}

TEST_F(ClipRowsTest, ClippedRowsKeepWhatThePointTestKeepsWalkedEitherWayAndKept) {
  std::mt19937 random(7);
  for (int round = 0; round < 25; ++round) {
    const Kind kind = static_cast<Kind>(round % static_cast<int>(Kind::kinds));
    const std::vector<Contour> contours = random_contours(random, kind);
    const std::string name = std::string(kind_name(kind)) + " set of round " + std::to_string(round);
    // Each set clips its rows afresh once; the second fill is answered from the rows kept.
    const KT_Counted_Pointer<KT_Contour_Set_Data> up = set_of(contours);
    clip.contour_set = up.get();
    Recording_Renderer upwards(1, kLastX, kLastY);
    fill_window(upwards);
    expect_clipped(upwards, *up.get(), name + ", rows upwards");
    Recording_Renderer again(1, kLastX, kLastY);
    fill_window(again);
    expect_clipped(again, *up.get(), name + ", rows kept");
    const KT_Counted_Pointer<KT_Contour_Set_Data> down = set_of(contours);
    clip.contour_set = down.get();
    Recording_Renderer downwards(1, kLastX, kLastY);
    image_over_window(downwards);
    expect_clipped(downwards, *down.get(), name + ", rows downwards");
  }
}

TEST_F(ClipRowsTest, ALargeContourIsClippedAsItsPointTestKeeps) {
  // A ragged ring of 1500 points: the rows are found through a deep tree of edges.
  std::mt19937 random(3);
  std::uniform_real_distribution<float> jitter(-1.5f, 1.5f);
  Contour ring;
  for (int i = 0; i < 1500; ++i) {
    const double angle = 2 * M_PI * i / 1500;
    ring.push_back({static_cast<float>(std::round(16 + 14 * std::cos(angle) + jitter(random))),
                    static_cast<float>(12 + 10 * std::sin(angle) + jitter(random)), 0});
  }
  const std::vector<Contour> contours = {ring, {{8, 6, 0}, {24, 6, 0}, {24, 18, 0}, {8, 18, 0}}};
  const KT_Counted_Pointer<KT_Contour_Set_Data> set = set_of(contours);
  for (int32_t y = 0; y <= kLastY; ++y) {
    for (int32_t x = 0; x <= kLastX; ++x) {
      const KT_Point p{static_cast<float>(x), static_cast<float>(y), 0.0f};
      ASSERT_EQ(set->point_inside(p), plain_point_inside(contours, p)) << "(" << x << ", " << y << ")";
    }
  }
  clip.contour_set = set.get();
  Recording_Renderer canvas(1, kLastX, kLastY);
  fill_window(canvas);
  expect_clipped(canvas, *set.get(), "ring with a square hole");
}

TEST_F(ClipRowsTest, PointsFarOffOrNotFiniteClipAsThePointTestKeeps) {
  // Left of every other point, (0, 1) and (0, 16) are still inside by the point test: the edge to
  // the point far off meets row 1 near x = 0 as the test computes it, and an edge to a point at
  // infinity is left out of the test, so that its contour is open.
  const float infinity = std::numeric_limits<float>::infinity();
  const std::vector<std::vector<Contour>> sets = {
      {{{17, 1, 0}, {25, -4, 0}, {51, 1, 0}, {17, 30, 0}, {4, 20, 0}, {34, 44, 0}, {44, 35, 0}, {42, 15, 0}, {1e20f, 19, 0}}},
      {{{51, -2, 0}, {17, 37, 0}, {5, infinity, 0}, {16, 16, 0}},
       {{31, 46, 0}, {35, 32, 0}, {20, 14, 0}, {1e20f, -1, 0}, {31, 9, 0}, {20, 51, 0}},
       {{30, 12, 0}, {8, 47, 0}, {7, 5, 0}, {1e9f, 40, 0}}},
  };
  ASSERT_TRUE(plain_point_inside(sets[0], KT_Point{0, 1, 0}));
  ASSERT_TRUE(plain_point_inside(sets[1], KT_Point{0, 16, 0}));
  for (std::size_t s = 0; s < sets.size(); ++s) {
    const KT_Counted_Pointer<KT_Contour_Set_Data> set = set_of(sets[s]);
    clip.contour_set = set.get();
    Recording_Renderer canvas(1, kLastX, kLastY);
    fill_window(canvas);
    expect_clipped(canvas, *set.get(), "far set " + std::to_string(s));
  }
}

TEST_F(ClipRowsTest, ARowKeptIsUsedAgainOnlyForTheSameColumns) {
  // One set clips the rows of windows of several widths in turn: each fill asks its rows from
  // column 0 to its own last column, so a row kept from a narrower or wider window must be clipped
  // anew.
  const KT_Counted_Pointer<KT_Contour_Set_Data> set =
      set_of({{{-2, -2, 0}, {40, -2, 0}, {40, 30, 0}, {-2, 30, 0}}, {{12, 8, 0}, {20, 8, 0}, {20, 16, 0}, {12, 16, 0}}});
  clip.contour_set = set.get();
  for (const int32_t last_x : {15, kLastX, 7, kLastX}) {
    Recording_Renderer canvas(1, last_x, kLastY);
    fill_window(canvas);
    expect_clipped(canvas, *set.get(), "window of " + std::to_string(last_x + 1) + " columns");
  }
}

TEST_F(ClipRowsTest, AContourAddedAfterAClipChangesWhatItKeeps) {
  const KT_Counted_Pointer<KT_Contour_Set_Data> set = set_of({{{4, 4, 0}, {28, 4, 0}, {28, 20, 0}, {4, 20, 0}}});
  clip.contour_set = set.get();
  Recording_Renderer before(1, kLastX, kLastY);
  fill_window(before);
  EXPECT_NE(before.at(16, 12), Recording_Renderer::kUnwritten);
  // A hole over the middle: the rows kept from the first clip are not used again.
  const KT_Point hole[4] = {{12, 8, 0}, {20, 8, 0}, {20, 16, 0}, {12, 16, 0}};
  set->add_contour(hole, 4);
  EXPECT_FALSE(set->point_inside(KT_Point{16, 12, 0}));
  Recording_Renderer after(1, kLastX, kLastY);
  fill_window(after);
  EXPECT_EQ(after.at(16, 12), Recording_Renderer::kUnwritten);
  expect_clipped(after, *set.get(), "square with a hole added");
}

}  // namespace
