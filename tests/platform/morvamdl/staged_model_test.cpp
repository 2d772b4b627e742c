// The LX9R model file as the build stages it: read the way the plug-in's definition reads it, and
// loaded into a definition's capabilities.
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "caps_loader_fixture.h"

namespace {

// Reads the whole file as bytes; a file that won't open adds a non-fatal failure and yields an
// empty string, so the caller's comparison still runs.
std::string content_of(const char* path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file.good()) << path;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(Staged_Model, IsTheModelFileOfTheSources) {
  // Byte for byte: the build must stage the source file unchanged.
  EXPECT_EQ(content_of(LX9R_STAGED_DRC), content_of(LX9R_SOURCE_DRC));
}

// What the definition reads: the first node of the directory, its descriptor and info texts, each
// split into the family's and the model's part.
TEST(Staged_Model, FirstDirectoryNodeIsTheModelWithCompoundTexts) {
  PM_Object model(nullptr);
  const std::wstring path = wide(LX9R_STAGED_DRC);
  ASSERT_NO_THROW(model.load(path.c_str(), PM_FILE_TYPE_DRC, L"\\"));
  // The test deletes the iterator, so unique_ptr owns it; null means the directory node wasn't
  // found.
  const std::unique_ptr<PM_Iterator> iterator(model.newIterator(L"\\DPIA_directory", 1));
  ASSERT_NE(iterator, nullptr);
  int type = 0;
  // Answers the first child's name and writes its node type through the pointer.
  const wchar_t* name = iterator->nextNode(&type);
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name, L"LX9R");
  EXPECT_EQ(type, PM_NODE_MODEL);

  const struct {
    const wchar_t* property;
    const wchar_t* family;
    const wchar_t* model;
  } texts[] = {
      {L"descriptor", L"ZARVO LX9R Series", L"ZARVO LX9R"},
      {L"info", L"ZARVO large-format inkjet printers", L"LX9R: 360 and 720 dpi, roll and sheet media up to A2 and ANSI C"},
  };
  for (const auto& text : texts) {
    // Paths are built from the name the iterator gave, so they follow the staged node rather than
    // a fixed name.
    const std::wstring property = std::wstring(L"\\DPIA_directory\\") + name + L"\\" + text.property;
    const int size = model.getPropertySize(property.c_str(), -1);
    ASSERT_GT(size, 0) << text.property;
    // Sized the way a reader sizes it: bytes / 2 + 1 characters.
    std::vector<wchar_t> buffer(static_cast<std::size_t>(size / 2 + 1), L'\0');
    model.GetProperty(property.c_str(), buffer.data(), size, -1);
    KT_String family;
    KT_String model_part;
    // Splits the text into its family part and its model part; false fails this property.
    ASSERT_TRUE(extract_compound_str_ex(buffer.data(), family, model_part)) << text.property;
    EXPECT_STREQ(family.text(), text.family);
    EXPECT_STREQ(model_part.text(), text.model);
  }
}

class Staged_Model_Load_Test : public Caps_Loader_Test {
 protected:
  void SetUp() override {
    // Base setup first, then the staged bytes go through write_drc and are loaded; a failed load
    // or any report stops each test in this suite before its body.
    Caps_Loader_Test::SetUp();
    write_drc(content_of(LX9R_STAGED_DRC));
    ASSERT_TRUE(load());
    ASSERT_TRUE(reports().empty());
  }
};

// The host's media keys per source, in the row order of the driver's media tables.
const std::map<std::wstring, std::vector<std::wstring>> kMediaKeys = {
    {L"P0",
     {L"Letter_Roll_Paper", L"A4_Roll_Paper_Portrait", L"A4_Roll_Paper_Landscape", L"A3_Roll_Paper_Portrait",
      L"A3_Roll_Paper_Landscape", L"A2_Roll_Paper_Portrait", L"ANSI_B_Roll_Paper_Portrait",
      L"ANSI_B_Roll_Paper_Landscape", L"ANSI_C_Roll_Paper_Portrait", L"ARCH_A_Roll_Paper_Portrait",
      L"ARCH_A_Roll_Paper_Landscape", L"ARCH_B_Roll_Paper_Portrait"}},
    {L"P1",
     {L"Letter_Roll_Borderless_Portrait", L"A4_Roll_Borderless_Portrait", L"A4_Roll_Borderless_Landscape",
      L"A3_Roll_Borderless_Portrait", L"A3_Roll_Borderless_Landscape", L"A2_Roll_Borderless_Portrait",
      L"ANSI_B_Roll_Borderless_Landscape", L"ANSI_C_Roll_Borderless_Portrait", L"ARCH_A_Roll_Borderless_Landscape",
      L"ARCH_B_Roll_Borderless_Portrait"}},
    {L"P2",
     {L"Letter_Manual_Feed", L"A4_Manual_Feed", L"A3_Manual_Feed", L"A2_Manual_Feed", L"ANSI_B_Manual_Feed",
      L"ANSI_C_Manual_Feed", L"ARCH_A_Manual_Feed", L"ARCH_B_Manual_Feed"}},
    {L"P3",
     {L"Letter_Paper_Tray", L"A4_Paper_Tray", L"A3_Paper_Tray", L"A2_Paper_Tray", L"ANSI_B_Paper_Tray",
      L"ANSI_C_Paper_Tray", L"ARCH_A_Paper_Tray", L"ARCH_B_Paper_Tray"}},
};

TEST_F(Staged_Model_Load_Test, NamesEveryMediaSizeOfEverySourceWithAMillimetreDescription) {
  const KT_Smart_Pointer<KT_Media_Capabilities> media = capabilities()->get_media_capabilities();
  std::map<std::wstring, std::vector<std::wstring>> by_source;
  // Appending in index order keeps each source's order, so comparing the maps checks the sources,
  // their names and their row order together.
  for (int index = 0; index < media->get_media_size_count(); ++index) {
    const KT_Smart_Pointer<KT_Media_Size> size = media->get_media_size(index);
    by_source[size->get_source()].push_back(size->get_name());
  }
  EXPECT_EQ(by_source, kMediaKeys);

  // One description per size: each in millimetres and naming a size that lookup finds, with the
  // counts equal.
  int descriptions = 0;
  const KT_Smart_Pointer<KT_Media_Description_List> list = media->get_media_descriptions();
  for (KT_Media_Description_List::iterator at(*list); !at.at_end(); at.next(), ++descriptions) {
    EXPECT_EQ(at.current()->get_units(), KT_Media_Description::kMillimetres);
    EXPECT_NE(media->lookup_media_size(at.current()->get_name()).get(), nullptr) << at.current()->get_name();
  }
  EXPECT_EQ(descriptions, media->get_media_size_count());
}

TEST_F(Staged_Model_Load_Test, PrintableAreasKeepBordersExceptWithoutBorders) {
  const KT_Smart_Pointer<KT_Media_Capabilities> media = capabilities()->get_media_capabilities();
  const struct {
    const wchar_t* name;
    KT_Media_Area area;
  } sizes[] = {
      {L"A4_Roll_Paper_Portrait", {3, 207, 3, 294}},
      {L"A3_Roll_Paper_Landscape", {3, 417, 3, 294}},
      {L"A2_Manual_Feed", {3, 417, 3, 591}},
      {L"Letter_Paper_Tray", {3, 212.9f, 3, 276.4f}},
      {L"ANSI_C_Roll_Borderless_Portrait", {0, 431.8f, 0, 558.8f}},
      {L"A4_Roll_Borderless_Landscape", {0, 297, 0, 210}},
  };
  // A name that lookup doesn't find stops the loop; bordered sizes carry 3 in the first and third
  // fields, borderless ones 0.
  for (const auto& size : sizes) {
    const KT_Smart_Pointer<KT_Media_Size> found = media->lookup_media_size(size.name);
    ASSERT_NE(found.get(), nullptr) << size.name;
    EXPECT_EQ(found->get_printable_area(), size.area) << size.name;
  }
}

TEST_F(Staged_Model_Load_Test, OffersPaletteRgbAndBitonalInColourAndGreyAt720And360Dpi) {
  const KT_Smart_Pointer<KT_ResColorMem_Capabilities> entries = capabilities()->get_res_color_mem_capabilities();
  const struct {
    int32_t system;
    bool grey;
    int32_t depth;
  } expected[] = {{0, false, 256}, {0, true, -256}, {1, false, 4}, {1, true, -4}, {2, false, 2}};
  // Exactly five entries in this order; grey ones are told by a negative get_grey and carry a
  // negative depth, such as -256 beside 256.
  ASSERT_EQ(entries->get_entry_count(), 5);
  for (int index = 0; index < 5; ++index) {
    const KT_Smart_Pointer<KT_ResColorMem> entry = entries->get_entry(index);
    EXPECT_EQ(entry->get_color_system(), expected[index].system) << index;
    EXPECT_EQ(entry->get_grey() < 0, expected[index].grey) << index;
    EXPECT_EQ(entry->get_color_depth(), expected[index].depth) << index;
    KT_Resolution first;
    KT_Resolution second;
    // Every entry offers the same two resolutions, 720 before 360.
    ASSERT_EQ(entry->get_resolution_count(), 2);
    ASSERT_TRUE(entry->get_resolution(0, &first) && entry->get_resolution(1, &second));
    EXPECT_EQ(first, (KT_Resolution{720, 720}));
    EXPECT_EQ(second, (KT_Resolution{360, 360}));
  }
}

TEST_F(Staged_Model_Load_Test, ListsTheCustomKeysWithTheirKinds) {
  const KT_Smart_Pointer<KT_Custom_Capabilities> custom = capabilities()->get_custom_capabilities();
  // Rebuilds the expected order: back colour, five booleans, Compare1 to 3 and Swap1 to 3 index
  // colours, five single keys, then ten stems for _360 and again for _720; 1 + 5 + 6 + 5 + 20 =
  // 37.
  const std::vector<std::wstring> booleans = {L"RASTER_ChangeColor", L"RASTER_Draw2Black", L"RASTER_ConvertColor1",
                                              L"RASTER_ConvertColor2", L"RASTER_ConvertColor3"};
  std::vector<std::wstring> keys = {L"RASTER_RGB_Back_Color"};
  keys.insert(keys.end(), booleans.begin(), booleans.end());
  for (const wchar_t* stem : {L"RASTER_RGB_Compare", L"RASTER_RGB_Swap"}) {
    for (int row = 1; row <= 3; ++row) keys.push_back(stem + std::to_wstring(row) + L"_IndexColor");
  }
  keys.insert(keys.end(), {L"Device_ID", L"PaperKindMode_4c", L"PaperKindMode_7c", L"ColorCorrectMode", L"CartrigeOpt"});
  for (const wchar_t* resolution : {L"_360", L"_720"}) {
    for (const wchar_t* stem : {L"GammaMode", L"BothSideProcess", L"CutAdjustMode", L"FeedOffset", L"InkDensity",
                                L"PathDelayTime", L"PaperThick", L"VacuumIndex", L"PlatenGapMode", L"EjectRollerMode"}) {
      keys.push_back(stem + std::wstring(resolution));
    }
  }
  // The count is asserted first, so indexing keys below stays in range.
  ASSERT_EQ(custom->get_count(), static_cast<int>(keys.size()));
  for (int index = 0; index < custom->get_count(); ++index) {
    const KT_Smart_Pointer<KT_Custom_Capability> capability = custom->get(index);
    EXPECT_EQ(capability->get_name(), keys[static_cast<std::size_t>(index)]);
    // Booleans need boolean data; every other key needs long data, 0 except for the PaperThick
    // keys, which hold 1.
    const bool is_boolean = std::find(booleans.begin(), booleans.end(), capability->get_name()) != booleans.end();
    KT_Custom_Data* data = capability->get_data().get();
    if (is_boolean) {
      EXPECT_NE(dynamic_cast<KT_Boolean_Custom_Data*>(data), nullptr) << capability->get_name();
    } else {
      ASSERT_NE(dynamic_cast<KT_Long_Custom_Data*>(data), nullptr) << capability->get_name();
      // rfind from 0 is a prefix test, so it covers PaperThick_360 and PaperThick_720 alike.
      const bool thickness = std::wstring(capability->get_name()).rfind(L"PaperThick", 0) == 0;
      EXPECT_EQ(dynamic_cast<KT_Long_Custom_Data*>(data)->get_value(), thickness ? 1 : 0) << capability->get_name();
    }
  }
}

TEST_F(Staged_Model_Load_Test, StartsTheConfigurationOnA4RollPaperAt720DpiPaletteColour) {
  const KT_Smart_Pointer<KT_Media_Configuration> media = configuration()->get_media_configuration();
  // Starts on A4 roll paper from P0, not on P0's first row, with the same printable area as in the
  // area table.
  EXPECT_STREQ(media->get_media_size_name(), L"A4_Roll_Paper_Portrait");
  EXPECT_STREQ(media->get_source_name(), L"P0");
  EXPECT_EQ(media->get_copies(), 1);
  EXPECT_EQ(media->get_printable_area(), (KT_Media_Area{3, 207, 3, 294}));
  const KT_Smart_Pointer<KT_ResColorMem_Configuration> entry = configuration()->get_res_color_mem_configuration();
  // Index 0 is the first entry, depth 256, and resolution index 0 is its first resolution, 720.
  EXPECT_EQ(entry->get_current_index(), 0);
  EXPECT_EQ(entry->get_resolution_index(), 0);
  EXPECT_EQ(entry->get_current_settings()->get_color_depth(), 256);
  EXPECT_EQ(entry->get_current_settings()->get_resolution(), (KT_Resolution{720, 720}));
  // 37, the number of custom keys listed for the capabilities.
  EXPECT_EQ(configuration()->get_custom_configuration()->get_count(), 37);
}

}  // namespace
