// The subset of the Windows API that the plug-in and the host program call, over POSIX.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cwchar>

#define WIN32_API __attribute__((visibility("default")))
#define WINAPI
#define CALLBACK

typedef int BOOL;
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef unsigned int UINT;
typedef int32_t LONG;
typedef wchar_t WCHAR;
typedef char CHAR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef CHAR* LPSTR;
typedef const CHAR* LPCSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef DWORD* LPDWORD;
typedef BOOL* LPBOOL;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef int errno_t;

typedef struct HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
typedef struct HWND__* HWND;
typedef INT_PTR (*FARPROC)();
typedef void* HANDLE;
typedef LONG* PLONG;
typedef struct _SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;  // the file calls take only null
typedef struct _OVERLAPPED* LPOVERLAPPED;                    // the file calls take only null

#define TRUE 1
#define FALSE 0
#define MAX_PATH 260

// Code pages: the ANSI code page of this platform is Windows-1252.
#define CP_ACP 0
#define CP_1252 1252

// Limits of _wsplitpath_s, terminator included.
#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256

// Error codes that GetLastError answers.
#define ERROR_SUCCESS 0
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_BAD_FORMAT 11
#define ERROR_INVALID_PARAMETER 87
#define ERROR_INSUFFICIENT_BUFFER 122
#define ERROR_MOD_NOT_FOUND 126
#define ERROR_PROC_NOT_FOUND 127
#define ERROR_DLL_INIT_FAILED 1114
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814
#define ERROR_PATH_NOT_FOUND 3
#define ERROR_ACCESS_DENIED 5
#define ERROR_INVALID_HANDLE 6
#define ERROR_FILE_EXISTS 80
#define ERROR_DISK_FULL 112
#define ERROR_INVALID_NAME 123
#define ERROR_NEGATIVE_SEEK 131
#define ERROR_FILENAME_EXCED_RANGE 206
#define ERROR_NOT_SAME_DEVICE 17
#define ERROR_ALREADY_EXISTS 183

// Files: access, sharing, creation, attributes and the origins of SetFilePointer.
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 0x00000001u
#define FILE_SHARE_WRITE 0x00000002u
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
#define INVALID_SET_FILE_POINTER ((DWORD)-1)
#define MOVEFILE_REPLACE_EXISTING 0x00000001u
#define INVALID_FILE_SIZE ((DWORD)0xFFFFFFFF)

// Reasons a module's entry point is called with.
#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1

// Message boxes.
#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_YESNO 0x00000004u
#define MB_ICONHAND 0x00000010u
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION 0x00000040u
#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7

typedef struct _OSVERSIONINFOW {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  WCHAR szCSDVersion[128];
} OSVERSIONINFOW;

// The fixed part of a version resource, answered by VerQueryValueW for "\".
typedef struct tagVS_FIXEDFILEINFO {
  DWORD dwSignature;  // 0xFEEF04BD
  DWORD dwStrucVersion;
  DWORD dwFileVersionMS;
  DWORD dwFileVersionLS;
  DWORD dwProductVersionMS;
  DWORD dwProductVersionLS;
  DWORD dwFileFlagsMask;
  DWORD dwFileFlags;
  DWORD dwFileOS;
  DWORD dwFileType;
  DWORD dwFileSubtype;
  DWORD dwFileDateMS;
  DWORD dwFileDateLS;
} VS_FIXEDFILEINFO;
#define VS_FFI_SIGNATURE 0xFEEF04BDu
#define VOS__WINDOWS32 0x00000004u
#define VFT_DLL 0x00000002u

// Windows and dialogs (headless: a table of windows that tests read, see win32_stub/state.h).
typedef uintptr_t ULONG_PTR;
typedef ULONG_PTR DWORD_PTR;
typedef struct HMENU__* HMENU;
// A dialog procedure answers non-zero for a message it handled (that value is what SendMessageW
// answers), 0 to leave it to the dialog's default handling.
typedef INT_PTR (CALLBACK* DLGPROC)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
#define MAKEINTRESOURCEW(id) ((LPWSTR)(ULONG_PTR)(WORD)(id))
#define IS_INTRESOURCE(name) ((((ULONG_PTR)(name)) >> 16) == 0)
#define LOWORD(value) ((WORD)(((DWORD_PTR)(value)) & 0xFFFF))
#define HIWORD(value) ((WORD)((((DWORD_PTR)(value)) >> 16) & 0xFFFF))
#define MAKELONG(low, high) ((LONG)(((DWORD)LOWORD(low)) | (((DWORD)LOWORD(high)) << 16)))
#define MAKELPARAM(low, high) ((LPARAM)(DWORD)MAKELONG(low, high))
#define MAKEWPARAM(low, high) ((WPARAM)(DWORD)MAKELONG(low, high))
typedef struct HDC__* HDC;
typedef struct tagRECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
} RECT;

// Window styles (dialog templates use the same values).
#define WS_POPUP 0x80000000u
#define WS_CHILD 0x40000000u
#define WS_VISIBLE 0x10000000u
#define WS_DISABLED 0x08000000u
#define WS_CAPTION 0x00C00000u
#define WS_BORDER 0x00800000u
#define WS_VSCROLL 0x00200000u
#define WS_HSCROLL 0x00100000u
#define WS_SYSMENU 0x00080000u
#define WS_GROUP 0x00020000u
#define WS_TABSTOP 0x00010000u
#define DS_MODALFRAME 0x00000080u
#define DS_SETFOREGROUND 0x00000200u
#define SS_LEFT 0x00000000u
#define SS_CENTER 0x00000001u
#define SS_RIGHT 0x00000002u
#define SS_BITMAP 0x0000000Eu
#define SS_TYPEMASK 0x0000001Fu
#define SS_CENTERIMAGE 0x00000200u
#define SS_SUNKEN 0x00001000u
#define BS_PUSHBUTTON 0x00000000u
#define BS_DEFPUSHBUTTON 0x00000001u
#define BS_CHECKBOX 0x00000002u
#define BS_AUTOCHECKBOX 0x00000003u
#define BS_RADIOBUTTON 0x00000004u
#define BS_GROUPBOX 0x00000007u
#define BS_AUTORADIOBUTTON 0x00000009u
#define BS_TYPEMASK 0x0000000Fu
#define CBS_DROPDOWN 0x00000002u
#define CBS_DROPDOWNLIST 0x00000003u
#define CBS_OWNERDRAWFIXED 0x00000010u
#define CBS_HASSTRINGS 0x00000200u
#define ES_AUTOHSCROLL 0x00000080u

// Messages.
#define WM_DESTROY 0x0002u
#define WM_ENABLE 0x000Au
#define WM_CLOSE 0x0010u           // the close box; a dialog turns it into WM_COMMAND IDCANCEL
#define WM_SETTEXT 0x000Cu
#define WM_GETTEXT 0x000Du
#define WM_GETTEXTLENGTH 0x000Eu
#define WM_NOTIFY 0x004Eu
#define WM_HELP 0x0053u            // lParam: HELPINFO*; F1, or help passed on by a child
#define WM_NCDESTROY 0x0082u
#define WM_DRAWITEM 0x002Bu
#define WM_MEASUREITEM 0x002Cu
#define WM_INITDIALOG 0x0110u
#define WM_COMMAND 0x0111u
#define WM_HSCROLL 0x0114u
#define WM_VSCROLL 0x0115u
#define WM_USER 0x0400u

// The class of dialogs.
#define WC_DIALOGW L"#32770"

// Buttons: notification (WM_COMMAND, high word of wParam), messages and check states. A click
// changes an automatic check box or radio button before BN_CLICKED reaches the parent.
#define BN_CLICKED 0
#define BM_GETCHECK 0x00F0u   // answers the check state (BST_UNCHECKED for a push button)
#define BM_SETCHECK 0x00F1u   // wParam: BST_UNCHECKED or BST_CHECKED; no notification
#define BM_CLICK 0x00F5u      // a click as a user makes it; a disabled button ignores it
#define BST_UNCHECKED 0
#define BST_CHECKED 1

// Combo boxes: messages, answers and notifications (WM_COMMAND, high word of wParam). Items keep
// the order they were added in (no sorting). A drop-down list's text is its selected item's text;
// setting its text answers FALSE and changes nothing.
#define CB_ERR (-1)
#define CB_OKAY 0
#define CB_GETLBTEXT 0x0148u        // wParam: index, lParam: buffer of CB_GETLBTEXTLEN + 1 characters
#define CB_GETLBTEXTLEN 0x0149u     // wParam: index
#define CB_ADDSTRING 0x0143u        // lParam: text (item data for an owner-drawn box without strings)
#define CB_DELETESTRING 0x0144u     // wParam: index; answers the items left
#define CB_GETCOUNT 0x0146u
#define CB_GETCURSEL 0x0147u        // CB_ERR when nothing is selected
#define CB_INSERTSTRING 0x014Au     // wParam: index (-1: at the end), lParam: as CB_ADDSTRING
#define CB_RESETCONTENT 0x014Bu
#define CB_FINDSTRING 0x014Cu       // wParam: the item before the first searched (-1: all), lParam: prefix (empty: CB_ERR)
#define CB_SELECTSTRING 0x014Du     // as CB_FINDSTRING, and selects what it finds
#define CB_SETCURSEL 0x014Eu        // wParam: index; -1 or one past the items clears and answers CB_ERR
#define CB_SHOWDROPDOWN 0x014Fu     // wParam: TRUE to drop the list down, FALSE to close it up
#define CB_GETITEMDATA 0x0150u      // wParam: index
#define CB_SETITEMDATA 0x0151u      // wParam: index, lParam: the data
#define CB_SETITEMHEIGHT 0x0153u    // wParam: -1 (selection field) or 0 (items), lParam: pixels
#define CB_GETITEMHEIGHT 0x0154u
#define CB_GETDROPPEDSTATE 0x0157u
#define CBN_SELCHANGE 1
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_EDITCHANGE 5           // the text of a drop-down's edit changed (never from a drop-down list)
#define CBN_EDITUPDATE 6           // the same, before it is shown

// Edit fields: notifications (WM_COMMAND, high word of wParam) and messages. Every change of the
// text, by WM_SETTEXT or by typing, sends EN_UPDATE and then EN_CHANGE before the call returns.
// The limit applies to typing only (EN_MAXTEXT when a character is refused).
#define EN_UPDATE 0x0400
#define EN_CHANGE 0x0300
#define EN_MAXTEXT 0x0501
#define EM_GETSEL 0x00B0u           // wParam, lParam: DWORD* for start and end, or null; answers MAKELONG(start, end)
#define EM_SETSEL 0x00B1u           // wParam: start, lParam: end (-1: the end of the text)
#define EM_SCROLLCARET 0x00B7u
#define EM_LIMITTEXT 0x00C5u        // wParam: characters, 0 for the largest limit (0x7FFFFFFE)
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_GETLIMITTEXT 0x00D5u     // the limit, 32767 for a new field

// Owner-drawn items.
#define ODT_COMBOBOX 3
#define ODA_DRAWENTIRE 0x0001u
#define ODS_SELECTED 0x0001u
#define ODS_DISABLED 0x0004u
#define ODS_FOCUS 0x0010u
#define ODS_COMBOBOXEDIT 0x1000u
typedef struct tagDRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;  // (UINT)-1 for an empty list
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;
  ULONG_PTR itemData;
} DRAWITEMSTRUCT, *LPDRAWITEMSTRUCT;
typedef struct tagMEASUREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemWidth;
  UINT itemHeight;
  ULONG_PTR itemData;
} MEASUREITEMSTRUCT, *LPMEASUREITEMSTRUCT;

// The header of every WM_NOTIFY notification.
typedef struct tagNMHDR {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
} NMHDR;

#define ERROR_INVALID_WINDOW_HANDLE 1400
#define ERROR_INVALID_MENU_HANDLE 1401
#define ERROR_TLW_WITH_WSCHILD 1406
#define ERROR_CANNOT_FIND_WND_CLASS 1407
#define ERROR_CONTROL_ID_NOT_FOUND 1421

extern "C" {

// Last error of the calling thread.
WIN32_API DWORD GetLastError(void);
WIN32_API void SetLastError(DWORD code);

// Converts wide text to 8-bit text. Code page CP_ACP or 1252 only (others fail with
// ERROR_INVALID_PARAMETER). Length -1 means zero-terminated (the terminator is converted too).
// With an output size of 0 answers the bytes needed; otherwise the bytes written, or 0 with
// ERROR_INSUFFICIENT_BUFFER when they do not fit. Characters outside the code page become the
// default character ("?" when none is given) and set *usedDefault.
WIN32_API int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideLength, LPSTR out,
                                  int outSize, LPCSTR defaultChar, LPBOOL usedDefault);
// Converts 8-bit text of code page CP_ACP or 1252 to wide text; sizes as above, in characters.
WIN32_API int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR out,
                                  int outSize);

// Atomic increment and decrement; each answers the new value.
WIN32_API LONG InterlockedIncrement(LONG volatile* value);
WIN32_API LONG InterlockedDecrement(LONG volatile* value);

// Splits a path into drive ("X:"), folder (ending in a separator), file stem and extension (with
// its dot). Each buffer may be null with size 0 when that part is not wanted. A part that does not
// fit its buffer empties every buffer and answers ERANGE; a null path answers EINVAL.
WIN32_API errno_t _wsplitpath_s(const wchar_t* path, wchar_t* drive, size_t driveSize, wchar_t* dir,
                                size_t dirSize, wchar_t* fname, size_t fnameSize, wchar_t* ext,
                                size_t extSize);
// Composes drive, folder, file stem and extension into `path` (size in characters, terminator
// included), adding a "\" after a folder that lacks one and a "." before an extension that lacks
// one. Any part may be null. A path that does not fit is not written at all: the buffer is left
// empty and ERANGE answered; a null buffer answers EINVAL.
WIN32_API errno_t _wmakepath_s(wchar_t* path, size_t size, const wchar_t* drive, const wchar_t* dir,
                               const wchar_t* fname, const wchar_t* ext);

// Modules. Paths use "\" or "/"; only absolute paths ("X:\..." or "/...") are accepted.
// LoadLibraryW answers a handle that FreeLibrary releases; loading a loaded module again counts
// one more reference. A module's entry point runs on its first load: when it answers FALSE the
// module is unloaded again and null answered (ERROR_DLL_INIT_FAILED). Null also when the file is
// missing or is no module (ERROR_MOD_NOT_FOUND).
WIN32_API HMODULE LoadLibraryW(LPCWSTR fileName);
// The same for an 8-bit path of code page 1252 (CP_ACP), read up to its terminator (at most 4095
// bytes; a longer one fails with ERROR_INVALID_PARAMETER).
WIN32_API HMODULE LoadLibraryA(LPCSTR fileName);
WIN32_API BOOL FreeLibrary(HMODULE module);
// Exported function by its (decorated) name; null with ERROR_PROC_NOT_FOUND when absent.
WIN32_API FARPROC GetProcAddress(HMODULE module, LPCSTR name);
// Handle of a loaded module by file name; null names the program itself.
WIN32_API HMODULE GetModuleHandleW(LPCWSTR fileName);
// Full path of a module (null: the program). Answers the characters written, terminator not
// counted. When the path does not fit, writes size - 1 characters and a terminator, answers
// size and sets ERROR_INSUFFICIENT_BUFFER. 0 for an unknown module.
WIN32_API DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);

// Copies string `id` of the module's string table into `buffer` (size in characters, terminator
// included), cut to fit. Answers the characters copied, 0 when the string is missing.
WIN32_API int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax);

// Version resource of a module file, read from the file itself.
// Size in bytes of the version block, 0 when the file has none. *handle is set to 0.
WIN32_API DWORD GetFileVersionInfoSizeW(LPCWSTR fileName, LPDWORD handle);
// Copies the version block into `data` (size bytes); FALSE when it has none or does not fit.
WIN32_API BOOL GetFileVersionInfoW(LPCWSTR fileName, DWORD handle, DWORD size, LPVOID data);
// Looks a value up in a block from GetFileVersionInfoW: "\" (VS_FIXEDFILEINFO),
// "\VarFileInfo\Translation" (DWORDs: language in the low word, code page in the high word) or
// "\StringFileInfo\<language+codepage in 8 hex digits>\<key>" (a wide text; length in characters
// with the terminator). The answer points into the block.
WIN32_API BOOL VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* buffer, UINT* length);

// Version of the running system.
WIN32_API BOOL GetVersionExW(OSVERSIONINFOW* info);

// C runtime: opens the file that a platform path names, with a wide mode ("r", "rb", "w", "wb",
// "a", "ab", "r+"...). Null, with errno set, for a path that is not absolute or names no file, and
// with EACCES for one that names a folder, pipe or device; such a name never blocks the open.
WIN32_API FILE* _wfopen(const wchar_t* path, const wchar_t* mode);

// Never blocks: records the box (see win32_stub/state.h), prints it on standard error and answers
// IDOK (IDYES for a yes/no box) unless a test has queued another answer.
WIN32_API int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

// Files on the OS's file system. Names are platform paths (see _wfopen) or names relative to the
// current folder (win32_stub::set_current_folder; "X:name" is refused). Only regular files open:
// a folder, pipe or device fails with ERROR_ACCESS_DENIED. The sharing mode, security attributes,
// flags and template are not looked at; the calls are synchronous (overlapped must be null).
// CreateFileW: access GENERIC_READ and/or GENERIC_WRITE; CREATE_NEW (fails with ERROR_FILE_EXISTS
// when anything, a link too, has the name; a link is never followed), CREATE_ALWAYS (creates or
// empties; write access needed), OPEN_EXISTING (ERROR_FILE_NOT_FOUND when missing). Answers a
// handle that CloseHandle releases, or INVALID_HANDLE_VALUE with the last error set.
WIN32_API HANDLE CreateFileW(LPCWSTR fileName, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                             DWORD disposition, DWORD flags, HANDLE templateFile);
// Reads up to `size` bytes at the file position into `buffer`; *read gets the count (0 at the end
// of the file). FALSE for a bad handle (ERROR_INVALID_HANDLE), one without read access, a null
// count or buffer (ERROR_INVALID_PARAMETER) or an OS failure before any byte.
WIN32_API BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD size, LPDWORD read, LPOVERLAPPED overlapped);
// Writes `size` bytes at the file position; *written gets the count. A write that stops short
// answers FALSE with ERROR_DISK_FULL and the count of bytes that went; otherwise as ReadFile.
WIN32_API BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD size, LPDWORD written, LPOVERLAPPED overlapped);
// Moves the file position from FILE_BEGIN, FILE_CURRENT or FILE_END by `distance` (with
// *distanceHigh as its high 32 bits when not null, else a signed 32-bit value) and answers the
// low 32 bits of the new position (*distanceHigh gets the high ones). INVALID_SET_FILE_POINTER with
// the last error set for a bad handle or origin, a position before the start
// (ERROR_NEGATIVE_SEEK), or one beyond 32 bits without a high part; on success the last error is
// ERROR_SUCCESS, which tells a position whose low part is 0xFFFFFFFF from a failure.
WIN32_API DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD method);
// Closes a file handle; FALSE with ERROR_INVALID_HANDLE for one that is unknown or closed.
WIN32_API BOOL CloseHandle(HANDLE object);
// Removes a file, or a link itself (never what it points to). FALSE with ERROR_FILE_NOT_FOUND when
// nothing has the name and ERROR_ACCESS_DENIED for a folder or a file that cannot be removed.
WIN32_API BOOL DeleteFileW(LPCWSTR fileName);
// Renames a file (names as for CreateFileW) in one step: readers see the old file or the new one,
// never a mix. With MOVEFILE_REPLACE_EXISTING a file at the new name is replaced (a link there is
// replaced itself, never followed); without it that fails with ERROR_ALREADY_EXISTS. Other flags
// fail with ERROR_INVALID_PARAMETER. FALSE with ERROR_FILE_NOT_FOUND when the old name is missing,
// ERROR_NOT_SAME_DEVICE across file systems and ERROR_ACCESS_DENIED for a folder at either name.
WIN32_API BOOL MoveFileExW(LPCWSTR existingFileName, LPCWSTR newFileName, DWORD flags);
// The user's temporary folder, ending in a backslash: the folder named by the environment variable TMPDIR
// when it holds an absolute path, else "/tmp", shown under the drive whose root (set by
// win32_stub::set_drive_root) holds it, else as a path from the root ("\tmp\"). Answers the
// characters written without the terminator; when the buffer (size in characters) is too small,
// writes nothing and answers the size needed, terminator included.
WIN32_API DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer);
// Copies a file (names as for CreateFileW): reads the whole source first (at most 64 MiB; a larger
// one fails with ERROR_NOT_ENOUGH_MEMORY), then writes a new file beside the destination and renames
// it over the destination in one step, so a destination is never cut or emptied by a copy that
// fails. With `failIfExists` an existing destination fails with ERROR_FILE_EXISTS. A source that
// cannot be opened or read fails with its error and leaves the destination untouched. The copy goes
// through CreateFileW, ReadFile, WriteFile and MoveFileExW (the new file is named after the
// destination with ".copy<process>-<n>" added), so failures injected into those apply to it too.
WIN32_API BOOL CopyFileW(LPCWSTR existingFileName, LPCWSTR newFileName, BOOL failIfExists);
// The size of an open file: its low 32 bits, the high ones in *sizeHigh when not null.
// INVALID_FILE_SIZE with the last error set for a bad handle; on success the last error is
// ERROR_SUCCESS, which tells a size whose low part is 0xFFFFFFFF from a failure.
WIN32_API DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh);

// Windows. Every call checks its handle: an unknown or destroyed window answers 0, FALSE or null
// with ERROR_INVALID_WINDOW_HANDLE. Windows belong to the thread that made them; nothing is
// painted and no message is queued: SendMessageW delivers at once.

// Makes a window of a known class ("Static", "Button", "ComboBox", "Edit", "msctls_progress32",
// "msctls_trackbar32", WC_DIALOGW) at x, y (pixels,
// relative to the parent) of width by height. A child (WS_CHILD) needs a live parent and takes
// `menu` as its control id; a top-level window takes `parent` as its owner and no menu. A visible
// top-level window becomes the active window. Null with ERROR_CANNOT_FIND_WND_CLASS for an unknown
// class, ERROR_TLW_WITH_WSCHILD for a child without parent, ERROR_INVALID_MENU_HANDLE for a
// top-level window with a menu.
WIN32_API HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                               int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// Makes a modeless dialog from dialog template `templateName` (MAKEINTRESOURCEW(id)) of module
// `instance`, owned by `parent`: the dialog and its controls in template order (dialog units are
// mapped to pixels at 2 pixels each), then WM_INITDIALOG (wParam: the first control with a tab
// stop, lParam: `initParam`) to `dialogProc`; a WS_VISIBLE dialog is then shown and becomes the
// active window. A picture control shows its bitmap when the module holds an intact one. Null when
// the template is missing (ERROR_RESOURCE_*_NOT_FOUND) or broken (ERROR_BAD_FORMAT), a control's
// class is unknown (ERROR_CANNOT_FIND_WND_CLASS; nothing is left), or the dialog was destroyed
// during WM_INITDIALOG.
WIN32_API HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC dialogProc,
                                  LPARAM initParam);
// Destroys the window's owned top-level windows, then sends WM_DESTROY to the window and its
// children (parents first) and WM_NCDESTROY (children first), and forgets them. TRUE when done.
WIN32_API BOOL DestroyWindow(HWND window);
WIN32_API BOOL IsWindow(HWND window);
// Delivers a message at once: to the dialog procedure first for a dialog, then to the window's
// class. Answers what handled it, 0 when nothing did.
WIN32_API LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The first child of `dialog` with control id `id`; null with ERROR_CONTROL_ID_NOT_FOUND when none.
WIN32_API HWND GetDlgItem(HWND dialog, int id);
// Texts (WM_SETTEXT, WM_GETTEXT). A null text sets an empty one. Reads copy at most size - 1
// characters and a terminator and answer the characters copied (0 for a size of 0).
WIN32_API BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
WIN32_API UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int size);
WIN32_API BOOL SetWindowTextW(HWND window, LPCWSTR text);
WIN32_API int GetWindowTextW(HWND window, LPWSTR text, int size);
WIN32_API int GetWindowTextLengthW(HWND window);
// Enables or disables a window (WM_ENABLE when that changes); answers non-zero when the window was
// disabled before.
WIN32_API BOOL EnableWindow(HWND window, BOOL enable);
WIN32_API BOOL IsWindowEnabled(HWND window);
// A child's parent or a top-level window's owner; null when it has none.
WIN32_API HWND GetParent(HWND window);
// The active top-level window of the thread, null when none.
WIN32_API HWND GetActiveWindow(void);
// Paints what the window has to paint now (headless: counts it, see win32_stub/state.h).
WIN32_API BOOL UpdateWindow(HWND window);

}  // extern "C"

// Device contexts, palettes, brushes and text output.
#include <wingdi.h>

// What WM_HELP carries.
#define HELPINFO_WINDOW 0x0001
typedef struct tagHELPINFO {
  UINT cbSize;
  int iContextType;  // HELPINFO_WINDOW
  int iCtrlId;       // the control's id, 0 for a dialog
  HANDLE hItemHandle;  // the window F1 was pressed in
  DWORD_PTR dwContextId;
  POINT MousePos;
} HELPINFO, *LPHELPINFO;

// What a window is created with (the class library's PreCreateWindow may change it).
typedef struct tagCREATESTRUCTW {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCWSTR lpszName;
  LPCWSTR lpszClass;
  DWORD dwExStyle;
} CREATESTRUCTW;
