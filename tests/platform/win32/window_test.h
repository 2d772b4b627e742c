// The fixture of the window tests: a resource section of the test program with dialog templates
// and bitmaps, and no window left behind.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "section_builder.h"
#include "win32_test.h"

namespace window_test {

struct Control {
  std::u16string_view className;
  std::u16string_view text;
  uint32_t imageId;
  int32_t id;
  uint32_t style;
  int32_t x, y, cx, cy;
};

struct Dialog {
  uint32_t style;
  int32_t x, y, cx, cy;
  std::u16string_view caption;
  std::vector<Control> controls;
};

// An RT_DIALOG payload (layout: win32_image.h).
inline section_builder::Bytes dialog_payload(const Dialog& dialog) {
  using namespace section_builder;
  Bytes out;
  for (const uint32_t value : {dialog.style, static_cast<uint32_t>(dialog.x), static_cast<uint32_t>(dialog.y),
                               static_cast<uint32_t>(dialog.cx), static_cast<uint32_t>(dialog.cy)}) {
    put_u32(out, value);
  }
  put_text(out, dialog.caption);
  put_u32(out, 9);
  put_text(out, u"MS Sans Serif");
  put_u32(out, static_cast<uint32_t>(dialog.controls.size()));
  for (const Control& control : dialog.controls) {
    put_text(out, control.className);
    put_text(out, control.text);
    for (const uint32_t value : {control.imageId, static_cast<uint32_t>(control.id), control.style,
                                 static_cast<uint32_t>(control.x), static_cast<uint32_t>(control.y),
                                 static_cast<uint32_t>(control.cx), static_cast<uint32_t>(control.cy)}) {
      put_u32(out, value);
    }
  }
  return out;
}

// An RT_BITMAP payload of `width` by `height` pixels of palette entry 0.
inline section_builder::Bytes bitmap_payload(uint32_t width, uint32_t height) {
  using namespace section_builder;
  Bytes out;
  for (const uint32_t value : {width, height, 8u, 1u, 0x00FFCC00u}) put_u32(out, value);
  out.resize(out.size() + width * height, 0);
  pad4(out);
  return out;
}

inline constexpr uint32_t kChild = WS_CHILD | WS_VISIBLE;

// Template 200: a visible dialog with a label, a picture of bitmap 300, a picture of the missing
// bitmap 301 and a second label that starts the tab order.
inline const Dialog kStatusLike{WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME,
                                0,
                                0,
                                287,
                                91,
                                u"Print Spool Status",
                                {{u"Static", u"Number of Copies", 0, 1041, kChild | SS_CENTERIMAGE | WS_GROUP, 10, 6, 60, 8},
                                 {u"Static", u"", 300, -1, kChild | SS_BITMAP, 218, 13, 55, 62},
                                 {u"Static", u"", 301, -1, kChild | SS_BITMAP, 6, 70, 64, 16},
                                 {u"Static", u"Current Page", 0, 1042, kChild | WS_GROUP | WS_TABSTOP, 10, 36, 43, 8}}};
inline constexpr UINT kStatusLikeId = 200;
inline constexpr UINT kBitmapId = 300;

// Template 201: a hidden dialog with one control of a class the stand-in does not know.
inline const Dialog kUnknownClass{WS_POPUP | WS_CAPTION, 0, 0, 100, 50, u"Other",
                                  {{u"Static", u"first", 0, 1, kChild, 1, 1, 10, 8},
                                   {u"NoSuchClass", u"", 0, 2, kChild, 1, 10, 10, 8}}};
inline constexpr UINT kUnknownClassId = 201;

// Template 202: a child dialog without controls.
inline const Dialog kChildDialog{WS_CHILD | WS_VISIBLE, 5, 6, 40, 20, u"", {}};
inline constexpr UINT kChildDialogId = 202;

}  // namespace window_test

// An address inside the test program, which registers its section for itself.
inline const char kWindowTestAnchor = 0;

class WindowTest : public Win32Test {
 protected:
  void SetUp() override {
    Win32Test::SetUp();
    register_section(section_builder::section({
        {RT_DIALOG, window_test::kStatusLikeId, window_test::dialog_payload(window_test::kStatusLike)},
        {RT_DIALOG, window_test::kUnknownClassId, window_test::dialog_payload(window_test::kUnknownClass)},
        {RT_DIALOG, window_test::kChildDialogId, window_test::dialog_payload(window_test::kChildDialog)},
        {RT_BITMAP, window_test::kBitmapId, window_test::bitmap_payload(4, 3)},
    }));
  }

  // Destroys what a failed test left, so that the next one starts with no window.
  void TearDown() override {
    for (const win32_stub::WindowInfo& window : win32_stub::windows()) {
      if (IsWindow(window.handle)) DestroyWindow(window.handle);
    }
    win32_image::unregister_module(&kWindowTestAnchor);
    Win32Test::TearDown();
  }

  // Registers `bytes` as the program's section, in a heap block of exactly their size.
  void register_section(const section_builder::Bytes& bytes) {
    section_ = bytes;
    section_.shrink_to_fit();
    win32_image::register_resource_section(&kWindowTestAnchor, section_.data(), section_.size());
  }

 private:
  section_builder::Bytes section_;
};
