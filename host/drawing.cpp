// The drawing reader: one command a line, whole numbers in dots, every bound checked.
#include "host/drawing.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "host/drawing_image_reader.h"
#include "host/text_input.h"

namespace {

// The parser reads the numbers of one line's words. On the first bad word it stores a message in
// the caller's string and answers false, so its calls chain with || and &&. It keeps references,
// so the words, limits and message must outlive it.
class Line_Parser {
 public:
  Line_Parser(const std::vector<std::string_view>& words, const Drawing_Limits& limits, std::string& error)
      : m_words(words), m_limits(limits), m_error(error) {}

  bool fail(const std::string& message) {
    m_error = message;
    return false;
  }

  // The message names the field, its range and the word, for example: x must be a whole number
  // from -1000 to 1000, not "ten".
  bool number(size_t index, const char* what, int64_t low, int64_t high, int64_t& value) {
    if (read_whole_number(m_words[index], low, high, value)) return true;
    return fail(std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
                std::to_string(high) + ", not \"" + std::string(m_words[index]) + "\"");
  }

  // Both coordinates are bounded by plus or minus max_coordinate, and the point's third field is
  // always 0.
  bool point(size_t index, KT_DCI_Point& point) {
    int64_t x = 0, y = 0;
    const int64_t bound = m_limits.max_coordinate;
    if (!number(index, "x", -bound, bound, x) || !number(index + 1, "y", -bound, bound, y)) return false;
    point = KT_DCI_Point{static_cast<int32_t>(x), static_cast<int32_t>(y), 0};
    return true;
  }

  // Red, green and blue from `index` on, as the host's colour value (blue lowest).
  bool colour(size_t index, uint32_t& value) {
    int64_t red = 0, green = 0, blue = 0;
    if (!number(index, "red", 0, 255, red) || !number(index + 1, "green", 0, 255, green) ||
        !number(index + 2, "blue", 0, 255, blue)) {
      return false;
    }
    // For example, 255 0 128 gives 0xFF0080, with red in bits 16 to 23 and blue in the low byte.
    value = static_cast<uint32_t>(red << 16 | green << 8 | blue);
    return true;
  }

  // The points of a strip, polygon or clip contour: x y pairs from word 1 on, at least 3.
  bool points(const char* what, std::vector<KT_DCI_Point>& points) {
    // words holds at least the command word, so this never wraps below zero. For example, "strip 0
    // 0 10 0 10" leaves 5 numbers, which is odd, so the last y is reported missing.
    const size_t numbers = m_words.size() - 1;
    if (numbers % 2 != 0) return fail(std::string("a ") + what + " takes x y pairs; the last y is missing");
    const size_t count = numbers / 2;
    if (count < 3) return fail(std::string("a ") + what + " needs at least 3 points, not " + std::to_string(count));
    // The count is checked against max_points before resize, so an overlong line never allocates
    // past the limit.
    if (count > m_limits.max_points) {
      return fail(std::string("a ") + what + " takes at most " + std::to_string(m_limits.max_points) + " points");
    }
    points.resize(count);
    for (size_t i = 0; i < count; ++i) {
      if (!point(1 + 2 * i, points[i])) return false;
    }
    return true;
  }

 private:
  const std::vector<std::string_view>& m_words;
  const Drawing_Limits& m_limits;
  std::string& m_error;
};

struct Command_Shape {
  std::string_view name;
  Drawing_Op op;
  size_t min_words;  // the command's own word included
  size_t max_words;  // 0: any number (point lists)
  const char* usage;
};

// The command is looked up by its first word, and word counts are checked against this table
// before any parsing. Dot allows 3 to 6 words here, and its case below narrows that to exactly 3
// or 6.
constexpr Command_Shape kCommands[] = {
    {"clear", Drawing_Op::clear, 1, 1, "clear"},
    {"colour", Drawing_Op::colour, 4, 4, "colour RED GREEN BLUE"},
    {"dot", Drawing_Op::dot, 3, 6, "dot X Y [RED GREEN BLUE]"},
    {"strip", Drawing_Op::strip, 1, 0, "strip X Y X Y X Y ..."},
    {"polygon", Drawing_Op::polygon, 1, 0, "polygon X Y X Y X Y ..."},
    {"image", Drawing_Op::image, 4, 4, "image X Y FILE.png"},
    {"source", Drawing_Op::source, 4, 5, "source X Y FILE.png [transparent]"},
    {"clip", Drawing_Op::clip, 1, 0, "clip X Y X Y X Y ..."},
    {"unclip", Drawing_Op::unclip, 1, 1, "unclip"},
    {"page", Drawing_Op::page, 1, 1, "page"},
};

// What keeps an image name from naming a file inside the drawing's folder; empty when nothing does.
std::string image_name_problem(const std::string& name) {
  // The name is judged by its text alone. Rooted paths are refused, and the depth is tracked part
  // by part: "a/../b.png" goes 1 then 0 and is accepted, while "a/../../b.png" reaches -1 and is
  // refused.
  const std::filesystem::path path(name);
  if (path.has_root_directory()) return "image files are named from the drawing's folder, not \"" + name + "\"";
  int depth = 0;
  for (const std::filesystem::path& part : path) {
    if (part == "..") {
      if (--depth < 0) return "the image file \"" + name + "\" lies outside the drawing's folder";
    } else if (part != "." && !part.empty()) {
      ++depth;
    }
  }
  return {};
}

}  // namespace

// There is one page to start with, plus one for each page command.
size_t Drawing::page_count() const {
  return 1 + static_cast<size_t>(std::count_if(commands.begin(), commands.end(),
                                               [](const Drawing_Command& c) { return c.op == Drawing_Op::page; }));
}

std::optional<Drawing> parse_drawing(std::string_view text, const Drawing_Image_Files& files, std::string& error,
                                     const Drawing_Limits& limits) {
  // The size is checked before any line is split.
  if (text.size() > limits.max_bytes) {
    error = "the drawing is larger than " + std::to_string(limits.max_bytes) + " bytes";
    return std::nullopt;
  }
  Drawing drawing;
  size_t pages = 1;
  // Maps each image name already read to its index in drawing.images. std::less<> permits lookups
  // with other string types.
  std::map<std::string, size_t, std::less<>> image_indices;
  Text_Lines lines(text, limits.max_line_bytes);
  std::string_view line;
  for (;;) {
    // On bad, Text_Lines has already set error.
    const Text_Lines::Next next = lines.next(line, error);
    if (next == Text_Lines::Next::bad) return std::nullopt;
    if (next == Text_Lines::Next::end) break;
    const size_t line_number = lines.number();
    const std::string where = lines.where();
    const std::vector<std::string_view> words = words_of(line);
    // Blank lines are skipped and do not count toward max_commands.
    if (words.empty()) continue;
    const auto shape = std::find_if(std::begin(kCommands), std::end(kCommands),
                                    [&](const Command_Shape& s) { return s.name == words[0]; });
    if (shape == std::end(kCommands)) {
      error = where + "unknown command \"" + std::string(words[0]) + "\"";
      return std::nullopt;
    }
    if (words.size() < shape->min_words || (shape->max_words != 0 && words.size() > shape->max_words)) {
      error = where + "expected \"" + shape->usage + "\"";
      return std::nullopt;
    }
    // The count is checked before the line is parsed, so the first command past the limit is
    // refused with its own line named.
    if (drawing.commands.size() == limits.max_commands) {
      error = where + "a drawing holds at most " + std::to_string(limits.max_commands) + " commands";
      return std::nullopt;
    }
    Drawing_Command command;
    command.op = shape->op;
    command.line = line_number;
    std::string message;
    Line_Parser parse(words, limits, message);
    bool good = true;
    switch (shape->op) {
      case Drawing_Op::clear:
      case Drawing_Op::unclip:
        break;
      case Drawing_Op::page:
        // pages starts at 1. With max_pages 2, the first page command reaches 2 and the second is
        // refused. The increment after a refusal is harmless, because the parse stops.
        if (pages == limits.max_pages) {
          good = parse.fail("a drawing holds at most " + std::to_string(limits.max_pages) + " pages");
        }
        ++pages;
        break;
      case Drawing_Op::colour:
        good = parse.colour(1, command.colour);
        break;
      case Drawing_Op::dot:
        // Four or five words pass the table, but a dot takes either a point alone or a point with
        // a colour.
        if (words.size() != 3 && words.size() != 6) {
          good = parse.fail(std::string("expected \"") + shape->usage + "\"");
          break;
        }
        command.points.resize(1);
        good = parse.point(1, command.points[0]);
        command.has_colour = words.size() == 6;
        if (good && command.has_colour) good = parse.colour(3, command.colour);
        break;
      case Drawing_Op::strip:
        good = parse.points("strip", command.points);
        break;
      case Drawing_Op::polygon:
        good = parse.points("polygon", command.points);
        break;
      case Drawing_Op::clip:
        good = parse.points("clip contour", command.points);
        break;
      case Drawing_Op::image:
      case Drawing_Op::source: {
        command.points.resize(1);
        good = parse.point(1, command.points[0]);
        // Only source allows a fifth word, and that word must be exactly "transparent".
        if (good && words.size() == 5) {
          command.transparent = words[4] == "transparent";
          if (!command.transparent) good = parse.fail("expected \"transparent\", not \"" + std::string(words[4]) + "\"");
        }
        if (!good) break;
        const std::string name(words[3]);
        // A name seen before reuses its index without checking the name again or reading the file.
        const auto known = image_indices.find(name);
        if (known != image_indices.end()) {
          command.image = known->second;
          break;
        }
        const std::string problem = image_name_problem(name);
        if (!problem.empty()) {
          good = parse.fail(problem);
          break;
        }
        std::string image_error;
        // The reader may answer with an image it already gave under another name.
        const std::shared_ptr<const Png_Image> image = files(name, image_error);
        if (image == nullptr) {
          good = parse.fail(image_error);
          break;
        }
        // Another name of a file already read gives the same image.
        command.image = static_cast<size_t>(std::find(drawing.images.begin(), drawing.images.end(), image) -
                                            drawing.images.begin());
        if (command.image == drawing.images.size()) drawing.images.push_back(image);
        image_indices.emplace(name, command.image);
        break;
      }
    }
    if (!good) {
      error = where + message;
      return std::nullopt;
    }
    drawing.commands.push_back(std::move(command));
  }
  return drawing;
}

std::optional<Drawing> read_drawing(const std::filesystem::path& file, std::string& error,
                                    const Drawing_Limits& limits) {
  std::string text;
  const Text_File_Read read = read_text_file(file, limits.max_bytes, "drawing", text, error);
  // A missing file gets a message here. Any other failure keeps the error that read_text_file set.
  if (read == Text_File_Read::missing) error = "cannot open the drawing " + file.string();
  if (read != Text_File_Read::read) return std::nullopt;
  // Image names resolve against the drawing's own folder.
  Drawing_Image_Reader images(file.parent_path(), limits);
  std::optional<Drawing> drawing = parse_drawing(
      text, [&images](const std::string& name, std::string& image_error) { return images.read(name, image_error); },
      error, limits);
  if (!drawing) {
    // The file name is put in front of the line-numbered message.
    error = file.string() + ", " + error;
    return drawing;
  }
  // The reader's record of the image files it opened is kept with the drawing.
  drawing->image_files = images.files();
  return drawing;
}
