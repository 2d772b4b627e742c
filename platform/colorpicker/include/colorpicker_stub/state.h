// Test state of the stand-in colour picker "color.dll". It lives in a small shared library of its
// own (colorpicker_state) that the module and the tests both link, so what the module recorded can
// be read after the module is unloaded. Through the shared test state:
//   "color:DoColorDialog"  queued answers: the colour index the next pickers answer (default: the
//                          index they were given, no change)
// test_state::reset() forgets the calls and the count of InitColorDLL calls.
#pragma once

#include <test_state/test_state.h>

#include <cstdint>
#include <vector>

#define COLORPICKER_API __attribute__((visibility("default")))

namespace colorpicker_stub {

inline constexpr char kDoColorDialog[] = "color:DoColorDialog";

// One call of DoColorDialog.
struct Color_Dialog_Call {
  int32_t index;          // the colour index passed
  int32_t count;          // the third argument (256)
  int32_t reserved1;      // the fourth (0)
  int32_t reserved2;      // the fifth (0)
  bool dcGiven;           // the device-context object and its DC were not null
  bool paletteSelected;   // a palette other than the default palette was selected in the DC
  uint32_t paletteEntries;  // the entries of the palette selected (0 when none was selected)
  int32_t answer;         // what the call answered
};

// The calls in order; at most 1024 are kept, later ones only counted (color_dialog_calls_made).
COLORPICKER_API std::vector<Color_Dialog_Call> color_dialog_calls();
COLORPICKER_API unsigned long color_dialog_calls_made();
// InitColorDLL calls.
COLORPICKER_API unsigned long init_calls();

// The module's side.
COLORPICKER_API void record_init();
// Records a call and answers the index the picker is to answer: a queued answer, else `index`.
COLORPICKER_API int32_t record_color_dialog(Color_Dialog_Call call);

}  // namespace colorpicker_stub
