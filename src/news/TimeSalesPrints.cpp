// Message 120: the server's answer to a Time and Sales request, print by print into the feed's
// update record and on to the window that asked.
#include "news/TimeSalesPrints.h"

#include <string.h>

#include <algorithm>
#include <vector>

#include "links/LinkDispatch.h"
#include "news/TimeSalesRecords.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"

namespace {

// Handles stay listed until they are unregistered, so IsTimeSalesWindow also asks Windows whether
// the window still exists.
std::vector<HWND> s_Windows;

// The size includes the terminator: longer text is cut to cb - 1 characters, and null is stored as
// empty text.
void SetText(char* pszField, size_t cb, const char* psz) {
    lstrcpynA(pszField, psz ? psz : "", static_cast<int>(cb));
}

// The region text keeps at most 11 characters, the market maker's id 15.
void SetRegion(const char* psz) { SetText(g_FeedEvent.szExchange, 12, psz); }

// A print goes only to a live Time and Sales window: a reused handle reaches nothing else.
void Deliver(HWND hTarget, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // The print travels in the shared g_FeedEvent, not in the message parameters. SendMessageA
    // returns only after the window has handled it, so the next print cannot overwrite the record
    // first; a posted message would lose that guarantee.
    if (hTarget && IsTimeSalesWindow(hTarget)) SendMessageA(hTarget, uMsg, wParam, lParam);
}

const char* ExchangeOfLetter(int nRecordType, char cLetter) {
    // The letters 'a' to 'z' become 0 to 25, so 'c' asks for exchange 2. A capital or any other
    // character falls outside the range and gives empty text.
    int n = static_cast<unsigned char>(cLetter) - 'a';
    if (n < 0 || n > 25) return "";
    const char* psz = GetExchangeName(nRecordType, n);
    return psz ? psz : "";
}

void TradePrint(const TimeSalesAnswer& a, const tdTimeSalesPrint& p, HWND hTarget) {
    int nSize = p.trade.nSize;
    size_t nLen = strlen(a.szSymbol);
    // At most one of these branches applies. Types 13 to 15 carry trade sizes in hundreds, so 5
    // becomes 500; a symbol ending in '#' keeps its size and takes its region from the exchange
    // letter instead.
    if (a.nRecordType >= 13 && a.nRecordType <= 15) {
        nSize *= 100;
    } else if (nLen >= 2 && a.szSymbol[nLen - 1] == '#') {
        SetRegion(ExchangeOfLetter(a.nRecordType, p.trade.cExchange));
    } else if (a.nRecordType == 11 && a.cSuffix == 'k') {
        nSize *= 100;
    }
    g_FeedEvent.nSize = nSize;
    g_FeedEvent.nCondition = static_cast<int16_t>(p.trade.wCondition);
    g_FeedEvent.fPrice = p.trade.fPrice;
    // The time is packed as hhmmss in decimal: 93015 gives hour 9, minute 30 and second 15.
    g_FeedEvent.nHour = p.nTime / 10000;
    g_FeedEvent.nMin = p.nTime % 10000 / 100;
    g_FeedEvent.nSec = p.nTime % 100;
    uint32_t uSale = p.trade.wSaleCondition;
    g_FeedEvent.uSaleCondition = uSale;
    if (uSale > 100) g_FeedEvent.nState = static_cast<int32_t>(uSale);
    // Only six sale conditions reach the window. 8, 108 and 208 keep their own number as the
    // state, while 31, 131 and 231 are all folded into 31. Other values return without a message,
    // although the record has been filled.
    if (uSale == 8 || uSale == 108 || uSale == 208) g_FeedEvent.nState = static_cast<int32_t>(uSale);
    else if (uSale == 31 || uSale == 131 || uSale == 231) g_FeedEvent.nState = 31;
    else return;
    Deliver(hTarget, UM_TSPRINT, 0, 0);
}

// One side of a quote print: kinds for conditions 9, 40 and 41 (bid 9, 13, 13; ask 9, 14, 14).
void QuoteSide(const TimeSalesAnswer& a, const tdTimeSalesPrint& p, bool bBid, HWND hTarget) {
    float fPrice = bBid ? p.quote.fBid : p.quote.fAsk;
    int nSize = bBid ? p.quote.nBidSize : p.quote.nAskSize;
    // The other side is zeroed so that one message describes a single side and holds nothing from
    // the side sent before.
    g_FeedEvent.fBid = bBid ? fPrice : 0;
    g_FeedEvent.nBidSize = bBid ? nSize : 0;
    g_FeedEvent.fAsk = bBid ? 0 : fPrice;
    g_FeedEvent.nAskSize = bBid ? 0 : nSize;
    int nCond = p.quote.wQuoteCondition;
    g_FeedEvent.nCondition = static_cast<int16_t>(nCond);
    size_t nLen = strlen(a.szSymbol);
    bool bOption = nLen > 0 && a.szSymbol[nLen - 1] == '#';
    // The size is already in the record, so the scaling below works on the stored field of this
    // side.
    int* pnSize = bBid ? &g_FeedEvent.nBidSize : &g_FeedEvent.nAskSize;
    if (nCond == 9) {
        g_FeedEvent.nState = 9;
        if (a.nRecordType >= 13 && a.nRecordType <= 15) *pnSize *= 100;
    } else if (nCond == 40) {
        g_FeedEvent.nState = bBid ? 13 : 14;
        if (!bOption) *pnSize *= 100;
        // The id is copied from the region field, so it has that field's shorter limit. For types
        // above 15 the id stays empty, as HandleTimeSalesMessage left it.
        if (a.nRecordType <= 15) {
            const char* pszName = ExchangeOfLetter(a.nRecordType, p.quote.cExchange);
            SetRegion(pszName);
            SetText(g_FeedEvent.szMmid, sizeof g_FeedEvent.szMmid, g_FeedEvent.szExchange);
        }
    } else {
        // QuotePrint lets through only 9, 40 and 41, so this branch is condition 41: the size goes
        // out unscaled and the id comes from the print itself.
        g_FeedEvent.nState = bBid ? 13 : 14;
        SetText(g_FeedEvent.szMmid, sizeof g_FeedEvent.szMmid, p.quote.szMmid);
    }
    Deliver(hTarget, UM_TSPRINT, 0, 0);
}

void QuotePrint(const TimeSalesAnswer& a, const tdTimeSalesPrint& p, HWND hTarget) {
    g_FeedEvent.nHour = p.nTime / 10000;
    g_FeedEvent.nMin = p.nTime % 10000 / 100;
    g_FeedEvent.nSec = p.nTime % 100;
    int nCond = p.quote.wQuoteCondition;
    if (nCond != 9 && nCond != 40 && nCond != 41) return;
    // A price of zero means the side is absent. A print with both prices sends two messages, the
    // bid first; one with a bid of 10.5 and an ask of 0 sends only the bid.
    if (p.quote.fBid != 0) QuoteSide(a, p, true, hTarget);
    if (p.quote.fAsk != 0) QuoteSide(a, p, false, hTarget);
}

} // namespace

void RegisterTimeSalesWindow(HWND hWnd) {
    // Null and handles already listed are ignored, so repeated registration does no harm.
    if (hWnd && std::find(s_Windows.begin(), s_Windows.end(), hWnd) == s_Windows.end()) s_Windows.push_back(hWnd);
}

void UnregisterTimeSalesWindow(HWND hWnd) {
    s_Windows.erase(std::remove(s_Windows.begin(), s_Windows.end(), hWnd), s_Windows.end());
}

bool IsTimeSalesWindow(HWND hWnd) {
    // All tests must pass, the listing as well as the window's existence, because Windows can give
    // a destroyed window's handle to a new one.
    if (!hWnd || !IsWindow(hWnd) || std::find(s_Windows.begin(), s_Windows.end(), hWnd) == s_Windows.end()) return false;
    // Where the frame's view registry is there, the window is registered as a Time and Sales view.
    return !g_Host.pfnViewTypeOf || g_Host.pfnViewTypeOf(hWnd) == TS_VIEW_TYPE;
}

// Both fields are cleared first so that nothing carries over from the previous print. It has to
// run before TradePrint and QuotePrint, which may put an exchange name over the region set here.
void SetMarketCodeOfType(int nRecordType, char cSuffix) {
    g_FeedEvent.szType[0] = 0;
    g_FeedEvent.szExchange[0] = 0;
    const char* psz = "";
    if (nRecordType == 11 && cSuffix == 'k') {
        psz = "l";
        SetRegion("OTCBB");
    } else if (nRecordType == 13) psz = "n";
    else if (nRecordType == 14) psz = "o";
    else if (nRecordType == 15) psz = "p";
    else if (nRecordType == 17) psz = "t";
    SetText(g_FeedEvent.szType, 6, psz);
}

int HandleTimeSalesMessage(const void* pBody, int nLength) {
    TimeSalesAnswer a;
    // An answer too short to decode is logged and dropped before the shared record is touched.
    if (!DecodeTimeSalesAnswer(pBody, nLength, &a)) {
        LogEvent("Time and sales: message 120 of %d bytes is shorter than its head", nLength);
        return 0;
    }
    if (a.nPrints < a.nClaimed)
        LogEvent("Time and sales: message 120 claims %d prints, its %d bytes hold %d", a.nClaimed, nLength, a.nPrints);
    // SubscribeSymbol gets a copy, so the decoded symbol used for each print below stays unchanged
    // whatever the call does with its buffer.
    char szSymbol[sizeof a.szSymbol];
    memcpy(szSymbol, a.szSymbol, sizeof szSymbol);
    int nIndex = SubscribeSymbol(szSymbol);
    if (IsSymbolIndex(nIndex)) {
        g_FeedEvent.uiFormat = QBuf[nIndex].uiFormat;
        FillEventDate(&QBuf[nIndex]);
    } else {
        // Without a symbol index there is no quote record to take a date from, so the fixed date 1
        // February 2000 is used.
        g_FeedEvent.nDay = 1;
        g_FeedEvent.nMonth = 2;
        g_FeedEvent.nYear = 2000;
    }
    // The answer carries the window handle as a number, which is widened to pointer size before
    // the cast. An unknown window is only logged: the prints are still worked through, and Deliver
    // drops each message.
    HWND hTarget = reinterpret_cast<HWND>(static_cast<UINT_PTR>(a.hTarget));
    if (a.hTarget && !IsTimeSalesWindow(hTarget))
        LogEvent("Time and sales: message 120 for window %08X, which is no Time and Sales window", a.hTarget);
    for (int i = 0; i < a.nPrints; ++i) {
        tdTimeSalesPrint p = TimeSalesAnswerPrint(a, i);
        // The record is shared by all prints, so the id, market code, region and symbol are set
        // afresh for each one before its kind is handled.
        g_FeedEvent.szMmid[0] = 0;
        SetMarketCodeOfType(a.nRecordType, a.cSuffix);
        SetText(g_FeedEvent.szSymbol, sizeof g_FeedEvent.szSymbol, a.szSymbol);
        if (p.cKind == TS_PRINT_TRADE) TradePrint(a, p, hTarget);
        else if (p.cKind == TS_PRINT_QUOTE) QuotePrint(a, p, hTarget);
    }
    if (a.bCopy) SetText(g_szCurrentSymbol, sizeof g_szCurrentSymbol, a.szSymbol);
    if (a.bEnd) {
        if (a.hTarget) {
            // This follows the last print and tells the window that the answer is complete; the -1
            // is no real client size.
            Deliver(hTarget, WM_SIZE, SIZE_RESTORED, -1);
        } else {
            SetText(g_szCurrentSymbol, sizeof g_szCurrentSymbol, a.szSymbol);
            // An answer for no particular window ends with a general symbol update instead. The
            // symbol is a single blank while the update runs and is emptied afterwards.
            g_FeedEvent.nState = FEV_SNAPSHOT;
            SetText(g_FeedEvent.szSymbol, sizeof g_FeedEvent.szSymbol, " ");
            if (IsSymbolIndex(nIndex)) NotifySymbolUpdate(nIndex);
            g_FeedEvent.szSymbol[0] = 0;
        }
    }
    return 0;
}

void OnTimeSalesRecord(const char* pMsg) {
    if (!pMsg) return;
    // The record opens with two 16-bit words, the second being the length of the body that starts
    // at byte 4. The buffer must hold that many bytes after the head. Copying the words out avoids
    // reading them through a misaligned pointer.
    uint16_t w[2];
    memcpy(w, pMsg, sizeof w);
    HandleTimeSalesMessage(pMsg + 4, w[1]);
}

void InstallTimeSalesPump() { SetPumpHandler(MSG_TIME_SALES, OnTimeSalesRecord); }
