// What a DRC model file says about the printer, read and checked from a loaded PM_Object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "morvaconf/kt_media.h"
#include "morvamdl/pm_object.h"

struct DRC_Media_Size {
  std::wstring name;
  std::wstring source;  // "P0" to "P3"
  KT_Media_Area printable;
};

struct DRC_Entry {
  int32_t color_system;
  int32_t grey;
  int32_t color_depth;
  std::vector<float> dpi;  // x and y alike
};

struct DRC_Custom_Key {
  std::wstring name;
  bool is_boolean;
  int32_t value;  // the default
};

struct DRC_Defaults {
  std::wstring media;
  std::wstring source;
  int32_t entry;
  int32_t resolution;
  int32_t copies;
};

struct DRC_Printer {
  uint8_t units;
  std::vector<DRC_Media_Size> media;  // by source, in file order
  std::vector<DRC_Entry> entries;
  std::vector<DRC_Custom_Key> custom;
  DRC_Defaults defaults;
};

// The printer that `model` describes. Throws DRC_Failure (PM_DRC_MESSAGE_BAD_CONTENT, item
// "<path>: <reason>") for a missing or wrong node or property; std::bad_alloc when memory runs out.
DRC_Printer read_drc_printer(const PM_Object& model);
