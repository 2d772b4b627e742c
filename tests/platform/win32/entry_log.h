// The calls the test modules' entry points make, reported to the test program.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Defined by the test program; the test modules call it from their entry points.
extern "C" void win32_tests_note_entry(const char* module, HINSTANCE instance, DWORD reason);

namespace entry_log {

struct Call {
  std::string module;
  HINSTANCE instance;
  DWORD reason;

  bool operator==(const Call&) const = default;
};

std::vector<Call>& calls();

}  // namespace entry_log
