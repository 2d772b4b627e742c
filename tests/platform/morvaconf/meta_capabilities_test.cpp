// Meta capabilities, model and family: every value set by role reads back, the meta capabilities
// keep copies of the family and model, and clone copies them deeply.
#include <morvaconf/kt_meta_capabilities.h>

#include <memory>

#include <morvaconf_stub/state.h>

#include "frame/support/host_object_test.h"

namespace {

class MetaCapabilitiesTest : public Host_Object_Test {};

TEST_F(MetaCapabilitiesTest, ModelKeepsEveryValueAndThePairsInOrder) {
  KT_Model model;
  model.set_type(3);
  model.set_flags(4);
  model.set_platform(L"2,6,1");
  model.set_locale(L"4B00409");
  model.set_enabled(1);
  model.set_options(9);
  // All four pairs share the first value 5 and are all kept in order, so pairs are not keyed by
  // their first value.
  for (int32_t second : {3, 4, 7, 8}) model.add_pair(5, second);
  model.set_descriptor(L"LX9R");
  model.set_info(L"model info");
  for (int index = 0; index < KT_Model::kExtraTextCount; ++index) model.set_extra_text(index, L"x");
  // An index equal to kExtraTextCount is out of range and is ignored, as is a read at -1 below.
  model.set_extra_text(KT_Model::kExtraTextCount, L"ignored");
  // Passing null sets the empty text, overwriting the "x" stored just before.
  model.set_extra_text(0, nullptr);

  EXPECT_EQ(model.get_type(), 3);
  EXPECT_EQ(model.get_flags(), 4);
  EXPECT_STREQ(model.get_platform(), L"2,6,1");
  EXPECT_STREQ(model.get_locale(), L"4B00409");
  EXPECT_EQ(model.get_enabled(), 1);
  EXPECT_EQ(model.get_options(), 9);
  ASSERT_EQ(model.get_pair_count(), 4);
  EXPECT_EQ(model.get_pair(0), (KT_Int_Pair{5, 3}));
  EXPECT_EQ(model.get_pair(3), (KT_Int_Pair{5, 8}));
  // A pair index past the end reads as a default KT_Int_Pair.
  EXPECT_EQ(model.get_pair(4), KT_Int_Pair{});
  EXPECT_STREQ(model.get_descriptor(), L"LX9R");
  EXPECT_STREQ(model.get_info(), L"model info");
  EXPECT_STREQ(model.get_extra_text(0), L"") << "null sets the empty text";
  EXPECT_STREQ(model.get_extra_text(5), L"x");
  EXPECT_STREQ(model.get_extra_text(KT_Model::kExtraTextCount), L"");
  EXPECT_STREQ(model.get_extra_text(-1), L"");
}

TEST_F(MetaCapabilitiesTest, MetaCapabilitiesKeepCopiesOfFamilyAndModel) {
  KT_Meta_Capabilities meta;
  // A new meta capabilities object has no family and no model until they are set.
  EXPECT_TRUE(meta.get_family() == nullptr);
  EXPECT_TRUE(meta.get_model() == nullptr);
  meta.set_driver_version(L"1.00");
  meta.set_flags(0);
  meta.set_driver_path(L"/drv/zarvo.mdv");
  meta.set_maker_text(L" - by ZARVO");
  {
    KT_Family family;
    family.set_flags(2);
    family.set_descriptor(L"ZARVO");
    family.set_info(L"family info");
    KT_Model model;
    model.set_descriptor(L"LX9R");
    meta.set_family(&family);
    meta.set_model(&model);
    EXPECT_FALSE(meta.get_family() == &family);
  }
  EXPECT_STREQ(meta.get_driver_version(), L"1.00");
  EXPECT_STREQ(meta.get_driver_path(), L"/drv/zarvo.mdv");
  EXPECT_STREQ(meta.get_maker_text(), L" - by ZARVO");
  EXPECT_EQ(meta.get_family()->get_flags(), 2);
  EXPECT_STREQ(meta.get_family()->get_descriptor(), L"ZARVO");
  EXPECT_STREQ(meta.get_family()->get_info(), L"family info");
  EXPECT_STREQ(meta.get_model()->get_descriptor(), L"LX9R");
}

TEST_F(MetaCapabilitiesTest, CloneCopiesFamilyAndModelDeeply) {
  KT_Meta_Capabilities meta;
  KT_Model model;
  model.add_pair(5, 4);
  meta.set_model(&model);
  meta.set_maker_text(L"maker");
  std::unique_ptr<KT_Meta_Capabilities> copy(meta.clone());
  ASSERT_NE(copy, nullptr);
  // The model is changed in the original only after the clone, so the copy still has its single
  // pair.
  meta.get_model()->add_pair(1, 1);
  EXPECT_EQ(copy->get_model()->get_pair_count(), 1);
  EXPECT_STREQ(copy->get_maker_text(), L"maker");
  // A family that was never set stays null in the clone.
  EXPECT_TRUE(copy->get_family() == nullptr);
}

TEST_F(MetaCapabilitiesTest, FailedFamilyCopyThrowsAndKeepsThePreviousOne) {
  KT_Meta_Capabilities meta;
  KT_Family family;
  family.set_descriptor(L"first");
  meta.set_family(&family);
  test_state::Failure failure(morvaconf_stub::operation("KT_Meta_Capabilities::set_family"));
  // Changing the local family to "second" does not affect the stored copy. The failed set_family
  // then throws and keeps "first".
  family.set_descriptor(L"second");
  EXPECT_THROW(meta.set_family(&family), KT_Error);
  EXPECT_STREQ(meta.get_family()->get_descriptor(), L"first");
}

}  // namespace
