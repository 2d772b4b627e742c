// Loading the ink-set modules of a job and asking each who it is.
#include "ink_set_modules.h"

#include <cstring>

namespace ink_set_modules {

namespace {

// At most 63 identity bytes: strnlen reaching 64 means no terminator was found in range.
constexpr size_t kMostIdentityBytes = 64;  // an identity and its terminator

typedef const char* (*Identity)();

}  // namespace

Loaded::~Loaded() {
  for (const HMODULE module : m_modules) FreeLibrary(module);
}

std::optional<Loaded> load(const std::vector<block_reader::Module_Path>& paths, block_reader::Block& identities) {
  Loaded loaded;
  for (const block_reader::Module_Path& module : paths) {
    const HMODULE handle = LoadLibraryA(module.path.c_str());
    if (!handle) return std::nullopt;
    // Held before the identity check, so any return of none below frees it with the others when
    // `loaded` goes.
    loaded.m_modules.push_back(handle);
    const FARPROC exported = GetProcAddress(handle, "ZvModuleIdentity");
    const auto identity = reinterpret_cast<Identity>(reinterpret_cast<void*>(exported));
    const char* answer = identity ? identity() : nullptr;
    // A missing export or a null answer counts as 64, so the next check rejects it too; "inkA"
    // gives 4.
    const size_t length = answer ? strnlen(answer, kMostIdentityBytes) : kMostIdentityBytes;
    if (length == kMostIdentityBytes) return std::nullopt;
    identities.fields.push_back({module.name, true, 0, std::string(answer, length)});
  }
  return loaded;
}

}  // namespace ink_set_modules
