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
#include "quotes/QuotePageFiles.h"
#include "quotes/TickerSettings.h"
#include "toolkit/VfmFile.h"
#include "toolkit/MsgBox.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

// Runs the quote pages' file readers on input bytes and checks the state they leave. Most entries
// write the input to a file in the work folder and call the reader on that name; the portfolio one
// parses the bytes directly. Page keeps one open page and the record pointers it had when opened:
// Get() must run before Check(), which compares the page with those pointers. Readers that return
// values instead note a broken rule in g_sFault, which the entry's check then hands over and
// clears.
struct Page {
    HWND hPage = nullptr;
    tdViewDataRec* pData = nullptr;
    tdViewSettingsRec* pSettings = nullptr;
    tdViewParamsRec* pParams = nullptr;

    // The page, opened when there is none: the quote pages' host services, the other entries'
    // openers of every kind kept.
    HWND Get()
    {
        // Matching the data pointer as well as the handle guards against a window handle that
        // Windows has given to another window since.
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
        // A page without all three records counts as not opened, so Check() reports "no quote
        // page" instead of following a null pointer.
        if (!pData || !pSettings || !pParams)
            hPage = nullptr;
        return hPage;
    }
    std::string Check() const
    {
        if (!hPage)
            return "no quote page";
        tdViewDataRec* d = QuotePageData(hPage);
        // The readers have to fill the records in place: a replaced settings or parameter block
        // shows up here as a changed pointer.
        if (!d || d != pData || d->pSettings != pSettings || d->pParams != pParams || d->nViewType != 0)
            return "the page's data record changed";
        if (QuotePageKind(hPage) != 0)
            return "the page changed its kind";
        if (!memchr(pSettings->szName, 0, sizeof pSettings->szName))
            return "an unterminated page name";
        tdWinTableRec* t = WtFromWindow(QuotePageTable(hPage));
        // A page without a table skips this loop, since t is tested before its 64 colour names
        // are.
        for (int j = 0; t && j < 64; ++j)
            if (!memchr(t->colorIndex[j].name, 0, sizeof t->colorIndex[j].name)) return "an unterminated colour name";
        return "";
    }
};

Page g_page;
// What the byte readers' last input broke, for the check.
std::string g_sFault;

// Writes under TempDir() by full path, while the readers are given the bare name. The two meet
// because Entries() makes TempDir() the current directory before an input runs.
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
        // When no page can be had the read is skipped and the input still counts as taken; the
        // check then reports the absent page.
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
    // The check set for the settings entry stays in e and is copied with this one too, so the page
    // is examined after a colour file as well.
    e.run = [](const std::string& in) {
        if (!ReadAs("qcolors.tab", in)) return false;
        if (HWND hPage = g_page.Get()) ApplyQuotePageColors(hPage, g_page.pParams);
        return true;
    };
    v.push_back(e);
    // The fixed-record page files of earlier versions, read into the page as a page of that name
    // opening (both kinds' readers on the bytes, the Condensed one through the page's load).
    e.shape = SHAPE_BINARY;
    e.name = "file.fixedpage";
    {
        tdViewParamsRec block{};
        block.wVersion = 788;
        block.nFontHeight = -11;
        strcpy(block.szFace, "Arial");
        std::string head(reinterpret_cast<const char*>(&block), sizeof block);
        // Both rows are 99 bytes: 3 + 96 for "IBM" and 4 + 95 for "MSFT". The third header number,
        // 2, matches these two rows.
        std::string rows = std::string("IBM") + std::string(96, ' ') + std::string("MSFT") + std::string(95, ' ');
        int32_t header[3] = {0, 0, 2};
        std::string h12(reinterpret_cast<const char*>(header), sizeof header);
        // The second seed differs from the first by kChartStateBytes zero bytes between the
        // parameter block and the 12-byte header.
        e.seeds = {head + h12 + rows, head + std::string(kChartStateBytes, '\0') + h12 + rows};
    }
    e.run = [](const std::string& in) {
        for (int nKind = 0; nKind < 2; ++nKind) {
            FixedRecordPage page;
            ParseFixedRecordPage(in.data(), in.size(), nKind, &page);
            // The row count is bounded by what the file's bytes can hold plus the fixed minimum,
            // so a huge count in the header must not create rows by itself.
            if (page.rows.size() > in.size() / kFixedRecordRowBytes + kFixedRecordMinRows) g_sFault = "rows past the file";
            for (const std::string& r : page.rows)
                if (r.size() > kFixedRecordSymbolChars) g_sFault = "a row symbol over 31 characters";
        }
        // The file's stem equals the page name that Get() copies into g_szCurrentPageName.
        if (!ReadAs("ROBUST.QDA", in)) return false;
        HWND hPage = g_page.Get();
        if (!hPage) return true;
        // The flag is global and other entries share the process, so its former value is put back
        // after the load.
        bool bWas = g_bStressMode;
        g_bStressMode = true;
        LoadQuotePage(hPage, false);
        g_bStressMode = bWas;
        return true;
    };
    // Takes the fault out before returning it; left in place, it would be reported again for the
    // next input. The page itself is examined when the parser broke nothing.
    e.check = [] {
        std::string s = g_sFault;
        g_sFault.clear();
        return s.empty() ? g_page.Check() : s;
    };
    v.push_back(e);

    // The portfolio page files the pages, baskets and the ticker set-up import symbols from.
    e.name = "file.eqa";
    {
        tdViewParamsRec block{};
        block.wVersion = 788;
        std::string head(reinterpret_cast<const char*>(&block), sizeof block);
        int32_t header[3] = {0, 0, 2};
        // The header is 12 + 80 = 92 bytes. Rows behind the "V02" mark are 264 bytes (3 + 261 and
        // 4 + 260), those without it 400 (40 + 3 + 357 and 40 + 1 + 359), with the symbol 40 bytes
        // in.
        std::string h92 = std::string(reinterpret_cast<const char*>(header), sizeof header) + std::string(80, '\0');
        std::string v2 = std::string("IBM") + std::string(261, '\0') + std::string("MSFT") + std::string(260, '\0');
        std::string v0 = std::string(40, '\0') + "IBM" + std::string(357, '\0') + std::string(40, '\0') + "T" + std::string(359, '\0');
        e.seeds = {std::string("V02\0", 4) + head + h92 + v2, head + h92 + v0};
    }
    e.run = [](const std::string& in) {
        PortfolioPageRows rows;
        int n = ReadPortfolioPageBytes(in.data(), in.size(), &rows);
        // Divides by 264, the shorter of the two row sizes, so the bound holds for both layouts;
        // the one extra allows for a partial row.
        if (rows.symbols.size() > in.size() / 264 + 1) g_sFault = "symbols past the file";
        for (const std::string& s : rows.symbols)
            if (s.empty() || s.size() > 31) g_sFault = "an empty or overlong symbol";
        // A refused file is no fault: it is tallied as refused, though the symbol rules above
        // apply to it as well.
        return n == kEqaOk;
    };
    e.check = [] {
        std::string s = g_sFault;
        g_sFault.clear();
        return s;
    };
    v.push_back(e);
    // A ticker's ".WAF" record (the keyed record file's record NAME.wf) and its ".tic" list.
    e.name = "file.tickerrecord";
    {
        tdViewParamsRec block;
        TickerSystemDefaults(&block);
        TickerSettings settings;
        TickerBuiltInSettings(&settings);
        std::string rec(reinterpret_cast<const char*>(&block), sizeof block);
        rec.append(reinterpret_cast<const char*>(&settings), sizeof settings);
        // The second seed stops after 792 bytes, so the loader also meets a record shorter than
        // the two blocks together.
        e.seeds = {rec, rec.substr(0, 792)};
    }
    e.run = [](const std::string& in) {
        // The record file outlasts an input, so the old one is deleted first and nothing from an
        // earlier input is left in it.
        DeleteFileA((TempDir() + "\\ROBTIC.WAF").c_str());
        VfmFile* f = VfmOpen((TempDir() + "\\ROBTIC.WAF").c_str());
        if (!f) return false;
        VfmRecord* r = VfmOpenRecord(f, "ROBTIC.wf", VFM_OPEN_CREATE);
        // Opening can fail in two ways, with null or with VFM_NO_RECORD, and neither may be
        // written to or closed.
        if (r && r != VFM_NO_RECORD) {
            VfmWrite(r, in.data(), static_cast<int>(in.size()));
            VfmCloseRecord(r);
        }
        VfmClose(f);
        tdViewParamsRec p{};
        TickerSettings s{};
        int n = LoadTickerRecord("ROBTIC", 1, &p, &s);
        // The list comes from raw record bytes that may hold no zero, so its last character is
        // given up to end the text before ShownMMList() gets it.
        if (!memchr(s.szMMList, 0, sizeof s.szMMList)) s.szMMList[sizeof s.szMMList - 1] = 0;
        ShownMMList(s.szMMList);
        ReadTickerRecordFile("ROBTIC.WAF");
        return n == 0;
    };
    // e is reused from entry to entry, so the previous check has to be removed by hand; otherwise
    // it would run for this entry too.
    e.check = nullptr;
    v.push_back(e);

    e.shape = SHAPE_TEXT;
    e.name = "file.tickersymbols";
    e.seeds = {"IBM\nMSFT\nAAPL\n", "IBM\r\n" + std::string(40, 'A') + "\nT"};
    e.run = [](const std::string& in) {
        if (!ReadAs("ROBTIC.tic", in)) return false;
        // The second seed's line of 40 letters is longer than the permitted symbol length, so the
        // reader has to cut or drop it.
        for (const std::string& s : ReadTickerSymbolFile("ROBTIC.tic"))
            if (s.empty() || s.size() > kTickerSymbolChars) g_sFault = "a symbol of the list empty or over 30 characters";
        return true;
    };
    e.check = [] {
        std::string s = g_sFault;
        g_sFault.clear();
        return s;
    };
    v.push_back(e);
}

} // namespace robust
