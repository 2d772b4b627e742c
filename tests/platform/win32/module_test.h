// A fixture with the test modules copied into a temporary folder, from where the tests load them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "temp_folder.h"
#include "win32_test.h"

class ModuleTest : public Win32Test {
 protected:
  void SetUp() override {
    Win32Test::SetUp();
    module_ = folder_.copy_in(WIN32_TEST_MODULE_FILE, L"plotters/zarvo.mdv");
    refusing_ = folder_.copy_in(WIN32_REFUSING_MODULE_FILE, L"plotters/refusing.mdv");
  }

  // Releases what a test left loaded, so that each test starts with nothing loaded.
  void TearDown() override {
    for (const HMODULE module : loaded_) {
      if (module != GetModuleHandleW(nullptr)) {
        while (FreeLibrary(module)) {
        }
      }
    }
    Win32Test::TearDown();
  }

  // LoadLibraryW, remembering the handle for TearDown.
  HMODULE load(const std::wstring& path) {
    const HMODULE module = LoadLibraryW(path.c_str());
    if (module) loaded_.push_back(module);
    return module;
  }

  TempFolder folder_;
  std::wstring module_;    // accepts its load
  std::wstring refusing_;  // its entry point refuses the load

 private:
  std::vector<HMODULE> loaded_;
};
