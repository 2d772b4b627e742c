// Test fixture of the model library: writes model files into a temporary folder, loads them and
// catches the failure records that load throws.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "host/test_support/staged.h"
#include "host/test_support/temp_layout.h"
#include "morvaconf/kt_exception.h"
#include "morvamdl/pm_object.h"
#include "morvamdl_stub/state.h"

// What a failure record held.
struct Load_Failure {
  int message;
  std::wstring origin;
  std::wstring item;
};

class Model_Test : public ::testing::Test {
 protected:
  void SetUp() override { test_state::reset(); }
  void TearDown() override { test_state::reset(); }

  // Writes `content` as the file `name`; answers its platform path.
  std::wstring write(const std::string& content, const std::string& name = "model.DRC") const {
    return wide(m_folder.write(name, content));
  }

  // Loads `path` into `object`; answers the failure it threw, or nothing when it loaded.
  static std::optional<Load_Failure> load(PM_Object& object, const std::wstring& path, int type = PM_FILE_TYPE_DRC,
                                          const wchar_t* root = L"\\") {
    try {
      object.load(path.c_str(), type, root);
    } catch (KT_Exception* failure) {
      Load_Failure seen{failure->get_message_id(), failure->get_origin(), failure->get_item()};
      delete failure;
      return seen;
    }
    return std::nullopt;
  }

  // Writes and loads `content`; the load must succeed.
  void load_content(PM_Object& object, const std::string& content) const {
    const std::optional<Load_Failure> failure = load(object, write(content));
    ASSERT_FALSE(failure.has_value()) << std::string(failure->item.begin(), failure->item.end());
  }

  TempLayout m_folder;
};
