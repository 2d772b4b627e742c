// Custom capabilities and configuration items, and the lists that find them by key name.
#include "morvaconf/kt_custom_config.h"

#include "part_copy.h"

using morvaconf_detail::add_copy;
using morvaconf_detail::copy_parts;
using morvaconf_detail::part_at;
using morvaconf_detail::part_named;

// The name is copied as it stands, while the data goes through part_copy instead of copying the
// holder, which would leave both entries sharing one data object.
KT_Custom_Entry::KT_Custom_Entry(const KT_Custom_Entry& other)
    : m_name(other.m_name), m_data(morvaconf_detail::part_copy(other.m_data)) {}

KT_Custom_Entry::~KT_Custom_Entry() = default;

void KT_Custom_Entry::set_data(const KT_Custom_Data* data) {
  // When the test state fails "KT_Custom_Entry::set_data", setter_copy throws KT_Error 100 before
  // the assignment runs, so the entry keeps its previous data.
  m_data = morvaconf_detail::setter_copy(data, L"KT_Custom_Entry::set_data");
}

KT_Custom_Capability::~KT_Custom_Capability() = default;

KT_Custom_Config_Item::~KT_Custom_Config_Item() = default;

// The entry list goes through copy_parts rather than being copied as holders, so this list does
// not share the other's entries.
KT_Custom_Capabilities::KT_Custom_Capabilities(const KT_Custom_Capabilities& other)
    : KT_Copyable(other), m_entries(copy_parts(other.m_entries)) {}

KT_Custom_Capabilities::~KT_Custom_Capabilities() = default;

void KT_Custom_Capabilities::add(const KT_Custom_Capability* capability) {
  // The origin text names this method; it is the name under which the test state can make the copy
  // fail.
  add_copy(m_entries, capability, L"KT_Custom_Capabilities::add");
}

KT_Smart_Pointer<KT_Custom_Capability> KT_Custom_Capabilities::get(int index) const {
  // Finds by position through part_at, while lookup finds by key name through part_named.
  return part_at(m_entries, index);
}

KT_Smart_Pointer<KT_Custom_Capability> KT_Custom_Capabilities::lookup(const wchar_t* key) const {
  return part_named(m_entries, key);
}

// Copied the same way as the capabilities list: copy_parts gives this list entries of its own.
KT_Custom_Configurations::KT_Custom_Configurations(const KT_Custom_Configurations& other)
    : KT_Copyable(other), m_entries(copy_parts(other.m_entries)) {}

KT_Custom_Configurations::~KT_Custom_Configurations() = default;

void KT_Custom_Configurations::add(const KT_Custom_Config_Item* item) {
  // Like KT_Custom_Capabilities::add, but failable under its own origin name.
  add_copy(m_entries, item, L"KT_Custom_Configurations::add");
}

KT_Smart_Pointer<KT_Custom_Config_Item> KT_Custom_Configurations::get(int index) const {
  return part_at(m_entries, index);
}

KT_Smart_Pointer<KT_Custom_Config_Item> KT_Custom_Configurations::lookup(const wchar_t* key) const {
  return part_named(m_entries, key);
}
