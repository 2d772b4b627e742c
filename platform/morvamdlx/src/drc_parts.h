// Makes the capabilities parts and the default configuration of a DRC printer through the host's
// standard factory.
#pragma once

#include "drc_printer.h"
#include "morvaconf/kt_plotter_class_factory.h"

struct DRC_Parts {
  KT_Smart_Pointer<KT_Media_Capabilities> media;
  KT_Smart_Pointer<KT_ResColorMem_Capabilities> res_color_mem;
  KT_Smart_Pointer<KT_Custom_Capabilities> custom;
};

// New media capabilities (a size and a description, with the printer's units, per media size),
// resolution/colour/memory capabilities (one entry per DRC entry) and custom capabilities (one
// per key, its default as its value). Throws DRC_Failure (PM_DRC_MESSAGE_NOT_MADE) when the
// factory makes no part, the host's KT_Error when a part cannot keep a copy.
DRC_Parts make_drc_parts(const KT_Plotter_Class_Factory& factory, const DRC_Printer& printer);

// Gives `configuration` what it lacks of the printer's defaults: media size, source, copies and
// printable area when it has no media size; the current settings (entry, resolution, depth) when
// it has none; an item holding the default for each custom key that it has no item for. Missing
// parts are made through the factory. Throws as make_drc_parts.
void apply_drc_defaults(const KT_Plotter_Class_Factory& factory, const DRC_Printer& printer,
                        KT_Plotter_Configuration& configuration);
