// The standard plotter definition: parts it owns or copies, its error handler and class factory.
#include "morvaconf/kt_plotter_definition.h"

#include "part_copy.h"

// Only the error handler is set at construction; the other parts stay as their members default
// until their setters run.
KT_Std_Plotter_Definition::KT_Std_Plotter_Definition(KT_Smart_Pointer<KT_Error_Handler> error_handler)
    : m_error_handler(error_handler) {}

KT_Std_Plotter_Definition::~KT_Std_Plotter_Definition() = default;

KT_Smart_Pointer<KT_Meta_Capabilities> KT_Std_Plotter_Definition::get_meta_capabilities() const { return m_meta; }
KT_Smart_Pointer<KT_Plotter_Capabilities> KT_Std_Plotter_Definition::get_plotter_capabilities() const {
  return m_capabilities;
}
// Answers an empty holder whatever has been set. The bidi configuration and the validator below
// are answered empty in the same way.
KT_Smart_Pointer<KT_Bidi_Capabilities> KT_Std_Plotter_Definition::get_bidi_capabilities() const { return {}; }
KT_Smart_Pointer<KT_Plotter_Configuration> KT_Std_Plotter_Definition::get_plotter_configuration() const {
  return m_configuration;
}
KT_Smart_Pointer<KT_Bidi_Configuration> KT_Std_Plotter_Definition::get_bidi_configuration() const { return {}; }
KT_Smart_Pointer<KT_Plotter_Validator> KT_Std_Plotter_Definition::get_plotter_validator() const { return {}; }
KT_Smart_Pointer<KT_Plotter_Class_Factory> KT_Std_Plotter_Definition::get_class_factory() const { return m_cf; }
KT_Smart_Pointer<KT_Shoebox> KT_Std_Plotter_Definition::get_shoebox() const { return m_shoebox; }
KT_Smart_Pointer<KT_Error_Handler> KT_Std_Plotter_Definition::get_error_handler() const { return m_error_handler; }

// Holds the caller's object itself, with no clone, so later changes to that object show through
// this definition. The two setters below work the same way.
void KT_Std_Plotter_Definition::set_meta_capabilities(KT_Meta_Capabilities* meta) { m_meta = meta; }
void KT_Std_Plotter_Definition::set_plotter_capabilities(KT_Plotter_Capabilities* capabilities) {
  m_capabilities = capabilities;
}
void KT_Std_Plotter_Definition::set_plotter_configuration(KT_Plotter_Configuration* configuration) {
  m_configuration = configuration;
}
void KT_Std_Plotter_Definition::set_shoebox(const KT_Shoebox* shoebox) {
  // Unlike the setters above, this one keeps a clone. A null argument empties the shoebox. When
  // the clone fails, or an injected failure matches the origin text, KT_Error 100 is thrown before
  // the assignment, so the old shoebox stays.
  m_shoebox = morvaconf_detail::setter_copy(shoebox, L"KT_Std_Plotter_Definition::set_shoebox");
}

// These hooks have no UI or data behind them, so each answers false and leaves its window handle,
// strings and palette untouched.
bool KT_Std_Plotter_Definition::DevmodeConfigure(HWND) { return false; }
bool KT_Std_Plotter_Definition::Custom_Config_UI_Available() { return false; }
bool KT_Std_Plotter_Definition::CustomConfigure(HWND) { return false; }
bool KT_Std_Plotter_Definition::Longplot_UI_Available() { return false; }
bool KT_Std_Plotter_Definition::LongplotUI(HWND) { return false; }
bool KT_Std_Plotter_Definition::get_driver_hints_helpfile(KT_String&, KT_String&) { return false; }
bool KT_Std_Plotter_Definition::get_true_device_colors(KT_Smart_Pointer<KT_Palette>) const { return false; }
