// The help viewer: this host has none to open, so requests are recorded for tests and shown on
// standard error for a person running the host program.
#include <cstdio>

#include <morvaloc.h>
#include <morvaloc_stub/state.h>

#include "help_log.h"

std::vector<morvaloc_stub::HelpRequest>& help_log() {
  static std::vector<morvaloc_stub::HelpRequest> requests;
  return requests;
}

bool _DoHtmlHelp(const wchar_t* file, const wchar_t* page, int command) {
  morvaloc_stub::HelpRequest request{file ? file : L"", page ? page : L"", command};
  std::fwprintf(stderr, L"help: %ls, page %ls\n", request.file.c_str(), request.page.c_str());
  help_log().push_back(request);
  return true;
}

namespace morvaloc_stub {
std::vector<HelpRequest> help_requests() { return help_log(); }
}  // namespace morvaloc_stub
