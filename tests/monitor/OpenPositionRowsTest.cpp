// The Account Monitor's Open Positions rows in real table windows: position records of both
// holding periods and account types, quotes, a period that closes, the firm builds' prices, and
// one account's rows taken out of a table with their quote tasks.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "MonitorFixture.h"
#include "WinTbl.h"
#include "WinTblRec.h"
#include "monitor/OpenPositionRows.h"
#include "monitor/PnlRow.h"
#include "toolkit/ToolkitHost.h"

namespace kdtest {
namespace {

tdDbPositionRec Position(const char* pszAccount, const char* pszSymbol, int nSide, int nType, int nNight,
                         double dNight, int nDay, double dDay)
{
    tdDbPositionRec p;
    memset(&p, 0, sizeof p);
    strncpy(p.szSymbol, pszSymbol, sizeof p.szSymbol - 1);
    strncpy(p.szAccount, pszAccount, sizeof p.szAccount - 1);
    p.nSide = nSide;
    p.nNumber = nType;
    p.nOvernightShares = nNight;
    p.dOvernightPrice = dNight;
    p.nDayShares = nDay;
    p.dDayPrice = dDay;
    return p;
}

template <size_t N> std::string S(const char (&f)[N]) { return std::string(f, strnlen(f, N)); }

class OpenRowsTest : public MonitorTest {
protected:
    void SetUp() override
    {
        MonitorTest::SetUp();
        m_nInstall = g_Host.nInstallType;
        HINSTANCE hInst = GetModuleHandleA(nullptr);
        WtRegisterClasses(hInst);
        m_hWnd = CreateWindowExA(0, "STATIC", "Account Monitor", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr,
                                 nullptr, hInst, nullptr);
        ASSERT_NE(nullptr, m_hWnd);
        for (auto id : {std::make_pair(ACCMON_OPEN_TABLE, "OPENWINTBL"), std::make_pair(ACCMON_PL_ACCOUNT_TABLE, "PLWINTBL")}) {
            HWND h = CreateWindowExA(0, "WinTbl", id.second, WS_CHILD | WS_VISIBLE, 0, 0, 600, 300, m_hWnd,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(id.first)), hInst, nullptr);
            ASSERT_NE(nullptr, h);
            ASSERT_GE(WtLoadConfigResource(WtFromWindow(h), id.second), 0) << id.second;
        }
        ASSERT_EQ(280, WtGet(Open(), WT_ROW_LENGTH, 0, nullptr));
        m_nIbm = QuotedSymbol("OPIBM", PRODUCTTYPE_EQUITY, 12, 11);
        m_nKo = QuotedSymbol("OPKO", PRODUCTTYPE_EQUITY, 50, 52);
    }
    void TearDown() override
    {
        UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(GetDlgItem(m_hWnd, ACCMON_OPEN_TABLE)));
        UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(GetDlgItem(m_hWnd, ACCMON_PL_ACCOUNT_TABLE)));
        DestroyWindow(m_hWnd);
        g_Host.nInstallType = m_nInstall;
        MonitorTest::TearDown();
    }
    tdWinTableRec* Open() { return WtFromWindow(GetDlgItem(m_hWnd, ACCMON_OPEN_TABLE)); }
    tdWinTableRec* PL() { return WtFromWindow(GetDlgItem(m_hWnd, ACCMON_PL_ACCOUNT_TABLE)); }
    std::vector<ACCSUMOPENREC> Rows()
    {
        std::vector<ACCSUMOPENREC> v;
        for (int i = 0; i < WtGet(Open(), WT_ROW_COUNT, 0, nullptr); ++i) {
            ACCSUMOPENREC r;
            memset(&r, 0, sizeof r);
            EXPECT_GE(WtDo(Open(), WT_ROW_READAT, i, &r), 0); // in table order
            v.push_back(r);
        }
        return v;
    }
    void Apply(const tdDbPositionRec& p, int nSym)
    {
        UpdateOpenPositionRow(m_hWnd, &p, nSym, 0);
        UpdateOpenPositionRow(m_hWnd, &p, nSym, 1);
    }
    void Quote(int nSym, float fLast)
    {
        QBuf[nSym].fLast = fLast;
        NotifyQuoteSubscribers(QBuf[nSym].szSymbol, 0);
    }
    int CellColor(int nRow, int nField)
    {
        unsigned char c[16] = {};
        EXPECT_GE(WtGetRowCellColors(Open(), 0, nRow, c, 16), 0);
        return c[WtFindColumn(Open(), nField, 0)];
    }
    HWND m_hWnd = nullptr;
    int m_nIbm = 0, m_nKo = 0, m_nInstall = 0;
};

TEST_F(OpenRowsTest, BothPeriodsOfAMarginPositionAreRowsThatFollowTheQuotes)
{
    Apply(Position("ACC1", "OPIBM", 1, 0, 300, 10.0, 100, 11.5), m_nIbm);
    std::vector<ACCSUMOPENREC> v = Rows();
    ASSERT_EQ(2u, v.size());
    // Today's period first (the first call), then the overnight one.
    EXPECT_EQ("Marg-DY", S(v[0].AccType));
    EXPECT_EQ(100, v[0].Shares);
    EXPECT_EQ("Marg-OV", S(v[1].AccType));
    EXPECT_EQ(300, v[1].Shares);
    EXPECT_EQ("ACC1", S(v[1].Account));
    EXPECT_EQ(m_nIbm, v[1].iSymIdx);
    EXPECT_EQ("OPIBM", S(v[1].FullName));
    EXPECT_DOUBLE_EQ(300 * 12.0, v[1].MValue);
    EXPECT_DOUBLE_EQ((12 - 10.0) * 300, v[1].PandLoss);
    EXPECT_DOUBLE_EQ((12 - 11.0) * 300, v[1].Change);    // overnight: from the previous close
    EXPECT_DOUBLE_EQ((12 - 11.5) * 100, v[0].Change);    // today: the gain
    EXPECT_DOUBLE_EQ(v[0].PandLoss, v[0].Change);
    EXPECT_EQ(7, CellColor(1, 1099));
    EXPECT_EQ(1, CellColor(1, 1357));

    // A quote revalues both rows.
    Quote(m_nIbm, 9);
    v = Rows();
    EXPECT_DOUBLE_EQ(300 * 9.0, v[1].MValue);
    EXPECT_DOUBLE_EQ(-300, v[1].PandLoss);
    EXPECT_EQ(2, CellColor(1, 1357));
    EXPECT_FLOAT_EQ(9, v[1].fPrice);
    // A quote that changes nothing writes nothing (the cleared colour stays cleared).
    WtSetCellColor(Open(), 0, 1, 1099, 0);
    Quote(m_nIbm, 9);
    EXPECT_EQ(0, CellColor(1, 1099));

    // Today's quantity falls to 0: that row goes with its quote task; the overnight one stays.
    Apply(Position("ACC1", "OPIBM", 1, 0, 300, 10.0, 0, 11.5), m_nIbm);
    v = Rows();
    ASSERT_EQ(1u, v.size());
    EXPECT_EQ("Marg-OV", S(v[0].AccType));
    Quote(m_nIbm, 8);
    EXPECT_DOUBLE_EQ(300 * 8.0, Rows()[0].MValue);
    // A period at 0 without a row adds nothing; the same record again changes no row count.
    Apply(Position("ACC1", "OPIBM", 1, 0, 300, 10.0, 0, 11.5), m_nIbm);
    EXPECT_EQ(1u, Rows().size());
}

TEST_F(OpenRowsTest, AccountTypesAndSidesNameTheRows)
{
    struct Case {
        int nSide, nType;
        const char *pszNight, *pszDay;
    };
    const Case cases[] = {{1, 0, "Marg-OV", "Marg-DY"}, {2, 0, "Shrt-OV", "Shrt-DY"}, {1, 1, "Cash-OV", "Cash-DY"},
                          {2, 1, "shrt-OV", "shrt-DY"}, {1, 5, "Err-OV", "Err-DY"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszNight);
        WtClearRows(Open(), 0);
        UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(GetDlgItem(m_hWnd, ACCMON_OPEN_TABLE)));
        Apply(Position("ACC2", "OPKO", c.nSide, c.nType, 10, 50, 20, 51), m_nKo);
        std::vector<ACCSUMOPENREC> v = Rows();
        ASSERT_EQ(2u, v.size());
        EXPECT_EQ(c.pszDay, S(v[0].AccType));
        EXPECT_EQ(c.pszNight, S(v[1].AccType));
        const int s = c.nSide == 1 ? 1 : -1;
        EXPECT_EQ(20 * s, v[0].Shares);
        EXPECT_EQ(s > 0 ? 7 : 8, CellColor(0, 1099));
    }
    // Margin and cash rows of one account and symbol are apart: a cash record leaves the margin
    // rows as they are.
    WtClearRows(Open(), 0);
    Apply(Position("ACC2", "OPKO", 1, 0, 10, 50, 0, 0), m_nKo);
    Apply(Position("ACC2", "OPKO", 1, 1, 40, 50, 0, 0), m_nKo);
    std::vector<ACCSUMOPENREC> v = Rows();
    ASSERT_EQ(2u, v.size());
    EXPECT_EQ(10, v[0].Shares);
    EXPECT_EQ(40, v[1].Shares);
    // Nothing without a record or a symbol.
    UpdateOpenPositionRow(m_hWnd, nullptr, m_nKo, 0);
    tdDbPositionRec p = Position("ACC2", "OPKO", 1, 0, 10, 50, 5, 50);
    UpdateOpenPositionRow(m_hWnd, &p, 0, 0);
    EXPECT_EQ(2u, Rows().size());
}

TEST_F(OpenRowsTest, TheFirmBuildsShowFourDecimals)
{
    g_Host.nInstallType = 99;
    QBuf[m_nIbm].fLast = 12.5f;
    Apply(Position("ACC1", "OPIBM", 1, 0, 0, 0, 100, 12.25), m_nIbm);
    std::vector<ACCSUMOPENREC> v = Rows();
    ASSERT_EQ(1u, v.size());
    EXPECT_EQ("12.5000", S(v[0].CurrentPrice));
    EXPECT_EQ("12.2500", S(v[0].EntryPrice));
    g_Host.nInstallType = 0;
    Apply(Position("ACC1", "OPIBM", 1, 0, 0, 0, 100, 12.25), m_nIbm);
    char sz[64];
    WtFormatFloat(sz, 12.25f, static_cast<int>(SymbolPriceFormat(m_nIbm)));
    EXPECT_EQ(sz, S(Rows()[0].EntryPrice));
}

TEST_F(OpenRowsTest, OneAccountsRowsLeaveWithTheirQuoteTasksAndTheNameIsNotTouched)
{
    Apply(Position("ACC1", "OPIBM", 1, 0, 100, 10, 0, 0), m_nIbm);
    Apply(Position("ACC2", "OPIBM", 1, 0, 200, 10, 0, 0), m_nIbm);
    Apply(Position("ACC1", "OPKO", 1, 0, 0, 0, 30, 50), m_nKo);
    ASSERT_EQ(3u, Rows().size());
    const char szName[] = "ACC1"; // read-only: nothing may be appended to it
    RemoveAccountRows(m_hWnd, szName, ACCMON_OPEN_TABLE, FillOpenPositionsRow);
    std::vector<ACCSUMOPENREC> v = Rows();
    ASSERT_EQ(1u, v.size());
    EXPECT_EQ("ACC2", S(v[0].Account));
    EXPECT_STREQ("ACC1", szName);
    // The task of the remaining row still revalues it; those of the rows gone are gone.
    Quote(m_nIbm, 11);
    EXPECT_DOUBLE_EQ(200 * 11.0, Rows()[0].MValue);
    EXPECT_LT(FindQuoteSubscriptionKey("OPKO", 0, reinterpret_cast<intptr_t>(GetDlgItem(m_hWnd, ACCMON_OPEN_TABLE))), 0);

    // The P&L account rows carry the name with a '-'; a 15-character name has none.
    const char* const kAccounts[] = {"ACC1-", "ACC2-", "ACC1-", "ABCDEFGHIJKLMNO"};
    for (const char* psz : kAccounts) {
        ACCMONAGGREC r;
        memset(&r, 0, sizeof r);
        strncpy(r.Account, psz, sizeof r.Account - 1);
        strcpy(r.Symbol, "OPKO");
        ASSERT_GE(WtDo(PL(), WT_ROW_ADD, -1, &r), 0);
    }
    RemoveAccountRows(m_hWnd, "ACC1", ACCMON_PL_ACCOUNT_TABLE, FillOpenPositionsRow);
    RemoveAccountRows(m_hWnd, "ACC2-", ACCMON_PL_ACCOUNT_TABLE, FillOpenPositionsRow);
    ASSERT_EQ(1, WtGet(PL(), WT_ROW_COUNT, 0, nullptr));
    RemoveAccountRows(m_hWnd, "ABCDEFGHIJKLMNO", ACCMON_PL_ACCOUNT_TABLE, FillOpenPositionsRow);
    EXPECT_EQ(0, WtGet(PL(), WT_ROW_COUNT, 0, nullptr));
    // Nothing with an empty name or without a task.
    RemoveAccountRows(m_hWnd, "", ACCMON_OPEN_TABLE, FillOpenPositionsRow);
    RemoveAccountRows(m_hWnd, "ACC2", ACCMON_OPEN_TABLE, nullptr);
    EXPECT_EQ(1u, Rows().size());
}

} // namespace
} // namespace kdtest
