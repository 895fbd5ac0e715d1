// The cancel/replace ticket's bump group (six price steps, the NBBO bid and ask, Cancel Order and
// Lmt -> Mkt, each sending the replace at once) and the putting of a saved strategy on the trade
// settings pane (event 1737).
#include "SpreadBumps.h"

#include <float.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "SpreadChoices.h"
#include "SpreadTicketWnd.h"
#include "StrategyRec.h"
#include "TradeSettingWnd.h"
#include "TradeStrategyWnd.h"
#include "defaults/TdLookups.h"
#include "defaults/TradeDefaults.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/Routes.h"
#include "monitor/AccountTable.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwTrade.h"
#include "toolkit/MsgBox.h"
#include "spindrel_ids.h"

// ---- the rules ----

float BumpStep(int nId)
{
    // The id maps to the table by its distance from BUMP_FIRST, so the table order must match the
    // button ids: 1157 gives 0.01, 1160 gives -0.05. The range test comes before the lookup, and
    // the 0 for other ids is what OnBumpButtons uses to tell a step button from the rest.
    static const float kSteps[BUMP_STEPS] = {0.01f, -0.01f, 0.05f, -0.05f, 0.10f, -0.10f};
    return nId >= BUMP_FIRST && nId < BUMP_FIRST + BUMP_STEPS ? kSteps[nId - BUMP_FIRST] : 0.0f;
}

// Adds the button's step in double and rounds back to whole cents. OnBumpButtons feeds it the
// signed price from CurrentBumpPrice, where a credit is negative.
float BumpedPrice(float fWorking, int nId, bool bUseSign)
{
    double fStep = BumpStep(nId);
    // With the sign ignored, the plus button must make a credit larger: -1.20 with id 1157 takes a
    // step of -0.01 and gives -1.21. With the sign used it gives -1.19.
    if (!bUseSign && fWorking < 0)
        fStep = -fStep;
    const double f = (double)fWorking + fStep;
    // The magnitude is rounded and the sign put back afterwards, so half cents go away from zero
    // on both sides. Rounding also drops the float residue, which would otherwise build up over
    // repeated bumps.
    const double c = floor(fabs(f) * 100.0 + 0.5) / 100.0;
    return (float)(f < 0 ? -c : c);
}

bool WholeSteps(float fPrice, float fStep)
{
    // The small addition keeps a step that lands just under a whole cent from being truncated to
    // the cent below. A step under one cent becomes 0, and the test on the next line then prevents
    // a division by zero.
    const int nStep = (int)((double)fStep * 100.0 + 1e-9);
    return nStep > 0 && (int)((double)fPrice * 100.0) % nStep == 0;
}

// Decides each step by where it would land as well as by the present price, because the permitted
// increment changes at 3.00. Works on the price alone and touches no window; JudgeBumpButtons
// carries the result to the buttons.
bool JudgeBumpSteps(float fPrice, char cCode, bool abOn[BUMP_STEPS])
{
    enum { UP01, DN01, UP05, DN05, UP10, DN10 };
    const double kThreshold = 3.00, kTolerance = 0.0001;
    // The nudge lifts floats stored just under their cent before WholeSteps truncates them. 1.15f
    // is held as about 1.1499999 and would count as 114 cents; nudged, it counts as 115 and passes
    // as a multiple of 0.05.
    const double p = (double)fPrice + 0.00005;
    // The nudged price for 3.00 is about 3.00005, so it falls on the upper side of the threshold
    // and within the tolerance. 3.01 is past the tolerance and is neither below nor at.
    const bool bBelow = p < kThreshold, bAt = !bBelow && p - kThreshold < kTolerance;
    const double fNear = fabs(p - 2.95);
    // 2.95 is singled out because a step of 0.10 up from it crosses the threshold and lands on
    // 3.05, which is a multiple of 0.05 but not of 0.10.
    const bool bAt295 = fNear < kTolerance && fNear != 0;
    switch (cCode) {
    case 'A':
        for (int i = 0; i < BUMP_STEPS; ++i) abOn[i] = true;
        return true;
    case 'N':
        abOn[UP01] = abOn[DN01] = false;
        if (bBelow) {
            // Below the threshold a price off the 0.05 grid gets no step at all: from 2.93 both
            // 0.05 and 0.10 would land off the grid again.
            const bool b05 = WholeSteps((float)p, 0.05f);
            abOn[UP05] = abOn[DN05] = b05;
            // From 2.95 the lower neighbour 2.85 is on the 0.05 grid, but 3.05 would break the
            // 0.10 grid that holds from 3.00.
            if (bAt295) abOn[DN10] = true, abOn[UP10] = false;
            else abOn[UP10] = abOn[DN10] = b05;
        } else if (bAt) {
            // At exactly 3.00 the way down enters the finer grid, so 2.95 is allowed, while 3.05
            // is not.
            abOn[UP05] = false;
            abOn[DN05] = abOn[UP10] = abOn[DN10] = true;
        } else {
            abOn[UP05] = abOn[DN05] = false;
            abOn[UP10] = abOn[DN10] = WholeSteps((float)p, 0.10f);
        }
        return true;
    case 'Y':
        if (bBelow) {
            abOn[UP01] = abOn[DN01] = abOn[DN05] = abOn[DN10] = true;
            // A step of 0.05 up is allowed only while it ends at 3.00 or lower: 2.95 reaches 3.00
            // and passes, 2.96 would reach 3.01 and does not.
            abOn[UP05] = p + 0.05 - kThreshold < kTolerance;
            // The 0.10 step passes up to 2.90, which ends at 3.00, and also from 2.95, since 3.05
            // lies on the 0.05 grid. 2.92 would end at 3.02 and is refused.
            abOn[UP10] = bAt295 || p + 0.10 - kThreshold < kTolerance;
        } else {
            const bool b05 = WholeSteps((float)p, 0.05f);
            abOn[UP05] = abOn[DN05] = abOn[UP10] = abOn[DN10] = b05;
            // From 3.00 a cent down gives 2.99, where cents are allowed, but a cent up gives 3.01,
            // where they are not.
            if (bAt) abOn[DN01] = true, abOn[UP01] = false;
            else abOn[UP01] = abOn[DN01] = false;
        }
        return true;
    default: return false;
    }
}

// ---- the pane ----

namespace {

const COLORREF kGreen = RGB(50, 150, 50), kRed = RGB(190, 50, 50);

// The line number is the caller's, passed as __LINE__, so each logged code points to the call that
// failed.
void LogKdfCode(int nLine, const char* pszText, int rc)
{
    LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", "TradeSettingWnd", nLine, pszText, rc);
}

// Looks for MKT anywhere in the shown order type, so longer type names containing it count as
// market too. An empty field counts as not market.
bool IsMarketType(HWND h)
{
    char sz[32] = "";
    GetDlgItemTextA(h, IDC_TS_ORDERTYPE, sz, sizeof sz);
    return strstr(sz, "MKT") != nullptr;
}

} // namespace

// Gives an empty string rather than null when the pane has no owner, so callers can test the first
// character directly.
const char* CTradeSettingsPane::OriginalOrderNo() const
{
    return m_pOwner ? m_pOwner->m_szOrderNo : "";
}

// Tells whether price bumps are barred for a delta adjusted or delta hedged order. It checks the
// sub-route on the ticket first and then the original order, so either one is enough.
bool CTradeSettingsPane::BumpBlocked()
{
    if (m_nOwnerType != 490)
        return false;
    HWND h = Window();
    HWND hSub = GetDlgItem(h, IDC_TS_SUBROUTE);
    char sz[32] = "";
    // Only a visible sub-route counts. Text left in a hidden control is ignored, and the buffer
    // then stays empty and matches nothing.
    if (hSub && IsWindowVisible(hSub))
        GetWindowTextA(hSub, sz, sizeof sz);
    if (strcmp(sz, "Delta Adjusted") == 0)
        return true;
    const char* pszOrderNo = OriginalOrderNo();
    return pszOrderNo[0] && IsDeltaHedgedOrder(pszOrderNo);
}

// Turning the group on is conditional, turning it off is not. A request to turn it on while the
// order is blocked, the net price is locked or the type is market returns at once and leaves the
// buttons as they are.
void CTradeSettingsPane::EnableBumpGroup(bool bOn)
{
    if (m_nOwnerType != 490)
        return;
    HWND h = Window();
    if (bOn && (BumpBlocked() || m_State.bNetLock || IsMarketType(h)))
        return;
    for (CDrawButton& b : m_aBump)
        b.Enable(bOn);
    // An NBBO button without a price is left alone here; OnNbbo disables it when the price goes
    // missing.
    if (!NoPrice(m_fNbboAsk)) m_NbboAsk.Enable(bOn);
    if (!NoPrice(m_fNbboBid)) m_NbboBid.Enable(bOn);
    bool bMarket = false;
    if (bOn) {
        char szRoute[16] = "", szAccount[16] = "";
        GetDlgItemTextA(h, IDC_TS_ROUTE, szRoute, sizeof szRoute);
        GetDlgItemTextA(h, IDC_TS_ACCOUNT, szAccount, sizeof szAccount);
        // Lmt -> Mkt is offered only where the account's route takes market orders. With no
        // account on the ticket the login account is asked about instead.
        bMarket = AccountRouteOffersMarket(szRoute, szAccount[0] ? szAccount : GetLoginAccount(), "");
    }
    m_LmtMkt.Enable(bOn && bMarket);
    // Must come after the loop that enabled all the step buttons, because it narrows them to those
    // the tick rule permits.
    if (bOn)
        JudgeBumpButtons();
}

void CTradeSettingsPane::BumpsFollowOrderType()
{
    EnableBumpGroup(!IsMarketType(Window()));
}

// Fetches the selected leg from the ticket and sets the six step buttons by its price and tick
// rule. It applies only to legs sent individually, since the rule belongs to a single option's
// price and not to a net price.
void CTradeSettingsPane::JudgeBumpButtons()
{
    HWND h = Window();
    if (m_nOwnerType != 490 || !GetSendIndividually(this) || IsMarketType(h))
        return;
    TradeStrategyRec r;
    memset(&r, 0, sizeof r);
    int32_t nRow = -1;
    // The ticket fills the record and row through these pointers during the call. Both are preset,
    // so an unanswered request leaves an empty symbol and a price of 0.
    NotifyTicket(this, TE_SELECTED_LEG, reinterpret_cast<intptr_t>(&r), reinterpret_cast<intptr_t>(&nRow));
    bool abOn[BUMP_STEPS];
    for (int i = 0; i < BUMP_STEPS; ++i)
        abOn[i] = !m_aBump[i].IsDisabled();
    auto apply = [&] {
        for (int i = 0; i < BUMP_STEPS; ++i)
            m_aBump[i].Enable(abOn[i]);
    };
    // A symbol outside the minimum increment rule has no grid to keep, so every step is enabled.
    if (!UsesOptionMinPriceInc(m_pTradeDefaults, r.szSymbol)) {
        for (bool& b : abOn) b = true;
        apply();
        return;
    }
    // The negated comparison also turns away zero and negative prices, leaving all six steps
    // disabled when there is no usable price to start from.
    if (NoPrice(r.fPrice) || !(r.fPrice > FLT_MIN)) {
        for (bool& b : abOn) b = false;
        apply();
        return;
    }
    const int n = FindSymbol(r.szSymbol, 0);
    if (n <= 1 || !QExt)
        return;
    // An unknown tick code returns before apply, so the buttons keep their present state.
    if (!JudgeBumpSteps(r.fPrice, QExt[n - 1].cTickRule, abOn))
        return;
    apply();
    InvalidateRect(h, nullptr, FALSE);
}

// Returns one signed price for both modes. For individually sent legs the pane holds a magnitude
// and the Credit button holds the sign, so an option price of 1.20 with Credit selected comes back
// as -1.20. A missing price counts as 0.
float CTradeSettingsPane::CurrentBumpPrice()
{
    if (!GetSendIndividually(this))
        return NoPrice(m_State.fNet) ? 0 : m_State.fNet;
    const float f = NoPrice(m_State.fOption) ? 0 : fabsf(m_State.fOption);
    return m_Credit.IsSelected() ? -f : f;
}

// The reverse of CurrentBumpPrice: takes a signed price and writes it to the state, the controls
// and the ticket.
void CTradeSettingsPane::PutBumpPrice(float f)
{
    if (GetSendIndividually(this)) {
        // The sign moves to the Debit and Credit buttons and the execute colour, and the magnitude
        // goes on. A debit of 0.05 bumped by -0.10 arrives as -0.05 and so becomes a credit of
        // 0.05; exactly 0 counts as a debit.
        if (f < 0) {
            m_Credit.SetCheck(TRUE);
            m_Execute.SetFaceColor(kRed);
            f = -f;
        } else {
            m_Debit.SetCheck(TRUE);
            m_Execute.SetFaceColor(kGreen);
        }
        m_State.fOption = f;
        m_State.bEdited = true;
        char sz[32];
        FormatPriceText(f, false, sz, sizeof sz);
        SetEditText(IDC_TS_OPTION_PRICE, sz);
        // The ticket receives the address of a local, valid only until this call returns.
        NotifyTicket(this, TE_SELECTED_PRICE, 0, reinterpret_cast<intptr_t>(&f));
        return;
    }
    // In spread mode the signed net price is spread over the state first, then the ticket is told
    // the total, and the pane is redrawn from the state last.
    DistributeNetPrice(m_State, f);
    float fNet = f;
    NotifyTicket(this, TE_TOTAL_COST, 1, reinterpret_cast<intptr_t>(&fNet));
    ShowPrices();
}

// Checks that the original order can still be replaced, works out the new price, puts it on the
// pane and asks the ticket to execute. Each refusal returns before the pane's price is changed, so
// there is nothing to restore.
void CTradeSettingsPane::OnBumpButtons(int nId)
{
    HWND h = Window();
    // Saved before any change, because RestoreBumpPrice puts this value back. It is signed, so a
    // bump that crossed from debit to credit is undone on the right side.
    m_fBumpPrice = CurrentBumpPrice();
    float fWorking = 0;
    const char* pszOrderNo = OriginalOrderNo();
    const int nOrder = g_Kdf.FindOrderId(pszOrderNo);
    if (nOrder <= 0) {
        LogKdfCode(__LINE__, "OnBumpButtons looking for orderid.", nOrder);
        char szAccount[16] = "";
        GetDlgItemTextA(h, IDC_TS_ACCOUNT, szAccount, sizeof szAccount);
        const char* pszLogin = GetLoginAccount() ? GetLoginAccount() : "";
        // No account chosen on the ticket: the order is the login account's.
        const char* pszAccount = szAccount[0] ? szAccount : pszLogin;
        // Separates an account that cannot be viewed from other lookup failures, so the user sees
        // the likelier cause. The login account is exempt from the first message.
        if (FindViewableAccount(pszAccount) < 0 && _stricmp(pszAccount, pszLogin) != 0) {
            ShowMessageBox(h, "Account is not in Account Monitor.\nTrade did NOT execute.", "ERROR", MB_OK);
            LogEvent("Spindrel: Account is not in Account Monitor. Trade did NOT execute.");
        } else {
            ShowMessageBox(h, "Unknown issue with bump buttons.\nTrade did NOT execute.", "ERROR", MB_OK);
            LogEvent("Spindrel: Unknown issue with bump buttons.\nTrade did NOT execute.");
        }
        return;
    }
    KDF_ORDER_REC o;
    memset(&o, 0, sizeof o);
    const int rc = g_Kdf.GetOrderRec(nOrder, &o);
    if (rc <= 0) {
        // Nothing is known of the order's state: no replace goes out.
        LogKdfCode(__LINE__, "KDF_ORDER_REC ERROR*** ", rc);
        return;
    }
    // The state is read at the moment of the click, since the order may have changed while the
    // ticket was open. This also guards Cancel Order, which is handled further down.
    if (o.nStatusCode != 0 && o.nStatusCode != 1) {
        ShowMessageBox(h, "Order is no longer pending.\nTrade did NOT execute.", "ERROR", MB_OK);
        LogEvent("Spindrel: BumpButtons, Order is no longer pending. Trade did NOT execute.");
        return;
    }
    fWorking = m_fBumpPrice;
    if (BumpStep(nId) != 0) {
        fWorking = BumpedPrice(fWorking, nId, m_pTradeDefaults && TdSpinnerUseSign(m_pTradeDefaults));
    } else if (nId == BUMP_NBBO_BID || nId == BUMP_NBBO_ASK) {
        const float f = nId == BUMP_NBBO_BID ? m_fNbboBid : m_fNbboAsk;
        if (NoPrice(f))
            return;
        // An inverted quote has its sign turned, so a bid of 1.50 becomes a working price of
        // -1.50, which PutBumpPrice treats as a credit when legs are sent individually.
        fWorking = m_bNbboInverted ? -f : f;
    } else if (nId == BUMP_CANCEL) {
        // Cancelling returns here, so no price is written and no replace is marked as pending.
        NotifyTicket(this, TE_CANCEL_ORDER, 0, 0);
        return;
    } else if (nId == BUMP_LMT_MKT) {
        const LRESULT i = SendDlgItemMessageA(h, IDC_TS_ORDERTYPE, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "MKT");
        // If the route's list has no MKT entry nothing is sent, rather than a replace with the old
        // order type.
        if (i == CB_ERR)
            return;
        SendDlgItemMessageA(h, IDC_TS_ORDERTYPE, CB_SETCURSEL, (WPARAM)i, 0);
    } else {
        return;
    }
    LogEvent("Spindrel: Bump button %d: %.2f to %.2f", nId, (double)m_fBumpPrice, (double)fWorking);
    PutBumpPrice(fWorking);
    // Set before the notification, so that a RestoreBumpPrice made while the ticket is still
    // executing finds the bump pending.
    m_bBumpPending = true;
    NotifyTicket(this, TE_EXECUTE, 0, 0);
}

// Undoes the last bump's price by sending the saved one back through PutBumpPrice, which also
// resets the side and tells the ticket. The flag makes a second call, or a call with no bump
// behind it, do nothing.
void CTradeSettingsPane::RestoreBumpPrice()
{
    if (!m_bBumpPending)
        return;
    PutBumpPrice(m_fBumpPrice);
    m_fBumpPrice = 0;
    m_bBumpPending = false;
}

// Takes the bid at index 0 and the ask at index 1 and keeps them for EnableBumpGroup and
// OnBumpButtons. Returns -1 for a null pointer, otherwise 0.
int CTradeSettingsPane::OnNbbo(const float* pfBidAsk, bool bInverted)
{
    if (!pfBidAsk)
        return -1;
    // Kept even when neither price changed, because the sign of the working price depends on it.
    m_bNbboInverted = bInverted;
    HWND h = Window();
    const bool bFree = !m_State.bNetLock && !BumpBlocked() && !IsMarketType(h);
    struct Side { float fNew; float* pfKept; CDrawButton* pButton; const char* pszName; };
    Side aSides[2] = {{pfBidAsk[0], &m_fNbboBid, &m_NbboBid, "Bid"}, {pfBidAsk[1], &m_fNbboAsk, &m_NbboAsk, "Ask"}};
    for (Side& s : aSides) {
        // An unchanged price is skipped whole, which avoids needless repainting but also means the
        // button's enabled state is not reconsidered.
        if (s.fNew == *s.pfKept)
            continue;
        *s.pfKept = s.fNew;
        char sz[48];
        if (NoPrice(s.fNew)) {
            snprintf(sz, sizeof sz, "NBBO %s: N/A", s.pszName);
            s.pButton->SetText(sz);
            s.pButton->Enable(FALSE);
        } else {
            snprintf(sz, sizeof sz, "NBBO %s: %.02f", s.pszName, (double)s.fNew);
            s.pButton->SetText(sz);
            // While bumping is barred the text and the kept price still follow the market;
            // EnableBumpGroup can enable the button later from that price.
            if (bFree) s.pButton->Enable(TRUE);
        }
    }
    return 0;
}

// Loads a stored strategy in dependency order: prices and locks, then account, route, sub-route,
// order type and expiration, since a later list can depend on an earlier choice. A null record
// gives -1 and changes nothing.
int CTradeSettingsPane::StrategyToSettingsPane(const StrategyRec* p)
{
    if (!p)
        return -1;
    HWND h = Window();
    const bool bSign = m_pTradeDefaults && TdShowNegativeSign(m_pTradeDefaults);
    m_State.bEdited = p->UserPriceChg != 0;
    const bool bIndiv = p->SendIndiv != 0;
    // The side can be chosen by hand only for a spread sent as one order with none of the three
    // prices locked.
    const bool bSides = !bIndiv && !p->EquityLock && !p->OptionLock && !p->NetLock;
    m_Debit.Enable(bSides);
    m_Credit.Enable(bSides);
    // The equity multiplier: the first cash leg's ratio in hundreds.
    for (int i = 0; p->legs && i < p->legCount; ++i)
        if (strcmp(p->legs[i].OptionType, "CASH") == 0) {
            // A ratio of 100 gives a multiplier of 1.0. Only the first cash leg counts, and
            // without one the previous multiplier stays.
            m_State.fMult = 0.01f * (float)p->legs[i].Ratio;
            break;
        }
    m_fStoredOption = p->LockedOptionPrice;
    // Delta and shares of the cash leg.
    bool bCash = false;
    for (int i = 0; p->legs && i < p->legCount && !bCash; ++i)
        bCash = strcmp(p->legs[i].OptionType, "CASH") == 0;
    if (p->Delta[0]) SetEditText(IDC_TS_DELTA, p->Delta);
    if (CDrawCtrl* c = DrawnControl(1109)) c->SetText(p->Delta1);
    const double fShares = atof(p->Delta) * atof(p->Delta1);
    char sz[64];
    // The cast truncates, so just over a half is added away from zero first: 62.5 becomes 63 and
    // -62.5 becomes -63.
    snprintf(sz, sizeof sz, "%d", (int)(fShares < 0 ? fShares - 0.50001 : fShares + 0.50001));
    SetEditText(IDC_TS_DELTA_SHARES, sz);
    EnableWindow(GetDlgItem(h, IDC_TS_DELTA), bCash && !p->DeltaLock);
    EnableWindow(GetDlgItem(h, IDC_TS_DELTA_SPIN), bCash && !p->DeltaLock);
    m_DeltaLock.SetValue(bCash && p->DeltaLock ? 1 : 0);
    m_DeltaLock.Enable(bCash);
    // Prices and locks.
    m_State.fEquity = p->EquityPrice;
    // Legs sent individually hold a magnitude here, as CurrentBumpPrice expects, with the side
    // kept by the Debit and Credit buttons. In spread mode the sign stays in the number.
    m_State.fOption = bIndiv && !NoPrice(p->OptionPrice) ? fabsf(p->OptionPrice) : p->OptionPrice;
    if (m_State.bEdited && bIndiv) {
        if (NoPrice(p->OptionPrice)) {
            // A record marked as edited but holding no option price has nothing to keep, so the
            // mark is dropped.
            m_State.bEdited = false;
        } else {
            float f = m_State.fOption;
            NotifyTicket(this, TE_SELECTED_PRICE, 0, reinterpret_cast<intptr_t>(&f));
        }
    }
    m_State.bEquityLock = p->EquityLock != 0;
    m_State.bOptionLock = p->OptionLock != 0;
    m_EqLock.SetValue(m_State.bEquityLock ? 1 : 0);
    m_OpLock.SetValue(m_State.bOptionLock ? 1 : 0);
    if (p->DebitCredit) m_Credit.SetCheck(TRUE);
    else m_Debit.SetCheck(TRUE);
    if (p->TicketOnTop) SetOnTop(true);
    m_State.fNet = p->NetPrice;
    ShowPrices();
    // A cancel/replace ticket: the order's own price as the order shows it.
    const char* pszOrderNo = OriginalOrderNo();
    if (pszOrderNo[0]) {
        const int nOrder = g_Kdf.FindOrderId(pszOrderNo);
        KDF_ORDER_REC o;
        memset(&o, 0, sizeof o);
        // When the order is not found its lookup code is carried over as rc, so the log line below
        // reports the failure that actually occurred.
        const int rc = nOrder > 0 ? g_Kdf.GetOrderRec(nOrder, &o) : nOrder;
        if (nOrder > 0 && rc > 0 && !NoPrice(p->NetPrice)) {
            snprintf(sz, sizeof sz, "%.4f", (double)(bSign ? p->NetPrice : fabsf(p->NetPrice)));
            SetEditText(bIndiv ? 1085 : 1090, sz);
            // The order's price is the one shown: the total order cost follows it, not the
            // legs' market prices.
            m_State.bEdited = true;
        } else if (nOrder <= 0 || rc <= 0) {
            LogKdfCode(__LINE__, "KDF_ORDER_REC ERROR*** ", rc);
        }
    }
    float fNet = p->NetPrice;
    NotifyTicket(this, TE_TOTAL_COST, m_State.bEdited, reinterpret_cast<intptr_t>(&fNet));
    m_State.bNetLock = p->NetLock != 0;
    m_NetLock.SetValue(m_State.bNetLock ? 1 : 0);
    if (m_State.bNetLock) OnLock(1132);
    // The choices: each the record's when offered.
    auto choose = [&](int nId, const char* pszText) {
        if (!pszText || !pszText[0]) return false;
        const LRESULT i = SendDlgItemMessageA(h, nId, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)pszText);
        if (i == CB_ERR) return false;
        SendDlgItemMessageA(h, nId, CB_SETCURSEL, (WPARAM)i, 0);
        return true;
    };
    // The account first: its routes are offered; the route then brings its sub-routes, order
    // types, chamber codes and display quantity.
    FillAccounts();
    // Tries the record's account, then its trade-in account, then the login account, stopping at
    // the first that the list contains.
    if (!choose(IDC_TS_ACCOUNT, p->Account) && !choose(IDC_TS_ACCOUNT, p->TradeInAccount)) choose(IDC_TS_ACCOUNT, GetLoginAccount());
    FillRouteChoices(bIndiv);
    if (!choose(IDC_TS_ROUTE, p->Route) && p->Route[0]) {
        // With other routes on offer an unknown route gives way to the default. With an empty list
        // the record's own route is added, so the ticket still shows where the order went.
        if (SendDlgItemMessageA(h, IDC_TS_ROUTE, CB_GETCOUNT, 0, 0) > 0) {
            SelectDefaultRoute(bIndiv);
        } else {
            char szRoute[sizeof p->Route + 1];
            // The precision limits the copy to the field's size, so a route that fills the field
            // without a terminator is not read past its end.
            snprintf(szRoute, sizeof szRoute, "%.*s", (int)sizeof p->Route, p->Route);
            const LRESULT i = SendDlgItemMessageA(h, IDC_TS_ROUTE, CB_ADDSTRING, 0, (LPARAM)szRoute);
            if (i >= 0) SendDlgItemMessageA(h, IDC_TS_ROUTE, CB_SETCURSEL, (WPARAM)i, 0);
        }
    }
    OnRouteChoice(0x60);
    if (choose(IDC_TS_SUBROUTE, p->TradeType)) OnSubRouteChoice();
    // With no route to offer choices (no account's routes yet), the record's own order type and
    // time in force are shown as the route is, not left empty.
    auto chooseOrShow = [&](int nId, const char* pszText) {
        // The text is added only to an empty list. When the list has entries and none matches, the
        // existing selection stands.
        if (choose(nId, pszText) || !pszText[0] || SendDlgItemMessageA(h, nId, CB_GETCOUNT, 0, 0) > 0) return;
        const LRESULT i = SendDlgItemMessageA(h, nId, CB_ADDSTRING, 0, (LPARAM)pszText);
        if (i >= 0) SendDlgItemMessageA(h, nId, CB_SETCURSEL, (WPARAM)i, 0);
    };
    chooseOrShow(IDC_TS_ORDERTYPE, p->OrderType);
    OnOrderTypeChoice();
    chooseOrShow(IDC_TS_ORDERTYPE, p->OrderType);   // the type list is refilled from the route's
    // Follows the order type, because the expirations on offer can depend on it.
    chooseOrShow(IDC_TS_EXPIRATION, p->Expiration);
    for (int k = 0; k < 6; ++k) {
        HWND c = GetDlgItem(h, IDC_TS_CHAMCODE_FIRST + k);
        if (!c) continue;
        // The text is tried first, then the stored item data. If neither matches, nSel is still
        // CB_ERR, which is -1 and clears the selection instead of leaving another order's code.
        if (!choose(IDC_TS_CHAMCODE_FIRST + k, p->ChamCode[k])) {
            LRESULT nSel = CB_ERR;
            const LRESULT n = p->anChamSel[k] ? SendMessageA(c, CB_GETCOUNT, 0, 0) : 0;
            for (LRESULT i = 0; i < n && nSel == CB_ERR; ++i)
                if ((int32_t)SendMessageA(c, CB_GETITEMDATA, (WPARAM)i, 0) == p->anChamSel[k]) nSel = i;
            SendMessageA(c, CB_SETCURSEL, (WPARAM)nSel, 0);
        }
    }
    if (p->TriggerQty > 0) {
        snprintf(sz, sizeof sz, "%i", p->TriggerQty);
        SetEditText(IDC_TS_TRIGGER, sz);
    }
    if (m_nOwnerType == 490) EnableWindow(GetDlgItem(h, IDC_TS_DISPLAY), FALSE);
    // Empty text reads as 0 and fails the test, leaving the date control as it was. Otherwise the
    // number is taken apart as year, month and day: division by 10000, the middle two digits, the
    // last two.
    const int nDate = atoi(p->GtcDate);
    if (nDate > 19000101) {
        SYSTEMTIME st = {};
        st.wYear = (WORD)(nDate / 10000), st.wMonth = (WORD)(nDate / 100 % 100), st.wDay = (WORD)(nDate % 100);
        m_Date.SetDate(&st);
    }
    // For this owner type the account, routes and chamber codes are fixed. They are disabled only
    // now, after the choices above have been filled in.
    if (m_nOwnerType == 490)
        for (int nId : {IDC_TS_ACCOUNT, IDC_TS_SUBROUTE, IDC_TS_ROUTE, IDC_TS_CHAMCODE_FIRST, IDC_TS_CHAMCODE_FIRST + 1,
                        IDC_TS_CHAMCODE_FIRST + 2, IDC_TS_CHAMCODE_FIRST + 3, IDC_TS_CHAMCODE_FIRST + 4,
                        IDC_TS_CHAMCODE_FIRST + 5})
            EnableWindow(GetDlgItem(h, nId), FALSE);
    // Runs after the order type and prices are in place, because the judgement depends on both.
    JudgeBumpButtons();
    char szNet[32] = "";
    GetDlgItemTextA(h, IDC_TS_NET_PRICE, szNet, sizeof szNet);
    char szShares[16];
    snprintf(szShares, sizeof szShares, "%i", (int)(atof(p->Delta) * atof(p->Delta1)));
    LogEvent("Spindrel: Load Strategy: NetPrice: %s, Delta: %s, Shares: %s, Exp: %s, OrderType: %s", szNet, p->Delta,
             szShares, p->Expiration, p->OrderType);
    return 0;
}
