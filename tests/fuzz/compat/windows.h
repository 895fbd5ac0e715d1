// The Win32 calls the native fuzz build's readers make, over the C library (Win32Compat.cpp):
// file handles, reads and writes, file names, profile strings and time. No window calls: a
// reader that needs a window stays in the Wine harness. Found before any system header only by
// this build (tests/fuzz).
#ifndef KD_FUZZ_COMPAT_WINDOWS_H
#define KD_FUZZ_COMPAT_WINDOWS_H

#include <stddef.h>
#include <stdint.h>

typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t UINT;
typedef char CHAR;
typedef const char* LPCSTR;
typedef char* LPSTR;
typedef const char* LPCCH;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef void* HANDLE;
typedef DWORD* LPDWORD;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef struct KdCompatWnd* HWND;
#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif
#define MAX_PATH 260
#define HFILE_ERROR (-1)
#define INVALID_HANDLE_VALUE ((HANDLE)(intptr_t)-1)
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 1
#define FILE_SHARE_WRITE 2
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define FILE_ATTRIBUTE_NORMAL 0x80
#define FILE_ATTRIBUTE_DIRECTORY 0x10
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
#define INVALID_SET_FILE_POINTER ((DWORD)-1)
#define MOVEFILE_REPLACE_EXISTING 1
#define MB_OK 0
#define MB_OKCANCEL 1
#define MB_YESNO 4
#define MB_ICONSTOP 0x10
#define MB_ICONEXCLAMATION 0x30
#define MB_ICONINFORMATION 0x40
#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7

DWORD GetTickCount(void);
BOOL DeleteFileA(LPCSTR pszPath);
BOOL CopyFileA(LPCSTR pszFrom, LPCSTR pszTo, BOOL bFailIfExists);
BOOL MoveFileExA(LPCSTR pszFrom, LPCSTR pszTo, DWORD dwFlags);
DWORD GetFileAttributesA(LPCSTR pszPath);
BOOL CreateDirectoryA(LPCSTR pszPath, void* pSecurity);
HANDLE CreateFileA(LPCSTR pszPath, DWORD dwAccess, DWORD dwShare, void* pSecurity, DWORD dwCreation,
                   DWORD dwFlags, HANDLE hTemplate);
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
BOOL WritePrivateProfileStringA(LPCSTR pszSection, LPCSTR pszKey, LPCSTR pszValue, LPCSTR pszFile);
int lstrlenA(LPCSTR p);
LPSTR lstrcpynA(LPSTR pOut, LPCSTR pIn, int n);
int lstrcmpiA(LPCSTR a, LPCSTR b);

#endif
