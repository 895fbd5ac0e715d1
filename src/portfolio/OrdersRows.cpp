// The Orders rows: the row builder, the custom-field columns, the row colour and the order tests
// that the order pages share.
#include "portfolio/OrdersPage.h"

#include <stdio.h>
#include <string.h>

#include <set>
#include <string>
#include <vector>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "links/AccountDb.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/Routes.h"
#include "orders/AlgoParams.h"
#include "orders/AlgoTypes.h"
#include "portfolio/ComplexOrders.h"
#include "portfolio/PortfolioCommands.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioPages.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/PortfolioWindowRec.h"
#include "portfolio/RecordText.h"
#include "toolkit/EventLog.h"

namespace {

const char* Text(const char* p) { return p ? p : ""; }

bool IsReplaced(const KDF_ORDER_REC& o) { return o.nTrade162 > 0 || (o.bOrderFlags & KDF_OF_REPLACED); }

bool ColorCancelsOverPartFills()
{
    PortfolioWindowRec* r = PortfolioRecordOf(FindPortfolioAnalysis());
    return r && (r->bRejectFlags & PWO_COLOR_CANCELS);
}

// The route entry's flag byte that marks spread routes (bits 0x20 and 0x40 together).
uint8_t RouteSpreadFlags(const tdRouteEntry& e) { return (uint8_t)e.aszList21[ROUTE_LIST_ITEMS - 1][0]; }

bool IsSpreadAlgoText(const char* pszText)
{
    if (!pszText || !*pszText)
        return false;
    return GetAlgoTypeOfOrder(pszText, nullptr) == ALGO_TYPE_FACILITATION && strstr(pszText, "SpreadInfo");
}

} // namespace

int BuildOrdersRec(const KDF_ORDER_REC* pOrder, ORDERSREC1* pRow)
{
    if (!pOrder || !pRow)
        return 0;
    const KDF_ORDER_REC& o = *pOrder;
    // 1. The common columns, filled into a zeroed row.
    memset(pRow, 0, sizeof *pRow);
    PENDINGREC1 common;
    BuildPendingCommon(pOrder, &common);
    pRow->Common = common.Common;
    tdOrderRowCommon& c = pRow->Common;
    // The key text is the order number as the server gave it: the cancels send it back, and
    // "%d-%d" of its two parts drops the zeros that lead its second part.
    if (o.szOrderNo[0])
        CutField(c.szOrderNo, o.szOrderNo, sizeof o.szOrderNo);
    // The route is where the order was sent (the report's route), which the away cancels test;
    // the executing market stands in only for a record without one.
    if (o.pszPrefEcn && *o.pszPrefEcn)
        c.pszRoute = o.pszPrefEcn;

    // 2. Bid and ask while the order is live.
    if (c.nStatusCode < 2) {
        c.fBid = GetEffectiveBid(o.nSymbolIndex);
        c.fAsk = GetEffectiveAsk(o.nSymbolIndex);
    }

    // 3. The stop price; -1.0 marks an order without one.
    if (o.fStopPrice == -1.0f)
        memcpy(pRow->szStop, "****", 5);
    else {
        char sz[64];
        WtFormatFloat(sz, o.fStopPrice, o.nPriceFormat);
        CutField(pRow->szStop, sz, sizeof sz);
    }

    // 4. The trailing amount; a peg or discretion offset is stored with a bias of 20.
    if (o.nTrade160 == 2 || o.nTrade701 == 2)
        pRow->fTrailAmt = o.fStopPrice;
    if (o.fOffset >= 20.0f)
        pRow->fTrailAmt = o.fOffset - 20.0f;

    // 5. Cancelled quantity, expiry, money: a buy pays the commission on top, a sale or short
    // gives up fee and commission.
    pRow->nCanceled = o.anTrade244[3];
    pRow->nGtcDate = o.nTrade360;
    pRow->dCommission = o.dCommission;
    if (o.nAction == 1) {
        pRow->dNet = o.dTradedValue + o.dCommission;
    } else {
        pRow->dFee = o.dFee;
        pRow->dNet = o.dTradedValue - o.dFee - o.dCommission;
    }

    // 6. The parent row is looked for later; the last liquidity of the account's trade record.
    pRow->iParentRow = -1;
    if (o.pszAccount && o.szOrderNo[0]) {
        char szOrderNo[sizeof o.szOrderNo + 1];
        CutField(szOrderNo, o.szOrderNo, sizeof o.szOrderNo);
        if (const tdBigTradeRec* t = FindAccountTrade(o.pszAccount, szOrderNo)) {
            const char* p = reinterpret_cast<const char*>(t) + BIG_LIQUIDITY_OFFSET;
            pRow->szLastLiquidity[0] = p[0];
            pRow->szLastLiquidity[1] = p[0] ? p[1] : 0;
        }
    }

    // 7. The custom fields.
    FillOrderCustomFields(pRow, pOrder);
    return 0;
}

void FillOrderCustomFields(ORDERSREC1* pRow, const KDF_ORDER_REC* pOrder)
{
    if (!pRow || !pOrder)
        return;
    static_assert(sizeof pRow->szChamValues == sizeof pOrder->abSelectiveRoutes, "custom-field bytes");
    memcpy(pRow->szChamValues, pOrder->abSelectiveRoutes, sizeof pRow->szChamValues);
    FillOrderTagColumns(pRow);
}

bool FillOrderTagColumns(ORDERSREC1* pRow)
{
    if (!pRow)
        return false;
    const unsigned char* b = reinterpret_cast<const unsigned char*>(pRow->szChamValues);
    const int n = static_cast<int>(sizeof pRow->szChamValues);
    int nFirst = 0;
    while (nFirst < n && !b[nFirst])
        ++nFirst;
    if (nFirst == n)
        return false;
    // The definition records, copied: the account base walks them with one cursor.
    const char* pszAccount = GetLoginAccount();
    std::vector<tdDbCodeRec> defs;
    for (tdDbCodeRec* r = FirstAccountBatchRec(pszAccount); r; r = NextAccountBatchRec(pszAccount))
        defs.push_back(*r);
    if (defs.empty())
        return false;
    bool bChanged = false;
    for (int i = nFirst; i + 1 < n; i += 3) {
        const int nCategory = b[i], nValue = b[i + 1];
        if (!nCategory)
            continue;
        const tdDbCodeRec* pLabel = nullptr;
        const tdDbCodeRec* pText = nullptr;
        for (const tdDbCodeRec& r : defs) {
            if (r.bCodeType != nCategory) continue;
            if (!pLabel && r.wCodeNumber == 0) pLabel = &r;
            if (!pText && r.wCodeNumber == nValue) pText = &r;
        }
        if (!pLabel || !pText)
            continue;
        const std::string label(pLabel->szName, strnlen(pLabel->szName, sizeof pLabel->szName));
        const int nColumn = OrderTagColumnOf(label.c_str());
        if (nColumn < 1 || nColumn > 20)
            continue;
        const std::string text(pText->szName, strnlen(pText->szName, sizeof pText->szName));
        const char* p = nullptr;
        if (g_Kdf.AddString(IDF_P_PAGE_TEXT, text.c_str(), &p) < 0 || !p) {
            LogKdfFailure("EQOrders", __LINE__, "Kdf.AddString failed", -1);
            continue;
        }
        if (pRow->apszCham[nColumn - 1] != p) {
            pRow->apszCham[nColumn - 1] = p;
            bChanged = true;
        }
    }
    return bChanged;
}

int GetOrdersRowColor(HWND, const KDF_ORDER_REC* pOrder)
{
    if (!pOrder)
        return ORDERS_COLOR_OTHER;
    const KDF_ORDER_REC& o = *pOrder;
    const bool bReplaced = IsReplaced(o);
    const int nStatus = o.nStatusCode;
    const int nExecuted = o.anTrade244[1];
    int n;
    if (nStatus == 2 || nExecuted > 0) {
        n = bReplaced ? ORDERS_COLOR_REPLACED : ORDERS_COLOR_DONE;
        if (nExecuted != o.nShares && (FindPortfolioAnalysis() || FindPortfolioWindow()) &&
            !(ColorCancelsOverPartFills() && bReplaced))
            n = ORDERS_COLOR_PART;
        if (bReplaced && o.anTrade244[0] > 0)
            n = ORDERS_COLOR_WORKING;
        if (nStatus >= 2 && !bReplaced)
            n = ORDERS_COLOR_DONE;
    } else {
        n = nStatus == 0 ? ORDERS_COLOR_WORKING : bReplaced ? ORDERS_COLOR_REPLACED : ORDERS_COLOR_OTHER;
        if (nStatus == -2 && (o.nTrade160 == 1 || o.nTrade160 == 2))
            n = bReplaced ? ORDERS_COLOR_OTHER : ORDERS_COLOR_STOP;
    }
    if ((o.bOrderFlags & KDF_OF_OVERNIGHT) && nExecuted > 0)
        n = ORDERS_COLOR_OVERNIGHT;
    return n;
}

bool IsSpreadOrder(const void* pRowCommon)
{
    if (!pRowCommon)
        return false;
    tdOrderRowCommon c;
    memcpy(&c, pRowCommon, sizeof c);
    const char* pszRoute = Text(c.pszRoute);
    const char* pszAccount = Text(c.pszAccount);
    if (!*pszRoute || !*pszAccount)
        return false;
    const char* pszLogin = GetLoginAccount();
    if (pszLogin && _stricmp(pszAccount, pszLogin) != 0) {
        static tdRouteEntry s_entry; // 4 KB: not on the stack of a notification
        if (GetAccountRoute(&s_entry, pszRoute, pszAccount, "") && (RouteSpreadFlags(s_entry) & 0x60) == 0x60)
            return true;
    } else {
        int nRoute = FindRoute(pszRoute, "");
        if (nRoute >= 0 && nRoute < MAX_ROUTES && (RouteSpreadFlags(g_aRoutes[nRoute]) & 0x60) == 0x60)
            return true;
    }
    char szOrderNo[sizeof c.szOrderNo + 1];
    CutField(szOrderNo, c.szOrderNo, sizeof c.szOrderNo);
    const char* pszKey = strcmp(Text(c.pszStrategy), "Spread") == 0 ? szOrderNo : Text(c.pszComplexParentId);
    return *pszKey && IsSpreadAlgoText(g_Kdf.GetAlgoData(pszKey));
}

int EQ_GetDeltaAdj(const char* pszOrderNo, char* pszSymbol, int cchSymbol)
{
    if (!pszSymbol || cchSymbol <= 0)
        return 0;
    pszSymbol[0] = 0;
    int nId = pszOrderNo && *pszOrderNo ? g_Kdf.FindOrderId(pszOrderNo) : 0;
    if (nId <= 0 || nId == KDF_ERR_FAIL) {
        LogEvent("Error: EQ_GetDeltaAdj orderid %s(%d)", pszOrderNo ? pszOrderNo : "", nId);
        return 0;
    }
    KDF_ORDER_REC parent;
    memset(&parent, 0, sizeof parent);
    int rc = g_Kdf.GetOrderRec(nId, &parent);
    if (rc <= 0 || rc == KDF_ERR_FAIL) {
        LogEvent("Error: EQ_GetDeltaAdj orderid %s(%d)", pszOrderNo, rc);
        return 0;
    }
    // The stock leg among the parent's legs; a broken chain visits no leg twice.
    std::set<int> seen;
    for (int nLeg = parent.nFamilyLink1; nLeg > 0 && seen.insert(nLeg).second;) {
        KDF_ORDER_REC leg;
        memset(&leg, 0, sizeof leg);
        rc = g_Kdf.GetOrderRec(nLeg, &leg);
        if (rc <= 0 || rc == KDF_ERR_FAIL) {
            LogEvent("Error: EQ_GetDeltaAdj orderid %d", nLeg);
            return 0;
        }
        int nSym = leg.nSymbolIndex;
        if (IsSymbolIndex(nSym) && (!QExt || QExt[nSym].eProductType != PRODUCTTYPE_OPTION)) {
            snprintf(pszSymbol, (size_t)cchSymbol, "%.*s", (int)sizeof QBuf[nSym].szSymbol, QBuf[nSym].szSymbol);
            return 1;
        }
        nLeg = leg.nFamilyLink2;
    }
    return 0;
}
