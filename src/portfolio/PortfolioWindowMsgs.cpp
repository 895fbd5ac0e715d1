// The Portfolio window's page colours and fonts (apply, set-up, reset, the top window's copy), its
// saved state and its background. The pages' blocks are the page kinds' colour arrays and
// defaults that PortPageTable points to; the window-wide block carries the window's font.
#include "portfolio/PortfolioWindowMsgs.h"

#include <stdio.h>
#include <string.h>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "portfolio/PageViews.h"
#include "portfolio/PortfolioMenus.h"
#include "portfolio/PortfolioPageFiles.h"
#include "portfolio/PortfolioPages.h"
#include "portfolio/PositionPages.h"
#include "toolkit/ColorSetup.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"

namespace {

// Keeps three levels of colour and font data in step: the window-wide block s_current, the colour
// block of each page in PortPageTable, and the view block that a window holds and PageBlock
// reaches. Changes go into the blocks first, then RefreshPortfolioPageColors spreads the
// window-wide font and runs the pages' colour routines. EnsureWindowBlocks has to run before
// s_current or s_default is read. The rest saves the window's state, sorts Open Positions, and
// handles the splitter bar and the background.
tdColorSetupRec s_setup;            // the colour set-up record of the window's pages
tdViewParamsRec s_current, s_default;
tdViewSettingsRec s_defaultSettings;

// The window-wide blocks start with the pages' font.
void EnsureWindowBlocks()
{
    // The set-up runs once, so a later call cannot put the default font back over what s_current
    // holds by then.
    static bool s_bMade = false;
    if (s_bMade) return;
    s_bMade = true;
    memset(&s_default, 0, sizeof s_default);
    // A negative height asks Windows for a character height instead of a cell height.
    s_default.nFontHeight = -10;
    strcpy(s_default.szFace, "MS Sans Serif");
    s_current = s_default;
}

PortPageDesc* PageOfTable(int nTableId)
{
    // The table ends at the first entry with a negative index. Pages without a table have id 0 and
    // are skipped, so looking up 0 gives null.
    for (PortPageDesc* d = PortPageTable; d->index >= 0; ++d)
        if (d->tableId && d->tableId == nTableId) return d;
    return nullptr;
}

LOGFONTA FontOf(const tdViewParamsRec& p)
{
    LOGFONTA lf = {};
    lf.lfHeight = p.nFontHeight;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    // The length is bounded in case the face fills its array without a terminator; after a shorter
    // name the zeroed record supplies it.
    memcpy(lf.lfFaceName, p.szFace, strnlen(p.szFace, sizeof p.szFace));
    return lf;
}

// The page's colour routine on a window: Order Details through its own.
void ApplyPage(const PortPageDesc& d, HWND hWnd)
{
    PageColorsFn pfn = d.index == PORT_PAGE_DETAILS ? SetOrderDetailsColors : d.setColors;
    // A page without a routine or a colour block is left as it is, without a repaint.
    if (!pfn || !d.colors) return;
    pfn(hWnd, d.colors);
    InvalidateRect(hWnd, nullptr, FALSE);
}

void SetViewBlock(HWND hWnd, const tdViewParamsRec& p)
{
    // A window without a view block is passed over silently.
    PageBlock b(hWnd);
    if (b.colors()) *b.colors() = p;
}

} // namespace

tdViewParamsRec* PortfolioWindowColors()
{
    EnsureWindowBlocks();
    return &s_current;
}

tdViewParamsRec* PortfolioWindowDefaultColors()
{
    EnsureWindowBlocks();
    return &s_default;
}

tdViewSettingsRec* PortfolioDefaultSettings() { return &s_defaultSettings; }

void InitPortfolioColorSetup(HWND hWnd, int nTableId)
{
    // The record is cleared first, so an unknown table id leaves it zeroed, with a null pParams.
    memset(&s_setup, 0, sizeof s_setup);
    const PortPageDesc* d = PageOfTable(nTableId);
    if (!d) return;
    s_setup.pParams = d->colors;
    snprintf(s_setup.szItemFile, sizeof s_setup.szItemFile, "%s", d->colorFile ? d->colorFile : "");
    char szText[95] = "";
    // The caption names the page by its table control's window text, cut to 94 characters; without
    // a window or control the name stays empty.
    if (HWND hTable = hWnd ? GetDlgItem(hWnd, nTableId) : nullptr) GetWindowTextA(hTable, szText, sizeof szText);
    snprintf(s_setup.szCaption, sizeof s_setup.szCaption, "Portfolio Window - %s: Setup Colors", szText);
}

void SetupPortfolioPageColors(HWND hWnd, int nTableId)
{
    InitPortfolioColorSetup(hWnd, nTableId);
    PortPageDesc* d = PageOfTable(nTableId);
    if (!d || !d->colors) return;
    // The dialog edits a copy of the page's block; on OK it also writes the window's own block,
    // which keeps the window's font and is put back.
    tdViewParamsRec work = *d->colors;
    tdViewParamsRec own = {};
    bool bOwn = false;
    {
        PageBlock b(hWnd);
        if (b.colors()) own = *b.colors(), bOwn = true;
    }
    // The shared record points at the local copy only while the dialog runs. It must point back to
    // the page's block before this function returns, because the copy ends with it.
    s_setup.pParams = &work;
    int nResult = RunColorSetup(hWnd, &s_setup);
    s_setup.pParams = d->colors;
    // Any result but 1 drops the copy, and the page's block keeps its old colours.
    if (nResult != 1) return;
    *d->colors = work;
    if (bOwn) {
        PageBlock b(hWnd);
        if (b.colors() && memcmp(b.colors(), &own, sizeof own) != 0) *b.colors() = own;
    }
    // The message is sent, not posted, so the window has handled it before this call returns.
    SendMessageA(hWnd, UM_PORT_VIEWREFRESH, static_cast<WPARAM>(nTableId), 0);
}

void RefreshPortfolioPageColors(HWND hWnd, int nTableId)
{
    EnsureWindowBlocks();
    SetViewBlock(hWnd, s_current);
    for (PortPageDesc* d = PortPageTable; d->index >= 0; ++d) {
        // Table id 0 lets every page that has a table through.
        if (!d->tableId || (nTableId && d->tableId != nTableId)) continue;
        // Only the font is taken from the window-wide block; the page's colours stay. A page with
        // a negative colorSet gets the font too, but no colour routine is run for it below.
        if (d->colors) {
            d->colors->nFontHeight = s_current.nFontHeight;
            memcpy(d->colors->szFace, s_current.szFace, sizeof d->colors->szFace);
        }
        if (d->colorSet < 0) continue;
        ApplyPage(*d, hWnd);
        HWND hOther = nullptr;
        // The page's standalone window is coloured as well, unless the view found is this window,
        // which has just been done.
        if (d->viewType > 0 && g_Host.pfnGetViewsOfType && g_Host.pfnGetViewsOfType(&hOther, d->viewType, 1) > 0 &&
            hOther && hOther != hWnd && IsWindow(hOther))
            ApplyPage(*d, hOther);
    }
}

void OnPortfolioColorSetup(HWND hWnd, int nTableId)
{
    if (!nTableId) {
        int nPage = GetCurrentPortfolioPage(hWnd);
        // The page number indexes the table directly, so it is range-checked; an invalid page
        // gives id 0, which finds no page and ends the call.
        nTableId = nPage >= 0 && nPage < PORT_PAGE_COUNT ? PortPageTable[nPage].tableId : 0;
    }
    PortPageDesc* d = PageOfTable(nTableId);
    if (!d || !d->colors) return;
    SetupPortfolioPageColors(hWnd, nTableId);
}

void ResetPortfolioPageColors(HWND hWnd)
{
    // Every optional Open Positions column shows again, its menu item checked.
    SyncOpenPosColumnMenu(hWnd, true);
    EnsureWindowBlocks();
    // The defaults must be in s_current before the closing refresh, which copies the font from
    // there into each page's block.
    s_current = s_default;
    SetViewBlock(hWnd, s_current);
    LOGFONTA lf = FontOf(s_current);
    if (g_Host.pfnSendFontToToolBar) g_Host.pfnSendFontToToolBar(&lf);
    for (PortPageDesc* d = PortPageTable; d->index >= 0; ++d) {
        if (!d->tableId) continue;
        if (tdWinTableRec* t = WtFromWindow(GetDlgItem(hWnd, d->tableId)))
            WtSet(t, WT_TBL_LOGFONT, 0, reinterpret_cast<INT_PTR>(&lf), 0);
        // Blocks that serve as their own default are skipped, as there is nothing to copy.
        if (d->colorSet >= 0 && d->colors && d->defaultColors && d->colors != d->defaultColors)
            memcpy(d->colors, d->defaultColors, sizeof *d->colors);
    }
    RefreshPortfolioPageColors(hWnd, 0);
}

void SavePortfolioWindowState(HWND hWnd)
{
    PageBlock b(hWnd);
    if (!b.params()) return;
    char szName[30];
    // The whole record is overwritten next, so the default's own name is set aside and put back
    // afterwards.
    snprintf(szName, sizeof szName, "%s", s_defaultSettings.szName);
    s_defaultSettings = *b.params();
    snprintf(s_defaultSettings.szName, sizeof s_defaultSettings.szName, "%s", szName);
    // One byte more than the field, so that a name filling it completely still gets a terminator.
    char szWindowName[sizeof b.params()->szName + 1];
    memcpy(szWindowName, b.params()->szName, sizeof b.params()->szName);
    szWindowName[sizeof b.params()->szName] = 0;
    for (const PortPageDesc* d = PortPageTable; d->index >= 0; ++d) {
        if (!(d->pageFlags & PPF_SAVED) || !d->savePage) continue;
        // Open Positions is written from the live window under its name; the other pages pass no
        // window and flag 1, and are skipped without a layout file.
        if (d->index == PORT_PAGE_OPEN) d->savePage(szWindowName, hWnd, reinterpret_cast<INT_PTR>(hWnd));
        else if (d->layoutFile) d->savePage(d->layoutFile, nullptr, 1);
    }
}

void TakeTopWindowColors(HWND hWnd)
{
    EnsureWindowBlocks();
    tdViewParamsRec work = s_current;
    HWND hTop = g_Host.pfnTopWindow ? g_Host.pfnTopWindow() : nullptr;
    // The copy goes outwards: the top window receives the window-wide block, and s_current keeps
    // its value for the refresh.
    if (hTop && IsWindow(hTop)) SetViewBlock(hTop, work);
    s_current = work;
    RefreshPortfolioPageColors(hWnd, 0);
}

void SortOpenPositionsByToolBar(HWND hWnd)
{
    tdWinTableRec* t = WtFromWindow(GetDlgItem(hWnd, PortPageTable[PORT_PAGE_OPEN].tableId));
    char szChoice[128] = "";
    bool bAscending = true;
    if (!t || !g_Host.pfnToolBarSortChoice || !g_Host.pfnToolBarSortChoice(szChoice, sizeof szChoice, &bAscending) ||
        !szChoice[0])
        return;
    const int nSymbol = WtFindColumn(t, 16052, 0);
    for (int nCol = 0, n = WtGet(t, WT_COL_COUNT, 0, nullptr); nCol < n; ++nCol) {
        tdWtColumnRec* c = WtGetColumnRec(t, 0, nCol);
        if (!c) continue;
        // A column headed "Quantity" is compared as "Shares", so the choice "Shares" finds it.
        const char* pszHeader = strcmp(c->header, "Quantity") == 0 ? "Shares" : c->header;
        if (strcmp(pszHeader, szChoice) != 0) continue;
        // The second key is the symbol, or column 1415 when the symbol itself was chosen, so a
        // column is not its own tie-breaker.
        const int nThen = nCol == nSymbol ? WtFindColumn(t, 1415, 0) : nSymbol;
        // Both keys go the chosen way (a descending sort leaves the second key's mark as it is).
        if (tdWtColumnRec* k = nThen >= 0 && nThen != nCol ? WtGetColumnRec(t, 0, nThen) : nullptr)
            k->flags = (k->flags & ~(WT_CF_ASC | WT_CF_DESC)) | (bAscending ? WT_CF_ASC : WT_CF_DESC);
        // The table's running sort stays as the window's option set it.
        const bool bRunning = (WtGet(t, WT_TBL_OPTIONS, 0, nullptr) & WT_OPT_RUNSORT) != 0;
        // With "Shares" chosen, descending order and the running sort off, the flags are
        // SORT_NOT_BY_COLUMN and SORT_ONCE, with the symbol as second key.
        SortPageTable(hWnd, nCol, nThen != nCol ? nThen : -1,
                      (bAscending ? SORT_ASCENDING : SORT_NOT_BY_COLUMN) | (bRunning ? 0 : SORT_ONCE),
                      PortPageTable[PORT_PAGE_OPEN].tableId);
        return;
    }
}

HWND CreatePortfolioSizeBar(HWND hWnd)
{
    // An existing bar is returned, so repeated calls do not make a second one.
    if (HWND h = GetDlgItem(hWnd, IDC_PORT_SIZEBAR)) return h;
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    WNDCLASSA wc;
    if (!GetClassInfoA(hInst, "KDSizeBar", &wc) && !GetClassInfoA(nullptr, "KDSizeBar", &wc)) return nullptr;
    RECT rc;
    GetClientRect(hWnd, &rc);
    // A client width of 20 or less gives a bar 100 wide; a width of 21 is used as it is.
    HWND h = CreateWindowExA(0, "KDSizeBar", "", WS_CHILD | WS_VISIBLE, 0, 0, rc.right > 20 ? rc.right : 100, 5, hWnd,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_PORT_SIZEBAR)), hInst, nullptr);
    if (h && g_Host.pfnAttachSizeBar) g_Host.pfnAttachSizeBar(hWnd, IDC_PORT_SIZEBAR, 135, 150);
    return h;
}

int PendingPaneHeightFromBar(HWND hWnd, WPARAM wSizeParam, int nLastHeight)
{
    HWND hBar = GetDlgItem(hWnd, IDC_PORT_SIZEBAR);
    if (wSizeParam != static_cast<WPARAM>(IDC_PORT_SIZEBAR) || !hBar || !IsWindowVisible(hBar)) return nLastHeight;
    RECT rcBar, rc;
    GetWindowRect(hBar, &rcBar);
    MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&rcBar), 2);
    GetClientRect(hWnd, &rc);
    // With a client height of 600 and the bar's lower edge at 420, the pane gets 180. A bar at or
    // past the bottom gives 0.
    int n = rc.bottom - rcBar.bottom;
    return n > 0 ? n : 0;
}

LRESULT ErasePortfolioBackground(HWND hWnd, HDC hdc)
{
    if (!hdc) return 0;
    // The exclusions below change the clip region of the caller's device context, so its state is
    // saved and restored after the fill.
    int nSaved = SaveDC(hdc);
    auto exclude = [&](HWND h) {
        // Hidden controls are not excluded, so the area they covered is filled.
        if (!h || !IsWindowVisible(h)) return;
        RECT rc;
        GetWindowRect(h, &rc);
        MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&rc), 2);
        ExcludeClipRect(hdc, rc.left, rc.top, rc.right, rc.bottom);
    };
    for (const PortPageDesc* d = PortPageTable; d->index >= 0; ++d)
        if (d->tableId) exclude(GetDlgItem(hWnd, d->tableId));
    exclude(GetDlgItem(hWnd, IDC_PORT_TABS));
    RECT rc;
    GetClientRect(hWnd, &rc);
    // The system owns this brush, so it is not deleted.
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    RestoreDC(hdc, nSaved);
    return 1;
}
