// Spread orders as strategies. The template file is read with the template line reader; the
// file is closed on every path.
#include "orders/SpreadStrategy.h"

#include <float.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "StrategyRec.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "level2/TicketState.h"
#include "links/Kdf.h"
#include "options/SpreadTicketOld.h"
#include "orders/OrderSend.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/SpreadOrders.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwTrade.h"

namespace {

const char kSource[] = ".\\src\\EqCxlRep";

void LogKdf(int nLine, const char* pszWhat, int rc) { LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", kSource, nLine, pszWhat, rc); }

void CopyText(char* pszField, size_t cbField, const char* pszText, size_t nMax)
{
    memset(pszField, 0, cbField);
    if (!pszText)
        return;
    size_t nLimit = nMax < cbField ? nMax : cbField - 1;
    size_t n = strlen(pszText);
    memcpy(pszField, pszText, n < nLimit ? n : nLimit);
}

int Subscribe(const char* pszSymbol)
{
    char sz[32];
    snprintf(sz, sizeof sz, "%.31s", pszSymbol ? pszSymbol : "");
    return sz[0] ? SubscribeSymbol(sz) : 0;
}

bool IsCashLeg(const StrategyLeg& l) { return strcmp(l.OptionType, "CASH") == 0; }
bool IsPutLeg(const StrategyLeg& l) { return l.OptionType[0] && StrategyLegKind(l) == STRATEGY_LEG_PUT; }

// The leg's side letter and position effect from its action text.
void SetLegAction(StrategyLeg& l, const char* pszAction)
{
    CopyText(l.Side, sizeof l.Side, pszAction, sizeof l.Side - 1);
    l.side = strncmp(pszAction, "Buy", 3) == 0 ? 'B' : 'S';
    l.positionEffect = strstr(pszAction, "Close") ? 'C' : 'O';
}

void DescribeLeg(const StrategyRec& s, StrategyLeg& l)
{
    if (IsCashLeg(l)) {
        CopyText(l.Description, sizeof l.Description, s.UnderlySym, sizeof l.Description - 1);
        return;
    }
    char szExp[16];
    FormatLegExpiration(l.ExpDate, szExp, sizeof szExp);
    // The option symbols of the feed carry no extra text yet: the short form is used.
    snprintf(l.Description, sizeof l.Description, "%s %s %0.2f %s", s.UnderlySym, szExp, (double)l.Strike, l.OptionType);
}

// The strategy name and price limits of a strategy with a stock leg, and the limit of one
// without.
void NameStrategy(StrategyRec& s, bool bDeltaHedged)
{
    bool bCash = false, bPut = false;
    for (int i = 0; s.legs && i < s.legCount; ++i) {
        bCash = bCash || IsCashLeg(s.legs[i]);
        bPut = bPut || IsPutLeg(s.legs[i]);
    }
    if (!bCash) {
        s.OptionPrice = s.NetPrice;
        return;
    }
    const char* pszName = "Delta";
    if (bDeltaHedged)
        pszName = "Delta Adj. Hedged";
    else if (!bPut && s.legCount == 2 && s.legs[0].Ratio != 0 && s.legs[1].Ratio / s.legs[0].Ratio == 100)
        pszName = "Buy Write";
    CopyText(s.TradeType, sizeof s.TradeType, pszName, sizeof s.TradeType - 1);
    if (bDeltaHedged) {
        s.EquityPrice = 0;
        s.OptionPrice = s.NetPrice;
    } else {
        s.EquityPrice = FLT_MAX;
        s.OptionPrice = FLT_MAX;
    }
}

// Whether a store order's action is the one a leg's action text needs.
bool ActionAgrees(const char* pszLegAction, int nOrderAction)
{
    if (strcmp(pszLegAction, "Buy to Open") == 0 || strcmp(pszLegAction, "Buy to Close") == 0)
        return nOrderAction == 1;
    if (strcmp(pszLegAction, "Sell to Open") == 0)
        return nOrderAction == 3;
    if (strcmp(pszLegAction, "Sell to Close") == 0)
        return nOrderAction == 2;
    return false;
}

void ReadChamCodes(StrategyRec& s, const char* pszValue)
{
    // Six numbers each after a single blank; a shorter list leaves the rest empty.
    const char* p = pszValue;
    for (int i = 0; i < 6 && p && *p; ++i) {
        char* pEnd = nullptr;
        long n = strtol(p, &pEnd, 10);
        if (pEnd == p)
            break;
        snprintf(s.ChamCode[i], sizeof s.ChamCode[i], "%ld", n);
        p = *pEnd == ' ' ? pEnd + 1 : nullptr;
    }
}

struct TemplateReader {
    StrategyRec& s;
    int nQuantity = 0;
    int nLeg = -1;  // the leg the Leg Data keys fill, -1 for none

    void OrderInfo(const char* k, const char* v)
    {
        if (!strcmp(k, "ComplexID")) CopyText(s.ComplexID, sizeof s.ComplexID, v, 31);
        else if (!strcmp(k, "Root")) SetStrategyUnderlying(&s, v);
        else if (!strcmp(k, "NumLegs")) {
            int n = atoi(v);
            if (n >= 0 && n <= STRATEGY_MAX_LEGS) {
                SetStrategyLegCount(&s, n);
                // New legs take the underlying the Root line set.
                if (s.UnderlySym[0])
                    for (int i = 0; s.legs && i < s.legCount; ++i)
                        snprintf(s.legs[i].Root, sizeof s.legs[i].Root, "%s", s.UnderlySym);
            }
        }
        else if (!strcmp(k, "Quantity")) nQuantity = atoi(v);
        else if (!strcmp(k, "OrderType")) CopyText(s.OrderType, sizeof s.OrderType, v, sizeof s.OrderType - 1);
        else if (!strcmp(k, "NetPrice")) s.NetPrice = -(float)atof(v);
        else if (!strcmp(k, "Route")) CopyText(s.Route, sizeof s.Route, v, 7);
        else if (!strcmp(k, "Expiration")) CopyText(s.Expiration, sizeof s.Expiration, v, 31);
        else if (!strcmp(k, "ChamCodes")) ReadChamCodes(s, v);
        else if (!strcmp(k, "User")) CopyText(s.User, sizeof s.User, v, 15);
        else if (!strcmp(k, "Account")) CopyText(s.Account, sizeof s.Account, v, 15);
        else if (!strcmp(k, "Domain")) CopyText(s.Domain, sizeof s.Domain, v, 15);
    }

    void LegData(const char* k, const char* v)
    {
        if (!strcmp(k, "Leg")) {
            int n = atoi(v);
            nLeg = s.legs && n >= 1 && n <= s.legCount ? n - 1 : -1;
            return;
        }
        // A later NumLegs may have shortened the legs since the Leg line.
        if (nLeg < 0 || !s.legs || nLeg >= s.legCount)
            return;
        StrategyLeg& l = s.legs[nLeg];
        if (!strcmp(k, "Symbol")) {
            CopyText(l.Symbol, sizeof l.Symbol, v, 31);
            l.symbolIndex = Subscribe(l.Symbol);
        } else if (!strcmp(k, "Action")) {
            SetLegAction(l, v);
        } else if (!strcmp(k, "Ratio")) {
            l.Ratio = atoi(v);
            l.Amount = l.Ratio * nQuantity;
        } else if (!strcmp(k, "Expiration")) {
            l.ExpDate = atoi(v);
        } else if (!strcmp(k, "Strike")) {
            l.Strike = (float)atof(v);
        } else if (!strcmp(k, "OptionType")) {
            CopyText(l.OptionType, sizeof l.OptionType, v, sizeof l.OptionType - 1);
        }
    }
};

// Finds the order and reads its store record, each failure logged under the caller's name
// ("<what> looking for orderid", "Error(%d) <what> for orderid %d", "KDF_ORDER_REC
// ERROR***<what>"). 1 read, 0 the order is missing, -1 its record cannot be read.
struct StoreOrderTexts {
    const char* pszFind;
    const char* pszError;
    const char* pszRecord;
};
int ReadStoreOrder(const char* pszOrderNo, KDF_ORDER_REC* pRec, int* pnId, const StoreOrderTexts& t, int nLine)
{
    int nId = g_Kdf.FindOrderId(pszOrderNo ? pszOrderNo : "");
    *pnId = nId;
    if (nId < 1) {
        LogKdf(nLine, t.pszFind, nId);
        return 0;
    }
    memset(pRec, 0, sizeof *pRec);
    int nRead = g_Kdf.GetOrderRec(nId, pRec);
    if (nRead <= 0) {
        LogEvent(t.pszError, nRead, nId);
        LogKdf(nLine, t.pszRecord, nRead);
        return -1;
    }
    return 1;
}

const char* const kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

} // namespace

void FormatLegExpiration(int nExpiration, char* pszOut, int cchOut)
{
    if (!pszOut || cchOut < 1)
        return;
    char sz[16];
    snprintf(sz, sizeof sz, "%08d", nExpiration);
    int nMonth = (sz[4] - '0') * 10 + (sz[5] - '0');
    // A month above 12 is as wrong as one below 1: no table entry names it.
    if (nExpiration < 0 || nMonth < 1 || nMonth > 12)
        snprintf(pszOut, (size_t)cchOut, "MONTH ERROR");
    else
        snprintf(pszOut, (size_t)cchOut, "%s%c", kMonths[nMonth - 1], sz[3]);
}

int ReadSTWTxtOrderTemplate(StrategyRec* s, const char* pszFile, const char* pszParentOrderNo)
{
    if (!s || !pszFile)
        return 0;
    FILE* pFile = fopen(pszFile, "r");
    if (!pFile)
        return 0;
    memset(s, 0, STRATEGY_FIXED_BYTES);
    TemplateReader r{*s};
    char szSection[TEMPLATE_SECTION_CHARS + 1] = "", szKey[TEMPLATE_LINE_CHARS + 1], szValue[TEMPLATE_LINE_CHARS + 1];
    int rc;
    while ((rc = ReadTemplateLine(szSection, szKey, szValue, pFile)) != 0) {
        if (rc != 1)
            continue;
        if (!strcmp(szSection, "Order Info"))
            r.OrderInfo(szKey, szValue);
        else if (!strcmp(szSection, "Leg Data"))
            r.LegData(szKey, szValue);
    }
    KDF_ORDER_REC rec;
    int nId = 0;
    static const StoreOrderTexts kTexts = {"ReadSTWTxtOrderTemplate looking for orderid.",
                                           "Error(%d) ReadSTWTxtOrder for orderid %d", "KDF_ORDER_REC ERROR***ReadSTWTxtOrder "};
    if (ReadStoreOrder(pszParentOrderNo, &rec, &nId, kTexts, __LINE__) <= 0) {
        fclose(pFile);
        return -1;
    }
    CopyText(s->SpreadID, sizeof s->SpreadID, g_Kdf.ReadStrategy(pszParentOrderNo), 31);
    for (int i = 0; s->legs && i < s->legCount; ++i)
        DescribeLeg(*s, s->legs[i]);
    NameStrategy(*s, IsDeltaHedgedOrderIndex(nId));
    s->loaded = 1;
    fclose(pFile);
    return 1;
}

int ConvertOrderRecToStrategyRec(const tdOrderRowCommon* pRow, StrategyRec* s, bool bLeaves)
{
    if (!pRow || !s)
        return -1;
    char szOrderNo[24];
    snprintf(szOrderNo, sizeof szOrderNo, "%.*s", (int)sizeof pRow->szOrderNo, pRow->szOrderNo);
    KDF_ORDER_REC rec;
    int nId = 0;
    static const StoreOrderTexts kTexts = {"ConvertOrderRecToStrategyRec looking for orderid",
                                           "Error(%d) ConvertOrderRecToStrategyRecfor orderid %d",
                                           "KDF_ORDER_REC ERROR***ConvertOrderRecToStrategyRecfor "};
    if (ReadStoreOrder(szOrderNo, &rec, &nId, kTexts, __LINE__) <= 0)
        return -1;
    const int nSym = rec.nSymbolIndex;
    OrderSymbolFacts facts;
    if (!IsSymbolIndex(nSym) || !ReadOrderSymbolFacts(nSym, &facts))
        memset(&facts, 0, sizeof facts);
    const int nExpiration = IsSymbolIndex(nSym) && QExt ? QExt[nSym].nExpiration : 0;
    char szExp[16];
    FormatLegExpiration(nExpiration, szExp, sizeof szExp);
    if (!strcmp(szExp, "MONTH ERROR"))
        return -1;

    if (!SetStrategyLegCount(s, 1))
        return -1;
    // The underlying: the quote record's underlying text, else the underlying its chain series
    // named (an option symbol of the chain carries no underlying text of its own).
    char szUnderlying[QBUF_SYMBOL_CHARS + 1];
    CopyText(szUnderlying, sizeof szUnderlying, facts.szUnderlying, sizeof facts.szUnderlying);
    const int nChainUnder = IsSymbolIndex(nSym) && QExt ? QExt[nSym].nUnderlyingIndex : 0;
    if (!szUnderlying[0] && nChainUnder != nSym && IsSymbolIndex(nChainUnder))
        CopyText(szUnderlying, sizeof szUnderlying, QBuf[nChainUnder].szSymbol, QBUF_SYMBOL_CHARS);
    SetStrategyUnderlying(s, szUnderlying);
    if (rec.bOrderFlags & KDF_OF_TIF_1) {
        CopyText(s->Expiration, sizeof s->Expiration, "GTC", 3);
        snprintf(s->GtcDate, sizeof s->GtcDate, "%d", (int)rec.nTrade360);
    } else if (rec.bOrderFlags & KDF_OF_EXTENDED) {
        CopyText(s->Expiration, sizeof s->Expiration, "Day+", 4);
    } else {
        CopyText(s->Expiration, sizeof s->Expiration, "Day", 3);
    }
    const char* pszType = rec.nType == 1 ? "MKT" : rec.nType == 2 ? "LMT" : rec.nType == 6 ? "LMT-INV" : "";
    CopyText(s->OrderType, sizeof s->OrderType, pszType, sizeof s->OrderType - 1);
    s->SellFlag = rec.pszAction && rec.pszAction[0] == 'S';
    s->NetPrice = rec.fPrice;
    CopyText(s->Route, sizeof s->Route, pRow->pszRoute, 7);
    CopyText(s->SpreadID, sizeof s->SpreadID, g_Kdf.ReadStrategy(szOrderNo), 31);
    // The order's chamber codes, three bytes each (kind, code low, code high), fill the list.
    for (int i = 0; i < 6; ++i) {
        const uint8_t* b = rec.abSelectiveRoutes + i * 3;
        if (b[0] || b[1] || b[2])
            snprintf(s->ChamCode[i], sizeof s->ChamCode[i], "%d", b[1] | b[2] << 8);
    }
    CopyText(s->User, sizeof s->User, rec.pszUser, 15);
    CopyText(s->Account, sizeof s->Account, rec.pszAccount, 15);
    CopyText(s->Domain, sizeof s->Domain, rec.pszDomain, 15);
    char szTrigger[32] = "";
    if (GetTagValue(g_Kdf.GetAlgoData(szOrderNo), '|', "TRIGGERQTY", szTrigger, '=', sizeof szTrigger))
        s->TriggerQty = atoi(szTrigger);

    StrategyLeg& l = s->legs[0];
    // Type and strike from the option's quote record: a leg without them would reach the spread
    // ticket as a put at 0.00.
    const char cRight = IsSymbolIndex(nSym) && QExt ? QExt[nSym].cPutCall : 0;
    CopyText(l.OptionType, sizeof l.OptionType, cRight == 'C' ? "CALL" : cRight == 'P' ? "PUT" : "", 4);
    l.Strike = cRight ? QExt[nSym].fOptionStrike : 0;
    l.ExpDate = nExpiration;
    const bool bCloses = (rec.bTrade402 & TRADE_ACCT_CLOSES) != 0;
    const char* pszAction = rec.nAction == 1 ? (bCloses ? "Buy to Close" : "Buy to Open")
                            : rec.nAction == 2 ? "Sell to Close" : rec.nAction == 3 ? "Sell to Open" : "";
    SetLegAction(l, pszAction);
    l.symbolIndex = nSym;
    if (IsSymbolIndex(nSym))
        CopyText(l.Symbol, sizeof l.Symbol, QBuf[nSym].szSymbol, 31);
    DescribeLeg(*s, l);
    l.Ratio = 1;
    if (bLeaves) {
        int nLeaves = SpawnLeavesQuantity(rec);
        l.Amount = nLeaves ? nLeaves : rec.nShares;
        s->Quantity = l.Amount;
    } else {
        l.Amount = rec.nShares;
    }
    s->loaded = 1;
    s->converted = 1;
    return 0;
}

int CalcSTWLeaves(StrategyRec* s, SpreadOrderEntry entry)
{
    if (!s)
        return -1;
    for (int i = 0; i < SpreadOrderCount(); ++i) {
        const SpreadOrderEntry* e = SpreadOrderAt(i);
        if (!e || strncmp(e->szComplexOrderId, entry.szComplexOrderId, sizeof e->szComplexOrderId) != 0)
            continue;
        const bool bLeg = e->szLegOrderNo[0] != 0;
        char szNo[25];
        snprintf(szNo, sizeof szNo, "%.23s", bLeg ? e->szLegOrderNo : e->szParentOrderNo);
        KDF_ORDER_REC rec;
        int nId = 0;
        static const StoreOrderTexts kTexts = {"CalcSTWLeaves looking for orderid", "Error(%d) CalcSTWLeaves for orderid %d",
                                               "KDF_ORDER_REC ERROR***CalcSTWLeaves "};
        int rc = ReadStoreOrder(szNo, &rec, &nId, kTexts, __LINE__);
        if (rc == 0)
            return -1;
        if (rc < 0)
            continue;
        int nLeaves = SpawnLeavesQuantity(rec);
        if (!bLeg) {
            if (nLeaves == 0)
                return 0;
            continue;
        }
        for (int k = 0; s->legs && k < s->legCount; ++k) {
            StrategyLeg& l = s->legs[k];
            if (l.symbolIndex != rec.nSymbolIndex || !ActionAgrees(l.Side, rec.nAction))
                continue;
            if (nLeaves == 0)
                return -1;
            l.Amount = nLeaves;
            break;
        }
    }
    ReduceLegRatios(s);
    return 0;
}

void ReduceLegRatios(StrategyRec* s)
{
    if (!s || !s->legs || s->legCount <= 0)
        return;
    int nSmallest = 0;
    for (int i = 0; i < s->legCount; ++i) {
        const StrategyLeg& l = s->legs[i];
        if (l.Amount < 0 || l.Ratio < 0)
            return;
        if (l.Amount > 0 && (nSmallest == 0 || l.Amount < nSmallest))
            nSmallest = l.Amount;
    }
    if (nSmallest == 0)
        return;
    int nDivisor = 1;
    for (int d = nSmallest; d >= 1; --d) {
        bool bAll = true;
        for (int i = 0; i < s->legCount && bAll; ++i)
            bAll = s->legs[i].Amount % d == 0;
        if (bAll) {
            nDivisor = d;
            break;
        }
    }
    for (int i = 0; i < s->legCount; ++i)
        s->legs[i].Ratio = s->legs[i].Amount / nDivisor;
}
