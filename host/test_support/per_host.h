// Expected values that differ between host versions, written out for each of them; a test takes the
// one of the host version that this build is for, without asking the code under test.
#pragma once

template <class Value>
struct Per_Host {
  Value host10_0;
  Value host10_1;
  Value host11_0;
  Value host11_1;
  Value host12_0;

  // The value for this build's host version (LX9R_HOST_MAJOR.LX9R_HOST_MINOR).
  constexpr const Value& expected() const {
    if constexpr (LX9R_HOST_MAJOR == 10) {
      return LX9R_HOST_MINOR == 0 ? host10_0 : host10_1;
    } else if constexpr (LX9R_HOST_MAJOR == 11) {
      return LX9R_HOST_MINOR == 0 ? host11_0 : host11_1;
    } else {
      return host12_0;
    }
  }
};

// One value for host 10, another for every later host.
template <class Value>
constexpr Per_Host<Value> host10_or_later(Value host10, Value later) {
  return {host10, host10, later, later, later};
}
