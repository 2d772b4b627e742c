// The print modules' paths: driver_module_folder and a file name, whole or not at all.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "driver/module_folder.h"
#include "driver/print_module_path.h"

namespace {

// The fixture saves the process-wide driver_module_folder in SetUp and copies it back in TearDown,
// so a folder set by one test never reaches the next.
class Print_Module_Path : public testing::Test {
 protected:
  void SetUp() override { std::wmemcpy(m_saved, driver_module_folder, kDriverModuleFolderSize); }
  void TearDown() override { std::wmemcpy(driver_module_folder, m_saved, kDriverModuleFolderSize); }
  static void set_folder(const std::wstring& folder) {
    // The size must stay below the buffer so the terminator still fits. The copy of size() + 1
    // characters carries that terminator along. An ASSERT here only returns from this helper, not
    // from the test.
    ASSERT_LT(folder.size(), kDriverModuleFolderSize);
    std::wmemcpy(driver_module_folder, folder.c_str(), folder.size() + 1);
  }

 private:
  wchar_t m_saved[kDriverModuleFolderSize];
};

TEST_F(Print_Module_Path, TheFileFollowsTheFolder) {
  set_folder(L"C:\\Apps\\Plot\\drv\\");
  wchar_t path[kPrintModulePathSize];
  ASSERT_TRUE(print_module_path(L"ZV_MOD5.DLL", path));
  EXPECT_STREQ(path, L"C:\\Apps\\Plot\\drv\\ZV_MOD5.DLL");
}

TEST_F(Print_Module_Path, APathIsWholeOrNotWritten) {
  struct Length_Case {
    size_t folder_length;
    bool fits;
  };
  // "ZV_MOD5.DLL" has 11 characters; 1012 + 11 = 1023 leaves room for the terminator.
  const Length_Case cases[] = {{1012, true}, {1013, false}, {1023, false}};
  for (const Length_Case& c : cases) {
    SCOPED_TRACE(c.folder_length);
    // The folder has exactly c.folder_length characters: "C:" is 2, the run of 'd' is length - 3,
    // and the final backslash is 1. For 1012 that is 2 + 1009 + 1.
    const std::wstring folder = L"C:" + std::wstring(c.folder_length - 3, L'd') + L"\\";
    set_folder(folder);
    wchar_t path[kPrintModulePathSize];
    // The marker makes the empty result below prove that a refused path writes a terminator,
    // rather than leaving the buffer as it was.
    path[0] = L'#';
    EXPECT_EQ(print_module_path(kJobModuleFile, path), c.fits);
    EXPECT_EQ(std::wstring(path), c.fits ? folder + L"ZV_MOD5.DLL" : L"");
  }
}

TEST_F(Print_Module_Path, NoFolderGivesNoPath) {
  // With an empty folder the answer is false and an empty path, never the bare file name.
  set_folder(L"");
  wchar_t path[kPrintModulePathSize];
  path[0] = L'#';
  EXPECT_FALSE(print_module_path(kJobModuleFile, path));
  EXPECT_STREQ(path, L"");
}

}  // namespace
