// The print-job fixture: the worked example's blocks laid out by offset, bands, the capturing callback.
#include "print_job_fixture.h"

#include <test_state/test_state.h>

namespace {

// A missing export gives null, which SetUp asserts against; the cast passes through void* from the
// function pointer GetProcAddress returns.
template <typename Function>
Function entry_point(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

// One instance for the whole process: capture_output receives only a context, no pointer to the
// test, so it reaches the record through here, and SetUp clears it before each test.
Captured& captured() {
  static Captured instance;
  return instance;
}

int32_t capture_output(int32_t context, const void* data, int32_t size) {
  Captured& c = captured();
  // With refuse_from 3 the first three pieces are kept, and every later one is answered with 0 and
  // not recorded, so pieces.size() stays 3.
  if (c.refuse_from >= 0 && static_cast<long>(c.pieces.size()) >= c.refuse_from) return 0;
  c.bytes.append(static_cast<const char*>(data), static_cast<size_t>(size));
  c.pieces.push_back(size);
  c.contexts.push_back(context);
  return 1;
}

std::string drv_path(const std::string& file) { return std::string(LX9R_STAGE_DRV_DIR) + "/" + file; }

Job_Bytes::Job_Bytes() {
  // Row 1 of the colour table of ink set 0: paper kind 0 at 720 dpi.
  mode_row = {1, 11, 7, 1, 1, 720, 720, 720, 720, 1, 2, 2, 1024, 1, 100, 0, 0, 0};

  job.u16(0x00, 6);
  job.i32(0x04, 7);
  job.i32(0x08, 1);
  for (size_t offset = 0x0C; offset <= 0x18; offset += 4) job.i32(offset, 720);
  job.i32(0x1C, 5952);
  job.i32(0x20, 8418);
  job.i32(0x24, 5784);
  job.i32(0x28, 8250);
  job.i32(0x2C, 5784);
  job.i32(0x30, 8250);
  job.i32(0x34, 0);
  job.i32(0x38, 84);
  job.i32(0x3C, 1);
  job.i32(0x40, 2);
  job.i32(0x44, 1);
  // 1 | 4 = 5, which comes back as mode_word_9.
  job.i32(0x48, 1 | 4);
  job.u32(0x4C, 0x80000000u);
  job.i32(0x50, 0);
  job.i32(0x54, 530);
  job.i32(0x58, 9);
  // Only 16 bits are written, so 0x5E and 0x5F keep their 0xCD filler.
  job.u16(0x5C, 0xFFFF);
  job.i32(0x60, 0);
  job.i32(0x64, 1);
  job.pointer(0x68, nullptr);
  job.i32(0x70, 0);
  job.i32(0x74, 0);
  // These pointers aim into this same object, so a Job_Bytes has to stay where it was built for
  // the blocks to remain readable.
  job.pointer(0x78, adjust.data());
  job.pointer(0x80, mode.data());
  job.i32(0x88, 0);
  job.i32(0x8C, 0);

  mode.u16(0x00, 1);
  // Aims past word 0, so the first mode word the module reads is mode_row[1] = 11.
  mode.pointer(0x08, &mode_row[1]);
  mode.i32(0x10, 1);
  for (size_t offset = 0x14; offset <= 0x28; offset += 4) mode.i32(offset, 0);

  // Ink density -33 %, feed -5, drying 10, thickness 3, suction index 3, cut 1, platen 3, eject 2.
  adjust.u16(0x00, 2);
  adjust.i32(0x04, 959);
  adjust.i32(0x08, 686);
  // Stored as 0xFFFB.
  adjust.u16(0x0C, static_cast<uint16_t>(-5));
  adjust.u16(0x0E, 10);
  adjust.u16(0x10, 3);
  adjust.u16(0x12, 10);
  adjust.i32(0x14, 1);
  adjust.u16(0x1A, 3);
  adjust.u16(0x1C, 2);
  adjust.u16(0x1E, 0);

  page.u16(0x00, 1);
  page.i32(0x04, 2);
  page.i32(0x08, 0);
  page.i32(0x0C, 1);
  for (size_t offset = 0x10; offset <= 0x24; offset += 4) page.i32(offset, 0);
  page.i32(0x28, 220);
  for (size_t offset = 0x2C; offset <= 0x34; offset += 4) page.i32(offset, 0);

  borderless.i32(0x00, 0x00020001);
  borderless.i32(0x04, 0);
  borderless.i32(0x08, 0);

  set_paths(drv_path("ZV_MOD4.DLL"), drv_path("ZV_MOD3.DLL"), drv_path("ZV_MOD1.DLL"));
  modules.i32(0x18, 1);
  modules.pointer(0x20, reinterpret_cast<const void*>(&capture_output));
  modules.i32(0x28, 0);
}

// The strings are kept in paths so their c_str() pointers outlive this call; ink_set_list gets the
// one path and eight nulls, which count as one ink set.
void Job_Bytes::set_paths(const std::string& module4, const std::string& module3, const std::string& ink_set) {
  paths[0] = module4;
  paths[1] = module3;
  paths[2] = ink_set;
  modules.pointer(0x00, paths[0].c_str());
  modules.pointer(0x08, paths[1].c_str());
  ink_set_list = {paths[2].c_str()};
  modules.pointer(0x10, ink_set_list.data());
}

void Job_Bytes::set_borderless(bool present) { job.pointer(0x68, present ? borderless.data() : nullptr); }

// Pixels are 4 bytes, so the stride at 0x0 is width * 4, 32 for width 8; right and bottom equal
// width and height because left and top are 0.
Band_Bytes::Band_Bytes(int32_t band_width, int32_t height, uint32_t fill)
    : width(band_width), lines(static_cast<size_t>(band_width) * static_cast<size_t>(height), fill) {
  band_rect.i32(0x0, 0);
  band_rect.i32(0x4, 0);
  band_rect.i32(0x8, width);
  band_rect.i32(0xC, height);
  buffer.i32(0x0, width * 4);
  buffer.pointer(0x8, lines.data());
  page_rect.i32(0x0, 0);
  page_rect.i32(0x8, width);
  set_page_top(0);
  extra.i32(0x0, 0);
  extra.i32(0x4, 0);
  extra.i32(0x8, 0);
}

// Reads the band's bottom back from 0xC, which is its height while its top is 0, so the page rect
// keeps the band's size: top 16 on a 2-row band gives rows 16 to 18.
void Band_Bytes::set_page_top(int32_t top) {
  int32_t height;
  std::memcpy(&height, &band_rect.bytes[0xC], 4);
  page_rect.i32(0x4, top);
  page_rect.i32(0xC, top + height);
}

// Shared state is reset before the module loads, so call counts and injected failures of an
// earlier test do not carry over.
void PrintJobTest::SetUp() {
  test_state::reset();
  captured() = Captured{};
  module_ = LoadLibraryA(drv_path("ZV_MOD5.DLL").c_str());
  ASSERT_NE(module_, nullptr) << "ZV_MOD5.DLL not staged in " << LX9R_STAGE_DRV_DIR;
  InitJob = entry_point<Init_Job>(module_, "InitJob");
  InitPage = entry_point<Init_Page>(module_, "InitPage");
  BandOut = entry_point<Band_Out>(module_, "BandOut");
  TerminatePage = entry_point<Job_Call>(module_, "TerminatePage");
  DestroyJob = entry_point<Job_Call>(module_, "DestroyJob");
  ResetJob = entry_point<Job_Call>(module_, "ResetJob");
  TerminatePageEx = entry_point<Job_Call>(module_, "TerminatePageEx");
  ASSERT_TRUE(InitJob && InitPage && BandOut && TerminatePage && DestroyJob && ResetJob && TerminatePageEx);
}

// Freeing the module with a job still open also frees that job's modules; resetting afterwards
// keeps counts and failures from reaching the next test.
void PrintJobTest::TearDown() {
  if (module_) FreeLibrary(module_);
  test_state::reset();
}

void PrintJobTest::open_page() {
  ASSERT_EQ(init_job(), 0);
  ASSERT_EQ(init_page(), 0);
}

printer_stream::Stream PrintJobTest::decoded() const {
  std::string error;
  std::optional<printer_stream::Stream> stream = printer_stream::decode(captured().bytes, &error);
  // EXPECT rather than ASSERT because a gtest fatal assertion cannot be used in a function that
  // returns a value; the empty Stream then makes the caller's size checks fail.
  EXPECT_TRUE(stream.has_value()) << error;
  return stream.value_or(printer_stream::Stream{});
}
