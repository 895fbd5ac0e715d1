// The older spread ticket's window (window kind 220, views 10807 and 10809): opening, the legs
// from the underlying's option series, the quotes and net price, validation and execution.
// Dependency rule: <windows.h> and the ticket data.
#ifndef KD_OPTIONS_SPREADTKTWND_H
#define KD_OPTIONS_SPREADTKTWND_H

#include <windows.h>

#include <stdint.h>

#include "options/ZedadiDivir.h"

enum { VT_SPREADTKT_OLD = 220 };

// Installs the window behind OpenSpreadTkt and FindOpenCxlRepSpreadTkt.
void InstallSpreadTktWindow();
// The window procedure of both views.
LRESULT CALLBACK SpreadTktWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// The ticket data of a ticket window, or null.
ZedadiDivirData* SpreadTktDataOf(HWND hWnd);

// Rebuilds the destination, type, time-in-force and chamber-code lists of every open ticket.
void RefreshSpreadTktRoutes();
// Rebuilds the four chamber-code groups of a ticket.
void FillChamberCodeCombos(HWND hWnd);
// Every open ticket window (kind 220).
int SpreadTktCount();
HWND SpreadTktAt(int n);

// The pieces the window is made of, for its tests.
// The strike list's item data: the strike in thousandths, rounded.
inline int32_t StrikeItemKey(double dStrike) { return (int32_t)(dStrike * 1000.0 + (dStrike < 0 ? -0.5 : 0.5)); }
// The quantity text with its "H" (x 100) and "K" (x 1,000) letters applied, in 64 bits: false
// for a text that is no number or a quantity beyond the int range.
bool NormalizeQuantityValue(const char* pszText, long long* pnOut);
// The net price of the ticket's legs from their composite bids and asks; false when an action
// text is neither a buy nor a sell (nothing shown then).
bool RecalcNetPrice(HWND hWnd);
bool ValidateSpreadTkt(HWND hWnd);
// The later of two legs that buy and sell the same option (a spread that trades nothing), or null.
const SpreadLeg* FindNullSpreadLeg(const SpreadOrderTemplate& o);
bool ReadLegFromTkt(HWND hWnd, SpreadLeg* pLeg, int nLeg);
bool ResolveLegSymbol(HWND hWnd, SpreadLeg* pLeg);
void ExecuteSpreadTkt(HWND hWnd);
// The quote callbacks (nUser: the ticket window): the underlying's quote (nSymbol its index) and
// a leg's (nLeg); each writes only the fields that changed.
int __cdecl UpdateSpreadTktQuote(intptr_t nUser, int, int, int nSymbol);
int __cdecl UpdateLegQuote(intptr_t nUser, int nLeg, int, int);

// A new underlying from the symbol combo: its list's selection or its edit text.
void ChangeTktSymbol(HWND hWnd, bool bFromList);
// The view's special-key handler: Enter or Tab in the quantity, the net price or the symbol.
BOOL CALLBACK SpreadTktKeyHook(HWND hControl, UINT uMsg, WPARAM wParam, LPARAM lParam);
// The colour of the tick indicator's triangle for a last tick (the background when unchanged),
// and of a quote static (CLR_INVALID: the default colour): last and bid by the last tick, change
// and percent change by the change.
COLORREF TickIndicatorColour(float fLastTick, COLORREF background);
COLORREF QuoteStaticColour(int nControlId, float fLastTick, float fChange);

// "Setup Trade Defaults": the trade defaults dialog over the ticket's own record with a title;
// its OK applies the record to the open windows. Answers the dialog's end code (1 OK).
typedef int (*SpreadTktDefaultsDialog)(HWND hTicket, struct TradeDefaults* pRecord, const char* pszTitle);
void SetSpreadTktDefaultsDialog(SpreadTktDefaultsDialog pfn);
// The program's dialog (the frame installs it).
int RunSpreadTktDefaultsDialog(HWND hTicket, struct TradeDefaults* pRecord, const char* pszTitle);

#endif
