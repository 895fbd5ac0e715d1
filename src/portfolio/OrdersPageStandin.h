// Temporary: the least forms of the page menus and the page sort that the Orders window calls,
// until their own work lands. Each keeps the window usable: a popup menu of the order commands,
// a sort by the clicked column.
// Dependency rule: includes <windows.h> and toolkit headers; never frame headers.
#ifndef KD_PORTFOLIO_ORDERSPAGESTANDIN_H
#define KD_PORTFOLIO_ORDERSPAGESTANDIN_H

#include <windows.h>

struct tdWinTableRec;
struct tdViewSettingsRec;
struct tdViewParamsRec;

// The table's popup menu with the items of the option flags.
void ShowPageContextMenu(HWND hWnd, tdWinTableRec* pTable, int nOptionFlags);
// Sorts the table by the column (index), the direction turning on a second sort of it.
void SortPageDefault(HWND hWnd, tdWinTableRec* pTable, int nColumn);

#endif
