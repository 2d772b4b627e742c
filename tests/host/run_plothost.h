// Runs the staged host program as a person runs it, standard output and standard error kept apart.
#pragma once

#include <string>

struct RunResult {
  int exit_code;  // -1 when the program did not exit by itself (a signal, an abort)
  std::string out;
  std::string err;
};

// Runs plothost with `arguments` (a shell command line's words, quoted by the caller).
RunResult run_plothost(const std::string& arguments);

// Both outputs, for a failure message.
std::string both(const RunResult& r);
