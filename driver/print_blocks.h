// The parameter blocks that the device fills for the print module's job, in the layout that the
// module reads: little-endian, fields in the order and widths of the module's interface, every
// pointer slot pointer-sized and naturally aligned (pointer_slots.h), for 32-bit and for 64-bit
// pointers. Every field, the 64-bit build's alignment fillers included, is named and starts at zero,
// so a block made with `Block block;` holds no stray byte. The offsets and sizes of the build's
// layout are checked at compile time below; the print module's README lists both layouts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include <printmodule/job_interface.h>

#include "driver/pointer_slots.h"

struct PrintAdjustInfo;
struct PrintModeInfo;
struct PrintBorderlessInfo;

// The job block, version 6.
struct PrintJobInfo {
  static constexpr uint16_t kVersion = 6;

  uint16_t version = 0;
  uint16_t reserved_02 = 0;  // not written
  int32_t mode_word_2 = 0;
  int32_t mode_word_3 = 0;  // the job sets 0 for a grey or 1-bit page
  int32_t mode_word_5 = 0;
  int32_t mode_word_6 = 0;
  int32_t mode_word_7 = 0;
  int32_t mode_word_8 = 0;
  // Sizes in dots.
  int32_t paper_width = 0;
  int32_t paper_height = 0;
  int32_t printable_width = 0;
  int32_t printable_height = 0;
  int32_t printable_width_again = 0;
  int32_t printable_height_again = 0;
  int32_t zero_34 = 0;
  int32_t margin = 0;  // 42 at 360 dpi, 84 at 720 dpi on media with borders, else 0
  int32_t media_code = 0;  // print-mode word 0
  int32_t mode_word_10 = 0;
  int32_t one_44 = 0;  // 1
  int32_t mode_word_9 = 0;  // bit 0x4 added for bidirectional printing
  uint32_t media_flags = 0;
  int32_t zero_50 = 0;
  int32_t media_source_code = 0;  // 530 roll paper, 256 without borders, 4 manual feed, 7 paper tray
  int32_t paper_code = 0;
  uint16_t marker_5c = 0;  // 0xFFFF
  uint16_t reserved_5e = 0;  // not written
  int32_t zero_60 = 0;
  int32_t mode_word_4 = 0;
  const PrintBorderlessInfo* borderless = nullptr;  // roll paper without borders only
  int32_t borderless_margin = 0;  // 42 at 360 dpi, 84 at 720 dpi without borders, else 0
  int32_t zero_74 = 0;
  const PrintAdjustInfo* adjust = nullptr;
  const PrintModeInfo* mode = nullptr;
  int32_t zero_88 = 0;
  int32_t zero_8c = 0;
};

// The print-mode block, version 1.
struct PrintModeInfo {
  static constexpr uint16_t kVersion = 1;

  uint16_t version = 0;
  uint16_t reserved_02 = 0;  // not written
#if LX9R_POINTER_SLOTS_64
  uint32_t padding_04 = 0;  // aligns the pointer
#endif
  const int32_t* mode_words = nullptr;  // word 1 of the print-mode row; words 2 to 17 follow it
  int32_t one_10 = 0;  // 1
  int32_t zeros[6] = {};
#if LX9R_POINTER_SLOTS_64
  uint32_t padding_2c = 0;  // rounds the block to its pointer alignment
#endif
};

// The adjustment block, version 2.
struct PrintAdjustInfo {
  static constexpr uint16_t kVersion = 2;

  uint16_t version = 0;
  uint16_t reserved_02 = 0;  // not written
  int32_t fixed_959 = 0;  // 959
  int32_t density_factor = 0;  // 1024 at the nominal ink density
  uint16_t feed_offset = 0;  // hundredths of a percent, two's complement
  uint16_t drying_time = 0;  // tenths of a second
  uint16_t thickness = 0;  // paper thickness, tenths of a millimetre
  uint16_t suction_code = 0;
  int32_t cut_code = 0;
  uint16_t reserved_18 = 0;  // not written
  uint16_t platen_gap_code = 0;
  uint16_t eject_roller_code = 0;
  uint16_t zero_1e = 0;
};

// The page block, version 1.
struct PrintPageInfo {
  static constexpr uint16_t kVersion = 1;

  uint16_t version = 0;
  uint16_t reserved_02 = 0;  // not written
  int32_t color_mode = 0;  // colour: the colour-correction code; monochrome: print-mode word 11
  int32_t zero_08 = 0;
  int32_t one_0c = 0;  // 1
  int32_t zeros_10[6] = {};
  int32_t gamma_code = 0;
  int32_t zeros_2c[3] = {};
};

// The module block (no version): the other print modules' 8-bit paths and the output callback.
struct PrintModuleInfo {
  const char* module4_path = nullptr;  // ZV_MOD4
  const char* module3_path = nullptr;  // ZV_MOD3
  const char* const* ink_set_paths = nullptr;  // {path of the ink-set module, null}
  int32_t one_18 = 0;  // 1
#if LX9R_POINTER_SLOTS_64
  uint32_t padding_1c = 0;  // aligns the pointer
#endif
  PrintOutputCallback output = nullptr;
  int32_t zero_28 = 0;
#if LX9R_POINTER_SLOTS_64
  uint32_t padding_2c = 0;  // rounds the block to its pointer alignment
#endif
};

// The extra record of a job on roll paper without borders: the bytes 01 00 02 00, then two zeros.
struct PrintBorderlessInfo {
  int32_t value_0 = 0x00020001;
  int32_t value_1 = 0;
  int32_t value_2 = 0;
};

// The layout the module reads, with 32-bit and 64-bit pointers (block_offset(32-bit, 64-bit)); a
// field that moves breaks the build here. Names that carry an offset carry the 64-bit one.
static_assert(offsetof(PrintJobInfo, version) == 0x00);
static_assert(offsetof(PrintJobInfo, reserved_02) == 0x02);
static_assert(offsetof(PrintJobInfo, mode_word_2) == 0x04);
static_assert(offsetof(PrintJobInfo, mode_word_3) == 0x08);
static_assert(offsetof(PrintJobInfo, mode_word_5) == 0x0C);
static_assert(offsetof(PrintJobInfo, mode_word_6) == 0x10);
static_assert(offsetof(PrintJobInfo, mode_word_7) == 0x14);
static_assert(offsetof(PrintJobInfo, mode_word_8) == 0x18);
static_assert(offsetof(PrintJobInfo, paper_width) == 0x1C);
static_assert(offsetof(PrintJobInfo, paper_height) == 0x20);
static_assert(offsetof(PrintJobInfo, printable_width) == 0x24);
static_assert(offsetof(PrintJobInfo, printable_height) == 0x28);
static_assert(offsetof(PrintJobInfo, printable_width_again) == 0x2C);
static_assert(offsetof(PrintJobInfo, printable_height_again) == 0x30);
static_assert(offsetof(PrintJobInfo, zero_34) == 0x34);
static_assert(offsetof(PrintJobInfo, margin) == 0x38);
static_assert(offsetof(PrintJobInfo, media_code) == 0x3C);
static_assert(offsetof(PrintJobInfo, mode_word_10) == 0x40);
static_assert(offsetof(PrintJobInfo, one_44) == 0x44);
static_assert(offsetof(PrintJobInfo, mode_word_9) == 0x48);
static_assert(offsetof(PrintJobInfo, media_flags) == 0x4C);
static_assert(offsetof(PrintJobInfo, zero_50) == 0x50);
static_assert(offsetof(PrintJobInfo, media_source_code) == 0x54);
static_assert(offsetof(PrintJobInfo, paper_code) == 0x58);
static_assert(offsetof(PrintJobInfo, marker_5c) == 0x5C);
static_assert(offsetof(PrintJobInfo, reserved_5e) == 0x5E);
static_assert(offsetof(PrintJobInfo, zero_60) == 0x60);
static_assert(offsetof(PrintJobInfo, mode_word_4) == 0x64);
static_assert(offsetof(PrintJobInfo, borderless) == 0x68);
static_assert(offsetof(PrintJobInfo, borderless_margin) == block_offset(0x6C, 0x70));
static_assert(offsetof(PrintJobInfo, zero_74) == block_offset(0x70, 0x74));
static_assert(offsetof(PrintJobInfo, adjust) == block_offset(0x74, 0x78));
static_assert(offsetof(PrintJobInfo, mode) == block_offset(0x78, 0x80));
static_assert(offsetof(PrintJobInfo, zero_88) == block_offset(0x7C, 0x88));
static_assert(offsetof(PrintJobInfo, zero_8c) == block_offset(0x80, 0x8C));
static_assert(sizeof(PrintJobInfo) == block_offset(132, 144));

static_assert(offsetof(PrintModeInfo, version) == 0x00);
static_assert(offsetof(PrintModeInfo, reserved_02) == 0x02);
static_assert(offsetof(PrintModeInfo, mode_words) == block_offset(0x04, 0x08));
static_assert(offsetof(PrintModeInfo, one_10) == block_offset(0x08, 0x10));
static_assert(offsetof(PrintModeInfo, zeros) == block_offset(0x0C, 0x14));
static_assert(sizeof(PrintModeInfo) == block_offset(36, 48));

static_assert(offsetof(PrintAdjustInfo, version) == 0x00);
static_assert(offsetof(PrintAdjustInfo, reserved_02) == 0x02);
static_assert(offsetof(PrintAdjustInfo, fixed_959) == 0x04);
static_assert(offsetof(PrintAdjustInfo, density_factor) == 0x08);
static_assert(offsetof(PrintAdjustInfo, feed_offset) == 0x0C);
static_assert(offsetof(PrintAdjustInfo, drying_time) == 0x0E);
static_assert(offsetof(PrintAdjustInfo, thickness) == 0x10);
static_assert(offsetof(PrintAdjustInfo, suction_code) == 0x12);
static_assert(offsetof(PrintAdjustInfo, cut_code) == 0x14);
static_assert(offsetof(PrintAdjustInfo, reserved_18) == 0x18);
static_assert(offsetof(PrintAdjustInfo, platen_gap_code) == 0x1A);
static_assert(offsetof(PrintAdjustInfo, eject_roller_code) == 0x1C);
static_assert(offsetof(PrintAdjustInfo, zero_1e) == 0x1E);
static_assert(sizeof(PrintAdjustInfo) == 32);

static_assert(offsetof(PrintPageInfo, version) == 0x00);
static_assert(offsetof(PrintPageInfo, reserved_02) == 0x02);
static_assert(offsetof(PrintPageInfo, color_mode) == 0x04);
static_assert(offsetof(PrintPageInfo, zero_08) == 0x08);
static_assert(offsetof(PrintPageInfo, one_0c) == 0x0C);
static_assert(offsetof(PrintPageInfo, zeros_10) == 0x10);
static_assert(offsetof(PrintPageInfo, gamma_code) == 0x28);
static_assert(offsetof(PrintPageInfo, zeros_2c) == 0x2C);
static_assert(sizeof(PrintPageInfo) == 56);

static_assert(offsetof(PrintModuleInfo, module4_path) == 0x00);
static_assert(offsetof(PrintModuleInfo, module3_path) == block_offset(0x04, 0x08));
static_assert(offsetof(PrintModuleInfo, ink_set_paths) == block_offset(0x08, 0x10));
static_assert(offsetof(PrintModuleInfo, one_18) == block_offset(0x0C, 0x18));
static_assert(offsetof(PrintModuleInfo, output) == block_offset(0x10, 0x20));
static_assert(offsetof(PrintModuleInfo, zero_28) == block_offset(0x14, 0x28));
static_assert(sizeof(PrintModuleInfo) == block_offset(24, 48));

#if LX9R_POINTER_SLOTS_64
static_assert(offsetof(PrintModeInfo, padding_04) == 0x04);
static_assert(offsetof(PrintModeInfo, padding_2c) == 0x2C);
static_assert(offsetof(PrintModuleInfo, padding_1c) == 0x1C);
static_assert(offsetof(PrintModuleInfo, padding_2c) == 0x2C);
#endif

static_assert(offsetof(PrintBorderlessInfo, value_0) == 0x00);
static_assert(offsetof(PrintBorderlessInfo, value_1) == 0x04);
static_assert(offsetof(PrintBorderlessInfo, value_2) == 0x08);
static_assert(sizeof(PrintBorderlessInfo) == 12);
// No byte of a block lies outside a named field.
static_assert(std::has_unique_object_representations_v<PrintJobInfo>);
static_assert(std::has_unique_object_representations_v<PrintModeInfo>);
static_assert(std::has_unique_object_representations_v<PrintAdjustInfo>);
static_assert(std::has_unique_object_representations_v<PrintPageInfo>);
static_assert(std::has_unique_object_representations_v<PrintModuleInfo>);
static_assert(std::has_unique_object_representations_v<PrintBorderlessInfo>);
static_assert(std::is_standard_layout_v<PrintJobInfo> && std::is_standard_layout_v<PrintModeInfo> &&
              std::is_standard_layout_v<PrintAdjustInfo> && std::is_standard_layout_v<PrintPageInfo> &&
              std::is_standard_layout_v<PrintModuleInfo> && std::is_standard_layout_v<PrintBorderlessInfo>);
