// The ticket's field set-ups, its order form reader, its trade-defaults check and the window
// utilities the buttons, the symbol change and the account code call. Their least bodies live
// in TicketFieldsStandin.cpp until the ticket fields, the order validation and the window
// utilities land under these names.
// Dependency rule: <windows.h> only; the records are passed by pointer.
#ifndef KD_LEVEL2_TICKETFIELDSSTANDIN_H
#define KD_LEVEL2_TICKETFIELDSSTANDIN_H

#include <windows.h>

#include <string>

#include "viewkit.h"

struct tdLevel2Data;
struct tdOrderFormRec;
struct TradeDefaults;

// Set-up mode bits of SetupTicketFieldsForOrderType.
enum {
    TFS_ROUTE_LIST = 0x01, TFS_ROUTE = 0x02, TFS_ORDER_TYPE = 0x04, TFS_DISPLAY_LABEL = 0x20,
    TFS_SUBROUTE = 0x40, TFS_PRICE_FIELD = 0x80,
};

// ---- ticket fields ----
int SetupTicketFieldsForOrderType(HWND hWnd, HVIEW hView, unsigned uMode);
int SetTicketOrderType(HWND hWnd, tdLevel2Data* pData, const char* pszText, int nIndex, bool bFallBack);
void SetTicketPrice(HWND hWnd, tdLevel2Data* pData, const char* pszText, int nSymbolIndex, double dValue);
int GetTicketSubRouteIndex(HWND hWnd, int nRoute);

// ---- order validation ----
int BuildLevel2OrderForm(HVIEW hView, HWND hWnd, tdOrderFormRec* pDest, int nSell, int nShort);
// The collected text of the entries that name no route or order type ("" when all are valid).
std::string CheckTradeDefaultEntries(HWND hWnd, const TradeDefaults* pDefaults);

// ---- window utilities ----
void ResetTicketButtons(HWND hWnd, tdLevel2Data* d);
// The quote cache cleared (the symbol index kept) and every field marked for the next refresh.
void ResetTicketCache(HWND hWnd);
bool SetHiddenValue(HWND hWnd, const char* pszKey, const char* pszValue);
void AddSymbolToHistory(HWND hWnd, const char* pszSymbol);
int Level2AlgoSkinMode(HWND hWnd);
void PlaceCaveatEmptorButton(HWND hWnd);
void FocusSymbolBox(HWND hWnd);
// Hot buttons 1-16: their control ids (9064-9069, 9092-9097, 9106-9109).
int HotButtonNumber(int nControlId);   // 0 for other ids
int HotButtonControl(int nNumber);     // 0 for other numbers

#endif
