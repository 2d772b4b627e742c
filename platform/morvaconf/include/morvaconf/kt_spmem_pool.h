// KT_SPMem_Pool: the host's process-wide registry of smart-pointer holders, reached through SPMP.
#pragma once

#include "morva/morva_api.h"

class MORVA_API KT_SPMem_Pool {
 public:
  // Registers one more holder of `pointee`; null is ignored.
  void add_reference(const void* pointee);
  // Drops one holder of `pointee` and answers the holders left: 0 when it was the last one, and
  // also for null or a pointee that has no holder.
  long remove_reference(const void* pointee);

 protected:
  KT_SPMem_Pool() = default;
  ~KT_SPMem_Pool() = default;
};

// The one pool of the process; never null.
MORVA_API KT_SPMem_Pool* SPMP();
