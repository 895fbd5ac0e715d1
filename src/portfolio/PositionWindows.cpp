// The stand-alone position windows: Closed Positions (view type 43, dialog 13000), Order Details
// (45, 13001, several at once, each with its own files), Open Positions (47, 13003) and Order
// Summary (46, 13004). Each holds one table with the control id of the Portfolio window's page and
// follows the Orders window: its settings, colours, menu and notifications; the Closed Positions
// window subscribes its own service task, the others take over the Portfolio window's rows.
#include "portfolio/PortfolioExports.h"
#include "portfolio/PositionPages.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/Kdf.h"
#include "links/OrderServerMsg.h"
#include "portfolio/OrderDetailRows.h"
#include "portfolio/PortfolioMenus.h"
#include "portfolio/PageViews.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioCommands.h"
#include "portfolio/PortfolioPageFiles.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/PortfolioRowsBuild.h"
#include "portfolio/RecordText.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwTable.h"
#include "toolkit/GwTrade.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

// Runs four kinds of table window through one window procedure and one opener, both steered by a
// constant PositionWindowKind record. When a window gets WM_INITDIALOG it loads its settings
// first, so the table has its layout before anything fills it, and then either subscribes a
// service task or copies rows out of the Portfolio window's table of the same id. Table
// notifications arrive through WM_COMMAND and pass to handlers that take a plain window and table,
// so other windows can use them too. Quotes and tasks are keyed by the table's window handle, and
// WM_DESTROY uses that key to drop them after the settings are dealt with.
const UINT UM_VIEWREFRESH = 5007, UM_VIEWLOADSETTINGS = 5010, UM_SORT = 1038, UM_COLOR_SETUP = 5044;

// What differs between the kinds sits here; the few remaining differences are tested on nViewType
// or nTableId in the functions below. A null pszLayout is handed to LoadPageSettings as it is.
struct PositionWindowKind {
    int nViewType;
    int nDialog;
    int nTableId;
    // Used twice: as the whole caption at WM_CREATE, then as the prefix given to LoadPageSettings,
    // where Order Summary may swap it for another.
    const char* pszPrefix;        // the caption's prefix
    const char* pszRecordName;    // the page record's name (or extension)
    const char* pszDefFile;       // the table's settings file
    const char* pszLayout;        // the table's default layout
    // The reader goes to LoadPageSettings when settings load, its counterpart pfnSave to
    // SetPerWindowFiles when the window is destroyed.
    PageRecordReader pfnLoad;
    PageRecordReader pfnSave;
    const char* pszSavePattern;   // the page record's name when saved (per window: "%08X")
    const char* pszSettingsPattern;
    PageColorsFn pfnColors;
    int nMenuFlags;
    bool bSingle;                 // one window of the kind: the opener activates the open one
};

const PositionWindowKind kClosed = {VT_CLOSEDPOS, IDD_CLOSEDPOS_WINDOW, PORT_TABLE_CLOSED, "Closed Positions-", ".eq3",
                                    "EQClosedPos.def", "DT.55", LoadClosedPosPage, SaveClosedPosPage, ".eq3",
                                    "EQClosedPos.def", SetClosedPosColors, 5, true};
const PositionWindowKind kDetails = {VT_ORDERDETAILS, IDD_ORDERDETAILS_WINDOW, PORT_TABLE_ORDER_DETAILS, "Order Details-",
                                     "%08X", "EQOrdDet%08X.def", "10.45", LoadOrderDetailsPage, SaveOrderDetailsPage,
                                     "%08X", "%08X.45", SetOrderDetailsColors, 5, false};
const PositionWindowKind kOpen = {VT_OPENPOS, IDD_OPENPOS_WINDOW, PORT_TABLE_OPEN_POSITIONS, "Open Positions-", ".eq1",
                                  "EQOPenOrders.def", nullptr, LoadOpenPosPage, SaveOpenPosPage, ".eq1",
                                  "EQOPenOrders.def", SetOpenPosColors, 165, true};
const PositionWindowKind kSummary = {VT_ORDERSUMMARY, IDD_ORDERSUMMARY_WINDOW, PORT_TABLE_ORDER_SUMMARY, "Order Summary-",
                                     ".eq6", "EQOrderSummary.def", nullptr, LoadOrderSummaryPage, SaveOrderSummaryPage,
                                     ".eq6", "EQOrderSummary.def", SetOrderSummaryColors, 5, true};

// The window's long data block: the settings name, the table's control id, -1, 0.
struct PositionLongData {
    // Holds 31 characters and the ending zero; OnLoadSettings cuts a longer name.
    char szName[32];
    int32_t nTableId;
    int32_t nMinusOne;
    int32_t nZero;
};

// The result can be null, so code that goes on to use the table itself tests it first.
tdWinTableRec* TableOf(HWND hWnd, int nTableId) { return WtFromWindow(GetDlgItem(hWnd, nTableId)); }

// The array is not initialised, so ah[0] is read only when the host reports at least one window.
// Without the host function the answer is null, as if none were open.
HWND FirstView(int nType)
{
    HWND ah[4];
    return g_Host.pfnGetViewsOfType && g_Host.pfnGetViewsOfType(ah, nType, 4) > 0 ? ah[0] : nullptr;
}

bool IsInstallType(std::initializer_list<int> l)
{
    for (int n : l)
        if (g_Host.nInstallType == n) return true;
    return false;
}

template <size_t N> std::string FieldText(const char (&f)[N]) { return std::string(f, strnlen(f, N)); }

// The symbol of the table's focused row, from its Symbol column (field 16052) where the row
// layout has one, else from the row's start; empty without a focused row.
std::string FocusRowSymbol(tdWinTableRec* t)
{
    // The focus is a position in the table, while WT_ROW_READ wants a row number, so it is
    // translated first. Without a focus the row stays -1 and the read is skipped.
    int nRow = t->focus.row >= 0 ? WtGetRowAt(t, 0, t->focus.row) : -1;
    const int cbRow = WtGet(t, WT_ROW_LENGTH, 0, nullptr);
    if (cbRow <= 0) return "";
    // One byte more than the row, left at zero, so the text is ended even when the row is full to
    // its last byte.
    std::string buf(cbRow + 1, '\0');
    if (nRow < 0 || WtDo(t, WT_ROW_READ, nRow, &buf[0]) < 0) return "";
    size_t nOffset = 0;
    int nCol = WtFindColumn(t, 16052, 0);
    tdWtColumnRec col;
    // The offset must lie inside the row. With a row of 100 bytes the buffer has 101: offset 99 is
    // accepted, 100 is not, and the row's start is used instead.
    if (nCol >= 0 && WtReadColumn(t, 0, nCol, &col) >= 0 && (size_t)col.offset + 1 < buf.size())
        nOffset = col.offset;
    char szSymbol[33] = "";
    // The length stops at the row's end. For a row of 100 bytes and offset 90 at most min(32, 100
    // - 90) = 10 bytes are read.
    CutField(szSymbol, buf.data() + nOffset, std::min<size_t>(32, buf.size() - 1 - nOffset));
    return szSymbol;
}

// The notifications that the Closed Positions, Order Details and Order Summary tables share, in
// the Portfolio window's pages and in their own windows: the focused row's symbol goes to the
// page's link group; a popup-menu command goes to the page commands (the command is answered
// when they left it alone, else 0); a double click on a column header asks the window to sort
// that column and, with nAlsoViewType, every open window of that type showing the same table.
int PositionTableNotify(HWND hWnd, tdWinTableRec* t, int nTableId, int nCode, int nCancelScope, int nAlsoViewType)
{
    switch (nCode) {
    case WTN_FOCUSCHANGED:
        // Without a focused row the symbol is empty, and the call is still made with that empty
        // text.
        SetRowLinkSymbol(hWnd, t->hwnd, FocusRowSymbol(t).c_str());
        return 0;
    case WTN_MENUCOMMAND: {
        int nCmd = WtTakeMenuCommand(t);
        if (nCmd <= 0 || HandlePageMenuCommand(hWnd, t, nullptr, nTableId, nCmd, nCancelScope)) return 0;
        return nCmd;
    }
    case WTN_LBUTTONDBLCLK: {
        // A header cell has a negative row and a column of 0 or more. Double clicks on data rows,
        // or outside the columns, end here.
        if (t->eventCell.row >= 0 || t->eventCell.col < 0) return 0;
        const WPARAM wCol = static_cast<WPARAM>(t->eventCell.col);
        // Posted, not sent, so the table finishes this notification before its rows are sorted.
        PostMessageA(hWnd, UM_SORT, wCol, nTableId);
        if (nAlsoViewType && g_Host.pfnGetViewsOfType) {
            HWND ah[16] = {};
            int n = g_Host.pfnGetViewsOfType(ah, nAlsoViewType, 16);
            // The count is capped at the array's 16 entries in case the host reports more windows
            // than it was given room for. The window itself is skipped because its sort is already
            // posted.
            for (int i = 0; i < n && i < 16; ++i)
                if (ah[i] && ah[i] != hWnd) PostMessageA(ah[i], UM_SORT, wCol, nTableId);
        }
        return 0;
    }
    default: return 0;
    }
}

// The callers read whole rows into a struct of cbRow bytes, so a table with any other row length
// is refused. They treat null as nothing to copy, whether the window, the table or the length is
// at fault.
tdWinTableRec* PortfolioTable(int nTableId, size_t cbRow)
{
    HWND h = FindPortfolioWindow();
    tdWinTableRec* t = h ? WtFromWindow(FindPageTable(h, nTableId)) : nullptr;
    return t && WtGet(t, WT_ROW_LENGTH, 0, nullptr) == (int)cbRow ? t : nullptr;
}

void SubscribeClosedTask(HWND hWnd)
{
    HWND hTable = GetDlgItem(hWnd, PORT_TABLE_CLOSED);
    tdWinTableRec* t = WtFromWindow(hTable);
    if (!t) return;
    // The table's window is the task's owner; OnDestroy removes the task through that same handle,
    // so the two must stay alike.
    int rc = g_Kdf.InsertTask(1, 0, EQ_ClosedPositionsSvcTask, hTable, static_cast<int>(reinterpret_cast<intptr_t>(t)), -1, true);
    // A failure is only logged; the window stays open. KDF_ERR_FAIL is tested by itself beside the
    // negative codes.
    if (rc < 0 || rc == KDF_ERR_FAIL)
        LogKdfFailure("EQClosedPos", __LINE__, "Insert Orders Task failed on EQ_ClosedPositionsSvcTask", rc);
}

void OnInitDialog(HWND hWnd, const PositionWindowKind& k)
{
    // The block is attached and zeroed before the settings message below, because OnLoadSettings
    // looks it up and fills it.
    if (HVIEW v = vwGetView(hWnd))
        if (auto* d = static_cast<PositionLongData*>(AllocViewData(v, sizeof(PositionLongData)))) memset(d, 0, sizeof *d);
    // Sent, not posted: the settings must be in place before the menu, the sizing and the row
    // copies that follow.
    SendMessageA(hWnd, UM_VIEWLOADSETTINGS, 0, 0);
    tdWinTableRec* t = TableOf(hWnd, k.nTableId);
    if (!t) return;
    int nFlags = k.nMenuFlags;
    // This login feature bit replaces the kind's own menu flags, and for Order Summary only.
    if (k.nViewType == VT_ORDERSUMMARY && (g_uLoginFeatureMask & 0x20000)) nFlags = 517;
    ShowPageContextMenu(hWnd, t, nFlags);
    SizeTableToClient(hWnd, k.nTableId);
    switch (k.nViewType) {
    case VT_CLOSEDPOS: SubscribeClosedTask(hWnd); break;
    case VT_OPENPOS:
        // The page's colours (with readable text where a colour pair is unset), then the rows.
        SetOpenPosColors(hWnd, nullptr);
        CopyOpenPositionsFromPortfolio(hWnd);
        break;
    case VT_ORDERSUMMARY:
        // The headers are changed after the settings have loaded. A layout without column 1188 or
        // 1187 just skips that one.
        if (g_Host.nInstallType != 1) {
            int nCol = WtFindColumn(t, 1188, 0);
            if (nCol >= 0) WtSet(t, WT_COL_HEADER, nCol, reinterpret_cast<INT_PTR>("User"), 0);
            nCol = WtFindColumn(t, 1187, 0);
            if (nCol >= 0) WtSet(t, WT_COL_HEADER, nCol, reinterpret_cast<INT_PTR>("Action"), 0);
        }
        CopyOrderSummaryFromPortfolio(hWnd);
        break;
    case VT_ORDERDETAILS: {
        // "DetFillFilter.cfg" asks for the fill filter once; the flag file goes.
        int nFilter = DETAIL_FILTER_ALL;
        if (GetFileAttributesA("DetFillFilter.cfg") != INVALID_FILE_ATTRIBUTES) {
            // Deleting the file makes the request count for this window only; the next one opens
            // without it.
            DeleteFileA("DetFillFilter.cfg");
            nFilter = DETAIL_FILTER_FILLS;
        }
        // The saved parameters' fifth word asks for a filter (1 fills, 2 cancels) once.
        {
            // The braces end this PageBlock before ToggleOrdDetFilter opens its own on the same
            // window.
            PageBlock b(hWnd);
            if (b.params() && (b.params()->nFileValue == 1 || b.params()->nFileValue == 2)) {
                // The saved word wins over the flag file: with the file present and the word at 2,
                // the window opens with the cancel filter. Zeroing the word keeps the request from
                // applying again.
                nFilter = b.params()->nFileValue;
                b.params()->nFileValue = 0;
            }
        }
        // ToggleOrdDetFilter switches a filter off if it is already on, so the state must start at
        // "all". A request for fills then goes from all to fills instead of back to all.
        SetOrderDetailsFilter(hWnd, DETAIL_FILTER_ALL);
        if (nFilter != DETAIL_FILTER_ALL) ToggleOrdDetFilter(hWnd, nFilter == DETAIL_FILTER_FILLS ? CMD_FILL_FILTER : CMD_CANCEL_FILTER);
        else ApplyOrdDetFilter(hWnd, nFilter);
        // The rows are the Portfolio window's, copied through the filter; with that window open
        // the server is asked for the login account once (its refreshing flag).
        if (FindPortfolioWindow()) RefreshCurrentAccount();
        break;
    }
    default: break;
    }
}

void OnLoadSettings(HWND hWnd, const PositionWindowKind& k)
{
    const char* pszRecord = k.pszRecordName;
    const char* pszLayout = k.pszLayout;
    // While the host restores a layout, Order Details reads a fixed record name instead of the
    // per-window pattern.
    if (k.nViewType == VT_ORDERDETAILS && g_Host.pfnRestoringLayout && g_Host.pfnRestoringLayout()) pszRecord = "EQ5Def";
    const char* pszPrefix = k.pszPrefix;
    if (k.nViewType == VT_ORDERSUMMARY && IsInstallType({3, 99, 120, 125, 137, 140})) pszPrefix = "Avg. Price-";
    const char* pszName = LoadPageSettings(hWnd, k.nTableId, pszRecord, k.pszDefFile, pszLayout, k.nViewType,
                                           PageColorArray(k.nViewType), k.pfnLoad, pszPrefix);
    HVIEW v = vwGetView(hWnd);
    auto* d = v ? static_cast<PositionLongData*>(GetViewData(v)) : nullptr;
    // The settings are already applied by now; without a data block only the record of them below
    // is skipped.
    if (!d) return;
    snprintf(d->szName, sizeof d->szName, "%s", pszName ? pszName : "");
    d->nTableId = k.nTableId;
    d->nMinusOne = -1;
    d->nZero = 0;
}

void OnTableNotify(HWND hWnd, const PositionWindowKind& k, HWND hTable, int nCode)
{
    tdWinTableRec* t = WtFromWindow(hTable);
    if (!t) return;
    switch (k.nTableId) {
    // Passing false keeps a header double click to this window; true would also sort the other
    // open windows of the type.
    case PORT_TABLE_CLOSED: HandleClosedPosNotify(hWnd, t, nCode, k.nViewType, false); break;
    case PORT_TABLE_ORDER_DETAILS: HandleOrderDetailsNotify(hWnd, t, nCode, k.nViewType, false); break;
    case PORT_TABLE_ORDER_SUMMARY: HandleSummaryNotify(hWnd, t, nCode, k.nViewType); break;
    default: PositionTableNotify(hWnd, t, k.nTableId, nCode, k.nViewType, 0); break;
    }
}

// The order matters: the files are handled while the table and the page blocks still exist, then
// the subscriptions go, and the view data and blocks are freed last.
void OnDestroy(HWND hWnd, const PositionWindowKind& k)
{
    SetPerWindowFiles(hWnd, k.pfnSave, k.pszSavePattern, k.pszSettingsPattern, k.nTableId);
    if (HWND hTable = GetDlgItem(hWnd, k.nTableId)) {
        g_Kdf.DeleteOwnerTasks(hTable);
        // The key is the table handle under which the row copies subscribed their quotes, so no
        // later quote is delivered for a table that is gone.
        UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hTable));
        KillKdWinTblTask(hWnd, k.nTableId);
    }
    if (k.nViewType == VT_ORDERDETAILS) SetOrderDetailsFilter(hWnd, DETAIL_FILTER_ALL);
    if (HVIEW v = vwGetView(hWnd)) FreeViewData(v);
    FreePageBlocks(hWnd);
    if (g_Host.pfnFocusLastWindow) g_Host.pfnFocusLastWindow(hWnd);
}

void OnActivate(HWND hWnd, const PositionWindowKind& k, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The host is told of all three messages, deactivation included; only the steps after the test
    // below are limited to a real activation.
    int nActive = g_Host.pfnOnViewActivate ? g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam) : 0;
    // WM_MDIACTIVATE names the window being activated in lParam, while WM_ACTIVATE carries the
    // state in the low word of wParam.
    bool bActivated = uMsg == WM_MDIACTIVATE ? reinterpret_cast<HWND>(lParam) == hWnd : LOWORD(wParam) != WA_INACTIVE;
    if (uMsg == WM_NCACTIVATE || !bActivated) return;
    if (nActive && g_Host.pfnSwitchToolBarToWindow)
        g_Host.pfnSwitchToolBarToWindow(hWnd, k.nViewType, TableOf(hWnd, k.nTableId), 0);
    // The focus goes to the table rather than the frame, so keys reach the rows at once.
    if (HWND hTable = GetDlgItem(hWnd, k.nTableId)) SetFocus(hTable);
}

LRESULT PositionWindowProc(const PositionWindowKind& k, HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // WM_CREATE is left out here and tracked in its own case, once the view's properties have been
    // set up.
    if (uMsg != WM_CREATE) TrackViewZOrder(hWnd, uMsg, wParam, lParam);
    // Keys that the page handles stop here; the rest go on to the default procedure at the end.
    if ((uMsg == WM_KEYDOWN || uMsg == WM_SYSKEYDOWN) && PageKeyProc(hWnd, uMsg, wParam, lParam)) return 0;
    switch (uMsg) {
    case WM_CREATE: {
        tdViewSettingsRec params = {};
        params.nViewType = k.nViewType;
        snprintf(params.szCaption, sizeof params.szCaption, "%s", k.pszPrefix);
        // Answering -1 to WM_CREATE makes Windows abandon the creation, so no half-prepared window
        // remains.
        if (!InitTableViewProps(hWnd, params, k.nViewType, "IDI_PORTANALB", "IDI_PORTANALS")) return -1;
        TrackViewZOrder(hWnd, uMsg, wParam, lParam);
        break;
    }
    case WM_INITDIALOG:
        // The default handling runs first, so that the window's own setup builds on it.
        DefViewProc(hWnd, uMsg, wParam, lParam);
        OnInitDialog(hWnd, k);
        return TRUE;
    case UM_VIEWLOADSETTINGS: OnLoadSettings(hWnd, k); return 0;
    case UM_VIEWREFRESH: ApplyPageColors(hWnd, PageColorArray(k.nViewType), k.pfnColors, false); return 0;
    case UM_SORT: SortPageDefault(hWnd, TableOf(hWnd, k.nTableId), static_cast<int>(wParam)); return 0;
    case UM_COLOR_SETUP: SetupPageColors(hWnd, k.nTableId); return 0;
    case WM_COMMAND:
        // The host sees every command first, including the table's notifications; what it handles
        // goes no further.
        if (g_Host.pfnHandleWindowCommand && g_Host.pfnHandleWindowCommand(hWnd, wParam, lParam)) return 0;
        // A nonzero lParam marks a control's notification, with the control id in the low word and
        // the code in the high word. Menu commands and accelerators have lParam 0 and fall to the
        // tests below.
        if (LOWORD(wParam) == k.nTableId && lParam) {
            OnTableNotify(hWnd, k, reinterpret_cast<HWND>(lParam), HIWORD(wParam));
            return 0;
        }
        if (!lParam && k.nViewType == VT_ORDERDETAILS &&
            (LOWORD(wParam) == CMD_FILL_FILTER || LOWORD(wParam) == CMD_CANCEL_FILTER)) {
            // This is the path for commands sent to the window itself; those from the table's
            // popup menu reach the same function through HandleOrderDetailsNotify.
            ToggleOrdDetFilter(hWnd, LOWORD(wParam));
            return 0;
        }
        if (!lParam && PrintTableContents(hWnd, k.nTableId, LOWORD(wParam))) return 0;
        break;
    case WM_SIZE: SizeTableToClient(hWnd, k.nTableId); break;
    case WM_ACTIVATE:
    case WM_MDIACTIVATE:
    case WM_NCACTIVATE: OnActivate(hWnd, k, uMsg, wParam, lParam); break;
    case WM_DESTROY: OnDestroy(hWnd, k); break;
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

// Returns the window, new or already open, or null when opening is not allowed, creation fails or
// the view can't be shown.
HWND OpenPositionWindow(const PositionWindowKind& k, WNDPROC pfnProc, HWND hOwner, int nMode)
{
    if (!OpenerMayOpenView()) return nullptr;
    if (k.bSingle)
        if (HWND h = FirstView(k.nViewType)) {
            // An MDI child is activated through its parent, the MDI client; a free window is
            // simply brought to the front.
            if (GetParent(h) && !g_Host.bFreeWindows) SendMessageA(GetParent(h), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(h), 0);
            else SetForegroundWindow(h);
            return h;
        }
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    HVIEW v = static_cast<HVIEW>(OpenTopView(hInst, k.nDialog, hOwner, pfnProc, nullptr));
    if (!v) return nullptr;
    HWND hWnd = vwGetViewWindow(v);
    bool bTabHosted = g_Host.pfnIsTabHosted && g_Host.pfnIsTabHosted(hWnd);
    // A window hosted in a tab gets its place from the host, so both the default rectangle and the
    // keep-in-view step are skipped.
    if (!bTabHosted) {
        bool bRestoring = g_Host.pfnRestoringLayout && g_Host.pfnRestoringLayout();
        // While a layout is being restored the default rectangle is left out, unless nMode is 1,
        // which forces it.
        if (nMode == 1 || !bRestoring) vwSetViewPosition(v, 32, 37, 624, 473, VWP_SIZE | VWP_PIXELS);
        if (g_Host.pfnKeepWindowInView) g_Host.pfnKeepWindowInView(hWnd, g_Host.bFreeWindows ? nullptr : hOwner);
    }
    int nShown = g_Host.bFreeWindows || bTabHosted ? vwShowView(v) : vwShowMDIChildView(v);
    if (nShown != 1) {
        if (g_Host.pfnShowResourceError) g_Host.pfnShowResourceError(nullptr, IDS_CANNOT_DISPLAY_VIEW, IDS_SYSTEM_ERROR);
        return nullptr;
    }
    return hWnd;
}

// Appends a copy of each row of the Portfolio window's table to the window's; each copy is
// handed to pfnEach (window table, new row, the portfolio's row, its physical row).
template <typename Row, typename Fn> void CopyRows(HWND hWnd, int nTableId, Fn pfnEach)
{
    tdWinTableRec* src = PortfolioTable(nTableId, sizeof(Row));
    tdWinTableRec* dst = TableOf(hWnd, nTableId);
    // Each row is read and written as one whole Row, so both tables must have exactly that row
    // length. The src == dst test keeps the Portfolio window from appending its rows to itself.
    if (!src || !dst || src == dst || WtGet(dst, WT_ROW_LENGTH, 0, nullptr) != (int)sizeof(Row)) return;
    for (int nPos = 0, n = WtGet(src, WT_ROW_COUNT, 0, nullptr); nPos < n; ++nPos) {
        Row r;
        // Reads by position but returns the physical row, which pfnEach needs to look up
        // attributes of the source row.
        const int nSrcRow = WtDo(src, WT_ROW_READAT, nPos, &r);
        if (nSrcRow < 0) continue;
        // The new row's number can differ from nPos, since rows that fail to read or add are
        // skipped; what follows must use nRow.
        const int nRow = WtDo(dst, WT_ROW_ADD, -1, &r);
        if (nRow < 0) continue;
        WtSet(dst, WT_ROW_STATE, nRow, 0, 0);
        pfnEach(dst, nRow, r, src, nSrcRow);
    }
}

int SymbolIndexOf(const char* pszField, size_t cch)
{
    // Holds 31 characters and the ending zero: a field of 8 bytes is read to at most 8, one of 40
    // to 31. An empty field gives 0 without a lookup.
    char sz[32];
    CutField(sz, pszField, cch < 31 ? cch : 31);
    return sz[0] ? LookupSymbolIndex(sz, 0) : 0;
}

// Fits UpdateOpenPositionRow to the quote callback's signature; nTable is the table's window
// handle carried as an integer.
int __cdecl OpenRowQuote(intptr_t nTable, int nRow, int nSymbol, int)
{
    return UpdateOpenPositionRow(nTable, 0, nRow, nSymbol);
}

} // namespace

// A null table is answered with 0, the same as a notification that left nothing to do.
int HandleSummaryNotify(HWND hWnd, tdWinTableRec* pTable, int nCode, int nCancelScope)
{
    return pTable ? PositionTableNotify(hWnd, pTable, PORT_TABLE_ORDER_SUMMARY, nCode, nCancelScope, 0) : 0;
}

int HandleClosedPosNotify(HWND hWnd, tdWinTableRec* pTable, int nCode, int nCancelScope, bool bAlsoWindow)
{
    if (!pTable) return 0;
    return PositionTableNotify(hWnd, pTable, PORT_TABLE_CLOSED, nCode, nCancelScope, bAlsoWindow ? VT_CLOSEDPOS : 0);
}

int HandleOrderDetailsNotify(HWND hWnd, tdWinTableRec* pTable, int nCode, int nCancelScope, bool bAlsoWindows)
{
    if (!pTable) return 0;
    // nLeft is nonzero only for a menu command that the page commands did not take, so the filter
    // test below can't be reached by other notifications.
    int nLeft = PositionTableNotify(hWnd, pTable, PORT_TABLE_ORDER_DETAILS, nCode, nCancelScope,
                                    bAlsoWindows ? VT_ORDERDETAILS : 0);
    // The filters belong to the Order Details windows; the Portfolio window's page has none.
    if ((nLeft == CMD_FILL_FILTER || nLeft == CMD_CANCEL_FILTER) && hWnd != FindPortfolioWindow())
        ToggleOrdDetFilter(hWnd, nLeft);
    // A filter command is returned even after it has been carried out here, so a caller still sees
    // its id.
    return nLeft;
}

// A window procedure has no parameter for the kind, so each of these four binds one record to the
// shared procedure. The openers below must pair the same record with the same procedure.
LRESULT CALLBACK fnEQClosedPosWndProc(HWND h, UINT m, WPARAM w, LPARAM l) { return PositionWindowProc(kClosed, h, m, w, l); }
LRESULT CALLBACK fnEQOrdDetWndProc(HWND h, UINT m, WPARAM w, LPARAM l) { return PositionWindowProc(kDetails, h, m, w, l); }
LRESULT CALLBACK fnEQOpenPosWndProc(HWND h, UINT m, WPARAM w, LPARAM l) { return PositionWindowProc(kOpen, h, m, w, l); }
LRESULT CALLBACK fnEQOrderSummaryWndProc(HWND h, UINT m, WPARAM w, LPARAM l) { return PositionWindowProc(kSummary, h, m, w, l); }

HWND OpenClosedPositionsWindow(HWND hOwner, int nMode) { return OpenPositionWindow(kClosed, fnEQClosedPosWndProc, hOwner, nMode); }
HWND OpenOrderDetailsWindow(HWND hOwner, int nMode) { return OpenPositionWindow(kDetails, fnEQOrdDetWndProc, hOwner, nMode); }
HWND OpenOpenPositionsWindow(HWND hOwner, int nMode) { return OpenPositionWindow(kOpen, fnEQOpenPosWndProc, hOwner, nMode); }
HWND OpenOrderSummaryWindow(HWND hOwner, int nMode) { return OpenPositionWindow(kSummary, fnEQOrderSummaryWndProc, hOwner, nMode); }

void CopyOpenPositionsFromPortfolio(HWND hWnd)
{
    CopyRows<OPENREC>(hWnd, PORT_TABLE_OPEN_POSITIONS, [](tdWinTableRec* t, int nRow, const OPENREC& r, tdWinTableRec*, int) {
        const int nSymbol = SymbolIndexOf(r.Symbol, sizeof r.Symbol);
        // A row whose symbol isn't known stays in the table as copied, without a live quote.
        if (!IsSymbolIndex(nSymbol)) return;
        char sz[32];
        CutField(sz, r.Symbol, 31);
        // The row's keys are those of the Portfolio window's rows: table window, row, symbol.
        SubscribeQuote(sz, 0, OpenRowQuote, reinterpret_cast<intptr_t>(t->hwnd), nRow, nSymbol, 0);
        // Computes the row once right away; later changes come through OpenRowQuote, which makes
        // the same call.
        UpdateOpenPositionRow(reinterpret_cast<intptr_t>(t->hwnd), 0, nRow, nSymbol);
    });
}

void CopyOrderSummaryFromPortfolio(HWND hWnd)
{
    CopyRows<AGGREC>(hWnd, PORT_TABLE_ORDER_SUMMARY, [](tdWinTableRec* t, int nRow, const AGGREC& r, tdWinTableRec* src, int nSrcRow) {
        const int nSymbol = SymbolIndexOf(r.Symbol, sizeof r.Symbol);
        if (!IsSymbolIndex(nSymbol)) return;
        SubscribeAggRecQuote(t->hwnd, nSymbol, nRow);
        // The colour is not part of the AGGREC copy, so it is taken over separately, from the
        // source's physical row to the new one.
        WtSet(t, WT_ROW_COLOR, nRow, WtGet(src, WT_ROW_COLOR, nSrcRow, nullptr), 0);
    });
}

void ToggleOrdDetFilter(HWND hWnd, int nCommand)
{
    char szTitle[256] = "";
    GetWindowTextA(hWnd, szTitle, sizeof szTitle);
    // Drops the suffix of an earlier filter so suffixes don't pile up: "Order Details-A (FILL
    // FILTER ON)" becomes "Order Details-A" before a new one is added.
    if (char* p = strstr(szTitle, " (")) *p = 0;
    const int nOld = OrderDetailsFilter(hWnd);
    // Any command other than CMD_FILL_FILTER counts as the cancel filter, so callers must pass one
    // of the two.
    const int nWant = nCommand == CMD_FILL_FILTER ? DETAIL_FILTER_FILLS : DETAIL_FILTER_CANCELS;
    // Choosing the active filter again turns it off; choosing the other replaces it. From fills, a
    // cancel command gives cancels and a second one gives all.
    const int nNew = nOld == nWant ? DETAIL_FILTER_ALL : nWant;
    // The limit is the room left after the present text and the ending zero, as strncat adds that
    // zero beyond its count.
    if (nNew == DETAIL_FILTER_FILLS) strncat(szTitle, " (FILL FILTER ON)", sizeof szTitle - strlen(szTitle) - 1);
    if (nNew == DETAIL_FILTER_CANCELS) strncat(szTitle, " (CANCEL FILTER ON)", sizeof szTitle - strlen(szTitle) - 1);
    SetWindowTextA(hWnd, szTitle);
    SetOrderDetailsFilter(hWnd, nNew);
    {
        PageBlock b(hWnd);
        if (b.colors()) b.colors()->nFileValue = nNew;
    }
    // Comes last, so the title and the recorded filter already match when the rows are rebuilt.
    ApplyOrdDetFilter(hWnd, nNew);
}

void ApplyOrdDetFilter(HWND hWnd, int nFilter)
{
    // The window's rows are rebuilt from the Portfolio window's Order Details rows that pass
    // (appending the passing rows to those already shown would repeat them and keep the rows
    // the filter should hide).
    tdWinTableRec* src = PortfolioTable(PORT_TABLE_ORDER_DETAILS, sizeof(DETAILREC));
    tdWinTableRec* dst = TableOf(hWnd, PORT_TABLE_ORDER_DETAILS);
    // Leaves before anything is cleared: without a usable Portfolio table the rows already shown
    // stay.
    if (!src || !dst || src == dst) return;
    // The quotes are tied to row numbers, so they go before the rows do; otherwise an update could
    // reach a number that now belongs to another order.
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(dst->hwnd));
    WtClearRows(dst, 0);
    for (int nPos = 0, n = WtGet(src, WT_ROW_COUNT, 0, nullptr); nPos < n; ++nPos) {
        DETAILREC r;
        // An unreadable row is skipped before the filter looks at it, since r would then hold no
        // row data.
        if (WtDo(src, WT_ROW_READAT, nPos, &r) < 0 || !DetailRowPassesFilter(&r, nFilter)) continue;
        const int nSymbol = SymbolIndexOf(r.szSymbol, sizeof r.szSymbol);
        const int nRow = WtDo(dst, WT_ROW_ADD, -1, &r);
        if (nRow < 0) continue;
        WtSet(dst, WT_ROW_STATE, nRow, 0, 0);
        // Only rows with an empty FullName and a known symbol are subscribed; the others are shown
        // as copied.
        if (IsSymbolIndex(nSymbol) && !r.FullName[0]) SubscribeOrderDetailsQuote(dst->hwnd, nSymbol, nRow);
    }
}
