// KT_Color, the palette colour; KT_Palette, the host's 256-entry palette whose entry data is shared
// between copies and copied on the first change.
#pragma once

#include <cstdint>

#include "morva/kt_counted.h"

// A palette colour: 32 bits whose bytes in memory are blue, green, red, alpha.
struct KT_Color {
  uint8_t blue = 0;
  uint8_t green = 0;
  uint8_t red = 0;
  uint8_t alpha = 0;

  KT_Color() noexcept = default;
  // From four components.
  KT_Color(uint8_t red_value, uint8_t green_value, uint8_t blue_value, uint8_t alpha_value) noexcept
      : blue(blue_value), green(green_value), red(red_value), alpha(alpha_value) {}
  // From three bytes in memory order; always opaque.
  KT_Color(uint8_t first, uint8_t second, uint8_t third) noexcept
      : blue(first), green(second), red(third), alpha(0xFF) {}

  // The colour read as a little-endian 32-bit integer: alpha in the top byte, blue in the lowest.
  uint32_t value() const noexcept {
    return uint32_t{alpha} << 24 | uint32_t{red} << 16 | uint32_t{green} << 8 | blue;
  }
  bool operator==(const KT_Color&) const = default;
};

struct KT_Palette_Entry {
  KT_Color color;
  LONG change_count = 0;
};

// The entry data of a palette: entries 0 to 255, all zero when new.
class MORVA_API KT_Palette_Data : public KT_Counted {
 public:
  static constexpr int kEntryCount = 256;

  KT_Palette_Data() noexcept = default;
  KT_Palette_Data(const KT_Palette_Data& other) noexcept = default;
  ~KT_Palette_Data() override;

  // A copy of the entries and the serial with no reference taken. Throws std::bad_alloc when
  // KT_Object::operator new answers null.
  KT_Palette_Data* clone() const override;

  KT_Palette_Entry m_entries[kEntryCount];
};

class KT_Color_Cube;

// Copies of a palette share its entry data until one of them changes it.
class MORVA_API KT_Palette {
 public:
  // New entry data of its own. Throws std::bad_alloc when KT_Object::operator new answers null.
  KT_Palette();

  // Makes the entry data private to this palette (a clone when it is shared, else a new serial)
  // and answers it.
  KT_Palette_Data* modify() {
    KT_Palette_Data* data = m_data.get();
    if (data->is_shared()) {
      m_data = data->clone();
    } else {
      data->stamp();
    }
    return m_data.get();
  }

  // Stores `color` in entry `index` (0 to 255) and raises its change count.
  void set_entry(int index, const KT_Color& color) {
    entry_helper(index);
    KT_Palette_Entry& entry = modify()->m_entries[index];
    ++entry.change_count;
    entry.color = color;
  }

  // A copy of entry `index` (0 to 255).
  KT_Palette_Entry entry(int index) const {
    entry_helper(index);
    return m_data->m_entries[index];
  }

  // Makes entry `index` present. Throws std::out_of_range for an index outside 0 to 255.
  void entry_helper(int index) const;

  // Writes the cube's colours into its entries (first_index onwards, see kt_color_cube.h) after
  // making the entry data private, raising each entry's change count. False, the palette
  // unchanged, when the cube is not validated, its entries do not fit 0 to 255, or the test state
  // fails "morva:KT_Palette::install".
  bool install(const KT_Color_Cube& cube);

  // The entry data as it is now (shared or not); for reading its counts.
  const KT_Palette_Data* data() const noexcept { return m_data.get(); }

 private:
  KT_Counted_Pointer<KT_Palette_Data> m_data;
};
