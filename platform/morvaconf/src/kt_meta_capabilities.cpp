// Family, model and meta capabilities: the parts that are not inline, and the deep copy.
#include "morvaconf/kt_meta_capabilities.h"

#include "part_copy.h"

using morvaconf_detail::part_copy;
using morvaconf_detail::setter_copy;

KT_Family::~KT_Family() = default;

KT_Model::~KT_Model() = default;

KT_Int_Pair KT_Model::get_pair(int index) const noexcept {
  // An index outside 0 to get_pair_count() - 1 answers a value-initialized KT_Int_Pair; with 2
  // pairs, index 2 or -1 gets {}.
  if (index < 0 || index >= get_pair_count()) return {};
  return m_pairs[static_cast<std::size_t>(index)];
}

void KT_Model::set_extra_text(int index, const wchar_t* text) {
  // An index outside 0 to kExtraTextCount - 1 is ignored without an error, and the text is not
  // copied.
  if (index >= 0 && index < kExtraTextCount) m_extra_texts[index].copy(text);
}

const wchar_t* KT_Model::get_extra_text(int index) const noexcept {
  // An out-of-range index reads as L"", never null.
  return index >= 0 && index < kExtraTextCount ? m_extra_texts[index].text() : L"";
}

// Family and model go through part_copy; version, flags, driver path and maker text are plain
// member copies.
KT_Meta_Capabilities::KT_Meta_Capabilities(const KT_Meta_Capabilities& other)
    : KT_Copyable(other),
      m_driver_version(other.m_driver_version),
      m_family(part_copy(other.m_family)),
      m_model(part_copy(other.m_model)),
      m_flags(other.m_flags),
      m_driver_path(other.m_driver_path),
      m_maker_text(other.m_maker_text) {}

KT_Meta_Capabilities::~KT_Meta_Capabilities() = default;

void KT_Meta_Capabilities::set_family(const KT_Family* family) {
  // If setter_copy throws, the assignment never runs and the previous family stays; set_model
  // behaves the same way.
  m_family = setter_copy(family, L"KT_Meta_Capabilities::set_family");
}

void KT_Meta_Capabilities::set_model(const KT_Model* model) {
  m_model = setter_copy(model, L"KT_Meta_Capabilities::set_model");
}
