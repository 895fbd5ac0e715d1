// Services of the frame for other windows.
#include <float.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "frame/Frame.h"
#include "frame/ViewRegistry.h"
#include "frame/ZOrder.h"
#include "news/TopTenList.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"

bool g_bFrameTrace = false;

// The start-up work buffers, zero-filled, alive from start-up to exit.
BYTE* g_pTransferBuf = nullptr; // 260 bytes
BYTE* g_pLoginRec = nullptr;    // 360 bytes

namespace {

BYTE* g_pTopTenBuf = nullptr;   // 224 bytes
BYTE* g_pScanBuf = nullptr;     // 268 bytes

void FpeHandler(int) { signal(SIGFPE, FpeHandler); }

// Frame messages that open a view of a type when none is registered.
struct OpenMessage {
    ViewType nType;
    UINT uMsg;
};
const OpenMessage kOpenMessages[] = {
    {30, 8825}, {31, 8837}, {50, 5182}, {51, 9553}, {60, 5183}, {70, 5184}, {100, 8806},
    {105, 9303}, {170, 8102}, {180, 8203}, {190, 8503}, {220, 7291}, {280, 14301},
    {400, 9605}, {401, 9601},
};

} // namespace

void LogTraceFrame(const char* pszFormat, ...) {
    if (!g_bFrameTrace) return;
    char sz[1024];
    va_list va;
    va_start(va, pszFormat);
    vsnprintf(sz, sizeof sz, pszFormat, va);
    va_end(va);
    LogTrace(sz);
}


bool IsWebAddress(const char* pszText) {
    if (!pszText) return false;
    const char* p = nullptr;
    if (_strnicmp(pszText, "http://", 7) == 0) p = pszText + 7;
    else if (_strnicmp(pszText, "https://", 8) == 0) p = pszText + 8;
    if (!p || !*p) return false;
    for (; *p; ++p) {
        if (static_cast<unsigned char>(*p) <= ' ' || *p == '"') return false;
    }
    return true;
}

int ShowViewOfType(ViewType nType, const char* pszSymbol) {
    char szSymbol[32] = "";
    if (pszSymbol) lstrcpynA(szSymbol, pszSymbol, sizeof szSymbol);
    HWND hWnd = FindViewOfType(nType);
    if (hWnd) {
        ActivateWindow(hWnd);
        SetFocus(hWnd);
        switch (nType) {
        case 50:
            // The Dynamic Quote window shows the symbol of its kind's settings template.
            if (tdViewSettingsRec* t = PendingSettingsOf(50)) lstrcpynA(t->szName, szSymbol, sizeof t->szName);
            SendMessageA(hWnd, UM_VIEWSETSYMBOL, 0, reinterpret_cast<LPARAM>(szSymbol));
            break;
        case 10: SendMessageA(hWnd, UM_VIEWSETSYMBOL, 0, reinterpret_cast<LPARAM>(szSymbol)); break;
        case 60: case 70: SendMessageA(hWnd, WM_COMMAND, 5025, 0); break;
        case 280: SendMessageA(g_hFrameWnd, 14301, 0, 0); break;
        default: break;
        }
        return 1;
    }
    if (nType == 10) return CallViewOpener(10, g_hMDIClient, 0, szSymbol) != nullptr;
    if (nType == 110) return CallViewOpener(110, g_hMDIClient, 0, nullptr) != nullptr;
    for (const OpenMessage& m : kOpenMessages) {
        if (m.nType == nType) {
            SendMessageA(g_hFrameWnd, m.uMsg, 0, reinterpret_cast<LPARAM>(szSymbol));
            return 1;
        }
    }
    return 0;
}

void AdjustViewOriginForMode(tdViewSettingsRec* p) {
    if (!p) return;
    int vx = GetSystemMetrics(SM_XVIRTUALSCREEN), vy = GetSystemMetrics(SM_YVIRTUALSCREEN);
    if (g_Settings.bFreeWindows != g_Settings.bWasFreeWindows) {
        int d = g_Settings.bFreeWindows ? 1 : -1;
        p->nLeft += d * vx;
        p->nTop += d * vy;
    }
    if (p->nLeft < vx) p->nLeft = vx + 50;
    if (p->nTop < vy) p->nTop = vy + 50;
}

void DeleteFilesByPattern(const char* pszPattern) {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(pszPattern, &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    // The pattern may carry a folder: delete each match in that folder.
    char szDir[MAX_PATH] = "";
    if (const char* p = strrchr(pszPattern, '\\')) {
        lstrcpynA(szDir, pszPattern, static_cast<int>(p - pszPattern) + 2);
    }
    do {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        char sz[MAX_PATH * 2];
        snprintf(sz, sizeof sz, "%s%s", szDir, fd.cFileName);
        DeleteFileA(sz);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

void AllocGlobalBuffers() {
    g_pTopTenBuf = static_cast<BYTE*>(calloc(1, 224));
    SetTopTenListBuffer(g_pTopTenBuf);
    g_pTransferBuf = static_cast<BYTE*>(calloc(1, 260));
    g_pLoginRec = static_cast<BYTE*>(calloc(1, 360));
    g_pScanBuf = static_cast<BYTE*>(calloc(1, 268));
}

void FreeGlobalBuffers() {
    SetTopTenListBuffer(nullptr);
    free(g_pTopTenBuf);
    free(g_pTransferBuf);
    free(g_pLoginRec);
    free(g_pScanBuf);
    g_pTopTenBuf = g_pTransferBuf = g_pLoginRec = g_pScanBuf = nullptr;
}

void AddFreeModeSysMenu(HWND hWnd) {
    HMENU h = GetSystemMenu(hWnd, FALSE);
    if (!h) return;
    InsertMenuA(h, 0, MF_BYPOSITION | MF_STRING, 14483, "Bring to Front");
    InsertMenuA(h, 1, MF_BYPOSITION | MF_STRING, 2027, "Restore All");
    InsertMenuA(h, 2, MF_BYPOSITION | MF_STRING, 14484, "Minimize All");
}

void InstallFpeHandler() {
    if (signal(SIGFPE, FpeHandler) == SIG_ERR) {
        ShowMessageBox(nullptr, "Err sgn", "E", MB_ICONERROR);
        PostQuitMessage(0);
    }
}

// Runs what waits on the thread's queue. A timer whose handler takes longer than its period (a
// busy or slow machine) is due again before the queue empties, and the queue would never empty:
// each timer runs once a call, and one coming round again ends the call (timers come last, so
// nothing else is waiting then).
int PumpPendingMessages() {
    struct Due { HWND hWnd; WPARAM id; };
    Due ran[16];
    int nRan = 0;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return 0;
        }
        bool bAgain = false;
        if (msg.message == WM_TIMER) {
            for (int i = 0; i < nRan && !bAgain; ++i)
                bAgain = ran[i].hWnd == msg.hwnd && ran[i].id == msg.wParam;
            if (!bAgain && nRan < 16) ran[nRan++] = {msg.hwnd, msg.wParam};
            else bAgain = true;  // or more timers than one call keeps
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        if (bAgain) break;
    }
    return 1;
}

BOOL CALLBACK DestroyMdiChildProc(HWND hChild, LPARAM) {
    // Only direct children of the MDI client are views; their own children are skipped.
    if (IsWindow(hChild) && GetParent(hChild) == g_hMDIClient) {
        SendMessageA(g_hMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hChild), 0);
    }
    return TRUE;
}

void DestroyAllMdiChildren() {
    if (!g_hMDIClient) return;
    // Collect first: destroying while enumerating would skip windows.
    HWND ah[256];
    int n = 0;
    for (HWND h = GetWindow(g_hMDIClient, GW_CHILD); h && n < 256; h = GetWindow(h, GW_HWNDNEXT)) {
        ah[n++] = h;
    }
    for (int i = 0; i < n; ++i) DestroyMdiChildProc(ah[i], 0);
}

int CountMdiChildren() {
    int n = 0;
    if (!g_hMDIClient) return 0;
    for (HWND h = GetWindow(g_hMDIClient, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        // The MDI client keeps a hidden icon-title window per minimised child; count views only.
        if (GetWindow(h, GW_OWNER) == nullptr) ++n;
    }
    return n;
}

BOOL CALLBACK ShowWindowCallback(HWND hWnd, LPARAM) {
    ShowWindow(hWnd, SW_SHOW);
    return TRUE;
}

void ForwardLineToWindow(HWND hWnd, int, WPARAM wParam, LPARAM lParam) {
    SendMessageA(hWnd, UM_ADDLINE, wParam, lParam);
}

LRESULT CALLBACK TextPopupProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG: return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hWnd, &ps);
        RECT rc;
        GetClientRect(hWnd, &rc);
        FillRect(hdc, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        char sz[64] = "";
        GetWindowTextA(hWnd, sz, sizeof sz);
        int n = static_cast<int>(strlen(sz));
        int x = n <= 30 ? (30 - n) / 2 : 0;
        SetBkMode(hdc, TRANSPARENT);
        TextOutA(hdc, x, 25, sz, n);
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_CLOSE: DestroyWindow(hWnd); return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

bool BuildOpenCommand(const char* pszRegistered, const char* pszFullPath, char* pszProgram, int cchProgram,
                      char* pszLine, int cchLine) {
    const char* p = pszRegistered;
    while (*p == ' ' || *p == '\t') ++p;
    const char* pEnd;
    if (*p == '"') {
        ++p;
        pEnd = strchr(p, '"');
        if (!pEnd) return false;
    } else {
        pEnd = p + strcspn(p, " \t");
    }
    int n = static_cast<int>(pEnd - p);
    if (n <= 0 || n >= cchProgram) return false;
    memcpy(pszProgram, p, n);
    pszProgram[n] = 0;
    // A path with a quote in it cannot be passed as one quoted argument.
    if (strchr(pszFullPath, '"')) return false;
    int nLine = snprintf(pszLine, cchLine, "\"%s\" \"%s\"", pszProgram, pszFullPath);
    return nLine > 0 && nLine < cchLine;
}

void TrimWhite(char* psz) {
    const char* kWhite = " \t\r\n";
    char* p = psz;
    while (*p && strchr(kWhite, *p)) ++p;
    memmove(psz, p, strlen(p) + 1);
    size_t n = strlen(psz);
    while (n > 0 && strchr(kWhite, psz[n - 1])) psz[--n] = 0;
}
