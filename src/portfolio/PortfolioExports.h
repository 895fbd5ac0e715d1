// The Portfolio window's exports and account services: the CSV exports of its tables and pages,
// the export message window, the trade export request to the order server (message 865), the
// account list of "Vfm.acc", and the open/close bell and reject alerts beside its options file.
// Dependency rule: includes <windows.h>, portfolio records and toolkit headers; never frame headers.
#ifndef KD_PORTFOLIO_PORTFOLIOEXPORTS_H
#define KD_PORTFOLIO_PORTFOLIOEXPORTS_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

struct KDF_ORDER_REC;

// The trade export request (message 865, 300 bytes, zero-filled).
enum { MSG_TRADE_EXPORT = 865, MSG865_BYTES = 300 };
#pragma pack(push, 1)
struct MSG865 {
    int32_t nCode;          // 0: 1000
    int32_t nType;          // 4: 865
    char szDomain[16];      // 8: the login's domain
    char szAccount[16];     // 24: the current account
    int32_t nKind;          // 40: 20 for installation types 2, 96 and 128, else 0
    uint8_t abRest[256];    // 44
};
#pragma pack(pop)
static_assert(sizeof(MSG865) == MSG865_BYTES, "MSG865");
static_assert(offsetof(MSG865, nType) == 4, "MSG865.nType");
static_assert(offsetof(MSG865, szDomain) == 8, "MSG865.szDomain");
static_assert(offsetof(MSG865, szAccount) == 24, "MSG865.szAccount");
static_assert(offsetof(MSG865, nKind) == 40, "MSG865.nKind");

// Fills the request for the login and the installation type.
void BuildTradeExportRequest(MSG865* pMsg, int nInstallType);
// Sends it on the current account's slot: the send result, 0 without an account or slot.
int SendTradeExportRequest();
// The Trade Export page: for installation types 96 and 128 asks first ("Export current
// account's trades to file?"), then sends. The send result, 0 when the trader said no.
int RunTradeExportPage(HWND hWnd);

// The clock of the export names (date yyyyMMdd and time HHmmss); null restores the local time.
void SetPortfolioExportClock(void (*pfnClock)(SYSTEMTIME* pNow));
// "%ld%ld<suffix>" from the export clock.
void DefaultExportName(char* pszName, int cchName, const char* pszSuffix);

// The Orders (6527) and Order Details (6526) tables of the Portfolio window to a CSV file: the
// given name (at most 127 characters; a path or a name that is no bare file name is refused) or,
// empty, "%ld%ldOrd.csv" / "%ld%ldDET.csv", left in the buffer; a heading line, an empty line,
// then the table's text export. 1 written, 0 without the window, the table or the file.
// (ExportOrdersTable and ExportOrderDetailsTable, in portfolio/Portfolio.h.)

// The tabbed pages appended to "%ld%ldEx.csv" (the name left in pszName when given): every page
// with a tab, its caption upper-cased, then its table's rows or its summary controls' texts.
// With bReport the export message window names the file. 1, or 0 when the file cannot be opened.
int ExportPortfolioPages(HWND hWnd, char* pszName, int cchName, bool bReport);
// Every page with a table into one new text file, each under its caption; with bOpen the file is
// shown in the kit's editor window. 1, or 0 when the file cannot be created.
int ExportPagesToTextFile(HWND hWnd, const char* pszFile, bool bOpen);

// The export message window: "Portfolio Window Data Exported to File: %s" at the top, selected.
void ShowExportMessage(const char* pszFile);
HWND ExportMessageWindow();
INT_PTR CALLBACK ExportMessageDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);

// The account names of "Vfm.acc" (those beginning '#', '@' or '^' left out) into a combo box,
// in the file's order.
void LoadAccountList(HWND hCombo, bool bWorkOrderView);

// Alerts: whether the user's sound scheme gives the event a sound; the reject alert of an order
// (sound and/or message by the options); the open/close bell ("bell.wav"). A sound hook lets a
// caller (a test) hear what would play: kind 0 a file (the name), 1 a beep (the beep type).
bool SoundEventEnabled(const char* pszEvent);
void ReportRejectAlert(HWND hWnd, const KDF_ORDER_REC* pOrder);
void PlayOpenCloseBell(HWND hWnd);
typedef bool (*PortfolioSoundHook)(int nKind, const char* pszFile, UINT uBeep);
void SetPortfolioSoundHook(PortfolioSoundHook pfn);

// ---- row and column services of the pages ----
struct tdWinTableRec;
// The Order Summary table (6523) of the window: each displayed row coloured by its side text
// (field 1187): "B" 1, "BC" 4, another text of two or more characters 3, one character 2.
int ColorOrderSummaryRows(HWND hWnd);
// The P&L cells of a Closed Positions row (fields 1328 day and 1172 total, each when asked):
// colour index 1 positive, 2 negative, 0 zero. The values are the row's day and total values.
void SetPnlCellColors(double dDay, double dTotal, tdWinTableRec* pTable, int nRow, bool bDay, bool bTotal);
// A summary value published as the last price of a pseudo-symbol ("MMTOTALPL" ...): the open
// takes it while unset, the high and low follow; the symbol's subscribers are told. The
// subscribers' answer, or the symbol index when it is not positive.
int PublishValueAsSymbol(const char* pszName, double dValue);
// The order number (row bytes 16 on) of a pending row: with a table id or without a number, the
// window's table (by display position for the Portfolio window, else its first selected row;
// with no row selected but rows present "Please Select an Order from the Pending Table First");
// with only a number, the selected rows of the Pending Orders, Portfolio and Account Monitor
// windows. True when a row was found; the row's bytes go to pRow (cbRow bytes).
bool FindPendingOrderRow(HWND hWnd, int nTableId, const char* pszOrderNo, void* pRow, int cbRow, bool bPortfolioOnly);
// The page's extra controls (145 and its companions) shown or hidden by parameter byte 112.
void ShowPageExtraControls(HWND hWnd, int nShow);
bool IsEmptyRect(int a, int b, int c, int d);
// Before a cancel-all: true when the first window of the view type shows fewer rows of a pending
// (5957) or orders (6527) page than it holds: the Portfolio window (40) its current tab's page, a
// Level II window (60) any of them, another window the page whose own window it is.
bool TableHasHiddenRows(int nViewType);
// Items 8642 "Redisplay Fill Alert Window" and 8643 "Redisplay System Msg Window" greyed while
// the classic alert window option is on (the window's menu in free-windows mode, else hMenu).
void EnableRedisplayMenuItems(HWND hWnd, HMENU hFrameMenu, bool bClassicAlert);

// The "Loading Account Details" notice (caption "Loading"), made once on the frame's monitor
// while the account's details arrive; the account load's end (CloseLoadingPopup) frees it.
void ShowLoadingNotice();
HWND LoadingNoticeWindow();

// The account refresh: unless the current account is being refreshed already (account flag
// kind 3), its orders in the account base are emptied, its details asked for again (506) and
// the flag set. 0 when it was being refreshed, else the flag's result.
int RefreshCurrentAccount();
// The account's automatic refresh (account flag kind 4), which needs an open Portfolio window:
// off clears the flag, on sets it and refreshes the current account. The flag's result; 0
// without a Portfolio window.
int SetAccountRefresh(const char* pszAccount, bool bOn);

// The Account Monitor's orders rows' quote callback (user: the table window; key 2 the row,
// key 3 the symbol index): the full name and traded currency once the symbol's name is known,
// the effective bid and ask (0 for an order no longer working, status above 1); a done row whose
// name is known loses its subscription.
int __cdecl AccountMonitorOrderQuote(intptr_t hTable, int nIgnored, int nRow, int nSymbol);

// The record-store tasks of every open Order Details window's table (6526) stopped.
void StopOrderDetailsTasks();

#endif
