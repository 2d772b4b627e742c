// CreateDialogParamW: a modeless dialog and its controls from a dialog template of a module.
#include <win32_image.h>
#include <win32_stub/state.h>

#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "byte_reader.h"
#include "dialog_template.h"
#include "module_table.h"
#include "window_create.h"

namespace {

using win32_windows::DialogTemplate;

// Dialog units to pixels: the stand-in's dialog font is 8 by 16 pixels, so a unit is 2 pixels
// both ways.
constexpr int kPixelsPerUnit = 2;

int to_pixels(int32_t units) { return static_cast<int>(int64_t{units} * kPixelsPerUnit); }

// Whether `module` holds bitmap `id` with its header, palette and rows inside its payload.
bool intact_bitmap(HMODULE module, uint32_t id) {
  const win32_image::Resource found = win32_image::find_resource(module, RT_BITMAP, id);
  win32_image_format::ByteReader in(found.data, found.data ? found.size : 0);
  uint32_t width = 0, height = 0, bits = 0, colours = 0;
  if (!in.u32(width) || !in.u32(height) || !in.u32(bits) || !in.u32(colours)) return false;
  if (width == 0 || height == 0 || bits != 8 || colours == 0 || colours > 256) return false;
  const uint64_t needed = uint64_t{colours} * 4 + uint64_t{width} * height;
  return needed <= in.remaining();
}

// The template and, per control, the bitmap it shows (0: none). Read under the loader lock, which
// keeps the module loaded while its section is read.
std::optional<DialogTemplate> load_template(HINSTANCE instance, uint32_t id, std::vector<UINT>& images) {
  win32_loader::ModuleTable& modules = win32_loader::ModuleTable::instance();
  const std::lock_guard guard(modules.lock());
  const win32_image::Resource found = win32_image::find_resource(instance, RT_DIALOG, id);
  if (!found.data) return std::nullopt;
  std::optional<DialogTemplate> dialog = win32_windows::decode_dialog_template(found.data, found.size);
  if (!dialog) {
    SetLastError(ERROR_BAD_FORMAT);
    return std::nullopt;
  }
  for (const win32_windows::ControlTemplate& control : dialog->controls) {
    const bool picture = (control.style & SS_TYPEMASK) == SS_BITMAP && control.imageId != 0;
    images.push_back(picture && intact_bitmap(instance, control.imageId) ? control.imageId : 0);
  }
  return dialog;
}

// Makes the controls of `dialog` inside `window`; answers the first with a tab stop, or an error
// code when a control could not be made.
std::variant<HWND, DWORD> make_controls(HWND window, HINSTANCE instance, const DialogTemplate& dialog,
                                        const std::vector<UINT>& images) {
  using namespace win32_windows;
  HWND firstTabStop = nullptr;
  for (size_t i = 0; i < dialog.controls.size(); ++i) {
    const ControlTemplate& control = dialog.controls[i];
    WindowSpec spec;
    spec.className = control.className.c_str();
    spec.text = control.text.c_str();
    spec.style = control.style | WS_CHILD;
    spec.x = to_pixels(control.x);
    spec.y = to_pixels(control.y);
    spec.width = to_pixels(control.cx);
    spec.height = to_pixels(control.cy);
    spec.parent = window;
    spec.id = control.id;
    spec.instance = instance;
    const HWND made = create_window(spec);
    if (!made) return GetLastError();
    if (!firstTabStop && (control.style & WS_TABSTOP)) firstTabStop = made;
    if (images[i] != 0) {
      WindowTable& table = WindowTable::instance();
      const std::lock_guard guard(table.lock());
      if (auto* picture = std::get_if<StaticPicture>(&table.find(made)->state)) picture->imageId = images[i];
    }
  }
  return firstTabStop;
}

}  // namespace

extern "C" HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC dialogProc,
                                   LPARAM initParam) {
  using namespace win32_windows;
  if (!templateName || !IS_INTRESOURCE(templateName)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  const uint32_t id = LOWORD(templateName);
  if (const std::optional<long> code = test_state::injected_failure(win32_stub::kCreateDialogParamW, std::to_wstring(id))) {
    SetLastError(*code ? static_cast<DWORD>(*code) : ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  std::vector<UINT> images;
  const std::optional<DialogTemplate> dialog = load_template(instance, id, images);
  if (!dialog) return nullptr;

  WindowSpec spec;
  spec.className = WC_DIALOGW;
  spec.text = dialog->caption.c_str();
  spec.style = dialog->style & ~WS_VISIBLE;  // shown once it is initialised
  spec.x = to_pixels(dialog->x);
  spec.y = to_pixels(dialog->y);
  spec.width = to_pixels(dialog->cx);
  spec.height = to_pixels(dialog->cy);
  spec.parent = parent;
  spec.instance = instance;
  spec.dialogProc = dialogProc;
  const HWND window = create_window(spec);
  if (!window) return nullptr;

  const std::variant<HWND, DWORD> made = make_controls(window, instance, *dialog, images);
  if (const DWORD* error = std::get_if<DWORD>(&made)) {
    DestroyWindow(window);
    SetLastError(*error);
    return nullptr;
  }
  SendMessageW(window, WM_INITDIALOG, reinterpret_cast<WPARAM>(std::get<HWND>(made)), initParam);

  WindowTable& table = WindowTable::instance();
  const std::lock_guard guard(table.lock());
  Window* initialised = table.find(window);
  if (!initialised) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (dialog->style & WS_VISIBLE) show_window(table, *initialised);
  return window;
}
