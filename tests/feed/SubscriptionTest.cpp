// Quote subscriptions, the notification order, SubscribeSymbol's requests and feed watchers.
#include "FeedFixture.h"

#include <string.h>

namespace {

using SubscriptionTest = FeedTest;

// Shared by all the callbacks here and, in one test, by the recorded sends, so that one list shows
// the order across them. Each test clears it before the step it checks.
std::vector<std::string> g_Calls;

int __cdecl Record(intptr_t nUser, int nKey1, int nKey2, int nKey3)
{
    // User 5 with the keys 1, 2 and 3 gives "5:1,2,3".
    g_Calls.push_back(std::to_string(nUser) + ":" + std::to_string(nKey1) + "," +
                      std::to_string(nKey2) + "," + std::to_string(nKey3));
    return 0;
}

int __cdecl Watch(intptr_t nUser, int nEvent, int, int)
{
    // Watcher 2 hearing event 1 gives "watch2:1", which cannot be mistaken for a quote subscriber.
    g_Calls.push_back("watch" + std::to_string(nUser) + ":" + std::to_string(nEvent));
    return 0;
}

int __cdecl RemoveSelf(intptr_t nUser, int nKey1, int nKey2, int nKey3)
{
    g_Calls.push_back("self");
    // The entry is removed while the notification is still walking the chain, so the walk must not
    // depend on the removed entry to find the next one.
    UnsubscribeQuote("IBM", 0, RemoveSelf, nUser, nKey1, nKey2, nKey3);
    return 0;
}

TEST_F(SubscriptionTest, OrderRemovalAndTail)
{
    g_Calls.clear();
    SubscribeQuote("IBM", 0, Record, 1, 0, 0, 0);
    SubscribeQuote("IBM", 0, Record, 2, 0, 0, 0);
    SubscribeQuote("IBM", 0, Record, 3, 0, 0, 0);
    NotifyQuoteSubscribers("IBM", 0);
    EXPECT_EQ((std::vector<std::string>{"1:0,0,0", "2:0,0,0", "3:0,0,0"}), g_Calls);
    UnsubscribeQuote("IBM", 0, Record, 2, 0, 0, 0);
    g_Calls.clear();
    NotifyQuoteSubscribers("IBM", 0);
    EXPECT_EQ((std::vector<std::string>{"1:0,0,0", "3:0,0,0"}), g_Calls);
    // Removing the last entry has to move the tail back to entry 1, or the next subscription would
    // be linked behind a freed entry.
    UnsubscribeQuote("IBM", 0, Record, 3, 0, 0, 0);
    int k = FindQuoteKey("IBM", 0);
    int h = g_pQuoteHeads[k];
    // The head's previous serves as the link to the tail. With one entry left the head is also the
    // tail, so it points to itself.
    EXPECT_EQ(h, g_pQuoteSubs[h].previous) << "the only entry's previous is itself";
    SubscribeQuote("IBM", 0, Record, 4, 0, 0, 0);
    g_Calls.clear();
    NotifyQuoteSubscribers("IBM", 0);
    EXPECT_EQ((std::vector<std::string>{"1:0,0,0", "4:0,0,0"}), g_Calls);
}

TEST_F(SubscriptionTest, DuplicatesAndSelfRemoval)
{
    g_Calls.clear();
    SubscribeQuote("IBM", 0, Record, 5, 1, 2, 3);
    // Equal subscriptions are not merged: after two of them and one removal, one entry is still
    // called.
    SubscribeQuote("IBM", 0, Record, 5, 1, 2, 3);
    UnsubscribeQuote("IBM", 0, nullptr, 5, 1, 2, 3); // the callback is not compared
    NotifyQuoteSubscribers("IBM", 0);
    EXPECT_EQ((std::vector<std::string>{"5:1,2,3"}), g_Calls);
    UnsubscribeQuote("IBM", 0, nullptr, 5, 1, 2, 3);
    SubscribeQuote("IBM", 0, RemoveSelf, 6, 0, 0, 0);
    SubscribeQuote("IBM", 0, Record, 7, 0, 0, 0);
    g_Calls.clear();
    // Subscriber 7 stands behind the entry that removes itself and is still reached in the same
    // round.
    NotifyQuoteSubscribers("IBM", 0);
    EXPECT_EQ((std::vector<std::string>{"self", "7:0,0,0"}), g_Calls);
    g_Calls.clear();
    NotifyQuoteSubscribers("IBM", 0);
    EXPECT_EQ((std::vector<std::string>{"7:0,0,0"}), g_Calls);
}

TEST_F(SubscriptionTest, UnsubscribeAllAndTheFreeList)
{
    g_Calls.clear();
    SubscribeQuote("IBM", 0, Record, 9, 0, 0, 0);
    SubscribeQuote("MSFT", 0, Record, 9, 0, 0, 0);
    SubscribeQuote("MSFT", 0, Record, 8, 0, 0, 0);
    // This takes user 9 out of both chains and puts two entries on the free list; user 8 stays.
    UnsubscribeAllQuotes(9);
    // Free entries carry user data 0: removing "all of user 0" must leave the free list alone.
    UnsubscribeAllQuotes(0);
    NotifyQuoteSubscribers("IBM", 0);
    NotifyQuoteSubscribers("MSFT", 0);
    EXPECT_EQ((std::vector<std::string>{"8:0,0,0"}), g_Calls);
    // The count is the number of entries handed out from the pool so far. It does not fall on
    // removal, so reuse shows as no growth.
    int nCount = g_nQuoteSubCount;
    SubscribeQuote("IBM", 0, Record, 10, 0, 0, 0);
    SubscribeQuote("IBM", 0, Record, 11, 0, 0, 0);
    SubscribeQuote("IBM", 0, Record, 12, 0, 0, 0);
    EXPECT_EQ(nCount + 1, g_nQuoteSubCount) << "two freed entries reused, then one new";
    g_Calls.clear();
    NotifyQuoteSubscribers("IBM", 0);
    EXPECT_EQ((std::vector<std::string>{"10:0,0,0", "11:0,0,0", "12:0,0,0"}), g_Calls);
}

TEST_F(SubscriptionTest, TablesGrowInSteps)
{
    // Entry numbers start at 1, so 127 subscriptions still fit in a pool of 128 and the next one
    // gets number 128.
    for (int i = 1; i <= 127; i++) SubscribeQuote("IBM", 0, Record, i, 0, 0, 0);
    EXPECT_EQ(128, QuoteSubCapacity());
    SubscribeQuote("IBM", 0, Record, 128, 0, 0, 0);
    EXPECT_EQ(256, QuoteSubCapacity()) << "handing out entry 128 enlarges the pool";
    char name[16];
    // "IBM" is the first key, so 997 more make 998. Together with the unused key 0 the count is
    // 999, still below the capacity of 1000.
    for (int i = 1; i <= 997; i++) {
        snprintf(name, sizeof(name), "K%04d", i);
        AddQuoteKey(name, 0);
    }
    EXPECT_EQ(1000, QuoteKeyCapacity());
    AddQuoteKey("K9999", 0); // the 999th key raises the count to 1000
    EXPECT_EQ(2000, QuoteKeyCapacity());
    // A key from before the growth is still found, and adding it again returns the same index
    // instead of a second key.
    EXPECT_NE(0, FindQuoteKey("K0500", 0));
    EXPECT_EQ(FindQuoteKey("K0500", 0), AddQuoteKey("K0500", 0));
}

TEST_F(SubscriptionTest, KeysAreCutAndWindowsGetMessages)
{
    // The 25 letters are cut to 19, ending in S. With no callback the user value is the window,
    // and the three keys become the message and its two parameters.
    SubscribeQuote("ABCDEFGHIJKLMNOPQRSTUVWXY", 0, nullptr, 0x1234, 32767, 5, 6);
    EXPECT_NE(0, FindQuoteKey("ABCDEFGHIJKLMNOPQRS", 0));
    // The text searched for is cut in the same way, so different endings after the 19th letter
    // meet the same key. The result is the third key, 6.
    EXPECT_EQ(6, FindQuoteSubscriptionKey("ABCDEFGHIJKLMNOPQRSZZZ", 0, 0x1234));
    EXPECT_EQ(-1, FindQuoteSubscriptionKey("NONE", 0, 0x1234));
    NotifyQuoteSubscribers("ABCDEFGHIJKLMNOPQRS", 0);
    ASSERT_EQ(1u, host_.windowMsgs.size());
    EXPECT_EQ((std::vector<int>{0x1234, 32767, 5, 6}), host_.windowMsgs[0]);
}

TEST_F(SubscriptionTest, FirstSubscriptionRegistersTheSymbolOnce)
{
    SubscribeQuote("IBM", 0, Record, 1, 0, 0, 0);
    ASSERT_EQ(1u, g_SentPackets.size());
    EXPECT_EQ(1, RequestType(0));
    EXPECT_STREQ("IBM", g_SentPackets[0].c_str() + 4);
    // The symbol is already registered, so the second subscription adds to the chain without
    // another packet.
    SubscribeQuote("IBM", 0, Record, 2, 0, 0, 0);
    EXPECT_EQ(1u, g_SentPackets.size());
    EXPECT_NE(0, GetQuoteChainHead("IBM", 0));
}

TEST_F(SubscriptionTest, NotificationOrderChainRegistrationWatchersLinked)
{
    int ibm = Add("IBM"), msft = Add("MSFT");
    g_Calls.clear();
    SubscribeQuote("IBM", 0, Record, 1, 0, 0, 0);
    AddLevel2Watcher(ibm, Watch, 2, 1, 0, 0);
    SubscribeQuote("MSFT", 0, Record, 3, 0, 0, 0);
    // A notification for IBM is passed on to MSFT through this link, which is why subscriber 3 is
    // called at the end.
    QBuf[ibm].nLinkedSymbol = msft;
    strcpy(QBuf[msft].Name1, "MSFT");
    // A dropped symbol is requested again by the notification's own registration, which comes
    // after the symbol's chain and before its feed watchers and the linked symbol.
    QBuf[ibm].nRegState = REG_DROPPED;
    QBuf[ibm].bSubscribed = 0;
    g_Calls.clear();
    // While this pointer is set, a sent packet adds "request" to the same list as the callbacks.
    // It is cleared right after the call so that later sends leave the list alone.
    g_pSendOrder = &g_Calls;
    NotifyQuoteSubscribers("IBM", 0);
    g_pSendOrder = nullptr;
    EXPECT_EQ((std::vector<std::string>{"1:0,0,0", "request", "watch2:1", "3:0,0,0"}), g_Calls);
    EXPECT_EQ(REG_ACTIVE, QBuf[ibm].nRegState);
}

TEST_F(SubscriptionTest, RequestsByTheFormOfTheSymbol)
{
    char s1[] = "IBM";
    int n = SubscribeSymbol(s1);
    ASSERT_EQ(1u, g_SentPackets.size());
    EXPECT_EQ(1, RequestType(0));
    // The request record is sent at its fixed size, whatever the length of the symbol.
    EXPECT_EQ(132u, g_SentPackets[0].size());
    char again[] = "IBM";
    EXPECT_EQ(n, SubscribeSymbol(again));
    EXPECT_EQ(1u, g_SentPackets.size()) << "a known, active, requested symbol sends nothing";

    char s2[] = "DESC";
    int d = Add(s2);
    QBuf[d].bHasDescription = 1;
    QBuf[d].nRegState = REG_RELEASED;
    QBuf[d].bHasDescription = 1;
    char s2b[] = "DESC";
    SubscribeSymbol(s2b); // released: reset (the description mark goes) and requested
    ASSERT_EQ(1u, g_SentPackets.size());
    EXPECT_EQ(1, RequestType(0));
    g_SentPackets.clear();
    QBuf[d].bHasDescription = 1;
    // An active symbol that is no longer marked as subscribed but has its description is asked for
    // with request type 44 instead of 1.
    QBuf[d].bSubscribed = 0;
    SubscribeSymbol(s2b);
    ASSERT_EQ(1u, g_SentPackets.size());
    EXPECT_EQ(44, RequestType(0));

    // A symbol with "@" goes out as a raw message. Its length of 22 leaves out the four header
    // bytes: 20 + 6 - 4, where 6 counts the terminator of "ES@1Z".
    char s3[] = "ES@1Z";
    int p = SubscribeSymbol(s3);
    ASSERT_EQ(1u, host_.raw.size());
    const unsigned char* m = (const unsigned char*)host_.raw[0].data();
    EXPECT_EQ(5435, m[0] | (m[1] << 8));
    EXPECT_EQ(22, m[2] | (m[3] << 8));
    EXPECT_EQ(p, (int)(m[4] | (m[5] << 8)));
    EXPECT_EQ(6, m[18] | (m[19] << 8));
    EXPECT_STREQ("ES@1Z", (const char*)m + 20);
    EXPECT_EQ(3, QBuf[p].nRequestState);

    char s4[] = "IBM^";
    int r = SubscribeSymbol(s4);
    ASSERT_EQ(2u, host_.raw.size());
    const unsigned char* o = (const unsigned char*)host_.raw[1].data();
    EXPECT_EQ(338, o[0] | (o[1] << 8));
    EXPECT_EQ(32, o[2] | (o[3] << 8));
    // Again the length field leaves out the header: 32 + 4 = 36 bytes.
    EXPECT_EQ(36u, host_.raw[1].size());
    EXPECT_STREQ("IBM^", (const char*)o + 6);
    EXPECT_EQ(PRODUCTTYPE_OPTIONROOT, QExt[r].eProductType);

    g_SentPackets.clear();
    // A leading "#" hands the symbol to the host as a basket, so neither kind of request goes to
    // the feed.
    char s5[] = "#BASKET";
    SubscribeSymbol(s5);
    EXPECT_EQ(0u, g_SentPackets.size());
    EXPECT_EQ(2u, host_.raw.size());
    EXPECT_EQ(1, host_.nBaskets);

    // The symbol is shortened in place, which is why these texts are writable arrays and not
    // literals.
    char s6[] = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    int l = SubscribeSymbol(s6);
    EXPECT_STREQ("ABCDEFGHIJKLMNOPQRS", s6) << "cut to 19 in the caller's buffer";
    EXPECT_STREQ("ABCDEFGHIJKLMNOPQRS", QBuf[l].szSymbol);
    // The literal is split because B is a hexadecimal digit and would otherwise become part of the
    // escape. A symbol starting with this byte gets index 0, like an empty or null one.
    char s7[] = "\xC9" "BM";
    EXPECT_EQ(0, SubscribeSymbol(s7));
    char s8[] = "";
    EXPECT_EQ(0, SubscribeSymbol(s8));
    EXPECT_EQ(0, SubscribeSymbol(nullptr));
}

TEST_F(SubscriptionTest, AccountValuesAreLocal)
{
    SubscribeAccountValues();
    int n = LookupSymbolIndex("PLTODAY", 0);
    ASSERT_GT(n, 0);
    EXPECT_TRUE(QBuf[n].cSymFlags & SYMF_LOCAL);
    g_SentPackets.clear();
    // Released is the state in which an ordinary symbol is requested again, so only the local flag
    // can hold the request back here.
    QBuf[n].nRegState = REG_RELEASED;
    char s[] = "PLTODAY";
    SubscribeSymbol(s);
    EXPECT_EQ(0u, g_SentPackets.size()) << "a local symbol is never requested";
}

TEST_F(SubscriptionTest, WatchersMarkAndUnlink)
{
    int n = Add("IBM");
    g_Calls.clear();
    int a = AddLevel2Watcher(n, Watch, 1, 1, 0, 0);
    int b = AddLevel2Watcher(n, Watch, 2, 1, 0, 0);
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
    // Symbol 0 gives -3. The marker for removed watchers cannot be used as a callback, and without
    // a callback the user value must name a window; both of these give -4.
    EXPECT_EQ(-3, AddLevel2Watcher(0, Watch, 1, 1, 0, 0));
    EXPECT_EQ(-4, AddLevel2Watcher(n, WATCHER_REMOVED, 1, 1, 0, 0));
    EXPECT_EQ(-4, AddLevel2Watcher(n, nullptr, 0, 1, 0, 0));
    EXPECT_EQ(a, FindLevel2Watcher(n, Watch, 1, 1, 0, 0));
    // The removal only marks the entry. By the time the next notification has run, the marked head
    // is unlinked, and the index of the second watcher has become the head.
    EXPECT_EQ(0, RemoveLevel2Watcher(n, Watch, 1, 1, 0, 0));
    NotifyLevel2Watchers(n, 1, 0);
    EXPECT_EQ((std::vector<std::string>{"watch2:1"}), g_Calls);
    // A marked entry no longer matches, so removing it twice is reported.
    EXPECT_EQ(-1, RemoveLevel2Watcher(n, Watch, 1, 1, 0, 0));
    EXPECT_EQ(b, QBuf[n].nWatchHead) << "the removed head was unlinked";
    int w = AddLevel2Watcher(n, nullptr, 0x777, 1325, 4, 5);
    EXPECT_GT(w, 0);
    // The count is 1 although watcher 2 is still in the chain: it is not the length of the chain.
    // This watcher also requests the book, with request type 5.
    EXPECT_EQ(1, QBuf[n].nWatchCount);
    EXPECT_EQ(BOOK_REQUESTED, QBuf[n].cBookState);
    ASSERT_EQ(1u, g_SentPackets.size());
    EXPECT_EQ(5, RequestType(0));
    host_.windowMsgs.clear();
    NotifyLevel2Watchers(n, 2, 0);
    ASSERT_EQ(1u, host_.windowMsgs.size());
    EXPECT_EQ((std::vector<int>{0x777, 1325, 4, 5}), host_.windowMsgs[0]);
    // All watchers of the window are removed by its handle alone, without naming the symbol.
    RemoveLevel2Watchers(0x777);
    NotifyLevel2Watchers(n, 2, 0);
    EXPECT_EQ(0, QBuf[n].nWatchCount);
}

TEST_F(SubscriptionTest, EffectiveBidAndAsk)
{
    int n = Add("BMO");
    tdQBufRec& q = QBuf[n];
    // With flag 17 the better of the two prices is taken: the lower ask, 10.25 against 10.5, and
    // the higher bid, 10.1 against 10.
    q.cRegionFlag = 17;
    q.fAsk = 10.5f;
    q.fRegionPAsk = 10.25f;
    EXPECT_FLOAT_EQ(10.25f, GetEffectiveAsk(n));
    // A regional price of 0 means that there is none; taken as a number it would be the lowest
    // ask.
    q.fRegionPAsk = 0;
    EXPECT_FLOAT_EQ(10.5f, GetEffectiveAsk(n));
    q.fBid = 10;
    q.fRegionPBid = 10.1f;
    EXPECT_FLOAT_EQ(10.1f, GetEffectiveBid(n));
    // With flag 1 the regional bid is used even though 9 is worse than 10.
    q.cRegionFlag = 1;
    q.fRegionPBid = 9;
    EXPECT_FLOAT_EQ(9, GetEffectiveBid(n));
    EXPECT_EQ(0, GetEffectiveBid(0));
}

TEST_F(SubscriptionTest, SymbolFlagsAskedOncePerKind)
{
    int n = Add("IBM");
    EXPECT_EQ(1, RequestSymbolFlags(n, 1, "ACCT", nullptr));
    // The repeated request of the same kind returns 0 and sends nothing; a different kind for the
    // same symbol is sent.
    EXPECT_EQ(0, RequestSymbolFlags(n, 1, "ACCT", nullptr));
    EXPECT_EQ(1, RequestSymbolFlags(n, 3, nullptr, nullptr));
    ASSERT_EQ(2u, host_.msgs.size());
    EXPECT_EQ(588, host_.msgs[0].first);
    EXPECT_EQ(88u, host_.msgs[0].second.size());
    // Kind 1 is sent as 6 and kind 3 as 8. The texts have fixed places in the 88 bytes: 16, 32 and
    // 50.
    EXPECT_EQ(6, host_.msgs[0].second[8]);
    EXPECT_STREQ("DOM", host_.msgs[0].second.c_str() + 16);
    EXPECT_STREQ("ACCT", host_.msgs[0].second.c_str() + 32);
    EXPECT_STREQ("IBM", host_.msgs[0].second.c_str() + 50);
    EXPECT_EQ(8, host_.msgs[1].second[8]);
    host_.nVersion = 2007;
    // A new symbol is used so that the refusal comes from the host's version and not from an
    // earlier request.
    int m = Add("MSFT");
    EXPECT_EQ(-1, RequestSymbolFlags(m, 1, nullptr, nullptr));
}

TEST_F(SubscriptionTest, FeedRequestRules)
{
    int n = Add("IBM");
    EXPECT_EQ(-1, BuildFeedRequest(0, 12, "IBM", nullptr, 0));
    EXPECT_EQ(-1, BuildFeedRequest(n, 1, "IBM", nullptr, 0));
    EXPECT_EQ(-1, BuildFeedRequest(0, 99, "IBM", nullptr, 0));
    char block[100] = {1, 2, 3};
    // For type 38 the text is a block of bytes with its length given apart: 0 and 101 are refused,
    // 100 is accepted.
    EXPECT_EQ(-1, BuildFeedRequest(0, 38, block, nullptr, 0));
    EXPECT_EQ(-1, BuildFeedRequest(0, 38, block, nullptr, 101));
    EXPECT_EQ(1, BuildFeedRequest(0, 38, block, nullptr, 100));
    g_SentPackets.clear();
    // Type 79 is not sent as such: the packet has type 1 with 98 in nValueA.
    ASSERT_EQ(1, BuildFeedRequest(0, 79, "IBM", nullptr, 0));
    const tdRequestRec* r = (const tdRequestRec*)g_SentPackets[0].data();
    EXPECT_EQ(1, r->nType);
    EXPECT_EQ(98, r->nValueA);
    EXPECT_EQ(0xFF, r->nValueE);
    QBuf[n].cExchange = 13;
    QBuf[n].cRegion = 'n';
    g_SentPackets.clear();
    ASSERT_EQ(1, BuildFeedRequest(0, 41, "IBM", "XYZW", 5));
    // The pointer is taken again because clearing the packets destroyed the text it pointed into.
    r = (const tdRequestRec*)g_SentPackets[0].data();
    // The first two characters of "XYZW" give way to the symbol's exchange 13 and region 'n'. The
    // length of 5 includes the terminator. An unknown symbol has neither value, so its request is
    // refused below.
    EXPECT_EQ(0, memcmp("\x0dnZW", r->szText2, 5));
    EXPECT_EQ(5, r->nValueE);
    EXPECT_EQ(-1, BuildFeedRequest(0, 41, "NONE", "XYZW", 5));
    g_SentPackets.clear();
    EXPECT_EQ(1, RequestUnderlyingHistory(11, n));
    // The history is asked for once per symbol; the repeat is refused and adds no packet.
    EXPECT_EQ(-1, RequestUnderlyingHistory(11, n));
    ASSERT_EQ(1u, g_SentPackets.size());
    r = (const tdRequestRec*)g_SentPackets[0].data();
    EXPECT_EQ(731402, r->nValueA);
    EXPECT_EQ(1000, r->nValueB);
    EXPECT_EQ(100, r->nValueE);
    EXPECT_STREQ(".US1", r->szText2);
}

TEST_F(SubscriptionTest, PriceTextsFromWindows)
{
    const char* kGood[] = {"12", "12.5", ".5", "3/8", "12 3/8", "-12.5", "  7  "};
    for (const char* t : kGood) {
        char b[32];
        // The price functions take a writable buffer, so each text is copied first.
        strcpy(b, t);
        EXPECT_EQ(0, CheckPriceText(b)) << t;
    }
    // A blank may stand before a fraction but not before a plain number, so "12 3" fails where "12
    // 3/8" passes.
    const char* kBad[] = {"12a", "1.2.3", "12 3", "1/2/3/4/5/6/7/8/9/1/2/3"};
    for (const char* t : kBad) {
        char b[64];
        strcpy(b, t);
        EXPECT_EQ(1, CheckPriceText(b)) << t;
    }
    // "12 3/8" is 12 + 0.375. A zero denominator gives 0 instead of a division, and blanks between
    // the digits of " 1 234.5 " are skipped.
    struct {
        const char* text;
        double value;
    } kValues[] = {{"12 3/8", 12.375}, {"3/8", 0.375}, {"3/0", 0}, {" 1 234.5 ", 1234.5}};
    for (auto& v : kValues) {
        char b[32];
        strcpy(b, v.text);
        EXPECT_DOUBLE_EQ(v.value, PriceTextToNumber(b, nullptr)) << v.text;
    }
    int n = Add("IBM");
    QBuf[n].uiFormat = 0x200; // decimals only
    char b[] = "3/8";
    int err = -1;
    EXPECT_DOUBLE_EQ(0.375, SymbolPriceTextToNumber(b, &err, n));
    // The fraction is converted all the same; error 2 only reports that this symbol's format does
    // not take it.
    EXPECT_EQ(2, err);
    char t[32] = "  ab  ";
    EXPECT_STREQ("ab", TrimLeft(TrimRight(t)));
    // The text grows in place from 4 to 6 characters, so the buffer must have room for the
    // addition and the terminator.
    char ins[32] = "ABEF";
    EXPECT_STREQ("ABCDEF", InsertText("CD", ins, 2));
    char pad[32] = "AB";
    EXPECT_STREQ("AB  ", PadText(pad, 4));
}

} // namespace
