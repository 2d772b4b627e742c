// The files plothost writes: a regular file replaced whole only when complete, a pipe written as
// it goes, a file the user may not write left alone.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/output_file.h"
#include "host/test_support/temp_layout.h"

namespace {

size_t entries_in(const std::filesystem::path& folder) {
  return static_cast<size_t>(
      std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

TEST(OutputFile, AnEarlierFileStaysAsItWasUntilTheNewOneIsCommitted) {
  TempLayout layout;
  const std::filesystem::path file = layout.write("out.prn", "earlier\n");
  Output_File output;
  std::string error;
  ASSERT_TRUE(output.open(file, error)) << error;
  output.write("new bytes\n", 10);
  ASSERT_TRUE(output.finish(error)) << error;
  EXPECT_EQ(file_bytes(file), "earlier\n");
  EXPECT_EQ(file_bytes(output.written_file()), "new bytes\n");
  ASSERT_TRUE(output.commit(error)) << error;
  EXPECT_EQ(file_bytes(file), "new bytes\n");
  EXPECT_EQ(entries_in(layout.root()), 1u);
}

TEST(OutputFile, AnOutputGoneUncommittedLeavesWhatWasThereAndNoNewFile) {
  TempLayout layout;
  const std::filesystem::path file = layout.write("out.prn", "earlier\n");
  {
    Output_File output;
    std::string error;
    ASSERT_TRUE(output.open(file, error)) << error;
    output.write("part", 4);
  }
  EXPECT_EQ(file_bytes(file), "earlier\n");
  EXPECT_EQ(entries_in(layout.root()), 1u);
}

TEST(OutputFile, ANewFileThatCannotBeRenamedOverTheNameIsRemoved) {
  TempLayout layout;
  Output_File output;
  std::string error;
  ASSERT_TRUE(output.open(layout.path("out.prn"), error)) << error;
  output.write("stream", 6);
  ASSERT_TRUE(output.finish(error)) << error;
  // A folder that is not empty appears in the file's place.
  layout.write("out.prn/kept", "kept\n");
  EXPECT_FALSE(output.commit(error));
  EXPECT_EQ(error.rfind("cannot replace " + layout.path("out.prn").string() + ": ", 0), 0u) << error;
  EXPECT_EQ(file_bytes(layout.path("out.prn/kept")), "kept\n");
}

TEST(OutputFile, APipeThatAProgramReadsTakesTheBytesAsTheyCome) {
  TempLayout layout;
  const std::filesystem::path pipe = layout.path("out.pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  Output_File output;
  std::string error;
  ASSERT_TRUE(output.open(pipe, error)) << error;
  EXPECT_EQ(output.written_file(), pipe);
  output.write("stream", 6);
  ASSERT_TRUE(output.finish(error)) << error;
  char bytes[16] = {};
  EXPECT_EQ(read(reader, bytes, sizeof bytes), 6);
  EXPECT_EQ(std::string(bytes), "stream");
  close(reader);
  EXPECT_TRUE(output.commit(error)) << error;
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
  EXPECT_EQ(entries_in(layout.root()), 1u);
}

TEST(OutputFile, AFileTheUserMayNotWriteIsNotReplaced) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser may write any file";
  TempLayout layout;
  const std::filesystem::path file = layout.write("out.prn", "earlier\n");
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  Output_File output;
  std::string error;
  EXPECT_FALSE(output.open(file, error));
  EXPECT_EQ(error, "cannot write " + file.string() + ": Permission denied");
  EXPECT_EQ(file_bytes(file), "earlier\n");
  EXPECT_EQ(entries_in(layout.root()), 1u);
}

}  // namespace
