// Option chains, roots and spread legs from the quote pump's messages; the option-series and
// feed watcher lists under callbacks that change them mid-walk; the basket calculator.
#include "FeedFixture.h"

#include <string.h>

#include <functional>

namespace {

using ChainTest = FeedTest;

// Calls a handler directly with a framed message, so that a test sees the handler's own return
// value.
int Call(int (*pfn)(char*), int nType, const std::string& body)
{
    std::vector<char> m = WireFrame(nType, body);
    return pfn(m.data());
}

// Message 56 carries its value as text at offset 24 and the symbol index at 36.
std::string Value56(int nIndex, int nValue)
{
    Body b(40);
    b.Text(24, std::to_string(nValue)).I32(36, nIndex);
    return b.b;
}

struct SeriesCall {
    intptr_t user;
    int message, key1, key2, symbol;
};
// A global, because the callback is a plain function pointer and cannot capture. It outlives a
// test, so tests clear it before they count calls.
std::vector<SeriesCall> g_Series;
int __cdecl OnSeries(intptr_t u, int m, int k1, int k2, int s)
{
    g_Series.push_back({u, m, k1, k2, s});
    return 0;
}

TEST_F(ChainTest, AChainBuildsFromGroupsAndSeriesAndCompletes)
{
    int u = Add("IBM");
    QBuf[u].cChainState = CHAIN_REQUESTED;
    g_Series.clear();
    ASSERT_GT(AddSeriesWatcher(u, OnSeries, 1, 0, 0, 0), 0);
    EXPECT_TRUE(g_Series.empty()) << "a chain on its way is not sent";
    Body start(28);
    start.Text(2, "IBM").I32(24, u);
    Pump(51, start.b);
    EXPECT_EQ(CHAIN_RECEIVING, QBuf[u].cChainState);
    Pump(52, Group52(u, 2612, "W   "));
    Pump(52, Group52(u, 2701, "Q   "));
    // Code and class repeat the group just added, so the count below stays at 2.
    Pump(52, Group52(u, 2701, "Q   "));
    ChainList* c = (ChainList*)QBuf[u].pChainList;
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(2, c->groups.nCount);
    EXPECT_EQ(FindChainGroup(c, 2701, "Q", false), FindChainGroup(c, 2701, "*", false))
        << "* finds the group of the code whatever its class";
    // Emptied so that packet 0 below is the first answer to message 53, the one for group 2612.
    g_SentPackets.clear();
    Body ask(28);
    ask.I32(24, u);
    Pump(53, ask.b);
    EXPECT_EQ((std::vector<int>{50, 50}), RequestTypes()) << "one 50 per positive group";
    EXPECT_STREQ("2612", g_SentPackets[0].data() + offsetof(tdRequestRec, szText2));
    Pump(55, Series55(u, 2612, "W   ", "IBMAB#", 20261218, 100, 'C'));
    Pump(55, Series55(u, 2612, "W   ", "IBMAC#", 20261218, 100, 'P'));
    Pump(55, Series55(u, 2612, "W   ", "IBMAC#", 20261218, 100, 'P')); // the same option again
    EXPECT_EQ(2, c->nSeriesCount);
    // The value alone does not complete the chain: 2701 still has no series. Watchers are told all
    // the same, which gives the first of the three calls counted further down; the second 56 adds
    // two.
    Pump(56, Value56(u, 0));
    EXPECT_EQ(CHAIN_RECEIVING, QBuf[u].cChainState) << "one group without series";
    ASSERT_EQ(1u, g_Series.size());
    EXPECT_EQ(MSG_SERIES_READY, g_Series[0].message);
    EXPECT_EQ(u, g_Series[0].symbol);
    Pump(55, Series55(u, 2701, "Q   ", "IBMBB#", 20270115, 105, 'C'));
    Pump(56, Value56(u, 0));
    EXPECT_EQ(CHAIN_COMPLETE, QBuf[u].cChainState);
    EXPECT_EQ(3u, g_Series.size()) << "the value's notice, then the completion's";
    int nCall = LookupSymbolIndex("IBMAB#", 0), nPut = LookupSymbolIndex("IBMAC#", 0);
    // Each option's own record keeps its contract from the series.
    EXPECT_EQ('C', QExt[nCall].cPutCall);
    EXPECT_EQ('P', QExt[nPut].cPutCall);
    EXPECT_FLOAT_EQ(100, QExt[nPut].fOptionStrike);
    EXPECT_EQ(u, QExt[nPut].nUnderlyingIndex);
    EXPECT_EQ(20261218, QExt[nPut].nExpiration);
    EXPECT_EQ(nCall, FindSymbolSeries(u, 2612, 20261218, 100, 'C'));
    EXPECT_EQ(nCall, FindSymbolSeries(u, 2612, 20261218, 100, 'N')) << "N: the first of strike and date";
    EXPECT_EQ(nPut, FindSymbolSeries(u, 2612, 20261218, 100, 'P'));
    // The two failures differ: -1 means the chain exists but has no such series, 0 means the
    // symbol has no chain at all.
    EXPECT_EQ(-1, FindSymbolSeries(u, 2612, 20261218, 101, 'N'));
    EXPECT_EQ(0, FindSymbolSeries(nCall, 2612, 20261218, 100, 'N')) << "a symbol without a chain";
    // A watcher coming now gets the chain at once.
    g_Series.clear();
    AddSeriesWatcher(u, OnSeries, 2, 0, 0, 0);
    ASSERT_EQ(1u, g_Series.size());
    EXPECT_EQ(2, g_Series[0].user);
    // Scans.
    ChainGroup g;
    // The last argument filters by kind: 2 matches only group 2701 here, while -1 and 15 let both
    // groups through. NextKindItem goes on from the group found before and returns -7 at the end.
    ASSERT_EQ(0, FirstKindItem(c, &g, 2));
    EXPECT_EQ(2701, g.nGroupCode);
    EXPECT_EQ(-7, NextKindItem(c, &g, 2));
    ASSERT_EQ(0, FirstKindItem(c, &g, -1));
    EXPECT_EQ(2612, g.nGroupCode);
    ASSERT_EQ(0, NextKindItem(c, &g, 15));
    EXPECT_EQ(-7, NextKindItem(c, &g, 15));
    // BeginGroupScan takes the filter and NextGroupItem only walks, so Begin must come first and
    // must be called again after the filter changes. A group code of 0 scans all groups, -1 the
    // first one, and a positive code the named group.
    ChainSeries f = {}, s;
    std::vector<int> seen;
    ASSERT_EQ(0, BeginGroupScan(c, &f));
    while (NextGroupItem(c, &s) == 0) seen.push_back(s.nSymbol);
    EXPECT_EQ((std::vector<int>{nCall, nPut, LookupSymbolIndex("IBMBB#", 0)}), seen) << "all groups";
    f.nGroupCode = -1;
    seen.clear();
    BeginGroupScan(c, &f);
    while (NextGroupItem(c, &s) == 0) seen.push_back(s.nSymbol);
    EXPECT_EQ(2u, seen.size()) << "the first group only";
    f.nGroupCode = 2612;
    // One byte is enough: the rest of the class is zero here, yet it matches the group that
    // arrived as W padded with blanks.
    memcpy(f.cClass, "W", 1);
    f.nSeriesDate = 1;
    BeginGroupScan(c, &f);
    EXPECT_EQ(-1, NextGroupItem(c, &s)) << "no series of that date";
    f.nGroupCode = 9999;
    // A missing group gives -7 from both calls, unlike the -1 above for a group that exists but
    // has nothing matching.
    EXPECT_EQ(-7, BeginGroupScan(c, &f));
    EXPECT_EQ(-7, NextGroupItem(c, &s)) << "the group does not exist";
    // A restart empties the chain.
    Pump(51, start.b);
    EXPECT_EQ(CHAIN_RECEIVING, QBuf[u].cChainState);
    // The record has let go of the list, so c must not be used from here on.
    EXPECT_EQ(nullptr, QBuf[u].pChainList);
}

TEST_F(ChainTest, ASeriesWatcherOnAChainlessSymbolAsksForTheChainOrTheRoot)
{
    int u = Add("IBM");
    // The fifth argument says what to ask for when there is no chain: 1 sends 11 and 49, 2 with
    // the chain setting on sends 11 and 72, and 5 asks for the root through a raw message.
    ASSERT_GT(AddSeriesWatcher(u, OnSeries, 1, 0, 1, 0), 0);
    EXPECT_EQ((std::vector<int>{11, 49}), RequestTypes());
    EXPECT_EQ(CHAIN_REQUESTED, QBuf[u].cChainState);
    g_bChainSetting = true;
    int v = Add("MSFT");
    AddSeriesWatcher(v, OnSeries, 1, 0, 2, 0);
    // Put back at once, because the setting is global and would reach the requests and tests that
    // follow.
    g_bChainSetting = false;
    EXPECT_EQ((std::vector<int>{11, 72}), RequestTypes());
    int r = Add("ORCL");
    AddSeriesWatcher(r, OnSeries, 1, 0, 0x10005, 0);
    ASSERT_EQ(1u, host_.raw.size());
    // The message type is in the first two bytes, low byte first: 0x52 + 1 * 256 = 338. The casts
    // keep a byte above 127 from turning negative.
    EXPECT_EQ(338, (uint8_t)host_.raw[0][0] | ((uint8_t)host_.raw[0][1] << 8));
    EXPECT_EQ(1, QBuf[r].cChainState2);
    g_Series.clear();
    AddSeriesWatcher(r, OnSeries, 9, 0, 5, 0);
    EXPECT_EQ(1u, host_.raw.size()) << "the root was asked for";
    ASSERT_EQ(1u, g_Series.size()) << "what there is goes to the watcher";
    // Without a callback or a window there is nobody to tell, which gives -4; symbol 0 is refused
    // with -9.
    EXPECT_EQ(-4, AddSeriesWatcher(u, nullptr, 0, 0, 0, 0));
    EXPECT_EQ(-9, AddSeriesWatcher(0, OnSeries, 1, 0, 0, 0));
}

TEST_F(ChainTest, RefreshAsksForTheChainAndTheRootAgain)
{
    int u = Add("IBM");
    // Sets both states by hand as if chain and root had been dealt with, so the message has
    // something to reset.
    QBuf[u].cChainState = CHAIN_COMPLETE;
    QBuf[u].cChainState2 = 1;
    Body b(6);
    b.U8(0, 0x40).Text(6, std::string("IBM", 4));
    Pump(910, b.b);
    EXPECT_EQ(CHAIN_REQUESTED, QBuf[u].cChainState);
    // With 0x40 the chain is asked for again at once, but the root only goes back to 0. With 0x80,
    // below, the root is reset from 3 and requested, which leaves it at 1.
    EXPECT_EQ(0, QBuf[u].cChainState2);
    EXPECT_EQ((std::vector<int>{11, 49}), RequestTypes());
    QBuf[u].cChainState2 = 3;
    b.U8(0, 0x80);
    Pump(910, b.b);
    EXPECT_EQ(1, QBuf[u].cChainState2) << "reset and asked again";
    EXPECT_EQ(1u, host_.raw.size());
}

TEST_F(ChainTest, OptionRootKeepsItsDeliverablesAndLinksTheCaretSymbol)
{
    // The caret symbol has to exist before the message comes, since the handler links it to XYZ
    // while taking in the root.
    int nCaret = Add("XYZ^");
    g_Series.clear();
    // Two deliverables of 32 bytes follow the 148-byte head, at 148 and 180. Within one, the text
    // is at 0, the number at 20 and the amount at 24, so the second amount is at 180 + 24 = 204.
    Body b(148 + 64);
    b.I32(12, 3).Text(60, "XYZ1").I32(100, 7).U8(104, 'E').Text(111, "STD").I32(119, 42);
    b.Text(127, "XYZ").I32(135, 100).U8(139, 9).I32(144, 2);
    b.Text(148, "XYZ").I32(168, 100).F64(172, 0);
    b.Text(180, "CASH").I32(200, 0).F64(204, 12.5);
    Pump(71, b.b);
    int nRoot = LookupSymbolIndex("XYZ1", 0);
    ASSERT_GT(nRoot, 0);
    EXPECT_EQ(3, QBuf[nRoot].cChainState2);
    EXPECT_FLOAT_EQ(100, QBuf[nRoot].fMultiplier);
    EXPECT_EQ(42, QBuf[nRoot].nRootValue119);
    EXPECT_STREQ("STD", QBuf[nRoot].szRootText111);
    EXPECT_EQ(9, QExt[nRoot].cRootByte139);
    RootEntry e;
    // Items count from 0: 1 is the CASH entry, and 2 is past the end and gives -7.
    ASSERT_EQ(0, GetListItem(QBuf[nRoot].pRootList, 1, &e));
    EXPECT_STREQ("CASH", e.pszText);
    EXPECT_DOUBLE_EQ(12.5, e.dAmount);
    EXPECT_EQ(-7, GetListItem(QBuf[nRoot].pRootList, 2, &e));
    int nSeries = LookupSymbolIndex("XYZ", 0);
    EXPECT_EQ(nSeries, QBuf[nCaret].nLinkedSymbol);
    EXPECT_EQ(1, QBuf[nCaret].nRequestState);
}

TEST_F(ChainTest, SpreadLegsPairWithinTheUnderlyingsLegList)
{
    int u = Add("IBM");
    Body b(72);
    b.I32(8, 0).Text(12, "IBMAB#").Text(31, "OLD").Text(51, "IBM");
    EXPECT_EQ(-1, Call(HandleSpreadLeg, 67, b.b)) << "no leg list yet";
    RecordArray* legs = (RecordArray*)malloc(sizeof(RecordArray));
    RecordArrayInit(legs);
    RecordArraySetup(legs, sizeof(SpreadLegEntry), 4);
    // Makes the list one entry long. The index at offset 8 of message 67 picks the entry, so 0 is
    // valid while 1 and -1 are refused below.
    RecordArrayAppend(legs, nullptr);
    QBuf[u].pLegList = legs;
    EXPECT_EQ(0, Call(HandleSpreadLeg, 67, b.b));
    EXPECT_EQ(0, Call(HandleSpreadLeg, 67, b.b));
    SpreadLegEntry e;
    ASSERT_EQ(0, GetListItem(legs, 0, &e));
    ASSERT_NE(nullptr, e.pPairs);
    EXPECT_EQ(1, e.pPairs->nCount) << "found, not added twice";
    LegPair p;
    ASSERT_EQ(0, GetPairItem(e.pPairs, 0, &p));
    EXPECT_STREQ("IBMAB#", p.szLeg);
    EXPECT_EQ(u, p.nUnderlying);
    EXPECT_EQ(1, host_.spreadCalls[0].first) << "the underlying differs from the old one";
    b.I32(8, 1);
    EXPECT_EQ(-1, Call(HandleSpreadLeg, 67, b.b)) << "outside the list";
    b.I32(8, -1);
    EXPECT_EQ(-1, Call(HandleSpreadLeg, 67, b.b));
    Body ev(12);
    ev.I32(0, 4).I32(8, 2);
    Call(HandleSpreadLegEvent, 68, ev.b);
    EXPECT_EQ(3, host_.spreadCalls.back().first);
    EXPECT_EQ(4002, host_.spreadCalls.back().second);
    // Frees the list allocated above together with its pairs, so neither legs nor e.pPairs may be
    // read after this.
    FreeSymbolLists();
    EXPECT_EQ(nullptr, QBuf[u].pLegList);
}

TEST_F(ChainTest, FreeSymbolListsFreesEverySlotsLists)
{
    int u = Add("IBM");
    Pump(52, Group52(u, 2612, "W   "));
    Pump(55, Series55(u, 2612, "W   ", "IBMAB#", 1, 100, 'C'));
    RootEntry r = {u, "x", 1, {}, 2.0};
    // The last argument, true, adds the entry when it is not found, which gives the symbol a root
    // list to free.
    FindRootEntry(u, &r, true);
    ASSERT_NE(nullptr, QBuf[u].pChainList);
    FreeSymbolLists();
    EXPECT_EQ(nullptr, QBuf[u].pChainList);
    EXPECT_EQ(nullptr, QBuf[u].pRootList);
    EXPECT_EQ(0, FindSymbolSeries(u, 2612, 1, 100, 'N')) << "no chain any more";
}

// ---- watchers under change ----

std::function<void(int)> g_OnCall;
std::vector<int> g_Calls;
// Records the call before it runs the hook, so an outer call stands in g_Calls ahead of the nested
// calls it causes.
int __cdecl Recorder(intptr_t u, int, int, int)
{
    g_Calls.push_back((int)u);
    if (g_OnCall) g_OnCall((int)u);
    return 0;
}

TEST_F(ChainTest, AWindowWatcherOfKind1325IsALevel2WatcherAndHearsItsMessage)
{
    int n = Add("IBM");
    ASSERT_GT(AddLevel2Watcher(n, nullptr, 0x100, 1325, 2, n), 0);
    EXPECT_EQ(1, QBuf[n].nWatchCount);
    EXPECT_EQ(1, g_nLevel2Watchers);
    EXPECT_EQ(BOOK_REQUESTED, QBuf[n].cBookState);
    NotifyLevel2Watchers(n, 2, 0);
    ASSERT_EQ(1u, host_.windowMsgs.size());
    EXPECT_EQ((std::vector<int>{0x100, 1325, 2, n}), host_.windowMsgs[0]);
    // Removal only marks the watcher, which is why a second removal fails although the entry is
    // still linked. The next notification skips it and takes it off the list, and only then is the
    // head 0.
    EXPECT_EQ(0, RemoveLevel2Watcher(n, nullptr, 0x100, 1325, 2, n));
    EXPECT_EQ(-1, RemoveLevel2Watcher(n, nullptr, 0x100, 1325, 2, n)) << "a second removal";
    NotifyLevel2Watchers(n, 2, 0);
    EXPECT_EQ(1u, host_.windowMsgs.size());
    EXPECT_EQ(0, QBuf[n].nWatchHead) << "unlinked by the notification";
    EXPECT_EQ(0, g_nLevel2Watchers);
}

TEST_F(ChainTest, CallbacksThatRemoveAddAndNotifyMidWalk)
{
    int n = Add("IBM");
    g_Calls.clear();
    for (int i = 1; i <= 4; i++) AddLevel2Watcher(n, Recorder, i, 1, 0, 0);
    // Lets only the first call of watcher 3 start a nested walk; without it, that walk would call
    // 3 again and recurse without end.
    int nDepth = 0;
    g_OnCall = [&](int u) {
        if (u == 1) {
            RemoveLevel2Watcher(n, Recorder, 2, 1, 0, 0);  // the successor the walk saved
            RemoveLevel2Watcher(n, Recorder, 1, 1, 0, 0);  // itself
        }
        if (u == 3 && nDepth++ == 0) {
            NotifyLevel2Watchers(n, 1, 0);                  // nested walk over the same list
            AddLevel2Watcher(n, Recorder, 5, 1, 0, 0);      // may take a freed slot
            AddLevel2Watcher(n, Recorder, 6, 1, 0, 0);
        }
    };
    NotifyLevel2Watchers(n, 1, 0);
    // The hook refers to this test's local variables, so it must be gone before the test ends.
    // Clearing it here also makes the second walk a plain one.
    g_OnCall = nullptr;
    // Outer: 1, (2 removed), 3 -> nested: 3 (no recursion), 4; back: 4, then 5 and 6 appended.
    EXPECT_EQ((std::vector<int>{1, 3, 3, 4, 4, 5, 6}), g_Calls);
    g_Calls.clear();
    NotifyLevel2Watchers(n, 1, 0);
    EXPECT_EQ((std::vector<int>{3, 4, 5, 6}), g_Calls);
    EXPECT_EQ(4, CountLiveWatchers(g_pFeedWatchers, QBuf[n].nWatchHead));
    // Slot 0 is never a watcher, as a head of 0 means an empty list. Six were added and two
    // removed, which leaves four besides it.
    EXPECT_EQ(1 + 4, g_pFeedWatchers->nCount) << "the removed ones given back";
}

TEST_F(ChainTest, SeriesWatchersRemovedMidWalkAreSkippedByNestedWalks)
{
    int u = Add("IBM");
    // While the chain is still coming in, adding a watcher sends it nothing, so the calls counted
    // below come from the notifications.
    QBuf[u].cChainState = CHAIN_RECEIVING;
    g_Series.clear();
    AddSeriesWatcher(u, OnSeries, 1, 0, 0, 7);
    AddSeriesWatcher(u, OnSeries, 2, 0, 0, 8);
    AddSeriesWatcher(u, nullptr, 0x200, 1400, 3, 7);
    NotifySeriesWatchers(u, MSG_SERIES_READY, 0, 7);
    ASSERT_EQ(1u, g_Series.size()) << "the key 2 filter";
    ASSERT_EQ(1u, host_.windowMsgs.size());
    EXPECT_EQ((std::vector<int>{0x200, MSG_SERIES_READY, 3, 7}), host_.windowMsgs[0]);
    RemoveSeriesWatchers(1);
    g_Series.clear();
    // A key 2 of 0 does not filter, so watcher 2 with key 8 is reached now, although the notice
    // for 7 passed it by.
    NotifySeriesWatchers(u, MSG_SERIES_READY, 0, 0);
    ASSERT_EQ(1u, g_Series.size());
    EXPECT_EQ(2, g_Series[0].user);
    EXPECT_EQ(2, CountLiveWatchers(g_pSeriesWatchers, QBuf[u].nSeriesWatchHead));
}

// ---- baskets ----

struct BasketOf2 {
    // The definition has room for one leg in itself, and the second must lie directly behind it,
    // because the legs are read as one array. The assertion below fails if padding comes between
    // them.
    BasketDefinition d;
    BasketLeg second;
};
static_assert(sizeof(BasketOf2) == BasketDefinitionSize(2), "two legs");

BasketOf2 MakeBasket(int nBasket, int nKind, float fConstant, int a, float wa, int b, float wb)
{
    BasketOf2 x = {};
    x.d.nBasket = nBasket;
    x.d.nKind = nKind;
    x.d.fConstant = fConstant;
    x.d.nLegs = 2;
    x.d.legs[0] = {a, wa, 0};
    x.second = {b, wb, 0};
    return x;
}

TEST_F(ChainTest, BasketsFollowTheirLegs)
{
    int a = Add("AAA"), b = Add("BBB"), s = Add("#SPREAD"), r = Add("#RATIO");
    QBuf[a].fLast = 50;
    QBuf[b].fLast = 25;
    // Kind 0 is a weighted sum, 50 * 1 + 25 * -1 = 25; kind 1 is a ratio, 50 / 25 = 2.
    BasketOf2 diff = MakeBasket(s, 0, 0, a, 1, b, -1);
    BasketOf2 ratio = MakeBasket(r, 1, 0, a, 1, b, 1);
    ASSERT_EQ(0, RegisterBasketDefinition(&diff.d, "SPREAD"));
    ASSERT_EQ(0, RegisterBasketDefinition(&ratio.d, "RATIO"));
    // Static, because the lambda must convert to a plain function pointer and so cannot capture.
    // It is reset by hand, as it keeps its value between runs.
    static bool bHighSeen;
    bHighSeen = false;
    SubscribeQuote("#SPREAD", 0, [](intptr_t u, int, int, int) -> int {
        if (QBuf[u].bNewHigh) bHighSeen = true;
        return 0;
    }, s, 0, 0, 0);
    RecalcChangedBaskets();
    EXPECT_FLOAT_EQ(25, QBuf[s].fLast);
    EXPECT_FLOAT_EQ(25, QBuf[s].fOpen) << "the first value opens";
    EXPECT_FLOAT_EQ(2, QBuf[r].fLast);
    EXPECT_EQ(0x200u, QBuf[s].uiFormat);
    EXPECT_FALSE(QBuf[s].cSymFlags & SYMF_RECALC) << "mark cleared";
    bHighSeen = false;
    // A leg's change marks the basket through its watcher.
    QBuf[a].fLast = 60;
    QBuf[b].fLast = 0;
    // Writing fLast directly tells nobody, so the leg's watchers are notified by hand. That only
    // marks the basket; the value changes in RecalcChangedBaskets.
    NotifyLevel2Watchers(a, 1, 0);
    EXPECT_TRUE(QBuf[s].cSymFlags & SYMF_RECALC);
    RecalcChangedBaskets();
    EXPECT_FLOAT_EQ(60, QBuf[s].fLast);
    EXPECT_FLOAT_EQ(60, QBuf[s].fHigh);
    EXPECT_TRUE(bHighSeen) << "new high while notified";
    EXPECT_EQ(0, QBuf[s].bNewHigh) << "and cleared after";
    // The slot holds a pointer to the definition, hence the double dereference. The ratio gives 0
    // when its second leg is 0 instead of dividing by it.
    RecalcBasket(*(BasketDefinition**)RecordArraySlot(g_pBasketDefinitions, QBuf[r].nBasketSlot));
    EXPECT_FLOAT_EQ(0, QBuf[r].fLast) << "second leg at 0";
    // The history is built once every leg has its daily history.
    EXPECT_TRUE(host_.basketHistories.empty());
    QBuf[a].cSymFlags |= SYMF_HISTORY;
    QBuf[b].cSymFlags |= SYMF_HISTORY;
    RecalcBasket(*(BasketDefinition**)RecordArraySlot(g_pBasketDefinitions, QBuf[s].nBasketSlot));
    // The second call shows that the history is built only once. The ratio basket is not
    // recalculated after its legs got their history, so only SPREAD is listed.
    RecalcBasket(*(BasketDefinition**)RecordArraySlot(g_pBasketDefinitions, QBuf[s].nBasketSlot));
    EXPECT_EQ(std::vector<std::string>{"SPREAD"}, host_.basketHistories);
}

TEST_F(ChainTest, RegisteringABasketAgainReplacesItAlsoAfterASlotReset)
{
    int a = Add("AAA"), b = Add("BBB"), s = Add("#S");
    BasketOf2 x = MakeBasket(s, 0, 1, a, 1, b, 1);
    ASSERT_EQ(0, RegisterBasketDefinition(&x.d, "S"));
    ASSERT_EQ(0, RegisterBasketDefinition(&x.d, "S"));
    NotifyLevel2Watchers(a, 1, 0); // unlinks the removed watchers
    EXPECT_EQ(1, CountLiveWatchers(g_pFeedWatchers, QBuf[a].nWatchHead));
    EXPECT_EQ(2, g_pBasketDefinitions->nCount) << "one definition besides slot 0";
    // Clears the record's slot number while the definition stays in the list. Registering again
    // must still find the old definition, or the legs would keep two watchers for one basket.
    ClearQuoteRecord(s);
    EXPECT_EQ(0, QBuf[s].nBasketSlot);
    ASSERT_EQ(0, RegisterBasketDefinition(&x.d, "S"));
    EXPECT_EQ(1, CountLiveWatchers(g_pFeedWatchers, QBuf[a].nWatchHead)) << "not doubled";
    EXPECT_EQ(2, g_pBasketDefinitions->nCount);
    ASSERT_EQ(0, UnregisterBasketDefinition(s));
    EXPECT_EQ(0, CountLiveWatchers(g_pFeedWatchers, QBuf[b].nWatchHead));
    EXPECT_EQ(-1, UnregisterBasketDefinition(s));
    x.d.nLegs = 0;
    EXPECT_EQ(-9, RegisterBasketDefinition(&x.d, "S"));
    EXPECT_EQ(-1, RegisterBasketDefinition(nullptr, "S"));
    QBuf[a].fLast = 2;
    QBuf[b].fLast = 3;
    // A fresh definition, since x was left with no legs. The value is 1 * 100 + 2 * 1 + 3 * 1 =
    // 105.
    BasketOf2 y = MakeBasket(s, 0, 1, a, 1, b, 1);
    RegisterBasketDefinition(&y.d, "S");
    RecalcChangedBaskets();
    EXPECT_FLOAT_EQ(100 + 2 + 3, QBuf[s].fLast) << "a weighted sum starts from the constant times 100";
}

} // namespace
