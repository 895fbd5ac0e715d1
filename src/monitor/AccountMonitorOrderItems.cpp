// The order items of the Account Monitor's Orders table: the cancel, cancel-all, market and
// spawn items of its popup menu, their states for the focus row, and the commands they send.
#include "monitor/AccountMonitorWindow.h"

#include <string.h>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "links/Kdf.h"
#include "links/OrderHost.h"
#include "links/OrderServerMsg.h"
#include "monitor/AccountMonitor.h"
#include "orders/CxlRep.h"
#include "orders/EqCxlRep.h"
#include "portfolio/OrderLookups.h"
#include "portfolio/OrdersPage.h"
#include "portfolio/PortfolioMenus.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/RecordText.h"
#include "toolkit/MsgBox.h"

namespace {

// AddAccMonOrderItems puts these ids in the popup and RunAccMonOrderCommand receives them back.
// CMD_EXTENDED is the exception: the runner returns false for it and leaves it to the caller.
enum {
    CMD_CXLREP = 9006, CMD_CANCEL_BUYS = 6919, CMD_CANCEL_SELLS = 6920, CMD_CANCEL_NONGTC = 9077,
    CMD_CANCEL_ALL = 6921, CMD_TO_MARKET = 9021, CMD_CANCEL_SYMBOL = 9580, CMD_CANCEL = 9008,
    CMD_CANCEL_ACCOUNT = 14209, CMD_SPAWN = 9082, CMD_SPAWN_LEAVES = 9262, CMD_EXTENDED = 14200,
};
const UINT kEnabled = MF_ENABLED, kGrey = MF_GRAYED;

// Reads the row of the table's event cell. The record is zeroed first, so after an early false its
// text pointers are null; a negative row, such as the header, gives false without a read.
bool ReadFocusRow(tdWinTableRec* t, ORDERSREC1* pRow)
{
    memset(pRow, 0, sizeof *pRow);
    const tdWtCellPos& c = t->eventCell;
    return c.row >= 0 && WtDo(t, WT_ROW_READ, c.row, pRow) >= 0;
}

// The route bits of an order row that names a live order; -1 for a done or cancelled one, or a
// filled one routed plainly.
int LiveRouteBits(const ORDERSREC1& r)
{
    const int nStatus = r.Common.nStatusCode;
    // These status codes rule the order out before its route is looked at.
    if (nStatus < 0 || nStatus == 3 || nStatus == 4 || nStatus == 6 || nStatus == 8)
        return -1;
    const int nBits = GetOrderRouteBits(&r.Common);
    // Zero is a valid result, the plain route, so "not live" needs -1. With status 2, route bits 0
    // give -1 while route bits 4 give 4. Callers test for >= 0 or for exactly 0.
    return nStatus == 2 && nBits == 0 ? -1 : nBits;
}

} // namespace

// Appends the items in display order without setting states; EnableAccMonOrderItems does that for
// the focus row. When cancel-all is hidden, the items that cancel several orders are left out.
void AddAccMonOrderItems(tdWinTableRec* t, int nFlags)
{
    if (!t)
        return;
    const bool bCancelAll = !IsCancelAllHidden();
    // Flag 0x10 changes only the wording; the command id is the same.
    WtAddMenuItem(t, 0, MF_STRING, CMD_CXLREP, (nFlags & 0x10) ? "Amend" : "&Cancel / Replace");
    if (bCancelAll) {
        WtAddMenuItem(t, 0, MF_STRING, CMD_CANCEL_BUYS, "Cancel All Buys");
        WtAddMenuItem(t, 0, MF_STRING, CMD_CANCEL_SELLS, "Cancel All Sells/Shorts");
        WtAddMenuItem(t, 0, MF_STRING, CMD_CANCEL_NONGTC, "Cancel All Non-GTCs");
        WtAddMenuItem(t, 0, MF_STRING, CMD_CANCEL_ALL, "Cancel All Orders");
    }
    WtAddMenuItem(t, 0, MF_STRING, CMD_TO_MARKET, "Change to MKT Order");
    if (bCancelAll)
        WtAddMenuItem(t, 0, MF_STRING, CMD_CANCEL_SYMBOL, "Cancel All for Symbol");
    WtAddMenuItem(t, 0, MF_STRING, CMD_CANCEL, "Cancel Pending Order");
    if (bCancelAll)
        WtAddMenuItem(t, 0, MF_STRING, CMD_CANCEL_ACCOUNT, "Cancel All this Account");
    WtAddMenuItem(t, 0, MF_SEPARATOR, 0, "");
    WtAddMenuItem(t, 0, MF_STRING, CMD_SPAWN, "Spawn Order Ticket");
    WtAddMenuItem(t, 0, MF_STRING, CMD_SPAWN_LEAVES, "Spawn Leaves Order Ticket");
    WtAddMenuItem(t, 0, MF_SEPARATOR, 0, "");
    WtAddMenuItem(t, 0, MF_STRING, CMD_EXTENDED, "Extended Order Data");
    WtAddMenuItem(t, 0, MF_SEPARATOR, 0, "");
}

void EnableAccMonOrderItems(tdWinTableRec* t)
{
    if (!t)
        return;
    // The first group acts from the focus row and needs a valid cell. The second needs only a
    // table with rows, yet both depend on the focus row's account being tradable.
    static const int kRowItems[] = {CMD_CXLREP, CMD_CANCEL, CMD_TO_MARKET, CMD_CANCEL_SYMBOL};
    static const int kWholeItems[] = {CMD_CANCEL_BUYS, CMD_CANCEL_SELLS, CMD_CANCEL_NONGTC, CMD_CANCEL_ALL,
                                      CMD_CANCEL_ACCOUNT};
    ORDERSREC1 r;
    const bool bRead = ReadFocusRow(t, &r);
    const tdWtCellPos& c = t->eventCell;
    const bool bNoCell = (t->stateFlags & 0x8) || c.row < 0 || c.col < 0;
    // Each test on the row goes through bRead, so the zeroed record of a failed read is never
    // judged as an order.
    const bool bExtended = bRead && IsExtendedOrder(r.Common.szOrderNo);
    const bool bSpread = bRead && IsSpreadOrder(&r.Common);
    const char* pszAccount = bRead ? r.Common.pszAccount : nullptr;
    const bool bTradable = pszAccount && *pszAccount && OrderIsAccountTradable(pszAccount);
    // No row, no account, or an account that may not trade: neither group.
    const bool bNoTrade = !bRead || !bTradable;
    for (int n : kRowItems) {
        // An extended or spread order keeps "Cancel All for Symbol".
        const bool bGrey = bNoCell || bNoTrade || ((bExtended || bSpread) && n != CMD_CANCEL_SYMBOL);
        WtSetMenuItemState(t, 0, n, bGrey ? kGrey : kEnabled);
    }
    const bool bEmpty = WtGet(t, WT_ROW_COUNT, 0, nullptr) <= 0;
    for (int n : kWholeItems)
        WtSetMenuItemState(t, 0, n, bEmpty || bNoTrade ? kGrey : kEnabled);
    // An order with a complex order id or parent id cannot go to market unless the login has
    // feature bit 0x4000000. This runs after the loop, which may just have enabled the item.
    if (bRead && !(g_uLoginFeatureMask & 0x4000000) &&
        ((r.Common.pszComplexOrderId && *r.Common.pszComplexOrderId) ||
         (r.Common.pszComplexParentId && *r.Common.pszComplexParentId)))
        WtSetMenuItemState(t, 0, CMD_TO_MARKET, kGrey);
    // Extended data needs an extended order that is not also a spread, on a tradable account.
    WtSetMenuItemState(t, 0, CMD_EXTENDED, bExtended && !bSpread && bTradable ? kEnabled : kGrey);
}

// True means the command belongs to this function, even if the focus row gave it nothing to do;
// false lets the caller try elsewhere. The first switch runs the commands that do not read the
// focus row here, the second those that do.
bool RunAccMonOrderCommand(HWND hWnd, tdWinTableRec* t, int nCmd)
{
    switch (nCmd) {
    case CMD_CANCEL_BUYS: CancelAllOrders(ACCMON_TYPE, CANCEL_KIND_BUYS, nullptr, hWnd); return true;
    case CMD_CANCEL_SELLS: CancelAllOrders(ACCMON_TYPE, CANCEL_KIND_SELLS, nullptr, hWnd); return true;
    case CMD_CANCEL_NONGTC: CancelAllOrders(ACCMON_TYPE, CANCEL_KIND_NON_GTC, nullptr, hWnd); return true;
    case CMD_CANCEL_ALL: CancelAllOrders(ACCMON_TYPE, CANCEL_KIND_ACCOUNTS, nullptr, hWnd); return true;
    case CMD_SPAWN:
    case CMD_SPAWN_LEAVES: fnCancelAwayOrder(hWnd, nCmd, t); return true;
    case CMD_CXLREP: case CMD_CANCEL: case CMD_TO_MARKET: case CMD_CANCEL_SYMBOL: case CMD_CANCEL_ACCOUNT: break;
    default: return false;
    }
    ORDERSREC1 r;
    if (!t || !ReadFocusRow(t, &r))
        return true;
    // The row is read and judged again when the command runs, since the order may have changed
    // after the menu states were set.
    const int nBits = LiveRouteBits(r);
    switch (nCmd) {
    case CMD_CANCEL:
        if (nBits >= 0 && r.Common.szOrderNo[0])
            CancelOrder(hWnd, &r, CANCEL_MODE_CONFIRM, false);
        break;
    case CMD_TO_MARKET:
        // Only the plain route can be changed to market. Route bits 4 pass the cancel test above
        // but not this one.
        if (nBits == 0)
            CancelOrder(hWnd, &r, CANCEL_MODE_TO_MARKET, false);
        break;
    case CMD_CXLREP:
        if (nBits >= 0) {
            // The Orders row carries no algorithm text: the order store's record gives it, so
            // that an algorithm order is replaced with its algorithm.
            PENDINGREC1 p;
            memset(&p, 0, sizeof p);
            p.Common = r.Common;
            KDF_ORDER_REC o;
            memset(&o, 0, sizeof o);
            // A row without a positive order id is not looked up; rc becomes -1 and takes the same
            // error path as a failed query, so no replace is started without the store's record.
            const int rc = r.Common.iOrderId > 0 ? g_Kdf.GetOrderRec(r.Common.iOrderId, &o) : -1;
            if (rc <= 0) {
                LogKdfFailure(".\\src\\AccountMonitor", __LINE__, "KDF_ORDER_REC ERROR*** ", rc);
                ShowMessageBox(hWnd, "Error Querying KDF Database", "Database Error", MB_OK);
                break;
            }
            // The record's own algorithm text comes first, and the lookup by order number serves
            // when it is null or empty. p only borrows the pointer for the call below.
            const char* pszAlgo = o.pszAlgoData && *o.pszAlgoData ? o.pszAlgoData : g_Kdf.GetAlgoData(o.szOrderNo);
            if (pszAlgo && *pszAlgo)
                p.pszAlgoText = pszAlgo;
            CancelReplaceOrder(hWnd, &p, nBits);
        }
        break;
    case CMD_CANCEL_SYMBOL:
        // The route bits are not consulted here: the focus order may be done while others for its
        // symbol are still open. The account command works the same way.
        if (r.Common.pszSymbol && *r.Common.pszSymbol)
            CancelAllOrders(ACCMON_TYPE, CANCEL_KIND_SYMBOL, r.Common.pszSymbol, hWnd);
        break;
    case CMD_CANCEL_ACCOUNT:
        if (r.Common.pszAccount && *r.Common.pszAccount)
            CancelAllOrders(ACCMON_TYPE, CANCEL_KIND_SEL_ACCT, r.Common.pszAccount, hWnd);
        break;
    default: break;
    }
    return true;
}

// Builds the popup again to suit the order under the cursor, so its items follow that order's
// route.
void RebuildOrderRowMenu(HWND hWnd, tdWinTableRec* t, int nTableId)
{
    if (!t)
        return;
    // The pending row is the shorter record: both share the order columns read here.
    ORDERSREC1 r;
    if (!ReadFocusRow(t, &r)) {
        // No row under the cursor: the menu stays, its cancel-all items as the monitor has them.
        AddCancelAllMenuItems(hWnd, t, nTableId, ACCMON_TYPE);
        return;
    }
    const int nExtra = nTableId == ACCMON_TABLE_PENDING ? 0x40 : 0;
    // The route bits are used directly, not through LiveRouteBits, whose -1 has every bit set and
    // would swallow the pending flag. Route bits 4 on the pending table give 0x44.
    BuildTicketPopupMenu(hWnd, t, nTableId, GetOrderRouteBits(&r.Common) | nExtra);
}
