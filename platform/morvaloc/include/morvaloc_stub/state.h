// Test state of the language library stand-in.
#pragma once

#include <string>

#include <morvaloc.h>

namespace morvaloc_stub {

// The language GetLanguage answers; "en" after reset.
MORVALOC_API void set_language(const std::wstring& language);
MORVALOC_API void reset();

// Sets the language for the life of the guard, then restores the previous one.
class LanguageGuard {
 public:
  explicit LanguageGuard(const std::wstring& language) : m_previous(GetLanguage()) { set_language(language); }
  ~LanguageGuard() { set_language(m_previous); }
  LanguageGuard(const LanguageGuard&) = delete;
  LanguageGuard& operator=(const LanguageGuard&) = delete;

 private:
  std::wstring m_previous;
};

}  // namespace morvaloc_stub
