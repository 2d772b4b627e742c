// The media-size tables, the host's media names of their rows and the media sources' job-block
// values (English build: the host's media names are those of its language).
#include "driver/media_sizes.h"

#include <iterator>

namespace {

// Sizes are in 1/360 inch. In every named row the printable size is the paper size less 84 each
// way: Letter 3060 x 3960 gives 2976 x 3876. Landscape rows swap the width and height of their
// portrait row and take paper code 256.
const MediaSizeEntry RollPaperSizes[13] = {
    {L"Letter Roll Paper", 1, 3060, 3960, 2976, 3876},
    {L"A4 Roll Paper Portrait", 9, 2976, 4209, 2892, 4125},
    {L"A4 Roll Paper Landscape", 256, 4209, 2976, 4125, 2892},
    {L"A3 Roll Paper Portrait", 8, 4209, 5953, 4125, 5869},
    {L"A3 Roll Paper Landscape", 256, 5953, 4209, 5869, 4125},
    {L"A2 Roll Paper Portrait", 257, 5953, 8419, 5869, 8335},
    {L"ANSI B Roll Paper Portrait", 262, 3960, 6120, 3876, 6036},
    {L"ANSI B Roll Paper Landscape", 256, 6120, 3960, 6036, 3876},
    {L"ANSI C Roll Paper Portrait", 261, 6120, 7920, 6036, 7836},
    {L"ARCH A Roll Paper Portrait", 256, 3240, 4320, 3156, 4236},
    {L"ARCH A Roll Paper Landscape", 256, 4320, 3240, 4236, 3156},
    {L"ARCH B Roll Paper Portrait", 256, 4320, 6480, 4236, 6396},
    {L"UserDefined", 256, 0, 0, 0, 0},
};

// Every row has paper code 256. The printable width is the paper width plus 84 (Letter 3060 gives
// 3144), and the printable height equals the height. Heights are 28 or 29 above the matching
// bordered rows (Letter 3960 gives 3988).
const MediaSizeEntry RollBorderlessSizes[11] = {
    {L"Letter Roll Borderless Portrait", 256, 3060, 3988, 3144, 3988},
    {L"A4 Roll Borderless Portrait", 256, 2976, 4238, 3060, 4238},
    {L"A4 Roll Borderless Landscape", 256, 4209, 3005, 4293, 3005},
    {L"A3 Roll Borderless Portrait", 256, 4209, 5981, 4293, 5981},
    {L"A3 Roll Borderless Landscape", 256, 5953, 4238, 6037, 4238},
    {L"A2 Roll Borderless Portrait", 256, 5953, 8447, 6037, 8447},
    {L"ANSI B Roll Borderless Landscape", 256, 6120, 3988, 6204, 3988},
    {L"ANSI C Roll Borderless Portrait", 256, 6120, 7948, 6204, 7948},
    {L"ARCH A Roll Borderless Landscape", 256, 4320, 3268, 4404, 3268},
    {L"ARCH B Roll Borderless Portrait", 256, 4320, 6508, 4404, 6508},
    {L"UserDefined", 256, 0, 0, 0, 0},
};

// The named rows repeat the portrait rows of RollPaperSizes, with the same codes and sizes, under
// manual-feed names. There are no landscape rows.
const MediaSizeEntry ManualFeedSizes[9] = {
    {L"Letter Manual Feed", 1, 3060, 3960, 2976, 3876},
    {L"A4 Manual Feed", 9, 2976, 4209, 2892, 4125},
    {L"A3 Manual Feed", 8, 4209, 5953, 4125, 5869},
    {L"A2 Manual Feed", 257, 5953, 8419, 5869, 8335},
    {L"ANSI B Manual Feed", 262, 3960, 6120, 3876, 6036},
    {L"ANSI C Manual Feed", 261, 6120, 7920, 6036, 7836},
    {L"ARCH A Manual Feed", 256, 3240, 4320, 3156, 4236},
    {L"ARCH B Manual Feed", 256, 4320, 6480, 4236, 6396},
    {L"UserDefined", 256, 0, 0, 0, 0},
};

// Row for row, the same codes and sizes as ManualFeedSizes, under paper-tray names.
const MediaSizeEntry PaperTraySizes[9] = {
    {L"Letter Paper Tray", 1, 3060, 3960, 2976, 3876},
    {L"A4 Paper Tray", 9, 2976, 4209, 2892, 4125},
    {L"A3 Paper Tray", 8, 4209, 5953, 4125, 5869},
    {L"A2 Paper Tray", 257, 5953, 8419, 5869, 8335},
    {L"ANSI B Paper Tray", 262, 3960, 6120, 3876, 6036},
    {L"ANSI C Paper Tray", 261, 6120, 7920, 6036, 7836},
    {L"ARCH A Paper Tray", 256, 3240, 4320, 3156, 4236},
    {L"ARCH B Paper Tray", 256, 4320, 6480, 4236, 6396},
    {L"UserDefined", 256, 0, 0, 0, 0},
};

// Name i stands for row i of RollPaperSizes and is that row's name with underscores for spaces;
// UserDefined has no name.
const wchar_t* const RollPaperMediaNames[] = {
    L"Letter_Roll_Paper",
    L"A4_Roll_Paper_Portrait",
    L"A4_Roll_Paper_Landscape",
    L"A3_Roll_Paper_Portrait",
    L"A3_Roll_Paper_Landscape",
    L"A2_Roll_Paper_Portrait",
    L"ANSI_B_Roll_Paper_Portrait",
    L"ANSI_B_Roll_Paper_Landscape",
    L"ANSI_C_Roll_Paper_Portrait",
    L"ARCH_A_Roll_Paper_Portrait",
    L"ARCH_A_Roll_Paper_Landscape",
    L"ARCH_B_Roll_Paper_Portrait",
};

// Ten names for the ten named rows of RollBorderlessSizes, in the same order.
const wchar_t* const RollBorderlessMediaNames[] = {
    L"Letter_Roll_Borderless_Portrait",
    L"A4_Roll_Borderless_Portrait",
    L"A4_Roll_Borderless_Landscape",
    L"A3_Roll_Borderless_Portrait",
    L"A3_Roll_Borderless_Landscape",
    L"A2_Roll_Borderless_Portrait",
    L"ANSI_B_Roll_Borderless_Landscape",
    L"ANSI_C_Roll_Borderless_Portrait",
    L"ARCH_A_Roll_Borderless_Landscape",
    L"ARCH_B_Roll_Borderless_Portrait",
};

// Eight names in the order of ManualFeedSizes; the paper-tray names below follow PaperTraySizes in
// the same way.
const wchar_t* const ManualFeedMediaNames[] = {
    L"Letter_Manual_Feed",
    L"A4_Manual_Feed",
    L"A3_Manual_Feed",
    L"A2_Manual_Feed",
    L"ANSI_B_Manual_Feed",
    L"ANSI_C_Manual_Feed",
    L"ARCH_A_Manual_Feed",
    L"ARCH_B_Manual_Feed",
};

const wchar_t* const PaperTrayMediaNames[] = {
    L"Letter_Paper_Tray",
    L"A4_Paper_Tray",
    L"A3_Paper_Tray",
    L"A2_Paper_Tray",
    L"ANSI_B_Paper_Tray",
    L"ANSI_C_Paper_Tray",
    L"ARCH_A_Paper_Tray",
    L"ARCH_B_Paper_Tray",
};

// The media-size table of `sizes` and its names, each name standing for the row of its position.
template <int Rows, int Names>
constexpr MediaSourceInfo source(const wchar_t* host_name, const MediaSizeEntry (&sizes)[Rows],
                                 const wchar_t* const (&names)[Names], int32_t source_code, uint32_t media_flags,
                                 uint32_t media_flags_yes, bool borderless) {
  // Ties each names table to its sizes table: a row added without its host name, or a name without
  // its row, stops the build.
  static_assert(Names == Rows - 1, "every row but UserDefined has a host media name");
  // size_count takes Rows, so it counts UserDefined and is one more than the number of names.
  return MediaSourceInfo{host_name, sizes, Rows, names, source_code, media_flags, media_flags_yes, borderless};
}

}  // namespace

// The order follows Media_Source, so the index equals the enum value. Roll paper's two flag words
// differ by 0x20. The borderless source adds 0x401 to both and is the only one marked borderless.
// Manual feed and tray use 0x80000010 whichever way the yes/no setting stands.
const MediaSourceInfo MediaSources[kMediaSourceCount] = {
    source(L"P0", RollPaperSizes, RollPaperMediaNames, 530, 0x80000000u, 0x80000020u, false),
    source(L"P1", RollBorderlessSizes, RollBorderlessMediaNames, 256, 0x80000401u, 0x80000421u, true),
    source(L"P2", ManualFeedSizes, ManualFeedMediaNames, 4, 0x80000010u, 0x80000010u, false),
    source(L"P3", PaperTraySizes, PaperTrayMediaNames, 7, 0x80000010u, 0x80000010u, false),
};

const MediaSourceInfo* MediaSourceAt(int32_t media_source) noexcept {
  // Checks both ends against the array's own length of 4, so negative values and values from 4
  // upward give null instead of a table entry.
  if (media_source < 0 || media_source >= static_cast<int32_t>(std::size(MediaSources))) return nullptr;
  return &MediaSources[media_source];
}
