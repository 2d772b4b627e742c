// The files to remove on a signal, kept where a signal handler may read them.
#include "host/output_signals.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>

namespace output_signals {

namespace {

constexpr int kStoppingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// A slot is taken while its folder is not -1; its entry is written before the folder is set.
struct Slot {
  std::atomic<int> folder{-1};
  char entry[NAME_MAX + 1] = {};
};
std::array<Slot, 8> slots;

sigset_t stopping_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kStoppingSignals) sigaddset(&set, signal);
  return set;
}

extern "C" void remove_and_end(int signal) {
  for (Slot& slot : slots) {
    const int folder = slot.folder.load(std::memory_order_acquire);
    if (folder >= 0) unlinkat(folder, slot.entry, 0);
  }
  // Ended by the signal itself, so that the caller sees the status it expects.
  std::signal(signal, SIG_DFL);
  raise(signal);
}

}  // namespace

void install() {
  static const bool installed = [] {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    struct sigaction action {};
    action.sa_handler = remove_and_end;
    action.sa_mask = stopping_signals();
    for (const int signal : kStoppingSignals) {
      struct sigaction previous {};
      if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN) {
        sigaction(signal, &action, nullptr);
      }
    }
    return true;
  }();
  (void)installed;
}

int add(int folder, const char* entry) {
  if (std::strlen(entry) > NAME_MAX) return -1;
  for (size_t i = 0; i < slots.size(); ++i) {
    Slot& slot = slots[i];
    if (slot.folder.load(std::memory_order_relaxed) >= 0) continue;
    std::strcpy(slot.entry, entry);
    slot.folder.store(folder, std::memory_order_release);
    return static_cast<int>(i);
  }
  return -1;
}

void release(int slot) {
  if (slot >= 0 && static_cast<size_t>(slot) < slots.size()) slots[static_cast<size_t>(slot)].folder.store(-1);
}

Hold::Hold() {
  const sigset_t set = stopping_signals();
  pthread_sigmask(SIG_BLOCK, &set, &m_previous);
}

Hold::~Hold() { pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }

}  // namespace output_signals
