// Crash capture: the capture buffer, the crash report, "crash.crs", and the window-resource
// guard of the openers.
// Dependency rule: as the other frame headers.
#ifndef KD_FRAME_CRASH_H
#define KD_FRAME_CRASH_H

#include <windows.h>

#include <stddef.h>

const int kCaptureSize = 131072;
const int kCaptureBlocks = 246;
const int kStackEntries = 64;

#pragma pack(push, 4)
struct CrashCapture {
    DWORD dwLinkStamp;             // 0
    DWORD dwBuild;                 // 4
    DWORD dwLength;                // 8: 131072 once the crash details are written
    DWORD dwBlocks;                // 12
    SYSTEMTIME stCrash;            // 16 (UTC)
    DWORD adwZero[3];              // 32
    DWORD dwTagUsed;               // 44
    BYTE abException[80];          // 48
    BYTE abContext[716];           // 128
    char szDomain[16];             // 844
    char szUser[16];               // 860
    DWORD dwZero876;               // 876
    DWORD dwFreeWindows;           // 880
    char szDiagnostic[140];        // 884
    DWORD adwStack[kStackEntries][2];       // 1024
    struct Block { DWORD dwAddr; BYTE ab[256]; } aBlocks[kCaptureBlocks]; // 1536
    BYTE abPad[65536 - 1536 - kCaptureBlocks * 260];
    BYTE abTagged[65536];          // 65536
};
#pragma pack(pop)
static_assert(sizeof(CrashCapture) == kCaptureSize, "CrashCapture");
static_assert(offsetof(CrashCapture, stCrash) == 16, "CrashCapture.16");
static_assert(offsetof(CrashCapture, dwTagUsed) == 44, "CrashCapture.44");
static_assert(offsetof(CrashCapture, abException) == 48, "CrashCapture.48");
static_assert(offsetof(CrashCapture, abContext) == 128, "CrashCapture.128");
static_assert(offsetof(CrashCapture, szDomain) == 844, "CrashCapture.844");
static_assert(offsetof(CrashCapture, szUser) == 860, "CrashCapture.860");
static_assert(offsetof(CrashCapture, dwFreeWindows) == 880, "CrashCapture.880");
static_assert(offsetof(CrashCapture, szDiagnostic) == 884, "CrashCapture.884");
static_assert(offsetof(CrashCapture, adwStack) == 1024, "CrashCapture.1024");
static_assert(offsetof(CrashCapture, aBlocks) == 1536, "CrashCapture.1536");
static_assert(offsetof(CrashCapture, abTagged) == 65536, "CrashCapture.65536");

extern CrashCapture* g_pCapture;

void CaptureSystemInfo();
LONG WINAPI CrashExceptionFilter(EXCEPTION_POINTERS* pEx);
[[noreturn]] void HandleCrash(EXCEPTION_POINTERS* pEx);
// Ends the program through the crash path with a text (cut to 139 characters and the zero).
[[noreturn]] void SetDiagnosticText(const char* pszText);
// SetDiagnosticText ending with the exit code given: the handler the frame installs for the
// internal-consistency stops of the code below it (SetProgramStopHandler).
[[noreturn]] void StopWithDiagnosticText(const char* pszText, int nExitCode);
void WriteTextCrashReport(const char* pszText);
int CheckWindowResources(HWND hParent);
// The report file name: domain_user_HHmmss.RP1, "Unknown.RP1" without a login record.
void MakeReportFileName(char* pszOut, int cchOut);
// The login record's domain and user (the links fill them at login; empty before).
void SetCrashLoginNames(const char* pszDomain, const char* pszUser);
// The exit code of a crash: not 0, so that whatever started the program sees a failure.
const UINT kCrashExitCode = 3;

#endif
