// The rows of the Order Summary table ("OrderSummaryWinTbl", control 6523: AGGREC, 288 bytes) and
// of the Open Positions table ("EqOpenWinTbl", control 8816: OPENREC, 264 bytes). Each column's
// data lies at the sum of the lengths of the columns before it (src/portfolio/tables/*.tblcfg);
// texts end inside their field.
// Dependency rule: the C runtime only.
#ifndef KD_PORTFOLIO_POSITIONROWS_H
#define KD_PORTFOLIO_POSITIONROWS_H

#include <stddef.h>
#include <stdint.h>

#pragma pack(push, 1)
struct AGGREC {
    char Symbol[32];            // 0
    char Side[16];              // 32: "B", "BC" (buy to close), "S", "SS"
    int32_t Qty;                // 48
    int32_t Res0;               // 52
    double dAvgPrice;           // 56: APrice / Qty to 8 decimals
    char FullName[40];          // 64
    char LoginID[16];           // 104: user of the latest merged execution
    char Account[16];           // 120
    char Blank1[4], Blank2[4], Blank3[4], Blank4[4]; // 136
    double APrice;              // 152: total cost
    char LastTime[12];          // 160
    char Pref[8];               // 172
    char route[8];              // 180
    char Blank5[4];             // 188
    double dCurrPrice;          // 192
    double dTradingPnL;         // 200
    char cTradedCurrency[8];    // 208
    char szUnderlyer[32];       // 216
    float fStrike;              // 248
    int32_t szExpiration;       // 252: yyyymmdd
    char szOptionType[8];       // 256
    char szPutCall[8];          // 264: " Call" or " Put"
    char Dummy[16];             // 272
};

struct OPENREC {
    char Symbol[32];            // 0
    int32_t Contract;           // 32: "SymbolNr", -1
    uint32_t szCurDateTime;     // 36: "Date", packed date-time
    char AccType[8];            // 40: "Marg", "Cash", "Shrt", "shrt", "Err" and "-DY", "-OV", "-CB"
    char FullName[40];          // 48
    int32_t Position;           // 88: "Shares", negative short
    int32_t iSymbIdx;           // 92: "SymbolId"
    float fCostPrice;           // 96: "Entry Price"
    float fCurrentPrice;        // 100
    double MValue;              // 104: "$Value"
    double PandLoss;            // 112: "$Gain"
    double Change;              // 120: "$ Day Chng"
    float PPortfolio;           // 128: "% of Portfolio"
    float PDChange;             // 132: "% Day Change"
    float PMultiplier;          // 136: 1, or 0.01 for product kind 3
    float ECommision;           // 140
    float XCommision;           // 144
    float Reserve2;             // 148
    uint32_t DateIn;            // 152: packed date-time, day parts only
    uint32_t DateOut;           // 156
    float fXPrice;              // 160
    int32_t l1;                 // 164: account type code (0 margin, 1 cash, other)
    int32_t OverNight;          // 168: "Ov": 0 day, 1 overnight, 2 combined
    char Account[16];           // 172
    float fPrevClose;           // 188
    float TheoClose;            // 192
    float TheoChange;           // 196: "Theo $ Day"
    int32_t DayShares;          // 200: combined rows: the signed day shares
    float DayEntryPrice;        // 204: combined rows: the day price
    float PTheoDay;             // 208
    float PGain;                // 212
    char strUnderlying[32];     // 216
    char cTradedCurrency[8];    // 248
    char Dummy[8];              // 256
};
#pragma pack(pop)

static_assert(sizeof(AGGREC) == 288, "AGGREC");
static_assert(offsetof(AGGREC, Side) == 32, "AGGREC.Side");
static_assert(offsetof(AGGREC, Qty) == 48, "AGGREC.Qty");
static_assert(offsetof(AGGREC, dAvgPrice) == 56, "AGGREC.Avg. Price");
static_assert(offsetof(AGGREC, FullName) == 64, "AGGREC.FullName");
static_assert(offsetof(AGGREC, LoginID) == 104, "AGGREC.LoginID");
static_assert(offsetof(AGGREC, Account) == 120, "AGGREC.Account");
static_assert(offsetof(AGGREC, APrice) == 152, "AGGREC.APrice");
static_assert(offsetof(AGGREC, LastTime) == 160, "AGGREC.LastTime");
static_assert(offsetof(AGGREC, Pref) == 172, "AGGREC.Pref");
static_assert(offsetof(AGGREC, route) == 180, "AGGREC.route");
static_assert(offsetof(AGGREC, dCurrPrice) == 192, "AGGREC.Curr. Price");
static_assert(offsetof(AGGREC, dTradingPnL) == 200, "AGGREC.Trading P&L");
static_assert(offsetof(AGGREC, cTradedCurrency) == 208, "AGGREC.cTradedCurrency");
static_assert(offsetof(AGGREC, szUnderlyer) == 216, "AGGREC.szUnderlyer");
static_assert(offsetof(AGGREC, fStrike) == 248, "AGGREC.fStrike");
static_assert(offsetof(AGGREC, szExpiration) == 252, "AGGREC.szExpiration");
static_assert(offsetof(AGGREC, szOptionType) == 256, "AGGREC.szOptionType");
static_assert(offsetof(AGGREC, szPutCall) == 264, "AGGREC.szPutCall");
static_assert(offsetof(AGGREC, Dummy) == 272, "AGGREC.Dummy");

static_assert(sizeof(OPENREC) == 264, "OPENREC");
static_assert(offsetof(OPENREC, Contract) == 32, "OPENREC.SymbolNr");
static_assert(offsetof(OPENREC, szCurDateTime) == 36, "OPENREC.Date");
static_assert(offsetof(OPENREC, AccType) == 40, "OPENREC.AccType");
static_assert(offsetof(OPENREC, FullName) == 48, "OPENREC.FullName");
static_assert(offsetof(OPENREC, Position) == 88, "OPENREC.Shares");
static_assert(offsetof(OPENREC, iSymbIdx) == 92, "OPENREC.SymbolId");
static_assert(offsetof(OPENREC, fCostPrice) == 96, "OPENREC.Entry Price");
static_assert(offsetof(OPENREC, fCurrentPrice) == 100, "OPENREC.Current Price");
static_assert(offsetof(OPENREC, MValue) == 104, "OPENREC.$Value");
static_assert(offsetof(OPENREC, PandLoss) == 112, "OPENREC.$Gain");
static_assert(offsetof(OPENREC, Change) == 120, "OPENREC.$ Day Chng");
static_assert(offsetof(OPENREC, PPortfolio) == 128, "OPENREC.% of Portfolio");
static_assert(offsetof(OPENREC, PDChange) == 132, "OPENREC.% Day Change");
static_assert(offsetof(OPENREC, PMultiplier) == 136, "OPENREC.Price Multiplier");
static_assert(offsetof(OPENREC, ECommision) == 140, "OPENREC.Entry Commision");
static_assert(offsetof(OPENREC, DateIn) == 152, "OPENREC.Date In");
static_assert(offsetof(OPENREC, fXPrice) == 160, "OPENREC.fXPrice");
static_assert(offsetof(OPENREC, l1) == 164, "OPENREC.l1");
static_assert(offsetof(OPENREC, OverNight) == 168, "OPENREC.Ov");
static_assert(offsetof(OPENREC, Account) == 172, "OPENREC.Account");
static_assert(offsetof(OPENREC, fPrevClose) == 188, "OPENREC.Prev Close");
static_assert(offsetof(OPENREC, DayShares) == 200, "OPENREC.Day Shares");
static_assert(offsetof(OPENREC, DayEntryPrice) == 204, "OPENREC.Entry Day Price");
static_assert(offsetof(OPENREC, PGain) == 212, "OPENREC.% Gain");
static_assert(offsetof(OPENREC, strUnderlying) == 216, "OPENREC.Underlying");
static_assert(offsetof(OPENREC, cTradedCurrency) == 248, "OPENREC.Traded Currency");
static_assert(offsetof(OPENREC, Dummy) == 256, "OPENREC.Dummy");

#endif
