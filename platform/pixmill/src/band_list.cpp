// A band's runs: fills that extend earlier runs where the picture allows, literal rows cut to the
// chunks, and the chunks handed back.
#include "band_list.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "row_pixels.h"

namespace Pxm {

namespace {

// A literal row is not cut into pieces shorter than this where a new chunk would hold it whole.
constexpr int32_t kMinPiece = 16;

std::size_t padded(std::size_t bytes) noexcept { return (bytes + 7) & ~std::size_t{7}; }

std::size_t literal_bytes(PixelType type, int32_t pixels) noexcept {
  return padded((static_cast<std::size_t>(pixels) * static_cast<std::size_t>(bitsPerPixel(type)) + 7) / 8);
}

// Literal pixels that fit, with their run, in `room` bytes.
int32_t pixels_fitting(PixelType type, std::size_t room) noexcept {
  if (room < sizeof(Run) + 8) return 0;
  const std::size_t bytes = (room - sizeof(Run)) & ~std::size_t{7};
  return static_cast<int32_t>(bytes * 8 / static_cast<std::size_t>(bitsPerPixel(type)));
}

}  // namespace

static_assert(sizeof(Run) == 16);

BandList::Outcome BandList::new_chunk(BlockPool& pool, uint32_t max_chunks) noexcept {
  if (m_chunks >= max_chunks) return Outcome::over_limit;
  void* block = pool.take_chunk();
  if (block == nullptr) return Outcome::no_memory;
  static_assert(sizeof(Chunk) == BlockPool::kChunkBytes);
  Chunk* chunk = new (block) Chunk;
  chunk->next = nullptr;
  chunk->used = 0;
  (m_last != nullptr ? m_last->next : m_first) = chunk;
  m_last = chunk;
  ++m_chunks;
  return Outcome::done;
}

Run* BandList::append(const Run& run, std::size_t payload) noexcept {
  Run* made = new (m_last->bytes + m_last->used) Run(run);
  m_last->used += static_cast<uint32_t>(sizeof(Run) + payload);
  ++m_runs;
  std::copy_backward(m_recent, m_recent + kRecent - 1, m_recent + kRecent);
  m_recent[0] = made;
  return made;
}

Run* BandList::extendable(int32_t row, int32_t left, int32_t count, uint32_t value) noexcept {
  for (int i = 0; i < kRecent && m_recent[i] != nullptr; ++i) {
    Run& run = *m_recent[i];
    const bool same = !run.literal() && run.value == value && run.left == left && run.count == count;
    if (!same || (row != run.bottom() && row + 1 != run.top)) continue;
    // The pixels take the run's place in the list: no later run may cover them.
    const bool hidden = std::any_of(m_recent, m_recent + i, [&](const Run* later) {
      return later->meets(row, left, left + count);
    });
    if (!hidden) return &run;
  }
  return nullptr;
}

BandList::Outcome BandList::add_fill(BlockPool& pool, uint32_t max_chunks, int32_t row, int32_t left, int32_t count,
                                     uint32_t value, const Run*& run) noexcept {
  if (Run* found = extendable(row, left, count, value)) {
    if (row + 1 == found->top) --found->top;
    ++found->rows;
    run = found;
    return Outcome::done;
  }
  Run* last = m_recent[0];
  if (last != nullptr && !last->literal() && last->rows == 1 && last->top == row && last->value == value &&
      (last->end() == left || left + count == last->left)) {
    last->left = std::min(last->left, left);
    last->count += count;
    run = last;
    return Outcome::done;
  }
  if (room() < sizeof(Run)) {
    const Outcome outcome = new_chunk(pool, max_chunks);
    if (outcome != Outcome::done) return outcome;
  }
  run = append(Run{left, count, static_cast<uint16_t>(row), 1, value}, 0);
  return Outcome::done;
}

BandList::Outcome BandList::add_literal(BlockPool& pool, uint32_t max_chunks, PixelType type, int32_t row,
                                        int32_t left, int32_t count, const unsigned char* data,
                                        std::size_t data_first, int32_t& recorded) noexcept {
  recorded = 0;
  while (recorded < count) {
    const int32_t rest = count - recorded;
    if (pixels_fitting(type, room()) < std::min(rest, kMinPiece)) {
      const Outcome outcome = new_chunk(pool, max_chunks);
      if (outcome != Outcome::done) return outcome;
    }
    const int32_t pixels = std::min(rest, pixels_fitting(type, room()));
    const std::size_t payload = literal_bytes(type, pixels);
    Run* run = append(Run{left + recorded, pixels, static_cast<uint16_t>(row), 0, static_cast<uint32_t>(payload)},
                      payload);
    unsigned char* bytes = reinterpret_cast<unsigned char*>(run + 1);
    // The bits past the last pixel of a 1-bit row are never read, but are given a value.
    std::memset(bytes + payload - 8, 0, 8);
    copy_pixels(type, bytes, 0, data, data_first + static_cast<std::size_t>(recorded), static_cast<std::size_t>(pixels));
    recorded += pixels;
  }
  return Outcome::done;
}

void BandList::clear(BlockPool& pool) noexcept {
  give_back(pool, m_first);
  m_first = m_last = nullptr;
  m_chunks = 0;
  m_runs = 0;
  std::fill(m_recent, m_recent + kRecent, nullptr);
}

void BandList::keep_only(BlockPool& pool, const Run& run) noexcept {
  const Run kept = run;
  give_back(pool, m_first->next);
  m_first->next = nullptr;
  m_first->used = 0;
  m_last = m_first;
  m_chunks = 1;
  m_runs = 0;
  std::fill(m_recent, m_recent + kRecent, nullptr);
  append(kept, 0);
}

void BandList::give_back(BlockPool& pool, Chunk* chunk) noexcept {
  while (chunk != nullptr) {
    Chunk* next = chunk->next;
    pool.give_chunk(chunk);
    chunk = next;
  }
}

}  // namespace Pxm
