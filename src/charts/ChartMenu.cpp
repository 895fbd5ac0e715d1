// The chart's commands: the popup menu of a right click, the command table of WM_COMMAND (from
// the popup, the frame's chart menu bar and link commands), the drawing modes, the period
// check marks of the chart menu and the period names of titles.
#include <stdio.h>
#include <string.h>

#include "WinChart.h"
#include "charts/ChartDialogs.h"
#include "charts/ChartMenu.h"
#include "charts/ChartWindow.h"
#include "charts/PrintDialog.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"

// Builds a chart's right-click menu and carries out its commands. ChartMenu offers the click to
// the chart library first and tracks the popup only if the library declines. The popup's choice
// goes to the chart's view as WM_COMMAND, and ChartCommand runs it through one table that menu bar
// commands share. Drawing modes live in globals common to all charts, while period and link group
// belong to the one chart's records.
bool g_bChartMenuUp = false;

namespace {

// The chart library's drawing mode (0x2023 of the application object), shared by all charts.
void SetLibraryTool(int nMode)
{
    // Without the library's application object there is nothing to set, so the mode is kept in
    // ChartLastTool instead.
    if (g_hChartAppObject) ChartLibSetVar(g_hChartAppObject, WCV_APP_TOOL, 0, nMode);
    else ChartLastTool = static_cast<DWORD>(nMode);
}

// Pairs of command id and minutes, read in both directions: from bar size to the item to check,
// and from command to the bar size to set. A new row also needs a popup item and an id inside the
// range that CheckChartPeriodMenu clears.
const int kMinuteItems[6][2] = {{5364, 1}, {5365, 5}, {5366, 10}, {5367, 15}, {5368, 30}, {5369, 60}};

HMENU FrameChartMenu() { return g_ChartHost.pfnChartMenu ? g_ChartHost.pfnChartMenu() : nullptr; }

}  // namespace

// Returning 1 ends the command in RunChartCommand before its own table is tried; 0 passes it on.
int SetChartDrawMode(int nCommand)
{
    int nMode;
    switch (nCommand) {
    case 110: nMode = 3; break;
    case 5413: nMode = 0; break;
    case 5411: nMode = 5; break;
    case 5412: nMode = 6; break;
    case 5477: nMode = 7; break;
    case 5479: nMode = 9; break;
    case 5480: nMode = 10; break;
    case 5481: nMode = 11; break;
    default: return 0;
    }
    // Only cursor and pointer mode change ChartCrosshairMode. A tool such as 5411 leaves it alone,
    // so ToggleKeepDrawMode can later return to whichever of the two was in use.
    if (nCommand == 110) ChartCrosshairMode = 4;
    else if (nCommand == 5413) ChartCrosshairMode = 0;
    SetLibraryTool(nMode);
    return 1;
}

void ToggleKeepDrawMode()
{
    // Switching on only sets the flag and leaves the current tool active; switching off also drops
    // the tool.
    if (ChartKeepDrawMode) {
        ChartKeepDrawMode = 0;
        // After 110 and then 5411 the crosshair mode is still 4, so the library goes back to 3,
        // the cursor; with 0 it goes back to the pointer.
        SetLibraryTool(ChartCrosshairMode ? 3 : 0);
    } else {
        ChartKeepDrawMode = 1;
    }
}

void CheckChartPeriodMenu(HWND hControl)
{
    HMENU hMenu = FrameChartMenu();
    ChartHeader* h = ChartHeaderOf(hControl);
    if (!hMenu || !h) return;
    // All nine items are cleared first, so at most one ends up checked. Tick and other periods
    // without an item in this range leave none.
    for (int id = 5361; id <= 5369; ++id) CheckMenuItem(hMenu, id, MF_BYCOMMAND | MF_UNCHECKED);
    int nItem = 0;
    // Relies on the daily, weekly and monthly constants being consecutive, like the ids: one above
    // daily gives 5362, Weekly.
    if (h->nPeriod >= CHART_PERIOD_DAILY && h->nPeriod <= CHART_PERIOD_MONTHLY) nItem = 5361 + (h->nPeriod - CHART_PERIOD_DAILY);
    // A bar size of 15 finds 5367; a size with no row, such as 7, checks nothing.
    if (h->nPeriod == CHART_PERIOD_INTRADAY)
        for (const auto& m : kMinuteItems)
            if (m[1] == h->nBarSize) nItem = m[0];
    if (nItem) CheckMenuItem(hMenu, nItem, MF_BYCOMMAND | MF_CHECKED);
}

int ChooseChartLinkGroup(HWND hControl)
{
    tdViewSettingsRec* s = ChartSettingsOf(hControl);
    if (!s || !g_Host.pfnShowLinkSetupDialog) return -1;
    int nGroup = g_Host.pfnShowLinkSetupDialog(ChartViewOf(hControl));
    // A negative answer keeps the old group. Zero is stored, and the popup then shows the chart as
    // unlinked.
    if (nGroup >= 0) s->nLinkGroup = nGroup;
    return 0;
}

// Appends in place, so the title must be terminated and have room for up to 23 more characters and
// the terminator.
void AppendPeriodName(char* pszTitle, int nPeriod, int nSize)
{
    if (!pszTitle) return;
    const char* psz = nullptr;
    switch (nPeriod) {
    case CHART_PERIOD_DAILY: psz = " Daily "; break;
    case CHART_PERIOD_WEEKLY: psz = " Weekly "; break;
    case CHART_PERIOD_MONTHLY: psz = " Monthly "; break;
    case CHART_PERIOD_TICK: psz = " Tick "; break;
    case CHART_PERIOD_BIDASK: psz = " Bid/Ask "; break;
    case CHART_PERIOD_TAS: psz = " T&Sales "; break;
    case CHART_PERIOD_INTRADAY: {
        char sz[24];
        snprintf(sz, sizeof sz, " %d Min ", nSize);
        strcat(pszTitle, sz);
        return;
    }
    // An unknown period leaves the title as it was, and psz is never null below.
    default: return;
    }
    strcat(pszTitle, psz);
}

int ShowDataGroupSelection() { return ShowDataGroupDialog(g_Host.hFrame); }

HMENU BuildChartPopupMenu(HWND hControl)
{
    HMENU hMenu = CreatePopupMenu();
    if (!hMenu) return nullptr;
    auto Add = [&](UINT id, const char* psz, UINT uFlags = 0) { AppendMenuA(hMenu, MF_STRING | uFlags, id, psz); };
    auto Separator = [&] { AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr); };
    if (g_Host.bFreeWindows) Add(6861, "Show/Hide Menu");
    Add(5082, "&Replace Chart");
    Add(4116, "&Indicators");
    Add(4017, "&Overlays");
    Separator();
    Add(4012, "&Colors");
    Add(5547, "&Format");
    Add(4011, "&Type");
    Add(4009, "&Scaling");
    Separator();
    Add(5361, "&Daily");
    Add(5362, "Weekly");
    Add(5363, "Monthly");
    Add(5153, "Tick");
    Add(5364, "&1 Minute");
    Add(5365, "&5 Minute");
    Add(5366, "&10 Minute");
    Add(5367, "&15 Minute");
    Add(5368, "&30 Minute");
    Add(5369, "&60 Minute");
    Separator();
    // Once appended, the submenu belongs to hMenu and is destroyed with it.
    if (HMENU hHistory = CreatePopupMenu()) {
        AppendMenuA(hHistory, MF_STRING, 10203, "Current Data");
        AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hHistory), "Historical Prices");
    }
    Add(5086, "Longer Period");
    Add(5087, "Shorter Period");
    Separator();
    Add(5413, "&Pointer Mode");
    Add(110, "&Cursor Mode");
    Add(5411, "&Trend Mode");
    Add(5412, "&Fib Retrace Mode");
    Add(5481, "&Fib Time Lines");
    Add(5480, "&Fib Arc Mode");
    Add(5477, "&Gann Mode");
    Add(5478, "Keep Draw Mode", ChartKeepDrawMode ? MF_CHECKED : 0);
    Add(5479, "&Andrews", MF_GRAYED);
    Separator();
    Add(5585, "&Remove Drawing Objects");
    Add(7100, "Setup Hot Keys");
    Add(7102, "Save as Chart Default");
    ChartWindow* w = ChartWindowOf(hControl);
    tdViewSettingsRec* s = ChartSettingsOf(hControl);
    if (w && !w->bQuotePane && s) {
        char sz[32];
        // The group is held as a character code: 65 shows as "A", and 0 shows a blank.
        snprintf(sz, sizeof sz, "Linked to Group  %c", s->nLinkGroup ? static_cast<char>(s->nLinkGroup) : ' ');
        Add(5085, sz, s->nLinkGroup ? MF_CHECKED : 0);
        // Building the popup also brings the menu bar's own link item, 5896, up to date.
        if (HMENU hBar = FrameChartMenu())
            CheckMenuItem(hBar, 5896, MF_BYCOMMAND | (s->nLinkGroup ? MF_CHECKED : MF_UNCHECKED));
    }
    return hMenu;
}

int ChartMenu(HWND hControl, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    ChartWindow* w = ChartWindowOf(hControl);
    if (w) w->data.nPendingMouse = 0;
    // A nonzero answer means the library used the click: the chart is redrawn and no popup
    // appears.
    if (hControl && ChartLibProc(reinterpret_cast<INT_PTR>(hControl), static_cast<int>(uMsg), wParam, lParam)) {
        InvalidateRect(hControl, nullptr, FALSE);
        return 0;
    }
    HMENU hMenu = BuildChartPopupMenu(hControl);
    if (!hMenu) return 0;
    HWND hView = ChartViewOf(hControl);
    BringWindowToTop(hView);
    SetActiveWindow(hView);
    SetFocus(hView);
    POINT pt;
    GetCursorPos(&pt);
    // TrackPopupMenu runs its own message loop until the menu closes, so handlers called meanwhile
    // can see this flag.
    g_bChartMenuUp = true;
    // Without TPM_RETURNCMD the choice is posted to hView, so the command runs after the flag is
    // cleared and the menu destroyed.
    TrackPopupMenu(hMenu, TPM_LEFTBUTTON, pt.x, pt.y, 0, hView, nullptr);
    g_bChartMenuUp = false;
    DestroyMenu(hMenu);  // with its submenu
    return 0;
}

namespace {

int RunChartCommand(HWND hControl, WPARAM wParam, LPARAM lParam)
{
    HWND hView = ChartViewOf(hControl);
    // The host may take any command first, even when the control has no chart window.
    if (g_Host.pfnHandleWindowCommand && g_Host.pfnHandleWindowCommand(hView, wParam, lParam)) return 0;
    ChartWindow* w = ChartWindowOf(hControl);
    if (!w) return -1;
    const int nCommand = LOWORD(wParam);
    // Menu commands carry a zero lParam. Anything else comes from a control or a link, where 5994
    // passes a string pointer, and never reaches the table below.
    if (lParam) {
        if (nCommand == IDC_CHART_CONTROL) return ChartMouseCommand(hControl, wParam, lParam);
        if (nCommand == 5994) return SetChartSymbolFromLink(hControl, reinterpret_cast<const char*>(lParam));
        return 0;
    }
    ChartHeader& h = w->rec.header;
    if (SetChartDrawMode(nCommand)) return 0;
    switch (nCommand) {
    case 2014: ChartFromNewBasket(hControl); break;
    case 2015: ChartFromEditedBasket(hControl); break;
    case 4116: ShowChartOptions(hControl, 0); break;
    case 4017: ShowChartOptions(hControl, 1); break;
    case 4012: ShowChartOptions(hControl, 2); break;
    case 5547: ShowChartOptions(hControl, 3); break;
    case 4011: ShowChartOptions(hControl, 4); break;
    case 4009: ShowChartOptions(hControl, 5); break;
    case 5074: ShowDataGroupSelection(); break;
    case 5082: ReplaceChartSymbol(hControl); break;
    case 5083: StepChartPlaylist(hControl, 1); break;
    case 5084: StepChartPlaylist(hControl, -1); break;
    case 5085:
    case 5896: ChooseChartLinkGroup(hControl); break;
    case 5086: ZoomChart(hControl, 1); break;
    case 5087: ZoomChart(hControl, -1); break;
    case 5122:
    case 5123: ChartFromScan(hControl, nCommand); break;
    case 5153: SetChartPeriod(hControl, CHART_PERIOD_TICK, 1); break;
    case 5303: PrintDialog(hView, g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr)); break;
    // The bar size is passed on unchanged; 5362 gives daily plus one, weekly.
    case 5361:
    case 5362:
    case 5363: SetChartPeriod(hControl, CHART_PERIOD_DAILY + (nCommand - 5361), h.nBarSize); break;
    case 5478: ToggleKeepDrawMode(); break;
    case 5585: RemoveChartDrawObjects(hControl); break;
    case 6020: ExportChartCsv(hControl); break;
    case 6691: RequestAllSymbolHistory(); break;
    case 6861:
        if (g_Host.pfnOnViewActivate) g_Host.pfnOnViewActivate(hView, 6861, 0, 0);
        break;
    case 7100: ShowChartHotKeysDialog(hView); break;
    // The record is handed over as a ChartStateBlock, so the two layouts must agree.
    case 7102: SaveChartDefaults(reinterpret_cast<const ChartStateBlock*>(&w->rec)); break;
    case 10203: ShowHistoricDataView(hView, hView); break;
    default:
        // 5366 sets 10-minute bars; an id found nowhere does nothing and still returns 0.
        for (const auto& m : kMinuteItems)
            if (m[0] == nCommand) SetChartPeriod(hControl, CHART_PERIOD_INTRADAY, m[1]);
        break;
    }
    return 0;
}

}  // namespace

int ChartCommand(HWND hControl, UINT, WPARAM wParam, LPARAM lParam)
{
    int r = RunChartCommand(hControl, wParam, lParam);
    // A quote page's chart pane: the page's title follows what the command changed.
    ChartWindow* w = ChartWindowOf(hControl);
    // The window is looked up after the command, not carried over from before it, and the title is
    // updated whatever the result.
    if (w && w->bQuotePane && g_ChartHost.pfnUpdateQuotePageTitle) g_ChartHost.pfnUpdateQuotePageTitle(ChartViewOf(hControl));
    return r;
}
