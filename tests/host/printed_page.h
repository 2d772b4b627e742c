// What the host tests know of a printed page: its colours as the stream decoder gives them (red in
// the lowest byte) and the geometry of A4_Roll_Paper_Portrait.
#pragma once

#include <cstdint>

namespace printed_page {

constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kBlack = 0x00000000;
constexpr uint32_t kRed = 0x000000FF;
constexpr uint32_t kBlue = 0x00FF0000;

// A4_Roll_Paper_Portrait: the page's last renderer row (page row r shows renderer row height - r;
// the row y = 0 lies below the page) and the band width (printed columns 0 to band - 1), at 360
// and 720 dpi.
constexpr int32_t kA4Height360 = 4124;
constexpr int32_t kA4Band360 = 2891;
constexpr int32_t kA4Height720 = 8249;

}  // namespace printed_page
