// The host's page setup: media by name and source, entry and resolution, each chosen as a whole or
// not at all.
#include "host/page_setup.h"

#include <climits>
#include <string>
#include <utility>

#include <morvaconf/kt_error_handler.h>
#include <morvaconf/kt_plotter_capabilities.h>
#include <morvaconf/kt_plotter_configuration.h>
#include <morvaconf_stub/state.h>
#include <test_state/test_state.h>

#include "frame/support/host_object_test.h"

namespace {

// What the configuration records of the choices, read the way the driver and the dialogs read it.
struct Recorded {
  std::wstring media;
  std::wstring source;
  KT_Media_Area area;
  int32_t copies;
  // The position of the chosen entry among the four that capabilities() adds, counted from 0 in
  // the order they are added.
  int32_t entry;
  // The position of the chosen resolution within that entry, in the order entry() added its dpis:
  // for the first three entries 720 is 0 and 360 is 1.
  int32_t resolution_index;
  int32_t depth;
  KT_Resolution resolution;

  // The defaulted comparison covers every field, so each test compares one whole record with
  // kStart and any field a choice moved, or failed to move, makes them differ.
  bool operator==(const Recorded&) const = default;
};

class PageSetupTest : public Host_Object_Test {
 protected:
  // The base setup runs before the definition is built, and the definition gets a fresh error
  // handler, capabilities and configuration, so each test starts from kStart.
  void SetUp() override {
    Host_Object_Test::SetUp();
    m_definition = new KT_Std_Plotter_Definition(KT_Smart_Pointer<KT_Error_Handler>(new KT_Std_Error_Handler));
    m_definition->set_plotter_capabilities(capabilities());
    m_definition->set_plotter_configuration(configuration());
  }
  void TearDown() override {
    // Assigning an empty pointer drops the fixture's hold on the definition before the base
    // teardown runs.
    m_definition = KT_Smart_Pointer<KT_Plotter_Definition>();
    Host_Object_Test::TearDown();
  }

  static KT_Media_Size media_size(const wchar_t* name, const wchar_t* source, KT_Media_Area area) {
    KT_Media_Size size;
    size.set_name(name);
    size.set_source(source);
    size.set_printable_area(area);
    return size;
  }
  // Each dpi becomes one square resolution, and their order gives the resolution indexes that
  // select_resolution must record.
  static KT_ResColorMem entry(int32_t system, int32_t depth, std::initializer_list<float> dpis) {
    KT_ResColorMem made;
    made.set_color_system(system);
    made.set_color_depth(depth);
    for (float dpi : dpis) made.add_resolution(KT_Resolution{dpi, dpi});
    return made;
  }

  // Two sizes of their own and one name in two sources; four entries, the last with an odd resolution.
  static KT_Plotter_Capabilities* capabilities() {
    KT_Media_Capabilities media;
    // "Twice" is added in P2 before P3; SourceChoosesAmongSizesOfOneName shows that a null source
    // takes the P2 one.
    for (const KT_Media_Size& size : {media_size(L"A4_Roll_Paper_Portrait", L"P0", {3, 207, 3, 294}),
                                      media_size(L"A4_Roll_Borderless_Portrait", L"P1", {0, 210, 0, 297}),
                                      media_size(L"Twice", L"P2", {1, 2, 3, 4}),
                                      media_size(L"Twice", L"P3", {5, 6, 7, 8})}) {
      media.add_media_size(&size);
    }
    KT_ResColorMem_Capabilities entries;
    // Entries 0 to 3 differ in depth (256, -4, 2, 4), so the recorded depth shows which entry's
    // settings were taken. Entry 3 holds only 359.9, which checks that resolutions are matched
    // exactly.
    for (const KT_ResColorMem& made : {entry(KT_ResColorMem::COLOR_PALETTE, 256, {720.0f, 360.0f}),
                                       entry(KT_ResColorMem::COLOR_RGB, -4, {720.0f, 360.0f}),
                                       entry(KT_ResColorMem::COLOR_BITONAL, 2, {720.0f, 360.0f}),
                                       entry(KT_ResColorMem::COLOR_RGB, 4, {359.9f})}) {
      entries.add_entry(&made);
    }
    auto* capabilities = new KT_Std_Plotter_Capabilities;
    capabilities->set_media_capabilities(&media);
    capabilities->set_res_color_mem_capabilities(&entries);
    return capabilities;
  }

  // A4 roll paper, three copies, rotated; entry 0 at 720 dpi.
  static KT_Plotter_Configuration* configuration() {
    KT_Media_Configuration media;
    media.set_media_size_name(L"A4_Roll_Paper_Portrait");
    media.set_source_name(L"P0");
    media.set_printable_area({3, 207, 3, 294});
    media.set_copies(3);
    // Rotation is set here so that MediaTakesTheSizesNameSourceAndPrintableArea can check that
    // choosing a size keeps it.
    media.get_media_settings()->set_rotate(1);
    KT_ResColorMem_Settings settings;
    settings.set_color_depth(256);
    // Depth 256 and 720 dpi are what entry 0 offers at its first resolution. The current index and
    // resolution index are not set here, and kStart expects both to be 0.
    settings.set_resolution({720.0f, 720.0f});
    KT_ResColorMem_Configuration res_color_mem;
    res_color_mem.set_current_settings(&settings);
    auto* configuration = new KT_Std_Plotter_Configuration;
    configuration->set_media_configuration(&media);
    configuration->set_res_color_mem_configuration(&res_color_mem);
    return configuration;
  }

  // Everything is read anew through the definition on each call, so it sees whatever media and
  // resolution configurations the setters last installed, not objects held from before.
  Recorded recorded() const {
    KT_Smart_Pointer<KT_Plotter_Configuration> configuration = m_definition->get_plotter_configuration();
    KT_Smart_Pointer<KT_Media_Configuration> media = configuration->get_media_configuration();
    KT_Smart_Pointer<KT_ResColorMem_Configuration> res_color_mem = configuration->get_res_color_mem_configuration();
    KT_Smart_Pointer<KT_ResColorMem_Settings> settings = res_color_mem->get_current_settings();
    return {media->get_media_size_name(),         media->get_source_name(),
            media->get_printable_area(),          media->get_copies(),
            res_color_mem->get_current_index(),   res_color_mem->get_resolution_index(),
            settings->get_color_depth(),          settings->get_resolution()};
  }

  // The resolution of the entry at the current index that the configuration chooses.
  KT_Resolution chosen_entry_resolution() const {
    KT_Smart_Pointer<KT_ResColorMem_Configuration> res_color_mem =
        m_definition->get_plotter_configuration()->get_res_color_mem_configuration();
    KT_Smart_Pointer<KT_ResColorMem> entry =
        m_definition->get_plotter_capabilities()->get_res_color_mem_capabilities()->get_entry(
            res_color_mem->get_current_index());
    KT_Resolution resolution;
    // When the index points at no resolution, the expectation fails and the default-built
    // resolution is returned, which then fails the caller's comparison too.
    EXPECT_TRUE(entry->get_resolution(res_color_mem->get_resolution_index(), &resolution));
    return resolution;
  }

  // These values mirror configuration() exactly, field for field, as recorded() reads them back.
  const Recorded kStart{L"A4_Roll_Paper_Portrait", L"P0", {3, 207, 3, 294}, 3, 0, 0, 256, {720.0f, 720.0f}};
  KT_Smart_Pointer<KT_Plotter_Definition> m_definition;
};

TEST_F(PageSetupTest, MediaTakesTheSizesNameSourceAndPrintableArea) {
  ASSERT_EQ(recorded(), kStart);
  EXPECT_EQ(select_media(*m_definition, L"A4_Roll_Borderless_Portrait"), PageSetupResult::done);
  Recorded expected = kStart;
  expected.media = L"A4_Roll_Borderless_Portrait";
  expected.source = L"P1";
  expected.area = {0, 210, 0, 297};
  EXPECT_EQ(recorded(), expected) << "copies and the choice of entry stay";
  EXPECT_EQ(m_definition->get_plotter_configuration()->get_media_configuration()->get_media_settings()->get_rotate(), 1);
}

// The cases run in order on one definition: a null source from the starting media takes P2, then
// P2 again, then P3 moves to the other area.
TEST_F(PageSetupTest, SourceChoosesAmongSizesOfOneName) {
  struct Case {
    const wchar_t* source;
    const wchar_t* chosen_source;
    KT_Media_Area area;
  };
  const Case cases[] = {{nullptr, L"P2", {1, 2, 3, 4}}, {L"P2", L"P2", {1, 2, 3, 4}}, {L"P3", L"P3", {5, 6, 7, 8}}};
  for (const Case& c : cases) {
    EXPECT_EQ(select_media(*m_definition, L"Twice", c.source), PageSetupResult::done);
    EXPECT_EQ(recorded().source, c.chosen_source);
    EXPECT_EQ(recorded().area, c.area);
  }
}

TEST_F(PageSetupTest, UnknownMediaChangesNothing) {
  struct Case {
    const wchar_t* name;
    const wchar_t* source;
  };
  // A failed choice must leave the record at kStart even after earlier cases. Both a known name in
  // a source that lacks it and a source given in another case are refused.
  const Case cases[] = {{L"a4_roll_borderless_portrait", nullptr},  // names are case-sensitive
                        {L"A4_Roll_Borderless", nullptr},           // and whole
                        {L"A4_Roll_Borderless_Portrait ", nullptr},
                        {L"", nullptr},
                        {nullptr, nullptr},
                        {L"A4_Roll_Borderless_Portrait", L"P0"},  // not in that source
                        {L"Twice", L"p3"}};
  for (const Case& c : cases) {
    EXPECT_EQ(select_media(*m_definition, c.name, c.source), PageSetupResult::unknown_media)
        << (c.name ? c.name : L"(null)");
    EXPECT_EQ(recorded(), kStart);
  }
}

TEST_F(PageSetupTest, ResolutionSetsIndexChoiceAndSettingsTogether) {
  struct Case {
    int entry;
    float dpi;
    int32_t resolution_index;
    int32_t depth;
  };
  // Example: entry 1 at 360 records entry 1, resolution index 1 (360 was its second dpi) and depth
  // -4 from that entry. Entry 3 at 359.9 gives index 0, its only resolution. The cases run in
  // sequence, so each starts from the previous choice, not from kStart.
  const Case cases[] = {{1, 360.0f, 1, -4}, {0, 720.0f, 0, 256}, {2, 360.0f, 1, 2}, {3, 359.9f, 0, 4}};
  for (const Case& c : cases) {
    ASSERT_EQ(select_resolution(*m_definition, c.entry, c.dpi), PageSetupResult::done) << c.entry;
    Recorded expected = kStart;
    expected.entry = c.entry;
    expected.resolution_index = c.resolution_index;
    expected.depth = c.depth;
    expected.resolution = {c.dpi, c.dpi};
    EXPECT_EQ(recorded(), expected) << c.entry << " at " << c.dpi;
    EXPECT_EQ(chosen_entry_resolution(), (KT_Resolution{c.dpi, c.dpi})) << c.entry << " at " << c.dpi;
  }
}

TEST_F(PageSetupTest, AnEntryOrResolutionThatIsNotThereChangesNothing) {
  struct Case {
    int entry;
    float dpi;
    PageSetupResult result;
  };
  // 4 is one past the last of the four entries. INT_MAX and INT_MIN check that out-of-range
  // indexes are refused rather than wrapped. The dpi cases show that a resolution must equal an
  // offered value exactly, with no rounding to the nearest.
  const Case cases[] = {{-1, 720.0f, PageSetupResult::no_such_entry},
                        {4, 720.0f, PageSetupResult::no_such_entry},
                        {INT_MAX, 720.0f, PageSetupResult::no_such_entry},
                        {INT_MIN, 360.0f, PageSetupResult::no_such_entry},
                        {1, 300.0f, PageSetupResult::no_such_resolution},
                        {3, 360.0f, PageSetupResult::no_such_resolution},  // 359.9 is not 360
                        {3, 359.0f, PageSetupResult::no_such_resolution},  // nor 359
                        {0, 720.5f, PageSetupResult::no_such_resolution},
                        {0, 0.0f, PageSetupResult::no_such_resolution}};
  for (const Case& c : cases) {
    EXPECT_EQ(select_resolution(*m_definition, c.entry, c.dpi), c.result) << c.entry << " at " << c.dpi;
    EXPECT_EQ(recorded(), kStart);
  }
}

// Parts are removed step by step, so each check sees one more missing piece. The last two pairs
// show that capabilities are checked first: with both the configuration and the capabilities gone,
// no_capabilities is reported.
TEST_F(PageSetupTest, MissingPartsAreReportedNotCrossed) {
  m_definition->get_plotter_configuration()->set_media_configuration(nullptr);
  EXPECT_EQ(select_media(*m_definition, L"A4_Roll_Borderless_Portrait"), PageSetupResult::no_configuration);
  m_definition->get_plotter_configuration()->set_res_color_mem_configuration(nullptr);
  EXPECT_EQ(select_resolution(*m_definition, 1, 360.0f), PageSetupResult::no_configuration);

  m_definition->set_plotter_configuration(nullptr);
  EXPECT_EQ(select_media(*m_definition, L"A4_Roll_Borderless_Portrait"), PageSetupResult::no_configuration);
  EXPECT_EQ(select_resolution(*m_definition, 1, 360.0f), PageSetupResult::no_configuration);

  m_definition->get_plotter_capabilities()->set_media_capabilities(nullptr);
  m_definition->get_plotter_capabilities()->set_res_color_mem_capabilities(nullptr);
  EXPECT_EQ(select_media(*m_definition, L"A4_Roll_Borderless_Portrait"), PageSetupResult::no_capabilities);
  EXPECT_EQ(select_resolution(*m_definition, 1, 360.0f), PageSetupResult::no_capabilities);

  m_definition->set_plotter_capabilities(nullptr);
  EXPECT_EQ(select_media(*m_definition, L"A4_Roll_Borderless_Portrait"), PageSetupResult::no_capabilities);
  EXPECT_EQ(select_resolution(*m_definition, 1, 360.0f), PageSetupResult::no_capabilities);
}

// The setter that installs the choice cannot copy it: the record passes on, the old choice stays.
TEST_F(PageSetupTest, ASetterThatCannotCopyLeavesTheOldChoice) {
  {
    // The failure lasts only for this block's scope: the named stub setter fails while it is
    // alive, select_media reports it by throwing KT_Error, and later calls run normally.
    test_state::Failure failure(morvaconf_stub::operation("KT_Std_Plotter_Configuration::set_media_configuration"));
    EXPECT_THROW(select_media(*m_definition, L"A4_Roll_Borderless_Portrait"), KT_Error);
  }
  EXPECT_EQ(recorded(), kStart);
  {
    test_state::Failure failure(
        morvaconf_stub::operation("KT_Std_Plotter_Configuration::set_res_color_mem_configuration"));
    EXPECT_THROW(select_resolution(*m_definition, 1, 360.0f), KT_Error);
  }
  EXPECT_EQ(recorded(), kStart);
  // Checking the capability entry as well shows that neither index moved, since entry 0 at index 0
  // is still 720.
  EXPECT_EQ(chosen_entry_resolution(), (KT_Resolution{720.0f, 720.0f}));
}

TEST(PageSetupResultText, EachResultHasItsOwnText) {
  // The six texts are all distinct, so a message names its result without ambiguity.
  const std::pair<PageSetupResult, std::wstring> cases[] = {
      {PageSetupResult::done, L"done"},
      {PageSetupResult::no_capabilities, L"the printer has no capabilities to choose from"},
      {PageSetupResult::no_configuration, L"the printer has no configuration to set"},
      {PageSetupResult::unknown_media, L"unknown media size"},
      {PageSetupResult::no_such_entry, L"no such resolution/colour/memory entry"},
      {PageSetupResult::no_such_resolution, L"the entry offers no such resolution"}};
  for (const auto& [result, text] : cases) EXPECT_EQ(page_setup_result_text(result), text);
}

}  // namespace
