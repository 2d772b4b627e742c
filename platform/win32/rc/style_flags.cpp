// Tables of style and file type names; the values are those the platform's dialog code reads.
#include "style_flags.h"

namespace win32_rc {

namespace {

struct NamedValue {
  std::string_view name;
  uint32_t value;
};

// Several names share a value because each control class reads the low bits in its own way.
// SS_LEFT and BS_PUSHBUTTON are both 0, and BS_AUTOCHECKBOX and CBS_DROPDOWNLIST are both 3. A
// zero entry adds no bits when OR-ed, so naming it only documents the default.
constexpr NamedValue kStyleFlags[] = {
    // Windows
    {"WS_POPUP", 0x80000000u},
    {"WS_CHILD", 0x40000000u},
    {"WS_VISIBLE", 0x10000000u},
    {"WS_DISABLED", 0x08000000u},
    {"WS_CAPTION", 0x00C00000u},
    {"WS_BORDER", 0x00800000u},
    {"WS_VSCROLL", 0x00200000u},
    {"WS_HSCROLL", 0x00100000u},
    {"WS_SYSMENU", 0x00080000u},
    {"WS_GROUP", 0x00020000u},
    {"WS_TABSTOP", 0x00010000u},
    // Dialogs
    {"DS_MODALFRAME", 0x00000080u},
    {"DS_SETFOREGROUND", 0x00000200u},
    // Static controls
    {"SS_LEFT", 0x00000000u},
    {"SS_CENTER", 0x00000001u},
    {"SS_RIGHT", 0x00000002u},
    {"SS_BITMAP", 0x0000000Eu},
    {"SS_CENTERIMAGE", 0x00000200u},
    {"SS_SUNKEN", 0x00001000u},
    // Buttons
    {"BS_PUSHBUTTON", 0x00000000u},
    {"BS_DEFPUSHBUTTON", 0x00000001u},
    {"BS_AUTOCHECKBOX", 0x00000003u},
    {"BS_GROUPBOX", 0x00000007u},
    {"BS_AUTORADIOBUTTON", 0x00000009u},
    // Combo boxes
    {"CBS_DROPDOWNLIST", 0x00000003u},
    {"CBS_OWNERDRAWFIXED", 0x00000010u},
    {"CBS_HASSTRINGS", 0x00000200u},
    // Edit fields
    {"ES_AUTOHSCROLL", 0x00000080u},
    // Sliders
    {"TBS_AUTOTICKS", 0x00000001u},
};

// File types sit in their own table, so a file type name is not accepted as a style, and a style
// name is not accepted as a file type.
constexpr NamedValue kFileTypes[] = {
    {"VFT_APP", 0x1u},
    {"VFT_DLL", 0x2u},
};

// Linear scan over an array taken by reference, with N deduced. The match is exact and
// case-sensitive. Names are unique within each table, so the order of entries does not change the
// result.
template <size_t N>
std::optional<uint32_t> find(const NamedValue (&table)[N], std::string_view name) {
  for (const NamedValue& entry : table) {
    if (entry.name == name) return entry.value;
  }
  // Reached for any name absent from the table, the empty name included.
  return std::nullopt;
}

}  // namespace

std::optional<uint32_t> find_style_flag(std::string_view name) { return find(kStyleFlags, name); }

std::optional<uint32_t> find_file_type(std::string_view name) { return find(kFileTypes, name); }

}  // namespace win32_rc
