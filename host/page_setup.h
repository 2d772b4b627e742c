// The host's page setup: chooses in a plotter definition's configuration a media size, and a
// resolution/colour/memory entry with one of its resolutions, the way a host's page-setup pages do.
#pragma once

#include <morvaconf/kt_plotter_definition.h>

enum class PageSetupResult {
  done,
  no_capabilities,     // the definition has no plotter capabilities or lacks the part to choose from
  no_configuration,    // the definition has no plotter configuration or lacks the part to set
  unknown_media,       // no media size of that name (in that source)
  no_such_entry,       // the entry index lies outside the capabilities' entries
  no_such_resolution,  // the entry offers no resolution of that x value
};

// "unknown media size" and the like, for messages. A static text.
const wchar_t* page_setup_result_text(PageSetupResult result) noexcept;

// Selects the first media size of the media capabilities whose name equals `name` (whole,
// case-sensitive) and, when `source` is not null, whose source equals `source` ("P0" to "P3"). The
// media configuration then names that size and its source and holds its printable area; its
// copies and other settings stay. Anything but `done` leaves the configuration as it was, and so
// does a throw: the configuration's setter throws KT_Error 100 when its copy cannot be made, and
// std::bad_alloc passes on when memory runs out.
PageSetupResult select_media(KT_Plotter_Definition& definition, const wchar_t* name, const wchar_t* source = nullptr);

// Selects entry `entry` of the resolution/colour/memory capabilities and, within it, the first
// resolution whose x equals `dots_per_inch` exactly. The configuration's current entry index, its
// resolution index and its current settings (the entry's colour depth and that resolution) change
// together, so that whoever reads the entry at the current index, the resolution it chooses or the
// current settings finds the same choice. Anything but `done` leaves the configuration as it was,
// and so does a throw, as for select_media.
PageSetupResult select_resolution(KT_Plotter_Definition& definition, int entry, float dots_per_inch);
