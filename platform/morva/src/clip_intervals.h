// The columns of one renderer row that a contour set keeps: the exact runs of whole positions for
// which KT_Contour_Set_Data::point_inside answers true, found with a few tests per crossing.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class KT_Contour_Set_Data;

// Columns first to last, both included.
using Column_Run = std::pair<int64_t, int64_t>;

// Replaces `runs` with the runs of row `y` within columns `low` to `high` (`low` <= `high`, all
// within +/-2^24 so that the positions are exact floats) whose positions (x, y) the set keeps, in
// ascending order.
void clip_intervals(const KT_Contour_Set_Data& set, int64_t y, int64_t low, int64_t high,
                    std::vector<Column_Run>& runs);
