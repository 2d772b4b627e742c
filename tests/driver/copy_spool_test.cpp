// The copy spool: the first copy's stream recorded in chunks in "zarvo.cpy" and replayed for the
// further copies; spools that cannot be made or read back are never replayed, and nothing of
// another job or file reaches the printer.
#include <gtest/gtest.h>

#include <morvaconf_stub/state.h>
#include <test_state/test_state.h>
#include <win32_stub/state.h>

#include <filesystem>
#include <string>
#include <vector>

#include "device_test.h"
#include "driver/copy_spool.h"
#include "driver/current_driver.h"
#include "driver/print_output.h"
#include "host/test_support/temp_layout.h"

namespace {

using Bytes = std::string;

// What the status window was told of a replay.
struct Progress_Log : Replay_Progress {
  void copy_started(int32_t last_chunk) override { starts.push_back(last_chunk); }
  void chunk_sent() override { ++chunks; }
  std::vector<int32_t> starts;
  long chunks = 0;
};

class Copy_Spool_Test : public Device_Test {
 protected:
  void SetUp() override {
    Device_Test::SetUp();
    handles = win32_stub::open_file_handles();
    device->set_plotter_definition(host.get());
    ASSERT_TRUE(device->plotter_io()->begin_page());
    device->set_abort_monitor(&monitor);
    device->set_current_driver(device);
    morvaconf_stub::state().io_output.consumer = [this](const unsigned char* bytes, std::size_t size) {
      printed.emplace_back(reinterpret_cast<const char*>(bytes), size);
    };
    ASSERT_TRUE(win32_stub::set_current_folder(layout.wide("cwd")));
    std::filesystem::create_directories(layout.path("cwd"));
    std::filesystem::create_directories(layout.path("out"));
  }
  void TearDown() override {
    copy_spool.release();
    EXPECT_EQ(win32_stub::open_file_handles(), handles) << "the spool left its file open";
    device->set_current_driver(nullptr);
    device->set_abort_monitor(nullptr);
    Device_Test::TearDown();
  }

  // Sends one piece of module output through the output callback and notes it in the chunk.
  void emit(std::vector<Bytes>& chunks, const Bytes& piece) {
    print_module_output_callback(0, piece.data(), static_cast<int32_t>(piece.size()));
    chunks.back() += piece;
  }

  // Drives the spool as the page job does for a page of `rows` rows: the module's job and page
  // start in two pieces, a band after every second row, a band of its own for an odd last row,
  // then the page and job end. Answers the stream chunk by chunk.
  std::vector<Bytes> run_job(int rows) {
    std::vector<Bytes> chunks(1);
    emit(chunks, "JOB;");
    emit(chunks, "PAGE;");
    copy_spool.chunk_boundary();
    for (int row = 0; row < rows; ++row) {
      chunks.emplace_back();
      if (row % 2 == 1) emit(chunks, "band" + std::to_string(row - 1) + std::to_string(row) + ";");
      copy_spool.chunk_boundary();
    }
    if (rows % 2 == 1) {
      chunks.emplace_back();
      emit(chunks, "band" + std::to_string(rows - 1) + ";");
      copy_spool.chunk_boundary();
    }
    chunks.emplace_back();
    emit(chunks, "ENDPAGE;");
    emit(chunks, "ENDJOB;");
    copy_spool.end_recording();
    return chunks;
  }

  // The pieces that a replay sends for `copies` further copies of `chunks`: one per non-empty chunk.
  static std::vector<Bytes> replayed(const std::vector<Bytes>& chunks, int copies) {
    std::vector<Bytes> pieces;
    for (int copy = 0; copy < copies; ++copy) {
      for (const Bytes& chunk : chunks) {
        if (!chunk.empty()) pieces.push_back(chunk);
      }
    }
    return pieces;
  }

  static Bytes joined(const std::vector<Bytes>& pieces) {
    Bytes all;
    for (const Bytes& piece : pieces) all += piece;
    return all;
  }

  static Bytes content(const std::filesystem::path& path) {
    return file_bytes(path);
  }

  Replay_Result replay(int32_t copies) { return copy_spool.replay(*device, copies, progress); }

  TempLayout layout;
  KT_Abort_Monitor monitor;
  Progress_Log progress;
  std::vector<Bytes> printed;
  long handles = 0;
};

const Bytes kFourRowStream = "JOB;PAGE;band01;band23;ENDPAGE;ENDJOB;";

TEST_F(Copy_Spool_Test, OneCopyMakesNoSpoolAndTheCallbackWritesOnlyToThePlotterOutput) {
  EXPECT_EQ(copy_spool.open(layout.wide("out/").c_str(), 1, 4), 1);
  EXPECT_FALSE(copy_spool.recording());
  run_job(4);
  EXPECT_EQ(joined(printed), kFourRowStream);
  EXPECT_FALSE(std::filesystem::exists(layout.path("out/zarvo.cpy")));
  EXPECT_EQ(replay(1), Replay_Result::replayed);
  EXPECT_EQ(joined(printed), kFourRowStream);
}

TEST_F(Copy_Spool_Test, AFourRowPageHasSixChunksInFourteenEntries) {
  ASSERT_EQ(copy_spool.open(layout.wide("out/").c_str(), 2, 4), 2);
  run_job(4);
  const std::vector<int32_t> sizes = {9, 0, 7, 0, 7, 15, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(copy_spool.chunk_sizes(), sizes);
  EXPECT_EQ(copy_spool.chunk_index(), 5);
  EXPECT_EQ(copy_spool.chunk_offset(), 23);
  EXPECT_EQ(copy_spool.chunk_largest(), 15);
  EXPECT_TRUE(copy_spool.complete());
}

TEST_F(Copy_Spool_Test, AFiveRowPageHasItsLastBandInChunkSixAndTheEndInChunkSeven) {
  ASSERT_EQ(copy_spool.open(layout.wide("out/").c_str(), 2, 5), 2);
  const std::vector<Bytes> chunks = run_job(5);
  EXPECT_EQ(copy_spool.chunk_index(), 7);
  ASSERT_EQ(chunks.size(), 8u);
  EXPECT_EQ(chunks[6], "band4;");
  EXPECT_EQ(chunks[7], "ENDPAGE;ENDJOB;");
  EXPECT_EQ(copy_spool.chunk_sizes()[6], 6);
  EXPECT_EQ(copy_spool.chunk_sizes().size(), 15u);
}

TEST_F(Copy_Spool_Test, ThreeCopiesToAFolderRecordTheFirstAndReplayTheSameChunks) {
  ASSERT_EQ(copy_spool.open(layout.wide("out/").c_str(), 3, 4), 3);
  const std::vector<Bytes> chunks = run_job(4);
  EXPECT_EQ(joined(printed), kFourRowStream);
  printed.clear();
  EXPECT_EQ(replay(3), Replay_Result::replayed);
  EXPECT_EQ(printed, replayed(chunks, 2));
  EXPECT_EQ(joined(printed), kFourRowStream + kFourRowStream);
  EXPECT_EQ(progress.starts, (std::vector<int32_t>{5, 5}));
  EXPECT_EQ(progress.chunks, 12);
  copy_spool.release();
  EXPECT_EQ(content(layout.path("out/zarvo.cpy")), kFourRowStream) << "the file stays after the job";
}

TEST_F(Copy_Spool_Test, AnEmptyOutputPathSpoolsUnderTheBareNameInTheCurrentFolder) {
  ASSERT_EQ(copy_spool.open(L"", 2, 4), 2);
  run_job(4);
  EXPECT_EQ(replay(2), Replay_Result::replayed);
  copy_spool.release();
  EXPECT_EQ(content(layout.path("cwd/zarvo.cpy")), kFourRowStream);
  EXPECT_EQ(joined(printed), kFourRowStream + kFourRowStream);
}

TEST_F(Copy_Spool_Test, AnOutputPathThatNamesAFileHoldsOneCopyWithoutSpool) {
  EXPECT_EQ(copy_spool.open(layout.wide("out/plot.prn").c_str(), 2, 4), 1);
  EXPECT_EQ(copy_spool.open(layout.wide("out/plot.prn").c_str(), 3, 4), 1);
  EXPECT_FALSE(copy_spool.recording());
  run_job(4);
  EXPECT_FALSE(std::filesystem::exists(layout.path("out/zarvo.cpy")));
}

TEST_F(Copy_Spool_Test, CancellationDuringCopyTwoSendsTheEndCommandsAndMakesNoCopyThree) {
  ASSERT_EQ(copy_spool.open(layout.wide("out/").c_str(), 3, 4), 3);
  run_job(4);
  printed.clear();
  monitor.cancel_at_query(4);  // chunks 0 to 2 of copy 2 go, the fourth query cancels
  EXPECT_EQ(replay(3), Replay_Result::cancelled);
  EXPECT_EQ(printed, (std::vector<Bytes>{"JOB;PAGE;", "band01;", "ENDPAGE;ENDJOB;"}));
  EXPECT_EQ(progress.starts.size(), 1u);
}

TEST_F(Copy_Spool_Test, AShortWriteToThePrinterDropsTheRestOfThePageTheReplaysToo) {
  ASSERT_EQ(copy_spool.open(layout.wide("out/").c_str(), 3, 4), 3);
  {
    test_state::Failure short_write(morvaconf_stub::operation("KT_Plotter_IO::write"), test_state::once(2, 3));
    run_job(4);
  }
  EXPECT_EQ(joined(printed), "JOB;PAG");
  EXPECT_EQ(monitor.get_failed_writes(), 1);
  EXPECT_EQ(replay(3), Replay_Result::cancelled) << "the host cancels a plot whose output failed";
  EXPECT_EQ(joined(printed), "JOB;PAG");
  copy_spool.release();
  EXPECT_EQ(content(layout.path("out/zarvo.cpy")), kFourRowStream) << "the spool still records";
}

TEST_F(Copy_Spool_Test, WithoutACurrentDriverNothingIsPrintedButTheSpoolRecords) {
  device->set_current_driver(nullptr);
  ASSERT_EQ(copy_spool.open(layout.wide("out/").c_str(), 2, 4), 2);
  run_job(4);
  EXPECT_EQ(replay(2), Replay_Result::replayed);
  EXPECT_TRUE(printed.empty());
  EXPECT_EQ(morvaconf_stub::state().io_output.total, 0u);
  copy_spool.release();
  EXPECT_EQ(content(layout.path("out/zarvo.cpy")), kFourRowStream);
}

// A link planted at the spool's name is removed, never written through: its target stays as it was.
TEST_F(Copy_Spool_Test, ALinkPlantedAtTheSpoolsNameIsNeverFollowed) {
  layout.write("victim.txt", "precious");
  std::filesystem::create_symlink(layout.path("victim.txt"), layout.path("out/zarvo.cpy"));
  ASSERT_EQ(copy_spool.open(layout.wide("out/").c_str(), 2, 4), 2);
  run_job(4);
  EXPECT_EQ(replay(2), Replay_Result::replayed);
  copy_spool.release();
  EXPECT_EQ(content(layout.path("victim.txt")), "precious");
  EXPECT_FALSE(std::filesystem::is_symlink(layout.path("out/zarvo.cpy")));
  EXPECT_EQ(content(layout.path("out/zarvo.cpy")), kFourRowStream);
}

// The replay reads the file it recorded through its own handle: whatever is put at the name
// afterwards never reaches the printer.
TEST_F(Copy_Spool_Test, WhatIsPutAtTheNameAfterRecordingIsNeverReplayed) {
  layout.write("other.txt", "OTHER JOB BYTES OTHER JOB BYTES OTHER JOB BYTES");
  ASSERT_EQ(copy_spool.open(layout.wide("out/").c_str(), 2, 4), 2);
  run_job(4);
  std::filesystem::remove(layout.path("out/zarvo.cpy"));
  std::filesystem::create_symlink(layout.path("other.txt"), layout.path("out/zarvo.cpy"));
  printed.clear();
  EXPECT_EQ(replay(2), Replay_Result::replayed);
  EXPECT_EQ(joined(printed), kFourRowStream);
}

struct Unmade_Spool {
  const char* name;
  const char* operation;  // the file call that fails, with the spool's name as subject
};

// A spool that cannot be made is never replayed, and the stale file at its name, from an earlier
// job, never reaches the printer: the job makes the further copies by running the module again.
TEST_F(Copy_Spool_Test, ASpoolThatCannotBeMadeOverAStaleFileIsNeverReplayed) {
  const Unmade_Spool cases[] = {
      {"the new file is refused", win32_stub::kCreateFileW},
      {"the stale file stays", win32_stub::kDeleteFileW},
  };
  for (const Unmade_Spool& c : cases) {
    layout.write("out/zarvo.cpy", "STALE STREAM OF AN EARLIER JOB");
    printed.clear();
    {
      test_state::Failure refused(c.operation, test_state::once(1, 0, L"zarvo.cpy"));
      EXPECT_EQ(copy_spool.open(layout.wide("out/").c_str(), 3, 4), 3) << c.name;
    }
    EXPECT_FALSE(copy_spool.recording()) << c.name;
    run_job(4);
    EXPECT_FALSE(copy_spool.complete()) << c.name;
    printed.clear();
    EXPECT_EQ(replay(3), Replay_Result::unavailable) << c.name;
    EXPECT_TRUE(printed.empty()) << c.name;
    EXPECT_TRUE(progress.starts.empty()) << c.name;
    copy_spool.release();
  }
  EXPECT_EQ(content(layout.path("out/zarvo.cpy")), "STALE STREAM OF AN EARLIER JOB")
      << "the stale file that could not be removed is left alone";
}

TEST_F(Copy_Spool_Test, AFolderAtTheSpoolsNameLeavesNoSpool) {
  std::filesystem::create_directories(layout.path("out/zarvo.cpy/inner"));
  ASSERT_EQ(copy_spool.open(layout.wide("out/").c_str(), 2, 4), 2);
  run_job(4);
  printed.clear();
  EXPECT_EQ(replay(2), Replay_Result::unavailable);
  EXPECT_TRUE(printed.empty());
  EXPECT_TRUE(std::filesystem::is_directory(layout.path("out/zarvo.cpy/inner")));
}

TEST_F(Copy_Spool_Test, AShortWriteToTheSpoolIsNeverReplayed) {
  ASSERT_EQ(copy_spool.open(layout.wide("out/").c_str(), 2, 4), 2);
  {
    test_state::Failure full(win32_stub::kWriteFile, test_state::once(3, 2, L"zarvo.cpy"));
    run_job(4);
  }
  EXPECT_EQ(joined(printed), kFourRowStream) << "the first copy is whole";
  EXPECT_FALSE(copy_spool.complete());
  printed.clear();
  EXPECT_EQ(replay(2), Replay_Result::unavailable);
  EXPECT_TRUE(printed.empty());
}

// Reading back sends only the bytes actually read, then stops.
TEST_F(Copy_Spool_Test, AShortReadSendsOnlyTheBytesReadAndEndsTheReplay) {
  ASSERT_EQ(copy_spool.open(layout.wide("out/").c_str(), 3, 4), 3);
  run_job(4);
  printed.clear();
  {
    test_state::Failure brief(win32_stub::kReadFile, test_state::once(2, 4, L"zarvo.cpy"));
    EXPECT_EQ(replay(3), Replay_Result::read_failed);
  }
  EXPECT_EQ(printed, (std::vector<Bytes>{"JOB;PAGE;", "band"}));
}

TEST_F(Copy_Spool_Test, ASpoolCutShortOnDiskSendsOnlyWhatIsLeft) {
  ASSERT_EQ(copy_spool.open(layout.wide("out/").c_str(), 2, 4), 2);
  run_job(4);
  std::filesystem::resize_file(layout.path("out/zarvo.cpy"), 12);
  printed.clear();
  EXPECT_EQ(replay(2), Replay_Result::read_failed);
  EXPECT_EQ(joined(printed), "JOB;PAGE;ban");
}

TEST_F(Copy_Spool_Test, ANewJobForgetsThePreviousSpool) {
  ASSERT_EQ(copy_spool.open(layout.wide("out/").c_str(), 2, 4), 2);
  run_job(4);
  EXPECT_EQ(copy_spool.open(layout.wide("out/").c_str(), 1, 2), 1);
  EXPECT_TRUE(copy_spool.chunk_sizes().empty());
  EXPECT_EQ(copy_spool.chunk_index(), 0);
  EXPECT_EQ(copy_spool.chunk_largest(), 0);
  printed.clear();
  EXPECT_EQ(replay(2), Replay_Result::unavailable) << "nothing of the previous job is replayed";
  EXPECT_TRUE(printed.empty());
}

TEST_F(Copy_Spool_Test, MoreChunksThanEntriesEndTheRecording) {
  ASSERT_EQ(copy_spool.open(layout.wide("out/").c_str(), 2, 0), 2);  // 10 entries
  for (int boundary = 0; boundary < 9; ++boundary) copy_spool.chunk_boundary();
  EXPECT_TRUE(copy_spool.recording());
  copy_spool.chunk_boundary();
  EXPECT_FALSE(copy_spool.recording());
  EXPECT_EQ(copy_spool.chunk_index(), 9);
  copy_spool.end_recording();
  EXPECT_EQ(replay(2), Replay_Result::unavailable);
}

}  // namespace
