// The host's abort policy: cancellation when the user cancels or at a chosen query, and from a
// failed write on.
#include <morvaconf/kt_abort_monitor.h>

#include <vector>

#include "frame/support/host_object_test.h"

namespace {

using AbortMonitorTest = Host_Object_Test;

// Answers of query 0 (1 for cancelled, 0 not) to a list of queries.
std::vector<int> answers_to(KT_Abort_Monitor& monitor, const std::vector<int32_t>& queries) {
  // Every query goes to the monitor, not just the recorded kind, because other queries such as a
  // failed-write report change what later cancel queries answer.
  std::vector<int> answers;
  for (int32_t query : queries) {
    const int32_t answer = monitor.query_abort(query);
    // Only the answers to QUERY_CANCELLED are kept, so the result can be shorter than the query
    // list. Six queries with one 2 among them give five answers.
    if (query == KT_Abort_Monitor::QUERY_CANCELLED) answers.push_back(answer != 0 ? 1 : 0);
  }
  return answers;
}

TEST_F(AbortMonitorTest, AFailedWriteCancelsEveryLaterQuery) {
  KT_Abort_Monitor monitor;
  // Trace: the first two cancel queries answer 0, then the 2 reports a failed write, so each of
  // the three later cancel queries answers 1. get_cancel_queries counts only the five cancel
  // queries.
  EXPECT_EQ(answers_to(monitor, {0, 0, 2, 0, 0, 0}), (std::vector<int>{0, 0, 1, 1, 1}));
  EXPECT_TRUE(monitor.is_cancelled());
  EXPECT_EQ(monitor.get_failed_writes(), 1);
  EXPECT_EQ(monitor.get_cancel_queries(), 5);
}

TEST_F(AbortMonitorTest, TheReportOfAFailedWriteItselfAnswersZero) {
  KT_Abort_Monitor monitor;
  // A report of a failed write answers 0 itself, and repeated reports are each counted in
  // get_failed_writes.
  EXPECT_EQ(monitor.query_abort(KT_Abort_Monitor::QUERY_WRITE_FAILED), 0);
  EXPECT_EQ(monitor.query_abort(KT_Abort_Monitor::QUERY_WRITE_FAILED), 0);
  EXPECT_EQ(monitor.get_failed_writes(), 2);
}

TEST_F(AbortMonitorTest, CancellationComesAtTheChosenQueryAndStays) {
  struct Case {
    long nth;
    std::vector<int32_t> queries;
    std::vector<int> answers;
  } cases[] = {
      {1, {0, 0}, {1, 1}},
      {3, {0, 0, 0, 0}, {0, 0, 1, 1}},
      {3, {0, 7, 0, 1, 0}, {0, 0, 1}},  // other queries do not count
      {0, {0, 0, 0}, {0, 0, 0}},        // none chosen
      {-4, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    KT_Abort_Monitor monitor;
    monitor.cancel_at_query(c.nth);
    EXPECT_EQ(answers_to(monitor, c.queries), c.answers) << "cancel at " << c.nth;
  }
}

TEST_F(AbortMonitorTest, AFailedWriteCancelsBeforeTheChosenQuery) {
  KT_Abort_Monitor monitor;
  monitor.cancel_at_query(10);
  // The failed write at the second query cancels the very next cancel query, long before the
  // tenth.
  EXPECT_EQ(answers_to(monitor, {0, 2, 0}), (std::vector<int>{0, 1}));
}

TEST_F(AbortMonitorTest, WithdrawingCancellationClearsAFailedWriteToo) {
  KT_Abort_Monitor monitor;
  monitor.query_abort(KT_Abort_Monitor::QUERY_WRITE_FAILED);
  // Clearing cancellation also undoes the cancellation a failed write caused, but the failed-write
  // count is not reset.
  monitor.set_cancelled(false);
  EXPECT_EQ(monitor.query_abort(KT_Abort_Monitor::QUERY_CANCELLED), 0);
  EXPECT_EQ(monitor.get_failed_writes(), 1) << "the count stays";
}

TEST_F(AbortMonitorTest, OtherQueriesAnswerZeroAndCancelNothing) {
  KT_Abort_Monitor monitor;
  // Queries 1, 3 and -1 neither cancel nor count as failed writes. Only the final 0 produces a
  // recorded answer.
  EXPECT_EQ(answers_to(monitor, {1, 3, -1, 0}), (std::vector<int>{0}));
  EXPECT_EQ(monitor.get_failed_writes(), 0);
}

}  // namespace
