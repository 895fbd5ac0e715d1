// Time and Sales rows: the filter of a window's show conditions and the row of each print.
#include "news/TimeSalesRows.h"

#include <stdio.h>
#include <string.h>

#include "WinTbl.h"
#include "feed/QuoteRecord.h"

namespace {

// A text into a character column: cut to it, without its end when it fills it.
template <size_t N> void Column(char (&col)[N], const char* psz) {
    // The zero fill comes first so a short text leaves no stale bytes behind it; a null text gives
    // a blank column.
    memset(col, 0, N);
    if (psz) memcpy(col, psz, strnlen(psz, N));
}

bool IsText(const char* psz, const char* pszWant) { return psz && strcmp(psz, pszWant) == 0; }

// Without a parameter block a switch reads as 0, that is, off.
int Param(const tdViewParamsRec* p, int nOffset) { return p ? TimeSalesParam(p, nOffset) : 0; }

// BuildTimeSalesRow collects these bits per kind of print and fills the columns from them at its
// end. C_CIN copies nothing itself: it has a "CIN" in the id or region column replaced by "CBO".
enum Content {
    C_SECONDS = 1, C_TRADE_PRICE = 2, C_ASK_PRICE = 4, C_BID_PRICE = 8, C_TRADE_SIZE = 16, C_ASK_SIZE = 32,
    C_BID_SIZE = 64, C_EXCHANGE = 128, C_REGION = 256, C_MMID = 512, C_CIN = 1024
};

// A pair whose text and background are the same colour would be unreadable, so it counts as not
// set up.
bool PairDiffers(const tdViewParamsRec* p, int n) { return p && p->aText[n] != p->aBack[n]; }

} // namespace

// Tests only the symbol, the trade switch and the market maker switches. Best quotes and "Show All
// MM" are decided later, in BuildTimeSalesRow, which can still refuse a print accepted here. The
// mode is stored even when the answer is false, and BuildTimeSalesRow relies on that.
bool FilterTimeSalesPrint(const tdFeedEvent& e, const tdViewParamsRec* pParams, const char* pszEntered,
                          const char* pszMmFilter, int* pnMode) {
    int k = e.nState;
    bool bMm = k == 13 || k == 14 || k == 20;
    bool bShow = pParams && pszEntered && strcmp(pszEntered, e.szSymbol) == 0;
    if (bMm && Param(pParams, TSP_SHOW_NO_MM)) bShow = false;
    if ((k == 0 || k == 8 || k == 31 || k == 108 || k == 208) && !Param(pParams, TSP_SHOW_TRADES)) bShow = false;
    if (bMm && Param(pParams, TSP_SHOW_SELECTED_MM) && strcmp(e.szMmid, pszMmFilter ? pszMmFilter : "") != 0)
        bShow = false;
    // In AddPrint a live row updates the previous prices of the rows before it and may go to the
    // history table; an insert row does neither.
    bool bLive = k == 8 || k == 9 || k == 13 || k == 14 || k == 31 || k == 108 || k == 208;
    if (pnMode) *pnMode = bLive ? TS_ROW_LIVE : TS_ROW_INSERT;
    return bShow;
}

void FormatMarketMakerId(char* pszOut, size_t cb, const char* pszIn, bool bType17) {
    if (!pszOut || cb == 0) return;
    const char* psz = pszIn ? pszIn : "";
    // The test of the first character keeps an empty id from being read past its end. "N_X"
    // becomes "Instinet"; a letter that is not in the table leaves the id as it came.
    if (psz[0] && psz[1] == '_') {
        static const struct { char c; const char* pszName; } kVenues[] = {
            {'A', "Archip"}, {'B', "Brutbk"}, {'C', "Hrwgbk"}, {'I', "Nasdaq"}, {'M', "Cmebk"}, {'N', "Instinet"},
            {'O', "Openbk"}, {'P', "Nysert"}, {'Q', "Cbotbk"}, {'R', "Redibk"}, {'T', "Btrdbk"}, {'Z', "Nylq"}};
        for (const auto& v : kVenues)
            if (v.c == psz[0]) {
                snprintf(pszOut, cb, "%s", v.pszName);
                return;
            }
        snprintf(pszOut, cb, "%s", psz);
        return;
    }
    // Each letter is one decimal digit, 'a' being 0: "bcde" gives 1234 and "aabc" gives 12,
    // without leading zeros. Characters after the fourth are dropped.
    if (bType17 && strlen(psz) >= 4) {
        bool bLetters = true;
        for (int i = 0; i < 4; ++i) bLetters = bLetters && psz[i] >= 'a' && psz[i] <= 'j';
        if (bLetters) {
            long n = 0;
            for (int i = 0; i < 4; ++i) n = n * 10 + (psz[i] - 'a');
            snprintf(pszOut, cb, "%ld", n);
            return;
        }
    }
    snprintf(pszOut, cb, "%s", psz);
}

// In each field 3 is above, 2 equal, 1 below and 0 no reference yet. A price of 10.50 with
// previous bid 10.25, previous ask 10.50 and no other reference gives 0x0C | 0x02 = 0x0E.
// UpdatePreviousPrices reads the top two bits to colour trades.
uint8_t ComparePrintPrices(const tdTimeSalesRow& r) {
    auto field = [&](float fRef, uint8_t above, uint8_t equal, uint8_t below) -> uint8_t {
        if (fRef == 0) return 0;
        return r.fPrice > fRef ? above : r.fPrice == fRef ? equal : below;
    };
    return static_cast<uint8_t>(field(r.fPrevBid, 0x0C, 0x08, 0x04) | field(r.fPrevAsk, 0x03, 0x02, 0x01) |
                                field(r.fPrevTrade, 0x30, 0x20, 0x10) | field(r.fPrevPrice, 0xC0, 0x80, 0x40));
}

bool BuildTimeSalesRow(const tdFeedEvent& ev, const tdQBufRec* q, int nProductKind, const tdViewParamsRec* p,
                       const char* pszMmFilter, TimeSalesRowState* pState, TimeSalesRowResult* pOut) {
    memset(pOut, 0, sizeof *pOut);
    if (!p) return false;
    // The id, exchange and condition are rewritten below, so the work is done on a copy and the
    // caller's record stays as it was.
    tdFeedEvent e = ev;
    int nType = q ? static_cast<unsigned char>(q->cExchange) : 0;
    char cSuffix = q ? q->cRegion : 0;
    bool bType17kt = nType == 17 && (cSuffix == 'k' || cSuffix == 't');
    char szMmid[16];
    FormatMarketMakerId(szMmid, sizeof szMmid, e.szMmid, q && nType == 17);
    lstrcpynA(e.szMmid, szMmid, sizeof e.szMmid);
    int nColor = 0, nAlt = -1, nDivisor = 1, nContent = 0;
    const char* pszType = "";
    char cBat = ' ';
    bool bForce = false;
    int nBidSize = e.nBidSize, nAskSize = e.nAskSize;
    switch (e.nState) {
    case 0: case 8: case 108: case 208:
        if (Param(p, TSP_TRADE_IN_100S) && nType != 12 && !bType17kt) nDivisor = 100;
        if (e.nState != 0) {
            nColor = 1;
        } else {
            float fLast = q ? q->fLast : 0, fPrevLast = q ? q->fPrevLast : 0;
            // The tick comes from the quote record's last two prices, not from the print. An
            // unchanged price repeats the colour kept in pState: 10.00 to 10.05 gives 2, and
            // another 10.05 stays 2.
            nColor = fLast > fPrevLast ? 2 : fLast < fPrevLast ? 3 : pState ? pState->nLastTickColor : 0;
            if (pState) pState->nLastTickColor = nColor;
            if (pState && pState->bBidAskColor && q) {
                // A later match replaces an earlier one. With bid 10.00 and ask 10.05, a last of
                // 10.05 takes pair 9 and 10.02 takes pair 10; when bid, ask and last are all
                // equal, pair 11 wins over 9 if both are set up.
                if (PairDiffers(p, 8) && fLast > q->fAsk) nAlt = 8;
                if (PairDiffers(p, 9) && fLast == q->fAsk) nAlt = 9;
                if (PairDiffers(p, 12) && fLast < q->fBid) nAlt = 12;
                if (PairDiffers(p, 11) && fLast == q->fBid) nAlt = 11;
                if (PairDiffers(p, 10) && fLast > q->fBid && fLast < q->fAsk) nAlt = 10;
            }
        }
        nContent = C_SECONDS | C_TRADE_PRICE | C_TRADE_SIZE | C_EXCHANGE | C_REGION | (nType == 12 ? C_CIN : 0);
        if (e.nState == 108) {
            pszType = "TCancel";
            nColor = 6;
        } else if (e.nState == 208) {
            pszType = "TInsert";
            nColor = 6;
        } else {
            pszType = "Trade";
            // Cancels and inserts keep ' ' here, so UpdatePreviousPrices does not take their price
            // as a reference for earlier rows.
            cBat = 'T';
        }
        break;
    case 15: case 31:
        if (Param(p, TSP_TRADE_IN_100S)) nDivisor = 100;
        if (e.nCondition > 40) return false;
        nContent = C_SECONDS | C_TRADE_PRICE | C_TRADE_SIZE | C_EXCHANGE;
        if (IsText(e.szType, "n") || IsText(e.szType, "o")) pszType = GetNyseConditionName(e.nCondition);
        else if (IsText(e.szType, "p")) pszType = GetNasdaqConditionName(e.nCondition);
        else if (IsText(e.szType, "l") && IsText(e.szExchange, "OTCBB")) pszType = GetNasdaqConditionName(e.nCondition);
        else if (bType17kt) pszType = "Trade";
        else {
            pszType = "Irg Trd";
            e.nCondition = 0;
        }
        if (!pszType) pszType = "";
        nColor = e.uSaleCondition == 131 ? 6 : 7;
        // This follows the condition lookup because a sale condition of 131 overrides whatever
        // name was found.
        if (e.uSaleCondition == 131) pszType = "TCancel";
        break;
    case 9: case 10:
        if (Param(p, TSP_BBO_IN_100S)) nDivisor = 100;
        if (!Param(p, TSP_SHOW_BBO)) return false;
        nColor = 4;
        nContent = C_SECONDS | C_EXCHANGE | C_REGION | C_MMID;
        if (q && (nProductKind == 2 || nProductKind == 5)) {
            nBidSize /= 100;
            nAskSize /= 100;
            e.szType[0] = 0;
            nContent |= C_CIN;
        }
        // A print carrying both sides becomes a bid row only, which is why the watcher sends one
        // print per changed side with the other side zeroed.
        if (e.fBid > 0 || nBidSize > 0) {
            pszType = "BBid";
            cBat = 'B';
            nContent |= C_BID_PRICE | C_BID_SIZE;
        } else if (e.fAsk >= 0 || nAskSize > 0) {
            pszType = "BAsk";
            cBat = 'A';
            nContent |= C_ASK_PRICE | C_ASK_SIZE;
        }
        break;
    case 13: case 14: case 20:
        nColor = 5;
        if (Param(p, TSP_MM_IN_100S)) nDivisor = 100;
        if (Param(p, TSP_SHOW_ALL_MM)) {
            nContent = C_SECONDS | C_EXCHANGE | C_MMID;
            if (q && (nProductKind == 2 || nProductKind == 5) && IsText(e.szExchange, "NYS")) return false;
            nContent |= C_REGION | C_CIN;
        } else {
            if (!Param(p, TSP_SHOW_SELECTED_MM)) return false;
            if (strcmp(e.szMmid, pszMmFilter ? pszMmFilter : "") != 0) return false;
            nContent = C_SECONDS | C_EXCHANGE | C_REGION | C_MMID | (nType == 12 ? C_CIN : 0);
        }
        // The type stays blank and cBat ' ', so a market maker's quote does not count as a best
        // bid or ask for earlier rows.
        if (e.fBid > 0 || nBidSize > 0) nContent |= C_BID_PRICE | C_BID_SIZE;
        else if (e.fAsk >= 0 || nAskSize > 0) nContent |= C_ASK_PRICE | C_ASK_SIZE;
        break;
    case 1: case 17: case 18:
        if (Param(p, TSP_TRADE_IN_100S)) nDivisor = 100;
        pszType = e.nState == 1 ? "Cancel" : e.nState == 17 ? "Insert" : "Settle";
        nColor = 6;
        // Without C_SECONDS the time ends in ":00". A settle also has no size, so it is exported
        // but gets a table row only when forced.
        nContent = C_TRADE_PRICE | C_EXCHANGE | (e.nState != 18 ? C_TRADE_SIZE : 0);
        break;
    case 7:
        if (Param(p, TSP_TRADE_IN_100S)) nDivisor = 100;
        pszType = "Filtered";
        nColor = 7;
        if (e.fBid > 0) nContent = C_BID_PRICE;
        else if (e.fAsk > 0) nContent = C_ASK_PRICE;
        break;
    default:
        return false;
    }
    if (bType17kt && !e.szMmid[0]) {
        lstrcpynA(e.szType, q ? q->XChange : "", sizeof e.szType);
        // The region column is filled from szExchange, so this leaves it blank.
        e.szExchange[0] = 0;
    }
    // Type 27 rows are added even with a size of 0.
    if (nType == 27) bForce = true;

    tdTimeSalesRow& r = pOut->row;
    char sz[48];
    if (nContent & C_SECONDS) snprintf(sz, sizeof sz, "%2.2u:%2.2u:%2.2u", e.nHour, e.nMin, e.nSec);
    else snprintf(sz, sizeof sz, "%2.2u:%2.2u:00", e.nHour, e.nMin);
    Column(r.cTime, sz);
    auto price = [&](float f, const char* pszMark) {
        char szPrice[40];
        WtFormatFloat(szPrice, f, static_cast<int>(e.uiFormat));
        snprintf(sz, sizeof sz, "%s%s", szPrice, pszMark);
        Column(r.cPrice, sz);
        // The number is kept beside the text because ComparePrintPrices works on it.
        r.fPrice = f;
    };
    if (nContent & C_TRADE_PRICE) price(e.fPrice, "");
    else if (nContent & C_ASK_PRICE) price(e.fAsk, "a");
    else if (nContent & C_BID_PRICE) price(e.fBid, "b");
    if (nContent & C_TRADE_SIZE) r.lVolume = e.nSize / nDivisor;
    else if (nContent & C_ASK_SIZE) r.lVolume = nAskSize / nDivisor;
    else if (nContent & C_BID_SIZE) r.lVolume = nBidSize / nDivisor;
    // The exchange column comes from the quote record, the region column from the print's own
    // exchange.
    if (nContent & C_EXCHANGE) Column(r.cExchange, q ? q->XChange : "");
    if (nContent & C_REGION) Column(r.cRegion, e.szExchange);
    if (nContent & C_MMID) Column(r.cMMID, e.szMmid);
    if (nContent & C_CIN) {
        // The comparison is bounded because a full column has no terminator; it must run after the
        // columns are filled.
        if (strncmp(r.cMMID, "CIN", sizeof r.cMMID) == 0) Column(r.cMMID, "CBO");
        if (strncmp(r.cRegion, "CIN", sizeof r.cRegion) == 0) Column(r.cRegion, "CBO");
    }
    Column(r.szType, pszType);
    r.cBat[0] = cBat;
    if (nAlt < 0) nAlt = nColor;
    pOut->nColor = pState && pState->bBidAskColor ? nAlt : nColor;
    int nMode = TS_ROW_INSERT;
    // Called for the mode alone: the print's own symbol is passed and the result ignored.
    FilterTimeSalesPrint(e, p, e.szSymbol, "", &nMode);
    pOut->nMode = nMode;
    pOut->bSeconds = (nContent & C_SECONDS) != 0;
    pOut->bExport = true;
    // The size is already divided: a trade of 250 in hundreds shows 2, while one of 50 becomes 0
    // and adds no row unless forced, though it is still exported.
    pOut->bAdd = r.lVolume > 0 || bForce;
    return true;
}
