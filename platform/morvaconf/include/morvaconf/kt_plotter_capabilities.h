// KT_Plotter_Capabilities, the host's interface of a printer's capabilities, and
// KT_Std_Plotter_Capabilities, the standard class that holds one copy of each part.
#pragma once

#include "morva/kt_object.h"
#include "morvaconf/kt_custom_config.h"
#include "morvaconf/kt_exception.h"
#include "morvaconf/kt_media.h"
#include "morvaconf/kt_plain_settings.h"
#include "morvaconf/kt_plotter_io_settings.h"
#include "morvaconf/kt_res_color_mem.h"
#include "morvaconf/kt_smart_pointer.h"

class MORVA_API KT_Plotter_Capabilities {
 public:
  virtual ~KT_Plotter_Capabilities() = default;

  // New holders of the parts; empty when unset.
  virtual KT_Smart_Pointer<KT_Media_Capabilities> get_media_capabilities() const = 0;
  virtual KT_Smart_Pointer<KT_Plotter_IO_Capabilities> get_io_capabilities() const = 0;
  virtual KT_Smart_Pointer<KT_Pen_Capabilities> get_phys_pen_capabilities() const = 0;
  virtual KT_Smart_Pointer<KT_Raster_Capabilities> get_raster_capabilities() const = 0;
  virtual KT_Smart_Pointer<KT_Linetype_Capabilities> get_linetype_capabilities() const = 0;
  virtual KT_Smart_Pointer<KT_ResColorMem_Capabilities> get_res_color_mem_capabilities() const = 0;
  virtual KT_Smart_Pointer<KT_InitTerm_Capabilities> get_init_term_capabilities() const = 0;
  virtual KT_Smart_Pointer<KT_Custom_Capabilities> get_custom_capabilities() const = 0;

  // Each keeps a copy of the part (null: none); the caller keeps what it passed. Throws KT_Error
  // 100 (origin "KT_Std_Plotter_Capabilities::<setter>") when the copy cannot be made; the
  // previous part is kept then.
  virtual void set_media_capabilities(const KT_Media_Capabilities* part) = 0;
  virtual void set_io_capabilities(const KT_Plotter_IO_Capabilities* part) = 0;
  virtual void set_phys_pen_capabilities(const KT_Pen_Capabilities* part) = 0;
  virtual void set_raster_capabilities(const KT_Raster_Capabilities* part) = 0;
  virtual void set_linetype_capabilities(const KT_Linetype_Capabilities* part) = 0;
  virtual void set_res_color_mem_capabilities(const KT_ResColorMem_Capabilities* part) = 0;
  virtual void set_init_term_capabilities(const KT_InitTerm_Capabilities* part) = 0;
  virtual void set_custom_capabilities(const KT_Custom_Capabilities* part) = 0;

  // An owned deep copy (allocated with KT_Object::operator new); null when memory runs out.
  virtual KT_Plotter_Capabilities* clone() const = 0;
};

class MORVA_API KT_Std_Plotter_Capabilities : public KT_Plotter_Capabilities, public KT_Object {
 public:
  // No parts.
  KT_Std_Plotter_Capabilities() = default;
  ~KT_Std_Plotter_Capabilities() override;

  KT_Smart_Pointer<KT_Media_Capabilities> get_media_capabilities() const override;
  KT_Smart_Pointer<KT_Plotter_IO_Capabilities> get_io_capabilities() const override;
  KT_Smart_Pointer<KT_Pen_Capabilities> get_phys_pen_capabilities() const override;
  KT_Smart_Pointer<KT_Raster_Capabilities> get_raster_capabilities() const override;
  KT_Smart_Pointer<KT_Linetype_Capabilities> get_linetype_capabilities() const override;
  KT_Smart_Pointer<KT_ResColorMem_Capabilities> get_res_color_mem_capabilities() const override;
  KT_Smart_Pointer<KT_InitTerm_Capabilities> get_init_term_capabilities() const override;
  KT_Smart_Pointer<KT_Custom_Capabilities> get_custom_capabilities() const override;

  void set_media_capabilities(const KT_Media_Capabilities* part) override;
  void set_io_capabilities(const KT_Plotter_IO_Capabilities* part) override;
  void set_phys_pen_capabilities(const KT_Pen_Capabilities* part) override;
  void set_raster_capabilities(const KT_Raster_Capabilities* part) override;
  void set_linetype_capabilities(const KT_Linetype_Capabilities* part) override;
  void set_res_color_mem_capabilities(const KT_ResColorMem_Capabilities* part) override;
  void set_init_term_capabilities(const KT_InitTerm_Capabilities* part) override;
  void set_custom_capabilities(const KT_Custom_Capabilities* part) override;

  // A KT_Std_Plotter_Capabilities with a copy of every part.
  KT_Plotter_Capabilities* clone() const override;

 protected:
  // Copies every part. Throws std::bad_alloc when memory runs out.
  KT_Std_Plotter_Capabilities(const KT_Std_Plotter_Capabilities& other);
  KT_Std_Plotter_Capabilities& operator=(const KT_Std_Plotter_Capabilities&) = delete;

 private:
  KT_Smart_Pointer<KT_Media_Capabilities> m_media;
  KT_Smart_Pointer<KT_Plotter_IO_Capabilities> m_io;
  KT_Smart_Pointer<KT_Pen_Capabilities> m_phys_pen;
  KT_Smart_Pointer<KT_Raster_Capabilities> m_raster;
  KT_Smart_Pointer<KT_Linetype_Capabilities> m_linetype;
  KT_Smart_Pointer<KT_ResColorMem_Capabilities> m_res_color_mem;
  KT_Smart_Pointer<KT_InitTerm_Capabilities> m_init_term;
  KT_Smart_Pointer<KT_Custom_Capabilities> m_custom;
};
