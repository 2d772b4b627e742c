// Reads the printer stream of the stand-in print module (platform/printmodule/README.md) back into
// jobs, named blocks, pages and band pixels, and names the first field or pixel that differs from
// what a test expects.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace printer_stream {

struct Field {
  std::string name;
  std::variant<int64_t, std::string> value;
};

struct Block {
  std::string name;
  std::vector<Field> fields;  // in stream order, names unique

  const Field* find(std::string_view field) const;                // null when absent
  std::optional<int64_t> number(std::string_view field) const;    // none when absent or a text
  std::optional<std::string> text(std::string_view field) const;  // none when absent or a number
};

struct Rect {
  int32_t left, top, right, bottom;  // right and bottom one past
  bool operator==(const Rect&) const = default;
};

struct Band {
  Rect band;  // within the line buffer the module was handed
  int32_t stride;
  int32_t argument;
  Rect page;
  std::array<int32_t, 3> extra;
  bool follows_previous;  // sent as a band that continues the previous one ('b')
  size_t first_row;       // the page row index of its top row
};

struct Page {
  Block info;  // the "page" block
  std::vector<Band> bands;
  // Every row in stream order, as an index into `distinct_rows`: a row sent as a repeat of the
  // previous one shares its pixels, so a blank page holds one row of pixels.
  std::vector<uint32_t> rows;
  std::vector<std::vector<uint32_t>> distinct_rows;
  bool ended = false;  // its page end ('E') was read

  // Pixel (x, y) of band `band`, relative to the band; the indices must be within it.
  uint32_t pixel(size_t band, int32_t x, int32_t y) const;
};

struct Job {
  std::vector<Block> blocks;  // job, mode, adjust, borderless (when sent), modules, identities
  std::vector<Page> pages;
  bool ended = false;  // its job end ('Z') was read

  const Block* block(std::string_view name) const;  // null when not sent
};

struct Stream {
  std::vector<Job> jobs;
};

// What a Stream_Reader hands on: each record once it is whole and checked, in stream order.
class Stream_Events {
 public:
  virtual ~Stream_Events() = default;
  virtual void job_started() {}
  virtual void job_block(Block /*block*/) {}
  virtual void page_started() {}
  virtual void page_block(Block /*block*/) {}
  // A band of the page, before its rows.
  virtual void band(const Band& /*band*/) {}
  // The page's next row, top first: its pixels (valid during the call) and whether the stream sent
  // it as a repeat of the row before it.
  virtual void page_row(const std::vector<uint32_t>& /*pixels*/, bool /*repeated*/) {}
  virtual void page_ended() {}
  virtual void job_ended() {}
};

// Reads a stream strictly as it comes, in pieces cut anywhere, holding one record at a time: known
// records in their order, lengths, counts and runs that agree. A record longer than the module can
// write (kMostRecordBytes) is refused before it is read.
class Stream_Reader {
 public:
  static constexpr uint32_t kMostRecordBytes = uint32_t{64} << 20;

  explicit Stream_Reader(Stream_Events& events) : m_events(events) {}
  Stream_Reader(const Stream_Reader&) = delete;
  Stream_Reader& operator=(const Stream_Reader&) = delete;

  // Reads the stream's next bytes, handing on every record they complete. False, with error() set
  // to what is wrong and at which byte ("byte 412: run wider than the band"), at the first fault;
  // from then on every call answers false.
  bool feed(std::string_view bytes);
  // Whether the stream read so far ends between records; false, with error() set, when it ends
  // within one (or a fault was met before).
  bool finish();
  const std::string& error() const { return m_error; }

 private:
  // Where the reader stands in the record order of a job.
  enum class Place { between_jobs, in_job, page_started, in_page };

  void take_header();
  void read_record(char tag, std::string_view payload);

  Stream_Events& m_events;
  std::string m_error;
  uint64_t m_record_start = 0;  // the stream offset of the record being read
  unsigned char m_header[5] = {};
  size_t m_header_bytes = 0;
  uint32_t m_length = 0;  // of the payload, once the header is whole
  std::string m_payload;  // the part of a record that came in an earlier piece
  Place m_place = Place::between_jobs;
  std::vector<std::string> m_job_blocks;  // names of the job's blocks so far
  uint32_t m_job_pages = 0;
  uint32_t m_page_bands = 0;
  uint32_t m_page_rows = 0;
  std::optional<Band> m_previous_band;  // of the page
  std::vector<uint32_t> m_row;          // the page's last row
};

// Decodes a whole stream strictly: known records in their order, lengths, counts and runs that
// agree, nothing left over. A stream may stop between records (a job cut short by a failure):
// its last job or page then has `ended` false. On failure answers none and, when `error` is given,
// sets it to what is wrong and at which byte ("byte 412: run wider than the band").
std::optional<Stream> decode(std::string_view bytes, std::string* error = nullptr);

// The tags of the whole records that `bytes` holds, in order ("JFFFFFPF": a job and its page
// started), read from the record headers alone, so that a piece cut out of a stream at record
// boundaries can be told apart. None when the bytes end within a record; `error`, when given, then
// says at which byte.
std::optional<std::string> record_tags(std::string_view bytes, std::string* error = nullptr);

// The first listed field that `actual` lacks or holds with another value, as a text like
// "job.paper_width: 5952, expected 5784" ("... : missing, expected ..."); empty when all agree.
// Fields not listed are not looked at.
std::string compare_fields(const Block& actual, const std::vector<Field>& expected);

// The first pixel of the page's bands, in stream order, that differs from expected(x, y) at its
// place on the page, as a text like "band 3 pixel (12, 1): 0x00FFFFFF, expected 0x00000000" (the
// band's index and the pixel's place within the band); empty when every pixel agrees.
std::string compare_pixels(const Page& page, const std::function<uint32_t(int32_t x, int32_t y)>& expected);

}  // namespace printer_stream
