// Ticker lines and board rows.
#include "quotes/TickerLines.h"

#include <math.h>
#include <stdlib.h>
#include <stdio.h>
#include <string.h>

#include "feed/QuoteRecord.h"

namespace {

void Put(char* pszOut, size_t cb, const std::string& s) { lstrcpynA(pszOut, s.c_str(), static_cast<int>(cb)); }

std::string Whole(double d) {
    char sz[32];
    snprintf(sz, sizeof sz, "%.0f", d);
    return sz;
}

// The colour entry of a move: 4 up, 5 down, 6 unchanged.
int MoveEntry(double dNow, double dBefore) { return dNow > dBefore ? 4 : (dNow < dBefore ? 5 : 6); }

double NumberIn(const char* psz) { return psz && psz[0] ? atof(psz) : 0; }

} // namespace

TickerQuote TickerQuoteOf(const tdQBufRec& r) {
    TickerQuote q;
    q.symbol.assign(r.szSymbol, strnlen(r.szSymbol, sizeof r.szSymbol));
    q.fLast = r.fLast;
    q.fBid = r.fBid;
    q.fAsk = r.fAsk;
    q.fBidSize = r.fBidsize;
    q.fAskSize = r.fAsksize;
    q.fPrevClose = r.fPrev;
    q.fLow = r.fLow;
    q.fHigh = r.fHigh;
    q.dVolume = r.dCvol;
    q.fLastSize = r.fLastsize;
    q.nMarketCode = static_cast<unsigned char>(r.ListingEx);
    q.fPrevTrade = r.fPrevLast;
    q.bBidChanged = r.bBidChanged != 0;
    q.bAskChanged = r.bAskChanged != 0;
    q.nLevel2State = r.cBookState;
    q.fPrevBid = r.fPrevBid;
    q.fPrevAsk = r.fPrevAsk;
    q.bNewHigh = r.bNewHigh != 0;
    q.bNewLow = r.bNewLow != 0;
    return q;
}

std::string TickerPriceText(double d) {
    char sz[32];
    snprintf(sz, sizeof sz, "%.2f", d);
    return sz;
}

std::vector<TickerLine> ComposeTickerLines(const TickerSettings& s, const tdViewParamsRec& c, const TickerQuote& q,
                                           const TickerUpdate& u, int nNotification) {
    std::vector<TickerLine> out;
    TickerLine line{};
    auto& t = line.tape;
    Put(t.szSymbol, sizeof t.szSymbol, q.symbol);
    auto emit = [&] {
        out.push_back(line);
        t.szPrice[0] = t.szSize[0] = 0;
    };
    auto paint = [&](int nCell, int nEntry) { t.acrText[nCell] = c.aText[nEntry]; };
    if (nNotification == 2) {
        if (!s.bShowMMs || q.nLevel2State <= 2) return out;
        const TickerUpdate::Side* ids = u.bid.bPresent ? &u.bid : (u.ask.bPresent ? &u.ask : nullptr);
        if (!ids) return out;
        if (s.bExcludeMMs && IsExcludedMM(s.szMMList, ids->id.c_str(), ids->secondId.c_str())) return out;
        Put(t.szKind, sizeof t.szKind, ids->id);
        paint(0, 3);
        paint(1, 3);
        t.crBack = c.aBack[3];
        bool bMoved = false;
        if (u.bid.bPresent && u.bid.fPrice != 0 && u.bid.nSize != 0) {
            Put(t.szPrice, sizeof t.szPrice, TickerPriceText(u.bid.fPrice));
            paint(2, u.bid.nDirection == 1 ? 4 : (u.bid.nDirection == -1 ? 5 : 6));
            bMoved = bMoved || u.bid.nDirection == 1 || u.bid.nDirection == -1;
        }
        if (u.ask.bPresent && u.ask.fPrice != 0 && u.ask.nSize != 0) {
            Put(t.szSize, sizeof t.szSize, TickerPriceText(u.ask.fPrice));
            paint(3, u.ask.nDirection == 1 ? 4 : (u.ask.nDirection == -1 ? 5 : 6));
            bMoved = bMoved || u.ask.nDirection == 1 || u.ask.nDirection == -1;
        }
        if (s.bFilterL2SizeChanges && !bMoved) return out;
    } else if (u.nKind == 10) {
        if (!s.bShowBidAsk) return out;
        Put(t.szKind, sizeof t.szKind, "Q");
        paint(0, 2);
        t.crBack = c.aBack[2];
        if (q.bBidChanged) {
            Put(t.szPrice, sizeof t.szPrice, TickerPriceText(q.fBid));
            paint(2, MoveEntry(q.fBid, q.fPrevBid));
        }
        if (q.bAskChanged) {
            Put(t.szSize, sizeof t.szSize, TickerPriceText(q.fAsk));
            int e = q.fAsk < q.fPrevAsk ? 4 : (q.fAsk > q.fPrevAsk ? 5 : 6);
            paint(3, e);
        }
    } else if (u.nKind == 0 || u.nKind == 15) {
        const bool bSmall = s.fMinTradeSize > 0 && q.fLastSize < s.fMinTradeSize;
        if (!bSmall) {
            const std::string price = TickerPriceText(u.fPrice), size = std::to_string(u.nSize);
            if (s.bShowTrades) {
                Put(t.szKind, sizeof t.szKind, "T");
                Put(t.szPrice, sizeof t.szPrice, price);
                Put(t.szSize, sizeof t.szSize, size);
                paint(1, 1);
                paint(3, 1);
                int e = MoveEntry(q.fLast, q.fPrevTrade);
                paint(0, e);
                paint(2, e);
                t.crBack = c.aBack[e];
                emit();
            }
            const bool bLow = q.bNewLow && (s.fLowLimit == 0 || s.fLowLimit <= q.fLast);
            const bool bHigh = q.bNewHigh && (s.fHighLimit == 0 || s.fHighLimit >= q.fLast);
            if (s.bShowHighLow && (bLow || bHigh)) {
                Put(t.szKind, sizeof t.szKind, "T");
                Put(t.szPrice, sizeof t.szPrice, price);
                if (s.nHighLowValue == 0) {
                    Put(t.szSize, sizeof t.szSize, size);
                } else {
                    double dNet = u.fPrice - q.fPrevClose;
                    bool bGain = dNet > 0 && dNet >= s.fGainThreshold;
                    bool bLoss = dNet < 0 && -dNet >= fabs(s.fLossThreshold);
                    if (bGain || bLoss) Put(t.szSize, sizeof t.szSize, TickerPriceText(dNet));
                }
                int e = q.fLast > q.fPrevTrade ? 7 : 8;
                for (int k = 0; k < 4; ++k) paint(k, e);
                t.crBack = c.aBack[e];
                emit();
            }
            if (s.bHighlightBidAsk && q.fLast != q.fAsk) {
                Put(t.szKind, sizeof t.szKind, "T");
                Put(t.szPrice, sizeof t.szPrice, price);
                Put(t.szSize, sizeof t.szSize, size);
                int e = q.fLast > q.fBid ? 4 : 5;
                paint(0, e);
                paint(2, e);
                paint(1, 1);
                paint(3, 1);
                t.crBack = c.aBack[e];
                emit();
            }
        }
    }
    if (t.szPrice[0] || t.szSize[0]) emit();
    return out;
}

int UpdateTickerBoardRow(TickerLine* pRow, const tdViewParamsRec& c, const TickerQuote& q, const TickerUpdate& u) {
    if (!pRow) return -1;
    auto& b = pRow->board;
    if (!b.szSymbol[0]) Put(b.szSymbol, sizeof b.szSymbol, q.symbol);
    const bool bIncomplete = !b.szBid[0] || !b.szAsk[0] || !b.szBidSize[0] || !b.szAskSize[0];
    b.crSymbol = c.aText[0];
    const bool bTrade = u.nKind == 0 || u.nKind == 15;
    if (!bTrade && b.szLast[0]) {
        if (u.nKind != 10 && u.nKind != 20 && !bIncomplete) return 0;
        if (!TickerExchangeAllowed(q.nMarketCode, u.exchange.c_str())) return -1;
        const bool bPrimary = q.nMarketCode == 13 || q.nMarketCode == 14;
        if ((u.nKind == 10 && bPrimary) || (u.nKind == 20 && !bPrimary)) return -1;
        if (q.bBidChanged || !b.szBid[0]) {
            float fOld = static_cast<float>(NumberIn(b.szBid));
            Put(b.szBid, sizeof b.szBid, TickerPriceText(q.fBid));
            if (b.fBid != fOld) {
                b.fShownBid = q.fBid;
                if (b.fBid < q.fBid) b.crBid = c.aText[4];
                else if (b.fBid > q.fBid) b.crBid = c.aText[5];
            }
            b.fBid = fOld;
        }
        if (q.bAskChanged || !b.szAsk[0]) {
            float fOld = static_cast<float>(NumberIn(b.szAsk));
            Put(b.szAsk, sizeof b.szAsk, TickerPriceText(q.fAsk));
            if (b.fAsk != fOld) {
                b.fShownAsk = q.fAsk;
                if (b.fAsk > q.fAsk) b.crAsk = c.aText[4];
                else if (b.fAsk < q.fAsk) b.crAsk = c.aText[5];
            }
            b.fAsk = fOld;
        }
        if (u.nKind == 20) {
            if (u.nBidSize) Put(b.szBidSize, sizeof b.szBidSize, Whole(u.nBidSize * 0.01));
            if (u.nAskSize) Put(b.szAskSize, sizeof b.szAskSize, Whole(u.nAskSize * 0.01));
        }
        if (u.nKind == 10 || bIncomplete) {
            Put(b.szBidSize, sizeof b.szBidSize, Whole(q.fBidSize * 0.01));
            Put(b.szAskSize, sizeof b.szAskSize, Whole(q.fAskSize * 0.01));
        }
        Put(b.szBSxAS, sizeof b.szBSxAS, std::string(b.szBidSize) + "x" + b.szAskSize);
    } else {
        if (!TickerExchangeAllowed(q.nMarketCode, u.exchange.c_str())) return -1;
        double dNet = q.fLast - q.fPrevClose;
        b.fNet = static_cast<float>(dNet);
        Put(b.szNet, sizeof b.szNet, TickerPriceText(dNet));
        b.crNet = dNet > 0 ? c.aText[4] : (dNet < 0 ? c.aText[5] : 0xFFFFFF);
        for (int k = 2; k > 0; --k) {
            b.trades[k] = b.trades[k - 1];
            memcpy(b.aszTradeSize[k], b.aszTradeSize[k - 1], sizeof b.aszTradeSize[k]);
        }
        snprintf(b.aszTradeSize[0], sizeof b.aszTradeSize[0], "%is", static_cast<int>(q.fLastSize));
        const std::string last = TickerPriceText(q.fLast);
        Put(b.szLast, sizeof b.szLast, last);
        Put(b.trades[0].szPrice, sizeof b.trades[0].szPrice, last);
        if (b.fLast < q.fLast) b.crLast = b.trades[0].cr = c.aText[4];
        else if (b.fLast > q.fLast) b.crLast = b.trades[0].cr = c.aText[5];
        b.fLast = b.trades[0].fPrice = q.fLast;
        Put(b.szVolume, sizeof b.szVolume, TickerVolumeText(q.dVolume));
        Put(b.szHigh, sizeof b.szHigh, TickerPriceText(q.fHigh));
        Put(b.szLow, sizeof b.szLow, TickerPriceText(q.fLow));
        if (!b.szBid[0]) Put(b.szBid, sizeof b.szBid, TickerPriceText(q.fBid));
        if (!b.szAsk[0]) Put(b.szAsk, sizeof b.szAsk, TickerPriceText(q.fAsk));
    }
    b.crCommon = c.aText[0];
    return 0;
}

void FillTickerBoardRow(TickerLine* pRow, const tdViewParamsRec& c, const TickerQuote& q) {
    if (!pRow || pRow->board.fLast != 0) return;
    TickerLine line{};
    auto& b = line.board;
    b.crSymbol = b.crLast = b.crNet = b.crBid = b.crAsk = b.crCommon = c.aText[0];
    for (auto& tr : b.trades) tr.cr = c.aText[0];
    Put(b.szSymbol, sizeof b.szSymbol, q.symbol);
    Put(b.szLast, sizeof b.szLast, TickerPriceText(q.fLast));
    double dNet = q.fLast - q.fPrevClose;
    Put(b.szNet, sizeof b.szNet, TickerPriceText(dNet));
    if (dNet > 0) b.crNet = c.aText[4];
    else if (dNet < 0) b.crNet = c.aText[5];
    Put(b.szBid, sizeof b.szBid, TickerPriceText(q.fBid));
    Put(b.szAsk, sizeof b.szAsk, TickerPriceText(q.fAsk));
    char sz[64];
    snprintf(sz, sizeof sz, "%sx%.0f", Whole(q.fBidSize * 0.01).c_str(), q.fAskSize * 0.01);
    Put(b.szBSxAS, sizeof b.szBSxAS, sz);
    Put(b.szVolume, sizeof b.szVolume, TickerVolumeText(q.dVolume));
    Put(b.szHigh, sizeof b.szHigh, TickerPriceText(q.fHigh));
    Put(b.szLow, sizeof b.szLow, TickerPriceText(q.fLow));
    *pRow = line;
}
