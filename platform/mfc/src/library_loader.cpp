// The class library's library loader.
#include <afxwin.h>

HINSTANCE AfxLoadLibrary(LPCTSTR fileName) { return ::LoadLibraryW(fileName); }

BOOL AfxFreeLibrary(HINSTANCE module) { return ::FreeLibrary(module); }
