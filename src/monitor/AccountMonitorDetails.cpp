// The Account Monitor's Order Details window: the executions of the viewed accounts, newest on
// top, coloured by market.
#include "monitor/AccountMonitorWindow.h"

#include <string.h>

#include <string>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "feed/Feed.h"
#include "monitor/AccountTable.h"
#include "monitor/MonitorViews.h"
#include "portfolio/LinkGroupDialog.h"
#include "portfolio/OrderDetailRows.h"
#include "portfolio/PageViews.h"
#include "portfolio/PortfolioCommands.h"
#include "portfolio/PortfolioMenus.h"
#include "portfolio/PortfolioWindowMsgs.h"
#include "toolkit/ColorSetup.h"
#include "toolkit/GwTable.h"
#include "toolkit/GwTrade.h"
#include "toolkit/VfmFile.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

// The table's column settings go to one file, its first-time layout comes from another, and the
// colours are kept in the store under their own record name.
const char kSettings[] = "AccMonDetails.def";
const char kDefaultLayout[] = "AccMonDet.cfg";
const char kColorRecord[] = "AccMonDet";
// Entries 0 to 4 of the colour record are the row colours that OrderDetailColorOfExchange picks
// from. The grid, focus and highlight entries follow them directly, so a sixth row colour would
// collide with the grid entry.
const int kColorEntries = 5, kGridEntry = 5, kFocusEntry = 6, kHighlightEntry = 7;

// The store file of a colour record: its name (at most 27 characters) with ".dat".
std::string ColorFileName(const char* pszName)
{
    // A null name counts as empty. A name of 30 characters is cut to 27, which makes a file name
    // of 31 with the extension.
    std::string s(pszName ? pszName : "");
    if (s.size() > 27)
        s.resize(27);
    return s + ".dat";
}
const int kExchangeField = 16818, kOrderNoField = 1116, kLastTimeField = 1102;

// The one open Order Details window: set in OnInit, cleared in OnDestroy, and read through
// OrderDetailsWindow.
HWND s_hWnd = nullptr;

// The window's state block, locked for the caller's use (null without one); Unlock after.
OrderDetailsState* LockState(HWND hWnd)
{
    HANDLE h = hWnd ? vwGetViewLongDataHandle(vwGetView(hWnd)) : nullptr;
    return h ? static_cast<OrderDetailsState*>(GlobalLock(h)) : nullptr;
}
void UnlockState(HWND hWnd)
{
    // The handle is looked up afresh here, so it must not be replaced between LockState and this
    // call, or the lock count of the wrong block changes.
    if (HANDLE h = hWnd ? vwGetViewLongDataHandle(vwGetView(hWnd)) : nullptr)
        GlobalUnlock(h);
}

void ResetSortState(HWND hWnd)
{
    if (OrderDetailsState* p = LockState(hWnd)) {
        p->nTable = ACCMON_DETAILS_TABLE;
        // No column has index -1, so the next sort request on any column counts as a new one and
        // runs ascending.
        p->nKeyColumn = -1;
        p->nFlags = 0;
        UnlockState(hWnd);
    }
}

// The table is a child control of the view, found by its id on each call, so no pointer to it
// outlives the control.
HWND TableWindow(HWND hWnd) { return hWnd ? GetDlgItem(hWnd, ACCMON_DETAILS_TABLE) : nullptr; }
tdWinTableRec* Table(HWND hWnd) { return WtFromWindow(TableWindow(hWnd)); }

void SetRowColor(tdWinTableRec* t, int nRow)
{
    // The colour depends on the stored exchange code, so the row must already be written to the
    // table. A row that cannot be read keeps the colour it has.
    DETAILREC r;
    if (!t || nRow < 0 || WtDo(t, WT_ROW_READ, nRow, &r) < 0)
        return;
    WtSet(t, WT_ROW_COLOR, nRow, OrderDetailColorOfExchange(r.Exchange), 0);
}

void Fit(HWND hWnd)
{
    RECT rc;
    GetClientRect(hWnd, &rc);
    // The client rectangle starts at 0,0, so its right and bottom are the width and height, and
    // the table fills the whole view.
    MoveWindow(TableWindow(hWnd), 0, 0, rc.right, rc.bottom, TRUE);
}

// The clicked column first; "LastTime" second when it is "OrderNoLong", else "OrderNoLong".
void Sort(HWND hWnd, int nColumn)
{
    tdWinTableRec* t = Table(hWnd);
    if (!t || nColumn < 0)
        return;
    const int nOrderNo = WtFindColumn(t, kOrderNoField, 0);
    // A second key orders the rows that tie on the first. If the wanted column is not in the
    // table, column 0 takes its place.
    int nSecond = nColumn == nOrderNo ? WtFindColumn(t, kLastTimeField, 0) : nOrderNo;
    if (nSecond < 0)
        nSecond = 0;
    // The same column again turns its order round; another starts ascending.
    bool bDescending = false;
    if (OrderDetailsState* p = LockState(hWnd)) {
        // From a reset state, column 4 gives ascending (flags 0), column 4 again gives descending
        // (flags 1), and a third time gives ascending. Column 2 after that starts ascending,
        // because the key column differs.
        bDescending = p->nKeyColumn == nColumn && !(p->nFlags & 1);
        p->nKeyColumn = nColumn;
        p->nFlags = bDescending ? 1 : 0;
        UnlockState(hWnd);
    }
    SetSortColumns(t, nColumn, nSecond, bDescending);
}

void OnTableNotify(HWND hWnd, int nCode)
{
    tdWinTableRec* t = Table(hWnd);
    if (!t)
        return;
    // A negative row with a valid column is the header. The sort is posted, not sent, so it runs
    // only after the table's notification has returned.
    if (nCode == WTN_LBUTTONDBLCLK && t->eventCell.row < 0 && t->eventCell.col >= 0) {
        PostMessageA(hWnd, UM_ACCMON_DETAILS_SORT, t->eventCell.col, 0);
    } else if (nCode == WTN_RBUTTONUP) {
        ShowLinkGroupCaption(hWnd, ACCMON_DETAILS_TABLE);
    } else if (nCode == WTN_FOCUSCHANGED) {
        HandRowToLinkGroup(hWnd, ACCMON_DETAILS_TABLE);
    } else if (nCode == WTN_MENUCOMMAND) {
        // The commands fall into three groups: those the table carries out itself, those handled
        // by this window's own functions, and symbol commands that act on the table's row. Other
        // numbers are ignored.
        const int nCmd = WtTakeMenuCommand(t);
        if (nCmd == 10900 || nCmd == 10401 || nCmd == 6524 || nCmd == 10903 || nCmd == 10904)
            WtDoCommand(t, nCmd);
        else if (nCmd == 9017)
            PrintAccMonTable(t);
        else if (nCmd == 5550)
            SetupOrderDetailColors(hWnd);
        else if (nCmd == 5995)
            OpenPageLinkDialog(hWnd, t->hwnd);
        else if (nCmd == 5639 || (nCmd >= 5640 && nCmd <= 5643) || nCmd == 2006)
            SendTableSymbolCommand(t, nCmd, nullptr);
        else if (nCmd == 6861 && g_Host.pfnOnViewActivate)
            g_Host.pfnOnViewActivate(hWnd, WM_COMMAND, 6861, 0);
    }
}

// The page reader of the window's colour record: into the view's block, which starts from the
// colours the window holds (a record that cannot be read leaves those).
int ReadColorRecord(const char* pszName, HWND hWnd, INT_PTR)
{
    // The record is read into the view's own block, not into g_OrderDetailColors. Without a block
    // there is nothing to fill, and the result is 0.
    PageBlock b(hWnd);
    if (!b.colors())
        return 0;
    *b.colors() = g_OrderDetailColors;
    return LoadOrderDetailColors(pszName, b.colors()) ? 1 : 0;
}

// The colour record, the table's settings (without them the installation's default column
// layout), the colours applied and the caption; the sort starts again.
void LoadSettings(HWND hWnd)
{
    const char* pszName = LoadPageSettings(hWnd, ACCMON_DETAILS_TABLE, kColorRecord, kSettings, kDefaultLayout,
                                           ACCMON_DETAILS_TYPE, &g_OrderDetailColors, ReadColorRecord,
                                           "Account Monitor - Order Details");
    if (OrderDetailsState* p = LockState(hWnd)) {
        // The state block remembers which colour record was loaded. The name is cleared first, so
        // a null result leaves it empty, and lstrcpynA cuts a long one but still ends it with a
        // zero.
        memset(p->szName, 0, sizeof p->szName);
        if (pszName)
            lstrcpynA(p->szName, pszName, sizeof p->szName);
        UnlockState(hWnd);
    }
    ResetSortState(hWnd);
}

bool OnInit(HWND hWnd)
{
    // The block starts as zeros and belongs to the view once it is attached below; OnDestroy frees
    // it. The trial lock proves the memory usable before anything depends on it, and on failure
    // the handle is freed here because the view has not taken it yet.
    HANDLE hState = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(OrderDetailsState));
    if (!hState || !GlobalLock(hState)) {
        if (hState)
            GlobalFree(hState);
        return false;
    }
    GlobalUnlock(hState);
    // This must come before ResetSortState and the settings message, since both write to the block
    // through LockState.
    vwSetViewLongDataHandle(vwGetView(hWnd), hState);
    s_hWnd = hWnd;
    ResetSortState(hWnd);
    if (g_Host.hFrame)
        DrawMenuBar(g_Host.hFrame);
    // Sent, not posted, so that the columns and colours are in place before the menu is built and
    // the table is fitted.
    SendMessageA(hWnd, UM_PAGE_LOADSETTINGS, 0, 0);
    if (tdWinTableRec* t = Table(hWnd))
        BuildAccMonTableMenu(t, ACCMON_DETAILS_TABLE, hWnd);
    // Key downs in the table reach the program's hot keys first.
    vwSetSpecialKey(vwGetView(hWnd), PageKeyProc);
    SetWindowTextA(TableWindow(hWnd), "Order Details");
    Fit(hWnd);
    return true;
}

void OnDestroy(HWND hWnd)
{
    // The order matters from here on: colours and table settings are saved, and the quote tasks
    // dropped, while the table can still be reached.
    SaveOrderDetailColors(kColorRecord, &g_OrderDetailColors);
    // The quote tasks are registered under the table's window handle, so that handle, not the
    // view's, removes them.
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(TableWindow(hWnd)));
    if (tdWinTableRec* t = KillKdWinTblTask(hWnd, ACCMON_DETAILS_TABLE))
        WtSaveSettings(t, kSettings, 3);
    // The view's handle is set to null before the block is freed, so a later LockState finds no
    // block instead of a freed one.
    if (HANDLE hState = vwSetViewLongDataHandle(vwGetView(hWnd), nullptr))
        GlobalFree(hState);
    if (g_Host.pfnFreeViewRecords)
        g_Host.pfnFreeViewRecords(hWnd, vwGetView(hWnd));
    // Only the window that is registered clears the global; another handle leaves it alone.
    if (s_hWnd == hWnd)
        s_hWnd = nullptr;
    if (g_Host.pfnFocusLastWindow)
        g_Host.pfnFocusLastWindow(hWnd);
}

} // namespace

// Gives the caller a copy, so no lock is held after a successful return. False means that there
// was no state block or no place to copy it to.
bool ReadOrderDetailsState(HWND hWnd, OrderDetailsState* pOut)
{
    OrderDetailsState* p = LockState(hWnd);
    if (!p || !pOut)
        return false;
    *pOut = *p;
    UnlockState(hWnd);
    return true;
}

// Filled during static initialisation, so the built-in colours are there before any window has
// loaded its record. All callers share this one set.
tdViewParamsRec g_OrderDetailColors = [] {
    tdViewParamsRec p;
    DefaultOrderDetailColors(&p);
    return p;
}();

void DefaultOrderDetailColors(tdViewParamsRec* p)
{
    if (!p)
        return;
    memset(p, 0, sizeof *p);
    static const COLORREF kText[kColorEntries] = {RGB(0, 0, 0), RGB(0, 0, 160), RGB(0, 128, 0), RGB(128, 0, 128),
                                                  RGB(160, 80, 0)};
    // All 40 entries get a colour, black on white past the row colours. The grid, focus and
    // highlight entries are set after the loop because the loop would overwrite them.
    for (int i = 0; i < 40; ++i) {
        p->aText[i] = i < kColorEntries ? kText[i] : RGB(0, 0, 0);
        p->aBack[i] = RGB(255, 255, 255);
    }
    p->aText[kGridEntry] = RGB(192, 192, 192);
    p->aText[kFocusEntry] = RGB(0, 0, 0);
    p->aText[kHighlightEntry] = RGB(255, 255, 255);
    p->aBack[kHighlightEntry] = RGB(0, 0, 128);
    p->wVersion = kPageColorsVersion;
}

// False means a null argument or a store file that did not open, and then *p is untouched. If the
// file opens but holds no usable record, *p gets the built-in colours and the result is still
// true.
bool LoadOrderDetailColors(const char* pszName, tdViewParamsRec* p)
{
    if (!pszName || !p)
        return false;
    VfmFile* f = VfmOpen(ColorFileName(pszName).c_str());
    if (!f)
        return false;
    // The record is read into a local copy, so a partial read never reaches the caller's colours.
    tdViewParamsRec r;
    int nRead = 0;
    // The record is looked for before it is opened for reading. If it is missing, nRead stays 0
    // and the size test below chooses the defaults.
    if (VfmOpenRecord(f, pszName, VFM_OPEN_EXISTS) != VFM_NO_RECORD) {
        if (VfmRecord* h = VfmOpenRecord(f, pszName, VFM_OPEN_READ); h != VFM_NO_RECORD && h) {
            nRead = VfmRead(h, &r, sizeof r);
            VfmCloseRecord(h);
        }
    }
    VfmClose(f);
    // A record of another version (or cut short) gives way to the built-in colours.
    if (nRead == static_cast<int>(sizeof r) && r.wVersion == kPageColorsVersion)
        *p = r;
    else
        DefaultOrderDetailColors(p);
    return true;
}

bool SaveOrderDetailColors(const char* pszName, const tdViewParamsRec* p)
{
    if (!pszName || !p)
        return false;
    VfmFile* f = VfmOpen(ColorFileName(pszName).c_str());
    if (!f)
        return false;
    // The caller's record is const, so the version is stamped on a copy. LoadOrderDetailColors
    // accepts only this version.
    tdViewParamsRec r = *p;
    r.wVersion = kPageColorsVersion;
    // The old record is deleted first, so the new one is created afresh instead of being written
    // over it.
    VfmOpenRecord(f, pszName, VFM_OPEN_DELETE);
    VfmRecord* h = VfmOpenRecord(f, pszName, VFM_OPEN_CREATE);
    bool bOk = false;
    if (h != VFM_NO_RECORD && h) {
        // Success means that the whole record was written; a short write gives false.
        bOk = VfmWrite(h, &r, sizeof r) == static_cast<int>(sizeof r);
        VfmCloseRecord(h);
    }
    VfmClose(f);
    return bOk;
}

void ApplyOrderDetailColors(HWND hWnd)
{
    tdWinTableRec* t = Table(hWnd);
    if (!t)
        return;
    const tdViewParamsRec& c = g_OrderDetailColors;
    // The table's colour indexes 0 to 4 take the same numbers as the entries, so a row coloured
    // with index 2 shows entry 2.
    for (int i = 0; i < kColorEntries; ++i)
        WtSetColorIndexColors(t, i, c.aText[i], c.aBack[i]);
    WtSetColorPair(t, WT_COLOR_HIGHLIGHT, 2, static_cast<INT_PTR>(c.aText[kHighlightEntry]),
                   static_cast<int>(c.aBack[kHighlightEntry]));
    WtSetColorPair(t, WT_COLOR_GRID, 1, static_cast<INT_PTR>(c.aText[kGridEntry]), 0);
    WtSetColorPair(t, WT_COLOR_FOCUSRECT, 1, static_cast<INT_PTR>(c.aText[kFocusEntry]), 0);
    const int n = WtGet(t, WT_ROW_COUNT, 0, nullptr);
    // SetRowColor needs the table's row number, which can differ from the position on screen after
    // a sort, so each display position is translated first.
    for (int i = 0; i < n; ++i)
        SetRowColor(t, WtDisplayToRow(t, 0, i));
}

int SetupOrderDetailColors(HWND hWnd)
{
    if (!Table(hWnd))
        return 0;
    // The dialog edits a copy. A cancelled setup therefore leaves the shared colours as they were.
    tdViewParamsRec work = g_OrderDetailColors;
    tdColorSetupRec req;
    memset(&req, 0, sizeof req);
    req.pParams = &work;
    lstrcpynA(req.szItemFile, "accsumdet.tab", sizeof req.szItemFile);
    lstrcpynA(req.szCaption, "Account Monitor - Order Details: Setup Colors", sizeof req.szCaption);
    // The window can be destroyed while the dialog runs, so its handle is checked again before the
    // colours are applied to it.
    if (RunColorSetup(hWnd, &req) != 1 || !IsWindow(hWnd))
        return 0;
    work.wVersion = kPageColorsVersion;
    g_OrderDetailColors = work;
    ApplyOrderDetailColors(hWnd);
    InvalidateRect(TableWindow(hWnd), nullptr, TRUE);
    return 1;
}

// Turns an exchange code into a row colour index, always 0 to 4. Code 13 gives index 2, which is
// RGB(0, 128, 0) text with the built-in colours; an unlisted code such as 7 gives index 4.
int OrderDetailColorOfExchange(int nExchange)
{
    switch (nExchange) {
    case 0: return 0;
    case 15: return 1;
    case 13: return 2;
    case 14: return 3;
    default: return 4;
    }
}

// The handle is tested as well as the variable, so callers get null for a window that no longer
// exists.
HWND OrderDetailsWindow() { return s_hWnd && IsWindow(s_hWnd) ? s_hWnd : nullptr; }

// Adds one execution, with a null window meaning the open Order Details window. The result is 0
// when the trade is not for this window: no trade, no window, an account that is not viewed, or a
// row that cannot be built. Past those tests it is 1, even if the table took no row.
int AddOrderDetailRow(HWND hWnd, const tdBigTradeRec* pTrade, int)
{
    if (!pTrade)
        return 0;
    if (!hWnd)
        hWnd = OrderDetailsWindow();
    if (!hWnd)
        return 0;
    char szAccount[17];
    // The account field may fill its whole array without a closing zero, so its length is bounded
    // by the array and the zero is added to the copy.
    const size_t n = strnlen(pTrade->Trade.szAccount, sizeof pTrade->Trade.szAccount);
    memcpy(szAccount, pTrade->Trade.szAccount, n);
    szAccount[n] = 0;
    if (FindViewableAccount(szAccount) < 0)
        return 0;
    DETAILREC r;
    memset(&r, 0, sizeof r);
    if (BuildDetailRowFromTrade(pTrade, &r, 1) < 0)
        return 0;
    // The status text made by the row builder is replaced by the trade's single status byte, with
    // zeros after it.
    memset(r.LastStatus, 0, sizeof r.LastStatus);
    r.LastStatus[0] = static_cast<char>(pTrade->Trade.bStatus);
    tdWinTableRec* t = Table(hWnd);
    if (!t)
        return 1;
    // An empty table takes its first row by adding, a filled one by inserting. Both give the row
    // number that the quote task and the colouring need, or a negative one on failure.
    const int nRow = WtGet(t, WT_ROW_COUNT, 0, nullptr) > 0 ? WtDo(t, WT_ROW_INSERT, -3, &r) : WtDo(t, WT_ROW_ADD, -1, &r);
    if (nRow < 0)
        return 1;
    char szSymbol[32];
    const size_t nSym = strnlen(r.szSymbol, 31);
    memcpy(szSymbol, r.szSymbol, nSym);
    szSymbol[nSym] = 0;
    // A row without a symbol subscribes to nothing and stays without a quote task unless 0 is
    // itself a valid symbol index.
    const int nSymbol = szSymbol[0] ? SubscribeSymbol(szSymbol) : 0;
    if (IsSymbolIndex(nSymbol)) {
        const intptr_t nUser = reinterpret_cast<intptr_t>(t->hwnd);
        // The task is registered before it is called. If the symbol is already described, the call
        // fills the row and removes the task at once; calling first would leave a finished task
        // registered.
        AddQuoteTask(nSymbol, OrderDetailQuoteTask, nUser, 0, nRow);
        OrderDetailQuoteTask(nUser, 0, nSymbol, nRow);
    }
    WtSet(t, WT_ROW_STATE, nRow, 0, 0);
    SetRowColor(t, nRow);
    return 1;
}

// Fills in the company name and currency of one row once the symbol is known, then removes itself.
// nUser is the table's window handle and nRow the row given at registration. It returns -1 when
// the table or the symbol index is unusable, otherwise 0.
int __cdecl OrderDetailQuoteTask(intptr_t nUser, int, int nSymbol, int nRow)
{
    tdWinTableRec* t = WtFromWindow(reinterpret_cast<HWND>(nUser));
    // The row length must match DETAILREC, because the read below copies a whole table row into a
    // local record of that size.
    if (!t || !IsSymbolIndex(nSymbol) || WtGet(t, WT_ROW_LENGTH, 0, nullptr) != static_cast<int>(sizeof(DETAILREC)))
        return -1;
    // Until the symbol's description has come the row waits for the next quote.
    const bool bNamed = (QExt && QExt[nSymbol].szCompanyName[0]) || (QBuf[nSymbol].cSymState & SYMS_DESCRIBED);
    if (!bNamed)
        return 0;
    DETAILREC r;
    // The row number may by now hold another execution, so the symbol is compared before anything
    // is written. On a mismatch the row is left alone, but the task still ends.
    if (WtDo(t, WT_ROW_READ, nRow, &r) >= 0 &&
        strncmp(r.szSymbol, QBuf[nSymbol].szSymbol, sizeof r.szSymbol) == 0) {
        memset(r.FullName, 0, sizeof r.FullName);
        if (QExt) {
            const size_t n = strnlen(QExt[nSymbol].szCompanyName, sizeof QExt[nSymbol].szCompanyName);
            // At most one byte less than the field is copied into the zeroed field, so the name
            // always ends with a zero.
            memcpy(r.FullName, QExt[nSymbol].szCompanyName, n < sizeof r.FullName - 1 ? n : sizeof r.FullName - 1);
        }
        char szCurrency[8] = "";
        GetSymbolCurrency(QBuf[nSymbol].szSymbol, szCurrency, nSymbol);
        memset(r.TradedCurrency, 0, sizeof r.TradedCurrency);
        memcpy(r.TradedCurrency, szCurrency, strnlen(szCurrency, sizeof r.TradedCurrency - 1));
        WtDo(t, WT_ROW_WRITE, nRow, &r);
    }
    // These arguments repeat those given to AddQuoteTask, which identify the task of this one row.
    RemoveQuoteTask(nSymbol, OrderDetailQuoteTask, nUser, 0, nRow);
    return 0;
}

void RefreshOrderDetailsRows()
{
    HWND hWnd = OrderDetailsWindow();
    tdWinTableRec* t = Table(hWnd);
    if (!t)
        return;
    // The quote tasks hold row numbers, so they must go before the rows are cleared and the
    // numbers are used again.
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(TableWindow(hWnd)));
    WtClearRows(t, 0);
    // The walk covers the executions of the summary account; AddOrderDetailRow drops those whose
    // account is not viewed.
    for (tdBigTradeRec* p = FirstAccountExec(SUMMARY_ACCOUNT); p; p = NextAccountExec(SUMMARY_ACCOUNT))
        AddOrderDetailRow(hWnd, p, 0);
}

LRESULT CALLBACK OrderDetailsProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    TrackViewZOrder(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_CREATE:
        if (g_Host.pfnInitViewRecords)
            g_Host.pfnInitViewRecords(hWnd, vwGetView(hWnd), ACCMON_DETAILS_TYPE, nullptr);
        break;
    case WM_INITDIALOG: return OnInit(hWnd) ? TRUE : FALSE;
    case WM_DESTROY: OnDestroy(hWnd); break;
    case WM_SIZE: Fit(hWnd); break;
    case WM_ACTIVATE:
    case WM_MDIACTIVATE:
        // WM_ACTIVATE counts only when the window is becoming active. The toolbar is switched only
        // if the host's activation callback returns nonzero.
        if ((uMsg == WM_MDIACTIVATE || LOWORD(wParam) != WA_INACTIVE) && g_Host.pfnOnViewActivate &&
            g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam) && g_Host.pfnSwitchToolBarToWindow)
            g_Host.pfnSwitchToolBarToWindow(hWnd, ACCMON_DETAILS_TYPE, Table(hWnd), 0);
        break;
    case WM_NCACTIVATE:
        AddPrintSubmenu(hWnd);
        if (g_Host.pfnOnViewActivate)
            g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam);
        break;
    case WM_COMMAND:
        // The host sees each command first and can consume it. After that a nonzero lParam marks a
        // notification from the table, and a zero one marks a menu or accelerator command.
        if (g_Host.pfnHandleWindowCommand && g_Host.pfnHandleWindowCommand(hWnd, wParam, lParam))
            return 0;
        if (LOWORD(wParam) == ACCMON_DETAILS_TABLE && lParam) {
            OnTableNotify(hWnd, HIWORD(wParam));
            return 0;
        }
        if (!lParam && (LOWORD(wParam) == 102 || LOWORD(wParam) == 4012)) {
            SetupOrderDetailColors(hWnd);
            return 0;
        }
        if (!lParam && LOWORD(wParam) == 8781) {
            // This menu command runs the same table command, 10900, that the table's own popup can
            // send.
            if (tdWinTableRec* t = Table(hWnd))
                WtDoCommand(t, 10900);
            return 0;
        }
        if (!lParam && PrintTableContents(hWnd, ACCMON_DETAILS_TABLE, LOWORD(wParam)))
            return 0;
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // The program's hot keys act here as in every window.
        if (TakenAsHotKey(hWnd, uMsg, wParam))
            return 0;
        break;
    case UM_PAGE_VIEWREFRESH: ApplyOrderDetailColors(hWnd); return 0;
    case UM_PAGE_LOADSETTINGS: LoadSettings(hWnd); return 0;
    // "Reset Defaults": the Portfolio's default colours and font, shared, not copied.
    case UM_PAGE_RESETPARAMS:
        ResetPageDefaults(hWnd, ".45", &g_OrderDetailColors, PortfolioWindowDefaultColors(), 5195);
        return 0;
    case 5053:
        if (tdWinTableRec* t = Table(hWnd)) {
            const LOGFONTA* pFont = reinterpret_cast<const LOGFONTA*>(lParam);
            // A null font, a zero height or an empty face name leaves the present font in place.
            if (pFont && pFont->lfHeight != 0 && pFont->lfFaceName[0]) {
                WtSet(t, WT_TBL_LOGFONT, 0, reinterpret_cast<INT_PTR>(pFont), 0);
                InvalidateRect(t->hwnd, nullptr, TRUE);
            }
        }
        return 0;
    case 5096:
        // Saves what OnDestroy saves, but the window stays open and the table keeps running.
        if (tdWinTableRec* t = Table(hWnd))
            WtSaveSettings(t, kSettings, 3);
        SaveOrderDetailColors(kColorRecord, &g_OrderDetailColors);
        return 0;
    case UM_ACCMON_DETAILS_SORT: Sort(hWnd, static_cast<int>(wParam)); return 0;
    case 5856:
        ForwardPrintView(hWnd, wParam, lParam);
        return 0;
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

HWND OpenOrderDetails(HWND hFrame, int nPlaceDefault)
{
    // A second request only brings the existing window forward; its rows are not loaded again. An
    // MDI child is activated through its parent, a free window is raised directly.
    if (HWND h = OrderDetailsWindow()) {
        if (GetParent(h) && !g_Host.bFreeWindows)
            SendMessageA(GetParent(h), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(h), 0);
        else
            BringWindowToTop(h);
        return h;
    }
    // The last two members hold a size, not a corner: the window is 624 wide and 473 high. The
    // default is used only when nPlaceDefault is 1.
    const RECT rcDefault = {32, 37, 624, 473}; // left, top, width, height
    HWND hWnd = OpenMonitorView(ACCMON_DETAILS_VIEW, hFrame, reinterpret_cast<WNDPROC>(OrderDetailsProc),
                                nPlaceDefault == 1 ? &rcDefault : nullptr);
    if (!hWnd)
        return nullptr;
    // The rows are loaded after creation because the refresh finds the window through s_hWnd,
    // which OnInit sets.
    RefreshOrderDetailsRows();
    return hWnd;
}
