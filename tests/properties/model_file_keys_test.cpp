// The printer's model file declares exactly the custom-data keys, in key order, with their kinds
// and defaults, so that a new configuration holds an item for every key the driver and the dialogs
// use.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <morvaconf/kt_exception.h>
#include <morvamdl/pm_object.h>

#include "properties/custom_data_keys.h"

namespace {

// One child node of the model's \custom node as the file declares it: its node name, the text of
// its kind property and its default number.
struct Declared_Key {
  std::wstring name;
  std::wstring kind;
  double initial;
};

std::vector<Declared_Key> declared_keys(const PM_Object& model) {
  std::vector<Declared_Key> keys;
  // A null iterator yields an empty list, which the size assertion in the test then reports.
  std::unique_ptr<PM_Iterator> nodes(model.newIterator(L"\\custom", 1));
  if (nodes == nullptr) return keys;
  int type = PM_NODE_NONE;
  for (const wchar_t* name = nodes->nextNode(&type); name != nullptr; name = nodes->nextNode(&type)) {
    const std::wstring path = std::wstring(L"\\custom\\") + name;
    wchar_t kind[32] = L"";
    // The empty kind and the -1 default stay in place when a read fails, so a failed read also
    // shows up as a mismatch in the test's comparisons.
    double initial = -1;
    EXPECT_TRUE(model.GetProperty((path + L"\\kind").c_str(), kind, static_cast<int>(2 * std::size(kind)), PM_WHOLE_PROPERTY)) << path;
    EXPECT_TRUE(model.getNumber((path + L"\\default").c_str(), PM_WHOLE_PROPERTY, &initial)) << path;
    keys.push_back({name, kind, initial});
  }
  return keys;
}

TEST(ModelFileKeys, CustomNodesAreTheKeysWithTheirKindsAndDefaults) {
  PM_Object model(nullptr);
  try {
    model.load(LX9R_MODEL_FILE, PM_FILE_TYPE_DRC, L"\\");
  } catch (KT_Exception* record) {
    const std::wstring item = record->get_item();
    delete record;
    FAIL() << "the model file does not load: " << testing::PrintToString(item);
  }
  const std::vector<Declared_Key> keys = declared_keys(model);
  // A count mismatch ends the test here, before the loop indexes `keys` past its end.
  ASSERT_EQ(keys.size(), static_cast<std::size_t>(kCustomDataKeyCount));
  for (int index = 0; index < kCustomDataKeyCount; ++index) {
    const auto key = static_cast<Custom_Data_Key>(index);
    // Comparing by index also checks the order: the file's n-th node must be key n.
    EXPECT_EQ(keys[index].name, CustomDataKeyNames[index]) << index;
    EXPECT_EQ(keys[index].kind, CustomDataKeyIsBoolean(key) ? L"boolean" : L"long") << keys[index].name;
    EXPECT_EQ(keys[index].initial, CustomDataKeyDefault(key)) << keys[index].name;
  }
}

}  // namespace
