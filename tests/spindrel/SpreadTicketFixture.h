// The set-up of the spread ticket tests that open real tickets: the view kit and table classes,
// the host hooks a ticket needs (view registry, view records), boxes logged instead of shown,
// confirmations off, the symbol table and a route for spreads and for legs sent one by one.
#ifndef KD_TESTS_SPINDREL_SPREADTICKETFIXTURE_H
#define KD_TESTS_SPINDREL_SPREADTICKETFIXTURE_H

#include "orders/OrdersFixture.h"

#include <windows.h>

#include <commctrl.h>
#include <string.h>

#include "feed/Feed.h"
#include "frame/ViewParams.h"
#include "frame/ViewRegistry.h"
#include "links/Routes.h"
#include "orders/OrderConfirm.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"
#include "WinTbl.h"

namespace kdtest {

class SpreadTicketTest : public OrdersTest {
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
        if (!QBuf)
            ASSERT_EQ(0, InitSymbolTable());
        // A route for spreads and for legs sent one by one, with limit and market orders, the day
        // and good till cancelled.
        const char kRoutes[] = "3,x,OSORS\n4,x,LMT,MKT\n9,x,Day,GTC\n10,x,-1,-1\n22,x,33\n~\n";
        ASSERT_GT(ParseRoutesText(kRoutes, sizeof kRoutes - 1, -1, false), 0);
    }
    void TearDown() override
    {
        OrderConfirmMode = m_nConfirm;
        g_Host.pfnShowResourceError = nullptr;
        g_Host.pfnRegisteredViewCount = nullptr;
        g_bStressMode = m_bStress;
        memset(g_aRoutes, 0, sizeof g_aRoutes);
        OrdersTest::TearDown();
    }
    bool m_bStress = false;
    int m_nConfirm = 0;
};

} // namespace kdtest

#endif
