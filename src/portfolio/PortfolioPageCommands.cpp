// The page tables' notifications and popup-menu commands of the Portfolio window: the header
// double-click sort, the cancel-all commands, the table's own commands, the "View ..." submenu,
// the trade export request, the Open Positions colour presets, position drags and "Exercise
// Option".
#include "portfolio/PortfolioCommands.h"
#include "portfolio/LinkGroupDialog.h"

#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

#include <map>
#include <string>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "defaults/TdLookups.h"
#include "defaults/TradeDefaults.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/AccountDb.h"
#include "links/LinkNeighbours.h"
#include "links/OrderHost.h"
#include "orders/EqCxlRep.h"
#include "orders/TradeRecords.h"
#include "portfolio/OrdersPage.h"
#include "portfolio/PageViews.h"
#include "portfolio/PortfolioExports.h"
#include "portfolio/PortfolioPages.h"
#include "portfolio/PendingOrders.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/PortfolioRowsBuild.h"
#include "portfolio/PositionPages.h"
#include "portfolio/PositionRows.h"
#include "quotes/Quotes.h"
#include "toolkit/DragDrop.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwTable.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"

namespace {

tdOrderFormRec s_exerciseForm;
// The Orders page's tag names and the number of the column each took (1 for "Cham1" ...).
std::map<std::string, int> s_tagColumns;

enum {
    CMD_EXPORT_TABLE = 9016, CMD_PRINT_TABLE = 9017, CMD_CANCEL_NONGTC = 9077, CMD_CANCEL_BUYS = 6919,
    CMD_CANCEL_SELLS = 6920, CMD_CANCEL_ALL = 6921, CMD_RESET_DEFAULTS = 2013, CMD_SYMBOL_INPUT = 5089,
    CMD_COLORS = 5550, CMD_LINK_GROUP = 5995, CMD_COPY_TABLE = 6524, CMD_SHOW_MENU = 6861,
    CMD_BASIC_COLORS = 5905, CMD_EXTENDED_COLORS = 5906, CMD_EXERCISE = 7778,
};
enum { TABLE_OPEN_POSITIONS = 8816, TABLE_STAKE = 8817, TABLE_TRACKER = 8818, TABLE_SUMMARY = 6523, TABLE_DETAILS = 6526 };

// The "View ..." submenu: Option Analysis, Quick Quote, News, Chart, Level II, Time&&Sales.
bool IsViewCommand(int n) { return n == 2006 || (n >= 5639 && n <= 5643); }

// The table's own commands ("Preferences...", "Autosize", "Sort ...", "Find ...", "Columns",
// "Export...", "Export to File").
bool IsTableCommand(int n)
{
    static const int k[] = {10399, 10401, 10500, 10800, 10900, 10903, 10904};
    for (int c : k)
        if (c == n) return true;
    return false;
}

// The symbol of the table's event row (its first column holds the symbol on every page that
// offers "View ..."), or empty.
std::string EventRowSymbol(tdWinTableRec* t)
{
    if (!t || t->eventCell.row < 0)
        return "";
    unsigned char ab[1024] = {};
    if (WtDo(t, WT_ROW_READ, t->eventCell.row, ab) < 0)
        return "";
    return std::string(reinterpret_cast<const char*>(ab), strnlen(reinterpret_cast<const char*>(ab), 31));
}

struct PresetSlot {
    int slot;
    COLORREF basic, extended;
};
const PresetSlot kPresets[] = {
    {1, 0x000000, 0x00FF00}, {8, 0x000000, 0x00FF00}, {9, 0x000000, 0x00FF00},
    {41, 0x00FFFF, 0x4D1A3C}, {48, 0x00FFFF, 0x4D1A3C}, {49, 0x00FFFF, 0x4D1A3C},
    {6, 0xFF3BFF, 0xFF3BFF}, {46, 0x000000, 0x000000}, {4, 0x0000FF, 0xFFFFFF},
    {44, 0x00FFFF, 0xFF2266}, {2, 0xFFFFFF, 0x000000}, {42, 0xFF0000, 0x00C4FF},
    {3, 0xFFFFFF, 0x000000}, {43, 0x2A2E3B, 0x990091}, {7, 0xFFFFFF, 0xFFFFFF},
    {47, 0x800000, 0x800000},
};

void OptionError(HWND hWnd, const char* pszText)
{
    ShowMessageBox(hWnd, pszText, "Option Error", MB_OK | MB_TASKMODAL | MB_ICONERROR);
}

void ExerciseOption(HWND hWnd, tdWinTableRec* t)
{
    OPENREC r;
    memset(&r, 0, sizeof r);
    tdWtCellPos pos = {};
    if (!t || WtGetCellPos(t, WT_CELL_FOCUS, &pos) < 0 || pos.row < 0)
        return;
    int nRow = WtDisplayToRow(t, 0, pos.row);
    if (nRow < 0 || WtDo(t, WT_ROW_READ, nRow, &r) < 0)
        return;
    size_t n = strnlen(r.Symbol, sizeof r.Symbol);
    if (n == 0 || r.Symbol[n - 1] != '#') {
        OptionError(hWnd, "Symbol is not an Option");
        return;
    }
    if (r.Position <= 0) {
        OptionError(hWnd, "Only Long Option Contracts Can Be Exercised");
        return;
    }
    // The exercise goes out for the row's account: one this login may not trade is refused
    // before the dialog, as the cancels refuse it.
    char szAccount[sizeof r.Account + 1];
    snprintf(szAccount, sizeof szAccount, "%.*s", (int)sizeof r.Account, r.Account);
    const char* pszAccount = szAccount[0] ? szAccount : GetLoginAccount();
    if (!OrderIsAccountTradable(pszAccount)) {
        SetSystemMessageLine(g_szSysMsgLine1, "You are not allowed to trade on this account.");
        SetSystemMessageLine(g_szSysMsgLine2, "");
        LogEvent("You are not allowed to trade on this account.");
        ShowSystemMessage(hWnd, 2, hWnd);
        return;
    }
    tdOrderFormRec& f = g_ExerciseOrderForm;
    memset(&f, 0, sizeof f);
    snprintf(f.szAccount, sizeof f.szAccount, "%.15s", pszAccount);
    snprintf(f.szUser, sizeof f.szUser, "%.15s", GetLoginUser() ? GetLoginUser() : "");
    snprintf(f.szDomain, sizeof f.szDomain, "%.15s", GetLoginDomain() ? GetLoginDomain() : "");
    snprintf(f.szSymbol, sizeof f.szSymbol, "%.*s", (int)(n < 19 ? n : 19), r.Symbol);
    f.nShares = r.Position;
    // The window keeps no route of its own: the exercise goes where the trade defaults route the
    // option's exchange (the order sender refuses a form without a route).
    char szSymbol[sizeof f.szSymbol + 1];
    snprintf(szSymbol, sizeof szSymbol, "%s", f.szSymbol);
    const int nSymbol = LookupSymbolIndex(szSymbol, 0);
    if (IsSymbolIndex(nSymbol)) {
        const tdQBufRec& q = QBuf[nSymbol];
        const char* pszRoute = GetExchangeRoute(&Level2TradeDefaults, static_cast<uint8_t>(q.cExchange), q.cRegion, 0);
        if (pszRoute) snprintf(f.szRoute, sizeof f.szRoute, "%.7s", pszRoute);
    }
    f.bAction = 4;                                   // exercise
    f.bAccountType = static_cast<uint8_t>(r.l1 == 1 ? 9 : 8);
    ShowExerciseDlg(hWnd);
}

// A position dragged out of the Open Positions table: its symbol, shares and account kind.
void DragOpenPosition(tdWinTableRec* t)
{
    int nRow = WtGetRowAt(t, t->dragStart.pane, t->dragStart.row);
    OPENREC r;
    memset(&r, 0, sizeof r);
    if (nRow < 0 || WtDo(t, WT_ROW_READ, nRow, &r) < 0)
        return;
    tdPositionRefRec ref;
    memset(&ref, 0, sizeof ref);
    snprintf(ref.szSymbol, sizeof ref.szSymbol, "%.*s", (int)strnlen(r.Symbol, sizeof r.Symbol), r.Symbol);
    if (!ref.szSymbol[0])
        return;
    ref.nQuantity = r.Position;
    ref.bCash = r.l1 == 1 ? 1 : 0;
    g_DragDropMgr.ClearItems();
    g_DragDropMgr.AddPosition(&ref);
    g_DragDropMgr.BeginDrag(t->hwnd);
}

// An order dragged out of the Orders table: its symbol (an OMS window takes the drop as a link
// of the order to its parent).
void DragOrderRow(tdWinTableRec* t)
{
    g_DragDropMgr.ClearItems();
    int nRow = WtGetRowAt(t, t->dragStart.pane, t->dragStart.row);
    ORDERSREC1 r;
    memset(&r, 0, sizeof r);
    if (nRow < 0 || WtDo(t, WT_ROW_READ, nRow, &r) < 0 || !r.Common.pszSymbol || !r.Common.pszSymbol[0])
        return;
    char sz[32];
    snprintf(sz, sizeof sz, "%.*s", (int)strnlen(r.Common.pszSymbol, 31), r.Common.pszSymbol);
    g_DragDropMgr.AddSymbol(sz);
    g_DragDropMgr.BeginDrag(t->hwnd);
}

} // namespace

tdOrderFormRec& g_ExerciseOrderForm = s_exerciseForm;

std::string PageTablePrintHeader(const char* pszDomain, const struct tm& day)
{
    char szDate[16];
    strftime(szDate, sizeof szDate, "%m%d%Y", &day);
    char szDay[3] = {szDate[2], szDate[3], 0};
    char sz[96];
    snprintf(sz, sizeof sz, "%s - %c%c/%s/%c%c%c%c", pszDomain ? pszDomain : "", szDate[0], szDate[1], szDay, szDate[4],
             szDate[5], szDate[6], szDate[7]);
    return sz;
}

bool SetOpenPosColors(tdViewParamsRec* pBlock, int nPreset)
{
    if (!pBlock || (nPreset != CMD_BASIC_COLORS && nPreset != CMD_EXTENDED_COLORS))
        return false;
    for (const PresetSlot& s : kPresets)
        ColorWord(pBlock, s.slot) = static_cast<int32_t>(nPreset == CMD_BASIC_COLORS ? s.basic : s.extended);
    return true;
}

namespace {
void PrintPageTable(tdWinTableRec* pTable)
{
    time_t now = time(nullptr);
    struct tm day = *localtime(&now);
    std::string header = PageTablePrintHeader(GetLoginDomain(), day);
    tdWtPrintOptions opt = {};
    opt.size = sizeof opt;
    opt.docName = "Data Table Contents";
    opt.title = header.c_str();
    WtPrintTable(pTable, nullptr, &opt);
}
} // namespace

bool PrintTableContents(HWND hWnd, int nTableId, int nCommand)
{
    switch (nCommand) {
    case 5303:
        if (g_Host.pfnPrintDialog) g_Host.pfnPrintDialog(hWnd);
        else LogEvent("Print Bitmap requested for table %d", nTableId);
        return true;
    case 5574:
    case 9017:
        if (tdWinTableRec* t = WtFromWindow(GetDlgItem(hWnd, nTableId)))
            PrintPageTable(t);
        return true;
    default: return false;
    }
}

bool HandlePageMenuCommand(HWND hWnd, tdWinTableRec* pTable, const char* pszSymbol, int nTableId, int nCommand,
                           int nCancelScope)
{
    switch (nCommand) {
    case CMD_EXPORT_TABLE:
        // The order server writes the account's trades to its export file (message 865).
        if (!SendTradeExportRequest())
            LogEvent("Export request for account %s not sent", GetLoginAccount() ? GetLoginAccount() : "");
        return false;
    case CMD_PRINT_TABLE:
        if (pTable) PrintPageTable(pTable);
        return false;
    case CMD_CANCEL_NONGTC: CancelAllNonGtc(nCancelScope); return false;
    case CMD_CANCEL_BUYS: CancelAllBuys(nCancelScope); return false;
    case CMD_CANCEL_SELLS: CancelAllSells(nCancelScope); return false;
    case CMD_CANCEL_ALL: SendCancelAllForLogin(hWnd, nCancelScope); return false;
    case CMD_RESET_DEFAULTS: SendMessageA(hWnd, UM_PAGE_RESETPARAMS, static_cast<WPARAM>(nTableId), 0); return false;
    case CMD_COLORS: SendMessageA(hWnd, 5044, static_cast<WPARAM>(nTableId), 0); return false;
    case CMD_COPY_TABLE:
        if (pTable) WtCopyToClipboard(pTable, 0, 0);
        return false;
    case CMD_SHOW_MENU:
        if (g_Host.pfnOnViewActivate) g_Host.pfnOnViewActivate(hWnd, WM_COMMAND, 6861, 0);
        return false;
    case CMD_LINK_GROUP: OpenPageLinkDialog(hWnd, pTable ? pTable->hwnd : nullptr); return false;
    case CMD_SYMBOL_INPUT: {
        char szSymbol[32];
        RunSymbolInput(hWnd, szSymbol, sizeof szSymbol);
        return false;
    }
    default: break;
    }
    if (IsTableCommand(nCommand))
        return pTable && WtDoCommand(pTable, nCommand) == 0;
    if (IsViewCommand(nCommand)) {
        // The frame opens the view on the given symbol, else on the symbol of the row the menu
        // was opened over.
        std::string symbol = pszSymbol && *pszSymbol ? pszSymbol : EventRowSymbol(pTable);
        SendTableSymbolCommand(pTable, nCommand, symbol.empty() ? nullptr : symbol.c_str());
        return false;
    }
    return false;
}

void HandleOpenPosCommand(HWND hWnd, tdWinTableRec* pTable, int nCommand)
{
    if (nCommand == CMD_BASIC_COLORS || nCommand == CMD_EXTENDED_COLORS) {
        const PortPageDesc* d = FindPortPageByTable(TABLE_OPEN_POSITIONS);
        if (d && d->colors && SetOpenPosColors(d->colors, nCommand)) {
            if (d->setColors) d->setColors(hWnd, d->colors);
            InvalidateRect(hWnd, nullptr, FALSE);
        }
        return;
    }
    if (nCommand == CMD_EXERCISE) {
        ExerciseOption(hWnd, pTable);
        return;
    }
    HandlePageMenuCommand(hWnd, pTable, nullptr, TABLE_OPEN_POSITIONS, nCommand, 40);
}

int HandlePageTableNotify(HWND hWnd, int, int nCodeAndTable, LPARAM)
{
    int nCode = (nCodeAndTable >> 16) & 0xFFFF, nTableId = nCodeAndTable & 0xFFFF;
    if ((nCode == 59 || nCode == 516 || nCode == 517) && IsModalWindowUp())
        return INT_MAX;
    HWND hTable = GetDlgItem(hWnd, nTableId);
    tdWinTableRec* t = WtFromWindow(hTable);
    if (!t)
        return 0;
    // The order and position pages' own handlers; the windows that take over these pages' rows
    // sort with the page.
    switch (nTableId) {
    case PORT_TABLE_PENDING: PendingTableNotify(hWnd, 40, nCode); return 0;
    case TABLE_SUMMARY: HandleSummaryNotify(hWnd, t, nCode, -1); return 0;
    case PORT_TABLE_CLOSED: HandleClosedPosNotify(hWnd, t, nCode, 40, true); return 0;
    case TABLE_DETAILS: HandleOrderDetailsNotify(hWnd, t, nCode, 40, true); return 0;
    default: break;
    }
    switch (nCode) {
    case WTN_FOCUSCHANGED:
        SetRowLinkSymbol(hWnd, hTable, EventRowSymbol(t).c_str());
        break;
    case WTN_MENUCOMMAND: {
        int nCmd = WtTakeMenuCommand(t);
        if (nCmd <= 0)
            break;
        if (nTableId == TABLE_OPEN_POSITIONS)
            HandleOpenPosCommand(hWnd, t, nCmd);
        else
            HandlePageMenuCommand(hWnd, t, nullptr, nTableId, nCmd,
                                  nTableId == TABLE_STAKE || nTableId == TABLE_TRACKER ? -1 : 40);
        break;
    }
    case WTN_DRAGOUT:
        if (nTableId == TABLE_OPEN_POSITIONS)
            DragOpenPosition(t);
        else if (nTableId == PORT_TABLE_ORDERS)
            DragOrderRow(t);
        break;
    case WTN_LBUTTONDBLCLK:
        // On a column header (no row): the window sorts that column.
        if (t->eventCell.row < 0 && t->eventCell.col >= 0)
            PostMessageA(hWnd, UM_PORT_SORT_COLUMN, static_cast<WPARAM>(t->eventCell.col), static_cast<LPARAM>(nTableId));
        break;
    default: break;
    }
    return 0;
}

void SetupOrderTagColumns(HWND hWnd)
{
    tdWinTableRec* t = WtFromWindow(GetDlgItem(hWnd, 6527));
    if (!t)
        return;
    const int kFirst = 5101, kLast = 5120;
    for (int id = kFirst; id <= kLast; ++id) {
        int nCol = WtFindColumn(t, id, 0);
        if (nCol >= 0) WtSet(t, WT_COL_SETFLAGS, nCol, 0x1000, 0);
    }
    s_tagColumns.clear();
    int nNext = kFirst;
    const char* pszAccount = GetLoginAccount();
    for (tdDbCodeRec* r = FirstAccountBatchRec(pszAccount); r; r = NextAccountBatchRec(pszAccount)) {
        if (r->wCodeNumber != 0)
            continue;
        std::string name(r->szName, strnlen(r->szName, sizeof r->szName));
        if (name.empty() || s_tagColumns.count(name) || nNext > kLast)
            continue;   // a name past the twentieth takes no column
        int id = nNext++;
        int nCol = WtFindColumn(t, id, 0);
        if (nCol < 0)
            continue;
        WtSet(t, WT_COL_HEADER, nCol, reinterpret_cast<INT_PTR>(name.c_str()), 0);
        WtSet(t, WT_COL_CLEARFLAGS, nCol, 0x800 | 0x1000, 0);
        s_tagColumns[name] = id - 5100;
    }
    // The rows' tag columns from their codes, now that the columns are named.
    ORDERSREC1 row;
    for (int nRow = 0, n = WtGet(t, WT_ROW_COUNT, 0, nullptr); nRow < n; ++nRow)
        if (WtDo(t, WT_ROW_READ, nRow, &row) >= 0 && FillOrderTagColumns(&row))
            WtDo(t, WT_ROW_WRITE, nRow, &row);
    InvalidateRect(GetDlgItem(hWnd, 6527), nullptr, FALSE);
}

int OrderTagColumnOf(const char* pszName)
{
    auto it = s_tagColumns.find(pszName ? pszName : "");
    return it == s_tagColumns.end() ? 0 : it->second;
}

void RefreshOrderTagColumns()
{
    HWND ah[16] = {};
    int n = g_Host.pfnGetViewsOfType ? g_Host.pfnGetViewsOfType(ah, 40, 8) : 0;
    if (n < 0) n = 0;
    int m = g_Host.pfnGetViewsOfType ? g_Host.pfnGetViewsOfType(ah + n, 44, 8) : 0;
    for (int i = 0; i < n + (m > 0 ? m : 0); ++i) SetupOrderTagColumns(ah[i]);
}
