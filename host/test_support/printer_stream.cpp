// Strict decoding of the stand-in print module's printer stream, and the comparisons tests make on it.
#include "host/test_support/printer_stream.h"

#include <cstdio>
#include <stdexcept>

namespace printer_stream {

namespace {

constexpr size_t kHeaderBytes = 5;
constexpr size_t kMostTextBytes = 1024;
constexpr int64_t kMostColumns = 65536;
constexpr int64_t kMostRows = 64;

struct Decode_Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads little-endian values out of one record's payload; every read is bounded by the payload.
class Reader {
 public:
  Reader(std::string_view bytes, size_t start) : m_bytes(bytes), m_start(start) {}

  // Fails at the current byte, or at an earlier byte of the payload where the faulty item began.
  [[noreturn]] void fail(const std::string& what) const { fail_at(m_at, what); }
  [[noreturn]] void fail_at(size_t at, const std::string& what) const {
    throw Decode_Error("byte " + std::to_string(m_start + at) + ": " + what);
  }
  size_t position() const { return m_at; }
  bool at_end() const { return m_at == m_bytes.size(); }
  void expect_end() const {
    if (!at_end()) fail("record longer than its content");
  }

  uint8_t byte() {
    if (m_at >= m_bytes.size()) fail("record ends early");
    return static_cast<uint8_t>(m_bytes[m_at++]);
  }
  uint64_t little_endian(int bytes) {
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(byte()) << (8 * i);
    return value;
  }
  uint16_t u16() { return static_cast<uint16_t>(little_endian(2)); }
  uint32_t u32() { return static_cast<uint32_t>(little_endian(4)); }
  int32_t i32() { return static_cast<int32_t>(u32()); }
  int64_t i64() { return static_cast<int64_t>(little_endian(8)); }
  std::string text() {
    const size_t start = m_at;
    const uint16_t length = u16();
    if (length > kMostTextBytes) fail_at(start, "text longer than 1024 bytes");
    if (m_bytes.size() - m_at < length) fail("record ends early");
    std::string value(m_bytes.substr(m_at, length));
    m_at += length;
    return value;
  }
  uint32_t leb128() {
    const size_t start = m_at;
    uint64_t value = 0;
    for (int i = 0; i < 5; ++i) {
      const uint8_t next = byte();
      value |= static_cast<uint64_t>(next & 0x7F) << (7 * i);
      if (!(next & 0x80)) {
        if (value > UINT32_MAX) fail_at(start, "run header out of range");
        return static_cast<uint32_t>(value);
      }
    }
    fail_at(start, "run header longer than 5 bytes");
  }
  Rect rect() {
    Rect r;
    r.left = i32();
    r.top = i32();
    r.right = i32();
    r.bottom = i32();
    return r;
  }

 private:
  std::string_view m_bytes;
  size_t m_start;  // the payload's offset in the stream, for the error texts
  size_t m_at = 0;
};

Block read_block(Reader& in) {
  Block block{in.text(), {}};
  const uint16_t count = in.u16();
  for (uint16_t i = 0; i < count; ++i) {
    const size_t start = in.position();
    Field field{in.text(), int64_t{0}};
    if (block.find(field.name)) in.fail_at(start, "field " + block.name + "." + field.name + " twice");
    const size_t kind_at = in.position();
    const uint8_t kind = in.byte();
    if (kind == 'i') {
      field.value = in.i64();
    } else if (kind == 't') {
      field.value = in.text();
    } else {
      in.fail_at(kind_at, "unknown field kind");
    }
    block.fields.push_back(std::move(field));
  }
  in.expect_end();
  return block;
}

void read_row(Reader& in, Page& page, size_t width) {
  const size_t start = in.position();
  const uint8_t kind = in.byte();
  if (kind == 'S') {
    if (page.rows.empty()) in.fail_at(start, "the page's first row repeats no row");
    page.rows.push_back(page.rows.back());
    return;
  }
  if (kind != 'R') in.fail_at(start, "unknown row kind");
  std::vector<uint32_t> row;
  row.reserve(width);
  while (row.size() < width) {
    const size_t run_at = in.position();
    const uint32_t header = in.leb128();
    const size_t count = static_cast<size_t>(header >> 1) + 1;
    if (count > width - row.size()) in.fail_at(run_at, "run wider than the band");
    if (header & 1) {
      row.insert(row.end(), count, in.u32());
    } else {
      for (size_t i = 0; i < count; ++i) row.push_back(in.u32());
    }
  }
  page.rows.push_back(static_cast<uint32_t>(page.distinct_rows.size()));
  page.distinct_rows.push_back(std::move(row));
}

void read_band(Reader& in, Page& page, bool follows) {
  Band band{};
  band.follows_previous = follows;
  if (follows) {
    if (page.bands.empty()) in.fail_at(0, "continued band without a band before it");
    const Band& previous = page.bands.back();
    band.band = previous.band;
    band.stride = previous.stride;
    band.argument = previous.argument;
    band.extra = previous.extra;
    const int64_t bottom = 2 * static_cast<int64_t>(previous.page.bottom) - previous.page.top;
    if (bottom > INT32_MAX) in.fail_at(0, "continued band below the last row a page can have");
    band.page = Rect{previous.page.left, previous.page.bottom, previous.page.right, static_cast<int32_t>(bottom)};
  } else {
    band.band = in.rect();
    band.stride = in.i32();
    band.argument = in.i32();
    band.page = in.rect();
    for (int32_t& value : band.extra) value = in.i32();
  }
  const int64_t width = static_cast<int64_t>(band.band.right) - band.band.left;
  const int64_t height = static_cast<int64_t>(band.band.bottom) - band.band.top;
  if (width <= 0 || width > kMostColumns || height <= 0 || height > kMostRows ||
      static_cast<int64_t>(band.page.right) - band.page.left != width ||
      static_cast<int64_t>(band.page.bottom) - band.page.top != height) {
    in.fail_at(0, "band of an impossible size");
  }
  band.first_row = page.rows.size();
  for (int64_t y = 0; y < height; ++y) read_row(in, page, static_cast<size_t>(width));
  in.expect_end();
  page.bands.push_back(band);
}

// Where the reader stands in the record order of a job.
enum class Place { between_jobs, in_job, page_started, in_page };

Stream read_stream(std::string_view bytes) {
  Stream stream;
  Place place = Place::between_jobs;
  for (size_t at = 0; at < bytes.size();) {
    // Faults of the record as a whole are placed at its first byte.
    auto fail = [at](const std::string& what) -> void {
      throw Decode_Error("byte " + std::to_string(at) + ": " + what);
    };
    if (bytes.size() - at < kHeaderBytes) fail("record header cut short");
    Reader header(bytes.substr(at, kHeaderBytes), at);
    const char tag = static_cast<char>(header.byte());
    const uint32_t length = header.u32();
    if (bytes.size() - at - kHeaderBytes < length) fail("record longer than the stream");
    Reader in(bytes.substr(at + kHeaderBytes, length), at + kHeaderBytes);
    auto expect = [&](bool in_place) {
      if (!in_place) fail(std::string("record '") + tag + "' out of order");
    };
    switch (tag) {
      case 'J':
        expect(place == Place::between_jobs);
        in.expect_end();
        stream.jobs.emplace_back();
        place = Place::in_job;
        break;
      case 'F': {
        expect(place == Place::in_job || place == Place::page_started);
        Block block = read_block(in);
        Job& job = stream.jobs.back();
        if (place == Place::page_started) {
          if (block.name != "page") fail("page started without its page block");
          job.pages.back().info = std::move(block);
          place = Place::in_page;
        } else {
          if (job.block(block.name)) fail("block " + block.name + " twice");
          job.blocks.push_back(std::move(block));
        }
        break;
      }
      case 'P':
        expect(place == Place::in_job);
        in.expect_end();
        stream.jobs.back().pages.emplace_back();
        place = Place::page_started;
        break;
      case 'B':
      case 'b':
        expect(place == Place::in_page);
        read_band(in, stream.jobs.back().pages.back(), tag == 'b');
        break;
      case 'E': {
        expect(place == Place::in_page);
        Page& page = stream.jobs.back().pages.back();
        if (in.u32() != page.bands.size()) in.fail_at(0, "page end counts other bands");
        if (in.u32() != page.rows.size()) in.fail_at(4, "page end counts other rows");
        in.expect_end();
        page.ended = true;
        place = Place::in_job;
        break;
      }
      case 'Z': {
        expect(place == Place::in_job);
        Job& job = stream.jobs.back();
        if (in.u32() != job.pages.size()) in.fail_at(0, "job end counts other pages");
        in.expect_end();
        job.ended = true;
        place = Place::between_jobs;
        break;
      }
      default:
        fail(std::string("unknown record '") + tag + "'");
    }
    at += kHeaderBytes + length;
  }
  return stream;
}

std::string value_text(const std::variant<int64_t, std::string>& value) {
  if (const int64_t* number = std::get_if<int64_t>(&value)) return std::to_string(*number);
  return "\"" + std::get<std::string>(value) + "\"";
}

std::string pixel_text(uint32_t pixel) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(pixel));
  return text;
}

}  // namespace

const Field* Block::find(std::string_view field) const {
  for (const Field& candidate : fields) {
    if (candidate.name == field) return &candidate;
  }
  return nullptr;
}

std::optional<int64_t> Block::number(std::string_view field) const {
  const Field* found = find(field);
  if (!found || !std::holds_alternative<int64_t>(found->value)) return std::nullopt;
  return std::get<int64_t>(found->value);
}

std::optional<std::string> Block::text(std::string_view field) const {
  const Field* found = find(field);
  if (!found || !std::holds_alternative<std::string>(found->value)) return std::nullopt;
  return std::get<std::string>(found->value);
}

uint32_t Page::pixel(size_t band, int32_t x, int32_t y) const {
  return distinct_rows[rows[bands[band].first_row + static_cast<size_t>(y)]][static_cast<size_t>(x)];
}

const Block* Job::block(std::string_view name) const {
  for (const Block& candidate : blocks) {
    if (candidate.name == name) return &candidate;
  }
  return nullptr;
}

std::optional<Stream> decode(std::string_view bytes, std::string* error) {
  try {
    return read_stream(bytes);
  } catch (const Decode_Error& failure) {
    if (error) *error = failure.what();
    return std::nullopt;
  }
}

std::optional<std::string> record_tags(std::string_view bytes, std::string* error) {
  std::string tags;
  for (size_t at = 0; at < bytes.size();) {
    const bool header_whole = bytes.size() - at >= kHeaderBytes;
    Reader header(bytes.substr(at, kHeaderBytes), at);
    const char tag = header_whole ? static_cast<char>(header.byte()) : '\0';
    const uint32_t length = header_whole ? header.u32() : 0;
    if (!header_whole || bytes.size() - at - kHeaderBytes < length) {
      if (error) *error = "byte " + std::to_string(at) + ": record cut short";
      return std::nullopt;
    }
    tags.push_back(tag);
    at += kHeaderBytes + length;
  }
  return tags;
}

std::string compare_fields(const Block& actual, const std::vector<Field>& expected) {
  for (const Field& field : expected) {
    const Field* found = actual.find(field.name);
    if (!found || found->value != field.value) {
      return actual.name + "." + field.name + ": " + (found ? value_text(found->value) : "missing") + ", expected " +
             value_text(field.value);
    }
  }
  return {};
}

std::string compare_pixels(const Page& page, const std::function<uint32_t(int32_t x, int32_t y)>& expected) {
  for (size_t index = 0; index < page.bands.size(); ++index) {
    const Band& band = page.bands[index];
    for (int32_t y = 0; y < band.band.bottom - band.band.top; ++y) {
      for (int32_t x = 0; x < band.band.right - band.band.left; ++x) {
        const uint32_t actual = page.pixel(index, x, y);
        const uint32_t wanted = expected(band.page.left + x, band.page.top + y);
        if (actual != wanted) {
          return "band " + std::to_string(index) + " pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                 "): " + pixel_text(actual) + ", expected " + pixel_text(wanted);
        }
      }
    }
  }
  return {};
}

}  // namespace printer_stream
