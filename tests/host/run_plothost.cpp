// Running the staged plothost through the shell.
#include "run_plothost.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "host/test_support/staged.h"
#include "host/test_support/temp_layout.h"

RunResult run_plothost(const std::string& arguments, const std::string& environment) {
  RunResult result{-1, "", ""};
  TempLayout scratch;
  const std::string errors = scratch.path("stderr").string();
  const std::string program = (staged::host_dir() / "plothost").string();
  const std::string command = environment + " '" + program + "' " + arguments + " 2>'" + errors + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> chunk;
  size_t n;
  while ((n = fread(chunk.data(), 1, chunk.size(), pipe)) > 0) result.out.append(chunk.data(), n);
  const int status = pclose(pipe);
  if (status != -1 && WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  std::ostringstream err;
  err << std::ifstream(errors).rdbuf();
  result.err = err.str();
  return result;
}

std::string both(const RunResult& r) { return "stdout:\n" + r.out + "stderr:\n" + r.err; }
