// Telling when names reach one file on disk: a file's identity, where a name really leads, and
// outputs that would be written over an input or over each other.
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

// The identity of the file `name` reaches (links followed); none when there is no such file.
std::optional<File_Identity> identity_of(const std::filesystem::path& name);

// Where writing to `name` lands: its links followed (a link to a file not made yet included) to a
// name that is no link, in its folder's real path. A name whose folder cannot be resolved stays as
// it is, made absolute.
std::filesystem::path where_name_leads(const std::filesystem::path& name);

// A file plothost reads or writes, and what it is to the user ("the drawing", "the output").
struct Named_File {
  std::string what;
  std::filesystem::path name;
};

// What keeps `outputs` from being written without touching one of `inputs` or an earlier output:
// "cannot write OUT: it is the same file as the drawing IN". An output is the same file as an input
// when both are one file on disk (device and inode, however spelt or linked); two outputs are also
// the same when their names lead to one name in one folder, so that two spellings of a file not
// made yet count. Empty when nothing does.
std::string output_clash(const std::vector<Named_File>& outputs, const std::vector<Named_File>& inputs);
