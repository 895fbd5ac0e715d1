// A page's account change: the Portfolio window's caption, its pages' texts with the account and
// the standalone page windows' captions, the Order Details windows' titles with their filter,
// and the refresh of the window's rows and summary that follows.
#include "portfolio/PortfolioAccount.h"

#include <string.h>

#include <string>
#include <vector>

#include "links/LinkNeighbours.h"
#include "portfolio/OrderDetailRows.h"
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
    // The quote pages' positions, the pages' colours and the summary follow the account.
    BroadcastPositionToQuotePages(1025, nullptr);
    SendMessageA(hWnd, UM_VIEWREFRESH, 0, lParam);
    RefreshAllSummaryFields(hWnd);
    // The menu's Open Positions column items follow the columns the table shows.
    SyncOpenPosColumnMenu(hWnd, false);
}
