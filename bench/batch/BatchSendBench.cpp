// Send Batch of a Batch Order Entry window's 1,000 limit rows against the server peer, with
// pacing off (every order submitted in the run) and at 50 a tick (queued in the run, then the
// ticks), each timed per order up to the bytes queued on the slot; beside SubmitOrderForm of the
// same forms in a plain loop in the same run, as ratios. Confirmations are off, so nothing is
// asked.
//
// Run: python3 tests/peers/kdpeer.py --state-dir build/peer --daemon
//      tools/bench batch_send_bench
#include "../BenchClock.h"
#include "../BenchGuard.h"
#include "../orders/OrderBench.h"

#include <windows.h>
#include <commctrl.h>

#include <stdio.h>
#include <string.h>

#include <vector>

#include "WinTbl.h"
#include "batch/Batch.h"
#include "batch/BatchEntry.h"
#include "batch/BatchSend.h"
#include "defaults/WindowPrefs.h"
#include "frame/ViewParams.h"
#include "frame/ViewRegistry.h"
#include "links/Routes.h"
#include "orders/OrderConfirm.h"
#include "orders/SubmitOrder.h"
#include "toolkit/ViewRecords.h"
#include "viewkit.h"

using namespace kdtest;

namespace {

std::vector<tdOrderFormRec> s_forms;
int Capture(tdOrderFormRec* pForm, HWND, uint16_t, int)
{
    s_forms.push_back(*pForm);
    return 1;
}

// The window's rows: IBM limit orders on ARCA, prices and sizes stepped (no two alike).
void FillRows(HWND hWnd, int nRows)
{
    tdWinTableRec* t = BatchTableOf(hWnd);
    AddBatchRows(hWnd, nRows - BatchRowCount(t), false);
    for (int i = 0; i < nRows; ++i) {
        BatchRow r;
        if (WtReadRow(t, 0, i, &r) < 0) continue;
        PutBatchText(r.szSymbol, "IBM");
        PutBatchText(r.szAction, i % 2 ? "Sell" : "Buy");
        PutBatchText(r.szType, "LMT");
        PutBatchText(r.szTif, "Day");
        PutBatchText(r.szFill, "Part");
        PutBatchText(r.szRoute, "ARCA");
        PutBatchText(r.szStopPrice, "N/A");
        PutBatchText(r.szTradeInAcct, "");
        snprintf(r.szPrice, sizeof r.szPrice, "%.2f", 9.0 + 0.01 * (i % 200));
        r.Shares = 100 + i % 900;
        WtWriteRow(t, 0, i, &r);
    }
}

int Pending() { return g_ConPort[CON_MONITOR].OutBuffer.nPending; }

} // namespace

int main()
{
    const int nRows = BenchScale(1000, 40);
    if (!PrepareOrderBench()) return 1;
    memset(g_aRoutes, 0, sizeof g_aRoutes);
    strcpy(g_aRoutes[0].szName, "ARCA");
    PeerControl* pPeer = nullptr;
    int nOpen = OpenOrderBenchSlot(&pPeer);
    if (nOpen <= 0) return nOpen < 0 ? 1 : 0;
    g_bTradeOnline = true;
    OrderConfirmMode = kOrderConfirmOff;
    char szSym[20] = "IBM";
    int n = SubscribeSymbol(szSym);
    if (IsSymbolIndex(n)) {
        QBuf[n].fLast = 10.0f;
        QBuf[n].fBid = 9.99f;
        QBuf[n].fAsk = 10.01f;
    }
    // The Batch Order Entry window as the program makes it.
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    WtRegisterClasses(hInst);
    vwInitViews(hInst);
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_DATE_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    g_Host.bFreeWindows = true;
    g_Host.pfnInitViewRecords = [](HWND h, void* v, int nType, const tdViewSettingsRec* p) {
        return InitViewRecords(h, v, nType, p);
    };
    g_Host.pfnFreeViewRecords = FreeViewRecords;
    AllocViewParamBlocks();
    BuildViewParamBlocks(false);
    InitProfiles();
    HWND hWnd = OpenBatchEntry(nullptr, 1);
    if (!hWnd || !BatchWindowOf(hWnd)) {
        printf("no Batch Order Entry window\n");
        return 1;
    }
    BatchWindowOf(hWnd)->Prefs.bFlags |= BATCH_PREF_NO_CONFIRM;
    FillRows(hWnd, nRows);

    // Pacing off: every order submitted within Send Batch.
    g_nBatchPacing = -1;
    int nBefore = Pending();
    double t0 = BenchNow();
    SendBatch(hWnd);
    double dOff = BenchNow() - t0;
    int nOffBytes = Pending() - nBefore;
    Drain();
    // At 50 a tick: Send Batch queues, the ticks submit.
    g_nBatchPacing = 50;
    nBefore = Pending();
    t0 = BenchNow();
    SendBatch(hWnd);
    while (BatchQueueCount() > 0) SendQueuedBatchOrders();
    double dPaced = BenchNow() - t0;
    int nPacedBytes = Pending() - nBefore;
    Drain();
    // The same forms through SubmitOrderForm in a plain loop.
    g_nBatchPacing = -1;
    SetBatchSubmitter(Capture);
    SendBatch(hWnd);
    SetBatchSubmitter(nullptr);
    nBefore = Pending();
    t0 = BenchNow();
    int nFailed = 0;
    for (tdOrderFormRec f : s_forms) nFailed += SubmitOrderForm(&f, hWnd, 0, false, 0, nullptr) != 1;
    double dPlain = BenchNow() - t0;
    int nPlainBytes = Pending() - nBefore;
    Drain();
    const double k = 1e6 / nRows;
    printf("SendBatch of %d rows, pacing off: %.1f us an order (%d bytes queued); at 50 a tick: %.1f us an order "
           "(%d bytes); SubmitOrderForm of the same %d forms in a loop: %.1f us an order (%d bytes); ratios %.2f and "
           "%.2f%s\n",
           nRows, dOff * k, nOffBytes, dPaced * k, nPacedBytes, (int)s_forms.size(), dPlain * k, nPlainBytes,
           dPlain > 0 ? dOff / dPlain : 0, dPlain > 0 ? dPaced / dPlain : 0, nFailed ? " (some orders failed)" : "");
    DestroyWindow(hWnd);
    StopSlot(CON_MONITOR);
    delete pPeer;
    return 0;
}
