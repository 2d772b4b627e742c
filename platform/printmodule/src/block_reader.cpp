// The byte layout of every parameter block (README.md) and the reading of the blocks into fields.
#include "block_reader.h"

#include <cstring>
#include <span>

#include "byte_layout.h"

namespace block_reader {

namespace {

enum class Kind { u16, i32, u32, pointer };

struct Field_Layout {
  const char* name;
  size_t offset;
  Kind kind;
};

constexpr uint16_t kJobVersion = 6;
constexpr uint16_t kModeVersion = 1;
constexpr uint16_t kAdjustVersion = 2;
constexpr uint16_t kPageVersion = 1;

constexpr Field_Layout kJobLayout[] = {
    {"version", 0x00, Kind::u16},
    {"mode_word_2", 0x04, Kind::i32},
    {"mode_word_3", 0x08, Kind::i32},
    {"mode_word_5", 0x0C, Kind::i32},
    {"mode_word_6", 0x10, Kind::i32},
    {"mode_word_7", 0x14, Kind::i32},
    {"mode_word_8", 0x18, Kind::i32},
    {"paper_width", 0x1C, Kind::i32},
    {"paper_height", 0x20, Kind::i32},
    {"printable_width", 0x24, Kind::i32},
    {"printable_height", 0x28, Kind::i32},
    {"printable_width_again", 0x2C, Kind::i32},
    {"printable_height_again", 0x30, Kind::i32},
    {"zero_34", 0x34, Kind::i32},
    {"margin", 0x38, Kind::i32},
    {"media_code", 0x3C, Kind::i32},
    {"mode_word_10", 0x40, Kind::i32},
    {"one_44", 0x44, Kind::i32},
    {"mode_word_9", 0x48, Kind::i32},
    {"media_flags", 0x4C, Kind::u32},
    {"zero_50", 0x50, Kind::i32},
    {"media_source_code", 0x54, Kind::i32},
    {"paper_code", 0x58, Kind::i32},
    {"marker_5c", 0x5C, Kind::u16},
    {"zero_60", 0x60, Kind::i32},
    {"mode_word_4", 0x64, Kind::i32},
    {"borderless", 0x68, Kind::pointer},
    {"borderless_margin", 0x70, Kind::i32},
    {"zero_74", 0x74, Kind::i32},
    {"adjust", 0x78, Kind::pointer},
    {"mode", 0x80, Kind::pointer},
    {"zero_88", 0x88, Kind::i32},
    {"zero_8c", 0x8C, Kind::i32},
};
constexpr size_t kJobBorderless = 0x68;
constexpr size_t kJobAdjust = 0x78;
constexpr size_t kJobMode = 0x80;

constexpr Field_Layout kModeLayout[] = {
    {"version", 0x00, Kind::u16}, {"one_10", 0x10, Kind::i32},  {"zero_14", 0x14, Kind::i32},
    {"zero_18", 0x18, Kind::i32}, {"zero_1c", 0x1C, Kind::i32}, {"zero_20", 0x20, Kind::i32},
    {"zero_24", 0x24, Kind::i32}, {"zero_28", 0x28, Kind::i32},
};
constexpr size_t kModeWords = 0x08;
constexpr int kModeWordCount = 17;  // words 1 to 17 of a print-mode row

constexpr Field_Layout kAdjustLayout[] = {
    {"version", 0x00, Kind::u16},           {"fixed_959", 0x04, Kind::i32},   {"density_factor", 0x08, Kind::i32},
    {"feed_offset", 0x0C, Kind::u16},       {"drying_time", 0x0E, Kind::u16}, {"thickness", 0x10, Kind::u16},
    {"suction_code", 0x12, Kind::u16},      {"cut_code", 0x14, Kind::i32},    {"platen_gap_code", 0x1A, Kind::u16},
    {"eject_roller_code", 0x1C, Kind::u16}, {"zero_1e", 0x1E, Kind::u16},
};

constexpr Field_Layout kPageLayout[] = {
    {"version", 0x00, Kind::u16}, {"color_mode", 0x04, Kind::i32}, {"zero_08", 0x08, Kind::i32},
    {"one_0c", 0x0C, Kind::i32},  {"zero_10", 0x10, Kind::i32},    {"zero_14", 0x14, Kind::i32},
    {"zero_18", 0x18, Kind::i32}, {"zero_1c", 0x1C, Kind::i32},    {"zero_20", 0x20, Kind::i32},
    {"zero_24", 0x24, Kind::i32}, {"gamma_code", 0x28, Kind::i32}, {"zero_2c", 0x2C, Kind::i32},
    {"zero_30", 0x30, Kind::i32}, {"zero_34", 0x34, Kind::i32},
};

constexpr Field_Layout kBorderlessLayout[] = {
    {"value_0", 0x00, Kind::i32},
    {"value_1", 0x04, Kind::i32},
    {"value_2", 0x08, Kind::i32},
};

constexpr size_t kModule4Path = 0x00;
constexpr size_t kModule3Path = 0x08;
constexpr size_t kInkSetPaths = 0x10;
constexpr size_t kOutput = 0x20;
constexpr Field_Layout kModuleNumbers[] = {
    {"one_18", 0x18, Kind::i32},
    {"zero_28", 0x28, Kind::i32},
};

constexpr size_t kPathBytes = 1024;  // a path and its terminator
constexpr size_t kMostInkSetPaths = 8;

Field number(std::string name, int64_t value) { return Field{std::move(name), false, value, {}}; }

Field text(std::string name, std::string value) { return Field{std::move(name), true, 0, std::move(value)}; }

int64_t value_of(const unsigned char* base, const Field_Layout& field) {
  switch (field.kind) {
    case Kind::u16:
      return byte_layout::u16(base, field.offset);
    case Kind::i32:
      return byte_layout::i32(base, field.offset);
    case Kind::u32:
      return byte_layout::u32(base, field.offset);
    case Kind::pointer:
      return byte_layout::pointer(base, field.offset) != nullptr ? 1 : 0;
  }
  return 0;
}

Block read_fields(std::string name, const unsigned char* base, std::span<const Field_Layout> layout) {
  Block block{std::move(name), {}};
  for (const Field_Layout& field : layout) block.fields.push_back(number(field.name, value_of(base, field)));
  return block;
}

// A versioned block: none when it is null or of another version.
std::optional<Block> read_versioned(std::string name, const void* data, uint16_t version,
                                    std::span<const Field_Layout> layout) {
  const auto* base = static_cast<const unsigned char*>(data);
  if (!base || byte_layout::u16(base, 0) != version) return std::nullopt;
  return read_fields(std::move(name), base, layout);
}

std::optional<std::string> read_path(const unsigned char* path) {
  if (!path) return std::nullopt;
  const char* bytes = reinterpret_cast<const char*>(path);
  const size_t length = strnlen(bytes, kPathBytes);
  if (length == kPathBytes) return std::nullopt;
  return std::string(bytes, length);
}

// The module block: the paths as texts and the modules to load, in the order ZV_MOD4, ZV_MOD3, then
// the ink-set list.
bool read_modules(const unsigned char* base, Job_Blocks& job) {
  Block block{"modules", {}};
  const std::optional<std::string> module4 = read_path(byte_layout::pointer(base, kModule4Path));
  const std::optional<std::string> module3 = read_path(byte_layout::pointer(base, kModule3Path));
  const unsigned char* list = byte_layout::pointer(base, kInkSetPaths);
  if (!module4 || !module3 || !list) return false;
  block.fields.push_back(text("module4_path", *module4));
  block.fields.push_back(text("module3_path", *module3));
  job.modules.push_back({"module4", *module4});
  job.modules.push_back({"module3", *module3});
  size_t count = 0;
  for (const unsigned char* entry; (entry = byte_layout::pointer(list, count * sizeof(void*))) != nullptr; ++count) {
    if (count == kMostInkSetPaths) return false;
    const std::optional<std::string> path = read_path(entry);
    if (!path) return false;
    block.fields.push_back(text("ink_set_path_" + std::to_string(count), *path));
    job.modules.push_back({"ink_set_" + std::to_string(count), *path});
  }
  block.fields.push_back(number("ink_set_count", static_cast<int64_t>(count)));
  for (const Field_Layout& field : kModuleNumbers) block.fields.push_back(number(field.name, value_of(base, field)));
  job.output = byte_layout::pointer<Output_Callback>(base, kOutput);
  if (!job.output) return false;
  job.blocks.push_back(std::move(block));
  return true;
}

}  // namespace

std::optional<Job_Blocks> read_job(const void* job, const void* modules) {
  std::optional<Block> job_block = read_versioned("job", job, kJobVersion, kJobLayout);
  if (!job_block || !modules) return std::nullopt;
  const auto* base = static_cast<const unsigned char*>(job);
  std::optional<Block> mode = read_versioned("mode", byte_layout::pointer(base, kJobMode), kModeVersion, kModeLayout);
  std::optional<Block> adjust =
      read_versioned("adjust", byte_layout::pointer(base, kJobAdjust), kAdjustVersion, kAdjustLayout);
  if (!mode || !adjust) return std::nullopt;
  const unsigned char* words = byte_layout::pointer(byte_layout::pointer(base, kJobMode), kModeWords);
  if (!words) return std::nullopt;
  for (int word = 1; word <= kModeWordCount; ++word) {
    mode->fields.push_back(number("word_" + std::to_string(word), byte_layout::i32(words, (word - 1) * 4)));
  }

  Job_Blocks read;
  read.blocks.push_back(std::move(*job_block));
  read.blocks.push_back(std::move(*mode));
  read.blocks.push_back(std::move(*adjust));
  if (const unsigned char* borderless = byte_layout::pointer(base, kJobBorderless)) {
    read.blocks.push_back(read_fields("borderless", borderless, kBorderlessLayout));
  }
  if (!read_modules(static_cast<const unsigned char*>(modules), read)) return std::nullopt;
  return read;
}

std::optional<Block> read_page(const void* page) { return read_versioned("page", page, kPageVersion, kPageLayout); }

}  // namespace block_reader
