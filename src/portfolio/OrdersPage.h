// The Orders page: every order of the login account for the day, one ORDERSREC1 row each (the
// Orders table "OrdersWinTbl", control 6527, of the Portfolio window's Orders page and of the
// stand-alone Orders window, view type 44, dialog 13002). The service task EQ_OrdersSvcTask adds
// new orders on top and rewrites known ones in place as the record store publishes them; live
// rows follow their symbol's bid and ask through quote subscriptions that end with the order.
// Dependency rule: includes <windows.h>, the record store's header and portfolio records; never
// frame headers (the frame registers OpenOrdersWindow as the opener of view type 44).
#ifndef KD_PORTFOLIO_ORDERSPAGE_H
#define KD_PORTFOLIO_ORDERSPAGE_H

#include <windows.h>
#include <stdint.h>

#include "KdfApi.h"

struct ORDERSREC1;
struct tdWinTableRec;

enum {
    IDD_ORDERS_WINDOW = 13002,
    IDC_ORDERS_TABLE = 6527,
    VT_ORDERS_WINDOW = 44,
    // Posted to the window: sort by the column in wParam (lParam: the table's control id).
    UM_ORDERS_SORT = 1038,
};

// Row colour indexes (the Orders page colour set's entries 0 to 6).
enum {
    ORDERS_COLOR_PART = 0, ORDERS_COLOR_OVERNIGHT = 1, ORDERS_COLOR_DONE = 2, ORDERS_COLOR_REPLACED = 3,
    ORDERS_COLOR_WORKING = 4, ORDERS_COLOR_OTHER = 5, ORDERS_COLOR_STOP = 6,
};

// Fills the 464-byte row from the store order: the common columns (BuildPendingCommon), then the
// Orders columns. Always 0.
int BuildOrdersRec(const KDF_ORDER_REC* pOrder, ORDERSREC1* pRow);
// Copies the order's custom-field bytes into the row; the value texts go to the Cham columns the
// custom-field column map names.
void FillOrderCustomFields(ORDERSREC1* pRow, const KDF_ORDER_REC* pOrder);
// The tag-column filler: the row's custom-field codes (ChamValues, up to eight entries of
// category, value and a spare byte from the first non-zero byte) named by the login account's
// definition records; a category whose label took a tag column (OrderTagColumnOf) shows the
// value's text there. True when a Cham column changed.
bool FillOrderTagColumns(ORDERSREC1* pRow);
// The row colour index (0 to 6) of the order; hWnd is the window whose parent hosts the page.
int GetOrdersRowColor(HWND hWnd, const KDF_ORDER_REC* pOrder);

// The record-store service task of the Orders tables: nUser1 the table (tdWinTableRec*), nUser2
// the row (-1: the page-wide subscription). 0, or KDF_ERR_FAIL for a task without order, account
// or table.
int __cdecl EQ_OrdersSvcTask(KDF_TASK* pTask);
// Subscribes EQ_OrdersSvcTask to one order's record for its row; the store's result.
int InsertOrdersTask(int nOrderId, HWND hTable, tdWinTableRec* pTable, int nRow);
// The quote subscribers of an Orders row (nUser the table window, nKey2 the symbol index, nKey3
// the row).
int __cdecl OrdersQuoteTask(intptr_t nUser, int nKey1, int nSymbol, int nRow);
int __cdecl OrdersLegQuoteTask(intptr_t nUser, int nKey1, int nSymbol, int nRow);

// Order tests of the order pages.
bool IsSpreadOrder(const void* pRowCommon);
// The symbol of a delta-adjusted order's complex parent's stock leg; 1 found, else 0.
int EQ_GetDeltaAdj(const char* pszOrderNo, char* pszSymbol, int cchSymbol);

// The Orders window's special-key hook: WM_KEYDOWN and WM_SYSKEYDOWN give the global hot-key
// handler's answer when a saved ticket state of the key text exists, else 0 (logged "Hot Key Not
// Found"); other messages and keys that name no hot key 0.
int OrdersHotKeyProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// The Orders window.
LRESULT CALLBACK fnEQOrdersWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Opens the Orders window (mode 1: at 32, 37 with 624 x 473), or activates the open one; the
// window, or null.
HWND OpenOrdersWindow(HWND hOwner, int nMode);
HWND FindOrdersWindow();
// The table notifications of control 6527 (the code in the high word of WM_COMMAND).
void OnOrdersTableNotify(HWND hWnd, HWND hTable, int nCode);
#endif
