// Fuzzes the model-file reader as the plug-in reads its DRC file: the load, the first node of the
// directory and the split of its descriptor and info texts.
#include <cstddef>
#include <cstdint>

#include <morvaconf/kt_exception.h>
#include <morvaconf/kt_meta_capabilities.h>
#include <test_state/test_state.h>

#include "frame/drc_model_texts.h"
#include "input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const fuzz::Input_File input("LX9R.DRC");
  static const std::wstring path = input.platform_path();
  // The stand-ins record their calls for tests: forgotten here, so that memory stays flat.
  test_state::reset();
  if (!input.write(data, size)) return -1;
  KT_Family family;
  KT_Model model;
  try {
    ReadDrcModelTexts(nullptr, path.c_str(), family, model);
  } catch (KT_Exception* record) {
    delete record;
  } catch (const KT_Exception&) {
  }
  return 0;
}
