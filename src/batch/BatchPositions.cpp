// Load Portfolio and the routes the trade defaults give a symbol's market.
#include "batch/BatchEntry.h"
#include "batch/BatchFiles.h"

#include <stdio.h>
#include <string.h>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "defaults/TdLookups.h"
#include "feed/Feed.h"
#include "portfolio/PositionRows.h"
#include "portfolio/PortfolioRowsBuild.h"
#include "quotes/QuotePage.h"
#include "toolkit/ToolkitHost.h"

namespace {

// Fills a batch window with orders that close the open positions of a portfolio window, and works
// out which route the trade defaults give a symbol's market. LoadBatchFromPositions empties the
// table, adds one row per displayed position, then reads, fills, writes and subscribes row by row
// before it saves the batch. Both public route paths rely on EnabledRoute, which gives null unless
// the exchange record exists, is enabled and names a route.
const char* EnabledRoute(const TradeDefaults* p, uint32_t uKey)
{
    const tdExchangeDefaultsRec* e = p ? FindExchangeByKey(p, uKey) : nullptr;
    return e && e->EnableRoute && e->Route[0] ? e->Route : nullptr;
}

} // namespace

bool AskBatchFileName(HWND hWnd, char* pszOut, int cchOut)
{
    if (!pszOut || cchOut <= 0) return false;
    pszOut[0] = 0;
    if (!OpenNewPageDialog(hWnd, true)) return false;
    snprintf(pszOut, (size_t)cchOut, "%s", NewPageDialogName());
    return true;
}

const char* BatchSymbolRoute(const TradeDefaults* p, int n)
{
    if (!p || !IsSymbolIndex(n)) return nullptr;
    const tdQBufRec& q = QBuf[n];
    int nKind = q.iType;
    const int nMarket = (uint8_t)q.cExchange;
    // Markets 12 and 13 give null when the type or region test fails; they do not fall back to the
    // general lookup under default.
    switch (nMarket) {
    case 12: return nKind == 2 || nKind == 5 ? EnabledRoute(p, 12) : nullptr;
    case 13: return q.cRegion == 0 ? EnabledRoute(p, 13) : nullptr;
    case 14: return EnabledRoute(p, 14);
    case 15: return EnabledRoute(p, 15);
    default:
        return GetExchangeRouteEnabled(p, nMarket, q.cRegion, 0) ? GetExchangeRoute(p, nMarket, q.cRegion, 0) : nullptr;
    }
}

void LoadBatchFromPositions(HWND hWnd)
{
    tdWinTableRec* t = BatchTableOf(hWnd);
    BatchWindow* w = BatchWindowOf(hWnd);
    HWND hPortfolio = nullptr;
    if (g_Host.pfnGetViewsOfType) g_Host.pfnGetViewsOfType(&hPortfolio, 40, 1);
    tdWinTableRec* tPos = hPortfolio ? WtFromWindow(GetDlgItem(hPortfolio, PORT_TABLE_OPEN_POSITIONS)) : nullptr;
    if (!t || !w || !tPos) return;
    ShowWindow(t->hwnd, SW_SHOW);
    // Attachments go while the rows that hold their pointers still exist; after WtClearRows they
    // could not be reached.
    FreeBatchRowAttachments(t);
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hWnd));
    WtClearRows(t, 0);
    tdWtPaneRec* pp = WtGetPane(tPos, 0);
    int nPositions = pp ? pp->displayCount : 0;
    AddBatchRows(hWnd, nPositions, true);
    OPENREC o;
    BatchRow r;
    for (int i = 0; i < nPositions; ++i) {
        // Both tables are paired by display position, so a failed read or unknown symbol leaves
        // its row as added and shifts no later row.
        if (WtReadRowAt(tPos, 0, i, &o) < 0 || WtReadRowAt(t, 0, i, &r) < 0) continue;
        char sz[32];
        snprintf(sz, sizeof sz, "%.31s", o.Symbol);
        int n = SubscribeSymbol(sz);
        if (!IsSymbolIndex(n)) continue;
        PutBatchText(r.szSymbol, o.Symbol);
        // The order is the opposite of the position: -300 becomes Buy 300, and 200 becomes Sell
        // 200.
        if (o.Position < 1) {
            PutBatchText(r.szAction, "Buy");
            r.Shares = -o.Position;
        } else {
            PutBatchText(r.szAction, "Sell");
            r.Shares = o.Position;
        }
        PutBatchText(r.szType, "MKT");
        PutBatchText(r.szAccountType, !strncmp(o.AccType, "Cash", 4) || !strncmp(o.AccType, "shrt", 4) ? "Cash" : "Margin");
        if (QBuf[n].iType == 2 || QBuf[n].iType == 5)
            if (const char* psz = EnabledRoute(&DefaultTradeDefaults, 12)) PutBatchText(r.szRoute, psz);
        WtWriteRowAt(t, 0, i, &r);
        // The subscription and the marks take the table's row number, which can differ from
        // display position i.
        int nRow = WtDisplayToRow(t, 0, i);
        SubscribeBatchRowQuote(hWnd, r.szSymbol, nRow);
        MarkBatchRows(t, false, nRow);
    }
    snprintf(w->szBatchName, sizeof w->szBatchName, "UNTITLED");
    SaveBatchFile(hWnd, w->szBatchName);
    SetBatchCaption(hWnd, false);
    ResetBatchRowMarks(t, -1);
}
