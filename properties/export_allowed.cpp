// The process-wide export permission.
#include "properties/export_allowed.h"

int32_t ExportAllowed = 0;
