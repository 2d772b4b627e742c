// Small value classes of the host: an integer colour triple and an integer position.
#pragma once

#include <cstdint>

struct KT_Int_RGB {
  int32_t red;
  int32_t green;
  int32_t blue;

  KT_Int_RGB(int32_t red_value, int32_t green_value, int32_t blue_value) noexcept
      : red(red_value), green(green_value), blue(blue_value) {}
};

struct KT_Int_XY {
  int32_t x = 0;
  int32_t y = 0;

  KT_Int_XY() noexcept = default;
  KT_Int_XY(int32_t x_value, int32_t y_value) noexcept : x(x_value), y(y_value) {}
};
