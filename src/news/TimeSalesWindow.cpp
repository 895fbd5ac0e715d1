// The Time and Sales window: the symbol field and its requests, the prints of message 120 and
// of the feed's watcher list as rows of the live (or history) table, pause and resume.
#include "news/TimeSalesWindow.h"

#include <stdio.h>
#include <string.h>

#include <stdlib.h>

#include <algorithm>
#include <map>
#include <string>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/CmdLink.h"
#include "news/TimeSalesPrints.h"
#include "news/TimeSalesRecords.h"
#include "news/TimeSalesRows.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

// A window's own state: its parameters (colours and show conditions), its request block, the
// symbol entered and the one last asked for, its rows' state and the pause.
struct TimeSalesWindow {
    tdViewParamsRec params = {};
    tdTimeSalesRequestRec request = {};
    char szEntered[30] = "";
    char szCurrent[30] = "";
    int nSymbol = 0;
    TimeSalesRowState rows;
    bool bPaused = false;
    bool bHistory = false;
};
std::map<HWND, TimeSalesWindow> s_Windows;

TimeSalesWindow* StateOf(HWND hWnd) {
    auto it = s_Windows.find(hWnd);
    return it == s_Windows.end() ? nullptr : &it->second;
}

tdWinTableRec* TableOf(HWND hWnd, bool bHistory) {
    return WtFromWindow(GetDlgItem(hWnd, bHistory ? IDC_TS_HISTORY_TABLE : IDC_TS_TABLE));
}

// The built-in parameters: the colour pairs and show conditions a new window starts with.
void DefaultParams(tdViewParamsRec* p) {
    memset(p, 0, sizeof *p);
    static const COLORREF kPairs[TS_COLOR_PAIRS][2] = {
        {RGB(255, 255, 255), RGB(0, 64, 106)}, {RGB(255, 255, 255), RGB(0, 64, 106)}, {RGB(0, 180, 0), RGB(0, 64, 106)},
        {RGB(180, 0, 0), RGB(0, 64, 106)},     {RGB(9, 0, 255), RGB(255, 213, 43)},   {RGB(0, 0, 0), RGB(0, 255, 0)},
        {RGB(0, 0, 0), RGB(0, 106, 0)},        {RGB(0, 255, 0), RGB(0, 64, 106)},     {RGB(0, 0, 0), RGB(0, 180, 0)},
        {RGB(255, 255, 255), RGB(0, 180, 0)},  {RGB(255, 255, 255), RGB(0, 0, 0)},    {RGB(255, 255, 255), RGB(180, 0, 0)},
        {RGB(0, 0, 0), RGB(180, 0, 0)}};
    for (int i = 0; i < TS_COLOR_PAIRS; ++i) {
        p->aText[i] = kPairs[i][0];
        p->aBack[i] = kPairs[i][1];
    }
    p->nFontHeight = -12;
    lstrcpynA(p->szFace, "Arial", sizeof p->szFace);
    TimeSalesParam(p, TSP_SHOW_TRADES) = 1;
    TimeSalesParam(p, TSP_SHOW_BBO) = 1;
    TimeSalesParam(p, TSP_SHOW_NO_MM) = 1;
    TimeSalesParam(p, TSP_SHOW_SPECIAL) = 1;
}

void ApplyColors(HWND hWnd, const TimeSalesWindow& w) {
    for (bool bHistory : {false, true})
        if (tdWinTableRec* t = TableOf(hWnd, bHistory))
            for (int i = 0; i < TS_COLOR_PAIRS; ++i) WtSetColorIndexColors(t, i, w.params.aText[i], w.params.aBack[i]);
}

void SetTitle(HWND hWnd, const TimeSalesWindow& w, bool bHistorical) {
    char sz[128];
    // The company name from the symbol's extended record, when it has one.
    char szName[sizeof QExt[0].szCompanyName + 2] = "";
    if (IsSymbolIndex(w.nSymbol) && QExt && QExt[w.nSymbol].szCompanyName[0])
        snprintf(szName, sizeof szName, " %.*s", static_cast<int>(sizeof QExt[0].szCompanyName),
                 QExt[w.nSymbol].szCompanyName);
    snprintf(sz, sizeof sz, "Time & Sales, %s%s%s", w.szEntered, szName, bHistorical ? " - Historical" : "");
    SetWindowTextA(hWnd, sz);
}

void ClearTable(HWND hWnd, TimeSalesWindow& w, bool bHistory) {
    if (tdWinTableRec* t = TableOf(hWnd, bHistory)) WtClearRows(t, 1);
    if (bHistory) {
        SetDlgItemTextA(hWnd, IDC_TS_PAUSE, "Resume ");
        w.bPaused = true;
    }
}

// Pause freezes the live table (rows still come, the view stays); resume lets it go and puts the
// focus on the first row.
void SetPaused(HWND hWnd, TimeSalesWindow& w, bool bPause) {
    ShowWindow(GetDlgItem(hWnd, IDC_TS_HISTORY_TABLE), SW_HIDE);
    ShowWindow(GetDlgItem(hWnd, IDC_TS_TABLE), SW_SHOW);
    w.bHistory = false;
    SetTitle(hWnd, w, false);
    SetDlgItemTextA(hWnd, IDC_TS_PAUSE, bPause ? "Resume " : "Pause ");
    tdWinTableRec* t = TableOf(hWnd, false);
    if (bPause) {
        if (!w.bPaused && t) t->stateFlags |= 0x4;
    } else if (t) {
        t->stateFlags &= ~0x4u;
        tdWtCellPos first = {0, 0, 0};
        if (WtGet(t, WT_ROW_COUNT, 0, nullptr) > 0) WtSetFocusCell(t, &first);
        InvalidateRect(t->hwnd, nullptr, TRUE);
    }
    w.bPaused = bPause;
}

bool s_bExport; // DATAFEEDTS lines for the command link's clients, all windows

// A row as a "DATAFEEDTS:" line to every text client of the command link.
void ExportRow(HWND hWnd, const TimeSalesRowResult& out) {
    char szSymbol[64] = "";
    GetDlgItemTextA(hWnd, IDC_TS_SYMBOL, szSymbol, sizeof szSymbol);
    auto text = [](const char* p, size_t nField, size_t nMax) {
        return std::string(p, std::min(strnlen(p, nField), nMax));
    };
    const tdTimeSalesRow& r = out.row;
    char sz[256];
    snprintf(sz, sizeof sz, "DATAFEEDTS:%s,%2.2u:%2.2u:%2.2u,%s,%d,%s,%s,%s,%s", szSymbol, g_FeedEvent.nHour,
             g_FeedEvent.nMin, out.bSeconds ? g_FeedEvent.nSec : 0, text(r.cPrice, sizeof r.cPrice, 16).c_str(),
             r.lVolume, text(r.cExchange, sizeof r.cExchange, 6).c_str(), text(r.cRegion, sizeof r.cRegion, 6).c_str(),
             text(r.szType, sizeof r.szType, 20).c_str(), text(r.cMMID, sizeof r.cMMID, 6).c_str());
    SendLinkLine(-1, sz);
}

int SendRequest(const tdRequestRec& r) {
    if (g_Host.pfnSendFeedRequest) return g_Host.pfnSendFeedRequest(&r);
    LogEvent("Time and sales: no feed to send request %d to", r.nType);
    return 0;
}

void Request(HWND hWnd, TimeSalesWindow& w, bool bHistorical) {
    char szSymbol[sizeof w.szEntered];
    memcpy(szSymbol, w.szEntered, sizeof szSymbol);
    int n = SubscribeSymbol(szSymbol);
    int nType = IsSymbolIndex(n) ? static_cast<unsigned char>(QBuf[n].cExchange) : 0;
    char cSuffix = IsSymbolIndex(n) ? QBuf[n].cRegion : 0;
    if (IsSymbolIndex(n)) QBuf[n].bHistoryRequested = 1;
    tdRequestRec r;
    BuildTimeSalesRequest(&r, w.szEntered, nType, cSuffix, &w.request, bHistorical, hWnd);
    SendRequest(r);
    ClearTable(hWnd, w, bHistorical);
    if (bHistorical) {
        ShowWindow(GetDlgItem(hWnd, IDC_TS_HISTORY_TABLE), SW_SHOW);
        ShowWindow(GetDlgItem(hWnd, IDC_TS_TABLE), SW_HIDE);
        w.bHistory = true;
        SetTitle(hWnd, w, true);
    }
}

int __cdecl TimeSalesWatcher(intptr_t nUser, int nEvent, int nKey1, int nKey2);

void Subscribe(HWND hWnd, TimeSalesWindow& w) {
    RemoveLevel2Watchers(reinterpret_cast<intptr_t>(hWnd));
    char szSymbol[sizeof w.szEntered];
    memcpy(szSymbol, w.szEntered, sizeof szSymbol);
    w.nSymbol = szSymbol[0] ? SubscribeSymbol(szSymbol) : 0;
    if (IsSymbolIndex(w.nSymbol)) AddLevel2Watcher(w.nSymbol, TimeSalesWatcher, reinterpret_cast<intptr_t>(hWnd), 0, w.nSymbol, 0);
    SetPaused(hWnd, w, false);
}

// The update record's print as a row of the window, when its show conditions take it.
void AddPrint(HWND hWnd, TimeSalesWindow& w) {
    int nMode = TS_ROW_LIVE;
    if (!FilterTimeSalesPrint(g_FeedEvent, &w.params, w.szEntered, "", &nMode)) return;
    int n = w.nSymbol;
    if (!IsSymbolIndex(n)) {
        char sz[sizeof g_FeedEvent.szSymbol];
        memcpy(sz, g_FeedEvent.szSymbol, sizeof sz);
        n = SubscribeSymbol(sz);
    }
    // The symbol's price display when the print brings none, and its product kind.
    tdFeedEvent e = g_FeedEvent;
    if (!e.uiFormat && IsSymbolIndex(n)) e.uiFormat = SymbolPriceFormat(n);
    int nProductKind = IsSymbolIndex(n) && QExt ? static_cast<int>(QExt[n].eProductType) : 0;
    TimeSalesRowResult out;
    if (!BuildTimeSalesRow(e, IsSymbolIndex(n) ? &QBuf[n] : nullptr, nProductKind, &w.params, "", &w.rows, &out)) return;
    if (s_bExport && out.bExport) ExportRow(hWnd, out);
    if (!out.bAdd) return;
    bool bHistory = nMode == TS_ROW_LIVE && w.bHistory;
    tdWinTableRec* t = TableOf(hWnd, bHistory);
    if (!t) return;
    if (WtGet(t, WT_ROW_COUNT, 0, nullptr) >= TS_TABLE_ROWS) WtDo(t, WT_ROW_DELETEAT, TS_TABLE_ROWS - 1, nullptr);
    int nRow = nMode == TS_ROW_LIVE ? WtDo(t, WT_ROW_ADD, -1, &out.row) : WtDo(t, WT_ROW_INSERT, -3, &out.row);
    if (nRow < 0) return;
    WtSet(t, WT_ROW_COLOR, nRow, out.nColor, 0);
    WtSet(t, WT_ROW_STATE, nRow, 0, 0);
}

int __cdecl TimeSalesWatcher(intptr_t nUser, int nEvent, int, int nKey2) {
    (void)nKey2;
    HWND hWnd = reinterpret_cast<HWND>(nUser);
    TimeSalesWindow* w = StateOf(hWnd);
    if (!hWnd || !w) return -1;
    if (nEvent == 2 || !g_FeedEvent.szSymbol[0]) return 0;
    int k = g_FeedEvent.nState;
    if (k == FEV_NONE) {
        SetTitle(hWnd, *w, w->bHistory);
        return 0;
    }
    AddPrint(hWnd, *w);
    return 0;
}

void Layout(HWND hWnd) {
    RECT rc;
    GetClientRect(hWnd, &rc);
    MoveWindow(GetDlgItem(hWnd, IDC_TS_SYMBOL), 0, 1, 75, 19, TRUE);
    MoveWindow(GetDlgItem(hWnd, IDC_TS_AUX), 0, 0, 0, 0, TRUE);
    MoveWindow(GetDlgItem(hWnd, IDC_TS_GET_DATA), 89, 1, 84, 21, TRUE);
    MoveWindow(GetDlgItem(hWnd, IDC_TS_PAUSE), 183, 1, 70, 21, TRUE);
    int h = rc.bottom - 28 > 0 ? rc.bottom - 28 : 0;
    MoveWindow(GetDlgItem(hWnd, IDC_TS_TABLE), 0, 28, rc.right, h, TRUE);
    MoveWindow(GetDlgItem(hWnd, IDC_TS_HISTORY_TABLE), 0, 28, rc.right, h, TRUE);
}

// The view's settings record keeps the entered symbol (read by the frame's renewal of the
// market data) and the current one.
void StoreSymbols(HWND hWnd, const TimeSalesWindow& w) {
    ViewRecords v(hWnd);
    if (tdViewSettingsRec* s = v.settings()) {
        lstrcpynA(s->szName, w.szEntered, sizeof s->szName);
        lstrcpynA(s->szCaption, w.szCurrent, sizeof s->szCaption);
    }
}

// The symbol field left: a new symbol is subscribed, asked for and becomes the current one.
void EnterSymbol(HWND hWnd, TimeSalesWindow& w) {
    char sz[64] = "";
    GetDlgItemTextA(hWnd, IDC_TS_SYMBOL, sz, sizeof sz);
    char* p = sz;
    while (*p == ' ') ++p;
    size_t n = strlen(p);
    while (n && p[n - 1] == ' ') p[--n] = 0;
    CharUpperA(p);
    lstrcpynA(w.szEntered, p, sizeof w.szEntered);
    if (strcmp(w.szEntered, w.szCurrent) == 0) {
        SetDlgItemTextA(hWnd, IDC_TS_SYMBOL, w.szEntered);
        return;
    }
    Subscribe(hWnd, w);
    SetTitle(hWnd, w, false);
    if (w.szEntered[0]) Request(hWnd, w, false);
    lstrcpynA(w.szCurrent, w.szEntered, sizeof w.szCurrent);
    SetDlgItemTextA(hWnd, IDC_TS_SYMBOL, w.szEntered);
    StoreSymbols(hWnd, w);
}

// A command of the command link: its number in the first two characters, its parameters from
// the fourth. 1 when handled.
LRESULT LinkCommand(HWND hWnd, TimeSalesWindow& w, const char* pszText) {
    if (!pszText) return 0;
    int nCommand = atoi(pszText);
    // Two digits and their terminator, then the parameters.
    const char* pszArgs = strnlen(pszText, 2) == 2 ? pszText + 3 : "";
    switch (nCommand) {
    case 2: { // SETSYMBOL
        char szSymbol[45] = "";
        const char* pEnd = strchr(pszArgs, ',');
        size_t n = pEnd ? static_cast<size_t>(pEnd - pszArgs) : strlen(pszArgs);
        memcpy(szSymbol, pszArgs, std::min(n, sizeof szSymbol - 1));
        SetDlgItemTextA(hWnd, IDC_TS_SYMBOL, szSymbol);
        EnterSymbol(hWnd, w);
        return 1;
    }
    case 28: s_bExport = true; return 1;  // STARTDATAFEED1
    case 29: s_bExport = false; return 1; // STOPDATAFEED1
    case 54: Request(hWnd, w, true); return 1; // TSGETDATA
    default: return 0;
    }
}

void OnInit(HWND hWnd) {
    TimeSalesWindow& w = s_Windows[hWnd];
    w = TimeSalesWindow();
    DefaultParams(&w.params);
    w.request.nEntriesBack = 10;
    RegisterTimeSalesWindow(hWnd);
    ApplyColors(hWnd, w);
    ShowWindow(GetDlgItem(hWnd, IDC_TS_HISTORY_TABLE), SW_HIDE);
    SetWindowTextA(GetDlgItem(hWnd, IDC_TS_TABLE), "T&S Window");
    SetWindowTextA(GetDlgItem(hWnd, IDC_TS_HISTORY_TABLE), "T&S Window - Historical");
    SetDlgItemTextA(hWnd, IDC_TS_PAUSE, "Pause...");
    Layout(hWnd);
    SetTitle(hWnd, w, false);
}

LRESULT CALLBACK TimeSalesProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    TrackViewZOrder(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_CREATE:
        if (g_Host.pfnInitViewRecords) g_Host.pfnInitViewRecords(hWnd, vwGetView(hWnd), TS_VIEW_TYPE, nullptr);
        break;
    case WM_INITDIALOG: OnInit(hWnd); return TRUE;
    case WM_DESTROY:
        RemoveLevel2Watchers(reinterpret_cast<intptr_t>(hWnd));
        UnregisterTimeSalesWindow(hWnd);
        s_Windows.erase(hWnd);
        if (g_Host.pfnFreeViewRecords) g_Host.pfnFreeViewRecords(hWnd, vwGetView(hWnd));
        if (g_Host.pfnFocusLastWindow) g_Host.pfnFocusLastWindow(hWnd);
        break;
    case WM_SIZE:
        Layout(hWnd);
        if (lParam == -1) return 0;
        break;
    case WM_COMMAND: {
        TimeSalesWindow* w = StateOf(hWnd);
        if (!w) break;
        if (g_Host.pfnHandleWindowCommand && g_Host.pfnHandleWindowCommand(hWnd, wParam, lParam)) return 0;
        if (lParam && HIWORD(wParam) == WTN_CORNERTOGGLE && LOWORD(wParam) == IDC_TS_TABLE) {
            // The freeze corner box: the window follows the table's freeze.
            tdWinTableRec* t = TableOf(hWnd, false);
            bool bFrozen = t && (t->stateFlags & 0x4);
            w->bPaused = !bFrozen; // SetPaused changes only a state that differs
            SetPaused(hWnd, *w, bFrozen);
            return 0;
        }
        switch (LOWORD(wParam)) {
        case IDC_TS_SYMBOL:
            if (HIWORD(wParam) == EN_KILLFOCUS) EnterSymbol(hWnd, *w);
            return 0;
        case IDOK: EnterSymbol(hWnd, *w); return 0;
        case IDC_TS_GET_DATA:
            ClearTable(hWnd, *w, true);
            Request(hWnd, *w, true);
            return 0;
        case IDC_TS_PAUSE: SetPaused(hWnd, *w, !w->bPaused); return 0;
        case 5994: return LinkCommand(hWnd, *w, reinterpret_cast<const char*>(lParam));
        case 5025:
            if (g_Host.pszCommandSymbol) SetDlgItemTextA(hWnd, IDC_TS_SYMBOL, g_Host.pszCommandSymbol);
            EnterSymbol(hWnd, *w);
            return 0;
        }
        break;
    }
    case UM_TSPRINT:
        if (TimeSalesWindow* w = StateOf(hWnd)) AddPrint(hWnd, *w);
        return 0;
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

} // namespace

HWND OpenNewsView(int nViewId, HWND hOwner, WNDPROC pfnProc) {
    if (!OpenerMayOpenView()) return nullptr;
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    HVIEW hView = static_cast<HVIEW>(OpenTopView(hInst, nViewId, hOwner, pfnProc, nullptr));
    if (!hView) return nullptr;
    HWND hWnd = vwGetViewWindow(hView);
    if (g_Host.pfnKeepWindowInView) g_Host.pfnKeepWindowInView(hWnd, g_Host.bFreeWindows ? nullptr : hOwner);
    const int nShown = g_Host.bFreeWindows ? vwShowView(hView) : vwShowMDIChildView(hView);
    if (nShown != 1) {
        if (g_Host.pfnShowResourceError) g_Host.pfnShowResourceError(nullptr, 5424, 5418);
        return nullptr;
    }
    return hWnd;
}

HWND OpenTimeSales(HWND hOwner, int, void* pArg) {
    HWND hWnd = OpenNewsView(IDD_TIME_SALES, hOwner, TimeSalesProc);
    if (!hWnd) return nullptr;
    // A symbol given to the opener is entered as if typed.
    const char* pszSymbol = static_cast<const char*>(pArg);
    if (TimeSalesWindow* w = StateOf(hWnd)) {
        if (pszSymbol && *pszSymbol) {
            SetDlgItemTextA(hWnd, IDC_TS_SYMBOL, pszSymbol);
            EnterSymbol(hWnd, *w);
        }
    }
    return hWnd;
}

void ClearTimeSalesTables(HWND hWnd) {
    for (bool bHistory : {false, true})
        if (tdWinTableRec* t = TableOf(hWnd, bHistory)) WtClearRows(t, 1);
}

const char* TimeSalesSymbol(HWND hWnd) {
    TimeSalesWindow* w = StateOf(hWnd);
    return w ? w->szCurrent : "";
}

bool TimeSalesPaused(HWND hWnd) {
    TimeSalesWindow* w = StateOf(hWnd);
    return w && w->bPaused;
}
