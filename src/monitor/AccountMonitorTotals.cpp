// The Account Monitor's status totals and the account rows' roll-up.
#include "monitor/AccountMonitorTotals.h"

#include <string.h>

AccMonTotals g_AccMonAccountTotals;
AccMonTotals g_AccMonPositionTotals;

void ZeroAccMonTotals(AccMonTotals* p)
{
    if (!p)
        return;
    memset(p, 0, sizeof *p);
    p->bChanged = PNLT_ALL;
}

namespace {

template <typename T> bool AddChange(T& total, T o, T n, uint8_t* pbFlags, uint8_t bFlag)
{
    if (o == n)
        return false;
    total += n - o;
    *pbFlags |= bFlag;
    return true;
}

template <typename T> bool Roll(T& parent, T o, T n)
{
    if (o == n)
        return false;
    parent = parent - o + n;
    return true;
}

// The parent's field and the total it feeds both take the change.
template <typename T> bool RollInto(T& parent, T o, T n, T& total, uint8_t& f, uint8_t bFlag)
{
    if (!Roll(parent, o, n))
        return false;
    total += n - o;
    f |= bFlag;
    return true;
}

template <size_t N> bool CopyText(char (&dst)[N], const char* src, size_t cch)
{
    if (dst[0] || !src[0])
        return false;
    memset(dst, 0, N);
    memcpy(dst, src, strnlen(src, cch < N ? cch : N - 1));
    return true;
}

template <typename T> bool Take(T& dst, T src)
{
    if (dst == src)
        return false;
    dst = src;
    return true;
}

} // namespace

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
    AddChange(t.dM2M, o.fM2MClose, n.fM2MClose, &f, PNLT_M2M);
    AddChange(t.dProfit, o.PL, n.PL, &f, PNLT_PROFIT);
    AddChange(t.nAbsShares, o.AbsShares, n.AbsShares, &f, PNLT_ABSSHARES);
    AddChange(t.dComm, o.fCommission, n.fCommission, &f, PNLT_COMM);
}

bool RollUpAccountRow(const ACCMONAGGREC& o, const ACCMONAGGREC& n, ACCMONAGGREC* pParent)
{
    ACCMONAGGREC scratch = {};
    ACCMONAGGREC& p = pParent ? *pParent : scratch;
    AccMonTotals& t = g_AccMonPositionTotals;
    uint8_t& f = t.bChanged;
    bool b = RollInto(p.Shares, o.Shares, n.Shares, t.nShares, f, PNLT_SHARES);
    if (Roll(p.Value, o.Value, n.Value)) {
        MovePnLValue(&t, o.Value, n.Value);
        b = true;
    }
    b |= Roll(p.Cost, o.Cost, n.Cost);
    b |= Roll(p.UnrealPL, o.UnrealPL, n.UnrealPL);
    b |= Roll(p.LValue, o.LValue, n.LValue);
    b |= Roll(p.SValue, o.SValue, n.SValue);
    b |= Roll(p.lClosedShares, o.lClosedShares, n.lClosedShares);
    b |= Roll(p.AsOfPL, o.AsOfPL, n.AsOfPL);
    b |= Roll(p.TradeShares, o.TradeShares, n.TradeShares);
    bool bM2M = RollInto(p.M2M, o.M2M, n.M2M, t.dM2M, f, PNLT_M2M);
    b |= RollInto(p.TheoM2M, o.TheoM2M, n.TheoM2M, t.dTheoM2M, f, PNLT_THEOM2M);
    bM2M |= RollInto(p.fM2MClose, o.fM2MClose, n.fM2MClose, t.dM2M, f, PNLT_M2M);
    if (bM2M)
        p.fM2MTotal = p.fM2MClose + p.M2M;
    b |= RollInto(p.PL, o.PL, n.PL, t.dProfit, f, PNLT_PROFIT);
    b |= RollInto(p.AbsShares, o.AbsShares, n.AbsShares, t.nAbsShares, f, PNLT_ABSSHARES);
    AddChange(t.dComm, o.fCommission, n.fCommission, &f, PNLT_COMM); // the total only
    return b || bM2M;
}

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
    b |= CopyText(s->FullName, d.FullName, 39);
    b |= CopyText(s->cTradedCurrency, d.cTradedCurrency, 7);
    b |= CopyText(s->szProdType, d.szProdType, 15);
    b |= CopyText(s->szUnderlyer, d.szUnderlyer, sizeof d.szUnderlyer - 1);
    return b;
}
