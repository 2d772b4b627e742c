// KT_Color_Cube: a cube of red, green and blue levels that KT_Palette::install writes into a run of
// palette entries.
//
// Layout: with sizes (R, G, B), cube entry n = (r * G + g) * B + b (red varies slowest, blue
// fastest) goes to palette entry first_index + n, with alpha 255. Component level i of a size N is
// round(255 * (i / (N - 1)) ^ (1 / gamma)); at gamma 1.0 six levels are 0, 51, 102, 153, 204, 255.
#pragma once

#include <cstdint>

#include "morva/kt_palette.h"
#include "morva/kt_values.h"
#include "morva/morva_api.h"

class MORVA_API KT_Color_Cube {
 public:
  static constexpr int32_t kMaxLevels = 256;

  // Levels per component, the gamma of the level ramp, the first palette entry. Not yet validated.
  KT_Color_Cube(const KT_Int_RGB& sizes, float gamma, int32_t first_index) noexcept;

  // New levels per component; the cube must be validated again before it can be installed.
  void set_sizes(const KT_Int_RGB& sizes) noexcept;
  // First palette entry that install writes; checked by install, needs no new validation.
  void set_first_index(int32_t first_index) noexcept { m_first_index = first_index; }

  // Checks the sizes and the gamma and makes the cube installable: true when every size is 2 or
  // more, the product of the sizes is at most 256 and the gamma is finite and above 0; false
  // (not installable) otherwise.
  bool validate() noexcept;
  // True when the last validate answered true and the sizes have not changed since.
  bool is_valid() const noexcept { return m_valid; }

  const KT_Int_RGB& sizes() const noexcept { return m_sizes; }
  float gamma() const noexcept { return m_gamma; }
  int32_t first_index() const noexcept { return m_first_index; }
  // Number of colours of a valid cube (product of the sizes); 0 when not valid.
  int32_t entry_count() const noexcept;
  // Colour of cube entry `n` (0 to entry_count() - 1) of a valid cube, alpha 255; opaque black
  // outside that range or when the cube is not valid.
  KT_Color color(int32_t n) const noexcept;

 private:
  KT_Int_RGB m_sizes;
  float m_gamma;
  int32_t m_first_index;
  bool m_valid = false;
};
