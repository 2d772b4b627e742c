// The class library's device contexts and drawing objects: CDC, CGdiObject, CBrush, CPalette.
// Include <afxwin.h>, which includes this. Headless: the device contexts are the Windows
// stand-in's, which record what is drawn (win32_stub/gdi.h).
//
// FromHandle answers the object attached to a handle, or else a temporary object of the class
// library that wraps it; a temporary one lives as long as its handle (it is freed once the handle
// has been deleted or released), so callers keep neither the pointer nor the handle beyond that.
// FromHandle of null answers null.
#pragma once

#include <afxwin.h>

#include "afx_geometry.h"

class CString;  // texts (afx_string.h)

class MFC_API CGdiObject : public CObject {
 public:
  CGdiObject() = default;
  // Deletes the object it holds.
  ~CGdiObject() override;
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  static CGdiObject* FromHandle(HGDIOBJ object);
  // Takes `object` into this one (FALSE when it already holds one or `object` is null).
  BOOL Attach(HGDIOBJ object);
  // Lets the handle go without deleting it and answers it.
  HGDIOBJ Detach();
  // Deletes the object held (FALSE when none, or when ::DeleteObject refuses).
  BOOL DeleteObject();
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  operator HGDIOBJ() const { return m_hObject; }
  UINT GetObjectType() const { return static_cast<UINT>(::GetObjectType(m_hObject)); }

  HGDIOBJ m_hObject = nullptr;
};

class MFC_API CBrush : public CGdiObject {
 public:
  CBrush() = default;
  // A solid brush of `color`; holds none when the system could not make it.
  explicit CBrush(COLORREF color);
  BOOL CreateSolidBrush(COLORREF color);
  static CBrush* FromHandle(HBRUSH brush);
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class MFC_API CPalette : public CGdiObject {
 public:
  CPalette() = default;
  // Creates the palette from a logical palette (see ::CreatePalette); FALSE when refused.
  BOOL CreatePalette(LPLOGPALETTE logPalette);
  static CPalette* FromHandle(HPALETTE palette);
  operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }
  // The palette's entries (0 when it holds none).
  int GetEntryCount();
  UINT GetPaletteEntries(UINT startIndex, UINT count, LPPALETTEENTRY entries) const;
};

// m_hDC is drawn on, m_hAttribDC is asked (text extents, capabilities); both are the same DC here.
class MFC_API CDC : public CObject {
 public:
  CDC() = default;
  // Deletes a DC it holds.
  ~CDC() override;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  static CDC* FromHandle(HDC dc);
  BOOL Attach(HDC dc);
  HDC Detach();
  // Makes a memory DC compatible with `dc`'s (null: the screen) and holds it.
  BOOL CreateCompatibleDC(CDC* dc);
  // Deletes the DC held (FALSE when none or refused).
  BOOL DeleteDC();
  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }

  int GetDeviceCaps(int index) const;

  // Selects `palette` (null selects nothing and answers null) and answers the palette replaced.
  CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
  UINT RealizePalette();
  CPalette* GetCurrentPalette() const;
  CBrush* SelectObject(CBrush* brush);
  CGdiObject* SelectStockObject(int index);

  COLORREF SetTextColor(COLORREF color);
  COLORREF SetBkColor(COLORREF color);
  BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, LPINT dxWidths);
  BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, LPINT dxWidths);
  CSize GetTextExtent(LPCTSTR text, int count) const;
  CSize GetTextExtent(const CString& text) const;

  void FillRect(LPCRECT rect, CBrush* brush);
  void FrameRect(LPCRECT rect, CBrush* brush);
  void DrawFocusRect(LPCRECT rect);

  HDC m_hDC = nullptr;
  HDC m_hAttribDC = nullptr;
};
