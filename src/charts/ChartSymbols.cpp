// Chart symbol loading and linking: a symbol taken into a chart, its quote subscriptions, its
// series and overlays loaded, the missing history asked of the server, and symbols passed between
// charts and the other windows of a link group (hand-off record, drops, the symbol input, the
// command link).
#include "charts/ChartWindow.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <set>
#include <string>

#include "WinChart.h"
#include "charts/ChartControl.h"
#include "charts/Playlist.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "toolkit/DragDrop.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"

namespace {

// Works in place on blanks and tabs: the text moves left over its leading ones, terminator
// included, then the trailing ones are cut, so " IBM " becomes "IBM". A text of blanks ends up
// empty.
void Trim(char* psz) {
    char* p = psz;
    while (*p == ' ' || *p == '\t') ++p;
    if (p != psz) memmove(psz, p, strlen(p) + 1);
    size_t n = strlen(psz);
    while (n > 0 && (psz[n - 1] == ' ' || psz[n - 1] == '\t')) psz[--n] = 0;
}

char* SettingsSymbol(tdViewSettingsRec* s) { return s->szName; }

// The user value is the chart control's window handle, as LoadChartSymbol gives it to
// SubscribeQuote, so a quote finds its way back to the chart that asked for it. The last argument
// is not used.
int CallbackMain(intptr_t nUser, int nKey1, int nKey2, int) {
    return ChartQuoteCallback(reinterpret_cast<HWND>(nUser), 0, nKey1, nKey2);
}

// The requests already sent this run: intraday and daily history once per symbol.
std::set<std::string> s_Requested;

}  // namespace

// Sends the shared g_ChartRequest, which the caller must have filled. Type 11 goes out once per
// symbol and key until ForgetChartRequests; other types are not held back. The loads ask again
// each time a chart reloads, so without this check a stored history would cause the next request
// for itself. 0 also comes back when the request was held back or the host has no send function.
int SendChartRequest(int) {
    tdRequestRec& r = g_ChartRequest;
    if (r.nType == 11) {
        // The length is bounded by the field, so a symbol that fills it without a terminator is
        // not read past its end. There are two keys per symbol, such as "IBM|i" and "IBM|d": every
        // period but the intraday one shares "|d", so a weekly chart asks nothing after a daily
        // one.
        std::string key = std::string(r.szSymbol, strnlen(r.szSymbol, sizeof r.szSymbol)) +
                          (r.nValueE == CHART_PERIOD_INTRADAY ? "|i" : "|d");
        if (!s_Requested.insert(key).second) return 0;
        r.nLength = 132;
    }
    if (g_Host.pfnSendFeedRequest) return g_Host.pfnSendFeedRequest(&r);
    return 0;
}

void ForgetChartRequests() { s_Requested.clear(); }

// Loads one series with the period, scaling and date settings of the chart's header: -1 is the
// main series, 0 and up an overlay slot. An index out of range returns -1 before anything is
// freed. bRequest counts for overlays only; the main series' request is sent by LoadChartSymbol
// once the chart is built.
int LoadChartSeries(HWND hWnd, const char* pszSymbol, int nSeries, int nBarLimit, int bRequest) {
    ChartWindow* w = ChartWindowOf(hWnd);
    if (!w || nSeries < -1 || nSeries >= kChartOverlays) return -1;
    ChartHeader& h = w->rec.header;
    SeriesDescriptor* pSeries = nSeries < 0 ? &h.mainSeries : &w->rec.overlays[nSeries].series;
    float* pfBase = nSeries < 0 ? &h.fBase : &w->rec.overlays[nSeries].fBase;
    // The old bars go first, because the load fills the same descriptor.
    FreeSeriesOf(pSeries);
    char sz[80];
    lstrcpynA(sz, pszSymbol ? pszSymbol : "", sizeof sz);
    int r = LoadStudySeries(pSeries, sz, h.nPeriod, nBarLimit, h.bLoaderArg != 0, h.anLoaderArgs[0], h.bScaling,
                            h.nBarSize, static_cast<uint32_t>(h.anLoaderArgs[1]), h.anLoaderArgs[2], h.anLoaderArgs[3],
                            h.anLoaderArgs[4], pfBase, h.nPrePost != 0);
    if (nSeries >= 0 && bRequest) {
        ChartBar* p = pSeries->pBars;
        // Element 0 is no bar: its uDate holds the number of bars, and the bars are 1 to n. With 3
        // bars the request carries the dates and times of p[3] and p[1]; with none it carries
        // zeros and is still sent.
        int n = p ? static_cast<int>(p[0].uDate) : 0;
        FillChartRequest(11, sz, n ? p[n].uDate : 0, n ? p[1].uDate : 0, n ? p[n].uTime : 0, n ? p[1].uTime : 0, h.nPeriod);
        SendChartRequest(0);
    }
    return r;
}

// Takes the chart through a full reload: symbol, subscriptions, main series, overlays, studies,
// objects, history request. With bTakePending the symbol comes from the pending one, so callers
// set that first; a quote page's pane ignores it and keeps its own. Returns -1 only without a
// chart or settings; a symbol that cannot be subscribed still returns 0.
int LoadChartSymbol(HWND hControl, int bTakePending) {
    HWND hView = ChartViewOf(hControl);
    ChartWindow* w = ChartWindowOf(hControl);
    tdViewSettingsRec* s = ChartSettingsOf(hControl);
    if (!w || !s) return -1;
    if (bTakePending && !w->bQuotePane) {
        lstrcpynA(SettingsSymbol(s), g_szChartPendingSymbol, kChartSymbolChars + 1);
        if (g_Host.pfnIsTabHosted && g_Host.pfnIsTabHosted(hView) && GetParent(hView))
            SendMessageA(GetParent(hView), UM_CHART_TABSYMBOL, reinterpret_cast<WPARAM>(hView),
                         reinterpret_cast<LPARAM>(SettingsSymbol(s)));
        InvalidateRect(hView, nullptr, FALSE);
    }
    FreeChartFrame(hControl);
    // Trimmed in the settings themselves, so the view's stored name and the title are clean of
    // blanks as well as the local copy.
    Trim(SettingsSymbol(s));
    char szSymbol[32];
    lstrcpynA(szSymbol, w->bQuotePane ? w->szSymbol : SettingsSymbol(s), sizeof szSymbol);
    // A quote page's pane follows live quotes only while the page shows it (its parameter block's
    // chart position word).
    bool bLive = true;
    if (w->bQuotePane) {
        // A pane stays without live quotes when its view data cannot be locked or has no parameter
        // block.
        bLive = false;
        if (tdViewDataRec* d = LockChartViewData(hView)) {
            const tdViewParamsRec* pParams = static_cast<const tdViewParamsRec*>(d->pParams);
            bLive = pParams && pParams->nChartPosition != 0;
            UnlockChartViewData(hView);
        }
    }
    // A downloaded history being stored: its notification carries kind 30 and a single blank as
    // the symbol, emptied after the call (the kind stays 30, so it alone does not tell).
    const bool bStoring = g_FeedEvent.nState == FEV_SNAPSHOT && strcmp(g_FeedEvent.szSymbol, " ") == 0;
    // An empty symbol is not subscribed and counts as -1, which skips the title and the overlays
    // below.
    int nIndex = szSymbol[0] ? SubscribeSymbol(szSymbol) : -1;
    w->data.nSymbolIndex = nIndex;
    // A reload for a stored history leaves the subscriptions as they stand. Any other load drops
    // all of this control's first, so quotes of the former symbol stop and none is subscribed
    // twice.
    if (!bStoring) {
        UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hControl));
        // The -1 among the arguments marks the main series; overlays pass their slot number there.
        // Index 0 gets no quotes, though the test further down lets it through to the title and
        // overlays.
        if (bLive && nIndex > 0)
            SubscribeQuote(szSymbol, 0, CallbackMain, reinterpret_cast<intptr_t>(hControl), -1, nIndex, 0);
    }
    LoadChartSeries(hView, szSymbol, -1, 2000, 0);
    if (!w->bQuotePane) *reinterpret_cast<int32_t*>(reinterpret_cast<BYTE*>(s) + 112) = 1;
    if (nIndex != -1 && szSymbol[0]) {
        lstrcpynA(w->szSymbol, szSymbol, 20);
        // Emptied first, so a symbol without an extended record does not keep the company name of
        // the one before.
        w->szDescription[0] = 0;
        if (nIndex > 0 && QExt) lstrcpynA(w->szDescription, QExt[nIndex].szCompanyName, 40);
        if (!w->bQuotePane) UpdateChartTitle(hView);
        for (int i = 0; i < kChartOverlays; ++i) {
            ChartOverlay& o = w->rec.overlays[i];
            // Freed before the in-use test, so a slot that has been given up lets go of its bars
            // too.
            FreeSeriesOf(&o.series);
            if (!o.nInUse) continue;
            // LoadChartSeries frees the slot once more before it loads, and has to find the empty
            // descriptor there, not the one just freed.
            o.series = g_ChartDefaults.emptySeries;
            char szOver[64];
            lstrcpynA(szOver, w->aszOverlaySymbols[i], sizeof szOver);
            int nOver = SubscribeSymbol(szOver);
            if (!bStoring && nOver > 0)
                SubscribeQuote(szOver, 0, CallbackMain, reinterpret_cast<intptr_t>(hControl), i, nOver, 0);
            LoadChartSeries(hView, szOver, i, 6000, 1);
        }
    }
    // Reached for an empty or refused symbol as well, so the studies and objects are always made
    // anew from the series now held.
    RunChartStudies(hControl);
    BuildChartObjects(hControl);
    ChartBar* p = w->rec.header.mainSeries.pBars;
    int n = p ? static_cast<int>(p[0].uDate) : 0;
    // Unlike an overlay, a main series without bars asks for nothing here.
    if (n > 0) {
        FillChartRequest(11, szSymbol, p[n].uDate, p[1].uDate, p[n].uTime, p[1].uTime, w->rec.header.nPeriod);
        SendChartRequest(0);
    }
    return 0;
}

// Sets up a chart control that has just been made: its window and owner go to the chart library,
// the overlays are taken from the names in the chart's record, and then the symbol in the settings
// is loaded. LoadChartSymbol loads the overlays again, with their subscriptions, when that symbol
// can be subscribed.
int InitEmbeddedChart(HWND hControl) {
    ChartWindow* w = ChartWindowOf(hControl);
    if (!w) return -1;
    w->data.hControl = hControl;
    ChartLibSetVar(w->data.hWindowObj, WCV_WIN_HWND, 0, reinterpret_cast<INT_PTR>(hControl));
    ChartLibSetVar(w->data.hWindowObj, WCV_WIN_KEY, 0, w->nOwnerId);
    BuildChartPenBlock(hControl);
    HWND hView = ChartViewOf(hControl);
    for (int i = 0; i < kChartOverlays; ++i) {
        ChartOverlay& o = w->rec.overlays[i];
        // Assigned without a free, so whatever the record held here is not taken for bars of this
        // chart. It must come before LoadChartSeries, which begins by freeing the slot.
        o.series = g_ChartDefaults.emptySeries;
        const char* pszName = w->rec.names.aszNames[i];
        if (!pszName[0]) {
            // An unnamed slot is marked free in both places: later loops go by nInUse, and the
            // history requests also look at the symbol.
            w->aszOverlaySymbols[i][0] = 0;
            o.nInUse = 0;
            continue;
        }
        lstrcpynA(w->aszOverlaySymbols[i], pszName, 20);
        o.nInUse = 1;
        LoadChartSeries(hView, w->aszOverlaySymbols[i], i, 6000, 1);
    }
    ResetChartCaches();
    // With 0 the pending symbol is left alone and the chart opens on the one in its settings.
    LoadChartSymbol(hControl, 0);
    ResetFirmViewFlag(hView);
    // A chart view's control fills the view; a quote page's pane keeps the size it was given.
    if (!w->bQuotePane) {
        RECT rc;
        GetClientRect(hView, &rc);
        MoveWindow(hControl, 0, 0, rc.right, rc.bottom, TRUE);
    }
    return 0;
}

// Reads the symbol from the settings, so it belongs after LoadChartSymbol, which writes it there.
// A link group of 0 means the chart is in no group, and nothing is passed on.
void HandOffChartSymbol(HWND hControl) {
    tdViewSettingsRec* s = ChartSettingsOf(hControl);
    if (!s || !s->nLinkGroup || !g_ChartHost.pfnHandOffSymbol) return;
    g_ChartHost.pfnHandOffSymbol(SettingsSymbol(s), static_cast<char>(s->nLinkGroup));
}

// ---- the link group

namespace {

// Moves the focus into the field and out to its parent, so the field sees itself entered and left
// as if the user had typed the text.
void FocusAndLeave(HWND hField) {
    if (!hField) return;
    SetFocus(hField);
    SetFocus(GetParent(hField));
}

// Cuts at the first point: "ABC.X" becomes "ABC", and a symbol without one stays whole.
void CutAtPoint(char* psz) {
    if (char* p = strchr(psz, '.')) *p = 0;
}

// Hands the symbol to one view in the way its kind takes it. nSourceKind is the sender's view
// type, 80 for a symbol from outside, -1 when unknown. Kinds 10 and 60 are settled before the test
// for equal kinds, so a chart does follow another chart.
void GiveSymbolToView(HWND hWnd, int nKind, int nSourceKind, HWND hSource, const char* pszSymbol) {
    // A copy of its own, since some kinds cut the text while the caller gives the same one to the
    // next view.
    char sz[32];
    lstrcpynA(sz, pszSymbol, kChartSymbolChars + 1);
    tdViewSettingsRec* s = nullptr;
    if (tdViewDataRec* p = LockChartViewData(hWnd)) {
        s = p->pSettings;
        UnlockChartViewData(hWnd);
    }
    switch (nKind) {
    case 10:
        SetChartPendingSymbol(sz);
        LoadChartSymbol(GetDlgItem(hWnd, IDC_CHART_CONTROL), 1);
        return;
    case 60: {
        // A view without settings counts as different and gets the command.
        bool bDiffers = !s || lstrcmpA(s->szName, sz) != 0;
        bool bFromLevel2 = nSourceKind == 60;
        // From another Level II window only when that one's own mode word says so.
        bool bSourceMode5 = false;
        if (bFromLevel2)
            if (tdViewDataRec* p = LockChartViewData(hSource)) {
                bSourceMode5 = p->nLevel2Value == 5;
                UnlockChartViewData(hSource);
            }
        if (bDiffers && (!bFromLevel2 || bSourceMode5) && g_ChartHost.pfnSendLinkCommand)
            g_ChartHost.pfnSendLinkCommand(hWnd, "SETSYMBOL", sz);
        return;
    }
    default: break;
    }
    // From here on a view takes nothing from a sender of its own kind number.
    if (nKind == nSourceKind) return;
    switch (nKind) {
    case 50:
        SetDlgItemTextA(hWnd, 5227, sz);
        SendMessageA(hWnd, WM_COMMAND, 5227, 512);
        break;
    case 20: {
        size_t n = strlen(sz);
        // At least two characters, so a lone "#" is not looked up as an option.
        if (n >= 2 && sz[n - 1] == '#') {
            // A found option row takes the symbol; nothing else happens for this view.
            HWND hCalls = GetDlgItem(hWnd, 5486), hPuts = GetDlgItem(hWnd, 5485);
            // A start of -1 searches the whole list, and a result of 0 or more is the row found.
            // The second list is asked only when the first has no such row; when neither has, the
            // symbol goes into the box below.
            if ((hCalls && SendMessageA(hCalls, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(sz)) >= 0) ||
                (hPuts && SendMessageA(hPuts, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(sz)) >= 0))
                return;
        }
        HWND hBox = GetDlgItem(hWnd, 101);
        if (hBox) SetWindowTextA(hBox, sz);
        FocusAndLeave(hBox);
        break;
    }
    case 120: {
        CutAtPoint(sz);
        SendMessageA(hWnd, WM_NOTIFY, 0x03002A69, reinterpret_cast<LPARAM>(sz));
        break;
    }
    case 51:
        CutAtPoint(sz);
        if (s) lstrcpynA(s->szName, sz, 30);
        SetDlgItemTextA(hWnd, 5227, sz);
        // The low word 0x146B is 5227, the field just filled, and the high word 0x0200 is the
        // notification code.
        SendMessageA(hWnd, WM_COMMAND, 0x0200146B, 0);
        break;
    case 70: {
        HWND hField = GetDlgItem(hWnd, 5192);
        if (hField) SetWindowTextA(hField, sz);
        FocusAndLeave(hField);
        break;
    }
    default: break;
    }
}

}  // namespace

// Passes the record's symbol to the views that share its letter, in two passes: first gather the
// windows, then give. A symbol from outside skips the look at the sender's group.
void BroadcastGroupSymbol(const ChartSymbolHandOff* pRecord, HWND hSource, int bFromOutside) {
    if (!pRecord || !pRecord->cLetter) return;
    int nSourceKind = -1;
    if (bFromOutside) {
        nSourceKind = 80;
    } else if (hSource) {
        tdViewDataRec* p = LockChartViewData(hSource);
        int nLetter = p && p->pSettings ? p->pSettings->nLinkGroup : 0;
        nSourceKind = p && p->pSettings ? p->pSettings->nViewType : -1;
        if (p) UnlockChartViewData(hSource);
        // A sender that is in no group passes nothing on, even when the record carries a letter.
        if (!nLetter) return;
    }
    char szSymbol[32];
    lstrcpynA(szSymbol, pRecord->szSymbol, kChartSymbolChars + 1);
    // The registry may change while a view takes the symbol: the windows are gathered first.
    HWND ahViews[128];
    int anKinds[128];
    int nViews = 0;
    // Every registered view of the letter: found by the toolkit's view-type look-up for each kind
    // that takes a symbol, then the rest through their view data.
    static const int kKinds[] = {10, 60, 50, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 120, 51, 70};
    for (int nKind : kKinds) {
        HWND ah[64];
        int n = g_Host.pfnGetViewsOfType ? g_Host.pfnGetViewsOfType(ah, nKind, 64) : 0;
        for (int i = 0; i < n && nViews < 128; ++i) {
            // The sender already shows the symbol.
            if (ah[i] == hSource) continue;
            tdViewDataRec* p = LockChartViewData(ah[i]);
            // The cast keeps a letter above 127 from turning negative and missing its group.
            bool bLetter = p && p->pSettings && p->pSettings->nLinkGroup == static_cast<unsigned char>(pRecord->cLetter);
            if (p) UnlockChartViewData(ah[i]);
            if (!bLetter) continue;
            ahViews[nViews] = ah[i];
            // Kinds 20 to 29 take a symbol the same way, so 24, for example, is kept as 20 and one
            // case serves them all.
            anKinds[nViews++] = nKind >= 20 && nKind <= 29 ? 20 : nKind;
        }
    }
    // Taking the symbol can close other windows, so each is checked again just before its turn.
    for (int i = 0; i < nViews; ++i)
        if (IsWindow(ahViews[i])) GiveSymbolToView(ahViews[i], anKinds[i], nSourceKind, hSource, szSymbol);
    // Some views pull the focus to themselves while they take the symbol; it goes back to the
    // window the user was in.
    if (!bFromOutside && hSource && IsWindow(hSource)) SetFocus(hSource);
}

// ---- symbol routes into one chart

int StepChartSymbol(HWND hControl, int nDirection) {
    ChartWindow* w = ChartWindowOf(hControl);
    if (!w) return -1;
    // Entries are numbered from 1, so 5 nodes give entries 1 to 4.
    int nEntries = g_nSymbolNodes - 1;
    if (nEntries < 2 || !QBuf) return 0;
    // The position is kept in the chart's own header, so each chart steps through the list by
    // itself. It is a reference: the assignment after the search stores the new place.
    int32_t& nPos = *reinterpret_cast<int32_t*>(w->rec.header.abLoader0 + 4);
    int k = nPos;
    bool bFound = false;
    // Every other entry is tried once; a chart that never stepped (position 0) tries them all.
    const int nTries = k >= 1 && k <= nEntries ? nEntries - 1 : nEntries;
    // Wraps at both ends. With 4 entries, going forward from 4 gives 5, which becomes 1; going
    // back from 2 tries 1, then 0 as 4, then 3. Only entries whose play is 1 are taken, and when
    // there is none the chart and its position stay as they are.
    for (int tries = 0; tries < nTries; ++tries) {
        k += nDirection > 0 ? 1 : -1;
        if (k < 1) k = nEntries;
        if (k > nEntries) k = 1;
        if (QBuf[k].play == 1) {
            bFound = true;
            break;
        }
    }
    if (!bFound) return 0;
    nPos = k;
    // The order matters: the load takes the pending symbol into the settings, and the hand-off
    // reads it from there.
    SetChartPendingSymbol(QBuf[k].szSymbol);
    LoadChartSymbol(hControl, 1);
    HandOffChartSymbol(hControl);
    InvalidateRect(ChartViewOf(hControl), nullptr, FALSE);
    return 0;
}

int StepChartPlaylist(HWND hControl, int nDirection) {
    // The playlist is loaded at the first step of the run, under a wait cursor; later steps, from
    // any chart, use the list already there.
    if (!g_nPlaylistLoaded) {
        HCURSOR hOld = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        SetPlaylist(CurrentPlaylistName(), 1);
        SetCursor(hOld);
        g_nPlaylistLoaded = 1;
    }
    return StepChartSymbol(hControl, nDirection);
}

int ChartFromScan(HWND hControl, int nCommand) {
    // A hook that returns 0 ends the command without a step; without a hook the chart steps at
    // once.
    if (g_pfnChartScanCommand && !g_pfnChartScanCommand(ChartViewOf(hControl), nCommand)) return 0;
    return StepChartPlaylist(hControl, 1);
}

int ReplaceChartSymbol(HWND hControl) {
    if (!ChartWindowOf(hControl)) return -1;
    char sz[32] = "";
    // 0 when no symbol was entered, so the caller can tell this from a refused symbol, which is
    // -1.
    if (!g_ChartHost.pfnRunSymbolInput || !g_ChartHost.pfnRunSymbolInput(ChartViewOf(hControl), sz, sizeof sz)) return 0;
    char szSub[32];
    lstrcpynA(szSub, sz, sizeof szSub);
    // Tried on a copy before anything is made pending, so a symbol that cannot be subscribed
    // leaves the chart as it was.
    if (!szSub[0] || SubscribeSymbol(szSub) == -1) return -1;
    SetChartPendingSymbol(sz);
    LoadChartSymbol(hControl, 1);
    InvalidateRect(hControl, nullptr, FALSE);
    HandOffChartSymbol(hControl);
    return 0;
}

namespace {
// A symbol from a drop or the command link: loaded (and handed to the group) only when it differs
// from the chart's; the pending symbol is the chart's own again after.
void TakeNewSymbol(HWND hControl, ChartWindow* w, tdViewSettingsRec* s, const char* pszSymbol, bool bActivate) {
    // The comparison minds case, so "ibm" dropped on a chart of "IBM" is loaded as a new symbol.
    if (lstrcmpA(pszSymbol, s->szName) != 0) {
        SetChartPendingSymbol(pszSymbol);
        if (bActivate) {
            HWND hView = ChartViewOf(hControl);
            BringWindowToTop(hView);
            SetFocus(hView);
        }
        LoadChartSymbol(hControl, 1);
        HandOffChartSymbol(hControl);
    }
    // Done for an unchanged symbol too: DropOnChart counts on it to end the mouse press when the
    // drop brought nothing new.
    w->rec.header.nMouseDown = 0;
    SetChartPendingSymbol(s->szName);
}
}  // namespace

int DropOnChart(HWND hControl) {
    ChartWindow* w = ChartWindowOf(hControl);
    tdViewSettingsRec* s = ChartSettingsOf(hControl);
    if (!w || !s) return 0;
    // The first item that carries a symbol; items without one are passed over.
    const char* pszItem = nullptr;
    for (int i = 0; i < g_DragDropMgr.ItemCount() && !pszItem; ++i)
        if (const tdDragItem* it = g_DragDropMgr.Item(i))
            if (it->szSymbol[0]) pszItem = it->szSymbol;
    // The control's last event goes to the chart library before any new symbol is loaded, whether
    // or not the drop carried one.
    if (CChartControl* c = CChartControl::FromWindow(hControl)) {
        UINT uMsg;
        WPARAM wp;
        LPARAM lp;
        if (c->GetLastEvent(&uMsg, &wp, &lp) >= 0) ChartLibProc(reinterpret_cast<INT_PTR>(hControl), uMsg, wp, lp);
        InvalidateRect(hControl, nullptr, FALSE);
    }
    // Without a symbol the chart's own name is passed, so nothing is loaded and just the mouse
    // state and pending symbol are put right.
    if (pszItem && pszItem[0]) TakeNewSymbol(hControl, w, s, pszItem, true);
    else TakeNewSymbol(hControl, w, s, s->szName, false);
    return 0;
}

// Turns a basket's file name into its chart symbol: "tech.bsk" and "TECH.BSK" give "#tech" and
// "#TECH", and "#tech" stays as it is. False for an empty name, a lone "#" or an output too small
// for one character; a longer symbol is cut to the buffer.
bool BasketChartSymbol(const char* pszName, char* pszOut, int cchOut) {
    if (!pszName || !pszName[0] || cchOut < 2) return false;
    char sz[64];
    lstrcpynA(sz, pszName, sizeof sz);
    // Only the basket file's own ending goes; a basket loads as its "#" symbol.
    size_t n = strlen(sz);
    if (n > 4 && lstrcmpiA(sz + n - 4, ".bsk") == 0) sz[n - 4] = 0;
    if (!sz[0] || (sz[0] == '#' && !sz[1])) return false;
    snprintf(pszOut, static_cast<size_t>(cchOut), "%s%s", sz[0] == '#' ? "" : "#", sz);
    return true;
}

namespace {
// Returns 0 when the dialog gives no usable basket, otherwise what the load returns. The symbol
// stays with this chart and is not handed to the link group.
int ChartFromBasket(HWND hControl, bool bEdit) {
    if (!ChartWindowOf(hControl)) return -1;
    char szName[64] = "";
    if (!g_ChartHost.pfnBasketDialog || !g_ChartHost.pfnBasketDialog(ChartViewOf(hControl), bEdit, szName, sizeof szName))
        return 0;
    char szSymbol[64];
    if (!BasketChartSymbol(szName, szSymbol, sizeof szSymbol)) return 0;
    SetChartPendingSymbol(szSymbol);
    return LoadChartSymbol(hControl, 1);
}
}  // namespace

int ChartFromNewBasket(HWND hControl) { return ChartFromBasket(hControl, false); }
int ChartFromEditedBasket(HWND hControl) { return ChartFromBasket(hControl, true); }

void RequestAllSymbolHistory() {
    if (!QBuf) return;
    for (int k = 1; k < g_nSymbolNodes; ++k) {
        if (!QBuf[k].szSymbol[0]) continue;
        // One period for each of the two keys SendChartRequest keeps, so a symbol already asked
        // for is passed over. The zeros say that no bars are held.
        for (int nPeriod : {CHART_PERIOD_INTRADAY, CHART_PERIOD_DAILY}) {
            FillChartRequest(11, QBuf[k].szSymbol, 0, 0, 0, 0, nPeriod);
            // Set between filling and sending, because FillChartRequest prepares the shared record
            // anew for each request.
            lstrcpynA(g_ChartRequest.szText2, ".US1", sizeof g_ChartRequest.szText2);
            SendChartRequest(0);
        }
    }
}

// Takes a link command whose text starts with the number 2 and has the symbol from its fourth
// character on: "02 IBM" gives "IBM". Returns 1 for a text that is not such a command and -1
// without a chart, settings or text.
int SetChartSymbolFromLink(HWND hControl, const char* pszText) {
    ChartWindow* w = ChartWindowOf(hControl);
    tdViewSettingsRec* s = ChartSettingsOf(hControl);
    if (!w || !s || !pszText) return -1;
    if (atoi(pszText) != 2) return 1;
    // Keeps the start of the symbol inside the text: at a length of 3 it falls on the terminator.
    if (strlen(pszText) < 3) return 1;
    // The command's text is cut to what the pending symbol holds.
    char sz[kChartSymbolChars + 1];
    lstrcpynA(sz, pszText + 3, sizeof sz);
    TakeNewSymbol(hControl, w, s, sz, false);
    return 0;
}

// Asks again for the history of the main symbol and each overlay in use. The record of sent
// requests that it empties is shared by all charts, so the others may ask again as well.
void RequestChartHistoryOfWindow(HWND hWnd) {
    ChartWindow* w = ChartWindowOf(hWnd);
    tdViewSettingsRec* s = ChartSettingsOf(hWnd);
    // A quote page's settings name the page: its pane charts its own symbol.
    const char* pszMain = w && w->bQuotePane ? w->szSymbol : (s ? s->szName : "");
    if (!w || !s || !pszMain[0]) return;
    // After a login the server has been asked for nothing yet.
    ForgetChartRequests();
    const ChartHeader& h = w->rec.header;
    auto request = [&](const char* pszSymbol, const ChartBar* p) {
        // A series that was never loaded counts as no bars, and its request goes out with zeros,
        // the main symbol's included.
        int n = p ? static_cast<int>(p[0].uDate) : 0;
        FillChartRequest(11, pszSymbol, n ? p[n].uDate : 0, n ? p[1].uDate : 0, n ? p[n].uTime : 0, n ? p[1].uTime : 0,
                         h.nPeriod);
        SendChartRequest(0);
    };
    request(pszMain, h.mainSeries.pBars);
    for (int i = 0; i < kChartOverlays; ++i)
        if (w->rec.overlays[i].nInUse && w->aszOverlaySymbols[i][0])
            request(w->aszOverlaySymbols[i], w->rec.overlays[i].series.pBars);
}
