// establish_configuration: resolution, printable bounds, page and band sizes, dot hook, renderer
// options and the active settings, from the selected media and entry; and its failures.
#include <gtest/gtest.h>

#include "device_test.h"
#include "driver/rasterdraw.h"

namespace {

using Key = Custom_Data_Key;

// One expected outcome of establish_configuration. The selected dpi is a float, while device_dpi
// is what the device keeps after truncation. Across every case shown, width is band + 9, and
// pattern_scale is half of device_dpi.
struct Page_Case {
  const wchar_t* media;
  float dpi;          // the selected resolution
  int32_t device_dpi;
  Printable_Bounds bounds;
  int64_t width;
  int64_t height;
  int64_t band;
  bool fine_dot_hook;
  float pattern_scale;
  bool settings_360;
};

// Each test selects a media size, entry and resolution on the host definition, runs configure(),
// and reads back what the device derived from them.
class Establish_Configuration : public Device_Test {
 protected:
  // Stores 360 dpi values 1 to 10 and 720 dpi values 101 to 110 in the ten per-resolution keys.
  void store_per_resolution_values() {
    // The two resolution sides get distinct values (setting + 1 against setting + 101), so
    // expect_active can tell which side the device loaded.
    for (int setting = 0; setting < kPerResolutionSettingCount; ++setting) {
      const auto which = static_cast<Per_Resolution_Setting>(setting);
      store(PerResolutionKey(which, Resolution_Side::dpi360), setting + 1);
      store(PerResolutionKey(which, Resolution_Side::dpi720), setting + 101);
    }
  }
  // Each active setting must equal the 360 dpi value (setting + 1) when settings_360 is true, and
  // the 720 dpi value (setting + 101) otherwise.
  void expect_active(bool settings_360) {
    for (int setting = 0; setting < kPerResolutionSettingCount; ++setting) {
      EXPECT_EQ(device->active_setting(static_cast<Per_Resolution_Setting>(setting)),
                settings_360 ? setting + 1 : setting + 101)
          << "setting " << setting;
    }
  }
  KT_Action_Hook dot_hook() const { return device->get_action(KT_ACTION_DCI_DOT).hook; }
  // Only for millimetre media: units 1, and an origin of 0 on both axes.
  void expect_page(const Page_Case& c) {
    EXPECT_EQ(device->media_units(), 1);
    EXPECT_EQ(device->dpi(), c.device_dpi);
    // Exactly: millimetres divided by 25.4 first, then multiplied, all in single precision.
    EXPECT_EQ(device->printable_bounds().x_min, c.bounds.x_min);
    EXPECT_EQ(device->printable_bounds().x_max, c.bounds.x_max);
    EXPECT_EQ(device->printable_bounds().y_min, c.bounds.y_min);
    EXPECT_EQ(device->printable_bounds().y_max, c.bounds.y_max);
    EXPECT_EQ(device->page_width(), c.width);
    EXPECT_EQ(device->page_height(), c.height);
    EXPECT_EQ(device->band_width(), c.band);
    EXPECT_EQ(device->page_origin_x(), 0);
    EXPECT_EQ(device->page_origin_y(), 0);
    // The dot hook is chosen by resolution. In the cases here, 720 and 401 dpi take the over-400
    // hook, while 360, 359 and 400 take the plain one.
    EXPECT_EQ(dot_hook(), c.fine_dot_hook ? kt_action_hook<KT_ACTION_DCI_DOT>(raster_plotter_draw_over400dpi_dci_dot)
                                          : kt_action_hook<KT_ACTION_DCI_DOT>(raster_plotter_draw_dci_dot));
    EXPECT_EQ(device->get_action(KT_ACTION_DCI_DOT).enabled, 1);
    EXPECT_EQ(device->get_action(KT_ACTION_DCI_DOT).object, device);
    EXPECT_EQ(device->current_options().pattern_scale(), c.pattern_scale);
    // The renderer's window is the whole page, width by height in dots.
    EXPECT_EQ(device->current_options().window_size().x, c.width);
    EXPECT_EQ(device->current_options().window_size().y, c.height);
    EXPECT_FALSE(device->plotter_options().get_fat_dots_as_squares());
    expect_active(c.settings_360);
  }
};

TEST_F(Establish_Configuration, MillimetreMediaAtEachResolution) {
  // The extra entry offers the three boundary resolutions. Each case below selects one of them by
  // its dpi.
  const int odd = add_entry(0, {359.9f, 400.0f, 401.0f});
  // The bounds are the floats themselves, to the last bit: multiplied first, 297 mm at 720 dpi
  // would give 8418.89746 and 3 mm at 360 dpi 42.5196838; in double precision 207 mm at 360 dpi
  // would give 2933.85815.
  const Page_Case cases[] = {
      // 0 to 210 by 0 to 297 mm at 720 dpi: W = 5953 - 0 - 1, H = 8419 - 0 - 1.
      {L"A4_Roll_Borderless_Portrait", 720.0f, 720, {0.0f, 5952.75586f, 0.0f, 8418.89844f}, 5962, 8419, 5953, true,
       360.0f, false},
      // 3 to 207 by 3 to 294 mm at 360 dpi: rounded 43, 2934, 4167, 43.
      {L"A4_Roll_Paper_Portrait", 360.0f, 360, {42.5196877f, 2933.8584f, 42.5196877f, 4166.9292f}, 2900, 4124, 2891,
       false, 180.0f, true},
  };
  // The per-resolution keys must hold values before configure() runs, or expect_active has nothing
  // to tell apart.
  store_per_resolution_values();
  for (const Page_Case& c : cases) {
    SCOPED_TRACE(c.device_dpi);
    // Select and configure again for every case on the same device. Each case's results must stand
    // on their own, whatever the case before left.
    select(c.media, 0, c.dpi);
    configure();
    expect_page(c);
  }

  // 359.9 dpi truncates to 359, which takes the 720 dpi settings; 400 keeps the plain dot hook.
  const Page_Case truncated = {L"A4_Roll_Borderless_Portrait", 359.9f, 359,
                               {0.0f, 2975.55103f, 0.0f, 4208.27979f}, 2985, 4208, 2976, false, 179.5f, false};
  const Page_Case at_400 = {L"A4_Roll_Borderless_Portrait", 400.0f, 400,
                            {0.0f, 3307.08667f, 0.0f, 4677.16553f}, 3316, 4677, 3307, false, 200.0f, false};
  // 401 dpi is the lowest resolution here that takes the over-400 dot hook. Its pattern scale is
  // 200.5, half of 401.
  const Page_Case at_401 = {L"A4_Roll_Borderless_Portrait", 401.0f, 401,
                            {0.0f, 3315.35425f, 0.0f, 4688.8584f}, 3324, 4689, 3315, true, 200.5f, false};
  for (const Page_Case& c : {truncated, at_400, at_401}) {
    SCOPED_TRACE(c.device_dpi);
    select(c.media, odd, c.dpi);
    configure();
    expect_page(c);
  }
}

// A medium with units 0 is measured in dots. Its area becomes the bounds unconverted, and the
// device runs at 100 dpi whatever resolution is selected.
TEST_F(Establish_Configuration, MediaInDotsTakesItsAreaAsItIs) {
  KT_Media_Size dots;
  dots.set_name(L"Dot_Sheet");
  dots.set_source(L"P2");
  dots.set_printable_area(KT_Media_Area{10.4f, 110.6f, 20.5f, 220.4f});
  host_media()->add_media_size(&dots);
  KT_Media_Description description;
  description.set_name(L"Dot_Sheet");
  description.set_units(0);
  host_media()->add_media_description(&description);
  store_per_resolution_values();
  select(L"Dot_Sheet", 0, 360.0f);  // the entry is not consulted
  configure();

  EXPECT_EQ(device->media_units(), 0);
  EXPECT_EQ(device->dpi(), 100);
  EXPECT_EQ(device->printable_bounds(), (Printable_Bounds{10.4f, 110.6f, 20.5f, 220.4f}));
  // Rounded 10, 111, 220, 21 (20.5 rounds up): W = 101, H = 199, without the one dot less.
  EXPECT_EQ(device->page_width(), 111);
  // Height 200 is H + 1 = 199 + 1. Band 102 is W + 1, and width 111 is 102 + 9.
  EXPECT_EQ(device->page_height(), 200);
  EXPECT_EQ(device->band_width(), 102);
  EXPECT_EQ(dot_hook(), kt_action_hook<KT_ACTION_DCI_DOT>(raster_plotter_draw_dci_dot));
  // Half of the device's 100 dpi.
  EXPECT_EQ(device->current_options().pattern_scale(), 50.0f);
  // The device runs at 100 dpi, not 360, so the 720 dpi values stay active even though 360 was
  // selected.
  expect_active(false);
}

// The bitonal format is set only for entry 4. It is 1 on a black background, and 3 as soon as any
// colour byte of the background is non-zero.
TEST_F(Establish_Configuration, TheBitonalFormatFollowsTheBackground) {
  struct Format_Case {
    int entry;
    int32_t background;
    int32_t format;
  };
  const Format_Case cases[] = {
      {4, 0x000000, 1},  // bitonal, black background
      {4, 0xFFFFFF, 3},  // bitonal, white background
      {4, 0x010000, 3},  // any of red, green, blue set
      {0, 0xFFFFFF, 0},  // palette: not set
      {2, 0xFFFFFF, 0},  // RGB: not set
  };
  for (const Format_Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // A new device per case, with its error handler set again, so no format from the previous case
    // can remain.
    delete device;
    device = static_cast<RASTER_Driver*>(KD_Create_Plotter_Device());
    device->set_error_handler(error_handler());
    // The background key is stored before configure() reads it.
    store(Key::RASTER_RGB_Back_Color, c.background);
    select(L"A4_Roll_Paper_Portrait", c.entry, 720.0f);
    configure();
    EXPECT_EQ(device->current_options().bitonal_format().code, c.format);
    // The renderer's colour system must match the device's own, for every entry.
    EXPECT_EQ(device->current_options().color_system(), device->color_system());
  }
}

// A record of establish_configuration: message 101 with the source name as item.
void expect_null_pointer_record(const std::optional<Record>& record) {
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->severity, 2);
  EXPECT_EQ(record->message, 101);
  EXPECT_EQ(record->origin, L"RASTER_Driver::establish_configuration");
  EXPECT_EQ(record->item, kRasterSource);
  EXPECT_EQ(record->revision, L"$Workfile: raster $ $Revision: 37 $");
}

// An unknown media name fails before anything is set: dpi, units and page width all stay 0.
TEST_F(Establish_Configuration, AnUnknownMediaSizeChangesNothing) {
  host->get_plotter_configuration()->get_media_configuration()->set_media_size_name(L"No_Such_Media");
  device->set_plotter_definition(host.get());
  expect_null_pointer_record(record_of([&] { device->establish_configuration(); }));
  EXPECT_EQ(device->dpi(), 0);
  EXPECT_EQ(device->media_units(), 0);
  EXPECT_EQ(device->page_width(), 0);
}

// Without a description the media size fails until a fallback description exists. The fallback's
// units of 0 then make the 100-wide area a dot page: band 101, width 101 + 9 = 110.
TEST_F(Establish_Configuration, AMediaSizeWithoutDescriptionTakesTheFallbackOrFails) {
  KT_Media_Size nameless;
  nameless.set_name(L"Undescribed");
  nameless.set_printable_area(KT_Media_Area{0.0f, 100.0f, 0.0f, 50.0f});
  host_media()->add_media_size(&nameless);
  select(L"Undescribed", 0, 720.0f);
  device->set_plotter_definition(host.get());
  expect_null_pointer_record(record_of([&] { device->establish_configuration(); }));

  KT_Media_Description fallback;
  fallback.set_units(0);
  host_media()->set_fallback_description(&fallback);
  configure();
  EXPECT_EQ(device->media_units(), 0);
  EXPECT_EQ(device->page_width(), 110);
}

// Each removal leaves the media units already taken (1), but dpi stays 0, so the failure comes
// after the units step and before the resolution is read.
TEST_F(Establish_Configuration, AMissingEntryOrResolutionFailsAfterTheMediaUnits) {
  struct Removal {
    const char* what;
    void (*remove)(KT_Plotter_Definition&);
  };
  const Removal cases[] = {
      {"capabilities", [](KT_Plotter_Definition& d) { d.get_plotter_capabilities()->set_res_color_mem_capabilities(nullptr); }},
      {"configuration",
       [](KT_Plotter_Definition& d) { d.get_plotter_configuration()->set_res_color_mem_configuration(nullptr); }},
      {"entry", [](KT_Plotter_Definition& d) {
         // Index 99 names no entry of the configuration.
         d.get_plotter_configuration()->get_res_color_mem_configuration()->set_current_index(99);
       }},
      {"resolution", [](KT_Plotter_Definition& d) {
         // Resolution index 7 lies beyond the entry's resolutions.
         d.get_plotter_configuration()->get_res_color_mem_configuration()->set_resolution_index(7);
       }},
  };
  for (const Removal& removal : cases) {
    SCOPED_TRACE(removal.what);
    device->set_plotter_definition(host.get());
    removal.remove(*device->plotter_definition());
    expect_null_pointer_record(record_of([&] { device->establish_configuration(); }));
    EXPECT_EQ(device->media_units(), 1);
    EXPECT_EQ(device->dpi(), 0);
  }
}

// With no plotter definition set, the same record (message 101 from establish_configuration) comes
// out.
TEST_F(Establish_Configuration, NoDefinitionIsANullPointerRecord) {
  expect_null_pointer_record(record_of([&] { device->establish_configuration(); }));
}

}  // namespace
