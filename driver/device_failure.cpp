// Throws the failure records of the device.
#include "driver/device_failure.h"

#include <morvaconf/kt_exception.h>

#include "frame/mfcdll1_app.h"
#include "frame/model_failure.h"

namespace {

[[noreturn]] void ThrowDeviceInitFailureWithItem(const wchar_t* origin, const wchar_t* item) {
  throw KT_Severe_Error(GetResourceDll(), kMessageDeviceInitialization, origin, item, SourceRevision(Source::raster));
}

}  // namespace

void ThrowDeviceInitFailure(const wchar_t* origin, UINT detail) {
  // The detail text lives in this frame, so its text stays valid while the record is built.
  const Detail_Text item(detail);
  ThrowDeviceInitFailureWithItem(origin, item.text());
}

// The item is an empty text.
void ThrowDeviceInitFailure(const wchar_t* origin) { ThrowDeviceInitFailureWithItem(origin, L""); }

void ThrowDeviceNullPointer(const wchar_t* origin) {
  // The record names the raster source twice: by its origin as the item and by its source.
  ThrowModelError(kMessageUnexpectedNull, origin, SourceOrigin(Source::raster), Source::raster);
}
