// The Strategy cell of the Account Monitor's order tables: a click opens the pairs window of a
// pair order and the algorithm view of the order's strategy.
#include "monitor/AccountMonitorWindow.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "KdfApi.h"
#include "WinTbl.h"
#include "WinTblRec.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/LoginAccount.h"
#include "orders/AlgoParams.h"
#include "orders/AlgoStrategyDlg.h"
#include "orders/AlgoTypes.h"
#include "orders/CxlRep.h"
#include "portfolio/OrdersPage.h"
#include "portfolio/PortfolioRows.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwTrade.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"

namespace {

// Compared with the fieldId of the clicked column, so the cell is recognised by its field and not
// by its position in the table.
const int kStrategyField = 1032;

bool Filled(const char* psz) { return psz && *psz; }

// Type 9: the contra account's view, unless the order's contra account is the current one.
void ShowStrategyForOrder(HWND hWnd, const tdOrderRowCommon& row, tdAlgoOrderRec* pInput)
{
    // Stays empty when the order has no parameter text. If there is no login account either, both
    // sides compare as "" and nothing opens.
    char szContra[64] = "";
    if (pInput->pszAlgoText)
        GetTagValue(pInput->pszAlgoText, '|', "ContraAccount", szContra, '=', 61);
    const char* pszCurrent = GetLoginAccount() ? GetLoginAccount() : "";
    if (strcmp(szContra, pszCurrent) == 0)
        return;
    char szAccount[16] = "";
    if (row.pszAccount)
        lstrcpynA(szAccount, row.pszAccount, sizeof szAccount);
    // The account reaches the dialog cut to 15 characters, or empty when the row has none.
    ShowAlgoStrategyDlg(hWnd, 9, pInput, "", ALGO_KIND_VIEW, szAccount, nullptr, nullptr);
}

// What the algorithm view shows of an order row: symbol, shares, side, price and its kind, the
// parameter text and the route.
void FillViewInput(const tdOrderRowCommon& row, const char* pszText, const char* pszRoute, tdAlgoOrderRec* pIn)
{
    // Fields not set below, such as szStrategy, stay zero, so a caller that wants them must set
    // them after this call.
    memset(pIn, 0, sizeof *pIn);
    if (row.pszSymbol)
        lstrcpynA(pIn->szSymbol, row.pszSymbol, sizeof pIn->szSymbol);
    pIn->nShares = row.nShares;
    // The row holds its price as text: "12.50" becomes 12.5, and text that does not start with a
    // number becomes 0.
    pIn->fPrice = static_cast<float>(atof(row.szPrice));
    pIn->bSide = static_cast<uint8_t>(row.nActionCode);
    pIn->bOrderType = static_cast<uint8_t>(GetOrderPriceKind(row.pszType ? row.pszType : ""));
    // Only the pointer is stored, so the text has to outlive the use of pIn.
    pIn->pszAlgoText = pszText;
    lstrcpynA(pIn->szRoute, pszRoute, sizeof pIn->szRoute);
}

} // namespace

// Returns false when the click is not on a Strategy cell of the two order tables. Returns true
// once it is, even if no row can be read and nothing opens.
bool ClickStrategyCell(HWND hWnd, tdWinTableRec* t, int nTableId)
{
    if (!t || (nTableId != ACCMON_TABLE_PENDING && nTableId != ACCMON_TABLE_ORDERS))
        return false;
    const tdWtCellPos c = t->eventCell;
    if (c.col < 0 || c.pane < 0 || (t->stateFlags & 0x4))
        return false;
    tdWtColumnRec* pCol = WtGetColumnRec(t, c.pane, c.col);
    if (!pCol || pCol->fieldId != kStrategyField)
        return false;
    if (c.row < 0 || WtGet(t, WT_ROW_DISPLAYED, 0, nullptr) <= 0)
        return true;
    const bool bPending = nTableId == ACCMON_TABLE_PENDING;
    // One buffer serves both tables. A pending row is read into it and then viewed as PENDINGREC1,
    // so the two records must keep the same leading Common part and a pending row must fit into
    // ORDERSREC1.
    ORDERSREC1 r;
    memset(&r, 0, sizeof r);
    if (WtDo(t, WT_ROW_READ, c.row, &r) < 0)
        return true;
    const char* pszOwnText = bPending ? reinterpret_cast<const PENDINGREC1*>(&r)->pszAlgoText : nullptr;
    ShowOrderRowStrategy(hWnd, r.Common, bPending, pszOwnText);
    return true;
}

// A pair order opens the pairs window first. A pending pair order ends there, while any other goes
// on to the algorithm view if it has parameter text of a known type.
void ShowOrderRowStrategy(HWND hWnd, const tdOrderRowCommon& row, bool bPending, const char* pszOwnText)
{
    if (!Filled(row.pszStrategy) || (bPending && !Filled(pszOwnText)))
        return;
    KDF_ORDER_REC rec;
    memset(&rec, 0, sizeof rec);
    // An order id below 1 is not looked up and takes the same path as a failed lookup: it is
    // logged, and the view is still tried without pair marks.
    const int rc = row.iOrderId >= 1 ? g_Kdf.GetOrderRec(row.iOrderId, &rec) : 0;
    if (rc <= 0) {
        LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", ".\\src\\AccountMonitor", __LINE__, "KDF_ORDER_REC ERROR*** ", rc);
        // bPairMarks is tested again further down, so whatever a failed lookup left in the record
        // has to be cleared.
        memset(&rec, 0, sizeof rec);
    } else if (rec.bPairMarks & KDF_PM_PAIR) {
        fnPairs(g_Host.hFrame, 2, row.iOrderId);
        if (bPending)
            return;
    }
    // A pending row brings its own parameter text; for other orders it is fetched by order number.
    const char* pszText = bPending ? pszOwnText : g_Kdf.GetAlgoData(row.szOrderNo);
    if (!Filled(pszText))
        return;
    char szRoute[32] = "";
    // Keeps at most 7 characters of the route, although the buffer is larger.
    if (row.pszRoute)
        lstrcpynA(szRoute, row.pszRoute, 8);
    int nType = GetAlgoTypeOfOrder(pszText, szRoute);
    if (nType < 0)
        return;
    tdAlgoOrderRec in;
    FillViewInput(row, pszText, szRoute, &in);
    // Has to follow FillViewInput, which zeroes the whole record.
    lstrcpynA(in.szStrategy, row.pszStrategy, 26);
    // Works on the symbol buffer, so it too comes after FillViewInput has put the row's symbol
    // there.
    if ((rec.bPairMarks & KDF_PM_COMPLEX) && Filled(row.pszComplexParentId))
        EQ_GetDeltaAdj(row.pszComplexParentId, in.szSymbol, sizeof in.szSymbol);
    if (nType == 9) {
        ShowStrategyForOrder(hWnd, row, &in);
        return;
    }
    // The account goes along only for a type 10 order that is not pending; a pending type 10 order
    // passes null.
    const char* pszExtra = !bPending && nType == 10 ? row.pszAccount : nullptr;
    ShowAlgoStrategyDlg(hWnd, nType, &in, "", ALGO_KIND_VIEW, pszExtra, nullptr, nullptr);
}

// Unlike a click on the Strategy cell, this does not compare the contra account with the current
// one, and it passes no account to the dialog.
void ShowOrderRowExtendedData(HWND hWnd, const tdOrderRowCommon& row, const char* pszText)
{
    char szRoute[32] = "";
    if (row.pszRoute)
        lstrcpynA(szRoute, row.pszRoute, 8);
    // Only a type 9 order has extended data to show: the view of its parameters.
    int nResult = -1;
    if (Filled(pszText) && GetAlgoTypeOfOrder(pszText, szRoute) == 9) {
        tdAlgoOrderRec in;
        FillViewInput(row, pszText, szRoute, &in);
        nResult = ShowAlgoStrategyDlg(hWnd, 9, &in, "", ALGO_KIND_VIEW, nullptr, nullptr, nullptr);
    }
    // Reached with -1 both when no view was tried and when the dialog itself returned -1, so
    // either case gives the warning.
    if (nResult == -1)
        ShowWarningMessage(hWnd, "Extended Order Data cannot be displayed. ", "Please contact Trade Support. ");
}
