// Custom data: values and their copies, items that keep a copy of the value they are given, and
// the capabilities and configurations that find entries by key name.
#include <morvaconf/kt_custom_config.h>

#include <memory>

#include <morva_stub/state.h>
#include <morvaconf_stub/state.h>

#include "frame/support/host_object_test.h"

namespace {

// Each test gets its own configuration built in SetUp and dropped in TearDown.
class CustomDataTest : public Host_Object_Test {
 protected:
  // A configuration with the items `RASTER_ChangeColor` (true) and `Device_ID` (5).
  void SetUp() override {
    // The base class's SetUp runs before anything is created here, and its TearDown runs only
    // after the configuration is deleted.
    Host_Object_Test::SetUp();
    m_configurations = std::make_unique<KT_Custom_Configurations>();
    add_item(L"RASTER_ChangeColor", KT_Std_Boolean_Custom_Data(true));
    add_item(L"Device_ID", KT_Std_Long_Custom_Data(5));
  }
  void TearDown() override {
    m_configurations.reset();
    Host_Object_Test::TearDown();
  }

  void add_item(const wchar_t* key, const KT_Custom_Data& value) {
    // The item and the value passed in die when this returns. The tests below rely on add and
    // set_data keeping their own copies.
    KT_Custom_Config_Item item;
    item.set_name(key);
    item.set_data(&value);
    m_configurations->add(&item);
  }

  // The long value of the item `key`; -1 when there is none or it holds no long.
  int32_t long_value(const wchar_t* key) const {
    // lookup answers a null smart pointer for an absent key. A value that is not a long makes the
    // dynamic_cast null. Both cases give -1, so a stored -1 cannot be told apart from them.
    KT_Smart_Pointer<KT_Custom_Config_Item> item = m_configurations->lookup(key);
    if (item.get() == nullptr) return -1;
    KT_Smart_Pointer<KT_Custom_Data> data = item->get_data();
    auto* value = dynamic_cast<KT_Long_Custom_Data*>(data.get());
    return value != nullptr ? value->get_value() : -1;
  }

  std::unique_ptr<KT_Custom_Configurations> m_configurations;
};

TEST_F(CustomDataTest, LookupFindsItemsByWholeCaseSensitiveName) {
  EXPECT_EQ(long_value(L"Device_ID"), 5);
  KT_Smart_Pointer<KT_Custom_Config_Item> item = m_configurations->lookup(L"RASTER_ChangeColor");
  ASSERT_TRUE(item.get() != nullptr);
  KT_Smart_Pointer<KT_Custom_Data> data = item->get_data();
  auto* flag = dynamic_cast<KT_Boolean_Custom_Data*>(data.get());
  ASSERT_NE(flag, nullptr);
  EXPECT_TRUE(flag->get_value());
  // Matching is exact: another case, a prefix, a trailing space and the empty key all miss, and so
  // does a null key.
  for (const wchar_t* absent : {L"device_id", L"Device_I", L"Device_ID ", L""}) {
    EXPECT_TRUE(m_configurations->lookup(absent) == nullptr) << "key \"" << absent << "\"";
  }
  EXPECT_TRUE(m_configurations->lookup(nullptr) == nullptr);
}

TEST_F(CustomDataTest, SetDataOnALookedUpItemChangesTheConfigurationAndKeepsACopy) {
  {
    KT_Std_Long_Custom_Data written(7);
    // lookup answers the item stored in the configuration, so set_data here changes the
    // configuration itself. The later set_value(8) on the local does not reach it.
    m_configurations->lookup(L"Device_ID")->set_data(&written);
    written.set_value(8);
    EXPECT_EQ(long_value(L"Device_ID"), 7) << "the item keeps its own copy";
  }
  EXPECT_EQ(long_value(L"Device_ID"), 7) << "the copy outlives the value passed";
}

TEST_F(CustomDataTest, ItemValueChangedThroughItsHolderReachesTheItem) {
  // get_data gives the item's own value object, so setting it through this holder changes what
  // lookup later reads.
  KT_Smart_Pointer<KT_Custom_Data> data = m_configurations->lookup(L"Device_ID")->get_data();
  dynamic_cast<KT_Long_Custom_Data&>(*data).set_value(-3);
  EXPECT_EQ(long_value(L"Device_ID"), -3);
}

TEST_F(CustomDataTest, AddKeepsACopyOfTheItem) {
  KT_Custom_Config_Item item;
  item.set_name(L"CartrigeOpt");
  m_configurations->add(&item);
  EXPECT_FALSE(m_configurations->lookup(L"CartrigeOpt") == &item);
  // Two items come from SetUp, so the added one is the third, at index 2. Indices 3 and -1 are out
  // of range and answer null.
  EXPECT_EQ(m_configurations->get_count(), 3);
  EXPECT_STREQ(m_configurations->get(2)->get_name(), L"CartrigeOpt");
  EXPECT_TRUE(m_configurations->get(3) == nullptr);
  EXPECT_TRUE(m_configurations->get(-1) == nullptr);
}

TEST_F(CustomDataTest, FirstOfTwoItemsWithTheSameNameIsFound) {
  // A second item with the same name is accepted. lookup answers the one added first, so 5 and not
  // 9.
  add_item(L"Device_ID", KT_Std_Long_Custom_Data(9));
  EXPECT_EQ(long_value(L"Device_ID"), 5);
}

TEST_F(CustomDataTest, CloneCopiesItemsAndValuesDeeply) {
  std::unique_ptr<KT_Custom_Configurations> copy(m_configurations->clone());
  ASSERT_NE(copy, nullptr);
  KT_Std_Long_Custom_Data changed(11);
  // Changing the copy's item leaves the original at 5, and the two lookups answer different
  // objects.
  copy->lookup(L"Device_ID")->set_data(&changed);
  EXPECT_EQ(long_value(L"Device_ID"), 5) << "the original's value is its own";
  EXPECT_FALSE(copy->lookup(L"Device_ID") == m_configurations->lookup(L"Device_ID").get());
}

TEST_F(CustomDataTest, FailedValueCopyThrowsAndKeepsThePreviousValue) {
  // The failure is keyed to set_data's copy of the value. The call throws KT_Error, and the item
  // keeps 5.
  test_state::Failure failure(morvaconf_stub::operation("KT_Custom_Entry::set_data"));
  KT_Std_Long_Custom_Data written(7);
  EXPECT_THROW(m_configurations->lookup(L"Device_ID")->set_data(&written), KT_Error);
  EXPECT_EQ(long_value(L"Device_ID"), 5);
}

TEST_F(CustomDataTest, CustomCapabilitiesFindTheirCapabilityAndItsData) {
  KT_Custom_Capabilities capabilities;
  KT_Custom_Capability capability;
  capability.set_name(L"GammaMode_360");
  KT_Std_String_Custom_Data text;
  text.set_value(L"1.8");
  capability.set_data(&text);
  capabilities.add(&capability);
  // Adding null is ignored, so the count stays 1.
  capabilities.add(nullptr);

  EXPECT_EQ(capabilities.get_count(), 1);
  KT_Smart_Pointer<KT_Custom_Capability> found = capabilities.lookup(L"GammaMode_360");
  ASSERT_TRUE(found.get() != nullptr);
  KT_Smart_Pointer<KT_Custom_Data> data = found->get_data();
  EXPECT_STREQ(dynamic_cast<KT_String_Custom_Data&>(*data).get_value(), L"1.8");
  EXPECT_TRUE(capabilities.lookup(L"GammaMode_720") == nullptr);
}

TEST_F(CustomDataTest, ValuesCloneToTheirOwnClassAndValue) {
  const KT_Std_Long_Custom_Data long_value(-42);
  const KT_Std_Boolean_Custom_Data flag(true);
  KT_Std_String_Custom_Data text;
  text.set_value(L"text");
  const std::unique_ptr<KT_Custom_Data> copies[] = {std::unique_ptr<KT_Custom_Data>(long_value.clone()),
                                                    std::unique_ptr<KT_Custom_Data>(flag.clone()),
                                                    std::unique_ptr<KT_Custom_Data>(text.clone())};
  EXPECT_EQ(dynamic_cast<KT_Long_Custom_Data&>(*copies[0]).get_value(), -42);
  EXPECT_TRUE(dynamic_cast<KT_Boolean_Custom_Data&>(*copies[1]).get_value());
  EXPECT_STREQ(dynamic_cast<KT_String_Custom_Data&>(*copies[2]).get_value(), L"text");
  // A string value that was never set reads as an empty text.
  EXPECT_STREQ(KT_Std_String_Custom_Data().get_value(), L"") << "an unset text is empty, never null";
}

}  // namespace
