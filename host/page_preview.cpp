// Page preview: the printer stream read as it is written, the first printed page reduced row by row,
// written with libpng.
#include "host/page_preview.h"

#include <algorithm>

#include "host/png_image.h"

Page_Preview::Page_Preview(int64_t page_rows) : m_page_rows(page_rows) {}

void Page_Preview::take(const void* bytes, std::size_t size) {
  // Once the page is done or faulted, the bytes are not fed, so the reader raises no more events.
  if (m_done || !m_fault.empty()) return;
  m_reader.feed(std::string_view(static_cast<const char*>(bytes), size));
}

void Page_Preview::page_started() {
  // Only a page that held no row comes before the one previewed.
  m_factor = 0;
}

void Page_Preview::band(const printer_stream::Band& band) {
  if (m_done || !m_fault.empty()) return;
  if (m_factor == 0) {
    m_columns = band.page;
    const int64_t width = int64_t{m_columns.right} - m_columns.left;
    // The factor is the longer side over kPreviewMaxSide, rounded up. Bands 10000 wide on a page
    // of 14000 rows give (14000 + 4095) / 4096 = 4, so 2500 preview columns and 3500 preview rows.
    m_factor = (std::max(width, m_page_rows) + kPreviewMaxSide - 1) / kPreviewMaxSide;
    m_out_width = (width + m_factor - 1) / m_factor;
    m_sums.assign(static_cast<size_t>(m_out_width) * 3, 0);
    // Room for every preview row of the page at once, so the rows pushed later need no new
    // allocation.
    m_pixels.reserve(static_cast<size_t>((m_page_rows + m_factor - 1) / m_factor * m_out_width * 3));
  } else if (band.page.left != m_columns.left || band.page.right != m_columns.right) {
    // The job sends every band over the same columns.
    m_fault = "the page's bands cover different columns";
  }
}

void Page_Preview::page_row(const std::vector<uint32_t>& pixels, bool) {
  if (m_done || !m_fault.empty()) return;
  // A row past the page height is a fault, which keeps the preview within the rows reserved for.
  if (m_rows == m_page_rows) {
    m_fault = "the page sends more than its " + std::to_string(m_page_rows) + " rows";
    return;
  }
  const auto width = static_cast<int64_t>(pixels.size());
  for (int64_t first = 0, column = 0; first < width; first += m_factor, ++column) {
    uint64_t* sum = &m_sums[static_cast<size_t>(column) * 3];
    for (int64_t x = first; x < std::min(width, first + m_factor); ++x) {
      const uint32_t pixel = pixels[static_cast<size_t>(x)];  // red lowest
      sum[0] += pixel & 0xFF;
      sum[1] += pixel >> 8 & 0xFF;
      sum[2] += pixel >> 16 & 0xFF;
    }
  }
  if (++m_rows % m_factor == 0) end_preview_row();
}

void Page_Preview::page_ended() {
  if (m_rows == 0 || m_done || !m_fault.empty()) return;
  // Rows left over after the last whole block make one more preview row: 14001 rows at factor 4
  // end with a row of one.
  if (m_rows % m_factor != 0) end_preview_row();
  m_done = true;
}

void Page_Preview::end_preview_row() {
  const int64_t width = int64_t{m_columns.right} - m_columns.left;
  // The rows summed since the last preview row: 14001 rows with 3500 preview rows made leave 14001
  // - 3500 × 4 = 1.
  const int64_t rows = m_rows - static_cast<int64_t>(m_pixels.size() / 3 / static_cast<size_t>(m_out_width)) * m_factor;
  for (int64_t x = 0; x < m_out_width; ++x) {
    // The pixels in this block, fewer in the last column: 10002 columns at factor 4 give 2501
    // preview columns, the last 2 wide.
    const int64_t block = rows * (std::min(width, (x + 1) * m_factor) - x * m_factor);
    for (int c = 0; c < 3; ++c) {
      uint64_t& sum = m_sums[static_cast<size_t>(x) * 3 + c];
      // Adding half the block before dividing rounds the mean to the nearest value.
      m_pixels.push_back(static_cast<uint8_t>((sum + block / 2) / block));
      sum = 0;
    }
  }
}

bool Page_Preview::write(std::FILE* png, const std::filesystem::path& png_name, const std::filesystem::path& stream_name,
                         std::string& error) {
  if (!m_done) {
    if (!m_fault.empty()) {
      error = m_fault;
      return false;
    }
    if (!m_reader.finish()) {
      error = stream_name.string() + " is no printer stream: " + m_reader.error();
      return false;
    }
    if (m_rows == 0) {
      error = "no row of a page reached the printer";
      return false;
    }
    // A stream that stops within its first printed page (a job cut short) shows what came.
    page_ended();
  }
  const auto out_width = static_cast<int32_t>(m_out_width);
  const auto out_height = static_cast<int32_t>(m_pixels.size() / 3 / static_cast<size_t>(m_out_width));
  return write_png(
      png, png_name, out_width, out_height,
      [&](int32_t y, uint8_t* row) {
        std::copy_n(m_pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(out_width) * 3,
                    static_cast<size_t>(out_width) * 3, row);
      },
      error);
}
