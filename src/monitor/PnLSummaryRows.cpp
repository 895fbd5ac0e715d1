// The P&L Summary's rows from order events and quotes.
#include "monitor/PnLSummaryRows.h"

#include <math.h>
#include <string.h>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "feed/Feed.h"
#include "links/Kdf.h"
#include "monitor/OrderTasks.h"
#include "monitor/PnLStatusBar.h"
#include "monitor/PnlRow.h"
#include "monitor/PositionPnL.h"
#include "portfolio/RecordText.h"
#include "toolkit/GwTable.h"
#include "toolkit/GwTrade.h"
#include "toolkit/GwUtil.h"

namespace {

// Keeps one table row per traded symbol through two callbacks. AggAggSvcTask runs on an order
// event: it finds or adds the symbol's row, applies the order and calls AggAggLvl1Task, which
// revalues the row from the quote buffer and also runs by itself on quotes. Both copy the row
// before changing it and give the old and new copies to UpdatePnLTotals, so the status bar's
// totals depend on each change passing through that pair. Tasks carry fixed row numbers, so they
// have to be stopped before rows are cleared.
const char kSource[] = ".\\src\\aggagg";

// Logs the message with nCode, but always returns PNL_TASK_FAILED, so a task can log and leave in
// one statement.
int Fail(int nLine, const char* pszText, int nCode)
{
    LogKdfFailure(kSource, nLine, pszText, nCode);
    return PNL_TASK_FAILED;
}

// Column indexes looked up once per table (-2 not yet, -1 missing).
struct ColumnCache {
    // The cached indexes hold for this table alone; Column starts over when asked about another.
    const tdWinTableRec* pTable = nullptr;
    int nSymbol = -2, nPL = -2, nShares = -2;
};
ColumnCache s_cols;

// pnCol must point into s_cols: the reset for a new table puts -2 back into the very member it
// points at, and that sets off the lookup. A missing column is remembered as well and not searched
// again.
int Column(tdWinTableRec* t, int* pnCol, int nFieldId)
{
    if (s_cols.pTable != t) {
        s_cols = ColumnCache();
        s_cols.pTable = t;
    }
    if (*pnCol == -2)
        *pnCol = WtFindColumn(t, nFieldId, 0);
    return *pnCol;
}

// An invalid index gives an empty string. The buffer is zeroed first and one byte is kept back, so
// the result is terminated even when the name is cut.
void SymbolOf(int nSymbol, char* psz, size_t cch)
{
    memset(psz, 0, cch);
    if (IsSymbolIndex(nSymbol))
        strncpy(psz, QBuf[nSymbol].szSymbol, cch - 1);
}

// Net is sale proceeds less commission and fee, minus purchase cost plus commission; the fee
// applies to sales only. Selling 100 at 10.50 and buying 100 at 10.00, with 0.01 a share and 20
// per million, gives 1050 - 1 - 0.021 - (1000 + 1) = 47.979. With AbsShares at 200 the commission
// is 2.00.
void NetAndCommission(ACCMONAGGREC* r)
{
    if (r->AbsShares == 0) {
        r->fNet = r->fCommission = 0;
        return;
    }
    const double c = g_NetCalcBlock.fCommissionPerShare;
    const double f = g_NetCalcBlock.fFeePerMillion;
    const double SS = r->iIntraSellShares, SP = r->fIntraSellPrice;
    const double BS = r->iIntraBuyShares, BP = r->fIntraBuyPrice;
    r->fNet = SS * SP - SS * c - f * 1e-6 * SS * SP - (BS * BP + BS * c);
    r->fCommission = r->AbsShares * c;
}

// A row at the end of the table. A tree table (the resource's style) shows and searches only the
// rows linked into its tree, so there the row is a top-level one.
int AddSummaryRow(tdWinTableRec* t, const ACCMONAGGREC& r)
{
    if (t->style & WT_STYLE_TREE)
        return WtAddTreeRow(t, -1, &r);
    return WtDo(t, WT_ROW_ADD, -1, const_cast<ACCMONAGGREC*>(&r));
}

// Hides rounding residue below half a cent: 0.004 becomes 0, while 0.005 and -0.005 stay as they
// are.
double InsideCent(double d) { return d > -0.005 && d < 0.005 ? 0 : d; }

void SetRowColors(tdWinTableRec* t, int nRow, const ACCMONAGGREC& r)
{
    // The numbers are colour entries in the order of kColorNames: 1 and 2 for positive and
    // negative P&L, 3 and 4 for long and short, 0 for the default.
    WtSetCellColor(t, 0, nRow, 1161, r.PL < 0 ? 2 : r.PL > 0 ? 1 : 0);
    WtSetCellColor(t, 0, nRow, 1099, r.Shares < 0 ? 4 : r.Shares > 0 ? 3 : 0);
}

} // namespace

// Key 0 tells AggAggSvcTask that the event is table-wide, and row -1 makes it look the row up by
// symbol.
int InsertPnLSummaryTask(HWND hTable)
{
    tdWinTableRec* t = WtFromWindow(hTable);
    return InsertOrdersTask(0, AggAggSvcTask, hTable, static_cast<int>(reinterpret_cast<intptr_t>(t)), -1, false);
}

int __cdecl AggAggSvcTask(KDF_TASK* pTask)
{
    tdWinTableRec* t = pTask ? reinterpret_cast<tdWinTableRec*>(static_cast<intptr_t>(pTask->nUser1)) : nullptr;
    if (!t)
        return Fail(1245, "AggAggSvcTask: invalid pTask->pUser", PNL_TASK_FAILED);
    const KDF_ORDER_REC* o = static_cast<const KDF_ORDER_REC*>(pTask->pData);
    if (!o)
        return Fail(1245, "AggAggSvcTask: invalid pTask->pData", PNL_TASK_FAILED);
    HWND hTable = pTask->hWnd;
    const int nSym = o->nSymbolIndex;
    const int nKey = pTask->nKey;
    const bool bTableWide = nKey == 0;
    char szSymbol[sizeof(ACCMONAGGREC::Symbol)];
    SymbolOf(nSym, szSymbol, sizeof szSymbol);

    ACCMONAGGREC r;
    memset(&r, 0, sizeof r);
    // An order's own task carries its row here and skips the search; -1 means the row is not known
    // yet.
    int nRow = pTask->nUser2;
    if (nRow < 0) {
        int nCol = Column(t, &s_cols.nSymbol, 16052);
        if (nCol < 0)
            return Fail(1268, "AggAggSvcTask: invalid iSymCol", PNL_TASK_FAILED);
        nRow = WtFindRow(t, 0, nCol, szSymbol);
    }
    if (nRow < 0) {
        memset(&r, 0, sizeof r);
        memcpy(r.Symbol, szSymbol, sizeof r.Symbol);
        // An order with both figures at zero gets no new row. Its own task is then subscribed with
        // row -1, so a later event searches again and can add the row.
        if (o->nTrade260 != 0 || o->nTrade268 != 0) {
            nRow = AddSummaryRow(t, r);
            if (nRow < 0)
                return Fail(1309, "AggAggSvcTask: Do failed", PNL_TASK_FAILED);
            WtSet(t, WT_ROW_STATE, nRow, 0, 0);
            // The quote task is tied to this row number and symbol index, with the table window as
            // owner, so that it ends when the table's quotes are dropped.
            SubscribeQuote(szSymbol, 0, AggAggLvl1Task, reinterpret_cast<intptr_t>(hTable), 0, nRow, nSym);
            if (!bTableWide) {
                // The order's own task follows the new row from now on; this event is applied
                // below like any other, so that its fill counts.
                if (DeleteOrdersTask(nKey, AggAggSvcTask, hTable, pTask->nUser1, pTask->nUser2) < 0)
                    LogKdfFailure(kSource, 1321, "Delete Orders Task failed on AggAggSvcTask", -1);
                if (InsertOrdersTask(nKey, AggAggSvcTask, hTable, pTask->nUser1, nRow, false) <= 0)
                    LogKdfFailure(kSource, 1324, "Insert Orders Task failed on AggAggSvcTask", -1);
            }
        } else {
            nRow = -1;
        }
    } else if (WtDo(t, WT_ROW_READ, nRow, &r) < 0) {
        return Fail(1288, "AggAggSvcTask: ReadRow failed", PNL_TASK_FAILED);
    }

    // Copied before CalcPositionPnL changes the record; for a new symbol this is a blank row, so
    // its whole amount counts as change.
    const ACCMONAGGREC old = r;
    CalcPositionPnL(&r, nSym, nullptr, nullptr, o, bTableWide);
    NetAndCommission(&r);
    UpdatePnLTotals(&old, &r);
    int rc = 0;
    if (nRow >= 0) {
        if (WtDo(t, WT_ROW_WRITE, nRow, &r) < 0)
            return Fail(1522, "AggAggSvcTask: WriteRow failed", PNL_TASK_FAILED);
        // The row has to be written first, since the quote task reads it back from the table. That
        // task compares against what was just written, so this order's change is not added to the
        // totals twice.
        rc = AggAggLvl1Task(reinterpret_cast<intptr_t>(hTable), 0, nRow, nSym);
    }
    // (An order without an id would subscribe the table-wide key again, and with it the replay.)
    if (bTableWide && o->nOrderId > 0 && InsertOrdersTask(o->nOrderId, AggAggSvcTask, hTable, pTask->nUser1, nRow, false) <= 0)
        LogKdfFailure(kSource, 1536, "Insert Orders Task failed on AggAggSvcTask", -1);
    return rc;
}

int __cdecl AggAggLvl1Task(intptr_t nTableWnd, int, int nRow, int nSym)
{
    HWND hTable = reinterpret_cast<HWND>(nTableWnd);
    tdWinTableRec* t = hTable ? WtFromWindow(hTable) : nullptr;
    if (!t)
        return Fail(1066, "AggAggLvl1Task: GetWindowLong is null", PNL_TASK_FAILED);
    ACCMONAGGREC r;
    memset(&r, 0, sizeof r);
    if (WtDo(t, WT_ROW_READ, nRow, &r) < 0)
        return Fail(1076, "AggAggLvl1Task: ReadRow failed", PNL_TASK_FAILED);
    const ACCMONAGGREC old = r;
    const int S = r.Shares;
    // Without a valid symbol index the quote figures stay 0 and the row is still worked out and
    // written.
    const bool bQuote = IsSymbolIndex(nSym);
    const double M = PnLMultiplier(nSym);
    float fLast = 0, fPrev = 0, fHigh = 0, fLow = 0, fAlt = 0, fTheo = 0;
    uint32_t uFormat = 0;
    if (bQuote) {
        const tdQBufRec& q = QBuf[nSym];
        fLast = q.fLast;
        fPrev = q.fPrev;
        fHigh = q.fHigh;
        fLow = q.fLow;
        fAlt = q.fNetChange;
        fTheo = q.fSimClose != 0 ? q.fSimClose : q.fPrevSimClose;
        uFormat = q.uiFormat;
        r.Bid = GetEffectiveBid(nSym);
        r.Ask = GetEffectiveAsk(nSym);
    } else {
        r.Bid = r.Ask = 0;
    }
    r.PrevClose = fPrev;
    r.MktChange = fLast - fPrev;
    // When last less previous close comes to zero, the feed's own net change is used if it has
    // one.
    if (r.MktChange == 0 && fAlt != 0)
        r.MktChange = fAlt;
    // A last price of 10.50 on a previous close of 10.00 gives 5; without a previous close the
    // result is 0 instead of a division by zero.
    r.PerChg = fPrev != 0 ? (fLast / fPrev - 1) * 100 : 0;
    if (bQuote) {
        // Currency and company name are looked up only while the row's field is empty, not again
        // on each quote.
        if (!r.cTradedCurrency[0]) {
            char sz[sizeof r.cTradedCurrency + 8] = "";
            GetSymbolCurrency(r.Symbol, sz, nSym);
            lstrcpynA(r.cTradedCurrency, sz, sizeof r.cTradedCurrency);
        }
        if (!r.FullName[0] && QExt)
            lstrcpynA(r.FullName, QExt[nSym].szCompanyName, sizeof r.FullName);
    }
    // Distance from the day's extreme in percent: a long position with bid 9.50 and high 10 gives
    // -5, a short one with ask 10.50 and low 10 gives 5. Flat rows get 0.
    if (S > 0 && fHigh != 0)
        r.PullbackHigh = (r.Bid - fHigh) / fHigh * 100;
    else if (S < 0 && fLow != 0)
        r.PullbackHigh = (r.Ask - fLow) / fLow * 100;
    else
        r.PullbackHigh = 0;
    const float P = PriceOfSymbol(r.Symbol, nSym, S, 0);
    // Shares are signed, so a short position has a negative value.
    r.Value = S * M * P;
    r.TheoClose = fTheo;
    // A future counts just the price move on open contracts: 2 contracts, multiplier 50, average
    // 4000 and price 4010 give 1000. Other products add closed cost and take off open cost, and
    // show 0 while there is no price, as a missing price would look like a total loss.
    if (bQuote && QExt && QExt[nSym].eProductType == PRODUCTTYPE_FUTURE)
        r.PL = S * M * P - S * static_cast<double>(r.AvgPrice) * M;
    else
        r.PL = P != 0 ? r.ClosedCost + r.Value - r.OpenCost : 0;
    if (r.Value != 0) {
        r.UnrealPL = r.Value - r.Cost;
        const double dIntra = r.IShares * r.HideIntraPrice * M;
        r.TheoM2M = fTheo != 0 ? InsideCent(r.Value - (r.OShares * static_cast<double>(fTheo) * M + dIntra)) : 0;
        const double C = RoundPriceToFormat(fPrev, static_cast<int>(uFormat));
        // OShares are measured from the previous close, IShares from their intra price. With 100
        // at a close of 10, 50 at 11, multiplier 1 and a price of 12, this is 1800 - (1000 + 550)
        // = 250.
        r.M2M = InsideCent(r.Value - (r.OShares * C * M + dIntra));
    } else {
        r.UnrealPL = r.TheoM2M = r.M2M = 0;
    }
    UpdatePnLTotals(&old, &r);
    if (WtDo(t, WT_ROW_WRITE, nRow, &r) < 0)
        return Fail(1174, "AggAggLvl1Task: WriteRow failed", PNL_TASK_FAILED);
    SetRowColors(t, nRow, r);
    return 0;
}

// Always returns 0; failures are just logged. If the old tasks cannot be dropped, no new one is
// subscribed, so the table does not follow the same orders twice.
int AG_AddOrdersTasking(HWND hWnd)
{
    HWND hTable = hWnd ? GetDlgItem(hWnd, PNL_SUMMARY_TABLE) : nullptr;
    if (!hTable || !WtFromWindow(hTable))
        return 0;
    if (g_Kdf.DeleteOwnerTasks(hTable) != 0)
        LogKdfFailure(kSource, 2998, "Tasking was not killed on AG_AddOrdersTasking", -1);
    else if (InsertPnLSummaryTask(hTable) <= 0)
        LogKdfFailure(kSource, 2995, "Insert Orders Task failed on AggAggSvcTask", -1);
    return 0;
}

// Needed after a colour change. A null table counts as having no rows, and a row that cannot be
// read keeps its colours.
void RecolorPnLSummaryRows(tdWinTableRec* t)
{
    const int n = t ? WtGet(t, WT_ROW_COUNT, 0, nullptr) : 0;
    for (int i = 0; i < n; ++i) {
        ACCMONAGGREC r;
        memset(&r, 0, sizeof r);
        if (WtDo(t, WT_ROW_READ, i, &r) >= 0)
            SetRowColors(t, i, r);
    }
}

void ClearPnLSummaryTable(HWND hWnd)
{
    // The replay after a clearing brings every order's cumulative quantities again: the rows go
    // with their tasks, so that nothing is counted twice.
    if (tdWinTableRec* t = hWnd ? KillKdWinTblTask(hWnd, PNL_SUMMARY_TABLE) : nullptr) {
        WtClearRows(t, 0);
        InvalidateRect(t->hwnd, nullptr, TRUE);
    }
    // Outside the test on purpose of the totals: they are zeroed even when no table was found.
    ZeroPnLTotals();
}
