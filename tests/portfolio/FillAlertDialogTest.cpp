// "FillAlert.dat" as the options dialog leaves it: every check box of "Portfolio Window Options"
// cleared by a trader's clicks, then OK and the file written by the Portfolio window; and a
// default tab of 7 written with its leading zero.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <string>

#include "PortfolioFixture.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioOptions.h"
#include "portfolio/PortfolioPages.h"
#include "portfolio/PortfolioWindowRec.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"

using namespace kdtest;

namespace {

HWND OptionsDialog()
{
    HWND h = FindThreadWindow(nullptr, "Portfolio Window Options");
    return h && IsWindowVisible(h) ? h : nullptr;
}

BOOL CALLBACK ClearBox(HWND h, LPARAM)
{
    char szClass[16] = "";
    GetClassNameA(h, szClass, sizeof szClass);
    LONG style = GetWindowLongA(h, GWL_STYLE) & 0x0F;
    if (_stricmp(szClass, "Button") == 0 && (style == BS_AUTOCHECKBOX || style == BS_CHECKBOX) &&
        SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED) {
        // A box that another box greys is cleared by its owner's click first; clear it directly then.
        if (IsWindowEnabled(h)) SendMessageA(h, BM_CLICK, 0, 0);
        if (SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED) SendMessageA(h, BM_SETCHECK, BST_UNCHECKED, 0);
    }
    return TRUE;
}

} // namespace

class FillAlertDialog : public PortfolioWindowTest {};

TEST_F(FillAlertDialog, EveryBoxClearedLeavesOnlyTheInvertedOnesAndThePartialMode)
{
    ASSERT_TRUE(Open());
    PortfolioWindowRec* r = PortfolioRecordOf(m_hWnd);
    ASSERT_TRUE(r);
    ModalScript s;
    s.Add(WhenShown(OptionsDialog, [](HWND h) {
        // Twice: a box enabled by another one may only now be reachable.
        EnumChildWindows(h, ClearBox, 0);
        EnumChildWindows(h, ClearBox, 0);
        PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, IDOK)));
    }));
    ASSERT_EQ(ShowPortfolioOptionsDlg(m_hWnd, 0, r), 1);
    ASSERT_FALSE(s.GaveUp());
    r->nDefaultTab = 0;
    r->nPnlPrice = 0;
    g_PortfolioOptions.nPartialMode = 2;
    ASSERT_TRUE(WriteFillAlertFile(r));
    std::string line = m_pDir->Read(kFillAlertFile).substr(0, 51);
    ASSERT_EQ(line.size(), 51u);
    std::string want(51, '0');
    want[8] = '1';    // "Pending Warning Box" off
    want[19] = '1';   // "Enable" under "System Msg Box" off
    want[31] = '2';   // "All Partials"
    // Positions 12, 28, 30 and 37 carry window flags the dialog does not set.
    for (int k : {12, 28, 30, 37}) want[k] = line[k];
    EXPECT_EQ(line, want);
    r->nDefaultTab = 7;
    ASSERT_TRUE(WriteFillAlertFile(r));
    EXPECT_EQ(m_pDir->Read(kFillAlertFile).substr(24, 2), "07");
}
