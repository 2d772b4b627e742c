// Common controls: the progress bar.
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
