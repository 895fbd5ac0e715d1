// The Batch Monitor window (view 8500): a tree of the login account's batch orders by batch name,
// run (batch number) and sub-batch (the sent batch, its unwinds and completions), labelled from
// the day file; the chosen node's orders and summary; Cancel Batch (590), Cancel - Unwind and
// Auto-Complete, whose new orders go through the batch queue.
#include "batch/BatchMonitor.h"

#include <commctrl.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include <algorithm>
#include <map>

#include "WinTbl.h"
#include "batch/Money.h"
#include "WinTblRec.h"
#include "batch/BatchDayFile.h"
#include "batch/BatchDialogs.h"
#include "batch/BatchEntry.h"
#include "batch/BatchSend.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "level2/OrderTypes.h"
#include "links/AccountDb.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "orders/CancelRecords.h"
#include "orders/EqCxlRep.h"
#include "orders/TradeRecords.h"
#include "portfolio/PageViews.h"
#include "portfolio/PortfolioCommands.h"
#include "portfolio/PortfolioRowsBuild.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "../../resources/batch_ids.h"

// Turns the login account's batch orders into a three-level tree, a table and five summary texts,
// and builds follow-up orders from that table. Orders come from the trade records, or from the
// Order Details page when g_nServerKind is 4. A key ties them together: the run in the high 16
// bits, the sub-batch in the low 16. Choosing a node stores its key in MonitorWindow, then
// ShowBatchOrders fills the table, which an unwind or completion reads back. Order events arrive
// as window messages and update the same tree and table, so OnCreate has to attach the
// MonitorWindow before anything else runs.
int g_nServerKind = 0;

namespace {

const char kProp[] = "KdBatchMonitor";
const char kTableSettings[] = "BatMon.def";
const UINT UM_REFRESHORDERS = WM_APP + 85;
// Indexes into the image list that OnInitDialog fills, so the order here has to match the order in
// which the bitmaps are added there. OPEN and CLOSED go on roots and runs; the other three show
// the state of a sub-batch.
enum { IMG_OPEN, IMG_CLOSED, IMG_DOC, IMG_FILL, IMG_EXEC };

// The state of one window, allocated in OnCreate, held as a window property and freed in
// OnDestroy. Functions reach it through Data(), which gives null once the property is removed.
struct MonitorWindow {
    BatchCompleteMode Options = {};
    // The key of the shown node. 0 means a root is selected, which like -1 shows no orders. A run
    // has zero in its low half: run 5 is 5 << 16 = 327680, and its sub-batch 2 is 327682.
    int nKey = -1;                  // -1: "NONE"
    bool bDetails = false;
    // True while a UM_REFRESHORDERS message is waiting in the queue; it keeps a burst of order
    // events from posting more than one.
    bool bRefreshPosted = false;
    HIMAGELIST hImages = nullptr;
};

// Shared by all monitor windows of the process, so a second window or a Reset does not purge
// again.
bool s_bPurged = false;   // the day file's purge runs once a program run

std::vector<MonitorRow> TableRows(HWND hWnd);

MonitorWindow* Data(HWND h) { return h ? static_cast<MonitorWindow*>(GetPropA(h, kProp)) : nullptr; }
tdWinTableRec* Table(HWND h) { return h ? WtFromWindow(GetDlgItem(h, IDC_BM_TABLE)) : nullptr; }
HWND Tree(HWND h) { return GetDlgItem(h, IDC_BM_TREE); }

LRESULT DefProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The default procedure has to fit the way OpenBatchMonitor showed the view: free windows use
    // the plain one, MDI children the MDI one, and both places decide by the same bFreeWindows
    // flag.
    return g_Host.bFreeWindows ? DefViewProc(hWnd, uMsg, wParam, lParam) : DefMDIChildViewProc(hWnd, uMsg, wParam, lParam);
}

const char* SideText(int nAction) { return nAction == 1 ? "BUY" : nAction == 2 ? "SELL" : nAction == 3 ? "SHORT" : ""; }

// Record fields are fixed-width character arrays that may be full to the last byte without a
// terminator, so the length is bounded by the field size instead of being left to strlen.
std::string Field(const char* p, size_t n) { return std::string(p, strnlen(p, n)); }

// The login account's orders that carry a batch key.
std::vector<const tdBigTradeRec*> BatchOrders()
{
    // The vector holds pointers into the trade records, not copies. The callers here read them at
    // once and keep none, which matters because the records may change with the next order event.
    std::vector<const tdBigTradeRec*> v;
    const char* pszAccount = GetLoginAccount();
    for (tdBigTradeRec* t = FirstAccountTrade(pszAccount); t; t = NextAccountTrade(pszAccount))
        if (TradeBatchKey(*t)) v.push_back(t);
    return v;
}

// The Order Details rows that carry a batch key, oldest first: the page shows its newest row on
// top, so its rows are read from the last shown to the first.
std::vector<DETAILREC> BatchDetailRows()
{
    std::vector<DETAILREC> v;
    HWND ah[8];
    const int nViews = g_Host.pfnGetViewsOfType ? g_Host.pfnGetViewsOfType(ah, VT_ORDERDETAILS, 8) : 0;
    // The views are tried in turn until one yields batch rows, so two open pages showing the same
    // reports do not count them twice.
    for (int i = 0; i < nViews && v.empty(); ++i) {
        tdWinTableRec* t = WtFromWindow(FindPageTable(ah[i], PORT_TABLE_ORDER_DETAILS));
        // WtReadRowAt fills a DETAILREC on the stack, so a table whose row length differs from
        // that struct is skipped before a row is read from it.
        if (!t || WtGet(t, WT_ROW_LENGTH, 0, nullptr) != (int)sizeof(DETAILREC)) continue;
        for (int r = BatchRowCount(t) - 1; r >= 0; --r) {
            DETAILREC d;
            if (WtReadRowAt(t, 0, r, &d) >= 0 && d.BatchOrder) v.push_back(d);
        }
    }
    return v;
}

// The one switch between the two order sources. NodeOrders, ShowBatchOrders and both event
// handlers ask it, so the tree and the table read from the same place.
bool FromOrderDetails() { return g_nServerKind == 4; }

// One batch order as the tree reads it: from a trade record, or gathered from the Order Details
// reports of one order number.
struct NodeOrder {
    int nKey = 0;
    std::string orderNo, time;
    int nAction = 0;   // 1 buy, 2 sell, 3 short
    int nShares = 0, nExec = 0, nPending = 0;
};

// A trade record already holds running totals, so one record gives one NodeOrder and nothing has
// to be added up.
NodeOrder OfTrade(const tdBigTradeRec& t)
{
    NodeOrder o;
    o.nKey = TradeBatchKey(t);
    o.orderNo = Field(t.Trade.szOrderNo, sizeof t.Trade.szOrderNo);
    o.time = Field(t.Trade.szTimeText, sizeof t.Trade.szTimeText);
    o.nAction = t.Trade.bAction;
    o.nShares = (int)t.Trade.nShares;
    o.nExec = (int)t.Trade.nExecutedShares;
    o.nPending = (int)t.Trade.nPendingShares;
    return o;
}

int DetailAction(const DETAILREC& d)
{
    std::string a = Field(d.szAction, sizeof d.szAction);
    // Text other than BUY or SELL counts as a short sale, so an empty or unknown action also gives
    // 3.
    return a == "BUY" ? 1 : a == "SELL" ? 2 : 3;
}

std::vector<NodeOrder> NodeOrders()
{
    std::vector<NodeOrder> v;
    if (!FromOrderDetails()) {
        for (const tdBigTradeRec* t : BatchOrders()) v.push_back(OfTrade(*t));
        return v;
    }
    // Maps an order number to an index in v. An index is kept, not a pointer, because v
    // reallocates as it grows.
    std::map<std::string, size_t> at;
    for (const DETAILREC& d : BatchDetailRows()) {
        std::string no = Field(d.OrderNoLong, sizeof d.OrderNoLong);
        auto it = at.find(no);
        if (it == at.end()) {
            it = at.emplace(no, v.size()).first;
            v.emplace_back();
        }
        NodeOrder& o = v[it->second];
        // The reports come oldest first, so plain assignment leaves the values of the newest one.
        // LastShares is the quantity of a single report and is summed instead: reports of 200 and
        // 300 on a 500-share order give nExec 500.
        o.nKey = d.BatchOrder;
        o.orderNo = no;
        o.time = Field(d.LastTime, sizeof d.LastTime);
        o.nAction = DetailAction(d);
        o.nShares = d.Shares;
        o.nPending = d.Pending;
        o.nExec += d.LastShares;
        // A Filled report without a share count stands for the whole order, so the sum is replaced
        // by the order's quantity, not increased by it.
        if (Field(d.szStatus, sizeof d.szStatus) == "Filled" && !d.LastShares) o.nExec = d.Shares;
    }
    return v;
}

// The order number starts with its date, up to the first '-'. Without a dash find returns npos and
// the whole number is returned.
std::string DateOf(const NodeOrder& o) { return o.orderNo.substr(0, o.orderNo.find('-')); }

std::string ItemText(HWND hTree, HTREEITEM h)
{
    // The control copies at most 255 characters and a terminator. The buffer starts empty, so an
    // item that cannot be read gives an empty string.
    char sz[256] = "";
    TVITEMA it = {};
    it.mask = TVIF_TEXT;
    it.hItem = h;
    it.pszText = sz;
    it.cchTextMax = sizeof sz;
    TreeView_GetItem(hTree, &it);
    return sz;
}

LPARAM ItemKey(HWND hTree, HTREEITEM h)
{
    TVITEMA it = {};
    it.mask = TVIF_PARAM;
    it.hItem = h;
    TreeView_GetItem(hTree, &it);
    return it.lParam;
}

HTREEITEM Insert(HWND hTree, HTREEITEM hParent, const std::string& text, int nKey, int nImage, bool bChildren)
{
    TVINSERTSTRUCTA is = {};
    is.hParent = hParent;
    is.hInsertAfter = TVI_FIRST;   // newer nodes stand above older ones
    // TVIF_CHILDREN with cChildren 1 makes the control draw the expand button for a root or run as
    // soon as it is inserted, before its first child exists. The const_cast is needed since the
    // structure takes a writable pointer; an insert just reads the text.
    is.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
    is.item.pszText = const_cast<char*>(text.c_str());
    is.item.lParam = nKey;
    is.item.iImage = is.item.iSelectedImage = nImage;
    is.item.cChildren = bChildren ? 1 : 0;
    return reinterpret_cast<HTREEITEM>(SendMessageA(hTree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&is)));
}

// The label of a key: "NAME: K HH:MM:SS (HIGH:LOW)", or empty when the day file has none.
std::string Label(int nKey, const std::string& date)
{
    char sz[128] = "";
    int rc = LookupBatchLabel(nKey, sz, date.c_str());
    // A result of 1 means the label was found. On 0 the key is entered in the cache as "<N/A>"
    // with its date line; other results leave the cache alone. In both cases the caller gets an
    // empty string and files the order under the "<N/A>" root.
    if (rc != 1) {
        if (rc == 0) {
            char dateLine[128];
            snprintf(dateLine, sizeof dateLine, "Date=%s", date.c_str());
            CacheBatchLabel(nKey, GetLoginAccount(), "<N/A>", dateLine);
        }
        return "";
    }
    return sz;
}

void SetItem(HWND hTree, HTREEITEM h, const std::string& text, int nImage)
{
    TVITEMA it = {};
    it.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    it.hItem = h;
    it.pszText = const_cast<char*>(text.c_str());
    it.iImage = it.iSelectedImage = nImage;
    TreeView_SetItem(hTree, &it);
}

int ItemImage(HWND hTree, HTREEITEM h)
{
    TVITEMA it = {};
    it.mask = TVIF_IMAGE;
    it.hItem = h;
    TreeView_GetItem(hTree, &it);
    return it.iImage;
}

// The sub-batch's image from its orders: all executed, done short of their quantity, or open.
int FillImage(const std::vector<NodeOrder>& orders, int nKey)
{
    // Orders of other keys are skipped. One order with pending shares, or no matching order, gives
    // the plain document. Otherwise two orders of 100 with 100 and 100 executed give EXEC, while
    // 100 and 60 with nothing pending give FILL.
    bool bAny = false, bAllExec = true, bOpen = false;
    for (const NodeOrder& o : orders) {
        if (o.nKey != nKey) continue;
        bAny = true;
        if (o.nExec < o.nShares) bAllExec = false;
        if (o.nPending) bOpen = true;
    }
    if (!bAny || bOpen) return IMG_DOC;
    return bAllExec ? IMG_EXEC : IMG_FILL;
}

// Adds the order's root, run and sub-batch when missing, and its side mark and image.
void AddBatchNode(HWND hWnd, const NodeOrder& t, const std::vector<NodeOrder>& orders)
{
    // Works down the three levels, looking for each node before inserting it, so it can be called
    // again for the same order without doubling nodes. Roots are matched by text, runs and
    // sub-batches by the key in their lParam. The side mark is kept in the item's text, so each
    // call merges this order's side into what earlier calls left there.
    HWND hTree = Tree(hWnd);
    const int nKey = t.nKey;
    const int nHigh = (unsigned)nKey >> 16, nLow = nKey & 0xFFFF;
    const std::string date = DateOf(t);
    std::string label = Label(nKey, date);
    std::string name = label.empty() ? "<N/A>" : label.substr(0, label.find(':'));
    // The root of the name.
    HTREEITEM hRoot = TreeView_GetRoot(hTree);
    while (hRoot && ItemText(hTree, hRoot) != name) hRoot = TreeView_GetNextSibling(hTree, hRoot);
    if (!hRoot) hRoot = Insert(hTree, TVI_ROOT, name, 0, IMG_CLOSED, true);
    // The run of the batch number.
    HTREEITEM hRun = TreeView_GetChild(hTree, hRoot);
    int nRuns = 0;
    // Counted before the search below moves hRun. A new run is numbered one above the runs already
    // under its name: with B1 and B2 present it becomes B3, and it is inserted on top of them.
    for (HTREEITEM h = hRun; h; h = TreeView_GetNextSibling(hTree, h)) ++nRuns;
    while (hRun && ItemKey(hTree, hRun) != (LPARAM)(nHigh << 16)) hRun = TreeView_GetNextSibling(hTree, hRun);
    if (!hRun) {
        char szDate[16];
        snprintf(szDate, sizeof szDate, "%s", date.c_str());
        // FormatDateDashes is applied just to an eight-character date; any other length is shown
        // as it stands. szDate has room for the text to grow by the dashes.
        if (strlen(szDate) == 8) FormatDateDashes(szDate, true);
        char sz[128];
        snprintf(sz, sizeof sz, "B%d: %s (%d:%d)", nRuns + 1, szDate, nHigh, 0);
        hRun = Insert(hTree, hRoot, sz, nHigh << 16, IMG_CLOSED, true);
    }
    // The sub-batch.
    HTREEITEM hSub = TreeView_GetChild(hTree, hRun);
    while (hSub && ItemKey(hTree, hSub) != (LPARAM)nKey) hSub = TreeView_GetNextSibling(hTree, hSub);
    if (!hSub) {
        char sz[160];
        if (label.empty()) {
            snprintf(sz, sizeof sz, "<N/A>: %s (%d:%d)", t.time.c_str(), nHigh, nLow);
        } else {
            // "NAME: K HH:MM:SS (h:l)"
            char kind = 'N', time[16] = "";
            // For "TECH: U 10:15:30 (5:2)" the ": " is found at 4, the kind letter is at 6 and the
            // time starts at 8; %15s stops at the next blank and fits time[16]. The length test
            // keeps the reads within the string, and a label without this form keeps kind 'N' and
            // an empty time.
            size_t c = label.find(": ");
            if (c != std::string::npos && c + 3 < label.size()) {
                kind = label[c + 2];
                sscanf(label.c_str() + c + 4, "%15s", time);
            }
            const char* pszKind = kind == 'U' ? "Unwind" : kind == 'A' ? "Auto-Com" : "Original";
            snprintf(sz, sizeof sz, "%s: %s (%d:%d)", pszKind, time, nHigh, nLow);
        }
        hSub = Insert(hTree, hRun, sz, nKey, IMG_DOC, false);
    }
    // The side mark: "(B)", "(S)", "(SS)" while the orders agree, "(M)" once they do not.
    std::string text = ItemText(hTree, hSub);
    const char* pszMark = t.nAction == 1 ? "(B)" : t.nAction == 2 ? "(S)" : "(SS)";
    // In "Unwind: 10:15:30 (5:2) (B)" the last ") (" separates the key from the mark, so base ends
    // with "(5:2)" and mark is "(B)". A fresh item has no such pair and takes the side of this
    // order. Once the mark is "(M)" it equals none of the three sides and stays.
    size_t p = text.rfind(") (");
    std::string base = p == std::string::npos ? text : text.substr(0, p + 1);
    std::string mark = p == std::string::npos ? "" : text.substr(p + 2);
    if (mark.empty()) mark = pszMark;
    else if (mark != pszMark) mark = "(M)";
    int nImage = ItemImage(hTree, hSub);
    // A node that already shows EXEC or FILL keeps that image until the tree is built again; the
    // others are judged anew from the current orders.
    if (nImage != IMG_EXEC && nImage != IMG_FILL) nImage = FillImage(orders, nKey);
    SetItem(hTree, hSub, base + " " + mark, nImage);
}

void BuildBatchTree(HWND hWnd)
{
    HWND hTree = Tree(hWnd);
    // Redrawing is switched off for the whole rebuild, so the control does not repaint for each
    // inserted item. It has to be switched on again before InvalidateRect, or the new tree is not
    // drawn.
    SendMessageA(hTree, WM_SETREDRAW, FALSE, 0);
    TreeView_DeleteAllItems(hTree);
    std::vector<NodeOrder> orders = NodeOrders();
    for (const NodeOrder& t : orders) {
        // The purge needs a date number, which is taken from the first order. With no batch orders
        // nothing is purged and the flag stays false, so a later build tries again.
        if (!s_bPurged) {
            s_bPurged = true;
            PurgeBatchFile(atoi(DateOf(t).c_str()), GetLoginAccount());
        }
        AddBatchNode(hWnd, t, orders);
    }
    SendMessageA(hTree, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hTree, nullptr, TRUE);
}

void AddNewNodes(HWND hWnd)
{
    // Unlike BuildBatchTree this deletes nothing, so the selection and the expanded branches
    // survive an order event.
    std::vector<NodeOrder> orders = NodeOrders();
    for (const NodeOrder& t : orders) AddBatchNode(hWnd, t, orders);
}

HTREEITEM FindNode(HWND hTree, HTREEITEM h, int nKey)
{
    for (; h; h = TreeView_GetNextSibling(hTree, h)) {
        // Searches a node, then its children, then its next sibling. Roots all carry key 0 and are
        // left out by the parent test, so a search for 0 cannot stop at a root.
        if (ItemKey(hTree, h) == (LPARAM)nKey && TreeView_GetParent(hTree, h)) return h;
        if (HTREEITEM c = FindNode(hTree, TreeView_GetChild(hTree, h), nKey)) return c;
    }
    return nullptr;
}

void ShowStatistics(HWND hWnd, const std::vector<MonitorRow>& rows, int nKey)
{
    std::string s[5];
    BatchStatisticsTexts(rows, nKey, s);
    // The ids follow the order in which BatchStatisticsTexts fills s: issues, executed, remaining,
    // rejected, aggregate price.
    const int ids[] = {IDC_BM_ISSUES, IDC_BM_EXECUTED, IDC_BM_REMAINING, IDC_BM_REJECTED, IDC_BM_AGGPRICE};
    for (int i = 0; i < 5; ++i) SetDlgItemTextA(hWnd, ids[i], s[i].c_str());
}

// A row's Bid and Ask follow its symbol's effective bid and ask.
void RefreshMonitorRowQuote(HWND hWnd, int nRow, int nIndex)
{
    tdWinTableRec* t = Table(hWnd);
    MonitorRow r;
    // The row is read whole, two quotes are changed and it is written back, so its order values
    // are kept. A row number that is no longer in the table makes the read fail and the quote is
    // dropped.
    if (!t || !IsSymbolIndex(nIndex) || WtReadRow(t, 0, nRow, &r) < 0) return;
    r.fBid = GetEffectiveBid(nIndex);
    r.fAsk = GetEffectiveAsk(nIndex);
    r.iRowIndex = nRow + 1;
    WtWriteRow(t, 0, nRow, &r);
}

int __cdecl OnMonitorRowQuote(intptr_t nUser, int nRow, int nIndex, int)
{
    // nUser is the window handle given to SubscribeQuote, the same value by which
    // UnsubscribeAllQuotes later removes the subscriptions.
    RefreshMonitorRowQuote(reinterpret_cast<HWND>(nUser), nRow, nIndex);
    return 0;
}

// A new row at the end of the table, its quote followed.
void AddMonitorRow(HWND hWnd, tdWinTableRec* t, MonitorRow& r)
{
    // The row count before the add is the new row's number, and iRowIndex is that number plus one.
    // The subscription carries the row number, which works because rows are appended at the end
    // and removed all together; inserting in the middle would send quotes to the wrong rows.
    const int nRow = BatchRowCount(t);
    r.iRowIndex = nRow + 1;
    if (WtAddRow(t, 0, &r, WT_POS_END) < 0) return;
    char sym[32];
    snprintf(sym, sizeof sym, "%s", r.Symbol);
    int n = LookupSymbolIndex(sym, 0);
    if (IsSymbolIndex(n)) SubscribeQuote(QBuf[n].szSymbol, 0, OnMonitorRowQuote, reinterpret_cast<intptr_t>(hWnd), nRow, n, 0);
}

// The first row of the table with that symbol and action, or -1.
int FindMonitorRow(tdWinTableRec* t, const char* pszAction, const char* pszSymbol)
{
    MonitorRow r;
    for (int i = 0, n = BatchRowCount(t); i < n; ++i)
        if (WtReadRow(t, 0, i, &r) >= 0 && !strcmp(r.Symbol, pszSymbol) && !strcmp(r.Action, pszAction)) return i;
    return -1;
}

// An Order Details report's values as a monitor row; false for a symbol the table does not know.
bool DetailRowValues(const DETAILREC& d, MonitorRow* p)
{
    MonitorRow& r = *p;
    memset(&r, 0, sizeof r);
    PutBatchText(r.Symbol, Field(d.szSymbol, sizeof d.szSymbol).c_str());
    const int n = r.Symbol[0] ? LookupSymbolIndex(r.Symbol, 0) : 0;
    // Reports without a known symbol are dropped here, so both merge functions ignore them and no
    // row is made that could not be priced.
    if (!IsSymbolIndex(n)) return false;
    PutBatchText(r.OrderNo, Field(d.OrderNoLong, sizeof d.OrderNoLong).c_str());
    PutBatchText(r.Action, Field(d.szAction, sizeof d.szAction).c_str());
    const std::string type = Field(d.szType, sizeof d.szType);
    bool bMarket = false;
    // The leading blank ties the match to the start of a word: "Day Mkt-Stop" counts as a market
    // order, while "Day Peg-Mkt" does not and keeps its price.
    for (const char* pszMkt : {" Mkt", " MOO", " MOC", " MPM-Mkt"}) bMarket |= type.find(pszMkt) != std::string::npos;
    PutBatchText(r.Price, bMarket ? "MKT" : Field(d.szPrice, sizeof d.szPrice).c_str());
    PutBatchText(r.Type, type.c_str());
    PutBatchText(r.Status, Field(d.szStatus, sizeof d.szStatus).c_str());
    PutBatchText(r.LTime, Field(d.LastTime, sizeof d.LastTime).c_str());
    PutBatchText(r.Route, Field(d.szMMID, sizeof d.szMMID).c_str());
    PutBatchText(r.TradedCurrency, Field(d.TradedCurrency, sizeof d.TradedCurrency).c_str());
    r.Shares = d.Shares;
    r.Pending = d.Pending;
    // This is the quantity of one report, not the order's total. The merge functions add it to
    // what the row already holds.
    r.Executed = d.LastShares;
    r.Canceled = d.Canceled;
    r.AvePrice = (float)atof(Field(d.szExePrice, sizeof d.szExePrice).c_str());
    PutBatchText(r.AccType, d.AccType[0] == '0' + ACCT_TYPE_CASH ? "Cash" : "Margin");
    r.fBid = GetEffectiveBid(n);
    r.fAsk = GetEffectiveAsk(n);
    // A Filled report without a count is taken as the full quantity. That suits a new row;
    // MergeDetailIntoMonitor works from the report's own LastShares for a row that exists.
    if (!strcmp(r.Status, "Filled") && r.Executed == 0) r.Executed = r.Shares;
    return true;
}

// One report merged as the row of its order: a new order adds its row; a row already filled,
// cancelled or rejected stays; otherwise status, price and time are refreshed, the report's
// executions added to the row's and the average price weighted by them.
void MergeDetailIntoMonitor(HWND hWnd, tdWinTableRec* t, const DETAILREC& d)
{
    MonitorRow n;
    if (!DetailRowValues(d, &n)) return;
    int nRow = -1;
    MonitorRow r;
    for (int i = 0, c = BatchRowCount(t); i < c && nRow < 0; ++i)
        if (WtReadRow(t, 0, i, &r) >= 0 && !strcmp(r.OrderNo, n.OrderNo)) nRow = i;
    if (nRow < 0) {
        AddMonitorRow(hWnd, t, n);
        return;
    }
    // A finished row takes no further report, so a repeated or late one cannot add its executions
    // a second time.
    if (!strcmp(r.Status, "Filled") || !strcmp(r.Status, "Canceled") || !strcmp(r.Status, "Rejected")) return;
    PutBatchText(r.Status, n.Status);
    PutBatchText(r.Price, n.Price);
    PutBatchText(r.LTime, n.LTime);
    if (strstr(n.Status, "Fill")) {
        // LastShares is read from the report and not from n.Executed, which DetailRowValues may
        // have raised to the full quantity. A row of 500 shares with 200 executed that gets
        // "Filled" with no count adds the missing 300, not 500.
        const int nNew = d.LastShares ? d.LastShares : (!strcmp(n.Status, "Filled") ? r.Shares - r.Executed : 0);
        const int nTotal = r.Executed + nNew;
        // 200 shares at 10.00 and a new 300 at 10.50 give (2000 + 3150) / 500 = 10.30. The test on
        // nTotal avoids a division by zero when a report brings no executed shares.
        if (nTotal > 0) r.AvePrice = (float)(((double)r.AvePrice * r.Executed + (double)n.AvePrice * nNew) / nTotal);
        r.Executed = nTotal;
    }
    r.Pending = n.Pending;
    r.Canceled = n.Canceled;
    if (!strcmp(n.AccType, "Cash")) PutBatchText(r.AccType, "Cash");
    WtWriteRow(t, 0, nRow, &r);
}

// One report merged into the row of its symbol and side (a run's rows).
void MergeChildDetail(HWND hWnd, tdWinTableRec* t, const DETAILREC& d)
{
    MonitorRow n;
    if (!DetailRowValues(d, &n)) return;
    // A run's row stands for several orders, so it carries no order number. Other code tells such
    // rows by the empty field: BatchStatisticsTexts when it counts shares, and ShowBatchOrders
    // when it looks up slip snapshots.
    n.OrderNo[0] = 0;
    const int nRow = FindMonitorRow(t, n.Action, n.Symbol);
    MonitorRow r;
    if (nRow < 0 || WtReadRow(t, 0, nRow, &r) < 0) {
        AddMonitorRow(hWnd, t, n);
        return;
    }
    // The reports of one order repeat its quantity, so Shares grows with the "Placed" report
    // alone. Orders of 500 and 300 placed for the same symbol and side make 800, whatever fills
    // follow.
    if (!strcmp(n.Status, "Placed")) r.Shares += n.Shares;
    if (n.Executed) {
        const int nTotal = r.Executed + n.Executed;
        r.AvePrice = (float)(((double)r.AvePrice * r.Executed + (double)n.AvePrice * n.Executed) / nTotal);
        r.Executed = nTotal;
    }
    r.Canceled += n.Canceled;
    // Pending is derived from the row's totals, because a single report knows the pending shares
    // of its own order and not of the whole group: 800 ordered, 100 cancelled and 500 executed
    // leave 200.
    r.Pending = r.Shares ? r.Shares - r.Canceled - r.Executed : 0;
    WtWriteRow(t, 0, nRow, &r);
}

// A report of the shown batch goes into its order row, a report of the shown run into the row of
// its symbol and side; true when the table took it.
bool MergeDetailForKey(HWND hWnd, const DETAILREC& d, int nKey)
{
    tdWinTableRec* t = Table(hWnd);
    if (!t || nKey <= 0 || !d.BatchOrder) return false;
    if (d.BatchOrder == nKey) {
        MergeDetailIntoMonitor(hWnd, t, d);
        return true;
    }
    // A zero low half marks nKey as a run, and then the high halves are compared: with run 5
    // shown, reports of 5:1 and 5:2 both match. An exact match is tested first, so a sub-batch
    // gets one row per order.
    if ((nKey & 0xFFFF) == 0 && ((unsigned)d.BatchOrder >> 16) == ((unsigned)nKey >> 16)) {
        MergeChildDetail(hWnd, t, d);
        return true;
    }
    return false;
}

// An Order Details report (server kind 4): merged into the table when it belongs to the shown
// batch, and its node added or marked in the tree.
void OnBatchDetailEvent(HWND hWnd, const DETAILREC& d)
{
    MonitorWindow* w = Data(hWnd);
    if (!w || !d.BatchOrder) return;
    // The table is repainted and the summary counted again just when the report belongs to the
    // shown node. The tree part below runs for every batch report.
    if (MergeDetailForKey(hWnd, d, w->nKey)) {
        WtPaintTable(Table(hWnd), 0);
        ShowStatistics(hWnd, TableRows(hWnd), w->nKey);
    }
    std::vector<NodeOrder> orders = NodeOrders();
    NodeOrder o;
    o.nKey = d.BatchOrder;
    o.orderNo = Field(d.OrderNoLong, sizeof d.OrderNoLong);
    o.time = Field(d.LastTime, sizeof d.LastTime);
    o.nAction = DetailAction(d);
    auto it = std::find_if(orders.begin(), orders.end(), [&](const NodeOrder& x) { return x.orderNo == o.orderNo; });
    // The order gathered from all its reports is preferred, since its executed total is complete.
    // The single report stands in when the page does not list the order yet.
    if (it != orders.end()) o = *it;
    else orders.push_back(o);   // the page may show the report only after this message
    AddBatchNode(hWnd, o, orders);
}

void ShowBatchOrders(HWND hWnd)
{
    MonitorWindow* w = Data(hWnd);
    tdWinTableRec* t = Table(hWnd);
    if (!w || !t) return;
    // Subscriptions hold row numbers, so they are removed before the rows are cleared. Left in
    // place, an old symbol's quote would be written into whichever row takes that number next.
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hWnd));   // the rows' quotes
    WtClearRows(t, 0);
    if (FromOrderDetails()) {
        // The page's reports, oldest first, merged into their order rows (or, for a run, into
        // the rows of their symbol and side).
        if (w->nKey > 0)
            for (const DETAILREC& d : BatchDetailRows()) MergeDetailForKey(hWnd, d, w->nKey);
        WtPaintTable(t, 0);
        ShowStatistics(hWnd, TableRows(hWnd), w->nKey > 0 ? w->nKey : 0);
        return;
    }
    std::vector<MonitorRow> rows;
    if (w->nKey > 0) rows = BuildMonitorRows(BatchOrders(), w->nKey);
    // Slip snapshots are looked up only if at least one of the three columns is visible; with all
    // hidden each row would cost a lookup that nobody sees. A run's rows have no order number and
    // get none.
    bool bSnap = false;
    for (int f : {1379, 1380, 1381}) {
        int c = WtFindColumn(t, f, 0);
        if (c >= 0 && !(WtGetColumnRec(t, 0, c)->flags & WT_CF_HIDDEN)) bSnap = true;
    }
    for (MonitorRow& r : rows) {
        if (bSnap && r.OrderNo[0]) LookupSlipSnapshot(r.Symbol, r.Action, r.OrderNo, w->nKey, &r.BidSlip, &r.AskSlip, &r.LastSlip);
        const int nRow = BatchRowCount(t);
        r.iRowIndex = nRow + 1;
        WtAddRow(t, 0, &r, WT_POS_END);
        char sym[32];
        snprintf(sym, sizeof sym, "%s", r.Symbol);
        int n = LookupSymbolIndex(sym, 0);
        if (IsSymbolIndex(n)) SubscribeQuote(QBuf[n].szSymbol, 0, OnMonitorRowQuote, reinterpret_cast<intptr_t>(hWnd), nRow, n, 0);
    }
    WtPaintTable(t, 0);
    ShowStatistics(hWnd, rows, w->nKey > 0 ? w->nKey : 0);
}

void Layout(HWND hWnd)
{
    MonitorWindow* w = Data(hWnd);
    RECT rc;
    GetClientRect(hWnd, &rc);
    const int cx = rc.right, cy = rc.bottom;
    // With a client height of 300 and the details shown, the tree ends at 150 and the table runs
    // from 172 for 122 pixels, leaving 6 at the bottom. Without details the tree reaches down to
    // 294. The max calls keep very small windows from giving negative sizes.
    const int nTreeBottom = w && w->bDetails ? std::max(120, cy / 2) : cy - 6;
    struct P { int id, x, y, w, h; } ps[] = {
        {IDC_BM_LEGEND, 10, 3, 437, 16},  {IDC_BM_DATA, 316, 22, 100, 22},    {IDC_BM_LABELS, 316, 50, 70, 80},
        {IDC_BM_ISSUES, 390, 50, 140, 16}, {IDC_BM_EXECUTED, 390, 66, 140, 16}, {IDC_BM_REMAINING, 390, 82, 140, 16},
        {IDC_BM_REJECTED, 390, 98, 140, 16}, {IDC_BM_AGGPRICE, 390, 114, 140, 16}, {IDC_BM_DETAILS, 316, 140, 100, 22},
        {IDC_BM_COMPLETE, 316, 166, 100, 22}, {IDC_BM_UNWIND, 420, 166, 110, 22}, {IDC_BM_CANCEL, 316, 192, 100, 22},
    };
    for (const P& p : ps)
        if (HWND h = GetDlgItem(hWnd, p.id)) SetWindowPos(h, nullptr, p.x, p.y, p.w, p.h, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(Tree(hWnd), nullptr, 6, 22, 300, std::max(40, nTreeBottom - 22), SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(GetDlgItem(hWnd, IDC_BM_NAME), nullptr, 6, nTreeBottom + 4, std::max(0, cx - 12), 16,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(GetDlgItem(hWnd, IDC_BM_TABLE), nullptr, 6, nTreeBottom + 22, std::max(0, cx - 12),
                 std::max(0, cy - nTreeBottom - 28), SWP_NOZORDER | SWP_NOACTIVATE);
}

void ShowDetails(HWND hWnd, bool bShow)
{
    MonitorWindow* w = Data(hWnd);
    if (!w) return;
    // The flag is set before Layout runs, because Layout reads it to decide how far down the tree
    // reaches.
    w->bDetails = bShow;
    ShowWindow(GetDlgItem(hWnd, IDC_BM_TABLE), bShow ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(hWnd, IDC_BM_NAME), bShow ? SW_SHOW : SW_HIDE);
    SetDlgItemTextA(hWnd, IDC_BM_DETAILS, bShow ? "Hide Details" : "Show Details");
    Layout(hWnd);
}

void Reset(HWND hWnd)
{
    MonitorWindow* w = Data(hWnd);
    if (!w) return;
    // The key is cleared before the table is refilled, so ShowBatchOrders leaves it empty and the
    // summary shows zeros.
    w->nKey = -1;
    SetWindowTextA(hWnd, "Batch Monitor");
    SetDlgItemTextA(hWnd, IDC_BM_NAME, "Batch Name");
    BuildBatchTree(hWnd);
    ShowBatchOrders(hWnd);
}

int __cdecl BML_OrdersSvcTask(KDF_TASK* pTask)
{
    // The task's hWnd is the one given to InsertTask in OnInitDialog. Events without nTrade404 are
    // ignored. The refresh is posted rather than done here, so the callback returns at once and
    // the orders are read later in the window procedure.
    const KDF_ORDER_REC* o = pTask ? static_cast<const KDF_ORDER_REC*>(pTask->pData) : nullptr;
    if (!o || !o->nTrade404 || !pTask->hWnd) return 0;
    MonitorWindow* w = Data(pTask->hWnd);
    // Order events come in bursts: one refresh for a burst.
    if (w && !w->bRefreshPosted) {
        w->bRefreshPosted = true;
        PostMessageA(pTask->hWnd, UM_REFRESHORDERS, 0, 0);
    }
    return 0;
}

void OnInitDialog(HWND hWnd)
{
    MonitorWindow* w = Data(hWnd);
    if (!w) return;
    SetWindowTextA(hWnd, "Batch Monitor");
    HINSTANCE hInst = ViewResourceModule();
    w->hImages = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 5, 0);
    // Listed in the order of the IMG_ values. White in each bitmap becomes transparent, and the
    // bitmap can be deleted after the add because the image list keeps its own copy.
    for (int id : {IDB_BM_OPEN_FILE, IDB_BM_CLOSED_FILE, IDB_BM_DOCUMENT, IDB_BM_DOCUMENTFILL, IDB_BM_DOCUMENTEXEC}) {
        HBITMAP b = LoadBitmapA(hInst, MAKEINTRESOURCEA(id));
        if (b) ImageList_AddMasked(w->hImages, b, RGB(255, 255, 255));
        if (b) DeleteObject(b);
    }
    if (ImageList_GetImageCount(w->hImages) > 2) TreeView_SetImageList(Tree(hWnd), w->hImages, TVSIL_NORMAL);
    if (g_Kdf.InsertTask(1, 0, BML_OrdersSvcTask, hWnd, 0, 0, false) <= 0)
        LogEvent("Insert Orders Task failed on BML_OrdersSvcTask");
    if (tdWinTableRec* t = Table(hWnd)) {
        // The saved table settings are used when the file exists and loads; otherwise the options
        // are set to a fixed value.
        if (GetFileAttributesA(kTableSettings) == INVALID_FILE_ATTRIBUTES || WtLoadSettings(t, kTableSettings, 2) != 0) {
            WtSet(t, WT_TBL_SETOPTIONS, 0, 0xC4, 0);
        }
        WtSetColorIndexColors(t, 0, RGB(0, 0, 0), RGB(255, 255, 255));
        WtSetColorPair(t, WT_COLOR_HEADERGRAD, 2, RGB(255, 255, 255), GetSysColor(COLOR_BTNFACE));
    }
    g_nBatchPacing = LoadBatchProfiles(nullptr, true);
    HCURSOR hOld = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    BuildBatchTree(hWnd);
    SetCursor(hOld);
    ShowDetails(hWnd, false);
    ShowStatistics(hWnd, {}, 0);
}

void OnSelChanged(HWND hWnd, const NMTREEVIEWA* nm)
{
    MonitorWindow* w = Data(hWnd);
    if (!w) return;
    HWND hTree = Tree(hWnd);
    std::string text = ItemText(hTree, nm->itemNew.hItem);
    char sz[300];
    snprintf(sz, sizeof sz, "Batch Monitor - %s", text.c_str());
    SetWindowTextA(hWnd, sz);
    SetDlgItemTextA(hWnd, IDC_BM_NAME, text.c_str());
    // A root carries no key: its table is empty.
    w->nKey = TreeView_GetParent(hTree, nm->itemNew.hItem) ? (int)nm->itemNew.lParam : 0;
    ShowBatchOrders(hWnd);
}

// The root name of the selected node.
std::string SelectedRootName(HWND hWnd)
{
    HWND hTree = Tree(hWnd);
    HTREEITEM h = TreeView_GetSelection(hTree);
    while (h && TreeView_GetParent(hTree, h)) h = TreeView_GetParent(hTree, h);
    return h ? ItemText(hTree, h) : "";
}

// ---- The window's messages ----
bool OnCreate(HWND hWnd)
{
    // The property is set first, so that messages sent while the view records are being set up
    // already find their MonitorWindow.
    SetPropA(hWnd, kProp, new MonitorWindow);
    if (!InitViewKindRecords(hWnd, VT_BATCHMON, "NONE")) return false;
    SetViewIcons(hWnd, ViewResourceModule(), "IDI_BATORDERB", "IDI_BATORDERS");
    return true;
}

void OnGetMinMaxInfo(MINMAXINFO* m)
{
    // The button block of Layout reaches 420 + 110 = 530 to the right and 192 + 22 = 214 down, so
    // this smallest size still shows every button.
    m->ptMinTrackSize.x = 540;
    m->ptMinTrackSize.y = 265;
}

void OnActivate(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE) return;
    if (g_Host.pfnOnViewActivate && g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam) && g_Host.pfnSwitchToolBarToWindow)
        g_Host.pfnSwitchToolBarToWindow(hWnd, VT_BATCHMON, Table(hWnd), 0);
}

// True for the tree's notifications (the others go to the default procedure).
bool OnTreeNotify(HWND hWnd, const NMHDR* nm)
{
    if (nm->idFrom != IDC_BM_TREE) return false;
    if (nm->code == TVN_SELCHANGEDA) OnSelChanged(hWnd, reinterpret_cast<const NMTREEVIEWA*>(nm));
    if (nm->code == TVN_ITEMEXPANDEDA) {
        const NMTREEVIEWA* tv = reinterpret_cast<const NMTREEVIEWA*>(nm);
        // The text is read and written back unchanged because SetItem sets text and image
        // together. Only items with children expand, so the state images of the sub-batches are
        // not touched.
        SetItem(Tree(hWnd), tv->itemNew.hItem, ItemText(Tree(hWnd), tv->itemNew.hItem),
                tv->action == TVE_EXPAND ? IMG_OPEN : IMG_CLOSED);
    }
    return true;
}

// The window's pop-up menu: at the mouse (lParam in client co-ordinates for a right click, in
// screen co-ordinates for the context menu), or at the window's corner for the menu key.
void OnContextMenu(HWND hWnd, UINT uMsg, LPARAM lParam)
{
    HMENU h = CreatePopupMenu();
    if (g_Host.bFreeWindows) AppendMenuA(h, MF_STRING, IDM_BM_SHOWMENU, "&Hide/Show Menu");
    AppendMenuA(h, MF_STRING, IDM_BM_OPTIONS, "&Batch Options");
    // The casts to short keep the sign: on a monitor left of or above the main one screen
    // co-ordinates are negative, and LOWORD alone would turn -100 into 65436.
    POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    if (uMsg == WM_RBUTTONDOWN) ClientToScreen(hWnd, &pt);
    else if (lParam == -1) {
        pt = {20, 40};
        ClientToScreen(hWnd, &pt);
    }
    // No return flag is passed, so the choice comes back as a WM_COMMAND with lParam 0 and is
    // handled in OnCommand.
    TrackPopupMenu(h, TPM_LEFTALIGN, pt.x, pt.y, 0, hWnd, nullptr);
    DestroyMenu(h);
}

// True when the command was taken.
bool OnCommand(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    // The host sees each command first and can take it, in which case none of the cases below run.
    // Button messages carry the control's handle in lParam, so the test after this keeps them from
    // being read as print commands.
    if (g_Host.pfnHandleWindowCommand && g_Host.pfnHandleWindowCommand(hWnd, wParam, lParam)) return true;
    // A menu command: Print Bitmap and Print Tables of the order table.
    if (!lParam && PrintTableContents(hWnd, IDC_BM_TABLE, LOWORD(wParam))) return true;
    switch (LOWORD(wParam)) {
    case IDC_BM_COMPLETE: CompleteBatch(hWnd); return true;
    case IDC_BM_UNWIND:
        // The cancel goes out before the reversing orders are queued, and both act on the same
        // key, that of the selected node.
        CancelAllBatch(hWnd);
        UnwindBatch(hWnd);
        return true;
    case IDC_BM_CANCEL: CancelAllBatch(hWnd); return true;
    case IDC_BM_DETAILS: ShowDetails(hWnd, !Data(hWnd)->bDetails); return true;
    case IDM_BM_OPTIONS: ShowBatchMonitorOptions(hWnd, 0, &Data(hWnd)->Options); return true;
    case IDM_BM_SHOWMENU:
        if (g_Host.pfnOnViewActivate) g_Host.pfnOnViewActivate(hWnd, WM_COMMAND, wParam, lParam);
        return true;
    }
    return false;
}

// The account's orders read again into the tree and the table.
void OnRefreshOrders(HWND hWnd)
{
    // Cleared before the orders are read, so an event that comes in during the work can post
    // another refresh and is not lost.
    if (MonitorWindow* w = Data(hWnd)) w->bRefreshPosted = false;
    AddNewNodes(hWnd);
    // The Order Details reports reach the table one by one (OnBatchDetailEvent).
    if (!FromOrderDetails()) ShowBatchOrders(hWnd);
}

// An order event: an Order Details report merged as it comes, anything else reads the orders again.
void OnBatchOrderEvent(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    // With wParam 0, lParam points to a DETAILREC that is read during this call; nothing keeps the
    // pointer. A null lParam or another source falls back to reading all orders again.
    if (wParam == 0 && lParam && FromOrderDetails()) OnBatchDetailEvent(hWnd, *reinterpret_cast<const DETAILREC*>(lParam));
    else OnRefreshOrders(hWnd);
}

void OnDestroy(HWND hWnd)
{
    // The tasks go first, so no order event is delivered to a window being taken apart. The table
    // settings are saved while the child controls still exist, which holds during WM_DESTROY. The
    // MonitorWindow is detached before it is deleted, so a later Data() returns null instead of a
    // freed pointer. A tree control does not free its image list, so that is done here.
    if (g_Kdf.DeleteOwnerTasks(hWnd) < 0) LogEvent("KDFAPI ERROR: Tasking was not killed on fnBatMonWndProc");
    if (tdWinTableRec* t = Table(hWnd)) WtSaveSettings(t, kTableSettings, 3);
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hWnd));
    FreeBatchLabelCache();
    FreeViewKindRecords(hWnd);
    MonitorWindow* w = Data(hWnd);
    RemovePropA(hWnd, kProp);
    if (w && w->hImages) ImageList_Destroy(w->hImages);
    delete w;
    if (g_Host.pfnFocusLastWindow) g_Host.pfnFocusLastWindow(hWnd);
}

LRESULT CALLBACK fnBatMonWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg != WM_CREATE) TrackViewZOrder(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_CREATE:
        if (!OnCreate(hWnd)) return -1;
        // WM_CREATE is tracked after OnCreate has set up the window's records; all other messages
        // are tracked before they are handled.
        TrackViewZOrder(hWnd, uMsg, wParam, lParam);
        break;
    case WM_INITDIALOG:
        DefProc(hWnd, uMsg, wParam, lParam);
        OnInitDialog(hWnd);
        SetFocus(Tree(hWnd));   // the keys choose a node at once
        // FALSE tells the dialog manager to leave the focus where SetFocus put it; TRUE would move
        // it to the default control.
        return FALSE;
    case WM_SIZE: Layout(hWnd); break;
    case WM_GETMINMAXINFO: OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); return 0;
    case WM_ACTIVATE:
    case WM_MDIACTIVATE: OnActivate(hWnd, uMsg, wParam, lParam); break;
    case WM_NOTIFY:
        if (OnTreeNotify(hWnd, reinterpret_cast<const NMHDR*>(lParam))) return 0;
        break;
    case WM_RBUTTONDOWN:
    case WM_CONTEXTMENU: OnContextMenu(hWnd, uMsg, lParam); return 0;
    case WM_COMMAND:
        if (OnCommand(hWnd, wParam, lParam)) return 0;
        break;
    case 5856:   // the print dialog's choice
        if (g_Host.pfnPrintViewCommand) g_Host.pfnPrintViewCommand(hWnd, (int)wParam, (int)lParam);
        return 0;
    case UM_BATCHMONRESET: Reset(hWnd); return 0;
    case UM_BATCHORDEREVENT: OnBatchOrderEvent(hWnd, wParam, lParam); return 0;
    case UM_REFRESHORDERS: OnRefreshOrders(hWnd); return 0;
    case WM_DESTROY: OnDestroy(hWnd); break;
    default: break;
    }
    return DefProc(hWnd, uMsg, wParam, lParam);
}

// The rows of the table, read back.
std::vector<MonitorRow> TableRows(HWND hWnd)
{
    std::vector<MonitorRow> v;
    tdWinTableRec* t = Table(hWnd);
    MonitorRow r;
    for (int i = 0, n = BatchRowCount(t); i < n; ++i)
        if (WtReadRow(t, 0, i, &r) >= 0) v.push_back(r);
    return v;
}

// The next free sub-batch of the current batch.
int NextSubBatchKey(HWND hWnd, int nKey)
{
    HWND hTree = Tree(hWnd);
    // Counting starts at the selected sub-batch, or at 1 for a run. With 5:1 and 5:2 in the tree
    // and 5:1 selected the result is 5:3. The search sees what the tree shows, so the tree has to
    // be current, and counting ends at 0xFFFF so that the number cannot spill into the run half.
    int nHigh = (unsigned)nKey >> 16, nLow = std::max(1, nKey & 0xFFFF);
    while (nLow < 0xFFFF && FindNode(hTree, TreeView_GetRoot(hTree), (nHigh << 16) | nLow)) ++nLow;
    return (nHigh << 16) | nLow;
}

void FillForm(tdOrderFormRec* f, const MonitorRow& r, int n, int nShares, int nSide, int nKey)
{
    // The form is cleared first, so fields not set here or by the caller are zero. n has to be a
    // checked symbol index, as it is used on QBuf directly. The batch key goes into nExtInt, the
    // name of the field from which TradeBatchKey reads it on a trade record.
    memset(f, 0, sizeof *f);
    PutBatchText(f->szUser, GetLoginUser());
    PutBatchText(f->szAccount, GetLoginAccount());
    PutBatchText(f->szSymbol, QBuf[n].szSymbol);
    f->bFeedType = (uint8_t)QBuf[n].cExchange;
    f->bClass = (uint8_t)QBuf[n].cRegion;
    f->nShares = nShares;
    f->bAction = (uint8_t)nSide;
    f->bAccountType = strcmp(r.AccType, "Cash") == 0 ? ACCT_TYPE_CASH : 0;
    f->nExtInt = nKey;
}

// A completion's order type from the second word of its row's Type; dRowPrice is the row's
// price, n its symbol.
void ApplyCompletionType(tdOrderFormRec* f, const char* pszWord, double dRowPrice, int n)
{
    // nOffset: 0 none, 1 the fixed value, 2 the fixed value or the price + 20 when the price is
    // set, 3 the price + 20 when set, 4 the price + 20. nStop: 1 the price, 2 minus the price.
    struct Kind {
        const char* pszWord;
        uint8_t bCode, bFlags, bPeg;
        int nOffset;
        float fOffset;
        int nStop;
    };
    static const Kind kKinds[] = {
        {"Limit", 2, 0, 0, 0, 0, 0},
        {"Peg-Best", 2, 0, PEG_BEST, 1, 2, 0},
        {"Peg-Mkt", 2, 0, PEG_MKT, 1, 1, 0},
        {"Peg-Last", 2, 0, PEG_LAST, 1, 3, 0},
        {"Peg-Mid", 2, 0, PEG_MID, 2, 4, 0},
        {"Peg-Prime", 2, 0, PEG_PRIME, 2, 5, 0},
        {"Peg-Win", 22, 0, 0x20, 3, 0, 0},
        {"Disc-Lmt", 2, 0, 0, 4, 0, 0},
        {"LMT-INV", 6, 0, 0, 0, 0, 0},
        {"MOO", 1, FORM_TYPE_AT_OPEN, 0, 0, 0, 0},
        {"MOC", 1, FORM_TYPE_AT_CLOSE, 0, 0, 0, 0},
        {"LOO", 2, FORM_TYPE_AT_OPEN, 0, 0, 0, 0},
        {"LOC", 2, FORM_TYPE_AT_CLOSE, 0, 0, 0, 0},
        {"Lmt-Book", 2, FORM_TYPE_BOOK, 0, 0, 0, 0},
        {"NDirect+", 2, FORM_TYPE_NDIRECT, 0, 0, 0, 0},
        {"Mkt-Stop", 3, 0, 0, 0, 0, 1},
        {"Limit-Stop", 4, 0, 0, 0, 0, 1},
        {"Mkt-Trail", 5, 0, 0, 0, 0, 2},
        {"XPress", 10, 0, 0, 0, 0, 0},
        {"Hunt-Lmt", 11, 0, 0, 0, 0, 0},
        {"Hunt-Mkt", 12, 0, 0, 0, 0, 0},
        {"VWAP-Lmt", 13, 0, 0, 0, 0, 0},
        {"TWAP-Lmt", 14, 0, 0, 0, 0, 0},
        {"InLine-Lmt", 15, 0, 0, 0, 0, 0},
        {"EOD-Cross-Lmt", 16, 0, 0, 0, 0, 0},
        {"EOD-Cross-Mkt", 17, 0, 0, 0, 0, 0},
        {"PreOpen-Cross-Mkt", 18, 0, 0, 0, 0, 0},
        {"Limit-E-Stop", 19, 0, 0, 0, 0, 1},
        {"Mkt-E-Stop", 20, 0, 0, 0, 0, 1},
        {"Mkt-E-Trail", 21, 0, 0, 0, 0, 2},
        {"MPM-Mkt", 1, 0, PEG_MIDPOINT_MATCH, 0, 0, 0},
        {"MPM-Lmt", 2, 0, PEG_MIDPOINT_MATCH, 0, 0, 0},
    };
    // A word that is not listed, such as "Market", leaves the form as the caller set it. For a
    // market row dRowPrice is 0, so mode 2 takes the fixed value: "Peg-Mid" gives 4 there, and 45
    // for a row price of 25. "Mkt-Trail" with a row price of 0.50 stores a stop of -0.50.
    for (const Kind& k : kKinds) {
        if (strcmp(k.pszWord, pszWord) != 0) continue;
        f->bOrderType = k.bCode;
        f->bTypeFlags |= k.bFlags;
        f->bPegFlags |= k.bPeg;
        switch (k.nOffset) {
        case 1: f->fOffset = k.fOffset; break;
        case 2: f->fOffset = dRowPrice != 0 ? (float)(dRowPrice + 20.0) : k.fOffset; break;
        case 3: if (dRowPrice != 0) f->fOffset = (float)(dRowPrice + 20.0); break;
        case 4: f->fOffset = (float)(dRowPrice + 20.0); break;
        }
        if (k.nStop == 1) f->fStopPrice = (float)dRowPrice;
        if (k.nStop == 2) f->fStopPrice = (float)-dRowPrice;
        // Market orders for the open or close still get a price, the symbol's last, when the form
        // has none. The limit forms LOO and LOC have code 2 and keep the price they came with.
        if ((k.bFlags & (FORM_TYPE_AT_OPEN | FORM_TYPE_AT_CLOSE)) && k.bCode == 1 && f->fPrice == 0 && IsSymbolIndex(n))
            SetBatchFormPrice(f, n, QBuf[n].fLast);
        return;
    }
}

// The large-batch guard of the firm installation types: 15 rows or more, more than 14 stock
// symbols and more than $1M at stake.
bool FollowUpExceedsGuard(const std::vector<MonitorRow>& rows, bool bUnwind)
{
    const int t = g_Host.nInstallType;
    // Other installation types and tables of fewer than 15 rows pass at once. Rows are not
    // symbols: 20 rows over 14 symbols pass the test at the end whatever their value.
    if ((t != 3 && t != 99 && t != 120 && t != 125 && t != 137 && t != 140) || rows.size() < 15) return false;
    std::vector<std::string> symbols;
    double dValue = 0;
    for (const MonitorRow& r : rows) {
        char sym[32];
        snprintf(sym, sizeof sym, "%s", r.Symbol);
        int n = LookupSymbolIndex(sym, 0);
        if (!IsSymbolIndex(n) || QBuf[n].cExchange == 2 || QBuf[n].cExchange == 5) continue;
        if (std::find(symbols.begin(), symbols.end(), sym) == symbols.end()) symbols.push_back(sym);
        if (r.Shares < 1) continue;
        const bool bBuy = r.Action[0] == 'B', bSell = r.Action[0] == 'S';
        // The value is taken at the side of the quote the new order would meet: an unwind sells
        // bought shares at the bid and buys back sold ones at the ask, a completion buys at the
        // ask and sells at the bid. The letter S covers both SELL and SHORT. Unwinding 15 symbols
        // of 1000 bought shares each at a bid of 70 makes 1,050,000 and is refused.
        if (bUnwind) dValue += r.Executed * (bBuy ? GetEffectiveBid(n) : bSell ? GetEffectiveAsk(n) : 0);
        else dValue += abs(r.Shares - r.Executed) * (bSell ? GetEffectiveBid(n) : bBuy ? GetEffectiveAsk(n) : 0);
    }
    return symbols.size() > 14 && dValue > 1000000.0;
}

// Places the new orders of an unwind ('U') or completion ('A') of the current sub-batch.
void PlaceFollowUp(HWND hWnd, char cKind)
{
    MonitorWindow* w = Data(hWnd);
    // Works on the rows as the table shows them, so the selected node decides what is unwound or
    // completed. A run works on its merged rows, one order per symbol and side, and a root or no
    // selection does nothing.
    if (!w || w->nKey <= 0 || !Table(hWnd)) return;
    const bool bUnwind = cKind == 'U';
    LogEvent(bUnwind ? "Placing Unwind Batch" : "Placing Complete Batch");
    char szName[256] = "";
    GetDlgItemTextA(hWnd, IDC_BM_NAME, szName, sizeof szName);
    LogEvent("%s", szName);
    if (!bUnwind && w->Options.bMode == BATCH_COMPLETE_PRICE && w->Options.bBasis > 2) {
        // No price base: a completion at a price needs one.
        ShowBatchMessage(hWnd, "Complete Price needs a price base (Bid, Ask or Last).",
                         "Choose one in Batch Options. No order placed.");
        return;
    }
    std::string root = SelectedRootName(hWnd);
    const int nKey = NextSubBatchKey(hWnd, w->nKey);
    std::vector<MonitorRow> rows = TableRows(hWnd);
    char szDate[32];
    // The label is dated like the orders it belongs to: today's number is just the default,
    // replaced by the part before the '-' of the first order number that has one. Rows of a run
    // have no order number and keep the default.
    snprintf(szDate, sizeof szDate, "%d", BatchTodayNumber());
    for (const MonitorRow& r : rows)
        if (r.OrderNo[0] && strchr(r.OrderNo, '-')) {
            snprintf(szDate, sizeof szDate, "%.*s", (int)(strchr(r.OrderNo, '-') - r.OrderNo), r.OrderNo);
            break;
        }
    // Writes the day file's line for the new key before its orders exist, so that Label can find a
    // name when they reach the tree. cKind is the letter AddBatchNode later turns into "Unwind" or
    // "Auto-Com".
    WriteBatchLine(root.c_str(), nKey, cKind, szDate);
    TradeDefaultsAssignFrom(&Level2TradeDefaults, &DefaultTradeDefaults);
    // A finished form with what the slip line needs. All forms are built before the first one is
    // queued, so when the guard refuses the batch no order has gone out.
    struct FollowUp {
        tdOrderFormRec Form;
        std::string side, symbol;
        int nIndex;
    };
    std::vector<FollowUp> forms;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const MonitorRow& r = *it;
        char sym[32];
        snprintf(sym, sizeof sym, "%s", r.Symbol);
        int n = LookupSymbolIndex(sym, 0);
        if (!IsSymbolIndex(n)) continue;
        tdOrderFormRec f;
        const char* pszSide;
        if (bUnwind) {
            // Unwinding reverses executed shares, so a row without executions needs no order. A
            // row of 500 bought with 200 executed gives a market SELL of 200; SELL and SHORT rows
            // are bought back.
            if (r.Executed <= 0) continue;
            bool bBought = !strcmp(r.Action, "BUY");
            FillForm(&f, r, n, r.Executed, bBought ? 2 : 1, nKey);
            pszSide = bBought ? "SELL" : "BUY";
            f.bOrderType = ORDER_TYPE_MKT;
            SetBatchFormPrice(&f, n, QBuf[n].fLast);
            PutBatchText(f.szRoute, r.Route[0] ? r.Route : "Default");
        } else {
            // What is missing is counted against executions alone, so cancelled shares are ordered
            // again: 1000 ordered, 600 executed and 400 cancelled give a completion of 400.
            int nRest = abs(r.Shares - r.Executed);
            if (nRest <= 0) continue;
            int nSide = !strcmp(r.Action, "BUY") ? 1 : !strcmp(r.Action, "SELL") ? 2 : 3;
            FillForm(&f, r, n, nRest, nSide, nKey);
            pszSide = r.Action;
            PutBatchText(f.szRoute, w->Options.bMode != BATCH_COMPLETE_MKT && r.Route[0] ? r.Route : "Default");
            if (w->Options.bMode == BATCH_COMPLETE_MKT) {
                f.bOrderType = ORDER_TYPE_MKT;
                SetBatchFormPrice(&f, n, QBuf[n].fLast);
            } else {
                double dPrice;
                if (w->Options.bMode == BATCH_COMPLETE_ASIS) {
                    bool bMkt = !strcmp(r.Price, "MKT");
                    f.bOrderType = bMkt ? ORDER_TYPE_MKT : ORDER_TYPE_LMT;
                    dPrice = bMkt ? QBuf[n].fLast : atof(r.Price);
                } else {
                    double base = w->Options.bBasis == 0 ? GetEffectiveBid(n) : w->Options.bBasis == 1 ? GetEffectiveAsk(n) : QBuf[n].fLast;
                    // The offset moves the price up from the bid or last and down from the ask.
                    // With an offset of 0.05 a bid of 10.00 gives 10.05, and an ask of 10.10 gives
                    // 10.05 too. A basis above 2 was turned away earlier, so the last branch means
                    // the last price.
                    dPrice = w->Options.bBasis == 1 ? base - w->Options.fOffset : base + w->Options.fOffset;
                    f.bOrderType = ORDER_TYPE_LMT;
                }
                SetBatchFormPrice(&f, n, dPrice);
                // The order type from the second word of the row's Type.
                const char* word = strchr(r.Type, ' ');
                // Called after the price is set, because MOO and MOC look at the form's price. It
                // gets the row's own price and not dPrice, so stops and offsets follow the
                // original order even when a new limit price is used.
                ApplyCompletionType(&f, word ? word + 1 : "", atof(r.Price), n);
            }
        }
        forms.push_back({f, pszSide, r.Symbol, n});
    }
    if (FollowUpExceedsGuard(rows, bUnwind)) {
        ShowBatchMessage(hWnd, "Batch Order Exceeds 15 Issues and $1M", "Please Work Individually");
        return;
    }
    FILE* fDay = OpenBatchSlipFile();
    SetEventLogBatch(true);
    for (FollowUp& o : forms) {
        const int n = o.nIndex;
        // The quotes are noted just before the order is queued, so the slip line holds the market
        // at the time of the decision. The event log is batched around the loop and flushed after
        // it.
        WriteSlipLine(fDay, nKey, o.symbol.c_str(), o.side.c_str(), GetEffectiveBid(n), GetEffectiveAsk(n), QBuf[n].fLast);
        QueueBatchOrder(hWnd, &o.Form, 0, bUnwind ? 0 : 1);
    }
    if (fDay) fclose(fDay);
    SetEventLogBatch(false);
    FlushEventLog();
}

} // namespace

// The second word of a row's Type: the order's kind as the completion reads it back.
const char* OrderKindWord(const tdTradeRec& t)
{
    const bool bMarket = t.bOrderKind == ORDER_KIND_MARKET;
    static const struct {
        uint8_t bPeg;
        const char* pszWord;
    } kPegs[] = {{PEG_MKT, "Peg-Mkt"}, {PEG_BEST, "Peg-Best"}, {PEG_LAST, "Peg-Last"}, {PEG_MID, "Peg-Mid"},
                 {PEG_PRIME, "Peg-Prime"}, {0x20, "Peg-Win"}};
    // Pegs are tested first, then stops, then the time and book flags, so an order with several
    // marks is named by the first that matches. The words have to be spelled exactly as in the
    // table of ApplyCompletionType, or a completion loses the order's kind.
    for (const auto& p : kPegs)
        if (t.bPegFlags & p.bPeg) return p.pszWord;
    if (t.bPegFlags & PEG_MIDPOINT_MATCH) return bMarket ? "MPM-Mkt" : "MPM-Lmt";
    if (t.bStopKind == STOP_KIND_TRAIL) return "Mkt-Trail";
    if (t.bStopKind == STOP_KIND_STOP) return bMarket ? "Mkt-Stop" : "Limit-Stop";
    if (t.bOrderFlags & FORM_TYPE_AT_OPEN) return bMarket ? "MOO" : "LOO";
    if (t.bOrderFlags & FORM_TYPE_AT_CLOSE) return bMarket ? "MOC" : "LOC";
    if (t.bOrderFlags & FORM_TYPE_BOOK) return "Lmt-Book";
    if (t.bOrderFlags & FORM_TYPE_NDIRECT) return "NDirect+";
    return bMarket ? "Market" : "Limit";
}

// nExtInt2 wins when it is set; nExtInt is the fallback. 0 means the order belongs to no batch,
// which is how BatchOrders filters.
int TradeBatchKey(const tdBigTradeRec& t) { return t.nExtInt2 ? t.nExtInt2 : t.Trade.nExtInt; }

std::vector<MonitorRow> BuildMonitorRows(const std::vector<const tdBigTradeRec*>& orders, int nKey)
{
    std::vector<MonitorRow> rows;
    // A run compares the high halves and merges orders by symbol and side; a sub-batch needs the
    // exact key and gets one row per order.
    const bool bRun = (nKey & 0xFFFF) == 0;
    const int nHigh = (unsigned)nKey >> 16;
    for (const tdBigTradeRec* p : orders) {
        const tdTradeRec& t = p->Trade;
        const int k = TradeBatchKey(*p);
        if (bRun ? ((unsigned)k >> 16) != (unsigned)nHigh : k != nKey) continue;
        std::string sym = Field(t.szSymbol, sizeof t.szSymbol);
        const char* pszSide = SideText(t.bAction);
        // A filled order that reports no execution counts its whole quantity.
        int nExec = (int)t.nExecutedShares;
        if (t.bStatus == 2 && nExec == 0) nExec = (int)t.nShares;
        MonitorRow* pRow = nullptr;
        if (bRun)
            for (MonitorRow& r : rows)
                if (sym == r.Symbol && !strcmp(r.Action, pszSide)) pRow = &r;
        if (pRow) {
            // Each order's current totals are added once: the rows are made again from the
            // orders' present state on every event.
            double dValue = (double)pRow->AvePrice * pRow->Executed + t.dAvgPrice * nExec;
            pRow->Shares += (int)t.nShares;
            pRow->Executed += nExec;
            pRow->Canceled += (int)t.nCanceledShares;
            if (pRow->Executed) pRow->AvePrice = (float)(dValue / pRow->Executed);
            pRow->Pending = pRow->Shares ? pRow->Shares - pRow->Canceled - pRow->Executed : 0;
            continue;
        }
        MonitorRow r = {};
        PutBatchText(r.Symbol, sym.c_str());
        if (!bRun) PutBatchText(r.OrderNo, Field(t.szOrderNo, sizeof t.szOrderNo).c_str());
        PutBatchText(r.Action, pszSide);
        r.Shares = (int)t.nShares;
        r.Pending = (int)t.nPendingShares;
        r.Executed = nExec;
        r.Canceled = (int)t.nCanceledShares;
        r.AvePrice = (float)t.dAvgPrice;
        if (t.bOrderKind == ORDER_KIND_MARKET) PutBatchText(r.Price, "MKT");
        else snprintf(r.Price, sizeof r.Price, "%.2f", t.fPrice);
        snprintf(r.Type, sizeof r.Type, "%s %s", t.bTimeInForce == TIF_GTC ? "GTC" : "Day", OrderKindWord(t));
        PutBatchText(r.LTime, Field(t.szTimeText, sizeof t.szTimeText).c_str());
        const char* pszStatus = t.bStatus == 2 ? "Filled" : t.bStatus == 4 ? "Canceled" : t.bStatus == 1 ? "Partial" : "Open";
        PutBatchText(r.Status, pszStatus);
        PutBatchText(r.AccType, t.bAccountType == ACCT_TYPE_CASH ? "Cash" : "Margin");
        PutBatchText(r.Route, Field(t.szRoute, sizeof t.szRoute).c_str());
        char szSym[32];
        snprintf(szSym, sizeof szSym, "%s", sym.c_str());
        int n = szSym[0] ? LookupSymbolIndex(szSym, 0) : 0;
        if (IsSymbolIndex(n)) {
            r.fBid = GetEffectiveBid(n);
            r.fAsk = GetEffectiveAsk(n);
        }
        rows.push_back(r);
    }
    return rows;
}

// Fills five strings, so s must point to at least five. For 1000 shares with 600 executed and 100
// cancelled it gives ": 600 (60%)", ": 300 (30%)" and ": 100 (10%)" after the issues text. An
// empty table, a key of 0 or less or a share total of 0 gives the zero texts and avoids dividing
// by zero.
void BatchStatisticsTexts(const std::vector<MonitorRow>& rows, int nKey, std::string* s)
{
    int nShares = 0, nExec = 0, nCancel = 0;
    int64_t nAggCents = 0;
    for (const MonitorRow& r : rows) {
        // A merged row of a run may hold cancelled shares although no "Placed" report gave it a
        // quantity; its cancelled count then stands in for the quantity.
        nShares += r.Shares == 0 && !r.OrderNo[0] ? r.Canceled : r.Shares;
        nExec += r.Executed;
        nCancel += r.Canceled;
        // The executed value, in cents: bought minus sold and shorted.
        int64_t v = MoneyCents((double)r.Executed * FloatAsDecimal(r.AvePrice));
        // Summed as whole cents, so the total does not collect rounding errors. 100 bought at
        // 10.00 and 100 sold at 10.50 give 100000 - 105000 = -5000 cents, shown as "$-50.00".
        nAggCents += strcmp(r.Action, "BUY") == 0 ? v : -v;
    }
    const double dAgg = (double)nAggCents / 100.0;
    auto pct = [&](int n) { return nShares ? n * 100.0 / nShares : 0.0; };
    char sz[64];
    if (rows.empty() || nKey <= 0 || !nShares) {
        s[0] = ": 0 (0 Shares)";
        s[1] = s[2] = s[3] = ": 0 (0%)";
        s[4] = ": $0.00";
        return;
    }
    snprintf(sz, sizeof sz, ": %d (%d Sh)", (int)rows.size(), nShares);
    s[0] = sz;
    snprintf(sz, sizeof sz, ": %d (%2.0f%%)", nExec, pct(nExec));
    s[1] = sz;
    int nRest = nShares - nCancel - nExec;
    // Merged reports can leave a run with more executed and cancelled than ordered shares; that is
    // shown as nothing remaining. A sub-batch shows the negative number.
    if (nRest < 0 && (nKey & 0xFFFF) == 0) s[2] = ": 0 (0%)";
    else {
        snprintf(sz, sizeof sz, ": %d (%2.0f%%)", nRest, pct(nRest));
        s[2] = sz;
    }
    snprintf(sz, sizeof sz, ": %d (%2.0f%%)", nCancel, pct(nCancel));
    s[3] = sz;
    snprintf(sz, sizeof sz, ": $%0.2f", dAgg);
    s[4] = sz;
}

HWND OpenBatchMonitor(HWND hParent)
{
    if (!OpenerMayOpenView()) return nullptr;
    HVIEW v = static_cast<HVIEW>(OpenTopView(ViewResourceModule(), IDD_BATCH_MONITOR, hParent, fnBatMonWndProc, nullptr));
    if (!v) return nullptr;
    HWND hWnd = vwGetViewWindow(v);
    PageBlock b(hWnd);
    tdViewSettingsRec* set = b.params();
    // A stored position counts when both width and height are positive; otherwise the window opens
    // at a default place and size. The position is set before the view is shown.
    if (set && set->nWidth > 0 && set->nHeight > 0) vwSetViewPosition(v, set->nLeft, set->nTop, set->nWidth, set->nHeight, 33);
    else vwSetViewPosition(v, 40, 40, 560, 300, VWP_SIZE | VWP_PIXELS);
    if (g_Host.pfnKeepWindowInView) g_Host.pfnKeepWindowInView(hWnd, g_Host.bFreeWindows ? nullptr : hParent);
    int n = g_Host.bFreeWindows ? vwShowView(v) : vwShowMDIChildView(v);
    if (n != 1) {
        ShowMessageBox(hParent, "Unable to Display View", "System Error", MB_OK);
        return nullptr;
    }
    Layout(hWnd);
    return hWnd;
}

HWND OpenBatchMonitorView(HWND hParent, int, void*) { return OpenBatchMonitor(hParent); }

BatchCompleteMode* BatchMonitorOptionsOf(HWND hWnd)
{
    MonitorWindow* w = Data(hWnd);
    // The pointer leads into the window's own MonitorWindow and is valid until OnDestroy, so it
    // should be fetched again and not stored.
    return w ? &w->Options : nullptr;
}

int BatchMonitorCurrentKey(HWND hWnd)
{
    MonitorWindow* w = Data(hWnd);
    return w ? w->nKey : -1;
}

bool SelectBatchNode(HWND hWnd, int nKey)
{
    HWND hTree = Tree(hWnd);
    HTREEITEM h = FindNode(hTree, TreeView_GetRoot(hTree), nKey);
    // Selecting the item makes the tree send its change notification, and OnSelChanged then loads
    // the orders; nothing else is needed here. The result is false when the tree has no node with
    // that key.
    return h && TreeView_SelectItem(hTree, h);
}

void CancelAllBatch(HWND hWnd)
{
    MonitorWindow* w = Data(hWnd);
    if (!w || w->nKey <= 0) return;   // "NONE" or a root: nothing to cancel
    // Orders still waiting in the queue are dropped first, so they do not go out after the cancel
    // request for those already sent. The key may be a run, with zero in its low half, as well as
    // a single sub-batch.
    CancelQueuedBatchOrders(w->nKey);
    if (SendCancelAll590(GetLoginAccount(), CANCEL_ALL_BATCH, w->nKey)) LogEvent("Cancel All Batch (%ld)", (long)w->nKey);
}

void UnwindBatch(HWND hWnd) { PlaceFollowUp(hWnd, 'U'); }
void CompleteBatch(HWND hWnd) { PlaceFollowUp(hWnd, 'A'); }
