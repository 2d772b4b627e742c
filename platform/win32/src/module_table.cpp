// The loader's module records and how a record is found.
#include "module_table.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>

#include "os_path.h"
#include "utf.h"

namespace win32_loader {

namespace {

// The program's file from /proc/self/exe; empty when it cannot be named.
std::wstring program_file() {
  char buffer[win32_path::kMaxOsPath];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
  // readlink writes no terminator and cuts silently, so a length that fills the buffer may be cut
  // and is refused.
  if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer) return {};
  // Bytes that are not UTF-8 also leave the name empty.
  return win32_text::utf8_to_wide(std::string_view(buffer, static_cast<size_t>(length))).value_or(L"");
}

}  // namespace

const void* image_of_handle(void* handle) {
  link_map* map = nullptr;
  // The link_map address stands for the image. It is the same pointer that dladdr1 gives for an
  // address inside that image, so the two can be compared.
  if (!handle || dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0) return nullptr;
  return map;
}

const void* image_of_address(const void* address) {
  Dl_info info;
  link_map* map = nullptr;
  // dladdr1 with RTLD_DL_LINKMAP stores the link_map of the object that holds `address`; a zero
  // result means no loaded object holds it.
  if (!dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP)) return nullptr;
  return map;
}

ModuleTable& ModuleTable::instance() {
  // The function-local static is built once, on the first call, even when several threads make
  // that call together.
  static ModuleTable& table = *new ModuleTable;
  return table;
}

// The program's record starts with one reference, which FreeLibrary never drops. Its path and
// osPath come from its own file until a test sets others.
ModuleTable::ModuleTable() : program_(std::make_unique<HINSTANCE__>()), programFile_(program_file()) {
  program_->handle = dlopen(nullptr, RTLD_NOW);
  program_->linkMap = image_of_handle(program_->handle);
  program_->references = 1;
  program_->isProgram = true;
  const std::optional<std::string> own = win32_text::wide_to_utf8(programFile_);
  // When the file cannot be named or resolved, canonical stays empty, and find_file then never
  // matches the program by canonical path.
  program_->canonical = own ? win32_path::canonical_path(*own).value_or("") : "";
  set_program_path({}, {});
}

HINSTANCE__& ModuleTable::program() { return *program_; }

HINSTANCE__* ModuleTable::find(HMODULE module) {
  if (!module) return nullptr;
  // The program's record is kept outside modules_, so it is checked on its own.
  if (module == program_.get()) return program_.get();
  const auto found =
      std::find_if(modules_.begin(), modules_.end(), [module](const auto& record) { return record.get() == module; });
  return found == modules_.end() ? nullptr : found->get();
}

HINSTANCE__* ModuleTable::find_or_program(HMODULE module) { return module ? find(module) : program_.get(); }

HINSTANCE__* ModuleTable::find_file(const std::string& osPath, const std::string& canonical, bool programByName) {
  // An empty canonical path matches nothing, so two files that do not resolve never count as the
  // same file.
  const auto sameFile = [&](const HINSTANCE__& record) { return !canonical.empty() && record.canonical == canonical; };
  const auto found = std::find_if(modules_.begin(), modules_.end(),
                                  [&](const auto& record) { return record->osPath == osPath || sameFile(*record); });
  // The first matching record in modules_ wins; the program is tried only after all of them.
  if (found != modules_.end()) return found->get();
  // Without programByName, only the canonical path finds the program, so a path that a test gave
  // it does not.
  if (sameFile(*program_) || (programByName && program_->osPath == osPath)) return program_.get();
  return nullptr;
}

HINSTANCE__* ModuleTable::find_image(const void* linkMap) {
  if (!linkMap) return nullptr;
  const auto found = std::find_if(modules_.begin(), modules_.end(),
                                  [linkMap](const auto& record) { return record->linkMap == linkMap; });
  if (found != modules_.end()) return found->get();
  // Program code loaded as a module shares the program's image, since it came from
  // dlopen(nullptr); searching modules_ first gives that record its own identity.
  return program_->linkMap == linkMap ? program_.get() : nullptr;
}

HINSTANCE__* ModuleTable::add(std::unique_ptr<HINSTANCE__> record) {
  // Each record is owned through a unique_ptr, so the returned pointer (the HMODULE) stays valid
  // as modules_ grows, until remove erases it.
  modules_.push_back(std::move(record));
  return modules_.back().get();
}

void ModuleTable::remove(HINSTANCE__* record) {
  // Erasing destroys the record; a stale HMODULE for it then no longer matches in find.
  std::erase_if(modules_, [record](const auto& candidate) { return candidate.get() == record; });
}

Registration ModuleTable::take_pending(const void* linkMap) {
  const auto found = pending_.find(linkMap);
  if (found == pending_.end()) return {};
  // The registration is copied out before the erase, which destroys the map's copy.
  const Registration registration = found->second;
  pending_.erase(found);
  return registration;
}

void ModuleTable::set_program_path(const std::wstring& path, const std::string& osPath) {
  HINSTANCE__& program = *program_;
  program.path = path.empty() ? programFile_ : path;
  const std::optional<std::string> os =
      path.empty() ? win32_text::wide_to_utf8(programFile_) : std::optional<std::string>(osPath);
  program.osPath = os.value_or("");
}

bool ModuleTable::is_program_code(const std::string& canonical) const {
  // The stored path is resolved again on each call. An empty setting or an empty canonical path
  // never matches.
  return !programCodePath_.empty() && !canonical.empty() &&
         win32_path::canonical_path(programCodePath_).value_or("") == canonical;
}

}  // namespace win32_loader
