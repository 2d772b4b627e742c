// The host's shoebox of a plot: KT_Shoebox holds a copy of the application's part,
// KT_Trelcad_Shoebox, which carries the plot's output path and its KT_Abort_Monitor.
#pragma once

#include <cstdint>

#include "morva/kt_string.h"
#include "morvaconf/kt_abort_monitor.h"
#include "morvaconf/kt_copyable.h"
#include "morvaconf/kt_exception.h"
#include "morvaconf/kt_smart_pointer.h"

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
