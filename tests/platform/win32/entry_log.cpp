// The log of entry-point calls that the test modules report.
#include "entry_log.h"

extern "C" __attribute__((visibility("default"))) void win32_tests_note_entry(const char* module,
                                                                              HINSTANCE instance, DWORD reason) {
  entry_log::calls().push_back({module, instance, reason});
}

namespace entry_log {

std::vector<Call>& calls() {
  static std::vector<Call> log;
  return log;
}

}  // namespace entry_log
