// MoveFileExW over rename(2): one step that readers never see half done.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <string>

#include <windows.h>

#include "current_folder.h"
#include "win32_stub/state.h"

namespace {

// Sets the last error and answers FALSE, so each refusal in MoveFileExW below is a single return.
BOOL fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// Maps the errno left by lstat, rename or renameat2 to a Win32 error. Any errno not listed becomes
// ERROR_ACCESS_DENIED, and EEXIST becomes ERROR_ALREADY_EXISTS, which CopyFileW turns into
// ERROR_FILE_EXISTS.
DWORD error_of_rename(int error) {
  switch (error) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    default: return ERROR_ACCESS_DENIED;
  }
}

}  // namespace

BOOL MoveFileExW(LPCWSTR existingFileName, LPCWSTR newFileName, DWORD flags) {
  // Only MOVEFILE_REPLACE_EXISTING is accepted; any other bit fails with ERROR_INVALID_PARAMETER
  // before the names are looked at.
  if ((flags & ~MOVEFILE_REPLACE_EXISTING) != 0) return fail(ERROR_INVALID_PARAMETER);
  const std::optional<std::string> from = win32_path::to_os_file_path(existingFileName);
  const std::optional<std::string> to = win32_path::to_os_file_path(newFileName);
  if (!from || !to) return fail(ERROR_INVALID_NAME);
  // This is checked after both names convert, so a bad name wins over an injected failure; an
  // injected code of 0 means ERROR_ACCESS_DENIED.
  if (const std::optional<long> injected = test_state::injected_failure(win32_stub::kMoveFileExW, existingFileName)) {
    return fail(*injected != 0 ? static_cast<DWORD>(*injected) : DWORD{ERROR_ACCESS_DENIED});
  }
  // Files only: a folder at the old name is not moved.
  struct stat status {};
  // lstat examines a symbolic link at the old name itself, so a link to a folder is not refused
  // here.
  if (lstat(from->c_str(), &status) != 0) return fail(error_of_rename(errno));
  if (S_ISDIR(status.st_mode)) return fail(ERROR_ACCESS_DENIED);
  // rename replaces an existing file at the new name in one step. RENAME_NOREPLACE makes the
  // kernel refuse with EEXIST instead, so there is no gap between a check and the rename.
  const int moved = (flags & MOVEFILE_REPLACE_EXISTING) != 0
                        ? rename(from->c_str(), to->c_str())
                        : renameat2(AT_FDCWD, from->c_str(), AT_FDCWD, to->c_str(), RENAME_NOREPLACE);
  // Names on different file systems give EXDEV, which is reported as ERROR_NOT_SAME_DEVICE;
  // nothing is copied.
  if (moved != 0) return fail(error_of_rename(errno));
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}
