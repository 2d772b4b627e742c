// PM_DRC_Path: where the DRC model file of a driver lies.
#include <windows.h>

#include <morvaloc.h>

#include "morvamdlx/pm_drc_caps_loader.h"

bool PM_DRC_Path(const wchar_t* driver_path, int host_major, KT_String& drc_path) {
  drc_path.copy(L"");
  if (driver_path == nullptr || driver_path[0] == L'\0') return false;
  wchar_t drive[_MAX_DRIVE];
  wchar_t folder[_MAX_DIR];
  wchar_t stem[_MAX_FNAME];
  if (_wsplitpath_s(driver_path, drive, _MAX_DRIVE, folder, _MAX_DIR, stem, _MAX_FNAME, nullptr, 0) != 0) return false;
  KT_String path(drive);
  path.concatenate(folder);
  // Host 10 keeps the model file beside the driver; later hosts in the language folder.
  if (host_major > 10) {
    path.concatenate(GetLanguage());
    path.concatenate(L"\\");
  }
  path.concatenate(stem);
  path.concatenate(L".DRC");
  drc_path.copy(path);
  return true;
}
