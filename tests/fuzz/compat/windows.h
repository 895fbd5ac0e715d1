// The Win32 calls the native fuzz build's readers make, over the C library (Win32Compat.cpp):
// file handles, reads and writes, file names, profile strings and time. No window calls: a
// reader that needs a window stays in the Wine harness. Found before any system header only by
// this build (tests/fuzz).
#ifndef KD_FUZZ_COMPAT_WINDOWS_H
#define KD_FUZZ_COMPAT_WINDOWS_H

#include <stddef.h>
#include <stdint.h>
#include <strings.h>

// Gives Win32 source code the types, constants and declarations it needs to compile on a POSIX
// host. The integer types have fixed widths, because records and 64-bit values split into halves
// depend on them. HANDLE is a plain void pointer shared by file and find handles, so the compiler
// cannot tell the two apart. The window part further down is there for compiling and linking, and
// its values follow the Win32 ones.
#define MAX_PATH 260
typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
// A fixed 32 bits and not unsigned long, which is 64 bits wide on common 64-bit Unix hosts. The
// casts that split sizes and times into halves rely on this width.
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef uint32_t UINT;
typedef char CHAR;
typedef const char* LPCSTR;
typedef char* LPSTR;
typedef const char* LPCCH;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef void* HANDLE;
typedef DWORD* LPDWORD;
// Message parameters are pointer-sized, since a pointer may travel in them.
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
// Pointers to distinct, undefined structs: passing an HDC where an HWND is expected does not
// compile, which plain void pointers would allow.
typedef struct HWND__* HWND;
typedef struct HDC__* HDC;
typedef void* HGLOBAL;
typedef struct HMENU__* HMENU;
typedef struct HPALETTE__* HPALETTE;
typedef struct HFONT__* HFONT;
typedef struct HBRUSH__* HBRUSH;
typedef struct HPEN__* HPEN;
typedef struct HBITMAP__* HBITMAP;
typedef struct HICON__* HICON;
typedef HICON HCURSOR;
typedef void* HGDIOBJ;
#define CALLBACK
#define WINAPI
#define APIENTRY
typedef void* HINSTANCE;
typedef HINSTANCE HMODULE;
typedef DWORD COLORREF;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef struct tagNMHDR { HWND hwndFrom; UINT_PTR idFrom; UINT code; } NMHDR;
#define LF_FACESIZE 32
// A font's description, a record field of several files (data only here).
typedef struct tagLOGFONTA {
    // Five LONGs, eight BYTEs and 32 characters make 60 bytes without padding. Changing a width or
    // the order would shift the fields in records that contain it.
    LONG lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight;
    BYTE lfItalic, lfUnderline, lfStrikeOut, lfCharSet, lfOutPrecision, lfClipPrecision, lfQuality,
        lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
} LOGFONTA;
// 4 + 2 + 2 + 8 bytes make 16 with no padding, the amount UuidCreate copies in.
typedef struct _GUID { DWORD Data1; WORD Data2, Data3; BYTE Data4[8]; } GUID;
// The value is (high << 32) | low. Its two halves need only 4-byte alignment, so join them by
// shifting and not by a pointer cast to 64 bits.
typedef struct _FILETIME { DWORD dwLowDateTime, dwHighDateTime; } FILETIME;
// FindNext fills the attributes, the last write time, the size and cFileName. The other times and
// the alternate name stay zero.
typedef struct _WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime, ftLastAccessTime, ftLastWriteTime;
    DWORD nFileSizeHigh, nFileSizeLow;
    DWORD dwReserved0, dwReserved1;
    // The terminator is included, so at most 259 characters of a name are kept.
    CHAR cFileName[MAX_PATH];
    CHAR cAlternateFileName[14];
} WIN32_FIND_DATAA;
typedef struct tagRECT { LONG left, top, right, bottom; } RECT;
typedef struct tagPOINT { LONG x, y; } POINT;
typedef struct tagLOGPEN { UINT lopnStyle; POINT lopnWidth; COLORREF lopnColor; } LOGPEN;
typedef struct tagLOGBRUSH { UINT lbStyle; COLORREF lbColor; ULONG_PTR lbHatch; } LOGBRUSH;
typedef struct _SYSTEMTIME {
    // wMonth runs from 1 to 12 and wYear is the full year, unlike the fields of struct tm.
    WORD wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds;
} SYSTEMTIME;
// Red is the lowest byte: RGB(0, 120, 215) is 0x00D77800. Each part is cut to a byte first, so a
// large value cannot spill into its neighbour.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)(c))
// The shift brings the wanted byte down and the BYTE cast drops the rest: 0xD77800 >> 8 is 0xD778,
// cut to 0x78, which is 120.
#define GetGValue(c) ((BYTE)((c) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))
#define COLOR_WINDOW 5
#define COLOR_WINDOWTEXT 8
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNTEXT 18
// The system colours of a default desktop.
COLORREF GetSysColor(int nIndex);
#ifndef TRUE
// Both names hang on the test for TRUE, so a header that defines TRUE beforehand must supply FALSE
// too.
#define TRUE 1
#define FALSE 0

#endif
#define HFILE_ERROR (-1)
// CreateFileA and FindFirstFileA fail with this value, so a test against null does not catch a
// failure.
#define INVALID_HANDLE_VALUE ((HANDLE)(intptr_t)-1)
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
// Without GENERIC_WRITE this opens the file in append mode. Together with it, ordinary write
// access applies.
#define FILE_APPEND_DATA 4
// The share bits are accepted by CreateFileA and have no effect there.
#define FILE_SHARE_READ 1
#define FILE_SHARE_WRITE 2
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define FILE_ATTRIBUTE_NORMAL 0x80
#define FILE_ATTRIBUTE_DIRECTORY 0x10
// All bits are set, so compare with this before testing single attributes: otherwise a missing
// file appears to be a directory.
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
// GetFileSize also returns this on failure.
#define INVALID_SET_FILE_POINTER ((DWORD)-1)
#define MOVEFILE_REPLACE_EXISTING 1
// MoveFileExA ignores this bit and looks only at the replace flag.
#define MOVEFILE_WRITE_THROUGH 8
#define FILE_ATTRIBUTE_READONLY 1
#define MB_OK 0
#define MB_OKCANCEL 1
#define MB_YESNO 4
#define MB_ICONSTOP 0x10
#define MB_ICONEXCLAMATION 0x30
#define MB_ICONINFORMATION 0x40
#define MB_ICONERROR 0x10
#define MB_ICONWARNING 0x30
#define MB_TASKMODAL 0x2000
#define MB_SYSTEMMODAL 0x1000
#define MB_SETFOREGROUND 0x10000
#define MB_TOPMOST 0x40000
#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7

DWORD GetTickCount(void);
DWORD GetLastError(void);
DWORD GetCurrentDirectoryA(DWORD n, LPSTR psz);
BOOL FileTimeToLocalFileTime(const FILETIME* pUtc, FILETIME* pLocal);
// The noreturn mark lets callers leave out a return after it. The end goes through exit, so
// registered exit handlers run.
[[noreturn]] void ExitProcess(UINT nCode);
void GetLocalTime(SYSTEMTIME* pTime);
void GetSystemTime(SYSTEMTIME* pTime);
void GetSystemTimeAsFileTime(FILETIME* pTime);
// The host's own zone: the zone argument must be null.
BOOL SystemTimeToTzSpecificLocalTime(const void* pZone, const SYSTEMTIME* pUtc, SYSTEMTIME* pLocal);
BOOL DeleteFileA(LPCSTR pszPath);
BOOL CopyFileA(LPCSTR pszFrom, LPCSTR pszTo, BOOL bFailIfExists);
BOOL MoveFileExA(LPCSTR pszFrom, LPCSTR pszTo, DWORD dwFlags);
DWORD GetFileAttributesA(LPCSTR pszPath);
BOOL CreateDirectoryA(LPCSTR pszPath, void* pSecurity);
HANDLE CreateFileA(LPCSTR pszPath, DWORD dwAccess, DWORD dwShare, void* pSecurity, DWORD dwCreation,
                   DWORD dwFlags, HANDLE hTemplate);
// The overlapped argument is ignored: reads and writes are synchronous and use the descriptor's
// current position.
BOOL ReadFile(HANDLE h, LPVOID p, DWORD n, LPDWORD pnRead, void* pOverlapped);
BOOL WriteFile(HANDLE h, LPCVOID p, DWORD n, LPDWORD pnWritten, void* pOverlapped);
DWORD SetFilePointer(HANDLE h, LONG nMove, LONG* pnHigh, DWORD dwMethod);
DWORD GetFileSize(HANDLE h, LPDWORD pnHigh);
BOOL CloseHandle(HANDLE h);
// The old handle reads and writes map to the host's descriptors.
UINT _lwrite(int h, LPCCH p, UINT n);
UINT _lread(int h, void* p, UINT n);
DWORD GetPrivateProfileStringA(LPCSTR pszSection, LPCSTR pszKey, LPCSTR pszDefault, LPSTR pszOut,
                               DWORD nSize, LPCSTR pszFile);
UINT GetPrivateProfileIntA(LPCSTR pszSection, LPCSTR pszKey, int nDefault, LPCSTR pszFile);
// Reports success without writing, so a later read from the same file does not show the value.
BOOL WritePrivateProfileStringA(LPCSTR pszSection, LPCSTR pszKey, LPCSTR pszValue, LPCSTR pszFile);
int lstrlenA(LPCSTR p);
LPSTR lstrcatA(LPSTR pOut, LPCSTR pIn);
LPSTR lstrcpyA(LPSTR pOut, LPCSTR pIn);
// The debugger's line: to the error stream.
void OutputDebugStringA(LPCSTR psz);
void SecureZeroMemory(void* p, size_t n);
// The size field comes first, as Win32 callers set it before the call.
typedef struct _OSVERSIONINFOA {
    DWORD dwOSVersionInfoSize, dwMajorVersion, dwMinorVersion, dwBuildNumber, dwPlatformId;
    CHAR szCSDVersion[128];
} OSVERSIONINFOA;
// Answers the version of the systems the program is tested on (6.1).
BOOL GetVersionExA(OSVERSIONINFOA* p);
BOOL SystemTimeToFileTime(const SYSTEMTIME* pTime, FILETIME* pFile);
BOOL FileTimeToSystemTime(const FILETIME* pFile, SYSTEMTIME* pTime);
// Names in one folder matching a pattern of '*' and '?' (the pattern's last part).
HANDLE FindFirstFileA(LPCSTR pszPattern, WIN32_FIND_DATAA* pData);
// Goes on from the handle FindFirstFileA gave, and FALSE means that no further name matches.
BOOL FindNextFileA(HANDLE h, WIN32_FIND_DATAA* pData);
BOOL FindClose(HANDLE h);
size_t _msize(void* p);
// n counts the whole buffer with its terminator, and a value of 0 or less writes nothing.
LPSTR lstrcpynA(LPSTR pOut, LPCSTR pIn, int n);
int lstrcmpiA(LPCSTR a, LPCSTR b);
// The C runtime's names without case.
#define _stricmp strcasecmp
// Macros and not functions, so these names are replaced wherever they appear as whole words in a
// source that includes this header.
#define _strnicmp strncasecmp
#define stricmp strcasecmp
#define strnicmp strncasecmp


// ---- window calls: declared for the sources that make them, never made in this build (each
// ends the run with its name: a reader that reaches one belongs in the Wine harness) ----
#define GWL_STYLE (-16)
#define WM_USER 0x400
#define WM_COMMAND 0x111
// Zero, so it cannot be tested as a bit: a position is meant when MF_BYPOSITION is set, a command
// otherwise.
#define MF_BYCOMMAND 0
#define MF_BYPOSITION 0x400
#define MF_CHECKED 8
#define MF_UNCHECKED 0
#define MF_GRAYED 1
#define MF_ENABLED 0
#define LB_GETCURSEL 0x188
#define LB_GETCOUNT 0x18B
#define SW_HIDE 0
#define SW_SHOW 5
#define BST_CHECKED 1
#define BST_UNCHECKED 0
#define LB_GETTEXT 0x189
#define LB_GETTEXTLEN 0x18A
#define VK_BACK 8
#define VK_TAB 9
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
// The digit keys follow one another, so keypad 5 is 0x65.
#define VK_NUMPAD0 0x60
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
// Function keys are consecutive too: F5 is 0x70 + 4, or 0x74, and F12 and F24 fit the same count.
#define VK_F1 0x70
#define VK_F12 0x7B
#define VK_F24 0x87
#define VK_OEM_1 0xBA
#define VK_OEM_PLUS 0xBB
#define VK_OEM_COMMA 0xBC
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PERIOD 0xBE
#define VK_OEM_2 0xBF
#define VK_OEM_3 0xC0
#define WS_CHILD 0x40000000L
// The SWP_ values are single bits to be joined with |, and each one switches off a part of what
// SetWindowPos does.
#define SWP_NOSIZE 1
#define SWP_NOMOVE 2
#define SWP_NOZORDER 4
#define SWP_NOREDRAW 8
#define SWP_NOACTIVATE 0x10
#define SW_SHOWNORMAL 1
#define EN_CHANGE 0x300
#define EN_KILLFOCUS 0x200
#define LB_ADDSTRING 0x180
#define LB_RESETCONTENT 0x184
// The declared results serve only to compile the callers: the definition ends the run before
// returning one.
HWND GetDlgItem(HWND hDlg, int nItem);
UINT GetDlgItemTextA(HWND hDlg, int nItem, LPSTR psz, int cch);
BOOL SetDlgItemTextA(HWND hDlg, int nItem, LPCSTR psz);
BOOL GetWindowRect(HWND hWnd, RECT* prc);
BOOL ScreenToClient(HWND hWnd, POINT* ppt);
int MapWindowPoints(HWND hFrom, HWND hTo, POINT* ppt, UINT n);
int ExcludeClipRect(HDC hdc, int l, int t, int r, int b);
LONG GetWindowLongA(HWND hWnd, int n);
LONG_PTR GetWindowLongPtrA(HWND hWnd, int n);
int MessageBoxA(HWND hOwner, LPCSTR pszText, LPCSTR pszCaption, UINT uType);
HWND GetParent(HWND hWnd);
BOOL SetWindowPos(HWND hWnd, HWND hAfter, int x, int y, int cx, int cy, UINT uFlags);
HINSTANCE ShellExecuteA(HWND hOwner, LPCSTR pszVerb, LPCSTR pszFile, LPCSTR pszArgs, LPCSTR pszDir, int nShow);
LRESULT SendMessageA(HWND hWnd, UINT uMsg, WPARAM w, LPARAM l);
BOOL GlobalUnlock(HGLOBAL h);
HGLOBAL GlobalFree(HGLOBAL h);
BOOL IsWindow(HWND hWnd);
BOOL IsWindowEnabled(HWND hWnd);
// The socket layer's minute self-checks (time rules, memory, disk): answered as unknown here.
typedef struct _SYSTEMTIME_ZONE_PART { WORD w[8]; } SYSTEMTIME_ZONE_PART;
typedef struct _TIME_ZONE_INFORMATION {
    LONG Bias;
    // WORD and not wchar_t, which is 4 bytes on common Unix hosts, while Win32 stores these names
    // in 16-bit units.
    WORD StandardName[32];
    SYSTEMTIME_ZONE_PART StandardDate;
    LONG StandardBias;
    WORD DaylightName[32];
    SYSTEMTIME_ZONE_PART DaylightDate;
    LONG DaylightBias;
} TIME_ZONE_INFORMATION;
// This is the failure value and the one given here. TIME_ZONE_ID_UNKNOWN, 0, is a success on
// Win32, so the result cannot be tested as true or false.
#define TIME_ZONE_ID_INVALID 0xFFFFFFFFu
#define TIME_ZONE_ID_UNKNOWN 0
#define TIME_ZONE_ID_STANDARD 1
#define TIME_ZONE_ID_DAYLIGHT 2
DWORD GetTimeZoneInformation(TIME_ZONE_INFORMATION* p);
typedef struct _MEMORYSTATUSEX {
    // Two DWORDs take 8 bytes, so the 64-bit counts after them are aligned without padding.
    DWORD dwLength, dwMemoryLoad;
    ULONGLONG ullTotalPhys, ullAvailPhys, ullTotalPageFile, ullAvailPageFile, ullTotalVirtual, ullAvailVirtual,
        ullAvailExtendedVirtual;
} MEMORYSTATUSEX;
BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* p);
// Only the whole 64-bit value is offered, so code that uses the separate low and high parts does
// not compile here.
typedef union _ULARGE_INTEGER { ULONGLONG QuadPart; } ULARGE_INTEGER;
// Returns FALSE and leaves the three results unset, so a caller must check before reading them.
BOOL GetDiskFreeSpaceExA(LPCSTR pszDir, ULARGE_INTEGER* pFree, ULARGE_INTEGER* pTotal, ULARGE_INTEGER* pTotalFree);
HWND GetActiveWindow(void);
HWND GetFocus(void);
typedef void (*TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);
UINT_PTR SetTimer(HWND hWnd, UINT_PTR nId, UINT nMs, TIMERPROC pfn);
BOOL KillTimer(HWND hWnd, UINT_PTR nId);
BOOL BringWindowToTop(HWND hWnd);
// The speaker: silent here.
BOOL Beep(DWORD dwHz, DWORD dwMs);

#endif
