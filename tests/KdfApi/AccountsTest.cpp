// Accounts with their routes and data blocks, interned strings, order texts, unique strings.
#include <string.h>

#include <string>

#include "StoreDll.h"

using KdfAccounts = KdfStoreTest;
using KdfStrings = KdfStoreTest;

// Sends commands to a freshly prepared store through Cmd and checks both the returned number and
// what the command wrote into the caller's record. Both suite names stand for the same fixture,
// and the tests count on starting with only the reserved entry 0, so the first account created
// gets id 1. Accounts come first because routes and data blocks name their account by id. Interned
// texts are judged by pointer identity as well as by content, since equal texts in one pool must
// share one address.
TEST_F(KdfAccounts, FindInternsCreateAddsFindCopiesOut) {
    // A local array has an address of its own, so the pointer check below can tell a pool copy
    // from the caller's text.
    char szName[] = "ACCT1";
    KDF_ACCOUNT_REC find = AccountRec(szName, "DOM1");
    EXPECT_EQ(KDF_ERR_NOT_FOUND, Cmd(KDFC_FIND_ACCOUNT, -1, &find));
    // Even a failed find leaves the name and domain interned: the record points at the pools.
    EXPECT_NE((const char*)szName, find.pszName);
    EXPECT_STREQ("ACCT1", find.pszName);
    const char* pszPooled = nullptr;
    KDF_TEXT_REQ req = TextReq(IDF_P_ACCOUNT, "ACCT1", &pszPooled);
    // The result 1 says the null field was changed; the address it received is the one the failed
    // find had already put into the record.
    EXPECT_EQ(1, Cmd(KDFC_INTERN_STRING, 0, &req));
    EXPECT_EQ(find.pszName, pszPooled);
    // The count includes the reserved entry, so 1 means the find with index -1 created no account.
    EXPECT_EQ(1, Cmd(KDFC_GET_ACCOUNT_COUNT, 0));

    KDF_ACCOUNT_REC a = AccountRec("ACCT1", nullptr);
    // Index 0 means find or create, unlike the find-only -1 above.
    ASSERT_EQ(1, Cmd(KDFC_FIND_ACCOUNT, 0, &a));
    const char* empty = SharedEmpty();
    EXPECT_EQ(pszPooled, a.pszName);
    EXPECT_EQ(empty, a.pszDomain); // a null domain becomes the shared empty string
    EXPECT_NE(nullptr, a.pDataBlocks);
    EXPECT_NE(nullptr, a.pRouteRecs);
    EXPECT_NE(nullptr, a.pList32);
    EXPECT_NE(nullptr, a.pList36);
    EXPECT_NE(nullptr, a.pList40);
    EXPECT_EQ(empty, a.pszEmpty44);
    EXPECT_EQ(empty, a.pszEmpty48);
    EXPECT_EQ(0, a.nPermissions);
    EXPECT_EQ(0, a.nTradingSlot);
    EXPECT_EQ(0, a.bAccountFlags);

    KDF_ACCOUNT_REC b = AccountRec("ACCT2", "DOM");
    EXPECT_EQ(2, Cmd(KDFC_FIND_ACCOUNT, 0, &b));
    // The name alone is the key: a different domain neither creates a third account nor alters the
    // stored one.
    KDF_ACCOUNT_REC again = AccountRec("ACCT1", "OTHER");
    EXPECT_EQ(1, Cmd(KDFC_FIND_ACCOUNT, 0, &again));
    EXPECT_EQ(0, memcmp(&a, &again, sizeof a)); // the stored record, domain included
    // With a positive index the id selects the account, so the name may be null.
    KDF_ACCOUNT_REC byId = AccountRec(nullptr);
    EXPECT_EQ(2, Cmd(KDFC_FIND_ACCOUNT, 2, &byId));
    EXPECT_STREQ("ACCT2", byId.pszName);
    EXPECT_EQ(3, Cmd(KDFC_GET_ACCOUNT_COUNT, 0));

    KDF_ACCOUNT_REC blank = AccountRec("");
    EXPECT_EQ(0, Cmd(KDFC_FIND_ACCOUNT, 0, &blank)); // the empty name is the reserved entry
    EXPECT_EQ(3, Cmd(KDFC_GET_ACCOUNT_COUNT, 0));
}

TEST_F(KdfAccounts, SetThenGet) {
    KDF_ACCOUNT_REC a;
    ASSERT_EQ(1, NewAccount("ACCT1", &a));
    a.nTradingSlot = 10;
    a.nPermissions = 0x20;
    a.bAccountFlags = KDF_ACCT_LOGIN;
    EXPECT_EQ(1, Cmd(KDFC_SET_ACCOUNT, 1, &a));
    KDF_ACCOUNT_REC r = AccountRec(nullptr);
    EXPECT_EQ(1, Cmd(KDFC_GET_ACCOUNT, 1, &r));
    // Comparing raw bytes includes the pointers, so they must come back as the same addresses, not
    // as equal texts elsewhere.
    EXPECT_EQ(0, memcmp(&a, &r, sizeof a));
}

TEST_F(KdfAccounts, RoutesFromOneWithAnEmptyRouteZero) {
    ASSERT_EQ(1, NewAccount("ACCT1"));
    ASSERT_EQ(2, NewAccount("ACCT2"));
    KDF_ROUTE_REC r1 = RouteRec(1, "ARCA"), r2 = RouteRec(1, "NSDQ"), other = RouteRec(2, "BATS");
    EXPECT_EQ(1, Cmd(KDFC_ADD_ROUTE, 0, &r1));
    EXPECT_EQ(2, Cmd(KDFC_ADD_ROUTE, 0, &r2));
    // Route numbers count per account: this is the third route added but the first of account 2.
    EXPECT_EQ(1, Cmd(KDFC_ADD_ROUTE, 0, &other));

    KDF_ROUTE_REC out = RouteRec(1, "");
    EXPECT_EQ(2, Cmd(KDFC_GET_ROUTE, 2, &out));
    EXPECT_EQ(0, memcmp(&r2, &out, sizeof out));
    out = RouteRec(1, "");
    EXPECT_EQ(0, Cmd(KDFC_GET_ROUTE, 0, &out));
    KDF_ROUTE_REC zero;
    memset(&zero, 0, sizeof zero);
    EXPECT_EQ(0, memcmp(&zero, &out, sizeof out)); // header too
    // The read of route 0 wiped the header and the account number, so the request has to be built
    // again before the next call.
    out = RouteRec(1, "");
    EXPECT_EQ(KDF_ERR_INDEX, Cmd(KDFC_GET_ROUTE, 3, &out));
    out = RouteRec(2, "");
    EXPECT_EQ(1, Cmd(KDFC_GET_ROUTE, 1, &out));
    EXPECT_STREQ("BATS", (const char*)out.abPayload + 8);
}

TEST_F(KdfAccounts, DataBlocksKeepOneSizeAndTheirOrder) {
    ASSERT_EQ(1, NewAccount("ACCT1"));
    ASSERT_EQ(2, NewAccount("ACCT2"));
    // The first block added fixes the size for the whole store. A different fill letter in each
    // lets the reads below tell them apart.
    std::vector<char> a(4292, 'a'), b(4292, 'b'), c(4292, 'c');
    KDF_DATA_REC ra = DataRec(1, 4292, a.data()), rb = DataRec(2, 4292, b.data()), rc = DataRec(1, 4292, c.data());
    EXPECT_EQ(1, Cmd(KDFC_ADD_DATA, 0, &ra));
    EXPECT_EQ(2, Cmd(KDFC_ADD_DATA, 0, &rb));
    EXPECT_EQ(3, Cmd(KDFC_ADD_DATA, 0, &rc));
    std::vector<char> small(100, 's');
    KDF_DATA_REC rs = DataRec(1, 100, small.data());
    EXPECT_EQ(KDF_ERR_ELEMENT_SIZE, Cmd(KDFC_ADD_DATA, 0, &rs));

    std::vector<char> buf(4292, 0);
    // The request states size 0, yet a read delivers the whole block, so the buffer must hold all
    // 4292 bytes.
    KDF_DATA_REC get = DataRec(1, 0, buf.data());
    // The index is a position within the account, while the result is the store-wide id: blocks 1
    // and 3 belong to account 1, so position 1 answers 3.
    EXPECT_EQ(3, Cmd(KDFC_GET_DATA, 1, &get)); // the account's second block
    EXPECT_EQ(c, buf);
    EXPECT_EQ(1, Cmd(KDFC_GET_DATA, 0, &get));
    EXPECT_EQ(a, buf);
    EXPECT_EQ(KDF_ERR_INDEX, Cmd(KDFC_GET_DATA, 2, &get));

    // Clearing the accounts drops their blocks; the block size stays fixed.
    EXPECT_EQ(0, Cmd(KDFC_CLEAR_ACCOUNTS, 0));
    EXPECT_EQ(1, Cmd(KDFC_GET_ACCOUNT_COUNT, 0));
    KDF_ACCOUNT_REC find = AccountRec("ACCT1");
    EXPECT_EQ(KDF_ERR_NOT_FOUND, Cmd(KDFC_FIND_ACCOUNT, -1, &find));
    ASSERT_EQ(1, NewAccount("ACCT9"));
    // Account 1 exists again as ACCT9, which leaves the block size as the only reason for a
    // refusal.
    rs.nAccountId = 1;
    EXPECT_EQ(KDF_ERR_ELEMENT_SIZE, Cmd(KDFC_ADD_DATA, 0, &rs));
    KDF_DATA_REC rb1 = DataRec(1, 4292, b.data());
    EXPECT_EQ(1, Cmd(KDFC_ADD_DATA, 0, &rb1)); // freed ids are used again
    EXPECT_EQ(1, Cmd(KDFC_GET_DATA, 0, &get));
    EXPECT_EQ(b, buf);
}

TEST_F(KdfAccounts, ClearUniqueAlsoClearsAccounts) {
    ASSERT_EQ(1, NewAccount("ACCT1"));
    // The result is 1 for a text not yet in the set and 0 for a duplicate, an empty text or null.
    EXPECT_EQ(1, Cmd(KDFC_ADD_UNIQUE, 0, "MSFT"));
    EXPECT_EQ(0, Cmd(KDFC_ADD_UNIQUE, 0, "MSFT"));
    EXPECT_EQ(0, Cmd(KDFC_ADD_UNIQUE, 0, ""));
    EXPECT_EQ(0, Cmd(KDFC_ADD_UNIQUE, 0, nullptr));
    EXPECT_EQ(0, Cmd(KDFC_CLEAR_UNIQUE, 0));
    EXPECT_EQ(1, Cmd(KDFC_GET_ACCOUNT_COUNT, 0));
    // Getting 1 again for the same text proves that the set was really emptied.
    EXPECT_EQ(1, Cmd(KDFC_ADD_UNIQUE, 0, "MSFT"));
    EXPECT_EQ(1, NewAccount("ACCT2"));
}

TEST_F(KdfStrings, InternRules) {
    const char* empty = SharedEmpty();
    const char* field = nullptr;
    KDF_TEXT_REQ req = TextReq(IDF_P_USER, "trader", &field);
    EXPECT_EQ(1, Cmd(KDFC_INTERN_STRING, 0, &req));
    const char* pooled = field;
    EXPECT_STREQ("trader", pooled);
    EXPECT_EQ(0, Cmd(KDFC_INTERN_STRING, 0, &req)); // equal text: unchanged
    const char* other = nullptr;
    req.pTarget = &other;
    // The text is already pooled, but the result reports whether the caller's field changed, and
    // this one was null.
    EXPECT_EQ(1, Cmd(KDFC_INTERN_STRING, 0, &req));
    EXPECT_EQ(pooled, other); // one copy per pool
    // A field that holds an equal text of its own is left as it is.
    char own[] = "trader";
    const char* ownField = own;
    req.pTarget = &ownField;
    EXPECT_EQ(0, Cmd(KDFC_INTERN_STRING, 0, &req));
    EXPECT_EQ((const char*)own, ownField);
    // Another pool keeps its own copy.
    const char* inOtherPool = nullptr;
    KDF_TEXT_REQ req2 = TextReq(IDF_P_ACTION, "trader", &inOtherPool);
    EXPECT_EQ(1, Cmd(KDFC_INTERN_STRING, 0, &req2));
    EXPECT_NE(pooled, inOtherPool);
    // Empty or null text: the shared empty string.
    req = TextReq(IDF_P_USER, "", &field);
    // The field still pointed at the pooled "trader", so it changes once; the repeat and the null
    // text then find it already empty.
    EXPECT_EQ(1, Cmd(KDFC_INTERN_STRING, 0, &req));
    EXPECT_EQ(empty, field);
    EXPECT_EQ(0, Cmd(KDFC_INTERN_STRING, 0, &req));
    req.pszText = nullptr;
    EXPECT_EQ(0, Cmd(KDFC_INTERN_STRING, 0, &req));
    // Texts with bytes of 0x80 and above sort as signed bytes, before plain ones, and still
    // never displace the empty text.
    const char* high = nullptr;
    // As a signed byte 0xC4 is -60, below every plain letter. The escape ends before the p, which
    // is no hex digit.
    req = TextReq(IDF_P_USER, "\xC4pfel", &high);
    EXPECT_EQ(1, Cmd(KDFC_INTERN_STRING, 0, &req));
    EXPECT_STREQ("\xC4pfel", high);
    const char* high2 = nullptr;
    req.pTarget = &high2;
    // This lookup would miss the stored text if searching and inserting ordered bytes differently.
    EXPECT_EQ(1, Cmd(KDFC_INTERN_STRING, 0, &req));
    EXPECT_EQ(high, high2);
    req = TextReq(IDF_P_USER, "", &high);
    EXPECT_EQ(1, Cmd(KDFC_INTERN_STRING, 0, &req));
    EXPECT_EQ(empty, high);
}

TEST_F(KdfStrings, InternedStringsStayPutAcrossManyInserts) {
    // Texts arrive in no particular order; every pointer handed out must stay valid and be the
    // one handed out again for the same text.
    const int n = 3000;
    std::vector<const char*> first(n, nullptr);
    std::vector<std::string> texts(n);
    for (int i = 0; i < n; ++i) {
        // 7919 and 3000 share no factor, so k takes each value from 0 to 2999 once: i = 1 gives
        // 1919, i = 2 gives 838.
        int k = (i * 7919) % n;
        // The prefix scrambles the sort order and the suffix keeps texts distinct: k = 1919 gives
        // "T489-1919".
        texts[k] = "T" + std::to_string(k * 31 % 1000) + "-" + std::to_string(k);
        KDF_TEXT_REQ req = TextReq(IDF_P_PAGE_TEXT, texts[k].c_str(), &first[k]);
        ASSERT_EQ(1, Cmd(KDFC_INTERN_STRING, 0, &req));
    }
    KDF_ACCOUNT_REC a;
    ASSERT_EQ(1, NewAccount("ACCT-STABLE", &a));
    const char* pszName = a.pszName;
    for (int i = 0; i < n; ++i) {
        std::string s = "ACCT-" + std::to_string(i);
        // The string behind the name dies at the end of each pass, so the account must refer to a
        // pool copy.
        KDF_ACCOUNT_REC r = AccountRec(s.c_str());
        ASSERT_GT(Cmd(KDFC_FIND_ACCOUNT, 0, &r), 0);
    }
    for (int i = 0; i < n; ++i) {
        ASSERT_STREQ(texts[i].c_str(), first[i]);
        const char* again = nullptr;
        KDF_TEXT_REQ req = TextReq(IDF_P_PAGE_TEXT, texts[i].c_str(), &again);
        ASSERT_EQ(1, Cmd(KDFC_INTERN_STRING, 0, &req));
        ASSERT_EQ(first[i], again);
    }
    EXPECT_STREQ("ACCT-STABLE", pszName);
    KDF_ACCOUNT_REC r = AccountRec("ACCT-STABLE");
    EXPECT_EQ(1, Cmd(KDFC_FIND_ACCOUNT, -1, &r));
    EXPECT_EQ(pszName, r.pszName);
}

TEST_F(KdfStrings, OrderTextsByOrderNumber) {
    const char* empty = SharedEmpty();
    // The preset text shows that a miss overwrites the pointer with the shared empty string.
    KDF_TEXT_REQ get = TextReq(0, "junk", "900000001 5");
    EXPECT_EQ(KDF_ERR_NOT_FOUND, Cmd(KDFC_GET_TEXT_A, 0, &get));
    EXPECT_EQ(empty, get.pszText);

    KDF_TEXT_REQ set = TextReq(0, "VWAP;start=0930", "900000001 5");
    int nId = Cmd(KDFC_SET_TEXT_A, 0, &set);
    EXPECT_GT(nId, 0);
    KDF_TEXT_REQ setB = TextReq(0, "IRON CONDOR", "900000001+5"); // the same two numbers
    // Texts A and B are two fields of one entry, hence the same id.
    EXPECT_EQ(nId, Cmd(KDFC_SET_TEXT_B, 0, &setB));

    get = TextReq(0, nullptr, "900000001 5");
    EXPECT_EQ(nId, Cmd(KDFC_GET_TEXT_A, 0, &get));
    EXPECT_STREQ("VWAP;start=0930", get.pszText);
    // Resetting the pointer keeps the previous answer from passing for a new one.
    get.pszText = nullptr;
    EXPECT_EQ(nId, Cmd(KDFC_GET_TEXT_B, 0, &get));
    EXPECT_STREQ("IRON CONDOR", get.pszText);
    // The texts are pool copies: the algorithm data in pool 21.
    const char* algo = nullptr;
    KDF_TEXT_REQ intern = TextReq(IDF_P_ALGO_DATA, "VWAP;start=0930", &algo);
    EXPECT_EQ(1, Cmd(KDFC_INTERN_STRING, 0, &intern));
    get.pszText = nullptr;
    EXPECT_EQ(nId, Cmd(KDFC_GET_TEXT_A, 0, &get));
    EXPECT_EQ(algo, get.pszText);

    KDF_TEXT_REQ another = TextReq(0, "TWAP", "900000000 5");
    // Ids follow creation, not key order: the smaller order number still gets the next id.
    EXPECT_EQ(nId + 1, Cmd(KDFC_SET_TEXT_A, 0, &another));
    get = TextReq(0, nullptr, "900000000 5");
    // A found entry with no text B and a missing entry both give the empty text; only the result
    // tells them apart.
    EXPECT_EQ(nId + 1, Cmd(KDFC_GET_TEXT_B, 0, &get));
    EXPECT_EQ(empty, get.pszText); // a new entry starts with empty texts

    EXPECT_EQ(0, Cmd(KDFC_CLEAR_TEXTS, 0));
    get = TextReq(0, nullptr, "900000001 5");
    EXPECT_EQ(KDF_ERR_NOT_FOUND, Cmd(KDFC_GET_TEXT_A, 0, &get));
    EXPECT_EQ(empty, get.pszText);
}
