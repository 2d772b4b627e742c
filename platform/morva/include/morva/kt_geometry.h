// Positions and rectangles of the renderer: KT_Point (floats), KT_DCI_Point (device integers) and
// KT_Int_Rectangle.
#pragma once

#include <cstdint>

// A position in floats; z is carried along and plays no part in the plane tests.
struct KT_Point {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  bool operator==(const KT_Point&) const = default;
};

// A device position in dots; the renderer's y grows upwards.
struct KT_DCI_Point {
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;

  bool operator==(const KT_DCI_Point&) const = default;
};

// A rectangle of dots, both ends included.
struct KT_Int_Rectangle {
  int32_t x_min = 0;
  int32_t x_max = 0;
  int32_t y_min = 0;
  int32_t y_max = 0;

  bool operator==(const KT_Int_Rectangle&) const = default;
};
