// Entry point of a Detailed quote page's command-link commands (message 5994): the command text
// a link client sends, its number first, handed to the page's table as the page does. The page
// is a real Detailed page, opened once on the harness's never-shown frame as the frame opens it;
// its "CQDataTable" table starts empty for each input.
#include <stdlib.h>
#include <string.h>

#include <string>

#include <windows.h>

#include <commctrl.h>

#include "../RorUru64/src/WinTbl.h"
#include "charts/Charts.h"
#include "feed/Feed.h"
#include "feed/FeedLinks.h"
#include "frame/Frame.h"
#include "frame/FrameQuoteHost.h"
#include "frame/PlaceholderViews.h"
#include "quotes/QuotePage.h"
#include "quotes/QuotePageRow.h"
#include "quotes/QuotePageRows.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

HWND g_hPage, g_hTable;

bool MakePage()
{
    if (g_hTable && IsWindow(g_hTable) && QuotePageOfTable(g_hTable) == g_hPage) return true;
    g_hPage = g_hTable = nullptr;
    if (!MakeDeskFrame()) return false;
    if (!QBuf) StartFeedClient();
    static bool s_bClasses;
    if (!s_bClasses) {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_TAB_CLASSES};
        InitCommonControlsEx(&icc);
        WtRegisterClasses(GetModuleHandleA(nullptr));
        RegisterChartControlClass(GetModuleHandleA(nullptr));
        s_bClasses = true;
    }
    // The quote pages' host services; the other entries' openers of every kind stay.
    InstallQuotePageHost();
    InstallPlaceholderOpeners();
    g_pfnQuotePageCommand = nullptr;
    lstrcpynA(g_szCurrentPageName, "ROBUST", sizeof g_szCurrentPageName);
    g_nPageOpenMode = 0;
    g_hPage = OpenQuotePageWindow(g_hMDIClient, 1);
    if (!g_hPage || QuotePageKind(g_hPage) != 1) return false;
    g_hTable = QuotePageTable(g_hPage);
    return g_hTable != nullptr;
}

bool RunCommand(const std::string& in)
{
    if (!MakePage()) return false;
    tdWinTableRec* t = WtFromWindow(g_hTable);
    UnsubscribeAllQuotes((intptr_t)g_hTable);
    WtClearRows(t, 1);
    std::string text(in.c_str()); // the command block's text ends at its first zero
    int nResult = HandleQuotePageLinkCommand(g_hTable, atoi(text.c_str()), text.c_str());
    return nResult >= 0;
}

std::string CheckPage()
{
    tdWinTableRec* t = WtFromWindow(g_hTable);
    if (!t) return "the table is gone";
    WtSet(t, WT_PANE_CURRENT, 0, 0, 0);
    if (WtGet(t, WT_ROW_COUNT, 0, nullptr) > 1) return "one command added more than one row";
    QuotePageRow row;
    if (WtGet(t, WT_ROW_COUNT, 0, nullptr) == 1 && WtReadRow(t, 0, 0, &row) >= 0 &&
        strnlen(row.Symbol, sizeof row.Symbol) >= sizeof row.Symbol)
        return "a row's Symbol is not terminated";
    auto* p = reinterpret_cast<const QuotePageExport*>((INT_PTR)WtGet(t, WT_TBL_USERPTR, 0, nullptr));
    if (p && (p->nActive != 1 || p->nMode != 1 || p->hPage != g_hPage)) return "a broken export record";
    return std::string();
}

} // namespace

void AddQuoteEntries(std::vector<Entry>& v)
{
    Entry e;
    e.name = "quotes.linkcommand";
    e.shape = SHAPE_TEXT;
    e.seeds = {"28", "29", "30 IBM", "31 IBM", "46", "30 " + std::string(31, 'S'), "31"};
    e.run = RunCommand;
    e.check = CheckPage;
    v.push_back(e);
}

} // namespace robust
