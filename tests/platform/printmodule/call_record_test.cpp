// The record of ZV_MOD5's entry-point calls: every call counts, a refused or failed one too, and the
// counts outlive the module's unload until the next reset.
#include <printmodule_stub/state.h>
#include <test_state/test_state.h>

#include "print_job_fixture.h"

namespace {

using printmodule_stub::Entry_Point_Calls;

TEST_F(PrintJobTest, EveryCallCountsAndTheCountsOutliveTheModule) {
  Band_Bytes band(8, 2, 0x00FFFFFF);
  EXPECT_EQ(TerminatePage(handle_), -5);  // refused: no job
  open_page();
  ASSERT_EQ(band_out(band), 0);
  {
    const test_state::Failure failure("printmodule:BandOut", test_state::once(1, -4));
    ASSERT_EQ(band_out(band), -4);
  }
  EXPECT_EQ(ResetJob(handle_), -2);
  EXPECT_EQ(TerminatePageEx(handle_), -2);
  ASSERT_EQ(TerminatePage(handle_), 0);
  ASSERT_EQ(DestroyJob(handle_), 0);
  ASSERT_TRUE(FreeLibrary(module_));
  module_ = nullptr;

  Entry_Point_Calls expected;
  expected.InitJob = 1;
  expected.InitPage = 1;
  expected.BandOut = 2;
  expected.TerminatePage = 2;
  expected.DestroyJob = 1;
  expected.ResetJob = 1;
  expected.TerminatePageEx = 1;
  EXPECT_EQ(printmodule_stub::calls(), expected);
  test_state::reset();
  EXPECT_EQ(printmodule_stub::calls(), Entry_Point_Calls{});
}

}  // namespace
