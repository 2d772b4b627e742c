// Fixture of the page-job tests: small pages drawn into the page image and printed through the real
// ZV_MOD5 from the staged driver folder, what reached the plotter output decoded, and nothing of the
// job left behind afterwards.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "draw_test.h"
#include "host/test_support/printer_stream.h"

inline constexpr uint32_t kWhite = 0x00FFFFFF;
inline constexpr uint32_t kBlack = 0x00000000;
inline constexpr const wchar_t* kRasterRevision = L"$Workfile: raster $ $Revision: 37 $";

// Expected output pixels of a page: every pixel white but those listed by (x, y).
using Inked = std::map<std::pair<int32_t, int32_t>, uint32_t>;

class Page_Job_Test : public Draw_Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Begins a picture and makes the device the current driver, as a draw hook does.
  void start_job_page();
  // A page in dots of (x_max + 10) x (y_max + 1) at 720 dpi, begun; band width x_max + 1.
  void page(float x_max, float y_max, int32_t color_system);
  // The output path and copies of the device's plot, as the host's plot sets them.
  void plot_to(const std::wstring& output_path, int32_t copies);
  // Writes `value` at column x, row y of the page image, in its own pixel format.
  void put(int32_t x, int32_t y, uint32_t value);
  // end_picture; the failure record it threw, if any.
  std::optional<Record> print();
  // The only job's only page.
  printer_stream::Page only_page() const;
  static std::string differs(const printer_stream::Page& page, const Inked& inked);
  static std::vector<printer_stream::Rect> page_rects(const printer_stream::Page& page);

  // The job left nothing: no window, no open file, no row reader or buffer, no page image, no
  // abort monitor, every begun page ended; the module is unloaded, so a new page prints from a
  // fresh job.
  void expect_nothing_left();
  void expect_next_page_prints();
  static void expect_job_record(const std::optional<Record>& record, const std::wstring& item);

  // Loads of ZV_MOD5 since the last reset.
  static long job_module_loads();
  // Withdraws every failure and forgets the calls, then names the staged host program again.
  void reset_state();

  long handles = 0;
  long readers = 0;
  long buffers = 0;
};
