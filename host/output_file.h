// The file that plothost writes the printer's bytes to. It is opened without waiting: a named pipe
// that no program reads is refused at once instead of blocking the plot; one that a program reads
// takes the bytes as they come.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

class Output_File {
 public:
  // Opens `file` for writing, made when missing and emptied when a regular file. False, with
  // `error` set ("cannot write FILE", "cannot write FILE: no program reads the pipe"), when it
  // cannot be opened.
  bool open(const std::filesystem::path& file, std::string& error);
  // Writes `size` bytes after those before; a failure is told by close.
  void write(const void* bytes, std::size_t size);
  // Closes the file; false when it was not open or a write or the close failed.
  bool close();

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, Closer> m_file;
};
