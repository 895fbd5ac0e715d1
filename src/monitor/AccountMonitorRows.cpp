// The Account Monitor's rows from the order server's reports: order events into Pending Orders
// and Orders, positions into Open Positions, the full refill from the account store, and the
// switch of the login account from the window's rows and the switch dialog.
#include "monitor/AccountMonitorWindow.h"

#include <stdio.h>
#include <string.h>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/LoginAccount.h"
#include "links/Routes.h"
#include "orders/TagOrderMsg.h"
#include "monitor/AccountMonitorTotals.h"
#include "monitor/AccountTable.h"
#include "monitor/OpenPositionRows.h"
#include "portfolio/ComplexOrders.h"
#include "portfolio/OrderDetailRows.h"
#include "portfolio/OrderLookups.h"
#include "portfolio/OrdersPage.h"
#include "portfolio/PendingOrders.h"
#include "portfolio/PortfolioExports.h"
#include "portfolio/PortfolioOptions.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/PortfolioRowsBuild.h"
#include "portfolio/RecordText.h"
#include "portfolio/TradeReports.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwTrade.h"
#include "toolkit/MsgBox.h"
#include "toolkit/Wrappers.h"

void (*g_pfnAccMonRefusedSwitch)(HWND hOwner) = nullptr;

namespace {

const char kSource[] = ".\\src\\AccountMonitor";
const int kOrdersOrderNoField = 1116;

template <size_t N> void FieldText(char (&out)[N], const char* p, size_t cch)
{
    const size_t n = strnlen(p, cch < N - 1 ? cch : N - 1);
    memcpy(out, p, n);
    out[n] = 0;
}

tdWinTableRec* TableOf(HWND hWnd, int nId) { return hWnd ? WtFromWindow(GetDlgItem(hWnd, nId)) : nullptr; }

const char kNoText[] = "";
// The last route an algorithm order came on (the order tickets offer it first).
char s_szLastAlgoRoute[9];

const char* StoredText(const char* p) { return p ? p : kNoText; }

// A desk route's order is labelled "Desk" in the order store, unless the route asks for no desk
// label, which leaves the row's strategy empty.
void SetOrderStrategyLabel(tdOrderRowCommon* c)
{
    const int nBits = GetOrderRouteBits(c);
    if (!(nBits & 0x10))
        return;
    if (nBits & 0x20) {
        c->pszStrategy = kNoText;
        return;
    }
    char szOrderNo[21];
    FieldText(szOrderNo, c->szOrderNo, sizeof c->szOrderNo);
    const int rc = g_Kdf.SetStrategy(szOrderNo, "Desk");
    if (rc <= 0) {
        LogKdfFailure(kSource, __LINE__, "Setting Strategy", rc);
        return;
    }
    c->pszStrategy = StoredText(g_Kdf.ReadStrategy(szOrderNo));
}

// An order the store has no strategy label for gets one from the event: "Delta Adjusted" for a
// delta-hedged order so marked, else its algorithm's display name; a labelled algorithm's order
// on a desk route is "Desk", and an unknown one takes its algorithm data's LABEL.
void LabelOrderFromEvent(const tdBigTradeRec& big, const char* pszOrderNo)
{
    const char* pszStored = g_Kdf.ReadStrategy(pszOrderNo);
    if (pszStored && *pszStored)
        return;
    const tdTradeRec& tr = big.Trade;
    char szRoute[9];
    FieldText(szRoute, tr.szRoute, sizeof tr.szRoute);
    if (big.bStrategy && szRoute[0])
        memcpy(s_szLastAlgoRoute, szRoute, sizeof s_szLastAlgoRoute);
    const char* pszAlgo = g_Kdf.GetAlgoData(pszOrderNo);
    char szLabel[64] = "";
    if (IsDeltaHedgedOrder(pszOrderNo)) {
        if (big.bBigOrderFlags & 0x20)
            strcpy(szLabel, "Delta Adjusted");
    } else {
        GetAlgoStrategyText(&big, szLabel, static_cast<int>(sizeof szLabel), pszAlgo);
        szLabel[sizeof szLabel - 1] = 0;
    }
    if (big.bStrategyFlags & 0x20) {
        if (!szLabel[0]) {
            char szMarket[9];
            FieldText(szMarket, tr.szExecMarket, sizeof tr.szExecMarket);
            const int i = szMarket[0] ? FindRoute(szMarket, nullptr) : -1;
            if (i >= 0 && i < MAX_ROUTES && (g_aRoutes[i].nFlags & 0x100) && !(g_aRoutes[i].nFlags & 0x80))
                strcpy(szLabel, "Desk");
        }
        char szTag[61] = "";
        if (strcmp(szLabel, "UNKNOWN") == 0 && pszAlgo && *pszAlgo &&
            GetTagValue(pszAlgo, '|', "LABEL", szTag, '=', static_cast<int>(sizeof szTag)) > 0 && szTag[0])
            memcpy(szLabel, szTag, sizeof szTag);
    }
    if (szLabel[0] && g_Kdf.SetStrategy(pszOrderNo, szLabel) <= 0)
        LogKdfFailure(kSource, __LINE__, "Setting Strategy", -1);
}

// "Parent Order ID": a pair's id from its algorithm data, else the event's stage parent.
void SetParentOrderId(tdOrderRowCommon* c, const char* pszStageParent)
{
    char szOrderNo[21];
    FieldText(szOrderNo, c->szOrderNo, sizeof c->szOrderNo);
    memset(c->szParentOrderId, 0, sizeof c->szParentOrderId);
    if (IsPairsOrder(szOrderNo)) {
        const char* pszAlgo = g_Kdf.GetAlgoData(szOrderNo);
        const char* p = pszAlgo ? strstr(pszAlgo, "PairID=") : nullptr;
        if (p) {
            p += 7;
            const char* pEnd = strchr(p, '|');
            size_t n = pEnd ? static_cast<size_t>(pEnd - p) : strlen(p);
            if (n > sizeof c->szParentOrderId - 1)
                n = sizeof c->szParentOrderId - 1;
            memcpy(c->szParentOrderId, p, n);
        }
        return;
    }
    FieldText(c->szParentOrderId, pszStageParent, 19);
}

// The row's strategy from the store, shown through the route's label rule.
void StrategyFromStore(tdOrderRowCommon* c)
{
    char szOrderNo[21];
    FieldText(szOrderNo, c->szOrderNo, sizeof c->szOrderNo);
    c->pszStrategy = StoredText(g_Kdf.ReadStrategy(szOrderNo));
    SetOrderStrategyLabel(c);
}

// The pending row: added on top while the order works (kinds 0 and 1), rewritten when known,
// removed once the order is done (kind 2 and above), through the pending page's shared row
// operations (quote and leg subscriptions, the stage parent's leaves, the removal notice).
void PutPendingRow(HWND hWnd, const KDF_ORDER_REC& o, int nKind, const char* pszStageParent)
{
    if (!TableOf(hWnd, ACCMON_TABLE_PENDING))
        return;
    PENDINGREC1 r;
    BuildPendingRec(&o, &r);
    SetParentOrderId(&r.Common, pszStageParent);
    StrategyFromStore(&r.Common);
    if (!*r.Common.pszStrategy) {
        r.pszAlgoText = kNoText;
    } else {
        char szOrderNo[21];
        FieldText(szOrderNo, r.Common.szOrderNo, sizeof r.Common.szOrderNo);
        r.pszAlgoText = StoredText(g_Kdf.GetAlgoData(szOrderNo));
    }
    if (nKind >= 2)
        RemovePendingRow(hWnd, PENDING_FIELD_ORDERNO, r.Common.szOrderNo, ACCMON_TABLE_PENDING, r.Common.iSymId);
    else
        UpsertPendingRow(hWnd, &r, ACCMON_TABLE_PENDING, 0, r.Common.iSymId, nKind);
}

bool IsLegRow(const ORDERSREC1& r)
{
    const tdOrderRowCommon& c = r.Common;
    const bool bParent = c.pszComplexParentId && *c.pszComplexParentId;
    const bool bSummary = (bParent && strncmp(c.pszComplexParentId, c.szOrderNo, sizeof c.szOrderNo) == 0) ||
                          (c.pszSymbol && c.pszSymbol[0] == '~') || (c.apszLegInfo[0] && *c.apszLegInfo[0]);
    return bParent && !bSummary;
}

// The spread tasks of an Orders row of a complex order: a leg's own row follows its symbol, or,
// with "Single Line Option Spreads", the spread's one row follows every leg symbol; each quote
// prices the spread again (OrdersLegQuoteTask). Added while the order works, removed once.
void SetOrdersRowSpreadTasks(HWND hTable, int nOrderId, const ORDERSREC1& r, int nRow, bool bRemove)
{
    const tdOrderRowCommon& c = r.Common;
    if (!*StoredText(c.pszComplexOrderId) && !*StoredText(c.pszComplexParentId))
        return;
    const intptr_t nUser = reinterpret_cast<intptr_t>(hTable);
    if (!g_PortfolioOptions.bSingleLineSpreads) {
        if (!IsLegRow(r))
            return;
        if (bRemove)
            RemoveQuoteTask(c.iSymId, OrdersLegQuoteTask, nUser, 0, nRow);
        else
            AddQuoteTask(c.iSymId, OrdersLegQuoteTask, nUser, 0, nRow);
        return;
    }
    if (IsLegRow(r))
        return;
    // The leg count is the "_N" of the spread's name: its complex order id, else its symbol.
    const char* pszLegs = StoredText(c.pszComplexOrderId);
    if (ComplexLegCount(pszLegs) <= 0)
        pszLegs = StoredText(c.pszSymbol);
    SetSpreadLegQuoteTasks(nOrderId, nRow, hTable, pszLegs, OrdersLegQuoteTask, bRemove);
}

// A leg's event on one line: the spread's working row takes the tasks of every leg known now
// (the legs come after their spread, so the row's own event may have found none).
void RefreshSpreadRowTasks(tdWinTableRec* t, HWND hTable, const char* pszParent)
{
    if (!pszParent || !*pszParent)
        return;
    char szKey[21] = {};
    FieldText(szKey, pszParent, 20);
    const int nCol = WtFindColumn(t, kOrdersOrderNoField, 0);
    const int nRow = nCol >= 0 ? WtFindRowByField(t, 0, nCol, szKey, kOrdersOrderNoField) : -1;
    ORDERSREC1 spread;
    if (nRow < 0 || WtDo(t, WT_ROW_READ, nRow, &spread) < 0 || spread.Common.nStatusCode >= 2)
        return;
    SetOrdersRowSpreadTasks(hTable, spread.Common.iOrderId, spread, nRow, false);
}

// The Orders row: new orders on top, known ones rewritten in place; an order of an earlier day
// takes colour 1.
void PutOrdersRow(HWND hWnd, const KDF_ORDER_REC& o, const tdBigTradeRec& trade, const char* pszStageParent)
{
    tdWinTableRec* t = TableOf(hWnd, ACCMON_TABLE_ORDERS);
    if (!t)
        return;
    HWND hTable = GetDlgItem(hWnd, ACCMON_TABLE_ORDERS);
    ORDERSREC1 r;
    BuildOrdersRec(&o, &r);
    tdOrderRowCommon& c = r.Common;
    SetParentOrderId(&c, pszStageParent);
    StrategyFromStore(&c);
    const char* pLiquidity = reinterpret_cast<const char*>(&trade) + BIG_LIQUIDITY_OFFSET;
    r.szLastLiquidity[0] = pLiquidity[0];
    r.szLastLiquidity[1] = pLiquidity[0] ? pLiquidity[1] : 0;
    c.nNonWorkingLeaves = c.nShares - r.nCanceled - c.nExecuted - c.nPending;
    if (g_PortfolioOptions.bSingleLineSpreads && IsLegRow(r)) {
        // The spread's one row follows the legs the store knows by now.
        if (c.nStatusCode < 2)
            RefreshSpreadRowTasks(t, hTable, c.pszComplexParentId);
        return;
    }
    int nColor = GetOrdersRowColor(hWnd, &o);
    if (nColor < 0)
        nColor = -nColor;
    char szDate[9];
    FieldText(szDate, trade.Trade.szFirstOrderNo, sizeof trade.Trade.szFirstOrderNo);
    if (trade.Trade.nExecutedShares != 0 && szDate[0] && strncmp(c.szOrderNo, szDate, 8) != 0)
        nColor = 1;
    const int nCol = WtFindColumn(t, kOrdersOrderNoField, 0);
    int nRow = WtGet(t, WT_ROW_COUNT, 0, nullptr) > 0 && nCol >= 0
                   ? WtFindRowByField(t, 0, nCol, c.szOrderNo, kOrdersOrderNoField)
                   : -1;
    const bool bDone = c.nStatusCode >= 2;
    if (nRow >= 0) {
        ORDERSREC1 before;
        const bool bWasWorking = WtDo(t, WT_ROW_READ, nRow, &before) >= 0 && before.Common.nStatusCode < 2;
        if (bDone)
            c.fBid = c.fAsk = 0;
        WtDo(t, WT_ROW_WRITE, nRow, &r);
        // The row's quote callback takes the done order's prices away and then goes; so do the
        // spread tasks of a row that was working until now.
        if (bDone) {
            AccountMonitorOrderQuote(reinterpret_cast<intptr_t>(hTable), 0, nRow, c.iSymId);
            if (bWasWorking)
                SetOrdersRowSpreadTasks(hTable, o.nOrderId, r, nRow, true);
        }
    } else {
        nRow = WtGet(t, WT_ROW_COUNT, 0, nullptr) > 0 ? WtDo(t, WT_ROW_INSERT, -3, &r) : WtDo(t, WT_ROW_ADD, -1, &r);
        if (nRow < 0)
            return;
        if (!bDone && IsSymbolIndex(c.iSymId)) {
            SubscribeQuote(QBuf[c.iSymId].szSymbol, 0, AccountMonitorOrderQuote, reinterpret_cast<intptr_t>(hTable), 0,
                           nRow, c.iSymId);
            AccountMonitorOrderQuote(reinterpret_cast<intptr_t>(hTable), 0, nRow, c.iSymId);
            SetOrdersRowSpreadTasks(hTable, o.nOrderId, r, nRow, false);
        }
    }
    WtSet(t, WT_ROW_COLOR, nRow, nColor, 0);
    WtSet(t, WT_ROW_STATE, nRow, 0, 0);
}

void RefusedSwitch(HWND hOwner)
{
    if (g_pfnAccMonRefusedSwitch) {
        g_pfnAccMonRefusedSwitch(hOwner);
        return;
    }
    SetSystemMessageLine(g_szSysMsgLine1, "You are not allowed to trade on this account.");
    SetSystemMessageLine(g_szSysMsgLine2, "");
    ShowSystemMessage(hOwner, 2, hOwner);
}

// The switch dialog: the available accounts, the chosen one becomes the login account.
class CSwitchAccountDlg : public CAccountListDlg {
public:
    CSwitchAccountDlg(int x, int y) : m_x(x), m_y(y) {}

    bool OnMessage(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM) override
    {
        switch (uMsg) {
        case WM_INITDIALOG:
            OnInitDialog(hDlg);
            *pResult = TRUE;
            return true;
        case WM_SIZE: Layout(hDlg, LOWORD(lParam), HIWORD(lParam)); return true;
        case WM_GETMINMAXINFO:
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{200, 200};
            return true;
        case WM_COMMAND:
            if ((LOWORD(wParam) == kList && HIWORD(wParam) == LBN_DBLCLK) || LOWORD(wParam) == IDOK) {
                OnOK(hDlg);
                return true;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(hDlg, IDCANCEL);
                return true;
            }
            return false;
        default: return false;
        }
    }

private:
    void OnInitDialog(HWND hDlg)
    {
        HWND hList = GetDlgItem(hDlg, kList);
        for (int i = 0; i < AccountTableCount(); ++i) {
            const AccountEntry* e = AccountAt(i);
            if (!e || !(e->flags & ACCF_LISTED))
                continue;
            const LRESULT n = SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e->displayName));
            if (n >= 0)
                SendMessageA(hList, LB_SETITEMDATA, n, i);
        }
        SendMessageA(hList, LB_SETCURSEL, 0, 0);
        RECT rc;
        GetClientRect(hDlg, &rc);
        Layout(hDlg, rc.right, rc.bottom);
        SetWindowPos(hDlg, nullptr, m_x, m_y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    static void Layout(HWND hDlg, int w, int h)
    {
        MoveWindow(GetDlgItem(hDlg, kList), 8, 4, w - 16, h - 50, TRUE);
        RECT rc;
        GetWindowRect(GetDlgItem(hDlg, IDOK), &rc);
        const int bw = rc.right - rc.left, bh = rc.bottom - rc.top;
        MoveWindow(GetDlgItem(hDlg, IDOK), w / 2 - 90, h - 32, bw, bh, TRUE);
        MoveWindow(GetDlgItem(hDlg, IDCANCEL), w / 2 + 12, h - 32, bw, bh, TRUE);
    }
    void OnOK(HWND hDlg)
    {
        // The chosen line's account index; without a chosen line nothing changes.
        const AccountEntry* e = UpdateData(1, -1, 0) ? AccountAt(m_nSelected) : nullptr;
        if (e && (e->flags & ACCF_LISTED)) {
            char szName[16];
            FieldText(szName, e->name, 15);
            SwitchToListedAccount(hDlg, szName);
        }
        EndDialog(hDlg, IDOK);
    }
    int m_x, m_y;
};

} // namespace

// The Avg. Price rows of an order event, in this window's table only: the replay (mode 0)
// merges the record itself; a live event merges the execution of a part fill or fill, of an
// earlier day when its order number does not start with today's date.
static void AddAvgPriceRow(HWND hWnd, const tdBigTradeRec& trade, int nKind, int nMode)
{
    tdWinTableRec* t = TableOf(hWnd, ACCMON_TABLE_AVGPRICE);
    if (!t)
        return;
    if (nMode == 0) {
        UpdatePositionRowsOfTable(t, &trade);
        return;
    }
    if (nKind != 1 && nKind != 2)
        return;
    DETAILREC row;
    memset(&row, 0, sizeof row);
    if (BuildDetailRowFromTrade(&trade, &row, 0) < 0)
        return;
    SYSTEMTIME now;
    GetLocalTime(&now);
    char szToday[12];
    snprintf(szToday, sizeof szToday, "%04d%02d%02d", now.wYear, now.wMonth, now.wDay);
    const bool bEarlier = strncmp(row.OrderNoLong, szToday, 8) != 0;
    BuildAggRecOfTable(t, hWnd, bEarlier ? 1 : 0, &row);
}

int AddToPendRec(HWND hWnd, const tdBigTradeRec* pTrade, int, int bQuiet, int, int nMode)
{
    if (!hWnd)
        hWnd = AccountMonitorWindow();
    if (!hWnd || !pTrade)
        return 0;
    const tdTradeRec& tr = pTrade->Trade;
    char szAccount[17], szOrderNo[21], szParent[20];
    FieldText(szAccount, tr.szAccount, sizeof tr.szAccount);
    if (FindViewableAccount(szAccount) < 0)
        return 0;
    FieldText(szOrderNo, tr.szOrderNo, sizeof tr.szOrderNo);
    FieldText(szParent, pTrade->szLinkOrderNo, 19);
    // Only an order that is its own stage parent must be in the store already; any other event
    // makes its rows from the event itself when the store does not know or cannot read the order.
    const bool bOwnStageParent = szParent[0] && strcmp(szParent, szOrderNo) == 0;
    const int nId = szOrderNo[0] ? g_Kdf.FindOrderId(szOrderNo) : -1;
    const bool bKnown = nId > 0 && nId != KDF_ERR_FAIL;
    if (!bKnown && bOwnStageParent) {
        LogKdfFailure(kSource, 2029, "AddToPendRec looking for orderid.", nId);
        return 0;
    }
    KDF_ORDER_REC o;
    memset(&o, 0, sizeof o);
    const int rc = bKnown ? g_Kdf.GetOrderRec(nId, &o) : -1;
    if (bKnown && rc < 0)
        LogKdfFailure(kSource, 2024, "KDF_ORDER_REC ERROR*** ", rc);
    if (!bKnown || rc < 0) {
        _BuildKdfOrder(&o, pTrade, 1, 1, 0); // the record of this event, not written back
        if (o.nOrderId <= 0)
            return 0;
    } else if (o.nOrderId <= 0) {
        o.nOrderId = nId;
    }
    char szSymbol[32];
    FieldText(szSymbol, tr.szSymbol, sizeof tr.szSymbol);
    if (SubscribeSymbol(szSymbol) <= 0 && o.nSymbolIndex <= 0)
        return 0;
    const int nKind = static_cast<int8_t>(tr.bStatus);
    LabelOrderFromEvent(*pTrade, szOrderNo);
    PutPendingRow(hWnd, o, nKind, szParent);
    PutOrdersRow(hWnd, o, *pTrade, szParent);
    if (!bQuiet)
        AddAvgPriceRow(hWnd, *pTrade, nKind, nMode);
    return 1;
}

void RefreshOrderStrategyCells(const char* pszOrderNo)
{
    HWND hWnd = AccountMonitorWindow();
    if (!hWnd || !pszOrderNo || !*pszOrderNo)
        return;
    char szKey[20];
    memset(szKey, 0, sizeof szKey);
    FieldText(szKey, pszOrderNo, sizeof szKey - 1);
    if (tdWinTableRec* t = TableOf(hWnd, ACCMON_TABLE_PENDING)) {
        const int nCol = WtFindColumn(t, PENDING_FIELD_ORDERNO, 0);
        const int nRow = nCol >= 0 ? WtFindRowByField(t, 0, nCol, szKey, PENDING_FIELD_ORDERNO) : -1;
        PENDINGREC1 r;
        if (nRow >= 0 && WtDo(t, WT_ROW_READ, nRow, &r) >= 0) {
            StrategyFromStore(&r.Common);
            r.pszAlgoText = StoredText(g_Kdf.GetAlgoData(szKey));
            if (*r.Common.pszStrategy || *r.pszAlgoText)
                WtDo(t, WT_ROW_WRITE, nRow, &r);
        }
    }
    if (tdWinTableRec* t = TableOf(hWnd, ACCMON_TABLE_ORDERS)) {
        const int nCol = WtFindColumn(t, kOrdersOrderNoField, 0);
        const int nRow = nCol >= 0 ? WtFindRowByField(t, 0, nCol, szKey, kOrdersOrderNoField) : -1;
        ORDERSREC1 r;
        if (nRow >= 0 && WtDo(t, WT_ROW_READ, nRow, &r) >= 0) {
            StrategyFromStore(&r.Common);
            if (*r.Common.pszStrategy)
                WtDo(t, WT_ROW_WRITE, nRow, &r);
        }
    }
}

int AddOpenPositionEvent(HWND hWnd, const tdDbPositionRec* pRecord)
{
    if (!hWnd)
        hWnd = AccountMonitorWindow();
    if (!hWnd || !pRecord)
        return 0;
    char szAccount[17], szSymbol[32];
    FieldText(szAccount, pRecord->szAccount, sizeof pRecord->szAccount);
    FieldText(szSymbol, pRecord->szSymbol, sizeof pRecord->szSymbol);
    if (FindViewableAccount(szAccount) < 0)
        return 0;
    const int nSymbol = SubscribeSymbol(szSymbol);
    if (nSymbol <= 0)
        return 0;
    UpdateOpenPositionRow(hWnd, pRecord, nSymbol, 0);
    UpdateOpenPositionRow(hWnd, pRecord, nSymbol, 1);
    return 1;
}

void OnAccountMonitorPending(const tdBigTradeRec* pTrade, int nValue)
{
    const int nType = nValue & 0xFFFF;
    const bool bCorrection = (nValue & 0x10000) != 0;
    AddToPendRec(nullptr, pTrade, -1, bCorrection ? 1 : 0, 0, nType == 853 ? 1 : 0);
    if (nType == 853 || nType == 857)
        AddExecutionToPositions(pTrade);
}

void RefillAccountMonitorRows(HWND hWnd)
{
    if (!hWnd)
        return;
    // The rows are rolled up again from nothing, so both sets start over: the position set from
    // the rebuilt rows, the account set from the viewed accounts' summary rows.
    ClearAccMonTotals();
    for (int nId : {ACCMON_TABLE_OPEN, ACCMON_TABLE_PENDING, ACCMON_TABLE_ORDERS, ACCMON_TABLE_PL_ACCOUNT,
                    ACCMON_TABLE_PL_POSITION, ACCMON_TABLE_AVGPRICE}) {
        if (tdWinTableRec* t = TableOf(hWnd, nId)) {
            UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(GetDlgItem(hWnd, nId)));
            WtClearRows(t, 0);
        }
    }
    AddViewedAccountRows(hWnd);
    for (tdBigTradeRec* p = FirstAccountTrade(SUMMARY_ACCOUNT); p; p = NextAccountTrade(SUMMARY_ACCOUNT))
        AddToPendRec(hWnd, p, -1, 0, 0, 0);
    for (tdDbPositionRec* p = FirstAccountPosition(SUMMARY_ACCOUNT); p; p = NextAccountPosition(SUMMARY_ACCOUNT))
        AddOpenPositionEvent(hWnd, p);
    SumViewedAccountTotals(hWnd);
    // Order Details follows the viewed accounts too: an account taken out leaves it.
    RefreshOrderDetailsRows();
}

int RefreshAllAccountMonitors()
{
    HWND hWnd = AccountMonitorWindow();
    if (!hWnd)
        return 0;
    StopAccountMonitorTasks(hWnd, false);
    RefillAccountMonitorRows(hWnd);
    return 1;
}

int RemonitorAccount(const char* pszAccount)
{
    if (!pszAccount)
        return -1;
    char szName[17];
    lstrcpynA(szName, pszAccount, sizeof szName);
    size_t n = strlen(szName);
    if (n && szName[n - 1] == '-')
        szName[--n] = 0;
    const int i = FindAccount(szName, 0);
    const AccountEntry* e = AccountAt(i);
    if (!e)
        return i < 0 ? i : -1;
    if ((e->flags & ACCF_VIEWABLE) != ACCF_VIEWABLE)
        return (i << 8) | e->flags;
    g_Kdf.ClearAccountLoginFlags(szName);
    if (HWND hWnd = AccountMonitorWindow()) {
        StopAccountMonitorTasks(hWnd, false);
        RemoveAccountRows(hWnd, szName, ACCMON_TABLE_OPEN, FillOpenPositionsRow);
        RefillAccountMonitorRows(hWnd); // the other tables are rebuilt from the store whole
    }
    return AddAccToMonitor(szName, true, false);
}

int SwitchToListedAccount(HWND hOwner, const char* pszAccount)
{
    if (!pszAccount || !*pszAccount)
        return 0;
    char szName[16];
    lstrcpynA(szName, pszAccount, sizeof szName);
    const char* pszCurrent = GetLoginAccount();
    if (pszCurrent && _stricmp(pszCurrent, szName) == 0)
        return 0;
    const AccountEntry* e = AccountAt(FindAccount(szName, 0));
    if (!e || !(e->flags & ACCF_LISTED) || !e->tradeAllowed) {
        RefusedSwitch(hOwner);
        return 0;
    }
    ChangeLoginAccount(szName);
    SetAccountMonitorCaption();
    return 1;
}

INT_PTR ShowSwitchAccountDialog(HWND hOwner, int x, int y)
{
    CSwitchAccountDlg dlg(x, y);
    return dlg.DoModal(hOwner, 0, 0);
}
