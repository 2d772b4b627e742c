// Further copies through end_picture and the real job module: each replayed copy is written chunk
// by chunk as the first copy was cut, a cancelled replay still sends the module's page and job end,
// and the status window shows every copy.
#include <gtest/gtest.h>
#include <morvaconf_stub/state.h>
#include <win32_stub/state.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "driver/copy_spool.h"
#include "page_job_test.h"

namespace {

using win32_stub::ProgressBarState;

// The status window as a write finds it; empty without a window.
struct Window_State {
  std::wstring caption;
  std::wstring upper_label;  // control 1041
  std::wstring lower_label;  // control 1042
  std::optional<ProgressBarState> upper_bar;  // the bar at y 25
  std::optional<ProgressBarState> lower_bar;  // the bar at y 75
};

Window_State window_state() {
  Window_State state;
  const std::vector<win32_stub::WindowInfo> dialogs = win32_stub::windows_of_class(L"#32770");
  if (dialogs.size() != 1) return state;
  state.caption = dialogs[0].text;
  for (const win32_stub::WindowInfo& child : win32_stub::child_windows(dialogs[0].handle)) {
    if (child.id == 1041) state.upper_label = child.text;
    if (child.id == 1042) state.lower_label = child.text;
    if (child.progress && child.y == 25) state.upper_bar = child.progress;
    if (child.progress && child.y == 75) state.lower_bar = child.progress;
  }
  return state;
}

// What the plotter output received in one write, and the status window and the copy spool's current
// chunk at that moment.
struct Write {
  std::string bytes;
  Window_State window;
  int32_t chunk = 0;
};

// The record tags of a copy's chunks, one write each: the job's and page's start, the bands and the
// page's and job's end.
const std::vector<std::string> kFourRowChunks = {"JFFFFFPF", "B", "b", "EZ"};
const std::vector<std::string> kFiveRowChunks = {"JFFFFFPF", "B", "b", "B", "EZ"};

class Copy_Replay : public Page_Job_Test {
 protected:
  void SetUp() override {
    Page_Job_Test::SetUp();
    std::filesystem::create_directories(layout.path("out"));
  }
  void TearDown() override {
    monitor().set_cancelled(false);
    Page_Job_Test::TearDown();
  }

  // A begun RGB page of `rows` rows (15 dots wide, band width 6) with one black dot, plotted in
  // `copies` copies to a folder; every write from now on is kept.
  void copies_page(int rows, int32_t copies) {
    reset_state();
    writes.clear();
    dot_page(5.0f, static_cast<float>(rows - 1), 1);
    plot_to(layout.wide("out/"), copies);
    start_job_page();
    put(4, 1, 0x00FFFFFF);
    morvaconf_stub::state().io_output.consumer = [this](const unsigned char* bytes, std::size_t size) {
      writes.push_back(
          {std::string(reinterpret_cast<const char*>(bytes), size), window_state(), copy_spool.chunk_index()});
    };
  }
  // The writes of the first copy, which the spool file holds, and those after it.
  size_t first_copy_writes() const {
    const std::uintmax_t first = std::filesystem::file_size(layout.path("out/zarvo.cpy"));
    std::uintmax_t sent = 0;
    size_t index = 0;
    while (index < writes.size() && sent < first) sent += writes[index++].bytes.size();
    return index;
  }
  std::vector<Write> first_copy() const {
    return {writes.begin(), writes.begin() + static_cast<std::ptrdiff_t>(first_copy_writes())};
  }
  std::vector<Write> replayed() const {
    return {writes.begin() + static_cast<std::ptrdiff_t>(first_copy_writes()), writes.end()};
  }
  static std::vector<std::string> tags(const std::vector<Write>& pieces) {
    std::vector<std::string> all;
    for (const Write& piece : pieces) all.push_back(printer_stream::record_tags(piece.bytes).value_or("cut short"));
    return all;
  }
  static std::vector<std::string> twice(const std::vector<std::string>& chunks) {
    std::vector<std::string> both = chunks;
    both.insert(both.end(), chunks.begin(), chunks.end());
    return both;
  }

  std::vector<Write> writes;
};

TEST_F(Copy_Replay, EachReplayedCopyIsWrittenInTheFirstCopysChunks) {
  struct Rows_Case {
    int rows;
    const std::vector<std::string>& chunks;
  };
  // A two-row band falls into the chunk of its second row; the odd last row has a chunk of its own.
  for (const Rows_Case& c : {Rows_Case{4, kFourRowChunks}, Rows_Case{5, kFiveRowChunks}}) {
    SCOPED_TRACE(c.rows);
    copies_page(c.rows, 3);
    ASSERT_FALSE(print().has_value());
    const std::vector<Write> copies = replayed();
    EXPECT_EQ(tags(copies), twice(c.chunks));
    // Copy 2 takes the first half of the writes, copy 3 the second; each is the first copy again.
    std::string copy_bytes[2];
    for (size_t index = 0; index < copies.size(); ++index) copy_bytes[index * 2 / copies.size()] += copies[index].bytes;
    const std::string first = file_bytes(layout.path("out/zarvo.cpy"));
    EXPECT_EQ(copy_bytes[0], first);
    EXPECT_EQ(copy_bytes[1], first);
    EXPECT_EQ(printed().jobs.size(), 3u);
  }
}

// The first copy's output by the chunk that recorded it: chunk 0 holds the job's and page's start,
// then each row closes a chunk (a two-row band lies in its second row's, an odd last row has its own),
// and the last chunk holds the page's and job's end.
TEST_F(Copy_Replay, TheFirstCopyIsRecordedInAChunkARowAfterTheStart) {
  using Chunks = std::map<int32_t, std::string>;
  struct Rows_Case {
    int rows;
    Chunks chunks;
  };
  const Rows_Case cases[] = {
      {4, {{0, "JFFFFFPF"}, {2, "B"}, {4, "b"}, {5, "EZ"}}},
      {5, {{0, "JFFFFFPF"}, {2, "B"}, {4, "b"}, {6, "B"}, {7, "EZ"}}},
  };
  for (const Rows_Case& c : cases) {
    SCOPED_TRACE(c.rows);
    copies_page(c.rows, 2);
    ASSERT_FALSE(print().has_value());
    Chunks bytes;
    for (const Write& write : first_copy()) bytes[write.chunk] += write.bytes;
    Chunks chunks;
    for (const auto& [chunk, chunk_bytes] : bytes) {
      chunks[chunk] = printer_stream::record_tags(chunk_bytes).value_or("cut short");
    }
    EXPECT_EQ(chunks, c.chunks);
  }
}

TEST_F(Copy_Replay, ACancelledReplaySendsThePagesAndJobsEndAndNoFurtherCopy) {
  copies_page(5, 3);
  // Asked once before the job and at each of the five rows; then before each chunk of copy 2: the
  // fourth chunk's question cancels, after chunks 0 to 2.
  monitor().cancel_at_query(10);
  ASSERT_FALSE(print().has_value());
  EXPECT_EQ(tags(replayed()), (std::vector<std::string>{"JFFFFFPF", "B", "EZ"}));
  EXPECT_EQ(monitor().get_cancel_queries(), 10);
}

TEST_F(Copy_Replay, TheStatusWindowShowsEveryCopy) {
  copies_page(5, 3);
  ASSERT_FALSE(print().has_value());
  const std::vector<Write> copies = replayed();
  ASSERT_EQ(copies.size(), 2 * kFiveRowChunks.size());
  ASSERT_GT(writes.size(), copies.size());

  // The first copy ends with the page bar full: one step a row.
  const Window_State first = writes[writes.size() - copies.size() - 1].window;
  EXPECT_EQ(first.caption, L"Print Spool Status (3 Copies)");
  EXPECT_EQ(first.upper_label, L"Number of Copies");
  EXPECT_EQ(first.lower_label, L"Current Page");
  ASSERT_TRUE(first.upper_bar.has_value());
  ASSERT_TRUE(first.lower_bar.has_value());
  EXPECT_EQ(first.upper_bar->high, 100);
  EXPECT_EQ(first.lower_bar->high, 5);
  EXPECT_EQ(first.lower_bar->position, 5);

  // Each replayed copy sets the page bar back to chunks 0 to 7 and steps it a chunk: its first write,
  // chunk 0, finds it at 1.
  for (size_t copy = 0; copy < 2; ++copy) {
    SCOPED_TRACE(copy + 2);
    const Window_State start = copies[copy * kFiveRowChunks.size()].window;
    ASSERT_TRUE(start.lower_bar.has_value());
    EXPECT_EQ(start.lower_bar->low, 0);
    EXPECT_EQ(start.lower_bar->high, 7);
    EXPECT_EQ(start.lower_bar->position, 1);
  }
  // The threshold 5 x 3 / 100 is below one step: the copies bar steps at opening, at each of the 5
  // rows and at each of the 8 chunks of both replayed copies.
  ASSERT_TRUE(copies.back().window.upper_bar.has_value());
  EXPECT_EQ(copies.back().window.upper_bar->position, 1 + 5 + 8 + 8);
}

}  // namespace
