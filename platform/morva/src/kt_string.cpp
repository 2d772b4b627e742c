// The host's string storage, copy, concatenate and printf-style Format.
#include "morva/kt_string.h"

#include <algorithm>
#include <cstdarg>
#include <cwchar>
#include <new>
#include <string>
#include <vector>

namespace {

// A new zero-terminated copy of `first` followed by `second` (either may be null), or null when
// both are empty.
wchar_t* joined_copy(const wchar_t* first, const wchar_t* second) {
  const std::size_t first_length = first != nullptr ? std::wcslen(first) : 0;
  const std::size_t second_length = second != nullptr ? std::wcslen(second) : 0;
  if (first_length + second_length == 0) return nullptr;
  wchar_t* text = new wchar_t[first_length + second_length + 1];
  std::wmemcpy(text, first != nullptr ? first : L"", first_length);
  std::wmemcpy(text + first_length, second != nullptr ? second : L"", second_length);
  text[first_length + second_length] = L'\0';
  return text;
}

// The host's formats read "%s" as a wide text and "%c" as a wide character; the C library's wide
// printf reads them as narrow ones. Gives such conversions the "l" length of the wide forms.
std::wstring wide_conversions(const wchar_t* format) {
  std::wstring result;
  const wchar_t* at = format;
  while (*at != L'\0') {
    if (*at != L'%') {
      result += *at++;
      continue;
    }
    result += *at++;
    // Flags, width and precision pass unchanged.
    while (*at != L'\0' && std::wcschr(L"-+ #'.*0123456789", *at) != nullptr) result += *at++;
    const bool has_length = *at != L'\0' && std::wcschr(L"hlLqjzt", *at) != nullptr;
    while (*at != L'\0' && std::wcschr(L"hlLqjzt", *at) != nullptr) result += *at++;
    if (!has_length && (*at == L's' || *at == L'c')) result += L'l';
    if (*at != L'\0') result += *at++;
  }
  return result;
}

}  // namespace

KT_String::KT_String(const wchar_t* text) : m_text(joined_copy(text, nullptr)), m_host_word(-1) {}

KT_String::KT_String(const KT_String& other) : KT_String(other.m_text) {}

KT_String::~KT_String() { delete[] m_text; }

void KT_String::replace(wchar_t* text) noexcept {
  delete[] m_text;
  m_text = text;
}

void KT_String::copy(const KT_String& other) { copy(other.m_text); }

void KT_String::copy(const wchar_t* text) { replace(joined_copy(text, nullptr)); }

void KT_String::concatenate(const KT_String& other) { concatenate(other.m_text); }

void KT_String::concatenate(const wchar_t* text) { replace(joined_copy(m_text, text)); }

int KT_String::Format(const wchar_t* format, ...) {
  if (format == nullptr) {
    replace(nullptr);
    return -1;
  }
  const std::wstring wide_format = wide_conversions(format);
  // vswprintf answers -1 both for a result that does not fit and for a bad format, so the buffer
  // grows until the limit before the format is taken as bad.
  std::vector<wchar_t> buffer(256);
  for (;;) {
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vswprintf(buffer.data(), buffer.size(), wide_format.c_str(), arguments);
    va_end(arguments);
    if (written >= 0) {
      copy(buffer.data());
      return written;
    }
    if (buffer.size() > kFormatLimit) {
      replace(nullptr);
      return -1;
    }
    buffer.resize(std::min(buffer.size() * 2, kFormatLimit + 1));
  }
}

void* KT_String::operator new(std::size_t size) { return ::operator new(size); }

void KT_String::operator delete(void* memory) noexcept { ::operator delete(memory); }
