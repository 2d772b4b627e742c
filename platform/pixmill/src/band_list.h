// BandList: what was written into one band of rows, as a list of runs in the order they came. A run
// is a rectangle of one pixel value, or one row of literal pixels that follow it in the list. Played
// back in order, the runs give the band's pixels, overdraw included. Runs are kept in chunks of a
// BlockPool.
#pragma once

#include <cstddef>
#include <cstdint>

#include <pixmill/row_format.h>

#include "block_pool.h"

namespace Pxm {

// Columns left to left + count - 1 of band rows top to top + rows - 1 (rows 0: a literal row at top).
struct Run {
  int32_t left = 0;
  int32_t count = 0;
  uint16_t top = 0;
  uint16_t rows = 0;
  // A fill run's pixel; for a literal row, the bytes of its pixels (they follow the run, padded to a
  // multiple of 8 bytes).
  uint32_t value = 0;

  bool literal() const noexcept { return rows == 0; }
  int32_t end() const noexcept { return left + count; }
  int32_t bottom() const noexcept { return top + (rows == 0 ? 1 : rows); }
  // True when the run covers any of columns `from` to `to_end` - 1 of `row`.
  bool meets(int32_t row, int32_t from, int32_t to_end) const noexcept {
    return row >= top && row < bottom() && left < to_end && from < end();
  }
};

class BandList {
 public:
  enum class Outcome { done, over_limit, no_memory };

  BandList() noexcept = default;
  BandList(const BandList&) = delete;
  BandList& operator=(const BandList&) = delete;

  bool empty() const noexcept { return m_runs == 0; }
  uint32_t runs() const noexcept { return m_runs; }
  // True when `run` is the list's last run: nothing was written after it.
  bool last(const Run& run) const noexcept { return m_recent[0] == &run; }

  // Columns left to left + count - 1 of band row `row` become `value`: they extend a run of the
  // list's last few that has the same columns and value on the row above or below (when no later run
  // meets them) or that ends beside them on the same row as the last run, or they make a new run.
  // `run` is the run that holds them. over_limit when a new chunk would make more than
  // `max_chunks`, no_memory when none can be had: nothing is recorded then.
  Outcome add_fill(BlockPool& pool, uint32_t max_chunks, int32_t row, int32_t left, int32_t count, uint32_t value,
                   const Run*& run) noexcept;
  // Columns left to left + count - 1 of band row `row` become the `count` pixels of `data` from
  // pixel data_first on, in literal runs as the chunks hold them. `recorded` counts the pixels
  // recorded, all of them unless the outcome is over_limit or no_memory (as for add_fill).
  Outcome add_literal(BlockPool& pool, uint32_t max_chunks, PixelType type, int32_t row, int32_t left, int32_t count,
                      const unsigned char* data, std::size_t data_first, int32_t& recorded) noexcept;
  // Every run goes; the chunks go back to `pool`.
  void clear(BlockPool& pool) noexcept;
  // Every run but the fill run `run` goes; the first chunk stays to hold it, the others go back.
  void keep_only(BlockPool& pool, const Run& run) noexcept;

  // visit(run, pixels) for every run in order; pixels is null for a fill run.
  template <class Visit>
  void for_each(Visit&& visit) const {
    for (const Chunk* chunk = m_first; chunk != nullptr; chunk = chunk->next) {
      for (std::size_t at = 0; at < chunk->used;) {
        const Run& run = *reinterpret_cast<const Run*>(chunk->bytes + at);
        const unsigned char* pixels = run.literal() ? chunk->bytes + at + sizeof(Run) : nullptr;
        visit(run, pixels);
        at += sizeof(Run) + (run.literal() ? run.value : 0);
      }
    }
  }

 private:
  struct Chunk {
    Chunk* next;
    uint32_t used;  // bytes of runs in `bytes`
    alignas(8) unsigned char bytes[BlockPool::kChunkBytes - 16];
  };
  // The runs merged with: the last few, newest first.
  static constexpr int kRecent = 4;

  std::size_t room() const noexcept { return m_last != nullptr ? sizeof m_last->bytes - m_last->used : 0; }
  // A new last chunk (see add_fill for the outcomes).
  Outcome new_chunk(BlockPool& pool, uint32_t max_chunks) noexcept;
  // A new run at the end of the last chunk, which has room for it and `payload` bytes.
  Run* append(const Run& run, std::size_t payload) noexcept;
  // `chunk` and the chunks after it go back to `pool`.
  static void give_back(BlockPool& pool, Chunk* chunk) noexcept;
  // The run among the last few that the pixels can extend (see add_fill); null when none.
  Run* extendable(int32_t row, int32_t left, int32_t count, uint32_t value) noexcept;

  Chunk* m_first = nullptr;
  Chunk* m_last = nullptr;
  uint32_t m_chunks = 0;
  uint32_t m_runs = 0;
  Run* m_recent[kRecent] = {};
};

}  // namespace Pxm
