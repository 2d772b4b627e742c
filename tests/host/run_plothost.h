// Runs the staged host program as a person runs it, standard output and standard error kept apart,
// within a time bound.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

struct RunResult {
  int exit_code;  // -1 when the program did not exit by itself (a signal, an abort, the time bound)
  std::string out;
  std::string err;
};

// How long one run of plothost may take before it counts as hung: many times the longest run the
// tests make (about a second in a plain build, some ten times that under the sanitizers).
constexpr std::chrono::seconds kPlothostTimeBound{300};

// Runs plothost with `arguments` (a shell command line's words, quoted by the caller) and the
// shell text `environment` put before the program: environment assignments ("TMPDIR='/tmp/x'",
// quoted by the caller) or a command that sets a limit first ("ulimit -v 200000;"). A run still
// going after `time_bound` fails the test, naming the run, and is killed with all it started.
RunResult run_plothost(const std::string& arguments, const std::string& environment = "",
                       std::chrono::seconds time_bound = kPlothostTimeBound);
// The same with a copy of the host program at `program`, as an installation laid out elsewhere.
RunResult run_host_program(const std::filesystem::path& program, const std::string& arguments,
                           const std::string& environment = "", std::chrono::seconds time_bound = kPlothostTimeBound);

// Runs the shell command line `command` (sh -c) as run_plothost runs plothost: its standard output
// in `out`, within the time bound; the caller sends standard error where it wants it.
RunResult run_shell(const std::string& command, std::chrono::seconds time_bound = kPlothostTimeBound);

// The staged host program, quoted for a shell command line.
std::string quoted_plothost();

// Both outputs, for a failure message.
std::string both(const RunResult& r);
