// Reads a model file's bytes, bounded by the file-size limit.
#include "model_file.h"

#include <windows.h>

#include <cstdio>

#include "model_tree.h"

PM_Read_Result read_model_file(const wchar_t* path, std::string& bytes) {
  bytes.clear();
  FILE* file = path != nullptr ? _wfopen(path, L"rb") : nullptr;
  if (file == nullptr) return PM_Read_Result::not_opened;
  // One byte more than the limit tells a file at the limit from a larger one.
  bytes.resize(pm_limits::kFileBytes + 1);
  const std::size_t count = std::fread(bytes.data(), 1, bytes.size(), file);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  bytes.resize(count);
  if (failed) return PM_Read_Result::unreadable;
  if (count > pm_limits::kFileBytes) return PM_Read_Result::too_large;
  return PM_Read_Result::read;
}
