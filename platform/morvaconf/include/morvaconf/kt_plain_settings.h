// Parts of the host's capabilities, configuration and definition that carry nothing the plug-in
// reads: they exist so that the plotter-model slots have their types.
#pragma once

#include "morvaconf/kt_copyable.h"

class MORVA_API KT_Pen_Capabilities : public KT_Copyable<KT_Pen_Capabilities> {
 public:
  ~KT_Pen_Capabilities() override;
};

class MORVA_API KT_Raster_Capabilities : public KT_Copyable<KT_Raster_Capabilities> {
 public:
  ~KT_Raster_Capabilities() override;
};

class MORVA_API KT_Linetype_Capabilities : public KT_Copyable<KT_Linetype_Capabilities> {
 public:
  ~KT_Linetype_Capabilities() override;
};

class MORVA_API KT_InitTerm_Capabilities : public KT_Copyable<KT_InitTerm_Capabilities> {
 public:
  ~KT_InitTerm_Capabilities() override;
};

class MORVA_API KT_Pen_Configuration : public KT_Copyable<KT_Pen_Configuration> {
 public:
  ~KT_Pen_Configuration() override;
};

class MORVA_API KT_InitTerm_Configuration : public KT_Copyable<KT_InitTerm_Configuration> {
 public:
  ~KT_InitTerm_Configuration() override;
};

// Never made by this host: the definition's bidirectional parts and validator are always empty.
class MORVA_API KT_Bidi_Capabilities : public KT_Object {};
class MORVA_API KT_Bidi_Configuration : public KT_Object {};
class MORVA_API KT_Plotter_Validator : public KT_Object {};
