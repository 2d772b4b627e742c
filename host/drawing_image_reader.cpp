// A drawing's image files: one decoded image per file on disk, within the drawing's bounds.
#include "host/drawing_image_reader.h"

#include <algorithm>

namespace {

// Whether the real path `file` lies below the real path `folder`.
bool lies_in(const std::filesystem::path& file, const std::filesystem::path& folder) {
  const auto [in_folder, in_file] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
  return in_folder == folder.end() && in_file != file.end();
}

}  // namespace

std::shared_ptr<const Png_Image> Drawing_Image_Reader::read(const std::string& name, std::string& error) {
  const std::filesystem::path file = m_folder / name;
  // The name has been checked not to climb out; a link on its way may still lead out. A name that
  // leads nowhere is left for the reader to report.
  std::error_code no_path;
  const std::filesystem::path real_file = std::filesystem::canonical(file, no_path);
  const std::filesystem::path real_folder = std::filesystem::canonical(m_folder.empty() ? "." : m_folder, no_path);
  if (!real_file.empty() && !real_folder.empty() && !lies_in(real_file, real_folder)) {
    error = "the image file \"" + name + "\" lies outside the drawing's folder: it leads to " + real_file.string();
    return nullptr;
  }
  Png_Reader reader;
  if (!reader.open(file, error)) return nullptr;
  const auto known = m_images.find(reader.identity());
  if (known != m_images.end()) return known->second;
  if (m_images.size() >= m_limits.max_images) {
    error = "a drawing names at most " + std::to_string(m_limits.max_images) + " image files";
    return nullptr;
  }
  const int64_t pixels = m_pixels + int64_t{reader.width()} * reader.height();
  if (pixels > m_limits.max_image_pixels) {
    error = file.string() + ": the drawing's images would hold " + std::to_string(pixels) + " pixels; at most " +
            std::to_string(m_limits.max_image_pixels) + " together";
    return nullptr;
  }
  std::optional<Png_Image> image = reader.decode(error);
  if (!image) return nullptr;
  auto shared = std::make_shared<const Png_Image>(std::move(*image));
  m_images.emplace(reader.identity(), shared);
  m_files.push_back(file);
  m_pixels = pixels;
  return shared;
}
