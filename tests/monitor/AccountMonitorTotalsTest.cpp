// The Account Monitor's status totals and the roll-up of a position row into its account row:
// each field into the parent and the total it feeds, a value that changes side, the commission
// that changes only the total, the kind and underlying rows of the position summary with their
// quote fields, and the displayed row taking the detail row's figures.
#include <gtest/gtest.h>

#include <string.h>

#include "MonitorFixture.h"
#include "monitor/AccountMonitorTotals.h"

namespace {

ACCMONAGGREC Row(int nShares, double dValue)
{
    ACCMONAGGREC r;
    memset(&r, 0, sizeof r);
    r.Shares = nShares;
    r.Value = dValue;
    return r;
}

class AccMonTotalsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZeroAccMonTotals(&g_AccMonAccountTotals);
        ZeroAccMonTotals(&g_AccMonPositionTotals);
        g_AccMonAccountTotals.bChanged = g_AccMonPositionTotals.bChanged = 0;
    }
};

TEST_F(AccMonTotalsTest, AValueThatChangesSideLeavesTheSideItWasOn)
{
    struct Case {
        const char* name;
        double dOld, dNew, dLong, dShort; // the totals after the change, from the old value booked
    };
    const Case cases[] = {
        {"a long position rises by 100", 1000, 1100, 1100, 0},
        {"a short position grows from -1,000 to -1,100", -1000, -1100, 0, 1100},
        {"long 1,000 turns short 500", 1000, -500, 0, 500},
        {"short 500 turns long 1,000", -500, 1000, 1000, 0},
        {"closed to 0", -500, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The old row booked first, as its first quote did.
        ACCMONAGGREC zero = Row(0, 0), o = Row(c.dOld >= 0 ? 10 : -10, c.dOld), n = Row(c.dNew >= 0 ? 10 : -10, c.dNew);
        ACCMONAGGREC parent = Row(0, 0);
        RollUpAccountRow(zero, o, &parent);
        EXPECT_TRUE(RollUpAccountRow(o, n, &parent));
        EXPECT_DOUBLE_EQ(c.dNew, parent.Value);
        EXPECT_DOUBLE_EQ(c.dLong, g_AccMonPositionTotals.dLong);
        EXPECT_DOUBLE_EQ(c.dShort, g_AccMonPositionTotals.dShort);
    }
}

TEST_F(AccMonTotalsTest, EachFieldRollsIntoTheParentAndItsTotal)
{
    ACCMONAGGREC o = Row(100, 1000), n = Row(150, 1600);
    o.PL = 10;
    n.PL = 60;
    o.M2M = 5;
    n.M2M = 7;
    o.fM2MClose = 1;
    n.fM2MClose = 4;
    n.TheoM2M = 3;
    o.AbsShares = 100;
    n.AbsShares = 150;
    n.Cost = 1500;
    n.UnrealPL = 100;
    n.LValue = 1600;
    n.lClosedShares = 20;
    n.AsOfPL = 9;
    n.TradeShares = 50;
    n.fCommission = 2.5;
    ACCMONAGGREC parent = Row(1000, 5000);
    parent.M2M = 100;
    parent.fM2MClose = 50;
    ASSERT_TRUE(RollUpAccountRow(o, n, &parent));
    EXPECT_EQ(1050, parent.Shares);
    EXPECT_DOUBLE_EQ(5600, parent.Value);
    EXPECT_DOUBLE_EQ(50, parent.PL);
    EXPECT_DOUBLE_EQ(102, parent.M2M);
    EXPECT_DOUBLE_EQ(53, parent.fM2MClose);
    EXPECT_DOUBLE_EQ(155, parent.fM2MTotal);
    EXPECT_DOUBLE_EQ(3, parent.TheoM2M);
    EXPECT_EQ(50, parent.AbsShares);
    EXPECT_DOUBLE_EQ(1500, parent.Cost);
    EXPECT_DOUBLE_EQ(100, parent.UnrealPL);
    EXPECT_DOUBLE_EQ(1600, parent.LValue);
    EXPECT_EQ(20, parent.lClosedShares);
    EXPECT_DOUBLE_EQ(9, parent.AsOfPL);
    EXPECT_EQ(50, parent.TradeShares);
    EXPECT_DOUBLE_EQ(0, parent.fCommission); // the commission changes only the total
    const AccMonTotals& t = g_AccMonPositionTotals;
    EXPECT_EQ(50, t.nShares);
    EXPECT_EQ(50, t.nAbsShares);
    EXPECT_DOUBLE_EQ(50, t.dProfit);
    EXPECT_DOUBLE_EQ(2 + 3, t.dM2M); // M2M and the closed part's
    EXPECT_DOUBLE_EQ(3, t.dTheoM2M);
    EXPECT_DOUBLE_EQ(2.5, t.dComm);
    EXPECT_DOUBLE_EQ(600, t.dLong);
    EXPECT_EQ(PNLT_ALL & ~PNLT_SHORT, t.bChanged);
    EXPECT_EQ(0, g_AccMonAccountTotals.bChanged); // the other set is not touched

    // Nothing changed: false, no flag; the commission alone: the total only, still false.
    g_AccMonPositionTotals.bChanged = 0;
    EXPECT_FALSE(RollUpAccountRow(n, n, &parent));
    EXPECT_EQ(0, g_AccMonPositionTotals.bChanged);
    ACCMONAGGREC c = n;
    c.fCommission = 4;
    EXPECT_FALSE(RollUpAccountRow(n, c, &parent));
    EXPECT_EQ(PNLT_COMM, g_AccMonPositionTotals.bChanged);
    EXPECT_DOUBLE_EQ(4, g_AccMonPositionTotals.dComm);
    // Without a parent the totals still follow (the totals took only the change 100 -> 150).
    EXPECT_TRUE(RollUpAccountRow(n, Row(0, 0), nullptr));
    EXPECT_EQ(50 - 150, g_AccMonPositionTotals.nShares);
}

TEST_F(AccMonTotalsTest, AccountSummaryRowsFeedTheAccountSet)
{
    ACCMONAGGREC o = Row(0, 0), n = Row(200, 0);
    n.M2M = 10;
    n.fM2MClose = 5;
    n.LValue = 3000;
    n.SValue = 1000;
    n.TheoM2M = 7;
    n.PL = -40;
    n.AbsShares = 300;
    n.fCommission = 1.5;
    ApplyAccountRowTotals(&o, &n);
    const AccMonTotals& t = g_AccMonAccountTotals;
    EXPECT_EQ(200, t.nShares);
    EXPECT_DOUBLE_EQ(15, t.dM2M);
    EXPECT_DOUBLE_EQ(3000, t.dLong);
    EXPECT_DOUBLE_EQ(1000, t.dShort);
    EXPECT_DOUBLE_EQ(7, t.dTheoM2M);
    EXPECT_DOUBLE_EQ(-40, t.dProfit);
    EXPECT_EQ(300, t.nAbsShares);
    EXPECT_DOUBLE_EQ(1.5, t.dComm);
    EXPECT_EQ(PNLT_ALL, t.bChanged);
    // The row going away takes it all out again; a null row is a zero row.
    ApplyAccountRowTotals(&n, nullptr);
    EXPECT_EQ(0, t.nShares);
    EXPECT_DOUBLE_EQ(0, t.dLong);
    EXPECT_DOUBLE_EQ(0, t.dM2M);
    EXPECT_EQ(0, g_AccMonPositionTotals.bChanged);
}

TEST_F(AccMonTotalsTest, TheDisplayedRowTakesTheDetailRowsFigures)
{
    ACCMONAGGREC shown = Row(100, 1000), detail = Row(100, 1200);
    strcpy(shown.FullName, "Kept Name");
    strcpy(detail.FullName, "Other Name");
    strcpy(detail.cTradedCurrency, "USD");
    strcpy(detail.szUnderlyer, "IBM");
    detail.PL = 200;
    detail.iRecId = 0x10002;
    detail.Shares = 999; // not a copied field
    ASSERT_TRUE(CopyRowUpdates(&shown, detail));
    EXPECT_DOUBLE_EQ(1200, shown.Value);
    EXPECT_DOUBLE_EQ(200, shown.PL);
    EXPECT_EQ(0x10002, shown.iRecId);
    EXPECT_STREQ("Kept Name", shown.FullName); // only an empty text is filled
    EXPECT_STREQ("USD", shown.cTradedCurrency);
    EXPECT_STREQ("IBM", shown.szUnderlyer);
    EXPECT_EQ(100, shown.Shares);
    EXPECT_FALSE(CopyRowUpdates(&shown, detail)); // nothing left to copy
    EXPECT_FALSE(CopyRowUpdates(nullptr, detail));
}

TEST_F(AccMonTotalsTest, KindAndUnderlyingRowsSumTheirPositionsAndShowTheirSymbolsQuotes)
{
    const int nEq = kdtest::QuotedSymbol("PNLRA", PRODUCTTYPE_EQUITY, 11, 10);
    ASSERT_GT(kdtest::QuotedSymbol("PNLRU", PRODUCTTYPE_EQUITY, 52, 50), 0);
    const int nOpt = kdtest::QuotedSymbol("PNLRO#", PRODUCTTYPE_OPTION, 2, 1.5f);
    strcpy(QBuf[nOpt].szNote, "PNLRU");
    QBuf[nEq].fSimClose = 10.5f;

    // An equity's kind row: the sums, the average price and the symbol's quote fields.
    ACCMONAGGREC zero = Row(0, 0), eq = Row(100, 1100);
    strcpy(eq.Symbol, "PNLRA");
    eq.Cost = 1600;
    eq.AbsShares = 100;
    eq.MktChange = 1;
    eq.PL = -500;
    ACCMONAGGREC kind = Row(0, 0);
    ASSERT_TRUE(RollUpPositionParent(zero, eq, &kind));
    EXPECT_EQ(100, kind.Shares);
    EXPECT_DOUBLE_EQ(1100, kind.Value);
    EXPECT_DOUBLE_EQ(-500, kind.PL);
    EXPECT_FLOAT_EQ(16, kind.AvgPrice);
    EXPECT_EQ(100, kind.AbsShares);
    EXPECT_FLOAT_EQ(10, kind.PrevClose);
    EXPECT_FLOAT_EQ(1, kind.MktChange);
    EXPECT_FLOAT_EQ(10, kind.PerChg);
    EXPECT_FLOAT_EQ(10.5f, kind.TheoClose);
    EXPECT_STREQ("PNLRA", kind.FullName);
    EXPECT_FALSE(RollUpPositionParent(eq, eq, &kind)); // nothing new
    EXPECT_EQ(0, g_AccMonPositionTotals.bChanged);      // the kind rows feed no totals

    // An option's kind row takes its underlying's name and previous close, and no share counts
    // beyond the sums.
    ACCMONAGGREC opt = Row(10, 2000);
    strcpy(opt.Symbol, "PNLRO#");
    opt.AbsShares = 10;
    ACCMONAGGREC optKind = Row(0, 0);
    ASSERT_TRUE(RollUpPositionParent(zero, opt, &optKind));
    EXPECT_EQ(10, optKind.Shares);
    EXPECT_EQ(0, optKind.AbsShares);
    EXPECT_FLOAT_EQ(50, optKind.PrevClose);
    EXPECT_STREQ("PNLRU", optKind.FullName);

    // The underlying row, named with its description: the sums without the shares, and the
    // underlying's own quote fields.
    ACCMONAGGREC under = Row(0, 0);
    strcpy(under.Symbol, "PNLRU (Underlying)");
    ASSERT_TRUE(RollUpUnderlyerRow(zero, opt, &optKind, &under, nOpt));
    EXPECT_EQ(0, under.Shares);
    EXPECT_DOUBLE_EQ(2000, under.Value);
    EXPECT_FLOAT_EQ(50, under.PrevClose);
    EXPECT_FLOAT_EQ(2, under.MktChange);
    EXPECT_FLOAT_EQ(4, under.PerChg);
    EXPECT_STREQ("PNLRU", under.FullName);
    EXPECT_FALSE(RollUpUnderlyerRow(opt, opt, &optKind, &under, nOpt));
    EXPECT_FALSE(RollUpPositionParent(zero, opt, nullptr));
    EXPECT_FALSE(RollUpUnderlyerRow(zero, opt, &optKind, nullptr, nOpt));
}

} // namespace
