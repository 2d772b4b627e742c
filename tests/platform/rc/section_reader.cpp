// Bounded decoding of resource sections for the tests.
#include "section_reader.h"

#include <win32_image.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace rc_test {

namespace {

// Sequential cursor over a byte vector it does not own, so the vector must outlive the Reader.
// Each read calls need first, so a short payload throws instead of reading past the end.
class Reader {
 public:
  explicit Reader(const std::vector<unsigned char>& data) : data_(data) {}

  // Little-endian: byte pos_ + 3 is shifted in first and ends up most significant, so bytes 01 00
  // 00 00 give 1.
  uint32_t u32() {
    need(4);
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | data_[pos_ + static_cast<size_t>(i)];
    pos_ += 4;
    return value;
  }
  int32_t i32() { return static_cast<int32_t>(u32()); }
  // Reads count 16-bit units, low byte first.
  std::u16string units(size_t count) {
    need(count * 2);
    std::u16string out;
    for (size_t i = 0; i < count; ++i, pos_ += 2)
      out.push_back(static_cast<char16_t>(data_[pos_] | data_[pos_ + 1] << 8));
    return out;
  }
  // A text is a 32-bit unit count, then the units, then zero bytes up to the next multiple of 4
  // counted from the payload's start. So 3 units take 4 + 6 = 10 bytes plus 2 padding bytes.
  std::u16string text() {
    const uint32_t length = u32();
    std::u16string out = units(length);
    while (pos_ % 4 != 0) {
      need(1);
      if (data_[pos_++] != 0) throw std::runtime_error("non-zero text padding");
    }
    return out;
  }
  std::vector<uint8_t> bytes(size_t count) {
    need(count);
    std::vector<uint8_t> out(data_.begin() + static_cast<std::ptrdiff_t>(pos_),
                             data_.begin() + static_cast<std::ptrdiff_t>(pos_ + count));
    pos_ += count;
    return out;
  }
  // Each decoder calls this last, so trailing bytes count as an error.
  void finish() const {
    if (pos_ != data_.size()) throw std::runtime_error("bytes left over in payload");
  }

 private:
  void need(size_t count) const {
    // pos_ never passes data_.size(), so the subtraction cannot wrap, and comparing this way
    // avoids overflow in pos_ + count.
    if (count > data_.size() - pos_) throw std::runtime_error("field runs past the payload");
  }

  const std::vector<unsigned char>& data_;
  size_t pos_ = 0;
};

}  // namespace

std::map<std::pair<uint32_t, uint32_t>, std::vector<unsigned char>> read_section(
    const std::vector<unsigned char>& section) {
  if (section.size() < win32_image::kHeaderSize ||
      std::memcmp(section.data(), win32_image::kSectionMagic, sizeof win32_image::kSectionMagic) != 0) {
    throw std::runtime_error("no section header");
  }
  // After the 8-byte magic the header holds the format version, the total size and the entry
  // count.
  const std::vector<unsigned char> header(section.begin() + 8, section.begin() + win32_image::kHeaderSize);
  Reader fields(header);
  if (fields.u32() != win32_image::kSectionFormat) throw std::runtime_error("wrong format version");
  const uint32_t total = fields.u32();
  const uint32_t count = fields.u32();
  // The stored total must equal the real size and be a multiple of 4.
  if (total != section.size() || total % 4 != 0) throw std::runtime_error("total size does not match");
  // Computed in 64 bits, so a huge count cannot wrap before the comparison.
  const uint64_t table_end = win32_image::kHeaderSize + uint64_t{count} * win32_image::kEntrySize;
  if (table_end > total) throw std::runtime_error("entry table runs past the section");
  const std::vector<unsigned char> table(section.begin() + win32_image::kHeaderSize,
                                         section.begin() + static_cast<std::ptrdiff_t>(table_end));
  Reader entries(table);
  std::map<std::pair<uint32_t, uint32_t>, std::vector<unsigned char>> out;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t type = entries.u32(), id = entries.u32(), offset = entries.u32(), size = entries.u32();
    // Each payload must be 4-aligned, start after the entry table and end within the section. size
    // is compared with total - offset, which cannot wrap once offset <= total, and an empty
    // payload may sit exactly at total.
    if (offset % 4 != 0 || offset < table_end || offset > total || size > total - offset) {
      throw std::runtime_error("payload out of place");
    }
    const auto begin = section.begin() + offset;
    // emplace returns false in second when (type, id) is already present.
    if (!out.emplace(std::make_pair(type, id), std::vector<unsigned char>(begin, begin + size)).second) {
      throw std::runtime_error("duplicate entry");
    }
  }
  return out;
}

std::u16string decode_string(const std::vector<unsigned char>& payload) {
  if (payload.size() % 2 != 0) throw std::runtime_error("odd string payload");
  Reader in(payload);
  std::u16string text = in.units(payload.size() / 2);
  in.finish();
  return text;
}

win32_rc::Image decode_bitmap(const std::vector<unsigned char>& payload) {
  Reader in(payload);
  win32_rc::Image image;
  image.width = in.u32();
  image.height = in.u32();
  // Only 8 bits per pixel is accepted. The palette must hold 1 to 256 colours and is followed by
  // width * height pixel bytes (the product taken in 64 bits), with nothing after.
  if (in.u32() != 8) throw std::runtime_error("not 8 bits per pixel");
  const uint32_t colours = in.u32();
  if (colours == 0 || colours > 256) throw std::runtime_error("bad palette count");
  for (uint32_t i = 0; i < colours; ++i) image.palette.push_back(in.u32());
  image.pixels = in.bytes(uint64_t{image.width} * image.height);
  in.finish();
  return image;
}

win32_rc::Dialog decode_dialog(const std::vector<unsigned char>& payload) {
  Reader in(payload);
  win32_rc::Dialog dialog;
  // Fields are read in one fixed order, and the line fields are absent from the payload, so they
  // keep their defaults.
  dialog.style = in.u32();
  dialog.x = in.i32();
  dialog.y = in.i32();
  dialog.cx = in.i32();
  dialog.cy = in.i32();
  dialog.caption = in.text();
  dialog.font_points = in.u32();
  dialog.font_face = in.text();
  const uint32_t count = in.u32();
  for (uint32_t i = 0; i < count; ++i) {
    win32_rc::Control control;
    control.class_name = in.text();
    control.text = in.text();
    control.image_id = in.u32();
    control.id = in.i32();
    control.style = in.u32();
    control.x = in.i32();
    control.y = in.i32();
    control.cx = in.i32();
    control.cy = in.i32();
    dialog.controls.push_back(std::move(control));
  }
  in.finish();
  return dialog;
}

win32_rc::VersionInfo decode_version(const std::vector<unsigned char>& payload) {
  Reader in(payload);
  win32_rc::VersionInfo version;
  version.file_version_ms = in.u32();
  version.file_version_ls = in.u32();
  version.product_version_ms = in.u32();
  version.product_version_ls = in.u32();
  version.file_type = in.u32();
  const uint32_t translations = in.u32();
  // kNoTranslationList marks an absent list, kept apart from a count of 0, which gives an empty
  // but present list.
  if (translations != win32_image::kNoTranslationList) {
    version.translations.emplace();
    for (uint32_t i = 0; i < translations; ++i) version.translations->push_back(in.u32());
  }
  const uint32_t tables = in.u32();
  for (uint32_t i = 0; i < tables; ++i) {
    win32_rc::VersionTable table;
    table.key = in.u32();
    const uint32_t pairs = in.u32();
    for (uint32_t k = 0; k < pairs; ++k) {
      // The key is read into a variable first because the order of emplace_back's argument
      // evaluation is unspecified, and the key must be read before the value.
      std::u16string key = in.text();
      table.pairs.emplace_back(std::move(key), in.text());
    }
    version.tables.push_back(std::move(table));
  }
  in.finish();
  return version;
}

std::vector<unsigned char> read_binary_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  // Binary mode keeps the bytes unchanged, and istreambuf_iterator copies every byte up to end of
  // file.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace rc_test
