// The build's help file, which the definition names to the host and the custom-properties dialog
// opens: "drv_zarvo_lx9r_" followed by the build's language code, then ".chm".
#pragma once

inline constexpr wchar_t kHelpFileName[] = L"drv_zarvo_lx9r_" LX9R_LANGUAGE L".chm";
