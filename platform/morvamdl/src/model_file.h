// Reads a model file's bytes, bounded by the file-size limit.
#pragma once

#include <string>

// Why a model file could not be read.
enum class PM_Read_Result { read, not_opened, unreadable, too_large };

// Reads the file at the platform path `path` into `bytes`: at most pm_limits::kFileBytes bytes,
// a larger file is refused whole.
PM_Read_Result read_model_file(const wchar_t* path, std::string& bytes);
