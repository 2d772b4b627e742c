// A file that plothost writes (the printer stream, the preview, the configuration). It is opened
// without waiting: a named pipe that no program reads is refused at once instead of blocking the
// run; one that a program reads takes the bytes as they come. A regular file (or a name with no
// file yet) is written to a new file beside it, which replaces it only when complete, so that a
// run that fails leaves what was there before, and nothing when there was nothing.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

class Output_File {
 public:
  Output_File() = default;
  // A new file that was not renamed over the name is removed.
  ~Output_File();
  Output_File(const Output_File&) = delete;
  Output_File& operator=(const Output_File&) = delete;

  // Opens `file` for writing: where its name leads (links followed), a new file "NAME.new.PID"
  // beside it, made exclusively; a pipe or device itself. False, with `error` set ("cannot write
  // FILE: no program reads the pipe", "cannot write FILE: Permission denied"), when it cannot be
  // opened or the new file cannot be made; an existing file that the user may not write is not
  // replaced.
  bool open(const std::filesystem::path& file, std::string& error);
  // Writes `size` bytes after those before; a failure is told by finish.
  void write(const void* bytes, std::size_t size);
  // The open file, for a writer that takes a stdio stream.
  std::FILE* stream() const { return m_file.get(); }
  // The file the bytes are going to: the new file, or the pipe or device itself.
  const std::filesystem::path& written_file() const { return m_fresh.empty() ? m_target : m_fresh; }
  // Flushes the bytes to the disk and closes the file, which then holds them all. False, with
  // `error` set, when it was not open or a write, the flush or the close failed.
  bool finish(std::string& error);
  // Renames the finished new file over the name. False, with `error` set, when it cannot.
  bool commit(std::string& error);

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::filesystem::path m_name;    // as given, for messages
  std::filesystem::path m_target;  // where the name leads
  std::filesystem::path m_fresh;   // the new file beside it; empty for a pipe or device
  std::unique_ptr<std::FILE, Closer> m_file;
};
