// The page-job tests' fixture.
#include "page_job_test.h"

#include <gtest/gtest.h>
#include <morvaconf/kt_media.h>
#include <morvaconf_stub/state.h>
#include <pixmill/image_context.h>
#include <pixmill_stub/state.h>
#include <test_state/test_state.h>
#include <win32_stub/state.h>

#include "driver/colour_table.h"
#include "driver/status_window.h"
#include "host/test_support/staged.h"

// The base setup runs first. The counts of open handles, row readers and data buffers are then
// taken as a baseline, so expect_nothing_left sees only what the job leaves.
void Page_Job_Test::SetUp() {
  Draw_Test::SetUp();
  // The staged installation's drv folder holds the real print modules.
  ASSERT_TRUE(win32_stub::set_program_path(wide(staged::host_dir() / "plothost")));
  handles = win32_stub::open_file_handles();
  readers = pixmill_stub::state().live_row_readers;
  buffers = pixmill_stub::state().live_data_buffers;
}

void Page_Job_Test::TearDown() {
  // Both grey flags go back to 0 before the leak checks and the base teardown, whatever the test
  // set them to.
  grey_row_flag = 0;
  grey_palette_flag = 0;
  expect_nothing_left();
  Draw_Test::TearDown();
}

void Page_Job_Test::start_job_page() {
  start_page();
  // The device is made the current driver only after the picture has begun.
  device->set_current_driver(device);
}

void Page_Job_Test::page(float x_max, float y_max, int32_t color_system) {
  dot_page(x_max, y_max, color_system);
  start_job_page();
}

void Page_Job_Test::plot_to(const std::wstring& output_path, int32_t copies) {
  application.set_output_path(output_path.c_str());
  KT_Shoebox shoebox;
  shoebox.set_application_shoebox(&application);
  device->plotter_definition()->set_shoebox(&shoebox);
  device->plotter_definition()->get_plotter_configuration()->get_media_configuration()->set_copies(copies);
}

void Page_Job_Test::put(int32_t x, int32_t y, uint32_t value) {
  Pxm::ImageContext* context = device->page_image().context();
  // The colour system picks the pixel format: 0 writes 8 bits, 1 writes 32 bits and any other
  // value writes 1 bit.
  switch (device->color_system()) {
    case 0: context->put8(x, y, value); break;
    case 1: context->put32(x, y, value); break;
    default: context->put1(x, y, value); break;
  }
}

std::optional<Record> Page_Job_Test::print() {
  // end_picture runs the whole job, and record_of turns a record thrown on failure into the
  // returned value.
  return record_of([&] { device->end_picture(); });
}

printer_stream::Page Page_Job_Test::only_page() const {
  const printer_stream::Stream stream = printed();
  // Anything other than exactly one job holding one page fails the test, and an empty page is
  // returned so the caller can still go on.
  if (stream.jobs.size() != 1 || stream.jobs[0].pages.size() != 1) {
    ADD_FAILURE() << "one job of one page expected, " << stream.jobs.size() << " jobs";
    return {};
  }
  return stream.jobs[0].pages[0];
}

std::string Page_Job_Test::differs(const printer_stream::Page& page, const Inked& inked) {
  // A pixel missing from inked is expected to be white.
  return printer_stream::compare_pixels(page, [&](int32_t x, int32_t y) {
    const auto found = inked.find({x, y});
    return found != inked.end() ? found->second : kWhite;
  });
}

std::vector<printer_stream::Rect> Page_Job_Test::page_rects(const printer_stream::Page& page) {
  std::vector<printer_stream::Rect> rects;
  // The result holds one rectangle per band, in band order, each the band's place on the page.
  for (const printer_stream::Band& band : page.bands) rects.push_back(band.page);
  return rects;
}

void Page_Job_Test::expect_nothing_left() {
  EXPECT_EQ(status_window, nullptr);
  // "#32770" is the Win32 dialog window class, which is how a status window left open would show.
  EXPECT_TRUE(win32_stub::windows_of_class(L"#32770").empty()) << "a status window was left";
  EXPECT_EQ(win32_stub::open_file_handles(), handles) << "a spool file was left open";
  EXPECT_EQ(pixmill_stub::state().live_row_readers, readers) << "a row reader was left";
  EXPECT_EQ(pixmill_stub::state().live_data_buffers, buffers) << "a data buffer was left";
  EXPECT_EQ(device->page_image().image(), nullptr) << "the page image was kept";
  EXPECT_EQ(device->abort_monitor(), nullptr);
  // Every I/O page that was begun must also have been ended.
  EXPECT_EQ(morvaconf_stub::state().io_pages_ended, morvaconf_stub::state().io_pages_begun);
}

void Page_Job_Test::expect_next_page_prints() {
  // Failures and recorded calls from the failed page are cleared first, so only the new job
  // reaches the decoded output.
  reset_state();
  start_job_page();
  put(1, 0, device->color_system() == 1 ? 0x00FFFFFF : 1);
  const std::optional<Record> record = print();
  ASSERT_FALSE(record.has_value()) << testing::PrintToString(*record);
  const printer_stream::Stream stream = printed();
  // A second job here would mean the module still held the job of the failed page.
  ASSERT_EQ(stream.jobs.size(), 1u) << "the module kept a job of the failed page";
  ASSERT_EQ(stream.jobs[0].pages.size(), 1u);
  EXPECT_TRUE(stream.jobs[0].ended);
}

void Page_Job_Test::expect_job_record(const std::optional<Record>& record, const std::wstring& item) {
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->severity, 2);
  EXPECT_EQ(record->message, 104);
  EXPECT_EQ(record->origin, L"RASTER_Driver::end_picture");
  EXPECT_EQ(record->item, item);
  EXPECT_EQ(record->revision, kRasterRevision);
}

long Page_Job_Test::job_module_loads() {
  long loads = 0;
  for (const win32_stub::LoadAttempt& attempt : win32_stub::load_attempts()) {
    // Only successful loads count, and only those whose path contains the module's file name.
    if (attempt.loaded && attempt.path.find(L"ZV_MOD5.DLL") != std::wstring::npos) ++loads;
  }
  return loads;
}

void Page_Job_Test::reset_state() {
  test_state::reset();
  // The program path is set again after the reset, as in SetUp, so the next job finds the staged
  // modules.
  ASSERT_TRUE(win32_stub::set_program_path(wide(staged::host_dir() / "plothost")));
}
