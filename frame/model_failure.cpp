// Throws the failure records of the plotter-model sources.
#include "frame/model_failure.h"

#include <morvaconf/kt_exception.h>

#include "frame/mfcdll1_app.h"

void ThrowModelError(int message, const wchar_t* origin, const wchar_t* item, Source source) {
  throw KT_Error(GetResourceDll(), message, origin, item, SourceRevision(source));
}
