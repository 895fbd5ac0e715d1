// The 488-byte P&L row shared by the Account Monitor's P&L tabs and the P&L Summary: the
// columns of the table resource "PLWINTBL" laid end to end, in their order.
// Dependency rule: the C runtime only.
#ifndef KD_MONITOR_PNLROW_H
#define KD_MONITOR_PNLROW_H

#include <stddef.h>
#include <stdint.h>

// Lays out one fixed record that serves both as a position row and as an account's summary row.
// CalcPositionPnL books fills into it, RevaluePnLRow reprices it on a quote, and
// RebuildAccountSummaryRow fills the summary form from an account's blocks. Share counts and costs
// are running totals in a position row, while values and P&L are worked out from them again. The
// compile-time checks pin the size and chosen offsets, so a change that shifts one of those stops
// the build.
enum { PNL_FULLNAME_LEN = 40 };

// Each field falls on its natural alignment, so the layout needs no packing. The reserved fields
// take part in that: iRes2 fills bytes 116 to 119 and keeps AsOfOpenCost on a multiple of 8.
struct ACCMONAGGREC {
    char Expand[4];               // 0: "+" collapsed, "-" expanded
    char Account[16];             // 4
    char Symbol[32];              // 20
    int32_t Shares;               // 52: the signed position
    double Value;                 // 56
    double PL;                    // 64
    // A position row's P&L is ClosedCost + Value - OpenCost, except for a future, which is taken
    // against its average price.
    double ClosedCost;            // 72
    double OpenCost;              // 80
    double AsOfPL;                // 88: "As of P&L"
    double AsOfPosition;          // 96: "As of Position"
    double AsOfTradePrice;        // 104: "As of Trade Price"
    int32_t AsOfShares;           // 112
    int32_t iRes2;                // 116
    double AsOfOpenCost;          // 120
    double AsOfClosedCost;        // 128
    char FullName[PNL_FULLNAME_LEN]; // 136
    int32_t TradeShares;          // 176: "Intraday Shares"
    float PrevClose;              // 180
    float Bid;                    // 184
    float Ask;                    // 188
    float MktChange;              // 192: "Change"
    char szParentLine[4];         // 196
    double Cost;                  // 200
    double HideIntraPrice;        // 208: average price of today's part
    float AvgPrice;               // 216: HideAvgPrice to 3 decimals
    char iRes2b[4];               // 220
    double UnrealPL;              // 224
    double HideAvgPrice;          // 232: average price of the open position
    // The weight behind HideAvgPrice; the two must change together or the next average comes out
    // wrong.
    int32_t TotOpenShares;        // 240
    float PerChg;                 // 244: "%Change"
    double M2M;                   // 248
    // CalcPositionPnL moves Shares and either OShares or IShares by the same amount, so OShares +
    // IShares stays equal to Shares if it was so before.
    int32_t OShares;              // 256: held from earlier days
    int32_t IShares;              // 260: traded today
    double LValue;                // 264
    // In a position row this carries the sign of Value, but in a summary row Value is LValue -
    // SValue.
    double SValue;                // 272
    char AccountReversed[16];     // 280
    // The size of the position in a position row; the gross total in a summary row, where 300 long
    // and 100 short give Shares 200 and AbsShares 400.
    int32_t AbsShares;            // 296
    float PullbackHigh;           // 300: "Pullback"
    float TheoClose;              // 304
    char iRes3[4];                // 308
    double TheoM2M;               // 312
    int32_t lClosedShares;        // 320: "Closed Shares"
    int32_t iIntradayTradedShares; // 324
    double fM2MClose;             // 328
    // M2M + fM2MClose.
    double fM2MTotal;             // 336
    int32_t iRecId;               // 344: the row key ("lIndex")
    int32_t iRow;                 // 348
    int32_t iSort;                // 352
    int32_t tmp;                  // 356
    char cTradedCurrency[8];      // 360
    char szPseudoSymbol[32];      // 368
    // A gross count that weights fIntraBuyPrice, as iIntraSellShares weights fIntraSellPrice.
    int32_t iIntraBuyShares;      // 400
    int32_t iIntraSellShares;     // 404: "Intra Sell Shares"
    double fIntraBuyPrice;        // 408
    double fIntraSellPrice;       // 416
    double fNet;                  // 424: "Net $"
    double fCommission;           // 432
    char szProdType[16];          // 440
    char szUnderlyer[32];         // 456
};
static_assert(sizeof(ACCMONAGGREC) == 488, "ACCMONAGGREC is 488 bytes");
static_assert(offsetof(ACCMONAGGREC, Shares) == 52, "ACCMONAGGREC.Shares");
static_assert(offsetof(ACCMONAGGREC, Value) == 56, "ACCMONAGGREC.Value");
static_assert(offsetof(ACCMONAGGREC, PL) == 64, "ACCMONAGGREC.PL");
static_assert(offsetof(ACCMONAGGREC, OpenCost) == 80, "ACCMONAGGREC.OpenCost");
static_assert(offsetof(ACCMONAGGREC, AsOfShares) == 112, "ACCMONAGGREC.AsOfShares");
static_assert(offsetof(ACCMONAGGREC, FullName) == 136, "ACCMONAGGREC.FullName");
static_assert(offsetof(ACCMONAGGREC, TradeShares) == 176, "ACCMONAGGREC.TradeShares");
static_assert(offsetof(ACCMONAGGREC, Cost) == 200, "ACCMONAGGREC.Cost");
static_assert(offsetof(ACCMONAGGREC, AvgPrice) == 216, "ACCMONAGGREC.AvgPrice");
static_assert(offsetof(ACCMONAGGREC, HideAvgPrice) == 232, "ACCMONAGGREC.HideAvgPrice");
static_assert(offsetof(ACCMONAGGREC, M2M) == 248, "ACCMONAGGREC.M2M");
static_assert(offsetof(ACCMONAGGREC, LValue) == 264, "ACCMONAGGREC.LValue");
static_assert(offsetof(ACCMONAGGREC, AbsShares) == 296, "ACCMONAGGREC.AbsShares");
static_assert(offsetof(ACCMONAGGREC, TheoM2M) == 312, "ACCMONAGGREC.TheoM2M");
static_assert(offsetof(ACCMONAGGREC, fM2MTotal) == 336, "ACCMONAGGREC.fM2MTotal");
static_assert(offsetof(ACCMONAGGREC, iRecId) == 344, "ACCMONAGGREC.iRecId");
static_assert(offsetof(ACCMONAGGREC, cTradedCurrency) == 360, "ACCMONAGGREC.cTradedCurrency");
static_assert(offsetof(ACCMONAGGREC, iIntraBuyShares) == 400, "ACCMONAGGREC.iIntraBuyShares");
static_assert(offsetof(ACCMONAGGREC, fNet) == 424, "ACCMONAGGREC.fNet");
static_assert(offsetof(ACCMONAGGREC, szProdType) == 440, "ACCMONAGGREC.szProdType");
static_assert(offsetof(ACCMONAGGREC, szUnderlyer) == 456, "ACCMONAGGREC.szUnderlyer");

#endif
