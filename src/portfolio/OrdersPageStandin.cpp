// Temporary stand-ins; see OrdersPageStandin.h. Each leaves a line in the event log where it
// leaves work undone, so that a run can be followed.
#include "portfolio/OrdersPageStandin.h"

#include <stdio.h>
#include <string.h>

#include "WinTbl.h"
#include "links/LinkNeighbours.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "viewkit.h"

int InitTableViewProps(HWND hWnd, const tdViewSettingsRec* pTemplate, int nViewType, const char* pszLargeIcon,
                       const char* pszSmallIcon)
{
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    if (HICON h = pszLargeIcon ? LoadIconA(hInst, pszLargeIcon) : nullptr)
        SendMessageA(hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(h));
    if (HICON h = pszSmallIcon ? LoadIconA(hInst, pszSmallIcon) : nullptr)
        SendMessageA(hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(h));
    if (!g_Host.pfnInitViewRecords)
        return 1; // no frame: the window stands alone
    return g_Host.pfnInitViewRecords(hWnd, vwGetView(hWnd), nViewType, pTemplate) ? 1 : 0;
}

void FreePageBlocks(HWND hWnd)
{
    if (g_Host.pfnFreeViewRecords)
        g_Host.pfnFreeViewRecords(hWnd, vwGetView(hWnd));
}

const char* LoadPageSettings(HWND hWnd, int nTableId, const char* pszRecordName, const char* pszSettingsFile,
                             const char* pszLayoutFile, int, tdViewParamsRec*,
                             int (*pfnReader)(const char*, void*, int), const char* pszPrefix)
{
    if (pfnReader)
        pfnReader(pszRecordName, vwGetView(hWnd), 0);
    tdWinTableRec* t = WtFromWindow(GetDlgItem(hWnd, nTableId));
    if (t && (!pszSettingsFile || WtLoadSettings(t, pszSettingsFile, 2) < 0)) {
        WtResetTable(t);
        if (pszLayoutFile)
            LogEvent("Page layout %s not read (page layouts are not built)", pszLayoutFile);
        WtSet(t, WT_TBL_SETOPTIONS, 0, WT_OPT_LABELS | WT_OPT_HIGHLIGHT, 0);
    }
    char szCaption[64];
    const char* pszAccount = GetLoginAccount();
    snprintf(szCaption, sizeof szCaption, "%s%s", pszPrefix ? pszPrefix : "", pszAccount ? pszAccount : "");
    SendMessageA(hWnd, 5007, 0, 0); // UM_VIEWREFRESH: the page colours
    if (HVIEW v = vwGetView(hWnd))
        vwSetViewCaption(v, szCaption);
    else
        SetWindowTextA(hWnd, szCaption);
    return nullptr;
}

void SizeTableToClient(HWND hWnd, int nTableId)
{
    RECT rc;
    GetClientRect(hWnd, &rc);
    if (HWND h = GetDlgItem(hWnd, nTableId))
        MoveWindow(h, 0, 0, rc.right, rc.bottom, TRUE);
}

void ApplyPageColors(HWND hWnd, tdViewParamsRec* pColors, void (*pfnApply)(HWND, const tdViewParamsRec*), bool)
{
    if (pfnApply)
        pfnApply(hWnd, pColors);
    // Entry 0 also paints the table below its rows.
    static const COLORREF kBacks[7] = {RGB(255, 255, 255), RGB(230, 215, 250), RGB(225, 225, 225),
                                       RGB(255, 225, 190), RGB(220, 245, 220), RGB(215, 235, 255),
                                       RGB(255, 215, 215)};
    for (HWND h = GetWindow(hWnd, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        if (tdWinTableRec* t = WtFromWindow(h)) {
            WtSet(t, WT_COLOR_DEFAULT, 2, RGB(0, 0, 0), static_cast<int>(RGB(255, 255, 255)));
            for (int i = 0; i < 7; ++i)
                WtSetColorIndexColors(t, i, RGB(0, 0, 0), kBacks[i]);
        }
    InvalidateRect(hWnd, nullptr, FALSE);
}

void SetRowLinkSymbol(HWND, tdWinTableRec*, const char* pszSymbol)
{
    LogEvent("Page link symbol %s (link groups are not built)", pszSymbol ? pszSymbol : "");
}

void ShowPageContextMenu(HWND, tdWinTableRec* t, int)
{
    if (!t)
        return;
    WtClearMenu(t);
    WtAddMenuItem(t, 0, MF_STRING, 9006, "&Cancel / Replace");
    WtAddMenuItem(t, 0, MF_STRING, 6918, "Cancel This Order");
    WtAddMenuItem(t, 0, MF_STRING, 9072, "Delete AWAY Order");
    WtAddMenuItem(t, 0, MF_SEPARATOR, 0, nullptr);
    WtAddMenuItem(t, 0, MF_STRING, 9082, "Spawn Order Ticket");
    WtAddMenuItem(t, 0, MF_STRING, 9262, "Spawn Leaves Order Ticket");
    WtAddMenuItem(t, 0, MF_STRING, 14200, "Extended Order Data");
}

void SortPageDefault(HWND, tdWinTableRec* t, int nColumn)
{
    // Direction 0: ascending, or descending when the column is already the ascending key.
    if (t && nColumn >= 0)
        WtSortByColumn(t, 0, nColumn, 0, 0);
}

bool HandlePageMenuCommand(HWND, tdWinTableRec*, int) { return false; }
