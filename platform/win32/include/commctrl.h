// Common controls: the progress bar, the slider (trackbar) and the notifications they share.
#pragma once

#include <windows.h>

#define PROGRESS_CLASSW L"msctls_progress32"

// Progress bars start with the range 0 to 100, position 0 and step 10. The position always lies
// within the range; STEPIT past the upper end starts over from the lower end (see the stand-in's
// README). SETRANGE, SETPOS, DELTAPOS, SETSTEP and STEPIT answer what they replace (a range as
// MAKELONG(low, high)).
#define PBM_SETRANGE (WM_USER + 1)    // lParam: MAKELPARAM(low, high), 16 bits each, unsigned
#define PBM_SETPOS (WM_USER + 2)      // wParam: the position
#define PBM_DELTAPOS (WM_USER + 3)    // wParam: added to the position
#define PBM_SETSTEP (WM_USER + 4)     // wParam: the step
#define PBM_STEPIT (WM_USER + 5)      // the position advances by the step
#define PBM_SETRANGE32 (WM_USER + 6)  // wParam: low, lParam: high (32 bits each)
#define PBM_GETRANGE (WM_USER + 7)    // wParam: TRUE answers the low end, FALSE the high; lParam: PBRANGE* or null
#define PBM_GETPOS (WM_USER + 8)

typedef struct {
  int iLow;
  int iHigh;
} PBRANGE;

// Notifications in WM_NOTIFY (NMHDR::code).
#define NM_OUTOFMEMORY (0u - 1u)
#define NM_CUSTOMDRAW (0u - 12u)
#define NM_RELEASEDCAPTURE (0u - 16u)

// Custom draw: a slider sends NM_CUSTOMDRAW with the stage CDDS_PREPAINT each time it is painted.
#define CDDS_PREPAINT 0x00000001u
#define CDRF_DODEFAULT 0x00000000u
typedef struct tagNMCUSTOMDRAWINFO {
  NMHDR hdr;
  DWORD dwDrawStage;
  HDC hdc;  // null: the stand-in paints nothing
  RECT rc;
  DWORD_PTR dwItemSpec;
  UINT uItemState;
  LPARAM lItemlParam;
} NMCUSTOMDRAW;

// Sliders start with the range 0 to 100, position 0, tick frequency 1, page size 20 and line size
// 1, and keep their position inside the range. Changes made "with redraw" mark the slider for
// painting (see win32_stub::paint_pending). A user's drag sends WM_HSCROLL (WM_VSCROLL for
// TBS_VERT) with TB_THUMBTRACK and the position in the high word of wParam, the slider in lParam;
// the release sends TB_THUMBPOSITION, TB_ENDTRACK and then NM_RELEASEDCAPTURE.
#define TRACKBAR_CLASSW L"msctls_trackbar32"
#define TBS_AUTOTICKS 0x0001u
#define TBS_VERT 0x0002u
#define TBS_NOTICKS 0x0010u
#define TBM_GETPOS (WM_USER)
#define TBM_GETRANGEMIN (WM_USER + 1)
#define TBM_GETRANGEMAX (WM_USER + 2)
#define TBM_SETTIC (WM_USER + 4)       // lParam: a position strictly inside the range; FALSE otherwise
#define TBM_SETPOS (WM_USER + 5)       // wParam: redraw, lParam: the position (clamped to the range)
#define TBM_SETRANGE (WM_USER + 6)     // wParam: redraw, lParam: MAKELONG(min, max), signed 16 bits each
#define TBM_SETRANGEMIN (WM_USER + 7)  // wParam: redraw, lParam: min
#define TBM_SETRANGEMAX (WM_USER + 8)  // wParam: redraw, lParam: max
#define TBM_CLEARTICS (WM_USER + 9)    // wParam: redraw
#define TBM_GETNUMTICS (WM_USER + 16)  // both ends and every distinct tick between; 0 with TBS_NOTICKS
#define TBM_SETTICFREQ (WM_USER + 20)  // wParam: every how many positions TBS_AUTOTICKS puts a tick
#define TBM_SETPAGESIZE (WM_USER + 21) // lParam: the page size; answers the previous one
#define TBM_GETPAGESIZE (WM_USER + 22)
#define TBM_SETLINESIZE (WM_USER + 23) // lParam: the line size; answers the previous one
#define TBM_GETLINESIZE (WM_USER + 24)
#define TB_LINEUP 0
#define TB_LINEDOWN 1
#define TB_THUMBPOSITION 4
#define TB_THUMBTRACK 5
#define TB_ENDTRACK 8
