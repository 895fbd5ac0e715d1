// A leg of a spread: one 864-byte row of the spread ticket's legs table (laid out by the table
// configuration OP_TRADESTRATEGYWINTBL), as the option windows build it and ticket event 1885
// carries it to a spread ticket, and the windowless rules that value and price the legs.
// Dependency rule: <windows.h> and the option rows and model only.
#ifndef KD_SPINDREL_TRADESTRATEGY_H
#define KD_SPINDREL_TRADESTRATEGY_H

#include <float.h>
#include <stddef.h>
#include <stdint.h>

#include "options/OptionModel.h"
#include "options/OptionRows.h"

struct tdRouteEntry;
struct tdOptionDataRec;

struct TradeStrategyRec {
    char szSymbol[32];          // 0: the option (or the stock of a cash leg); empty: an empty row
    char szRoot[32];            // 32: the underlying
    char szSide[32];            // 64: action and position effect first: "BO", "SO", "Buy to Open" ...,
                                //     "Buy", "Sell", "Short", "Cover" for a cash leg
    int32_t iRatio;             // 96
    char szDescription[40];     // 100
    int32_t iAmount;            // 140: quantity (shares for a cash leg)
    float fPrice;               // 144: the leg's own price when legs go individually (0 market)
    float fBid, fAsk;           // 148
    int32_t iBidSize, iAskSize; // 156: in lots of 100
    float fDestAsk;             // 164: ask used for pricing, FLT_MAX when it or its size is missing
    int32_t iDestAskSize;       // 168
    float fDestBid;             // 172: bid used for pricing (same rule)
    int32_t iDestBidSize;       // 176
    float fDestMid;             // 180: mid of the two pricing quotes, FLT_MAX when one is missing
    int32_t iUserModifiedPrice; // 184: first byte: the leg price was set by hand
    float fLast;                // 188
    double tDelta, tGamma, tRho, tTheta, tVega; // 192: greeks x ratio
    int32_t iTaskSymId;         // 232: symbol index of the leg
    int32_t iOptionType;        // 236: 0 call, 1 put, 2 cash (stock)
    float fStrike;              // 240
    int32_t iExpDate;           // 244: yyyymmdd
    int32_t pMarketDepth;       // 248
    int32_t iAlignmentPad;      // 252
    double fFittedVol;          // 256
    double pDelta, pGamma, pVega, pTheta, pRho; // 264: greeks x quantity
    double dDollarDelta;        // 304: delta x the underlying's last price x 0.01
    double tDollarDelta;        // 312: the same x ratio
    double pDollarDelta;        // 320: the same x quantity
    tdOptionRow Row;            // 328: the option's row: quote block (328), model record (488), ...
};
static_assert(sizeof(TradeStrategyRec) == 864, "TradeStrategyRec");
static_assert(offsetof(TradeStrategyRec, szRoot) == 32, "szRoot");
static_assert(offsetof(TradeStrategyRec, szSide) == 64, "szSide");
static_assert(offsetof(TradeStrategyRec, iRatio) == 96, "iRatio");
static_assert(offsetof(TradeStrategyRec, szDescription) == 100, "szDescription");
static_assert(offsetof(TradeStrategyRec, iAmount) == 140, "iAmount");
static_assert(offsetof(TradeStrategyRec, fPrice) == 144, "fPrice");
static_assert(offsetof(TradeStrategyRec, fBid) == 148, "fBid");
static_assert(offsetof(TradeStrategyRec, iBidSize) == 156, "iBidSize");
static_assert(offsetof(TradeStrategyRec, fDestAsk) == 164, "fDestAsk");
static_assert(offsetof(TradeStrategyRec, fDestBid) == 172, "fDestBid");
static_assert(offsetof(TradeStrategyRec, fDestMid) == 180, "fDestMid");
static_assert(offsetof(TradeStrategyRec, iUserModifiedPrice) == 184, "iUserModifiedPrice");
static_assert(offsetof(TradeStrategyRec, fLast) == 188, "fLast");
static_assert(offsetof(TradeStrategyRec, tDelta) == 192, "tDelta");
static_assert(offsetof(TradeStrategyRec, iTaskSymId) == 232, "iTaskSymId");
static_assert(offsetof(TradeStrategyRec, iOptionType) == 236, "iOptionType");
static_assert(offsetof(TradeStrategyRec, fStrike) == 240, "fStrike");
static_assert(offsetof(TradeStrategyRec, iExpDate) == 244, "iExpDate");
static_assert(offsetof(TradeStrategyRec, fFittedVol) == 256, "fFittedVol");
static_assert(offsetof(TradeStrategyRec, pDelta) == 264, "pDelta");
static_assert(offsetof(TradeStrategyRec, dDollarDelta) == 304, "dDollarDelta");
static_assert(offsetof(TradeStrategyRec, Row) == 328, "Row");
static_assert(offsetof(TradeStrategyRec, Row.fLast) == 364, "the quote block's price");
static_assert(offsetof(TradeStrategyRec, Row.lExpDate) == 452, "model expiration");
static_assert(offsetof(TradeStrategyRec, Row.lExpiry) == 456, "days to expiration");
static_assert(offsetof(TradeStrategyRec, Row.YM) == 460, "expiration code");
static_assert(offsetof(TradeStrategyRec, Row.Opm) == 488, "tdOptionCalcRec");
static_assert(offsetof(TradeStrategyRec, Row.MaturityDate) == 828, "the leg's own expiration");

// The answer of ticket event 1869: rows without a symbol are not counted.
struct LegSummary {
    int32_t nCalls;
    int32_t nPuts;
    int32_t nOptions;   // calls + puts
    int32_t nCashRow;   // row of the cash leg, or -1
};
static_assert(sizeof(LegSummary) == 16, "LegSummary");
static_assert(offsetof(LegSummary, nCashRow) == 12, "LegSummary.nCashRow");

enum { TRADE_LEG_CALL = 0, TRADE_LEG_PUT = 1, TRADE_LEG_STOCK = 2 };
enum { MAX_STRATEGY_TABLE_LEGS = 1024 };

// Fills a zero-filled leg from a call or put row: symbol (31 characters), the root (31), the side
// text, ratio 1, the description "%s %s %0.2f %s" of root, expiration label ("JAN" to "DEC" and
// the last digit of the year, "MONTH ERROR" for another month), strike and "CALL" or "PUT", with
// " (%s)" of the row's expiration type when it has one; the amount given, the row's quote,
// index, strike and expiration, its kind, and a copy of the row. Logs "Spindrel: New Trade
// Strategy Rec: %s". 1, or 0 for a missing argument or a row that is neither a call nor a put.
int BuildTradeStrategyRec(TradeStrategyRec* pRec, const tdOptionRow* pRow, const char* pszRoot, const char* pszSide,
                          int nAmount);

// A buying leg: side letter 'B' or 'C'.
bool IsBuyLeg(const TradeStrategyRec& r);
bool IsCashLeg(const TradeStrategyRec& r);
// The counts over rows (rows without a symbol skipped).
LegSummary SummariseLegs(const TradeStrategyRec* pRows, int nRows);
// Cash modes from a cash leg's description / a mode name: "Buy Write" 1, "Delta" 2, "Delta
// Neutral" 3, "Delta Adj. Hedged" 5, others 0.
int TradeModeByName(const char* pszName);
const char* TradeModeName(int nMode);
// The trade modes a ticket offers for its legs, in list order: "Buy Write" unless there is a put
// leg or more than one option leg, "Delta", "Delta Neutral", and "Delta Adj. Hedged" when a route
// of the account allows it and there is at most one option leg. Writes at most 4; the count.
int TradeModeChoices(const LegSummary& s, bool bHedgingAllowed, const char* apszOut[4]);
// The stock leg that choosing a trade mode adds for the underlying (its symbol text and index):
// symbol and root of at most 19 characters, the mode text as description, ratio and amount 100.
TradeStrategyRec ModeStockLeg(const char* pszUnderlying, int nIndex, const char* pszMode);
// The side texts: valid for the ticket kind (spread tickets' short codes, the main window's long
// forms, the stock forms); the swapped side of Flip All (unchanged when none); the long form
// ("Buy to Open" ...) a StrategyRec leg takes.
const char* ValidLegSide(const TradeStrategyRec& r, const char* pszSide, bool bMainWindow);
const char* FlippedSide(const char* pszSide);
const char* LongFormSide(const char* pszSide);
// The ticket's short code of a long action text ("Buy to Open" -> "BO"); others unchanged.
const char* ShortFormSide(const char* pszSide);

// The option model settings of one ticket.
struct LegModelSettings {
    float fUnderlyingOverride = 0;  // 0: the underlying's last price
    float fDividend = 0;
    bool bUseDividend = false;
    float fCustomVol = 0;
    int nVolMode = 2;               // 0 custom, 1 historic, 2 implied
    float fRatePercent = 1.0f;
    int nToday = 0;                 // day number of today
};
// What the evaluation reads of the underlying and of the option's twin.
struct LegMarket {
    float fUnderlyingLast = 0;
    float fUnderlyingPrev = 0;
    float fHistVol = 0;
    int nQuoteExpDate = 0;          // the expiration of the symbol's quote record, 0 when none
    // The out-of-the-money option of the strike (for the implied volatility): previous close,
    // bid and ask; its kind.
    float fOtmPrev = 0, fOtmBid = 0, fOtmAsk = 0;
    bool bOtmPut = false;
    bool bVix = false;              // the underlying is "VIX.X"
    bool bAnalytics = false;        // an analytics instance is there and permitted
};
// Day number of a yyyymmdd date (days since 1 January 1900), -1 for a date that is none.
int DayNumberOf(int nYyyymmdd);
// Evaluates an option leg in place (greeks of a sell leg stored negated); a cash leg only gets
// its totals. bKeepExpiration keeps the row's days to expiration.
void EvaluateLeg(TradeStrategyRec* pRec, const LegModelSettings& m, const LegMarket& mk, bool bKeepExpiration);
// The weighted fields of a leg.
void ComputeLegTotals(TradeStrategyRec* pRec, float fUnderlyingLast);
// Quote into the leg: ask, bid, sizes / 100, last; the pricing quotes and their mid.
void SetPricingQuotes(TradeStrategyRec* pRec);
// Normalises the ratios: the smallest whole multiple of one unit; false (rows unchanged) when
// a quantity or ratio is negative or every quantity is 0. In trade mode 5 the cash leg takes 0.
bool NormaliseRatios(TradeStrategyRec* pRows, int nRows, int nTradeMode);

// Pricing options of the trade defaults the strategy prices read.
struct LegPricing {
    bool bJoinBidAsk = false;
    bool bNbbo = false;             // the pricing quotes; else the plain bid and ask
    bool bZeroForNoBidAsk = false;
    bool bInverseTopOfBook = false;
    int nMarketPhase = 0;
};
// The option legs' part (FLT_MAX when a price is missing); the cash part and its multiplier.
float OptionPart(const TradeStrategyRec* pRows, int nRows, const LegPricing& p);
float CashPart(const TradeStrategyRec* pRows, int nRows, const LegPricing& p, bool bIndividually, float* pfMult);
// option + cash, FLT_MAX or -FLT_MAX when either is missing.
float StrategyTotal(float fOption, float fCash);
// The strategy NBBO; answers the inverted flag.
bool StrategyNbbo(const TradeStrategyRec* pRows, int nRows, const LegPricing& p, float* pfBid, float* pfAsk);
// A ratio typed into a row: the new amount (the first row's ratio counted 1 when below 1).
int AmountForRatio(const TradeStrategyRec* pRows, int nRow, int nNewRatio, int nBaseRatio, bool bOddLots);

// The legs table's spinners on row nRow (the row is changed in place; false when refused and
// nothing changed). Quantity: nSizeInc x nDir (x 100 for a cash leg in round lots), never below
// 0; in Buy Write the cash leg follows row 0 at 100 to 1 and row 0 follows the cash leg.
bool SpinLegQuantity(TradeStrategyRec* pRows, int nRows, int nRow, int nDir, int nSizeInc, bool bOddLots, int nTradeMode);
// Ratio: in Buy Write the ratio is reset (100 for the cash leg, 1 for others); an option leg (any
// leg with odd lots) steps its ratio and scales its quantity; a round-lot cash leg moves by whole
// hundreds of shares, never below 100.
bool SpinLegRatio(TradeStrategyRec* pRows, int nRows, int nRow, int nDir, bool bOddLots, int nTradeMode);
// The step of the ratio editor: a step down from a text that reads 1 or less is refused.
bool RatioEditStepAllowed(const char* pszText, int nDir);
// The Side drop-down of a row: the stock forms for a cash leg, the short codes for an option leg
// of a spread ticket; null keeps the table's own list (the main window's long forms).
const char* LegSideChoices(const TradeStrategyRec& r, bool bMainWindow);
// The sending-mode judgement of "Dynamic Send as Individual Leg": 1 send individually, 0 one
// order, -1 leave it.
int JudgeSendingMode(const LegSummary& s, int nMaxLegs);

// What the legs read of a route entry: the delta-adjusted equity hedging flag (bit 2 of the
// second flag byte) and the exchange class by name ("ISES" 0, "CBOS" 1, "PHSS" 2, the firm's own
// exchange-selection route 3 when one is set, any other 4; no route 4).
bool IsHedgingRoute(const tdRouteEntry& e);
int ExchangeClassOf(const char* pszRoute, const char* pszSelectionRoute);

// The trade defaults' "Side" of a leg without an action: 2 "Buy to Close", 3 "Sell to Open", 4
// "Sell to Close", otherwise "Buy to Open".
const char* DefaultLegSide(int nSide);
// A leg row from an option dropped from the chain: symbol, index, strike, expiration, ratio 1,
// kind, underlying and "%s %s %0.2f %s" (underlying, expiration, strike, "Call"/"Put"); no side
// (the adding takes the default). False for an option type that is neither call nor put.
bool DroppedOptionLeg(const tdOptionDataRec& d, int nSymbol, const char* pszUnderlying, int nExpiration,
                      TradeStrategyRec* pOut);

#endif
