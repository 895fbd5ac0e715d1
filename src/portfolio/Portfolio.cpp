// Temporary: no Portfolio Analysis window exists yet, so nothing is pending.
#include "portfolio/Portfolio.h"
int CountPendingOrders(int) { return 0; }
bool PortfolioActivatesAll() { return false; }
void RefreshPendingRows(HWND, int) {}
