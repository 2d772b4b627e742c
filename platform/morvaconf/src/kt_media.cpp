// Media sizes, descriptions, capabilities and configuration: copies, lookup and the description list.
#include "morvaconf/kt_media.h"

#include "part_copy.h"

using morvaconf_detail::new_part;
using morvaconf_detail::part_copy;
using morvaconf_detail::setter_copy;

KT_Media_Size::~KT_Media_Size() = default;

KT_Media_Description::~KT_Media_Description() = default;

// Both constructors give m_descriptions a list of its own, which the copy constructor and the
// description setters dereference without a null check.
KT_Media_Capabilities::KT_Media_Capabilities() : m_descriptions(new_part<KT_Media_Description_List>()) {}

KT_Media_Capabilities::KT_Media_Capabilities(const KT_Media_Capabilities& other)
    : KT_Copyable(other),
      m_sizes(morvaconf_detail::copy_parts(other.m_sizes)),
      m_descriptions(new_part<KT_Media_Description_List>()) {
  // The other's descriptions are copied one by one into the fresh list, in iteration order, each
  // through part_copy, instead of sharing the other's list.
  const KT_Media_Description_List& descriptions = *other.m_descriptions;
  for (KT_Media_Description_List::iterator at(descriptions); !at.at_end(); at.next()) {
    // The iterator's current entry is cast to KT_Media_Description so part_copy copies it as a
    // description.
    m_descriptions->append(part_copy(static_cast<const KT_Media_Description*>(at.current())));
  }
  // The fallback is copied separately from the iteration over the list.
  m_descriptions->set_fallback(part_copy(descriptions.fallback()));
}

KT_Media_Capabilities::~KT_Media_Capabilities() = default;

void KT_Media_Capabilities::add_media_size(const KT_Media_Size* size) {
  // Sizes are added by copy; the origin text is the name under which the test state can make this
  // add fail.
  morvaconf_detail::add_copy(m_sizes, size, L"KT_Media_Capabilities::add_media_size");
}

KT_Smart_Pointer<KT_Media_Size> KT_Media_Capabilities::get_media_size(int index) const {
  return morvaconf_detail::part_at(m_sizes, index);
}

KT_Smart_Pointer<KT_Media_Size> KT_Media_Capabilities::lookup_media_size(const wchar_t* name) const {
  return morvaconf_detail::part_named(m_sizes, name);
}

void KT_Media_Capabilities::add_media_description(const KT_Media_Description* description) {
  // A null description returns here, before setter_copy, so nothing is appended and no copy is
  // made.
  if (description == nullptr) return;
  // If setter_copy throws, append never runs, so the list stays as it was.
  m_descriptions->append(setter_copy(description, L"KT_Media_Capabilities::add_media_description"));
}

void KT_Media_Capabilities::set_fallback_description(const KT_Media_Description* description) {
  // Unlike add_media_description, null is not filtered here; it is passed to setter_copy.
  m_descriptions->set_fallback(setter_copy(description, L"KT_Media_Capabilities::set_fallback_description"));
}

KT_Media_Settings::~KT_Media_Settings() = default;

// A new configuration likewise starts with its own settings part.
KT_Media_Configuration::KT_Media_Configuration() : m_settings(new_part<KT_Media_Settings>()) {}

// Size name, source name, copies and area are plain member copies; only the settings go through
// part_copy.
KT_Media_Configuration::KT_Media_Configuration(const KT_Media_Configuration& other)
    : KT_Copyable(other),
      m_size_name(other.m_size_name),
      m_source_name(other.m_source_name),
      m_copies(other.m_copies),
      m_area(other.m_area),
      m_settings(part_copy(other.m_settings)) {}

KT_Media_Configuration::~KT_Media_Configuration() = default;
