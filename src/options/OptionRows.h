// The rows of the option chain tables: the call and put rows (column configuration
// COPTIONCALLPUTTBL) and the strike rows (COPTIONSTRIKETBL). The Option Analysis window, the
// analytics link and the option chain pane share them; the three tables hold one row per
// expiration and strike at the same record index.
// Dependency rule: plain data and the option model.
#ifndef KD_OPTIONS_OPTIONROWS_H
#define KD_OPTIONS_OPTIONROWS_H

#include <stddef.h>
#include <stdint.h>

#include "options/OptionModel.h"

enum { OPTION_ROW_CALL = 1, OPTION_ROW_PUT = 2 };

// The positions where two symbols differ plus the difference of their lengths; -1 when either
// is missing. A call and a put of one series are listed one letter apart.
inline int CountCharDiffs(const char* a, const char* b)
{
    if (!a || !b) return -1;
    int n = 0;
    for (; *a && *b; ++a, ++b) n += *a != *b;
    for (; *a; ++a) ++n;
    for (; *b; ++b) ++n;
    return n;
}

// One deliverable component of an option.
struct tdOptionUnderlyer {
    const char* pszSymbol;
    int32_t nQuantity;
    double dCash;
};
static_assert(sizeof(tdOptionUnderlyer) == 16, "tdOptionUnderlyer");

struct tdOptionRow {
    char szSymbol[32];
    float Strike;
    float fLast, fBid, fAsk;
    int32_t LastSize;
    int32_t BidSize, AskSize;       // quote sizes divided by 100
    char BidxAsk[16];
    float HVol;                     // historic volatility of the underlying, percent
    double lVolume;
    char szOptionTime[36];
    int32_t lExpDate;               // YYYYMMDD
    int32_t lExpiry;                // calendar days from the load day
    char YM[16];
    int32_t Reserved;               // row background of the at-the-money marking
    int32_t CBidSize, CAskSize;
    tdOptionCalcRec Opm;
    tdOptionUnderlyer Underlyer[3];
    double dCashAmount;
    char szOptionDescription[8];
    char cAmericanOrEuropean[4];
    int32_t MaturityDate;
    char szSettleMethod[4];
    char szSettleType[4];
    float fMult;
    int32_t iTmp;                   // the option's symbol-table index
    float fPrevious;
    float fOpenInterest;
    char szExpType[4];
    int32_t nSide;                  // OPTION_ROW_CALL or OPTION_ROW_PUT
};
static_assert(offsetof(tdOptionRow, Strike) == 32, "tdOptionRow.Strike");
static_assert(offsetof(tdOptionRow, BidxAsk) == 60, "tdOptionRow.BidxAsk");
static_assert(offsetof(tdOptionRow, lVolume) == 80, "tdOptionRow.lVolume");
static_assert(offsetof(tdOptionRow, szOptionTime) == 88, "tdOptionRow.szOptionTime");
static_assert(offsetof(tdOptionRow, lExpDate) == 124, "tdOptionRow.lExpDate");
static_assert(offsetof(tdOptionRow, YM) == 132, "tdOptionRow.YM");
static_assert(offsetof(tdOptionRow, Opm) == 160, "tdOptionRow.Opm");
static_assert(offsetof(tdOptionRow, Underlyer) == 432, "tdOptionRow.Underlyer");
static_assert(offsetof(tdOptionRow, dCashAmount) == 480, "tdOptionRow.dCashAmount");
static_assert(offsetof(tdOptionRow, cAmericanOrEuropean) == 496, "tdOptionRow.cAmericanOrEuropean");
static_assert(offsetof(tdOptionRow, fMult) == 512, "tdOptionRow.fMult");
static_assert(offsetof(tdOptionRow, iTmp) == 516, "tdOptionRow.iTmp");
static_assert(offsetof(tdOptionRow, szExpType) == 528, "tdOptionRow.szExpType");
static_assert(offsetof(tdOptionRow, nSide) == 532, "tdOptionRow.nSide");
static_assert(sizeof(tdOptionRow) == 536, "tdOptionRow");

// cReserved[0] bit: the option's series entry has the standard mark.
enum { STRIKE_ROW_STANDARD = 0x01 };

struct tdStrikeRow {
    int32_t ClassId;                // expiration group << 16 | position in the group
    char YM[16];
    float Strike;
    char Root[32];
    int32_t lExpDate;               // YYYYMMDD
    int32_t lExpiry;                // calendar days from the load day
    int32_t lNumStrikes;            // rows in the group
    float fVolatility;              // implied volatility of the strike, percent
    int32_t iStatus;
    uint8_t cReserved[4];
    double fFittedVol;
    char ExpType[4];
    float fRevArb, fCRBid, fCRAsk;
    int32_t Reserved;
    float fConvArb;
};
static_assert(offsetof(tdStrikeRow, Strike) == 20, "tdStrikeRow.Strike");
static_assert(offsetof(tdStrikeRow, lExpDate) == 56, "tdStrikeRow.lExpDate");
static_assert(offsetof(tdStrikeRow, fVolatility) == 68, "tdStrikeRow.fVolatility");
static_assert(offsetof(tdStrikeRow, cReserved) == 76, "tdStrikeRow.cReserved");
static_assert(offsetof(tdStrikeRow, fFittedVol) == 80, "tdStrikeRow.fFittedVol");
static_assert(offsetof(tdStrikeRow, fRevArb) == 92, "tdStrikeRow.fRevArb");
static_assert(offsetof(tdStrikeRow, fConvArb) == 108, "tdStrikeRow.fConvArb");
static_assert(sizeof(tdStrikeRow) == 112, "tdStrikeRow");

// The conversion and reversal columns of a strike row from its call and put quotes and the
// underlying bid and ask. A reversal (sell the stock, buy the call, sell the put) earns
// Sb + Pb - Ca - K, that is -fCRBid - K; a conversion earns K - fCRAsk.
inline void SetStrikeArbitrage(tdStrikeRow* s, float fCallBid, float fCallAsk, float fPutBid, float fPutAsk,
                               float fUnderBid, float fUnderAsk)
{
    s->fCRBid = fCallAsk - fPutBid - fUnderBid;
    s->fCRAsk = fUnderAsk + (fPutAsk - fCallBid);
    s->fRevArb = -s->fCRBid - s->Strike;
    s->fConvArb = s->Strike - s->fCRAsk;
}
// The same after the underlying's bid and ask moved from (Sb, Sa) to (fBid, fAsk).
inline void ShiftStrikeArbitrage(tdStrikeRow* s, float fOldBid, float fOldAsk, float fBid, float fAsk)
{
    s->fCRBid -= fBid - fOldBid;
    s->fCRAsk += fAsk - fOldAsk;
    s->fRevArb = -s->fCRBid - s->Strike;
    s->fConvArb = s->Strike - s->fCRAsk;
}

#endif
