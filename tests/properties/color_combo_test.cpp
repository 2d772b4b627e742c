// The colour-combo fixture.
#include "color_combo_test.h"

#include <test_state/test_state.h>

#include "host/test_support/staged.h"
#include "properties/custom_properties_state.h"

// Order matters: the library is loaded and set as both the instance and resource handle of m_state
// before the state is made current, and only then are dialog template 101 and its combos created.
void Color_Combo_Test::SetUp() {
  test_state::reset();
  ResetCustomPropertiesState();
  m_library = LoadLibraryW(wide(staged::resource_file()).c_str());
  ASSERT_NE(m_library, nullptr);
  m_state.m_hCurrentInstanceHandle = m_library;
  m_state.m_hCurrentResourceHandle = m_library;
  // The state that was current is kept so that TearDown can restore it.
  m_previous_state = AfxSetModuleState(&m_state);
  ASSERT_TRUE(m_dialog.Create(101));
  ASSERT_TRUE(m_compare.SubclassDlgItem(1004, &m_dialog));
  ASSERT_TRUE(m_swap.SubclassDlgItem(1008, &m_dialog));
}

// Undoes SetUp in reverse order: the window is destroyed while the library and module state are
// still in place; m_library is checked because an early failed ASSERT in SetUp can leave it null.
void Color_Combo_Test::TearDown() {
  m_dialog.DestroyWindow();
  AfxSetModuleState(m_previous_state);
  if (m_library) FreeLibrary(m_library);
  ResetCustomPropertiesState();
  test_state::reset();
}

// Reads each item with GetLBText in list order; an empty combo gives an empty vector.
std::vector<std::wstring> Color_Combo_Test::item_texts(const CComboBox& combo) {
  std::vector<std::wstring> texts;
  for (int item = 0; item < combo.GetCount(); ++item) {
    CString text;
    combo.GetLBText(item, text);
    texts.emplace_back(static_cast<LPCTSTR>(text));
  }
  return texts;
}

std::vector<DWORD_PTR> Color_Combo_Test::item_data(const CComboBox& combo) {
  std::vector<DWORD_PTR> data;
  for (int item = 0; item < combo.GetCount(); ++item) data.push_back(combo.GetItemData(item));
  return data;
}
