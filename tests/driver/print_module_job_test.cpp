// The blocks as the device fills them, handed to the job module ZV_MOD5 from the staged driver
// folder: what the module read comes back through the output callback to the plotter output, and
// the decoded job record holds the worked pages' values field by field.
#include <gtest/gtest.h>
#include <win32_stub/state.h>
#include <windows.h>

#include <string>
#include <vector>

#include "device_test.h"
#include "driver/module_folder.h"
#include "driver/print_module_path.h"
#include "host/test_support/printer_stream.h"
#include "host/test_support/staged.h"

namespace {

using printer_stream::Field;

using Init_Job = PrintInitJob;
using Init_Page = PrintInitPage;
using Job_Call = PrintJobCall;

// Runs a one-page job through the job module loaded from the staged driver folder, using the
// blocks the device fills, and checks what the module reported. run_configured_job fills the job,
// adjustment, print-mode and module blocks, links the adjustment, mode and, for media source 1,
// borderless records into the job block, and opens a page on the plotter output. It then registers
// the device as current driver and calls InitJob, InitPage, TerminatePage and DestroyJob in that
// order with the handle that InitJob returns. The module's output reaches the plotter output
// through the device. decoded_job then parses that output and differs compares named fields of
// each block.
template <typename Function>
Function entry_point(HMODULE module, const char* name) {
  // GetProcAddress returns a function pointer of its own type; the cast goes through void* to
  // reach the wanted signature, and a missing export gives null.
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

class Print_Module_Job : public Device_Test {
 protected:
  void SetUp() override {
    // The program path is set after the base setup so that print_module_path finds the modules
    // under the staged host's drv folder.
    Device_Test::SetUp();
    // The host program of the staged installation: its drv folder holds the print modules.
    ASSERT_TRUE(win32_stub::set_program_path(wide(staged::host_dir() / "plothost")));
  }
  void TearDown() override {
    // Unregisters the device even when a test stopped in the middle of a job, before the base
    // class tears the device down.
    device->set_current_driver(nullptr);
    Device_Test::TearDown();
  }

  // Chooses the page, reads its job settings and runs one job of one empty page through ZV_MOD5
  // with the device's blocks; the module's output reaches the plotter output through the device.
  void run_job(const wchar_t* media, int entry, float dpi) {
    select(media, entry, dpi);
    configure();
    read_settings();
    run_configured_job();
  }
  void read_settings() {
    device->read_media_source();
    device->read_paper_size();
    device->read_color_output();
    device->read_copies();
  }
  void run_configured_job() {
    wchar_t path[kPrintModulePathSize];
    // Stops the test if the module path cannot be built, before any library is loaded.
    ASSERT_TRUE(print_module_path(kJobModuleFile, path));
    const HMODULE module = LoadLibraryW(path);
    ASSERT_NE(module, nullptr);
    const auto InitJob = entry_point<Init_Job>(module, "InitJob");
    const auto InitPage = entry_point<Init_Page>(module, "InitPage");
    const auto TerminatePage = entry_point<Job_Call>(module, "TerminatePage");
    const auto DestroyJob = entry_point<Job_Call>(module, "DestroyJob");
    ASSERT_TRUE(InitJob && InitPage && TerminatePage && DestroyJob);

    // The blocks and their links as the page job makes them.
    PrintJobInfo job;
    device->fill_job_info(&job);
    PrintAdjustInfo adjust;
    device->fill_adjust_info(&adjust);
    PrintModeInfo mode;
    device->fill_print_mode_info(&mode);
    // The links point at locals of this function, so they stay valid only until it returns, which
    // is after DestroyJob.
    job.adjust = &adjust;
    job.mode = &mode;
    const PrintBorderlessInfo borderless;
    // Only media source 1 (roll paper without borders) gets a borderless record; otherwise the
    // pointer stays null, as the fill left it.
    if (device->media_source() == 1) job.borderless = &borderless;
    PrintModuleInfo modules;
    device->fill_module_info(&modules);

    // The page must be open and the device registered before InitJob, because the module writes
    // its output through the device during the calls.
    ASSERT_TRUE(device->plotter_io()->begin_page());
    device->set_current_driver(device);
    uint32_t handle = 0;
    // InitJob stores the job handle into handle, and the later calls use it; each call must return
    // 0.
    EXPECT_EQ(InitJob(&handle, &job, &modules), 0);
    PrintPageInfo page;
    device->fill_page_info(&page);
    EXPECT_EQ(InitPage(handle, &page), 0);
    EXPECT_EQ(TerminatePage(handle), 0);
    EXPECT_EQ(DestroyJob(handle), 0);
    // The device is unregistered before the page is closed and the library is freed, so no output
    // from the module reaches the device after the job.
    device->set_current_driver(nullptr);
    device->plotter_io()->end_page();
    EXPECT_TRUE(FreeLibrary(module));
  }

  // The one job that reached the plotter output.
  printer_stream::Job decoded_job() const {
    const printer_stream::Stream stream = printed();
    // A run must produce exactly one job; otherwise an empty job is returned so that the field
    // checks fail instead of reading out of range.
    if (stream.jobs.size() != 1) {
      ADD_FAILURE() << "one job expected";
      return {};
    }
    return stream.jobs[0];
  }

  // The fields of a block that the test expects, compared one by one.
  static std::string differs(const printer_stream::Job& job, const char* block, const std::vector<Field>& fields) {
    const printer_stream::Block* found = job.block(block);
    // A block the module never sent is reported as text, so the EXPECT against "" fails with its
    // name.
    if (found == nullptr) return std::string(block) + ": not sent";
    return printer_stream::compare_fields(*found, fields);
  }

  // driver_module_folder as 8-bit text (an ASCII path in the build tree).
  static std::string driver_module_folder_8bit() {
    std::string folder;
    // Each wide character is narrowed by a plain cast, which only keeps the text intact for ASCII
    // paths.
    for (const wchar_t* c = driver_module_folder; *c != L'\0'; ++c) folder += static_cast<char>(*c);
    return folder;
  }
  // A module's path in the driver folder, as the module records it.
  static std::string staged_module(const char* file) { return driver_module_folder_8bit() + file; }
};

TEST_F(Print_Module_Job, A4RollPaperAt720DpiReachesTheModule) {
  run_job(L"A4_Roll_Paper_Portrait", 0, 720.0f);
  const printer_stream::Job job = decoded_job();
  EXPECT_TRUE(job.ended);
  // Pointer fields decode as 1 when set and 0 when null: adjust and mode are linked, borderless is
  // not.
  EXPECT_EQ(differs(job, "job", {{"version", 6},
                                 {"mode_word_2", 7},
                                 {"mode_word_3", 1},
                                 {"mode_word_5", 720},
                                 {"mode_word_6", 720},
                                 {"mode_word_7", 720},
                                 {"mode_word_8", 720},
                                 {"paper_width", 5952},
                                 {"paper_height", 8418},
                                 {"printable_width", 5784},
                                 {"printable_height", 8250},
                                 {"printable_width_again", 5784},
                                 {"printable_height_again", 8250},
                                 {"zero_34", 0},
                                 {"margin", 84},
                                 {"media_code", 1},
                                 {"mode_word_10", 2},
                                 {"one_44", 1},
                                 {"mode_word_9", 1},
                                 {"media_flags", 0x80000000LL},
                                 {"zero_50", 0},
                                 {"media_source_code", 530},
                                 {"paper_code", 9},
                                 {"marker_5c", 0xFFFF},
                                 {"zero_60", 0},
                                 {"mode_word_4", 1},
                                 {"borderless", 0},
                                 {"borderless_margin", 0},
                                 {"zero_74", 0},
                                 {"adjust", 1},
                                 {"mode", 1},
                                 {"zero_88", 0},
                                 {"zero_8c", 0}}),
            "");
  // Row 1 of the colour table of ink set 0, read through the pointer.
  EXPECT_EQ(differs(job, "mode", {{"version", 1},   {"one_10", 1},    {"zero_14", 0},   {"zero_28", 0},
                                  {"word_1", 11},   {"word_2", 7},    {"word_3", 1},    {"word_4", 1},
                                  {"word_5", 720},  {"word_6", 720},  {"word_7", 720},  {"word_8", 720},
                                  {"word_9", 1},    {"word_10", 2},   {"word_11", 2},   {"word_12", 1024},
                                  {"word_13", 1},   {"word_14", 100}, {"word_15", 0},   {"word_16", 0},
                                  {"word_17", 0}}),
            "");
  // The keys' defaults: nominal density, thickness 1, standard suction and first rows.
  EXPECT_EQ(differs(job, "adjust", {{"version", 2},
                                    {"fixed_959", 959},
                                    {"density_factor", 1024},
                                    {"feed_offset", 0},
                                    {"drying_time", 0},
                                    {"thickness", 1},
                                    {"suction_code", 100},
                                    {"cut_code", 0},
                                    {"platen_gap_code", 0},
                                    {"eject_roller_code", 0},
                                    {"zero_1e", 0}}),
            "");
  // On this roll paper with borders no borderless record is linked, so none is sent.
  EXPECT_EQ(job.block("borderless"), nullptr);
  // Ink set 0 maps to ZV_MOD1 as the only ink-set module, next to module 4 and module 3.
  EXPECT_EQ(differs(job, "modules", {{"module4_path", staged_module("ZV_MOD4.DLL")},
                                     {"module3_path", staged_module("ZV_MOD3.DLL")},
                                     {"ink_set_path_0", staged_module("ZV_MOD1.DLL")},
                                     {"ink_set_count", 1},
                                     {"one_18", 1},
                                     {"zero_28", 0}}),
            "");
  EXPECT_EQ(differs(job, "identities", {{"module4", std::string("ZV_MOD4 1.0")},
                                        {"module3", std::string("ZV_MOD3 1.0")},
                                        {"ink_set_0", std::string("ZV_MOD1 1.0")}}),
            "");
  // Exactly one page is expected, since run_configured_job runs one InitPage and one
  // TerminatePage.
  ASSERT_EQ(job.pages.size(), 1u);
  EXPECT_EQ(printer_stream::compare_fields(job.pages[0].info, {{"version", 1},
                                                               {"color_mode", 0},
                                                               {"zero_08", 0},
                                                               {"one_0c", 1},
                                                               {"zero_10", 0},
                                                               {"zero_24", 0},
                                                               {"gamma_code", 150},
                                                               {"zero_2c", 0},
                                                               {"zero_34", 0}}),
            "");
}

TEST_F(Print_Module_Job, UserDefinedSizeWithoutBordersAt360Dpi) {
  select(L"A4_Roll_Paper_Portrait", 0, 360.0f);
  configure();
  const KT_Smart_Pointer<KT_Media_Configuration> media =
      device->plotter_definition()->get_plotter_configuration()->get_media_configuration();
  media->set_source_name(L"P1");
  media->set_media_size_name(L"User-210x297");
  media->set_printable_area(KT_Media_Area{0.0f, 209.0f, 0.0f, 296.0f});
  // A non-zero rotate adds the 0x20 flag on top of the borderless flags, giving 0x80000421.
  media->get_media_settings()->set_rotate(1);
  read_settings();
  run_configured_job();

  const printer_stream::Job job = decoded_job();
  EXPECT_EQ(differs(job, "job", {{"mode_word_5", 360},
                                 {"mode_word_7", 720},
                                 {"mode_word_8", 360},
                                 {"paper_width", 2892},
                                 {"paper_height", 4209},
                                 {"printable_width", 2976},
                                 {"printable_height", 4209},
                                 {"printable_width_again", 2976},
                                 {"printable_height_again", 4209},
                                 {"margin", 0},
                                 {"mode_word_9", 3},
                                 {"media_flags", 0x80000421LL},
                                 {"media_source_code", 256},
                                 {"paper_code", 256},
                                 {"borderless", 1},
                                 {"borderless_margin", 42}}),
            "");
  // The first value is the default record's leading bytes 01 00 02 00 read as a little-endian
  // word.
  EXPECT_EQ(differs(job, "borderless", {{"value_0", 0x00020001}, {"value_1", 0}, {"value_2", 0}}), "");
}

TEST_F(Print_Module_Job, InkSetOnePaperKindTenInMonochrome) {
  store(Custom_Data_Key::CartrigeOpt, 1);
  store(Custom_Data_Key::PaperKindMode_7c, 10);
  store(Custom_Data_Key::GammaMode_720, 1);
  store(Custom_Data_Key::ColorCorrectMode, 1);  // not used in monochrome
  run_job(L"A4_Roll_Paper_Portrait", 3, 720.0f);  // RGB grey: depth -4
  // Depth -4 selects monochrome, so the monochrome table row is used and the colour-correct key
  // has no effect.
  ASSERT_EQ(device->color_output(), 0);

  const printer_stream::Job job = decoded_job();
  // Row 21 of the monochrome table of ink set 1 in the job block ...
  EXPECT_EQ(differs(job, "job", {{"mode_word_2", 7},
                                 {"mode_word_3", 6},
                                 {"mode_word_4", 0},
                                 {"media_code", 309},
                                 {"mode_word_9", 1},
                                 {"mode_word_10", 2}}),
            "");
  // ... and of its colour table in the print-mode block.
  EXPECT_EQ(differs(job, "mode", {{"word_1", 1},
                                  {"word_3", 6},
                                  {"word_4", 6},
                                  {"word_11", 2},
                                  {"word_13", 3},
                                  {"word_15", 0}}),
            "");
  // Ink set 1 maps to ZV_MOD2 instead of ZV_MOD1.
  EXPECT_EQ(differs(job, "modules", {{"ink_set_path_0", staged_module("ZV_MOD2.DLL")}}), "");
  EXPECT_EQ(differs(job, "identities", {{"ink_set_0", std::string("ZV_MOD2 1.0")}}), "");
  ASSERT_EQ(job.pages.size(), 1u);
  // Colour mode 0 in monochrome; gamma key 1 at 720 dpi gives 180 instead of the default 150.
  EXPECT_EQ(printer_stream::compare_fields(job.pages[0].info, {{"color_mode", 0}, {"gamma_code", 180}}), "");
}

}  // namespace
