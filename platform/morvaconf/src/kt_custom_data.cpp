// The standard custom-data values: their copies.
#include "morvaconf/kt_custom_data.h"

#include "part_copy.h"

using morvaconf_detail::new_object;

KT_Std_Long_Custom_Data::~KT_Std_Long_Custom_Data() = default;

// new_object is given this exact type and *this, so the clone is a KT_Std_Long_Custom_Data
// copy-constructed from this value, not just its base part.
KT_Std_Long_Custom_Data* KT_Std_Long_Custom_Data::clone() const { return new_object<KT_Std_Long_Custom_Data>(*this); }

KT_Std_Boolean_Custom_Data::~KT_Std_Boolean_Custom_Data() = default;

KT_Std_Boolean_Custom_Data* KT_Std_Boolean_Custom_Data::clone() const {
  // Same pattern as the long value, for the boolean type.
  return new_object<KT_Std_Boolean_Custom_Data>(*this);
}

KT_Std_String_Custom_Data::~KT_Std_String_Custom_Data() = default;

KT_Std_String_Custom_Data* KT_Std_String_Custom_Data::clone() const {
  // Same pattern again, for the string type.
  return new_object<KT_Std_String_Custom_Data>(*this);
}
