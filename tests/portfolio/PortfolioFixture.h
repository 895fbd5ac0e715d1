// What the Portfolio window tests share: the kit, table and tab classes, a throw-away
// installation, free-floating windows, an empty record store, the window's process-wide settings
// at their defaults, and the window opened and closed.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <stdio.h>

#include "WinTbl.h"
#include "links/Kdf.h"
#include "links/OrderServerMsg.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioOptions.h"
#include "portfolio/PortfolioPages.h"
#include "support/WinTest.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

namespace kdtest {

class PortfolioWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_TAB_CLASSES};
        InitCommonControlsEx(&icc);
        WtRegisterClasses(GetModuleHandleA(nullptr));
        vwInitViews(GetModuleHandleA(nullptr));
        vwSetErrorProc(KitError);
    }
    void SetUp() override
    {
        m_pDir = new InstallDir();
        g_Host.hInstance = GetModuleHandleA(nullptr);
        g_Host.bFreeWindows = true;
        g_Host.nInstallType = 0;
        g_nPortfolioWindowStyle = 0;
        g_uLoginFeatureMask = 0;
        g_PortfolioOptions = PortfolioOptionGlobals();
        ASSERT_EQ(g_Kdf.CheckKdfApiVersion(), 0);
        g_Kdf.ResetKdfStore(10);
    }
    void TearDown() override
    {
        Close();
        g_Host.nInstallType = 0;
        g_nPortfolioWindowStyle = 0;
        g_uLoginFeatureMask = 0;
        delete m_pDir;
    }
    HWND Open()
    {
        m_hWnd = OpenPortfolioAnalysis(nullptr);
        return m_hWnd;
    }
    void Close()
    {
        if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
        m_hWnd = nullptr;
    }
    // The kit's reports go to the test's output, never into a box that waits.
    static void CALLBACK KitError(LPCSTR pszText, LPCSTR pszCaption) { fprintf(stderr, "%s: %s\n", pszCaption, pszText); }

    InstallDir* m_pDir = nullptr;
    HWND m_hWnd = nullptr;
};

} // namespace kdtest
