// The printer's family and model texts, read from the first model node of the plug-in's DRC file.
#pragma once

#include <morvaconf/kt_error_handler.h>
#include <morvaconf/kt_meta_capabilities.h>

// Loads the DRC model file at `drc_path`, reporting to `error_handler`, and gives `family` and
// `model` the two halves of the descriptor and info texts of the first node of "\DPIA_directory".
// Throws what the load throws (a KT_Exception pointer gains the trace entry
// "KT_RASTER_Plotter_Definition::initMetaCaps"), KT_Error 100 (origin "rasterpldef", item
// "pIter") without an iterator on the directory, and KT_Error 103 (origin
// "KT_RASTER_Plotter_Definition::initMetaCaps") with item "node_name" for no first node or one
// of type 3, "descriptor" for a property whose size is not positive, whose buffer cannot be
// allocated or whose text does not split.
void ReadDrcModelTexts(KT_Error_Handler* error_handler, const wchar_t* drc_path, KT_Family& family, KT_Model& model);
