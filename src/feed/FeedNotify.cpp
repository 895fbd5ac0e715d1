// After a full record is stored: what changed, the derived values, the feed event the
// subscribers read, and their notification. Also the feed layer's diagnostic lines.
//
// Subscribers may register symbols while they are called, which can move the quote records:
// every step re-reads its record by index after a notification.
#include "feed/Feed.h"
#include "feed/FeedText.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

tdFeedEvent g_FeedEvent;
uint8_t bFeedPrint;
extern FILE* g_pCspLog;

static inline uint32_t Bit(char c) { return LetterBit(c); }

static void SetLetter(char* pText, char c)
{
    pText[0] = c;
    pText[1] = 0;
}

void FillEventDate(const tdQBufRec* q)
{
    if (q->t1.tm_year <= 0) {
        g_FeedEvent.nDay = 1;
        g_FeedEvent.nMonth = 2;
        g_FeedEvent.nYear = 2000;
    } else {
        g_FeedEvent.nDay = q->t1.tm_mday;
        g_FeedEvent.nMonth = q->t1.tm_mon + 1;
        g_FeedEvent.nYear = q->t1.tm_year;
    }
}

// A trade's time and date into its record (compiled into the trade's publication).
static inline __attribute__((always_inline)) void SetTradeDate(tdQBufRec* q)
{
    q->t1 = g_RecordTime;
    // Every trade of a session carries the same date: its day number is computed once a day.
    static int32_t s_nYear = -1, s_nMonth = -1, s_nDay = -1, s_nDayNumber = 0;
    if (q->t1.tm_year != s_nYear || q->t1.tm_mon != s_nMonth || q->t1.tm_mday != s_nDay) {
        tdDayDate d = {};
        d.nYear = q->t1.tm_year;
        d.nMonth = q->t1.tm_mon + 1;
        d.nDay = q->t1.tm_mday;
        s_nDayNumber = DateToDayNumber(&d);
        s_nYear = q->t1.tm_year;
        s_nMonth = q->t1.tm_mon;
        s_nDay = q->t1.tm_mday;
    }
    q->cDate = s_nDayNumber;
}

// Format, time and date of the event from a record.
static inline __attribute__((always_inline)) void EventFormatAndTime(const tdQBufRec* q)
{
    g_FeedEvent.uiFormat = q->uiFormat;
    g_FeedEvent.nHour = g_RecordTime.tm_hour;
    g_FeedEvent.nMin = g_RecordTime.tm_min;
    g_FeedEvent.nSec = g_RecordTime.tm_sec;
    FillEventDate(q);
}

// CopyText of the record's symbol into the event's, whole words at a time (the record's text
// field lies well inside it).
static void EventSymbol(const tdQBufRec* q)
{
    static_assert(sizeof(g_FeedEvent.szSymbol) % 4 == 0, "the event's symbol, whole words");
    static_assert(offsetof(tdQBufRec, szSymbol) + sizeof(g_FeedEvent.szSymbol) <= sizeof(tdQBufRec),
                  "the words read lie in the record");
    CopyFieldByWords(g_FeedEvent.szSymbol, q->szSymbol, sizeof(g_FeedEvent.szSymbol) - 1);
}

// Symbol, format, time and date of the event from a record.
static void EventHeader(const tdQBufRec* q)
{
    EventSymbol(q);
    EventFormatAndTime(q);
}

static inline int Code(char cLetter) { return cLetter ? cLetter - 'a' : -1; }

// A feed table's name into the event's exchange text: the names lie in zero-filled slots of the
// event text's size, so the whole slot is copied, text and zeros.
static void ExchangeName(const char* pszName)
{
    static_assert(sizeof(g_FeedEvent.szExchange) == FEEDTAB_NAME, "a table's name fills the exchange text");
    memcpy(g_FeedEvent.szExchange, pszName, FEEDTAB_NAME);
}

// Type letter and the letter of the exchange, which becomes its name for types up to 15.
static inline __attribute__((always_inline)) void EventTypeAndExchange(char cLetter)
{
    int nType = g_FeedParse.nType;
    SetLetter(g_FeedEvent.szType, (char)('a' + nType));
    if (nType <= 15)
        ExchangeName(GetExchangeName(nType, Code(cLetter)));
    else
        SetLetter(g_FeedEvent.szExchange, cLetter);
}

// The exchange texts of a record type, given the exchange's name. bTypeNameSet: the exchange
// text holds the type's own name already (what a record without an exchange letter writes there).
static void ExchangeTexts(char cLetter, const char* pszName, bool bTypeNameSet = false)
{
    int nType = g_FeedParse.nType;
    if (cLetter == 0 && !bTypeNameSet)
        CopyText(g_FeedEvent.szExchange, sizeof(g_FeedEvent.szExchange), GetFeedTabName(0, nType));
    switch (nType) {
    case 17: case 19: case 27:
        g_FeedEvent.szExchange[0] = 0;
        CopyText(g_FeedEvent.szType, sizeof(g_FeedEvent.szType), pszName);
        break;
    case 13: case 14: case 15:
        CopyText(g_FeedEvent.szType, sizeof(g_FeedEvent.szType), pszName);
        break;
    case 28:
        SetLetter(g_FeedEvent.szType, ' ');
        CopyText(g_FeedEvent.szExchange, sizeof(g_FeedEvent.szExchange), pszName);
        break;
    case 11: case 22: case 23:
        CopyText(g_FeedEvent.szExchange, sizeof(g_FeedEvent.szExchange), pszName);
        break;
    default: break;
    }
}

void SetEventExchangeTexts(char cLetter) { ExchangeTexts(cLetter, GetExchangeName(g_FeedParse.nType, Code(cLetter))); }

// Both the type and the exchange text become a name: its whole zero-filled slot, the texts' size,
// copied over what they hold.
static inline __attribute__((always_inline)) void NameTexts(const char* pszName)
{
    static_assert(sizeof(g_FeedEvent.szType) == FEEDTAB_NAME && sizeof(g_FeedEvent.szExchange) == FEEDTAB_NAME,
                  "a table's name fills either text");
    memcpy(g_FeedEvent.szType, pszName, FEEDTAB_NAME);
    ExchangeName(pszName);
}

// A trade's type and exchange texts: EventTypeAndExchange, then SetEventExchangeTexts, with the
// exchange's name fetched once. Type 11 ends with the name in the exchange text either way.
static void TradeTypeAndExchange(char cLetter)
{
    int nType = g_FeedParse.nType;
    const char* pszName = GetExchangeName(nType, Code(cLetter));
    SetLetter(g_FeedEvent.szType, (char)('a' + nType));
    if (nType >= 13 && nType <= 15) {
        NameTexts(pszName);
        return;
    }
    if (nType <= 15)
        CopyText(g_FeedEvent.szExchange, sizeof(g_FeedEvent.szExchange), pszName);
    else
        SetLetter(g_FeedEvent.szExchange, cLetter);
    // Without a letter the name is the type's own (GetExchangeName of code -1), just written.
    if (nType != 11) ExchangeTexts(cLetter, pszName, cLetter == 0 && nType <= 15);
}

tdQBufRec* NotifySymbolUpdate(int nIndex)
{
    int t = g_FeedParse.nType;
    bFeedPrint = (g_FeedEvent.nState <= 0 || (g_FeedEvent.nCondition == 20 && t >= 13 && t <= 15)) ? 1 : 0;
    NotifyRecordSubscribers(nIndex);
    g_FeedEvent.nState = FEV_NONE;
    return &QBuf[nIndex];
}

// A region quote from the p/q and r/x fields, or from a regional bid or ask.
static void RegionQuote(int nIndex, int nFlags)
{
    tdQBufRec* q = &QBuf[nIndex];
    int nType = g_FeedParse.nType;
    char cLetter = (nFlags & 1) ? q->cShortCode[1] : q->cShortCode[2];
    Level2Entry& bid = g_Level2Events[0];
    memset(&bid, 0, sizeof(bid));
    uint8_t t[4] = {0, (uint8_t)g_RecordTime.tm_sec, (uint8_t)g_RecordTime.tm_min, (uint8_t)g_RecordTime.tm_hour};
    memcpy(&bid.quoteTime, t, 4);
    bid.flags |= L2F_REGION;
    bid.mmid[0] = cLetter;
    bid.bookLetter = (uint8_t)cLetter;
    SetLetter(g_FeedEvent.szType, (char)('a' + nType));
    SetLetter(g_FeedEvent.szExchange, cLetter);
    if (nType <= 15) {
        const char* pszName = GetExchangeName(nType, Code(cLetter));
        CopyText(g_FeedEvent.szExchange, sizeof(g_FeedEvent.szExchange), pszName);
        // The id holds 7 characters; the full name stays in the event's exchange text.
        CopyText(bid.mmid, sizeof(bid.mmid), pszName);
    } else {
        bid.mmid[0] = 0;
    }
    if (g_FeedParse.uLetters & LETTER_F72) return;
    if (!bid.mmid[0]) return;
    g_Level2Events[1] = bid;
    g_FeedEvent.nAux1 = g_FeedEvent.nAux2 = g_FeedEvent.nAux3 = g_FeedEvent.nAux4 = 0;
    if (q->cBookState < BOOK_COMPLETE) return;
    memset(g_szLevel2UpdateText, 0, sizeof(g_szLevel2UpdateText));
    memcpy(g_szLevel2UpdateText, bid.mmid, 7);
    g_FeedEvent.nState = FEV_REGION;
    ApplyQuoteToLevel2Book(nIndex, nFlags);
}

static void PushTick(tdQBufRec* q, int nPair, bool bChanged)
{
    // A shift register of two-bit pairs: the oldest pairs leave at the top (unsigned arithmetic,
    // so that the shift never overflows).
    if (bChanged || (q->nTickHistory & 3) != nPair)
        q->nTickHistory = (int32_t)((uint32_t)q->nTickHistory * 4u + (uint32_t)nPair);
}

static void QuoteChange(int nIndex)
{
    tdQBufRec* q = &QBuf[nIndex];
    uint32_t L = g_FeedParse.uLetters;
    int nType = g_FeedParse.nType;
    char cRegion = g_FeedParse.cRegion;
    bool bRegional = nType < 11 || nType > 16 || (nType == 16 && cRegion != 'n' && cRegion != 'c');
    int nFlags = 0;
    bool bHeader = false; // the event's symbol, format, time and date are written
    // The record's changed marks as set here (NotifySymbolChanged cleared both), kept apart so
    // that the test below does not read back the two fresh stores: compiled as one wide load,
    // that read cannot be forwarded from them and waits until both are written.
    bool bBid = false, bAsk = false;
    if (L & (Bit('b') | Bit('j'))) {
        g_FeedEvent.nState = FEV_QUOTE;
        // The symbol is already the event's: the record's storing wrote it.
        EventFormatAndTime(q);
        bHeader = true;
        // The ask side writes the same texts over these when its region letter is the same.
        bool bAskSame = (L & (Bit('a') | Bit('k'))) && q->cAskRegion == q->cBidRegion;
        if (!bAskSame) EventTypeAndExchange(q->cBidRegion);
        bool bChanged = q->fBid != q->fPrevBid;
        if (q->cTickInd == 'U') PushTick(q, 3, bChanged);
        else if (q->cTickInd == 'D') PushTick(q, 2, bChanged);
        q->bBidChanged = 1;
        bBid = true;
        if (bRegional) {
            q->fTagPSize = q->fBidsize;
            q->fTagQPrice = q->fBid;
            q->cShortCode[1] = q->cBidRegion;
            nFlags |= 1;
        }
    }
    if (L & (Bit('a') | Bit('k'))) {
        g_FeedEvent.nState = FEV_QUOTE;
        if (!bHeader) EventFormatAndTime(q); // the bid side's header is this one too
        EventTypeAndExchange(q->cAskRegion);
        q->bAskChanged = 1;
        bAsk = true;
        if (bRegional) {
            q->fTagXSize = q->fAsksize;
            q->fTagRPrice = q->fAsk;
            q->cShortCode[2] = q->cAskRegion;
            nFlags |= 2;
        }
    }
    if (bBid || bAsk) {
        q = NotifySymbolUpdate(nIndex);
        q->bBidChanged = q->bAskChanged = 0;
    }
    if (nFlags) RegionQuote(nIndex, nFlags);
}

// What the cast (int)f gives. The 32-bit program's cast switches the x87 rounding mode to
// truncation and back around its store, two control-word loads that the trade path cannot
// afford: there the value is rounded in the current mode and stepped toward zero where that
// went past it (whatever the mode). A value out of range or not a number gives the integer
// indefinite either way, which no step moves.
static inline int WholePart(float f)
{
#if defined(__i386__) && !defined(__SSE_MATH__)
    int n;
    __asm__("fistpl %0" : "=m"(n) : "t"(f) : "st");
    if (f >= 0 ? n > f : n < f) n += f >= 0 ? -1 : 1;
    return n;
#else
    return (int)f;
#endif
}

// The trading unit of a type 17 symbol at a price.
static int TradingUnit(float fPrice) { return fPrice < 0.1f ? 1000 : fPrice < 1.0f ? 500 : 100; }

// bSymbolSet: the event's symbol is this record's already (the record's storing wrote it and
// nothing was notified since).
static void PublishTrade(int nIndex, char cLetter, bool bSymbolSet)
{
    tdQBufRec* q = &QBuf[nIndex];
    int nType = g_FeedParse.nType;
    char cRegion = g_FeedParse.cRegion;
    int nSize = WholePart(q->fLastsize); // the event's and the chart's
    g_FeedEvent.nSize = nSize;
    g_FeedEvent.fPrice = q->fLast;
    g_FeedEvent.nState = FEV_TRADE;
    q->cSalesCondition = 0;
    g_FeedEvent.nCondition = 0;
    q->Name1[0] = 0;
    SetTradeDate(q);
    if (bSymbolSet)
        EventFormatAndTime(q);
    else
        EventHeader(q);
    bool bOddLot = nType == 17 && (cRegion == 't' || cRegion == 'k') &&
                   ((long long)q->fLastsize % TradingUnit(q->fLast)) != 0;
    if (!bOddLot) {
        if (q->fOpen == 0) {
            q->fOpen = q->fHigh = q->fLow = q->fLast;
        } else if (q->fLast > q->fHigh) {
            q->fHigh = q->fLast;
            q->bNewHigh = 1;
        } else if (q->fLast < q->fLow) {
            q->fLow = q->fLast;
            q->bNewLow = 1;
        }
    }
    TradeTypeAndExchange(cLetter);
    if (q->fLast == q->fLastNotified) q->bLastChanged = 0;
    if (q->cExchange == 12) {
        RecordMarketTrade(nIndex);
        q = &QBuf[nIndex];
        nSize = WholePart(q->fLastsize);
    }
    FeedHost()->ChartTrade(nIndex, q->fLast, nSize, g_FeedClock.tm_hour * 60 + g_FeedClock.tm_min);
    if (AppendIntradayBar(q, 0) == 0) return;
    q = NotifySymbolUpdate(nIndex);
    q->bLastChanged = 1;
    q->bNewHigh = q->bNewLow = 0;
    bool bSameSide = (q->fLast > q->fPrev && q->fPrevLast > q->fPrev) || (q->fLast < q->fPrev && q->fPrevLast < q->fPrev);
    q->bPrevCloseCross = bSameSide ? 0 : 1;
    q->fLastNotified = q->fPrevLast = q->fLast;
}

static void Trade(int nIndex)
{
    tdQBufRec* q = &QBuf[nIndex];
    q->fLastRegular = q->fLast;
    q->IIndication = 0;
    if (q->fLast > q->fPrevLast) q->cTickInd = q->cTick = 'U';
    else if (q->fLast < q->fPrevLast) q->cTickInd = q->cTick = 'D';
    int nStamp = FeedHost()->CurrentDayStamp();
    if (q->nDayStamp != nStamp) q->nDayStamp = nStamp;
    if (!(g_FeedParse.uLetters & Bit('i'))) q->fLastsize = 0;
    PublishTrade(nIndex, q->cLastRegion, true);
}

static void FormTTrade(int nIndex)
{
    tdQBufRec* q = &QBuf[nIndex];
    g_FeedEvent.nState = (g_FeedParse.uExtended & FEXT_81) ? FEV_FORMT_F81 : FEV_FORMT_F80;
    g_FeedEvent.nSize = WholePart(q->fFormTSize);
    g_FeedEvent.fPrice = q->fFormTPrice;
    EventHeader(q);
    EventTypeAndExchange(g_FeedParse.cRegion);
    NotifySymbolUpdate(nIndex);
}

static void FormTCondition(int nIndex)
{
    tdQBufRec* q = &QBuf[nIndex];
    int nType = g_FeedParse.nType;
    char cRegion = g_FeedParse.cRegion;
    if (nType == 17) {
        if (q->cSalesCondition == 0) {
            q->fLast = q->fFormTPrice;
            PublishTrade(nIndex, cRegion, false);
            return;
        }
        if (cRegion == 'k') CopyText(q->XChange, sizeof(q->XChange), "VEN");
        if (cRegion == 't') CopyText(q->XChange, sizeof(q->XChange), "TSX");
    }
    g_FeedEvent.nSize = WholePart(q->fFormTSize);
    g_FeedEvent.fPrice = q->fFormTPrice;
    g_FeedEvent.nState = FEV_FORMT_COND;
    g_FeedEvent.nCondition = q->cSalesCondition;
    EventHeader(q);
    EventTypeAndExchange(cRegion);
    if (nType == 17) {
        SetLetter(g_FeedEvent.szExchange, ' ');
        CopyText(g_FeedEvent.szType, sizeof(g_FeedEvent.szType), q->XChange);
    }
    if (q->cSalesCondition == 20 && nType >= 13 && nType <= 15) {
        q->fLast = q->fFormTPrice;
        q->fFormTVolume += q->fFormTSize;
        SetTradeDate(q);
        g_FeedEvent.nHour = q->t1.tm_hour;
        g_FeedEvent.nMin = q->t1.tm_min;
        g_FeedEvent.nSec = q->t1.tm_sec;
        FillEventDate(q);
        if (q->pIntradayBars) AppendIntradayBar(q, 0);
    }
    if (q->fLast > q->fPrevLast) q->cTick = 'U';
    else if (q->fLast < q->fPrevLast) q->cTick = 'D';
    q = NotifySymbolUpdate(nIndex);
    q->fPrevLast = q->fLast;
}

static void IndicatorCodes(int nIndex)
{
    tdQBufRec* q = &QBuf[nIndex];
    int c = q->cExt97;
    if (c < 0) return;
    if (c <= 2) {
        q->Expressbid = c == 1 ? 1 : 0;
        q->bBidChanged = 1;
        q = NotifySymbolUpdate(nIndex);
        q->bBidChanged = 0;
    } else if (c <= 4) {
        q->Expressask = c == 3 ? 1 : 0;
        q->bAskChanged = 1;
        q = NotifySymbolUpdate(nIndex);
        q->bAskChanged = 0;
    } else if (c >= 7 && c <= 12) {
        q->OrderInbalance = (char)c;
    } else if (c == 13) {
        q->IIndication = 1;
    } else if (c == 65) {
        q->cMDXQuoteCon = 0;
    } else {
        static const char kLetters[] = "B??EFGHI"; // 66 to 73; 67 and 68 mean nothing
        if (c >= 66 && c <= 73 && kLetters[c - 66] != '?') q->cMDXQuoteCon = kLetters[c - 66];
    }
}

static void OpenCheck(int nIndex)
{
    tdQBufRec* q = &QBuf[nIndex];
    CopyText(g_FeedEvent.szSymbol, sizeof(g_FeedEvent.szSymbol), q->szSymbol);
    if (q->fOpen == 0 && q->fHigh == 0 && q->fLow == 0) CopyText(q->Name1, sizeof(q->Name1), "<Close>");
    g_FeedEvent.nState = FEV_NONE;
    NotifySymbolUpdate(nIndex);
}

void NotifySymbolChanged(int nIndex)
{
    tdQBufRec* q = &QBuf[nIndex];
    uint32_t L = g_FeedParse.uLetters, E = g_FeedParse.uExtended;
    q->bBidChanged = q->bAskChanged = 0;
    q->bLastChanged = 1;
    g_FeedEvent.szType[1] = 0;
    g_FeedEvent.szExchange[1] = 0;
    char cMark = q->cExchange == 12 ? q->cOptionMark : 0;
    g_Level2Events[0].qualifier[0] = cMark;
    g_Level2Events[1].qualifier[0] = cMark;

    if (L & (Bit('p') | Bit('q') | Bit('r') | Bit('x'))) {
        int nFlags = (((L & Bit('q')) && (L & Bit('p'))) ? 1 : 0) | (((L & Bit('r')) && (L & Bit('x'))) ? 2 : 0);
        if (nFlags) RegionQuote(nIndex, nFlags);
    } else if (L & (Bit('a') | Bit('b') | Bit('j') | Bit('k'))) {
        QuoteChange(nIndex);
    } else if (L & (Bit('i') | Bit('t'))) {
        Trade(nIndex);
    } else if (L & (Bit('h') | Bit('l') | Bit('n') | Bit('o'))) {
        g_FeedEvent.nState = FEV_NONE;
        NotifySymbolUpdate(nIndex);
    }
    // One test for a record without any of these fields (most records).
    if ((L & Bit('f')) && (E & (FEXT_82 | FEXT_97 | FEXT_72 | FEXT_79))) {
        if ((E & FEXT_82) && (E & (FEXT_80 | FEXT_81))) FormTTrade(nIndex);
        if (E & FEXT_97) IndicatorCodes(nIndex);
        if (E & FEXT_72) OpenCheck(nIndex);
        if (E & FEXT_79) FormTCondition(nIndex);
    }
    if (E & (FEXT_22 | FEXT_23 | FEXT_89 | FEXT_61_62)) NotifySymbolUpdate(nIndex);
}

// ---- diagnostics ----

int CspFeedLog(int nType, int nIndex, const char* pszText, bool bError)
{
    if (!bCspTrace && !(bCspLog && g_pCspLog)) return 0;
    const char* pszSymbol = (QBuf && nIndex >= 0 && nIndex < g_nSymbolCapacity) ? QBuf[nIndex].szSymbol : "";
    char line[512];
    snprintf(line, sizeof(line), "// %s %d: Symbol=%.*s %s", bError ? "Err" : "Msg", nType,
             (int)sizeof(QBuf[0].szSymbol), pszSymbol, pszText ? pszText : "");
    if (bCspTrace) FeedHost()->DebugLogLine(bError ? 3 : 2, line);
    if (bCspLog && g_pCspLog) {
        fprintf(g_pCspLog, "%s\r\n", line);
        fflush(g_pCspLog);
    }
    return 0;
}

int CspFeedLogFormat(int nType, int nIndex, int* pnErrors, const char* pszFormat, ...)
{
    char text[400];
    va_list args;
    va_start(args, pszFormat);
    vsnprintf(text, sizeof(text), pszFormat, args);
    va_end(args);
    CspFeedLog(nType, nIndex, text, true);
    if (pnErrors) (*pnErrors)++;
    return -1;
}

int CspFatalError(int nCode) { return CspFeedLogFormat(0, 0, 0, "Fatal Error %d", nCode); }
int CspReportError(int nCode) { return CspFeedLogFormat(0, 0, 0, "Logic Error %d", nCode); }
