// The order server's locate records in the Stock Loan window: the status of one locate order
// (1421) in the pending or the detail table, the account's locate positions (1423) in the
// position table, refreshed mark and sweep.
#include "portfolio/StockLoan.h"

#include <stdio.h>
#include <string.h>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "links/AccountDb.h"
#include "links/LinkNeighbours.h"
#include "portfolio/StockLoanWindow.h"
#include "toolkit/ViewRecords.h"
#include "../../resources/stockloan_ids.h"

namespace {

// Turns two kinds of server message into rows of the Stock Loan tables. OnHedgeStatusMsg puts one
// order's status into the pending or detail table; OnHedgePendingMsg merges a numbered run of
// position records into the position table. Both copy the record, check that it belongs to the
// login, fill a zeroed row, then write or add it and colour it. The position refresh keeps its
// state in the rows' status field, "D" for not yet seen again and "R" for refreshed, so a run must
// arrive from record 0 to the last.
const int kStatusField = 1030, kSymbolField = 16052, kOrderNoField = 1019;

// A server text into a row field: at most the source field's length, always ended in the
// target.
template <size_t N, size_t M>
void Field(char (&out)[N], const char (&in)[M])
{
    CopyFieldText(out, N, in, M);
}

// The field is bounded by cch, not by a terminator, hence the local copy before comparing. Case is
// ignored. An empty field or a null login matches nothing, so a record with a blank account is not
// taken as the login's own.
bool SameText(const char* pszField, size_t cch, const char* pszLogin)
{
    char sz[64];
    CopyFieldText(sz, sizeof sz, pszField, cch);
    return sz[0] && pszLogin && lstrcmpiA(sz, pszLogin) == 0;
}

void ColourRow(tdWinTableRec* t, int nRow, COLORREF crText, COLORREF crBack)
{
    WtSetColorIndexColors(t, 1, crText, crBack);
    if (tdWtRowStateRec* rs = WtGetRowState(t, WtGetPane(t, 0), nRow)) {
        rs->state = 0;
        rs->colorIndex = 1;
    }
}

// A table without a pane counts as empty, so loops over the rows need no check of their own.
int RowCount(tdWinTableRec* t)
{
    tdWtPaneRec* p = WtGetPane(t, 0);
    return p ? p->rowCount : 0;
}

// The row slot at a position of the table's own order (slots of deleted rows are skipped).
int SlotAt(tdWinTableRec* t, int nPosition)
{
    // With slot 1 deleted, natural might hold 0, 2, 3: position 1 then gives slot 2. Read, write
    // and delete calls take the slot, not the position.
    tdWtPaneRec* p = WtGetPane(t, 0);
    return p && nPosition >= 0 && nPosition < p->rowCount ? p->natural[nPosition] : -1;
}

// The pending table's row whose order number is the text; -1 when none.
int FindOrderRow(tdWinTableRec* t, const char* pszOrderNo)
{
    // An empty number would match any row that has none, so such a status is added as a new row
    // instead of overwriting another order.
    if (!pszOrderNo[0])
        return -1;
    for (int i = 0, n = RowCount(t); i < n; ++i) {
        HedgeDetailRow row;
        int nSlot = SlotAt(t, i);
        if (WtReadRow(t, 0, nSlot, &row) >= 0 && strncmp(row.szOrderNo, pszOrderNo, sizeof row.szOrderNo) == 0)
            return nSlot;
    }
    return -1;
}

// The symbol is the position table's key. The comparison is exact in case, and the result is a
// slot, ready for WtWriteRow.
int FindSymbolRow(tdWinTableRec* t, const char* pszSymbol)
{
    for (int i = 0, n = RowCount(t); i < n; ++i) {
        HedgePositionRow row;
        int nSlot = SlotAt(t, i);
        if (WtReadRow(t, 0, nSlot, &row) >= 0 && strncmp(row.szSymbol, pszSymbol, sizeof row.szSymbol) == 0)
            return nSlot;
    }
    return -1;
}

void FocusTop(tdWinTableRec* t)
{
    tdWtCellPos pos;
    memset(&pos, 0, sizeof pos);
    WtSetFocusCell(t, &pos);
    InvalidateRect(t->hwnd, nullptr, FALSE);
}

} // namespace

void LocateStatusText(const tdLocateStatusRec& r, char* pszOut, size_t cbOut)
{
    const char* psz = "";
    switch (r.cStatus) {
    // For these codes the counts outrank the code: status 8 with 300 good and none refused reads
    // "(Good)", and "(Rejected)" needs both counts at zero or below. Status 0 or 1 without counts
    // gives an empty text.
    case 0: case 1: case 8:
        if (r.nGood > 0 && r.nNoGood > 0) psz = "(Good/NoGood)";
        else if (r.nGood > 0) psz = "(Good)";
        else if (r.nNoGood > 0) psz = "(NoGood)";
        else if (r.cStatus == 8) psz = "(Rejected)";
        break;
    case 2: psz = "(Used)"; break;
    case 4: psz = "(Canceled)"; break;
    case 5: psz = "(Recovered)"; break;
    case 6: psz = "(OrderCanceled)"; break;
    case -1: psz = "(Placed)"; break;
    case -2: psz = "(Received)"; break;
    case -5: snprintf(pszOut, cbOut, "(Cancel Request: %d)", r.cCancelRequest); return;
    default: break;
    }
    snprintf(pszOut, cbOut, "%s", psz);
}

void OnHedgeStatusMsg(const void* pRecord)
{
    tdWinTableRec* tPending = StockLoanTable(IDC_SL_PENDING_TABLE);
    tdWinTableRec* tDetail = StockLoanTable(IDC_SL_DETAIL_TABLE);
    const tdViewParamsRec* pParams = StockLoanParams();
    if (!pRecord || !tPending || !tDetail || !pParams)
        return;
    tdLocateStatusRec r;
    // No length comes with the pointer, so it must cover sizeof r bytes; copying also avoids
    // relying on its alignment.
    memcpy(&r, pRecord, sizeof r);
    HedgeDetailRow row;
    memset(&row, 0, sizeof row);
    Field(row.szSymbol, r.szSymbol);
    if (!row.szSymbol[0])
        return;
    // A match on either account or user is enough here, while the position records are matched on
    // the account alone.
    if (!SameText(r.szAccount, sizeof r.szAccount, GetLoginAccount()) && !SameText(r.szUser, sizeof r.szUser, GetLoginUser()))
        return;
    if (RowCount(tPending) == 0) WtClearRows(tPending, 0);
    if (RowCount(tDetail) == 0) WtClearRows(tDetail, 0);
    row.iOrdered = r.nOrdered;
    row.iGood = r.nGood;
    row.iNoGood = r.nNoGood;
    row.iUsed = r.nUsed;
    LocateStatusText(r, row.szStatus, sizeof row.szStatus);
    Field(row.szOrderNo, r.szOrderNo);
    Field(row.szECNOrderNo, r.szEcnOrderNo);
    Field(row.szECNExecID, r.szEcnExecId);
    Field(row.szApprovalSystem, r.szApprovalSystem);
    Field(row.szPlaceECN, r.szPlaceEcn);
    Field(row.szUserECN, r.szUserEcn);
    // The four bytes include the terminator. Other values leave the text empty, as the row was
    // zeroed.
    if (r.bExpiration == 0)
        memcpy(row.szExpiration, "Day", 4);
    CopyFieldText(row.szComment, sizeof row.szComment, r.szComment, 127);
    Field(row.szApprovalId, r.szApprovalId);
    int nFound = FindOrderRow(tPending, row.szOrderNo);
    tdWinTableRec* t = nullptr;
    int nRow = -1;
    if (r.bTarget == LOCATE_TARGET_PENDING) {
        t = tPending;
        // The pending table keeps one row per order number: a repeated status overwrites its row
        // in place, and a failed write falls back to adding at the top.
        if (nFound >= 0 && WtWriteRow(t, 0, nFound, &row) >= 0)
            nRow = nFound;
        else
            nRow = WtAddRow(t, 0, &row, WT_POS_TOP);
        if (nRow >= 0) ColourRow(t, nRow, pParams->aText[5], pParams->aBack[2]);
    } else if (r.bTarget == LOCATE_TARGET_DETAIL) {
        t = tDetail;
        // The detail table is a running list: each record adds a row, without looking for an
        // earlier one.
        nRow = WtAddRow(t, 0, &row, WT_POS_TOP);
        if (nRow >= 0) ColourRow(t, nRow, pParams->aText[0], pParams->aBack[1]);
    }
    if (t && nRow >= 0)
        FocusTop(t);
}

void OnHedgePendingMsg(const void* pRecord)
{
    tdWinTableRec* t = StockLoanTable(IDC_SL_POSITION_TABLE);
    const tdViewParamsRec* pParams = StockLoanParams();
    if (!pRecord || !t || !pParams)
        return;
    tdLocatePositionRec r;
    memcpy(&r, pRecord, sizeof r);
    if (!SameText(r.szAccount, sizeof r.szAccount, GetLoginAccount()))
        return;
    if (RowCount(t) == 0)
        EnableHedgeClose(GetParent(t->hwnd), 0);
    int nStatusCol = WtFindColumn(t, kStatusField, 0);
    // Record 0 opens a run by marking the rows "D". With rows A, B, C and a run of A, C: all three
    // are marked, A and C turn to "R" as they arrive, and B goes in the sweep after C.
    if (r.nRecordNo == 0 && nStatusCol >= 0) {
        for (int i = 0, n = RowCount(t); i < n; ++i)
            WtSetCellValue(t, 0, SlotAt(t, i), nStatusCol, "D", 2);
    }
    if (r.nOrdered == 0)
        return;
    HedgePositionRow row;
    memset(&row, 0, sizeof row);
    Field(row.szSymbol, r.szSymbol);
    row.iOrdered = r.nOrdered;
    row.iGood = r.nGood;
    row.iNoGood = r.nNoGood;
    row.iUsed = r.nUsed;
    row.iAvailable = r.nAvailable;
    // Shares not yet answered: 500 ordered, 300 good and 100 refused leave 100, so pending; 300
    // and 200 leave none.
    if (r.nOrdered - r.nNoGood - r.nGood > 0)
        snprintf(row.szPendingStatus, sizeof row.szPendingStatus, "(Pending)");
    row.iShares = r.nHolding;
    if (r.bRateKind == 1) {
        CopyFieldText(row.szRebateRate, sizeof row.szRebateRate, r.abRate, 11);
    } else {
        // In this case abRate holds the bytes of a double, not text; 1.25 is shown as "1.25000".
        double d;
        memcpy(&d, r.abRate, sizeof d);
        snprintf(row.szRebateRate, sizeof row.szRebateRate, "%.5f", d);
    }
    // Writing "R" over the mark is what saves the row from the sweep.
    memcpy(row.szStatus, "R", 2);
    if (r.nGood > 0)
        snprintf(row.szApprovalId, sizeof row.szApprovalId, "See Detail");
    int nRow = FindSymbolRow(t, row.szSymbol);
    if (nRow < 0 || WtWriteRow(t, 0, nRow, &row) < 0)
        nRow = WtAddRow(t, 0, &row, WT_POS_END);
    if (nRow >= 0)
        ColourRow(t, nRow, r.nColorChoice ? pParams->aText[1] : pParams->aText[0], pParams->aBack[0]);
    // Record numbers start at 0, so the last of three is number 2.
    if (r.nRecordNo + 1 == r.nRecords) {
        // Deleting shifts the positions after the row; going backwards leaves those still to visit
        // unchanged.
        for (int i = RowCount(t) - 1; i >= 0; --i) {
            HedgePositionRow old;
            int nSlot = SlotAt(t, i);
            if (WtReadRow(t, 0, nSlot, &old) >= 0 && old.szStatus[0] == 'D' && old.szStatus[1] == 0)
                WtDeleteRow(t, 0, nSlot);
        }
    }
    InvalidateRect(t->hwnd, nullptr, FALSE);
}
