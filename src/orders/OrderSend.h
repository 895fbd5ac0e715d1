// The send path of new orders and cancel/replaces: SendOrder turns an order form and its optional
// extension into the 408-byte trade record and the 800-byte order record and sends them on the
// account's connection slot as message 533, 535 then the order, 536 beside 533, 1478 or 1483, or
// the tag order message 2012.
// Dependency rule: the order records, the tag order message, the link layer, the feed's symbol
// table, the Level II ticket's state and the toolkit; UI thread only.
#ifndef KD_ORDERS_ORDERSEND_H
#define KD_ORDERS_ORDERSEND_H

#include <windows.h>

#include <stdint.h>

#include "orders/TradeRecords.h"

// The last order built (other code reads it after a send) and the symbol index of its symbol.
extern tdTradeRec g_OrderTradeRec;
extern int g_nOrderSymbolIndex;
// The copy of the last algorithm extension sent with message 536.
extern tdOrderExtRec g_LastAlgoExt;
// Set the first time an order goes to one of the algorithm routes; never cleared in a run.
extern bool g_bAlgoFileChecked;
// One broker's algorithm route code among the routes whose layout file is checked (a setting;
// empty matches nothing).
extern char g_szBrokerAlgoRoute[8];

// 0 when the order went out (or a route of flag 0x40 without the grant sent nothing), -1 when it
// was refused or a message was refused by the slot or could not be built (logged with its type
// and length; nothing further goes out). The form's user, domain and account are filled in and
// an action 8 becomes 1; the extension's flags are recomputed.
int SendOrder(tdOrderFormRec* pForm, const char* pszReplaceOrderNo, int nReplaceLeaves,
              tdOrderExtRec* pExt, HWND hWnd, bool bReplace);

// Whether an algorithm text names its type and version 100 in bar-closed "_" pairs.
bool HasAlgoTypeVersion(const char* pszText);
// The algorithm times, strategy and duration flag of the order record from the text's tags.
void ApplyAlgoTimesToTradeRec(tdBigTradeRec* pRecord, const char* pszText);

// Message 536: 0 and nothing sent for a missing text, symbol or account; 1 queued; -1 when memory
// ran out or the slot refused it.
int SendAlgoTextMsg(const char* pszText, const char* pszSymbol, int nShares, const char* pszAccount);
// Messages 1478 and 1483: 1 queued; -1 for a missing argument, memory or a refusal.
int SendAlgoOrderNew(const tdBigTradeRec* pRecord, const char* pszText, const char* pszAccount);
int SendAlgoOrderReplace(const tdBigTradeRec* pRecord, const char* pszText, const char* pszAccount);

// What the send path reads of a symbol's quote record.
struct OrderSymbolFacts {
    bool bInvalid;             // the invalid-symbol mark
    bool bClassA;              // the class letter marked "a"
    uint8_t bUnderKind;        // the two underlying kind bytes
    uint8_t bUnderKind2;
    char szUnderlying[8];      // 7 characters
    int nMarket;               // the number in the exchange text
    float fLast;
};
// Fills the facts of a symbol index (1 onwards); false when the index has no quote record.
typedef bool (*OrderSymbolFactsFn)(int nIndex, OrderSymbolFacts* pOut);
bool ReadOrderSymbolFacts(int nIndex, OrderSymbolFacts* pOut);
// Replaces the reader (null: the quote record's own fields).
void SetOrderSymbolFactsSource(OrderSymbolFactsFn pfn);

#endif
