// The rows of the market tables the Spindrel window shows for a strategy: the Top of Book table
// (one row per exchange, then Smart and the implied national market) and the implied depth.
// The strategy tabs read the natural market from the Top of Book row of the strategy on screen.
// Dependency rule: the C runtime only.
#ifndef KD_SPINDREL_BOOKTABLES_H
#define KD_SPINDREL_BOOKTABLES_H

#include <stddef.h>
#include <stdint.h>

struct TOPBOOKWINTBL {
    int32_t iRoute;        // 0
    char szRoute[12];      // 4
    float fBid;            // 16
    float fMid;            // 20
    float fAsk;            // 24
    int32_t iBidSize;      // 28
    int32_t iAskSize;      // 32
    float fHiddenBid;      // 36
    float fHiddenAsk;      // 40
    int32_t iHiddenBidSize; // 44
    int32_t iHiddenAskSize; // 48
};
static_assert(sizeof(TOPBOOKWINTBL) == 52, "TOPBOOKWINTBL");
static_assert(offsetof(TOPBOOKWINTBL, iRoute) == 0, "TOPBOOKWINTBL.iRoute");
static_assert(offsetof(TOPBOOKWINTBL, szRoute) == 4, "TOPBOOKWINTBL.szRoute");
static_assert(offsetof(TOPBOOKWINTBL, fBid) == 16, "TOPBOOKWINTBL.fBid");
static_assert(offsetof(TOPBOOKWINTBL, fMid) == 20, "TOPBOOKWINTBL.fMid");
static_assert(offsetof(TOPBOOKWINTBL, fAsk) == 24, "TOPBOOKWINTBL.fAsk");
static_assert(offsetof(TOPBOOKWINTBL, iBidSize) == 28, "TOPBOOKWINTBL.iBidSize");
static_assert(offsetof(TOPBOOKWINTBL, iAskSize) == 32, "TOPBOOKWINTBL.iAskSize");
static_assert(offsetof(TOPBOOKWINTBL, fHiddenBid) == 36, "TOPBOOKWINTBL.fHiddenBid");
static_assert(offsetof(TOPBOOKWINTBL, fHiddenAsk) == 40, "TOPBOOKWINTBL.fHiddenAsk");
static_assert(offsetof(TOPBOOKWINTBL, iHiddenBidSize) == 44, "TOPBOOKWINTBL.iHiddenBidSize");
static_assert(offsetof(TOPBOOKWINTBL, iHiddenAskSize) == 48, "TOPBOOKWINTBL.iHiddenAskSize");

struct MARKETDEPTHWINTBL {
    float fImplBid;        // 0
    int32_t fImplBidSize;  // 4
    float fImplAsk;        // 8
    int32_t fImplAskSize;  // 12
    int32_t iBidSign;      // 16
    int32_t iAskSign;      // 20
};
static_assert(sizeof(MARKETDEPTHWINTBL) == 24, "MARKETDEPTHWINTBL");
static_assert(offsetof(MARKETDEPTHWINTBL, fImplBid) == 0, "MARKETDEPTHWINTBL.fImplBid");
static_assert(offsetof(MARKETDEPTHWINTBL, fImplBidSize) == 4, "MARKETDEPTHWINTBL.fImplBidSize");
static_assert(offsetof(MARKETDEPTHWINTBL, fImplAsk) == 8, "MARKETDEPTHWINTBL.fImplAsk");
static_assert(offsetof(MARKETDEPTHWINTBL, fImplAskSize) == 12, "MARKETDEPTHWINTBL.fImplAskSize");
static_assert(offsetof(MARKETDEPTHWINTBL, iBidSign) == 16, "MARKETDEPTHWINTBL.iBidSign");
static_assert(offsetof(MARKETDEPTHWINTBL, iAskSign) == 20, "MARKETDEPTHWINTBL.iAskSign");

// Ticket event 1882: value 4, data a TOPBOOKWINTBL the Top of Book view fills with its row 4.
enum { TICKET_EVENT_TOP_OF_BOOK = 1882, TOP_OF_BOOK_NATURAL_ROW = 4 };

#endif
