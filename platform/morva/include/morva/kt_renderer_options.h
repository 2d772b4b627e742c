// KT_Renderer_Options: the settings the renderer draws a page with (buffer depth, aspect, window,
// pattern scale, colour system, bitonal format, palette), and KT_Bitonal_Format.
#pragma once

#include <cstdint>
#include <optional>

#include "morva/kt_palette.h"
#include "morva/kt_values.h"
#include "morva/morva_api.h"

// How the renderer packs one-bit pixels. Only the first word is compared by the device; its codes
// are the host's (a device sets 1 or 3). Code 1: a set bit marks a pixel that is not black (a page
// on black); any other code: a set bit marks a black pixel. Pixel k of a row is bit 7 - k % 8 of
// byte k / 8.
struct KT_Bitonal_Format {
  int32_t code = 0;

  bool operator==(const KT_Bitonal_Format&) const = default;
};

// A plain value; setters store what they are given, getters answer it.
class MORVA_API KT_Renderer_Options {
 public:
  // Buffer depth 0, pixel aspect 1.0, window origin (0, 0), window size (0, 0), pattern scale 1.0,
  // colour system 0, bitonal format 0, no palette.
  KT_Renderer_Options() noexcept = default;

  void set_buffer_depth(int32_t depth) noexcept { m_buffer_depth = depth; }
  int32_t buffer_depth() const noexcept { return m_buffer_depth; }
  // Width of a pixel over its height.
  void set_pixel_aspect(float aspect) noexcept { m_pixel_aspect = aspect; }
  float pixel_aspect() const noexcept { return m_pixel_aspect; }
  void set_window_origin(const KT_Int_XY& origin) noexcept { m_window_origin = origin; }
  const KT_Int_XY& window_origin() const noexcept { return m_window_origin; }
  void set_window_size(const KT_Int_XY& size) noexcept { m_window_size = size; }
  const KT_Int_XY& window_size() const noexcept { return m_window_size; }
  void set_pattern_scale(float scale) noexcept { m_pattern_scale = scale; }
  float pattern_scale() const noexcept { return m_pattern_scale; }
  // 0 eight-bit palette, 1 RGB, 2 bitonal.
  void set_color_system(int32_t system) noexcept { m_color_system = system; }
  int32_t color_system() const noexcept { return m_color_system; }
  // Stores the code as the format's first word.
  void set_bitonal_format(int32_t code) noexcept { m_bitonal_format.code = code; }
  const KT_Bitonal_Format& bitonal_format() const noexcept { return m_bitonal_format; }
  // Keeps a copy of `palette`, which shares its entry data until either side changes an entry.
  void set_palette(const KT_Palette& palette) noexcept { m_palette = palette; }
  // The palette set last; null when none was set.
  const KT_Palette* palette() const noexcept { return m_palette ? &*m_palette : nullptr; }

 private:
  int32_t m_buffer_depth = 0;
  float m_pixel_aspect = 1.0f;
  KT_Int_XY m_window_origin;
  KT_Int_XY m_window_size;
  float m_pattern_scale = 1.0f;
  int32_t m_color_system = 0;
  KT_Bitonal_Format m_bitonal_format;
  std::optional<KT_Palette> m_palette;
};
