// Telling when names reach one file on disk: a file's identity, where an output lands, and outputs
// that would be written over an input or over each other.
#pragma once

#include <compare>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Where a file lies on disk: every name and link of one file has the same identity.
struct File_Identity {
  uint64_t device = 0;
  uint64_t inode = 0;
  auto operator<=>(const File_Identity&) const = default;
};

struct stat;
// The identity of the file that `status` describes.
File_Identity identity_of(const struct stat& status);
// The identity of the file `name` reaches, the system following its links; none when there is no
// such file.
std::optional<File_Identity> identity_of(const std::filesystem::path& name);
// The identity of the file open as `descriptor`; none when it is not open.
std::optional<File_Identity> identity_of(int descriptor);

// Where an output lands: the file it writes (a file, pipe or device), or, for a name with no file
// yet, the folder the file is to be made in and its entry there.
struct Output_Target {
  std::optional<File_Identity> file;
  std::optional<File_Identity> folder;
  std::string entry;

  bool same_as(const Output_Target& other) const;
};

// Where writing to `name` would land, the system following its links; for a file that plothost
// does not open itself (the plug-in's copy spool).
Output_Target target_of(const std::filesystem::path& name);

// A file plothost reads or writes, and what it is to the user ("the drawing", "the output").
struct Named_File {
  std::string what;
  std::filesystem::path name;
};
struct Named_Output {
  std::string what;
  std::filesystem::path name;
  Output_Target target;
};

// What keeps `outputs` from being written without touching one of `inputs` or an earlier output:
// "cannot write OUT: it is the same file as the drawing IN". An output is the same file as an input
// when both are one file on disk (device and inode, however spelt or linked); two outputs are also
// the same when both are new names of one entry of one folder. Empty when nothing does.
std::string output_clash(const std::vector<Named_Output>& outputs, const std::vector<Named_File>& inputs);
