// The print modules really unload when freed, the ink-set modules of a job too, even when the job
// was never destroyed.
#include <dlfcn.h>

#include "host/test_support/staged.h"
#include "print_job_fixture.h"

namespace {

// Whether the OS still has the file mapped.
bool mapped(const std::string& path) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

TEST_F(PrintJobTest, ModulesUnloadWhenFreedAfterAJob) {
  open_page();
  ASSERT_EQ(TerminatePage(handle_), 0);
  EXPECT_TRUE(mapped(drv_path("ZV_MOD1.DLL")));
  ASSERT_EQ(DestroyJob(handle_), 0);
  for (const char* file : {"ZV_MOD1.DLL", "ZV_MOD3.DLL", "ZV_MOD4.DLL"}) EXPECT_FALSE(mapped(drv_path(file))) << file;
  ASSERT_TRUE(FreeLibrary(module_));
  module_ = nullptr;
  EXPECT_FALSE(mapped(drv_path("ZV_MOD5.DLL")));
}

TEST_F(PrintJobTest, JobNeverDestroyedIsFreedWithTheModule) {
  open_page();
  EXPECT_TRUE(mapped(drv_path("ZV_MOD4.DLL")));
  ASSERT_TRUE(FreeLibrary(module_));
  module_ = nullptr;
  for (const char* file : {"ZV_MOD1.DLL", "ZV_MOD3.DLL", "ZV_MOD4.DLL", "ZV_MOD5.DLL"}) {
    EXPECT_FALSE(mapped(drv_path(file))) << file;
    EXPECT_EQ(GetModuleHandleW(wide(drv_path(file)).c_str()), nullptr) << file;
  }
  // Loaded again, the module starts with no job.
  module_ = LoadLibraryA(drv_path("ZV_MOD5.DLL").c_str());
  ASSERT_NE(module_, nullptr);
  InitJob = reinterpret_cast<Init_Job>(reinterpret_cast<void*>(GetProcAddress(module_, "InitJob")));
  ASSERT_NE(InitJob, nullptr);
  EXPECT_EQ(init_job(), 0);
}

}  // namespace
