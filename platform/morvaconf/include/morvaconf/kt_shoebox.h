// The host's shoebox of a plot: KT_Shoebox holds a copy of the application's part,
// KT_Trelcad_Shoebox, which carries the plot's output path and its KT_Abort_Monitor.
#pragma once

#include <cstdint>

#include "morva/kt_string.h"
#include "morvaconf/kt_copyable.h"
#include "morvaconf/kt_exception.h"
#include "morvaconf/kt_smart_pointer.h"

// The abort and progress object of a plot. Copies of a Trelcad shoebox share one monitor, so a
// cancellation set through any of them reaches every holder.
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

  // QUERY_CANCELLED: non-zero when the plot is cancelled. QUERY_WRITE_FAILED: counted, answers 0.
  // Any other query answers 0.
  int32_t query_abort(int32_t query) noexcept;

  // Cancels the plot (true) or withdraws a cancellation (false); drops a pending cancel_at_query.
  void set_cancelled(bool cancelled) noexcept;
  bool is_cancelled() const noexcept { return m_cancelled; }
  // The `nth` QUERY_CANCELLED from now (n >= 1) and every later one answer cancelled; n <= 0 drops
  // a pending one.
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

class MORVA_API KT_Trelcad_Shoebox : public KT_Copyable<KT_Trelcad_Shoebox> {
 public:
  // An empty path and a monitor of its own. Throws std::bad_alloc when the monitor cannot be made.
  KT_Trelcad_Shoebox();
  // Copies the path and shares the other's monitor. Throws std::bad_alloc when memory runs out.
  KT_Trelcad_Shoebox(const KT_Trelcad_Shoebox&) = default;
  ~KT_Trelcad_Shoebox() override;

  // The path text: the plot's output path. A path whose last part is a file name sends the output
  // to that file; a folder ("c:\") or an empty path sends it to the printer. Keeps a copy (null:
  // empty); throws std::bad_alloc when memory runs out.
  void set_output_path(const wchar_t* path) { m_output_path.copy(path); }
  // "" when unset, never null.
  const wchar_t* get_output_path() const noexcept { return m_output_path.text(); }
  // The plot's monitor; never null. It lives while any copy of this shoebox holds it.
  KT_Abort_Monitor* get_abort_monitor() const noexcept { return m_abort_monitor.get(); }

 private:
  KT_String m_output_path;
  KT_Smart_Pointer<KT_Abort_Monitor> m_abort_monitor;
};

class MORVA_API KT_Shoebox : public KT_Copyable<KT_Shoebox> {
 public:
  KT_Shoebox() = default;
  // Copies the application's part too. Throws std::bad_alloc when memory runs out.
  KT_Shoebox(const KT_Shoebox& other);
  ~KT_Shoebox() override;

  // The application-shoebox setter: keeps a copy of `application` (null: none). Throws KT_Error
  // 100 when the copy cannot be made; the previous one is kept then.
  void set_application_shoebox(const KT_Trelcad_Shoebox* application);
  // A new holder of the application's part (output path and abort monitor); empty when unset.
  KT_Smart_Pointer<KT_Trelcad_Shoebox> get_application_data() const { return m_application; }

 private:
  KT_Smart_Pointer<KT_Trelcad_Shoebox> m_application;
};
