// The Level II ticket's order reader: the fields checked one after the other in a fixed order and
// turned into an order form, every refusal named before anything leaves; and the check of a
// window's trade defaults against the routes it can trade on.
// Dependency rule: includes <windows.h>, the view kit and the order records; never frame headers.
#ifndef KD_LEVEL2_TICKETVALIDATION_H
#define KD_LEVEL2_TICKETVALIDATION_H

#include <windows.h>

#include <string>

#include "viewkit.h"

struct tdOrderFormRec;
struct tdOrderExtRec;
struct TradeDefaults;

// Builds the form of the ticket into pDest: 1 when pDest holds a complete form, 0 when the order
// must not go out (the message due has been shown; pDest is then untouched). nSell is 0 for Buy
// and Cover, non-zero for Sell and Short; nShort non-zero for Short.
int BuildLevel2OrderForm(HVIEW hView, HWND hWnd, tdOrderFormRec* pDest, int nSell, int nShort);
// The program-wide work form the reader fills (what was read so far after a refusal).
extern tdOrderFormRec g_Level2WorkForm;

// Parses the price of a button caption ("Buy 10 1/2") from its first digit into the form's price
// and its whole and fraction parts: 0, or the parser's error code (no digit: 0, form unchanged).
int ParsePriceFromCaption(int nSymbolIndex, const char* pszText, tdOrderFormRec* pForm);

// Names the window's trade defaults whose route or order type the window cannot trade on, once
// the trading login is done and while the warnings are on. Gives the text shown ("" for none).
std::string CheckTradeDefaultEntries(HWND hWnd, const TradeDefaults* pDefaults);
// "Enable Trade Default Warnings": program-wide, on at start.
extern bool g_bTradeDefaultWarnings;

// 1 when the extension carries algorithm data; 2 when it carries a code text (0 otherwise, and
// for none). Both recompute the extension's flags first.
int OrderExtHasAlgoText(tdOrderExtRec* pExt);
int OrderExtHasCodeText(tdOrderExtRec* pExt);

// The expiration date dialog of GTC orders: the chosen date, -1 when cancelled. A spawned
// ticket presets its date; the reader clears the preset after each complete form.
int ShowExpirationDateDlg(HWND hOwner, int nDate, int nFlags);
extern int g_nPresetExpirationDate;

#endif
