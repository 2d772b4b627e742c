// KT_Memory_Image_Source: an image source over pixels held in memory, for the host program and the
// tests; it answers every request format of kt_image_source.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "morva/kt_geometry.h"
#include "morva/kt_image_source.h"
#include "morva/kt_shared_image.h"
#include "morva/morva_api.h"

// Test state: "morva:KT_Memory_Image_Source::fetch" fails a fetch: code 0 answers null, any other
// code answers a strip whose status is that code (released as usual).
class MORVA_API KT_Memory_Image_Source {
 public:
  // Strips of this size in bytes or more are refused (null): a drawer asks for at most 512 KB.
  static constexpr int64_t kMaxStripBytes = int64_t{1} << 20;

  // Formats. A pixel that is transparent, or whose renderer position (the request's transform of
  // its source position) the request's clipping contours leave out (even-odd, edges inside), is
  // the request's key: 42, 78, 87 with fourth byte 0 in 32 bits, the key index otherwise. Other
  // pixels keep their colour (fourth byte 0xFF) in 32 bits and take the nearest entry of the
  // request's palette otherwise, an entry other than the key when the request has more than one
  // bit (1-bit requests have no key: it is written like any pixel).
  //
  // Colours are matched through the candidate entries of the cells of a colour grid, kept for the
  // palette, entries and key from one strip, source or image to the next; the contours of a clipped
  // request are taken once and asked row by row while the request keeps them.
  //
  // `width` by `rows` pixels, row 0 the top, each a 32-bit value with red in the lowest byte, then
  // green, blue and alpha (0: transparent, any other value: opaque). The record's rectangle is
  // 0, 0 to width - 1, rows - 1; its transform places source position (x, y) at renderer position
  // (x, y). Throws std::invalid_argument when width or rows is below 1 or the pixels are not
  // width * rows, std::bad_alloc when memory runs out.
  KT_Memory_Image_Source(int32_t width, int32_t rows, std::vector<uint32_t> pixels);
  // The same over pixels that the caller shares and leaves unchanged while the source lives: an
  // image placed many times is held once. Null pixels throw std::invalid_argument too.
  KT_Memory_Image_Source(int32_t width, int32_t rows, std::shared_ptr<const std::vector<uint32_t>> pixels);
  // Writes into `out` the `count` pixels of row `row` (0 the top) from column `column` on, as 32-bit
  // values as above; asked only for pixels that lie in the image.
  using Row_Reader = std::function<void(int32_t row, int32_t column, int32_t count, uint32_t* out)>;
  // The same over pixels that `read` gives, a part of a row at a time as strips are cut, so that an
  // image kept in another form is never held whole as 32-bit values. The pixels must not change
  // while the source lives. An empty `read` throws std::invalid_argument too.
  KT_Memory_Image_Source(int32_t width, int32_t rows, Row_Reader read);
  ~KT_Memory_Image_Source();
  KT_Memory_Image_Source(const KT_Memory_Image_Source&) = delete;
  KT_Memory_Image_Source& operator=(const KT_Memory_Image_Source&) = delete;

  // The record to hand the host (as a shared image's source). The owner may change its transform,
  // foreground and transparent flag before a drawing.
  KT_Image_Source& source() noexcept { return m_source; }
  // A shared image of kind 8 over the source, as a host hands it to the image actions.
  const KT_Shared_Image& shared_image() const noexcept { return m_shared_image; }
  // Sets the transform so that the image's top left pixel lies at renderer position `top_left`
  // (the corner the image actions are given) and its rows run downwards from there.
  void place_at(const KT_DCI_Point& top_left) noexcept;

  // What a drawing did: fetch calls, strips answered and released, strips out now, and the first
  // kMaxKept requests received, each copied as it was at its fetch. The copies' pointers (palette,
  // clipping points, contour sizes) are the drawer's addresses: what they point to may be gone.
  static constexpr std::size_t kMaxKept = 64;
  long fetches() const noexcept { return m_fetches; }
  long releases() const noexcept { return m_releases; }
  long strips_out() const noexcept { return m_strips_out; }
  const std::vector<KT_Image_Request>& requests() const noexcept { return m_requests; }
  // The strip rectangles and strip numbers of those requests.
  std::vector<KT_Image_Rows> strips_asked() const;
  std::vector<uint16_t> strip_numbers() const;
  // Whether the source's busy flag was 1 at every fetch and 0 at every release.
  bool busy_flag_kept() const noexcept { return m_busy_flag_kept; }

 private:
  static KT_Image_Strip* fetch(KT_Image_Request* request, void* user_data, void** context);
  static void release(KT_Image_Strip* strip, void* user_data, void* context);
  struct Held_Strip;
  struct Conversion;
  std::unique_ptr<Held_Strip> deliver(const KT_Image_Request& request);

  int32_t m_width;
  int32_t m_rows;
  Row_Reader m_read;
  std::unique_ptr<Conversion> m_conversion;  // the contours taken so far and the rows being cut
  KT_Image_Source m_source;
  KT_Shared_Image_Data m_shared_data;
  KT_Shared_Image m_shared_image;
  long m_fetches = 0;
  long m_releases = 0;
  long m_strips_out = 0;
  bool m_busy_flag_kept = true;
  std::vector<KT_Image_Request> m_requests;
  std::vector<std::unique_ptr<Held_Strip>> m_held;  // strips out, owned until released
};
