// File calls on real files: CreateFileW, ReadFile, WriteFile, SetFilePointer, GetFileSize,
// CloseHandle and DeleteFileW, with handles that are checked on every call and never reused.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include <windows.h>

#include "current_folder.h"
#include "regular_file.h"
#include "win32_stub/state.h"

namespace {

// One open file: its descriptor and the access granted at creation, which ReadFile and WriteFile
// check before any I/O.
struct Open_File {
  int fd;
  bool readable;
  bool writable;
  std::wstring path;  // as given, the subject of injected failures
};

// Maps handle values to open files; the mutex guards both the map and next.
struct File_Table {
  std::mutex mutex;
  std::map<uintptr_t, Open_File> files;
  uintptr_t next = 0x1000;  // handle values grow and are never given twice
};

// Never destroyed: files may still be closed while the process ends.
File_Table& table() {
  static File_Table& instance = *new File_Table;
  return instance;
}

// Copies the record of `handle` out of the table; none for an unknown or closed handle.
std::optional<Open_File> find(HANDLE handle) {
  File_Table& t = table();
  const std::lock_guard guard(t.mutex);
  const auto found = t.files.find(reinterpret_cast<uintptr_t>(handle));
  if (found == t.files.end()) return std::nullopt;
  // The copy lets callers do their I/O without holding the table lock.
  return found->second;
}

// Turns an errno into a platform error code; any errno not listed, EACCES included, becomes
// ERROR_ACCESS_DENIED.
DWORD error_of(int error) {
  switch (error) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EEXIST: return ERROR_FILE_EXISTS;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case ENOSPC: return ERROR_DISK_FULL;
    default: return ERROR_ACCESS_DENIED;
  }
}

// Sets the thread's last error and passes the failure value through, so each error path is a
// single return.
template <typename Result>
Result fail(DWORD error, Result answer) {
  SetLastError(error);
  return answer;
}

// The open(2) flags of a creation disposition; -1 for one that the stand-in does not know.
int creation_flags(DWORD disposition) {
  switch (disposition) {
    case CREATE_NEW: return O_CREAT | O_EXCL;  // O_EXCL: a link at the name is never followed
    case CREATE_ALWAYS: return O_CREAT | O_TRUNC;
    case OPEN_EXISTING: return 0;
    default: return -1;
  }
}

// Moves `size` bytes through read(2) or write(2) until all went or the file stops; answers the
// count moved, or none when the OS call failed with nothing moved.
template <typename Transfer>
std::optional<DWORD> transfer_all(DWORD size, Transfer transfer) {
  DWORD done = 0;
  // Short transfers keep looping: a read that gives 6 of 10 bytes and then 0 answers 6. EINTR
  // retries, and an error that comes after some bytes have moved still answers the partial count.
  while (done < size) {
    const ssize_t moved = transfer(done, size - done);
    if (moved < 0 && errno == EINTR) continue;
    if (moved < 0) return done > 0 ? std::optional<DWORD>(done) : std::nullopt;
    if (moved == 0) break;
    done += static_cast<DWORD>(moved);
  }
  return done;
}

}  // namespace

HANDLE CreateFileW(LPCWSTR fileName, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD disposition, DWORD,
                   HANDLE) {
  const bool readable = (access & GENERIC_READ) != 0;
  const bool writable = (access & GENERIC_WRITE) != 0;
  const int creation = creation_flags(disposition);
  // Access must include read or write, and CREATE_ALWAYS, which truncates, also needs write
  // access.
  if ((!readable && !writable) || creation < 0 || (disposition == CREATE_ALWAYS && !writable)) {
    return fail(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
  }
  // The name is resolved before the injection check, so an injected failure only applies to a name
  // that resolves; this also ensures fileName is not null when it is copied below.
  const std::optional<std::string> osPath = win32_path::to_os_file_path(fileName);
  if (!osPath) return fail(ERROR_INVALID_NAME, INVALID_HANDLE_VALUE);
  const std::wstring given(fileName);
  if (const std::optional<long> injected = test_state::injected_failure(win32_stub::kCreateFileW, given)) {
    // A nonzero injected value is the error to report; zero reports ERROR_ACCESS_DENIED.
    return fail(*injected != 0 ? static_cast<DWORD>(*injected) : DWORD{ERROR_ACCESS_DENIED}, INVALID_HANDLE_VALUE);
  }
  const int fd = win32_file::open_regular_file(*osPath, creation | (readable && writable ? O_RDWR
                                                                    : writable        ? O_WRONLY
                                                                                      : O_RDONLY));
  if (fd < 0) return fail(error_of(errno), INVALID_HANDLE_VALUE);
  File_Table& t = table();
  const std::lock_guard guard(t.mutex);
  // Handles advance by 4 from 0x1000, so a closed handle's value is not handed out again and later
  // calls on it fail with ERROR_INVALID_HANDLE.
  const uintptr_t handle = t.next;
  t.next += 4;
  t.files.emplace(handle, Open_File{fd, readable, writable, given});
  SetLastError(ERROR_SUCCESS);
  return reinterpret_cast<HANDLE>(handle);
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD size, LPDWORD read, LPOVERLAPPED overlapped) {
  if (read == nullptr || overlapped != nullptr || (buffer == nullptr && size > 0)) {
    return fail(ERROR_INVALID_PARAMETER, FALSE);
  }
  *read = 0;
  const std::optional<Open_File> open = find(file);
  if (!open) return fail(ERROR_INVALID_HANDLE, FALSE);
  if (!open->readable) return fail(ERROR_ACCESS_DENIED, FALSE);
  DWORD wanted = size;
  // Here the injected value is a byte count, clamped to 0..size, that caps the read; the call
  // still succeeds. Injecting 3 for a 10-byte read returns at most 3 bytes.
  if (const std::optional<long> injected = test_state::injected_failure(win32_stub::kReadFile, open->path)) {
    wanted = static_cast<DWORD>(std::clamp<long>(*injected, 0, static_cast<long>(size)));
  }
  char* bytes = static_cast<char*>(buffer);
  const std::optional<DWORD> done =
      transfer_all(wanted, [&](DWORD at, DWORD count) { return ::read(open->fd, bytes + at, count); });
  if (!done) return fail(error_of(errno), FALSE);
  *read = *done;
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) {
  if (written == nullptr || overlapped != nullptr || (buffer == nullptr && size > 0)) {
    return fail(ERROR_INVALID_PARAMETER, FALSE);
  }
  *written = 0;
  const std::optional<Open_File> open = find(file);
  if (!open) return fail(ERROR_INVALID_HANDLE, FALSE);
  if (!open->writable) return fail(ERROR_ACCESS_DENIED, FALSE);
  DWORD wanted = size;
  const std::optional<long> injected = test_state::injected_failure(win32_stub::kWriteFile, open->path);
  // As in ReadFile, the injected value caps the bytes written, but any injection also makes the
  // call fail with ERROR_DISK_FULL below, with *written holding what did go out.
  if (injected) wanted = static_cast<DWORD>(std::clamp<long>(*injected, 0, static_cast<long>(size)));
  const char* bytes = static_cast<const char*>(buffer);
  const std::optional<DWORD> done =
      transfer_all(wanted, [&](DWORD at, DWORD count) { return ::write(open->fd, bytes + at, count); });
  if (!done) return fail(error_of(errno), FALSE);
  *written = *done;
  // A write that stops short is a full disk, as the platform reports it.
  if (injected || *done < size) return fail(ERROR_DISK_FULL, FALSE);
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD method) {
  const std::optional<Open_File> open = find(file);
  if (!open) return fail(ERROR_INVALID_HANDLE, INVALID_SET_FILE_POINTER);
  if (method != FILE_BEGIN && method != FILE_CURRENT && method != FILE_END) {
    return fail(ERROR_INVALID_PARAMETER, INVALID_SET_FILE_POINTER);
  }
  if (const std::optional<long> injected = test_state::injected_failure(win32_stub::kSetFilePointer, open->path)) {
    return fail(*injected != 0 ? static_cast<DWORD>(*injected) : DWORD{ERROR_INVALID_PARAMETER},
                INVALID_SET_FILE_POINTER);
  }
  // Without a high part the distance is a signed 32-bit value and the new position must fit 32 bits.
  const int64_t move =
      distanceHigh != nullptr
          ? static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32 |
                                 static_cast<uint32_t>(distance))
          : int64_t{distance};
  // The move above joins the high and low words into one signed 64-bit distance: high -1 with
  // distance -10 gives -10.
  struct stat status {};
  // The base is 0, the current offset or the file size; a failing lseek or fstat gives -1.
  const int64_t base = method == FILE_BEGIN     ? 0
                       : method == FILE_CURRENT ? int64_t{lseek(open->fd, 0, SEEK_CUR)}
                       : fstat(open->fd, &status) == 0 ? int64_t{status.st_size}
                                                       : -1;
  if (base < 0) return fail(ERROR_INVALID_HANDLE, INVALID_SET_FILE_POINTER);
  // Only a positive move can overflow, since base is never negative here.
  if (move > 0 && base > INT64_MAX - move) return fail(ERROR_INVALID_PARAMETER, INVALID_SET_FILE_POINTER);
  const int64_t target = base + move;
  // Base 100 with a move of -200 gives -100, which is refused with ERROR_NEGATIVE_SEEK before any
  // seek.
  if (target < 0) return fail(ERROR_NEGATIVE_SEEK, INVALID_SET_FILE_POINTER);
  // Without a high part, a position of 0xFFFFFFFF or more could not be told apart from
  // INVALID_SET_FILE_POINTER, so it is refused.
  if (distanceHigh == nullptr && target >= int64_t{INVALID_SET_FILE_POINTER}) {
    return fail(ERROR_INVALID_PARAMETER, INVALID_SET_FILE_POINTER);
  }
  if (lseek(open->fd, static_cast<off_t>(target), SEEK_SET) < 0) {
    return fail(ERROR_INVALID_PARAMETER, INVALID_SET_FILE_POINTER);
  }
  // The answer is the low 32 bits of the new position, and the high 32 bits go back through
  // distanceHigh.
  if (distanceHigh != nullptr) *distanceHigh = static_cast<LONG>(static_cast<uint64_t>(target) >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(static_cast<uint64_t>(target) & 0xFFFFFFFFu);
}

DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh) {
  const std::optional<Open_File> open = find(file);
  if (!open) return fail(ERROR_INVALID_HANDLE, INVALID_FILE_SIZE);
  struct stat status {};
  if (fstat(open->fd, &status) != 0) return fail(ERROR_INVALID_HANDLE, INVALID_FILE_SIZE);
  const uint64_t size = static_cast<uint64_t>(status.st_size);
  // The size is split into two words: 0x100000010 bytes answer 0x10 with *sizeHigh set to 1;
  // without sizeHigh the high word is dropped.
  if (sizeHigh != nullptr) *sizeHigh = static_cast<DWORD>(size >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size & 0xFFFFFFFFu);
}

BOOL CloseHandle(HANDLE object) {
  int fd = -1;
  {
    File_Table& t = table();
    const std::lock_guard guard(t.mutex);
    const auto found = t.files.find(reinterpret_cast<uintptr_t>(object));
    // The record is removed before the descriptor is closed, so no other call can find the handle
    // afterwards; the close itself runs outside the lock.
    if (found == t.files.end()) return fail(ERROR_INVALID_HANDLE, FALSE);
    fd = found->second.fd;
    t.files.erase(found);
  }
  close(fd);
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL DeleteFileW(LPCWSTR fileName) {
  const std::optional<std::string> osPath = win32_path::to_os_file_path(fileName);
  if (!osPath) return fail(ERROR_INVALID_NAME, FALSE);
  // As in CreateFileW, the name must resolve before an injected failure applies. A folder, or an
  // unlink refused with EPERM, maps through EACCES to ERROR_ACCESS_DENIED.
  if (const std::optional<long> injected = test_state::injected_failure(win32_stub::kDeleteFileW, fileName)) {
    return fail(*injected != 0 ? static_cast<DWORD>(*injected) : DWORD{ERROR_ACCESS_DENIED}, FALSE);
  }
  // unlink(2) removes a link itself, never what it points to; a folder is refused.
  if (unlink(osPath->c_str()) != 0) return fail(error_of(errno == EISDIR || errno == EPERM ? EACCES : errno), FALSE);
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

namespace win32_stub {

// Counts the handles that have been opened and not yet closed.
long open_file_handles() {
  File_Table& t = table();
  const std::lock_guard guard(t.mutex);
  return static_cast<long>(t.files.size());
}

}  // namespace win32_stub
