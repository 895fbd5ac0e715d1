/*
 * Packs an order's flags into a four-byte type code, turns such codes into short texts, and
 * flattens an order server's trade record into a display row. GetOrderTypeCode picks the time in
 * force and type number, MakeOrderTypeCode packs them, and TypeCodeToText unpacks them again
 * through the same name table. The row builder works separately from the trade record: it fills
 * the texts and numbers first, then registers the symbol for the exchange, currency and company
 * name, and last rewrites type and status for orders of an earlier day. The filter reads the
 * status text of a finished row.
 */
#include "portfolio/OrderDetailRows.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "KdfApi.h"
#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/AccountDb.h"
#include "links/LoginSequence.h"
#include "portfolio/OrderTexts.h"
#include "toolkit/GwTrade.h"

namespace {

// The position in this table is the type number stored in byte 2 of the code, so entries must not
// be moved; 0 and 31 to 33 are held by empty names.
const char* const kTypeNames[36] = {
    "", "Limit", "Mkt", "LOO", "LOC", "MOO", "MOC", "Limit-Stop", "Mkt-Stop", "Mkt-Trail",
    "NDirect+", "Lmt-Book", "LMT-INV", "Peg-Mkt", "Peg-Best", "Peg-Last", "Peg-Mid", "Peg-Prime",
    "Disc-Lmt", "XPress", "Hunt-Lmt", "Hunt-Mkt", "VWAP-Lmt", "TWAP-Lmt", "InLine-Lmt",
    "EOD-Cross-Lmt", "EOD-Cross-Mkt", "PreOpen-Cross-Mkt", "Limit-E-Stop", "Mkt-E-Stop",
    "Mkt-E-Trail", "", "", "", "MPM-Mkt", "MPM-Lmt"};

// Copies at most the field's width less one and ends it; the rest of the field stays zero.
void Put(char* pField, size_t cbField, const char* pSrc, size_t cchSrc)
{
    memset(pField, 0, cbField);
    // Counts what fits, stopping at the source's zero if one comes first: "ABCDE" into a 4-byte
    // field gives "ABC" and a zero.
    size_t n = 0;
    while (n < cchSrc && n + 1 < cbField && pSrc[n]) ++n;
    memcpy(pField, pSrc, n);
}
// Takes the width from the array itself. Without a length the source must end in a zero;
// fixed-width record fields pass theirs, as they may be full.
template <size_t N> void Put(char (&field)[N], const char* pSrc, size_t cchSrc = (size_t)-1)
{
    Put(field, N, pSrc, cchSrc);
}

} // namespace

// Each part is cut to its low byte so that it cannot spill into its neighbour. GTC (5), plain (1),
// Mkt-Stop (8) and action 0 give 0x00080105.
uint32_t MakeOrderTypeCode(int nTif, int nAon, int nType, int nAction)
{
    return (uint32_t)(nTif & 0xFF) | (uint32_t)(nAon & 0xFF) << 8 | (uint32_t)(nType & 0xFF) << 16 |
           (uint32_t)(nAction & 0xFF) << 24;
}

const char* OrderTypeNumberName(int nType)
{
    return nType >= 1 && nType <= 35 ? kTypeNames[nType] : "";
}

uint32_t GetOrderTypeCode(const KDF_ORDER_REC* pOrder)
{
    if (!pOrder)
        return 0;
    const KDF_ORDER_REC& o = *pOrder;
    // An action outside 1 to 4 is packed as 0.
    const int nAction = o.nAction >= 1 && o.nAction <= 4 ? o.nAction : 0;
    const uint8_t bOrder = o.bTrade158, bPeg = o.bTrade388, bAlgo = o.bTrade241;
    const bool bMarket = o.nType == ORDER_KIND_MARKET, bLimit = o.nType == ORDER_KIND_LIMIT;
    const bool bImmediate = (bOrder & TRADE_ORDER_IMMEDIATE) != 0;
    int nTif, nAon = TYPECODE_PLAIN, nType = 0;
    // The first match wins: FOK, then GTC, then all-or-none, then immediate, then the day kinds.
    // An order with both the FOK and GTC flags is therefore FOK.
    if (bOrder & FORM_TYPE_FOK)
        nTif = TYPECODE_TIF_FOK;
    else if (o.bOrderFlags & KDF_OF_TIF_1)
        nTif = TYPECODE_TIF_GTC;
    else if ((o.bOrderFlags & KDF_OF_TIF_2) || (bOrder & 0x81)) {
        // All-or-none lives in byte 1, so the time-in-force byte stays 0 and TypeCodeToText takes
        // its "AON " word from the other byte.
        nTif = TYPECODE_TIF_NONE;
        nAon = TYPECODE_AON;
    } else if (bImmediate) {
        // Only the exact route text "ARCA" gives NOW; another route or a null one gives IOC.
        nTif = o.pszPrefEcn && strcmp(o.pszPrefEcn, "ARCA") == 0 ? TYPECODE_TIF_NOW : TYPECODE_TIF_IOC;
        // Immediate orders get their type here because both ladders below skip them.
        nType = bMarket ? 2 : 1;
    } else
        nTif = (o.bOrderFlags & KDF_OF_EXTENDED) ? TYPECODE_TIF_DAY_PLUS : TYPECODE_TIF_DAY;

    // A peg names itself by its offset (exactly 1 to 5) or by its flag; an offset of 20 or
    // more is a discretion amount.
    int nPeg = 0;
    // The lowest matching number wins and ends the loop. An offset of 3.0 with no flag set gives
    // 13 + 2 = 15, "Peg-Last"; 2.5 matches nothing.
    for (int i = 0; i < 5 && !nPeg; ++i)
        if (o.fOffset == (float)(i + 1) || (bPeg & (1u << i)))
            nPeg = 13 + i;
    if (!nPeg && o.fOffset >= 20.0f)
        nPeg = 18;
    const bool bEStopFlag = (bAlgo & 0x80) != 0;
    const int nStop = o.nTrade160, nEStop = o.nTrade701;
    // In both ladders the order of the tests is the priority, since several flags can be set at
    // once. A limit order that is pegged and also flagged for hunt is named by its peg. An order
    // that is neither limit nor market, and not immediate, keeps type 0 and so has no name.
    if (!bImmediate && bLimit) {
        if (o.bOrderFlags & KDF_OF_DISPLAY_ALL) nType = 12;
        else if (bPeg & PEG_MIDPOINT_MATCH) nType = 35;
        else if (nPeg) nType = nPeg;
        else if (bOrder & FORM_TYPE_NDIRECT) nType = 10;
        else if (bOrder & FORM_TYPE_AT_OPEN) nType = 3;
        else if (bOrder & FORM_TYPE_AT_CLOSE) nType = 4;
        else if (bOrder & FORM_TYPE_BOOK) nType = 11;
        else if (bAlgo & TRADE_ALGO_HUNT) nType = 20;
        else if (bAlgo & TRADE_ALGO_VWAP) nType = 22;
        else if (bAlgo & TRADE_ALGO_TWAP) nType = 23;
        else if (bAlgo & TRADE_ALGO_INLINE) nType = 24;
        else if (bAlgo & TRADE_ALGO_EOD_CROSS) nType = 25;
        else if (nStop == STOP_KIND_STOP) nType = 7;
        else if (nEStop == 1 || bEStopFlag) nType = 28;
        else nType = 1;
    } else if (!bImmediate && bMarket) {
        // The peg test stands lower here than in the limit ladder: the open, close, hunt and cross
        // flags all go before it.
        if (bPeg & PEG_MIDPOINT_MATCH) nType = 34;
        else if (bOrder & FORM_TYPE_AT_OPEN) nType = 5;
        else if (bOrder & FORM_TYPE_AT_CLOSE) nType = 6;
        else if (bAlgo & TRADE_ALGO_HUNT) nType = 21;
        else if (bAlgo & TRADE_ALGO_EOD_CROSS) nType = (bAlgo & 0x40) ? 27 : 26;
        else if (nPeg) nType = nPeg;
        else if (nStop == STOP_KIND_STOP) nType = 8;
        else if (nStop == STOP_KIND_TRAIL) nType = 9;
        else if (nEStop == 1 || bEStopFlag) nType = 29;
        else if (nEStop == 2) nType = 30;
        else nType = 2;
    }
    return MakeOrderTypeCode(nTif, nAon, nType, nAction);
}

void TypeCodeToText(uint32_t uCode, char* pszText, size_t cchText)
{
    if (!pszText || cchText == 0)
        return;
    pszText[0] = 0;
    // 24 bytes hold the longest text: "Day+ PreOpen-Cross-Mkt" is 22 characters and its zero.
    if (cchText < TYPECODE_TEXT_MIN)
        return;
    // The action in the top byte takes no part in the text.
    const int nTif = uCode & 0xFF, nAon = (uCode >> 8) & 0xFF, nType = (uCode >> 16) & 0xFF;
    const bool bImmediate = nTif == TYPECODE_TIF_IOC || nTif == TYPECODE_TIF_NOW;
    std::string text;
    if (nTif == TYPECODE_TIF_FOK)
        text = "FOK ";
    else if (nTif == TYPECODE_TIF_GTC)
        text = "GTC ";
    else if (nAon == TYPECODE_AON) {
        text = "AON ";
        if (bImmediate) {
            snprintf(pszText, cchText, "%s", text.c_str());
            return;
        }
    } else if (bImmediate) {
        // An immediate order shows just two kinds: type 2 is "Mkt" and every other number "Lmt".
        snprintf(pszText, cchText, "%s%s", nTif == TYPECODE_TIF_NOW ? "NOW " : "IOC ",
                 nType == 2 ? "Mkt" : "Lmt");
        return;
    } else
        text = nTif == TYPECODE_TIF_DAY_PLUS ? "Day+ " : "Day ";
    // For 0x00080105 the word "GTC " is followed by name 8, giving "GTC Mkt-Stop". Type 0 adds
    // nothing, which leaves the word and its blank.
    text += OrderTypeNumberName(nType);
    snprintf(pszText, cchText, "%s", text.c_str());
}

void GetExemptText(int nCode, char* pszText)
{
    if (!pszText)
        return;
    static const char* const kExempt[4] = {"", "EXEMPT", "EXEMPT 4:15 to 4am", "EXEMPT 8pm to 4am"};
    // The copy is unbounded: the caller's buffer must hold at least 19 bytes, for "EXEMPT 4:15 to
    // 4am" and its zero.
    strcpy(pszText, nCode >= 0 && nCode <= 3 ? kExempt[nCode] : "EXEMPT UNKNOWN");
}

int BuildDetailRowFromTrade(const tdBigTradeRec* pTrade, DETAILREC* pRow, int nFlag)
{
    if (!pTrade || !pRow)
        return -1;
    const tdTradeRec& t = pTrade->Trade;
    DETAILREC& r = *pRow;
    // Whatever the caller had in the row is lost, even when the function later returns -1.
    memset(&r, 0, sizeof r);
    char szOrderNo[20];
    Put(szOrderNo, t.szOrderNo, 19);
    // The number is split by position: "20240105-123" puts 123 in OrderNo[0], and atoi stops at
    // the dash to put 20240105 in OrderNo[1]. With nine characters or fewer OrderNo[0] is 0.
    r.OrderNo[0] = strlen(szOrderNo) > 9 ? atoi(szOrderNo + 9) : 0;
    r.OrderNo[1] = atoi(szOrderNo);
    Put(r.OrderNoLong, szOrderNo);
    Put(r.szSymbol, t.szSymbol, sizeof t.szSymbol);
    Put(r.szAction, ActionCodeText(t.bAction));
    GetTradeTypeText(pTrade, r.szType, sizeof r.szType);

    char sz[64];
    WtFormatPrice(sz, t.fPrice, t.wPriceFormat, pTrade->anTailInt[0], pTrade->anTailInt[1]);
    Put(r.szPrice, sz);
    // The type text begins with its time-in-force word, so a market kind follows a blank.
    for (const char* pszMkt : {" Mkt", " MOO", " MOC", " MPM-Mkt"})
        if (strstr(r.szType, pszMkt))
            Put(r.szPrice, "MKT");
    r.Shares = (int32_t)t.nShares;
    r.Pending = (int32_t)t.nPendingShares;
    r.LastShares = (int32_t)t.nLastShares;
    WtFormatFloat(sz, (float)t.dLastExecPrice, t.wPriceFormat);
    Put(r.szExePrice, sz);
    Put(r.LastTime, t.szTimeText, 11);

    char szStatus[16];
    int nStatusResult = GetTradeStatusText(&t, szStatus);
    // A requested cancel hides the real status and, by clearing the result, also makes the
    // function return 0 at the end.
    if (t.bAlgoFlags & TRADE_UPD_CANCEL_REQUESTED) {
        strcpy(szStatus, "CXL Requested");
        nStatusResult = 0;
    }
    Put(r.szStatus, szStatus);
    r.Canceled = (int32_t)t.nCanceledShares;
    Put(r.szMMID, t.szExecMarket, 7);
    r.BatchOrder = t.nExtInt;
    Put(r.User, t.szUser, 15);
    r.AccType[0] = (char)('0' + t.bAccountType);
    Put(r.szContra, t.szContra, 7);
    // Eight characters of the order number, a blank and the time text: the time is cut so the
    // whole keeps its zero inside the field's 20 bytes.
    std::string dt = std::string(szOrderNo, strnlen(szOrderNo, 8)) + " " + r.LastTime;
    Put(r.DateTime, dt.c_str());
    r.OverRide[0] = (t.bAccountFlags & 0x04) ? 'Y' : ' ';
    r.ClosingTrade[0] = (t.bAccountFlags & 0x08) ? 'C' : ' ';
    Put(r.Account, t.szAccount, 15);
    Put(r.Pref, t.szSubRoute, 7);
    // The added flag counts only when the given flag says that liquidity was reported; otherwise
    // the field is a blank.
    if (t.bAwayFlags & TRADE_UPD_LIQUIDITY_GIVEN)
        r.AddLiquidity[0] = (t.bAwayFlags & TRADE_UPD_LIQUIDITY_ADDED) ? 'A' : 'R';
    else
        r.AddLiquidity[0] = ' ';
    // Two raw bytes are taken from a fixed offset in the whole record; no zero is added after
    // them.
    memcpy(r.Liquidity, reinterpret_cast<const char*>(pTrade) + BIG_LIQUIDITY_OFFSET, 2);
    if (t.nDisplayShares > 0)
        snprintf(r.szReserved, sizeof r.szReserved, "%ld", (long)t.nDisplayShares);

    char szSym[32];
    Put(szSym, r.szSymbol);
    // The index is needed for the QBuf and QExt reads below. On failure the caller gets -1 with
    // the row already filled up to this point.
    int nIndex = SubscribeSymbol(szSym);
    if (nIndex <= 0)
        return -1;
    r.Exchange = (uint8_t)QBuf[nIndex].cExchange;
    char szCurrency[4] = "";
    GetSymbolCurrency(r.szSymbol, szCurrency, nIndex);
    Put(r.TradedCurrency, szCurrency);
    if (QExt)
        Put(r.FullName, QExt[nIndex].szCompanyName, 39);

    // An order of an earlier trading day: its number's date differs from the trading date. A
    // report without the trading date is taken as today's, as its order record is.
    const bool bEarlierDay = t.szFirstOrderNo[0] && strncmp(szOrderNo, t.szFirstOrderNo, 8) != 0;
    if (bEarlierDay) {
        // This must come after the price step, which looks for the market words in the type text
        // that is replaced here.
        Put(r.szType, "Overnight");
        if (t.bReplaceCount > 0) {
            // "(CR%d)%s" can outgrow the field: it is cut to 15 characters and its zero.
            snprintf(sz, sizeof sz, "(CR%d)%s", t.bReplaceCount, szStatus);
            Put(r.szStatus, sz);
        }
    }
    // Under login protocol 4 a reload never counts as loading, so it does not hold back the result
    // 1.
    const bool bLoading = g_bAccountReloading && LoginProtocolVersion() != 4;
    return nFlag == 0 && !bLoading && nStatusResult != 0 && bEarlierDay ? 1 : 0;
}

bool DetailRowPassesFilter(const DETAILREC* pRow, int nFilter)
{
    if (!pRow)
        return false;
    // One byte more than the field, so a status that fills it without a zero is still searched
    // whole.
    char szStatus[sizeof pRow->szStatus + 1];
    Put(szStatus, pRow->szStatus, sizeof pRow->szStatus);
    if (nFilter == DETAIL_FILTER_FILLS)
        return strstr(szStatus, "Fill") != nullptr;
    // The match is by exact letters, so "CXL Requested" does not pass this filter.
    if (nFilter == DETAIL_FILTER_CANCELS)
        return strstr(szStatus, "Cancel") != nullptr;
    return true;
}
