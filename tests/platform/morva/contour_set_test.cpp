// The contour set's point-in-contour test (even-odd, edges inside), its contours and its copy.
#include <morva/kt_contour_set.h>
#include <test_state/test_state.h>

#include <limits>
#include <new>
#include <stdexcept>
#include <vector>

#include "frame/support/host_object_test.h"

namespace {

// Helpers to build sets and to check many points at once; each failing check names its point.
class ContourSetTest : public Host_Object_Test {
 protected:
  static void add(KT_Contour_Set_Data& set, const std::vector<KT_Point>& points) {
    set.add_contour(points.data(), static_cast<int32_t>(points.size()));
  }
  // The corners run in order around the square, so the contour closes from the last corner back to
  // the first.
  static std::vector<KT_Point> square(float low, float high) {
    return {{low, low, 0}, {high, low, 0}, {high, high, 0}, {low, high, 0}};
  }

  struct Case {
    KT_Point point;
    bool inside;
  };
  static void expect_cases(const KT_Contour_Set_Data& set, std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      EXPECT_EQ(set.point_inside(c.point), c.inside) << "(" << c.point.x << ", " << c.point.y << ")";
    }
  }
};

TEST_F(ContourSetTest, SquareHoldsItsInsideAndItsEdges) {
  KT_Contour_Set_Data set;
  add(set, square(0, 10));
  expect_cases(set, {{{5, 5, 0}, true},
                     {{5, 5, -99}, true},  // z plays no part
                     {{0, 5, 0}, true},
                     {{10, 5, 0}, true},
                     {{5, 0, 0}, true},
                     {{5, 10, 0}, true},
                     {{0, 0, 0}, true},
                     {{10, 10, 0}, true},
                     {{10.001f, 5, 0}, false},
                     {{-0.001f, 5, 0}, false},
                     {{5, 10.001f, 0}, false},
                     {{15, 5, 0}, false},
                     {{-5, -5, 0}, false}});
}

TEST_F(ContourSetTest, ARayThroughAVertexCountsOnce) {
  // A diamond: rays at y = 5 pass through the vertices (0, 5) and (10, 5).
  KT_Contour_Set_Data set;
  add(set, {{5, 0, 0}, {10, 5, 0}, {5, 10, 0}, {0, 5, 0}});
  // (-1, 5) is outside although its ray passes through both side vertices, because each vertex is
  // counted once and the parity stays right. (5, 0) is itself a vertex and so lies on an edge. (4,
  // 0) only shares the top vertex's row.
  expect_cases(set, {{{2, 5, 0}, true}, {{-1, 5, 0}, false}, {{11, 5, 0}, false}, {{5, 0, 0}, true}, {{4, 0, 0}, false}});
}

TEST_F(ContourSetTest, ConcaveContourLeavesItsNotchOutside) {
  // An L: the square 0..10 without its upper right quarter 5..10 x 5..10.
  KT_Contour_Set_Data set;
  add(set, {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {5, 5, 0}, {5, 10, 0}, {0, 10, 0}});
  // (7, 5) and (5, 7) lie on the notch's own edges and so count as inside, while (8, 8) in the
  // notch is outside.
  expect_cases(set, {{{2, 8, 0}, true}, {{8, 2, 0}, true}, {{8, 8, 0}, false}, {{7, 5, 0}, true}, {{5, 7, 0}, true}});
}

TEST_F(ContourSetTest, EvenOddRuleCutsHolesAndOverlaps) {
  KT_Contour_Set_Data hole;
  add(hole, square(0, 10));
  add(hole, square(3, 7));
  // (3, 5) lies on the hole's edge, and edges count as inside even when they bound a hole.
  expect_cases(hole, {{{1, 1, 0}, true}, {{5, 5, 0}, false}, {{3, 5, 0}, true}, {{8, 5, 0}, true}});

  // Two overlapping squares: the overlap is crossed twice and lies outside.
  KT_Contour_Set_Data overlap;
  add(overlap, square(0, 10));
  add(overlap, square(5, 15));
  expect_cases(overlap, {{{2, 2, 0}, true}, {{12, 12, 0}, true}, {{7, 7, 0}, false}});
}

TEST_F(ContourSetTest, EmptySetAndNotANumberHoldNothing) {
  KT_Contour_Set_Data set;
  EXPECT_FALSE(set.point_inside({0, 0, 0}));
  add(set, square(0, 10));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A NaN x or y is never inside. z is ignored, so a NaN z changes nothing.
  expect_cases(set, {{{nan, 5, 0}, false}, {{5, nan, 0}, false}, {{5, 5, nan}, true}});
}

TEST_F(ContourSetTest, ContoursOfFewerThanThreePointsAreRefused) {
  KT_Contour_Set_Data set;
  const KT_Point two[] = {{0, 0, 0}, {1, 1, 0}};
  EXPECT_THROW(set.add_contour(two, 2), std::invalid_argument);
  EXPECT_THROW(set.add_contour(two, -1), std::invalid_argument);
  EXPECT_THROW(set.add_contour(nullptr, 3), std::invalid_argument);
  // Each refused contour throws before anything is stored, so the count stays 0.
  EXPECT_EQ(set.get_contour_count(), 0);
  add(set, square(0, 1));
  EXPECT_EQ(set.get_contour_count(), 1);
}

TEST_F(ContourSetTest, CloneCopiesTheContoursWithoutAReference) {
  KT_Contour_Set_Data* set = new KT_Contour_Set_Data();
  ASSERT_NE(set, nullptr);
  KT_Counted_Pointer<KT_Contour_Set_Data> held(set);
  add(*set, square(0, 10));
  KT_Counted_Pointer<KT_Contour_Set_Data> copy(set->clone());
  // The clone holds only the reference of the pointer it is given. Contours added to the original
  // afterwards do not reach it.
  EXPECT_EQ(copy->reference_count(), 1);
  add(*set, square(3, 7));
  EXPECT_EQ(copy->get_contour_count(), 1);
  EXPECT_TRUE(copy->point_inside({5, 5, 0}));
  EXPECT_FALSE(set->point_inside({5, 5, 0}));

  // While no_memory lives, the stubbed object allocation fails, and clone is expected to throw
  // std::bad_alloc.
  test_state::Failure no_memory(morva_stub::kObjectNew);
  EXPECT_THROW(set->clone(), std::bad_alloc);
}

}  // namespace
