// Portfolio and order and position pages: the entry points that the frame calls.
// Dependency rule: includes <windows.h> and toolkit headers; never frame headers.
#ifndef KD_PORTFOLIO_PORTFOLIO_H
#define KD_PORTFOLIO_PORTFOLIO_H
#include <windows.h>
int CountPendingOrders(int nCheck);
bool PortfolioActivatesAll();
#endif
