// The class library's maps from device-context and drawing-object handles to their objects: the
// objects attached to a handle (permanent) and the ones made to wrap a handle that none holds
// (temporary, freed once their handle is gone).
#pragma once

#include <afxwin.h>

namespace mfc_gdi {

void attach_dc(HDC dc, CDC* owner);
void detach_dc(HDC dc);
// The object attached to `dc`, else a temporary one; null for null.
CDC* dc_from_handle(HDC dc);

void attach_object(HGDIOBJ object, CGdiObject* owner);
void detach_object(HGDIOBJ object);
// The object attached to `object`, else a temporary CBrush or CPalette; null for null or a handle
// that is no live brush or palette.
CGdiObject* object_from_handle(HGDIOBJ object);

}  // namespace mfc_gdi
