// ZV_MOD5 fails an entry point with the code a test asks for, before it does anything, and fails
// with -15 when the output callback refuses what it hands back.
#include <test_state/test_state.h>

#include <string>

#include "print_job_fixture.h"

namespace {

struct Failing_Call {
  const char* operation;
  int steps_before;  // accepted calls that lead up to it: InitJob, InitPage, BandOut, TerminatePage
};
void PrintTo(const Failing_Call& c, std::ostream* out) { *out << c.operation; }

class InjectedFailureTest : public PrintJobTest, public ::testing::WithParamInterface<Failing_Call> {
 protected:
  // Makes call number `step` of the job: 0 InitJob, 1 InitPage, 2 BandOut, 3 TerminatePage, 4 DestroyJob.
  int32_t call(int step) {
    switch (step) {
      case 0:
        return init_job();
      case 1:
        return init_page();
      case 2:
        return band_out(band_);
      case 3:
        return TerminatePage(handle_);
      default:
        return DestroyJob(handle_);
    }
  }
  Band_Bytes band_{8, 2, 0x00FFFFFF};
};

TEST_P(InjectedFailureTest, CallFailsWithTheCodeAndChangesNothing) {
  for (int step = 0; step < GetParam().steps_before; ++step) ASSERT_EQ(call(step), 0);
  const size_t written = captured().bytes.size();
  {
    test_state::Failure failure(GetParam().operation, test_state::once(1, -15));
    EXPECT_EQ(call(GetParam().steps_before), -15);
  }
  EXPECT_EQ(captured().bytes.size(), written);
  // The job is where it was: the same call goes through now, and so does the rest.
  for (int step = GetParam().steps_before; step <= 4; ++step) ASSERT_EQ(call(step), 0) << "step " << step;
  const printer_stream::Stream stream = decoded();
  ASSERT_EQ(stream.jobs.size(), 1u);
  EXPECT_TRUE(stream.jobs[0].ended);
  ASSERT_EQ(stream.jobs[0].pages.size(), 1u);
  EXPECT_EQ(stream.jobs[0].pages[0].bands.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    EntryPoints, InjectedFailureTest,
    ::testing::Values(Failing_Call{"printmodule:InitJob", 0}, Failing_Call{"printmodule:InitPage", 1},
                      Failing_Call{"printmodule:BandOut", 2}, Failing_Call{"printmodule:TerminatePage", 3},
                      Failing_Call{"printmodule:DestroyJob", 4}),
    [](const ::testing::TestParamInfo<Failing_Call>& info) { return std::string(info.param.operation).substr(12); });

TEST_F(PrintJobTest, InjectedCodesAreTheResults) {
  {
    test_state::Failure failure("printmodule:InitJob", test_state::once(1, -3));
    EXPECT_EQ(init_job(), -3);
  }
  {
    test_state::Failure failure("printmodule:InitJob", test_state::once(1, 0));
    EXPECT_EQ(init_job(), -10);  // a failure never answers success
  }
  ASSERT_EQ(init_job(), 0);
  test_state::Failure failure("printmodule:BandOut", test_state::from_then_on(2, -4));
  ASSERT_EQ(init_page(), 0);
  Band_Bytes band(8, 2, 0x00FFFFFF);
  EXPECT_EQ(band_out(band), 0);
  EXPECT_EQ(band_out(band), -4);
  EXPECT_EQ(band_out(band), -4);
}

TEST_F(PrintJobTest, RefusedOutputFailsWithMinusFifteen) {
  captured().refuse_from = 3;
  EXPECT_EQ(init_job(), -15);
  EXPECT_EQ(captured().pieces.size(), 3u);
  // No job stayed open.
  captured() = Captured{};
  ASSERT_EQ(init_job(), 0);
  ASSERT_EQ(init_page(), 0);
  captured().refuse_from = static_cast<long>(captured().pieces.size());
  Band_Bytes band(8, 2, 0x00FFFFFF);
  EXPECT_EQ(band_out(band), -15);
}

}  // namespace
