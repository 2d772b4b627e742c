// The address space of the test process, for cases that let a child process grow it by a bounded
// amount only (setrlimit RLIMIT_AS) to show that a step allocates no more than that.
#pragma once

#include <cstddef>
#include <fstream>
#include <string>

// The process's address space in bytes, from /proc/self/status; 0 when it cannot be read.
inline std::size_t address_space() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmSize:", 0) == 0) return std::stoul(line.substr(7)) * 1024;
  }
  return 0;
}
