// The spread ticket tests' fixture: real tickets over the order tests' record store and slots,
// boxes logged (never shown), confirmations off, a route for spreads and for legs sent one by
// one; quoted legs of XYZ and orders of ACC1 in the record store.
#ifndef KD_TESTS_SPINDREL_SPREADTICKETFIXTURE_H
#define KD_TESTS_SPINDREL_SPREADTICKETFIXTURE_H

#include "orders/OrdersFixture.h"

#include <windows.h>

#include <commctrl.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "PaneEvent.h"
#include "SpreadTicket.h"
#include "SpreadTicketWnd.h"
#include "TradeSettingWnd.h"
#include "TradeStrategyWnd.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "frame/ViewParams.h"
#include "frame/ViewRegistry.h"
#include "links/Kdf.h"
#include "links/Routes.h"
#include "orders/OrderConfirm.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"
#include "WinTbl.h"

namespace kdtest {

class SpreadTicketFixture : public OrdersTest {
protected:
    static void SetUpTestSuite()
    {
        vwInitViews(GetModuleHandleA(nullptr));
        WtRegisterClasses(GetModuleHandleA(nullptr));
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
        InitCommonControlsEx(&icc);
    }
    void SetUp() override
    {
        OrdersTest::SetUp();
        m_bStress = g_bStressMode;
        g_bStressMode = true; // boxes are logged, not shown
        m_nConfirm = OrderConfirmMode;
        OrderConfirmMode = kOrderConfirmOff;
        m_nCxlRepConfirm = CxlRepConfirmEnabled;
        CxlRepConfirmEnabled = 0;
        g_Host.hInstance = GetModuleHandleA(nullptr);
        g_Host.bFreeWindows = true;
        g_Host.pfnRegisteredViewCount = [] { return RegisteredViewCount(); };
        g_Host.pfnInitViewRecords = [](HWND h, void* v, int nType, const tdViewSettingsRec* p) {
            return InitViewRecords(h, v, nType, p);
        };
        g_Host.pfnFreeViewRecords = FreeViewRecords;
        g_Host.pfnShowResourceError = [](HWND, int nText, int nCaption) {
            LogEvent("resource error %d %d", nText, nCaption);
        };
        static const bool s_bBlocks = [] {
            AllocViewParamBlocks();
            BuildViewParamBlocks(false);
            return true;
        }();
        (void)s_bBlocks;
        if (!QBuf) {
            ASSERT_EQ(0, InitSymbolTable());
        }
        // A route for spreads and for legs sent one by one, with limit and market orders, the day
        // and good till cancelled.
        const char kRoutes[] = "3,x,OSORS\n4,x,LMT,MKT\n9,x,Day,GTC\n10,x,-1,-1\n22,x,33\n~\n";
        ASSERT_GT(ParseRoutesText(kRoutes, sizeof kRoutes - 1, -1, false), 0);
    }
    void TearDown() override
    {
        OrderConfirmMode = m_nConfirm;
        CxlRepConfirmEnabled = m_nCxlRepConfirm;
        g_Host.pfnShowResourceError = nullptr;
        g_Host.pfnRegisteredViewCount = nullptr;
        g_bStressMode = m_bStress;
        memset(g_aRoutes, 0, sizeof g_aRoutes);
        OrdersTest::TearDown();
    }
    // A quoted leg of XYZ (3 contracts, ratio 1) added to the ticket.
    static void AddLeg(HWND h, const char* pszSymbol, const char* pszSide, float fStrike)
    {
        char szUnder[] = "XYZ", sz[32];
        QBuf[SubscribeSymbol(szUnder)].fLast = 100;
        snprintf(sz, sizeof sz, "%s", pszSymbol);
        const int n = SubscribeSymbol(sz);
        QBuf[n].fBid = 4.0f, QBuf[n].fAsk = 4.2f, QBuf[n].fBidsize = 5, QBuf[n].fAsksize = 5;
        TradeStrategyRec r;
        memset(&r, 0, sizeof r);
        snprintf(r.szSymbol, sizeof r.szSymbol, "%s", pszSymbol);
        snprintf(r.szRoot, sizeof r.szRoot, "XYZ");
        snprintf(r.szSide, sizeof r.szSide, "%s", pszSide);
        snprintf(r.szDescription, sizeof r.szDescription, "XYZ DEC7 %.2f CALL", (double)fStrike);
        r.iRatio = 1, r.iAmount = 3, r.iTaskSymId = n, r.fStrike = fStrike, r.iExpDate = 20271215;
        PaneEventRec e = {nullptr, 0, 0, 0, reinterpret_cast<intptr_t>(&r)};
        SendMessageA(h, UM_SPREADCMD, TICKET_EVENT_NEW_LEG, reinterpret_cast<LPARAM>(&e));
    }
    // An order of ACC1 for XYZAB# in the record store, as the order server reports it.
    static void StoreOrder(const char* pszOrderNo, int nStatus, int nType = 2)
    {
        KDF_ORDER_REC r = {};
        strncpy(r.szOrderNo, pszOrderNo, sizeof r.szOrderNo - 1);
        const int nId = g_Kdf.GetOrderRec(0, &r);
        ASSERT_GT(nId, 0);
        char szSymbol[] = "XYZAB#";
        r.nSymbolIndex = SubscribeSymbol(szSymbol);
        r.nStatusCode = nStatus;
        r.nType = nType;
        r.nShares = 3;
        g_Kdf.AddString(IDF_P_ACCOUNT, "ACC1", &r.pszAccount);
        ASSERT_GE(g_Kdf.WriteOrderRec(nId, &r), 0);
    }
    bool m_bStress = false;
    int m_nConfirm = 0;
    int m_nCxlRepConfirm = 0;
};

} // namespace kdtest

#endif
