// What the Portfolio window's own tests share: the order tests' installation, store and login
// (USER1, DOM1, ACC1), the kit, table and tab classes, the frame's view records and registry,
// free-floating windows, the window's process-wide settings at their defaults, and a desk that
// reads and answers every box and the existing-portfolio dialog as a trader would.
#pragma once

#include "orders/OrdersFixture.h"

#include <windows.h>
#include <commctrl.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "WinTbl.h"
#include "frame/ViewRegistry.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioCommands.h"
#include "portfolio/PortfolioOptions.h"
#include "portfolio/PortfolioPages.h"
#include "support/WinTest.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

namespace kdtest {

struct PortfolioDesk {
    std::deque<bool> answers;            // boxes: true OK / Yes (none left: OK / Yes)
    std::vector<std::string> boxes;      // "caption|text" of each box answered
    // The existing-portfolio dialog, each time it shows: what the trader does in it.
    std::function<void(HWND)> onExisting;
};
PortfolioDesk& Desk();
// The feed's symbol table, made once for the whole program.
void EnsureSymbolTable();

class PortfolioWndTest : public OrdersTest {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;
    HWND Open();
    void Close();
    PortfolioWindowRec* Rec() { return PortfolioRecordOf(m_hWnd); }
    // Sends the tab change to tab nTab as the tab control does: changing, then change.
    void ChooseTab(int nTab);
    int TabOfPage(int nPage);
    std::vector<std::pair<int, std::string>> Tabs();

    HWND m_hWnd = nullptr;
    UINT_PTR m_uDesk = 0;
};

} // namespace kdtest
