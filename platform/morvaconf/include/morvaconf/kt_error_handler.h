// KT_Error_Handler: where the host's plotter-model parts report failures they do not throw;
// KT_Std_Error_Handler, the standard one, which keeps the message ids it was given.
#pragma once

#include <cstdint>
#include <vector>

#include "morva/kt_object.h"
#include "morvaconf/kt_exception.h"

class MORVA_API KT_Error_Handler {
 public:
  virtual ~KT_Error_Handler() = default;
  // Takes note of `failure`; the record stays the caller's.
  virtual void report(const KT_Exception& failure) = 0;
};

class MORVA_API KT_Std_Error_Handler : public KT_Error_Handler, public KT_Object {
 public:
  KT_Std_Error_Handler() = default;
  ~KT_Std_Error_Handler() override;

  // Keeps the failure's message id. Throws std::bad_alloc when memory runs out.
  void report(const KT_Exception& failure) override;

  int get_report_count() const noexcept { return static_cast<int>(m_message_ids.size()); }
  // Message id of report `index` (oldest first); 0 outside 0 to get_report_count() - 1.
  int32_t get_message_id(int index) const noexcept;

 private:
  std::vector<int32_t> m_message_ids;
};
