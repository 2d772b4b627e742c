// The process-wide paper-detail values.
#include "properties/detail_settings.h"

Detail_Values DetailSettings = DetailSettingDefaults;
