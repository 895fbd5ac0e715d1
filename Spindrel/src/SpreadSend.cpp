// What a spread ticket sends (see SpreadSend.h).
#include "SpreadSend.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "StrategyRec.h"
#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/AccountDb.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "options/SpreadOrderTemplate.h"
#include "orders/OrderGuard.h"
#include "orders/OrderSend.h"
#include "orders/TradeRecords.h"
#include "toolkit/EventLog.h"
#include "toolkit/FileReplace.h"
#include "toolkit/GwTrade.h"
#include "toolkit/GwUtil.h"

namespace {

// Turns a filled strategy into outgoing messages and a template file. The builders (complex-order
// text, trade record, cancel, template text) only fill what the caller passes or return a string,
// while the senders hand a finished text or record to the port of the account's slot, looked up
// anew for each message. The facilitated and spread order senders ask the order guard before
// anything leaves. Character fields in the records may lack a terminating zero, so they are read
// with a length limit and written zero filled. Converting a strategy or building its text also
// subscribes leg symbols, because both need their indexes.
std::string Bounded(const char* p, size_t n) { return std::string(p, strnlen(p, n)); }

void CopyText(char* pField, size_t cbField, const char* pszText, size_t nMax)
{
    // Clearing the whole field first keeps bytes of an earlier text from staying behind a shorter
    // one; a null text leaves the field empty.
    memset(pField, 0, cbField);
    if (!pszText)
        return;
    // At least one zero byte remains: a limit of 15 in a 16-byte field copies at most 15
    // characters, and a limit at or above the field size falls back to the size less one.
    size_t n = strnlen(pszText, nMax < cbField ? nMax : cbField - 1);
    memcpy(pField, pszText, n);
}

int LegIndex(const StrategyLeg& leg)
{
    // The copy guarantees a terminator for the call. An empty symbol gives 0, and callers take
    // anything below 1 as failure.
    char sz[32];
    snprintf(sz, sizeof sz, "%.31s", leg.Symbol);
    return sz[0] ? SubscribeSymbol(sz) : 0;
}

bool SameText(const char* a, const char* b) { return _stricmp(a ? a : "", b ? b : "") == 0; }

} // namespace

// Collects the legs first and touches *pText only after the last one has passed, which is how a
// failure leaves the caller's text as it was.
bool BuildComplexOrderText(const StrategyRec* p, std::string* pText, bool bFacilitation)
{
    if (!p || !pText)
        return false;
    const TmlParty who = {Bounded(p->Domain, sizeof p->Domain), Bounded(p->Account, sizeof p->Account),
                          Bounded(p->User, sizeof p->User), Bounded(p->ComplexID, sizeof p->ComplexID)};
    const int nLegs = p->legs ? (p->legCount < STRATEGY_MAX_LEGS ? p->legCount : STRATEGY_MAX_LEGS) : 0;
    std::vector<TmlLeg> legs;
    for (int i = 0; i < nLegs; ++i) {
        const StrategyLeg& leg = p->legs[i];
        TmlLeg t;
        // Code 1 buys, 2 sells to close, 3 is any other sell. The contra party takes the opposite
        // side, so a buy leg reads the contra's position effect to choose between 2 and 3, while a
        // sell leg reads its own: 'S' with effect 'C' gives nSide 2 and nContraSide 1.
        if (leg.side == 'B') {
            t.nSide = 1;
            t.nContraSide = leg.contraPositionEffect == 'C' ? 2 : 3;
        } else if (leg.side == 'S') {
            t.nContraSide = 1;
            t.nSide = leg.positionEffect == 'C' ? 2 : 3;
        } else {
            // A leg of no known action would go out on its neighbour's side.
            LogEvent("Spindrel: TML error: leg %d (%.31s) has no buy or sell action", i + 1, leg.Symbol);
            return false;
        }
        t.nSymbolIndex = LegIndex(leg);
        if (t.nSymbolIndex < 1)
            return false;
        t.symbol = Bounded(leg.Symbol, sizeof leg.Symbol);
        t.nRatio = leg.Ratio;
        t.cEffect = leg.positionEffect;
        // A leg the facilitation dialog left without a contra position effect opens: never a
        // zero byte inside the text.
        if (bFacilitation)
            t.cContraEffect = leg.contraPositionEffect ? leg.contraPositionEffect : 'O';
        legs.push_back(t);
    }
    // This ticket names "USD" for every leg, whatever the symbol's own currency.
    const std::string records = ComplexOrderText(who, legs, TML_CURRENCY_USD);
    if (bFacilitation)
        *pText += "SpreadInfo=\"" + records + "\"|";
    else
        *pText += records;
    return true;
}

int SpreadAccountSlot(const char* pszAccount)
{
    const int nSlot = pszAccount && *pszAccount ? g_Kdf.FindAccountId(pszAccount) : -1;
    // Slot 0 counts as no slot too: everything not above 0 becomes -1.
    return nSlot > 0 ? nSlot : -1;
}

namespace {

// One message on the account's slot; a refusal is logged with its type and the slot.
bool SendOnAccount(int nType, const void* pBody, int nLength, const char* pszAccount)
{
    const int nSlot = SpreadAccountSlot(pszAccount);
    // Without a slot the port is not called, and the log line shows port -1. Only an answer of 1
    // counts as taken.
    if (nSlot > 0 && SendConPortMsg(nType, nLength, pBody, nSlot) == 1)
        return true;
    LogEvent("Spindrel: message %d refused on port %d (account %s)", nType, nSlot, pszAccount ? pszAccount : "");
    return false;
}

} // namespace

bool SendComplexText(const std::string& text, const char* pszAccount)
{
    return !text.empty() && SendOnAccount(SPREAD_MSG_TEXT, text.data(), (int)text.size(), pszAccount);
}

int SendAlgoText(const StrategyRec* p, const char* pszText)
{
    if (!p || !p->Account[0] || !pszText || !*pszText)
        return -1;
    const size_t n = strlen(pszText);
    std::string body(n + 117, '\0');
    auto* h = reinterpret_cast<tdAlgoTextMsg*>(&body[0]);
    CopyText(h->szDomain, sizeof h->szDomain, p->Domain, 15);
    CopyText(h->szAccount, sizeof h->szAccount, p->Account, 15);
    CopyText(h->szUser, sizeof h->szUser, GetLoginUser(), 15);
    // Symbol and share count come from the first leg alone, and that count is what the guard
    // judges. A guard refusal gives the same -1 as a refused slot.
    if (p->legs && p->legCount > 0) {
        CopyText(h->szSymbol, sizeof h->szSymbol, p->legs[0].Symbol, 18);
        h->nShares = p->legs[0].Amount;
        if (!OrderSendAllowed("Spindrel message 536", h->nShares, 0, 0))
            return -1;
    }
    // The length field and the message size count the text before its colons are dropped. The kept
    // characters close up, so each colon adds a zero at the end: "A:B" goes out with length 3 as
    // A, B and a zero.
    h->nTextLen = (int32_t)n;
    size_t k = sizeof(tdAlgoTextMsg);
    for (size_t i = 0; i < n; ++i)
        if (pszText[i] != ':')
            body[k++] = pszText[i];
    LogEvent("536 VASK MSG %s", p->legs && p->legCount > 0 ? Bounded(p->legs[0].Symbol, sizeof p->legs[0].Symbol).c_str() : "");
    LogEvent("%s", pszText);
    char szAccount[16];
    CopyText(szAccount, sizeof szAccount, p->Account, 15);
    return SendOnAccount(SPREAD_MSG_ALGO_TEXT, body.data(), (int)body.size(), szAccount) ? 0 : -1;
}

int SendFacilitatedTrade(const tdBigTradeRec* pRec, const char* pszText)
{
    if (!pRec || !pszText)
        return 0;
    if (!OrderRecordSendAllowed("Spindrel message 1478", &pRec->Trade))
        return 0;
    const size_t n = strlen(pszText);
    std::string body(n + 821, '\0');
    auto* h = reinterpret_cast<tdAlgoOrderMsg*>(&body[0]);
    h->n2 = 2, h->n9 = 9, h->n3 = 3;
    h->wRecLen = (uint16_t)sizeof(tdBigTradeRec);
    // One more than the characters copied below: the extra byte is the zero left by the fill.
    h->wTextLen = (uint16_t)(n + 1);
    h->Big = *pRec;
    memcpy(&body[sizeof(tdAlgoOrderMsg)], pszText, n);
    const std::string account = Bounded(pRec->Trade.szAccount, sizeof pRec->Trade.szAccount);
    return SendOnAccount(SPREAD_MSG_FACILITATED, body.data(), (int)body.size(), account.c_str()) ? 1 : 0;
}

// A guard refusal ends here without the "Trade failed" line. A slot refusal logs twice, first in
// SendOnAccount and then here.
bool SendSpreadOrderRecord(const tdBigTradeRec* pRec)
{
    if (!pRec || !OrderRecordSendAllowed("Spindrel message 533", &pRec->Trade))
        return false;
    const std::string account = Bounded(pRec->Trade.szAccount, sizeof pRec->Trade.szAccount);
    // ConvertSpreadToTradeRec sets flag 0x40 in each record it completes, so those are logged as
    // "Spindrel". The line is written before the attempt and does not prove that the trade went
    // out.
    LogEvent("Trade being placed from %s on port %d", (pRec->Trade.bPlaceFlags & 0x40) ? "Spindrel" : "FrontEnd",
             SpreadAccountSlot(account.c_str()));
    if (SendOnAccount(SPREAD_MSG_ORDER, pRec, (int)sizeof *pRec, account.c_str()))
        return true;
    LogEvent("Trade failed: Symbol= %s Account= %s", Bounded(pRec->Trade.szSymbol, sizeof pRec->Trade.szSymbol).c_str(),
             account.c_str());
    return false;
}

void FillSpreadCancel(tdTradeRec* pRec, const char* pszUser, const char* pszAccount, const char* pszDomain,
                      const char* pszSymbol, const char* pszOrderNo)
{
    memset(pRec, 0, sizeof *pRec);
    CopyText(pRec->szUser, sizeof pRec->szUser, pszUser, 15);
    // The cast matters: a character above 127 could otherwise reach toupper as a negative value,
    // which is undefined.
    for (char& c : pRec->szUser)
        c = (char)toupper((unsigned char)c);
    CopyText(pRec->szAccount, sizeof pRec->szAccount, pszAccount, 15);
    CopyText(pRec->szDomain, sizeof pRec->szDomain, pszDomain, 15);
    CopyText(pRec->szSymbol, sizeof pRec->szSymbol, pszSymbol, 19);
    CopyText(pRec->szOrderNo, sizeof pRec->szOrderNo, pszOrderNo, 19);
}

std::string StrategyOrderTemplateText(const StrategyRec* p, int nKind)
{
    const int nLegs = p->legs ? (p->legCount < STRATEGY_MAX_LEGS ? p->legCount : STRATEGY_MAX_LEGS) : 0;
    OrderTemplateFields f;
    f.complexId = Bounded(p->ComplexID, sizeof p->ComplexID);
    f.root = Bounded(GetStrategyUnderlying(p), 32);
    f.nNumLegs = nLegs;
    // The number of spreads is derived from the first leg: amount 30 at ratio 3 gives 10. A zero
    // ratio or no legs gives 0 instead of a division by zero.
    f.nQuantity = nLegs > 0 && p->legs[0].Ratio != 0 ? p->legs[0].Amount / p->legs[0].Ratio : 0;
    f.orderType = Bounded(p->OrderType, sizeof p->OrderType);
    f.dNetPrice = p->NetPrice;
    f.route = Bounded(p->Route, sizeof p->Route);
    f.expiration = Bounded(p->Expiration, sizeof p->Expiration);
    f.chamCodes.assign(p->anChamSel, p->anChamSel + 6);
    f.user = Bounded(p->User, sizeof p->User);
    f.account = Bounded(p->Account, sizeof p->Account);
    f.domain = Bounded(p->Domain, sizeof p->Domain);
    for (int i = 0; i < nLegs; ++i) {
        const StrategyLeg& l = p->legs[i];
        OrderTemplateLeg fl;
        fl.action = Bounded(l.Side, sizeof l.Side);
        if (nKind == 470 || nKind == 490) {
            static const char* const kCodes[][2] = {
                {"BO", "Buy to Open"}, {"SC", "Sell to Close"}, {"BC", "Buy to Close"}, {"SO", "Sell to Open"}};
            // An action that matches none of the four codes is written as it stands.
            for (const auto& c : kCodes)
                if (SameText(fl.action.c_str(), c[0]))
                    fl.action = c[1];
        }
        fl.symbol = Bounded(l.Symbol, sizeof l.Symbol);
        fl.nRatio = l.Ratio;
        fl.expiration = std::to_string(l.ExpDate);
        fl.dStrike = l.Strike;
        fl.optionType = Bounded(l.OptionType, sizeof l.OptionType);
        f.legs.push_back(fl);
    }
    return OrderTemplateText(f, kSpindrelTemplate);
}

bool WriteStrategyOrderTemplate(const StrategyRec* p, int nKind)
{
    if (!p)
        return false;
    const std::string id = Bounded(p->ComplexID, sizeof p->ComplexID);
    const std::string name = id + ".dat";
    if (id.empty() || !IsBareFileName(name.c_str())) {
        LogEvent("Spindrel: order template not written: \"%s\" is not a file name", name.c_str());
        return false;
    }
    // A text file: its lines end in CR LF on disk.
    std::string text;
    // Expects lines ending in a bare LF; a CR LF already in the text would become CR CR LF.
    for (char c : StrategyOrderTemplateText(p, nKind)) {
        if (c == '\n')
            text += '\r';
        text += c;
    }
    if (!WriteFileReplacing(name.c_str(), text)) {
        LogEvent("Spindrel: order template %s could not be written", name.c_str());
        return false;
    }
    return true;
}

void SplitPriceText(const char* pszText, int* pnWhole, int* pnFraction)
{
    const char* psz = pszText ? pszText : "";
    const char* pDot = strchr(psz, '.');
    if (!pDot) {
        *pnWhole = atoi(psz);
        *pnFraction = 0;
        return;
    }
    const std::string whole(psz, (size_t)(pDot - psz));
    *pnWhole = atoi(whole.c_str());
    int nFraction = 0, nDigits = 0;
    // Runs exactly seven times. At the first character that is no digit p stops moving and the
    // remaining rounds append zeros, which scales short fractions: "1.05" becomes 0500000, that is
    // 500000.
    for (const char* p = pDot + 1; nDigits < 7; ++nDigits) {
        int d = 0;
        if (isdigit((unsigned char)*p))
            d = *p++ - '0';
        nFraction = nFraction * 10 + d;
    }
    // An int cannot hold minus zero, so the fraction carries the sign when the whole part is "-0".
    // Otherwise it stays positive: "-1.25" gives -1 and 2500000, and a reader must take the sign
    // from the whole part.
    std::string w = whole;
    while (!w.empty() && w[0] == ' ')
        w.erase(0, 1);
    *pnFraction = w == "-0" ? -nFraction : nFraction;
}

// Returns at the first thing it cannot accept, so after false *pRec may be half filled and must
// not be sent. The first leg stands for the whole trade; later legs are not read here.
bool ConvertSpreadToTradeRec(const StrategyRec* p, tdBigTradeRec* pRec, const SpreadConvertInputs& in, std::string* pError)
{
    pError->clear();
    memset(pRec, 0, sizeof *pRec);
    tdTradeRec& t = pRec->Trade;
    if (!p || !p->legs || p->legCount < 1)
        return false;
    const StrategyLeg& first = p->legs[0];
    const int nLeg = LegIndex(first);
    if (nLeg < 1 || in.nUnderlying <= 0)
        return false;
    if (in.bIndividual) {
        OrderSymbolFacts facts;
        // A failed read is no refusal: the three fields stay zero and the conversion goes on.
        if (ReadOrderSymbolFacts(nLeg, &facts)) {
            t.bUnderKind = facts.bUnderKind;
            t.bUnderKind2 = facts.bUnderKind2;
            CopyText(t.szUnderlying, sizeof t.szUnderlying, facts.szUnderlying, 7);
        }
    }
    char szCurrency[16] = "";
    GetSymbolCurrency(Bounded(first.Symbol, sizeof first.Symbol).c_str(), szCurrency, nLeg);
    const uint8_t bCurrency = (uint8_t)atoi(szCurrency);
    int nQty;
    if (in.bIndividual) {
        if (IsSymbolIndex(in.nUnderlying))
            t.fUnderlyingLast = QBuf[in.nUnderlying].fLast;
        nQty = first.Amount;
    } else {
        // A leg's Amount is its ratio times the number of spreads, so 20 at ratio 2 means 10. The
        // ratio test must stay ahead of the division.
        if (first.Ratio <= 0)
            return false;
        nQty = first.Amount / first.Ratio;
    }
    float fPrice = p->NetPrice;
    // Has to run before the negative price test below: a delta-adjusted price of -1.5 becomes 1.5.
    if (in.bDeltaAdj) {
        fPrice = fPrice < 0 ? -fPrice : fPrice;
        if (first.positionEffect == 'C') {
            t.bAccountFlags |= 0x08;
            t.ab122[1] = 1;
        }
    }
    if (fPrice < 0 && in.bIndividual) {
        *pError = "A net price must be greater than zero on an individual trade. ";
        return false;
    }
    uint8_t bSide = 1;
    // A plain spread goes out as action 1 whatever its first leg does. Otherwise the first leg
    // decides, with the codes of the complex-order text.
    if (in.bIndividual || in.bDeltaAdj)
        bSide = first.side == 'B' ? 1 : first.side == 'S' ? (first.positionEffect == 'C' ? 2 : 3) : 0;
    t.bAction = bSide;
    if (AccountAllowsShort(Bounded(p->Account, sizeof p->Account).c_str())) {
        t.bAccountFlags |= 0x04;
        // A sell to close, or a buy with effect 'C', adds 0x08, so both flags together read 0x0C.
        if (bSide == 2 || (bSide == 1 && first.positionEffect == 'C'))
            t.bAccountFlags |= 0x08;
    }
    const std::string type = Bounded(p->OrderType, sizeof p->OrderType);
    if (SameText(type.c_str(), "MKT"))
        t.bOrderKind = 1;
    else if (SameText(type.c_str(), "LMT"))
        t.bOrderKind = 2;
    else if (SameText(type.c_str(), "LMT-INV"))
        t.bOrderKind = 2, t.nDisplayShares = -1;
    else {
        *pError = "Only Mkt/Lmt orders are supported";
        return false;
    }
    if (in.nDisplayQty < 0)
        return false;
    // Runs after the order type, so a positive display quantity replaces the -1 of an LMT-INV
    // order; 0 leaves it in place.
    if (in.nDisplayQty > 0)
        t.nDisplayShares = in.nDisplayQty;
    const std::string exp = Bounded(p->Expiration, sizeof p->Expiration);
    // The branch is empty because the cleared record already stands for Day; without it Day would
    // fall through to the refusal at the end.
    if (SameText(exp.c_str(), "Day")) {
    } else if (SameText(exp.c_str(), "GTC")) {
        t.bTimeInForce = 1;
        // The date field shows the trader's own (local) date: today is that day too.
        if (in.nGtcDate < in.nToday) {
            *pError = "The Expiration Date must be today or later.";
            return false;
        }
        t.nGtcDate = in.nGtcDate;
    } else if (SameText(exp.c_str(), "IOC")) {
        t.bOrderFlags |= 0x02;
    } else if (SameText(exp.c_str(), "FOK")) {
        t.bOrderFlags |= 0x20;
    } else {
        *pError = "Expiration Not Supported";
        return false;
    }
    const uint32_t uFormat = IsSymbolIndex(in.nUnderlying) ? QBuf[in.nUnderlying].uiFormat : 0;
    t.wPriceFormat = (uint16_t)uFormat;
    t.fPrice = fPrice;
    char szPrice[64];
    // The price is stored twice, as a float in fPrice and as two integers in anTailInt: the text
    // "1.25" gives 1 and 2500000. A leg sent alone takes its own limit for the integers. With no
    // price format the pane's own text is split instead.
    const float fShown = in.bIndividual ? first.LmtMkt : p->NetPrice;
    if (uFormat != 0)
        WtFormatFloat(szPrice, fShown, (int)uFormat);
    else
        snprintf(szPrice, sizeof szPrice, "%.19s", in.netText.c_str());
    int nWhole = 0, nFraction = 0;
    SplitPriceText(szPrice, &nWhole, &nFraction);
    pRec->anTailInt[0] = nWhole;
    pRec->anTailInt[1] = nFraction;
    CopyText(t.szRoute, sizeof t.szRoute, p->Route, 7);
    CopyText(t.szUser, sizeof t.szUser, p->User, 15);
    CopyText(t.szDomain, sizeof t.szDomain, p->Domain, 15);
    CopyText(t.szAccount, sizeof t.szAccount, p->Account, 15);
    t.nShares = (uint32_t)nQty;
    t.nPendingShares = (uint32_t)nQty;
    const bool bSpread = !in.bIndividual && !in.bDeltaAdj;
    CopyText(t.szSymbol, sizeof t.szSymbol, bSpread ? p->ComplexID : first.Symbol, 19);
    t.bFeedType = 12;
    t.bClass = 0;
    t.bMarket = bCurrency;
    int nCodes = 0;
    // Selections of zero are skipped and the others packed to the front. The low three bytes are
    // reordered and the top byte dropped: 0x00010203 is stored as 1, 3, 2.
    for (int k = 0; k < 6; ++k) {
        const uint32_t v = (uint32_t)p->anChamSel[k];
        if (!v)
            continue;
        pRec->abCodeSlots[nCodes][0] = (uint8_t)(v >> 16);
        pRec->abCodeSlots[nCodes][1] = (uint8_t)v;
        pRec->abCodeSlots[nCodes][2] = (uint8_t)(v >> 8);
        ++nCodes;
    }
    if (nCodes) {
        t.bCodeFlags |= 0x02;
        t.abSent163[0] = 0;
        t.abSent163[9] = 0;
    }
    // A replacement needs an order number that the record store knows. Both refusals leave *pError
    // empty, so the screen shows nothing.
    if (in.nKind == 490) {
        if (in.orderNo.empty())
            return false;
        CopyText(t.szOrderNo, sizeof t.szOrderNo, in.orderNo.c_str(), 19);
        const int nId = g_Kdf.FindOrderId(in.orderNo.c_str());
        if (nId <= 0) {
            LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", "TradeSettingProc", __LINE__,
                     "ConvertSpreadToTradeRec looking for orderid.", nId);
            return false;
        }
        KDF_ORDER_REC o;
        memset(&o, 0, sizeof o);
        const int rc = g_Kdf.GetOrderRec(nId, &o);
        // A record that cannot be read is only logged, and the pending shares stay at the new
        // quantity. On success they become the pane's original quantity; nothing is taken from o
        // itself.
        if (rc <= 0)
            LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", "TradeSettingProc", __LINE__, "KDF_ORDER_REC ERROR*** ", rc);
        else
            t.nPendingShares = (uint32_t)in.nOriginalQty;
    }
    t.bPlaceFlags |= 0x40;
    if (in.bDeltaAdj) {
        // A delta-adjusted trade has to be one complex order, so legs sent one by one are refused
        // here.
        if (in.bIndividual) {
            LogEvent("Spindrel: Delta Adj. Equity Hedging Order: problem with route file.");
            return false;
        }
        pRec->bBigOrderFlags |= BIG_ORDER_COMPLEX;
    } else if (in.bFacilitated && !in.bIndividual) {
        pRec->bBigOrderFlags |= BIG_ORDER_COMPLEX;
    }
    return true;
}

// The texts go ahead of the order, so a refused text stops the path before the order leaves. A
// complex order with an algorithm text gives 1200, 536, 533; legs one by one without a text give
// 533 alone.
std::vector<int> SpreadPlanMessages(SpreadSendMode eMode, bool bAlgoText)
{
    std::vector<int> messages;
    if (eMode == SPREAD_SEND_COMPLEX)
        messages.push_back(SPREAD_MSG_TEXT);
    if (bAlgoText)
        messages.push_back(SPREAD_MSG_ALGO_TEXT);
    switch (eMode) {
    case SPREAD_SEND_FACILITATED: messages.push_back(SPREAD_MSG_FACILITATED); break;
    case SPREAD_SEND_DELTA_ADJ: messages.push_back(SPREAD_MSG_DELTA_ADJ); break;
    default: messages.push_back(SPREAD_MSG_ORDER); break;
    }
    return messages;
}
