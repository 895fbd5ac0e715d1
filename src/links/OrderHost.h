// OrderHost: how the order-server handler, the account database, the route table and the file
// transfers reach the windows and the other subsystems (account monitor, portfolio pages, batch
// and Level II windows, allocation library, OMS windows, agreement dialog). The frame installs a
// host; without one every call does nothing, so these cores and their tests link alone.
// Dependency rule: <windows.h> and the C runtime only.
#ifndef KD_LINKS_ORDERHOST_H
#define KD_LINKS_ORDERHOST_H

#include <windows.h>

// What passes with each event: pszAccount (may be null), pRecord and nValue as each line says.
enum OrderEvent {
    OE_MONITOR_TRADE = 1,       // MonitorTradeUpdate: pRecord the 800-byte trade record
    OE_MONITOR_POSITION,        // MonitorPositionUpdate: pRecord the 160-byte position
    OE_MONITOR_PENDING,         // MonitorPendingUpdate / AddToPendRec: trade record, nValue the
                                // message type (853, 857) with 0x10000 for a correction
    OE_MONITOR_PENDING_ROW,     // refresh the order's row of the pending table: pRecord order no.
    OE_MONITOR_ACCOUNT_FLAG,    // SetAccountFlag(account, kind nValue); pRecord non-null: set
    OE_MONITOR_ACCOUNT_BLOCK,   // account block for the monitor: nValue 556 or 586, pRecord block
    OE_MONITOR_ACCOUNT_ADD,     // 653: an account for the monitor's lists, pRecord the 653 body
    OE_MONITOR_RESET,           // reset the account monitor
    OE_MONITOR_MESSAGE,         // 679, 663 (nValue the type), pRecord the frame
    OE_PORTFOLIO_TRADE,         // ForwardTradeToPortfolio (an event of kind 858)
    OE_PORTFOLIO_LOGIN_TRADE,   // ApplyTradeToLoginPortfolio: nValue the flag
    OE_PORTFOLIO_POSITION,      // ApplyPositionToLoginPortfolio
    OE_PORTFOLIO_REC564,        // ApplyRec564ToLoginPortfolio
    OE_PORTFOLIO_DETAILS,       // ApplyDetailsToLoginPortfolio
    OE_PORTFOLIO_BLOCK2,        // ApplyBlock2ToLoginPortfolio
    OE_PORTFOLIO_OPEN,          // open or refresh the account's portfolio window
    OE_PORTFOLIO_ALGO_ROWS,     // update the order's Portfolio Analysis and Pending rows
    OE_PORTFOLIO_RELOAD_EXEC,   // ReloadAccountExecs: one execution as an event of kind 558
    OE_HEDGE_RECORD,            // 1421 or 1423 (nValue) record for the hedge window
    OE_MESSAGE_LOG_LINE,        // AddMessageLogLine: pRecord the 384-byte record
    OE_TRADING_BOX_CLOSE,       // "Destroy Blue Box"
    OE_LOGIN_REPLY,             // 550 applied: pRecord the 550 body, nValue the slot
    OE_LOGIN_MASK,              // 550 of the login account: nValue the feature mask
    OE_ACCOUNT_REQUEST,         // send the account request 806 on slot 9 (pszAccount)
    OE_SEND_594,                // send MSG594 on the login account's slot
    OE_ALLOCATION_MESSAGE,      // 662, 672, 840 .. 845 (nValue the type), pRecord the frame
    OE_CONN_WINDOW_MESSAGE,     // 587, 588 (nValue), pRecord the frame
    OE_OPERATOR_MESSAGE,        // 755: pRecord the 864-byte record
    OE_BATCH_ACCOUNTS,          // 810 of the login account with its last flag: reload lists
    OE_ROUTES_CHANGED,          // ReloadRoutes: tell the views whose routes depend on the table
    OE_TICKET_ACCOUNTS,         // RefreshTicketAccounts and the monitor after account lists
    OE_AGREEMENT_FILE,          // the agreement document arrived: pRecord its path
    OE_WORK_ORDER_CHANGED,      // 654: redraw the work-order window; nValue the id
    OE_LEVEL2_MMID_PREF,        // RefreshLevel2MmidPref after flag 0x04 changed
    OE_OMS_MESSAGE,             // every message of slot 8 after the handler: DispatchOmsMsg
    OE_ACCOUNT_CAPABILITIES     // a monitored account the server confirmed: nValue its store id
};

struct OrderHost {
    void (*pfnNotify)(int nEvent, const char* pszAccount, const void* pRecord, int nValue);
    // IsAccountOverride / IsAccountAllowMMIDPref of the allocation flags (null: false).
    bool (*pfnAccountFlag)(const char* pszAccount, int nFlag);
    // IsAccountTradable of the order tickets; with bAnyRoute the account's own routes are not
    // required (asking for an account's routes list must not need the routes it brings). Null:
    // true for the login account only.
    bool (*pfnIsAccountTradable)(const char* pszAccount, bool bAnyRoute);
};

void SetOrderHost(const OrderHost* pHost);
void OrderNotify(int nEvent, const char* pszAccount, const void* pRecord = nullptr, int nValue = 0);
bool OrderAccountFlag(const char* pszAccount, int nFlag);
bool OrderIsAccountTradable(const char* pszAccount, bool bAnyRoute = false);

enum { ORDER_FLAG_OVERRIDE = 1, ORDER_FLAG_MMID_PREF = 2 };

// Handlers that the windows' subsystems register for single events (the portfolio pages for the
// trade records and positions): the frame's host passes such an event to its handlers, so the
// frame needs no header of theirs. An event keeps a list, run in the order the handlers were
// set (a handler set again is kept once, at most 8); null removes every handler of the event.
typedef void (*OrderEventHandler)(const char* pszAccount, const void* pRecord, int nValue);
void SetOrderEventHandler(int nEvent, OrderEventHandler pfn);
// The event's first handler, null when none.
OrderEventHandler GetOrderEventHandler(int nEvent);
// Runs every handler of the event in order; how many ran.
int RunOrderEventHandlers(int nEvent, const char* pszAccount, const void* pRecord, int nValue);

// The record-store step of the login reply 550, given its 60-byte body (Msg550Body). The frame
// sets the store that the program uses; without one the handler's own minimal store runs, so
// the handler and its tests link alone.
typedef void (*LoginReplyStoreFn)(const void* pBody550);
void SetLoginReplyStore(LoginReplyStoreFn pfn);
LoginReplyStoreFn GetLoginReplyStore();

#endif
