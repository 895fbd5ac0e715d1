// Temporary: the least forms of the page-view routines (page blocks, settings, table sizing, the
// link group) and of the page menus and the page sort that the Orders window calls, until their
// own work lands. Each keeps the window usable: records registered, the table filling the
// client area, a popup menu of the order commands, a sort by the clicked column.
// Dependency rule: includes <windows.h> and toolkit headers; never frame headers.
#ifndef KD_PORTFOLIO_ORDERSPAGESTANDIN_H
#define KD_PORTFOLIO_ORDERSPAGESTANDIN_H

#include <windows.h>

struct tdWinTableRec;
struct tdViewSettingsRec;
struct tdViewParamsRec;

// The view's records (view type, 228-byte parameters from the template, 792-byte colour block),
// its icons and its registry entry; 0 when they could not be made.
int InitTableViewProps(HWND hWnd, const tdViewSettingsRec* pTemplate, int nViewType, const char* pszLargeIcon,
                       const char* pszSmallIcon);
void FreePageBlocks(HWND hWnd);
// The table's settings file (or its column resource and options), the caption "<prefix><account>";
// the name text of the parameters, or null.
const char* LoadPageSettings(HWND hWnd, int nTableId, const char* pszRecordName, const char* pszSettingsFile,
                             const char* pszLayoutFile, int nViewType, tdViewParamsRec* pColors,
                             int (*pfnReader)(const char* pszName, void* pView, int nPageFlag), const char* pszPrefix);
void SizeTableToClient(HWND hWnd, int nTableId);
// The page colours (UM_VIEWREFRESH): the page's callback, and until the page colour files are
// read, readable row colours for the table's colour entries 0 to 6 (dark text on light
// backgrounds told apart by state).
void ApplyPageColors(HWND hWnd, tdViewParamsRec* pColors, void (*pfnApply)(HWND, const tdViewParamsRec*), bool bCopy);
void SetRowLinkSymbol(HWND hWnd, tdWinTableRec* pTable, const char* pszSymbol);
// The table's popup menu with the items of the option flags.
void ShowPageContextMenu(HWND hWnd, tdWinTableRec* pTable, int nOptionFlags);
// Sorts the table by the column (index), the direction turning on a second sort of it.
void SortPageDefault(HWND hWnd, tdWinTableRec* pTable, int nColumn);
// The page commands of a table menu (cancel-all kinds, print, export, columns, link group,
// colours); true when taken.
bool HandlePageMenuCommand(HWND hWnd, tdWinTableRec* pTable, int nCommand);

#endif
