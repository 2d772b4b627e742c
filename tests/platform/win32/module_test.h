// A fixture with the test modules copied into a temporary folder, from where the tests load them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "host/test_support/staged.h"
#include "host/test_support/temp_layout.h"
#include "win32_test.h"

class ModuleTest : public Win32Test {
 protected:
  void SetUp() override {
    Win32Test::SetUp();
    module_ = wide(folder_.copy(WIN32_TEST_MODULE_FILE, "plotters/zarvo.mdv"));
    refusing_ = wide(folder_.copy(WIN32_REFUSING_MODULE_FILE, "plotters/refusing.mdv"));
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

  TempLayout folder_;
  std::wstring module_;    // accepts its load
  std::wstring refusing_;  // its entry point refuses the load

 private:
  std::vector<HMODULE> loaded_;
};
