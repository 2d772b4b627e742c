// The standard plotter configuration: one copy of each part, handed out through new holders.
#include "morvaconf/kt_plotter_configuration.h"

#include "part_copy.h"

using morvaconf_detail::part_copy;
using morvaconf_detail::setter_copy;

// Each of the six parts goes through part_copy rather than copying its holder, which would leave
// both configurations sharing one part.
KT_Std_Plotter_Configuration::KT_Std_Plotter_Configuration(const KT_Std_Plotter_Configuration& other)
    : KT_Plotter_Configuration(other),
      KT_Object(other),
      m_media(part_copy(other.m_media)),
      m_io(part_copy(other.m_io)),
      m_res_color_mem(part_copy(other.m_res_color_mem)),
      m_init_term(part_copy(other.m_init_term)),
      m_phys_pen(part_copy(other.m_phys_pen)),
      m_custom(part_copy(other.m_custom)) {}

KT_Std_Plotter_Configuration::~KT_Std_Plotter_Configuration() = default;

KT_Smart_Pointer<KT_Media_Configuration> KT_Std_Plotter_Configuration::get_media_configuration() const {
  // Returning the member by value makes a new holder of the same part: the caller shares this
  // configuration's part and keeps it alive while it holds it.
  return m_media;
}
KT_Smart_Pointer<KT_Plotter_IO_Configuration> KT_Std_Plotter_Configuration::get_io_configuration() const {
  return m_io;
}
KT_Smart_Pointer<KT_ResColorMem_Configuration> KT_Std_Plotter_Configuration::get_res_color_mem_configuration()
    const {
  return m_res_color_mem;
}
KT_Smart_Pointer<KT_InitTerm_Configuration> KT_Std_Plotter_Configuration::get_init_term_configuration() const {
  return m_init_term;
}
KT_Smart_Pointer<KT_Pen_Configuration> KT_Std_Plotter_Configuration::get_phys_pen_configuration() const {
  return m_phys_pen;
}
KT_Smart_Pointer<KT_Custom_Configurations> KT_Std_Plotter_Configuration::get_custom_configuration() const {
  return m_custom;
}

// Both answers are constants: they do not depend on the parts that have been set, so a
// configuration is never reported validated or default.
bool KT_Std_Plotter_Configuration::get_validated() const { return false; }
bool KT_Std_Plotter_Configuration::get_default() const { return false; }

void KT_Std_Plotter_Configuration::set_media_configuration(const KT_Media_Configuration* part) {
  // Under an injected failure for this method's name, setter_copy throws KT_Error 100 before the
  // assignment, so the previous media part stays.
  m_media = setter_copy(part, L"KT_Std_Plotter_Configuration::set_media_configuration");
}
void KT_Std_Plotter_Configuration::set_io_configuration(const KT_Plotter_IO_Configuration* part) {
  // Same pattern for every setter below: each origin text is the setter's own qualified name, so a
  // test can fail one setter alone.
  m_io = setter_copy(part, L"KT_Std_Plotter_Configuration::set_io_configuration");
}
void KT_Std_Plotter_Configuration::set_res_color_mem_configuration(const KT_ResColorMem_Configuration* part) {
  m_res_color_mem = setter_copy(part, L"KT_Std_Plotter_Configuration::set_res_color_mem_configuration");
}
void KT_Std_Plotter_Configuration::set_init_term_configuration(const KT_InitTerm_Configuration* part) {
  m_init_term = setter_copy(part, L"KT_Std_Plotter_Configuration::set_init_term_configuration");
}
void KT_Std_Plotter_Configuration::set_phys_pen_configuration(const KT_Pen_Configuration* part) {
  m_phys_pen = setter_copy(part, L"KT_Std_Plotter_Configuration::set_phys_pen_configuration");
}
void KT_Std_Plotter_Configuration::set_custom_configuration(const KT_Custom_Configurations* part) {
  m_custom = setter_copy(part, L"KT_Std_Plotter_Configuration::set_custom_configuration");
}

KT_Plotter_Configuration* KT_Std_Plotter_Configuration::clone() const {
  // The copy constructor is protected, so the copy is made here rather than by new_object.
  try {
    // As in KT_Std_Plotter_Capabilities::clone, only std::bad_alloc becomes null; any other
    // exception thrown while copying the parts leaves this function.
    return new KT_Std_Plotter_Configuration(*this);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
