// The value a custom configuration item holds for a key, read as the key's kind says.
#pragma once

#include <morvaconf/kt_custom_config.h>

#include <cstdint>
#include <optional>

#include "properties/custom_data_keys.h"

// The long value of `item`, or its boolean as 0 or 1 for one of the boolean keys; none for a null
// item or one whose value is missing or of another kind.
std::optional<int32_t> CustomItemValue(const KT_Custom_Config_Item* item, Custom_Data_Key key);
