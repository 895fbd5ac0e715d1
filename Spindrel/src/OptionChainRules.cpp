// The option chain's rules that need no window: exchange and strike colours, the at-the-money
// bracket, the sides of a clicked cell, conversion and reversal legs and an option row's quote.
#include "OptionChainPane.h"

#include <stdio.h>
#include <string.h>

#include "defaults/TradeDefaults.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "WinTbl.h"
#include "WinTblRec.h"

int ChainExchangeEntry(char cLetter)
{
    switch (cLetter) {
    case 'a': return 8;
    case 'b': return 16;
    case 'c': return 7;
    case 'i': return 10;
    case 'p': return 9;
    case 'x': return 11;
    default: return 0;
    }
}

int StrikeCellEntry(float fBid, float fAsk)
{
    // A side of 0 counts as no quote, so a one-sided market gets no colour instead of passing for
    // bid < ask: 0 against 1.25 gives 0, 1.20 against 1.25 gives 13.
    if (fBid == 0 || fAsk == 0)
        return 0;
    return fBid == fAsk ? CHAIN_COLOR_STRIKE_EQUAL : fBid < fAsk ? CHAIN_COLOR_STRIKE_BELOW : CHAIN_COLOR_STRIKE_ABOVE;
}

// Finds the first strike above fU, walks outwards from it for the neighbours, then colours by
// value, so repeated strikes share an entry. Strikes 95, 100, 105, 110, 115, 120 with fU 107 give
// 21, 20, 19, 19, 20, 21 and the bracket 105 to 110. The search relies on the rising order.
bool ChainAtmEntries(const float* pf, int n, float fU, int* pn, float* pfLow, float* pfHigh)
{
    if (!pf || !pn || n <= 0)
        return false;
    // Cleared before the return below, so the caller gets zeros and not leftovers when no strike
    // lies above fU. The bracket outputs stay untouched in that case.
    for (int i = 0; i < n; ++i)
        pn[i] = 0;
    int h = -1;
    for (int i = 0; i < n && h < 0; ++i)
        if (pf[i] > fU)
            h = i;
    if (h < 0)
        return false;
    const float fH1 = pf[h], fL1 = h > 0 ? pf[h - 1] : fH1;
    // The next two different strikes above H1 and below L1.
    float aUp[2] = {fH1, fH1}, aDown[2] = {fL1, fL1};
    int nUp = 0, nDown = 0;
    // Each candidate is compared with the last one taken, so a repeated strike does not use up a
    // step: 110, 115, 115, 120 above a first strike of 110 gives 115 and 120.
    for (int i = h + 1; i < n && nUp < 2; ++i)
        if (pf[i] != (nUp ? aUp[nUp - 1] : fH1))
            aUp[nUp++] = pf[i];
    for (int i = h - 2; i >= 0 && nDown < 2; --i)
        if (pf[i] != (nDown ? aDown[nDown - 1] : fL1))
            aDown[nDown++] = pf[i];
    for (int i = 0; i < n; ++i) {
        const float k = pf[i];
        if (k == fL1 || k == fH1)
            pn[i] = CHAIN_COLOR_ATM;
        else if ((nUp > 0 && k == aUp[0]) || (nDown > 0 && k == aDown[0]))
            pn[i] = CHAIN_COLOR_ATM1;
        else if ((nUp > 1 && k == aUp[1]) || (nDown > 1 && k == aDown[1]))
            pn[i] = CHAIN_COLOR_ATM2;
    }
    if (pfLow)
        *pfLow = fL1;
    if (pfHigh)
        *pfHigh = fH1;
    return true;
}

bool ChainClickSidesReversed(const TradeDefaults* p) { return p && p->Flat.wBidOffer != 0; }

bool ChainStrikeMarkingOff(const TradeDefaults* p)
{
    if (!p)
        return false;
    // The two bytes are copied out, which asks no alignment of the field.
    uint16_t w;
    memcpy(&w, p->Flat.ab432, sizeof w);
    return w != 0;
}

const char* ChainClickSide(int nFieldId, bool bReverse)
{
    if (nFieldId == CHAIN_FLD_BID)
        return bReverse ? "Buy to Open" : "Sell to Open";
    if (nFieldId == CHAIN_FLD_ASK)
        return bReverse ? "Sell to Open" : "Buy to Open";
    return "";
}

const char* ChainLegSide(int nFieldId)
{
    return nFieldId == CHAIN_FLD_BID || nFieldId == CHAIN_FLD_BID_SIZE || nFieldId == CHAIN_FLD_CBID_SIZE ? "SO" : "BO";
}

// The bought option goes first and the sold one second; the stock leg is written only once both
// are built. A result of 1 means that pOut[0] alone holds a leg, so callers must go by the count.
// pOut needs room for three records.
int BuildConvRevLegs(const tdOptionRow& call, const tdOptionRow& put, bool bConversion, const char* pszRoot,
                     int nUnderlying, float fFirstMultiplier, int nAmount, TradeStrategyRec* pOut)
{
    if (!pOut || !pszRoot)
        return 0;
    const tdOptionRow& first = bConversion ? put : call;
    const tdOptionRow& second = bConversion ? call : put;
    if (!BuildTradeStrategyRec(&pOut[0], &first, pszRoot, "BO", nAmount))
        return 0;
    pOut[0].iOptionType = first.nSide == OPTION_ROW_PUT ? TRADE_LEG_PUT : TRADE_LEG_CALL;
    if (!BuildTradeStrategyRec(&pOut[1], &second, pszRoot, "SO", nAmount))
        return 1;
    pOut[1].iOptionType = second.nSide == OPTION_ROW_PUT ? TRADE_LEG_PUT : TRADE_LEG_CALL;
    TradeStrategyRec& s = pOut[2];
    memset(&s, 0, sizeof s);
    s.iOptionType = TRADE_LEG_STOCK;
    // Truncated before the test: 100.0 gives 100, while 0.5 becomes 0 and falls back to 100.
    s.iRatio = (int)fFirstMultiplier ? (int)fFirstMultiplier : 100;
    snprintf(s.szSide, sizeof s.szSide, "%s", bConversion ? "Buy" : "Sell");
    snprintf(s.szSymbol, sizeof s.szSymbol, "%.19s", pszRoot);
    snprintf(s.szRoot, sizeof s.szRoot, "%.19s", pszRoot);
    s.iTaskSymId = nUnderlying;
    return 3;
}

void LoadOptionRowQuote(tdOptionRow* r, int nIndex)
{
    if (!r || nIndex <= 0 || !IsSymbolIndex(nIndex))
        return;
    const tdQBufRec& q = QBuf[nIndex];
    r->iTmp = nIndex;
    r->fLast = q.fLast;
    r->LastSize = (int32_t)q.fLastsize;
    r->fBid = q.fBid;
    // The cast comes before the division, so a part of a hundred is dropped: 1250 gives 12.
    // LastSize is taken undivided.
    r->BidSize = (int32_t)q.fBidsize / 100;
    r->fAsk = q.fAsk;
    r->AskSize = (int32_t)q.fAsksize / 100;
    r->fPrevious = q.fPrev;
    // Two eight-digit sizes need 18 characters: the text is cut to its 16-byte field.
    snprintf(r->BidxAsk, sizeof r->BidxAsk, "%4ldx%ld", (long)r->BidSize, (long)r->AskSize);
    r->lVolume = q.dCvol;
    r->fOpenInterest = q.fCoi;
    r->fMult = q.fMultiplier;
    r->CBidSize = (int32_t)q.fRegionBidSize;
    r->CAskSize = (int32_t)q.fRegionAskSize;
    // The deliverables: "$CASH$" gives the cash amount and keeps its slot empty.
    RecordArray* pList = static_cast<RecordArray*>(q.pRootList);
    // A negative result ends the list. Entries past the third are still read, since the cash
    // amount may stand anywhere in it.
    for (int i = 0; pList; ++i) {
        RootEntry e;
        if (GetListItem(pList, i, &e) < 0)
            break;
        if (e.pszText && strcmp(e.pszText, "$CASH$") == 0)
            r->dCashAmount = e.dAmount;
        else if (i < 3)
            r->Underlyer[i] = {e.pszText, e.nQuantity, e.dAmount};
    }
}

void ShowTableColumnsInOrder(tdWinTableRec* t, const uint32_t* pIds, size_t nIds)
{
    int nCols = WtGet(t, WT_COL_COUNT, 0, nullptr);
    // Everything is hidden first, so that just the listed ids end up visible. An id without a
    // column is passed over, but k still counts it.
    for (int i = 0; i < nCols; i++)
        WtSet(t, WT_COL_SETFLAGS, i, WT_CF_HIDDEN, 0);
    for (size_t k = 0; k < nIds; k++)
        for (int i = 0; i < nCols; i++) {
            tdWtColumnRec* c = WtGetColumnRec(t, 0, i);
            if (!c || c->fieldId != pIds[k])
                continue;
            WtSet(t, WT_COL_CLEARFLAGS, i, WT_CF_HIDDEN, 0);
            WtMoveColumn(t, 0, c->displayPos, (int)k); // from where it is shown now
            break;
        }
}
