/*
 * Copies the form's size, limit, side and price type into a child record, which the session's book
 * checks against the parent named by nWorkOrderId.
 */
#include "orders/OmsChildCheck.h"

#include "oms/OmsChildOrder.h"

int CheckOmsChildOrder(const tdOrderFormRec* pForm, double dLastPrice, char* pszText, int cchText)
{
    if (pszText && cchText > 0)
        pszText[0] = 0;
    // A null form returns 0, with no result bits set.
    if (!pForm)
        return 0;
    OmsChildOrder c;
    c.nShares = (uint32_t)pForm->nShares;
    c.fLimit = pForm->fPrice;
    c.nSide = pForm->bAction;
    c.nPriceType = pForm->bOrderType;
    return CheckChildAgainstParent(CurrentOmsSession(), pForm->nWorkOrderId, c, (float)dLastPrice, pszText,
                                   cchText > 0 ? (size_t)cchText : 0);
}
