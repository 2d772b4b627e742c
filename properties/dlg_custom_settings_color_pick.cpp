// The custom-properties dialog's colour combos closing up: the chosen colour taken into the slot,
// and "Other Colors" picked with the colour picker library "color.dll" of the host installation.
#include <colorpicker/color_dll.h>
#include <morvaconf/kt_plotter_capabilities.h>
#include <morvaconf/kt_plotter_configuration.h>

#include <optional>
#include <string>

#include "properties/color_index_palette.h"
#include "properties/dialog_palette.h"
#include "properties/dlg_custom_settings.h"
#include "properties/module_folder.h"

namespace {

constexpr wchar_t kColorLibraryName[] = L"color.dll";

// The picker's entry point `name` as a `Function`; null when the library lacks it.
template <typename Function>
Function EntryPoint(HMODULE library, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

// Loads "color.dll" from the host program's own folder by its full path, never along the search
// path, where anyone could have planted a file of that name; prepares the picker after the load.
// Null when the program's folder cannot be had whole or the library does not load.
HMODULE LoadColorLibrary() {
  const std::optional<std::wstring> folder = ModuleFolder(nullptr);
  if (!folder || folder->empty()) return nullptr;
  const HMODULE library = AfxLoadLibrary((*folder + kColorLibraryName).c_str());
  if (library != nullptr) {
    if (const auto init = EntryPoint<InitColorDLLProc>(library, kInitColorDLLName)) init();
  }
  return library;
}

}  // namespace

void CDlgCustomSettings::OnCloseUpColor1() { CloseUpColor(0); }
void CDlgCustomSettings::OnCloseUpColor2() { CloseUpColor(1); }
void CDlgCustomSettings::OnCloseUpColor3() { CloseUpColor(2); }
void CDlgCustomSettings::OnCloseUpColor4() { CloseUpColor(3); }
void CDlgCustomSettings::OnCloseUpColor5() { CloseUpColor(4); }
void CDlgCustomSettings::OnCloseUpColor6() { CloseUpColor(5); }

void CDlgCustomSettings::CloseUpColor(int slot) {
  const KT_Smart_Pointer<KT_Plotter_Capabilities> capabilities =
      m_definition.get() != nullptr ? m_definition->get_plotter_capabilities() : nullptr;
  const KT_Smart_Pointer<KT_Plotter_Configuration> configuration =
      m_definition.get() != nullptr ? m_definition->get_plotter_configuration() : nullptr;
  Color_Slot& color = m_slots[slot];
  CColorComboBox& combo = color.combo;
  if (capabilities.get() == nullptr || configuration.get() == nullptr || combo.GetSafeHwnd() == nullptr ||
      m_color_items[slot].get() == nullptr) {
    return;
  }

  m_pick_color = m_picked_colors[slot];
  const int selected = combo.GetCurSel();
  color.color = static_cast<int32_t>(combo.GetItemData(selected));

  if (selected == color.other_item) {
    // Loaded once per dialog and kept loaded.
    if (m_color_module == nullptr) m_color_module = LoadColorLibrary();
    const auto pick =
        m_color_module != nullptr ? EntryPoint<DoColorDialogProc>(m_color_module, kDoColorDialogName) : nullptr;
    if (pick != nullptr) {
      CDC memory;
      CDC* window = GetDC();
      memory.CreateCompatibleDC(window);
      ReleaseDC(window);
      if (DialogPalette != nullptr) memory.SelectPalette(DialogPalette, FALSE);
      const int32_t current = ColorToPaletteIndex(static_cast<uint32_t>(color.color));
      const int32_t chosen = pick(&memory, current, kColorIndexCount, 0, 0);
      memory.DeleteDC();
      // The picker is outside code: an index beyond the colour table is no choice.
      if (chosen > 0 && chosen != current && chosen < kColorIndexCount) {
        color.color = static_cast<int32_t>(ColorIndexPalette[chosen]);
        combo.SetOtherColor(color.color);
        m_pick_color = color.color;
      }
    }
  }

  // "Other Colors" always carries the combo's colour (the eight-item combos have no such item).
  combo.SetItemData(color.other_item, static_cast<uint32_t>(color.color));
  SelectFixedColorItem(combo, static_cast<uint32_t>(color.color));
  m_picked_colors[slot] = m_pick_color;
}
