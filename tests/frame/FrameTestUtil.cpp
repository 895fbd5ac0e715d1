/*
 * Finds top-level windows by polling, and reads and writes whole files in binary mode. Both public
 * waits share one loop, which runs the enumeration callback over a fresh search record on each
 * pass and dispatches the calling thread's messages between passes, so windows owned by that
 * thread stay responsive while it waits.
 */
#include "FrameTestUtil.h"

#include <stdio.h>
#include <string.h>

namespace kdtest {

namespace {

struct Search {
    DWORD dwPid;
    const char* pszClass;
    const char* pszCaption;
    HWND hFound;
};

BOOL CALLBACK FindTop(HWND hWnd, LPARAM lParam) {
    Search* s = reinterpret_cast<Search*>(lParam);
    DWORD dwPid = 0;
    DWORD dwTid = GetWindowThreadProcessId(hWnd, &dwPid);
    // A zero dwPid selects windows of the waiting thread: EnumWindows calls back on its caller's
    // thread, so GetCurrentThreadId names the waiter.
    bool bOwner = s->dwPid ? dwPid == s->dwPid : dwTid == GetCurrentThreadId();
    if (!bOwner || !IsWindowVisible(hWnd)) return TRUE;
    char szClass[64] = "", szText[256] = "";
    GetClassNameA(hWnd, szClass, sizeof szClass);
    GetWindowTextA(hWnd, szText, sizeof szText);
    if (s->pszClass && strcmp(szClass, s->pszClass) != 0) return TRUE;
    if (s->pszCaption && strcmp(szText, s->pszCaption) != 0) return TRUE;
    s->hFound = hWnd;
    return FALSE;
}

HWND Wait(DWORD dwPid, const char* pszClass, const char* pszCaption, DWORD dwTimeoutMs) {
    DWORD dwStart = GetTickCount();
    for (;;) {
        // The search precedes the time-out test, so even a time-out of 0 looks once. The unsigned
        // tick subtraction below stays right when the counter wraps.
        Search s = {dwPid, pszClass, pszCaption, nullptr};
        EnumWindows(FindTop, reinterpret_cast<LPARAM>(&s));
        if (s.hFound) return s.hFound;
        if (GetTickCount() - dwStart > dwTimeoutMs) return nullptr;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(20);
    }
}

} // namespace

HWND WaitForProcessWindow(DWORD dwPid, const char* pszClass, const char* pszCaption, DWORD dwTimeoutMs) {
    return Wait(dwPid, pszClass, pszCaption, dwTimeoutMs);
}

HWND WaitForThreadDialog(const char* pszCaption, DWORD dwTimeoutMs) {
    return Wait(0, "#32770", pszCaption, dwTimeoutMs);
}

std::string ReadWholeFile(const std::string& path) {
    std::string out;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    fclose(f);
    return out;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose runs whatever fwrite gave, and its own result counts because buffered bytes may only
    // be written at closing.
    return fclose(f) == 0 && ok;
}

} // namespace kdtest
