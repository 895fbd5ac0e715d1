// The Trade Details pane and its host (see TradeDetailsWnd.h).
#include "TradeDetailsWnd.h"

#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <initializer_list>

#include "OptionChainPane.h"
#include "SpreadRoutes.h"
#include "SpreadTicketWnd.h"
#include "TradeStrategy.h"
#include "TradeStrategyWnd.h"
#include "defaults/TdLookups.h"
#include "defaults/TradeDefaults.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "feed/RecordArray.h"
#include "toolkit/EventLog.h"
#include "toolkit/TextFit.h"
#include "options/OptionRows.h"
#include "options/StrikeBar.h"

namespace {

// Paint fills the client area with this colour, and the field labels and buttons take it as their
// background so that they blend into the pane.
const COLORREF kBack = RGB(226, 236, 245);
enum { IDC_EXP = 1051, IDC_STRIKE = 1052, IDC_CALLPUT = 1053, IDC_AMOUNT = 1054, IDC_AMOUNT_SPIN = 1055, IDC_MODE = 1056 };

// USERDATA holds a CDialogWnd pointer, so the value is read as that base first and then cast down,
// which lets the compiler adjust the address. A window without the pointer gives null, which
// callers test together with Window() == hTarget.
template <class T> T* FromTarget(HWND h)
{
    return static_cast<T*>(reinterpret_cast<CDialogWnd*>(GetWindowLongPtrA(h, GWLP_USERDATA)));
}

// Answers -1 when nothing is selected. The item data is a yyyymmdd number in the expiration list,
// 0 (call) or 1 (put) in the call/put list, and the option's symbol index in the strike list.
int SelData(HWND hDlg, int nId)
{
    int i = (int)SendDlgItemMessageA(hDlg, nId, CB_GETCURSEL, 0, 0);
    return i < 0 ? -1 : (int)SendDlgItemMessageA(hDlg, nId, CB_GETITEMDATA, (WPARAM)i, 0);
}

// Visits the series group by group, each level in its pOrder sequence, and passes a reference into
// the chain's own storage. An index out of range or a symbol without a chain gives no calls. The
// walk cannot be stopped early, so callers wanting one match must remember that they have it.
template <typename Fn> void ForEachSeries(int nUnder, Fn fn)
{
    ChainList* c = IsSymbolIndex(nUnder) ? (ChainList*)QBuf[nUnder].pChainList : nullptr;
    if (!c) return;
    for (int g = 0; g < c->groups.nCount; g++) {
        auto* grp = (ChainGroup*)RecordArraySlot(&c->groups, c->groups.pOrder[g]);
        for (int i = 0; grp && grp->pSeries && i < grp->pSeries->nCount; i++)
            if (auto* e = (const ChainSeries*)RecordArraySlot(grp->pSeries, grp->pSeries->pOrder[i])) fn(*e);
    }
}

// Series callback registered by CDetailsHostPane::Watch: nUser is the host's window handle and
// nMessage is MSG_SERIES_READY. The IsWindow test drops calls for a window that is already gone.
int __cdecl OnSeries(intptr_t nUser, int nMessage, int nKey1, int, int)
{
    if (IsWindow((HWND)nUser)) SendMessageA((HWND)nUser, (UINT)nMessage, (WPARAM)nKey1, 0);
    return 0;
}

} // namespace

// Searches the chains of all symbols from index 1 up, since an option's symbol index alone does
// not tell its underlying here. The cost grows with the number of loaded chains. Both out pointers
// may be null, and neither target is written when the answer is false.
bool FindOptionInChains(int nOption, ChainSeries* pOut, int* pnUnderlying)
{
    if (!IsSymbolIndex(nOption)) return false;
    for (int u = 1; u < g_nSymbolNodes; ++u) {
        if (!QBuf[u].pChainList) continue;
        bool bFound = false;
        // The flag keeps the first match, because the walk goes on over the rest of the chain
        // after it.
        ForEachSeries(u, [&](const ChainSeries& e) {
            if (!bFound && e.nSymbol == nOption) {
                if (pOut) *pOut = e;
                bFound = true;
            }
        });
        if (bFound) {
            if (pnUnderlying) *pnUnderlying = u;
            return true;
        }
    }
    return false;
}

// Answers the symbol index of the first series with these terms, or 0 when there is none. 'P' and
// '2' count as puts and every other code as a call. The strike is compared exactly, so one rebuilt
// from two-decimal text can miss: 12.375 is listed as "12.38", which reads back as 12.38.
int FindChainOption(int nUnderlying, int nExpiration, float fStrike, bool bPut)
{
    int n = 0;
    ForEachSeries(nUnderlying, [&](const ChainSeries& e) {
        const bool bIsPut = e.cCallPut == 'P' || e.cCallPut == '2';
        if (!n && e.nSeriesDate == nExpiration && e.fStrike == fStrike && bIsPut == bPut) n = e.nSymbol;
    });
    return n;
}

bool LegMonthText(int nDate, char* pszOut, int cch)
{
    return ExpiryMonthText(nDate, pszOut, (size_t)cch);
}

// Turns "20240119" into "Jan-19-2024". A month outside 1 to 12 is shown by its digits, and parts
// that a short text lacks stay empty, so "202401" becomes "Jan--2024".
void ExpirationItemText(const char* psz, char* pszOut, int cch)
{
    static const char* const k[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char y[5] = "", m[3] = "", d[3] = "";
    snprintf(y, sizeof y, "%.4s", psz);
    if (strlen(psz) >= 6) snprintf(m, sizeof m, "%.2s", psz + 4);
    if (strlen(psz) >= 8) snprintf(d, sizeof d, "%.2s", psz + 6);
    int nMonth = atoi(m);
    snprintf(pszOut, (size_t)cch, "%s-%s-%s", nMonth >= 1 && nMonth <= 12 ? k[nMonth - 1] : m, d, y);
}

// ---- the pane ----

CTradeDetailsPane::CTradeDetailsPane() : CTicketPane(PANE_TRADE_DETAILS) {}
CTradeDetailsPane::~CTradeDetailsPane() = default;

// Builds the drawn labels and buttons, places the template's controls, then resets and subscribes.
// Reset disables the buttons and reads the trade defaults, so it follows their creation.
void CTradeDetailsPane::OnInitDialog(HWND hWnd)
{
    m_hRequestWnd = hWnd;
    m_nPaneId = PANE_TRADE_DETAILS;
    struct { int nId; const char* psz; int x; } aLabels[] = {{1062, "Trade Details", 0}, {1063, "Expiration:", 5},
        {1064, "Strike:", 105}, {1065, "Call/Put:", 230}, {1066, "Amount:", 290}, {1067, "Type:", 364}};
    // Label 0 is the title strip: 21 high at the top, light text on dark. The other five are
    // captions at y 26, above the controls placed at y 44.
    for (int i = 0; i < 6; ++i) {
        m_Panel.AddLabel(&m_aLabels[i], hWnd, aLabels[i].nId, aLabels[i].psz, aLabels[i].x, i ? 26 : 0, i ? 80 : 500,
                         i ? 15 : 21, DCF_VISIBLE, i ? kBack : RGB(30, 30, 30), i ? RGB(50, 50, 50) : RGB(254, 254, 254),
                         i ? kBack : RGB(30, 30, 30));
        m_aLabels[i].SetFontFace("Arial", i ? 14 : 16, FW_BOLD);
    }
    struct { int nId; const char* psz; int x; COLORREF c; } aButtons[] = {
        {1057, "Buy", 21, RGB(50, 50, 190)}, {1058, "Sell", 84, RGB(190, 50, 50)},
        {1059, "Buy", 186, RGB(50, 50, 190)}, {1060, "Sell", 249, RGB(190, 50, 50)}};
    // The ids run 1057 to 1060 in the order of kSides in AddLegFor: the first pair opens, the
    // second closes. They start disabled until UpdateButtons finds a complete entry.
    for (int i = 0; i < 4; ++i) {
        m_Panel.AddButton(&m_aButtons[i], hWnd, aButtons[i].nId, aButtons[i].psz, aButtons[i].x, 91, 60, 23,
                          DCF_VISIBLE | DCF_DISABLED, kBack, RGB(254, 254, 254), aButtons[i].c);
        m_aButtons[i].SetFontFace("MS Sans Serif", 15, FW_BOLD);
    }
    m_Panel.AddButton(&m_Join, hWnd, 1061, "Join Bid/Ask", 340, 91, 110, 23, DCF_VISIBLE, kBack, RGB(254, 254, 254),
                      RGB(40, 40, 40));
    // Bit 0x40 of bOrderOptions is the join state, and the icon shows that it is on. The button's
    // handler in OnMessage flips the same bit and must keep the icon in step.
    if (m_pTradeDefaults && (m_pTradeDefaults->Flat.bOrderOptions & 0x40)) m_Join.SetIcon(MAKEINTRESOURCEA(3002), 16, 16);
    // For the combo boxes the height of 200 includes the dropped list, not just the closed field.
    struct { int nId, x, y, w, h; } aCtrls[] = {{IDC_EXP, 5, 44, 90, 200}, {IDC_STRIKE, 105, 44, 115, 200},
        {IDC_CALLPUT, 230, 44, 50, 200}, {IDC_AMOUNT, 290, 44, 50, 21}, {IDC_AMOUNT_SPIN, 338, 44, 16, 21},
        {IDC_MODE, 364, 44, 110, 200}};
    for (auto& c : aCtrls)
        if (HWND h = GetDlgItem(hWnd, c.nId)) SetWindowPos(h, nullptr, c.x, c.y, c.w, c.h, SWP_NOZORDER);
    Reset(0);
    // The type list stays disabled until a strategy, leg or settings event lets JudgeModeList or
    // OnStrategyLoaded enable it.
    EnableWindow(GetDlgItem(hWnd, IDC_MODE), FALSE);
    // hWnd is passed as the target because OnTicketEvent finds the pane again through that
    // window's user data.
    if (m_pOwner)
        for (int nCode : std::initializer_list<int>{TE_CHAIN_PRESS, TE_STRATEGY_SET, TE_LEGS_CHANGED, TE_LEGS_LOADED,
                                                    TE_TRADE_DEFAULTS, TE_ROUTE_CHANGED, TE_ACCOUNT_CHANGED,
                                                    TE_SEND_INDIVIDUALLY, TE_LOAD_FROM_SCREEN})
            m_pOwner->SubscribeTicketEventWrap(nCode, hWnd, OnTicketEvent, 0, 0);
}

// True while the ticket sends its legs individually and the trade defaults do not ask for that
// themselves. Without trade defaults the ticket's setting alone locks the list.
bool CTradeDetailsPane::ModeListLocked()
{
    return GetSendIndividually(this) && !(m_pTradeDefaults && TdSendLegsIndividually(m_pTradeDefaults));
}

// Decides whether the type list can be used. With bLegs (a leg event) the ticket must also hold an
// option, and a choice that no longer fits is cleared. Without it (a settings event) just the lock
// counts and the shown choice stays.
void CTradeDetailsPane::JudgeModeList(bool bLegs)
{
    HWND hc = GetDlgItem(Window(), IDC_MODE);
    // These starting values stand if no subscriber fills in the summary, and then count as a
    // ticket without options.
    LegSummary s = {0, 0, 0, -1};
    NotifyTicket(this, TE_LEG_SUMMARY, 0, reinterpret_cast<intptr_t>(&s));
    if (ModeListLocked() || (bLegs && s.nOptions <= 0)) {
        SendMessageA(hc, CB_RESETCONTENT, 0, 0);
        EnableWindow(hc, FALSE);
        return;
    }
    if (bLegs) {
        char szShown[32] = "";
        GetWindowTextA(hc, szShown, sizeof szShown);
        // A choice is dropped when the cash row is gone, or when it is "Buy Write" and the options
        // are no longer a single call. One call with a cash row keeps "Buy Write"; a second option
        // or a put clears it. The list stays enabled, and FillModeList refills it when it is
        // opened.
        if (s.nCashRow < 0 || (strcmp(szShown, "Buy Write") == 0 && (s.nPuts > 0 || s.nOptions > 1)))
            SendMessageA(hc, CB_RESETCONTENT, 0, 0);
    }
    EnableWindow(hc, TRUE);
}

// Shows the loaded strategy's trade type as the sole item. The old content goes first, so a null
// strategy, an empty type, no legs or a locked list leaves it blank and disabled.
void CTradeDetailsPane::OnStrategyLoaded(const StrategyRec* p)
{
    HWND hc = GetDlgItem(Window(), IDC_MODE);
    SendMessageA(hc, CB_RESETCONTENT, 0, 0);
    if (!p || !p->TradeType[0] || p->legCount <= 0 || ModeListLocked()) {
        EnableWindow(hc, FALSE);
        return;
    }
    char sz[32];
    snprintf(sz, sizeof sz, "%.31s", p->TradeType);
    // CB_ADDSTRING answers the new item's index, which is selected at once. Selecting by message
    // raises no CBN_SELCHANGE, so ChooseTradeMode is not run for a type that came from the
    // strategy.
    SendMessageA(hc, CB_SETCURSEL, (WPARAM)SendMessageA(hc, CB_ADDSTRING, 0, (LPARAM)sz), 0);
    EnableWindow(hc, TRUE);
}

// Applies a type picked by the user. With a cash row present the ticket's mode is changed; without
// one, a stock leg made for the mode is raised as a new leg, which needs a valid underlying. Empty
// text, or text that begins with a space, is ignored.
void CTradeDetailsPane::ChooseTradeMode(const char* pszText)
{
    if (!pszText || !pszText[0] || pszText[0] == ' ')
        return;
    char sz[32];
    snprintf(sz, sizeof sz, "%.31s", pszText);
    LegSummary s = {0, 0, 0, -1};
    NotifyTicket(this, TE_LEG_SUMMARY, 0, reinterpret_cast<intptr_t>(&s));
    if (s.nCashRow >= 0) {
        HWND hc = GetDlgItem(Window(), IDC_MODE);
        SendMessageA(hc, CB_RESETCONTENT, 0, 0);
        SendMessageA(hc, CB_SETCURSEL, (WPARAM)SendMessageA(hc, CB_ADDSTRING, 0, (LPARAM)sz), 0);
        // The owner gets the mode before the event goes out, so subscribers that ask the ticket
        // for its mode while handling it see the new one.
        if (m_pOwner) m_pOwner->SetTradeModeByName(sz);
        NotifyTicket(this, TE_ADD_CASH_LEG, TradeModeByName(sz), 0);
        return;
    }
    if (!IsSymbolIndex(m_nUnderlying))
        return;
    TradeStrategyRec r = ModeStockLeg(QBuf[m_nUnderlying].szSymbol, m_nUnderlying, sz);
    // The value carries the mode text and the data the leg. Both are locals, so receivers must
    // copy what they keep before the call returns.
    NotifyTicket(this, TE_LEG_FROM_CHAIN, reinterpret_cast<intptr_t>(sz), reinterpret_cast<intptr_t>(&r));
}

// Brings the entry controls in line with an option pressed in the chain. A null option disables
// the three lists and the side buttons but leaves the lists' contents in place.
void CTradeDetailsPane::OnOptionPicked(const ChainSeries* p)
{
    HWND h = Window();
    for (int nId : {IDC_EXP, IDC_STRIKE, IDC_CALLPUT})
        EnableWindow(GetDlgItem(h, nId), p != nullptr);
    if (!p) {
        for (CDrawButton& b : m_aButtons) b.Enable(FALSE);
        return;
    }
    auto selectData = [&](int nId, int nData) {
        const int n = (int)SendDlgItemMessageA(h, nId, CB_GETCOUNT, 0, 0);
        for (int i = 0; i < n; ++i)
            if ((int)SendDlgItemMessageA(h, nId, CB_GETITEMDATA, (WPARAM)i, 0) == nData) {
                SendDlgItemMessageA(h, nId, CB_SETCURSEL, (WPARAM)i, 0);
                return true;
            }
        return false;
    };
    const int nCallPut = p->cCallPut == 'P' || p->cCallPut == '2' ? 1 : 0;
    // Must be read before the selections below move, since it tells whether the listed strikes
    // belong to another expiration or right.
    const bool bChanged = SelData(h, IDC_EXP) != p->nSeriesDate || SelData(h, IDC_CALLPUT) != nCallPut;
    selectData(IDC_EXP, p->nSeriesDate);
    selectData(IDC_CALLPUT, nCallPut);
    // Strikes are reloaded when the expiration or right changed or the list is empty. The event
    // makes the host call FillFromSeries, which sends the strikes back by PM_ADD_STRIKE before
    // NotifyTicket returns. The selection below relies on the list being filled by then.
    if (bChanged || SendDlgItemMessageA(h, IDC_STRIKE, CB_GETCOUNT, 0, 0) <= 0) {
        SendDlgItemMessageA(h, IDC_STRIKE, CB_RESETCONTENT, 0, 0);
        const int nExp = SelData(h, IDC_EXP);
        if (nExp > 0) NotifyTicket(this, TE_STRIKES_WANTED, nCallPut, nExp);
    }
    // The symbol index is the sure match; the two-decimal strike text is the second try. If that
    // fails too, CB_FINDSTRINGEXACT answers -1, which clears the selection, and UpdateButtons then
    // disables the buttons.
    if (!selectData(IDC_STRIKE, p->nSymbol)) {
        char sz[32];
        snprintf(sz, sizeof sz, "%0.2f", (double)p->fStrike);
        SendDlgItemMessageA(h, IDC_STRIKE, CB_SETCURSEL,
                            (WPARAM)SendDlgItemMessageA(h, IDC_STRIKE, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)sz), 0);
    }
    UpdateButtons();
}

// Keeps the trade mode in step with the chosen route. A hedging route with flag 0x20 switches to
// mode 5, unless its name is already shown; leaving such a route while in mode 5 falls back to
// mode 3. While legs are sent individually nothing changes, not even m_bEquityDeltaAdj. No route
// counts as not hedging.
void CTradeDetailsPane::OnRouteChosen(int nFlags, const tdRouteEntry* pEntry)
{
    if (GetSendIndividually(this))
        return;
    m_bEquityDeltaAdj = pEntry && IsHedgingRoute(*pEntry);
    HWND hc = GetDlgItem(Window(), IDC_MODE);
    char szShown[32] = "";
    GetWindowTextA(hc, szShown, sizeof szShown);
    // Replaces the list with a single mode and passes it on: first to the owner, then to the
    // subscribers that adjust the cash leg.
    auto only = [&](const char* pszMode, int nMode) {
        SendMessageA(hc, CB_RESETCONTENT, 0, 0);
        SendMessageA(hc, CB_SETCURSEL, (WPARAM)SendMessageA(hc, CB_ADDSTRING, 0, (LPARAM)pszMode), 0);
        if (m_pOwner) m_pOwner->SetTradeMode(nMode);
        NotifyTicket(this, TE_ADD_CASH_LEG, nMode, 0);
    };
    if ((nFlags & 0x20) && m_bEquityDeltaAdj && strcmp(szShown, "Delta Adj. Hedged") != 0)
        only("Delta Adj. Hedged", 5);
    else if (!m_bEquityDeltaAdj && GetTicketTradeMode(this) == 5)
        only("Delta Neutral", 3);
}

// Static callback for the subscriptions made in OnInitDialog. The pane is recovered from the
// target window, and the event is dropped when that window is not the pane's own or no record came
// along.
LRESULT CTradeDetailsPane::OnTicketEvent(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam)
{
    CTradeDetailsPane* p = FromTarget<CTradeDetailsPane>(hTarget);
    const PaneEventRec* e = reinterpret_cast<const PaneEventRec*>(lParam);
    if (!p || p->Window() != hTarget || !e)
        return 0;
    switch ((int)nCode) {
    case TE_CHAIN_PRESS: {
        // Value: the pressed row in the high half, the table in the low (0 calls, 1 puts, 2 strikes).
        const auto* r = reinterpret_cast<const tdOptionRow*>(e->nData);
        ChainSeries cs;
        bool bFound = false;
        // With a value of 0x00030001 the low half is 1, a press in the puts table, and the row's
        // symbol is looked up. A press in the strikes column, an empty row or a symbol found in no
        // chain ends as a null option.
        if (r && (e->nValue & 0xFFFF) != 2 && r->szSymbol[0]) {
            char sz[32];
            snprintf(sz, sizeof sz, "%.31s", r->szSymbol);
            bFound = FindOptionInChains(LookupSymbolIndex(sz, 0), &cs, nullptr);
        }
        p->OnOptionPicked(bFound ? &cs : nullptr);
        break;
    }
    case TE_ROUTE_CHANGED: p->OnRouteChosen((int)e->nValue, reinterpret_cast<const tdRouteEntry*>(e->nData)); break;
    case TE_ACCOUNT_CHANGED:
        // An account value of 0 keeps the last answer. The flag is used when FillModeList asks for
        // the choices.
        if (e->nValue) p->m_bAccountHedging = AccountHasHedgingRoute((int)e->nValue, "TradeDetailsWnd", 1276);
        break;
    case TE_STRATEGY_SET: p->OnStrategyLoaded(reinterpret_cast<const StrategyRec*>(e->nData)); break;
    case TE_LEGS_CHANGED:
    case TE_LEGS_LOADED: p->JudgeModeList(true); break;
    case TE_TRADE_DEFAULTS:
    case TE_SEND_INDIVIDUALLY: p->JudgeModeList(false); break;
    case TE_LOAD_FROM_SCREEN:
        // The data flows back here: the shown type is written into the sender's record.
        if (auto* s = reinterpret_cast<StrategyRec*>(e->nData)) {
            char sz[32] = "";
            GetDlgItemTextA(hTarget, IDC_MODE, sz, sizeof sz);
            snprintf(s->TradeType, sizeof s->TradeType, "%.31s", sz);
        }
        break;
    default: break;
    }
    return 0;
}

// Starts the entry afresh for an underlying; a negative index is stored as 0. Expirations and
// strikes are left empty for the host to fill, call is preselected, and the amount returns to the
// default size, or 1 when that is not positive. The type list is not touched.
void CTradeDetailsPane::Reset(int nUnderlying)
{
    LogEvent("Spindrel: Reset Button Pressed");
    m_nUnderlying = nUnderlying < 0 ? 0 : nUnderlying;
    HWND h = Window();
    for (int nId : {IDC_EXP, IDC_STRIKE, IDC_CALLPUT})
        SendDlgItemMessageA(h, nId, CB_RESETCONTENT, 0, 0);
    SendDlgItemMessageA(h, IDC_CALLPUT, CB_SETITEMDATA, SendDlgItemMessageA(h, IDC_CALLPUT, CB_ADDSTRING, 0, (LPARAM) "Call"), 0);
    SendDlgItemMessageA(h, IDC_CALLPUT, CB_SETITEMDATA, SendDlgItemMessageA(h, IDC_CALLPUT, CB_ADDSTRING, 0, (LPARAM) "Put"), 1);
    SendDlgItemMessageA(h, IDC_CALLPUT, CB_SETCURSEL, 0, 0);
    int nSize = m_pTradeDefaults ? GetMarketDefaultSize(m_pTradeDefaults, 3) : 1;
    char sz[16];
    snprintf(sz, sizeof sz, "%d", nSize > 0 ? nSize : 1);
    SetDlgItemTextA(h, IDC_AMOUNT, sz);
    for (CDrawButton& b : m_aButtons) b.Enable(FALSE);
}

// Adds one expiration from yyyymmdd text; shorter text is ignored. FillFromSeries sends a date for
// each series, so the same one arrives many times and repeats are dropped by their display text.
void CTradeDetailsPane::AddExpiration(const char* pszDate)
{
    if (!pszDate || strlen(pszDate) < 8) return;
    char sz[32];
    ExpirationItemText(pszDate, sz, sizeof sz);
    HWND h = Window();
    if (SendDlgItemMessageA(h, IDC_EXP, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)sz) >= 0) return;
    int i = (int)SendDlgItemMessageA(h, IDC_EXP, CB_ADDSTRING, 0, (LPARAM)sz);
    // The date is kept as a number, "20240119" as 20240119, so that it can be compared directly
    // with nSeriesDate.
    SendDlgItemMessageA(h, IDC_EXP, CB_SETITEMDATA, (WPARAM)i, atoi(pszDate));
    if (SendDlgItemMessageA(h, IDC_EXP, CB_GETCURSEL, 0, 0) < 0) SendDlgItemMessageA(h, IDC_EXP, CB_SETCURSEL, 0, 0);
}

// Adds a strike with its option's symbol index as item data. Repeats are not checked, so the list
// must be emptied before a new set is sent. Nothing is selected here, so the side buttons wait for
// a pick.
void CTradeDetailsPane::AddStrike(float fStrike, int nSymbol)
{
    if (nSymbol <= 0) return;
    char sz[32];
    snprintf(sz, sizeof sz, "%0.2f", (double)fStrike);
    HWND h = Window();
    int i = (int)SendDlgItemMessageA(h, IDC_STRIKE, CB_ADDSTRING, 0, (LPARAM)sz);
    SendDlgItemMessageA(h, IDC_STRIKE, CB_SETITEMDATA, (WPARAM)i, nSymbol);
}

// Enables the four side buttons together, once an expiration, a strike and a right are selected
// and the amount is above 0. Text that is no number reads as 0 through atoi.
void CTradeDetailsPane::UpdateButtons()
{
    HWND h = Window();
    char sz[16] = "";
    GetDlgItemTextA(h, IDC_AMOUNT, sz, sizeof sz);
    bool b = SelData(h, IDC_EXP) > 0 && SendDlgItemMessageA(h, IDC_STRIKE, CB_GETCURSEL, 0, 0) >= 0 &&
             SendDlgItemMessageA(h, IDC_CALLPUT, CB_GETCURSEL, 0, 0) >= 0 && atoi(sz) > 0;
    for (CDrawButton& btn : m_aButtons) btn.Enable(b);
}

// Turns the current entry into a leg of ratio 1 and raises it to the ticket. The id selects the
// side: 1059 gives index 2, "Buy to Close". Answers false for another id, or when the expiration
// yields no month text; no leg is raised then.
bool CTradeDetailsPane::AddLegFor(int nButton)
{
    static const char* const kSides[] = {"Buy to Open", "Sell to Open", "Buy to Close", "Sell to Close"};
    if (nButton < 1057 || nButton > 1060) return false;
    const char* pszSide = kSides[nButton - 1057];
    LogEvent("Spindrel: Buy Sell Button pressed for %s side", pszSide);
    HWND h = Window();
    char szStrike[32] = "", szCp[16] = "", szAmount[16] = "";
    int i = (int)SendDlgItemMessageA(h, IDC_STRIKE, CB_GETCURSEL, 0, 0);
    if (i >= 0) SendDlgItemMessageA(h, IDC_STRIKE, CB_GETLBTEXT, (WPARAM)i, (LPARAM)szStrike);
    GetDlgItemTextA(h, IDC_CALLPUT, szCp, sizeof szCp);
    GetDlgItemTextA(h, IDC_AMOUNT, szAmount, sizeof szAmount);
    const bool bPut = szCp[0] == 'P';
    int nExp = SelData(h, IDC_EXP);
    char szMonth[16];
    if (!LegMonthText(nExp, szMonth, sizeof szMonth)) return false;
    const char* pszUnder = IsSymbolIndex(m_nUnderlying) ? QBuf[m_nUnderlying].szSymbol : "";
    TradeStrategyRec r;
    // Members not set below stay zero, among them iTaskSymId when no option symbol is found.
    memset(&r, 0, sizeof r);
    snprintf(r.szSymbol, sizeof r.szSymbol, "%.19s", pszUnder);
    snprintf(r.szRoot, sizeof r.szRoot, "%.19s", pszUnder);
    snprintf(r.szDescription, sizeof r.szDescription, "%s %s %s %s", pszUnder, szMonth, szStrike, bPut ? "PUT" : "CALL");
    r.fStrike = (float)atof(szStrike);
    r.iExpDate = nExp;
    snprintf(r.szSide, sizeof r.szSide, "%s", pszSide);
    r.iRatio = 1;
    r.iAmount = atoi(szAmount);
    r.iOptionType = bPut ? TRADE_LEG_PUT : TRADE_LEG_CALL;
    LogEvent("Spindrel: New Trade Strategy Rec: %s", r.szDescription);
    // The option is looked up by its terms first, then by the index stored with the strike, which
    // also covers strikes that two decimals cannot express. If neither gives a symbol, szSymbol
    // keeps the underlying's symbol set above.
    int n = i >= 0 ? FindChainOption(m_nUnderlying, nExp, r.fStrike, bPut) : 0;
    if (i >= 0 && n > 0 && IsSymbolIndex(n)) {
        snprintf(r.szSymbol, sizeof r.szSymbol, "%.20s", QBuf[n].szSymbol);
        r.iTaskSymId = n;
    } else if (i >= 0 && (n = SelData(h, IDC_STRIKE)) > 0 && IsSymbolIndex(n)) {
        snprintf(r.szSymbol, sizeof r.szSymbol, "%.20s", QBuf[n].szSymbol);
        r.iTaskSymId = n;
    }
    NotifyTicket(this, TE_LEG_FROM_CHAIN, 0, reinterpret_cast<intptr_t>(&r));
    return true;
}

// Runs each time the list is opened, so the choices follow the legs and account of that moment.
// The shown text is read before the reset and selected again if it is still offered; otherwise the
// index -1 leaves nothing selected.
void CTradeDetailsPane::FillModeList()
{
    HWND hc = GetDlgItem(Window(), IDC_MODE);
    char szShown[32] = "";
    GetWindowTextA(hc, szShown, sizeof szShown);
    LegSummary s = {0, 0, 0, -1};
    NotifyTicket(this, TE_LEG_SUMMARY, 0, reinterpret_cast<intptr_t>(&s));
    SendMessageA(hc, CB_RESETCONTENT, 0, 0);
    // TradeModeChoices fills this array, so it may offer at most four modes.
    const char* apsz[4];
    for (int i = 0, n = TradeModeChoices(s, m_bAccountHedging, apsz); i < n; ++i)
        SendMessageA(hc, CB_ADDSTRING, 0, (LPARAM)apsz[i]);
    SendMessageA(hc, CB_SETCURSEL, (WPARAM)(szShown[0] ? SendMessageA(hc, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)szShown) : -1), 0);
}

void CTradeDetailsPane::Paint(HDC hdc)
{
    RECT rc;
    GetClientRect(Window(), &rc);
    HBRUSH hb = CreateSolidBrush(kBack);
    FillRect(hdc, &rc, hb);
    DeleteObject(hb);
    // The band lies behind the button row: the buttons start at y 91 and are 23 high, so both end
    // at 114.
    RECT band = {0, 88, rc.right, 114};
    hb = CreateSolidBrush(RGB(210, 220, 230));
    FillRect(hdc, &band, hb);
    DeleteObject(hb);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(77, 77, 77));
    // Each caption is centred over its pair of buttons. The opening pair spans x 21 to 144, with
    // its middle at 82.5, which is also the middle of 0 to 165; the closing pair matches 165 to
    // 330 the same way.
    RECT a = {0, 71, 165, 87}, b = {165, 71, 330, 87};
    DrawTextA(hdc, "To Open", -1, &a, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    DrawTextA(hdc, "To Close", -1, &b, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// The drawn panel sees each message first once it has a host window, and what it handles goes no
// further. The rest is the pane's own messages, and what remains goes to the base class.
bool CTradeDetailsPane::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser)
{
    if (m_Panel.m_hHost) {
        int bHandled = 0;
        LRESULT lr = m_Panel.WndProc(uMsg, wParam, lParam, DPW_ALL, nullptr, &bHandled);
        if (bHandled) {
            *pResult = lr;
            return true;
        }
    }
    // Just a cast at this point: lParam is a record for the PM_ messages alone, so it must not be
    // read through e in the other cases.
    const PaneEventRec* e = reinterpret_cast<const PaneEventRec*>(lParam);
    switch (uMsg) {
    case WM_INITDIALOG: OnInitDialog(hWnd); *pResult = TRUE; return true;
    case WM_SIZE:
        // The title strip follows the pane's width; the answer false leaves the message open to
        // further handling.
        m_aLabels[0].SetPos(0, 0, LOWORD(lParam), 21, 0);
        FitDrawnCaptions(&m_Panel);
        return false;
    case WM_ERASEBKGND: Paint((HDC)wParam); *pResult = 1; return true;
    case WM_CTLCOLORSTATIC: *pResult = (LRESULT)GetStockObject(WHITE_BRUSH); return true;
    case PM_NEW_UNDERLYING: Reset(e ? (int)e->nValue : 0); *pResult = 0; return true;
    case PM_ADD_EXPIRATION: if (e) AddExpiration(reinterpret_cast<const char*>(e->nData)); *pResult = 0; return true;
    case PM_ADD_STRIKE:
        // The strike travels as the address of a float, because the event's values are integers. A
        // missing record or address adds nothing.
        if (e && e->nData) AddStrike(*reinterpret_cast<const float*>(e->nData), (int)e->nValue);
        *pResult = 0;
        return true;
    case WM_NOTIFY: {
        auto* nm = reinterpret_cast<NMUPDOWN*>(lParam);
        // An up-down control's default range runs downward, so its up arrow reports a negative
        // delta; that is why zero or less adds a step here. The amount never falls below 1: 5 with
        // a step of 10 down gives -5, which becomes 1. A nonzero answer keeps the control from
        // moving its own position.
        if (nm && nm->hdr.idFrom == IDC_AMOUNT_SPIN && nm->hdr.code == UDN_DELTAPOS) {
            int nStep = m_pTradeDefaults ? GetMarketSizeIncrement(m_pTradeDefaults, 3) : 1;
            if (nStep <= 0) nStep = 1;
            char sz[16] = "";
            GetDlgItemTextA(hWnd, IDC_AMOUNT, sz, sizeof sz);
            int n = atoi(sz) + (nm->iDelta <= 0 ? nStep : -nStep);
            if (n < 1) n = 1;
            snprintf(sz, sizeof sz, "%d", n);
            SetDlgItemTextA(hWnd, IDC_AMOUNT, sz);
            LogEvent("Spindrel: Delta Change by User: %s", sz);
            *pResult = 1;
            return true;
        }
        break;
    }
    case WM_COMMAND: {
        int nId = LOWORD(wParam), nCode = HIWORD(wParam);
        if (nId >= 1057 && nId <= 1060) { AddLegFor(nId); return true; }
        if (nId == 1061) {
            LogEvent("Spindrel: Join Bid Ask Button Pressed");
            if (m_pTradeDefaults) {
                // The flip leaves the other option bits alone. Event 1751 then carries the new
                // state, and quantities are recalculated just when legs are sent individually.
                // Without trade defaults the press is merely logged.
                m_pTradeDefaults->Flat.bOrderOptions ^= 0x40;
                const bool bOn = (m_pTradeDefaults->Flat.bOrderOptions & 0x40) != 0;
                m_Join.SetIcon(bOn ? MAKEINTRESOURCEA(3002) : nullptr, 16, 16);
                NotifyTicket(this, 1751, 0, bOn);
                if (GetSendIndividually(this)) NotifyTicket(this, TE_RECALC_QTY, 0, 0);
            }
            return true;
        }
        if ((nId == IDC_EXP || nId == IDC_CALLPUT) && nCode == CBN_SELCHANGE) {
            // The strikes depend on both expiration and right, so they are cleared before new ones
            // are asked for. The new list has no selection, and UpdateButtons disables the side
            // buttons until a strike is picked.
            SendDlgItemMessageA(hWnd, IDC_STRIKE, CB_RESETCONTENT, 0, 0);
            int nExp = SelData(hWnd, IDC_EXP), nCp = SelData(hWnd, IDC_CALLPUT);
            if (nExp > 0 && nCp >= 0) NotifyTicket(this, TE_STRIKES_WANTED, nCp, nExp);
            UpdateButtons();
            return true;
        }
        if ((nId == IDC_STRIKE && nCode == CBN_SELCHANGE) || (nId == IDC_AMOUNT && nCode == EN_CHANGE)) {
            UpdateButtons();
            return true;
        }
        if (nId == IDC_MODE && nCode == CBN_DROPDOWN) { FillModeList(); return true; }
        if (nId == IDC_MODE && nCode == CBN_SELCHANGE) {
            char sz[32] = "";
            // The text is taken from the list item by its index. With no selection it stays empty,
            // and ChooseTradeMode ignores that.
            int i = (int)SendDlgItemMessageA(hWnd, IDC_MODE, CB_GETCURSEL, 0, 0);
            if (i >= 0) SendDlgItemMessageA(hWnd, IDC_MODE, CB_GETLBTEXT, (WPARAM)i, (LPARAM)sz);
            ChooseTradeMode(sz);
            return true;
        }
        break;
    }
    default: break;
    }
    return CTicketPane::OnMessage(hWnd, uMsg, wParam, lParam, pResult, lUser);
}

// ---- the host ----

CDetailsHostPane::CDetailsHostPane(CSpreadTicket* pOwner) : CTicketPane(PANE_ORDER_DETAILS, pOwner) {}

// The window handle is the key Watch registered with, so it is also what takes the registration
// back.
CDetailsHostPane::~CDetailsHostPane()
{
    if (Window()) RemoveSeriesWatchers((intptr_t)Window());
}

// Switches the host to another underlying. The same index again does nothing, so repeated events
// do not wipe the user's entry. The old watcher is removed before a new one is added, and an
// invalid index just empties the pane.
void CDetailsHostPane::Watch(int nUnderlying)
{
    if (nUnderlying == m_nWatched) return;
    if (Window()) RemoveSeriesWatchers((intptr_t)Window());
    m_nWatched = nUnderlying;
    if (!IsSymbolIndex(nUnderlying)) {
        SendPaneMsg(&m_Details, PM_NEW_UNDERLYING, 0, 0);
        return;
    }
    // Watching starts before the request, so a quick answer is not missed. A chain that is already
    // complete is shown at once; otherwise MSG_SERIES_READY fills the pane later.
    AddSeriesWatcher(nUnderlying, OnSeries, (intptr_t)Window(), MSG_SERIES_READY, 1, 0);
    if (QBuf[nUnderlying].cChainState == CHAIN_COMPLETE) FillFromSeries(0, 0);
    else RequestChainSeries(nUnderlying);
}

// Feeds the details pane from the watched chain. An expiration of 0 means a full fill: reset, all
// expirations, then the strikes of one of them. A given expiration sends its strikes alone and
// relies on the pane having cleared its strike list.
void CDetailsHostPane::FillFromSeries(int nExpiration, int nCallPut)
{
    if (!nExpiration) SendPaneMsg(&m_Details, PM_NEW_UNDERLYING, m_nWatched, 0);
    int nFirst = nExpiration;
    ForEachSeries(m_nWatched, [&](const ChainSeries& s) {
        char sz[16];
        snprintf(sz, sizeof sz, "%d", s.nSeriesDate);
        if (!nExpiration) SendPaneMsg(&m_Details, PM_ADD_EXPIRATION, 0, reinterpret_cast<intptr_t>(sz));
        // A given expiration stays as it is. Otherwise the first series visited sets the date and
        // later ones leave it: 20240216 followed by 20240119 keeps 20240216. That is also the item
        // AddExpiration selects, so strikes and shown date agree.
        if (!nFirst || s.nSeriesDate < nFirst) nFirst = nExpiration ? nExpiration : (nFirst ? nFirst : s.nSeriesDate);
    });
    const char cRight = nCallPut ? 'P' : 'C';
    ForEachSeries(m_nWatched, [&](const ChainSeries& s) {
        // A right is coded by letter or digit: 'C' or '1' for calls, 'P' or '2' for puts. Series
        // with another code are not listed.
        if (s.nSeriesDate != nFirst || (s.cCallPut != cRight && s.cCallPut != (nCallPut ? '2' : '1'))) return;
        float f = s.fStrike;
        SendPaneMsg(&m_Details, PM_ADD_STRIKE, s.nSymbol, reinterpret_cast<intptr_t>(&f));
    });
    m_Details.UpdateButtons();
}

// Serves the host's three events. For TE_STRIKES_WANTED the data is the expiration and the value
// the right, in the order the details pane raises them.
LRESULT CDetailsHostPane::OnTicketEvent(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam)
{
    CDetailsHostPane* p = FromTarget<CDetailsHostPane>(hTarget);
    const PaneEventRec* e = reinterpret_cast<const PaneEventRec*>(lParam);
    if (!p || p->Window() != hTarget || !e) return 0;
    if ((int)nCode == TE_STRATEGY_SET) {
        const StrategyRec* s = reinterpret_cast<const StrategyRec*>(e->nData);
        if (s) p->Watch(s->symbolIndex);
    } else if ((int)nCode == TE_STRIKES_WANTED) {
        p->FillFromSeries((int)e->nData, (int)e->nValue);
    } else if ((int)nCode == TE_NEW_UNDERLYING) {
        p->Watch((int)e->nValue);
    }
    return 0;
}

bool CDetailsHostPane::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser)
{
    switch (uMsg) {
    case WM_INITDIALOG:
        m_hRequestWnd = hWnd;
        m_nPaneId = PANE_ORDER_DETAILS;
        // The details pane is created before the host subscribes, so its own subscriptions come
        // first. Events reach subscribers in that order: on TE_STRATEGY_SET it shows the trade
        // type before Watch resets the other fields.
        if (m_Details.CreatePaneDialog(PANE_TRADE_DETAILS, this, m_pOwner))
            SetWindowPos(m_Details.Window(), nullptr, 0, 0, 500, 500, SWP_NOZORDER | SWP_SHOWWINDOW);
        if (m_pOwner)
            for (int nCode : std::initializer_list<int>{TE_STRATEGY_SET, TE_STRIKES_WANTED, TE_NEW_UNDERLYING})
                m_pOwner->SubscribeTicketEventWrap(nCode, hWnd, OnTicketEvent, 0, 0);
        *pResult = TRUE;
        return true;
    case WM_SIZE:
        if (m_Details.Window()) SetWindowPos(m_Details.Window(), nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam), SWP_NOZORDER);
        *pResult = 0;
        return true;
    case MSG_SERIES_READY:
        // The state is tested again because the watched symbol may have changed, or its chain may
        // not be complete, when the message arrives.
        if (IsSymbolIndex(m_nWatched) && QBuf[m_nWatched].cChainState == CHAIN_COMPLETE) FillFromSeries(0, 0);
        *pResult = 0;
        return true;
    default: return CTicketPane::OnMessage(hWnd, uMsg, wParam, lParam, pResult, lUser);
    }
}
