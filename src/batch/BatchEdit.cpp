// Editing the rows of the Batch Entry screen in place: the table's notifications (edits, clicks,
// deletions, header menus) and the algorithm parameters of a row.
#include "batch/BatchEntry.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "batch/BatchAlgo.h"
#include "batch/BatchFiles.h"
#include "defaults/TdLookups.h"
#include "feed/Feed.h"
#include "level2/OrderTypes.h"
#include "links/LinkNeighbours.h"
#include "links/AccountDb.h"
#include "links/Kdf.h"
#include "links/Routes.h"
#include "orders/AlgoHotKeys.h"
#include "orders/AlgoStrategyDlg.h"
#include "orders/AlgoTypes.h"
#include "orders/TradeRecords.h"
#include "portfolio/PortfolioCommands.h"
#include "portfolio/PortfolioMenus.h"
#include "quotes/SymbolDefaults.h"
#include "toolkit/DragDrop.h"
#include "toolkit/GwTable.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"

namespace {

// Translates a column position to its field id, so the handlers do not depend on column order. A
// negative position or a missing column gives -1.
int FieldOfColumn(tdWinTableRec* t, int nCol)
{
    tdWtColumnRec* c = nCol >= 0 ? WtGetColumnRec(t, 0, nCol) : nullptr;
    return c ? (int)c->fieldId : -1;
}

// Stores the text through g_Kdf and keeps the pointer it hands back, so the caller's buffer may be
// a local one. On failure the event is logged and p keeps its earlier text.
void InternAlgoText(tdOrderExtRec* p, const char* pszText)
{
    const char* psz = nullptr;
    int rc = g_Kdf.AddString(IDF_P_ALGO_DATA, pszText, &psz);
    if (rc < 0 || !psz) {
        LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", __FILE__, __LINE__, "Kdf.AddString failed to add IDF_P_ALGO_DATA", rc);
        return;
    }
    p->pszAlgoText = psz;
}

// The account matters for the route test only when the row trades in its own account; otherwise
// null is passed.
bool RowIsAlgo(const BatchRow& r)
{
    const char* pszAcct = RowUsesTradeInAccount(r) ? r.szTradeInAcct : nullptr;
    return IsBatchAlgoRoute(r.szRoute, pszAcct) || IsBatchDeskRoute(r.szRoute, pszAcct);
}

// Runs before the new text is stored, while the row still has the old symbol, and drops that
// symbol's quote. OnEditStored subscribes to the new one.
void OnEditStoring(HWND hWnd, tdWinTableRec* t)
{
    const tdWtCellPos c = t->eventCell;
    if (c.row < 0 || FieldOfColumn(t, c.col) != BF_SYMBOL) return;
    BatchRow r;
    if (WtReadRow(t, 0, c.row, &r) >= 0) UnsubscribeBatchRowQuote(hWnd, r.szSymbol, c.row);
}

// Copies the symbol's own defaults into the row. An empty text or a single blank means no default
// and leaves the field alone, as does a share count of 0.
void ApplySymbolDefaults(BatchRow& r)
{
    const SymbolDefaultsRec* d = FindSymbolDefaults(r.szSymbol, true);
    if (!d) return;
    if (d->szSymbol[0] && strcmp(d->szSymbol, r.szSymbol) != 0) PutBatchText(r.szSymbol, d->szSymbol);
    if (d->szRoute[0] && strcmp(d->szRoute, " ") != 0) PutBatchText(r.szRoute, d->szRoute);
    if (d->szOrderType[0] && strcmp(d->szOrderType, " ") != 0) PutBatchText(r.szType, d->szOrderType);
    if (d->nShares) r.Shares = d->nShares;
    if (d->bAccountType == 1) PutBatchText(r.szAccountType, "Cash");
    else if (d->bAccountType == 2) PutBatchText(r.szAccountType, "Margin");
    // The fill is overwritten in any case: 2 gives "AON", 3 "DNR", and other values, 0 included,
    // "Part".
    PutBatchText(r.szFill, d->bVolumeType == 2 ? "AON" : d->bVolumeType == 3 ? "DNR" : "Part");
    // The route may just have changed under the algorithm parameters, so their record loses its
    // valid mark until a route edit or an accepted algorithm dialog sets it again.
    if (r.AwayOrder) BatchExtState(r.AwayOrder) &= ~BATCH_EXT_VALID;
}

} // namespace

// Fills route, order type and time in force from the defaults of the symbol's exchange. A negative
// nRow stands for the focus row. A row without a symbol is left untouched.
void ApplyDefaultRouteAndOrder(HWND hWnd, const TradeDefaults& td, int nRow)
{
    tdWinTableRec* t = BatchTableOf(hWnd);
    if (!t) return;
    if (nRow < 0) {
        tdWtCellPos pos = {};
        if (WtGetCellPos(t, WT_CELL_FOCUS, &pos) < 0) return;
        nRow = pos.row;
    }
    BatchRow r;
    if (nRow < 0 || WtReadRow(t, 0, nRow, &r) < 0 || !r.szSymbol[0]) return;
    char sz[32];
    snprintf(sz, sizeof sz, "%s", r.szSymbol);
    int n = SubscribeSymbol(sz);
    // The cast keeps exchange codes above 127 from becoming negative. 0 stands for a symbol
    // without a known exchange.
    const int nExchange = IsSymbolIndex(n) ? (uint8_t)QBuf[n].cExchange : 0;
    const char cListing = IsSymbolIndex(n) ? QBuf[n].cRegion : 0;
    // Without an exchange the row starts over as a plain "Buy" of the symbol. While a batch is
    // loading this is skipped, so the loaded fields survive.
    if (!nExchange && !IsBatchLoading()) {
        char szSymbol[32];
        PutBatchText(szSymbol, r.szSymbol);
        BatchRow blank;
        memset(&blank, 0, sizeof blank);
        // These two are pointers to records that belong to the row. They are carried over because
        // clearing them with the rest would lose the records.
        blank.AwayOrder = r.AwayOrder;
        blank.OATS = r.OATS;
        PutBatchText(blank.szAction, "Buy");
        PutBatchText(blank.szSymbol, szSymbol);
        WtWriteRow(t, 0, nRow, &blank);
        return;
    }
    // The legacy exchanges' own texts, each under its enable word; any other exchange the table.
    const tdFlatRoute* pFlat = nullptr;
    bool bTable = false;
    switch (nExchange) {
    case 12:   // OPRA's texts for option symbols only
        if (IsSymbolIndex(n) && (QBuf[n].iType == 2 || QBuf[n].iType == 5)) pFlat = &td.Flat.Opra;
        break;
    case 13: if (cListing == 0) pFlat = &td.Flat.Nyse; break;
    case 14: pFlat = &td.Flat.Amex; break;
    case 15: pFlat = &td.Flat.Nasdaq; break;
    case 0: break;
    default: bTable = true; break;
    }
    // The buffers start zeroed because the flat texts are copied by memcpy without adding a
    // terminator. A field that fills all of 16 bytes still ends in the zero at index 16.
    char szRoute[17] = "", szType[17] = "";
    bool bEnable = false;
    if (pFlat && pFlat->wEnableRoute) {
        memcpy(szRoute, pFlat->szRoute, sizeof pFlat->szRoute);
        memcpy(szType, pFlat->szSubRoute, sizeof pFlat->szSubRoute);
        bEnable = true;
    } else if (bTable && GetExchangeRouteEnabled(&td, nExchange, cListing, 0)) {
        const char* pszRoute = GetExchangeRoute(&td, nExchange, cListing, 0);
        const char* pszType = GetExchangeOrderType(&td, nExchange, cListing, 0);
        snprintf(szRoute, sizeof szRoute, "%s", pszRoute ? pszRoute : "");
        snprintf(szType, sizeof szType, "%s", pszType ? pszType : "");
        bEnable = true;
    }
    if (szRoute[0]) PutBatchText(r.szRoute, szRoute);
    if (szType[0]) PutBatchText(r.szType, szType);
    // The time in force does not depend on bEnable: it is taken even when the exchange has no
    // route default switched on. "No Selection" is the list's way of saying none.
    const char* pszTif = nExchange ? GetExchangeExpiration(&td, nExchange, cListing, 0) : nullptr;
    if (pszTif && *pszTif && strcmp(pszTif, "No Selection") != 0) PutBatchText(r.szTif, pszTif);
    WtWriteRow(t, 0, nRow, &r);
    // The focus row also takes the route's rules and choices.
    tdWtCellPos pos = {};
    tdWtPaneRec* p = WtGetPane(t, 0);
    // The focus position counts displayed rows while nRow is a row of the data, so the two are
    // compared through the display list. With display[2] equal to 7, focus row 2 is data row 7.
    if (bEnable && szRoute[0] && WtGetCellPos(t, WT_CELL_FOCUS, &pos) >= 0 && p && pos.row >= 0 &&
        pos.row < p->displayCount && p->display[pos.row] == nRow)
        SetBatchRowRouteAndType(hWnd, true, szRoute, szType);
    LogEvent("Def Route and Order settings set successful");
}

namespace {

// Follows up a stored edit in a fixed order: general row rules, exchange defaults, field-specific
// changes, then marks, route choices and summary. Later steps read what earlier ones wrote to the
// table.
void OnEditStored(HWND hWnd, tdWinTableRec* t)
{
    BatchWindow* w = BatchWindowOf(hWnd);
    const tdWtCellPos c = t->eventCell;
    const int nField = FieldOfColumn(t, c.col);
    // The focus is on the edited cell: the row rules run on it.
    NormalizeEditedBatchRow(t);
    if (c.row < 0) return;
    if (nField == BF_SYMBOL && w) ApplyDefaultRouteAndOrder(hWnd, w->Defaults, c.row);
    // The row is read only now, because both calls above may have changed it in the table; an
    // earlier copy would undo their work when written back.
    BatchRow r;
    if (WtReadRow(t, 0, c.row, &r) < 0) return;
    const char* pszAcct = RowUsesTradeInAccount(r) ? r.szTradeInAcct : GetLoginAccount();
    bool bAlgo = RowIsAlgo(r);
    // A cover closes a short position, so the account type becomes "Short" where the account
    // allows it and "Margin" otherwise.
    if (nField == BF_ACTION && strcmp(r.szAction, "Buy To Cover") == 0)
        PutBatchText(r.szAccountType, AccountAllowsShort(pszAcct) ? "Short" : "Margin");
    if (nField == BF_ROUTE && bAlgo) {
        int nCol = WtFindColumn(t, BF_ALGO, 0);
        if (nCol >= 0) WtSetColumnAttr(t, WT_COL_CLEARFLAGS, nCol, WT_CF_HIDDEN);
        if (r.AwayOrder) {
            // The record keeps the route its parameters were made for in 8 bytes, terminator
            // included, so 7 characters are compared. On a different route the flags and the
            // strategy label are dropped.
            if (strncmp(BatchExtRoute(r.AwayOrder), r.szRoute, 7) != 0) {
                r.AwayOrder->dwFlags = 0;
                r.szStrategy[0] = 0;
            }
            BatchExtState(r.AwayOrder) |= BATCH_EXT_VALID;
        }
    }
    if (nField == BF_STRATEGY) {
        if (bAlgo) {
            // The edit is saved first because EditBatchRowAlgo reads the row from the table
            // itself. The return matters too: r is out of date after that call, and writing it
            // below would undo the dialog's result.
            WtWriteRow(t, 0, c.row, &r);
            EditBatchRowAlgo(hWnd, c.row, 0);
            return;
        }
        int nRoute = FindRoute(r.szRoute, nullptr);
        // On a route without algorithms the strategy is a sub-route, and the layout text of that
        // route takes the place of algorithm parameters.
        if (r.szStrategy[0] && r.AwayOrder && nRoute >= 0) InternAlgoText(r.AwayOrder, RouteSubRouteLayout(g_aRoutes[nRoute]));
    }
    if (nField == BF_SYMBOL) {
        // These come after the exchange defaults set above, so a default for the single symbol
        // wins over one for its exchange.
        ApplySymbolDefaults(r);
        // Trim the symbol.
        size_t n = strlen(r.szSymbol);
        while (n && r.szSymbol[n - 1] == ' ') r.szSymbol[--n] = 0;
        WtWriteRow(t, 0, c.row, &r);
        // Subscribed with the trimmed symbol and after the write, so the quote belongs to the text
        // the row now has.
        SubscribeBatchRowQuote(hWnd, r.szSymbol, c.row);
    } else {
        WtWriteRow(t, 0, c.row, &r);
    }
    MarkBatchRows(t, false, c.row);
    ApplyRouteToBatchRow(t, nullptr);
    UpdateBatchSummary(hWnd);
}

// A click on an algorithm or manual ticket cell opens its dialog; on the three CAM cells it
// prepares the choice list. Clicks on the header, where the row is negative, are ignored.
void OnLeftButton(HWND hWnd, tdWinTableRec* t)
{
    const tdWtCellPos c = t->eventCell;
    if (c.row < 0 || c.col < 0) return;
    switch (FieldOfColumn(t, c.col)) {
    case BF_ALGO: EditBatchRowAlgo(hWnd, c.row, 0); break;
    case BF_MANUAL: EditRowManualTicket(hWnd, c.row); break;
    case BF_CAM1:
    case BF_CAM2:
    case BF_CAM3: SetCamListChoices(t, c.col, c.row); break;
    default: break;
    }
    // Read after the switch because the dialogs may have rewritten the row.
    BatchRow r;
    if (WtReadRow(t, 0, c.row, &r) < 0) return;
    if (RowUsesTradeInAccount(r)) PrepareBatchCellChoices(t, c.col, c.row);
    else ApplyRouteToBatchRow(t, r.szRoute);
    MarkBatchRows(t, false, c.row);
}

// A row dragged out of the table: its symbol goes with the drag; -1 while another drag is under
// way.
LRESULT OnDragOut(tdWinTableRec* t)
{
    tdWtCellPos pos = {};
    BatchRow r;
    if (!WtGetFocusCell(t, &pos)) return 0;
    // The focus cell gives a position on screen; WtGetRowAt turns it into the data row that
    // WtReadRow needs.
    int nRow = WtGetRowAt(t, pos.pane, pos.row);
    if (nRow < 0 || WtReadRow(t, 0, nRow, &r) < 0 || !r.szSymbol[0]) return 0;
    g_DragDropMgr.ClearItems();
    if (g_DragDropMgr.Dragging()) return -1;
    char sz[sizeof r.szSymbol + 1];
    snprintf(sz, sizeof sz, "%s", r.szSymbol);
    g_DragDropMgr.AddSymbol(sz);
    g_DragDropMgr.BeginDrag(t->hwnd);
    return 0;
}

// The page context menu of a data row: preferences, export to file, no link item.
enum { BATCH_PAGE_MENU = 0x40 | 0x04 | 0x02, BATCH_PAGE_ID = 5195 };

// On a data row it shows the page menu, on the header a menu of the clicked column's choices. The
// menu is emptied first, or items from the last show would pile up.
int OnRightButton(HWND hWnd, tdWinTableRec* t)
{
    WtClearMenu(t);
    const tdWtCellPos c = t->eventCell;
    if (c.row >= 0) {
        ShowPageContextMenu(hWnd, t, BATCH_PAGE_MENU);
        WtShowPopupMenu(t);
        return 1;
    }
    int nField = FieldOfColumn(t, c.col);
    int nAdded = 0;
    // The rule table ends with an entry whose field id is 0. Rules that do not add items for this
    // column count 0, and if none does, no menu appears.
    for (const BatchColumnRule* r = kBatchColumnRules; r->nFieldId; ++r) nAdded += AddColumnChoiceMenuItems(t, *r, nField);
    if (!nAdded) return 0;
    WtAddMenuItem(t, 0, MF_SEPARATOR, 0, "");
    WtShowPopupMenu(t);
    return 1;
}

void FillEmptyChoiceCells(tdWinTableRec* t)
{
    // Every empty cell of a choice column with a short data length takes the column's default.
    int nCols = WtGet(t, WT_COL_COUNT, 0, nullptr);
    tdWtPaneRec* p = WtGetPane(t, 0);
    for (int c = 0; c < nCols; ++c) {
        tdWtColumnRec* col = WtGetColumnRec(t, 0, c);
        // The length limit of 32 matches the cell buffer below.
        if (!col || !(col->flags2 & 3) || col->dataLength >= 32 || !col->defaultText || !col->defaultText[0]) continue;
        // The default needs room for its terminator: "Part" has 4 characters, so a column of
        // length 5 takes it and one of length 4 is skipped.
        if (strlen(col->defaultText) >= (size_t)col->dataLength) continue;
        for (int i = 0, n = p ? p->rowCount : 0; i < n; ++i) {
            char sz[32] = "";
            // A cell that cannot be read is treated like a filled one and left alone.
            if (WtGetCellValue(t, 0, i, c, sz, sizeof sz) < 0 || sz[0]) continue;
            WtSetCellValue(t, 0, i, c, col->defaultText, (int)strlen(col->defaultText) + 1);
        }
    }
}

// A command that belongs to no column rule goes to the page menu's handler. For the others the
// chosen text is applied to the rule's column through ApplyColumnValue.
int OnMenuCommand(HWND hWnd, tdWinTableRec* t)
{
    int nCommand = WtTakeMenuCommand(t);
    const BatchColumnRule* rule = FindBatchColumnRuleByCommand(nCommand);
    if (!rule) return HandlePageMenuCommand(hWnd, t, "", BATCH_PAGE_ID, nCommand, 0) ? 1 : 0;
    char sz[129] = "";
    GetMenuStringA(t->menu, (UINT)nCommand, sz, 128, MF_BYCOMMAND);
    if (!sz[0]) {
        // The menu is built again for every show: read the item's text from its list.
        int k = nCommand - rule->nFirstCommand;
        if (rule->pList && BatchCodeAt(rule->pList, k)) PutBatchText(sz, BatchCodeAt(rule->pList, k));
    }
    FillEmptyChoiceCells(t);
    if (sz[0]) ApplyColumnValue(hWnd, rule->nFieldId, sz);
    return 1;
}

} // namespace

// The right-button, menu and drag-out handlers pass their own result back to the table; the other
// notifications return 0.
LRESULT OnBatchTableCommand(HWND hWnd, int nCode, tdWinTableRec* t)
{
    if (!t) return 0;
    switch (nCode) {
    case WTN_EDITSTORING: OnEditStoring(hWnd, t); return 0;
    case WTN_EDITSTORED: OnEditStored(hWnd, t); return 0;
    case WTN_DELETINGROW: OnEditStoring(hWnd, t); return 0;
    case WTN_LBUTTONDOWN: OnLeftButton(hWnd, t); return 0;
    case WTN_RBUTTONUP: return OnRightButton(hWnd, t);
    case WTN_MENUCOMMAND: return OnMenuCommand(hWnd, t);
    case WTN_DRAGOUT: return OnDragOut(t);
    default: return 0;
    }
}

// Opens the algorithm dialog for a row and stores its answer. Returns 1 when the parameters were
// accepted, 0 when the row does not qualify, something failed or the dialog was left another way.
int EditBatchRowAlgo(HWND hWnd, int nRow, int nMode)
{
    tdWinTableRec* t = BatchTableOf(hWnd);
    BatchRow r;
    if (!t || nRow < 0 || WtReadRow(t, 0, nRow, &r) < 0) return 0;
    if (!RowIsAlgo(r) || strcmp(r.szAction, "Ignore") == 0) return 0;
    if (!r.AwayOrder) {
        r.AwayOrder = static_cast<tdOrderExtRec*>(calloc(1, sizeof(tdOrderExtRec)));
        if (!r.AwayOrder) return 0;
        // The new record is written to the row before the dialog opens, so the row holds the
        // pointer even if the user cancels.
        WtWriteRow(t, 0, nRow, &r);
    }
    tdOrderExtRec* p = r.AwayOrder;
    const bool bDesk = IsBatchDeskRoute(r.szRoute, RowUsesTradeInAccount(r) ? r.szTradeInAcct : nullptr);
    // Symbol and route are noted in the record each time; OnEditStored later compares this route
    // to see whether the parameters still fit.
    snprintf(BatchExtSymbol(p), 20, "%s", r.szSymbol);
    snprintf(BatchExtRoute(p), 8, "%s", r.szRoute);
    tdAlgoOrderRec a = {};
    PutBatchText(a.szSymbol, r.szSymbol);
    a.nShares = r.Shares;
    const char* act = r.szAction;
    // The side comes from single letters: "Buy" gives 1, "Sell" 2 by its 'e', a word with 'h' in
    // second place 3, anything else 0.
    a.bSide = act[0] == 'B' ? 1 : act[1] == 'e' ? 2 : act[1] == 'h' ? 3 : 0;
    // Longer actions with 'u' in second place are decided by the character at index 7. "Buy To
    // Cover" has 'C' there, so it stays 1.
    if (act[1] == 'u' && strlen(act) > 7) a.bSide = act[7] == 'B' ? 1 : act[7] == 'A' ? 2 : a.bSide;
    a.fPrice = (float)atof(r.szPrice);
    a.bOrderType = IsMarketOrderType(r.szType) ? ALGO_ORDER_MARKET : ALGO_ORDER_LIMIT;
    PutBatchText(a.szRoute, r.szRoute);
    // The dialog needs a starting text. A row without one gets it built from its record; desk
    // routes go without.
    if (!p->pszAlgoText && !bDesk) {
        char sz[ALGO_TEXT_CHARS];
        BuildAlgoString(p, sz, r.szRoute);
        InternAlgoText(p, sz);
    }
    a.pszAlgoText = p->pszAlgoText;
    int nType = GetAlgoType(r.szRoute);
    if (nType < 0) return 0;
    if (nType == 0) nType = 3;
    // Desk routes open the strategy dialog directly with the row's text; the others go through
    // CheckAlgoDlxFile, which takes the text from the order record.
    int nAnswer = bDesk ? ShowAlgoStrategyDlg(hWnd, nType, &a, nullptr, nMode, a.pszAlgoText, nullptr, nullptr)
                        : CheckAlgoDlxFile(hWnd, nType, &a, nullptr, nMode);
    // The table may have changed while the dialog was open, so the row is read again; writing the
    // old copy would put stale fields back.
    if (WtReadRow(t, 0, nRow, &r) < 0) return 0;
    if (nAnswer == 1) {
        if (a.pszAlgoText) p->pszAlgoText = a.pszAlgoText;
        p->dwFlags |= bDesk ? 0x4 : 0x1;
        int nStrategy = -1;
        // If STRATEGY cannot be read from the text or is 0, the text is built anew from the
        // record, so the label below has a strategy to work from.
        if (GetAlgoParamInt("STRATEGY", p->pszAlgoText, &nStrategy) != 0 || nStrategy == 0) {
            char sz[ALGO_TEXT_CHARS];
            BuildAlgoString(p, sz, r.szRoute);
            InternAlgoText(p, sz);
        }
        GetBatchStrategyLabel(p, r.szStrategy, sizeof r.szStrategy, 0);
        // Comes after the label call so that "Desk" replaces whatever it produced.
        if (bDesk) PutBatchText(r.szStrategy, "Desk");
        BatchExtState(p) |= BATCH_EXT_VALID;
        if (a.bOptions & ALGO_OPT_BATCH_ALL) BatchExtState(p) |= BATCH_EXT_COPY;
        WtWriteRow(t, 0, nRow, &r);
        if (BatchExtState(p) & BATCH_EXT_COPY) {
            // With the copy mark set, the parameters go to the other rows of the same route, so
            // the marks of the whole table are refreshed (-1) instead of just this row's.
            ApplyAlgoToSameRouteRows(t, p);
            MarkBatchRows(t, false, -1);
        } else {
            MarkBatchRows(t, false, nRow);
        }
        return 1;
    }
    // Any answer other than 1 empties the strategy cell, even if it was filled before the dialog
    // opened. Only -1 also shows the warning.
    r.szStrategy[0] = 0;
    WtWriteRow(t, 0, nRow, &r);
    if (nAnswer == -1) ShowWarningMessage(hWnd, "There is an error with this order.", "Please contact Trade Support.");
    return 0;
}
