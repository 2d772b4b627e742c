// Resolution/colour/memory entries, capabilities, settings and configuration: copies and lookups.
#include "morvaconf/kt_res_color_mem.h"

#include "part_copy.h"

KT_ResColorMem::~KT_ResColorMem() = default;

bool KT_ResColorMem::get_resolution(int index, KT_Resolution* resolution) const noexcept {
  // Answers false for a null output or an index outside 0 to count - 1, and *resolution stays
  // unchanged.
  if (resolution == nullptr || index < 0 || index >= get_resolution_count()) return false;
  *resolution = m_resolutions[static_cast<std::size_t>(index)];
  return true;
}

KT_ResColorMem_Capabilities::KT_ResColorMem_Capabilities(const KT_ResColorMem_Capabilities& other)
    : KT_Copyable(other), m_entries(morvaconf_detail::copy_parts(other.m_entries)) {}

KT_ResColorMem_Capabilities::~KT_ResColorMem_Capabilities() = default;

void KT_ResColorMem_Capabilities::add_entry(const KT_ResColorMem* entry) {
  // A clone is appended. Null adds nothing, and a failed copy throws KT_Error 100 with the list
  // unchanged.
  morvaconf_detail::add_copy(m_entries, entry, L"KT_ResColorMem_Capabilities::add_entry");
}

KT_Smart_Pointer<KT_ResColorMem> KT_ResColorMem_Capabilities::get_entry(int index) const {
  // Answers a new holder of the stored entry, not a copy, and an empty one outside the list.
  return morvaconf_detail::part_at(m_entries, index);
}

KT_ResColorMem_Settings::~KT_ResColorMem_Settings() = default;

KT_ResColorMem_Configuration::KT_ResColorMem_Configuration(const KT_ResColorMem_Configuration& other)
    : KT_Copyable(other),
      m_current_index(other.m_current_index),
      m_resolution_index(other.m_resolution_index),
      m_settings(morvaconf_detail::part_copy(other.m_settings)) {}

KT_ResColorMem_Configuration::~KT_ResColorMem_Configuration() = default;

void KT_ResColorMem_Configuration::set_current_settings(const KT_ResColorMem_Settings* settings) {
  // Keeps a clone, and null empties it. When the copy fails, KT_Error 100 is thrown before the
  // assignment and the old settings stay.
  m_settings = morvaconf_detail::setter_copy(settings, L"KT_ResColorMem_Configuration::set_current_settings");
}
