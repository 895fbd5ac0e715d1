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

int BuildOrdersRec(const KDF_ORDER_REC* pOrder, ORDERSREC1* pRow)
{
    if (!pOrder || !pRow)
        return -1;
    memset(pRow, 0, sizeof *pRow);
    PENDINGREC1 common;
    BuildPendingCommon(pOrder, &common);
    memcpy(&pRow->Common, &common.Common, sizeof pRow->Common);
    pRow->nCanceled = pOrder->anTrade244[3];
    pRow->dNet = pOrder->dTradedValue;
    pRow->dCommission = pOrder->dCommission;
    pRow->dFee = pOrder->dFee;
    pRow->iParentRow = -1;
    switch (pOrder->nStatusCode) {
    case 2: return 1;
    case 3: case 4: case 8: return 2;
    default: return 0;
    }
}
