// The Market Watch window and its "Market Watch Setup" dialog.
#include "quotes/MarketWatch.h"

#include <stdio.h>
#include <string.h>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "quotes/SymbolInputDlg.h"
#include "quotes/TickerWindow.h"
#include "toolkit/DragDrop.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwTable.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

tdWinTableRec* TableOf(HWND hWnd) { return WtFromWindow(GetDlgItem(hWnd, IDC_MW_TABLE)); }

// An MDI child needs the MDI default procedure for its activation, sizing and menu handling. Free
// windows, and plain children without the MDI style, go to the ordinary one.
LRESULT DefaultProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    bool bChild = (GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) && !(GetWindowLongA(hWnd, GWL_EXSTYLE) & WS_EX_MDICHILD);
    if (g_Host.bFreeWindows || bChild) return DefViewProc(hWnd, uMsg, wParam, lParam);
    return DefMDIChildViewProc(hWnd, uMsg, wParam, lParam);
}

bool TabHosted(HWND hWnd) { return g_Host.pfnIsTabHosted && g_Host.pfnIsTabHosted(hWnd); }

// The id that names the window's files at open: the one a layout saved with it, else the
// program's.
uint32_t FileId(HWND hWnd) {
    ViewRecords v(hWnd);
    if (v.settings() && v.settings()->nFileWindow) return static_cast<uint32_t>(v.settings()->nFileWindow);
    return MarketWatchId;
}

// The source may fill its field without a terminator, so at most cchMax characters are looked at.
// The target is zeroed first and keeps one byte for the end: 40 characters into a 33-byte target
// leave 32. cbDest must be at least 1.
void CopyText(char* pDest, size_t cbDest, const char* pSrc, size_t cchMax) {
    memset(pDest, 0, cbDest);
    size_t n = strnlen(pSrc, cchMax);
    if (n > cbDest - 1) n = cbDest - 1;
    memcpy(pDest, pSrc, n);
}

// ---- Subscriptions ----

void SubscribeRow(HWND hWnd, tdWinTableRec* t, tdViewParamsRec* p, int nRow, const char* pszSymbol) {
    char sz[32];
    lstrcpynA(sz, pszSymbol, sizeof sz);
    int n = SubscribeSymbol(sz);
    if (!IsSymbolIndex(n)) return;   // the row stays without quotes
    // The row is filled from the quote buffer before the subscription exists, so known prices show
    // at once.
    UpdateMarketWatchRow(t, nRow, n, p);
    // The row number and quote index travel with the subscription and come back in the callback.
    // OnEditStoring passes the same values to end it, so the two calls have to be changed
    // together.
    SubscribeQuote(QBuf[n].szSymbol, 0, MarketWatchQuoteCallback, reinterpret_cast<intptr_t>(hWnd), 0, nRow, n);
    MarketWatchQuoteCallback(reinterpret_cast<intptr_t>(hWnd), 0, nRow, n);
}

void SubscribeMarketWatch(HWND hWnd) {
    // Dropping the window's subscriptions first lets this run again after the symbols change
    // without leaving a row subscribed twice.
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hWnd));
    MarketWatchBlock* b = MarketWatchBlockOf(hWnd);
    tdWinTableRec* t = TableOf(hWnd);
    if (!b || !t) return;
    ViewRecords v(hWnd);
    // The block's index is used as the table's row number, so entry 3 feeds row 3. This holds
    // because the table and the block are filled from each other in the same order.
    for (int i = 0; i < kMarketWatchRows; ++i)
        if (b->aszSymbol[i][0]) SubscribeRow(hWnd, t, v.params(), i, b->aszSymbol[i]);
}

// ---- Colours, menu, table ----

void CheckMenuPair(HWND hWnd, tdWinTableRec* t, bool bBasic) {
    // A null table means that just the frame's menu is to be updated. OnColorMode uses this, as
    // the table's own items are set by SetColorMode and BuildMarketWatchMenu.
    if (t) {
        WtSetMenuItemState(t, 0, CMD_MW_BASIC, bBasic ? MF_CHECKED : MF_UNCHECKED);
        WtSetMenuItemState(t, 0, CMD_MW_EXTENDED, bBasic ? MF_UNCHECKED : MF_CHECKED);
    }
    HMENU hFrame = nullptr, hView = nullptr;
    if (g_Host.pfnGetViewMenus && g_Host.pfnGetViewMenus(hWnd, &hFrame, &hView) && hFrame) {
        CheckMenuItem(hFrame, CMD_MW_BASIC, MF_BYCOMMAND | (bBasic ? MF_CHECKED : MF_UNCHECKED));
        CheckMenuItem(hFrame, CMD_MW_EXTENDED, MF_BYCOMMAND | (bBasic ? MF_UNCHECKED : MF_CHECKED));
    }
}

void OnColorMode(HWND hWnd) {
    tdWinTableRec* t = TableOf(hWnd);
    ViewRecords v(hWnd);
    tdViewParamsRec* p = v.params();
    if (!t || !p) return;
    ApplyMarketWatchColorMode(t, p);
    CheckMenuPair(hWnd, nullptr, MarketWatchBasic(*p));
    // Entry 1 holds the active mode's background only after ApplyMarketWatchColorMode has copied
    // it there, so this has to follow that call.
    if (HVIEW hv = vwGetView(hWnd)) vwSetViewBkColor(hv, p->aBack[1]);
}

void SetColorMode(HWND hWnd, bool bBasic) {
    {
        ViewRecords v(hWnd);
        if (!v.params()) return;
        // The mode is kept in the block, and OnColorMode reads it back from there. It must
        // therefore be stored before the message is sent, which returns only when the table has
        // been recoloured.
        v.params()->aOptA[0] = bBasic ? 1 : 0;
    }
    CheckMenuPair(hWnd, TableOf(hWnd), bBasic);
    SendMessageA(hWnd, UM_MW_COLORMODE, 0, 0);
}

bool EditEnabled(tdWinTableRec* t) {
    // The Symbol column stands for both editable columns, since ToggleMarketWatchEdit switches the
    // edit flag of Symbol and Watch together. A table without that column counts as not editable.
    int c = WtFindColumn(t, FIELD_SYMBOL, 0);
    return c >= 0 && (static_cast<uint32_t>(WtGet(t, WT_COL_FLAGS, c, nullptr)) & WT_CF_EDIT);
}

void SetEditItem(HWND hWnd, tdWinTableRec* t, bool bOn) {
    WtSetMenuItemState(t, 0, CMD_MW_EDIT, bOn ? MF_CHECKED : MF_UNCHECKED);
    HMENU hFrame = nullptr, hView = nullptr;
    if (g_Host.pfnGetViewMenus && g_Host.pfnGetViewMenus(hWnd, &hFrame, &hView) && hFrame)
        CheckMenuItem(hFrame, CMD_MW_EDIT, MF_BYCOMMAND | (bOn ? MF_CHECKED : MF_UNCHECKED));
}

void ToggleMarketWatchEdit(HWND hWnd) {
    tdWinTableRec* t = TableOf(hWnd);
    if (!t) return;
    // The check mark in the table's menu is the state being toggled. BuildMarketWatchMenu sets it
    // from the column flags, so mark and flags start out equal; SetEditItem changes the marks
    // alone, and the loop below changes the columns.
    const bool bOn = !(WtGetMenuItemState(t, 0, CMD_MW_EDIT) & MF_CHECKED);
    SetEditItem(hWnd, t, bOn);
    for (int nField : {FIELD_SYMBOL, FIELD_WATCH}) {
        int c = WtFindColumn(t, nField, 0);
        if (c >= 0) WtSet(t, bOn ? WT_COL_SETFLAGS : WT_COL_CLEARFLAGS, c, WT_CF_EDIT, 0);
    }
}

void BuildMarketWatchMenu(HWND hWnd) {
    tdWinTableRec* t = TableOf(hWnd);
    if (!t) return;
    // The menu is built again after a reset, so the old items go first; otherwise each would
    // appear twice. The check marks come last because their items have to exist.
    WtClearMenu(t);
    if (g_Host.bFreeWindows) WtAddMenuItem(t, 0, MF_STRING, CMD_MW_SHOWMENU, "Show/Hide Menu");
    WtAddMenuItem(t, 0, MF_STRING, CMD_MW_BASIC, "Basic Colors");
    WtAddMenuItem(t, 0, MF_STRING, CMD_MW_EXTENDED, "Extended Colors");
    WtAddMenuItem(t, 0, MF_STRING, CMD_MW_COLUMNS, "Setup Columns");
    WtAddMenuItem(t, 0, MF_STRING, CMD_MW_SETUP, "Setup Symbols");
    WtAddMenuItem(t, 0, MF_SEPARATOR, 0, "");
    WtAddMenuItem(t, 0, MF_STRING, CMD_MW_RESET, "Reset Defaults");
    WtAddMenuItem(t, 0, MF_STRING, CMD_MW_PREFS, "Preferences ...");
    WtAddMenuItem(t, 0, MF_STRING, CMD_MW_EDIT, "Enable Symbol/Watch Cells Edit");
    ViewRecords v(hWnd);
    CheckMenuPair(hWnd, t, v.params() && MarketWatchBasic(*v.params()));
    WtSetMenuItemState(t, 0, CMD_MW_EDIT, EditEnabled(t) ? MF_CHECKED : MF_UNCHECKED);
}

void ApplyBlockFont(tdWinTableRec* t, const tdViewParamsRec& p) {
    LOGFONTA lf{};
    lf.lfHeight = p.nFontHeight;
    // Only the value 1 means bold or italic here; other values give a normal face. OnSetFont and
    // the built-in block store 0 or 1 accordingly.
    lf.lfWeight = p.nBold == 1 ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = p.nItalic == 1;
    lstrcpynA(lf.lfFaceName, p.szFace, sizeof lf.lfFaceName);
    WtSet(t, WT_TBL_LOGFONT, 0, reinterpret_cast<INT_PTR>(&lf), 0);
}

// "Reset Defaults": the table from its column resource, the font, extended colours.
void ResetMarketWatchTable(HWND hWnd) {
    tdWinTableRec* t = TableOf(hWnd);
    {
        ViewRecords v(hWnd);
        ResetMarketWatchLayout(t, v.params());
    }
    // The menu is rebuilt because the reset may have changed the columns' edit flag, which decides
    // one check mark. The colour mode follows, so that the fresh table gets the extended header
    // and row colours.
    BuildMarketWatchMenu(hWnd);
    SetColorMode(hWnd, false);
}

// The block's names and symbols from the table's first seven rows.
void BlockFromTable(tdWinTableRec* t, MarketWatchBlock* b) {
    for (int i = 0; i < kMarketWatchRows; ++i) {
        MarketWatchRow r;
        memset(&r, 0, sizeof r);
        // A failed read may leave the record half filled, so it is zeroed again and the entry
        // becomes empty.
        if (WtDo(t, WT_ROW_READ, i, &r) < 0) memset(&r, 0, sizeof r);
        CopyText(b->aszWatch[i], sizeof b->aszWatch[i], r.szWatch, sizeof r.szWatch);
        CopyText(b->aszSymbol[i], sizeof b->aszSymbol[i], r.szSymbol, sizeof r.szSymbol);
    }
}

void AppendEmptyRows(tdWinTableRec* t) {
    // Rows already there are kept, and a table with more than the fixed number is left alone. The
    // break matters: without it a failing add would loop for ever, as the count would not grow.
    while (WtGet(t, WT_ROW_COUNT, 0, nullptr) < kMarketWatchRows)
        if (WtAddRow(t, 0, nullptr, WT_POS_END) < 0) break;
}

void SetupMarketWatchSymbols(HWND hWnd) {
    MarketWatchBlock* b = MarketWatchBlockOf(hWnd);
    tdWinTableRec* t = TableOf(hWnd);
    if (!b || !t) return;
    // The dialog writes into the block itself, and only on OK, which returns 1. Cancel and a
    // failed dialog both give 0 or less, so the table and its subscriptions stay as they were.
    if (OpenMarketWatchSetup(ModalOwnerFor(hWnd), b) <= 0) return;
    // Subscriptions carry row numbers, so they end before the rows are cleared. Otherwise a quote
    // could be written to a row that now belongs to another symbol.
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hWnd));
    WtClearRows(t, 0);
    for (int i = 0; i < kMarketWatchRows; ++i) {
        MarketWatchRow r;
        memset(&r, 0, sizeof r);
        CopyText(r.szSymbol, sizeof r.szSymbol, b->aszSymbol[i], sizeof b->aszSymbol[i]);
        CopyText(r.szWatch, sizeof r.szWatch, b->aszWatch[i], sizeof b->aszWatch[i]);
        int nRow = WtAddRow(t, 0, &r, WT_POS_END);
        if (nRow >= 0) WtSet(t, WT_ROW_STATE, nRow, 0, 0);
    }
    // With id 0 and not current, the table goes to the default file, so windows without files of
    // their own open with these symbols.
    SaveMarketWatchTable(t, 0, false);
    MarketWatchId = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(hWnd));
    SubscribeMarketWatch(hWnd);
}

// ---- Table notifications ----

int ColumnField(tdWinTableRec* t, int nCol) { return WtGet(t, WT_COL_FIELDID, nCol, nullptr); }

// An edit of the Symbol cell is about to be stored: the row's old symbol loses its quotes and
// the row keeps only its watch name.
void OnEditStoring(HWND hWnd, tdWinTableRec* t) {
    const int nRow = t->eventCell.row;
    // An edit of another column, such as the watch name, leaves the row and its quotes untouched.
    if (ColumnField(t, t->eventCell.col) != FIELD_SYMBOL) return;
    MarketWatchRow r;
    if (WtDo(t, WT_ROW_READ, nRow, &r) < 0) return;
    if (r.szSymbol[0] && IsSymbolIndex(r.nQBIndex))
        UnsubscribeQuote(QBuf[r.nQBIndex].szSymbol, 0, MarketWatchQuoteCallback, reinterpret_cast<intptr_t>(hWnd), 0, nRow,
                         r.nQBIndex);
    MarketWatchRow kept;
    memset(&kept, 0, sizeof kept);
    memcpy(kept.szWatch, r.szWatch, sizeof kept.szWatch);
    // The zeroed row drops the old symbol's prices and index. With the stored last price at 0, the
    // new symbol's first price other than 0 counts as changed and is written.
    WtDo(t, WT_ROW_WRITE, nRow, &kept);
}

void OnEditStored(HWND hWnd, tdWinTableRec* t) {
    const int nRow = t->eventCell.row;
    MarketWatchBlock* b = MarketWatchBlockOf(hWnd);
    MarketWatchRow r;
    // The block has one entry per fixed row, so an edit in a row beyond them has no place there
    // and is left to the table alone.
    if (!b || nRow < 0 || nRow >= kMarketWatchRows || WtDo(t, WT_ROW_READ, nRow, &r) < 0) return;
    if (ColumnField(t, t->eventCell.col) == FIELD_WATCH) {
        CopyText(b->aszWatch[nRow], sizeof b->aszWatch[nRow], r.szWatch, sizeof r.szWatch);
        return;
    }
    if (r.szSymbol[0]) {
        // The block is brought up to date before subscribing, because SubscribeRow takes its
        // symbol from there and SubscribeMarketWatch later rebuilds the subscriptions from it.
        CopyText(b->aszSymbol[nRow], sizeof b->aszSymbol[nRow], r.szSymbol, kMarketWatchSymbolChars);
        ViewRecords v(hWnd);
        SubscribeRow(hWnd, t, v.params(), nRow, b->aszSymbol[nRow]);
        InvalidateRect(t->hwnd, nullptr, FALSE);
    } else {
        memset(b->aszSymbol[nRow], 0, sizeof b->aszSymbol[nRow]);
        // An emptied symbol has already lost its quotes in OnEditStoring. What is left is to
        // return the row to index 0, the neutral colour.
        WtSet(t, WT_ROW_COLOR, nRow, 0, 0);
    }
}

void OnDragOut(tdWinTableRec* t) {
    tdWtCellPos pos;
    if (!WtGetFocusCell(t, &pos)) return;
    MarketWatchRow r;
    int nRow = WtGetRowAt(t, pos.pane, pos.row);
    // No drag starts from an unreadable row, from one without a symbol, or while another drag is
    // still running.
    if (nRow < 0 || WtDo(t, WT_ROW_READ, nRow, &r) < 0 || !r.szSymbol[0] || g_DragDropMgr.Dragging()) return;
    // One byte more than the field leaves room for a terminator when the symbol fills it
    // completely.
    char sz[sizeof r.szSymbol + 1];
    lstrcpynA(sz, r.szSymbol, sizeof sz);
    g_DragDropMgr.ClearItems();
    g_DragDropMgr.AddSymbol(sz);
    g_DragDropMgr.BeginDrag(t->hwnd);
    char szLine[96];
    snprintf(szLine, sizeof szLine, "Market Watch Select Drag %s", sz);
    LogTrace(szLine);
}

void RunCommand(HWND hWnd, int nCmd) {
    switch (nCmd) {
    case CMD_MW_RESET: ResetMarketWatchTable(hWnd); break;
    case CMD_MW_BASIC: SetColorMode(hWnd, true); break;
    case CMD_MW_EXTENDED: SetColorMode(hWnd, false); break;
    case CMD_MW_EDIT: ToggleMarketWatchEdit(hWnd); break;
    case CMD_MW_SETUP: SetupMarketWatchSymbols(hWnd); break;
    case CMD_MW_SHOWMENU:
        if (g_Host.pfnOnViewActivate) g_Host.pfnOnViewActivate(hWnd, WM_COMMAND, CMD_MW_SHOWMENU, 0);
        break;
    default: break;
    }
}

void OnMenuCommand(HWND hWnd, tdWinTableRec* t, int nCmd) {
    // A negative number means that no command was taken. The table gets the command first, and a
    // result of 0 ends the matter here; anything else goes on to the window's own commands.
    if (nCmd < 0 || WtDoCommand(t, nCmd) == 0) return;
    RunCommand(hWnd, nCmd);
}

bool OnTableNotification(HWND hWnd, int nCode) {
    tdWinTableRec* t = TableOf(hWnd);
    if (!t) return false;
    switch (nCode) {
    case WTN_EDITSTORING: OnEditStoring(hWnd, t); return true;
    case WTN_EDITSTORED: OnEditStored(hWnd, t); return true;
    case WTN_MENUCOMMAND: OnMenuCommand(hWnd, t, WtTakeMenuCommand(t)); return true;
    case WTN_DRAGOUT: OnDragOut(t); return true;
    default: return false;
    }
}

bool OnFrameCommand(HWND hWnd, int nCmd) {
    switch (nCmd) {
    case CMD_MW_RESET: case CMD_MW_BASIC: case CMD_MW_EXTENDED: case CMD_MW_SETUP: case CMD_MW_SHOWMENU: case CMD_MW_EDIT:
        RunCommand(hWnd, nCmd);
        return true;
    case CMD_MW_COLUMNS:
        // Column setup belongs to the table, so it takes the route of a table menu command.
        // RunCommand has no case for it.
        if (tdWinTableRec* t = TableOf(hWnd)) OnMenuCommand(hWnd, t, nCmd);
        return true;
    case CMD_MW_LOOKUP: {
        CSymbolInputDlg dlg(hWnd);
        dlg.DoModal();
        return true;
    }
    case CMD_MW_PRINT:
        if (g_Host.pfnPrintDialog) g_Host.pfnPrintDialog(hWnd);
        return true;
    case CMD_MW_EXIT: {
        // The frame's close-layout question (-1 refused), then its close-all-and-quit.
        const UINT UM_CLOSELAYOUT = 3024, UM_CLOSEALLQUIT = 5604;
        HWND hFrame = g_Host.hFrame;
        // The question comes first, since a refusal must leave both the frame and this window
        // open. Only after consent is the frame told to quit and this window closed.
        if (hFrame && SendMessageA(hFrame, UM_CLOSELAYOUT, 0, 0) != -1) {
            SendMessageA(hFrame, UM_CLOSEALLQUIT, 0, 0);
            SendMessageA(hWnd, WM_CLOSE, 0, 0);
        }
        return true;
    }
    default: return false;
    }
}

// ---- Life of the window ----

void OnCreate(HWND hWnd) {
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    if (HICON h = LoadIconA(hInst, "IDI_MWATCHB")) SendMessageA(hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(h));
    if (HICON h = LoadIconA(hInst, "IDI_MWATCHS")) SendMessageA(hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(h));
}

void Layout(HWND hWnd) {
    RECT rc;
    GetClientRect(hWnd, &rc);
    if (HWND h = GetDlgItem(hWnd, IDC_MW_TABLE)) MoveWindow(h, 0, 0, rc.right, rc.bottom, TRUE);
}

void OnInit(HWND hWnd) {
    tdWinTableRec* t = TableOf(hWnd);
    if (!t) return;
    // The id is read before UM_MW_LOAD is sent, because OnLoad overwrites the settings' file id
    // with the new window's handle.
    const uint32_t nId = FileId(hWnd);
    {
        ViewRecords v(hWnd);
        const bool bRestoring = g_Host.pfnRestoringLayout && g_Host.pfnRestoringLayout();
        tdViewSettingsRec* s = v.settings();
        // The right and bottom members hold a width and a height here, not edges, so they compare
        // directly with nWidth and nHeight below.
        const RECT before = s ? RECT{s->nLeft, s->nTop, s->nWidth, s->nHeight} : RECT{};
        LoadMarketWatchTable(t, nId, bRestoring ? s : nullptr, v.params());
        // The view is initialised as it is shown, after its opener placed it: a position read
        // from the position file is applied here.
        if (s && s->nWidth > 0 && s->nHeight > 0 &&
            (s->nLeft != before.left || s->nTop != before.top || s->nWidth != before.right || s->nHeight != before.bottom))
            vwSetViewPosition(vwGetView(hWnd), s->nLeft, s->nTop, s->nWidth, s->nHeight, VWP_SIZE);
    }
    // The rows are made up to the fixed number before the block is read from them and before rows
    // are subscribed by number.
    AppendEmptyRows(t);
    WtSetColorPair(t, WT_COLOR_HEADERTEXT, 1, 0xFFFFFF, 0);
    WtSetColorPair(t, WT_COLOR_HEADERGRAD, 2, 0x0076FF, 0x009EFF);
    // The block must exist before UM_MW_LOAD: SubscribeMarketWatch, at the end of that message,
    // returns without subscribing when there is none.
    if (HVIEW hv = vwGetView(hWnd)) {
        auto* b = static_cast<MarketWatchBlock*>(AllocViewData(hv, sizeof(MarketWatchBlock)));
        if (b) BlockFromTable(t, b);
    }
    SendMessageA(hWnd, UM_MW_LOAD, 0, 0);
    {
        ViewRecords v(hWnd);
        if (v.settings()) lstrcpynA(EnteredSymbol, v.settings()->szName, sizeof EnteredSymbol);
    }
    ResetFirmViewFlag(hWnd);
    Layout(hWnd);
    SetWindowTextA(t->hwnd, "Market Watch");
    // The menu comes after the load, as its colour check marks depend on the mode in the block
    // that OnLoad has read.
    BuildMarketWatchMenu(hWnd);
}

// 5010: the colour block, the table's font and colours, the subscriptions.
void OnLoad(HWND hWnd) {
    tdWinTableRec* t = TableOf(hWnd);
    const uint32_t nId = FileId(hWnd);
    {
        ViewRecords v(hWnd);
        tdViewParamsRec* p = v.params();
        if (!t || !p) return;
        // This replaces the whole block, including the font that LoadMarketWatchTable took from
        // the table. ApplyBlockFont below then gives the table the block's font, so the two agree.
        LoadMarketWatchParams(p, nId);
        if (!p->szFace[0]) {
            lstrcpynA(p->szFace, "MS Sans Serif", sizeof p->szFace);
            p->nFontHeight = -10;
        }
        *MarketWatchDefaultParams() = *p;
        // The handle is entered after the block was copied to the shared defaults, so that copy
        // does not receive this window's handle. A window handle has 32 significant bits, so the
        // cast loses nothing.
        p->nOwnerWindow = static_cast<int32_t>(reinterpret_cast<intptr_t>(hWnd));
        if (v.settings()) v.settings()->nFileWindow = static_cast<int>(reinterpret_cast<intptr_t>(hWnd));
        ApplyBlockFont(t, *p);
        SetMarketWatchColors(t, *p);
    }
    // The mode is applied after the colours are loaded, as it replaces the background of index 0.
    // Subscribing comes last, so arriving quotes find the mode and colours in place.
    SendMessageA(hWnd, UM_MW_COLORMODE, 0, 0);
    SubscribeMarketWatch(hWnd);
}

void SaveMarketWatchPosition(HWND hWnd, const char* pszFile) {
    RECT rc{};
    if (g_Host.bFreeWindows) {
        WINDOWPLACEMENT wp{};
        wp.length = sizeof wp;
        GetWindowPlacement(hWnd, &wp);
        // The normal position is where the window goes when restored, so closing it maximised or
        // minimised does not save that temporary size.
        rc = wp.rcNormalPosition;
    } else {
        GetWindowRect(hWnd, &rc);
        HWND hParent = GetParent(hWnd);
        // Both corners are turned from screen to parent coordinates. The tool bar's height then
        // comes off: a top of 130 under a bar of 30 is saved as 100, and the height is unchanged.
        if (hParent) MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rc), 2);
        int nBar = g_Host.pfnTopToolBarHeight ? g_Host.pfnTopToolBarHeight() : 0;
        rc.top -= nBar;
        rc.bottom -= nBar;
    }
    const int x = rc.left, y = rc.top, cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    {
        ViewRecords v(hWnd);
        if (tdViewSettingsRec* s = v.settings()) {
            s->nLeft = x;
            s->nTop = y;
            s->nWidth = cx;
            s->nHeight = cy;
        }
    }
    WriteMarketWatchPosition(pszFile, x, y, cx, cy);
}

void OnClose(HWND hWnd) {
    // The current flag overrides the id, so 0 is just a filler. The next window to open loads this
    // file ahead of the others, but takes the position only while a layout is being restored.
    SaveMarketWatchTable(TableOf(hWnd), 0, true);
    SaveMarketWatchPosition(hWnd, "mwcurrent.cfg");
}

// 5096, the layout save: the window's own files under its handle.
void OnSaveState(HWND hWnd) {
    const uint32_t nId = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(hWnd));
    SaveMarketWatchTable(TableOf(hWnd), nId, false);
    std::string mw = MarketWatchFileName(nId, ".mw");
    DeleteFileA(mw.c_str());
    ViewRecords v(hWnd);
    // This id links the saved layout to the files: FileId returns it when the layout opens again,
    // and the .def and .mw names are made from it.
    if (v.settings()) v.settings()->nFileWindow = static_cast<int>(nId);
    if (v.params()) SaveMarketWatchParams(*v.params(), nId);
}

void OnActivate(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_ACTIVATE && !LOWORD(wParam)) return;
    // The host is told first, including when an MDI window loses activation, and can stop the rest
    // by returning false. For WM_MDIACTIVATE, lParam names the window gaining activation, so the
    // next line drops the losing side.
    if (!g_Host.pfnOnViewActivate || !g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam)) return;
    if (uMsg == WM_MDIACTIVATE && reinterpret_cast<HWND>(lParam) != hWnd) return;
    tdWinTableRec* t = TableOf(hWnd);
    if (g_Host.pfnSwitchToolBarToWindow) g_Host.pfnSwitchToolBarToWindow(hWnd, kMarketWatchType, t, TabHosted(hWnd));
    LOGFONTA lf;
    if (t && g_Host.pfnSendFontToToolBar && WtGet(t, WT_TBL_LOGFONT, 0, &lf) >= 0) g_Host.pfnSendFontToToolBar(&lf);
    // The frame's menu has to show this window's edit state, so the mark is copied to it from the
    // table's own menu on activation.
    if (t) SetEditItem(hWnd, t, (WtGetMenuItemState(t, 0, CMD_MW_EDIT) & MF_CHECKED) != 0);
    if (g_Host.hFrame) DrawMenuBar(g_Host.hFrame);
}

void OnSetFont(HWND hWnd, const LOGFONTA* pFont) {
    tdWinTableRec* t = TableOf(hWnd);
    // Weights other than 400 and 700 are refused because the block keeps just bold or not bold,
    // and could not give another weight back after a save.
    if (!t || !pFont || pFont->lfHeight == 0 || !pFont->lfFaceName[0] || (pFont->lfWeight != 400 && pFont->lfWeight != 700))
        return;
    WtSet(t, WT_TBL_LOGFONT, 0, reinterpret_cast<INT_PTR>(pFont), 0);
    ViewRecords v(hWnd);
    if (tdViewParamsRec* p = v.params()) {
        p->nFontHeight = pFont->lfHeight;
        lstrcpynA(p->szFace, pFont->lfFaceName, sizeof p->szFace);
        p->nBold = pFont->lfWeight == 700 ? 1 : 0;
        p->nItalic = pFont->lfItalic ? 1 : 0;
    }
}

LRESULT OnEraseBackground(HWND hWnd, WPARAM wParam, LPARAM lParam) {
    HDC hdc = reinterpret_cast<HDC>(wParam);
    if (HWND h = GetDlgItem(hWnd, IDC_MW_TABLE)) {
        RECT rc;
        GetWindowRect(h, &rc);
        MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&rc), 2);
        // The table's area is cut out of the erase, so the background is not painted under it and
        // then drawn over, which would flicker.
        ExcludeClipRect(hdc, rc.left, rc.top, rc.right, rc.bottom);
    }
    return DefaultProc(hWnd, WM_ERASEBKGND, wParam, lParam);
}

void OnDestroy(HWND hWnd) {
    // Quotes stop first, so that no callback reaches the window while its block and records are
    // being freed.
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hWnd));
    HVIEW hv = vwGetView(hWnd);
    if (hv) FreeViewData(hv);
    if (g_Host.pfnFreeViewRecords) g_Host.pfnFreeViewRecords(hWnd, hv);
    if (g_Host.pfnFocusLastWindow) g_Host.pfnFocusLastWindow(hWnd);
}

} // namespace

// Gives null for a dead window, for one without a view, and for one that is not the view's own
// window. Before OnInit allocates the block there is none, so callers test the result.
MarketWatchBlock* MarketWatchBlockOf(HWND hWnd) {
    HVIEW hv = hWnd && IsWindow(hWnd) ? vwGetView(hWnd) : nullptr;
    return hv && vwGetViewWindow(hv) == hWnd ? static_cast<MarketWatchBlock*>(GetViewData(hv)) : nullptr;
}

tdViewParamsRec* MarketWatchParamsOf(HWND hWnd) {
    ViewRecords v(hWnd);
    return v.params();
}

int __cdecl MarketWatchQuoteCallback(intptr_t nUser, int, int nRow, int nIndex) {
    const int nKind = g_FeedEvent.nState;
    // A positive event kind other than a snapshot is ignored; zero and negative kinds pass, as a
    // price update does. SubscribeRow's direct call goes through this test too.
    if (nKind > 0 && nKind != FEV_SNAPSHOT) return 0;
    HWND hWnd = reinterpret_cast<HWND>(nUser);
    // The user value is a bare window handle, so the window may already be gone when a quote
    // arrives.
    if (!IsWindow(hWnd)) return 0;
    ViewRecords v(hWnd);
    return UpdateMarketWatchRow(TableOf(hWnd), nRow, nIndex, v.params());
}

LRESULT CALLBACK MarketWatchProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // WM_CREATE is left out here and tracked in its own case, after the view's records have been
    // set up. A failed setup returns -1 there, which cancels the creation.
    if (uMsg != WM_CREATE) TrackViewZOrder(hWnd, uMsg, wParam, lParam);
    if (TakenAsHotKey(hWnd, uMsg, wParam)) return 0;
    switch (uMsg) {
    case WM_CREATE:
        if (!g_Host.pfnInitViewRecords || !g_Host.pfnInitViewRecords(hWnd, vwGetView(hWnd), kMarketWatchType, nullptr)) return -1;
        OnCreate(hWnd);
        TrackViewZOrder(hWnd, uMsg, wParam, lParam);
        break;
    case WM_INITDIALOG:
        DefaultProc(hWnd, uMsg, wParam, lParam);
        OnInit(hWnd);
        return 1;
    case UM_MW_LOAD: OnLoad(hWnd); return 0;
    case UM_MW_COLORMODE: OnColorMode(hWnd); return 0;
    case UM_MW_SETFONT: OnSetFont(hWnd, reinterpret_cast<const LOGFONTA*>(lParam)); return 0;
    case UM_MW_SAVESTATE: OnSaveState(hWnd); return 0;
    case UM_MW_FREE: return 0;   // the records go with the window (WM_DESTROY)
    case UM_MW_PRINTVIEW:
        ForwardPrintView(hWnd, wParam, lParam);
        return 0;
    case WM_SIZE: Layout(hWnd); break;
    case WM_ERASEBKGND: return OnEraseBackground(hWnd, wParam, lParam);
    case WM_ACTIVATE:
    case WM_MDIACTIVATE: OnActivate(hWnd, uMsg, wParam, lParam); break;
    case WM_NCACTIVATE:
        if (g_Host.pfnOnViewActivate) g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam);
        break;
    case WM_NCLBUTTONDBLCLK:
        if (TabHosted(hWnd)) return 1;
        break;
    case WM_CLOSE: OnClose(hWnd); break;
    case WM_COMMAND:
        // A nonzero lParam marks a notification from a control, as opposed to a menu or
        // accelerator. The table's notifications come first, then the host's commands, then this
        // window's; the first to handle one ends the search.
        if (LOWORD(wParam) == IDC_MW_TABLE && lParam && OnTableNotification(hWnd, HIWORD(wParam))) return 0;
        if (g_Host.pfnHandleWindowCommand && g_Host.pfnHandleWindowCommand(hWnd, wParam, lParam)) return 0;
        if (OnFrameCommand(hWnd, LOWORD(wParam))) return 0;
        break;
    case WM_DESTROY: OnDestroy(hWnd); break;
    default: break;
    }
    return DefaultProc(hWnd, uMsg, wParam, lParam);
}

HWND OpenMarketWatch(HWND hOwner) {
    if (!OpenerMayOpenView()) return nullptr;
    const bool bTab = g_bTabViewCreation;
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    HVIEW v = static_cast<HVIEW>(OpenTopView(hInst, kMarketWatchView, hOwner, MarketWatchProc, nullptr));
    if (!v) return nullptr;
    HWND hWnd = vwGetViewWindow(v);
    // A view opened as a tab is shown without applying the saved position, so the steps below are
    // for separate windows.
    if (bTab) return vwShowView(v) == 1 ? hWnd : nullptr;
    {
        ViewRecords r(hWnd);
        if (!r.data() || !r.settings()) return nullptr;
        const tdViewSettingsRec& s = *r.settings();
        // A width or height of 0 means that no position was saved, and the view keeps the one it
        // was opened with. Placing it precedes showing, since OnInit runs as it is shown and may
        // move it again.
        if (s.nWidth > 0 && s.nHeight > 0) vwSetViewPosition(v, s.nLeft, s.nTop, s.nWidth, s.nHeight, VWP_SIZE);
    }
    return ShowOpenedView(v, hOwner);
}

// ---- "Market Watch Setup" ----

namespace {

// Points to the caller's block while the setup dialog runs and is null otherwise. The dialog
// procedure reaches the block through it, and its loops do nothing when it is null.
MarketWatchBlock* s_pSetupBlock = nullptr;

LRESULT CALLBACK MarketWatchSetupProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KEYDOWN && g_Host.pfnHandleHotKey && g_Host.pfnHandleHotKey(hDlg, static_cast<UINT>(wParam))) return 0;
    switch (uMsg) {
    case WM_INITDIALOG: {
        LRESULT lr = DefViewProc(hDlg, uMsg, wParam, lParam);
        for (int i = 0; s_pSetupBlock && i < kMarketWatchRows; ++i) {
            char sz[33];
            CopyText(sz, sizeof sz, s_pSetupBlock->aszWatch[i], sizeof s_pSetupBlock->aszWatch[i]);
            // The edit controls of one kind have consecutive ids, so row i is the first id plus i.
            // The resource must keep that order.
            SetDlgItemTextA(hDlg, IDC_MW_NAME0 + i, sz);
            CopyText(sz, sizeof sz, s_pSetupBlock->aszSymbol[i], sizeof s_pSetupBlock->aszSymbol[i]);
            SetDlgItemTextA(hDlg, IDC_MW_SYMBOL0 + i, sz);
            SendDlgItemMessageA(hDlg, IDC_MW_NAME0 + i, EM_LIMITTEXT, kMarketWatchNameChars, 0);
            SendDlgItemMessageA(hDlg, IDC_MW_SYMBOL0 + i, EM_LIMITTEXT, kMarketWatchSymbolChars, 0);
        }
        return lr;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            for (int i = 0; s_pSetupBlock && i < kMarketWatchRows; ++i) {
                // The block changes only here, on OK, so Cancel leaves it as it was. Both texts
                // are zeroed first, so no tail of a longer old text remains, and the extra 1 in
                // the size is for the terminator.
                memset(s_pSetupBlock->aszWatch[i], 0, sizeof s_pSetupBlock->aszWatch[i]);
                memset(s_pSetupBlock->aszSymbol[i], 0, sizeof s_pSetupBlock->aszSymbol[i]);
                GetDlgItemTextA(hDlg, IDC_MW_NAME0 + i, s_pSetupBlock->aszWatch[i], kMarketWatchNameChars + 1);
                GetDlgItemTextA(hDlg, IDC_MW_SYMBOL0 + i, s_pSetupBlock->aszSymbol[i], kMarketWatchSymbolChars + 1);
            }
            vwEndView(vwGetView(hDlg), 1);
            return 0;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            vwEndView(vwGetView(hDlg), 0);
            return 0;
        }
        break;
    default: break;
    }
    return DefViewProc(hDlg, uMsg, wParam, lParam);
}

} // namespace

int OpenMarketWatchSetup(HWND hOwner, MarketWatchBlock* pBlock) {
    if (!pBlock) return -1;
    // The earlier pointer is put back after the dialog, so a nested call does not leave the outer
    // one without its block.
    MarketWatchBlock* pOld = s_pSetupBlock;
    s_pSetupBlock = pBlock;
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    KdView v = OpenModalView(hInst, kMarketWatchSetupView, hOwner, MarketWatchSetupProc, nullptr);
    int n = v ? RunViewModal(v, 1) : -1;
    s_pSetupBlock = pOld;
    // A dialog that could not run is reported to the user and then returned as 0, which the caller
    // treats like Cancel. A missing block returns -1 without a message.
    if (n < 0) {
        MessageBoxA(hOwner, "Unable to display view", "System Error", MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
        return 0;
    }
    return n;
}
