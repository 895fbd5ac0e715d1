// Entry points of the quote pages' files: the "[Condensed Quote]" section of page, default
// settings and colour files, and the colour names of "qcolors.tab", read into a real Condensed
// page on the harness's never-shown frame (the layout entries make it). The page's records are
// the frame's heap blocks, which the harness validates; a page closed by another entry's input
// opens again.
#include <string.h>

#include <string>

#include <windows.h>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "frame/Frame.h"
#include "frame/FrameQuoteHost.h"
#include "frame/PlaceholderViews.h"
#include "quotes/QuotePage.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

struct Page {
    HWND hPage = nullptr;
    tdViewDataRec* pData = nullptr;
    tdViewSettingsRec* pSettings = nullptr;
    tdViewParamsRec* pParams = nullptr;

    // The page, opened when there is none: the quote pages' host services, the other entries'
    // openers of every kind kept.
    HWND Get()
    {
        if (hPage && IsWindow(hPage) && QuotePageData(hPage) == pData)
            return hPage;
        hPage = nullptr;
        if (!g_hMDIClient)
            return nullptr;
        InstallQuotePageHost();
        InstallPlaceholderOpeners();
        g_pfnQuotePageCommand = nullptr;
        strcpy(g_szCurrentPageName, "ROBUST");
        hPage = OpenQuotePageWindow(g_hMDIClient, 0);
        pData = QuotePageData(hPage);
        pSettings = QuotePageSettings(hPage);
        pParams = QuotePageParams(hPage);
        if (!pData || !pSettings || !pParams)
            hPage = nullptr;
        return hPage;
    }
    std::string Check() const
    {
        if (!hPage)
            return "no quote page";
        tdViewDataRec* d = QuotePageData(hPage);
        if (!d || d != pData || d->pSettings != pSettings || d->pParams != pParams || d->nViewType != 0)
            return "the page's data record changed";
        if (QuotePageKind(hPage) != 0)
            return "the page changed its kind";
        if (!memchr(pSettings->szName, 0, sizeof pSettings->szName))
            return "an unterminated page name";
        tdWinTableRec* t = WtFromWindow(QuotePageTable(hPage));
        for (int j = 0; t && j < 64; ++j)
            if (!memchr(t->colorIndex[j].name, 0, sizeof t->colorIndex[j].name)) return "an unterminated colour name";
        return "";
    }
};

Page g_page;

bool ReadAs(const char* pszName, const std::string& in)
{
    if (!WriteWholeFile(TempDir() + "\\" + pszName, in)) return false;
    return true;
}

} // namespace

void AddQuotePageFileEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_TEXT;

    e.name = "file.quotesettings";
    e.seeds = {"[Condensed Quote]\r\nChart Position    = 1\r\nChart Size        = 48000\r\n"
               "Window X Position = 10\r\nWindow Y Position = 20\r\nWindow Width      = 650\r\n"
               "Window Height     = 350\r\nLink to Group     = 65\r\nColor Time Stamp  = 4287835959\r\n"
               "Bottom Tabs = one,two,\r\n",
               "[Condensed Quote]\nColor Time Stamp = 2087835959\nBold Index       = 1\nItalic Index     = 0\n"
               "Color Index      = 00 00000255 16777215 : RGB(255,000,000), RGB(255,255,255)\n"
               "Color Index      = 39 01971210 03945000 : RGB(010,020,030), RGB(040,050,060)\n\n"};
    e.run = [](const std::string& in) {
        if (!ReadAs("page.qpa", in)) return false;
        if (HWND hPage = g_page.Get()) ReadQuotePageSettings(hPage, "page.qpa", 0x3FFF);
        return true;
    };
    e.check = [] { return g_page.Check(); };
    v.push_back(e);

    e.name = "file.qcolors";
    e.seeds = {"Table Defaults : 1\nPos Price Changes(Sym/Exch) : 18\nNeg Price Changes(Sym/Exch) : 13\n"
               "Labels : 19\n:0\n:0\nClosed Out Trades : 2\nNew High : 14\nNew Low : 15\nLast Up : 11\n"
               "Last Down : 10\nPos Price Changes (Change) : 17\nNeg Price Changes (Change) : 12\n"
               "Express Quote Bid (Bid) : 6\nExpress Quote Ask (Ask) : 5\nImbalance Buy (Bid) : 7\n"
               "Imbalance Sell (Ask) : 8\nExpress Bid & Imbal Buy (Bid) : 4\nExpress Ask & Imbal Sell (Ask) : 3\n"
               "Indication of Interest : 9\nNews : 16\n:0\n"};
    e.run = [](const std::string& in) {
        if (!ReadAs("qcolors.tab", in)) return false;
        if (HWND hPage = g_page.Get()) ApplyQuotePageColors(hPage, g_page.pParams);
        return true;
    };
    v.push_back(e);
}

} // namespace robust
