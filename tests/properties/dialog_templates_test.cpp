// The custom-properties and paper dialog templates of the plug-in's resources, made into windows:
// every control with its class, id, text, style and place, in tab order.
#include <gtest/gtest.h>

#include <commctrl.h>
#include <test_state/test_state.h>
#include <win32_stub/state.h>
#include <windows.h>

#include <string>
#include <vector>

#include "host/test_support/staged.h"

namespace {

// One child window as the template should create it; id -1 marks labels and group boxes that are
// not looked up by id.
struct Expected_Control {
  const wchar_t* className;
  int id;
  const wchar_t* text;
  DWORD style;  // besides WS_CHILD | WS_VISIBLE
  int x, y, cx, cy;  // dialog units
};

// A dialog resource: its id, caption and size in dialog units, with its controls in template
// order.
struct Expected_Dialog {
  UINT id;
  const wchar_t* caption;
  int cx, cy;
  std::vector<Expected_Control> controls;
};

// Owner-drawn, fixed-height drop-down list that keeps its strings; shared by the six substitution
// combos.
constexpr DWORD kColorCombo = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP;
// WS_GROUP starts a new tab group at each of these combos: paper type, quality and gamma.
constexpr DWORD kListCombo = CBS_DROPDOWNLIST | WS_VSCROLL | WS_GROUP | WS_TABSTOP;
// Bordered, tab-stopped edit box that scrolls horizontally, used for every number box of the paper
// dialog.
constexpr DWORD kNumberEdit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// The list combo without WS_GROUP, for the paper dialog's three option combos.
constexpr DWORD kOptionCombo = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

// Resource 101, the same id run_dialog queues user actions for; 323 by 275 units makes a 646 by
// 550 pixel window.
const Expected_Dialog kCustomProperties = {
    101,
    L"ZARVO Custom Properties",
    323,
    275,
    {
        {L"Button", -1, L"Print Color Conversion", BS_GROUPBOX, 6, 5, 309, 103},
        {L"Button", 1001, L"Apply Color Conversion", BS_AUTOCHECKBOX | WS_TABSTOP, 65, 15, 85, 10},
        {L"Button", 1005, L"Convert all to black", BS_AUTOCHECKBOX | WS_TABSTOP, 175, 15, 85, 10},
        {L"Button", -1, L"Substitution", BS_GROUPBOX, 15, 25, 250, 77},
        {L"Static", -1, L"Original Screen Color", SS_LEFT | WS_GROUP, 60, 35, 70, 10},
        {L"Static", -1, L"Print Converted Color", SS_LEFT | WS_GROUP, 168, 36, 70, 10},
        {L"Button", 1021, L"Apply", BS_AUTOCHECKBOX | WS_TABSTOP, 20, 48, 33, 10},
        {L"ComboBox", 1004, L"", kColorCombo, 54, 45, 80, 70},
        {L"Static", -1, L"->", SS_LEFT | WS_GROUP, 146, 48, 12, 8},
        {L"ComboBox", 1008, L"", kColorCombo, 164, 46, 80, 70},
        {L"Button", 1022, L"Apply", BS_AUTOCHECKBOX | WS_TABSTOP, 20, 64, 33, 10},
        {L"ComboBox", 1006, L"", kColorCombo, 54, 62, 80, 70},
        {L"Static", -1, L"->", SS_LEFT | WS_GROUP, 146, 64, 12, 8},
        {L"ComboBox", 1009, L"", kColorCombo, 164, 62, 80, 70},
        {L"Button", 1023, L"Apply", BS_AUTOCHECKBOX | WS_TABSTOP, 20, 80, 33, 10},
        {L"ComboBox", 1007, L"", kColorCombo, 54, 78, 80, 70},
        {L"Static", -1, L"->", SS_LEFT | WS_GROUP, 146, 82, 12, 8},
        {L"ComboBox", 1010, L"", kColorCombo, 164, 78, 80, 70},
        {L"Button", -1, L"Print settings", BS_GROUPBOX, 6, 114, 309, 71},
        {L"Button", 1036, L"Cartridge Option", BS_GROUPBOX | WS_GROUP, 11, 124, 300, 35},
        {L"Button", 1037, L"Photo Quality Ink Set", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 16, 140, 86, 10},
        {L"Button", 1038, L"High Speed Ink Set", BS_AUTORADIOBUTTON | WS_TABSTOP, 154, 139, 90, 10},
        {L"Static", 1026, L"Paper Type", SS_LEFT | WS_GROUP, 11, 168, 42, 8},
        {L"ComboBox", 1002, L"", kListCombo, 59, 166, 167, 83},
        {L"Button", 1028, L"Bidirectional Printing", BS_AUTOCHECKBOX | WS_TABSTOP, 233, 166, 78, 10},
        {L"Button", 1035, L"Mode Settings", BS_GROUPBOX | WS_GROUP, 6, 189, 196, 50},
        {L"Static", 1031, L"Quality Selection; High", SS_LEFT | SS_SUNKEN | WS_GROUP, 23, 202, 84, 10},
        {L"ComboBox", 1011, L"", kListCombo, 23, 218, 104, 51},
        {L"Button", 1032, L"Paper Config...", BS_PUSHBUTTON | WS_TABSTOP, 135, 202, 57, 14},
        {L"Static", 1027, L"Gamma", SS_LEFT | WS_GROUP, 212, 195, 29, 8},
        {L"ComboBox", 1012, L"", kListCombo, 244, 193, 65, 50},
        {L"Button", 1033, L"Import...", BS_PUSHBUTTON | WS_TABSTOP, 10, 251, 41, 14},
        {L"Button", 1034, L"Export...", BS_PUSHBUTTON | WS_TABSTOP, 65, 251, 41, 14},
        {L"Button", IDOK, L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 128, 251, 50, 14},
        {L"Button", IDCANCEL, L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, 193, 251, 50, 14},
        {L"Button", 1003, L"Help", BS_PUSHBUTTON | WS_TABSTOP, 258, 251, 50, 14},
    },
};

// Resource 133; here OK and Cancel carry no WS_TABSTOP, unlike the main dialog, and the test
// checks that exact difference.
const Expected_Dialog kPaperConfig = {
    133,
    L"Paper Config",
    219,
    395,
    {
        {L"Button", -1, L"Color Density", BS_GROUPBOX, 7, 5, 206, 49},
        {TRACKBAR_CLASSW, 1034, L"", TBS_AUTOTICKS | WS_TABSTOP, 50, 15, 95, 23},
        {L"Static", -1, L"-50", SS_LEFT, 53, 41, 12, 8},
        {L"Static", -1, L"50", SS_LEFT, 134, 41, 12, 8},
        {L"Edit", 1036, L"", kNumberEdit, 155, 20, 20, 12},
        {L"Static", -1, L"(%)", SS_LEFT, 180, 23, 10, 8},
        {L"Button", -1, L"Drying Time Per Head Pass", BS_GROUPBOX, 6, 58, 207, 48},
        {TRACKBAR_CLASSW, 1038, L"", WS_TABSTOP, 50, 68, 95, 21},
        {L"Static", -1, L"0", SS_LEFT, 57, 93, 8, 8},
        {L"Static", -1, L"50", SS_LEFT, 134, 93, 11, 8},
        {L"Edit", 1037, L"", kNumberEdit, 154, 73, 20, 12},
        {L"Static", -1, L"(0.1sec.)", SS_LEFT, 179, 75, 31, 8},
        {L"Button", -1, L"Paper Feed Adjustment", BS_GROUPBOX, 7, 111, 206, 49},
        {TRACKBAR_CLASSW, 1039, L"", TBS_AUTOTICKS | WS_TABSTOP, 50, 121, 95, 23},
        {L"Static", -1, L"-70", SS_LEFT, 53, 147, 12, 8},
        {L"Static", -1, L"70", SS_LEFT, 134, 147, 12, 8},
        {L"Edit", 1035, L"", kNumberEdit, 155, 126, 20, 12},
        {L"Static", -1, L"(0.01%)", SS_LEFT, 180, 128, 28, 8},
        {L"Button", -1, L"Paper Thickness", BS_GROUPBOX, 7, 165, 206, 30},
        {L"Edit", 1033, L"", kNumberEdit, 62, 177, 20, 12},
        {L"Static", -1, L"(0.1mm)", SS_LEFT, 87, 179, 37, 8},
        {L"Button", -1, L"Paper Suction", BS_GROUPBOX, 7, 201, 206, 50},
        {TRACKBAR_CLASSW, 1040, L"", TBS_AUTOTICKS | WS_TABSTOP, 50, 211, 95, 25},
        {L"Static", -1, L"Standard  -1      -2      -3       -4", SS_LEFT, 44, 239, 106, 8},
        {L"Button", -1, L"Cut Method", BS_GROUPBOX, 7, 255, 206, 32},
        {L"ComboBox", 1032, L"", kOptionCombo, 70, 267, 82, 71},
        {L"Button", -1, L"Platen Gap", BS_GROUPBOX, 7, 293, 206, 32},
        {L"ComboBox", 1041, L"", kOptionCombo, 70, 305, 82, 73},
        {L"Button", -1, L"Eject Roller Type", BS_GROUPBOX, 7, 331, 206, 32},
        {L"ComboBox", 1042, L"", kOptionCombo, 70, 343, 82, 79},
        {L"Button", 1031, L"Reset To Defaults", BS_PUSHBUTTON | WS_TABSTOP, 7, 371, 68, 14},
        {L"Button", IDOK, L"OK", BS_DEFPUSHBUTTON, 93, 371, 50, 14},
        {L"Button", IDCANCEL, L"Cancel", BS_PUSHBUTTON, 161, 371, 50, 14},
    },
};

// Lets GoogleTest show the parameter as "dialog 101" in failure messages instead of a bare
// pointer.
void PrintTo(const Expected_Dialog* dialog, std::ostream* out) { *out << "dialog " << dialog->id; }

// Returns TRUE only for WM_INITDIALOG and FALSE for everything else, so the system does the
// default handling and the controls keep the state their template gives.
INT_PTR CALLBACK accept_initialisation(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

class DialogTemplates : public testing::TestWithParam<const Expected_Dialog*> {
 protected:
  // Loads the staged resource file as a module, so dialogs are built from the plug-in's own
  // templates; a failed assertion here stops the test before any dialog is made.
  void SetUp() override {
    test_state::reset();
    m_library = LoadLibraryW(wide(staged::resource_file()).c_str());
    ASSERT_NE(m_library, nullptr);
  }
  void TearDown() override {
    // The dialog goes first because it was created from the library's resources.
    if (m_dialog) DestroyWindow(m_dialog);
    if (m_library) FreeLibrary(m_library);
    test_state::reset();
  }

  HWND create(UINT id) {
    // The handle is kept so TearDown destroys the dialog even when an assertion ends the test
    // early; no owner window is given.
    m_dialog = CreateDialogParamW(m_library, MAKEINTRESOURCEW(id), nullptr, accept_initialisation, 0);
    return m_dialog;
  }

  HMODULE m_library = nullptr;
  HWND m_dialog = nullptr;
};

// A dialog unit is two of the stand-in's pixels both ways.
constexpr int kPixelsPerUnit = 2;

TEST_P(DialogTemplates, MakeEveryControlAsTheLayoutGives) {
  const Expected_Dialog& want = *GetParam();
  const HWND dialog = create(want.id);
  ASSERT_NE(dialog, nullptr);
  const win32_stub::WindowInfo info = *win32_stub::window_info(dialog);
  EXPECT_EQ(info.text, want.caption);
  // Every dialog has this exact frame style and nothing else.
  EXPECT_EQ(info.style, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
  EXPECT_EQ(info.width, want.cx * kPixelsPerUnit);
  EXPECT_EQ(info.height, want.cy * kPixelsPerUnit);

  // Children come in creation order, which is the tab order; the size check comes first so
  // indexing both vectors by i stays in range.
  const std::vector<win32_stub::WindowInfo> controls = win32_stub::child_windows(dialog);
  ASSERT_EQ(controls.size(), want.controls.size());
  for (size_t i = 0; i < controls.size(); ++i) {
    const Expected_Control& control = want.controls[i];
    SCOPED_TRACE(testing::Message() << "control " << i << ", id " << control.id);
    EXPECT_EQ(controls[i].className, control.className);
    EXPECT_EQ(controls[i].id, control.id);
    EXPECT_EQ(controls[i].text, control.text);
    EXPECT_EQ(controls[i].style, WS_CHILD | WS_VISIBLE | control.style);
    // The four numbers are compared as one vector so a failure shows the whole rectangle at once.
    EXPECT_EQ(std::vector<int>({controls[i].x, controls[i].y, controls[i].width, controls[i].height}),
              std::vector<int>({control.x * kPixelsPerUnit, control.y * kPixelsPerUnit, control.cx * kPixelsPerUnit,
                                control.cy * kPixelsPerUnit}));
    EXPECT_TRUE(controls[i].enabled);
    // Id -1 is shared by many controls, so only real ids are looked up; this also shows no earlier
    // control holds the same id.
    if (control.id != -1) {
      EXPECT_EQ(GetDlgItem(dialog, control.id), controls[i].handle);
    }
  }
}

// Each case is named after its resource id, for example
// Plugin/DialogTemplates.MakeEveryControlAsTheLayoutGives/101.
INSTANTIATE_TEST_SUITE_P(Plugin, DialogTemplates, testing::Values(&kCustomProperties, &kPaperConfig),
                         [](const auto& info) { return std::to_string(info.param->id); });

}  // namespace
