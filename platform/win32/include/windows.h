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

}  // extern "C"
