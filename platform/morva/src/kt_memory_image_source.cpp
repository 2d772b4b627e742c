// An image source over pixels in memory: strips cut from the stored rows in the format a request
// asks for, keyed where the pixels are transparent or clipped, held until they are released.
#include "morva/kt_memory_image_source.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "morva/kt_contour_set.h"
#include "morva_stub/state.h"

struct KT_Memory_Image_Source::Held_Strip {
  KT_Image_Strip strip;
  std::vector<uint8_t> bytes;
};

namespace {

constexpr uint8_t kKeyRed = 42, kKeyGreen = 78, kKeyBlue = 87;

int64_t bytes_per_row(int bits, int64_t width) {
  if (bits == 1) return 4 * ((width + 31) / 32);
  if (bits == 32) return 4 * width;
  return (width + 3) / 4 * 4;
}

// The request's clipping contours as a contour set; false when they are not well formed.
bool clip_of(const KT_Image_Request& request, KT_Contour_Set_Data& set) {
  if (request.clip_contour_sizes == nullptr || request.clip_contour_count < 1) return false;
  const int32_t* point = request.clip_points;
  std::vector<KT_Point> contour;
  for (int32_t c = 0; c < request.clip_contour_count; ++c) {
    const int32_t size = request.clip_contour_sizes[c];
    if (size < 3) return false;
    contour.clear();
    for (int32_t i = 0; i < size; ++i, point += 2) {
      contour.push_back(KT_Point{static_cast<float>(point[0]), static_cast<float>(point[1]), 0.0f});
    }
    set.add_contour(contour.data(), size);
  }
  return true;
}

// The palette entry nearest to (red, green, blue); `skip` is never chosen while another entry is.
int nearest(const uint8_t* palette, int entries, int skip, uint32_t rgb) {
  const int red = rgb & 0xFF, green = (rgb >> 8) & 0xFF, blue = (rgb >> 16) & 0xFF;
  int best = -1;
  int best_distance = 0;
  for (int i = 0; i < entries; ++i) {
    if (i == skip) continue;
    const int dr = palette[3 * i] - red, dg = palette[3 * i + 1] - green, db = palette[3 * i + 2] - blue;
    const int distance = dr * dr + dg * dg + db * db;
    if (best < 0 || distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return best < 0 ? skip : best;
}

}  // namespace

KT_Memory_Image_Source::KT_Memory_Image_Source(int32_t width, int32_t rows, std::vector<uint32_t> pixels)
    : m_width(width), m_rows(rows), m_pixels(std::move(pixels)) {
  if (width < 1 || rows < 1 || m_pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(rows)) {
    throw std::invalid_argument("an image source needs width * rows pixels");
  }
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
    const KT_Image_Request& request) const {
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
  KT_Contour_Set_Data clip;
  const bool clipped = request.clip_points != nullptr;
  if (clipped && !clip_of(request, clip)) return nullptr;

  auto held = std::make_unique<Held_Strip>();
  held->bytes.assign(static_cast<std::size_t>(row_bytes * rows), 0);
  held->strip.data = held->bytes.data();
  held->strip.row_bytes = static_cast<int32_t>(row_bytes);
  const int entries = bits == 32 ? 0 : 1 << std::min(bits, 8);
  const int key = request.key.index();
  const double* t = request.transform;
  for (int64_t i = 0; i < rows; ++i) {
    const int64_t source_row = rect.y1 - i;  // strips run top first; source rows grow upwards
    const uint32_t* stored = m_pixels.data() + (m_rows - 1 - source_row) * m_width;
    uint8_t* out = held->bytes.data() + i * row_bytes;
    for (int64_t j = 0; j < width; ++j) {
      const int64_t x = rect.x0 + j;
      const uint32_t pixel = stored[x];
      bool keyed = (pixel >> 24) == 0;
      if (!keyed && clipped) {
        const double rx = t[0] * x + t[1] * source_row + t[2];
        const double ry = t[3] * x + t[4] * source_row + t[5];
        keyed = !clip.point_inside(KT_Point{static_cast<float>(rx), static_cast<float>(ry), 0.0f});
      }
      if (bits == 32) {
        uint8_t* p = out + 4 * j;
        p[0] = keyed ? kKeyRed : pixel & 0xFF;
        p[1] = keyed ? kKeyGreen : (pixel >> 8) & 0xFF;
        p[2] = keyed ? kKeyBlue : (pixel >> 16) & 0xFF;
        p[3] = keyed ? 0 : 0xFF;
        continue;
      }
      const int index = keyed && bits != 1 ? key : nearest(request.palette, entries, bits == 1 ? -1 : key, pixel);
      if (bits == 1) {
        if (index & 1) out[j / 8] |= static_cast<uint8_t>(0x80 >> (j % 8));
      } else {
        out[j] = static_cast<uint8_t>(index);
      }
    }
  }
  return held;
}
