// The Orders, Pending Orders and position windows' colour set-ups: the shared colour dialogs over the
// window's colours, the result into the page's colour array and both places that show the page.
#include "portfolio/PageViews.h"

#include <string.h>

#include <string>

#include "WinTbl.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioPages.h"
#include "toolkit/ColorSetup.h"

namespace {

// The dialogs over the window's block; on OK the block goes to the page colour array (unless
// the window keeps colours of its own) and the window and the Portfolio window repaint the
// page. True on OK.
bool RunWindowColorSetup(HWND hWnd, int nViewType, int nTableId, const char* pszFile, const char* pszCaption,
                         bool bOwnColors = false)
{
    tdViewParamsRec* pArray = PageColorArray(nViewType);
    tdViewParamsRec work;
    {
        PageBlock b(hWnd);
        if (!b.colors() || !pArray) return false;
        work = *b.colors();
    }
    tdColorSetupRec req;
    memset(&req, 0, sizeof req);
    req.pParams = &work;
    lstrcpynA(req.szItemFile, pszFile, sizeof req.szItemFile);
    lstrcpynA(req.szCaption, pszCaption, sizeof req.szCaption);
    if (RunColorSetup(hWnd, &req) != 1) return false;
    {
        PageBlock b(hWnd);
        if (!b.colors()) return false;
        *b.colors() = work;
        if (!bOwnColors) *pArray = work;
    }
    if (bOwnColors) {
        // Only this window shows its colours.
        SendMessageA(hWnd, UM_PAGE_VIEWREFRESH, 0, 1);
        return true;
    }
    SendMessageA(hWnd, UM_PAGE_VIEWREFRESH, 0, 0);
    for (HWND h : {FindPortfolioAnalysis(), FindPortfolioWindow()})
        if (h && h != hWnd) SendMessageA(h, UM_PAGE_VIEWREFRESH, static_cast<WPARAM>(nTableId), 0);
    return true;
}

} // namespace

void SetupOrdersColors(HWND hWnd) { RunWindowColorSetup(hWnd, 44, 6527, "eq4color.tab", "Orders: Setup Colors"); }

void SetupPendingColors(HWND hWnd)
{
    if (tdWinTableRec* t = WtFromWindow(GetDlgItem(hWnd, 5957))) WtSaveSettings(t, "EQpage1D.def", 3);
    RunWindowColorSetup(hWnd, 41, 5957, "eq1color.tab", "Pending Orders: Setup Colors");
}

void SetupPageColors(HWND hWnd, int nTableId)
{
    const PortPageDesc* d = FindPortPageByTable(nTableId);
    if (!d || d->viewType <= 0 || !d->colorFile) return;
    // "Closed Positions: Setup Colors": the page's caption without its padding.
    std::string caption = d->caption;
    caption.erase(0, caption.find_first_not_of(' '));
    caption.erase(caption.find_last_not_of(' ') + 1);
    caption += ": Setup Colors";
    // Each Order Details window keeps colours of its own; the other pages share theirs.
    RunWindowColorSetup(hWnd, d->viewType, nTableId, d->colorFile, caption.c_str(), d->viewType == 45);
}
