// The Stock Loan window (view 8101, view type 170): the entry fields of a locate request over
// the position, pending and detail tables. It exists at most once; modes 1 and 2 open it for one
// request of one symbol, without tables, and it closes after the request.
#include "portfolio/StockLoan.h"
#include "portfolio/StockLoanWindow.h"

#include <commctrl.h>
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "links/LinkNeighbours.h"
#include "links/OrderHost.h"
#include "orders/OrderConfirm.h"
#include "portfolio/PageViews.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "../../resources/stockloan_ids.h"

// The caller fills these three before opening in mode 1 or 2. Opening reads the symbol for the
// caption and the entry field, the shares for theirs, and the rectangle for the placement.
char g_szStockLoanSymbol[32] = "";
char g_szStockLoanShares[16] = "";
RECT g_rcStockLoanCaller = {0, 0, 0, 0};

namespace {

const char kTitle[] = "Stock Loan Locates";
const char kDisclaimerFile[] = "sl.dd";
// This order is the index used throughout: 0 position, 1 pending, 2 detail. Titles, settings
// files, height shares, shown flags and the menu ids counted from IDM_SL_POSITION_TABLE all follow
// it, so reordering one means reordering all.
const int kTables[3] = {IDC_SL_POSITION_TABLE, IDC_SL_PENDING_TABLE, IDC_SL_DETAIL_TABLE};
const char* const kTableTitles[3] = {"StockLoan Position Table", "Pending StockLoan Table", "Detail StockLoan Table"};
// The table settings files; the names are crossed with the captions, and both saving and
// loading keep these pairs.
const char* const kTableFiles[3] = {"HGPOS_HG.def", "HGPOS_HGDetail.def", "HGPOS_HGPending.def"};
const int kOneShotWidth = 380, kOneShotHeight = 100;
const COLORREF kHeaderTop = 0xDBB4AC;
const UINT UM_VIEWREFRESH = 5007, UM_SETFONT = 5053, UM_VIEWRESETPARAMS = 5062, UM_VIEWSAVESTATE = 5096,
           UM_PRINTVIEW = 5856, UM_TOGGLETABLE = 5953, UM_ACCOUNTGONE = 8106;
enum { CMD_RESET_DEFAULTS = 2013, CMD_PRINT_BITMAP = 5303, CMD_PRINT_TABLES = 5574, CMD_SHOW_HIDE_MENU = 6861,
       CMD_EXPORT_SETUP = 10903, CMD_EXPORT_FILE = 10904 };

// The window (one at most) and what outlives it: the kind's parameter blocks and settings.
struct StockLoanState {
    // Set while the dialog initialises and cleared when that same window is destroyed. Readers
    // outside the message handlers go through FindStockLoanWindow, which also checks that the
    // handle is still a window.
    HWND hWnd = nullptr;
    bool bOpened = false;        // set once the view exists: only then is the position kept
    // Written before the view is created, because the dialog's initialisation already chooses
    // caption, fields and tables by it.
    int nMode = STOCKLOAN_STANDING;
    int anShares[3] = {40, 30, 30};   // height shares of the three tables, per cent
    // Looked up by field id in InitTables and -1 until then.
    int nStatusCol = -1, nSymbolCol = -1;
};
StockLoanState s;
tdViewParamsRec s_OwnCurrent, s_OwnDefault;
// Addresses of the frame's pointers, not of its blocks. They are followed anew on each use, so the
// frame may exchange a block at any time.
tdViewParamsRec** s_ppCurrent = nullptr;
tdViewParamsRec** s_ppDefault = nullptr;
// Carries position and size from one window to the next within a run: OnSave fills it and OnCreate
// seeds the new view's settings from it. It starts all zero.
tdViewSettingsRec s_DefaultSettings;
LocateFilePicker s_pfnPicker = nullptr;

// The block shared by the window kind. Each view also holds its own copy, and OnViewRefresh
// overwrites that copy from here, so a change meant to last has to reach both.
tdViewParamsRec* KindCurrent()
{
    if (s_ppCurrent && *s_ppCurrent) return *s_ppCurrent;
    return &s_OwnCurrent;
}
tdViewParamsRec* KindDefault()
{
    if (s_ppDefault && *s_ppDefault) return *s_ppDefault;
    return &s_OwnDefault;
}

// Without the frame's blocks (tests of the window alone): the three tables shown and their
// column widths, black on white.
void InitOwnBlocks()
{
    static bool s_bDone = false;
    if (s_bDone) return;
    s_bDone = true;
    tdViewParamsRec& p = s_OwnDefault;
    memset(&p, 0, sizeof p);
    for (int i = 0; i < 40; ++i) {
        p.aText[i] = RGB(0, 0, 0);
        p.aBack[i] = RGB(255, 255, 255);
    }
    p.nFontHeight = -12;
    snprintf(p.szFace, sizeof p.szFace, "MS Sans Serif");
    p.aOptA[0] = p.aOptA[1] = p.aOptA[2] = 1;
    // Four widths for the position table, then five that the pending and detail tables share.
    // ApplyColumnWidths reads them by the same split.
    const int kWidths[9] = {40, 45, 55, 10, 40, 45, 30, 50, 50};
    memcpy(&p.aOptA[50], kWidths, sizeof kWidths);
    s_OwnCurrent = p;
}

// The shown flags (352, 356, 360) and column widths (552 ...) of the parameter block.
int32_t* ShownFlags(tdViewParamsRec* p) { return &p->aOptA[0]; }
// Slot 50 follows from the offsets: aOptA starts at 352 and holds 4-byte values, so 352 + 50 * 4 =
// 552.
int32_t* ColumnWidths(tdViewParamsRec* p) { return &p->aOptA[50]; }

tdWinTableRec* TableOf(HWND hWnd, int nId) { return hWnd ? WtFromWindow(GetDlgItem(hWnd, nId)) : nullptr; }

// The view's records are the frame's; the blocks they point to live as long as the view.
tdViewParamsRec* ViewParams(HWND hWnd)
{
    if (!hWnd) return nullptr;
    PageBlock b(hWnd);
    return b.colors();
}

// Null until OnInitDialog has allocated the view data, and null again for a window without a view,
// so callers check the result.
StockLoanBlock* BlockOf(HWND hWnd)
{
    HVIEW v = hWnd ? vwGetView(hWnd) : nullptr;
    return v ? static_cast<StockLoanBlock*>(GetViewData(v)) : nullptr;
}

tdViewSettingsRec* SettingsOf(HWND hWnd)
{
    if (!hWnd) return nullptr;
    PageBlock b(hWnd);
    return b.params();
}

bool IsFreeWindows() { return g_Host.bFreeWindows; }

// Default handling has to match how the view was made: a free window takes the plain view
// procedure, an MDI child the MDI one.
LRESULT DefProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return IsFreeWindows() ? DefViewProc(hWnd, uMsg, wParam, lParam) : DefMDIChildViewProc(hWnd, uMsg, wParam, lParam);
}

// The name is relative, so the current directory decides. The context menu offers to enable the
// disclaimer while the file exists, and that command works by deleting it.
bool DisclaimerFileExists() { return GetFileAttributesA(kDisclaimerFile) != INVALID_FILE_ATTRIBUTES; }

void SetCaption(HWND hWnd)
{
    char sz[256];
    const char* pszAccount = GetLoginAccount();
    if (s.nMode == STOCKLOAN_ONE_SHOT_AUTOSELL)
        snprintf(sz, sizeof sz, "Hedge Order Entry - %s - Auto Sell", g_szStockLoanSymbol);
    else if (s.nMode == STOCKLOAN_ONE_SHOT)
        snprintf(sz, sizeof sz, "Hedge Order Entry - %s", g_szStockLoanSymbol);
    else if (g_Host.nInstallType == 120)
        snprintf(sz, sizeof sz, "%s - %s - %s", kTitle, pszAccount ? pszAccount : "", ShortSaleHotlineText().c_str());
    else
        snprintf(sz, sizeof sz, "%s - %s", kTitle, pszAccount ? pszAccount : "");
    SetWindowTextA(hWnd, sz);
}

// Takes the place of a normally shown window. Minimised and maximised states are skipped, since
// their rectangle would replace the size to return to, and so is everything before bOpened is set.
void RememberPosition(HWND hWnd)
{
    tdViewSettingsRec* set = SettingsOf(hWnd);
    if (!set || !s.bOpened || IsIconic(hWnd) || IsZoomed(hWnd)) return;
    RECT rc;
    GetWindowRect(hWnd, &rc);
    // GetWindowRect gives screen coordinates, but a child is placed relative to its parent. With
    // the parent's client area starting at x 100, a window at screen x 500 is stored as 400.
    if (HWND hParent = GetParent(hWnd))
        MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rc), 2);
    set->nLeft = rc.left;
    set->nTop = rc.top;
    set->nWidth = rc.right - rc.left;
    set->nHeight = rc.bottom - rc.top;
}

// The entry fields keep their place; the visible tables share the height below them.
void LayoutControls(HWND hWnd)
{
    RECT rc;
    GetClientRect(hWnd, &rc);
    RECT rcField;
    int nTop = 0;
    if (HWND h = GetDlgItem(hWnd, IDC_SL_COMMENT)) {
        GetWindowRect(h, &rcField);
        MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&rcField), 2);
        nTop = rcField.bottom + 4;
    }
    int nHeight = rc.bottom - nTop;
    if (nHeight < 0) nHeight = 0;
    int y = nTop;
    int nLastShown = -1;
    // The last visible table is found first because it takes all remaining height, which absorbs
    // the rounding. With nTop 100 and a client height of 401 the shares 40/30/30 give 120 and 90,
    // and the last table gets 401 - 310 = 91.
    for (int i = 0; i < 3; ++i)
        if (IsWindowVisible(GetDlgItem(hWnd, kTables[i]))) nLastShown = i;
    for (int i = 0; i < 3; ++i) {
        HWND h = GetDlgItem(hWnd, kTables[i]);
        if (!h || !IsWindowVisible(h)) continue;
        int cy = i == nLastShown ? rc.bottom - y : nHeight * s.anShares[i] / 100;
        MoveWindow(h, 0, y, rc.right, cy, TRUE);
        y += cy;
    }
}

// Gives each combination of visible tables shares that add up to 100, and a hidden table 0. With
// no table visible all three stay 0. Position and detail, for example, get 70 and 30.
void SetShares(bool bPosition, bool bPending, bool bDetail)
{
    int n = bPosition + bPending + bDetail;
    int a[3] = {0, 0, 0};
    if (n == 3) { a[0] = 40; a[1] = 30; a[2] = 30; }
    else if (n == 1) { a[bPosition ? 0 : bPending ? 1 : 2] = 100; }
    else if (bPosition && bPending) { a[0] = 60; a[1] = 40; }
    else if (bPosition && bDetail) { a[0] = 70; a[2] = 30; }
    else if (bPending && bDetail) { a[1] = 70; a[2] = 30; }
    memcpy(s.anShares, a, sizeof a);
}

// An MDI child has no menu bar of its own, so the frame's menu is used when the window has none.
HMENU ViewMenuOf(HWND hWnd)
{
    HMENU h = GetMenu(hWnd);
    if (!h && g_Host.hFrame) h = GetMenu(g_Host.hFrame);
    return h;
}

void ApplyColumnWidths(HWND hWnd, tdViewParamsRec* p)
{
    int32_t* w = ColumnWidths(p);
    for (int i = 0; i < 3; ++i) {
        tdWinTableRec* t = TableOf(hWnd, kTables[i]);
        if (!t) continue;
        // The position table reads slots 0 to 3, the other two both read slots 4 to 8. A stored
        // width of 0 or less leaves the table's own width in place.
        int nCols = i == 0 ? 4 : 5;
        for (int c = 0; c < nCols; ++c) {
            int nWidth = i == 0 ? w[c] : w[4 + c];
            if (nWidth > 0) WtSetColumnAttr(t, WT_COL_WIDTH, c, nWidth);
        }
    }
}

// Replaces the view's block with the kind's current one and applies colours and font to the
// tables. Changes made only in the view's copy are lost here, which is why ToggleHedgeTable and
// OnInitDialog copy theirs back to the kind.
void OnViewRefresh(HWND hWnd)
{
    tdViewParamsRec* p = ViewParams(hWnd);
    if (!p) return;
    *p = *KindCurrent();
    // Pairs of indexes into aText and aBack, one per table. The pending table, for instance, takes
    // text colour 2 on background colour 2.
    const int kEntry0[3][2] = {{2, 0}, {2, 2}, {0, 1}};   // text, background of entry 0
    LOGFONTA lf;
    // Zeroed first because only height, weight and face are set below; the zeros also end a face
    // name shorter than the field.
    memset(&lf, 0, sizeof lf);
    lf.lfHeight = p->nFontHeight;
    lf.lfWeight = FW_NORMAL;
    memcpy(lf.lfFaceName, p->szFace, strnlen(p->szFace, sizeof p->szFace));
    for (int i = 0; i < 3; ++i) {
        tdWinTableRec* t = TableOf(hWnd, kTables[i]);
        if (!t) continue;
        WtSetColorIndexColors(t, 0, p->aText[kEntry0[i][0]], p->aBack[kEntry0[i][1]]);
        WtSetColorPair(t, WT_COLOR_GRID, 1, p->aText[2], 0);
        WtSet(t, WT_TBL_LOGFONT, 0, reinterpret_cast<INT_PTR>(&lf), 0);
        WtSetColorPair(t, WT_COLOR_FOCUSRECT, 1, p->aText[3], 0);
        InvalidateRect(t->hwnd, nullptr, TRUE);
    }
}

void LoadHedgeTableSettings(HWND hWnd)
{
    for (int i = 0; i < 3; ++i) {
        tdWinTableRec* t = TableOf(hWnd, kTables[i]);
        if (!t) continue;
        // The file is opened just to see whether it exists, so on a first start the table keeps
        // its built-in settings.
        if (FILE* f = fopen(kTableFiles[i], "rb")) {
            fclose(f);
            WtLoadSettings(t, kTableFiles[i], 3);
        }
    }
}

// All three tables are checked before the first file is written, so a missing one gives -1 without
// saving part of the set.
int SaveHedgeTableSettings(HWND hWnd)
{
    for (int i = 0; i < 3; ++i)
        if (!TableOf(hWnd, kTables[i])) return -1;
    for (int i = 0; i < 3; ++i)
        WtSaveSettings(TableOf(hWnd, kTables[i]), kTableFiles[i], 3);
    return 0;
}

// Sets or clears one bit of the approval id column's flags and lays the columns out again so that
// the change takes effect. A table without field 17302 is left alone. OnInitDialog passes true for
// every installation type except 120.
void SetApprovalIdPrivate(tdWinTableRec* t, bool bPrivate)
{
    int nCol = WtFindColumn(t, 17302, 0);
    tdWtColumnRec* c = nCol >= 0 ? WtGetColumnRec(t, 0, nCol) : nullptr;
    if (!c) return;
    if (bPrivate) c->flags |= 0x800;
    else c->flags &= ~0x800u;
    WtLayoutColumns(t);
}

void ToggleHedgeTable(HWND hWnd, int nIndex);
void SyncTableMenu(HWND hWnd);

bool InitTables(HWND hWnd)
{
    // All three must exist before anything is changed. On false OnInitDialog stops early, before
    // view data is allocated and the file is read.
    for (int i = 0; i < 3; ++i)
        if (!TableOf(hWnd, kTables[i])) return false;
    tdWinTableRec* tPos = TableOf(hWnd, IDC_SL_POSITION_TABLE);
    s.nStatusCol = WtFindColumn(tPos, 1030, 0);
    s.nSymbolCol = WtFindColumn(tPos, 16052, 0);
    for (int i = 0; i < 3; ++i) {
        tdWinTableRec* t = TableOf(hWnd, kTables[i]);
        WtSetColorPair(t, WT_COLOR_HEADERGRAD, 2, kHeaderTop, RGB(255, 255, 255));
        WtClearRows(t, 0);
    }
    return true;
}

// The commands added here come back as WTN_MENUCOMMAND and end in OnTableCommand, which first
// offers them to the table itself.
void AddTableMenus(HWND hWnd)
{
    for (int i = 0; i < 3; ++i) {
        tdWinTableRec* t = TableOf(hWnd, kTables[i]);
        if (!t) continue;
        if (IsFreeWindows()) {
            WtAddMenuItem(t, 0, MF_STRING, CMD_SHOW_HIDE_MENU, "Show/Hide Menu");
            WtAddMenuItem(t, 0, MF_SEPARATOR, 0, "");
        }
        WtAddMenuItem(t, 0, MF_STRING, CMD_EXPORT_SETUP, "Export Setup...");
        WtAddMenuItem(t, 0, MF_STRING, CMD_EXPORT_FILE, "Export to File");
        SetWindowTextA(t->hwnd, kTableTitles[i]);
    }
}

void InitEntryFields(HWND hWnd, const StockLoanBlock* b)
{
    char sz[32];
    snprintf(sz, sizeof sz, "%d", b->nDefaultShares ? b->nDefaultShares : 100);
    SetDlgItemTextA(hWnd, IDC_SL_SHARES, sz);
    SetDlgItemTextA(hWnd, IDC_SL_COMMENT_COMBO, b->szCommentCombo);
    SetDlgItemTextA(hWnd, IDC_SL_ROUTE_COMBO, b->szRouteCombo);
    // In one-shot mode the box is left alone here; OpenHedgeOrderEntry sets it afterwards from the
    // mode.
    if (s.nMode == STOCKLOAN_STANDING)
        CheckDlgButton(hWnd, IDC_SL_AUTOSELL, b->nAutoSell == 1 ? BST_CHECKED : BST_UNCHECKED);
    HWND hSpin = GetDlgItem(hWnd, IDC_SL_SHARES_SPIN);
    // Steps of 100 shares, the same as the arrow keys in StepShares, and the range below equals
    // the limits there. Keep the two in agreement.
    UDACCEL acc = {1, 100};
    SendMessageA(hSpin, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&acc));
    SendMessageA(hSpin, UDM_SETRANGE32, 0, 999999999);
    SendMessageA(hSpin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(GetDlgItem(hWnd, IDC_SL_SHARES)), 0);
}

BOOL CALLBACK HedgeKeyHandler(HWND hFocus, UINT uMsg, WPARAM wParam, LPARAM lParam);

// The order matters: the kind's block is copied in first as a fallback, the file is read over it,
// then flags, fields and widths are applied, and colours and saved table settings follow.
void OnInitDialog(HWND hWnd)
{
    s.hWnd = hWnd;
    SetCaption(hWnd);
    if (!InitTables(hWnd)) return;
    SendDlgItemMessageA(hWnd, IDC_SL_SYMBOL, EM_LIMITTEXT, 31, 0);
    tdViewParamsRec* p = ViewParams(hWnd);
    if (p) *p = *KindCurrent();
    if (tdViewSettingsRec* set = SettingsOf(hWnd))
        lstrcpynA(set->szName, GetLoginAccount() ? GetLoginAccount() : "", sizeof set->szName);
    HVIEW v = vwGetView(hWnd);
    StockLoanBlock* b = v ? static_cast<StockLoanBlock*>(AllocViewData(v, sizeof(StockLoanBlock))) : nullptr;
    if (b) {
        memset(b, 0, sizeof *b);
        // Set before loading because ReadStockLoanFile preserves this value and uses it to decide
        // whether a missing file gets written.
        b->nOneShot = s.nMode != STOCKLOAN_STANDING;
        LoadStockLoanFile(kStockLoanFileName, hWnd);
        // The refresh sent further down copies the kind's block back into the view, so without
        // this line the values just loaded from the file would be overwritten.
        if (p) *KindCurrent() = *p;
    }
    if (p && s.nMode == STOCKLOAN_STANDING) {
        for (int i = 0; i < 3; ++i)
            if (ShownFlags(p)[i] == 0) {
                // ToggleHedgeTable flips the flag, so a stored 0 is raised to 1 first and ends as
                // 0 again. This way the table is hidden, and menu and shares are updated, by the
                // same code as a user's toggle.
                ShownFlags(p)[i] = 1;
                ToggleHedgeTable(hWnd, i);
            }
    }
    if (b) InitEntryFields(hWnd, b);
    if (p) ApplyColumnWidths(hWnd, p);
    SendMessageA(hWnd, UM_VIEWREFRESH, 0, 0);
    // Loaded after the widths and the refresh, so that whatever the table files set has the last
    // word.
    LoadHedgeTableSettings(hWnd);
    for (int i = 0; i < 3; ++i)
        SetApprovalIdPrivate(TableOf(hWnd, kTables[i]), g_Host.nInstallType != 120);
    AddTableMenus(hWnd);
    LayoutHedgeWindow(hWnd, true);
    if (v) vwSetSpecialKey(v, HedgeKeyHandler);
}

// Flips the flag in the view's block, then brings menu, table, height shares and the kind's block
// in line with it. The table is shown or hidden before the layout because LayoutControls goes by
// visibility.
void ToggleHedgeTable(HWND hWnd, int nIndex)
{
    if (nIndex < 0 || nIndex > 2) return;
    tdViewParamsRec* p = ViewParams(hWnd);
    HWND hTable = GetDlgItem(hWnd, kTables[nIndex]);
    if (!p || !hTable) return;
    int32_t* f = ShownFlags(p);
    f[nIndex] = f[nIndex] ? 0 : 1;
    SyncTableMenu(hWnd);
    ShowWindow(hTable, f[nIndex] ? SW_SHOW : SW_HIDE);
    SetShares(f[0] != 0, f[1] != 0, f[2] != 0);
    *KindCurrent() = *p;
    LayoutHedgeWindow(hWnd, true);
}

void PrintHedgeTables(HWND hWnd)
{
    for (int i = 0; i < 3; ++i) {
        tdWinTableRec* t = TableOf(hWnd, kTables[i]);
        if (!t || !IsWindowVisible(t->hwnd)) continue;
        tdWtPrintOptions opt;
        memset(&opt, 0, sizeof opt);
        opt.size = sizeof opt;
        opt.docName = "WinTable Document";
        opt.title = kTableTitles[i];
        WtPrintTable(t, nullptr, &opt);
    }
}

// Runs on UM_VIEWSAVESTATE, which OnDestroy also sends. The widths are collected before the file
// is written, because they travel in the parameter block.
void OnSave(HWND hWnd)
{
    tdViewParamsRec* p = ViewParams(hWnd);
    if (tdWinTableRec* t = TableOf(hWnd, IDC_SL_POSITION_TABLE)) {
        // Just the position table's four widths are read back; the five slots shared by the other
        // two tables keep their value, and those tables' own settings go to their files below.
        for (int c = 0; c < 4 && p; ++c) {
            int w = WtGetColumnAttr(t, WT_COL_WIDTH, c, nullptr);
            if (w > 0) ColumnWidths(p)[c] = w;
        }
    }
    SaveStockLoanFile(kStockLoanFileName, hWnd);
    if (tdViewSettingsRec* set = SettingsOf(hWnd)) {
        s_DefaultSettings = *set;
        s_DefaultSettings.nViewType = VT_STOCKLOAN;
    }
    SaveHedgeTableSettings(hWnd);
}

// Also enables Close again, as a position refresh that greyed it may never finish once the account
// is gone, and rebuilds the caption from the login account.
void EmptyTables(HWND hWnd)
{
    for (int i = 0; i < 3; ++i)
        if (tdWinTableRec* t = TableOf(hWnd, kTables[i])) {
            WtClearRows(t, 0);
            InvalidateRect(t->hwnd, nullptr, TRUE);
        }
    EnableHedgeClose(hWnd, 1);
    SetCaption(hWnd);
}

void OnContextMenu(HWND hWnd, LPARAM lParam)
{
    HMENU h = CreatePopupMenu();
    AppendMenuA(h, MF_STRING | (OrderConfirmMode != kOrderConfirmOff ? MF_CHECKED : 0), IDM_SL_CONFIRMATIONS,
                "Enable Order Confirmation Box");
    if (DisclaimerFileExists())
        AppendMenuA(h, MF_STRING, IDM_SL_DISCLAIMER, "Enable Disclaimer Message");
    // The casts through short keep negative coordinates, which plain LOWORD and HIWORD would turn
    // into large positive ones.
    POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ClientToScreen(hWnd, &pt);
    // Without TPM_RETURNCMD the choice arrives as a WM_COMMAND with lParam 0 and is handled in the
    // first switch of OnCommand.
    TrackPopupMenu(h, TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, 0, hWnd, nullptr);
    DestroyMenu(h);
}

void ToggleConfirmations()
{
    // Any mode other than kOrderConfirmOff counts as enabled. Switching back on sets 0 and does
    // not restore an earlier mode.
    if (OrderConfirmMode == kOrderConfirmOff) {
        OrderConfirmMode = 0;
        LogEvent("Stock Loan - Enable Confirmation ");
    } else {
        OrderConfirmMode = kOrderConfirmOff;
        LogEvent("Stock Loan - Disable Confirmation ");
    }
}

void UpperSymbol(HWND hWnd)
{
    char sz[32];
    GetDlgItemTextA(hWnd, IDC_SL_SYMBOL, sz, sizeof sz);
    // The cast to unsigned char is needed because toupper is undefined for the negative values a
    // plain char can hold. The 32-byte buffer matches the field's limit of 31 characters.
    for (char* p = sz; *p; ++p) *p = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
    SetDlgItemTextA(hWnd, IDC_SL_SYMBOL, sz);
}

bool OnTableCommand(HWND hWnd, int nId)
{
    tdWinTableRec* t = TableOf(hWnd, nId);
    if (!t) return false;
    int nCmd = WtTakeMenuCommand(t);
    // A result of 0 means that the table carried the command out itself; the window's own commands
    // are tried after that.
    if (WtDoCommand(t, nCmd) == 0) return true;
    if (nCmd == CMD_RESET_DEFAULTS) SendMessageA(hWnd, UM_VIEWRESETPARAMS, 0, 0);
    else if (nCmd == CMD_SHOW_HIDE_MENU) {
        if (g_Host.pfnOnViewActivate) g_Host.pfnOnViewActivate(hWnd, CMD_SHOW_HIDE_MENU, 0, 0);
        SendMessageA(hWnd, UM_VIEWRESETPARAMS, 0, 0);
    }
    return true;
}

bool OnCommand(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    // The host sees each command first and ends the handling by returning non-zero.
    if (g_Host.pfnHandleWindowCommand && g_Host.pfnHandleWindowCommand(hWnd, wParam, lParam)) return true;
    int nId = LOWORD(wParam), nCode = HIWORD(wParam);
    // A menu choice has lParam 0, and 1 marks the request that HedgeKeyHandler posts for Enter. A
    // real control passes its window handle here and goes to the second switch.
    if (lParam == 0 || lParam == 1) {
        switch (nId) {
        case CMD_RESET_DEFAULTS: SendMessageA(hWnd, UM_VIEWRESETPARAMS, 0, 0); return true;
        case CMD_PRINT_TABLES: PrintHedgeTables(hWnd); return true;
        case CMD_PRINT_BITMAP: // the shared print dialog, which answers with UM_PRINTVIEW
            if (g_Host.pfnPrintDialog) g_Host.pfnPrintDialog(hWnd);
            return true;
        case IDM_SL_CONFIRMATIONS: ToggleConfirmations(); return true;
        case IDM_SL_DISCLAIMER:
            DeleteFileA(kDisclaimerFile);
            LogEvent("STOCK LOAN REMOVING DISCLAIMER FILE TO ENABLE DISCLAIMER MESSAGE");
            return true;
        case IDM_SL_POSITION_TABLE: case IDM_SL_PENDING_TABLE: case IDM_SL_DETAIL_TABLE:
            // Relies on the three menu ids being consecutive and in table order, as does
            // SyncTableMenu.
            ToggleHedgeTable(hWnd, nId - IDM_SL_POSITION_TABLE);
            return true;
        case IDM_SL_IMPORT: ImportLocateFile(hWnd); return true;
        case IDC_SL_REQUEST: SendHedgeAction(hWnd); return true;
        default: break;
        }
        // An unknown menu id goes on to the default procedure and is not mistaken for a control's
        // notification.
        if (lParam == 0) return false;
    }
    switch (nId) {
    case IDC_SL_REQUEST:
        if (nCode == BN_CLICKED) SendHedgeAction(hWnd);
        return true;
    case IDC_SL_CANCEL:
        // Posted and not sent, so the button's notification has returned before the window is
        // destroyed.
        if (nCode == BN_CLICKED) PostMessageA(hWnd, WM_CLOSE, 0, 0);
        return true;
    case IDC_SL_SHARES:
        FilterNumericDlgItem(nCode, hWnd, IDC_SL_SHARES, NUMF_DIGITS);
        return true;
    case IDC_SL_SYMBOL:
        if (nCode == EN_SETFOCUS) {
            DWORD dwEnd = 0;
            SendDlgItemMessageA(hWnd, IDC_SL_SYMBOL, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&dwEnd));
            // With the caret at the start and nothing selected the whole symbol is selected, so
            // typing replaces it. A caret or selection elsewhere is kept.
            if (dwEnd == 0) SendDlgItemMessageA(hWnd, IDC_SL_SYMBOL, EM_SETSEL, 0, -1);
        } else if (nCode == EN_KILLFOCUS) {
            UpperSymbol(hWnd);
        }
        return true;
    case IDC_SL_AUTOSELL:
        LogEvent(IsDlgButtonChecked(hWnd, IDC_SL_AUTOSELL) == BST_CHECKED ? "Enable AutoSell %ld" : "Disable AutoSell %ld",
                 static_cast<long>(reinterpret_cast<intptr_t>(hWnd)));
        return true;
    case IDC_SL_POSITION_TABLE: case IDC_SL_PENDING_TABLE: case IDC_SL_DETAIL_TABLE:
        if (nCode == WTN_MENUCOMMAND) return OnTableCommand(hWnd, nId);
        return true;
    default: return false;
    }
}

void StepShares(HWND hWnd, int nStep)
{
    char sz[32];
    GetDlgItemTextA(hWnd, IDC_SL_SHARES, sz, sizeof sz);
    // The sum is formed in 64 bits and then limited to 0 through 999999999, so it fits an int
    // again. From 50, Down gives 0 and not -50; an empty field counts as 0.
    long long n = atoll(sz) + nStep;
    if (n < 0) n = 0;
    if (n > 999999999) n = 999999999;
    snprintf(sz, sizeof sz, "%d", static_cast<int>(n));
    SetDlgItemTextA(hWnd, IDC_SL_SHARES, sz);
}

// Called for keys through the view's special key hook; TRUE means the key is used up. It takes
// keys when the focus is on the window or one of its children, except inside the tables.
BOOL CALLBACK HedgeKeyHandler(HWND hFocus, UINT uMsg, WPARAM wParam, LPARAM)
{
    HWND hWnd = s.hWnd;
    if (!hWnd || (hFocus != hWnd && !IsChild(hWnd, hFocus))) return FALSE;
    if (uMsg != WM_KEYDOWN && uMsg != WM_SYSKEYDOWN) return FALSE;
    // Keys inside the tables are the tables' own.
    for (int id : kTables)
        if (HWND h = GetDlgItem(hWnd, id))
            if (hFocus == h || IsChild(h, hFocus)) return FALSE;
    switch (wParam) {
    case VK_RETURN: {
        // The field's text is taken as the focus leaves it and comes back.
        HWND hField = GetFocus();
        // Moving the focus away raises EN_KILLFOCUS on the symbol field, which makes its text
        // upper case before a request can read it.
        SetFocus(hWnd);
        if (hField) SetFocus(hField);
        // Enter sends a request in the one-shot modes alone; the standing window needs the button.
        // Posting lets the focus changes finish first.
        if (s.nMode != STOCKLOAN_STANDING) PostMessageA(hWnd, WM_COMMAND, IDC_SL_REQUEST, 1);
        return TRUE;
    }
    case VK_UP: StepShares(hWnd, 100); return TRUE;
    case VK_DOWN: StepShares(hWnd, -100); return TRUE;
    default:
        return g_Host.pfnHandleHotKey ? g_Host.pfnHandleHotKey(hWnd, static_cast<UINT>(wParam)) : FALSE;
    }
}

// Without the host's view records nothing else here can work, so false makes WM_CREATE return -1
// and the window is not created.
bool OnCreate(HWND hWnd)
{
    if (!g_Host.pfnInitViewRecords) return false;
    tdViewSettingsRec set = s_DefaultSettings;
    set.nViewType = VT_STOCKLOAN;
    if (!g_Host.pfnInitViewRecords(hWnd, vwGetView(hWnd), VT_STOCKLOAN, &set)) return false;
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    if (HICON hi = LoadIconA(hInst, "IDI_STOCKLOANB")) SendMessageA(hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hi));
    if (HICON hi = LoadIconA(hInst, "IDI_STOCKLOANS")) SendMessageA(hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hi));
    return true;
}

void OnDestroy(HWND hWnd)
{
    // Saving comes before freeing because OnSave reads the view's block and settings. SendMessage
    // returns once that is done.
    SendMessageA(hWnd, UM_VIEWSAVESTATE, 0, 0);
    if (HVIEW v = vwGetView(hWnd)) {
        FreeViewData(v);
        if (g_Host.pfnFreeViewRecords) g_Host.pfnFreeViewRecords(hWnd, v);
    }
    if (s.hWnd == hWnd) s.hWnd = nullptr;
    s.bOpened = false;
    if (g_Host.pfnFocusLastWindow) g_Host.pfnFocusLastWindow(hWnd);
}

// The table items of the view menu checked while their tables show.
void SyncTableMenu(HWND hWnd)
{
    tdViewParamsRec* p = ViewParams(hWnd);
    HMENU h = ViewMenuOf(hWnd);
    if (!p || !h) return;
    for (int i = 0; i < 3; ++i)
        CheckMenuItem(h, IDM_SL_POSITION_TABLE + i, MF_BYCOMMAND | (ShownFlags(p)[i] ? MF_CHECKED : MF_UNCHECKED));
}

void OnActivate(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    int nActive = g_Host.pfnOnViewActivate ? g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam) : 0;
    // WM_NCACTIVATE is passed on to the host but changes neither menu nor tool bar; the other
    // activation messages do that.
    if (uMsg == WM_NCACTIVATE) return;
    SyncTableMenu(hWnd);
    if (nActive && g_Host.pfnSwitchToolBarToWindow)
        g_Host.pfnSwitchToolBarToWindow(hWnd, VT_STOCKLOAN, TableOf(hWnd, IDC_SL_POSITION_TABLE), 0);
}

// Takes the visible child controls out of the clip region. WM_ERASEBKGND then goes on to the
// default procedure with the same device context, so the background is painted around them and
// they don't flicker.
void OnEraseBackground(HWND hWnd, HDC hDC)
{
    const int kIds[] = {IDC_SL_POSITION_TABLE, IDC_SL_PENDING_TABLE, IDC_SL_DETAIL_TABLE, IDC_SL_COMMENT_LABEL,
                        IDC_SL_SYMBOL, IDC_SL_SYMBOL_LABEL, IDC_SL_SHARES, IDC_SL_SHARES_SPIN, IDC_SL_REQUEST,
                        IDC_SL_SHARES_LABEL, IDC_SL_COMMENT};
    for (int id : kIds) {
        HWND h = GetDlgItem(hWnd, id);
        if (!h || !IsWindowVisible(h)) continue;
        RECT rc;
        GetWindowRect(h, &rc);
        MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&rc), 2);
        ExcludeClipRect(hDC, rc.left, rc.top, rc.right, rc.bottom);
    }
}

void OnResetParams(HWND hWnd)
{
    *KindCurrent() = *KindDefault();
    if (tdViewParamsRec* p = ViewParams(hWnd)) {
        *p = *KindCurrent();
        // Widths are set here because OnViewRefresh handles colours and font but no column widths.
        ApplyColumnWidths(hWnd, p);
    }
    SendMessageA(hWnd, UM_VIEWREFRESH, 0, 0);
}

// One-shot placement: beside the calling window, 380 by 100 pixels.
void PlaceOneShot(HVIEW v, HWND hParent)
{
    const RECT& rc = g_rcStockLoanCaller;
    int nLimit;
    if (IsFreeWindows() || !hParent) {
        nLimit = GetSystemMetrics(SM_CYVIRTUALSCREEN);
        if (nLimit <= 0) nLimit = GetSystemMetrics(SM_CYSCREEN);
    } else {
        RECT rcClient;
        GetClientRect(hParent, &rcClient);
        nLimit = rcClient.bottom;
    }
    // The window normally starts at half the caller's height; if the caller reaches the limit it
    // goes 250 pixels above it. With limit 1080, a caller from 200 to 600 gives y 400, and one
    // ending at 1100 gives 830.
    POINT pt = {rc.left, rc.bottom < nLimit ? (rc.top + rc.bottom) / 2 : nLimit - 250};
    if (!IsFreeWindows() && hParent) ScreenToClient(hParent, &pt);
    vwSetViewPosition(v, pt.x, pt.y, kOneShotWidth, kOneShotHeight, VWP_SIZE | VWP_PIXELS);
}

} // namespace

const char* g_szShortSaleHotline = "Short Sale Approval Hotline";

std::string ShortSaleHotlineText()
{
    char szDir[MAX_PATH] = "";
    DWORD n = GetCurrentDirectoryA(sizeof szDir, szDir);
    // Zero means failure and a value of at least the buffer size means the path did not fit; both
    // fall back to the built-in text.
    if (n == 0 || n >= sizeof szDir) return g_szShortSaleHotline;
    // A full path is needed: for a bare file name the profile functions look in the Windows
    // directory.
    const std::string file = std::string(szDir) + "\\stockloan.ini";
    char sz[128] = "";
    GetPrivateProfileStringA("StockLoan", "ShortSaleHotline", "", sz, sizeof sz, file.c_str());
    return sz[0] ? sz : g_szShortSaleHotline;
}

LRESULT CALLBACK HedgeWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // For WM_CREATE the tracking waits until OnCreate has succeeded, so a view that fails to be
    // created is not tracked.
    if (uMsg != WM_CREATE) TrackViewZOrder(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_CREATE:
        if (!OnCreate(hWnd)) return -1;
        TrackViewZOrder(hWnd, uMsg, wParam, lParam);
        break;
    case WM_INITDIALOG:
        // The default handling runs first and the case returns at once, so it is not run a second
        // time at the end.
        DefProc(hWnd, uMsg, wParam, lParam);
        OnInitDialog(hWnd);
        return TRUE;
    case WM_DESTROY: OnDestroy(hWnd); break;
    case WM_SIZE:
        if (wParam == SIZE_RESTORED && s.bOpened) RememberPosition(hWnd);
        LayoutControls(hWnd);
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) OnActivate(hWnd, uMsg, wParam, lParam);
        break;
    case WM_MDIACTIVATE:
    case WM_NCACTIVATE: OnActivate(hWnd, uMsg, wParam, lParam); break;
    case WM_SYSCOMMAND:
        // The window stays open when its Close is greyed (a refresh of the positions runs).
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            HMENU h = GetSystemMenu(hWnd, FALSE);
            if (h && (GetMenuState(h, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED)) return 0;
        }
        break;
    case WM_PAINT: {
        RECT rc;
        if (GetUpdateRect(hWnd, &rc, FALSE)) InvalidateRect(hWnd, &rc, FALSE);
        break;
    }
    case WM_ERASEBKGND: OnEraseBackground(hWnd, reinterpret_cast<HDC>(wParam)); break;
    case WM_RBUTTONDOWN:
        SendMessageA(hWnd, WM_LBUTTONUP, wParam, lParam);
        OnContextMenu(hWnd, lParam);
        return 0;
    case WM_COMMAND:
        if (OnCommand(hWnd, wParam, lParam)) return 0;
        break;
    case UM_VIEWREFRESH: OnViewRefresh(hWnd); return 0;
    case UM_SETFONT:
        for (int id : kTables)
            if (tdWinTableRec* t = TableOf(hWnd, id)) WtSet(t, WT_TBL_LOGFONT, 0, lParam, 0);
        return 0;
    case UM_VIEWRESETPARAMS: OnResetParams(hWnd); return 0;
    case UM_VIEWSAVESTATE: OnSave(hWnd); return 0;
    case UM_PRINTVIEW: // the print dialog's answer: the window's picture
        ForwardPrintView(hWnd, wParam, lParam);
        return 0;
    case UM_TOGGLETABLE: ToggleHedgeTable(hWnd, static_cast<int>(lParam)); return 0;
    case UM_ACCOUNTGONE: EmptyTables(hWnd); return 0;
    default: break;
    }
    return DefProc(hWnd, uMsg, wParam, lParam);
}

void LayoutHedgeWindow(HWND hWnd, bool bKeepPosition)
{
    if (s.bOpened && !bKeepPosition) RememberPosition(hWnd);
    LayoutControls(hWnd);
}

// A handle whose window has gone counts as no window.
HWND FindStockLoanWindow() { return s.hWnd && IsWindow(s.hWnd) ? s.hWnd : nullptr; }

int OpenHedgeOrderEntry(HWND hParent, int nMode)
{
    InitOwnBlocks();
    // The mode asked for is not applied to a window that is already open; the call still reports
    // 1.
    if (HWND h = FindStockLoanWindow()) {
        // One window at most: the open one comes forward.
        if (GetParent(h) && !IsFreeWindows()) SendMessageA(GetParent(h), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(h), 0);
        else SetForegroundWindow(h);
        return 1;
    }
    // Both are set before the view is created, since its message handlers read them. With bOpened
    // false, size messages during creation do not overwrite the remembered position.
    s.bOpened = false;
    s.nMode = nMode;
    if (!OpenerMayOpenView()) return 0;
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    HVIEW v = static_cast<HVIEW>(OpenTopView(hInst, IDD_STOCKLOAN, hParent, HedgeWindowProc, nullptr));
    if (!v) return 0;
    s.bOpened = true;
    HWND hWnd = vwGetViewWindow(v);
    tdViewSettingsRec* set = SettingsOf(hWnd);
    if (!set) {
        vwCloseView(v);
        return 0;
    }
    if (nMode == STOCKLOAN_STANDING) {
        // A size carried in the settings is used again; without one the window starts at 40, 40
        // with 640 by 400 pixels.
        if (set->nWidth > 0 && set->nHeight > 0)
            vwSetViewPosition(v, set->nLeft, set->nTop, set->nWidth, set->nHeight, 33);
        else
            vwSetViewPosition(v, 40, 40, 640, 400, VWP_SIZE | VWP_PIXELS);
    } else {
        PlaceOneShot(v, hParent);
    }
    if (g_Host.pfnKeepWindowInView) g_Host.pfnKeepWindowInView(hWnd, IsFreeWindows() ? nullptr : hParent);
    int nShown = IsFreeWindows() ? vwShowView(v) : vwShowMDIChildView(v);
    if (nShown != 1) {
        ShowMessageBox(nullptr, "Unable to Display View", "System Error", MB_OK | MB_ICONERROR);
        return 0;
    }
    if (nMode != STOCKLOAN_STANDING) {
        // One request: the tables and Cancel go, the symbol and shares come from the caller.
        for (int id : kTables) ShowWindow(GetDlgItem(hWnd, id), SW_HIDE);
        ShowWindow(GetDlgItem(hWnd, IDC_SL_CANCEL), SW_HIDE);
        if (StockLoanBlock* b = BlockOf(hWnd)) {
            // Keeps SaveStockLoanFile from writing, so the settings of a single request never
            // replace the saved ones.
            b->nOneShot = 1;
            if (nMode == STOCKLOAN_ONE_SHOT_AUTOSELL) b->nAutoSell = 1;
        }
        SetDlgItemTextA(hWnd, IDC_SL_SYMBOL, g_szStockLoanSymbol);
        CheckDlgButton(hWnd, IDC_SL_AUTOSELL, nMode == STOCKLOAN_ONE_SHOT_AUTOSELL ? BST_CHECKED : BST_UNCHECKED);
        SetCaption(hWnd);
        // An empty share text leaves the default that InitEntryFields put in the field.
        if (g_szStockLoanShares[0]) SetDlgItemTextA(hWnd, IDC_SL_SHARES, g_szStockLoanShares);
        SetFocus(GetDlgItem(hWnd, IDC_SL_SHARES));
        LayoutHedgeWindow(hWnd, true);
    }
    return 1;
}

int ShowStockLoanForSymbol(int nShares, const char* pszSymbol)
{
    if (!FindStockLoanWindow()) {
        // The frame is asked with SendMessage, so the window exists by the next line if it could
        // be opened. Without a frame it is opened directly.
        if (g_Host.hFrame) SendMessageA(g_Host.hFrame, 8102, 0, 0);
        else OpenHedgeOrderEntry(nullptr, STOCKLOAN_STANDING);
    }
    HWND hWnd = FindStockLoanWindow();
    if (!hWnd) return 0;
    SetDlgItemTextA(hWnd, IDC_SL_SYMBOL, pszSymbol ? pszSymbol : "");
    char sz[32];
    snprintf(sz, sizeof sz, "%d", nShares);
    SetDlgItemTextA(hWnd, IDC_SL_SHARES, sz);
    ShowWindow(hWnd, SW_SHOWNORMAL);
    SetFocus(hWnd);
    return 1;
}

void LoadStockLoanFile(const char*, HWND hWnd)
{
    tdViewParamsRec* p = ViewParams(hWnd);
    StockLoanBlock* b = BlockOf(hWnd);
    if (!p || !b) return;
    ReadStockLoanFile(p, b, KindDefault());
    // Cleared even when the file could not be read, so no old value is ever taken for a layout
    // list.
    b->nRegions = 0;
}

void SaveStockLoanFile(const char*, HWND hWnd)
{
    tdViewParamsRec* p = ViewParams(hWnd);
    StockLoanBlock* b = BlockOf(hWnd);
    if (!p || !b || b->nOneShot) return;
    WriteStockLoanFile(p, b);
}

// Both this and StockLoanParams give null while no window is open, so callers have to check.
tdWinTableRec* StockLoanTable(int nCtrlId) { return TableOf(FindStockLoanWindow(), nCtrlId); }
const tdViewParamsRec* StockLoanParams() { return ViewParams(FindStockLoanWindow()); }
bool IsStockLoanOneShot(HWND hWnd)
{
    StockLoanBlock* b = BlockOf(hWnd);
    return b && b->nOneShot;
}

// Greying Close is what WM_SYSCOMMAND tests to keep the window open, so each call with 0 needs a
// later one with 1.
void EnableHedgeClose(HWND hWnd, int nEnable)
{
    if (HMENU h = hWnd ? GetSystemMenu(hWnd, FALSE) : nullptr)
        EnableMenuItem(h, SC_CLOSE, MF_BYCOMMAND | (nEnable ? MF_ENABLED : MF_GRAYED));
}

// Replaces the system's file dialog, for example to run an import without user input; null brings
// the dialog back.
void SetLocateFilePicker(LocateFilePicker pfn) { s_pfnPicker = pfn; }
bool PickLocateImportFile(OPENFILENAMEA* pOfn)
{
    return (s_pfnPicker ? s_pfnPicker(pOfn) : GetOpenFileNameA(pOfn)) != FALSE;
}

// Stores the addresses as given, so the frame's pointer variables must outlive their use here. A
// null address or a null block falls back to the window's own blocks.
void SetStockLoanParamBlocks(tdViewParamsRec** ppCurrent, tdViewParamsRec** ppDefault)
{
    s_ppCurrent = ppCurrent;
    s_ppDefault = ppDefault;
}

HWND OpenStockLoanView(HWND hParent, int nKind, void*)
{
    OpenHedgeOrderEntry(hParent, nKind);
    return FindStockLoanWindow();
}

namespace {

// nValue holds the record number. A 1421 is handed on whether or not a window is open, while a
// 1423 opens the standing window first so that its tables exist when the position arrives.
void OnHedgeRecord(const char*, const void* pRecord, int nValue)
{
    if (nValue == 1421) {
        OnHedgeStatusMsg(pRecord);
    } else if (nValue == 1423) {
        if (!FindStockLoanWindow()) {
            if (g_Host.hFrame) SendMessageA(g_Host.hFrame, 8102, 0, 0);
            else OpenHedgeOrderEntry(nullptr, STOCKLOAN_STANDING);
        }
        OnHedgePendingMsg(pRecord);
    }
}

} // namespace

void InstallStockLoan()
{
    SetOrderEventHandler(OE_HEDGE_RECORD, OnHedgeRecord);
}
