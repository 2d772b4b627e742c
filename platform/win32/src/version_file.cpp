// Version resources read from module files: GetFileVersionInfoSizeW, GetFileVersionInfoW and
// VerQueryValueW. The file is read as bytes and never loaded.
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>
#include <win32_image.h>

#include <cerrno>
#include <cstring>
#include <cwchar>

#include "os_path.h"
#include "resource_section.h"
#include "version_block.h"

namespace {

// Larger files are refused rather than read.
constexpr off_t kMaxFileSize = 64 * 1024 * 1024;

struct FileBytes {
  std::vector<unsigned char> bytes;
  DWORD error = ERROR_SUCCESS;
};

FileBytes read_file(LPCWSTR fileName) {
  const std::optional<std::string> osPath = win32_path::to_os_path(fileName);
  if (!osPath) return {{}, ERROR_INVALID_PARAMETER};
  // Non-blocking, so that a named pipe cannot stall the open.
  const int fd = open(osPath->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {{}, errno == ENOENT || errno == ENOTDIR ? DWORD{ERROR_FILE_NOT_FOUND} : DWORD{ERROR_BAD_FORMAT}};
  FileBytes file;
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > kMaxFileSize) {
    file.error = ERROR_BAD_FORMAT;
  } else {
    file.bytes.resize(static_cast<size_t>(status.st_size));
    size_t done = 0;
    while (done < file.bytes.size()) {
      const ssize_t got = read(fd, file.bytes.data() + done, file.bytes.size() - done);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      done += static_cast<size_t>(got);
    }
    file.bytes.resize(done);  // a file that shrank while being read keeps what was read
  }
  close(fd);
  return file;
}

// The offset of the first section magic at or after `from`; the size of `bytes` when there is none.
// A module file is megabytes: the library's search is many times faster than a byte-wise one.
size_t next_magic(const std::vector<unsigned char>& bytes, size_t from) {
  if (from >= bytes.size()) return bytes.size();
  const void* at = memmem(bytes.data() + from, bytes.size() - from, win32_image::kSectionMagic,
                          sizeof win32_image::kSectionMagic);
  return at != nullptr ? static_cast<size_t>(static_cast<const unsigned char*>(at) - bytes.data()) : bytes.size();
}

// The version block of the first valid resource section in `fileName` that carries a version
// resource; empty, with `error` set, when there is none or when that resource is broken. Only that
// one payload is decoded: sections may overlap and share a payload, and decoding every candidate
// would cost sections x payload. Checking every candidate section stays linear: the header and
// entries that pass the checks can hold no other section's magic, since a total, count, offset or
// size with magic bytes in it is past what a file of at most 64 MiB holds.
std::vector<unsigned char> version_block_of(LPCWSTR fileName, DWORD& error) {
  const FileBytes file = read_file(fileName);
  error = file.error;
  if (error != ERROR_SUCCESS) return {};
  const auto& bytes = file.bytes;
  for (size_t offset = next_magic(bytes, 0); offset < bytes.size(); offset = next_magic(bytes, offset + 1)) {
    const auto section = win32_image_format::SectionView::parse(bytes.data() + offset, bytes.size() - offset);
    const auto payload = section ? section->first_of_type(RT_VERSION) : std::nullopt;
    if (!payload) continue;
    const auto info = win32_version::decode_version_payload(payload->data, payload->size);
    std::vector<unsigned char> block = info ? win32_version::make_version_block(*info) : std::vector<unsigned char>{};
    if (block.empty()) error = ERROR_RESOURCE_TYPE_NOT_FOUND;
    return block;
  }
  error = ERROR_RESOURCE_TYPE_NOT_FOUND;
  return {};
}

}  // namespace

extern "C" DWORD GetFileVersionInfoSizeW(LPCWSTR fileName, LPDWORD handle) {
  if (handle) *handle = 0;
  DWORD error = ERROR_SUCCESS;
  const std::vector<unsigned char> block = version_block_of(fileName, error);
  if (block.empty()) SetLastError(error);
  return static_cast<DWORD>(block.size());
}

extern "C" BOOL GetFileVersionInfoW(LPCWSTR fileName, DWORD handle, DWORD size, LPVOID data) {
  if (!data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD error = ERROR_SUCCESS;
  const std::vector<unsigned char> block = version_block_of(fileName, error);
  if (block.empty()) {
    SetLastError(error);
    return FALSE;
  }
  if (block.size() > size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(data, block.data(), block.size());
  return TRUE;
}

extern "C" BOOL VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* buffer, UINT* length) {
  if (!block || !subBlock || !buffer || !length) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const auto value = win32_version::query_version_block(static_cast<const unsigned char*>(block), subBlock);
  if (!value) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return FALSE;
  }
  *buffer = const_cast<void*>(value->data);
  *length = value->length;
  return TRUE;
}
