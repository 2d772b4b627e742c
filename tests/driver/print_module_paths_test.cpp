// The module block: the 8-bit absolute paths of the print modules in the driver folder, the
// ink-set module's list and the output callback; folders that cannot be named whole.
#include <gtest/gtest.h>

#include <win32_stub/state.h>

#include <cstring>
#include <cwchar>
#include <string>

#include "device_test.h"
#include "driver/module_folder.h"
#include "driver/print_module_paths.h"
#include "driver/print_output.h"

namespace {

class Print_Module_Paths_Test : public Device_Test {
 protected:
  void SetUp() override {
    Device_Test::SetUp();
    ASSERT_TRUE(win32_stub::set_program_path(L"C:\\Apps\\Plot\\trelcad.exe"));
    configure();
    ASSERT_STREQ(driver_module_folder, L"C:\\Apps\\Plot\\drv\\");
  }
  // The record of a module path that cannot be named.
  static void expect_unnamed(const std::optional<Record>& record, const wchar_t* file) {
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->message, 104);
    EXPECT_EQ(record->origin, L"RASTER_Driver::fill_module_info");
    EXPECT_EQ(record->item, file);
  }
  void set_folder(const std::wstring& folder) {
    ASSERT_LT(folder.size(), kDriverModuleFolderSize);
    std::wcscpy(driver_module_folder, folder.c_str());
  }
};

TEST_F(Print_Module_Paths_Test, InkSetZeroNamesModulesFourThreeAndOne) {
  PrintModuleInfo module;
  device->fill_module_info(&module);
  EXPECT_STREQ(module.module4_path, "C:\\Apps\\Plot\\drv\\ZV_MOD4.DLL");
  EXPECT_STREQ(module.module3_path, "C:\\Apps\\Plot\\drv\\ZV_MOD3.DLL");
  ASSERT_NE(module.ink_set_paths, nullptr);
  EXPECT_STREQ(module.ink_set_paths[0], "C:\\Apps\\Plot\\drv\\ZV_MOD1.DLL");
  EXPECT_EQ(module.ink_set_paths[1], nullptr);
  EXPECT_EQ(module.one_18, 1);
  EXPECT_EQ(module.output, &print_module_output_callback);
  EXPECT_EQ(module.zero_28, 0);
  EXPECT_EQ(module.padding_1c, 0u);
  EXPECT_EQ(module.padding_2c, 0u);
  // The process-wide paths, which outlive the call.
  EXPECT_EQ(module.module4_path, print_module_paths.module4);
  EXPECT_EQ(module.module3_path, print_module_paths.module3);
  EXPECT_EQ(module.ink_set_paths, print_module_paths.ink_set_list);
  EXPECT_EQ(print_module_paths.ink_set_list[0], print_module_paths.ink_set_module);
}

TEST_F(Print_Module_Paths_Test, InkSetOneNamesModuleTwo) {
  for (int32_t option : {1, 5}) {
    store(Custom_Data_Key::CartrigeOpt, option);
    configure();
    PrintModuleInfo module;
    device->fill_module_info(&module);
    EXPECT_STREQ(module.ink_set_paths[0], "C:\\Apps\\Plot\\drv\\ZV_MOD2.DLL") << option;
  }
}

TEST_F(Print_Module_Paths_Test, FoldersAreWrittenInCodePage1252) {
  set_folder(L"C:\\Caf\u00e9 \u20ac\\drv\\");
  PrintModuleInfo module;
  device->fill_module_info(&module);
  EXPECT_STREQ(module.module4_path, "C:\\Caf\xe9 \x80\\drv\\ZV_MOD4.DLL");
}

TEST_F(Print_Module_Paths_Test, FoldersThatCannotBeNamedWholeAreRefused) {
  PrintModuleInfo module;
  device->fill_module_info(&module);
  const Print_Module_Paths before = print_module_paths;

  const std::wstring fits = L"C:\\" + std::wstring(1024 - 1 - 11 - 3 - 1, L'a') + L"\\";  // 1012 characters
  const std::wstring unnamed[] = {
      L"",                        // no folder: never a bare file name
      fits + L"b",                // one character too many for ZV_MOD4.DLL and its terminator
      L"C:\\Plot\u4e2d\\drv\\",  // no character of code page 1252
  };
  for (const std::wstring& folder : unnamed) {
    set_folder(folder);
    PrintModuleInfo untouched;
    expect_unnamed(record_of([&] { device->fill_module_info(&untouched); }), L"ZV_MOD4.DLL");
    EXPECT_EQ(untouched.module4_path, nullptr);
    EXPECT_EQ(std::memcmp(&print_module_paths, &before, sizeof before), 0) << "the paths stay as they were";
  }

  set_folder(fits);
  device->fill_module_info(&module);
  EXPECT_EQ(std::strlen(module.module4_path), 1023u);
  EXPECT_EQ(std::string(module.module4_path).substr(1012), "ZV_MOD4.DLL");
}

}  // namespace
