// The draw-hook tests' fixture.
#include "draw_test.h"

#include <gtest/gtest.h>
#include <morvaconf/kt_media.h>
#include <pixmill/pixmill.h>
#include <pixmill_stub/state.h>
#include <win32_stub/state.h>

#include "driver/current_driver.h"
#include "host/test_support/staged.h"

// Fixture steps for the draw-hook tests. SetUp notes the stub's live image and context counts,
// stages a module file under a host layout, points the program path at it and gives the host a
// shoebox that shares the application's monitor. TearDown clears the clip contours and the current
// driver, deletes the device and checks that both counts are back. Pages are made by adding a
// uniquely named medium and a capability entry, selecting them and configuring the device.
// start_page then calls begin_picture, which must make a page image and no record, and pixels are
// read from that image through the pixmill stub.
void PrintTo(const Page_Pixel& pixel, std::ostream* out) {
  *out << "(" << pixel.x << ", " << pixel.y << ") = 0x" << std::hex << pixel.value << std::dec;
}

// The rendition's data points at this object's own clip, colour, line and mode, so tests change
// them directly through rendition.color and rendition.clip.
Test_Rendition::Test_Rendition() {
  data.clip = &clip;
  data.color = &color;
  data.line = &line;
  data.mode = &mode;
  rendition.data = &data;
}

void Draw_Test::SetUp() {
  Device_Test::SetUp();
  m_images = pixmill_stub::state().live_images;
  m_contexts = pixmill_stub::state().live_contexts;
  // Any loadable module will do for the presence test: the resource library stands in.
  layout.copy(staged::resource_file(), "host/drv/ZV_MOD5.DLL");
  ASSERT_TRUE(win32_stub::set_program_path(layout.wide("host/trelcad.exe")));
  KT_Shoebox shoebox;
  shoebox.set_application_shoebox(&application);  // the copy shares the monitor
  host->set_shoebox(&shoebox);
}

void Draw_Test::TearDown() {
  // The rendition holds only a raw pointer to the contours, so it is cleared before the owning
  // pointer releases them.
  rendition.clip.contour_set = nullptr;
  contours = nullptr;
  current_driver = nullptr;  // the device goes
  Device_Test::TearDown();   // deletes the device, which releases its page image
  EXPECT_EQ(pixmill_stub::state().live_images, m_images) << "an image was left behind";
  EXPECT_EQ(pixmill_stub::state().live_contexts, m_contexts) << "a context was left behind";
}

void Draw_Test::add_page(float x_max, float y_max, int entry, float dpi, uint8_t units, const wchar_t* source) {
  // A name of its own, so that the page setup never finds an earlier page's medium first.
  m_page_name = L"Draw_Page_" + std::to_wstring(host_media()->get_media_size_count());
  KT_Media_Size size;
  size.set_name(m_page_name.c_str());
  size.set_source(source);
  // The printable area runs from 0 to x_max across and from 0 to y_max down, read in `units`.
  size.set_printable_area(KT_Media_Area{0.0f, x_max, 0.0f, y_max});
  host_media()->add_media_size(&size);
  KT_Media_Description description;
  description.set_name(m_page_name.c_str());
  description.set_units(units);
  host_media()->add_media_description(&description);
  select(m_page_name.c_str(), entry, dpi);
  configure();
}

void Draw_Test::dot_page(float x_max, float y_max, int32_t color_system) {
  // Each call adds a new entry of `color_system` with 720 dpi only, and selects the page at 720
  // dpi with units 0 and source P2.
  add_page(x_max, y_max, add_entry(color_system, {720.0f}), 720.0f, 0, L"P2");
}

void Draw_Test::millimetre_page(float x_max, float y_max, int32_t color_system, float dpi) {
  add_page(x_max, y_max, add_entry(color_system, {dpi}), dpi, KT_Media_Description::kMillimetres, L"P2");
}

void Draw_Test::model_entry_page(float x_max, float y_max, int entry, const wchar_t* source) {
  add_page(x_max, y_max, entry, 720.0f, KT_Media_Description::kMillimetres, source);
}

void Draw_Test::start_page() {
  const std::optional<Record> record = record_of([&] { device->begin_picture(nullptr); });
  ASSERT_FALSE(record.has_value()) << testing::PrintToString(*record);
  ASSERT_NE(device->page_image().image(), nullptr);
}

void Draw_Test::unknown_colour_system() {
  // Needs a page made before, since it reselects m_page_name with a new entry of colour system 3.
  select(m_page_name.c_str(), add_entry(3, {720.0f}), 720.0f);
  // Taking that definition must produce a record, yet the device keeps the colour system and its
  // page image.
  ASSERT_TRUE(record_of([&] { device->set_plotter_definition(host.get()); }).has_value());
  ASSERT_EQ(device->color_system(), 3);
  ASSERT_NE(device->page_image().image(), nullptr);
}

void Draw_Test::expect_colour_system_record(const std::optional<Record>& record, const wchar_t* origin) {
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->severity, 4);
  EXPECT_EQ(record->message, 102);
  EXPECT_EQ(record->origin, origin);
  EXPECT_EQ(record->item, L"Invalid color system or palette depth");
  EXPECT_EQ(record->revision, kRasterdrawRevision);
}

uint32_t Draw_Test::pixel(int32_t x, int32_t y) const {
  const Pxm::Image* image = device->page_image().image();
  // With no page image every pixel reads as 0.
  return image != nullptr ? pixmill_stub::pixel_at(*image, x, y) : 0;
}

std::vector<Page_Pixel> Draw_Test::inked() const {
  std::vector<Page_Pixel> pixels;
  const Pxm::Image* image = device->page_image().image();
  if (image == nullptr) return pixels;
  // Rows top to bottom and columns left to right, so the tests' expected lists follow that order;
  // zero pixels are skipped.
  for (int32_t y = 0; y < image->size().height; ++y) {
    for (int32_t x = 0; x < image->size().width; ++x) {
      if (const uint32_t value = pixmill_stub::pixel_at(*image, x, y)) pixels.push_back({x, y, value});
    }
  }
  return pixels;
}

void Draw_Test::clip_to(float x_min, float x_max, float y_min, float y_max) {
  const KT_Point corners[4] = {{x_min, y_min, 0}, {x_max, y_min, 0}, {x_max, y_max, 0}, {x_min, y_max, 0}};
  // A new set on each call; assigning it releases the previous set, and the rendition then points
  // at the new one.
  contours = new KT_Contour_Set_Data;
  contours->add_contour(corners, 4);
  rendition.clip.contour_set = contours.get();
}

// The number of images live above the SetUp count, e.g. 1 while a page image exists.
long Draw_Test::images_held() const { return pixmill_stub::state().live_images - m_images; }
