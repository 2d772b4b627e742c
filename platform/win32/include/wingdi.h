// Device contexts, palettes, brushes and text output. Headless: nothing reaches a screen; what is
// drawn is recorded per device context and the display is a test setting (see win32_stub/gdi.h).
#pragma once

#include <windows.h>

// Colours: 0x00BBGGRR with a kind in the top byte: 0x00 an RGB colour, 0x01 an index into the
// palette selected in the device context (PALETTEINDEX), 0x02 an RGB colour matched against that
// palette (PALETTERGB, "palette-relative").
typedef DWORD COLORREF;
typedef DWORD* LPCOLORREF;
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | (((DWORD)(BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define PALETTERGB(r, g, b) (0x02000000u | RGB(r, g, b))
#define PALETTEINDEX(i) ((COLORREF)(0x01000000u | (DWORD)(WORD)(i)))
#define GetRValue(rgb) ((BYTE)(rgb))
#define GetGValue(rgb) ((BYTE)(((DWORD)(rgb)) >> 8))
#define GetBValue(rgb) ((BYTE)(((DWORD)(rgb)) >> 16))
#define CLR_INVALID 0xFFFFFFFFu

typedef RECT* LPRECT;
typedef const RECT* LPCRECT;
typedef struct tagPOINT {
  LONG x;
  LONG y;
} POINT, *LPPOINT;
typedef struct tagSIZE {
  LONG cx;
  LONG cy;
} SIZE, *LPSIZE;
typedef int INT;
typedef INT* LPINT;

// Palettes. A logical palette of version 0x300 holds palNumEntries entries (the array runs on past
// its declared one entry).
typedef struct tagPALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;  // PC_*
} PALETTEENTRY, *LPPALETTEENTRY;
typedef struct tagLOGPALETTE {
  WORD palVersion;
  WORD palNumEntries;
  PALETTEENTRY palPalEntry[1];
} LOGPALETTE, *LPLOGPALETTE;
#define PC_RESERVED 0x01
#define PC_EXPLICIT 0x02
#define PC_NOCOLLAPSE 0x04

// Drawing objects. Handles are never given out twice: a deleted object's handle finds nothing.
typedef void* HGDIOBJ;
typedef struct HBRUSH__* HBRUSH;
typedef struct HPALETTE__* HPALETTE;

// Object types (GetObjectType, GetCurrentObject).
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_PAL 5
#define OBJ_MEMDC 10

// Stock objects (GetStockObject): never deleted; DeleteObject of one answers TRUE and does nothing.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define DEFAULT_PALETTE 15

// Device capabilities (GetDeviceCaps).
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMCOLORS 24
#define RASTERCAPS 38
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define NUMRESERVED 106
#define RC_PALETTE 0x0100

// ExtTextOutW options.
#define ETO_OPAQUE 0x0002u
#define ETO_CLIPPED 0x0004u

// System colours (GetSysColor).
#define COLOR_3DFACE 15
#define COLOR_BTNFACE COLOR_3DFACE
#define COLOR_WINDOW 5
#define COLOR_WINDOWTEXT 8
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_GRAYTEXT 17

#define GDI_ERROR 0xFFFFFFFFu

extern "C" {

// The display is 1024 x 768 pixels at 96 pixels per inch, either true colour (32 bits per pixel,
// no palette) or a palette display of 256 entries (8 bits per pixel) whose system palette holds the
// 20 static colours at entries 0-9 and 246-255 and black at 10-245; win32_stub::set_display picks
// one (true colour until set). Every device context draws on that display.

// Device contexts. GetDC(null) is the screen's, GetDC(window) a live window's (null with
// ERROR_INVALID_WINDOW_HANDLE for another); ReleaseDC gives it back (1 when released, 0 for a DC
// that GetDC did not give for that window). CreateCompatibleDC makes a memory device context
// compatible with `dc` (null: the screen); DeleteDC deletes it (FALSE for a DC from GetDC or an
// unknown one). A new device context has the stock white brush and DEFAULT_PALETTE selected, black
// text on a white background.
WIN32_API HDC GetDC(HWND window);
WIN32_API int ReleaseDC(HWND window, HDC dc);
WIN32_API HDC CreateCompatibleDC(HDC dc);
WIN32_API BOOL DeleteDC(HDC dc);
// What the display offers (see the indices above); 0 for an unknown DC or index. On a palette
// display: RASTERCAPS has RC_PALETTE, SIZEPALETTE 256, NUMRESERVED 20, BITSPIXEL 8, NUMCOLORS 20;
// on true colour: RASTERCAPS 0, SIZEPALETTE 0, NUMRESERVED 0, BITSPIXEL 32, NUMCOLORS -1.
WIN32_API int GetDeviceCaps(HDC dc, int index);
// Copies entries `start` .. start + count - 1 of the system palette (those that exist) into
// `entries` and answers how many it copied; with null `entries`, answers the palette's size (256).
// 0 on a true-colour display or for an unknown DC.
WIN32_API UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, LPPALETTEENTRY entries);

// Palettes. CreatePalette copies a logical palette of version 0x300 with 1 to 1024 entries; null
// for a null palette or another version or size (ERROR_INVALID_PARAMETER). SelectPalette selects it
// into the DC and answers the palette it replaces (null for an unknown DC or palette);
// RealizePalette maps the selected palette onto the display and answers how many entries it
// mapped: the palette's entries, at most 256, on a palette display (0 for DEFAULT_PALETTE, whose
// colours are the static ones), 0 on true colour (GDI_ERROR for an unknown DC). GetPaletteEntries copies entries as GetSystemPaletteEntries does (null `entries`:
// the palette's size); 0 for an unknown palette.
WIN32_API HPALETTE CreatePalette(const LOGPALETTE* palette);
WIN32_API HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
WIN32_API UINT RealizePalette(HDC dc);
WIN32_API UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, LPPALETTEENTRY entries);

// Brushes and objects. CreateSolidBrush takes any COLORREF (null on an injected failure).
// SelectObject selects a brush (answers the one it replaces); a palette cannot be selected so (use
// SelectPalette): null. DeleteObject frees a brush or palette (FALSE for one selected into a live
// DC or an unknown handle; TRUE for a stock object, which stays). GetObjectType answers OBJ_* (0
// for an unknown handle); GetCurrentObject the brush (OBJ_BRUSH) or palette (OBJ_PAL) selected.
WIN32_API HBRUSH CreateSolidBrush(COLORREF color);
WIN32_API HGDIOBJ GetStockObject(int index);
WIN32_API HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
WIN32_API BOOL DeleteObject(HGDIOBJ object);
WIN32_API DWORD GetObjectType(HGDIOBJ object);
WIN32_API HGDIOBJ GetCurrentObject(HDC dc, UINT type);

// Drawing (recorded, see win32_stub/gdi.h). FillRect fills with the brush, FrameRect draws a
// one-pixel border with it; both answer 0 for an unknown DC or brush. DrawFocusRect draws the
// dotted focus frame. SetTextColor and SetBkColor answer the colour they replace (CLR_INVALID for
// an unknown DC).
WIN32_API int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
WIN32_API int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
WIN32_API BOOL DrawFocusRect(HDC dc, const RECT* rect);
WIN32_API COLORREF SetTextColor(HDC dc, COLORREF color);
WIN32_API COLORREF SetBkColor(HDC dc, COLORREF color);

// Text in the display's one font, a fixed cell of 6 x 13 pixels per character (so "White" measures
// 30 x 13). ExtTextOutW draws `count` characters at x, y (the cell's top left); ETO_OPAQUE fills
// `rect` with the background colour first, ETO_CLIPPED keeps the text within it; `dx` is not used.
// GetTextExtentPoint32W answers the size of `count` characters (FALSE for an unknown DC, a negative
// count or a null text or size).
WIN32_API BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                           const INT* dx);
WIN32_API BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size);

// The colours of the user interface: COLOR_WINDOW white 0xFFFFFF, COLOR_WINDOWTEXT black 0x000000,
// COLOR_GRAYTEXT 0x6D6D6D, COLOR_3DFACE 0xF0F0F0, COLOR_HIGHLIGHT 0xD77800, COLOR_HIGHLIGHTTEXT
// 0xFFFFFF; 0 for any other index.
WIN32_API DWORD GetSysColor(int index);

}  // extern "C"
