// ImageAccess: the library's own way to an image's bands, for the test state's readers.
#pragma once

#include <pixmill/image.h>

#include "band_store.h"

namespace Pxm {

struct ImageAccess {
  // The image's bands; null without an implementation.
  static const BandStore* store(const Image& image) noexcept { return image.m_store.get(); }
};

}  // namespace Pxm
