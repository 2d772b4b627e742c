// Combo boxes: items with data, the selection, prefix search, the drop-down state, owner drawing.
#include <algorithm>
#include <cwctype>
#include <string_view>

#include "control_notify.h"
#include "window_classes.h"

namespace win32_windows {

namespace {

// Owner-drawn boxes without CBS_HASSTRINGS keep item data where others keep texts.
bool keeps_strings(const Window& window) {
  // True for a box that is not owner-drawn, or one that is owner-drawn but keeps strings. Only an
  // owner-drawn box without CBS_HASSTRINGS stores data in place of text.
  return (window.style & CBS_OWNERDRAWFIXED) == 0 || (window.style & CBS_HASSTRINGS) != 0;
}

// Both bits of CBS_DROPDOWNLIST must be set; a style with only one of them does not count as a
// list.
bool is_list(const Window& window) { return (window.style & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST; }

// WPARAM is unsigned, so an index of -1 wraps to its largest value and is invalid.
bool valid_index(const ComboBoxState& box, WPARAM index) { return index < box.items.size(); }

ComboItem item_from(const Window& window, LPARAM lParam) {
  // A box without strings stores lParam itself as the item's data. A box with strings copies the
  // text, turns null into an empty text, and starts the data at 0.
  if (!keeps_strings(window)) return {L"", lParam};
  const auto* text = reinterpret_cast<const wchar_t*>(lParam);
  return {text ? text : L"", 0};
}

LRESULT insert(const Window& window, ComboBoxState& box, WPARAM where, LPARAM lParam) {
  const size_t index = where == static_cast<WPARAM>(-1) ? box.items.size() : where;
  // Index equal to the count is allowed and appends.
  if (index > box.items.size()) return CB_ERR;
  box.items.insert(box.items.begin() + static_cast<std::ptrdiff_t>(index), item_from(window, lParam));
  // The selected item stays selected: selection 2 with an insert at 1 becomes 3. An insert at the
  // selection's own index also shifts it, and CB_ERR, being -1, never moves.
  if (box.selection >= static_cast<int>(index)) ++box.selection;
  return static_cast<LRESULT>(index);
}

LRESULT remove(ComboBoxState& box, WPARAM index) {
  if (!valid_index(box, index)) return CB_ERR;
  box.items.erase(box.items.begin() + static_cast<std::ptrdiff_t>(index));
  if (box.selection == static_cast<int>(index)) {
    box.selection = CB_ERR;
  } else if (box.selection > static_cast<int>(index)) {
    --box.selection;
  }
  // Answers the remaining count. For example, with 5 items and selection 3, removing index 1
  // leaves selection 2 and returns 4.
  return static_cast<LRESULT>(box.items.size());
}

bool starts_with_ignoring_case(std::wstring_view text, std::wstring_view prefix) {
  return prefix.size() <= text.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](wchar_t a, wchar_t b) {
           // Case is folded one unit at a time by towlower, following the current C locale.
           return std::towlower(static_cast<wint_t>(a)) == std::towlower(static_cast<wint_t>(b));
         });
}

// The first item after `start` (-1 or past the end: from the first) that begins with the prefix,
// compared without regard to case, going round once; by equal item data for a box without strings.
// An empty prefix finds nothing, so that loading an empty text leaves a selection as it is.
LRESULT find(const Window& window, const ComboBoxState& box, WPARAM start, LPARAM lParam) {
  const size_t count = box.items.size();
  // Any start that is not a valid index, -1 included, begins at item 0. With 4 items and start 2,
  // the search visits 3, 0, 1, then 2.
  const size_t first = valid_index(box, start) ? start + 1 : 0;
  const auto* prefix = reinterpret_cast<const wchar_t*>(lParam);
  if (keeps_strings(window) && (prefix == nullptr || prefix[0] == L'\0')) return CB_ERR;
  // With no items the loop does not run, so the modulo below never divides by zero.
  for (size_t step = 0; step < count; ++step) {
    const size_t index = (first + step) % count;
    const ComboItem& item = box.items[index];
    const bool found = keeps_strings(window) ? starts_with_ignoring_case(item.text, prefix)
                                             : item.data == lParam;
    if (found) return static_cast<LRESULT>(index);
  }
  return CB_ERR;
}

LRESULT item_text(const Window& window, const ComboBoxState& box, WPARAM index, LPARAM buffer) {
  if (!valid_index(box, index)) return CB_ERR;
  const ComboItem& item = box.items[index];
  if (!keeps_strings(window)) {
    // Without strings, the raw bytes of the data go to the buffer and their size is the answer.
    if (buffer) std::copy_n(reinterpret_cast<const char*>(&item.data), sizeof item.data, reinterpret_cast<char*>(buffer));
    return sizeof item.data;
  }
  if (auto* out = reinterpret_cast<wchar_t*>(buffer)) {
    // The buffer must hold the text plus its terminator. CB_GETLBTEXTLEN passes a null buffer to
    // get only the length.
    item.text.copy(out, item.text.size());
    out[item.text.size()] = L'\0';
  }
  return static_cast<LRESULT>(item.text.size());
}

// The text of a drop-down list: its selected item's.
std::wstring list_text(const Window& window, const ComboBoxState& box) {
  // Empty when nothing is selected or the box keeps data instead of texts.
  if (box.selection == CB_ERR || !keeps_strings(window)) return L"";
  return box.items[static_cast<size_t>(box.selection)].text;
}

std::optional<LRESULT> answer_message(Window& window, ComboBoxState& box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case CB_ADDSTRING:
      return insert(window, box, static_cast<WPARAM>(-1), lParam);
    case CB_INSERTSTRING:
      return insert(window, box, wParam, lParam);
    case CB_DELETESTRING:
      return remove(box, wParam);
    case CB_RESETCONTENT:
      box.items.clear();
      box.selection = CB_ERR;
      return CB_OKAY;
    case CB_GETCOUNT:
      return static_cast<LRESULT>(box.items.size());
    case CB_GETCURSEL:
      return box.selection;
    case CB_SETCURSEL:
      // An invalid index clears the selection, and the answer is then CB_ERR.
      box.selection = valid_index(box, wParam) ? static_cast<int>(wParam) : CB_ERR;
      return box.selection;
    case CB_GETLBTEXT:
      return item_text(window, box, wParam, lParam);
    case CB_GETLBTEXTLEN:
      return item_text(window, box, wParam, 0);
    case CB_GETITEMDATA:
      return valid_index(box, wParam) ? box.items[wParam].data : CB_ERR;
    case CB_SETITEMDATA:
      if (!valid_index(box, wParam)) return CB_ERR;
      box.items[wParam].data = lParam;
      return CB_OKAY;
    case CB_FINDSTRING:
      return find(window, box, wParam, lParam);
    case CB_SELECTSTRING: {
      const LRESULT found = find(window, box, wParam, lParam);
      // The selection changes only on a match; otherwise it stays as it was.
      if (found != CB_ERR) box.selection = static_cast<int>(found);
      return found;
    }
    case CB_GETDROPPEDSTATE:
      return box.dropped ? TRUE : FALSE;
    case CB_GETITEMHEIGHT:
      // -1 asks for the height of the field, and any other value for the item height. Index 0 is
      // accepted even in an empty box.
      if (wParam == static_cast<WPARAM>(-1)) return box.fieldHeight;
      return wParam == 0 || valid_index(box, wParam) ? box.itemHeight : CB_ERR;
    case CB_SETITEMHEIGHT:
      // Heights from 1 to 255 only; a failed call changes neither height.
      if (lParam <= 0 || lParam > 255) return CB_ERR;
      (wParam == static_cast<WPARAM>(-1) ? box.fieldHeight : box.itemHeight) = static_cast<int>(lParam);
      return CB_OKAY;
    default:
      break;
  }
  // Past this point only the text messages of a drop-down list are answered here; everything else
  // gets nullopt.
  if (!is_list(window)) return std::nullopt;
  // A drop-down list has no text of its own to set.
  switch (message) {
    case WM_SETTEXT:
      return FALSE;
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<wchar_t*>(lParam);
      // With no buffer or a zero size, nothing is written and 0 is returned.
      if (!buffer || wParam == 0) return 0;
      const std::wstring text = list_text(window, box);
      // The text is truncated to leave room for the terminator. For example, "Apple" with wParam 4
      // copies "App" and returns 3.
      const size_t copied = std::min(text.size(), static_cast<size_t>(wParam) - 1);
      text.copy(buffer, copied);
      buffer[copied] = L'\0';
      return static_cast<LRESULT>(copied);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(list_text(window, box).size());
    default:
      return std::nullopt;
  }
}

// Drops the list down or closes it up; answers the notification to send, 0 for none.
WORD show_list(HWND handle, bool down) {
  // Only the state changes inside with_control. The code is returned, so the notification is sent
  // after with_control has returned rather than from within it.
  const std::optional<WORD> code = with_control<ComboBoxState>(handle, [down](Window&, ComboBoxState& box) {
    if (box.dropped == down) return WORD{0};
    box.dropped = down;
    return static_cast<WORD>(down ? CBN_DROPDOWN : CBN_CLOSEUP);
  });
  // With no combo box state for the handle, no notification is sent.
  return code.value_or(0);
}

}  // namespace

std::optional<LRESULT> combo_box_procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == CB_SHOWDROPDOWN) {
    // Code 0 means the list was already in the requested state, so nothing is sent. The answer is
    // TRUE either way.
    if (const WORD code = show_list(handle, wParam != FALSE)) notify_command(handle, code);
    return TRUE;
  }
  // The outer optional is with_control's and the inner one is answer_message's; either being empty
  // gives nullopt.
  const std::optional<std::optional<LRESULT>> answer = with_control<ComboBoxState>(
      handle, [&](Window& window, ComboBoxState& box) { return answer_message(window, box, message, wParam, lParam); });
  return answer ? *answer : std::nullopt;
}

}  // namespace win32_windows
