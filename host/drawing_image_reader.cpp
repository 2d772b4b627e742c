// A drawing's image files: one decoded image per file on disk, within the drawing's bounds.
#include "host/drawing_image_reader.h"

std::shared_ptr<const Png_Image> Drawing_Image_Reader::read(const std::string& name, std::string& error) {
  const std::filesystem::path file = m_folder / name;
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
  m_pixels = pixels;
  return shared;
}
