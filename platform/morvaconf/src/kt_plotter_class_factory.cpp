// The standard class factory: every method makes its object, logged and failable through the test
// state.
#include "morvaconf/kt_plotter_class_factory.h"

#include "morvaconf/kt_plotter_definition.h"
#include "morvaconf_stub/state.h"
#include "part_copy.h"

namespace {

// Logs the call of `method`; answers false when the test state made it fail.
bool may_create(const char* method) noexcept {
  // Logging comes first, so a call that the test state makes fail still appears in factory_calls,
  // and a test can check the call order including failed calls.
  try {
    morvaconf_stub::state().factory_calls.emplace_back(method);
    // injected_failure is asked with the plain method name, such as "KD_Create_Model".
    return !morvaconf_detail::injected_failure(method);
  } catch (const std::bad_alloc&) {
    // A std::bad_alloc from growing the log counts as a failed creation, which keeps this function
    // noexcept.
    return false;
  }
}

// create joins the check and the construction: when may_create answers false, null is returned
// before any object is made, so no constructor runs.
template <class T, class... Arguments>
T* create(const char* method, Arguments&&... arguments) noexcept {
  if (!may_create(method)) return nullptr;
  // The arguments are forwarded to T's constructor; among the methods here, only
  // KD_Create_Plotter_Definition passes one.
  return morvaconf_detail::new_object<T>(std::forward<Arguments>(arguments)...);
}

}  // namespace

KT_Std_Plotter_Class_Factory::~KT_Std_Plotter_Class_Factory() = default;

KT_Caps_Loader* KT_Std_Plotter_Class_Factory::KD_Create_Caps_Loader(KT_Smart_Pointer<KT_Error_Handler>) const {
  // The call is logged and the failure check is made, but its answer is dropped: this method
  // answers null in every case, failed or not.
  may_create("KD_Create_Caps_Loader");
  return nullptr;
}

KT_Long_Custom_Data* KT_Std_Plotter_Class_Factory::KD_Create_Long_Custom_Data() const {
  // The abstract custom-data return types are filled with the Std_ value types, whose clone keeps
  // that exact type.
  return create<KT_Std_Long_Custom_Data>("KD_Create_Long_Custom_Data");
}
KT_Boolean_Custom_Data* KT_Std_Plotter_Class_Factory::KD_Create_Boolean_Custom_Data() const {
  return create<KT_Std_Boolean_Custom_Data>("KD_Create_Boolean_Custom_Data");
}
KT_String_Custom_Data* KT_Std_Plotter_Class_Factory::KD_Create_String_Custom_Data() const {
  return create<KT_Std_String_Custom_Data>("KD_Create_String_Custom_Data");
}
KT_Custom_Capability* KT_Std_Plotter_Class_Factory::KD_Create_Custom_Capability() const {
  // The configuration entries and lists below are made directly as the classes named in their
  // return types.
  return create<KT_Custom_Capability>("KD_Create_Custom_Capability");
}
KT_Custom_Capabilities* KT_Std_Plotter_Class_Factory::KD_Create_Custom_Capabilities() const {
  return create<KT_Custom_Capabilities>("KD_Create_Custom_Capabilities");
}
KT_Custom_Config_Item* KT_Std_Plotter_Class_Factory::KD_Create_Custom_Config_Item() const {
  return create<KT_Custom_Config_Item>("KD_Create_Custom_Config_Item");
}
KT_Custom_Configurations* KT_Std_Plotter_Class_Factory::KD_Create_Custom_Configurations() const {
  return create<KT_Custom_Configurations>("KD_Create_Custom_Configurations");
}
KT_InitTerm_Capabilities* KT_Std_Plotter_Class_Factory::KD_Create_InitTerm_Capabilities() const {
  return create<KT_InitTerm_Capabilities>("KD_Create_InitTerm_Capabilities");
}
KT_InitTerm_Configuration* KT_Std_Plotter_Class_Factory::KD_Create_InitTerm_Configuration() const {
  return create<KT_InitTerm_Configuration>("KD_Create_InitTerm_Configuration");
}
KT_Plotter_IO_Configuration* KT_Std_Plotter_Class_Factory::KD_Create_Plotter_IO_Configuration() const {
  return create<KT_Plotter_IO_Configuration>("KD_Create_Plotter_IO_Configuration");
}
KT_Plotter_IO_Capabilities* KT_Std_Plotter_Class_Factory::KD_Create_Plotter_IO_Capabilities() const {
  return create<KT_Plotter_IO_Capabilities>("KD_Create_Plotter_IO_Capabilities");
}
// The stand-in's output reports nothing, so it keeps no error handler.
KT_Plotter_IO* KT_Std_Plotter_Class_Factory::KD_Create_Plotter_IO(KT_Smart_Pointer<KT_Error_Handler>) const {
  // The error handler argument is unnamed and dropped; a failure injected under
  // "KD_Create_Plotter_IO" answers null.
  return create<KT_Plotter_IO>("KD_Create_Plotter_IO");
}
KT_Linetype_Capabilities* KT_Std_Plotter_Class_Factory::KD_Create_Linetype_Capabilities() const {
  return create<KT_Linetype_Capabilities>("KD_Create_Linetype_Capabilities");
}
KT_Media_Capabilities* KT_Std_Plotter_Class_Factory::KD_Create_Media_Capabilities() const {
  return create<KT_Media_Capabilities>("KD_Create_Media_Capabilities");
}
KT_Media_Configuration* KT_Std_Plotter_Class_Factory::KD_Create_Media_Configuration() const {
  return create<KT_Media_Configuration>("KD_Create_Media_Configuration");
}
KT_Media_Description* KT_Std_Plotter_Class_Factory::KD_Create_Media_Description() const {
  return create<KT_Media_Description>("KD_Create_Media_Description");
}
// Model and family are made default-constructed; a failure injected under "KD_Create_Model" or
// "KD_Create_Family" answers null.
KT_Model* KT_Std_Plotter_Class_Factory::KD_Create_Model() const { return create<KT_Model>("KD_Create_Model"); }
KT_Family* KT_Std_Plotter_Class_Factory::KD_Create_Family() const { return create<KT_Family>("KD_Create_Family"); }
KT_Meta_Capabilities* KT_Std_Plotter_Class_Factory::KD_Create_Meta_Capabilities() const {
  return create<KT_Meta_Capabilities>("KD_Create_Meta_Capabilities");
}
KT_Pen_Capabilities* KT_Std_Plotter_Class_Factory::KD_Create_Pen_Capabilities() const {
  return create<KT_Pen_Capabilities>("KD_Create_Pen_Capabilities");
}
KT_Pen_Configuration* KT_Std_Plotter_Class_Factory::KD_Create_Pen_Configuration() const {
  return create<KT_Pen_Configuration>("KD_Create_Pen_Configuration");
}
KT_Raster_Capabilities* KT_Std_Plotter_Class_Factory::KD_Create_Raster_Capabilities() const {
  // A failure injected under "KD_Create_Raster_Capabilities" makes this answer null, as every
  // create call does under its own name.
  return create<KT_Raster_Capabilities>("KD_Create_Raster_Capabilities");
}
KT_ResColorMem* KT_Std_Plotter_Class_Factory::KD_Create_ResColorMem() const {
  return create<KT_ResColorMem>("KD_Create_ResColorMem");
}
KT_ResColorMem_Capabilities* KT_Std_Plotter_Class_Factory::KD_Create_ResColorMem_Capabilities() const {
  return create<KT_ResColorMem_Capabilities>("KD_Create_ResColorMem_Capabilities");
}
KT_ResColorMem_Configuration* KT_Std_Plotter_Class_Factory::KD_Create_ResColorMem_Configuration() const {
  return create<KT_ResColorMem_Configuration>("KD_Create_ResColorMem_Configuration");
}
KT_Plotter_Capabilities* KT_Std_Plotter_Class_Factory::KD_Create_Plotter_Capabilities(const wchar_t*, const wchar_t*,
                                                                                      const wchar_t*) const {
  // The three strings are not used: each call makes a default-constructed
  // KT_Std_Plotter_Capabilities, logged under "KD_Create_Plotter_Capabilities".
  return create<KT_Std_Plotter_Capabilities>("KD_Create_Plotter_Capabilities");
}
KT_Plotter_Configuration* KT_Std_Plotter_Class_Factory::KD_Create_Plotter_Configuration(const wchar_t*,
                                                                                        const wchar_t*,
                                                                                        const wchar_t*) const {
  // The three strings are ignored here too; each call makes a default-constructed
  // KT_Std_Plotter_Configuration.
  return create<KT_Std_Plotter_Configuration>("KD_Create_Plotter_Configuration");
}
KT_Plotter_Definition* KT_Std_Plotter_Class_Factory::KD_Create_Plotter_Definition(
    KT_Smart_Pointer<KT_Error_Handler> error_handler) const {
  // error_handler is forwarded as an lvalue, so this factory call's own holder stays valid after
  // the definition is built.
  return create<KT_Std_Plotter_Definition>("KD_Create_Plotter_Definition", error_handler);
}
KT_Shoebox* KT_Std_Plotter_Class_Factory::KD_Create_Shoebox() const {
  // The shoebox starts without an application part; set_application_shoebox must be called before
  // get_application_data answers a non-empty holder.
  return create<KT_Shoebox>("KD_Create_Shoebox");
}
KT_Trelcad_Shoebox* KT_Std_Plotter_Class_Factory::KD_Create_Trelcad_Shoebox() const {
  // The KT_Trelcad_Shoebox constructor makes a monitor of its own, so each shoebox made here has
  // its own abort monitor.
  return create<KT_Trelcad_Shoebox>("KD_Create_Trelcad_Shoebox");
}
