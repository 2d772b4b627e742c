// The renderer calls an enabled hook with its action's own signature and the entry's object, and
// nothing for a disabled one.
#include <morva/kt_renderer.h>

#include <stdexcept>

#include "frame/support/host_object_test.h"

namespace {

// What the last hook call received; one per test.
struct Call {
  // Every hook passes the previous count plus one through `record`, so after several renders this
  // shows how many hooks ran in the test as a whole, not just the latest one.
  int calls = 0;
  const KT_Renderer_Data* object = nullptr;
  const KT_Rendition* rendition = nullptr;
  // The pointer arguments are kept only as addresses, so a check compares identity with the test's
  // own objects, never their contents.
  const void* first = nullptr;
  const void* second = nullptr;
  int32_t number = 0;
  const void* third = nullptr;
  const KT_Bitonal_Format* format = nullptr;
};
// A global is used because the hooks are plain functions with no captured state; `SetUp` clears it
// before each test.
Call last;

void record(const KT_Renderer_Data* object, const KT_Rendition* rendition, const void* first, const void* second,
            int32_t number = 0, const void* third = nullptr, const KT_Bitonal_Format* format = nullptr) {
  // Each call replaces the whole record, so an argument a hook doesn't pass falls back to its
  // default instead of keeping the value from an earlier hook.
  last = Call{last.calls + 1, object, rendition, first, second, number, third, format};
}

void dot(const KT_Renderer_Data* o, const KT_Rendition* r, const KT_DCI_Point* p, const uint32_t* c) { record(o, r, p, c); }
// The strip hook's count goes into `number` and its point array into `first`; `second` stays null.
void strip(const KT_Renderer_Data* o, const KT_Rendition* r, int32_t n, const KT_DCI_Point* p) { record(o, r, p, nullptr, n); }
void image(const KT_Renderer_Data* o, const KT_Rendition* r, const KT_Point* p, const KT_Shared_Image* i) { record(o, r, p, i); }
void dci_image(const KT_Renderer_Data* o, const KT_Rendition* r, const KT_DCI_Point* p, const KT_Shared_Image* i) {
  record(o, r, p, i);
}
void rectangle(const KT_Renderer_Data* o, const KT_Rendition* r, const KT_DCI_Point* s, const KT_DCI_Point* e, int32_t n,
               const void* d) {
  record(o, r, s, e, n, d);
}
void bitonal(const KT_Renderer_Data* o, const KT_Rendition* r, const KT_DCI_Point* s, const KT_DCI_Point* e, int32_t n,
             const void* d, const KT_Bitonal_Format* f) {
  record(o, r, s, e, n, d, f);
}
// The clear action takes only the bound object, so its rendition and pointer fields are recorded
// as null.
void clear(const KT_Renderer_Data* o) { record(o, nullptr, nullptr, nullptr); }
// Used to check that `kt_render` lets the hook's exception escape rather than reporting false.
void throwing_clear(const KT_Renderer_Data*) { throw std::runtime_error("hook failed"); }

class RendererTest : public Host_Object_Test {
 protected:
  void SetUp() override {
    Host_Object_Test::SetUp();
    last = Call{};
  }

  // Bindings live on `renderer` and `kt_render` is called on it, but the hooks must receive
  // `device`, the object given to `bind_action`.
  KT_Renderer_Data renderer;
  KT_Renderer_Data device;  // the object the hooks are bound with
  KT_Rendition rendition;
  KT_DCI_Point start{1, 2, 3};
  KT_DCI_Point end{4, 5, 6};
};

TEST_F(RendererTest, EachActionsHookReceivesItsOwnArguments) {
  renderer.bind_action(KT_ACTION_DCI_DOT, &device, kt_action_hook<KT_ACTION_DCI_DOT>(dot));
  const uint32_t color = 0x00102030;
  // `kt_render` returns true once a hook is bound to the action.
  ASSERT_TRUE(kt_render<KT_ACTION_DCI_DOT>(renderer, &rendition, &start, &color));
  EXPECT_EQ(last.calls, 1);
  EXPECT_EQ(last.object, &device);
  EXPECT_EQ(last.rendition, &rendition);
  EXPECT_EQ(last.first, &start);
  EXPECT_EQ(last.second, &color);

  renderer.bind_action(KT_ACTION_DCI_POLYTRIANGLE, &device, kt_action_hook<KT_ACTION_DCI_POLYTRIANGLE>(strip));
  // The points are all zero because only the array's address is compared.
  const KT_DCI_Point points[5] = {};
  ASSERT_TRUE(kt_render<KT_ACTION_DCI_POLYTRIANGLE>(renderer, &rendition, 5, points));
  EXPECT_EQ(last.number, 5);
  EXPECT_EQ(last.first, points);

  KT_Shared_Image shared;
  // The image action takes a float point, so a fractional, negative corner checks that it reaches
  // the hook without going through the integer point type.
  const KT_Point corner{10.9f, -3.7f, 0.5f};
  renderer.bind_action(KT_ACTION_IMAGE, &device, kt_action_hook<KT_ACTION_IMAGE>(image));
  ASSERT_TRUE(kt_render<KT_ACTION_IMAGE>(renderer, &rendition, &corner, &shared));
  EXPECT_EQ(last.first, &corner);
  EXPECT_EQ(last.second, &shared);

  renderer.bind_action(KT_ACTION_DCI_IMAGE, &device, kt_action_hook<KT_ACTION_DCI_IMAGE>(dci_image));
  ASSERT_TRUE(kt_render<KT_ACTION_DCI_IMAGE>(renderer, &rendition, &start, &shared));
  EXPECT_EQ(last.first, &start);
  EXPECT_EQ(last.second, &shared);
  // Four actions were bound and rendered once each.
  EXPECT_EQ(last.calls, 4);
}

TEST_F(RendererTest, RectangleHooksReceiveCornersRowLengthAndPixels) {
  const uint8_t pixels[48] = {};
  const KT_Bitonal_Format format{3};
  for (int32_t action : {KT_ACTION_INDEX8_IMAGE, KT_ACTION_RGB32_IMAGE}) {
    // The INDEX8 hook is bound to both actions, and `kt_render` for the RGB32 action is then
    // called with the same corner, row-length and pixel arguments.
    renderer.bind_action(action, &device, kt_action_hook<KT_ACTION_INDEX8_IMAGE>(rectangle));
  }
  renderer.bind_action(KT_ACTION_BITONAL_IMAGE, &device, kt_action_hook<KT_ACTION_BITONAL_IMAGE>(bitonal));

  ASSERT_TRUE(kt_render<KT_ACTION_INDEX8_IMAGE>(renderer, &rendition, &start, &end, 12, pixels));
  EXPECT_EQ(last.first, &start);
  EXPECT_EQ(last.second, &end);
  EXPECT_EQ(last.number, 12);
  EXPECT_EQ(last.third, pixels);
  ASSERT_TRUE(kt_render<KT_ACTION_RGB32_IMAGE>(renderer, &rendition, &start, &end, 48, pixels));
  EXPECT_EQ(last.number, 48);
  ASSERT_TRUE(kt_render<KT_ACTION_BITONAL_IMAGE>(renderer, &rendition, &start, &end, 6, pixels, &format));
  EXPECT_EQ(last.number, 6);
  EXPECT_EQ(last.format, &format);
  // Every rectangle action was bound with `device`, so the object is the same whichever ran last.
  EXPECT_EQ(last.object, &device);
  EXPECT_EQ(last.calls, 3);
}

TEST_F(RendererTest, DisabledActionsCallNothing) {
  // Nothing has been bound yet, so the render reports false and no hook runs.
  EXPECT_FALSE(kt_render<KT_ACTION_CLEAR_DRAWING_BUFFER>(renderer)) << "never bound";
  renderer.bind_action(KT_ACTION_CLEAR_DRAWING_BUFFER, &device, kt_action_hook<KT_ACTION_CLEAR_DRAWING_BUFFER>(clear));
  EXPECT_TRUE(kt_render<KT_ACTION_CLEAR_DRAWING_BUFFER>(renderer));
  // Binding a null object and a null hook disables the action again.
  renderer.bind_action(KT_ACTION_CLEAR_DRAWING_BUFFER, nullptr, nullptr);
  EXPECT_FALSE(kt_render<KT_ACTION_CLEAR_DRAWING_BUFFER>(renderer)) << "unbound";
  // The dot action is never bound in this test.
  EXPECT_FALSE(kt_render<KT_ACTION_DCI_DOT>(renderer, &rendition, &start, nullptr));
  // Only the one render made while the clear hook was bound reached a hook.
  EXPECT_EQ(last.calls, 1);
}

TEST_F(RendererTest, WhatAHookThrowsReachesTheCaller) {
  renderer.bind_action(KT_ACTION_CLEAR_DRAWING_BUFFER, &device,
                       kt_action_hook<KT_ACTION_CLEAR_DRAWING_BUFFER>(throwing_clear));
  EXPECT_THROW(kt_render<KT_ACTION_CLEAR_DRAWING_BUFFER>(renderer), std::runtime_error);
}

}  // namespace
