// What a Ticker shows for a feed update of a listed symbol: the tape lines of its Traditional
// style (trade, high/low, highlight, quote and market maker lines, by its settings) and the
// board rows of its NYSE Tape style, composed from the symbol's quote values and the update.
// Dependency rule: <windows.h>, feed and quotes headers.
#ifndef KD_QUOTES_TICKERLINES_H
#define KD_QUOTES_TICKERLINES_H

#include <windows.h>

#include <stdint.h>

#include <string>
#include <vector>

#include "quotes/TickerSettings.h"

struct tdQBufRec;

// The symbol's values the lines read.
struct TickerQuote {
    std::string symbol;
    float fLast = 0, fBid = 0, fAsk = 0, fBidSize = 0, fAskSize = 0, fPrevClose = 0, fLow = 0, fHigh = 0;
    double dVolume = 0;
    float fLastSize = 0;
    int nMarketCode = 0;            // 13 and 14: a primary exchange
    float fPrevTrade = 0;           // the trade before the last
    bool bBidChanged = false, bAskChanged = false;
    int nLevel2State = 0;
    float fPrevBid = 0, fPrevAsk = 0;
    bool bNewHigh = false, bNewLow = false;
};
TickerQuote TickerQuoteOf(const tdQBufRec& q);

// The update itself (the feed's current update).
struct TickerUpdate {
    int nKind = 0;                  // 0 and 15 a trade, 10 best bid/ask, 20 a market maker quote
    float fPrice = 0;
    int nSize = 0;
    std::string exchange;
    int nBidSize = 0, nAskSize = 0; // kind 20
    struct Side {
        bool bPresent = false;
        int nDirection = 0;         // 1 up, -1 down
        std::string id, secondId;
        float fPrice = 0;
        int nSize = 0;
    } bid, ask;
};

// A price as the ticker shows it.
std::string TickerPriceText(double d);

// The tape lines of one update, in the order they are drawn (notification 2: a market maker
// update of a watcher that asked for them).
std::vector<TickerLine> ComposeTickerLines(const TickerSettings& s, const tdViewParamsRec& colours, const TickerQuote& q,
                                           const TickerUpdate& u, int nNotification);
// A board row rewritten by an update: 0 changed or nothing to change, -1 refused.
int UpdateTickerBoardRow(TickerLine* pRow, const tdViewParamsRec& colours, const TickerQuote& q, const TickerUpdate& u);
// A new board row filled from the quote values.
void FillTickerBoardRow(TickerLine* pRow, const tdViewParamsRec& colours, const TickerQuote& q);

#endif
