// The byte layout of every parameter block and band record (README.md), for 32-bit and 64-bit
// pointers, checked at compile time, and the reading of the blocks into fields.
#include "block_reader.h"

#include <cstring>
#include <span>
#include <string_view>

#include "band_coder.h"
#include "byte_layout.h"

namespace block_reader {

namespace {

using byte_layout::at;

// How the reader takes a field of a block's layout.
enum class Kind {
  u16,
  i32,
  u32,
  pointer,   // recorded as 1 (set) or 0 (null)
  target,    // a pointer the reader follows: what it points to is recorded in its place
  reserved,  // two bytes that are not read
  padding,   // the 64-bit layout's filler at a pointer slot; no bytes in the 32-bit layout
};

// This is a field's size for the pointer width being built. Pointer and target fields are 8 bytes
// with 64-bit pointers and 4 with 32-bit ones, and padding is then 4 or 0.
constexpr size_t size_of(Kind kind) {
  switch (kind) {
    case Kind::u16:
    case Kind::reserved: return 2;
    case Kind::i32:
    case Kind::u32: return 4;
    case Kind::pointer:
    case Kind::target: return sizeof(void*);
    case Kind::padding: return sizeof(void*) - 4;
  }
  // No named kind reaches this line; it only closes the function.
  return 0;
}

// One field of a block: its name in the record, its offset for the pointer width being built, and
// how it is read.
struct Field_Layout {
  const char* name;
  size_t offset;
  Kind kind;
};

// Whether `layout` covers a block of `size` bytes exactly: each field starts where the one before it
// ends and at a multiple of its own size (a filler at a multiple of 4), and the last ends the block.
// A wrong offset or block size stops the build for that pointer width.
constexpr bool covers(std::span<const Field_Layout> layout, size_t size) {
  size_t end = 0;
  for (const Field_Layout& field : layout) {
    const size_t alignment = field.kind == Kind::padding ? 4 : size_of(field.kind);
    // In kModeLayout with 32-bit pointers, padding_04 is 0 bytes at 4, so mode_words also starts
    // at 4. With 64-bit pointers the filler takes bytes 4 to 8, and mode_words starts at 8, a
    // multiple of its 8 bytes.
    if (field.offset != end || field.offset % alignment != 0) return false;
    end += size_of(field.kind);
  }
  return end == size;
}

// The offset of the field `name` of `layout`; a name the layout lacks stops the build.
consteval size_t offset_of(std::span<const Field_Layout> layout, std::string_view name) {
  for (const Field_Layout& field : layout) {
    if (field.name == name) return field.offset;
  }
  // Throwing makes the consteval call fail to be a constant expression, which is what turns a
  // missing name into a build error.
  throw "no such field";
}

// The first u16 of each versioned block must hold its version; read_versioned rejects any other
// value.
constexpr uint16_t kJobVersion = 6;
constexpr uint16_t kModeVersion = 1;
constexpr uint16_t kAdjustVersion = 2;
constexpr uint16_t kPageVersion = 1;

// The layouts of README.md, offsets as at(32-bit, 64-bit). Names that carry an offset carry the
// 64-bit one.
constexpr Field_Layout kJobLayout[] = {
    {"version", 0x00, Kind::u16},
    {"reserved_02", 0x02, Kind::reserved},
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
    {"reserved_5e", 0x5E, Kind::reserved},
    {"zero_60", 0x60, Kind::i32},
    {"mode_word_4", 0x64, Kind::i32},
    {"borderless", 0x68, Kind::pointer},
    {"borderless_margin", at(0x6C, 0x70), Kind::i32},
    {"zero_74", at(0x70, 0x74), Kind::i32},
    {"adjust", at(0x74, 0x78), Kind::pointer},
    {"mode", at(0x78, 0x80), Kind::pointer},
    {"zero_88", at(0x7C, 0x88), Kind::i32},
    {"zero_8c", at(0x80, 0x8C), Kind::i32},
};
// The block is 132 bytes with 32-bit pointers (last field at 0x80, plus 4) and 144 bytes with
// 64-bit ones (0x8C, plus 4).
static_assert(covers(kJobLayout, at(132, 144)));
// These are the offsets of the three pointers that read_job follows or tests for null.
constexpr size_t kJobBorderless = offset_of(kJobLayout, "borderless");
constexpr size_t kJobAdjust = offset_of(kJobLayout, "adjust");
constexpr size_t kJobMode = offset_of(kJobLayout, "mode");

constexpr Field_Layout kModeLayout[] = {
    {"version", 0x00, Kind::u16},
    {"reserved_02", 0x02, Kind::reserved},
    {"padding_04", 0x04, Kind::padding},
    {"mode_words", at(0x04, 0x08), Kind::target},
    {"one_10", at(0x08, 0x10), Kind::i32},
    {"zero_14", at(0x0C, 0x14), Kind::i32},
    {"zero_18", at(0x10, 0x18), Kind::i32},
    {"zero_1c", at(0x14, 0x1C), Kind::i32},
    {"zero_20", at(0x18, 0x20), Kind::i32},
    {"zero_24", at(0x1C, 0x24), Kind::i32},
    {"zero_28", at(0x20, 0x28), Kind::i32},
    {"padding_2c", at(0x24, 0x2C), Kind::padding},
};
// With 64-bit pointers, seven i32 fields from 0x10 end at 0x2C, and the filler brings the block to
// 0x30 = 48. With 32-bit pointers they run from 8 to 0x24 = 36, and the filler is empty.
static_assert(covers(kModeLayout, at(36, 48)));
constexpr size_t kModeWords = offset_of(kModeLayout, "mode_words");
// read_job reads these as word_1 to word_17, at byte offsets 0 to 64 of the block that mode_words
// points to.
constexpr int kModeWordCount = 17;  // words 1 to 17 of a print-mode row

constexpr Field_Layout kAdjustLayout[] = {
    {"version", 0x00, Kind::u16},           {"reserved_02", 0x02, Kind::reserved},
    {"fixed_959", 0x04, Kind::i32},         {"density_factor", 0x08, Kind::i32},
    {"feed_offset", 0x0C, Kind::u16},       {"drying_time", 0x0E, Kind::u16},
    {"thickness", 0x10, Kind::u16},         {"suction_code", 0x12, Kind::u16},
    {"cut_code", 0x14, Kind::i32},          {"reserved_18", 0x18, Kind::reserved},
    {"platen_gap_code", 0x1A, Kind::u16},   {"eject_roller_code", 0x1C, Kind::u16},
    {"zero_1e", 0x1E, Kind::u16},
};
// The adjust block has no pointers, so it is 32 bytes with either pointer width; only reserved_18
// lies unread between its u16 fields.
static_assert(covers(kAdjustLayout, 32));

constexpr Field_Layout kPageLayout[] = {
    {"version", 0x00, Kind::u16}, {"reserved_02", 0x02, Kind::reserved},
    {"color_mode", 0x04, Kind::i32}, {"zero_08", 0x08, Kind::i32},
    {"one_0c", 0x0C, Kind::i32},  {"zero_10", 0x10, Kind::i32},
    {"zero_14", 0x14, Kind::i32}, {"zero_18", 0x18, Kind::i32},
    {"zero_1c", 0x1C, Kind::i32}, {"zero_20", 0x20, Kind::i32},
    {"zero_24", 0x24, Kind::i32}, {"gamma_code", 0x28, Kind::i32},
    {"zero_2c", 0x2C, Kind::i32}, {"zero_30", 0x30, Kind::i32},
    {"zero_34", 0x34, Kind::i32},
};
static_assert(covers(kPageLayout, 56));

constexpr Field_Layout kBorderlessLayout[] = {
    {"value_0", 0x00, Kind::i32},
    {"value_1", 0x04, Kind::i32},
    {"value_2", 0x08, Kind::i32},
};
// This block is read only when the job's borderless pointer is set. It has no version, so every
// field is taken as it lies.
static_assert(covers(kBorderlessLayout, 12));

constexpr Field_Layout kModuleLayout[] = {
    {"module4_path", 0x00, Kind::target},
    {"module3_path", at(0x04, 0x08), Kind::target},
    {"ink_set_paths", at(0x08, 0x10), Kind::target},
    {"one_18", at(0x0C, 0x18), Kind::i32},
    {"padding_1c", at(0x10, 0x1C), Kind::padding},
    {"output", at(0x10, 0x20), Kind::target},
    {"zero_28", at(0x14, 0x28), Kind::i32},
    {"padding_2c", at(0x18, 0x2C), Kind::padding},
};
// Three targets come first; with 64-bit pointers the filler after one_18 keeps output 8-aligned at
// 0x20.
static_assert(covers(kModuleLayout, at(24, 48)));
constexpr size_t kModule4Path = offset_of(kModuleLayout, "module4_path");
constexpr size_t kModule3Path = offset_of(kModuleLayout, "module3_path");
constexpr size_t kInkSetPaths = offset_of(kModuleLayout, "ink_set_paths");
constexpr size_t kOutput = offset_of(kModuleLayout, "output");

// The records of BandOut.
constexpr Field_Layout kBandRectLayout[] = {
    {"left", 0x00, Kind::i32},
    {"top", 0x04, Kind::i32},
    {"right", 0x08, Kind::i32},
    {"bottom", 0x0C, Kind::i32},
};
static_assert(covers(kBandRectLayout, 16));
constexpr size_t kRectLeft = offset_of(kBandRectLayout, "left");
constexpr size_t kRectTop = offset_of(kBandRectLayout, "top");
constexpr size_t kRectRight = offset_of(kBandRectLayout, "right");
constexpr size_t kRectBottom = offset_of(kBandRectLayout, "bottom");

constexpr Field_Layout kBandBufferLayout[] = {
    {"stride", 0x00, Kind::i32},
    {"padding_04", 0x04, Kind::padding},
    {"lines", at(0x04, 0x08), Kind::target},
};
static_assert(covers(kBandBufferLayout, at(8, 16)));
constexpr size_t kBufferStride = offset_of(kBandBufferLayout, "stride");
constexpr size_t kBufferLines = offset_of(kBandBufferLayout, "lines");

constexpr Field_Layout kBandExtraLayout[] = {
    {"value_0", 0x00, Kind::i32},
    {"value_1", 0x04, Kind::i32},
    {"value_2", 0x08, Kind::i32},
};
static_assert(covers(kBandExtraLayout, 12));
// The offsets are kept as an array so that read_band takes the three values in order.
constexpr size_t kExtraValues[] = {offset_of(kBandExtraLayout, "value_0"), offset_of(kBandExtraLayout, "value_1"),
                                   offset_of(kBandExtraLayout, "value_2")};

constexpr size_t kPathBytes = 1024;  // a path and its terminator
// An ink-set list may hold up to this many paths before its null terminator; read_modules rejects
// a longer one.
constexpr size_t kMostInkSetPaths = 8;

// This builds a numeric field; text() builds the text kind, and the flag tells the two apart.
Field number(std::string name, int64_t value) { return Field{std::move(name), false, value, {}}; }

Field text(std::string name, std::string value) { return Field{std::move(name), true, 0, std::move(value)}; }

// A field's value as the stream records it; none for a field that is not recorded.
std::optional<int64_t> value_of(const unsigned char* base, const Field_Layout& field) {
  switch (field.kind) {
    case Kind::u16:
      return byte_layout::u16(base, field.offset);
    case Kind::i32:
      return byte_layout::i32(base, field.offset);
    case Kind::u32:
      return byte_layout::u32(base, field.offset);
    case Kind::pointer:
      // Only whether a pointer is set is recorded, so the value does not depend on where the block
      // lies in memory.
      return byte_layout::pointer(base, field.offset) != nullptr ? 1 : 0;
    case Kind::target:
    case Kind::reserved:
    case Kind::padding:
      // Targets are read by their own code; reserved and padding bytes are not read at all.
      return std::nullopt;
  }
  return std::nullopt;
}

// Appends every recorded field of `layout` to `block`, in layout order.
void append_fields(Block& block, const unsigned char* base, std::span<const Field_Layout> layout) {
  for (const Field_Layout& field : layout) {
    // Fields for which value_of has no value are skipped, so a record holds only the numeric
    // kinds.
    if (const std::optional<int64_t> value = value_of(base, field)) block.fields.push_back(number(field.name, *value));
  }
}

// Unlike read_versioned, this checks no version; it is used for the borderless block.
Block read_fields(std::string name, const unsigned char* base, std::span<const Field_Layout> layout) {
  Block block{std::move(name), {}};
  append_fields(block, base, layout);
  return block;
}

// A versioned block: none when it is null or of another version.
std::optional<Block> read_versioned(std::string name, const void* data, uint16_t version,
                                    std::span<const Field_Layout> layout) {
  const auto* base = static_cast<const unsigned char*>(data);
  // The version is the first thing checked; nothing else of a null block or one with another
  // version is read.
  if (!base || byte_layout::u16(base, 0) != version) return std::nullopt;
  return read_fields(std::move(name), base, layout);
}

std::optional<std::string> read_path(const unsigned char* path) {
  if (!path) return std::nullopt;
  const char* bytes = reinterpret_cast<const char*>(path);
  // strnlen reads at most 1024 bytes. A length of 1024 means there is no terminator among them,
  // and the path is rejected.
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
  // Both paths and the list pointer are required; a missing one fails the whole job read.
  if (!module4 || !module3 || !list) return false;
  block.fields.push_back(text("module4_path", *module4));
  block.fields.push_back(text("module3_path", *module3));
  job.modules.push_back({"module4", *module4});
  job.modules.push_back({"module3", *module3});
  size_t count = 0;
  // The list ends at its first null pointer; count is the index of the entry being read.
  for (const unsigned char* entry; (entry = byte_layout::pointer(list, count * sizeof(void*))) != nullptr; ++count) {
    // A ninth non-null entry fails the read: entries 0 to 7 are taken, and a null must follow
    // them.
    if (count == kMostInkSetPaths) return false;
    const std::optional<std::string> path = read_path(entry);
    if (!path) return false;
    block.fields.push_back(text("ink_set_path_" + std::to_string(count), *path));
    job.modules.push_back({"ink_set_" + std::to_string(count), *path});
  }
  block.fields.push_back(number("ink_set_count", static_cast<int64_t>(count)));
  // Of kModuleLayout, only one_18 and zero_28 are recorded as numbers; the targets and fillers are
  // skipped.
  append_fields(block, base, kModuleLayout);
  job.output = byte_layout::pointer<Output_Callback>(base, kOutput);
  // A missing callback also fails the read, after the modules have already been listed; read_job
  // then drops the whole read.
  if (!job.output) return false;
  job.blocks.push_back(std::move(block));
  return true;
}

}  // namespace

// The read succeeds only when all of these hold: the job block is version 6, modules is not null,
// the mode and adjust blocks are set and of their versions, mode_words is set, and the module
// block reads. Any failure gives none.
std::optional<Job_Blocks> read_job(const void* job, const void* modules) {
  std::optional<Block> job_block = read_versioned("job", job, kJobVersion, kJobLayout);
  if (!job_block || !modules) return std::nullopt;
  const auto* base = static_cast<const unsigned char*>(job);
  std::optional<Block> mode = read_versioned("mode", byte_layout::pointer(base, kJobMode), kModeVersion, kModeLayout);
  std::optional<Block> adjust =
      read_versioned("adjust", byte_layout::pointer(base, kJobAdjust), kAdjustVersion, kAdjustLayout);
  if (!mode || !adjust) return std::nullopt;
  // The mode pointer is read again here; read_versioned has already shown it is not null.
  const unsigned char* words = byte_layout::pointer(byte_layout::pointer(base, kJobMode), kModeWords);
  if (!words) return std::nullopt;
  for (int word = 1; word <= kModeWordCount; ++word) {
    mode->fields.push_back(number("word_" + std::to_string(word), byte_layout::i32(words, (word - 1) * 4)));
  }

  // Blocks go in the order job, mode, adjust, borderless when present, then modules, which
  // read_modules appends.
  Job_Blocks read;
  read.blocks.push_back(std::move(*job_block));
  read.blocks.push_back(std::move(*mode));
  read.blocks.push_back(std::move(*adjust));
  // A null borderless pointer leaves the block out rather than failing the read.
  if (const unsigned char* borderless = byte_layout::pointer(base, kJobBorderless)) {
    read.blocks.push_back(read_fields("borderless", borderless, kBorderlessLayout));
  }
  // Any failure here discards the blocks read so far, including module entries already listed.
  if (!read_modules(static_cast<const unsigned char*>(modules), read)) return std::nullopt;
  return read;
}

// A page block is only its version-checked fields; the result is none when the pointer is null or
// the version is not 1.
std::optional<Block> read_page(const void* page) { return read_versioned("page", page, kPageVersion, kPageLayout); }

std::optional<band_coder::Band> read_band(const void* band, const void* buffer, int32_t argument, const void* page,
                                          const void* extra) {
  // Only null records are refused here; the geometry is left to band_coder::readable.
  if (!band || !buffer || !page || !extra) return std::nullopt;
  // Each rectangle record is four i32 values in the order left, top, right, bottom.
  const auto rect = [](const void* record) {
    const auto* base = static_cast<const unsigned char*>(record);
    return band_coder::Rect{byte_layout::i32(base, kRectLeft), byte_layout::i32(base, kRectTop),
                            byte_layout::i32(base, kRectRight), byte_layout::i32(base, kRectBottom)};
  };
  const auto* buffer_base = static_cast<const unsigned char*>(buffer);
  const auto* extra_base = static_cast<const unsigned char*>(extra);
  // The lines pointer is taken as given; the band coder reads the rows themselves later, where
  // they lie.
  return band_coder::Band{rect(band),
                          byte_layout::i32(buffer_base, kBufferStride),
                          byte_layout::pointer(buffer_base, kBufferLines),
                          argument,
                          rect(page),
                          {byte_layout::i32(extra_base, kExtraValues[0]), byte_layout::i32(extra_base, kExtraValues[1]),
                           byte_layout::i32(extra_base, kExtraValues[2])}};
}

}  // namespace block_reader
