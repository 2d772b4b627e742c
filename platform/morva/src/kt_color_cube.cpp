// The host's colour cube: validation and the colour of each cube entry.
#include "morva/kt_color_cube.h"

#include <cmath>

namespace {

// Level `i` of `count` levels: 255 * (i / (count - 1)) ^ (1 / gamma), rounded.
uint8_t level(int32_t i, int32_t count, float gamma) {
  // Only reached through color, which answers early unless validate has passed, so count is at
  // least 2 and count - 1 never divides by zero; with count 3 and gamma 1, i = 1 gives 0.5, then
  // 127.5, which lround makes 128.
  const double fraction = static_cast<double>(i) / (count - 1);
  return static_cast<uint8_t>(std::lround(255.0 * std::pow(fraction, 1.0 / gamma)));
}

}  // namespace

KT_Color_Cube::KT_Color_Cube(const KT_Int_RGB& sizes, float gamma, int32_t first_index) noexcept
    : m_sizes(sizes), m_gamma(gamma), m_first_index(first_index) {}

void KT_Color_Cube::set_sizes(const KT_Int_RGB& sizes) noexcept {
  m_sizes = sizes;
  // New sizes make the cube invalid until validate runs again, so entry_count answers 0 and color
  // answers its fallback in the meantime.
  m_valid = false;
}

bool KT_Color_Cube::validate() noexcept {
  // Each side needs two levels at least, because level divides by count - 1; the product is taken
  // in 64 bits so it cannot overflow before the comparison.
  const bool sizes_fit = m_sizes.red >= 2 && m_sizes.green >= 2 && m_sizes.blue >= 2 &&
                         m_sizes.red <= kMaxLevels && m_sizes.green <= kMaxLevels && m_sizes.blue <= kMaxLevels &&
                         int64_t{m_sizes.red} * m_sizes.green * m_sizes.blue <= kMaxLevels;
  // Gamma must be finite and above zero, since level raises to 1 / gamma.
  m_valid = sizes_fit && std::isfinite(m_gamma) && m_gamma > 0.0f;
  return m_valid;
}

int32_t KT_Color_Cube::entry_count() const noexcept {
  return m_valid ? m_sizes.red * m_sizes.green * m_sizes.blue : 0;
}

KT_Color KT_Color_Cube::color(int32_t n) const noexcept {
  // Any n outside the cube, and any n at all while the cube is invalid, gets the fixed KT_Color(0,
  // 0, 0, 0xFF).
  if (n < 0 || n >= entry_count()) return KT_Color(0, 0, 0, 0xFF);
  // Blue varies fastest, then green, then red: with sizes 2, 3, 4, n = 13 gives blue 13 % 4 = 1,
  // green 13 / 4 % 3 = 0 and red 13 / 12 = 1.
  const int32_t blue = n % m_sizes.blue;
  const int32_t green = n / m_sizes.blue % m_sizes.green;
  const int32_t red = n / (m_sizes.blue * m_sizes.green);
  return KT_Color(level(red, m_sizes.red, m_gamma), level(green, m_sizes.green, m_gamma),
                  level(blue, m_sizes.blue, m_gamma), 0xFF);
}
