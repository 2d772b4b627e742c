// The plotter-device base: its defaults, what its setters keep, the operations of the build's
// host version, and the order in which a device is taken apart.
#include <morvaconf/kt_plotter_device_data.h>

#include <morva_stub/state.h>

#include "frame/support/host_object_test.h"

namespace {

using PlotterDeviceDataTest = Host_Object_Test;

// An error handler that notes, when it goes, how many host objects were still alive.
class Watching_Handler : public KT_Error_Handler {
 public:
  // Keeps the address where the count is to be written, so that variable must outlive the handler.
  explicit Watching_Handler(long* live_when_destroyed) : m_live_when_destroyed(live_when_destroyed) {}
  // Reads the live-object count at the moment the device drops the handler, so the test can tell
  // which parts of the device were already gone.
  ~Watching_Handler() override { *m_live_when_destroyed = morva_stub::state().live_objects; }
  // Reports are ignored, because only the handler's destruction matters here.
  void report(const KT_Exception&) override {}

 private:
  long* m_live_when_destroyed;
};

// Whether a device class has the three transparency operations.
template <class Device>
constexpr bool has_transparency_operations = requires(Device& device) {
  // The requires-expression is true only when all three calls compile for Device, so the test
  // checks at compile time whether this host version has them.
  device.can_alpha_blend();
  device.set_plot_transparency(true);
  device.get_plot_transparency();
};

TEST_F(PlotterDeviceDataTest, NewDeviceHoldsNothingAndDrawsFatDotsAsSquares) {
  KT_Plotter_Device_Data device;
  EXPECT_EQ(device.plotter_definition(), nullptr);
  EXPECT_TRUE(device.error_handler() == nullptr);
  // A new device draws fat dots as squares by default.
  EXPECT_TRUE(device.plotter_options().get_fat_dots_as_squares());
  EXPECT_EQ(device.true_bounds(), (KT_Int_Rectangle{0, 0, 0, 0}));
  EXPECT_EQ(device.current_viewport_bounds(), (KT_Int_Rectangle{0, 0, 0, 0}));
  EXPECT_EQ(device.get_plotter_definition(), nullptr);
  EXPECT_FALSE(device.is_preplot_pass());
  EXPECT_FALSE(device.get_tessellate_text_to_triangles());
  // No banding is asked for, whatever size or rectangle is passed.
  EXPECT_EQ(device.get_banding_requirements(100, 200, KT_Int_Rectangle{}), KT_BANDING_NONE);
}

TEST_F(PlotterDeviceDataTest, PlotterOptionsSwitchFatDots) {
  KT_Plotter_Options options;
  options.set_fat_dots_as_squares(false);
  EXPECT_FALSE(options.get_fat_dots_as_squares());
  options.set_fat_dots_as_squares(true);
  EXPECT_TRUE(options.get_fat_dots_as_squares());
}

TEST_F(PlotterDeviceDataTest, BoundsSettersKeepWhatTheyAreGiven) {
  KT_Plotter_Device_Data device;
  // The four ints are stored in the order given, the negative first value included, as the
  // rectangle below shows.
  device.set_true_bounds(-1, 5962, 2, 8419);
  device.set_current_viewport_bounds(KT_Int_Rectangle{10, 20, 30, 40});
  EXPECT_EQ(device.true_bounds(), (KT_Int_Rectangle{-1, 5962, 2, 8419}));
  EXPECT_EQ(device.current_viewport_bounds(), (KT_Int_Rectangle{10, 20, 30, 40}));
}

TEST_F(PlotterDeviceDataTest, BandingRectangleCopiesAGivenBand) {
  KT_Plotter_Device_Data device;
  KT_Int_Rectangle result{9, 9, 9, 9};
  // Without a band the call answers false and leaves result as it was, which is why the 9s remain.
  EXPECT_FALSE(device.get_banding_rectangle(nullptr, result));
  EXPECT_EQ(result, (KT_Int_Rectangle{9, 9, 9, 9}));
  const KT_Int_Rectangle band{1, 2, 3, 4};
  EXPECT_TRUE(device.get_banding_rectangle(&band, result));
  EXPECT_EQ(result, band);

  KT_Int_Rectangle extent{5, 6, 7, 8};
  // The base device measures no text: it zeroes the extent it is given.
  device.truetype_text_info(extent, L"text", 4, nullptr);
  EXPECT_EQ(extent, (KT_Int_Rectangle{0, 0, 0, 0}));
}

TEST_F(PlotterDeviceDataTest, DefinitionIsKeptButNotOwned) {
  // The definition is made with no error handler, because the device needs only the definition
  // pointer.
  KT_Std_Plotter_Definition* definition = new KT_Std_Plotter_Definition(nullptr);
  ASSERT_NE(definition, nullptr);
  {
    KT_Plotter_Device_Data device;
    device.set_plotter_definition(definition);
    EXPECT_EQ(device.plotter_definition(), definition);
    device.set_plotter_definition(nullptr);
    EXPECT_EQ(device.plotter_definition(), nullptr);
    // The definition is set again before the device goes, so the check below shows that destroying
    // the device does not delete it.
    device.set_plotter_definition(definition);
  }
  // The one object added since setup is the definition itself.
  EXPECT_EQ(objects_added(), 1) << "the definition outlives the device";
  delete definition;
}

TEST_F(PlotterDeviceDataTest, ErrorHandlerIsHeldAndReplaced) {
  KT_Std_Error_Handler* first = new KT_Std_Error_Handler();
  KT_Std_Error_Handler* second = new KT_Std_Error_Handler();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  KT_Plotter_Device_Data device;
  device.set_error_handler(first);
  EXPECT_TRUE(device.error_handler() == first);
  // The device is the handler's only holder, because the test kept no smart pointer to it.
  EXPECT_EQ(morvaconf_stub::holders(first), 1);
  const long before = objects_added();
  // Replacing the handler releases the first one, and with no other holder it is deleted, leaving
  // one object fewer.
  device.set_error_handler(second);
  EXPECT_TRUE(device.error_handler() == second);
  EXPECT_EQ(objects_added(), before - 1) << "the first handler had no other holder";
  device.set_error_handler(nullptr);
  EXPECT_TRUE(device.error_handler() == nullptr);
  // Setting null releases the second handler as well, leaving two objects fewer than before.
  EXPECT_EQ(objects_added(), before - 2);
}

TEST_F(PlotterDeviceDataTest, TransparencyOperationsExistExceptInHost10_0) {
  // Whether the operations exist follows the host's major and minor version macros: they are
  // absent only for version 10.0.
  constexpr bool host_10_0 = LX9R_HOST_MAJOR == 10 && LX9R_HOST_MINOR == 0;
  EXPECT_EQ(has_transparency_operations<KT_Plotter_Device_Data>, !host_10_0);
#if MORVA_HAS_TRANSPARENCY
  KT_Plotter_Device_Data device;
  // A base device cannot alpha blend, and it starts with plot transparency off.
  EXPECT_FALSE(device.can_alpha_blend());
  EXPECT_FALSE(device.get_plot_transparency());
  device.set_plot_transparency(true);
  EXPECT_TRUE(device.get_plot_transparency());
#endif
}

TEST_F(PlotterDeviceDataTest, DeviceDropsItsErrorHandlerBeforeItsOtherHostParts) {
  long live_when_handler_went = -1;
  const long live_before = morva_stub::state().live_objects;
  KT_Device_Data* device = nullptr;
  {
    // The device is made in an inner block and kept through its base pointer, so the delete below
    // goes through KT_Device_Data's destructor.
    KT_Plotter_Device_Data* made = new KT_Plotter_Device_Data();
    ASSERT_NE(made, nullptr);
    made->set_error_handler(new Watching_Handler(&live_when_handler_went));
    device = made;
  }
  // The device adds two host objects and one allocation of its own.
  EXPECT_EQ(objects_added(), 2) << "the renderer data and the option table";
  EXPECT_EQ(allocations_added(), 1);
  delete device;
  // The handler saw both of the device's host objects still alive, 2 above the count taken before
  // the device was made, so it was released before them.
  EXPECT_EQ(live_when_handler_went, live_before + 2) << "the option table and the renderer data were still alive";
  EXPECT_EQ(objects_added(), 0);
  EXPECT_EQ(allocations_added(), 0);
}

TEST_F(PlotterDeviceDataTest, NoMemoryForADeviceGivesNull) {
  // While this guard lives, host object allocation fails, and new then yields null instead of
  // throwing.
  test_state::Failure no_memory(morva_stub::kObjectNew);
  EXPECT_EQ(new KT_Plotter_Device_Data(), nullptr);
  // No partly built object stays alive.
  EXPECT_EQ(objects_added(), 0);
}

}  // namespace
