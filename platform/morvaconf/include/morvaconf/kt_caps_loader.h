// KT_Caps_Loader: the host's interface of a capabilities loader, which fills a definition's
// plotter capabilities from a model description.
#pragma once

#include <cstdint>

#include "morva/morva_api.h"
#include "morvaconf/kt_smart_pointer.h"

class KT_Plotter_Definition;

class MORVA_API KT_Caps_Loader {
 public:
  // What a load does with capabilities that the definition already holds.
  enum Load_Policy : int32_t {
    LOAD_REPLACE = 0,  // the loaded capabilities replace them
    LOAD_KEEP = 1,     // only parts that are still empty are filled
  };

  virtual ~KT_Caps_Loader() = default;
  // Fills the capabilities of `definition`; true when they were filled. The holder is the
  // loader's for the call only.
  virtual bool Load(KT_Smart_Pointer<KT_Plotter_Definition> definition, Load_Policy policy) = 0;
};
