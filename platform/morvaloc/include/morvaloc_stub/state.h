// Test state of the language library stand-in.
#pragma once

#include <string>
#include <vector>

#include <morvaloc.h>

namespace morvaloc_stub {

// A help request that _DoHtmlHelp received.
struct HelpRequest {
  std::wstring file;  // empty for null
  std::wstring page;  // empty for null
  int command;
};

// The help requests in the order they came; reset forgets them.
MORVALOC_API std::vector<HelpRequest> help_requests();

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
