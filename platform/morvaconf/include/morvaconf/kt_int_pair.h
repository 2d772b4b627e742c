// KT_Int_Pair: two integers that a host setter records together, as the model's and the IO
// capabilities' two-number setters do.
#pragma once

#include <cstdint>

struct KT_Int_Pair {
  int32_t first = 0;
  int32_t second = 0;

  bool operator==(const KT_Int_Pair&) const = default;
};
