// Temporary: the Account Monitor's pending table, as the cancels reach it, until the monitor
// window is built. The window that holds the table registers itself.
#include "monitor/AccountMonitor.h"

#include "WinTbl.h"
#include "links/Routes.h"
#include "portfolio/PortfolioRows.h"

namespace {
HWND s_hMonitor = nullptr;
}

void RegisterAccountMonitorWindow(HWND hWnd) { s_hMonitor = hWnd; }
void UnregisterAccountMonitorWindow(HWND hWnd)
{
    if (s_hMonitor == hWnd)
        s_hMonitor = nullptr;
}
bool IsAccountMonitorWindow(HWND hWnd) { return hWnd && hWnd == s_hMonitor && IsWindow(hWnd); }

tdWinTableRec* AccountMonitorPendingTable(HWND hWnd)
{
    return IsAccountMonitorWindow(hWnd) ? WtFromWindow(GetDlgItem(hWnd, 5957)) : nullptr;
}

int GetOrderRouteBits(const tdOrderRowCommon* pRow)
{
    if (!pRow || !pRow->pszRoute || !*pRow->pszRoute)
        return 0;
    int i = FindRoute(pRow->pszRoute, nullptr);
    if (i < 0)
        return 0;
    const unsigned uFlags = (unsigned)g_aRoutes[i].nFlags;
    return ((uFlags & 0x80) ? 0x20 : 0) | ((uFlags & 0x100) ? 0x10 : 0);
}
