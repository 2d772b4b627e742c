// Media capabilities and configuration: media sizes found by name, the description list with its
// fallback, the configuration's values and settings, and deep copies of both.
#include <morvaconf/kt_media.h>

#include <cwchar>
#include <memory>

#include <morvaconf_stub/state.h>

#include "frame/support/host_object_test.h"

namespace {

// The description that a search of the list yields for `name`: the first that bears it, else the
// list's fallback (the way the driver searches it).
const KT_Media_Description* description_for(const KT_Media_Description_List& list, const wchar_t* name) {
  // Walks the list in order and answers the first description whose name matches exactly. wcscmp
  // needs non-null names on both sides.
  for (KT_Media_Description_List::iterator at(list); !at.at_end(); at.next()) {
    if (std::wcscmp(at.current()->get_name(), name) == 0) return at.current();
  }
  // With no match it answers the list's fallback, which is null until one has been set.
  return list.fallback().get();
}

class MediaTest : public Host_Object_Test {
 protected:
  // Two sizes of roll paper and a millimetre description for the first.
  void SetUp() override {
    Host_Object_Test::SetUp();
    m_capabilities = std::make_unique<KT_Media_Capabilities>();
    add_size(L"A4_Roll_Paper_Portrait", L"P0", {3.0f, 207.0f, 3.0f, 294.0f});
    add_size(L"A3_Roll_Paper_Portrait", L"P0", {3.0f, 294.0f, 3.0f, 417.0f});
    // The description dies when SetUp returns, so the capabilities must keep their own copy.
    KT_Media_Description description;
    description.set_name(L"A4_Roll_Paper_Portrait");
    description.set_units(KT_Media_Description::kMillimetres);
    m_capabilities->add_media_description(&description);
  }
  void TearDown() override {
    m_capabilities.reset();
    Host_Object_Test::TearDown();
  }

  void add_size(const wchar_t* name, const wchar_t* source, const KT_Media_Area& area) {
    // Same for sizes: add_media_size is passed a local that dies when this returns.
    KT_Media_Size size;
    size.set_name(name);
    size.set_source(source);
    size.set_printable_area(area);
    m_capabilities->add_media_size(&size);
  }

  std::unique_ptr<KT_Media_Capabilities> m_capabilities;
};

TEST_F(MediaTest, LookupFindsASizeByItsWholeName) {
  KT_Smart_Pointer<KT_Media_Size> size = m_capabilities->lookup_media_size(L"A3_Roll_Paper_Portrait");
  ASSERT_TRUE(size.get() != nullptr);
  EXPECT_STREQ(size->get_source(), L"P0");
  EXPECT_EQ(size->get_printable_area(), (KT_Media_Area{3.0f, 294.0f, 3.0f, 417.0f}));
  // Only the whole exact name matches: a prefix, another case and the empty name all miss.
  for (const wchar_t* absent : {L"A3_Roll_Paper", L"a3_roll_paper_portrait", L""}) {
    EXPECT_TRUE(m_capabilities->lookup_media_size(absent) == nullptr) << "name \"" << absent << "\"";
  }
  EXPECT_TRUE(m_capabilities->lookup_media_size(nullptr) == nullptr);
  EXPECT_EQ(m_capabilities->get_media_size_count(), 2);
  // Sizes keep the order they were added in. Index 2 is one past the last and answers null.
  EXPECT_STREQ(m_capabilities->get_media_size(0)->get_name(), L"A4_Roll_Paper_Portrait");
  EXPECT_TRUE(m_capabilities->get_media_size(2) == nullptr);
}

TEST_F(MediaTest, DescriptionSearchFallsBackToTheListsFallback) {
  // The list is fetched before any fallback exists. It still sees the fallback set below, so it is
  // the capabilities' own list, not a snapshot.
  KT_Smart_Pointer<KT_Media_Description_List> list = m_capabilities->get_media_descriptions();
  EXPECT_EQ(description_for(*list, L"A3_Roll_Paper_Portrait"), nullptr) << "no fallback yet";

  KT_Media_Description fallback;
  fallback.set_name(L"Other");
  fallback.set_units(0);
  m_capabilities->set_fallback_description(&fallback);
  const KT_Media_Description* found = description_for(*list, L"A3_Roll_Paper_Portrait");
  ASSERT_NE(found, nullptr);
  EXPECT_NE(found, &fallback) << "the list keeps its own copy";
  EXPECT_STREQ(found->get_name(), L"Other");
  // A name with its own description still finds that description, not the fallback.
  EXPECT_EQ(description_for(*list, L"A4_Roll_Paper_Portrait")->get_units(), KT_Media_Description::kMillimetres);
}

TEST_F(MediaTest, CloneCopiesSizesDescriptionsAndFallback) {
  KT_Media_Description fallback;
  fallback.set_name(L"Other");
  m_capabilities->set_fallback_description(&fallback);
  std::unique_ptr<KT_Media_Capabilities> copy(m_capabilities->clone());
  ASSERT_NE(copy, nullptr);
  // The original is deleted before the copy is read, so the copy must hold everything itself.
  m_capabilities.reset();

  EXPECT_EQ(copy->get_media_size_count(), 2);
  KT_Smart_Pointer<KT_Media_Description_List> list = copy->get_media_descriptions();
  EXPECT_EQ(description_for(*list, L"A4_Roll_Paper_Portrait")->get_units(), KT_Media_Description::kMillimetres);
  // "none" matches no description, so the copied fallback is answered.
  EXPECT_STREQ(description_for(*list, L"none")->get_name(), L"Other");
}

TEST_F(MediaTest, FailedSizeCopyThrowsAndAddsNothing) {
  // The failure hits the size copy inside add_media_size. It throws KT_Error, and the count stays
  // at the 2 sizes from SetUp.
  test_state::Failure failure(morvaconf_stub::operation("KT_Media_Capabilities::add_media_size"));
  KT_Media_Size size;
  EXPECT_THROW(m_capabilities->add_media_size(&size), KT_Error);
  EXPECT_EQ(m_capabilities->get_media_size_count(), 2);
}

TEST_F(MediaTest, ConfigurationHoldsItsValuesAndSettingsThroughACopy) {
  KT_Media_Configuration configuration;
  // A new configuration starts with one copy and an empty size name.
  EXPECT_EQ(configuration.get_copies(), 1);
  EXPECT_STREQ(configuration.get_media_size_name(), L"");
  configuration.set_media_size_name(L"User-1");
  configuration.set_source_name(L"P2");
  configuration.set_copies(3);
  configuration.set_printable_area({0.0f, 209.0f, 0.0f, 296.0f});
  configuration.get_media_settings()->set_rotate(1);

  std::unique_ptr<KT_Media_Configuration> copy(configuration.clone());
  ASSERT_NE(copy, nullptr);
  // The original's settings change after the clone, and the copy still reads 1.
  configuration.get_media_settings()->set_rotate(0);
  EXPECT_STREQ(copy->get_media_size_name(), L"User-1");
  EXPECT_STREQ(copy->get_source_name(), L"P2");
  EXPECT_EQ(copy->get_copies(), 3);
  EXPECT_EQ(copy->get_printable_area(), (KT_Media_Area{0.0f, 209.0f, 0.0f, 296.0f}));
  EXPECT_EQ(copy->get_media_settings()->get_rotate(), 1) << "the copy's settings are its own";
}

}  // namespace
