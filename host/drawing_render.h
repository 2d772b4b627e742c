// Draws a drawing's pages into a device the way the host's renderer does: through the device's
// action table (kt_render) and the host's standard polygon filler, never by reaching into the device.
#pragma once

#include <cstddef>
#include <memory>

#include <morva/kt_device_data.h>

#include "host/drawing.h"

class Drawing_Renderer {
 public:
  // The rendition starts black and unclipped; colour and clipping carry on from page to page.
  explicit Drawing_Renderer(const Drawing& drawing);
  ~Drawing_Renderer();
  Drawing_Renderer(const Drawing_Renderer&) = delete;
  Drawing_Renderer& operator=(const Drawing_Renderer&) = delete;

  // Draws the commands of the next page into `device` (between begin_picture and end_picture):
  // up to the next `page` command or the end of the drawing. What a hook throws passes on; the
  // next call starts after the command that threw.
  void draw_page(KT_Device_Data& device);

 private:
  struct State;
  const Drawing& m_drawing;
  size_t m_next = 0;
  std::unique_ptr<State> m_state;
};
