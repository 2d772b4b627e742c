// Watches the program's single-object allocations (operator new, which std::string and the
// containers use) for the largest one made while a watch lives.
#pragma once

#include <cstddef>

namespace largest_allocation {

class Watch {
 public:
  Watch();
  ~Watch();
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;

  // The size in bytes of the largest allocation since the watch began.
  std::size_t largest() const;
};

}  // namespace largest_allocation
