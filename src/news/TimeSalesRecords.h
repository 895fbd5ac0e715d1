// Time and Sales, Top Ten and Trade Summary: the records on the wire and on disk, and the request
// and answer codecs of the Time and Sales window.
// Dependency rule: <windows.h>, the C runtime, src/toolkit and src/feed; never frame headers.
#ifndef KD_NEWS_TIMESALESRECORDS_H
#define KD_NEWS_TIMESALESRECORDS_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#include "feed/Feed.h"
#include "toolkit/ViewRecords.h"

// ---- the request packet: the feed request record with request code 2 ----
enum { TS_REQUEST_CODE = 2, TS_RECENT_MAX = 5000, TS_HISTORY_MAX = 1000, TS_SYMBOL_CHARS = 79 };
// The Time and Sales fields of the 132-byte feed request record, by their offsets.
static_assert(offsetof(tdRequestRec, nType) == 0, "request code");
static_assert(offsetof(tdRequestRec, nLength) == 2, "request length");
static_assert(offsetof(tdRequestRec, szSymbol) == 4, "symbol");
static_assert(offsetof(tdRequestRec, szText2) == 84, "record type at 84, suffix at 85");
static_assert(offsetof(tdRequestRec, nValueA) == 104, "start date");
static_assert(offsetof(tdRequestRec, nValueC) == 112, "start time");
static_assert(offsetof(tdRequestRec, nValueD) == 116, "end time");
static_assert(offsetof(tdRequestRec, nValueE) == 120, "prints wanted");
static_assert(offsetof(tdRequestRec, nIndex) == 124, "window");
static_assert(offsetof(tdRequestRec, nIndex2) == 128, "window again");

#pragma pack(push, 1)
// What a window asks the server for (the second part of its ".tos" record).
struct tdTimeSalesRequestRec {
    int32_t nEntriesBack;
    int32_t nUnused;
    char szStartDate[40];  // "YYYYMMDD"
    char szStartTime[40];  // "hh:mm"
    char szEndTime[16];    // "hh:mm"
    uint16_t wNow;         // 1: from now on (the start time is not sent)
    uint8_t abZero[514];
};
static_assert(sizeof(tdTimeSalesRequestRec) == 620, "tdTimeSalesRequestRec");
static_assert(offsetof(tdTimeSalesRequestRec, szStartDate) == 8, "");
static_assert(offsetof(tdTimeSalesRequestRec, szStartTime) == 48, "");
static_assert(offsetof(tdTimeSalesRequestRec, szEndTime) == 88, "");
static_assert(offsetof(tdTimeSalesRequestRec, wNow) == 104, "");

// A window's ".tos" record: its parameter block and its request block.
struct tdTimeSalesFileRec {
    tdViewParamsRec params;
    tdTimeSalesRequestRec request;
};
static_assert(sizeof(tdTimeSalesFileRec) == 1412, "tdTimeSalesFileRec");
static_assert(offsetof(tdTimeSalesFileRec, request) == 792, "");
#pragma pack(pop)

// The show conditions in the parameter block: words of option array B from byte 588.
enum {
    TSP_SHOW_TRADES = 588, TSP_SHOW_BBO = 592, TSP_SHOW_ALL_MM = 596, TSP_SHOW_SELECTED_MM = 600,
    TSP_SHOW_NO_MM = 604, TSP_SHOW_SPECIAL = 608, TSP_BIDASK_COLOR = 612, TSP_TRADE_IN_100S = 616,
    TSP_BBO_IN_100S = 620, TSP_MM_IN_100S = 624
};
static_assert(offsetof(tdViewParamsRec, aOptB) + 9 * 4 == TSP_SHOW_TRADES, "show trades is word B[9]");
// The word of the parameter block at a byte offset above.
inline int32_t& TimeSalesParam(tdViewParamsRec* p, int nOffset) {
    return *reinterpret_cast<int32_t*>(reinterpret_cast<char*>(p) + nOffset);
}
inline int32_t TimeSalesParam(const tdViewParamsRec* p, int nOffset) {
    return *reinterpret_cast<const int32_t*>(reinterpret_cast<const char*>(p) + nOffset);
}

// The show conditions dialog's record.
struct tdShowConditionsRec {
    int32_t nShowTrades;
    int32_t nShowBbo;
    int32_t nShowAllMm;
    int32_t nShowSelectedMm;
    char szMmid[11];
    int32_t nShowNoMm;
    int32_t nShowSpecial;
    int32_t nBidAskColor;
    int32_t nTradeIn100s;
    int32_t nBboIn100s;
    int32_t nMmIn100s;
};
static_assert(sizeof(tdShowConditionsRec) == 52, "tdShowConditionsRec");
static_assert(offsetof(tdShowConditionsRec, szMmid) == 16, "");
static_assert(offsetof(tdShowConditionsRec, nShowNoMm) == 28, "");

#pragma pack(push, 1)
// ---- message 120: the server's answer to a request ----
enum { MSG_TIME_SALES = 120, TS_PRINT_TRADE = 3, TS_PRINT_QUOTE = 2 };
struct tdTimeSalesMsgHead {
    uint8_t cRecordType;
    char cSuffix;
    char szSymbol[22];   // at most 19 characters are used
    int32_t nPrints;
    int32_t nCopy;       // non-zero: the symbol becomes the feed's last symbol
    int32_t nEnd;        // non-zero on an answer's last message
    uint32_t hTarget;    // the window of the request, 0 none
    int32_t nUnread;
};
static_assert(sizeof(tdTimeSalesMsgHead) == 44, "message 120 head");
static_assert(offsetof(tdTimeSalesMsgHead, nPrints) == 24, "");
static_assert(offsetof(tdTimeSalesMsgHead, nCopy) == 28, "");
static_assert(offsetof(tdTimeSalesMsgHead, nEnd) == 32, "");
static_assert(offsetof(tdTimeSalesMsgHead, hTarget) == 36, "");

struct tdTimeSalesPrint {
    uint8_t cKind;           // 3 trade, 2 quote
    uint8_t abUnread1[3];
    int32_t nTime;           // HHMMSS
    int32_t nUnread8;
    union {
        struct {             // a trade
            int32_t nSize;
            float fPrice;
            uint16_t wSaleCondition;
            uint16_t wCondition;
            int32_t nUnread24;
            uint16_t wUnread28;
            uint8_t abUnread30[2];
            char cExchange;  // 'a' is index 0
            uint8_t abUnread33[11];
        } trade;
        struct {             // a best quote or a market maker's quote
            float fBid;
            int32_t nBidSize;
            float fAsk;
            int32_t nAskSize;
            uint16_t wQuoteCondition; // 9, 40 or 41
            uint8_t abUnread30[2];
            char szMmid[8];
            char cExchange;
            uint8_t abUnread41[3];
        } quote;
    };
};
static_assert(sizeof(tdTimeSalesPrint) == 44, "tdTimeSalesPrint");
static_assert(offsetof(tdTimeSalesPrint, nTime) == 4, "");
static_assert(offsetof(tdTimeSalesPrint, trade.nSize) == 12, "");
static_assert(offsetof(tdTimeSalesPrint, trade.fPrice) == 16, "");
static_assert(offsetof(tdTimeSalesPrint, trade.wSaleCondition) == 20, "");
static_assert(offsetof(tdTimeSalesPrint, trade.wCondition) == 22, "");
static_assert(offsetof(tdTimeSalesPrint, trade.cExchange) == 32, "");
static_assert(offsetof(tdTimeSalesPrint, quote.fBid) == 12, "");
static_assert(offsetof(tdTimeSalesPrint, quote.nBidSize) == 16, "");
static_assert(offsetof(tdTimeSalesPrint, quote.fAsk) == 20, "");
static_assert(offsetof(tdTimeSalesPrint, quote.nAskSize) == 24, "");
static_assert(offsetof(tdTimeSalesPrint, quote.wQuoteCondition) == 28, "");
static_assert(offsetof(tdTimeSalesPrint, quote.szMmid) == 32, "");
static_assert(offsetof(tdTimeSalesPrint, quote.cExchange) == 40, "");

// ---- a row of the Time and Sales tables ----
struct tdTimeSalesRow {
    char cTime[16];
    char cPrice[16];
    int32_t lVolume;
    char cExchange[8];
    char cRegion[8];
    char szType[20];
    char cMMID[8];
    float fPrice;
    char cBat[4];        // 'T' trade, 'B' best bid, 'A' best ask, ' '
    float fPrevBid;
    float fPrevAsk;
    float fPrevTrade;
    float fPrevPrice;
    char cReserved[36];
};
static_assert(sizeof(tdTimeSalesRow) == 140, "tdTimeSalesRow");
static_assert(offsetof(tdTimeSalesRow, lVolume) == 32, "");
static_assert(offsetof(tdTimeSalesRow, cExchange) == 36, "");
static_assert(offsetof(tdTimeSalesRow, szType) == 52, "");
static_assert(offsetof(tdTimeSalesRow, cMMID) == 72, "");
static_assert(offsetof(tdTimeSalesRow, fPrice) == 80, "");
static_assert(offsetof(tdTimeSalesRow, cBat) == 84, "");
static_assert(offsetof(tdTimeSalesRow, fPrevPrice) == 100, "");
static_assert(offsetof(tdTimeSalesRow, cReserved) == 104, "");

// ---- Top Ten ----
enum { MSG_TOP_TEN = 18, TOP_TEN_BODY = 220, TOP_TEN_SYMBOLS = 10, TOP_TEN_SYMBOL_BYTES = 20 };
struct tdTopTenMsg {
    uint16_t nType;      // 18
    uint16_t nLength;    // 220
    char szListName[20];
    char aszSymbols[TOP_TEN_SYMBOLS][TOP_TEN_SYMBOL_BYTES];
};
static_assert(sizeof(tdTopTenMsg) == 4 + TOP_TEN_BODY, "message 18");
static_assert(offsetof(tdTopTenMsg, szListName) == 4, "");
static_assert(offsetof(tdTopTenMsg, aszSymbols) == 24, "");
#pragma pack(pop)
// The Top Ten window's words of its parameter block.
enum { TTP_LIST = 352, TTP_BOLD = 540, TTP_ITALIC = 544, TTP_WORD137 = 548 };
static_assert(offsetof(tdViewParamsRec, aOptA) == TTP_LIST, "");
static_assert(offsetof(tdViewParamsRec, nBold) == TTP_BOLD, "");
static_assert(offsetof(tdViewParamsRec, nItalic) == TTP_ITALIC, "");
static_assert(offsetof(tdViewParamsRec, nWord137) == TTP_WORD137, "");

// ---- the request codec ----
// A recent request (bHistorical false: the last prints, at most 5000) or a historical one (the
// block's date and times, at most 1000 prints) for a symbol of a feed record type and suffix,
// answered to hWnd. The capped count is stored back into the block.
void BuildTimeSalesRequest(tdRequestRec* pOut, const char* pszSymbol, int nRecordType, char cSuffix,
                           tdTimeSalesRequestRec* pBlock, bool bHistorical, HWND hWnd);
// "hh:mm" as hh x 100 + mm: the number before the colon and the number from the fourth character.
int TimeSalesClockValue(const char* pszText);

// ---- the answer codec ----
// Message 120's body as it can be read: its head, the symbol ended inside its 22 bytes (at most
// 19 characters) and the whole prints the body holds, however many the head claims.
struct TimeSalesAnswer {
    int nRecordType;
    char cSuffix;
    char szSymbol[20];
    int nClaimed;                     // the head's count
    int nPrints;                      // the prints read
    bool bCopy, bEnd;
    uint32_t hTarget;
    const tdTimeSalesPrint* pPrints;  // unaligned inside the body: read with memcpy
};
// False for a body shorter than its head.
bool DecodeTimeSalesAnswer(const void* pBody, int nLength, TimeSalesAnswer* pOut);
// The print n of an answer, copied out.
tdTimeSalesPrint TimeSalesAnswerPrint(const TimeSalesAnswer& a, int n);

#endif
