// Position P&L arithmetic: fills into a position row, a quote's revaluation, the summary row.
#include "monitor/PositionPnL.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include "KdfApi.h"
#include "feed/Feed.h"
#include "monitor/AccountTable.h"
#include "orders/TradeRecords.h"
#include "toolkit/GwTrade.h"
#include "toolkit/GwUtil.h"

namespace {

// Keeps position rows and account summary rows in step with fills and quotes. An order or trade
// record is first reduced to a FillChange, which CalcPositionPnL books into the row's running
// counts, costs and averages before valuing it. RevaluePnLRow later reprices the same row from
// those totals without touching them. RebuildAccountSummaryRow reads an account's totals from its
// two blocks and passes the change to this hook, which may be null. A price of 0 means no price
// throughout, and P&L that depends on one is then mostly set to 0.
AccountRowTotalsFn s_pfnTotals = nullptr;

// The six numbers and three marks of one order's fills.
struct FillChange {
    // On a buy record q1 is bought and q2 sold, on any other the reverse, so q1 - q2 is what the
    // record adds to its own side: 300 bought and 100 sold leave 200 long.
    int32_t q1, q2;   // own and opposite quantity
    double a1, a2;    // open and closed amount
    double p1, p2;    // own and opposite price
    bool bBuy, bIntraday, bAsOf;
};

int TodayNumber()
{
    // Year, month and day become one decimal number of eight digits, the form that FromTrade
    // compares with the start of an order number.
    SYSTEMTIME st;
    GetLocalTime(&st);
    return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
}

FillChange FromOrder(const KDF_ORDER_REC& o, bool bCumulative)
{
    FillChange c = {};
    if (bCumulative) {
        c.q1 = o.nTrade260;
        c.q2 = o.nTrade268;
        c.a1 = o.dTrade296;
        c.a2 = o.adTrade272[3]; // the trade's closed amount (+328)
    } else {
        c.q1 = o.nDelta260;
        c.q2 = o.nDelta268;
        c.a1 = o.dDelta296;
        c.a2 = o.dDelta328;
    }
    // The prices come from the trade's cumulative part in both cases; only quantities and amounts
    // have a delta form.
    c.p1 = o.dTrade312;
    c.p2 = o.adTrade272[4]; // the trade's opposite price (+344)
    c.bBuy = o.nAction == 1;
    c.bIntraday = !(o.bOrderFlags & KDF_OF_OVERNIGHT);
    c.bAsOf = false;
    return c;
}

FillChange FromTrade(const tdBigTradeRec& t, const tdBigTradeRec* pPrev)
{
    const tdTradeRec& T = t.Trade;
    FillChange c = {};
    // The unsigned subtraction wraps instead of overflowing, which would be undefined for signed
    // integers.
    c.q1 = (int32_t)((uint32_t)T.nTrade260 - (uint32_t)(pPrev ? pPrev->Trade.nTrade260 : 0));
    c.q2 = (int32_t)((uint32_t)T.nTrade268 - (uint32_t)(pPrev ? pPrev->Trade.nTrade268 : 0));
    c.a1 = T.dTrade296 - (pPrev ? pPrev->Trade.dTrade296 : 0);
    c.a2 = T.dTrade328 - (pPrev ? pPrev->Trade.dTrade328 : 0);
    c.p1 = T.dTrade312;
    c.p2 = T.dTrade344;
    c.bBuy = T.bAction == 1;
    // The record's text may fill its field without a terminator, so it is copied to a longer
    // buffer and ended there.
    char sz[21];
    memcpy(sz, T.szOrderNo, sizeof T.szOrderNo);
    sz[sizeof T.szOrderNo] = 0;
    // atoi stops at the first character that is not a digit, so the order number matches only if
    // its leading digits are exactly today's number.
    c.bIntraday = atoi(sz) == TodayNumber();
    char szRoute[9];
    memcpy(szRoute, T.szRoute, sizeof T.szRoute);
    szRoute[sizeof T.szRoute] = 0;
    c.bAsOf = strcmp(szRoute, "ASOF") == 0;
    return c;
}

// A running average taking n more at price p (0 when nothing is left).
void TakeAverage(int32_t& nShares, double& dPrice, int32_t n, double p)
{
    // 100 at 10 taking 50 at 13 gives (1000 + 650) / 150 = 11. The price is worked out before
    // nShares changes, since it needs the old weight.
    double dDiv = (double)nShares + n;
    dPrice = dDiv == 0 ? 0 : ((double)nShares * dPrice + (double)n * p) / dDiv;
    nShares += n;
}

bool IsFuture(int nSymbol) { return IsSymbolIndex(nSymbol) && QExt && QExt[nSymbol].eProductType == PRODUCTTYPE_FUTURE; }

double PrevClose(int nSymbol) { return IsSymbolIndex(nSymbol) ? QBuf[nSymbol].fPrev : 0; }

float TheoClose(int nSymbol)
{
    if (!IsSymbolIndex(nSymbol))
        return 0;
    // The first close that is not 0 wins; a result of 0 makes MarkToMarket leave TheoM2M at 0.
    return QBuf[nSymbol].fSimClose != 0 ? QBuf[nSymbol].fSimClose : QBuf[nSymbol].fPrevSimClose;
}

void CopyFullName(ACCMONAGGREC* r, int nSymbol)
{
    if (IsSymbolIndex(nSymbol) && QExt)
        lstrcpynA(r->FullName, QExt[nSymbol].szCompanyName, sizeof r->FullName);
    else
        r->FullName[0] = 0;
}

// Amounts under half a cent either way are rounding noise and become 0; exactly 0.005 is kept.
double InsideCent(double d) { return d > -0.005 && d < 0.005 ? 0 : d; }

// M2M and TheoM2M of a row valued at v.
void MarkToMarket(ACCMONAGGREC* r, double v, double M, double dPrevClose, float fTheo)
{
    // Today's shares are measured from their average price and earlier ones from the previous
    // close. With 100 bought today at 10.20, 200 held from a close of 10.00 and a price of 10.50,
    // M2M is 3150 - (1020 + 2000) = 130.
    double dIntra = M * r->IShares * r->HideIntraPrice;
    r->M2M = InsideCent(v - (dIntra + M * r->OShares * dPrevClose));
    r->TheoM2M = fTheo == 0 ? 0 : InsideCent(v - (dIntra + (double)fTheo * M * r->OShares));
}

void SetSideValues(ACCMONAGGREC* r)
{
    if (r->Shares > 0) {
        r->AbsShares = r->Shares;
        r->LValue = r->Value;
        r->SValue = 0;
    } else if (r->Shares < 0) {
        r->AbsShares = -r->Shares;
        r->SValue = r->Value;
        r->LValue = 0;
    } else {
        r->AbsShares = 0;
        r->LValue = r->SValue = 0;
    }
}

double ReadDouble(const uint8_t* p, int n)
{
    // Copied bytewise because a block offset need not be aligned for a double.
    double d;
    memcpy(&d, p + n, sizeof d);
    return d;
}

int32_t ReadInt(const uint8_t* p, int n)
{
    int32_t v;
    memcpy(&v, p + n, sizeof v);
    return v;
}

} // namespace

double PnLMultiplier(int nSymbol) { return GetPriceMultiplier(nSymbol, 1, 100, true, 0.01, false); }

double RoundToPriceFormat(double dValue, int nSymbol)
{
    // Four bits hold the number of decimals; 10 to 15 leave the value unrounded.
    int k = (int)((SymbolPriceFormat(nSymbol) >> 8) & 0xF);
    if (k >= 10)
        return dValue;
    double dScale = pow(10.0, k);
    // With two decimals 10.126 becomes 10.13, and a negative half also goes up: -10.125 becomes
    // -10.12.
    return floor(dValue * dScale + 0.5) / dScale;
}

void SetAccountRowTotalsHook(AccountRowTotalsFn pfn) { s_pfnTotals = pfn; }

float PnLTheoClose(int nSymbol) { return TheoClose(nSymbol); }

// Books the fills first, by side and by day, then values the row in a common tail. The totals are
// added to, so applying the same change twice counts it twice, and a cumulative record belongs on
// a row that does not yet hold its fills.
void CalcPositionPnL(ACCMONAGGREC* r, int nSymbol, const tdBigTradeRec* pTrade, const tdBigTradeRec* pPrev,
                     const KDF_ORDER_REC* pOrder, bool bCumulative)
{
    if (!r || (!pTrade && !pOrder))
        return;
    FillChange c = pOrder ? FromOrder(*pOrder, bCumulative) : FromTrade(*pTrade, pPrev);
    int32_t n = c.q1 - c.q2;
    float M = (float)PnLMultiplier(nSymbol);
    float Q = PriceOfSymbol(r->Symbol, nSymbol, c.bBuy ? 1 : -1, 0);
    int32_t d;
    // Buying 100 for 1000 and then selling 40 for 440 gives OpenCost 1000, ClosedCost 440 and
    // Shares 60; at a price of 11 the P&L is 440 + 660 - 1000 = 100.
    if (c.bBuy) {
        r->TradeShares -= c.q2;
        r->lClosedShares += c.q2;
        r->ClosedCost += c.a2;
        r->OpenCost += c.a1;
        r->Shares += n;
        if (c.bAsOf) {
            r->AsOfClosedCost += c.a2;
            r->AsOfShares += n;
            r->AsOfOpenCost += c.a1;
            r->AsOfPL = r->AsOfClosedCost + (double)M * Q * r->AsOfShares - r->AsOfOpenCost;
        }
        if (c.bIntraday) {
            r->TradeShares += c.q1;
            // The average needs the old IShares as its weight, so IShares is changed only after
            // it.
            double dDiv = (double)r->IShares + n;
            r->HideIntraPrice = dDiv == 0 ? 0 : ((double)r->IShares * r->HideIntraPrice + (double)n * c.p1) / dDiv;
            r->IShares += n;
            if (c.q1) TakeAverage(r->iIntraBuyShares, r->fIntraBuyPrice, c.q1, c.p1);
            if (c.q2) TakeAverage(r->iIntraSellShares, r->fIntraSellPrice, c.q2, c.p2);
        } else {
            // For a position from an earlier day only the opposite fills count as today's trading.
            // Selling 50 of 200 held overnight adds 50 to the intraday sells and leaves OShares at
            // 150.
            if (c.q2) TakeAverage(r->iIntraSellShares, r->fIntraSellPrice, c.q2, c.p2);
            r->OShares += n;
        }
        d = n;
    } else {
        // The mirror of the buy side: a short's shares and costs are carried as negative amounts,
        // so the same P&L formula serves both.
        r->lClosedShares -= c.q2;
        r->TradeShares += c.q2;
        r->ClosedCost -= c.a2;
        r->OpenCost -= c.a1;
        r->Shares -= n;
        if (c.bAsOf) {
            r->AsOfClosedCost -= c.a2;
            r->AsOfShares -= n;
            r->AsOfOpenCost -= c.a1;
            r->AsOfPL = r->AsOfClosedCost + (double)M * Q * r->AsOfShares - r->AsOfOpenCost;
        }
        if (c.bIntraday) {
            r->TradeShares -= c.q1;
            // The division would be by zero when n uses up IShares. Otherwise -100 at 20 with 100
            // more sold at 22 gives (-2000 - 2200) / -200 = 21.
            r->HideIntraPrice = r->IShares == n ? 0
                                                : ((double)r->IShares * r->HideIntraPrice - (double)n * c.p1) /
                                                      ((double)r->IShares - n);
            r->IShares -= n;
            if (c.q1) TakeAverage(r->iIntraSellShares, r->fIntraSellPrice, c.q1, c.p1);
            if (c.q2) TakeAverage(r->iIntraBuyShares, r->fIntraBuyPrice, c.q2, c.p2);
        } else {
            if (c.q2) TakeAverage(r->iIntraBuyShares, r->fIntraBuyPrice, c.q2, c.p2);
            r->OShares -= n;
        }
        d = -n;
    }

    // The common tail.
    r->iIntradayTradedShares = r->iIntraBuyShares + r->iIntraSellShares;
    CopyFullName(r, nSymbol);
    r->Value = RoundToPriceFormat((double)r->Shares * Q * M, nSymbol);
    SetSideValues(r);
    r->PL = Q == 0 ? 0 : r->ClosedCost + r->Value - r->OpenCost;
    r->TheoClose = TheoClose(nSymbol);
    // d is the signed change of the position. Closed shares come off at the own price p1, not the
    // closing price: 100 at 10 less 40 gives (1000 - 400) / 60 = 10.
    double dDiv = (double)r->TotOpenShares + d;
    r->HideAvgPrice = dDiv == 0 ? 0 : ((double)r->TotOpenShares * r->HideAvgPrice + (double)d * c.p1) / dDiv;
    r->TotOpenShares += d;
    // A future's P&L is taken against the position's average price, known only now: the last
    // fill's price alone would show a loss or gain that the next quote takes back.
    if (IsFuture(nSymbol))
        r->PL = r->Shares ? (double)M * Q * r->Shares - (double)M * r->Shares * r->HideAvgPrice
                          : r->ClosedCost - r->OpenCost;
    r->AvgPrice = (float)atof(FormatPriceRounded(r->HideAvgPrice, 3));
    r->Cost = (double)r->Shares * M * r->HideAvgPrice;
    // The counts and costs are already booked at this point; only the valuation is skipped, and
    // fM2MTotal keeps its last value.
    if (Q == 0) {
        r->UnrealPL = r->M2M = r->TheoM2M = 0;
        return;
    }
    r->UnrealPL = r->Value - r->Cost;
    MarkToMarket(r, r->Value, M, PrevClose(nSymbol), r->TheoClose);
    r->fM2MTotal = r->fM2MClose + r->M2M;
}

// Reprices from the totals CalcPositionPnL has booked and leaves share counts, costs and average
// prices alone. The old value is returned so that a caller can work out the change; a null row
// answers 0.
double RevaluePnLRow(ACCMONAGGREC* r, int nSymbol)
{
    if (!r)
        return 0;
    double dOld = r->Value;
    float Q = PriceOfSymbol(r->Symbol, nSymbol, r->Shares, 0);
    double M = PnLMultiplier(nSymbol);
    double v = RoundToPriceFormat((double)r->Shares * Q, nSymbol) * M;
    r->Value = v;
    if (r->Shares > 0)
        r->LValue = v;
    else
        r->SValue = v;
    if (Q != 0) {
        r->PL = v + r->ClosedCost - r->OpenCost;
        if (IsFuture(nSymbol))
            r->PL = r->Shares ? M * Q * r->Shares - M * r->Shares * r->AvgPrice : r->ClosedCost - r->OpenCost;
        r->UnrealPL = v - r->Cost;
        if (r->AsOfShares > 0) {
            r->AsOfPL = r->AsOfShares * (double)Q * M + r->AsOfClosedCost - r->AsOfOpenCost;
            r->AsOfPosition = r->AsOfShares;
            // The cost per share with the multiplier taken out: 10000 for 2 contracts at a
            // multiplier of 50 gives 100.
            r->AsOfTradePrice = r->AsOfOpenCost / r->AsOfShares / M;
        }
    } else {
        r->PL = r->UnrealPL = 0;
    }
    if (IsSymbolIndex(nSymbol)) {
        const tdQBufRec& q = QBuf[nSymbol];
        r->Bid = GetEffectiveBid(nSymbol);
        r->Ask = GetEffectiveAsk(nSymbol);
        r->PrevClose = q.fPrev;
        float fLast = q.fLast, fPrev = q.fPrev, fNet = q.fNetChange;
        // The feed's net change is preferred to last - previous. A previous close of 50, a last of
        // 51 and no net change give 2%.
        if (fPrev == 0)
            r->PerChg = 0;
        else
            r->PerChg = fNet != 0 ? fNet / fPrev * 100 : (fLast - fPrev) / fPrev * 100;
        r->MktChange = fLast - fPrev;
        if (r->MktChange == 0 && fNet != 0)
            r->MktChange = fNet;
        // A long is measured from the day's high and a short from its low: a long priced 95 after
        // a high of 100 shows -5.
        if (r->Shares > 0 && q.fHigh != 0)
            r->PullbackHigh = (Q - q.fHigh) / q.fHigh * 100;
        else if (r->Shares < 0 && q.fLow != 0)
            r->PullbackHigh = (Q - q.fLow) / q.fLow * 100;
        else
            r->PullbackHigh = 0;
    } else {
        r->Bid = r->Ask = r->PrevClose = r->PerChg = r->MktChange = r->PullbackHigh = 0;
    }
    r->TheoClose = TheoClose(nSymbol);
    // Needs PrevClose and TheoClose as just set above, so it must follow the quote fields.
    if (Q != 0)
        MarkToMarket(r, v, M, r->PrevClose, r->TheoClose);
    else
        r->M2M = r->TheoM2M = 0;
    if (IsSymbolIndex(nSymbol)) {
        // Descriptive texts are looked up only while empty, so later quotes keep what is there and
        // a failed lookup is tried again.
        if (!r->FullName[0])
            CopyFullName(r, nSymbol);
        if (!r->cTradedCurrency[0]) {
            char sz[8] = "";
            GetSymbolCurrency(r->Symbol, sz, nSymbol);
            lstrcpynA(r->cTradedCurrency, sz, sizeof r->cTradedCurrency);
        }
        if (!r->szProdType[0]) {
            char sz[16] = "";
            InstrumentKindName(sz, nSymbol);
            lstrcpynA(r->szProdType, sz, sizeof r->szProdType);
        }
        if (!r->szUnderlyer[0]) {
            if (IsFuture(nSymbol)) {
                char sz[96] = "";
                FormatOptionCaption(sz, nSymbol, false);
                lstrcpynA(r->szUnderlyer, sz, sizeof r->szUnderlyer);
            } else if (QBuf[nSymbol].szNote[0]) {
                lstrcpynA(r->szUnderlyer, QBuf[nSymbol].szNote, sizeof r->szUnderlyer);
            } else if (QExt && QExt[nSymbol].eProductType == PRODUCTTYPE_EQUITY) {
                lstrcpynA(r->szUnderlyer, r->Symbol, sizeof r->szUnderlyer);
            }
        }
    }
    // Shares closed today count from the previous close: 40 sold for 440 after a close of 10 give
    // 440 - 400 = 40. Without intraday shares it is the P&L that is not unrealised, so PL and
    // UnrealPL must be final here.
    r->fM2MClose = r->TradeShares != 0 ? r->ClosedCost - r->lClosedShares * (double)r->PrevClose * M : r->PL - r->UnrealPL;
    r->fM2MTotal = r->M2M + r->fM2MClose;
    if (r->Shares == 0)
        r->LValue = r->SValue = 0;
    return dOld;
}

void RebuildAccountSummaryRow(int nIndex)
{
    AccountEntry* e = AccountAt(nIndex);
    if (!e)
        return;
    // Copied before anything changes, because the hook needs both states.
    ACCMONAGGREC old = e->summaryRow;
    lstrcpynA(old.Account, e->name, ACC_NAME_CHARS + 1);
    ACCMONAGGREC& s = e->summaryRow;
    // The first fill starts from a zeroed row. The flag is only read here, not cleared.
    if (e->flags & ACCF_MONITOR_PENDING) {
        memset(&s, 0, sizeof s);
        lstrcpynA(s.Expand, (e->flags & ACCF_COLLAPSED) ? "+" : "-", sizeof s.Expand);
        lstrcpynA(s.Account, e->name, ACC_NAME_CHARS + 1);
    }
    const uint8_t* D = e->detailsBlock;
    const uint8_t* S = e->totalsBlock;
    s.Shares = ReadInt(S, 52) - ReadInt(S, 56);
    s.Value = ReadDouble(D, 136) - ReadDouble(D, 144);
    // Preference 0 takes the P&L amounts from the block; any other sums the detail rows at the
    // currently preferred price.
    if (GetPnLPricePreference() == 0) {
        s.PL = ReadDouble(D, 232) + ReadDouble(D, 240) + ReadDouble(D, 248) + ReadDouble(D, 256);
    } else {
        double dPL = 0;
        for (int i = 0; i < e->detailCount; ++i) {
            const ACCMONAGGREC& r = e->detailRows[i];
            char sz[32];
            lstrcpynA(sz, r.Symbol, sizeof sz);
            int nSym = sz[0] ? SubscribeSymbol(sz) : -1;
            // Rows without a symbol or with an index of 0 or less add nothing to the sum.
            if (nSym <= 0)
                continue;
            float Q = PriceOfSymbol(r.Symbol, nSym, r.Shares, 0);
            dPL += (double)r.Shares * PnLMultiplier(nSym) * Q + r.ClosedCost - r.OpenCost;
        }
        s.PL = dPL;
    }
    s.TradeShares = ReadInt(S, 68) + ReadInt(S, 72);
    // Value less unrealised P&L, so UnrealPL = Value - Cost holds as in a position row.
    s.Cost = ReadDouble(D, 136) - ReadDouble(D, 144) - ReadDouble(D, 248) - ReadDouble(D, 256);
    s.UnrealPL = ReadDouble(D, 248) + ReadDouble(D, 256);
    s.M2M = ReadDouble(S, 96);
    s.fM2MClose = ReadDouble(S, 104);
    s.fM2MTotal = ReadDouble(S, 104) + ReadDouble(S, 96);
    s.LValue = ReadDouble(D, 136);
    s.SValue = ReadDouble(D, 144);
    s.AbsShares = ReadInt(S, 52) + ReadInt(S, 56);
    // Called last, when the new row is complete. The old row is a local copy, so the hook must not
    // keep its pointer.
    if (s_pfnTotals)
        s_pfnTotals(&old, &s);
}
