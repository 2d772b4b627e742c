// Drawing into device contexts: rectangles, the focus frame and text in the display's fixed-cell
// font. Every call is recorded with the colours as given and as the display shows them.
#include <string>

#include <win32_stub/gdi.h>

#include "gdi_table.h"

using namespace win32_gdi;
using Kind = win32_stub::GdiOperation::Kind;

namespace {

// The display's one font: every character takes a cell of this size.
constexpr LONG kCellWidth = 6;
constexpr LONG kCellHeight = 13;

// Records a fill or frame of `rect` with `brush`; 0 for an unknown DC or brush or a null rect.
int draw_with_brush(Kind kind, HDC dc, const RECT* rect, HBRUSH brush) {
  GdiTable& table = GdiTable::instance();
  const std::lock_guard guard(table.lock());
  const DeviceContext* context = table.find_dc(dc);
  const Object* object = table.find_object(brush);
  const Brush* found = object ? std::get_if<Brush>(&object->kind) : nullptr;
  if (!context || !found || !rect) return 0;
  if (found->hollow) return 1;  // draws nothing
  table.record({.kind = kind, .dc = dc, .rect = *rect, .color = found->color, .shown = table.shown(*context, found->color)});
  return 1;
}

// Sets the text or background colour and answers the one replaced.
COLORREF set_color(HDC dc, COLORREF DeviceContext::*member, COLORREF color) {
  GdiTable& table = GdiTable::instance();
  const std::lock_guard guard(table.lock());
  DeviceContext* context = table.find_dc(dc);
  if (!context) return CLR_INVALID;
  const COLORREF previous = context->*member;
  context->*member = color;
  return previous;
}

}  // namespace

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) { return draw_with_brush(Kind::fill_rect, dc, rect, brush); }

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) { return draw_with_brush(Kind::frame_rect, dc, rect, brush); }

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
  GdiTable& table = GdiTable::instance();
  const std::lock_guard guard(table.lock());
  if (!table.find_dc(dc) || !rect) return FALSE;
  table.record({.kind = Kind::focus_rect, .dc = dc, .rect = *rect});
  return TRUE;
}

COLORREF SetTextColor(HDC dc, COLORREF color) { return set_color(dc, &DeviceContext::text, color); }

COLORREF SetBkColor(HDC dc, COLORREF color) { return set_color(dc, &DeviceContext::background, color); }

BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT* dx) {
  GdiTable& table = GdiTable::instance();
  const std::lock_guard guard(table.lock());
  const DeviceContext* context = table.find_dc(dc);
  if (!context || (count > 0 && !text)) return FALSE;
  table.record({.kind = Kind::text,
                .dc = dc,
                .rect = rect ? *rect : RECT{},
                .color = context->text,
                .shown = table.shown(*context, context->text),
                .background = context->background,
                .backgroundShown = table.shown(*context, context->background),
                .x = x,
                .y = y,
                .options = options,
                .text = std::wstring(text ? text : L"", count)});
  return TRUE;
}

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size) {
  GdiTable& table = GdiTable::instance();
  const std::lock_guard guard(table.lock());
  if (!table.find_dc(dc) || count < 0 || (count > 0 && !text) || !size) return FALSE;
  size->cx = kCellWidth * count;
  size->cy = kCellHeight;
  return TRUE;
}
