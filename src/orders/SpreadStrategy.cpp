// Spread orders as strategies. The template file is read with the order template reader in the
// Spindrel ticket's form.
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
#include "options/SpreadOrderTemplate.h"
#include "options/SpreadTicketOld.h"
#include "orders/OrderSend.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/SpreadOrders.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwTrade.h"

namespace {

// Turns spread orders into StrategyRec records, from a template file or from a single order row,
// and brings their leg amounts down to the leaves of the store's orders. Both builders look the
// order up through ReadStoreOrder, set the underlying before they describe the legs, and mark the
// record loaded only at the end. CalcSTWLeaves works on a filled record: it matches store orders
// to legs by symbol and action, replaces the amounts and has ReduceLegRatios bring the ratios to
// lowest terms. Success is 1 from the template reader but 0 from ConvertOrderRecToStrategyRec and
// CalcSTWLeaves.
const char kSource[] = ".\\src\\EqCxlRep";

void LogKdf(int nLine, const char* pszWhat, int rc) { LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", kSource, nLine, pszWhat, rc); }

void CopyText(char* pszField, size_t cbField, const char* pszText, size_t nMax)
{
    // The whole field is zeroed first, which ends the text, leaves no old bytes behind it and
    // makes a null text an empty field. The text must therefore not lie inside the field itself.
    memset(pszField, 0, cbField);
    if (!pszText)
        return;
    // At least one byte stays zero: a field of 8 takes at most 7 characters even when nMax is 8 or
    // more, and a smaller nMax cuts earlier.
    size_t nLimit = nMax < cbField ? nMax : cbField - 1;
    size_t n = strlen(pszText);
    memcpy(pszField, pszText, n < nLimit ? n : nLimit);
}

int Subscribe(const char* pszSymbol)
{
    char sz[32];
    snprintf(sz, sizeof sz, "%.31s", pszSymbol ? pszSymbol : "");
    // An empty symbol gives index 0 without asking the feed.
    return sz[0] ? SubscribeSymbol(sz) : 0;
}

bool IsCashLeg(const StrategyLeg& l) { return strcmp(l.OptionType, "CASH") == 0; }
// An empty option type is ruled out first, so a leg that was never filled does not count as a put.
bool IsPutLeg(const StrategyLeg& l) { return l.OptionType[0] && StrategyLegKind(l) == STRATEGY_LEG_PUT; }

// The leg's side letter and position effect from its action text.
void SetLegAction(StrategyLeg& l, const char* pszAction)
{
    CopyText(l.Side, sizeof l.Side, pszAction, sizeof l.Side - 1);
    // Whatever does not start with "Buy" is a sale and whatever lacks "Close" opens: "Sell to
    // Close" gives S and C, and an empty text gives S and O.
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
    // The underlying, expiration, strike and option type must be set by now. For XYZ, 20250117, 50
    // and CALL the text becomes "XYZ JAN5 50.00 CALL".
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
        // Without a stock leg the net price is the option price, and the trade type is left alone.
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
        // Without a delta hedge the net price is not assigned to either side; both hold FLT_MAX,
        // which must not be taken for an amount.
        s.EquityPrice = FLT_MAX;
        s.OptionPrice = FLT_MAX;
    }
}

// Whether a store order's action is the one a leg's action text needs.
bool ActionAgrees(const char* pszLegAction, int nOrderAction)
{
    // Both buys share action 1, so a match cannot tell opening from closing there; sales have 3 to
    // open and 2 to close. ConvertOrderRecToStrategyRec uses the same numbers.
    if (strcmp(pszLegAction, "Buy to Open") == 0 || strcmp(pszLegAction, "Buy to Close") == 0)
        return nOrderAction == 1;
    if (strcmp(pszLegAction, "Sell to Open") == 0)
        return nOrderAction == 3;
    if (strcmp(pszLegAction, "Sell to Close") == 0)
        return nOrderAction == 2;
    return false;
}

// The template's fields into the strategy (cleared before): the Root before the legs, which take
// it; a NumLegs beyond the strategy's legs leaves it without legs; only the legs NumLegs counts.
void FillFromTemplate(StrategyRec& s, const OrderTemplateFields& f)
{
    CopyText(s.ComplexID, sizeof s.ComplexID, f.complexId.c_str(), 31);
    if (f.bHasRoot)
        SetStrategyUnderlying(&s, f.root.c_str());
    if (f.bHasNumLegs && f.nNumLegs >= 0 && f.nNumLegs <= STRATEGY_MAX_LEGS) {
        SetStrategyLegCount(&s, f.nNumLegs);
        if (s.UnderlySym[0])
            for (int i = 0; s.legs && i < s.legCount; ++i)
                snprintf(s.legs[i].Root, sizeof s.legs[i].Root, "%s", s.UnderlySym);
    }
    CopyText(s.OrderType, sizeof s.OrderType, f.orderType.c_str(), sizeof s.OrderType - 1);
    s.NetPrice = (float)f.dNetPrice;
    CopyText(s.Route, sizeof s.Route, f.route.c_str(), 7);
    CopyText(s.Expiration, sizeof s.Expiration, f.expiration.c_str(), 31);
    // The codes the file held; the rest stay empty.
    for (size_t i = 0; i < f.chamCodes.size() && i < 6; ++i)
        snprintf(s.ChamCode[i], sizeof s.ChamCode[i], "%ld", f.chamCodes[i]);
    CopyText(s.User, sizeof s.User, f.user.c_str(), 15);
    CopyText(s.Account, sizeof s.Account, f.account.c_str(), 15);
    CopyText(s.Domain, sizeof s.Domain, f.domain.c_str(), 15);
    // The file may describe fewer or more legs than NumLegs says, so the loop stops at the shorter
    // of the two.
    for (int i = 0; s.legs && i < s.legCount && i < (int)f.legs.size(); ++i) {
        const OrderTemplateLeg& fl = f.legs[i];
        if (!fl.bRead)
            continue;
        StrategyLeg& l = s.legs[i];
        if (fl.bHasSymbol) {
            CopyText(l.Symbol, sizeof l.Symbol, fl.symbol.c_str(), 31);
            l.symbolIndex = Subscribe(l.Symbol);
        }
        if (fl.bHasAction)
            SetLegAction(l, fl.action.c_str());
        l.Ratio = fl.nRatio;
        // The ratio counts per spread and the amount for the whole order: ratio 2 with quantity 10
        // gives 20.
        l.Amount = l.Ratio * f.nQuantity;
        l.ExpDate = atoi(fl.expiration.c_str());
        l.Strike = (float)fl.dStrike;
        CopyText(l.OptionType, sizeof l.OptionType, fl.optionType.c_str(), sizeof l.OptionType - 1);
    }
}

// Finds the order and reads its store record, each failure logged under the caller's name
// ("<what> looking for orderid", "Error(%d) <what> for orderid %d", "KDF_ORDER_REC
// ERROR***<what>"). 1 read, 0 the order is missing, -1 its record cannot be read.
struct StoreOrderTexts {
    const char* pszFind;
    // Used as a format string with two ints, the read result first and the order id second, so it
    // must hold exactly two matching conversions.
    const char* pszError;
    const char* pszRecord;
};
int ReadStoreOrder(const char* pszOrderNo, KDF_ORDER_REC* pRec, int* pnId, const StoreOrderTexts& t, int nLine)
{
    // The id is handed back even when the lookup or the read fails. The line number in the log is
    // the caller's, which shows which lookup failed.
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
    // Padding to eight digits keeps the month at positions 4 and 5 and the year's last digit at 3:
    // 20250117 gives "JAN5". An expiration of 0 becomes "00000000", month 0, and so the error
    // text.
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
    OrderTemplateFields f;
    if (!ReadOrderTemplateFields(pszFile, &f, kSpindrelTemplate))
        return 0;
    // Cleared only once the file has been read, so a failed read leaves the caller's record as it
    // was. Bytes beyond STRATEGY_FIXED_BYTES are not touched.
    memset(s, 0, STRATEGY_FIXED_BYTES);
    FillFromTemplate(*s, f);
    KDF_ORDER_REC rec;
    int nId = 0;
    static const StoreOrderTexts kTexts = {"ReadSTWTxtOrderTemplate looking for orderid.",
                                           "Error(%d) ReadSTWTxtOrder for orderid %d", "KDF_ORDER_REC ERROR***ReadSTWTxtOrder "};
    // The strategy already holds the template's fields at this point; -1 tells that its parent
    // order could not be read, where 0 means no template.
    if (ReadStoreOrder(pszParentOrderNo, &rec, &nId, kTexts, __LINE__) <= 0)
        return -1;
    CopyText(s->SpreadID, sizeof s->SpreadID, g_Kdf.ReadStrategy(pszParentOrderNo), 31);
    for (int i = 0; s->legs && i < s->legCount; ++i)
        DescribeLeg(*s, s->legs[i]);
    // Needs the legs' option types and ratios from the template and the order id that
    // ReadStoreOrder gave back.
    NameStrategy(*s, IsDeltaHedgedOrderIndex(nId));
    s->loaded = 1;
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
    // Without a usable quote record the expiration is 0, which FormatLegExpiration reports as an
    // error. Such an order, like one whose symbol has no expiration, is refused before the
    // strategy is changed.
    const int nExpiration = IsSymbolIndex(nSym) && QExt ? QExt[nSym].nExpiration : 0;
    char szExp[16];
    FormatLegExpiration(nExpiration, szExp, sizeof szExp);
    // Compares the full error text, so szExp must have room for its 11 characters and the
    // terminator.
    if (!strcmp(szExp, "MONTH ERROR"))
        return -1;

    if (!SetStrategyLegCount(s, 1))
        return -1;
    // The underlying: the quote record's underlying text, else the underlying its chain series
    // named (an option symbol of the chain carries no underlying text of its own).
    char szUnderlying[QBUF_SYMBOL_CHARS + 1];
    CopyText(szUnderlying, sizeof szUnderlying, facts.szUnderlying, sizeof facts.szUnderlying);
    // A symbol that names itself as its underlying is passed over, so the option's own symbol does
    // not end up as the underlying.
    const int nChainUnder = IsSymbolIndex(nSym) && QExt ? QExt[nSym].nUnderlyingIndex : 0;
    if (!szUnderlying[0] && nChainUnder != nSym && IsSymbolIndex(nChainUnder))
        CopyText(szUnderlying, sizeof szUnderlying, QBuf[nChainUnder].szSymbol, QBUF_SYMBOL_CHARS);
    SetStrategyUnderlying(s, szUnderlying);
    // The first flag wins: an order with both bits set becomes GTC, and only that branch writes
    // GtcDate.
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
        // The code is little-endian: bytes 1, 0x2C, 0x01 give 44 + 256 = 300. A triple of zeros is
        // skipped but keeps its place, so entry i matches triple i.
        const uint8_t* b = rec.abSelectiveRoutes + i * 3;
        if (b[0] || b[1] || b[2])
            snprintf(s->ChamCode[i], sizeof s->ChamCode[i], "%d", b[1] | b[2] << 8);
    }
    CopyText(s->User, sizeof s->User, rec.pszUser, 15);
    CopyText(s->Account, sizeof s->Account, rec.pszAccount, 15);
    CopyText(s->Domain, sizeof s->Domain, rec.pszDomain, 15);
    char szTrigger[32] = "";
    // "TRIGGERQTY=500" in the order's algorithm text gives 500; without the tag TriggerQty is not
    // written.
    if (GetTagValue(g_Kdf.GetAlgoData(szOrderNo), '|', "TRIGGERQTY", szTrigger, '=', sizeof szTrigger))
        s->TriggerQty = atoi(szTrigger);

    StrategyLeg& l = s->legs[0];
    // Type and strike from the option's quote record: a leg without them would reach the spread
    // ticket as a put at 0.00.
    const char cRight = IsSymbolIndex(nSym) && QExt ? QExt[nSym].cPutCall : 0;
    CopyText(l.OptionType, sizeof l.OptionType, cRight == 'C' ? "CALL" : cRight == 'P' ? "PUT" : "", 4);
    // cRight is nonzero only when the index and QExt were both good, so it also guards this read.
    l.Strike = cRight ? QExt[nSym].fOptionStrike : 0;
    l.ExpDate = nExpiration;
    const bool bCloses = (rec.bTrade402 & TRADE_ACCT_CLOSES) != 0;
    const char* pszAction = rec.nAction == 1 ? (bCloses ? "Buy to Close" : "Buy to Open")
                            : rec.nAction == 2 ? "Sell to Close" : rec.nAction == 3 ? "Sell to Open" : "";
    SetLegAction(l, pszAction);
    l.symbolIndex = nSym;
    if (IsSymbolIndex(nSym))
        CopyText(l.Symbol, sizeof l.Symbol, QBuf[nSym].szSymbol, 31);
    // Must follow the strike, expiration and option type, which go into the text.
    DescribeLeg(*s, l);
    l.Ratio = 1;
    if (bLeaves) {
        int nLeaves = SpawnLeavesQuantity(rec);
        // Leaves of 0 fall back to the order's full share count. Quantity is set only on this
        // path.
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
        // Only orders with the same complex id take part; entry serves for nothing but that id.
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
        // A missing order ends the calculation, while one whose record cannot be read is passed
        // over. Legs handled before an early return keep their new amounts, with their ratios not
        // yet reduced.
        if (rc == 0)
            return -1;
        if (rc < 0)
            continue;
        int nLeaves = SpawnLeavesQuantity(rec);
        // An entry without a leg number stands for the parent: with no leaves it ends the work
        // with 0, otherwise it changes no leg.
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
            // One order feeds one leg, the first that matches.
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
        // Zero amounts do not count for the smallest, since the divisor search could not start
        // from 0. If all are zero, the ratios stay as they are, and a negative amount or ratio
        // also stops the work before any change.
        if (l.Amount > 0 && (nSmallest == 0 || l.Amount < nSmallest))
            nSmallest = l.Amount;
    }
    if (nSmallest == 0)
        return;
    int nDivisor = 1;
    // Tries divisors downwards from the smallest amount, so the first that fits is the greatest
    // common one. Amounts 20, 40 and 30 start at 20, fail on 30, reach 10 and give ratios 2, 4 and
    // 3. A zero amount divides by anything and gets ratio 0.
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
