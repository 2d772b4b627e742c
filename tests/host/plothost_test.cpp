// The host program run as a person runs it, on the staged installation.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "host/test_support/staged.h"

namespace {

struct RunResult {
  int status;
  std::string output;
};

RunResult run_command(const std::string& command) {
  RunResult result{-1, ""};
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> chunk;
  size_t n;
  while ((n = fread(chunk.data(), 1, chunk.size(), pipe)) > 0) result.output.append(chunk.data(), n);
  result.status = pclose(pipe);
  return result;
}

TEST(Plothost, ReportsTheResourceLibraryOfTheStagedPlugin) {
  RunResult r = run_command((staged::host_dir() / "plothost").string());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("Resource library: " + staged::resource_file().string()), std::string::npos) << r.output;
}

TEST(Plothost, ReportsAPluginThatDoesNotLoad) {
  RunResult r = run_command((staged::host_dir() / "plothost").string() + " --plugin /nonexistent/x.mdv");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("did not load"), std::string::npos) << r.output;
}

}  // namespace
