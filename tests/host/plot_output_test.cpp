// Where plothost plot writes its stream and preview, end to end: standard output and descriptors
// as they stand, pipes and devices as the bytes come, files replaced whole with their mode, nothing
// left behind by a failure or a signal, the preview read from the stream as it goes.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <climits>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "host/png_image.h"
#include "host/test_support/printer_stream.h"
#include "host/test_support/staged.h"
#include "host/test_support/temp_layout.h"
#include "folder_contents.h"
#include "png_pixels.h"
#include "run_plothost.h"

namespace {

// A red triangle across an A4 page: every row differs from the one before it.
constexpr char kTriangle[] = "colour 255 0 0\npolygon 100 100 2800 100 100 4000\n";
constexpr char kA4Rgb360[] = "--media A4_Roll_Paper_Portrait --dpi 360 --colour-system rgb";

std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

class PlotOutput : public ::testing::Test {
 protected:
  PlotOutput() {
    layout.write("in/a.drawing", kTriangle);
    std::filesystem::create_directories(layout.path("out"));
  }

  // plothost plot of the drawing with `options` after it, as shell words.
  std::string plot(const std::string& options) const {
    return quoted_plothost() + " plot " + quoted(layout.path("in/a.drawing")) + " " + kA4Rgb360 + " " + options;
  }
  // The stream and the preview plotted to files, for comparing.
  std::string reference_stream() {
    const RunResult r = run_shell(plot("-o " + quoted(layout.path("ref.prn")) + " --preview " +
                                       quoted(layout.path("ref.png")) + " 2>/dev/null"));
    EXPECT_EQ(r.exit_code, 0);
    return file_bytes(layout.path("ref.prn"));
  }

  TempLayout layout;
};

TEST_F(PlotOutput, StandardOutputAndHeldDescriptorsTakeTheStreamThroughAPipe) {
  const std::string stream = reference_stream();
  ASSERT_GT(stream.size(), 60000u);
  for (const std::string& command :
       {plot("-o /dev/stdout 2>/dev/null | cat"), plot("-o /proc/self/fd/1 2>/dev/null | cat"),
        "{ " + plot("-o /dev/fd/3 3>&1 >/dev/null 2>/dev/null") + "; } | cat"}) {
    const RunResult r = run_shell(command);
    EXPECT_EQ(r.exit_code, 0) << command;
    EXPECT_TRUE(r.out == stream) << command << ": " << r.out.size() << " bytes, expected " << stream.size();
  }
  const RunResult counted = run_shell(plot("-o /dev/stdout 2>/dev/null | wc -c"));
  EXPECT_EQ(std::stoul(counted.out), stream.size());
}

// Standard output that goes to a file is written where it stands: after what was written to it
// before, and at the end of a file it appends to.
TEST_F(PlotOutput, StandardOutputToAFileKeepsWhatCameBefore) {
  const std::string stream = reference_stream();
  const std::filesystem::path log = layout.write("out/log", "earlier\n");
  RunResult r = run_shell(plot("-o /dev/stdout >>" + quoted(log) + " 2>/dev/null"));
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_TRUE(file_bytes(log) == "earlier\n" + stream);
  r = run_shell("{ echo header; " + plot("-o /dev/stdout 2>/dev/null") + "; echo footer; } >" +
                quoted(layout.path("out/f")));
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_TRUE(file_bytes(layout.path("out/f")) == "header\n" + stream + "footer\n");
}

TEST_F(PlotOutput, APreviewIsDrawnFromAStreamThatGoesToAPipeOrDevice) {
  reference_stream();
  const std::string preview = file_bytes(layout.path("ref.png"));
  ASSERT_FALSE(preview.empty());
  const std::filesystem::path fifo = layout.path("out/printer.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::filesystem::path png = layout.path("out/p.png");
  for (const std::string& command :
       {plot("-o /dev/stdout --preview " + quoted(png) + " 2>/dev/null | cat >/dev/null"),
        plot("-o /dev/null --preview " + quoted(png) + " 2>/dev/null"),
        "cat " + quoted(fifo) + " >/dev/null & " + plot("-o " + quoted(fifo) + " --preview " + quoted(png)) +
            " 2>/dev/null; status=$?; wait; exit $status"}) {
    std::filesystem::remove(png);
    const RunResult r = run_shell(command);
    EXPECT_EQ(r.exit_code, 0) << command;
    EXPECT_TRUE(file_bytes(png) == preview) << command;
  }
}

// A preview holds one reduced page whatever the page count: twelve pages of rows that all differ
// plot with a preview in the address space that one page takes, and every page is printed.
TEST_F(PlotOutput, APreviewOfAManyPageDrawingTakesTheMemoryOfOnePage) {
  if (!kAddressSpaceCanBeLimited) GTEST_SKIP() << "the address space cannot be limited under the sanitizers";
  std::string pages = kTriangle;
  for (int page = 2; page <= 12; ++page) pages += "page\ncolour 0 0 255\npolygon 100 100 2800 100 100 4000\n";
  layout.write("in/pages.drawing", pages);
  const std::string command = "ulimit -v 100000; " + quoted_plothost() + " plot " +
                              quoted(layout.path("in/pages.drawing")) + " " + kA4Rgb360 + " -o " +
                              quoted(layout.path("out/a.prn")) + " --preview " + quoted(layout.path("out/a.png"));
  const RunResult r = run_shell(command + " 2>&1");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  std::string error;
  const std::optional<printer_stream::Stream> stream = printer_stream::decode(file_bytes(layout.path("out/a.prn")), &error);
  ASSERT_TRUE(stream) << error;
  ASSERT_EQ(stream->jobs.size(), 12u);
  const std::optional<Png_Image> image = read_png(layout.path("out/a.png"), error);
  ASSERT_TRUE(image) << error;
  // The first page's triangle is red; those of the pages after it are blue.
  EXPECT_EQ(pixel_at(*image, 100, image->height - 100), 0xFF0000FFu);
}

// What was there before stays whole, and nothing is left beside it, when the reader of the stream
// quits or the stream would pass the file-size limit; each is said, with exit status 1.
TEST_F(PlotOutput, AFailedWriteLeavesTheFolderAsItWasAndSaysWhy) {
  layout.write("in/a.drawing", std::string(kTriangle) + "page\n" + kTriangle);
  layout.write("out/a.prn", "the stream of an earlier plot\n");
  layout.write("out/a.png", "the preview of an earlier plot\n");
  const TempLayout scratch;
  const std::string errors = quoted(scratch.path("err"));
  const std::map<std::string, std::string> before = contents_of(layout);
  // The reader takes one byte of a stream far larger than a pipe holds; the plot stops there, as a
  // host stops a plot it can no longer write.
  run_shell("{ " + plot("--dpi 720 -o /dev/stdout --preview " + quoted(layout.path("out/a.png"))) + " 2>" + errors +
            "; echo $? >" + quoted(scratch.path("status")) + "; } | head -c 1 >/dev/null");
  EXPECT_EQ(file_bytes(scratch.path("status")), "1\n");
  std::string err = file_bytes(scratch.path("err"));
  EXPECT_TRUE(err.ends_with("\nplothost: cannot write /dev/stdout: the reading program quit\n")) << err;
  EXPECT_EQ(err.find("page 2 of 2"), std::string::npos) << err;
  EXPECT_EQ(changes(before, contents_of(layout)), "");

  const RunResult r = run_shell("ulimit -f 40; " + plot("-o " + quoted(layout.path("out/a.prn")) + " --preview " +
                                                        quoted(layout.path("out/a.png"))) + " 2>" + errors);
  EXPECT_EQ(r.exit_code, 1);
  err = file_bytes(scratch.path("err"));
  EXPECT_TRUE(err.ends_with("\nplothost: cannot write " + layout.path("out/a.prn").string() + ": File too large\n"))
      << err;
  EXPECT_EQ(changes(before, contents_of(layout)), "");
}

// plothost started directly, with the stopping signals as a terminal would deliver them.
pid_t start(const std::vector<std::string>& arguments) {
  const pid_t child = fork();
  if (child == 0) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return child;
}

// The size of the new file plothost is writing in `folder`, once one holds a byte; 0 when none did
// before the plot ended.
bool wait_for_a_written_new_file(const std::filesystem::path& folder, pid_t child) {
  const auto deadline = std::chrono::steady_clock::now() + kPlothostTimeBound;
  while (std::chrono::steady_clock::now() < deadline) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      std::error_code error;
      if (entry.path().filename().string().starts_with(".") && std::filesystem::file_size(entry.path(), error) > 0) {
        return true;
      }
    }
    if (waitpid(child, nullptr, WNOHANG) == child) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// A plot stopped by a signal while it writes its stream ends as the signal ends a process, and
// leaves the folder as it was: the earlier stream and preview whole, no new file beside them.
TEST_F(PlotOutput, ASignalWhileTheStreamIsWrittenLeavesTheFolderAsItWas) {
  std::string pages = kTriangle;
  for (int page = 2; page <= 8; ++page) pages += std::string("page\n") + kTriangle;
  layout.write("in/a.drawing", pages);
  layout.write("out/a.prn", "the stream of an earlier plot\n");
  layout.write("out/a.png", "the preview of an earlier plot\n");
  const std::map<std::string, std::string> before = contents_of(layout);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    const pid_t child = start({(staged::host_dir() / "plothost").string(), "plot", layout.path("in/a.drawing").string(),
                               "--media", "A4_Roll_Paper_Portrait", "--dpi", "720", "--colour-system", "rgb", "-o",
                               layout.path("out/a.prn").string(), "--preview", layout.path("out/a.png").string()});
    ASSERT_GT(child, 0);
    const bool writing = wait_for_a_written_new_file(layout.path("out"), child);
    kill(child, signal);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(writing) << "the plot ended before a byte of its stream was written";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
    EXPECT_EQ(changes(before, contents_of(layout)), "");
  }
}

// A name left by an earlier run under the process id this run has, and an output name as long as
// the system allows, stop nothing.
TEST_F(PlotOutput, StaleNamesAndNamesAtTheSystemsLimitDoNotStopAPlot) {
  const std::string stream = reference_stream();
  const std::filesystem::path stale = layout.path("out/a.prn.new.");
  RunResult r = run_shell("echo stale >" + quoted(stale) + "$$; exec " + plot("-o " + quoted(layout.path("out/a.prn"))) +
                          " 2>/dev/null");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_TRUE(file_bytes(layout.path("out/a.prn")) == stream);
  const std::filesystem::path longest = layout.path("out/" + std::string(NAME_MAX - 4, 'n') + ".prn");
  r = run_shell(plot("-o " + quoted(longest) + " 2>/dev/null"));
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_TRUE(file_bytes(longest) == stream);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(layout.path("out")), {}), 3);
}

TEST_F(PlotOutput, AReplacedStreamAndPreviewKeepTheirModes) {
  const std::filesystem::path stream = layout.write("out/a.prn", "earlier\n");
  const std::filesystem::path preview = layout.write("out/a.png", "earlier\n");
  ASSERT_EQ(chmod(stream.c_str(), 0600), 0);
  ASSERT_EQ(chmod(preview.c_str(), 0640), 0);
  const RunResult r = run_shell(plot("-o " + quoted(stream) + " --preview " + quoted(preview) + " 2>/dev/null"));
  EXPECT_EQ(r.exit_code, 0);
  struct stat status {};
  ASSERT_EQ(stat(stream.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  ASSERT_EQ(stat(preview.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_NE(file_bytes(stream), "earlier\n");
}

TEST_F(PlotOutput, AWorkingFolderThatIsGoneIsAMessageNotAnAbort) {
  const RunResult r = run_shell("mkdir " + quoted(layout.path("gone")) + " && cd " + quoted(layout.path("gone")) +
                                " && rmdir " + quoted(layout.path("gone")) + " && " + plot("-o out.prn 2>&1"));
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, "plothost: cannot write out.prn: No such file or directory\n");
}

// A name that holds a line break is shown with it escaped, so that it cannot pass for a line of its
// own.
TEST_F(PlotOutput, ControlCharactersOfNamesCannotForgeALine) {
  const std::filesystem::path elsewhere = layout.path("x\nplothost: all fine");
  std::filesystem::create_directories(elsewhere);
  layout.write("x\nplothost: all fine/g.png", "not read");
  std::filesystem::create_symlink(elsewhere / "g.png", layout.path("in/g.png"));
  layout.write("in/a.drawing", "image 0 0 g.png\n");
  const RunResult r = run_shell(plot("-o " + quoted(layout.path("out/a.prn")) + " 2>&1"));
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
  EXPECT_NE(r.out.find(layout.root().string() + "/x\\nplothost: all fine/g.png"), std::string::npos) << r.out;
}

}  // namespace
