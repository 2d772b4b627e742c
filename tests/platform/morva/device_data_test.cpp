// The device base: its default operations, the "all" forms that call a device's own operations
// through the table, its two sets of renderer options and its host objects.
#include <morva/kt_device_data.h>

#include "frame/support/host_object_test.h"

namespace {

using DeviceDataTest = Host_Object_Test;

// A device that overrides the operations the "all" forms call, and notes what they receive.
class Noting_Device : public KT_Device_Data {
 public:
  // Each override answers or records a value the base never gives: 7 from establish, and -1 before
  // any update. This lets the test tell the device's own operations from the defaults.
  int32_t establish_configuration() override {
    ++established;
    return 7;
  }
  void begin_picture(KT_Document_Info* info) override { begun_with = info; }
  void end_picture() override { ++ended; }
  void update(int32_t what) override { updated_with = what; }

  int established = 0;
  KT_Document_Info* begun_with = nullptr;
  int ended = 0;
  int32_t updated_with = -1;
};

// On a plain device the default operations answer 0 and do nothing, and begin_picture_all accepts
// a null info.
TEST_F(DeviceDataTest, DefaultOperationsAnswerZeroAndDoNothing) {
  KT_Device_Data device;
  EXPECT_EQ(device.default_query(), 0);
  EXPECT_EQ(device.establish_configuration(), 0);
  EXPECT_EQ(device.establish_all(), 0);
  KT_Document_Info info;
  device.begin_picture(&info);
  device.begin_picture_all(nullptr);
  device.end_picture_all();
  device.update_all(KT_Int_Rectangle{1, 2, 3, 4});
  device.optimize_current_options();
  device.optimize_current_renderer_options(device);
  device.empty_hook();
  EXPECT_EQ(device.renderer_options().buffer_depth(), 0);
}

TEST_F(DeviceDataTest, AllFormsCallTheDevicesOwnOperations) {
  Noting_Device device;
  KT_Device_Data& base = device;
  KT_Document_Info info;
  EXPECT_EQ(base.establish_all(), 7);
  EXPECT_EQ(device.established, 1);
  base.begin_picture_all(&info);
  EXPECT_EQ(device.begun_with, &info);
  base.end_picture_all();
  EXPECT_EQ(device.ended, 1);
  base.update_all(KT_Int_Rectangle{1, 2, 3, 4});
  // update_all is expected to hand update the value 0 for this rectangle, not any of its
  // coordinates.
  EXPECT_EQ(device.updated_with, 0);
}

TEST_F(DeviceDataTest, RendererOptionsAreTheDevicesNotTheRenderersCurrentOnes) {
  KT_Device_Data device;
  device.renderer_options().set_buffer_depth(8);
  device.current_options().set_color_system(2);
  const KT_Device_Data& reader = device;
  EXPECT_EQ(&reader.renderer_options(), &device.renderer_options());
  // The renderer options and the current options are separate objects, so a setting made on one
  // stays 0 in the other.
  EXPECT_NE(&reader.renderer_options(), &reader.current_options());
  EXPECT_EQ(reader.renderer_options().buffer_depth(), 8);
  EXPECT_EQ(reader.renderer_options().color_system(), 0);
  EXPECT_EQ(reader.current_options().buffer_depth(), 0);
  EXPECT_EQ(reader.current_options().color_system(), 2);
  // option_table returns the same object on each call.
  EXPECT_EQ(&device.option_table(), &device.option_table());
}

TEST_F(DeviceDataTest, DeviceIsTwoHostObjectsInOneHostAllocation) {
  KT_Device_Data* device = new KT_Device_Data();
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(objects_added(), 2) << "the renderer data and the option table";
  EXPECT_EQ(allocations_added(), 1);
  // Deleting through the KT_Object base must remove both host objects and their single allocation,
  // so the delete has to reach the device's own destructor.
  KT_Object* as_object = device;
  delete as_object;
  EXPECT_EQ(objects_added(), 0);
  EXPECT_EQ(allocations_added(), 0);
}

}  // namespace
