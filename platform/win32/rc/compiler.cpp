// The compile step: parse, find and read the bitmaps, encode, write the section.
#include "compiler.h"

#include <filesystem>
#include <map>
#include <system_error>

#include "compile_error.h"
#include "file_io.h"
#include "parser.h"
#include "payload_encoder.h"
#include "xpm_reader.h"

namespace win32_rc {

namespace {

namespace fs = std::filesystem;

// The first existing regular file among the folders, or an empty path.
fs::path find_bitmap(const fs::path& name, const std::vector<fs::path>& folders) {
  // The error_code overload makes a path that cannot be checked count as not found instead of
  // throwing. An absolute name is tested as written and never joined to the search folders.
  std::error_code error;
  if (name.is_absolute()) return fs::is_regular_file(name, error) ? name : fs::path();
  for (const fs::path& folder : folders) {
    const fs::path candidate = folder / name;
    if (fs::is_regular_file(candidate, error)) return candidate;
  }
  return {};
}

// Joins the folders with ", ", e.g. {"res", "/opt/img"} gives "res, /opt/img". It is used only in
// the "file not found" message.
std::string describe_folders(const std::vector<fs::path>& folders) {
  std::string text;
  for (const fs::path& folder : folders) text += (text.empty() ? "" : ", ") + folder.string();
  return text;
}

}  // namespace

CompileResult compile_file(const std::string& script_path, const std::vector<std::string>& search_dirs) {
  CompileResult result;
  // The whole script is parsed before any bitmap is looked up, so a syntax fault is reported ahead
  // of any missing file. The script is listed first in `inputs` so the dependency list names it.
  const Script script = parse_script(read_file(script_path, kMaxScriptBytes), script_path);
  result.inputs.push_back(script_path);

  // The script's own folder is searched before `search_dirs`. For a bare name like "app.rc" the
  // parent is empty and becomes ".", so the search list in the error message shows "." instead of
  // nothing.
  std::vector<fs::path> folders{fs::path(script_path).parent_path()};
  if (folders.front().empty()) folders.front() = ".";
  folders.insert(folders.end(), search_dirs.begin(), search_dirs.end());

  // Decoded images are keyed by bitmap id and handed to encode_script together with the parsed
  // script.
  std::map<uint32_t, Image> images;
  for (const BitmapEntry& bitmap : script.bitmaps) {
    const std::string where = "bitmap " + std::to_string(bitmap.id) + " \"" + bitmap.file + "\"";
    const fs::path path = find_bitmap(fs::path(bitmap.file), folders);
    if (path.empty()) {
      fail_at(script_path, bitmap.line,
              where + ": file not found" +
                  (fs::path(bitmap.file).is_absolute() ? "" : " (searched " + describe_folders(folders) + ")"));
    }
    // A CompileError from reading or decoding names only the bitmap file, so it is rethrown at the
    // script's position. For example: app.rc:12: bitmap 5 "logo.xpm": followed by the original
    // message.
    try {
      images.emplace(bitmap.id, read_xpm(read_file(path.string(), kMaxBitmapFileBytes), path.string()));
    } catch (const CompileError& error) {
      fail_at(script_path, bitmap.line, where + ": " + error.what());
    }
    // The resolved path is recorded, not the name written in the script, in script order.
    result.inputs.push_back(path.string());
  }
  result.section = write_section(encode_script(script, images));
  return result;
}

}  // namespace win32_rc
