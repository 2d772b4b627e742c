// Where the build staged the host installation, for tests that load the real artefacts.
#pragma once

#include <filesystem>
#include <string>

namespace staged {

std::filesystem::path host_dir();        // the host program's folder
std::filesystem::path plugin_file();     // the plug-in module
std::filesystem::path resource_file();   // its resource library, where this build's host looks for it
std::string plugin_file_name();          // zarvo_lx9r_en15_32_12.mdv
// Where this build's host looks for the resource library and model file, relative to the plug-in's
// folder: "en/", or "" in host-10 builds.
std::string resource_subfolder();
std::string resource_file_name();        // zarvo_lx9r_en15_32_12Res.dll

}  // namespace staged

// A path as the wide text the platform calls take.
std::wstring wide(const std::filesystem::path& path);
