// Fuzzes the host's DRC capabilities loader: a fresh standard definition whose driver's DRC file
// holds the input, loaded with the replacing policy.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <morvaconf/kt_error_handler.h>
#include <morvaconf/kt_meta_capabilities.h>
#include <morvaconf/kt_plotter_definition.h>
#include <morvaloc.h>
#include <morvamdlx/pm_drc_caps_loader.h>
#include <test_state/test_state.h>

#include "input_file.h"

namespace {

// The driver's DRC file where the loader looks for it in this build: in the language folder, or
// beside the driver for host 10.
std::string drc_file() {
  const std::wstring language = GetLanguage();
  const std::string folder = LX9R_HOST_MAJOR > 10 ? "plotters/" + std::string(language.begin(), language.end()) + "/"
                                                  : std::string("plotters/");
  return folder + "zarvo_fuzz.DRC";
}

// The driver's path; aborts when the loader would look for its DRC file elsewhere than the input.
const std::wstring& driver_path(const fuzz::Input_File& input) {
  static const std::wstring driver = fuzz::platform_path(input.folder() / "plotters/zarvo_fuzz.mdv");
  KT_String drc;
  std::wstring expected = input.platform_path();
  std::wstring found = PM_DRC_Path(driver.c_str(), LX9R_HOST_MAJOR, drc) ? drc.text() : L"";
  for (wchar_t& c : found) c = c == L'\\' ? L'/' : c;
  if (found != expected) std::abort();
  return driver;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const fuzz::Input_File input(drc_file());
  static const std::wstring& driver = driver_path(input);
  // The stand-ins record their calls for tests: forgotten here, so that memory stays flat.
  test_state::reset();
  if (!input.write(data, size)) return -1;
  const KT_Smart_Pointer<KT_Error_Handler> handler = new KT_Std_Error_Handler;
  KT_Std_Plotter_Definition* definition = new KT_Std_Plotter_Definition(handler);
  const KT_Smart_Pointer<KT_Plotter_Definition> held = definition;
  KT_Meta_Capabilities* meta = new KT_Meta_Capabilities;
  meta->set_driver_path(driver.c_str());
  definition->set_meta_capabilities(meta);
  definition->set_plotter_capabilities(new KT_Std_Plotter_Capabilities);
  definition->set_plotter_configuration(new KT_Std_Plotter_Configuration);
  PM_DRC_Caps_Loader(handler).Load(held, KT_Caps_Loader::LOAD_REPLACE);
  return 0;
}
