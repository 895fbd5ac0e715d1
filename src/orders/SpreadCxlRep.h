// Cancel/replace of spread orders from the order pages.
// Dependency rule: <windows.h> and the rows of the order pages.
#ifndef KD_ORDERS_SPREADCXLREP_H
#define KD_ORDERS_SPREADCXLREP_H
#include <windows.h>

struct tdOrderRowCommon;
struct SpreadOrderEntry;
struct ZedadiDivirOrder;
// Changes a spread order to market (bMarket) or opens its cancel/replace ticket.
void CancelReplaceSpreadOrder(HWND hWnd, const tdOrderRowCommon* pRow, const SpreadOrderEntry* pSpread, bool bMarket);
// Reads a spread's template for a replace: the order marked a replace, the values it replaces
// kept as its old ones, and today's spread id. Returns the old net price.
double LoadSpreadForReplace(HWND hWnd, const char* pszTemplate, ZedadiDivirOrder* pOrder, char* pszId, int cchId);
#endif
