// CString: the class library's wide text with the operations the plug-in uses. Included by
// afxwin.h; include that.
#pragma once

#include <string>

class MFC_API CString {
 public:
  CString() = default;
  CString(LPCTSTR text);  // null: empty
  CString(LPCTSTR text, int length);
  CString(TCHAR character, int repeat = 1);
  CString(const CString&) = default;
  CString& operator=(const CString&) = default;
  CString& operator=(LPCTSTR text);
  CString& operator=(TCHAR character);

  // The text, terminated; valid until the string changes.
  operator LPCTSTR() const { return m_text.c_str(); }
  int GetLength() const { return static_cast<int>(m_text.size()); }
  BOOL IsEmpty() const { return m_text.empty(); }
  void Empty() { m_text.clear(); }
  // The character at `index` (0 to GetLength() - 1; anything else aborts, as the library asserts).
  TCHAR GetAt(int index) const;
  TCHAR operator[](int index) const { return GetAt(index); }
  void SetAt(int index, TCHAR character);

  // The first `count` characters, the characters from `first` on, `count` of them from `first`;
  // counts and positions are brought into the text (negative ones count as 0).
  CString Left(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Right(int count) const;
  // Position of the first `what` at or after `start`, -1 when there is none.
  int Find(TCHAR what, int start = 0) const;
  int Find(LPCTSTR what, int start = 0) const;

  // Formats as the C library's wide printf, where "%s" and "%c" take a wide text and character
  // ("%hs" and "%hc" narrow ones). A format that cannot be produced leaves the string empty.
  void Format(LPCTSTR format, ...);
  // Loads string `id` of the current resource module (AfxGetResourceHandle); FALSE, and the
  // string emptied, when it is missing.
  BOOL LoadString(UINT id);

  // <0, 0 or >0 as the text sorts before, with or after `other` (by character code; NoCase folds
  // letters to lower case first).
  int Compare(LPCTSTR other) const;
  int CompareNoCase(LPCTSTR other) const;

  CString& operator+=(const CString& text);
  CString& operator+=(LPCTSTR text);
  CString& operator+=(TCHAR character);

  // A writable buffer of at least `minLength` characters plus the terminator; ReleaseBuffer takes
  // its text up to `newLength` characters (-1: up to the terminator) back into the string.
  LPTSTR GetBuffer(int minLength);
  LPTSTR GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);

 private:
  std::wstring m_text;
};

MFC_API CString operator+(const CString& left, const CString& right);
MFC_API CString operator+(const CString& left, LPCTSTR right);
MFC_API CString operator+(LPCTSTR left, const CString& right);
MFC_API CString operator+(const CString& left, TCHAR right);
MFC_API bool operator==(const CString& left, const CString& right);
MFC_API bool operator==(const CString& left, LPCTSTR right);
MFC_API bool operator==(LPCTSTR left, const CString& right);
inline bool operator!=(const CString& left, const CString& right) { return !(left == right); }
inline bool operator!=(const CString& left, LPCTSTR right) { return !(left == right); }
inline bool operator!=(LPCTSTR left, const CString& right) { return !(left == right); }
