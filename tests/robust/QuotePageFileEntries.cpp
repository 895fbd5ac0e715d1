// Entry points of the quote pages' files: the "[Condensed Quote]" section of page, default
// settings and colour files, and the colour names of "qcolors.tab", read into a page whose
// records sit between guard bytes.
#include <string.h>

#include <memory>

#include <windows.h>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "quotes/QuotePage.h"
#include "robust/RobustEntries.h"

void PendingCAttachPage(HWND hPage, tdViewDataRec* pData);

namespace robust {

namespace {

const unsigned char kGuard = 0xA5;

struct GuardedPage {
    unsigned char abBefore[64];
    tdViewDataRec data;
    tdViewSettingsRec settings;
    tdViewParamsRec params;
    unsigned char abAfter[64];
};

struct Page {
    HWND hPage = nullptr, hTable = nullptr;
    GuardedPage g{};
    Page()
    {
        memset(g.abBefore, kGuard, sizeof g.abBefore);
        memset(g.abAfter, kGuard, sizeof g.abAfter);
        WtRegisterClasses(GetModuleHandleA(nullptr));
        hPage = CreateWindowExA(0, "Static", "page", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        g.data.nViewType = 0;
        g.data.pSettings = &g.settings;
        g.data.pParams = &g.params;
        PendingCAttachPage(hPage, &g.data);
        hTable = CreateWindowExA(0, "WinTbl", "CQDataTable", WS_CHILD, 0, 0, 300, 200, hPage,
                                 reinterpret_cast<HMENU>((INT_PTR)IDC_QP_TABLE), GetModuleHandleA(nullptr), nullptr);
    }
    std::string Check() const
    {
        for (size_t i = 0; i < sizeof g.abBefore; ++i)
            if (g.abBefore[i] != kGuard || g.abAfter[i] != kGuard) return "a write outside the page's records";
        if (g.data.pSettings != &g.settings || g.data.pParams != &g.params || g.data.nViewType != 0)
            return "the page's data record changed";
        tdWinTableRec* t = WtFromWindow(hTable);
        for (int j = 0; t && j < 64; ++j)
            if (!memchr(t->colorIndex[j].name, 0, sizeof t->colorIndex[j].name)) return "an unterminated colour name";
        return "";
    }
};

std::unique_ptr<Page> g_pPage;

bool ReadAs(const char* pszName, const std::string& in)
{
    if (!WriteWholeFile(TempDir() + "\\" + pszName, in)) return false;
    return true;
}

} // namespace

void AddQuotePageFileEntries(std::vector<Entry>& v)
{
    g_pPage.reset(new Page);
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
        ReadQuotePageSettings(g_pPage->hPage, "page.qpa", 0x3FFF);
        return true;
    };
    e.check = [] { return g_pPage->Check(); };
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
        ApplyQuotePageColors(g_pPage->hPage, &g_pPage->g.params);
        return true;
    };
    v.push_back(e);
}

} // namespace robust
