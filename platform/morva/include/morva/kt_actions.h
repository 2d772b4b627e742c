// The renderer's action table: action numbers, the hook signature of each action, and one table
// entry {object, hook, data word, enabled flag}.
#pragma once

#include <cstdint>

#include "morva/kt_geometry.h"
#include "morva/kt_renderer_options.h"
#include "morva/kt_rendition.h"
#include "morva/kt_shared_image.h"

class KT_Renderer_Data;

// Action numbers as the host's renderer identifies them (the actions a device may take over).
enum KT_Renderer_Action : int32_t {
  KT_ACTION_DCI_POLYTRIANGLE = 13,
  KT_ACTION_DCI_DOT = 87,
  KT_ACTION_IMAGE = 89,
  KT_ACTION_DCI_IMAGE = 91,
  KT_ACTION_RGB32_IMAGE = 97,
  KT_ACTION_INDEX8_IMAGE = 101,
  KT_ACTION_BITONAL_IMAGE = 105,
  KT_ACTION_CLEAR_DRAWING_BUFFER = 114,
};

// A hook as the table stores it; the renderer calls it with the signature of its action.
using KT_Action_Hook = void (*)();

// The signature of each action's hook; every hook takes the entry's object first.
template <int32_t Action>
struct KT_Action_Signature;  // only the actions below have hooks
template <>
struct KT_Action_Signature<KT_ACTION_DCI_POLYTRIANGLE> {
  // Rendition, count of points, the points (a strip: triangle k is points k, k + 1, k + 2).
  using Hook = void (*)(const KT_Renderer_Data*, const KT_Rendition*, int32_t, const KT_DCI_Point*);
};
template <>
struct KT_Action_Signature<KT_ACTION_DCI_DOT> {
  // Rendition, the dot, its colour value (blue lowest) or null for the rendition's colour.
  using Hook = void (*)(const KT_Renderer_Data*, const KT_Rendition*, const KT_DCI_Point*, const uint32_t*);
};
template <>
struct KT_Action_Signature<KT_ACTION_IMAGE> {
  // Rendition, the image's corner in floats, the image.
  using Hook = void (*)(const KT_Renderer_Data*, const KT_Rendition*, const KT_Point*, const KT_Shared_Image*);
};
template <>
struct KT_Action_Signature<KT_ACTION_DCI_IMAGE> {
  // Rendition, the image's corner, the image.
  using Hook = void (*)(const KT_Renderer_Data*, const KT_Rendition*, const KT_DCI_Point*, const KT_Shared_Image*);
};
// Rendition, start corner, end corner, row length in bytes, pixel rows (first row topmost).
using KT_Rectangle_Hook = void (*)(const KT_Renderer_Data*, const KT_Rendition*, const KT_DCI_Point*,
                                   const KT_DCI_Point*, int32_t, const void*);
template <>
struct KT_Action_Signature<KT_ACTION_RGB32_IMAGE> {
  using Hook = KT_Rectangle_Hook;  // four bytes a pixel: blue, green, red, a fourth byte
};
template <>
struct KT_Action_Signature<KT_ACTION_INDEX8_IMAGE> {
  using Hook = KT_Rectangle_Hook;  // one byte a pixel: a palette index
};
template <>
struct KT_Action_Signature<KT_ACTION_BITONAL_IMAGE> {
  // As a rectangle hook, then the bitonal format of the pixels.
  using Hook = void (*)(const KT_Renderer_Data*, const KT_Rendition*, const KT_DCI_Point*, const KT_DCI_Point*,
                        int32_t, const void*, const KT_Bitonal_Format*);
};
template <>
struct KT_Action_Signature<KT_ACTION_CLEAR_DRAWING_BUFFER> {
  using Hook = void (*)(const KT_Renderer_Data*);
};

// `hook` as the table stores it for `Action`; a hook of another signature does not compile.
template <int32_t Action>
KT_Action_Hook kt_action_hook(typename KT_Action_Signature<Action>::Hook hook) noexcept {
  return reinterpret_cast<KT_Action_Hook>(hook);
}

// One entry of the action table. The object and the hook are pointer-sized; the data word and the
// flag keep 32 bits.
struct KT_Action_Entry {
  const KT_Renderer_Data* object = nullptr;  // passed to the hook as its first argument
  KT_Action_Hook hook = nullptr;
  int32_t data = 0;
  int32_t enabled = 0;  // 1 enabled, 0 disabled
};
