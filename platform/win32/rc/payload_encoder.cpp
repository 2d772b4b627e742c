// Payload layouts of strings, bitmaps, dialogs and version blocks.
#include "payload_encoder.h"

#include <win32_image.h>

#include <stdexcept>

namespace win32_rc {

std::vector<unsigned char> encode_string(const std::u16string& text) {
  // A string payload holds only its UTF-16 units, with no length field or padding; the section
  // entry's size gives the length. The limit is checked here because units() checks none.
  if (text.size() > kMaxTextUnits) throw std::length_error("string longer than the resource limit");
  PayloadWriter out;
  out.units(text);
  return out.data();
}

std::vector<unsigned char> encode_bitmap(const Image& image) {
  // The palette must hold 1 to 256 entries. The pixel count must equal width times height,
  // multiplied in 64 bits so large sizes cannot wrap. Example: 16 by 16 needs exactly 256 pixels.
  if (image.palette.empty() || image.palette.size() > 256 ||
      image.pixels.size() != uint64_t{image.width} * image.height) {
    throw std::invalid_argument("inconsistent image");
  }
  // Each index must fall inside the palette. With a full 256-entry palette, every byte value
  // passes.
  for (uint8_t index : image.pixels) {
    if (index >= image.palette.size()) throw std::invalid_argument("pixel outside the palette");
  }
  PayloadWriter out;
  out.u32(image.width);
  out.u32(image.height);
  out.u32(8);
  out.u32(static_cast<uint32_t>(image.palette.size()));
  for (uint32_t colour : image.palette) out.u32(colour);
  // Pixels follow the palette at one byte each, with no row padding. The payload may end
  // unaligned; write_section pads between payloads.
  out.bytes(image.pixels);
  return out.data();
}

std::vector<unsigned char> encode_dialog(const Dialog& dialog) {
  PayloadWriter out;
  out.u32(dialog.style);
  out.i32(dialog.x);
  out.i32(dialog.y);
  out.i32(dialog.cx);
  out.i32(dialog.cy);
  // Each text() call writes a length, the units and padding to 4, so the fields after it stay
  // 4-aligned.
  out.text(dialog.caption);
  out.u32(dialog.font_points);
  out.text(dialog.font_face);
  out.u32(static_cast<uint32_t>(dialog.controls.size()));
  for (const Control& control : dialog.controls) {
    out.text(control.class_name);
    out.text(control.text);
    out.u32(control.image_id);
    out.i32(control.id);
    out.u32(control.style);
    out.i32(control.x);
    out.i32(control.y);
    out.i32(control.cx);
    out.i32(control.cy);
  }
  return out.data();
}

std::vector<unsigned char> encode_version(const VersionInfo& version) {
  PayloadWriter out;
  out.u32(version.file_version_ms);
  out.u32(version.file_version_ls);
  out.u32(version.product_version_ms);
  out.u32(version.product_version_ls);
  out.u32(version.file_type);
  // A present but empty list writes a count of 0. An absent one writes kNoTranslationList in the
  // count's place, so the two cases stay distinct.
  if (version.translations) {
    out.u32(static_cast<uint32_t>(version.translations->size()));
    for (uint32_t translation : *version.translations) out.u32(translation);
  } else {
    out.u32(win32_image::kNoTranslationList);
  }
  out.u32(static_cast<uint32_t>(version.tables.size()));
  for (const VersionTable& table : version.tables) {
    out.u32(table.key);
    out.u32(static_cast<uint32_t>(table.pairs.size()));
    // Each key and value is written as its own padded text, in the order the table holds them.
    for (const auto& [key, value] : table.pairs) {
      out.text(key);
      out.text(value);
    }
  }
  return out.data();
}

std::vector<SectionEntry> encode_script(const Script& script, const std::map<uint32_t, Image>& images) {
  std::vector<SectionEntry> entries;
  // Entries come out grouped by kind in script order. write_section sorts them, so this order does
  // not reach the section.
  for (const StringEntry& entry : script.strings) entries.push_back({RT_STRING, entry.id, encode_string(entry.text)});
  for (const BitmapEntry& entry : script.bitmaps) {
    const auto image = images.find(entry.id);
    // The lookup runs per bitmap entry, so images under ids the script does not name are never
    // encoded.
    if (image == images.end()) throw std::invalid_argument("no image for bitmap " + std::to_string(entry.id));
    entries.push_back({RT_BITMAP, entry.id, encode_bitmap(image->second)});
  }
  for (const Dialog& dialog : script.dialogs) entries.push_back({RT_DIALOG, dialog.id, encode_dialog(dialog)});
  for (const VersionInfo& version : script.versions)
    entries.push_back({RT_VERSION, version.id, encode_version(version)});
  return entries;
}

}  // namespace win32_rc
