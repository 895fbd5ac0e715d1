// The page tables' shared menus, hot keys and sorts.
#include "portfolio/PortfolioMenus.h"

#include <stdio.h>
#include <string.h>

#include <map>
#include <string>

#include "WinTbl.h"
#include "level2/Level2.h"
#include "level2/WindowState.h"
#include "portfolio/PageViews.h"
#include "portfolio/PortfolioPages.h"
#include "portfolio/PortfolioWindowRec.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"

namespace {

// Named because two functions use them: ShowPageContextMenu adds some of these entries, and
// AddCancelAllMenuItems finds them by the same ids to remove and insert them again.
enum {
    CMD_CANCEL_BUYS = 6919, CMD_CANCEL_SELLS = 6920, CMD_CANCEL_NONGTC = 9077, CMD_CANCEL_ALL = 6921,
    CMD_CANCEL_SYMBOL = 9580, CMD_CANCEL_ACCOUNT = 14209,
};
const int kOrdersTable = 6527, kPendingTable = 5957;

// nParent 0 is the top level of the table's menu; otherwise it is the id under which a pop-up was
// added, such as 6000 or 5567.
void Item(tdWinTableRec* t, int nCommand, const char* pszText, int nParent = 0)
{
    WtAddMenuItem(t, nParent, MF_STRING, nCommand, pszText);
}
void Separator(tdWinTableRec* t, int nParent = 0) { WtAddMenuItem(t, nParent, MF_SEPARATOR, 0, nullptr); }

// Asks the host for at most one view of type 40 and returns its record. The result is null when
// the host has no such callback or no such view is open, so callers must test it.
PortfolioWindowRec* OpenPortfolioRecord()
{
    HWND h = nullptr;
    if (!g_Host.pfnGetViewsOfType || g_Host.pfnGetViewsOfType(&h, 40, 1) <= 0 || !h) return nullptr;
    return PortfolioRecordOf(h);
}

// The key fields of a table's default sort.
struct SortKeys {
    // These are field ids, not column positions. SortPageDefault turns them into positions with
    // WtFindColumn, because a table may lack the column.
    int first, second;
};
SortKeys KeysOf(int nTableId)
{
    switch (nTableId) {
    case 6523: case 8818: return {16052, 1024};   // Order Summary, Position Tracker: symbol, quantity
    case 6525: case 6526: case 8817: return {1116, 16052};   // order number, symbol
    case 8816: return {16052, 1415};              // Open Positions: symbol, account type
    default: return {1116, 1102};                 // Orders and the rest: order number, time
    }
}

// Remembers the last sorted column and direction for each table record, keyed by its address.
// SortPageDefault makes the entry on a table's first sort.
std::map<const tdWinTableRec*, PageSortState> s_sorts;

} // namespace

// The nFlags bits choose the sections, and a page may combine them. The menu is emptied and
// rebuilt on each call, so AddCancelAllMenuItems has to run after this one or its entries are
// lost.
void ShowPageContextMenu(HWND hWnd, tdWinTableRec* t, int nFlags)
{
    if (!t) return;
    WtClearMenu(t);
    // 1. The show/hide menu item where a window can hide its menu bar (free-floating windows).
    if (g_Host.bFreeWindows) {
        Item(t, 6861, "Show/Hide Menu");
        Separator(t);
    }
    // 2.
    if (nFlags & 0x40) Item(t, 10900, "Preferences...");
    if (nFlags & 0x20) Item(t, 7778, "Exercise Option");
    if (nFlags & 0x10) {
        Item(t, 8608, "Turn On/Off Fill Filter");
        Item(t, 8620, "Turn On/Off Cancel Filter");
    }
    if (nFlags & 0x200) Item(t, 9016, "Export Table");
    // 3.
    if (nFlags & 0x400) {
        Item(t, 9006, "&Cancel / Replace");
        Item(t, CMD_CANCEL_BUYS, "Cancel All Buys");
        Item(t, CMD_CANCEL_SELLS, "Cancel All Sells/Shorts");
        Item(t, CMD_CANCEL_NONGTC, "Cancel All Non-GTCs");
        Item(t, CMD_CANCEL_ALL, "Cancel All Orders");
    }
    // 4.
    if (nFlags & 0x100) {
        Item(t, 9021, "Change to MKT Order");
        Item(t, CMD_CANCEL_SYMBOL, "Cancel All for Symbol");
        Item(t, 9008, "Cancel Pending Order");
    }
    // 5.
    if (nFlags & 0x08) {
        Item(t, 6918, "Cancel This Order");
        Item(t, 9072, "Delete AWAY Order");
        Item(t, 9083, "Cxl/Rep AWAY Order");
    }
    // 6.
    if (nFlags & (0x08 | 0x100)) {
        Separator(t);
        Item(t, 9082, "Spawn Order Ticket");
        Item(t, 9262, "Spawn Leaves Order Ticket");
        Separator(t);
        Item(t, 14200, "Extended Order Data");
    }
    // 7.
    if (nFlags & (0x008 | 0x010 | 0x020 | 0x040 | 0x100 | 0x200 | 0x400)) Separator(t);
    // 8.
    Item(t, 9017, "Print Table Contents");
    Item(t, 6524, "Copy Table To Clipboard");
    // 9.
    WtAddMenuItem(t, 0, MF_POPUP, 6000, "View ...");
    Item(t, 5641, "Chart", 6000);
    Item(t, 5642, "Level II", 6000);
    Item(t, 5640, "News", 6000);
    Item(t, 2006, "Option Analysis", 6000);
    Item(t, 5639, "Quick Quote", 6000);
    // In a Windows menu text a doubled ampersand shows as one; a single one would underline the
    // next letter instead.
    Item(t, 5643, "Time&&Sales", 6000);
    // 10.
    if (!(nFlags & 0x02)) Item(t, 5995, "Link To Group");
    // 11.
    if (nFlags & 0x01) {
        Separator(t);
        Item(t, 10399, "Preferences...");
        WtAddMenuItem(t, 0, MF_POPUP, 5567, "Setup ...");
        Item(t, 10900, "Columns", 5567);
        Item(t, 5550, "Colors...", 5567);
        // Bit 0x80 counts only together with 0x01, since its entries go into the "Setup ..."
        // pop-up.
        if (nFlags & 0x80) {
            Item(t, 5905, "Basic Colors", 5567);
            Item(t, 5906, "Extended Colors", 5567);
        }
        if (nFlags & 0x100) {
            Item(t, 10500, "Sort ...", 5567);
            Item(t, 10800, "Find ...", 5567);
        }
        Item(t, 2013, "Reset Defaults", 5567);
        Item(t, 10903, "Export...", 5567);
        Separator(t, 5567);
        Item(t, 10401, "Autosize", 5567);
        if (nFlags & 0x100) {
            Separator(t, 5567);
            Item(t, 6078, "Setup Hot Buttons", 5567);
        }
    }
    // 12.
    if (nFlags & 0x04) {
        Separator(t);
        Item(t, 10904, "Export to File");
    }
    // 13. A page's table: the installation's column names and (unless the page takes no link)
    // the link caption.
    PageBlock b(hWnd);
    const tdViewSettingsRec* p = b.params();
    // The menu is complete by now. What follows changes column headers and captions, and is left
    // out for a window without page settings or a table without a parent.
    if (!p || !GetParent(t->hwnd)) return;
    const int nType = g_Host.nInstallType;
    const bool bQuantity = nType == 3 || nType == 120 || nType == 125 || nType == 137 || nType == 140;
    // Returns whether the table has the column, so a caller can fall back on another field; a
    // missing column is left alone.
    auto rename = [t](int nField, const char* pszText) {
        int nCol = WtFindColumn(t, nField, 0);
        if (nCol >= 0) WtSetColumnAttr(t, WT_COL_HEADER, nCol, reinterpret_cast<INT_PTR>(pszText));
        return nCol >= 0;
    };
    // Field 1024 is renamed only when the table has no 1099 column. Type 99 skips this line but
    // still gets the two display names below: type 3 can get all three headers, type 99 only
    // "Display Qty" and "Display Amt".
    if (bQuantity && !rename(1099, "Quantity")) rename(1024, "Quantity");
    if (bQuantity || nType == 99) {
        rename(1154, "Display Qty");
        rename(1363, "Display Amt");
    }
    // (The table's window text stays its configuration name: the table control reads it back.)
    if (!(nFlags & 0x02)) {
        // The main menu's position pages follow the installation type too.
        if (g_Host.hFrame) BuildPortfolioViewMenu(GetMenu(g_Host.hFrame));
        SetLinkGroupCaption(t->hwnd, p, true);
    }
}

// Takes the cancel-all entries out and puts them back at fixed places, so it can be called
// repeatedly without doubling them. Tables other than Orders and Pending Orders are left
// untouched.
void AddCancelAllMenuItems(HWND, tdWinTableRec* t, int nTableId, int nViewType)
{
    if (!t || (nTableId != kOrdersTable && nTableId != kPendingTable)) return;
    const bool bMonitor = nViewType == 30;
    // The symbol's cancel-all moves with the group in an Account Monitor and a Pending Orders table.
    const bool bSymbol = bMonitor || nTableId == kPendingTable;
    // Each id is removed until the call reports none left, which also clears duplicates and the
    // entries ShowPageContextMenu added. An Orders table outside view type 30 keeps its symbol
    // entry where it was.
    for (int n : {CMD_CANCEL_BUYS, CMD_CANCEL_SELLS, CMD_CANCEL_NONGTC, CMD_CANCEL_ALL})
        while (WtRemoveMenuItem(t, 0, MF_STRING, n, 0) >= 0) {}
    if (bSymbol)
        while (WtRemoveMenuItem(t, 0, MF_STRING, CMD_CANCEL_SYMBOL, 0) >= 0) {}
    if (bMonitor)
        while (WtRemoveMenuItem(t, 0, MF_STRING, CMD_CANCEL_ACCOUNT, 0) >= 0) {}
    // Tested after the removal, so turning the setting on takes away entries that an earlier call
    // put in.
    if (IsCancelAllHidden()) return;
    // The inserts run in rising position, as each one shifts the entries after it. Going from 4 to
    // 6 and from 6 to 8 leaves room for one existing entry between the groups.
    WtInsertMenuItem(t, 0, MF_STRING, CMD_CANCEL_BUYS, 1, "Cancel All Buys");
    WtInsertMenuItem(t, 0, MF_STRING, CMD_CANCEL_SELLS, 2, "Cancel All Sells/Shorts");
    WtInsertMenuItem(t, 0, MF_STRING, CMD_CANCEL_NONGTC, 3, "Cancel All Non-GTCs");
    WtInsertMenuItem(t, 0, MF_STRING, CMD_CANCEL_ALL, 4, "Cancel All Orders");
    if (bSymbol) WtInsertMenuItem(t, 0, MF_STRING, CMD_CANCEL_SYMBOL, 6, "Cancel All for Symbol");
    if (bMonitor) WtInsertMenuItem(t, 0, MF_STRING, CMD_CANCEL_ACCOUNT, 8, "Cancel All this Account");
}

// Finds the entry by its caption in the second top-level menu and replaces it with a fresh pop-up.
// The new entry keeps the same caption and position, so a later call finds it again and can follow
// a changed installation type.
void BuildPortfolioViewMenu(HMENU hMenu)
{
    HMENU hSecond = hMenu ? GetSubMenu(hMenu, 1) : nullptr;
    if (!hSecond) return;
    int n = GetMenuItemCount(hSecond);
    for (int i = 0; i < n; ++i) {
        char sz[64] = "";
        // Separators have no text and return 0, so they are passed over.
        if (!GetMenuStringA(hSecond, static_cast<UINT>(i), sz, sizeof sz, MF_BYPOSITION)) continue;
        if (strcmp(sz, "&Portfolio Analysis") != 0) continue;
        HMENU hPopup = CreatePopupMenu();
        // The pop-up is created before the old entry is deleted, so a failure here leaves the menu
        // as it was.
        if (!hPopup) return;
        AppendMenuA(hPopup, MF_STRING, 6909, "Pending Orders");
        AppendMenuA(hPopup, MF_STRING, 14201, "Open Positions");
        AppendMenuA(hPopup, MF_STRING, 6910, "Closed Positions");
        AppendMenuA(hPopup, MF_STRING, 14202, IsFirmInstallType(g_Host.nInstallType) ? "Avg. Price" : "Order Summary");
        AppendMenuA(hPopup, MF_STRING, 6911, "Orders");
        AppendMenuA(hPopup, MF_STRING, 6912, "Order Details");
        // The old pop-up (or command item) goes with its entry; the new one takes its place.
        DeleteMenu(hSecond, static_cast<UINT>(i), MF_BYPOSITION);
        // From here the menu owns the pop-up and destroys it along with the entry; it must not be
        // destroyed separately.
        InsertMenuA(hSecond, static_cast<UINT>(i), MF_BYPOSITION | MF_POPUP | MF_STRING,
                    reinterpret_cast<UINT_PTR>(hPopup), "&Portfolio Analysis");
        return;
    }
}

// This and the next three read the record afresh on each call, so a changed setting takes effect
// at once. Without an open portfolio window they all answer false.
bool IsHideCancelAllButton()
{
    const PortfolioWindowRec* r = OpenPortfolioRecord();
    return r && r->bHideCancelAll;
}
bool IsOwnUserCancelWarning()
{
    const PortfolioWindowRec* r = OpenPortfolioRecord();
    return r && r->bWarnOwnUser;
}
bool IsBringToFrontOnActivate()
{
    const PortfolioWindowRec* r = OpenPortfolioRecord();
    return r && r->bBringToFront;
}
// False with no portfolio window open, in which case AddCancelAllMenuItems does insert its
// entries.
bool IsCancelAllHidden()
{
    const PortfolioWindowRec* r = OpenPortfolioRecord();
    return r && r->bNoCancelAllMenu;
}

// Builds the name under which a hot key is saved, or returns an empty string for a combination
// that has none. Ctrl+C gives "CTL-C", Shift+F5 gives "SFT+F5" and plain F5 gives "+000F5", while
// a plain C or Alt+F5 gives nothing. The texts are lookup keys, so altering a prefix loses the
// saved keys.
std::string PageHotKeyText(UINT k, bool bShift, bool bCtrl, bool bAlt)
{
    const bool bArrow = k >= VK_LEFT && k <= VK_DOWN;
    const bool bFunction = k >= VK_F1 && k <= VK_F12;
    // Escape is handled first because its code lies below 0x25 and would get no name further down.
    if (k == VK_ESCAPE) return bShift || bCtrl || bAlt ? "ESC" : "+000ESC";
    std::string prefix;
    bool bNames = false;
    // The fullest combinations are tested first, or Ctrl alone would catch them. 0x25 is VK_LEFT,
    // so lower codes such as Enter, Space and the modifier keys themselves get no name. Shift+Alt
    // and Ctrl+Shift+Alt have no prefix: both give "LARROW" for the left arrow.
    if (bCtrl && bShift && bAlt) prefix = "", bNames = k >= 0x25;
    else if (bCtrl && bShift) prefix = "+SFT", bNames = k >= 0x25;
    else if (bCtrl && bAlt) prefix = "+ALT", bNames = k >= 0x25;
    else if (bShift && bAlt) prefix = "", bNames = bArrow;
    else if (bCtrl) prefix = "CTL-", bNames = k >= 0x25;
    else if (bShift) prefix = "SFT+", bNames = k >= 0x25;
    else if (bAlt) prefix = "ALT+", bNames = bArrow;
    else prefix = "+000", bNames = bFunction || bArrow;
    if (!bNames) return "";
    static const char* const kArrows[] = {"LARROW", "UARROW", "RARROW", "DARROW"};
    std::string name;
    // The arrow codes run left, up, right, down without a gap, which the order of kArrows must
    // match. Letters and digits need no table, as their key codes equal their characters: 0x43 is
    // "C".
    if (bArrow) name = kArrows[k - VK_LEFT];
    else if (bFunction) name = "F" + std::to_string(k - VK_F1 + 1);
    else name = std::string(1, static_cast<char>(k));
    return prefix + name;
}

LRESULT PortfolioHotKeyProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM)
{
    // Keys pressed with Alt arrive as WM_SYSKEYDOWN, so both messages are needed for the Alt
    // names.
    if (uMsg != WM_KEYDOWN && uMsg != WM_SYSKEYDOWN) return 0;
    const UINT k = static_cast<UINT>(wParam);
    // The frame sees each key press first, even one with no name here. Its answer is what goes
    // back for an unnamed key and for a key with a saved record.
    LRESULT lFrame = g_Host.pfnHandleHotKey ? g_Host.pfnHandleHotKey(hWnd, k) : 0;
    // GetKeyState is negative while the key is held down; its low bit is only the toggle state.
    std::string text = PageHotKeyText(k, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0,
                                      GetKeyState(VK_MENU) < 0);
    if (text.empty()) return lFrame;
    LogEvent("%s", text.c_str());
    if (text == "CTL-C") {
        LogEvent("Hot Key, Copy Table to Clipboard - %ld", static_cast<long>(reinterpret_cast<INT_PTR>(hWnd)));
        // A window with the page tabs counts as view type 40; for others the host is asked, and -1
        // stands for unknown.
        int nViewType = GetDlgItem(hWnd, IDC_PORT_TABS) ? 40 : g_Host.pfnViewTypeOf ? g_Host.pfnViewTypeOf(hWnd) : -1;
        int nCurrent = GetCurrentPortfolioPage(hWnd);
        for (const PortPageDesc* d = PortPageTable; d->index >= 0; ++d) {
            // With tabs the current page decides, otherwise the view type. A matching row without
            // a table id or a live table is skipped and the search goes on; if none is found,
            // CTL-C is looked up below like the other keys.
            bool bThis = nViewType == 40 ? d->index == nCurrent : d->viewType == nViewType;
            tdWinTableRec* t = bThis && d->tableId ? WtFromWindow(GetDlgItem(hWnd, d->tableId)) : nullptr;
            if (!t) continue;
            WtCopyToClipboard(t, 0, 0);
            return 1;
        }
    }
    tdWindowStateRec rec;
    memset(&rec, 0, sizeof rec);
    // Only the presence of a full-size record matters here; its contents are not read.
    if (LoadWindowState(&rec, 0, text.c_str()) == kWindowStateSize) {
        LogEvent("Executing Hot Key CTL-%s %ld", text.c_str(), static_cast<long>(reinterpret_cast<INT_PTR>(hWnd)));
        return lFrame;
    }
    LogEvent("Hot Key Not Found");
    LogEvent("%s", text.c_str());
    return 0;
}

// Takes column positions, not field ids. A negative nFirst does nothing, and a negative nSecond
// sorts by the first column alone.
void SetSortColumns(tdWinTableRec* t, int nFirst, int nSecond, bool bDescending)
{
    if (!t || nFirst < 0) return;
    int keys[2] = {nFirst, nSecond};
    WtSetSortKeys(t, 0, nSecond >= 0 ? 2 : 1, keys);
    auto mark = [t](int nCol, bool bDown) {
        // The flags are read first and written back with only the two direction bits changed, so
        // the column's other flags survive and it is never marked both ways.
        int nFlags = WtGetColumnAttr(t, WT_COL_FLAGS, nCol, nullptr);
        if (nFlags < 0) return;
        nFlags = bDown ? (nFlags | WT_CF_DESC) & ~WT_CF_ASC : (nFlags | WT_CF_ASC) & ~WT_CF_DESC;
        WtSetColumnAttr(t, WT_COL_FLAGS, nCol, nFlags);
    };
    mark(nFirst, bDescending);
    // In a descending sort the second column keeps the direction it already had; only an ascending
    // sort sets it.
    if (!bDescending && nSecond >= 0) mark(nSecond, false);
    WtSortAll(t);
}

// nMode 0 sorts and turns the running sort on, a positive mode sorts and turns it off, and a
// negative one turns it off without sorting. Only nDirection -1 sorts descending.
void SetTableSort(tdWinTableRec* t, int nFirst, int nSecond, int nMode, int nDirection)
{
    if (!t) return;
    if (nMode >= 0) SetSortColumns(t, nFirst, nSecond, nDirection == -1);
    WtSet(t, nMode == 0 ? WT_TBL_SETOPTIONS : WT_TBL_CLEAROPTIONS, 0, WT_OPT_RUNSORT, 0);
}

// Returns 1 for ascending and -1 for descending, and stores the choice in s. Clicking column 3
// three times gives 1, -1, 1; a click on column 5 after that starts again at 1.
int ToggleColumnSort(PageSortState* s, int nClicked)
{
    int nDirection = s->nColumn == nClicked && s->nDirection == 1 ? -1 : 1;
    s->nColumn = nClicked;
    s->nDirection = nDirection;
    return nDirection;
}

void SortPageTable(HWND hWnd, int nFirst, int nSecond, int nFlags, int nTableId)
{
    HWND hTable = hWnd ? GetDlgItem(hWnd, nTableId) : nullptr;
    tdWinTableRec* t = WtFromWindow(hTable);
    if (!t || nFirst < 0) return;
    const int nColFlags = WtGetColumnAttr(t, WT_COL_FLAGS, nFirst, nullptr);
    // SORT_ASCENDING decides first. Without it the column's own ascending mark is followed, unless
    // SORT_NOT_BY_COLUMN says to ignore it; in the remaining cases the sort is descending.
    const bool bUp = (nFlags & SORT_ASCENDING) ||
                     (nColFlags >= 0 && (nColFlags & WT_CF_ASC) && !(nFlags & SORT_NOT_BY_COLUMN));
    SetTableSort(t, nFirst, nSecond, nFlags & SORT_ONCE, bUp ? 1 : -1);
    InvalidateRect(hTable, nullptr, FALSE);
}

// A negative nColumn, or a click on the table's first default column, sorts by the default pair;
// another column is sorted alone. Both ways pass through ToggleColumnSort, so repeating the same
// call reverses the order.
void SortPageDefault(HWND, tdWinTableRec* t, int nColumn)
{
    if (!t) return;
    SortKeys k = KeysOf(t->ctrlId);
    int nFirst = WtFindColumn(t, k.first, 0), nSecond = WtFindColumn(t, k.second, 0);
    int nUse = nColumn;
    int nThen = -1;
    if (nColumn < 0 || nColumn == nFirst) {
        nUse = nFirst;
        nThen = nSecond;
    }
    // Reached with a negative value when the default column is not in the table; leaving here
    // keeps the stored sort state unchanged.
    if (nUse < 0) return;
    int nDirection = ToggleColumnSort(&s_sorts[t], nUse);
    // The running sort goes on unless the table asks for it to stay off.
    const bool bRunning = (WtGet(t, WT_TBL_OPTIONS, 0, nullptr) & WT_OPT_RUNSORT) != 0;
    SetTableSort(t, nUse, nThen, bRunning ? 1 : 0, nDirection);
}
