// The Time and Sales window as a trader meets it: a symbol given or typed asks for its recent
// prints, the answer fills the live table, Get Data fills the history table, Pause and Resume,
// and the table keeps at most 4096 rows.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>

#include <string>
#include <vector>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "feed/Feed.h"
#include "feed/FeedLinks.h"
#include "news/TimeSalesFiles.h"
#include "news/TimeSalesPrints.h"
#include "news/TimeSalesRecords.h"
#include "news/TimeSalesWindow.h"
#include "NewsViewFixture.h"
#include "../level2/BookMessages.h"
#include "support/WinTest.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

using namespace kdtest;

namespace {

std::string Answer(HWND hTarget, int nPrints, int nEnd) {
    tdTimeSalesMsgHead h = {};
    h.cRecordType = 10;
    lstrcpynA(h.szSymbol, "TSW", sizeof h.szSymbol);
    h.nPrints = nPrints;
    h.nEnd = nEnd;
    h.hTarget = static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(hTarget));
    std::string out(reinterpret_cast<const char*>(&h), sizeof h);
    for (int i = 0; i < nPrints; ++i) {
        tdTimeSalesPrint p = {};
        p.cKind = TS_PRINT_TRADE;
        p.nTime = 93000 + i % 60;
        p.trade.nSize = 100 + i;
        p.trade.fPrice = 20.0f + (i % 10) * 0.25f;
        p.trade.wSaleCondition = 8;
        out.append(reinterpret_cast<const char*>(&p), sizeof p);
    }
    return out;
}

class TimeSalesWindowTest : public NewsViewTest {
protected:
    tdWinTableRec* Table(int nId) { return WtFromWindow(GetDlgItem(hWnd, nId)); }
    int Rows(int nId) { return WtGet(Table(nId), WT_ROW_COUNT, 0, nullptr); }
    void Play(const std::string& body) { HandleTimeSalesMessage(body.data(), static_cast<int>(body.size())); }
};

TEST_F(TimeSalesWindowTest, ASymbolAsksForItsRecentPrintsAndTheAnswerFillsTheTable) {
    hWnd = OpenTimeSales(nullptr, 0, const_cast<char*>("tsw"));
    ASSERT_NE(hWnd, nullptr);
    ASSERT_TRUE(IsTimeSalesWindow(hWnd));
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].nType, 2);
    EXPECT_STREQ(Sent()[0].szSymbol, "TSW");
    EXPECT_EQ(Sent()[0].nValueA, 0) << "a recent request has no date";
    EXPECT_EQ(Sent()[0].nValueE, 10) << "the default entries back";
    EXPECT_EQ(static_cast<uint32_t>(Sent()[0].nIndex), static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(hWnd)));
    EXPECT_EQ(Text(hWnd).rfind("Time & Sales, TSW", 0), 0u) << Text(hWnd);
    EXPECT_STREQ(TimeSalesSymbol(hWnd), "TSW");
    EXPECT_EQ(Text(GetDlgItem(hWnd, IDC_TS_PAUSE)), "Pause ");
    // The hidden holder of the window's prints, which also pauses it.
    HWND hHolder = FindWindowExA(hWnd, nullptr, "KalderTas", nullptr);
    ASSERT_NE(hHolder, nullptr);
    EXPECT_FALSE(Visible(hHolder));
    SendMessageA(hHolder, WM_COMMAND, IDC_TS_PAUSE, 0);
    EXPECT_TRUE(TimeSalesPaused(hWnd));
    SendMessageA(hHolder, WM_COMMAND, IDC_TS_PAUSE, 0);
    EXPECT_FALSE(TimeSalesPaused(hWnd));

    Play(Answer(hWnd, 12, 1));
    ASSERT_EQ(Rows(IDC_TS_TABLE), 12);
    tdTimeSalesRow r = {};
    ASSERT_GE(WtDo(Table(IDC_TS_TABLE), WT_ROW_READAT, 0, &r), 0);
    EXPECT_EQ(std::string(r.cTime, strnlen(r.cTime, 16)), "09:30:00");
    EXPECT_EQ(std::string(r.szType, strnlen(r.szType, 20)), "Trade");
    EXPECT_EQ(r.lVolume, 100);

    // The symbol that is current again: nothing asked, the rows stay.
    SetDlgItemTextA(hWnd, IDC_TS_SYMBOL, " tsw ");
    SendMessageA(hWnd, WM_COMMAND, MAKEWPARAM(IDC_TS_SYMBOL, EN_KILLFOCUS), 0);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Rows(IDC_TS_TABLE), 12);
}

TEST_F(TimeSalesWindowTest, GetDataFillsTheHistoryTableAndResumeLeavesIt) {
    hWnd = OpenTimeSales(nullptr, 0, const_cast<char*>("TSW"));
    ASSERT_NE(hWnd, nullptr);
    SendMessageA(hWnd, WM_COMMAND, IDC_TS_GET_DATA, 0);
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent()[1].nType, 2);
    EXPECT_TRUE(Visible(GetDlgItem(hWnd, IDC_TS_HISTORY_TABLE)));
    EXPECT_FALSE(Visible(GetDlgItem(hWnd, IDC_TS_TABLE)));
    EXPECT_NE(Text(hWnd).find(" - Historical"), std::string::npos);
    EXPECT_EQ(Text(GetDlgItem(hWnd, IDC_TS_PAUSE)), "Resume ");
    Play(Answer(hWnd, 5, 1));
    EXPECT_EQ(Rows(IDC_TS_HISTORY_TABLE), 5);
    EXPECT_EQ(Rows(IDC_TS_TABLE), 0);
    SendMessageA(hWnd, WM_COMMAND, IDC_TS_PAUSE, 0);
    EXPECT_FALSE(TimeSalesPaused(hWnd));
    EXPECT_FALSE(Visible(GetDlgItem(hWnd, IDC_TS_HISTORY_TABLE)));
    EXPECT_EQ(Text(hWnd).find(" - Historical"), std::string::npos);
    EXPECT_EQ(Text(GetDlgItem(hWnd, IDC_TS_PAUSE)), "Pause ");
    // Paused, the live table is frozen: the rows still come, the view stays.
    SendMessageA(hWnd, WM_COMMAND, IDC_TS_PAUSE, 0);
    EXPECT_TRUE(TimeSalesPaused(hWnd));
    EXPECT_TRUE(Table(IDC_TS_TABLE)->stateFlags & 0x4);
    Play(Answer(hWnd, 3, 1));
    EXPECT_EQ(Rows(IDC_TS_TABLE), 3);
    SendMessageA(hWnd, WM_COMMAND, IDC_TS_PAUSE, 0);
    EXPECT_FALSE(Table(IDC_TS_TABLE)->stateFlags & 0x4);
}

// The command link's commands: 2 enters a symbol, 54 asks for the period's prints; an unknown one
// is not handled.
TEST_F(TimeSalesWindowTest, LinkCommandsEnterASymbolAndAskForThePeriod) {
    hWnd = OpenTimeSales(nullptr, 0, const_cast<char*>("TSW"));
    ASSERT_NE(hWnd, nullptr);
    const char set[] = "02\0MSFT,ignored";
    EXPECT_EQ(SendMessageA(hWnd, WM_COMMAND, 5994, reinterpret_cast<LPARAM>(set)), 1);
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_STREQ(Sent()[1].szSymbol, "MSFT");
    EXPECT_STREQ(TimeSalesSymbol(hWnd), "MSFT");
    const char get[] = "54\0";
    EXPECT_EQ(SendMessageA(hWnd, WM_COMMAND, 5994, reinterpret_cast<LPARAM>(get)), 1);
    ASSERT_EQ(Sent().size(), 3u);
    EXPECT_TRUE(Visible(GetDlgItem(hWnd, IDC_TS_HISTORY_TABLE)));
    const char none[] = "77\0";
    EXPECT_EQ(SendMessageA(hWnd, WM_COMMAND, 5994, reinterpret_cast<LPARAM>(none)), 0);
    const char empty[] = "02\0";
    EXPECT_EQ(SendMessageA(hWnd, WM_COMMAND, 5994, reinterpret_cast<LPARAM>(empty)), 1);
    EXPECT_EQ(Sent().size(), 3u) << "an empty symbol asks for nothing";
}

TEST_F(TimeSalesWindowTest, TheTableKeepsAtMost4096Rows) {
    hWnd = OpenTimeSales(nullptr, 0, const_cast<char*>("TSW"));
    ASSERT_NE(hWnd, nullptr);
    // Message 120 bodies of at most 65535 bytes: blocks of 1000 prints.
    for (int n = 0; n < 4; ++n) Play(Answer(hWnd, 1000, 0));
    Play(Answer(hWnd, 97, 1));
    EXPECT_EQ(Rows(IDC_TS_TABLE), 4096);
    ClearTimeSalesTables(hWnd);
    EXPECT_EQ(Rows(IDC_TS_TABLE), 0);
}

} // namespace

namespace {

// A live trade tells the rows from the top of the table the next different trade price, up to
// the first row that knows one (the settings files put the newest row on top), and those rows
// are coloured against it: 3 for a row that traded below it.
TEST_F(TimeSalesWindowTest, TradeRowsAreColouredAgainstThePriceThatFollowed) {
    hWnd = OpenTimeSales(nullptr, 0, const_cast<char*>("TSW"));
    ASSERT_NE(hWnd, nullptr);
    // Answer() prices go 20.00, 20.25, 20.50, added below one another.
    Play(Answer(hWnd, 3, 1));
    ASSERT_EQ(Rows(IDC_TS_TABLE), 3);
    tdTimeSalesRow r = {};
    int nRow = WtDo(Table(IDC_TS_TABLE), WT_ROW_READAT, 0, &r);
    ASSERT_GE(nRow, 0);
    EXPECT_FLOAT_EQ(r.fPrevPrice, 20.25f);
    EXPECT_FLOAT_EQ(r.fPrevTrade, 20.25f);
    EXPECT_EQ(WtGet(Table(IDC_TS_TABLE), WT_ROW_COLOR, nRow, nullptr), 3);
    nRow = WtDo(Table(IDC_TS_TABLE), WT_ROW_READAT, 1, &r);
    EXPECT_FLOAT_EQ(r.fPrevPrice, 0.0f) << "the top row knew its price: the walk stopped there";
}

} // namespace

// "Symbol Lookup" (window, table and frame menus): the symbol chosen in the Symbol Input dialog
// is entered and asked for; a cancelled dialog changes nothing.
TEST_F(TimeSalesWindowTest, SymbolLookupEntersTheChosenSymbol) {
    hWnd = OpenTimeSales(nullptr, 0, const_cast<char*>("tsw"));
    ASSERT_NE(hWnd, nullptr);
    ASSERT_EQ(Sent().size(), 1u);
    const ToolkitHost saved = g_Host;
    g_Host.pfnRunSymbolInput = [](HWND, char*, int) { return false; };
    SendMessageA(hWnd, WM_COMMAND, 5089, 0);
    EXPECT_STREQ(TimeSalesSymbol(hWnd), "TSW");
    EXPECT_EQ(Sent().size(), 1u);
    g_Host.pfnRunSymbolInput = [](HWND, char* psz, int cch) {
        lstrcpynA(psz, "MSFT", cch);
        return true;
    };
    SendMessageA(hWnd, WM_COMMAND, 5089, 0);
    g_Host.pfnRunSymbolInput = saved.pfnRunSymbolInput;
    EXPECT_STREQ(TimeSalesSymbol(hWnd), "MSFT");
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_STREQ(Sent()[1].szSymbol, "MSFT");
}

namespace {

// The feed's Level 2 book message (44, 85, 45) in the feed's own path.
int DispatchBook(int nType, const std::string& body) {
    std::string f = kdtest::L2Frame(nType, body);
    std::vector<char> buf(f.begin(), f.end());
    buf.push_back(0);
    return CspFirstDispatch(buf.data());
}

// The shows settings new windows take, put back when a test that changes them ends.
struct GlobalParamsGuard {
    tdViewParamsRec saved = *TimeSalesGlobalParams();
    ~GlobalParamsGuard() { *TimeSalesGlobalParams() = saved; }
};

} // namespace

// A market maker's quote in the symbol's book shows as two prints, its bid and its ask, while
// the window shows all market makers.
TEST_F(TimeSalesWindowTest, AMarketMakersBookQuoteShowsAsItsBidAndAskPrints) {
    GlobalParamsGuard guard;
    TimeSalesParam(TimeSalesGlobalParams(), TSP_SHOW_ALL_MM) = 1;
    TimeSalesParam(TimeSalesGlobalParams(), TSP_SHOW_SELECTED_MM) = 0;
    TimeSalesParam(TimeSalesGlobalParams(), TSP_SHOW_NO_MM) = 0;
    TimeSalesParam(TimeSalesGlobalParams(), TSP_MM_IN_100S) = 0;
    hWnd = OpenTimeSales(nullptr, 0, const_cast<char*>("TSW"));
    ASSERT_NE(hWnd, nullptr);
    ASSERT_EQ(Rows(IDC_TS_TABLE), 0);
    DispatchBook(44, kdtest::L2BookEdge("TSW"));
    DispatchBook(85, kdtest::L2BookRow("TSW", "GSCO", 10.25f, 10.5f, 500, 300));
    DispatchBook(45, kdtest::L2BookEdge("TSW"));
    ASSERT_EQ(Rows(IDC_TS_TABLE), 2);
    struct {
        float fPrice;
        char cSide;
        int nSize;
    } kPrints[] = {{10.25f, 'b', 500}, {10.5f, 'a', 300}};
    for (int i = 0; i < 2; ++i) {
        tdTimeSalesRow r = {};
        ASSERT_GE(WtDo(Table(IDC_TS_TABLE), WT_ROW_READ, WtGetRowAt(Table(IDC_TS_TABLE), 0, i), &r), 0);
        EXPECT_EQ(std::string(r.cMMID, strnlen(r.cMMID, sizeof r.cMMID)), "GSCO") << i;
        const std::string price(r.cPrice, strnlen(r.cPrice, sizeof r.cPrice));
        EXPECT_FLOAT_EQ(r.fPrice, kPrints[i].fPrice) << i;
        ASSERT_FALSE(price.empty()) << i;
        EXPECT_EQ(price.back(), kPrints[i].cSide) << price;
        EXPECT_EQ(r.lVolume, kPrints[i].nSize) << i;
    }
}

// A quote record that moves the best bid and ask shows as two best-quote prints, each with its
// own side's price and size; a later change of the bid alone adds one bid print.
TEST_F(TimeSalesWindowTest, ABestQuoteChangeShowsOnePrintForEachChangedSide) {
    GlobalParamsGuard guard;
    TimeSalesParam(TimeSalesGlobalParams(), TSP_SHOW_BBO) = 1;
    TimeSalesParam(TimeSalesGlobalParams(), TSP_BBO_IN_100S) = 0;
    hWnd = OpenTimeSales(nullptr, 0, const_cast<char*>("TSW"));
    ASSERT_NE(hWnd, nullptr);
    ASSERT_EQ(Rows(IDC_TS_TABLE), 0);
    auto Feed = [](const std::string& text) {
        std::string r = std::string(1, static_cast<char>(10)) + text;
        std::vector<char> buf(r.begin(), r.end());
        buf.push_back(0);
        CspProcessRecord(buf.data(), static_cast<int>(r.size()));
    };
    auto Prints = [&]() {
        std::vector<std::string> v;
        tdWinTableRec* t = Table(IDC_TS_TABLE);
        for (int i = 0; i < Rows(IDC_TS_TABLE); ++i) {
            tdTimeSalesRow r = {};
            if (WtDo(t, WT_ROW_READ, WtGetRowAt(t, 0, i), &r) < 0) continue;
            char sz[64];
            snprintf(sz, sizeof sz, "%c %.2f %ld", r.cBat[0], static_cast<double>(r.fPrice), static_cast<long>(r.lVolume));
            v.push_back(sz);
        }
        std::sort(v.begin(), v.end());
        return v;
    };
    Feed("TSWf2b1025a1050j500k300");
    EXPECT_EQ(Prints(), (std::vector<std::string>{"A 10.50 300", "B 10.25 500"}));
    Feed("TSWf2b1030j200");
    EXPECT_EQ(Prints(), (std::vector<std::string>{"A 10.50 300", "B 10.25 500", "B 10.30 200"}));
}
