// The quote page window (view 10901, both kinds): opening, its records, the layout of table,
// divider, chart pane and tab strip, the divider drag, activation, the title, the page menu and
// its commands.
#include "quotes/QuotePage.h"
#include "quotes/QuotePageFiles.h"

#include <stdio.h>
#include <string.h>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/Sis.h"
#include "quotes/Quotes.h"
#include "toolkit/DrawMessages.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

// Runs a quote page window from creation to destruction: QuotePageProc receives its messages and
// hands them to helpers that build its records, place its panes, drag the divider and carry out
// its commands. Two stores are attached to the window handle: a PageWindow held as a window
// property, and the view records reached through QuotePageData. Opening passes the kind through a
// static that the WM_CREATE handler reads, and new records start as copies of the current settings
// and the kind's default block, which activation refreshes from the active page. The property must
// exist before the records are made and must outlive them, because the record lookups refuse a
// window without it.
char g_szCurrentPageName[30];
int g_nPageOpenMode = 0;
HWND g_hRememberedPageWindow = nullptr;
// Holds the kind of the page last activated, or last freed by FreeQuotePageData.
int g_nCurrentQuoteKind = 0;

namespace {

const char kPageProp[] = "KdQuotePage";
const int kSymbolFieldId = 16052;
const int kPageOpenedBit = 0x10000;

enum {
    SC_RESTORE_CMD = 61728, SC_MINIMIZE_CMD = 61472, SC_MAXIMIZE_CMD = 61488,
    CMD_CHART_RIGHT = 5475, CMD_CHART_BOTTOM = 5476,
    UM_CREATEDATA = 5009, UM_VIEWLOADSETTINGS = 5010, UM_VIEWFREE = 5011,
    UM_VIEWSETUPCOLORS = 5044, UM_SETFONT = 5053, UM_VIEWRESETPARAMS = 5062, UM_VIEWSAVESTATE = 5096,
    UM_PRINTVIEW = 5856, UM_TABSYMBOL = 5054,
};

// What one page window keeps besides its view records: its kind, the split between table and
// chart pane, the drag, and its tab strip's painter. Each window keeps its own, so that one
// page's drag never sizes another's panes.
struct PageWindow {
    int nKind = 0;
    int nTableSize = 0;      // width (chart right) or height (chart bottom) of the table
    // At chart position 1 the width is the chosen size and LayoutQuotePage sets the height from
    // the page; at position 2 it is the other way round. The table takes what remains in both
    // cases.
    int nChartWidth = 0;
    int nChartHeight = 0;
    // Last pointer position in client coordinates. During a drag it holds the point after
    // clamping, so the next difference starts from where the divider really stopped.
    POINT ptLast = {0, 0};
    bool bDragging = false;
    bool bNoMinOnce = false; // the next minimum-size answer is 0, 0
    bool bNoStore = false;   // the chart size is not stored (the page restores its own size)
    // True until the first RefreshQuotePage has finished. That first pass sets the starting chart
    // share and gives the window its recorded size.
    bool bFirstOpen = true;
};

// Null for a null handle and for a window that is not a quote page, or whose property is already
// removed, so callers can use it as the test for a live page.
PageWindow* WindowOf(HWND h) { return h ? static_cast<PageWindow*>(GetPropA(h, kPageProp)) : nullptr; }

// The kind being opened and whether the default file's link group stays off it; the window
// whose records were made last (the opener's answer).
int s_nOpeningKind = 0;
HWND s_hLastOpened = nullptr;
bool s_bOpenKeepsLinkGroup = false;

// The kinds' default blocks when no frame fills them (a program without the frame's blocks).
tdViewParamsRec s_aDefaults[2][2];
tdViewSettingsRec s_CurrentViewSettings;

// Does not return null: without a host callback, or when the callback has no record, the module's
// own record stands in. Callers dereference the result directly.
tdViewSettingsRec* CurrentViewSettings() {
    if (g_Host.pfnCurrentViewSettings) {
        if (tdViewSettingsRec* p = g_Host.pfnCurrentViewSettings()) return p;
    }
    return &s_CurrentViewSettings;
}

// Both titles end in a space because the page name is appended straight after them.
const char* KindTitle(int nKind) { return nKind == 1 ? "Detailed Quote Window " : "Condensed Quote Window "; }

HWND Item(HWND hPage, int nId) { return GetDlgItem(hPage, nId); }

tdWinTableRec* TableOf(HWND hPage) { return WtFromWindow(Item(hPage, IDC_QP_TABLE)); }

// Truncates to cb - 1 characters and terminates the result: with cb 30, a 40-character name keeps
// its first 29. A null source gives an empty string. cb must be at least 1, since cb - 1 is
// unsigned and would wrap at 0.
void CopyName(char* pszOut, size_t cb, const char* psz) {
    size_t n = psz ? strnlen(psz, cb - 1) : 0;
    if (n) memcpy(pszOut, psz, n);
    pszOut[n] = 0;
}

// Strips blanks and control characters in place from the end. The cast to unsigned char keeps
// characters of 0x80 and above from comparing as negative numbers and being cut off as blanks.
void TrimTrailing(char* psz) {
    size_t n = strlen(psz);
    while (n > 0 && (unsigned char)psz[n - 1] <= ' ') psz[--n] = 0;
}

bool IsPageWindow(HWND hWnd) { return hWnd && IsWindow(hWnd) && WindowOf(hWnd) != nullptr; }

// Sis subscriptions are keyed by the page handle, while quote subscriptions are keyed by the table
// handle. Passing one where the other is expected would not match.
void UnsubscribeSisDataOf(HWND hPage) { UnsubscribeSisData(reinterpret_cast<intptr_t>(hPage)); }


// Counts rows over all panes whose symbol starts with a character above a space, so empty rows are
// left out and a symbol that stands in two rows counts twice.
int CountPageSymbols(tdWinTableRec* t) {
    if (!t) return 0;
    int n = 0;
    int nPanes = WtGet(t, WT_PANE_COUNT, 0, nullptr);
    for (int p = 0; p < nPanes; ++p) {
        tdWtPaneRec* pane = WtGetPane(t, p);
        if (!pane) continue;
        for (int r = 0; r < pane->rowCount; ++r) {
            char sz[32];
            QuotePageRowSymbol(t, p, r, sz, sizeof sz);
            if ((unsigned char)sz[0] > ' ') ++n;
        }
    }
    return n;
}

LRESULT DefaultProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // An MDI child has WS_CHILD too, so the extended style is needed to tell it from a plain
    // child. A plain child, or any page in free-window mode, gets the ordinary view default; the
    // rest need the MDI one.
    bool bChild = (GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) && !(GetWindowLongA(hWnd, GWL_EXSTYLE) & WS_EX_MDICHILD);
    if (g_Host.bFreeWindows || bChild) return DefViewProc(hWnd, uMsg, wParam, lParam);
    return DefMDIChildViewProc(hWnd, uMsg, wParam, lParam);
}

// ---- the page menu ----

// Adds the items of one popup of the page menu resource under the parent id.
void AddMenuLevel(tdWinTableRec* t, HMENU hMenu, int nParent) {
    int n = GetMenuItemCount(hMenu);
    for (int i = 0; i < n; ++i) {
        char sz[80] = "";
        MENUITEMINFOA mi;
        // The structure is filled anew for each item because GetMenuItemInfoA overwrites cch with
        // the length of the text it found; a stale value would cut the next item's text.
        memset(&mi, 0, sizeof mi);
        mi.cbSize = sizeof mi;
        mi.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
        mi.dwTypeData = sz;
        mi.cch = sizeof sz;
        if (!GetMenuItemInfoA(hMenu, i, TRUE, &mi)) continue;
        if (mi.fType & MFT_SEPARATOR) {
            WtAddMenuItem(t, nParent, MF_SEPARATOR, 0, "");
            continue;
        }
        int nId = static_cast<int>(mi.wID);
        // This item is offered in free-window mode only; its command is passed on to the host in
        // HandleQuotePageCommand.
        if (nId == 6861 && !g_Host.bFreeWindows) continue;
        UINT uFlags = (mi.fState & MFS_GRAYED) ? MF_GRAYED : 0;
        if (mi.hSubMenu) {
            WtAddMenuItem(t, nParent, MF_POPUP | uFlags, nId, sz);
            AddMenuLevel(t, mi.hSubMenu, nId);
        } else {
            WtAddMenuItem(t, nParent, uFlags, nId, sz);
        }
    }
}

void AddQuotePageMenuItems(HWND hPage) {
    tdWinTableRec* t = TableOf(hPage);
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    // The resource menu serves only as a source to read from: its first popup is walked into the
    // table's own menu and the loaded menu is then destroyed.
    HMENU hMenu = t ? LoadMenuA(hInst, MAKEINTRESOURCEA(kQuotePageView)) : nullptr;
    if (!hMenu) return;
    if (HMENU hTop = GetSubMenu(hMenu, 0)) AddMenuLevel(t, hTop, 0);
    DestroyMenu(hMenu);
}

// ---- layout and the divider ----

void StoreOuterSize(HWND hPage) {
    tdViewSettingsRec* s = QuotePageSettings(hPage);
    if (!s || !IsWindowVisible(hPage) || IsIconic(hPage)) return;
    RECT rc;
    GetWindowRect(hPage, &rc);
    s->nWidth = rc.right - rc.left;
    s->nHeight = rc.bottom - rc.top;
}

// Places the panes from the chart's pixel size: the chart keeps its size, the divider sits before
// it and the table absorbs any change of the window. It runs on WM_SIZE, on each drag step and
// after a change of chart position, and it also writes the resulting sizes back to the records.
void LayoutQuotePage(HWND hPage) {
    PageWindow* w = WindowOf(hPage);
    tdViewParamsRec* par = QuotePageParams(hPage);
    if (!w || !par) return;
    RECT rc;
    GetClientRect(hPage, &rc);
    int W = rc.right, H = rc.bottom;
    // The tab strip takes its height off the bottom first, and the table and chart share what is
    // left.
    int nArea = H - kQuotePageTabHeight;
    // A minimised or collapsed window is laid out, but its sizes say nothing: nothing is stored.
    bool bStore = W > 0 && H > kQuotePageTabHeight && !IsIconic(hPage);
    if (nArea < 0) nArea = 0;
    HWND hTable = Item(hPage, IDC_QP_TABLE), hDiv = Item(hPage, IDC_QP_DIVIDER), hChart = Item(hPage, IDC_QP_CHART);
    HWND hTabs = Item(hPage, IDC_QP_TABS);
    int nPos = par->nChartPosition;
    if (nPos == 2) {
        int nTable = nArea - w->nChartHeight - kQuotePageDivider;
        MoveWindow(hTable, 0, 0, W, nTable, TRUE);
        MoveWindow(hDiv, 0, nTable, W, kQuotePageDivider, TRUE);
        MoveWindow(hChart, 0, nTable + kQuotePageDivider, W, w->nChartHeight, TRUE);
        w->nTableSize = nTable;
        w->nChartWidth = W;
        // The chart's share is stored in hundred-thousandths of the area: 240 pixels of 500 give
        // 48000. The product is formed in 64 bits because a 32-bit int would overflow above 21474
        // pixels. A zero area is excluded before the division.
        if (bStore && !w->bNoStore && nArea > 0) par->nChartSize = static_cast<int>(static_cast<long long>(w->nChartHeight) * 100000 / nArea);
    } else if (nPos == 1) {
        int nTable = W - w->nChartWidth - kQuotePageDivider;
        MoveWindow(hTable, 0, 0, nTable, nArea, TRUE);
        MoveWindow(hDiv, nTable, 0, kQuotePageDivider, nArea, TRUE);
        MoveWindow(hChart, nTable + kQuotePageDivider, 0, w->nChartWidth, nArea, TRUE);
        w->nTableSize = nTable;
        w->nChartHeight = nArea;
        if (bStore && !w->bNoStore && W > 0) par->nChartSize = static_cast<int>(static_cast<long long>(w->nChartWidth) * 100000 / W);
    } else {
        // With no chart, nChartSize and the stored pixel sizes stay untouched, so showing the
        // chart again brings back the same share.
        ShowWindow(hDiv, SW_HIDE);
        ShowWindow(hChart, SW_HIDE);
        MoveWindow(hTable, 0, 0, W, nArea, TRUE);
    }
    if (nPos == 1 || nPos == 2) {
        ShowWindow(hDiv, SW_SHOW);
        ShowWindow(hChart, SW_SHOW);
        InvalidateRect(hDiv, nullptr, FALSE);
    }
    if (hTabs) {
        MoveWindow(hTabs, 0, H - kQuotePageTabHeight, W, kQuotePageTabHeight, TRUE);
        ShowWindow(hTabs, SW_SHOW);
        InvalidateRect(hTabs, nullptr, FALSE);
    }
    if (bStore) StoreOuterSize(hPage);
}

// Draws into a memory bitmap and copies it in one step, so that the repeated repaints of a drag do
// not flicker.
void PaintSplitter(const DRAWITEMSTRUCT* d) {
    RECT rc = d->rcItem;
    int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    if (cx <= 0 || cy <= 0) return;
    HDC hMem = CreateCompatibleDC(d->hDC);
    HBITMAP hBmp = CreateCompatibleBitmap(d->hDC, cx, cy);
    HGDIOBJ hOld = SelectObject(hMem, hBmp);
    RECT r = {0, 0, cx, cy};
    // The system colour brush and the stock pen below belong to Windows and must not be deleted;
    // only the bitmap and the memory DC are.
    FillRect(hMem, &r, GetSysColorBrush(COLOR_3DLIGHT));
    HGDIOBJ hOldPen = SelectObject(hMem, GetStockObject(BLACK_PEN));
    if (cx >= cy) { // lying: a line along its width
        MoveToEx(hMem, 5, cy / 2, nullptr);
        LineTo(hMem, cx - 6, cy / 2);
    } else {
        MoveToEx(hMem, cx / 2, 5, nullptr);
        LineTo(hMem, cx / 2, cy - 6);
    }
    SelectObject(hMem, hOldPen);
    BitBlt(d->hDC, rc.left, rc.top, cx, cy, hMem, 0, 0, SRCCOPY);
    // The bitmap has to be selected out of the DC before it is deleted, since GDI does not delete
    // a bitmap that is still selected.
    SelectObject(hMem, hOld);
    DeleteObject(hBmp);
    DeleteDC(hMem);
}

// Gives a child's rectangle in the page's client coordinates. A missing child gives an empty
// rectangle, which no point can hit.
RECT ChildRect(HWND hPage, int nId) {
    RECT rc = {0, 0, 0, 0};
    HWND h = Item(hPage, nId);
    if (!h) return rc;
    GetWindowRect(h, &rc);
    // The count of 2 treats the RECT as two points, its top left and bottom right corners.
    MapWindowPoints(nullptr, hPage, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// The band (client coordinates) in which the divider may move: both panes keep 100 pixels.
void DragBand(HWND hPage, int nPos, int* pnLow, int* pnHigh) {
    RECT rt = ChildRect(hPage, IDC_QP_TABLE), rch = ChildRect(hPage, IDC_QP_CHART);
    if (nPos == 2) {
        *pnLow = rt.top + kQuotePageMinPane + 5;
        *pnHigh = rch.bottom - 5 - kQuotePageMinPane;
    } else {
        *pnLow = rt.left + kQuotePageMinPane + 5;
        *pnHigh = rch.right - 5 - kQuotePageMinPane;
    }
    // On a page too small for both minimums the band shrinks to one point, which keeps lo <= hi
    // for Clamp. With a minimum of 100, a table at top 0 and a chart bottom at 180, low is 105 and
    // high 75, so high becomes 105.
    if (*pnHigh < *pnLow) *pnHigh = *pnLow;
}

int Clamp(int n, int lo, int hi) { return n < lo ? lo : (n > hi ? hi : n); }

// Button down starts the drag and moves the divider to the pointer, each move changes the chart by
// the distance travelled, and button up ends it. The chart's far edge stays fixed throughout, so
// the band can be measured afresh on each move.
void DragQuotePageSplitter(HWND hPage, UINT uMsg, LPARAM lParam) {
    PageWindow* w = WindowOf(hPage);
    tdViewParamsRec* par = QuotePageParams(hPage);
    if (!w || !par) return;
    int nPos = par->nChartPosition;
    // Coordinates are signed: while the mouse is captured the pointer can be left of or above the
    // client area. A low word of 0xFFF6 means -10, not 65526.
    POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    RECT rd = ChildRect(hPage, IDC_QP_DIVIDER);
    bool bOnDivider = (nPos == 1 || nPos == 2) && IsWindowVisible(Item(hPage, IDC_QP_DIVIDER)) && PtInRect(&rd, pt);
    switch (uMsg) {
    case WM_LBUTTONDOWN: {
        if (!bOnDivider) return;
        // Capture keeps moves and the button release coming to the page when the pointer is over
        // the table, the chart or another window.
        SetCapture(hPage);
        int lo, hi;
        DragBand(hPage, nPos, &lo, &hi);
        RECT rcClip;
        GetWindowRect(hPage, &rcClip);
        // The two ends of the band as points, with the unused axis at 0, so that they can be
        // converted to the screen coordinates ClipCursor needs.
        POINT a = {nPos == 2 ? 0 : lo, nPos == 2 ? lo : 0}, b = {nPos == 2 ? 0 : hi, nPos == 2 ? hi : 0};
        ClientToScreen(hPage, &a);
        ClientToScreen(hPage, &b);
        if (nPos == 2) {
            rcClip.top = a.y;
            // The lower and right edges of a clip rectangle are exclusive; the extra pixel lets
            // the pointer reach the last position of the band.
            rcClip.bottom = b.y + 1;
        } else {
            rcClip.left = a.x;
            rcClip.right = b.x + 1;
        }
        ClipCursor(&rcClip);
        RECT rch = ChildRect(hPage, IDC_QP_CHART);
        if (nPos == 2) {
            pt.y = Clamp(pt.y, lo, hi);
            // The chart then starts 5 pixels beyond the pointer. With its bottom at 500 and the
            // pointer at 300 it becomes 195 high, from 305 on; at the end of the band, 395, it is
            // down to 100.
            w->nChartHeight = rch.bottom - 5 - pt.y;
        } else {
            pt.x = Clamp(pt.x, lo, hi);
            w->nChartWidth = rch.right - 5 - pt.x;
        }
        w->ptLast = pt;
        w->bDragging = true;
        LayoutQuotePage(hPage);
        break;
    }
    case WM_MOUSEMOVE:
        if (bOnDivider || w->bDragging) SetCursor(LoadCursor(nullptr, nPos == 1 ? IDC_SIZEWE : IDC_SIZENS));
        if (w->bDragging) {
            // The cursor is confined to the band; a point from elsewhere is held to it too.
            int lo, hi;
            DragBand(hPage, nPos, &lo, &hi);
            if (nPos == 2) {
                pt.y = Clamp(pt.y, lo, hi);
                // Moving up or left enlarges the chart: from a last y of 300 to 280, a chart of
                // 200 becomes 220. The point is clamped first, so movement beyond the band adds
                // nothing.
                w->nChartHeight += w->ptLast.y - pt.y;
            } else {
                pt.x = Clamp(pt.x, lo, hi);
                w->nChartWidth += w->ptLast.x - pt.x;
            }
            LayoutQuotePage(hPage);
        }
        w->ptLast = pt;
        break;
    case WM_LBUTTONUP:
        if (GetCapture() == hPage) ReleaseCapture();
        if (w->bDragging) {
            // The cursor clip belongs to the whole desktop, so it must be lifted here or the
            // pointer would stay confined after the drag.
            ClipCursor(nullptr);
            SetCursor(LoadCursor(nullptr, IDC_ARROW));
        }
        w->bDragging = false;
        break;
    default: break;
    }
}

// Sets the marks in both the frame's menu and the table's page menu. At position 0 both items are
// unchecked.
void CheckChartItems(HWND hPage, int nPos) {
    UINT uRight = nPos == 1 ? MF_CHECKED : MF_UNCHECKED, uBottom = nPos == 2 ? MF_CHECKED : MF_UNCHECKED;
    if (HMENU hMenu = g_Host.hFrame ? GetMenu(g_Host.hFrame) : nullptr) {
        CheckMenuItem(hMenu, CMD_CHART_RIGHT, MF_BYCOMMAND | uRight);
        CheckMenuItem(hMenu, CMD_CHART_BOTTOM, MF_BYCOMMAND | uBottom);
    }
    if (tdWinTableRec* t = TableOf(hPage)) {
        WtSetMenuItemState(t, 1723, CMD_CHART_RIGHT, uRight);
        WtSetMenuItemState(t, 1723, CMD_CHART_BOTTOM, uBottom);
    }
}

// ---- link group ----

void UpdateLinkGroup(HWND hPage, bool bAsk) {
    tdViewSettingsRec* s = QuotePageSettings(hPage);
    if (!s) return;
    int nGroup = s->nLinkGroup;
    if (bAsk && g_Host.pfnShowLinkSetupDialog) {
        int n = g_Host.pfnShowLinkSetupDialog(hPage);
        // A negative answer keeps the present group. An answer of 67 gives "Linked to Group  C",
        // and 0 removes the link.
        if (n >= 0) nGroup = n;
    }
    tdWinTableRec* t = TableOf(hPage);
    if (nGroup >= 'A' && nGroup <= 'Z') {
        char sz[32];
        snprintf(sz, sizeof sz, "Linked to Group  %c", nGroup);
        if (t) {
            WtSetMenuItemText(t, 1700, 5995, sz);
            WtSetMenuItemState(t, 1700, 5995, MF_CHECKED);
        }
        s->nLinkGroup = nGroup;
    } else {
        if (t) {
            WtSetMenuItemText(t, 1700, 5995, "Link to Group");
            WtSetMenuItemState(t, 1700, 5995, MF_UNCHECKED);
        }
        s->nLinkGroup = 0;
    }
}

// ---- creation, activation, commands ----

int OnQuotePageCreate(HWND hPage) {
    auto* w = new PageWindow;
    // The kind comes from the static set by OpenQuotePage, because this code runs while
    // OpenTopView is still creating the window.
    w->nKind = s_nOpeningKind;
    // The property has to be set before CreateQuotePageData, which reads the kind from it and
    // whose record lookup rejects windows without it. On failure the WM_CREATE branch deletes the
    // object.
    SetPropA(hPage, kPageProp, w);
    if (CreateQuotePageData(hPage) != 0) return -1;
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    if (HICON h = LoadIconA(hInst, "IDI_VIZURAVIB")) SendMessageA(hPage, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(h));
    if (HICON h = LoadIconA(hInst, "IDI_VIZURAVIS")) SendMessageA(hPage, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(h));
    return 0;
}

// The order matters: the menu items must exist before RefreshQuotePage and UpdateLinkGroup set
// their marks, and the tab strip must exist before the WM_SIZE that places it.
void OnQuotePageInitDialog(HWND hPage) {
    AddQuotePageMenuItems(hPage);
    CreateBottomTabStrip(hPage);
    RefreshQuotePage(hPage, false);
    // Forces a full layout even if the window size has not changed, since a page without a chart
    // is not laid out by RefreshQuotePage.
    SendMessageA(hPage, WM_SIZE, SIZE_RESTORED, -1);
    UpdateLinkGroup(hPage, false);
}

// Makes this page the model for the next one: its settings and parameters are copied to the shared
// records that CreateQuotePageData starts from. It then brings the frame's toolbar, menu and page
// box in line with the page and gives the table the focus.
void OnQuotePageActivate(HWND hPage) {
    tdViewDataRec* d = QuotePageData(hPage);
    tdViewSettingsRec* s = QuotePageSettings(hPage);
    tdViewParamsRec* par = QuotePageParams(hPage);
    if (!d || !s || !par) return;
    int nKind = QuotePageKind(hPage);
    g_nCurrentQuoteKind = nKind;
    if (g_Host.pfnSwitchToolBarToWindow)
        g_Host.pfnSwitchToolBarToWindow(hPage, nKind, TableOf(hPage), (d->bFlags & kViewTabHosted) ? 1 : 0);
    *CurrentViewSettings() = *s;
    g_nPageOpenMode = 0;
    if (tdViewParamsRec* def = QuotePageDefaultBlock(nKind, false)) {
        *def = *par;
        def->nLastWindow = static_cast<int32_t>(reinterpret_cast<INT_PTR>(hPage));
    }
    if (HMENU hMenu = g_Host.hFrame ? GetMenu(g_Host.hFrame) : nullptr) {
        ModifyMenuA(hMenu, 9009, MF_BYCOMMAND | MF_STRING, 9009, nKind == 1 ? "Save Detailed Quote" : "Save Condensed Quote");
        CheckChartItems(hPage, par->nChartPosition);
        DrawMenuBar(g_Host.hFrame);
    }
    if (g_Host.pfnSetPageBoxText) g_Host.pfnSetPageBoxText(s->szName);
    UpdateLinkGroup(hPage, false);
    SetFocus(Item(hPage, IDC_QP_TABLE));
}

void OnQuotePageSysCommand(HWND hPage, WPARAM wParam) {
    // Windows uses the low four bits of the command itself. A double click on the caption can send
    // 61490 (0xF032), which the mask turns into 61488, the maximise command.
    int nCmd = static_cast<int>(wParam & 0xFFF0);
    if (nCmd != SC_MINIMIZE_CMD && nCmd != SC_MAXIMIZE_CMD && nCmd != SC_RESTORE_CMD) return;
    tdViewParamsRec* par = QuotePageParams(hPage);
    tdViewSettingsRec* s = QuotePageSettings(hPage);
    if (!par || !s) return;
    // This runs before the default procedure carries out the command, so a page still in its
    // restored state shows its normal rectangle now. If it is already minimised or maximised, the
    // rectangle stored earlier is kept.
    if (par->nShowState == SC_RESTORE_CMD) {
        RECT rc;
        if (g_Host.bFreeWindows) {
            WINDOWPLACEMENT wp;
            wp.length = sizeof wp;
            GetWindowPlacement(hPage, &wp);
            rc = wp.rcNormalPosition;
        } else {
            GetWindowRect(hPage, &rc);
            // An MDI child is positioned relative to its parent's client area, so the screen
            // rectangle is converted before it is stored.
            MapWindowPoints(nullptr, GetParent(hPage), reinterpret_cast<POINT*>(&rc), 2);
        }
        s->nLeft = rc.left;
        s->nTop = rc.top;
        s->nWidth = rc.right - rc.left;
        s->nHeight = rc.bottom - rc.top;
    }
    par->nShowState = nCmd;
}

void OnQuotePageClose(HWND hPage, WPARAM wParam) {
    if (wParam != 0) return;
    UnsubscribeSisDataOf(hPage);
    ClearQuotePageSisState(hPage);
}

// The children still exist during WM_DESTROY, so FreeQuotePageData can still save the table's
// state and drop its subscriptions.
void OnQuotePageDestroy(HWND hPage) {
    FreeQuotePageData(hPage);
    if (g_Host.pfnFocusLastWindow) g_Host.pfnFocusLastWindow(hPage);
    DestroyBottomTabStrip(hPage);
}

// The Symbol of the row of the table's last event (31 characters), "" when there is none.
void EventRowSymbol(tdWinTableRec* t, char* pszOut, int cchOut) {
    pszOut[0] = 0;
    if (!t) return;
    tdWtPaneRec* pane = WtGetPane(t, 0);
    int nLen = pane ? pane->rowLength : 0;
    if (nLen <= 0 || WtGet(t, WT_ROW_DISPLAYED, 0, nullptr) <= 0) return;
    // One byte more than the row, all zero, so the text ends even if the row fills the buffer.
    char* buf = new char[nLen + 1]();
    int nCol = WtFindColumn(t, kSymbolFieldId, 0);
    if (nCol >= 0 && WtReadEventRow(t, buf) >= 0) {
        int nOff = WtGet(t, WT_COL_OFFSET, nCol, nullptr);
        if (nOff >= 0 && nOff < nLen) {
            char sz[32];
            // The search for the terminator stops at the end of the row: with a row of 40 bytes
            // and the field at offset 30, at most 10 are read.
            size_t n = strnlen(buf + nOff, static_cast<size_t>(nLen - nOff));
            if (n > 31) n = 31;
            memcpy(sz, buf + nOff, n);
            sz[n] = 0;
            CopyName(pszOut, cchOut, sz);
        }
    }
    delete[] buf;
}

// Sorts commands by origin: the host may take any of them first, then notifications from the table
// and the chart go to their own handlers, and what has no lParam counts as a menu command.
LRESULT OnQuotePageCommand(HWND hPage, WPARAM wParam, LPARAM lParam) {
    if (g_Host.pfnHandleWindowCommand && g_Host.pfnHandleWindowCommand(hPage, wParam, lParam)) return 0;
    int nId = LOWORD(wParam);
    HWND hTable = Item(hPage, IDC_QP_TABLE);
    if (lParam && reinterpret_cast<HWND>(lParam) == hTable) return HandleQuotePageTableNotify(hTable, HIWORD(wParam));
    HWND hChart = Item(hPage, IDC_QP_CHART);
    if (lParam && reinterpret_cast<HWND>(lParam) == hChart) return SendMessageA(hChart, WM_COMMAND, wParam, lParam);
    // Tested before the lParam check below, because this command carries a text pointer in lParam
    // and would otherwise be dropped as a control notification.
    if (nId == 5994) {
        if (QuotePageKind(hPage) == 1) return HandleQuotePageLinkCommand(hTable, 5994, reinterpret_cast<const char*>(lParam));
        return 0;
    }
    if (lParam) return 0;
    int n = HandleQuotePageCommand(hTable, nId);
    // The chart is sent the menu command whether or not the page handled it; the result returned
    // is the page's.
    if (hChart) SendMessageA(hChart, WM_COMMAND, wParam, 0);
    return n;
}

} // namespace

// ---- the records ----

tdViewDataRec* QuotePageData(HWND hPage) {
    if (!IsPageWindow(hPage)) return nullptr;
    HVIEW v = vwGetView(hPage);
    if (!v || vwGetViewWindow(v) != hPage) return nullptr;
    HANDLE h = vwGetViewDataHandle(v);
    if (!h) return nullptr;
    auto* p = static_cast<tdViewDataRec*>(LocalLock(h));
    LocalUnlock(h);
    return p;
}

tdViewSettingsRec* QuotePageSettings(HWND hPage) {
    tdViewDataRec* p = QuotePageData(hPage);
    return p ? p->pSettings : nullptr;
}

tdViewParamsRec* QuotePageParams(HWND hPage) {
    tdViewDataRec* p = QuotePageData(hPage);
    return p ? static_cast<tdViewParamsRec*>(p->pParams) : nullptr;
}

// Answers -1 for a window that is not a quote page, which is distinct from the kinds 0 and 1.
int QuotePageKind(HWND hPage) {
    PageWindow* w = IsPageWindow(hPage) ? WindowOf(hPage) : nullptr;
    return w ? w->nKind : -1;
}

// The output is emptied first, so a missing column or a failed read gives an empty string. cchOut
// must be at least 1.
void QuotePageRowSymbol(tdWinTableRec* t, int nPane, int nRow, char* pszOut, int cchOut) {
    pszOut[0] = 0;
    int nCol = t ? WtFindColumn(t, kSymbolFieldId, 0) : -1;
    if (nCol < 0) return;
    char sz[64] = "";
    if (WtGetCellValue(t, nPane, nRow, nCol, sz, sizeof sz - 1) < 0) return;
    sz[sizeof sz - 1] = 0;
    CopyName(pszOut, cchOut, sz);
}

HWND QuotePageTable(HWND hPage) { return IsPageWindow(hPage) ? Item(hPage, IDC_QP_TABLE) : nullptr; }

// Requires the window to be the page's table control itself; another child of the same page gives
// null.
HWND QuotePageOfTable(HWND hTable) {
    HWND h = hTable ? GetParent(hTable) : nullptr;
    return IsPageWindow(h) && Item(h, IDC_QP_TABLE) == hTable ? h : nullptr;
}

bool QuotePageShowsChart(HWND hPage) {
    tdViewParamsRec* par = QuotePageParams(hPage);
    return par && (par->nChartPosition == 1 || par->nChartPosition == 2);
}

// Null only for a kind other than 0 or 1. If the host supplies no block, the module's own is used,
// indexed by kind and then by current (0) or built-in (1).
tdViewParamsRec* QuotePageDefaultBlock(int nKind, bool bBuiltIn) {
    if (nKind != 0 && nKind != 1) return nullptr;
    if (g_Host.pfnQuoteDefaultBlock) {
        if (tdViewParamsRec* p = g_Host.pfnQuoteDefaultBlock(nKind, bBuiltIn)) return p;
    }
    return &s_aDefaults[nKind][bBuiltIn ? 1 : 0];
}

// ---- opening ----

int OpenQuotePage(HWND hOwner, int nKind) {
    if (!OpenerMayOpenView()) return 0;
    HCURSOR hOld = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    // The low word alone gives the kind, so the flag bit does not disturb it: 0x10001 opens kind
    // 1. It must be set before OpenTopView, whose WM_CREATE reads it.
    s_nOpeningKind = (nKind & 0xFFFF) == 1 ? 1 : 0;
    s_bOpenKeepsLinkGroup = (nKind & kPageOpenedBit) != 0;
    // Copied before the window is created, so a change of the global during creation does not
    // alter the path taken below.
    bool bTab = g_bTabViewCreation;
    if (g_Host.pfnAdjustViewOriginForMode) g_Host.pfnAdjustViewOriginForMode(CurrentViewSettings());
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    HVIEW v = static_cast<HVIEW>(OpenTopView(hInst, kQuotePageView, hOwner, QuotePageProc, nullptr));
    if (!v) {
        SetCursor(hOld);
        return 0;
    }
    HWND hPage = vwGetViewWindow(v);
    int nShown;
    if (bTab) {
        nShown = vwShowView(v);
        SetCursor(hOld);
        return nShown == 1 ? static_cast<int>(reinterpret_cast<INT_PTR>(hPage)) : 0;
    }
    tdViewSettingsRec* s = QuotePageSettings(hPage);
    int x = s ? s->nLeft : 0, y = s ? s->nTop : 0;
    // Without a recorded size the page opens at 650 by 350.
    int cx = s && s->nWidth > 0 ? s->nWidth : 650, cy = s && s->nHeight > 0 ? s->nHeight : 350;
    vwSetViewPosition(v, x, y, cx, cy, VWP_SIZE);
    if (g_Host.bFreeWindows) {
        if (g_Host.pfnKeepWindowInView) g_Host.pfnKeepWindowInView(hPage, nullptr);
        nShown = vwShowView(v);
    } else {
        if (g_Host.pfnKeepWindowInView) g_Host.pfnKeepWindowInView(hPage, hOwner);
        nShown = vwShowMDIChildView(v);
    }
    SetCursor(hOld);
    if (nShown != 1) {
        if (g_Host.pfnShowResourceError) g_Host.pfnShowResourceError(nullptr, IDS_CANNOT_DISPLAY_VIEW, IDS_SYSTEM_ERROR);
        return 0;
    }
    return 1;
}

HWND OpenQuotePageWindow(HWND hOwner, int nKind) {
    // Cleared first so that a handle from an earlier opening is not returned; CreateQuotePageData
    // sets it again once the new records exist.
    s_hLastOpened = nullptr;
    int n = OpenQuotePage(hOwner, nKind);
    if (!n) return nullptr;
    return s_hLastOpened;
}

// ---- data blocks ----

int CreateQuotePageData(HWND hPage) {
    PageWindow* w = WindowOf(hPage);
    HVIEW v = vwGetView(hPage);
    if (!w || !v || !g_Host.pfnInitViewRecords) return -1;
    tdViewSettingsRec set = *CurrentViewSettings();
    CopyName(set.szName, sizeof set.szName, g_szCurrentPageName);
    set.nLinkGroup = 0;
    set.nViewType = w->nKind;
    if (!g_Host.pfnInitViewRecords(hPage, v, w->nKind, &set)) return -1;
    tdViewParamsRec* par = QuotePageParams(hPage);
    if (!par) return -1;
    // Copies the whole block by value, so later changes to this page leave the default alone until
    // the page is activated.
    if (tdViewParamsRec* def = QuotePageDefaultBlock(w->nKind, false)) *par = *def;
    par->nWord117 = 0;
    s_hLastOpened = hPage;
    return 0;
}

// Does nothing when the page has no records, as after a failed creation. The state is saved while
// the records exist, and the last size goes to the shared settings before the host frees them,
// since s points into those records.
void FreeQuotePageData(HWND hPage) {
    tdViewDataRec* d = QuotePageData(hPage);
    if (!d) return;
    g_nCurrentQuoteKind = QuotePageKind(hPage);
    HWND hTable = Item(hPage, IDC_QP_TABLE);
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hTable));
    SendMessageA(hPage, UM_VIEWSAVESTATE, 0, 0);
    FreeQuotePageExport(hTable);
    tdViewSettingsRec* s = d->pSettings;
    tdViewSettingsRec* cur = CurrentViewSettings();
    if (s) {
        cur->nWidth = s->nWidth;
        cur->nHeight = s->nHeight;
    }
    if (g_Host.pfnFreeViewRecords) g_Host.pfnFreeViewRecords(hPage, vwGetView(hPage));
    UnsubscribeSisDataOf(hPage);
    ClearQuotePageSisState(hPage);
}

// ---- refresh, chart position, title ----

void RefreshQuotePage(HWND hPage, bool bSwitching) {
    PageWindow* w = WindowOf(hPage);
    tdViewSettingsRec* s = QuotePageSettings(hPage);
    tdViewParamsRec* par = QuotePageParams(hPage);
    if (!w || !s || !par) return;
    int nKind = w->nKind;
    char szTitle[80];
    snprintf(szTitle, sizeof szTitle, "%s%s", KindTitle(nKind), s->szName);
    SetWindowTextA(hPage, szTitle);
    par->nColorStamp = 0;
    bool bFirst = w->bFirstOpen && !bSwitching;
    // Sets a share of 48 percent before LoadQuotePage runs, so that a value written there has the
    // last word.
    if (bFirst) par->nChartSize = 48000;
    par->nChartPosition = 0;
    LoadQuotePage(hPage, bSwitching);
    ApplyQuotePageColors(hPage, par);
    ResolveQuotePageColumns(TableOf(hPage));
    SaveQuotePage(hPage, false);
    int nPos = par->nChartPosition;
    if (nPos == 1 || nPos == 2) {
        if (bFirst && s->nWidth > 0 && s->nHeight > 0) {
            // SetWindowPos sends WM_SIZE at once. The layout would then work out the share from a
            // chart pane that has no size yet and overwrite the one to be restored.
            w->bNoStore = true;
            SetWindowPos(hPage, nullptr, 0, 0, s->nWidth, s->nHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            w->bNoStore = false;
        }
        // SetChartPosition works as a toggle: if the position were left as loaded, asking for the
        // same one would hide the chart.
        par->nChartPosition = 0;
        SetChartPosition(hPage, nPos == 1 ? CMD_CHART_RIGHT : CMD_CHART_BOTTOM);
    } else {
        ShowWindow(Item(hPage, IDC_QP_DIVIDER), SW_HIDE);
        ShowWindow(Item(hPage, IDC_QP_CHART), SW_HIDE);
        CheckChartItems(hPage, 0);
    }
    par->nShowState = SC_RESTORE_CMD;
    UpdateQuotePagePositions(hPage, 1025, nullptr);
    UpdateQuotePagePositions(hPage, 1026, nullptr);
    InvalidateRect(Item(hPage, IDC_QP_TABLE), nullptr, TRUE);
    w->bFirstOpen = false;
}

// Choosing the position already in use switches the chart off, and a command other than the two
// chart commands does the same. Returns the new position, or -1 when the page has no records.
int SetChartPosition(HWND hPage, int nCommand) {
    PageWindow* w = WindowOf(hPage);
    tdViewParamsRec* par = QuotePageParams(hPage);
    if (!w || !par) return -1;
    int nWanted = nCommand == CMD_CHART_RIGHT ? 1 : (nCommand == CMD_CHART_BOTTOM ? 2 : 0);
    int nPos = nWanted == par->nChartPosition ? 0 : nWanted;
    par->nChartPosition = nPos;
    CheckChartItems(hPage, nPos);
    RECT rc;
    GetClientRect(hPage, &rc);
    if (nPos == 1 || nPos == 2) {
        int nTotal = nPos == 2 ? rc.bottom - kQuotePageTabHeight : rc.right;
        // Turns the share back into pixels: 48000 of 500 gives 240. The added half makes up for
        // the truncation on storing: 333 of 700 is stored as 47571, which gives 332.997 and rounds
        // to 333 again.
        int nChart = static_cast<int>(par->nChartSize * 0.00001 * nTotal + 0.5);
        int nTable = nTotal - nChart - kQuotePageDivider;
        if (nTable < kQuotePageMinPane) {
            nTable = kQuotePageMinPane;
            // The table had to be raised to its minimum, so the next minimum-size query is
            // answered with 0, 0 and does not force the small window to grow.
            w->bNoMinOnce = true;
        }
        nChart = nTotal - nTable - kQuotePageDivider;
        if (nChart < kQuotePageMinPane) nChart = kQuotePageMinPane;
        w->nTableSize = nTable;
        if (nPos == 2) w->nChartHeight = nChart;
        else w->nChartWidth = nChart;
    }
    LayoutQuotePage(hPage);
    UpdateQuotePageTitle(hPage);
    return nPos;
}

// Builds, for a page named Tech with 12 symbols and a chart showing ABC, "Detailed Quote Window
// Tech (12 Items)  ABC". The symbol is the chart control's window text; without one the trailing
// space is trimmed.
void UpdateQuotePageTitle(HWND hPage) {
    tdViewSettingsRec* s = QuotePageSettings(hPage);
    int nKind = QuotePageKind(hPage);
    if (!s || nKind < 0) return;
    char szTitle[160], sz[160];
    snprintf(szTitle, sizeof szTitle, "%s%s", KindTitle(nKind), s->szName);
    snprintf(sz, sizeof sz, "%s (%d Items) ", szTitle, CountPageSymbols(TableOf(hPage)));
    if (QuotePageShowsChart(hPage)) {
        char szSymbol[32] = "";
        GetWindowTextA(Item(hPage, IDC_QP_CHART), szSymbol, sizeof szSymbol);
        TrimTrailing(szSymbol);
        if (szSymbol[0]) {
            size_t n = strlen(sz);
            snprintf(sz + n, sizeof sz - n, " %s", szSymbol);
        }
    }
    TrimTrailing(sz);
    SetWindowTextA(hPage, sz);
}

void GetQuotePageMinSize(HWND hPage, int* pnWidth, int* pnHeight) {
    PageWindow* w = WindowOf(hPage);
    tdViewParamsRec* par = QuotePageParams(hPage);
    *pnWidth = *pnHeight = 0;
    if (!w || !par) return;
    // The flag is used up by one answer; the following queries get the real minimum again.
    if (w->bNoMinOnce) {
        w->bNoMinOnce = false;
        return;
    }
    RECT rw, rc;
    GetWindowRect(hPage, &rw);
    GetClientRect(hPage, &rc);
    // Frame thickness, the window size less the client size: a window 816 wide with a client area
    // of 800 adds 16.
    int ncx = (rw.right - rw.left) - rc.right, ncy = (rw.bottom - rw.top) - rc.bottom;
    RECT rch = {0, 0, 0, 0};
    // The chart counts at its present size, so narrowing the window can take space only from the
    // table.
    if (HWND hChart = Item(hPage, IDC_QP_CHART)) GetClientRect(hChart, &rch);
    switch (par->nChartPosition) {
    case 2:
        *pnWidth = ncx + kQuotePageMinPane;
        *pnHeight = kQuotePageMinPane + kQuotePageDivider + rch.bottom + ncy;
        break;
    case 1:
        *pnWidth = kQuotePageMinPane + kQuotePageDivider + rch.right + ncx;
        *pnHeight = ncy + kQuotePageMinPane;
        break;
    default:
        *pnWidth = ncx + kQuotePageMinPane;
        *pnHeight = ncy + kQuotePageMinPane;
        break;
    }
}

// ---- commands ----

int HandleQuotePageCommand(HWND hTable, int nId) {
    HWND hPage = QuotePageOfTable(hTable);
    tdWinTableRec* t = WtFromWindow(hTable);
    if (!hPage || !t) return 0;
    if (nId == 2009) nId = 10201;
    else if (nId == 2010) nId = 10101;
    else if (nId == 2011) nId = 10302;
    // A result of 0 means the table carried out the command. It may have changed the number of
    // rows, so the title with its count is rebuilt.
    if (WtDoCommand(t, nId) == 0) {
        UpdateQuotePageTitle(hPage);
        return 1;
    }
    switch (nId) {
    case 1630:
        WtDeleteEmptyPanes(t);
        UpdateQuotePageTitle(hPage);
        return 1;
    case 1721: case 2013: ResetQuotePageDefaults(hPage, true); return 1;
    case 1722: ResetQuotePageDefaults(hPage, false); return 1;
    case 1840: case 1851: ImportPageRows(hPage, nId == 1840 ? 1 : 0, 0, nullptr); return 1;
    case 1850: ImportPortfolioPageFile(hTable, nullptr); return 1;
    case 2005: case 5639: case 5640: case 5641: case 5642: case 5643: {
        char sz[32];
        EventRowSymbol(t, sz, sizeof sz);
        // The symbol is in the host's buffer before the command is posted, because the post
        // returns before the frame handles it. When there is no event row, an empty string
        // replaces the earlier symbol.
        if (g_Host.pszCommandSymbol) CopyName(g_Host.pszCommandSymbol, 32, sz);
        if (g_Host.hFrame) PostMessageA(g_Host.hFrame, WM_COMMAND, static_cast<WPARAM>(nId), 0);
        return 1;
    }
    case 5089: {
        char sz[64] = "";
        if (RunSymbolInput(hPage, sz, sizeof sz) && sz[0]) {
            ReplaceEventRowSymbol(hTable, sz);
            UpdateQuotePageTitle(hPage);
        }
        return 1;
    }
    case CMD_CHART_RIGHT: case CMD_CHART_BOTTOM: SetChartPosition(hPage, nId); return 1;
    case 5550: ShowQuotePageColors(hPage); return 1;
    case 5574: {
        char szTitle[80];
        tdViewSettingsRec* s = QuotePageSettings(hPage);
        snprintf(szTitle, sizeof szTitle, "WinTable Document %s", s ? s->szName : "");
        tdWtPrintOptions opt;
        memset(&opt, 0, sizeof opt);
        opt.size = sizeof opt;
        opt.title = szTitle;
        opt.docName = szTitle;
        WtPrintTable(t, nullptr, &opt);
        return 1;
    }
    case 5995: UpdateLinkGroup(hPage, true); return 1;
    case 6678: case 6679: {
        // Sorting moves rows between panes, so the table's quotes are unsubscribed first and
        // subscribed again for the new arrangement.
        UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hTable));
        WtSortIntoPanes(t, nId == 6679 ? 1 : 0, -1);
        ResubscribeQuotePage(hTable, false);
        UpdateQuotePageTitle(hPage);
        return 1;
    }
    case 6861:
        // "Show/Hide Menu" goes to the frame as the command it is.
        if (g_Host.pfnOnViewActivate) g_Host.pfnOnViewActivate(hPage, WM_COMMAND, 6861, 0);
        return 1;
    case 7775: SaveQuotePageAsDefault(hPage); return 1;
    case 9588: ShowFundamentalSetup(hPage); return 1;
    default: return 0;
    }
}

LRESULT CALLBACK QuotePageProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // WM_CREATE is held back until creation has succeeded, so a window that fails is not tracked
    // as created.
    if (uMsg != WM_CREATE) TrackViewZOrder(hWnd, uMsg, wParam, lParam);
    if (TakenAsHotKey(hWnd, uMsg, wParam)) return 0;
    switch (uMsg) {
    case WM_CREATE:
        if (OnQuotePageCreate(hWnd) != 0) {
            // Windows destroys the window after -1, and WM_DESTROY and WM_NCDESTROY still arrive.
            // With the property gone they find no page, and deleting a null pointer there does
            // nothing.
            delete WindowOf(hWnd);
            RemovePropA(hWnd, kPageProp);
            return -1;
        }
        TrackViewZOrder(hWnd, uMsg, wParam, lParam);
        break;
    case WM_INITDIALOG:
        // The default handling runs first and the branch returns directly, so the message is not
        // passed to it a second time.
        DefaultProc(hWnd, uMsg, wParam, lParam);
        OnQuotePageInitDialog(hWnd);
        return 1;
    case WM_DESTROY: OnQuotePageDestroy(hWnd); break;
    case WM_NCDESTROY: {
        // The object is released with the window's last message and not in WM_DESTROY, where the
        // record lookups still depend on the property.
        delete WindowOf(hWnd);
        RemovePropA(hWnd, kPageProp);
        break;
    }
    case WM_SIZE:
        // Goes on to the default procedure after the layout, since an MDI child needs WM_SIZE to
        // reach it.
        LayoutQuotePage(hWnd);
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) && g_Host.pfnOnViewActivate && g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam))
            OnQuotePageActivate(hWnd);
        break;
    case WM_MDIACTIVATE:
        // Both the page losing and the page gaining activation get this message, and the host is
        // told in both cases. lParam names the window being activated, so only that page runs its
        // activation.
        if (g_Host.pfnOnViewActivate && g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam) &&
            reinterpret_cast<HWND>(lParam) == hWnd)
            OnQuotePageActivate(hWnd);
        break;
    case WM_NCACTIVATE:
        if (g_Host.pfnOnViewActivate) g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam);
        break;
    case WM_CLOSE: OnQuotePageClose(hWnd, wParam); break;
    case WM_ERASEBKGND: {
        HDC hdc = reinterpret_cast<HDC>(wParam);
        const int ids[] = {IDC_QP_TABLE, IDC_QP_DIVIDER, IDC_QP_CHART, IDC_QP_TABS};
        for (int id : ids) {
            HWND h = Item(hWnd, id);
            if (!h || !IsWindowVisible(h)) continue;
            RECT rc = ChildRect(hWnd, id);
            // Visible children are cut out of the clip region, so the default erase fills only the
            // gaps and the panes do not flicker.
            ExcludeClipRect(hdc, rc.left, rc.top, rc.right, rc.bottom);
        }
        break;
    }
    case WM_MOUSEACTIVATE: case WM_MOUSEMOVE: case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_RBUTTONDOWN:
        DragQuotePageSplitter(hWnd, uMsg, lParam);
        break;
    case WM_GETMINMAXINFO: {
        // Windows can send this before WM_CREATE, when there is no PageWindow yet; the system's
        // own limits then stay in force.
        if (!WindowOf(hWnd)) break;
        int cx, cy;
        GetQuotePageMinSize(hWnd, &cx, &cy);
        auto* mm = reinterpret_cast<MINMAXINFO*>(lParam);
        mm->ptMinTrackSize.x = cx;
        mm->ptMinTrackSize.y = cy;
        break;
    }
    case WM_DRAWITEM:
        if (wParam == IDC_QP_DIVIDER) {
            PaintSplitter(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        if (wParam == IDC_QP_TABS) return DefaultProc(hWnd, uMsg, wParam, lParam);
        break;
    case WM_NOTIFY: {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        if (hdr && hdr->idFrom == IDC_QP_TABS) return OnBottomTabNotify(hWnd, hdr);
        break;
    }
    case WM_NCLBUTTONDBLCLK: {
        tdViewDataRec* d = QuotePageData(hWnd);
        // A double click on the caption would maximise or restore the window, which is suppressed
        // for a page hosted in a tab.
        if (d && (d->bFlags & kViewTabHosted)) return 0;
        break;
    }
    case WM_COMMAND: return OnQuotePageCommand(hWnd, wParam, lParam);
    case WM_SYSCOMMAND: OnQuotePageSysCommand(hWnd, wParam); break;
    case UM_DATAFIELDSAPPLY: ApplyFundamentalSetup(hWnd); return 0;
    case UM_CREATEDATA: return CreateQuotePageData(hWnd);
    case UM_VIEWLOADSETTINGS: RefreshQuotePage(hWnd, false); return 0;
    case UM_VIEWFREE: FreeQuotePageData(hWnd); return 0;
    case UM_VIEWSETUPCOLORS: ShowQuotePageColors(hWnd); return 0;
    // These three messages run the same table commands to which HandleQuotePageCommand translates
    // ids 2010, 2009 and 2011.
    case 5046: return HandleQuotePageCommand(Item(hWnd, IDC_QP_TABLE), 10101);
    case 5047: return HandleQuotePageCommand(Item(hWnd, IDC_QP_TABLE), 10201);
    case 5048: return HandleQuotePageCommand(Item(hWnd, IDC_QP_TABLE), 10302);
    case UM_SETFONT:
        if (lParam) WtSet(TableOf(hWnd), WT_TBL_LOGFONT, 0, lParam, 0);
        return 0;
    case UM_VIEWRESETPARAMS: ResetQuotePageDefaults(hWnd, true); return 0;
    case UM_VIEWSAVESTATE: SaveQuotePage(hWnd, true); return 0;
    case 9570: case 9572: case 9574: case 9575: case 9576: case 9577:
        HandleQuotePageSisMessage(hWnd, uMsg, wParam, lParam);
        return 0;
    default: break;
    }
    return DefaultProc(hWnd, uMsg, wParam, lParam);
}
