// The Orders page's service task, its rows' quote subscribers, the table's notifications and the
// stand-alone Orders window (view type 44, dialog 13002).
#include "portfolio/OrdersPage.h"

#include <stdio.h>
#include <string.h>

#include "WinTbl.h"
#include "batch/Pairs.h"
#include "feed/Feed.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "monitor/AccountMonitor.h"
#include "monitor/AccountMonitorWindow.h"
#include "orders/CxlRep.h"
#include "orders/EqCxlRep.h"
#include "portfolio/ComplexOrders.h"
#include "portfolio/OrderLookups.h"
#include "portfolio/PortfolioMenus.h"
#include "portfolio/PortfolioCommands.h"
#include "portfolio/PageViews.h"
#include "portfolio/PortfolioPageFiles.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioOptions.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/RecordText.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwTable.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

const char kSource[] = "EQOrders";
const char kEmpty[] = "";
// The field id of the Strategy column. Clicks are matched by field id and not by column position.
const int kStrategyField = 1032;
const int kLongDataBytes = 44;
// The view messages the window takes from the frame: load its settings.
const UINT UM_VIEWLOADSETTINGS = 5010, UM_VIEWREFRESH = 5007;

void KdfLog(int nLine, const char* pszText, int nCode) { LogKdfFailure(kSource, nLine, pszText, nCode); }

const char* Text(const char* p) { return p ? p : kEmpty; }

// The one open Orders window: set when its dialog is initialised, cleared when that same window is
// destroyed. FindOrdersWindow is the way to read it, since it also checks the handle.
HWND s_hWindow = nullptr;

// The window's long data block: the settings name, the table's control id, -1, 0.
struct OrdersLongData {
    char szName[32];
    int32_t nTableId;
    int32_t nMinusOne;
    int32_t nZero;
};
// 32 bytes of name and three 4-byte numbers make the 44 bytes that OnInitDialog allocates; a
// change to the structure must change both.
static_assert(sizeof(OrdersLongData) == kLongDataBytes, "the Orders window's long data block");

// 0 stands for an index out of range and for a missing extension table alike.
int ProductKind(int nIndex) { return IsSymbolIndex(nIndex) && QExt ? QExt[nIndex].eProductType : 0; }

// The symbol's master-leg text for a row; the empty text when it has none.
const char* MasterLegOf(int nSym)
{
    return IsSymbolIndex(nSym) && QBuf[nSym].szNote[0] ? InternMasterLeg(nSym) : kEmpty;
}

bool IsComplexRow(const ORDERSREC1& r)
{
    // Complex means one of three things: the order is its own complex parent, its symbol begins
    // with '~', or its first leg text is filled. The order number is tested for being empty first,
    // since two empty texts would compare equal. The comparison is bounded by the field's width
    // because the number may fill it without a zero.
    const tdOrderRowCommon& c = r.Common;
    return (c.szOrderNo[0] && strncmp(c.szOrderNo, Text(c.pszComplexParentId), sizeof c.szOrderNo) == 0) ||
           Text(c.pszSymbol)[0] == '~' || Text(c.apszLegInfo[0])[0];
}

bool HasChildOrders(const KDF_ORDER_REC& o)
{
    // A parent names itself as its parent order and has a family link; an order naming another
    // number is a child and gives false.
    return o.nFamilyLink1 > 0 && o.szOrderNo[0] && strncmp(o.szOrderNo, Text(o.pszParentOrderNo), sizeof o.szOrderNo) == 0;
}

void RemoveRowQuotes(HWND hTable, int nSym, int nRow, bool bComplex)
{
    // The counterpart of the subscriptions in EQ_OrdersSvcTask. The callback, table, 0 and row
    // must be the same values as on adding, as they identify the task, and the leg callback is
    // only taken off under the condition under which it was added.
    if (!g_PortfolioOptions.bSingleLineSpreads && !bComplex)
        RemoveQuoteTask(nSym, OrdersLegQuoteTask, reinterpret_cast<intptr_t>(hTable), 0, nRow);
    RemoveQuoteTask(nSym, OrdersQuoteTask, reinterpret_cast<intptr_t>(hTable), 0, nRow);
}

tdWinTableRec* OrdersTable(HWND hWnd) { return WtFromWindow(GetDlgItem(hWnd, IDC_ORDERS_TABLE)); }

bool SubscribeTable(HWND hTable, tdWinTableRec* t)
{
    // Order 0 with the row -1 is the general subscription: the -1 comes back as the task's second
    // user word and tells EQ_OrdersSvcTask that the order has no row yet.
    int rc = g_Kdf.InsertTask(1, 0, EQ_OrdersSvcTask, hTable, static_cast<int>(reinterpret_cast<intptr_t>(t)), -1, true);
    if (rc < 0 || rc == KDF_ERR_FAIL) {
        KdfLog(__LINE__, "Insert Task failed on EQ_OrdersSvcTask", -1);
        return false;
    }
    return true;
}

// The event row of a notification, read; its physical row, or -1.
int ReadEventRow(tdWinTableRec* t, ORDERSREC1* pRow)
{
    // A negative event row means the event was not on a data row, such as a double click on the
    // heading.
    if (!t || t->eventCell.row < 0 || WtReadEventRow(t, pRow) < 0)
        return -1;
    return t->eventCell.row;
}

int EventFieldId(tdWinTableRec* t)
{
    tdWtColumnRec col;
    // An event without a pane is looked up in pane 0. The -1 for an unknown column matches no
    // field id.
    int nPane = t->eventCell.pane < 0 ? 0 : t->eventCell.pane;
    if (t->eventCell.col < 0 || WtReadColumn(t, nPane, t->eventCell.col, &col) < 0)
        return -1;
    return static_cast<int>(col.fieldId);
}

// The item states of the popup menu for the row under the mouse.
void SetPopupItemStates(tdWinTableRec* t)
{
    ORDERSREC1 r;
    // Without a row under the mouse the item states stay as they are.
    if (ReadEventRow(t, &r) < 0)
        return;
    char szOrderNo[sizeof r.Common.szOrderNo + 1];
    CutField(szOrderNo, r.Common.szOrderNo, sizeof r.Common.szOrderNo);
    bool bExtended = IsExtendedOrder(szOrderNo);
    bool bSpread = IsSpreadOrder(&r.Common);
    bool bAway = (GetOrderRouteBits(&r.Common) & 0x10) != 0;
    // Extended data is offered for facilitation orders that are no spreads, while the plain cancel
    // (6918) is offered for those that are not of that type, so the two are never enabled
    // together.
    WtSetMenuItemState(t, 0, 14200, bExtended && !bSpread ? MF_ENABLED : MF_GRAYED);
    WtSetMenuItemState(t, 0, 6918, bExtended ? MF_GRAYED : MF_ENABLED);
    // One of the three marks is enough to grey the ticket and replace commands: a normal order
    // that is routed away or belongs to a spread loses them but keeps its cancel.
    UINT uTicket = bExtended || bAway || bSpread ? MF_GRAYED : MF_ENABLED;
    for (int nCmd : {9006, 9082, 9262})
        WtSetMenuItemState(t, 0, nCmd, uTicket);
}

// A click on the Strategy column: the order of the row, read from the store, and its order id;
// true when it is read.
bool ReadStrategyOrder(tdWinTableRec* t, KDF_ORDER_REC* pOrder, int* pnOrderId, const char* pszEvent,
                       const char* pszFail)
{
    ORDERSREC1 r;
    if (ReadEventRow(t, &r) < 0)
        return false;
    // The store is read by order id, so a row without one ends here and is logged.
    if (r.Common.iOrderId <= 0) {
        KdfLog(__LINE__, "OrderId ERROR on WTN_LBUTTONDOWN *** ", KDF_ERR_FAIL);
        return false;
    }
    (void)pszEvent;
    // An empty strategy cell is an ordinary case and ends without a log entry.
    if (!Text(r.Common.pszStrategy)[0])
        return false;
    // The record starts at zero, so what the read does not fill stays empty.
    memset(pOrder, 0, sizeof *pOrder);
    int rc = g_Kdf.GetOrderRec(r.Common.iOrderId, pOrder);
    if (rc <= 0 || rc == KDF_ERR_FAIL) {
        KdfLog(__LINE__, pszFail, rc);
        return false;
    }
    *pnOrderId = r.Common.iOrderId;
    return true;
}

void OnStrategyClick(tdWinTableRec* t, bool bDouble)
{
    // Rows are read on the current pane, so the pane clicked on becomes the current one for the
    // reads below. There is no return before the end, and any added one must restore the saved
    // pane too.
    int nSavedPane = t->curPane;
    if (t->eventCell.pane >= 0)
        t->curPane = t->eventCell.pane;
    KDF_ORDER_REC o;
    int nOrderId = 0;
    if (ReadStrategyOrder(t, &o, &nOrderId, bDouble ? "WTN_LBUTTONDBLCLK" : "WTN_LBUTTONDOWN",
                          bDouble ? "KDF_ORDER_REC ERROR*** GetOrderRec on WTN_LBUTTONDBLCLK "
                                  : "KDF_ORDER_REC ERROR***GetOrderRec on WTN_LBUTTONDOWN ")) {
        // A pair order opens the pairs view on a single and on a double click; the strategy view
        // opens on a single click only and needs algorithm text in the store.
        if (o.bPairMarks & KDF_PM_PAIR)
            fnPairs(g_Host.hFrame, 2, nOrderId);
        else if (!bDouble && o.pszAlgoData && *o.pszAlgoData) {
            // The algorithm view of the order's strategy, over the page.
            ORDERSREC1 r;
            if (ReadEventRow(t, &r) >= 0)
                ShowOrderRowStrategy(t->parent, r.Common, false, nullptr);
        }
    }
    t->curPane = nSavedPane;
}

// "&Cancel / Replace" of an Orders row: the order's row in the Portfolio window's Pending Orders
// table is replaced as from there. Orders that are done, cancelled, expired or rejected, or not
// yet acknowledged, are left alone; without the Portfolio window or its row nothing happens.
void ReplaceOrderFromOrdersRow(HWND hWnd, tdWinTableRec* t)
{
    ORDERSREC1 r;
    if (ReadEventRow(t, &r) < 0)
        return;
    const int nStatus = r.Common.nStatusCode;
    // By these tests codes such as 0 (confirmed) and 1 (part filled) go on. -1 (placed) and -2
    // (received) stop here like the finished ones.
    if (nStatus < 0 || nStatus == 2 || nStatus == 3 || nStatus == 4 || nStatus == 6 || nStatus == 8)
        return;
    // The row's number may fill its field, so it is copied into a buffer one byte longer before it
    // serves as a search key.
    char szOrderNo[sizeof r.Common.szOrderNo + 1];
    CutField(szOrderNo, r.Common.szOrderNo, sizeof r.Common.szOrderNo);
    PENDINGREC1 pending;
    if (!FindPortfolioWindow() || !FindPendingRowByOrderNo(nullptr, 0, szOrderNo, &pending, false))
        return;
    CancelReplaceOrder(hWnd, &pending, 0);
}

void OnMenuCommand(HWND hWnd, tdWinTableRec* t, HWND hTable)
{
    int nCmd = WtTakeMenuCommand(t);
    // The commands shared by the pages are tried first; only those not taken there reach the
    // switch. 0 or below means that there was no command.
    if (nCmd <= 0 || HandlePageMenuCommand(hWnd, t, nullptr, 6527, nCmd, 44))
        return;
    int nRow = t->eventCell.row;
    switch (nCmd) {
    case 6918:
        // Commands that act on an order need a row. With the menu opened off the rows they do
        // nothing.
        if (nRow >= 0)
            CancelSelectedOrder(nRow, hWnd, t);
        break;
    case 9072:
        if (nRow >= 0)
            SendCancelAway(nRow, hWnd, t);
        break;
    case 9006:
        if (nRow >= 0)
            ReplaceOrderFromOrdersRow(hWnd, t);
        break;
    case CMD_SPAWN_ORDER_TICKET:
    case CMD_CXLREP_AWAY_ORDER:
    case CMD_SPAWN_LEAVES_TICKET:
        fnCancelAwayOrder(hWnd, nCmd, t);
        break;
    case 14200: {
        // The row is read on the event pane, which is the current one meanwhile.
        const int nSavedPane = t->curPane;
        if (t->eventCell.pane >= 0)
            t->curPane = t->eventCell.pane;
        ORDERSREC1 r;
        if (ReadEventRow(t, &r) >= 0)
            ShowOrderRowExtendedData(hWnd, r.Common, g_Kdf.GetAlgoData(r.Common.szOrderNo));
        // Restored whether or not the row could be read.
        t->curPane = nSavedPane;
        break;
    }
    default:
        LogEvent("Orders command %d on table %p: not built", nCmd, static_cast<void*>(hTable));
        break;
    }
}

} // namespace

// ---- The service task and the quote subscribers ----

int InsertOrdersTask(int nOrderId, HWND hTable, tdWinTableRec* pTable, int nRow)
{
    // The row number goes in as the second user word, so later events of this order arrive with
    // their row and are written there instead of inserting another.
    return g_Kdf.InsertTask(1, nOrderId, EQ_OrdersSvcTask, hTable, static_cast<int>(reinterpret_cast<intptr_t>(pTable)),
                            nRow, false);
}

// Serves two subscriptions with one body. The general one arrives with row -1, inserts a row and
// subscribes to that order alone; the order's own one arrives with its row and rewrites it. Both
// build the whole row from the store record again, so nothing is carried over from the old row
// here. 0 also stands for an order passed over on purpose.
int __cdecl EQ_OrdersSvcTask(KDF_TASK* pTask)
{
    // 1. The task.
    const KDF_ORDER_REC* o = pTask ? static_cast<const KDF_ORDER_REC*>(pTask->pData) : nullptr;
    // The three checks come before any use: the record, its account text and the table record are
    // all needed below, and a missing one is logged as a failure.
    if (!o) {
        KdfLog(__LINE__, "EQ_OrdersSvcTask: invalid pKdfOrder", KDF_ERR_FAIL);
        return KDF_ERR_FAIL;
    }
    if (!o->pszAccount) {
        KdfLog(__LINE__, "EQ_OrdersSvcTask: invalid pAccount", KDF_ERR_FAIL);
        return KDF_ERR_FAIL;
    }
    tdWinTableRec* t = reinterpret_cast<tdWinTableRec*>(static_cast<intptr_t>(pTask->nUser1));
    if (!t) {
        KdfLog(__LINE__, "EQ_OrdersSvcTask: invalid pTask->pUser", KDF_ERR_FAIL);
        return KDF_ERR_FAIL;
    }
    // 2. The login account's orders only.
    const char* pszLogin = GetLoginAccount();
    // Account names are compared without regard to case. Without a login account no order gets a
    // row.
    if (!pszLogin || _stricmp(o->pszAccount, pszLogin) != 0)
        return 0;
    // 3. The row.
    ORDERSREC1 row;
    BuildOrdersRec(o, &row);
    // 4. On one line, an option spread's parent is no row of its own.
    const bool bSingle = g_PortfolioOptions.bSingleLineSpreads;
    int nKind = ProductKind(o->nSymbolIndex);
    // Leaving before the insert also means that no task for a single row is made for such a
    // parent.
    if (bSingle && HasChildOrders(*o) && (nKind == 1 || nKind == 2))
        return 0;
    // 5. A complex row.
    const bool bComplex = IsComplexRow(row);
    HWND hTable = pTask->hWnd;
    const int nSym = o->nSymbolIndex;
    // Live covers the negative codes, confirmed (0) and part filled (1). From 2 (filled) upwards a
    // row has no quotes.
    const bool bLive = row.Common.nStatusCode < 2;
    int nRow = pTask->nUser2;
    if (nRow < 0) {
        // 6. A new order: on top, followed alone from now on.
        nRow = WtDo(t, WT_ROW_INSERT, -3, &row);
        if (nRow < 0) {
            KdfLog(__LINE__, "EQ_OrdersSvcTask: Do failed", KDF_ERR_FAIL);
            return KDF_ERR_FAIL;
        }
        int rc = InsertOrdersTask(o->nOrderId, hTable, t, nRow);
        // A failure is only logged: the row stays in the table, and its quotes are still set up
        // below.
        if (rc < 0 || rc == KDF_ERR_FAIL)
            KdfLog(__LINE__, "Insert Task failed on EQ_OrdersSvcTask", -1);
        if (bLive) {
            // With spreads on several lines, a plain or leg row also gets the leg callback, which
            // prices its complex parent. A complex row does not get it here.
            if (!bSingle && !bComplex)
                AddQuoteTask(nSym, OrdersLegQuoteTask, reinterpret_cast<intptr_t>(hTable), 0, nRow);
            const tdOrderRowCommon& c = row.Common;
            bool bNoNames = !Text(c.pszFullName)[0] && !Text(c.pszCurrency)[0];
            // The quote callback is added only while something is missing: both names, a bid or
            // ask, or the underlying text. A row that comes complete from the store is not
            // subscribed here.
            if (bNoNames || c.fBid == 0 || c.fAsk == 0 || !Text(c.pszUnderlyer)[0]) {
                if (!Text(c.pszUnderlyer)[0])
                    row.Common.pszUnderlyer = MasterLegOf(nSym);
                AddQuoteTask(nSym, OrdersQuoteTask, reinterpret_cast<intptr_t>(hTable), 0, nRow);
                // Called once directly, so the new row is filled from the present quote without
                // waiting for the next one.
                OrdersQuoteTask(reinterpret_cast<intptr_t>(hTable), 0, nSym, nRow);
            }
        }
    } else if (!bLive) {
        // 7. A known order that is done: no quotes any more.
        row.Common.fBid = row.Common.fAsk = 0;
        // Written with both prices at zero before the tasks go, so the row does not keep its last
        // quote.
        WtDo(t, WT_ROW_WRITE, nRow, &row);
        RemoveRowQuotes(hTable, nSym, nRow, bComplex);
    } else {
        WtDo(t, WT_ROW_WRITE, nRow, &row);
    }
    // 8. State and colour.
    WtSet(t, WT_ROW_STATE, nRow, 0, 0);
    // Set after each insert or write, because the colour is worked out from the order as it is
    // now. The page, the table's parent, is passed for its colours.
    WtSet(t, WT_ROW_COLOR, nRow, GetOrdersRowColor(GetParent(hTable), o), 0);
    return 0;
}

int __cdecl OrdersQuoteTask(intptr_t nUser, int, int nSym, int nRow)
{
    // The user word is the table window, looked up again on each quote; a table that is gone, a
    // bad symbol index or an unreadable row ends with -1. The index check must precede the reads
    // of the symbol tables below.
    HWND hTable = reinterpret_cast<HWND>(nUser);
    tdWinTableRec* t = WtFromWindow(hTable);
    ORDERSREC1 r;
    if (!t || !IsSymbolIndex(nSym) || WtDo(t, WT_ROW_READ, nRow, &r) < 0)
        return -1;
    tdOrderRowCommon& c = r.Common;
    bool bNames = false;
    if (QExt) {
        char szName[sizeof QExt[0].szCompanyName + 1];
        CutField(szName, QExt[nSym].szCompanyName, sizeof QExt[nSym].szCompanyName);
        if (szName[0]) {
            bNames = true;
            // The name is in a local buffer, so the row may only keep the pointer AddString hands
            // back; when that fails, it points to the constant empty text.
            if (g_Kdf.AddString(IDF_P_SYMBOL_DESC, szName, &c.pszFullName) < 0)
                c.pszFullName = kEmpty;
        }
    }
    const char* pszLeg = MasterLegOf(nSym);
    // An empty leg text does not overwrite an underlying text the row already has.
    if (*pszLeg)
        c.pszUnderlyer = pszLeg;
    c.fAsk = GetEffectiveAsk(nSym);
    c.fBid = GetEffectiveBid(nSym);
    // Cleared after the quotes are read, so a quote that arrives late cannot put prices back on a
    // finished order.
    if (c.nStatusCode >= 2)
        c.fBid = c.fAsk = 0;
    WtDo(t, WT_ROW_WRITE, nRow, &r);
    if (c.nStatusCode >= 2 && bNames) {
        bool bComplexOrder = Text(c.pszComplexOrderId)[0] || Text(c.pszComplexParentId)[0];
        // A finished row stays subscribed until its name has arrived, and a row of a complex order
        // until it has its underlying text too. After that the task has nothing more to fill and
        // removes itself.
        if (!(bComplexOrder && !Text(c.pszUnderlyer)[0]))
            RemoveQuoteTask(nSym, OrdersQuoteTask, nUser, 0, nRow);
    }
    return 0;
}

int __cdecl OrdersLegQuoteTask(intptr_t nUser, int, int nSym, int nRow)
{
    HWND hTable = reinterpret_cast<HWND>(nUser);
    tdWinTableRec* t = WtFromWindow(hTable);
    ORDERSREC1 r;
    if (!t || WtDo(t, WT_ROW_READ, nRow, &r) < 0)
        return -1;
    if (r.Common.nStatusCode >= 2) {
        // A finished order drops its quote tasks here as well, so this works without waiting for
        // another order event.
        RemoveRowQuotes(hTable, nSym, nRow, IsComplexRow(r));
        return 0;
    }
    // A leg's quote prices its complex order again: the order of a complex row itself, a leg
    // row's parent (its row found once and remembered). The net quote goes to the parent's
    // symbol, whose subscribers write the parent's row.
    if (IsComplexRow(r)) {
        UpdateComplexOrderQuote(r.Common.iOrderId);
        return 0;
    }
    const char* pszParent = Text(r.Common.pszComplexParentId);
    if (!*pszParent)
        return 0;
    // Negative means the parent's row has not been looked up yet. Once found it is written into
    // the leg's row, and later quotes skip the search.
    if (r.iParentRow < 0) {
        int nCol = WtFindColumn(t, 1116, 0);
        // The parent id is cut to what an order number field holds less one byte, so that the key
        // ends in a zero and can be compared with the order number column.
        char szKey[sizeof r.Common.szOrderNo] = {};
        CutField(szKey, pszParent, sizeof szKey - 1);
        int nParentRow = nCol >= 0 ? WtFindRow(t, 0, nCol, szKey) : -1;
        // With the parent not in the table nothing is remembered, so the next quote of the leg
        // searches again.
        if (nParentRow < 0)
            return -1;
        r.iParentRow = nParentRow;
        WtDo(t, WT_ROW_WRITE, nRow, &r);
    }
    ORDERSREC1 parent;
    if (WtDo(t, WT_ROW_READ, r.iParentRow, &parent) < 0)
        return -1;
    // The parent is read for its order id only; its row is not written here.
    UpdateComplexOrderQuote(parent.Common.iOrderId);
    return 0;
}

// ---- The table's notifications ----

void OnOrdersTableNotify(HWND hWnd, HWND hTable, int nCode)
{
    tdWinTableRec* t = WtFromWindow(hTable);
    if (!t)
        return;
    switch (nCode) {
    case WTN_FOCUSCHANGED: {
        ORDERSREC1 r;
        // When the event names no row, the focused row is used, turned from its displayed position
        // into a row number first. With neither readable the linked symbol stays as it is.
        if (ReadEventRow(t, &r) >= 0 || WtDo(t, WT_ROW_READ, t->focus.row >= 0 ? WtGetRowAt(t, 0, t->focus.row) : -1, &r) >= 0)
            SetRowLinkSymbol(hWnd, hTable, Text(r.Common.pszSymbol));
        break;
    }
    case WTN_POPUPMENU:
        AddCancelAllMenuItems(hWnd, t, 6527, VT_ORDERS_WINDOW);
        SetPopupItemStates(t);
        break;
    case WTN_MENUCOMMAND: OnMenuCommand(hWnd, t, hTable); break;
    case WTN_LBUTTONDOWN:
        // The tests narrow the click to a data row of the Strategy column in a table that shows
        // rows; other clicks are ignored here.
        if (EventFieldId(t) == kStrategyField && t->eventCell.row >= 0 && WtGet(t, WT_ROW_DISPLAYED, 0, nullptr) > 0)
            OnStrategyClick(t, false);
        break;
    case WTN_LBUTTONDBLCLK:
        // A double click above the rows sorts by that column. It is posted, so the table finishes
        // its own notification before its rows are moved.
        if (t->eventCell.row < 0)
            PostMessageA(hWnd, UM_ORDERS_SORT, static_cast<WPARAM>(t->eventCell.col), IDC_ORDERS_TABLE);
        else if (EventFieldId(t) == kStrategyField)
            OnStrategyClick(t, true);
        break;
    default: break;
    }
}

// ---- The Orders window ----

namespace {

bool OnCreate(HWND hWnd)
{
    tdViewSettingsRec params = {};
    params.nViewType = VT_ORDERS_WINDOW;
    snprintf(params.szCaption, sizeof params.szCaption, "Orders-");
    // A failure here makes WM_CREATE return -1, which ends the creation of the window.
    return InitTableViewProps(hWnd, params, VT_ORDERS_WINDOW, "IDI_PORTANALB", "IDI_PORTANALS") != 0;
}

void OnInitDialog(HWND hWnd)
{
    s_hWindow = hWnd;
    if (HVIEW v = vwGetView(hWnd)) {
        // The block must exist and be zeroed before the settings message below, whose handler
        // fills it.
        OrdersLongData* d = static_cast<OrdersLongData*>(AllocViewData(v, kLongDataBytes));
        if (d)
            memset(d, 0, sizeof *d);
    }
    // Sent and not posted: the settings are loaded when the call returns, before the table is
    // sized.
    SendMessageA(hWnd, UM_VIEWLOADSETTINGS, 0, 0);
    HWND hTable = GetDlgItem(hWnd, IDC_ORDERS_TABLE);
    tdWinTableRec* t = WtFromWindow(hTable);
    if (!t)
        return;
    ShowPageContextMenu(hWnd, t, 1037);
    SizeTableToClient(hWnd, IDC_ORDERS_TABLE);
    // Last, so that the first orders find a table whose settings are already loaded.
    SubscribeTable(hTable, t);
}

void OnLoadSettings(HWND hWnd)
{
    const char* pszName = LoadPageSettings(hWnd, IDC_ORDERS_TABLE, ".eq441", "EQOrders.def", "DT.33", VT_ORDERS_WINDOW,
                                           PageColorArray(VT_ORDERS_WINDOW), LoadOrdersPage, "Orders-");
    HVIEW v = vwGetView(hWnd);
    OrdersLongData* d = v ? static_cast<OrdersLongData*>(GetViewData(v)) : nullptr;
    // The page settings have been loaded by now; without the block only the copy kept for the view
    // is left out.
    if (!d)
        return;
    // The name is cut to 31 characters to fit the block.
    snprintf(d->szName, sizeof d->szName, "%s", pszName ? pszName : "");
    d->nTableId = IDC_ORDERS_TABLE;
    d->nMinusOne = -1;
    d->nZero = 0;
}

void OnDestroy(HWND hWnd)
{
    HWND hTable = GetDlgItem(hWnd, IDC_ORDERS_TABLE);
    if (hTable) {
        // The tasks go before the table and the page's blocks, because the callbacks use the table
        // window and its record. A failure is logged and the clean-up goes on.
        int rc = g_Kdf.DeleteOwnerTasks(hTable);
        if (rc < 0 || rc == KDF_ERR_FAIL)
            KdfLog(__LINE__, "Tasking was not killed on fnEQOrdersWndProc", -1);
        KillKdWinTblTask(hWnd, IDC_ORDERS_TABLE);
    }
    if (HVIEW v = vwGetView(hWnd))
        FreeViewData(v);
    FreePageBlocks(hWnd);
    // Only the window on record clears the handle, so another one being destroyed does not make it
    // unknown.
    if (s_hWindow == hWnd)
        s_hWindow = nullptr;
    if (g_Host.pfnFocusLastWindow)
        g_Host.pfnFocusLastWindow(hWnd);
}

void OnActivate(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The host is told of each of the three messages, deactivation included, before the filter
    // below.
    int nActive = g_Host.pfnOnViewActivate ? g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam) : 0;
    // WM_MDIACTIVATE carries the window being activated in lParam; the other two carry their state
    // in wParam, which is why the test depends on the message.
    bool bActivated = uMsg == WM_MDIACTIVATE ? reinterpret_cast<HWND>(lParam) == hWnd : LOWORD(wParam) != WA_INACTIVE;
    if (uMsg == WM_NCACTIVATE || !bActivated)
        return;
    if (nActive && g_Host.pfnSwitchToolBarToWindow)
        g_Host.pfnSwitchToolBarToWindow(hWnd, VT_ORDERS_WINDOW, OrdersTable(hWnd), 0);
    // The focus goes to the table even when the host's answer was 0; only the toolbar switch
    // depends on that answer.
    if (HWND hTable = GetDlgItem(hWnd, IDC_ORDERS_TABLE))
        SetFocus(hTable);
}

} // namespace

LRESULT CALLBACK fnEQOrdersWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // WM_CREATE is left out here and tracked after OnCreate has succeeded, so a window that fails
    // to be created is not entered.
    if (uMsg != WM_CREATE) TrackViewZOrder(hWnd, uMsg, wParam, lParam);
    // Each message passes through here. The hot-key code answers 0 for anything but a key press,
    // so only a key it handled ends the message.
    if (OrdersHotKeyProc(hWnd, uMsg, wParam, lParam))
        return 0;
    switch (uMsg) {
    case WM_CREATE:
        if (!OnCreate(hWnd))
            return -1;
        TrackViewZOrder(hWnd, uMsg, wParam, lParam);
        break;
    case WM_INITDIALOG:
        // The default handling runs first and the case returns by itself, so it does not run a
        // second time at the end.
        DefViewProc(hWnd, uMsg, wParam, lParam);
        OnInitDialog(hWnd);
        return TRUE;
    case UM_VIEWLOADSETTINGS: OnLoadSettings(hWnd); return 0;
    case UM_VIEWREFRESH: ApplyPageColors(hWnd, PageColorArray(VT_ORDERS_WINDOW), ResetOrdersColors, false); return 0;
    case 5044: SetupOrdersColors(hWnd); return 0; // the colour set-up
    case UM_ORDERS_SORT: SortPageDefault(hWnd, OrdersTable(hWnd), static_cast<int>(wParam)); return 0;
    case WM_COMMAND:
        // The host sees commands first. What it does not take is a table notification if it comes
        // from the table control with a window handle in lParam, and otherwise possibly a print
        // command from a menu, where lParam is 0.
        if (g_Host.pfnHandleWindowCommand && g_Host.pfnHandleWindowCommand(hWnd, wParam, lParam))
            return 0;
        if (LOWORD(wParam) == IDC_ORDERS_TABLE && lParam) {
            OnOrdersTableNotify(hWnd, reinterpret_cast<HWND>(lParam), HIWORD(wParam));
            return 0;
        }
        if (!lParam && PrintTableContents(hWnd, IDC_ORDERS_TABLE, LOWORD(wParam)))
            return 0;
        break;
    case WM_SIZE: SizeTableToClient(hWnd, IDC_ORDERS_TABLE); break;
    case WM_ACTIVATE:
    case WM_MDIACTIVATE:
    case WM_NCACTIVATE:
        AddPrintSubmenu(hWnd);
        OnActivate(hWnd, uMsg, wParam, lParam);
        break;
    case WM_ERASEBKGND:
        if (HWND hTable = GetDlgItem(hWnd, IDC_ORDERS_TABLE)) {
            RECT rc;
            GetWindowRect(hTable, &rc);
            // The rectangle is mapped as two points from screen to client coordinates, since the
            // clip region of the device context uses the latter.
            MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&rc), 2);
            // The table's area is taken out of the background painting, as the table draws it
            // itself; this avoids flicker when the window is resized.
            ExcludeClipRect(reinterpret_cast<HDC>(wParam), rc.left, rc.top, rc.right, rc.bottom);
        }
        break;
    case WM_DESTROY: OnDestroy(hWnd); break;
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

// The handle is checked with IsWindow as well, so a stale one counts as no window.
HWND FindOrdersWindow() { return s_hWindow && IsWindow(s_hWindow) ? s_hWindow : nullptr; }

HWND OpenOrdersWindow(HWND hOwner, int nMode)
{
    if (!OpenerMayOpenView())
        return nullptr;
    // There is one Orders window at most through this path: an open one is brought forward and
    // returned, and nMode has no effect on it.
    if (HWND h = FindOrdersWindow()) {
        // An MDI child is activated through its parent; a free window, or one without a parent, is
        // brought to the foreground directly.
        if (GetParent(h) && !g_Host.bFreeWindows)
            SendMessageA(GetParent(h), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(h), 0);
        else
            SetForegroundWindow(h);
        return h;
    }
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    HVIEW v = static_cast<HVIEW>(OpenTopView(hInst, IDD_ORDERS_WINDOW, hOwner, fnEQOrdersWndProc, nullptr));
    if (!v)
        return nullptr;
    HWND hWnd = vwGetViewWindow(v);
    bool bTabHosted = g_Host.pfnIsTabHosted && g_Host.pfnIsTabHosted(hWnd);
    if (!bTabHosted) {
        bool bRestoring = g_Host.pfnRestoringLayout && g_Host.pfnRestoringLayout();
        // The default place and size apply with nMode 1 or when no layout is being restored. With
        // nMode 0 during a restore the position is left to the restoring code, and a window hosted
        // in a tab skips the whole block.
        if (nMode == 1 || !bRestoring)
            vwSetViewPosition(v, 32, 37, 624, 473, VWP_SIZE | VWP_PIXELS);
        if (g_Host.pfnKeepWindowInView)
            g_Host.pfnKeepWindowInView(hWnd, g_Host.bFreeWindows ? nullptr : hOwner);
    }
    // Free and tab-hosted windows are shown as plain views, the others as MDI children. Any answer
    // but 1 counts as a failure and the caller gets no window.
    int nShown = g_Host.bFreeWindows || bTabHosted ? vwShowView(v) : vwShowMDIChildView(v);
    if (nShown != 1) {
        if (g_Host.pfnShowResourceError)
            g_Host.pfnShowResourceError(nullptr, IDS_CANNOT_DISPLAY_VIEW, IDS_SYSTEM_ERROR);
        return nullptr;
    }
    return hWnd;
}
