// The rows that the order server's trade records and positions make on the Portfolio window's
// pages: Order Details (one DETAILREC per report), Order Summary (AGGREC rows merged per symbol,
// side, account and, unless combined, user, preference and route) and Open Positions (OPENREC rows
// per symbol, account type and day/overnight part); the pending rows posted into the Level II
// books again; the leg rows of complex orders re-expanded.
// Dependency rule: includes <windows.h>, the order records, the links' and the portfolio's own
// headers; never frame code (windows are found through the toolkit host).
#ifndef KD_PORTFOLIO_PORTFOLIOROWSBUILD_H
#define KD_PORTFOLIO_PORTFOLIOROWSBUILD_H

#include <windows.h>

#include "links/AccountDb.h"
#include "orders/TradeRecords.h"
#include "portfolio/PositionRows.h"

struct PENDINGREC1;

// Table controls of the pages and the messages between them.
enum {
    PORT_TABLE_PENDING = 5957, PORT_TABLE_ORDERS = 6527, PORT_TABLE_ORDER_DETAILS = 6526,
    PORT_TABLE_ORDER_SUMMARY = 6523, PORT_TABLE_OPEN_POSITIONS = 8816,
    UM_BATCHDETAILROW = 8521,   // wparam 0, lparam a DETAILREC with a batch number
    UM_ADDAGGROW = 6534,        // wparam 1 for an earlier day's order, lparam a DETAILREC
    UM_POSITIONRECORD = 6023,   // lparam a tdDbPositionRec for the Open Positions rows
    DETAIL_KIND_MONITOR = 31,   // BuildOrderDetailRow only fills the last-detail-row buffer
    POSITION_OPENED = 1068, POSITION_CLOSED = 1069,
};

// The options of the Portfolio window that the rows read, published from the window's options
// (FillAlert.dat and the options dialog) by PublishPortfolioOptions.
struct tdPortRowOptions {
    bool bCombineUsers = false;     // "Combine Fills w/ Diff Users"
    bool bCombinePrefs = false;     // "Combine Fills w/ Diff Prefs"
    bool bCombineRoutes = false;    // "Combine Fills w/ Diff Routes"
    bool bCombineSameSide = false;  // "Combine Same Side"
    bool bIntradayOnly = false;     // "Show Only IntraDay Orders"
    bool bHideParents = false;      // "Hide Parent Orders"
    bool bCombineDayOv = false;     // "Combine Day/Ov Positions"
    int nPnlCalc = 0;               // the P&L calculation preference: 0 books no closed gain
};
tdPortRowOptions& PortRowOptions();

// The table of a page: the descendant of the window with that control id, or null.
HWND FindPageTable(HWND hWnd, int nCtrlId);

// The Order Details row of a trade record (kinds 858 and 558 from the order server, 31 from the
// account monitor, which only reads the last-detail-row buffer); unless bNoInsert it goes to the
// pages (see the source).
void BuildOrderDetailRow(HWND hWnd, int nKind, int bNoInsert, const tdBigTradeRec* pTrade);
const DETAILREC* LastDetailRow();
// Adds the row to every open Order Details window (view type 45).
void AddDetailRowToWindows(const DETAILREC* pRow);
// Adds a row at the top of a window's Order Details table, honouring the window's detail filter
// (a row the filter holds back is not added, and the answer is still true). The symbol's full
// name and currency are filled when known, else the row's quote fills them once they arrive.
// False when the window has no such table (or one of another row layout) or the symbol does not
// register.
bool AddOrderDetailsRow(HWND hWnd, const DETAILREC* pRow);
// Hangs the Order Details quote callback (FillRowNameOnce) on the row's symbol, keyed by the
// table window, the physical row and the symbol index, and runs it once.
void SubscribeOrderDetailsQuote(HWND hTable, int nSymbol, int nRow);
// The window's detail filter (DETAIL_FILTER_*; 0 while none was set), which its Order Details
// filter commands set.
int OrderDetailsFilter(HWND hWnd);
void SetOrderDetailsFilter(HWND hWnd, int nFilter);
// The Order Details rows' quote callback: when the symbol's name is known the row's FullName and
// TradedCurrency are filled, the row written, and the row's subscription removed.
int __cdecl FillRowNameOnce(intptr_t hTable, int nIgnored, int nRow, int nSymbol);

// Order Summary rows: from a trade record (the account reload) and from an Order Details row
// (message 6534 of the pages); both merge through one routine.
void UpdatePositionRows(HWND hWnd, int nIgnored, const tdBigTradeRec* pTrade);
void BuildAggRec(HWND hWnd, int bEarlierDay, const DETAILREC* pRow);
// The same into one Order Summary table only (a window's own table, e.g. the Account Monitor's
// Avg. Price); hWnd is the window whose orders give an execution's missing price.
struct tdWinTableRec;
void UpdatePositionRowsOfTable(tdWinTableRec* pTable, const tdBigTradeRec* pTrade);
void BuildAggRecOfTable(tdWinTableRec* pTable, HWND hWnd, int bEarlierDay, const DETAILREC* pRow);

// The option columns of an Order Summary row (an option, or a symbol ending in '#': strike,
// " Call" or " Put", expiration when the row has none; the underlying when empty, also for a
// '~' symbol); 1, or 0 for a negative index.
int FillAggRecOptionFields(AGGREC* pRow, int nSymbol);
// The Order Summary row's quote (keyed by its table window, its physical row and the symbol
// index), run once at once: name, currency and option columns filled when empty, the current
// price and trading P&L kept up with the symbol's last price.
void SubscribeAggRecQuote(HWND hTable, int nSymbol, int nRow);
int __cdecl UpdateAggRecPrice(intptr_t hTable, int nIgnored, int nRow, int nSymbol);

// Open Positions rows from a position record (one or two rows by "Combine Day/Ov Positions").
void UpdateOpenPosition(HWND hWnd, int nIgnored, const tdDbPositionRec* pRec);
void BuildOpenPosRec(HWND hWnd, int nIgnored, const OPENREC* pRow);
// The order form of a ticket that closes the first selected position of the Portfolio window's
// Open Positions table: the absolute quantity, the cash account type for a "Cash" position, a buy
// for a short and a sell otherwise, a market order for the day at price 0, the symbol as the
// quote record spells it, its record type and listing market, the login user and account. The
// form's other fields are left as they are. False (the form untouched) without a selected row or
// when the symbol does not register.
bool BuildClosingOrderForm(tdOrderFormRec* pForm, HWND hPortfolio);

// The "Loading Account Details" pop-up that the account's details opened (its window and device
// context), and its closing once they are complete: the pop-up freed, the login's account
// reloaded into its Portfolio window, the account refreshed from the server while an Order
// Details window is open (RefreshCurrentAccount), and the pending rows posted into the Level II books again.
void SetLoadingPopup(HWND hPopup, HDC hDC);
void CloseLoadingPopup();

// Temporary: books the gain of a position that closed into the P&L summary (its overnight
// part code and day change with it).
void BookClosedPositionGain(HWND hPortfolio, double dGain, int nOvernight, double dChange);
double BookedClosedGain();
void ClearBookedClosedGain();

// Temporary: the value columns of an Open Positions row (current price, $Value, $Gain); also run
// on every quote of the row's symbol.
void ComputeOpenPosRow(HWND hTable, int nIgnored, int nRow, int nSymbol);


#endif
