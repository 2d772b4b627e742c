// Runs of equal pixels in rows of 8-bit and 32-bit pixels, found with wide comparisons, so that the
// image hooks and the row conversion convert the colour of a run once and fill the run with it.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

static_assert(std::endian::native == std::endian::little, "the first pixel of a word is its lowest bits");

// Pixel `i` of a row of `Pixel` (uint8_t or uint32_t), at any alignment.
template <class Pixel>
Pixel pixel_at(const unsigned char* row, int64_t i) {
  static_assert(std::is_same_v<Pixel, uint8_t> || std::is_same_v<Pixel, uint32_t>);
  Pixel value;
  std::memcpy(&value, row + i * static_cast<int64_t>(sizeof(Pixel)), sizeof value);
  return value;
}

// Four 32-bit pixels as one vector, so that the loops over them below and in the row conversion are
// made of vector instructions at any optimisation level: four pixels an instruction.
using Four_Pixels = uint32_t __attribute__((vector_size(16)));

// out[0] to out[count - 1] become `value`: bytes with memset, 32-bit pixels four at a time, the
// last few one by one.
template <class Output>
void fill_run(Output* out, int64_t count, Output value) {
  static_assert(std::is_same_v<Output, uint8_t> || std::is_same_v<Output, uint32_t>);
  if constexpr (std::is_same_v<Output, uint8_t>) {
    std::memset(out, value, static_cast<size_t>(count));
  } else {
    const Four_Pixels four = {value, value, value, value};
    const int64_t first = std::min<int64_t>(count, 64);
    int64_t k = 0;
    for (; k + 4 <= first; k += 4) std::memcpy(out + k, &four, sizeof four);
    for (; k < first; ++k) out[k] = value;
    for (int64_t filled = first; filled < count;) {
      const int64_t more = std::min(filled, count - filled);
      std::memcpy(out + filled, out, static_cast<size_t>(more) * sizeof(Output));
      filled += more;
    }
  }
}

// The first pixel from `first` to `last` - 1 that differs from `pixel`, or `last`. Sixteen bytes
// are compared at a time.
template <class Pixel>
int64_t first_differing(const unsigned char* row, int64_t first, int64_t last, Pixel pixel) {
  constexpr int64_t kBytes = sizeof(Pixel);
  constexpr int64_t kPerWord = 8 / kBytes;
  constexpr uint64_t kEveryPixel = kBytes == 1 ? 0x0101010101010101 : 0x0000000100000001;
  const uint64_t pattern = uint64_t{pixel} * kEveryPixel;
  // The pixel that differs within a word that differs from the pattern.
  const auto within = [pattern](int64_t i, uint64_t word) {
    return i + std::countr_zero(word ^ pattern) / (8 * static_cast<int>(kBytes));
  };
  int64_t i = first;
  for (; i + 2 * kPerWord <= last; i += 2 * kPerWord) {
    uint64_t words[2];
    std::memcpy(words, row + i * kBytes, sizeof words);
    if (((words[0] ^ pattern) | (words[1] ^ pattern)) != 0) {
      return words[0] != pattern ? within(i, words[0]) : within(i + kPerWord, words[1]);
    }
  }
  while (i < last && pixel_at<Pixel>(row, i) == pixel) ++i;
  return i;
}

// The end of the run of pixels equal to pixel `start`: the first pixel after it that differs, or
// `count`. Past its first 64 bytes a run is compared with its own start a block of at most 1 KB at a
// time, so that a long run costs a few block comparisons.
template <class Pixel>
int64_t run_end(const unsigned char* row, int64_t start, int64_t count) {
  constexpr int64_t kBytes = sizeof(Pixel);
  const Pixel pixel = pixel_at<Pixel>(row, start);
  int64_t end = std::min(count, start + 64 / kBytes);
  const int64_t differing = first_differing(row, start + 1, end, pixel);
  if (differing < end) return differing;
  while (end < count) {
    const int64_t block = std::min({end - start, count - end, 1024 / kBytes});
    if (std::memcmp(row + end * kBytes, row + start * kBytes, static_cast<size_t>(block * kBytes)) != 0) {
      return first_differing(row, end, end + block, pixel);
    }
    end += block;
  }
  return end;
}

// Writes convert(pixel) of each of the row's `count` pixels to out[0] to out[count - 1], converting
// each run of equal pixels once. A pixel unlike the next costs one comparison more than converting
// it; a short run is written pixel by pixel, a longer one is found and filled a block at a time.
template <class Pixel, class Output, class Convert>
void convert_runs(const unsigned char* row, int64_t count, Output* out, Convert&& convert) {
  constexpr int64_t kShortRun = 8;
  for (int64_t i = 0; i < count;) {
    const int64_t start = i;
    const Pixel pixel = pixel_at<Pixel>(row, start);
    const Output value = convert(pixel);
    out[i++] = value;
    if (i == count || pixel_at<Pixel>(row, i) != pixel) continue;
    const int64_t short_end = std::min(count, start + kShortRun);
    do {
      out[i++] = value;
    } while (i < short_end && pixel_at<Pixel>(row, i) == pixel);
    if (i == start + kShortRun && i < count) {
      i = run_end<Pixel>(row, start, count);
      fill_run(out + start, i - start, value);
    }
  }
}

// Whether the row's `count` pixels (at least one) are all alike.
template <class Pixel>
bool one_colour(const unsigned char* row, int64_t count) {
  return run_end<Pixel>(row, 0, count) == count;
}

// Writes convert(pixel) of each of the row's `count` pixels (at least one) to out[0] to
// out[count - 1]. A row of one colour, as the host's rasterisers hand over for a fill, is converted
// once and filled; any other row, as an image's rows are, pixel by pixel.
template <class Pixel, class Output, class Convert>
void convert_row(const unsigned char* row, int64_t count, Output* out, Convert&& convert) {
  if (one_colour<Pixel>(row, count)) {
    fill_run(out, count, convert(pixel_at<Pixel>(row, 0)));
    return;
  }
  for (int64_t k = 0; k < count; ++k) out[k] = convert(pixel_at<Pixel>(row, k));
}
