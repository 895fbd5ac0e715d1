// The Batch Entry screen's order table: the row record (BatchRow, one row of the table
// "BatchOrderWinTbl"), the coded lists behind its choices, the column rules, the row check and
// the services around them (defaults, quotes, summary, marks).
// Dependency rule: <windows.h>, the table control, the route table, the feed and the account
// store; never frame headers.
#ifndef KD_BATCH_BATCHORDER_H
#define KD_BATCH_BATCHORDER_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

#include "batch/BatchPrefs.h"

struct tdWinTableRec;
struct tdRouteEntry;
struct tdOrderExtRec;
struct ManualTicketRec;
struct TradeDefaults;

// Field ids of the table's columns.
enum {
    BF_ROWINDEX = 1361, BF_ACTION = 1001, BF_SYMBOL = 16052, BF_PRICE = 1033, BF_SHARES = 1099,
    BF_TYPE = 1037, BF_TIF = 1376, BF_FILL = 1374, BF_ACCOUNT = 1000, BF_ROUTE = 1026,
    BF_STOPPRICE = 1362, BF_RESERVE = 1363, BF_MISSING = 1364, BF_PRICEBID = 1373, BF_BID = 16016,
    BF_PRICEASK = 1377, BF_ASK = 16020, BF_PRICELAST = 1378, BF_LAST = 16012, BF_SHORTLOCATE = 1365,
    BF_ALGO = 1366, BF_AWAYORDER = 1367, BF_CAM1 = 1368, BF_CAM2 = 1369, BF_CAM3 = 1370,
    BF_MANUAL = 1371, BF_OATS = 1375, BF_CURRENCY = 16804, BF_STRATEGY = 1032, BF_TRADEIN = 16850,
};

#pragma pack(push, 1)
struct BatchRow {
    int32_t iRowIndex;          // 0
    char szAction[16];          // 4
    char szSymbol[32];          // 20
    char szPrice[20];           // 52
    int32_t Shares;             // 72
    char szType[16];            // 76
    char szTif[16];             // 92
    char szFill[16];            // 108
    char szAccountType[16];     // 124
    char szRoute[16];           // 140
    char szStopPrice[20];       // 156
    char szReserveAmt[32];      // 176
    char szInComplete[32];      // 208: "Missing"
    int32_t BatchOrder;         // 240: "Price = Bid"
    char szBid[16];             // 244
    int32_t hAsk;               // 260
    char szAsk[16];             // 264
    int32_t hLast;              // 280
    char szLast[16];            // 284
    char CamCode[32];           // 300: "Short Locate"
    char Vask[16];              // 332: "ALGO Param"
    tdOrderExtRec* AwayOrder;   // 348: owned by the row
    char CamCode1[32];          // 352
    char CamCode2[32];          // 384
    char CamCode3[32];          // 416
    char ManualTicket[16];      // 448
    ManualTicketRec* OATS;      // 464: owned by the row
    char TradedCurrency[8];     // 468
    char szStrategy[32];        // 476
    char szTradeInAcct[16];     // 508
};
#pragma pack(pop)
static_assert(sizeof(BatchRow) == 524, "BatchRow");
static_assert(offsetof(BatchRow, szPrice) == 52, "BatchRow.szPrice");
static_assert(offsetof(BatchRow, Shares) == 72, "BatchRow.Shares");
static_assert(offsetof(BatchRow, szRoute) == 140, "BatchRow.szRoute");
static_assert(offsetof(BatchRow, szInComplete) == 208, "BatchRow.szInComplete");
static_assert(offsetof(BatchRow, szBid) == 244, "BatchRow.szBid");
static_assert(offsetof(BatchRow, CamCode) == 300, "BatchRow.CamCode");
static_assert(offsetof(BatchRow, AwayOrder) == 348, "BatchRow.AwayOrder");
static_assert(offsetof(BatchRow, CamCode1) == 352, "BatchRow.CamCode1");
static_assert(offsetof(BatchRow, ManualTicket) == 448, "BatchRow.ManualTicket");
static_assert(offsetof(BatchRow, OATS) == 464, "BatchRow.OATS");
static_assert(offsetof(BatchRow, szStrategy) == 476, "BatchRow.szStrategy");
static_assert(offsetof(BatchRow, szTradeInAcct) == 508, "BatchRow.szTradeInAcct");

// ---- coded lists: (code, name) pairs ended by code -1 ----
struct BatchCode {
    int nCode;
    const char* pszName;
};
extern const BatchCode kBatchActions[];
extern const BatchCode kBatchPriceKinds[];
extern const BatchCode kBatchOrderTypes[];
extern const BatchCode kBatchTimesInForce[];
extern const BatchCode kBatchFills[];
extern const BatchCode kBatchAccountTypes[];
// The name of the entry with the code, null when none.
const char* BatchCodeName(const BatchCode* pList, int nCode);
// The name at the position (0-based), null past the end.
const char* BatchCodeAt(const BatchCode* pList, int nPosition);

// ---- column rules: the columns that offer choices and their popup-menu command ranges ----
struct BatchColumnRule {
    const BatchCode* pList;     // null: the route table, the cam lists or no list
    int nFieldId;
    int nFirstCommand;          // [first, last): a column offers at most last - first items
    int nLastCommand;
    int nCamList;               // -1 none
};
extern const BatchColumnRule kBatchColumnRules[];   // ended by field id 0
enum { BATCH_SETCOL_RULES = 7 };                     // the entries before Short Locate
const BatchColumnRule* FindBatchColumnRuleByCommand(int nCommand);

// ---- order types ----
// Whether the type carries no price. The one list serves both the edit and the check.
bool IsBatchMarketLikeType(const char* pszType);
bool IsBatchStopLikeType(const char* pszType);

// ---- route rules ----
// Whether the route allows the value in the field's column (order type for the masked lists).
bool IsRouteValueAllowed(const char* pszRoute, int nFieldId, const char* pszValue, const char* pszOrderType);
// The same against one route entry (a trade-in account's copy); Short Locate always allowed.
bool IsEntryValueAllowed(const tdRouteEntry& e, int nFieldId, const char* pszValue, const char* pszOrderType);
bool RouteHasCamList(int nSubRoute, int nRoute, int nList);
// Whether the route is one the choice lists offer.
bool IsRouteOffered(const tdRouteEntry& e);
// The offered routes, tab-separated, no trailing tab.
void BuildOfferedRoutes(char* pszOut, int cchOut);
// The algo or desk flag of the route (the login account's table or the trade-in account's copy).
bool IsBatchAlgoRoute(const char* pszRoute, const char* pszTradeIn);
bool IsBatchDeskRoute(const char* pszRoute, const char* pszTradeIn);

// ---- the batch's own fields of a row's algorithm record (tdOrderExtRec bytes 65 to 93) ----
enum { BATCH_EXT_VALID = 0x01, BATCH_EXT_COPY = 0x02 };
uint8_t& BatchExtState(tdOrderExtRec* p);      // BATCH_EXT_*
char* BatchExtRoute(tdOrderExtRec* p);          // 7 characters
char* BatchExtSymbol(tdOrderExtRec* p);         // 19 characters
// The id of cam list 0..2 (its kind), 3 for the short-locate kind; 0 when the list is free.
int BatchCamListId(int nList);

// ---- one row ----
void ApplyStopPriceRule(BatchRow* pRow);
// The reserve rule: "N/A" for a route without a reserve word, else an "N/A" is cleared.
void ApplyReserveRule(BatchRow* pRow, const tdRouteEntry& e);
// The edit rules of a row (actions, market-like types, stop price, reserve).
void NormalizeBatchRow(BatchRow* pRow);
// The reserve rule of the row's route (in its trade-in account's routes when it has one).
void ApplyRowReserveRule(BatchRow* pRow);
// The row check: fills szInComplete; true when nothing is missing.
bool CheckBatchRow(BatchRow* pRow, bool bSendCheck);
// A new row: Shares 1000, Stop Price "N/A", Manual Ticket "Click to Set".
void InitBatchRow(BatchRow* pRow, bool bArca);
// The window's defaults from its preferences block.
void ApplyPrefsToBatchRow(BatchRow* pRow, const BatchPrefs& prefs);
// Whether the row trades in an account other than the login account.
bool RowUsesTradeInAccount(const BatchRow& r);

// ---- summary ----
struct BatchSummary {
    int nIssues;
    int nShares;
    double dCost;
};
// The side an action trades at: 1 the ask ("Buy", "... Ask", "... Cover"), -1 the bid ("Sell",
// "... Bid", "Short"), 0 neither ("Ignore").
int BatchActionSide(const char* pszAction);
// The amount of one row at the given bid/ask (no price: at dClose when it is not 0, else by its
// action).
double BatchRowAmount(const BatchRow& r, double dBid, double dAsk, double dClose = 0);
// The server's price-source setting: 1 values the firm user types' rows without a price at the
// symbol's previous close in the batch summary.
extern int g_nPriceSourceSetting;
void FormatBatchSummary(const BatchSummary& s, char* pszOut, int cchOut);

// ---- the table ----
// A text into a fixed field, cut to fit and always terminated (null writes an empty text).
template <size_t N> inline void PutBatchText(char (&dst)[N], const char* src)
{
    size_t n = 0;
    for (; src && src[n] && n + 1 < N; ++n) dst[n] = src[n];
    dst[n] = 0;
}
// The rows of the table's first pane, 0 without a table.
int BatchRowCount(tdWinTableRec* t);
void FreeBatchRowAttachments(tdWinTableRec* t);
void MarkBatchRows(tdWinTableRec* t, bool bSendCheck, int nPhysicalRow);
void ResetBatchRowMarks(tdWinTableRec* t, int nFieldId);
void AddBatchRows(HWND hWnd, int nCount, bool bArca);
void ApplyBatchRowDefaults(HWND hWnd, tdWinTableRec* t, int nRow);
// A row's route, order type and time in force from the trade defaults of its symbol's exchange
// (row -1: the focus row). A symbol the feed gives no exchange leaves a blank "Buy" row with only
// the symbol, except while a batch file is being loaded.
void ApplyDefaultRouteAndOrder(HWND hWnd, const TradeDefaults& td, int nRow);
void SubscribeBatchRowQuote(HWND hWnd, const char* pszSymbol, int nRow);
void UnsubscribeBatchRowQuote(HWND hWnd, const char* pszSymbol, int nRow);
void RefreshBatchRowQuote(HWND hWnd, int nRow, int nIndex);
// The summary line; the total cost for the ordinary user types, 0 for the firm user types.
double UpdateBatchSummary(HWND hWnd);
void ThrottleBatchRefresh(HWND hWnd, bool bForce);
void SetQuoteColumnsVisible(HWND hWnd, bool bShow);
void NormalizeEditedBatchRow(tdWinTableRec* t);
void ApplyRouteToBatchRow(tdWinTableRec* t, const char* pszRoute);
// Every row: symbol trimmed, the stop-price and the reserve rules of its route; rows rewritten.
void ApplyRouteRulesToAllRows(tdWinTableRec* t);
// With bEnable, the route's rules and choices on the focus row, then its route and order type.
void SetBatchRowRouteAndType(HWND hWnd, bool bEnable, const char* pszRoute, const char* pszType);
// The route entry's rules and choices on one row (physical index); bMayShort offers "Short".
void ApplyRouteEntryToBatchRow(tdWinTableRec* t, int nRow, const tdRouteEntry& e, bool bMayShort);

// ---- the window's data (BatchEntry.cpp) ----
tdWinTableRec* BatchTableOf(HWND hWnd);
BatchPrefs* BatchPrefsOf(HWND hWnd);

#endif
