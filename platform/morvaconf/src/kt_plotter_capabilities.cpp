// The standard plotter capabilities: one copy of each part, handed out through new holders.
#include "morvaconf/kt_plotter_capabilities.h"

#include "part_copy.h"

using morvaconf_detail::part_copy;
using morvaconf_detail::setter_copy;

// Each of the eight parts goes through part_copy rather than copying its holder, which would leave
// both objects sharing the same part.
KT_Std_Plotter_Capabilities::KT_Std_Plotter_Capabilities(const KT_Std_Plotter_Capabilities& other)
    : KT_Plotter_Capabilities(other),
      KT_Object(other),
      m_media(part_copy(other.m_media)),
      m_io(part_copy(other.m_io)),
      m_phys_pen(part_copy(other.m_phys_pen)),
      m_raster(part_copy(other.m_raster)),
      m_linetype(part_copy(other.m_linetype)),
      m_res_color_mem(part_copy(other.m_res_color_mem)),
      m_init_term(part_copy(other.m_init_term)),
      m_custom(part_copy(other.m_custom)) {}

KT_Std_Plotter_Capabilities::~KT_Std_Plotter_Capabilities() = default;

// Returning the member by value makes a new KT_Smart_Pointer holder of the same part, so the
// caller shares this object's part rather than getting a copy, and the part stays alive while the
// caller holds it, even after this object is gone.
KT_Smart_Pointer<KT_Media_Capabilities> KT_Std_Plotter_Capabilities::get_media_capabilities() const {
  return m_media;
}
KT_Smart_Pointer<KT_Plotter_IO_Capabilities> KT_Std_Plotter_Capabilities::get_io_capabilities() const {
  return m_io;
}
KT_Smart_Pointer<KT_Pen_Capabilities> KT_Std_Plotter_Capabilities::get_phys_pen_capabilities() const {
  return m_phys_pen;
}
KT_Smart_Pointer<KT_Raster_Capabilities> KT_Std_Plotter_Capabilities::get_raster_capabilities() const {
  return m_raster;
}
KT_Smart_Pointer<KT_Linetype_Capabilities> KT_Std_Plotter_Capabilities::get_linetype_capabilities() const {
  return m_linetype;
}
KT_Smart_Pointer<KT_ResColorMem_Capabilities> KT_Std_Plotter_Capabilities::get_res_color_mem_capabilities() const {
  return m_res_color_mem;
}
KT_Smart_Pointer<KT_InitTerm_Capabilities> KT_Std_Plotter_Capabilities::get_init_term_capabilities() const {
  return m_init_term;
}
KT_Smart_Pointer<KT_Custom_Capabilities> KT_Std_Plotter_Capabilities::get_custom_capabilities() const {
  return m_custom;
}

// Under an injected failure for this method's name, setter_copy throws KT_Error 100; the
// assignment never runs, so the previous media part stays.
void KT_Std_Plotter_Capabilities::set_media_capabilities(const KT_Media_Capabilities* part) {
  m_media = setter_copy(part, L"KT_Std_Plotter_Capabilities::set_media_capabilities");
}
// Same pattern as set_media_capabilities: each setter's origin text is its own qualified name,
// which is how the test state fails that setter alone.
void KT_Std_Plotter_Capabilities::set_io_capabilities(const KT_Plotter_IO_Capabilities* part) {
  m_io = setter_copy(part, L"KT_Std_Plotter_Capabilities::set_io_capabilities");
}
void KT_Std_Plotter_Capabilities::set_phys_pen_capabilities(const KT_Pen_Capabilities* part) {
  m_phys_pen = setter_copy(part, L"KT_Std_Plotter_Capabilities::set_phys_pen_capabilities");
}
void KT_Std_Plotter_Capabilities::set_raster_capabilities(const KT_Raster_Capabilities* part) {
  m_raster = setter_copy(part, L"KT_Std_Plotter_Capabilities::set_raster_capabilities");
}
void KT_Std_Plotter_Capabilities::set_linetype_capabilities(const KT_Linetype_Capabilities* part) {
  m_linetype = setter_copy(part, L"KT_Std_Plotter_Capabilities::set_linetype_capabilities");
}
void KT_Std_Plotter_Capabilities::set_res_color_mem_capabilities(const KT_ResColorMem_Capabilities* part) {
  m_res_color_mem = setter_copy(part, L"KT_Std_Plotter_Capabilities::set_res_color_mem_capabilities");
}
void KT_Std_Plotter_Capabilities::set_init_term_capabilities(const KT_InitTerm_Capabilities* part) {
  m_init_term = setter_copy(part, L"KT_Std_Plotter_Capabilities::set_init_term_capabilities");
}
void KT_Std_Plotter_Capabilities::set_custom_capabilities(const KT_Custom_Capabilities* part) {
  // The last setter follows the same pattern for the custom capabilities.
  m_custom = setter_copy(part, L"KT_Std_Plotter_Capabilities::set_custom_capabilities");
}

KT_Plotter_Capabilities* KT_Std_Plotter_Capabilities::clone() const {
  // The copy constructor is protected, so the copy is made here rather than by new_object.
  try {
    // Only std::bad_alloc is turned into null; any other exception thrown while copying the parts
    // leaves clone, so a caller must handle both a null answer and an exception.
    return new KT_Std_Plotter_Capabilities(*this);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
