// The host's renderer data: the action table and its binding rule.
#include "morva/kt_renderer_data.h"

#include <stdexcept>
#include <string>

namespace {

void check_action(int32_t action) {
  // Any action outside 0 to kActionCount - 1 throws std::out_of_range naming it.
  if (action < 0 || action >= KT_Renderer_Data::kActionCount) {
    throw std::out_of_range("renderer action " + std::to_string(action) + " outside the table");
  }
}

}  // namespace

KT_Renderer_Data::~KT_Renderer_Data() = default;

// The base has no copy to give and answers null.
KT_Renderer_Data* KT_Renderer_Data::clone() const { return nullptr; }

void KT_Renderer_Data::bind_action(int32_t action, const KT_Renderer_Data* object, KT_Action_Hook hook) {
  check_action(action);
  KT_Action_Entry& entry = m_actions[action];
  // A null hook only clears enabled; the entry's object and hook stay as they were.
  if (hook == nullptr) {
    entry.enabled = 0;
    return;
  }
  // A non-null hook replaces the whole entry.
  entry = KT_Action_Entry{object, hook, 0, 1};
}

const KT_Action_Entry& KT_Renderer_Data::get_action(int32_t action) const {
  // Reads get the same range check as binds.
  check_action(action);
  return m_actions[action];
}
