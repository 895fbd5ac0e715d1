// Batch and pairs trading: the entry points the frame calls.
// Dependency rule: includes <windows.h> and toolkit headers; never frame headers.
#ifndef KD_BATCH_BATCH_H
#define KD_BATCH_BATCH_H
#include <windows.h>
// Copies a trade-defaults record into a Batch Order window's data.
void ApplyBatchDefaults(HWND hWnd, const void* pRecord, bool bSameKindOnly);
// The command link's batch request: opens the screen (view type 202, sent and closed, for
// keep-open 0; 201 for 1) with the named batch and sets every row's action; 1 on success, 0 when
// the name is no bare file name or the open window shows another batch.
int OpenBatchForSymbolList(const char* pszBatch, const char* pszAction, int nKeepOpen);
// The New Window opener of view type 201.
HWND OpenBatchEntryView(HWND hParent, int nKind, void* pArg);
// Sets the order event handlers of the batch screens (after the landed users of the same
// events) and the parent window of the screens the command link opens.
void InstallBatchEntry(HWND hDefaultParent);
// The login reply: the cam lists are built again and the windows told.
void OnBatchLoginReply();
// The order host's hooks: order updates refresh the summary (every 192nd call, or at once).
void ThrottleBatchRefresh(HWND hWnd, bool bForce);
// The profile setup view's questions: a Batch Order window's own TradeDefaults record (its
// profile type byte set to 4) and a pairs window's, copied into *pTradeDefaults (a
// TradeDefaults); false when the window is none of that kind.
bool ReadBatchProfileRecord(HWND hWnd, void* pTradeDefaults);
bool ReadPairsProfileRecord(HWND hWnd, void* pTradeDefaults);
// The links' periodic work: the paced batch orders of this tick; and whether a batch order is
// being submitted (the order path's duplicate check reads it).
void SendQueuedBatchOrders();
bool IsBatchSubmitRunning();
#endif
