// What the order path reads of a Level II window's ticket: the trade-in account chosen in the
// window and its route list, the window's market-maker code text, and the program-wide focus
// flag. An open Level II window answers from its own data: the trade-in account is the one its
// account box 6694 names when enabled and other than the login account. Other windows answer
// from what SetLevel2TicketState recorded for them (the order path's tests set it); a window
// without a record has no trade-in account, no list and no code text.
// Dependency rule: includes <windows.h> only; route entries are passed as opaque blocks.
#ifndef KD_LEVEL2_LEVEL2TICKET_H
#define KD_LEVEL2_LEVEL2TICKET_H

#include <windows.h>

struct tdRouteEntry;
struct tdOrderFormRec;

// The trade-in account selected in the window into pszOut (16 bytes); false when none.
bool GetTradeInAccount(HWND hWnd, char* pszOut);
// Whether the window holds a trade-in route list at all.
bool HasTradeInRouteList(HWND hWnd);
// Copies the entry of the route from the window's trade-in route list; false when the window has
// no list or the route is missing from it.
bool FindTradeInRoute(HWND hWnd, const char* pszRoute, tdRouteEntry* pOut);
// The code text of the window's Level II data; "" when the block is not readable.
const char* GetLevel2CodeText(HWND hWnd);
// The chosen route option codes of the window's six code lists into the form's code slots 1 to 6
// (code x 65536 + value): a shown list gives its selection, a hidden one with items its code's
// default record (the trade-in account's store records, or the login account's own). 0; -1
// without form or window.
int ReadCodeBoxes(tdOrderFormRec* pForm, HWND hWnd);
// Set while a Level II window keeps the focus after an order (the send path then leaves the
// focus where it is).
extern bool g_bLevel2FocusFlag;

// The recorded state of one window (null account: none; null routes: no list). The route entries
// are copied (nRoutes entries of 4,292 bytes). A null window clears every record.
void SetLevel2TicketState(HWND hWnd, const char* pszTradeInAccount, const tdRouteEntry* pRoutes,
                          int nRoutes, const char* pszCodeText);

#endif
