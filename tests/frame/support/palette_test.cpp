// Counted data and KT_Palette: references, serial stamps from MORVA, copy-on-write of shared entry
// data, set_entry, and the byte order of palette colours.
#include <morva/kt_palette.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "host_object_test.h"

namespace {

// Tests the counted-data base KT_Counted with KT_Counted_Pointer, the MORVA change counter that
// stamps draw on, and KT_Palette. A palette's entry data is shared between copies until a write.
// modify() clones shared data without stamping and stamps data it already holds alone, and
// set_entry on shared data also clones before writing. KT_Color is checked byte by byte: the
// three-argument form stores its components in memory order with alpha 255, and the four-argument
// form stores the first three reversed with the fourth last.
std::array<uint8_t, 4> bytes_of(const KT_Color& color) {
  std::array<uint8_t, 4> bytes;
  static_assert(sizeof(KT_Color) == bytes.size());
  // memcpy reads the colour's storage directly, so the test sees the real byte order rather than
  // what value() reports.
  std::memcpy(bytes.data(), &color, bytes.size());
  return bytes;
}

TEST(PaletteColor, ThreeBytesAreMemoryOrderAndOpaque) {
  EXPECT_EQ(bytes_of(KT_Color(1, 2, 3)), (std::array<uint8_t, 4>{1, 2, 3, 255}));
  // Bytes 1, 2, 3, 255 read as one little-endian word give 0xFF030201.
  EXPECT_EQ(KT_Color(1, 2, 3).value(), 0xFF030201u);
}

TEST(PaletteColor, FourComponentsAreRedGreenBlueAlpha) {
  EXPECT_EQ(bytes_of(KT_Color(1, 2, 3, 4)), (std::array<uint8_t, 4>{3, 2, 1, 4}));
  // Stored as 3, 2, 1, 4, which read little-endian give 0x04010203.
  EXPECT_EQ(KT_Color(1, 2, 3, 4).value(), 0x04010203u);
}

TEST(PaletteColor, EntryIsColourThenChangeCount) {
  static_assert(sizeof(KT_Palette_Entry) == 8);
  // The colour fills the first four bytes and the change count the next four.
  static_assert(offsetof(KT_Palette_Entry, change_count) == 4);
}

class CountedData : public KT_Counted {
 public:
  CountedData* clone() const override { return new CountedData(*this); }
};

using CountedTest = Host_Object_Test;

TEST_F(CountedTest, PointerHoldsOneReferenceAndTheLastOneDeletes) {
  CountedData* data = new CountedData;
  {
    KT_Counted_Pointer<CountedData> first(data);
    EXPECT_EQ(data->reference_count(), 1);
    EXPECT_FALSE(data->is_shared());
    {
      KT_Counted_Pointer<CountedData> second(first);
      EXPECT_EQ(data->reference_count(), 2);
      EXPECT_TRUE(data->is_shared());
      // Assigning the same pointer, or the same raw data, must neither drop the count to zero nor
      // add a reference.
      second = first;
      second = data;
      EXPECT_EQ(data->reference_count(), 2) << "assigning the held data changes nothing";
    }
    EXPECT_EQ(data->reference_count(), 1);
    // data is the one live host object; it dies with its last pointer.
    EXPECT_EQ(objects_added(), 1);
  }
  EXPECT_EQ(objects_added(), 0);
}

TEST_F(CountedTest, PointerAssignmentMovesTheReference) {
  KT_Counted_Pointer<CountedData> holder(new CountedData);
  CountedData* other = new CountedData;
  holder = other;
  // Replacing the held data releases the old data, which had no other holder, so only the new data
  // stays alive.
  EXPECT_EQ(objects_added(), 1) << "the old data had no other reference";
  EXPECT_EQ(other->reference_count(), 1);
  // Assigning null releases the last reference.
  holder = static_cast<CountedData*>(nullptr);
  EXPECT_EQ(objects_added(), 0);
}

TEST_F(CountedTest, StampTakesTheNextSerialOfMorva) {
  CountedData data;
  const LONG before = MORVA.m_change_counter;
  data.stamp();
  // Each stamp increments MORVA's counter and takes the new value: one stamp gives before + 1, a
  // second gives before + 2.
  EXPECT_EQ(data.change_serial(), before + 1);
  data.stamp();
  EXPECT_EQ(data.change_serial(), before + 2);
  EXPECT_EQ(MORVA.m_change_counter, before + 2);
}

class PaletteTest : public Host_Object_Test {};

TEST_F(PaletteTest, ModifyOfSharedDataGivesThisPaletteAClone) {
  KT_Palette original;
  original.set_entry(5, KT_Color(9, 8, 7));
  KT_Palette copy(original);
  const KT_Palette_Data* shared = original.data();
  ASSERT_EQ(copy.data(), shared);
  const LONG serial = shared->change_serial();
  const LONG counter = MORVA.m_change_counter;

  // On shared data, modify gives copy a private clone and drops one reference from the shared
  // data, leaving original as its only holder.
  KT_Palette_Data* own = copy.modify();
  EXPECT_NE(own, shared);
  EXPECT_EQ(copy.data(), own);
  EXPECT_EQ(own->reference_count(), 1);
  EXPECT_EQ(shared->reference_count(), 1);
  EXPECT_EQ(shared->change_serial(), serial);
  EXPECT_EQ(MORVA.m_change_counter, counter) << "no serial is stamped on the copying path";
  EXPECT_EQ(own->m_entries[5].color, KT_Color(9, 8, 7));
}

TEST_F(PaletteTest, ModifyOfUnsharedDataOnlyStampsIt) {
  KT_Palette palette;
  const KT_Palette_Data* data = palette.data();
  const LONG counter = MORVA.m_change_counter;

  EXPECT_EQ(palette.modify(), data);
  // Unshared data is stamped in place with the next counter value.
  EXPECT_EQ(data->change_serial(), counter + 1);
  EXPECT_EQ(MORVA.m_change_counter, counter + 1);
  EXPECT_EQ(data->reference_count(), 1);
}

TEST_F(PaletteTest, SetEntryStoresTheColourBytesAndCountsTheChange) {
  KT_Palette palette;
  palette.set_entry(0, KT_Color(0, 0, 0, 255));
  const KT_Palette_Entry entry = palette.entry(0);
  EXPECT_EQ(bytes_of(entry.color), (std::array<uint8_t, 4>{0, 0, 0, 255}));
  // The first write makes the change count 1; entry 1, never written, keeps 0.
  EXPECT_EQ(entry.change_count, 1);

  palette.set_entry(0, KT_Color(1, 2, 3));
  EXPECT_EQ(palette.entry(0).change_count, 2);
  EXPECT_EQ(palette.entry(1).change_count, 0);
}

TEST_F(PaletteTest, SetEntryOnSharedDataLeavesTheOtherPaletteUnchanged) {
  KT_Palette original;
  KT_Palette copy(original);
  // The write through copy unshares first, so original keeps the default colour and a change count
  // of 0.
  copy.set_entry(200, KT_Color(10, 20, 30));

  EXPECT_EQ(copy.entry(200).color, KT_Color(10, 20, 30));
  EXPECT_EQ(copy.entry(200).change_count, 1);
  EXPECT_EQ(original.entry(200).color, KT_Color());
  EXPECT_EQ(original.entry(200).change_count, 0);
  EXPECT_NE(original.data(), copy.data());
}

}  // namespace
