// The page table of the Portfolio window and the page set-up.
#include "portfolio/PortfolioPages.h"
#include "portfolio/PortfolioMenus.h"

#include <commctrl.h>
#include <stdio.h>
#include <string.h>

#include "WinTbl.h"
#include "links/OrderServerMsg.h"
#include "portfolio/PageViews.h"
#include "portfolio/PendingOrders.h"
#include "portfolio/PortfolioPageFiles.h"
#include "portfolio/PortfolioWindowRec.h"
#include "toolkit/GwTable.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

// Builds the Portfolio window's pages from one static descriptor table and answers look-ups
// against it. Set-up walks the descriptors in index order: it binds each page's colours, prepares
// its table control, settles caption, menu flags and tab by installation type, and then stores the
// final caption back into the descriptor. Some installation types get a second pass that appends
// tabs in a fixed order, using those stored captions. The look-ups by caption, command and table
// read the same descriptors, so caption searches match the final texts only once set-up has run.
int g_nPortfolioWindowStyle = 0;

namespace {

// The login reply's feature bit of the trade export page.
const uint32_t kTradeExportFeature = 0x20000;

// Indexed by page index and shared by the whole process, like the descriptor table: a later set-up
// of any Portfolio window overwrites the values.
uint32_t s_auMenuFlags[PORT_PAGE_COUNT];
// The captions the table starts with: set-up writes the final texts back into the table, and
// always starts from these (the same texts in a run, whose installation type never changes).
char s_aszBaseCaption[PORT_PAGE_COUNT][128];
bool s_bBaseKept = false;

// These are the same types that share one case in TakesTab. The two lists must agree: a type added
// only here would get its ordinary tabs from the loop and then the fixed-order tabs on top, so
// pages such as Open Positions would appear twice.
bool IsFixedOrderType(int n) { return n == 3 || n == 99 || n == 120 || n == 125 || n == 137 || n == 140; }

bool TradeExportOn() { return (g_uLoginFeatureMask & kTradeExportFeature) != 0; }

// Marks the descriptor, then inserts the tab with the page index as its parameter. The const_cast
// is needed because TCITEMA has a non-const text pointer that also serves for reading text back;
// an insertion only reads it.
void InsertTab(HWND hTabs, int nAt, PortPageDesc& d, const char* pszText)
{
    d.pageFlags |= PPF_TAB_INSERTED;
    TCITEMA item = {};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = const_cast<char*>(pszText);
    item.lParam = d.index;
    SendMessageA(hTabs, TCM_INSERTITEMA, static_cast<WPARAM>(nAt), reinterpret_cast<LPARAM>(&item));
}

// A column missing from the table is skipped, so callers may name fields the current layout does
// not have.
void SetColumnHeader(tdWinTableRec* t, int nField, const char* pszText)
{
    int nCol = WtFindColumn(t, nField, 0);
    if (nCol >= 0) WtSet(t, WT_COL_HEADER, nCol, reinterpret_cast<INT_PTR>(pszText), 0);
}

// GetDeviceCaps gives -1 for NUMCOLORS when the display has more than 8 bits per pixel, so any
// other count means a palette-sized display. A failed GetDC also yields -1 and counts as no
// palette.
bool UsesPalette(HWND hWnd)
{
    HDC hdc = GetDC(hWnd);
    int n = hdc ? GetDeviceCaps(hdc, NUMCOLORS) : -1;
    if (hdc) ReleaseDC(hWnd, hdc);
    return n != -1;
}

// Steps of the set-up that a page with a table takes: settings or its layout, the header, the
// page's own options; the menu flags are kept for its popup menu.
void SetupPageTable(HWND hWnd, PortPageDesc& d, tdWinTableRec* t, const PortfolioWindowRec& rec, int nType)
{
    // The default layout is the fallback for a page without a settings file and for a load that
    // returns a negative value. The table is reset first, and the column flags come last because
    // the column count is known only after the layout is loaded.
    if (!d.settingsFile || WtLoadSettings(t, d.settingsFile, WT_SETTINGS_COLUMNS) < 0) {
        WtResetTable(t);
        if (d.layoutFile) LoadTableLayoutFile(t, d.layoutFile, 40);
        WtSet(t, WT_TBL_SETOPTIONS, 0, 0x1104, 0);
        int nCols = WtGet(t, WT_COL_COUNT, 0, nullptr);
        for (int c = 0; c < nCols; ++c) WtSet(t, WT_COL_SETFLAGS, c, 0xC, 0);
    }
    // Read only after the settings or layout are in place, so the switch below edits the loaded
    // options; they are written back once, after the colours.
    int nOptions = WtGet(t, WT_TBL_OPTIONS, 0, nullptr);
    if (!UsesPalette(hWnd)) WtSetColorPair(t, WT_COLOR_HEADERGRAD, 2, GetSysColor(COLOR_BTNFACE), RGB(255, 255, 255));
    uint32_t uMenu = 0;
    switch (d.index) {
    case PORT_PAGE_OPEN:
    case PORT_PAGE_ORDERS:
        // The values combine PMF_ bits: 0xA5 is PMF_SETUP, PMF_EXPORT_FILE, PMF_EXERCISE and
        // PMF_COLORS; 0x40D is PMF_SETUP, PMF_EXPORT_FILE, PMF_SINGLE_CANCELS and PMF_CANCEL_ALL.
        uMenu = d.index == PORT_PAGE_OPEN ? 0xA5 : 0x40D;
        if (rec.bRunningSort) nOptions |= WT_OPT_RUNSORT;
        break;
    case PORT_PAGE_CLOSED:
    case PORT_PAGE_DETAILS: uMenu = 5; break;
    case PORT_PAGE_SUMMARY:
        // The bit is set or cleared explicitly, so the window's record overrides whatever the
        // loaded settings held.
        if (rec.bNoHighlight) nOptions &= ~WT_OPT_HIGHLIGHT;
        else nOptions |= WT_OPT_HIGHLIGHT;
        uMenu = TradeExportOn() ? 0x205 : 5;
        if (nType != 1) {
            SetColumnHeader(t, 1188, "User");
            SetColumnHeader(t, 1187, "Action");
        }
        break;
    case PORT_PAGE_STAKE: {
        static const struct {
            int nField;
            const char* pszText;
        } kHeaders[] = {{1000, "Account Type"}, {1099, "Shares In"}, {1324, "Price In"}, {1163, "Total In"},
                        {1325, "Price Out"},    {1162, "Total Out"}, {1172, "M2M"},      {1340, "Account"}};
        for (const auto& h : kHeaders) SetColumnHeader(t, h.nField, h.pszText);
        int nCol = WtFindColumn(t, 1339, 0);
        if (nCol >= 0) WtSet(t, WT_COL_SETFLAGS, nCol, WT_CF_PRIVATE, 0);
        // A COLORREF is laid out 0x00BBGGRR, so 0x4080FF is red 255, green 128, blue 64.
        WtSetColorIndexColors(t, 0, RGB(0, 0, 0), 0x4080FF);
        uMenu = 4;
        break;
    }
    case PORT_PAGE_TRACKER:
        WtSetColorIndexColors(t, 0, RGB(0, 0, 0), 0xFF00FF);
        uMenu = 4;
        break;
    case PORT_PAGE_PENDING:
        if (g_nPortfolioWindowStyle == 1) WtSetColorPair(t, WT_COLOR_HEADERGRAD, 2, GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
        // Its cancel buttons, the corner one by "Hide Cancel All Button".
        SetCancelBitmaps(t);
        WtSetRowHeight(t, 14);
        uMenu = 0x505;
        break;
    default: break;
    }
    // Pages with colour set -1, such as Stake Keeper and Position Tracker, keep the colours given
    // in the switch. The others need d.colors, which SetupPortfolioPages fills before calling
    // here.
    if (d.colorSet >= 0 && d.setColors) d.setColors(hWnd, d.colors);
    WtSet(t, WT_TBL_OPTIONS, 0, nOptions, 0);
    s_auMenuFlags[d.index] = uMenu;
}

// Whether the page receives a tab in the loop, with its caption adjusted by installation type.
bool TakesTab(PortPageDesc& d, int nType, char* pszCaption, size_t cch, uint32_t* puMenu)
{
    // Caption and menu flags are adjusted even when the answer is no tab: for type 3 the Order
    // Summary page gets " Avg. Price " here, and InsertTabsInFixedOrder uses that text later.
    bool bTab;
    switch (nType) {
    case 1:
        bTab = (d.pageFlags & PPF_TYPE1) != 0;
        if (d.index == PORT_PAGE_ORDERS) snprintf(pszCaption, cch, " Trades ");
        if (d.index == PORT_PAGE_DETAILS) snprintf(pszCaption, cch, " Activity ");
        if (d.index == PORT_PAGE_SUMMARY) snprintf(pszCaption, cch, " Aggregate ");
        if (d.index == PORT_PAGE_PENDING) snprintf(pszCaption, cch, " Orders ");
        break;
    case 2:
        bTab = (d.pageFlags & PPF_TYPE2) != 0;
        if (d.index == PORT_PAGE_SUMMARY) *puMenu |= PMF_EXPORT_TABLE;
        break;
    case 3: case 120: case 125: case 137: case 140: case 99:
        // Of these types only 137 takes tabs in the loop. Flags 2257 are 0x8D1 and contain
        // PPF_TYPE137 (0x800), so Buying Power and Account Statistics get theirs here; neither is
        // in the fixed-order list, so no tab is doubled.
        bTab = nType == 137 && (d.pageFlags & PPF_TYPE137) != 0;
        if (d.index == PORT_PAGE_SUMMARY) snprintf(pszCaption, cch, " Avg. Price ");
        break;
    case 96: bTab = (d.pageFlags & PPF_TYPE96) != 0; break;
    case 128: bTab = (d.pageFlags & PPF_TYPE128) != 0; break;
    default:
        if (d.index == PORT_PAGE_EXPORT) bTab = (d.pageFlags & PPF_TRADE_EXPORT) != 0 && TradeExportOn();
        else bTab = (d.pageFlags & PPF_ORDINARY) != 0;
        break;
    }
    // Overrides every type's answer: while Pending Orders is a fixed pane it must not also be a
    // tab.
    if (d.index == PORT_PAGE_PENDING && g_nPortfolioWindowStyle != 1) bTab = false;
    return bTab;
}

// The "Quantity" text of the Open Positions column toggle, wherever the window's menu holds it.
void RenameQuantityItem(HWND hWnd)
{
    HMENU hMenu = GetMenu(hWnd);
    if (hMenu) ModifyMenuA(hMenu, 5857, MF_BYCOMMAND | MF_STRING, 5857, "Quantity");
}

// Arguments are positional in the member order of PortPageDesc, with the two null colour pointers
// supplied here; a member added to the struct needs its place in this macro as well.
#define PAGE(i, id, cap, set, lay, cmd, slot, ld, sv, col, cs, fl, vt, s1, s2, rs, rn, cf, tn) \
    {i, id, cap, set, lay, cmd, slot, ld, sv, col, cs, fl, vt, s1, s2, rs, rn, nullptr, nullptr, cf, tn}

} // namespace

// Each page's position must equal its index, because set-up and InsertTabsInFixedOrder subscript
// the table by page number. The flags decide the tabs: 1023 (0x3FF) includes PPF_TYPE1, while 1021
// (0x3FD) lacks it, so Closed Positions has no tab in type 1.
PortPageDesc PortPageTable[PORT_PAGE_COUNT + 1] = {
    PAGE(0, 8816, " Open Positions ", "EQ_OPenOrders.def", ".eq1", 6500, 0, LoadOpenPosPage, SaveOpenPosPage,
         SetOpenPosColors, 9, 1023, 47, 0, 0, 264, "OPENREC", "eqcolors.tab", "EqOpenWinTbl"),
    PAGE(1, 6525, " Closed Positions ", "EQ_ClosedPos.def", ".eq3", 6501, 6, LoadClosedPosPage, SaveClosedPosPage,
         SetClosedPosColors, 11, 1021, 43, 0, 0, 224, "STAKEWELLREC", "eq3color.tab", "ClosedPosWinTbl"),
    PAGE(2, 6527, " Orders ", "EQ_Orders.def", ".eq441", 6502, 1, LoadOrdersPage, SaveOrdersPage,
         ResetOrdersColors, 10, 1023, 44, 0, 0, 464, "ORDERSREC1", "eq4color.tab", "OrdersWinTbl"),
    PAGE(3, 6526, " Order Details ", "EQ_OrderDetails.def", ".eq5", 6503, 2, LoadOrderDetailsPage,
         SaveOrderDetailsPage, SetOrderDetailsColors, 13, 1023, 45, 0, 0, 392, "DETAILREC", "eq5color.tab",
         "OrdDetWinTbl"),
    PAGE(4, 0, " Buying Power ", nullptr, nullptr, 6504, 5, nullptr, nullptr, nullptr, -1, 2257, -1, 6310, 6332, 0,
         nullptr, nullptr, nullptr),
    PAGE(5, 0, " Profit/Loss ", nullptr, nullptr, 6505, 4, nullptr, nullptr, nullptr, -1, 253, -1, 6333, 6368, 0,
         nullptr, nullptr, nullptr),
    PAGE(6, 0, " Account Statistics ", nullptr, nullptr, 6506, 3, nullptr, nullptr, nullptr, -1, 2257, -1, 6374,
         6399, 0, nullptr, nullptr, nullptr),
    PAGE(7, 6523, " Order Summary ", "DT.8", ".eq6", 6507, 10, LoadOrderSummaryPage, SaveOrderSummaryPage,
         SetOrderSummaryColors, 8, 1023, 46, 0, 0, 288, "AGGREC", "eq6color.tab", "OrderSummaryWinTbl"),
    PAGE(8, 8817, " Stake Keeper ", "EQ_Stakewell.def", nullptr, 6508, 7, nullptr, nullptr, nullptr, -1, 0, -1, 0,
         0, 224, "STAKEWELLREC", nullptr, "ClosedPosWinTbl"),
    PAGE(9, 8818, " Position Tracker ", "EQ_PosiTrack.def", nullptr, 6509, 8, nullptr, nullptr, nullptr, -1, 0, -1,
         0, 0, 192, "POSITRAC", nullptr, "PosiTrackWinTbl"),
    PAGE(10, 5957, " Pending Orders ", "EQPage1.def", "EQ1Def", 6511, 11, LoadPendingPage, SavePendingPage,
         SetPendingColors, 12, 1023, 41, 0, 0, 368, "PENDINGREC1", "eq1color.tab", "PendingDataTbl"),
    PAGE(11, 0, " Trade Export ", nullptr, nullptr, 6512, 0, nullptr, nullptr, nullptr, -1, 17, -1, 0, 0, 0, nullptr,
         nullptr, nullptr),
    PAGE(-1, 0, "", nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr, -1, 0, -1, 0, 0, 0, nullptr, nullptr, nullptr),
};
#undef PAGE

// Null for a null window, a window without a view, or a view without data; callers must test it.
PortfolioWindowRec* PortfolioRecordOf(HWND hWnd)
{
    HVIEW v = hWnd ? vwGetView(hWnd) : nullptr;
    return v ? static_cast<PortfolioWindowRec*>(GetViewData(v)) : nullptr;
}

// Can run again on the same window: old tabs are deleted and each caption restarts from its kept
// base text.
void SetupPortfolioPages(HWND hWnd)
{
    PortfolioWindowRec* pRec = PortfolioRecordOf(hWnd);
    if (!pRec) return;
    int nType = g_Host.nInstallType;
    HWND hTabs = GetDlgItem(hWnd, IDC_PORT_TABS);
    if (hTabs) SendMessageA(hTabs, TCM_DELETEALLITEMS, 0, 0);
    if (!s_bBaseKept) {
        for (int i = 0; i < PORT_PAGE_COUNT; ++i) memcpy(s_aszBaseCaption[i], PortPageTable[i].caption, 128);
        s_bBaseKept = true;
    }
    for (int i = 0; i < PORT_PAGE_COUNT; ++i) {
        PortPageDesc& d = PortPageTable[i];
        if (d.colorSet >= 0) {
            d.colors = PageColorArray(d.viewType);
            d.defaultColors = PageDefaultColors(d.viewType);
        }
        if (i == 0 && IsFixedOrderType(nType) && nType != 99) RenameQuantityItem(hWnd);
        if (i == 0 && nType == 1) ForceHighlightColors(hWnd);
        char szCaption[128];
        snprintf(szCaption, sizeof szCaption, "%s", s_aszBaseCaption[i]);
        HWND hTable = d.tableId ? GetDlgItem(hWnd, d.tableId) : nullptr;
        tdWinTableRec* t = hTable ? WtFromWindow(hTable) : nullptr;
        // Cleared for every page, since SetupPageTable, which assigns the flags, runs only where
        // the table control exists.
        s_auMenuFlags[i] = 0;
        if (t) SetupPageTable(hWnd, d, t, *pRec, nType);
        // Must follow SetupPageTable, which assigns the menu flags outright and would wipe the
        // PMF_EXPORT_TABLE bit added here for type 2. The popup menu is built after both.
        bool bTab = TakesTab(d, nType, szCaption, sizeof szCaption, &s_auMenuFlags[i]);
        if (t) SetWindowTextA(hTable, szCaption);
        // The page's own popup menu, from the page's menu flags.
        if (t) ShowPageContextMenu(hWnd, t, static_cast<int>(s_auMenuFlags[i]));
        if (bTab && hTabs) InsertTab(hTabs, d.index, d, szCaption);
        if (HWND hCmd = GetDlgItem(hWnd, d.pageCommand)) ShowWindow(hCmd, SW_HIDE);
        snprintf(d.caption, sizeof d.caption, "%s", szCaption);
    }
    // Must come after the loop, because the tab texts are taken from the captions stored there.
    if (IsFixedOrderType(nType)) InsertTabsInFixedOrder(hWnd);
    // Sent rather than posted, so the handler runs before set-up returns and finds all tabs and
    // captions in place.
    SendMessageA(hWnd, UM_PORT_SELECT_DEFAULT_TAB, 0, 0);
}

void InsertTabsInFixedOrder(HWND hWnd)
{
    HWND hTabs = GetDlgItem(hWnd, IDC_PORT_TABS);
    if (!hTabs) return;
    static const int kOrder[] = {0, 1, 5, 7, 10, 2, 3};
    for (int nPage : kOrder) {
        if (nPage == PORT_PAGE_PENDING && g_nPortfolioWindowStyle != 1) continue;
        // The count is read again on each pass, so every tab lands behind the one just inserted
        // and after any the loop made.
        int nAt = static_cast<int>(SendMessageA(hTabs, TCM_GETITEMCOUNT, 0, 0));
        InsertTab(hTabs, nAt, PortPageTable[nPage], PortPageTable[nPage].caption);
    }
}

uint32_t PortfolioPageMenuFlags(int nPage) { return nPage >= 0 && nPage < PORT_PAGE_COUNT ? s_auMenuFlags[nPage] : 0; }

// Compares the whole text, including the leading and trailing spaces: " Orders " matches but
// "Orders" does not. A null caption finds nothing.
const PortPageDesc* FindPortPageByCaption(const char* pszCaption)
{
    for (const PortPageDesc* d = PortPageTable; d->index >= 0; ++d)
        if (pszCaption && strcmp(d->caption, pszCaption) == 0) return d;
    return nullptr;
}

const PortPageDesc* FindPortPageByCommand(int nCommand)
{
    for (const PortPageDesc* d = PortPageTable; d->index >= 0; ++d)
        if (d->pageCommand == nCommand) return d;
    return nullptr;
}

// Id 0 is refused because pages without a table carry tableId 0; otherwise it would return Buying
// Power, the first of them.
const PortPageDesc* FindPortPageByTable(int nTableId)
{
    for (const PortPageDesc* d = PortPageTable; d->index >= 0; ++d)
        if (nTableId && d->tableId == nTableId) return d;
    return nullptr;
}

// Identifies the page by the tab's text, not its position, since tab positions differ from page
// numbers. Tab text and descriptor caption must therefore stay identical; a text changed on one
// side only gives -1.
int GetCurrentPortfolioPage(HWND hWnd)
{
    HWND hTabs = GetDlgItem(hWnd, IDC_PORT_TABS);
    int nSel = hTabs ? static_cast<int>(SendMessageA(hTabs, TCM_GETCURSEL, 0, 0)) : -1;
    if (nSel < 0) return -1;
    char sz[128] = "";
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = sz;
    item.cchTextMax = sizeof sz;
    if (!SendMessageA(hTabs, TCM_GETITEMA, static_cast<WPARAM>(nSel), reinterpret_cast<LPARAM>(&item))) return -1;
    const PortPageDesc* d = FindPortPageByCaption(sz);
    return d ? d->index : -1;
}
