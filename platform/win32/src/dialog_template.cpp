// Decoding of RT_DIALOG payloads.
#include "dialog_template.h"

#include "byte_reader.h"

namespace win32_windows {

namespace {

// The fewest bytes a control takes: two empty texts and seven numbers.
constexpr size_t kSmallestControl = 2 * 4 + 7 * 4;

bool signed_value(win32_image_format::ByteReader& in, int32_t& value) {
  uint32_t raw = 0;
  if (!in.u32(raw)) return false;
  value = static_cast<int32_t>(raw);
  return true;
}

}  // namespace

std::optional<DialogTemplate> decode_dialog_template(const unsigned char* data, size_t size) {
  win32_image_format::ByteReader in(data, size);
  DialogTemplate dialog;
  uint32_t count = 0;
  if (!in.u32(dialog.style) || !signed_value(in, dialog.x) || !signed_value(in, dialog.y) ||
      !signed_value(in, dialog.cx) || !signed_value(in, dialog.cy) || !in.text(dialog.caption) ||
      !in.u32(dialog.fontPoints) || !in.text(dialog.fontFace) || !in.u32(count)) {
    return std::nullopt;
  }
  // The count is checked against what is left before anything is kept for it.
  if (count > in.remaining() / kSmallestControl) return std::nullopt;
  dialog.controls.resize(count);
  for (ControlTemplate& control : dialog.controls) {
    if (!in.text(control.className) || !in.text(control.text) || !in.u32(control.imageId) ||
        !signed_value(in, control.id) || !in.u32(control.style) || !signed_value(in, control.x) ||
        !signed_value(in, control.y) || !signed_value(in, control.cx) || !signed_value(in, control.cy)) {
      return std::nullopt;
    }
  }
  if (in.remaining() != 0) return std::nullopt;
  return dialog;
}

}  // namespace win32_windows
