// The Portfolio window's messages about its pages' colours, fonts and saved state, and its
// background: what the window procedure hands on for 5007, 5044, 5062, 5096, 5240 and
// WM_ERASEBKGND.
// Dependency rule: includes <windows.h> and the view records only; never frame headers.
#ifndef KD_PORTFOLIO_PORTFOLIOWINDOWMSGS_H
#define KD_PORTFOLIO_PORTFOLIOWINDOWMSGS_H

#include <windows.h>

#include "toolkit/ViewRecords.h"

enum : UINT {
    UM_PORT_VIEWREFRESH = 5007, UM_PORT_COLOR_SETUP = 5044, UM_PORT_RESETPARAMS = 5062,
    UM_PORT_SAVESTATE = 5096, UM_PORT_TOP_COLORS = 5240, UM_PORT_SORT_FIELD = 5050, UM_PORT_SORT_ORDER = 5052,
};

// The window-wide colour and font block (the view's block takes it on 5007), its default (what a
// reset goes back to) and the settings record the next Portfolio window starts from.
tdViewParamsRec* PortfolioWindowColors();
tdViewParamsRec* PortfolioWindowDefaultColors();
tdViewSettingsRec* PortfolioDefaultSettings();

// 5007: the window-wide block into the view's block, its font face and size into the pages'
// blocks, and each page's colours applied to its table here and in its open standalone window
// (nTableId 0: every page, else the page of that table).
void RefreshPortfolioPageColors(HWND hWnd, int nTableId);
// 5044: the colour set-up of the page of the table (0: the selected page).
void OnPortfolioColorSetup(HWND hWnd, int nTableId);
// 5062: the window-wide block and every page's block back to their defaults, the fonts to the
// tables and the control bar, the colours applied again.
void ResetPortfolioPageColors(HWND hWnd);
// 5096: the settings record to the default one (keeping the default's window name) and the
// saved pages written (Open Positions by the window's name, the others by their layout names).
void SavePortfolioWindowState(HWND hWnd);
// 5240: the window-wide block into the view block of the top window of the z-order, this
// window's colours applied again.
void TakeTopWindowColors(HWND hWnd);
// 5050 and 5052: the Open Positions table sorted by the control bar's choice of column (by its
// header; "Quantity" stands for "Shares") and order, then by the symbol (by the account type
// when the symbol is the column chosen). Nothing without the table, the choice or the column.
void SortOpenPositionsByToolBar(HWND hWnd);
// The splitter bar (control 14495) between the tabbed pages and the Pending Orders pane, made
// when the program has the splitter class ("KDSizeBar"): kept 135 pixels below the window's top
// and 150 above its bottom. Null without the class.
const int IDC_PORT_SIZEBAR = 14495;
HWND CreatePortfolioSizeBar(HWND hWnd);
// The height of the Pending Orders pane under the bar: the client height below the bar after
// the bar was dragged (nBarSizeId the WM_SIZE wParam the bar sends), else nLastHeight.
int PendingPaneHeightFromBar(HWND hWnd, WPARAM wSizeParam, int nLastHeight);
// WM_ERASEBKGND: the background erased around the visible page tables and the tab control. 1.
LRESULT ErasePortfolioBackground(HWND hWnd, HDC hdc);

#endif
