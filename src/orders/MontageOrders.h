// Order actions from the Level II montage: a row click fills the ticket, a double click selects
// the row's route or replaces the trader's own order at that row, hot keys bump a pending
// order's price, sweep the book and send orders by execution style across the rows. New orders
// go through SubmitOrderForm, replaces through SendOrder.
// Dependency rule: <windows.h>, the feed's Level 2 row and the table control; UI thread only.
#ifndef KD_ORDERS_MONTAGEORDERS_H
#define KD_ORDERS_MONTAGEORDERS_H

#include <windows.h>

struct Level2Entry;
struct tdWinTableRec;

// The book names a row may carry, as the preferred market maker of the ticket ("Archip" is
// "ARCA"); pszOut holds 16 bytes. Other names are copied as they are.
void MapBookName(const char* pszName, char* pszOut);
// Whether the row is the trader's own order: its name is "BUY", "SELL" or "SHORT" and the order
// number's tail. The tail (7 characters at most) into pszTail (8 bytes) when given.
bool IsOwnMontageRow(const Level2Entry& row, char* pszTail);

// A click on a bid or ask row: the price into the ticket's price (and stop) field, the name as
// the preferred market maker.
void ApplyMontageRowToTicket(HWND hWnd, const Level2Entry& row);
// A double click on a row of a bid or ask table: a replace of the own order at the row, else
// the route the row names.
void SetRouteByDoubleClick(tdWinTableRec* pTable, const Level2Entry& row);
// Replaces the own order of the table's focus row through the Bid/Offer ticket: 1 when the
// replace went out, 0 otherwise (also when the send path refused it).
int ReplaceOrderFromMontage(tdWinTableRec* pTable, const char* pszSymbol, bool bFromDoubleClick);
// Moves the price of the one own order focused in the window's bid and ask tables by the amount
// (0: through the Bid/Offer ticket): 1 when the replace went out.
int BumpReplaceOrder(HWND hWnd, const char* pszSymbol, bool bUp, float fAmount);
// Sweeps the other side's rows from the top over nLevels prices: the number of orders
// submitted, -1 when the sweep was refused or stopped.
int SweepOrder(HWND hWnd, bool bBuy, bool bSell, bool bShort, bool bKeepTotal, bool bRowSize, bool bEcnPass,
               bool bUnused, bool bMmPass, int nLevels);
// Orders by execution style over the side's rows in up to five passes: the number submitted,
// -1 when nothing could be sent.
int ExecuteStyleOrder(HWND hWnd, bool bBuy, bool bSell, bool bShort, bool bSpreadTotal, bool bRowSize, bool bEcnPass,
                      bool bMmPass, bool bSoesPass, bool bMmPass2, int nLevels, bool bOptionPass, bool bPreset);

// Closes every open position of the Portfolio window's Open Positions table, last row first, with
// a market order of its size (a buy for a short position), the order confirmation off for the
// run: the number of orders submitted.
int SubmitPositionOrders(HWND hWnd);

#endif
