// The Trade Summary window as a trader reads it: the day's totals of the portfolio's trade totals
// record, rewritten only where they changed, and only one window taking the updates at a time.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <memory>
#include <string>

#include "links/Kdf.h"
#include "links/LoginRecord.h"
#include "news/TradeSummaryWindow.h"
#include "NewsViewFixture.h"
#include "support/WinTest.h"

using namespace kdtest;

namespace {

class TradeSummaryTest : public NewsViewTest {
protected:
    void SetUp() override {
        NewsViewTest::SetUp();
        m_dir.reset(new InstallDir());
        UseTestViewRecords();
        memset(&g_NetCalcBlock, 0, sizeof g_NetCalcBlock);
        g_NetCalcBlock.bTodayOnly = 1;
    }
    void TearDown() override {
        if (m_hSecond && IsWindow(m_hSecond)) DestroyWindow(m_hSecond);
        NewsViewTest::TearDown();
        m_dir.reset();
    }
    static std::string Field(HWND h, int nId) { return Text(GetDlgItem(h, nId)); }
    std::unique_ptr<InstallDir> m_dir;
    HWND m_hSecond = nullptr;
};

TEST_F(TradeSummaryTest, TotalsAreWrittenWhereTheyChanged) {
    lstrcpynA(g_LoginRec.Account, "ACCT7", sizeof g_LoginRec.Account);
    hWnd = OpenTradeSummary(nullptr);
    ASSERT_NE(hWnd, nullptr);
    EXPECT_STREQ(SettingsOf(hWnd).szName, "ACCT7");
    for (int nId : {IDC_TSUM_BUY, IDC_TSUM_SELL, IDC_TSUM_SHORT, IDC_TSUM_NET}) EXPECT_EQ(Field(hWnd, nId), "0.00") << nId;
    EXPECT_TRUE(m_dir->Exists("TradeSum.cfg"));

    // A buy of 100 at 12.5.
    g_NetCalcBlock.adToday[0] = 1250.0;
    g_NetCalcBlock.dwChanged |= TT_TODAY_BUY;
    RefreshTradeSummary(hWnd);
    EXPECT_EQ(Field(hWnd, IDC_TSUM_BUY), "1,250.00");
    EXPECT_EQ(Field(hWnd, IDC_TSUM_NET), "1,250.00");
    EXPECT_EQ(g_NetCalcBlock.dwChanged, 0u);

    // Only the sell total changed: the buy field is not rewritten.
    SetDlgItemTextA(hWnd, IDC_TSUM_BUY, "untouched");
    g_NetCalcBlock.adToday[1] = 500.5;
    g_NetCalcBlock.dwChanged |= TT_TODAY_SELL;
    RefreshTradeSummary(hWnd);
    EXPECT_EQ(Field(hWnd, IDC_TSUM_BUY), "untouched");
    EXPECT_EQ(Field(hWnd, IDC_TSUM_SELL), "500.50");
    EXPECT_EQ(Field(hWnd, IDC_TSUM_NET), "1,750.50");
    // The other set's bit writes nothing of this set.
    g_NetCalcBlock.dwChanged = TT_OVERNIGHT_SHORT;
    SetDlgItemTextA(hWnd, IDC_TSUM_NET, "kept");
    RefreshTradeSummary(hWnd);
    EXPECT_EQ(Field(hWnd, IDC_TSUM_NET), "kept");
    EXPECT_EQ(g_NetCalcBlock.dwChanged, 0u);

    // The set selector: the forced fill shows the overnight set.
    g_NetCalcBlock.bTodayOnly = 0;
    g_NetCalcBlock.adOvernight[2] = 2000000.0;
    FillTradeSummary(&g_NetCalcBlock, true);
    EXPECT_EQ(Field(hWnd, IDC_TSUM_BUY), "0.00");
    EXPECT_EQ(Field(hWnd, IDC_TSUM_SHORT), "2,000,000.00");

    // Cleared, then every bit set: "0.00" everywhere at the next refresh.
    ClearTradeSummary(hWnd);
    EXPECT_EQ(Field(hWnd, IDC_TSUM_NET), "");
    memset(g_NetCalcBlock.adOvernight, 0, sizeof g_NetCalcBlock.adOvernight);
    g_NetCalcBlock.dwChanged = 0xFFFFFFFFu;
    RefreshTradeSummary(hWnd);
    for (int nId : {IDC_TSUM_BUY, IDC_TSUM_SELL, IDC_TSUM_SHORT, IDC_TSUM_NET}) EXPECT_EQ(Field(hWnd, nId), "0.00") << nId;

    // A total too long to show.
    g_NetCalcBlock.adOvernight[0] = 1e40;
    g_NetCalcBlock.dwChanged = TT_OVERNIGHT_BUY;
    RefreshTradeSummary(hWnd);
    EXPECT_EQ(Field(hWnd, IDC_TSUM_BUY), "???????");
}

// The window that takes the updates is the one opened last; when it goes, another open one takes
// over and shows the totals as they are; another window going changes nothing.
TEST_F(TradeSummaryTest, AnotherOpenWindowTakesOverWhenTheCurrentOneGoes) {
    hWnd = OpenTradeSummary(nullptr);
    ASSERT_NE(hWnd, nullptr);
    m_hSecond = OpenTradeSummary(nullptr);
    ASSERT_NE(m_hSecond, nullptr);
    EXPECT_EQ(TradeSummaryWindow(), m_hSecond);
    g_NetCalcBlock.adToday[0] = 10.0;
    g_NetCalcBlock.dwChanged = TT_TODAY_BUY;
    RefreshTradeSummary(m_hSecond);
    EXPECT_EQ(Field(m_hSecond, IDC_TSUM_BUY), "10.00");
    EXPECT_EQ(Field(hWnd, IDC_TSUM_BUY), "0.00");

    DestroyWindow(m_hSecond);
    m_hSecond = nullptr;
    EXPECT_EQ(TradeSummaryWindow(), hWnd);
    EXPECT_EQ(Field(hWnd, IDC_TSUM_BUY), "10.00") << "the window taking over shows the totals now";
    g_NetCalcBlock.adToday[2] = 3.0;
    g_NetCalcBlock.dwChanged = TT_TODAY_SHORT;
    RefreshTradeSummary(hWnd);
    EXPECT_EQ(Field(hWnd, IDC_TSUM_NET), "13.00");

    // An older window going leaves the current one taking the updates.
    m_hSecond = OpenTradeSummary(nullptr);
    ASSERT_NE(m_hSecond, nullptr);
    DestroyWindow(hWnd);
    hWnd = nullptr;
    EXPECT_EQ(TradeSummaryWindow(), m_hSecond);
    DestroyWindow(m_hSecond);
    m_hSecond = nullptr;
    EXPECT_EQ(TradeSummaryWindow(), nullptr);
}

} // namespace
