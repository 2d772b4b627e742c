// Fixture of the draw-hook tests: a device configured with a small page of a chosen colour system
// and resolution, a picture begun on it (the print module's presence test passes), an abort monitor
// from the host's shoebox, and a rendition whose records a test fills. Pages are read back pixel by
// pixel.
#pragma once

#include <morva/kt_contour_set.h>
#include <morva/kt_renderer.h>
#include <morva/kt_rendition.h>
#include <morvaconf/kt_shoebox.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "device_test.h"
#include "host/test_support/temp_layout.h"

// The revision text of the draw hooks' records.
inline constexpr const wchar_t* kRasterdrawRevision = L"$Workfile: rasterdraw $ $Revision: 33 $";

// One pixel of a page image.
struct Page_Pixel {
  int32_t x = 0;
  int32_t y = 0;
  uint32_t value = 0;

  bool operator==(const Page_Pixel&) const = default;
};
void PrintTo(const Page_Pixel& pixel, std::ostream* out);

// A rendition with every record the hooks read.
struct Test_Rendition {
  Test_Rendition();
  Test_Rendition(const Test_Rendition&) = delete;
  Test_Rendition& operator=(const Test_Rendition&) = delete;

  KT_Rendition_Clip clip;
  KT_Rendition_Color color;
  KT_Rendition_Line line;
  KT_Rendition_Mode mode;
  KT_Rendition_Data data;
  KT_Rendition rendition;
};

class Draw_Test : public Device_Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Configures the device with a medium measured in dots (100 dpi) whose page is (x_max + 10) x
  // (y_max + 1) dots, and a new entry of `color_system`.
  void dot_page(float x_max, float y_max, int32_t color_system);
  // The same with a medium measured in millimetres, printed at `dpi`.
  void millimetre_page(float x_max, float y_max, int32_t color_system, float dpi);
  // A medium in millimetres of the media source `source` ("P0" to "P3"), printed at 720 dpi with
  // entry `entry` of the model file (0 palette, 1 palette grey, 2 RGB, 3 RGB grey, 4 bitonal).
  void model_entry_page(float x_max, float y_max, int entry, const wchar_t* source);
  // Begins a picture; the test fails on a record.
  void start_page();

  // Makes the device's colour system 3 while its page image stays: a definition whose selected
  // entry has that colour system is refused by the palette set-up after the member took it.
  void unknown_colour_system();
  // Expects the record of a hook that met an unknown colour system.
  static void expect_colour_system_record(const std::optional<Record>& record, const wchar_t* origin);

  // Pixel (x, y) of the page image (0 without one).
  uint32_t pixel(int32_t x, int32_t y) const;
  // Every pixel of the page image that is not 0, row by row, left to right.
  std::vector<Page_Pixel> inked() const;
  long images_held() const;
  // Clips the rendition to the rectangle x_min..x_max, y_min..y_max (renderer positions).
  void clip_to(float x_min, float x_max, float y_min, float y_max);
  KT_Abort_Monitor& monitor() const { return *application.get_abort_monitor(); }

  TempLayout layout;
  KT_Trelcad_Shoebox application;
  Test_Rendition rendition;
  KT_Counted_Pointer<KT_Contour_Set_Data> contours;  // the rendition's clip, once set

 private:
  // Adds a medium of its own name and selects it with entry `entry` at `dpi`, then configures.
  void add_page(float x_max, float y_max, int entry, float dpi, uint8_t units, const wchar_t* source);

  std::wstring m_page_name;  // the medium of the last page

  long m_images = 0;
  long m_contexts = 0;
};
