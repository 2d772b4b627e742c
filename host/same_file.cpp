// Names and the files on disk they reach.
#include "host/same_file.h"

#include <sys/stat.h>

std::optional<File_Identity> identity_of(const std::filesystem::path& name) {
  struct stat status {};
  if (stat(name.c_str(), &status) != 0) return std::nullopt;
  return File_Identity{static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
}

std::filesystem::path where_name_leads(const std::filesystem::path& name) {
  std::error_code error;
  std::filesystem::path at = std::filesystem::absolute(name, error);
  if (error) return name;
  // As many links as the system itself follows before it gives up.
  for (int hop = 0; hop < 40 && std::filesystem::is_symlink(std::filesystem::symlink_status(at, error)); ++hop) {
    const std::filesystem::path target = std::filesystem::read_symlink(at, error);
    if (error) break;
    at = target.is_absolute() ? target : at.parent_path() / target;
  }
  const std::filesystem::path folder = std::filesystem::canonical(at.parent_path(), error);
  return error ? at : folder / at.filename();
}

std::string output_clash(const std::vector<Named_File>& outputs, const std::vector<Named_File>& inputs) {
  for (size_t i = 0; i < outputs.size(); ++i) {
    const Named_File& output = outputs[i];
    const std::optional<File_Identity> identity = identity_of(output.name);
    const auto same_as = [&output](const Named_File& other) {
      return "cannot write " + output.name.string() + ": it is the same file as " + other.what + " " +
             other.name.string();
    };
    // An output not made yet is no input.
    for (const Named_File& input : inputs) {
      if (identity && identity == identity_of(input.name)) return same_as(input);
    }
    for (size_t j = 0; j < i; ++j) {
      if ((identity && identity == identity_of(outputs[j].name)) ||
          where_name_leads(output.name) == where_name_leads(outputs[j].name)) {
        return same_as(outputs[j]);
      }
    }
  }
  return {};
}
