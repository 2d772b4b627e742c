// The plug-in's application object, which loads the per-language resource library.
#pragma once

#include <afxwin.h>

class CMfcdll1App : public CWinApp {
 public:
  CMfcdll1App();
  BOOL InitInstance() override;
  int ExitInstance() override;

  HINSTANCE m_hResDll = nullptr;  // the resource library; set only by InitInstance

  DECLARE_MESSAGE_MAP()
};

extern CMfcdll1App theApp;

// The resource library of the plug-in: error texts, the maker-text format and the status dialogs.
HINSTANCE GetResourceDll();
