// The status line, its block and the status thread.
//
// The status thread and the UI thread share the block: every access takes s_Lock, and nothing
// draws or sends a message while holding it (the UI thread could be waiting on the lock inside
// a SendMessage the thread makes, and the other way round).
#include "links/LinkSettings.h"
#include "links/StatusLine.h"

#include <stdio.h>
#include <string.h>

#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/LoginSequence.h"
#include "viewkit.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"

namespace {

struct PaneDef {
    int nId;
    unsigned nBit;
};
const PaneDef kPanes[] = {{PANE_LOGIN, 0x1},   {PANE_FEED, 0x2},    {PANE_PROGRESS, 0x4},
                          {PANE_USER, 0x8},    {PANE_ACCOUNT, 0x10}, {PANE_ORDER, 0x20},
                          {PANE_RX, 0x40},     {PANE_TOTAL1, 0x100}, {PANE_TOTAL2, 0x200},
                          {PANE_TOTAL3, 0x400}, {PANE_CLOCK, 0x800}, {PANE_CPU, 0x1000}};
const int kPaneCount = sizeof(kPanes) / sizeof(kPanes[0]);

struct StatusBlock {
    unsigned nChanged;
    int nLoginState;
    int nPending;
    int nAccountOnline;
    int nLastOrder;
    int nOrderColour;
    int bTradingLost; // the account link closed unasked, or was refused, since the login began
    char aszText[kPaneCount][128];
};

StatusBlock s_Block;
CRITICAL_SECTION s_Lock;
struct LockInit {
    LockInit() { InitializeCriticalSection(&s_Lock); }
} s_LockInit;

struct Guard {
    Guard() { EnterCriticalSection(&s_Lock); }
    ~Guard() { LeaveCriticalSection(&s_Lock); }
};

HWND s_hStatusWnd;
HANDLE s_hStatusThread;
LastOrderRowFn s_pfnLastOrderRow;

const char kSource[] = "StatusLine";

// The last order pane's text and colour value from the order's row: 1 confirmed, 2 part filled or
// filled, 3 expired, cancelled or rejected (with the shares that did not execute). False keeps
// the previous text: the order cannot be read, or its status is another one.
bool BuildLastOrderText(int nOrderId, char* pszOut, size_t cchOut, int* pnColour)
{
    KDF_ORDER_REC o;
    memset(&o, 0, sizeof o);
    int rc = g_Kdf.GetOrderRec(nOrderId, &o);
    if (rc < 0 || rc == KDF_ERR_FAIL) {
        LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", kSource, __LINE__, "KDF_ORDER_REC ERROR*** ", rc);
        return false;
    }
    LastOrderRowTexts r = {};
    if (!s_pfnLastOrderRow || !s_pfnLastOrderRow(&o, &r))
        return false;
    const char* a = r.pszAction ? r.pszAction : "";
    const char* sy = r.pszSymbol ? r.pszSymbol : "";
    const char* ty = r.pszType ? r.pszType : "";
    const char* st = r.pszStatus ? r.pszStatus : "";
    switch (o.nStatusCode) {
    case 0:
        snprintf(pszOut, cchOut, "%s %ld %s %s %s                                 ", a, r.nShares, sy, ty, st);
        *pnColour = 1;
        return true;
    case 1:
    case 2:
        snprintf(pszOut, cchOut, "%s %ld %s %s %s                                       ", a, r.nShares, sy, ty, st);
        *pnColour = 2;
        return true;
    case 3:
    case 4:
    case 8:
        snprintf(pszOut, cchOut, "%s %ld %s %s %s %ld Shares                     ", a, r.nShares, sy, ty, st,
                 r.nShares - static_cast<long>(o.anTrade244[1]));
        *pnColour = 3;
        return true;
    default:
        return false;
    }
}

int PaneIndex(int nId)
{
    for (int i = 0; i < kPaneCount; ++i)
        if (kPanes[i].nId == nId)
            return i;
    return -1;
}

// What the status thread's iteration draws, handed to the UI thread that owns the panes: a
// drawing made from another thread does not reach the screen on every system. The latest
// iteration's drawing replaces one not yet drawn. Guarded by s_Lock.
struct StatusDraw {
    bool bPending;
    bool bClear;    // the diagnostic display is off: the panes show their own texts
    char szCpu[32];
    COLORREF crCpu;
    HBITMAP hHeart; // null: no heart this time
    bool bRx;
    char szRx[32];
};
StatusDraw s_Draw;
const UINT UM_STATUSDRAW = WM_APP + 0x243;

void OnStatusDraw();
LRESULT CALLBACK ThreadPaneProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
WNDPROC s_pfnPaneProc; // the pane class's own procedure

INT_PTR CALLBACK StatusViewProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == UM_STATUSDRAW) {
        OnStatusDraw();
        return 0;
    }
    if (uMsg == WM_CTLCOLORSTATIC || uMsg == WM_DESTROY)
        return PendingIndicatorProc(hWnd, uMsg, wParam, lParam);
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

} // namespace

void SetStatusPaneText(int nPane, const char* pszText, int nValue)
{
    int i = PaneIndex(nPane);
    if (i < 0)
        return;
    if (!pszText)
        pszText = "";
    Guard g;
    bool bSameText = strncmp(s_Block.aszText[i], pszText, sizeof(s_Block.aszText[i]) - 1) == 0;
    if (nPane == PANE_ACCOUNT) {
        if (bSameText && nValue == s_Block.nAccountOnline)
            return;
        s_Block.nAccountOnline = nValue;
    } else if ((nPane == PANE_RX || nPane == PANE_CPU) && bSameText) {
        return;
    } else if (nPane == PANE_ORDER) {
        s_Block.nOrderColour = nValue;
    }
    snprintf(s_Block.aszText[i], sizeof(s_Block.aszText[i]), "%s", pszText);
    s_Block.nChanged |= kPanes[i].nBit;
}

const char* GetStatusPaneText(int nPane)
{
    static thread_local char sz[128];
    sz[0] = 0;
    int i = PaneIndex(nPane);
    if (i >= 0) {
        Guard g;
        memcpy(sz, s_Block.aszText[i], sizeof(sz));
    }
    return sz;
}

void SetLoginStatus(int nState)
{
    Guard g;
    s_Block.nLoginState = nState;
    if (nState == 1)
        s_Block.bTradingLost = 0;
    s_Block.nChanged |= 0x1;
}

void NoteAccountLinkDown()
{
    Guard g;
    s_Block.bTradingLost = 1;
    s_Block.nChanged |= 0x1;
}

int GetOrderPaneState()
{
    Guard g;
    return s_Block.nOrderColour;
}

int GetLoginStatus()
{
    Guard g;
    return s_Block.nLoginState;
}

int GetAccountOnline()
{
    Guard g;
    return s_Block.nAccountOnline;
}

void SetPendingCount(int n)
{
    Guard g;
    s_Block.nPending = n;
    s_Block.nChanged |= 0x1;
}

void AddPendingCount(int nDelta)
{
    Guard g;
    s_Block.nPending += nDelta;
    s_Block.nChanged |= 0x1;
}

void SetLastOrder(int nOrderId)
{
    Guard g;
    s_Block.nLastOrder = nOrderId;
    s_Block.nChanged |= 0x20;
}

void ClearOrderStatus()
{
    Guard g;
    s_Block.nLastOrder = 0;
    s_Block.nPending = 0;
    s_Block.nChanged |= 0x1 | 0x20;
}

unsigned GetStatusChangeBits()
{
    Guard g;
    return s_Block.nChanged;
}

void RefreshAccountPane()
{
    Guard g;
    s_Block.nChanged |= 0x10;
}

// The account pane shows the account (not its offline text) once the account link is up.
static bool AccountShown(const StatusBlock& b)
{
    const char* psz = b.aszText[PaneIndex(PANE_ACCOUNT)];
    return psz[0] && strcmp(psz, "Acc Offline") != 0;
}

void SetLastOrderRowBuilder(LastOrderRowFn pfn) { s_pfnLastOrderRow = pfn; }

void UpdateStatusLine(bool bForce)
{
    // The last order's text is built from the record store outside the lock; what changed is
    // taken under it and the windows are written after it.
    int nLastOrder = 0;
    bool bOrderChanged = false;
    {
        Guard g;
        if (!bForce && !s_Block.nChanged)
            return;
        nLastOrder = s_Block.nLastOrder;
        bOrderChanged = bForce || (s_Block.nChanged & 0x20);
    }
    char szOrder[128] = "";
    int nOrderColour = 0;
    bool bOrderText = bOrderChanged && nLastOrder && BuildLastOrderText(nLastOrder, szOrder, sizeof szOrder, &nOrderColour);
    const char* pszAccount = GetLoginAccount();
    bool bAccountLogin = pszAccount && *pszAccount;
    StatusBlock b;
    {
        Guard g;
        if (bForce)
            s_Block.nChanged = STATUS_FORCE_BITS;
        int nState = s_Block.nLoginState;
        char* pszLogin = s_Block.aszText[PaneIndex(PANE_LOGIN)];
        if (nState >= 2 && s_Block.nAccountOnline) {
            if (s_Block.nPending > 0)
                snprintf(pszLogin, 128, "%ld Pending Order(s)      ", static_cast<long>(s_Block.nPending));
            else
                snprintf(pszLogin, 128, "No Pending Orders      ");
        } else if (nState <= 0) {
            snprintf(pszLogin, 128, "Offline");
        } else if (nState == 1) {
            snprintf(pszLogin, 128, "Attempting LogIn...");
        } else if (bAccountLogin && !AccountShown(s_Block)) {
            // An account login is finished only when its account link is up: until then it is
            // still logging in, and once that link is lost it is offline until Connect.
            snprintf(pszLogin, 128, s_Block.bTradingLost ? "Offline" : "Attempting LogIn...");
        } else {
            snprintf(pszLogin, 128, "Logged In...");
        }
        if (bOrderText && s_Block.nLastOrder == nLastOrder) {
            snprintf(s_Block.aszText[PaneIndex(PANE_ORDER)], 128, "%s", szOrder);
            s_Block.nOrderColour = nOrderColour;
        }
        b = s_Block;
        s_Block.nChanged = 0;
    }
    HWND hWnd = s_hStatusWnd;
    if (!hWnd || !IsWindow(hWnd))
        return;
    for (int i = 0; i < kPaneCount; ++i)
        if (b.nChanged & kPanes[i].nBit)
            SetDlgItemTextA(hWnd, kPanes[i].nId, b.aszText[i]);
}

void ResetStatusLine()
{
    {
        Guard g;
        memset(&s_Block, 0, sizeof(s_Block));
    }
    SetStatusPaneText(PANE_FEED, "Offline", 0);
    SetStatusPaneText(PANE_ACCOUNT, "Acc Offline", 0);
    UpdateStatusLine(true);
}

HWND CreateStatusLineWindow(HINSTANCE hInst, HWND hFrame)
{
    if (s_hStatusWnd && IsWindow(s_hStatusWnd))
        return s_hStatusWnd;
    HVIEW v = vwSetViewToolBar(hInst, 42010, hFrame, reinterpret_cast<VIEWPROC>(StatusViewProc), VWTB_BOTTOM);
    s_hStatusWnd = v ? vwGetViewWindow(v) : nullptr;
    if (s_hStatusWnd) {
        // The panes the status thread draws paint its last drawing themselves.
        const int anPanes[] = {PANE_CPU, PANE_RX};
        for (int nId : anPanes)
            if (HWND hPane = GetDlgItem(s_hStatusWnd, nId))
                s_pfnPaneProc = reinterpret_cast<WNDPROC>(
                    SetWindowLongPtrA(hPane, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ThreadPaneProc)));
        vwSizeMDIClient(hFrame, nullptr);
    }
    return s_hStatusWnd;
}

HWND GetStatusLineWindow() { return s_hStatusWnd; }

// ---- the status thread ----

void FormatCpuText(char* pszOut, int cchOut, double dCpu)
{
    if (dCpu < 10)
        snprintf(pszOut, static_cast<size_t>(cchOut), " CPU= %3.1f%%", dCpu);
    else
        snprintf(pszOut, static_cast<size_t>(cchOut), " CPU=%3.0f%%", dCpu);
}

namespace {

typedef LONG(WINAPI* PdhMakeCounterPathFn)(void*, LPSTR, LPDWORD, DWORD);
typedef LONG(WINAPI* PdhOpenQueryFn)(LPCSTR, DWORD_PTR, HANDLE*);
typedef LONG(WINAPI* PdhAddCounterFn)(HANDLE, LPCSTR, DWORD_PTR, HANDLE*);
typedef LONG(WINAPI* PdhCollectQueryDataFn)(HANDLE);
struct PdhValue {
    DWORD CStatus;
    DWORD pad;
    double doubleValue;
};
typedef LONG(WINAPI* PdhGetFormattedCounterValueFn)(HANDLE, DWORD, LPDWORD, PdhValue*);

struct PdhCounterPathElements {
    LPSTR szMachineName, szObjectName, szInstanceName, szParentInstance;
    DWORD dwInstanceIndex;
    LPSTR szCounterName;
};

// What the processor and receive panes show of the thread's drawing (UI thread only): their
// paint draws it, so a repaint of the status line keeps it.
struct ShownDraw {
    bool bCpu;
    char szCpu[32];
    COLORREF crCpu;
    HBITMAP hHeart;
    bool bRx;
    char szRx[32];
};
ShownDraw s_Shown;

void PaintText(HWND hPane, HDC hdc, const char* pszText, COLORREF cr)
{
    RECT rc;
    GetClientRect(hPane, &rc);
    HFONT hFont = reinterpret_cast<HFONT>(SendMessageA(hPane, WM_GETFONT, 0, 0));
    HGDIOBJ hOld = hFont ? SelectObject(hdc, hFont) : nullptr;
    SetBkColor(hdc, RGB(192, 192, 192));
    SetTextColor(hdc, cr);
    ExtTextOutA(hdc, 0, 0, ETO_OPAQUE | ETO_CLIPPED, &rc, pszText, static_cast<UINT>(strlen(pszText)), nullptr);
    if (hOld)
        SelectObject(hdc, hOld);
}

// The heart at the right end of the processor pane: 16 by 15 from row 1 of the bitmap.
void PaintHeart(HWND hPane, HDC hdc, HBITMAP hBitmap)
{
    if (HDC hMem = CreateCompatibleDC(hdc)) {
        HGDIOBJ hOld = SelectObject(hMem, hBitmap);
        RECT rc;
        GetClientRect(hPane, &rc);
        BitBlt(hdc, rc.right - 16, 0, 16, 15, hMem, 0, 1, SRCCOPY);
        SelectObject(hMem, hOld);
        DeleteDC(hMem);
    }
}

// Whether the pane shows the thread's last drawing rather than its own text.
bool ShowsThreadDrawing(int nId)
{
    return (nId == PANE_CPU && s_Shown.bCpu) || (nId == PANE_RX && s_Shown.bRx);
}

void PaintThreadPane(HWND hWnd, HDC hdc)
{
    const ShownDraw& d = s_Shown;
    if (GetDlgCtrlID(hWnd) == PANE_CPU) {
        PaintText(hWnd, hdc, d.szCpu, d.crCpu);
        if (d.hHeart)
            PaintHeart(hWnd, hdc, d.hHeart);
    } else {
        PaintText(hWnd, hdc, d.szRx, RGB(0, 0, 0));
    }
}

// The drawing is painted, and printed (WM_PRINTCLIENT: a capture of the frame) alike.
LRESULT CALLBACK ThreadPaneProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if ((uMsg == WM_PAINT || uMsg == WM_PRINTCLIENT) && ShowsThreadDrawing(GetDlgCtrlID(hWnd))) {
        if (uMsg == WM_PRINTCLIENT) {
            PaintThreadPane(hWnd, reinterpret_cast<HDC>(wParam));
            return 0;
        }
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hWnd, &ps);
        PaintThreadPane(hWnd, hdc);
        EndPaint(hWnd, &ps);
        return 0;
    }
    return CallWindowProcA(s_pfnPaneProc, hWnd, uMsg, wParam, lParam);
}

void RepaintPane(int nId)
{
    if (HWND hPane = s_hStatusWnd ? GetDlgItem(s_hStatusWnd, nId) : nullptr) {
        InvalidateRect(hPane, nullptr, FALSE);
        UpdateWindow(hPane);
    }
}

void OnStatusDraw()
{
    StatusDraw d;
    {
        Guard g;
        d = s_Draw;
        s_Draw.bPending = false;
    }
    if (!d.bPending)
        return;
    if (d.bClear) {
        s_Shown = ShownDraw();
    } else {
        s_Shown.bCpu = true;
        memcpy(s_Shown.szCpu, d.szCpu, sizeof s_Shown.szCpu);
        s_Shown.crCpu = d.crCpu;
        s_Shown.hHeart = d.hHeart;
        if (d.bRx) {
            s_Shown.bRx = true;
            memcpy(s_Shown.szRx, d.szRx, sizeof s_Shown.szRx);
        }
    }
    RepaintPane(PANE_CPU);
    RepaintPane(PANE_RX);
}

void PostStatusDraw(const StatusDraw& d)
{
    bool bPosted;
    {
        Guard g;
        bPosted = s_Draw.bPending;
        s_Draw = d;
        s_Draw.bPending = true;
    }
    if (!bPosted && s_hStatusWnd)
        PostMessageA(s_hStatusWnd, UM_STATUSDRAW, 0, 0);
}

} // namespace

void LoadStatusHearts(StatusThreadState* pState)
{
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    pState->hHeart = LoadBitmapA(hInst, "heart");
    pState->hHeartBroke = LoadBitmapA(hInst, "heartbroke");
}

void RunStatusIteration(StatusThreadState* pState, DWORD dwNow)
{
    StatusThreadState& st = *pState;
    const unsigned n = ++st.n;
    st.dLoopSum += dwNow - st.dwPrev;
    st.dwPrev = dwNow;
    if (n < 5) {
        st.dLoopAvg = st.dLoopSum / n;
    } else {
        st.dLoopSum -= st.dLoopAvg;
        st.dLoopAvg = st.dLoopSum / 5;
    }
    if (s_hStatusWnd && g_bSupportUser) {
        if (n % 2 == 1 && st.pfnReadCpu) {
            double d = 0;
            if (st.pfnReadCpu(st.pCpuContext, &d))
                st.dCpu = d;
        }
        st.dCpuSum += st.dCpu;
        if (n < 10) {
            st.dCpuAvg = st.dCpuSum / n;
        } else {
            st.dCpuSum -= st.dCpuAvg;
            st.dCpuAvg = st.dCpuSum * 0.1;
        }
        StatusDraw d = {};
        if (st.bShowCpu)
            FormatCpuText(d.szCpu, sizeof(d.szCpu), st.dCpu);
        d.crCpu = st.dCpuAvg >= 50 ? RGB(255, 0, 0) : RGB(0, 0, 0);
        if (n % 2 == 1) {
            // The heart beats while the loop keeps its half second; it breaks when the thread
            // is held up.
            st.bLastHeartBroken = st.dLoopAvg > 550;
            d.hHeart = st.bLastHeartBroken ? st.hHeartBroke : st.hHeart;
            int nRx = g_ConPort[CON_FEED].Stats.nBytesIn;
            snprintf(d.szRx, sizeof(d.szRx), " RX=%uK/sec", static_cast<unsigned>(nRx - st.nRxLast) / 1000u);
            st.nRxLast = nRx;
            d.bRx = true;
        }
        PostStatusDraw(d);
    } else if (s_hStatusWnd) {
        SetStatusPaneText(PANE_CPU, "", 0);
        SetStatusPaneText(PANE_RX, "", 0);
        StatusDraw d = {};
        d.bClear = true;
        PostStatusDraw(d);
    }
}

namespace {

DWORD WINAPI StatusThreadProc(LPVOID)
{
    if (WindowsMajorVersion() < 5)
        return 0;
    HMODULE hPdh = LoadLibraryA("PDH.dll");
    if (!hPdh)
        return 0;
    auto pMake = reinterpret_cast<PdhMakeCounterPathFn>(reinterpret_cast<void*>(GetProcAddress(hPdh, "PdhMakeCounterPathA")));
    auto pOpen = reinterpret_cast<PdhOpenQueryFn>(reinterpret_cast<void*>(GetProcAddress(hPdh, "PdhOpenQuery")));
    auto pAdd = reinterpret_cast<PdhAddCounterFn>(reinterpret_cast<void*>(GetProcAddress(hPdh, "PdhAddCounterA")));
    auto pCollect = reinterpret_cast<PdhCollectQueryDataFn>(reinterpret_cast<void*>(GetProcAddress(hPdh, "PdhCollectQueryData")));
    auto pGet = reinterpret_cast<PdhGetFormattedCounterValueFn>(
        reinterpret_cast<void*>(GetProcAddress(hPdh, "PdhGetFormattedCounterValue")));
    if (!pMake || !pOpen || !pAdd || !pCollect || !pGet) {
        FreeLibrary(hPdh);
        return 0;
    }
    char szExe[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, szExe, sizeof(szExe));
    char* pName = strrchr(szExe, '\\');
    pName = pName ? pName + 1 : szExe;
    if (char* pDot = strrchr(pName, '.'))
        *pDot = 0;
    PdhCounterPathElements e = {nullptr, const_cast<LPSTR>("Process"), pName, nullptr, 0,
                                const_cast<LPSTR>("% Processor Time")};
    char szPath[512];
    DWORD cch = sizeof(szPath);
    HANDLE hQuery = nullptr, hCounter = nullptr;
    // A system whose performance data has no counter for the program still gets the heartbeat
    // and the receive rate; only the processor use is left out.
    const bool bCounter = pMake(&e, szPath, &cch, 0) == 0 && pOpen(nullptr, 0, &hQuery) == 0 &&
                          pAdd(hQuery, szPath, 0, &hCounter) == 0;
    if (!bCounter)
        LogEvent("Status thread: no processor time counter for %s", pName);
    HANDLE hTimer = CreateWaitableTimerA(nullptr, TRUE, "WaitableTimer");
    StatusThreadState st;
    LoadStatusHearts(&st);
    st.bShowCpu = bCounter;
    struct Counter {
        PdhCollectQueryDataFn pCollect;
        PdhGetFormattedCounterValueFn pGet;
        HANDLE hQuery, hCounter;
    } c = {pCollect, pGet, hQuery, hCounter};
    if (bCounter) {
        st.pfnReadCpu = [](void* pv, double* pd) {
            Counter* p = static_cast<Counter*>(pv);
            p->pCollect(p->hQuery);
            PdhValue v = {};
            if (p->pGet(p->hCounter, 0x200 /* PDH_FMT_DOUBLE */, nullptr, &v) != 0)
                return false;
            *pd = v.doubleValue;
            return true;
        };
        st.pCpuContext = &c;
    }
    st.dwPrev = GetTickCount();
    for (;;) {
        RunStatusIteration(&st, GetTickCount());
        LARGE_INTEGER due;
        due.QuadPart = -5000000LL; // 0.5 s, relative
        if (hTimer && SetWaitableTimer(hTimer, &due, 0, nullptr, nullptr, FALSE))
            WaitForSingleObject(hTimer, INFINITE);
        else
            Sleep(500);
    }
}

} // namespace

void StartStatusThread()
{
    if (s_hStatusThread)
        return;
    s_hStatusThread = CreateThread(nullptr, 0, StatusThreadProc, nullptr, 0, nullptr);
}

void ShowSystemSettings(HWND hParent)
{
    HVIEW v = vwCreateView(GetModuleHandleA(nullptr), 6818, hParent, reinterpret_cast<VIEWPROC>(DefViewProc), nullptr);
    if (!v || vwShowModalView(v) < 0)
        ShowMessageBox(hParent, "Unable to display view", "System Error", MB_OK | MB_SYSTEMMODAL);
}
