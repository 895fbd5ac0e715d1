// The symbol and quote-key look-ups: every name found as the trees find it, across table growth,
// duplicate names and long texts; and the subscribers a record reaches when keys come later.
#include "FeedFixture.h"

#include <stdio.h>
#include <string.h>

#include <string>

namespace {

using LookupIndexTest = FeedTest;

int s_nCalls;
int __cdecl Count(intptr_t, int, int, int)
{
    ++s_nCalls;
    return 0;
}

TEST_F(LookupIndexTest, EveryNameFindsItsOwnIndexAcrossGrowth)
{
    // Enough symbols that the table and its index grow several times.
    std::vector<int> idx;
    for (int i = 0; i < 3000; i++) {
        char sz[16];
        snprintf(sz, sizeof(sz), "L%05d", i);
        idx.push_back(Add(sz));
        ASSERT_GT(idx.back(), 0);
    }
    for (int i = 0; i < 3000; i++) {
        char sz[16];
        snprintf(sz, sizeof(sz), "L%05d", i);
        EXPECT_EQ(idx[i], LookupSymbolIndex(sz, 0)) << sz;
        EXPECT_STREQ(sz, QBuf[idx[i]].szSymbol);
    }
    EXPECT_EQ(0, LookupSymbolIndex("L99999", 0));
    EXPECT_EQ(0, LookupSymbolIndex("L0000", 0));   // a prefix is another name
    EXPECT_EQ(0, LookupSymbolIndex("L000001", 0)); // and so is a longer one
    EXPECT_EQ(0, LookupSymbolIndex("L00001", 1));  // the key is part of the name
}

TEST_F(LookupIndexTest, TheLongestNameAndTextsAroundIt)
{
    // The longest a quote record holds (added as it is: a subscription would cut it to 19).
    std::string name(QBUF_SYMBOL_CHARS - 1, 'N');
    int n = AddSymbol(name.c_str(), 0);
    ASSERT_GT(n, 0);
    EXPECT_EQ(n, LookupSymbolIndex(name.c_str(), 0));
    EXPECT_EQ(0, LookupSymbolIndex((name + "N").c_str(), 0));
    EXPECT_EQ(0, LookupSymbolIndex((name + std::string(20, 'N')).c_str(), 0)); // past the tree's 31
    EXPECT_EQ(0, LookupSymbolIndex(name.substr(1).c_str(), 0));
    EXPECT_EQ(0, LookupSymbolIndex("", 0));
}

TEST_F(LookupIndexTest, DuplicateNamesStillAnswerAndOthersStayFound)
{
    int a = Add("AAA"), b = Add("BBB");
    int d1 = AddSymbol("DUP", 0);
    int d2 = AddSymbol("DUP", 0); // no duplicate check here: the tree holds the name twice
    ASSERT_GT(d1, 0);
    ASSERT_GT(d2, 0);
    ASSERT_NE(d1, d2);
    int f = LookupSymbolIndex("DUP", 0);
    EXPECT_TRUE(f == d1 || f == d2) << f;
    EXPECT_EQ(a, LookupSymbolIndex("AAA", 0));
    EXPECT_EQ(b, LookupSymbolIndex("BBB", 0));
    int c = Add("CCC"); // added after the index stood aside
    EXPECT_EQ(c, LookupSymbolIndex("CCC", 0));
    EXPECT_EQ(f, LookupSymbolIndex("DUP", 0));
}

TEST_F(LookupIndexTest, ASubscriberAddedAfterRecordsIsReachedByTheNext)
{
    Add("IBM");
    s_nCalls = 0;
    Feed(Rec(14, "IBMb1000a1005"));
    EXPECT_EQ(0, s_nCalls);
    SubscribeQuote("IBM", 0, Count, 7, 0, 0, 0);
    Feed(Rec(14, "IBMb1001a1006"));
    EXPECT_EQ(1, s_nCalls);
    // A key of another symbol added meanwhile changes nothing for this one.
    SubscribeQuote("MSFT", 0, Count, 8, 0, 0, 0);
    Feed(Rec(14, "IBMb1002a1007"));
    EXPECT_EQ(2, s_nCalls);
    UnsubscribeQuote("IBM", 0, Count, 7, 0, 0, 0);
    Feed(Rec(14, "IBMb1003a1008"));
    EXPECT_EQ(2, s_nCalls);
}

TEST_F(LookupIndexTest, AnIndexGivenToAnotherNameAfterAResetReachesThatNamesSubscribers)
{
    // The key a record's symbol index last reached is kept for the index; once the table starts
    // afresh the same index can hold another name, whose record must reach its own key.
    static int s_nOld, s_nNew;
    s_nOld = s_nNew = 0;
    auto old = [](intptr_t, int, int, int) -> int { return ++s_nOld, 0; };
    auto neu = [](intptr_t, int, int, int) -> int { return ++s_nNew, 0; };
    int n = Add("OLDNAME");
    ASSERT_GT(n, 0);
    SubscribeQuote("OLDNAME", 0, old, 1, 0, 0, 0);
    SubscribeQuote("NEWNAME", 0, neu, 2, 0, 0, 0);
    Feed(Rec(14, "OLDNAMEb1"));
    Feed(Rec(14, "OLDNAMEb2"));
    EXPECT_EQ(2, s_nOld);
    ASSERT_EQ(0, InitSymbolTable());
    ASSERT_EQ(n, Add("NEWNAME"));
    Feed(Rec(14, "NEWNAMEb3"));
    Feed(Rec(14, "NEWNAMEb4"));
    EXPECT_EQ(2, s_nOld);
    EXPECT_EQ(2, s_nNew);
    EXPECT_FLOAT_EQ(4.0f, QBuf[n].fBid);
}

TEST_F(LookupIndexTest, ALongSymbolReachesTheKeyOfItsFirstNineteenCharacters)
{
    // Quote keys hold 19 characters: the record of a longer symbol notifies the key of its
    // first 19, as a notification by the record's text always has.
    const char* pszLong = "ABCDEFGHIJKLMNOPQRSTUV";
    int n = Add(pszLong);
    ASSERT_GT(n, 0);
    s_nCalls = 0;
    SubscribeQuote("ABCDEFGHIJKLMNOPQRS", 0, Count, 9, 0, 0, 0);
    int nBefore = s_nCalls;
    NotifySymbolUpdate(n);
    EXPECT_EQ(nBefore + 1, s_nCalls);
    s_nCalls = 0;
    NotifyQuoteSubscribers(QBuf[n].szSymbol, 0);
    EXPECT_EQ(1, s_nCalls);
}

TEST_F(LookupIndexTest, NamesAroundTheSlotHeadAndKeyedTwinsFindTheirOwnNode)
{
    // A name of seven characters or less is answered from its index slot alone; longer ones,
    // and names that also exist under another key, from the node. A record finds the key-0 node.
    const char* kNames[] = {"A",        "ABC",       "ABCD",     "ABCDEFG",
                            "ABCDEFGH", "ABCDEFGHI", "ABCDEFGX", "ABCDEFGHIJKLMNOPQRS"};
    std::vector<int> plain, keyed;
    for (const char* psz : kNames) keyed.push_back(AddSymbol(psz, 5)); // keyed twins first
    for (const char* psz : kNames) plain.push_back(AddSymbol(psz, 0));
    int nKeyOnly = AddSymbol("KEYONLY", 3);
    for (size_t i = 0; i < plain.size(); i++) {
        ASSERT_GT(plain[i], 0);
        ASSERT_GT(keyed[i], 0);
        EXPECT_EQ(plain[i], LookupSymbolIndex(kNames[i], 0)) << kNames[i];
        EXPECT_EQ(keyed[i], LookupSymbolIndex(kNames[i], 5)) << kNames[i];
        // Through a record, after another name was the last found, and again right after it.
        for (int nTry = 0; nTry < 2; nTry++) {
            Feed(Rec(14, std::string(kNames[i]) + "b" + std::to_string(100 + nTry)));
            EXPECT_FLOAT_EQ(100.0f + nTry, QBuf[plain[i]].fBid) << kNames[i];
            EXPECT_EQ(0, QBuf[keyed[i]].fBid) << kNames[i];
        }
    }
    EXPECT_EQ(0, LookupSymbolIndex("KEYONLY", 0));
    Feed(Rec(14, "KEYONLYb5"));
    EXPECT_EQ(0, QBuf[nKeyOnly].fBid);
    EXPECT_EQ(0, LookupSymbolIndex("ABCDEF", 0)); // prefixes and neighbours of the names
    EXPECT_EQ(0, LookupSymbolIndex("ABCDEFGHIJ", 0));
    EXPECT_EQ(0, LookupSymbolIndex("AB", 0));
}

} // namespace
