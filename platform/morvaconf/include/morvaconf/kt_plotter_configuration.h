// KT_Plotter_Configuration, the host's interface of a printer's chosen settings, and
// KT_Std_Plotter_Configuration, the standard class that holds one copy of each part.
#pragma once

#include "morva/kt_object.h"
#include "morvaconf/kt_custom_config.h"
#include "morvaconf/kt_exception.h"
#include "morvaconf/kt_media.h"
#include "morvaconf/kt_plain_settings.h"
#include "morvaconf/kt_plotter_io_settings.h"
#include "morvaconf/kt_res_color_mem.h"
#include "morvaconf/kt_smart_pointer.h"

class MORVA_API KT_Plotter_Configuration {
 public:
  virtual ~KT_Plotter_Configuration() = default;

  // New holders of the parts (changes made through them reach the configuration); empty when unset.
  virtual KT_Smart_Pointer<KT_Media_Configuration> get_media_configuration() const = 0;
  virtual KT_Smart_Pointer<KT_Plotter_IO_Configuration> get_io_configuration() const = 0;
  virtual KT_Smart_Pointer<KT_ResColorMem_Configuration> get_res_color_mem_configuration() const = 0;
  virtual KT_Smart_Pointer<KT_InitTerm_Configuration> get_init_term_configuration() const = 0;
  virtual KT_Smart_Pointer<KT_Pen_Configuration> get_phys_pen_configuration() const = 0;
  virtual KT_Smart_Pointer<KT_Custom_Configurations> get_custom_configuration() const = 0;

  // Whether the configuration was checked against the capabilities / is the printer's default;
  // this host checks nothing and marks nothing, so both answer false.
  virtual bool get_validated() const = 0;
  virtual bool get_default() const = 0;

  // Each keeps a copy of the part (null: none); the caller keeps what it passed. Throws KT_Error
  // 100 (origin "KT_Std_Plotter_Configuration::<setter>") when the copy cannot be made; the
  // previous part is kept then.
  virtual void set_media_configuration(const KT_Media_Configuration* part) = 0;
  virtual void set_io_configuration(const KT_Plotter_IO_Configuration* part) = 0;
  virtual void set_res_color_mem_configuration(const KT_ResColorMem_Configuration* part) = 0;
  virtual void set_init_term_configuration(const KT_InitTerm_Configuration* part) = 0;
  virtual void set_phys_pen_configuration(const KT_Pen_Configuration* part) = 0;
  virtual void set_custom_configuration(const KT_Custom_Configurations* part) = 0;

  // An owned deep copy (allocated with KT_Object::operator new); null when memory runs out.
  virtual KT_Plotter_Configuration* clone() const = 0;
};

class MORVA_API KT_Std_Plotter_Configuration : public KT_Plotter_Configuration, public KT_Object {
 public:
  // No parts.
  KT_Std_Plotter_Configuration() = default;
  ~KT_Std_Plotter_Configuration() override;

  KT_Smart_Pointer<KT_Media_Configuration> get_media_configuration() const override;
  KT_Smart_Pointer<KT_Plotter_IO_Configuration> get_io_configuration() const override;
  KT_Smart_Pointer<KT_ResColorMem_Configuration> get_res_color_mem_configuration() const override;
  KT_Smart_Pointer<KT_InitTerm_Configuration> get_init_term_configuration() const override;
  KT_Smart_Pointer<KT_Pen_Configuration> get_phys_pen_configuration() const override;
  KT_Smart_Pointer<KT_Custom_Configurations> get_custom_configuration() const override;

  bool get_validated() const override;
  bool get_default() const override;

  void set_media_configuration(const KT_Media_Configuration* part) override;
  void set_io_configuration(const KT_Plotter_IO_Configuration* part) override;
  void set_res_color_mem_configuration(const KT_ResColorMem_Configuration* part) override;
  void set_init_term_configuration(const KT_InitTerm_Configuration* part) override;
  void set_phys_pen_configuration(const KT_Pen_Configuration* part) override;
  void set_custom_configuration(const KT_Custom_Configurations* part) override;

  // A KT_Std_Plotter_Configuration with a copy of every part.
  KT_Plotter_Configuration* clone() const override;

 protected:
  // Copies every part. Throws std::bad_alloc when memory runs out.
  KT_Std_Plotter_Configuration(const KT_Std_Plotter_Configuration& other);
  KT_Std_Plotter_Configuration& operator=(const KT_Std_Plotter_Configuration&) = delete;

 private:
  KT_Smart_Pointer<KT_Media_Configuration> m_media;
  KT_Smart_Pointer<KT_Plotter_IO_Configuration> m_io;
  KT_Smart_Pointer<KT_ResColorMem_Configuration> m_res_color_mem;
  KT_Smart_Pointer<KT_InitTerm_Configuration> m_init_term;
  KT_Smart_Pointer<KT_Pen_Configuration> m_phys_pen;
  KT_Smart_Pointer<KT_Custom_Configurations> m_custom;
};
