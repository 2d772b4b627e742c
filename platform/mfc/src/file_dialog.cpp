// CFileDialog, headless: DoModal records the dialog as m_ofn describes it and answers the path or
// cancel that a test queued.
#include <afxdlgs.h>

#include <algorithm>
#include <cwchar>

#include "file_dialog_state.h"

namespace {

// The longest filter read back for the record, in characters.
constexpr size_t kMaxFilter = 32768;

// A null field is recorded as an empty string, so each record field is a plain string.
std::wstring text_or_empty(LPCWSTR text) { return text ? text : L""; }

// The filter's pairs in the constructor's form: "description|pattern|...|" and a closing "|".
std::wstring filter_with_bars(LPCWSTR filter) {
  std::wstring text;
  if (!filter) return text;
  // The loop walks the double-NUL list one string at a time and stops at the empty string that
  // ends it. For example, "Text\0*.txt\0\0" is read as length 4, giving at=5, then length 5,
  // giving at=11. filter[11] is NUL, so the result is "Text|*.txt||".
  for (size_t at = 0; at < kMaxFilter && filter[at] != L'\0';) {
    const size_t length = wcsnlen(filter + at, kMaxFilter - at);
    text.append(filter + at, length).push_back(L'|');
    at += length + 1;
  }
  return text + L'|';
}

// The position just past the last separator of `path`.
size_t name_start(const std::wstring& path) {
  const size_t last = path.find_last_of(L"\\/");
  // For "C:\a\b.txt", the last backslash is at 4, so the name starts at 5. A path with no
  // separator starts its name at 0.
  return last == std::wstring::npos ? 0 : last + 1;
}

}  // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR defaultExtension, LPCTSTR fileName, DWORD flags,
                         LPCTSTR filter, CWnd* parentWnd, DWORD size, BOOL bVistaStyle)
    : CCommonDialog(parentWnd), m_ofn{}, m_bOpenFileDialog(bOpenFileDialog), m_bVistaStyle(bVistaStyle != FALSE) {
  // Both buffers start empty, so GetPathName gives "" when no file name was given.
  m_szFileName[0] = m_szFileTitle[0] = L'\0';
  if (fileName) {
    // The copy stops at MAX_PATH-1 and is terminated by hand, because wcsncpy leaves a long source
    // unterminated.
    wcsncpy(m_szFileName, fileName, MAX_PATH - 1);
    m_szFileName[MAX_PATH - 1] = L'\0';
  }
  if (filter) {
    // Bars become NULs in m_filter, so "A|*.a||" turns into the double-NUL list that
    // m_ofn.lpstrFilter points into. m_filter must stay unchanged while m_ofn refers to it.
    m_filter = filter;
    for (wchar_t& character : m_filter) {
      if (character == L'|') character = L'\0';
    }
  }
  // A size of 0 stands for sizeof(OPENFILENAME).
  m_ofn.lStructSize = size != 0 ? size : sizeof(OPENFILENAME);
  m_ofn.lpstrFilter = filter ? m_filter.c_str() : nullptr;
  m_ofn.lpstrFile = m_szFileName;
  m_ofn.nMaxFile = MAX_PATH;
  m_ofn.lpstrFileTitle = m_szFileTitle;
  m_ofn.nMaxFileTitle = MAX_PATH;
  m_ofn.Flags = flags;
  m_ofn.lpstrDefExt = defaultExtension;
}

INT_PTR CFileDialog::DoModal() {
  // The owner is read when the dialog runs, not when it is built.
  m_ofn.hwndOwner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
  mfc_stub::File_Dialog_Record shown{};
  shown.open = m_bOpenFileDialog != FALSE;
  shown.defaultExtension = text_or_empty(m_ofn.lpstrDefExt);
  shown.fileName = std::wstring(GetPathName());
  shown.flags = m_ofn.Flags;
  shown.filter = filter_with_bars(m_ofn.lpstrFilter);
  shown.initialFolder = text_or_empty(m_ofn.lpstrInitialDir);
  shown.title = text_or_empty(m_ofn.lpstrTitle);
  shown.vistaStyle = m_bVistaStyle;
  // The dialog counts as cancelled unless a usable path is answered.
  shown.result = IDCANCEL;

  // The outer optional says whether anything was queued, and the inner one holds a path or a
  // cancel. Both "nothing queued" and a queued cancel give IDCANCEL, but `answered` tells them
  // apart.
  const std::optional<std::optional<std::wstring>> answer = mfc_file_dialogs::next_answer();
  shown.answered = answer.has_value();
  // The path must fit with its terminator (size < nMaxFile). A longer answer is treated as a
  // cancel.
  if (answer && *answer && m_ofn.lpstrFile && (*answer)->size() < m_ofn.nMaxFile) {
    const std::wstring& path = **answer;
    wmemcpy(m_ofn.lpstrFile, path.c_str(), path.size() + 1);
    const size_t name = name_start(path);
    const size_t dot = path.find_last_of(L'.');
    m_ofn.nFileOffset = static_cast<WORD>(name);
    // For "C:\d\x.tar.gz", the name starts at 5 and the last dot is at 10, so the extension offset
    // is 11. A dot before the name, as in "C:\d.e\x", points the offset at the terminator instead.
    m_ofn.nFileExtension = static_cast<WORD>(dot != std::wstring::npos && dot >= name ? dot + 1 : path.size());
    if (m_ofn.lpstrFileTitle && m_ofn.nMaxFileTitle > 0) {
      // The title is the name part, cut down to fit nMaxFileTitle.
      const size_t length = std::min<size_t>(path.size() - name, m_ofn.nMaxFileTitle - 1);
      wmemcpy(m_ofn.lpstrFileTitle, path.c_str() + name, length);
      m_ofn.lpstrFileTitle[length] = L'\0';
    }
    shown.result = IDOK;
    shown.path = path;
  }
  mfc_file_dialogs::record(shown);
  return shown.result;
}

CString CFileDialog::GetPathName() const {
  if (!m_ofn.lpstrFile) return CString();
  // wcsnlen is bounded by nMaxFile, so an unterminated buffer is read only up to its size.
  return CString(m_ofn.lpstrFile, static_cast<int>(wcsnlen(m_ofn.lpstrFile, m_ofn.nMaxFile)));
}

CString CFileDialog::GetFileName() const {
  const std::wstring path(GetPathName());
  return CString(path.c_str() + name_start(path));
}

CString CFileDialog::GetFileExt() const {
  const std::wstring name(GetFileName());
  const size_t dot = name.find_last_of(L'.');
  // The extension comes from the name part only: "a.b.c" gives "c", and a name with no dot gives
  // an empty string.
  return dot == std::wstring::npos ? CString() : CString(name.c_str() + dot + 1);
}

CString CFileDialog::GetFileTitle() const {
  const std::wstring name(GetFileName());
  // With no dot, substr gets npos and keeps the whole name. "a.b.c" gives "a.b".
  return CString(name.substr(0, name.find_last_of(L'.')).c_str());
}
