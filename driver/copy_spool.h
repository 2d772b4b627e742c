// The copy spool: the first copy's printer stream recorded in "zarvo.cpy" in the output path's
// folder, cut into chunks, and replayed for every further copy without running the print module
// again. One job at a time per process uses it (copy_spool).
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

class RASTER_Driver;

// What the status window shows of a replay; the page job binds it to its status window.
class Replay_Progress {
 public:
  virtual ~Replay_Progress() = default;
  // A copy starts: the page bar runs from 0 to `last_chunk`, the copies counter restarts.
  virtual void copy_started(int32_t last_chunk) = 0;
  // The next chunk is sent.
  virtual void chunk_sent() = 0;
};

// How a replay ended.
enum class Replay_Result {
  // Every further copy was sent (or none was asked for).
  replayed,
  // The abort monitor cancelled the plot: the chunks of the copy already sent were followed by the
  // last chunk (the module's page and job end); no further copy is made.
  cancelled,
  // The spool holds no complete stream of this job (it could not be made, or a write to it came up
  // short): nothing was sent. The page job makes the further copies by running the print module
  // again, once per copy, with the spool off.
  unavailable,
  // Reading the spool came up short part way: only the bytes read were sent and no further copy is
  // made; the page job ends with its failure record 104.
  read_failed,
};

class Copy_Spool {
 public:
  Copy_Spool() = default;
  Copy_Spool(const Copy_Spool&) = delete;
  Copy_Spool& operator=(const Copy_Spool&) = delete;
  ~Copy_Spool() { release(); }

  // Spool open, at the start of the page job: forgets the previous job's spool, then answers the
  // number of copies the job makes: 1 when `output_path` names a file (a plot to a file holds one
  // copy), else `copies`. With 2 or more copies and no file part it starts recording into the spool
  // file, with page height + 10 chunk entries and chunk 0 current. The file is made afresh: what
  // lies at its name, a link too, is removed first and the file created exclusively, so the stream
  // never goes through a link planted there; when the name cannot be cleared or the file made, or
  // the entries cannot be allocated, nothing is recorded and replay answers unavailable.
  int32_t open(const wchar_t* output_path, int32_t copies, int64_t page_height);
  // Appends `size` bytes of the module's output to the spool and counts them in the current chunk.
  // A write that comes up short, or a chunk that would pass 2^31 - 1 bytes, ends the recording and
  // the spool is never replayed.
  void record(const void* data, int32_t size);
  // Chunk boundary: the current chunk is closed and the next one becomes current. A job that closes
  // more chunks than the entries hold ends the recording instead.
  void chunk_boundary();
  // Spool close, after the module's job ended: the stream is complete. The file stays open for the
  // replay, which reads it back through the same handle, never by its name again.
  void end_recording();
  // Copy replay: copies 2 to `copies` sent chunk by chunk to current_driver's write_print_data
  // (nothing is sent while there is none), asking `device`'s abort monitor before every chunk.
  Replay_Result replay(RASTER_Driver& device, int32_t copies, Replay_Progress& progress);
  // Spool release, at the end of the job and in its failure paths: closes the file and frees the
  // chunk entries. The file stays in place.
  void release();

  // Readers for the tests.
  bool recording() const noexcept { return m_recording; }
  bool complete() const noexcept { return m_complete; }
  const std::vector<int32_t>& chunk_sizes() const noexcept { return m_chunk_sizes; }
  int32_t chunk_index() const noexcept { return m_chunk_index; }
  int64_t chunk_offset() const noexcept { return m_chunk_offset; }
  int32_t chunk_largest() const noexcept { return m_chunk_largest; }

 private:
  // Reads up to `size` bytes at the file position and sends those read; answers whether all came.
  bool send_next(std::vector<unsigned char>& buffer, int32_t size);
  // Moves the file position to `offset`; answers whether it moved.
  bool seek(int64_t offset);
  // The chunks of one copy; none when it ran through.
  std::optional<Replay_Result> send_copy(RASTER_Driver& device, std::vector<unsigned char>& buffer,
                                         Replay_Progress& progress);

  HANDLE m_file = INVALID_HANDLE_VALUE;
  std::vector<int32_t> m_chunk_sizes;
  int32_t m_chunk_index = 0;
  int64_t m_chunk_offset = 0;  // where the current chunk begins in the file
  int32_t m_chunk_largest = 0;
  bool m_recording = false;    // output goes into the spool
  bool m_complete = false;     // the whole stream of the job is in it
};

// The process-wide copy spool of the page job.
extern Copy_Spool copy_spool;
