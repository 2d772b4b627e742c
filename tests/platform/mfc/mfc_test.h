// The fixture of the class-library tests: the test program's own resources current in the class
// library, a clean test state, and no window left behind.
#pragma once

#include <gtest/gtest.h>

#include <afxwin.h>
#include <mfc_stub/state.h>
#include <win32_stub/state.h>

// A handle that names no loaded module (null would name the program).
inline const HINSTANCE kNoModule = reinterpret_cast<HINSTANCE>(uintptr_t{0x7});

class MfcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_state::reset();
    AfxGetStaticModuleState()->m_hCurrentResourceHandle = GetModuleHandleW(nullptr);
  }

  void TearDown() override {
    for (const win32_stub::WindowInfo& window : win32_stub::windows()) {
      if (IsWindow(window.handle)) DestroyWindow(window.handle);
    }
    AfxGetStaticModuleState()->m_hCurrentResourceHandle = nullptr;
    test_state::reset();
  }

  // The class library's state of this test program for the life of the test.
  AFX_MAINTAIN_STATE2 m_state{AfxGetStaticModuleState()};
};
