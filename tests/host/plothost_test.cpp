// The host program run as a person runs it, on the staged installation.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "host/test_support/staged.h"
#include "host/test_support/temp_layout.h"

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

TEST(Plothost, DescribesThePrinterOfTheStagedPlugin) {
  RunResult r = run_command((staged::host_dir() / "plothost").string() + " describe");
  ASSERT_EQ(r.status, 0) << r.output;
  for (const std::string& line : {"Resource library: " + staged::resource_file().string(),
                                  std::string("Model: ZARVO LX9R\n"), std::string("Family: ZARVO LX9R Series\n"),
                                  std::string("Maker:  - by ZARVO\n"), std::string("Locale: 4B00409\n"),
                                  std::string("Help: drv_zarvo_lx9r_en.chm, page html/menu01\n"),
                                  std::string("Media source P0:\n  Letter_Roll_Paper"),
                                  std::string("Media source P1:\n  Letter_Roll_Borderless_Portrait"),
                                  std::string("Media source P2:\n  Letter_Manual_Feed"),
                                  std::string("Media source P3:\n  Letter_Paper_Tray"),
                                  std::string("  A4_Roll_Paper_Portrait                   printable 3.00-207.00 x 3.00-294.00 mm"),
                                  std::string("Resolution entry 4: bitonal, colour, 720x720 dpi; 360x360 dpi")}) {
    EXPECT_NE(r.output.find(line), std::string::npos) << "missing: " << line << "\n" << r.output;
  }
}

TEST(Plothost, ReportsAFailureRecordFromThePlugin) {
  TempLayout layout;
  std::string plugin = layout.copy(staged::plugin_file(), "plotters/" + staged::plugin_file_name()).string();
  layout.copy(staged::resource_file(), "plotters/" + staged::resource_subfolder() + staged::resource_file_name());
  RunResult r = run_command((staged::host_dir() / "plothost").string() + " describe --plugin " + plugin);
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("INTERNAL ERROR - Driver initialization failure "
                          "(KT_RASTER_Plotter_Definition::initMetaCaps, DRC File)"),
            std::string::npos)
      << r.output;
}

TEST(Plothost, ReportsAPluginThatDoesNotLoad) {
  RunResult r = run_command((staged::host_dir() / "plothost").string() + " --plugin /nonexistent/x.mdv");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("did not load"), std::string::npos) << r.output;
}

}  // namespace
