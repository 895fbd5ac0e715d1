// Least bodies of the Bid/Offer ticket's neighbours until their own issues land them: the change
// to market of the cancel/replace path, the spread tickets' look-up, and the order pages' order
// look-ups.
#include "orders/BidOfferNeighbours.h"

#include <string.h>

#include "WinTbl.h"
#include "links/Kdf.h"
#include "orders/EqCxlRep.h"
#include "portfolio/Portfolio.h"
#include "portfolio/SpreadOrders.h"
#include "toolkit/EventLog.h"

void ChangeOrderToMarket(HWND hWnd, int, const char*, const char* pszOrderNo, int)
{
    // The cancels' own change to market (message 519) of the Portfolio window's pending row.
    tdWinTableRec* t = WtFromWindow(GetDlgItem(FindPortfolioWindow(), 5957));
    int nCol = t ? WtFindColumn(t, 1095, 0) : -1;
    char szKey[20] = {};
    strncpy(szKey, pszOrderNo ? pszOrderNo : "", sizeof szKey - 1);
    PENDINGREC1 r;
    int nRow = nCol >= 0 ? WtFindRow(t, 0, nCol, szKey) : -1;
    if (nRow < 0 || WtDo(t, WT_ROW_READ, nRow, &r) < 0) {
        LogEvent("Chg to Market: Order No [%s] is not pending", szKey);
        return;
    }
    CancelOrder(hWnd, &r, CANCEL_MODE_TO_MARKET, false);
}

bool FindOpenCxlRepSpreadTkt() { return false; }

int EQ_FindOriginalQuantityInOrderDB(int nOrderId, const char* pszOrderNo)
{
    int nId = nOrderId > 0 ? nOrderId : g_Kdf.FindOrderId(pszOrderNo ? pszOrderNo : "");
    if (nId < 1) {
        LogEvent("EQ_FindOriginalQuantityInOrderDB: Order No [%s] not found", pszOrderNo ? pszOrderNo : "");
        return -1;
    }
    KDF_ORDER_REC r = {};
    if (g_Kdf.GetOrderRec(nId, &r) < 1) {
        LogEvent("EQ_FindOriginalQuantityInOrderDB: KDF_ORDER_REC ERROR %d", nId);
        return 0;
    }
    return r.nShares;
}

bool FindSpreadOrderEntry3(SpreadOrderEntry* pEntry)
{
    if (!pEntry || !pEntry->szLegOrderNo[0])
        return false;
    for (int i = 0; i < SpreadOrderCount(); ++i) {
        const SpreadOrderEntry* e = SpreadOrderAt(i);
        if (!e)
            break;
        bool bMatch = strcmp(e->szLegOrderNo, pEntry->szLegOrderNo) == 0 ||
                      (strlen(e->szLegOrderNo) > 4 && strcmp(e->szLegOrderNo + 4, pEntry->szLegOrderNo) == 0);
        if (bMatch) {
            *pEntry = *e;
            return true;
        }
    }
    return false;
}

bool IsCancelAllHidden() { return false; }

bool IsSpreadOrder(const tdOrderRowCommon* pRow)
{
    // Until the route records are read here: a row of a complex order counts.
    return pRow && pRow->pszComplexOrderId && pRow->pszComplexOrderId[0];
}
