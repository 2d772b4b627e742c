// A fixture that loads ZV_MOD5 from the staged drv folder and drives its job interface with blocks
// laid out byte by byte from the module's documented layout, capturing what comes back.
#pragma once

#include <gtest/gtest.h>
#include <printmodule/job_interface.h>
#include <windows.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/test_support/printer_stream.h"

// The 64-bit layout of a block, filled by offset, handed to the module as the `Block` it stands for.
// Every byte starts as 0xCD, so padding and reserved fields that the module wrongly read would show.
template <size_t Size, class Block = void>
struct alignas(8) Block_Bytes {
  std::array<unsigned char, Size> bytes;
  Block_Bytes() { bytes.fill(0xCD); }
  void u16(size_t offset, uint16_t value) { std::memcpy(&bytes[offset], &value, 2); }
  void i32(size_t offset, int32_t value) { std::memcpy(&bytes[offset], &value, 4); }
  void u32(size_t offset, uint32_t value) { std::memcpy(&bytes[offset], &value, 4); }
  void pointer(size_t offset, const void* value) { std::memcpy(&bytes[offset], &value, sizeof value); }
  const Block* data() const { return reinterpret_cast<const Block*>(bytes.data()); }
};

// The blocks of one job: A4 roll paper at 720 dpi, ink set 0 in colour, paper kind 0.
struct Job_Bytes {
  Job_Bytes();
  // Rewrites the paths of ZV_MOD4, ZV_MOD3 and the ink-set module and points the block at them.
  void set_paths(const std::string& module4, const std::string& module3, const std::string& ink_set);
  // Points the job at the borderless record (null: none).
  void set_borderless(bool present);

  Block_Bytes<144, PrintJobInfo> job;
  Block_Bytes<48> mode;
  Block_Bytes<32> adjust;
  Block_Bytes<56, PrintPageInfo> page;
  Block_Bytes<48, PrintModuleInfo> modules;
  Block_Bytes<12> borderless;
  std::array<int32_t, 18> mode_row;  // words 0 to 17 of the print-mode row
  std::string paths[3];
  std::array<const char*, 9> ink_set_list{};  // {ink-set path, null...}
};

// A band record, the lines it points into and the argument BandOut is given with it.
struct Band_Bytes {
  Band_Bytes(int32_t width, int32_t height, uint32_t fill);
  void set_page_top(int32_t top);
  uint32_t& pixel(int32_t x, int32_t y) { return lines[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }

  int32_t width;
  std::vector<uint32_t> lines;
  int32_t argument = 0;
  Block_Bytes<16, BandRect> band_rect;
  Block_Bytes<16, BandBuffer> buffer;
  Block_Bytes<16, BandRect> page_rect;
  Block_Bytes<12, BandExtra> extra;
};

// What the output callback received.
struct Captured {
  std::string bytes;
  std::vector<int32_t> pieces;  // sizes, in order
  std::vector<int32_t> contexts;
  long refuse_from = -1;  // the piece (0-based) from which the callback answers 0; -1 never
};
Captured& captured();
int32_t capture_output(int32_t context, const void* data, int32_t size);

std::string drv_path(const std::string& file);  // a file in the staged drv folder, as an 8-bit path

class PrintJobTest : public ::testing::Test {
 protected:
  using Init_Job = PrintInitJob;
  using Init_Page = PrintInitPage;
  using Band_Out = PrintBandOut;
  using Job_Call = PrintJobCall;

  void SetUp() override;
  void TearDown() override;

  // The entry points on the fixture's blocks.
  int32_t init_job() { return InitJob(&handle_, blocks_.job.data(), blocks_.modules.data()); }
  int32_t init_page() { return InitPage(handle_, blocks_.page.data()); }
  int32_t band_out(const Band_Bytes& band) {
    return BandOut(handle_, band.band_rect.data(), band.buffer.data(), band.argument, band.page_rect.data(),
                   band.extra.data());
  }
  // InitJob and InitPage, both asserted to succeed.
  void open_page();
  // Decodes what was captured, failing the test when it does not decode.
  printer_stream::Stream decoded() const;

  HMODULE module_ = nullptr;
  Init_Job InitJob = nullptr;
  Init_Page InitPage = nullptr;
  Band_Out BandOut = nullptr;
  Job_Call TerminatePage = nullptr;
  Job_Call DestroyJob = nullptr;
  Job_Call ResetJob = nullptr;
  Job_Call TerminatePageEx = nullptr;
  Job_Bytes blocks_;
  uint32_t handle_ = 0;
};
