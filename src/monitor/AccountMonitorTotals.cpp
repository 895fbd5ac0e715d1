// The Account Monitor's status totals and the account rows' roll-up.
#include "monitor/AccountMonitorTotals.h"

#include <string.h>

#include "feed/Feed.h"
#include "monitor/AccountMonitor.h"
#include "monitor/AccountTable.h"
#include "monitor/PositionPnL.h"
#include "toolkit/GwTrade.h"

// ApplyAccountRowTotals feeds this set and RollUpAccountRow the one below; ShownAccMonTotals picks
// which of them is displayed. In both, bChanged gathers the PNLT_ flags of the figures that moved.
AccMonTotals g_AccMonAccountTotals;
AccMonTotals g_AccMonPositionTotals;

void ZeroAccMonTotals(AccMonTotals* p)
{
    if (!p)
        return;
    memset(p, 0, sizeof *p);
    // Every figure counts as changed after zeroing, so the next display writes the zeros over the
    // old numbers.
    p->bChanged = PNLT_ALL;
}

namespace {

const int kViewedList = 8827; // the window's "Accounts to View" list

// Adds only the difference: a row going from 100 to 130 raises the total by 30 and sets the
// figure's flag. An unchanged value touches neither.
template <typename T> bool AddChange(T& total, T o, T n, uint8_t* pbFlags, uint8_t bFlag)
{
    if (o == n)
        return false;
    total += n - o;
    *pbFlags |= bFlag;
    return true;
}

// Replaces one child's share of a parent's sum: with a parent of 500 and a child going from 100 to
// 130, the parent becomes 530. The old value must be the one rolled in before, or the sum drifts.
template <typename T> bool Roll(T& parent, T o, T n)
{
    if (o == n)
        return false;
    parent = parent - o + n;
    return true;
}

// Fills a text only while it is still empty, so later changes of the source are ignored. At most
// cch characters are copied, and never more than N - 1; the zeroed rest ends the string.
template <size_t N> bool CopyText(char (&dst)[N], const char* src, size_t cch)
{
    if (dst[0] || !src[0])
        return false;
    memset(dst, 0, N);
    memcpy(dst, src, strnlen(src, cch < N ? cch : N - 1));
    return true;
}

// Returns whether the value differed, which lets callers collect one "row changed" result.
template <typename T> bool Take(T& dst, T src)
{
    if (dst == src)
        return false;
    dst = src;
    return true;
}

// The figures every parent row sums (the shares and intraday shares not in an underlying row).
bool RollSums(ACCMONAGGREC& p, const ACCMONAGGREC& o, const ACCMONAGGREC& n, bool bShares, bool bTradeShares)
{
    // The results are joined with |= so that each Roll runs; a chain of || would stop at the first
    // change and leave later sums stale.
    bool b = false;
    if (bShares)
        b |= Roll(p.Shares, o.Shares, n.Shares);
    b |= Roll(p.Value, o.Value, n.Value);
    b |= Roll(p.Cost, o.Cost, n.Cost);
    b |= Roll(p.UnrealPL, o.UnrealPL, n.UnrealPL);
    bool bM2M = Roll(p.M2M, o.M2M, n.M2M);
    b |= Roll(p.LValue, o.LValue, n.LValue);
    b |= Roll(p.SValue, o.SValue, n.SValue);
    b |= Roll(p.TheoM2M, o.TheoM2M, n.TheoM2M);
    bM2M |= Roll(p.fM2MClose, o.fM2MClose, n.fM2MClose);
    b |= Roll(p.PL, o.PL, n.PL);
    b |= Roll(p.AsOfPL, o.AsOfPL, n.AsOfPL);
    if (bTradeShares)
        b |= Roll(p.TradeShares, o.TradeShares, n.TradeShares);
    // The total is derived from the parent's own rolled parts and not rolled itself: an M2M of 40
    // and a close part of 10 give 50.
    if (bM2M)
        p.fM2MTotal = p.fM2MClose + p.M2M;
    return b || bM2M;
}

// Looking up the index also subscribes the symbol. An empty symbol gives 0, which callers treat as
// no symbol.
int IndexOf(const char* pszSymbol)
{
    char sz[32];
    lstrcpynA(sz, pszSymbol, sizeof sz);
    return sz[0] ? SubscribeSymbol(sz) : 0;
}

int KindOf(int n) { return IsSymbolIndex(n) && QExt ? QExt[n].eProductType : 0; }

// The quote fields a group row shows for its symbol: name, previous close, bid and ask, the
// percent change from its previous close, the theoretical close and the currency.
bool TakeQuoteFields(ACCMONAGGREC& p, int n)
{
    const tdQBufRec& q = QBuf[n];
    bool b = false;
    // The name is taken once; a name already in the row is kept.
    if (!p.FullName[0] && QExt && QExt[n].szCompanyName[0]) {
        lstrcpynA(p.FullName, QExt[n].szCompanyName, sizeof p.FullName);
        b = true;
    }
    b |= Take(p.PrevClose, q.fPrev);
    b |= Take(p.Bid, GetEffectiveBid(n));
    b |= Take(p.Ask, GetEffectiveAsk(n));
    // Uses the previous close taken just above, and gives 0 when that is 0. With a previous close
    // of 50, a net change of 1 gives 2 percent; if the net change is 0, a last price of 51 gives
    // the same 2.
    const float fPer = p.PrevClose == 0 ? 0
                       : q.fNetChange != 0 ? q.fNetChange / p.PrevClose * 100
                                           : (q.fLast - p.PrevClose) / p.PrevClose * 100;
    b |= Take(p.PerChg, fPer);
    b |= Take(p.TheoClose, PnLTheoClose(n));
    if (!p.cTradedCurrency[0]) {
        char sz[32] = "";
        GetSymbolCurrency(q.szSymbol, sz, n);
        lstrcpynA(p.cTradedCurrency, sz, sizeof p.cTradedCurrency);
        b |= p.cTradedCurrency[0] != 0;
    }
    return b;
}

} // namespace

// The old and new child rows first move the parent's sums, which happens even when the symbol has
// no usable index. The product kind then decides which quote fields are filled.
bool RollUpPositionParent(const ACCMONAGGREC& o, const ACCMONAGGREC& n, ACCMONAGGREC* pParent)
{
    if (!pParent)
        return false;
    ACCMONAGGREC& p = *pParent;
    bool b = RollSums(p, o, n, true, true);
    const int nSym = IndexOf(n.Symbol);
    if (nSym <= 0 || !IsSymbolIndex(nSym))
        return b;
    const size_t cch = strnlen(n.Symbol, sizeof n.Symbol);
    const bool bHash = cch > 0 && n.Symbol[cch - 1] == '#';
    const int k = KindOf(nSym);
    // A symbol of unknown kind is handled as an equity if it has at least two characters and no
    // trailing '#': "AB" qualifies, "A" and "AB#" do not.
    if (k == PRODUCTTYPE_EQUITY || (k == PRODUCTTYPE_UNKNOWN && cch >= 2 && !bHash)) {
        b |= TakeQuoteFields(p, nSym);
        // Taken only when the child's own figure moved, so other children's updates do not
        // overwrite it.
        if (o.MktChange != n.MktChange)
            b |= Take(p.MktChange, n.MktChange);
        // Needs Cost and Shares already rolled: 5000 over 200 shares gives 25. At zero shares the
        // division is skipped and the last average stays.
        if (p.Shares != 0)
            b |= Take(p.AvgPrice, static_cast<float>(p.Cost / p.Shares));
        b |= Roll(p.AbsShares, o.AbsShares, n.AbsShares);
        b |= Roll(p.lClosedShares, o.lClosedShares, n.lClosedShares);
        b |= Roll(p.AsOfPosition, o.AsOfPosition, n.AsOfPosition);
    } else if (k == PRODUCTTYPE_OPTION || bHash) {
        // The quote's szNote is looked up as the symbol of the underlying, whose name and previous
        // close the parent shows.
        const int nUnder = QBuf[nSym].szNote[0] ? IndexOf(QBuf[nSym].szNote) : 0;
        if (nUnder > 0 && IsSymbolIndex(nUnder)) {
            if (!p.FullName[0] && QExt && QExt[nUnder].szCompanyName[0]) {
                lstrcpynA(p.FullName, QExt[nUnder].szCompanyName, sizeof p.FullName);
                b = true;
            }
            b |= Take(p.PrevClose, QBuf[nUnder].fPrev);
        }
    }
    return b;
}

// Updates the grand row only; the parent argument is not used. Shares and intraday shares are left
// out of the sums.
bool RollUpUnderlyerRow(const ACCMONAGGREC& o, const ACCMONAGGREC& n, ACCMONAGGREC*, ACCMONAGGREC* pGrand, int nSymbol)
{
    if (!pGrand)
        return false;
    ACCMONAGGREC& g = *pGrand;
    bool b = false;
    const int k = KindOf(nSymbol);
    // Children of other product kinds add nothing to the sums, but the quote fields below are
    // still refreshed.
    if (k == PRODUCTTYPE_UNKNOWN || k == PRODUCTTYPE_EQUITY || k == PRODUCTTYPE_OPTION)
        b |= RollSums(g, o, n, false, false);
    char szUnder[sizeof g.Symbol + 1];
    lstrcpynA(szUnder, g.Symbol, sizeof szUnder);
    // Cuts a suffix in parentheses before the lookup: "AB (X)" becomes "AB".
    if (strchr(szUnder, '('))
        if (char* p = strstr(szUnder, " ("))
            *p = 0;
    const int nUnder = IndexOf(szUnder);
    const int ku = KindOf(nUnder);
    // Stricter than the test for the sums: an underlying of unknown kind gets no quote fields.
    if (nUnder > 0 && IsSymbolIndex(nUnder) && (ku == PRODUCTTYPE_EQUITY || ku == PRODUCTTYPE_OPTION)) {
        const tdQBufRec& q = QBuf[nUnder];
        b |= TakeQuoteFields(g, nUnder);
        // Last minus previous close comes first, and the feed's net change stands in when that is
        // 0. If both are 0 the row keeps its earlier value.
        float fMkt = q.fLast - q.fPrev;
        if (fMkt == 0)
            fMkt = q.fNetChange;
        if (fMkt != 0)
            b |= Take(g.MktChange, fMkt);
    }
    return b;
}

// A null old row counts as all zeros and so adds the new row in full; a null new row takes the old
// one out.
void ApplyAccountRowTotals(const ACCMONAGGREC* pOld, const ACCMONAGGREC* pNew)
{
    static const ACCMONAGGREC kZero = {};
    const ACCMONAGGREC& o = pOld ? *pOld : kZero;
    const ACCMONAGGREC& n = pNew ? *pNew : kZero;
    AccMonTotals& t = g_AccMonAccountTotals;
    uint8_t& f = t.bChanged;
    AddChange(t.nShares, o.Shares, n.Shares, &f, PNLT_SHARES);
    AddChange(t.dM2M, o.M2M, n.M2M, &f, PNLT_M2M);
    AddChange(t.dLong, o.LValue, n.LValue, &f, PNLT_LONG);
    AddChange(t.dShort, o.SValue, n.SValue, &f, PNLT_SHORT);
    AddChange(t.dTheoM2M, o.TheoM2M, n.TheoM2M, &f, PNLT_THEOM2M);
    // Goes into the same dM2M as the M2M figure above, so the total holds both parts: 40 and 10
    // add 50.
    AddChange(t.dM2M, o.fM2MClose, n.fM2MClose, &f, PNLT_M2M);
    AddChange(t.dProfit, o.PL, n.PL, &f, PNLT_PROFIT);
    AddChange(t.nAbsShares, o.AbsShares, n.AbsShares, &f, PNLT_ABSSHARES);
    AddChange(t.dComm, o.fCommission, n.fCommission, &f, PNLT_COMM);
}

bool RollUpAccountRow(const ACCMONAGGREC& o, const ACCMONAGGREC& n, ACCMONAGGREC* pParent)
{
    // Without a parent the sums go into a throwaway row, so that the position totals below are
    // still updated.
    ACCMONAGGREC scratch = {};
    ACCMONAGGREC& p = pParent ? *pParent : scratch;
    bool b = RollSums(p, o, n, true, true);
    b |= Roll(p.lClosedShares, o.lClosedShares, n.lClosedShares);
    b |= Roll(p.AbsShares, o.AbsShares, n.AbsShares);
    // The position set takes the same changes; the commission only there.
    AccMonTotals& t = g_AccMonPositionTotals;
    uint8_t* f = &t.bChanged;
    AddChange(t.nShares, o.Shares, n.Shares, f, PNLT_SHARES);
    // Long and short are not added from LValue and SValue here, as ApplyAccountRowTotals does; the
    // change in Value is passed on instead.
    MovePnLValue(&t, o.Value, n.Value);
    AddChange(t.dM2M, o.M2M, n.M2M, f, PNLT_M2M);
    AddChange(t.dTheoM2M, o.TheoM2M, n.TheoM2M, f, PNLT_THEOM2M);
    AddChange(t.dM2M, o.fM2MClose, n.fM2MClose, f, PNLT_M2M);
    AddChange(t.dProfit, o.PL, n.PL, f, PNLT_PROFIT);
    AddChange(t.nAbsShares, o.AbsShares, n.AbsShares, f, PNLT_ABSSHARES);
    AddChange(t.dComm, o.fCommission, n.fCommission, f, PNLT_COMM);
    // Tells only whether the parent row changed. Changes to the totals show in their bChanged.
    return b;
}

// Writes a pane only if its item is visible and a figure it depends on is flagged in bFlags; the
// others keep their text.
void ShowStatusTotals(HWND, double dProfit, double dLong, double dShort, double dComm, int32_t nShares,
                      int32_t nAbsShares, double dTheoM2M, double dM2M, uint8_t bFlags)
{
    for (int k = 0; k < ACCMON_STATUS_ITEMS; ++k) {
        const tdDataFieldRec& item = g_AccMonStatusItems[k];
        if (!item.bInVisibleList)
            continue;
        // dwCallerWord selects the figure, while k is the pane's place, so the items can stand in
        // any order.
        switch (static_cast<int>(item.dwCallerWord)) {
        case SI_SHARES:
            if (bFlags & PNLT_SHARES)
                SetAccMonSharesPane(k, nShares);
            break;
        case SI_ABSSHARES:
            if (bFlags & PNLT_ABSSHARES)
                SetAccMonAbsSharesPane(k, nAbsShares);
            break;
        case SI_PROFIT:
            if (bFlags & PNLT_PROFIT)
                SetAccMonProfitPane(k, dProfit);
            break;
        case SI_VALUE:
            // Net and absolute value depend on both sides, so either flag is enough. With a long
            // of 700 and a short of 200 they are 500 and 900.
            if (bFlags & (PNLT_LONG | PNLT_SHORT))
                SetAccMonValuePane(k, dLong - dShort);
            break;
        case SI_ABSVALUE:
            if (bFlags & (PNLT_LONG | PNLT_SHORT))
                SetAccMonAbsValuePane(k, dLong + dShort);
            break;
        case SI_LONG:
            if (bFlags & PNLT_LONG)
                SetAccMonLongPane(k, dLong);
            break;
        case SI_SHORT:
            if (bFlags & PNLT_SHORT)
                SetAccMonShortPane(k, dShort);
            break;
        case SI_PERCENT:
            // The percentage is worked out from profit and net value, so a change in any of the
            // three figures calls for it.
            if (bFlags & (PNLT_PROFIT | PNLT_LONG | PNLT_SHORT))
                SetAccMonPercentPane(k, dProfit, dLong - dShort);
            break;
        case SI_ACCMON_M2M:
            if (bFlags & PNLT_M2M)
                SetAccMonM2MPane(k, dM2M);
            break;
        case SI_ACCMON_THEOM2M:
            if (bFlags & PNLT_THEOM2M)
                SetAccMonTheoM2MPane(k, dTheoM2M);
            break;
        case SI_ACCMON_COMM:
            if (bFlags & PNLT_COMM)
                SetAccMonCommPane(k, dComm);
            break;
        default: break;
        }
    }
}

// A price preference of 0 shows the account set, any other value the position set.
AccMonTotals* ShownAccMonTotals()
{
    return GetPnLPricePreference() == 0 ? &g_AccMonAccountTotals : &g_AccMonPositionTotals;
}

namespace {
int s_nStatusCalls = 0;
}

// Unforced calls are thinned out: 15 return at once and the 16th goes on to the display. A forced
// call displays immediately if anything is flagged.
void RefreshStatusTotals(HWND hWnd, bool bForce)
{
    ++s_nStatusCalls;
    if (s_nStatusCalls % 16 != 0 && !bForce)
        return;
    const AccMonTotals& t = *ShownAccMonTotals();
    if (t.bChanged)
        ShowStatusTotals(hWnd, t.dProfit, t.dLong, t.dShort, t.dComm, t.nShares, t.nAbsShares, t.dTheoM2M, t.dM2M,
                         t.bChanged);
    // Restarts the count, so after a forced call the next unforced display is again 16 calls away.
    s_nStatusCalls = 0;
}

void ClearAccMonTotals()
{
    ZeroAccMonTotals(&g_AccMonAccountTotals);
    ZeroAccMonTotals(&g_AccMonPositionTotals);
}

// Adds the listed accounts to what the account set already holds, so the set must be zeroed before
// a fresh sum or accounts count twice.
void SumViewedAccountTotals(HWND hWnd)
{
    HWND hList = hWnd ? GetDlgItem(hWnd, kViewedList) : nullptr;
    const int n = hList ? static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0)) : 0;
    for (int i = 0; i < n; ++i) {
        char sz[64];
        // LB_GETTEXT is given no buffer size, so the length is checked first: 63 characters fit
        // with the ending null, and longer entries are skipped.
        if (SendMessageA(hList, LB_GETTEXTLEN, i, 0) >= static_cast<LRESULT>(sizeof sz))
            continue;
        SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(sz));
        // The null old row makes the whole summary row count as new. A name without an account
        // entry is passed over.
        if (const AccountEntry* e = AccountAt(FindAccount(UnformatDottedName(sz), 0)))
            ApplyAccountRowTotals(nullptr, &e->summaryRow);
    }
    AccMonTotals& t = g_AccMonAccountTotals;
    // Marks every figure, so each visible pane is rewritten even where the sum left a total as it
    // was.
    t.bChanged = PNLT_ALL;
    ShowStatusTotals(hWnd, t.dProfit, t.dLong, t.dShort, t.dComm, t.nShares, t.nAbsShares, t.dTheoM2M, t.dM2M, t.bChanged);
}

// Brings the listed fields of s up to date from d and returns whether any differed. Fields not
// listed, such as Shares, Cost and AvgPrice, stay as they are in s and have to be updated
// elsewhere.
bool CopyRowUpdates(ACCMONAGGREC* s, const ACCMONAGGREC& d)
{
    if (!s)
        return false;
    bool b = false;
    b |= Take(s->Value, d.Value);
    b |= Take(s->TradeShares, d.TradeShares);
    b |= Take(s->PrevClose, d.PrevClose);
    b |= Take(s->Bid, d.Bid);
    b |= Take(s->Ask, d.Ask);
    b |= Take(s->MktChange, d.MktChange);
    b |= Take(s->UnrealPL, d.UnrealPL);
    b |= Take(s->PerChg, d.PerChg);
    b |= Take(s->M2M, d.M2M);
    b |= Take(s->LValue, d.LValue);
    b |= Take(s->SValue, d.SValue);
    b |= Take(s->PullbackHigh, d.PullbackHigh);
    b |= Take(s->TheoClose, d.TheoClose);
    b |= Take(s->TheoM2M, d.TheoM2M);
    b |= Take(s->lClosedShares, d.lClosedShares);
    b |= Take(s->fM2MClose, d.fM2MClose);
    b |= Take(s->fM2MTotal, d.fM2MTotal);
    b |= Take(s->iRecId, d.iRecId);
    b |= Take(s->PL, d.PL);
    b |= Take(s->AsOfPL, d.AsOfPL);
    b |= Take(s->AsOfPosition, d.AsOfPosition);
    b |= Take(s->AsOfTradePrice, d.AsOfTradePrice);
    // Unlike the figures above, these texts are filled only while empty, so a name already shown
    // is not replaced.
    b |= CopyText(s->FullName, d.FullName, 39);
    b |= CopyText(s->cTradedCurrency, d.cTradedCurrency, 7);
    b |= CopyText(s->szProdType, d.szProdType, 15);
    b |= CopyText(s->szUnderlyer, d.szUnderlyer, sizeof d.szUnderlyer - 1);
    return b;
}
