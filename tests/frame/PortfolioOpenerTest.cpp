// The Portfolio window as the frame opens it: frame message 5069, the menu's "Existing Portfolio
// Analysis Window..." (3544) and the order host's OE_PORTFOLIO_OPEN open one view of type 40 with its tab
// control and pages; its view menu carries "Setup Port Win Options".
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "DesktopSession.h"
#include "frame/ViewRegistry.h"
#include "links/OrderHost.h"
#include "portfolio/Portfolio.h"

namespace {

const int kTabControl = 6513;

VOID CALLBACK CancelExistingDialog(HWND, UINT, UINT_PTR, DWORD)
{
    if (HWND hDlg = kdtest::FindThreadWindow(nullptr, "Existing Portfolio Analysis Window"))
        PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
}

class PortfolioOpener : public kdtest::UnshownDesktop {
protected:
    void SetUp() override
    {
        UnshownDesktop::SetUp();
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_TAB_CLASSES};
        InitCommonControlsEx(&icc);
        InstallPortfolioOpeners();
        // The view records as the program's host makes them (the registry entry among them).
        g_Host.pfnInitViewRecords = [](HWND h, void* v, int nType, const tdViewSettingsRec* p) {
            return InitViewRecords(h, v, nType, p);
        };
        g_Host.pfnFreeViewRecords = FreeViewRecords;
    }
    std::vector<HWND> Portfolios()
    {
        HWND ah[8];
        int n = GetViewsOfType(ah, VT_PORTFOLIO, 8);
        return std::vector<HWND>(ah, ah + (n > 0 ? n : 0));
    }
};

} // namespace

TEST_F(PortfolioOpener, TheFrameMessageTheMenuAndTheOrderHostOpenOneWindow)
{
    SendMessageA(g_hFrameWnd, 5069, 0, 0);
    kdtest::PumpPending();
    std::vector<HWND> v = Portfolios();
    ASSERT_EQ(v.size(), 1u);
    HWND h = v[0];
    EXPECT_EQ(h, FindPortfolioAnalysis());
    EXPECT_TRUE(GetDlgItem(h, kTabControl)) << "the tab control of the pages";
    EXPECT_GT(SendMessageA(GetDlgItem(h, kTabControl), TCM_GETITEMCOUNT, 0, 0), 0);
    // The menu's entry runs the existing-portfolio dialog (cancelled here) and the order
    // host's request finds the open window and leaves it where it is: no opener message that
    // would bring it to the front over the user's window.
    UINT_PTR uTimer = SetTimer(nullptr, 0, 20, CancelExistingDialog);
    Command(3544);
    KillTimer(nullptr, uTimer);
    InstallFrameOrderHost();
    OrderNotify(OE_PORTFOLIO_OPEN, "ACC1");
    SetOrderHost(nullptr);
    MSG m;
    EXPECT_FALSE(PeekMessageA(&m, g_hFrameWnd, 5069, 5069, PM_NOREMOVE)) << "an open window is refreshed, not opened";
    kdtest::PumpPending();
    EXPECT_EQ(Portfolios().size(), 1u);
    // Its view menu offers the options.
    HMENU hFrame = nullptr, hView = nullptr;
    GetViewMenus(h, &hFrame, &hView);
    ASSERT_TRUE(hView);
    bool bFound = false;
    for (int i = 0; i < GetMenuItemCount(hView) && !bFound; ++i)
        if (HMENU hPopup = GetSubMenu(hView, i))
            for (int j = 0; j < GetMenuItemCount(hPopup); ++j) bFound = bFound || GetMenuItemID(hPopup, j) == 8600;
    EXPECT_TRUE(bFound) << "Setup Port Win Options";
}

TEST_F(PortfolioOpener, TheOrderHostsRequestOpensItAfterItsMessage)
{
    InstallFrameOrderHost();
    OrderNotify(OE_PORTFOLIO_OPEN, "ACC1");
    SetOrderHost(nullptr);
    EXPECT_TRUE(Portfolios().empty()) << "not inside the server message";
    kdtest::PumpUntil([&] { return !Portfolios().empty(); });
    EXPECT_EQ(Portfolios().size(), 1u);
}
