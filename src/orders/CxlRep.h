// Cancel/replace and spawn from the rows of the order pages: a replace through the Bid/Offer
// ticket and SendOrder, a change to market (message 519), the spread orders' cancel/replace and
// spawn through the spread tickets, the pair orders through the pairs window, and the Level II
// tickets spawned from an order.
// Dependency rule: <windows.h>, the order records, the rows of the order pages, the toolkit,
// links, feed, Level II, option and spread ticket headers; never frame headers.
#ifndef KD_ORDERS_CXLREP_H
#define KD_ORDERS_CXLREP_H

#include <windows.h>

#include "orders/BidOfferTicket.h"

struct PENDINGREC1;
struct tdOrderRowCommon;
struct tdOrderFormRec;
struct tdWinTableRec;
struct SpreadOrderEntry;
struct StrategyRec;

// Flags of CancelReplaceOrder.
enum {
    CXLREP_OWN_TABLE = 0x01,    // the window's own Pending Orders table, not the Portfolio window's
    CXLREP_AMEND = 0x10,        // amend mode: the ticket opens in mode 6 with the order's Shares
    CXLREP_AMEND_STAGE = 0x20,  // the amend of a staged order
};
// The page commands that spawn from a row.
enum {
    CMD_SPAWN_ORDER_TICKET = 9082, CMD_SPAWN_LEAVES_TICKET = 9262, CMD_CXLREP_AWAY_ORDER = 9083,
};
// The Portfolio page's "&Cancel / Replace" and its "Can/Rep on Dbl Clk" option.
enum { CMD_CANCEL_REPLACE = 9010, CMD_CXLREP_ON_DBLCLK = 9011 };
// "Can/Rep on Dbl Clk": a double click on a Pending Orders row opens its cancel/replace.
extern bool g_bCxlRepOnDoubleClick;

// The page menu's cancel/replace and spawn entries, appended to an order page's menu; the
// commands run from the page's Pending Orders and Orders tables; a double click of the Pending
// Orders table. The runner and the notification answer whether they took the command.
void AppendCxlRepMenuItems(HMENU hMenu);
bool RunCxlRepPageCommand(HWND hWnd, int nCmd, HWND hPendingTable, HWND hOrdersTable);
bool OnCxlRepPageNotify(HWND hWnd, const NMHDR* pHdr, HWND hPendingTable);

void CancelReplaceOrder(HWND hWnd, const PENDINGREC1* pRow, int nFlags);
// The cancel/replace form of a pending row: price text and kind, pending shares, symbol with its
// exchange characters, side, discretion or peg offset, account; time in force 5.
void FillReplaceForm(const PENDINGREC1& r, tdOrderFormRec* pForm);
// The pending row of the order number in the window's table (nTableId, or the Pending Orders
// table 5957 with bOwnTable or when 0; the Portfolio window's without a window); a non-empty
// shares text becomes its Shares; confirmed when CxlRepConfirmEnabled, then message 519 kind 1.
void ChangeOrderToMarket(HWND hWnd, int nTableId, const char* pszShares, const char* pszOrderNo, bool bOwnTable);
void fnCancelAwayOrder(HWND hWnd, int nCommand, tdWinTableRec* pTable);

// The pending row whose OrderNo Long is the text, in the window's table (its control nTableId,
// 5957 when 0) or, without a window, in the Portfolio window's Pending Orders table.
bool FindPendingRowByOrderNo(HWND hWnd, int nTableId, const char* pszOrderNo, PENDINGREC1* pRow, bool bOwnTable);

// The newer spread ticket (off until it is built) and the Portfolio window's spread ticket
// options for single options; program-wide.
extern bool g_bNewSpreadTicket;
extern bool g_bSingleOptionCxlRep;   // "Use for Single Option Cxl/Rep"
extern bool g_bSingleOptionSpawn;    // "Use for Single Option Spawn"

// The spread template of a spread this login placed: "~<parent order number>-<domain>.dat" of
// the working folder. False (and the name empty) when the order number does not make a bare
// file name.
bool SpreadTemplateName(const char* pszParentOrderNo, char* pszOut, int cchOut);
// The template of the entry's spread when this login placed it and the file is there to read.
bool OwnSpreadTemplate(const SpreadOrderEntry& e, char* pszName, int cchName);

// ---- entry points of other windows, called by name ----
// The Pairs Order Entry window over an existing pair order: fnPairs (batch/Pairs.h).
#include "batch/Pairs.h"

#endif
