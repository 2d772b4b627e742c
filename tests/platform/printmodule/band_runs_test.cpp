// The rows of a band, byte by byte as the module codes them: runs and literal pixels wherever they
// start and end in a row, and rows that repeat the row before within a band and across bands.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "print_job_fixture.h"
#include "stream_bytes.h"

namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kBlack = 0x00000000;
constexpr uint32_t kTeal = 0x00123456;
constexpr uint32_t kTealAgain = 0x01123456;  // differs from teal in its fourth byte only
constexpr uint32_t kPink = 0x00ABCDEF;
constexpr uint32_t kRed = 0x000000FF;
constexpr size_t kGeometryBytes = 52;

using Pixels = std::vector<uint32_t>;

// Pixels given as (pixel, how many) in order.
Pixels row_of(const std::vector<std::pair<uint32_t, size_t>>& runs) {
  Pixels pixels;
  for (const auto& [pixel, count] : runs) pixels.insert(pixels.end(), count, pixel);
  return pixels;
}

class BandRowsTest : public PrintJobTest {
 protected:
  // Sends the band and answers the coded rows of its record: the payload past a full band's geometry.
  std::string rows_sent(const Band_Bytes& band) {
    const size_t before = captured().bytes.size();
    EXPECT_EQ(band_out(band), 0);
    const std::string record = captured().bytes.substr(before);
    if (record.size() < 5) return {};
    return record.substr(5 + (record[0] == 'B' ? kGeometryBytes : 0));
  }
  // The coding of `pixels` sent as a band of one row, the first row of a job's only page.
  std::string first_row_sent(const Pixels& pixels) {
    captured() = Captured{};
    open_page();  // the page's first row never repeats a row
    Band_Bytes band(static_cast<int32_t>(pixels.size()), 1, 0);
    for (size_t x = 0; x < pixels.size(); ++x) band.pixel(static_cast<int32_t>(x), 0) = pixels[x];
    const std::string coded = rows_sent(band);
    EXPECT_EQ(TerminatePage(handle_), 0);
    EXPECT_EQ(DestroyJob(handle_), 0);
    return coded;
  }
};

TEST_F(BandRowsTest, RunsAndLiteralsWhereverTheyStartAndEnd) {
  struct Case {
    const char* what;
    Pixels pixels;
    Bytes coded;
  };
  const Case cases[] = {
      {"one pixel", {kTeal}, Bytes{}.u8('R').u8(0x00).u32(kTeal)},
      {"a pair", {kTeal, kTeal}, Bytes{}.u8('R').u8(0x03).u32(kTeal)},
      {"a run of three to the row's end", {kTeal, kTeal, kTeal}, Bytes{}.u8('R').u8(0x05).u32(kTeal)},
      {"alternating: one literal", {kWhite, kBlack, kWhite, kBlack, kWhite},
       Bytes{}.u8('R').u8(0x08).u32(kWhite).u32(kBlack).u32(kWhite).u32(kBlack).u32(kWhite)},
      {"a run between literals", {kWhite, kBlack, kTeal, kTeal, kTeal, kPink},
       Bytes{}.u8('R').u8(0x02).u32(kWhite).u32(kBlack).u8(0x05).u32(kTeal).u8(0x00).u32(kPink)},
      {"a pair after two literals", {kWhite, kBlack, kTeal, kTeal},
       Bytes{}.u8('R').u8(0x02).u32(kWhite).u32(kBlack).u8(0x03).u32(kTeal)},
      {"a pair after three literals", {kWhite, kBlack, kTeal, kPink, kPink},
       Bytes{}.u8('R').u8(0x04).u32(kWhite).u32(kBlack).u32(kTeal).u8(0x03).u32(kPink)},
      {"a pair after four literals", {kWhite, kBlack, kTeal, kPink, kRed, kRed},
       Bytes{}.u8('R').u8(0x06).u32(kWhite).u32(kBlack).u32(kTeal).u32(kPink).u8(0x03).u32(kRed)},
      {"literals to the row's end", {kWhite, kWhite, kBlack, kTeal},
       Bytes{}.u8('R').u8(0x03).u32(kWhite).u8(0x02).u32(kBlack).u32(kTeal)},
      {"pixels that differ in the fourth byte, last in a pair", {kTeal, kTeal, kTealAgain},
       Bytes{}.u8('R').u8(0x03).u32(kTeal).u8(0x00).u32(kTealAgain)},
      {"pixels that differ in the fourth byte, first in a pair", {kTeal, kTeal, kTeal, kTealAgain},
       Bytes{}.u8('R').u8(0x05).u32(kTeal).u8(0x00).u32(kTealAgain)},
      {"a long run to the row's end", row_of({{kWhite, 300}}),
       Bytes{}.u8('R').u8(0xD7).u8(0x04).u32(kWhite)},  // 299 << 1 | 1 = 599
      {"a long run between lone pixels", row_of({{kBlack, 1}, {kWhite, 130}, {kBlack, 1}}),
       Bytes{}.u8('R').u8(0x00).u32(kBlack).u8(0x83).u8(0x02).u32(kWhite).u8(0x00).u32(kBlack)},  // 129 << 1 | 1
      {"a run that ends at the seventh pixel of eight compared at once",
       row_of({{kBlack, 1}, {kWhite, 7}, {kBlack, 1}, {kTeal, 1}}),
       Bytes{}.u8('R').u8(0x00).u32(kBlack).u8(0x0D).u32(kWhite).u8(0x02).u32(kBlack).u32(kTeal)},
      {"a run longer than 512 pixels, ending within a block compared after them",
       row_of({{kWhite, 700}, {kBlack, 1}}),
       Bytes{}.u8('R').u8(0xF7).u8(0x0A).u32(kWhite).u8(0x00).u32(kBlack)},  // 699 << 1 | 1 = 1399
      {"a run over several blocks to the row's end", row_of({{kWhite, 1200}}),
       Bytes{}.u8('R').u8(0xDF).u8(0x12).u32(kWhite)},  // 1199 << 1 | 1 = 2399
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(first_row_sent(c.pixels), c.coded.data);
  }
}

// Runs are found a block of pixels at a time: a run of every length from 2 to 40 and around 512,
// then a different pixel, puts the run's end at every place of a block.
TEST_F(BandRowsTest, ARunEndsWhereverInABlockItsFirstDifferentPixelLies) {
  std::vector<size_t> lengths;
  for (size_t n = 2; n <= 40; ++n) lengths.push_back(n);
  for (size_t n = 500; n <= 530; ++n) lengths.push_back(n);
  for (size_t n : lengths) {
    SCOPED_TRACE(n);
    // The run's header: (n - 1) << 1 | 1 in groups of seven bits, the low group first.
    const auto header = static_cast<uint32_t>((n - 1) << 1 | 1);
    Bytes coded = Bytes{}.u8('R');
    if (header < 0x80) {
      coded.u8(static_cast<uint8_t>(header));
    } else {
      coded.u8(static_cast<uint8_t>(header | 0x80)).u8(static_cast<uint8_t>(header >> 7));
    }
    coded.u32(kWhite).u8(0x00).u32(kTeal);
    EXPECT_EQ(first_row_sent(row_of({{kWhite, n}, {kTeal, 1}})), coded.data);
  }
}

// The buffer is rewritten between bands, as the page job does: a band's first row is compared with
// the last row sent, not with what the buffer holds now.
TEST_F(BandRowsTest, ARowLikeTheOneBeforeIsOneByteWithinAndAcrossBands) {
  open_page();
  const Pixels plain = {kWhite, kWhite, kWhite, kWhite};
  const Pixels mixed = {kWhite, kBlack, kWhite, kBlack};
  const std::string plain_coded = Bytes{}.u8('R').u8(0x07).u32(kWhite).data;
  const std::string mixed_coded = Bytes{}.u8('R').u8(0x06).u32(kWhite).u32(kBlack).u32(kWhite).u32(kBlack).data;
  Band_Bytes band(4, 2, 0);
  const auto fill = [&](const Pixels& top, const Pixels& bottom, int32_t page_top) {
    for (int32_t x = 0; x < 4; ++x) {
      band.pixel(x, 0) = top[static_cast<size_t>(x)];
      band.pixel(x, 1) = bottom[static_cast<size_t>(x)];
    }
    band.set_page_top(page_top);
  };
  fill(plain, plain, 0);
  EXPECT_EQ(rows_sent(band), plain_coded + "S");
  fill(plain, mixed, 2);  // the buffer's second line no longer holds the plain row
  EXPECT_EQ(rows_sent(band), "S" + mixed_coded);
  fill(mixed, mixed, 4);
  EXPECT_EQ(rows_sent(band), "SS");
  fill(plain, mixed, 6);
  EXPECT_EQ(rows_sent(band), plain_coded + mixed_coded);
  // A row coded in as many bytes as the row before, with other pixels, is coded whole.
  const Pixels dark = {kBlack, kBlack, kBlack, kBlack};
  fill(plain, dark, 8);
  EXPECT_EQ(rows_sent(band), plain_coded + Bytes{}.u8('R').u8(0x07).u32(kBlack).data);

  // A row of another width never repeats the row before; the next of that width does.
  Band_Bytes narrow(3, 1, kWhite);
  narrow.set_page_top(10);
  EXPECT_EQ(rows_sent(narrow), Bytes{}.u8('R').u8(0x05).u32(kWhite).data);
  narrow.set_page_top(11);
  EXPECT_EQ(rows_sent(narrow), "S");

  ASSERT_EQ(TerminatePage(handle_), 0);
  const printer_stream::Stream stream = decoded();
  const printer_stream::Page& page = stream.jobs.at(0).pages.at(0);
  EXPECT_EQ(page.rows.size(), 12u);
  EXPECT_EQ(page.bands.size(), 7u);
}

}  // namespace
