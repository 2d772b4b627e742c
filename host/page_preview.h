// The preview of a plot: the first printed page of the printer stream, read as the stream is
// written, reduced to fit and written as a PNG.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "host/test_support/printer_stream.h"

// A preview is at most this many pixels on its longer side; a larger page is reduced by the
// smallest whole factor that fits it, each preview pixel the mean of its block of page pixels.
constexpr int32_t kPreviewMaxSide = 4096;

// Holds the reduced first page only, so that its memory does not grow with the stream: at most
// kPreviewMaxSide squared pixels of three bytes, and the one record being read.
class Page_Preview : private printer_stream::Stream_Events {
 public:
  // A preview of a page of `page_rows` rows (the device's page height): with the width of the
  // page's bands it sets the reduction, so that the rows can be reduced as they come. A page cut
  // short shows the rows that reached the printer at that reduction.
  explicit Page_Preview(int64_t page_rows);
  Page_Preview(const Page_Preview&) = delete;
  Page_Preview& operator=(const Page_Preview&) = delete;

  // Reads the stream's next bytes; once the first page that holds a row has ended, the rest of the
  // stream is not read.
  void take(const void* bytes, std::size_t size);

  // Writes that page as an RGB PNG to `png`, which `png_name` names in messages (the caller closes
  // it). False, with `error` set, when the stream read, which `stream_name` names, is no printer
  // stream (or ends within a record), no row of a page reached the printer, or the PNG cannot be
  // written.
  bool write(std::FILE* png, const std::filesystem::path& png_name, const std::filesystem::path& stream_name,
             std::string& error);

 private:
  void page_started() override;
  void band(const printer_stream::Band& band) override;
  void page_row(const std::vector<uint32_t>& pixels, bool repeated) override;
  void page_ended() override;
  // Turns the sums of the rows since the last preview row into the next one.
  void end_preview_row();

  printer_stream::Stream_Reader m_reader{*this};
  int64_t m_page_rows;
  std::string m_fault;  // what is wrong with the page, beyond what the reader checks
  bool m_done = false;  // the first page with a row has ended
  printer_stream::Rect m_columns{};
  int64_t m_factor = 0;  // 0 until the page's first band
  int64_t m_out_width = 0;
  int64_t m_rows = 0;  // of the page so far
  std::vector<uint64_t> m_sums;    // red, green, blue per preview column, of the rows not yet reduced
  std::vector<uint8_t> m_pixels;   // the preview rows so far, red, green, blue
};
