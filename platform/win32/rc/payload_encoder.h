// Turns the resources of a script into section entries, one payload layout per resource type
// (layouts in win32_image.h).
#pragma once

#include <map>
#include <vector>

#include "resource_model.h"
#include "section_writer.h"

namespace win32_rc {

// Each throws std::length_error for a text past kMaxTextUnits; encode_bitmap throws
// std::invalid_argument for an image whose palette, pixel count or pixel values do not fit.
std::vector<unsigned char> encode_string(const std::u16string& text);
std::vector<unsigned char> encode_bitmap(const Image& image);
std::vector<unsigned char> encode_dialog(const Dialog& dialog);
std::vector<unsigned char> encode_version(const VersionInfo& version);

// Every resource of `script`; `images` holds the image of each bitmap id the script names.
// Throws std::invalid_argument when an image is missing.
std::vector<SectionEntry> encode_script(const Script& script, const std::map<uint32_t, Image>& images);

}  // namespace win32_rc
