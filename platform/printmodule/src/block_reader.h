// Reading the job's parameter blocks and band records by their documented byte layout (README.md),
// for the caller's pointer width; the module never sees the caller's own definitions of them.
#pragma once

#include <printmodule/job_interface.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace band_coder {
struct Band;
}

namespace block_reader {

// A named value as the stream records it: a number or an 8-bit text.
struct Field {
  std::string name;
  bool is_text = false;
  int64_t number = 0;
  std::string text;
};

struct Block {
  std::string name;
  std::vector<Field> fields;
};

typedef PrintOutputCallback Output_Callback;

// A module the job loads: the name its identity is recorded under and its path as given.
struct Module_Path {
  std::string name;  // "module4", "module3", "ink_set_0"...
  std::string path;
};

struct Job_Blocks {
  std::vector<Block> blocks;  // job, mode, adjust, borderless (when the job points to one), modules
  std::vector<Module_Path> modules;
  Output_Callback output = nullptr;
};

// The job and module blocks and what they point to; none when one cannot be read (a null block
// or needed pointer, a wrong version, a path without a terminator within 1024 bytes, more than 8
// ink-set paths). The texts are copies: nothing read points back into the caller's memory.
std::optional<Job_Blocks> read_job(const void* job, const void* modules);

// The page block; none when it is null or of another version.
std::optional<Block> read_page(const void* page);

// The records of one BandOut call: the band's rectangle within the buffer, the buffer, the band's
// rectangle on the page and the extra values; none when a record is null. `lines` points into the
// caller's buffer.
std::optional<band_coder::Band> read_band(const void* band, const void* buffer, int32_t argument, const void* page,
                                          const void* extra);

}  // namespace block_reader
