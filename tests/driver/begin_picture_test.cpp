// begin_picture: the page image in the colour system's format, the picture serial, the print
// module's presence test, the image checks and their records, the document on the plotter output
// and the page's job settings, read last.
#include <gtest/gtest.h>

#include <morvaconf/kt_shoebox.h>
#include <morvaconf_stub/state.h>
#include <pixmill/pixmill.h>
#include <pixmill_stub/state.h>
#include <win32_stub/state.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "device_test.h"
#include "driver/current_driver.h"
#include "driver/module_folder.h"
#include "driver/picture_serial.h"
#include "host/test_support/staged.h"
#include "host/test_support/temp_layout.h"

namespace {

using Pxm::PixelType;

// The origin and revision that expect_device_record requires in every device record raised by
// begin_picture.
constexpr const wchar_t* kOrigin = L"RASTER_Driver::begin_picture";
constexpr const wchar_t* kRevision = L"$Workfile: raster $ $Revision: 37 $";

// The fixture records the live image and context counts at the start, so TearDown can require that
// every page image made during the test was released with the device.
class Begin_Picture : public Device_Test {
 protected:
  void SetUp() override {
    Device_Test::SetUp();
    // The counts are taken after the base SetUp, so nothing it makes is charged to the test.
    m_images = pixmill_stub::state().live_images;
    m_contexts = pixmill_stub::state().live_contexts;
    // Any loadable module will do for the presence test: the resource library stands in.
    layout.copy(staged::resource_file(), "host/drv/ZV_MOD5.DLL");
    // The presence test looks for the module relative to the program folder, and the module was
    // copied into host/drv under this program's folder.
    ASSERT_TRUE(win32_stub::set_program_path(layout.wide("host/trelcad.exe")));
    // Every field of the document info gets a distinct value, so the copy test can tell that each
    // one was carried over.
    info.m_name.copy(L"Drawing1");
    info.m_title.copy(L"Sheet A");
    info.m_value = 7;
    info.m_flag1 = 1;
    info.m_flag2 = 2;
    info.m_flag3 = 3;
    info.m_flag4 = 4;
  }
  void TearDown() override {
    Device_Test::TearDown();  // deletes the device, which releases its page image
    // Equal to the counts taken in SetUp means no page image or context outlived the device.
    EXPECT_EQ(pixmill_stub::state().live_images, m_images) << "an image was left behind";
    EXPECT_EQ(pixmill_stub::state().live_contexts, m_contexts) << "a context was left behind";
  }

  // Adds a medium measured in dots whose page is (x_max + 10) x (y_max + 1) dots, and configures
  // the device with it and a new entry of `color_system` at 720 dpi.
  void dot_page(float x_max, float y_max, int32_t color_system) {
    const std::wstring name = L"Dot_Page_" + std::to_wstring(++m_pages);  // each its own medium
    KT_Media_Size size;
    size.set_name(name.c_str());
    size.set_source(L"P2");
    size.set_printable_area(KT_Media_Area{0.0f, x_max, 0.0f, y_max});
    host_media()->add_media_size(&size);
    KT_Media_Description description;
    description.set_name(name.c_str());
    description.set_units(0);
    host_media()->add_media_description(&description);
    // The new medium is selected with a new entry of the colour system at 720 dpi, and configure
    // then sets the device up from that selection.
    select(name.c_str(), add_entry(color_system, {720.0f}), 720.0f);
    configure();
  }
  // The page of 100 x 50 dots of the worked example.
  void example_page(int32_t color_system) {
    dot_page(90.0f, 49.0f, color_system);
    // 90 + 10 = 100 wide and 49 + 1 = 50 high. The asserts stop the test at once if that page
    // arithmetic changes.
    ASSERT_EQ(device->page_width(), 100);
    ASSERT_EQ(device->page_height(), 50);
  }
  std::optional<Record> start() {
    // Empty when begin_picture raises no record; otherwise it holds the record that was raised.
    return record_of([&] { device->begin_picture(&info); });
  }
  // The images alive now beyond those that were alive at SetUp.
  long images_held() const { return pixmill_stub::state().live_images - m_images; }
  // The full path the presence test is expected to load: driver_module_folder followed by the
  // module's file name.
  std::wstring module_file() const { return std::wstring(driver_module_folder) + L"ZV_MOD5.DLL"; }

  static void expect_device_record(const std::optional<Record>& record, const std::wstring& item) {
    ASSERT_TRUE(record.has_value());
    // Every device failure of begin_picture is expected with this same severity, message, origin
    // and revision; only the item text differs.
    EXPECT_EQ(record->severity, 4);
    EXPECT_EQ(record->message, 102);
    EXPECT_EQ(record->origin, kOrigin);
    EXPECT_EQ(record->item, item);
    EXPECT_EQ(record->revision, kRevision);
  }

  TempLayout layout;
  KT_Document_Info info;

 private:
  long m_images = 0;
  long m_contexts = 0;
  int m_pages = 0;
};

// The image is one pixel larger than the page each way, so 100 x 50 gives 101 x 51. A fresh page
// is all zero, checked at the four corners and one inner point.
TEST_F(Begin_Picture, AnRgbPageOf100By50GetsA101By51ImageOf32BitsAllZero) {
  example_page(1);
  ASSERT_FALSE(start().has_value());
  const Raster_Buffer& page = device->page_image();
  ASSERT_NE(page.image(), nullptr);
  EXPECT_NE(page.context(), nullptr);
  EXPECT_EQ(page.data_model(), nullptr);
  EXPECT_EQ(page.width(), 101);
  EXPECT_EQ(page.height(), 51);
  const Pxm::Image& image = *page.image();
  EXPECT_EQ(image.size().width, 101);
  EXPECT_EQ(image.size().height, 51);
  EXPECT_EQ(image.pixel_type(), PixelType::bits32);
  EXPECT_EQ(pixmill_stub::block_count(image), 0) << "a zeroed page costs no blocks";
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {100, 0}, {0, 50}, {100, 50}, {57, 23}}) {
    EXPECT_EQ(pixmill_stub::pixel_at(image, x, y), 0u) << x << ", " << y;
  }
  // Exactly one image is alive, this page's.
  EXPECT_EQ(images_held(), 1);
}

TEST_F(Begin_Picture, ABlankA2PageAt720DpiCostsNoBlock) {
  select(L"A2_Roll_Borderless_Portrait", 2, 720.0f);  // RGB colour
  configure();
  ASSERT_FALSE(start().has_value());
  ASSERT_NE(device->page_image().image(), nullptr);
  // 420 x 594 mm at 720 dpi: more than 11900 x 16800 pixels of 32 bits, about 800 MB if held.
  EXPECT_GT(device->page_image().width(), 11900);
  EXPECT_GT(device->page_image().height(), 16800);
  // No block at all is allocated, so a blank page costs nothing however large it is.
  EXPECT_EQ(pixmill_stub::state().live_blocks, 0);
  EXPECT_EQ(pixmill_stub::state().live_block_bytes, 0);
}

// Colour system 0 gives an 8-bit image with a 256-entry palette, 1 gives 32 bits and 2 gives 1
// bit. The three kind values are compared as listed.
TEST_F(Begin_Picture, EachColourSystemHasItsPixelFormat) {
  struct System_Case {
    int32_t color_system;
    PixelType type;
    int32_t kinds[3];
  };
  const System_Case cases[] = {
      {0, PixelType::bits8, {1, 1, 3}},
      {1, PixelType::bits32, {3, 3, 3}},
      {2, PixelType::bits1, {0, 0, 3}},
  };
  for (const System_Case& c : cases) {
    SCOPED_TRACE(c.color_system);
    // Each pass adds a new medium and reconfigures the same device. images_held then shows that
    // the previous image was replaced, not added to.
    example_page(c.color_system);
    ASSERT_FALSE(start().has_value());
    EXPECT_EQ(device->image_kind(), c.kinds[0]);
    EXPECT_EQ(device->second_image_kind(), c.kinds[1]);
    EXPECT_EQ(device->image_data_type(), c.kinds[2]);
    ASSERT_NE(device->page_image().image(), nullptr);
    EXPECT_EQ(device->page_image().image()->pixel_type(), c.type);
    EXPECT_EQ(device->page_image().image()->size().width, 101);
    EXPECT_EQ(device->page_image().image()->palette().size(), c.color_system == 0 ? 256u : 0u);
    EXPECT_EQ(images_held(), 1) << "the previous page's image was replaced";
  }
}

TEST_F(Begin_Picture, APalettePageCarriesTheDevicePaletteOpaque) {
  store(Custom_Data_Key::RASTER_RGB_Back_Color, 0x00123456);  // red 0x56, green 0x34, blue 0x12
  example_page(0);
  ASSERT_FALSE(start().has_value());
  ASSERT_NE(device->page_image().image(), nullptr);
  const std::vector<Pxm::RgbColor>& palette = device->page_image().image()->palette();
  ASSERT_EQ(palette.size(), 256u);
  // Entry 0 is the stored background 0x00123456 split into red 0x56, green 0x34 and blue 0x12,
  // with alpha 255.
  EXPECT_EQ(palette[0], (Pxm::RgbColor{0x56, 0x34, 0x12, 255}));
  EXPECT_EQ(palette[217], (Pxm::RgbColor{0, 0, 0, 255}));
  EXPECT_EQ(palette[253], (Pxm::RgbColor{252, 252, 252, 255}));
  EXPECT_EQ(palette[254], (Pxm::RgbColor{255, 255, 255, 255}));
  // All 256 image entries match the device palette, each made opaque.
  for (int index = 0; index < 256; ++index) {
    const KT_Color color = device->palette().entry(index).color;
    EXPECT_EQ(palette[index], (Pxm::RgbColor{color.red, color.green, color.blue, 255})) << index;
  }
}

TEST_F(Begin_Picture, TheSerialStepsOverZero) {
  struct Serial_Case {
    int32_t serial;
    int32_t next;
  };
  // next_picture_serial never yields zero: -1 goes to 1, 0 goes to 1, and INT32_MAX wraps to
  // INT32_MIN.
  const Serial_Case cases[] = {{1, 2}, {-2, -1}, {-1, 1}, {0, 1}, {INT32_MAX, INT32_MIN}};
  for (const Serial_Case& c : cases) EXPECT_EQ(next_picture_serial(c.serial), c.next) << c.serial;

  example_page(1);
  // A configured device starts at 1, and each begin_picture steps the serial once.
  EXPECT_EQ(device->picture_serial(), 1);
  ASSERT_FALSE(start().has_value());
  EXPECT_EQ(device->picture_serial(), 2);
  ASSERT_FALSE(start().has_value());
  EXPECT_EQ(device->picture_serial(), 3);
}

TEST_F(Begin_Picture, ThePresenceTestLoadsThePrintModuleByItsFullPathAndFreesIt) {
  example_page(1);
  ASSERT_FALSE(start().has_value());
  const std::vector<win32_stub::LoadAttempt> attempts = win32_stub::load_attempts();
  ASSERT_EQ(attempts.size(), 1u);
  // The expected path is the host folder followed by "/drv\\" and the module name, exactly as the
  // layout and the driver folder join them.
  EXPECT_EQ(attempts[0].path, layout.wide("host") + L"/drv\\ZV_MOD5.DLL");
  EXPECT_TRUE(attempts[0].loaded);
  EXPECT_EQ(GetModuleHandleW(module_file().c_str()), nullptr) << "freed at once";
  // A module that is present raises no message box.
  EXPECT_TRUE(win32_stub::message_boxes().empty());
}

TEST_F(Begin_Picture, AMissingPrintModuleIsToldOncePerPageAndKeepsThePageImage) {
  // Removing the copied module makes the presence test fail.
  std::filesystem::remove(layout.path("host/drv/ZV_MOD5.DLL"));
  example_page(1);
  // Two pages are run, and the box and the record come again on each one, so the box count equals
  // the page number.
  for (size_t page = 1; page <= 2; ++page) {
    SCOPED_TRACE(page);
    const long documents = morvaconf_stub::state().io_documents;
    const int32_t serial = device->picture_serial();
    expect_device_record(start(), L"");
    const std::vector<win32_stub::MessageBoxRecord> boxes = win32_stub::message_boxes();
    ASSERT_EQ(boxes.size(), page);
    // The box has no owner window and shows the error icon.
    EXPECT_EQ(boxes.back().owner, nullptr);
    EXPECT_EQ(boxes.back().text, L"ZV_MOD5.DLL has not been installed.");
    EXPECT_EQ(boxes.back().caption, L"Serious Trelcad error");
    EXPECT_EQ(boxes.back().type, UINT{MB_ICONERROR});
    // Even for a missing module, the load is tried with the full path.
    EXPECT_EQ(win32_stub::load_attempts().back().path, module_file());
    // The page image stays; the document is not begun.
    EXPECT_NE(device->page_image().image(), nullptr);
    EXPECT_NE(device->page_image().context(), nullptr);
    EXPECT_EQ(images_held(), 1);
    // The serial still steps on a page that fails the presence test.
    EXPECT_EQ(device->picture_serial(), serial + 1);
    // No document is begun after the failure.
    EXPECT_EQ(morvaconf_stub::state().io_documents, documents);
  }
}

TEST_F(Begin_Picture, AProgramPathThatGivesNoFolderIsAMissingPrintModuleWithoutALoad) {
  // A folder part of 256 characters: the definition is taken, the folder stays empty.
  ASSERT_TRUE(win32_stub::set_program_path(L"C:\\" + std::wstring(254, L'a') + L"\\trelcad.exe"));
  example_page(1);
  // No module folder is available after configuring, so driver_module_folder stays empty.
  ASSERT_STREQ(driver_module_folder, L"");
  for (size_t page = 1; page <= 2; ++page) {
    SCOPED_TRACE(page);
    expect_device_record(start(), L"");
    const std::vector<win32_stub::MessageBoxRecord> boxes = win32_stub::message_boxes();
    ASSERT_EQ(boxes.size(), page);
    EXPECT_EQ(boxes.back().text, L"ZV_MOD5.DLL has not been installed.");
    EXPECT_EQ(boxes.back().caption, L"Serious Trelcad error");
    EXPECT_TRUE(win32_stub::load_attempts().empty()) << "never a bare module name";
    EXPECT_NE(device->page_image().image(), nullptr);
  }
}

TEST_F(Begin_Picture, AnImageThatFailsItsChecksIsReleasedWithItsRecord) {
  struct Check_Case {
    const char* failure;
    const wchar_t* item;
  };
  const Check_Case cases[] = {
      {pixmill_stub::kImageNew, L"Rasterforge main image creation failure"},
      {pixmill_stub::kIsValid, L"Rasterforge: Image is invalid"},
      {pixmill_stub::kCreateContext, L"Rasterforge make write context failure"},
  };
  example_page(1);
  // Each pass first makes a good page, so the failure replaces an image the device already holds.
  for (const Check_Case& c : cases) {
    SCOPED_TRACE(c.failure);
    ASSERT_FALSE(start().has_value());  // a page image from the page before
    const long documents = morvaconf_stub::state().io_documents;
    const size_t loads = win32_stub::load_attempts().size();
    const int32_t serial = device->picture_serial();
    {
      // The named failure lasts only for this block, so the next pass's first start runs normally.
      test_state::Failure failure(c.failure);
      expect_device_record(start(), c.item);
    }
    EXPECT_EQ(device->picture_serial(), serial + 1) << "nothing is undone";
    // The failed image and any context already made are released, so the device holds neither.
    EXPECT_EQ(device->page_image().image(), nullptr);
    EXPECT_EQ(device->page_image().context(), nullptr);
    EXPECT_EQ(images_held(), 0);
    EXPECT_EQ(win32_stub::load_attempts().size(), loads) << "no presence test";
    // The document is not begun either.
    EXPECT_EQ(morvaconf_stub::state().io_documents, documents);
    // Image-check failures raise only the record, with no message box.
    EXPECT_TRUE(win32_stub::message_boxes().empty());
  }
}

TEST_F(Begin_Picture, APageWhoseImageCannotBeMadeHasNoImage) {
  struct Size_Case {
    float x_max;
    float y_max;
    int64_t page_width;
    int64_t page_height;
  };
  // An image side is the page side + 1: 2^24 + 1 is beyond the imaging library, a far edge beyond
  // 32 bits rounds to INT32_MAX, and a negative page side has no image side at all.
  const Size_Case cases[] = {{-20.0f, 49.0f, -10, 50},
                             {16777206.0f, 49.0f, 16777216, 50},
                             {3.0e9f, 49.0f, int64_t{INT32_MAX} + 10, 50},
                             {90.0f, -2.0f, 100, -1}};
  // Worked through the table: x_max -20 gives width -10; 16777206 gives 2^24, so an image side of
  // 2^24 + 1; 3.0e9 gives INT32_MAX + 10; y_max -2 gives height -1.
  for (const Size_Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x_max << " x " << c.y_max);
    dot_page(c.x_max, c.y_max, 1);
    ASSERT_EQ(device->page_width(), c.page_width);
    ASSERT_EQ(device->page_height(), c.page_height);
    expect_device_record(start(), L"Rasterforge main image creation failure");
    EXPECT_EQ(device->page_image().image(), nullptr);
    EXPECT_EQ(images_held(), 0);
  }
  // The largest side the imaging library takes: a page of 2^24 - 1 dots.
  dot_page(16777205.0f, 0.0f, 2);
  // 16777205 + 10 = 2^24 - 1 dots, so an image width of 2^24 is accepted. y_max 0 gives a page
  // height of 1 and an image height of 2.
  ASSERT_EQ(start(), std::nullopt);
  ASSERT_NE(device->page_image().image(), nullptr);
  EXPECT_EQ(device->page_image().image()->size().width, 16777216);
  EXPECT_EQ(device->page_image().image()->size().height, 2);
}

TEST_F(Begin_Picture, AnUnknownColourSystemMakesNoImage) {
  select(L"A4_Roll_Paper_Portrait", add_entry(3, {720.0f}), 720.0f);
  // Colour system 3 is already refused with a record when the definition is set.
  ASSERT_TRUE(record_of([&] { device->set_plotter_definition(host.get()); }).has_value());
  ASSERT_EQ(device->color_system(), 3);
  expect_device_record(start(), L"Invalid color system or palette depth");
  EXPECT_EQ(device->page_image().image(), nullptr);
  // Unlike a failed image check, this page leaves the serial at 1.
  EXPECT_EQ(device->picture_serial(), 1);
}

TEST_F(Begin_Picture, TheDocumentIsBegunWithTheHostsInfoAndACopyIsKept) {
  example_page(1);
  const long documents = morvaconf_stub::state().io_documents;
  ASSERT_FALSE(start().has_value());
  EXPECT_EQ(morvaconf_stub::state().io_documents, documents + 1);
  // The plotter output is handed the caller's own info object, while the device keeps a copy.
  EXPECT_EQ(morvaconf_stub::state().io_document_info, &info);
  const KT_Document_Info& copy = device->document_info();
  EXPECT_STREQ(copy.m_name.text(), L"Drawing1");
  EXPECT_STREQ(copy.m_title.text(), L"Sheet A");
  EXPECT_NE(copy.m_name.text(), info.m_name.text()) << "a copy, not a share";
  EXPECT_EQ(copy.m_value, 7);
  EXPECT_EQ(copy.m_flag1, 1);
  EXPECT_EQ(copy.m_flag2, 2);
  EXPECT_EQ(copy.m_flag3, 3);
  EXPECT_EQ(copy.m_flag4, 4);
}

TEST_F(Begin_Picture, NoDocumentInfoCopiesAnEmptyOne) {
  example_page(1);
  ASSERT_FALSE(start().has_value());
  // A null info begins the page without any record.
  ASSERT_FALSE(record_of([&] { device->begin_picture(nullptr); }).has_value());
  EXPECT_STREQ(device->document_info().m_name.text(), L"");
  EXPECT_STREQ(device->document_info().m_title.text(), L"");
  EXPECT_EQ(device->document_info().m_value, 0);
  EXPECT_EQ(device->document_info().m_flag4, 0);
  // The plotter output is given null as the document info.
  EXPECT_EQ(morvaconf_stub::state().io_document_info, nullptr);
}

TEST_F(Begin_Picture, ThePageTakesTheShoeboxsMonitorAndNoCurrentDriver) {
  KT_Trelcad_Shoebox application;
  KT_Shoebox shoebox;
  shoebox.set_application_shoebox(&application);
  host->set_shoebox(&shoebox);
  example_page(1);
  // current_driver is set beforehand to show that begin_picture clears it.
  current_driver = device;
  ASSERT_FALSE(start().has_value());
  EXPECT_EQ(current_driver, nullptr);
  // The monitor comes from the application shoebox inside the host's shoebox.
  EXPECT_EQ(device->abort_monitor(), application.get_abort_monitor());

  // A shoebox without an application shoebox leaves the device with no abort monitor.
  const KT_Shoebox without_application;
  host->set_shoebox(&without_application);
  // configure runs again with the new shoebox in place before the next page.
  configure();
  ASSERT_FALSE(start().has_value());
  EXPECT_EQ(device->abort_monitor(), nullptr);
}

TEST_F(Begin_Picture, TheWriteFailedLatchIsClearedForThePage) {
  example_page(1);
  device->write_print_data("x", 1);  // no page begun on the plotter output: a short write
  ASSERT_TRUE(device->write_failed());
  ASSERT_FALSE(start().has_value());
  // begin_picture resets the latch, so a failed write before the page does not carry into it.
  EXPECT_FALSE(device->write_failed());
}

TEST_F(Begin_Picture, ADeviceWithoutDefinitionIsANullPointerRecord) {
  // Without configure, the device has no plotter definition.
  const std::optional<Record> record = start();
  ASSERT_TRUE(record.has_value());
  // This record has a different severity and message from the device failures, with the raster
  // source as its item.
  EXPECT_EQ(record->severity, 2);
  EXPECT_EQ(record->message, 101);
  EXPECT_EQ(record->origin, kOrigin);
  EXPECT_EQ(record->item, kRasterSource);
  EXPECT_EQ(device->page_image().image(), nullptr);
}

TEST_F(Begin_Picture, NoSelectedEntryIsANullPointerRecordForPagesThatAskForGrey) {
  for (int32_t color_system : {0, 1}) {
    SCOPED_TRACE(color_system);
    example_page(color_system);
    // Index 99 is past the entries, so no entry is selected.
    device->plotter_definition()->get_plotter_configuration()->get_res_color_mem_configuration()->set_current_index(99);
    const std::optional<Record> record = start();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->message, 101);
    EXPECT_EQ(record->origin, kOrigin);
    EXPECT_EQ(device->page_image().image(), nullptr);
  }
  // A bitonal page does not ask.
  example_page(2);
  device->plotter_definition()->get_plotter_configuration()->get_res_color_mem_configuration()->set_current_index(99);
  // Colour system 2 begins its page normally with the same index.
  EXPECT_FALSE(start().has_value());
}

// Reads the job settings as the device does and notes, at each read, how far the page had come.
class Recording_Driver : public RASTER_Driver {
 public:
  struct Read {
    std::string what;
    bool image;
    long documents;
  };
  std::vector<Read> reads;

  void read_media_source() override {
    note("media source");
    RASTER_Driver::read_media_source();
  }
  void read_paper_size() override {
    note("paper size");
    RASTER_Driver::read_paper_size();
  }
  void read_color_output() override {
    note("colour output");
    RASTER_Driver::read_color_output();
  }
  void read_copies() override {
    note("copies");
    RASTER_Driver::read_copies();
  }

 private:
  void note(const char* what) {
    reads.push_back({what, page_image().image() != nullptr, morvaconf_stub::state().io_documents});
  }
};

TEST_F(Begin_Picture, TheSettingsAreReadInOrderAfterTheImageAndTheDocument) {
  dot_page(90.0f, 49.0f, 1);
  // This driver replaces the fixture's device, so it is set up by hand: error handler, then
  // definition, then configuration.
  const std::unique_ptr<Recording_Driver> recording(new Recording_Driver);
  recording->set_error_handler(error_handler());
  recording->set_plotter_definition(host.get());
  recording->establish_configuration();
  const long documents = morvaconf_stub::state().io_documents;
  EXPECT_FALSE(record_of([&] { recording->begin_picture(&info); }).has_value());
  const std::vector<std::string> order = {"media source", "paper size", "colour output", "copies"};
  ASSERT_EQ(recording->reads.size(), order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(recording->reads[i].what, order[i]);
    // Every read finds the image already made and one more document begun.
    EXPECT_TRUE(recording->reads[i].image) << order[i];
    EXPECT_EQ(recording->reads[i].documents, documents + 1) << order[i];
  }
  {
    // Without a context the image fails its checks, and no settings read follows.
    test_state::Failure no_context(pixmill_stub::kCreateContext);
    EXPECT_TRUE(record_of([&] { recording->begin_picture(&info); }).has_value());
  }
  EXPECT_EQ(recording->reads.size(), order.size()) << "no settings read for a page without image";
}

TEST_F(Begin_Picture, AFailedImageLeavesThePreviousPagesSettings) {
  example_page(1);
  ASSERT_FALSE(start().has_value());
  ASSERT_EQ(device->media_source(), 2);  // the dot page's source "P2"
  const KT_Smart_Pointer<KT_Media_Configuration> media =
      device->plotter_definition()->get_plotter_configuration()->get_media_configuration();
  // The source is changed to P3 after the first page.
  media->set_source_name(L"P3");
  {
    test_state::Failure no_image(pixmill_stub::kImageNew);
    EXPECT_TRUE(start().has_value());
  }
  // The page whose image could not be made kept the old source 2.
  EXPECT_EQ(device->media_source(), 2);
  ASSERT_FALSE(start().has_value());
  // The next good page reads the new source, 3.
  EXPECT_EQ(device->media_source(), 3);
}

}  // namespace
