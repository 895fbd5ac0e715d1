// The batch order table as a table control: reading and writing rows, their marks and colours,
// the quote columns, the summary line and its throttle.
#include "batch/BatchOrder.h"
#include "batch/BatchEntry.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include <initializer_list>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "feed/Feed.h"
#include "links/LinkNeighbours.h"
#include "links/AccountDb.h"
#include "links/Kdf.h"
#include "links/Routes.h"
#include "orders/TradeRecords.h"
#include "toolkit/GwTrade.h"
#include "toolkit/GwUtil.h"
#include "toolkit/TextFit.h"
#include "toolkit/ToolkitHost.h"

namespace {

// The bit of a row's state word that is cleared once a row is added or the marks are reset.
// Clearing is done with a mask, so the other state bits survive.
const UINT kRowChanged = 0x10;


// Counts display positions in pane 0, not physical rows as BatchRowCount does; the two numberings
// differ, and a position must be mapped before WtReadRow can use it. Zero for a null table or a
// missing pane.
int DisplayCount(tdWinTableRec* t)
{
    tdWtPaneRec* p = t ? WtGetPane(t, 0) : nullptr;
    return p ? p->displayCount : 0;
}

void FormatQuote(char* pszOut, size_t cch, float f, uint32_t uFormat)
{
    // Zero, negative and over 99990 become an empty text, so a cell shows nothing rather than a
    // price that is no quote.
    if (f <= 0 || f > 99990.0f) {
        pszOut[0] = 0;
        return;
    }
    // WtFormatFloat is given no buffer size, so it writes to a roomy local and snprintf cuts the
    // text to the cell's cch.
    char sz[64];
    WtFormatFloat(sz, f, (int)uFormat);
    snprintf(pszOut, cch, "%s", sz);
}

// The quote callback: the window comes back through nUser as the integer passed at subscription,
// and nRow is the physical row named then.
int __cdecl OnRowQuote(intptr_t nUser, int nRow, int nIndex, int)
{
    RefreshBatchRowQuote(reinterpret_cast<HWND>(nUser), nRow, nIndex);
    return 0;
}

int s_nThrottle = 0;   // one count for every batch window

} // namespace

int BatchRowCount(tdWinTableRec* t)
{
    tdWtPaneRec* p = t ? WtGetPane(t, 0) : nullptr;
    return p ? p->rowCount : 0;
}

void FreeBatchRowAttachments(tdWinTableRec* t)
{
    BatchRow r;
    for (int i = 0, n = BatchRowCount(t); i < n; ++i) {
        if (WtReadRow(t, 0, i, &r) < 0) continue;
        if (!r.AwayOrder && !r.OATS) continue;
        free(r.AwayOrder);
        free(r.OATS);
        // r is a copy of the row, so freeing alone would leave the table pointing at released
        // memory; the nulls must be written back.
        r.AwayOrder = nullptr;
        r.OATS = nullptr;
        WtWriteRow(t, 0, i, &r);
    }
}

void MarkBatchRows(tdWinTableRec* t, bool bSendCheck, int nPhysicalRow)
{
    if (!t) return;
    WtSetColorIndexColors(t, 1, RGB(0, 0, 0), RGB(0, 128, 0));
    WtSetColorIndexColors(t, 2, RGB(255, 255, 255), RGB(255, 0, 0));
    int nFirst = 0, nLast = DisplayCount(t);
    if (nPhysicalRow >= 0) {
        // The display position serves to tell whether the row is on display and to run the loop
        // once. Physical row 7 at position 2 gives nFirst 2 and nLast 3, and the loop body then
        // uses 7. A row not on display returns before anything is checked or painted.
        nFirst = WtFindDisplayRow(t, 0, nPhysicalRow);
        if (nFirst < 0) return;
        nLast = nFirst + 1;
    }
    // A table that has not been shown yet has no display list: its rows in their own order.
    const bool bPhysical = nPhysicalRow < 0 && nLast == 0;
    if (bPhysical) nLast = BatchRowCount(t);
    BatchRow r;
    bool bIncomplete = false;
    for (int d = nFirst; d < nLast; ++d) {
        // Each row is checked, written back and coloured by its own physical index.
        int nRow = nPhysicalRow >= 0 ? nPhysicalRow : bPhysical ? d : WtDisplayToRow(t, 0, d);
        // Stays false when the row cannot be read, so such a row gets colour index 2 without
        // counting as incomplete.
        bool bValid = false;
        if (WtReadRow(t, 0, nRow, &r) >= 0) {
            // The check works on the copy by pointer, so the row is written back whether or not it
            // passed.
            bValid = CheckBatchRow(&r, bSendCheck);
            WtWriteRow(t, 0, nRow, &r);
            if (!bValid && !bPhysical) bIncomplete = true;
        }
        WtSetCellColor(t, 0, nRow, BF_MISSING, bValid ? 1 : 2);
        WtSetRowState(t, nRow, 0);
    }
    // The marks and the Missing column's width once for the pass, not once an incomplete row.
    if (bIncomplete) ResetBatchRowMarks(t, BF_MISSING);
    WtPaintTable(t, 0);
}

void ResetBatchRowMarks(tdWinTableRec* t, int nFieldId)
{
    if (!t) return;
    tdWtPaneRec* p = WtGetPane(t, 0);
    for (int i = 0, n = BatchRowCount(t); i < n; ++i)
        if (tdWtRowStateRec* s = WtGetRowState(t, p, i)) s->state &= ~kRowChanged;
    // A field id of zero or more sizes that column alone, or none if the table lacks it; a
    // negative id sizes the whole pane.
    if (nFieldId >= 0) {
        int c = WtFindColumn(t, nFieldId, 0);
        if (c >= 0) SizeColumnsToTexts(t, 0, c);
        return;
    }
    // Every shown column as wide as its header and its values, so that a loaded batch can be
    // checked before it is sent.
    SizeColumnsToTexts(t, 0, -1);
}

void AddBatchRows(HWND hWnd, int nCount, bool bArca)
{
    tdWinTableRec* t = BatchTableOf(hWnd);
    if (!t) return;
    BatchRow r;
    for (int i = 0; i < nCount; ++i) {
        InitBatchRow(&r, bArca);
        // WtAddRow gives the new row's index, or a negative value on failure; a new row's changed
        // mark is cleared, as nobody has edited it yet.
        int n = WtAddRow(t, 0, &r, WT_POS_END);
        if (n >= 0)
            if (tdWtRowStateRec* s = WtGetRowState(t, WtGetPane(t, 0), n)) s->state &= ~kRowChanged;
    }
    tdWtCellPos pos = {};
    WtSetFocusCell(t, &pos);
}

void ApplyBatchRowDefaults(HWND hWnd, tdWinTableRec* t, int nRow)
{
    BatchRow r;
    BatchPrefs* prefs = BatchPrefsOf(hWnd);
    if (!t || !prefs || WtReadRow(t, 0, nRow, &r) < 0) return;
    ApplyPrefsToBatchRow(&r, *prefs);
    // Must come before the subscription: RefreshBatchRowQuote reads the row from the table again
    // and writes it back, so defaults still held in r alone would be missed, and writing r
    // afterwards would undo the quote texts.
    WtWriteRow(t, 0, nRow, &r);
    if (r.szSymbol[0]) SubscribeBatchRowQuote(hWnd, r.szSymbol, nRow);
    ResetBatchRowMarks(t, -1);
}

void SubscribeBatchRowQuote(HWND hWnd, const char* pszSymbol, int nRow)
{
    if (!pszSymbol || !*pszSymbol) return;
    char sz[32];
    snprintf(sz, sizeof sz, "%s", pszSymbol);
    int n = SubscribeSymbol(sz);
    if (!IsSymbolIndex(n)) return;
    // Fills the row at once from the quote already held, instead of waiting for the next callback.
    RefreshBatchRowQuote(hWnd, nRow, n);
    SubscribeQuote(QBuf[n].szSymbol, 0, OnRowQuote, reinterpret_cast<intptr_t>(hWnd), nRow, n, 0);
}

// Needs the symbol and row that were subscribed, so call it with the old symbol before the cell's
// new one takes over. The arguments to UnsubscribeQuote mirror those in SubscribeBatchRowQuote;
// change both together.
void UnsubscribeBatchRowQuote(HWND hWnd, const char* pszSymbol, int nRow)
{
    if (!pszSymbol || !*pszSymbol) return;
    char sz[32];
    snprintf(sz, sizeof sz, "%s", pszSymbol);
    int n = SubscribeSymbol(sz);
    if (!IsSymbolIndex(n)) return;
    UnsubscribeQuote(QBuf[n].szSymbol, 0, OnRowQuote, reinterpret_cast<intptr_t>(hWnd), nRow, n, 0);
}

void RefreshBatchRowQuote(HWND hWnd, int nRow, int nIndex)
{
    tdWinTableRec* t = BatchTableOf(hWnd);
    BatchRow r;
    if (!t || !IsSymbolIndex(nIndex) || WtReadRow(t, 0, nRow, &r) < 0) return;
    const tdQBufRec& q = QBuf[nIndex];
    BatchPrefs* prefs = BatchPrefsOf(hWnd);
    // Without preferences the quote columns count as shown.
    if (!prefs || !(prefs->bFlags & BATCH_PREF_NO_COLUMNS)) {
        FormatQuote(r.szBid, sizeof r.szBid, GetEffectiveBid(nIndex), q.uiFormat);
        FormatQuote(r.szAsk, sizeof r.szAsk, GetEffectiveAsk(nIndex), q.uiFormat);
        FormatQuote(r.szLast, sizeof r.szLast, q.fLast, q.uiFormat);
    }
    // A currency already in the row is kept. The last byte is then forced to zero, as the call is
    // not told the field's size.
    if (!r.TradedCurrency[0]) GetSymbolCurrency(r.szSymbol, r.TradedCurrency, nIndex);
    r.TradedCurrency[sizeof r.TradedCurrency - 1] = 0;
    // Row numbers in the record count from one: physical row 0 stores 1.
    r.iRowIndex = nRow + 1;
    WtWriteRow(t, 0, nRow, &r);
}

// At 1, a firm installation passes the previous close to the row valuation; at any other value the
// close passed is 0.
int g_nPriceSourceSetting = 0;

// Returns the total cost, but 0 for a firm installation or a window without a table; a firm's
// summary line still shows the cost.
double UpdateBatchSummary(HWND hWnd)
{
    tdWinTableRec* t = BatchTableOf(hWnd);
    if (!t) return 0;
    BatchPrefs* prefs = BatchPrefsOf(hWnd);
    bool bQuotes = !prefs || !(prefs->bFlags & BATCH_PREF_NO_COLUMNS);
    BatchSummary s = {};
    const bool bFirm = IsFirmInstallType(g_Host.nInstallType);
    BatchRow r;
    for (int i = 0, n = BatchRowCount(t); i < n; ++i) {
        if (WtReadRow(t, 0, i, &r) < 0) continue;
        bool bWrite = false;
        const int nIndex = r.szSymbol[0] ? LookupSymbolIndex(r.szSymbol, 0) : 0;
        const bool bQuoted = IsSymbolIndex(nIndex);
        // The row's quote, read once for its columns and its amount.
        const float fBid = bQuoted ? GetEffectiveBid(nIndex) : 0, fAsk = bQuoted ? GetEffectiveAsk(nIndex) : 0;
        if (bQuotes) {
            if (bQuoted) {
                const tdQBufRec& q = QBuf[nIndex];
                FormatQuote(r.szBid, sizeof r.szBid, fBid, q.uiFormat);
                FormatQuote(r.szAsk, sizeof r.szAsk, fAsk, q.uiFormat);
                FormatQuote(r.szLast, sizeof r.szLast, q.fLast, q.uiFormat);
            } else if (!r.szSymbol[0]) {
                r.szBid[0] = r.szAsk[0] = r.szLast[0] = 0;
            }
            bWrite = true;
        }
        const char* pszAcct = RowUsesTradeInAccount(r) ? r.szTradeInAcct : nullptr;
        // Algo settings belong to algo and desk routes; after a change to another route they are
        // dropped here, while the AwayOrder block itself stays with the row.
        if (r.AwayOrder && !IsBatchAlgoRoute(r.szRoute, pszAcct) && !IsBatchDeskRoute(r.szRoute, pszAcct)) {
            r.AwayOrder->pszAlgoText = nullptr;
            r.AwayOrder->bStrategy = 0;
            bWrite = true;
        }
        if (bWrite) WtWriteRow(t, 0, i, &r);
        // Comes after the write, so ignored rows still get fresh quote columns but add nothing to
        // issues, shares or cost.
        if (!bQuoted || strcmp(r.szAction, "Ignore") == 0) continue;
        ++s.nIssues;
        s.nShares += r.Shares;
        const int nFormat = (int)QBuf[nIndex].uiFormat;
        // The firms may value a row without a price at the symbol's previous close.
        const double dClose = bFirm && g_nPriceSourceSetting == 1 && QBuf[nIndex].fPrev != 0
                                  ? RoundPriceToFormat(QBuf[nIndex].fPrev, nFormat) : 0;
        double dAmount = BatchRowAmount(r, RoundPriceToFormat(fBid, nFormat), RoundPriceToFormat(fAsk, nFormat), dClose);
        // The multiplier scales this type's amount before it is added: an amount of 250 with a
        // multiplier of 100 adds 25000.
        if (QBuf[nIndex].iType == 2) dAmount *= GetPriceMultiplier(nIndex, 100, 100, false, 0, false);
        s.dCost += dAmount;
    }
    char sz[128];
    FormatBatchSummary(s, sz, sizeof sz);
    SetDlgItemTextA(hWnd, 8342, sz);
    WtPaintTable(t, 0);
    return bFirm ? 0 : s.dCost;
}

void ThrottleBatchRefresh(HWND hWnd, bool bForce)
{
    // The 192nd unforced call updates: the count goes from 191 to 192, is reset, and only the
    // window of that call is refreshed. A forced call also restarts the count for the other
    // windows.
    if (bForce || ++s_nThrottle >= 192) {
        s_nThrottle = 0;
        UpdateBatchSummary(hWnd);
    }
}

void SetQuoteColumnsVisible(HWND hWnd, bool bShow)
{
    tdWinTableRec* t = BatchTableOf(hWnd);
    if (!t) return;
    // The old texts are blanked before the columns reappear, so stale prices are not taken for
    // current ones.
    if (bShow) {
        BatchRow r;
        for (int i = 0, n = BatchRowCount(t); i < n; ++i)
            if (WtReadRow(t, 0, i, &r) >= 0) {
                r.szBid[0] = r.szAsk[0] = r.szLast[0] = 0;
                WtWriteRow(t, 0, i, &r);
            }
    }
    for (int id : {BF_BID, BF_ASK, BF_LAST}) {
        int c = WtFindColumn(t, id, 0);
        // The flag means hidden, so showing clears it and hiding sets it.
        if (c >= 0) WtSetColumnAttr(t, bShow ? WT_COL_CLEARFLAGS : WT_COL_SETFLAGS, c, WT_CF_HIDDEN);
    }
    WtLayout(t);
}

void NormalizeEditedBatchRow(tdWinTableRec* t)
{
    BatchRow r;
    tdWtCellPos pos = {};
    // The focus cell gives a display position, hence the WtReadRowAt and WtWriteRowAt pair here
    // instead of the physical-row calls.
    if (!t || WtGetCellPos(t, WT_CELL_FOCUS, &pos) < 0 || WtReadRowAt(t, 0, pos.row, &r) < 0) return;
    NormalizeBatchRow(&r);
    WtWriteRowAt(t, 0, pos.row, &r);
}

void ApplyRouteToBatchRow(tdWinTableRec* t, const char* pszRoute)
{
    BatchRow r;
    tdWtCellPos pos = {};
    if (!t || WtGetCellPos(t, WT_CELL_FOCUS, &pos) < 0 || WtReadRowAt(t, 0, pos.row, &r) < 0) return;
    // A null route means the row's own; a route not found leaves row and choices as they are.
    int n = FindRoute(pszRoute ? pszRoute : r.szRoute, nullptr);
    if (n < 0) return;
    tdWtPaneRec* p = WtGetPane(t, 0);
    // ApplyRouteEntryToBatchRow takes a physical row, so the position is mapped: with display[2]
    // equal to 7, focus on position 2 passes 7. Outside the display list the position is used as
    // it stands.
    int nRow = p && pos.row >= 0 && pos.row < p->displayCount ? p->display[pos.row] : pos.row;
    ApplyRouteEntryToBatchRow(t, nRow, g_aRoutes[n], AccountAllowsShort(GetLoginAccount()));
    SetTradeInAccountChoices(t);
}

void ApplyRouteRulesToAllRows(tdWinTableRec* t)
{
    BatchRow r;
    for (int i = 0, n = BatchRowCount(t); i < n; ++i) {
        if (WtReadRow(t, 0, i, &r) < 0) continue;
        TrimWhiteSpace(r.szSymbol);
        ApplyStopPriceRule(&r);
        ApplyRowReserveRule(&r);
        WtWriteRow(t, 0, i, &r);
    }
}

void SetBatchRowRouteAndType(HWND hWnd, bool bEnable, const char* pszRoute, const char* pszType)
{
    tdWinTableRec* t = BatchTableOf(hWnd);
    tdWtCellPos pos = {};
    if (!bEnable || !t) return;
    // Runs first because it rewrites the row and may clear its type. The row is then read anew,
    // and the given route and type go in last, so that clearing cannot remove them. A null or
    // empty text leaves its cell alone.
    ApplyRouteToBatchRow(t, pszRoute);
    BatchRow r;
    if (WtGetCellPos(t, WT_CELL_FOCUS, &pos) < 0 || WtReadRowAt(t, 0, pos.row, &r) < 0) return;
    char sz[16];
    snprintf(sz, sizeof sz, "%s", pszRoute ? pszRoute : "");
    if (sz[0]) PutBatchText(r.szRoute, sz);
    snprintf(sz, sizeof sz, "%s", pszType ? pszType : "");
    if (sz[0]) PutBatchText(r.szType, sz);
    WtWriteRowAt(t, 0, pos.row, &r);
}

void ApplyRouteEntryToBatchRow(tdWinTableRec* t, int nRow, const tdRouteEntry& e, bool bMayShort)
{
    BatchRow r;
    if (!t || WtReadRow(t, 0, nRow, &r) < 0) return;
    ApplyReserveRule(&r, e);
    ApplyStopPriceRule(&r);
    // The Type, TIF and Fill choices become the route's lists; a value not among them goes.
    char sz[1024];
    // The offered names, tab-separated, into sz; whether the cell's value is among them.
    auto build = [&](const char (*names)[ROUTE_TEXT], const int32_t* masks, const char* pszCell) {
        size_t k = 0;
        bool bFound = false;
        sz[0] = 0;
        for (int i = 0; i < ROUTE_LIST_ITEMS && names[i][0]; ++i) {
            // A zero mask leaves the name out of the list, so a cell holding that name counts as
            // not found and is cleared.
            if (masks && masks[i] == 0) continue;
            k += (size_t)snprintf(sz + k, sizeof sz - k, "%s%s", k ? "\t" : "", names[i]);
            // snprintf returns the length it wanted, so k can pass the buffer's end; stopping here
            // keeps sizeof sz - k from wrapping round to a huge size.
            if (k >= sizeof sz) break;
            if (pszCell[0] && strcasecmp(names[i], pszCell) == 0) bFound = true;
        }
        return bFound;
    };
    struct {
        int nField;
        const char (*names)[ROUTE_TEXT];
        const int32_t* masks;
        char* pszCell;
    } cols[] = {{BF_TYPE, e.aszOrderTypes, nullptr, r.szType},
                {BF_TIF, e.aszExpirations, e.anExpirationMasks, r.szTif},
                {BF_FILL, e.aszVolumeTypes, e.anVolumeTypeMasks, r.szFill}};
    for (auto& c : cols) {
        // Each build overwrites sz, so the list must reach its column before the next pass.
        // pszCell points into r, so a cleared value reaches the table with the final write.
        const bool bFound = build(c.names, c.masks, c.pszCell);
        int nCol = WtFindColumn(t, c.nField, 0);
        if (nCol >= 0) WtSetColumnChoices(t, 0, nCol, sz);
        if (!bFound) c.pszCell[0] = 0;
    }
    BuildOfferedRoutes(sz, sizeof sz);
    int nCol = WtFindColumn(t, BF_ROUTE, 0);
    if (nCol >= 0) WtSetColumnChoices(t, 0, nCol, sz);
    nCol = WtFindColumn(t, BF_ACCOUNT, 0);
    if (nCol >= 0)
        WtSetColumnChoices(t, 0, nCol, bMayShort ? "Cash\tMargin\tShort" : "Cash\tMargin");
    WtWriteRow(t, 0, nRow, &r);
}
