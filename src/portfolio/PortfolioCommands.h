// What the trader does on the Portfolio window's pages: the nine pending-order hot buttons, the
// page tables' notifications and popup-menu commands, the Open Positions colour presets and the
// option exercise, the fill alerts, and the "Existing Portfolio Analysis Window" dialog.
// Dependency rule: includes <windows.h>, portfolio records and toolkit headers; never frame headers.
#ifndef KD_PORTFOLIO_PORTFOLIOCOMMANDS_H
#define KD_PORTFOLIO_PORTFOLIOCOMMANDS_H

#include <windows.h>

#include <string>
#include <vector>

struct tdWinTableRec;
struct tdViewParamsRec;
struct tdOrderFormRec;
struct KDF_ORDER_REC;

// ---- hot buttons (controls 9110 to 9118) ----
enum { IDC_HOT_BUTTON_FIRST = 9110, IDC_HOT_BUTTON_LAST = 9118 };
// The action words of a hot button's saved state ("BUT+%d"): the price offset (down and up, the
// amount at byte 520), to the bid, to market, to the ask, to the last price.
enum {
    HOTBTN_WORD_OFFSET_DOWN = 82, HOTBTN_WORD_OFFSET_UP = 83, HOTBTN_WORD_BID = 84, HOTBTN_WORD_MARKET = 85,
    HOTBTN_WORD_ASK = 86, HOTBTN_WORD_LAST = 87,
};
// Runs hot button nButtonId (9110-9118) on the selected row of the window's pending table
// (nTableId, 5957 when 0): the row re-priced and replaced, or turned to market; each refusal
// shows its text in the system message window and sends nothing.
void RunPortfolioHotButton(HWND hWnd, int nButtonId, int nTableId);
// A spread's net price moved by a hot button's offset: a credit (below 0) by its amount, its
// sign kept.
double MoveSpreadNetPrice(double dNetPrice, float fOffset);
// The nine default buttons saved where a button has no state (all nine rewritten over states of
// an older form); the window's buttons labelled and coloured from their states (an undefined one
// emptied and hidden).
void WriteDefaultHotButtons();
void LoadPortfolioHotButtons(HWND hWnd);
// The bar of the window of a view type (40 Portfolio, 41 Pending Orders) shown or hidden by the
// "Show Hot Buttons" option (uHotButtonFlags: 0x4 the option, 0x1 shown); buttons without a
// caption stay hidden. ShowHotButtonBarOf does it for a given window.
void ShowHotButtonBar(int nViewType);
void ShowHotButtonBarOf(HWND hWnd, int nViewType);
// Load and show again, then WM_SIZE (the Portfolio window also grows or shrinks by one pixel in
// turn, so that it lays itself out again). RefreshPortfolioHotButtons does both windows, or only
// the Pending Orders window.
void RefreshHotButtons(int nViewType);
void RefreshPortfolioHotButtons(bool bPendingOnly);
// Every button with a caption, in control order, 59 by 22 pixels, 62 apart from the origin; the
// table under a shown bar starts at y kHotButtonBarHeight.
enum { kHotButtonWidth = 59, kHotButtonHeight = 22, kHotButtonGap = 3, kHotButtonBarHeight = 25 };
void LayoutHotButtons(HWND hWnd);
void LayoutHotButtons(HWND hWnd, POINT origin);
// True while a button of the window with a caption is shown; the flag of the last shown bar.
bool HotButtonBarShown(HWND hWnd);
bool AnyHotButtonDefined();
// True when the route (and sub-route) of the login account lists "MKT" among its order types.
bool RouteAllowsMarket(const char* pszRoute, const char* pszSubRoute);

// ---- page tables ----
// Posted to the Portfolio window on a header double-click: wparam the column, lparam the table.
const UINT UM_PORT_SORT_COLUMN = 1038;
// The page tables' one notification callback: (window, ignored, code << 16 | table id, data).
int HandlePageTableNotify(HWND hWnd, int nIgnored, int nCodeAndTable, LPARAM lData);
// One popup-menu command of a page table; true only for a table command the table carried out.
bool HandlePageMenuCommand(HWND hWnd, tdWinTableRec* pTable, const char* pszSymbol, int nTableId, int nCommand,
                           int nCancelScope);
// The Open Positions page's own commands: 5905 "Basic Colors", 5906 "Extended Colors", 7778
// "Exercise Option"; the others go to HandlePageMenuCommand with cancel scope 40.
void HandleOpenPosCommand(HWND hWnd, tdWinTableRec* pTable, int nCommand);
// Writes preset 5905 or 5906 into a colour block (COLORREF slots); false for another command.
bool SetOpenPosColors(tdViewParamsRec* pBlock, int nPreset);
// The exercise form that "Exercise Option" fills before the "Exercise Options" dialog runs.
extern tdOrderFormRec& g_ExerciseOrderForm;
// The "Exercise Options" dialog over that form (view 7782): its modal result, 0 when not shown.
int ShowExerciseDlg(HWND hParent);
// The header line of a printed page table: "<domain> - MM/DD/YYYY".
std::string PageTablePrintHeader(const char* pszDomain, const struct tm& day);
// A page window's print commands without a control: 5574 "Print Tables" and 9017 print the
// table of the control id ("Data Table Contents" under today's header line); 5303 "Print
// Bitmap" opens the shared print dialog over the window (the frame's, through the host; logged
// without one). True when the command was one of them.
bool PrintTableContents(HWND hWnd, int nTableId, int nCommand);
// The "&Print" item of the first menu of the window's view menu (or of its own menu bar) becomes
// a popup: "&Print Bitmap" (5303), "&Print Tables" (9017), "&Save Bitmap File" (5469). Nothing
// when no item there begins "&Print" or the item is a popup already.
void AddPrintSubmenu(HWND hWnd);
// The Portfolio window's page tables printed after one print dialog (one copy, no page numbers,
// no selection, no print to file), each under today's header line and its page caption.
// The number of tables printed.
int PrintAllPageTables(HWND hPortfolio);
// The print dialog PrintAllPageTables shows (the system's when null: tests put theirs).
void SetPageTablesPrintDialog(BOOL(WINAPI* pfn)(void* pPrintDlgA));
// One print dialog (pfnDialog, or the system's when null; PD_* flags added to the above), then
// each table as "Data Table Contents" under its title; the number printed (0 when cancelled).
struct tdWinTableRec;
int PrintTitledTables(HWND hOwner, const std::vector<std::pair<tdWinTableRec*, std::string>>& tables, DWORD dwFlags,
                      BOOL(WINAPI* pfnDialog)(void* pPrintDlgA));

// The Orders page's tag columns ("Cham1" to "Cham20", 5101-5120) named by the login account's
// tag records, in the window's Orders table (6527); a name past the twentieth takes no column.
void SetupOrderTagColumns(HWND hWnd);
// The number (1 to 20) of the column a tag name took, 0 for none.
int OrderTagColumnOf(const char* pszName);
// For every open Portfolio and Orders window.
void RefreshOrderTagColumns();

// ---- fill alerts ----
// Raises the fill alert for an order record; bFromAccountMonitor for the account monitor's row
// builder (reported only with "Apply to Account Monitor").
void ReportFill(HWND hWnd, const KDF_ORDER_REC* pOrder, bool bFromAccountMonitor);
// The fill text of an order record by installation type, "SOLD SHORT" for a short sale.
std::string FormatFillText(const KDF_ORDER_REC& o, int nInstallType);
// The texts the alert windows show, newest last for the alert window, newest first for the
// classic list ("FILL MESSAGE:Double Click to Delete Message - Esc/Enter/Space to Close").
const std::vector<std::string>& FillAlertLines();
HWND ClassicFillListWindow();
// "Redisplay Fill Alert Window": shows the alert window again (made again with its texts when
// it was closed), the single-line display or the multi-line one.
void RedisplayFillAlert(bool bSingleLine);
HWND FillAlertWindow();   // the shown alert window ("FILL ALERT:" or "FILL MESSAGE:"), or null
// The two alert windows on the one list of fills (made when first asked for).
class CAlertWnd;
class CFillAlertDlg;
CAlertWnd* FillMessagesWindow();
CFillAlertDlg* FillAlertDialog();
void FreeFillAlerts();    // program end: the windows go, their settings files are written
int FillSoundsPlayed();   // fill sounds (or beeps) since the last reset
void ResetFillAlerts();   // empties the lines and the fills, ends the classic list and the windows

// ---- the "Existing Portfolio Analysis Window" dialog (view 11700) ----
enum { IDD_EXISTING_PORTFOLIO = 11700, IDC_EXISTING_LIST = 101, IDC_EXISTING_DELETE = 5148 };
// (ShowExistingPortfolioDlg, the frame's entry, is in portfolio/Portfolio.h.)
LRESULT CALLBACK ExistingPortfolioDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);

// The window the Portfolio window opened (view 11500), or null; the window's opener answers 1
// when it is open (also when it already was), 0 when it could not be opened.
int OpenPortfolioView(HWND hParent);
// The last sort request the window took (message 1038): column and table, -1 before any.
struct PortfolioWindowState {
    int nColumn;
    int nTableId;
};
PortfolioWindowState LastPortfolioSortRequest();
// The portfolio name chosen in the dialog (upper case), empty before any.
const char* CurrentPortfolioName();

#endif
