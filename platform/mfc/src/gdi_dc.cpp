// CDC over the system's device contexts: drawing goes to m_hDC, questions go to m_hAttribDC.
#include <afxwin.h>

#include "gdi_handle_maps.h"

// The destructor deletes the DC it holds. Temporary wrappers made by FromHandle have their handle
// cleared first, so nothing is deleted for them.
CDC::~CDC() {
  if (m_hDC != nullptr) ::DeleteDC(Detach());
}

CDC* CDC::FromHandle(HDC dc) { return mfc_gdi::dc_from_handle(dc); }

// Attach refuses when a handle is already held or when given null. It points both handles at the
// DC and records this object, so FromHandle returns it from then on.
BOOL CDC::Attach(HDC dc) {
  if (m_hDC != nullptr || dc == nullptr) return FALSE;
  m_hDC = m_hAttribDC = dc;
  mfc_gdi::attach_dc(dc, this);
  return TRUE;
}

// The map entry is removed before the handles are cleared. The handle is handed back, so the
// caller decides whether to delete it.
HDC CDC::Detach() {
  const HDC dc = m_hDC;
  if (dc != nullptr) mfc_gdi::detach_dc(dc);
  m_hDC = m_hAttribDC = nullptr;
  return dc;
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
  if (m_hDC != nullptr) return FALSE;
  // A null source gives a DC compatible with the screen. If creation fails, Attach receives null
  // and returns FALSE.
  return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr));
}

BOOL CDC::DeleteDC() {
  if (m_hDC == nullptr) return FALSE;
  return ::DeleteDC(Detach());
}

// Questions read m_hAttribDC, while drawing goes to m_hDC.
int CDC::GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hAttribDC, index); }

CPalette* CDC::SelectPalette(CPalette* palette, BOOL forceBackground) {
  // A null palette selects nothing. The palette that was selected before comes back through the
  // handle map, possibly as a temporary object.
  if (palette == nullptr) return nullptr;
  return CPalette::FromHandle(::SelectPalette(m_hDC, static_cast<HPALETTE>(palette->m_hObject), forceBackground));
}

UINT CDC::RealizePalette() { return ::RealizePalette(m_hDC); }

CPalette* CDC::GetCurrentPalette() const {
  return CPalette::FromHandle(static_cast<HPALETTE>(::GetCurrentObject(m_hDC, OBJ_PAL)));
}

CBrush* CDC::SelectObject(CBrush* brush) {
  // A null brush returns null without changing the selection.
  if (brush == nullptr) return nullptr;
  return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush->m_hObject)));
}

// FromHandle wraps only brushes and palettes, so selecting a stock pen or font returns null.
CGdiObject* CDC::SelectStockObject(int index) {
  return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}

COLORREF CDC::SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }

COLORREF CDC::SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, LPINT dxWidths) {
  return ::ExtTextOutW(m_hDC, x, y, options, rect, text, count, dxWidths);
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, LPINT dxWidths) {
  return ExtTextOut(x, y, options, rect, text, static_cast<UINT>(text.GetLength()), dxWidths);
}

CSize CDC::GetTextExtent(LPCTSTR text, int count) const {
  // The size starts at zero, so a failed measurement reports 0 by 0.
  SIZE size{0, 0};
  ::GetTextExtentPoint32W(m_hAttribDC, text, count, &size);
  return size;
}

// A null brush passes a null handle through to the system.
void CDC::FillRect(LPCRECT rect, CBrush* brush) {
  ::FillRect(m_hDC, rect, brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr);
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush) {
  ::FrameRect(m_hDC, rect, brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr);
}

void CDC::DrawFocusRect(LPCRECT rect) { ::DrawFocusRect(m_hDC, rect); }

// The length is taken from the CString rather than measured.
CSize CDC::GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
