// The dense sample sheet plotted from end to end: the part of it an A4 page at 360 dpi shows (the
// sheet's bottom left corner, which holds every kind of shape it has), each printed pixel compared
// with a page worked out here from the drawing's polygons, clip contours and image by the rules of
// the host's filler and clipping, row by row with exact integer crossings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/drawing.h"
#include "host/test_support/printer_stream.h"
#include "host/test_support/temp_layout.h"
#include "png_pixels.h"
#include "printed_page.h"
#include "run_plothost.h"

namespace {

// The page: A4 at 360 dpi.
using printed_page::kA4Band360;
using printed_page::kA4Height360;
using printed_page::kWhite;

int64_t floor_div(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t ceil_div(int64_t a, int64_t b) { return -floor_div(-a, b); }

// Where an edge that is not horizontal meets renderer row y: x = num / den exactly, den > 0.
struct Crossing {
  int64_t num;
  int64_t den;
  int64_t ceil() const { return ceil_div(num, den); }
  int64_t floor() const { return floor_div(num, den); }
  bool operator<(const Crossing& other) const { return __int128{num} * other.den < __int128{other.num} * den; }
};

Crossing crossing(const KT_DCI_Point& a, const KT_DCI_Point& b, int64_t y) {
  const KT_DCI_Point& low = a.y < b.y ? a : b;
  const KT_DCI_Point& high = a.y < b.y ? b : a;
  const int64_t den = int64_t{high.y} - low.y;
  return {int64_t{low.x} * den + (y - low.y) * (int64_t{high.x} - low.x), den};
}

// Calls edge(a, b) for every edge of the closed contour.
template <class Edge>
void for_each_edge(const std::vector<KT_DCI_Point>& points, Edge edge) {
  for (size_t i = 0; i < points.size(); ++i) edge(points[i], points[(i + 1) % points.size()]);
}

// Adds the crossings on row y of the contour's edges for which min(a.y, b.y) < y <= max(a.y, b.y).
void add_crossings(const std::vector<KT_DCI_Point>& contour, int64_t y, std::vector<Crossing>& crossings) {
  for_each_edge(contour, [&](const KT_DCI_Point& a, const KT_DCI_Point& b) {
    if (std::min(a.y, b.y) < y && y <= std::max(a.y, b.y)) crossings.push_back(crossing(a, b, y));
  });
}

// Columns first to last of a row, both included.
using Run = std::pair<int64_t, int64_t>;

// Even-odd, top-left: on row y a pixel is filled when an odd number of crossings lie at or left of
// its centre, that is from the ceiling of crossing 2k up to before the ceiling of crossing 2k + 1.
// Replaces `runs`; `crossings` is room to work in.
void filled_runs(const std::vector<KT_DCI_Point>& polygon, int64_t y, std::vector<Crossing>& crossings,
                 std::vector<Run>& runs) {
  crossings.clear();
  add_crossings(polygon, y, crossings);
  std::sort(crossings.begin(), crossings.end());
  runs.clear();
  for (size_t i = 0; i + 1 < crossings.size(); i += 2) runs.emplace_back(crossings[i].ceil(), crossings[i + 1].ceil() - 1);
}

// Even-odd over all contours, a position on an edge or vertex inside: from crossing 2k to crossing
// 2k + 1, both ends on an edge, and the edges' points that no crossing stands for (lower vertices,
// horizontal edges). Sorted and merged.
std::vector<Run> kept_runs(const std::vector<std::vector<KT_DCI_Point>>& contours, int64_t y) {
  std::vector<Crossing> crossings;
  for (const auto& contour : contours) add_crossings(contour, y, crossings);
  std::sort(crossings.begin(), crossings.end());
  std::vector<Run> runs;
  for (size_t i = 0; i + 1 < crossings.size(); i += 2) runs.emplace_back(crossings[i].ceil(), crossings[i + 1].floor());
  for (const auto& contour : contours) {
    for_each_edge(contour, [&](const KT_DCI_Point& a, const KT_DCI_Point& b) {
      if (a.y == y && b.y == y) runs.emplace_back(std::min(a.x, b.x), std::max(a.x, b.x));
      if (a.y == y) runs.emplace_back(a.x, a.x);
    });
  }
  std::sort(runs.begin(), runs.end());
  std::vector<Run> merged;
  for (const Run& run : runs) {
    if (run.first > run.second) continue;
    if (!merged.empty() && run.first <= merged.back().second + 1) {
      merged.back().second = std::max(merged.back().second, run.second);
    } else {
      merged.push_back(run);
    }
  }
  return merged;
}

// The page worked out from the drawing: printed pixels, red lowest, row by row.
class Reference_Page {
 public:
  Reference_Page() : m_pixels(size_t{kA4Band360} * kA4Height360, kWhite) {}

  const uint32_t* row(int32_t row) const { return m_pixels.data() + static_cast<size_t>(row) * kA4Band360; }

  // Draws the drawing's first page; false, with a failure, for a command it does not know.
  bool draw(const Drawing& drawing) {
    uint32_t colour = 0;
    for (const Drawing_Command& command : drawing.commands) {
      switch (command.op) {
        case Drawing_Op::clear:
          std::fill(m_pixels.begin(), m_pixels.end(), kWhite);
          break;
        case Drawing_Op::colour:
          // The host's value has blue lowest.
          colour = (command.colour >> 16 & 0xFF) | (command.colour & 0xFF00) | (command.colour & 0xFF) << 16;
          break;
        case Drawing_Op::polygon:
          fill(command.points, colour);
          break;
        case Drawing_Op::clip:
          m_clip.push_back(command.points);
          m_kept.assign(kA4Height360 + 1, std::nullopt);
          break;
        case Drawing_Op::unclip:
          m_clip.clear();
          break;
        case Drawing_Op::image:
          place(*drawing.images[command.image], command.points[0]);
          break;
        default:
          ADD_FAILURE() << "line " << command.line << ": the reference draws no such command";
          return false;
      }
    }
    return true;
  }

 private:
  // Columns first to last of renderer row y (1 to kA4Height360), cut to the printed columns.
  void paint(int64_t y, int64_t first, int64_t last, uint32_t colour) {
    first = std::max<int64_t>(first, 0);
    last = std::min<int64_t>(last, kA4Band360 - 1);
    if (first > last) return;
    uint32_t* row = m_pixels.data() + static_cast<size_t>(kA4Height360 - y) * kA4Band360;
    std::fill(row + first, row + last + 1, colour);
  }

  void fill(const std::vector<KT_DCI_Point>& points, uint32_t colour) {
    // Filled pixels lie from the leftmost point up to before the rightmost, above the lowest point
    // up to the highest.
    const auto [left, right] = std::minmax_element(points.begin(), points.end(), [](auto& a, auto& b) { return a.x < b.x; });
    if (left->x >= kA4Band360 || right->x <= 0) return;
    const auto [low, high] = std::minmax_element(points.begin(), points.end(), [](auto& a, auto& b) { return a.y < b.y; });
    for (int64_t y = std::max(low->y + 1, 1); y <= std::min(high->y, kA4Height360); ++y) {
      filled_runs(points, y, m_crossings, m_runs);
      for (const Run& run : m_runs) {
        if (m_clip.empty()) {
          paint(y, run.first, run.second, colour);
          continue;
        }
        std::optional<std::vector<Run>>& kept = m_kept[static_cast<size_t>(y)];
        if (!kept) kept = kept_runs(m_clip, y);
        for (const Run& inside : *kept) paint(y, std::max(run.first, inside.first), std::min(run.second, inside.second), colour);
      }
    }
  }

  // Pixel (j, r) of the image at renderer (corner.x + j, corner.y - r), every pixel drawn.
  void place(const Png_Image& image, const KT_DCI_Point& corner) {
    for (int32_t r = 0; r < image.height; ++r) {
      for (int32_t j = 0; j < image.width; ++j) {
        const int64_t x = int64_t{corner.x} + j, y = int64_t{corner.y} - r;
        if (x < 0 || x >= kA4Band360 || y < 1 || y > kA4Height360) continue;
        m_pixels[static_cast<size_t>(kA4Height360 - y) * kA4Band360 + x] = pixel_at(image, j, r) & kWhite;
      }
    }
  }

  std::vector<uint32_t> m_pixels;
  std::vector<std::vector<KT_DCI_Point>> m_clip;
  std::vector<std::optional<std::vector<Run>>> m_kept;  // the clip's runs by renderer row, once needed
  std::vector<Crossing> m_crossings;
  std::vector<Run> m_runs;
};

TEST(DenseSheet, TheCornerAnA4PageShowsIsPrintedPixelForPixel) {
  std::string error;
  const std::optional<Drawing> drawing = read_drawing(LX9R_DENSE_SHEET, error);
  ASSERT_TRUE(drawing) << error;
  Reference_Page reference;
  ASSERT_TRUE(reference.draw(*drawing));

  TempLayout layout;
  const std::filesystem::path output = layout.path("sheet.prn");
  const RunResult r = run_plothost("plot '" LX9R_DENSE_SHEET "' -o '" + output.string() +
                                   "' --media A4_Roll_Paper_Portrait --dpi 360 --colour-system rgb");
  ASSERT_EQ(r.exit_code, 0) << both(r);
  const std::optional<printer_stream::Stream> stream = printer_stream::decode(file_bytes(output), &error);
  ASSERT_TRUE(stream) << error;
  ASSERT_EQ(stream->jobs.size(), 1u);
  ASSERT_EQ(stream->jobs[0].pages.size(), 1u);
  const printer_stream::Page& page = stream->jobs[0].pages[0];
  EXPECT_TRUE(page.ended);
  ASSERT_EQ(page.rows.size(), static_cast<size_t>(kA4Height360));
  for (int32_t row = 0; row < kA4Height360; ++row) {
    const std::vector<uint32_t>& printed = page.distinct_rows[page.rows[static_cast<size_t>(row)]];
    ASSERT_EQ(printed.size(), static_cast<size_t>(kA4Band360));
    const auto [actual, wanted] = std::mismatch(printed.begin(), printed.end(), reference.row(row));
    ASSERT_TRUE(actual == printed.end()) << "row " << row << " column " << actual - printed.begin() << ": 0x"
                                         << std::hex << *actual << ", expected 0x" << *wanted;
  }
}

}  // namespace
