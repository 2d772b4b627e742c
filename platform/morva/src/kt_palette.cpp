// The host's palette: new entry data, its clone and the entry check.
#include "morva/kt_palette.h"

#include <new>
#include <stdexcept>
#include <string>

KT_Palette_Data::~KT_Palette_Data() = default;

// The caller owns the copy returned and must delete it.
KT_Palette_Data* KT_Palette_Data::clone() const {
  KT_Palette_Data* copy = new KT_Palette_Data(*this);
  if (copy == nullptr) throw std::bad_alloc();
  return copy;
}

KT_Palette::KT_Palette() {
  KT_Palette_Data* data = new KT_Palette_Data();
  if (data == nullptr) throw std::bad_alloc();
  m_data = data;
}

void KT_Palette::entry_helper(int index) const {
  // Valid indices run from 0 to kEntryCount - 1; any other throws std::out_of_range naming the
  // index.
  if (index < 0 || index >= KT_Palette_Data::kEntryCount) {
    throw std::out_of_range("palette entry " + std::to_string(index) + " outside 0 to 255");
  }
}
