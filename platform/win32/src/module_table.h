// The loader's records: one per loaded module and one for the program, the registrations that
// wait for their module's record, the path the program's own code loads from as a module, and the
// loader lock that guards them.
#pragma once

#include <win32_image.h>
#include <windows.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace win32_loader {

// What a module registered from its static initialisation.
struct Registration {
  const unsigned char* section = nullptr;
  size_t sectionSize = 0;
  win32_image::EntryPoint entry = nullptr;

  bool empty() const { return section == nullptr && entry == nullptr; }
};

}  // namespace win32_loader

// A module record; HMODULE points to one.
struct HINSTANCE__ {
  std::wstring path;      // as given to LoadLibraryW; for the program its file or the path a test set
  std::string osPath;     // `path` as the OS names it
  std::string canonical;  // the file's canonical path (for the program always its own file); empty when unknown
  void* handle = nullptr;             // from dlopen
  const void* linkMap = nullptr;      // identifies the module's image to dladdr
  long references = 0;                // 0 while the module is being unloaded
  bool isProgram = false;
  bool programCode = false;           // the code linked into the program, loaded as a module
  win32_loader::Registration registration;
};

namespace win32_loader {

class ModuleTable {
 public:
  // The one table. It is never destroyed, so that modules still loaded at exit can unregister.
  static ModuleTable& instance();

  // The loader lock: held across dlopen, dlclose and entry points, which may load and free
  // modules themselves on the same thread.
  std::recursive_mutex& lock() { return lock_; }

  // The program's record.
  HINSTANCE__& program();
  // The record `module` points to; null for null or for a pointer that is no record.
  HINSTANCE__* find(HMODULE module);
  // As find, except that null names the program.
  HINSTANCE__* find_or_program(HMODULE module);
  // The record of a file by OS path or, when known, canonical path; the program's record is found
  // by its path too only when `programByName`, else by its own file alone.
  HINSTANCE__* find_file(const std::string& osPath, const std::string& canonical, bool programByName);
  // The record of an image; the program's code loaded as a module comes before the program.
  HINSTANCE__* find_image(const void* linkMap);

  HINSTANCE__* add(std::unique_ptr<HINSTANCE__> record);
  void remove(HINSTANCE__* record);

  // Registrations of images that have no record yet.
  Registration& pending(const void* linkMap) { return pending_[linkMap]; }
  Registration take_pending(const void* linkMap);
  void drop_pending(const void* linkMap) { pending_.erase(linkMap); }

  // Names the program `path`; an empty path gives it its own file's name again.
  void set_program_path(const std::wstring& path, const std::string& osPath);

  // The file (OS path) that the program's own code loads from as a module; empty: none.
  void link_program_code(const std::string& osPath) { programCodePath_ = osPath; }
  // Whether the file with `canonical` path is the one the program's code loads from.
  bool is_program_code(const std::string& canonical) const;

 private:
  ModuleTable();

  std::recursive_mutex lock_;
  std::unique_ptr<HINSTANCE__> program_;
  std::wstring programFile_;
  std::string programCodePath_;
  std::vector<std::unique_ptr<HINSTANCE__>> modules_;
  std::map<const void*, Registration> pending_;
};

// The image (link map) a dlopen handle stands for; null when unknown.
const void* image_of_handle(void* handle);
// The image that holds `address`; null when no loaded image does.
const void* image_of_address(const void* address);

}  // namespace win32_loader
