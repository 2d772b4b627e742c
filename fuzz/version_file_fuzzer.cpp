// Fuzzes the version-resource reader on a module file: the search for its resource section, the
// version resource's decoding and every kind of lookup in the block it gives.
#include <test_state/test_state.h>
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const fuzz::Input_File input("zarvo.mdv");
  static const std::wstring path = input.platform_path();
  // The stand-ins record their calls for tests: forgotten here, so that memory stays flat.
  test_state::reset();
  if (!input.write(data, size)) return -1;
  DWORD handle = 0;
  const DWORD blockSize = GetFileVersionInfoSizeW(path.c_str(), &handle);
  if (blockSize == 0) return 0;
  std::vector<unsigned char> block(blockSize);
  if (!GetFileVersionInfoW(path.c_str(), handle, blockSize, block.data())) return 0;
  for (const wchar_t* query : {L"\\", L"\\VarFileInfo\\Translation", L"\\StringFileInfo\\040904B0\\CompanyName",
                               L"\\StringFileInfo\\040904B0\\FileVersion"}) {
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), query, &value, &length)) continue;
    // Reads what the answer claims, so that the sanitizer sees any of it outside the block.
    const std::size_t bytes = query[1] == L'S' ? length * sizeof(wchar_t) : length;
    volatile unsigned char sink = 0;
    for (std::size_t at = 0; at < bytes; ++at) sink = sink ^ static_cast<const unsigned char*>(value)[at];
  }
  return 0;
}
