// The Time and Sales window's requests (feed request 2) and the server's answers (message 120).
#include "news/TimeSalesRecords.h"

#include <stdlib.h>
#include <string.h>

namespace {

// The leading decimal number of a text, 0 without one.
int LeadingNumber(const char* psz) { return psz ? atoi(psz) : 0; }

} // namespace

// The minutes start at the fourth character, so the hour needs two digits: "09:35" gives 9 * 100 +
// 35 = 935. A text of three characters or fewer has no minutes, so "09" gives 900.
int TimeSalesClockValue(const char* pszText) {
    if (!pszText) return 0;
    int nHours = LeadingNumber(pszText);
    int nMinutes = strlen(pszText) > 3 ? LeadingNumber(pszText + 3) : 0;
    return nHours * 100 + nMinutes;
}

void BuildTimeSalesRequest(tdRequestRec* pOut, const char* pszSymbol, int nRecordType, char cSuffix,
                           tdTimeSalesRequestRec* pBlock, bool bHistorical, HWND hWnd) {
    // Fields not set below go out as zero, among them the date and times of a recent request.
    memset(pOut, 0, sizeof *pOut);
    pOut->nType = TS_REQUEST_CODE;
    pOut->nLength = 128;
    if (pszSymbol) {
        strncpy(pOut->szSymbol, pszSymbol, TS_SYMBOL_CHARS);
        // strncpy writes no terminating zero when the symbol fills the field.
        pOut->szSymbol[TS_SYMBOL_CHARS] = 0;
    }
    pOut->szText2[0] = static_cast<char>(nRecordType);
    pOut->szText2[1] = cSuffix;
    int nCap = bHistorical ? TS_HISTORY_MAX : TS_RECENT_MAX;
    // The cap is written into the caller's block, so the caller sees the reduced count too.
    if (pBlock && pBlock->nEntriesBack > nCap) pBlock->nEntriesBack = nCap;
    pOut->nValueE = pBlock ? pBlock->nEntriesBack : 0;
    if (bHistorical && pBlock) {
        // The block's texts may fill their fields without a terminating zero; the copies have one
        // byte more, already zero.
        char szDate[sizeof pBlock->szStartDate + 1] = {};
        memcpy(szDate, pBlock->szStartDate, sizeof pBlock->szStartDate);
        char szStart[sizeof pBlock->szStartTime + 1] = {}, szEnd[sizeof pBlock->szEndTime + 1] = {};
        memcpy(szStart, pBlock->szStartTime, sizeof pBlock->szStartTime);
        memcpy(szEnd, pBlock->szEndTime, sizeof pBlock->szEndTime);
        pOut->nValueA = LeadingNumber(szDate);
        // The start time gets two more digits than the end time: "09:35" is sent as 93500, but an
        // end of "16:00" as 1600. With wNow set the start is 0.
        pOut->nValueC = pBlock->wNow ? 0 : TimeSalesClockValue(szStart) * 100;
        pOut->nValueD = TimeSalesClockValue(szEnd);
    }
    // Window handles have 32 significant bits, so the cut loses nothing on 64-bit Windows.
    uint32_t h = static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(hWnd));
    pOut->nIndex = static_cast<int32_t>(h);
    pOut->nIndex2 = static_cast<int32_t>(h);
}

// On success pPrints points into pBody, so the answer may be used only while that buffer lives. On
// failure the output is all zero.
bool DecodeTimeSalesAnswer(const void* pBody, int nLength, TimeSalesAnswer* pOut) {
    memset(pOut, 0, sizeof *pOut);
    if (!pBody || nLength < static_cast<int>(sizeof(tdTimeSalesMsgHead))) return false;
    tdTimeSalesMsgHead head;
    // Copied out, because the body need not be aligned for the structure.
    memcpy(&head, pBody, sizeof head);
    pOut->nRecordType = head.cRecordType;
    pOut->cSuffix = head.cSuffix;
    // The symbol ends inside its field: at most 19 characters.
    size_t n = 0;
    while (n < sizeof pOut->szSymbol - 1 && head.szSymbol[n]) ++n;
    memcpy(pOut->szSymbol, head.szSymbol, n);
    pOut->szSymbol[n] = 0;
    pOut->nClaimed = head.nPrints;
    // The division drops an incomplete last print. If the head claims 50 prints and the body holds
    // 30, nPrints is 30 while nClaimed stays 50; a negative claim gives 0.
    int nHeld = (nLength - static_cast<int>(sizeof head)) / static_cast<int>(sizeof(tdTimeSalesPrint));
    pOut->nPrints = head.nPrints < 0 ? 0 : head.nPrints < nHeld ? head.nPrints : nHeld;
    pOut->bCopy = head.nCopy != 0;
    pOut->bEnd = head.nEnd != 0;
    pOut->hTarget = head.hTarget;
    pOut->pPrints = reinterpret_cast<const tdTimeSalesPrint*>(static_cast<const char*>(pBody) + sizeof head);
    return true;
}

// An index outside the held prints gives a zero print, so callers need no check of their own.
tdTimeSalesPrint TimeSalesAnswerPrint(const TimeSalesAnswer& a, int n) {
    tdTimeSalesPrint p;
    memset(&p, 0, sizeof p);
    if (n >= 0 && n < a.nPrints) memcpy(&p, reinterpret_cast<const char*>(a.pPrints) + n * sizeof p, sizeof p);
    // The market maker's id ends inside its 8 bytes.
    p.quote.szMmid[sizeof p.quote.szMmid - 1] = 0;
    return p;
}
