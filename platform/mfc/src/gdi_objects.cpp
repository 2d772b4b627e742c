// CGdiObject, CBrush and CPalette over the system's drawing objects.
#include <afxwin.h>

#include "gdi_handle_maps.h"

// The destructor deletes the object it holds. Temporary wrappers have their handle cleared by the
// map first.
CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) { return mfc_gdi::object_from_handle(object); }

// Attach refuses a second handle or a null one, and records this object so FromHandle finds it.
BOOL CGdiObject::Attach(HGDIOBJ object) {
  if (m_hObject != nullptr || object == nullptr) return FALSE;
  m_hObject = object;
  mfc_gdi::attach_object(object, this);
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  const HGDIOBJ object = m_hObject;
  if (object != nullptr) mfc_gdi::detach_object(object);
  m_hObject = nullptr;
  return object;
}

// DeleteObject returns FALSE when nothing is held. Otherwise it unmaps the handle before the
// system deletes it.
BOOL CGdiObject::DeleteObject() {
  if (m_hObject == nullptr) return FALSE;
  return ::DeleteObject(Detach());
}

// When creation fails, the brush just holds no handle, and no error is raised.
CBrush::CBrush(COLORREF color) { CreateSolidBrush(color); }

// Each creation first checks that nothing is held, so that no object is made only to be lost.
BOOL CBrush::CreateSolidBrush(COLORREF color) { return m_hObject == nullptr && Attach(::CreateSolidBrush(color)); }

// The result is null when the handle is not a brush, for example when it is a palette.
CBrush* CBrush::FromHandle(HBRUSH brush) { return dynamic_cast<CBrush*>(CGdiObject::FromHandle(brush)); }

BOOL CPalette::CreatePalette(LPLOGPALETTE logPalette) {
  return m_hObject == nullptr && Attach(::CreatePalette(logPalette));
}

CPalette* CPalette::FromHandle(HPALETTE palette) { return dynamic_cast<CPalette*>(CGdiObject::FromHandle(palette)); }

int CPalette::GetEntryCount() {
  // Asking for 0 entries with no buffer returns the palette's entry count. An empty CPalette gives
  // 0.
  return m_hObject ? static_cast<int>(::GetPaletteEntries(static_cast<HPALETTE>(m_hObject), 0, 0, nullptr)) : 0;
}

UINT CPalette::GetPaletteEntries(UINT startIndex, UINT count, LPPALETTEENTRY entries) const {
  // The start index and count pass straight to the system, which returns how many entries it
  // copied.
  return ::GetPaletteEntries(static_cast<HPALETTE>(m_hObject), startIndex, count, entries);
}
