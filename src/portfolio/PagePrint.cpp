// The page windows' print menu and the Portfolio window's print of all its page tables.
#include "portfolio/PortfolioCommands.h"

#include <commdlg.h>

#include <stdio.h>
#include <string.h>
#include <time.h>

#include <string>
#include <utility>
#include <vector>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "links/LinkNeighbours.h"
#include "portfolio/PortfolioPages.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"

namespace {

// Turns the Print item of a view's menu into a pop-up of three commands, and prints a set of
// tables on one printer picked in a single dialog. PrintAllPageTables collects the Portfolio
// window's tables with a title for each and hands them to PrintTitledTables, which runs the dialog
// and releases all that it returned. A dialog function stored beforehand takes the place of the
// system's; null leaves PrintDlgA in use.
enum { CMD_PRINT_BITMAP = 5303, CMD_PRINT_TABLES = 9017, CMD_SAVE_BITMAP = 5469 };

BOOL(WINAPI* s_pfnPrintDlg)(void*) = nullptr;

// The menu the view's print item lives in: the first pop-up of the view's menu, else of the
// window's own menu bar.
HMENU FirstViewMenu(HWND hWnd)
{
    HMENU hFrame = nullptr, hView = nullptr;
    if (!(g_Host.pfnGetViewMenus && g_Host.pfnGetViewMenus(hWnd, &hFrame, &hView) && hView))
        hView = GetMenu(hWnd);
    return hView ? GetSubMenu(hView, 0) : nullptr;
}

} // namespace

// Only the first item whose text begins with "&Print" is changed, so a text with a shortcut behind
// it matches as well. A second call finds the pop-up already there and leaves the menu alone.
void AddPrintSubmenu(HWND hWnd)
{
    HMENU hMenu = hWnd ? FirstViewMenu(hWnd) : nullptr;
    if (!hMenu)
        return;
    for (int i = 0, n = GetMenuItemCount(hMenu); i < n; ++i) {
        char sz[64] = "";
        if (GetMenuStringA(hMenu, static_cast<UINT>(i), sz, sizeof sz, MF_BYPOSITION) <= 0 || strncmp(sz, "&Print", 6) != 0)
            continue;
        if (GetSubMenu(hMenu, i))
            return; // done before
        HMENU hPopup = CreatePopupMenu();
        AppendMenuA(hPopup, MF_STRING, CMD_PRINT_BITMAP, "&Print Bitmap");
        AppendMenuA(hPopup, MF_STRING, CMD_PRINT_TABLES, "&Print Tables");
        AppendMenuA(hPopup, MF_STRING, CMD_SAVE_BITMAP, "&Save Bitmap File");
        // The item is replaced by its position and loses its command id to the pop-up's handle.
        // From here the menu owns the pop-up and destroys it with itself.
        ModifyMenuA(hMenu, static_cast<UINT>(i), MF_BYPOSITION | MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(hPopup),
                    "&Print");
        return;
    }
}

void SetPageTablesPrintDialog(BOOL(WINAPI* pfn)(void*)) { s_pfnPrintDlg = pfn; }

// Gives the number of tables printed; 0 also stands for a bad owner window or a cancelled dialog.
int PrintTitledTables(HWND hOwner, const std::vector<std::pair<tdWinTableRec*, std::string>>& tables, DWORD dwFlags,
                      BOOL(WINAPI* pfnDialog)(void*))
{
    if (!hOwner || !IsWindow(hOwner))
        return 0;
    PRINTDLGA pd = {};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = hOwner;
    pd.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE | dwFlags;
    pd.nFromPage = 1;
    pd.nToPage = 10;
    pd.nMinPage = 1;
    pd.nMaxPage = 10;
    pd.nCopies = 1;
    BOOL bOk = pfnDialog ? pfnDialog(&pd) : PrintDlgA(&pd);
    // Both handles are the caller's to free, and only the device context is needed from here on.
    // Freeing them ahead of the test covers a cancelled dialog too.
    if (pd.hDevMode) GlobalFree(pd.hDevMode);
    if (pd.hDevNames) GlobalFree(pd.hDevNames);
    if (!bOk || !pd.hDC)
        return 0;
    HCURSOR hOld = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    int nPrinted = 0;
    for (const auto& table : tables) {
        if (!table.first)
            continue;
        tdWtPrintOptions opt = {};
        opt.size = sizeof opt;
        opt.docName = "Data Table Contents";
        opt.title = table.second.c_str();
        // A table that fails is not counted, and the loop goes on with the next one.
        if (WtPrintTable(table.first, pd.hDC, &opt) >= 0)
            ++nPrinted;
    }
    DeleteDC(pd.hDC);
    SetCursor(hOld);
    return nPrinted;
}

int PrintAllPageTables(HWND hPortfolio)
{
    if (!hPortfolio || !IsWindow(hPortfolio))
        return 0;
    time_t now = time(nullptr);
    const std::string header = PageTablePrintHeader(GetLoginDomain(), *localtime(&now));
    std::vector<std::pair<tdWinTableRec*, std::string>> tables;
    // An entry with a negative index ends the page list. Pages without a table id or an existing
    // table are left out.
    for (const PortPageDesc* d = PortPageTable; d->index >= 0; ++d)
        if (tdWinTableRec* t = d->tableId ? WtFromWindow(GetDlgItem(hPortfolio, d->tableId)) : nullptr)
            tables.push_back({t, header + "\n" + d->caption});
    return PrintTitledTables(hPortfolio, tables, 0, s_pfnPrintDlg);
}
