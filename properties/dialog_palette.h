// DialogPalette: the 256-colour palette with which the colour combos draw on a palette display,
// built once per process by the first custom-properties dialog that finds a 256-entry system
// palette.
#pragma once

#include <afxwin.h>

// Null until built; once built it stays for the life of the process and is never rebuilt.
extern CPalette* DialogPalette;

// Builds DialogPalette unless it exists: the system palette's entries 0 to 9 and 246 to 255, the
// host's 6 x 6 x 6 colour cube at 10 to 225 and a ramp of 20 greys at 226 to 245, the cube and the
// ramp marked PC_NOCOLLAPSE. Builds nothing when the system palette does not give 256 entries (a
// true-colour display) or a drawing object cannot be made.
void BuildDialogPalette();

// Tests only: deletes DialogPalette, as a freshly loaded plug-in has none.
void ResetDialogPalette();
