// Parsers of the block statements of a script, called after their keyword.
#pragma once

#include "resource_model.h"
#include "token_stream.h"

namespace win32_rc {

// Ranges the statements share.
inline constexpr int64_t kMinResourceId = 1;
inline constexpr int64_t kMaxResourceId = 65535;

// DIALOG id x, y, cx, cy options BEGIN controls END; `line` is the keyword's.
Dialog parse_dialog(TokenStream& tokens, int line);

// VERSIONINFO id options BEGIN blocks END; `line` is the keyword's.
VersionInfo parse_version(TokenStream& tokens, int line);

}  // namespace win32_rc
