// Order-event subscriptions of the record store shared by the windows that list orders, and the
// filler of the dialogs' data-exchange failure record.
// Dependency rule: includes <windows.h>, the record store's and the toolkit's headers.
#ifndef KD_MONITOR_ORDERTASKS_H
#define KD_MONITOR_ORDERTASKS_H

#include <windows.h>

#include "KdfApi.h"
#include "toolkit/Wrappers.h"

// Subscribes a callback to the order events of one order (key 0: every order) with the window
// and the two user words (by convention the subscriber's table and its row, -1 for the whole
// table). The store's answer: a positive id, else its error code.
int InsertOrdersTask(int nKey, KDF_CALLBACK pfn, HWND hWnd, int nUser1, int nUser2, bool bReplay);
// Removes the order subscription that matches all five values.
int DeleteOrdersTask(int nKey, KDF_CALLBACK pfn, HWND hWnd, int nUser1, int nUser2);

// Fills the twelve fields of the record (the word at 20 is left as it was); null for null.
FieldBinding* InitFieldBinding(FieldBinding* p, int nKind, int nDirection, int nControlKind, HWND hDialog,
                               int nControlId, void* pText, int nValue, double dValue, int nLength,
                               int nMaxLength, double dLow, double dHigh);

#endif
