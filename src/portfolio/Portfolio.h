// Portfolio and order and position pages: the entry points that the frame calls.
// Dependency rule: includes <windows.h> and toolkit headers; never frame headers.
#ifndef KD_PORTFOLIO_PORTFOLIO_H
#define KD_PORTFOLIO_PORTFOLIO_H
#include <windows.h>
// The Portfolio window's pending rows (OrderLookups.h).
int CountPendingRows(int bHonour);
// "Bring to Front on App Activation" of the open Portfolio window (portfolio/PortfolioMenus.h).
bool IsBringToFrontOnActivate();
// Posts every Pending Orders row of the Portfolio window whose symbol is registered into the
// Level II books again.
void RefreshPendingRows(HWND hWnd, int n);
// Registers the portfolio's handlers of the order host's trade and position events.
void InstallPortfolioOrderHandlers();
// Replaces the "&Portfolio Analysis" entry of the menu's second pop-up by the pop-up of the
// position pages (BuildPortfolioViewMenu, PortfolioMenus.h); nothing when the entry is missing.
void BuildPortfolioSubmenu(HMENU hViewMenu);
// Empties the portfolio's tables and subscribes the page tasks again, or closes the Portfolio
// window (OrderLookups.h).
void ClearPortTables(HWND hWnd, bool bClose);
// Empties the table of the Pending Orders window (view type 41), its quote subscriptions with it.
void ClearPendingWindowTable();
// The quote pages' open-positions sections read the Portfolio window's Open Positions table:
// the number of symbols it holds (each once, in the table's order), -1 without the window; and
// the symbol at a place of that list (31 characters and the end) into a 32-byte buffer.
int PortfolioOpenPositionCount();
bool PortfolioOpenPositionSymbol(int nIndex, char* pszSymbol32);
// The portfolio display option that layouts keep in each view's data (offset 124).
unsigned char PortfolioDisplayOption();
void SetPortfolioDisplayOption(unsigned char b);

// ---- Temporary: the least Portfolio window (view type 40) until the portfolio pages land ----
// The page (its three tables and the "Orders" button whose menu holds the page commands; the
// same menu on the context-menu key) placed into a host window: the frame's view (type 40 as the
// Portfolio window, 41 as the Pending Orders window).
// The caption becomes "Pending Orders"; the page goes with the window.
void AttachPortfolioPage(HWND hHost);
// The page's tables (5957, 6527, 6526) already in a window (the Portfolio window's page tables):
// filled from the store, rebuilt on the order events and cancelled from, like the page's own;
// nothing when a page is open already. Released before the window goes.
void AdoptPortfolioPage(HWND hHost);
void ReleasePortfolioPage(HWND hHost);
// The page's command menu over an adopting window (at the screen point; -1, -1 from the keyboard).
void ShowPortfolioPageMenu(HWND hHost, int x, int y);
// Adds the Portfolio window's commands ("Setup Port Win Options", 8600) to its view menu: after
// "Print Tables" (5574) of the pop-up holding it; nothing when present or without that item.
void AddPortfolioMenuItems(HMENU hViewMenu);
// Temporary opener of the Portfolio window (view 11500, view type 40): the open one is
// activated. The window, or null when it could not be opened.
HWND OpenPortfolioAnalysis(HWND hParent);
HWND FindPortfolioAnalysis();
// The "Existing Portfolio Analysis Window" dialog (view 11700, frame command 3544): its modal
// result, 0 when its choice block or the view could not be made.
int ShowExistingPortfolioDlg(HWND hParent);
// A window of its own holding the page (where no frame opens views), or the open one.
HWND OpenPortfolioWindow(HWND hParent);
HWND FindPortfolioWindow();
// The window's "Warning Box" (group "Cancel All") and "Other Users" (group "Cancel &&
// Cancel/Replace") settings; read from the open window, off without one.
bool PortfolioWarningBox();
bool PortfolioOtherUsers();
void SetPortfolioCancelSettings(bool bWarningBox, bool bOtherUsers);
// The spinner sign the window took from the order ticket's default profile at its creation and
// from each profile applied to it since (message 2019).
bool PortfolioSpinnerUseSign();
// A command of the window's menu, as if chosen (the cancels of the pages).
void RunPortfolioCommand(int nCmd);
// The order host's events that change the order pages: the tables are rebuilt.
void OnPortfolioOrderEvent(int nEvent, const void* pRecord);
struct tdBigTradeRec;
// The window's Order Details table lists the stored orders until the first report's row comes;
// from then on it holds the reports' rows (BuildOrderDetailRow calls this before adding one).
void BeginPortfolioReportRows(HWND hWnd);
// Until the order server's order updates reach the record store: stores the order of a
// pending event's trade record and publishes it.
void StorePendingTrade(const tdBigTradeRec* pTrade);

// ---- The command link's calls ----
// The orders and order details tables of a Portfolio Analysis window written to a file of the
// current folder (an empty name: "%ld%ldOrd.csv" / "%ld%ldDET.csv" from the date and time,
// left in the buffer); 1 written, 0 without a window or a file (portfolio/PortfolioExports.cpp).
int ExportOrdersTable(HWND hWnd, char* pszName, int cchName);
int ExportOrderDetailsTable(HWND hWnd, char* pszName, int cchName);
// Appends the Portfolio Analysis pages to "%ld%ldEx.csv", the name left in the buffer (null
// window: the open Portfolio window's, without the export message).
int ExportPortfolioTable(HWND hWnd, char* pszName, int cchName);
// ---- Temporary: the command link's calls until the portfolio pages land ----
// Open position and pending size of a symbol over the Portfolio Analysis windows (0 for now).
int GetPositionForSymbol(const char* pszSymbol);
int GetPendingSizeForSymbol(const char* pszSymbol, int nFlag);
// The detail feed of an account on or off ("DETAILFEED:" lines go out through the command
// link's SendDetailFeedLine); the account it is on for, empty when off.
int SetDetailFeed(const char* pszAccount, int bOn);
const char* DetailFeedAccount();

// Order tests and look-ups of the order pages used by the cancels.
// True when the Pending Orders or Orders table of that caller holds more rows than it shows
// (PortfolioExports.h).
bool TableHasHiddenRows(int nViewType);
// Order look-ups of the cancels (OrderLookups.h): the highest batch number of the Order Details
// table (of the login user's rows with bUserOnly; 0 without rows, -1 without the window or its
// table), the batch of the last store order that carried one, and the facilitation test.
int GetMaxDetailBatchNo(bool bUserOnly);
inline int GetHighestUserBatchNo(bool bUserOnly) { return GetMaxDetailBatchNo(bUserOnly); }
int GetCurrentOrderBatchNo();
bool IsExtendedOrder(const char* pszOrderNo);
#endif
