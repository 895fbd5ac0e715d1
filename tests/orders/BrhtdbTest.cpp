// The record bases: ordered keys, repeated keys, records that never move, free sizes, find
// positions that survive deletions, views and notifications.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "brhtdb.h"

namespace {

// Stores the text with its closing zero, hence size + 1, so a record reads back as a C string. A
// null k2 gives the base one key instead of two. Repeated keys are allowed here, so a null answer
// has some other cause than a duplicate.
void* Add(tdDbase* p, const std::string& rec, const char* k1, const char* k2)
{
    const char* apsz[2] = {k1, k2};
    const int an[2] = {1, 2};
    return DbAddEntryChar(p, rec.data(), (int)rec.size() + 1, apsz, an, k2 ? 2 : 1, DB_DUP_ALLOW);
}

// Walks one index from its first hit onwards. The find position f is carried from call to call and
// closed once after the loop, also when nothing was found.
std::vector<std::string> Scan(tdDbase* p, int nKey)
{
    std::vector<std::string> v;
    tdDbFind f = nullptr;
    for (void* r = DbFindEntryChar(p, nKey, "", 0, &f); r; r = DbFindNextEntry(p, 0, &f))
        v.push_back(static_cast<const char*>(r));
    DbCloseFind(p, &f);
    return v;
}

struct Seen {
    int code, index, row;
    bool operator==(const Seen& o) const { return code == o.code && index == o.index && row == o.row; }
};
// Note has no state of its own and appends here, so a test clears the list just before the changes
// it wants to compare.
std::vector<Seen> g_seen;
int Note(int nCode, int nIndex, int nRow, void*)
{
    g_seen.push_back({nCode, nIndex, nRow});
    return 0;
}

} // namespace

TEST(Brhtdb, KeysAreOrderedAndTheSecondKeyRepeatsInArrivalOrder)
{
    tdDbase* p = DbAdd(2, 0, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_NE(p, nullptr);
    Add(p, "c", "C", "-001");
    Add(p, "a", "A", "0010");
    Add(p, "b", "B", "-001");
    Add(p, "summary", "SUMMARY", "-001");
    EXPECT_EQ(Scan(p, 1), (std::vector<std::string>{"a", "b", "c", "summary"}));
    // Keys compare as text: '-' sorts before '0', so the three "-001" records come ahead of
    // "0010". Among themselves they keep the order they were added in: c, b, summary.
    EXPECT_EQ(Scan(p, 2), (std::vector<std::string>{"c", "b", "summary", "a"}));
    EXPECT_STREQ(static_cast<char*>(DbFindEntryChar(p, 2, "-001", 0, nullptr)), "c");
    EXPECT_STREQ(static_cast<char*>(DbFindEntryChar(p, 2, "0010", 0, nullptr)), "a");
    EXPECT_EQ(DbFindEntryChar(p, 1, "D", 0, nullptr), nullptr);
    EXPECT_EQ(DbNoEntriesByIndex(p, 0), 4);
    EXPECT_EQ(DbDel(p, 1), 1);
}

TEST(Brhtdb, RecordsNeverMoveAndMayDifferInSize)
{
    tdDbase* p = DbAdd(1, 0, 0, 0, 0, 0, 0, 0, 0);
    char* pFirst = static_cast<char*>(Add(p, "first", "0000", nullptr));
    ASSERT_NE(pFirst, nullptr);
    // Many additions of 2 to 51 bytes make the base grow while pFirst is held; the pointer must
    // still be the record's address afterwards.
    for (int i = 1; i < 5000; ++i) {
        char k[16];
        snprintf(k, sizeof k, "%04d", i);
        ASSERT_NE(Add(p, std::string((size_t)(i % 50) + 1, 'x'), k, nullptr), nullptr);
    }
    // Written in place through the pointer the base gave, read back by key.
    pFirst[0] = 'F';
    EXPECT_EQ(DbFindEntryChar(p, 1, "0000", 0, nullptr), pFirst);
    EXPECT_STREQ(pFirst, "First");
    EXPECT_EQ(DbEntrySize(p, pFirst), 6);
    // For i = 49 the text is 49 % 50 + 1 = 50 characters, and the closing zero makes 51.
    EXPECT_EQ(DbEntrySize(p, DbFindEntryChar(p, 1, "0049", 0, nullptr)), 51);
    DbDel(p, 1);
}

TEST(Brhtdb, AFindPositionSurvivesDeletingTheRecordItStandsOn)
{
    tdDbase* p = DbAdd(1, 0, 0, 0, 0, 0, 0, 0, 0);
    for (const char* k : {"1", "2", "3", "4"})
        Add(p, k, k, nullptr);
    tdDbFind f = nullptr;
    EXPECT_STREQ(static_cast<char*>(DbFindEntryChar(p, 1, "2", 0, &f)), "2");
    // Removes the record f stands on. The repeat answers 0 because the key is gone, and f must
    // still step on to "3".
    EXPECT_EQ(DbDelEntryChar(p, 1, "2"), 1);
    EXPECT_EQ(DbDelEntryChar(p, 1, "2"), 0);
    EXPECT_STREQ(static_cast<char*>(DbFindNextEntry(p, 0, &f)), "3");
    EXPECT_STREQ(static_cast<char*>(DbFindNextEntry(p, 0, &f)), "4");
    EXPECT_EQ(DbFindNextEntry(p, 0, &f), nullptr);
    EXPECT_EQ(DbCloseFind(p, &f), 1);
    EXPECT_EQ(f, nullptr);
    DbDel(p, 1);
}

TEST(Brhtdb, EmptyingKeepsTheHandleAndFixedBasesRefuseOtherSizes)
{
    // Records have a fixed size of 8 bytes: "1234567" and its zero fit exactly, while "12" makes 3
    // bytes and is refused.
    tdDbase* p = DbAdd(2, 0, 1, 8, 8, 0, 0, 0, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Add(p, "1234567", "a", "b") != nullptr, true);
    EXPECT_EQ(Add(p, "12", "c", "d"), nullptr);
    // With 0 the records go and the handle stays usable, as the next additions show; the closing
    // call passes 1.
    EXPECT_EQ(DbDel(p, 0), 1);
    EXPECT_EQ(DbNoEntriesByIndex(p, 0), 0);
    EXPECT_NE(Add(p, "7654321", "a", "b"), nullptr);
    const char* apsz[1] = {"a"};
    const int an[1] = {1};
    // The size is right at 8 bytes, but key "a" is already held by the record just added, which
    // DB_DUP_UNIQUE1 does not accept.
    EXPECT_EQ(DbAddEntryChar(p, "7654321", 8, apsz, an, 1, DB_DUP_UNIQUE1), nullptr);
    // One character over the limit: the key is refused, not shortened.
    std::string longKey(DB_MAX_KEY_TEXT + 1, 'k');
    EXPECT_EQ(Add(p, "7654321", longKey.c_str(), "b"), nullptr);
    EXPECT_EQ(DbAdd(0, 0, 0, 0, 0, 0, 0, 0, 0), nullptr);
    DbDel(p, 1);
}

TEST(Brhtdb, AViewListsTheRecordsOfOneKeyAndNotificationsFollowChanges)
{
    tdDbase* p = DbAdd(2, 0, 0, 0, 0, 0, 0, 0, 0);
    g_seen.clear();
    DbAddNotifyFunc(p, Note, nullptr);
    Add(p, "o1", "O1", "000000007");
    Add(p, "o2", "O2", "000000008");
    void* p3 = Add(p, "o3", "O3", "000000007");
    EXPECT_TRUE(DbAddView(p, 2, 100, "000000007"));
    EXPECT_EQ(DbNoEntriesByIndex(p, 100), 2);
    EXPECT_STREQ(static_cast<char*>(DbGetEntryByIndex(p, 100, 1)), "o3");
    EXPECT_EQ(DbGetEntryByIndex(p, 100, 2), nullptr);
    // The new key takes o3 out of the view, which drops to one row. Index 0 keeps arrival order,
    // so o3 is still row 2 there.
    EXPECT_TRUE(DbSetEntryKey(p, p3, 2, "000000008"));
    EXPECT_EQ(DbNoEntriesByIndex(p, 100), 1);
    EXPECT_EQ(DbGetEntryByIndex(p, 0, 2), p3);
    g_seen.clear();
    DbNotifyUpdate(p, p3);
    DbDelEntryChar(p, 1, "O1");
    EXPECT_FALSE(DbAddView(p, 3, 101, "x"));
    DbDel(p, 1);
    // Each index that holds the record is told, with the record's row there; the view only
    // while the record is in it.
    EXPECT_EQ(g_seen, (std::vector<Seen>{{DB_NOTIFY_UPDATE, 0, 2}, {DB_NOTIFY_UPDATE, 1, 2},
                                         {DB_NOTIFY_UPDATE, 2, 2}, {DB_NOTIFY_DELETE, 0, 0},
                                         {DB_NOTIFY_DELETE, 1, 0}, {DB_NOTIFY_DELETE, 2, 0},
                                         {DB_NOTIFY_DELETE, 100, 0}, {DB_NOTIFY_CLOSED, 0, -1}}));
}

TEST(Brhtdb, AnInsertIsToldPerIndexWithTheRowItTakesThere)
{
    tdDbase* p = DbAdd(DB_MAX_KEYS, 0, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(DB_MAX_KEYS, 8);
    Add(p, "a", "K2", "X");
    Add(p, "b", "K3", "Y");
    EXPECT_TRUE(DbAddView(p, 2, 100, "X"));
    g_seen.clear();
    DbAddNotifyFunc(p, Note, nullptr);
    // The new record arrives third, so row 2 in index 0. K1 sorts before K2 and K3, giving row 0;
    // its X follows the earlier X and precedes Y, giving row 1. In the view it comes after "a",
    // again row 1.
    Add(p, "c", "K1", "X");
    std::vector<Seen> want = {{DB_NOTIFY_INSERT, 0, 2}, {DB_NOTIFY_INSERT, 1, 0},
                              {DB_NOTIFY_INSERT, 2, 1}};
    for (int k = 3; k <= DB_MAX_KEYS; ++k)
        want.push_back({DB_NOTIFY_INSERT, k, 2}); // empty keys keep arrival order
    want.push_back({DB_NOTIFY_INSERT, 100, 1});
    EXPECT_EQ(g_seen, want);
    EXPECT_EQ(DbAdd(DB_MAX_KEYS + 1, 0, 0, 0, 0, 0, 0, 0, 0), nullptr);
    // Taken off before the base is deleted, so the closing notice no longer reaches g_seen.
    DbRemoveNotifyFunc(p, Note, nullptr);
    DbDel(p, 1);
}
