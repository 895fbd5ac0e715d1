// The window calls the native fuzz build's sources name (windows.h here): none is ever made.
// A reader that reaches one needs a window and belongs in the Wine harness: the run ends with
// the call's name, as a fault.
#include <windows.h>

#include "FuzzNotHere.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Turns any stubbed call the build should not reach into an immediate end of the run. The window
// stubs pass their own name to NoWindow, which hands it to FuzzNotHere to print one fault line on
// stderr and abort. Three queries about the machine differ: they return their failure result, so
// the caller carries on.
void FuzzNotHere(const char* pszCall, const char* pszWhat)
{
    fprintf(stderr, "==kdfuzz== FAULT: %s called: %s in the native fuzz build\n", pszCall, pszWhat);
    abort();
}

// Being noreturn lets the stubs below have no return statement although they declare results:
// control never comes back to them.
[[noreturn]] static void NoWindow(const char* pszCall) { FuzzNotHere(pszCall, "a window call"); }

HWND GetDlgItem(HWND, int) { NoWindow("GetDlgItem"); }
UINT GetDlgItemTextA(HWND, int, LPSTR, int) { NoWindow("GetDlgItemTextA"); }
BOOL SetDlgItemTextA(HWND, int, LPCSTR) { NoWindow("SetDlgItemTextA"); }
BOOL GetWindowRect(HWND, RECT*) { NoWindow("GetWindowRect"); }
BOOL ScreenToClient(HWND, POINT*) { NoWindow("ScreenToClient"); }
int MapWindowPoints(HWND, HWND, POINT*, UINT) { NoWindow("MapWindowPoints"); }
int ExcludeClipRect(HDC, int, int, int, int) { NoWindow("ExcludeClipRect"); }
LONG GetWindowLongA(HWND, int) { NoWindow("GetWindowLongA"); }
LONG_PTR GetWindowLongPtrA(HWND, int) { NoWindow("GetWindowLongPtrA"); }
int MessageBoxA(HWND, LPCSTR, LPCSTR, UINT) { NoWindow("MessageBoxA"); }
HWND GetParent(HWND) { NoWindow("GetParent"); }
BOOL SetWindowPos(HWND, HWND, int, int, int, int, UINT) { NoWindow("SetWindowPos"); }
HINSTANCE ShellExecuteA(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, int) { NoWindow("ShellExecuteA"); }
LRESULT SendMessageA(HWND, UINT, WPARAM, LPARAM) { NoWindow("SendMessageA"); }
// This and GlobalFree are memory calls, yet they stop the run like the window calls.
BOOL GlobalUnlock(HGLOBAL) { NoWindow("GlobalUnlock"); }
HGLOBAL GlobalFree(HGLOBAL) { NoWindow("GlobalFree"); }
BOOL IsWindow(HWND) { NoWindow("IsWindow"); }
BOOL IsWindowEnabled(HWND) { NoWindow("IsWindowEnabled"); }
DWORD GetTimeZoneInformation(TIME_ZONE_INFORMATION* p)
{
    // The record is cleared even though the result is failure, so a caller that reads it anyway
    // sees a zero bias and empty names.
    if (p) memset(p, 0, sizeof *p);
    return TIME_ZONE_ID_INVALID;
}
// FALSE is this call's failure result, and the record is left untouched.
BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX*) { return FALSE; }
BOOL GetDiskFreeSpaceExA(LPCSTR, ULARGE_INTEGER*, ULARGE_INTEGER*, ULARGE_INTEGER*) { return FALSE; }
HWND GetActiveWindow() { NoWindow("GetActiveWindow"); }
HWND GetFocus() { NoWindow("GetFocus"); }
UINT_PTR SetTimer(HWND, UINT_PTR, UINT, TIMERPROC) { NoWindow("SetTimer"); }
BOOL KillTimer(HWND, UINT_PTR) { NoWindow("KillTimer"); }
BOOL BringWindowToTop(HWND) { NoWindow("BringWindowToTop"); }
