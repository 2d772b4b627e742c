// Reads and checks what a DRC model file says about the printer (see README.md for its layout).
#include "drc_printer.h"

#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "drc_failure.h"
#include "morvamdlx/pm_drc_caps_loader.h"

namespace {

// Bounds checked while reading: sizes and printable coordinates from 0 to kLargestMillimetres, dpi
// from 1 to kLargestDpi with at most kLargestDpiCount values per entry, and copies from 1 to
// kLargestCopies.
constexpr double kLargestMillimetres = 10000;
constexpr double kLargestDpi = 2880;
constexpr std::size_t kLargestDpiCount = 8;
constexpr int32_t kLargestCopies = 999;

struct Color_System_Name {
  const wchar_t* name;
  int32_t system;
};
// The text of a `system` property must match one of these names exactly, case included.
constexpr Color_System_Name kColorSystems[] = {{L"palette", 0}, {L"rgb", 1}, {L"bitonal", 2}};

class Reader {
 public:
  // Only a reference is kept, so the model must outlive the reader.
  explicit Reader(const PM_Object& model) : m_model(model) {}

  // Every read failure has the item "<path>: <reason>", for example "\media\P4: a media source is
  // named P0, P1, P2 or P3".
  [[noreturn]] static void fail(const std::wstring& path, const wchar_t* reason) {
    throw DRC_Failure(PM_DRC_MESSAGE_BAD_CONTENT, path + L": " + reason);
  }

  // Names of the children of the node at `path`, each of type `type`.
  std::vector<std::wstring> children(const std::wstring& path, int type) const {
    // The iterator is deleted on every path out, including a throw. A null iterator means the node
    // is absent.
    const std::unique_ptr<PM_Iterator> iterator(m_model.newIterator(path.c_str(), 1));
    if (iterator == nullptr) fail(path, L"node missing");
    std::vector<std::wstring> names;
    int found = 0;
    for (const wchar_t* name = iterator->nextNode(&found); name != nullptr; name = iterator->nextNode(&found)) {
      // Any child of a type other than the one asked for fails the whole read.
      if (found != type) fail(path + L"\\" + name, L"node of the wrong type");
      names.emplace_back(name);
    }
    return names;
  }

  std::wstring text(const std::wstring& path) const {
    const int size = m_model.getPropertySize(path.c_str(), PM_WHOLE_PROPERTY);
    if (size <= 0) fail(path, L"text missing");
    // The buffer is zero-filled and holds size/2+1 characters. If size counts bytes of two-byte
    // characters, the text read is followed by at least one L'\0'; size 10 gives 6 characters for
    // 5 read.
    std::vector<wchar_t> buffer(static_cast<std::size_t>(size / 2 + 1), L'\0');
    if (!m_model.GetProperty(path.c_str(), buffer.data(), size, PM_WHOLE_PROPERTY)) fail(path, L"text missing");
    return buffer.data();
  }

  double number(const std::wstring& path, int index, double smallest, double largest) const {
    double value = 0;
    if (!m_model.getNumber(path.c_str(), index, &value)) fail(path, L"number missing");
    // Both bounds are inclusive.
    if (value < smallest || value > largest) fail(path, L"number out of range");
    return value;
  }

  int32_t whole(const std::wstring& path, double smallest, double largest) const {
    const double value = number(path, PM_WHOLE_PROPERTY, smallest, largest);
    // A fraction such as 2.5 fails. Every range used here fits in int32_t, so the cast keeps the
    // value.
    if (value != std::floor(value)) fail(path, L"whole number expected");
    return static_cast<int32_t>(value);
  }

  // The numbers of the list at `path`, which has `smallest_count` to `largest_count` items.
  std::vector<double> numbers(const std::wstring& path, int smallest_count, int largest_count, double smallest,
                              double largest) const {
    const int count = m_model.getItemCount(path.c_str());
    // An absent list fails here as well, since every list read needs at least one item.
    if (count < smallest_count || count > largest_count) fail(path, L"list missing or of the wrong length");
    std::vector<double> values;
    for (int index = 0; index < count; ++index) values.push_back(number(path, index, smallest, largest));
    return values;
  }

 private:
  const PM_Object& m_model;
};

std::vector<DRC_Media_Size> read_media(const Reader& reader) {
  std::vector<DRC_Media_Size> media;
  for (const std::wstring& source : reader.children(L"\\media", PM_NODE_DIRECTORY)) {
    const std::wstring source_path = L"\\media\\" + source;
    // A source must be named exactly "P" plus one digit from 0 to 3.
    if (source.size() != 2 || source[0] != L'P' || source[1] < L'0' || source[1] > L'3') {
      Reader::fail(source_path, L"a media source is named P0, P1, P2 or P3");
    }
    for (const std::wstring& name : reader.children(source_path, PM_NODE_ENTRY)) {
      const std::wstring path = source_path + L"\\" + name;
      // Names must be unique across all sources, not just within one, so each new name is checked
      // against every size read so far.
      for (const DRC_Media_Size& known : media) {
        if (known.name == name) Reader::fail(path, L"media size named twice");
      }
      const std::vector<double> size = reader.numbers(path + L"\\size", 2, 2, 0, kLargestMillimetres);
      const std::vector<double> area = reader.numbers(path + L"\\printable", 4, 4, 0, kLargestMillimetres);
      // The printable list is read as two ranges along the two sides of the size. Size {210, 297}
      // with printable {5, 205, 5, 292} passes; {5, 215, 5, 292} fails because 215 > 210.
      if (!(area[0] < area[1] && area[1] <= size[0] && area[2] < area[3] && area[3] <= size[1])) {
        Reader::fail(path, L"printable area outside the size");
      }
      media.push_back({name, source, {static_cast<float>(area[0]), static_cast<float>(area[1]),
                                      static_cast<float>(area[2]), static_cast<float>(area[3])}});
    }
  }
  // At least one media size is required; default_media relies on this.
  if (media.empty()) Reader::fail(L"\\media", L"no media size");
  return media;
}

std::vector<DRC_Entry> read_entries(const Reader& reader) {
  std::vector<DRC_Entry> entries;
  for (const std::wstring& name : reader.children(L"\\res_color_mem", PM_NODE_ENTRY)) {
    const std::wstring path = L"\\res_color_mem\\" + name;
    const std::wstring system = reader.text(path + L"\\system");
    std::optional<int32_t> color_system;
    for (const Color_System_Name& known : kColorSystems) {
      if (system == known.name) color_system = known.system;
    }
    if (!color_system) Reader::fail(path + L"\\system", L"palette, rgb or bitonal expected");
    // grey must be -1, 0 or 1; depth may be from -65536 to 65536 but not 0.
    DRC_Entry entry{*color_system, reader.whole(path + L"\\grey", -1, 1),
                    reader.whole(path + L"\\depth", -65536, 65536), {}};
    if (entry.color_depth == 0) Reader::fail(path + L"\\depth", L"number out of range");
    for (double dpi : reader.numbers(path + L"\\dpi", 1, kLargestDpiCount, 1, kLargestDpi)) {
      entry.dpi.push_back(static_cast<float>(dpi));
    }
    entries.push_back(std::move(entry));
  }
  // At least one entry is required, so the upper bound of the default entry in read_defaults is
  // never below 0.
  if (entries.empty()) Reader::fail(L"\\res_color_mem", L"no entry");
  return entries;
}

std::vector<DRC_Custom_Key> read_custom(const Reader& reader) {
  std::vector<DRC_Custom_Key> keys;
  // The \custom node must exist, but it may have no keys.
  for (const std::wstring& name : reader.children(L"\\custom", PM_NODE_ENTRY)) {
    const std::wstring path = L"\\custom\\" + name;
    const std::wstring kind = reader.text(path + L"\\kind");
    if (kind != L"long" && kind != L"boolean") Reader::fail(path + L"\\kind", L"long or boolean expected");
    const bool is_boolean = kind == L"boolean";
    // A boolean default must be 0 or 1; a long default may be any int32_t.
    keys.push_back({name, is_boolean, reader.whole(path + L"\\default", is_boolean ? 0 : INT32_MIN,
                                                   is_boolean ? 1 : INT32_MAX)});
  }
  return keys;
}

DRC_Defaults read_defaults(const Reader& reader, const DRC_Printer& printer) {
  const std::wstring path = L"\\defaults";
  // The resolution starts at 0 and is read next, because its range depends on the entry chosen
  // here: an entry with 3 dpi values allows 0 to 2.
  DRC_Defaults defaults{reader.text(path + L"\\media"), reader.text(path + L"\\source"),
                        reader.whole(path + L"\\entry", 0, static_cast<double>(printer.entries.size()) - 1), 0,
                        reader.whole(path + L"\\copies", 1, kLargestCopies)};
  const DRC_Entry& entry = printer.entries[static_cast<std::size_t>(defaults.entry)];
  defaults.resolution = reader.whole(path + L"\\resolution", 0, static_cast<double>(entry.dpi.size()) - 1);
  bool found = false;
  for (const DRC_Media_Size& size : printer.media) {
    // The default must match both the name and the source of a single size.
    found = found || (size.name == defaults.media && size.source == defaults.source);
  }
  if (!found) Reader::fail(path, L"the default media size is not one of its source");
  return defaults;
}

}  // namespace

DRC_Printer read_drc_printer(const PM_Object& model) {
  const Reader reader(model);
  DRC_Printer printer;
  printer.units = static_cast<uint8_t>(reader.whole(L"\\media\\units", 0, 255));
  printer.media = read_media(reader);
  printer.entries = read_entries(reader);
  printer.custom = read_custom(reader);
  // Defaults are read last because their checks need the media and entries read before them.
  printer.defaults = read_defaults(reader, printer);
  return printer;
}
