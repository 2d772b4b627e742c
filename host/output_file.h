// A file that plothost writes (the printer stream, the preview, the configuration).
//
// A name that means a descriptor plothost holds (/dev/stdout, /dev/stderr, /dev/fd/N,
// /proc/self/fd/N) is written through that descriptor as it stands: where it points, appending when
// it appends, after what was written before. Any other name is opened as given, the system
// following its links (and refusing those it protects), without waiting: a named pipe that no
// program reads is refused at once, and a pipe, terminal or device is written as the bytes come.
// A regular file, or a name with no file yet, is written to a new file of an unguessable name in
// the folder that holds it, readable by its owner alone while written, which takes the old file's
// mode (and owner and group, where the user may set them) and replaces it only when committed: a
// run that fails or is stopped by a signal leaves what was there before, and nothing when there
// was nothing.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "host/same_file.h"

class Output_File {
 public:
  // Whether finish waits until the bytes are on the disk: for what cannot be made again.
  enum class Keep { until_renamed, on_disk };

  Output_File() = default;
  // A new file that was not committed is removed; the file itself stays as it was.
  ~Output_File();
  Output_File(const Output_File&) = delete;
  Output_File& operator=(const Output_File&) = delete;

  // Opens `name` for writing as above. False, with `error` set ("cannot write FILE: no program reads
  // the pipe", "cannot write FILE: Permission denied"), when it cannot be opened or its new file
  // cannot be made.
  bool open(const std::filesystem::path& name, std::string& error);
  // Where the bytes land, for telling whether two outputs, or an output and an input, are one file.
  const Output_Target& target() const { return m_target; }

  // Writes `size` bytes after those before. A write that fails is told by failed() and by finish;
  // the bytes after it are dropped.
  void write(const void* bytes, std::size_t size);
  bool failed() const { return m_write_error != 0; }
  // The open file, for a writer that takes a stdio stream.
  std::FILE* stream() const { return m_file.get(); }

  // Writes out what is buffered, gives a new file its mode and closes it. False, with `error` set,
  // when it was not open or a write, the flush or the close failed: "cannot write FILE: the reading
  // program quit" for a pipe whose reader went.
  bool finish(std::string& error, Keep keep = Keep::until_renamed);
  // Puts the finished new file in place of the name (nothing to do for a pipe, device or
  // descriptor). False, with `error` set, when it is not finished or cannot be renamed.
  bool commit(std::string& error);

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  struct Descriptor {
    int value = -1;
    ~Descriptor();
  };
  bool open_stream(int descriptor, std::string& error);
  bool open_replacement(int descriptor, const struct stat& file, std::string& error);
  bool open_new_entry(std::string& error);
  bool make_fresh(std::string& error);

  std::filesystem::path m_name;  // as given, for messages
  Output_Target m_target;
  std::unique_ptr<std::FILE, Closer> m_file;
  int m_write_error = 0;
  // For a file that is replaced: the folder that holds it, its entry there and the new file's.
  Descriptor m_folder;
  std::string m_entry;
  std::string m_fresh;
  int m_fresh_slot = -1;
  // The mode, owner and group of the file replaced; a file new to its name takes the umask's mode.
  struct Owner {
    mode_t mode;
    uid_t user;
    gid_t group;
  };
  std::optional<Owner> m_old;
  // A link to a file not made yet: the system made the file through it, empty, and it goes again
  // unless the output is committed.
  bool m_made_through_link = false;
  int m_made_slot = -1;
};

// Commits `outputs` in turn with SIGINT, SIGTERM and SIGHUP held back, so that none falls between
// them: the last is put in place last. False, with `error` set, at the first that fails.
bool commit_together(std::initializer_list<Output_File*> outputs, std::string& error);
