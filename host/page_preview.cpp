// Page preview: the printer stream decoded, reduced to fit, written with libpng.
#include "host/page_preview.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <vector>

#include "host/png_image.h"
#include "host/test_support/printer_stream.h"

namespace {

// A printer stream is at most this large: a full A2 page at 720 dpi sent without a single run
// would take about 800 MB.
constexpr std::uintmax_t kMaxStreamBytes = std::uintmax_t{1} << 30;

}  // namespace

bool write_page_preview(const std::filesystem::path& stream_file, const std::filesystem::path& stream_name,
                        std::FILE* png, const std::filesystem::path& png_name, std::string& error) {
  std::error_code size_error;
  const std::uintmax_t size = std::filesystem::file_size(stream_file, size_error);
  if (size_error || size > kMaxStreamBytes) {
    error = size_error ? "cannot read " + stream_name.string() : stream_name.string() + " is too large to preview";
    return false;
  }
  std::ifstream input(stream_file, std::ios::binary);
  std::string bytes(static_cast<size_t>(size), '\0');
  if (!input.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    error = "cannot read " + stream_name.string();
    return false;
  }
  std::string decode_error;
  std::optional<printer_stream::Stream> stream = printer_stream::decode(bytes, &decode_error);
  bytes = std::string();
  if (!stream) {
    error = stream_name.string() + " is no printer stream: " + decode_error;
    return false;
  }
  const printer_stream::Page* page = nullptr;
  for (const printer_stream::Job& job : stream->jobs) {
    for (const printer_stream::Page& candidate : job.pages) {
      if (page == nullptr && !candidate.rows.empty()) page = &candidate;
    }
  }
  if (page == nullptr) {
    error = "no row of a page reached the printer";
    return false;
  }
  // The job sends every band over the same columns.
  const printer_stream::Rect columns = page->bands.front().page;
  for (const printer_stream::Band& band : page->bands) {
    if (band.page.left != columns.left || band.page.right != columns.right) {
      error = "the page's bands cover different columns";
      return false;
    }
  }
  const int64_t width = int64_t{columns.right} - columns.left;
  const int64_t height = static_cast<int64_t>(page->rows.size());
  const int64_t longer = std::max(width, height);
  const int64_t factor = (longer + kPreviewMaxSide - 1) / kPreviewMaxSide;
  const auto out_width = static_cast<int32_t>((width + factor - 1) / factor);
  const auto out_height = static_cast<int32_t>((height + factor - 1) / factor);
  std::vector<uint64_t> sums(static_cast<size_t>(out_width) * 3);
  return write_png(
      png, png_name, out_width, out_height,
      [&](int32_t y, uint8_t* pixels) {
        std::fill(sums.begin(), sums.end(), 0);
        const int64_t first = y * factor;
        const int64_t last = std::min(height, first + factor);
        for (int64_t row = first; row < last; ++row) {
          const std::vector<uint32_t>& source = page->distinct_rows[page->rows[static_cast<size_t>(row)]];
          for (int64_t x = 0; x < width; ++x) {
            const uint32_t pixel = source[static_cast<size_t>(x)];  // red lowest
            uint64_t* sum = &sums[static_cast<size_t>(x / factor) * 3];
            sum[0] += pixel & 0xFF;
            sum[1] += pixel >> 8 & 0xFF;
            sum[2] += pixel >> 16 & 0xFF;
          }
        }
        for (int32_t x = 0; x < out_width; ++x) {
          const int64_t block = (last - first) * (std::min<int64_t>(width, (x + 1) * factor) - x * factor);
          for (int c = 0; c < 3; ++c) {
            pixels[x * 3 + c] = static_cast<uint8_t>((sums[static_cast<size_t>(x) * 3 + c] + block / 2) / block);
          }
        }
      },
      error);
}
