// The host's standard image rasterisers: a shared image's own pixels and bitonal rectangles of a
// foreign format, turned into the colour system's pixels and drawn row by row.
#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "morva/kt_standard_draw.h"
#include "banded_match.h"
#include "kept_palette_match.h"
#include "run_writer.h"

namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;

uint32_t read32(const uint8_t* bytes) {
  return bytes[0] | (uint32_t{bytes[1]} << 8) | (uint32_t{bytes[2]} << 16) | (uint32_t{bytes[3]} << 24);
}

bool bit_at(const uint8_t* row, int64_t k) { return (row[k / 8] >> (7 - k % 8)) & 1; }

// Bytes of one row of `width` pixels of an image of `kind`; 0 for a kind without own pixels.
int64_t row_bytes_of(int32_t kind, int64_t width) {
  switch (kind) {
    case KT_IMAGE_KIND_BITS:
      return (width + 7) / 8;
    case KT_IMAGE_KIND_INDEX8:
      return width;
    case KT_IMAGE_KIND_RGB32:
      return 4 * width;
    default:
      return 0;
  }
}

// Draws rows first_row to last_row of an image whose row r lies on renderer row top - r, pixel k
// of a row at column left + k (k below width), pixel_at(row data, k) giving each pixel.
template <class Pixel_At>
void draw_rows(Run_Writer& writer, const uint8_t* pixels, int64_t row_bytes, int64_t rows, int64_t width,
               int64_t left, int64_t top, Pixel_At&& pixel_at) {
  const int64_t first = std::max<int64_t>(0, top - writer.last_y());
  const int64_t last = std::min<int64_t>(rows - 1, top);
  for (int64_t r = first; r <= last; ++r) {
    const uint8_t* row = pixels + r * row_bytes;
    writer.draw(top - r, left, left + width - 1, [&](int64_t x) { return pixel_at(row, x - left); });
  }
}

// Draws an image of 32-bit host colours (blue lowest) as draw_rows does on a palette page: each
// pixel that can land in the window takes the device palette's nearest entry. Bands of rows are
// matched, then drawn.
void draw_matched(Run_Writer& writer, const uint8_t* pixels, int64_t row_bytes, int64_t rows, int64_t width,
                  int64_t left, int64_t top) {
  const int64_t first = std::max<int64_t>(0, top - writer.last_y());
  const int64_t last = std::min<int64_t>(rows - 1, top);
  const int64_t from = std::max<int64_t>(0, -left);
  const int64_t to = std::min<int64_t>(width - 1, writer.last_x() - left);
  if (first > last || from > to) return;
  const int64_t columns = to - from + 1;
  Kept_Palette_Match match = writer.device_palette_match();
  Banded_Match bands(&match.match(), last - first + 1, columns);
  std::vector<uint8_t> matched(static_cast<std::size_t>(bands.band_rows() * columns));
  // The match reads red lowest, a pixel has blue lowest.
  const auto red_lowest = [](const uint8_t* p) { return p[2] | uint32_t{p[1]} << 8 | uint32_t{p[0]} << 16; };
  bands.run(
      nullptr,
      [&](int64_t row, int64_t place, const Colour_Match& colours) {
        const uint8_t* in = pixels + (first + row) * row_bytes + 4 * from;
        uint8_t* out = matched.data() + place * columns;
        for (int64_t k = 0; k < columns; ++k) out[k] = static_cast<uint8_t>(colours.nearest(red_lowest(in + 4 * k)));
      },
      [&](int64_t band, int64_t count) {
        for (int64_t place = 0; place < count; ++place) {
          const uint8_t* row = matched.data() + place * columns;
          writer.draw(top - (first + band + place), left + from, left + to,
                      [&](int64_t x) { return int64_t{row[x - left - from]}; });
        }
      });
}

}  // namespace

void KD_Standard_Draw_DCI_Image(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                const KT_DCI_Point* corner, const KT_Shared_Image* image) {
  if (corner == nullptr || image == nullptr) throw std::invalid_argument("an image needs a corner and an image");
  Run_Writer writer(renderer, rendition);
  const KT_Shared_Image_Data* data = image->data;
  if (data == nullptr || data->pixels == nullptr || data->rows < 1 || data->width < 1) return;
  const int64_t row_bytes = row_bytes_of(data->kind, data->width);
  if (row_bytes == 0) return;
  if (data->row_bytes < row_bytes) throw std::invalid_argument("image rows shorter than a row of pixels");
  const auto* pixels = static_cast<const uint8_t*>(data->pixels);
  auto draw = [&](auto&& pixel_at) {
    draw_rows(writer, pixels, data->row_bytes, data->rows, data->width, corner->x, corner->y, pixel_at);
  };
  switch (data->kind) {
    case KT_IMAGE_KIND_BITS: {
      if (rendition == nullptr || rendition->data == nullptr || rendition->data->color == nullptr) {
        throw std::invalid_argument("a one-bit image needs a rendition with a colour");
      }
      const KT_Rendition_Color& color = *rendition->data->color;
      const int64_t ink = writer.pixel_of(color.color, color.color_index);
      draw([&](const uint8_t* row, int64_t k) { return bit_at(row, k) ? ink : kTransparent; });
      break;
    }
    case KT_IMAGE_KIND_INDEX8: {
      // Each index is matched once per image.
      std::array<int64_t, 256> pixel_of_index;
      for (int i = 0; i < 256; ++i) {
        pixel_of_index[i] = kTransparent;
        if (data->palette == nullptr || i >= data->palette_size || data->palette[i].alpha == 0) continue;
        const KT_Color& c = data->palette[i];
        pixel_of_index[i] = writer.pixel_of_color(c.blue | (uint32_t{c.green} << 8) | (uint32_t{c.red} << 16));
      }
      draw([&](const uint8_t* row, int64_t k) { return pixel_of_index[row[k]]; });
      break;
    }
    default:
      if (writer.color_system() == 1) {
        draw([](const uint8_t* row, int64_t k) { return int64_t{read32(row + 4 * k)}; });  // host colours as they are
      } else if (writer.color_system() == 2) {
        draw([&](const uint8_t* row, int64_t k) { return writer.pixel_of_color(read32(row + 4 * k)); });
      } else {
        draw_matched(writer, pixels, data->row_bytes, data->rows, data->width, corner->x, corner->y);
      }
      break;
  }
}

void KD_Standard_Draw_DCI_Bitonal_Image(const KT_Renderer_Data* renderer, const KT_Rendition* rendition,
                                        const KT_DCI_Point* start, const KT_DCI_Point* end, int32_t row_bytes,
                                        const void* rows, const KT_Bitonal_Format* format) {
  if (start == nullptr || end == nullptr || format == nullptr) {
    throw std::invalid_argument("a bitonal rectangle needs its corners and format");
  }
  Run_Writer writer(renderer, rendition);
  const int64_t left = std::min(start->x, end->x);
  const int64_t width = int64_t{std::max(start->x, end->x)} - left + 1;
  const int64_t top = std::max(start->y, end->y);
  const int64_t height = top - std::min(start->y, end->y) + 1;
  const bool visible = top - (height - 1) <= writer.last_y() && top >= 0 && left <= writer.last_x() &&
                       left + width - 1 >= 0;
  if (!visible) return;
  if (rows == nullptr || row_bytes < (width + 7) / 8) throw std::invalid_argument("bitonal rows too short");
  // A set bit marks black in every format but 1, where it marks white.
  const bool set_is_black = format->code != 1;
  const int64_t black = writer.pixel_of_color(kBlack);
  const int64_t white = writer.pixel_of_color(kWhite);
  draw_rows(writer, static_cast<const uint8_t*>(rows), row_bytes, height, width, left, top,
            [&](const uint8_t* row, int64_t k) { return bit_at(row, k) == set_is_black ? black : white; });
}
