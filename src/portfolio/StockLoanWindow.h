// What the Stock Loan window's own files share: its tables, blocks and state.
// Dependency rule: as StockLoan.h.
#ifndef KD_PORTFOLIO_STOCKLOANWINDOW_H
#define KD_PORTFOLIO_STOCKLOANWINDOW_H

#include <windows.h>
#include <commdlg.h>

#include "portfolio/StockLoanRecs.h"

struct tdWinTableRec;
struct tdViewParamsRec;

// The open window's table of control id 8100, 8114 or 8115, or null.
tdWinTableRec* StockLoanTable(int nCtrlId);
// The open window's parameter block (the colours its rows take), or null.
const tdViewParamsRec* StockLoanParams();
bool IsStockLoanOneShot(HWND hWnd);
// Enables the Close item of the window's system menu, or greys it.
void EnableHedgeClose(HWND hWnd, int nEnable);

// The import's open-file dialog (GetOpenFileNameA unless a test put its own picker).
typedef BOOL (*LocateFilePicker)(OPENFILENAMEA*);
void SetLocateFilePicker(LocateFilePicker pfn);
bool PickLocateImportFile(OPENFILENAMEA* pOfn);

#endif
