// Strict decoding of the stand-in print module's printer stream, and the comparisons tests make on it.
#include "host/test_support/printer_stream.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace printer_stream {

namespace {

// A record header is one tag byte and the payload's length as a little-endian u32; take_header and
// record_tags both read it so.
constexpr size_t kHeaderBytes = 5;
constexpr size_t kMostTextBytes = 1024;
// Bounds on a band's width and height in pixels, so that a damaged geometry cannot call for rows
// without bound.
constexpr int64_t kMostColumns = 65536;
constexpr int64_t kMostRows = 64;

// Thrown by the checks of this file and caught in Stream_Reader::feed, which keeps its text as the
// reader's error.
struct Decode_Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads little-endian values out of one record's payload; every read is bounded by the payload.
class Reader {
 public:
  // `start` is the payload's offset in the whole stream, so that error texts give stream bytes,
  // not payload bytes.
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
  // Byte i lands at bits 8i up: bytes 0x34, 0x12 give 0x1234.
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
    // A length over the limit is reported at the length's own first byte, not past it.
    if (length > kMostTextBytes) fail_at(start, "text longer than 1024 bytes");
    // Compared as the bytes left, so a large length cannot overflow an addition.
    if (m_bytes.size() - m_at < length) fail("record ends early");
    std::string value(m_bytes.substr(m_at, length));
    m_at += length;
    return value;
  }
  // Seven bits a byte, lowest group first, a set top bit meaning more follow: 0xAC, 0x02 give 44 +
  // 2 * 128 = 300. Faults are placed at the first byte.
  uint32_t leb128() {
    const size_t start = m_at;
    uint64_t value = 0;
    for (int i = 0; i < 5; ++i) {
      const uint8_t next = byte();
      value |= static_cast<uint64_t>(next & 0x7F) << (7 * i);
      if (!(next & 0x80)) {
        // Five groups hold 35 bits, so the value can still pass the 32 bits a run header may have.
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

// A block payload is its name text, a u16 field count, then per field a name text and a kind byte,
// 'i' before an i64 or 't' before a text; nothing may follow.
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

// Reads one row of `width` pixels into `row`, or answers that it repeats the row before it (which
// `row` still holds, of `rows_before` in the page).
bool read_row(Reader& in, std::vector<uint32_t>& row, size_t width, uint32_t rows_before) {
  const size_t start = in.position();
  const uint8_t kind = in.byte();
  if (kind == 'S') {
    // rows_before counts the page's rows so far, not the band's, so a band's first row may repeat
    // the last row of the band before it, if the widths agree.
    if (rows_before == 0) in.fail_at(start, "the page's first row repeats no row");
    if (row.size() != width) in.fail_at(start, "a row repeats a row of another width");
    return true;
  }
  if (kind != 'R') in.fail_at(start, "unknown row kind");
  row.clear();
  row.reserve(width);
  while (row.size() < width) {
    const size_t run_at = in.position();
    const uint32_t header = in.leb128();
    // The header's low bit picks the run's form and the rest is one less than its length: header 7
    // is 4 copies of one u32, header 6 is 4 u32s each given.
    const size_t count = static_cast<size_t>(header >> 1) + 1;
    // Compared with the columns left, so a run may not spill past the band's right edge; the fault
    // is placed at its header.
    if (count > width - row.size()) in.fail_at(run_at, "run wider than the band");
    if (header & 1) {
      row.insert(row.end(), count, in.u32());
    } else {
      for (size_t i = 0; i < count; ++i) row.push_back(in.u32());
    }
  }
  return false;
}

// A band's geometry: in full, or following `previous` right below it.
Band read_band_geometry(Reader& in, const std::optional<Band>& previous, bool follows) {
  Band band{};
  band.follows_previous = follows;
  if (follows) {
    // A 'b' with no band earlier in its page fails at the payload's first byte.
    if (!previous) in.fail_at(0, "continued band without a band before it");
    // The band rectangle, stride and other values are copied unchanged; only the page rectangle
    // moves.
    band.band = previous->band;
    band.stride = previous->stride;
    band.argument = previous->argument;
    band.extra = previous->extra;
    // The previous height, directly below: top 0, bottom 16 gives top 16, bottom 32; reckoned in
    // 64 bits so a bottom past INT32_MAX is caught.
    const int64_t bottom = 2 * static_cast<int64_t>(previous->page.bottom) - previous->page.top;
    if (bottom > INT32_MAX) in.fail_at(0, "continued band below the last row a page can have");
    band.page = Rect{previous->page.left, previous->page.bottom, previous->page.right, static_cast<int32_t>(bottom)};
  } else {
    band.band = in.rect();
    band.stride = in.i32();
    band.argument = in.i32();
    band.page = in.rect();
    for (int32_t& value : band.extra) value = in.i32();
  }
  const int64_t width = static_cast<int64_t>(band.band.right) - band.band.left;
  const int64_t height = static_cast<int64_t>(band.band.bottom) - band.band.top;
  // Width must be 1 to 65536 and height 1 to 64, and the page rectangle must have the band's size.
  if (width <= 0 || width > kMostColumns || height <= 0 || height > kMostRows ||
      static_cast<int64_t>(band.page.right) - band.page.left != width ||
      static_cast<int64_t>(band.page.bottom) - band.page.top != height) {
    in.fail_at(0, "band of an impossible size");
  }
  return band;
}

// Builds the whole Stream out of the records a reader hands on.
class Stream_Builder : public Stream_Events {
 public:
  Stream stream;

  // Stream_Reader checks each record's place before raising its event, so back() here always has a
  // job, and page() a page.
  void job_started() override { stream.jobs.emplace_back(); }
  void job_block(Block block) override { stream.jobs.back().blocks.push_back(std::move(block)); }
  void page_started() override { stream.jobs.back().pages.emplace_back(); }
  void page_block(Block block) override { page().info = std::move(block); }
  void page_row(const std::vector<uint32_t>& pixels, bool repeated) override {
    Page& current = page();
    if (repeated) {
      // A repeated row takes the index of the row before it, so its pixels are kept once.
      current.rows.push_back(current.rows.back());
    } else {
      current.rows.push_back(static_cast<uint32_t>(current.distinct_rows.size()));
      current.distinct_rows.push_back(pixels);
    }
  }
  void band(const Band& band) override { page().bands.push_back(band); }
  void page_ended() override { page().ended = true; }
  void job_ended() override { stream.jobs.back().ended = true; }

 private:
  Page& page() { return stream.jobs.back().pages.back(); }
};

// Numbers stand bare and texts in quotes, so 5 and "5" read differently in messages.
std::string value_text(const std::variant<int64_t, std::string>& value) {
  if (const int64_t* number = std::get_if<int64_t>(&value)) return std::to_string(*number);
  return "\"" + std::get<std::string>(value) + "\"";
}

std::string pixel_text(uint32_t pixel) {
  char text[16];
  // Eight upper-case hex digits, zero-padded: 255 gives 0x000000FF.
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

// bands[band].first_row plus y is the page row, and rows maps it to its distinct row; x and y
// count from the band's corner.
uint32_t Page::pixel(size_t band, int32_t x, int32_t y) const {
  return distinct_rows[rows[bands[band].first_row + static_cast<size_t>(y)]][static_cast<size_t>(x)];
}

const Block* Job::block(std::string_view name) const {
  for (const Block& candidate : blocks) {
    if (candidate.name == name) return &candidate;
  }
  return nullptr;
}

// Bytes may arrive split anywhere: the 5 header bytes gather in m_header across calls, then
// take_header sets m_length, then the payload is read. Once an error is kept, every later call
// answers false without reading.
bool Stream_Reader::feed(std::string_view bytes) {
  if (!m_error.empty()) return false;
  try {
    while (!bytes.empty()) {
      if (m_header_bytes < kHeaderBytes) {
        const size_t taken = std::min(kHeaderBytes - m_header_bytes, bytes.size());
        std::copy_n(bytes.data(), taken, m_header + m_header_bytes);
        m_header_bytes += taken;
        bytes.remove_prefix(taken);
        if (m_header_bytes < kHeaderBytes) break;
        take_header();
      }
      std::string_view payload;
      // Read in place only when nothing is buffered; a payload begun in an earlier call goes on
      // into m_payload. A zero-length record is read even when its header ends the bytes.
      if (m_payload.empty() && bytes.size() >= m_length) {
        // The whole record is at hand: read where it lies.
        payload = bytes.substr(0, m_length);
        bytes.remove_prefix(m_length);
      } else {
        const size_t taken = std::min<size_t>(m_length - m_payload.size(), bytes.size());
        m_payload.append(bytes.data(), taken);
        bytes.remove_prefix(taken);
        if (m_payload.size() < m_length) break;
        payload = m_payload;
      }
      read_record(static_cast<char>(m_header[0]), payload);
      // Moves past the whole record so that later errors give stream offsets.
      m_record_start += kHeaderBytes + m_length;
      m_header_bytes = 0;
      m_payload.clear();
    }
  } catch (const Decode_Error& failure) {
    m_error = failure.what();
    return false;
  }
  return true;
}

bool Stream_Reader::finish() {
  if (!m_error.empty()) return false;
  // Nonzero header bytes mean a record was begun and not ended. Only framing is checked: a stream
  // that stops inside a job or page passes, without its ended event.
  if (m_header_bytes == 0) return true;
  m_error = "byte " + std::to_string(m_record_start) + ": " +
            (m_header_bytes < kHeaderBytes ? "record header cut short" : "record longer than the stream");
  return false;
}

void Stream_Reader::take_header() {
  Reader header(std::string_view(reinterpret_cast<const char*>(m_header), kHeaderBytes), m_record_start);
  header.byte();
  m_length = header.u32();
  // Checked before any payload is buffered, so a damaged length cannot make m_payload grow past
  // that limit.
  if (m_length > kMostRecordBytes) {
    throw Decode_Error("byte " + std::to_string(m_record_start) + ": record longer than the module writes");
  }
}

// Records run in a fixed order: 'J' opens a job, 'F' adds a job block of a new name, 'P' starts a
// page whose next record must be an 'F' named page, 'B' and 'b' give bands, 'E' closes the page
// and 'Z' the job.
void Stream_Reader::read_record(char tag, std::string_view payload) {
  // Faults of the record as a whole are placed at its first byte.
  const auto fail = [this](const std::string& what) {
    throw Decode_Error("byte " + std::to_string(m_record_start) + ": " + what);
  };
  const auto expect = [&](bool in_place) {
    if (!in_place) fail(std::string("record '") + tag + "' out of order");
  };
  Reader in(payload, static_cast<size_t>(m_record_start) + kHeaderBytes);
  switch (tag) {
    case 'J':
      expect(m_place == Place::between_jobs);
      in.expect_end();
      m_job_blocks.clear();
      m_job_pages = 0;
      m_place = Place::in_job;
      m_events.job_started();
      break;
    case 'F': {
      expect(m_place == Place::in_job || m_place == Place::page_started);
      Block block = read_block(in);
      if (m_place == Place::page_started) {
        if (block.name != "page") fail("page started without its page block");
        m_place = Place::in_page;
        m_events.page_block(std::move(block));
      } else {
        if (std::find(m_job_blocks.begin(), m_job_blocks.end(), block.name) != m_job_blocks.end()) {
          fail("block " + block.name + " twice");
        }
        m_job_blocks.push_back(block.name);
        m_events.job_block(std::move(block));
      }
      break;
    }
    case 'P':
      expect(m_place == Place::in_job);
      in.expect_end();
      ++m_job_pages;
      m_page_bands = 0;
      m_page_rows = 0;
      // Cleared so that a 'b' cannot continue a band of an earlier page.
      m_previous_band.reset();
      m_place = Place::page_started;
      m_events.page_started();
      break;
    case 'B':
    case 'b': {
      expect(m_place == Place::in_page);
      Band band = read_band_geometry(in, m_previous_band, tag == 'b');
      // The count of rows the page had before this band, the offset Page::pixel adds to y.
      band.first_row = m_page_rows;
      ++m_page_bands;
      m_previous_band = band;
      m_events.band(band);
      const auto width = static_cast<size_t>(int64_t{band.band.right} - band.band.left);
      for (int32_t y = band.band.top; y < band.band.bottom; ++y) {
        const bool repeated = read_row(in, m_row, width, m_page_rows);
        ++m_page_rows;
        m_events.page_row(m_row, repeated);
      }
      in.expect_end();
      break;
    }
    case 'E':
      expect(m_place == Place::in_page);
      // The payload is the band count then the row count, each a u32; a mismatch is placed at its
      // own number, byte 0 or 4 of the payload.
      if (in.u32() != m_page_bands) in.fail_at(0, "page end counts other bands");
      if (in.u32() != m_page_rows) in.fail_at(4, "page end counts other rows");
      in.expect_end();
      m_place = Place::in_job;
      m_events.page_ended();
      break;
    case 'Z':
      expect(m_place == Place::in_job);
      if (in.u32() != m_job_pages) in.fail_at(0, "job end counts other pages");
      in.expect_end();
      m_place = Place::between_jobs;
      m_events.job_ended();
      break;
    default:
      fail(std::string("unknown record '") + tag + "'");
  }
}

std::optional<Stream> decode(std::string_view bytes, std::string* error) {
  Stream_Builder builder;
  Stream_Reader reader(builder);
  // The whole stream is fed at once; finish then reports a record cut short at its end.
  if (!reader.feed(bytes) || !reader.finish()) {
    if (error) *error = reader.error();
    return std::nullopt;
  }
  return std::move(builder.stream);
}

// Walks the framing only, neither decoding payloads nor limiting lengths; a job with one block and
// one page of one band answers JFPFBEZ.
std::optional<std::string> record_tags(std::string_view bytes, std::string* error) {
  std::string tags;
  for (size_t at = 0; at < bytes.size();) {
    const bool header_whole = bytes.size() - at >= kHeaderBytes;
    Reader header(bytes.substr(at, kHeaderBytes), at);
    const char tag = header_whole ? static_cast<char>(header.byte()) : '\0';
    const uint32_t length = header_whole ? header.u32() : 0;
    // The bytes left after the header, so that a large length cannot overflow.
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
    // Only the expected fields are checked and extra ones are ignored; the kind counts too, so 5
    // does not equal the text "5". The first mismatch is answered.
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
        // Page::pixel takes band-relative x and y while `expected` gets page coordinates: a band
        // whose page rectangle starts at (100, 32) compares its pixel (0, 0) with expected(100,
        // 32).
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
