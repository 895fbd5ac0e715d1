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
const char* GetExchangeName(int nRecordType, int nCode);
int FormatCodeToFlags(int nFormatCode);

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

// Developer switches and counters.
extern uint8_t bCspReplay, bCspLog, bCspTrace, bCspPause;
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
};
enum {
    FEV_NONE = -1, FEV_TRADE = 0, FEV_FORMT_F80 = 1, FEV_QUOTE = 10, FEV_BOOK_BID = 13,
    FEV_BOOK_ASK = 14, FEV_FORMT_COND = 15, FEV_FORMT_F81 = 17, FEV_CONDITION = 18,
    FEV_BOOK_ROW = 19, FEV_REGION = 20, FEV_SNAPSHOT = 30
};
extern tdFeedEvent g_FeedEvent;
extern uint8_t bFeedPrint;
void NotifySymbolChanged(int nIndex);
tdQBufRec* NotifySymbolUpdate(int nIndex);
void SetTradeDate(tdQBufRec* pRec);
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
static_assert(sizeof(QuoteSubscription) == 32, "QuoteSubscription");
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
int SubscribeSymbol(char* pszText);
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
static_assert(sizeof(FeedWatcher) == 32, "FeedWatcher");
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
struct Level2Entry {
    uint8_t event;     // 1 deleted, 2 added or changed, 3 book cleared, 8 snapshot complete
    uint8_t side;      // 1 bid, 2 ask
    uint8_t tick;      // 1 rose, 255 fell
    char venue[16];    // [10] holds the fourth character of the id
    float price;
    int32_t size;
    char route[16];
    uint32_t quoteTime;
    char mmid[8];
    char qualifier[7];
    uint8_t bookLetter;
    int32_t redibk;
    uint8_t flags;     // L2F_*
    uint8_t venueBits;
    uint8_t venueBits2;
    uint32_t spare;
    uint8_t abTail[20];
};
static_assert(sizeof(Level2Entry) == 96, "Level2Entry is 96 bytes");
static_assert(offsetof(Level2Entry, venue) == 3, "Level2Entry.venue");
static_assert(offsetof(Level2Entry, price) == 20, "Level2Entry.price");
static_assert(offsetof(Level2Entry, route) == 28, "Level2Entry.route");
static_assert(offsetof(Level2Entry, mmid) == 48, "Level2Entry.mmid");
static_assert(offsetof(Level2Entry, qualifier) == 56, "Level2Entry.qualifier");
static_assert(offsetof(Level2Entry, bookLetter) == 63, "Level2Entry.bookLetter");
static_assert(offsetof(Level2Entry, flags) == 68, "Level2Entry.flags");
static_assert(offsetof(Level2Entry, spare) == 72, "Level2Entry.spare");
enum {
    L2F_VENUE = 0x01, L2F_QUAL_K = 0x02, L2F_UPPER2 = 0x08, L2F_LEVEL = 0x20, L2F_REGION = 0x40,
    L2F_SEEN = 0x80
};
enum { L2EV_DELETED = 1, L2EV_CHANGED = 2, L2EV_CLEARED = 3, L2EV_COMPLETE = 8 };
// The current Level 2 event records: bid, ask and the third book.
extern Level2Entry g_Level2Events[3];
extern char g_szLevel2UpdateText[16];
extern int g_nCompleteBooks;
extern int g_nQuotedRows;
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

#endif
