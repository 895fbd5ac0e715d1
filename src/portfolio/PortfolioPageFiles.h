// The pages' record files and colours: the Orders, Pending Orders and Order Summary page records
// in keyed record files, the Open Positions page file, and each page's colour set-up of its table.
// Page records are read and written for the process (nFlag non-zero: the kind's page colour array
// and page parameters) or for a window (nFlag 0: the window's own blocks); the Open Positions
// reader takes the window as its third argument.
// Dependency rule: includes <windows.h> and toolkit headers; never frame headers.
#ifndef KD_PORTFOLIO_PORTFOLIOPAGEFILES_H
#define KD_PORTFOLIO_PORTFOLIOPAGEFILES_H

#include <windows.h>

struct tdViewParamsRec;

// "<name, 25 characters>.EQ441", record ".eq441": the 792-byte colour block (version 788) and the
// 228-byte page parameters. 1 when a record was read or written, 0 otherwise.
int LoadOrdersPage(const char* pszName, HWND hWnd, INT_PTR nFlag);
int SaveOrdersPage(const char* pszName, HWND hWnd, INT_PTR nFlag);
// "eq4color.tab" (10 entries) into table 6527 with the highlight, grid and focus colours of
// entries 7, 8 and 9; a table with rows is subscribed again so that its rows take the colours.
void ResetOrdersColors(HWND hWnd, const tdViewParamsRec* pColors);
// "<name>.EQ1" (written as ".eq1"; the same file), record "<name>.eq1": colours and parameters.
// The Pending Orders window passes the name ".EQ1" both ways.
int LoadPendingPage(const char* pszName, HWND hWnd, INT_PTR nFlag);
int SavePendingPage(const char* pszName, HWND hWnd, INT_PTR nFlag);
// "coloreq1.tab" (12 entries) into table 5957, the focus, grid and highlight colours.
void SetPendingColors(HWND hWnd, const tdViewParamsRec* pColors);
// "<name>.EQ6", record "<name>.eq6": the colour block only.
int LoadOrderSummaryPage(const char* pszName, HWND hWnd, INT_PTR nFlag);
int SaveOrderSummaryPage(const char* pszName, HWND hWnd, INT_PTR nFlag);
void SetOrderSummaryColors(HWND hWnd, const tdViewParamsRec* pColors);
// "<name>.eqa", a plain file: "V02" and a NUL, the colour block, a 12-byte count block (its third
// int the row count), the 80-byte page text and the 264-byte rows of table 8816. A file that does
// not read (a wrong version, a count below 0 or beyond the rows the file holds) is replaced by an
// empty one. The reader's third argument is the window.
int LoadOpenPosPage(const char* pszName, HWND hWnd, INT_PTR nWindow);
int SaveOpenPosPage(const char* pszName, HWND hWnd, INT_PTR nFlag);
void SetOpenPosColors(HWND hWnd, const tdViewParamsRec* pColors);
// Closed Positions and Order Details keep no page record of their own here.
int LoadClosedPosPage(const char* pszName, HWND hWnd, INT_PTR nFlag);
int SaveClosedPosPage(const char* pszName, HWND hWnd, INT_PTR nFlag);
void SetClosedPosColors(HWND hWnd, const tdViewParamsRec* pColors);
int LoadOrderDetailsPage(const char* pszName, HWND hWnd, INT_PTR nFlag);
int SaveOrderDetailsPage(const char* pszName, HWND hWnd, INT_PTR nFlag);
void SetOrderDetailsColors(HWND hWnd, const tdViewParamsRec* pColors);
// The tables of the pages marked for light colours (0x100): colour index 0 black on white, the
// highlighted row black on blue.
void ForceHighlightColors(HWND hWnd);

#endif
