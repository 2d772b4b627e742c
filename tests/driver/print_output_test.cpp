// The print module's output callback: its answer, and pieces it cannot have meant.
#include <gtest/gtest.h>

#include <morvaconf_stub/state.h>

#include "device_test.h"
#include "driver/print_output.h"

namespace {

// Before each test the fixture hands the host's plotter definition to the device and opens a page
// on its plotter I/O, so written pieces have a page to land in. TearDown clears the current driver
// so no later test finds this device still set.
class Print_Output_Test : public Device_Test {
 protected:
  void SetUp() override {
    Device_Test::SetUp();
    device->set_plotter_definition(host.get());
    ASSERT_TRUE(device->plotter_io()->begin_page());
  }
  void TearDown() override {
    device->set_current_driver(nullptr);
    Device_Test::TearDown();
  }
};

TEST_F(Print_Output_Test, PiecesReachThePlotterOutputOnlyThroughTheCurrentDriver) {
  const char piece[] = "ESC@";
  // With no current driver the callback still answers 1, yet nothing reaches the plotter output.
  EXPECT_EQ(print_module_output_callback(0, piece, 4), 1);
  EXPECT_EQ(morvaconf_stub::state().io_output.total, 0u);
  device->set_current_driver(device);
  EXPECT_EQ(print_module_output_callback(77, piece, 4), 1) << "the context is not looked at";
  EXPECT_EQ(morvaconf_stub::state().io_output.kept, (std::vector<unsigned char>{'E', 'S', 'C', '@'}));
}

TEST_F(Print_Output_Test, NullOrNegativePiecesHandNothingOnAndLatchNothing) {
  device->set_current_driver(device);
  const char piece[] = "x";
  // A null piece, a negative length and a zero length each answer 1, write nothing and leave
  // write_failed false. The one-byte piece afterwards shows the path still works.
  EXPECT_EQ(print_module_output_callback(0, nullptr, 4), 1);
  EXPECT_EQ(print_module_output_callback(0, piece, -1), 1);
  EXPECT_EQ(print_module_output_callback(0, piece, 0), 1);
  EXPECT_EQ(morvaconf_stub::state().io_output.total, 0u);
  EXPECT_FALSE(device->write_failed());
  EXPECT_EQ(print_module_output_callback(0, piece, 1), 1);
  EXPECT_EQ(morvaconf_stub::state().io_output.total, 1u);
}

}  // namespace
