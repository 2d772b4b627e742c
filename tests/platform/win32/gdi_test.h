// The fixture of the device-context tests: a clean test state, and a check on leaving that the test
// gave back every device context and drawing object it made.
#pragma once

#include <win32_stub/gdi.h>

#include <cstddef>
#include <vector>

#include "win32_test.h"

class GdiTest : public Win32Test {
 protected:
  void SetUp() override {
    Win32Test::SetUp();
    dcsBefore_ = win32_stub::live_device_contexts();
    objectsBefore_ = win32_stub::live_gdi_objects();
  }
  void TearDown() override {
    EXPECT_EQ(win32_stub::live_device_contexts(), dcsBefore_) << "a device context was left";
    EXPECT_EQ(win32_stub::live_gdi_objects(), objectsBefore_) << "a brush or palette was left";
    Win32Test::TearDown();
  }

  // A logical palette of `count` entries, entry i being (i, 255 - i, i / 2).
  static std::vector<unsigned char> logical_palette(WORD count, WORD version = 0x300) {
    std::vector<unsigned char> bytes(offsetof(LOGPALETTE, palPalEntry) + sizeof(PALETTEENTRY) * (count ? count : 1));
    auto* palette = reinterpret_cast<LOGPALETTE*>(bytes.data());
    palette->palVersion = version;
    palette->palNumEntries = count;
    for (WORD i = 0; i < count; ++i) {
      palette->palPalEntry[i] = {static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i / 2), 0};
    }
    return bytes;
  }
  static const LOGPALETTE* as_palette(const std::vector<unsigned char>& bytes) {
    return reinterpret_cast<const LOGPALETTE*>(bytes.data());
  }

 private:
  long dcsBefore_ = 0;
  long objectsBefore_ = 0;
};
