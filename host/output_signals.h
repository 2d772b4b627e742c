// What a signal must not leave behind: the new files of outputs not yet put in place. On SIGINT,
// SIGTERM or SIGHUP they are removed and the process ends as the signal would have ended it; SIGPIPE
// and SIGXFSZ are ignored, so that a write to a pipe whose reader quit, or past the file-size limit,
// fails with its reason instead of ending the process without a word.
#pragma once

#include <csignal>

namespace output_signals {

// Installs the handlers, once per process. A signal that was ignored when the process started (as
// under nohup) stays ignored.
void install();

// Registers `entry` of the folder open as `folder` (both kept by the caller until release) for
// removal on a signal. Answers the slot to release, or -1 when every slot is taken.
int add(int folder, const char* entry);
void release(int slot);

// Holds back SIGINT, SIGTERM and SIGHUP while it lives, so that one does not fall between steps
// that belong together; one that came meanwhile is taken when it goes.
class Hold {
 public:
  Hold();
  ~Hold();
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

 private:
  sigset_t m_previous;
};

}  // namespace output_signals
