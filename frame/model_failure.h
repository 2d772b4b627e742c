// Failure records of the plotter-model sources: thrown with the resource library's handle and the
// throwing source's revision text.
#pragma once

#include "frame/failure_texts.h"

// Throws KT_Error `message` with `origin` and `item` (both static texts or, for the item, copied)
// and the revision text of `source`.
[[noreturn]] void ThrowModelError(int message, const wchar_t* origin, const wchar_t* item, Source source);

// Answers `part`, a host object just made; when it is null (it could not be made) throws KT_Error
// 100 with `origin`, `item` and the revision text of `source`.
template <class Part>
Part* RequiredPart(Part* part, const wchar_t* origin, const wchar_t* item, Source source) {
  if (part == nullptr) ThrowModelError(kMessageMemoryAllocation, origin, item, source);
  return part;
}
