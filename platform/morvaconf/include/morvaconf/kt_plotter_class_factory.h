// KT_Plotter_Class_Factory, the host's interface that makes every plotter-model object, and
// KT_Std_Plotter_Class_Factory, the standard one. Every KD_Create_ method answers a new object
// (allocated with KT_Object::operator new) that the caller owns, or null when it cannot be made;
// none throws and none changes the factory.
#pragma once

#include "morva/kt_object.h"
#include "morvaconf/kt_caps_loader.h"
#include "morvaconf/kt_custom_config.h"
#include "morvaconf/kt_custom_data.h"
#include "morvaconf/kt_error_handler.h"
#include "morvaconf/kt_media.h"
#include "morvaconf/kt_meta_capabilities.h"
#include "morvaconf/kt_plain_settings.h"
#include "morvaconf/kt_plotter_capabilities.h"
#include "morvaconf/kt_plotter_configuration.h"
#include "morvaconf/kt_plotter_io.h"
#include "morvaconf/kt_plotter_io_settings.h"
#include "morvaconf/kt_res_color_mem.h"
#include "morvaconf/kt_shoebox.h"
#include "morvaconf/kt_smart_pointer.h"

class KT_Plotter_Definition;

class MORVA_API KT_Plotter_Class_Factory {
 public:
  virtual ~KT_Plotter_Class_Factory() = default;

  // A loader that fills capabilities, reporting to `error_handler`.
  virtual KT_Caps_Loader* KD_Create_Caps_Loader(KT_Smart_Pointer<KT_Error_Handler> error_handler) const = 0;
  // Custom-data values: 0, false, "".
  virtual KT_Long_Custom_Data* KD_Create_Long_Custom_Data() const = 0;
  virtual KT_Boolean_Custom_Data* KD_Create_Boolean_Custom_Data() const = 0;
  virtual KT_String_Custom_Data* KD_Create_String_Custom_Data() const = 0;
  // Custom entries without name and value, and empty lists of them.
  virtual KT_Custom_Capability* KD_Create_Custom_Capability() const = 0;
  virtual KT_Custom_Capabilities* KD_Create_Custom_Capabilities() const = 0;
  virtual KT_Custom_Config_Item* KD_Create_Custom_Config_Item() const = 0;
  virtual KT_Custom_Configurations* KD_Create_Custom_Configurations() const = 0;
  virtual KT_InitTerm_Capabilities* KD_Create_InitTerm_Capabilities() const = 0;
  virtual KT_InitTerm_Configuration* KD_Create_InitTerm_Configuration() const = 0;
  virtual KT_Plotter_IO_Configuration* KD_Create_Plotter_IO_Configuration() const = 0;
  virtual KT_Plotter_IO_Capabilities* KD_Create_Plotter_IO_Capabilities() const = 0;
  // A plotter output object without definition, reporting to `error_handler`.
  virtual KT_Plotter_IO* KD_Create_Plotter_IO(KT_Smart_Pointer<KT_Error_Handler> error_handler) const = 0;
  virtual KT_Linetype_Capabilities* KD_Create_Linetype_Capabilities() const = 0;
  virtual KT_Media_Capabilities* KD_Create_Media_Capabilities() const = 0;
  virtual KT_Media_Configuration* KD_Create_Media_Configuration() const = 0;
  virtual KT_Media_Description* KD_Create_Media_Description() const = 0;
  virtual KT_Model* KD_Create_Model() const = 0;
  virtual KT_Family* KD_Create_Family() const = 0;
  virtual KT_Meta_Capabilities* KD_Create_Meta_Capabilities() const = 0;
  virtual KT_Pen_Capabilities* KD_Create_Pen_Capabilities() const = 0;
  virtual KT_Pen_Configuration* KD_Create_Pen_Configuration() const = 0;
  virtual KT_Raster_Capabilities* KD_Create_Raster_Capabilities() const = 0;
  virtual KT_ResColorMem* KD_Create_ResColorMem() const = 0;
  virtual KT_ResColorMem_Capabilities* KD_Create_ResColorMem_Capabilities() const = 0;
  virtual KT_ResColorMem_Configuration* KD_Create_ResColorMem_Configuration() const = 0;
  // Plotter capabilities / configuration for the printer named by the three texts.
  virtual KT_Plotter_Capabilities* KD_Create_Plotter_Capabilities(const wchar_t* maker, const wchar_t* family,
                                                                  const wchar_t* model) const = 0;
  virtual KT_Plotter_Configuration* KD_Create_Plotter_Configuration(const wchar_t* maker, const wchar_t* family,
                                                                    const wchar_t* model) const = 0;
  // A definition that reports to `error_handler`.
  virtual KT_Plotter_Definition* KD_Create_Plotter_Definition(
      KT_Smart_Pointer<KT_Error_Handler> error_handler) const = 0;
  virtual KT_Shoebox* KD_Create_Shoebox() const = 0;
  virtual KT_Trelcad_Shoebox* KD_Create_Trelcad_Shoebox() const = 0;
};

// Answers null for a method that the test state told to fail (morvaconf_stub::Failure with the
// method's name, e.g. "KD_Create_Raster_Capabilities"), and logs every call by name there.
class MORVA_API KT_Std_Plotter_Class_Factory : public KT_Plotter_Class_Factory, public KT_Object {
 public:
  KT_Std_Plotter_Class_Factory() = default;
  ~KT_Std_Plotter_Class_Factory() override;

  // The standard factory has no loader: always null.
  KT_Caps_Loader* KD_Create_Caps_Loader(KT_Smart_Pointer<KT_Error_Handler> error_handler) const override;
  KT_Long_Custom_Data* KD_Create_Long_Custom_Data() const override;
  KT_Boolean_Custom_Data* KD_Create_Boolean_Custom_Data() const override;
  KT_String_Custom_Data* KD_Create_String_Custom_Data() const override;
  KT_Custom_Capability* KD_Create_Custom_Capability() const override;
  KT_Custom_Capabilities* KD_Create_Custom_Capabilities() const override;
  KT_Custom_Config_Item* KD_Create_Custom_Config_Item() const override;
  KT_Custom_Configurations* KD_Create_Custom_Configurations() const override;
  KT_InitTerm_Capabilities* KD_Create_InitTerm_Capabilities() const override;
  KT_InitTerm_Configuration* KD_Create_InitTerm_Configuration() const override;
  KT_Plotter_IO_Configuration* KD_Create_Plotter_IO_Configuration() const override;
  KT_Plotter_IO_Capabilities* KD_Create_Plotter_IO_Capabilities() const override;
  KT_Plotter_IO* KD_Create_Plotter_IO(KT_Smart_Pointer<KT_Error_Handler> error_handler) const override;
  KT_Linetype_Capabilities* KD_Create_Linetype_Capabilities() const override;
  KT_Media_Capabilities* KD_Create_Media_Capabilities() const override;
  KT_Media_Configuration* KD_Create_Media_Configuration() const override;
  KT_Media_Description* KD_Create_Media_Description() const override;
  KT_Model* KD_Create_Model() const override;
  KT_Family* KD_Create_Family() const override;
  KT_Meta_Capabilities* KD_Create_Meta_Capabilities() const override;
  KT_Pen_Capabilities* KD_Create_Pen_Capabilities() const override;
  KT_Pen_Configuration* KD_Create_Pen_Configuration() const override;
  KT_Raster_Capabilities* KD_Create_Raster_Capabilities() const override;
  KT_ResColorMem* KD_Create_ResColorMem() const override;
  KT_ResColorMem_Capabilities* KD_Create_ResColorMem_Capabilities() const override;
  KT_ResColorMem_Configuration* KD_Create_ResColorMem_Configuration() const override;
  // Empty KT_Std_Plotter_Capabilities / KT_Std_Plotter_Configuration; the texts are not read.
  KT_Plotter_Capabilities* KD_Create_Plotter_Capabilities(const wchar_t* maker, const wchar_t* family,
                                                          const wchar_t* model) const override;
  KT_Plotter_Configuration* KD_Create_Plotter_Configuration(const wchar_t* maker, const wchar_t* family,
                                                            const wchar_t* model) const override;
  // A KT_Std_Plotter_Definition without parts and without class factory.
  KT_Plotter_Definition* KD_Create_Plotter_Definition(KT_Smart_Pointer<KT_Error_Handler> error_handler) const override;
  KT_Shoebox* KD_Create_Shoebox() const override;
  // Empty output path and a new abort monitor.
  KT_Trelcad_Shoebox* KD_Create_Trelcad_Shoebox() const override;
};
