// What a module image carries besides its code: its entry point and its resource section.
// The resource compiler and the class library's DLL start-up use this header; the loader
// (LoadLibraryW and friends) reads it. Plug-in code never includes it.
//
// Resource section layout (all integers little-endian 32-bit unsigned, every field 4-aligned):
//   header   magic "W32RSRC\x1A" (8 bytes), format version (1), total size in bytes, entry count
//   entries  per resource: type, id, offset of the payload from the start of the section, size
//   payloads in any order, each starting 4-aligned
// A text inside a payload is its length in UTF-16 code units, then the code units (no terminator),
// padded with zeros to a 4-byte boundary.
//
// Payloads by type:
//   RT_STRING   one resource per string id: the string's UTF-16 code units (no length, no terminator)
//   RT_BITMAP   width, height, bits per pixel (8), palette count (1..256), the palette as
//               0x00RRGGBB values, then height rows of width bytes, top row first
//   RT_DIALOG   style, x, y, cx, cy (signed, dialog units), caption text, font points, font face
//               text, control count, then per control: class text, text, image id (the bitmap a
//               picture control shows, 0 for none), control id (signed), style, x, y, cx, cy
//   RT_VERSION  file version MS, LS, product version MS, LS, file type, translation count, the
//               translations (language | code page << 16), string-table count, then per table:
//               its key (language << 16 | code page), pair count, pairs of key text and value text.
//               A translation count of kNoTranslationList (no translations follow) means that the
//               version resource has no translation list at all, which differs from an empty one.
#pragma once

#include <windows.h>

#define RT_BITMAP 2u
#define RT_DIALOG 5u
#define RT_STRING 6u
#define RT_VERSION 16u

namespace win32_image {

inline constexpr unsigned char kSectionMagic[8] = {'W', '3', '2', 'R', 'S', 'R', 'C', 0x1A};
inline constexpr uint32_t kSectionFormat = 1;
inline constexpr size_t kHeaderSize = 20;
inline constexpr size_t kEntrySize = 16;
inline constexpr uint32_t kNoTranslationList = 0xFFFFFFFF;

typedef BOOL (*EntryPoint)(HINSTANCE instance, DWORD reason, LPVOID reserved);

// Called from a module's static initialisation: `anchor` is any address inside the module, which
// tells the loader which module the section or entry point belongs to. The section must stay valid
// while the module is loaded; the loader checks it like any other outside data.
WIN32_API void register_resource_section(const void* anchor, const unsigned char* section, size_t size);
WIN32_API void register_entry_point(const void* anchor, EntryPoint entry);
// Called from the module's static destruction.
WIN32_API void unregister_module(const void* anchor);

// A resource of a loaded module: its payload, or {null, 0} with ERROR_RESOURCE_*_NOT_FOUND.
struct Resource {
  const unsigned char* data;
  size_t size;
};
WIN32_API Resource find_resource(HMODULE module, uint32_t type, uint32_t id);

}  // namespace win32_image
