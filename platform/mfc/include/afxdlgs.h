// The class library's common dialogs: CFileDialog. Headless: DoModal shows nothing; it records the
// dialog and answers what a test queued (mfc_stub/file_dialogs.h).
#pragma once

#include <afxwin.h>
#include <commdlg.h>

#include <string>

// The base of the system's common dialogs: a dialog without a template of its own.
class MFC_API CCommonDialog : public CDialog {
 public:
  explicit CCommonDialog(CWnd* parentWnd) { m_pParentWnd = parentWnd; }
};

class MFC_API CFileDialog : public CCommonDialog {
 public:
  // bOpenFileDialog: an open dialog (TRUE) or a save dialog. defaultExtension: added to a typed name
  // without one. fileName: the initial name (cut to MAX_PATH - 1 characters). flags: OFN_*, kept
  // in m_ofn.Flags as given. filter: pairs of description and pattern separated by "|", ending
  // with "||". The size and style are kept for the record.
  explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR defaultExtension = nullptr, LPCTSTR fileName = nullptr,
                       DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                       CWnd* parentWnd = nullptr, DWORD size = 0, BOOL bVistaStyle = TRUE);

  // Shows the dialog as m_ofn describes it now: IDOK with the chosen full path in m_ofn.lpstrFile
  // (and its file name in m_ofn.lpstrFileTitle), or IDCANCEL with m_ofn unchanged. A queued path
  // that does not fit m_ofn.lpstrFile (nMaxFile characters, terminator included) answers IDCANCEL,
  // as the system's dialog refuses a buffer too small.
  INT_PTR DoModal() override;

  // The text of m_ofn.lpstrFile (the chosen full path after IDOK); its file name with extension
  // (after the last "\" or "/"); that name's extension without the dot (empty when it has none);
  // the name without its extension.
  CString GetPathName() const;
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  OPENFILENAME& GetOFN() { return m_ofn; }

  OPENFILENAME m_ofn;
  BOOL m_bOpenFileDialog;

 private:
  bool m_bVistaStyle;
  std::wstring m_filter;  // the filter with its bars turned into terminators
  wchar_t m_szFileName[MAX_PATH];
  wchar_t m_szFileTitle[MAX_PATH];
};
