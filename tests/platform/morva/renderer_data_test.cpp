// The renderer data: the action table's binding rule, the standard-actions switch and the renderer
// options' setters and getters.
#include <morva/kt_renderer_data.h>

#include <stdexcept>

#include "frame/support/host_object_test.h"

namespace {

using RendererDataTest = Host_Object_Test;

// Two distinct functions of the same signature, so the two hooks compare unequal.
void first_hook(const KT_Renderer_Data*) {}
void second_hook(const KT_Renderer_Data*) {}

const KT_Action_Hook kFirst = kt_action_hook<KT_ACTION_CLEAR_DRAWING_BUFFER>(first_hook);
const KT_Action_Hook kSecond = kt_action_hook<KT_ACTION_CLEAR_DRAWING_BUFFER>(second_hook);

// All four fields of an entry are checked, so a binding that changed any one of them unexpectedly
// would fail.
void expect_entry(const KT_Action_Entry& entry, const KT_Renderer_Data* object, KT_Action_Hook hook, int32_t data,
                  int32_t enabled) {
  EXPECT_EQ(entry.object, object);
  EXPECT_EQ(entry.hook, hook);
  EXPECT_EQ(entry.data, data);
  EXPECT_EQ(entry.enabled, enabled);
}

// Every slot starts with a null object and hook, data 0 and disabled, while the standard-actions
// switch starts on.
TEST_F(RendererDataTest, NewTableHasEveryActionDisabledAndStandardActionsOn) {
  KT_Renderer_Data renderer;
  for (int32_t action = 0; action < KT_Renderer_Data::kActionCount; ++action) {
    SCOPED_TRACE(action);
    expect_entry(renderer.get_action(action), nullptr, nullptr, 0, 0);
  }
  EXPECT_TRUE(renderer.get_standard_actions());
  renderer.set_standard_actions(false);
  EXPECT_FALSE(renderer.get_standard_actions());
}

TEST_F(RendererDataTest, EntryHoldsPointerSizedObjectAndHookAnd32BitWords) {
  const KT_Action_Entry entry;
  EXPECT_EQ(sizeof(entry.object), sizeof(void*));
  EXPECT_EQ(sizeof(entry.hook), sizeof(void (*)()));
  EXPECT_EQ(sizeof(entry.data), 4u);
  EXPECT_EQ(sizeof(entry.enabled), 4u);
}

// Binding fills only slot 114: the neighbours 113 and 115 stay empty, and data stays 0. The bound
// object does not have to be the renderer that holds the table.
TEST_F(RendererDataTest, BindingWritesAllFourWordsOfOneEntry) {
  KT_Renderer_Data renderer;
  KT_Renderer_Data other;
  renderer.bind_action(KT_ACTION_CLEAR_DRAWING_BUFFER, &other, kFirst);
  expect_entry(renderer.get_action(114), &other, kFirst, 0, 1);
  expect_entry(renderer.get_action(113), nullptr, nullptr, 0, 0);
  expect_entry(renderer.get_action(115), nullptr, nullptr, 0, 0);

  // Rebinding a slot replaces both its object and its hook.
  renderer.bind_action(114, &renderer, kSecond);
  expect_entry(renderer.get_action(114), &renderer, kSecond, 0, 1);
}

// A null binding clears only the enabled flag and leaves the previous object and hook in place. A
// later binding then overwrites them.
TEST_F(RendererDataTest, BindingNullClearsOnlyTheEnabledFlag) {
  KT_Renderer_Data renderer;
  renderer.bind_action(87, &renderer, kFirst);
  renderer.bind_action(87, nullptr, nullptr);
  expect_entry(renderer.get_action(87), &renderer, kFirst, 0, 0);
  renderer.bind_action(87, &renderer, kSecond);
  expect_entry(renderer.get_action(87), &renderer, kSecond, 0, 1);
}

TEST_F(RendererDataTest, ActionsOutsideTheTableAreRefused) {
  KT_Renderer_Data renderer;
  // Both bind_action and get_action check the range: -1, kActionCount and larger numbers throw
  // out_of_range, while 0 and kActionCount - 1 are accepted.
  for (int32_t action : {-1, KT_Renderer_Data::kActionCount, 100000}) {
    EXPECT_THROW(renderer.bind_action(action, &renderer, kFirst), std::out_of_range) << action;
    EXPECT_THROW(renderer.get_action(action), std::out_of_range) << action;
  }
  renderer.bind_action(0, &renderer, kFirst);
  renderer.bind_action(KT_Renderer_Data::kActionCount - 1, &renderer, kFirst);
  EXPECT_EQ(renderer.get_action(0).enabled, 1);
  EXPECT_EQ(renderer.get_action(KT_Renderer_Data::kActionCount - 1).enabled, 1);
}

// clone() returns null, so the renderer itself is the only host object added.
TEST_F(RendererDataTest, RendererDataAreNeverCloned) {
  KT_Renderer_Data renderer;
  EXPECT_EQ(renderer.clone(), nullptr);
  EXPECT_EQ(objects_added(), 1) << "the renderer data is one host object";
}

// Without set_palette, the options create no palette object, which is why objects_added stays 0.
TEST_F(RendererDataTest, OptionsStartAtTheirDefaults) {
  const KT_Renderer_Options options;
  EXPECT_EQ(options.buffer_depth(), 0);
  EXPECT_EQ(options.pixel_aspect(), 1.0f);
  EXPECT_EQ(options.window_origin().x, 0);
  EXPECT_EQ(options.window_origin().y, 0);
  EXPECT_EQ(options.window_size().x, 0);
  EXPECT_EQ(options.window_size().y, 0);
  EXPECT_EQ(options.pattern_scale(), 1.0f);
  EXPECT_EQ(options.color_system(), 0);
  EXPECT_EQ(options.bitonal_format(), KT_Bitonal_Format{0});
  EXPECT_EQ(options.palette(), nullptr);
  EXPECT_EQ(objects_added(), 0) << "options hold no palette until one is set";
}

// The setters take a negative origin and a window size near the int16 limit, and keep them as
// given.
TEST_F(RendererDataTest, OptionsKeepWhatTheSettersGive) {
  KT_Renderer_Options options;
  options.set_buffer_depth(8);
  options.set_pixel_aspect(1.5f);
  options.set_window_origin({-3, 4});
  options.set_window_size({32767, 32766});
  options.set_pattern_scale(360.0f);
  options.set_color_system(2);
  options.set_bitonal_format(3);
  EXPECT_EQ(options.buffer_depth(), 8);
  EXPECT_EQ(options.pixel_aspect(), 1.5f);
  EXPECT_EQ(options.window_origin().x, -3);
  EXPECT_EQ(options.window_origin().y, 4);
  EXPECT_EQ(options.window_size().x, 32767);
  EXPECT_EQ(options.window_size().y, 32766);
  EXPECT_EQ(options.pattern_scale(), 360.0f);
  EXPECT_EQ(options.color_system(), 2);
  EXPECT_EQ(options.bitonal_format().code, 3);
}

// set_palette shares the palette's entry data rather than copying it, so the reference count
// becomes 2.
TEST_F(RendererDataTest, OptionsShareThePalettesEntryDataUntilItChanges) {
  KT_Palette palette;
  palette.set_entry(3, KT_Color(10, 20, 30, 255));
  KT_Renderer_Options options;
  options.set_palette(palette);
  ASSERT_NE(options.palette(), nullptr);
  EXPECT_EQ(options.palette()->data(), palette.data());
  EXPECT_EQ(palette.data()->reference_count(), 2);

  // set_entry copies the shared data before writing. The options keep the old colours, and each
  // side then holds its data alone.
  palette.set_entry(3, KT_Color(1, 1, 1, 255));
  EXPECT_EQ(options.palette()->entry(3).color, KT_Color(10, 20, 30, 255)) << "the options keep the palette they were given";
  EXPECT_EQ(palette.data()->reference_count(), 1);
}

// The const current_options() reads the same options that the non-const one set.
TEST_F(RendererDataTest, RendererKeepsItsCurrentOptions) {
  KT_Renderer_Data renderer;
  renderer.current_options().set_color_system(1);
  const KT_Renderer_Data& reader = renderer;
  EXPECT_EQ(reader.current_options().color_system(), 1);
}

}  // namespace
