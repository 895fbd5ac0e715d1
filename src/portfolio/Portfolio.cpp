// The portfolio's entry points that the frame calls; the position pages' menu is built here
// because every view menu shows it.
#include "portfolio/Portfolio.h"

#include <string.h>

#include "toolkit/ToolkitHost.h"

namespace {
unsigned char g_bDisplayOption = 0;
}
unsigned char PortfolioDisplayOption() { return g_bDisplayOption; }
void SetPortfolioDisplayOption(unsigned char b) { g_bDisplayOption = b; }

void BuildPortfolioSubmenu(HMENU hViewMenu) {
    HMENU hSecond = hViewMenu ? GetSubMenu(hViewMenu, 1) : nullptr;
    if (!hSecond) return;
    int n = GetMenuItemCount(hSecond);
    for (int i = 0; i < n; ++i) {
        char sz[64] = "";
        if (!GetMenuStringA(hSecond, static_cast<UINT>(i), sz, sizeof sz, MF_BYPOSITION)) continue;
        if (strcmp(sz, "&Portfolio Analysis") != 0 || GetSubMenu(hSecond, i)) continue;
        HMENU hPopup = CreatePopupMenu();
        if (!hPopup) return;
        AppendMenuA(hPopup, MF_STRING, 6909, "Pending Orders");
        AppendMenuA(hPopup, MF_STRING, 14201, "Open Positions");
        AppendMenuA(hPopup, MF_STRING, 6910, "Closed Positions");
        AppendMenuA(hPopup, MF_STRING, 14202, IsFirmInstallType(g_Host.nInstallType) ? "Avg. Price" : "Order Summary");
        AppendMenuA(hPopup, MF_STRING, 6911, "Orders");
        AppendMenuA(hPopup, MF_STRING, 6912, "Order Details");
        ModifyMenuA(hSecond, static_cast<UINT>(i), MF_BYPOSITION | MF_POPUP | MF_STRING,
                    reinterpret_cast<UINT_PTR>(hPopup), "&Portfolio Analysis");
        return;
    }
}
