// Names, descriptors and the files on disk they reach.
#include "host/same_file.h"

#include <sys/stat.h>

// Device and inode together are the identity, so two names give equal identities whatever path or
// link leads to the file.
File_Identity identity_of(const struct stat& status) {
  return File_Identity{static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
}

std::optional<File_Identity> identity_of(const std::filesystem::path& name) {
  struct stat status {};
  if (stat(name.c_str(), &status) != 0) return std::nullopt;
  return identity_of(status);
}

std::optional<File_Identity> identity_of(int descriptor) {
  struct stat status {};
  if (fstat(descriptor, &status) != 0) return std::nullopt;
  return identity_of(status);
}

bool Output_Target::same_as(const Output_Target& other) const {
  // When either side reaches an existing file, both must reach that same file, so a new name never
  // equals an existing one.
  if (file || other.file) return file && file == other.file;
  // Two new names match when their folders are one folder and their entry texts are equal.
  return folder && folder == other.folder && entry == other.entry;
}

Output_Target target_of(const std::filesystem::path& name) {
  Output_Target target;
  target.file = identity_of(name);
  if (!target.file) {
    const std::filesystem::path folder = name.parent_path();
    // A bare name such as out.png has an empty parent, which stands for the current folder.
    target.folder = identity_of(folder.empty() ? std::filesystem::path(".") : folder);
    target.entry = name.filename().string();
  }
  return target;
}

std::string output_clash(const std::vector<Named_Output>& outputs, const std::vector<Named_File>& inputs) {
  for (size_t i = 0; i < outputs.size(); ++i) {
    const Named_Output& output = outputs[i];
    const auto same_as = [&output](const std::string& what, const std::filesystem::path& name) {
      return "cannot write " + output.name.string() + ": it is the same file as " + what + " " + name.string();
    };
    // An output not made yet is no input.
    for (const Named_File& input : inputs) {
      // An input that does not exist has no identity and so matches no output.
      if (output.target.file && output.target.file == identity_of(input.name)) return same_as(input.what, input.name);
    }
    // Only earlier outputs are compared, so each clashing pair is reported once, naming the
    // earlier output.
    for (size_t j = 0; j < i; ++j) {
      if (output.target.same_as(outputs[j].target)) return same_as(outputs[j].what, outputs[j].name);
    }
  }
  return {};
}
