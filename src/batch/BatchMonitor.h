// The Batch Monitor (view 8500, window kind 190): the login account's batches as a tree (batch
// name, run, sub-batch), the orders of the chosen node with their summary, and the commands that
// cancel, unwind or complete a batch.
// Dependency rule: as BatchEntry.h, plus the common controls.
#ifndef KD_BATCH_BATCHMONITOR_H
#define KD_BATCH_BATCHMONITOR_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

struct tdBigTradeRec;
struct BatchCompleteMode;

// One row of the table "BatchMonWinTbl".
#pragma pack(push, 1)
struct MonitorRow {
    int32_t iRowIndex;          // 0
    char Symbol[32];            // 4
    char OrderNo[32];           // 36: empty in the rows of a run
    char Action[32];            // 68: "BUY", "SELL" or "SHORT"
    int32_t Shares;             // 100
    int32_t Pending;            // 104
    int32_t Executed;           // 108
    int32_t Canceled;           // 112
    char Price[32];             // 116: the order price or "MKT"
    float AvePrice;             // 148
    char Type[32];              // 152: time in force and type
    char LTime[32];             // 184
    char Status[32];            // 216
    char AccType[16];           // 248: "Cash" or "Margin"
    float BidSlip;              // 264
    float AskSlip;              // 268
    float LastSlip;             // 272
    float fBid;                 // 276
    float fAsk;                 // 280
    char Route[8];              // 284
    char TradedCurrency[8];     // 292
    uint8_t Reserved[204];      // 300
};
#pragma pack(pop)
static_assert(sizeof(MonitorRow) == 504, "MonitorRow");
static_assert(offsetof(MonitorRow, OrderNo) == 36, "MonitorRow.OrderNo");
static_assert(offsetof(MonitorRow, Executed) == 108, "MonitorRow.Executed");
static_assert(offsetof(MonitorRow, AvePrice) == 148, "MonitorRow.AvePrice");
static_assert(offsetof(MonitorRow, BidSlip) == 264, "MonitorRow.BidSlip");
static_assert(offsetof(MonitorRow, Route) == 284, "MonitorRow.Route");
static_assert(offsetof(MonitorRow, Reserved) == 300, "MonitorRow.Reserved");

enum { UM_BATCHMONRESET = 8520, UM_BATCHORDEREVENT = 8521 };

// The login's server kind; with kind 4 the batch windows take their orders from the Order
// Details page (its rows, and its reports sent as UM_BATCHORDEREVENT with wparam 0 and a
// DETAILREC) instead of the account database.
extern int g_nServerKind;

// The monitor's order of a trade record (its second batch key when set, else its batch key).
int TradeBatchKey(const tdBigTradeRec& t);
// The rows the monitor shows for a node key: one per order of a sub-batch; one per symbol and
// side for a run (low half 0), each order's quantities counted once.
std::vector<MonitorRow> BuildMonitorRows(const std::vector<const tdBigTradeRec*>& orders, int nKey);
// The five summary texts (# Issues, Executed, Remaining, Rej/Cancel, Agg Price) of the rows.
void BatchStatisticsTexts(const std::vector<MonitorRow>& rows, int nKey, std::string* pOut);

HWND OpenBatchMonitor(HWND hParent);
// The New Window opener of view type 190.
HWND OpenBatchMonitorView(HWND hParent, int nKind, void* pArg);
// The window's completion options and its current batch key (-1: "NONE").
BatchCompleteMode* BatchMonitorOptionsOf(HWND hWnd);
int BatchMonitorCurrentKey(HWND hWnd);
// Selects the tree node of the key (false: none).
bool SelectBatchNode(HWND hWnd, int nKey);
// The buttons: Cancel Batch (590 for the current key), Cancel - Unwind, Auto-Complete.
void CancelAllBatch(HWND hWnd);
void UnwindBatch(HWND hWnd);
void CompleteBatch(HWND hWnd);

#endif
