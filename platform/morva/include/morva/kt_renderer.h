// The renderer's side of the action table: calls the hook bound to an action with its own
// signature (used by the tests and the host program to draw through a device).
#pragma once

#include <utility>

#include "morva/kt_actions.h"
#include "morva/kt_renderer_data.h"

// Calls the hook bound to `Action` of `renderer` with the entry's object and `arguments`, which
// must suit the action's signature; answers true. A disabled action calls nothing and answers
// false. What the hook throws passes through.
template <int32_t Action, class... Arguments>
bool kt_render(const KT_Renderer_Data& renderer, Arguments&&... arguments) {
  static_assert(Action >= 0 && Action < KT_Renderer_Data::kActionCount, "action outside the table");
  const KT_Action_Entry& entry = renderer.get_action(Action);
  if (entry.enabled == 0 || entry.hook == nullptr) return false;
  const auto hook = reinterpret_cast<typename KT_Action_Signature<Action>::Hook>(entry.hook);
  hook(entry.object, std::forward<Arguments>(arguments)...);
  return true;
}
