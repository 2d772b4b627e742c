// Failure records of the device: thrown with the resource library's handle and the revision text
// of the source raster.
#pragma once

#include <windows.h>

#include "frame/failure_texts.h"

// Throws KT_Severe_Error 102 ("Device initialization failure") with `origin` (a static text) and,
// as its item, detail text `detail` of the resource library (empty when it cannot be read).
[[noreturn]] void ThrowDeviceInitFailure(const wchar_t* origin, UINT detail);
// The same record with an empty item.
[[noreturn]] void ThrowDeviceInitFailure(const wchar_t* origin);

// Throws KT_Error 101 ("Unexpected NULL pointer") with `origin` (a static text) and the source
// name "raster" as its item.
[[noreturn]] void ThrowDeviceNullPointer(const wchar_t* origin);
