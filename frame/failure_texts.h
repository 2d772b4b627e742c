// What goes into a failure record: message and detail ids, the sources' revision texts, the
// source names used as origin or item, and detail texts loaded from the resource library.
#pragma once

#include <windows.h>

// Message ids: string-table ids of the resource library.
inline constexpr int kMessageMemoryAllocation = 100;       // a host object cannot be made
inline constexpr int kMessageUnexpectedNull = 101;         // a host object the device needs is missing
inline constexpr int kMessageDeviceInitialization = 102;   // device set-up and draw hooks (severe)
inline constexpr int kMessageDriverInitialization = 103;   // the definition's meta capabilities
inline constexpr int kMessageFileWriterLoad = 104;         // the print-module job and plotter output

// Detail ids: strings loaded as the item text of a record.
inline constexpr UINT kDetailMemoryAllocation = 100;
inline constexpr UINT kDetailImageCreation = 107;
inline constexpr UINT kDetailImageInvalid = 108;
inline constexpr UINT kDetailWriteContext = 109;
inline constexpr UINT kDetailPaletteInstall = 115;
inline constexpr UINT kDetailColorSystem = 116;

// The plug-in's sources that throw records.
enum class Source { raster, rasterdraw, rasterplcaps, rasterplcfg, rasterpldef };

// The source's revision text, such as "$Workfile: raster $ $Revision: 37 $". A static text.
const wchar_t* SourceRevision(Source source);
// The source's name as the origin or item of a record: "raster", or ".\raster" in host-10 builds.
// A static text that outlives every record.
const wchar_t* SourceOrigin(Source source);

// A detail text loaded from the resource library (GetResourceDll); empty when the string is missing.
class Detail_Text {
 public:
  static constexpr int kSize = 4096;  // characters, terminator included

  explicit Detail_Text(UINT id);
  const wchar_t* text() const noexcept { return m_text; }

 private:
  wchar_t m_text[kSize];
};
