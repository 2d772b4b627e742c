// The PNG files that one drawing names, read from its folder: a file on disk is decoded once,
// whatever names reach it, and the files and their pixels are bounded before any is decoded.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/drawing.h"
#include "host/png_image.h"

class Drawing_Image_Reader {
 public:
  Drawing_Image_Reader(std::filesystem::path folder, const Drawing_Limits& limits)
      : m_folder(std::move(folder)), m_limits(limits) {}

  // The image of the file `name` names in the folder; the image already read when that file was
  // read under another name. Null, with `error` set, when the name leads outside the folder (through
  // a link: where it really leads is looked at), the file cannot be read, or it would be one image
  // file too many or take the images past their pixels together.
  std::shared_ptr<const Png_Image> read(const std::string& name, std::string& error);
  // The files read, each by the name it was first read under, in the order read.
  const std::vector<std::filesystem::path>& files() const { return m_files; }

 private:
  std::filesystem::path m_folder;
  const Drawing_Limits& m_limits;
  std::map<File_Identity, std::shared_ptr<const Png_Image>> m_images;
  std::vector<std::filesystem::path> m_files;
  int64_t m_pixels = 0;  // of the images read so far
};
