// The blocks as end_picture links them for the print module, by media source: the borderless
// record only on roll paper without borders, and the adjustment and print-mode blocks always, read
// back from the decoded job.
#include <gtest/gtest.h>

#include "page_job_test.h"

namespace {

class Borderless_Job : public Page_Job_Test {};

struct Source_Case {
  const wchar_t* source;
  int64_t media_source_code;
  int64_t margin;             // at 720 dpi
  int64_t borderless_margin;  // at 720 dpi
  bool borderless;
};

TEST_F(Borderless_Job, TheBorderlessRecordGoesOnlyWithRollPaperWithoutBorders) {
  const Source_Case cases[] = {
      {L"P0", 530, 84, 0, false},
      {L"P1", 256, 0, 84, true},
      {L"P2", 4, 84, 0, false},
      {L"P3", 7, 84, 0, false},
  };
  for (const Source_Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.source);
    reset_state();
    model_entry_page(2.0f, 1.0f, 2, c.source);  // RGB
    start_job_page();
    ASSERT_FALSE(print().has_value());
    const printer_stream::Stream stream = printed();
    ASSERT_EQ(stream.jobs.size(), 1u);
    const printer_stream::Job& job = stream.jobs[0];
    EXPECT_TRUE(job.ended);
    ASSERT_NE(job.block("job"), nullptr);
    EXPECT_EQ(printer_stream::compare_fields(*job.block("job"), {{"media_source_code", c.media_source_code},
                                                                  {"margin", c.margin},
                                                                  {"borderless_margin", c.borderless_margin},
                                                                  {"borderless", c.borderless ? 1 : 0},
                                                                  {"adjust", 1},
                                                                  {"mode", 1}}),
              "");
    if (c.borderless) {
      ASSERT_NE(job.block("borderless"), nullptr);
      EXPECT_EQ(printer_stream::compare_fields(*job.block("borderless"),
                                               {{"value_0", 0x00020001}, {"value_1", 0}, {"value_2", 0}}),
                "");
    } else {
      EXPECT_EQ(job.block("borderless"), nullptr);
    }
    // What the module read through the job block's two pointers.
    ASSERT_NE(job.block("adjust"), nullptr);
    EXPECT_EQ(printer_stream::compare_fields(*job.block("adjust"), {{"version", 2}, {"fixed_959", 959}}), "");
    ASSERT_NE(job.block("mode"), nullptr);
    EXPECT_EQ(printer_stream::compare_fields(*job.block("mode"), {{"version", 1}, {"one_10", 1}}), "");
  }
}

}  // namespace
