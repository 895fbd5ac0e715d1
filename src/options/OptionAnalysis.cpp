// The Option Analysis window (see OptionAnalysis.h). Its host is the frame's view of type 20;
// the dialog holds the symbol box, the last price, the expiration bar, the "ST OFF"/"ST ON"
// switch, the three aligned option tables and the order entry pane.
//
// Rows: the three tables are added to together, so a call, its strike and its put share one
// record index. Each option's quote subscription carries the side and that record index as two
// keys (a single code of 10000 plus the index put a put's quote into a call row past 10,000 rows).
#include "options/OptionAnalysis.h"

#include <ctype.h>
#include <math.h>
#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "defaults/TradeDefaults.h"
#include "defaults/WindowPrefs.h"
#include "feed/Feed.h"
#include "links/CmdLink.h"
#include "links/DdeServer.h"
#include "options/KdOption.h"
#include "options/OptionLayoutFiles.h"
#include "options/OptionPageFile.h"
#include "options/OptionRows.h"
#include "options/OptionSetup.h"
#include "options/ZedadiDivir.h"
#include "options/StrikeBar.h"
#include "PaneEvent.h"
#include "TradeStrategy.h"
#include "orders/ConfirmKinds.h"
#include "orders/OrderEntryPane.h"
#include "orders/OrderTickets.h"
#include "orders/SubmitOrder.h"
#include "quotes/QuotePage.h"
#include "quotes/QuotePageRow.h"
#include "toolkit/ColorSetup.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwTable.h"
#include "toolkit/MsgBox.h"
#include "toolkit/PaletteScheme.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/VfmFile.h"

namespace {

const char kDialogProp[] = "KdOptionAnalysis";
const int kOptionWindowType = 3;
const int kOptionViewType = 20;
const uint32_t kFieldVolatility = 16088, kFieldFittedVol = 16089;   // strike table
const COLORREF kBackColor = RGB(226, 235, 245);
const char kCaption[] = "Option Analysis Window";
// The six expiration colours of the bar's items and the strike rows, by position on the bar.
const COLORREF kExpirationColors[6] = {RGB(146, 189, 201), RGB(168, 146, 201), RGB(156, 201, 146),
                                       RGB(207, 210, 133), RGB(216, 146, 146), RGB(219, 126, 49)};
// The model inputs until the setup dialog sets them: 5 per cent, 30 per cent volatility.
const float kDefaultRate = 0.05f;
const float kDefaultVolatility = 30;
bool s_bAnalyticsPermitted;
bool s_bSpreadStrategyRight;
bool s_bSpreadTicketRight;
bool (*s_pfnCommandHook)(HWND, int);
HWND (*s_pfnTicketHook)(bool);
float (*s_pfnHistVol)(HWND, int, const char*);
OptionLayoutHost s_LayoutHost;
void (*s_pfnOrderTicketHook)(HWND, const OptionCellTicket&);
char s_szFirmExchange[8];

struct OptionAnalysisState {
    // The host view, the dialog and its children.
    HWND hHost = nullptr;
    HWND hDialog = nullptr;
    HWND hBar = nullptr;
    tdWinTableRec* pCalls = nullptr;
    tdWinTableRec* pPuts = nullptr;
    tdWinTableRec* pStrikes = nullptr;
    tdWinTableRec* pQuote = nullptr;    // the underlying's level I row
    COrderEntry* pPane = nullptr;
    RECT rcPane = {0, 0, 0, 0};
    bool bPaneHidden = false;   // "Hide Order Entry" chosen
    bool bFeedExport = false;   // the command link's clients get every option quote
    WNDPROC pfnHostProc = nullptr;
    // The underlying and its last quote.
    char szSymbol[32] = "";
    int nUnderlying = 0;
    char szFullName[64] = "";
    float fLast = 0, fBid = 0, fAsk = 0, fPrev = 0;
    // The underlying bid and ask last applied to the conversion and reversal columns.
    float fSb = 0, fSa = 0;
    // Model inputs of both sides; the dividend is shared.
    float fRate = kDefaultRate, fVolatility = kDefaultVolatility, fDividend = 0;
    float fHistVol = -1;
    bool bHistVolTried = false;   // asked for the loaded underlying
    // The expiration shown (0: all) and the standard-options switch.
    int nExpiration = 0;
    bool bStandardOnly = false;
    CKdOptionCalc* pCalc = nullptr;
    // The page: its preferences, colour set, trade defaults, put-side inputs, option bits, link
    // letters and expiration-type filter (bit 0 "W", bit 1 "Q", bit 2 "R").
    OptionPagePrefs prefs;
    tdViewParamsRec colors;
    TradeDefaults defaults;
    float fPutRate = kDefaultRate, fPutVolatility = kDefaultVolatility;
    float fCallUnderlying = 0, fPutUnderlying = 0;
    float fBandLow = 0, fBandHigh = 0;     // the at-the-money band last found
    // The model input rows: each side's day count of a picked expiration (-1: the rows' own) and
    // volatility mode (0 Custom, 1 Historic, 2 Implied).
    int nCallExpiry = -1, nPutExpiry = -1, nCallVolMode = 2, nPutVolMode = 2;
    int nOptionFlags = 0, nSymbolLink = 0, nOptionsLink = 0, nFilter = 7;
    HWND ahKeys[9] = {};
    tdWinTableRec* pMenuTable = nullptr;   // the table whose menu carried the command being run
    // A desktop layout: the number the window's layout files are named by, and whether it was
    // restored from one and has not read its own files yet.
    uint32_t nLayoutNumber = 0;
    bool bFromLayout = false;
    char szLayoutSymbol[32] = "";   // the symbol the layout's records name the window by
    // The tables' colour schemes from "OAWColorScheme.cfg": calls, puts, strikes ("OAW") and the
    // underlying's quote row ("CQUOTE").
    OawColorScheme schemes[4];
    // The last option cell clicked, and the option symbol last published to the options group.
    OptionClickedCell clicked;
    char szPublished[32] = "";
    OptionAnalysisState()
    {
        memset(&colors, 0, sizeof colors);
        TradeDefaultsInit(&defaults);
        for (OawColorScheme& c : schemes) c.Init();
        memset(&clicked, 0, sizeof clicked);
        clicked.nRow = -1;
    }
};

OptionAnalysisState* StateOf(HWND hDialog)
{
    return hDialog && IsWindow(hDialog) ? reinterpret_cast<OptionAnalysisState*>(GetWindowLongPtrA(hDialog, DWLP_USER))
                                        : nullptr;
}

// The colour scheme of one of the window's tables; null for none.
OawColorScheme* SchemeOf(OptionAnalysisState* s, tdWinTableRec* t)
{
    if (!t) return nullptr;
    if (t == s->pCalls) return &s->schemes[0];
    if (t == s->pPuts) return &s->schemes[1];
    if (t == s->pStrikes) return &s->schemes[2];
    if (t == s->pQuote) return &s->schemes[3];
    return nullptr;
}

// A row written: its cells take the table's scheme colours.
void SchemeRow(OptionAnalysisState* s, tdWinTableRec* t, int nRow)
{
    if (OawColorScheme* c = SchemeOf(s, t)) c->ApplyToRow(t, nRow);
}

void SchemeTables(OptionAnalysisState* s)
{
    for (tdWinTableRec* t : {s->pCalls, s->pPuts, s->pStrikes, s->pQuote})
        if (OawColorScheme* c = SchemeOf(s, t)) c->Apply(t);
}

// "OAW" for the option tables, "CQUOTE" for the quote row.
void LoadColorSchemes(OptionAnalysisState* s)
{
    for (tdWinTableRec* t : {s->pCalls, s->pPuts, s->pStrikes, s->pQuote}) {
        OawColorScheme* c = SchemeOf(s, t);
        if (!c) continue;
        c->Reload(t, t == s->pQuote ? "CQUOTE" : "OAW");
        c->Apply(t);
    }
}

// The table settings are written without the scheme's colour entries, which come back after.
void TakeOffColorSchemes(OptionAnalysisState* s)
{
    for (tdWinTableRec* t : {s->pCalls, s->pPuts, s->pStrikes, s->pQuote})
        if (OawColorScheme* c = SchemeOf(s, t)) c->RemoveColorIndexes(t);
}

void PutBackColorSchemes(OptionAnalysisState* s)
{
    for (tdWinTableRec* t : {s->pCalls, s->pPuts, s->pStrikes, s->pQuote})
        if (OawColorScheme* c = SchemeOf(s, t)) c->Refresh(t);
}

int TodayNumber()
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    tdDayDate d = {0, st.wYear, st.wMonth, st.wDay, 0, 0};
    return DateToDayNumber(&d);
}

int DaysTo(int nYmd)
{
    tdDayDate d = {0, nYmd / 10000, nYmd / 100 % 100, nYmd % 100, 0, 0};
    int n = DateToDayNumber(&d) - TodayNumber();
    return n > 0 ? n : 0;
}

void MonYr(char* psz, size_t cch, int nYmd)
{
    if (!ExpiryMonthText(nYmd, psz, cch)) snprintf(psz, cch, "%d", nYmd);
}

// ---- the order entry pane ----

void ConfirmOrder(OptionAnalysisState* s)
{
    if (!s->pPane) return;
    // The window only reads the order: it gets copies, so the pane's own stay untouched.
    tdOrderFormRec form = s->pPane->OrderForm();
    tdOrderExtRec ext = s->pPane->OrderExt();
    COrderConfirmDlg dlg(s->hDialog, &form, &ext, LookupSymbolIndex(form.szSymbol, 0));
    int r = dlg.DoModal();
    if (r == 1) s->pPane->OnTicketCommand(OE_CMD_SEND, 0, 0);
    else if (r == 0) ShowConfirmationBlockedBox(s->hDialog);
}

void ConfigurePane(OptionAnalysisState* s, COrderEntry* pPane)
{
    s->pPane = pPane;
    pPane->SetParentObject(s);
    pPane->OnTicketCommand(OE_CMD_COLOR, 0, static_cast<intptr_t>(GetSysColor(COLOR_BTNFACE)));
    TradeDefaults rec;
    TradeDefaultsInit(&rec);
    if (!LoadProfile("<default>", kOptionWindowType, &rec)) TradeDefaultsCopy(&rec, &DefaultTradeDefaults);
    pPane->OnTicketCommand(OE_CMD_DEFAULTS, kOptionWindowType, reinterpret_cast<intptr_t>(&rec));
}

// ---- layout ----

struct OptionAnalysisState;
void PlaceModelRows(OptionAnalysisState* s, int nBottom);

const int kQuoteRowHeight = 56;   // the header, one row and the horizontal scroll bar

void Layout(OptionAnalysisState* s)
{
    RECT rc;
    GetClientRect(s->hDialog, &rc);
    int w = rc.right, h = rc.bottom;
    if (w < 100 || h < 200) return;
    int nPaneTop = h;
    if (s->pPane) {
        HWND hPane = s->pPane->Window();
        // The pane's own visibility, not its parents': a window restored from a layout is laid
        // out before its frame shows, and must keep the pane's room just as a new one does.
        if (hPane && (GetWindowLongPtrA(hPane, GWL_STYLE) & WS_VISIBLE) && !s->bPaneHidden) nPaneTop = h - 110;
    }
    auto Place = [&](int id, int x, int y, int cx, int cy) {
        if (HWND c = GetDlgItem(s->hDialog, id)) MoveWindow(c, x, y, cx > 0 ? cx : 1, cy > 0 ? cy : 1, TRUE);
    };
    Place(IDC_OA_SYMBOL_BOX, 7, 8, 78, 200);
    Place(IDC_OA_LAST, 87, 7, 90, 45);
    int nLen = (int)SendDlgItemMessageA(s->hDialog, IDC_OA_LAST, WM_GETTEXTLENGTH, 0, 0);
    int x = nLen <= 4 ? 150 : nLen <= 6 ? 160 : 170;
    if (s->hBar) {
        ShowWindow(s->hBar, s->prefs.bExpirationBar ? SW_SHOWNA : SW_HIDE);
        MoveWindow(s->hBar, x, 10, w - 115 - x, 21, TRUE);
    }
    Place(IDC_OA_ST_TOGGLE, w - 109, 5, 50, 15);
    int top = s->prefs.bExpirationBar ? 36 : 40, cap = 18;
    // The underlying's quote row between the bar and the table captions.
    if (s->pQuote) {
        ShowWindow(s->pQuote->hwnd, s->prefs.bRootQuote ? SW_SHOWNA : SW_HIDE);
        if (s->prefs.bRootQuote) {
            MoveWindow(s->pQuote->hwnd, 0, top, w, kQuoteRowHeight, TRUE);
            top += kQuoteRowHeight + 2;
        }
    }
    // The model input rows along the bottom, and the row of exchange colour keys under the tables.
    if (s->prefs.bTheoreticals) {
        PlaceModelRows(s, nPaneTop);
        nPaneTop -= 63;
    }
    if (s->prefs.bColorKey) nPaneTop -= 30;
    for (int i = 0; i < 9; i++)
        if (s->ahKeys[i]) {
            MoveWindow(s->ahKeys[i], 30 + 50 * i, nPaneTop + 5 - 2, 40, 20, TRUE);
            ShowWindow(s->ahKeys[i], s->prefs.bColorKey ? SW_SHOWNA : SW_HIDE);
        }
    int split1 = (w - 160) / 2 - 3, split2 = (w - 160) / 2 + 154;
    if (w <= 180) split1 = w / 3, split2 = 2 * w / 3;
    int tablesTop = top + cap, tablesBottom = nPaneTop - 2;
    Place(IDC_OA_CALLS_CAPTION, 0, top, split1, cap);
    Place(IDC_OA_STRIKES_CAPTION, split1 + 3, top, split2 - split1 - 3, cap);
    Place(IDC_OA_PUTS_CAPTION, split2 + 3, top, w - split2 - 3, cap);
    Place(IDC_OA_CALL_TABLE, 0, tablesTop, split1, tablesBottom - tablesTop);
    Place(IDC_OA_STRIKE_TABLE, split1 + 3, tablesTop, split2 - split1 - 3, tablesBottom - tablesTop);
    Place(IDC_OA_PUT_TABLE, split2 + 3, tablesTop, w - split2 - 3, tablesBottom - tablesTop);
    if (s->pPane && !s->bPaneHidden) s->pPane->OnTicketCommand(OE_CMD_DOCK, 0, 0);
}

void FitToHost(OptionAnalysisState* s)
{
    RECT rc;
    GetClientRect(s->hHost, &rc);
    SetWindowPos(s->hDialog, nullptr, 0, 0, rc.right, rc.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- rows ----

int __cdecl OnOptionQuote(intptr_t nUser, int nSide, int nRow, int nSymbol);
int __cdecl OnUnderlyingQuote(intptr_t nUser, int, int, int);

void ClearOptionTables(OptionAnalysisState* s)
{
    UnsubscribeAllQuotes((intptr_t)s->hDialog);
    for (tdWinTableRec* t : {s->pCalls, s->pPuts, s->pStrikes})
        if (t) WtClearRows(t, 0);
}

// The underlying's level I quote row: the quote pages' row, kept live by their row update (the
// subscription is the quote table's own, so clearing the option tables leaves it alone).
void LoadUnderlyingQuote(OptionAnalysisState* s)
{
    if (!s->pQuote) return;
    UnsubscribeAllQuotes((intptr_t)s->pQuote->hwnd);
    WtClearRows(s->pQuote, 0);
    if (!IsSymbolIndex(s->nUnderlying)) return;
    QuotePageRow r;
    memset(&r, 0, sizeof r);
    snprintf(r.Symbol, sizeof r.Symbol, "%s", QBuf[s->nUnderlying].szSymbol);
    WtAddRow(s->pQuote, 0, &r, WT_POS_END);
    SubscribeQuote(QBuf[s->nUnderlying].szSymbol, 0, UpdateQuotePageRow, (intptr_t)s->pQuote->hwnd, 0, 0,
                   s->nUnderlying);
    UpdateQuotePageRow((intptr_t)s->pQuote->hwnd, 0, 0, s->nUnderlying);
    SchemeRow(s, s->pQuote, 0);
}

// Shows the columns of the field ids first, in their order, and hides the rest.
void ShowColumnsInOrder(tdWinTableRec* t, const uint32_t* pIds, size_t nIds)
{
    int nCols = WtGet(t, WT_COL_COUNT, 0, nullptr);
    for (int i = 0; i < nCols; i++) WtSet(t, WT_COL_SETFLAGS, i, WT_CF_HIDDEN, 0);
    for (size_t k = 0; k < nIds; k++)
        for (int i = 0; i < nCols; i++) {
            tdWtColumnRec* c = WtGetColumnRec(t, 0, i);
            if (!c || c->fieldId != pIds[k]) continue;
            WtSet(t, WT_COL_CLEARFLAGS, i, WT_CF_HIDDEN, 0);
            WtMoveColumn(t, 0, c->displayPos, (int)k);   // from where it is shown now
            break;
        }
}

// The quote row's columns of a new window, in order.
const uint32_t kQuoteColumns[] = {16052, 16044, 1277,  16024, 16016, 16020, 16028, 16100,
                                  16012, 16032, 16701, 16268, 17700, 16088, 16269, 17092};

struct SeriesRow {
    int nExp;
    float fStrike;
    char szRoot[32];
    int nCall, nPut;       // symbol indexes, 0 when the side is not listed
    bool bStandard;
};

// Calls fn(group, series) for every series of a chain, the groups and their series in order.
template <class Fn>
void ForEachChainSeries(ChainList* c, Fn fn)
{
    for (int g = 0; g < c->groups.nCount; g++) {
        auto* grp = (ChainGroup*)RecordArraySlot(&c->groups, c->groups.pOrder[g]);
        if (!grp || !grp->pSeries) continue;
        for (int i = 0; i < grp->pSeries->nCount; i++)
            if (auto* e = (const ChainSeries*)RecordArraySlot(grp->pSeries, grp->pSeries->pOrder[i])) fn(*grp, e);
    }
}

// The option root: the option text before its last three characters (month, strike letter, mark).
void RootOf(const char* pszOption, char* pszRoot, size_t cch)
{
    size_t n = strlen(pszOption);
    snprintf(pszRoot, cch, "%.*s", (int)(n > 3 ? n - 3 : n), pszOption);
}

void FillOptionRow(OptionAnalysisState* s, tdOptionRow* r, int nSymbol, int nSide, const SeriesRow& e)
{
    r->Strike = r->Opm.Current.Strike = e.fStrike;
    r->lExpDate = e.nExp;
    r->lExpiry = r->Opm.Current.Time = DaysTo(e.nExp);
    r->Opm.Current.DivTime = r->Opm.Current.Time;
    r->Opm.Current.DivPay = s->fDividend;
    MonYr(r->YM, sizeof r->YM, e.nExp);
    r->nSide = nSide;
    if (nSymbol <= 0) return;
    snprintf(r->szSymbol, sizeof r->szSymbol, "%s", QBuf[nSymbol].szSymbol);
    r->iTmp = nSymbol;
    r->Opm.Current.Rate = nSide == OPTION_ROW_CALL ? s->fRate : s->fPutRate;
    r->Opm.Current.Volatility = nSide == OPTION_ROW_CALL ? s->fVolatility : s->fPutVolatility;
    r->HVol = s->fHistVol > 0 ? s->fHistVol : 0;
}

void ApplyOptionColors(OptionAnalysisState* s);
void HighlightAtTheMoney(OptionAnalysisState* s);

// The row of the chain an option joins: one of its expiration, strike and root whose own side
// holds this very option, or whose own side is free while the other side's option is listed one
// letter apart from it (the call and the put of one series). Another option of the same
// expiration, strike and root gets a row of its own.
std::vector<SeriesRow>::iterator FindStrikeRow(std::vector<SeriesRow>& rows, const ChainSeries* e, const char* pszRoot)
{
    const bool bPut = e->cCallPut == 'P';
    const char* pszSymbol = QBuf[e->nSymbol].szSymbol;
    return std::find_if(rows.begin(), rows.end(), [&](const SeriesRow& r) {
        if (r.nExp != e->nSeriesDate || r.fStrike != e->fStrike || strcmp(r.szRoot, pszRoot) != 0) return false;
        const int nOwn = bPut ? r.nPut : r.nCall, nOther = bPut ? r.nCall : r.nPut;
        if (nOwn > 0) return nOwn == e->nSymbol;
        return nOther > 0 && CountCharDiffs(QBuf[nOther].szSymbol, pszSymbol) == 1;
    });
}

// Loads the chain (every expiration, or the one shown) into aligned rows sorted by expiration,
// strike and root; a call and a put of one expiration, strike and root share a row.
void LoadRows(OptionAnalysisState* s)
{
    ClearOptionTables(s);
    if (!IsSymbolIndex(s->nUnderlying)) return;
    SubscribeQuote(QBuf[s->nUnderlying].szSymbol, 0, OnUnderlyingQuote, (intptr_t)s->hDialog, 0, 0, 0);
    ChainList* c = (ChainList*)QBuf[s->nUnderlying].pChainList;
    if (!c) return;
    std::vector<SeriesRow> rows;
    ForEachChainSeries(c, [&](const ChainGroup&, const ChainSeries* e) {
        if (!IsSymbolIndex(e->nSymbol)) return;
        if (s->nExpiration && e->nSeriesDate != s->nExpiration) return;
        // A series whose class carries "N" in its second place is not a standard option.
        bool bStandard = e->cClass[1] != 'N';
        if (s->bStandardOnly && !bStandard) return;
        char szRoot[32];
        RootOf(QBuf[e->nSymbol].szSymbol, szRoot, sizeof szRoot);
        auto it = FindStrikeRow(rows, e, szRoot);
        if (it == rows.end()) {
            SeriesRow r = {e->nSeriesDate, e->fStrike, "", 0, 0, bStandard};
            snprintf(r.szRoot, sizeof r.szRoot, "%s", szRoot);
            rows.push_back(r);
            it = rows.end() - 1;
        }
        (e->cCallPut == 'P' ? it->nPut : it->nCall) = e->nSymbol;
    });
    std::sort(rows.begin(), rows.end(), [](const SeriesRow& a, const SeriesRow& b) {
        if (a.nExp != b.nExp) return a.nExp < b.nExp;
        if (a.fStrike != b.fStrike) return a.fStrike < b.fStrike;
        return strcmp(a.szRoot, b.szRoot) < 0;
    });
    int nGroup = 0, nPos = 0;
    for (size_t i = 0; i < rows.size(); i++) {
        const SeriesRow& e = rows[i];
        if (i > 0 && e.nExp != rows[i - 1].nExp) nGroup++, nPos = 0;
        int nCount = 0;
        for (const SeriesRow& o : rows) nCount += o.nExp == e.nExp;
        tdOptionRow call = {}, put = {};
        FillOptionRow(s, &call, e.nCall, OPTION_ROW_CALL, e);
        FillOptionRow(s, &put, e.nPut, OPTION_ROW_PUT, e);
        tdStrikeRow strike = {};
        strike.ClassId = nGroup << 16 | nPos++;
        MonYr(strike.YM, sizeof strike.YM, e.nExp);
        strike.Strike = e.fStrike;
        snprintf(strike.Root, sizeof strike.Root, "%s", e.szRoot);
        strike.lExpDate = e.nExp;
        strike.lExpiry = call.lExpiry;
        strike.lNumStrikes = nCount;
        strike.cReserved[0] = e.bStandard ? STRIKE_ROW_STANDARD : 0;
        int nRow = WtDo(s->pCalls, WT_ROW_ADD, -1, &call);
        if (nRow < 0) break;
        // Fresh tables added to together: the same record index in all three.
        if (WtDo(s->pPuts, WT_ROW_ADD, -1, &put) != nRow || WtDo(s->pStrikes, WT_ROW_ADD, -1, &strike) != nRow) {
            LogEvent("Option Analysis: rows out of step at %d", nRow);
            break;
        }
        for (int nSide : {OPTION_ROW_CALL, OPTION_ROW_PUT}) {
            int nSym = nSide == OPTION_ROW_CALL ? e.nCall : e.nPut;
            if (nSym <= 0) continue;
            SubscribeQuote(QBuf[nSym].szSymbol, 0, OnOptionQuote, (intptr_t)s->hDialog, nSide, nRow, 0);
        }
    }
    ApplyOptionColors(s);
    SchemeTables(s);
    // One notification each at once, so that the rows fill immediately.
    for (const SeriesRow& e : rows)
        for (int nSym : {e.nCall, e.nPut})
            if (nSym > 0) NotifyRecordSubscribers(nSym);
    NotifyRecordSubscribers(s->nUnderlying);
}

void FillExpirationBar(OptionAnalysisState* s)
{
    StrikeBarData* d = StrikeBarOf(s->hBar);
    if (!d) return;
    ClearStrikeBar(d);
    AddStrikeBarItem(d, "All", IDC_OA_BAR_ALL, RGB(77, 77, 77), RGB(192, 192, 190), nullptr);
    SetWindowTextA(s->hBar, "All");
    if (!IsSymbolIndex(s->nUnderlying)) return;
    ChainList* c = (ChainList*)QBuf[s->nUnderlying].pChainList;
    std::vector<std::pair<int, char>> exps;
    if (c)
        ForEachChainSeries(c, [&](const ChainGroup& grp, const ChainSeries* e) {
            if (std::find_if(exps.begin(), exps.end(), [&](const std::pair<int, char>& p) {
                    return p.first == e->nSeriesDate;
                }) == exps.end())
                exps.push_back({e->nSeriesDate, grp.cClass[0]});
        });
    std::sort(exps.begin(), exps.end());
    int nId = IDC_OA_BAR_FIRST;
    // The bar's window text lists its items ("All 20270115 20270219"), for readers of the window.
    std::string text = "All";
    for (const auto& e : exps) {
        // The expiration-type filter: "W" weekly, "Q" quarterly, "R" regular; others always show.
        int nBit = e.second == 'W' ? 1 : e.second == 'Q' ? 2 : e.second == 'R' ? 4 : 0;
        if (nBit && !(s->nFilter & nBit)) continue;
        if (nId > IDC_OA_BAR_LAST) break;
        char sz[16], label[2] = {e.second != ' ' ? e.second : '\0', '\0'};
        snprintf(sz, sizeof sz, "%d", e.first);
        AddStrikeBarItem(d, sz, nId, RGB(77, 77, 77), kExpirationColors[(nId - IDC_OA_BAR_FIRST) % 6], label);
        nId++;
        text += std::string(" ") + sz;
    }
    SetWindowTextA(s->hBar, text.c_str());
    SelectStrikeBarItem(d, IDC_OA_BAR_ALL);
}

int __cdecl OnSeries(intptr_t nUser, int nMessage, int, int, int nSymbol)
{
    OptionAnalysisState* s = StateOf((HWND)nUser);
    if (!s || nMessage != MSG_SERIES_READY || nSymbol != s->nUnderlying) return 0;
    if (QBuf[nSymbol].cChainState != CHAIN_COMPLETE) return 0;
    FillExpirationBar(s);
    LoadRows(s);
    RecalcOptionTables(s->hDialog, 3, -1);
    return 0;
}

// ---- quotes ----

// One option's quote as a line to every text client of the command link.
void ExportOptionQuote(OptionAnalysisState* s, int nIndex)
{
    char sz[512];
    if (FormatOptionFeedLine(s->hDialog, nIndex, sz, sizeof sz)) SendLinkLine(-1, sz);
}

// The command link's window command: "%2ld:%s" of a command number and its parameters.
void OnLinkWindowCommand(OptionAnalysisState* s, const char* pszText)
{
    char szSymbol[32];
    int n = ParseOptionLinkCommand(pszText, szSymbol, sizeof szSymbol);
    if (n == 2) {
        HWND hBox = GetDlgItem(s->hDialog, IDC_OA_SYMBOL_BOX);
        SetWindowTextA(hBox, szSymbol);
        SendMessageA(hBox, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
        SetFocus(hBox);
    } else if (n == 28) {
        s->bFeedExport = true;
        for (tdWinTableRec* t : {s->pCalls, s->pPuts}) {
            int nRows = WtGet(t, WT_ROW_COUNT, 0, nullptr);
            for (int i = 0; i < nRows; ++i) {
                tdOptionRow r;
                if (WtDo(t, WT_ROW_READAT, i, &r) >= 0 && r.szSymbol[0]) ExportOptionQuote(s, r.iTmp);
            }
        }
    } else if (n == 29) {
        s->bFeedExport = false;
    }
}

int __cdecl OnOptionQuote(intptr_t nUser, int nSide, int nRow, int)
{
    OptionAnalysisState* s = StateOf((HWND)nUser);
    if (!s || (nSide != OPTION_ROW_CALL && nSide != OPTION_ROW_PUT)) return 0;
    tdWinTableRec* t = nSide == OPTION_ROW_CALL ? s->pCalls : s->pPuts;
    tdOptionRow r;
    if (WtDo(t, WT_ROW_READ, nRow, &r) < 0 || !IsSymbolIndex(r.iTmp)) return 0;
    const tdQBufRec& q = QBuf[r.iTmp];
    r.fLast = q.fLast;
    r.LastSize = (int)q.fLastsize;
    r.fBid = q.fBid;
    r.fAsk = q.fAsk;
    r.BidSize = (int)(q.fBidsize / 100);
    r.AskSize = (int)(q.fAsksize / 100);
    r.fPrevious = q.fPrev;
    // Two eight-digit sizes need 18 characters: the text is cut to its 16-byte field.
    snprintf(r.BidxAsk, sizeof r.BidxAsk, "%4ldx%ld", (long)r.BidSize, (long)r.AskSize);
    r.lVolume = q.dCvol;
    r.fMult = q.fMultiplier;
    WtDo(t, WT_ROW_WRITE, nRow, &r);
    SchemeRow(s, t, nRow);
    if (s->bFeedExport) ExportOptionQuote(s, r.iTmp);
    tdOptionRow call, put;
    tdStrikeRow strike;
    if (WtDo(s->pCalls, WT_ROW_READ, nRow, &call) >= 0 && WtDo(s->pPuts, WT_ROW_READ, nRow, &put) >= 0 &&
        WtDo(s->pStrikes, WT_ROW_READ, nRow, &strike) >= 0) {
        SetStrikeArbitrage(&strike, call.fBid, call.fAsk, put.fBid, put.fAsk, s->fSb, s->fSa);
        WtDo(s->pStrikes, WT_ROW_WRITE, nRow, &strike);
        SchemeRow(s, s->pStrikes, nRow);
    }
    return 0;
}

// The host's caption: "Option Analysis Window" until the underlying's full name is known, then
// with the name. While the analytics library prices the chain (bDividends), an underlying whose
// two dividend data blocks are both missing is marked "XDIV".
void SetOptionAnalysisCaption(OptionAnalysisState* s, bool bDividends)
{
    if (!s->hHost) return;
    char szTitle[128];
    if (!s->szFullName[0]) {
        snprintf(szTitle, sizeof szTitle, "%s", kCaption);
    } else {
        bool bXdiv = bDividends && IsSymbolIndex(s->nUnderlying) &&
                     !(QBuf[s->nUnderlying].cOptionDataDone & (OPTD_DATA1 | OPTD_DATA2));
        snprintf(szTitle, sizeof szTitle, "%s - %s%s", kCaption, s->szFullName, bXdiv ? " - XDIV" : "");
    }
    char szNow[128] = "";
    GetWindowTextA(s->hHost, szNow, sizeof szNow);
    if (strcmp(szNow, szTitle) != 0) SetWindowTextA(s->hHost, szTitle);
}

int __cdecl OnUnderlyingQuote(intptr_t nUser, int, int, int)
{
    OptionAnalysisState* s = StateOf((HWND)nUser);
    if (!s || !IsSymbolIndex(s->nUnderlying)) return 0;
    const tdQBufRec& q = QBuf[s->nUnderlying];
    if (!s->szFullName[0] && QExt && QExt[s->nUnderlying].szCompanyName[0]) {
        snprintf(s->szFullName, sizeof s->szFullName, "%.*s", (int)sizeof QExt->szCompanyName,
                 QExt[s->nUnderlying].szCompanyName);
        SetOptionAnalysisCaption(s, false);
    }
    s->fAsk = q.fAsk;
    s->fBid = q.fBid;
    s->fPrev = q.fPrev;
    if (q.fLast != s->fLast) {
        s->fLast = q.fLast;
        if (s->prefs.bAtTheMoney && (s->fLast < s->fBandLow || s->fLast > s->fBandHigh)) HighlightAtTheMoney(s);
        char sz[32];
        snprintf(sz, sizeof sz, "%0.2f", s->fLast);
        SetDlgItemTextA(s->hDialog, IDC_OA_LAST, sz);
    }
    return 0;
}

// The underlying's historic volatility over 21 daily bars for both sides: the HVol column of both
// tables, and the volatility edit of a side whose override is not ticked.
void UpdateHistoricVolatility(OptionAnalysisState* s)
{
    if (!s_pfnHistVol || !s->szSymbol[0]) return;
    float f = s_pfnHistVol(s->hDialog, 21, s->szSymbol);
    s->fHistVol = f > 0 ? f : -1;
    if (s->fHistVol < 0) return;
    for (tdWinTableRec* t : {s->pCalls, s->pPuts}) {
        int n = WtGet(t, WT_ROW_COUNT, 0, nullptr);
        for (int i = 0; i < n; i++) {
            tdOptionRow r;
            if (WtDo(t, WT_ROW_READAT, i, &r) < 0) continue;
            r.HVol = s->fHistVol;
            WtDo(t, WT_ROW_WRITEAT, i, &r);
        }
    }
    char sz[32];
    snprintf(sz, sizeof sz, "%.3f", s->fHistVol);
    if (!(s->nOptionFlags & OPTION_BIT_CALL_VOL)) SetDlgItemTextA(s->hDialog, 6156, sz);
    if (!(s->nOptionFlags & OPTION_BIT_PUT_VOL)) SetDlgItemTextA(s->hDialog, 6188, sz);
}

// The implied volatility of one strike from yesterday's closes of its out-of-the-money option.
void CalcStrikeVolatility(OptionAnalysisState* s, int nRow, tdStrikeRow* pStrike, float fVol)
{
    if (s->fLast == 0 || s->fPrev == 0) return;
    bool bCall = s->fPrev < pStrike->Strike;
    tdOptionRow r;
    if (WtDo(bCall ? s->pCalls : s->pPuts, WT_ROW_READ, nRow, &r) < 0) return;
    r.Opm.Current.Underlying = s->fPrev;
    float fPremium = r.fPrevious;
    if (fPremium == 0) fPremium = r.fBid && r.fAsk ? (r.fBid + r.fAsk) / 2 : r.fBid ? r.fBid : r.fAsk;
    if (fPremium == 0) return;
    r.Opm.Premium = fPremium;
    if (fVol != 0) r.Opm.Current.Volatility = fVol;
    r.Opm.Current.Time += 1;   // the closing prices are a day old
    CalcOptionGreeks(&r.Opm, r.fAsk, r.fBid, bCall ? OPT_FULL : OPT_FULL | OPT_PUT);
    pStrike->fVolatility = (float)r.Opm.ImpVol;
    WtDo(s->pStrikes, WT_ROW_WRITE, nRow, pStrike);
}

// The items of the "View ..." and "Setup ..." submenus, the same in the tables' menus and the
// window menu (which greys those marked bWindowGreyed).
struct SharedMenuItem {
    int nParent;
    int nCommand;
    const char* pszText;
    UINT uFlags;
    bool bWindowGreyed;
};
const SharedMenuItem kViewMenu[] = {
    {OA_CMD_MENU_VIEW, 5641, "Chart", MF_STRING, false},
    {OA_CMD_MENU_VIEW, 5642, "Level II (NASD II)", MF_STRING, false},
    {OA_CMD_MENU_VIEW, 5640, "News", MF_STRING, false},
    {OA_CMD_MENU_VIEW, 5639, "Quick Quote", MF_STRING, false},
    {OA_CMD_MENU_VIEW, 5643, "Time && Sales", MF_STRING, false},
};
const SharedMenuItem kSetupMenu[] = {
    {OA_CMD_MENU_SETUP, WT_CMD_COLUMNS, "Columns", MF_STRING, true},
    {OA_CMD_MENU_SETUP, OA_CMD_COLORS, "Colors", MF_STRING, false},
    {OA_CMD_MENU_SETUP, OA_CMD_BASIC_COLORS, "Load Basic Colors", MF_STRING, false},
    {OA_CMD_MENU_SETUP, OA_CMD_EXTENDED_COLORS, "Load Extended Colors", MF_STRING, false},
    {OA_CMD_MENU_SETUP, 0, nullptr, MF_SEPARATOR, false},
    {OA_CMD_MENU_SETUP, OA_CMD_LINK_SYMBOL, "Link Symbol to Group", MF_STRING, false},
    {OA_CMD_MENU_SETUP, OA_CMD_LINK_OPTIONS, "Link Options to Group", MF_STRING, false},
    {OA_CMD_MENU_SETUP, 0, nullptr, MF_SEPARATOR, false},
    {OA_CMD_MENU_SETUP, WT_CMD_AUTOSIZE, "Autosize", MF_STRING, true},
    {OA_CMD_MENU_SETUP, OA_CMD_MENU_RESET, "Reset Defaults ...", MF_POPUP, false},
    {OA_CMD_MENU_RESET, OA_CMD_ORIGINAL_DEFS, "Original Defs", MF_STRING, false},
    {OA_CMD_MENU_RESET, OA_CMD_USER_DEFINED, "User Defined", MF_STRING, false},
    {OA_CMD_MENU_SETUP, OA_CMD_SET_DEFAULT, "Set as Default", MF_STRING, false},
};

// The window menu's submenu nParent of a list: its popup items made the same way.
template <size_t N>
HMENU MakeSubmenu(const SharedMenuItem (&items)[N], int nParent)
{
    HMENU h = CreatePopupMenu();
    for (const SharedMenuItem& m : items) {
        if (m.nParent != nParent) continue;
        if (m.uFlags & MF_POPUP) AppendMenuA(h, MF_POPUP, (UINT_PTR)MakeSubmenu(items, m.nCommand), m.pszText);
        else AppendMenuA(h, m.uFlags | (m.bWindowGreyed ? (UINT)MF_GRAYED : 0u), m.nCommand, m.pszText);
    }
    return h;
}

// Each option table's popup menu, made once when the window is made; the spread items' states
// follow the rights (UpdateOptionTableMenus).
void BuildTableMenu(tdWinTableRec* t, bool bStrike)
{
    auto item = [t](int nParent, int nCommand, const char* pszText, UINT uFlags = MF_STRING) {
        WtAddMenuItem(t, nParent, uFlags, nCommand, pszText);
    };
    if (g_Host.bFreeWindows) item(0, OA_CMD_SHOW_HIDE_MENU, "Show/Hide Menu");
    if (bStrike) {
        item(0, OA_CMD_CONV_REV, "Launch Conv/Rev Ticket", MF_STRING | MF_GRAYED);
    } else {
        item(0, OA_CMD_LAUNCH_SPREAD, "Launch Spread Ticket");
        item(0, OA_CMD_ADD_LEG, "Add Leg to Active Ticket");
    }
    item(0, OA_CMD_MENU_VIEW, "View ...", MF_POPUP | (bStrike ? MF_GRAYED : 0));
    for (const SharedMenuItem& m : kViewMenu) item(m.nParent, m.nCommand, m.pszText, m.uFlags);
    item(0, OA_CMD_SPREAD_STRATEGY, "Spread Strategy");
    item(0, OA_CMD_MULTILEG, "Multileg Strategy");
    item(0, OA_CMD_SYMBOL_LOOKUP, "Symbol Lookup");
    item(0, OA_CMD_SETUP_PAGE, "Setup Option Page");
    item(0, 0, nullptr, MF_SEPARATOR);
    item(0, WT_CMD_PREFERENCES, "Preferences ...");
    item(0, OA_CMD_MENU_SETUP, "Setup ...", MF_POPUP);
    for (const SharedMenuItem& m : kSetupMenu) item(m.nParent, m.nCommand, m.pszText, m.uFlags);
}

// A chart, Level II, news, quick quote or time and sales window (commands 5639-5643) for a
// symbol, through the frame's symbol buffer.
void SendViewCommand(const char* pszSymbol, int nCommand)
{
    if (!g_Host.pszCommandSymbol || !g_Host.hFrame || !pszSymbol[0]) return;
    snprintf(g_Host.pszCommandSymbol, 32, "%s", pszSymbol);
    SendMessageA(g_Host.hFrame, WM_COMMAND, nCommand, 0);
}

// The strike table's arbitrage columns.
const uint32_t kFieldRevArb = 6054, kFieldCRBid = 6055, kFieldCRAsk = 6056, kFieldConvArb = 6057;

// The window menu (right button), made each time it opens.
HMENU MakeWindowMenu(OptionAnalysisState* s)
{
    auto greyed = [](bool bOn) { return MF_STRING | (bOn ? 0u : (UINT)MF_GRAYED); };
    HMENU h = CreatePopupMenu();
    if (g_Host.bFreeWindows) AppendMenuA(h, MF_STRING, OA_CMD_SHOW_HIDE_MENU, "Show/Hide Menu");
    AppendMenuA(h, greyed(s_bSpreadTicketRight), OA_CMD_LAUNCH_SPREAD, "Launch Spread Ticket");
    AppendMenuA(h, greyed(false), OA_CMD_ADD_LEG, "Add Leg to Active Ticket");
    AppendMenuA(h, MF_POPUP, (UINT_PTR)MakeSubmenu(kViewMenu, OA_CMD_MENU_VIEW), "View ...");
    AppendMenuA(h, greyed(s_bSpreadStrategyRight), OA_CMD_SPREAD_STRATEGY, "Spread Strategy");
    if (s_bSpreadTicketRight) AppendMenuA(h, MF_STRING, OA_CMD_MULTILEG, "Multileg Strategy");
    AppendMenuA(h, MF_STRING, OA_CMD_SYMBOL_LOOKUP, "Symbol Lookup");
    AppendMenuA(h, MF_STRING, OA_CMD_SETUP_PAGE, "Setup Option Page");
    if (!(g_Host.pfnIsTabHosted && g_Host.pfnIsTabHosted(s->hHost))) {
        bool bShown = s->pPane && !s->bPaneHidden;
        AppendMenuA(h, MF_STRING, OA_CMD_ORDER_ENTRY, bShown ? "Hide Order Entry" : "Display Order Entry");
    }
    AppendMenuA(h, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(h, greyed(false), WT_CMD_PREFERENCES, "Preferences ...");
    AppendMenuA(h, MF_POPUP, (UINT_PTR)MakeSubmenu(kSetupMenu, OA_CMD_MENU_SETUP), "Setup ...");
    return h;
}

// A table's popup menu is about to open: "Multileg Strategy" is left out without the spread
// ticket right.
void BeforeTableMenu(OptionAnalysisState* s, tdWinTableRec* t)
{
    WtSetMenuItemState(t, 0, OA_CMD_MULTILEG, s_bSpreadTicketRight ? (UINT)MF_ENABLED : (UINT)WT_MENU_HIDDEN);
    if (t != s->pStrikes) return;
    // The conversion and reversal ticket: only on one of the four arbitrage columns.
    bool bArb = false;
    tdWtCellPos pos = {};
    if (WtGetCellPos(t, WT_CELL_FOCUS, &pos) >= 0 && pos.row >= 0 && pos.col >= 0)
        if (tdWtColumnRec* c = WtGetColumnRec(t, 0, WtFocusColumnIndex(t)))
            bArb = c->fieldId == kFieldRevArb || c->fieldId == kFieldCRBid || c->fieldId == kFieldCRAsk ||
                   c->fieldId == kFieldConvArb;
    WtSetMenuItemState(t, 0, OA_CMD_CONV_REV, bArb ? MF_ENABLED : MF_GRAYED);
}

// ---- the model input rows ----

enum {
    IDC_MR_CALL_PRICE = 6151, IDC_MR_CALL_DATE = 6152, IDC_MR_CALL_RATE = 6153, IDC_MR_CALL_VOL = 6154,
    IDC_MR_CALL_RATE_EDIT = 6155, IDC_MR_CALL_VOL_EDIT = 6156, IDC_MR_CALL_DATE_PICK = 6157, IDC_MR_CALL_PRICE_EDIT = 6158,
    IDC_MR_PUT_PRICE = 6181, IDC_MR_PUT_DATE = 6182, IDC_MR_PUT_RATE = 6183, IDC_MR_PUT_VOL = 6184,
    IDC_MR_PUT_DATE_PICK = 6185, IDC_MR_PUT_RATE_EDIT = 6186, IDC_MR_PUT_PRICE_EDIT = 6187, IDC_MR_PUT_VOL_EDIT = 6188,
    IDC_MR_DIV = 6206, IDC_MR_DIV_EDIT = 6239, IDC_MR_PUT = 6213, IDC_MR_CALL = 6233, IDC_MR_BOTH = 14159,
    IDC_MR_CALL_MODE = 14162, IDC_MR_PUT_MODE = 14163,
};
enum { VOL_MODE_CUSTOM = 0, VOL_MODE_HISTORIC = 1, VOL_MODE_IMPLIED = 2 };

// One side's controls: the items Price Static, Exp Date, Int. Rate and Volatility, their edits,
// the date picker and the mode box, and the side's option bits.
struct ModelSide {
    int nPrice, nDate, nRate, nVol, nPriceEdit, nDatePick, nRateEdit, nVolEdit, nMode;
    int nBitPrice, nBitDate, nBitVol;
};
const ModelSide kCallSide = {IDC_MR_CALL_PRICE, IDC_MR_CALL_DATE, IDC_MR_CALL_RATE, IDC_MR_CALL_VOL,
                             IDC_MR_CALL_PRICE_EDIT, IDC_MR_CALL_DATE_PICK, IDC_MR_CALL_RATE_EDIT, IDC_MR_CALL_VOL_EDIT,
                             IDC_MR_CALL_MODE, OPTION_BIT_CALL_PRICE, OPTION_BIT_CALL_DATE, OPTION_BIT_CALL_VOL};
const ModelSide kPutSide = {IDC_MR_PUT_PRICE, IDC_MR_PUT_DATE, IDC_MR_PUT_RATE, IDC_MR_PUT_VOL,
                            IDC_MR_PUT_PRICE_EDIT, IDC_MR_PUT_DATE_PICK, IDC_MR_PUT_RATE_EDIT, IDC_MR_PUT_VOL_EDIT,
                            IDC_MR_PUT_MODE, OPTION_BIT_PUT_PRICE, OPTION_BIT_PUT_DATE, OPTION_BIT_PUT_VOL};

WNDPROC s_pfnEditProc;
// The numeric edits take the digits, backspace, "-" and "." only.
LRESULT CALLBACK NumericEditProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_CHAR && !((w >= '0' && w <= '9') || w == VK_BACK || w == '-' || w == '.')) return 0;
    return CallWindowProcA(s_pfnEditProc, h, m, w, l);
}

float EditNumber(HWND hDlg, int nId)
{
    char sz[40] = "";
    GetDlgItemTextA(hDlg, nId, sz, sizeof sz);
    return (float)atof(sz);   // an empty edit reads as 0
}

bool Ticked(HWND hDlg, int nId) { return IsDlgButtonChecked(hDlg, nId) == BST_CHECKED; }

void SetEditNumber(HWND hDlg, int nId, const char* pszFormat, double d)
{
    char sz[40];
    snprintf(sz, sizeof sz, pszFormat, d);
    SetDlgItemTextA(hDlg, nId, sz);
}

void CreateModelRows(OptionAnalysisState* s, HINSTANCE hInst)
{
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_DATE_CLASSES};
    InitCommonControlsEx(&icc);
    HWND hDlg = s->hDialog;
    auto make = [&](const char* pszClass, const char* pszText, DWORD dwStyle, DWORD dwEx, int nId) {
        HWND h = CreateWindowExA(dwEx, pszClass, pszText, WS_CHILD | dwStyle, 0, 0, 10, 10, hDlg, (HMENU)(INT_PTR)nId,
                                 hInst, nullptr);
        SendMessageA(h, WM_SETFONT, SendMessageA(hDlg, WM_GETFONT, 0, 0), FALSE);
        return h;
    };
    for (const ModelSide* p : {&kCallSide, &kPutSide}) {
        make("BUTTON", "Price Static", BS_AUTOCHECKBOX | WS_TABSTOP, 0, p->nPrice);
        make("BUTTON", "Exp Date", BS_AUTOCHECKBOX | WS_TABSTOP, 0, p->nDate);
        make("BUTTON", "Int. Rate", BS_AUTOCHECKBOX | WS_TABSTOP, 0, p->nRate);
        make("BUTTON", "Volatility", BS_AUTOCHECKBOX | WS_TABSTOP, 0, p->nVol);
        for (int nId : {p->nPriceEdit, p->nRateEdit, p->nVolEdit}) {
            HWND h = make("EDIT", "", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, nId);
            s_pfnEditProc = (WNDPROC)SetWindowLongPtrA(h, GWLP_WNDPROC, (LONG_PTR)NumericEditProc);
        }
        make(DATETIMEPICK_CLASSA, "", WS_TABSTOP | DTS_SHORTDATEFORMAT, 0, p->nDatePick);
        HWND hMode = make("COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, p->nMode);
        for (const char* psz : {"Custom", "Historic", "Implied"}) SendMessageA(hMode, CB_ADDSTRING, 0, (LPARAM)psz);
        SendMessageA(hMode, CB_SETCURSEL, VOL_MODE_IMPLIED, 0);
    }
    make("BUTTON", "Div. Amt", BS_AUTOCHECKBOX | WS_TABSTOP, 0, IDC_MR_DIV);
    HWND h = make("EDIT", "", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, IDC_MR_DIV_EDIT);
    s_pfnEditProc = (WNDPROC)SetWindowLongPtrA(h, GWLP_WNDPROC, (LONG_PTR)NumericEditProc);
    make("BUTTON", "Call", BS_AUTORADIOBUTTON, 0, IDC_MR_CALL);
    make("BUTTON", "Put", BS_AUTORADIOBUTTON, 0, IDC_MR_PUT);
    make("BUTTON", "Apply to Both", BS_PUSHBUTTON, 0, IDC_MR_BOTH);
}

// The inputs as the page keeps them shown in the controls.
void LoadModelOverrides(OptionAnalysisState* s)
{
    HWND hDlg = s->hDialog;
    for (const ModelSide* p : {&kCallSide, &kPutSide}) {
        bool bCall = p == &kCallSide;
        CheckDlgButton(hDlg, p->nPrice, (s->nOptionFlags & p->nBitPrice) ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(hDlg, p->nDate, (s->nOptionFlags & p->nBitDate) ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(hDlg, p->nVol, (s->nOptionFlags & p->nBitVol) ? BST_CHECKED : BST_UNCHECKED);
        if (s->nOptionFlags & p->nBitVol) SendDlgItemMessageA(hDlg, p->nMode, CB_SETCURSEL, VOL_MODE_CUSTOM, 0);
        float& fPrice = bCall ? s->fCallUnderlying : s->fPutUnderlying;
        if (!(s->nOptionFlags & p->nBitPrice)) fPrice = s->fLast;
        SetEditNumber(hDlg, p->nPriceEdit, "%0.2f", fPrice);
        EnableWindow(GetDlgItem(hDlg, p->nPriceEdit), (s->nOptionFlags & p->nBitPrice) != 0);
        float& fRate = bCall ? s->fRate : s->fPutRate;
        if (fRate <= 0) fRate = 0.01f;
        SetEditNumber(hDlg, p->nRateEdit, "%0.2f", fRate * 100);
        EnableWindow(GetDlgItem(hDlg, p->nRateEdit), Ticked(hDlg, p->nRate));
        EnableWindow(GetDlgItem(hDlg, p->nDatePick), (s->nOptionFlags & p->nBitDate) != 0);
        SetEditNumber(hDlg, p->nVolEdit, "%0.2f", bCall ? s->fVolatility : s->fPutVolatility);
        EnableWindow(GetDlgItem(hDlg, p->nVolEdit), (s->nOptionFlags & p->nBitVol) != 0);
    }
    SetEditNumber(hDlg, IDC_MR_DIV_EDIT, "%0.2f", s->fDividend);
    EnableWindow(GetDlgItem(hDlg, IDC_MR_DIV_EDIT), Ticked(hDlg, IDC_MR_DIV));
}

// Re-reads the inputs of one side (2 every call input, 4 every put input) or of the control named.
void ApplyModelOverride(OptionAnalysisState* s, int nSource)
{
    HWND hDlg = s->hDialog;
    int nBits = s->nOptionFlags & ~(OPTION_BIT_CALL_PRICE | OPTION_BIT_CALL_DATE | OPTION_BIT_CALL_VOL |
                                    OPTION_BIT_PUT_PRICE | OPTION_BIT_PUT_DATE | OPTION_BIT_PUT_VOL);
    for (const ModelSide* p : {&kCallSide, &kPutSide}) {
        if (Ticked(hDlg, p->nPrice)) nBits |= p->nBitPrice;
        if (Ticked(hDlg, p->nDate)) nBits |= p->nBitDate;
        if (Ticked(hDlg, p->nVol)) nBits |= p->nBitVol;
    }
    s->nOptionFlags = nBits;
    for (const ModelSide* p : {&kCallSide, &kPutSide}) {
        bool bCall = p == &kCallSide;
        int nWhole = bCall ? 2 : 4;
        auto names = [&](std::initializer_list<int> ids) {
            if (nSource == nWhole) return true;
            for (int id : ids)
                if (id == nSource) return true;
            return false;
        };
        if (names({p->nPrice, p->nPriceEdit})) {
            EnableWindow(GetDlgItem(hDlg, p->nPriceEdit), Ticked(hDlg, p->nPrice));
            if (Ticked(hDlg, p->nPrice)) (bCall ? s->fCallUnderlying : s->fPutUnderlying) = EditNumber(hDlg, p->nPriceEdit);
        }
        if (names({p->nDate, p->nDatePick})) {
            EnableWindow(GetDlgItem(hDlg, p->nDatePick), Ticked(hDlg, p->nDate));
            SYSTEMTIME st = {};
            int& nDays = bCall ? s->nCallExpiry : s->nPutExpiry;
            nDays = -1;   // the rows' own days to expiration
            if (Ticked(hDlg, p->nDate) && SendDlgItemMessageA(hDlg, p->nDatePick, DTM_GETSYSTEMTIME, 0, (LPARAM)&st) == GDT_VALID) {
                FILETIME ftPicked, ftNow;
                SYSTEMTIME now;
                GetLocalTime(&now);
                SystemTimeToFileTime(&st, &ftPicked);
                SystemTimeToFileTime(&now, &ftNow);
                nDays = ExpiryUnitsAhead(ftPicked, ftNow);
            }
        }
        if (names({p->nRate, p->nRateEdit})) {
            EnableWindow(GetDlgItem(hDlg, p->nRateEdit), Ticked(hDlg, p->nRate));
            if (Ticked(hDlg, p->nRate)) (bCall ? s->fRate : s->fPutRate) = EditNumber(hDlg, p->nRateEdit) / 100;
        }
        if (names({p->nVol, p->nVolEdit, p->nMode})) {
            bool bOn = Ticked(hDlg, p->nVol);
            EnableWindow(GetDlgItem(hDlg, p->nVolEdit), bOn);
            int& nMode = bCall ? s->nCallVolMode : s->nPutVolMode;
            if (bOn) {
                (bCall ? s->fVolatility : s->fPutVolatility) = EditNumber(hDlg, p->nVolEdit);
                if (nSource == p->nVol) nMode = VOL_MODE_CUSTOM;
            } else if (nSource == p->nVol) {
                nMode = nMode == VOL_MODE_HISTORIC ? VOL_MODE_HISTORIC : VOL_MODE_IMPLIED;
            }
            SendDlgItemMessageA(hDlg, p->nMode, CB_SETCURSEL, nMode, 0);
        }
    }
    if (nSource == IDC_MR_DIV || nSource == IDC_MR_DIV_EDIT) {
        EnableWindow(GetDlgItem(hDlg, IDC_MR_DIV_EDIT), Ticked(hDlg, IDC_MR_DIV));
        if (Ticked(hDlg, IDC_MR_DIV)) s->fDividend = EditNumber(hDlg, IDC_MR_DIV_EDIT);
    }
}

void OnVolatilityModeChange(OptionAnalysisState* s, int nBox)
{
    const ModelSide& p = nBox == IDC_MR_CALL_MODE ? kCallSide : kPutSide;
    int nMode = (int)SendDlgItemMessageA(s->hDialog, nBox, CB_GETCURSEL, 0, 0);
    if (nMode < 0) return;
    (nBox == IDC_MR_CALL_MODE ? s->nCallVolMode : s->nPutVolMode) = nMode;
    CheckDlgButton(s->hDialog, p.nVol, nMode == VOL_MODE_CUSTOM ? BST_CHECKED : BST_UNCHECKED);
    ApplyModelOverride(s, nBox);
}

// "Apply to Both": the shown side's ticks, texts, date and mode to the other side.
void CopyModelOverrides(OptionAnalysisState* s)
{
    HWND hDlg = s->hDialog;
    bool bFromCalls = Ticked(hDlg, IDC_MR_CALL);
    const ModelSide& a = bFromCalls ? kCallSide : kPutSide;
    const ModelSide& b = bFromCalls ? kPutSide : kCallSide;
    const int pairs[][2] = {{a.nPrice, b.nPrice}, {a.nRate, b.nRate}, {a.nDate, b.nDate}, {a.nVol, b.nVol}};
    for (const auto& pr : pairs) CheckDlgButton(hDlg, pr[1], IsDlgButtonChecked(hDlg, pr[0]));
    const int edits[][2] = {{a.nPriceEdit, b.nPriceEdit}, {a.nRateEdit, b.nRateEdit}, {a.nVolEdit, b.nVolEdit}};
    for (const auto& pr : edits) {
        char sz[33] = "";
        GetDlgItemTextA(hDlg, pr[0], sz, sizeof sz);
        SetDlgItemTextA(hDlg, pr[1], sz);
        EnableWindow(GetDlgItem(hDlg, pr[1]), IsWindowEnabled(GetDlgItem(hDlg, pr[0])));
    }
    SYSTEMTIME st;
    if (SendDlgItemMessageA(hDlg, a.nDatePick, DTM_GETSYSTEMTIME, 0, (LPARAM)&st) == GDT_VALID)
        SendDlgItemMessageA(hDlg, b.nDatePick, DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)&st);
    SendDlgItemMessageA(hDlg, b.nMode, CB_SETCURSEL, SendDlgItemMessageA(hDlg, a.nMode, CB_GETCURSEL, 0, 0), 0);
    (bFromCalls ? s->nPutVolMode : s->nCallVolMode) = bFromCalls ? s->nCallVolMode : s->nPutVolMode;
    ApplyModelOverride(s, bFromCalls ? 4 : 2);
}

// Shows the call row (6233), the put row (6213) or neither (0); "Div. Amt" stays with a side.
void ShowModelRows(OptionAnalysisState* s, int nWhich)
{
    HWND hDlg = s->hDialog;
    CheckDlgButton(hDlg, IDC_MR_CALL, nWhich == IDC_MR_CALL ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hDlg, IDC_MR_PUT, nWhich == IDC_MR_PUT ? BST_CHECKED : BST_UNCHECKED);
    for (const ModelSide* p : {&kCallSide, &kPutSide}) {
        bool bShow = (p == &kCallSide && nWhich == IDC_MR_CALL) || (p == &kPutSide && nWhich == IDC_MR_PUT);
        for (int nId : {p->nPrice, p->nDate, p->nRate, p->nVol, p->nPriceEdit, p->nDatePick, p->nRateEdit, p->nVolEdit, p->nMode})
            ShowWindow(GetDlgItem(hDlg, nId), bShow ? SW_SHOWNA : SW_HIDE);
    }
    if (nWhich != IDC_MR_PUT)
        for (int nId : {IDC_MR_DIV, IDC_MR_DIV_EDIT}) ShowWindow(GetDlgItem(hDlg, nId), nWhich ? SW_SHOWNA : SW_HIDE);
    for (int nId : {IDC_MR_CALL, IDC_MR_PUT, IDC_MR_BOTH}) ShowWindow(GetDlgItem(hDlg, nId), nWhich ? SW_SHOWNA : SW_HIDE);
}

void PlaceModelRows(OptionAnalysisState* s, int nBottom)
{
    HWND hDlg = s->hDialog;
    auto at = [&](int nId, int x, int y, int cx, int cy) {
        if (HWND h = GetDlgItem(hDlg, nId)) MoveWindow(h, x, y, cx, cy, TRUE);
    };
    const int xs[5] = {85, 187, 289, 391, 493};
    for (const ModelSide* p : {&kCallSide, &kPutSide}) {
        const int items[5] = {p->nPrice, p->nDate, p->nRate, p->nVol, IDC_MR_DIV};
        const int edits[5] = {p->nPriceEdit, p->nDatePick, p->nRateEdit, p->nVolEdit, IDC_MR_DIV_EDIT};
        for (int i = 0; i < 5; i++) {
            at(items[i], xs[i], nBottom - 63, 92, 18);
            at(edits[i], xs[i], nBottom - 43, 92, 20);
        }
        at(p->nMode, 391, nBottom - 23, 92, 100);
    }
    at(IDC_MR_CALL, 10, nBottom - 63, 60, 20);
    at(IDC_MR_PUT, 10, nBottom - 43, 60, 20);
    at(IDC_MR_BOTH, 5, nBottom - 23, 75, 20);
}

// ---- the page: colours, preferences and the page file ----

const int kColorKeyFirst = 14170;
const char* const kColorKeyNames[9] = {"AMEX", "CBOE", "ISE", "PHLX", "PSE", "BSE", "NDQ", "BAT", "C2O"};
const int kColorKeySlots[9] = {8, 7, 10, 11, 9, 16, 22, 36, 37};

// The program's default colour set of the window: black on white rows, the exchanges in their
// own text colours, the at-the-money rows in light yellows.
void DefaultOptionColors(tdViewParamsRec* p)
{
    memset(p, 0, sizeof *p);
    for (int i = 0; i < 40; i++) p->aText[i] = RGB(0, 0, 0), p->aBack[i] = RGB(255, 255, 255);
    p->aText[4] = RGB(192, 192, 192);                                    // grid
    p->aText[5] = RGB(0, 0, 0);                                          // focus rectangle
    p->aText[7] = RGB(0, 0, 160), p->aText[8] = RGB(0, 128, 0), p->aText[9] = RGB(128, 0, 128);
    p->aText[10] = RGB(160, 80, 0), p->aText[11] = RGB(0, 128, 128), p->aText[16] = RGB(128, 64, 0);
    p->aText[22] = RGB(64, 64, 160), p->aText[36] = RGB(96, 96, 0), p->aText[37] = RGB(0, 96, 96);
    p->aText[12] = RGB(0, 0, 0), p->aText[13] = RGB(0, 0, 255), p->aText[14] = RGB(255, 0, 0);
    p->aBack[15] = RGB(240, 240, 240);                                   // strike table
    p->aBack[18] = RGB(210, 210, 210);                                   // highlight row
    p->aBack[19] = RGB(255, 255, 160), p->aBack[20] = RGB(255, 255, 200), p->aBack[21] = RGB(255, 255, 225);
    p->aBack[39] = RGB(192, 192, 192);
    p->nFontHeight = 14;
    snprintf(p->szFace, sizeof p->szFace, "%s", "MS Sans Serif");
}

// The strike rows' colour: slot 23 + ((bar position - 1) mod 6) for an expiration on the bar,
// slot 39 (black on grey) for one that is not.
int StrikeRowSlot(OptionAnalysisState* s, int nExp)
{
    StrikeBarData* d = StrikeBarOf(s->hBar);
    int nPos = 0;
    if (d)
        for (int id = IDC_OA_BAR_FIRST; id <= IDC_OA_BAR_LAST; id++) {
            StrikeBarItem* it = FindStrikeBarItem(d, id);
            if (!it) break;
            if (it->nValue == nExp) {
                nPos = id - IDC_OA_BAR_FIRST + 1;
                break;
            }
        }
    return nPos ? 23 + (nPos - 1) % 6 : 39;
}

void ApplyOptionColors(OptionAnalysisState* s)
{
    tdViewParamsRec& c = s->colors;
    for (int i = 0; i < 6; i++) c.aText[23 + i] = RGB(0, 0, 0), c.aBack[23 + i] = kExpirationColors[i];
    c.aText[39] = RGB(0, 0, 0), c.aBack[39] = RGB(192, 192, 192);
    for (tdWinTableRec* t : {s->pCalls, s->pPuts, s->pStrikes}) {
        if (!t) continue;
        WtSetColorPair(t, WT_COLOR_DEFAULT, 2, c.aText[0], (int)c.aBack[0]);
        WtSetColorPair(t, WT_COLOR_FOCUSRECT, 1, c.aText[5], 0);
        WtSetColorPair(t, WT_COLOR_GRID, 1, c.aText[4], 0);
        WtSetColorPair(t, WT_COLOR_HIGHLIGHT, 2, c.aText[18], (int)c.aBack[18]);
        for (int i = 0; i <= 39; i++) WtSetColorIndexColors(t, i, c.aText[i], c.aBack[i]);
        if (t != s->pStrikes) {
            int nOptions = WtGet(t, WT_TBL_OPTIONS, 0, nullptr);
            WtSetOptions(t, s->prefs.bAtTheMoney ? nOptions | 0x20 : nOptions & ~0x20);
        }
    }
    if (s->pStrikes) {
        int n = WtGet(s->pStrikes, WT_ROW_COUNT, 0, nullptr);
        for (int i = 0; i < n; i++) {
            tdStrikeRow r;
            int nPhys = WtDo(s->pStrikes, WT_ROW_READAT, i, &r);
            if (nPhys < 0) continue;
            int nSlot = StrikeRowSlot(s, r.lExpDate);
            r.Reserved = (int)c.aBack[nSlot];
            WtDo(s->pStrikes, WT_ROW_WRITEAT, i, &r);
            WtSet(s->pStrikes, WT_ROW_COLOR, nPhys, nSlot, 0);
        }
    }
    HighlightAtTheMoney(s);
    for (HWND h : s->ahKeys)
        if (h) InvalidateRect(h, nullptr, TRUE);
    if (s->hDialog) InvalidateRect(s->hDialog, nullptr, TRUE);
}

// The at-the-money marking: in each expiration group the strikes around the underlying's last
// price take the colour slots 19 (the band), 20 (one strike away) and 21 (two away); the rows
// keep the slot's background in their Reserved word. With the marking off every row has slot 0.
void HighlightAtTheMoney(OptionAnalysisState* s)
{
    if (!s->pStrikes || !s->pCalls || !s->pPuts) return;
    int n = WtGet(s->pStrikes, WT_ROW_COUNT, 0, nullptr);
    std::vector<tdStrikeRow> rows((size_t)(n > 0 ? n : 0));
    for (int i = 0; i < n; i++)
        if (WtDo(s->pStrikes, WT_ROW_READ, i, &rows[i]) < 0) memset(&rows[i], 0, sizeof rows[i]);
    float fLast = s->fLast;
    for (int g = 0; g < n;) {
        int e = g;
        while (e < n && rows[e].lExpDate == rows[g].lExpDate) e++;
        // The band: the first strike from the group's second row on above the last, and the one
        // before it (the second row's own at the second row).
        for (int j = g + 1; j < e; j++)
            if (rows[j].Strike > fLast) {
                s->fBandHigh = rows[j].Strike;
                s->fBandLow = j == g + 1 ? rows[j].Strike : rows[j - 1].Strike;
                break;
            }
        float fLow = s->fBandLow, fHigh = s->fBandHigh;
        float fUp1 = fHigh, fUp2, fDown1 = fLow, fDown2;
        int k = g;
        while (k < e && rows[k].Strike <= fHigh) k++;
        if (k < e) fUp1 = rows[k].Strike;
        fUp2 = fUp1;
        while (k < e && rows[k].Strike <= fUp1) k++;
        if (k < e) fUp2 = rows[k].Strike;
        k = e - 1;
        while (k >= g && rows[k].Strike >= fLow) k--;
        if (k >= g) fDown1 = rows[k].Strike;
        fDown2 = fDown1;
        while (k >= g && rows[k].Strike >= fDown1) k--;
        if (k >= g) fDown2 = rows[k].Strike;
        for (int i = g; i < e; i++) {
            float f = rows[i].Strike;
            int nSlot = 0;
            if (s->prefs.bAtTheMoney) {
                if (f == fLow || f == fHigh) nSlot = 19;
                else if (f == fUp1 || f == fDown1) nSlot = 20;
                else if (f == fUp2 || f == fDown2) nSlot = 21;
            }
            for (tdWinTableRec* t : {s->pCalls, s->pPuts}) {
                tdOptionRow r;
                if (WtDo(t, WT_ROW_READ, i, &r) < 0) continue;
                r.Reserved = (int)s->colors.aBack[nSlot];
                WtDo(t, WT_ROW_WRITE, i, &r);
                WtSet(t, WT_ROW_COLOR, i, nSlot, 0);
                SchemeRow(s, t, i);
            }
        }
        g = e;
    }
}

void ApplyOptionPreferences(OptionAnalysisState* s)
{
    for (tdWinTableRec* t : {s->pCalls, s->pPuts}) {
        if (!t) continue;
        int nOptions = WtGet(s->pCalls, WT_TBL_OPTIONS, 0, nullptr);
        WtSetOptions(t, s->prefs.bRemoveHighlight ? nOptions & ~WT_OPT_HIGHLIGHT : nOptions | WT_OPT_HIGHLIGHT);
    }
    for (int id : {6190, 6191, 6192})
        if (HWND h = GetDlgItem(s->hDialog, id)) ShowWindow(h, s->prefs.bExpirationBar ? SW_SHOWNA : SW_HIDE);
    SetOptionPagePrefs(&s->defaults, nullptr, s->prefs);
    bool bRowsShown = Ticked(s->hDialog, IDC_MR_CALL) || Ticked(s->hDialog, IDC_MR_PUT);
    if (!s->prefs.bTheoreticals) ShowModelRows(s, 0);
    else if (!bRowsShown) ShowModelRows(s, IDC_MR_CALL);
    ApplyOptionColors(s);
    Layout(s);
}

// The window's placement in its frame (the host view's normal rectangle).
void StorePlacement(OptionAnalysisState* s, tdViewSettingsRec* p)
{
    WINDOWPLACEMENT wp = {sizeof wp};
    if (!s->hHost || !GetWindowPlacement(s->hHost, &wp)) return;
    p->nLeft = wp.rcNormalPosition.left, p->nTop = wp.rcNormalPosition.top;
    p->nWidth = wp.rcNormalPosition.right - wp.rcNormalPosition.left;
    p->nHeight = wp.rcNormalPosition.bottom - wp.rcNormalPosition.top;
}

void SplitterRects(OptionAnalysisState* s, RECT* prcCall, RECT* prcPut)
{
    *prcCall = *prcPut = RECT{0, 0, 0, 0};
    HWND hCall = GetDlgItem(s->hDialog, IDC_OA_CALL_TABLE), hPut = GetDlgItem(s->hDialog, IDC_OA_PUT_TABLE);
    RECT rc;
    if (hCall && GetWindowRect(hCall, &rc)) {
        MapWindowPoints(nullptr, s->hDialog, (POINT*)&rc, 2);
        *prcCall = RECT{rc.right, rc.top, rc.right + 3, rc.bottom};
    }
    if (hPut && GetWindowRect(hPut, &rc)) {
        MapWindowPoints(nullptr, s->hDialog, (POINT*)&rc, 2);
        *prcPut = RECT{rc.left - 3, rc.top, rc.left, rc.bottom};
    }
}

// The four table settings files of "Set as Default": the three option tables and the
// underlying's quote row (which keeps its quote page settings, kind 3).
void SaveDefaultTableFiles(OptionAnalysisState* s)
{
    if (s->pCalls) WtSaveSettings(s->pCalls, "OPTIONS.OC1", 0);
    if (s->pPuts) WtSaveSettings(s->pPuts, "OPTIONS.OP1", 0);
    if (s->pStrikes) WtSaveSettings(s->pStrikes, "OPTIONS.OS1", 0);
    if (s->pQuote) WtSaveSettings(s->pQuote, "OPTCQT.OC1", 3);
}

bool FileExists(const char* pszName) { return GetFileAttributesA(pszName) != INVALID_FILE_ATTRIBUTES; }

// The default table settings files; a strike or quote file that is no settings block is a table
// layout of the older kind, read as such (after an older strike layout the tables' options and
// the at-the-money marking start again from their defaults).
void LoadDefaultTableFiles(OptionAnalysisState* s)
{
    if (s->pCalls) WtLoadSettings(s->pCalls, "OPTIONS.OC1", 2);
    if (s->pPuts) WtLoadSettings(s->pPuts, "OPTIONS.OP1", 2);
    if (s->pStrikes && WtLoadSettings(s->pStrikes, "OPTIONS.OS1", 2) < 0 && FileExists("OPTIONS.OS1")) {
        LoadTableLayoutFile(s->pStrikes, "OPTIONS.OS1", kOptionViewType);
        for (tdWinTableRec* t : {s->pCalls, s->pPuts})
            if (t) WtSetOptions(t, g_Host.nInstallType == 1 ? 260 : 452);
        s->prefs.bAtTheMoney = false;
        SetOptionPagePrefs(&s->defaults, nullptr, s->prefs);
        ApplyOptionPreferences(s);
    }
    if (s->pQuote && FileExists("OPTCQT.OC1") && WtLoadSettings(s->pQuote, "OPTCQT.OC1", 3) < 0)
        LoadTableLayoutFile(s->pQuote, "OPTCQT.OC1", kOptionViewType);
}

bool WriteOptionPageFileOf(OptionAnalysisState* s, const char* pszPath, const char* pszPageSymbol = nullptr)
{
    OptionPageFile f;
    f.Colors = s->colors;
    TradeDefaultsCopy(&f.Defaults, &s->defaults);
    SetOptionPagePrefs(&f.Defaults, &f.Model.bPageSwitches, s->prefs);
    f.Page.nLinkGroup = s->nSymbolLink;
    snprintf(f.Page.szName, sizeof f.Page.szName, "%s", pszPageSymbol ? pszPageSymbol : s->szSymbol);
    f.Page.nViewType = (ViewType)20;
    f.Page.nOrderEntryShown = s->pPane && !s->bPaneHidden ? 1 : 0;
    int nBits = s->nOptionFlags;
    if (s->fCallUnderlying == 0) nBits &= ~OPTION_BIT_CALL_PRICE;
    if (s->fPutUnderlying == 0) nBits &= ~OPTION_BIT_PUT_PRICE;
    f.Page.nOptionFlags = nBits;
    f.Page.nOptionLinkLetter = s->nOptionsLink;
    StorePlacement(s, &f.Page);
    f.Model.fCallUnderlying = s->fCallUnderlying, f.Model.fPutUnderlying = s->fPutUnderlying;
    f.Model.fCallRate = s->fRate, f.Model.fPutRate = s->fPutRate;
    f.Model.fCallVolatility = s->fVolatility / 100, f.Model.fPutVolatility = s->fPutVolatility / 100;
    f.Model.fDividend = s->fDividend;
    SplitterRects(s, &f.rcCallSplit, &f.rcPutSplit);
    f.bStandardOn = s->bStandardOnly ? 1 : 0;
    f.bOrderEntry = (uint8_t)f.Page.nOrderEntryShown;
    memset(f.szFilter, 0, sizeof f.szFilter);
    snprintf(f.szFilter, sizeof f.szFilter, "%i", s->nFilter);
    return WriteOptionPage(pszPath, &f);
}

// Reads a page file into the window: what was read whole takes effect; a file that ends before
// the splitters gets the default display choices. False when there is no file.
bool ReadOptionPageFileOf(OptionAnalysisState* s, const char* pszPath, bool bPlace, bool bLinks)
{
    OptionPageFile f;
    f.Colors = s->colors;
    int n = ReadOptionPage(pszPath, &f);
    if (n < 0) return false;
    if (n >= OPP_COLORS) s->colors = f.Colors;
    if (n >= OPP_PAGE) {
        s->nOptionFlags = f.Page.nOptionFlags;
        bool bTabHosted = g_Host.pfnIsTabHosted && g_Host.pfnIsTabHosted(s->hHost);
        if (s->pPane && !bTabHosted) s->bPaneHidden = !(f.Page.nOrderEntryShown & 1);
        if (bPlace && f.Page.nWidth > 0 && f.Page.nHeight > 0 && s->hHost)
            SetWindowPos(s->hHost, nullptr, f.Page.nLeft, f.Page.nTop, f.Page.nWidth, f.Page.nHeight,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        if (bLinks) {
            s->nSymbolLink = CheckedLinkLetter(f.Page.nLinkGroup);
            s->nOptionsLink = CheckedLinkLetter(f.Page.nOptionLinkLetter);
        }
    }
    if (n >= OPP_MODEL) {
        s->fCallUnderlying = f.Model.fCallUnderlying, s->fPutUnderlying = f.Model.fPutUnderlying;
        if (f.Model.fCallRate > 0) s->fRate = f.Model.fCallRate;
        if (f.Model.fPutRate > 0) s->fPutRate = f.Model.fPutRate;
        if (f.Model.fCallVolatility > 0) s->fVolatility = f.Model.fCallVolatility * 100;
        if (f.Model.fPutVolatility > 0) s->fPutVolatility = f.Model.fPutVolatility * 100;
        s->fDividend = f.Model.fDividend;
        TradeDefaults td;
        TradeDefaultsInit(&td);
        memcpy(&td.Flat, f.Model.abTradeDefaults, sizeof td.Flat);
        GetOptionPagePrefs(&td, f.Model.bPageSwitches, &s->prefs);
        SetOptionPagePrefs(&s->defaults, nullptr, s->prefs);
    }
    if (n >= OPP_MODEL && n < OPP_CALL_SPLIT) {
        // No splitters: the display choices of a new window.
        s->prefs.bExpirationBar = true, s->prefs.bColorKey = false, s->prefs.bRootQuote = true;
        s->prefs.bTheoreticals = true;
    }
    s->bStandardOnly = n >= OPP_STANDARD && f.bStandardOn == 1;
    if (n >= OPP_ORDER_ENTRY && s->pPane && !(g_Host.pfnIsTabHosted && g_Host.pfnIsTabHosted(s->hHost)))
        s->bPaneHidden = f.bOrderEntry != 1;
    s->nFilter = n >= OPP_FILTER ? ParseExpirationFilter(f.szFilter, sizeof f.szFilter) : 7;
    // The analytics library prices with its own volatilities: no model input rows beside it.
    if (s->pCalc && s_bAnalyticsPermitted) s->prefs.bTheoreticals = false;
    if (s->pPane) ShowWindow(s->pPane->Window(), s->bPaneHidden ? SW_HIDE : SW_SHOW);
    SetDlgItemTextA(s->hDialog, IDC_OA_ST_TOGGLE, s->bStandardOnly ? "ST ON" : "ST OFF");
    LoadModelOverrides(s);
    ApplyOptionPreferences(s);
    return true;
}

// "Original Defs": the built-in colours, columns, options and inputs.
void ResetOptionDefaults(OptionAnalysisState* s)
{
    DefaultOptionColors(&s->colors);
    s->colors.nFontHeight = 15;
    snprintf(s->colors.szFace, sizeof s->colors.szFace, "%s", "Arial");
    static const uint32_t kSideColumns[] = {16052, 16008, 16012, 16016, 16020, 16032, 1071, 1084,
                                            1085, 1086, 1088, 1089, 1090, 1091, 1092};
    static const uint32_t kStrikeColumns[] = {1068, 1070, 16008, 1072, 16088};
    for (tdWinTableRec* t : {s->pCalls, s->pPuts, s->pStrikes}) {
        if (!t) continue;
        bool bStrike = t == s->pStrikes;
        const uint32_t* pIds = bStrike ? kStrikeColumns : kSideColumns;
        size_t nIds = bStrike ? sizeof kStrikeColumns / sizeof *kStrikeColumns : sizeof kSideColumns / sizeof *kSideColumns;
        ShowColumnsInOrder(t, pIds, nIds);
        if (!bStrike) WtSetOptions(t, g_Host.nInstallType == 1 ? 260 : 452);
    }
    s->fRate = s->fPutRate = 0.01f;
    s->fVolatility = s->fPutVolatility = 20;
    s->fDividend = 0;
    s->nOptionFlags = 0;
    s->prefs = OptionPagePrefs();
    s->prefs.bDblClickSpread = false, s->prefs.bCalculateGreeks = false, s->prefs.bRemoveHighlight = false;
    s->prefs.bAtTheMoney = false;
    for (int nId : {IDC_MR_CALL_PRICE, IDC_MR_CALL_DATE, IDC_MR_CALL_VOL, IDC_MR_PUT_PRICE, IDC_MR_PUT_DATE, IDC_MR_PUT_VOL})
        CheckDlgButton(s->hDialog, nId, BST_UNCHECKED);
    LoadModelOverrides(s);
    ApplyOptionPreferences(s);
}

// "Colors": the colours dialogs over a copy of the window's colour set, with the at-the-money
// marking; OK takes both.
void ShowOptionColorsDialog(OptionAnalysisState* s)
{
    tdViewParamsRec work = s->colors;
    tdColorSetupRec req;
    memset(&req, 0, sizeof req);
    req.pParams = &work;
    snprintf(req.szItemFile, sizeof req.szItemFile, "%s", kOptionColorFile);
    snprintf(req.szCaption, sizeof req.szCaption, "%s", "Option Analysis Window: Setup Colors");
    snprintf(req.aszOptionLabel[0], sizeof req.aszOptionLabel[0], "%s", "Background Gradient");
    snprintf(req.aszOptionLabel[1], sizeof req.aszOptionLabel[1], "%s", "Highlight At the Money");
    const int kMarkingWord = 10;   // option word 98 of the block: the marking while the dialog runs
    req.anOptionIndex[1] = kMarkingWord;
    req.anOptionState[1] = s->prefs.bAtTheMoney ? 1 : 0;
    *ColorOptionWord(&work, kMarkingWord) = s->prefs.bAtTheMoney ? 1 : 0;
    if (RunColorSetup(s->hDialog, &req) != 1) return;
    s->colors = work;
    s->prefs.bAtTheMoney = *ColorOptionWord(&work, kMarkingWord) != 0;
    SetOptionPagePrefs(&s->defaults, nullptr, s->prefs);
    ApplyOptionColors(s);
}

void LoadColorPreset(OptionAnalysisState* s, int nPreset)
{
    DefaultOptionColors(&s->colors);
    if (nPreset == OA_CMD_BASIC_COLORS) s->colors.aText[0] = RGB(0, 0, 0), s->colors.aBack[0] = RGB(0, 0, 255);
    if (nPreset == OA_CMD_EXTENDED_COLORS) s->colors.aText[0] = RGB(0, 0, 0), s->colors.aBack[0] = RGB(0, 94, 196);
    ApplyOptionColors(s);
}

// ---- desktop layouts ----

const char* CurrentLayoutName()
{
    if (s_LayoutHost.pfnLayoutName) return s_LayoutHost.pfnLayoutName();
    return g_Host.pfnCurrentLayoutName ? g_Host.pfnCurrentLayoutName() : nullptr;
}

void TablesOf(OptionAnalysisState* s, tdWinTableRec* apTables[OPTION_TABLE_SECTIONS])
{
    apTables[0] = s->pCalls, apTables[1] = s->pPuts, apTables[2] = s->pStrikes, apTables[3] = s->pQuote;
}

// A window restored from a desktop layout: its page file, then its table settings; false when
// either is missing (the caller then reads the user's defaults).
bool LoadOptionWindowState(OptionAnalysisState* s)
{
    char szPage[MAX_PATH], szTables[MAX_PATH];
    const char* pszLayout = CurrentLayoutName();
    if (!OptionLayoutFileName("OAW", pszLayout, s->nLayoutNumber, szPage, sizeof szPage) ||
        !OptionLayoutFileName("OAWWT", pszLayout, s->nLayoutNumber, szTables, sizeof szTables))
        return false;
    if (GetFileAttributesA(szTables) == INVALID_FILE_ATTRIBUTES || !ReadOptionPageFileOf(s, szPage, false, true)) return false;
    tdWinTableRec* apTables[OPTION_TABLE_SECTIONS];
    TablesOf(s, apTables);
    return ReadOptionTableSettings(szTables, apTables);
}

// The window's state for a desktop layout being saved (5096, 5011): its two files named by its
// handle, which becomes its layout number, and its record in the layout's store; with all
// tables, the four default table settings files too. -1 when the store cannot be opened.
int SaveOptionWindowState(OptionAnalysisState* s, bool bAllTables)
{
    const char* pszLayout = CurrentLayoutName();
    char szStore[MAX_PATH];
    VfmFile* pStore = OptionLayoutStoreName(pszLayout, szStore, sizeof szStore) ? VfmOpen(szStore) : nullptr;
    if (!pStore) {
        LogEvent("Option Analysis Window: the layout store %s could not be opened; the window state is not saved",
                 szStore[0] ? szStore : "(none)");
        return -1;
    }
    VfmClose(pStore);
    uint32_t nNumber = (uint32_t)(uintptr_t)s->hHost;
    char szSymbol[32];
    snprintf(szSymbol, sizeof szSymbol, "%s", s->szSymbol);
    CutHistorySuffix(szSymbol, s_LayoutHost.pfnHistorySuffix ? s_LayoutHost.pfnHistorySuffix() : nullptr);
    char szPage[MAX_PATH], szTables[MAX_PATH];
    int nResult = 0;
    if (OptionLayoutFileName("OAW", pszLayout, nNumber, szPage, sizeof szPage) &&
        OptionLayoutFileName("OAWWT", pszLayout, nNumber, szTables, sizeof szTables)) {
        tdWinTableRec* apTables[OPTION_TABLE_SECTIONS];
        TablesOf(s, apTables);
        TakeOffColorSchemes(s);
        bool bTables = WriteOptionTableSettings(szTables, apTables);
        PutBackColorSchemes(s);
        if (bTables && WriteOptionPageFileOf(s, szPage, szSymbol)) nResult = 1;
    }
    if (!nResult) LogEvent("Option Analysis Window: the layout files of window %08x could not be written", (unsigned)nNumber);
    char szRecord[64];
    OptionStoreRecordName(szSymbol, (long)(int32_t)nNumber, szRecord, sizeof szRecord);
    if (!WriteOptionStoreRecord(szStore, szRecord, s->colors, &s->defaults))
        LogEvent("Option Analysis Window: the layout record %s could not be written", szRecord);
    s->nLayoutNumber = nNumber;
    if (s_LayoutHost.pfnSaved) s_LayoutHost.pfnSaved(s->hHost, (int)nNumber, szSymbol);
    if (bAllTables) SaveDefaultTableFiles(s);
    return nResult;
}

// The strike table's volatility: the library's fitted one while the analytics library prices
// the tables, else the model's; a table showing neither is left so.
void ShowStrikeVolatilityColumn(OptionAnalysisState* s)
{
    tdWinTableRec* t = s->pStrikes;
    int nVol = t ? WtFindColumn(t, kFieldVolatility, 0) : -1, nFitted = t ? WtFindColumn(t, kFieldFittedVol, 0) : -1;
    if (nVol < 0 || nFitted < 0) return;
    auto shown = [&](int nCol) { return (WtGet(t, WT_COL_FLAGS, nCol, nullptr) & WT_CF_HIDDEN) == 0; };
    bool bLibrary = s->pCalc && s_bAnalyticsPermitted;
    int nShow = -1, nHide = -1;
    if (bLibrary && shown(nVol)) nShow = nFitted, nHide = nVol;
    else if (!bLibrary && shown(nFitted)) nShow = nVol, nHide = nFitted;
    if (nShow < 0) return;
    WtSet(t, WT_COL_SETFLAGS, nHide, WT_CF_HIDDEN, 0);
    WtSet(t, WT_COL_CLEARFLAGS, nShow, WT_CF_HIDDEN, 0);
}

// A restored window's record in the layout's store: its colour set and its trade defaults.
void ReadOptionStoreRecordOf(OptionAnalysisState* s)
{
    char szStore[MAX_PATH], szRecord[64];
    if (!OptionLayoutStoreName(CurrentLayoutName(), szStore, sizeof szStore)) return;
    OptionStoreRecordName(s->szLayoutSymbol, (long)(int32_t)s->nLayoutNumber, szRecord, sizeof szRecord);
    int n = ReadOptionStoreRecord(szStore, szRecord, &s->colors, &s->defaults);
    if (n == 0) LogEvent("Option Analysis Window: no layout record %s in %s", szRecord, szStore);
}

// Settings of a new window: the colour-key file, then the user's default page file and table
// settings, else the built-in defaults.
void InitOptionSettings(OptionAnalysisState* s)
{
    WriteOptionColorFile(nullptr);
    RenameOldOptionFiles(CurrentLayoutName());
    DefaultOptionColors(&s->colors);
    // A window of a desktop layout reads its own files, once.
    bool bFromLayout = s->bFromLayout;
    s->bFromLayout = false;
    if (bFromLayout) ReadOptionStoreRecordOf(s);
    if (bFromLayout && LoadOptionWindowState(s)) {
    } else if (ReadOptionPageFileOf(s, kOptionPageFile, true, true)) {
        LoadDefaultTableFiles(s);
    } else {
        LoadModelOverrides(s);
        ApplyOptionPreferences(s);
    }
    ShowStrikeVolatilityColumn(s);
}

void ShowOptionPreferences(OptionAnalysisState* s)
{
    OptionPagePrefs prefs = s->prefs;
    if (s->pCalls) prefs.bRemoveHighlight = !(WtGet(s->pCalls, WT_TBL_OPTIONS, 0, nullptr) & WT_OPT_HIGHLIGHT);
    if (ShowOptionSetupDlg(s->hDialog, &prefs, s_bSpreadTicketRight, s->pCalc && s_bAnalyticsPermitted) != IDOK) return;
    s->prefs = prefs;
    ApplyOptionPreferences(s);
}

// The three option tables printed, each as a document named by the page symbol.
void PrintOptionTables(OptionAnalysisState* s)
{
    for (tdWinTableRec* t : {s->pCalls, s->pStrikes, s->pPuts}) {
        if (!t) continue;
        tdWtPrintOptions opt;
        memset(&opt, 0, sizeof opt);
        opt.size = sizeof opt;
        opt.docName = "WinTable Document";
        opt.title = s->szSymbol;
        WtPrintTable(t, nullptr, &opt);
    }
}

// The link items' texts and checks in the three tables' menus.
void RefreshLinkItems(OptionAnalysisState* s)
{
    char szSymbol[40], szOptions[40];
    snprintf(szSymbol, sizeof szSymbol, "Link Symbol to Group %c", s->nSymbolLink ? (char)s->nSymbolLink : ' ');
    snprintf(szOptions, sizeof szOptions, "Link Options to Group %c", s->nOptionsLink ? (char)s->nOptionsLink : ' ');
    if (!s->nSymbolLink) szSymbol[strlen(szSymbol) - 1] = 0, strcat(szSymbol, " ");
    for (tdWinTableRec* t : {s->pCalls, s->pPuts, s->pStrikes}) {
        if (!t) continue;
        WtSetMenuItemText(t, OA_CMD_MENU_SETUP, OA_CMD_LINK_SYMBOL, szSymbol);
        WtSetMenuItemText(t, OA_CMD_MENU_SETUP, OA_CMD_LINK_OPTIONS, szOptions);
        WtSetMenuItemState(t, OA_CMD_MENU_SETUP, OA_CMD_LINK_SYMBOL, s->nSymbolLink ? MF_CHECKED : MF_UNCHECKED);
        WtSetMenuItemState(t, OA_CMD_MENU_SETUP, OA_CMD_LINK_OPTIONS, s->nOptionsLink ? MF_CHECKED : MF_UNCHECKED);
    }
}

// ---- spread ticket legs ----

const uint32_t kFieldBid = 16016, kFieldBidSize = 16024, kFieldCBidSize = 17292;
const uint32_t kFieldAsk = 16020, kFieldAskSize = 16028, kFieldLast = 16012, kFieldLastSize = 16208;

// The focused cell of a table: its physical row and its column's field id; false without one.
bool FocusedCell(tdWinTableRec* t, int* pnPhys, uint32_t* pnField)
{
    tdWtCellPos pos = {};
    if (!t || WtGetCellPos(t, WT_CELL_FOCUS, &pos) < 0 || pos.row < 0) return false;
    std::vector<BYTE> buf(1024);
    int nPhys = WtDo(t, WT_ROW_READAT, pos.row, buf.data());
    if (nPhys < 0) return false;
    tdWtColumnRec* c = WtGetColumnRec(t, 0, WtFocusColumnIndex(t));
    *pnPhys = nPhys;
    *pnField = c ? c->fieldId : 0;
    return true;
}

// One option row as a leg: the root from its strike row, else the underlying (with neither,
// none); an expiration whose month is not 1 to 12 gives none.
bool BuildRowLeg(OptionAnalysisState* s, bool bCall, int nPhys, const char* pszSide, TradeStrategyRec* pRec)
{
    tdOptionRow r;
    if (WtDo(bCall ? s->pCalls : s->pPuts, WT_ROW_READ, nPhys, &r) < 0 || !r.szSymbol[0]) return false;
    int nMonth = r.lExpDate / 100 % 100;
    if (nMonth < 1 || nMonth > 12) return false;
    tdStrikeRow k;
    char szRoot[32] = "";
    if (WtDo(s->pStrikes, WT_ROW_READ, nPhys, &k) >= 0) snprintf(szRoot, sizeof szRoot, "%.*s", (int)sizeof k.Root, k.Root);
    if (!szRoot[0]) snprintf(szRoot, sizeof szRoot, "%s", s->szSymbol);
    if (!szRoot[0]) return false;
    return BuildTradeStrategyRec(pRec, &r, szRoot, pszSide, 10) == 1;
}

void SendLeg(HWND hTicket, TradeStrategyRec* pRec, const char* pszValue)
{
    if (!hTicket) return;
    PaneEventRec e = {nullptr, 0, 0, reinterpret_cast<intptr_t>(pszValue), reinterpret_cast<intptr_t>(pRec)};
    SendMessageA(hTicket, 1824, TICKET_EVENT_NEW_LEG, reinterpret_cast<LPARAM>(&e));
}

// "Launch Spread Ticket" (bNew) and "Add Leg to Active Ticket" from a call or put table: the
// focused row as a leg, "SO" on a bid column and "BO" otherwise.
void SendFocusedLeg(OptionAnalysisState* s, tdWinTableRec* t, bool bNew)
{
    int nPhys;
    uint32_t nField;
    if (!s_pfnTicketHook || !FocusedCell(t, &nPhys, &nField)) return;
    const char* pszSide = nField == kFieldBid || nField == kFieldBidSize || nField == kFieldCBidSize ? "SO" : "BO";
    TradeStrategyRec rec;
    if (!BuildRowLeg(s, t == s->pCalls, nPhys, pszSide, &rec)) return;
    SendLeg(s_pfnTicketHook(bNew), &rec, nullptr);
}

// A double click on a call or put cell: a spread ticket with the row when the trader has the
// right and chose it in the setup, otherwise the option order ticket for the cell.
void OnOptionCellDoubleClick(OptionAnalysisState* s, tdWinTableRec* t)
{
    if (s_bSpreadTicketRight && s->prefs.bDblClickSpread) {
        SendFocusedLeg(s, t, true);
        return;
    }
    int nPhys;
    uint32_t nField;
    tdOptionRow r;
    if (!s_pfnOrderTicketHook || !FocusedCell(t, &nPhys, &nField) || WtDo(t, WT_ROW_READ, nPhys, &r) < 0) return;
    r.szSymbol[sizeof r.szSymbol - 1] = 0;
    if (!r.szSymbol[0]) return;
    // The exchange of the option's quote.
    int nSlot = IsSymbolIndex(r.iTmp) ? OptionExchangeSlot(QBuf[r.iTmp].XChange[0]) : 0;
    OptionCellTicket k;
    MakeOptionCellTicket(&r, nField, nSlot, g_Host.nInstallType, s_szFirmExchange, &k);
    s_pfnOrderTicketHook(s->hDialog, k);
}

// A symbol the trader entered goes to the window's symbol link group, when it has one.
void PublishUnderlying(OptionAnalysisState* s, const char* pszSymbol)
{
    if (s->nSymbolLink && pszSymbol[0] && g_Host.pfnBroadcastGroupSymbol)
        g_Host.pfnBroadcastGroupSymbol(pszSymbol, (char)s->nSymbolLink);
}

// A click on a call or put cell: the cell is remembered for the order entry pane, which, when
// shown, takes the row's option with the price of the clicked side; the option goes to the
// options link group when it is not the one published last.
void OnOptionCellClick(OptionAnalysisState* s, tdWinTableRec* t)
{
    int nPhys;
    uint32_t nField;
    tdOptionRow r;
    if (!FocusedCell(t, &nPhys, &nField) || WtDo(t, WT_ROW_READ, nPhys, &r) < 0) return;
    r.szSymbol[sizeof r.szSymbol - 1] = 0;
    OptionClickedCell& c = s->clicked;
    memset(&c, 0, sizeof c);
    c.bCall = t == s->pCalls;
    c.nRow = nPhys;
    c.nField = nField;
    c.nSide = nField == kFieldBid || nField == kFieldBidSize ? 1 : nField == kFieldAsk || nField == kFieldAskSize ? 2 : 0;
    c.fPrice = nField == kFieldBid || nField == kFieldBidSize ? r.fBid
               : nField == kFieldAsk || nField == kFieldAskSize ? r.fAsk
               : nField == kFieldLast || nField == kFieldLastSize ? r.fLast : 0;
    int nSlot = IsSymbolIndex(r.iTmp) ? OptionExchangeSlot(QBuf[r.iTmp].XChange[0]) : 0;
    snprintf(c.szExchange, sizeof c.szExchange, "%.3s", OptionSlotExchange(nSlot));
    c.fDelta = (float)r.Opm.Delta;
    snprintf(c.szSymbol, sizeof c.szSymbol, "%s", r.szSymbol);
    if (s->pPane && !s->bPaneHidden && IsSymbolIndex(r.iTmp)) s->pPane->OnTicketCommand(OE_CMD_SYMBOL, c.nSide, r.iTmp);
    if (s->nOptionsLink && r.szSymbol[0] && strcmp(r.szSymbol, s->szPublished) != 0 && g_Host.pfnBroadcastGroupSymbol) {
        snprintf(s->szPublished, sizeof s->szPublished, "%s", r.szSymbol);
        g_Host.pfnBroadcastGroupSymbol(r.szSymbol, (char)s->nOptionsLink);
    }
}

// "Launch Conv/Rev Ticket" on an arbitrage column of the strike table: a new ticket with the
// strike's call and put and the underlying. "Rev Arb" and "C/R Bid" a reversal (buy the call,
// sell the put, sell the stock); "C/R Ask" and "Conv Arb" a conversion.
void LaunchConvRevTicket(OptionAnalysisState* s)
{
    int nPhys;
    uint32_t nField;
    if (!s_pfnTicketHook || !FocusedCell(s->pStrikes, &nPhys, &nField)) return;
    bool bReversal = nField == kFieldRevArb || nField == kFieldCRBid;
    if (!bReversal && nField != kFieldCRAsk && nField != kFieldConvArb) return;
    TradeStrategyRec first, second;
    if (!BuildRowLeg(s, bReversal, nPhys, "BO", &first) || !BuildRowLeg(s, !bReversal, nPhys, "SO", &second)) return;
    TradeStrategyRec stock;
    memset(&stock, 0, sizeof stock);
    snprintf(stock.szSide, sizeof stock.szSide, "%s", bReversal ? "Sell" : "Buy");
    stock.iRatio = first.Row.fMult > 0 ? (int)first.Row.fMult : 100;
    stock.iOptionType = TRADE_LEG_STOCK;
    snprintf(stock.szSymbol, sizeof stock.szSymbol, "%.19s", s->szSymbol);
    stock.iTaskSymId = s->nUnderlying;
    HWND hTicket = s_pfnTicketHook(true);
    SendLeg(hTicket, &first, nullptr);
    SendLeg(hTicket, &second, nullptr);
    SendLeg(hTicket, &stock, "Delta");
}

LRESULT CALLBACK HostProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

void Destroy(OptionAnalysisState* s)
{
    UnsubscribeAllQuotes((intptr_t)s->hDialog);
    if (s->pQuote) UnsubscribeAllQuotes((intptr_t)s->pQuote->hwnd);
    RemoveSeriesWatchers((intptr_t)s->hDialog);
    FreeKdOptionCalc(s->pCalc);
    s->pCalc = nullptr;
}

INT_PTR CALLBACK OptionAnalysisDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    OptionAnalysisState* s = StateOf(hDlg);
    switch (uMsg) {
    case WM_INITDIALOG: {
        s = reinterpret_cast<OptionAnalysisState*>(lParam);
        SetWindowLongPtrA(hDlg, DWLP_USER, reinterpret_cast<LONG_PTR>(s));
        s->hDialog = hDlg;
        HINSTANCE hInst = (HINSTANCE)GetWindowLongPtrA(hDlg, GWLP_HINSTANCE);
        RegisterStrikeBarClass(hInst);
        s->hBar = CreateWindowExA(0, kStrikeBarClass, "", WS_CHILD | WS_VISIBLE, 150, 10, 400, 21, hDlg,
                                  (HMENU)(INT_PTR)IDC_OA_STRIKEBAR, hInst, nullptr);
        SetStrikeBarColor(StrikeBarOf(s->hBar), kBackColor);
        s->pCalls = WtFromWindow(GetDlgItem(hDlg, IDC_OA_CALL_TABLE));
        s->pPuts = WtFromWindow(GetDlgItem(hDlg, IDC_OA_PUT_TABLE));
        s->pStrikes = WtFromWindow(GetDlgItem(hDlg, IDC_OA_STRIKE_TABLE));
        s->pQuote = WtFromWindow(GetDlgItem(hDlg, IDC_OA_QUOTE_TABLE));
        if (s->pQuote && WtGet(s->pQuote, WT_COL_COUNT, 0, nullptr) <= 0) WtLoadConfigResource(s->pQuote, "CQDataTable");
        if (s->pQuote) {
            ShowColumnsInOrder(s->pQuote, kQuoteColumns, sizeof kQuoteColumns / sizeof *kQuoteColumns);
            // The quote pages' built-in colours.
            int nColors = 0;
            const QuoteColorEntry* e = GetQuoteColorTable(&nColors);
            for (int i = 0; e && i < nColors; i++) WtSetColorIndexColors(s->pQuote, i, e[i].crText, e[i].crBack);
        }
        for (tdWinTableRec* t : {s->pCalls, s->pPuts, s->pStrikes})
            if (t && WtGet(t, WT_COL_COUNT, 0, nullptr) <= 0)
                WtLoadConfigResource(t, t == s->pStrikes ? "COPTIONSTRIKETBL" : "COPTIONCALLPUTTBL");
        if (!s->pCalls || !s->pPuts || !s->pStrikes) {
            ShowMessageBox(hDlg, "The option tables could not be made.", "Option Analysis Window", MB_OK | MB_ICONERROR);
            return TRUE;
        }
        for (int i = 0; i < 9; i++)
            s->ahKeys[i] = CreateWindowExA(0, "STATIC", kColorKeyNames[i], WS_CHILD | SS_CENTER | SS_CENTERIMAGE, 0, 0, 40,
                                           20, hDlg, (HMENU)(INT_PTR)(kColorKeyFirst + i), hInst, nullptr);
        BuildTableMenu(s->pCalls, false);
        BuildTableMenu(s->pPuts, false);
        BuildTableMenu(s->pStrikes, true);
        UpdateOptionTableMenus(hDlg);
        s->pCalc = CreateKdOptionCalc();
        g_bKdOptionActive = s->pCalc != nullptr;
        CreateModelRows(s, hInst);
        InitOptionSettings(s);
        RefreshLinkItems(s);
        LoadColorSchemes(s);
        return TRUE;
    }
    case WM_NOTIFY: {
        auto* nm = reinterpret_cast<const NMHDR*>(lParam);
        if (s && nm && nm->code == DTN_DATETIMECHANGE && (nm->idFrom == IDC_MR_CALL_DATE_PICK || nm->idFrom == IDC_MR_PUT_DATE_PICK))
            ApplyModelOverride(s, (int)nm->idFrom);
        break;
    }
    case WM_RBUTTONDOWN:
        if (s) {
            POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
            ClientToScreen(hDlg, &pt);
            SetWindowPos(s->hHost, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            SetFocus(hDlg);
            HMENU h = MakeWindowMenu(s);
            int nCommand = TrackPopupMenu(h, TPM_LEFTBUTTON | TPM_RETURNCMD, pt.x, pt.y, 0, hDlg, nullptr);
            DestroyMenu(h);
            if (nCommand) DoOptionAnalysisCommand(hDlg, nCommand);
        }
        return TRUE;
    case WM_CTLCOLORSTATIC:
        // The exchange colour keys: each in its exchange's text colour on the table background.
        if (s)
            for (int i = 0; i < 9; i++)
                if ((HWND)lParam == s->ahKeys[i]) {
                    static HBRUSH s_hbrKey;
                    static COLORREF s_crKey = CLR_INVALID;
                    if (s_crKey != s->colors.aBack[0]) {
                        if (s_hbrKey) DeleteObject(s_hbrKey);
                        s_hbrKey = CreateSolidBrush(s_crKey = s->colors.aBack[0]);
                    }
                    SetTextColor((HDC)wParam, s->colors.aText[kColorKeySlots[i]]);
                    SetBkColor((HDC)wParam, s->colors.aBack[0]);
                    return (INT_PTR)s_hbrKey;
                }
        // fall through
    case WM_CTLCOLORDLG: {
        static HBRUSH s_hbr = CreateSolidBrush(kBackColor);
        SetBkColor((HDC)wParam, kBackColor);
        return (INT_PTR)s_hbr;
    }
    case WM_COMMAND: {
        int nId = LOWORD(wParam);
        if (nId == OE_NOTIFY_CREATED && lParam) {
            // Sent while the dialog is being made: the state is not bound to it yet.
            if (!s) {
                HWND hHost = GetParent(hDlg);
                s = hHost ? static_cast<OptionAnalysisState*>(GetPropA(hHost, kDialogProp)) : nullptr;
            }
            if (s) ConfigurePane(s, reinterpret_cast<COrderEntry*>(lParam));
            return TRUE;
        }
        if (!s) break;
        if (nId == OE_NOTIFY_MOVED && lParam) {
            s->rcPane = *reinterpret_cast<const RECT*>(lParam);
            return TRUE;
        }
        if (nId == OE_NOTIFY_CONFIRM) {
            ConfirmOrder(s);
            return TRUE;
        }
        if ((nId == OE_FORGET_SYMBOL || nId == OE_CLEAR_PANE) && s->pPane) {
            SendMessageA(s->pPane->Window(), WM_COMMAND, nId, 0);
            return TRUE;
        }
        if (nId == IDC_OA_SYMBOL_BOX && (HIWORD(wParam) == CBN_SELENDOK || HIWORD(wParam) == 9)) {
            char sz[32] = "";
            GetDlgItemTextA(hDlg, IDC_OA_SYMBOL_BOX, sz, sizeof sz);
            CharUpperA(sz);
            if (sz[0] && strcmp(sz, s->szSymbol) != 0) {
                PublishUnderlying(s, sz);
                SetOptionAnalysisSymbol(hDlg, sz, 0);
            }
            return TRUE;
        }
        if (nId == IDC_OA_CALL_TABLE || nId == IDC_OA_PUT_TABLE || nId == IDC_OA_STRIKE_TABLE) {
            tdWinTableRec* t = nId == IDC_OA_CALL_TABLE ? s->pCalls : nId == IDC_OA_PUT_TABLE ? s->pPuts : s->pStrikes;
            if (HIWORD(wParam) == WTN_POPUPMENU) {
                BeforeTableMenu(s, t);
                return TRUE;
            }
            if (HIWORD(wParam) == WTN_LBUTTONDOWN && t != s->pStrikes) {
                OnOptionCellClick(s, t);
                return TRUE;
            }
            if (HIWORD(wParam) == WTN_LBUTTONDBLCLK && t != s->pStrikes) {
                OnOptionCellDoubleClick(s, t);
                return TRUE;
            }
            if (HIWORD(wParam) == WTN_MENUCOMMAND) {
                int nCommand = WtTakeMenuCommand(t);
                if (nCommand >= 5639 && nCommand <= 5643) {
                    // From a table: the focused option row's symbol.
                    tdOptionRow r;
                    memset(&r, 0, sizeof r);
                    tdWtCellPos pos = {};
                    if (t != s->pStrikes && WtGetCellPos(t, WT_CELL_FOCUS, &pos) >= 0 && pos.row >= 0 &&
                        WtDo(t, WT_ROW_READAT, pos.row, &r) >= 0) {
                        r.szSymbol[sizeof r.szSymbol - 1] = 0;
                        SendViewCommand(r.szSymbol, nCommand);
                    }
                } else if (WtDoCommand(t, nCommand) < 0) {
                    s->pMenuTable = t;
                    DoOptionAnalysisCommand(hDlg, nCommand);
                    s->pMenuTable = nullptr;
                }
                return TRUE;
            }
            break;
        }
        if (nId == IDC_MR_CALL_MODE || nId == IDC_MR_PUT_MODE) {
            if (HIWORD(wParam) == CBN_SELCHANGE || HIWORD(wParam) == CBN_SELENDOK) OnVolatilityModeChange(s, nId);
            return TRUE;
        }
        if (lParam && ((nId >= IDC_MR_CALL_PRICE && nId <= IDC_MR_CALL_PRICE_EDIT) ||
                       (nId >= IDC_MR_PUT_PRICE && nId <= IDC_MR_PUT_VOL_EDIT) || nId == IDC_MR_DIV || nId == IDC_MR_DIV_EDIT)) {
            if (HIWORD(wParam) == BN_CLICKED || HIWORD(wParam) == EN_CHANGE) ApplyModelOverride(s, nId);
            return TRUE;
        }
        if (lParam && (nId == IDC_MR_CALL || nId == IDC_MR_PUT)) {
            ShowModelRows(s, nId);
            return TRUE;
        }
        if (lParam && nId == IDC_MR_BOTH) {
            CopyModelOverrides(s);
            return TRUE;
        }
        if (!lParam && DoOptionAnalysisCommand(hDlg, nId)) return TRUE;
        if (nId == IDC_OA_ST_TOGGLE) {
            s->bStandardOnly = !s->bStandardOnly;
            SetDlgItemTextA(hDlg, IDC_OA_ST_TOGGLE, s->bStandardOnly ? "ST ON" : "ST OFF");
            LoadRows(s);
            RecalcOptionTables(hDlg, 3, -1);
            return TRUE;
        }
        if (nId >= IDC_OA_BAR_ALL && nId <= IDC_OA_BAR_LAST) {
            StrikeBarData* d = StrikeBarOf(s->hBar);
            StrikeBarItem* it = FindStrikeBarItem(d, nId);
            if (!it) return TRUE;
            SelectStrikeBarItem(d, nId);
            s->nExpiration = it->bAll ? 0 : it->nValue;
            LoadRows(s);
            RecalcOptionTables(hDlg, 3, -1);
            return TRUE;
        }
        break;
    }
    case UM_TRADE_DEFAULTS_CHANGED:
        if (s && s->pPane) SendMessageA(s->pPane->Window(), UM_TRADE_DEFAULTS_CHANGED, wParam, lParam);
        return TRUE;
    case WM_SIZE:
        if (s) Layout(s);
        return TRUE;
    case WM_DESTROY:
        if (s) {
            Destroy(s);
            if (s->pPane) {
                s->pPane->OnTicketCommand(OE_CMD_TEARDOWN, 0, 0);
                delete s->pPane;
                s->pPane = nullptr;
            }
        }
        return TRUE;
    default: break;
    }
    return FALSE;
}

LRESULT CALLBACK HostProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    OptionAnalysisState* s = static_cast<OptionAnalysisState*>(GetPropA(hWnd, kDialogProp));
    WNDPROC pfn = s ? s->pfnHostProc : DefWindowProcA;
    if (s && uMsg == WM_SIZE && s->hDialog) FitToHost(s);
    if (s && uMsg == WM_GETMINMAXINFO) {
        auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam);
        LRESULT r = CallWindowProcA(pfn, hWnd, uMsg, wParam, lParam);
        mmi->ptMinTrackSize.x = std::max<LONG>(mmi->ptMinTrackSize.x, 425);
        mmi->ptMinTrackSize.y = std::max<LONG>(mmi->ptMinTrackSize.y, 175);
        return r;
    }
    // A profile's trade defaults changed, or the pane's rights and profile messages: for the pane.
    if (s && (uMsg == UM_TRADE_DEFAULTS_CHANGED || uMsg == 1114) && s->hDialog && s->pPane)
        SendMessageA(s->pPane->Window(), uMsg, wParam, lParam);
    if (s && uMsg == WM_COMMAND && s->hDialog && s->pPane &&
        (LOWORD(wParam) == 1288 || LOWORD(wParam) == 1290 || LOWORD(wParam) == 1291 || LOWORD(wParam) == 1292))
        SendMessageA(s->pPane->Window(), WM_COMMAND, wParam, lParam);
    // The frame's colours messages: the colours dialog, the default colour set.
    if (s && s->hDialog && (uMsg == 5044 || uMsg == 5062)) {
        if (uMsg == 5044) ShowOptionColorsDialog(s);
        else LoadColorPreset(s, -1);
        return 0;
    }
    // The frame saves a desktop layout.
    if (s && s->hDialog && (uMsg == 5096 || uMsg == 5011)) SaveOptionWindowState(s, wParam == 1);
    // The settings again: a restored window has read its own files by now, so the user's defaults.
    if (s && s->hDialog && uMsg == 5010) {
        InitOptionSettings(s);
        PutBackColorSchemes(s);
        return 0;
    }
    if (s && uMsg == WM_COMMAND && LOWORD(wParam) == 5994 && s->hDialog) {
        OnLinkWindowCommand(s, reinterpret_cast<const char*>(lParam));
        return 0;
    }
    // The option menu bar's commands reach the active view: the window's own go to its dialog.
    if (s && uMsg == WM_COMMAND && !lParam && s->hDialog && DoOptionAnalysisCommand(s->hDialog, LOWORD(wParam)))
        return 0;
    if (s && uMsg == WM_NCDESTROY) {
        RemovePropA(hWnd, kDialogProp);
        SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfn));
        delete s;
    }
    return CallWindowProcA(pfn, hWnd, uMsg, wParam, lParam);
}

} // namespace

void SetOptionAnalyticsPermitted(bool bPermitted) { s_bAnalyticsPermitted = bPermitted; }

void SetOptionSpreadRights(bool bSpreadStrategy, bool bSpreadTicket)
{
    s_bSpreadStrategyRight = bSpreadStrategy;
    s_bSpreadTicketRight = bSpreadTicket;
}

void UpdateOptionTableMenus(HWND hDialog)
{
    OptionAnalysisState* s = StateOf(hDialog);
    if (!s) return;
    UINT uStrategy = s_bSpreadStrategyRight ? MF_ENABLED : MF_GRAYED;
    UINT uTicket = s_bSpreadTicketRight ? MF_ENABLED : MF_GRAYED;
    for (tdWinTableRec* t : {s->pCalls, s->pPuts, s->pStrikes}) {
        if (!t) continue;
        WtSetMenuItemState(t, 0, OA_CMD_SPREAD_STRATEGY, uStrategy);
        WtSetMenuItemState(t, 0, OA_CMD_LAUNCH_SPREAD, uTicket);
        WtSetMenuItemState(t, 0, OA_CMD_ADD_LEG, t == s->pStrikes ? MF_GRAYED : uTicket);
    }
}

void SetOptionWindowCommandHook(bool (*pfn)(HWND, int)) { s_pfnCommandHook = pfn; }

void SetOptionTicketHook(HWND (*pfn)(bool)) { s_pfnTicketHook = pfn; }

void SetOptionHistVolSource(float (*pfn)(HWND, int, const char*)) { s_pfnHistVol = pfn; }

void SetOptionLayoutHost(const OptionLayoutHost* p) { s_LayoutHost = p ? *p : OptionLayoutHost(); }

void SetOptionOrderTicketHook(void (*pfn)(HWND, const OptionCellTicket&), const char* pszFirmExchange)
{
    s_pfnOrderTicketHook = pfn;
    snprintf(s_szFirmExchange, sizeof s_szFirmExchange, "%s", pszFirmExchange ? pszFirmExchange : "");
}

int OptionExchangeSlot(char cLetter)
{
    static const struct {
        char c;
        int nSlot;
    } kLetters[] = {{'a', 8}, {'b', 16}, {'c', 7}, {'i', 10}, {'p', 9}, {'q', 22}, {'w', 37}, {'x', 11}, {'z', 36}};
    char c = (char)tolower((unsigned char)cLetter);
    for (const auto& e : kLetters)
        if (e.c == c) return e.nSlot;
    return 0;
}

const char* OptionSlotExchange(int nSlot)
{
    static const struct {
        int nSlot;
        const char* psz;
    } kCodes[] = {{7, "CBO"}, {8, "ASE"}, {9, "PSE"}, {10, "ISE"}, {11, "PHS"}, {16, "BSE"}, {22, "NDQ"}, {36, "BAT"}, {37, "C2O"}};
    for (const auto& e : kCodes)
        if (e.nSlot == nSlot) return e.psz;
    return "";
}

bool MakeOptionCellTicket(const tdOptionRow* pRow, uint32_t nField, int nExchangeSlot, int nFirmType,
                          const char* pszFirmExchange, OptionCellTicket* pOut)
{
    memset(pOut, 0, sizeof *pOut);
    if (!pRow) return false;
    snprintf(pOut->szSymbol, sizeof pOut->szSymbol, "%.29s", pRow->szSymbol);
    bool bFirm = nFirmType == 3 || nFirmType == 120 || nFirmType == 125 || nFirmType == 137 || nFirmType == 140;
    struct Column {
        uint32_t nField;
        bool bSizeColumn;
        int nWhich;   // 0 last, 1 bid, 2 ask
    } kColumns[] = {{16012, false, 0}, {16016, false, 1}, {16020, false, 2},
                    {16208, true, 0},  {16024, true, 1},  {16028, true, 2}};
    for (const Column& c : kColumns) {
        if (c.nField != nField) continue;
        pOut->fPrice = c.nWhich == 0 ? pRow->fLast : c.nWhich == 1 ? pRow->fBid : pRow->fAsk;
        if (c.bSizeColumn || !bFirm) pOut->nSize = c.nWhich == 0 ? pRow->LastSize : c.nWhich == 1 ? pRow->BidSize : pRow->AskSize;
        snprintf(pOut->szExchange, sizeof pOut->szExchange, "%.3s",
                 bFirm ? (pszFirmExchange ? pszFirmExchange : "") : OptionSlotExchange(nExchangeSlot));
        return true;
    }
    return false;
}

bool DoOptionAnalysisCommand(HWND hDialog, int nCommand)
{
    OptionAnalysisState* s = StateOf(hDialog);
    if (!s) return false;
    switch (nCommand) {
    case OA_CMD_LAUNCH_SPREAD:
        if (!s_bSpreadTicketRight) return true;
        if (s->pMenuTable && s->pMenuTable != s->pStrikes) SendFocusedLeg(s, s->pMenuTable, true);
        else if (s_pfnTicketHook) s_pfnTicketHook(true);   // an empty new ticket
        return true;
    case OA_CMD_CONV_REV:
        if (s_bSpreadTicketRight) LaunchConvRevTicket(s);
        return true;
    case OA_CMD_ADD_LEG:
        if (s->pMenuTable && s->pMenuTable != s->pStrikes) SendFocusedLeg(s, s->pMenuTable, false);
        return true;
    case OA_CMD_SPREAD_STRATEGY:
    case OA_CMD_MULTILEG:
        if (s_pfnCommandHook) s_pfnCommandHook(hDialog, nCommand);
        return true;
    case OA_CMD_SHOW_HIDE_MENU:
        if (g_Host.pfnOnViewActivate) g_Host.pfnOnViewActivate(s->hHost, WM_COMMAND, nCommand, 0);
        return true;
    case 5639: case 5640: case 5641: case 5642: case 5643:
        // From the window menu: the underlying in the symbol box.
        SendViewCommand(s->szSymbol, nCommand);
        return true;
    case OA_CMD_ORDER_ENTRY:
        if (s->pPane) {
            s->bPaneHidden = !s->bPaneHidden;
            ShowWindow(s->pPane->Window(), s->bPaneHidden ? SW_HIDE : SW_SHOW);
            Layout(s);
        }
        return true;
    case OA_CMD_SETUP_PAGE: ShowOptionPreferences(s); return true;
    case OA_CMD_ORIGINAL_DEFS: ResetOptionDefaults(s); return true;
    case OA_CMD_USER_DEFINED:
        // The user's default page file again, the window left where it is.
        if (ReadOptionPageFileOf(s, kOptionPageFile, false, false)) LoadDefaultTableFiles(s);
        return true;
    case OA_CMD_SET_DEFAULT:
        if (!WriteOptionPageFileOf(s, kOptionPageFile)) LogEvent("Option Analysis: \"%s\" could not be written", kOptionPageFile);
        SaveDefaultTableFiles(s);
        return true;
    case OA_CMD_COLORS: ShowOptionColorsDialog(s); return true;
    case OA_CMD_BASIC_COLORS:
    case OA_CMD_EXTENDED_COLORS: LoadColorPreset(s, nCommand); return true;
    case OA_CMD_LINK_SYMBOL:
    case OA_CMD_LINK_OPTIONS: {
        if (!g_Host.pfnShowLinkSetupDialog) return true;
        int n = g_Host.pfnShowLinkSetupDialog(s->hHost);
        if (n < 0) return true;
        (nCommand == OA_CMD_LINK_SYMBOL ? s->nSymbolLink : s->nOptionsLink) = CheckedLinkLetter(n);
        RefreshLinkItems(s);
        return true;
    }
    case OA_CMD_PRINT_BITMAP:
        if (g_Host.pfnPrintDialog) g_Host.pfnPrintDialog(s->hHost);
        return true;
    case OA_CMD_PRINT_TABLES:
        PrintOptionTables(s);
        return true;
    case OA_CMD_SYMBOL_DEFAULTS:
        if (s_pfnCommandHook) s_pfnCommandHook(hDialog, nCommand);
        return true;
    case OA_CMD_SYMBOL_LOOKUP: {
        char sz[32] = "";
        if (g_Host.pfnRunSymbolInput && g_Host.pfnRunSymbolInput(hDialog, sz, sizeof sz) && sz[0]) {
            CharUpperA(sz);
            if (strcmp(sz, s->szSymbol) != 0) PublishUnderlying(s, sz);
            SetOptionAnalysisSymbol(hDialog, sz, 0);
        }
        return true;
    }
    default: return false;
    }
}

void SetOptionAnalysisSymbol(HWND hDialog, const char* pszSymbol, int)
{
    OptionAnalysisState* s = StateOf(hDialog);
    if (!s) return;
    // No symbol: the current one again (after a login, say).
    if (!pszSymbol) pszSymbol = s->szSymbol;
    if (!pszSymbol[0]) return;
    char sz[32];
    snprintf(sz, sizeof sz, "%s", pszSymbol);
    int n = SubscribeSymbol(sz);
    if (n <= 0) {
        // Unknown to the symbol table: the page keeps its symbol and nothing is loaded.
        SetDlgItemTextA(hDialog, IDC_OA_SYMBOL_BOX, s->szSymbol);
        return;
    }
    RemoveSeriesWatchers((intptr_t)hDialog);
    ClearOptionTables(s);
    snprintf(s->szSymbol, sizeof s->szSymbol, "%s", sz);
    s->nUnderlying = n;
    s->szFullName[0] = 0;
    s->fLast = s->fBid = s->fAsk = s->fPrev = s->fSb = s->fSa = 0;
    s->nExpiration = 0;
    s->fHistVol = -1;
    s->bHistVolTried = false;
    SetDlgItemTextA(hDialog, IDC_OA_SYMBOL_BOX, sz);
    SetDlgItemTextA(hDialog, IDC_OA_LAST, "");
    SetOptionAnalysisCaption(s, false);
    if (s->pPane) s->pPane->OnTicketCommand(OE_CMD_SYMBOL, 0, n);
    FillExpirationBar(s);
    SubscribeQuote(QBuf[n].szSymbol, 0, OnUnderlyingQuote, (intptr_t)hDialog, 0, 0, 0);
    LoadUnderlyingQuote(s);
    AddSeriesWatcher(n, OnSeries, (intptr_t)hDialog, MSG_SERIES_READY, 1, 0);
}

void RecalcOptionTables(HWND hDialog, int nSides, int nRow)
{
    OptionAnalysisState* s = StateOf(hDialog);
    if (!s || !s->pCalls) return;
    // The historic volatility, once per loaded underlying.
    if (s->fHistVol < 0 && !s->bHistVolTried) {
        s->bHistVolTried = true;
        UpdateHistoricVolatility(s);
    }
    if (s->pCalc && s_bAnalyticsPermitted) {
        if (strcmp(s->szSymbol, "VIX.X") != 0) {
            KdOptionCalculateChain(s->pCalc, s->nUnderlying, s->pCalls, s->pPuts, s->pStrikes);
            SetOptionAnalysisCaption(s, true);
        }
        return;
    }
    for (int nSide : {OPTION_ROW_CALL, OPTION_ROW_PUT}) {
        if (!(nSides & nSide)) continue;
        bool bCall = nSide == OPTION_ROW_CALL;
        tdWinTableRec* t = bCall ? s->pCalls : s->pPuts;
        int n = WtGet(t, WT_ROW_COUNT, 0, nullptr);
        for (int i = 0; i < n; i++) {
            tdOptionRow r;
            int nPhys = WtDo(t, WT_ROW_READAT, i, &r);
            if (nPhys < 0 || (nRow != -1 && nPhys != nRow) || r.iTmp <= 0) continue;
            tdStrikeRow strike;
            bool bStrike = WtDo(s->pStrikes, WT_ROW_READ, nPhys, &strike) >= 0;
            int nBitPrice = bCall ? OPTION_BIT_CALL_PRICE : OPTION_BIT_PUT_PRICE;
            float fOverride = bCall ? s->fCallUnderlying : s->fPutUnderlying;
            r.Opm.Current.Underlying = (s->nOptionFlags & nBitPrice) ? fOverride : s->fLast;
            int nDays = bCall ? s->nCallExpiry : s->nPutExpiry;
            int nBitDate = bCall ? OPTION_BIT_CALL_DATE : OPTION_BIT_PUT_DATE;
            r.Opm.Current.Time = (s->nOptionFlags & nBitDate) && nDays >= 0 ? nDays : r.lExpiry;
            if (bCall) r.Opm.Premium = r.fBid && r.fAsk ? (r.fBid + r.fAsk) / 2 : r.fBid ? r.fBid : r.fAsk ? r.fAsk : r.fLast ? r.fLast : r.fPrevious;
            else r.Opm.Premium = r.fLast;
            // The volatility by the side's settings: the custom one when ticked; in the Custom and
            // Historic modes the historic one when known; else (Implied) the strike's implied one,
            // the row's historic one or the custom one.
            float fCustom = bCall ? s->fVolatility : s->fPutVolatility;
            int nMode = bCall ? s->nCallVolMode : s->nPutVolMode;
            int nBitVol = bCall ? OPTION_BIT_CALL_VOL : OPTION_BIT_PUT_VOL;
            r.Opm.Current.Rate = bCall ? s->fRate : s->fPutRate;
            float fVol = fCustom;
            if (s->nOptionFlags & nBitVol) fVol = fCustom;
            else if (nMode != VOL_MODE_IMPLIED) fVol = s->fHistVol > 0 ? s->fHistVol : fCustom;
            else if (bStrike && strike.fVolatility != 0) fVol = strike.fVolatility;
            else if (r.HVol != 0) fVol = r.HVol;
            r.Opm.Current.Volatility = fVol;
            if (bStrike && strike.fVolatility == 0) CalcStrikeVolatility(s, nPhys, &strike, fVol);
            r.Opm.Current.DivPay = s->fDividend;
            r.Opm.Current.DivTime = r.Opm.Current.Time;
            if (r.Opm.Current.Time != 0) CalcOptionGreeks(&r.Opm, r.fAsk, r.fBid, bCall ? OPT_FULL : OPT_FULL | OPT_PUT);
            else r.Opm.Delta = bCall ? (r.Strike < s->fLast ? 1.0 : 0) : (r.Strike > s->fLast ? -1.0 : 0);
            WtDo(t, WT_ROW_WRITEAT, i, &r);
            SchemeRow(s, t, nPhys);
        }
    }
    // The rows written show through the tables' own paint of changed cells.
}

void UpdateStrikeTableForUnderlying(HWND hDialog)
{
    OptionAnalysisState* s = StateOf(hDialog);
    if (!s || !s->pStrikes || (s->fBid == s->fSb && s->fAsk == s->fSa)) return;
    int n = WtGet(s->pStrikes, WT_ROW_COUNT, 0, nullptr);
    for (int i = 0; i < n; i++) {
        tdStrikeRow r;
        if (WtDo(s->pStrikes, WT_ROW_READAT, i, &r) < 0) continue;
        ShiftStrikeArbitrage(&r, s->fSb, s->fSa, s->fBid, s->fAsk);
        WtDo(s->pStrikes, WT_ROW_WRITEAT, i, &r);
    }
    s->fSb = s->fBid;
    s->fSa = s->fAsk;
}

// The DDE "DELTA" pass: an option's row priced alone, its delta stored in its quote record.
static bool DeltaOfOption(void* pState, bool bCall, const char* pszOption, float* pfDelta)
{
    auto* s = static_cast<OptionAnalysisState*>(pState);
    tdWinTableRec* t = bCall ? s->pCalls : s->pPuts;
    int n = WtGet(t, WT_ROW_COUNT, 0, nullptr);
    for (int i = 0; i < n; i++) {
        tdOptionRow r;
        int nPhys = WtDo(t, WT_ROW_READAT, i, &r);
        if (nPhys < 0 || strncmp(r.szSymbol, pszOption, sizeof r.szSymbol) != 0) continue;
        RecalcOptionTables(s->hDialog, bCall ? OPTION_ROW_CALL : OPTION_ROW_PUT, nPhys);
        if (WtDo(t, WT_ROW_READ, nPhys, &r) < 0) return false;
        *pfDelta = (float)r.Opm.Delta;
        if (IsSymbolIndex(r.iTmp)) QBuf[r.iTmp].fDelta = *pfDelta;
        return true;
    }
    return false;
}

void OptionAnalysisTick(HWND hHost)
{
    HWND hDialog = OptionAnalysisDialog(hHost);
    OptionAnalysisState* s = StateOf(hDialog);
    if (!s) return;
    if (s->prefs.bCalculateGreeks) RecalcOptionTables(hDialog, 3, -1);
    RefreshDdeDeltaItems(DeltaOfOption, s);
    UpdateStrikeTableForUnderlying(hDialog);
}

HWND AttachOptionAnalysisPage(HWND hHost, const char* pszSymbol)
{
    if (!hHost || GetPropA(hHost, kDialogProp)) return nullptr;
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    RegisterOrderEntryPaneClass(hInst);
    WtRegisterClasses(hInst);
    auto* s = new OptionAnalysisState;
    s->hHost = hHost;
    // A view replayed from a desktop layout: its number and symbol from its records.
    char szViewSymbol[32] = "";
    int nNumber = 0;
    if (s_LayoutHost.pfnViewState && s_LayoutHost.pfnViewState(hHost, &nNumber, szViewSymbol, sizeof szViewSymbol)) {
        s->nLayoutNumber = (uint32_t)nNumber;
        s->bFromLayout = nNumber != 0 && s_LayoutHost.pfnRestoring && s_LayoutHost.pfnRestoring();
        if (!pszSymbol || !pszSymbol[0]) pszSymbol = szViewSymbol;
        snprintf(s->szLayoutSymbol, sizeof s->szLayoutSymbol, "%s", szViewSymbol);
    }
    SetPropA(hHost, kDialogProp, s);
    // What the host showed before (a placeholder's note) goes out of sight.
    for (HWND h = GetWindow(hHost, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) ShowWindow(h, SW_HIDE);
    HWND hDlg = CreateDialogParamA(hInst, MAKEINTRESOURCEA(IDD_OPTION_ANALYSIS), hHost, OptionAnalysisDlgProc,
                                   reinterpret_cast<LPARAM>(s));
    if (!hDlg) {
        RemovePropA(hHost, kDialogProp);
        delete s;
        return nullptr;
    }
    s->pfnHostProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(hHost, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HostProc)));
    SetWindowTextA(hHost, kCaption);
    // The window's large and small icons.
    if (HICON hBig = LoadIconA(hInst, "IDI_OPTANALB")) SendMessageA(hHost, WM_SETICON, ICON_BIG, (LPARAM)hBig);
    if (HICON hSmall = (HICON)LoadImageA(hInst, "IDI_OPTANALS", IMAGE_ICON, 16, 16, 0))
        SendMessageA(hHost, WM_SETICON, ICON_SMALL, (LPARAM)hSmall);
    RECT rc;
    GetWindowRect(hHost, &rc);
    if (rc.right - rc.left < 840 || rc.bottom - rc.top < 420)
        SetWindowPos(hHost, nullptr, 0, 0, 840, 420, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    FitToHost(s);
    Layout(s);
    if (pszSymbol && pszSymbol[0]) SetOptionAnalysisSymbol(hDlg, pszSymbol, 0);
    return hDlg;
}

HWND OptionAnalysisDialog(HWND hHost)
{
    OptionAnalysisState* s = hHost ? static_cast<OptionAnalysisState*>(GetPropA(hHost, kDialogProp)) : nullptr;
    return s ? s->hDialog : nullptr;
}

COrderEntry* OptionAnalysisPane(HWND hDialog)
{
    OptionAnalysisState* s = StateOf(hDialog);
    return s ? s->pPane : nullptr;
}

tdWinTableRec* OptionAnalysisTable(HWND hDialog, int nWhich)
{
    OptionAnalysisState* s = StateOf(hDialog);
    if (!s) return nullptr;
    return nWhich == 0 ? s->pCalls : nWhich == 1 ? s->pPuts : nWhich == 2 ? s->pStrikes : s->pQuote;
}

HMENU MakeOptionWindowMenu(HWND hDialog)
{
    OptionAnalysisState* s = StateOf(hDialog);
    return s ? MakeWindowMenu(s) : nullptr;
}

bool FormatOptionFeedLine(HWND hDialog, int nIndex, char* pszOut, size_t cchOut)
{
    if (!pszOut || !cchOut) return false;
    pszOut[0] = 0;
    if (!IsSymbolIndex(nIndex)) return false;
    const tdQBufRec& q = QBuf[nIndex];
    char szSymbol[QBUF_SYMBOL_CHARS + 1];
    snprintf(szSymbol, sizeof szSymbol, "%.*s", (int)sizeof q.szSymbol, q.szSymbol);
    if (!szSymbol[0] || (unsigned char)szSymbol[0] > 127) return false;
    char szName[sizeof QExt[0].szCompanyName + 1] = "";
    if (QExt) snprintf(szName, sizeof szName, "%.*s", (int)sizeof QExt[nIndex].szCompanyName, QExt[nIndex].szCompanyName);
    char szExchange[sizeof q.XChange + 1];
    snprintf(szExchange, sizeof szExchange, "%.*s", (int)sizeof q.XChange, q.XChange);
    snprintf(pszOut, cchOut, "DATAFEEDOP:%ld,%s,%0.4f,%0.4f,%0.4f,%0.4f,%f,%0.4f,%0.4f,%0.4f,%s,%d,%d,%d,%d,%s",
             (long)(intptr_t)hDialog, szSymbol, q.fPrev, q.fBid, q.fAsk, q.fLast, q.dCvol, q.fLow, q.fHigh, q.fOpen,
             szExchange, (int)q.fBidsize, (int)q.fAsksize, (int)q.fRegionBidSize, (int)q.fRegionAskSize, szName);
    return true;
}

int ParseOptionLinkCommand(const char* pszText, char* pszSymbol, size_t cchSymbol)
{
    if (pszSymbol && cchSymbol) pszSymbol[0] = 0;
    if (!pszText) return 0;
    char* pEnd = nullptr;
    long n = strtol(pszText, &pEnd, 10);
    if (pEnd == pszText) return 0;
    if (n == 28 || n == 29) return (int)n;
    if (n != 2 || !pszSymbol || cchSymbol < 2 || strlen(pszText) <= 3) return 0;
    // The symbol: from the fourth character, at most what the symbol box takes, up to the first
    // control character.
    size_t cch = 0;
    const size_t cchMax = cchSymbol - 1 < 31 ? cchSymbol - 1 : 31;
    for (const char* p = pszText + 3; *p && (unsigned char)*p >= ' ' && cch < cchMax; ++p) pszSymbol[cch++] = *p;
    pszSymbol[cch] = 0;
    return cch ? 2 : 0;
}

bool GetOptionClickedCell(HWND hDialog, OptionClickedCell* pOut)
{
    OptionAnalysisState* s = StateOf(hDialog);
    if (!s || s->clicked.nRow < 0) return false;
    *pOut = s->clicked;
    return true;
}

bool GetSpreadTktSource(HWND hDialog, SpreadTktSource* pSource)
{
    OptionAnalysisState* s = StateOf(hDialog);
    if (!s || !pSource || !s->szSymbol[0] || !s->pCalls || !s->pPuts || !s->pStrikes) return false;
    memset(pSource, 0, sizeof *pSource);
    snprintf(pSource->szSymbol, sizeof pSource->szSymbol, "%s", s->szSymbol);
    // The table that has the focus (its menu was opened on it), the call table otherwise.
    const int kTables[3] = {IDC_OA_CALL_TABLE, IDC_OA_STRIKE_TABLE, IDC_OA_PUT_TABLE};
    tdWinTableRec* const tables[3] = {s->pCalls, s->pStrikes, s->pPuts};
    int nKind = 0;
    HWND hFocus = GetFocus();
    for (int i = 0; i < 3; i++) {
        HWND h = GetDlgItem(hDialog, kTables[i]);
        if (h && hFocus && (hFocus == h || IsChild(h, hFocus))) nKind = i;
    }
    tdWtCellPos pos = {};
    if (WtGetCellPos(tables[nKind], WT_CELL_FOCUS, &pos) < 0 || pos.row < 0) {
        pSource->nSourceKind = -1;
        return true;
    }
    pSource->nSourceKind = nKind;
    // The three tables hold their rows at the same places.
    WtDo(s->pCalls, WT_ROW_READAT, pos.row, &pSource->Row1);
    WtDo(s->pPuts, WT_ROW_READAT, pos.row, &pSource->Row2);
    WtDo(s->pStrikes, WT_ROW_READAT, pos.row, &pSource->Row3);
    pSource->Row1.szSymbol[sizeof pSource->Row1.szSymbol - 1] = 0;
    pSource->Row2.szSymbol[sizeof pSource->Row2.szSymbol - 1] = 0;
    return true;
}
