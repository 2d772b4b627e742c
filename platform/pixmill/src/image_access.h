// ImageAccess: the library's own way to an image's tiles, for the test state's readers.
#pragma once

#include <pixmill/image.h>

#include "tile_store.h"

namespace Pxm {

struct ImageAccess {
  // The image's tiles; null without an implementation.
  static const TileStore* store(const Image& image) noexcept { return image.m_store.get(); }
};

}  // namespace Pxm
