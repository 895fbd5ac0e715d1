// A leg of a spread: one row of the spread ticket's trade-strategy table, as the option windows
// build it and ticket event 1885 carries it to a spread ticket.
// Dependency rule: <windows.h> and the option rows only.
#ifndef KD_SPINDREL_TRADESTRATEGY_H
#define KD_SPINDREL_TRADESTRATEGY_H

#include <stddef.h>
#include <stdint.h>

#include "options/OptionRows.h"

struct TradeStrategyRec {
    char szSymbol[32];          // 0: the option (or the stock of a stock leg)
    char szRoot[32];            // 32: the underlying
    char szSide[32];            // 64: "BO", "SO", "Buy to Open" ...; "Buy" or "Sell" for a stock leg
    int32_t iRatio;             // 96
    char szDescription[40];     // 100
    int32_t iAmount;            // 140
    float fBid, fAsk;           // 144
    int32_t fBidSize, fAskSize; // 152: sizes, as the table's columns name them
    float fLast;                // 160
    int32_t iTaskSymId;         // 164: symbol-table index of the leg's symbol
    int32_t iOptionType;        // 168: 0 call, 1 put, 2 stock
    float fStrike;              // 172
    int32_t iExpDate;           // 176: YYYYMMDD
    int32_t nReserved180;
    double fFittedVol;          // 184
    float fDestBid, fDestAsk, fDestMid;  // 192: the ticket's book values of the leg
    int32_t iDestBidSize, iDestAskSize;  // 204
    uint8_t abReserved212[44];
    tdOptionRow Row;            // 256: a copy of the option's row
};
static_assert(sizeof(TradeStrategyRec) == 792, "TradeStrategyRec");
static_assert(offsetof(TradeStrategyRec, iRatio) == 96, "iRatio");
static_assert(offsetof(TradeStrategyRec, szDescription) == 100, "szDescription");
static_assert(offsetof(TradeStrategyRec, iAmount) == 140, "iAmount");
static_assert(offsetof(TradeStrategyRec, iTaskSymId) == 164, "iTaskSymId");
static_assert(offsetof(TradeStrategyRec, fFittedVol) == 184, "fFittedVol");
static_assert(offsetof(TradeStrategyRec, Row) == 256, "Row");

enum { TRADE_LEG_CALL = 0, TRADE_LEG_PUT = 1, TRADE_LEG_STOCK = 2 };

// Fills a zero-filled leg from a call or put row: symbol (31 characters), the root (31), the side
// text, ratio 1, the description "%s %s %0.2f %s" of root, expiration label ("JAN" to "DEC" and
// the last digit of the year, "MONTH ERROR" for another month), strike and "CALL" or "PUT", with
// " (%s)" of the row's expiration type when it has one; the amount given, the row's quote,
// index, strike and expiration, and a copy of the row. The option type stays 0 (the ticket sets
// it from the copied row's side). Logs "Spindrel: New Trade Strategy Rec: %s". 1, or 0 for a
// missing argument or a row that is neither a call nor a put.
int BuildTradeStrategyRec(TradeStrategyRec* pRec, const tdOptionRow* pRow, const char* pszRoot, const char* pszSide,
                          int nAmount);

#endif
