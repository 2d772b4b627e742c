// Looking handlers up in a message-map chain and calling them by their signature.
#pragma once

#include <afxwin.h>

namespace mfc_maps {

// The first entry of `target`'s map chain, most derived class first, for `message` with `code`
// and control id `id` (0 and 0 for window messages); null when none.
const AFX_MSGMAP_ENTRY* find_entry(const CCmdTarget& target, UINT message, UINT code, UINT id);

// The entry's handler as the member pointer its signature stored (see AfxMsgFn).
template <typename Handler>
Handler handler_of(const AFX_MSGMAP_ENTRY& entry) {
  static_assert(sizeof(Handler) == sizeof(AFX_PMSG));
  Handler handler;
  __builtin_memcpy(&handler, &entry.pfn, sizeof handler);
  return handler;
}

}  // namespace mfc_maps
