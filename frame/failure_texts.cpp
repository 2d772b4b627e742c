// Revision texts and source names of the plug-in's sources, and detail texts from the resource library.
#include "frame/failure_texts.h"

#include <array>
#include <string>

#include "common/host_version.h"
#include "frame/mfcdll1_app.h"

namespace {

struct Source_Texts {
  const wchar_t* name;
  const wchar_t* revision;
};

// In the order of Source.
constexpr Source_Texts kSources[] = {
    {L"raster", L"$Workfile: raster $ $Revision: 37 $"},
    {L"rasterdraw", L"$Workfile: rasterdraw $ $Revision: 33 $"},
    {L"rasterplcaps", L"$Workfile: rasterplcaps $ $Revision: 5 $"},
    {L"rasterplcfg", L"$Workfile: rasterplcfg $ $Revision: 5 $"},
    {L"rasterpldef", L"$Workfile: rasterpldef $ $Revision: 24 $"},
};
constexpr std::size_t kSourceCount = std::size(kSources);

}  // namespace

const wchar_t* SourceRevision(Source source) { return kSources[static_cast<std::size_t>(source)].revision; }

const wchar_t* SourceOrigin(Source source) {
  // Records keep the pointer, so the names are built once and kept for the life of the plug-in.
  static const std::array<std::wstring, kSourceCount> origins = [] {
    std::array<std::wstring, kSourceCount> names;
    for (std::size_t index = 0; index < kSourceCount; ++index) {
      names[index] = std::wstring(source_name_prefix(kBuildHost)) + kSources[index].name;
    }
    return names;
  }();
  return origins[static_cast<std::size_t>(source)].c_str();
}

Detail_Text::Detail_Text(UINT id) {
  if (LoadStringW(GetResourceDll(), id, m_text, kSize) <= 0) m_text[0] = L'\0';
}
