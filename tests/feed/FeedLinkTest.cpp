// End to end over a real socket: the server peer plays feed records and Level 2 messages on
// the feed slot; the link layer frames and queues them, the quote pump hands them to the feed,
// and the symbol's subscribers and watchers see every one, in order.
#include <gtest/gtest.h>

#include <algorithm>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "feed/Feed.h"
#include "feed/FeedLinks.h"
#include "kdoption.h"
#include "options/KdOption.h"
#include "feed/Sis.h"
#include "feed/WireBody.h"
#include "links/ConPort.h"
#include "links/LinkHost.h"
#include "support/WinTest.h"
#include "links/LinkDispatch.h"
#include "links/PeerLink.h"

using namespace kdtest;

namespace {

std::vector<float> g_Bids;
std::vector<std::string> g_Book;

int __cdecl OnQuote(intptr_t, int, int nIndex, int)
{
    if (g_FeedEvent.nState == FEV_QUOTE) g_Bids.push_back(QBuf[nIndex].fBid);
    return 0;
}

int __cdecl OnBook(intptr_t, int nEvent, int, int)
{
    if (nEvent != 2) return 0;
    const Level2Entry& e = g_Level2Events[0];
    if (e.event) g_Book.push_back(std::to_string(e.event) + ":" + std::string(e.mmid, strnlen(e.mmid, 8)));
    return 0;
}

class FeedLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(0, PeerPort("control")) << "the server peer is not running (" << PeerDir() << ")";
        StartLinkLayer();
        // The control channel needs the socket layer started (it starts Windows Sockets).
        peer_.reset(new PeerControl());
        DrainQuoteQueue();
        StartFeedClient();
        g_dwPumpCapMs = 500;
        int nBefore = peer_->Number("accepted plain");
        ConfigureSlot(CON_FEED, PeerPort("plain"), false, CON_SEC_NONE);
        ASSERT_TRUE(PollUntil([] { return g_ConPort[CON_FEED].bConnected != 0; }));
        ASSERT_TRUE(PollUntil([&] { return peer_->Number("accepted plain") > nBefore; }));
        ASSERT_TRUE(peer_->Ok("wait plain"));
        g_Bids.clear();
        g_Book.clear();
    }
    void TearDown() override
    {
        if (g_ConPort[CON_FEED].bSocketOpen) StopSlot(CON_FEED);
        DrainQuoteQueue();
        CspShutdown();
        FreeQuoteKeys();
        FreeQuoteSubscriptions();
    }
    // Poll ticks read the socket and queue; the pump feeds the queue to the feed layer. The
    // ticks run back to back while data arrives (a sleep per tick would make a burst crawl
    // under emulation), and a moment apart while nothing does.
    bool PumpUntil(const std::function<bool()>& pred, DWORD dwMs)
    {
        DWORD dwStart = GetTickCount();
        while (!pred()) {
            if (GetTickCount() - dwStart > dwMs) return false;
            size_t nBefore = g_Bids.size() + g_Book.size();
            WsPollTick();
            PumpQuoteMessages();
            if (g_Bids.size() + g_Book.size() == nBefore) Sleep(1);
        }
        return true;
    }
    std::unique_ptr<PeerControl> peer_;
};

TEST_F(FeedLinkTest, ABurstOfQuotesReachesTheSubscriberInOrder)
{
    char sym[] = "IBM";
    int n = SubscribeSymbol(sym);
    ASSERT_GT(n, 0);
    SubscribeQuote("IBM", 0, OnQuote, 1, 0, n, 0);
    // The burst is written where the peer (a native program) can read it: the build's bin
    // folder, by its Unix path for the peer and through drive Z: for this program.
    const char* pBin = getenv("KD_BIN_DIR");
    ASSERT_NE(nullptr, pBin);
    std::string unixPath = std::string(pBin) + "/feed_quote_burst.txt";
    FILE* f = fopen(("Z:" + unixPath).c_str(), "wb");
    ASSERT_NE(nullptr, f);
    // Under the emulated test machine the socket layer takes in about 50 records a second, so
    // the burst of 10,000 that a native run takes in a moment would outlast the test's budget:
    // KD_FEED_BURST sets the count (10,000 natively), 2,000 by default.
    const char* pCount = getenv("KD_FEED_BURST");
    const int kRecords = pCount ? atoi(pCount) : 2000;
    fprintf(f, "# %d full bid/ask records of IBM, bid = sequence number, in writes of 500\n", kRecords);
    for (int i = 1; i <= kRecords; i++) {
        char rec[64];
        int len = snprintf(rec, sizeof(rec), "%cIBMb%da%dj%dk%d", 14, i, i + 1, 1 + i % 9, 2 + i % 7);
        fputs("frame 100 ", f);
        for (int k = 0; k < len; k++) fprintf(f, "%02x", (unsigned char)rec[k]);
        fputs(i % 500 == 0 ? "\nwrite\n" : "\n", f);
    }
    fclose(f);
    // The peer answers "play" once everything is written, and 10,000 records can be more than
    // the socket buffers hold: it is told from a thread of its own while this one reads.
    bool bPlayed = false;
    std::thread player([&] {
        PeerControl control;
        bPlayed = control.Ok("play plain " + unixPath);
    });
    // How fast the records come depends on the machine and its load: wait as long as they keep
    // coming, and give up only after a whole minute without one.
    bool bAll = false;
    for (size_t nBefore = (size_t)-1; !bAll && g_Bids.size() != nBefore;) {
        nBefore = g_Bids.size();
        bAll = PumpUntil([&] { return g_Bids.size() >= (size_t)kRecords; }, 60000);
    }
    player.join();
    ASSERT_TRUE(bPlayed);
    ASSERT_TRUE(bAll) << g_Bids.size();
    ASSERT_EQ((size_t)kRecords, g_Bids.size());
    for (int i = 0; i < kRecords; i++) ASSERT_FLOAT_EQ((float)(i + 1), g_Bids[i]) << "record " << i + 1;
    EXPECT_FLOAT_EQ((float)(kRecords + 1), QBuf[n].fAsk);
    remove(("Z:" + unixPath).c_str());
}

TEST_F(FeedLinkTest, ALevel2SnapshotFromThePeerFillsTheBook)
{
    char sym[] = "IBM";
    int n = SubscribeSymbol(sym);
    SubscribeQuote("IBM", 0, OnQuote, 1, 0, n, 0);
    AddLevel2Watcher(n, OnBook, 7, 2, 0, 0);
    EXPECT_EQ(BOOK_REQUESTED, QBuf[n].cBookState);
    ASSERT_TRUE(peer_->Ok("play plain ../../feed/scenarios/level2_snapshot.txt"));
    ASSERT_TRUE(PumpUntil([&] { return !g_Bids.empty(); }, 30000));
    EXPECT_EQ(BOOK_COMPLETE, QBuf[n].cBookState);
    ASSERT_NE(nullptr, QBuf[n].pBidBook);
    ASSERT_EQ(3, QBuf[n].pBidBook->nCount);
    std::vector<std::string> expect = {"3:", "2:MMC", "2:ABC", "2:XYZ", "8:"};
    EXPECT_EQ(expect, g_Book);
    EXPECT_FLOAT_EQ(123, g_Bids[0]);
    // The feed asked the peer for the book (request 5) when the watcher came.
    ASSERT_TRUE(PollUntil([&] { return peer_->Number("count plain 5 1000") >= 1; }, 10000));
}


int g_nSeriesReady;
int __cdecl OnSeriesReady(intptr_t, int nMessage, int, int, int)
{
    if (nMessage == MSG_SERIES_READY) g_nSeriesReady++;
    return 0;
}

std::string Hex(const std::string& b)
{
    static const char* kDigits = "0123456789abcdef";
    std::string h;
    for (unsigned char c : b) {
        h += kDigits[c >> 4];
        h += kDigits[c & 15];
    }
    return h;
}

std::string Unhex(const std::string& h)
{
    std::string b;
    for (size_t i = 0; i + 1 < h.size(); i += 2) b += (char)strtol(h.substr(i, 2).c_str(), nullptr, 16);
    return b;
}

// The body of the peer's newest frame of a type.
std::string LastBody(PeerControl& peer, int nType)
{
    std::string r = peer.Do("last plain " + std::to_string(nType));
    return r.size() > 3 ? Unhex(r.substr(3)) : std::string();
}

TEST_F(FeedLinkTest, AnOptionChainAndItsAnalyticsDataComeFromThePeer)
{
    char sym[] = "IBM";
    int n = SubscribeSymbol(sym);
    ASSERT_EQ(1, n) << "the scenario names the underlying by index 1";
    g_nSeriesReady = 0;
    ASSERT_GT(AddSeriesWatcher(n, OnSeriesReady, 1, 0, 0, 0), 0);
    ASSERT_TRUE(PollUntil([&] { return peer_->Number("count plain 49 1000") >= 1; }, 10000));
    EXPECT_GE(peer_->Number("count plain 11"), 1) << "the underlying's history comes with the chain";
    ASSERT_TRUE(peer_->Ok("play plain ../../feed/scenarios/option_chain.txt"));
    ASSERT_TRUE(PumpUntil([&] { return QBuf[n].cChainState == CHAIN_COMPLETE; }, 30000));
    EXPECT_EQ(2, g_nSeriesReady) << "the completion value's notice, then the chain's";
    int nCall = LookupSymbolIndex("IBMLA#", 0);
    EXPECT_EQ(nCall, FindSymbolSeries(n, 2612, 20261218, 150, 'N'));
    ASSERT_TRUE(PollUntil([&] { return peer_->Number("count plain 50 1000 2") >= 2; }, 10000));
    EXPECT_EQ("2701", std::string(LastBody(*peer_, 50).c_str() + 80)) << "one request 50 per group";

    // Option analytics data: asked with a wrapper's number, sent back in two 451 messages (the
    // last one carries its block's kind) and one 453, loaded through the option library.
    std::unique_ptr<CKdOptionCalc, void (*)(CKdOptionCalc*)> calc(CreateKdOptionCalc(), FreeKdOptionCalc);
    ASSERT_NE(nullptr, calc.get());
    intptr_t wrapper = KdOptionRequester(calc.get());
    EXPECT_EQ(nullptr, RequestKdOptionSymbolData(wrapper, nCall));
    EXPECT_EQ(nullptr, RequestKdOptionGlobalData(wrapper));
    ASSERT_TRUE(PollUntil([&] { return peer_->Number("count plain 452 1000") >= 1; }, 10000));
    std::string req = LastBody(*peer_, 450);
    ASSERT_GE(req.size(), 28u);
    int32_t nNumber;
    memcpy(&nNumber, req.data(), 4);
    EXPECT_EQ(KdOptionWrapperNumber(wrapper), nNumber);
    EXPECT_STREQ("IBMLA#", req.c_str() + 8);
    auto Msg451 = [&](bool bLast, const std::string& text) {
        std::string b(28, '\0');
        memcpy(&b[0], &nNumber, 4);
        b[8] = bLast ? 2 : 1;
        memcpy(&b[9], "IBMLA#", 6);
        int32_t nLen = (int32_t)text.size();
        b.append((const char*)&nLen, 4);
        b += '\2';
        return b + text;
    };
    ASSERT_TRUE(peer_->Ok("send plain 451 " + Hex(Msg451(false, "vol=0.31;"))));
    ASSERT_TRUE(peer_->Ok("send plain 451 " + Hex(Msg451(true, "rate=0.04"))));
    std::string g(16, '\0');
    memcpy(&g[0], &nNumber, 4);
    g[8] = 2;
    int32_t nGlobal = 7;
    g.append((const char*)&nGlobal, 4);
    g += "USD=1.0";
    ASSERT_TRUE(peer_->Ok("send plain 453 " + Hex(g)));
    ASSERT_TRUE(PumpUntil([&] { return QBuf[nCall].pOptionData1 && GlobalOptionData(); }, 30000));
    EXPECT_STREQ("vol=0.31;rate=0.04", KdOptionDataText(QBuf[nCall].pOptionData1));
    EXPECT_EQ(KDOPT_SYMBOL_DATA, KdOptionDataKind(QBuf[nCall].pOptionData1));
    EXPECT_STREQ("USD=1.0", KdOptionDataText(GlobalOptionData()));
    int nAlive = KdOptionBlocksAlive();
    ReleaseAllKdOptionData();
    EXPECT_EQ(nAlive - 2, KdOptionBlocksAlive()) << "both blocks freed through the library";

    // Asked again after the release; this time the peer answers the requests itself, the
    // second block in three messages and the global block in two.
    EXPECT_EQ(nullptr, RequestKdOptionSymbolData2(wrapper, nCall));
    EXPECT_EQ(nullptr, RequestKdOptionGlobalData(wrapper));
    ASSERT_TRUE(PollUntil([&] { return peer_->Number("count plain 450 1000 2") >= 2; }, 10000));
    ASSERT_TRUE(PollUntil([&] { return peer_->Number("count plain 452 1000 2") >= 2; }, 10000));
    EXPECT_EQ(3, peer_->Number("optdata plain 3 3 delta=0.5;gamma=0.1"));
    EXPECT_EQ(2, peer_->Number("optdata plain g 2 EUR=1.1"));
    ASSERT_TRUE(PumpUntil([&] { return QBuf[nCall].pOptionData2 && GlobalOptionData(); }, 30000));
    EXPECT_STREQ("delta=0.5;gamma=0.1", KdOptionDataText(QBuf[nCall].pOptionData2));
    EXPECT_EQ(KDOPT_SYMBOL_DATA2, KdOptionDataKind(QBuf[nCall].pOptionData2));
    EXPECT_STREQ("EUR=1.1", KdOptionDataText(GlobalOptionData()));

    // An option root asked for by a root watcher (request 338).
    char root[] = "IBMRT";
    int r = SubscribeSymbol(root);
    AddSeriesWatcher(r, OnSeriesReady, 1, 0, 5, 0);
    ASSERT_TRUE(PollUntil([&] { return peer_->Number("count plain 338 1000") >= 1; }, 10000));
    std::string types = peer_->Do("types plain");
    EXPECT_NE(std::string::npos, types.find("450")) << types;
}


// The fixed feed messages as the peer sends them on slot 0. Each row's messages are followed by
// a snapshot of the marker symbol carrying the row's number, so the row's check runs once the
// feed has taken everything before it, also what it was to ignore.
TEST_F(FeedLinkTest, FixedFeedMessagesFromThePeer)
{
    char s1[] = "IBM", s2[] = "CLS", s3[] = "ESZ6", s4[] = "PAIRB", s5[] = "MARK", s6[] = "ESH7";
    int ibm = SubscribeSymbol(s1), cls = SubscribeSymbol(s2), fut = SubscribeSymbol(s3);
    int pb = SubscribeSymbol(s4), mark = SubscribeSymbol(s5), fut2 = SubscribeSymbol(s6);
    auto Snapshot = [](const char* pszSymbol, float fLast) {
        Body b(240);
        b.U8(4, 1).Text(6, pszSymbol).F32(40, 10).F32(44, 12).F32(48, 9).F32(52, fLast).I32(72, 5);
        b.U8(32, 16).U8(33, 12).U8(34, 26).U8(35, 20);
        return b.b;
    };
    auto Details = [](const char* pszSymbol, int nLegs, int nWord14) {
        Body b(311 + 25 * 8);
        b.Text(8, std::string("FUT", 4)).U16(12, 1).U16(14, nWord14).Text(34, pszSymbol);
        b.F64(72, 50.0).F64(177, 0.25).F64(185, 12.5).U16(309, nLegs);
        for (int i = 0; i < 8; i++) b.Text(311 + 25 * i, "LEG" + std::to_string(i)).I32(332 + 25 * i, i);
        return b.b;
    };
    std::string fund(22, '\0');
    memcpy(&fund[2], "IBM", 3);
    fund += "|k1.5,03/15/24|?0.9|B8";
    tdDayDate d = {0, 2024, 3, 15};
    int nDay = DateToDayNumber(&d);
    struct Row {
        const char* pszName;
        std::vector<std::pair<int, std::string>> msgs;
        std::function<bool()> check;
    };
    std::vector<Row> rows = {
        {"snapshot", {{50, Snapshot("IBM", 11)}}, [&] { return QBuf[ibm].fLast == 11 && QBuf[ibm].cExchange == 1; }},
        {"second snapshot stored", {{50, Snapshot("IBM", 13)}}, [&] { return QBuf[ibm].fLast == 13; }},
        {"close", {{50, Body(240).U8(4, 1).Text(6, "CLS").F32(52, 4).b}}, [&] { return strcmp(QBuf[cls].Name1, "<Close>") == 0; }},
        {"description", {{82, Body(72).Text(2, "IBM").U8(22, 3).Text(24, "Intl Business Machines").b}},
         [&] { return strcmp(QBuf[ibm].szMarketCode, "003") == 0 && strcmp(QExt[ibm].szCompanyName, "Intl Business Machines") == 0; }},
        {"tallies", {{124, Body(204).U8(16, 12).Text(18, "IBM").I32(72, 100).I32(96, 3).b}}, [&] {
             RecordArray* t = QBuf[ibm].pTradeBook;
             if (!t || t->nCount != 1) return false;
             const uint8_t* e = (const uint8_t*)RecordArraySlot(t, t->pOrder[0]);
             int32_t nTicks, nVolume;
             memcpy(&nTicks, e + 80, 4);
             memcpy(&nVolume, e + 84, 4);
             return nTicks == 3 && nVolume == 100;
         }},
        {"fundamentals", {{86, fund}}, [&] {
             return QExt[ibm].fund1.nDivLastDate == nDay && QExt[ibm].fBeta == 0.9f && QExt[ibm].fund1.fGrowthRate == 0;
         }},
        {"nine legs", {{127, Details("ESZ6", 9, 9 * 25 + 303)}}, [&] { return QExt[fut].nLegs == 8; }},
        {"length word off", {{127, Details("ESH7", 2, 2 * 25 + 304)}}, [&] { return QExt[fut2].nLegs == 0; }},
        {"pair", {{5438, Body(16).I32(0, ibm).U16(12, 1).Text(16, std::string("PAIRB", 6)).b}},
         [&] { return QBuf[ibm].nLinkedSymbol == pb && QBuf[pb].nLinkedSymbol == ibm; }},
    };
    // Every snapshot tells the portfolio pages its symbol.
    static std::vector<int> s_changed;
    s_changed.clear();
    g_pfnPortfolioSymbolChanged = [](int n) { s_changed.push_back(n); };
    struct Restore {
        ~Restore() { g_pfnPortfolioSymbolChanged = nullptr; }
    } restore;
    for (size_t i = 0; i < rows.size(); i++) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.pszName);
        for (const auto& m : r.msgs) ASSERT_TRUE(peer_->Ok("send plain " + std::to_string(m.first) + " " + Hex(m.second)));
        ASSERT_TRUE(peer_->Ok("send plain 50 " + Hex(Snapshot("MARK", (float)(i + 1)))));
        ASSERT_TRUE(PumpUntil([&] { return QBuf[mark].fLast == (float)(i + 1); }, 30000));
        EXPECT_TRUE(r.check());
        if (i == 0) EXPECT_NE(std::find(s_changed.begin(), s_changed.end(), ibm), s_changed.end());
    }
}

// The fundamental master list over the feed slot: asked for when the slot opens, its parts
// from the peer, the section field lists sent back, and "refml.sis" kept from one connection to
// the next, in a throw-away installation directory.
std::vector<uint32_t> g_SisEvents;
int __cdecl OnSisEvent(intptr_t, uint32_t uEvent, int, const char*)
{
    g_SisEvents.push_back(uEvent);
    return 0;
}

void NotifyMasterList(int nEvent, int nSlot, const void*)
{
    if (nEvent == LE_FML_NOTIFY) OnFeedSlotMasterList(nSlot);
}

TEST_F(FeedLinkTest, TheMasterListComesFromThePeerAndItsFileOutlivesAnEarlyClose)
{
    kdtest::InstallDir dir;
    const LinkHost host = {NotifyMasterList, nullptr};
    SetLinkHost(&host);
    FreeSisAll();
    remove(SisFileName);
    auto Reconnect = [&] {
        int nBefore = peer_->Number("accepted plain");
        StopSlot(CON_FEED);
        ConfigureSlot(CON_FEED, PeerPort("plain"), false, CON_SEC_NONE);
        ASSERT_TRUE(PollUntil([] { return g_ConPort[CON_FEED].bConnected != 0; }));
        ASSERT_TRUE(PollUntil([&] { return peer_->Number("accepted plain") > nBefore; }));
        ASSERT_TRUE(peer_->Ok("wait plain"));
        // The connection asks for the list (request kind 1) as it opens.
        ASSERT_TRUE(PollUntil([&] { return peer_->Number("count plain 46") >= 1; }, 10000));
        std::string r = LastBody(*peer_, 46);
        ASSERT_EQ(4096u, r.size());
        EXPECT_EQ(1, r[8]);
    };
    Reconnect();
    g_SisEvents.clear();
    SubscribeSisData(1, -1, SIS_EV_LIST | SIS_EV_FIELDS | SIS_EV_DATA, "IBM", OnSisEvent, -1);
    ASSERT_TRUE(peer_->Ok("play plain ../../feed/scenarios/sis_list.txt"));
    ASSERT_TRUE(PumpUntil([] { return SisListFlag(); }, 30000));
    std::vector<uint32_t> expect = {SIS_EV_FIELDS, SIS_EV_LIST, SIS_EV_DATA};
    EXPECT_EQ(expect, g_SisEvents);
    EXPECT_EQ(6, SisEntryCount());
    // Each section's field list went back to the peer, the last one for section 20.
    ASSERT_TRUE(PollUntil([&] { return peer_->Number("count plain 46 1000 3") >= 3; }, 10000));
    std::string last = LastBody(*peer_, 46);
    ASSERT_EQ(4096u, last.size());
    EXPECT_EQ(2, last[8]);
    EXPECT_EQ(20, last[10]);
    EXPECT_EQ(2, last[12]);
    // The server has the list saved (118) and asked for again (119).
    ASSERT_TRUE(peer_->Ok("play plain ../../feed/scenarios/sis_save_load.txt"));
    ASSERT_TRUE(PumpUntil([&] { return peer_->Number("count plain 46") >= 4; }, 30000));
    EXPECT_FALSE(SisListFlag());
    EXPECT_TRUE(dir.Exists(SisFileName));
    EXPECT_EQ(1, LastBody(*peer_, 46)[8]) << "the list is asked for again";
    // The link closes: the list is saved.
    StopSlot(CON_FEED);
    ASSERT_TRUE(dir.Exists(SisFileName));
    // A new run whose first connection closes before its list completes keeps the file.
    FreeSisAll();
    Reconnect();
    EXPECT_EQ(6, SisPreviousCount());
    ASSERT_TRUE(peer_->Ok("play plain ../../feed/scenarios/sis_list_first_part.txt"));
    ASSERT_TRUE(PumpUntil([] { return SisReplySeen(); }, 30000));
    StopSlot(CON_FEED);
    EXPECT_TRUE(dir.Exists(SisFileName));
    // The next connection's list has one field more, and only that one is marked new.
    FreeSisAll();
    Reconnect();
    ASSERT_TRUE(peer_->Ok("play plain ../../feed/scenarios/sis_list_more.txt"));
    ASSERT_TRUE(PumpUntil([] { return SisListFlag(); }, 30000));
    ASSERT_EQ(7, SisEntryCount());
    const SisEntry* e = FindSisEntryByName("EPS");
    ASSERT_NE(nullptr, e);
    EXPECT_EQ(1, e->bNew);
    EXPECT_EQ(0, FindSisEntryByName("CoName")->bNew);
    FreeSisAll();
    SetLinkHost(nullptr);
}

} // namespace
