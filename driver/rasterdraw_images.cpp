// The image hooks: rectangles of 8-bit indices, 32-bit colours and packed bits, and the two entry
// hooks of the host's shared images.
#include <morva/kt_standard_draw.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <new>

#include "driver/colour_substitution.h"
#include "driver/image_source_drawing.h"
#include "driver/run_conversion.h"
#include "driver/rasterdraw.h"
#include "driver/rasterdraw_support.h"

namespace {

constexpr const wchar_t* kIndex8Origin = L"raster_plotter_draw_index8_image";
constexpr const wchar_t* kRgb32Origin = L"raster_plotter_draw_rgb32_image";

// The shared image kind whose pixels an image source delivers in strips.
constexpr int32_t kImageSourceKind = 8;

// Where a rectangle's pixels go: data row r to page row top + r, pixel k of a row to column left + k.
struct Placement {
  int64_t left = 0;
  int64_t top = 0;
  int64_t width = 0;
  int64_t rows = 0;
};

// The rectangle between two corners; false (nothing drawn) when the start corner is not on the
// page. The end corner is not tested.
bool place_rectangle(const RASTER_Driver& device, const KT_DCI_Point* start, const KT_DCI_Point* end,
                     Placement& placement) {
  // Only the start corner decides whether anything is drawn; the end corner may lie off the page
  // and is clipped later.
  if (start == nullptr || end == nullptr || !on_page(device, start->x, start->y)) return false;
  const int64_t column_a = page_column(device, start->x);
  const int64_t column_b = page_column(device, end->x);
  const int64_t row_a = page_row(device, start->y);
  const int64_t row_b = page_row(device, end->y);
  // The corners may come in any order: start (10, 40) and end (4, 30) in page columns and rows
  // give left 4, top 30, width 7 and 11 rows.
  placement.left = std::min(column_a, column_b);
  placement.top = std::min(row_a, row_b);
  placement.width = std::max(column_a, column_b) - placement.left + 1;
  placement.rows = std::max(row_a, row_b) - placement.top + 1;
  return true;
}

// The data rows of a rectangle that land on page rows inside the image.
Visible_Span visible_rows(const Placement& placement, const Page_Writer& writer) {
  // Callers treat a span whose first is not below its end as nothing to draw.
  return visible_span(placement.top, placement.rows, writer.height());
}

const unsigned char* data_row(const void* rows, int64_t row, int64_t row_bytes) {
  // row_bytes is the stride between data rows, so rows may carry padding beyond their pixels.
  return static_cast<const unsigned char*>(rows) + row * row_bytes;
}

// A row buffer of `count` elements, or the hook's memory record.
template <class Element>
std::unique_ptr<Element[]> row_buffer(int64_t count, const wchar_t* origin) {
  // The nothrow form turns a failed allocation into the hook's draw failure record instead of
  // std::bad_alloc.
  std::unique_ptr<Element[]> buffer(new (std::nothrow) Element[static_cast<std::size_t>(count)]);
  if (buffer == nullptr) ThrowDrawFailure(origin, kDetailMemoryAllocation);
  return buffer;
}

// A float coordinate truncated towards zero, held to the 32-bit range (not a number: 0).
int32_t truncated(float value) {
  if (std::isnan(value)) return 0;
  // The float form of the int32 maximum rounds up to 2147483648, so the >= test catches every
  // value the cast could not hold.
  if (value <= static_cast<float>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (value >= static_cast<float>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

int32_t saturated(int64_t value) {
  // Keeps the shifted corner of a tall image source inside the 32 bits of a DCI coordinate.
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

// Indices are written as they are, with no colour conversion, apart from the optional
// substitution.
void raster_plotter_draw_index8_image(const KT_Renderer_Data* object, const KT_Rendition*, const KT_DCI_Point* start,
                                      const KT_DCI_Point* end, int32_t row_bytes, const void* rows) {
  RASTER_Driver& device = drawing_device(object);
  Placement placement;
  if (!start_drawing(device, true) || !place_rectangle(device, start, end, placement) || rows == nullptr) return;
  const Page_Writer writer(device);
  if (!writer.has_image()) return;
  const Visible_Span columns = visible_span(placement.left, placement.width, writer.width());
  const Visible_Span lines = visible_rows(placement, writer);
  if (columns.first >= columns.end || lines.first >= lines.end) return;
  const int64_t count = columns.end - columns.first;
  // Fits in 32 bits because the first visible column lies inside the image width.
  const auto column = static_cast<int32_t>(placement.left + columns.first);

  const Colour_Substitution& substitution = device.substitution();
  // Without substitution each visible part of a data row goes straight to the page; with it, each
  // row is first converted into one buffer that every row reuses.
  if (substitution.change_color == 0) {
    for (int64_t r = lines.first; r < lines.end; ++r) {
      writer.context().putRow(static_cast<int32_t>(placement.top + r), column, static_cast<int32_t>(count),
                              data_row(rows, r, row_bytes) + columns.first);
    }
    return;
  }
  const std::unique_ptr<uint8_t[]> buffer = row_buffer<uint8_t>(count, kIndex8Origin);
  for (int64_t r = lines.first; r < lines.end; ++r) {
    const unsigned char* source = data_row(rows, r, row_bytes) + columns.first;
    convert_row<uint8_t>(source, count, buffer.get(),
                         [&substitution](uint8_t index) { return substitute_index(index, substitution); });
    writer.context().putRow(static_cast<int32_t>(placement.top + r), column, static_cast<int32_t>(count), buffer.get());
  }
}

void raster_plotter_draw_rgb32_image(const KT_Renderer_Data* object, const KT_Rendition*, const KT_DCI_Point* start,
                                     const KT_DCI_Point* end, int32_t row_bytes, const void* rows) {
  RASTER_Driver& device = drawing_device(object);
  Placement placement;
  if (!start_drawing(device, true) || !place_rectangle(device, start, end, placement) || rows == nullptr) return;
  // Pixels per row: as many as the row length holds, else the rectangle's width.
  const int64_t pixels = row_bytes > 0 ? row_bytes / 4 : placement.width;
  if (pixels * 4 > std::numeric_limits<int32_t>::max()) ThrowDrawFailure(kRgb32Origin, kDetailMemoryAllocation);
  // Rounds the stride down to whole pixels: row_bytes 4002 steps 4000 bytes per row, and row_bytes
  // 0 steps width * 4.
  const int64_t row_step = pixels * 4;
  const Page_Writer writer(device);
  if (!writer.has_image()) return;
  const Visible_Span columns = visible_span(placement.left, pixels, writer.width());
  const Visible_Span lines = visible_rows(placement, writer);
  if (columns.first >= columns.end || lines.first >= lines.end) return;
  const int64_t count = columns.end - columns.first;
  const auto column = static_cast<int32_t>(placement.left + columns.first);

  const Colour_Substitution& substitution = device.substitution();
  const std::unique_ptr<uint32_t[]> buffer = row_buffer<uint32_t>(count, kRgb32Origin);
  // Whether pixels are substituted is settled once for the rectangle, not per pixel.
  const auto write_rows = [&](auto page_pixel) {
    for (int64_t r = lines.first; r < lines.end; ++r) {
      // Skips the clipped columns at four bytes each before converting the visible ones.
      convert_row<uint32_t>(data_row(rows, r, row_step) + columns.first * 4, count, buffer.get(), page_pixel);
      writer.context().putRow(static_cast<int32_t>(placement.top + r), column, static_cast<int32_t>(count),
                              buffer.get());
    }
  };
  if (substitution.change_color != 0) {
    write_rows([&substitution](uint32_t host) {
      // Substitution works on the page form of the pixel, after conversion from the host form.
      return substitute_page_pixel(page_pixel_from_host(host), substitution);
    });
  } else {
    write_rows([](uint32_t host) { return page_pixel_from_host(host); });
  }
}

void raster_plotter_draw_bitonal_image(const KT_Renderer_Data* object, const KT_Rendition* rendition,
                                       const KT_DCI_Point* start, const KT_DCI_Point* end, int32_t row_bytes,
                                       const void* rows, const KT_Bitonal_Format* format) {
  RASTER_Driver& device = drawing_device(object);
  if (!start_drawing(device, true) || format == nullptr) return;
  // Formats other than the device's configured bitonal format go to the standard drawing routine
  // instead of being copied bit by bit.
  if (format->code != device.current_options().bitonal_format().code) {
    KD_Standard_Draw_DCI_Bitonal_Image(object, rendition, start, end, row_bytes, rows, format);
    return;
  }
  Placement placement;
  if (!place_rectangle(device, start, end, placement) || rows == nullptr) return;
  const Page_Writer writer(device);
  if (!writer.has_image()) return;
  const Visible_Span columns = visible_span(placement.left, placement.width, writer.width());
  const Visible_Span lines = visible_rows(placement, writer);
  if (columns.first >= columns.end || lines.first >= lines.end) return;
  for (int64_t r = lines.first; r < lines.end; ++r) {
    // Copies only the data columns from first up to end of this row, into page columns starting at
    // left.
    writer.put_bits(placement.top + r, placement.left, columns.first, columns.end, data_row(rows, r, row_bytes));
  }
}

void raster_plotter_draw_image(const KT_Renderer_Data* object, const KT_Rendition* rendition, const KT_Point* corner,
                               const KT_Shared_Image* image) {
  // A null corner is still passed on, so the image hook calls start_drawing before it returns.
  if (corner == nullptr) return raster_plotter_draw_dci_image(object, rendition, nullptr, image);
  // Each coordinate is truncated towards zero and held to 32 bits, with NaN becoming 0.
  const KT_DCI_Point dci{truncated(corner->x), truncated(corner->y), truncated(corner->z)};
  raster_plotter_draw_dci_image(object, rendition, &dci, image);
}

void raster_plotter_draw_dci_image(const KT_Renderer_Data* object, const KT_Rendition* rendition,
                                   const KT_DCI_Point* corner, const KT_Shared_Image* image) {
  RASTER_Driver& device = drawing_device(object);
  // Called before the null checks and whatever it returns, unlike the rectangle hooks, which stop
  // when it fails.
  start_drawing(device, false);
  if (corner == nullptr || image == nullptr || image->data == nullptr) return;
  const KT_Shared_Image_Data& data = *image->data;
  if (data.kind == kImageSourceKind) {
    // The source draws from the image's bottom row up.
    const int32_t bottom[3] = {corner->x, saturated(int64_t{corner->y} - data.rows + 1), corner->z};
    raster_plotter_draw_dci_ism_image(object, rendition, bottom, data.image_source);
    return;
  }
  // Every other shared image kind goes to the standard drawing routine.
  KD_Standard_Draw_DCI_Image(object, rendition, corner, image);
}
