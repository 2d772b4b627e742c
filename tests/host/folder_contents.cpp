// Folder contents compared before and after a run.
#include "folder_contents.h"

#include <filesystem>

std::map<std::string, std::string> contents_of(const TempLayout& layout) {
  std::map<std::string, std::string> contents;
  // The recursive iterator does not descend into linked folders by default, so a link is recorded
  // once and not walked.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(layout.root())) {
    // symlink_status describes a link itself rather than its target.
    const std::filesystem::file_status status = entry.symlink_status();
    // Keys are paths relative to the root; operator[] inserts an empty entry that the branches
    // below fill in.
    std::string& content = contents[std::filesystem::relative(entry.path(), layout.root()).string()];
    if (std::filesystem::is_symlink(status)) {
      content = "a link to " + std::filesystem::read_symlink(entry.path()).string();
    } else if (std::filesystem::is_regular_file(status)) {
      const std::uintmax_t size = std::filesystem::file_size(entry.path());
      // Files up to 1 MiB (1 << 20 bytes) are kept byte for byte; larger ones are kept as their
      // size.
      content = size > (1 << 20) ? "a file of " + std::to_string(size) + " bytes" : file_bytes(entry.path());
    } else {
      content = std::filesystem::is_directory(status) ? "a folder" : "another kind of file";
    }
  }
  return contents;
}

std::string changes(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after) {
  std::string changed;
  // The map is sorted, so names made or changed come out in name order, followed by the removed
  // names.
  for (const auto& [name, content] : after) {
    const auto was = before.find(name);
    if (was == before.end()) changed += name + ": made\n";
    else if (was->second != content) changed += name + ": changed\n";
  }
  for (const auto& [name, content] : before) {
    if (after.count(name) == 0) changed += name + ": removed\n";
  }
  return changed;
}
