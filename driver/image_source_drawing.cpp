// raster_plotter_draw_dci_ism_image: an image source's strips, asked for in the page's pixel format
// from the top of the image down, written straight into the page image.
#include "driver/image_source_drawing.h"

#include <morva/kt_contour_set.h>
#include <morva/kt_counted.h>
#include <morva/kt_image_source.h>
#include <pixmill/pixmill.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "driver/page_pixel.h"
#include "driver/rasterdraw_support.h"
#include "driver/round_float_to_int.h"
#include "frame/model_failure.h"

namespace {

constexpr const wchar_t* kOrigin = L"raster_plotter_draw_dci_ism_image";

// A strip holds at most this many bytes of pixels.
constexpr int64_t kStripBytes = 524288;
// The palette index and the colour that mark transparent pixels.
constexpr uint8_t kKeyIndex = 254;
constexpr uint8_t kKeyRed = 42;
constexpr uint8_t kKeyGreen = 78;
constexpr uint8_t kKeyBlue = 87;
// Data-model kinds of a request.
constexpr int32_t kKindBits = 0;
constexpr int32_t kKindBytes = 1;
constexpr int32_t kKindWords = 3;
// The scratch image's data type.
constexpr int32_t kScratchDataType = 3;

// The request's palette: up to 256 entries of three bytes red, green, blue.
using Request_Palette = std::array<uint8_t, 256 * 3>;

// The pixel format asked of the source, chosen once per drawing.
enum class Format { bits1, codes2, bits8, bits32 };

struct Mode {
  Format format = Format::bits8;
  bool transparent = false;
  // The scratch image's kind (-1: none) and, for 8-bit pages, its palette.
  int32_t scratch_kind = -1;
};

bool is_black(uint32_t color) { return (color & kRgbMask) == 0; }

// Bytes of one strip row of `width` pixels in `format`.
int64_t bytes_per_row(Format format, int64_t width) {
  switch (format) {
    case Format::bits1:
      return 4 * ((width + 31) / 32);
    case Format::codes2:
    case Format::bits8:
      return (width + 3) / 4 * 4;
    case Format::bits32:
      return 4 * width;
  }
  return 0;
}

// Pixels of a strip row that `row_bytes` bytes hold in `format`.
int64_t pixels_held(Format format, int32_t row_bytes) {
  if (row_bytes <= 0) return 0;
  switch (format) {
    case Format::bits1:
      return int64_t{row_bytes} * 8;
    case Format::codes2:
    case Format::bits8:
      return row_bytes;
    case Format::bits32:
      return row_bytes / 4;
  }
  return 0;
}

void set_palette_entry(Request_Palette& palette, int index, uint8_t red, uint8_t green, uint8_t blue) {
  palette[index * 3] = red;
  palette[index * 3 + 1] = green;
  palette[index * 3 + 2] = blue;
}

// Fills the request's format, colours and palette for the device's colour system and answers the
// mode; throws the record of an unknown colour system.
Mode choose_mode(RASTER_Driver& device, const KT_Rendition* rendition, const KT_Image_Source& source,
                 KT_Image_Request& request, Request_Palette& palette, Page_Palette& scratch_palette) {
  Mode mode;
  mode.transparent = source.transparent == 1 || rendition_contour_set(rendition) != nullptr;
  const bool black_paper = is_black(device.background_color());
  switch (device.color_system()) {
    case KT_ResColorMem::COLOR_PALETTE:
      mode.format = Format::bits8;
      mode.scratch_kind = kKindBytes;
      request.bits = 8;
      request.data_kind = kKindBytes;
      for (int index = 0; index < KT_Palette_Data::kEntryCount; ++index) {
        const KT_Color color = device.palette().entry(index).color;
        set_palette_entry(palette, index, color.red, color.green, color.blue);
      }
      request.background.set_index(0);
      request.key.set_index(kKeyIndex);
      request.foreground.set_index(rendition_color(rendition)->color_index);
      scratch_palette = page_palette(device.palette());
      scratch_palette[kKeyIndex].alpha = 0;
      break;
    case KT_ResColorMem::COLOR_RGB: {
      mode.format = Format::bits32;
      mode.scratch_kind = mode.transparent ? -1 : kKindWords;
      request.bits = 32;
      request.data_kind = kKindWords;
      const uint32_t background = device.background_color();  // red lowest
      request.background.set_rgb(background & 0xFF, background >> 8 & 0xFF, background >> 16 & 0xFF);
      request.key.set_rgb(kKeyRed, kKeyGreen, kKeyBlue);
      request.foreground.set_rgb(source.foreground_red & 0xFF, source.foreground_green & 0xFF,
                                 source.foreground_blue & 0xFF);
      break;  // the palette is handed over unfilled
    }
    case KT_ResColorMem::COLOR_BITONAL:
      if (!black_paper && source.transparent == 0 && rendition_contour_set(rendition) != nullptr) {
        mode.format = Format::bits1;
        mode.scratch_kind = kKindBits;
        request.bits = 1;
        request.data_kind = kKindBits;
        set_palette_entry(palette, 0, 255, 255, 255);
        set_palette_entry(palette, 1, 0, 0, 0);
        request.background.set_index(0);
        request.key.set_index(0);
        request.foreground.set_index(1);
      } else {
        mode.format = Format::codes2;
        request.bits = 2;
        request.data_kind = kKindBytes;
        set_palette_entry(palette, 0, 255, 255, 255);
        set_palette_entry(palette, 1, 0, 0, 0);
        set_palette_entry(palette, 2, 255, 255, 255);
        set_palette_entry(palette, 3, 255, 255, 255);
        request.background.set_index(black_paper ? 1 : 2);
        request.key.set_index(0);
        request.foreground.set_index(black_paper ? 2 : 1);
      }
      break;
    default:
      ThrowDrawFailure(kOrigin, kDetailColorSystem);
  }
  request.palette = palette.data();
  // Requests of palette indices and of 2-bit codes take a second serial.
  if (mode.format == Format::bits8 || mode.format == Format::codes2) request.serial = device.step_picture_serial();
  return mode;
}

// The clipping contours' points rounded to integer pairs, or null when the rendition is not
// clipped; throws the memory record when they cannot be held.
std::unique_ptr<int32_t[]> clipping_points(const KT_Contour_Set_Data* contours, KT_Image_Request& request) {
  if (contours == nullptr) return nullptr;
  const int64_t count = std::max(contours->point_count(), 0);
  const int64_t bytes = count * 2 * static_cast<int64_t>(sizeof(int32_t));
  std::unique_ptr<int32_t[]> points;
  if (bytes <= std::numeric_limits<int32_t>::max()) {
    points.reset(new (std::nothrow) int32_t[static_cast<std::size_t>(count * 2)]);
  }
  if (points == nullptr) {
    const Detail_Text item(kDetailMemoryAllocation);
    ThrowModelError(kMessageMemoryAllocation, kOrigin, item.text(), Source::rasterdraw);
  }
  const KT_Point* source = contours->points();
  for (int64_t i = 0; i < count; ++i) {
    round_float_to_int(&source[i].x, &points[i * 2]);
    round_float_to_int(&source[i].y, &points[i * 2 + 1]);
  }
  request.clip_points = points.get();
  request.clip_contour_count = contours->get_contour_count();
  request.clip_contour_sizes = contours->contour_sizes();
  return points;
}

// Whether the scratch image holds an image, valid, with a context; releases it when not.
bool scratch_ready(Raster_Buffer& scratch) {
  const Pxm::Image* image = scratch.image();
  if (image != nullptr && image->has_implementation() && image->is_valid() && scratch.context() != nullptr) return true;
  scratch.release();
  return false;
}

// Hands a fetched strip back to its source when it goes: the source is no longer busy and releases
// the strip. Nothing for no strip.
struct Strip_Return {
  KT_Image_Source* source;
  KT_Image_Strip* strip;

  ~Strip_Return() {
    if (strip == nullptr) return;
    source->busy = 0;
    if (source->release != nullptr) source->release(strip, source->user_data, source->context);
  }
};

// Writes the strip rows into the page.
class Strip_Writer {
 public:
  Strip_Writer(const Page_Writer& page, const Mode& mode, int32_t color_system, int64_t left, int64_t width,
               uint32_t* words)
      : m_page(page), m_mode(mode), m_color_system(color_system), m_left(left), m_width(width), m_words(words) {}

  // Strip row `source` (holding `row_bytes` bytes) to page row `row`.
  void write(int64_t row, const unsigned char* source, int32_t row_bytes) const {
    if (row < 0 || row >= m_page.height()) return;
    const Visible_Span span =
        visible_span(m_left, std::min(m_width, pixels_held(m_mode.format, row_bytes)), m_page.width());
    if (span.first >= span.end) return;
    switch (m_mode.format) {
      case Format::bits1:
        m_page.put_bits(row, m_left, span.first, span.end, source);
        break;
      case Format::codes2:
        for (int64_t j = span.first; j < span.end; ++j) {
          const uint8_t code = source[j];
          if (code >= 1 && code <= 3) m_page.put(m_color_system, m_left + j, row, code == 1 ? 1 : 0);
        }
        break;
      case Format::bits8:
        if (!m_mode.transparent) {
          m_page.context().putRow(static_cast<int32_t>(row), static_cast<int32_t>(m_left + span.first),
                                  static_cast<int32_t>(span.end - span.first), source + span.first);
          break;
        }
        for (int64_t j = span.first; j < span.end; ++j) {
          if (source[j] != kKeyIndex) m_page.put(m_color_system, m_left + j, row, source[j]);
        }
        break;
      case Format::bits32:
        write_words(row, source, span);
        break;
    }
  }

 private:
  void write_words(int64_t row, const unsigned char* source, Visible_Span span) const {
    if (!m_mode.transparent) {
      for (int64_t j = span.first; j < span.end; ++j) {
        uint32_t value;
        std::memcpy(&value, source + j * 4, sizeof value);  // strip rows need not be aligned
        m_words[j - span.first] = exchange_black_white(value);
      }
      m_page.context().putRow(static_cast<int32_t>(row), static_cast<int32_t>(m_left + span.first),
                              static_cast<int32_t>(span.end - span.first), m_words);
      return;
    }
    constexpr uint32_t kKey = uint32_t{kKeyRed} | uint32_t{kKeyGreen} << 8 | uint32_t{kKeyBlue} << 16;
    for (int64_t j = span.first; j < span.end; ++j) {
      uint32_t value;
      std::memcpy(&value, source + j * 4, sizeof value);
      const uint32_t pixel = exchange_black_white(value);
      if ((pixel & ~kRgbMask) == 0 || (pixel & kRgbMask) == kKey) continue;
      m_page.put(m_color_system, m_left + j, row, pixel);
    }
  }

  const Page_Writer& m_page;
  const Mode& m_mode;
  int32_t m_color_system;
  int64_t m_left;
  int64_t m_width;
  uint32_t* m_words;
};

}  // namespace

void raster_plotter_draw_dci_ism_image(const KT_Renderer_Data* object, const KT_Rendition* rendition,
                                       const int32_t* corner, KT_Image_Source* source) {
  RASTER_Driver& device = drawing_device(object);
  start_drawing(device, false);  // the abort test comes before every fetch instead
  if (corner == nullptr || source == nullptr) return;

  KT_Image_Request request;
  request.request_word = source->request_word;
  request.request_half_word = static_cast<uint16_t>(source->request_half_word);
  std::copy(std::begin(source->transform), std::end(source->transform), std::begin(request.transform));
  request.serial = device.step_picture_serial();
  Request_Palette palette{};
  Page_Palette scratch_palette;
  const Mode mode = choose_mode(device, rendition, *source, request, palette, scratch_palette);
  // Without a page image (a cancelled job, or outside a picture) the serial has stepped and nothing
  // is drawn.
  const Page_Writer page(device);
  if (!page.has_image()) return;

  const int64_t width = int64_t{source->x1} - source->x0 + 1;
  const int64_t rows = int64_t{source->y1} - source->y0 + 1;
  if (width < 1 || rows < 1) return;

  const KT_Counted_Pointer<KT_Contour_Set_Data> contours(rendition_contour_set(rendition));
  // Freed when the drawing ends, after every strip has been released.
  const std::unique_ptr<int32_t[]> clip_points = clipping_points(contours.get(), request);

  const int64_t rows_per_strip = std::clamp<int64_t>(kStripBytes / bytes_per_row(mode.format, width), 1, rows);
  request.strip_count = static_cast<uint16_t>((rows + rows_per_strip - 1) / rows_per_strip);

  // The page-form pixels of one visible row of a 32-bit strip.
  std::unique_ptr<uint32_t[]> words;
  if (mode.format == Format::bits32) {
    words.reset(new (std::nothrow) uint32_t[static_cast<std::size_t>(std::min<int64_t>(width, page.width()))]);
    if (words == nullptr) return;
  }

  const int64_t x = int64_t{corner[0]} + device.page_origin_x();
  const int64_t y = int64_t{corner[1]} + device.page_origin_y();
  const Strip_Writer writer(page, mode, device.color_system(), x, width, words.get());
  Raster_Buffer scratch;
  uint16_t number = 1;
  for (int64_t remaining = rows; remaining > 0;) {
    request.strip_number = number;
    std::fill(std::begin(request.strip_words), std::end(request.strip_words), 0);
    const int64_t strip_rows = std::min(rows_per_strip, remaining);
    request.strip = KT_Image_Rows{source->x0, static_cast<int32_t>(source->y0 + remaining - strip_rows), source->x1,
                                  static_cast<int32_t>(source->y0 + remaining - 1)};
    request.strip_copy = request.strip;

    if (mode.scratch_kind >= 0) {
      // One scratch image of full strips, and a smaller one for a short last strip.
      if (strip_rows < rows_per_strip || scratch.image() == nullptr) {
        const auto scratch_width = static_cast<int32_t>(std::min<int64_t>(width, std::numeric_limits<int32_t>::max()));
        if (mode.format == Format::bits8) {
          scratch.create_palette_image(scratch_width, static_cast<int32_t>(strip_rows), scratch_palette);
        } else {
          scratch.create_image(scratch_width, static_cast<int32_t>(strip_rows), mode.scratch_kind, mode.scratch_kind,
                               kScratchDataType);
        }
      }
      if (!scratch_ready(scratch)) break;
    }
    if (device.abort_requested() != 0) break;

    source->busy = 1;
    KT_Image_Strip* strip =
        source->fetch != nullptr ? source->fetch(&request, source->user_data, &source->context) : nullptr;
    // The strip goes back to its source however its rows end, a write out of memory included.
    const Strip_Return strip_return{source, strip};
    ++number;
    const bool good = strip != nullptr && strip->status == 0 && strip->detail == 0;
    if (good && strip->data != nullptr) {
      // Strip row 0 is the strip's top source row.
      const int64_t top = device.page_height() + 1 - y - remaining;
      for (int64_t i = std::max<int64_t>(0, -top); i < strip_rows && top + i < page.height(); ++i) {
        writer.write(top + i, static_cast<const unsigned char*>(strip->data) + i * strip->row_bytes, strip->row_bytes);
      }
      if (mode.scratch_kind >= 0) {
        delete scratch.image()->row_reader(Pxm::Size{scratch.width(), scratch.height()}, Pxm::Point{0, 0}, 0);
      }
    }
    if (!good) break;
    remaining -= strip_rows;
  }
}
