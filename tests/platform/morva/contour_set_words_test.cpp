// A contour set shows its contours as the host's words: the number of contours, the points of each,
// and every point one after another.
#include <morva/kt_contour_set.h>

#include <stdexcept>
#include <vector>

#include "frame/support/host_object_test.h"

namespace {

TEST(ContourSetWordsTest, ContoursArePublishedInTheOrderTheyWereAdded) {
  KT_Contour_Set_Data set;
  EXPECT_EQ(set.get_contour_count(), 0);
  EXPECT_EQ(set.point_count(), 0);
  EXPECT_EQ(set.points(), nullptr);
  EXPECT_EQ(set.contour_sizes(), nullptr);
  const KT_Point triangle[3] = {{0, 0, 0}, {4, 0, 0}, {0, 4, 1}};
  const KT_Point square[4] = {{10, 10, 0}, {12, 10, 0}, {12, 12, 0}, {10, 12, 0}};
  set.add_contour(triangle, 3);
  set.add_contour(square, 4);
  EXPECT_THROW(set.add_contour(square, 2), std::invalid_argument);
  ASSERT_EQ(set.get_contour_count(), 2);
  EXPECT_EQ(std::vector<int32_t>(set.contour_sizes(), set.contour_sizes() + 2), (std::vector<int32_t>{3, 4}));
  ASSERT_EQ(set.point_count(), 7);
  EXPECT_EQ(set.points()[2], (KT_Point{0, 4, 1}));
  EXPECT_EQ(set.points()[3], (KT_Point{10, 10, 0}));
  EXPECT_EQ(set.points()[6], (KT_Point{10, 12, 0}));
  // Each contour stays closed on its own: the gap between them is outside.
  EXPECT_TRUE(set.point_inside(KT_Point{1, 1, 0}));
  EXPECT_TRUE(set.point_inside(KT_Point{11, 11, 0}));
  EXPECT_FALSE(set.point_inside(KT_Point{6, 6, 0}));
}

}  // namespace
