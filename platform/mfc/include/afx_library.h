// The class library's library loader: AfxLoadLibrary and AfxFreeLibrary, thin over LoadLibraryW and
// FreeLibrary (same paths, answers and last errors). Include <afxwin.h>, which includes this.
#pragma once

#include <afxwin.h>

MFC_API HINSTANCE AfxLoadLibrary(LPCTSTR fileName);
MFC_API BOOL AfxFreeLibrary(HINSTANCE module);
