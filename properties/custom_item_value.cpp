// Reading a custom configuration item's value by the kind of its key.
#include "properties/custom_item_value.h"

#include <morvaconf/kt_custom_data.h>

std::optional<int32_t> CustomItemValue(const KT_Custom_Config_Item* item, Custom_Data_Key key) {
  if (item == nullptr) return std::nullopt;
  const KT_Smart_Pointer<KT_Custom_Data> data = item->get_data();
  if (CustomDataKeyIsBoolean(key)) {
    if (const auto* value = dynamic_cast<const KT_Boolean_Custom_Data*>(data.get())) return value->get_value() ? 1 : 0;
  } else if (const auto* value = dynamic_cast<const KT_Long_Custom_Data*>(data.get())) {
    return value->get_value();
  }
  return std::nullopt;
}
