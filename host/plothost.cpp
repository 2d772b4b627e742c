// plothost: plays the CAD host. Loads the staged plug-in the way the host's plot subsystem does and
// reports what it loaded.
//
//   plothost [--plugin PATH]
#include <cstdio>
#include <cwchar>
#include <string>

#include <morvaloc.h>
#include <windows.h>

namespace {

// The folder of a path, with its trailing separator.
std::wstring folder_of(const std::wstring& path) {
  size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

std::wstring stem_of(const std::wstring& path) {
  std::wstring name = path.substr(folder_of(path).size());
  size_t dot = name.rfind(L'.');
  return dot == std::wstring::npos ? name : name.substr(0, dot);
}

std::wstring program_folder() {
  wchar_t path[MAX_PATH];
  DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return L"";
  return folder_of(path);
}

// Which copy of the plug-in's resource library the plug-in loaded: its language sub-folder's or
// the one beside it.
std::wstring loaded_resource_library(const std::wstring& pluginPath) {
  std::wstring file = stem_of(pluginPath) + L"Res.dll";
  std::wstring folder = folder_of(pluginPath);
  for (const std::wstring& candidate : {folder + GetLanguage() + L"/" + file, folder + file}) {
    if (GetModuleHandleW(candidate.c_str()) != nullptr) return candidate;
  }
  return L"";
}

int usage() {
  std::fputs("usage: plothost [--plugin PATH]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::wstring pluginPath = program_folder() + L"plotters/" + LX9R_PLUGIN_FILE;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--plugin" && i + 1 < argc) {
      std::string value = argv[++i];
      pluginPath.assign(value.begin(), value.end());
    } else {
      return usage();
    }
  }

  HMODULE plugin = LoadLibraryW(pluginPath.c_str());
  if (plugin == nullptr) {
    std::fwprintf(stderr, L"plothost: the plug-in %ls did not load (error %u)\n", pluginPath.c_str(),
                  static_cast<unsigned>(GetLastError()));
    return 1;
  }
  std::wprintf(L"Plug-in: %ls\n", pluginPath.c_str());
  std::wstring resources = loaded_resource_library(pluginPath);
  std::wprintf(L"Resource library: %ls\n", resources.empty() ? L"(unknown)" : resources.c_str());
  FreeLibrary(plugin);
  return 0;
}
