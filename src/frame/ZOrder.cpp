#include "frame/ZOrder.h"

#include "frame/TabFrame.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "frame/Crash.h"
#include "frame/Frame.h"
#include "toolkit/EventLog.h"
#include "toolkit/FileReplace.h"

HWND g_hConnectionWnd = nullptr;
bool g_bLayoutReplay = false;

namespace {

tdZOrderRec g_aList[kZOrderSlots];
int g_nCount = 0;
int g_nNextCreation = 1;
LinkLineFn g_pfnLinkLine = nullptr;

const char kSeqFile[] = "winseq.dat";

int Find(HWND hWnd) {
    for (int i = 0; i < g_nCount; ++i) {
        if (g_aList[i].hWnd == hWnd) return i;
    }
    return -1;
}

void RemoveAt(int i) {
    memmove(&g_aList[i], &g_aList[i + 1], (g_nCount - i - 1) * sizeof(tdZOrderRec));
    --g_nCount;
    g_aList[g_nCount] = tdZOrderRec();
}

void SendLine(const char* pszText) {
    if (g_pfnLinkLine) g_pfnLinkLine(-1, pszText);
}

int ReadSeqFile() {
    FILE* f = fopen(kSeqFile, "r");
    if (!f) return 0;
    long n = 0;
    if (fscanf(f, "%ld", &n) != 1) n = 0;
    fclose(f);
    return static_cast<int>(n);
}

void AssignSequence(HWND hWnd, tdViewDataRec* pData) {
    int nCand = ReadSeqFile() + 1;
    for (int i = 0; i < g_nCount; ++i) {
        HWND h = g_aList[i].hWnd;
        if (h == hWnd || !IsWindow(h)) continue;
        tdViewDataRec* p = LockViewData(h);
        if (!p) continue;
        if (p->nSequence >= nCand) nCand = p->nSequence + 1;
        UnlockViewData(h);
    }
    pData->nSequence = nCand;
    // Replaced whole, so that a failed write never leaves the counter empty.
    WriteFileReplacing(kSeqFile, "w", [nCand](FILE* f) { return fprintf(f, "%ld", static_cast<long>(nCand)) > 0; });
}

HWND Activate(HWND hWnd) {
    int i = Find(hWnd);
    if (i >= 0) {
        if (i == g_nCount - 1) return hWnd;
        tdZOrderRec rec = g_aList[i];
        RemoveAt(i);
        g_aList[g_nCount++] = rec;
        return hWnd;
    }
    // More than 100 entries only warns; an addition is refused only when every slot is in use,
    // so the list is never written past its end.
    if (g_nCount >= kZOrderSlots) {
        LogEvent("KDZOrder - list full (%d), window not listed", g_nCount);
        return hWnd;
    }
    g_aList[g_nCount++] = tdZOrderRec{hWnd, g_nNextCreation++, 0};
    tdViewDataRec* pData = LockViewData(hWnd);
    if (pData) {
        if (pData->nSequence == 0) AssignSequence(hWnd, pData);
        UnlockViewData(hWnd);
        long nSeq = 0, nType = 0;
        ZOrderWindowIdentity(hWnd, &nSeq, &nType);
        char sz[96];
        snprintf(sz, sizeof sz, "WINDOWADDED:%ld,%ld,%ld", static_cast<long>(reinterpret_cast<INT_PTR>(hWnd)), nSeq,
                 nType);
        SendLine(sz);
    }
    if (g_nCount > kZOrderWarnAbove) LogEvent("KDZOrder - NoOfItmes > 100");
    return hWnd;
}

void Remove(HWND hWnd) {
    int i = Find(hWnd);
    if (i >= 0) {
        char sz[48];
        snprintf(sz, sizeof sz, "WINDOWDELETED:%ld", static_cast<long>(reinterpret_cast<INT_PTR>(hWnd)));
        SendLine(sz);
        RemoveAt(i);
    }
    SetMenu(hWnd, nullptr);
}

// Drops every entry whose window no longer exists (the walks clean the list as they go).
void DropDead() {
    for (int i = 0; i < g_nCount;) {
        if (IsWindow(g_aList[i].hWnd)) ++i;
        else RemoveAt(i);
    }
}

HWND Walk(HWND hFrom, bool bNext, bool bWrap) {
    DropDead();
    int nFrom = Find(hFrom);
    int nRef = nFrom >= 0 ? g_aList[nFrom].nCreation : 0;
    int nBest = -1;
    for (int i = 0; i < g_nCount; ++i) {
        int c = g_aList[i].nCreation;
        if (nFrom >= 0 && (bNext ? c <= nRef : c >= nRef)) continue;
        if (nBest < 0 || (bNext ? c < g_aList[nBest].nCreation : c > g_aList[nBest].nCreation)) nBest = i;
    }
    if (nBest < 0 && bWrap && nFrom >= 0) return Walk(nullptr, bNext, false);
    return nBest >= 0 ? g_aList[nBest].hWnd : nullptr;
}

HWND TopLive(HWND hExcept) {
    for (int i = g_nCount - 1; i >= 0; --i) {
        if (g_aList[i].hWnd != hExcept && IsWindow(g_aList[i].hWnd)) return g_aList[i].hWnd;
    }
    return nullptr;
}

ViewType SettingsTypeOf(HWND hWnd) {
    tdViewDataRec* p = LockViewData(hWnd);
    if (!p) return -1;
    ViewType n = p->pSettings ? p->pSettings->nViewType : -1;
    UnlockViewData(hWnd);
    return n;
}

HWND WalkForKind(HWND hFrom, ViewType nType, UINT uCode) {
    HWND hFirst = nullptr;
    HWND h = hFrom;
    for (int nGuard = 0; nGuard <= kZOrderSlots; ++nGuard) {
        h = KDZOrder(h, uCode, 0, 0);
        if (!h || h == hFirst) return nullptr;
        if (!hFirst) hFirst = h;
        if (SettingsTypeOf(h) == nType) return h;
    }
    return nullptr;
}

} // namespace

void SetZOrderLinkSink(LinkLineFn pfn) { g_pfnLinkLine = pfn; }

bool ZOrderWindowIdentity(HWND hWnd, long* pnSequence, long* pnType) {
    tdViewDataRec* p = LockViewData(hWnd);
    if (!p) return false;
    *pnSequence = p->nSequence;
    *pnType = p->pSettings ? p->pSettings->nViewType : p->nViewType;
    UnlockViewData(hWnd);
    return true;
}
int ZOrderCount() { return g_nCount; }
const tdZOrderRec* ZOrderEntry(int i) { return i >= 0 && i < g_nCount ? &g_aList[i] : nullptr; }

HWND KDZOrder(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_ACTIVATE:
    case WM_MDIACTIVATE: return hWnd ? Activate(hWnd) : nullptr;
    case WM_DESTROY:
        if (hWnd) Remove(hWnd);
        return nullptr;
    case WM_INITMENUPOPUP:
        // Only a Window popup (first item 2018) has a list to rebuild.
        OnWindowMenuPopup(reinterpret_cast<HMENU>(wParam), LOWORD(lParam), HIWORD(lParam));
        return nullptr;
    case ZO_TOP: return TopLive(nullptr);
    case ZO_NEXT: return Walk(hWnd, true, false);
    case ZO_NEXT_WRAP: return Walk(hWnd, true, true);
    case ZO_PREV: return Walk(hWnd, false, false);
    case ZO_PREV_WRAP: return Walk(hWnd, false, true);
    case ZO_MEMBER: return Find(hWnd) >= 0 ? hWnd : nullptr;
    default: return nullptr;
    }
}

HWND FindNextViewOfKind(HWND hFrom, ViewType nType) {
    if (nType == VT_CONNECTION) return g_hConnectionWnd && IsWindow(g_hConnectionWnd) ? g_hConnectionWnd : nullptr;
    return WalkForKind(hFrom, nType, ZO_NEXT_WRAP);
}

HWND FindPrevViewOfKind(HWND hFrom, ViewType nType) { return WalkForKind(hFrom, nType, ZO_PREV_WRAP); }

HWND FindTopViewOfType(ViewType nType) {
    for (int i = g_nCount - 1; i >= 0; --i) {
        if (GetViewDataType(g_aList[i].hWnd) == nType) return g_aList[i].hWnd;
    }
    return nullptr;
}

HWND FindPrevViewOfType(ViewType nType, HWND hWnd) {
    int nStart = Find(hWnd);
    for (int i = (nStart < 0 ? g_nCount : nStart) - 1; i >= 0; --i) {
        if (GetViewDataType(g_aList[i].hWnd) == nType) return g_aList[i].hWnd;
    }
    return nullptr;
}

void ActivateWindow(HWND hWnd) {
    if (!hWnd) return;
    if (IsViewTabHosted(hWnd)) {
        ActivateHostedView(hWnd);
        return;
    }
    SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (IsIconic(hWnd)) {
        if (g_hMDIClient && GetParent(hWnd) == g_hMDIClient) {
            SendMessageA(g_hMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(hWnd), 0);
        } else {
            ShowWindow(hWnd, SW_RESTORE);
        }
    } else if (g_hMDIClient && GetParent(hWnd) == g_hMDIClient) {
        SendMessageA(g_hMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hWnd), 0);
    } else {
        SetActiveWindow(hWnd);
    }
}

void FocusLastWindow(HWND hClosing, HWND hTarget) {
    if (!hTarget) hTarget = TopLive(hClosing);
    if (hTarget) PostMessageA(hTarget, WM_SETFOCUS, reinterpret_cast<WPARAM>(hClosing), 0);
}

int OnViewActivate(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_ACTIVATE:
    case WM_MDIACTIVATE: {
        bool bOn = g_Settings.bFreeWindows ? LOWORD(wParam) != 0
                                           : reinterpret_cast<HWND>(lParam) == hWnd;
        SetViewMenus(bOn ? hWnd : nullptr, false);
        return bOn ? 1 : 0;
    }
    case WM_NCACTIVATE:
        if (wParam && g_bLayoutReplay && IsIconic(hWnd)) ShowWindow(hWnd, SW_RESTORE);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == 6861) SetViewMenus(hWnd, true);
        return 0;
    default: return 0;
    }
}

void ToggleViewOfType(ViewType nType, HWND hParent) {
    HWND hTop = TopLive(nullptr);
    WINDOWPLACEMENT wp;
    wp.length = sizeof wp;
    wp.showCmd = SW_SHOWNORMAL;
    if (hTop) GetWindowPlacement(hTop, &wp);
    if (hTop && !g_Settings.bFreeWindows && wp.showCmd == SW_SHOWMAXIMIZED && !IsViewTabHosted(hTop)) {
        SendMessageA(hTop, WM_SYSCOMMAND, SC_RESTORE, 0);
    }
    if (nType == -1) return;
    HWND w = FindNextViewOfKind(nullptr, nType);
    if (!w) {
        OpenViewOfType(hParent, nType);
        return;
    }
    if (IsViewTabHosted(w)) {
        ActivateHostedView(w);
        return;
    }
    if (wp.showCmd != SW_SHOWMINIMIZED && w == TopLive(nullptr)) {
        SendMessageA(w, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        return;
    }
    ShowWindow(w, SW_SHOWNORMAL);
    if (nType == VT_PORTFOLIO && !g_Settings.bFreeWindows && g_hMDIClient) {
        RECT rcClient, rcWnd;
        GetClientRect(g_hMDIClient, &rcClient);
        GetWindowRect(w, &rcWnd);
        MapWindowPoints(nullptr, g_hMDIClient, reinterpret_cast<POINT*>(&rcWnd), 2);
        if (rcClient.top + rcWnd.top > rcClient.bottom) {
            SetWindowPos(w, nullptr, 50, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        }
    }
    ActivateWindow(w);
    if (g_Settings.bFreeWindows && nType == VT_CONNECTION) {
        SendMessageA(g_hFrameWnd, WM_COMMAND, 6307, 0);
    }
}
