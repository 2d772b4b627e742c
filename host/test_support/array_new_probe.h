// Watches and fails the program's array allocations (new T[n], also with std::nothrow), which the
// plug-in's buffers and the host libraries' texts use.
#pragma once

#include <cstddef>
#include <vector>

namespace array_new_probe {

// Records the size in bytes of every array allocation made while it lives.
class Log {
 public:
  Log();
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  std::vector<std::size_t> sizes() const;
};

// The first array allocation of exactly `bytes` bytes made while the guard lives fails: new T[n]
// throws std::bad_alloc, new (std::nothrow) T[n] answers null.
class Failure {
 public:
  explicit Failure(std::size_t bytes);
  ~Failure();
  Failure(const Failure&) = delete;
  Failure& operator=(const Failure&) = delete;

  // Whether the failure has happened.
  bool happened() const;
};

}  // namespace array_new_probe
