// Market data feed and symbol table: feed records into per-symbol quote records, the symbol
// table, feed requests, quote subscriptions, feed watchers and Level 2 books.
// Dependency rule: the feed core includes only the C runtime and its own headers; it reaches
// links, windows, the record store and the history store through IFeedHost (FeedHost.h).
#ifndef KD_FEED_FEED_H
#define KD_FEED_FEED_H

#include <stdint.h>

#include "feed/FeedHost.h"
#include "feed/QuoteRecord.h"
#include "feed/RecordArray.h"

// ---- calendar day numbers ----
struct tdDayDate {
    int32_t nDayNumber;
    int32_t nYear;
    int32_t nMonth;       // 1 to 12
    int32_t nDay;
    int32_t nWeekday;     // 0 Sunday to 6 Saturday; 7 when a conversion to a number failed
    int32_t nDaysInMonth; // filled by DayNumberToDate only
};
static_assert(sizeof(tdDayDate) == 24, "tdDayDate");
int DateToDayNumber(tdDayDate* pDate);
void DayNumberToDate(tdDayDate* pDate);

// ---- exchange and condition code tables ("feed.tab") ----
enum { FEEDTAB_TABLES = 16, FEEDTAB_CODES = 32, FEEDTAB_NAME = 32 };
int LoadFeedTab();
void ResetFeedTab(); // forgets the tables (tests, and a new installation directory)
// Every name returned lies in FEEDTAB_NAME bytes, zero-filled after its text (an unknown code's
// name too): it can be copied whole words at a time.
const char* GetFeedTabName(int nTable, int nCode);
const char* GetOptionExchangeName(int nCode);
const char* GetNyseRegionName(int nCode);
const char* GetMarketMakerName(int nCode);
const char* GetIndexExchangeName(int nCode);
const char* LookupStreetExchangeName(int nCode);
const char* GetCbotExchangeName(int nCode);
const char* GetCmeExchangeName(int nCode);
const char* GetMidamExchangeName(int nCode);
const char* GetNyseConditionName(int nCode);
const char* GetNasdaqConditionName(int nCode);
const char* GetIntl1ExchangeName(int nCode);
const char* GetIntl2ExchangeName(int nCode);
const char* GetIntl3ExchangeName(int nCode);
const char* GetIntl4ExchangeName(int nCode);
const char* GetBookExchangeName(int nCode);
// The name of an exchange code (-1: none) of a record type: from the type's table, or the type's
// own name in the stock table. Types under EXCHANGE_NAME_TYPES and codes up to FEEDTAB_CODES are
// answered from a table of the names, made when the tables are loaded (every quote asks).
enum { EXCHANGE_NAME_TYPES = 32 };
const char* FindExchangeName(int nRecordType, int nCode);
extern const char* const* g_ppExchangeNames; // [type][code + 1], null while the tables are not loaded
inline const char* GetExchangeName(int nRecordType, int nCode)
{
    if (g_ppExchangeNames && (unsigned)nRecordType < EXCHANGE_NAME_TYPES && nCode >= -1 && nCode < FEEDTAB_CODES)
        return g_ppExchangeNames[nRecordType * (FEEDTAB_CODES + 1) + nCode + 1];
    return FindExchangeName(nRecordType, nCode);
}
int FormatCodeToFlags(int nFormatCode);
// A symbol's price display format: the record's own, or, until a snapshot or the contract's
// description gives it, the one its records' price code implies; 0 when neither is known (or the
// index is no symbol's).
uint32_t SymbolPriceFormat(int nSymbol);

// ---- symbol table and quote records ----
extern tdQBufRec* QBuf;
extern tdQExtRec* QExt;
extern uint8_t* g_pChartBlocks[3]; // three 256-byte blocks per symbol
extern int g_nSymbolCapacity;
extern int g_nSymbolNodes;         // last node in use (1 after start-up)
extern int g_nSymbolsAdded;        // symbols added by SubscribeSymbol
int InitSymbolTable();
int GrowSymbolTable();
void FreeSymbolTable();
int FindSymbol(const char* pszText, int nKey);        // index + 1, 0 when absent
int LookupSymbolIndex(const char* pszText, int nKey); // index, 0 when absent
// FindSymbol(text, 0) for a text of nLen characters (31 at most) in padded form (NodeIndex.h):
// the text, its zero and zeros to the end of its last four-byte word.
int FindPaddedSymbol(const char* pPadded, int nLen);
// FindPaddedSymbol with the text's first eight bytes in hand (the first four, zero-extended, for
// a text of three characters or less), as the record parse builds them.
int FindSymbolByHead(const char* pPadded, int nLen, uint64_t uHead);
// The node last found when its key is 0 and no node has been added, no record reset and no
// record moved since (a record's symbol text is written only then), else 0: FindSymbol of that
// record's own text with key 0 answers this node at once. Code that writes a record's symbol
// text elsewhere calls SymbolTextsChanged.
extern int g_nLastPlainSymbol;
// Moves on (never to 0) with every SymbolTextsChanged: a record whose symbol text was read while
// the stamp stood at a value still has that text while it does.
extern uint32_t g_uSymbolTextStamp;
// A record's symbol text may have changed (a node added, a record reset, the records moved):
// clears g_nLastPlainSymbol and moves g_uSymbolTextStamp on.
void SymbolTextsChanged();
int AddSymbol(const char* pszText, int nKey);         // new index (no duplicate check)
int ClearQuoteRecord(int nIndex);
void SetSymbolProductKind(int nIndex, const char* pszText, int nRecordType, char cRegion);
void SetSymbolNote(int nIndex, const char* pszText, uint8_t cA, uint8_t cB);
int SubscribeFeedSymbol(const char* pszText);
int SymbolTreeHeight(); // for tests: longest path from the root
inline bool IsSymbolIndex(int n) { return n > 0 && n < g_nSymbolNodes && QBuf; }

// ---- feed records ----
struct tdFeedField {
    tdQBufRec* pQuote;
    char cTag;
    uint8_t nIndex;
    char cTag2;
    uint8_t nSetter; // the field's entry in the field-tag table, set by the parse (0 for the header)
    char* pValue;
    uint16_t nValueLen;
    uint16_t nCount;
    uint32_t uLetterMask;
};
enum { FEED_MAX_FIELDS = 256 };
extern tdFeedField g_FeedFields[FEED_MAX_FIELDS];

// Results of the last parse.
struct tdFeedParse {
    int nCount;
    int nType;
    char cRegion;
    uint32_t uLetters;  // bit (letter - 'a'); bit 26 is f72
    uint32_t uExtended; // FEXT_* bits
};
extern tdFeedParse g_FeedParse;

enum {
    FEXT_72 = 0x1, FEXT_80 = 0x2, FEXT_81 = 0x4, FEXT_82 = 0x10, FEXT_97 = 0x20, FEXT_67 = 0x40,
    FEXT_66 = 0x100, FEXT_95 = 0x200, FEXT_96 = 0x400, FEXT_77 = 0x1000, FEXT_78 = 0x2000,
    FEXT_79 = 0x4000, FEXT_22 = 0x10000, FEXT_23 = 0x20000, FEXT_89 = 0x40000,
    FEXT_61_62 = 0x400000
};
inline uint32_t LetterBit(char c) { return 1u << (c - 'a'); }
enum { LETTER_F72 = 1u << 26 };

// Developer switches and counters. bCspOnePass (on unless cleared) lets quotes and trades take
// the one-pass parse and store; cleared, every record takes the general path, so that the two
// can be compared.
extern uint8_t bCspReplay, bCspLog, bCspTrace, bCspPause, bCspOnePass;
extern int nCspRecords, nCspEmptyValues, nCspRefused;

int CspBuildFieldTable();
void CspFreeFieldTable();
int CspParseRecord(char* pRecord, int nLen);
int CspStoreFields(int nIndex, int nCount);
void CspProcessRecord(char* pRecord, int nLen);
void CspUpdateSymbol(int nIndex, int nCount);
void CspSetFeedClock(const char* pRecord, int nLen);
void CspWriteRecordLog(const char* pRecord, int nLen);
void ResetDayValues(tdQBufRec* pRec);
void CspCloseReplay();
// Decodes a price text as the feed does for a quote record (null: plain decimal); false when
// the text is refused. Exposed for the feed's own tests and the benchmark.
bool CspDecodePrice(const char* pText, int nLen, const tdQBufRec* pRec, float* pOut);

// The feed clock: set by the server's time hack and by type 31 records, ticked each second.
extern tdTradeTime g_FeedClock;
// The record time: nine integers in t1's order, from the feed clock and the z field.
extern tdTradeTime g_RecordTime;
extern int g_nCurrentSymbol;
extern bool g_bUpdateMode;
// True after a full record, a new symbol or an open; false while a tick update notifies (the
// quote page rows fill their contract cells only while it is true).
extern bool g_bFeedFullUpdate;
extern char g_szCurrentSymbol[SYMBOL_NAME_CHARS + 2]; // 31 characters and an option's "#"

// ---- update notification and feed events ----
struct tdFeedEvent {
    int32_t nSize;
    int32_t nState;
    uint32_t uiFormat;
    float fPrice;
    int32_t nSec, nMin, nHour;
    int32_t nDay, nMonth, nYear;
    int32_t nAux1, nAux2, nAux3, nAux4;
    char szSymbol[32];
    char szType[32];
    char szExchange[32];
    int16_t nCondition;
    // The best quote or market maker's quote of a print, its market maker and its 32-bit sale
    // condition (the time and sales prints).
    float fBid;
    float fAsk;
    int32_t nBidSize;
    int32_t nAskSize;
    char szMmid[16];
    uint32_t uSaleCondition;
};
enum {
    FEV_NONE = -1, FEV_TRADE = 0, FEV_FORMT_F80 = 1, FEV_QUOTE = 10, FEV_BOOK_BID = 13,
    FEV_BOOK_ASK = 14, FEV_FORMT_COND = 15, FEV_FORMT_F81 = 17, FEV_CONDITION = 18,
    FEV_BOOK_ROW = 19, FEV_REGION = 20, FEV_SNAPSHOT = 30
};
extern tdFeedEvent g_FeedEvent;
extern uint8_t bFeedPrint;
// What a full record changed, notified; the event's symbol is the record's already (both ways
// of storing a record write it, from the text they found the record by).
void NotifySymbolChanged(int nIndex);
tdQBufRec* NotifySymbolUpdate(int nIndex);
void SetEventExchangeTexts(char cLetter);
void FillEventDate(const tdQBufRec* pRec);
int CspFeedLog(int nType, int nIndex, const char* pszText, bool bError);
int CspFeedLogFormat(int nType, int nIndex, int* pnErrors, const char* pszFormat, ...)
    __attribute__((format(printf, 4, 5)));
int CspFatalError(int nCode);
int CspReportError(int nCode);

// ---- history store entry points (the store itself is a later piece of work) ----
int InitSymbolSlot(int nIndex, const char* pszText);
int CloseSymbolDay(tdQBufRec* pRec);
int AppendIntradayBar(tdQBufRec* pRec, int nSummary);
extern char DailyHistoryExtension[16];

// ---- quote subscriptions ----
typedef int(__cdecl* QuoteCallback)(intptr_t nUser, int nKey1, int nKey2, int nKey3);
struct QuoteKeyNode {
    int32_t left;
    int32_t right;
    uint16_t qualifier;
    int16_t red;
    char text[20];
};
static_assert(sizeof(QuoteKeyNode) == 32, "QuoteKeyNode");
struct QuoteSubscription {
    int32_t key;
    int32_t previous;
    int32_t next;
    QuoteCallback callback;
    intptr_t user;
    int32_t key1, key2, key3;
};
#if KD_POINTERS_4
static_assert(sizeof(QuoteSubscription) == 32, "QuoteSubscription");
#endif
extern QuoteKeyNode* g_pQuoteKeys;
extern int32_t* g_pQuoteHeads;
extern QuoteSubscription* g_pQuoteSubs;
extern int g_nQuoteSubCount;
void SubscribeQuote(const char* pszText, uint16_t nQual, QuoteCallback pfn, intptr_t nUser,
                    int nKey1, int nKey2, int nKey3);
void UnsubscribeQuote(const char* pszText, uint16_t nQual, QuoteCallback pfn, intptr_t nUser,
                      int nKey1, int nKey2, int nKey3);
void UnsubscribeAllQuotes(intptr_t nUser);
void NotifyQuoteSubscribers(const char* pszText, uint16_t nQual);
// NotifyQuoteSubscribers(QBuf[nIndex].szSymbol, 0) for a symbol index (its key is remembered).
void NotifyRecordSubscribers(int nIndex);
void NotifyQuoteChain(int nNode);
int GetQuoteChainHead(const char* pszText, uint16_t nQual);
int FindQuoteSubscriptionKey(const char* pszText, uint16_t nQual, intptr_t nUser);
int FindQuoteKey(const char* pszText, uint16_t nQual);
int AddQuoteKey(const char* pszText, uint16_t nQual);
int QuoteKeyCapacity();
int QuoteSubCapacity();
void FreeQuoteKeys();
void FreeQuoteSubscriptions();

// ---- symbol subscription and text utilities ----
extern int g_nActiveHead;       // registered-symbol list, -1 when empty
extern bool g_bMuteRegistration; // set while feed handlers register symbols named by records
extern bool g_bPlaylistAll;
enum { SUBSCRIBE_CHARS = 19 }; // a registration's text, cut to this
int SubscribeSymbol(char* pszText);
// SubscribeSymbol(pszText) for the text of symbol index nIndex, without its look-up when the
// symbol is already registered and steady (the notification after every record calls it). The
// text is nLen characters long, in a buffer of SUBSCRIBE_CHARS + 1 bytes at least.
inline int RenewSymbol(int nIndex, char* pszText, int nLen)
{
    // Subscribe would find the symbol at once and leave it as it is: registered, requested, on
    // the active list, unmarked by the sweep and (when every symbol plays) playing.
    // A text of SUBSCRIBE_CHARS characters at most, of that node: nIndex is a symbol index.
    if (nIndex > 0 && nIndex + 1 == g_nLastPlainSymbol && (unsigned)nLen <= SUBSCRIBE_CHARS && pszText &&
        (signed char)pszText[0] > 0) {
        const tdQBufRec& q = QBuf[nIndex];
        if (q.nSweepMark == 0 && q.nRegState == REG_ACTIVE && q.nReRegWord1 == 0 && q.nReRegWord2 == 0 &&
            q.bSubscribed && q.nNextActive != 0 && (!g_bPlaylistAll || q.play == 1))
            return nIndex;
    }
    return SubscribeSymbol(pszText);
}
int AddQuoteTask(int nIndex, QuoteCallback pfn, intptr_t nUser, int nIgnored, int nKey3);
int RemoveQuoteTask(int nIndex, QuoteCallback pfn, intptr_t nUser, int nIgnored, int nKey3);
float GetEffectiveBid(int nIndex);
float GetEffectiveAsk(int nIndex);
int RequestSymbolFlags(int nIndex, int nWhich, const char* pszAccount, const char* pszDomain);
int SubscribeAccountValues();
void TickFeedClock();
char* TrimLeft(char* pszText);
char* TrimRight(char* pszText);
char* PadText(char* pszText, int nLen);
char* InsertText(const char* pszPiece, char* pszText, int nPos);
int CheckPriceText(char* pszText);
double PriceTextToNumber(char* pszText, int* pnError);
double SymbolPriceTextToNumber(char* pszText, int* pnError, int nIndex);

// ---- feed requests ----
struct tdRequestRec {
    uint16_t nType;
    uint16_t nLength;   // 128
    char szSymbol[80];  // or a data block (types 13 and 38)
    char szText2[20];
    int32_t nValueA;
    int32_t nValueB;
    int32_t nValueC;
    int32_t nValueD;    // data length of type 38
    int32_t nValueE;    // flags
    int32_t nIndex;
    int32_t nIndex2;
};
static_assert(sizeof(tdRequestRec) == 132, "tdRequestRec");
static_assert(offsetof(tdRequestRec, szSymbol) == 4, "tdRequestRec.szSymbol");
static_assert(offsetof(tdRequestRec, szText2) == 84, "tdRequestRec.szText2");
static_assert(offsetof(tdRequestRec, nValueA) == 104, "tdRequestRec.nValueA");
static_assert(offsetof(tdRequestRec, nValueB) == 108, "tdRequestRec.nValueB");
static_assert(offsetof(tdRequestRec, nValueC) == 112, "tdRequestRec.nValueC");
static_assert(offsetof(tdRequestRec, nValueD) == 116, "tdRequestRec.nValueD");
static_assert(offsetof(tdRequestRec, nValueE) == 120, "tdRequestRec.nValueE");
static_assert(offsetof(tdRequestRec, nIndex) == 124, "tdRequestRec.nIndex");
static_assert(offsetof(tdRequestRec, nIndex2) == 128, "tdRequestRec.nIndex2");

enum { FEED_SLOT = 0, MONITOR_SLOT = 9 };
// The prepared-message sender (the link layer's SendFramedMessage): a packet {16-bit type,
// 16-bit body length, body} of at most 132 bytes on a slot.
typedef int (*FeedSendFn)(const void* pPacket, int nSlot);
void SetFeedRequestSender(FeedSendFn pfn);
int BuildFeedRequest(int nIndex, int nType, const void* pSource, const void* pArgument,
                     int nValue);
int SendSymbolRequest(int nType, const char* pszText);
int SendPreparedRequest(int nType, tdRequestRec* pRec);
int SendSymbolIndexRequest(int nType, int nIndex);
int SendSymbolValueRequest(int nType, int nIndex, int nNumber);
int RequestUnderlyingHistory(int nType, int nIndex);
int RequestFeedHistory(int nValue, int nIndex);
int RequestOptionChain(int nIndex);
int RequestPseudoSymbol(int nIndex);
int RequestOptionRoot(int nIndex);
// Asks the feed for the option symbol of a spread leg (request 65): the root (7 characters),
// expiration yyyymmdd, strike, 'P' or 'C', the asking window and its entry number, which the
// answer (67 or 68) names again.
int RequestSpreadLegSymbol(const char* pszRoot, int nExpiration, float fStrike, char cPutCall, uintptr_t hWindow, int nEntry);
int RequestCurrencyValue(int nValue);
int SendSymbolFlagBits(int nValue, int nIndex, int b, int c, int d);
int RequestFeedData(int nKind, const char* pszText, int nExtra);
extern int g_nHistoryLength;  // the program's history length setting
extern bool g_bChainSetting;  // option chain setting shared with the option windows

// The feed layer's pre-dispatch of one framed message (header included): 0 handled, -1 not.
// The message must be writable with one spare byte after it, as the quote queue keeps them:
// records are parsed in place (the link layer's hook type takes it as const).
int CspFirstDispatch(const char* pMsg);
// Messages the pump dispatches itself whose handlers belong to the feed (type masked 0x7FF).
int FeedPumpDispatch(char* pMsg);
void HandleSymbolRefresh(char* pBody, int nLen);

// ---- feed start-up ----
int CspInit(FeedSendFn pfnSend);
int CspShutdown();
bool CspStarted();

// ---- feed watchers ----
typedef int(__cdecl* WatcherCallback)(intptr_t nUser, int nEvent, int nKey1, int nKey2);
struct FeedWatcher {
    int32_t symbol;
    int32_t previous;
    int32_t next;
    WatcherCallback callback; // null for a window watcher; WATCHER_REMOVED once removed
    intptr_t user;
    int32_t kind;
    int32_t key1;
    int32_t key2;
};
#if KD_POINTERS_4
static_assert(sizeof(FeedWatcher) == 32, "FeedWatcher");
#endif
#define WATCHER_REMOVED ((WatcherCallback)(intptr_t)-1)
extern RecordArray* g_pFeedWatchers;
extern int g_nLevel2Watchers;
int AddLevel2Watcher(int nSymbol, WatcherCallback pfn, intptr_t nUser, int nKind, int nKey1,
                     int nKey2);
int RemoveLevel2Watcher(int nSymbol, WatcherCallback pfn, intptr_t nUser, int nKind, int nKey1,
                        int nKey2);
int RemoveLevel2Watchers(intptr_t nUser);
int FindLevel2Watcher(int nSymbol, WatcherCallback pfn, intptr_t nUser, int nKind, int nKey1,
                      int nKey2);
int NotifyLevel2Watchers(int nSymbol, int nEvent, intptr_t nUserFilter);

// ---- Level 2 books ----
// One quote of a Level 2 book, and a market's trade tally (pTradeBook): the layout of the
// montage's row, which shows these records as they are.
struct Level2Entry {
    // The second name of each field is the montage's (its column declarations use them).
    union {
        struct {
            uint8_t event; // 1 deleted, 2 added or changed, 3 book cleared, 8 snapshot complete
            uint8_t tick;  // 1 rose, 255 fell
            uint8_t side;  // 1 bid, 2 ask, 4 a trade tally
            uint8_t abPad3;
        };
        int32_t iDiv100;
    };
    union {
        char venue[16];  // [10] holds the fourth character of the id
        char szMMID[16]; // the name shown
    };
    union { float price; float fPrice; };
    union { int32_t size; int32_t iSize; }; // the montage's row: the size as shown
    union {
        char route[16];
        char szMMIDAlt[16]; // the alternate book name
    };
    union {
        uint8_t abRow44[16]; // the montage's condition and time text columns; the feed leaves them
        struct {
            int32_t iCondition;
            char szTime[12]; // "hh:mm:ss", written by the montage into its own row
        };
    };
    union {
        uint32_t quoteTime; // byte 1 second, byte 2 minute, byte 3 hour
        uint32_t iTime;
    };
    union {
        char mmid[8];  // 7 characters and the zero; a tally's market code
        char cMMID[8]; // the montage's row key
    };
    union {
        struct {
            char qualifier[7];
            uint8_t bookLetter; // a tally's market letter; an option quote's exchange letter
        };
        char szCondition[8];
    };
    union {
        int32_t redibk;  // a quote's venue mark
        int32_t nTicks;  // a tally's trade count (tallies are never venue-decoded)
    };
    int32_t lVolume;     // a tally's volume
    union {
        struct {
            uint8_t flags; // L2F_*
            uint8_t venueBits;
            uint8_t venueBits2;
            uint8_t abPad91;
        };
        uint32_t iFlags; // the four bytes as one word (L2F_* and the word's L2W_* bits)
    };
    union {
        uint32_t spare;
        uint32_t dwLocals; // the montage's own: colour index, lot divisor, tier, two decimals
    };
};
static_assert(sizeof(Level2Entry) == 96, "Level2Entry is 96 bytes");
static_assert(offsetof(Level2Entry, event) == 0, "Level2Entry.event");
static_assert(offsetof(Level2Entry, tick) == 1, "Level2Entry.tick");
static_assert(offsetof(Level2Entry, side) == 2, "Level2Entry.side");
static_assert(offsetof(Level2Entry, venue) == 4, "Level2Entry.venue");
static_assert(offsetof(Level2Entry, price) == 20, "Level2Entry.price");
static_assert(offsetof(Level2Entry, size) == 24, "Level2Entry.size");
static_assert(offsetof(Level2Entry, route) == 28, "Level2Entry.route");
static_assert(offsetof(Level2Entry, abRow44) == 44, "Level2Entry.abRow44");
static_assert(offsetof(Level2Entry, quoteTime) == 60, "Level2Entry.quoteTime");
static_assert(offsetof(Level2Entry, mmid) == 64, "Level2Entry.mmid");
static_assert(offsetof(Level2Entry, qualifier) == 72, "Level2Entry.qualifier");
static_assert(offsetof(Level2Entry, bookLetter) == 79, "Level2Entry.bookLetter");
static_assert(offsetof(Level2Entry, redibk) == 80, "Level2Entry.redibk");
static_assert(offsetof(Level2Entry, nTicks) == 80, "Level2Entry.nTicks");
static_assert(offsetof(Level2Entry, lVolume) == 84, "Level2Entry.lVolume");
static_assert(offsetof(Level2Entry, flags) == 88, "Level2Entry.flags");
static_assert(offsetof(Level2Entry, venueBits) == 89, "Level2Entry.venueBits");
static_assert(offsetof(Level2Entry, venueBits2) == 90, "Level2Entry.venueBits2");
static_assert(offsetof(Level2Entry, spare) == 92, "Level2Entry.spare");
static_assert(offsetof(Level2Entry, iDiv100) == 0, "Level2Entry.iDiv100");
static_assert(offsetof(Level2Entry, szMMID) == 4, "Level2Entry.szMMID");
static_assert(offsetof(Level2Entry, fPrice) == 20, "Level2Entry.fPrice");
static_assert(offsetof(Level2Entry, iSize) == 24, "Level2Entry.iSize");
static_assert(offsetof(Level2Entry, szMMIDAlt) == 28, "Level2Entry.szMMIDAlt");
static_assert(offsetof(Level2Entry, iCondition) == 44, "Level2Entry.iCondition");
static_assert(offsetof(Level2Entry, szTime) == 48, "Level2Entry.szTime");
static_assert(offsetof(Level2Entry, iTime) == 60, "Level2Entry.iTime");
static_assert(offsetof(Level2Entry, cMMID) == 64, "Level2Entry.cMMID");
static_assert(offsetof(Level2Entry, szCondition) == 72, "Level2Entry.szCondition");
static_assert(offsetof(Level2Entry, iFlags) == 88, "Level2Entry.iFlags");
static_assert(offsetof(Level2Entry, dwLocals) == 92, "Level2Entry.dwLocals");
enum {
    L2F_VENUE = 0x01, L2F_QUAL_K = 0x02, L2F_UPPER2 = 0x08, L2F_LEVEL = 0x20, L2F_REGION = 0x40,
    L2F_SEEN = 0x80
};
// The flag word's montage bits: L2F_QUAL_K (0x02) is a closed quote; the rest are set by the
// montage itself (own orders and highlighting) or by peers that mark their quotes.
enum : uint32_t {
    L2W_ECN = 0x01, L2W_CLOSED = 0x02, L2W_HIGHLIGHT = 0x04, L2W_OWN = 0x10, L2W_LEVEL = 0x20,
    L2W_REGION = 0x40, L2W_HIDDENKIND = 0x4000, L2W_SPECIAL = 0x8000, L2W_NYLQ = 0x80000
};
enum { L2SIDE_BID = 1, L2SIDE_ASK = 2, L2SIDE_TRADE = 4 };
enum { L2EV_DELETED = 1, L2EV_CHANGED = 2, L2EV_CLEARED = 3, L2EV_COMPLETE = 8 };
// The current Level 2 event records: bid, ask and the third book.
extern Level2Entry g_Level2Events[3];
// Clears the current event records' event, tick and side, as every notification of watchers
// ends.
inline void ClearLevel2EventMarks()
{
#pragma GCC unroll 3
    for (Level2Entry& e : g_Level2Events) e.event = e.side = e.tick = 0;
}
// NotifyLevel2Watchers for a symbol that nothing watches, nor the symbol it is linked to: it
// only clears the event marks. True when it did so; false leaves the call to be made.
inline bool FeedWatcherListOk()
{
    return g_pFeedWatchers && g_pFeedWatchers->nRecordSize == (int)sizeof(FeedWatcher);
}
inline bool NotifyNoLevel2Watchers(int nSymbol)
{
    if (!FeedWatcherListOk() || !IsSymbolIndex(nSymbol)) return false;
    const tdQBufRec& q = QBuf[nSymbol];
    int nLinked = q.nLinkedSymbol;
    if (q.nWatchHead || (nLinked && IsSymbolIndex(nLinked) && QBuf[nLinked].nWatchHead)) return false;
    ClearLevel2EventMarks();
    return true;
}
extern char g_szLevel2UpdateText[16];
extern int g_nCompleteBooks;
extern int g_nQuotedRows;
// The market's session: 0 regular hours, 1 pre-market, 2 post-market.
extern int g_nMarketHoursState;
int RequestLevel2Book(int nSymbol, intptr_t nUser);
int ReplayLevel2Book(int nSymbol, intptr_t nUser);
int BeginLevel2Book(char* pMsg);
int ApplyLevel2Row(char* pMsg);
int CompleteLevel2Book(char* pMsg);
int CheckLevel2State(char* pMsg);
int VerifyLevel2Row(char* pMsg);
int EndLevel2Audit(char* pMsg);
int ApplyQuoteToLevel2Book(int nSymbol, int nSides);
int PostLevel2Event(int nSymbol, Level2Entry* pEntry);
int RemoveLevel2Entry(int nSymbol, const char* pszId, int nIgnored, int nSide);
bool FreeLevel2Books(int nSymbol);
int Level2BookFind(RecordArray* pBook, const Level2Entry* pEntry, bool bInsert);
int Level2BookApply(RecordArray* pBook, Level2Entry* pEntry);
int Level2BookGet(RecordArray* pBook, int nSlot, Level2Entry* pOut);
void DecodeLevel2Venue(int nSymbol, Level2Entry* pEntry);

// ---- snapshots, descriptions and other fixed feed messages ----
// The quote snapshot of messages 50 and 116 (their first 240 bytes). Wire layout: every field
// at its stated offset; the pads are bytes the feed does not read.
struct Kdmdr {
    int32_t lSymbolId;
    char cExchange;           // market group: a feed record type
    char cRegion;
    char cSymbol[20];
    char cMDXQuoteCon;
    char cAlert;
    char cUpdate;
    uint8_t abPad29;
    uint8_t cQuoteCondition;  // 0, 4, 6, 20 or 25
    char cFormat;
    uint8_t cDay, cMonth, cYear, cCentury;
    uint8_t abPad36;
    uint8_t cSec, cMin, cHour;
    float fOpen, fHigh, fLow, fLast;
    int32_t lVol;
    int32_t lOi;
    float fBid, fAsk;
    int32_t fBidsize, fAsksize;
    int32_t lLastSize;
    char cSalesCondition;
    char cLastRegion, cBidRegion, cAskRegion;
    uint32_t lPrevVol;
    float fPrevClose;
    uint8_t abPad96[8];
    float fNetChange;
    uint16_t nBseVolume, nBseTicks;
    int32_t lRegionBidSize, lRegionAskSize;
    float fCr1, fCr2;
    uint8_t abPad128[8];
    char Expressbid, Expressask, OrderInbalance, IIndication;
    uint8_t abPad140[12];
    float fSimClose, fPrevSimClose;
    uint8_t abPad160[8];
    uint16_t nPhsTicks, nIseTicks;
    uint8_t abPad172;
    uint8_t cCondFlagCode;    // 33 space, 34 R (record types 13 to 15)
    uint8_t abPad174[2];
    uint16_t nAseVolume, nCboVolume, nPseVolume, nPhsVolume, nIseVolume;
    uint16_t nAseTicks, nCboTicks, nPseTicks;
    uint8_t abPad192[32];
    float fFormTVolume;
    float fLastRegular;
    uint8_t abPad232[8];
};
static_assert(sizeof(Kdmdr) == 240, "Kdmdr is 240 bytes");
static_assert(offsetof(Kdmdr, cExchange) == 4, "Kdmdr.cExchange");
static_assert(offsetof(Kdmdr, cSymbol) == 6, "Kdmdr.cSymbol");
static_assert(offsetof(Kdmdr, cMDXQuoteCon) == 26, "Kdmdr.cMDXQuoteCon");
static_assert(offsetof(Kdmdr, cUpdate) == 28, "Kdmdr.cUpdate");
static_assert(offsetof(Kdmdr, cQuoteCondition) == 30, "Kdmdr.cQuoteCondition");
static_assert(offsetof(Kdmdr, cFormat) == 31, "Kdmdr.cFormat");
static_assert(offsetof(Kdmdr, cDay) == 32, "Kdmdr.cDay");
static_assert(offsetof(Kdmdr, cCentury) == 35, "Kdmdr.cCentury");
static_assert(offsetof(Kdmdr, cSec) == 37, "Kdmdr.cSec");
static_assert(offsetof(Kdmdr, cHour) == 39, "Kdmdr.cHour");
static_assert(offsetof(Kdmdr, fOpen) == 40, "Kdmdr.fOpen");
static_assert(offsetof(Kdmdr, fLast) == 52, "Kdmdr.fLast");
static_assert(offsetof(Kdmdr, lVol) == 56, "Kdmdr.lVol");
static_assert(offsetof(Kdmdr, lOi) == 60, "Kdmdr.lOi");
static_assert(offsetof(Kdmdr, fBid) == 64, "Kdmdr.fBid");
static_assert(offsetof(Kdmdr, fBidsize) == 72, "Kdmdr.fBidsize");
static_assert(offsetof(Kdmdr, lLastSize) == 80, "Kdmdr.lLastSize");
static_assert(offsetof(Kdmdr, cSalesCondition) == 84, "Kdmdr.cSalesCondition");
static_assert(offsetof(Kdmdr, cAskRegion) == 87, "Kdmdr.cAskRegion");
static_assert(offsetof(Kdmdr, lPrevVol) == 88, "Kdmdr.lPrevVol");
static_assert(offsetof(Kdmdr, fPrevClose) == 92, "Kdmdr.fPrevClose");
static_assert(offsetof(Kdmdr, fNetChange) == 104, "Kdmdr.fNetChange");
static_assert(offsetof(Kdmdr, nBseVolume) == 108, "Kdmdr.nBseVolume");
static_assert(offsetof(Kdmdr, nBseTicks) == 110, "Kdmdr.nBseTicks");
static_assert(offsetof(Kdmdr, lRegionBidSize) == 112, "Kdmdr.lRegionBidSize");
static_assert(offsetof(Kdmdr, fCr1) == 120, "Kdmdr.fCr1");
static_assert(offsetof(Kdmdr, fCr2) == 124, "Kdmdr.fCr2");
static_assert(offsetof(Kdmdr, Expressbid) == 136, "Kdmdr.Expressbid");
static_assert(offsetof(Kdmdr, IIndication) == 139, "Kdmdr.IIndication");
static_assert(offsetof(Kdmdr, fSimClose) == 152, "Kdmdr.fSimClose");
static_assert(offsetof(Kdmdr, fPrevSimClose) == 156, "Kdmdr.fPrevSimClose");
static_assert(offsetof(Kdmdr, nPhsTicks) == 168, "Kdmdr.nPhsTicks");
static_assert(offsetof(Kdmdr, nIseTicks) == 170, "Kdmdr.nIseTicks");
static_assert(offsetof(Kdmdr, cCondFlagCode) == 173, "Kdmdr.cCondFlagCode");
static_assert(offsetof(Kdmdr, nAseVolume) == 176, "Kdmdr.nAseVolume");
static_assert(offsetof(Kdmdr, nIseVolume) == 184, "Kdmdr.nIseVolume");
static_assert(offsetof(Kdmdr, nAseTicks) == 186, "Kdmdr.nAseTicks");
static_assert(offsetof(Kdmdr, nPseTicks) == 190, "Kdmdr.nPseTicks");
static_assert(offsetof(Kdmdr, fFormTVolume) == 224, "Kdmdr.fFormTVolume");
static_assert(offsetof(Kdmdr, fLastRegular) == 228, "Kdmdr.fLastRegular");

// The additional option record of messages 124 and 125. Markets in the order BSE, ASE, CBO,
// PSE, PHS, ISE.
struct CspAddRec {
    uint8_t abHead[16];
    char cExchange;
    char cRegion;
    char cSymbol[30];
    float fSettlePrice;
    uint8_t abPad52[20];
    int32_t lVolume[6];
    int32_t lTicks[6];
    int32_t lNdqVolume, lNdqTicks;
    uint8_t ListingEx;
    uint8_t abPad129[15];
    float fExt21;
    int32_t lExt22;
    int32_t lExt24;
    int32_t lExt22Time;
    uint8_t cExt22Kind;
    int8_t cExt25;
    uint8_t abPad162[2];
    int32_t lBatVolume, lBatTicks;
    int32_t lC2oVolume, lC2oTicks;
    float fRegionPBid, fRegionPAsk;
    int32_t fRegionPBidSize, fRegionPAskSize;
    int32_t lExt61, lExt62;
};
static_assert(sizeof(CspAddRec) == 204, "CspAddRec is 204 bytes");
static_assert(offsetof(CspAddRec, cExchange) == 16, "CspAddRec.cExchange");
static_assert(offsetof(CspAddRec, cSymbol) == 18, "CspAddRec.cSymbol");
static_assert(offsetof(CspAddRec, fSettlePrice) == 48, "CspAddRec.fSettlePrice");
static_assert(offsetof(CspAddRec, lVolume) == 72, "CspAddRec.lVolume");
static_assert(offsetof(CspAddRec, lTicks) == 96, "CspAddRec.lTicks");
static_assert(offsetof(CspAddRec, lNdqVolume) == 120, "CspAddRec.lNdqVolume");
static_assert(offsetof(CspAddRec, ListingEx) == 128, "CspAddRec.ListingEx");
static_assert(offsetof(CspAddRec, fExt21) == 144, "CspAddRec.fExt21");
static_assert(offsetof(CspAddRec, lExt22Time) == 156, "CspAddRec.lExt22Time");
static_assert(offsetof(CspAddRec, cExt22Kind) == 160, "CspAddRec.cExt22Kind");
static_assert(offsetof(CspAddRec, cExt25) == 161, "CspAddRec.cExt25");
static_assert(offsetof(CspAddRec, lBatVolume) == 164, "CspAddRec.lBatVolume");
static_assert(offsetof(CspAddRec, lC2oVolume) == 172, "CspAddRec.lC2oVolume");
static_assert(offsetof(CspAddRec, fRegionPBid) == 180, "CspAddRec.fRegionPBid");
static_assert(offsetof(CspAddRec, fRegionPBidSize) == 188, "CspAddRec.fRegionPBidSize");
static_assert(offsetof(CspAddRec, lExt61) == 196, "CspAddRec.lExt61");
static_assert(offsetof(CspAddRec, lExt62) == 200, "CspAddRec.lExt62");

// Watcher notices of the fixed messages (the bid event record's event before a Level 2
// notification).
enum { FCHG_PAIR = 4, FCHG_LISTING = 5, FCHG_FORMAT = 6, FCHG_CONTRACT = 7 };
extern int nCspSnapshots; // first snapshots of a symbol
int HandleQuoteSnapshot(char* pMsg);
int CheckQuoteSnapshot(char* pMsg);
int HandleAddRecord(char* pMsg);
int CheckAddRecord(char* pMsg);
int HandleSymbolDescription(char* pMsg);
int HandleFundamentals(char* pMsg);
int ParseFundamentalFields(int nIndex, const char* pText, int nLen);
int CspBuildFundamentalTable();
void CspFreeFundamentalTable();
int HandleContractDetails(char* pMsg);
int HandleOptionDataBlocks(char* pMsg);
int HandleGlobalOptionData(char* pMsg);
int HandleSymbolPair(char* pMsg);
int RecordMarketTrade(int nIndex);
int SetMarketTally(int nIndex, const char* pszMarket, int nVolume, int nTicks);
int CheckMarketTally(int nType, int nIndex, const char* pszMarket, int nVolume, int nTicks);
char MarketLetter(const char* pszMarket);

// ---- option chains, option roots and spread legs ----
// A group of an underlying's chain: one expiry and class.
struct ChainGroup {
    int32_t nGroupCode;
    RecordArray* pSeries;    // ChainSeries, growth 16
    char cClass[4];          // first letter W, Q or R: the group kind; * matches any class
};
#if KD_POINTERS_4
static_assert(sizeof(ChainGroup) == 12, "ChainGroup is 12 bytes");
static_assert(offsetof(ChainGroup, pSeries) == 4, "ChainGroup.pSeries");
static_assert(offsetof(ChainGroup, cClass) == 8, "ChainGroup.cClass");
#endif
struct ChainSeries {
    int32_t nGroupCode;
    int32_t nSymbol;
    int32_t nSeriesDate;
    float fStrike;
    char cCallPut;           // N in a look-up matches any
    char cClass[4];
    uint8_t abPad[7];        // the 28-byte record's rest
};
static_assert(sizeof(ChainSeries) == 28, "ChainSeries is 28 bytes");
static_assert(offsetof(ChainSeries, nSymbol) == 4, "ChainSeries.nSymbol");
static_assert(offsetof(ChainSeries, nSeriesDate) == 8, "ChainSeries.nSeriesDate");
static_assert(offsetof(ChainSeries, fStrike) == 12, "ChainSeries.fStrike");
static_assert(offsetof(ChainSeries, cCallPut) == 16, "ChainSeries.cCallPut");
static_assert(offsetof(ChainSeries, cClass) == 17, "ChainSeries.cClass");
static_assert(offsetof(ChainSeries, abPad) == 21, "ChainSeries.abPad");
// The chain list of an underlying (pChainList): its groups and the scan state.
struct ChainList {
    RecordArray groups;      // ChainGroup
    int32_t nCursor;         // group position of a scan, -1 before the first
    int32_t nSeriesCursor;   // series position within the scanned group
    int32_t bScanAll;        // the scan moves on to the next group
    ChainSeries filter;      // the scan's series filter
    int32_t nSeriesCount;
};
// An option root's deliverable (pRootList).
struct RootEntry {
    int32_t nSymbol;
    const char* pszText;     // interned in the record store's string pool
    int32_t nQuantity;
    uint8_t abPad12[4];
    double dAmount;
};
#if KD_POINTERS_4
static_assert(sizeof(RootEntry) == 24, "RootEntry is 24 bytes");
static_assert(offsetof(RootEntry, pszText) == 4, "RootEntry.pszText");
static_assert(offsetof(RootEntry, nQuantity) == 8, "RootEntry.nQuantity");
static_assert(offsetof(RootEntry, dAmount) == 16, "RootEntry.dAmount");
#endif
// A spread leg (pLegList, made by the spread windows): its pair list and the ticket's values.
struct SpreadLegEntry {
    RecordArray* pPairs;     // LegPair, growth 1
    uint8_t abTicket[20];
};
#if KD_POINTERS_4
static_assert(sizeof(SpreadLegEntry) == 24, "SpreadLegEntry is 24 bytes");
#endif
struct LegPair {
    int32_t nUnderlying;
    int32_t nLeg;
    char szLeg[20];          // 19 characters and the zero
};
static_assert(sizeof(LegPair) == 28, "LegPair is 28 bytes");
static_assert(offsetof(LegPair, szLeg) == 8, "LegPair.szLeg");
enum { CHAIN_NONE = 0, CHAIN_REQUESTED = 1, CHAIN_RECEIVING = 2, CHAIN_COMPLETE = 3 };
enum { MSG_SERIES_READY = 1324 };
int FirstKindItem(void* pList, ChainGroup* pOut, int nMask);
int NextKindItem(void* pList, ChainGroup* pOut, int nMask);
int BeginGroupScan(void* pList, const ChainSeries* pFilter);
int NextGroupItem(void* pList, ChainSeries* pOut);
int GetListItem(void* pList, int n, void* pOut);
int SetListItem(void* pList, int n, const void* pIn);
int GetPairItem(void* pList, int n, void* pOut);
int FindLegByValues(void* pList, const void* pRecord, bool bAdd);
int FindSymbolSeries(int nIndex, int nGroupCode, int nSeriesDate, float fStrike, char cRight);
int FindSeriesPair(RecordArray* pPairs, const LegPair* pPair, bool bAdd);
int FindSeriesByKey(int nIndex, const ChainSeries* pSeries, bool bAdd);
int FindRootEntry(int nIndex, const RootEntry* pEntry, bool bAdd);
int FindChainGroup(ChainList* pList, int nCode, const char* pszClass, bool bAdd);
int HandleChainStart(char* pMsg);
int HandleChainGroup(char* pMsg);
int HandleChainSeriesRequest(char* pMsg);
int HandleChainSeries(char* pMsg);
int HandleChainValue(char* pMsg);
int HandleChainParam(char* pMsg);
int HandleOptionRoot(char* pMsg);
int HandleSpreadLeg(char* pMsg);
int HandleSpreadLegEvent(char* pMsg);
int HandleChainRefresh(char* pBody, int nLen);
int RequestChainSeries(int nIndex);
int CheckChainComplete(int nIndex);
void FreeChainList(int nIndex);
void FreeSymbolListsOf(int nIndex); // chain, root and leg lists of one slot
void FreeSymbolLists();             // of every slot

// ---- option-series watchers ----
extern RecordArray* g_pSeriesWatchers;
// Called with (user data, message, key 1, key 2, symbol index).
typedef int(__cdecl* SeriesCallback)(intptr_t nUser, int nMessage, int nKey1, int nKey2, int nSymbol);
int AddSeriesWatcher(int nSymbol, SeriesCallback pfn, intptr_t nUser, int nMessage, int nKey1,
                     int nKey2);
int RemoveSeriesWatchers(intptr_t nUser);
int NotifySeriesWatchers(int nSymbol, int nMessage, intptr_t nUserFilter, int nKey2Filter);
int SendChainToWatcher(int nWatcher);
int CountLiveWatchers(RecordArray* pList, int nHead); // for tests

// ---- baskets ----
struct BasketLeg {
    int32_t nSymbol;
    float fWeight;
    int32_t nWatcher;
};
static_assert(sizeof(BasketLeg) == 12, "BasketLeg");
struct BasketDefinition {
    int32_t nBasket;
    int32_t nKind;           // low two bits: 0 weighted sum, 1 ratio of the first two legs
    float fConstant;
    int32_t nLegs;
    uint8_t bHistoryBuilt;
    BasketLeg legs[1];       // nLegs of them
};
static_assert(offsetof(BasketDefinition, legs) == 20, "BasketDefinition.legs");
constexpr size_t BasketDefinitionSize(int nLegs)
{
    return offsetof(BasketDefinition, legs) + sizeof(BasketLeg) * (nLegs > 0 ? nLegs : 0);
}
extern RecordArray* g_pBasketDefinitions;
int RegisterBasketDefinition(const BasketDefinition* pDef, const char* pszName);
int UnregisterBasketDefinition(int nBasket);
int __cdecl MarkBasketChanged(intptr_t nUser, int nEvent, int nKey1, int nKey2);
int RecalcBasket(BasketDefinition* pDef);
void RecalcChangedBaskets(); // the periodic pass
int FindBasketDefinition(int nBasket);

// ---- option analytics data ----
void* RequestKdOptionGlobalData(intptr_t nWrapper);
void* RequestKdOptionSymbolData(intptr_t nWrapper, int nIndex);
void* RequestKdOptionSymbolData2(intptr_t nWrapper, int nIndex);
void ReleaseAllKdOptionData();
// The option windows free their wrappers through this: a reply naming a freed wrapper is
// dropped instead of being loaded through it.
void ForgetKdOptionWrapper(intptr_t nWrapper);
int KdOptionWrapperNumber(intptr_t nWrapper); // 0 when none is mapped
void FreeOptionRequests();
bool GlobalOptionDataRequested();
void* GlobalOptionData();

#endif
