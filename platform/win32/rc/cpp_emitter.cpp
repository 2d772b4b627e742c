// C++ source generation for a resource section.
#include "cpp_emitter.h"

namespace win32_rc {

std::string emit_cpp(const std::vector<unsigned char>& section, std::string_view source_name) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(section.size() * 6 + 1024);
  out += "// Resource section compiled by win32_rc from ";
  out += source_name;
  out += "; generated, do not edit.\n";
  out += "#include <win32_image.h>\n\nnamespace {\n\n";
  out += "alignas(4) __attribute__((used)) const unsigned char kResourceSection[" + std::to_string(section.size()) +
         "] = {";
  for (size_t i = 0; i < section.size(); ++i) {
    out += i % 16 == 0 ? "\n    " : " ";
    out += "0x";
    out += kHex[section[i] >> 4];
    out += kHex[section[i] & 0xF];
    out += ',';
  }
  out += "\n};\n\n";
  out +=
      "// Registers the section while the module is loaded; the array's address identifies the module.\n"
      "struct ResourceSectionRegistration {\n"
      "  ResourceSectionRegistration() {\n"
      "    win32_image::register_resource_section(&kResourceSection, kResourceSection, sizeof kResourceSection);\n"
      "  }\n"
      "  ~ResourceSectionRegistration() { win32_image::unregister_module(&kResourceSection); }\n"
      "};\n\n"
      "const ResourceSectionRegistration registration;\n\n"
      "}  // namespace\n";
  return out;
}

}  // namespace win32_rc
