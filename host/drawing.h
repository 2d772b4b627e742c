// A drawing: the host's primitives of one or more pages read from a small text file (the format is
// described in host/README.md), checked strictly and bounded.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <morva/kt_geometry.h>

#include "host/png_image.h"

// Bounds of a drawing: a text past them is refused, never cut.
constexpr size_t kDrawingMaxBytes = size_t{64} << 20;
constexpr size_t kDrawingMaxLineBytes = size_t{1} << 20;
constexpr int32_t kDrawingMaxCoordinate = 1000000;  // |x| and |y| in dots
constexpr size_t kDrawingMaxPoints = 100000;        // points of one command
constexpr size_t kDrawingMaxCommands = 1000000;
constexpr size_t kDrawingMaxPages = 1000;
constexpr size_t kDrawingMaxImages = 64;                    // distinct image files
constexpr int64_t kDrawingMaxImagePixels = int64_t{1} << 27;  // of all images together, at most 512 MiB held

// The bounds a drawing is read within: plothost's are the ones above; a program that renders
// drawings it does not trust (the fuzz target) sets tighter ones.
struct Drawing_Limits {
  size_t max_bytes = kDrawingMaxBytes;
  size_t max_line_bytes = kDrawingMaxLineBytes;
  int32_t max_coordinate = kDrawingMaxCoordinate;
  size_t max_points = kDrawingMaxPoints;
  size_t max_commands = kDrawingMaxCommands;
  size_t max_pages = kDrawingMaxPages;
  size_t max_images = kDrawingMaxImages;
  int64_t max_image_pixels = kDrawingMaxImagePixels;
};

enum class Drawing_Op {
  clear,    // action 114: the page is cleared
  colour,   // the rendition's colour from here on
  dot,      // action 87
  strip,    // action 13: a triangle strip
  polygon,  // the host's polygon filler
  image,    // action 91: an image with its own pixels
  source,   // action 89: an image delivered by an image source
  clip,     // adds a contour to the rendition's clipping contours
  unclip,   // the rendition is no longer clipped
  page,     // ends the page; what follows is drawn on the next one
};

struct Drawing_Command {
  Drawing_Op op = Drawing_Op::clear;
  size_t line = 0;                  // 1-based line of the drawing it came from
  std::vector<KT_DCI_Point> points;  // dot, strip, polygon, clip: the points; image, source: the corner
  // colour: red, green, blue as the host's colour value (blue lowest); dot: its own colour when
  // `has_colour`, else the rendition's.
  uint32_t colour = 0;
  bool has_colour = false;
  size_t image = 0;          // image, source: index into Drawing::images
  bool transparent = false;  // source: pixels whose alpha is 0 are not drawn
};

struct Drawing {
  std::vector<Drawing_Command> commands;
  std::vector<std::shared_ptr<const Png_Image>> images;
  // read_drawing: the image files read, each by the name (in the drawing's folder) first read.
  std::vector<std::filesystem::path> image_files;
  // Pages to print: one more than the `page` commands.
  size_t page_count() const;
};

// Reads an image that a drawing names (as written in the drawing), the same image for every name
// of one file; null with `error` set when it cannot.
using Drawing_Image_Files =
    std::function<std::shared_ptr<const Png_Image>(const std::string& name, std::string& error)>;

// Parses the text of a drawing. Each image name is read once through `files` however often it is
// placed; names that `files` answers with one image share it. An image name must stay inside the
// drawing's folder: neither absolute nor climbing above it with "..". None, with `error` naming
// the line ("line 7: a polygon needs at least 3 points, not 2"), when a line is not one of the
// format's or breaks a bound of `limits`; a text past its max_bytes is refused as a whole. The
// bounds on image files and their pixels are `files`'s to keep, before it decodes an image.
std::optional<Drawing> parse_drawing(std::string_view text, const Drawing_Image_Files& files, std::string& error,
                                     const Drawing_Limits& limits = {});

// Reads and parses the drawing file `file`; image names are relative to its folder, and what they
// name, links followed, must lie in it. A file on disk is decoded once however many names reach
// it, and the image files and their pixels are kept within `limits` before any is decoded. A file larger than `limits` allows is refused from
// its size, unread. Errors name the file and, for its content, the line.
std::optional<Drawing> read_drawing(const std::filesystem::path& file, std::string& error,
                                    const Drawing_Limits& limits = {});
