// The change to market of a spread order, through the older spread ticket's order: the
// spread is read from its template, confirmed, sent whole, its template written under the new
// spread id and the replace sent.
#include "orders/SpreadCxlRep.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/Routes.h"
#include "monitor/AccountMonitor.h"
#include "options/SpreadTicketOld.h"
#include "orders/ConfirmKinds.h"
#include "orders/CxlRep.h"
#include "orders/OrderConfirm.h"
#include "orders/OrderSend.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/SpreadOrders.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"

namespace {

const char kSource[] = ".\\src\\EqCxlRep";

const char* Text(const char* p) { return p ? p : ""; }

int ProductKindOf(const char* pszSymbol)
{
    char sz[32];
    snprintf(sz, sizeof sz, "%s", Text(pszSymbol));
    int n = sz[0] ? LookupSymbolIndex(sz, 0) : 0;
    return IsSymbolIndex(n) && QExt ? QExt[n].eProductType : 0;
}

// A facilitated spread: its route routes complex items (first flag byte 0x20 and 0x40), or its
// parent's algorithm text is an exchange facilitation carrying the spread's description.
bool IsFacilitatedSpread(const tdOrderRowCommon& c)
{
    int nRoute = FindRoute(Text(c.pszRoute), nullptr);
    if (nRoute >= 0 && (g_aRoutes[nRoute].nFlags & 0x60) == 0x60)
        return true;
    const char* pszParent = Text(c.pszComplexParentId);
    const char* pszAlgo = *pszParent ? g_Kdf.GetAlgoData(pszParent) : nullptr;
    return pszAlgo && strstr(pszAlgo, "SpreadInfo") && IsExtendedOrder(pszParent);
}

bool RouteAllowsMarketOrders(const char* pszRoute)
{
    int nRoute = FindRoute(Text(pszRoute), nullptr);
    if (nRoute < 0)
        return false;
    for (int i = 0; i < ROUTE_LIST_ITEMS && g_aRoutes[nRoute].aszOrderTypes[i][0]; ++i)
        if (_stricmp(g_aRoutes[nRoute].aszOrderTypes[i], "MKT") == 0)
            return true;
    return false;
}

tdWinTableRec* OpenerPendingTable(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    if (IsAccountMonitorWindow(hWnd))
        return AccountMonitorPendingTable(hWnd);
    if (hWnd == FindPortfolioWindow())
        return WtFromWindow(GetDlgItem(hWnd, 5957));
    return nullptr;
}

} // namespace

double LoadSpreadForReplace(HWND hWnd, const char* pszTemplate, ZedadiDivirData* pData, char* pszId, int cchId)
{
    ZedadiDivirData& d = *pData;
    memset(&d, 0, sizeof d);
    d.nKind = SPREAD_TKT_CXLREP;
    ReadSpreadOrderTemplate(&d.Order, pszTemplate);
    snprintf(d.szSymbol, sizeof d.szSymbol, "%.31s", d.Order.Root);
    if (pszId && cchId > 0) pszId[0] = 0;
    LookupSpreadOrderId(hWnd, &d, pszId, cchId);
    return d.Order.NetPrice;
}

void CancelReplaceSpreadOrder(HWND hWnd, const tdOrderRowCommon* pRow, const SpreadOrderEntry* pSpread, bool bMarket)
{
    if (!pRow || !bMarket || !*Text(pRow->pszComplexOrderId) || !*Text(pRow->pszComplexParentId))
        return;
    int nKind = ProductKindOf(pRow->pszSymbol);
    if (nKind != PRODUCTTYPE_OPTION && nKind != PRODUCTTYPE_OPTIONSPREAD)
        return;
    if (IsFacilitatedSpread(*pRow)) {
        ShowMessageBox(hWnd, "Change to MKT not suported for facilitated orders.", "Error", MB_OK | MB_ICONWARNING);
        return;
    }
    SpreadOrderEntry e;
    memset(&e, 0, sizeof e);
    if (pSpread) {
        e = *pSpread;
    } else {
        snprintf(e.szLegOrderNo, sizeof e.szLegOrderNo, "%.*s", (int)sizeof pRow->szOrderNo, pRow->szOrderNo);
        if (!FindSpreadOrderEntry2(&e))
            return;
    }
    char szTemplate[MAX_PATH];
    if (!OwnSpreadTemplate(e, szTemplate, sizeof szTemplate)) {
        ShowMessageBox(hWnd, "You were not the originator of this Spread Trade.\nCxl/Rep can not be completed.",
                       "Spread Look-up Error", MB_OK | MB_ICONWARNING);
        return;
    }
    tdWinTableRec* t = OpenerPendingTable(hWnd);
    if (!t)
        return;
    tdOrderRowCommon row = *pRow;
    if (strncmp(Text(row.pszComplexParentId), row.szOrderNo, sizeof row.szOrderNo) != 0) {
        int nCol = WtFindColumn(t, 1095, 0);
        char szKey[20] = {};
        strncpy(szKey, Text(row.pszComplexParentId), sizeof szKey - 1);
        int nRow = nCol >= 0 ? WtFindRow(t, 0, nCol, szKey) : -1;
        PENDINGREC1 parent;
        if (nRow < 0 || WtDo(t, WT_ROW_READ, nRow, &parent) < 0) {
            LogEvent("%s,(%d):Error:Parent Not Found", kSource, __LINE__);
            return;
        }
        row = parent.Common;
    }

    static ZedadiDivirData s_data; // one change at a time (UI thread)
    ZedadiDivirData& d = s_data;
    char szSpreadId[64] = "";
    const double dOldPrice = LoadSpreadForReplace(hWnd, szTemplate, &d, szSpreadId, sizeof szSpreadId);
    d.Pending.Common = row;
    if (!RouteAllowsMarketOrders(d.Order.Route)) {
        ShowMessageBox(hWnd, "Market Order not supported", "Error", MB_OK | MB_ICONWARNING);
        return;
    }
    d.Order.OrderType = SPREAD_TYPE_MKT;
    LoadSpreadOrderFromWnd(nullptr, &d);
    if (CxlRepConfirmEnabled == 1) {
        // The price the spread had, on its side (the template holds a debit below 0, the
        // confirmation a credit).
        CSpreadCxlConfirmDlg dlg(hWnd, &d, -dOldPrice, -1);
        int rc = dlg.DoModal();
        if (rc == 0 || rc == 2)
            return;
    }
    // The send takes the used legs at the front; the order keeps its own leg places.
    SpreadOrderTemplate sent = d.Order;
    CompactSpreadLegs(nullptr, &sent);
    int rc = SendZedadiDivirTml(&sent, nullptr, 0, nullptr, g_Kdf.FindAccountId(GetLoginAccount()));
    if (rc < 0) {
        char sz[80];
        snprintf(sz, sizeof sz, "ZEDADIDIVIR did not EXECUTE  : %d", rc);
        ShowMessageBox(hWnd, sz, "Spread Trade Error", MB_OK | MB_ICONWARNING);
        return;
    }
    char szName[96];
    snprintf(d.Order.User, sizeof d.Order.User, "%.15s", Text(row.pszUser));
    snprintf(d.Order.Account, sizeof d.Order.Account, "%.15s", Text(row.pszAccount));
    snprintf(d.Order.Domain, sizeof d.Order.Domain, "%.15s", Text(GetLoginDomain()));
    if (snprintf(szName, sizeof szName, "%s.dat", szSpreadId) < (int)sizeof szName)
        WriteSpreadOrderTemplate(&d.Order, szName);
    // The replaced order is the spread's parent, by the number the order server gave it.
    char szOrderNo[24];
    snprintf(szOrderNo, sizeof szOrderNo, "%.*s", (int)sizeof row.szOrderNo, row.szOrderNo);
    SendOrder(&d.Form, szOrderNo, d.Order.NumLegs, nullptr, nullptr, true);
}
