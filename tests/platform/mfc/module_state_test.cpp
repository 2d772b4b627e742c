// Module state switching, the application's message map and its message box.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <win32_stub/state.h>

namespace {

// AFX_MAINTAIN_STATE2 makes its state current for its scope and restores the previous one when
// destroyed, so nested switches unwind in reverse order.
TEST(ModuleState, MaintainStateSwitchesAndRestoresEvenWhenNested) {
  AFX_MODULE_STATE* program = AfxGetModuleState();
  AFX_MODULE_STATE first, second;
  {
    AFX_MAINTAIN_STATE2 outer(&first);
    EXPECT_EQ(AfxGetModuleState(), &first);
    {
      AFX_MAINTAIN_STATE2 inner(&second);
      EXPECT_EQ(AfxGetModuleState(), &second);
    }
    EXPECT_EQ(AfxGetModuleState(), &first);
  }
  EXPECT_EQ(AfxGetModuleState(), program);
}

TEST(ModuleState, StaticStateIsThisModulesOwnAndNotCurrentUntilSwitchedTo) {
  EXPECT_NE(AfxGetStaticModuleState(), AfxGetModuleState());
  // AFX_MANAGE_STATE switches to the static state until the end of the enclosing scope.
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  EXPECT_EQ(AfxGetModuleState(), AfxGetStaticModuleState());
}

class NamedApp : public CWinApp {
 public:
  NamedApp() : CWinApp(L"Named") {}
};

TEST(Application, MessageMapChainsToTheCommandTarget) {
  const AFX_MSGMAP* map = CWinApp::GetThisMessageMap();
  ASSERT_NE(map->pfnGetBaseMap, nullptr);
  EXPECT_EQ(map->pfnGetBaseMap(), CCmdTarget::GetThisMessageMap());
  // The first entry has signature 0, which ends the map, so CWinApp's own map holds no entries.
  EXPECT_EQ(map->lpEntries[0].nSig, 0u);
  EXPECT_EQ(CCmdTarget::GetThisMessageMap()->pfnGetBaseMap, nullptr);
}

// Constructing the app makes it the module's app, and AfxMessageBox captions its box with the
// app's name.
TEST(Application, ConstructingMakesItTheModulesAppAndItsNameCaptionsMessageBoxes) {
  test_state::reset();
  NamedApp app;
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  EXPECT_EQ(AfxGetApp(), &app);
  EXPECT_EQ(AfxMessageBox(L"Something went wrong", MB_OK | MB_ICONERROR), IDOK);
  auto boxes = win32_stub::message_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"Something went wrong");
  EXPECT_EQ(boxes[0].caption, L"Named");
  EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONERROR);
  // The app is destroyed at the end of the test, so the module's pointer to it is cleared to keep
  // it from outliving it.
  AfxGetStaticModuleState()->m_pCurrentWinApp = nullptr;
}

}  // namespace
