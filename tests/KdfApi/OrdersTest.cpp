// Orders by id and by order number, and families of parent and child orders.
#include <string.h>

#include "StoreDll.h"

using KdfOrders = KdfStoreTest;

TEST_F(KdfOrders, FirstLookupCreatesLaterLookupsFind) {
    KDF_ORDER_REC r = OrderRec("100000001-0000042");
    r.nShares = 500; // zeroed on creation: only the header and the order number are kept
    ASSERT_EQ(1, Cmd(KDFC_GET_ORDER, 0, &r));
    EXPECT_EQ(KDF_ORDER_NEW, r.bStoreFlags & KDF_ORDER_NEW);
    EXPECT_EQ(100000001, r.nKeyLow);
    EXPECT_EQ(-42, r.nKeyHigh); // signed: the sign belongs to the number at the tenth character
    EXPECT_EQ(0, r.nShares);
    EXPECT_STREQ("100000001-0000042", r.szOrderNo);
    const char* empty = SharedEmpty();
    const char* const fields[] = {r.pszMmOrderId, r.pszText316, r.pszComplexOrderNo, r.pszParentOrderNo,
                                  r.pszShortExemptText, r.pszAlgoData, r.pszVaskMode, r.pszVaskStartTime,
                                  r.pszMasterLeg, r.pszLinkOrderNo};
    for (const char* psz : fields) EXPECT_EQ(empty, psz);
    EXPECT_EQ(nullptr, r.pszOrderComplexId);
    EXPECT_EQ(nullptr, r.pszOrderParentId);
    EXPECT_EQ(nullptr, r.pszAction);

    KDF_ORDER_REC again = OrderRec("100000001-0000042");
    EXPECT_EQ(1, Cmd(KDFC_GET_ORDER, 0, &again));
    EXPECT_EQ(0, again.bStoreFlags & KDF_ORDER_NEW);
    EXPECT_EQ(2, Cmd(KDFC_GET_ORDER_COUNT, 0));

    KDF_ORDER_REC find = OrderRec("100000001-0000042");
    find.nShares = 77;
    EXPECT_EQ(1, Cmd(KDFC_GET_ORDER, -1, &find));
    EXPECT_EQ(77, find.nShares); // a find-only lookup leaves the record alone
    KDF_ORDER_REC absent = OrderRec("100000002-0000042");
    EXPECT_EQ(KDF_ERR_NOT_FOUND, Cmd(KDFC_GET_ORDER, -1, &absent));
    EXPECT_EQ(2, Cmd(KDFC_GET_ORDER_COUNT, 0));
}

TEST_F(KdfOrders, TextsWithEqualKeyNumbersAreOneOrder) {
    int a = NewOrder("123456789 00042"); // (123456789, 42)
    int b = NewOrder("123456789+42");    // the same two numbers
    EXPECT_EQ(1, a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(2, NewOrder("123456789+43"));
    EXPECT_EQ(3, NewOrder("123456788+42"));
}

TEST_F(KdfOrders, WriteThenReadByIdAndByNumber) {
    KDF_ORDER_REC r;
    int nId = NewOrder("200000001/7", &r);
    ASSERT_EQ(1, nId);
    r.nShares = 300;
    r.fPrice = 12.5f;
    r.bStoreFlags |= KDF_ORDER_NEW;
    ASSERT_EQ(0, Cmd(KDFC_WRITE_ORDER, nId, &r));
    EXPECT_EQ(0, r.bStoreFlags & KDF_ORDER_NEW); // the caller's bit is cleared after the write

    KDF_ORDER_REC byId = ReadOrder(nId);
    EXPECT_EQ(300, byId.nShares);
    EXPECT_EQ(12.5f, byId.fPrice);
    EXPECT_EQ(nId, byId.nOrderId);
    EXPECT_EQ(0, byId.bStoreFlags & KDF_ORDER_NEW); // reads always answer the bit clear
    KDF_ORDER_REC byNumber = OrderRec("200000001/7");
    EXPECT_EQ(nId, Cmd(KDFC_GET_ORDER, 0, &byNumber));
    EXPECT_EQ(0, memcmp(&byId, &byNumber, sizeof byId));
}

TEST_F(KdfOrders, ClearOrdersStartsAgainFromIdOne) {
    ASSERT_EQ(1, NewOrder("200000001/1"));
    ASSERT_EQ(2, NewOrder("200000002/1"));
    ASSERT_GT(Subscribe(Task(KDF_KIND_ORDER, 2, RecordingCallback, nullptr, 1)), 0);
    EXPECT_EQ(0, Cmd(KDFC_CLEAR_ORDERS, 0));
    EXPECT_EQ(1, Cmd(KDFC_GET_ORDER_COUNT, 0));
    KDF_ORDER_REC r = OrderRec("200000002/1");
    EXPECT_EQ(KDF_ERR_NOT_FOUND, Cmd(KDFC_GET_ORDER, -1, &r));
    // The subscriptions went with the orders: key 2 no longer exists.
    EXPECT_EQ(KDF_ERR_ARG, Publish(2, nullptr));
    EXPECT_EQ(1, NewOrder("200000002/1"));
    EXPECT_EQ(0, Publish(1, nullptr));
    EXPECT_TRUE(g_deliveries.empty());
}

// ---- families ----

class KdfFamilies : public KdfStoreTest {
protected:
    // A leg: created, its parent's order number interned into pool 9, then command 29 and the
    // write of the child record, as the order pages do.
    int StoreLeg(const char* pszOrderNo, const char* pszParent, int* pLinkResult) {
        KDF_ORDER_REC r;
        int nId = NewOrder(pszOrderNo, &r);
        KDF_TEXT_REQ req = TextReq(IDF_P_PARENT_ORDERNO, pszParent, &r.pszParentOrderNo);
        EXPECT_EQ(1, Cmd(KDFC_INTERN_STRING, 0, &req));
        *pLinkResult = Cmd(KDFC_NEW_CHILD_ORDER, nId, &r);
        EXPECT_EQ(0, Cmd(KDFC_WRITE_ORDER, nId, &r));
        return nId;
    }
    // The parent: created, its queued legs resolved into the record, then written.
    int StoreParent(const char* pszOrderNo) {
        KDF_ORDER_REC r;
        int nId = NewOrder(pszOrderNo, &r);
        EXPECT_EQ(0, Cmd(KDFC_RESOLVE_LINKS, nId, &r));
        EXPECT_EQ(0, Cmd(KDFC_WRITE_ORDER, nId, &r));
        return nId;
    }
    std::vector<int> Siblings(int nParent) {
        std::vector<int> ids;
        for (int n = ReadOrder(nParent).nFamilyLink1; n > 0 && ids.size() < 10; n = ReadOrder(n).nFamilyLink2)
            ids.push_back(n);
        return ids;
    }
};

TEST_F(KdfFamilies, ChildBeforeParentIsQueuedThenResolved) {
    int rc = 0;
    int nChild = StoreLeg("500000001/1", "500000000/1", &rc);
    EXPECT_EQ(KDF_ERR_NOT_FOUND, rc); // queued
    // Storing the leg again queues nothing twice.
    KDF_ORDER_REC c = ReadOrder(nChild);
    EXPECT_EQ(KDF_ERR_NOT_FOUND, Cmd(KDFC_NEW_CHILD_ORDER, nChild, &c));

    int nParent = StoreParent("500000000/1");
    KDF_ORDER_REC p = ReadOrder(nParent);
    EXPECT_EQ(nChild, p.nFamilyLink1);
    EXPECT_EQ(nChild, p.nFamilyLink2);
    EXPECT_EQ(nParent, ReadOrder(nChild).nFamilyLink1);
    EXPECT_EQ(0, ReadOrder(nChild).nFamilyLink2);

    // The queue is empty now: resolving again changes nothing.
    EXPECT_EQ(0, Cmd(KDFC_RESOLVE_LINKS, nParent, &p));
    EXPECT_EQ(nChild, p.nFamilyLink2);
    EXPECT_EQ((std::vector<int>{nChild}), Siblings(nParent));
}

TEST_F(KdfFamilies, ThreeChildrenChainInArrivalOrder) {
    int nParent = StoreParent("600000000/1");
    int rc1 = -9, rc2 = -9, rc3 = -9;
    int c1 = StoreLeg("600000001/1", "600000000/1", &rc1);
    int c2 = StoreLeg("600000002/1", "600000000/1", &rc2);
    int c3 = StoreLeg("600000003/1", "600000000/1", &rc3);
    EXPECT_EQ(0, rc1);
    EXPECT_EQ(0, rc2);
    EXPECT_EQ(0, rc3);
    KDF_ORDER_REC p = ReadOrder(nParent);
    EXPECT_EQ(c1, p.nFamilyLink1);
    EXPECT_EQ(c3, p.nFamilyLink2);
    EXPECT_EQ((std::vector<int>{c1, c2, c3}), Siblings(nParent));
    for (int c : {c1, c2, c3}) EXPECT_EQ(nParent, ReadOrder(c).nFamilyLink1);

    // A leg stored again, even from a record that lost its links, is not linked twice.
    KDF_ORDER_REC again = ReadOrder(c2);
    EXPECT_EQ(0, Cmd(KDFC_NEW_CHILD_ORDER, c2, &again));
    again.nFamilyLink1 = 0;
    EXPECT_EQ(0, Cmd(KDFC_NEW_CHILD_ORDER, c2, &again));
    EXPECT_EQ(nParent, again.nFamilyLink1);
    EXPECT_EQ((std::vector<int>{c1, c2, c3}), Siblings(nParent));
    EXPECT_EQ(c3, ReadOrder(nParent).nFamilyLink2);
}

TEST_F(KdfFamilies, ChildrenQueuedBeforeTheirParentAreLinkedNewestFirst) {
    int rc = 0;
    int c1 = StoreLeg("700000001/1", "700000000/1", &rc);
    int c2 = StoreLeg("700000002/1", "700000000/1", &rc);
    int other = StoreLeg("700000003/1", "799999999/1", &rc); // another parent: stays queued
    int nParent = StoreParent("700000000/1");
    EXPECT_EQ((std::vector<int>{c2, c1}), Siblings(nParent));
    EXPECT_EQ(0, ReadOrder(other).nFamilyLink1);
    int nOtherParent = StoreParent("799999999/1");
    EXPECT_EQ((std::vector<int>{other}), Siblings(nOtherParent));
}

TEST_F(KdfFamilies, AParentNumberTooShortFailsTheLink) {
    int rc = 0;
    StoreLeg("800000001/1", "80000000", &rc);
    EXPECT_EQ(KDF_ERR_FAIL, rc);
    KDF_ORDER_REC r = ReadOrder(1);
    EXPECT_EQ(KDF_ERR_NOT_FOUND, Cmd(KDFC_READ_FAMILY, 0, &r));
}
