// Building DialogPalette from the system palette, the host's colour cube and a grey ramp.
#include "properties/dialog_palette.h"

#include <morva/kt_color_cube.h>
#include <morva/kt_palette.h>

#include <new>
#include <vector>

CPalette* DialogPalette = nullptr;

namespace {

constexpr int kEntryCount = 256;
constexpr WORD kLogicalPaletteVersion = 0x300;

// The cube of 6 x 6 x 6 levels starts after the system palette's first ten entries; the grey ramp
// follows it up to the system palette's last ten (entries 246 to 255).
constexpr int32_t kCubeLevels = 6;
constexpr int32_t kCubeFirstIndex = 10;
constexpr int kSystemHighFirst = 246;

// A logical palette with room for all its entries after the header's first one.
class Logical_Palette {
 public:
  Logical_Palette() : m_storage(sizeof(LOGPALETTE) + (kEntryCount - 1) * sizeof(PALETTEENTRY)) {
    header()->palVersion = kLogicalPaletteVersion;
    header()->palNumEntries = kEntryCount;
  }
  LOGPALETTE* header() { return reinterpret_cast<LOGPALETTE*>(m_storage.data()); }
  PALETTEENTRY* entries() { return header()->palPalEntry; }

 private:
  std::vector<unsigned char> m_storage;  // zeroed: every entry starts black with no flags
};

// The system palette's entries into `logical`; false when the display does not give all 256.
bool read_system_palette(Logical_Palette& logical) {
  CDC screen;
  if (!screen.CreateCompatibleDC(nullptr)) return false;
  const UINT read = GetSystemPaletteEntries(screen.GetSafeHdc(), 0, kEntryCount, logical.entries());
  screen.DeleteDC();
  return read == kEntryCount;
}

// The host's colour cube at kCubeFirstIndex and the grey ramp after it, as the host's palette holds
// them, into `logical` with PC_NOCOLLAPSE so that they keep their own entries when realised.
void add_cube_and_ramp(Logical_Palette& logical) {
  KT_Color_Cube cube(KT_Int_RGB(2, 2, 2), 1.0f, 0);
  cube.set_sizes(KT_Int_RGB(kCubeLevels, kCubeLevels, kCubeLevels));
  cube.validate();
  cube.set_first_index(kCubeFirstIndex);
  KT_Palette palette;
  palette.install(cube);  // entries the install leaves out stay black, as the host's palette has them

  const int rampFirst = kCubeFirstIndex + cube.entry_count();
  const int rampLength = kSystemHighFirst - rampFirst;
  for (int i = 0; i < rampLength; ++i) {
    const auto grey = static_cast<uint8_t>(i * 255 / (rampLength - 1));
    palette.set_entry(rampFirst + i, KT_Color(grey, grey, grey, 0xFF));
  }
  for (int index = kCubeFirstIndex; index < kSystemHighFirst; ++index) {
    const KT_Color color = palette.entry(index).color;
    logical.entries()[index] = PALETTEENTRY{color.red, color.green, color.blue, PC_NOCOLLAPSE};
  }
}

}  // namespace

void BuildDialogPalette() {
  if (DialogPalette != nullptr) return;
  Logical_Palette logical;
  if (!read_system_palette(logical)) return;
  try {
    add_cube_and_ramp(logical);
  } catch (const std::bad_alloc&) {
    return;  // the host's palette could not be made: the combos draw without a palette
  }
  auto* palette = new (std::nothrow) CPalette;
  if (palette == nullptr) return;
  if (palette->CreatePalette(logical.header())) {
    DialogPalette = palette;
  } else {
    delete palette;
  }
}

void ResetDialogPalette() {
  delete DialogPalette;
  DialogPalette = nullptr;
}
