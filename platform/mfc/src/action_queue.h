// The stand-in's side of the user-action queues and the modal-run record (mfc_stub/state.h).
#pragma once

#include <mfc_stub/state.h>

#include <optional>

namespace mfc_stub::detail {

// The first queue of `templateId`, taken out; none when nothing is queued for it.
std::optional<std::vector<User_Action>> take_actions(UINT templateId);
void record_run(const Modal_Run& run);

}  // namespace mfc_stub::detail
