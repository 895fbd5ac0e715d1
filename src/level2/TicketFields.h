// The Level II ticket's fields by route, sub-route and order type: the route list, the sub-route
// list, the order-type list and every field that follows the order type (time in force, volume
// type, reserve, stop, trail, discretion and peg field, preferred market maker, display mode,
// route option lists, selective routes), the small setters the window uses and a montage click.
// Dependency rule: includes <windows.h>, the view kit and the links' route table; never frame
// headers.
#ifndef KD_LEVEL2_TICKETFIELDS_H
#define KD_LEVEL2_TICKETFIELDS_H

#include <windows.h>

#include <string>

#include "links/Routes.h"
#include "viewkit.h"

struct tdLevel2Data;
struct TradeDefaults;

// Mode bits of SetupTicketFieldsForOrderType.
enum : unsigned {
    TICKET_RESET = 0x01,        // rebuild the route list, fields back to the trade defaults
    TICKET_ROUTE = 0x02,        // the route changed
    TICKET_ORDER_TYPE = 0x04,   // the order type changed
    TICKET_DISPLAY = 0x20,      // relabel the display field
    TICKET_SUB_ROUTE = 0x40,    // the sub-route changed
    TICKET_PRICE_FIELD = 0x80,  // re-decide whether the price field is enabled
};

// A field's or label's text set, or left alone when it reads so already: setting a text draws
// the control again and, in an edit field, tells the window the text changed.
void SetTicketFieldText(HWND hWnd, int nId, const char* pszText);

// The ticket's set-up: 0 done (or nothing to do), -1 when the route and sub-route name no entry.
int SetupTicketFieldsForOrderType(HWND hWnd, HVIEW hView, unsigned uMode);
// The same over the trade-in account's route list (no route list rebuild; nothing when empty).
int SetupTradeInTicketFields(HWND hWnd, unsigned uMode, tdLevel2Data* d, int nSymbolIndex, const char* pszAccount);

void SetTicketPrice(HWND hWnd, tdLevel2Data* d, const char* pszText, int nSymbolIndex, double dValue);
int SetTicketOrderType(HWND hWnd, tdLevel2Data* d, const char* pszText, int nIndex, bool bFallBack);
void SetBidOfferOption(HWND hWnd, tdLevel2Data* d, bool bOn);
void SetShortOption(HWND hWnd, tdLevel2Data* d, bool bOn);
void ReadTicketCaptionState(HWND hWnd);
int FillRouteOptionLists(HWND hWnd, int nRoute, int nOrderType, bool bKeepSelection, bool bShow);
// The route option lists of a trade-in account: the option text of the trade-in route entry
// nRoute for nSubRoute, filled from the account's own route records in the store; with lSize the
// window is sent WM_SIZE. 0 when the window has no such entry or the account no store id.
int FillTradeInCodeBoxes(HWND hWnd, int nRoute, int nSubRoute, bool bKeepSelection, bool bHide, LPARAM lSize,
                         const char* pszAccount);
// Whether the window's trade-in account (when one is selected, else pszAccount) may sell short
// (ACCOUNT_ALLOWS_SHORT) or name a preferred market maker (ACCOUNT_ALLOWS_MMID_PREF); false for
// another permission.
enum { ACCOUNT_ALLOWS_SHORT = 32, ACCOUNT_ALLOWS_MMID_PREF = 8192 };
bool AccountAllowsForOrder(const char* pszAccount, HWND hWnd, int nPermission);
// The first default record (flag 0x10) of a code among an account's route records in the store:
// 1 with *pOut filled, else 0.
int FindAccountDefaultRouteRec(const char* pszAccount, int nCode, struct tdDbCodeRec* pOut);
void SetStopFieldLabel(HWND hWnd, int nRoute);
int FillSelectiveRouteBoxes(HWND hWnd, int nRoute, int nSymbolIndex, const TradeDefaults* pDefaults);
int GetTicketSubRouteIndex(HWND hWnd, int nRoute);
// For a ticket opened from a stored order (the spawn state's order index, moved into the window
// and cleared): the order's algorithm text ticks the selective routes named after pszKey, picks
// the strategy of its LABEL and puts the trigger quantity into 7008.
void RestoreTicketAlgoSelections(HWND hWnd, const char* pszKey);
// A click on the montage (notification 513): the column decides what goes into the ticket.
void OnMontageRowClick(HWND hWnd, int nCode, int nRow, int nColumnId, double dPrice1, double dPrice2,
                       long nSize1, long nSize2, const char* pszMaker);
// The maker text as the ticket takes it from a montage row: a lower-case fourth letter becomes
// 'A' ('A...'), 'D' ('I...') or 'I' ('R...'); upper-cased; option windows take "CBO", "ASE" and
// "PHS" for "CBOE", "AMEX" and "PHLX". pszOut holds 16 bytes.
void MontageMakerText(const char* pszMaker, bool bOptionWindow, char* pszOut);

// The ticket's route entries: the trade-in list when a trade-in account is chosen, else the
// route table. Index lookups by route and sub-route (none or empty: the first with the name).
int FindTicketRoute(HWND hWnd, const char* pszRoute, const char* pszSubRoute);
const tdRouteEntry* TicketRouteEntry(HWND hWnd, int nIndex);
// What the window's layout leaves to the route: the trigger quantity in the stop field's place,
// and the route option lists without content hidden in the open extended region.
void PlaceTicketFieldsByRoute(HWND hWnd, bool bRegionOpen);
// The selected text of a list ("" when none is selected), and an order type's position in an
// entry's list (-1 when absent).
std::string TicketListText(HWND hWnd, int nId);
int TicketOrderTypeIndex(const tdRouteEntry& e, const std::string& name);
// A price in the symbol's display format (cb bytes).
void FormatTicketPrice(int nSymbol, double dValue, char* pszOut, size_t cb);
// Whether the window offers sub-routes (its strategy box).
bool TicketOffersSubRoutes(HWND hWnd);

#endif
