// Fixture of the colour-combo tests: the resource library as the class library's current resource
// module (so the plug-in's strings and templates are found), the custom-properties template made
// modeless, and a colour combo of each kind subclassed on it.
#pragma once

#include <gtest/gtest.h>

#include <afxwin.h>

#include "properties/color_combo_box.h"

class Color_Combo_Test : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The items of `combo`: texts and item data in list order.
  static std::vector<std::wstring> item_texts(const CComboBox& combo);
  static std::vector<DWORD_PTR> item_data(const CComboBox& combo);

  HMODULE m_library = nullptr;
  AFX_MODULE_STATE m_state;  // the test's module state, with the resource library's strings
  AFX_MODULE_STATE* m_previous_state = nullptr;
  CDialog m_dialog;
  CColorComboBox m_compare{-1};  // "Original Screen Color" 1004
  CColorComboBox m_swap{-1};     // "Print Converted Color" 1008
};
