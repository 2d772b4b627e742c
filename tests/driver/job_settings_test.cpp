// The job settings of a page: colour output, media source, paper index and copies, read from the
// device's own configuration.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "device_test.h"

namespace {

// Each test starts from a device configured after the base setup, and the helpers below write into
// that device's own plotter definition, so the readers see every change.
class Job_Settings : public Device_Test {
 protected:
  void SetUp() override {
    Device_Test::SetUp();
    configure();
  }
  // The device's own media configuration (changes reach the device).
  KT_Smart_Pointer<KT_Media_Configuration> media() const {
    return device->plotter_definition()->get_plotter_configuration()->get_media_configuration();
  }
  // read_color_output takes its answer from the colour depth of the current settings written here.
  void set_depth(int32_t depth) {
    device->plotter_definition()->get_plotter_configuration()->get_res_color_mem_configuration()
        ->get_current_settings()->set_color_depth(depth);
  }
  // Reads the source name `source`, then the paper index of `name`.
  void read_paper(const wchar_t* source, const wchar_t* name) {
    media()->set_source_name(source);
    media()->set_media_size_name(name);
    // The media source is read before the paper size because the paper index depends on the
    // source: "User-" gives 12 under P0, 10 under P1 and 8 under P2 or P3.
    device->read_media_source();
    device->read_paper_size();
  }
  // The record of a reader: message 101, the reader's name, the source name as item.
  static void expect_missing_part(const std::optional<Record>& record, const wchar_t* origin) {
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->message, 101);
    EXPECT_EQ(record->origin, origin);
    EXPECT_EQ(record->item, kRasterSource);
  }
};

TEST_F(Job_Settings, ColourDepthsOfFourAndTwoHundredFiftySixPrintInColour) {
  // Only 256 and 4 give colour output. The negatives, 2, 16, 0 and INT_MIN all give 0, so colour
  // is chosen by these two exact values and not by size or sign.
  const int32_t depths[] = {256, 4, -256, -4, 2, 16, 0, INT_MIN};
  const int32_t outputs[] = {1, 1, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    set_depth(depths[i]);
    device->read_color_output();
    EXPECT_EQ(device->color_output(), outputs[i]) << "depth " << depths[i];
  }
}

TEST_F(Job_Settings, SourceNamesSelectTheMediaSource) {
  struct Source_Case {
    const wchar_t* name;
    int32_t source;
  };
  const Source_Case cases[] = {
      {L"P1", 1}, {L"P0", 0}, {L"P2", 2}, {L"P3", 3},
      // Whole and case-sensitive; anything else is roll paper.
      {L"p2", 0}, {L"P4", 0}, {L"P2 ", 0}, {L"P", 0}, {L"", 0},
  };
  for (const Source_Case& c : cases) {
    // P3 is read before each case, so a result of 0 comes from the case's own name and not from a
    // value the last case left behind.
    media()->set_source_name(L"P3");
    device->read_media_source();
    media()->set_source_name(c.name);
    device->read_media_source();
    EXPECT_EQ(device->media_source(), c.source) << std::wstring(c.name);
  }
}

TEST_F(Job_Settings, MediaNamesSelectTheirRow) {
  struct Paper_Case {
    const wchar_t* source;
    const wchar_t* name;
    int32_t index;
  };
  const Paper_Case cases[] = {
      {L"P0", L"A4_Roll_Paper_Portrait", 1},
      {L"P0", L"A3_Roll_Paper_Landscape_Extra", 4},  // the host name begins the media name
      {L"P0", L"ARCH_B_Roll_Paper_Portrait", 11},
      {L"P0", L"User-42x17", 12},  // "User-" stands for "UserDefined" whatever follows
      {L"P0", L"UserDefined_Wide", 12},
      {L"P1", L"ARCH_B_Roll_Borderless_Portrait", 9},
      {L"P1", L"User-", 10},
      {L"P2", L"A2_Manual_Feed", 3},
      {L"P2", L"UserDefined", 8},
      {L"P3", L"Letter_Paper_Tray", 0},
      {L"P3", L"User-Sheet", 8},
  };
  for (const Paper_Case& c : cases) {
    read_paper(c.source, c.name);
    EXPECT_EQ(device->paper_index(), c.index) << std::wstring(c.name);
  }
}

TEST_F(Job_Settings, NamesThatMatchNothingKeepThePaperIndex) {
  // The index starts at a known 4, so any name that matches nothing shows up as an unchanged 4.
  read_paper(L"P0", L"A3_Roll_Paper_Landscape");
  ASSERT_EQ(device->paper_index(), 4);
  // These cover an empty name, a P2 name, a shortened name, the wrong case, "User" and
  // "Userdefined", which match neither "User-" nor "UserDefined", and a borderless name whose row
  // belongs to source P1.
  const wchar_t* const names[] = {L"", L"A4_Manual_Feed", L"A3_Roll_Paper", L"a3_roll_paper_landscape",
                                  L"User", L"Userdefined", L"A4_Roll_Borderless_Portrait"};
  for (const wchar_t* name : names) {
    read_paper(L"P0", name);
    EXPECT_EQ(device->paper_index(), 4) << std::wstring(name);
  }
}

TEST_F(Job_Settings, ADeviceIdentifierKeepsThePaperIndex) {
  read_paper(L"P0", L"A2_Roll_Paper_Portrait");
  ASSERT_EQ(device->paper_index(), 5);
  // After a device identifier is stored and the device is configured again, names that would give
  // 1 (A4 on P0) or 8 (User- on P2) leave the index at 5.
  store(Custom_Data_Key::Device_ID, 5);
  configure();
  read_paper(L"P0", L"A4_Roll_Paper_Portrait");
  EXPECT_EQ(device->paper_index(), 5);
  read_paper(L"P2", L"User-1");
  EXPECT_EQ(device->paper_index(), 5);
}

TEST_F(Job_Settings, CopiesAreTakenAsTheyStand) {
  // Zero, negative and INT_MAX counts come back unchanged, so read_copies does no clamping.
  for (int32_t copies : {3, 1, 0, -7, INT_MAX}) {
    media()->set_copies(copies);
    device->read_copies();
    EXPECT_EQ(device->copies(), copies);
  }
}

TEST_F(Job_Settings, MissingConfigurationPartsAreNullPointerRecords) {
  // First the current settings are nulled, then the whole media configuration. Each reader then
  // fails with message 101 and its own origin.
  device->plotter_definition()->get_plotter_configuration()->get_res_color_mem_configuration()->set_current_settings(
      nullptr);
  expect_missing_part(record_of([&] { device->read_color_output(); }), L"RASTER_Driver::read_color_output");
  device->plotter_definition()->get_plotter_configuration()->set_media_configuration(nullptr);
  expect_missing_part(record_of([&] { device->read_media_source(); }), L"RASTER_Driver::read_media_source");
  expect_missing_part(record_of([&] { device->read_paper_size(); }), L"RASTER_Driver::read_paper_size");
  expect_missing_part(record_of([&] { device->read_copies(); }), L"RASTER_Driver::read_copies");
}

using Job_Settings_Without_Definition = Device_Test;

// This fixture never calls configure, so read_copies fails and copies keeps its value of 1.
TEST_F(Job_Settings_Without_Definition, ReadersFailWithANullPointerRecord) {
  const auto record = record_of([&] { device->read_copies(); });
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->message, 101);
  EXPECT_EQ(record->origin, L"RASTER_Driver::read_copies");
  EXPECT_EQ(device->copies(), 1);
}

}  // namespace
