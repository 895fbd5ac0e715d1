// Time and Sales requests and answers as the server and a window meet them: the request packets
// a window sends (and the peer records), message 120's prints into the feed's update record and
// on to the window that asked, and bodies that claim more than they hold.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <functional>
#include <tuple>
#include <memory>
#include <string>
#include <vector>

#include "feed/Feed.h"
#include "feed/FeedLinks.h"
#include "links/ConPort.h"
#include "links/LinkDispatch.h"
#include "links/LinkHost.h"
#include "links/PeerLink.h"
#include "news/TimeSalesPrints.h"
#include "news/TimeSalesRecords.h"
#include "news/TimeSalesRows.h"
#include "news/TopTenList.h"
#include "toolkit/VfmPack.h"
#include "feed/QuoteRecord.h"
#include "support/WinTest.h"
#include "toolkit/ToolkitHost.h"

using namespace kdtest;

namespace {

// Every field not named here stays zero, and lstrcpynA cuts a long text and still ends it. The
// empty defaults let a recent request leave out its date and times.
tdTimeSalesRequestRec Block(int nBack, const char* pszDate = "", const char* pszStart = "", const char* pszEnd = "",
                            bool bNow = false) {
    tdTimeSalesRequestRec b = {};
    b.nEntriesBack = nBack;
    lstrcpynA(b.szStartDate, pszDate, sizeof b.szStartDate);
    lstrcpynA(b.szStartTime, pszStart, sizeof b.szStartTime);
    lstrcpynA(b.szEndTime, pszEnd, sizeof b.szEndTime);
    b.wNow = bNow ? 1 : 0;
    return b;
}

// Reads four bytes at a byte offset with memcpy, so the packet needs no alignment and the check
// doesn't depend on the struct's field names. The value is in the machine's own byte order.
int32_t Word(const void* p, int nAt) {
    int32_t n;
    memcpy(&n, static_cast<const char*>(p) + nAt, 4);
    return n;
}

// ---- the request packets ----
TEST(TimeSalesRequest, PacketsCapTheCountAndCarryTheTimes) {
    // This is no real window. It is a number that is easy to recognise when it turns up in the
    // packet at offsets 124 and 128.
    HWND hWnd = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x00012345));
    // The start and end times have different forms: "09:30" is expected as 93000, with seconds,
    // but "16:00" as 1600, without them. With Now set the start becomes 0 while the date and the
    // end stay. A recent request drops date and times even when the block holds them, and its cap
    // is 5000 against 1000 for a historical one.
    struct Case {
        const char* name;
        tdTimeSalesRequestRec block;
        bool bHistorical;
        int nDate, nStart, nEnd, nCount, nStored;
    } cases[] = {
        {"recent, 7000 back", Block(7000), false, 0, 0, 0, 5000, 5000},
        {"recent, 10 back", Block(10, "20261228", "09:30", "16:00"), false, 0, 0, 0, 10, 10},
        {"historical, 7000 back", Block(7000, "20261228", "09:30", "16:00"), true, 20261228, 93000, 1600, 1000, 1000},
        {"historical with Now", Block(50, "20261228", "09:30", "16:00", true), true, 20261228, 0, 1600, 50, 50},
        {"historical 07:05", Block(50, "20261201", "07:05", "16:05"), true, 20261201, 70500, 1605, 50, 50},
    };
    // The cases are taken by plain reference because BuildTimeSalesRequest writes the capped count
    // back into the block, and nStored checks that.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        tdRequestRec r;
        // The packet starts out full of 0xAB, so the zeros expected in bytes 86 to 103 must have
        // been written by the builder and can't be left over from a cleared struct.
        memset(&r, 0xAB, sizeof r);
        BuildTimeSalesRequest(&r, "IBM", 13, 'k', &c.block, c.bHistorical, hWnd);
        const unsigned char* b = reinterpret_cast<const unsigned char*>(&r);
        // The head is two 16-bit words, low byte first: type 2, then length 128. The length counts
        // the body alone, so the packet is 132 bytes long and the word at 128 is its last.
        EXPECT_EQ(b[0] | b[1] << 8, 2);
        EXPECT_EQ(b[2] | b[3] << 8, 128);
        EXPECT_STREQ(reinterpret_cast<const char*>(b + 4), "IBM");
        EXPECT_EQ(b[84], 13);
        EXPECT_EQ(b[85], 'k');
        for (int i = 86; i < 104; ++i) EXPECT_EQ(b[i], 0) << i;
        EXPECT_EQ(Word(b, 104), c.nDate);
        EXPECT_EQ(Word(b, 112), c.nStart);
        EXPECT_EQ(Word(b, 116), c.nEnd);
        EXPECT_EQ(Word(b, 120), c.nCount);
        EXPECT_EQ(Word(b, 124), 0x12345);
        EXPECT_EQ(Word(b, 128), 0x12345);
        EXPECT_EQ(c.block.nEntriesBack, c.nStored) << "the cap is stored";
    }
    // A symbol longer than 79 characters is cut to them.
    tdRequestRec r;
    tdTimeSalesRequestRec b = Block(1);
    // Seventy-nine letters and the closing zero fill bytes 4 to 83, right up to the record type at
    // byte 84. One letter more would run into it.
    BuildTimeSalesRequest(&r, std::string(100, 'X').c_str(), 10, 0, &b, false, hWnd);
    EXPECT_EQ(strlen(r.szSymbol), 79u);
}

// ---- message 120 ----
std::string Head(const char* pszSymbol, int nType, char cSuffix, int nPrints, int nEnd, HWND hTarget, int nCopy = 0) {
    // Builds the head of a message 120 body. The symbol is copied without a closing zero when it
    // fills the field, which lets a test send text that has no end. nPrints is written as given,
    // even when it doesn't match the prints that follow.
    tdTimeSalesMsgHead h = {};
    h.cRecordType = static_cast<uint8_t>(nType);
    h.cSuffix = cSuffix;
    memcpy(h.szSymbol, pszSymbol, std::min(strlen(pszSymbol), sizeof h.szSymbol));
    h.nPrints = nPrints;
    h.nCopy = nCopy;
    h.nEnd = nEnd;
    // The message carries the window as 32 bits. Windows keeps only 32 significant bits in a
    // window handle, so the cut loses nothing in a 64-bit build.
    h.hTarget = static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(hTarget));
    // The size is passed explicitly because the head is full of zero bytes, and a string built
    // from the pointer alone would stop at the first one.
    return std::string(reinterpret_cast<const char*>(&h), sizeof h);
}

std::string Trade(int nTime, int nSize, float fPrice, int nSale, int nCond = 0, char cExch = 'a') {
    // One trade print, ready to append to a head. nTime is hours, minutes and seconds in one
    // number, so 93001 is 09:30:01. The sale condition decides what the window sees: 8 arrives as
    // state 8, 108 as 108, 131 as 31, and 0 gives no event at all.
    tdTimeSalesPrint p = {};
    p.cKind = TS_PRINT_TRADE;
    p.nTime = nTime;
    p.trade.nSize = nSize;
    p.trade.fPrice = fPrice;
    p.trade.wSaleCondition = static_cast<uint16_t>(nSale);
    p.trade.wCondition = static_cast<uint16_t>(nCond);
    p.trade.cExchange = cExch;
    return std::string(reinterpret_cast<const char*>(&p), sizeof p);
}

std::string Quote(int nTime, float fBid, int nBidSize, float fAsk, int nAskSize, int nCond, const char* pszMmid = "",
                  char cExch = 'a') {
    // One quote print with both sides in it. A side with a zero price gives no event, so one print
    // can lead to two events, one or none, and the condition picks their state: 9 for both sides,
    // or 13 for the bid and 14 for the ask.
    tdTimeSalesPrint p = {};
    p.cKind = TS_PRINT_QUOTE;
    p.nTime = nTime;
    p.quote.fBid = fBid;
    p.quote.nBidSize = nBidSize;
    p.quote.fAsk = fAsk;
    p.quote.nAskSize = nAskSize;
    p.quote.wQuoteCondition = static_cast<uint16_t>(nCond);
    // An id of eight letters or more fills the field and leaves no room for a zero. The test of
    // unended texts depends on that.
    memcpy(p.quote.szMmid, pszMmid, std::min(strlen(pszMmid), sizeof p.quote.szMmid));
    p.quote.cExchange = cExch;
    return std::string(reinterpret_cast<const char*>(&p), sizeof p);
}

// What a window is handed: the update record at each print, and the end of an answer.
struct Seen {
    // Holds full copies and not pointers, because all prints pass through the one record
    // g_FeedEvent.
    std::vector<tdFeedEvent> prints;
    int nEnds = 0;
};
// The window procedure has no other way to reach the test's record. While this is null it records
// nothing, so it must be cleared before the Seen it points to goes away.
Seen* s_pSeen;

LRESULT CALLBACK WindowProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == UM_TSPRINT && s_pSeen) {
        // The copy has to be made while the message is being handled, since the next print is put
        // in the same global record.
        s_pSeen->prints.push_back(g_FeedEvent);
        return 0;
    }
    // A WM_SIZE with an lParam of -1 is the sign that an answer has ended. Ordinary size messages
    // go on to DefWindowProcA and aren't counted.
    if (m == WM_SIZE && l == -1 && s_pSeen) {
        ++s_pSeen->nEnds;
        return 0;
    }
    return DefWindowProcA(h, m, w, l);
}

// Makes a hidden window whose messages go to WindowProc. It isn't registered for Time and Sales
// here, so a test can also use it as a window that must be passed over.
HWND MakeWindow() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KdTasTest";
    // From the second call on, this fails because the class already exists. The result is ignored
    // on purpose of reuse: the class from the first call still serves CreateWindowA.
    RegisterClassA(&wc);
    return CreateWindowA("KdTasTest", "t&s", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
}

class TimeSalesAnswerTest : public ::testing::Test {
protected:
    // The window must exist before it can be registered, and recording is switched on last.
    void SetUp() override {
        StartFeedClient();
        hWnd = MakeWindow();
        RegisterTimeSalesWindow(hWnd);
        s_pSeen = &seen;
    }
    // Recording stops first, so messages sent while the window is torn down don't land in the
    // record. The handle is unregistered while it is still valid.
    void TearDown() override {
        s_pSeen = nullptr;
        UnregisterTimeSalesWindow(hWnd);
        DestroyWindow(hWnd);
    }
    // Clears the record before handing over the body, so counts belong to this body alone.
    // Assigning to the member keeps its address, and s_pSeen stays valid. The tests check right
    // after this returns without running a message loop, so the prints must have been delivered
    // during the call.
    void Play(const std::string& body) {
        seen = Seen();
        HandleTimeSalesMessage(body.data(), static_cast<int>(body.size()));
    }
    HWND hWnd = nullptr;
    Seen seen;
};

TEST_F(TimeSalesAnswerTest, PrintsReachTheWindowThroughTheUpdateRecord) {
    // The size rule depends on record type and symbol. A size of 5 becomes 500 for type 13 and for
    // type 11 with "ABCD", but stays 5 for type 10 and for "ABCD#". Sizes in quotes follow the
    // same rule: 3 becomes 300 for type 13.
    struct Case {
        const char* name;
        int nType;
        char cSuffix;
        const char* symbol;
        std::string print;
        // expected deliveries: kind, size or bid/ask size, market maker
        std::vector<std::tuple<int, int, int, std::string>> want;
    } cases[] = {
        {"a type 13 trade of 5 is 500", 13, 0, "IBM", Trade(93001, 5, 10.5f, 8), {{8, 500, 0, ""}}},
        {"a type 10 trade keeps its size", 10, 0, "IBM", Trade(93001, 5, 10.5f, 8), {{8, 5, 0, ""}}},
        {"a trade cancel", 10, 0, "IBM", Trade(93001, 5, 10.5f, 108), {{108, 5, 0, ""}}},
        {"a special condition", 10, 0, "IBM", Trade(93001, 5, 10.5f, 131, 41), {{31, 5, 0, ""}}},
        {"a trade of another condition is no row", 10, 0, "IBM", Trade(93001, 5, 10.5f, 0), {}},
        {"an OTCBB '#' symbol keeps its size", 11, 'k', "ABCD#", Trade(93001, 5, 1.5f, 8), {{8, 5, 0, ""}}},
        {"an OTCBB trade is in 100s", 11, 'k', "ABCD", Trade(93001, 5, 1.5f, 8), {{8, 500, 0, ""}}},
        {"a best quote: bid then ask", 10, 0, "IBM", Quote(93002, 10.0f, 3, 10.1f, 4, 9), {{9, 3, 0, ""}, {9, 0, 4, ""}}},
        {"a type 13 best quote in 100s", 13, 0, "IBM", Quote(93002, 10.0f, 3, 0, 0, 9), {{9, 300, 0, ""}}},
        {"condition 41: two rows with the market maker", 10, 0, "IBM", Quote(93003, 10.0f, 3, 10.2f, 7, 41, "GSCO"),
         {{13, 3, 0, "GSCO"}, {14, 0, 7, "GSCO"}}},
        {"another quote condition is skipped", 10, 0, "IBM", Quote(93003, 10.0f, 3, 10.2f, 7, 12), {}},
        {"no prices, no rows", 10, 0, "IBM", Quote(93003, 0, 0, 0, 0, 9), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each body claims one print and sets the end flag, so even a case whose print is skipped
        // must still report one end.
        Play(Head(c.symbol, c.nType, c.cSuffix, 1, 1, hWnd) + c.print);
        ASSERT_EQ(seen.prints.size(), c.want.size());
        for (size_t i = 0; i < c.want.size(); ++i) {
            const tdFeedEvent& e = seen.prints[i];
            EXPECT_EQ(e.nState, std::get<0>(c.want[i]));
            // Quote states carry their sizes in the bid and ask fields, and each event fills one
            // side only: a best quote of 3 by 4 comes as (3, 0) and then (0, 4). The other states
            // use nSize.
            if (e.nState == 9 || e.nState == 13 || e.nState == 14) {
                EXPECT_EQ(e.nBidSize, std::get<1>(c.want[i]));
                EXPECT_EQ(e.nAskSize, std::get<2>(c.want[i]));
            } else {
                EXPECT_EQ(e.nSize, std::get<1>(c.want[i]));
                EXPECT_FLOAT_EQ(e.fPrice, e.nState ? e.fPrice : 0);
            }
            EXPECT_EQ(std::string(e.szMmid), std::get<3>(c.want[i]));
            EXPECT_STREQ(e.szSymbol, c.symbol);
            // The times used above, 93001 to 93003, all split into hour 9 and minute 30.
            EXPECT_EQ(e.nHour, 9);
            EXPECT_EQ(e.nMin, 30);
        }
        EXPECT_EQ(seen.nEnds, 1) << "the end flag sizes the window";
    }
    // The market code and region of the record type.
    Play(Head("ABCD", 11, 'k', 1, 0, hWnd) + Trade(100000, 1, 1.0f, 8));
    // Type 11 with suffix 'k' is expected as type text "l" and region "OTCBB", while type 14
    // further down gives "o" and an empty region.
    ASSERT_EQ(seen.prints.size(), 1u);
    EXPECT_STREQ(seen.prints[0].szType, "l");
    EXPECT_STREQ(seen.prints[0].szExchange, "OTCBB");
    // The end flag in this head was 0, so the print arrives but no end is reported.
    EXPECT_EQ(seen.nEnds, 0);
    Play(Head("IBM", 14, 0, 1, 0, hWnd) + Trade(100000, 1, 1.0f, 8));
    ASSERT_EQ(seen.prints.size(), 1u);
    EXPECT_STREQ(seen.prints[0].szType, "o");
    EXPECT_STREQ(seen.prints[0].szExchange, "");
}

// Prints go only to a live Time and Sales window: not to another program's window, not to one of
// this program that is no Time and Sales window (a reused handle), not to a closed one.
TEST_F(TimeSalesAnswerTest, PrintsReachOnlyALiveTimeAndSalesWindow) {
    HWND hOther = MakeWindow(); // a window of the same class, never registered
    std::string prints = Trade(93001, 5, 10.5f, 8) + Quote(93002, 10.0f, 3, 10.1f, 4, 9);
    // The desktop window is a valid handle owned by another process. The second target belongs to
    // this program and would record what it got, so an empty record shows that nothing was sent to
    // it.
    for (HWND hTarget : {GetDesktopWindow(), hOther}) {
        Play(Head("IBM", 10, 0, 2, 1, hTarget) + prints);
        EXPECT_TRUE(seen.prints.empty());
        // The end notice is held back as well as the prints. A stray WM_SIZE of -1 would otherwise
        // reach a window that doesn't know its meaning.
        EXPECT_EQ(seen.nEnds, 0);
    }
    DestroyWindow(hOther);
    // The window itself is still alive here. Only its registration is gone, and that alone must
    // stop the prints.
    UnregisterTimeSalesWindow(hWnd);
    Play(Head("IBM", 10, 0, 2, 1, hWnd) + prints);
    EXPECT_TRUE(seen.prints.empty()) << "an unregistered window";
    RegisterTimeSalesWindow(hWnd);
    Play(Head("IBM", 10, 0, 2, 1, hWnd) + prints);
    // One row for the trade and two for the best quote, its bid and its ask.
    EXPECT_EQ(seen.prints.size(), 3u);
    // With the frame's registry: only a window registered as a Time and Sales view.
    static int s_nType;
    // The hook is a plain function pointer, so the lambda can't capture, and the view type has to
    // come from a static. The window is still registered at this point, yet types 60 and -1 must
    // block it: once the hook is set, its answer of 70 is needed too.
    g_Host.pfnViewTypeOf = [](HWND) { return s_nType; };
    for (int nType : {60, -1, 70}) {
        SCOPED_TRACE(nType);
        s_nType = nType;
        Play(Head("IBM", 10, 0, 2, 1, hWnd) + prints);
        EXPECT_EQ(seen.prints.size(), nType == 70 ? 3u : 0u);
    }
    // g_Host outlives this test. A hook left in place would go on deciding for the windows of
    // later tests.
    g_Host.pfnViewTypeOf = nullptr;
}

// A count past the body reads only the whole prints the body holds; the symbol ends inside its
// field; a body shorter than its head is refused.
TEST_F(TimeSalesAnswerTest, TheBodyBoundsTheCountAndTheTexts) {
    // Two whole prints, used by every case below, so the wanted count shows which limit applied:
    // the count in the head or the bytes in the body.
    std::string two = Trade(93001, 5, 10.5f, 8) + Trade(93002, 6, 10.6f, 8);
    struct Case {
        const char* name;
        std::string body;
        size_t nWant;
    } cases[] = {
        {"n past the body", Head("IBM", 10, 0, 1000, 0, hWnd) + two, 2},
        {"a half print at the end", Head("IBM", 10, 0, 3, 0, hWnd) + two + std::string(20, '\x03'), 2},
        {"a negative n", Head("IBM", 10, 0, -5, 0, hWnd) + two, 0},
        {"n below the prints", Head("IBM", 10, 0, 1, 0, hWnd) + two, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(c.body);
        EXPECT_EQ(seen.prints.size(), c.nWant);
    }
    TimeSalesAnswer a;
    std::string full = Head("ABCDEFGHIJKLMNOPQRSTUV", 10, 0, 0, 0, hWnd);
    // The symbol sent has 22 letters. It comes back as 19, because the field's last place is kept
    // for the closing zero.
    ASSERT_TRUE(DecodeTimeSalesAnswer(full.data(), static_cast<int>(full.size()), &a));
    EXPECT_STREQ(a.szSymbol, "ABCDEFGHIJKLMNOPQRS");
    // The buffer holds a full head, but the length passed says 43 bytes. The length has to decide,
    // not what happens to lie behind it.
    EXPECT_FALSE(DecodeTimeSalesAnswer(full.data(), 43, &a));
    // A market maker's id of 8 letters without its zero.
    Play(Head("IBM", 10, 0, 1, 0, hWnd) + Quote(93003, 10.0f, 3, 0, 0, 41, "ABCDEFGH"));
    // The ask is zero, so condition 41 gives only the bid row. Its id is cut from eight letters to
    // seven to make room for the zero.
    ASSERT_EQ(seen.prints.size(), 1u);
    EXPECT_STREQ(seen.prints[0].szMmid, "ABCDEFG");
}

// ---- with the server peer ----
// The request goes out on the feed slot as the peer records it, and the peer's answer (message
// 120 blocks echoing the window, the end flag on the last) comes back through the quote pump to
// the window that asked.
TEST(TimeSalesPeer, TheRecentRequestIsAnsweredToItsWindow) {
    // Without the peer there is nothing to answer the request, so the test is skipped and not
    // failed.
    if (!PeerPort("control")) GTEST_SKIP() << "the server peer is not running";
    StartLinkLayer();
    PeerControl peer;
    ASSERT_TRUE(PeerAnswersEverywhere(peer));
    StartFeedClient();
    // The pump is installed before the slot connects, so it is in place for whatever the feed
    // sends first.
    InstallTimeSalesPump();
    ASSERT_EQ(ConnectPlainSlotOnce(peer, CON_FEED), "");
    ASSERT_TRUE(peer.Ok("fclear plain"));
    HWND hWnd = MakeWindow();
    RegisterTimeSalesWindow(hWnd);
    Seen seen;
    s_pSeen = &seen;
    tdTimeSalesRequestRec block = Block(120);
    tdRequestRec r;
    BuildTimeSalesRequest(&r, "IBM", 10, 0, &block, false, hWnd);
    ASSERT_GT(SendFramedMessage(&r, CON_FEED), 0);
    // Nothing else reads the link during the test, so the condition itself has to pump before it
    // looks. It waits for the end notice and not for a number of prints, since the answer may come
    // in several blocks.
    ASSERT_TRUE(PollUntil([&] {
        PumpQuoteMessages();
        PumpPending();
        return seen.nEnds > 0;
    }, 60000));
    // 120 prints back: trades (one row each), best quotes (two) and market makers' bids (one).
    EXPECT_GE(seen.prints.size(), 120u);
    int nTrades = 0;
    for (const tdFeedEvent& e : seen.prints) nTrades += e.nState == 8;
    EXPECT_GT(nTrades, 0);
    std::string bodies = peer.Do("bodies plain 2");
    ASSERT_EQ(bodies.rfind("OK ", 0), 0u) << bodies;
    // The four bytes of type and length are left out, and the 128 bytes of body remain to be
    // compared with what the peer reports.
    std::string want(reinterpret_cast<const char*>(&r) + 4, 128);
    // Two hex digits and the closing zero that snprintf adds.
    char hex[3];
    std::string wantHex;
    // The bytes must be unsigned here. A negative char would be widened to something like
    // ffffffab, and the small buffer would then keep only "ff".
    for (unsigned char ch : want) {
        snprintf(hex, sizeof hex, "%02x", ch);
        wantHex += hex;
    }
    // The first three characters are the "OK " checked above, and the rest is the body in hex.
    EXPECT_EQ(bodies.substr(3), wantHex) << "the peer got the packet as sent";
    // The record is a local of this test, so the pointer to it is cleared before the window is
    // destroyed and the test returns.
    s_pSeen = nullptr;
    UnregisterTimeSalesWindow(hWnd);
    DestroyWindow(hWnd);
}

} // namespace

// ---- rows ----
namespace {

tdViewParamsRec DefaultParams() {
    // All 40 colour pairs get a text that differs from its background. That matters because a pair
    // of equal colours can be passed over when a row's colour is chosen, which would change the
    // expected numbers.
    tdViewParamsRec p = {};
    for (int i = 0; i < 40; ++i) {
        p.aText[i] = RGB(255, 255, 255);
        p.aBack[i] = RGB(0, 64, 106);
    }
    TimeSalesParam(&p, TSP_SHOW_TRADES) = 1;
    TimeSalesParam(&p, TSP_SHOW_BBO) = 1;
    // This switch keeps market makers out. A case that wants one must set TSP_SHOW_ALL_MM or
    // TSP_SHOW_SELECTED_MM, which win over it when a row is built.
    TimeSalesParam(&p, TSP_SHOW_NO_MM) = 1;
    TimeSalesParam(&p, TSP_SHOW_SPECIAL) = 1;
    return p;
}

tdFeedEvent Event(int nKind, const char* pszSymbol = "IBM") {
    // A print at 09:30:05. The odd seconds show which kinds of row keep them: trades and quotes
    // print 09:30:05, while settle, filtered and insert rows print 09:30:00.
    tdFeedEvent e = {};
    e.nState = nKind;
    lstrcpynA(e.szSymbol, pszSymbol, sizeof e.szSymbol);
    e.nHour = 9;
    e.nMin = 30;
    e.nSec = 5;
    e.uiFormat = 0x0200; // two decimals
    return e;
}

// A row's column may fill its field without a closing zero, so the read stops at the field's
// width.
std::string Col(const char* p, size_t n) { return std::string(p, strnlen(p, n)); }

} // namespace

TEST(TimeSalesRows, EachKindOfPrintMakesItsRow) {
    // The quote record all cases start from: zeroed, type 10, on NYSE. Each case changes its own
    // copy.
    std::unique_ptr<tdQBufRec> q(new tdQBufRec());
    memset(q.get(), 0, sizeof *q);
    q->cExchange = 10;
    lstrcpynA(q->XChange, "NYSE", sizeof q->XChange);
    struct Case {
        const char* name;
        // Runs after the defaults are in place and may change the event, the parameters and the
        // quote record, so each case states only what differs.
        std::function<void(tdFeedEvent&, tdViewParamsRec&, tdQBufRec&)> set;
        bool bRow;       // a row or an export at all
        // Separate from bRow because a print can yield a filled row that isn't added. A settle
        // does so for type 10, and its columns are still checked.
        bool bAdd;       // added to the table
        std::string time, price, type, mmid, region;
        int nSize, nColor;
    } cases[] = {
        {"a trade", [](tdFeedEvent& e, tdViewParamsRec&, tdQBufRec&) { e.nState = 8; e.fPrice = 10.5f; e.nSize = 500; },
         true, true, "09:30:05", "10.50", "Trade", "", "", 500, 1},
        {"a trade in 100s", [](tdFeedEvent& e, tdViewParamsRec& p, tdQBufRec&) {
             // The size column is divided by 100: 500 shows as 5.
             e.nState = 8; e.fPrice = 10.5f; e.nSize = 500; TimeSalesParam(&p, TSP_TRADE_IN_100S) = 1; },
         true, true, "09:30:05", "10.50", "Trade", "", "", 5, 1},
        {"a type 12 trade in 100s keeps its size", [](tdFeedEvent& e, tdViewParamsRec& p, tdQBufRec& r) {
             // Type 12 ignores the switch, so 7 stays 7 and isn't divided down to 0.
             e.nState = 8; e.fPrice = 1.5f; e.nSize = 7; r.cExchange = 12; TimeSalesParam(&p, TSP_TRADE_IN_100S) = 1; },
         true, true, "09:30:05", "1.50", "Trade", "", "", 7, 1},
        {"a last sale up", [](tdFeedEvent& e, tdViewParamsRec&, tdQBufRec& r) {
             // State 0 is coloured by the tick: 11 against a previous 10 is up and gives colour 2,
             // where the state 8 trade above gets colour 1.
             e.nState = 0; e.fPrice = 11; e.nSize = 1; r.fLast = 11; r.fPrevLast = 10; },
         true, true, "09:30:05", "11.00", "Trade", "", "", 1, 2},
        {"a trade cancel", [](tdFeedEvent& e, tdViewParamsRec&, tdQBufRec&) { e.nState = 108; e.fPrice = 10; e.nSize = 1; },
         true, true, "09:30:05", "10.00", "TCancel", "", "", 1, 6},
        {"a best bid", [](tdFeedEvent& e, tdViewParamsRec&, tdQBufRec&) { e.nState = 9; e.fBid = 10; e.nBidSize = 300; },
         true, true, "09:30:05", "10.00b", "BBid", "", "", 300, 4},
        {"a best ask", [](tdFeedEvent& e, tdViewParamsRec&, tdQBufRec&) { e.nState = 10; e.fAsk = 10.1f; e.nAskSize = 4; },
         true, true, "09:30:05", "10.10a", "BAsk", "", "", 4, 4},
        {"a zero best ask adds nothing", [](tdFeedEvent& e, tdViewParamsRec&, tdQBufRec&) { e.nState = 9; },
         true, false, "09:30:05", "a", "BAsk", "", "", 0, 4}, // the price format leaves 0 blank
        {"best quotes shown off", [](tdFeedEvent& e, tdViewParamsRec& p, tdQBufRec&) {
             e.nState = 9; e.fBid = 10; e.nBidSize = 3; TimeSalesParam(&p, TSP_SHOW_BBO) = 0; },
         false, false, "", "", "", "", "", 0, 0},
        {"a market maker, all shown", [](tdFeedEvent& e, tdViewParamsRec& p, tdQBufRec&) {
             e.nState = 13; e.fBid = 10; e.nBidSize = 3; lstrcpynA(e.szMmid, "GSCO", 16); TimeSalesParam(&p, TSP_SHOW_ALL_MM) = 1; },
         true, true, "09:30:05", "10.00b", "", "GSCO", "", 3, 5},
        {"a market maker, none selected", [](tdFeedEvent& e, tdViewParamsRec&, tdQBufRec&) {
             // Only the defaults apply here, so the print is refused and no column is compared.
             e.nState = 14; e.fAsk = 10; e.nAskSize = 3; lstrcpynA(e.szMmid, "GSCO", 16); },
         false, false, "", "", "", "", "", 0, 0},
        {"a market maker, the selected one", [](tdFeedEvent& e, tdViewParamsRec& p, tdQBufRec&) {
             // "ARCA" matches the selected market maker that the loop below passes to
             // BuildTimeSalesRow.
             e.nState = 14; e.fAsk = 10; e.nAskSize = 3; lstrcpynA(e.szMmid, "ARCA", 16); TimeSalesParam(&p, TSP_SHOW_SELECTED_MM) = 1; },
         true, true, "09:30:05", "10.00a", "", "ARCA", "", 3, 5},
        {"a venue id", [](tdFeedEvent& e, tdViewParamsRec& p, tdQBufRec&) {
             // The prefix "N_" decides the name shown, and the letters after it are dropped.
             e.nState = 13; e.fBid = 1; e.nBidSize = 1; lstrcpynA(e.szMmid, "N_xyz", 16); TimeSalesParam(&p, TSP_SHOW_ALL_MM) = 1; },
         true, true, "09:30:05", "1.00b", "", "Instinet", "", 1, 5},
        {"CIN shows CBO", [](tdFeedEvent& e, tdViewParamsRec& p, tdQBufRec&) {
             // The id and the region are each replaced, so both columns must read CBO.
             e.nState = 13; e.fBid = 1; e.nBidSize = 1; lstrcpynA(e.szMmid, "CIN", 16); lstrcpynA(e.szExchange, "CIN", 12);
             TimeSalesParam(&p, TSP_SHOW_ALL_MM) = 1; },
         true, true, "09:30:05", "1.00b", "", "CBO", "CBO", 1, 5},
        {"a special condition", [](tdFeedEvent& e, tdViewParamsRec&, tdQBufRec&) {
             // The type column takes its text from nCondition, here 12. The state alone doesn't
             // determine it.
             e.nState = 31; e.fPrice = 10; e.nSize = 2; e.nCondition = 12; },
         true, true, "09:30:05", "10.00", "Irg Trd", "", "", 2, 7},
        {"special condition 41 is dropped", [](tdFeedEvent& e, tdViewParamsRec&, tdQBufRec&) {
             e.nState = 31; e.fPrice = 10; e.nSize = 2; e.nCondition = 41; },
         false, false, "", "", "", "", "", 0, 0},
        {"a settle has no size", [](tdFeedEvent& e, tdViewParamsRec&, tdQBufRec&) { e.nState = 18; e.fPrice = 10; e.nSize = 2; },
         true, false, "09:30:00", "10.00", "Settle", "", "", 0, 6},
        {"a type 27 settle is forced", [](tdFeedEvent& e, tdViewParamsRec&, tdQBufRec& r) {
             // The same print as in the case before. Only the record type 27 turns bAdd on, and
             // the size column stays 0 although the event has 2.
             e.nState = 18; e.fPrice = 10; e.nSize = 2; r.cExchange = 27; },
         true, true, "09:30:00", "10.00", "Settle", "", "", 0, 6},
        {"a filtered print", [](tdFeedEvent& e, tdViewParamsRec&, tdQBufRec&) { e.nState = 7; e.fAsk = 9.5f; },
         true, false, "09:30:00", "9.50a", "Filtered", "", "", 0, 7},
        {"an insert", [](tdFeedEvent& e, tdViewParamsRec&, tdQBufRec&) { e.nState = 17; e.fPrice = 10; e.nSize = 2; },
         true, true, "09:30:00", "10.00", "Insert", "", "", 2, 6},
        {"an unknown kind", [](tdFeedEvent& e, tdViewParamsRec&, tdQBufRec&) { e.nState = 44; },
         false, false, "", "", "", "", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tdFeedEvent e = Event(0);
        tdViewParamsRec p = DefaultParams();
        // A copy, so that a case which sets the type or the last prices can't affect the ones
        // after it.
        tdQBufRec r = *q;
        c.set(e, p, r);
        // A fresh state for each case, so no row depends on prints handled earlier.
        TimeSalesRowState st;
        TimeSalesRowResult out;
        ASSERT_EQ(BuildTimeSalesRow(e, &r, 0, &p, "ARCA", &st, &out), c.bRow);
        // A refused print has no columns to compare.
        if (!c.bRow) continue;
        EXPECT_EQ(out.bAdd, c.bAdd);
        EXPECT_EQ(Col(out.row.cTime, 16), c.time);
        EXPECT_EQ(Col(out.row.cPrice, 16), c.price);
        EXPECT_EQ(Col(out.row.szType, 20), c.type);
        EXPECT_EQ(Col(out.row.cMMID, 8), c.mmid);
        EXPECT_EQ(Col(out.row.cRegion, 8), c.region);
        EXPECT_EQ(out.row.lVolume, c.nSize);
        EXPECT_EQ(out.nColor, c.nColor);
    }
}

// "Bid/Ask Determines Trade Color": a last sale against the bid and ask, each colour only when
// its pair's text and background differ.
TEST(TimeSalesRows, BidAskColoursTheLastSale) {
    std::unique_ptr<tdQBufRec> q(new tdQBufRec());
    memset(q.get(), 0, sizeof *q);
    q->cExchange = 10;
    q->fBid = 10;
    q->fAsk = 11;
    // With a bid of 10 and an ask of 11: 12 is above the ask (8), 11 is at it (9), 10.5 lies
    // between (10), 10 is at the bid (11) and 9 is below it (12).
    struct Case {
        float fLast;
        int nColor;
    } cases[] = {{12, 8}, {11, 9}, {10.5f, 10}, {10, 11}, {9, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fLast);
        tdFeedEvent e = Event(0);
        e.fPrice = c.fLast;
        e.nSize = 1;
        q->fLast = c.fLast;
        // The previous last equals the last, so there is no up or down tick that could supply the
        // colour.
        q->fPrevLast = c.fLast;
        // Built anew on each turn, because the end of the turn spoils one colour pair.
        tdViewParamsRec p = DefaultParams();
        TimeSalesRowState st;
        st.bBidAskColor = true;
        TimeSalesRowResult out;
        ASSERT_TRUE(BuildTimeSalesRow(e, q.get(), 0, &p, "", &st, &out));
        EXPECT_EQ(out.nColor, c.nColor);
        // Text in its own background colour couldn't be read. The same print is built again and
        // must now get another colour.
        p.aText[c.nColor] = p.aBack[c.nColor];
        ASSERT_TRUE(BuildTimeSalesRow(e, q.get(), 0, &p, "", &st, &out));
        EXPECT_NE(out.nColor, c.nColor) << "a pair of one colour is passed over";
    }
}

TEST(TimeSalesRows, MarketMakerIdsAndTheShowFilter) {
    // With b17 set, the letters b to e come out as 1 to 4 and a leading a leaves nothing: "bcde"
    // gives 1234 and "abcd" gives 123. An id with a k or with capitals is kept whole. The prefixes
    // "N_" and "A_" are replaced by names, but "X_" isn't.
    struct Case {
        const char* in;
        bool b17;
        const char* out;
    } ids[] = {{"N_x", false, "Instinet"}, {"A_", false, "Archip"}, {"X_y", false, "X_y"}, {"bcde", true, "1234"},
               {"abcd", true, "123"}, {"abcd", false, "abcd"}, {"abkd", true, "abkd"}, {"GSCO", true, "GSCO"}};
    for (const Case& c : ids) {
        char sz[16];
        FormatMarketMakerId(sz, sizeof sz, c.in, c.b17);
        EXPECT_STREQ(sz, c.out) << c.in;
    }
    tdViewParamsRec p = DefaultParams();
    int nMode = -1;
    tdFeedEvent e = Event(8);
    EXPECT_TRUE(FilterTimeSalesPrint(e, &p, "IBM", "", &nMode));
    EXPECT_EQ(nMode, TS_ROW_LIVE);
    EXPECT_FALSE(FilterTimeSalesPrint(e, &p, "MSFT", "", &nMode)) << "another symbol";
    // The switches build up from here on: trades stay off for the rest of the test, and each later
    // check adds one more change.
    TimeSalesParam(&p, TSP_SHOW_TRADES) = 0;
    EXPECT_FALSE(FilterTimeSalesPrint(e, &p, "IBM", "", &nMode)) << "trades off";
    e = Event(13);
    EXPECT_FALSE(FilterTimeSalesPrint(e, &p, "IBM", "", &nMode)) << "no market makers";
    // With the block lifted, a market maker print passes even though no id is set and none is
    // selected.
    TimeSalesParam(&p, TSP_SHOW_NO_MM) = 0;
    EXPECT_TRUE(FilterTimeSalesPrint(e, &p, "IBM", "", &nMode));
    // From now on the print's id must equal the selected one given as the fourth argument: GSCO
    // fails against ARCA and passes against GSCO.
    TimeSalesParam(&p, TSP_SHOW_SELECTED_MM) = 1;
    lstrcpynA(e.szMmid, "GSCO", sizeof e.szMmid);
    EXPECT_FALSE(FilterTimeSalesPrint(e, &p, "IBM", "ARCA", &nMode));
    EXPECT_TRUE(FilterTimeSalesPrint(e, &p, "IBM", "GSCO", &nMode));
    // A settle passes although trades are off and only a selected market maker is shown. It
    // reports the insert mode, not the live one.
    e = Event(18);
    EXPECT_TRUE(FilterTimeSalesPrint(e, &p, "IBM", "", &nMode));
    EXPECT_EQ(nMode, TS_ROW_INSERT);
}

TEST(TimeSalesRows, PricesAgainstThePreviousOnes) {
    tdTimeSalesRow r = {};
    r.fPrice = 10;
    // All previous prices are still zero, and a zero one isn't compared, so no bit is set.
    EXPECT_EQ(ComparePrintPrices(r), 0);
    r.fPrevBid = 9;
    r.fPrevAsk = 10;
    r.fPrevTrade = 11;
    r.fPrevPrice = 9.5f;
    // The value is 0xDE, two bits for each previous price: 3 when the new price is above it, 2
    // when equal and 1 when below. So 10 against the bid of 9 and the price of 9.5 gives 3,
    // against the ask of 10 gives 2, and against the trade of 11 gives 1.
    EXPECT_EQ(ComparePrintPrices(r), 0x0C | 0x02 | 0x10 | 0xC0);
}

// ---- Top Ten lists ----
namespace {

std::string TopTenRecord(const char* pszName, const std::vector<std::string>& symbols) {
    // Builds a plain list record. Unused symbols stay empty, those past the tenth are ignored, and
    // a text that fills its 20 bytes gets no closing zero, which the test of unended texts needs.
    tdTopTenMsg m = {};
    m.nType = MSG_TOP_TEN;
    m.nLength = TOP_TEN_BODY;
    memcpy(m.szListName, pszName, std::min(strlen(pszName), sizeof m.szListName));
    for (size_t i = 0; i < symbols.size() && i < 10; ++i)
        memcpy(m.aszSymbols[i], symbols[i].data(), std::min(symbols[i].size(), sizeof m.aszSymbols[i]));
    return std::string(reinterpret_cast<const char*>(&m), sizeof m);
}

std::string Packed(const std::string& plain) {
    // Eleven fields of 20 bytes: the list name and the ten symbols. The four bytes of type and
    // length in front aren't in the layout, which is why the buffer below gets four bytes more
    // than the bound.
    static const VfmLayout kLayout[] = {11, -20, -20, -20, -20, -20, -20, -20, -20, -20, -20, -20};
    std::string out(VfmPackedBound(kLayout) + 4, '\0');
    int n = VfmPackRecord(&out[0], plain.data(), kLayout);
    // The buffer was sized for the worst case, so it is cut to the bytes really written. The size
    // comparison in the test depends on this.
    out.resize(n);
    return out;
}

// Takes copies, so a result stays as it was when the next record is stored in the shared list.
// Each symbol is read up to its zero.
std::vector<std::string> ListSymbols() {
    std::vector<std::string> v;
    for (const auto& sz : TopTenList().aszSymbols) v.push_back(sz);
    return v;
}

int s_nListsTold;
LRESULT CALLBACK TopTenProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    // Counts the notices that a new list has been stored.
    if (m == UM_TOPTENLIST) ++s_nListsTold;
    return DefWindowProcA(h, m, w, l);
}

} // namespace

TEST(TopTen, PlainAndPackedListsGiveTheSameBufferAndEndEveryText) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = TopTenProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KdTopTenTest";
    RegisterClassA(&wc);
    HWND hWnd = CreateWindowA("KdTopTenTest", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
    RegisterTopTenWindow(hWnd);
    s_nListsTold = 0;
    // The empty fourth entry checks that a gap keeps its place, so that INTC isn't moved up by
    // packing and unpacking.
    std::vector<std::string> ten = {"IBM", "MSFT", "ORCL", "", "INTC", "CSCO", "AAPL", "DELL", "HPQ", "AMD"};
    std::string plain = TopTenRecord("NYSE Most Active", ten);
    StoreTopTenRecord(plain.data());
    EXPECT_STREQ(TopTenList().szListName, "NYSE Most Active");
    EXPECT_EQ(ListSymbols(), ten);
    std::string packed = Packed(TopTenRecord("Int3 Most Active", ten));
    ASSERT_LT(packed.size(), plain.size());
    // Byte 1 is the high byte of the type word, and its top bit marks a packed record. After
    // storing, the type must read as plain MSG_TOP_TEN again, with the length of the full body.
    ASSERT_EQ(static_cast<unsigned char>(packed[1]) & 0x80, 0x80);
    StoreTopTenRecord(packed.data());
    EXPECT_STREQ(TopTenList().szListName, "Int3 Most Active");
    EXPECT_EQ(ListSymbols(), ten);
    EXPECT_EQ(TopTenList().nType, MSG_TOP_TEN);
    EXPECT_EQ(TopTenList().nLength, TOP_TEN_BODY);
    // One notice for each of the two stores, already delivered without a message loop.
    EXPECT_EQ(s_nListsTold, 2);

    // A short record: the last list's symbols are gone, not kept past the bytes received.
    std::string shortRec = plain.substr(0, 4 + 20 + 40);
    // Sixty bytes of body are the name (20) and two symbols (40). The length in the record must be
    // changed too, because StoreTopTenRecord gets only a pointer and has no other size to go by.
    uint16_t wLen = 60;
    memcpy(&shortRec[2], &wLen, 2);
    StoreTopTenRecord(shortRec.data());
    EXPECT_EQ(ListSymbols(), (std::vector<std::string>{"IBM", "MSFT", "", "", "", "", "", "", "", ""}));
    // Texts without their end are ended inside their 20 bytes.
    std::string full = TopTenRecord("ABCDEFGHIJKLMNOPQRSTUVWXYZ", {std::string(20, 'Q')});
    // The name has 26 letters, of which the field takes 20. The stored text ends after 19.
    StoreTopTenRecord(full.data());
    EXPECT_EQ(std::string(TopTenList().szListName), "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(std::string(TopTenList().aszSymbols[0]), std::string(19, 'Q'));
    // A packed record cut inside a field does not expand: the buffer stays as it was.
    std::string cut = packed.substr(0, 12);
    // Twelve bytes less the four of the head leave a body of 8.
    uint16_t wCut = 8;
    memcpy(&cut[2], &wCut, 2);
    StoreTopTenRecord(cut.data());
    // The symbol from the store before is still there, so the failed one wrote nothing over it.
    EXPECT_EQ(std::string(TopTenList().aszSymbols[0]), std::string(19, 'Q'));
    UnregisterTopTenWindow(hWnd);
    DestroyWindow(hWnd);
}

TEST(TopTen, RequestNames) {
    char sz[64];
    // Only the leading "OTCBB" is exchanged for "Int3". Other names pass through.
    TopTenRequestName("OTCBB Most Active", sz, sizeof sz);
    EXPECT_STREQ(sz, "Int3 Most Active");
    TopTenRequestName("Pre/Post Mkt Active", sz, sizeof sz);
    EXPECT_STREQ(sz, "Pre/Post Mkt Active");
    TopTenRequestName("A list name longer than twenty-eight characters", sz, sizeof sz);
    // The cut comes at 28 characters although the buffer has room for 64, so the limit belongs to
    // the request and not to the caller's buffer.
    EXPECT_STREQ(sz, "A list name longer than twen");
}

// The peer answers a list request (23) plain, and packed for the Int3 lists; both arrive through
// the quote pump as the same list.
TEST(TopTenPeer, PlainAndPackedAnswersArriveAsOneList) {
    if (!PeerPort("control")) GTEST_SKIP() << "the server peer is not running";
    StartLinkLayer();
    PeerControl peer;
    ASSERT_TRUE(PeerAnswersEverywhere(peer));
    StartFeedClient();
    InstallTopTenPump();
    ASSERT_EQ(ConnectPlainSlotOnce(peer, CON_FEED), "");
    std::vector<std::string> first;
    // The first turn brings the plain answer and the second the packed one.
    for (const char* pszName : {"NYSE Most Active", "Int3 Most Active"}) {
        SCOPED_TRACE(pszName);
        tdRequestRec r = {};
        r.nType = 23;
        r.nLength = 128;
        lstrcpynA(r.szSymbol, pszName, sizeof r.szSymbol);
        ASSERT_GT(SendFramedMessage(&r, CON_FEED), 0);
        // There is one shared list, so a changed name is the sign that the new answer has arrived.
        // Before that, the symbols would still be those of the previous list.
        ASSERT_TRUE(PollUntil([&] {
            PumpQuoteMessages();
            return strcmp(TopTenList().szListName, pszName) == 0;
        }, 60000));
        // The first turn's symbols are kept as the measure for the second.
        if (first.empty()) first = ListSymbols();
        EXPECT_EQ(ListSymbols(), first);
        // Guards against two empty lists passing as equal.
        EXPECT_EQ(ListSymbols()[0], "IBM");
    }
}
