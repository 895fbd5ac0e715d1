// The strategy legs host: adding and loading legs, their quotes, valuation and the strategy
// prices the trade settings pane shows, the ticket events it answers.
#include "TradeStrategyWnd.h"
#include "TradeStrategyParts.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <initializer_list>
#include <time.h>

#include "SpreadTicket.h"
#include "SpreadRoutes.h"
#include "SpreadTicketWnd.h"
#include "TradeDetailsWnd.h"
#include "TradeSettingWnd.h"
#include "defaults/TdLookups.h"
#include "defaults/TradeDefaults.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "feed/RecordArray.h"
#include "links/Kdf.h"
#include "links/Routes.h"
#include "toolkit/DragDrop.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "WinTbl.h"

// ---- the host ----

CTradeStrategyHost::CTradeStrategyHost(CSpreadTicket* pOwner) : CTicketPane(PANE_TRADE_SETTINGS, pOwner), m_Legs(this)
{
    // Today's day number is worked out here at construction and handed to EvaluateLeg with the
    // other model settings. localtime counts years from 1900 and months from 0, so 5 March 2024
    // arrives as 124, 2, 5 and becomes 20240305 before conversion. If localtime fails, the day
    // number stays 0.
    time_t t = time(nullptr);
    struct tm* p = localtime(&t);
    m_Model.nToday = p ? DayNumberOf((p->tm_year + 1900) * 10000 + (p->tm_mon + 1) * 100 + p->tm_mday) : 0;
}

CTradeStrategyHost::~CTradeStrategyHost() { DropSubscriptions(); }

// Null when the window belongs to no ticket; the ticket's own pointer may also be null, so callers
// must test the answer.
CTradeStrategyHost* TicketStrategyHost(HWND hTicket)
{
    CSpreadTicket* p = CSpreadTicket::FromTicketWindow(hTicket);
    return p ? p->m_pLegsPane : nullptr;
}

void CTradeStrategyHost::OnInitDialog(HWND hWnd)
{
    m_hRequestWnd = hWnd;
    m_nPaneId = PANE_TRADE_SETTINGS;
    // The legs table is a child dialog with a provisional size of 500 by 500; the WM_SIZE case
    // stretches it to the client area afterwards.
    if (m_Legs.CreatePaneDialog(PANE_TRADE_STRATEGY, this, m_pOwner)) {
        SetWindowPos(m_Legs.Window(), nullptr, 0, 0, 500, 500, SWP_NOZORDER | SWP_SHOWWINDOW);
    }
    if (!m_pOwner)
        return;
    // Each event is subscribed with this pane's window as its target, which is how OnTicketEvent
    // finds its way back to the host. A code handled there but absent from this list would not be
    // delivered through these subscriptions, so the two must be changed together.
    for (int nCode : std::initializer_list<int>{TE_LEG_FROM_CHAIN, TE_ADD_LEG, TE_LEGS_CHANGED, TE_LEGS_LOADED, TE_STRATEGY_SET, TE_TRADE_DEFAULTS,
                      TE_LAYOUT_RESTORED, TE_SAVE_SETTINGS, TE_LOAD_FROM_SCREEN, TE_SESSION_STATE, TE_ADD_CASH_LEG,
                      1839, 1841, 1843, 1838, 1842, TE_SEND_INDIVIDUALLY, TE_REPRICE, TE_RECALC_QTY, TE_LEG_COUNT,
                      TE_READ_ROW, TE_GET_LEG, TE_LEG_SUMMARY, TE_TOTAL_COST, TE_SUBSCRIBE_LEG, TE_UNSUBSCRIBE_LEG, 1900, TE_SET_ROW, TE_ROUTE_CHANGED, TE_STRATEGY_QTY,
                      TE_SELECTED_PRICE, TE_ORDER_TYPE_STATE})
        m_pOwner->SubscribeTicketEventWrap(nCode, hWnd, OnTicketEvent, 0, 0);
    // The ticket or Spindrel window takes the drops for its panes (the manager does not look
    // into it); a cancel/replace ticket takes none.
    if (m_nOwnerType != 490 && m_hOwnerWnd)
        g_DragDropMgr.AddDropTarget(m_hOwnerWnd, DROP_TARGET_SYMBOLS);
}

bool CTradeStrategyHost::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser)
{
    switch (uMsg) {
    case WM_INITDIALOG: OnInitDialog(hWnd); *pResult = TRUE; return true;
    case WM_SIZE:
        if (m_Legs.Window()) SetWindowPos(m_Legs.Window(), nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam), SWP_NOZORDER);
        *pResult = 0;
        return true;
    // Quote subscriptions are released while the window handle still exists, because
    // DropSubscriptions is keyed by it and does nothing without one. The drop target is removed
    // under the same owner type test that guarded adding it.
    case WM_DESTROY:
        DropSubscriptions();
        if (m_nOwnerType != 490 && m_hOwnerWnd) g_DragDropMgr.RemoveDropTarget(m_hOwnerWnd);
        return false;
    // wParam is the row number that SubscribeLeg registered, not a symbol. When legs move to other
    // rows the subscriptions must therefore be rebuilt, or a quote would refresh the wrong row.
    case UM_LEG_QUOTE: RefreshLeg((int)wParam, true); *pResult = 0; return true;
    case UM_DRAGDROP: *pResult = OnDrop(); return true;
    default: return CTicketPane::OnMessage(hWnd, uMsg, wParam, lParam, pResult, lUser);
    }
}

LegSummary CTradeStrategyHost::Summary() const
{
    // Rows() is not a const method, hence the cast; the rows are only read here.
    auto& rows = const_cast<CTradeStrategyPane&>(m_Legs).Rows();
    return SummariseLegs(rows.data(), (int)rows.size());
}

// Gathers the pricing flags afresh from the trade defaults at each call, so a changed default
// takes effect at the next Reprice. Without defaults, all flags stay false, which means the plain
// bid and ask.
LegPricing CTradeStrategyHost::Pricing() const
{
    LegPricing p;
    if (m_pTradeDefaults) {
        p.bJoinBidAsk = (m_pTradeDefaults->Flat.bOrderOptions & 0x40) != 0;
        p.bNbbo = TdUsesNbbo(m_pTradeDefaults) != 0;
        p.bZeroForNoBidAsk = TdZeroForNoBidAsk(m_pTradeDefaults) != 0;
        p.bInverseTopOfBook = TdInverseTopOfBook(m_pTradeDefaults) != 0;
    }
    return p;
}

// The underlying is held in three places: twice in this pane and once on the ticket. Setting it
// through this method keeps them equal.
void CTradeStrategyHost::SetUnderlying(int nIndex)
{
    m_nUnderlying = nIndex;
    m_nSymbol = nIndex;
    if (m_pOwner) m_pOwner->m_nUnderlying = nIndex;
}

// Rows that are empty or whose symbol index is not valid are skipped, so callers may loop over the
// whole table. The row number travels with the subscription and comes back in UM_LEG_QUOTE.
void CTradeStrategyHost::SubscribeLeg(int nRow)
{
    auto& rows = m_Legs.Rows();
    if (nRow < 0 || nRow >= (int)rows.size() || !IsSymbolIndex(rows[nRow].iTaskSymId))
        return;
    int n = rows[nRow].iTaskSymId;
    SubscribeQuote(QBuf[n].szSymbol, 0, LegQuoteChanged, (intptr_t)Window(), UM_LEG_QUOTE, nRow, n);
}

// Releases the subscriptions of all rows at once, since they share this window as their key.
// Callers that still need quotes must call SubscribeLeg again for each row.
void CTradeStrategyHost::DropSubscriptions()
{
    if (Window()) UnsubscribeAllQuotes((intptr_t)Window());
}

// Collects what EvaluateLeg needs from the quote tables: the underlying's prices, the row's
// historic volatility, the expiration on the symbol's record and the out-of-the-money option of
// the strike. Parts without a valid symbol index keep the zero defaults of LegMarket.
LegMarket CTradeStrategyHost::MarketOf(const TradeStrategyRec& r) const
{
    LegMarket mk;
    if (IsSymbolIndex(m_nUnderlying)) {
        const tdQBufRec& u = QBuf[m_nUnderlying];
        // Without a last trade the middle of the quote stands in: bid 10.00 and ask 10.20 give
        // 10.10.
        mk.fUnderlyingLast = u.fLast > 0 ? u.fLast : (u.fBid + u.fAsk) / 2;
        mk.fUnderlyingPrev = u.fPrev;
        mk.bVix = strcmp(u.szSymbol, "VIX.X") == 0;
    }
    mk.fHistVol = r.Row.HVol;
    if (IsSymbolIndex(r.iTaskSymId)) {
        if (QExt) mk.nQuoteExpDate = QExt[r.iTaskSymId].nExpiration;
        // The out-of-the-money option of the strike: the call above the underlying's previous
        // close, else the put (the leg's twin when the leg is the other one).
        const bool bPut = r.iOptionType == TRADE_LEG_PUT;
        // With a previous close of 100, a strike of 105 selects the call, and strikes of 95 or
        // exactly 100 select the put. The negated comparison is what puts the equal case on the
        // put side.
        const bool bOtmPut = !(mk.fUnderlyingPrev < r.fStrike);
        // The leg itself is the fallback. If the twin is not found in the chain, the quotes come
        // from the leg, and bOtmPut below must then report the leg's kind, not the kind that was
        // looked for.
        int nOtm = r.iTaskSymId;
        if (bOtmPut != bPut) {
            int nExp = mk.nQuoteExpDate ? mk.nQuoteExpDate : r.iExpDate;
            int n = FindChainOption(m_nUnderlying, nExp, r.fStrike, bOtmPut);
            if (IsSymbolIndex(n)) nOtm = n;
        }
        const tdQBufRec& q = QBuf[nOtm];
        mk.fOtmPrev = q.fPrev, mk.fOtmBid = q.fBid, mk.fOtmAsk = q.fAsk;
        mk.bOtmPut = nOtm == r.iTaskSymId ? bPut : bOtmPut;
    }
    return mk;
}

// Brings one row up to date in a fixed order: market quote, description, pricing quotes, leg
// price, the copied option row, then the greeks, and last the table's display. bReprice false is
// meant for loops that reprice once at their end, though a newly appeared quote or a changed leg
// price still triggers a reprice.
void CTradeStrategyHost::RefreshLeg(int nRow, bool bReprice)
{
    auto& rows = m_Legs.Rows();
    if (nRow < 0 || nRow >= (int)rows.size())
        return;
    TradeStrategyRec& r = rows[nRow];
    if (!r.szSymbol[0] || !IsSymbolIndex(r.iTaskSymId))
        return;
    const tdQBufRec& q = QBuf[r.iTaskSymId];
    const bool bBuy = IsBuyLeg(r);
    // Compares the old quote with the new one on the side this leg trades against, so it has to
    // run before the next line overwrites the row's bid and ask.
    const bool bAppeared = bBuy ? (r.fAsk == 0 && q.fAsk != 0) : (r.fBid == 0 && q.fBid != 0);
    r.fAsk = q.fAsk, r.fBid = q.fBid;
    // Sizes are kept in lots of 100 and the fraction is cut off: 1250 becomes 12.
    r.iAskSize = (int)(q.fAsksize / 100), r.iBidSize = (int)(q.fBidsize / 100);
    r.fLast = q.fLast;
    // The parenthesis doubles as the marker that a suffix is already there. Without the test each
    // quote would append the name again until the 40-byte field was full. The size passed to
    // snprintf is what remains after the existing text.
    if (!strchr(r.szDescription, '(') && QExt && QExt[r.iTaskSymId].szCompanyName[0]) {
        size_t n = strlen(r.szDescription);
        snprintf(r.szDescription + n, sizeof r.szDescription - n, " (%.30s)", QExt[r.iTaskSymId].szCompanyName);
    }
    SetPricingQuotes(&r);
    bool bPriceChanged = false;
    const bool bIndiv = GetSendIndividually(this) != 0;
    // For legs sent individually, a price of 0 means market, so a market order clears the leg
    // price and the branch below must not fill it in again.
    if (bIndiv && m_bMarketOrder) {
        bPriceChanged = r.fPrice != 0;
        r.fPrice = 0;
    } else if (bIndiv && (r.fPrice == 0 || (!r.iUserModifiedPrice))) {
        const LegPricing p = Pricing();
        // The inequality picks the side from two flags. A buy takes the ask and a sell the bid;
        // with joining switched on, each takes the opposite one, a buy the bid and a sell the ask.
        float f = bBuy != p.bJoinBidAsk ? r.fDestAsk : r.fDestBid;
        // FLT_MAX marks a missing pricing quote and must not end up as a leg price, so the plain
        // quote takes its place.
        if (f == FLT_MAX) f = bBuy != p.bJoinBidAsk ? r.fAsk : r.fBid;
        bPriceChanged = f != r.fPrice;
        r.fPrice = f;
    }
    // The option row's quote block.
    snprintf(r.Row.szSymbol, sizeof r.Row.szSymbol, "%.19s", r.szSymbol);
    r.Row.fBid = q.fBid, r.Row.fAsk = q.fAsk, r.Row.fLast = q.fLast;
    r.Row.BidSize = r.iBidSize, r.Row.AskSize = r.iAskSize;
    r.Row.fPrevious = q.fPrev;
    // The evaluation runs after the quote block has been copied into the row, so quote and greeks
    // belong to the same update. Passing false lets it set the days to expiration anew.
    EvaluateLeg(&r, m_Model, MarketOf(r), false);
    NotifyTicket(this, TE_LEG_VALUED, 4, 0);
    m_Legs.WriteRow(nRow);
    // One reprice covers all three causes; the strategy totals depend on every leg, so a single
    // leg's change is enough to need it.
    if (bReprice || bAppeared || bPriceChanged)
        Reprice();
}

// Rows are refreshed without asking for a reprice, and the strategy is then priced once from the
// complete set.
void CTradeStrategyHost::RefreshLegs()
{
    for (int i = 0; i < (int)m_Legs.Rows().size(); ++i)
        RefreshLeg(i, false);
    Reprice();
}

// Revalues the legs after a model setting has changed. It reads no new quotes into the rows, keeps
// their days to expiration and does not reprice, because the model settings alter greeks and not
// the legs' quotes.
void CTradeStrategyHost::RecalcAllLegs()
{
    auto& rows = m_Legs.Rows();
    for (int i = 0; i < (int)rows.size(); ++i)
        if (rows[i].szSymbol[0]) {
            EvaluateLeg(&rows[i], m_Model, MarketOf(rows[i]), true);
            m_Legs.WriteRow(i);
        }
}

// Reduces the ratios to their smallest form after legs or quantities have changed. A
// cancel/replace ticket (owner type 490) keeps the ratios it has.
void CTradeStrategyHost::Normalise()
{
    if (m_nOwnerType == 490)
        return;
    auto& rows = m_Legs.Rows();
    int nMode = GetTicketTradeMode(this);
    if (NormaliseRatios(rows.data(), (int)rows.size(), nMode)) {
        // The weighted totals are products of ratio and quantity, so new ratios make them stale
        // and they are computed again before the table is written.
        float fLast = IsSymbolIndex(m_nUnderlying) ? QBuf[m_nUnderlying].fLast : 0;
        for (auto& r : rows)
            if (r.szSymbol[0]) ComputeLegTotals(&r, fLast);
        m_Legs.WriteAll();
    }
    // Sent even when the ratios were refused or left alone, since the quantity itself may have
    // changed.
    NotifyTicket(this, TE_QTY_REFRESH, 0, 0);
}

// The total order cost: net x units x the first leg's contract multiplier.
void CTradeStrategyHost::ShowTotalCost(float fTotal)
{
    auto& rows = m_Legs.Rows();
    char sz[48];
    COLORREF clr = RGB(50, 50, 50);
    // StrategyTotal reports a missing price with either sign of FLT_MAX. Both have to be caught
    // before the multiplication below.
    if (fTotal == FLT_MAX || fTotal == -FLT_MAX) {
        snprintf(sz, sizeof sz, "%s", "N/A");
    } else {
        const TradeStrategyRec& r0 = rows.empty() ? TradeStrategyRec() : rows[0];
        // The first leg tells how many units of the strategy there are: a quantity of 10 at ratio
        // 2 is 5 units. With a net of 1.25 and a multiplier of 100 the cost is 1.25 x 5 x 100 =
        // 625.00. A ratio of 0 counts as one unit, which also avoids dividing by zero.
        int nUnits = r0.iRatio != 0 ? r0.iAmount / r0.iRatio : 1;
        int nMult = IsSymbolIndex(r0.iTaskSymId) && QExt && QExt[r0.iTaskSymId].nContractSize > 0
                        ? QExt[r0.iTaskSymId].nContractSize : 100;
        double fCost = (double)fTotal * nUnits * nMult;
        if (fCost < 0) clr = RGB(255, 0, 0);
        char szNum[40];
        // The number is formatted without its sign. Red marks a negative cost in any case, while
        // the minus sign appears only when the trade defaults ask for it.
        snprintf(szNum, sizeof szNum, "%.2f", fabs(fCost));
        if (fabs(fCost) >= 1000) WtInsertThousands(szNum);
        snprintf(sz, sizeof sz, "%s%s", fCost < 0 && m_pTradeDefaults && TdShowNegativeSign(m_pTradeDefaults) ? "-" : "",
                 szNum);
    }
    m_Legs.SetCostText(sz, clr);
}

// Prices the strategy from the rows as they stand and tells the ticket: option part, cash part
// with its multiplier, then the net. The events carry addresses of local variables, so a receiver
// has to read the values during the call and must not keep the pointers.
void CTradeStrategyHost::Reprice()
{
    auto& rows = m_Legs.Rows();
    const LegPricing p = Pricing();
    const bool bIndiv = GetSendIndividually(this) != 0;
    float fOption = OptionPart(rows.data(), (int)rows.size(), p);
    float fMult = 0;
    float fCash = CashPart(rows.data(), (int)rows.size(), p, bIndiv, &fMult);
    float fTotal = StrategyTotal(fOption, fCash);
    NotifyTicket(this, TE_LEG_PRICE, 0, reinterpret_cast<intptr_t>(&fOption));
    NotifyTicket(this, TE_EQUITY_PRICE, reinterpret_cast<intptr_t>(&fMult), reinterpret_cast<intptr_t>(&fCash));
    // The live net is remembered even while the cost is frozen, so m_fLastNet always reflects the
    // last pricing of the legs.
    m_fLastNet = fTotal;
    // A frozen cost follows the net price the settings show, for the legs' quantity now.
    ShowTotalCost(m_bCostFrozen ? m_fFrozenNet : fTotal);
    NotifyTicket(this, TE_NET_PRICE, 0, reinterpret_cast<intptr_t>(&fTotal));
    // Only a cancel/replace ticket gets the strategy's best bid and offer from here, bid first in
    // the array and the inverted flag as the event's value.
    if (m_nOwnerType == 490) {
        float fBid, fAsk;
        bool bInv = StrategyNbbo(rows.data(), (int)rows.size(), p, &fBid, &fAsk);
        float a[2] = {fBid, fAsk};
        NotifyTicket(this, TE_NBBO, bInv, reinterpret_cast<intptr_t>(a));
    }
}

// Checks a leg, fills in what it lacks, and places it in the table. bActive, true for TE_ADD_LEG,
// also lets the leg set the ticket's underlying, take the default size and bring the ticket to the
// front. pszMode names the cash mode of a stock leg; when null or empty, the leg's description is
// used.
bool CTradeStrategyHost::AddLeg(const TradeStrategyRec& rIn, const char* pszMode, bool bActive)
{
    auto& rows = m_Legs.Rows();
    // The leg is changed on a copy, so the caller's record stays as it was.
    TradeStrategyRec r = rIn;
    const char* pszUnder = IsSymbolIndex(m_nUnderlying) ? QBuf[m_nUnderlying].szSymbol : "";
    const bool bHasLegs = !rows.empty() && rows[0].szSymbol[0];
    // Only row 0 decides whether the ticket already has legs. A leg fits when its root or its own
    // symbol is the underlying's text; an active leg may also match by symbol index, which admits
    // the stock itself.
    if (bHasLegs && strcmp(r.szRoot, pszUnder) != 0 && strcmp(r.szSymbol, pszUnder) != 0 &&
        (!bActive || r.iTaskSymId != m_nUnderlying)) {
        ShowMessageBox(Window(), "Adding options of multiple underlyers to the same Spread Ticket is not allowed",
                       "Spread Ticket Error", MB_OK);
        return false;
    }
    if (bActive) {
        // The first active leg fixes the underlying, from its root or, for a leg without one, its
        // symbol. Legs added later are checked against it above.
        if (!bHasLegs) {
            char sz[32];
            snprintf(sz, sizeof sz, "%.19s", r.szRoot[0] ? r.szRoot : r.szSymbol);
            int n = sz[0] ? SubscribeSymbol(sz) : 0;
            SetUnderlying(n);
            SendPaneMsg(&m_Legs, PM_NEW_UNDERLYING, n, 0);
            NotifyTicket(this, TE_NEW_UNDERLYING, n, reinterpret_cast<intptr_t>(sz));
        }
        if (!IsCashLeg(r)) {
            // For an active option leg the default size wins over the size it brought: default 5
            // and leg 10 give 5. With no default the leg's 10 stays, and with neither the amount
            // is 1.
            int nDef = m_pTradeDefaults ? (int)m_pTradeDefaults->Flat.nOptSizeDef : 0;
            r.iAmount = nDef > 0 ? nDef : r.iAmount > 0 ? r.iAmount : 1;
        }
        if (m_nOwnerType != 460)
            snprintf(r.szSide, sizeof r.szSide, "%s", ShortFormSide(r.szSide));
        if (m_hOwnerWnd) {
            // A window inside a frame is brought forward by its parent through WM_MDIACTIVATE, as
            // Windows requires for MDI children. A free or parentless window is sent WM_ACTIVATE
            // directly.
            if (g_TicketHost.bFreeWindows || !GetParent(m_hOwnerWnd)) SendMessageA(m_hOwnerWnd, WM_ACTIVATE, WA_ACTIVE, 0);
            else SendMessageA(GetParent(m_hOwnerWnd), WM_MDIACTIVATE, (WPARAM)m_hOwnerWnd, 0);
        }
    }
    // An option leg of no contracts (its source had no "# of Contracts" default) takes the options
    // market's default size, as Trade Details offers it, and at least 1: a leg of 0 would be an
    // order of nothing, its cost 0.00.
    if (!IsCashLeg(r) && r.iAmount <= 0) {
        const int nSize = m_pTradeDefaults ? GetMarketDefaultSize(m_pTradeDefaults, 3) : 0;
        r.iAmount = nSize > 0 ? nSize : 1;
    }
    // Stays 0 for option legs and for stock legs whose text names no mode; such a leg leaves the
    // ticket's trade mode alone further down.
    int nCashMode = IsCashLeg(r) ? TradeModeByName(pszMode && pszMode[0] ? pszMode : r.szDescription) : 0;
    if (!r.szSide[0] && !IsCashLeg(r)) {
        const char* pszSide = DefaultLegSide(m_pTradeDefaults ? m_pTradeDefaults->Flat.nDragSide : 0);
        snprintf(r.szSide, sizeof r.szSide, "%s", m_nOwnerType == 460 ? pszSide : ShortFormSide(pszSide));
    }
    if (!r.szSide[0])
        snprintf(r.szSide, sizeof r.szSide, "%s", "Buy");
    if (r.iRatio == 0) r.iRatio = 1;
    // Counted before the new leg is placed, so the limits below add the new leg themselves, and no
    // options here means this is the first one.
    LegSummary s = Summary();
    const bool bIndiv = GetSendIndividually(this) != 0;
    if (bIndiv && s.nOptions == 0)
        NotifyTicket(this, TE_SELECT_LEG, 0, 0);
    if (!bIndiv && m_bHedgingRoute && !IsCashLeg(r) && s.nOptions >= 1) {
        ShowMessageBox(Window(), "This is a Delta Adj. Equity Hedging order. Only one Option and one Equity leg are allowed",
                       "Order Error", MB_OK);
        return false;
    }
    if (!bIndiv) {
        // A cash leg already present uses up one of the route's legs. With a maximum of 4, a cash
        // leg and 3 options, 3 places are left for options, and a fourth option (1 + 3) is over
        // the limit.
        int nMax = m_nMaxLegs - (s.nCashRow >= 0 ? 1 : 0);
        int nNew = IsCashLeg(r) ? 0 : 1;
        if (nMax < nNew + s.nOptions) {
            char sz[200];
            snprintf(sz, sizeof sz, "%s%i%s%s", "A spread trade order may only have maximum ", m_nMaxLegs, " legs on ", m_szRoute);
            if (IsCashLeg(r)) {
                ShowMessageBox(Window(), sz, "Trade Strategy Error", MB_OK);
                return false;
            }
            // With dynamic sending the ticket switches to individual legs without asking.
            // Otherwise a hedging route refuses the leg, and on other routes the user is asked.
            const bool bDynamic = m_pTradeDefaults && TdSendLegsIndividually(m_pTradeDefaults);
            if (!bDynamic && m_bHedgingRoute) {
                snprintf(sz, sizeof sz, "%s%i%s\n%s", "A spread trade order may only have maximum ", m_nMaxLegs, " legs on ",
                         m_szRoute);
                ShowMessageBox(Window(), sz, "Trade Strategy Error", MB_OK);
                return false;
            }
            if (!bDynamic) {
                char szAsk[260];
                snprintf(szAsk, sizeof szAsk, "%s\n%s", sz, "Continue the order but send as individual trades?");
                if (ShowMessageBox(Window(), szAsk, "Trade Strategy Error", MB_YESNO) != IDYES)
                    return false;
            }
            // Checked before the switch to individual sending, because that mode takes no cash
            // leg. Refusing here leaves both the mode and the table unchanged.
            if (s.nCashRow >= 0) {
                ShowMessageBox(Window(),
                               bDynamic ? "Cash Components are not allowed when \"Send as Individual Trade\" is selected.\n"
                                          "Please remove the cash leg before proceeding."
                                        : "You must delete the cash leg prior to choosing this setting.",
                               "Trade Strategy Error", MB_OK);
                return false;
            }
            if (m_pOwner) m_pOwner->SetSendIndividually(1);
        }
    }
    int nAt = -1;
    // Options stay ahead of the cash leg: the new leg goes to the first empty row or, when there
    // is none before it, to the row of the cash leg. The last argument of SetLeg tells these two
    // cases apart.
    for (int i = 0; i < (int)rows.size(); ++i)
        if (!rows[i].szSymbol[0] || IsCashLeg(rows[i])) {
            nAt = i;
            break;
        }
    if (nAt < 0) {
        if (GetSendIndividually(this)) {
            int n = m_Legs.AppendLeg(r);
            Normalise();
            SubscribeLeg(n);
            RefreshLeg(n, false);
        }
        JudgeSending();
        NotifyTicket(this, TE_RECALC_DELTA, 0, 0);
        return nAt >= 0;
    }
    if (!rows[nAt].szSymbol[0]) m_Legs.SetLeg(nAt, r, false);
    else m_Legs.SetLeg(nAt, r, true);
    Normalise();
    // The mode is set on the ticket first, because Normalise, called from AddCashLegForMode, reads
    // it back from there.
    if (nCashMode) {
        if (m_pOwner) m_pOwner->SetTradeMode(nCashMode);
        AddCashLegForMode(nCashMode);
    }
    NotifyTicket(this, TE_LEGS_CHANGED, 3, 0);
    // Placing a leg can change which row the others are in, and subscriptions carry row numbers,
    // so all of them are dropped and made again.
    DropSubscriptions();
    for (int i = 0; i < (int)rows.size(); ++i)
        SubscribeLeg(i);
    RefreshLeg(nAt, true);
    JudgeSending();
    if (!IsCashLeg(r))
        NotifyTicket(this, TE_RECALC_DELTA, 0, 0);
    if (nAt == 0 && GetSendIndividually(this))
        NotifyTicket(this, TE_SELECT_LEG, 0, 0);
    return true;
}

namespace {

// Whether the option is a series of the underlying's chain.
bool InChainOf(int nUnder, int nOption)
{
    if (!IsSymbolIndex(nUnder) || !QBuf[nUnder].pChainList)
        return false;
    const ChainList* l = static_cast<const ChainList*>(QBuf[nUnder].pChainList);
    for (int g = 0; g < l->groups.nCount; ++g) {
        ChainGroup grp;
        // A negative answer means the group was not read, so grp is used only after this test; a
        // group without series is passed over as well.
        if (RecordArrayGet(&l->groups, RecordArrayItemAt(&l->groups, g), &grp) < 0 || !grp.pSeries)
            continue;
        for (int i = 0; i < grp.pSeries->nCount; ++i) {
            ChainSeries x;
            if (RecordArrayGet(grp.pSeries, RecordArrayItemAt(grp.pSeries, i), &x) >= 0 && x.nSymbol == nOption)
                return true;
        }
    }
    return false;
}

// The underlying whose chain holds the option: the preferred one first, then every chain loaded.
int UnderlyingOfOption(int nPreferred, int nOption)
{
    if (InChainOf(nPreferred, nOption))
        return nPreferred;
    for (int i = 1; i < g_nSymbolNodes; ++i)
        if (QBuf[i].pChainList && InChainOf(i, nOption))
            return i;
    return 0;
}

} // namespace

// Turns each dropped option into a leg and hands it to the ticket as an event. Items of another
// kind, with too short a symbol or in no loaded chain are skipped one by one, so one unusable item
// does not stop the rest. A cancel/replace ticket answers -1 and takes nothing.
LRESULT CTradeStrategyHost::OnDrop()
{
    if (m_nOwnerType == 490)
        return -1;
    for (int i = 0; i < g_DragDropMgr.ItemCount(); ++i) {
        const tdDragItem* it = g_DragDropMgr.Item(i);
        if (!it || it->nKind != DRAG_OPTION)
            continue;
        tdOptionDataRec d;
        // The item's bytes are copied into a local record so that the symbol can be terminated
        // before strlen reads it.
        memcpy(&d, it->abSource, sizeof d);
        d.szSymbol[sizeof d.szSymbol - 1] = 0;
        if (strlen(d.szSymbol) < 3)
            continue;
        const int nSym = SubscribeSymbol(d.szSymbol);
        if (nSym < 1 || !IsSymbolIndex(nSym))
            continue;
        // The underlying is found through the loaded chains, because the leg needs an underlying
        // whose symbol AddLeg can compare with the ticket's.
        const int nUnder = UnderlyingOfOption(m_nUnderlying, nSym);
        if (!IsSymbolIndex(nUnder)) {
            LogEvent("Spindrel: Dropped option %s is in no chain loaded", d.szSymbol);
            continue;
        }
        TradeStrategyRec r;
        if (!DroppedOptionLeg(d, nSym, QBuf[nUnder].szSymbol,
                              QExt ? QExt[nSym].nExpiration : 0, &r))
            continue;
        r.iAmount = m_pTradeDefaults && m_pTradeDefaults->Flat.nOptSizeDef > 0 ? (int)m_pTradeDefaults->Flat.nOptSizeDef : 1;
        ComputeLegTotals(&r, QBuf[nUnder].fLast);
        // Owner type 470 adds the leg as an active one, the others as a leg from the chain. The
        // event carries the address of a local leg, valid only during the call; AddLeg makes its
        // own copy.
        NotifyTicket(this, m_nOwnerType == 470 ? TE_ADD_LEG : TE_LEG_FROM_CHAIN, 0, reinterpret_cast<intptr_t>(&r));
    }
    return 0;
}

// Acts only when the trade defaults ask for dynamic sending. A judgement of -1 leaves the mode
// alone, and the comparison avoids setting a mode that is already in force.
void CTradeStrategyHost::JudgeSending()
{
    if (!m_pOwner || !m_pTradeDefaults || !TdSendLegsIndividually(m_pTradeDefaults))
        return;
    int n = JudgeSendingMode(Summary(), m_nMaxLegs);
    if (n >= 0 && n != GetSendIndividually(this))
        m_pOwner->SetSendIndividually((uint8_t)n);
}

void CTradeStrategyHost::RouteChanged(int nFlags, const tdRouteEntry* pEntry)
{
    // Everything is reset first, so a null entry, meaning no route, leaves an empty name, no
    // hedging and a limit of 5 legs. An entry replaces the limit only with a positive number.
    m_szRoute[0] = 0;
    m_bHedgingRoute = false;
    m_nMaxLegs = 5;
    if (pEntry) {
        snprintf(m_szRoute, sizeof m_szRoute, "%.19s", pEntry->szName);
        m_bHedgingRoute = IsHedgingRoute(*pEntry);
        if (pEntry->nNumber25 > 0) m_nMaxLegs = pEntry->nNumber25;
    }
    m_nExchangeClass = ExchangeClassOf(m_szRoute, m_szSelectionRoute);
    if (GetSendIndividually(this) && m_pTradeDefaults && TdUsesNbbo(m_pTradeDefaults))
        RefreshLegs();
    // Flag 0x20 lets the caller skip the ratio pass, but not for a hedging route or trade mode 5,
    // where the cash leg's ratio has to be brought to 0.
    if (!(nFlags & 0x20) || m_bHedgingRoute || GetTicketTradeMode(this) == 5)
        Normalise();
}

// Sizes the existing cash leg for the trade mode; it does not create one. Without a cash leg it
// only asks for the delta to be computed again.
void CTradeStrategyHost::AddCashLegForMode(int nMode)
{
    auto& rows = m_Legs.Rows();
    LegSummary s = Summary();
    NotifyTicket(this, TE_RECALC_DELTA, 0, 0);
    if (s.nCashRow < 0)
        return;
    TradeStrategyRec& c = rows[s.nCashRow];
    const bool bOdd = m_pTradeDefaults && m_pTradeDefaults->Flat.bOddLot;
    if (nMode == 1) {
        // Buy Write holds 100 shares per contract on the opposite side of row 0: 3 contracts
        // bought give 300 shares to sell.
        c.iAmount = 100 * rows[0].iAmount;
        snprintf(c.szSide, sizeof c.szSide, "%s", IsBuyLeg(rows[0]) ? "Sell" : "Buy");
        LogEvent("Spindrel: New Cash Leg. Buy Write. Delta set to 100. Side: %s", c.szSide);
    } else if (nMode == 2 || nMode == 3) {
        double fDelta = 0;
        // pDelta is already weighted by quantity and negated for sell legs, so a plain sum gives
        // the position's net delta.
        for (const TradeStrategyRec& r : rows)
            if (r.szSymbol[0] && !IsCashLeg(r)) fDelta += r.pDelta;
        int nShares = (int)(fDelta * 100);
        // Rounds to whole hundreds unless odd lots are allowed. Integer division cuts toward zero,
        // so the 50 takes the sign of the number: 125 gives 175 / 100 = 1, thus 100, and -175
        // gives -225 / 100 = -2, thus -200.
        if (!bOdd) nShares = (nShares + (nShares >= 0 ? 50 : -50)) / 100 * 100;
        snprintf(c.szSide, sizeof c.szSide, "%s", nShares > 0 ? "Sell" : "Buy");
        c.iAmount = nShares < 0 ? -nShares : nShares;
        if (c.iAmount == 0) c.iAmount = 100;
        LogEvent("Spindrel: New Cash Leg. Delta/Delta Neutral. Shares: %i. Side: %s", c.iAmount, c.szSide);
    } else if (nMode == 5) {
        // In mode 5 the table carries no share quantity for the cash leg. The ratio of 0 is
        // deliberate, which is why the default ratio of 100 below leaves this mode out.
        c.iAmount = 0, c.iRatio = 0;
    }
    if (c.iRatio == 0 && nMode != 5) c.iRatio = 100;
    m_Legs.WriteRow(s.nCashRow);
    Normalise();
    Reprice();
}

// Replaces the whole table with a stored strategy: underlying and sending mode first, then the
// legs, then quotes, trade mode and prices. Missing facts of an option are looked up in its quote
// record and in the loaded chains.
void CTradeStrategyHost::LoadStrategy(const StrategyRec* p)
{
    if (!p)
        return;
    DropSubscriptions();
    int nUnder = p->symbolIndex;
    if (!IsSymbolIndex(nUnder)) {
        // The record's underlying, else the first leg's root (an order read back may name none).
        char sz[32];
        snprintf(sz, sizeof sz, "%.19s", GetStrategyUnderlying(p));
        for (int i = 0; !sz[0] && p->legs && i < p->legCount && i < MAX_STRATEGY_TABLE_LEGS; ++i)
            snprintf(sz, sizeof sz, "%.19s", p->legs[i].Root);
        nUnder = sz[0] ? SubscribeSymbol(sz) : 0;
    }
    SetUnderlying(nUnder);
    // Set before the new legs arrive: the handler of TE_SEND_INDIVIDUALLY clears leg prices and
    // their set-by-hand marks, and after loading it could wipe those of the record.
    if (m_pOwner) m_pOwner->SetSendIndividually(p->SendIndiv ? 1 : 0);
    LogEvent("Spindrel: Load Strategy");
    auto& rows = m_Legs.Rows();
    rows.clear();
    int nSelected = 0;
    for (int i = 0; p->legs && i < p->legCount && i < MAX_STRATEGY_TABLE_LEGS; ++i) {
        const StrategyLeg& l = p->legs[i];
        TradeStrategyRec r;
        memset(&r, 0, sizeof r);
        snprintf(r.szSymbol, sizeof r.szSymbol, "%.31s", l.Symbol);
        snprintf(r.szRoot, sizeof r.szRoot, "%.31s", l.Root[0] ? l.Root : GetStrategyUnderlying(p));
        snprintf(r.szSide, sizeof r.szSide, "%s", m_nOwnerType != 460 ? ShortFormSide(l.Side) : l.Side);
        snprintf(r.szDescription, sizeof r.szDescription, "%.39s", l.Description);
        r.fPrice = l.LmtMkt, r.fStrike = l.Strike, r.iAmount = l.Amount, r.iExpDate = l.ExpDate, r.iRatio = l.Ratio;
        int nKind = StrategyLegKind(l);
        r.iOptionType = nKind == STRATEGY_LEG_CALL ? TRADE_LEG_CALL : nKind == STRATEGY_LEG_PUT ? TRADE_LEG_PUT : TRADE_LEG_STOCK;
        if (r.iOptionType == TRADE_LEG_STOCK && TradeModeByName(p->TradeType) == 5) r.iAmount = 0, r.iRatio = 0;
        // Bit 2 of the leg's flags marks a price set by hand and bit 1 the selected leg;
        // ReadIntoStrategy writes the same two bits.
        r.iUserModifiedPrice = (l.flags & 2) ? 1 : 0;
        char sz[32];
        snprintf(sz, sizeof sz, "%.19s", r.szSymbol);
        r.iTaskSymId = sz[0] ? SubscribeSymbol(sz) : 0;
        // A leg without a type is an option whose kind its quote record tells (or its chain, below).
        if (nKind == STRATEGY_LEG_NONE) {
            char cRight = IsSymbolIndex(r.iTaskSymId) && QExt ? QExt[r.iTaskSymId].cPutCall : 0;
            // Without a recorded right the leg counts as a call for now; the chain lookup below
            // may still correct it.
            r.iOptionType = cRight == 'P' ? TRADE_LEG_PUT : TRADE_LEG_CALL;
            if (cRight && r.fStrike == 0) r.fStrike = QExt[r.iTaskSymId].fOptionStrike;
        }
        // A leg read from an order without its option's facts takes them from the quoted chain.
        ChainSeries cs;
        int nChainUnder = 0;
        // The chain is searched only when the strike or the type is missing. A hit replaces
        // strike, expiration, kind, root and description together, so that they all describe the
        // same series.
        if (r.iOptionType != TRADE_LEG_STOCK && (r.fStrike == 0 || nKind == STRATEGY_LEG_NONE) &&
            FindOptionInChains(r.iTaskSymId, &cs, &nChainUnder)) {
            r.fStrike = cs.fStrike;
            r.iExpDate = cs.nSeriesDate;
            r.iOptionType = cs.cCallPut == 'P' || cs.cCallPut == '2' ? TRADE_LEG_PUT : TRADE_LEG_CALL;
            snprintf(r.szRoot, sizeof r.szRoot, "%.19s", QBuf[nChainUnder].szSymbol);
            char szMonth[16] = "";
            LegMonthText(r.iExpDate, szMonth, sizeof szMonth);
            snprintf(r.szDescription, sizeof r.szDescription, "%s %s %0.2f %s", r.szRoot, szMonth, (double)r.fStrike,
                     r.iOptionType == TRADE_LEG_PUT ? "PUT" : "CALL");
            // An order that names no underlying takes the one whose chain holds the option, and
            // later legs find it already set.
            if (!IsSymbolIndex(m_nUnderlying)) {
                SetUnderlying(nChainUnder);
                nUnder = nChainUnder;
            }
        }
        // The selected leg matters only when legs go individually. Each record leg adds exactly
        // one row, so its index is also its row number.
        if ((l.flags & 1) && p->SendIndiv) nSelected = i;
        rows.push_back(r);
        LogEvent("Spindrel: Load Strategy Leg #%d: Symbol: %s, Exp: %d, Strike: %f, Type: %d", i + 1, r.szSymbol,
                 r.iExpDate, (double)r.fStrike, r.iOptionType);
    }
    // The table keeps at least kMinLegRows rows; a zeroed row has an empty symbol, which the other
    // methods treat as no leg.
    while ((int)rows.size() < kMinLegRows) {
        rows.push_back(TradeStrategyRec());
        memset(&rows.back(), 0, sizeof(TradeStrategyRec));
    }
    m_Legs.WriteAll();
    m_Legs.UpdateButtons();
    for (int i = 0; i < (int)rows.size(); ++i) {
        SubscribeLeg(i);
        RefreshLeg(i, false);
    }
    if (m_pOwner && p->TradeType[0]) {
        // The trade mode follows once the legs are in the table, so whatever reacts to it sees the
        // loaded rows and not the old ones.
        m_pOwner->SetTradeMode(TradeModeByName(p->TradeType));
        m_Legs.SelectTradeModeText(p->TradeType);
    }
    NotifyTicket(this, TE_LEGS_LOADED, 0, 0);
    NotifyTicket(this, TE_SELECT_LEG, 0, nSelected);
    Reprice();
}

// Copies the table into a strategy record: one row when nLeg is 0 or more, all rows when it is
// negative. Rows without a symbol are left out, so positions in the record can differ from row
// numbers.
void CTradeStrategyHost::ReadIntoStrategy(StrategyRec* p, int nLeg)
{
    if (!p)
        return;
    auto& rows = m_Legs.Rows();
    int nFirst = nLeg >= 0 ? nLeg : 0, nEnd = nLeg >= 0 ? nLeg + 1 : (int)rows.size();
    if (nEnd > (int)rows.size()) nEnd = (int)rows.size();
    if (nEnd - nFirst > MAX_STRATEGY_TABLE_LEGS) nEnd = nFirst + MAX_STRATEGY_TABLE_LEGS;
    // The legs are counted first because the record's array must have its size before it is
    // filled. If sizing fails, the method stops without writing legs or the fields after them.
    int nCount = 0;
    for (int i = nFirst; i < nEnd; ++i)
        nCount += rows[i].szSymbol[0] ? 1 : 0;
    if (!SetStrategyLegCount(p, nCount))
        return;
    int k = 0;
    const int nSel = m_Legs.SelectedRow() >= 0 ? m_Legs.SelectedRow() : 0;
    for (int i = nFirst; i < nEnd && k < nCount; ++i) {
        const TradeStrategyRec& r = rows[i];
        if (!r.szSymbol[0]) continue;
        StrategyLeg& l = p->legs[k++];
        memset(&l, 0, sizeof l);
        // Side letter and position effect are read from the long form, so short codes must be
        // expanded first: "BO" becomes "Buy to Open" and gives 'B' and 'O'.
        const char* pszLong = LongFormSide(r.szSide);
        l.side = pszLong[0] == 'B' ? 'B' : 'S';
        l.positionEffect = strstr(pszLong, "Open") ? 'O' : 'C';
        snprintf(l.Symbol, sizeof l.Symbol, "%.31s", r.szSymbol);
        snprintf(l.Root, sizeof l.Root, "%.31s", r.szRoot);
        snprintf(l.Side, sizeof l.Side, "%s", pszLong);
        snprintf(l.Description, sizeof l.Description, "%.39s", r.szDescription);
        l.delta = (float)r.tDelta;
        l.symbolIndex = r.iTaskSymId;
        l.LmtMkt = r.fPrice, l.Amount = r.iAmount, l.Ratio = r.iRatio, l.Strike = r.fStrike, l.ExpDate = r.iExpDate;
        l.bid = r.fBid, l.ask = r.fAsk, l.bidSize = (float)r.iBidSize, l.askSize = (float)r.iAskSize;
        snprintf(l.OptionType, sizeof l.OptionType, "%s",
                 r.iOptionType == TRADE_LEG_CALL ? "CALL" : r.iOptionType == TRADE_LEG_PUT ? "PUT" : "CASH");
        // With no row selected, row 0 counts as the selected one.
        l.flags = (i == nSel ? 1u : 0u) | (r.iUserModifiedPrice ? 2u : 0u);
    }
    p->SendIndiv = (uint8_t)GetSendIndividually(this);
    p->symbolIndex = m_nUnderlying;
    if (IsSymbolIndex(m_nUnderlying))
        snprintf(p->UnderlySym, sizeof p->UnderlySym, "%.19s", QBuf[m_nUnderlying].szSymbol);
}

// Entry point for the ticket's events. The pane is looked up from the target window and must still
// own it, which drops events for a window that has gone. nValue and nData hold a number or a
// pointer depending on the code, so each case casts them in its own way and tests pointers before
// reading.
LRESULT CTradeStrategyHost::OnTicketEvent(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam)
{
    CTradeStrategyHost* p = PaneOfTarget<CTradeStrategyHost>(hTarget);
    const PaneEventRec* e = reinterpret_cast<const PaneEventRec*>(lParam);
    if (!p || p->Window() != hTarget || !e)
        return 0;
    auto& rows = p->m_Legs.Rows();
    switch ((int)nCode) {
    case TE_LEG_FROM_CHAIN:
    case TE_ADD_LEG:
        if (e->nData)
            p->AddLeg(*reinterpret_cast<const TradeStrategyRec*>(e->nData), reinterpret_cast<const char*>(e->nValue),
                      nCode == TE_ADD_LEG);
        break;
    case TE_LEGS_CHANGED:
    case TE_LEGS_LOADED:
        // The value says what changed: 6 skips the ratio pass, while 1 and 5 rebuild the quote
        // subscriptions because rows may have moved. Only 1 also reconsiders the sending mode.
        if (nCode == TE_LEGS_CHANGED && e->nValue != 6) p->Normalise();
        if (e->nValue == 5) p->DropSubscriptions();
        if (e->nValue == 1 || e->nValue == 5) {
            p->DropSubscriptions();
            for (int i = 0; i < (int)rows.size(); ++i) p->SubscribeLeg(i);
        }
        if (nCode == TE_LEGS_CHANGED && e->nValue == 1) p->JudgeSending();
        p->Reprice();
        break;
    case TE_STRATEGY_SET: p->LoadStrategy(reinterpret_cast<const StrategyRec*>(e->nData)); break;
    case TE_TRADE_DEFAULTS: p->JudgeSending(); p->Reprice(); break;
    case TE_ROUTE_CHANGED: p->RouteChanged((int)e->nValue, reinterpret_cast<const tdRouteEntry*>(e->nData)); break;
    case TE_SAVE_SETTINGS:
        if (p->m_Legs.Table()) WtSaveSettings(p->m_Legs.Table(), LegTableSettingsFile(p->m_nOwnerType), 2);
        break;
    case TE_LOAD_FROM_SCREEN: p->ReadIntoStrategy(reinterpret_cast<StrategyRec*>(e->nData), (int)e->nValue); break;
    case TE_SESSION_STATE: p->m_Legs.SetCloseText(e->nValue != 0); break;
    case TE_ADD_CASH_LEG: p->AddCashLegForMode(GetTicketTradeMode(p)); break;
    case 1839:
        p->m_Model.bUseDividend = e->nValue != 0;
        if (e->nData) p->m_Model.fDividend = *reinterpret_cast<const float*>(e->nData);
        p->RecalcAllLegs();
        break;
    case 1841:
        if (e->nData) p->m_Model.fCustomVol = *reinterpret_cast<const float*>(e->nData);
        p->RecalcAllLegs();
        break;
    case 1843:
        p->m_Model.fRatePercent = e->nValue && e->nData ? *reinterpret_cast<const float*>(e->nData) : 1.0f;
        p->RecalcAllLegs();
        break;
    // This setting and the volatility mode of 1842 are only stored. They show in the greeks at the
    // next evaluation, by a quote or by one of the cases above that recalculate all legs.
    case 1838:
        p->m_Model.fUnderlyingOverride = e->nValue && e->nData ? *reinterpret_cast<const float*>(e->nData) : 0;
        break;
    case 1842: p->m_Model.nVolMode = (int)e->nValue; break;
    case TE_SEND_INDIVIDUALLY:
    case 1900:
        if (GetSendIndividually(p))
            for (int i = 0; i < (int)rows.size(); ++i) {
                // A price of 0 without the set-by-hand mark is what makes RefreshLeg take a fresh
                // price from the quotes.
                rows[i].fPrice = 0, rows[i].iUserModifiedPrice = 0;
                p->RefreshLeg(i, false);
            }
        p->Reprice();
        break;
    case TE_REPRICE:
    case TE_RECALC_QTY: p->Reprice(); break;
    case TE_SELECTED_PRICE:
        // The selected leg took its price from the settings: the total order cost follows.
        if (GetSendIndividually(p)) p->Reprice();
        break;
    case TE_ORDER_TYPE_STATE: {
        const bool bWas = p->m_bMarketOrder;
        // Bit 8 of the data marks a market order, which counts only when legs go individually. On
        // leaving that state the legs still hold the market price 0, so they are refreshed to get
        // prices again; on entering it, the next refresh clears them.
        p->m_bMarketOrder = GetSendIndividually(p) && (e->nData & 8) != 0;
        if (bWas && !p->m_bMarketOrder && GetSendIndividually(p)) {
            for (int i = 0; i < (int)rows.size(); ++i) {
                rows[i].fPrice = 0, rows[i].iUserModifiedPrice = 0;
                p->RefreshLeg(i, false);
            }
            p->Reprice();
        }
        break;
    }
    case TE_LEG_COUNT:
        if (auto* pn = reinterpret_cast<int32_t*>(e->nData)) *pn = (int32_t)rows.size();
        break;
    case TE_READ_ROW:
    case TE_GET_LEG: {
        // The row number comes through a pointer in nValue. A row out of range leaves the caller's
        // record untouched, so the caller should clear it beforehand.
        auto* pRow = reinterpret_cast<int32_t*>(e->nValue);
        auto* pOut = reinterpret_cast<TradeStrategyRec*>(e->nData);
        if (pRow && pOut && *pRow >= 0 && *pRow < (int)rows.size()) *pOut = rows[*pRow];
        break;
    }
    case TE_LEG_SUMMARY:
        if (auto* ps = reinterpret_cast<LegSummary*>(e->nData)) *ps = p->Summary();
        break;
    case TE_STRATEGY_QTY:
        // The strategy quantity: the first row's quantity over its ratio, 0 for a ratio of 0 or less.
        if (auto* pn = reinterpret_cast<int32_t*>(e->nData))
            *pn = !rows.empty() && rows[0].iRatio > 0 ? rows[0].iAmount / rows[0].iRatio : 0;
        break;
    case TE_TOTAL_COST:
        // The net price the settings show: frozen, it drives the cost instead of the legs' quotes.
        p->m_bCostFrozen = e->nValue != 0;
        if (e->nData) {
            p->m_fFrozenNet = *reinterpret_cast<const float*>(e->nData);
            p->ShowTotalCost(p->m_fFrozenNet);
        }
        break;
    case TE_SET_ROW:
        if (e->nData && e->nValue >= 0 && e->nValue < (intptr_t)rows.size()) {
            // Replaces the row and its display only; subscriptions, ratios and strategy prices
            // stay as they are until another event updates them.
            rows[e->nValue] = *reinterpret_cast<const TradeStrategyRec*>(e->nData);
            p->m_Legs.WriteRow((int)e->nValue);
        }
        break;
    // The refresh right after subscribing shows the quote already held, without waiting for the
    // next change.
    case TE_SUBSCRIBE_LEG: p->SubscribeLeg((int)e->nValue); p->RefreshLeg((int)e->nValue, true); break;
    case TE_UNSUBSCRIBE_LEG:
        // The symbol index comes with the event and is not read from the row, which may already
        // hold another leg. The remaining arguments match those SubscribeLeg gave, so this one
        // subscription can be found.
        if (IsSymbolIndex((int)e->nData))
            UnsubscribeQuote(QBuf[e->nData].szSymbol, 0, LegQuoteChanged, (intptr_t)hTarget, UM_LEG_QUOTE, (int)e->nValue,
                             (int)e->nData);
        break;
    default: break;
    }
    return 0;
}
