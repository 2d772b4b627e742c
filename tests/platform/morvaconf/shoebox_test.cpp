// Shoebox, Trelcad shoebox and abort monitor: the application part is copied, the monitor is
// shared by every copy, and query_abort answers cancellation and counts failed writes.
#include <morvaconf/kt_shoebox.h>

#include <memory>

#include <morvaconf_stub/state.h>

#include "frame/support/host_object_test.h"

namespace {

// The fixture adds nothing to Host_Object_Test.
class ShoeboxTest : public Host_Object_Test {};

TEST_F(ShoeboxTest, ShoeboxCopiesTheApplicationPartWhoseCopiesShareTheMonitor) {
  KT_Shoebox shoebox;
  EXPECT_TRUE(shoebox.get_application_data() == nullptr);
  KT_Abort_Monitor* monitor = nullptr;
  {
    KT_Trelcad_Shoebox application;
    application.set_output_path(L"/plots/out.prn");
    monitor = application.get_abort_monitor();
    shoebox.set_application_shoebox(&application);
    EXPECT_FALSE(shoebox.get_application_data() == &application);
  }
  // Cloning the shoebox copies the application data; the output path is copied while the monitor
  // pointer stays the same.
  std::unique_ptr<KT_Shoebox> copy(shoebox.clone());
  ASSERT_NE(copy, nullptr);
  KT_Smart_Pointer<KT_Trelcad_Shoebox> data = copy->get_application_data();
  EXPECT_STREQ(data->get_output_path(), L"/plots/out.prn");
  EXPECT_EQ(data->get_abort_monitor(), monitor) << "the monitor outlives the shoebox it was made with";
  EXPECT_EQ(shoebox.get_application_data()->get_abort_monitor(), monitor);

  // The cancel is set through the saved pointer and read through the clone's data, which shows
  // that both refer to one monitor.
  monitor->set_cancelled(true);
  EXPECT_NE(data->get_abort_monitor()->query_abort(KT_Abort_Monitor::QUERY_CANCELLED), 0);
}

// Each new Trelcad shoebox starts with an empty output path and its own non-null monitor, so two
// shoeboxes never share one until one is copied.
TEST_F(ShoeboxTest, NewTrelcadShoeboxHasAnEmptyPathAndAMonitorOfItsOwn) {
  KT_Trelcad_Shoebox first;
  KT_Trelcad_Shoebox second;
  EXPECT_STREQ(first.get_output_path(), L"");
  ASSERT_NE(first.get_abort_monitor(), nullptr);
  EXPECT_NE(first.get_abort_monitor(), second.get_abort_monitor());
}

// Each kind of query is counted on its own: two write-failed queries give failed_writes 2, one
// cancellation query gives cancel_queries 1, and query 7 counts towards neither.
TEST_F(ShoeboxTest, MonitorAnswersCancellationAndCountsFailedWrites) {
  KT_Abort_Monitor monitor;
  EXPECT_EQ(monitor.query_abort(KT_Abort_Monitor::QUERY_CANCELLED), 0);
  EXPECT_EQ(monitor.query_abort(KT_Abort_Monitor::QUERY_WRITE_FAILED), 0);
  EXPECT_EQ(monitor.query_abort(KT_Abort_Monitor::QUERY_WRITE_FAILED), 0);
  EXPECT_EQ(monitor.query_abort(7), 0);
  EXPECT_EQ(monitor.get_failed_writes(), 2);
  EXPECT_EQ(monitor.get_cancel_queries(), 1);

  // The cancelled flag changes the answer for cancellation queries only; it can be set and cleared
  // any number of times.
  monitor.set_cancelled(true);
  EXPECT_NE(monitor.query_abort(KT_Abort_Monitor::QUERY_CANCELLED), 0);
  EXPECT_EQ(monitor.query_abort(KT_Abort_Monitor::QUERY_WRITE_FAILED), 0) << "only query 0 asks for cancellation";
  monitor.set_cancelled(false);
  EXPECT_EQ(monitor.query_abort(KT_Abort_Monitor::QUERY_CANCELLED), 0);
}

// Only cancellation queries count towards the threshold: calls 1 and 2 answer 0, query 7 is
// skipped, call 3 answers non-zero, and every call after it stays cancelled.
TEST_F(ShoeboxTest, CancelAtQueryCancelsFromTheNthQueryOn) {
  KT_Abort_Monitor monitor;
  monitor.cancel_at_query(3);
  EXPECT_EQ(monitor.query_abort(KT_Abort_Monitor::QUERY_CANCELLED), 0);
  EXPECT_EQ(monitor.query_abort(7), 0) << "another query is no query of 0";
  EXPECT_EQ(monitor.query_abort(KT_Abort_Monitor::QUERY_CANCELLED), 0);
  EXPECT_NE(monitor.query_abort(KT_Abort_Monitor::QUERY_CANCELLED), 0);
  EXPECT_NE(monitor.query_abort(KT_Abort_Monitor::QUERY_CANCELLED), 0);
  EXPECT_TRUE(monitor.is_cancelled());

  // Here a threshold of 2 is armed and then cleared at once, so both following queries answer 0;
  // without the second set_cancelled the second query would answer non-zero.
  monitor.set_cancelled(false);
  monitor.cancel_at_query(2);
  monitor.set_cancelled(false);
  EXPECT_EQ(monitor.query_abort(KT_Abort_Monitor::QUERY_CANCELLED), 0);
  EXPECT_EQ(monitor.query_abort(KT_Abort_Monitor::QUERY_CANCELLED), 0) << "set_cancelled drops a pending one";
}

// The path is changed after the first set, so reading "first" back shows that the shoebox kept its
// own copy from before the failed call.
TEST_F(ShoeboxTest, FailedApplicationCopyThrowsAndKeepsThePreviousOne) {
  KT_Shoebox shoebox;
  KT_Trelcad_Shoebox application;
  application.set_output_path(L"first");
  shoebox.set_application_shoebox(&application);
  // The Failure object makes the named operation fail while it lives, so the next
  // set_application_shoebox throws KT_Error.
  test_state::Failure failure(morvaconf_stub::operation("KT_Shoebox::set_application_shoebox"));
  application.set_output_path(L"second");
  EXPECT_THROW(shoebox.set_application_shoebox(&application), KT_Error);
  EXPECT_STREQ(shoebox.get_application_data()->get_output_path(), L"first");
}

}  // namespace
