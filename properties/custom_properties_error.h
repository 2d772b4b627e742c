// The error messages of the custom-properties dialog: one caption, the error icon and an OK button,
// owned by the dialog.
#pragma once

#include <afxwin.h>

inline constexpr wchar_t kCustomPropertiesErrorCaption[] = L"Custom Properties Error";

// Shows `text` in a message box owned by `owner`.
inline void ShowCustomPropertiesError(CWnd& owner, LPCTSTR text) {
  owner.MessageBox(text, kCustomPropertiesErrorCaption, MB_ICONERROR | MB_OK);
}
