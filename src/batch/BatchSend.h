// The batch send path: a Batch Entry window's rows into orders, one at a time or paced through
// the program-wide queue.
// Dependency rule: as BatchEntry.h, plus the order records.
#ifndef KD_BATCH_BATCHSEND_H
#define KD_BATCH_BATCHSEND_H

#include <windows.h>

#include <stdint.h>

struct TradeDefaults;
struct tdOrderFormRec;

// The four program-trading route codes of the issue count (installation setting; empty).
extern char g_aszBatchProgramRoutes[4][8];
// The current batch key (high half the batch, low half the sub-batch) and the runs so far.
extern int g_nCurrentBatchNumber;
extern int g_nBatchRunCount;

void SendBatch(HWND hWnd);
// 0 submitted or queued; -1 refused or cancelled; -2 queueing failed (the batch stops).
int SubmitBatchRow(HWND hWnd, int nRow, const TradeDefaults& td);
// Send Single Order: the focus row.
void SendSingleBatchRow(HWND hWnd);
// Pacing off: 0 when SubmitOrderForm sent it, -1 refused. Pacing on: the queue index, -1 when
// memory ran out. A null form: -1.
int QueueBatchOrder(HWND hOwner, const tdOrderFormRec* pForm, uint16_t wShort, int nOpposite);
int CancelQueuedBatchOrders(int nBatch);
// The price in the symbol's format (symbol index n), parsed into the form.
void SetBatchFormPrice(tdOrderFormRec* f, int n, double dPrice);
// The entries not yet taken; an entry's state (0 queued, 1 sent, 4 cancelled, 8 refused).
int BatchQueueCount();
int BatchQueueState(int nIndex);
// Cancel Last Batch: the current batch's queued orders cancelled and its 590 sent.
void CancelLastBatch(HWND hWnd);
// The two lines as a system message over the window, both logged.
void ShowBatchMessage(HWND hWnd, const char* pszLine1, const char* pszLine2);
// What submits a batch order (null: SubmitOrderForm): >0 sent, else refused.
typedef int (*BatchSubmitFn)(tdOrderFormRec* pForm, HWND hOwner, uint16_t wShort, int nOpposite);
void SetBatchSubmitter(BatchSubmitFn pfn);

#endif
