// The order server's messages as they reach the account table through the frame's order host:
// an account list entry (653), the account blocks (556, 586), the details-requested flag, and
// a new account list announced (663 code 23).
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <string>

#include "MonitorFixture.h"
#include "frame/Frame.h"
#include "links/ConPort.h"
#include "links/OrderHost.h"
#include "links/OrderServerMsg.h"

namespace kdtest {
namespace {

std::string Block(int nBytes, const char* pszAccount, int nAt, int32_t nValue)
{
    std::string s(nBytes, '\0');
    memcpy(&s[MSG556_ACCOUNT_AT], pszAccount, strlen(pszAccount));
    memcpy(&s[nAt], &nValue, sizeof nValue);
    return s;
}

class MonitorEventsTest : public MonitorTest {
protected:
    void SetUp() override
    {
        MonitorTest::SetUp();
        InstallFrameOrderHost();
        AddSlotAccount("ACC2", CON_MONITOR);
    }
};

TEST_F(MonitorEventsTest, ServerMessagesReachTheTable)
{
    Msg653Body m = {};
    memcpy(m.szUser, "USER1", 5);
    memcpy(m.szAccount, "ACC2", 4);
    memcpy(m.szDomain, "DOM1", 4);
    m.abFlags[0] = 0x01; // the login may trade for it
    m.abFlags[3] = 0x05;
    Feed(653, std::string(reinterpret_cast<const char*>(&m), sizeof m), CON_MONITOR);
    int i = FindAccount("ACC2", 0);
    ASSERT_GE(i, 0);
    AccountEntry* e = AccountAt(i);
    EXPECT_TRUE(e->flags & ACCF_LISTED);
    EXPECT_EQ(1, e->tradeAllowed);
    EXPECT_EQ(5, e->listFlags);

    Feed(586, Block(ACC_TOTALS_BYTES, "ACC2", 52, 300), CON_MONITOR);
    Feed(556, Block(ACC_DETAILS_BYTES, "ACC2", 136, 77), CON_MONITOR);
    int32_t n = 0;
    memcpy(&n, e->totalsBlock + 52, sizeof n);
    EXPECT_EQ(300, n);
    memcpy(&n, e->detailsBlock + 136, sizeof n);
    EXPECT_EQ(77, n);

    tdBigTradeRec t = MakeTrade("ACC2", "IBM", "20240102-1");
    OrderNotify(OE_MONITOR_ACCOUNT_FLAG, "ACC2", &t, 3);
    EXPECT_EQ(1, GetAccountFlag("ACC2", 3));
    OrderNotify(OE_MONITOR_ACCOUNT_FLAG, "ACC2", nullptr, 3);
    EXPECT_EQ(0, GetAccountFlag("ACC2", 3));

    // The old list's account files, beside files that are not one.
    for (const char* psz : {"ACC1.ACC", "acc2.acc", "keep.ACCX", "ACC.cfg"}) {
        FILE* f = fopen(psz, "wb");
        ASSERT_NE(nullptr, f) << psz;
        fclose(f);
    }
    CreateDirectoryA("dir.ACC", nullptr);
    auto exists = [](const char* psz) { return GetFileAttributesA(psz) != INVALID_FILE_ATTRIBUTES; };
    Feed(663, Int32(21), CON_MONITOR); // accounts changed: the list stays
    EXPECT_TRUE(e->flags & ACCF_LISTED);
    EXPECT_TRUE(exists("ACC1.ACC"));
    Feed(663, Int32(23), CON_MONITOR); // a new account list follows
    EXPECT_FALSE(exists("ACC1.ACC"));
    EXPECT_FALSE(exists("acc2.acc"));
    EXPECT_TRUE(exists("keep.ACCX"));
    EXPECT_TRUE(exists("ACC.cfg"));
    EXPECT_TRUE(exists("dir.ACC")); // a folder is no account file
    EXPECT_FALSE(e->flags & ACCF_LISTED);
    EXPECT_EQ(0, e->tradeAllowed);
    EXPECT_EQ(0, e->listFlags);
    Feed(663, "", CON_MONITOR); // no code: nothing
}

} // namespace
} // namespace kdtest
