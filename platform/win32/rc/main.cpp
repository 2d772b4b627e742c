// win32_rc: compiles a resource script into a C++ source that carries the module's resource section.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "compile_error.h"
#include "compiler.h"
#include "cpp_emitter.h"
#include "depfile.h"
#include "file_io.h"

namespace {

constexpr const char* kUsage =
    "usage: win32_rc SCRIPT -o OUTPUT.cpp [--section OUTPUT.bin] [--depfile OUTPUT.d] [-I FOLDER]...\n";

// script and cpp must be given. section and depfile stay empty when absent, and an empty one is
// not written.
struct Options {
  std::string script, cpp, section, depfile;
  std::vector<std::string> search_dirs;
};

// False, after a message, on a bad command line.
bool parse_options(int argc, char** argv, Options& options) {
  // Each option takes the next argument as its value. The first argument not starting with '-' is
  // the script, and a second such argument is rejected as unexpected.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    std::string* target = nullptr;
    if (arg == "-o") {
      target = &options.cpp;
    } else if (arg == "--section") {
      target = &options.section;
    } else if (arg == "--depfile") {
      target = &options.depfile;
    } else if (arg == "-I") {
      // The folder's slot is added before its value is checked. A missing value makes the function
      // return false, so the program exits before the empty slot is used.
      target = &options.search_dirs.emplace_back();
    } else if (!arg.empty() && arg[0] != '-' && options.script.empty()) {
      options.script = arg;
      continue;
    } else {
      std::fprintf(stderr, "win32_rc: unexpected argument '%s'\n%s", argv[i], kUsage);
      return false;
    }
    // Example: "win32_rc a.rc -o" gets here with i equal to argc and reports that -o needs a
    // value.
    if (++i >= argc) {
      std::fprintf(stderr, "win32_rc: %s needs a value\n%s", arg.data(), kUsage);
      return false;
    }
    *target = argv[i];
  }
  if (options.script.empty() || options.cpp.empty()) {
    std::fprintf(stderr, "%s", kUsage);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  // Exit code 2 marks a bad command line; 1 marks a failed compile or write.
  if (!parse_options(argc, argv, options)) return 2;
  try {
    const win32_rc::CompileResult result = win32_rc::compile_file(options.script, options.search_dirs);
    // emit_cpp gets only the script's file name, without its folder.
    const std::string name = std::filesystem::path(options.script).filename().string();
    if (!options.section.empty()) {
      // The section bytes are written unchanged, viewed as chars.
      win32_rc::write_file(options.section, std::string_view(reinterpret_cast<const char*>(result.section.data()),
                                                             result.section.size()));
    }
    if (!options.depfile.empty()) {
      win32_rc::write_file(options.depfile, win32_rc::make_depfile(options.cpp, result.inputs));
    }
    // Last, so that a failed run leaves the main output out of date.
    win32_rc::write_file(options.cpp, win32_rc::emit_cpp(result.section, name));
  } catch (const win32_rc::CompileError& error) {
    // CompileError messages already begin with their "file:line:" prefix. Only other exceptions
    // get the tool's name put in front.
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "win32_rc: %s\n", error.what());
    return 1;
  }
  return 0;
}
