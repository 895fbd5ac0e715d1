// The page tables' shared menus and commands: the one context menu of every page table, the
// cancel-all items, the "&Portfolio Analysis" submenu, the page hot keys, the sorts, and the
// options of the open Portfolio window that other windows read.
// Dependency rule: includes <windows.h> and toolkit headers; never frame headers.
#ifndef KD_PORTFOLIO_PORTFOLIOMENUS_H
#define KD_PORTFOLIO_PORTFOLIOMENUS_H

#include <windows.h>

#include <string>

struct tdWinTableRec;

// Context-menu flags (the pages' PMF_* bits): 0x01 set-up group, 0x02 no link item, 0x04 export
// to file, 0x08 single-order actions, 0x10 filters, 0x20 exercise, 0x40 preferences, 0x80 colour
// presets, 0x100 pending-order actions, 0x200 export table, 0x400 cancel-all group.
// Builds the table's popup-menu items (the table control shows them).
void ShowPageContextMenu(HWND hWnd, tdWinTableRec* pTable, int nFlags);
// The cancel-all items of an Orders (6527) or Pending Orders (5957) table, run as its menu opens:
// removed, then inserted again unless the open Portfolio window hides them ("Remove Cancel All
// Menu Actions"); 9580 with them in an Account Monitor (nViewType 30) or a Pending Orders table,
// 14209 in an Account Monitor only.
void AddCancelAllMenuItems(HWND hWnd, tdWinTableRec* pTable, int nTableId, int nViewType);
// Rebuilds the "&Portfolio Analysis" popup in the menu's second popup.
void BuildPortfolioViewMenu(HMENU hMenu);

// The options of the open Portfolio window (view type 40); false without one.
bool IsHideCancelAllButton();
bool IsOwnUserCancelWarning();
bool IsBringToFrontOnActivate();
bool IsCancelAllHidden();

// The key text of a key-down as the page hot keys name it ("+000F1", "SFT+A", "CTL-C",
// "+SFTF5", "ESC" ...); empty for a combination that names none.
std::string PageHotKeyText(UINT uVk, bool bShift, bool bCtrl, bool bAlt);
// Key-down handler of the Portfolio, Open Positions and Order Summary windows: 1 after a table
// copy (Ctrl+C), 0 when no saved ticket state has the key text, else the frame's answer.
LRESULT PortfolioHotKeyProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// Sorting: two sort keys by mode and direction (mode 0 turns the running sort on, a positive mode
// off, a negative mode only off); the direction of a clicked column (-1 when it is the
// remembered column sorted up, else 1); the page default by the table's key fields.
struct PageSortState {
    int nColumn = -1;
    int nDirection = 0;
};
void SetSortColumns(tdWinTableRec* pTable, int nFirst, int nSecond, bool bDescending);
void SetTableSort(tdWinTableRec* pTable, int nFirst, int nSecond, int nMode, int nDirection);
int ToggleColumnSort(PageSortState* pState, int nClicked);
// Sorts the window's table (control nTableId) by two columns: once (the running sort off) with
// SORT_ONCE, else with the running sort on; ascending with SORT_ASCENDING, or while the first
// column is marked ascending unless SORT_NOT_BY_COLUMN; else descending.
enum { SORT_ONCE = 0x01, SORT_ASCENDING = 0x02, SORT_NOT_BY_COLUMN = 0x04 };
void SortPageTable(HWND hWnd, int nFirst, int nSecond, int nFlags, int nTableId);
// Sorts the table by its default keys, the clicked column first when it is one of them; a
// second sort of the same column reverses the direction, a third restores it.
void SortPageDefault(HWND hWnd, tdWinTableRec* pTable, int nColumn);

#endif
