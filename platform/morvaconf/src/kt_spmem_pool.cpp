// The host's smart-pointer pool: holder counts by address, and the pool's test state.
#include "morvaconf/kt_spmem_pool.h"

#include <mutex>
#include <unordered_map>

#include "morvaconf_stub/state.h"

namespace {

class Pool final : public KT_SPMem_Pool {
 public:
  std::mutex lock;
  std::unordered_map<const void*, long> holders;
  morvaconf_stub::State state;
};

// Never destroyed: smart pointers in static objects may still drop their holders at exit.
Pool& the_pool() {
  static Pool* pool = new Pool;
  return *pool;
}

}  // namespace

void KT_SPMem_Pool::add_reference(const void* pointee) {
  if (pointee == nullptr) return;
  Pool& pool = static_cast<Pool&>(*this);
  std::lock_guard<std::mutex> guard(pool.lock);
  ++pool.state.add_calls;
  ++pool.holders[pointee];
}

long KT_SPMem_Pool::remove_reference(const void* pointee) {
  if (pointee == nullptr) return 0;
  Pool& pool = static_cast<Pool&>(*this);
  std::lock_guard<std::mutex> guard(pool.lock);
  ++pool.state.remove_calls;
  const auto found = pool.holders.find(pointee);
  if (found == pool.holders.end()) {
    ++pool.state.unmatched_removals;
    return 0;
  }
  const long left = --found->second;
  if (left == 0) pool.holders.erase(found);
  return left;
}

KT_SPMem_Pool* SPMP() { return &the_pool(); }

namespace morvaconf_stub {

State& state() { return the_pool().state; }

long holders(const void* pointee) {
  Pool& pool = the_pool();
  std::lock_guard<std::mutex> guard(pool.lock);
  const auto found = pool.holders.find(pointee);
  return found != pool.holders.end() ? found->second : 0;
}

}  // namespace morvaconf_stub
