// Quote page table events: typing, emptying and pasting symbols keep one quote subscription per
// row; Symbol Lookup's replacement; "#OPEN" sections following the (stand-in) portfolio's open
// positions, opened and closed positions, deleting the "v" marker; the News click and its one
// story request, Level II on a double click; the link group's hand-off; the popup menu.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "QuoteTestHost.h"
#include "QuoteTestPage.h"
#include "support/WinTest.h"
#include "toolkit/ToolkitHost.h"

namespace {

using qtest::TestPage;
using Rows = std::vector<std::string>;

bool g_bPortfolioOpen;
// The Portfolio window's open positions as its table would list them; opening and closing one
// tells the quote pages as the portfolio does (1068, 1069).
std::vector<std::string> g_positions;
void OpenPosition(const char* psz)
{
    g_positions.push_back(psz);
    BroadcastPositionToQuotePages(1068, psz);
}
void ClosePosition(const char* psz)
{
    for (auto it = g_positions.begin(); it != g_positions.end(); ++it)
        if (*it == psz) {
            g_positions.erase(it);
            BroadcastPositionToQuotePages(1069, psz);
            return;
        }
}
void RebuildOpenPositionSections()
{
    BroadcastPositionToQuotePages(1025, nullptr);
    BroadcastPositionToQuotePages(1026, nullptr);
}
std::vector<std::string> g_stories;
std::vector<std::string> g_handoffs;

void InstallHost()
{
    g_Host.pfnOpenPositionCount = [] { return g_bPortfolioOpen ? static_cast<int>(g_positions.size()) : -1; };
    g_Host.pfnOpenPositionSymbol = [](int i, char* psz) {
        if (i < 0 || i >= static_cast<int>(g_positions.size())) return false;
        snprintf(psz, 32, "%.31s", g_positions[static_cast<size_t>(i)].c_str());
        return true;
    };
    g_Host.pfnRequestNewsStory = [](const char* pId) {
        g_stories.emplace_back(pId, strnlen(pId, 64));
        return 1;
    };
    g_Host.pfnSetLetterTimer = [](const char* psz, char c) { g_handoffs.push_back(std::string(1, c) + ":" + psz); };
}

class QuoteEventsTest : public kdtest::QuoteDesktop {
 protected:
    ToolkitHost hostBefore;
    void SetUp() override
    {
        QuoteDesktop::SetUp();
        hostBefore = g_Host;
        static bool bTable = false;
        if (!bTable) {
            ASSERT_EQ(0, InitSymbolTable());
        }
        bTable = true;
        InstallHost();
        g_positions.clear();
        g_bPortfolioOpen = true;
        g_stories.clear();
        g_handoffs.clear();
    }
    void TearDown() override
    {
        g_Host = hostBefore;
        QuoteDesktop::TearDown();
    }
};

const Rows kSection = {"v Open Positions v", "^ Open Positions ^"};

TEST_F(QuoteEventsTest, TypingSubscribesAndEmptyingClearsTheRow)
{
    TestPage page(0);
    page.AddRows({"", ""});
    page.Type(0, "IBM");
    EXPECT_EQ((Rows{"IBM", ""}), page.Symbols());
    int nIbm = page.Subscribed("IBM");
    EXPECT_GT(nIbm, 0);
    EXPECT_EQ(nIbm, LookupSymbolIndex("IBM", 0));
    // A quote cell of the row, then another symbol typed over it: the old subscription and the
    // old cells go.
    float fLast = 101.5f;
    WtSetCellValue(page.t, 0, page.RowAt(0), qtest::COL_LAST, &fLast, sizeof fLast);
    page.Type(0, "MSFT");
    EXPECT_EQ(-1, page.Subscribed("IBM"));
    EXPECT_GT(page.Subscribed("MSFT"), 0);
    uint8_t row[qtest::ROW_BYTES];
    WtReadRow(page.t, 0, page.RowAt(0), row);
    float fRead;
    memcpy(&fRead, row + qtest::OFF_LAST, sizeof fRead);
    EXPECT_EQ(0.0f, fRead);
    // Emptying the cell drops the subscription and leaves a blank row.
    page.Type(0, "");
    EXPECT_EQ(-1, page.Subscribed("MSFT"));
    WtReadRow(page.t, 0, page.RowAt(0), row);
    uint8_t zero[qtest::ROW_BYTES] = {};
    EXPECT_EQ(0, memcmp(row, zero, sizeof row));
}

TEST_F(QuoteEventsTest, PastingResubscribesTheWholeTable)
{
    TestPage page(1);
    page.AddRows({"OLD", ""});
    ResubscribeQuotePage(page.hTable, false);
    EXPECT_GT(page.Subscribed("OLD"), 0);
    tdWtCellPos cell = {0, 1, qtest::COL_SYMBOL};
    WtMoveFocus(page.t, &cell);
    ASSERT_EQ(0, WtPasteText(page.t, "AAPL\r\nGOOG\r\n", 16052));
    EXPECT_EQ((Rows{"OLD", "AAPL", "GOOG"}), page.Symbols());
    for (const char* psz : {"OLD", "AAPL", "GOOG"}) EXPECT_GT(page.Subscribed(psz), 0) << psz;
    // One subscription per row: a second resubscription does not add any.
    int nBefore = 0, nAfter = 0;
    for (int e = 1; e <= g_nQuoteSubCount; ++e) nBefore += g_pQuoteSubs[e].user == (intptr_t)page.hTable;
    ResubscribeQuotePage(page.hTable, true);
    for (int e = 1; e <= g_nQuoteSubCount; ++e) nAfter += g_pQuoteSubs[e].user == (intptr_t)page.hTable;
    EXPECT_EQ(3, nBefore);
    EXPECT_EQ(3, nAfter);
}

TEST_F(QuoteEventsTest, SymbolLookupReplacesTheEventRow)
{
    TestPage page(0);
    page.AddRows({"IBM", "DELL"});
    ResubscribeQuotePage(page.hTable, false);
    page.t->eventCell = {0, page.RowAt(1), qtest::COL_SYMBOL};
    ReplaceEventRowSymbol(page.hTable, "HPQ");
    EXPECT_EQ((Rows{"IBM", "HPQ"}), page.Symbols());
    EXPECT_EQ(-1, page.Subscribed("DELL"));
    EXPECT_GT(page.Subscribed("HPQ"), 0);
    EXPECT_EQ(WT_RS_TITLE, WtGetRowState(page.t, WtGetPane(page.t, 0), page.RowAt(1))->state);
}

TEST_F(QuoteEventsTest, OpenSectionFollowsThePortfolio)
{
    OpenPosition("AAA");
    OpenPosition("BBB");
    TestPage page(0), other(1);
    page.AddRows({"X", "", "Y"});
    other.AddRows({"Z"});
    page.Type(1, "#OPEN");
    EXPECT_EQ((Rows{"X", kSection[0], "AAA", "BBB", kSection[1], "Y"}), page.Symbols());
    EXPECT_EQ(WT_RS_TITLE, WtGetRowState(page.t, WtGetPane(page.t, 0), page.RowAt(1))->state);
    EXPECT_GT(page.Subscribed("AAA"), 0);
    EXPECT_GT(page.Subscribed("BBB"), 0);
    // 1068: a position opened goes directly below "v" of every page with a section.
    OpenPosition("CCC");
    EXPECT_EQ((Rows{"X", kSection[0], "CCC", "AAA", "BBB", kSection[1], "Y"}), page.Symbols());
    EXPECT_EQ((Rows{"Z"}), other.Symbols());
    // 1069: only the section is searched; the trader's own "Y" below "^" stays.
    ClosePosition("AAA");
    BroadcastPositionToQuotePages(1069, "Y");
    EXPECT_EQ((Rows{"X", kSection[0], "CCC", "BBB", kSection[1], "Y"}), page.Symbols());
    EXPECT_EQ(-1, page.Subscribed("AAA"));
    // 1025 then 1026 rebuild the section in the portfolio's order.
    RebuildOpenPositionSections();
    EXPECT_EQ((Rows{"X", kSection[0], "BBB", "CCC", kSection[1], "Y"}), page.Symbols());
}

TEST_F(QuoteEventsTest, DeletingTheTopMarkerRemovesAWholeSection)
{
    OpenPosition("AAA");
    OpenPosition("BBB");
    TestPage page(0);
    page.AddRows({""});
    page.Type(0, "#OPEN");
    page.AddRows({"Y"});
    ASSERT_EQ((Rows{kSection[0], "AAA", "BBB", kSection[1], "Y"}), page.Symbols());
    ASSERT_GE(WtDeleteRow(page.t, 0, page.RowAt(0)), 0);
    EXPECT_EQ((Rows{"Y"}), page.Symbols());
    EXPECT_EQ(-1, page.Subscribed("AAA"));
    EXPECT_EQ(-1, page.Subscribed("BBB"));

    // Without the portfolio window the section stays empty and only the marker row goes.
    g_bPortfolioOpen = false;
    TestPage bare(0);
    bare.AddRows({""});
    bare.Type(0, "#OPEN");
    ASSERT_EQ(kSection, bare.Symbols());
    ASSERT_GE(WtDeleteRow(bare.t, 0, bare.RowAt(0)), 0);
    EXPECT_EQ((Rows{kSection[1]}), bare.Symbols());
}

TEST_F(QuoteEventsTest, NewsClickRequestsItsStoryOnce)
{
    TestPage page(0);
    page.AddRows({"IBM", "DELL"});
    uint8_t row[qtest::ROW_BYTES] = {};
    WtReadRow(page.t, 0, page.RowAt(0), row);
    memcpy(row + qtest::OFF_NEWS, "T", 2);
    memcpy(row + qtest::OFF_STORY, "STORY-0042", 11);
    WtWriteRow(page.t, 0, page.RowAt(0), row);
    const tdWtCellPos news = {0, page.RowAt(0), qtest::COL_NEWS};
    page.t->eventCell = news;
    HandleQuotePageTableNotify(page.hTable, WTN_LBUTTONDOWN);
    WtReadRow(page.t, 0, page.RowAt(0), row);
    EXPECT_EQ(0, row[qtest::OFF_NEWS]);
    EXPECT_EQ(0, row[qtest::OFF_STORY]);
    page.t->eventCell = news;
    HandleQuotePageTableNotify(page.hTable, WTN_LBUTTONDBLCLK);
    page.t->eventCell = news;
    HandleQuotePageTableNotify(page.hTable, WTN_LBUTTONDBLCLK);
    EXPECT_EQ((std::vector<std::string>{"STORY-0042"}), g_stories);
    // A press on a row without News forgets the story; its double click asks for nothing.
    page.t->eventCell = {0, page.RowAt(1), qtest::COL_NEWS};
    HandleQuotePageTableNotify(page.hTable, WTN_LBUTTONDOWN);
    HandleQuotePageTableNotify(page.hTable, WTN_LBUTTONDBLCLK);
    EXPECT_EQ(1u, g_stories.size());
    // A double click in another column opens Level II for the row's symbol.
    static std::string s_level2;
    g_Host.pfnOpenLevel2ForSymbol = [](const char* psz) { s_level2 = psz; };
    page.t->eventCell = {0, page.RowAt(1), qtest::COL_SYMBOL};
    HandleQuotePageTableNotify(page.hTable, WTN_LBUTTONDBLCLK);
    g_Host.pfnOpenLevel2ForSymbol = nullptr;
    EXPECT_EQ("DELL", s_level2);
    EXPECT_EQ(1u, g_stories.size());
}

TEST_F(QuoteEventsTest, FocusRowGoesToTheLinkGroup)
{
    TestPage page(0);
    page.AddRows({"IBM", "DELL"});
    tdWtCellPos cell = {0, 1, qtest::COL_SYMBOL};
    WtMoveFocus(page.t, &cell);
    EXPECT_TRUE(g_handoffs.empty());   // not linked
    page.settings.nLinkGroup = 'B';
    cell.row = 0;
    WtMoveFocus(page.t, &cell);
    EXPECT_EQ((std::vector<std::string>{"B:IBM"}), g_handoffs);
    // Not after a right-button release (the popup menu's click), nor while a row drag is armed.
    page.t->lastAction = 8;
    cell.row = 1;
    WtMoveFocus(page.t, &cell);
    page.t->lastAction = 0;
    page.t->dragStart = {0, 0, 0};
    cell.row = 0;
    WtMoveFocus(page.t, &cell);
    page.t->dragStart = {-1, -1, -1};
    EXPECT_EQ(1u, g_handoffs.size());
    // The button's release hands the focus row over.
    HandleQuotePageTableNotify(page.hTable, WTN_LBUTTONUP);
    EXPECT_EQ((std::vector<std::string>{"B:IBM", "B:IBM"}), g_handoffs);
}

TEST_F(QuoteEventsTest, PopupMenuGraysTheDeleteItemsWithoutRows)
{
    TestPage page(0);
    for (int id : {WT_CMD_DELETE_ROW, WT_CMD_DELETE_ROW_ALL, WT_CMD_DELETE_PANE, WT_CMD_INSERT_ROW})
        WtAddMenuItem(page.t, 0, MF_STRING, id, "item");
    HandleQuotePageTableNotify(page.hTable, WTN_POPUPMENU);
    for (int id : {WT_CMD_DELETE_ROW, WT_CMD_DELETE_ROW_ALL, WT_CMD_DELETE_PANE})
        EXPECT_EQ((int)MF_GRAYED, WtGetMenuItemState(page.t, 0, id) & MF_GRAYED) << id;
    EXPECT_EQ(0, WtGetMenuItemState(page.t, 0, WT_CMD_INSERT_ROW) & MF_GRAYED);
    page.AddRows({"IBM"});
    HandleQuotePageTableNotify(page.hTable, WTN_POPUPMENU);
    EXPECT_EQ(0, WtGetMenuItemState(page.t, 0, WT_CMD_DELETE_ROW) & MF_GRAYED);
    TestPage rows(0);
    rows.AddRows({"IBM"});
    WtAddMenuItem(rows.t, 0, MF_STRING, WT_CMD_DELETE_ROW, "item");
    HandleQuotePageTableNotify(rows.hTable, WTN_POPUPMENU);
    EXPECT_EQ(0, WtGetMenuItemState(rows.t, 0, WT_CMD_DELETE_ROW) & MF_GRAYED);
}

} // namespace
