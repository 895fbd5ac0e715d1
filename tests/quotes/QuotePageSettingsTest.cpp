// Quote page settings and colours: the "[Condensed Quote]" section and the colour files byte for
// byte, the keys matched by containment, the colour time stamp past 2027, the colours applied
// to the page table, the two resets, Set as Default and the fonts and colours dialog's answers.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <stdio.h>
#include <string.h>

#include <string>

#include "QuoteTestHost.h"
#include "QuoteTestPage.h"
#include "support/WinTest.h"
#include "toolkit/ColorSetup.h"
#include "toolkit/ToolkitHost.h"

namespace {

using qtest::TestPage;

// The time that FixedClock hands out. SetUp gives it a fresh value before a test body runs, and a
// test assigns it again to choose the colour stamp its next write produces.
SYSTEMTIME g_clock;
void FixedClock(SYSTEMTIME* p) { *p = g_clock; }

// Fields not passed in, the day of the week and the milliseconds, stay zero.
SYSTEMTIME At(int y, int mo, int d, int h, int mi, int s)
{
    SYSTEMTIME st{};
    st.wYear = (WORD)y;
    st.wMonth = (WORD)mo;
    st.wDay = (WORD)d;
    st.wHour = (WORD)h;
    st.wMinute = (WORD)mi;
    st.wSecond = (WORD)s;
    return st;
}

// Sets colours and font and leaves the other fields alone, so a caller may set chart size or
// window state before or after. Three pairs differ, at 0, 3 and the last index 39, so a colour
// file written from this block has three "Color Index" lines. The base colour goes to text 0,
// which lets a test tell one block from another.
void FillBlock(tdViewParamsRec* p, COLORREF base)
{
    for (int e = 0; e < 40; ++e) p->aText[e] = p->aBack[e] = 0;   // equal pairs are not written
    p->aText[0] = base;
    p->aBack[0] = RGB(255, 255, 255);
    p->aText[3] = RGB(0, 0, 255);
    p->aBack[3] = RGB(1, 2, 3);
    p->aText[39] = RGB(10, 20, 30);
    p->aBack[39] = RGB(40, 50, 60);
    p->nFontHeight = -11;
    strcpy(p->szFace, "Arial");
    p->nBold = 1;
    p->nItalic = 0;
}

// Pins the global hooks and the user default blocks that the tests below share. The built-in
// blocks are not cleared here, so a test that relies on one fills it itself.
class QuoteSettingsTest : public kdtest::QuoteDesktop {
 protected:
    bool bSaving = false;
    void SetUp() override
    {
        QuoteDesktop::SetUp();
        // With the clock pinned, a written stamp is an exact number that can be compared as text.
        SetColorStampClock(FixedClock);
        g_clock = At(2026, 12, 17, 20, 30, 5);
        g_Host.pfnSavingLayout = nullptr;
        *QuotePageDefaultBlock(0, false) = tdViewParamsRec{};
        *QuotePageDefaultBlock(1, false) = tdViewParamsRec{};
    }
    void TearDown() override
    {
        SetColorStampClock(nullptr);
        SetColorSetupStandIn(nullptr);
        QuoteDesktop::TearDown();
    }
};

TEST_F(QuoteSettingsTest, SectionLinesByteForByte)
{
    TestPage page(0);
    // The page's own tab strip, emptied: its tabs are written below.
    HWND hTabs = GetDlgItem(page.hPage, IDC_QP_TABS);
    ASSERT_NE(nullptr, hTabs);
    SendMessageA(hTabs, TCM_DELETEALLITEMS, 0, 0);
    page.params.nChartPosition = 1;
    page.params.nChartSize = 48000;
    // Held in a signed 32-bit field this is -1294967296, so a signed format would put a minus sign
    // in the file.
    page.params.nColorStamp = (int32_t)3000000000u;   // past the signed range: written unsigned
    page.params.nShowState = 61472;                   // minimised: the rectangle is kept
    page.settings.nLeft = 10;
    page.settings.nTop = 20;
    page.settings.nWidth = 650;
    page.settings.nHeight = 350;
    // The current and the saved group differ on purpose: 65 or 66 in a file shows which of the two
    // was written.
    page.settings.nLinkGroup = 65;
    page.settings.nSavedLinkGroup = 66;
    // The last argument chooses between the full section and the short one, which has just the
    // header and the bottom tabs. The link group depends on the file name, hence the same page
    // written under two names.
    WriteQuotePageSettings(page.hPage, "page.qpa", true);
    WriteQuotePageSettings(page.hPage, "CQuote.def", true);
    WriteQuotePageSettings(page.hPage, "short.qpa", false);
    // The key names are padded so that the equals signs line up. The reader looks for the padded
    // text, so the blanks are part of the format.
    const std::string head = "[Condensed Quote]\r\n"
                             "Chart Position    = 1\r\n"
                             "Chart Size        = 48000\r\n"
                             "Window X Position = 10\r\n"
                             "Window Y Position = 20\r\n"
                             "Window Width      = 650\r\n"
                             "Window Height     = 350\r\n";
    const std::string tail = "Color Time Stamp  = 3000000000\r\nBottom Tabs = \r\n";
    // Page files carry the saved link group, the default settings files the current one.
    EXPECT_EQ(head + "Link to Group     = 66\r\n" + tail, m_dir->Read("page.qpa"));
    EXPECT_EQ(head + "Link to Group     = 65\r\n" + tail, m_dir->Read("CQuote.def"));
    EXPECT_EQ("[Condensed Quote]\r\nBottom Tabs = \r\n", m_dir->Read("short.qpa"));
    // While the frame saves a layout the current group is written and becomes the saved one.
    g_Host.pfnSavingLayout = [] { return true; };
    // Saving a layout also changes the page: group 65 replaces the saved 66 in memory, so a later
    // page file would carry 65 as well.
    WriteQuotePageSettings(page.hPage, "layout.qpa", true);
    g_Host.pfnSavingLayout = nullptr;
    EXPECT_EQ(head + "Link to Group     = 65\r\n" + tail, m_dir->Read("layout.qpa"));
    EXPECT_EQ(65, page.settings.nSavedLinkGroup);
    // The bottom tabs' texts, each with a comma after it; an empty text is skipped.
    const char* apszTabs[] = {"Tech", "", "Banks"};
    for (int i = 0; i < 3; ++i) {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(apszTabs[i]);
        SendMessageA(hTabs, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
    // The short form is enough here, since the tab line is written with either value of the last
    // argument.
    WriteQuotePageSettings(page.hPage, "tabs.qpa", false);
    EXPECT_EQ("[Condensed Quote]\r\nBottom Tabs = Tech,Banks,\r\n", m_dir->Read("tabs.qpa"));
    // Emptied again so that the appended section below ends in the same bare tab line as the first
    // one.
    SendMessageA(hTabs, TCM_DELETEALLITEMS, 0, 0);
    // The section appends: a second write leaves the first.
    WriteQuotePageSettings(page.hPage, "short.qpa", false);
    EXPECT_EQ("[Condensed Quote]\r\nBottom Tabs = \r\n[Condensed Quote]\r\nBottom Tabs = \r\n", m_dir->Read("short.qpa"));
}

// A line counts when it contains the padded key text, and the mask passed to the reader picks
// which keys are taken over.
TEST_F(QuoteSettingsTest, KeysMatchByContainment)
{
    TestPage page(1);
    // The values are chosen so that a wrong match shows. If the one-blank "Chart Size = 7" were
    // taken, it would overwrite 25000, as it comes later. The last two lines carry no value and
    // must not turn the position 2 or the width 633 into 0.
    ASSERT_TRUE(m_dir->Write("keys.qpa", "Chart Size        = 11\r\n"   // before the section: ignored
                                      "[Condensed Quote]\r\n"
                                      "Chart Size        = 25000\r\n"
                                      "Chart Size = 7\r\n"             // one blank: no key
                                      "Chart Position    = 2\r\n"
                                      "Window X Position = 31\r\n"
                                      "Window Y Position = 32\r\n"
                                      "Window Width      = 633\r\n"
                                      "Window Height     = 344\r\n"
                                      "Link to Group     = 67\r\n"
                                      "Color Time Stamp  = 4287835959\r\n"
                                      "Bold Index       = 1\r\n"
                                      "Italic Index     = 1\r\n"
                                      "Color Index      = 07 00255 65280 : RGB(255,000,000), RGB(000,255,000)\r\n"
                                      "Color Index      = 45 1 2\r\n"
                                      "Color Index      = -1 1 2\r\n"
                                      "Chart Position\r\n"              // no value: skipped
                                      "Window Width =\r\n"));
    // Starts pair 7 at a value that is in neither column of the file, so 255 and 65280 below can
    // only come from the line read.
    page.params.aText[7] = page.params.aBack[7] = 9;
    ReadQuotePageSettings(page.hPage, "keys.qpa", 0x2);   // chart size only
    EXPECT_EQ(25000, page.params.nChartSize);
    // The file has position 2, but the mask left that key out, so the page keeps its 0.
    EXPECT_EQ(0, page.params.nChartPosition);
    // The mask works out to 0x1FFF, which is the thirteen lowest bits with 0x2000 taken out.
    ReadQuotePageSettings(page.hPage, "keys.qpa", 0x3FFF & ~0x2000u);
    EXPECT_EQ(2, page.params.nChartPosition);
    EXPECT_EQ(31, page.settings.nLeft);
    EXPECT_EQ(32, page.settings.nTop);
    EXPECT_EQ(633, page.settings.nWidth);
    EXPECT_EQ(344, page.settings.nHeight);
    EXPECT_EQ(67, page.settings.nLinkGroup);
    // A single "Link to Group" line feeds both the current and the saved group.
    EXPECT_EQ(67, page.settings.nSavedLinkGroup);
    EXPECT_EQ(4287835959u, (uint32_t)page.params.nColorStamp);
    EXPECT_EQ(1, page.params.nBold);
    EXPECT_EQ(1, page.params.nItalic);
    EXPECT_EQ(255u, page.params.aText[7]);
    EXPECT_EQ(65280u, page.params.aBack[7]);
    // Entry 45 (and -1) lie outside the 40 pairs: nothing beyond the block changes.
    tdViewParamsRec before = page.params;
    ReadQuotePageSettings(page.hPage, "keys.qpa", 0x4);
    EXPECT_EQ(0, memcmp(&before, &page.params, sizeof before));
    // A missing file leaves everything as it was.
    ReadQuotePageSettings(page.hPage, "none.qpa", 0x3FFF);
    EXPECT_EQ(0, memcmp(&before, &page.params, sizeof before));
}

// Writes with one page and reads with another, so the values can't be left over from the writer.
TEST_F(QuoteSettingsTest, WrittenSectionReadsBack)
{
    TestPage a(0), b(0);
    a.params.nChartPosition = 2;
    a.params.nChartSize = 33000;
    a.params.nShowState = 61488;
    a.settings.nLeft = 5;
    a.settings.nTop = 6;
    a.settings.nWidth = 700;
    a.settings.nHeight = 400;
    // The saved group goes into a page file, and the reader hands it to the other page as its
    // current group, 68 below.
    a.settings.nSavedLinkGroup = 68;
    WriteQuotePageSettings(a.hPage, "a.qpa", true);
    ReadQuotePageSettings(b.hPage, "a.qpa", 0x1933);
    EXPECT_EQ(2, b.params.nChartPosition);
    EXPECT_EQ(33000, b.params.nChartSize);
    EXPECT_EQ(5, b.settings.nLeft);
    EXPECT_EQ(6, b.settings.nTop);
    EXPECT_EQ(700, b.settings.nWidth);
    EXPECT_EQ(400, b.settings.nHeight);
    EXPECT_EQ(68, b.settings.nLinkGroup);
    // A restored page captures its window rectangle before the window keys are written.
    g_Host.bFreeWindows = true;
    a.params.nShowState = 61728;
    // The rectangle differs from the 5, 6, 700, 400 set above, so the checks show that the write
    // took it from the window itself and stored it in the settings before writing the lines.
    MoveWindow(a.hPage, 15, 25, 640, 330, FALSE);
    WriteQuotePageSettings(a.hPage, "restored.qpa", true);
    // Put back at once, as the host record is global.
    g_Host.bFreeWindows = false;
    EXPECT_EQ(15, a.settings.nLeft);
    EXPECT_EQ(25, a.settings.nTop);
    EXPECT_EQ(640, a.settings.nWidth);
    EXPECT_EQ(330, a.settings.nHeight);
    EXPECT_NE(std::string::npos, m_dir->Read("restored.qpa").find("Window X Position = 15\r\nWindow Y Position = 25\r\n"
                                                                  "Window Width      = 640\r\nWindow Height     = 330\r\n"));
}

// The expected stamps are (year - 2006) * 100000000 + hour of the year * 10000 + minute * 100 +
// second. For 17 December 2026, 20:30:05, that is 20 * 100000000 + 8420 * 10000 + 3005 =
// 2084203005. The part below the year reaches 87835959 at most, so a new year gives a larger
// stamp. The end of 2048 still fits 32 unsigned bits; 2049 would start at 4300000000, above the
// limit of 4294967295.
TEST_F(QuoteSettingsTest, ColorStampsIncreasePast2027To2048)
{
    struct Case {
        SYSTEMTIME st;
        uint32_t u;
    } k[] = {
        {At(2006, 1, 1, 0, 0, 0), 0u},
        {At(2026, 1, 1, 0, 0, 1), 2000000001u},
        {At(2026, 12, 17, 20, 30, 5), 2084203005u},    // day 350: hour 8420
        {At(2027, 7, 17, 21, 0, 0), 2147490000u},      // past the largest signed number
        {At(2027, 12, 31, 23, 59, 59), 2187595959u},
        {At(2028, 12, 31, 23, 59, 59), 2287835959u},   // a leap year: hour 8783
        {At(2048, 12, 31, 23, 59, 59), 4287835959u},
    };
    uint32_t uLast = 0;
    for (size_t i = 0; i < sizeof k / sizeof k[0]; ++i) {
        EXPECT_EQ(k[i].u, ColorTimeStampOf(k[i].st)) << i;
        // The first case has nothing before it, and its stamp 0 is not greater than the starting
        // 0.
        if (i) {
            EXPECT_GT(ColorTimeStampOf(k[i].st), uLast) << i;
        }
        uLast = ColorTimeStampOf(k[i].st);
    }
    g_clock = At(2027, 12, 31, 23, 59, 59);
    EXPECT_EQ(2187595959u, MakeColorTimeStamp());
    // Read unsigned: old stamps keep their order below the new ones; nothing wraps.
    EXPECT_EQ(2087835959u, ParseColorTimeStamp(" 2087835959"));
    EXPECT_LT(ParseColorTimeStamp("2087835959"), ParseColorTimeStamp("2187595959"));
    EXPECT_EQ(4287835959u, ParseColorTimeStamp("4287835959"));
    // Too large a number is held at the maximum instead of wrapping round to a small,
    // older-looking stamp.
    EXPECT_EQ(0xFFFFFFFFu, ParseColorTimeStamp("99999999999"));
    // Taken as unsigned without a check, -5 would become 4294967291 and rank above the stamps in
    // the table.
    EXPECT_EQ(0u, ParseColorTimeStamp("-5"));
    EXPECT_EQ(0u, ParseColorTimeStamp(""));
}

// Writing a kind's colour file also hands the block to the open pages of that kind and to its user
// default block. Pages of the other kind and their file stay untouched.
TEST_F(QuoteSettingsTest, ColorFileLinesAndAllCondensedLeavesDetailed)
{
    TestPage c1(0), c2(0), d(1);
    tdViewParamsRec block{};
    FillBlock(&block, RGB(255, 0, 0));
    // Differs from the 40000 given to a page below, so a chart size copied along with the colours
    // would be noticed.
    block.nChartSize = 12345;
    FillBlock(&d.params, RGB(1, 1, 1));
    // The detailed page gets colours of its own first, so the comparison at the end has something
    // to lose.
    const tdViewParamsRec detailedBefore = d.params;
    g_clock = At(2048, 12, 31, 23, 59, 59);
    WriteQuotePageColorFile(&block, 0);
    // A colour is written twice, as a decimal COLORREF and as its parts. Red is the lowest byte:
    // RGB(10,20,30) is 10 + 20 * 256 + 30 * 65536 = 1971210. The indexes jump from 00 to 03 to 39
    // because equal pairs are left out.
    EXPECT_EQ("[Condensed Quote]\r\n"
              "Color Time Stamp = 4287835959\r\n"
              "Bold Index       = 1\r\n"
              "Italic Index     = 0\r\n"
              "Color Index      = 00 00000255 16777215 : RGB(255,000,000), RGB(255,255,255)\r\n"
              "Color Index      = 03 16711680 00197121 : RGB(000,000,255), RGB(001,002,003)\r\n"
              "Color Index      = 39 01971210 03945000 : RGB(010,020,030), RGB(040,050,060)\r\n"
              "\r\n",
              m_dir->Read("CQuote_clr.def"));
    EXPECT_FALSE(m_dir->Exists("DQuote_clr.def"));
    // No temporary file may remain beside the finished one.
    EXPECT_FALSE(m_dir->Exists("CQuote_clr.def.tmp"));
    c2.params.nChartPosition = 2;
    c2.params.nChartSize = 40000;
    QuotePageDefaultBlock(0, false)->nLastWindow = 777;
    // Written a second time because the chart values and the last window were set after the first
    // write; this pass has to leave them alone.
    WriteQuotePageColorFile(&block, 0);
    // The other pages keep their own chart; the default block its last window.
    EXPECT_EQ(2, c2.params.nChartPosition);
    EXPECT_EQ(40000, c2.params.nChartSize);
    EXPECT_EQ(777, QuotePageDefaultBlock(0, false)->nLastWindow);
    for (TestPage* p : {&c1, &c2}) {
        EXPECT_EQ(4287835959u, (uint32_t)p->params.nColorStamp);
        EXPECT_EQ(RGB(255, 0, 0), p->params.aText[0]);
        // The table is checked as well as the block, since a page shows the new colours only once
        // its table has them.
        EXPECT_EQ((int)RGB(255, 0, 0), WtGetColorIndexColor(p->t, 0, 0));
    }
    EXPECT_EQ(0, memcmp(&detailedBefore, &d.params, sizeof detailedBefore));
    EXPECT_EQ(RGB(255, 0, 0), QuotePageDefaultBlock(0, false)->aText[0]);
    // The colour file reads back through the section reader.
    TestPage fresh(0);
    ReadQuotePageSettings(fresh.hPage, "CQuote_clr.def", 0xC);
    EXPECT_EQ(4287835959u, (uint32_t)fresh.params.nColorStamp);
    EXPECT_EQ(RGB(10, 20, 30), fresh.params.aText[39]);
    EXPECT_EQ(RGB(40, 50, 60), fresh.params.aBack[39]);
}

// Line n of the names file names colour entry n, with a number after the colon. The colours
// themselves come from the block.
TEST_F(QuoteSettingsTest, ColorsGoToTheTableWithNamesFromQcolorsTab)
{
    ASSERT_TRUE(m_dir->Write("qcolors.tab", "Table Defaults : 1\nPos Price Changes(Sym/Exch) :18\nNo Colon Here\n"));
    TestPage page(0);
    tdViewParamsRec block{};
    FillBlock(&block, RGB(9, 8, 7));
    block.aText[4] = RGB(1, 2, 3);     // grid
    block.aText[5] = RGB(4, 5, 6);     // focus rectangle
    block.aText[21] = RGB(7, 8, 9);    // highlight
    block.aBack[21] = RGB(10, 11, 12);
    ASSERT_EQ(0, ApplyQuotePageColors(page.hPage, &block));
    tdWtColorIndexRec e;
    ASSERT_EQ(0, WtGetColorIndex(page.t, 0, &e));
    EXPECT_STREQ("Table Defaults", e.name);
    EXPECT_EQ(1, e.value);
    EXPECT_EQ(RGB(9, 8, 7), e.text);
    ASSERT_EQ(0, WtGetColorIndex(page.t, 1, &e));
    EXPECT_STREQ("Pos Price Changes(Sym/Exch)", e.name);
    EXPECT_EQ(18, e.value);
    ASSERT_EQ(0, WtGetColorIndex(page.t, 2, &e));
    EXPECT_STREQ("No Colon Here", e.name);
    // A line without a colon keeps its whole text as the name and repeats the number of the line
    // before it, here 18.
    EXPECT_EQ(18, e.value);
    ASSERT_EQ(0, WtGetColorIndex(page.t, 3, &e));
    // The file has three lines, so the fourth entry gets an empty name.
    EXPECT_STREQ("", e.name);
    COLORREF pair[2];
    WtGetColorPair(page.t, WT_COLOR_GRID, pair);
    // For the grid and the focus rectangle just the text colour of the block entry is checked; the
    // highlight below uses both halves of its pair.
    EXPECT_EQ(RGB(1, 2, 3), pair[0]);
    WtGetColorPair(page.t, WT_COLOR_FOCUSRECT, pair);
    EXPECT_EQ(RGB(4, 5, 6), pair[0]);
    WtGetColorPair(page.t, WT_COLOR_HIGHLIGHT, pair);
    EXPECT_EQ(RGB(7, 8, 9), pair[0]);
    EXPECT_EQ(RGB(10, 11, 12), pair[1]);
    EXPECT_EQ(-11, page.t->logFont.lfHeight);
    // The block holds bold as 0 or 1, and applying it turns the 1 into a font weight.
    EXPECT_EQ(FW_BOLD, page.t->logFont.lfWeight);
    EXPECT_STREQ("Arial", page.t->logFont.lfFaceName);
    // Without a block the page takes its kind's default block.
    ASSERT_EQ(0, ApplyQuotePageColors(page.hPage, nullptr));
    EXPECT_EQ(0, memcmp(QuotePageDefaultBlock(0, false), &page.params, sizeof page.params));
}

TEST_F(QuoteSettingsTest, BuiltInTableOfTwentyTwoEntries)
{
    int n = 0;
    const QuoteColorEntry* e = GetQuoteColorTable(&n);
    ASSERT_EQ(22, n);
    // The count pointer may be null, and the same table comes back on both calls.
    EXPECT_EQ(e, GetQuoteColorTable(nullptr));
    EXPECT_STREQ("Table Defaults", e[0].szName);
    EXPECT_EQ(RGB(255, 0, 0), e[0].crText);
    EXPECT_STREQ("Last Down", e[10].szName);
    EXPECT_EQ(e[9].crText, e[10].crText);   // "Last Down" green like "Last Up"
    EXPECT_EQ(2u, e[4].uFlags);
    EXPECT_EQ(2u, e[21].uFlags);
    EXPECT_EQ(16, e[20].nId);
    EXPECT_EQ(RGB(31, 227, 103), e[19].crBack);
}

// Follows two default blocks of a kind: the built-in one, asked for with true, and the
// user-defined one, asked for with false. Red 200, blue 200 and green 99 mark built-in, user and
// page colours, so a check tells where a value came from.
TEST_F(QuoteSettingsTest, BothResetsAndSetAsDefault)
{
    tdViewParamsRec* pBuiltIn = QuotePageDefaultBlock(0, true);
    FillBlock(pBuiltIn, RGB(200, 0, 0));
    pBuiltIn->nChartSize = 48000;
    // A page set up its own way becomes the user-defined default.
    TestPage a(0);
    FillBlock(&a.params, RGB(0, 0, 200));
    a.params.nChartSize = 30000;
    a.params.nChartPosition = 1;
    a.params.nShowState = 61472;
    a.settings.nWidth = 640;
    ASSERT_EQ(0, ApplyQuotePageColors(a.hPage, &a.params));
    // Puts the page's colours and settings into the defaults file of its kind. The second reset
    // below depends on this having run.
    ASSERT_EQ(0, SaveQuotePageAsDefault(a.hPage));
    std::string def = m_dir->Read("CQuote.def");
    EXPECT_NE(std::string::npos, def.find("[RorUru64]"));
    EXPECT_NE(std::string::npos, def.find("[Condensed Quote]\r\nChart Position    = 1\r\nChart Size        = 30000\r\n"));
    EXPECT_FALSE(m_dir->Exists("DQuote.def"));

    TestPage b(0);
    FillBlock(&b.params, RGB(0, 99, 0));
    b.params.nChartSize = 20000;
    ASSERT_EQ(0, ResetQuotePageDefaults(b.hPage, true));   // "Original Defs"
    EXPECT_EQ(RGB(200, 0, 0), b.params.aText[0]);
    EXPECT_EQ(48000, b.params.nChartSize);
    EXPECT_EQ((int)RGB(200, 0, 0), WtGetColorIndexColor(b.t, 0, 0));

    ASSERT_EQ(0, ResetQuotePageDefaults(b.hPage, false));  // "User Defined"
    EXPECT_EQ(RGB(0, 0, 200), b.params.aText[0]);
    EXPECT_EQ((int)RGB(0, 0, 200), WtGetColorIndexColor(b.t, 0, 0));
    EXPECT_EQ(30000, b.params.nChartSize);
    EXPECT_EQ(1, b.params.nChartPosition);
    // Width 640 was set in page a's settings, not in its block, so the user reset brings back
    // window settings as well as colours.
    EXPECT_EQ(640, b.settings.nWidth);
    EXPECT_EQ(-11, b.t->logFont.lfHeight);

    TestPage none(1);   // no "DQuote.def": the built-in block of the kind stays
    // Filled after the page was made, so the reset has to fetch the block when it is called.
    FillBlock(QuotePageDefaultBlock(1, true), RGB(5, 5, 5));
    ASSERT_EQ(0, ResetQuotePageDefaults(none.hPage, false));
    EXPECT_EQ(RGB(5, 5, 5), none.params.aText[0]);
    EXPECT_EQ(-1, ResetQuotePageDefaults(nullptr, true));
}

// The dialog's two versions: the palette switches to the classic one, which answers OK with
// "Apply to All Condensed Quote Windows" ticked and a new colour.
int g_nCalls;
// The caption is copied here so that the test can check it after the dialog call has returned.
char g_szCaption[128];
// Called in place of the real dialog. Version 0 returns 11046, on which the caller sets
// UseClassicColorDialog and asks again; the other version edits the record as a user would and
// returns 1 for OK.
int DialogAnswer(int nVersion, HWND, tdColorSetupRec* r)
{
    ++g_nCalls;
    snprintf(g_szCaption, sizeof g_szCaption, "%s", r->szCaption);
    if (nVersion == 0) return 11046;
    EXPECT_STREQ("qcolors.tab", r->szItemFile);
    EXPECT_STREQ("Apply to All Condensed Quote Windows", r->aszOptionLabel[0]);
    EXPECT_STREQ("Apply to All Detailed Quote Windows", r->aszOptionLabel[1]);
    EXPECT_STREQ("MS Sans Serif", r->pParams->szFace);
    EXPECT_EQ(-9, r->pParams->nFontHeight);
    r->pParams->aText[2] = RGB(1, 2, 3);
    // Ticks the first option, the condensed one. The detailed option is left as it came.
    r->anOptionState[0] = 1;
    return 1;
}

// The dialog is opened from a detailed page while the condensed option is ticked. The page that
// asked takes the new colour, and so do the condensed pages, but just the condensed file is
// written.
TEST_F(QuoteSettingsTest, ColorsDialogAppliesAndWritesTheCondensedFile)
{
    TestPage d(1), other(0);
    // Starts from the palette version, so the first call is turned down and the second accepted,
    // which makes the two calls counted below.
    UseClassicColorDialog = 0;
    SetColorSetupStandIn(DialogAnswer);
    g_nCalls = 0;
    ShowQuotePageColors(d.hPage);
    EXPECT_EQ(2, g_nCalls);
    EXPECT_STREQ("Detailed Quote: Setup Fonts and Colors", g_szCaption);
    EXPECT_EQ(1, UseClassicColorDialog);
    EXPECT_EQ(RGB(1, 2, 3), d.params.aText[2]);
    EXPECT_EQ(RGB(1, 2, 3), other.params.aText[2]);
    EXPECT_TRUE(m_dir->Exists("CQuote_clr.def"));
    EXPECT_FALSE(m_dir->Exists("DQuote_clr.def"));
    // Cancel changes nothing.
    SetColorSetupStandIn([](int, HWND, tdColorSetupRec* r) { r->pParams->aText[2] = 0; return 0; });
    ShowQuotePageColors(d.hPage);
    EXPECT_EQ(RGB(1, 2, 3), d.params.aText[2]);
    // This switch is global and was left at 1 by the first call; 0 lets a later test begin with
    // the palette version again.
    UseClassicColorDialog = 0;
}

} // namespace
