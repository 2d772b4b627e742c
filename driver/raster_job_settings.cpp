// The job settings of a page: colour output, media source, paper index and copies, read from the
// own definition's configuration at every page start.
#include <cwchar>

#include "driver/job_configuration.h"
#include "driver/media_sizes.h"
#include "driver/raster.h"

namespace {

// Colour depths that print in colour; every other depth (the negative grey ones too) is monochrome.
constexpr int32_t kColourDepths[] = {4, 256};

constexpr wchar_t kUserSizePrefix[] = L"User-";

// True when `name` begins with the whole of `prefix` (case-sensitive).
bool begins_with(const wchar_t* name, const wchar_t* prefix) {
  return std::wcsncmp(name, prefix, std::wcslen(prefix)) == 0;
}

}  // namespace

void RASTER_Driver::read_color_output() {
  const int32_t depth = required_color_settings(plotter_definition(), L"RASTER_Driver::read_color_output")
                            ->get_color_depth();
  m_color_output = 0;
  for (int32_t colour : kColourDepths) {
    if (depth == colour) m_color_output = 1;
  }
}

void RASTER_Driver::read_media_source() {
  const KT_Smart_Pointer<KT_Media_Configuration> media =
      required_media_configuration(plotter_definition(), L"RASTER_Driver::read_media_source");
  m_media_source = static_cast<int32_t>(Media_Source::roll_paper);
  for (int32_t source = 0; source < kMediaSourceCount; ++source) {
    if (std::wcscmp(media->get_source_name(), MediaSources[source].host_name) == 0) m_media_source = source;
  }
}

void RASTER_Driver::read_paper_size() {
  const KT_Smart_Pointer<KT_Media_Configuration> media =
      required_media_configuration(plotter_definition(), L"RASTER_Driver::read_paper_size");
  const wchar_t* name = media->get_media_size_name();
  if (begins_with(name, kUserSizePrefix)) name = kUserDefinedMediaName;
  if (m_print_settings.device_id != 0) return;
  const MediaSourceInfo* source = MediaSourceAt(m_media_source);
  if (source == nullptr) return;
  // Every name is tried: a later one that also begins the media name wins.
  for (int32_t row = 0; row + 1 < source->size_count; ++row) {
    if (begins_with(name, source->host_media_names[row])) m_paper_index = row;
  }
  if (begins_with(name, kUserDefinedMediaName)) m_paper_index = source->size_count - 1;
}

void RASTER_Driver::read_copies() {
  m_copies = required_media_configuration(plotter_definition(), L"RASTER_Driver::read_copies")->get_copies();
}
