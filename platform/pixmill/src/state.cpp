// The stand-in's test state: the state object, its reset, and the block count and pixel readers.
#include <pixmill_stub/state.h>

#include "band_store.h"
#include "blocks.h"
#include "image_access.h"

namespace pixmill_stub {

namespace {

void forget() {
  state().dropped_pixels = 0;
  Pxm::unmap_kept_blocks();
}

[[maybe_unused]] const bool registered = (test_state::on_reset(&forget), true);

}  // namespace

State& state() {
  static State instance;
  return instance;
}

long long block_count(const Pxm::Image& image) {
  const Pxm::BandStore* store = Pxm::ImageAccess::store(image);
  return store != nullptr ? store->block_count() : 0;
}

long long run_count(const Pxm::Image& image) {
  const Pxm::BandStore* store = Pxm::ImageAccess::store(image);
  return store != nullptr ? store->run_count() : 0;
}

uint32_t pixel_at(const Pxm::Image& image, int32_t x, int32_t y) {
  const Pxm::BandStore* store = Pxm::ImageAccess::store(image);
  return store != nullptr && store->contains(x, y) ? store->get(x, y) : 0;
}

}  // namespace pixmill_stub
