// CString over a wide standard string; Format maps the library's "%s" onto the C library's wide one.
#include <afxwin.h>

#include <algorithm>
#include <cstdarg>
#include <cwctype>
#include <vector>

#include "window_map.h"

namespace {

// The C library's wide printf takes "%s" and "%c" as narrow; the library's take them as wide and
// "%hs", "%hc" as narrow. Rewrites each conversion accordingly.
std::wstring c_library_format(const wchar_t* format) {
  // As a trace, "%-5s %hs %%" becomes "%-5ls %s %%". Each '%' and its flags are copied, 'l' is
  // added before a plain s or c, the h is dropped from hs or hc, and "%%" is copied whole. Other
  // conversions, and an already-present "%ls", pass through unchanged.
  std::wstring out;
  for (const wchar_t* p = format; *p; ++p) {
    out += *p;
    if (*p != L'%') continue;
    if (p[1] == L'%') {
      out += *++p;
      continue;
    }
    // Flags, width, precision, then an optional length and the conversion.
    while (p[1] && std::wcschr(L"-+ #0123456789.*", p[1])) out += *++p;
    if (p[1] == L'h' && (p[2] == L's' || p[2] == L'c')) {
      ++p;  // narrow: the C library's plain conversion
      out += *++p;
    } else if (p[1] == L's' || p[1] == L'c') {
      out += L'l';
      out += *++p;
    }
  }
  return out;
}

// Characters a formatted text may have at most; beyond that Format gives up.
constexpr size_t kFormatLimit = size_t{1} << 20;

// Out-of-range values are clamped to the string: with size 10, -3 becomes 0 and 15 becomes 10.
size_t clamp_index(int value, size_t size) { return value < 0 ? 0 : std::min(static_cast<size_t>(value), size); }

}  // namespace

CString::CString(LPCTSTR text) : m_text(text ? text : L"") {}
// A null pointer or a length of 0 or less gives empty text. Otherwise exactly `length` characters
// are read from `text`.
CString::CString(LPCTSTR text, int length) : m_text(text && length > 0 ? std::wstring(text, static_cast<size_t>(length)) : L"") {}
// A repeat count of 0 or less gives empty text.
CString::CString(TCHAR character, int repeat) : m_text(repeat > 0 ? static_cast<size_t>(repeat) : 0, character) {}

CString& CString::operator=(LPCTSTR text) {
  m_text = text ? text : L"";
  return *this;
}

CString& CString::operator=(TCHAR character) {
  m_text.assign(1, character);
  return *this;
}

// An index outside the text is reported through fail_assertion instead of reading past the string.
TCHAR CString::GetAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_text.size()) {
    mfc_windows::fail_assertion("CString::GetAt: index " + std::to_string(index) + " outside the text");
  }
  return m_text[static_cast<size_t>(index)];
}

void CString::SetAt(int index, TCHAR character) {
  if (index < 0 || static_cast<size_t>(index) >= m_text.size()) {
    mfc_windows::fail_assertion("CString::SetAt: index " + std::to_string(index) + " outside the text");
  }
  m_text[static_cast<size_t>(index)] = character;
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

// For "abcdef": Mid(2, 10) clamps the count to 4 and gives "cdef". Mid(-1, 2) starts at 0 and
// gives "ab". Mid(9) starts at the end and gives empty text.
CString CString::Mid(int first, int count) const {
  const size_t start = clamp_index(first, m_text.size());
  CString part;
  part.m_text = m_text.substr(start, clamp_index(count, m_text.size() - start));
  return part;
}

// For "abcdef", Right(2) takes from index 4 and gives "ef"; Right(10) and Right(-1) give the whole
// text and empty text respectively.
CString CString::Right(int count) const {
  const size_t length = clamp_index(count, m_text.size());
  CString part;
  part.m_text = m_text.substr(m_text.size() - length);
  return part;
}

int CString::Find(TCHAR what, int start) const {
  // A start equal to the length is allowed and simply finds nothing.
  if (start < 0 || static_cast<size_t>(start) > m_text.size()) return -1;
  const size_t found = m_text.find(what, static_cast<size_t>(start));
  return found == std::wstring::npos ? -1 : static_cast<int>(found);
}

int CString::Find(LPCTSTR what, int start) const {
  if (!what || start < 0 || static_cast<size_t>(start) > m_text.size()) return -1;
  const size_t found = m_text.find(what, static_cast<size_t>(start));
  return found == std::wstring::npos ? -1 : static_cast<int>(found);
}

// vswprintf answers negative both when the text does not fit and when the text cannot be produced
// at all. The buffer therefore doubles from 256 characters, and the last try is made at
// kFormatLimit characters; if that also fails, the text stays empty.
void CString::Format(LPCTSTR format, ...) {
  m_text.clear();
  if (!format) return;
  const std::wstring converted = c_library_format(format);
  std::vector<wchar_t> buffer(256);
  while (buffer.size() <= kFormatLimit) {
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vswprintf(buffer.data(), buffer.size(), converted.c_str(), arguments);
    va_end(arguments);
    if (written >= 0) {
      m_text.assign(buffer.data(), static_cast<size_t>(written));
      return;
    }
    buffer.resize(buffer.size() * 2);  // too small, or a text the C library cannot produce
  }
}

// LoadStringW truncates silently, so a copy that fills size - 1 characters is ambiguous and is
// read again with twice the room. For example, a 4095-character string retries at 8192. A count of
// 0 means there is no such string, giving FALSE and empty text.
BOOL CString::LoadString(UINT id) {
  m_text.clear();
  std::vector<wchar_t> buffer(4096);
  for (;;) {
    const int copied = LoadStringW(AfxGetResourceHandle(), id, buffer.data(), static_cast<int>(buffer.size()));
    if (copied <= 0) return FALSE;
    if (static_cast<size_t>(copied) < buffer.size() - 1) {
      m_text.assign(buffer.data(), static_cast<size_t>(copied));
      return TRUE;
    }
    buffer.resize(buffer.size() * 2);  // cut to fit: read again whole
  }
}

int CString::Compare(LPCTSTR other) const { return std::wcscmp(m_text.c_str(), other ? other : L""); }

// Each pair of characters is lowered and compared until they differ or both end. The answer is
// only -1, 0 or 1, never the difference between the characters.
int CString::CompareNoCase(LPCTSTR other) const {
  const wchar_t* a = m_text.c_str();
  const wchar_t* b = other ? other : L"";
  for (;; ++a, ++b) {
    const wint_t x = std::towlower(static_cast<wint_t>(*a));
    const wint_t y = std::towlower(static_cast<wint_t>(*b));
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) return 0;
  }
}

CString& CString::operator+=(const CString& text) {
  m_text += text.m_text;
  return *this;
}

CString& CString::operator+=(LPCTSTR text) {
  if (text) m_text += text;
  return *this;
}

CString& CString::operator+=(TCHAR character) {
  m_text += character;
  return *this;
}

// The buffer only grows, never shrinks. Writes through the returned pointer must be followed by
// ReleaseBuffer to set the final length.
LPTSTR CString::GetBuffer(int minLength) {
  if (minLength > 0 && static_cast<size_t>(minLength) > m_text.size()) m_text.resize(static_cast<size_t>(minLength));
  return m_text.data();
}

LPTSTR CString::GetBufferSetLength(int length) {
  m_text.resize(length > 0 ? static_cast<size_t>(length) : 0);
  return m_text.data();
}

void CString::ReleaseBuffer(int newLength) {
  // A negative length measures up to the first null character. Otherwise the length is capped at
  // the current size, so this can only shorten the text.
  const size_t length = newLength < 0 ? std::wcslen(m_text.c_str()) : std::min(static_cast<size_t>(newLength), m_text.size());
  m_text.resize(length);
}

CString operator+(const CString& left, const CString& right) {
  CString sum(left);
  return sum += right;
}
CString operator+(const CString& left, LPCTSTR right) {
  CString sum(left);
  return sum += right;
}
CString operator+(LPCTSTR left, const CString& right) {
  CString sum(left);
  return sum += right;
}
CString operator+(const CString& left, TCHAR right) {
  CString sum(left);
  return sum += right;
}
// Compare stops at the first null character, so the length check is what tells "a" apart from a
// CString holding "a", a null and then "b".
bool operator==(const CString& left, const CString& right) { return left.Compare(right) == 0 && left.GetLength() == right.GetLength(); }
bool operator==(const CString& left, LPCTSTR right) { return left.Compare(right) == 0; }
bool operator==(LPCTSTR left, const CString& right) { return right.Compare(left) == 0; }
