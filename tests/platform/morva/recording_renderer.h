// Recording_Renderer: renderer data whose image actions (101, 97, 105) paint a small canvas of the
// window, so that tests see which pixels the standard rasterisers emit and with which value; it
// also counts calls and runs that reach outside the window.
#pragma once

#include <morva/kt_device_data.h>

#include <cstdint>
#include <vector>

class Recording_Renderer : public KT_Device_Data {
 public:
  static constexpr int64_t kUnwritten = -1;

  // Colour system 0, 1 or 2, window (last_x, last_y), bitonal format code for colour system 2.
  Recording_Renderer(int32_t color_system, int32_t last_x, int32_t last_y, int32_t bitonal_code = 3);

  // The value last written at renderer position (x, y): a palette index, a host colour (blue
  // lowest, as the action received it) or a bit; kUnwritten when nothing was.
  int64_t at(int32_t x, int32_t y) const { return m_canvas[index(x, y)]; }
  // How many times (x, y) was written.
  int writes(int32_t x, int32_t y) const { return m_writes[index(x, y)]; }
  int32_t last_x() const { return m_last_x; }
  int32_t last_y() const { return m_last_y; }

  long calls = 0;           // image action calls
  long outside_calls = 0;   // calls with a corner outside the window or more than one row
  long wrong_format = 0;    // bitonal calls whose format was not the renderer's

 private:
  static void index8(const KT_Renderer_Data*, const KT_Rendition*, const KT_DCI_Point*, const KT_DCI_Point*,
                     int32_t, const void*);
  static void rgb32(const KT_Renderer_Data*, const KT_Rendition*, const KT_DCI_Point*, const KT_DCI_Point*, int32_t,
                    const void*);
  static void bitonal(const KT_Renderer_Data*, const KT_Rendition*, const KT_DCI_Point*, const KT_DCI_Point*,
                      int32_t, const void*, const KT_Bitonal_Format*);
  // Checks the run's corners; true when it may be painted.
  bool accept(const KT_DCI_Point* start, const KT_DCI_Point* end);
  void paint(int32_t x, int32_t y, int64_t value);
  std::size_t index(int32_t x, int32_t y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_last_x + 1) + static_cast<std::size_t>(x);
  }

  int32_t m_last_x;
  int32_t m_last_y;
  std::vector<int64_t> m_canvas;
  std::vector<int> m_writes;
};
