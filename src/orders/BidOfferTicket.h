// The Bid/Offer ticket (view 6944): a small modal ticket that takes a bid, offer or stop price
// for an order ticket (modes 0 to 2), or edits an existing order for a cancel/replace (modes 3
// to 6: one-click price moves, the other orders of the symbol, cancels and the change to
// market). It edits one order form and returns; it never sends a new order itself.
// Dependency rule: <windows.h>, the order records, toolkit, feed, links, portfolio, monitor,
// Level II and trade defaults headers; never frame headers.
#ifndef KD_ORDERS_BIDOFFERTICKET_H
#define KD_ORDERS_BIDOFFERTICKET_H

#include <windows.h>

#include <string>

#include "orders/TradeRecords.h"

struct PENDINGREC1;

// The one order form and order extension the ticket works on, process-wide: a replace from an
// order row fills them before the ticket opens and sends them after it closes. The form stays
// filled until its caller clears it; the caller clears the extension after a send.
// The form's kind is its bTicketMode byte: 5 a replace of one order, 6 a replace with the list
// of the symbol's other orders; the price whole part and fraction are anTailInt[0] and [1], the
// batch number nExtInt, the discretion value (amount + 20) fOffset.
extern tdOrderFormRec g_BidOfferForm;
extern tdOrderExtRec g_BidOfferExt;

enum {
    BO_MODE_BID = 0, BO_MODE_OFFER = 1, BO_MODE_STOP = 2,
    BO_MODE_REPLACE = 3, BO_MODE_REPLACE4 = 4, BO_MODE_BOTH_SIDES = 5, BO_MODE_AMEND = 6,
};
enum { BO_KIND_REPLACE = 5, BO_KIND_REPLACE_LIST = 6 };
// Messages to the ticket window (lParam 1 on the price moves: the Disc Amt field instead).
enum { BO_MSG_PRICE_UP = 6572, BO_MSG_PRICE_DOWN = 6573, BO_MSG_SHARES_UP = 6574, BO_MSG_SHARES_DOWN = 6575 };
// To the opener: a ticket of kind 5 or 6 has opened (wParam the ticket), or a ticket went (0).
enum { BO_MSG_OPENER_TICKET = 1026 };

// Opens the ticket over g_BidOfferForm beside hOpener in a mode, for the order number text
// (replace modes), bPendingTable telling "Chg to Market" to find the order in the Pending Orders
// table; on OK the price text (19 characters) goes into pszPrice (at least 20 bytes, may be null).
// 1 after OK, 0 after Close or when the ticket cannot open (also while a cancel/replace spread
// ticket is open).
int OpenBidOfferTicket(HWND hOpener, int nMode, const char* pszOrderNo, int bPendingTable, char* pszPrice);
// The order tickets' stop price (mode 2): the ticket runs over a copy of *pForm starting at
// fPrice; after OK the form's stop price is the one entered. Non-zero after OK.
int OpenBidOfferTicket(HWND hWnd, tdOrderFormRec* pForm, int nMode, float fPrice);

// The ticket window while one is open, else null.
HWND FindBidOfferTicket();

LRESULT CALLBACK BidOfferTicketProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK BidOfferHotKey(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// ---- price moves, checks and algorithm data (BidOfferChecks.cpp) ----
int CheckPriceLimitRange(HWND hWnd, float fPrice, float fDiscretion);
int CheckMaxOrderSize(HWND hWnd, int nShares, const char* pszSymbol);
bool CheckNumericShares(HWND hWnd, const char* pszShares, const char* pszPrice);
bool CheckTicketFields(HWND hWnd);
void UpdateBumpButtons(HWND hWnd);
void EnableBumpButtons(HWND hWnd, int bDisable);
// The user's bump increment of "TradeDefaults.def" (".25" when there is none).
std::string LoadBumpIncrement();
// Writes the increment shown in the ticket (6995) into "TradeDefaults.def".
void SaveBumpIncrement(HWND hWnd);
// The same with a given text; false when the file is missing or could not be replaced.
bool SaveBumpIncrementText(const char* pszIncrement);
void ProcessUserDefineBumpAmount(HWND hWnd, int nButton);
void FillSymbolOrderList(HWND hList);
bool LoadTicketAlgoLayout(HWND hWnd, const PENDINGREC1* pRow);
void SetTicketAmendMode(HWND hWnd, int bFlag);
int AddTicketAlgoData(HWND hWnd, const char* pszLabel);
int ReadTicketOrderRec(HWND hWnd);
// 1 built and interned, 0 nothing to build, -1 the record store refused the text (told).
int BuildTicketAlgoData();
int ApplyTicketAlgoParams(HWND hWnd);
void OnTicketAlgoParams(HWND hWnd);

#endif
