// Shared set-up of the account table and P&L tests: the order tests' installation, record store
// and log recorder, an empty account table handed to the links, and quoted test symbols.
#ifndef KD_TESTS_MONITOR_MONITORFIXTURE_H
#define KD_TESTS_MONITOR_MONITORFIXTURE_H

#include <gtest/gtest.h>

#include <string.h>

#include "feed/Feed.h"
#include "links/Routes.h"
#include "monitor/AccountTable.h"
#include "monitor/PositionPnL.h"
#include "orders/OrdersFixture.h"
#include "toolkit/GwTrade.h"

namespace kdtest {

// A symbol of the feed's table with a two-decimal price format, its kind and its quote.
inline int QuotedSymbol(const char* pszName, int nKind, float fLast, float fPrev)
{
    if (!QBuf) {
        EXPECT_EQ(0, InitSymbolTable());
    }
    int n = FindSymbol(pszName, 0) - 1;
    if (n < 1)
        n = AddSymbol(pszName, 0);
    EXPECT_TRUE(IsSymbolIndex(n)) << pszName;
    tdQBufRec& q = QBuf[n];
    strncpy(q.szSymbol, pszName, sizeof q.szSymbol - 1);
    q.uiFormat = 0x200;
    q.fLast = fLast;
    q.fPrev = fPrev;
    q.fBid = q.fAsk = q.fHigh = q.fLow = q.fNetChange = q.fSimClose = q.fPrevSimClose = 0;
    q.szNote[0] = 0;
    QExt[n].eProductType = nKind;
    QExt[n].nContractSize = 0;
    QExt[n].dModel1 = QExt[n].dModel2 = 0;
    strncpy(QExt[n].szCompanyName, pszName, sizeof QExt[n].szCompanyName - 1);
    return n;
}

class MonitorTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        FreeAccountTable();
        memset(AccMonOptions(), 0, sizeof(AccMonOptionsRec));
        memset(g_aRoutes, 0, sizeof g_aRoutes);
        InstallAccountTable(false);
        SetPnLPricePreference(1, false); // the last price
    }
    void TearDown() override
    {
        FreeAccountTable();
        SetAccountRowTotalsHook(nullptr);
        SetAccountDetailsHook(nullptr);
        SetPnLPricePreference(0, false);
        OrdersTest::TearDown();
    }
};

} // namespace kdtest

#endif
