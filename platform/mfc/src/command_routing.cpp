// Message-map lookup and the routing of commands and notifications to their handlers.
#include "message_map.h"

namespace mfc_maps {

// The walk starts at the object's own map and follows pfnGetBaseMap until null, scanning each map
// up to its AfxSig_end sentinel. The first match wins, so a derived class's entry hides a base
// entry. Ids match an inclusive range: an entry covering 100 to 105 takes id 103.
const AFX_MSGMAP_ENTRY* find_entry(const CCmdTarget& target, UINT message, UINT code, UINT id) {
  for (const AFX_MSGMAP* map = target.GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->nSig != AfxSig_end; ++entry) {
      if (entry->nMessage == message && entry->nCode == code && entry->nID <= id && id <= entry->nLastID) return entry;
    }
  }
  return nullptr;
}

}  // namespace mfc_maps

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void*) {
  // When the high word of nCode is WM_NOTIFY, only notify entries are searched. The low word is
  // the notification code matched against nCode.
  const UINT message = HIWORD(nCode) == WM_NOTIFY ? WM_NOTIFY : WM_COMMAND;
  const AFX_MSGMAP_ENTRY* entry = mfc_maps::find_entry(*this, message, LOWORD(nCode), nID);
  if (!entry) return FALSE;
  auto* notify = static_cast<AFX_NOTIFY*>(pExtra);
  // FALSE means "not handled", so the caller can keep routing. That is the answer for an unknown
  // signature, and for a notify handler with no AFX_NOTIFY in pExtra.
  switch (entry->nSig) {
    case AfxSig_vv:
      (this->*mfc_maps::handler_of<void (CCmdTarget::*)()>(*entry))();
      return TRUE;
    case AfxSig_vw:
      (this->*mfc_maps::handler_of<void (CCmdTarget::*)(UINT)>(*entry))(nID);
      return TRUE;
    case AfxSig_vNMHDRpl:
      if (!notify) return FALSE;
      (this->*mfc_maps::handler_of<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(*entry))(notify->pNMHDR, notify->pResult);
      return TRUE;
    case AfxSig_vwNMHDRpl:
      if (!notify) return FALSE;
      (this->*mfc_maps::handler_of<void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(*entry))(nID, notify->pNMHDR,
                                                                                          notify->pResult);
      return TRUE;
    default:
      return FALSE;
  }
}
