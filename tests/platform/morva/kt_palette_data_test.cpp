// The host's side of the palette: new entry data, its clone, the entry check and allocation failures.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include <morva/kt_palette.h>
#include <morva_stub/state.h>

namespace {

class PaletteDataTest : public ::testing::Test {
 protected:
  // TearDown compares the live allocation count with this value, so every palette data a test
  // makes, clones included, must be freed by the end or the test reports a leak.
  void SetUp() override {
    test_state::reset();
    m_allocations = morva_stub::state().live_allocations;
  }
  void TearDown() override { EXPECT_EQ(morva_stub::state().live_allocations, m_allocations) << "leak"; }

 private:
  long m_allocations = 0;
};

TEST_F(PaletteDataTest, NewPaletteHoldsOneReferenceOnZeroedEntries) {
  KT_Palette palette;
  ASSERT_NE(palette.data(), nullptr);
  EXPECT_EQ(palette.data()->reference_count(), 1);
  for (int index = 0; index < KT_Palette_Data::kEntryCount; ++index) {
    const KT_Palette_Entry entry = palette.entry(index);
    EXPECT_EQ(entry.color.value(), 0u) << index;
    EXPECT_EQ(entry.change_count, 0) << index;
  }
}

// The clone starts with no reference; taking one and dropping it again must free it, since
// TearDown's leak check would fail otherwise.
TEST_F(PaletteDataTest, CloneCopiesEntriesAndSerialWithoutReference) {
  KT_Palette palette;
  palette.set_entry(7, KT_Color(10, 20, 30, 40));
  palette.set_entry(255, KT_Color(1, 2, 3));

  KT_Palette_Data* clone = palette.data()->clone();
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->reference_count(), 0);
  EXPECT_EQ(clone->change_serial(), palette.data()->change_serial());
  for (int index = 0; index < KT_Palette_Data::kEntryCount; ++index) {
    EXPECT_EQ(clone->m_entries[index].color, palette.data()->m_entries[index].color) << index;
    EXPECT_EQ(clone->m_entries[index].change_count, palette.data()->m_entries[index].change_count) << index;
  }
  clone->take_reference();
  clone->drop_reference();
}

TEST_F(PaletteDataTest, EntriesOutsideTheTableAreRefused) {
  KT_Palette palette;
  // The index -1, kEntryCount (one past the last entry) and a far index cover below, just past and
  // far past the table; each accessor throws std::out_of_range for all three, while 0 and
  // kEntryCount - 1 are accepted.
  for (int index : {-1, KT_Palette_Data::kEntryCount, 100000}) {
    EXPECT_THROW(palette.entry_helper(index), std::out_of_range) << index;
    EXPECT_THROW(palette.set_entry(index, KT_Color(1, 2, 3)), std::out_of_range) << index;
    EXPECT_THROW(palette.entry(index), std::out_of_range) << index;
  }
  EXPECT_NO_THROW(palette.entry_helper(0));
  EXPECT_NO_THROW(palette.entry_helper(KT_Palette_Data::kEntryCount - 1));
}

TEST_F(PaletteDataTest, OutOfMemoryIsReportedAsBadAlloc) {
  {
    // With no count, every kObjectNew fails, and the palette constructor reports it as
    // std::bad_alloc rather than holding null data.
    test_state::Failure failure(morva_stub::kObjectNew);
    EXPECT_THROW(KT_Palette palette, std::bad_alloc);
  }
  KT_Palette palette;
  // The palette is built before the failure is armed, so only the clone's allocation fails.
  test_state::Failure failure(morva_stub::kObjectNew);
  EXPECT_THROW(palette.data()->clone(), std::bad_alloc);
}

}  // namespace
