// Cancel/replace of spread orders from the order pages.
// Dependency rule: <windows.h> and the rows of the order pages.
#ifndef KD_ORDERS_SPREADCXLREP_H
#define KD_ORDERS_SPREADCXLREP_H
#include <windows.h>

struct tdOrderRowCommon;
struct SpreadOrderEntry;
// Changes a spread order to market (bMarket) or opens its cancel/replace ticket.
void CancelReplaceSpreadOrder(HWND hWnd, const tdOrderRowCommon* pRow, const SpreadOrderEntry* pSpread, bool bMarket);
#endif
