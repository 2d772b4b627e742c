// LoadLibraryA, through which ZV_MOD5 loads the ink-set modules: an 8-bit path of code page 1252,
// read no further than the longest path a module can have.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <test_state/test_state.h>
#include <unistd.h>
#include <windows.h>

#include <cstring>

#include "host/test_support/staged.h"
#include "print_job_fixture.h"

namespace {

TEST(LoadLibraryA, LoadsTheModuleThatTheWidePathNames) {
  test_state::reset();
  const HMODULE by_bytes = LoadLibraryA(drv_path("ZV_MOD2.DLL").c_str());
  ASSERT_NE(by_bytes, nullptr);
  const HMODULE by_wide = LoadLibraryW(wide(drv_path("ZV_MOD2.DLL")).c_str());
  EXPECT_EQ(by_wide, by_bytes);
  FreeLibrary(by_wide);
  FreeLibrary(by_bytes);
  EXPECT_EQ(GetModuleHandleW(wide(drv_path("ZV_MOD2.DLL")).c_str()), nullptr);
}

TEST(LoadLibraryA, RefusesNullAndMissingFiles) {
  EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
  EXPECT_EQ(LoadLibraryA(drv_path("ZV_MOD9.DLL").c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

// 4096 bytes without a terminator, right before memory that cannot be read: refused, not read past.
TEST(LoadLibraryA, UnterminatedPathIsNotReadPastItsBound) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t bytes = ((4096 + page - 1) / page) * page;
  void* memory = mmap(nullptr, bytes + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(memory, MAP_FAILED);
  ASSERT_EQ(mprotect(static_cast<char*>(memory) + bytes, page, PROT_NONE), 0);
  char* path = static_cast<char*>(memory) + bytes - 4096;
  std::memset(path, 'a', 4096);
  path[0] = '/';
  EXPECT_EQ(LoadLibraryA(path), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  munmap(memory, bytes + page);
}

}  // namespace
