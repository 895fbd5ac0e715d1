// The Option Analysis window (see OptionAnalysis.h). Its host is the frame's view of type 20;
// the dialog holds the symbol box, the last price, the expiration bar, the "ST OFF"/"ST ON"
// switch, the three aligned option tables and the order entry pane.
//
// Rows: the three tables are added to together, so a call, its strike and its put share one
// record index. Each option's quote subscription carries the side and that record index as two
// keys (a single code of 10000 plus the index put a put's quote into a call row past 10,000 rows).
#include "options/OptionAnalysis.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "defaults/TradeDefaults.h"
#include "defaults/WindowPrefs.h"
#include "feed/Feed.h"
#include "links/CmdLink.h"
#include "options/KdOption.h"
#include "options/OptionRows.h"
#include "options/ZedadiDivir.h"
#include "options/StrikeBar.h"
#include "orders/ConfirmKinds.h"
#include "orders/OrderEntryPane.h"
#include "orders/OrderTickets.h"
#include "orders/SubmitOrder.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"

namespace {

const char kDialogProp[] = "KdOptionAnalysis";
const int kOptionWindowType = 3;
const COLORREF kBackColor = RGB(226, 235, 245);
const char kCaption[] = "Option Analysis Window";
// The model inputs until the setup dialog sets them: 5 per cent, 30 per cent volatility.
const float kDefaultRate = 0.05f;
const float kDefaultVolatility = 30;
bool s_bAnalyticsPermitted;
bool s_bSpreadStrategyRight;
bool s_bSpreadTicketRight;
bool (*s_pfnCommandHook)(HWND, int);

struct OptionAnalysisState {
    // The host view, the dialog and its children.
    HWND hHost = nullptr;
    HWND hDialog = nullptr;
    HWND hBar = nullptr;
    tdWinTableRec* pCalls = nullptr;
    tdWinTableRec* pPuts = nullptr;
    tdWinTableRec* pStrikes = nullptr;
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
    // The expiration shown (0: all) and the standard-options switch.
    int nExpiration = 0;
    bool bStandardOnly = false;
    CKdOptionCalc* pCalc = nullptr;
};

OptionAnalysisState* StateOf(HWND hDialog)
{
    return hDialog && IsWindow(hDialog) ? reinterpret_cast<OptionAnalysisState*>(GetWindowLongPtrA(hDialog, DWLP_USER))
                                        : nullptr;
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

const char* const kMonthCaps[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

void MonYr(char* psz, size_t cch, int nYmd)
{
    int m = nYmd / 100 % 100;
    if (m < 1 || m > 12) snprintf(psz, cch, "%d", nYmd);
    else snprintf(psz, cch, "%s%c", kMonthCaps[m - 1], '0' + nYmd / 10000 % 10);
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

void Layout(OptionAnalysisState* s)
{
    RECT rc;
    GetClientRect(s->hDialog, &rc);
    int w = rc.right, h = rc.bottom;
    if (w < 100 || h < 200) return;
    int nPaneTop = h;
    if (s->pPane) {
        HWND hPane = s->pPane->Window();
        if (hPane && IsWindowVisible(hPane) && !s->bPaneHidden) nPaneTop = h - 110;
    }
    auto Place = [&](int id, int x, int y, int cx, int cy) {
        if (HWND c = GetDlgItem(s->hDialog, id)) MoveWindow(c, x, y, cx > 0 ? cx : 1, cy > 0 ? cy : 1, TRUE);
    };
    Place(IDC_OA_SYMBOL_BOX, 7, 8, 78, 200);
    Place(IDC_OA_LAST, 87, 7, 90, 45);
    int nLen = (int)SendDlgItemMessageA(s->hDialog, IDC_OA_LAST, WM_GETTEXTLENGTH, 0, 0);
    int x = nLen <= 4 ? 150 : nLen <= 6 ? 160 : 170;
    if (s->hBar) MoveWindow(s->hBar, x, 10, w - 115 - x, 21, TRUE);
    Place(IDC_OA_ST_TOGGLE, w - 109, 5, 50, 15);
    int top = 36, cap = 18;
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
    r->Opm.Current.Rate = s->fRate;
    r->Opm.Current.Volatility = s->fVolatility;
    r->HVol = s->fHistVol > 0 ? s->fHistVol : 0;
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
        auto it = std::find_if(rows.begin(), rows.end(), [&](const SeriesRow& r) {
            return r.nExp == e->nSeriesDate && r.fStrike == e->fStrike && strcmp(r.szRoot, szRoot) == 0;
        });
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
    AddStrikeBarItem(d, "All", IDC_OA_BAR_ALL, 0, RGB(200, 210, 225), nullptr);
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
    for (const auto& e : exps) {
        char sz[16], label[2] = {e.second != ' ' ? e.second : '\0', '\0'};
        snprintf(sz, sizeof sz, "%d", e.first);
        AddStrikeBarItem(d, sz, nId++, 0, RGB(200, 210, 225), label);
    }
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
    if (!pszText) return;
    long n = strtol(pszText, nullptr, 10);
    if (n == 2 && strlen(pszText) > 3) {
        HWND hBox = GetDlgItem(s->hDialog, IDC_OA_SYMBOL_BOX);
        SetWindowTextA(hBox, pszText + 3);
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
    if (s->bFeedExport) ExportOptionQuote(s, r.iTmp);
    tdOptionRow call, put;
    tdStrikeRow strike;
    if (WtDo(s->pCalls, WT_ROW_READ, nRow, &call) >= 0 && WtDo(s->pPuts, WT_ROW_READ, nRow, &put) >= 0 &&
        WtDo(s->pStrikes, WT_ROW_READ, nRow, &strike) >= 0) {
        SetStrikeArbitrage(&strike, call.fBid, call.fAsk, put.fBid, put.fAsk, s->fSb, s->fSa);
        WtDo(s->pStrikes, WT_ROW_WRITE, nRow, &strike);
    }
    return 0;
}

int __cdecl OnUnderlyingQuote(intptr_t nUser, int, int, int)
{
    OptionAnalysisState* s = StateOf((HWND)nUser);
    if (!s || !IsSymbolIndex(s->nUnderlying)) return 0;
    const tdQBufRec& q = QBuf[s->nUnderlying];
    if (!s->szFullName[0] && q.Name1[0] && strcmp(q.Name1, "<Close>") != 0) {
        snprintf(s->szFullName, sizeof s->szFullName, "%s", q.Name1);
    }
    s->fAsk = q.fAsk;
    s->fBid = q.fBid;
    s->fPrev = q.fPrev;
    if (q.fLast != s->fLast) {
        s->fLast = q.fLast;
        char sz[32];
        snprintf(sz, sizeof sz, "%0.2f", s->fLast);
        SetDlgItemTextA(s->hDialog, IDC_OA_LAST, sz);
    }
    return 0;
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
        if (tdWtColumnRec* c = WtGetColumnRec(t, 0, pos.col))
            bArb = c->fieldId == kFieldRevArb || c->fieldId == kFieldCRBid || c->fieldId == kFieldCRAsk ||
                   c->fieldId == kFieldConvArb;
    WtSetMenuItemState(t, 0, OA_CMD_CONV_REV, bArb ? MF_ENABLED : MF_GRAYED);
}

LRESULT CALLBACK HostProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

void Destroy(OptionAnalysisState* s)
{
    UnsubscribeAllQuotes((intptr_t)s->hDialog);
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
        for (tdWinTableRec* t : {s->pCalls, s->pPuts, s->pStrikes})
            if (t && WtGet(t, WT_COL_COUNT, 0, nullptr) <= 0)
                WtLoadConfigResource(t, t == s->pStrikes ? "COPTIONSTRIKETBL" : "COPTIONCALLPUTTBL");
        if (!s->pCalls || !s->pPuts || !s->pStrikes) {
            ShowMessageBox(hDlg, "The option tables could not be made.", "Option Analysis Window", MB_OK | MB_ICONERROR);
            return TRUE;
        }
        // Until the colour setup lands: dark text on white rows, the focused row light grey.
        for (tdWinTableRec* t : {s->pCalls, s->pPuts, s->pStrikes}) {
            WtSetColorIndexColors(t, 0, RGB(0, 0, 0), RGB(255, 255, 255));
            WtSetColorPair(t, WT_COLOR_HIGHLIGHT, 2, RGB(0, 0, 0), (int)RGB(210, 210, 210));
        }
        BuildTableMenu(s->pCalls, false);
        BuildTableMenu(s->pPuts, false);
        BuildTableMenu(s->pStrikes, true);
        UpdateOptionTableMenus(hDlg);
        s->pCalc = CreateKdOptionCalc();
        g_bKdOptionActive = s->pCalc != nullptr;
        return TRUE;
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
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: {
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
            if (sz[0] && strcmp(sz, s->szSymbol) != 0) SetOptionAnalysisSymbol(hDlg, sz, 0);
            return TRUE;
        }
        if (nId == IDC_OA_CALL_TABLE || nId == IDC_OA_PUT_TABLE || nId == IDC_OA_STRIKE_TABLE) {
            tdWinTableRec* t = nId == IDC_OA_CALL_TABLE ? s->pCalls : nId == IDC_OA_PUT_TABLE ? s->pPuts : s->pStrikes;
            if (HIWORD(wParam) == WTN_POPUPMENU) {
                BeforeTableMenu(s, t);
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
                    DoOptionAnalysisCommand(hDlg, nCommand);
                }
                return TRUE;
            }
            break;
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

bool DoOptionAnalysisCommand(HWND hDialog, int nCommand)
{
    OptionAnalysisState* s = StateOf(hDialog);
    if (!s) return false;
    switch (nCommand) {
    case OA_CMD_LAUNCH_SPREAD:
    case OA_CMD_CONV_REV:
        if (!s_bSpreadTicketRight) return true;
        if (s_pfnCommandHook) s_pfnCommandHook(hDialog, nCommand);
        return true;
    case OA_CMD_ADD_LEG:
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
    case OA_CMD_SYMBOL_LOOKUP: {
        char sz[32] = "";
        if (g_Host.pfnRunSymbolInput && g_Host.pfnRunSymbolInput(hDialog, sz, sizeof sz) && sz[0]) {
            CharUpperA(sz);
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
    SetDlgItemTextA(hDialog, IDC_OA_SYMBOL_BOX, sz);
    SetDlgItemTextA(hDialog, IDC_OA_LAST, "");
    char szTitle[96];
    snprintf(szTitle, sizeof szTitle, "%s - %s", kCaption, sz);
    SetWindowTextA(s->hHost, szTitle);
    if (s->pPane) s->pPane->OnTicketCommand(OE_CMD_SYMBOL, 0, n);
    FillExpirationBar(s);
    SubscribeQuote(QBuf[n].szSymbol, 0, OnUnderlyingQuote, (intptr_t)hDialog, 0, 0, 0);
    AddSeriesWatcher(n, OnSeries, (intptr_t)hDialog, MSG_SERIES_READY, 1, 0);
}

void RecalcOptionTables(HWND hDialog, int nSides, int nRow)
{
    OptionAnalysisState* s = StateOf(hDialog);
    if (!s || !s->pCalls) return;
    if (s->pCalc && s_bAnalyticsPermitted) {
        if (strcmp(s->szSymbol, "VIX.X") != 0) KdOptionCalculateChain(s->pCalc, s->nUnderlying, s->pCalls, s->pPuts, s->pStrikes);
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
            r.Opm.Current.Underlying = s->fLast;
            if (bCall) r.Opm.Premium = r.fBid && r.fAsk ? (r.fBid + r.fAsk) / 2 : r.fBid ? r.fBid : r.fAsk ? r.fAsk : r.fLast ? r.fLast : r.fPrevious;
            else r.Opm.Premium = r.fLast;
            float fVol = s->fVolatility;
            if (bStrike && strike.fVolatility != 0) fVol = strike.fVolatility;
            else if (r.HVol != 0) fVol = r.HVol;
            r.Opm.Current.Volatility = fVol;
            if (bStrike && strike.fVolatility == 0) CalcStrikeVolatility(s, nPhys, &strike, fVol);
            r.Opm.Current.DivPay = s->fDividend;
            r.Opm.Current.DivTime = r.Opm.Current.Time;
            if (r.Opm.Current.Time != 0) CalcOptionGreeks(&r.Opm, r.fAsk, r.fBid, bCall ? OPT_FULL : OPT_FULL | OPT_PUT);
            else r.Opm.Delta = bCall ? (r.Strike < s->fLast ? 1.0 : 0) : (r.Strike > s->fLast ? -1.0 : 0);
            WtDo(t, WT_ROW_WRITEAT, i, &r);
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

void OptionAnalysisTick(HWND hHost)
{
    HWND hDialog = OptionAnalysisDialog(hHost);
    if (!hDialog) return;
    RecalcOptionTables(hDialog, 3, -1);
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
    return nWhich == 0 ? s->pCalls : nWhich == 1 ? s->pPuts : s->pStrikes;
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
