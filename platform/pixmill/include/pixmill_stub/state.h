// Test state of the imaging library stand-in: live counts and the per-pixel traffic kept as counters.
// Failures go through the shared test state (codes are unused):
//   "pixmill:Image"                 the allocation of an Image answers null (no image)
//   "pixmill:Image::is_valid"       is_valid answers false (an invalid image)
//   "pixmill:Image::createContext"  createContext answers null (no context)
//   "pixmill:Image::row_reader"     row_reader answers null (no row reader)
//   "pixmill:DataBuffer::setSize"   setSize answers false with the buffer empty
//   "pixmill:RowReader::read_row"   the reader runs out: this read and every later one answer false
//                                   and rows_left answers 0, as if the region had no more rows
//   "pixmill:block"                 a block of an image's memory cannot be had (a band's list
//                                   growing, a band's pixels, the scratch band): the write that needs
//                                   it throws std::bad_alloc, the image as it was before the write;
//                                   a row read without the scratch band is painted from the list
// test_state::reset() sets the traffic counters to 0 and leaves the live counts: they describe
// objects that exist. It unmaps the freed blocks kept for reuse, so that each test starts with none.
#pragma once

#include <cstdint>

#include <pixmill/pixmill.h>
#include <test_state/test_state.h>

namespace pixmill_stub {

inline constexpr char kImageNew[] = "pixmill:Image";
inline constexpr char kIsValid[] = "pixmill:Image::is_valid";
inline constexpr char kCreateContext[] = "pixmill:Image::createContext";
inline constexpr char kRowReader[] = "pixmill:Image::row_reader";
inline constexpr char kSetSize[] = "pixmill:DataBuffer::setSize";
inline constexpr char kReadRow[] = "pixmill:RowReader::read_row";
inline constexpr char kBlock[] = "pixmill:block";

struct State {
  // Objects constructed and not yet destroyed.
  long live_images = 0;
  long live_contexts = 0;
  long live_row_readers = 0;
  long live_data_buffers = 0;
  // Memory blocks of every image (bands' lists, bands of pixels, scratch bands), and their bytes.
  long long live_blocks = 0;
  long long live_block_bytes = 0;
  // Bytes mapped from the system for the images' large blocks (whole pages): those in use and those
  // freed and kept for the next blocks of their sizes, which are `kept_bytes`.
  long long mapped_bytes = 0;
  long long kept_bytes = 0;
  // Bytes of the images' band indexes (one entry per band).
  long long live_index_bytes = 0;
  // Pixels that a put or putRow dropped because they lie outside the image or the put does not match
  // the image's pixel type.
  long long dropped_pixels = 0;
};

// The one state object; tests read it.
PIXMILL_API State& state();

// Memory blocks that `image` holds now.
PIXMILL_API long long block_count(const Pxm::Image& image);
// Runs that the band lists of `image` hold now (bands held as pixels hold none).
PIXMILL_API long long run_count(const Pxm::Image& image);
// The value of pixel (x, y) of `image`, read without a row reader; 0 outside the image or without
// an implementation.
PIXMILL_API uint32_t pixel_at(const Pxm::Image& image, int32_t x, int32_t y);

}  // namespace pixmill_stub
