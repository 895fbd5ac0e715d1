// The row of every table whose window text is "CQDataTable" (quote pages, and the batch, pairs,
// option analysis and option strategy tables): 728 bytes, one field per column of the column
// model resources/tables/cqdatatable.tblcfg, in the model's order and at its offsets.
// Dependency rule: the C runtime only.
#ifndef KD_QUOTES_QUOTEPAGEROW_H
#define KD_QUOTES_QUOTEPAGEROW_H

#include <stddef.h>
#include <stdint.h>

// A mini-chart cell: the callback the table calls to draw it, and the symbol index.
struct QuotePageChartCell {
    void* pfnData;
    int32_t nIndex;
};
static_assert(sizeof(QuotePageChartCell) == 8, "mini-chart cell");

enum { QUOTEPAGE_COLUMNS = 81, QUOTEPAGE_FULLNAME_LEN = 40 };

struct QuotePageRow {
    char Symbol[32];                  //  0 16052 "Symbol"
    float fLast;                      //  1 16012 "Last"
    float fBid;                       //  2 16016 "Bid"
    float fAsk;                       //  3 16020 "Ask"
    float fBidSize;                   //  4 16024 "Bid Size"
    float fAskSize;                   //  5 16028 "Ask Size"
    float fPrev;                      //  6 16032 "Prev"
    float fLow;                       //  7 16036 "Low"
    float fHigh;                      //  8 16040 "High"
    float fOpen;                      //  9 16044 "Open"
    char szExchange[8];               // 10 16218 "Exchange"
    float fNetChange;                 // 11 16268 "Net Change"
    int32_t iRangeMap;                // 12 16269 "Range Map"
    int32_t iRangePercent;            // 13 16270 "Range%"
    int32_t iTickMap;                 // 14 16271 "Bid Map"
    char cTick[4];                    // 15 16376 "Tick"
    QuotePageChartCell MinChart;      // 16 16272 "Minute Chart"
    QuotePageChartCell DayChart;      // 17 16273 "Daily Chart"
    QuotePageChartCell VolChart;      // 18 16274 "Volume Chart"
    int32_t iContract;                // 19 16004 "Contract"
    char szFormat[4];                 // 20  1111 "Format"
    char szId[4];                     // 21  1112 "Id"
    char szFullName[QUOTEPAGE_FULLNAME_LEN];              // 22 17036 "Full Name"
    char szNews[4];                   // 23  1059 "News"
    char szNewsStoryId[64];           // 24  1096 "News Story Id"
    float fLastTradeSize;             // 25 16208 "LSize"
    char sz52HighLow[32];             // 26 17700 "52 Week H/L"
    float fVWAP;                      // 27 16700 "VWAP"
    float fOpenInterest;              // 28 16096 "Open Interest"
    float fBidAskSpread;              // 29 16100 "B/A Spread"
    float fTotalOpenInterest;         // 30 16104 "Total OI"
    int32_t iContractSize;            // 31 17091 "Contract Size"
    int32_t iSharesOutstanding;       // 32 17092 "Shares Out"
    float fPercentChange;             // 33 16701 "% Price Change"
    char szFileDate[40];              // 34 16702 "Time"
    float fLastRegularTrade;          // 35 16372 "Last Reg Trade"
    char szBidxAsk[20];               // 36  1004 "Bid x Ask"
    float fHiLoRange;                 // 37 16703 "HiLo Range"
    float fNearICPrice;               // 38  1113 "Near IC Price"
    float fFarICPrice;                // 39  1114 "Far IC Price"
    float fCurMatchPrice;             // 40  1062 "Cur Match Price"
    int32_t iPairedShares;            // 41  1063 "Paired Qty"
    int32_t iImbShares;               // 42  1064 "Imbalance Size"
    char szPriceVarInd[4];            // 43  1065 "PricVarInd"
    char szClearingInd[4];            // 44  1066 "ClearingInd"
    float fChangeOpen;                // 45 16704 "Change Open"
    float fPercentChangeOpen;         // 46 16706 "% Price Change Open"
    char szTradedCurrency[8];         // 47 16804 "Traded Currency"
    float fPostMktChange;             // 48 16809 "Post MKT Change"
    float fSettlePrice;               // 49 16810 "Settlement Price"
    char szDyn_Header1[32];           // 50  1259 "Dyn_Header1"
    char szDyn_Header2[32];           // 51  1260 "Dyn_Header2"
    char szDyn_Header3[32];           // 52  1261 "Dyn_Header3"
    float dMinPriceFluctuation;       // 53 16815 "Min Price Fluctuation"
    float dPoint;                     // 54 16816 "Point"
    float dPointValue;                // 55 16817 "Point Value"
    int32_t iExchange;                // 56 16818 "iExchange"
    char szRegion[4];                 // 57 16807 "Region"
    float dStrikePrice;               // 58 16008 "Strike"
    char szMonYr[8];                  // 59  1070 "MonYr"
    char szProdType[12];              // 60 16819 "ProdType"
    char szActualSymbol[32];          // 61 16820 "Act Symbol"
    int32_t iFQStatus;                // 62 16822 "FQStatus"
    int32_t Position;                 // 63  1099 "Shares"
    float fCostPrice;                 // 64 16836 "Entry Price"
    double dCurVol;                   // 65 16088 "Current Vol"
    double PandLoss;                  // 66  1357 "$Gain"
    double dDayPandLoss;              // 67  1358 "$Day Chng"
    double dMValue;                   // 68  1356 "$Value"
    double dCost;                     // 69  1167 "$Cost"
    char szOCImb[4];                  // 70  5152 "O/C Imbalance"
    char szImbSide[8];                // 71  5153 "Imbalance Side"
    float fImbRefPrice;               // 72  5154 "Imbal Ref Price"
    char szRegImb[4];                 // 73  5155 "Reg Imbalance"
    char szStockOpen[4];              // 74  5156 "StockOpen"
    char szImbalTime[16];             // 75  5157 "Imbal Time"
    float fPKBid;                     // 76  5158 "PK Bid"
    float fPKAsk;                     // 77  5159 "PK Ask"
    float fPKBidSize;                 // 78  5160 "PK Bid Size"
    float fPKAskSize;                 // 79  5161 "PK Ask Size"
    char szDayRange[24];              // 80  1277 "Day Range"
};

static_assert(sizeof(QuotePageRow) == 728, "QuotePageRow is 728 bytes");
static_assert(offsetof(QuotePageRow, Symbol) == 0, "Symbol");
static_assert(offsetof(QuotePageRow, fLast) == 32, "fLast");
static_assert(offsetof(QuotePageRow, fBid) == 36, "fBid");
static_assert(offsetof(QuotePageRow, fAsk) == 40, "fAsk");
static_assert(offsetof(QuotePageRow, fBidSize) == 44, "fBidSize");
static_assert(offsetof(QuotePageRow, fAskSize) == 48, "fAskSize");
static_assert(offsetof(QuotePageRow, fPrev) == 52, "fPrev");
static_assert(offsetof(QuotePageRow, fLow) == 56, "fLow");
static_assert(offsetof(QuotePageRow, fHigh) == 60, "fHigh");
static_assert(offsetof(QuotePageRow, fOpen) == 64, "fOpen");
static_assert(offsetof(QuotePageRow, szExchange) == 68, "szExchange");
static_assert(offsetof(QuotePageRow, fNetChange) == 76, "fNetChange");
static_assert(offsetof(QuotePageRow, iRangeMap) == 80, "iRangeMap");
static_assert(offsetof(QuotePageRow, iRangePercent) == 84, "iRangePercent");
static_assert(offsetof(QuotePageRow, iTickMap) == 88, "iTickMap");
static_assert(offsetof(QuotePageRow, cTick) == 92, "cTick");
static_assert(offsetof(QuotePageRow, MinChart) == 96, "MinChart");
static_assert(offsetof(QuotePageRow, DayChart) == 104, "DayChart");
static_assert(offsetof(QuotePageRow, VolChart) == 112, "VolChart");
static_assert(offsetof(QuotePageRow, iContract) == 120, "iContract");
static_assert(offsetof(QuotePageRow, szFormat) == 124, "szFormat");
static_assert(offsetof(QuotePageRow, szId) == 128, "szId");
static_assert(offsetof(QuotePageRow, szFullName) == 132, "szFullName");
static_assert(offsetof(QuotePageRow, szNews) == 172, "szNews");
static_assert(offsetof(QuotePageRow, szNewsStoryId) == 176, "szNewsStoryId");
static_assert(offsetof(QuotePageRow, fLastTradeSize) == 240, "fLastTradeSize");
static_assert(offsetof(QuotePageRow, sz52HighLow) == 244, "sz52HighLow");
static_assert(offsetof(QuotePageRow, fVWAP) == 276, "fVWAP");
static_assert(offsetof(QuotePageRow, fOpenInterest) == 280, "fOpenInterest");
static_assert(offsetof(QuotePageRow, fBidAskSpread) == 284, "fBidAskSpread");
static_assert(offsetof(QuotePageRow, fTotalOpenInterest) == 288, "fTotalOpenInterest");
static_assert(offsetof(QuotePageRow, iContractSize) == 292, "iContractSize");
static_assert(offsetof(QuotePageRow, iSharesOutstanding) == 296, "iSharesOutstanding");
static_assert(offsetof(QuotePageRow, fPercentChange) == 300, "fPercentChange");
static_assert(offsetof(QuotePageRow, szFileDate) == 304, "szFileDate");
static_assert(offsetof(QuotePageRow, fLastRegularTrade) == 344, "fLastRegularTrade");
static_assert(offsetof(QuotePageRow, szBidxAsk) == 348, "szBidxAsk");
static_assert(offsetof(QuotePageRow, fHiLoRange) == 368, "fHiLoRange");
static_assert(offsetof(QuotePageRow, fNearICPrice) == 372, "fNearICPrice");
static_assert(offsetof(QuotePageRow, fFarICPrice) == 376, "fFarICPrice");
static_assert(offsetof(QuotePageRow, fCurMatchPrice) == 380, "fCurMatchPrice");
static_assert(offsetof(QuotePageRow, iPairedShares) == 384, "iPairedShares");
static_assert(offsetof(QuotePageRow, iImbShares) == 388, "iImbShares");
static_assert(offsetof(QuotePageRow, szPriceVarInd) == 392, "szPriceVarInd");
static_assert(offsetof(QuotePageRow, szClearingInd) == 396, "szClearingInd");
static_assert(offsetof(QuotePageRow, fChangeOpen) == 400, "fChangeOpen");
static_assert(offsetof(QuotePageRow, fPercentChangeOpen) == 404, "fPercentChangeOpen");
static_assert(offsetof(QuotePageRow, szTradedCurrency) == 408, "szTradedCurrency");
static_assert(offsetof(QuotePageRow, fPostMktChange) == 416, "fPostMktChange");
static_assert(offsetof(QuotePageRow, fSettlePrice) == 420, "fSettlePrice");
static_assert(offsetof(QuotePageRow, szDyn_Header1) == 424, "szDyn_Header1");
static_assert(offsetof(QuotePageRow, szDyn_Header2) == 456, "szDyn_Header2");
static_assert(offsetof(QuotePageRow, szDyn_Header3) == 488, "szDyn_Header3");
static_assert(offsetof(QuotePageRow, dMinPriceFluctuation) == 520, "dMinPriceFluctuation");
static_assert(offsetof(QuotePageRow, dPoint) == 524, "dPoint");
static_assert(offsetof(QuotePageRow, dPointValue) == 528, "dPointValue");
static_assert(offsetof(QuotePageRow, iExchange) == 532, "iExchange");
static_assert(offsetof(QuotePageRow, szRegion) == 536, "szRegion");
static_assert(offsetof(QuotePageRow, dStrikePrice) == 540, "dStrikePrice");
static_assert(offsetof(QuotePageRow, szMonYr) == 544, "szMonYr");
static_assert(offsetof(QuotePageRow, szProdType) == 552, "szProdType");
static_assert(offsetof(QuotePageRow, szActualSymbol) == 564, "szActualSymbol");
static_assert(offsetof(QuotePageRow, iFQStatus) == 596, "iFQStatus");
static_assert(offsetof(QuotePageRow, Position) == 600, "Position");
static_assert(offsetof(QuotePageRow, fCostPrice) == 604, "fCostPrice");
static_assert(offsetof(QuotePageRow, dCurVol) == 608, "dCurVol");
static_assert(offsetof(QuotePageRow, PandLoss) == 616, "PandLoss");
static_assert(offsetof(QuotePageRow, dDayPandLoss) == 624, "dDayPandLoss");
static_assert(offsetof(QuotePageRow, dMValue) == 632, "dMValue");
static_assert(offsetof(QuotePageRow, dCost) == 640, "dCost");
static_assert(offsetof(QuotePageRow, szOCImb) == 648, "szOCImb");
static_assert(offsetof(QuotePageRow, szImbSide) == 652, "szImbSide");
static_assert(offsetof(QuotePageRow, fImbRefPrice) == 660, "fImbRefPrice");
static_assert(offsetof(QuotePageRow, szRegImb) == 664, "szRegImb");
static_assert(offsetof(QuotePageRow, szStockOpen) == 668, "szStockOpen");
static_assert(offsetof(QuotePageRow, szImbalTime) == 672, "szImbalTime");
static_assert(offsetof(QuotePageRow, fPKBid) == 688, "fPKBid");
static_assert(offsetof(QuotePageRow, fPKAsk) == 692, "fPKAsk");
static_assert(offsetof(QuotePageRow, fPKBidSize) == 696, "fPKBidSize");
static_assert(offsetof(QuotePageRow, fPKAskSize) == 700, "fPKAskSize");
static_assert(offsetof(QuotePageRow, szDayRange) == 704, "szDayRange");

// Bits of the hidden FQStatus word.
enum {
    FQS_FIELDS_CHOSEN = 0x01, // the page shows fundamental fields
    FQS_REQUESTED = 0x10,     // the row's fundamental data was asked for
    FQS_ALTERNATIVE = 0x20,   // the row uses its symbol's alternative fundamental symbol
};

// Colour bytes of the cells (indexes into the table's colour index list).
enum {
    QPC_DEFAULT = 0, QPC_POS_CHANGE = 1, QPC_NEG_CHANGE = 2, QPC_LABELS = 3, QPC_CLOSED = 6,
    QPC_NEW_HIGH = 7, QPC_NEW_LOW = 8, QPC_LAST_UP = 9, QPC_LAST_DOWN = 10, QPC_POS_NETCHANGE = 11,
    QPC_NEG_NETCHANGE = 12, QPC_EXPRESS_BID = 13, QPC_EXPRESS_ASK = 14, QPC_IMBAL_BUY = 15,
    QPC_IMBAL_SELL = 16, QPC_EXPRESS_IMBAL_BUY = 17, QPC_EXPRESS_IMBAL_SELL = 18,
    QPC_INDICATION = 19, QPC_NONE = 255
};

// Row state bit of a row that has no data yet.
enum { QUOTEPAGE_ROW_NEW = 0x10 };

#endif
