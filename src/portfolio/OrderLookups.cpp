// Order look-ups, batch numbers, the complex orders' net quote, the pending-order task and the
// clearing of the portfolio's tables.
#include "news/TradeSummaryWindow.h"
#include "portfolio/OrderLookups.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/LoginSequence.h"
#include "links/StatusLine.h"
#include "orders/AlgoParams.h"
#include "orders/TradeRecords.h"
#include "portfolio/ComplexOrders.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioPages.h"
#include "portfolio/SummaryPages.h"
#include "portfolio/PortfolioRowsBuild.h"
#include "portfolio/PortfolioWindowRec.h"
#include "portfolio/RecordText.h"
#include "quotes/QuotePage.h"
#include "toolkit/GwTable.h"
#include "toolkit/ToolkitHost.h"

// The page service tasks of the order and position pages.
int __cdecl EQ_OrdersSvcTask(KDF_TASK* pTask);
int __cdecl EQ_PendingSvcTask(KDF_TASK* pTask);
int __cdecl EQ_ClosedPositionsSvcTask(KDF_TASK* pTask);
int __cdecl EQ_StakewellSvcTask(KDF_TASK* pTask);

namespace {

const char kSource[] = "src\\EQPortFolio";
const int kDetailsTable = 6526, kPendingTable = 5957, kMsgLogTable = 9778;

void Log(int nLine, const char* pszText, int nCode) { LogKdfFailure(kSource, nLine, pszText, nCode); }

// Reads one order into a zeroed record. A line number of 0 keeps a failure out of the log, which
// the store walk needs because its last read always fails.
bool ReadOrder(int nIndex, KDF_ORDER_REC* p, int nLine)
{
    memset(p, 0, sizeof *p);
    // Index 0 would add an order by its (empty) number: no order has it.
    int rc = nIndex > 0 ? g_Kdf.GetOrderRec(nIndex, p) : KDF_ERR_INDEX;
    // The failure code is tested apart from the sign, so a positive result alone is not taken as
    // success.
    if (rc > 0 && rc != KDF_ERR_FAIL) return true;
    if (nLine) Log(nLine, "KDF_ORDER_REC ERROR*** ", rc);
    return false;
}

// The walks over the store's orders end at the first index that does not read.
template <class F> void ForEachStoreOrder(F f)
{
    // Indexes start at 1. The callback returns false to stop early, and its record is overwritten
    // by the next read, so it must copy what it keeps.
    KDF_ORDER_REC o;
    for (int i = 1; ReadOrder(i, &o, 0); ++i)
        if (!f(o)) return;
}

HWND FirstViewOfType(int nType)
{
    HWND h = nullptr;
    if (g_Host.pfnGetViewsOfType && g_Host.pfnGetViewsOfType(&h, nType, 1) > 0) return h;
    return nullptr;
}

// Tries the view of type 40, then the analysis window, then the plain portfolio window; the result
// can be null.
HWND PortfolioWindow()
{
    if (HWND h = FirstViewOfType(40)) return h;
    if (HWND h = FindPortfolioAnalysis()) return h;
    return FindPortfolioWindow();
}

// The Order Details rows of the Portfolio window; false without the window or table.
bool DetailRows(std::vector<DETAILREC>& rows)
{
    HWND hWnd = PortfolioWindow();
    tdWinTableRec* t = hWnd ? WtFromWindow(FindPageTable(hWnd, kDetailsTable)) : nullptr;
    if (!t) return false;
    int n = WtGet(t, WT_ROW_COUNT, 0, nullptr);
    for (int i = 0; i < n; ++i) {
        DETAILREC r;
        // Unreadable rows are left out, so a position in the list need not be the table's row
        // number.
        if (WtDo(t, WT_ROW_READAT, i, &r) < 0) continue;
        // The two texts are compared and cut as strings later, so their last byte is forced to
        // zero.
        r.User[sizeof r.User - 1] = 0;
        r.OrderNoLong[sizeof r.OrderNoLong - 1] = 0;
        rows.push_back(r);
    }
    return true;
}

// Whether an order's batch number belongs to the batch of nBatch (the high 16 bits).
bool InBatch(int nOrderBatch, int nBatch)
{
    // 0x00030001 and 0x00030007 share the high half 3 and so one batch. An order number of 0 means
    // no batch; without that test it would match any batch whose high half is 0. The unsigned
    // casts keep the shift free of sign bits.
    return nOrderBatch != 0 && (static_cast<unsigned>(nOrderBatch) >> 16) == (static_cast<unsigned>(nBatch) >> 16);
}

// Keeps the part before the first dash, so "20240105-123" becomes "20240105". The caller's buffer
// needs 20 bytes: at most 19 characters and the zero.
void CopyOrderNoCut(char* pszText, const char* pszOrderNo, size_t cch)
{
    size_t n = strnlen(pszOrderNo, cch);
    const char* pDash = static_cast<const char*>(memchr(pszOrderNo, '-', n));
    if (pDash) n = static_cast<size_t>(pDash - pszOrderNo);
    if (n > 19) n = 19;
    memcpy(pszText, pszOrderNo, n);
    pszText[n] = 0;
}

// The fallback for a batch without an order: the date as a number, in a buffer of 20 bytes.
void DateText(char* pszText) { snprintf(pszText, 20, "%ld", static_cast<long>(g_nWsDate)); }

std::string SymbolText(int nIndex)
{
    if (!IsSymbolIndex(nIndex)) return std::string();
    const tdQBufRec& q = QBuf[nIndex];
    return std::string(q.szSymbol, strnlen(q.szSymbol, sizeof q.szSymbol));
}

// Removes every quote subscription of the table window and its rows.
void EmptyPendingTable(HWND hWnd)
{
    HWND hTable = hWnd ? GetDlgItem(hWnd, kPendingTable) : nullptr;
    tdWinTableRec* t = hTable ? WtFromWindow(hTable) : nullptr;
    if (!t) return;
    // Subscriptions are held under the table's own window handle, not that of the page around it.
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hTable));
    WtClearRows(t, 0);
}

// Null marks a page without a service task; SubscribePage and ReinsertPageTasks both skip such
// pages.
KDF_CALLBACK PageTask(int nPage)
{
    switch (nPage) {
    case PORT_PAGE_CLOSED: return EQ_ClosedPositionsSvcTask;
    case PORT_PAGE_ORDERS: return EQ_OrdersSvcTask;
    case PORT_PAGE_STAKE: return EQ_StakewellSvcTask;
    case PORT_PAGE_PENDING: return EQ_PendingSvcTask;
    default: return nullptr;
    }
}

// The default name is right for its one caller, which has already dropped pages without a task and
// so gets here only with the pending page.
const char* PageTaskName(int nPage)
{
    switch (nPage) {
    case PORT_PAGE_CLOSED: return "EQ_ClosedPositionsSvcTask";
    case PORT_PAGE_ORDERS: return "EQ_OrdersSvcTask";
    case PORT_PAGE_STAKE: return "EQ_StakewellSvcTask";
    default: return "EQ_PendingSvcTask";
    }
}

void SubscribePage(HWND hWnd, const PortPageDesc& d)
{
    HWND hTable = GetDlgItem(hWnd, d.tableId);
    tdWinTableRec* t = hTable ? WtFromWindow(hTable) : nullptr;
    KDF_CALLBACK pfn = PageTask(d.index);
    if (!t || !pfn) return;
    // A failed insert is only logged; the callers are not told that the page has no task.
    if (g_Kdf.InsertTask(1, 0, pfn, hTable, static_cast<int>(reinterpret_cast<INT_PTR>(t)), -1, true) <= 0) {
        std::string s = std::string("Insert Task failed on ") + PageTaskName(d.index);
        Log(__LINE__, s.c_str(), -1);
    }
}

} // namespace

// ---- look-ups ----

int EQ_FindOriginalQuantityInOrderDB(int nIndex, const char* pszOrderNo)
{
    // An index of 0 or less means look up by order number. The failures differ: -1 when no order
    // is found, 0 when its record cannot be read.
    if (nIndex <= 0) {
        nIndex = pszOrderNo && *pszOrderNo ? g_Kdf.FindOrderId(pszOrderNo) : 0;
        if (nIndex <= 0 || nIndex == KDF_ERR_FAIL) {
            Log(__LINE__, "EQ_FindOriginalQuantityInOrderDB looking for orderid.", nIndex);
            return -1;
        }
    }
    KDF_ORDER_REC o;
    return ReadOrder(nIndex, &o, __LINE__) ? o.nShares : 0;
}

// Gives -1 when there is no last batch order, when it cannot be read, or when it carries no batch
// number.
int GetCurrentOrderBatchNo()
{
    int nIndex = g_NetCalcBlock.nLastBatchOrderId;
    if (nIndex <= 0) return -1;
    KDF_ORDER_REC o;
    if (!ReadOrder(nIndex, &o, __LINE__)) return -1;
    return o.nTrade404 != 0 ? o.nTrade404 : -1;
}

int GetMaxDetailBatchNo(bool bUserOnly)
{
    std::vector<DETAILREC> rows;
    // No table gives -1, but a table without matching rows gives 0, from which NextBatchNumber can
    // still start batch 1.
    if (!DetailRows(rows)) return -1;
    int nMax = 0;
    for (const DETAILREC& r : rows) {
        if (bUserOnly && _stricmp(r.User, GetLoginUser()) != 0) continue;
        if (r.BatchOrder > nMax) nMax = r.BatchOrder;
    }
    return nMax;
}

int NextBatchNumber()
{
    // Protocol 4 takes the highest number in the Order Details rows, whoever the user is; other
    // protocols take the last batch order in the store.
    int n = LoginProtocolVersion() == 4 ? GetMaxDetailBatchNo(false) : GetCurrentOrderBatchNo();
    if (n == -1) return -1;
    // The high half is the batch and the low half restarts at 1: 0x00030005 gives (3 + 1) * 65536
    // + 1 = 262145. A high half of 65535 wraps to 0.
    unsigned uBatch = (static_cast<unsigned>(n) >> 16) + 1;
    return static_cast<int>((uBatch % 65536u) * 65536u + 1u);
}

void GetBatchOrderNumber(char* pszText, int nBatch)
{
    if (!pszText) return;
    bool bFound = false;
    // The walk ends at the lowest index in the batch, and that order names it. The buffer must
    // hold 20 bytes, for either the cut number or the date.
    ForEachStoreOrder([&](const KDF_ORDER_REC& o) {
        if (!InBatch(o.nTrade404, nBatch)) return true;
        CopyOrderNoCut(pszText, o.szOrderNo, sizeof o.szOrderNo);
        bFound = true;
        return false;
    });
    if (!bFound) DateText(pszText);
}

void GetDetailBatchOrderNumber(char* pszText, int nBatch)
{
    if (!pszText) return;
    std::vector<DETAILREC> rows;
    // The result can be ignored: without a window the list stays empty and the date is written.
    DetailRows(rows);
    for (const DETAILREC& r : rows)
        if (InBatch(r.BatchOrder, nBatch)) return CopyOrderNoCut(pszText, r.OrderNoLong, sizeof r.OrderNoLong);
    DateText(pszText);
}

// The first order whose anTrade244[1] differs from its shares decides: 2 when its anTrade244[0] is
// 0, otherwise 0. When every order of the batch matches the result is 1, and a batch without
// orders gives 0. Orders of 100 with 100, then 200 with 50 and a zero first value, give 2.
int GetBatchFillState(int nBatch)
{
    int nSeen = 0, nState = -1;
    ForEachStoreOrder([&](const KDF_ORDER_REC& o) {
        if (!InBatch(o.nTrade404, nBatch)) return true;
        ++nSeen;
        if (o.anTrade244[1] == o.nShares) return true;
        nState = o.anTrade244[0] == 0 ? 2 : 0;
        return false;
    });
    if (nState >= 0) return nState;
    return nSeen ? 1 : 0;
}

bool IsExtendedOrder(const char* pszOrderNo)
{
    const char* pszText = pszOrderNo && *pszOrderNo ? g_Kdf.GetAlgoData(pszOrderNo) : nullptr;
    if (!pszText || !*pszText) return false;
    std::string copy(pszText);
    // Only algorithm type 9 counts as extended; an order without algorithm text gives false.
    return GetAlgoTypeOfOrder(copy.c_str(), nullptr) == 9;
}

// ---- complex orders ----

int RepublishOrderEvent(int nIndex)
{
    if (nIndex <= 0) return -20;
    KDF_ORDER_REC o;
    memset(&o, 0, sizeof o);
    int rc = g_Kdf.GetOrderRec(nIndex, &o);
    if (rc > 0 && rc != KDF_ERR_FAIL) {
        KDF_TASK ev = {};
        ev.nKind = 1;
        ev.nKey = nIndex;
        // The event points at a record on this stack, so a handler must copy what it wants to keep
        // after the call.
        ev.pData = &o;
        g_Kdf.PublishKdfEvent(&ev);
    }
    return rc;
}

// True when the chain of the symbol holds the callback's subscription with these keys.
static bool HasQuoteSubscription(const char* pszSymbol, int(__cdecl* pfn)(intptr_t, int, int, int), intptr_t nUser,
                                 int nKey1, int nKey2, int nKey3)
{
    if (!g_pQuoteSubs)
        return false;
    // The count of subscriptions bounds the walk, so a chain that loops back on itself still ends.
    int nGuard = g_nQuoteSubCount + 1;
    for (int e = GetQuoteChainHead(pszSymbol, 0); e > 0 && nGuard-- > 0; e = g_pQuoteSubs[e].next) {
        const QuoteSubscription& q = g_pQuoteSubs[e];
        if (q.callback == pfn && q.user == nUser && q.key1 == nKey1 && q.key2 == nKey2 && q.key3 == nKey3)
            return true;
    }
    return false;
}

int SubscribeChildLegQuotes(int nIndex, int nRow, HWND hWnd, const char* pszText,
                            int(__cdecl* pfn)(intptr_t, int, int, int), bool bRemove)
{
    // No text gives -1 legs, so the loop does not run and the result is 0.
    int nLegs = pszText ? ComplexLegCount(pszText) : -1;
    KDF_ORDER_REC o;
    if (!ReadOrder(nIndex, &o, __LINE__)) return 0;
    int nVisited = 0;
    // nFamilyLink1 of the parent leads to the first child, and nFamilyLink2 of each child to the
    // next. The result counts the legs visited, including those whose subscription was left as it
    // was.
    for (int nChild = o.nFamilyLink1; nChild > 0 && nVisited < nLegs; ++nVisited) {
        KDF_ORDER_REC c;
        if (!ReadOrder(nChild, &c, __LINE__)) break;
        std::string sym = SymbolText(c.nSymbolIndex);
        // Once per leg: a second call for the same row adds nothing, a removal takes only this
        // callback's subscription.
        const intptr_t nUser = reinterpret_cast<intptr_t>(hWnd);
        // One test serves both directions: adding goes on only when the subscription is absent
        // (false == false), removing only when it is present.
        if (!sym.empty() && pfn && HasQuoteSubscription(sym.c_str(), pfn, nUser, 0, c.nSymbolIndex, nRow) == bRemove) {
            if (bRemove) UnsubscribeQuote(sym.c_str(), 0, pfn, nUser, 0, c.nSymbolIndex, nRow);
            else SubscribeQuote(sym.c_str(), 0, pfn, nUser, 0, c.nSymbolIndex, nRow);
        }
        nChild = c.nFamilyLink2;
    }
    return nVisited;
}

int SetSpreadLegQuoteTasks(int nOrderId, int nRow, HWND hWnd, const char* pszComplexId,
                           int(__cdecl* pfn)(intptr_t, int, int, int), bool bRemove)
{
    return SubscribeChildLegQuotes(nOrderId, nRow, hWnd, pszComplexId, pfn, bRemove);
}

void UpdateComplexOrderQuote(int nIndex)
{
    KDF_ORDER_REC parent;
    if (!ReadOrder(nIndex, &parent, __LINE__)) return;
    bool bSymbol = IsSymbolIndex(parent.nSymbolIndex);
    // From status 2 on the order is final, as in SYS_PendingSvcTask: its net quote is set to zero
    // and the order event sent, and no leg is read.
    if (parent.nStatusCode >= 2) {
        if (bSymbol) QBuf[parent.nSymbolIndex].fBid = QBuf[parent.nSymbolIndex].fAsk = 0;
        RepublishOrderEvent(nIndex);
        return;
    }
    if (!parent.pszMasterLeg || !*parent.pszMasterLeg || !bSymbol) return;
    std::string name = SymbolText(parent.nSymbolIndex);
    int nLegs = ComplexLegCount(name.c_str());
    if (nLegs < 0) return;
    std::string legs(parent.pszMasterLeg);
    size_t at = 0;
    double dBid = 0, dAsk = 0;
    int nRead = 0;
    // At most one step per stored order, so a ring in the family links cannot hold the loop.
    int nGuard = g_Kdf.GetOrderCount() + 1;
    for (int nChild = parent.nFamilyLink1; nChild > 0 && nRead < nLegs && nGuard-- > 0;) {
        KDF_ORDER_REC c;
        if (!ReadOrder(nChild, &c, __LINE__)) break;
        // The text pieces and the child orders are walked in step, the first piece describing the
        // first child. The separator is three characters long, hence the + 3.
        size_t end = legs.find(" | ", at);
        std::string piece = legs.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? legs.size() : end + 3;
        double dRatio = -1;
        size_t r = piece.find("R:");
        if (r != std::string::npos) {
            dRatio = atof(piece.c_str() + r + 2);
            // A ratio of 0, or one that atof cannot read, counts as 1 so that the leg is not lost
            // from the net.
            if (dRatio == 0) dRatio = 1;
        }
        if (piece.find("(Cash)") != std::string::npos) dRatio *= 0.01;
        double dLegBid = GetEffectiveBid(c.nSymbolIndex), dLegAsk = GetEffectiveAsk(c.nSymbolIndex);
        // A bought leg adds like to like; another leg crosses over, its ask lowering the net bid
        // and its bid the net ask. With ratio 1, buying at 2.00/2.10 and selling at 1.00/1.05 nets
        // 0.95 bid and 1.10 ask.
        if (!piece.empty() && piece[0] == 'B') {
            dBid += dRatio * dLegBid;
            dAsk += dRatio * dLegAsk;
        } else {
            dBid -= dRatio * dLegAsk;
            dAsk -= dRatio * dLegBid;
        }
        ++nRead;
        nChild = c.nFamilyLink2;
    }
    // A leg that could not be followed holds the quote back: a net of fewer legs is no price.
    if (nRead < nLegs) return;
    // Both prices are stored before anyone is told, so handlers reading QBuf see the new quote.
    QBuf[parent.nSymbolIndex].fBid = static_cast<float>(dBid);
    QBuf[parent.nSymbolIndex].fAsk = static_cast<float>(dAsk);
    RepublishOrderEvent(nIndex);
    NotifyQuoteSubscribers(name.c_str(), 0);
}

// ---- the pending-order task ----

int __cdecl SYS_PendingSvcTask(KDF_TASK* pTask)
{
    const KDF_ORDER_REC* o = pTask ? static_cast<const KDF_ORDER_REC*>(pTask->pData) : nullptr;
    if (!o) {
        Log(__LINE__, "SYS_PendingSvcTask: invalid order", KDF_ERR_FAIL);
        return KDF_ERR_FAIL;
    }
    // The callback has two roles. With nUser2 at -1 it is the general task, which gives each open
    // order of the login account a task of its own; that second task, with nUser2 at 0, waits for
    // its order to become final.
    bool bGeneral = pTask->nUser2 == -1;
    bool bFinal = o->nStatusCode >= 2;
    if (bGeneral && bFinal) return 0;
    if (!o->pszAccount || !*o->pszAccount) {
        Log(__LINE__, "SYS_PendingSvcTask: invalid pAccount", KDF_ERR_FAIL);
        return KDF_ERR_FAIL;
    }
    if (_stricmp(o->pszAccount, GetLoginAccount()) != 0) return 0;
    if (bGeneral) {
        // The count goes up only once the order's own task is in, so each counted order has a task
        // that can later take it off.
        if (g_Kdf.InsertTask(1, o->nOrderId, SYS_PendingSvcTask, pTask->hWnd, 0, 0, false) <= 0) {
            Log(__LINE__, "SYS_PendingSvcTask: InsertOrdersTask failed", KDF_ERR_FAIL);
            return KDF_ERR_FAIL;
        }
        AddPendingCount(1);
        return 0;
    }
    if (!bFinal) return 0;
    // The keys must be the ones used for the insert. The count drops only after the task is gone,
    // so a later event cannot lower it twice.
    if (g_Kdf.DeleteTask(1, o->nOrderId, SYS_PendingSvcTask, pTask->hWnd, 0, 0) < 0) {
        Log(__LINE__, "SYS_PendingSvcTask: DeleteOrdersTask failed", KDF_ERR_FAIL);
        return KDF_ERR_FAIL;
    }
    AddPendingCount(-1);
    return 0;
}

// ---- the portfolio's tables ----

void ClearPendingWindowTable() { EmptyPendingTable(FirstViewOfType(41)); }

// Clears the side windows first, as they do not depend on the portfolio window. Without a window
// given it looks for one, and stops there if none is open.
void ClearPortTables(HWND hWnd, bool bClose)
{
    ClearPendingWindowTable();
    if (HWND hLog = FirstViewOfType(180))
        if (tdWinTableRec* t = WtFromWindow(GetDlgItem(hLog, kMsgLogTable))) WtClearRows(t, 0);
    if (HWND hPnl = FirstViewOfType(105)) SendMessageA(hPnl, 9305, 0, 0);
    if (HWND hSummary = FirstViewOfType(100)) ClearTradeSummary(hSummary);
    if (!hWnd) hWnd = PortfolioWindow();
    if (!hWnd) return;
    // Closing ends the work here: quote positions, the status line and the page tasks are left as
    // they are.
    if (bClose) {
        ShowWindow(hWnd, SW_SHOWNORMAL);
        SendMessageA(hWnd, WM_CLOSE, 0, 0);
        return;
    }
    // An entry with a negative index ends the table. A page can also have a window of its own, so
    // its task is stopped in both places.
    for (const PortPageDesc* d = PortPageTable; d->index >= 0; ++d) {
        if (!d->tableId) continue;
        KillKdWinTblTask(hWnd, d->tableId);
        if (HWND hOwn = d->viewType > 0 ? FirstViewOfType(d->viewType) : nullptr) KillKdWinTblTask(hOwn, d->tableId);
    }
    BroadcastPositionToQuotePages(1025, nullptr);
    ClearOpenPnLValues();
    EmptyPendingTable(hWnd);
    for (int i = 1; QBuf && i < g_nSymbolNodes; ++i) {
        // Positions go to zero for every symbol, but only those with a quote chain are announced,
        // since the others have no subscriber to redraw.
        memset(&QBuf[i].position, 0, sizeof QBuf[i].position);
        std::string sym = SymbolText(i);
        if (!sym.empty() && GetQuoteChainHead(sym.c_str(), 0) > 0) NotifyQuoteSubscribers(sym.c_str(), 0);
    }
    // The status line forgets the pending count and the last order with the tables.
    ClearOrderStatus();
    if (HWND hStatus = GetStatusLineWindow()) {
        // The old tasks, general and per order, go before the general one is inserted again; the
        // pending count was cleared above, so counting starts afresh.
        if (g_Kdf.DeleteOwnerTasks(hStatus) != 0) Log(__LINE__, "Tasking was not killed on Status Bar in ClearPortTables", -1);
        if (g_Kdf.InsertTask(1, 0, SYS_PendingSvcTask, hStatus, 0, -1, true) <= 0)
            Log(__LINE__, "Insert Task failed on SYS_PendingSvcTask", -1);
    }
    ReinsertPageTasks(hWnd);
}

void ReinsertPageTasks(HWND hWnd)
{
    if (!hWnd) return;
    int nCurrent = GetCurrentPortfolioPage(hWnd);
    for (const PortPageDesc* d = PortPageTable; d->index >= 0; ++d) {
        if (!d->tableId) continue;
        // Stopped before the checks below, so no table ends up with two tasks, and a tab that is
        // not showing is left without one.
        KillKdWinTblTask(hWnd, d->tableId);
        if (!PageTask(d->index)) continue;
        // In the main window the pending page keeps its task even when hidden; other pages run
        // only while current. Separate page windows get theirs regardless.
        bool bTabbed = d->index == PORT_PAGE_PENDING || d->index == nCurrent;
        if (bTabbed) SubscribePage(hWnd, *d);
        if (HWND hOwn = d->viewType > 0 ? FirstViewOfType(d->viewType) : nullptr) {
            KillKdWinTblTask(hOwn, d->tableId);
            SubscribePage(hOwn, *d);
        }
    }
}

int CountPendingRows(int bHonour)
{
    HWND hWnd = PortfolioWindow();
    if (!hWnd) return 0;
    // The caller can ask to respect the user's setting, which exists only for the analysis window;
    // there a set flag reports 0 rows whatever the table holds.
    if (bHonour && hWnd == FindPortfolioAnalysis())
        if (const PortfolioWindowRec* r = PortfolioRecordOf(hWnd))
            if (r->bNoPendingWarning) return 0;
    tdWinTableRec* t = WtFromWindow(FindPageTable(hWnd, kPendingTable));
    int n = t ? WtGet(t, WT_ROW_COUNT, 0, nullptr) : 0;
    // A missing table or a negative answer from it counts as no rows.
    return n > 0 ? n : 0;
}
