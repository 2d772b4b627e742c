// An image source over pixels in memory: strips cut from the stored rows in the format a request
// asks for, keyed where the pixels are transparent or clipped, held until they are released.
#include "morva/kt_memory_image_source.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "morva_stub/state.h"
#include "banded_match.h"
#include "kept_palette_match.h"
#include "request_clip.h"

struct KT_Memory_Image_Source::Held_Strip {
  KT_Image_Strip strip;
  std::vector<uint8_t> bytes;
};

struct KT_Memory_Image_Source::Conversion {
  Request_Clip clip;
  std::vector<uint8_t> kept;     // the columns of the row being cut that the contours keep
  std::vector<uint32_t> pixels;  // rows of the strip being cut, as the reader gives them
};

namespace {

constexpr uint8_t kKeyRed = 42, kKeyGreen = 78, kKeyBlue = 87;
// A 32-bit strip pixel (red lowest) of the key, and the fourth byte of a kept one.
constexpr uint32_t kKeyPixel = kKeyRed | kKeyGreen << 8 | kKeyBlue << 16;
constexpr uint32_t kOpaque = 0xFF000000;

int64_t bytes_per_row(int bits, int64_t width) {
  if (bits == 1) return 4 * ((width + 31) / 32);
  if (bits == 32) return 4 * width;
  return (width + 3) / 4 * 4;
}

// A reader of `width` x `rows` stored pixels, row 0 first; empty (refused by the source) when they
// are missing or not that many.
KT_Memory_Image_Source::Row_Reader reader_of(int32_t width, int32_t rows,
                                             std::shared_ptr<const std::vector<uint32_t>> pixels) {
  if (width < 1 || rows < 1 || pixels == nullptr ||
      pixels->size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(rows)) {
    return {};
  }
  return [pixels = std::move(pixels), width](int32_t row, int32_t column, int32_t count, uint32_t* out) {
    const uint32_t* from = pixels->data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + column;
    std::copy(from, from + count, out);
  };
}

}  // namespace

KT_Memory_Image_Source::KT_Memory_Image_Source(int32_t width, int32_t rows, std::vector<uint32_t> pixels)
    : KT_Memory_Image_Source(width, rows, std::make_shared<const std::vector<uint32_t>>(std::move(pixels))) {}

KT_Memory_Image_Source::KT_Memory_Image_Source(int32_t width, int32_t rows,
                                               std::shared_ptr<const std::vector<uint32_t>> pixels)
    : KT_Memory_Image_Source(width, rows, reader_of(width, rows, std::move(pixels))) {}

KT_Memory_Image_Source::KT_Memory_Image_Source(int32_t width, int32_t rows, Row_Reader read)
    : m_width(width), m_rows(rows), m_read(std::move(read)) {
  if (width < 1 || rows < 1 || !m_read) throw std::invalid_argument("an image source needs width * rows pixels");
  m_conversion = std::make_unique<Conversion>();
  m_source.x0 = 0;
  m_source.y0 = 0;
  m_source.x1 = width - 1;
  m_source.y1 = rows - 1;
  m_source.fetch = &KT_Memory_Image_Source::fetch;
  m_source.release = &KT_Memory_Image_Source::release;
  m_source.user_data = this;
  m_shared_data.image_source = &m_source;
  m_shared_data.rows = rows;
  m_shared_data.kind = KT_IMAGE_KIND_SOURCE;
  m_shared_image.data = &m_shared_data;
}

void KT_Memory_Image_Source::place_at(const KT_DCI_Point& top_left) noexcept {
  // Source row y0 is the bottom row: it lies rows - 1 below the top.
  m_source.transform[2] = static_cast<double>(top_left.x) - m_source.x0;
  m_source.transform[5] = static_cast<double>(top_left.y) - (m_rows - 1) - m_source.y0;
}

KT_Memory_Image_Source::~KT_Memory_Image_Source() = default;

std::vector<KT_Image_Rows> KT_Memory_Image_Source::strips_asked() const {
  std::vector<KT_Image_Rows> strips;
  for (const KT_Image_Request& request : m_requests) strips.push_back(request.strip);
  return strips;
}

std::vector<uint16_t> KT_Memory_Image_Source::strip_numbers() const {
  std::vector<uint16_t> numbers;
  for (const KT_Image_Request& request : m_requests) numbers.push_back(request.strip_number);
  return numbers;
}

KT_Image_Strip* KT_Memory_Image_Source::fetch(KT_Image_Request* request, void* user_data, void** context) {
  auto* self = static_cast<KT_Memory_Image_Source*>(user_data);
  ++self->m_fetches;
  if (self->m_source.busy != 1) self->m_busy_flag_kept = false;
  if (request == nullptr) return nullptr;
  if (self->m_requests.size() < kMaxKept) self->m_requests.push_back(*request);
  std::unique_ptr<Held_Strip> held;
  if (const std::optional<long> code = test_state::injected_failure(morva_stub::kMemoryImageSourceFetch)) {
    if (*code == 0) return nullptr;
    held = std::make_unique<Held_Strip>();
    held->strip.status = static_cast<uint16_t>(*code);
  } else {
    held = self->deliver(*request);
    if (held == nullptr) return nullptr;
  }
  self->m_held.push_back(std::move(held));
  ++self->m_strips_out;
  return &self->m_held.back()->strip;
}

void KT_Memory_Image_Source::release(KT_Image_Strip* strip, void* user_data, void* context) {
  auto* self = static_cast<KT_Memory_Image_Source*>(user_data);
  ++self->m_releases;
  if (self->m_source.busy != 0) self->m_busy_flag_kept = false;
  const auto held = std::find_if(self->m_held.begin(), self->m_held.end(),
                                 [strip](const std::unique_ptr<Held_Strip>& h) { return &h->strip == strip; });
  if (held == self->m_held.end()) return;  // not one of ours: nothing to take back
  self->m_held.erase(held);
  --self->m_strips_out;
}

std::unique_ptr<KT_Memory_Image_Source::Held_Strip> KT_Memory_Image_Source::deliver(
    const KT_Image_Request& request) {
  const KT_Image_Rows& rect = request.strip;
  if (rect.x0 < 0 || rect.x0 > rect.x1 || rect.x1 >= m_width || rect.y0 < 0 || rect.y0 > rect.y1 ||
      rect.y1 >= m_rows) {
    return nullptr;
  }
  const int bits = request.bits;
  if (bits != 1 && bits != 2 && bits != 8 && bits != 32) return nullptr;
  if (bits != 32 && request.palette == nullptr) return nullptr;
  const int64_t width = int64_t{rect.x1} - rect.x0 + 1;
  const int64_t rows = int64_t{rect.y1} - rect.y0 + 1;
  const int64_t row_bytes = bytes_per_row(bits, width);
  if (rows >= (kMaxStripBytes + row_bytes - 1) / row_bytes) return nullptr;  // row_bytes * rows >= the limit
  Conversion& conversion = *m_conversion;
  // One-bit requests have no key: their pixels are matched whether kept or not.
  const bool clipped = request.clip_points != nullptr;
  if (clipped && !conversion.clip.use(request)) return nullptr;
  const int key = request.key.index();
  std::optional<Kept_Palette_Match> match;
  if (bits != 32) match.emplace(request.palette, 1 << std::min(bits, 8), bits == 1 ? -1 : key);

  auto held = std::make_unique<Held_Strip>();
  held->bytes.assign(static_cast<std::size_t>(row_bytes * rows), 0);
  held->strip.data = held->bytes.data();
  held->strip.row_bytes = static_cast<int32_t>(row_bytes);
  // A band of the strip's rows at a time: read as the reader gives them, the pixels that take the
  // key made transparent, then converted.
  Banded_Match bands(match ? &match->match() : nullptr, rows, width);
  conversion.pixels.resize(static_cast<std::size_t>(bands.band_rows() * width));
  const auto read = [&](int64_t first, int64_t count) {
    for (int64_t place = 0; place < count; ++place) {
      const int64_t source_row = rect.y1 - (first + place);  // strips run top first; source rows grow upwards
      uint32_t* stored = conversion.pixels.data() + place * width;
      m_read(static_cast<int32_t>(m_rows - 1 - source_row), rect.x0, static_cast<int32_t>(width), stored);
      // Pixels the contours leave out take the key, as transparent ones do; one-bit requests have
      // no key: their pixels are matched whether kept or not.
      if (!clipped || bits == 1) continue;
      conversion.clip.keep_row(request.transform, rect.x0, source_row, width, conversion.kept);
      for (int64_t j = 0; j < width; ++j) {
        if (conversion.kept[j] == 0) stored[j] &= 0xFFFFFF;
      }
    }
  };
  const auto convert = [&](int64_t row, int64_t place, const Colour_Match& colours) {
    const uint32_t* stored = conversion.pixels.data() + place * width;
    uint8_t* out = held->bytes.data() + row * row_bytes;
    const auto keyed = [&](int64_t j) { return (stored[j] >> 24) == 0; };
    switch (bits) {
      case 32:
        for (int64_t j = 0; j < width; ++j) {
          const uint32_t pixel = keyed(j) ? kKeyPixel : (stored[j] & 0xFFFFFF) | kOpaque;
          std::memcpy(out + 4 * j, &pixel, sizeof pixel);
        }
        break;
      case 1:
        for (int64_t j = 0; j < width; ++j) {
          if (colours.nearest(stored[j]) & 1) out[j / 8] |= static_cast<uint8_t>(0x80 >> (j % 8));
        }
        break;
      default:
        for (int64_t j = 0; j < width; ++j) out[j] = static_cast<uint8_t>(keyed(j) ? key : colours.nearest(stored[j]));
        break;
    }
  };
  bands.run(read, convert, nullptr);
  return held;
}
