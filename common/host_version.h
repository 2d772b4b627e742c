// Host versions the plug-in is built for, and the behaviour that differs between them.
#pragma once

struct HostVersion {
  int major;
  int minor;
};

// The host version of this build.
inline constexpr HostVersion kBuildHost{LX9R_HOST_MAJOR, LX9R_HOST_MINOR};

// Host 10 keeps the resource library and the model file beside the plug-in; later hosts keep them
// in a sub-folder named after the host language.
constexpr bool uses_language_folder(HostVersion host) { return host.major >= 11; }

// Host-10 builds name their sources with a ".\" in front where a source name serves as the origin
// or item text of a failure record.
constexpr const wchar_t* source_name_prefix(HostVersion host) { return host.major == 10 ? L".\\" : L""; }

// The driver version text of the meta capabilities: "1.00" for host 12 and host 11.1, "1.01" for
// host 10 and host 11.0.
constexpr const wchar_t* driver_version_text(HostVersion host) {
  return host.major >= 12 || (host.major == 11 && host.minor >= 1) ? L"1.00" : L"1.01";
}
