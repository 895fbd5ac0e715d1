// The command link's calls into the Portfolio Analysis window: the page export, the pending size
// of a symbol (GETPENDPOS) and the detail feed's account.
#include "portfolio/PendingOrders.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioExports.h"
#include "toolkit/ToolkitHost.h"

#include <stdio.h>
#include <string.h>

namespace {

char s_szDetailFeedAccount[16];

} // namespace

int ExportPortfolioTable(HWND hWnd, char* pszName, int cchName)
{
    if (!pszName || cchName <= 0)
        return 0;
    pszName[0] = 0;
    // The command link names no window: the open Portfolio window's pages, without the message.
    bool bReport = hWnd != nullptr;
    if (!hWnd && g_Host.pfnGetViewsOfType) g_Host.pfnGetViewsOfType(&hWnd, 40, 1);
    return ExportPortfolioPages(hWnd, pszName, cchName, bReport);
}


// The pending quantity of the symbol over every Portfolio window's Pending Orders table; with
// nFlag, sells and shorts count against buys.
int GetPendingSizeForSymbol(const char* pszSymbol, int nFlag) { return SumPendingShares(pszSymbol, nFlag != 0); }

int SetDetailFeed(const char* pszAccount, int bOn)
{
    if (bOn)
        snprintf(s_szDetailFeedAccount, sizeof s_szDetailFeedAccount, "%s", pszAccount ? pszAccount : "");
    else
        s_szDetailFeedAccount[0] = 0;
    return 1;
}

const char* DetailFeedAccount() { return s_szDetailFeedAccount; }
