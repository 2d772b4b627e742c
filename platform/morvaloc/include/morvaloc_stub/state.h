// Test state of the language library stand-in: the host language and the help requests.
// test_state::reset() forgets the help requests and sets the language back to "en".
#pragma once

#include <string>
#include <vector>

#include <morvaloc.h>
#include <test_state/test_state.h>

namespace morvaloc_stub {

// A help request that _DoHtmlHelp received.
struct HelpRequest {
  std::wstring file;  // empty for null
  std::wstring page;  // empty for null
  int command;
};

// The help requests in the order they came.
MORVALOC_API std::vector<HelpRequest> help_requests();

// The language GetLanguage answers until the next reset.
MORVALOC_API void set_language(const std::wstring& language);

}  // namespace morvaloc_stub
