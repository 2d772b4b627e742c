// Reads a model file's bytes, bounded by the file-size limit.
#include "model_file.h"

#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "model_tree.h"

PM_Read_Result read_model_file(const wchar_t* path, std::string& bytes) {
  bytes.clear();
  // The platform opens regular files only, so a pipe or device never stalls the read.
  FILE* file = path != nullptr ? _wfopen(path, L"rb") : nullptr;
  if (file == nullptr) return PM_Read_Result::not_opened;
  // Room for the file as it stands and one byte more, which tells a file at the limit from a larger
  // one; a file that grows while it is read gets more room, up to that same bound.
  struct stat status {};
  const std::size_t bound = pm_limits::kFileBytes + 1;
  std::size_t room = bound;
  if (fstat(fileno(file), &status) == 0 && status.st_size >= 0) {
    room = std::min(bound, static_cast<std::size_t>(status.st_size) + 1);
  }
  std::size_t count = 0;
  bool failed = false;
  for (;;) {
    bytes.resize(room);
    count += std::fread(bytes.data() + count, 1, room - count, file);
    failed = std::ferror(file) != 0;
    if (failed || count < room || room == bound) break;
    room = std::min(bound, room * 2);
  }
  std::fclose(file);
  bytes.resize(count);
  if (failed) return PM_Read_Result::unreadable;
  if (count > pm_limits::kFileBytes) return PM_Read_Result::too_large;
  return PM_Read_Result::read;
}
