// Test fixture of the DRC capabilities loader: a driver path in a temporary folder, its DRC file
// where the build's host looks for it, and a standard definition with an error handler.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <morvaloc_stub/state.h>

#include "host/test_support/staged.h"
#include "host/test_support/temp_layout.h"
#include "morvaconf/kt_plotter_definition.h"
#include "morvaconf_stub/state.h"
#include "morvamdl_stub/state.h"
#include "morvamdlx/pm_drc_caps_loader.h"

// A small printer: two sources, one entry with two resolutions, a long and a boolean key.
inline const char kSmallPrinter[] =
    "DRC 1\n"
    "node media directory {\n"
    "  number units 1\n"
    "  node P0 directory {\n"
    "    node A4_Roll_Paper_Portrait entry {\n"
    "      list size [210, 297]\n"
    "      list printable [3, 207, 3, 294]\n"
    "    }\n"
    "  }\n"
    "  node P3 directory {\n"
    "    node A3_Paper_Tray entry {\n"
    "      list size [297, 420]\n"
    "      list printable [3.5, 293.5, 4, 416]\n"
    "    }\n"
    "  }\n"
    "}\n"
    "node res_color_mem directory {\n"
    "  node rgb entry {\n"
    "    text system \"rgb\"\n"
    "    number grey 0\n"
    "    number depth 4\n"
    "    list dpi [360, 720]\n"
    "  }\n"
    "}\n"
    "node custom directory {\n"
    "  node CartrigeOpt entry {\n"
    "    text kind \"long\"\n"
    "    number default -7\n"
    "  }\n"
    "  node RASTER_ChangeColor entry {\n"
    "    text kind \"boolean\"\n"
    "    number default 1\n"
    "  }\n"
    "}\n"
    "node defaults entry {\n"
    "  text source \"P3\"\n"
    "  text media \"A3_Paper_Tray\"\n"
    "  number entry 0\n"
    "  number resolution 1\n"
    "  number copies 2\n"
    "}\n";

// Keeps what every report said.
class Recording_Handler : public KT_Error_Handler, public KT_Object {
 public:
  struct Report {
    int message;
    std::wstring origin;
    std::wstring item;
  };
  void report(const KT_Exception& failure) override {
    m_reports.push_back({failure.get_message_id(), failure.get_origin() != nullptr ? failure.get_origin() : L"",
                         failure.get_item()});
  }
  std::vector<Report> m_reports;
};

class Caps_Loader_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    test_state::reset();
    std::filesystem::create_directories(m_folder.path("plotters/en"));
    m_driver = wide(m_folder.path("plotters/zarvo_test.mdv"));
    m_handler = new Recording_Handler;
    m_definition = make_definition(m_driver.c_str());
  }
  void TearDown() override {
    test_state::reset();
  }

  // A standard definition with meta capabilities naming `driver_path` (null: no meta
  // capabilities), empty capabilities and an empty configuration.
  KT_Smart_Pointer<KT_Plotter_Definition> make_definition(const wchar_t* driver_path) const {
    KT_Std_Plotter_Definition* definition = new KT_Std_Plotter_Definition(m_handler.get());
    if (driver_path != nullptr) {
      KT_Meta_Capabilities* meta = new KT_Meta_Capabilities;
      meta->set_driver_path(driver_path);
      definition->set_meta_capabilities(meta);
    }
    definition->set_plotter_capabilities(new KT_Std_Plotter_Capabilities);
    definition->set_plotter_configuration(new KT_Std_Plotter_Configuration);
    return definition;
  }

  // Writes `content` where the loader looks for the driver's DRC file; answers that path.
  std::wstring write_drc(const std::string& content) const {
    KT_String path;
    EXPECT_TRUE(PM_DRC_Path(m_driver.c_str(), LX9R_HOST_MAJOR, path));
    FILE* file = _wfopen(path.text(), L"wb");
    EXPECT_NE(file, nullptr);
    if (file != nullptr) {
      std::fwrite(content.data(), 1, content.size(), file);
      std::fclose(file);
    }
    return path.text();
  }

  bool load(KT_Caps_Loader::Load_Policy policy = KT_Caps_Loader::LOAD_REPLACE) {
    PM_DRC_Caps_Loader loader(m_handler.get());
    return loader.Load(m_definition, policy);
  }

  const std::vector<Recording_Handler::Report>& reports() const { return m_handler->m_reports; }

  KT_Smart_Pointer<KT_Plotter_Capabilities> capabilities() const { return m_definition->get_plotter_capabilities(); }
  KT_Smart_Pointer<KT_Plotter_Configuration> configuration() const { return m_definition->get_plotter_configuration(); }

  TempLayout m_folder;
  std::wstring m_driver;
  KT_Smart_Pointer<Recording_Handler> m_handler;
  KT_Smart_Pointer<KT_Plotter_Definition> m_definition;
};
