// A band's runs: fills that extend earlier runs where the picture allows, literal rows, and the one
// block they lie in, grown by doubling.
#include "band_list.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "row_pixels.h"

namespace Pxm {

namespace {

// The first block of a list: 16 runs.
constexpr std::size_t kFirstBytes = 256;

std::size_t padded(std::size_t bytes) noexcept { return (bytes + 7) & ~std::size_t{7}; }

std::size_t literal_bytes(PixelType type, int32_t pixels) noexcept {
  return padded((static_cast<std::size_t>(pixels) * static_cast<std::size_t>(bitsPerPixel(type)) + 7) / 8);
}

}  // namespace

static_assert(sizeof(Run) == 16);

bool BandList::make_room(Blocks& blocks, std::size_t limit, std::size_t bytes) {
  const std::size_t needed = m_used + bytes;
  if (needed > limit) return false;
  if (needed <= m_capacity) return true;
  std::size_t capacity = m_capacity == 0 ? kFirstBytes : m_capacity;
  while (capacity < needed) capacity *= 2;
  capacity = std::min(capacity, limit);
  unsigned char* block =
      m_bytes == nullptr ? blocks.take(capacity) : blocks.resize(m_bytes, m_capacity, capacity);
  if (block == nullptr) throw std::bad_alloc();
  m_bytes = block;
  m_capacity = capacity;
  return true;
}

Run* BandList::append(const Run& run, std::size_t payload) noexcept {
  Run* made = new (m_bytes + m_used) Run(run);
  std::copy_backward(m_recent, m_recent + kRecent - 1, m_recent + kRecent);
  m_recent[0] = static_cast<uint32_t>(m_used);
  m_recent_count = std::min<uint32_t>(m_recent_count + 1, kRecent);
  m_used += sizeof(Run) + payload;
  ++m_runs;
  return made;
}

Run* BandList::extendable(int32_t row, int32_t left, int32_t count, uint32_t value) const noexcept {
  for (uint32_t i = 0; i < m_recent_count; ++i) {
    Run& run = *at(m_recent[i]);
    const bool same = !run.literal() && run.value == value && run.left == left && run.count == count;
    if (!same || (row != run.bottom() && row + 1 != run.top)) continue;
    // The pixels take the run's place in the list: no later run may cover them.
    const bool hidden = std::any_of(m_recent, m_recent + i, [&](uint32_t later) {
      return at(later)->meets(row, left, left + count);
    });
    if (!hidden) return &run;
  }
  return nullptr;
}

BandList::Outcome BandList::add_fill(Blocks& blocks, std::size_t limit, int32_t row, int32_t left, int32_t count,
                                     uint32_t value, const Run*& run) {
  if (Run* found = extendable(row, left, count, value)) {
    if (row + 1 == found->top) --found->top;
    ++found->rows;
    run = found;
    return Outcome::done;
  }
  Run* last = m_recent_count > 0 ? at(m_recent[0]) : nullptr;
  if (last != nullptr && !last->literal() && last->rows == 1 && last->top == row && last->value == value &&
      (last->end() == left || left + count == last->left)) {
    last->left = std::min(last->left, left);
    last->count += count;
    run = last;
    return Outcome::done;
  }
  if (!make_room(blocks, limit, sizeof(Run))) return Outcome::over_limit;
  run = append(Run{left, count, static_cast<uint16_t>(row), 1, value}, 0);
  return Outcome::done;
}

BandList::Outcome BandList::add_literal(Blocks& blocks, std::size_t limit, PixelType type, int32_t row, int32_t left,
                                        int32_t count, const unsigned char* data, std::size_t data_first) {
  const std::size_t payload = literal_bytes(type, count);
  if (!make_room(blocks, limit, sizeof(Run) + payload)) return Outcome::over_limit;
  Run* run = append(Run{left, count, static_cast<uint16_t>(row), 0, static_cast<uint32_t>(payload)}, payload);
  unsigned char* bytes = reinterpret_cast<unsigned char*>(run + 1);
  // The bits past the last pixel of a 1-bit row are never read, but are given a value.
  std::memset(bytes + payload - 8, 0, 8);
  copy_pixels(type, bytes, 0, data, data_first, static_cast<std::size_t>(count));
  return Outcome::done;
}

BandList::Mark BandList::mark() const noexcept {
  Mark mark{m_cleared, m_used, m_runs, m_recent_count, {}, {}};
  for (uint32_t i = 0; i < m_recent_count; ++i) {
    mark.recent[i] = m_recent[i];
    mark.recent_runs[i] = *at(m_recent[i]);
  }
  return mark;
}

void BandList::restore(const Mark& mark) noexcept {
  if (mark.cleared != m_cleared) return;
  m_used = mark.used;
  m_runs = mark.runs;
  m_recent_count = mark.recent_count;
  for (uint32_t i = 0; i < m_recent_count; ++i) {
    m_recent[i] = mark.recent[i];
    *at(m_recent[i]) = mark.recent_runs[i];
  }
}

void BandList::forget_runs() noexcept {
  m_used = 0;
  m_runs = 0;
  m_recent_count = 0;
  ++m_cleared;
}

void BandList::clear(Blocks& blocks) noexcept {
  blocks.give(m_bytes, m_capacity);
  m_bytes = nullptr;
  m_capacity = 0;
  forget_runs();
}

void BandList::keep_only(Blocks& blocks, const Run& run) noexcept {
  const Run kept = run;
  forget_runs();
  // A smaller block always fits what is kept; when it cannot be had the block stays as it is.
  if (m_capacity > kFirstBytes) {
    if (unsigned char* block = blocks.resize(m_bytes, m_capacity, kFirstBytes)) {
      m_bytes = block;
      m_capacity = kFirstBytes;
    }
  }
  append(kept, 0);
}

unsigned char* BandList::take_block(Blocks& blocks, std::size_t bytes) {
  // A list at its limit hands over its block; else a block of the size replaces it.
  unsigned char* block = m_capacity == bytes ? m_bytes : blocks.take(bytes);
  if (block == nullptr) throw std::bad_alloc();
  if (block != m_bytes) blocks.give(m_bytes, m_capacity);
  m_bytes = nullptr;
  m_capacity = 0;
  forget_runs();
  return block;
}

}  // namespace Pxm
