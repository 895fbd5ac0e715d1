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
#include "news/TimeSales.h"
#include "news/TimeSalesDialogs.h"
#include "news/TimeSalesFiles.h"
#include "news/TimeSalesPrints.h"
#include "news/TimeSalesRecords.h"
#include "news/TimeSalesRows.h"
#include "toolkit/ColorSetup.h"
#include "toolkit/DragDrop.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

// The view messages this window answers.
const UINT UM_TSVIEWREFRESH = 5007, UM_TSVIEWSAVESTATE = 5096, UM_TSCOLORSETUP = 5044, UM_TSPRINTVIEW = 5856,
           UM_TSTITLE = 5955, UM_TSSETFONT = 5053;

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
    char szMmFilter[TS_MM_FILTER_BYTES] = ""; // "Show Selected MM": the market maker shown
    HWND hHolder = nullptr;                   // the hidden "KalderTas" child
};
std::map<HWND, TimeSalesWindow> s_Windows;

TimeSalesWindow* StateOf(HWND hWnd) {
    auto it = s_Windows.find(hWnd);
    return it == s_Windows.end() ? nullptr : &it->second;
}

tdWinTableRec* TableOf(HWND hWnd, bool bHistory) {
    return WtFromWindow(GetDlgItem(hWnd, bHistory ? IDC_TS_HISTORY_TABLE : IDC_TS_TABLE));
}

// The parameters' 13 colour pairs on both tables, and "Bid/Ask Determines Trade Color".
void ApplyColors(HWND hWnd, TimeSalesWindow& w) {
    w.rows.bBidAskColor = (TimeSalesParam(&w.params, TSP_BIDASK_COLOR) & 1) != 0;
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

// A live row about to be added: the rows before it learn the bid, ask or trade price that
// followed them (up to the first row that already knows one), and those trade rows take the colour
// of their price against it.
void UpdatePreviousPrices(tdWinTableRec* t, const tdTimeSalesRow& row, bool bDefaultColor) {
    const int n = WtGet(t, WT_ROW_COUNT, 0, nullptr);
    const char cNew = row.cBat[0];
    int nStop = n;
    for (int i = 0; i < n; ++i) {
        tdTimeSalesRow r;
        if (WtDo(t, WT_ROW_READAT, i, &r) < 0) {
            nStop = i;
            break;
        }
        float* pRef = cNew == 'B' ? &r.fPrevBid : cNew == 'A' ? &r.fPrevAsk : cNew == 'T' ? &r.fPrevPrice : nullptr;
        if (!pRef) continue; // other rows are left as they are
        if (*pRef != 0.0f) {
            nStop = i;
            break;
        }
        if (cNew == 'T') {
            if (r.cBat[0] != 'T') continue;
            if (r.fPrevTrade == 0.0f) r.fPrevTrade = row.fPrice;
            if (row.fPrice != r.fPrice) r.fPrevPrice = row.fPrice;
        } else {
            *pRef = row.fPrice;
        }
        WtDo(t, WT_ROW_WRITEAT, i, &r);
    }
    for (int i = nStop - 1; i >= 0; --i) {
        tdTimeSalesRow r;
        int nRow = WtDo(t, WT_ROW_READAT, i, &r);
        if (nRow < 0 || r.cBat[0] != 'T') continue;
        const uint8_t c = ComparePrintPrices(r) & 0xC0;
        WtSet(t, WT_ROW_COLOR, nRow, c == 0xC0 ? 2 : c == 0x40 ? 3 : bDefaultColor ? 1 : 0, 0);
    }
}

// The update record's print as a row of the window, when its show conditions take it.
void AddPrint(HWND hWnd, TimeSalesWindow& w, bool bFilter = true) {
    int nMode = TS_ROW_LIVE;
    if (bFilter && !FilterTimeSalesPrint(g_FeedEvent, &w.params, w.szEntered, w.szMmFilter, &nMode)) return;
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
    if (!BuildTimeSalesRow(e, IsSymbolIndex(n) ? &QBuf[n] : nullptr, nProductKind, &w.params, w.szMmFilter, &w.rows, &out))
        return;
    if (s_bExport && out.bExport) ExportRow(hWnd, out);
    if (!out.bAdd) return;
    bool bHistory = nMode == TS_ROW_LIVE && w.bHistory;
    tdWinTableRec* t = TableOf(hWnd, bHistory);
    if (!t) return;
    if (nMode == TS_ROW_LIVE) UpdatePreviousPrices(t, out.row, false);
    if (WtGet(t, WT_ROW_COUNT, 0, nullptr) >= TS_TABLE_ROWS) WtDo(t, WT_ROW_DELETEAT, TS_TABLE_ROWS - 1, nullptr);
    int nRow = nMode == TS_ROW_LIVE ? WtDo(t, WT_ROW_ADD, -1, &out.row) : WtDo(t, WT_ROW_INSERT, -3, &out.row);
    if (nRow < 0) return;
    WtSet(t, WT_ROW_COLOR, nRow, out.nColor, 0);
    WtSet(t, WT_ROW_STATE, nRow, 0, 0);
}

// A changed entry of the symbol's Level 2 book as a market maker's print: its time, id and
// side's price and size, through the window's show conditions ("Show All MM" / "Show Selected
// MM"). A book row the feed reports under its own kind is shown as the side's maker quote.
void ApplyLevel2Print(HWND hWnd, TimeSalesWindow& w, const Level2Entry& e) {
    if (e.size <= 0) return;
    const tdFeedEvent saved = g_FeedEvent; // the other watchers of the book read the update after us
    tdFeedEvent& u = g_FeedEvent;
    u.nSec = static_cast<int32_t>((e.quoteTime >> 8) & 0xFF);
    u.nMin = static_cast<int32_t>((e.quoteTime >> 16) & 0xFF);
    u.nHour = static_cast<int32_t>((e.quoteTime >> 24) & 0xFF);
    char szId[sizeof e.mmid + 1] = "";
    memcpy(szId, e.mmid, sizeof e.mmid);
    lstrcpynA(u.szMmid, szId, sizeof u.szMmid);
    if (e.side == 1) {
        u.fBid = e.price;
        u.nBidSize = e.size;
        u.fAsk = 0;
        u.nAskSize = 0;
    } else if (e.side == 2) {
        u.fAsk = e.price;
        u.nAskSize = e.size;
        u.fBid = 0;
        u.nBidSize = 0;
    }
    if (u.nState != FEV_BOOK_BID && u.nState != FEV_BOOK_ASK && u.nState != FEV_REGION && (e.side == 1 || e.side == 2))
        u.nState = e.side == 1 ? FEV_BOOK_BID : FEV_BOOK_ASK;
    AddPrint(hWnd, w);
    g_FeedEvent = saved;
}

int __cdecl TimeSalesWatcher(intptr_t nUser, int nEvent, int, int nKey2) {
    HWND hWnd = reinterpret_cast<HWND>(nUser);
    TimeSalesWindow* w = StateOf(hWnd);
    if (!hWnd || !w) return -1;
    if (nEvent == 2) {
        const int n = IsSymbolIndex(nKey2) ? nKey2 : w->nSymbol;
        if (!IsSymbolIndex(n)) return 0;
        const Level2Entry bid = g_Level2Events[0], ask = g_Level2Events[1];
        const bool bBid = bid.event == L2EV_CHANGED, bAsk = ask.event == L2EV_CHANGED;
        if (!bBid && !bAsk) return 0;
        const tdFeedEvent saved = g_FeedEvent;
        lstrcpynA(g_FeedEvent.szSymbol, QBuf[n].szSymbol, sizeof g_FeedEvent.szSymbol);
        g_FeedEvent.uiFormat = QBuf[n].uiFormat;
        g_FeedEvent.szExchange[0] = 0;
        if (bBid) ApplyLevel2Print(hWnd, *w, bid);
        if (bAsk) ApplyLevel2Print(hWnd, *w, ask);
        g_FeedEvent = saved;
        return 0;
    }
    if (!g_FeedEvent.szSymbol[0]) return 0;
    int k = g_FeedEvent.nState;
    // Kinds 8 and 9 are made for this window: they are rows as they stand.
    if (k == 8 || k == 9) {
        AddPrint(hWnd, *w, false);
        return 0;
    }
    if (k == FEV_NONE) {
        SetTitle(hWnd, *w, w->bHistory);
        return 0;
    }
    const int n = IsSymbolIndex(nKey2) ? nKey2 : w->nSymbol;
    const tdQBufRec* q = IsSymbolIndex(n) ? &QBuf[n] : nullptr;
    if (!q || (!q->bBidChanged && !q->bAskChanged)) {
        AddPrint(hWnd, *w);
        return 0;
    }
    // A change of the best bid or ask: one best-quote print per changed side, from the quote
    // record, each with its side's exchange.
    const tdFeedEvent saved = g_FeedEvent;
    auto Side = [&](bool bBid) {
        g_FeedEvent = saved;
        g_FeedEvent.nState = FEV_QUOTE;
        const float fPrice = bBid ? q->fBid : q->fAsk;
        const int nSize = static_cast<int>(bBid ? q->fBidsize : q->fAsksize);
        g_FeedEvent.fBid = bBid ? fPrice : 0;
        g_FeedEvent.nBidSize = bBid ? nSize : 0;
        g_FeedEvent.fAsk = bBid ? 0 : fPrice;
        g_FeedEvent.nAskSize = bBid ? 0 : nSize;
        const char cLetter = bBid ? q->cBidRegion : q->cAskRegion;
        const char* pszName = g_FeedParse.nType <= 15 ? GetExchangeName(g_FeedParse.nType, cLetter ? cLetter - 'a' : -1) : nullptr;
        if (pszName) {
            lstrcpynA(g_FeedEvent.szExchange, pszName, sizeof g_FeedEvent.szExchange);
        } else {
            g_FeedEvent.szExchange[0] = cLetter;
            g_FeedEvent.szExchange[1] = 0;
        }
        AddPrint(hWnd, *w);
    };
    const bool bAsk = q->bAskChanged != 0;
    if (q->bBidChanged) Side(true);
    if (bAsk) Side(false);
    g_FeedEvent = saved;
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
    // A window in a link group hands its new symbol to the group.
    int nGroup = 0;
    {
        ViewRecords v(hWnd);
        if (tdViewSettingsRec* s = v.settings()) nGroup = s->nLinkGroup;
    }
    if (nGroup && w.szEntered[0] && g_Host.pfnSetLetterTimer) g_Host.pfnSetLetterTimer(w.szEntered, static_cast<char>(nGroup));
    Subscribe(hWnd, w);
    SetTitle(hWnd, w, false);
    if (w.szEntered[0]) Request(hWnd, w, false);
    lstrcpynA(w.szCurrent, w.szEntered, sizeof w.szCurrent);
    SetDlgItemTextA(hWnd, IDC_TS_SYMBOL, w.szEntered);
    StoreSymbols(hWnd, w);
}

unsigned HandleOf(HWND hWnd) { return static_cast<unsigned>(reinterpret_cast<UINT_PTR>(hWnd)); }

// ---- settings ----

// The parameters' font, bold, on both tables and the control bar.
void ApplyFont(HWND hWnd, const tdViewParamsRec& p) {
    if (!p.szFace[0]) return;
    LOGFONTA lf;
    memset(&lf, 0, sizeof lf);
    lf.lfHeight = p.nFontHeight;
    lf.lfWeight = FW_BOLD;
    lstrcpynA(lf.lfFaceName, p.szFace, static_cast<int>(std::min(sizeof lf.lfFaceName, sizeof p.szFace)));
    for (bool bHistory : {false, true})
        if (tdWinTableRec* t = TableOf(hWnd, bHistory)) WtSet(t, WT_TBL_LOGFONT, 0, reinterpret_cast<INT_PTR>(&lf), 0);
    if (g_Host.pfnSendFontToToolBar) g_Host.pfnSendFontToToolBar(&lf);
}

// UM_VIEWREFRESH: the program-wide colours and font become the window's; its show conditions
// and size switches stay its own, its bid/ask colouring follows the program-wide switch.
void OnViewRefresh(HWND hWnd, TimeSalesWindow& w) {
    const int kKeep = TSP_MM_IN_100S + 4 - TSP_SHOW_TRADES;
    char keep[kKeep];
    memcpy(keep, reinterpret_cast<const char*>(&w.params) + TSP_SHOW_TRADES, kKeep);
    const tdViewParamsRec* g = TimeSalesGlobalParams();
    w.params = *g;
    memcpy(reinterpret_cast<char*>(&w.params) + TSP_SHOW_TRADES, keep, kKeep);
    TimeSalesParam(&w.params, TSP_BIDASK_COLOR) = TimeSalesParam(g, TSP_BIDASK_COLOR) & 1;
    ApplyFont(hWnd, w.params);
    ApplyColors(hWnd, w);
    InvalidateRect(hWnd, nullptr, TRUE);
}

void StoreFilter(HWND hWnd, const TimeSalesWindow& w) {
    ViewRecords v(hWnd);
    if (tdViewSettingsRec* s = v.settings()) memcpy(s->abReserved148, w.szMmFilter, sizeof s->abReserved148);
}

// The table items of both tables' popup menus.
void AddTableMenus(HWND hWnd) {
    for (bool bHistory : {false, true}) {
        tdWinTableRec* t = TableOf(hWnd, bHistory);
        if (!t) continue;
        if (g_Host.bFreeWindows) WtAddMenuItem(t, 0, MF_STRING, 6861, "Show/Hide Menu");
        WtAddMenuItem(t, 0, MF_STRING, 5404, "Setup Show Conditions");
        WtAddMenuItem(t, 0, MF_STRING, 6628, "Setup Start End Times");
        WtAddMenuItem(t, 0, MF_STRING, 5089, "&Symbol Lookup");
        WtAddMenuItem(t, 0, MF_SEPARATOR, 0, "");
        WtAddMenuItem(t, 0, MF_STRING, 5641, "&Chart");
        WtAddMenuItem(t, 0, MF_STRING, 5640, "&News");
        WtAddMenuItem(t, 0, MF_STRING, 5639, "&Quick Quote");
        WtAddMenuItem(t, 0, MF_STRING, 5642, "&Level II (Nasd II)");
        WtAddMenuItem(t, 0, MF_SEPARATOR, 0, "");
        WtAddMenuItem(t, 0, MF_STRING, WT_CMD_PREFERENCES, "Preferences ...");
        WtAddMenuItem(t, 0, MF_POPUP, 5567, "Setup ...");
        WtAddMenuItem(t, 5567, MF_STRING, 5550, "&Color Setup");
        WtAddMenuItem(t, 5567, MF_STRING, 5905, "Basic Colors");
        WtAddMenuItem(t, 5567, MF_STRING, 5906, "Extended Colors");
        WtAddMenuItem(t, 5567, MF_STRING, 2001, "Save as Default");
        WtAddMenuItem(t, 0, MF_STRING, 5995, "Link to Group");
        SetWindowTextA(t->hwnd, bHistory ? "T&S Window - Historical" : "T&S Window");
    }
}

// UM_VIEWLOADSETTINGS at the window's start: the request defaults, the parameters of the record
// file its settings name (read once), then those become the program-wide ones; the tables'
// settings; the symbol the settings hold entered.
void LoadSettings(HWND hWnd, TimeSalesWindow& w) {
    w.request = *TimeSalesGlobalRequest();
    unsigned uSaved = 0;
    char szEntered[sizeof w.szEntered] = "";
    {
        ViewRecords v(hWnd);
        if (tdViewSettingsRec* s = v.settings()) {
            uSaved = static_cast<unsigned>(s->nFileWindow);
            s->nFileWindow = static_cast<int>(HandleOf(hWnd));
            lstrcpynA(szEntered, s->szName, sizeof szEntered);
            memcpy(w.szMmFilter, s->abReserved148, sizeof w.szMmFilter);
            w.szMmFilter[sizeof w.szMmFilter - 1] = 0;
        }
    }
    LoadTimeSalesParams(uSaved, &w.params, &w.request);
    tdViewParamsRec* g = TimeSalesGlobalParams();
    *g = w.params;
    g->nLastWindow = static_cast<int32_t>(HandleOf(hWnd));
    // The tables' files carry colours too: the parameters' colours are put on after them.
    LoadTimeSalesSettings(TableOf(hWnd, false), TableOf(hWnd, true), szEntered);
    OnViewRefresh(hWnd, w);
    AddTableMenus(hWnd);
    ShowWindow(GetDlgItem(hWnd, IDC_TS_HISTORY_TABLE), SW_HIDE);
    if (szEntered[0]) {
        SetDlgItemTextA(hWnd, IDC_TS_SYMBOL, szEntered);
        EnterSymbol(hWnd, w);
    }
}

// UM_VIEWSAVESTATE (a layout saved): the window's record file and its symbol's table settings,
// both under names the next start of the layout finds.
void SaveState(HWND hWnd, TimeSalesWindow& w) {
    {
        ViewRecords v(hWnd);
        if (tdViewSettingsRec* s = v.settings()) s->nFileWindow = static_cast<int>(HandleOf(hWnd));
    }
    SaveTimeSalesParams(HandleOf(hWnd), &w.params, &w.request);
    const std::string sFile = TimeSalesSymbolTableFile(w.szEntered);
    if (tdWinTableRec* t = TableOf(hWnd, false))
        if (!sFile.empty() && WtSaveSettings(t, sFile.c_str(), 3) < 0) LogEvent("Time and Sales: %s not written", sFile.c_str());
}

// "Save as Default": the parameters for every new window, now and in later runs.
void SaveAsDefault(HWND hWnd, TimeSalesWindow& w) {
    *TimeSalesGlobalParams() = w.params;
    SaveTimeSalesParams(0, &w.params, &w.request);
    if (tdWinTableRec* t = TableOf(hWnd, false))
        for (const char* psz : {"tsdefalt.TS", "tsales.ts"})
            if (WtSaveSettings(t, psz, 3) < 0) LogEvent("Time and Sales: %s not written", psz);
}

// "Restore System Defaults": the built-in parameters, here and for new windows.
void RestoreDefaults(HWND hWnd, TimeSalesWindow& w) {
    *TimeSalesGlobalParams() = *TimeSalesSystemParams();
    w.params = *TimeSalesSystemParams();
    for (bool bHistory : {false, true}) LoadTimeSalesTableSettings(TableOf(hWnd, bHistory), "tsdefalt.TS");
    OnViewRefresh(hWnd, w);
}

// A scheme from the table menu: the tables only (the next refresh brings the parameters back).
void SetTimeSalesColorScheme(HWND hWnd, TimeSalesWindow& w, int nScheme) {
    for (bool bHistory : {false, true}) {
        tdWinTableRec* t = TableOf(hWnd, bHistory);
        if (!t) continue;
        for (int i = 0; i < TS_COLOR_PAIRS; ++i)
            WtSetColorIndexColors(t, i, TimeSalesSchemeText(nScheme, i), TimeSalesSchemeBack(nScheme, i));
        SetTimeSalesHeaderColors(t);
        InvalidateRect(t->hwnd, nullptr, TRUE);
    }
    ApplyFont(hWnd, w.params);
}

// The colour set-up dialogs over the program-wide block; OK makes their colours and the
// bid/ask switch the window's.
void ColorSetup(HWND hWnd, TimeSalesWindow& w) {
    tdViewParamsRec* g = TimeSalesGlobalParams();
    *g = w.params;
    tdColorSetupRec req;
    memset(&req, 0, sizeof req);
    req.pParams = g;
    lstrcpynA(req.szItemFile, "tscolors.tab", sizeof req.szItemFile);
    lstrcpynA(req.szCaption, "Time & Sales: Setup Colors", sizeof req.szCaption);
    lstrcpynA(req.aszOptionLabel[0], "Bid/Ask Determines Trade Color", sizeof req.aszOptionLabel[0]);
    req.anOptionState[0] = TimeSalesParam(g, TSP_BIDASK_COLOR) & 1;
    if (RunColorSetup(hWnd, &req) != 1 || !StateOf(hWnd)) return;
    TimeSalesParam(g, TSP_BIDASK_COLOR) = req.anOptionState[0] ? 1 : 0;
    // The window's own show conditions stay; its bid/ask switch is the dialog's.
    TimeSalesParam(&w.params, TSP_BIDASK_COLOR) = TimeSalesParam(g, TSP_BIDASK_COLOR);
    OnViewRefresh(hWnd, w);
}

void ShowConditions(HWND hWnd, TimeSalesWindow& w) {
    if (!ShowConditionsDialog(hWnd, &w.params, w.szMmFilter, sizeof w.szMmFilter)) return;
    TimeSalesWindow* p = StateOf(hWnd);
    if (!p) return;
    lstrcpynA(p->szCurrent, p->szEntered, sizeof p->szCurrent);
    StoreFilter(hWnd, *p);
    ApplyColors(hWnd, *p);
}

void StartEndTimes(HWND hWnd, TimeSalesWindow& w) {
    *TimeSalesGlobalRequest() = w.request;
    if (!ShowStartEndTimesDialog(hWnd)) return;
    TimeSalesWindow* p = StateOf(hWnd);
    if (!p) return;
    p->request = *TimeSalesGlobalRequest();
    if (p->szEntered[0]) Request(hWnd, *p, false);
}

// "Print Tables": the table shown, under the entered symbol.
void PrintTable(HWND hWnd, const TimeSalesWindow& w) {
    tdWinTableRec* t = TableOf(hWnd, w.bHistory);
    if (!t) return;
    tdWtPrintOptions opt;
    memset(&opt, 0, sizeof opt);
    opt.size = sizeof opt;
    opt.docName = "WinTable Document";
    opt.title = w.szEntered;
    WtPrintTable(t, nullptr, &opt);
}

// The symbol handed to the frame, which opens its window on it.
void SendSymbolToFrame(const TimeSalesWindow& w, int nCommand) {
    if (g_Host.pszCommandSymbol) lstrcpynA(g_Host.pszCommandSymbol, w.szEntered, 32);
    if (g_Host.hFrame) SendMessageA(g_Host.hFrame, WM_COMMAND, static_cast<WPARAM>(nCommand), 0);
}

void LinkToGroup(HWND hWnd) {
    if (!g_Host.pfnShowLinkSetupDialog) return;
    int n = g_Host.pfnShowLinkSetupDialog(hWnd);
    if (n < 0) return;
    ViewRecords v(hWnd);
    if (tdViewSettingsRec* s = v.settings()) s->nLinkGroup = n;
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
        GetNthField(pszArgs, 1, szSymbol, sizeof szSymbol);
        SetDlgItemTextA(hWnd, IDC_TS_SYMBOL, szSymbol);
        EnterSymbol(hWnd, w);
        return 1;
    }
    case 28: s_bExport = true; return 1;  // STARTDATAFEED1
    case 29: s_bExport = false; return 1; // STOPDATAFEED1
    case 52: // SETSHOWCOND
        if (!*pszArgs) return 1;
        ApplyShowConditionsCommand(pszArgs, &w.params, w.szMmFilter, sizeof w.szMmFilter);
        lstrcpynA(w.szCurrent, w.szEntered, sizeof w.szCurrent);
        StoreFilter(hWnd, w);
        ApplyColors(hWnd, w);
        return 1;
    case 53: // SETSTARTEND
        if (!ApplyStartEndCommand(pszArgs, TimeSalesGlobalRequest())) return 1;
        w.request = *TimeSalesGlobalRequest();
        if (w.szEntered[0]) Request(hWnd, w, false);
        return 1;
    case 54: Request(hWnd, w, true); return 1; // TSGETDATA
    default: return 0;
    }
}

// The window's popup menu at the cursor.
void ShowWindowMenu(HWND hWnd) {
    char szLinked[32];
    int nGroup = 0;
    {
        ViewRecords v(hWnd);
        if (!v.settings()) return;
        nGroup = v.settings()->nLinkGroup;
    }
    snprintf(szLinked, sizeof szLinked, "&Linked to Group   %c", nGroup > ' ' && nGroup < 127 ? nGroup : ' ');
    HMENU h = CreatePopupMenu();
    if (g_Host.bFreeWindows) AppendMenuA(h, MF_STRING, 6861, "Show/Hide Menu");
    AppendMenuA(h, MF_STRING, 5404, "Setup Show Conditions");
    AppendMenuA(h, MF_STRING, 6628, "Setup Start End Times");
    AppendMenuA(h, MF_STRING, 5089, "&Symbol Lookup");
    AppendMenuA(h, MF_STRING, 5641, "&Chart");
    AppendMenuA(h, MF_STRING, 5639, "&Quick Quote");
    AppendMenuA(h, MF_STRING, 5640, "&News");
    AppendMenuA(h, MF_STRING, 5642, "&Level II (Nasd II)");
    AppendMenuA(h, MF_STRING | (nGroup ? MF_CHECKED : 0), 5085, szLinked);
    AppendMenuA(h, MF_STRING, 5905, "Basic Colors");
    AppendMenuA(h, MF_STRING, 5906, "Extended Colors");
    AppendMenuA(h, MF_STRING, 4012, "Color Setup");
    BringWindowToTop(hWnd);
    SetFocus(hWnd);
    POINT pt;
    GetCursorPos(&pt);
    TrackPopupMenu(h, TPM_LEFTBUTTON, pt.x, pt.y, 0, hWnd, nullptr);
    DestroyMenu(h);
}

// Commands of the window, its menus and its tables' menus; bFromTable: a table's popup menu.
bool OnCommand(HWND hWnd, TimeSalesWindow& w, int nId, bool bFromTable) {
    switch (nId) {
    case 5089: {
        // "Symbol Lookup": the chosen symbol is entered as if typed into the symbol field.
        char sz[32] = "";
        if (g_Host.pfnRunSymbolInput && g_Host.pfnRunSymbolInput(hWnd, sz, sizeof sz) && sz[0]) {
            SetDlgItemTextA(hWnd, IDC_TS_SYMBOL, sz);
            EnterSymbol(hWnd, w);
        }
        return true;
    }
    case 2001: SaveAsDefault(hWnd, w); return true;
    case 2013: RestoreDefaults(hWnd, w); return true;
    case 4012: case 5550: SendMessageA(hWnd, UM_TSCOLORSETUP, 0, 0); return true;
    case 5085: case 5896: case 5995: LinkToGroup(hWnd); return true;
    case 5303: if (g_Host.pfnPrintDialog) g_Host.pfnPrintDialog(hWnd); return true;
    case 5404: ShowConditions(hWnd, w); return true;
    case 5574: PrintTable(hWnd, w); return true;
    case 5639: case 5640: case 5641: case 5642: SendSymbolToFrame(w, nId); return true;
    case 5905: case 5906:
        if (bFromTable) {
            SetTimeSalesColorScheme(hWnd, w, nId == 5905 ? TS_SCHEME_BASIC : TS_SCHEME_EXTENDED);
        } else {
            CopyColorScheme(TimeSalesGlobalParams(), nId == 5905 ? TS_SCHEME_BASIC : TS_SCHEME_EXTENDED);
            OnViewRefresh(hWnd, w);
        }
        return true;
    case 6628: StartEndTimes(hWnd, w); return true;
    case 6861:
        if (g_Host.pfnOnViewActivate) g_Host.pfnOnViewActivate(hWnd, WM_COMMAND, 6861, 0);
        return true;
    default: return false;
    }
}

// A symbol dropped on the window is entered as if typed.
void OnDrop(HWND hWnd, TimeSalesWindow& w) {
    const char* pszSymbol = nullptr;
    for (int i = 0; i < g_DragDropMgr.ItemCount() && !pszSymbol; ++i)
        if (const tdDragItem* p = g_DragDropMgr.Item(i)) pszSymbol = p->szSymbol;
    if (!pszSymbol || !*pszSymbol || strcmp(pszSymbol, w.szCurrent) == 0) return;
    char sz[sizeof w.szEntered];
    lstrcpynA(sz, pszSymbol, sizeof sz);
    SetDlgItemTextA(hWnd, IDC_TS_SYMBOL, sz);
    BringWindowToTop(hWnd);
    EnterSymbol(hWnd, w);
}

// A press on the window itself drags its symbol.
void OnLeftButton(HWND hWnd, const TimeSalesWindow& w) {
    if (!w.szCurrent[0]) return;
    g_DragDropMgr.ClearItems();
    if (g_DragDropMgr.ItemCount() != 0) return;
    g_DragDropMgr.AddSymbol(w.szCurrent);
    g_DragDropMgr.BeginDrag(hWnd);
}

const char kHolderClass[] = "KalderTas";
const UINT UM_TSCLEARTABLE = 1025;

// The holder: a hidden child of each window, of the program's own class, that takes the
// messages about the window's prints and tables (pause, a print waiting in the update record,
// the colours, a table emptied) and hands them to its window.
LRESULT CALLBACK TimeSalesWndProc(HWND hHolder, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    HWND hWnd = reinterpret_cast<HWND>(GetWindowLongPtrA(hHolder, 0));
    TimeSalesWindow* w = hWnd ? StateOf(hWnd) : nullptr;
    if (!w || w->hHolder != hHolder) return DefWindowProcA(hHolder, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_COMMAND:
        if (LOWORD(wParam) != IDC_TS_PAUSE) break;
        SetPaused(hWnd, *w, !w->bPaused);
        return 0;
    case UM_TSCLEARTABLE: ClearTable(hWnd, *w, wParam != 0); return 0;
    case UM_TSVIEWREFRESH: ApplyColors(hWnd, *w); return 0;
    case UM_TSPRINT: AddPrint(hWnd, *w); return 0;
    default: break;
    }
    return DefWindowProcA(hHolder, uMsg, wParam, lParam);
}

HWND CreateHolder(HWND hWnd) {
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    HWND h = CreateWindowExA(0, kHolderClass, "", WS_CHILD | WS_BORDER | WS_VSCROLL, 0, 0, 100, 100, hWnd, nullptr,
                             hInst, nullptr);
    if (h) SetWindowLongPtrA(h, 0, reinterpret_cast<LONG_PTR>(hWnd));
    return h;
}

void OnInit(HWND hWnd) {
    TimeSalesWindow& w = s_Windows[hWnd];
    w = TimeSalesWindow();
    w.hHolder = CreateHolder(hWnd);
    RegisterTimeSalesWindow(hWnd);
    g_DragDropMgr.AddDropTarget(hWnd, DROP_TARGET_SYMBOLS);
    SetDlgItemTextA(hWnd, IDC_TS_PAUSE, "Pause...");
    Layout(hWnd);
    SetTitle(hWnd, w, false);
    LoadSettings(hWnd, w);
    ResetFirmViewFlag(hWnd);
}

LRESULT OnTableCommand(HWND hWnd, TimeSalesWindow& w, int nId, int nCode) {
    tdWinTableRec* t = TableOf(hWnd, nId == IDC_TS_HISTORY_TABLE);
    if (!t) return 0;
    if (nCode == WTN_CORNERTOGGLE && nId == IDC_TS_TABLE) {
        // The freeze corner box: the window follows the table's freeze.
        bool bFrozen = (t->stateFlags & 0x4) != 0;
        w.bPaused = !bFrozen; // SetPaused changes only a state that differs
        SetPaused(hWnd, w, bFrozen);
        return 0;
    }
    if (nCode == WTN_MENUCOMMAND) {
        int n = WtTakeMenuCommand(t);
        if (n > 0 && WtDoCommand(t, n) != 0) OnCommand(hWnd, w, n, true);
        return 1;
    }
    return 0;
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
        g_DragDropMgr.RemoveDropTarget(hWnd);
        UnregisterTimeSalesWindow(hWnd);
        s_Windows.erase(hWnd);
        if (g_Host.pfnFreeViewRecords) g_Host.pfnFreeViewRecords(hWnd, vwGetView(hWnd));
        if (g_Host.pfnFocusLastWindow) g_Host.pfnFocusLastWindow(hWnd);
        break;
    case WM_ACTIVATE: case WM_MDIACTIVATE: case WM_NCACTIVATE:
        if (ActivateNewsView(hWnd, uMsg, wParam, lParam, TS_VIEW_TYPE, TableOf(hWnd, false))) LogTrace("TSALES Active");
        break;
    case WM_SIZE:
        Layout(hWnd);
        if (lParam == -1) return 0;
        break;
    case WM_RBUTTONDOWN: ShowWindowMenu(hWnd); return 0;
    case WM_LBUTTONDOWN:
        if (TimeSalesWindow* w = StateOf(hWnd)) OnLeftButton(hWnd, *w);
        return 0;
    case UM_DROPSYMBOL:
        if (TimeSalesWindow* w = StateOf(hWnd)) OnDrop(hWnd, *w);
        return 0;
    case UM_TSVIEWREFRESH:
        if (TimeSalesWindow* w = StateOf(hWnd)) OnViewRefresh(hWnd, *w);
        return 0;
    case UM_TSVIEWSAVESTATE:
        if (TimeSalesWindow* w = StateOf(hWnd)) SaveState(hWnd, *w);
        return 0;
    case UM_TSCOLORSETUP:
        if (TimeSalesWindow* w = StateOf(hWnd)) ColorSetup(hWnd, *w);
        return 0;
    case UM_TSPRINTVIEW:
        ForwardPrintView(hWnd, wParam, lParam);
        return 0;
    case UM_TSSETFONT:
        // The control bar's font: both tables, and the window's parameters keep it.
        if (TimeSalesWindow* w = StateOf(hWnd))
            if (const LOGFONTA* lf = reinterpret_cast<const LOGFONTA*>(lParam)) {
                for (bool bHistory : {false, true})
                    if (tdWinTableRec* t = TableOf(hWnd, bHistory)) WtSet(t, WT_TBL_LOGFONT, 0, lParam, 0);
                w->params.nFontHeight = lf->lfHeight;
                lstrcpynA(w->params.szFace, lf->lfFaceName, sizeof w->params.szFace);
                Layout(hWnd);
            }
        return 0;
    case UM_TSTITLE:
        if (TimeSalesWindow* w = StateOf(hWnd)) SetTitle(hWnd, *w, false);
        return 0;
    case WM_COMMAND: {
        TimeSalesWindow* w = StateOf(hWnd);
        if (!w) break;
        if (g_Host.pfnHandleWindowCommand && g_Host.pfnHandleWindowCommand(hWnd, wParam, lParam)) return 0;
        const int nId = LOWORD(wParam);
        if (lParam && (nId == IDC_TS_TABLE || nId == IDC_TS_HISTORY_TABLE))
            return OnTableCommand(hWnd, *w, nId, HIWORD(wParam));
        switch (nId) {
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
        default:
            if (OnCommand(hWnd, *w, nId, false)) return 0;
            break;
        }
        break;
    }
    case UM_TSPRINT:
        if (TimeSalesWindow* w = StateOf(hWnd)) {
            if (w->hHolder) SendMessageA(w->hHolder, UM_TSPRINT, wParam, lParam);
            else AddPrint(hWnd, *w);
        }
        return 0;
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

} // namespace

BOOL RegisterTimeSalesClass(HINSTANCE hInst) {
    WNDCLASSA wc = {};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = TimeSalesWndProc;
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hInstance = hInst;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(12)); // a system colour's brush value
    wc.lpszClassName = kHolderClass;
    return RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool ActivateNewsView(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, int nViewType, void* pTable) {
    if (uMsg == WM_NCACTIVATE) {
        if (g_Host.pfnOnViewActivate) g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam);
        return false;
    }
    if (uMsg == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE) return false;
    if (!g_Host.pfnOnViewActivate || !g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam)) return false;
    if (g_Host.pfnSwitchToolBarToWindow)
        g_Host.pfnSwitchToolBarToWindow(hWnd, nViewType, pTable, g_Host.pfnIsTabHosted && g_Host.pfnIsTabHosted(hWnd));
    return true;
}

HWND OpenNewsView(int nViewId, HWND hOwner, WNDPROC pfnProc) {
    // A layout's window comes back where it was; one in a tab frame is only shown.
    return OpenDocumentView(hOwner, nViewId, pfnProc);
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
