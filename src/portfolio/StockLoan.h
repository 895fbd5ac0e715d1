// The Stock Loan window (view 8101, view type 170): locate requests for short sales and the
// order server's locate status and position records in its three tables.
// Dependency rule: <windows.h>, the toolkit's records and the portfolio's own headers; the frame
// reaches the window through the opener it registers and the hooks of ToolkitHost.
#ifndef KD_PORTFOLIO_STOCKLOAN_H
#define KD_PORTFOLIO_STOCKLOAN_H

#include <windows.h>

#include <string>
#include <vector>

#include "portfolio/StockLoanRecs.h"

struct tdViewParamsRec;

// Opening modes: the standing window (frame message 8102), one request for one symbol (8121),
// the same with Auto Sell (8123).
enum { STOCKLOAN_STANDING = 0, STOCKLOAN_ONE_SHOT = 1, STOCKLOAN_ONE_SHOT_AUTOSELL = 2 };

// 1 when shown, 0 otherwise ("Max number Open Windows Reached..." past 60 views).
int OpenHedgeOrderEntry(HWND hParent, int nMode);
LRESULT CALLBACK HedgeWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
HWND FindStockLoanWindow();
// Opens the standing window when none is open and puts the symbol and shares in it; 0 when it
// still does not exist.
int ShowStockLoanForSymbol(int nShares, const char* pszSymbol);

// What modes 1 and 2 read from their caller (the Level II window): the symbol, the share text
// and the calling window's rectangle.
extern char g_szStockLoanSymbol[32];
extern char g_szStockLoanShares[16];
extern RECT g_rcStockLoanCaller;

// The window kind's current and default parameter blocks (the frame's Hedge blocks); without
// them the window keeps blocks of its own.
void SetStockLoanParamBlocks(tdViewParamsRec** ppCurrent, tdViewParamsRec** ppDefault);
// The order-event handler of 1421 and 1423 (a 1423 opens the standing window first).
void InstallStockLoan();
// The opener of view type 170 that the frame registers (nKind: the mode).
HWND OpenStockLoanView(HWND hParent, int nKind, void* pArg);
// Lays the entry fields and the visible tables out; with bKeepPosition false the window's
// position is remembered first.
void LayoutHedgeWindow(HWND hWnd, bool bKeepPosition);
// The third part of the caption under installation type 120: the firm's short sale approval
// hotline, the setting "ShortSaleHotline" of section [StockLoan] in "stockloan.ini" of the
// installation folder (at most 127 characters), or g_szShortSaleHotline when it has none.
extern const char* g_szShortSaleHotline;
std::string ShortSaleHotlineText();

// "sloan.slr" (the file name argument is ignored).
void LoadStockLoanFile(const char* pszIgnored, HWND hWnd);
void SaveStockLoanFile(const char* pszIgnored, HWND hWnd);
// The file's bytes into a parameter block and a StockLoanBlock: tagged ("V01" and a zero), the
// current 884-byte form, or the older 872-byte form converted. False when too short.
bool ParseStockLoanFile(const void* pBytes, size_t cb, tdViewParamsRec* pParams, StockLoanBlock* pBlock);
// The same on the file itself: a missing file gets the defaults (shares 100) and is written; a
// file that cannot be read leaves the blocks as they are (false). The writer does nothing in
// one-shot mode; it writes through a temporary name.
bool ReadStockLoanFile(tdViewParamsRec* pParams, StockLoanBlock* pBlock, const tdViewParamsRec* pDefault);
bool WriteStockLoanFile(const tdViewParamsRec* pParams, const StockLoanBlock* pBlock);
const char* const kStockLoanFileName = "sloan.slr";
const size_t kStockLoanFileBytes = 884;
const size_t kStockLoanOldFileBytes = 872;

// Locate requests. Type 0 a locate, 1 with Auto Sell, 2 cancel the hedge named by pszText, 3
// cancel the last hedge, 4 cancel all. 0 when useDefaults is set and "sloan.slr" cannot be read,
// else 1 (also when nothing was sent).
int SendHedgeOrder(const char* pszSymbol, int nShares, const char* pszText, int nCode, int nType, bool useDefaults,
                   HWND hOwner, const char* pszComment);
void SendHedgeAction(HWND hWnd);
void ImportLocateFile(HWND hWnd);

// One line of the locate import checked; the message text (with the file and row) when it is
// refused, else the symbol and quantity.
enum LocateLineResult { LOCATE_LINE_OK, LOCATE_LINE_SKIP, LOCATE_LINE_ERROR };
LocateLineResult ParseLocateImportLine(const char* pszLine, bool bTooLong, const char* pszFile, int nRow,
                                       char* pszSymbol32, int* pnQuantity, char* pszError, size_t cbError);
// Imports the file's lines without dialogs: every refusal text in order, and the symbols and
// quantities taken. False when the file cannot be opened.
struct LocateImport {
    std::vector<std::string> errors;   // the message texts, in file order
    std::vector<std::string> symbols;
    std::vector<int> quantities;
};
bool ReadLocateImportFile(const char* pszPath, LocateImport* pOut);

// The server's records (the account base holds them first).
void OnHedgeStatusMsg(const void* pRecord1421);
void OnHedgePendingMsg(const void* pRecord1423);
// The status text of a 1421 record ("(Good)", "(Cancel Request: 3)" ...).
void LocateStatusText(const tdLocateStatusRec& r, char* pszOut, size_t cbOut);

#endif
