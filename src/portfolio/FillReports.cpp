// Temporary stand-ins; see FillReports.h.
#include "portfolio/FillReports.h"

#include <string.h>

#include "portfolio/ComplexOrders.h"
#include "portfolio/PortfolioRows.h"
#include "toolkit/EventLog.h"

void ReportFill(HWND, const KDF_ORDER_REC* pOrder, const tdBigTradeRec*)
{
    if (pOrder)
        LogEvent("Fill report: %.20s %d", pOrder->szOrderNo, pOrder->anTrade244[2]);
}

void RaiseRejectAlert(HWND, const KDF_ORDER_REC* pOrder)
{
    if (pOrder)
        LogEvent("Reject alert: %.20s", pOrder->szOrderNo);
}

void AddOvernightOrder(const KDF_ORDER_REC* pOrder)
{
    if (pOrder)
        LogEvent("Overnight order: %.20s", pOrder->szOrderNo);
}

void BuildPendingRec(const KDF_ORDER_REC* pOrder, PENDINGREC1* pRow)
{
    if (!pOrder || !pRow)
        return;
    memset(pRow, 0, sizeof *pRow);
    BuildPendingCommon(pOrder, pRow);
    pRow->pszAlgoText = pOrder->pszAlgoData;
    memcpy(pRow->szTradeAcct, "Yes", 4);
    pRow->iParentRow = -1;
}
