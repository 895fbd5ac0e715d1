// Temporary: the least Portfolio window (view 11500, view type 40) until the window itself is
// built. It allocates the window's record, reads the options ("FillAlert.dat"), sets the pages
// up, shows the selected tab's page (the Pending Orders table below the tabs while it is a fixed
// pane), fills the order tables through the landed order page, runs the options dialog on 8600
// and writes the options back when it goes.
#include "portfolio/Portfolio.h"

#include <commctrl.h>
#include <string.h>

#include "../../resources/portfolio_ids.h"
#include "WinTbl.h"
#include "portfolio/PortfolioOptions.h"
#include "portfolio/PortfolioPages.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

const int kViewType = 40;
const int kPendingPaneHeight = 140;
HWND s_hWindow = nullptr;

HWND PageTable(HWND hWnd, int nPage)
{
    int nId = nPage >= 0 && nPage < PORT_PAGE_COUNT ? PortPageTable[nPage].tableId : 0;
    return nId ? GetDlgItem(hWnd, nId) : nullptr;
}

int SelectedPage(HWND hWnd)
{
    HWND hTabs = GetDlgItem(hWnd, IDC_PORT_TABS);
    int nSel = hTabs ? static_cast<int>(SendMessageA(hTabs, TCM_GETCURSEL, 0, 0)) : -1;
    if (nSel < 0) return -1;
    TCITEMA item = {};
    item.mask = TCIF_PARAM;
    if (!SendMessageA(hTabs, TCM_GETITEMA, static_cast<WPARAM>(nSel), reinterpret_cast<LPARAM>(&item))) return -1;
    return static_cast<int>(item.lParam);
}

// Tabs on top, the selected page's table under them; the Pending Orders pane at the bottom
// while it is no tab.
void Layout(HWND hWnd)
{
    RECT rc;
    GetClientRect(hWnd, &rc);
    HWND hTabs = GetDlgItem(hWnd, IDC_PORT_TABS);
    bool bPane = g_nPortfolioWindowStyle != 1;
    int cyPane = bPane ? kPendingPaneHeight : 0;
    if (cyPane > rc.bottom / 2) cyPane = rc.bottom / 2;
    int cyTabs = 24;
    MoveWindow(hTabs, 0, 0, rc.right, cyTabs, TRUE);
    int nShown = SelectedPage(hWnd);
    for (int i = 0; i < PORT_PAGE_COUNT; ++i) {
        HWND h = PageTable(hWnd, i);
        if (!h) continue;
        if (i == PORT_PAGE_PENDING && bPane) {
            MoveWindow(h, 0, rc.bottom - cyPane, rc.right, cyPane, TRUE);
            ShowWindow(h, SW_SHOWNA);
            continue;
        }
        bool bShow = i == nShown;
        if (bShow) MoveWindow(h, 0, cyTabs, rc.right, rc.bottom - cyTabs - cyPane, TRUE);
        ShowWindow(h, bShow ? SW_SHOWNA : SW_HIDE);
    }
}

void SelectDefaultTab(HWND hWnd)
{
    PortfolioWindowRec* r = PortfolioRecordOf(hWnd);
    HWND hTabs = GetDlgItem(hWnd, IDC_PORT_TABS);
    int n = hTabs ? static_cast<int>(SendMessageA(hTabs, TCM_GETITEMCOUNT, 0, 0)) : 0;
    int nSelect = 0;
    for (int i = 0; r && i < n; ++i) {
        TCITEMA item = {};
        item.mask = TCIF_PARAM;
        if (SendMessageA(hTabs, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)) &&
            item.lParam == r->nDefaultTab)
            nSelect = i;
    }
    if (n > 0) SendMessageA(hTabs, TCM_SETCURSEL, static_cast<WPARAM>(nSelect), 0);
    Layout(hWnd);
}

// Temporary options command: runs the dialog, then applies what the order pages read.
void EditPortfolioOptions(HWND hWnd)
{
    PortfolioWindowRec* r = PortfolioRecordOf(hWnd);
    if (!r) return;
    bool bSpreads = r->bSingleLineSpreads != 0;
    if (ShowPortfolioOptionsDlg(hWnd, 0, r) != 1) return;
    PublishPortfolioOptions(*r, true);
    SetPortfolioCancelSettings(r->bCancelAllWarning != 0, r->bWarnOtherUsers != 0);
    if (tdWinTableRec* t = WtFromWindow(GetDlgItem(hWnd, PortPageTable[PORT_PAGE_SUMMARY].tableId)))
        WtSet(t, r->bNoHighlight ? WT_TBL_CLEAROPTIONS : WT_TBL_SETOPTIONS, 0, WT_OPT_HIGHLIGHT, 0);
    if (bSpreads != (r->bSingleLineSpreads != 0)) RefreshOrderRowsInAllWindows();
}

// The view's records and registry entry are made at its creation, so that its first activation
// already finds it as the Portfolio window (its menu among them).
bool OnCreate(HWND hWnd)
{
    return !g_Host.pfnInitViewRecords || g_Host.pfnInitViewRecords(hWnd, vwGetView(hWnd), kViewType, nullptr);
}

bool OnInit(HWND hWnd)
{
    HVIEW v = vwGetView(hWnd);
    PortfolioWindowRec* r = static_cast<PortfolioWindowRec*>(AllocViewData(v, sizeof(PortfolioWindowRec)));
    if (!r) return false;
    memset(r->abMarks, 0xFF, sizeof r->abMarks);
    r->nPartFillColor = 0;
    LoadPortfolioOptions(r);
    SetPortfolioCancelSettings(r->bCancelAllWarning != 0, r->bWarnOtherUsers != 0);
    s_hWindow = hWnd;
    AdoptPortfolioPage(hWnd);
    SetupPortfolioPages(hWnd);
    return true;
}

void OnDestroy(HWND hWnd)
{
    HVIEW v = vwGetView(hWnd);
    if (PortfolioRecordOf(hWnd)) {
        WriteFillAlertFile(PortfolioRecordOf(hWnd));
        for (const PortPageDesc* d = PortPageTable; d->index >= 0; ++d) {
            tdWinTableRec* t = d->tableId && d->settingsFile ? WtFromWindow(GetDlgItem(hWnd, d->tableId)) : nullptr;
            if (t) WtSaveSettings(t, d->settingsFile, 3);
        }
    }
    ReleasePortfolioPage(hWnd);
    FreeViewData(v);
    if (g_Host.pfnFreeViewRecords) g_Host.pfnFreeViewRecords(hWnd, v);
    if (s_hWindow == hWnd) s_hWindow = nullptr;
}

LRESULT OnNotify(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    const NMHDR* p = reinterpret_cast<const NMHDR*>(lParam);
    if (p && p->idFrom == IDC_PORT_TABS && p->code == TCN_SELCHANGE) Layout(hWnd);
    return DefViewProc(hWnd, WM_NOTIFY, wParam, lParam);
}

LRESULT OnCommand(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDM_PORT_OPTIONS && lParam == 0) {
        EditPortfolioOptions(hWnd);
        return 0;
    }
    if (g_Host.pfnHandleWindowCommand && g_Host.pfnHandleWindowCommand(hWnd, wParam, lParam)) return 0;
    return DefViewProc(hWnd, WM_COMMAND, wParam, lParam);
}

LRESULT CALLBACK PortfolioAnalysisProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg != WM_CREATE && g_Host.pfnKDZOrder) g_Host.pfnKDZOrder(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_CREATE:
        if (!OnCreate(hWnd)) return -1;
        if (g_Host.pfnKDZOrder) g_Host.pfnKDZOrder(hWnd, uMsg, wParam, lParam);
        break;
    case WM_INITDIALOG:
        DefViewProc(hWnd, uMsg, wParam, lParam);
        if (!OnInit(hWnd)) LogEvent("Portfolio: the window's records could not be made");
        return TRUE;
    case WM_SIZE: Layout(hWnd); break;
    case WM_NOTIFY: return OnNotify(hWnd, wParam, lParam);
    case WM_COMMAND: return OnCommand(hWnd, wParam, lParam);
    case UM_PORT_SELECT_DEFAULT_TAB: SelectDefaultTab(hWnd); return 0;
    case WM_CONTEXTMENU: ShowPortfolioPageMenu(hWnd, (short)LOWORD(lParam), (short)HIWORD(lParam)); return 0;
    case WM_ACTIVATE:
    case WM_MDIACTIVATE:
    case WM_NCACTIVATE:
        if (g_Host.pfnOnViewActivate) g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam);
        break;
    case WM_DESTROY: OnDestroy(hWnd); break;
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

} // namespace

HWND FindPortfolioAnalysis() { return s_hWindow && IsWindow(s_hWindow) ? s_hWindow : nullptr; }

HWND OpenPortfolioAnalysis(HWND hParent)
{
    if (HWND h = FindPortfolioAnalysis()) {
        if (GetParent(h) && !g_Host.bFreeWindows) SendMessageA(GetParent(h), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(h), 0);
        else SetForegroundWindow(h);
        return h;
    }
    if (!OpenerMayOpenView()) return nullptr;
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    HVIEW v = static_cast<HVIEW>(OpenTopView(hInst, IDD_PORTFOLIO_WINDOW, hParent, PortfolioAnalysisProc, nullptr));
    if (!v) return nullptr;
    HWND hWnd = vwGetViewWindow(v);
    vwSetViewPosition(v, 0, 0, 640, 480, VWP_SIZE);
    int nShown = g_Host.bFreeWindows ? vwShowView(v) : vwShowMDIChildView(v);
    if (nShown != 1) {
        if (g_Host.pfnShowResourceError) g_Host.pfnShowResourceError(nullptr, IDS_CANNOT_DISPLAY_VIEW, IDS_SYSTEM_ERROR);
        return nullptr;
    }
    // A window whose records could not be made does not stay.
    if (!PortfolioRecordOf(hWnd)) {
        vwCloseView(v);
        return nullptr;
    }
    return hWnd;
}

void AddPortfolioMenuItems(HMENU hViewMenu)
{
    if (!hViewMenu) return;
    int n = GetMenuItemCount(hViewMenu);
    for (int i = 0; i < n; ++i) {
        HMENU hPopup = GetSubMenu(hViewMenu, i);
        if (!hPopup) continue;
        int k = GetMenuItemCount(hPopup);
        int nAfter = -1;
        for (int j = 0; j < k; ++j) {
            UINT id = GetMenuItemID(hPopup, j);
            if (id == IDM_PORT_OPTIONS) return;
            if (id == 5574) nAfter = j;
        }
        if (nAfter < 0) continue;
        InsertMenuA(hPopup, static_cast<UINT>(nAfter + 1), MF_BYPOSITION | MF_STRING, IDM_PORT_OPTIONS,
                    "Setup Port Win Options");
        return;
    }
}
