// The Batch Entry screen's column-wide commands: Set Col Data, Scale Batch, the cover commands,
// Create Scaled Batch, the price and position buttons, the column menus and the copying of one
// row's algorithm and manual-ticket records to other rows.
#include "batch/BatchEntry.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "batch/BatchAlgo.h"
#include "batch/BatchDialogs.h"
#include "defaults/TdLookups.h"
#include "feed/Feed.h"
#include "level2/OrderTypes.h"
#include "links/LinkNeighbours.h"
#include "links/AccountDb.h"
#include "links/Kdf.h"
#include "links/Routes.h"
#include "orders/OrderRecords.h"
#include "orders/TradeRecords.h"
#include "portfolio/Portfolio.h"
#include "toolkit/EventLog.h"

namespace {

// Works on a copy because StripSymbolQualifier edits its argument, and the row must keep the
// symbol as typed. A blank symbol gives 0; callers check the result with IsSymbolIndex before
// reading QBuf.
int IndexOfRow(const BatchRow& r)
{
    if (!r.szSymbol[0]) return 0;
    char sz[32];
    snprintf(sz, sizeof sz, "%s", r.szSymbol);
    StripSymbolQualifier(sz);
    return LookupSymbolIndex(sz, 0);
}

// WtFormatFloat is given no buffer size, so the text is made in a roomy local buffer and then cut
// to the caller's field. An index that is not a valid symbol uses format 0 instead of reading
// QBuf.
void FormatPrice(char* pszOut, size_t cch, double d, int nIndex)
{
    char sz[64];
    WtFormatFloat(sz, (float)d, IsSymbolIndex(nIndex) ? (int)QBuf[nIndex].uiFormat : 0);
    snprintf(pszOut, cch, "%s", sz);
}

void AddCombo(HWND h, const char* psz, LPARAM data)
{
    LRESULT i = SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(psz));
    // The data goes to the index the combo reports, since a sorted combo may insert elsewhere than
    // at the end; a negative result means nothing was added.
    if (i >= 0) SendMessageA(h, CB_SETITEMDATA, (WPARAM)i, data);
}

// The first selected row's display position (the focus row when none is marked).
int FocusDisplayRow(tdWinTableRec* t)
{
    tdWtCellPos pos = {};
    return t && WtGetCellPos(t, WT_CELL_FOCUS, &pos) >= 0 ? pos.row : -1;
}

// Call this after the row has been written back, because normalizing receives the table and not
// the caller's BatchRow. The price and position buttons work with display positions, while
// MarkBatchRows takes a storage row, hence the conversion.
void FinishRowEdit(tdWinTableRec* t, int nDisplay)
{
    NormalizeEditedBatchRow(t);
    MarkBatchRows(t, false, WtDisplayToRow(t, 0, nDisplay));
}

} // namespace

// ---- the combos ----

void FillSetColumnCombo(HWND hWnd)
{
    HWND h = GetDlgItem(hWnd, 8300);
    if (!h) return;
    SendMessageA(h, CB_RESETCONTENT, 0, 0);
    // The titles run parallel to kBatchColumnRules: a rule moved there needs its title moved here,
    // or a title would carry another column's field id.
    static const char* const kTitles[BATCH_SETCOL_RULES] = {"Action", "Price", "Type", "TIF", "Fill", "Account Type", "Route"};
    for (int i = 0; i < BATCH_SETCOL_RULES; ++i) AddCombo(h, kTitles[i], kBatchColumnRules[i].nFieldId);
}

void FillColumnValueCombo(HWND hWnd, int nFieldId)
{
    HWND h = GetDlgItem(hWnd, 8301);
    if (!h) return;
    SendMessageA(h, CB_RESETCONTENT, 0, 0);
    if (nFieldId == BF_ROUTE) {
        for (int i = 0; i < MAX_ROUTES; ++i)
            if (IsRouteOffered(g_aRoutes[i])) AddCombo(h, g_aRoutes[i].szName, 0);
        return;
    }
    for (int i = 0; i < BATCH_SETCOL_RULES; ++i) {
        const BatchColumnRule& r = kBatchColumnRules[i];
        if (r.nFieldId != nFieldId || !r.pList) continue;
        for (int k = 0; r.pList[k].nCode != -1; ++k) {
            // For an account that may not sell short, the list ends before entry 2, dropping that
            // entry and all after it. AddColumnChoiceMenuItems makes the same cut.
            if (nFieldId == BF_ACCOUNT && k == 2 && !AccountAllowsShort(GetLoginAccount())) break;
            AddCombo(h, r.pList[k].pszName, r.pList[k].nCode);
        }
    }
}

void FillScaleDirectionCombo(HWND hWnd)
{
    HWND h = GetDlgItem(hWnd, 8305);
    if (!h) return;
    SendMessageA(h, CB_RESETCONTENT, 0, 0);
    // The order matches the direction numbers of ScaledShares: 0 adds, 1 subtracts, 2 replaces.
    // The item data is 0 for all three, so it cannot tell them apart.
    for (const char* psz : {"Scale Up", "Scale Down", "Set"}) AddCombo(h, psz, 0);
}

void FillScaleAmountCombo(HWND hWnd, bool bLimited)
{
    HWND h = GetDlgItem(hWnd, 8303);
    if (!h) return;
    SendMessageA(h, CB_RESETCONTENT, 0, 0);
    static const char* const kKinds[] = {"% Amount", "# Shares", "$ Amt (Bid)", "$ Amt (Ask)", "$ Amt (Last)"};
    // The item data is the kind number ScaledShares expects. The limited form stops after kinds 0
    // and 1, the two that need no quote.
    for (int i = 0; i < (bLimited ? 2 : 5); ++i) AddCombo(h, kKinds[i], i);
}

// ---- Apply Change ----

void ApplyColumnValue(HWND hWnd, int nFieldId, const char* pszValue)
{
    tdWinTableRec* t = BatchTableOf(hWnd);
    BatchWindow* w = BatchWindowOf(hWnd);
    if (!t || !pszValue) return;
    BatchRow r;
    if (nFieldId == BF_PRICE) {
        // A text that names no price kind leaves -1, which falls through the switch and changes no
        // row.
        int nKind = -1;
        for (int i = 0; kBatchPriceKinds[i].nCode != -1; ++i)
            if (strcmp(kBatchPriceKinds[i].pszName, pszValue) == 0) nKind = kBatchPriceKinds[i].nCode;
        double dOffset = w ? w->Prefs.fPriceOffset : 0;
        for (int i = 0, n = BatchRowCount(t); i < n; ++i) {
            if (WtReadRow(t, 0, i, &r) < 0) continue;
            int nIndex = IndexOfRow(r);
            if (!IsSymbolIndex(nIndex)) continue;
            double dBid = GetEffectiveBid(nIndex), dAsk = GetEffectiveAsk(nIndex), d = -1;
            switch (nKind) {
            case 0: d = dBid; break;
            case 1: d = dAsk; break;
            case 2: d = QBuf[nIndex].fLast; break;
            case 3: d = (dBid + dAsk) / 2; break;
            case 4: {
                // A positive side is priced below the ask and a negative one above the bid. With
                // bid 10.00, ask 10.10 and offset 0.02 that gives 10.08 and 10.02. Side 0 leaves d
                // at -1, so the row is skipped.
                const int nSide = BatchActionSide(r.szAction);
                if (nSide > 0) d = dAsk - dOffset;
                else if (nSide < 0) d = dBid + dOffset;
                break;
            }
            default: break;
            }
            if (d < 0) continue;
            char sz[64];
            FormatPrice(sz, sizeof sz, d, nIndex);
            // A price text too long for the field leaves the old price, since a cut number would
            // be a different price.
            if (strlen(sz) < sizeof r.szPrice) PutBatchText(r.szPrice, sz);
            WtWriteRow(t, 0, i, &r);
            MarkBatchRows(t, false, i);
        }
        UpdateBatchSummary(hWnd);
        return;
    }
    const char* pszLastType = "";
    char szLastType[16] = "";
    for (int i = 0, n = BatchRowCount(t); i < n; ++i) {
        if (WtReadRow(t, 0, i, &r) < 0) continue;
        // Remembers the latest non-blank type going down the table, this row's included. It stands
        // in for a blank type when the TIF is checked against the new route.
        if (r.szType[0]) {
            PutBatchText(szLastType, r.szType);
            pszLastType = szLastType;
        }
        if (nFieldId == BF_ROUTE) {
            PutBatchText(r.szRoute, pszValue);
            // The type is checked first because the TIF and fill checks below depend on what is
            // left of it. Values the new route does not allow are blanked, not replaced.
            if (!IsRouteValueAllowed(r.szRoute, BF_TYPE, r.szType, nullptr)) r.szType[0] = 0;
            const char* pszType = r.szType[0] ? r.szType : pszLastType;
            if (!IsRouteValueAllowed(r.szRoute, BF_TIF, r.szTif, pszType)) r.szTif[0] = 0;
            if (!IsRouteValueAllowed(r.szRoute, BF_FILL, r.szFill, r.szType)) r.szFill[0] = 0;
        } else {
            struct {
                int nField;
                char* psz;
                size_t cch;
            } cells[] = {{BF_ACTION, r.szAction, sizeof r.szAction}, {BF_TYPE, r.szType, sizeof r.szType},
                         {BF_TIF, r.szTif, sizeof r.szTif}, {BF_FILL, r.szFill, sizeof r.szFill},
                         {BF_ACCOUNT, r.szAccountType, sizeof r.szAccountType}};
            for (auto& c : cells) {
                if (c.nField != nFieldId) continue;
                // A value the row's route refuses, or one too long for the cell, empties the cell;
                // the old value is not kept.
                if (IsRouteValueAllowed(r.szRoute, nFieldId, pszValue, r.szType) && strlen(pszValue) < c.cch)
                    snprintf(c.psz, c.cch, "%s", pszValue);
                else
                    c.psz[0] = 0;
            }
            // Choosing either of these actions also sets the account type, with Margin where the
            // login account may not sell short.
            if (nFieldId == BF_ACTION && (!strcmp(pszValue, "Short") || !strcmp(pszValue, "Buy To Cover")))
                PutBatchText(r.szAccountType, AccountAllowsShort(GetLoginAccount()) ? "Short" : "Margin");
        }
        WtWriteRow(t, 0, i, &r);
        MarkBatchRows(t, false, i);
    }
    UpdateBatchSummary(hWnd);
}

// ---- Apply Scale ----

int ScaledShares(int nOld, int nDirection, int nKind, double dAmount, int nCount, double dPrice)
{
    int n;
    if (nKind == 0) {
        char sz[64];
        // Takes a percentage of the old count, rounded to whole shares through the formatted text.
        // For 150 shares and 33 percent, 4950.5 times 0.01 is 49.505, which prints as 50: scaling
        // up gives 200, down 100, and Set 50.
        snprintf(sz, sizeof sz, "%0.0f", (nOld * dAmount + 0.5) * 0.01);
        n = atoi(sz);
    } else if (nKind == 1) {
        n = (int)dAmount;
    } else {
        // A $ amount on a price of 0 leaves the row as it is.
        if (nCount <= 0 || dPrice <= 0) return -1;
        // The dollar amount is shared evenly among the rows and the fraction of a share dropped:
        // 10000 over 4 rows at 25.50 gives 98 shares each.
        n = (int)(dAmount / nCount / dPrice);
    }
    int nNew = nDirection == 0 ? nOld + n : nDirection == 1 ? nOld - n : n;
    // Stopping at 0 also keeps a large reduction from producing -1, which tells the caller to
    // leave the row alone.
    return nNew < 0 ? 0 : nNew;
}

void ScaleBatchShares(HWND hWnd, int nDirection, int nKind, const char* pszAmount)
{
    tdWinTableRec* t = BatchTableOf(hWnd);
    if (!t || !pszAmount) return;
    double dAmount = atof(pszAmount);
    BatchRow r;
    // The rows are counted before any is changed, because a dollar amount is divided among all
    // rows with a symbol. A row skipped later for lack of a quote still counts, and its part is
    // not handed to the others.
    int nCount = 0;
    for (int i = 0, n = BatchRowCount(t); i < n; ++i)
        if (WtReadRow(t, 0, i, &r) >= 0 && r.szSymbol[0]) ++nCount;
    for (int i = 0, n = BatchRowCount(t); i < n; ++i) {
        if (WtReadRow(t, 0, i, &r) < 0 || !r.szSymbol[0]) continue;
        double dPrice = 0;
        // Only the dollar kinds need a price, so percentages and share counts also work on rows
        // whose symbol has no index.
        if (nKind >= 2) {
            int nIndex = IndexOfRow(r);
            if (!IsSymbolIndex(nIndex)) continue;
            dPrice = nKind == 2 ? GetEffectiveBid(nIndex) : nKind == 3 ? GetEffectiveAsk(nIndex) : QBuf[nIndex].fLast;
        }
        int nNew = ScaledShares(r.Shares, nDirection, nKind, dAmount, nCount, dPrice);
        if (nNew < 0) continue;
        r.Shares = nNew;
        WtWriteRow(t, 0, i, &r);
    }
    UpdateBatchSummary(hWnd);
}

// ---- cover ----

void CoverBatch(HWND hWnd, int nCommand)
{
    tdWinTableRec* t = BatchTableOf(hWnd);
    if (!t) return;
    BatchRow r;
    for (int i = BatchRowCount(t) - 1; i >= 0; --i) {
        if (WtReadRow(t, 0, i, &r) < 0) continue;
        // A row without a valid symbol index is left entirely as it is, type included.
        int nIndex = IndexOfRow(r);
        if (!IsSymbolIndex(nIndex)) continue;
        double dBid = GetEffectiveBid(nIndex), dAsk = GetEffectiveAsk(nIndex);
        const char* pszNew = nullptr;
        double d = 0;
        // Turns each action into its opposite and prices it on the passive side: new sells and
        // shorts at the ask, new buys and covers at the bid. Any other action text keeps its
        // action and price, though the order type is still set below.
        if (!strcmp(r.szAction, "Buy")) pszNew = "Sell", d = dAsk;
        else if (!strcmp(r.szAction, "Sell")) pszNew = "Buy", d = dBid;
        else if (!strcmp(r.szAction, "Short")) pszNew = "Buy To Cover", d = dBid;
        else if (!strcmp(r.szAction, "Buy To Cover")) pszNew = "Short", d = dAsk;
        if (pszNew) {
            PutBatchText(r.szAction, pszNew);
            FormatPrice(r.szPrice, sizeof r.szPrice, d, nIndex);
        }
        // Command 8312 covers at the market, so the price just filled in is removed again; any
        // other command leaves limit orders at that price.
        if (nCommand == 8312) {
            PutBatchText(r.szType, "MKT");
            r.szPrice[0] = 0;
        } else {
            PutBatchText(r.szType, "LMT");
        }
        WtWriteRow(t, 0, i, &r);
        MarkBatchRows(t, false, i);
    }
    ResetBatchRowMarks(t, -1);
}

// ---- Create Scaled Batch ----

int BuildScaledLadder(const BatchScaleParams& p, const char* pszRoute, BatchRow* pRows, int nMax)
{
    // Besides refusing an empty order, this keeps nClip from being a zero divisor below.
    if (p.nClip <= 0 || p.nTotal <= 0) return 0;
    // Rounds up so a remainder gets its own row: 1000 shares in clips of 300 make four rows of
    // 300, 300, 300 and 100.
    int nRows = p.nTotal / p.nClip + (p.nTotal % p.nClip ? 1 : 0);
    if (nRows > nMax) nRows = nMax;
    // Buys step down from the start price and other sides step up: a buy from 10.00 by 0.05 runs
    // 10.000, 9.950, 9.900.
    double dStep = p.szSide[0] == 'B' ? -p.dIncrement : p.dIncrement;
    double dPrice = p.dStart;
    for (int i = 0; i < nRows; ++i) {
        BatchRow& r = pRows[i];
        InitBatchRow(&r, false);
        PutBatchText(r.szSymbol, p.szSymbol);
        PutBatchText(r.szAction, p.szSide);
        PutBatchText(r.szType, "LMT");
        PutBatchText(r.szRoute, pszRoute);
        snprintf(r.szPrice, sizeof r.szPrice, "%0.3f", dPrice);
        dPrice += dStep;
        // Once a falling ladder reaches 0, its remaining rows stay there.
        if (dPrice < 0) dPrice = 0;
        // The last row takes whatever the earlier ones leave, so the rows add up to nTotal even
        // when nMax cuts the count: the same 1000 in at most two rows gives 300 and 700.
        r.Shares = i == nRows - 1 ? p.nTotal - p.nClip * (nRows - 1) : p.nClip;
    }
    return nRows;
}

void CreateScaledBatch(HWND hWnd, const BatchScaleParams& p, const char* pszRoute)
{
    tdWinTableRec* t = BatchTableOf(hWnd);
    if (!t) return;
    ShowWindow(t->hwnd, SW_SHOW);
    // The rows hold pointers to their algorithm and ticket records, so these are freed while the
    // rows still exist; clearing the table first would lose them.
    FreeBatchRowAttachments(t);
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hWnd));
    WtClearRows(t, 0);
    enum { kMaxRows = 10000 };
    BatchRow* rows = static_cast<BatchRow*>(calloc(kMaxRows, sizeof(BatchRow)));
    // The old batch is already gone by now, so a failed allocation leaves the table empty.
    if (!rows) return;
    int n = BuildScaledLadder(p, pszRoute, rows, kMaxRows);
    for (int i = 0; i < n; ++i) {
        // The quote subscription and the mark use the row number the table returned. If a row
        // cannot be added, the ladder ends there and the rows already added stay.
        int nRow = WtAddRow(t, 0, &rows[i], WT_POS_END);
        if (nRow < 0) break;
        SubscribeBatchRowQuote(hWnd, rows[i].szSymbol, nRow);
        MarkBatchRows(t, false, nRow);
    }
    free(rows);
    ResetBatchRowMarks(t, -1);
}

// ---- price and position buttons ----

void SetRowPriceFromQuote(HWND hWnd, int nCommand)
{
    tdWinTableRec* t = BatchTableOf(hWnd);
    BatchRow r;
    int d = FocusDisplayRow(t);
    if (d < 0 || WtReadRowAt(t, 0, d, &r) < 0) return;
    int nIndex = IndexOfRow(r);
    if (!IsSymbolIndex(nIndex)) return;
    // Command 5990 takes the bid; any other takes the ask.
    FormatPrice(r.szPrice, sizeof r.szPrice, nCommand == 5990 ? GetEffectiveBid(nIndex) : GetEffectiveAsk(nIndex), nIndex);
    WtWriteRowAt(t, 0, d, &r);
    FinishRowEdit(t, d);
}

void StepRowPrice(HWND hWnd, int nCommand)
{
    tdWinTableRec* t = BatchTableOf(hWnd);
    BatchRow r;
    int d = FocusDisplayRow(t);
    if (d < 0 || WtReadRowAt(t, 0, d, &r) < 0) return;
    int nIndex = IndexOfRow(r);
    int nError = 0;
    double dPrice = PriceTextToNumber(r.szPrice, &nError);
    // Command 5991 steps up and any other steps down, starting from the price text now in the row.
    // The symbol index is handed on for the step.
    if (nCommand == 5991) PriceStepUp(&dPrice, nIndex);
    else PriceStepDown(&dPrice, nIndex, false);
    FormatPrice(r.szPrice, sizeof r.szPrice, dPrice, nIndex);
    WtWriteRowAt(t, 0, d, &r);
    FinishRowEdit(t, d);
}

void SetRowSharesFromPosition(HWND hWnd)
{
    tdWinTableRec* t = BatchTableOf(hWnd);
    BatchRow r;
    int d = FocusDisplayRow(t);
    if (d < 0 || WtReadRowAt(t, 0, d, &r) < 0 || !r.szSymbol[0]) return;
    char sz[32];
    snprintf(sz, sizeof sz, "%s", r.szSymbol);
    StripSymbolQualifier(sz);
    int n = GetPositionForSymbol(sz);
    // A symbol without a position leaves the row's share count unchanged.
    if (n == 0) return;
    // The row holds an unsigned quantity and its action gives the direction, so a position of -300
    // becomes 300 shares.
    r.Shares = abs(n);
    WtWriteRowAt(t, 0, d, &r);
    FinishRowEdit(t, d);
}

// ---- manual tickets ----

void EditRowManualTicket(HWND hWnd, int nRow)
{
    tdWinTableRec* t = BatchTableOf(hWnd);
    BatchRow r;
    if (!t || WtReadRow(t, 0, nRow, &r) < 0) return;
    bool bNew = false;
    // r is a copy of the row, but an existing OATS pointer still leads to the row's own record, so
    // the dialog works on that record directly. A new record is known to the local copy alone
    // until the row is written.
    if (!r.OATS) {
        r.OATS = static_cast<ManualTicketRec*>(calloc(1, sizeof(ManualTicketRec)));
        if (!r.OATS) return;
        bNew = true;
    }
    int n = ShowManualTicketDlg(hWnd, r.OATS);
    if (n == 0) {
        // The table never received the new record, so it has to be released here; an existing one
        // still belongs to its row.
        if (bNew) free(r.OATS);
        return;
    }
    PutBatchText(r.ManualTicket, "Click to Change");
    // The row must be written before the ticket is spread: ApplyManualTicketToAllRows recognises
    // the source row by the pointer stored in the table, and would otherwise allocate a second
    // record for it.
    WtWriteRow(t, 0, nRow, &r);
    if (n == 2) ApplyManualTicketToAllRows(t, r.OATS);
}

void ApplyManualTicketToAllRows(tdWinTableRec* t, const ManualTicketRec* pRec)
{
    BatchRow r;
    for (int i = 0, n = BatchRowCount(t); i < n; ++i) {
        if (WtReadRow(t, 0, i, &r) < 0 || r.OATS == pRec) continue;
        // Rows get a record of their own and the contents are copied, so one row's ticket can
        // later be changed or freed without touching another's. A row whose allocation fails is
        // passed over.
        if (!r.OATS) r.OATS = static_cast<ManualTicketRec*>(calloc(1, sizeof(ManualTicketRec)));
        if (!r.OATS) continue;
        *r.OATS = *pRec;
        PutBatchText(r.ManualTicket, "Click to Change");
        WtWriteRow(t, 0, i, &r);
    }
}

// ---- algorithm records ----

void ApplyAlgoToSameRouteRows(tdWinTableRec* t, tdOrderExtRec* pRec)
{
    if (!t || !pRec) return;
    BatchRow r;
    char szRoute[8];
    snprintf(szRoute, sizeof szRoute, "%s", BatchExtRoute(pRec));
    // The source is marked valid and loses its copy mark before the loop, so the copies are taken
    // from it in that state.
    BatchExtState(pRec) = (uint8_t)((BatchExtState(pRec) | BATCH_EXT_VALID) & ~BATCH_EXT_COPY);
    for (int i = 0, n = BatchRowCount(t); i < n; ++i) {
        // The row that owns pRec must be skipped: the free below would otherwise release the
        // source while later rows still need it.
        if (WtReadRow(t, 0, i, &r) < 0 || r.AwayOrder == pRec) continue;
        if (strncmp(r.szRoute, szRoute, 7) != 0) continue;
        if (!IsBatchAlgoRoute(r.szRoute, nullptr) && !IsBatchDeskRoute(r.szRoute, nullptr)) continue;
        tdOrderExtRec* pCopy = static_cast<tdOrderExtRec*>(calloc(1, sizeof(tdOrderExtRec)));
        if (!pCopy) continue;
        CopyOrderExtRec(pCopy, pRec);
        // A row that already has its own code text keeps it; the rest comes from the source. This
        // must be read before the old record is freed.
        if (r.AwayOrder && r.AwayOrder->szCodeText[0]) memcpy(pCopy->szCodeText, r.AwayOrder->szCodeText, sizeof pCopy->szCodeText);
        // The copy arrives from a record made for another row, so its symbol is replaced by this
        // row's.
        snprintf(BatchExtSymbol(pCopy), 20, "%s", r.szSymbol);
        free(r.AwayOrder);
        r.AwayOrder = pCopy;
        // The label is taken from the finished copy and written to the table together with the new
        // pointer, so the row never shows the old strategy beside the new record.
        GetBatchStrategyLabel(pCopy, r.szStrategy, sizeof r.szStrategy, 0);
        WtWriteRow(t, 0, i, &r);
    }
}

// ---- column menus ----

int AddColumnChoiceMenuItems(tdWinTableRec* t, const BatchColumnRule& rule, int nClickedField)
{
    // Adds the choices of one column when that column was clicked, and returns how many were
    // added; 0 also covers a rule with an empty command range.
    if (!t || rule.nFieldId != nClickedField || rule.nFirstCommand >= rule.nLastCommand) return 0;
    // The last command itself is not used: a range from 100 to 110 holds ten items, 100 to 109.
    const int nRoom = rule.nLastCommand - rule.nFirstCommand;
    int n = 0;
    auto add = [&](const char* psz) {
        if (n >= nRoom) return;   // a column offers no more items than its range holds
        // Commands number the items actually added, so routes not offered leave no gaps. Turning a
        // command back into its choice means walking the same source with the same filters.
        WtAddMenuItem(t, 0, MF_STRING, rule.nFirstCommand + n, psz);
        ++n;
    };
    if (rule.pList) {
        for (int k = 0; rule.pList[k].nCode != -1; ++k) {
            if (rule.nFieldId == BF_ACCOUNT && k == 2 && !AccountAllowsShort(GetLoginAccount())) break;
            add(rule.pList[k].pszName);
        }
    } else if (rule.nFieldId == BF_ROUTE) {
        for (int i = 0; i < MAX_ROUTES; ++i)
            if (IsRouteOffered(g_aRoutes[i])) add(g_aRoutes[i].szName);
    } else if (rule.nCamList >= 0) {
        // A free slot gives id 0, and then no record is added. Records numbered 0 are left out
        // because they carry the header.
        int nId = BatchCamListId(rule.nCamList);
        for (tdDbCodeRec* c = FirstAccountBatchRec(GetLoginAccount()); c; c = NextAccountBatchRec(GetLoginAccount()))
            if (nId && c->bCodeType == nId && c->wCodeNumber != 0) add(c->szName);
    }
    return n;
}
