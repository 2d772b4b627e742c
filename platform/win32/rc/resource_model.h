// The resources a script describes, as the parser builds them and the payload encoder reads them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace win32_rc {

// An 8-bit image: palette entries are 0x00RRGGBB, pixels are palette indices, rows top first.
struct Image {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint32_t> palette;
  std::vector<uint8_t> pixels;
};

// Every item keeps the script line it came from, for messages.
struct StringEntry {
  uint32_t id = 0;
  std::u16string text;
  int line = 0;
};

struct BitmapEntry {
  uint32_t id = 0;
  std::string file;  // as written in the script (UTF-8), resolved by the compiler
  int line = 0;
};

struct Control {
  std::u16string class_name;
  std::u16string text;
  uint32_t image_id = 0;  // bitmap a picture control shows, 0 for none
  int32_t id = 0;
  uint32_t style = 0;
  int32_t x = 0, y = 0, cx = 0, cy = 0;
  int line = 0;
};

struct Dialog {
  uint32_t id = 0;
  int32_t x = 0, y = 0, cx = 0, cy = 0;
  uint32_t style = 0;
  std::u16string caption;
  uint32_t font_points = 0;
  std::u16string font_face;
  std::vector<Control> controls;
  int line = 0;
};

struct VersionTable {
  uint32_t key = 0;  // language << 16 | code page
  std::vector<std::pair<std::u16string, std::u16string>> pairs;
};

struct VersionInfo {
  uint32_t id = 0;
  uint32_t file_version_ms = 0, file_version_ls = 0;
  uint32_t product_version_ms = 0, product_version_ls = 0;
  uint32_t file_type = 0;
  // language | code page << 16; nullopt without a "Translation" value, which is not an empty list
  std::optional<std::vector<uint32_t>> translations;
  std::vector<VersionTable> tables;
  int line = 0;
};

struct Script {
  std::vector<StringEntry> strings;
  std::vector<BitmapEntry> bitmaps;
  std::vector<Dialog> dialogs;
  std::vector<VersionInfo> versions;
};

}  // namespace win32_rc
