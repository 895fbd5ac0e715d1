// The per-order subscriptions of the record store that the order tables keep: one per order
// that has a row, with the row as the second user word.
// Dependency rule: <windows.h> and the record store's header only.
#ifndef KD_MONITOR_ORDERSTASKS_H
#define KD_MONITOR_ORDERSTASKS_H

#include <windows.h>

#include "KdfApi.h"

// Subscribes the callback to the order's events (kind 1, key the store index) with the window,
// the table and the row; the store's result (above 0 when subscribed).
int InsertOrdersTask(int nOrderId, KDF_CALLBACK pfn, HWND hWnd, int nTable, int nRow, int nZero);
// Removes that subscription again: 0, or the store's error.
int DeleteOrdersTask(int nOrderId, KDF_CALLBACK pfn, HWND hWnd, int nTable, int nRow, int nZero);

#endif
