// Batch and pairs trading: the entry points the frame calls.
// Dependency rule: includes <windows.h> and toolkit headers; never frame headers.
#ifndef KD_BATCH_BATCH_H
#define KD_BATCH_BATCH_H
#include <windows.h>
// Copies a trade-defaults record into a Batch Order window's data.
void ApplyBatchDefaults(HWND hWnd, const void* pRecord, bool bSameKindOnly);
// Temporary until the batch entry screen lands: opens the screen (view type 202 for mode 0, 201
// for mode 1) with the named batch and the action; non-zero on success, so far always 0.
int OpenBatchForSymbolList(const char* pszBatch, const char* pszAction, int nMode);
// The profile setup view's questions: a Batch Order window's own TradeDefaults record (its
// profile type byte set to 4) and a pairs window's, copied into *pTradeDefaults (a
// TradeDefaults); false when the window is none. Temporary: no window answers yet.
bool ReadBatchProfileRecord(HWND hWnd, void* pTradeDefaults);
bool ReadPairsProfileRecord(HWND hWnd, void* pTradeDefaults);
#endif
