// The media-size tables of the four media sources, the host's media names that select their rows,
// and what each source puts into the job block.
#pragma once

#include <cstdint>

// Wide characters of a media-size name, terminator included.
inline constexpr int kMediaSizeNameLength = 60;

// One row: a name (zero-filled), the paper code and the sizes in 1/360 inch. The last row of each
// table is "UserDefined" with code 256 and no sizes; its sizes come from the media configuration.
struct MediaSizeEntry {
  wchar_t name[kMediaSizeNameLength];
  int32_t paper_code;
  int32_t width;
  int32_t height;
  int32_t printable_width;
  int32_t printable_height;
};

inline constexpr wchar_t kUserDefinedMediaName[] = L"UserDefined";

enum class Media_Source : int32_t { roll_paper = 0, roll_borderless = 1, manual_feed = 2, paper_tray = 3 };
inline constexpr int kMediaSourceCount = 4;

// A media source: its table, the host's media names of every row but the last (same order), and
// its job-block values.
struct MediaSourceInfo {
  const wchar_t* host_name;  // "P0" to "P3"
  const MediaSizeEntry* sizes;
  int32_t size_count;  // rows, "UserDefined" included
  const wchar_t* const* host_media_names;  // size_count - 1 names
  int32_t source_code;
  uint32_t media_flags;  // with the media configuration's yes/no setting off
  uint32_t media_flags_yes;  // with it on
  bool borderless;  // the margin goes into the borderless field; user sizes lose it across
};

// Index = media source.
extern const MediaSourceInfo MediaSources[kMediaSourceCount];

// The source of `media_source`; null outside 0 to 3.
const MediaSourceInfo* MediaSourceAt(int32_t media_source) noexcept;
