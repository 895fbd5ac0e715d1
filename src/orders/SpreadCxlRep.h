// Cancel/replace of spread orders from the order pages.
// Dependency rule: <windows.h> and the rows of the order pages.
#ifndef KD_ORDERS_SPREADCXLREP_H
#define KD_ORDERS_SPREADCXLREP_H
#include <windows.h>

struct tdOrderRowCommon;
struct SpreadOrderEntry;
struct ZedadiDivirData;
// Changes a spread order to market (bMarket) or opens its cancel/replace ticket.
void CancelReplaceSpreadOrder(HWND hWnd, const tdOrderRowCommon* pRow, const SpreadOrderEntry* pSpread, bool bMarket);
// Reads a spread's template for a replace into a cancel/replace ticket data (cleared first)
// and finds today's spread id of its legs. Returns the old net price.
double LoadSpreadForReplace(HWND hWnd, const char* pszTemplate, ZedadiDivirData* pData, char* pszId, int cchId);
#endif
