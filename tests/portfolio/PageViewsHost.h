// The host that the page windows' tests install, as the frame does at start-up: free-floating
// windows, the page views' records, and the view parameter and page colour blocks (made once).
#pragma once

#include <windows.h>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "frame/Frame.h"
#include "orders/OrdersFixture.h"
#include "viewkit.h"
#include "frame/ViewParams.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"

namespace kdtest {

inline void InstallPageViewsHost()
{
    g_Host.hInstance = GetModuleHandleA(nullptr);
    g_Host.bFreeWindows = true;
    g_Host.pfnInitViewRecords = [](HWND h, void* v, int nType, const tdViewSettingsRec* p) {
        return InitViewRecords(h, v, nType, p);
    };
    g_Host.pfnFreeViewRecords = FreeViewRecords;
    static const bool s_bBlocks = [] {
        AllocViewParamBlocks();
        BuildViewParamBlocks(false);
        InstallPageColorBlocks();
        return true;
    }();
    (void)s_bBlocks;
}

// The order fixture with the table and view classes, the symbol table and the page views' host.
class PageWindowTest : public OrdersTest {
protected:
    static void SetUpTestSuite()
    {
        WtRegisterClasses(GetModuleHandleA(nullptr));
        vwInitViews(GetModuleHandleA(nullptr));
    }
    void SetUp() override
    {
        OrdersTest::SetUp();
        static const int s_nInit = InitSymbolTable();
        ASSERT_EQ(0, s_nInit);
        InstallPageViewsHost();
    }
};

} // namespace kdtest
