// BandList: what was written into one band of rows, as a list of runs in the order they came. A run
// is a rectangle of one pixel value, or one row of literal pixels that follow it in the list. Played
// back in order, the runs give the band's pixels, overdraw included. The runs lie one after the
// other in one block of the band's own, which doubles as it fills, up to a limit the caller sets.
#pragma once

#include <cstddef>
#include <cstdint>

#include <pixmill/row_format.h>

#include "blocks.h"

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
  // done: recorded. over_limit: recording would make the list's bytes pass `limit`; nothing is
  // recorded then.
  enum class Outcome { done, over_limit };
  // The runs merged with: the last few, newest first.
  static constexpr uint32_t kRecent = 4;

  BandList() noexcept = default;
  BandList(const BandList&) = delete;
  BandList& operator=(const BandList&) = delete;

  bool empty() const noexcept { return m_runs == 0; }
  uint32_t runs() const noexcept { return m_runs; }
  // True when `run` is the list's last run: nothing was written after it.
  bool last(const Run& run) const noexcept { return m_recent_count > 0 && at(m_recent[0]) == &run; }

  // Columns left to left + count - 1 of band row `row` become `value`: they extend a run of the
  // list's last few that has the same columns and value on the row above or below (when no later run
  // meets them) or that ends beside them on the same row as the last run, or they make a new run.
  // `run` is the run that holds them. Throws std::bad_alloc, nothing recorded, when the block cannot
  // grow.
  Outcome add_fill(Blocks& blocks, std::size_t limit, int32_t row, int32_t left, int32_t count, uint32_t value,
                   const Run*& run);
  // Columns left to left + count - 1 of band row `row` become the `count` pixels of `data` from
  // pixel data_first on, as one literal run (outcomes and failure as for add_fill).
  Outcome add_literal(Blocks& blocks, std::size_t limit, PixelType type, int32_t row, int32_t left, int32_t count,
                      const unsigned char* data, std::size_t data_first);
  // Every run goes; the block is freed.
  void clear(Blocks& blocks) noexcept;
  // Every run but the fill run `run` goes; the block shrinks back to its first size.
  void keep_only(Blocks& blocks, const Run& run) noexcept;
  // A block of `bytes` is handed to the caller and the list is empty: the list's own block when it
  // has that size (its runs are lost). Throws std::bad_alloc, the list untouched, when it cannot be
  // had.
  unsigned char* take_block(Blocks& blocks, std::size_t bytes);

  // What the list is at one moment, to go back to when a write of several runs fails half way.
  struct Mark {
    uint32_t cleared;
    std::size_t used;
    uint32_t runs;
    uint32_t recent_count;
    uint32_t recent[kRecent];
    Run recent_runs[kRecent];  // the runs that later fills may extend
  };
  Mark mark() const noexcept;
  // The list becomes what it was at `mark`; nothing when it was cleared since (clear, keep_only,
  // take_block), its runs then being gone.
  void restore(const Mark& mark) noexcept;

  // visit(run, pixels) for every run in order; pixels is null for a fill run.
  template <class Visit>
  void for_each(Visit&& visit) const {
    for (std::size_t offset = 0; offset < m_used;) {
      const Run& run = *at(offset);
      const unsigned char* pixels = run.literal() ? m_bytes + offset + sizeof(Run) : nullptr;
      visit(run, pixels);
      offset += sizeof(Run) + (run.literal() ? run.value : 0);
    }
  }

 private:
  Run* at(std::size_t offset) const noexcept { return reinterpret_cast<Run*>(m_bytes + offset); }
  // Room for `bytes` more at the end of the block, which doubles (at most to `limit`) while it
  // lacks it; false when the list would pass `limit`.
  bool make_room(Blocks& blocks, std::size_t limit, std::size_t bytes);
  // A new run at the end of the block, which has room for it and `payload` bytes.
  Run* append(const Run& run, std::size_t payload) noexcept;
  // The run among the last few that the pixels can extend (see add_fill); null when none.
  Run* extendable(int32_t row, int32_t left, int32_t count, uint32_t value) const noexcept;
  void forget_runs() noexcept;

  unsigned char* m_bytes = nullptr;
  std::size_t m_capacity = 0;  // bytes of the block
  std::size_t m_used = 0;      // bytes of runs
  uint32_t m_runs = 0;
  uint32_t m_recent_count = 0;
  uint32_t m_recent[kRecent] = {};  // offsets of the last runs, newest first
  uint32_t m_cleared = 0;           // times the runs were dropped, for restore
};

}  // namespace Pxm
