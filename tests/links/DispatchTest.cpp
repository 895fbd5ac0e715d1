// First dispatch of whole frames, seen through what it queues, sends to views and sets, and the
// date arithmetic of the event-log purge.
#include <gtest/gtest.h>

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "links/LinkDispatch.h"
#include "links/LinkHost.h"
#include "links/LinkNeighbours.h"
#include "links/LoginRecord.h"
#include "links/StatusLine.h"
#include "links/PeerLink.h"

using namespace kdtest;

namespace {

// Feeds whole frames and link closes into the dispatch layer and observes the result in three
// places: the events recorded through a host callback, the quote and system message queues, and
// the layer's global state. That state outlives each test, so the fixture empties the queues and
// the event list beforehand, and tests that change other globals put them back. The remaining
// tests call the weekday arithmetic and the log purge directly, the purge on real files in a
// scratch directory.
std::string Frame(int nType, const std::string& body)
{
    uint16_t w[2] = {static_cast<uint16_t>(nType), static_cast<uint16_t>(body.size())};
    return std::string(reinterpret_cast<char*>(w), 4) + body;
}

// Each value adds its 4 bytes in host order, so three values make the first 12 bytes of a body.
std::string Ints(std::initializer_list<int32_t> v)
{
    std::string s;
    for (int32_t x : v)
        s.append(reinterpret_cast<const char*>(&x), 4);
    return s;
}

struct Seen {
    int nEvent;
    int nSlot;
    UINT uMsg;
    WPARAM wParam;
};
std::vector<Seen> g_seen;
// pData is read as a LinkViewMsg only for LE_SEND_TO_VIEWS; other events keep zeros in the message
// fields. The values are copied, so no pointer into the caller's data is kept.
void Record(int nEvent, int nSlot, const void* pData)
{
    Seen s = {nEvent, nSlot, 0, 0};
    if (nEvent == LE_SEND_TO_VIEWS) {
        s.uMsg = static_cast<const LinkViewMsg*>(pData)->uMsg;
        s.wParam = static_cast<const LinkViewMsg*>(pData)->wParam;
    }
    g_seen.push_back(s);
}

// A uMsg of 0 matches every message of the event.
int Count(int nEvent, UINT uMsg = 0)
{
    int n = 0;
    for (const Seen& s : g_seen)
        n += s.nEvent == nEvent && (uMsg == 0 || s.uMsg == uMsg);
    return n;
}

class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartLinkLayer();
        // Static, so that the address given to SetLinkHost stays valid after SetUp returns.
        static LinkHost host = {Record, nullptr};
        SetLinkHost(&host);
        // Cleared after the start and the host change, so events raised by either are not counted
        // in a test.
        g_seen.clear();
        DrainQuoteQueue();
        MsgQueueClear(&g_SysMsgQueue);
    }
    void TearDown() override
    {
        SetLinkHost(nullptr);
        DrainQuoteQueue();
        MsgQueueClear(&g_SysMsgQueue);
    }
    void Dispatch(int nType, const std::string& body, int nSlot)
    {
        // The frame lives only for the length of the call, so whatever a test later finds in a
        // queue cannot depend on these bytes.
        std::string f = Frame(nType, body);
        DispatchServerMsg(f.data(), nSlot);
    }
};

TEST_F(DispatchTest, SessionStateReachesTheViewsOnlyWhenItChanges)
{
    // The body is 128 bytes: state, session time and value, then padding. The first frame counts
    // as a change only if the state held before was not 2.
    Dispatch(16, Ints({2, 93500, 7}) + std::string(116, '\0'), CON_CLS);
    EXPECT_EQ(1, Count(LE_SEND_TO_VIEWS, UM_SESSIONSTATE));
    EXPECT_EQ(93500, g_SessionState.nSessionTime);
    Dispatch(16, Ints({2, 93600, 8}) + std::string(116, '\0'), CON_CLS);
    // Time and value moved but the state stayed 2, so the views hear nothing while the stored
    // fields are still updated. The change to 3 below sends the second message.
    EXPECT_EQ(1, Count(LE_SEND_TO_VIEWS, UM_SESSIONSTATE));
    EXPECT_EQ(93600, g_SessionState.nSessionTime);
    EXPECT_EQ(8, g_SessionState.nValue);
    Dispatch(16, Ints({3, 93700, 9}) + std::string(116, '\0'), CON_CLS);
    EXPECT_EQ(2, Count(LE_SEND_TO_VIEWS, UM_SESSIONSTATE));
    EXPECT_EQ(3u, g_seen.back().wParam);
}

TEST_F(DispatchTest, ALatencyEchoFromTheFutureIsIgnored)
{
    g_nLatency = 0;
    std::string body(128, '\0');
    // The echoed tick lies 100 seconds ahead. An unsigned "now minus then" would wrap to about
    // 4294867296, so such an echo must leave the latency alone.
    uint32_t dwFuture = GetTickCount() + 100000;
    memcpy(&body[12], &dwFuture, 4);
    Dispatch(998, body, CON_FEED);
    EXPECT_EQ(0, g_nLatency);
}

TEST_F(DispatchTest, TypesGoToTheQueueOrAreHandledByTheirSlot)
{
    // Type 95 appears twice because the slot decides: it is queued from CON_FEED and not from
    // CON_OMS. The last entry shows that a type with its top bit set is queued as well.
    struct Case {
        int nType;
        int nSlot;
        bool bQueued;
    } cases[] = {
        {100, CON_FEED, true},  {910, CON_FEED, true}, {95, CON_FEED, true}, {95, CON_OMS, false},
        {50, CON_FEED, true},   {5436, CON_FEED, true}, {120, CON_FEED, true},
        {700, CON_CLS, false},  {551, CON_DNS, false}, {100 | 0x8000, CON_FEED, true},
    };
    for (const Case& c : cases) {
        Dispatch(c.nType, "xy", c.nSlot);
        // Draining on each turn keeps one case's frame out of the next count. The type is
        // qualified because plain Frame names the function above.
        std::vector<kdtest::Frame> got = DrainQuoteQueue();
        EXPECT_EQ(c.bQueued ? 1u : 0u, got.size()) << c.nType << " on " << c.nSlot;
    }
}

TEST_F(DispatchTest, ServerTextsThatEndTheSessionAbortQuietly)
{
    struct Case {
        const char* text;
        int nWatch;
    } cases[] = {{"No Servers available", 131}, {"Duplicate Log In. Logging Out...", -1}};
    for (const Case& c : cases) {
        int nPresses = GetConnWndState()->nConnectPresses;
        // The added NUL is part of the body and is counted in the frame's length.
        Dispatch(31, std::string(c.text) + '\0', CON_DNS);
        EXPECT_EQ(c.nWatch, g_nAutoReconnectWatch) << c.text;
        EXPECT_EQ(11, g_nTimeHack) << c.text;
        EXPECT_EQ(nPresses, GetConnWndState()->nConnectPresses) << c.text; // quiet: no Connect
        char* m = MsgQueueGet(&g_SysMsgQueue);
        ASSERT_NE(nullptr, m);
        EXPECT_STREQ(c.text, m + 4);
    }
}

TEST_F(DispatchTest, AnAbortPressesConnectAgainOnlyWhileFewDirectoryConnectsWereCounted)
{
    struct Case {
        int nConnects;
        int bQuiet;
        int nPresses;
    } cases[] = {{2, 0, 1}, {5, 0, 0}, {2, 1, 0}};
    for (const Case& c : cases) {
        // Set anew for each case: 2 counted connects allow a press and 5 do not, while a quiet
        // abort presses nothing even at 2.
        g_nDirectoryConnects = c.nConnects;
        int nBefore = GetConnWndState()->nConnectPresses;
        AbortAllConnections(c.bQuiet);
        EXPECT_EQ(c.nPresses, GetConnWndState()->nConnectPresses - nBefore) << c.nConnects;
    }
    g_nDirectoryConnects = 0;
}

// A trading link that goes while the session is up tells the trader once, with the time (the
// monitor link's close that takes it along counts as the same loss); the next Connect starts the
// notice again, and a close during the trader's Abort tells nothing.
TEST_F(DispatchTest, ALostTradingLinkIsToldOnceWithItsTime)
{
    // The destructor also runs when an ASSERT leaves the test early, so the logged-in flag never
    // leaks into later tests.
    struct Guard {
        ~Guard()
        {
            g_bLoggedIn = false;
            ResetTradingLinkLossNotice();
        }
    } guard;
    // Reading empties the queue, so each call returns only the texts added since the one before.
    auto texts = [] {
        std::vector<std::string> v;
        while (const char* m = MsgQueueGet(&g_SysMsgQueue))
            v.emplace_back(m + 4);
        return v;
    };
    ResetTradingLinkLossNotice();
    g_bLoggedIn = true;
    WSConClosed(CON_CLS);
    WSConClosed(CON_MONITOR);
    WSConClosed(CON_CLS + 1);
    std::vector<std::string> v = texts();
    ASSERT_EQ(1u, v.size());
    EXPECT_EQ(0u, v[0].rfind("Trading link lost at ", 0)) << v[0];
    // The opening words take 21 characters and the time 8, so the rest starts at 29. The colon at
    // 23 follows the two hour digits.
    EXPECT_EQ(": orders sent since may be pending at the server; press Connect", v[0].substr(29)) << v[0];
    EXPECT_EQ(':', v[0][23]);
    ResetTradingLinkLossNotice(); // as Connect does
    g_bLoggedIn = false;          // as the trader's Abort does before it closes the links
    WSConClosed(CON_CLS);
    EXPECT_TRUE(texts().empty());
    g_bLoggedIn = true;
    // The close while logged out must not have used up the notice: with no further reset, this
    // loss is still told.
    WSConClosed(CON_CLS);
    EXPECT_EQ(1u, texts().size());
}

// An account login whose account link closes unasked, or whose account the server refuses, is
// no longer logged in: the login pane reads "Offline" (not "Logged In...") until Connect.
TEST_F(DispatchTest, AnAccountLoginThatLostItsAccountLinkIsOfflineInTheLoginPane)
{
    struct Guard {
        // The record is copied when the guard is created, so the guard has to come before the
        // account is written below.
        tdLoginRec saved = g_LoginRec;
        ~Guard()
        {
            g_LoginRec = saved;
            g_bLoggedIn = false;
            ResetTradingLinkLossNotice();
            ResetStatusLine();
        }
    } guard;
    strcpy(g_LoginRec.Account, "ACC1");
    // The pane text is worked out by UpdateStatusLine, so it is refreshed before each reading. The
    // string holds a copy that later updates cannot change.
    auto loginPane = [] {
        UpdateStatusLine(false);
        return std::string(GetStatusPaneText(PANE_LOGIN));
    };
    for (int bRefused = 0; bRefused < 2; ++bRefused) {
        ResetStatusLine();
        ResetTradingLinkLossNotice();
        g_bLoggedIn = true;
        SetLoginStatus(1);
        SetLoginStatus(2);
        EXPECT_EQ("Attempting LogIn...", loginPane()) << bRefused;
        // Login status 2 alone still reads as an attempt; the pane turns to "Logged In..." once
        // the account pane shows the account.
        SetStatusPaneText(PANE_ACCOUNT, "ACC1", 0);
        EXPECT_EQ("Logged In...", loginPane()) << bRefused;
        if (bRefused)
            Dispatch(31, std::string("Invalid Account Details") + '\0', CON_MONITOR);
        else
            WSConClosed(CON_CLS);
        // Read before any refresh, so the close or the refusal itself must have changed the
        // account pane.
        EXPECT_STREQ("Acc Offline", GetStatusPaneText(PANE_ACCOUNT)) << bRefused;
        EXPECT_EQ("Offline", loginPane()) << bRefused;
        SetLoginStatus(1); // Connect
        EXPECT_EQ("Attempting LogIn...", loginPane()) << bRefused;
        MsgQueueClear(&g_SysMsgQueue);
    }
}

// The text starts at offset 12 of a 15-byte body, so only the length in the header tells where it
// ends. The queued copy must still read as a C string.
TEST_F(DispatchTest, ATextFieldWithoutItsNulStopsAtTheBodyEnd)
{
    // Server control 570 whose text runs to the end of the body without a terminator.
    std::string body = std::string(8, '\0') + std::string("\x00\x00\x01\x00", 4) + "ABC";
    Dispatch(570, body, CON_CLS);
    char* m = MsgQueueGet(&g_SysMsgQueue);
    ASSERT_NE(nullptr, m);
    EXPECT_STREQ("ABC", m + 4);
}

TEST(Weekdays, StepOverWeekends)
{
    // Dates are decimal yyyymmdd. The long case goes back 180 weekdays, which is 36 whole weeks or
    // 252 days, and so lands on a Monday again across a year's end. Starting on a Sunday, the
    // first step forward is Monday. Zero days returns the date unchanged.
    struct Case {
        int nDate, nDays, nExpected;
    } cases[] = {
        {20261214, -1, 20261211}, // Monday back one: the Friday before
        {20261215, -2, 20261211}, // Tuesday back two
        {20261211, 1, 20261214},  // Friday on one: Monday
        {20261213, 4, 20261217},  // Sunday on four: Thursday
        {20260302, -180, 20250623},
        {20261215, 0, 20261215},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nExpected, AddWeekdays(c.nDate, c.nDays)) << c.nDate << " " << c.nDays;
}

TEST(Purge, OldDatedLogsGoAndOthersStay)
{
    CreateDirectoryA("purge_test", nullptr);
    // Today's file name is built from g_nWsDate, so the clock is refreshed first.
    RefreshWsClock();
    char szToday[32];
    snprintf(szToday, sizeof(szToday), "%08d.eve", g_nWsDate);
    // One name for each reason to go or stay: an old date with the right extension, no date,
    // another extension, and a date too recent.
    const char* names[] = {"20200102.eve", "notes.eve", "20200102.txt", szToday};
    for (const char* n : names) {
        std::string p = std::string("purge_test\\") + n;
        FILE* f = fopen(p.c_str(), "w");
        ASSERT_NE(nullptr, f) << p;
        fputs("x", f);
        // Closed before the purge, since Windows would not delete a file this process still holds
        // open through fopen.
        fclose(f);
    }
    EXPECT_EQ(0, PurgeOldFiles("purge_test", "eve", 180, 0));
    EXPECT_EQ(0, PurgeOldFiles("", "eve", 180, 0));
    EXPECT_EQ(0, PurgeOldFiles("purge_test", "eve", 180, 4));
    // The files are checked after all three calls, so the ones meant to stay must survive each of
    // them.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("purge_test\\20200102.eve"));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("purge_test\\notes.eve"));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("purge_test\\20200102.txt"));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((std::string("purge_test\\") + szToday).c_str()));
    for (const char* n : names)
        DeleteFileA((std::string("purge_test\\") + n).c_str());
    // RemoveDirectoryA removes only an empty directory, so the files have to go first.
    RemoveDirectoryA("purge_test");
}

} // namespace

// An abort leaves a mark the Portfolio window takes once (it then opens with no layout slot).
TEST_F(DispatchTest, AnAbortIsMarkedUntilTheMarkIsTaken)
{
    // Drops a mark that an abort in an earlier test may have left; the next call then proves that
    // taking clears it.
    TakeLinksAbortedFlag();
    EXPECT_FALSE(TakeLinksAbortedFlag());
    // A count of 5, together with the quiet argument, keeps the abort from pressing Connect.
    g_nDirectoryConnects = 5;
    AbortAllConnections(1);
    g_nDirectoryConnects = 0;
    EXPECT_TRUE(TakeLinksAbortedFlag());
    EXPECT_FALSE(TakeLinksAbortedFlag()) << "taken once";
}
