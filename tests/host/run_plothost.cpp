// Running the staged plothost through the shell, in a process group of its own that a hung run is
// killed with.
#include "run_plothost.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <thread>

#include "host/test_support/staged.h"
#include "host/test_support/temp_layout.h"

namespace {

// Standard output of the run until it ends or the deadline passes; false when the deadline passed.
bool read_until(int pipe, std::chrono::steady_clock::time_point deadline, std::string& out) {
  // Output arrives in chunks of at most 4096 bytes, each appended to `out` as it comes, so a run
  // that writes more than the pipe holds is drained while it runs instead of blocking on a full
  // pipe.
  std::array<char, 4096> chunk;
  for (;;) {
    // The time left is worked out again on every pass, so retries after an interrupt and many
    // small reads all count against the one deadline.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    pollfd ready{pipe, POLLIN, 0};
    // Each poll waits at most a second or the time left, whichever is less: with 2500 ms left it
    // waits 1000 ms, then checks the deadline again. The cap also keeps the value within an int
    // for any time bound.
    const int polled = poll(&ready, 1, static_cast<int>(std::min<long long>(left, 1000)));
    // A poll error other than an interrupt ends the reading as if the output had ended, so the
    // caller goes on to wait for the exit.
    if (polled < 0 && errno != EINTR) return true;
    if (polled <= 0) continue;
    const ssize_t count = read(pipe, chunk.data(), chunk.size());
    if (count < 0 && errno == EINTR) continue;
    // Zero is end of file, which comes only when every copy of the write end is closed, that is
    // the shell and anything it started that kept its standard output; a read error ends the
    // reading too.
    if (count <= 0) return true;
    out.append(chunk.data(), static_cast<size_t>(count));
  }
}

// The run's exit status once it has exited; false when the deadline passed first.
bool wait_until(pid_t child, std::chrono::steady_clock::time_point deadline, int& status) {
  for (;;) {
    // WNOHANG checks without blocking. An error other than an interrupt also counts as ended,
    // leaving `status` as it was.
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child || (done < 0 && errno != EINTR)) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

RunResult run_plothost(const std::string& arguments, const std::string& environment,
                       std::chrono::seconds time_bound) {
  return run_host_program(staged::host_dir() / "plothost", arguments, environment, time_bound);
}

std::string quoted_plothost() {
  std::string quoted = (staged::host_dir() / "plothost").string();
  return quoted.insert(0, 1, '\'').append(1, '\'');
}

RunResult run_host_program(const std::filesystem::path& program, const std::string& arguments,
                           const std::string& environment, std::chrono::seconds time_bound) {
  // `scratch` gives a file for standard error that is still there when it is read after the run.
  TempLayout scratch;
  const std::string errors = scratch.path("stderr").string();
  // With environment "ulimit -v 200000;" the line is: ulimit -v 200000; '<program>' <arguments>
  // 2>'<scratch>/stderr'.
  RunResult result =
      run_shell(environment + " '" + program.string() + "' " + arguments + " 2>'" + errors + "'", time_bound);
  std::ostringstream err;
  err << std::ifstream(errors).rdbuf();
  result.err = err.str();
  return result;
}

RunResult run_shell(const std::string& command, std::chrono::seconds time_bound) {
  // exit_code stays -1 unless the child is seen to exit normally.
  RunResult result{-1, "", ""};
  int out[2];
  // O_CLOEXEC drops both pipe ends at exec, so only the copy made by dup2 survives into the shell;
  // a stray write end would keep read_until from ever seeing end of file.
  if (pipe2(out, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "cannot make a pipe to run " << command;
    return result;
  }
  const pid_t child = fork();
  if (child == 0) {
    // The child leads a new group whose id is its own pid, so kill(-child) reaches the shell and
    // everything it starts.
    setpgid(0, 0);
    dup2(out[1], STDOUT_FILENO);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    // Reached only when exec fails; _exit leaves the parent's copied buffers and exit handlers
    // alone.
    _exit(127);
  }
  // The parent's write end is closed at once on every path; otherwise reading would never see end
  // of file.
  close(out[1]);
  if (child < 0) {
    close(out[0]);
    ADD_FAILURE() << "cannot start " << command;
    return result;
  }
  setpgid(child, child);  // as the child does, whichever runs first
  const auto deadline = std::chrono::steady_clock::now() + time_bound;
  int status = 0;
  // If reading runs out of time, waiting is skipped; both share one deadline, so the whole run is
  // bounded by `time_bound`.
  const bool ended = read_until(out[0], deadline, result.out) && wait_until(child, deadline, status);
  close(out[0]);
  if (!ended) {
    kill(-child, SIGKILL);
    // The blocking wait reaps the killed shell; exit_code stays -1.
    waitpid(child, &status, 0);
    ADD_FAILURE() << command << " was still running after " << time_bound.count()
                  << " s and was killed";
  } else if (WIFEXITED(status)) {
    result.exit_code = WEXITSTATUS(status);
  }
  return result;
}

std::string both(const RunResult& r) { return "stdout:\n" + r.out + "stderr:\n" + r.err; }
