// Test state of the stand-in's device contexts and drawing objects: the display setting, what was
// drawn, and the live objects. Failures through the shared test state:
//   "win32:CreateCompatibleDC"  no DC (null; the code is the error set, 0: ERROR_NOT_ENOUGH_MEMORY)
//   "win32:GetDC"               the same for GetDC
//   "win32:CreatePalette"       no palette (null; code as above)
//   "win32:CreateSolidBrush"    no brush (null; code as above)
// test_state::reset() forgets what was drawn and puts the display back to true colour; live
// device contexts and objects stay (and keep counting).
#pragma once

#include <test_state/test_state.h>
#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

namespace win32_stub {

inline constexpr char kCreateCompatibleDC[] = "win32:CreateCompatibleDC";
inline constexpr char kGetDC[] = "win32:GetDC";
inline constexpr char kCreatePalette[] = "win32:CreatePalette";
inline constexpr char kCreateSolidBrush[] = "win32:CreateSolidBrush";

enum class Display {
  true_color,   // 32 bits per pixel, no palette
  palette_256,  // 8 bits per pixel with a system palette of 256 entries
};

// Sets the display that every device context draws on (also those already made).
WIN32_API void set_display(Display display);
WIN32_API Display display();

// One drawing call as it reached a device context, in the order made.
struct GdiOperation {
  enum class Kind {
    fill_rect,        // FillRect: rect, color (the brush's colour as created), shown
    frame_rect,       // FrameRect: the same
    focus_rect,       // DrawFocusRect: rect
    text,             // ExtTextOutW: x, y, options, rect (the one given, or zeros), text, color and
                      // shown (text colour), background and backgroundShown (used with ETO_OPAQUE)
    select_palette,   // SelectPalette: palette (the one selected), forceBackground
    realize_palette,  // RealizePalette: palette (the one realised), entries (what it answered)
  };
  Kind kind;
  HDC dc = nullptr;
  RECT rect{};
  COLORREF color = 0;        // as given, with its top byte
  COLORREF shown = 0;        // as the display shows it (below)
  COLORREF background = 0;
  COLORREF backgroundShown = 0;
  int x = 0, y = 0;
  UINT options = 0;
  std::wstring text{};
  HPALETTE palette = nullptr;
  bool forceBackground = false;
  UINT entries = 0;
};
// How a colour is shown (a plain 0x00BBGGRR): on true colour, an RGB or palette-relative colour as
// its low 24 bits; on a palette display, a palette-relative colour as the nearest entry of the
// palette selected in the DC (DEFAULT_PALETTE's 20 static colours unless another is selected and
// realised), an RGB colour as the nearest static colour. A palette index (0x01) is that entry of
// the selected palette on either display (entry 0 past its end).

// Drawing calls in the order made, of every DC or of one (handles are never given out twice, so
// those of a deleted DC stay readable). At most 4096 are kept; later ones are only counted.
WIN32_API std::vector<GdiOperation> gdi_operations();
WIN32_API std::vector<GdiOperation> gdi_operations(HDC dc);
WIN32_API unsigned long gdi_operations_dropped();

// Live device contexts (from GetDC and CreateCompatibleDC, not released or deleted) and live
// created brushes and palettes (stock objects not counted). A reset keeps both.
WIN32_API long live_device_contexts();
WIN32_API long live_gdi_objects();

}  // namespace win32_stub
