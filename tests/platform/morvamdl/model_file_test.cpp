// What the model reader opens and how much room it takes: regular files only, so that a pipe never
// stalls a load, and a buffer the size of the file rather than of the size limit.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "largest_allocation.h"
#include "model_fixture.h"

namespace {

using Model_File_Test = Model_Test;

TEST_F(Model_File_Test, APipeIsRefusedAsAFileThatCannotBeOpened) {
  const std::filesystem::path pipe = m_folder.path("pipe.DRC");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::atomic<bool> loaded{false};
  std::optional<Load_Failure> failure;
  std::thread loader([&] {
    PM_Object object(nullptr);
    failure = load(object, wide(pipe));
    loaded = true;
  });
  // A reader that waits on the pipe gets a writer and at once its end, so that a load which opened
  // the pipe comes back too, and the test tells rather than hangs.
  while (!loaded) {
    const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0) close(writer);
    std::this_thread::yield();
  }
  loader.join();
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->message, PM_MESSAGE_FILE_UNREADABLE);
  EXPECT_EQ(failure->item, L"pipe.DRC:0: file not found or not opened");
}

// The file's bytes are read into room for the file, not for the largest file that loads.
TEST_F(Model_File_Test, ASmallFileTakesRoomForItselfOnly) {
  for (const std::size_t lines : {10, 100, 3000}) {
    std::string content = "DRC 1\n";
    for (std::size_t line = 0; line < lines; ++line) content += "#" + std::string(98, 'x') + "\n";
    const std::size_t size = content.size();
    const std::wstring path = write(content);
    PM_Object object(nullptr);
    largest_allocation::Watch watch;
    EXPECT_FALSE(load(object, path).has_value());
    EXPECT_LE(watch.largest(), 2 * size) << size;
  }
}

}  // namespace
