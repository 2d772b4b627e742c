// Throws the failure records of the device.
#include "driver/device_failure.h"

#include <morvaconf/kt_exception.h>

#include "frame/mfcdll1_app.h"
#include "frame/model_failure.h"

void ThrowDeviceInitFailure(const wchar_t* origin, UINT detail) {
  const Detail_Text item(detail);
  throw KT_Severe_Error(GetResourceDll(), kMessageDeviceInitialization, origin, item.text(),
                        SourceRevision(Source::raster));
}

void ThrowDeviceNullPointer(const wchar_t* origin) {
  ThrowModelError(kMessageUnexpectedNull, origin, SourceOrigin(Source::raster), Source::raster);
}
