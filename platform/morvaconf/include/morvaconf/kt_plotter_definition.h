// KT_Plotter_Definition, the host's interface of a printer definition, and
// KT_Std_Plotter_Definition, the standard class that holds its parts, its error handler and its
// class factory `m_cf`.
#pragma once

#include <windows.h>

#include "morva/kt_object.h"
#include "morva/kt_palette.h"
#include "morva/kt_string.h"
#include "morvaconf/kt_error_handler.h"
#include "morvaconf/kt_exception.h"
#include "morvaconf/kt_meta_capabilities.h"
#include "morvaconf/kt_plain_settings.h"
#include "morvaconf/kt_plotter_capabilities.h"
#include "morvaconf/kt_plotter_class_factory.h"
#include "morvaconf/kt_plotter_configuration.h"
#include "morvaconf/kt_shoebox.h"
#include "morvaconf/kt_smart_pointer.h"

class MORVA_API KT_Plotter_Definition {
 public:
  virtual ~KT_Plotter_Definition() = default;

  // New holders of the parts (changes made through them reach the definition); empty when unset.
  virtual KT_Smart_Pointer<KT_Meta_Capabilities> get_meta_capabilities() const = 0;
  virtual KT_Smart_Pointer<KT_Plotter_Capabilities> get_plotter_capabilities() const = 0;
  virtual KT_Smart_Pointer<KT_Bidi_Capabilities> get_bidi_capabilities() const = 0;
  virtual KT_Smart_Pointer<KT_Plotter_Configuration> get_plotter_configuration() const = 0;
  virtual KT_Smart_Pointer<KT_Bidi_Configuration> get_bidi_configuration() const = 0;
  virtual KT_Smart_Pointer<KT_Plotter_Validator> get_plotter_validator() const = 0;
  virtual KT_Smart_Pointer<KT_Plotter_Class_Factory> get_class_factory() const = 0;
  virtual KT_Smart_Pointer<KT_Shoebox> get_shoebox() const = 0;
  virtual KT_Smart_Pointer<KT_Error_Handler> get_error_handler() const = 0;

  // Take ownership of the object passed (null: none); the definition deletes it when its last
  // holder goes. Throw nothing.
  virtual void set_meta_capabilities(KT_Meta_Capabilities* meta) = 0;
  virtual void set_plotter_capabilities(KT_Plotter_Capabilities* capabilities) = 0;
  virtual void set_plotter_configuration(KT_Plotter_Configuration* configuration) = 0;
  // Keeps a copy of `shoebox` (null: none); the caller keeps what it passed. Throws KT_Error 100
  // (origin "KT_Std_Plotter_Definition::set_shoebox") when the copy cannot be made.
  virtual void set_shoebox(const KT_Shoebox* shoebox) = 0;

  // Configuration through the host's own printer dialog; true when the user confirmed it.
  virtual bool DevmodeConfigure(HWND parent) = 0;
  // Whether the definition has a configuration dialog of its own / runs it modally (true: OK).
  virtual bool Custom_Config_UI_Available() = 0;
  virtual bool CustomConfigure(HWND parent) = 0;
  // Whether the definition has a long-plot dialog / runs it modally (true: OK).
  virtual bool Longplot_UI_Available() = 0;
  virtual bool LongplotUI(HWND parent) = 0;
  // Sets the help file and page of the driver hints; true when there are some.
  virtual bool get_driver_hints_helpfile(KT_String& file, KT_String& page) = 0;
  // Adjusts `palette` to the colours the printer really prints; true when it changed it.
  virtual bool get_true_device_colors(KT_Smart_Pointer<KT_Palette> palette) const = 0;
};

class MORVA_API KT_Std_Plotter_Definition : public KT_Plotter_Definition, public KT_Object {
 public:
  // Keeps `error_handler`; no parts and no class factory.
  explicit KT_Std_Plotter_Definition(KT_Smart_Pointer<KT_Error_Handler> error_handler);
  KT_Std_Plotter_Definition(const KT_Std_Plotter_Definition&) = delete;
  KT_Std_Plotter_Definition& operator=(const KT_Std_Plotter_Definition&) = delete;
  // Drops every part, the factory and the error handler.
  ~KT_Std_Plotter_Definition() override;

  KT_Smart_Pointer<KT_Meta_Capabilities> get_meta_capabilities() const override;
  KT_Smart_Pointer<KT_Plotter_Capabilities> get_plotter_capabilities() const override;
  // Always empty: this host has no bidirectional parts and no validator.
  KT_Smart_Pointer<KT_Bidi_Capabilities> get_bidi_capabilities() const override;
  KT_Smart_Pointer<KT_Plotter_Configuration> get_plotter_configuration() const override;
  KT_Smart_Pointer<KT_Bidi_Configuration> get_bidi_configuration() const override;
  KT_Smart_Pointer<KT_Plotter_Validator> get_plotter_validator() const override;
  // A new holder of `m_cf`.
  KT_Smart_Pointer<KT_Plotter_Class_Factory> get_class_factory() const override;
  KT_Smart_Pointer<KT_Shoebox> get_shoebox() const override;
  KT_Smart_Pointer<KT_Error_Handler> get_error_handler() const override;

  void set_meta_capabilities(KT_Meta_Capabilities* meta) override;
  void set_plotter_capabilities(KT_Plotter_Capabilities* capabilities) override;
  void set_plotter_configuration(KT_Plotter_Configuration* configuration) override;
  void set_shoebox(const KT_Shoebox* shoebox) override;

  // The standard definition has no dialogs, no help and no colour adjustment: all answer false.
  bool DevmodeConfigure(HWND parent) override;
  bool Custom_Config_UI_Available() override;
  bool CustomConfigure(HWND parent) override;
  bool Longplot_UI_Available() override;
  bool LongplotUI(HWND parent) override;
  bool get_driver_hints_helpfile(KT_String& file, KT_String& page) override;
  bool get_true_device_colors(KT_Smart_Pointer<KT_Palette> palette) const override;

 protected:
  // The definition's class factory; empty until a derived definition fills it.
  KT_Smart_Pointer<KT_Plotter_Class_Factory> m_cf;

 private:
  KT_Smart_Pointer<KT_Error_Handler> m_error_handler;
  KT_Smart_Pointer<KT_Meta_Capabilities> m_meta;
  KT_Smart_Pointer<KT_Plotter_Capabilities> m_capabilities;
  KT_Smart_Pointer<KT_Plotter_Configuration> m_configuration;
  KT_Smart_Pointer<KT_Shoebox> m_shoebox;
};
