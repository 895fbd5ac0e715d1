// The short sale warning (view 9650, "Short Sell Notice"): the trader affirms the stock locate of
// a short sale and names the lending firm, a point of contact and a telephone number, typed in or
// chosen from the firms used before ("SSFirms.txt" in the installation directory).
// Dependency rule: <windows.h>, the C runtime, toolkit headers and the orders headers only.
#ifndef KD_ORDERS_SHORTSALEWARNING_H
#define KD_ORDERS_SHORTSALEWARNING_H

#include <windows.h>

#include "orders/TradeRecords.h"

// Clears FORM_TICKET_LOCATE_OK, runs the notice modally over hParent and, when the trader
// affirmed, copies firm, contact and phone into the form's locate texts and sets the flag again:
// true then. False on Cancel, the close box, or when the view cannot be shown (a box says so).
bool ShowShortSaleWarning(HWND hParent, tdOrderFormRec* pForm);

// The firm list of the notice's combo box (one allocated entry per item, freed with the list).
// Reads "SSFirms.txt" into the combo box (nothing when the file is missing), the first selected.
void ReadShortSellFirms(HWND hCombo);
// Rewrites "SSFirms.txt" with the combo box's entries in list order; an empty list leaves the
// file as it was; a file that cannot be written shows a box and keeps the file as it was.
void WriteShortSellFirms(HWND hCombo);
// Frees every entry of the combo box and empties it.
void FreeShortSellFirms(HWND hCombo);

// The file's name (in the current directory, the installation directory).
extern const char kShortSellFirmsFile[];

#endif
