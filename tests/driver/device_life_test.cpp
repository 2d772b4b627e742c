// The device's creation, construction and destruction, the error handler and its plotter output
// object, the definition getter, the trivial operations and the output side.
#include <gtest/gtest.h>

#include <morva_stub/state.h>
#include <morvaconf_stub/state.h>
#include <test_state/test_state.h>

#include <algorithm>
#include <memory>
#include <new>

#include "device_test.h"
#include "driver/current_driver.h"
#include "driver/rasterdraw.h"

namespace {

// Tests the raster device's lifetime and simple members: creation through KD_Create_Plotter_Device
// under allocation failures, the defaults and action hooks a new device carries, set_error_handler
// keeping the handler and making a fresh plotter output through the factory, the definition
// getter's ownership, the abort monitor, the current-driver global and write_print_data with its
// failure latch. Bound_Hook pairs an action number with its expected hook so the constructor's
// bindings are checked in one loop. Most tests use the fixture's device, which already has a
// handler and so an output. Print_Data adds the host definition, an open page and an abort
// monitor. Failures are injected by test_state::Failure objects, and each failure lasts only while
// its object is in scope.
struct Bound_Hook {
  int32_t action;
  KT_Action_Hook hook;
};

// The actions the constructor binds and their hooks.
const Bound_Hook kConstructorHooks[] = {
    {KT_ACTION_DCI_DOT, kt_action_hook<KT_ACTION_DCI_DOT>(raster_plotter_draw_dci_dot)},
    {KT_ACTION_DCI_POLYTRIANGLE, kt_action_hook<KT_ACTION_DCI_POLYTRIANGLE>(raster_plotter_draw_dci_polytriangle)},
    {KT_ACTION_IMAGE, kt_action_hook<KT_ACTION_IMAGE>(raster_plotter_draw_image)},
    {KT_ACTION_DCI_IMAGE, kt_action_hook<KT_ACTION_DCI_IMAGE>(raster_plotter_draw_dci_image)},
    {KT_ACTION_CLEAR_DRAWING_BUFFER,
     kt_action_hook<KT_ACTION_CLEAR_DRAWING_BUFFER>(raster_plotter_clear_drawing_buffer)},
};

// Counts the calls named `method` that the configuration stub's factory recorded; tests compare
// the count before and after an action, e.g. 3 then 4 means one plotter output was made.
long factory_calls_of(const char* method) {
  const std::vector<std::string>& calls = morvaconf_stub::state().factory_calls;
  return std::count(calls.begin(), calls.end(), std::string(method));
}

using Device_Life = Device_Test;

TEST_F(Device_Life, NoMemoryForTheDeviceGivesNoDevice) {
  // Taken before the attempt, so that an equal count afterwards shows the failed allocation left
  // no partly built object.
  const long objects = morva_stub::state().live_objects;
  // Every object allocation fails while `no_memory` lives, including the device's own, which comes
  // first.
  test_state::Failure no_memory(morva_stub::kObjectNew);
  EXPECT_EQ(KD_Create_Plotter_Device(), nullptr);
  EXPECT_EQ(morva_stub::state().live_objects, objects);  // nothing was constructed
}

TEST_F(Device_Life, NoMemoryForThePaletteFailsTheConstructionAndFreesTheDevice) {
  // The device's own memory comes first, its palette's entries second.
  test_state::Failure no_memory(morva_stub::kObjectNew, test_state::once(2));
  // Failing only the second allocation lets the exception leave the creator, whereas failing the
  // first gives null.
  EXPECT_THROW(KD_Create_Plotter_Device(), std::bad_alloc);
}

TEST_F(Device_Life, ANewDeviceHasItsRendererOptionsAndTheFiveHooks) {
  // Made apart from the fixture's device so that no error handler has been set, which is why
  // plotter_io is null below.
  std::unique_ptr<KT_Plotter_Device_Data> fresh(KD_Create_Plotter_Device());
  ASSERT_NE(fresh, nullptr);
  const KT_Renderer_Options& options = fresh->renderer_options();
  // The const and non-const accessors reach one object, and it is a different object from
  // current_options.
  EXPECT_EQ(&options, &static_cast<const KT_Plotter_Device_Data&>(*fresh).renderer_options());
  EXPECT_NE(&options, &fresh->current_options());
  EXPECT_EQ(options.buffer_depth(), 8);
  EXPECT_EQ(options.pixel_aspect(), 1.0f);
  EXPECT_EQ(options.window_origin().x, 0);
  EXPECT_EQ(options.window_origin().y, 0);
  EXPECT_EQ(options.window_size().x, 32767);
  EXPECT_EQ(options.window_size().y, 32767);
  EXPECT_FALSE(fresh->get_standard_actions());

  // Each of the five bound actions points back at this device with zero data and is enabled; the
  // three image actions after the loop stay disabled.
  for (const Bound_Hook& bound : kConstructorHooks) {
    const KT_Action_Entry& entry = fresh->get_action(bound.action);
    EXPECT_EQ(entry.object, fresh.get()) << bound.action;
    EXPECT_EQ(entry.hook, bound.hook) << bound.action;
    EXPECT_EQ(entry.data, 0) << bound.action;
    EXPECT_EQ(entry.enabled, 1) << bound.action;
  }
  for (int32_t action : {KT_ACTION_RGB32_IMAGE, KT_ACTION_INDEX8_IMAGE, KT_ACTION_BITONAL_IMAGE}) {
    EXPECT_EQ(fresh->get_action(action).enabled, 0) << action;
  }

  // Raster-level state before any handler or definition: no output, no definition, and zero dpi,
  // background and colour system.
  const auto& raster = static_cast<const RASTER_Driver&>(*fresh);
  EXPECT_EQ(raster.plotter_io().get(), nullptr);
  EXPECT_EQ(raster.plotter_definition(), nullptr);
  EXPECT_EQ(raster.dpi(), 0);
  EXPECT_EQ(raster.background_color(), 0u);
  EXPECT_EQ(raster.color_system(), 0);
  EXPECT_EQ(fresh->default_query(), 0);
  // option_table answers the same table on each call.
  EXPECT_EQ(&fresh->option_table(), &fresh->option_table());
}

// update, whatever its argument, and empty_hook leave the options and hooks as the constructor
// built them.
TEST_F(Device_Life, UpdateAndTheEmptyHookChangeNothing) {
  device->update(5);
  device->empty_hook();
  EXPECT_EQ(device->renderer_options().window_size().x, 32767);
  EXPECT_EQ(device->get_action(KT_ACTION_DCI_DOT).enabled, 1);
}

// SetUp already gave this device a handler, so this replaces it; the factory count must rise by
// exactly one.
TEST_F(Device_Life, TheErrorHandlerIsKeptAndAPlotterOutputMade) {
  const KT_Smart_Pointer<KT_Error_Handler> handler = error_handler();
  const long made = factory_calls_of("KD_Create_Plotter_IO");
  device->set_error_handler(handler);
  EXPECT_EQ(device->error_handler().get(), handler.get());
  ASSERT_NE(device->plotter_io().get(), nullptr);
  EXPECT_EQ(factory_calls_of("KD_Create_Plotter_IO"), made + 1);
}

// Even an empty handler is stored, and the device still makes a plotter output.
TEST_F(Device_Life, AnEmptyHandlerIsKeptAndStillGetsAPlotterOutput) {
  device->set_error_handler(KT_Smart_Pointer<KT_Error_Handler>());
  EXPECT_EQ(device->error_handler().get(), nullptr);
  EXPECT_NE(device->plotter_io().get(), nullptr);
}

// The output SetUp made is replaced, not reused, so its address differs afterwards.
TEST_F(Device_Life, ASecondHandlerReplacesTheHandlerAndThePlotterOutput) {
  const KT_Plotter_IO* first = device->plotter_io().get();
  const KT_Smart_Pointer<KT_Error_Handler> second = error_handler();
  device->set_error_handler(second);
  EXPECT_EQ(device->error_handler().get(), second.get());
  EXPECT_NE(device->plotter_io().get(), nullptr);
  EXPECT_NE(device->plotter_io().get(), first);
}

// With every allocation failing, the factory itself cannot be made: one record of severity 2,
// message 100 and item "pCF" results, and the new handler is still kept.
TEST_F(Device_Life, NoFactoryIsAMemoryRecordAfterTheHandlerWasReplaced) {
  const KT_Smart_Pointer<KT_Error_Handler> handler = error_handler();
  test_state::Failure no_memory(morva_stub::kObjectNew);
  const std::optional<Record> record = record_of([&] { device->set_error_handler(handler); });
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->severity, 2);
  EXPECT_EQ(record->message, 100);
  EXPECT_EQ(record->origin, kRasterSource);
  EXPECT_EQ(record->item, L"pCF");
  EXPECT_EQ(record->revision, L"$Workfile: raster $ $Revision: 37 $");
  EXPECT_EQ(device->error_handler().get(), handler.get());
}

// Only the factory's creation of the plotter output fails here; the record names m_plotter_io and
// the device is left with no output at all rather than the earlier one.
TEST_F(Device_Life, NoPlotterOutputIsAMemoryRecordAndLeavesNone) {
  const KT_Smart_Pointer<KT_Error_Handler> handler = error_handler();
  test_state::Failure none(morvaconf_stub::operation("KD_Create_Plotter_IO"));
  const std::optional<Record> record = record_of([&] { device->set_error_handler(handler); });
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->message, 100);
  EXPECT_EQ(record->origin, kRasterSource);
  EXPECT_EQ(record->item, L"m_plotter_io");
  EXPECT_EQ(device->plotter_io().get(), nullptr);
  EXPECT_EQ(device->error_handler().get(), handler.get());
}

// Each call builds a fresh definition that the caller must delete; the device's own
// plotter_definition stays null.
TEST_F(Device_Life, EachDefinitionAskedForIsANewOneTheCallerOwns) {
  std::unique_ptr<KT_Plotter_Definition> first(device->get_plotter_definition());
  std::unique_ptr<KT_Plotter_Definition> second(device->get_plotter_definition());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(device->plotter_definition(), nullptr);
  EXPECT_STREQ(first->get_meta_capabilities()->get_model()->get_descriptor(), L"ZARVO LX9R");
}

TEST_F(Device_Life, NoMemoryForADefinitionAskedForIsANullPointerRecord) {
  test_state::Failure no_memory(morva_stub::kObjectNew);
  // The origin here is the method's name and the item the source name, the reverse of the handler
  // records above.
  const std::optional<Record> record = record_of([&] { delete device->get_plotter_definition(); });
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->message, 101);
  EXPECT_EQ(record->origin, L"RASTER_Driver::get_plotter_definition");
  EXPECT_EQ(record->item, kRasterSource);
}

TEST_F(Device_Life, TheHostsOrderOfCallsConfiguresThePageAndTheDeviceGoesWithItsDefinition) {
  device->set_plotter_definition(host.get());
  ASSERT_NE(device->plotter_definition(), nullptr);
  EXPECT_EQ(device->establish_configuration(), 0);
  EXPECT_EQ(device->page_width(), 5792);  // A4 roll paper at 720 dpi: 3 to 207 mm is 85 to 5868 dots
  delete device;  // the fixture checks that its definition and output object went with it
  // Nulled so that TearDown does not delete the device a second time.
  device = nullptr;
}

// abort_requested answers 0 with no monitor and with an uncancelled one, and 1 once the monitor is
// cancelled.
TEST_F(Device_Life, AbortIsRequestedOnlyThroughACancellingMonitor) {
  EXPECT_EQ(device->abort_requested(), 0);
  KT_Abort_Monitor monitor;
  device->set_abort_monitor(&monitor);
  EXPECT_EQ(device->abort_requested(), 0);
  monitor.set_cancelled(true);
  EXPECT_EQ(device->abort_requested(), 1);
  // Two queries: the two calls made while the monitor was attached; the call with no monitor asked
  // nothing.
  EXPECT_EQ(monitor.get_cancel_queries(), 2);
  // Detached because the monitor lives on the stack and ends with the test.
  device->set_abort_monitor(nullptr);
}

TEST_F(Device_Life, TheCurrentDriverIsTheDeviceNamedLast) {
  // set_current_driver writes the global current_driver directly, null included.
  device->set_current_driver(device);
  EXPECT_EQ(current_driver, device);
  device->set_current_driver(nullptr);
  EXPECT_EQ(current_driver, nullptr);
}

class Print_Data : public Device_Test {
 protected:
  void SetUp() override {
    Device_Test::SetUp();
    device->set_plotter_definition(host.get());
    // A page is opened on the output before any print data is written.
    ASSERT_TRUE(device->plotter_io()->begin_page());
    device->set_abort_monitor(&monitor);
  }
  void TearDown() override {
    // The monitor is detached before the base teardown deletes the device.
    device->set_abort_monitor(nullptr);
    Device_Test::TearDown();
  }
  KT_Abort_Monitor monitor;
  const unsigned char bytes[5] = {1, 2, 3, 4, 5};
};

TEST_F(Print_Data, AFullWriteAnswersZero) {
  // All 5 bytes reach the stub's capture; the answer is 0, the latch stays clear and the monitor
  // sees no failed write.
  EXPECT_EQ(device->write_print_data(bytes, 5), 0);
  EXPECT_EQ(morvaconf_stub::state().io_output.total, 5u);
  EXPECT_FALSE(device->write_failed());
  EXPECT_EQ(monitor.get_failed_writes(), 0);
}

TEST_F(Print_Data, AShortWriteIsReportedOnceAndStopsTheRestOfThePage) {
  {
    // The first write call comes up short, leaving 3 of the 5 bytes in the capture.
    test_state::Failure short_write(morvaconf_stub::operation("KT_Plotter_IO::write"), test_state::once(1, 3));
    // A short write answers 1, sets the latch and tells the monitor once.
    EXPECT_EQ(device->write_print_data(bytes, 5), 1);
  }
  EXPECT_TRUE(device->write_failed());
  EXPECT_EQ(monitor.get_failed_writes(), 1);
  EXPECT_EQ(device->write_print_data(bytes, 5), 0);  // the latch holds: nothing more is written
  EXPECT_EQ(morvaconf_stub::state().io_output.total, 3u);
  EXPECT_EQ(monitor.get_failed_writes(), 1);
}

TEST_F(Device_Life, ADeviceWithoutPlotterOutputWritesNothingAndSaysSo) {
  // A device made directly has no handler, so it never got a plotter output.
  std::unique_ptr<RASTER_Driver> bare(static_cast<RASTER_Driver*>(KD_Create_Plotter_Device()));
  const unsigned char byte = 7;
  // With no output the write answers 1 and sets the latch just as a short write does.
  EXPECT_EQ(bare->write_print_data(&byte, 1), 1);
  EXPECT_TRUE(bare->write_failed());
}

}  // namespace
