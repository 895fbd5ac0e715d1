// The frame's periodic work. Nothing here pumps messages, so the work timer is never re-entered
// (PumpQuoteMessages calls window procedures synchronously only).
#include "options/OptionAnalysis.h"
#include "frame/WorkTimer.h"
#include "toolkit/ToolkitHost.h"

#include <stdio.h>
#include <string.h>

#include <vector>

#include "charts/Basket.h"
#include "charts/ChartWindow.h"
#include "feed/Feed.h"
#include "frame/Frame.h"
#include "frame/FrameNeighbours.h"
#include "frame/FrameUpload.h"
#include "frame/StartupResources.h"
#include "frame/ViewRegistry.h"
#include "frame/ZOrder.h"
#include "links/ConPort.h"
#include "links/FeedLogon.h"
#include "links/LinkDispatch.h"
#include "links/LinkNeighbours.h"
#include "toolkit/MsgBox.h"

tdSymbolHandOff g_SymbolHandOff;
bool ScanCloseRequest = false;
bool g_bEnableLevel1Snapshot = false, g_bEnableLevel2Snapshot = false;

// ---- link-letter hand-off ----

void TakeSymbolHandOff(const char* pszSymbol, char cLetter) {
    lstrcpynA(g_SymbolHandOff.szSymbol, pszSymbol, sizeof g_SymbolHandOff.szSymbol);
    g_SymbolHandOff.cLetter = cLetter;
    g_SymbolHandOff.bReady = 1;
}

namespace {
// The record's symbol to the windows of its group (from hSource, or from outside the windows
// without one), then the record cleared.
void BroadcastHandOff(HWND hSource) {
    ChartSymbolHandOff r = {};
    r.bReady = 1;
    lstrcpynA(r.szSymbol, g_SymbolHandOff.szSymbol, sizeof r.szSymbol);
    r.cLetter = g_SymbolHandOff.cLetter;
    BroadcastGroupSymbol(&r, hSource, hSource ? 0 : 1);
    g_SymbolHandOff.bReady = 0;
    g_SymbolHandOff.szSymbol[0] = 0;
}
} // namespace

void InstallLetterHandOff() {
    // A fired letter timer of the links: the symbol waits in the record for the work timer.
    SetLinkHandOffHook(TakeSymbolHandOff);
    // A symbol handed to a link group from outside the windows (the work-order view): the record
    // is marked while the group's windows take it, then cleared.
    g_Host.pfnBroadcastGroupSymbol = [](const char* pszSymbol, char cLetter) {
        TakeSymbolHandOff(pszSymbol, cLetter);
        BroadcastHandOff(nullptr);
    };
}

// ---- work timer ----

void HandOffSymbolToTopWindow() {
    if (!g_SymbolHandOff.bReady || !g_bConnectActive) return;
    HWND hTop = KDZOrder(nullptr, ZO_TOP, 0, 0);
    if (!hTop) return; // both stay for the next tick
    // The top window is the source when it carries the record's letter (a chart or page that
    // took a new symbol); otherwise the symbol came from outside (the command link's letters).
    tdViewSettingsRec* s = ViewSettingsOf(hTop);
    bool bFromTop = s && s->nLinkGroup == static_cast<unsigned char>(g_SymbolHandOff.cLetter);
    UnlockViewData(hTop);
    BroadcastHandOff(bFromTop ? hTop : nullptr);
}

void CloseScanPageOnRequest() {
    if (!ScanCloseRequest) return;
    ScanCloseRequest = false;
    for (int i = 1; i <= RegisteredViewCount(); ++i) {
        const tdViewRegRec* e = RegistryEntry(i);
        if (!e || (e->nViewType != 0 && e->nViewType != 1)) continue;
        HWND hWnd = e->hWnd;
        tdViewSettingsRec* s = ViewSettingsOf(hWnd);
        bool bScan = s && strcmp(s->szName, "SCAN") == 0;
        UnlockViewData(hWnd);
        if (bScan) {
            SendMessageA(g_hMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hWnd), 0);
            return;
        }
    }
}

void OnFrameWorkTimer() {
    ConnectionTick();
    HandOffSymbolToTopWindow();
    CloseScanPageOnRequest();
    PumpQuoteMessages();
}

// ---- login progress and the after-login refresh ----

namespace {

const AfterLoginChartHooks* g_pChartHooks = nullptr;

bool HasHistorySubscribers(int nSymbol) {
    return g_pChartHooks && g_pChartHooks->pfnHasHistorySubscribers &&
           g_pChartHooks->pfnHasHistorySubscribers(nSymbol);
}

// The feed logon block as the logon left it: the server's message 60 of this connection, with
// the build number the logon wrote into it; the 1 at body offset 32 is set again here.
void SendLogonBlockAgain() {
    uint16_t w = 1;
    memcpy(g_abFeedMsg60 + FEED_MSG20_ONE, &w, 2);
    if (FeedLogonMsg) memcpy(FeedLogonMsg + 4 + FEED_MSG20_ONE, &w, 2);
    SendConPortMsg(20, FEED_MSG20_BYTES, g_abFeedMsg60, CON_FEED);
}

void RefreshSymbols() {
    if (!QBuf) return;
    for (int i = 1; i < g_nSymbolNodes; ++i) {
        tdQBufRec* q = &QBuf[i];
        if (!q->szSymbol[0]) continue;
        bool bRegistered = false;
        lstrcpynA(g_RequestPacket.szSymbol, q->szSymbol, sizeof g_RequestPacket.szSymbol);
        q->nRequestState = 0;
        q->bHistoryRequested = 0;
        q->cBookState = BOOK_NONE;
        q->nRegState = REG_RELEASED;
        q->nSweepMark = 0;
        q->nReRegWord1 = q->nReRegWord2 = 0;
        FreeLevel2Books(i);
        q = &QBuf[i];
        bool bHistory = HasHistorySubscribers(i);
        if (bHistory && g_pChartHooks->pfnNotifyHistorySubscribers) g_pChartHooks->pfnNotifyHistorySubscribers(i, 1324);
        q = &QBuf[i];
        char sz[32];
        if (GetQuoteChainHead(q->szSymbol, 0) > 0) {
            lstrcpynA(sz, q->szSymbol, 20);
            SubscribeSymbol(sz);
            bRegistered = true;
        }
        q = &QBuf[i];
        if (bHistory) {
            if (!bRegistered) {
                lstrcpynA(sz, q->szSymbol, 20);
                SubscribeSymbol(sz);
                bRegistered = true;
            }
            q = &QBuf[i];
            q->bHistoryRequested = 0;
            if (g_pChartHooks->pfnSendHistoryMarker) g_pChartHooks->pfnSendHistoryMarker(i);
            RequestFeedHistory(i, i);
        }
        q = &QBuf[i];
        if (q->nWatchCount > 0) {
            if (!bRegistered) {
                lstrcpynA(sz, q->szSymbol, 20);
                SubscribeSymbol(sz);
            }
            RequestLevel2Book(i, 0);
        }
    }
}

void RefreshViews() {
    for (int i = 1; i <= RegisteredViewCount(); ++i) {
        const tdViewRegRec* e = RegistryEntry(i);
        if (!e) continue;
        HWND hWnd = e->hWnd;
        tdViewSettingsRec* s = ViewSettingsOf(hWnd);
        if (!s) {
            UnlockViewData(hWnd);
            continue;
        }
        char szName[32];
        lstrcpynA(szName, s->szName, sizeof szName);
        UnlockViewData(hWnd);
        switch (e->nViewType) {
        case 0: case 1: case 10:
            if (g_pChartHooks && g_pChartHooks->pfnRequestViewCharts) g_pChartHooks->pfnRequestViewCharts(hWnd, e->nViewType);
            break;
        case 20: SetOptionAnalysisSymbol(OptionAnalysisDialog(hWnd), nullptr, 1); break;
        case 60: case 120: case 220: SendMessageA(hWnd, WM_COMMAND, 5333, 0); break;
        case 70:
            RepaintTimeSalesTables(hWnd);
            if (int n = QBuf ? SubscribeSymbol(szName) : 0) {
                tdRequestRec r = {};
                r.nType = 2;
                r.nLength = 128;
                lstrcpynA(r.szSymbol, QBuf[n].szSymbol, 80);
                r.szText2[0] = QBuf[n].cExchange;
                r.szText2[1] = QBuf[n].cRegion;
                r.nValueE = 100;
                r.nIndex = r.nIndex2 = static_cast<int32_t>(reinterpret_cast<intptr_t>(hWnd));
                SendFramedMessage(&r, CON_FEED);
                SendSymbolIndexRequest(5, n);
            }
            break;
        case 160: {
            tdRequestRec r = {};
            r.nType = 23;
            r.nLength = 128;
            lstrcpynA(r.szSymbol, szName, 80);
            SendFramedMessage(&r, CON_FEED);
            break;
        }
        case 300: LoadTickerSymbols(hWnd, szName); break;
        case 460: case 470: case 490: SendMessageA(hWnd, 1824, 14425, 0); break;
        default: break;
        }
    }
}

} // namespace

void SetAfterLoginChartHooks(const AfterLoginChartHooks* pHooks) { g_pChartHooks = pHooks; }

void SendCrashReportIfAny() {
    FILE* f = fopen("crash.crs", "rb");
    if (!f) return;
    char szName[257] = "";
    size_t n = fread(szName, 1, 256, f);
    fclose(f);
    szName[n] = 0;
    DeleteFileA("crash.crs");
    // The report's name is a bare file of this folder, as the crash path writes it.
    if (!szName[0] || strpbrk(szName, ":\\/") || strstr(szName, "..")) return;
    if (GetFileAttributesA(szName) == INVALID_FILE_ATTRIBUTES) return;
    g_RequestPacket.nType = 36;
    SendRequestPacket(CON_FEED);
    UploadFileToFeed(szName);
    DeleteFilesByPattern("*.RP1");
}

void OnAfterLogin() {
    // A view made active before the login completed (the account's Portfolio window) shows its
    // menus as they were then.
    RefreshActiveViewMenus();
    SendLogonBlockAgain();
    SendCrashReportIfAny();
    RefreshSymbols();
    RefreshViews();
    // Every loaded basket, up to the list's closing header (a failed build goes on to the next).
    for (int i = 0; BasketAt(i) && BasketAt(i)->szName[0]; ++i) BuildBasketHistory(i);
    ResetSymbolOptionData();
}

// ---- the registered-symbol sweep ----

namespace {
int g_nSweepNext = -1, g_nSweepPrev = -1;
SweepClockFn g_pfnSweepClock = nullptr;
std::vector<tdSweepTimes> g_SweepTimes;

DWORD SweepNow() { return g_pfnSweepClock ? g_pfnSweepClock() : GetTickCount(); }

bool HasPendingWork(const tdQBufRec& q) { return q.bHistoryRequested || q.pOptionData1 || q.pChainList; }

// A request naming the symbol with its exchange characters at 84 and 85.
void SendSymbolExchangeRequest(int nType, int nIndex) {
    tdRequestRec r = {};
    r.nType = static_cast<uint16_t>(nType);
    r.nLength = 128;
    lstrcpynA(r.szSymbol, QBuf[nIndex].szSymbol, 80);
    r.szText2[0] = QBuf[nIndex].cExchange;
    r.szText2[1] = QBuf[nIndex].cRegion;
    SendFramedMessage(&r, CON_FEED);
}
} // namespace

void SetSweepClock(SweepClockFn pfn) { g_pfnSweepClock = pfn; }
void ResetSweepCursor() { g_nSweepNext = g_nSweepPrev = -1; }

tdSweepTimes* SweepTimesOf(int nIndex) {
    if (nIndex <= 0 || nIndex > 10000000) return nullptr;
    if (static_cast<size_t>(nIndex) >= g_SweepTimes.size()) g_SweepTimes.resize(static_cast<size_t>(nIndex) + 1);
    return &g_SweepTimes[static_cast<size_t>(nIndex)];
}

void SweepSymbolList() {
    if (!QBuf) return;
    int nMax = g_Settings.nDeletePerRequest < 100 ? 100 : g_Settings.nDeletePerRequest;
    int n = g_nSweepNext == -1 ? g_nActiveHead : g_nSweepNext;
    int nPrev = g_nSweepNext == -1 ? -1 : g_nSweepPrev;
    bool bL1Done = false, bL2Done = false;
    int nCounted = 0;
    DWORD dwNow = SweepNow();
    while (n != -1 && nCounted < nMax) {
        if (n == 0 || n >= g_nSymbolNodes) {
            ShowMessageBox(nullptr, "LLIST IS ZERO", "ERROR", MB_OK);
            return;
        }
        tdQBufRec* q = &QBuf[n];
        int nNext = q->nNextActive;
        tdSweepTimes* t = SweepTimesOf(n);
        if (q->cSymFlags & SYMF_LOCAL) { // the keep flag: never swept
            ++nCounted;
            nPrev = n;
            n = nNext;
            continue;
        }
        if (q->szSymbol[0] && q->cBookState >= BOOK_COMPLETE) {
            if (g_bEnableLevel2Snapshot && !bL2Done &&
                (t->dwLastLevel2Snapshot == 0 || dwNow - t->dwLastLevel2Snapshot > 1800000)) {
                t->dwLastLevel2Snapshot = dwNow ? dwNow : 1;
                bL2Done = true;
                RequestLevel2Snapshot(q->szSymbol, false, nullptr);
            }
            if (q->nWatchCount > 0) {
                q->cBookState = BOOK_COMPLETE;
            } else if (q->cBookState == BOOK_COMPLETE) {
                q->cBookState = BOOK_STALE;
                t->dwIdleSince = dwNow;
            } else {
                if (dwNow < t->dwIdleSince) t->dwIdleSince = 0; // the clock went back
                if (dwNow - t->dwIdleSince > 60000) {
                    SendSymbolExchangeRequest(75, n);
                    q = &QBuf[n];
                    q->cBookState = BOOK_NONE;
                    FreeLevel2Books(n);
                }
            }
        }
        q = &QBuf[n];
        bool bRemoved = false;
        if (q->szSymbol[0] && q->nRegState != REG_RELEASED && q->nRequestState == 0 && q->cBookState == BOOK_NONE) {
            if (GetQuoteChainHead(q->szSymbol, 0) > 0) {
                if (g_bEnableLevel1Snapshot && !bL1Done &&
                    (t->dwLastQuoteSnapshot == 0 || dwNow - t->dwLastQuoteSnapshot > 1800000)) {
                    t->dwLastQuoteSnapshot = dwNow ? dwNow : 1;
                    bL1Done = true;
                    RequestLevel2Snapshot(q->szSymbol, true, nullptr);
                }
            } else if (HasPendingWork(*q)) {
                q->nSweepMark = 0;
            } else if (!q->nSweepMark) {
                q->nSweepMark = 1;
            } else {
                if (q->bSubscribed) {
                    SendSymbolExchangeRequest(35, n);
                    q = &QBuf[n];
                    q->bSubscribed = 0;
                }
                q->nRegState = REG_RELEASED;
                if (nPrev == -1) g_nActiveHead = nNext;
                else QBuf[nPrev].nNextActive = nNext;
                q->nNextActive = 0;
                bRemoved = true;
            }
        }
        if (!bRemoved) {
            ++nCounted;
            nPrev = n;
        }
        n = nNext;
    }
    g_nSweepNext = n;
    g_nSweepPrev = n == -1 ? -1 : nPrev;
}
