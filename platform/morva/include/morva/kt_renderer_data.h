// KT_Renderer_Data: the host's counted renderer data: the action table, the standard-actions
// switch and the renderer's current options (the first KT_Renderer_Options of a device).
#pragma once

#include <cstdint>

#include "morva/kt_actions.h"
#include "morva/kt_counted.h"
#include "morva/kt_renderer_options.h"

class MORVA_API KT_Renderer_Data : public KT_Counted {
 public:
  // Actions 0 to kActionCount - 1.
  static constexpr int32_t kActionCount = 128;

  // Every action entry zero (disabled), standard actions on, default options.
  KT_Renderer_Data() noexcept = default;
  KT_Renderer_Data(const KT_Renderer_Data&) = delete;
  KT_Renderer_Data& operator=(const KT_Renderer_Data&) = delete;
  ~KT_Renderer_Data() override;

  // Renderer data belong to one device and are never copied: answers null.
  KT_Renderer_Data* clone() const override;

  // Binds `hook` to `action` with `object` as its first argument: writes object, hook, data word 0
  // and enabled 1. A null hook clears only the enabled flag. Throws std::out_of_range for an
  // action outside 0 to kActionCount - 1 (the table is unchanged).
  void bind_action(int32_t action, const KT_Renderer_Data* object, KT_Action_Hook hook);
  // The entry of `action`. Throws std::out_of_range outside 0 to kActionCount - 1.
  const KT_Action_Entry& get_action(int32_t action) const;

  // Whether the renderer's own standard actions serve the actions a device leaves unbound.
  void set_standard_actions(bool on) noexcept { m_standard_actions = on; }
  bool get_standard_actions() const noexcept { return m_standard_actions; }

  // The options the renderer is drawing with now (a device's first KT_Renderer_Options).
  KT_Renderer_Options& current_options() noexcept { return m_current_options; }
  const KT_Renderer_Options& current_options() const noexcept { return m_current_options; }

 private:
  KT_Action_Entry m_actions[kActionCount];
  bool m_standard_actions = true;
  KT_Renderer_Options m_current_options;
};
