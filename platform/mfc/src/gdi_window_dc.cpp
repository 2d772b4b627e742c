// A window's device context as the class library hands it out: CWnd::GetDC and ReleaseDC.
#include <afxwin.h>

CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }

int CWnd::ReleaseDC(CDC* dc) { return dc ? ::ReleaseDC(m_hWnd, dc->m_hDC) : 0; }
