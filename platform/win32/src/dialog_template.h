// Decoding of RT_DIALOG payloads (layout: win32_image.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace win32_windows {

struct ControlTemplate {
  std::wstring className;
  std::wstring text;
  uint32_t imageId = 0;
  int32_t id = 0;
  uint32_t style = 0;
  int32_t x = 0, y = 0, cx = 0, cy = 0;  // dialog units
};

struct DialogTemplate {
  uint32_t style = 0;
  int32_t x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  std::wstring caption;
  uint32_t fontPoints = 0;
  std::wstring fontFace;
  std::vector<ControlTemplate> controls;
};

// The template in the `size` bytes at `data`; nullopt when any of it lies outside them or bytes
// are left over.
std::optional<DialogTemplate> decode_dialog_template(const unsigned char* data, size_t size);

}  // namespace win32_windows
