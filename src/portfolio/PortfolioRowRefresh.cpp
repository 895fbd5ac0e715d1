// The re-expansion of complex-order rows in the Pending Orders and Orders tables after the
// single-line option spread setting changed.
#include "portfolio/PendingOrders.h"
#include "portfolio/PortfolioOptions.h"

#include <string.h>

#include <algorithm>
#include <set>
#include <vector>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "links/Kdf.h"
#include "portfolio/OrdersPage.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioRows.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"

namespace {

const char kSource[] = "FillAler";
const int kOrderIdField = 16816;
const int kPendingTable = 5957, kOrdersTable = 6527;

void LogStoreError(int nLine, int nCode)
{
    LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", kSource, nLine, "KDF_ORDER_REC ERROR*** ", nCode);
}

const char* Text(const char* p) { return p ? p : ""; }

bool IsSpreadSymbol(int nSymbol)
{
    return QBuf && nSymbol >= 1 && nSymbol <= g_nSymbolsAdded && QBuf[nSymbol].szSymbol[0] == '~';
}

// The rows are walked by display position: a deleted row frees its physical slot, so physical
// numbers past it no longer run from 0 to the row count.
int RowCount(tdWinTableRec* t) { return WtGet(t, WT_ROW_DISPLAYED, 0, nullptr); }

// The order id of the row at a display position (every row of both tables begins with
// tdOrderRowCommon).
int RowOrderId(tdWinTableRec* t, int nPos, std::vector<unsigned char>& buf)
{
    if (WtDo(t, WT_ROW_READAT, nPos, buf.data()) < 0) return 0;
    tdOrderRowCommon c;
    memcpy(&c, buf.data(), sizeof c);
    return c.iOrderId;
}

int FindPositionOfOrder(tdWinTableRec* t, int nOrderId, std::vector<unsigned char>& buf)
{
    int n = RowCount(t);
    for (int p = 0; p < n; ++p)
        if (RowOrderId(t, p, buf) == nOrderId) return p;
    return -1;
}

bool AddLegRow(tdWinTableRec* t, int nTableId, const KDF_ORDER_REC& leg, int nAfter)
{
    if (nTableId == kPendingTable) {
        PENDINGREC1 row;
        BuildPendingRec(&leg, &row);
        return WtDo(t, WT_ROW_ADD, nAfter, &row) >= 0;
    }
    ORDERSREC1 row;
    BuildOrdersRec(&leg, &row);
    return WtDo(t, WT_ROW_ADD, nAfter, &row) >= 0;
}

} // namespace

void RefreshOrderRowsInWindow(HWND hWnd, int nTableId)
{
    if (nTableId != kPendingTable && nTableId != kOrdersTable) return;
    tdWinTableRec* t = WtFromWindow(GetDlgItem(hWnd, nTableId));
    if (!t || WtFindColumn(t, kOrderIdField, 0) < 0) return;
    int nRows = RowCount(t);
    if (nRows <= 0) return;
    std::vector<unsigned char> buf(nTableId == kPendingTable ? sizeof(PENDINGREC1) : sizeof(ORDERSREC1));
    // The rows' orders are collected first: deleting and adding rows while walking the rows
    // would skip some or take them twice.
    std::vector<int> ids;
    for (int i = 0; i < nRows; ++i) ids.push_back(RowOrderId(t, i, buf));
    std::vector<int> expand, remove;
    for (int nId : ids) {
        if (nId <= 0) continue;
        KDF_ORDER_REC o;
        memset(&o, 0, sizeof o);
        int rc = g_Kdf.GetOrderRec(nId, &o);
        if (rc <= 0) {
            LogStoreError(1137, rc);
            continue;
        }
        if (!*Text(o.pszComplexOrderNo)) continue;
        bool bParent = strncmp(Text(o.pszParentOrderNo), o.szOrderNo, sizeof o.szOrderNo) == 0;
        if (bParent || IsSpreadSymbol(o.nSymbolIndex) || *Text(o.pszMasterLeg)) expand.push_back(nId);
        else if (g_PortfolioOptions.bSingleLineSpreads) remove.push_back(nId);
    }
    for (int nId : remove) {
        int nPos = FindPositionOfOrder(t, nId, buf);
        if (nPos >= 0) WtDo(t, WT_ROW_DELETEAT, nPos, nullptr);
    }
    // Each leg once: a leg that still has its row (single-line spreads off) is not added again.
    std::set<int> shown;
    nRows = RowCount(t);
    for (int p = 0; p < nRows; ++p) shown.insert(RowOrderId(t, p, buf));
    for (int nId : expand) {
        KDF_ORDER_REC o;
        memset(&o, 0, sizeof o);
        if (g_Kdf.GetOrderRec(nId, &o) <= 0) continue;
        int nPos = FindPositionOfOrder(t, nId, buf);
        int nLeg = o.nFamilyLink1;
        // A broken chain must not loop: no leg is visited twice.
        std::set<int> visited;
        while (nLeg > 0 && visited.insert(nLeg).second) {
            KDF_ORDER_REC leg;
            memset(&leg, 0, sizeof leg);
            int rc = g_Kdf.GetOrderRec(nLeg, &leg);
            if (rc <= 0) {
                LogStoreError(1109, rc);
                break;
            }
            leg.nOrderId = nLeg;
            // A row added at a display position goes after the row there: each leg after the
            // one before it, the first after its parent.
            if (!shown.count(nLeg) && AddLegRow(t, nTableId, leg, nPos)) {
                shown.insert(nLeg);
                if (nPos >= 0) ++nPos;
            }
            nLeg = leg.nFamilyLink2;
        }
    }
    InvalidateRect(GetDlgItem(hWnd, nTableId), nullptr, FALSE);
}

void RefreshOrderRowsInAllWindows()
{
    struct Kind {
        int nType;
        int anTables[2];
    };
    static const Kind kKinds[] = {{30, {kOrdersTable, kPendingTable}}, {40, {kPendingTable, 0}},
                                  {41, {kPendingTable, 0}}, {44, {kOrdersTable, 0}}};
    bool bPortfolioDone = false;
    HWND hPortfolio = FindPortfolioAnalysis();
    for (const Kind& k : kKinds) {
        HWND ah[128];
        int n = g_Host.pfnGetViewsOfType ? g_Host.pfnGetViewsOfType(ah, k.nType, 128) : 0;
        for (int i = 0; i < n; ++i) {
            if (ah[i] == hPortfolio) bPortfolioDone = true;
            for (int nTable : k.anTables)
                if (nTable) RefreshOrderRowsInWindow(ah[i], nTable);
        }
    }
    // Where no registry knows the window (no frame), the Portfolio window is refreshed itself.
    if (hPortfolio && !bPortfolioDone) RefreshOrderRowsInWindow(hPortfolio, kPendingTable);
}
