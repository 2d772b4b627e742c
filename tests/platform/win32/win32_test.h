// The fixture every test of the stand-in starts from: a clean test state and entry log.
#pragma once

#include <gtest/gtest.h>
#include <win32_stub/state.h>

#include "entry_log.h"

class Win32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    test_state::reset();
    entry_log::calls().clear();
    SetLastError(ERROR_SUCCESS);
  }
  void TearDown() override { test_state::reset(); }
};
