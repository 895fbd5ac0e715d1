// The record store wrapper over the real KdfApi.dll, as the program's windows and link code
// use it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "support/Process.h"
#include "links/Kdf.h"
#include "toolkit/EventLog.h"

namespace {

// Counts store calls, then forwards them to the real library.
int g_nStoreCalls = 0;
int __cdecl CountingKdfCmd(int type, unsigned int index, long arg) {
    ++g_nStoreCalls;
    return KdfCmd(type, index, arg);
}

void FixedClock(SYSTEMTIME* pLocal, SYSTEMTIME* pUtc) {
    // The fields run year, month, day of week, day, hour, minute, second, millisecond, so this is
    // Friday 9 September 2011, 10:15:42.123. Log() reads the file named after that date.
    SYSTEMTIME st = {2011, 9, 5, 9, 10, 15, 42, 123};
    *pLocal = st;
    *pUtc = st;
    // UTC is set four hours ahead of the local 10:15, so the two times can be told apart.
    pUtc->wHour = 14;
}

class KdfWrapper : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The pointer is swapped before the version check, so the wrapper's calls are counted from
        // the first one on.
        g_pfnKdfCmd = CountingKdfCmd;
        ASSERT_EQ(g_Kdf.CheckKdfApiVersion(), 0);
    }
    void SetUp() override {
        // Log() looks for the event log in m_dir, so the temporary folder has to be the current
        // directory before a test makes the wrapper log anything.
        ASSERT_TRUE(SetCurrentDirectoryA(m_dir.Path().c_str()));
        SetEventLogClock(FixedClock);
        // Each test starts with no accounts and no orders.
        g_Kdf.ClearKdfAccounts(1);
        // Each clear accepts its own slot number: 1 for the accounts, 10 for the order store.
        // ClearsOnlyForTheirOwnSlots shows that swapping them leaves the store alone.
        g_Kdf.ResetKdfStore(10);
    }
    void TearDown() override {
        SetEventLogClock(nullptr);
        // Windows does not remove a folder that is a process's current directory, so the test
        // steps out before m_dir is destroyed and deletes its tree.
        SetCurrentDirectoryA(kdtest::BinDir().c_str());
    }
    std::string Log() const { return m_dir.Read("20110909.eve"); }

    kdtest::InstallDir m_dir;
};

// Looks the name up with the create flag set, then reads the whole record, changes the slot and
// writes it back, so the other fields keep what the store gave them. The checks are EXPECT because
// gtest's ASSERT macros cannot be used in a function that returns a value.
int CreateAccount(const char* pszName, int nSlot) {
    int nId = g_Kdf.GetAccountId(pszName, "DOM", true);
    KDF_ACCOUNT_REC rec = {};
    EXPECT_EQ(g_Kdf.GetAccountRec(nId, &rec), nId);
    rec.nTradingSlot = nSlot;
    EXPECT_EQ(g_Kdf.SetAccountRec(nId, &rec), nId);
    return nId;
}

TEST_F(KdfWrapper, TradingSlotIsNineUnlessTen) {
    int nEight = CreateAccount("ACC8", 8);
    int nTen = CreateAccount("ACC10", 10);
    KDF_ACCOUNT_REC rec = {};
    ASSERT_EQ(g_Kdf.GetAccountRec(nEight, &rec), nEight);
    // Slot 8 went in and 9 comes back, while the 10 of the other account survives.
    EXPECT_EQ(rec.nTradingSlot, 9);
    // FindAccountId() and FindAccountRec() answer the trading slot here, not the account id that
    // GetAccountId() returns.
    EXPECT_EQ(g_Kdf.FindAccountId("ACC8"), 9);
    EXPECT_EQ(g_Kdf.FindAccountId("ACC10"), 10);
    EXPECT_EQ(g_Kdf.FindAccountRec(nTen), 10);
}

// The name lookup fails with -1, and the record lookup that follows fails with -7. Each leaves its
// own log line, and the caller still gets slot 9.
TEST_F(KdfWrapper, UnknownAccountFallsBackToNineAndLogsTwice) {
    EXPECT_EQ(g_Kdf.FindAccountId("NOSUCH"), 9);
    std::string log = Log();
    EXPECT_NE(log.find(" | .\\src\\Kdf,("), std::string::npos) << log;
    EXPECT_NE(log.find("): Error FindAccountId KDFAPI RETCODE:-1:"), std::string::npos) << log;
    EXPECT_NE(log.find("): Error FindAccountRec KDFAPI RETCODE:-7:"), std::string::npos) << log;
}

TEST_F(KdfWrapper, ArgumentFaultsNeverReachTheStore) {
    // SetUp() has already gone through the store, so the count starts again here. The single check
    // of zero further down then covers both groups of calls.
    g_nStoreCalls = 0;
    // A method that returns a pointer has no error code to give, so a bad order number is answered
    // with null.
    EXPECT_EQ(g_Kdf.GetAlgoData(""), nullptr);
    EXPECT_EQ(g_Kdf.GetAlgoData(nullptr), nullptr);
    EXPECT_EQ(g_Kdf.GetAccountId("", "D", true), KDF_ERR_ARG);
    EXPECT_EQ(g_Kdf.NewChildOrder(0, nullptr), KDF_ERR_ARG);
    EXPECT_EQ(g_Kdf.ResolveChildLinks(-1, nullptr), KDF_ERR_ARG);
    KDF_ROUTE_REC route = {};
    EXPECT_EQ(g_Kdf.AddRouteRec(0, &route), KDF_ERR_ARG);
    EXPECT_EQ(g_Kdf.GetRouteRec(1, &route, -1), KDF_ERR_ARG);
    EXPECT_EQ(g_Kdf.AddRoute(1, nullptr), KDF_ERR_ARG);
    EXPECT_EQ(g_Kdf.ClearAccountLoginFlags(""), KDF_ERR_ARG);
    // The order methods log the fault and answer KDF_ERR_FAIL.
    EXPECT_EQ(g_Kdf.GetOrderRec(0, nullptr), KDF_ERR_FAIL);
    EXPECT_EQ(g_Kdf.FindOrderId(nullptr), KDF_ERR_FAIL);
    EXPECT_EQ(g_Kdf.WriteOrderRec(1, nullptr), KDF_ERR_FAIL);
    EXPECT_EQ(g_nStoreCalls, 0);
    std::string log = Log();
    // The texts are matched to the letter, including the uneven spacing around the dashes, so a
    // change of wording in the wrapper breaks this test.
    EXPECT_NE(log.find("KDF_ERR_FATAL - GetOrderRec NULL pOrderRec KDFAPI RETCODE:-1"), std::string::npos);
    EXPECT_NE(log.find("KDF_ERR_FATAL- FindOrderId NULL pszOrderNo KDFAPI RETCODE:-1"), std::string::npos);
    EXPECT_NE(log.find("Failed to WriteOrderRec. NULL pOrderRec KDFAPI RETCODE:-1"), std::string::npos);
}

TEST_F(KdfWrapper, ClearsOnlyForTheirOwnSlots) {
    CreateAccount("KEEP", 10);
    int nCount = g_Kdf.GetAccountCount();
    g_nStoreCalls = 0;
    // A refused account clear answers -1 but a refused store reset answers 0, so only the call
    // count shows that the second did nothing.
    EXPECT_EQ(g_Kdf.ClearKdfAccounts(10), -1);
    EXPECT_EQ(g_Kdf.ResetKdfStore(1), 0);
    EXPECT_EQ(g_nStoreCalls, 0);
    EXPECT_EQ(g_Kdf.GetAccountCount(), nCount);

    // Both flags are first set to the opposite of what the clear leaves behind, otherwise the
    // checks below could pass without it touching them.
    g_bAccountSetupDone = true;
    g_bKdfFirstLogin = false;
    EXPECT_EQ(g_Kdf.ClearKdfAccounts(1), 0);
    EXPECT_FALSE(g_bAccountSetupDone);
    EXPECT_TRUE(g_bKdfFirstLogin);
    EXPECT_EQ(g_Kdf.GetAccountCount(), 1); // the reserved slot only
}

TEST_F(KdfWrapper, CachedAccountIdIsCheckedAfterTheStoreIsRebuilt) {
    CreateAccount("ALPHA", 9);
    int nBeta = CreateAccount("BETA", 10);
    KDF_ACCOUNT_REC rec = {};
    // This lookup by name makes the wrapper remember BETA's id, which the rebuild below turns
    // stale.
    ASSERT_EQ(g_Kdf.GetAccountRecByName("BETA", &rec), nBeta);

    // The same accounts again, created in the other order: BETA now has ALPHA's old id.
    g_Kdf.ClearKdfAccounts(1);
    int nBetaNow = CreateAccount("BETA", 9);
    CreateAccount("ALPHA", 10);
    // The test depends on BETA's id having moved. With equal ids a stale cached id would give the
    // right answer and prove nothing.
    ASSERT_NE(nBetaNow, nBeta);

    // Wipes the first lookup's result, so a call that fills in nothing cannot pass on leftovers.
    memset(&rec, 0, sizeof rec);
    EXPECT_EQ(g_Kdf.GetAccountRecByName("BETA", &rec), nBetaNow);
    ASSERT_NE(rec.pszName, nullptr);
    EXPECT_STREQ(rec.pszName, "BETA");
    EXPECT_EQ(rec.nTradingSlot, 9);
    EXPECT_EQ(g_Kdf.GetAccountRecByName("NOSUCH", &rec), KDF_ERR_NOT_FOUND);
}

TEST_F(KdfWrapper, LoginAccountIndexSkipsTheLoggedInAccount) {
    int nMine = CreateAccount("MINE", 10);
    CreateAccount("PLAIN", 10);
    int nOther = CreateAccount("OTHER", 10);
    for (int nId : {nMine, nOther}) {
        KDF_ACCOUNT_REC rec = {};
        g_Kdf.GetAccountRec(nId, &rec);
        // The three extra bits are there to be cleared later. PLAIN gets no login flag at all, so
        // it must not be found either.
        rec.bAccountFlags |= KDF_ACCT_LOGIN | 0x01 | 0x08 | 0x20;
        g_Kdf.SetAccountRec(nId, &rec);
    }
    strcpy(g_szLoginAccount, "MINE");
    // MINE carries the login flag too and was created first, but it is the account named in
    // g_szLoginAccount, so the search has to pass over it to OTHER.
    EXPECT_EQ(g_Kdf.FindLoginAccountIndex(), nOther);

    EXPECT_EQ(g_Kdf.ClearAccountLoginFlags("OTHER"), 1);
    KDF_ACCOUNT_REC rec = {};
    g_Kdf.GetAccountRec(nOther, &rec);
    // Of the four flags set above only KDF_ACCT_LOGIN is left: the clear removes 0x01, 0x08 and
    // 0x20 and keeps the login mark itself.
    EXPECT_EQ(rec.bAccountFlags, KDF_ACCT_LOGIN);
    EXPECT_EQ(g_Kdf.ClearAccountLoginFlags("NOSUCH"), 1);
    // The name is a global, so it is emptied for the tests that follow.
    g_szLoginAccount[0] = 0;
}

TEST_F(KdfWrapper, RoutesAndRouteEntriesPerAccount) {
    int nId = CreateAccount("ROUTED", 10);
    KDF_ROUTE_REC route = {};
    // nAccountId stays zero in the record handed in, yet it reads back as nId, so it is filled in
    // from the call's argument.
    route.abPayload[8] = 'X';
    EXPECT_EQ(g_Kdf.AddRouteRec(nId, &route), 1);
    KDF_ROUTE_REC back = {};
    // Route records are read from number 1, the value AddRouteRec() answered, whereas GetRoute()
    // below reads its first entry with 0.
    EXPECT_EQ(g_Kdf.GetRouteRec(nId, &back, 1), 1);
    EXPECT_EQ(back.nAccountId, nId);
    EXPECT_EQ(back.abPayload[8], 'X');

    // The calls take a bare pointer without a length, so both buffers must be exactly
    // KDF_ROUTE_ENTRY_BYTES long or longer.
    std::vector<char> entry(KDF_ROUTE_ENTRY_BYTES, 'r');
    EXPECT_GT(g_Kdf.AddRoute(nId, entry.data()), 0);
    std::vector<char> got(KDF_ROUTE_ENTRY_BYTES, 0);
    EXPECT_GT(g_Kdf.GetRoute(nId, got.data(), 0), 0);
    EXPECT_EQ(got, entry);
}

struct Delivery {
    int nKey;
    int nUser1;
};
std::vector<Delivery> g_deliveries;

// Copies the two values out during the call, so the test keeps no pointer to the task.
int __cdecl RecordDelivery(KDF_TASK* pTask) {
    g_deliveries.push_back({pTask->nKey, pTask->nUser1});
    return 0;
}

TEST_F(KdfWrapper, OrderWritePublishAndTasks) {
    KDF_ORDER_REC rec = {};
    strcpy(rec.szOrderNo, "1234567890-42");
    // Id 0 means that the order is sought by the number in szOrderNo. It is unknown so far, so a
    // record is created and marked KDF_ORDER_NEW.
    int nId = g_Kdf.GetOrderRec(0, &rec);
    ASSERT_GT(nId, 0);
    EXPECT_TRUE(rec.bStoreFlags & KDF_ORDER_NEW);
    EXPECT_EQ(g_Kdf.FindOrderId("1234567890-42"), nId);
    EXPECT_EQ(g_Kdf.FindOrderId("9999999999-1"), KDF_ERR_NOT_FOUND);

    rec.nOrderId = nId;
    rec.nShares = 300;
    rec.nNewFlag = 1;
    ASSERT_EQ(g_Kdf.WriteOrderRec(nId, &rec), 0);
    ASSERT_EQ(g_Kdf.AddString(IDF_P_ACCOUNT, "ACCT", &rec.pszAccount), 1);
    EXPECT_STREQ(rec.pszAccount, "ACCT");

    g_deliveries.clear();
    int nTask = g_Kdf.InsertTask(KDF_KIND_ORDER, nId, RecordDelivery, nullptr, 7, 0, false);
    ASSERT_GT(nTask, 0);
    KDF_TASK event = {};
    event.nKind = KDF_KIND_ORDER;
    event.nKey = nId;
    event.pData = &rec;
    EXPECT_EQ(g_Kdf.PublishKdfEvent(&event), 0);
    ASSERT_EQ(g_deliveries.size(), 1u);
    EXPECT_EQ(g_deliveries[0].nKey, nId);
    EXPECT_EQ(g_deliveries[0].nUser1, 7);

    // The task is named by the same kind, key, callback and user values it was inserted with. The
    // second publish must then leave the delivery count at 1.
    EXPECT_EQ(g_Kdf.DeleteTask(KDF_KIND_ORDER, nId, RecordDelivery, nullptr, 7, 0), 0);
    EXPECT_EQ(g_Kdf.PublishKdfEvent(&event), 0);
    EXPECT_EQ(g_deliveries.size(), 1u);
    EXPECT_EQ(g_Kdf.KdfCleanup(0, 0), 0);
    EXPECT_EQ(g_Kdf.KdfNop(0, 0), 1);

    // A fresh record with only the order number must come back with the same id, the 300 shares
    // written above and no KDF_ORDER_NEW.
    KDF_ORDER_REC again = {};
    strcpy(again.szOrderNo, "1234567890-42");
    EXPECT_EQ(g_Kdf.GetOrderRec(0, &again), nId);
    EXPECT_FALSE(again.bStoreFlags & KDF_ORDER_NEW);
    EXPECT_EQ(again.nShares, 300);
}

TEST_F(KdfWrapper, AlgoDataAndStrategyByOrderNumber) {
    EXPECT_EQ(g_Kdf.GetAlgoData("5550001111-1"), nullptr);
    EXPECT_GT(g_Kdf.SetAlgoData("5550001111-1", "Urgency=High|"), 0);
    EXPECT_GT(g_Kdf.SetStrategy("5550001111-1", "Vertical"), 0);
    EXPECT_STREQ(g_Kdf.GetAlgoData("5550001111-1"), "Urgency=High|");
    EXPECT_STREQ(g_Kdf.ReadStrategy("5550001111-1"), "Vertical");
    EXPECT_TRUE(g_Kdf.AddUniqueString("unique-one"));
    EXPECT_FALSE(g_Kdf.AddUniqueString("unique-one"));
}

TEST(KdfOrderContext, KeepsTheWordsItMustKeep) {
    unsigned char* p = reinterpret_cast<unsigned char*>(&g_NetCalcBlock);
    // The fill makes three outcomes visible per byte: 0xAB was left alone, 0 was cleared, and
    // anything else was written.
    memset(p, 0xAB, sizeof g_NetCalcBlock);
    EXPECT_EQ(g_Kdf.SetOrderContext(0.005f, 22.9f, 1), 0);
    EXPECT_FLOAT_EQ(g_NetCalcBlock.fCommissionPerShare, 0.005f);
    EXPECT_FLOAT_EQ(g_NetCalcBlock.fFeePerMillion, 22.9f);
    EXPECT_EQ(p[8], 1);
    // Bytes 0 to 7 hold the two floats and byte 8 the flag. Bytes 9 to 15 and 184 to 187 must be
    // kept, and the next line samples the cleared ranges on both sides of the second gap.
    for (int i : {9, 10, 11, 12, 13, 14, 15, 184, 185, 186, 187}) EXPECT_EQ(p[i], 0xAB) << i;
    for (int i : {16, 100, 183, 188, 191}) EXPECT_EQ(p[i], 0) << i;
}

} // namespace
