// The copy spool: recording the print module's stream in chunks and replaying it for further
// copies.
#include "driver/copy_spool.h"

#include <algorithm>
#include <climits>
#include <new>

#include "driver/current_driver.h"
#include "driver/output_path.h"
#include "driver/raster.h"

Copy_Spool copy_spool;

namespace {

// Chunk entries beyond the page's rows: the module's job and page start, an odd last row, its page
// and job end, and room to spare.
constexpr int64_t kExtraChunks = 10;

}  // namespace

int32_t Copy_Spool::open(const wchar_t* output_path, int32_t copies, int64_t page_height) {
  release();
  if (copies < 2) return copies;
  if (output_path_names_file(output_path)) return 1;
  const std::optional<std::wstring> path = copy_spool_path(output_path);
  if (!path || page_height < 0 || page_height > INT32_MAX - kExtraChunks) return copies;
  try {
    m_chunk_sizes.assign(static_cast<size_t>(page_height + kExtraChunks), 0);
  } catch (const std::bad_alloc&) {
    return copies;
  }
  // Whatever has the name goes first, a link itself rather than what it points to; the exclusive
  // creation then fails rather than follow anything planted there in between.
  DeleteFileW(path->c_str());
  m_file = CreateFileW(path->c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (m_file == INVALID_HANDLE_VALUE) {
    release();
    return copies;
  }
  m_recording = true;
  return copies;
}

void Copy_Spool::record(const void* data, int32_t size) {
  if (!m_recording || data == nullptr || size <= 0) return;
  int32_t& entry = m_chunk_sizes[static_cast<size_t>(m_chunk_index)];
  DWORD written = 0;
  if (entry > INT32_MAX - size || !WriteFile(m_file, data, static_cast<DWORD>(size), &written, nullptr) ||
      written != static_cast<DWORD>(size)) {
    m_recording = false;  // the stream in the file is not whole: it is never replayed
    return;
  }
  entry += size;
  m_chunk_largest = std::max(m_chunk_largest, entry);
}

void Copy_Spool::chunk_boundary() {
  if (!m_recording) return;
  if (static_cast<size_t>(m_chunk_index) + 1 >= m_chunk_sizes.size()) {
    m_recording = false;
    return;
  }
  m_chunk_offset += m_chunk_sizes[static_cast<size_t>(m_chunk_index)];
  ++m_chunk_index;
  m_chunk_sizes[static_cast<size_t>(m_chunk_index)] = 0;
}

void Copy_Spool::end_recording() {
  if (m_recording) m_complete = true;
  m_recording = false;
}

Replay_Result Copy_Spool::replay(RASTER_Driver& device, int32_t copies, Replay_Progress& progress) {
  if (copies < 2) return Replay_Result::replayed;
  Replay_Result result = Replay_Result::unavailable;
  std::vector<unsigned char> buffer;
  if (m_complete) {
    try {
      buffer.resize(static_cast<size_t>(m_chunk_largest));
      result = Replay_Result::replayed;
    } catch (const std::bad_alloc&) {
      // No buffer: the spool is as good as unavailable, and nothing has been sent.
    }
  }
  for (int64_t copy = 2; copy <= copies && result == Replay_Result::replayed; ++copy) {
    if (!seek(0)) {
      result = copy == 2 ? Replay_Result::unavailable : Replay_Result::read_failed;
      break;
    }
    progress.copy_started(m_chunk_index);
    result = send_copy(device, buffer, progress).value_or(Replay_Result::replayed);
  }
  // The stream is read once per job: the file closes whatever the outcome.
  if (m_file != INVALID_HANDLE_VALUE) CloseHandle(m_file);
  m_file = INVALID_HANDLE_VALUE;
  m_complete = false;
  return result;
}

std::optional<Replay_Result> Copy_Spool::send_copy(RASTER_Driver& device, std::vector<unsigned char>& buffer,
                                                   Replay_Progress& progress) {
  for (int32_t chunk = 0; chunk <= m_chunk_index; ++chunk) {
    if (device.abort_requested() != 0) {
      // The module's page and job end still reach the printer.
      if (seek(m_chunk_offset)) send_next(buffer, m_chunk_sizes[static_cast<size_t>(m_chunk_index)]);
      return Replay_Result::cancelled;
    }
    progress.chunk_sent();
    if (!send_next(buffer, m_chunk_sizes[static_cast<size_t>(chunk)])) return Replay_Result::read_failed;
  }
  return std::nullopt;
}

bool Copy_Spool::send_next(std::vector<unsigned char>& buffer, int32_t size) {
  if (size == 0) return true;
  DWORD read = 0;
  const BOOL ok = ReadFile(m_file, buffer.data(), static_cast<DWORD>(size), &read, nullptr);
  const DWORD sent = std::min(read, static_cast<DWORD>(size));
  if (sent > 0 && current_driver != nullptr) current_driver->write_print_data(buffer.data(), static_cast<int32_t>(sent));
  return ok && read == static_cast<DWORD>(size);
}

bool Copy_Spool::seek(int64_t offset) {
  LONG high = static_cast<LONG>(offset >> 32);
  const DWORD low = SetFilePointer(m_file, static_cast<LONG>(offset & 0xFFFFFFFF), &high, FILE_BEGIN);
  return low != INVALID_SET_FILE_POINTER || GetLastError() == ERROR_SUCCESS;
}

void Copy_Spool::release() {
  if (m_file != INVALID_HANDLE_VALUE) CloseHandle(m_file);
  m_file = INVALID_HANDLE_VALUE;
  std::vector<int32_t>().swap(m_chunk_sizes);
  m_chunk_index = 0;
  m_chunk_offset = 0;
  m_chunk_largest = 0;
  m_recording = false;
  m_complete = false;
}
