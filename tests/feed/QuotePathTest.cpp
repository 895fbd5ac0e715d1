// The quote path from a record to its subscribers: the exact sequence of notifications a mixed
// stream produces (every event byte, the quote fields each callback reads, the registration
// state the notification leaves), and the registration work a notification still does for a
// symbol that was swept, released or dropped.
#include "FeedFixture.h"

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct QuotePathTest : FeedTest {
    static std::string s_log;
    static uint64_t Fnv(const std::string& s)
    {
        uint64_t h = 1469598103934665603ull;
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
        return h;
    }
    static void Put(const void* p, size_t n) { s_log.append((const char*)p, n); }
    template <class T> static void Put(const T& v) { Put(&v, sizeof(v)); }

    // What a quote window reads in its callback: the event, the print flag and the record.
    static void Snapshot(intptr_t nUser, int k1, int k2, int k3)
    {
        s_log += "N";
        Put((int32_t)nUser);
        Put((int32_t)k1);
        Put((int32_t)k2);
        Put((int32_t)k3);
        Put(&g_FeedEvent, offsetof(tdFeedEvent, nCondition) + sizeof(g_FeedEvent.nCondition));
        Put(bFeedPrint);
        int n = LookupSymbolIndex(g_FeedEvent.szSymbol, 0);
        Put((int32_t)n);
        if (n <= 0) return;
        const tdQBufRec& q = QBuf[n];
        const float f[] = {q.fBid, q.fAsk, q.fLast, q.fBidsize, q.fAsksize, q.fLastsize, q.fHigh, q.fLow,
                           q.fOpen, q.fPrevBid, q.fPrevAsk, q.fTagPSize, q.fTagQPrice, q.fTagRPrice, q.fTagXSize,
                           q.fFormTPrice, q.fFormTSize};
        Put(f, sizeof(f));
        Put(q.dCvol);
        Put(q.nTickHistory);
        const int32_t b[] = {q.bBidChanged, q.bAskChanged, q.bLastChanged, q.bNewHigh, q.bNewLow,
                             q.cTickInd, q.cBidRegion, q.cAskRegion, q.cLastRegion, q.Expressbid, q.Expressask};
        Put(b, sizeof(b));
        Put(q.nRegState);
        Put(q.nSweepMark);
        Put(q.nNextActive);
        Put(q.play);
        Put(g_szLevel2UpdateText, sizeof(g_szLevel2UpdateText));
    }
    static int __cdecl Quote(intptr_t u, int a, int b, int c)
    {
        Snapshot(u, a, b, c);
        return 0;
    }
    static int __cdecl Watcher(intptr_t u, int nEvent, int a, int b)
    {
        s_log += "W";
        Snapshot(u, nEvent, a, b);
        return 0;
    }
    // The registration state of every symbol and the requests sent so far.
    static void State()
    {
        for (int i = 1; i < g_nSymbolCapacity; i++) {
            if (!QBuf[i].szSymbol[0]) continue;
            s_log += QBuf[i].szSymbol;
            Put(QBuf[i].nRegState);
            Put(QBuf[i].nSweepMark);
            Put(QBuf[i].nNextActive);
            Put(QBuf[i].play);
            Put(QBuf[i].bSubscribed);
        }
        Put((int32_t)g_nActiveHead);
        for (const std::string& p : g_SentPackets) s_log += "P" + p;
    }
};
std::string QuotePathTest::s_log;

std::string R(int nType, const char* psz) { return std::string(1, (char)nType) + psz; }

TEST_F(QuotePathTest, AMixedStreamReachesEverySubscriberExactlyAsBefore)
{
    s_log.clear();
    const char* kSymbols[] = {"AAA", "BBB", "CCC", "OPT#", "IDX", "SWEPT", "GONE", "DROP", "PLAY"};
    for (const char* s : kSymbols) Add(s);
    for (int s = 0; s < 3; s++)
        for (const char* sym : {"AAA", "BBB", "OPT#", "IDX", "SWEPT", "GONE", "DROP", "PLAY"})
            SubscribeQuote(sym, 0, Quote, 100 + s, s, LookupSymbolIndex(sym, 0), 7);
    // A window subscriber (no callback), a Level 2 watcher, a linked symbol's subscribers.
    SubscribeQuote("BBB", 0, nullptr, 0x4242, 1, 2, 3);
    AddLevel2Watcher(LookupSymbolIndex("AAA", 0), Watcher, 55, 3, 1, 2);
    SubscribeQuote("LINKED", 0, Quote, 300, 0, 0, 0);
    QBuf[LookupSymbolIndex("BBB", 0)].nLinkedSymbol = LookupSymbolIndex("CCC", 0);
    memcpy(QBuf[LookupSymbolIndex("CCC", 0)].Name1, "LINKED", 7);
    g_SentPackets.clear();
    // Registration states the notification repairs.
    QBuf[LookupSymbolIndex("SWEPT", 0)].nSweepMark = 1;
    QBuf[LookupSymbolIndex("GONE", 0)].nRegState = REG_RELEASED;
    QBuf[LookupSymbolIndex("DROP", 0)].nRegState = REG_DROPPED;
    QBuf[LookupSymbolIndex("DROP", 0)].nReRegWord1 = 9;

    const std::vector<std::string> stream = {
        R(31, " 09:30:00"),
        R(14, "AAAf2b10000a10005j100k200"),
        R(14, "AAAf2b10010j300"),
        R(14, "AAAf2a10020k400"),
        R(14, "BBBf2bn2500ap2510j1k2"),
        R(14, "AAAf2t10015i300z093015"),
        R(14, "AAAf2t10030i100"),
        R(14, "AAAf2t9990i100z093100"),
        R(14, "BBBf2h2600l2400o2500"),
        R(14, "BBBf2t2550"),
        R(14, "IDXf2p100q10000r10010x200"),
        R(16, "IDXf2b500a505"),
        R(13, "IDXf2b500a505f22,5"),
        R(14, "AAAf97,1"),
        R(14, "AAAf97,3"),
        R(14, "AAAf72,1"),
        R(14, "AAAf82,500f80,10040"),
        R(14, "AAAf79,20f78,10050"),
        R(12, "OPTf2b150a160j10k20"),
        R(12, "OPTf2t155i5"),
        R(14, "NOSUCHf2b100a101"),
        R(14, "SWEPTf2b100a101"),
        R(14, "GONEf2b200a201"),
        R(14, "DROPf2b300a301"),
        R(14, "PLAYf2t400i10"),
        R(17, "AAAkf2t10030i150"),
        R(14, "BBBf2b"),
    };
    for (size_t i = 0; i < stream.size(); i++) {
        if (i == stream.size() - 3) g_bPlaylistAll = true;
        s_log += "R" + std::to_string(i);
        Feed(stream[i]);
    }
    g_bPlaylistAll = false;
    State();
    for (const std::vector<int>& m : host_.windowMsgs)
        for (int v : m) Put((int32_t)v);
    int nCalls = 0;
    for (size_t p = 0; (p = s_log.find('N', p)) != std::string::npos; p++) nCalls++;
    EXPECT_GT(nCalls, 60);
    EXPECT_FALSE(host_.windowMsgs.empty());
    // The sequence as the path produced it before its notification was made cheaper.
    EXPECT_EQ(15875070601096426018ull, Fnv(s_log)) << "log of " << s_log.size() << " bytes";
}

// The notification after a record registers its symbol again, as a subscription does: a swept
// symbol is kept, a released one is requested anew, a dropped one is active again.
TEST_F(QuotePathTest, ANotificationStillRegistersSweptReleasedAndDroppedSymbols)
{
    int nSwept = Add("SWEPT"), nGone = Add("GONE"), nDrop = Add("DROP"), nPlay = Add("PLAY");
    QBuf[nSwept].nSweepMark = 1;
    QBuf[nGone].nRegState = REG_RELEASED;
    QBuf[nDrop].nRegState = REG_DROPPED;
    QBuf[nDrop].nReRegWord1 = 9;
    QBuf[nDrop].nReRegWord2 = 8;
    g_SentPackets.clear();
    Feed(R(14, "SWEPTf2b100a101"));
    EXPECT_EQ(0, QBuf[nSwept].nSweepMark);
    EXPECT_TRUE(g_SentPackets.empty());
    Feed(R(14, "GONEf2b100a101"));
    EXPECT_EQ(REG_ACTIVE, QBuf[nGone].nRegState);
    EXPECT_EQ(1u, g_SentPackets.size()) << "a released symbol is requested again";
    g_SentPackets.clear();
    Feed(R(14, "DROPf2b100a101"));
    EXPECT_EQ(REG_ACTIVE, QBuf[nDrop].nRegState);
    EXPECT_EQ(0, QBuf[nDrop].nReRegWord1);
    EXPECT_EQ(0, QBuf[nDrop].nReRegWord2);
    EXPECT_TRUE(g_SentPackets.empty());
    // A record of a steady symbol changes none of it, and the play-list flag still reaches it.
    Feed(R(14, "PLAYf2b100a101"));
    EXPECT_EQ(0, QBuf[nPlay].play);
    g_bPlaylistAll = true;
    Feed(R(14, "PLAYf2b101a102"));
    g_bPlaylistAll = false;
    EXPECT_EQ(1, QBuf[nPlay].play);
    EXPECT_TRUE(g_SentPackets.empty());
}

// The renewal after a record takes the registration's own search whenever the record's symbol
// is not plainly the one just found: a text longer than a registration holds, a subscriber that
// released its symbol, looked another one up or added one in its callback.
void (*s_pAction)();
int __cdecl Act(intptr_t, int, int, int)
{
    s_pAction();
    return 0;
}

TEST_F(QuotePathTest, TheRenewalSearchesWhenTheSymbolJustFoundIsNotPlainlyTheRecords)
{
    struct Case {
        const char* pszSymbol;
        void (*pAction)();
        size_t nPackets;      // requests the record's notification sends for the record's symbol
        const char* pszCut;   // the symbol the renewal registers instead (swept before), or null
    };
    static const Case kCases[] = {
        {"ABCDEFGHIJKLMNOPQRSTUV", [] {}, 0, "ABCDEFGHIJKLMNOPQRS"},
        {"AAA", [] { QBuf[LookupSymbolIndex("AAA", 0)].nRegState = REG_RELEASED; }, 1, nullptr},
        {"AAA", [] { LookupSymbolIndex("BBB", 0); }, 0, nullptr},
        {"AAA", [] { AddSymbol("CCC", 0); }, 0, nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszSymbol);
        TearDown();
        SetUp();
        // Registered and steady as a subscription leaves it (a subscription would cut the long text).
        int n = AddSymbol(c.pszSymbol, 0);
        ASSERT_GT(n, 0);
        QBuf[n].nRegState = REG_ACTIVE;
        QBuf[n].bSubscribed = 1;
        QBuf[n].nNextActive = g_nActiveHead;
        g_nActiveHead = n;
        Add("BBB");
        s_pAction = c.pAction;
        SubscribeQuote(c.pszSymbol, 0, Act, 1, 0, n, 0);
        int nCut = c.pszCut ? LookupSymbolIndex(c.pszCut, 0) : 0;
        if (c.pszCut) {
            ASSERT_GT(nCut, 0) << "the subscription registered the cut text";
            ASSERT_NE(n, nCut);
            QBuf[nCut].nSweepMark = 1;
        }
        g_SentPackets.clear();
        Feed(R(14, (std::string(c.pszSymbol) + "f2b102a103").c_str()));
        EXPECT_EQ(c.nPackets, g_SentPackets.size());
        EXPECT_EQ(REG_ACTIVE, QBuf[n].nRegState);
        if (nCut) {
            EXPECT_EQ(0, QBuf[nCut].nSweepMark);
        }
    }
}

// The one pass takes a record whatever the length of its symbol, "~" in it or not, and whether
// the record holds eight bytes from the symbol on or fewer. The one pass leaves the general
// parse's fields as they were, which tells here which way a record went.
TEST_F(QuotePathTest, TheOnePassTakesSymbolsOfEveryLength)
{
    const char* const kSymbols[] = {"A",       "~A",       "AB~",      "ABCD",      "~ABCD",
                                    "ABCDEFG", "ABCDEFG~", "ABCDEFGH", "~BCDEFGHI", "ABCDEFGHIJKL~"};
    for (const char* pszSymbol : kSymbols)
        for (const char* pszFields : {"b12", "b12a13j3k4"}) {
            const std::string text = std::string(pszSymbol) + pszFields;
            SCOPED_TRACE(text);
            TearDown();
            SetUp();
            int n = Add(pszSymbol);
            ASSERT_GT(n, 0);
            g_FeedFields[0].nValueLen = 0x5A5A;
            Feed(R(14, text.c_str()));
            EXPECT_EQ(0x5A5A, g_FeedFields[0].nValueLen) << "the record went the general way";
            EXPECT_NE(0.0f, QBuf[n].fBid);
        }
}

// The quote record without the addresses it holds (books, interned texts, lists, option data,
// bars, formula bindings) and its registration number, which two runs of one stream in one
// program need not share.
std::string RecordBytes(const tdQBufRec& q)
{
    tdQBufRec c = q;
    c.pBidBook = c.pAskBook = c.pTradeBook = nullptr;
    c.hSymbol = c.hText1 = c.hText2 = nullptr;
    c.pChainList = c.pRootList = c.pOptionData1 = c.pOptionData2 = c.pLegList = nullptr;
    c.pBlob1 = c.pBlob2 = nullptr;
    c.pIntradayBars = c.pFormulaTable = nullptr;
    c.nRegSequence = 0; // counts on across the test's runs
    return std::string((const char*)&c, sizeof(c));
}

TEST_F(QuotePathTest, TheOnePassStoresAndNotifiesExactlyAsTheGeneralPath)
{
    // Quotes and trades, good and mutated at random, run once as the program runs them and once
    // with every record on the general path: every notification, every quote record and the
    // state a record leaves must be the same, byte for byte.
    struct Restore {
        ~Restore() { bCspOnePass = 1; }
    } restore;
    std::vector<std::string> seeds = {
        R(14, "AAAf2b10000a10005j100k200"), R(14, "AAAf2t10015i300z093015"), R(14, "BBBf2bn2500ap2510j1k2"),
        R(11, "pAAAb1a2j3k4"),              R(11, "kBBBb1a2j3k4t5i6"),      R(17, "kAAAf2t10030i150v9"),
        R(17, "tAAAt5i7"),                  R(13, "AAAb12!a3/8j-5k+2"),     R(12, "OPTf2b150a160j10k20"),
        R(12, "~SPRb1a2"),                  R(14, "LONGNAMESYMf4b123456789a1234567890"),
        R(14, "AAAh26l24o25c25m25n1y24e3dp4q5r6x7s1w2"),
        R(14, "AAAb10u6"),                  R(14, "AAAf66,1b5"),            R(10, "AAAf72,1t5"),
        R(13, "AAAf22,5b5"),                R(14, "AAAg07,5b5"),            R(14, "AAAz0930t5i1z1"),
        R(14, "AAAbq5ar6tk7"),              R(14, "AAAf9b5f0a5"),           R(15, "AAAb1u4a2u34"),
        R(15, "BBBu+20b5u 25uj3"),          R(12, "OPTb5u6a6"),             R(15, "AAAb7u6"),
        // Extended fields: prices, integers, sizes, codes, Form T prints, region codes, formats.
        R(13, "AAAf21,5f22,7f24,9f25,3b5"), R(13, "BBBf23,-4z1015f61,8f62,9"), R(14, "AAAf59,5f60,6f97,2"),
        R(14, "AAAf66,1213f95,4142f96,07f67,12"), R(10, "AAAf66,12b1"),        R(11, "kBBBf66,12a1"),
        R(14, "AAAf77,100f78,25f79,0f80,26f81,27f82,5"), R(17, "kBBBf77,10f81,3f79,7"),
        R(13, "AAAf77,5f80,2f79,7"),        R(11, "pAAAf89,1f89,2f89,5f89"), R(14, "AAAf71,3f72,1u4"),
        R(14, "AAAf99,1b5"),                R(14, "AAAf05,1b123f10,4g3g12,x"), R(14, "AAAf95,9f67,99f66,123456789"),
        // Symbols of a word and of two, in records shorter and longer than two words past them.
        R(14, "ABCDb1"),                    R(14, "ABCDf2b100a101j5k6"),    R(14, "ABCDEFGHb1a2"),
        R(14, "ABCDEFGHf2b100a101j1k2"),    R(14, "AAAb1"),                 R(14, "ABCDEFGt5"),
        // Values of digits that end at a text tail, at a byte from 128 on or under 32, records of
        // under eight bytes, symbols of one character to more than eight with "~" in them.
        R(14, "AAAb12Aa5"),                 R(14, "AAAj12A"),               R(14, "AAAb12\x80" "a1"),
        R(14, "AAAb12345\x01" "a1"),        R(14, "AAAb1234567\xff"),       R(14, "AAAb12"),
        R(14, "Ab1a2j3k4"),                 R(14, "~Ab1"),                  R(14, "ABCDEF~Gb1a2j3k4"),
        R(12, "~SPREAD12b1a2"),             R(14, "AAA\x01" "b1"),          R(14, "A~b1"),
        R(14, "A~b1a2j3k4"),                R(14, "ABb1a2j3k4"),            R(14, "ABCD~b1a2j3"),
        R(14, "ABCDEFb1a2j3"),              R(14, "ABCDEF~Gb1a2"),          R(14, "~ABCDEFb1a2j3"),
    };
    // Values of one digit to ten, at the record's end and before other fields.
    for (std::string d = "1"; d.size() <= 10; d += (char)('0' + d.size() % 10)) {
        seeds.push_back(R(14, ("AAAb" + d).c_str()));
        seeds.push_back(R(14, ("AAAa" + d + "b5j6").c_str()));
        seeds.push_back(R(11, ("kBBBt" + d + "i" + d).c_str()));
    }
    const char kAlphabet[] = "0123456789abfgijktuvz,./!+-~#AZ\x01\x7f\x80 ";
    std::string logs[2];
    for (int nRun = 0; nRun < 2; nRun++) {
        if (nRun) {
            TearDown();
            SetUp();
        }
        bCspOnePass = nRun == 0 ? 1 : 0;
        s_log.clear();
        std::vector<int> symbols;
        for (const char* s : {"AAA", "BBB", "OPT#", "~SPR", "LONGNAMESYM", "ABCD", "ABCDEFGH", "ABCDEFG", "A", "~A",
                              "ABCDEF~G", "~SPREAD12", "A~", "AB", "ABCD~", "ABCDEF", "~ABCDEF"})
            symbols.push_back(Add(s));
        for (int s = 0; s < 2; s++)
            for (const char* sym : {"AAA", "BBB", "OPT#"}) SubscribeQuote(sym, 0, Quote, 100 + s, s, 0, 0);
        QBuf[symbols[0]].cExchange = 11;
        QBuf[symbols[1]].cExchange = 17;
        srand(48);
        for (int i = 0; i < 3000; i++) {
            std::string r = seeds[i % seeds.size()];
            int nHow = i < (int)seeds.size() ? -1 : rand() % 4;
            if (nHow == 0)
                r.resize(1 + rand() % r.size());
            else if (nHow == 1)
                r.insert(r.begin() + 1 + rand() % r.size(), kAlphabet[rand() % (sizeof(kAlphabet) - 1)]);
            else if (nHow >= 2)
                for (int k = 1 + rand() % 3; k > 0; k--)
                    r[1 + rand() % (r.size() - 1)] = kAlphabet[rand() % (sizeof(kAlphabet) - 1)];
            if (i % 50 == 0) g_FeedClock.tm_sec = i % 60;
            s_log += "R" + r;
            Feed(r);
            for (int n : symbols) s_log += RecordBytes(QBuf[n]);
            Put(g_FeedParse);
            Put(g_RecordTime);
            Put(g_FeedEvent);
            Put(g_szCurrentSymbol, sizeof(g_szCurrentSymbol));
            Put((int32_t)g_nCurrentSymbol);
            Put((int32_t)nCspEmptyValues);
            Put((int32_t)nCspRefused);
        }
        logs[nRun] = s_log;
    }
    ASSERT_EQ(logs[0].size(), logs[1].size());
    size_t nAt = std::mismatch(logs[0].begin(), logs[0].end(), logs[1].begin()).first - logs[0].begin();
    EXPECT_EQ(logs[0].size(), nAt) << "the runs part at byte " << nAt << ", after record "
                                   << logs[0].substr(0, nAt).rfind('R');
}

} // namespace
