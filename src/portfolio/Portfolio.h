// Portfolio and order and position pages: the entry points that the frame calls.
// Dependency rule: includes <windows.h> and toolkit headers; never frame headers.
#ifndef KD_PORTFOLIO_PORTFOLIO_H
#define KD_PORTFOLIO_PORTFOLIO_H
#include <windows.h>
int CountPendingOrders(int nCheck);
bool PortfolioActivatesAll();
// Re-evaluates every Pending Orders row whose symbol is known.
void RefreshPendingRows(HWND hWnd, int n);
// Replaces the "&Portfolio Analysis" entry of the menu's second pop-up by the pop-up of the
// position pages; nothing when the entry is missing (or is a pop-up already).
void BuildPortfolioSubmenu(HMENU hViewMenu);
#endif
