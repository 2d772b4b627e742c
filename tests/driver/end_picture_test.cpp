// end_picture end to end: small pages drawn into the page image, printed through the real ZV_MOD5
// from the staged driver folder, and decoded from what reached the plotter output; the pixels are
// compared with pages worked out by hand. Copies, cancellation, a row reader that runs out early and
// every failure path, with the module's entry points each path calls; after a failure nothing of the
// job is left and the next page prints.
#include <gtest/gtest.h>
#include <morvaconf_stub/state.h>
#include <pixmill_stub/state.h>
#include <printmodule_stub/state.h>
#include <test_state/test_state.h>
#include <win32_stub/state.h>

#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "driver/colour_table.h"
#include "host/test_support/array_new_probe.h"
#include "page_job_test.h"

namespace {

using printer_stream::Rect;
using printmodule_stub::Entry_Point_Calls;

class End_Picture : public Page_Job_Test {
 protected:
  void expect_resolution(float dpi, int64_t mode_word_5, int32_t band_width, size_t rows) {
    millimetre_page(2.0f, 1.0f, 1, dpi);
    start_job_page();
    put(0, 0, 0x00FFFFFF);
    put(3, 1, 0x00FFFFFF);
    ASSERT_FALSE(print().has_value());
    const printer_stream::Stream stream = printed();
    ASSERT_EQ(stream.jobs.size(), 1u);
    EXPECT_EQ(stream.jobs[0].block("job")->number("mode_word_5"), mode_word_5);
    ASSERT_EQ(stream.jobs[0].pages.size(), 1u);
    const printer_stream::Page& printed_page = stream.jobs[0].pages[0];
    EXPECT_EQ(differs(printed_page, {{{0, 0}, kBlack}, {{3, 1}, kBlack}}), "");
    EXPECT_EQ(printed_page.rows.size(), rows);
    EXPECT_EQ(printed_page.bands.front().band, (Rect{0, 0, band_width, 2}));
  }
};

TEST_F(End_Picture, RgbPageExchangesBlackAndWhiteBack) {
  page(5, 2, 1);  // 15 x 3 dots, band width 6
  put(1, 0, 0x00FFFFFF);  // stored white: black paper
  put(2, 1, 0x003264C8);  // red 200, green 100, blue 50
  put(3, 2, 0x0000FFFF);  // red 255, green 255, blue 0
  put(5, 2, 0xAB000000);  // black with a fourth byte: the fourth byte is not sent
  put(7, 1, 0x00FFFFFF);  // beyond the band width: not sent
  ASSERT_FALSE(print().has_value());

  const printer_stream::Page printed_page = only_page();
  EXPECT_TRUE(printed_page.ended);
  EXPECT_EQ(page_rects(printed_page), (std::vector<Rect>{{0, 0, 6, 2}, {0, 2, 6, 3}}));
  for (const printer_stream::Band& band : printed_page.bands) EXPECT_EQ(band.stride, 24);
  EXPECT_EQ(printed_page.bands[0].band, (Rect{0, 0, 6, 2}));
  EXPECT_EQ(printed_page.bands[1].band, (Rect{0, 0, 6, 1}));
  EXPECT_EQ(differs(printed_page, {{{1, 0}, kBlack}, {{2, 1}, 0x003264C8}, {{3, 2}, 0x0000FFFF}, {{5, 2}, kWhite}}),
            "");
  const printer_stream::Job job = printed().jobs[0];
  EXPECT_EQ(job.block("job")->number("mode_word_3"), 1);  // colour, not grey
  // The two end calls once each; the module's other calls never.
  EXPECT_EQ(printmodule_stub::calls(),
            (Entry_Point_Calls{.InitJob = 1, .InitPage = 1, .BandOut = 2, .TerminatePage = 1, .DestroyJob = 1}));
}

TEST_F(End_Picture, RgbPageInGrey) {
  page(5, 1, 1);
  grey_row_flag = 1;
  put(0, 0, 0x003264C8);  // (30 x 200 + 59 x 100 + 11 x 50) / 100 = 124
  put(1, 0, 0x005A5A5A);  // 90, 90, 90 stays
  put(2, 1, 0x00FFFFFF);  // black stays black
  put(3, 1, 0x000000FF);  // red 255: 76
  ASSERT_FALSE(print().has_value());
  EXPECT_EQ(differs(only_page(), {{{0, 0}, 0x007C7C7C}, {{1, 0}, 0x005A5A5A}, {{2, 1}, kBlack}, {{3, 1}, 0x004C4C4C}}),
            "");
  EXPECT_EQ(printed().jobs[0].block("job")->number("mode_word_3"), 0);
}

TEST_F(End_Picture, PalettePagePrintsTheIndicesColours) {
  page(5, 3, 0);  // 4 rows: two bands
  // The rows as the colour step left them, but for the three the page uses.
  index_rgb_table[0][0] = 255, index_rgb_table[0][1] = 255, index_rgb_table[0][2] = 255;
  index_rgb_table[7][0] = 10, index_rgb_table[7][1] = 20, index_rgb_table[7][2] = 30;
  index_rgb_table[200][0] = 0x1FF, index_rgb_table[200][1] = 0, index_rgb_table[200][2] = 0x180;  // low bytes
  put(0, 0, 7);
  put(5, 3, 200);
  ASSERT_FALSE(print().has_value());
  const printer_stream::Page printed_page = only_page();
  EXPECT_EQ(page_rects(printed_page), (std::vector<Rect>{{0, 0, 6, 2}, {0, 2, 6, 4}}));
  EXPECT_EQ(differs(printed_page, {{{0, 0}, 0x001E140A}, {{5, 3}, 0x008000FF}}), "");
}

TEST_F(End_Picture, BitonalPageSetBitsPrintBlack) {
  page(9, 0, 2);  // one row, band width 10: one band of one row
  // The byte 0xA0 at the row's start: black, white, black, then five white.
  put(0, 0, 1);
  put(2, 0, 1);
  put(9, 0, 1);
  ASSERT_FALSE(print().has_value());
  const printer_stream::Page printed_page = only_page();
  EXPECT_EQ(page_rects(printed_page), (std::vector<Rect>{{0, 0, 10, 1}}));
  EXPECT_EQ(differs(printed_page, {{{0, 0}, kBlack}, {{2, 0}, kBlack}, {{9, 0}, kBlack}}), "");
  EXPECT_EQ(printed().jobs[0].block("job")->number("mode_word_3"), 0);
}

// A millimetre page of 2 x 1 mm: bounds 28.35 x 14.17 dots at 360 dpi, rounded 28 and 14, so a
// band width of 28 and 14 rows; at 720 dpi 56.69 x 28.35, rounded 57 and 28: 57 and 28.
TEST_F(End_Picture, PageAt360Dpi) { expect_resolution(360.0f, 360, 28, 14); }
TEST_F(End_Picture, PageAt720Dpi) { expect_resolution(720.0f, 720, 57, 28); }

TEST_F(End_Picture, NothingDrawnReachesNoOutput) {
  dot_page(5, 2, 1);
  start_page();  // no draw hook ran: no current driver
  ASSERT_FALSE(print().has_value());
  EXPECT_EQ(morvaconf_stub::state().io_output.total, 0u);
  EXPECT_EQ(morvaconf_stub::state().io_pages_begun, 1);
}

TEST_F(End_Picture, StatusWindowStepsOnceARow) {
  page(5, 4, 1);  // 5 rows
  size_t bars = 0;
  unsigned long steps = 0;
  // Seen from the module's last output, the job's end: the window is still open then.
  morvaconf_stub::state().io_output.consumer = [&](const unsigned char*, std::size_t) {
    const std::vector<win32_stub::WindowInfo> found = win32_stub::windows_of_class(L"msctls_progress32");
    bars = found.size();
    if (!found.empty() && found[0].progress) steps = found[0].progress->stepsTaken;
  };
  ASSERT_FALSE(print().has_value());
  morvaconf_stub::state().io_output.consumer = nullptr;
  EXPECT_EQ(bars, 1u);
  EXPECT_EQ(steps, 5u);
}

TEST_F(End_Picture, CopiesReplayedFromTheSpool) {
  std::filesystem::create_directories(layout.path("out"));
  dot_page(5, 4, 1);
  plot_to(layout.wide("out/"), 3);
  start_job_page();  // the page start reads the copies
  put(4, 4, 0x00FFFFFF);
  ASSERT_FALSE(print().has_value());

  const printer_stream::Stream stream = printed();
  ASSERT_EQ(stream.jobs.size(), 3u);
  for (const printer_stream::Job& job : stream.jobs) {
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_TRUE(job.ended);
    EXPECT_EQ(differs(job.pages[0], {{{4, 4}, kBlack}}), "");
  }
  // The module ran once (the page start's presence test loaded it first); the spool holds the
  // first copy.
  EXPECT_EQ(job_module_loads(), 2);
  EXPECT_EQ(std::filesystem::file_size(layout.path("out/zarvo.cpy")) * 3, morvaconf_stub::state().io_output.total);
}

TEST_F(End_Picture, CopiesToANamedFileMakeOne) {
  std::filesystem::create_directories(layout.path("out"));
  dot_page(5, 2, 1);
  plot_to(layout.wide("out/plot.prn"), 3);
  start_job_page();
  ASSERT_FALSE(print().has_value());
  EXPECT_EQ(printed().jobs.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(layout.path("out/zarvo.cpy")));
  EXPECT_EQ(std::filesystem::file_size(layout.path("out/plot.prn")), morvaconf_stub::state().io_output.total);
}

TEST_F(End_Picture, CopiesMadeByRerunningWhenTheSpoolCannotBeMade) {
  std::filesystem::create_directories(layout.path("out"));
  dot_page(5, 2, 1);
  plot_to(layout.wide("out/"), 3);
  start_job_page();
  put(0, 1, 0x00FFFFFF);
  const test_state::Failure no_spool(win32_stub::kCreateFileW, test_state::from_then_on(1, 0, L"zarvo.cpy"));
  ASSERT_FALSE(print().has_value());

  const printer_stream::Stream stream = printed();
  ASSERT_EQ(stream.jobs.size(), 3u);
  for (const printer_stream::Job& job : stream.jobs) {
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_TRUE(job.ended);
    EXPECT_EQ(differs(job.pages[0], {{{0, 1}, kBlack}}), "");
  }
  EXPECT_EQ(job_module_loads(), 1 + 3) << "one run of the module per copy";
}

TEST_F(End_Picture, CancellationAtAGivenRow) {
  struct Case {
    long query;         // the query that cancels: 1 is end_picture's own, 2 the first row's
    size_t bands;       // bands sent
    bool printed;       // whether a job ran at all
  };
  for (const Case& c : {Case{1, 0, false}, Case{2, 0, true}, Case{3, 0, true}, Case{4, 1, true}, Case{6, 2, true}}) {
    reset_state();
    dot_page(5, 4, 1);  // 5 rows
    plot_to(layout.wide("out/"), 2);
    std::filesystem::create_directories(layout.path("out"));
    start_job_page();
    monitor().set_cancelled(false);
    monitor().cancel_at_query(c.query);
    ASSERT_FALSE(print().has_value()) << c.query;
    const printer_stream::Stream stream = printed();
    if (!c.printed) {
      EXPECT_TRUE(stream.jobs.empty()) << c.query;
      EXPECT_EQ(morvaconf_stub::state().io_pages_begun, 0) << c.query;
      continue;
    }
    // The job ends normally; no further copy is made.
    ASSERT_EQ(stream.jobs.size(), 1u) << c.query;
    EXPECT_TRUE(stream.jobs[0].ended) << c.query;
    ASSERT_EQ(stream.jobs[0].pages.size(), 1u);
    EXPECT_TRUE(stream.jobs[0].pages[0].ended);
    EXPECT_EQ(stream.jobs[0].pages[0].bands.size(), c.bands) << c.query;
  }
  monitor().set_cancelled(false);
}

TEST_F(End_Picture, ARowReaderThatRunsOutEndsThePageWithoutFailure) {
  // The reader runs out at row 2, after a band, or at row 3, with row 2 converted and waiting for
  // its partner, which is not sent either.
  for (long read : {3, 4}) {
    SCOPED_TRACE(read);
    reset_state();
    std::filesystem::create_directories(layout.path("out"));
    dot_page(5, 4, 1);  // 5 rows
    plot_to(layout.wide("out/"), 2);
    start_job_page();
    put(1, 1, 0x00FFFFFF);
    put(2, 2, 0x00FFFFFF);
    {
      const test_state::Failure runs_out(pixmill_stub::kReadRow, test_state::once(read));
      ASSERT_FALSE(print().has_value());
    }
    // The module ran once and got its end calls; the page it had went to both copies.
    EXPECT_EQ(printmodule_stub::calls(),
              (Entry_Point_Calls{.InitJob = 1, .InitPage = 1, .BandOut = 1, .TerminatePage = 1, .DestroyJob = 1}));
    const printer_stream::Stream stream = printed();
    ASSERT_EQ(stream.jobs.size(), 2u);
    for (const printer_stream::Job& job : stream.jobs) {
      EXPECT_TRUE(job.ended);
      ASSERT_EQ(job.pages.size(), 1u);
      EXPECT_TRUE(job.pages[0].ended);
      EXPECT_EQ(page_rects(job.pages[0]), (std::vector<Rect>{{0, 0, 6, 2}}));
      EXPECT_EQ(differs(job.pages[0], {{{1, 1}, kBlack}}), "");
    }
    expect_nothing_left();
  }
}

TEST_F(End_Picture, ShortWriteStopsThePage) {
  page(5, 9, 1);
  const test_state::Failure short_write(morvaconf_stub::operation("KT_Plotter_IO::write"), test_state::once(3, 2));
  ASSERT_FALSE(print().has_value());
  EXPECT_EQ(monitor().get_failed_writes(), 1);
  EXPECT_TRUE(device->write_failed());
  // The write came up short within InitJob: the monitor, asked before the job and at the first
  // row, cancels there, and none of the ten rows is sent.
  EXPECT_EQ(monitor().get_cancel_queries(), 2);
  monitor().set_cancelled(false);
}

// Each failure of the job: its record, then nothing left and a next page that prints.
struct Failure_Case {
  const char* name;
  std::string operation;
  test_state::Failure_Options options;
  std::wstring item;
  // The module's entry points that the job called: never TerminatePage, DestroyJob or
  // TerminatePageEx after a failure.
  Entry_Point_Calls calls;
};

TEST_F(End_Picture, EveryFailurePathCleansUp) {
  const std::vector<Failure_Case> cases = {
      {"page not begun", morvaconf_stub::operation("KT_Plotter_IO::begin_page"), test_state::once(), L"m_plotter_io",
       {}},
      {"no row reader", pixmill_stub::kRowReader, test_state::once(), L"Row_Source", {}},
      {"no row buffer", pixmill_stub::kSetSize, test_state::once(), L"Row_Source", {}},
      {"module gone", win32_stub::kLoadLibraryW, test_state::once(1, 0, L"ZV_MOD5"), L"ZV_MOD5.DLL", {}},
      {"InitJob", "printmodule:InitJob", test_state::once(1, -15), L"Spooler Error", {.InitJob = 1}},
      {"InitPage", "printmodule:InitPage", test_state::once(1, -3), L"Other Error", {.InitJob = 1, .InitPage = 1}},
      {"first band", "printmodule:BandOut", test_state::once(1, -5), L"Incorrect handle used.",
       {.InitJob = 1, .InitPage = 1, .BandOut = 1}},
      {"odd last band", "printmodule:BandOut", test_state::once(2, -4), L"Failed to write to memory.",
       {.InitJob = 1, .InitPage = 1, .BandOut = 2}},
      {"band code 0", "printmodule:BandOut", test_state::once(1, 0),
       L"An error has occurred. The cause cannot be identified.", {.InitJob = 1, .InitPage = 1, .BandOut = 1}},
      {"API violation", "printmodule:InitJob", test_state::once(1, -2), L"API Call Procedure Violation",
       {.InitJob = 1}},
  };
  for (const Failure_Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_state();
    page(5, 2, 1);  // 3 rows: a band of two and one of one
    {
      const test_state::Failure failure(c.operation, c.options);
      expect_job_record(print(), c.item);
    }
    EXPECT_EQ(printmodule_stub::calls(), c.calls);
    expect_nothing_left();
    expect_next_page_prints();
    expect_nothing_left();
  }
}

// A user-defined size whose width in dots does not fit the job block's 32 bits fails the page's job
// with its clean-up, before the module's job opens. The device's media configuration takes the size
// after the page was set up, so that the page image stays small.
TEST_F(End_Picture, AUserSizeBeyondThirtyTwoBitsFailsTheJob) {
  for (const float far_edge : {1.0e9f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(far_edge);
    reset_state();
    millimetre_page(2.0f, 1.0f, 1, 720.0f);
    const KT_Smart_Pointer<KT_Media_Configuration> media =
        device->plotter_definition()->get_plotter_configuration()->get_media_configuration();
    media->set_source_name(L"P0");
    media->set_media_size_name(L"User-Far");
    media->set_printable_area(KT_Media_Area{0.0f, far_edge, 0.0f, 1.0f});
    start_job_page();
    ASSERT_EQ(device->paper_index(), 12);  // the user-defined row of roll paper
    put(1, 0, 0x00FFFFFF);

    const std::optional<Record> record = print();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->severity, 2);
    EXPECT_EQ(record->message, 104);
    EXPECT_EQ(record->origin, L"RASTER_Driver::fill_media_info");
    EXPECT_EQ(record->item, L"UserDefined");
    EXPECT_EQ(record->revision, kRasterRevision);
    EXPECT_EQ(morvaconf_stub::state().io_output.total, 0u) << "the module's job was opened";
    expect_nothing_left();

    media->set_printable_area(KT_Media_Area{0.0f, 2.0f, 0.0f, 1.0f});
    expect_next_page_prints();
    expect_nothing_left();
  }
}

TEST_F(End_Picture, LineBufferThatCannotBeAllocated) {
  page(5, 2, 1);  // page width 15: a line buffer of 15 x 8 + 8 bytes
  {
    const array_new_probe::Failure no_lines(128);
    expect_job_record(print(), L"line buffer");
    EXPECT_TRUE(no_lines.happened());
  }
  expect_nothing_left();
  expect_next_page_prints();
}

TEST_F(End_Picture, EndCallsThatFailChangeNothing) {
  for (const char* operation : {"printmodule:TerminatePage", "printmodule:DestroyJob"}) {
    SCOPED_TRACE(operation);
    reset_state();
    page(5, 2, 1);
    {
      const test_state::Failure failure(operation, test_state::once(1, -10));
      ASSERT_FALSE(print().has_value());
    }
    expect_nothing_left();
    expect_next_page_prints();
  }
}

TEST_F(End_Picture, ModuleWithoutAnEntryPointTheJobCalls) {
  for (const char* entry_point : {"InitJob", "InitPage", "BandOut", "TerminatePage", "DestroyJob"}) {
    SCOPED_TRACE(entry_point);
    reset_state();
    // A module that loads, and has every entry point but this one, stands in for ZV_MOD5.
    const std::string folder = std::string("plot_") + entry_point + "/";
    layout.copy(std::filesystem::path(LX9R_JOB_MODULES_DIR) / ("job_module_without_" + std::string(entry_point) + ".so"),
                folder + "drv/ZV_MOD5.DLL");
    ASSERT_TRUE(win32_stub::set_program_path(layout.wide(folder + "trelcad.exe")));
    page(5, 2, 1);
    expect_job_record(print(), std::wstring(entry_point, entry_point + std::char_traits<char>::length(entry_point)));
    EXPECT_EQ(morvaconf_stub::state().io_output.total, 0u);
    expect_nothing_left();
  }
}

TEST_F(End_Picture, PlotterOutputThrowingFromTheCallback) {
  page(5, 2, 1);
  morvaconf_stub::state().io_output.consumer = [](const unsigned char*, std::size_t) {
    throw std::runtime_error("plotter output failed");
  };
  EXPECT_THROW(device->end_picture(), std::runtime_error);
  morvaconf_stub::state().io_output.consumer = nullptr;
  expect_nothing_left();
  expect_next_page_prints();
}

}  // namespace
