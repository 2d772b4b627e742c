// KT_Plotter_Options: the host's plotter-device options that a device may switch.
#pragma once

class KT_Plotter_Options {
 public:
  // Fat dots are drawn as squares.
  KT_Plotter_Options() noexcept = default;

  // Whether the renderer draws fat dots as squares.
  void set_fat_dots_as_squares(bool on) noexcept { m_fat_dots_as_squares = on; }
  bool get_fat_dots_as_squares() const noexcept { return m_fat_dots_as_squares; }

 private:
  bool m_fat_dots_as_squares = true;
};
