// The colour picker's entry points. Headless: the picker answers the choice a test queued (else
// the index it was given: left without a choice) and records what it was shown.
#include <afxwin.h>
#include <colorpicker/color_dll.h>
#include <colorpicker_stub/state.h>

#include <type_traits>

#define COLOR_DLL_EXPORT extern "C" __attribute__((visibility("default")))

COLOR_DLL_EXPORT void InitColorDLL() { colorpicker_stub::record_init(); }

COLOR_DLL_EXPORT int32_t DoColorDialog(CDC* dc, int32_t index, int32_t count, int32_t reserved1, int32_t reserved2) {
  colorpicker_stub::Color_Dialog_Call call{index, count, reserved1, reserved2, false, false, 0, 0};
  const HDC hdc = dc ? dc->GetSafeHdc() : nullptr;
  if (hdc != nullptr) {
    call.dcGiven = true;
    const HGDIOBJ palette = ::GetCurrentObject(hdc, OBJ_PAL);
    call.paletteSelected = palette != nullptr && palette != ::GetStockObject(DEFAULT_PALETTE);
    if (call.paletteSelected) call.paletteEntries = ::GetPaletteEntries(static_cast<HPALETTE>(palette), 0, 0, nullptr);
  }
  return colorpicker_stub::record_color_dialog(call);
}

// The entry points keep the types the callers look them up with.
static_assert(std::is_same_v<decltype(&InitColorDLL), InitColorDLLProc>);
static_assert(std::is_same_v<decltype(&DoColorDialog), DoColorDialogProc>);
