// The delta-adjusted equity hedging order: the option leg at the net price, the hedge at its
// market price, as a structured order message.
#include "SpreadDeltaAdj.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include "SpreadSend.h"
#include "StrategyRec.h"
#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/ConPort.h"
#include "orders/OrderMsg.h"
#include "orders/TagOrderMsg.h"
#include "orders/TradeRecords.h"
#include "toolkit/EventLog.h"

namespace {

// For fixed-size fields that may be filled to the last byte without a terminator: reading stops at
// n.
std::string Bounded(const char* p, size_t n) { return std::string(p, strnlen(p, n)); }

// Copies the symbol into a terminated buffer before subscribing. An empty symbol gives 0, which
// the caller rejects along with every index below 1.
int QuoteIndex(const StrategyLeg& l)
{
    char sz[sizeof l.Symbol + 1];
    snprintf(sz, sizeof sz, "%.*s", (int)sizeof l.Symbol, l.Symbol);
    return sz[0] ? SubscribeSymbol(sz) : 0;
}

// Uses the display format of the quote at nIndex, and two decimals when the index is invalid or
// the quote has no format.
std::string Formatted(float f, int nIndex)
{
    char sz[64];
    const uint32_t uFormat = IsSymbolIndex(nIndex) ? QBuf[nIndex].uiFormat : 0;
    if (uFormat)
        WtFormatFloat(sz, f, (int)uFormat);
    else
        snprintf(sz, sizeof sz, "%.2f", (double)f);
    return sz;
}

} // namespace

// Resolves both quotes, fixes the two prices as text and then assembles the message in order:
// algorithm pairs, common fields, one group per leg. Leg 0 is the option and leg 1 the hedge.
bool BuildDeltaAdjustedText(const StrategyRec* p, const tdBigTradeRec* pRec, const char* pszAlgoText,
                            const char* pszHedgePrice, std::string* pOut)
{
    // Cleared first, so every failure leaves an empty text, which SendDeltaAdjustedText refuses to
    // send.
    pOut->clear();
    if (!p || !pRec)
        return false;
    // Without its hedge leg the order has no second quote either.
    const bool bTwo = p->legs && p->legCount >= 2;
    const int nUnder = bTwo ? QuoteIndex(p->legs[1]) : 0, nOption = bTwo ? QuoteIndex(p->legs[0]) : 0;
    if (nUnder < 1 || nOption < 1) {
        LogEvent("Spindrel: Delta Adj Order. Trade did NOT execute. Bad SymId");
        return false;
    }
    const tdTradeRec& t = pRec->Trade;
    std::string hedge;
    // At most 31 characters are taken from the caller's price, which is used as given without
    // reformatting.
    if (pszHedgePrice)
        hedge.assign(pszHedgePrice, strnlen(pszHedgePrice, 31));
    else
        hedge = Formatted(t.bAction == 1 ? QBuf[nUnder].fAsk : QBuf[nUnder].fBid, nUnder);
    const StrategyLeg& second = p->legs[1];
    int nHedgeAction = 1;
    // A side starting with S gives 3 only for the exact word Short and 2 otherwise, as for Sell.
    // Any other side keeps 1.
    if (second.Side[0] == 'S')
        nHedgeAction = strcmp(second.Side, "Short") == 0 ? 3 : 2;
    // The price goes out as a magnitude; the direction is carried by the leg's Action field.
    const std::string net = Formatted(fabsf(p->NetPrice), nUnder);

    CLegOrderMsg msg(3);
    CTagOrderMsg parser(pszAlgoText, nullptr);
    // A null algorithm text is parsed as empty. A refused text stops the order here, before any
    // leg is written.
    if (!parser.ParseKeyValues(msg.Root(), pszAlgoText ? pszAlgoText : "")) {
        LogEvent("Spindrel: Delta Adj Order: algorithm text refused: %s", parser.ErrorText().c_str());
        return false;
    }
    // The record is embedded as raw bytes of its full size, so its memory layout is part of the
    // message.
    msg.Root().SetBlobField("BigTradeRec", pRec, (int)sizeof *pRec, 1);
    msg.SetField("ComplexID", Bounded(p->ComplexID, sizeof p->ComplexID).c_str());
    msg.SetField("STRATEGY", "78");
    const StrategyLeg& first = p->legs[0];
    double dSize = 0;
    if (QExt && IsSymbolIndex(nOption))
        dSize = QExt[nOption].nContractSize;
    char sz[64];
    // The count is capped at the array's limit, so a larger legCount cannot lead past the legs.
    const int nLegs = p->legCount < STRATEGY_MAX_LEGS ? p->legCount : STRATEGY_MAX_LEGS;
    for (int i = 0; i < nLegs; ++i) {
        const StrategyLeg& l = p->legs[i];
        // Leg groups in the message are numbered from 1, while the array starts at 0.
        const uint16_t nLeg = (uint16_t)(i + 1);
        const int nQuote = i == 0 ? nOption : nUnder;
        msg.SetLegField(nLeg, "Symbol", Bounded(l.Symbol, sizeof l.Symbol).c_str());
        snprintf(sz, sizeof sz, "%d", (int)QBuf[nQuote].cExchange);
        msg.SetLegField(nLeg, "Exchange", sz);
        snprintf(sz, sizeof sz, "%d", (int)QBuf[nQuote].cRegion);
        msg.SetLegField(nLeg, "Region", sz);
        msg.SetLegField(nLeg, "Price", i == 0 ? net.c_str() : hedge.c_str());
        // The hedge is sized in shares from the option leg's contracts: 5 contracts of size 100
        // give 500.
        snprintf(sz, sizeof sz, "%d", i == 0 ? first.Amount : (int)(first.Amount * dSize));
        msg.SetLegField(nLeg, "Qty", sz);
        // A leg without a position effect is sent as O.
        snprintf(sz, sizeof sz, "%c", l.positionEffect ? l.positionEffect : 'O');
        msg.SetLegField(nLeg, "PositionEffect", sz);
        snprintf(sz, sizeof sz, "%d", i == 0 ? (int)t.bAction : nHedgeAction);
        msg.SetLegField(nLeg, "Action", sz);
    }
    // Copied by length, so the text does not depend on a terminator.
    pOut->assign(msg.TextChars(), msg.TextLength());
    return true;
}

// Finds the connection slot from the record's account and sends the finished text there.
bool SendDeltaAdjustedText(const std::string& text, const tdBigTradeRec* pRec)
{
    if (!pRec || text.empty())
        return false;
    const std::string account = Bounded(pRec->Trade.szAccount, sizeof pRec->Trade.szAccount);
    const int nSlot = SpreadAccountSlot(account.c_str());
    // A negative slot short-circuits the send, and the failure is still logged with that slot
    // number.
    const bool bSent = nSlot >= 0 && SendConPortMsg(SPREAD_MSG_DELTA_ADJ, (int)text.size(), text.data(), nSlot) != 0;
    LogEvent(bSent ? "Spindrel: Delta Adj. Equity Hedging Trade being placed on port %d"
                   : "Spindrel: Delta Adj. Equity Hedging Trade did NOT execute on port %d",
             nSlot);
    return bSent;
}
