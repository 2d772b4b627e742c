// The printer-stream decoder reads strictly: every malformed stream is refused with the byte and the
// fault, and its comparisons name the first field or pixel that differs.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/test_support/printer_stream.h"
#include "stream_bytes.h"

namespace {

using printer_stream::decode;

// A full band's geometry: 2 pixels wide and `rows` high at the top of the page.
Bytes geometry(int32_t rows) {
  // A rect, two u32s, a second rect and three zero u32s, 52 bytes in all; the 8 is the width times
  // four, as the 12 and 64 are for the 3- and 16-pixel bands below.
  return Bytes{}.rect(0, 0, 2, rows).u32(8).u32(0).rect(0, 0, 2, rows).u32(0).u32(0).u32(0);
}

// A job with one page started, ready for bands.
Bytes page_start() {
  // Bytes 0 to 4 are the empty job start, 5 to 9 the empty page start and 10 to 43 the page block,
  // so any band record appended after this starts at byte 44 and its payload at byte 49.
  return Bytes{}.record('J').record('P').record('F', Bytes{}.text("page").u16(1).text("gamma_code").u8('i').i64(220));
}

// Expects the decode to fail and hands back the message it left, so the cases can compare it in
// full.
std::string error_of(const Bytes& bytes) {
  std::string error;
  EXPECT_FALSE(decode(bytes.data, &error).has_value());
  return error;
}

TEST(StreamDecoder, ReadsAWholeJob) {
  Bytes stream = page_start();
  // Row 0: a run of two whites; row 1: a repeat; then a continued band of one literal pair and a repeat.
  stream.record('B', geometry(2).u8('R').u8(0x03).u32(0x00FFFFFF).u8('S'));
  // The continued band carries no geometry of its own; it takes the next two rows, which is why
  // band 1's page rect below is {0, 2, 2, 4}.
  stream.record('b', Bytes{}.u8('R').u8(0x02).u32(1).u32(2).u8('S'));
  // The page end's two counts, 2 and 4, agree with this page's contents, and the job end counts
  // its one page; a case below shows a wrong count refused.
  stream.record('E', Bytes{}.u32(2).u32(4)).record('Z', Bytes{}.u32(1));
  std::string error;
  const auto decoded = decode(stream.data, &error);
  ASSERT_TRUE(decoded.has_value()) << error;
  ASSERT_EQ(decoded->jobs.size(), 1u);
  const printer_stream::Page& page = decoded->jobs[0].pages.at(0);
  EXPECT_EQ(page.info.number("gamma_code"), 220);
  ASSERT_EQ(page.bands.size(), 2u);
  EXPECT_EQ(page.bands[1].page, (printer_stream::Rect{0, 2, 2, 4}));
  // The second index picks the column within a band's row: band 1's repeated row reads 1 at column
  // 0 and 2 at column 1.
  EXPECT_EQ(page.pixel(0, 1, 1), 0x00FFFFFFu);
  EXPECT_EQ(page.pixel(1, 0, 1), 1u);
  EXPECT_EQ(page.pixel(1, 1, 1), 2u);
  // The four rows hold only two distinct ones, since each band's second row repeats its first.
  EXPECT_EQ(page.distinct_rows.size(), 2u);
  EXPECT_TRUE(page.ended);
  EXPECT_TRUE(decoded->jobs[0].ended);
}

TEST(StreamDecoder, StreamCutBetweenRecordsLeavesTheJobOpen) {
  // Stopping after the page block is not a fault; the job and page are just not marked ended.
  const auto decoded = decode(page_start().data);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_FALSE(decoded->jobs.at(0).ended);
  EXPECT_FALSE(decoded->jobs.at(0).pages.at(0).ended);
}

// One refused stream: a name that also becomes the test's name, the bytes, and the exact message
// expected.
struct Malformed {
  const char* what;
  Bytes stream;
  const char* error;
};
// Lets googletest print a case by its name rather than its raw bytes.
void PrintTo(const Malformed& c, std::ostream* out) { *out << c.what; }

class MalformedStream : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedStream, IsRefusedWithTheByteAndTheFault) { EXPECT_EQ(error_of(GetParam().stream), GetParam().error); }

// Read as it comes, a byte at a time, a stream is refused at the same byte for the same fault.
TEST_P(MalformedStream, IsRefusedAlikeWhenReadAByteAtATime) {
  printer_stream::Stream_Events ignored;
  printer_stream::Stream_Reader reader(ignored);
  for (const char byte : GetParam().stream.data) {
    // The loop stops at the first fed byte the reader refuses; a stream that is only cut short is
    // accepted byte by byte.
    if (!reader.feed(std::string_view(&byte, 1))) break;
  }
  // Cut streams fail only here, since only the end shows that no more bytes come, and a stream
  // refused while feeding stays refused.
  EXPECT_FALSE(reader.finish());
  EXPECT_EQ(reader.error(), GetParam().error);
}

// Offsets follow from the bytes: after page_start a band's header is bytes 44 to 48 and its
// geometry 49 to 100, so 101 is the first row byte, 102 a run header and 103 the pixel after it. A
// second band record, after the first's 63 bytes, has its row at 164. With only J and P before it,
// a third record starts at 10; in an F record right after J, the payload starts at 10, its field
// name at 17 and its kind at 20. Each `what` becomes a test name, so they must be distinct and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Streams, MalformedStream,
    ::testing::Values(
        Malformed{"header_cut", Bytes{}.record('J').u8('P').u8(0), "byte 5: record header cut short"},
        Malformed{"longer_than_stream", Bytes{}.u8('J').u32(1), "byte 0: record longer than the stream"},
        Malformed{"unknown_record", Bytes{}.record('Q'), "byte 0: unknown record 'Q'"},
        Malformed{"page_before_job", Bytes{}.record('P'), "byte 0: record 'P' out of order"},
        Malformed{"band_before_page_block", Bytes{}.record('J').record('P').record('B', geometry(1).u8('S')),
                  "byte 10: record 'B' out of order"},
        Malformed{"job_end_in_page", page_start().record('Z', Bytes{}.u32(1)), "byte 44: record 'Z' out of order"},
        Malformed{"empty_job_start_payload", Bytes{}.record('J', Bytes{}.u8(0)),
                  "byte 5: record longer than its content"},
        Malformed{"page_without_page_block", Bytes{}.record('J').record('P').record('F', Bytes{}.text("job").u16(0)),
                  "byte 10: page started without its page block"},
        Malformed{"block_twice",
                  Bytes{}.record('J').record('F', Bytes{}.text("job").u16(0)).record('F', Bytes{}.text("job").u16(0)),
                  "byte 17: block job twice"},
        Malformed{
            "field_twice",
            Bytes{}.record('J').record('F',
                                       Bytes{}.text("job").u16(2).text("a").u8('i').i64(1).text("a").u8('i').i64(1)),
            "byte 29: field job.a twice"},
        Malformed{"unknown_field_kind", Bytes{}.record('J').record('F', Bytes{}.text("job").u16(1).text("a").u8('x')),
                  "byte 20: unknown field kind"},
        Malformed{"text_too_long", Bytes{}.record('J').record('F', Bytes{}.text("job").u16(1).u16(1025)),
                  "byte 17: text longer than 1024 bytes"},
        Malformed{"first_row_repeats", page_start().record('B', geometry(1).u8('S')),
                  "byte 101: the page's first row repeats no row"},
        Malformed{"run_wider_than_band", page_start().record('B', geometry(1).u8('R').u8(0x05).u32(0)),
                  "byte 102: run wider than the band"},
        Malformed{"row_cut_short", page_start().record('B', geometry(1).u8('R').u8(0x01)),
                  "byte 103: record ends early"},
        Malformed{"run_header_too_long",
                  page_start().record('B', geometry(1).u8('R').u8(0x80).u8(0x80).u8(0x80).u8(0x80).u8(0x80)),
                  "byte 102: run header longer than 5 bytes"},
        Malformed{
            "band_too_high",
            page_start().record('B', Bytes{}.rect(0, 0, 2, 65).u32(8).u32(0).rect(0, 0, 2, 65).u32(0).u32(0).u32(0)),
            "byte 49: band of an impossible size"},
        Malformed{
            "page_rect_of_another_size",
            page_start().record('B', Bytes{}.rect(0, 0, 2, 1).u32(8).u32(0).rect(0, 0, 3, 1).u32(0).u32(0).u32(0)),
            "byte 49: band of an impossible size"},
        Malformed{"continued_band_first", page_start().record('b', Bytes{}.u8('S')),
                  "byte 49: continued band without a band before it"},
        Malformed{"page_end_counts_other_rows",
                  page_start().record('B', geometry(1).u8('R').u8(0x03).u32(0)).record('E', Bytes{}.u32(1).u32(2)),
                  "byte 116: page end counts other rows"},
        Malformed{"job_end_counts_other_pages", Bytes{}.record('J').record('Z', Bytes{}.u32(1)),
                  "byte 10: job end counts other pages"},
        Malformed{"repeat_of_a_row_of_another_width",
                  page_start()
                      .record('B', geometry(1).u8('R').u8(0x03).u32(0))
                      .record('B', Bytes{}.rect(0, 0, 3, 1).u32(12).u32(0).rect(0, 1, 3, 2).u32(0).u32(0).u32(0).u8('S')),
                  "byte 164: a row repeats a row of another width"},
        Malformed{"record_longer_than_the_module_writes", page_start().u8('B').u32((64u << 20) + 1),
                  "byte 44: record longer than the module writes"}),
    [](const ::testing::TestParamInfo<Malformed>& info) { return std::string(info.param.what); });

// Every record handed on, as a text: its kind and what it holds.
class Recorded_Events : public printer_stream::Stream_Events {
 public:
  // Each callback appends a short token and a space, so one string shows the order and content of
  // every event.
  std::string text;
  void job_started() override { text += "J "; }
  // Upper-case F marks a job block and lower-case f a page block, each followed by the block's
  // name.
  void job_block(printer_stream::Block block) override { text += "F" + block.name + " "; }
  void page_started() override { text += "P "; }
  void page_block(printer_stream::Block block) override { text += "f" + block.name + " "; }
  // A band shows as B and the top row of its page rect, so the continued band below two rows shows
  // as B2.
  void band(const printer_stream::Band& band) override { text += "B" + std::to_string(band.page.top) + " "; }
  // R marks a row given in full and S a repeated row; each pixel is written in decimal with a
  // trailing comma.
  void page_row(const std::vector<uint32_t>& pixels, bool repeated) override {
    text += repeated ? "S" : "R";
    for (const uint32_t pixel : pixels) text += std::to_string(pixel) + ",";
    text += " ";
  }
  void page_ended() override { text += "E "; }
  void job_ended() override { text += "Z "; }
};

// A stream cut into two pieces anywhere hands on the records it hands on whole, in order.
TEST(StreamDecoder, AStreamReadInPiecesHandsOnTheSameRecords) {
  Bytes stream = page_start();
  stream.record('B', geometry(2).u8('R').u8(0x03).u32(7).u8('S'));
  stream.record('b', Bytes{}.u8('R').u8(0x02).u32(1).u32(2).u8('S'));
  stream.record('E', Bytes{}.u32(2).u32(4)).record('Z', Bytes{}.u32(1));
  // No job block token appears because page_start writes none; each band gives one R row then one
  // S row.
  const std::string expected = "J P fpage B0 R7,7, S7,7, B2 R1,2, S1,2, E Z ";
  // The cut runs up to the size inclusive, so both an empty first piece and an empty second piece
  // are fed.
  for (size_t cut = 0; cut <= stream.data.size(); ++cut) {
    Recorded_Events events;
    printer_stream::Stream_Reader reader(events);
    const std::string_view bytes = stream.data;
    // The && stops at the first false, and the message shown is whatever error the reader holds
    // then.
    EXPECT_TRUE(reader.feed(bytes.substr(0, cut)) && reader.feed(bytes.substr(cut)) && reader.finish()) << reader.error();
    EXPECT_EQ(events.text, expected) << "cut at byte " << cut;
  }
}

TEST(StreamDecoder, CompareFieldsNamesTheFirstDifference) {
  // A block named job with an integer field and a text field; compare_fields takes the expected
  // fields as name-value pairs.
  const printer_stream::Block job{"job", {{"paper_width", int64_t{5952}}, {"path", std::string("a")}}};
  // Fields the block holds but the expectation leaves out, here path, are not reported.
  EXPECT_EQ(printer_stream::compare_fields(job, {{"paper_width", int64_t{5952}}}), "");
  // path matches, so only paper_width differs, and the message puts the block name before the
  // field name.
  EXPECT_EQ(printer_stream::compare_fields(job, {{"path", std::string("a")}, {"paper_width", int64_t{5784}}}),
            "job.paper_width: 5952, expected 5784");
  // A field the block lacks is reported as missing, with the expected value after it.
  EXPECT_EQ(printer_stream::compare_fields(job, {{"margin", int64_t{84}}}), "job.margin: missing, expected 84");
  // Texts are shown in quotes and integers without them.
  EXPECT_EQ(printer_stream::compare_fields(job, {{"path", std::string("b")}}), "job.path: \"a\", expected \"b\"");
  // When the kinds differ, each value is still shown in its own kind's form.
  EXPECT_EQ(printer_stream::compare_fields(job, {{"path", int64_t{1}}}), "job.path: \"a\", expected 1");
}

TEST(StreamDecoder, RecordTagsNameTheWholeRecordsOfAPiece) {
  Bytes stream = page_start();
  stream.record('B', geometry(2).u8('R').u8(0x03).u32(0x00FFFFFF).u8('S'));
  // Four whole records: job start, page start, page block and band.
  EXPECT_EQ(printer_stream::record_tags(stream.data), "JPFB");
  EXPECT_EQ(printer_stream::record_tags(""), "");
  // The page block's record takes bytes 10 to 43: cut in its header or in its payload.
  EXPECT_EQ(printer_stream::record_tags(stream.data.substr(0, 44)), "JPF");
  // 12 falls inside the page block's five-byte header and 43 inside its payload; both give nullopt
  // rather than a partial list, and both are reported at the record's first byte, 10.
  for (size_t cut : {size_t{12}, size_t{43}}) {
    std::string error;
    EXPECT_EQ(printer_stream::record_tags(stream.data.substr(0, cut), &error), std::nullopt) << cut;
    EXPECT_EQ(error, "byte 10: record cut short") << cut;
  }
}

TEST(StreamDecoder, ComparePixelsNamesTheBandAndThePixel) {
  // Four bands of 16 x 2 white pixels; band 3 has one black pixel at (12, 1).
  Bytes stream = page_start();
  // 16 x 2 geometry, with 64 the width times four; the rows in each record follow it.
  Bytes white_band = Bytes{}.rect(0, 0, 16, 2).u32(64).u32(0).rect(0, 0, 16, 2).u32(0).u32(0).u32(0);
  // The first band: a run of 16 whites, then a repeat of that row.
  stream.record('B', white_band.u8('R').u8(0x1F).u32(0x00FFFFFF).u8('S'));
  // Bands 1 and 2 hold only repeated rows, carrying the white row on.
  stream.record('b', Bytes{}.u8('S').u8('S')).record('b', Bytes{}.u8('S').u8('S'));
  // Band 3 repeats white; its second row is a run of 12 whites, one literal black pixel and a run
  // of 3 whites, 16 in all, which puts the black pixel at column 12.
  stream.record('b', Bytes{}.u8('S').u8('R').u8(0x17).u32(0x00FFFFFF).u8(0x00).u32(0).u8(0x05).u32(0x00FFFFFF));
  const auto decoded = decode(stream.data);
  ASSERT_TRUE(decoded.has_value());
  const printer_stream::Page& page = decoded->jobs.at(0).pages.at(0);
  // Bands count from 0, the pixel is named in band coordinates, (12, 1), and both values are shown
  // as eight-digit hex.
  EXPECT_EQ(printer_stream::compare_pixels(page, [](int32_t, int32_t) { return 0x00FFFFFFu; }),
            "band 3 pixel (12, 1): 0x00000000, expected 0x00FFFFFF");
  // The expectation is called with page coordinates: band 3 starts at row 6, so the black pixel is
  // at page row 7, and a full match gives an empty result.
  EXPECT_EQ(
      printer_stream::compare_pixels(page, [](int32_t x, int32_t y) { return x == 12 && y == 7 ? 0u : 0x00FFFFFFu; }),
      "");
}

}  // namespace
