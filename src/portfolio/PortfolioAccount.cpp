// A page's account change: the Portfolio window's caption, its pages' texts with the account and
// the standalone page windows' captions, the Order Details windows' titles with their filter,
// and the refresh of the window's rows and summary that follows.
#include "portfolio/PortfolioAccount.h"

#include <string.h>

#include <string>
#include <vector>

#include "links/AccountDb.h"
#include "links/LinkNeighbours.h"
#include "portfolio/OrderLookups.h"
#include "portfolio/OrderDetailRows.h"
#include "portfolio/PortfolioExports.h"
#include "portfolio/PortfolioPages.h"
#include "portfolio/PortfolioRowsBuild.h"
#include "portfolio/PositionPages.h"
#include "portfolio/SummaryPages.h"
#include "quotes/QuotePage.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"

namespace {

const UINT UM_VIEWREFRESH = 5007;

std::vector<HWND> OpenViews(int nType)
{
    std::vector<HWND> v;
    HWND ah[64];
    const int n = g_Host.pfnGetViewsOfType ? g_Host.pfnGetViewsOfType(ah, nType, 64) : 0;
    for (int i = 0; i < n && i < 64; ++i)
        if (ah[i] && IsWindow(ah[i])) v.push_back(ah[i]);
    return v;
}

// The window whose rows were last loaded, and the account they were loaded for.
HWND s_hRowsWindow = nullptr;
std::string s_rowsAccount;

// The pages that keep settings (0x200) read them again: the Open Positions page under the
// account's name for the window, the others from their layout records for the process.
void ReloadPageSettings(HWND hWnd, const std::string& account)
{
    for (const PortPageDesc* d = PortPageTable; d->index >= 0; ++d) {
        if (!(d->pageFlags & PPF_SAVED) || !d->loadPage) continue;
        if (d->index == PORT_PAGE_OPEN) d->loadPage(account.c_str(), hWnd, reinterpret_cast<INT_PTR>(hWnd));
        else if (d->layoutFile) d->loadPage(d->layoutFile, nullptr, 1);
    }
}

// A page caption without the blanks that pad it on its tab.
std::string Trimmed(const char* psz)
{
    std::string s = psz ? psz : "";
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

} // namespace

std::string PageAccountText(const char* pszCaption, const char* pszAccount)
{
    return Trimmed(pszCaption) + "-" + (pszAccount ? pszAccount : "");
}

void SetOrderDetailsTitles(const char* pszText)
{
    for (HWND h : OpenViews(VT_ORDERDETAILS)) {
        std::string title = pszText ? pszText : "";
        switch (OrderDetailsFilter(h)) {
        case DETAIL_FILTER_FILLS: title += " (FILL FILTER ON)"; break;
        case DETAIL_FILTER_CANCELS: title += " (CANCEL FILTER ON)"; break;
        default: break;
        }
        SetWindowTextA(h, title.c_str());
    }
}

void ApplyPortfolioAccount(HWND hWnd, LPARAM lParam)
{
    if (!hWnd) return;
    const char* pszLogin = GetLoginAccount();
    const std::string account = pszLogin ? pszLogin : "";
    SetWindowTextA(hWnd, ("Portfolio Window " + account).c_str());
    // Each table page's text names the account; its own window (when open) takes it as caption.
    for (const PortPageDesc* d = PortPageTable; d->index >= 0; ++d) {
        if (!d->tableId || d->viewType <= 0) continue;
        const std::string text = PageAccountText(d->caption, account.c_str());
        if (d->viewType == VT_ORDERDETAILS) {
            SetOrderDetailsTitles(text.c_str());
            continue;
        }
        for (HWND h : OpenViews(d->viewType)) SetWindowTextA(h, text.c_str());
    }
    // Another account in the same window: the old account's rows, pending orders and totals go
    // first, the pages read their settings again, then the new account's records come from the
    // account base and the server is asked for the account once.
    const bool bChanged = hWnd == s_hRowsWindow && _stricmp(s_rowsAccount.c_str(), account.c_str()) != 0;
    s_hRowsWindow = hWnd;
    s_rowsAccount = account;
    if (bChanged) {
        ClearPortTables(hWnd, false);
        ReloadPageSettings(hWnd, account);
        if (!g_bAccountReloading && !account.empty()) {
            ReloadAccountWindow(account.c_str(), 0);
            RefreshCurrentAccount();
        }
    }
    // The quote pages' positions (rebuilt from the account's rows now in the window), the pages'
    // colours and the summary follow the account.
    BroadcastPositionToQuotePages(1025, nullptr);
    BroadcastPositionToQuotePages(1026, nullptr);
    SendMessageA(hWnd, UM_VIEWREFRESH, 0, lParam);
    RefreshAllSummaryFields(hWnd);
    // The menu's Open Positions column items follow the columns the table shows.
    SyncOpenPosColumnMenu(hWnd, false);
}

void ReloadPortfolioView(HWND hWnd, LPARAM lParams)
{
    if (!hWnd) return;
    // Save, free, make the view data again (with the parameters), load, then take the focus.
    SendMessageA(hWnd, 5096, 0, 0);
    SendMessageA(hWnd, 5011, 0, 0);
    SendMessageA(hWnd, UM_PORT_VIEW_RECORDS, 0, lParams);
    SendMessageA(hWnd, 5010, 0, 0);
    SendMessageA(hWnd, WM_SETFOCUS, 0, 0);
}
