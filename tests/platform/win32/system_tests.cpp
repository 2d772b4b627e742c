// The reported system version, atomic counters and the per-thread last error.
#include <windows.h>

#include <thread>
#include <vector>

#include "win32_test.h"

namespace {

using SystemTest = Win32Test;

// The reported version is fixed: platform 2, version 6.1, and an empty service-pack string.
TEST_F(SystemTest, ReportsTheSameSystemVersionEverywhere) {
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
  ASSERT_TRUE(GetVersionExW(&info));
  EXPECT_EQ(info.dwPlatformId, 2u);
  EXPECT_EQ(info.dwMajorVersion, 6u);
  EXPECT_EQ(info.dwMinorVersion, 1u);
  EXPECT_STREQ(info.szCSDVersion, L"");
}

TEST_F(SystemTest, RefusesAVersionRecordOfAnotherSize) {
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info - 4;
  // The size field must match exactly. A record 4 bytes short is refused and left unfilled, so the
  // major version stays 0.
  EXPECT_FALSE(GetVersionExW(&info));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
  EXPECT_EQ(info.dwMajorVersion, 0u);
  EXPECT_FALSE(GetVersionExW(nullptr));
}

TEST_F(SystemTest, InterlockedCountersLoseNoStepAcrossThreads) {
  LONG volatile counter = 0;
  EXPECT_EQ(InterlockedIncrement(&counter), 1);
  EXPECT_EQ(InterlockedDecrement(&counter), 0);
  // The counter ends the single-thread part at -1.
  EXPECT_EQ(InterlockedDecrement(&counter), -1);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // Each of the 4 threads adds 2 and removes 1 per iteration, 10000 times. That is +40000 in
    // total, so the counter ends at 39999.
    threads.emplace_back([&counter] {
      for (int i = 0; i < 10000; ++i) {
        InterlockedIncrement(&counter);
        InterlockedIncrement(&counter);
        InterlockedDecrement(&counter);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(counter, 40000 - 1);
}

TEST_F(SystemTest, EachThreadHasItsOwnLastError) {
  SetLastError(ERROR_BAD_FORMAT);
  DWORD seenByOther = 1;
  std::thread other([&seenByOther] {
    // A new thread starts with ERROR_SUCCESS, and its own SetLastError does not reach the main
    // thread.
    seenByOther = GetLastError();
    SetLastError(ERROR_MOD_NOT_FOUND);
  });
  other.join();
  EXPECT_EQ(seenByOther, DWORD{ERROR_SUCCESS});
  EXPECT_EQ(GetLastError(), DWORD{ERROR_BAD_FORMAT});
}

}  // namespace
