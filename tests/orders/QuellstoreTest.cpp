// The work-order store: family trees (order, levels, lines), the trader's requests acting on the
// store at once, and what each index of the base is told.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "quellstore.h"

namespace {

struct Note {
    int code, index, row;
    bool operator==(const Note& o) const { return code == o.code && index == o.index && row == o.row; }
};
std::vector<Note> g_notes;
int Record(int nCode, int nIndex, int nRow, void*)
{
    g_notes.push_back({nCode, nIndex, nRow});
    return 0;
}

tdWorkOrderRec Wo(int nId, int nParent, const char* pszSymbol, const char* pszAccount = "ACC1")
{
    tdWorkOrderRec w = {};
    w.nWorkOrderId = nId;
    w.nParentId = nParent;
    strcpy(w.szSymbol, pszSymbol);
    strcpy(w.szAccount, pszAccount);
    strcpy(w.szUser, "USER1");
    return w;
}

class QuellstoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(OMS_Startup("DOM1", "USER1", nullptr, nullptr, 8, nullptr, nullptr, &m_pWork,
                              &m_pOrders), 1);
    }
    void TearDown() override { OMS_Shutdown(); }

    std::vector<int> IdsOf(int nIndex)
    {
        std::vector<int> v;
        for (int r = 0; r < DbNoEntriesByIndex(m_pWork, nIndex); ++r)
            v.push_back(static_cast<tdWorkOrderRec*>(DbGetEntryByIndex(m_pWork, nIndex, r))->nWorkOrderId);
        return v;
    }
    // A three-level family: 1 with children 2 and 3; 4 under 2. Plus 9, alone.
    void AddFamily()
    {
        for (const tdWorkOrderRec& w : {Wo(1, 0, "IBM"), Wo(9, 0, "AAPL"), Wo(3, 1, "MSFT"),
                                        Wo(2, 1, "IBM"), Wo(4, 2, "GE")})
            ASSERT_EQ(AddWorkOrder(&w), 1);
    }

    tdDbase* m_pWork = nullptr;
    tdDbase* m_pOrders = nullptr;
};

struct Tree {
    int nId, nLevel;
    uint64_t nLines;
    int bChildren;
};

TEST_F(QuellstoreTest, AFamilyIsListedInTreeOrderWithItsLevelsAndLines)
{
    AddFamily();
    EXPECT_EQ(IdsOf(WO_INDEX_FAMILY), (std::vector<int>{1, 2, 4, 3, 9}));
    const uint64_t kLast = 1ull << WO_TREE_LAST_CHILD;
    // 4 is two levels down under 2, which has a sibling below it: its line runs through slot 1.
    for (const Tree& t : std::vector<Tree>{{1, 0, 0, 1}, {2, 1, 0, 1}, {4, 2, kLast | 2, 0},
                                           {3, 1, kLast, 0}, {9, 0, 0, 0}}) {
        const tdWorkOrderRec* p = GetWorkOrderRec(nullptr, (unsigned long)t.nId, nullptr);
        ASSERT_NE(p, nullptr) << t.nId;
        EXPECT_EQ(p->nTreeLevel, t.nLevel) << t.nId;
        EXPECT_EQ(WorkOrderTreeLines(p), t.nLines) << t.nId;
        EXPECT_EQ(p->bHasChildren != 0, t.bChildren != 0) << t.nId;
        uint64_t nRaw;
        memcpy(&nRaw, reinterpret_cast<const char*>(p) + 729, 8);
        EXPECT_EQ(nRaw, t.nLines) << "the mask lies little-endian at 729";
    }
    EXPECT_EQ(IdsOf(WO_INDEX_SYMBOL6), (std::vector<int>{9, 4, 1, 2, 3}));
    EXPECT_EQ(IdsOf(WO_INDEX_ID), (std::vector<int>{1, 2, 3, 4, 9}));
}

TEST_F(QuellstoreTest, EachIndexHoldingAChangedWorkOrderIsToldItsRow)
{
    AddFamily();
    g_notes.clear();
    DbAddNotifyFunc(m_pWork, Record, nullptr);
    tdWorkOrderRec w = Wo(0, 3, "ZZZ", "ACC0");
    unsigned long nId = RequestAddWorkOrder(&w);
    EXPECT_EQ(nId, 10u) << "above the highest id";
    DbRemoveNotifyFunc(m_pWork, Record, nullptr);
    // The insert, at its row of every index (index 5: under 3, before 9); then 3 gains a child
    // and the new one its tree fields.
    std::vector<Note> want = {{1, 0, 5}, {1, 1, 5}, {1, 2, 5}, {1, 3, 5}, {1, 4, 5},
                              {1, 5, 4}, {1, 6, 5}, {1, 7, 0},
                              {3, 0, 2}, {3, 1, 2}, {3, 2, 4}, {3, 3, 2}, {3, 4, 2},
                              {3, 5, 3}, {3, 6, 4}, {3, 7, 3},
                              {3, 0, 5}, {3, 1, 5}, {3, 2, 5}, {3, 3, 5}, {3, 4, 5},
                              {3, 5, 4}, {3, 6, 5}, {3, 7, 0}};
    EXPECT_EQ(g_notes, want);
}

TEST_F(QuellstoreTest, AFamilyIsGivenAloneOrWithItsDescendantsAndPastedInItsShape)
{
    AddFamily();
    tdWorkOrderRec* p = nullptr;
    ASSERT_EQ(GetWorkOrderFamily(1, &p, 0), 1);
    EXPECT_EQ(p[0].nWorkOrderId, 1);
    ASSERT_EQ(GetWorkOrderFamily(1, &p, 1), 4);
    std::vector<tdWorkOrderRec> copy(p, p + 4);
    EXPECT_EQ((std::vector<int>{copy[0].nWorkOrderId, copy[1].nWorkOrderId, copy[2].nWorkOrderId,
                                copy[3].nWorkOrderId}),
              (std::vector<int>{1, 2, 4, 3}));
    EXPECT_EQ(GetWorkOrderFamily(77, &p, 1), 0);
    EXPECT_EQ(p, nullptr);

    // Pasted under 9, children first in the block: the copies keep their shape under new ids.
    std::vector<tdWorkOrderRec> block = {copy[2], copy[3], copy[0], copy[1]};
    EXPECT_EQ(AddWorkOrderFamily(9, block.data(), (int)block.size()), 4);
    EXPECT_EQ(IdsOf(WO_INDEX_FAMILY), (std::vector<int>{1, 2, 4, 3, 9, 10, 11, 12, 13}));
    const tdWorkOrderRec* pTop = GetWorkOrderRec(nullptr, 10, nullptr);
    ASSERT_NE(pTop, nullptr);
    EXPECT_EQ(pTop->nParentId, 9);
    EXPECT_EQ(pTop->nTreeLevel, 1);
    EXPECT_EQ(GetWorkOrderRec(nullptr, 12, nullptr)->nParentId, 11);
    EXPECT_EQ(GetWorkOrderRec(nullptr, 12, nullptr)->nTreeLevel, 3);
    EXPECT_EQ(GetWorkOrderRec(nullptr, 13, nullptr)->nParentId, 10);
    EXPECT_NE(GetWorkOrderRec(nullptr, 9, nullptr)->bHasChildren, 0);
}

TEST_F(QuellstoreTest, EditsMovesAndDeletesActAtOnce)
{
    AddFamily();
    tdWorkOrderRec w = *GetWorkOrderRec(nullptr, 2, nullptr);
    w.nParentId = 0; // an edit keeps the work order where it is in its family
    w.nVolume = 500;
    strcpy(w.szAccount, "ACC9");
    EXPECT_EQ(RequestEditWorkOrder(&w), 1);
    EXPECT_EQ(GetWorkOrderRec(nullptr, 2, nullptr)->nParentId, 1);
    EXPECT_EQ(GetWorkOrderRec(nullptr, 2, nullptr)->nVolume, 500);
    EXPECT_EQ(IdsOf(WO_INDEX_ACCOUNT).back(), 2);

    char szUser[] = "USER2", szGroup[] = "G1";
    EXPECT_EQ(RequestMoveWorkOrderRec(3, true, szUser, false, szGroup), 1);
    EXPECT_STREQ(GetWorkOrderRec(nullptr, 3, nullptr)->szUser, "USER2");
    EXPECT_STREQ(GetWorkOrderRec(nullptr, 3, nullptr)->szGroup, "");
    char szEmpty[] = "";
    EXPECT_EQ(RequestMoveWorkOrderRec(3, true, szEmpty, true, szGroup), 1);
    EXPECT_STREQ(GetWorkOrderRec(nullptr, 3, nullptr)->szUser, "");
    EXPECT_STREQ(GetWorkOrderRec(nullptr, 3, nullptr)->szGroup, "G1");

    // The server moves 2 to the top: it takes 4 with it; 3 becomes 1's last child.
    tdWorkOrderRec top = *GetWorkOrderRec(nullptr, 2, nullptr);
    top.nParentId = 0;
    EXPECT_EQ(UpdateWorkOrderRec(&top), 1);
    EXPECT_EQ(IdsOf(WO_INDEX_FAMILY), (std::vector<int>{1, 3, 2, 4, 9}));
    EXPECT_EQ(GetWorkOrderRec(nullptr, 4, nullptr)->nTreeLevel, 1);
    EXPECT_EQ(WorkOrderTreeLines(GetWorkOrderRec(nullptr, 3, nullptr)), 1ull << WO_TREE_LAST_CHILD);

    EXPECT_EQ(RequestDelWorkOrderRec(3), 1);
    EXPECT_EQ(GetWorkOrderRec(nullptr, 3, nullptr), nullptr);
    EXPECT_EQ(GetWorkOrderRec(nullptr, 1, nullptr)->bHasChildren, 0);
    EXPECT_EQ(RequestDelWorkOrderRec(3), 0);
    EXPECT_EQ(RequestEditWorkOrder(&w), 1);
    w.nWorkOrderId = 55;
    EXPECT_EQ(RequestEditWorkOrder(&w), 0);
}

} // namespace
