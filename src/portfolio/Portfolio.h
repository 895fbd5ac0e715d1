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
// Empties the pending orders and message log tables and refreshes the P&L summary; then the
// given window's (or the Portfolio Analysis window's) pages, closed when bClose is set.
void ClearPortTables(HWND hWnd, bool bClose);
// The portfolio display option that layouts keep in each view's data (offset 124).
unsigned char PortfolioDisplayOption();
void SetPortfolioDisplayOption(unsigned char b);
#endif
