// The rows of the Closed Positions and Stake Keeper tables ("ClosedPosWinTbl", controls 6525 and
// 8817: STAKEWELLREC, 224 bytes) and of the Position Tracker table ("PosiTrackWinTbl", control
// 8818: POSITRAC, 192 bytes), and the order server's closed-trade record of message 564
// (tdPosTrackRec, 168 bytes). Each row column's data lies at the sum of the lengths of the
// columns before it (src/portfolio/tables/*.tblcfg); texts end inside their field.
// Dependency rule: the C runtime only.
#ifndef KD_PORTFOLIO_POSITIONRECS_H
#define KD_PORTFOLIO_POSITIONRECS_H

#include <stddef.h>
#include <stdint.h>

#pragma pack(push, 1)
struct STAKEWELLREC {
    int32_t OrderNo[2];         // 0: the order number's second part, then its first
    char OrderNoLong[20];       // 8: "%d-%d" (first part, second part)
    char szSymbol[32];          // 28
    char szAction[16];          // 60: "BUY", "SELL", "SHORT"
    char szAccount[16];         // 76: "Marg-DY", "Shrt-OV", "Cash-DY", "shrt-OV", "Err-.." (stake: "Margin" ...)
    int32_t OpenShares;         // 92: opened quantity
    char szAvgOpenPrice[16];    // 96
    double dAvgOpenPrice;       // 112
    double dOpenCost;           // 120
    int32_t ClosedShares;       // 128: "Shares Out"
    char szAvgClosedPrice[16];  // 132
    int32_t iRes2;              // 148
    double dAvgClosePrice;      // 152
    double dCloseCost;          // 160
    double dClosedProfit;       // 168: "Profit"
    double dMark2Mkt;           // 176: "Mark 2 Mkt"
    char Account[16];           // 184: "Account#"
    char szClosedSharesNotAgainstTheBox[16]; // 200: "Unstraddled Shares": "%ld" or " "
    const char* TradedCurrency; // 216: the quote record's text
    const char* FullName;       // 220: the quote record's text
};

struct POSITRAC {
    char szOpenOrderNo[20];     // 0: "OrderNo In", first 4 characters dropped
    char Symbol[32];            // 20
    char szType[16];            // 52: stays empty
    char szPosition[16];        // 68: "Long" / "Short" and "(1)" / "(2)"
    int32_t Shares;             // 84
    char szOpenPrice[16];       // 88: "Price In"
    double dOpenCost;           // 104: "Total"
    char szCloseOrderNo[20];    // 112: "Order Out", first 4 characters dropped
    char szClosePrice[16];      // 132: "Price Out"
    char cRes2[4];              // 148
    double dCloseCost;          // 152: "Total Out"
    double dClosedProfit;       // 160: "Profit"
    char szAccount[16];         // 168
    char TradedCurrency[8];     // 184: filled by the row's quote once
};

// The closed-trade record of message 564 (only the fields the pages read are named).
struct tdPosTrackRec {
    uint8_t abHead[8];          // 0
    char szOpenOrderNo[20];     // 8: 19 characters used
    uint8_t abGap28[4];         // 28
    char szCloseOrderNo[20];    // 32: 19 characters used
    uint8_t abGap52[6];         // 52
    char szSymbol[22];          // 58: ends within its 22 bytes
    uint8_t bLot;               // 80: 1 or 2
    uint8_t abGap81[3];         // 81
    int32_t nSide;              // 84: 1 long, 2 short
    uint8_t abGap88[4];         // 88
    int32_t nShares;            // 92
    double dOpenPrice;          // 96
    double dOpenCost;           // 104
    double dClosePrice;         // 112
    double dCloseCost;          // 120
    uint8_t abGap128[8];        // 128
    double dProfit;             // 136
    uint8_t abGap144[4];        // 144
    int32_t nPriceFormat;       // 148: the symbol's price display code
    char szAccount[16];         // 152: 15 characters used
};
#pragma pack(pop)

static_assert(sizeof(STAKEWELLREC) == 224, "STAKEWELLREC");
static_assert(offsetof(STAKEWELLREC, OrderNoLong) == 8, "STAKEWELLREC.OrderNoLong");
static_assert(offsetof(STAKEWELLREC, szSymbol) == 28, "STAKEWELLREC.Symbol");
static_assert(offsetof(STAKEWELLREC, szAction) == 60, "STAKEWELLREC.Action");
static_assert(offsetof(STAKEWELLREC, szAccount) == 76, "STAKEWELLREC.Account");
static_assert(offsetof(STAKEWELLREC, OpenShares) == 92, "STAKEWELLREC.OpenShares");
static_assert(offsetof(STAKEWELLREC, szAvgOpenPrice) == 96, "STAKEWELLREC.OpenPrice");
static_assert(offsetof(STAKEWELLREC, dAvgOpenPrice) == 112, "STAKEWELLREC.AvgOpenPrice");
static_assert(offsetof(STAKEWELLREC, dOpenCost) == 120, "STAKEWELLREC.OpenCost");
static_assert(offsetof(STAKEWELLREC, ClosedShares) == 128, "STAKEWELLREC.ClosedShares");
static_assert(offsetof(STAKEWELLREC, szAvgClosedPrice) == 132, "STAKEWELLREC.ClosePrice");
static_assert(offsetof(STAKEWELLREC, iRes2) == 148, "STAKEWELLREC.Res2");
static_assert(offsetof(STAKEWELLREC, dAvgClosePrice) == 152, "STAKEWELLREC.AvgClosePrice");
static_assert(offsetof(STAKEWELLREC, dCloseCost) == 160, "STAKEWELLREC.CloseCost");
static_assert(offsetof(STAKEWELLREC, dClosedProfit) == 168, "STAKEWELLREC.Profit");
static_assert(offsetof(STAKEWELLREC, dMark2Mkt) == 176, "STAKEWELLREC.Mark 2 Mkt");
static_assert(offsetof(STAKEWELLREC, Account) == 184, "STAKEWELLREC.Account#");
static_assert(offsetof(STAKEWELLREC, szClosedSharesNotAgainstTheBox) == 200, "STAKEWELLREC.Unstraddled");
static_assert(offsetof(STAKEWELLREC, TradedCurrency) == 216, "STAKEWELLREC.TradedCurrency");
static_assert(offsetof(STAKEWELLREC, FullName) == 220, "STAKEWELLREC.FullName");

static_assert(sizeof(POSITRAC) == 192, "POSITRAC");
static_assert(offsetof(POSITRAC, Symbol) == 20, "POSITRAC.Symbol");
static_assert(offsetof(POSITRAC, szType) == 52, "POSITRAC.Type");
static_assert(offsetof(POSITRAC, szPosition) == 68, "POSITRAC.Position");
static_assert(offsetof(POSITRAC, Shares) == 84, "POSITRAC.Shares");
static_assert(offsetof(POSITRAC, szOpenPrice) == 88, "POSITRAC.Price In");
static_assert(offsetof(POSITRAC, dOpenCost) == 104, "POSITRAC.Total");
static_assert(offsetof(POSITRAC, szCloseOrderNo) == 112, "POSITRAC.Order Out");
static_assert(offsetof(POSITRAC, szClosePrice) == 132, "POSITRAC.Price Out");
static_assert(offsetof(POSITRAC, cRes2) == 148, "POSITRAC.cRes2");
static_assert(offsetof(POSITRAC, dCloseCost) == 152, "POSITRAC.Total Out");
static_assert(offsetof(POSITRAC, dClosedProfit) == 160, "POSITRAC.Profit");
static_assert(offsetof(POSITRAC, szAccount) == 168, "POSITRAC.Account");
static_assert(offsetof(POSITRAC, TradedCurrency) == 184, "POSITRAC.TradedCurrency");

static_assert(sizeof(tdPosTrackRec) == 168, "tdPosTrackRec");
static_assert(offsetof(tdPosTrackRec, szOpenOrderNo) == 8, "tdPosTrackRec.open order");
static_assert(offsetof(tdPosTrackRec, szCloseOrderNo) == 32, "tdPosTrackRec.close order");
static_assert(offsetof(tdPosTrackRec, szSymbol) == 58, "tdPosTrackRec.symbol");
static_assert(offsetof(tdPosTrackRec, bLot) == 80, "tdPosTrackRec.lot");
static_assert(offsetof(tdPosTrackRec, nSide) == 84, "tdPosTrackRec.side");
static_assert(offsetof(tdPosTrackRec, nShares) == 92, "tdPosTrackRec.shares");
static_assert(offsetof(tdPosTrackRec, dOpenPrice) == 96, "tdPosTrackRec.open price");
static_assert(offsetof(tdPosTrackRec, dOpenCost) == 104, "tdPosTrackRec.open cost");
static_assert(offsetof(tdPosTrackRec, dClosePrice) == 112, "tdPosTrackRec.close price");
static_assert(offsetof(tdPosTrackRec, dCloseCost) == 120, "tdPosTrackRec.close cost");
static_assert(offsetof(tdPosTrackRec, dProfit) == 136, "tdPosTrackRec.profit");
static_assert(offsetof(tdPosTrackRec, nPriceFormat) == 148, "tdPosTrackRec.price format");
static_assert(offsetof(tdPosTrackRec, szAccount) == 152, "tdPosTrackRec.account");

#endif
