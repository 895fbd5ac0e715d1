// The P&L Summary's rows: one per symbol the user traded, summed over all orders of the record
// store from their order events, revalued on every quote of the symbol.
// Dependency rule: includes <windows.h>, the record store's, feed, toolkit and monitor headers.
#ifndef KD_MONITOR_PNLSUMMARYROWS_H
#define KD_MONITOR_PNLSUMMARYROWS_H

#include <windows.h>

#include <stdint.h>

#include "KdfApi.h"

enum { PNL_SUMMARY_TABLE = 9317, PNL_TASK_FAILED = 0x40000000 };

// The order-event callback (table-wide: key 0, row -1; one per order: key = order id, its row).
int __cdecl AggAggSvcTask(KDF_TASK* pTask);
// The quote task of a row: (table window, ignored, row, symbol index).
int __cdecl AggAggLvl1Task(intptr_t nTableWnd, int nIgnored, int nRow, int nSymbol);
// Drops every record-store task of the window's table and subscribes the table-wide task again.
int AG_AddOrdersTasking(HWND hWnd);
// The window's answer to the portfolio tables' clearing: stops the table's quote and record-store
// tasks, empties the table and zeroes the totals (all marked changed).
void ClearPnLSummaryTable(HWND hWnd);
// Subscribes the table-wide order task of a table window; the store's answer.
int InsertPnLSummaryTask(HWND hTable);
// Every row's "P&L" and "Shares" cell colours set again from its figures.
struct tdWinTableRec;
void RecolorPnLSummaryRows(tdWinTableRec* t);

#endif
