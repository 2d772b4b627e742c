// Brushes and palettes: creation, selection into device contexts, realisation and deletion.
#include <windows.h>

#include <win32_stub/gdi.h>

#include "gdi_test.h"

namespace {

using win32_stub::Display;
using win32_stub::GdiOperation;

TEST_F(GdiTest, CreatePaletteTakesVersion300WithOneTo1024Entries) {
  // made tells whether the palette should be created. Only version 0x300 with 1 to 1024 entries is
  // accepted.
  struct Case {
    const char* name;
    WORD count;
    WORD version;
    bool made;
  } cases[] = {
      {"no entries", 0, 0x300, false},  {"one entry", 1, 0x300, true},     {"256 entries", 256, 0x300, true},
      {"1024 entries", 1024, 0x300, true}, {"1025 entries", 1025, 0x300, false}, {"version 0x200", 16, 0x200, false},
  };
  for (const Case& c : cases) {
    const std::vector<unsigned char> bytes = logical_palette(c.count, c.version);
    // The last error is cleared first, so a rejection has to set ERROR_INVALID_PARAMETER itself.
    SetLastError(ERROR_SUCCESS);
    const HPALETTE palette = CreatePalette(as_palette(bytes));
    EXPECT_EQ(palette != nullptr, c.made) << c.name;
    if (!palette) {
      EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PARAMETER}) << c.name;
      continue;
    }
    EXPECT_EQ(GetObjectType(palette), DWORD{OBJ_PAL}) << c.name;
    // A count of 0 with a null buffer returns the number of entries the palette holds.
    EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), c.count) << c.name;
    EXPECT_TRUE(DeleteObject(palette)) << c.name;
  }
  EXPECT_EQ(CreatePalette(nullptr), nullptr);
}

TEST_F(GdiTest, APaletteKeepsItsOwnCopyOfTheEntries) {
  std::vector<unsigned char> bytes = logical_palette(4);
  const HPALETTE palette = CreatePalette(as_palette(bytes));
  ASSERT_NE(palette, nullptr);
  // This changes the caller's buffer after creation. entries[1] below reads the palette's entry 2,
  // which still holds its original values, so CreatePalette kept a copy of its own.
  reinterpret_cast<LOGPALETTE*>(bytes.data())->palPalEntry[2] = {9, 9, 9, PC_NOCOLLAPSE};

  PALETTEENTRY entries[4] = {};
  // From a start of 1 on 4 entries, only indexes 1, 2 and 3 exist, so 3 are copied and entries[0]
  // holds palette entry 1.
  EXPECT_EQ(GetPaletteEntries(palette, 1, 10, entries), 3u) << "cut to the palette's end";
  EXPECT_EQ(entries[0].peRed, 1);
  EXPECT_EQ(entries[0].peGreen, 254);
  EXPECT_EQ(entries[1].peRed, 2) << "the caller's later change does not reach the palette";
  EXPECT_EQ(entries[1].peGreen, 253);
  EXPECT_EQ(entries[1].peBlue, 1);
  // A start equal to the entry count copies nothing.
  EXPECT_EQ(GetPaletteEntries(palette, 4, 1, entries), 0u);
  EXPECT_TRUE(DeleteObject(palette));
  EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 0u) << "a deleted palette";
}

TEST_F(GdiTest, SelectingAndRealisingAPaletteIsRecordedWithWhatItMapped) {
  // 300 entries is more than the display's 256, which shows the cap at realisation.
  const std::vector<unsigned char> big = logical_palette(300);
  const std::vector<unsigned char> small = logical_palette(16);
  const HPALETTE bigPalette = CreatePalette(as_palette(big));
  const HPALETTE smallPalette = CreatePalette(as_palette(small));
  const HGDIOBJ standard = GetStockObject(DEFAULT_PALETTE);
  const HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PAL), standard) << "a new DC has the default palette";

  // Realising on true colour still records an entry with 0 entries mapped, which is why the
  // expected list begins with two realisations.
  EXPECT_EQ(RealizePalette(dc), 0u) << "true colour maps nothing";
  win32_stub::set_display(Display::palette_256);
  EXPECT_EQ(RealizePalette(dc), 0u) << "the default palette's colours are the static ones";
  EXPECT_EQ(SelectPalette(dc, bigPalette, FALSE), standard);
  EXPECT_EQ(RealizePalette(dc), 256u) << "at most the display's 256";
  // SelectPalette returns the previous palette and records the forceBackground flag it was given.
  EXPECT_EQ(SelectPalette(dc, smallPalette, TRUE), bigPalette);
  EXPECT_EQ(RealizePalette(dc), 16u);
  // Selecting null returns null, keeps the current palette and records nothing, so the expected
  // list has no entry for it.
  EXPECT_EQ(SelectPalette(dc, nullptr, FALSE), nullptr) << "no palette";
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PAL), smallPalette);
  EXPECT_EQ(SelectPalette(dc, static_cast<HPALETTE>(standard), FALSE), smallPalette);

  const std::vector<GdiOperation> operations = win32_stub::gdi_operations(dc);
  // This is the record in call order: seven entries, one for each call except the null selection.
  struct Expected {
    GdiOperation::Kind kind;
    HGDIOBJ palette;
    bool forceBackground;
    UINT entries;
  } expected[] = {
      {GdiOperation::Kind::realize_palette, standard, false, 0},   {GdiOperation::Kind::realize_palette, standard, false, 0},
      {GdiOperation::Kind::select_palette, bigPalette, false, 0},  {GdiOperation::Kind::realize_palette, bigPalette, false, 256},
      {GdiOperation::Kind::select_palette, smallPalette, true, 0}, {GdiOperation::Kind::realize_palette, smallPalette, false, 16},
      {GdiOperation::Kind::select_palette, standard, false, 0},
  };
  ASSERT_EQ(operations.size(), std::size(expected));
  for (size_t i = 0; i < operations.size(); ++i) {
    EXPECT_EQ(operations[i].kind, expected[i].kind) << i;
    EXPECT_EQ(operations[i].palette, expected[i].palette) << i;
    EXPECT_EQ(operations[i].forceBackground, expected[i].forceBackground) << i;
    EXPECT_EQ(operations[i].entries, expected[i].entries) << i;
  }
  // The default palette is selected back in before the DC is deleted, so both palettes are free to
  // be deleted.
  DeleteDC(dc);
  EXPECT_TRUE(DeleteObject(bigPalette));
  EXPECT_TRUE(DeleteObject(smallPalette));
}

TEST_F(GdiTest, AnObjectSelectedIntoALiveDeviceContextIsNotDeleted) {
  // Only created brushes and palettes are counted; stock objects are not.
  const long before = win32_stub::live_gdi_objects();
  const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  const std::vector<unsigned char> bytes = logical_palette(8);
  const HPALETTE palette = CreatePalette(as_palette(bytes));
  EXPECT_EQ(win32_stub::live_gdi_objects(), before + 2);
  const HDC dc = CreateCompatibleDC(nullptr);
  const HDC other = CreateCompatibleDC(nullptr);

  // The stock white brush comes back as the previous brush and is kept so it can be selected back
  // in.
  const HGDIOBJ white = SelectObject(dc, brush);
  EXPECT_EQ(white, GetStockObject(WHITE_BRUSH)) << "a new DC has the white brush";
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
  SelectPalette(other, palette, FALSE);
  // Deletion is refused while the brush is in dc and the palette is in other, and both stay
  // counted.
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(palette));
  EXPECT_EQ(win32_stub::live_gdi_objects(), before + 2);

  // Selecting the white brush back in frees this brush, so the delete that follows succeeds.
  EXPECT_EQ(SelectObject(dc, white), brush);
  EXPECT_TRUE(DeleteObject(brush));
  DeleteDC(other);  // the palette goes free with its DC
  EXPECT_TRUE(DeleteObject(palette));
  EXPECT_EQ(win32_stub::live_gdi_objects(), before);
  // A second delete finds nothing and returns FALSE.
  EXPECT_FALSE(DeleteObject(brush)) << "already deleted";
  DeleteDC(dc);
}

TEST_F(GdiTest, StockObjectsStayWhateverIsDeleted) {
  const long before = win32_stub::live_gdi_objects();
  // DeleteObject reports success on each stock object, yet the same handle stays valid and
  // GetStockObject returns it again.
  for (int index : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, DEFAULT_PALETTE}) {
    const HGDIOBJ object = GetStockObject(index);
    ASSERT_NE(object, nullptr) << index;
    EXPECT_EQ(GetObjectType(object), static_cast<DWORD>(index == DEFAULT_PALETTE ? OBJ_PAL : OBJ_BRUSH)) << index;
    EXPECT_TRUE(DeleteObject(object)) << index;
    EXPECT_EQ(GetStockObject(index), object) << index;
    EXPECT_NE(GetObjectType(object), DWORD{0}) << index;
  }
  EXPECT_EQ(GetStockObject(6), nullptr) << "no pens here";
  EXPECT_EQ(win32_stub::live_gdi_objects(), before) << "stock objects are not counted";
}

TEST_F(GdiTest, SelectObjectTakesBrushesOnly) {
  const std::vector<unsigned char> bytes = logical_palette(2);
  const HPALETTE palette = CreatePalette(as_palette(bytes));
  const HDC dc = CreateCompatibleDC(nullptr);
  // Only brushes are taken. A palette, a DC handle and a null DC all return nullptr and leave the
  // selected brush unchanged.
  EXPECT_EQ(SelectObject(dc, palette), nullptr) << "palettes go through SelectPalette";
  EXPECT_EQ(SelectObject(dc, dc), nullptr);
  EXPECT_EQ(SelectObject(nullptr, GetStockObject(BLACK_BRUSH)), nullptr);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  DeleteDC(dc);
  DeleteObject(palette);
}

TEST_F(GdiTest, InjectedFailuresMakeNoObject) {
  const long before = win32_stub::live_gdi_objects();
  {
    // With only the operation named, the call fails with ERROR_NOT_ENOUGH_MEMORY. Each block
    // limits its failure to that block.
    const test_state::Failure failure(win32_stub::kCreateSolidBrush);
    EXPECT_EQ(CreateSolidBrush(0), nullptr);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_NOT_ENOUGH_MEMORY});
  }
  {
    const std::vector<unsigned char> bytes = logical_palette(256);
    // The second CreatePalette fails with ERROR_ACCESS_DENIED, while the first still succeeds.
    const test_state::Failure failure(win32_stub::kCreatePalette, test_state::once(2, ERROR_ACCESS_DENIED));
    const HPALETTE first = CreatePalette(as_palette(bytes));
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(CreatePalette(as_palette(bytes)), nullptr);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_ACCESS_DENIED});
    DeleteObject(first);
  }
  // The failed creations left no object, and the one palette that was made has been deleted.
  EXPECT_EQ(win32_stub::live_gdi_objects(), before);
}

}  // namespace
