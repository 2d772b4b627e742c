// The ink-set modules a job loads by their 8-bit paths, and their identities.
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "block_reader.h"

namespace ink_set_modules {

// Loaded modules, freed when the holder goes.
class Loaded {
 public:
  Loaded() = default;
  ~Loaded();
  Loaded(Loaded&& other) noexcept : m_modules(std::move(other.m_modules)) { other.m_modules.clear(); }
  Loaded& operator=(Loaded&&) = delete;
  Loaded(const Loaded&) = delete;
  Loaded& operator=(const Loaded&) = delete;

 private:
  friend std::optional<Loaded> load(const std::vector<block_reader::Module_Path>&, block_reader::Block&);
  std::vector<HMODULE> m_modules;
};

// Loads every module (LoadLibraryA) and records what its ZvModuleIdentity answers in `identities`
// under the module's name. None, and every module it loaded freed, when one does not load or has no
// identity (a null one, or none within 64 bytes).
std::optional<Loaded> load(const std::vector<block_reader::Module_Path>& paths, block_reader::Block& identities);

}  // namespace ink_set_modules
