// What buttons, combo boxes, edit fields and sliders keep besides the common window fields.
#pragma once

#include <windows.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

namespace win32_windows {

struct ButtonState {
  int check = BST_UNCHECKED;
};

struct ComboItem {
  std::wstring text;  // empty for an owner-drawn box without strings
  LRESULT data = 0;
};

struct ComboBoxState {
  std::vector<ComboItem> items;
  int selection = CB_ERR;
  bool dropped = false;
  int fieldHeight = 16;  // the stand-in's font is 16 pixels high
  int itemHeight = 16;
};

struct EditState {
  size_t limit = 32767;
  size_t selectionStart = 0, selectionEnd = 0;  // within the text; start <= end
};

struct TrackbarState {
  int low = 0, high = 100, position = 0;
  int tickFrequency = 1, pageSize = 20, lineSize = 1;
  std::set<int> ticks;  // set with TBM_SETTIC, strictly inside the range, so bounded by it
  bool needsPaint = true;  // a new slider has not been painted yet
};

}  // namespace win32_windows
