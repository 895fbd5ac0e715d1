// Creations that run out of memory part-way: every allocation point is made to fail in turn, and
// after each failure the store must be as before, so that later creations keep their ids in step.
#include "StoreDll.h"

namespace {

typedef void(__cdecl* PFN_FailAllocations)(int nAfter);

class KdfRollback : public KdfStoreTest {
protected:
    void SetUp() override {
        g_deliveries.clear();
        ASSERT_TRUE(m_dll.LoadFresh("KdfApiFaults.dll"));
        ASSERT_EQ(0, m_dll.Handshake());
        m_fail = (PFN_FailAllocations)m_dll.Proc("KdfTestFailAllocations");
        ASSERT_NE(nullptr, m_fail);
    }
    PFN_FailAllocations m_fail = nullptr;
};

TEST_F(KdfRollback, OrderCreationThatFailsTakesItsInsertsBack) {
    // 15 orders fill the first 16 slots: the next creation must grow every table it adds to.
    for (int i = 1; i <= 15; ++i) {
        char sz[20];
        snprintf(sz, sizeof sz, "%09d 1", 100000000 + i * 2);
        ASSERT_EQ(i, NewOrder(sz));
    }
    int nFailures = 0, rc = 0;
    for (int n = 0; n < 40; ++n) {
        KDF_ORDER_REC r = OrderRec("100000003 1"); // sorts between stored keys: a real insert
        m_fail(n);
        rc = Cmd(KDFC_GET_ORDER, 0, &r);
        m_fail(-1);
        if (rc > 0) break;
        ++nFailures;
        EXPECT_EQ(KDF_ERR_NO_MEMORY, rc) << "allocation " << n;
        EXPECT_EQ(16, Cmd(KDFC_GET_ORDER_COUNT, 0));
        KDF_ORDER_REC find = OrderRec("100000003 1");
        EXPECT_EQ(KDF_ERR_NOT_FOUND, Cmd(KDFC_GET_ORDER, -1, &find)) << "allocation " << n;
        EXPECT_EQ(KDF_ERR_ARG, Subscribe(Task(1, 16, RecordingCallback, nullptr, 1))) << "allocation " << n;
    }
    EXPECT_GE(nFailures, 3);
    EXPECT_EQ(16, rc);
    EXPECT_EQ(17, NewOrder("100000005 1"));
    for (int i = 1; i <= 15; ++i) {
        char sz[20];
        snprintf(sz, sizeof sz, "%09d 1", 100000000 + i * 2);
        KDF_ORDER_REC find = OrderRec(sz);
        EXPECT_EQ(i, Cmd(KDFC_GET_ORDER, -1, &find));
    }
    ASSERT_GT(Subscribe(Task(1, 17, RecordingCallback, nullptr, 1)), 0);
    EXPECT_EQ(0, Publish(17, nullptr));
    EXPECT_EQ(1u, g_deliveries.size());
}

TEST_F(KdfRollback, AccountCreationThatFailsTakesItsInsertBack) {
    for (int i = 1; i <= 15; ++i) ASSERT_EQ(i, NewAccount(("ACCT" + std::to_string(i * 2 + 10)).c_str()));
    int nFailures = 0, rc = 0;
    for (int n = 0; n < 40; ++n) {
        KDF_ACCOUNT_REC a = AccountRec("ACCT13", "DOM");
        m_fail(n);
        rc = Cmd(KDFC_FIND_ACCOUNT, 0, &a);
        m_fail(-1);
        if (rc > 0) break;
        ++nFailures;
        EXPECT_EQ(KDF_ERR_NO_MEMORY, rc) << "allocation " << n;
        EXPECT_EQ(16, Cmd(KDFC_GET_ACCOUNT_COUNT, 0));
        KDF_ACCOUNT_REC find = AccountRec("ACCT13");
        EXPECT_EQ(KDF_ERR_NOT_FOUND, Cmd(KDFC_FIND_ACCOUNT, -1, &find)) << "allocation " << n;
    }
    EXPECT_GE(nFailures, 5);
    EXPECT_EQ(16, rc);
    EXPECT_EQ(17, NewAccount("ACCT99"));
    KDF_ACCOUNT_REC a = AccountRec(nullptr);
    EXPECT_EQ(16, Cmd(KDFC_GET_ACCOUNT, 16, &a));
    EXPECT_STREQ("ACCT13", a.pszName);
    KDF_ROUTE_REC route = RouteRec(16, "ARCA");
    EXPECT_EQ(1, Cmd(KDFC_ADD_ROUTE, 0, &route));
}

TEST_F(KdfRollback, AFirstDataBlockThatFailsDoesNotFixTheSize) {
    ASSERT_EQ(1, NewAccount("ACCT1"));
    std::vector<char> huge(64, 'h'), block(4292, 'b');
    KDF_DATA_REC first = DataRec(1, 64, huge.data());
    m_fail(0);
    EXPECT_EQ(KDF_ERR_NO_MEMORY, Cmd(KDFC_ADD_DATA, 0, &first));
    m_fail(-1);
    KDF_DATA_REC data = DataRec(1, 4292, block.data());
    EXPECT_EQ(1, Cmd(KDFC_ADD_DATA, 0, &data));
}

TEST_F(KdfRollback, NoMemoryIsAnAnswerNotACrash) {
    ASSERT_EQ(1, NewOrder("100000001 1"));
    // A chain head and 14 subscriptions fill the task table's first 16 slots.
    for (int i = 0; i < 14; ++i) ASSERT_GT(Subscribe(Task(1, 1, RecordingCallback, nullptr, 100 + i)), 0);
    m_fail(0);
    const char* field = nullptr;
    KDF_TEXT_REQ text = TextReq(IDF_P_USER, "someone", &field);
    int rcIntern = Cmd(KDFC_INTERN_STRING, 0, &text);
    int rcUnique = Cmd(KDFC_ADD_UNIQUE, 0, "U");
    KDF_TEXT_REQ set = TextReq(0, "ALGO", "100000001 1");
    int rcSet = Cmd(KDFC_SET_TEXT_A, 0, &set);
    int rcSubscribe = Subscribe(Task(1, 1, RecordingCallback, nullptr, 1));
    m_fail(-1);
    EXPECT_EQ(KDF_ERR_NO_MEMORY, rcIntern);
    EXPECT_EQ(nullptr, field);
    EXPECT_EQ(KDF_ERR_NO_MEMORY, rcUnique);
    EXPECT_EQ(KDF_ERR_NO_MEMORY, rcSet);
    EXPECT_EQ(KDF_ERR_NO_MEMORY, rcSubscribe);
    EXPECT_EQ(1, Cmd(KDFC_INTERN_STRING, 0, &text));
    EXPECT_EQ(1, Cmd(KDFC_ADD_UNIQUE, 0, "U"));
    EXPECT_EQ(1, Cmd(KDFC_SET_TEXT_A, 0, &set));
    EXPECT_GT(Subscribe(Task(1, 1, RecordingCallback, nullptr, 1)), 0);
}

} // namespace
