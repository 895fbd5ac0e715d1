// Quote page files: a page saved and opened again keeps its rows by pane, chart position and
// size, bottom tabs and link group; the page file's lines and the chart file's parts byte for
// byte; the default settings file for a page without a file; the fixed-record page files of
// earlier versions with their mends; the colour file's stamp read unsigned; the ".eqa" reader
// of every version; imports into a page and into itself; the play list's row counter.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QuoteTestHost.h"
#include "WinTbl.h"
#include "WinTblRec.h"
#include "charts/ChartRecords.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "quotes/QuotePage.h"
#include "monitor/AccountTable.h"
#include "quotes/QuotePageFiles.h"
#include "support/ModalScript.h"
#include "support/Process.h"
#include "support/WinTest.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"

namespace {

// Rows are walked by their place on screen and WtGetRowAt turns each place into the table's own
// row, so the result is in display order. A missing table or pane gives an empty vector, while a
// row without a symbol still adds "" and keeps later positions right.
std::vector<std::string> PaneSymbols(HWND hPage, int nPane) {
    std::vector<std::string> v;
    tdWinTableRec* t = WtFromWindow(QuotePageTable(hPage));
    tdWtPaneRec* p = t ? WtGetPane(t, nPane) : nullptr;
    for (int r = 0; p && r < p->rowCount; ++r) {
        char sz[40] = "";
        QuotePageRowSymbol(t, nPane, WtGetRowAt(t, nPane, r), sz, 32);
        v.push_back(sz);
    }
    return v;
}

// A page whose table can't be resolved counts 0 rows, so a comparison with an expected count fails
// instead of dereferencing null.
int TotalRows(HWND hPage) {
    tdWinTableRec* t = WtFromWindow(QuotePageTable(hPage));
    int n = 0;
    for (int pane = 0; t && pane < WtGet(t, WT_PANE_COUNT, 0, nullptr); ++pane) n += WtGetPane(t, pane)->rowCount;
    return n;
}

// Symbols come pane after pane, not in the order of the file they were loaded from. With rows
// spread over several panes the two orders can differ.
std::vector<std::string> AllSymbols(HWND hPage) {
    std::vector<std::string> v;
    tdWinTableRec* t = WtFromWindow(QuotePageTable(hPage));
    for (int pane = 0; t && pane < WtGet(t, WT_PANE_COUNT, 0, nullptr); ++pane)
        for (const std::string& s : PaneSymbols(hPage, pane)) v.push_back(s);
    return v;
}

// A parameter block whose colour pairs all differ, entries 1 and 2 recognisable.
tdViewParamsRec Block(uint16_t wSize, int16_t nFirst) {
    // wSize ends up in wVersion, the word by which the tests tell a block the loader accepts (788)
    // from one it refuses (700, 787). nFirst goes to nFirstLow, where 0 marks the block whose
    // entries 9 and 10 are expected to be mended.
    tdViewParamsRec p{};
    p.nFirstLow = nFirst;
    p.wVersion = wSize;
    for (int e = 0; e < 40; ++e) {
        p.aText[e] = RGB(e, 1, 2);
        p.aBack[e] = RGB(e, 200, 201);
    }
    p.aText[1] = RGB(11, 11, 11);
    p.aBack[1] = RGB(12, 12, 12);
    p.aText[2] = RGB(21, 21, 21);
    p.aBack[2] = RGB(22, 22, 22);
    p.nFontHeight = -12;
    strcpy(p.szFace, "Arial");
    return p;
}

// Builds the bytes of a fixed-record page: block, optional chart state, three 32-bit words with
// the row count in the third, then one 99-byte record per symbol. nCount is written as given and
// not taken from rows, so a case can claim more or fewer rows than follow.
std::string FixedPage(const tdViewParamsRec& block, int32_t nCount, const std::vector<std::string>& rows,
                      const std::string& chart = "") {
    std::string s(reinterpret_cast<const char*>(&block), sizeof block);
    s += chart;
    int32_t header[3] = {0, 0, nCount};
    s.append(reinterpret_cast<const char*>(header), sizeof header);
    for (const std::string& r : rows) {
        std::string rec(99, ' ');
        // Replacing as many characters as are put in keeps the record at 99 bytes: "IBM" leaves 96
        // blanks behind it. A symbol longer than 99 would stretch the record and shift the ones
        // after it.
        rec.replace(0, r.size(), r);
        s += rec;
    }
    return s;
}

// Builds a portfolio page: optional tag, block, three words with the count in the third, 80 filler
// bytes, then zero-filled rows with the symbol at nSymbolAt. The symbol must fit between nSymbolAt
// and nRowBytes, or its row grows and the next one starts late.
std::string Eqa(const char* pszTag, uint16_t wSize, int32_t nCount, size_t nRowBytes, size_t nSymbolAt,
                const std::vector<std::string>& symbols) {
    std::string s;
    // Four bytes are taken from a three-letter tag, so its terminating zero goes into the file
    // too. A null tag writes nothing and the file starts with the block, which is how version 0
    // looks.
    if (pszTag) s.append(pszTag, 4);
    tdViewParamsRec block = Block(wSize, 1);
    s.append(reinterpret_cast<const char*>(&block), sizeof block);
    int32_t header[3] = {0, 0, nCount};
    s.append(reinterpret_cast<const char*>(header), sizeof header);
    // The filler is non-zero, so a reader that starts its rows too early picks up these bytes
    // instead of something that passes for an empty symbol.
    s.append(80, '\x7');
    for (const std::string& sym : symbols) {
        std::string rec(nRowBytes, '\0');
        rec.replace(nSymbolAt, sym.size(), sym);
        s += rec;
    }
    return s;
}

// The script answers the box with OK and records its text in script.Notes, which the tests compare
// afterwards. It must be queued before the call that shows the box, because that call doesn't
// return until the box is answered.
void AnswerBox(kdtest::ModalScript& script, const char* pszCaption) {
    script.Add(kdtest::AnswerMessageBox(script, pszCaption, IDOK));
}

class QuotePageFiles : public kdtest::QuoteDesktop {
protected:
    void SetUp() override {
        QuoteDesktop::SetUp();
        g_bStressMode = false;   // the boxes are answered by the scripts
    }
    void TearDown() override {
        // The chooser hooks are process-wide. Left set, they would answer the choosers of
        // whichever test runs next.
        g_pfnChooseImportPage = nullptr;
        g_pfnChooseImportPortfolio = nullptr;
        QuoteDesktop::TearDown();
    }
};

TEST_F(QuotePageFiles, ASavedPageOpensAgainWithItsRowsChartTabsAndLinkGroup) {
    HWND h = OpenPage(0, "KEEP");
    ASSERT_NE(h, nullptr);
    // A second page as a tab, then back to this one ("Add Tab with Existing File", a tab click).
    ASSERT_EQ(AddPageTab(h, "SECOND", 0), 1);
    // SwitchQuotePage is given only the window; the mode and the name of the page to show are set
    // in globals first. The name check after the call proves that the switch went to KEEP and that
    // the edits below don't land in SECOND.
    g_nPageOpenMode = 4;
    strcpy(g_szCurrentPageName, "KEEP");
    SwitchQuotePage(h);
    ASSERT_EQ(std::string(QuotePageSettings(h)->szName), "KEEP");
    ASSERT_EQ(2, BottomTabCount(h));
    tdWinTableRec* t = Table(h);
    ASSERT_NE(t, nullptr);
    // Rows and panes are brought to a known state first, so the exact ROWDATA sequence expected
    // below depends only on the symbols put in here.
    WtClearRows(t, 0);
    WtSetPaneCount(t, 1);
    PutSymbol(h, 0, 0, "IBM");
    PutSymbol(h, 0, 1, "");
    PutSymbol(h, 0, 2, "MSFT");
    ASSERT_GE(WtAddPane(t, 0), 0);
    PutSymbol(h, 1, 0, "AAPL");
    tdViewParamsRec* par = QuotePageParams(h);
    tdViewSettingsRec* s = QuotePageSettings(h);
    par->nChartPosition = 2;
    par->nChartSize = 30000;
    s->nLinkGroup = s->nSavedLinkGroup = 'B';
    // Taken before the save, as the reference for the reopened page. The pane may hold more rows
    // than the one just filled, so the whole list is kept and not just "AAPL".
    const std::vector<std::string> pane1 = PaneSymbols(h, 1);
    ASSERT_EQ(0, SaveQuotePage(h, true));

    const std::string page = m_dir->Read("KEEP.QDA");
    EXPECT_NE(page.find("ROWDATAIDF, 16052,"), std::string::npos) << page;
    EXPECT_NE(page.find("ROWDATA, IBM,\r\nROWDATA,  ,\r\nROWDATA, MSFT,\r\n"), std::string::npos) << "an empty symbol as one blank";
    EXPECT_NE(page.find("ROWDATA, AAPL,\r\n"), std::string::npos);
    EXPECT_NE(page.find("[End Of WinTable]"), std::string::npos);
    // The table's settings must end before the page's own section begins; finding both marks alone
    // wouldn't show their order.
    EXPECT_LT(page.find("[End Of WinTable]"), page.find("[Condensed Quote]"));
    EXPECT_NE(page.find("Chart Position    = 2\r\n"), std::string::npos);
    EXPECT_NE(page.find("Chart Size        = 30000\r\n"), std::string::npos);
    // The link group is a letter in memory but a decimal number in the file: 'B' is character code
    // 66.
    EXPECT_NE(page.find("Link to Group     = 66\r\n"), std::string::npos);
    EXPECT_NE(page.find("Bottom Tabs = KEEP,SECOND,\r\n"), std::string::npos) << page;

    // The chart file: the block, then the chart's parts at their offsets.
    const std::string chart = m_dir->Read("KEEP.QDC");
    ASSERT_EQ(chart.size(), static_cast<size_t>(kChartFileBytes));
    // par points into the live page, so this comparison has to come before ClosePage.
    EXPECT_EQ(0, memcmp(chart.data(), par, sizeof *par));
    // The four offset checks form a chain: each part starts exactly where the one before it ends.
    // Changing the size of a record or a count of slots moves every later part, and files already
    // written would then be read at the wrong places.
    EXPECT_EQ(kChartFileSlotsAt, kChartFileHeaderAt + static_cast<int>(sizeof(ChartHeader)));
    EXPECT_EQ(kChartFileOverlaysAt, kChartFileSlotsAt + 70 * static_cast<int>(sizeof(ChartStudySlot)));
    EXPECT_EQ(kChartFileReservedAt, kChartFileOverlaysAt + 10 * static_cast<int>(sizeof(ChartOverlay)));
    EXPECT_EQ(kChartFileNamesAt, kChartFileReservedAt + 50 * 52);
    for (int i = 0; i < 50; ++i) {
        uint32_t u;
        // Each reserved record is 52 bytes and its last four, at 48, hold the run-time word; for
        // record 1 that is byte 100 of the area. It must reach the file as zero, since a value
        // from one run means nothing in the next. memcpy reads it without relying on alignment.
        memcpy(&u, chart.data() + kChartFileReservedAt + 52 * i + 48, 4);
        EXPECT_EQ(0u, u) << "the run-time word of reserved record " << i;
    }

    // Closed and opened again: the same rows in the same panes, the chart and the tabs.
    ClosePage(h);
    // The old window has to be gone before the page is opened again, so that what is compared
    // below comes from the files.
    ASSERT_FALSE(IsWindow(h));
    h = OpenPage(0, "KEEP");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(PaneSymbols(h, 0), (std::vector<std::string>{"IBM", "", "MSFT"}));
    // The second pane keeps its rows (the page fills it to the first pane's height with
    // empty rows when it comes up).
    std::vector<std::string> again = PaneSymbols(h, 1);
    // Checked before std::equal, which reads pane1.size() elements from again without knowing
    // where it ends.
    ASSERT_GE(again.size(), pane1.size());
    EXPECT_TRUE(std::equal(pane1.begin(), pane1.end(), again.begin()));
    // Rows beyond the saved ones must be empty. If one row was saved and the pane comes back with
    // three, both added rows must be "".
    EXPECT_EQ(std::count(again.begin() + static_cast<long>(pane1.size()), again.end(), ""),
              static_cast<long>(again.size() - pane1.size()));
    EXPECT_EQ(QuotePageParams(h)->nChartPosition, 2);
    EXPECT_EQ(QuotePageSettings(h)->nLinkGroup, 'B');
    EXPECT_EQ(BottomTabCount(h), 2);
}

TEST_F(QuotePageFiles, APageOpenedAgainKeepsItsColours) {
    HWND h = OpenPage(0, "COLORS");
    ASSERT_NE(h, nullptr);
    tdWinTableRec* t = Table(h);
    const COLORREF crText = static_cast<COLORREF>(WtGetColorIndexColor(t, 0, 0));
    const COLORREF crBack = static_cast<COLORREF>(WtGetColorIndexColor(t, 0, 1));
    // A copy, not a pointer: the page's parameters can't be relied on once the page is closed.
    const tdViewParamsRec before = *QuotePageParams(h);
    // If text and background were equal, for instance in a block of zeros, the comparisons after
    // reopening could pass without any colour having been kept.
    EXPECT_NE(before.aText[0], before.aBack[0]) << "a page shows its colours";
    ClosePage(h);
    h = OpenPage(0, "COLORS");
    ASSERT_NE(h, nullptr);
    t = Table(h);
    // Colours are compared in two places, the table that draws them and the parameter block,
    // because one could be restored without the other.
    EXPECT_EQ(static_cast<COLORREF>(WtGetColorIndexColor(t, 0, 1)), crBack);
    EXPECT_EQ(static_cast<COLORREF>(WtGetColorIndexColor(t, 0, 0)), crText);
    for (int e = 0; e < 22; ++e) {
        EXPECT_EQ(QuotePageParams(h)->aText[e], before.aText[e]) << e;
        EXPECT_EQ(QuotePageParams(h)->aBack[e], before.aBack[e]) << e;
    }
}

TEST_F(QuotePageFiles, APageWithoutItsFileStartsFromTheDefaultSettingsWithOneEmptyRow) {
    {   // "DQuote.def": a page's table settings without rows, its Symbol column 123 wide.
        HWND h = OpenPage(1, "MODEL");
        ASSERT_NE(h, nullptr);
        tdWinTableRec* t = Table(h);
        // The Symbol column is looked up by its id, 16052, in each page, as its position belongs
        // to the page's layout. The same id stands in the ROWDATAIDF line of the page file.
        int nCol = WtFindColumn(t, 16052, 0);
        ASSERT_GE(nCol, 0);
        WtSet(t, WT_COL_WIDTH, nCol, 123, 0);
        // Only the default file can carry the width of 123 over to FRESH, which has no file of its
        // own; MODEL is closed before FRESH is opened.
        ASSERT_EQ(0, SaveQuotePageAsDefault(h));
        ClosePage(h);
    }
    HWND h = OpenPage(1, "FRESH");
    ASSERT_NE(h, nullptr);
    tdWinTableRec* t = Table(h);
    EXPECT_EQ(WtGet(t, WT_COL_WIDTH, WtFindColumn(t, 16052, 0), nullptr), 123);
    EXPECT_EQ(PaneSymbols(h, 0), std::vector<std::string>{""});
    EXPECT_EQ(TotalRows(h), 1);
    // The page is saved once it is up: its files are there now.
    EXPECT_TRUE(m_dir->Exists("FRESH.QPA"));
    // Pages opened with 1 are kept as .QPA with a .QPC chart file, those opened with 0 as .QDA
    // with .QDC.
    EXPECT_EQ(m_dir->Read("FRESH.QPC").size(), static_cast<size_t>(kChartFileBytes));
}

TEST_F(QuotePageFiles, FixedRecordPagesOfEarlierVersions) {
    const tdViewParamsRec good = Block(788, 1);
    tdViewParamsRec zero = Block(788, 0);
    tdViewParamsRec bw = Block(788, 1);
    // White on black in entries 11 and 12 is the pattern the loader is expected to replace with
    // entries 1 and 2, even though nFirstLow is 1 here.
    bw.aText[11] = bw.aText[12] = RGB(255, 255, 255);
    bw.aBack[11] = bw.aBack[12] = 0;
    const std::vector<std::string> three = {"IBM", " MSFT  ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"};
    // A wrong version word shows the box and leaves 20 empty rows. A count beyond the records, 25
    // or 0x7FFFFFFF with three present, keeps the symbols found and ends at 20 rows, so a damaged
    // count can't drive the row total. A negative count gives one empty row. Symbols lose their
    // outer blanks and are cut to 31 characters: the 36-character one ends at "01234".
    struct Case {
        const char* pszName;
        std::string bytes;
        int nRows;
        const char* pszBox;       // the box shown, or null
        std::vector<std::string> first;
    } cases[] = {
        {"WORD", FixedPage(Block(700, 1), 3, three), 20, "Corrupt or Incompatible Detailed Quote Page", {"", ""}},
        {"THREE", FixedPage(good, 3, three), 3, nullptr, {"IBM", "MSFT", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"}},
        {"DAMAGED", FixedPage(good, 0x7FFFFFFF, three), 20, nullptr, {"IBM", "MSFT"}},
        {"NEGATIVE", FixedPage(good, -5, three), 1, nullptr, {""}},
        {"SHORT", FixedPage(good, 25, three), 20, nullptr, {"IBM", "MSFT"}},
        {"ZERO", FixedPage(zero, 2, {"A", "B"}), 2, nullptr, {"A", "B"}},
        {"BW", FixedPage(bw, 1, {"C"}), 1, nullptr, {"C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Written as .qda and read back below as .QDA; Windows file names ignore case.
        ASSERT_TRUE(m_dir->Write(std::string(c.pszName) + ".qda", c.bytes));
        kdtest::ModalScript script;
        if (c.pszBox) AnswerBox(script, "Data Error");
        HWND h = OpenPage(0, c.pszName);
        ASSERT_NE(h, nullptr);
        // For a case without a box the script has no step, so what matters there is that the open
        // returns without waiting for an answer.
        EXPECT_TRUE(script.Finished());
        if (c.pszBox) {
            ASSERT_EQ(script.Notes.size(), 1u);
            EXPECT_EQ(script.Notes[0], c.pszBox);
        }
        EXPECT_EQ(TotalRows(h), c.nRows);
        std::vector<std::string> all = AllSymbols(h);
        // Only the leading rows listed in the case are compared. The min keeps the range inside a
        // page that came up with fewer rows, and the shorter list then fails the comparison.
        std::vector<std::string> first(all.begin(), all.begin() + std::min(all.size(), c.first.size()));
        std::vector<std::string> want = c.first;
        if (std::string(c.pszName) == "THREE") {   // rows spread over the panes the table has
            std::sort(first.begin(), first.end());
            std::sort(want.begin(), want.end());
        }
        EXPECT_EQ(first, want);
        tdViewParamsRec* par = QuotePageParams(h);
        if (std::string(c.pszName) == "ZERO") {
            // Entry 9 was RGB(9, 1, 2) in the file and must now equal entry 1, RGB(11, 11, 11);
            // entry 10 likewise takes over entry 2. Block() gives these entries different colours,
            // so a mend that didn't happen shows.
            EXPECT_EQ(par->aText[9], good.aText[1]);
            EXPECT_EQ(par->aBack[9], good.aBack[1]);
            EXPECT_EQ(par->aText[10], good.aText[2]);
            EXPECT_EQ(par->aBack[10], good.aBack[2]);
        } else if (std::string(c.pszName) == "BW") {
            EXPECT_EQ(par->aText[11], good.aText[1]);
            EXPECT_EQ(par->aBack[11], good.aBack[1]);
            EXPECT_EQ(par->aText[12], good.aText[2]);
            EXPECT_EQ(par->aBack[12], good.aBack[2]);
        } else if (std::string(c.pszName) == "THREE") {
            EXPECT_EQ(par->aText[9], good.aText[9]) << "a block of this version keeps its entries";
        }
        // Saved again as a settings text: the next open reads the text.
        EXPECT_EQ(m_dir->Read(std::string(c.pszName) + ".QDA").compare(0, 10, "[RorUru64]"), 0);
        ClosePage(h);
    }
}

TEST_F(QuotePageFiles, AFixedRecordDetailedPageBringsItsChartState) {
    std::string chart(kChartStateBytes, '\0');
    ChartStudySlot slot{};
    slot.nInUse = 1;
    slot.nStudy = 42;
    // The first study slot lies at 372 within the chart state and is expected at kChartFileSlotsAt
    // in the chart file.
    memcpy(&chart[372], &slot, sizeof slot);
    // The names lie 792 bytes lower in the chart state than in the chart file. The buffer starts
    // as zeros, so the three letters are already terminated.
    memcpy(&chart[kChartFileNamesAt - 792], "SPY", 3);
    tdViewParamsRec block = Block(788, 1);
    ASSERT_TRUE(m_dir->Write("OLDD.qpa", FixedPage(block, 2, {"QQQ", ""}, chart)));
    HWND h = OpenPage(1, "OLDD");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(PaneSymbols(h, 0).front(), "QQQ");
    EXPECT_EQ(TotalRows(h), 2);
    // The chart file written after the load carries the study slot.
    const std::string file = m_dir->Read("OLDD.QPC");
    ASSERT_EQ(file.size(), static_cast<size_t>(kChartFileBytes));
    ChartStudySlot back;
    memcpy(&back, file.data() + kChartFileSlotsAt, sizeof back);
    EXPECT_EQ(back.nStudy, 42);
    // The fourth byte is compared as well, so the name must end right after "SPY". The explicit
    // length is needed because a string built from the literal alone would stop at the zero.
    EXPECT_EQ(std::string(file.data() + kChartFileNamesAt, 4), std::string("SPY\0", 4));
    // g_ChartDefaults is shared by all pages; names left in it could turn up in the chart file of
    // the next page.
    EXPECT_EQ(g_ChartDefaults.names.aszNames[0][0], 0) << "the names are cleared once written";
}

TEST_F(QuotePageFiles, TheColourFileWinsOnlyWhenItsStampIsNewerReadUnsigned) {
    // The two stamps lie on either side of 2147483647. Read as signed, 2180003000 becomes
    // -2114964296 and would count as older than 2083000000, which would turn the first two cases
    // round. Equal stamps leave the page's colours in place.
    const unsigned u2026 = 2083000000u;   // 2026
    const unsigned u2027 = 2180003000u;   // late 2027: past the signed range
    struct Case { const char* pszName; unsigned uPage, uFile; bool bFileWins; } cases[] = {
        {"OLDPAGE", u2026, u2027, true},
        {"NEWPAGE", u2027, u2026, false},
        {"SAME", u2026, u2026, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        char szPage[256], szClr[256];
        snprintf(szPage, sizeof szPage, "[RorUru64]\r\n[End Of WinTable]\r\n[Condensed Quote]\r\nColor Time Stamp  = %u\r\n", c.uPage);
        // Colours are stored as decimal COLORREF values with red in the low byte: RGB(255, 0, 0)
        // is 255 and RGB(0, 255, 0) is 65280. The pair is set for entry 3.
        snprintf(szClr, sizeof szClr,
                 "[Condensed Quote]\nColor Time Stamp = %u\nBold Index       = 1\nItalic Index     = 0\n"
                 "Color Index      = 03 00000255 00065280 : RGB(255,000,000), RGB(000,255,000)\n\n", c.uFile);
        ASSERT_TRUE(m_dir->Write(std::string(c.pszName) + ".QDA", szPage));
        ASSERT_TRUE(m_dir->Write("CQuote_clr.def", szClr));
        *QuotePageDefaultBlock(0, false) = Block(788, 1);   // no colours of the case before
        // The default block has to be reset before this open. Its entry 3 is RGB(3, 1, 2), so 255
        // and 65280 in the page can only have come from the colour file.
        HWND h = OpenPage(0, c.pszName);
        ASSERT_NE(h, nullptr);
        tdViewParamsRec* par = QuotePageParams(h);
        EXPECT_EQ(par->aText[3] == 255 && par->aBack[3] == 65280, c.bFileWins);
        // The stamp goes with the colours: the page takes over the file's stamp when the file wins
        // and keeps its own otherwise.
        EXPECT_EQ(static_cast<uint32_t>(par->nColorStamp), c.bFileWins ? c.uFile : c.uPage);
        ClosePage(h);
    }
}

TEST_F(QuotePageFiles, TheEqaReaderOfEveryVersion) {
    // An untagged file's row size has to follow from its length and count: 1056 bytes for 3 rows
    // gives 352. With 390-byte rows the size falls back to 400, and of the 780 bytes present only
    // one whole row can be read, hence just "B". Rows without a symbol are left out, and a count
    // of 1000000 yields only the row that is there.
    struct Case {
        const char* pszName;
        std::string bytes;
        int nResult, nVersion, nRowBytes;
        std::vector<std::string> symbols;
    } cases[] = {
        {"V0 400", Eqa(nullptr, 788, 2, 400, 40, {"IBM", "T"}), kEqaOk, 0, 400, {"IBM", "T"}},
        {"V0 352", Eqa(nullptr, 788, 3, 352, 40, {"A", "", "C"}), kEqaOk, 0, 352, {"A", "C"}},
        {"V0 360", Eqa(nullptr, 788, 1, 360, 40, {"B"}), kEqaOk, 0, 360, {"B"}},
        {"V0 384", Eqa(nullptr, 788, 2, 384, 40, {"B", "D"}), kEqaOk, 0, 384, {"B", "D"}},
        {"V0 odd size", Eqa(nullptr, 788, 2, 390, 40, {"B", "D"}), kEqaOk, 0, 400, {"B"}},
        {"V01", Eqa("V01", 788, 2, 416, 40, {"MSFT", "ORCL"}), kEqaOk, 1, 416, {"MSFT", "ORCL"}},
        {"V02", Eqa("V02", 788, 2, 264, 0, {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", "QQQ"}), kEqaOk, 2, 264,
         {"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", "QQQ"}},
        {"count past the rows", Eqa("V02", 788, 1000000, 264, 0, {"X"}), kEqaOk, 2, 264, {"X"}},
        {"negative count", Eqa("V01", 788, -3, 416, 40, {"X"}), kEqaOk, 1, 416, {}},
        {"bad word", Eqa("V02", 787, 1, 264, 0, {"X"}), kEqaBadBlock, 2, 0, {}},
        {"short block", std::string("V01\0abc", 7), kEqaBadBlock, 1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        PortfolioPageRows rows;
        EXPECT_EQ(c.nResult, ReadPortfolioPageBytes(c.bytes.data(), c.bytes.size(), &rows));
        // The version is checked for failed reads too: the tag is recognised before the block is
        // refused, so "V01" followed by three bytes still reports 1.
        EXPECT_EQ(c.nVersion, rows.nVersion);
        if (c.nResult == kEqaOk) {
            EXPECT_EQ(c.nRowBytes, rows.nRowBytes);
        }
        EXPECT_EQ(c.symbols, rows.symbols);
        // The two vectors run in parallel, quantities[i] belonging to symbols[i]. A row skipped
        // for want of a symbol must therefore be skipped in both.
        EXPECT_EQ(rows.symbols.size(), rows.quantities.size()) << "a share quantity for each symbol";
    }
    // The share quantity of each version's row: at 108 untagged, 120 after "V01", 88 after "V02".
    for (const auto& q : {std::make_pair(std::string(), 108), std::make_pair(std::string("V01"), 120),
                          std::make_pair(std::string("V02"), 88)}) {
        const int nRow = q.first.empty() ? 400 : q.first == "V01" ? 416 : 264;
        std::string bytes = Eqa(q.first.empty() ? nullptr : q.first.c_str(), 788, 1, nRow, q.first == "V02" ? 0 : 40, {"IBM"});
        const int32_t nShares = 250;
        // The single row ends the file, so it starts nRow bytes before the end and the share count
        // lies q.second bytes into it. For "V02" that is the file size minus 264 plus 88.
        memcpy(&bytes[bytes.size() - static_cast<size_t>(nRow) + static_cast<size_t>(q.second)], &nShares, 4);
        PortfolioPageRows r;
        ASSERT_EQ(kEqaOk, ReadPortfolioPageBytes(bytes.data(), bytes.size(), &r)) << q.first;
        ASSERT_EQ(1u, r.quantities.size()) << q.first;
        EXPECT_EQ(250, r.quantities[0]) << q.first;
    }
    PortfolioPageRows rows;
    EXPECT_EQ(kEqaNoFile, ReadPortfolioPageFile("missing.eqa", &rows));
}

TEST_F(QuotePageFiles, PortfolioPagesAndOtherPagesImportIntoAPage) {
    HWND h = OpenPage(1, "TARGET");
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(m_dir->Write("PORT.eqa", Eqa("V02", 788, 2, 264, 0, {"IBM", "MSFT"})));
    // Differs from PORT.eqa only in its version word, so the refusal below can't be due to the
    // rows.
    ASSERT_TRUE(m_dir->Write("BAD.eqa", Eqa("V02", 700, 2, 264, 0, {"IBM", "MSFT"})));
    {
        kdtest::ModalScript script;
        AnswerBox(script, "PORT.eqa");
        EXPECT_EQ(2, ImportPortfolioPageFile(QuotePageTable(h), "PORT.eqa"));
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(script.Notes, std::vector<std::string>{"2 rows imported"});
        // Searched over all panes, since the test doesn't fix which pane the imported rows go to.
        std::vector<std::string> all = AllSymbols(h);
        EXPECT_NE(std::find(all.begin(), all.end(), "IBM"), all.end());
        EXPECT_NE(std::find(all.begin(), all.end(), "MSFT"), all.end());
    }
    {
        kdtest::ModalScript script;
        AnswerBox(script, "Data Error");
        EXPECT_EQ(0, ImportPortfolioPageFile(QuotePageTable(h), "BAD.eqa"));
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(script.Notes, std::vector<std::string>{"Corrupt or Incompatible Portfolio Page"});
    }
    // A page imported into itself appends a copy of every row that has a symbol.
    tdWinTableRec* t = Table(h);
    // Removes the rows of the portfolio import, so the exact list expected after the self-import
    // holds nothing but this test's three rows and their copies.
    WtClearRows(t, 0);
    PutSymbol(h, 0, 0, "AA");
    PutSymbol(h, 0, 1, "");
    PutSymbol(h, 0, 2, "BB");
    g_pfnChooseImportPage = [](HWND, int nKind, char* pszOut, int cchOut) {
        EXPECT_EQ(nKind, 1);
        lstrcpynA(pszOut, "TARGET.QPA", cchOut);
        return true;
    };
    {
        kdtest::ModalScript script;
        AnswerBox(script, "TARGET");
        // The page is source and target at once. Three rows with one empty give two copies and
        // five rows in all; the appended rows must not be taken as further source rows, or the
        // import would go on copying its own output.
        ImportPageRows(h, 1, 0, nullptr);
        EXPECT_TRUE(script.Finished());
        // This text ends with a full stop and the portfolio import's does not; both are compared
        // exactly.
        EXPECT_EQ(script.Notes, std::vector<std::string>{"2 rows imported."});
    }
    EXPECT_EQ(PaneSymbols(h, 0), (std::vector<std::string>{"AA", "", "BB", "AA", "BB"}));
    // Another page, opened for the import and closed again.
    MakePageFile("EMPTY", 1);
    int nViews = RegisteredViewCount();
    g_pfnChooseImportPage = [](HWND, int, char* pszOut, int cchOut) {
        lstrcpynA(pszOut, "EMPTY.QPA", cchOut);
        return true;
    };
    {
        kdtest::ModalScript script;
        AnswerBox(script, "EMPTY");
        ImportPageRows(h, 1, 0, nullptr);
        // Lets pending messages run before the views are counted, so a source page whose closing
        // is still queued has gone by then.
        kdtest::PumpPending();
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(script.Notes, std::vector<std::string>{"0 rows imported."});
    }
    // The page opened as the source must not stay registered, even when it had no rows to give.
    EXPECT_EQ(RegisteredViewCount(), nViews);
    // The page menu's "Detailed Quote Page" and "Portfolio Page" items.
    static int s_nAsked = 0;
    // The weights tell the calls apart in one sum: 1 for the page chooser with the right kind, 100
    // for a wrong kind, 10 for the portfolio chooser. 11 means one correct call of each. The
    // counter is static because a lambda without captures can't reach a local variable.
    g_pfnChooseImportPage = [](HWND, int nKind, char* pszOut, int cchOut) {
        s_nAsked += nKind == 1 ? 1 : 100;
        lstrcpynA(pszOut, "", cchOut);
        return false;
    };
    g_pfnChooseImportPortfolio = [](HWND, char* pszOut, int cchOut) {
        s_nAsked += 10;
        lstrcpynA(pszOut, "", cchOut);
        return false;
    };
    EXPECT_EQ(1, HandleQuotePageCommand(QuotePageTable(h), 1840));
    EXPECT_EQ(1, HandleQuotePageCommand(QuotePageTable(h), 1850));
    EXPECT_EQ(s_nAsked, 11) << "cancelled choosers import nothing";
    EXPECT_EQ(PaneSymbols(h, 0).size(), 5u);
}

TEST_F(QuotePageFiles, CountPageRowsSetsThePlayFlags) {
    ASSERT_TRUE(m_dir->Write("PLAY.QDA", "[RorUru64]\r\nROWDATAIDF, 16052,\r\nROWDATA, IBM,\r\nROWDATA,  ,\r\n"
                                         "ROWDATA,   MSFT  ,\r\nROWDATA,\r\nrowdata, T,\r\n[End Of WinTable]\r\n"));
    // A missing file gives -1, which keeps it apart from a file that has no symbols.
    EXPECT_EQ(-1, CountPageRows("NOPE.QDA"));
    EXPECT_EQ("IBM", PageRowSymbol("ROWDATA, IBM,"));
    EXPECT_EQ("MSFT", PageRowSymbol("ROWDATA,   MSFT  ,"));
    // ROWDATAIDF begins with the same letters as ROWDATA. Matching the prefix alone would take the
    // column id 16052 for a symbol.
    EXPECT_EQ("", PageRowSymbol("ROWDATAIDF, 16052,"));
    // IBM and MSFT make up the two. The row with a blank symbol, the bare "ROWDATA," and the
    // lower-case "rowdata, T," must not be counted.
    EXPECT_EQ(2, CountPageRows("PLAY.QDA"));
    char sz[8] = "IBM";
    // Subscribing after the count leads to IBM's record, where the play flag set while counting
    // must still stand.
    int n = SubscribeSymbol(sz);
    ASSERT_GT(n, 0);
    EXPECT_EQ(1, QBuf[n].play);
}

} // namespace

// The page names a combo box lists: only names of up to 11 characters, and in the control bar's
// page box (104) a dotted name shown as account names are while that display is on.
TEST_F(QuotePageFiles, PageNamesForTheBoxesAndTheDottedNameDisplay) {
    // TECH and AC.DEMO fit the limit of 11 characters, TWELVECHARSX has 12 and is left out, and
    // DETAIL.QPA is a page of the other kind.
    for (const char* psz : {"TECH.QDA", "AC.DEMO.QDA", "TWELVECHARSX.QDA", "DETAIL.QPA"}) ASSERT_TRUE(m_dir->Write(psz, ""));
    HWND hHost = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(hHost, nullptr);
    for (int id : {104, 105})
        CreateWindowA("COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 10, 100, hHost,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    auto items = [&](int id) {
        std::vector<std::string> v;
        HWND h = GetDlgItem(hHost, id);
        for (int i = 0, n = (int)SendMessageA(h, CB_GETCOUNT, 0, 0); i < n; ++i) {
            char sz[64] = "";
            SendMessageA(h, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(sz));
            v.push_back(sz);
        }
        // The boxes are created without CBS_SORT, so the names are sorted here and the checks
        // don't depend on the order in which the directory lists the files.
        std::sort(v.begin(), v.end());
        return v;
    };
    SetDottedNameFlag(true);
    FillPageNameCombo(hHost, 104, 0);
    FillPageNameCombo(hHost, 105, 0);
    // The flag is global, so it is switched off as soon as both boxes are filled. The texts
    // already in them stay as they were written.
    SetDottedNameFlag(false);
    // The part after the dot comes first and the part before it follows in brackets, so AC.DEMO
    // reads DEMO(AC). Box 105, filled under the same flag, keeps the plain name.
    EXPECT_EQ(items(104), (std::vector<std::string>{"DEMO(AC)", "TECH"}));
    EXPECT_EQ(items(105), (std::vector<std::string>{"AC.DEMO", "TECH"}));
    // Filling the same box again must replace its list: two names are expected, not four.
    FillPageNameCombo(hHost, 104, 0);
    EXPECT_EQ(items(104), (std::vector<std::string>{"AC.DEMO", "TECH"})) << "the display off: names as they are";
    // Destroying the host takes both combo boxes with it, as they are its child windows.
    DestroyWindow(hHost);
}
