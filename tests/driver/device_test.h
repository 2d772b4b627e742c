// Fixture of the device tests: the host's printer definition with its capabilities loaded from the
// model file and a page chosen through the host's page setup, and a device made through the
// exported constructor that has its error handler; failure records are captured as in the
// plotter-model tests, and nothing may be left behind.
#pragma once

#include <morvaconf/kt_plotter_definition.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "../frame/model/model_test.h"
#include "driver/raster.h"
#include "host/test_support/printer_stream.h"
#include "host/test_support/per_host.h"
#include "properties/custom_data_keys.h"

// The source name that the device's records carry as origin or item.
inline const std::wstring kRasterSource = host10_or_later<const wchar_t*>(L".\\raster", L"raster").expected();

class Device_Test : public Model_Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Chooses `media` and entry `entry` at `dpi` in the host's configuration through the host's
  // page setup; the test fails when the page setup refuses.
  void select(const wchar_t* media, int entry, float dpi);
  // Stores `value` under `key` in the host's configuration, as a boolean or a long as the key's
  // kind says, adding the item when the configuration lacks it.
  void store(Custom_Data_Key key, int32_t value);
  // Gives the host's configuration custom configurations without any item.
  void forget_custom_items();
  // The host's resolution/colour/memory capabilities and media capabilities (changes reach them).
  KT_Smart_Pointer<KT_ResColorMem_Capabilities> host_entries() const;
  KT_Smart_Pointer<KT_Media_Capabilities> host_media() const;
  // Adds an entry of `color_system` with the resolutions `dpi` to the host's capabilities and
  // answers its index.
  int add_entry(int32_t color_system, std::initializer_list<float> dpi, int32_t grey = 0);

  // set_plotter_definition with the host's definition, then establish_configuration.
  void configure();
  // What reached the plotter output, decoded; the test fails when it overflowed the capture or
  // does not decode.
  static printer_stream::Stream printed();

  // The host's definition: A4 roll paper at entry 0 (palette colour) and 720 dpi by default.
  KT_Smart_Pointer<KT_Plotter_Definition> host;
  // Made through KD_Create_Plotter_Device, with an error handler; deleted by TearDown.
  RASTER_Driver* device = nullptr;
};
