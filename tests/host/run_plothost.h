// Runs the staged host program as a person runs it, standard output and standard error kept apart.
#pragma once

#include <string>

struct RunResult {
  int exit_code;  // -1 when the program did not exit by itself (a signal, an abort)
  std::string out;
  std::string err;
};

// Runs plothost with `arguments` (a shell command line's words, quoted by the caller) and the
// shell text `environment` put before the program: environment assignments ("TMPDIR='/tmp/x'",
// quoted by the caller) or a command that sets a limit first ("ulimit -v 200000;").
RunResult run_plothost(const std::string& arguments, const std::string& environment = "");

// Both outputs, for a failure message.
std::string both(const RunResult& r);
