// KT_Abort_Monitor: the abort and progress object of a plot, which the shoebox's application part
// carries; its answers follow the host's policy (README.md, "Abort monitor").
#pragma once

#include <cstdint>

#include "morva/kt_object.h"

// Copies of a Trelcad shoebox share one monitor, so a cancellation set through any of them reaches
// every holder.
class MORVA_API KT_Abort_Monitor : public KT_Object {
 public:
  enum Query : int32_t {
    QUERY_CANCELLED = 0,     // asks whether the plot is cancelled
    QUERY_WRITE_FAILED = 2,  // reports that a write to the plotter output failed
  };

  KT_Abort_Monitor() = default;
  KT_Abort_Monitor(const KT_Abort_Monitor&) = delete;
  KT_Abort_Monitor& operator=(const KT_Abort_Monitor&) = delete;
  ~KT_Abort_Monitor() override;

  // QUERY_CANCELLED: non-zero when the plot is cancelled. QUERY_WRITE_FAILED: counted and answers
  // 0; the plot is cancelled from then on, since its output is lost. Any other query answers 0.
  int32_t query_abort(int32_t query) noexcept;

  // Cancels the plot (true) or withdraws a cancellation, a failed write's too (false); drops a
  // pending cancel_at_query.
  void set_cancelled(bool cancelled) noexcept;
  bool is_cancelled() const noexcept { return m_cancelled; }
  // The `nth` QUERY_CANCELLED from now (n >= 1) and every later one answer cancelled; n <= 0 drops
  // a pending one. The host's plot (and a test) chooses the query this way.
  void cancel_at_query(long nth) noexcept { m_cancel_in = nth > 0 ? nth : 0; }
  // QUERY_CANCELLED and QUERY_WRITE_FAILED queries received so far.
  long get_cancel_queries() const noexcept { return m_cancel_queries; }
  long get_failed_writes() const noexcept { return m_failed_writes; }

 private:
  bool m_cancelled = false;
  long m_cancel_in = 0;
  long m_cancel_queries = 0;
  long m_failed_writes = 0;
};
