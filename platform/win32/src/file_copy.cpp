// CopyFileW: the whole source is read before the destination is touched, and the destination is
// replaced in one step by a new file written beside it.
#include <unistd.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

#include "current_folder.h"
#include "win32_stub/state.h"

namespace {

// The largest source copied; a larger one fails with ERROR_NOT_ENOUGH_MEMORY.
constexpr size_t kMaxCopySize = size_t{64} << 20;
constexpr DWORD kChunk = 64 * 1024;

BOOL fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// The whole file, or none with the last error set.
std::optional<std::vector<char>> read_whole(LPCWSTR fileName) {
  const HANDLE file = CreateFileW(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::vector<char> bytes;
  DWORD error = ERROR_SUCCESS;
  for (;;) {
    const size_t at = bytes.size();
    bytes.resize(at + kChunk);
    DWORD read = 0;
    if (!ReadFile(file, bytes.data() + at, kChunk, &read, nullptr)) {
      error = GetLastError();
      break;
    }
    bytes.resize(at + read);
    if (read == 0) break;
    if (bytes.size() > kMaxCopySize) {
      error = ERROR_NOT_ENOUGH_MEMORY;
      break;
    }
  }
  CloseHandle(file);
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return std::nullopt;
  }
  return bytes;
}

// A name beside `fileName` for the new file, used by no other copy of this or another process.
std::wstring fresh_name(const std::wstring& fileName) {
  static std::atomic<unsigned long> copies{0};
  return fileName + L".copy" + std::to_wstring(getpid()) + L"-" + std::to_wstring(++copies);
}

// Writes `bytes` into a new file `fileName`; FALSE with the last error set, and no file left.
BOOL write_new(const std::wstring& fileName, const std::vector<char>& bytes) {
  const HANDLE file = CreateFileW(fileName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return FALSE;
  DWORD written = 0;
  const bool done = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != FALSE;
  const DWORD error = GetLastError();
  CloseHandle(file);
  if (done) return TRUE;
  DeleteFileW(fileName.c_str());
  return fail(error);
}

}  // namespace

BOOL CopyFileW(LPCWSTR existingFileName, LPCWSTR newFileName, BOOL failIfExists) {
  if (!win32_path::to_os_file_path(existingFileName) || !win32_path::to_os_file_path(newFileName)) {
    return fail(ERROR_INVALID_NAME);
  }
  if (const std::optional<long> injected = test_state::injected_failure(win32_stub::kCopyFileW, existingFileName)) {
    return fail(*injected != 0 ? static_cast<DWORD>(*injected) : DWORD{ERROR_ACCESS_DENIED});
  }
  const std::optional<std::vector<char>> bytes = read_whole(existingFileName);
  if (!bytes) return FALSE;
  const std::wstring fresh = fresh_name(newFileName);
  if (!write_new(fresh, *bytes)) return FALSE;
  if (!MoveFileExW(fresh.c_str(), newFileName, failIfExists ? 0 : MOVEFILE_REPLACE_EXISTING)) {
    const DWORD error = GetLastError();
    DeleteFileW(fresh.c_str());
    return fail(error == ERROR_ALREADY_EXISTS ? DWORD{ERROR_FILE_EXISTS} : error);
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}
