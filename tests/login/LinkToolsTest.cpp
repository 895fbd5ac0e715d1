// The links' small services: the text routines, the feed clock, the letter timers, the view
// refresh, the alert notice and message list windows, the duplicate-order prompt, the dumps,
// the symbol and exchange-state messages, the print submenu and the monitor re-login.
#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "feed/Feed.h"
#include "feed/FeedHost.h"
#include "feed/FeedLinks.h"
#include "links/AccountDb.h"
#include "links/ConPort.h"
#include "links/ConnWindow.h"
#include "links/Kdf.h"
#include "links/LinkDispatch.h"
#include "links/LinkHost.h"
#include "links/LinkNeighbours.h"
#include "links/LinkTools.h"
#include "links/LoginRecord.h"
#include "links/LoginSequence.h"
#include "links/OrderServerMsg.h"
#include "links/StatusLine.h"
#include "support/Process.h"
#include "support/WinTest.h"
#include "LoginTestUtil.h"
#include "toolkit/MsgBox.h"

using namespace kdtest;

namespace {

// Builds a wire message: two 16-bit words, the type and then the byte count, followed by the body.
// The count covers the body without the four header bytes, so Frame(587, 20 bytes) gives 24 bytes
// with 587 and 20 in front. The cast to 16 bits means a body must stay below 65536 bytes.
std::string Frame(int nType, const std::string& body)
{
    std::string f(4, '\0');
    uint16_t w[2] = {static_cast<uint16_t>(nType), static_cast<uint16_t>(body.size())};
    memcpy(&f[0], w, 4);
    return f + body;
}

// Writes the raw bytes of a value at an offset, with no alignment needed. It neither grows the
// string nor checks its length, so callers first size the string to at least at + sizeof v.
template <typename T> void Put(std::string& s, size_t at, T v) { memcpy(&s[at], &v, sizeof v); }

// ---- text routines ----

TEST(LinkText, DelimitedFields)
{
    // Field numbers count from 1. The rest is what follows the separator that ends field n, so
    // ",,x" with n 2 gives an empty field and "x". Asking beyond the last field, or for field 0,
    // returns 0 and empties both outputs.
    struct Case {
        const char* text;
        int n;
        char sep;
        int result;
        const char* field;
        const char* rest;
    } cases[] = {
        {"AAA,BBB,CCC", 1, ',', 1, "AAA", "BBB"},
        {"AAA,BBB,CCC", 2, ',', 1, "BBB", "CCC"},
        {"AAA,BBB,CCC", 3, ',', 1, "CCC", ""},   // the last field is copied whole
        {"AAA,BBB,CCC", 4, ',', 0, "", ""},
        {"AAA,BBB,CCC", 0, ',', 0, "", ""},
        {"one|two", 2, '|', 1, "two", ""},
        {"one|two", 1, ',', 1, "one|two", ""},
        {",,x", 2, ',', 1, "", "x"},
        {"", 1, ',', 1, "", ""},
        {"a,bbbbbbbbbbbb,c", 1, ',', 1, "a", "bbbbb"}, // the rest is cut to its size
    };
    for (const Case& c : cases) {
        // Both buffers start with "junk", so the rows that expect an empty string prove that the
        // outputs are written even when the result is 0. The six-byte rest buffer cuts
        // "bbbbbbbbbbbb,c" to five characters and the terminator.
        char szOut[32] = "junk", szRest[6] = "junk";
        EXPECT_EQ(c.result, GetDelimitedField(c.text, c.n, szOut, sizeof szOut, c.sep, szRest, sizeof szRest))
            << c.text << " n " << c.n;
        EXPECT_STREQ(c.field, szOut) << c.text << " n " << c.n;
        EXPECT_STREQ(c.rest, szRest) << c.text << " n " << c.n;
    }
    // The output is bounded by its size, and no rest buffer is fine.
    char sz4[4];
    // Four bytes hold three characters and the terminator, so "ABCDEFGH" comes back as "ABC", and
    // the cut still counts as success. Text that is null gives 0 instead.
    EXPECT_EQ(1, GetDelimitedField("ABCDEFGH,X", 1, sz4, sizeof sz4, ',', nullptr, 0));
    EXPECT_STREQ("ABC", sz4);
    EXPECT_EQ(0, GetDelimitedField(nullptr, 1, sz4, sizeof sz4, ',', nullptr, 0));
}

TEST(LinkText, DottedParts)
{
    // The third part needs its dots: "1.2" and "host" have none to give and yield an empty string.
    // The last part is what follows the final dot, and without a dot these rows expect no more
    // than the final three characters, so "host" gives "ost" while "12" stays whole.
    struct Case {
        const char* address;
        const char* third;
        const char* last;
    } cases[] = {
        {"10.1.2.3", "2", "3"},
        {"192.168.17.100", "17", "100"},
        {"1.2.3.45", "3", "45"},
        {"1.2", "", "2"},
        {"12", "", "12"},
        {"host", "", "ost"},
        {"", "", ""},
        {"7", "", "7"},
        {"a.b.", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.third, DottedThird(c.address)) << c.address;
        EXPECT_STREQ(c.last, DottedLast(c.address)) << c.address;
    }
}

// ---- feed clock ----

TEST(LinkClock, FeedClockSteps)
{
    // The rows form one sequence, each starting from the clock the row before left, so they can't
    // be reordered. A row with a time and t 0 is a time hack; a row of zeros with t is a tick,
    // which advances the clock when t equals the value now shown. T is the time as a decimal
    // number: 9:30:59 is 93059, without the leading zero that the pane keeps.
    struct Step {
        int h, m, s, t;
        const char* pane;  // the pane's text after the call
        int shown;         // T after the call
    } steps[] = {
        {12, 59, 59, 0, "12:59:59", 125959},
        {0, 0, 0, 125959, "13:00:00", 130000},  // a matching tick carries into the hour
        {0, 0, 0, 0, "13:00:00", 130000},       // all zero: nothing
        {0, 0, 0, 4242, "13:00:00", 130000},    // a stale tick: T shown again, unchanged
        {13, 0, 30, 0, "13:00:00", 130000},     // the same minute again: T keeps ticking
        {0, 0, 0, 130000, "13:00:01", 130001},
        {13, 58, 10, 0, "13:58:10", 135810},    // a new minute: the time hack sets T
        {13, 59, 59, 0, "13:59:59", 135959},
        {0, 0, 0, 135959, "13:59:59", 0},       // past the 12 o'clock hour: the ticking stops
        {0, 0, 0, 135959, "13:59:59", 0},
        {14, 0, 5, 0, "14:00:05", 140005},      // the next time hack sets it again
        {0, 0, 0, 140005, "14:00:06", 140006},
        {0, 0, 0, 140006, "14:00:07", 140007},
        {9, 30, 59, 0, "09:30:59", 93059},
        {0, 0, 0, 93059, "09:31:00", 93100},
    };
    // Reset once before the loop and not between rows, because the rows rely on carried state;
    // without it the first time hack would meet whatever clock an earlier test left.
    ResetFeedClock();
    for (const Step& s : steps) {
        ShowFeedClock(s.h, s.m, s.s, s.t);
        EXPECT_STREQ(s.pane, GetStatusPaneText(PANE_CLOCK)) << s.h << ":" << s.m << ":" << s.s << " t " << s.t;
        EXPECT_EQ(s.shown, FeedClockShown()) << s.h << ":" << s.m << ":" << s.s << " t " << s.t;
    }
}

TEST(LinkClock, ConnectionTickAdvancesTheClockOncePerSecond)
{
    ResetFeedClock();
    ShowFeedClock(10, 15, 20, 0);
    ASSERT_EQ(101520, FeedClockShown());
    // The link work runs the clock on its one-second step: drive ticks until it moved once.
    int nRefreshes = ViewRefreshCount();
    // The tick runs inside the condition, so the loop ends on the first change and the next check
    // can demand exactly one second, 101520 to 101521. The refresh count was read beforehand to
    // give the later comparison its baseline.
    ASSERT_TRUE(PumpUntil([] { ConnectionTick(); return FeedClockShown() != 101520; }, 5000));
    EXPECT_EQ(101521, FeedClockShown());
    EXPECT_STREQ("10:15:21", GetStatusPaneText(PANE_CLOCK));
    // Each tick refreshes the open views, which rewrites the status line.
    EXPECT_GT(ViewRefreshCount(), nRefreshes);
    EXPECT_EQ(0u, GetStatusChangeBits());
}

// ---- letter timers ----

std::vector<std::pair<std::string, char>> g_handOffs;
// The symbol is copied into a string, so the recorded hand-off keeps its text even when the
// pending record is later overwritten by another letter's symbol.
void RecordHandOff(const char* pszSymbol, char cLetter) { g_handOffs.emplace_back(pszSymbol, cLetter); }

// Collects hand-offs through the hook instead of passing them to real windows. The timer slots and
// the hook are global, so each test must leave the slots at zero and the hook cleared for the next
// one.
class LinkTimer : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_handOffs.clear();
        SetLinkHandOffHook(RecordHandOff);
    }
    void TearDown() override
    {
        // A timer still running would fire during a later test and hand off a symbol nobody there
        // expects. These timers belong to no window, so KillTimer gets a null window and finds
        // them by their id alone.
        for (UINT_PTR& u : g_auLetterTimers) {
            if (u)
                KillTimer(nullptr, u);
            u = 0;
        }
        SetLinkHandOffHook(nullptr);
    }
};

TEST_F(LinkTimer, OneSlotPerLetterAndOnePendingHandOff)
{
    // The slot is the letter's distance from 'A', so 'A' uses slot 0 and 'C' slot 2. The timers
    // are separate but the pending record is shared: the second call replaces IBM with MSFT while
    // A's timer keeps running.
    SetLinkTimer("IBM", 'A');
    UINT_PTR uA = g_auLetterTimers[0];
    ASSERT_NE(0u, uA);
    SetLinkTimer("MSFT", 'C');
    UINT_PTR uC = g_auLetterTimers[2];
    ASSERT_NE(0u, uC);
    EXPECT_EQ(uA, g_auLetterTimers[0]) << "another letter leaves A's timer alone";
    EXPECT_STREQ("MSFT", g_LetterPending.szSymbol) << "one pending record for all letters";
    // The timer procedure is called directly with C's id, which spares the wait for the real
    // timer. It must find the slot by that id, clear it and hand off the pending record.
    LinkTimerProc(nullptr, WM_TIMER, uC, 0);
    EXPECT_EQ(0u, g_auLetterTimers[2]);
    ASSERT_EQ(1u, g_handOffs.size());
    EXPECT_EQ("MSFT", g_handOffs[0].first);
    EXPECT_EQ('C', g_handOffs[0].second);
}

TEST_F(LinkTimer, ALetterOutsideAToZSharesSlotA)
{
    SetLinkTimer("IBM", 'A');
    UINT_PTR uA = g_auLetterTimers[0];
    SetLinkTimer("ORCL", '7');
    EXPECT_NE(0u, g_auLetterTimers[0]);
    EXPECT_EQ('7', g_LetterPending.cLetter);
    // A's old timer was cancelled: pumping until the new one fires hands off only ORCL.
    ASSERT_TRUE(PumpUntil([] { return !g_handOffs.empty(); }, 5000));
    // After the first hand-off the pump runs a little longer, so that a timer of A that had
    // survived would get the chance to add a second entry and fail the count below.
    PumpFor(100);
    ASSERT_EQ(1u, g_handOffs.size());
    EXPECT_EQ("ORCL", g_handOffs[0].first);
    EXPECT_EQ('7', g_handOffs[0].second);
    EXPECT_EQ(0u, g_auLetterTimers[0]);
    (void)uA;
}

// The limit is 31 characters. A 32-character symbol still cancels the letter's running timer but
// starts no new one and leaves the old pending record in place; 31 characters are accepted and
// replace it.
TEST_F(LinkTimer, ASymbolOf32CharactersOnlyCancels)
{
    SetLinkTimer("IBM", 'B');
    ASSERT_NE(0u, g_auLetterTimers[1]);
    std::string sLong(32, 'X');
    SetLinkTimer(sLong.c_str(), 'B');
    EXPECT_EQ(0u, g_auLetterTimers[1]);
    EXPECT_STREQ("IBM", g_LetterPending.szSymbol);
    std::string s31(31, 'Y');
    SetLinkTimer(s31.c_str(), 'B');
    EXPECT_NE(0u, g_auLetterTimers[1]);
    EXPECT_EQ(s31, g_LetterPending.szSymbol);
}

// ---- periodic view refresh ----

std::map<int, std::vector<HWND>> g_views;
std::vector<std::string> g_calls;

// Stands in for the search for open views: copies at most nMax handles of the type and returns how
// many it wrote. A type the test did not fill gets an empty list from the map's index operator and
// so returns 0.
int FakeViews(HWND* ph, int nType, int nMax)
{
    int n = 0;
    for (HWND h : g_views[nType])
        if (n < nMax)
            ph[n++] = h;
    return n;
}

// Makes a handle that carries its own number, so Call can turn it back into readable text. No such
// window exists; the handles serve just as marks that travel through the hooks.
HWND Fake(int n) { return reinterpret_cast<HWND>(static_cast<intptr_t>(0x1000 + n)); }

// Records one hook call as text: the name, then ":" and the handle's number when there is a
// window, then "/" and the flag when it is not negative. Call("quick", Fake(50), false) becomes
// "quick:50/0", which lets a whole tick be compared as a list of strings.
void Call(const char* psz, HWND h = nullptr, int a = -1)
{
    std::string s = psz;
    if (h)
        s += ":" + std::to_string(reinterpret_cast<intptr_t>(h) - 0x1000);
    if (a >= 0)
        s += "/" + std::to_string(a);
    g_calls.push_back(s);
}

// Fills a hook table in which each entry logs its call. The entries are plain function pointers,
// so the lambdas can't capture anything and must record through the global list.
LinkToolHooks RefreshHooks()
{
    LinkToolHooks h = {};
    h.pfnGetViewsOfType = FakeViews;
    h.pfnRecalcBaskets = [] { Call("baskets"); };
    h.pfnRefreshExcelLinks = [] { Call("excel"); };
    h.pfnFillTradeSummary = [](HWND w) { Call("tradesummary", w); };
    h.pfnOptionAnalysisTick = [](HWND w) { Call("option", w); };
    h.pfnRefreshAccountMonitor = [](HWND w) { Call("accmon", w); };
    h.pfnRefreshPortfolio = [](HWND w) { Call("portfolio", w); };
    h.pfnSetDynQuoteTime = [](HWND w, bool b) { Call("quick", w, b); };
    h.pfnRefreshLevel2 = [](HWND w) { Call("level2", w); };
    h.pfnRefreshPnl = [](HWND w) { Call("pnl", w); };
    h.pfnThrottleBatchRefresh = [](HWND w, bool b) { Call("batch", w, b); };
    h.pfnGraphPaneDraw = [](HWND w) { Call("ticker", w); };
    // Packs the number and the flag into one figure, tens and units: 4 with true is recorded as
    // 41.
    h.pfnSpindrelTimer = [](HWND w, int n, bool b) { Call("spindrel", w, n * 10 + b); };
    // This hook also changes a status pane. Without that change, finding no change bits after the
    // tick would not show that the status line is rewritten after the master list step.
    h.pfnMasterListStep = [](bool b) {
        Call("fml", nullptr, b);
        SetStatusPaneText(PANE_ORDER, "changed by the last hook", 0);
    };
    h.pfnStressStep = [] { Call("stress"); };
    return h;
}

// The refresh works by a running tick count, so the count goes back to zero before each test to
// make "tick 16" mean the same thing every time. The hook table is a member and is unregistered in
// TearDown, before the fixture object goes away.
class ViewRefresh : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_views.clear();
        g_calls.clear();
        m_hooks = RefreshHooks();
        SetLinkToolHooks(&m_hooks);
        ResetViewRefreshCount();
    }
    void TearDown() override
    {
        SetLinkToolHooks(nullptr);
        g_bStressMode = false;
        g_bConnectActive = false;
    }
    LinkToolHooks m_hooks;
};

TEST_F(ViewRefresh, WalksTheOpenViewsByTypeAndRewritesTheStatusLineLast)
{
    g_views[20] = {Fake(20)};
    g_views[30] = {Fake(30)};
    g_views[40] = {Fake(40), Fake(41)};
    g_views[50] = {Fake(50)};
    g_views[60] = {Fake(60)};
    g_views[100] = {Fake(100)};
    g_views[105] = {Fake(105)};
    g_views[201] = {Fake(201)};
    g_views[202] = {Fake(202)};
    g_views[300] = {Fake(300)};
    g_views[460] = {Fake(460)};
    g_views[470] = {Fake(470)};
    g_views[490] = {Fake(490)};
    g_views[10] = {Fake(10)}; // a chart: not refreshed here
    ViewRefreshTick();
    // The order is fixed but does not follow the type numbers: type 100 comes before 30, and 105
    // after 60. Two windows of one type keep their order, and types 201 and 202 share one hook.
    // Types 20, 460, 470 and 490 are open too but are missing here, because their work falls on
    // later ticks.
    std::vector<std::string> first = {"excel", "tradesummary:100", "accmon:30", "portfolio:40",
                                      "portfolio:41", "quick:50/0", "level2:60", "pnl:105",
                                      "batch:201/0", "batch:202/0", "ticker:300", "fml/0"};
    EXPECT_EQ(first, g_calls);
    EXPECT_EQ(0u, GetStatusChangeBits()) << "the status line is rewritten after every hook";

    // Ticks 2 to 64: the 16th add the Spindrel windows, the 32nd the baskets, the 64th the
    // option analysis and the 64-flag.
    g_bStressMode = true;
    g_bConnectActive = true;
    int nBaskets = 0, nSpindrel = 0, nOption = 0, nStress = 0;
    for (int i = 2; i <= 64; ++i) {
        // Cleared before each tick, so the counters below add up one tick at a time and the list
        // still holds the calls of tick 64 alone when that tick is examined.
        g_calls.clear();
        ViewRefreshTick();
        for (const std::string& s : g_calls) {
            nBaskets += s == "baskets";
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test that counts the Spindrel calls whatever window and number follow.
            nSpindrel += s.rfind("spindrel", 0) == 0;
            nOption += s == "option:20";
            nStress += s == "stress";
        }
        // Tick 64 is a multiple of 16, 32 and 64, so every slower job falls on it together and
        // their order can be seen: the baskets come first, the master list step is next to last,
        // and the stress step closes the tick.
        if (i == 64) {
            EXPECT_EQ("baskets", g_calls.front());
            EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "quick:50/1"), g_calls.end());
            EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "spindrel:460/41"), g_calls.end());
            EXPECT_EQ("fml/1", g_calls[g_calls.size() - 2]);
            EXPECT_EQ("stress", g_calls.back());
        }
    }
    EXPECT_EQ(2, nBaskets);        // 32 and 64
    EXPECT_EQ(4 * 3, nSpindrel);   // 16, 32, 48, 64 on three windows
    EXPECT_EQ(1, nOption);
    // Stress mode is on from tick 2 through tick 64, yet the step runs once in those 63 ticks, so
    // the mode alone does not trigger it.
    EXPECT_EQ(1, nStress);
    EXPECT_EQ(64, ViewRefreshCount());
}

TEST_F(ViewRefresh, WithoutHooksOnlyTheStatusLine)
{
    SetLinkToolHooks(nullptr);
    // Creates a pending pane change first; otherwise the change bits might already be zero and the
    // check after the tick would prove nothing.
    SetStatusPaneText(PANE_ORDER, "x", 0);
    ViewRefreshTick();
    EXPECT_EQ(0u, GetStatusChangeBits());
}

// ---- alert notice ----

std::string g_alertNames;
int g_nAlertClears;

TEST(AlertNotice, PaintsGreenOnBlackAndClosesClean)
{
    // The names sit in a global string because the hook hands out its c_str() pointer, which stays
    // valid just as long as the string is not changed. The clearing hook empties that same string,
    // so a caller must have finished with the pointer before it clears.
    g_alertNames = "IBM HIGH,MSFT LOW";
    g_nAlertClears = 0;
    LinkToolHooks h = {};
    h.pfnTriggeredAlertNames = [] { return g_alertNames.c_str(); };
    h.pfnClearTriggeredAlerts = [] { ++g_nAlertClears; g_alertNames.clear(); };
    SetLinkToolHooks(&h);
    const char* pszClass = RegisterAlertNoticeClass(GetModuleHandleA(nullptr));
    HWND hWnd = CreateWindowExA(WS_EX_TOPMOST, pszClass, "Alert", WS_POPUP | WS_VISIBLE | WS_BORDER,
                                100, 100, 420, 60, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(hWnd);
    // Forces the paint now, before the client area is captured; otherwise the capture could take
    // place while the paint message was still waiting.
    UpdateWindow(hWnd);
    PumpPending();
    Pixels px = CaptureClient(hWnd);
    ASSERT_FALSE(px.Empty());
    ShotIfAsked(hWnd, "alert_notice");
    const COLORREF kGreen = RGB(0, 255, 0), kBlack = RGB(0, 0, 0);
    EXPECT_EQ(kBlack, px.At(2, 2));
    EXPECT_EQ(kBlack, px.At(px.width - 3, px.height - 3));
    EXPECT_GT(px.Count(kGreen, 10, 5, px.width, 28), 40) << "the first line";
    EXPECT_GT(px.Count(kGreen, 10, 30, px.width, px.height), 40) << "the second line";
    EXPECT_EQ(0, px.Count(kGreen, 0, 0, 10, px.height)) << "nothing left of x 10";
    // Smoothed glyph edges are shades of the green: no red or blue anywhere.
    int nOther = 0;
    COLORREF cFirst = 0;
    // Tests the red and blue parts instead of comparing with the two exact colours, so a
    // half-bright green from glyph smoothing passes while any tint fails. The first offending
    // colour is kept for the failure message.
    for (COLORREF c : px.px)
        if (GetRValue(c) != 0 || GetBValue(c) != 0) {
            if (!nOther++)
                cFirst = c;
        }
    EXPECT_EQ(0, nOther) << "only black and green, first other colour " << std::hex << cFirst;
    // The first line is longer with the alert names in it.
    int nRight = 0;
    // Finds the rightmost column that has a pure green pixel in rows 5 to 27. The second scan does
    // the same from row 30 down, so the two results compare the lengths of the two text lines.
    for (int x = 0; x < px.width; ++x)
        for (int y = 5; y < 28; ++y)
            if (px.At(x, y) == kGreen && x > nRight)
                nRight = x;
    int nRight2 = 0;
    for (int x = 0; x < px.width; ++x)
        for (int y = 30; y < px.height; ++y)
            if (px.At(x, y) == kGreen && x > nRight2)
                nRight2 = x;
    EXPECT_GT(nRight, nRight2);

    RECT rcWnd;
    // The rectangle has to be read before WM_CLOSE, since the window no longer exists afterwards.
    // Closing is expected to store that same rectangle in g_rcAlertNotice and to clear the alerts
    // exactly once.
    GetWindowRect(hWnd, &rcWnd);
    SendMessageA(hWnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_TRUE(EqualRect(&rcWnd, &g_rcAlertNotice));
    EXPECT_EQ(1, g_nAlertClears);
    EXPECT_TRUE(g_alertNames.empty());
    SetLinkToolHooks(nullptr);
}

// ---- message list pop-up ----

int LineHeight(HWND hWnd)
{
    HDC hdc = GetDC(hWnd);
    // Measures with the system font, so the heights expected by the tests follow the machine's own
    // font metrics instead of a fixed number. The former font is selected again before the device
    // context is released.
    HGDIOBJ h = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    SIZE sz = {};
    GetTextExtentPoint32A(hdc, "W", 1, &sz);
    SelectObject(hdc, h);
    ReleaseDC(hWnd, hdc);
    return sz.cy;
}

// Builds the pop-up with three lines and publishes it in g_hMessageListWnd, the global through
// which the sizing and clearing calls find it, as they take no handle to it from these tests.
// Tests may destroy the window themselves, hence the IsWindow check in TearDown.
class MessageList : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_hWnd = CreateMessageListPopup(nullptr, "SYSTEM MESSAGE:test");
        ASSERT_TRUE(m_hWnd);
        m_hList = GetDlgItem(m_hWnd, IDC_MESSAGE_LIST);
        ASSERT_TRUE(m_hList);
        for (const char* psz : {"first", "second", "third"})
            SendMessageA(m_hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(psz));
        g_hMessageListWnd = m_hWnd;
        m_nLine = LineHeight(m_hWnd);
    }
    void TearDown() override
    {
        if (IsWindow(m_hWnd))
            DestroyWindow(m_hWnd);
        g_hMessageListWnd = nullptr;
    }
    SIZE Size(HWND h)
    {
        RECT rc;
        GetWindowRect(h, &rc);
        return {rc.right - rc.left, rc.bottom - rc.top};
    }
    HWND m_hWnd = nullptr, m_hList = nullptr;
    int m_nLine = 0;
};

TEST_F(MessageList, SizedByItsLinesUpToNine)
{
    // The line count is the list's three entries plus nExtra less one, held between 0 and 9: 3 + 7
    // - 1 gives 9, 3 + 20 - 1 is cut to 9, and 3 - 5 - 1 is raised to 0.
    struct Case {
        int nExtra;
        int nLines; // n after the cap
    } cases[] = {{0, 2}, {1, 3}, {7, 9}, {20, 9}, {-5, 0}};
    for (const Case& c : cases) {
        SizeMessageListWindow(c.nExtra, nullptr);
        SIZE w = Size(m_hWnd), l = Size(m_hList);
        EXPECT_EQ(700, w.cx) << c.nExtra;
        // With a line height of 16, for example, two lines make a window of 2 * 16 + 47 = 79
        // pixels, and the list inside it is 79 - (16 - 3) = 66 high.
        EXPECT_EQ(c.nLines * m_nLine + 47, w.cy) << c.nExtra;
        EXPECT_EQ(694, l.cx) << c.nExtra;
        EXPECT_EQ(w.cy - (m_nLine - 3), l.cy) << c.nExtra;
    }
    EXPECT_TRUE(IsWindowVisible(m_hWnd));
    EXPECT_NE(m_hWnd, GetActiveWindow()) << "shown without activation";
}

TEST_F(MessageList, DoubleClickDeletesAndTheLastOneCloses)
{
    SizeMessageListWindow(0, m_hWnd);
    // nLeft is the number of entries after this round's deletion. The window keeps one line fewer
    // than it has entries, so with one entry left its height is just the fixed 47 pixels; at zero
    // it must be gone.
    for (int nLeft = 2; nLeft >= 0; --nLeft) {
        // The selection is set anew each round, because deleting the selected entry leaves a list
        // box with none. Setting it by message sends no notification, so the double click is
        // imitated by the WM_COMMAND that the list box would send its parent.
        SendMessageA(m_hList, LB_SETCURSEL, 0, 0);
        SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_MESSAGE_LIST, LBN_DBLCLK), reinterpret_cast<LPARAM>(m_hList));
        if (nLeft > 0) {
            ASSERT_TRUE(IsWindow(m_hWnd));
            EXPECT_EQ(nLeft, SendMessageA(m_hList, LB_GETCOUNT, 0, 0));
            EXPECT_EQ((nLeft - 1) * m_nLine + 47, Size(m_hWnd).cy) << "resized";
        }
    }
    EXPECT_FALSE(IsWindow(m_hWnd));
    EXPECT_EQ(nullptr, g_hMessageListWnd);
    EXPECT_EQ(700, g_rcMessageList.right - g_rcMessageList.left) << "its rectangle is remembered";
}

TEST_F(MessageList, KeysClose)
{
    // Escape, Return and Space leave the global null, while Ctrl with Escape leaves -1, the mark
    // for "ignored for the session". That mark is not a window, so code that uses the global must
    // tell it apart from a real handle.
    struct Case {
        UINT vk;
        bool ctrl;
        HWND after;
    } cases[] = {{VK_ESCAPE, false, nullptr}, {VK_RETURN, false, nullptr}, {VK_SPACE, false, nullptr},
                 {VK_ESCAPE, true, reinterpret_cast<HWND>(-1)}};
    for (const Case& c : cases) {
        // The previous key destroyed the window, so it is built again for the next one; in the
        // first round the fixture's own window is still there. SetUp also replaces the global, so
        // every round starts with a real handle in it.
        if (!IsWindow(m_hWnd)) {
            SetUp();
        }
        SizeMessageListWindow(0, nullptr);
        PressKey(m_hList, c.vk, false, c.ctrl);
        EXPECT_FALSE(IsWindow(m_hWnd)) << c.vk;
        EXPECT_EQ(c.after, g_hMessageListWnd) << c.vk << " ctrl " << c.ctrl;
    }
    // Ignored for the session: sizing the program's pop-up does nothing.
    SizeMessageListWindow(0, nullptr);
}

TEST_F(MessageList, ClearingTheSlotTablesDestroysIt)
{
    // Clearing destroys a real pop-up and sets the global to null, but the second call below must
    // keep the -1 mark, or a message list the user had silenced would come back.
    ClearSlotTables(-1);
    EXPECT_FALSE(IsWindow(m_hWnd));
    EXPECT_EQ(nullptr, g_hMessageListWnd);
    g_hMessageListWnd = reinterpret_cast<HWND>(-1);
    ClearSlotTables(-1);
    EXPECT_EQ(reinterpret_cast<HWND>(-1), g_hMessageListWnd) << "ignored for the session";
}

// ---- duplicate-order prompt ----

bool g_bTradingBox = true;
bool g_bDupCheck = true;
bool g_bBatchRunning = false;
int g_nBoxAnswer = IDNO;
std::vector<std::string> g_boxes;

// Reports the trading box as open or closed by the test's switch, and any other view type as
// closed.
bool IsViewOpenFake(int nType) { return nType == VIEW_TRADING_BOX && g_bTradingBox; }

// Answers the prompt while the code under test is blocked in it: the box's own message loop
// dispatches this timer. A box not yet there or not yet visible is left for the next tick. The
// answer is posted, and posted messages are taken before WM_TIMER, so the box is gone before
// another tick could record it twice.
VOID CALLBACK AnswerInfoBox(HWND, UINT, UINT_PTR, DWORD)
{
    HWND hBox = FindWindowA("#32770", "Info");
    if (!hBox || !IsWindowVisible(hBox))
        return;
    g_boxes.push_back(MessageBoxText(hBox));
    PostMessageA(hBox, WM_COMMAND, static_cast<WPARAM>(g_nBoxAnswer), 0);
}

class DuplicateOrder : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const LinkHost host = {nullptr, IsViewOpenFake};
        SetLinkHost(&host);
        m_hooks.pfnDuplicateCheckOn = [](HWND) { return g_bDupCheck; };
        m_hooks.pfnBatchSubmitRunning = [] { return g_bBatchRunning; };
        SetLinkToolHooks(&m_hooks);
        // Forgets the order remembered by an earlier test; otherwise the first Submit here, with
        // the same bytes, could already count as a duplicate.
        ResetDuplicateOrderCheck();
        g_bTradingBox = g_bDupCheck = true;
        g_bBatchRunning = false;
        g_boxes.clear();
        // The buffer is zeroed before the few bytes are set. A change in a single byte makes
        // another order, so stray bytes left in the array would make the test depend on chance.
        memset(m_abOrder, 0, sizeof m_abOrder);
        strcpy(reinterpret_cast<char*>(m_abOrder) + 4, "IBM BUY 100");
        m_abOrder[131] = 7;
    }
    void TearDown() override
    {
        SetLinkToolHooks(nullptr);
        SetLinkHost(nullptr);
    }
    // Runs one check with an answer lined up for a prompt that may appear, and returns its result:
    // 0 lets the order pass, 1 refuses it. The timer must be started before the call, because the
    // call does not return while the box is open.
    int Submit(const unsigned char* p, int nAnswer = IDNO)
    {
        g_nBoxAnswer = nAnswer;
        UINT_PTR t = SetTimer(nullptr, 0, 30, AnswerInfoBox);
        int r = CheckDuplicateOrder(nullptr, p);
        KillTimer(nullptr, t);
        return r;
    }
    LinkToolHooks m_hooks = {};
    unsigned char m_abOrder[ORDER_FORM_HEAD_BYTES];
    InstallDir m_dir;
};

const char kDupText[] = "Possible Duplicate Order. Are you sure you want to place this Order ";

TEST_F(DuplicateOrder, TheSameOrderWhileTheFirstWaitsAsksOnceAndNoRefuses)
{
    EXPECT_EQ(0, Submit(m_abOrder));
    EXPECT_TRUE(g_boxes.empty()) << "the first order is only remembered";
    EXPECT_EQ(1, Submit(m_abOrder, IDNO));
    ASSERT_EQ(1u, g_boxes.size());
    EXPECT_EQ(kDupText, g_boxes[0]);
    std::string log = m_dir.ReadEventLogs();
    EXPECT_NE(log.find("Message Box(Info):Possible Duplicate Order."), std::string::npos) << log;
    EXPECT_NE(log.find("Say No To Dup Order"), std::string::npos) << log;
    // The order is still remembered after the refusal, so the same bytes ask a second time; Yes
    // then lets it pass with 0.
    EXPECT_EQ(0, Submit(m_abOrder, IDYES));
    EXPECT_EQ(2u, g_boxes.size());
    EXPECT_NE(m_dir.ReadEventLogs().find("Say Yes To Dup Order"), std::string::npos);
}

// Each condition is switched off singly and put back, so every silent pass has one cause. The
// closing Submit, with all conditions restored, must ask again; this shows that the silence came
// from the switches and that abOther took the place of the first order.
TEST_F(DuplicateOrder, NoPromptWhenTheCaseDoesNotHold)
{
    EXPECT_EQ(0, Submit(m_abOrder));
    unsigned char abOther[ORDER_FORM_HEAD_BYTES];
    memcpy(abOther, m_abOrder, sizeof abOther);
    abOther[131] = 8; // the last byte differs: another order, remembered instead
    EXPECT_EQ(0, Submit(abOther));
    EXPECT_TRUE(g_boxes.empty());
    g_bTradingBox = false; // the previous order's trading box is gone
    EXPECT_EQ(0, Submit(abOther));
    g_bTradingBox = true;
    g_bDupCheck = false;
    EXPECT_EQ(0, Submit(abOther));
    g_bDupCheck = true;
    g_bBatchRunning = true;
    EXPECT_EQ(0, Submit(abOther));
    g_bBatchRunning = false;
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_EQ(1, Submit(abOther, IDNO)) << "the remembered order is the other one";
    EXPECT_EQ(1u, g_boxes.size());
}

// ---- dumps ----

std::vector<std::pair<int, std::string>> g_debugLines;
bool g_bCodes78;

// The account store, the account database and the slot table are shared by the whole program.
// SetUp empties and recreates the first two, so the counts in the dump's closing line come from
// this test's accounts alone.
class Dumps : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(g_Kdf.CheckKdfApiVersion(), 0);
        g_Kdf.ClearKdfAccounts(1);
        g_Kdf.ResetKdfStore(10);
        DestroyAccountDb();
        CreateAccountDb();
        g_debugLines.clear();
        g_bCodes78 = false;
        m_hooks.pfnDebugLog = [](int nCode, const char* psz) { g_debugLines.emplace_back(nCode, psz); };
        m_hooks.pfnDebugCodeOn = [](int nCode) { return g_bCodes78 && (nCode == 7 || nCode == 8); };
        SetLinkToolHooks(&m_hooks);
    }
    void TearDown() override
    {
        SetLinkToolHooks(nullptr);
        DestroyAccountDb();
        g_Kdf.ClearKdfAccounts(1);
        // Takes the ports and figures out of the slot table again. The slot test expects lines
        // just for the two slots it gave a port, so one left set could add a line to a later dump.
        for (ConPort& c : g_ConPort) {
            c.wServerPort = 0;
            memset(&c.Stats, 0, sizeof c.Stats);
        }
    }
    // Finds or creates the account, then reads its record, changes three fields and writes it
    // back, so the other fields keep their stored values. The checks are EXPECT because ASSERT
    // returns without a value and can't be used in a function that returns int.
    int Account(const char* pszName, uint8_t bLast, uint8_t bState, int32_t nCap)
    {
        int nId = g_Kdf.GetAccountId(pszName, "DOM", true);
        KDF_ACCOUNT_REC rec = {};
        EXPECT_EQ(nId, g_Kdf.GetAccountRec(nId, &rec));
        rec.bAccountFlags = bLast;
        rec.abMain56[0] = bState;
        rec.nPermissions = nCap;
        EXPECT_EQ(nId, g_Kdf.SetAccountRec(nId, &rec));
        return nId;
    }
    std::vector<std::string> Debug(int nCode)
    {
        std::vector<std::string> v;
        for (auto& l : g_debugLines)
            if (l.first == nCode)
                v.push_back(l.second);
        return v;
    }
    LinkToolHooks m_hooks = {};
    InstallDir m_dir;
};

// Pads on the left to n characters, as the dump's right-aligned columns do. Longer text is
// returned unchanged; without the comparison the unsigned subtraction would wrap to a huge length.
std::string Pad(const char* psz, size_t n) { return std::string(n > strlen(psz) ? n - strlen(psz) : 0, ' ') + psz; }

TEST_F(Dumps, AccountLinesFromTheFlagBytes)
{
    // LoginReq and CurrAcct; Verified and DetReq; AllowOverride, Trader and Alloc.
    int nActive = Account("ACT1", 0x11, 0x82, 0x0211);
    // This account's 0x08 appears in the full dump as DualPort:8 and Monitor:1. It lacks bit 0x01,
    // which ACT1 has, and it must be left out of the dump of active accounts.
    int nIdle = Account("IDLE", 0x08, 0x00, 0);
    char szExpect[1024];
    // The three raw values are also printed as decimals: 0x11 as DualPort:17, 0x82 as State:130
    // and 0x0211 as Cap:529. The name is padded to 16 characters.
    snprintf(szExpect, sizeof szExpect, "Acct[%04d]: %s DualPort:17 LoginReq:1 Loading:0 "
             "LoginRdy:0 Verified:1 CurrAcct:1 DetReq:1 RecvingDet:0 DetailFeed:0 Expand:0 "
             "Monitor:0 ForcedMonitor: 0 ViewInAcctMon:0 Alloc:1 AllocAny:0 OnlyAllocDefs:0 "
             "SetComms:0 AllowFac:0 ManualTickets:0 AllowPref:0 AllowMonitor:0 AllowOverride:1 "
             "AllowShortLocate:0 Trader:1 ViewAcct:0 ViewAlloc:0 ViewTrade:0 AcctAbbr:ACT1 "
             "Cap:529l ServerCap:0l State:130l", nActive, Pad("ACT1", 16).c_str());
    DumpAccountDb(true);
    std::string log = m_dir.ReadEventLogs();
    EXPECT_NE(log.find(std::string(" | ") + szExpect + ":"), std::string::npos) << log;
    EXPECT_EQ(log.find("IDLE"), std::string::npos) << "only the active accounts";
    std::vector<std::string> d6 = Debug(6);
    ASSERT_EQ(3u, d6.size());
    EXPECT_EQ("Account DB dump initiated", d6[0]);
    EXPECT_EQ(szExpect, d6[1]);
    EXPECT_EQ("Account DB dump complete - dumped 1 accounts, 0 orders (Max 0) and 0 details (Max 0)", d6[2]);

    g_debugLines.clear();
    DumpAccountDb(false);
    d6 = Debug(6);
    ASSERT_EQ(4u, d6.size());
    char szIdle[32];
    snprintf(szIdle, sizeof szIdle, "Acct[%04d]: %s DualPort:8 ", nIdle, Pad("IDLE", 16).c_str());
    // Comparing the position with 0 tests that the line starts with this text. IDLE's line is at
    // index 2, after the opening line and ACT1's.
    EXPECT_EQ(0u, d6[2].find(szIdle)) << d6[2];
    EXPECT_NE(d6[2].find(" Monitor:1 "), std::string::npos) << d6[2];
    EXPECT_EQ("Account DB dump complete - dumped 2 accounts, 0 orders (Max 0) and 0 details (Max 0)", d6[3]);
}

TEST_F(Dumps, OrdersAndDetailsUnderTheirCodes)
{
    Account("ACT1", 0x01, 0, 0);
    ASSERT_TRUE(AddDbAccount("ACT1", 10));
    for (const char* pszNo : {"ORD1", "ORD2"}) {
        tdBigTradeRec t = {};
        strcpy(t.Trade.szAccount, "ACT1");
        strcpy(t.Trade.szSymbol, "IBM");
        strcpy(t.Trade.szOrderNo, pszNo);
        ASSERT_TRUE(PutAccountOrder("ACT1", &t));
    }
    // The three details belong to the first order and differ in their status, 2, 3 and 4, so the
    // first detail line can be recognised by its Status of 2.
    for (int i = 0; i < 3; ++i) {
        tdBigTradeRec e = {};
        strcpy(e.Trade.szAccount, "ACT1");
        strcpy(e.Trade.szSymbol, "IBM");
        strcpy(e.Trade.szOrderNo, "ORD1");
        e.Trade.bStatus = static_cast<uint8_t>(2 + i);
        ASSERT_TRUE(AddAccountExec("ACT1", &e));
    }
    // The first dump runs with codes 7 and 8 off and must give no order lines. The same dump is
    // repeated with them on, so the added lines can come from nothing but the switch.
    DumpAccountDb(true);
    EXPECT_TRUE(Debug(7).empty()) << "code 7 off";
    g_debugLines.clear();
    g_bCodes78 = true;
    DumpAccountDb(true);
    std::vector<std::string> d7 = Debug(7), d8 = Debug(8);
    ASSERT_EQ(2u, d7.size());
    EXPECT_EQ("   Order[00000] Acct:" + Pad("ACT1", 15) + ", Symbol:" + Pad("IBM", 19) + ", OrderNo:" +
                  Pad("ORD1", 19), d7[0]);
    ASSERT_EQ(3u, d8.size());
    EXPECT_EQ("      Detail[000] Acct:" + Pad("ACT1", 15) + ", Symbol:" + Pad("IBM", 19) + ", OrderNo:" +
                  Pad("ORD1", 19) + ", Status:" + Pad("2", 10), d8[0]);
    EXPECT_EQ("Account DB dump complete - dumped 1 accounts, 2 orders (Max 2) and 3 details (Max 3)",
              Debug(6).back());
}

TEST_F(Dumps, SlotLinesWithTheirStatistics)
{
    ConPort& c = g_ConPort[CON_FEED];
    c.wServerPort = 7000;
    strcpy(c.szCurrentHost, "127.0.0.1");
    c.bInUse = 1;
    c.nSecurity = 2;
    // Almost every figure is different, so a value printed in the wrong column would not match the
    // expected line. nBytesIn 1000 must appear under BT, nBytesInAtLastSec 900 under BS and
    // nSeconds 20 under BY.
    c.Stats.nBytesIn = 1000;
    c.Stats.nBytesInAtLastSec = 900;
    c.Stats.nBytesInLastSec = 100;
    c.Stats.nBytesInAvg = 50;
    c.Stats.nBytesInPeak = 300;
    c.Stats.nRecvCalls = 12;
    c.Stats.nMsgsIn = 34;
    c.Stats.nSeconds = 20;
    c.Stats.nBytesOut = 2000;
    c.Stats.nMsgsOut = 5;
    g_ConPort[17].wServerPort = 7017;
    strcpy(g_ConPort[17].szCurrentHost, "10.0.0.5");
    g_ConPort[17].bHold = 1;
    DumpConPorts();
    std::vector<std::string> d5 = Debug(5);
    ASSERT_EQ(4u, d5.size());
    EXPECT_EQ("ConPort dump initiated", d5[0]);
    EXPECT_EQ("ConPort dump complete", d5[3]);
    // The comparison ends at ", s", because the value printed after it is not set by this test.
    // The later checks look for the fixed stretches further along the same line.
    EXPECT_EQ(0u, d5[1].find("ConPort[00]:    Feed,       127.0.0.1[ 7000], s"));
    EXPECT_NE(d5[1].find(", 2, 0,   NO_SSL,     In Use, No Hold, Disconnected, Closed, "), std::string::npos) << d5[1];
    EXPECT_NE(d5[1].find("IN: BT    1000, BS     900, BPS     100, BPSA          50, BPSM         300, "
                         "BK      12, PK      34, BY      20 OUT: BT    2000, "), std::string::npos) << d5[1];
    EXPECT_EQ(0u, d5[2].find("ConPort[17]:  CLS-17,        10.0.0.5[ 7017], s")) << d5[2];
    EXPECT_NE(d5[2].find("Not In Use,    Hold, "), std::string::npos) << d5[2];
    std::string log = m_dir.ReadEventLogs();
    EXPECT_NE(log.find(" | ConPort[00]:    Feed, "), std::string::npos);
    EXPECT_NE(log.find(" | ConPort[17]:  CLS-17, "), std::string::npos);
    EXPECT_EQ(log.find("dump initiated"), std::string::npos) << "the Debug Log only";
    char sz[16];
    // Slots 0, 1, 2, 8 and 9 have names of their own; the others tried here get "CLS-" and their
    // number, as slot 3 does with "CLS-3". The buffer gives the function room to put such a name
    // together.
    struct { int slot; const char* name; } names[] = {{0, "Feed"}, {1, "CLS"}, {2, "DNS"}, {8, "OMS"},
                                                      {9, "AcctMon"}, {10, "CLS-10"}, {3, "CLS-3"}};
    for (auto& n : names)
        EXPECT_STREQ(n.name, ConPortDumpName(n.slot, sz, sizeof sz));
    EXPECT_STREQ("SSL_NONE", TlsModeText(0));
    EXPECT_STREQ("SSL_ZLIB", TlsModeText(1));
    EXPECT_STREQ("SSL_RLE", TlsModeText(2));
    EXPECT_STREQ("NO_SSL", TlsModeText(-1));
}

// ---- symbol messages 587, 588 and exchange states 490 ----

class RecordingFeedHost : public IFeedHost {
public:
    // Keeps the body by its byte count and not as C text, since it holds zero bytes between its
    // fields. Returning 1 tells the sender that the message was accepted.
    int SendMsg(int nSlot, int nType, const void* p, int n) override
    {
        sent.push_back({nSlot, nType, std::string(static_cast<const char*>(p), static_cast<size_t>(n))});
        return 1;
    }
    int OrderServerVersion() override { return 2008; }
    // Differs on purpose from the "LOGINDOM" that the fixture puts in the login record, so a
    // request shows which of the two domains it was built from.
    const char* LoginDomain() override { return "HOSTDOM"; }
    struct Sent {
        int slot, type;
        std::string body;
    };
    std::vector<Sent> sent;
};

int NoSend(const void*, int) { return 1; }
int g_nNotified;
int __cdecl CountNotify(intptr_t, int, int, int)
{
    ++g_nNotified;
    return 0;
}

class SymbolMsgs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The feed client and its tables are shared, so they are emptied before use as well as
        // after it. The recording host is in place before CspInit, so nothing from then on can
        // reach another host.
        CspShutdown();
        FreeQuoteKeys();
        FreeQuoteSubscriptions();
        SetFeedHost(&m_host);
        CspInit(NoSend);
        strcpy(g_LoginRec.Domain, "LOGINDOM");
        g_nNotified = 0;
        m_hooks.pfnLevel2ExchangeUpdate = [](int nCode, int bOn) { s_updates.emplace_back(nCode, bOn); };
        SetLinkToolHooks(&m_hooks);
        s_updates.clear();
    }
    void TearDown() override
    {
        SetLinkToolHooks(nullptr);
        CspShutdown();
        FreeQuoteKeys();
        FreeQuoteSubscriptions();
        SetFeedHost(nullptr);
        g_LoginRec.Domain[0] = 0;
    }
    // SubscribeSymbol takes a writable buffer, so the literal is copied first; the name must fit
    // in 32 bytes with its terminator. The result is the symbol's index in QBuf.
    int Symbol(const char* psz)
    {
        char sz[32];
        strcpy(sz, psz);
        return SubscribeSymbol(sz);
    }
    static std::string Body588(const char* pszSymbol, uint16_t wFlags, int32_t nValue, double d1, double d2,
                               size_t nSize = MSG588_BYTES)
    {
        // The body is built at full size and cut at the end. A short body can thus be made without
        // any of the writes above the cut running past the string.
        std::string b(MSG588_BYTES, '\0');
        Put(b, MSG588_FLAGS_AT, wFlags);
        Put(b, MSG588_VALUE_AT, nValue);
        strcpy(&b[MSG588_SYMBOL_AT], pszSymbol);
        Put(b, MSG588_PRICE1_AT, d1);
        Put(b, MSG588_PRICE2_AT, d2);
        b.resize(nSize);
        return b;
    }
    RecordingFeedHost m_host;
    LinkToolHooks m_hooks = {};
    InstallDir m_dir;
    static std::vector<std::pair<int, int>> s_updates;
};
std::vector<std::pair<int, int>> SymbolMsgs::s_updates;

TEST_F(SymbolMsgs, Announce587RegistersAndAsksTheFlagsOnce)
{
    std::string body(MSG587_TEXT_AT, '\0');
    body += "MSFT";
    body += '\0';
    std::string f = Frame(587, body);
    ProcessOrderServerMsg(f.data(), CON_CLS);
    int n = Symbol("MSFT");
    ASSERT_GT(n, 0);
    ASSERT_EQ(1u, m_host.sent.size());
    EXPECT_EQ(588, m_host.sent[0].type);
    // The announcement came in on CON_CLS, but the request for the flags must go out on the
    // monitor slot. In its body the domain stands at offset 16 and the symbol at 50.
    EXPECT_EQ(MONITOR_SLOT, m_host.sent[0].slot);
    EXPECT_STREQ("LOGINDOM", m_host.sent[0].body.c_str() + 16) << "the login record's domain";
    EXPECT_STREQ("MSFT", m_host.sent[0].body.c_str() + 50);
    // The repeat comes by both ways, as a message and as a direct call with the symbol's index,
    // and neither may send a second request.
    ProcessOrderServerMsg(f.data(), CON_CLS);
    OnSymbolAnnounce(nullptr, n);
    EXPECT_EQ(1u, m_host.sent.size()) << "asked once";
    // A body that ends before the text is refused and logged.
    std::string s = Frame(587, std::string(20, '\0'));
    ProcessOrderServerMsg(s.data(), CON_CLS);
    EXPECT_EQ(1u, m_host.sent.size());
    EXPECT_NE(m_dir.ReadEventLogs().find("MSG587 refused"), std::string::npos);
}

TEST_F(SymbolMsgs, FlagAnswers588)
{
    int n = Symbol("IBM");
    ASSERT_GT(n, 0);
    SubscribeQuote("IBM", 0, CountNotify, 1, 0, 0, 0);
    // The rows run in order on one symbol, each starting from the values the row before stored. In
    // the flags 0x02 brings the first price, 0x04 the second and 0x10 the number: 0x02 with 14.0
    // changes the first price, leaves the second at 13.25 and clears the number.
    struct Case {
        const char* what;
        uint16_t flags;
        int32_t value;
        double d1, d2;
        size_t size;
        float price1, price2;
        int32_t number;
        uint8_t symState;   // bits 0x18
        int notified;
    } cases[] = {
        {"both prices and the number", 0x16, 7, 12.5, 13.25, MSG588_BYTES, 12.5f, 13.25f, 7, 0x18, 1},
        {"the same again stores the number only", 0x16, 7, 12.5, 13.25, MSG588_BYTES, 12.5f, 13.25f, 7, 0x18, 1},
        {"bit 0: the prices stay", 0x17, 9, 1.0, 2.0, MSG588_BYTES, 12.5f, 13.25f, 9, 0x18, 1},
        {"no bit 4: the number is cleared", 0x02, 9, 14.0, 2.0, MSG588_BYTES, 14.0f, 13.25f, 0, 0x18, 1},
        {"nothing new: no notice", 0x06, 0, 14.0, 13.25, MSG588_BYTES, 14.0f, 13.25f, 0, 0x18, 0},
        {"short body refused", 0x16, 5, 20.0, 21.0, 80, 14.0f, 13.25f, 0, 0x18, 0},
        {"body without the doubles", 0x16, 5, 20.0, 21.0, 60, 14.0f, 13.25f, 0, 0x18, 0},
    };
    for (const Case& c : cases) {
        g_nNotified = 0;
        std::string f = Frame(588, Body588("IBM", c.flags, c.value, c.d1, c.d2, c.size));
        ProcessOrderServerMsg(f.data(), CON_MONITOR);
        const tdQBufRec& q = QBuf[n];
        EXPECT_FLOAT_EQ(c.price1, q.fFlagPrice1) << c.what;
        EXPECT_FLOAT_EQ(c.price2, q.fFlagPrice2) << c.what;
        EXPECT_EQ(c.number, q.nFlagNumber) << c.what;
        EXPECT_EQ(c.symState, q.cSymState & 0x18) << c.what;
        EXPECT_EQ(c.notified, g_nNotified) << c.what;
    }
    EXPECT_NE(m_dir.ReadEventLogs().find("MSG588 refused: body of 80 bytes"), std::string::npos);
    // The handler drops an answer with bit 0 and without bit 4 before it reaches here.
    g_nNotified = 0;
    // Flags 0x03 claim a first price but also carry bit 0, without bit 4. The 99.0 must not be
    // stored, so the price stays at the 14.0 of the table's fourth row.
    std::string f = Frame(588, Body588("IBM", 0x03, 0, 99.0, 0, MSG588_BYTES));
    ProcessOrderServerMsg(f.data(), CON_MONITOR);
    EXPECT_FLOAT_EQ(14.0f, QBuf[n].fFlagPrice1);
    // A symbol the table cannot take: nothing.
    OnSymbolFlags(Body588("", 0x16, 1, 1, 1).data(), MSG588_BYTES);
    // The arguments repeat those of SubscribeQuote, so that this very subscription is the one
    // removed.
    UnsubscribeQuote("IBM", 0, CountNotify, 1, 0, 0, 0);
}

// Lays out the kind, one byte for each code and four bytes for each state; state i belongs to code
// i. Codes that are not given stay zero, which the reader takes as the end of the list. Cutting to
// nSize at the end makes the short bodies.
std::string Body490(int32_t nKind, const std::string& codes, const std::vector<int32_t>& states, size_t nSize)
{
    std::string b(MSG490_BYTES, '\0');
    Put(b, MSG490_KIND_AT, nKind);
    memcpy(&b[MSG490_CODES_AT], codes.data(), codes.size());
    for (size_t i = 0; i < states.size(); ++i)
        Put(b, MSG490_STATES_AT + 4 * i, states[i]);
    b.resize(nSize);
    return b;
}

TEST_F(SymbolMsgs, ExchangeStates490)
{
    InstallLinkToolPumpHandlers();
    ASSERT_EQ(static_cast<PumpHandlerFn>(OnExchangeStates), GetPumpHandler(490));
    // Through the first dispatch and the quote pump, as the server's message arrives.
    std::string f = Frame(490, Body490(11, "\x01\x05\x1F\x20\x03", {1, 3, 0, 1, 2}, MSG490_BYTES));
    DispatchServerMsg(f.data(), CON_FEED);
    PumpQuoteMessages();
    EXPECT_EQ(1, GetExchangeState(1));
    EXPECT_EQ(1, GetExchangeState(5));   // bit 0 of 3
    EXPECT_EQ(0, GetExchangeState(31));
    EXPECT_EQ(0, GetExchangeState(3));   // bit 0 of 2
    EXPECT_EQ(0, GetExchangeState(32));
    std::vector<std::pair<int, int>> want = {{1, 1}, {5, 1}, {31, 0}, {3, 0}};
    EXPECT_EQ(want, s_updates) << "code 32 is out of range";

    // States carry over from row to row. The string with a zero inside is built with its length of
    // 3, because the plain constructor would stop at the zero. In the refused row the body has
    // room for one state: code 5 is applied, then code 1 finds no state and the refusal is logged.
    struct Case {
        const char* what;
        int32_t kind;
        std::string codes;
        std::vector<int32_t> states;
        size_t size;
        int state1, state5;
        size_t updates;
        bool logged;
    } cases[] = {
        {"another kind changes nothing", 12, "\x01\x05", {0, 0}, MSG490_BYTES, 1, 1, 0, false},
        {"a zero ends the codes", 11, std::string("\x05\x00\x01", 3), {0, 0, 0}, MSG490_BYTES, 1, 0, 1, false},
        {"the states end with the body", 11, "\x01", {0}, MSG490_STATES_AT + 4, 0, 0, 1, false},
        {"no state for a code: refused", 11, "\x05\x01", {1, 1}, MSG490_STATES_AT + 4, 0, 1, 1, true},
        {"shorter than the kind", 11, "", {}, 2, 0, 1, 0, true},
        {"twenty codes at most", 11, std::string(20, '\x01') + "\x05", std::vector<int32_t>(20, 1), MSG490_BYTES, 1, 1, 20, false},
    };
    for (const Case& c : cases) {
        s_updates.clear();
        std::string b = Body490(c.kind, c.codes, c.states, c.size);
        std::string before = m_dir.ReadEventLogs();
        OnExchangeStatesBody(b.data(), static_cast<int>(b.size()));
        EXPECT_EQ(c.state1, GetExchangeState(1)) << c.what;
        EXPECT_EQ(c.state5, GetExchangeState(5)) << c.what;
        EXPECT_EQ(c.updates, s_updates.size()) << c.what;
        // A refusal is recognised by the growth of the log across this one call, so a refusal
        // logged by an earlier row can't be mistaken for a new one.
        bool bLogged = m_dir.ReadEventLogs().size() > before.size();
        EXPECT_EQ(c.logged, bLogged) << c.what;
    }
    EXPECT_NE(m_dir.ReadEventLogs().find("MSG490 refused"), std::string::npos);
}

TEST(FeedClockRecord, TheFeedsTimeRecordReachesThePane)
{
    // The program's feed host: a type 31 record sets the feed clock and the pane.
    StartFeedClient();
    ResetFeedClock();
    // The literal is split because a hex escape takes every hex digit that follows, so "\x1f09" in
    // one piece would not mean the byte 31 and the text "09". The record is that type byte and
    // eight characters, hence the length 9.
    char rec[] = "\x1f" "09:45:12";
    CspProcessRecord(rec, 9);
    EXPECT_STREQ("09:45:12", GetStatusPaneText(PANE_CLOCK));
    EXPECT_EQ(94512, FeedClockShown());
    g_pfnCspFirstDispatch = nullptr;
    CspShutdown();
    SetFeedHost(nullptr);
}

// ---- print submenu, monitor re-login, OMS send ----

int g_nPrintState;

TEST(LinkWindows, PrintSubmenuReplacesThePrintItemOnce)
{
    HMENU hMenu = CreateMenu();
    HMENU hFile = CreatePopupMenu();
    AppendMenuA(hFile, MF_STRING, 100, "&Open");
    AppendMenuA(hFile, MF_STRING, 101, "&Print");
    AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), "&File");
    HWND hWnd = CreateWindowA("static", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, hMenu,
                              nullptr, nullptr);
    ASSERT_TRUE(hWnd);
    LinkToolHooks h = {};
    h.pfnRefreshPrintState = [] { ++g_nPrintState; };
    SetLinkToolHooks(&h);
    g_nPrintState = 0;
    // The second pass meets an item that is already a submenu. The File menu must still have two
    // entries and the submenu two, while the print state is refreshed on each pass.
    for (int nPass = 1; nPass <= 2; ++nPass) {
        BuildPrintSubmenu(hWnd);
        EXPECT_EQ(nPass, g_nPrintState);
        ASSERT_EQ(2, GetMenuItemCount(hFile));
        HMENU hPrint = GetSubMenu(hFile, 1);
        ASSERT_TRUE(hPrint) << "pass " << nPass;
        char sz[32];
        GetMenuStringA(hFile, 1, sz, sizeof sz, MF_BYPOSITION);
        EXPECT_STREQ("&Print", sz);
        ASSERT_EQ(2, GetMenuItemCount(hPrint));
        EXPECT_EQ(5303u, GetMenuItemID(hPrint, 0));
        EXPECT_EQ(5469u, GetMenuItemID(hPrint, 1));
        GetMenuStringA(hPrint, 0, sz, sizeof sz, MF_BYPOSITION);
        EXPECT_STREQ("&Printer", sz);
        GetMenuStringA(hPrint, 1, sz, sizeof sz, MF_BYPOSITION);
        EXPECT_STREQ("&Bitmap File ", sz);
        EXPECT_TRUE(GetMenuState(hPrint, 0, MF_BYPOSITION) & MF_GRAYED);
        EXPECT_TRUE(GetMenuState(hPrint, 1, MF_BYPOSITION) & MF_GRAYED);
    }
    BuildPrintSubmenu(nullptr); // no window: only the print state
    EXPECT_EQ(3, g_nPrintState);
    SetLinkToolHooks(nullptr);
    // The menu is attached to the window, so Windows destroys it and its submenus along with the
    // window, and no DestroyMenu is needed here.
    DestroyWindow(hWnd);
}

TEST(LinkWindows, ActivatingTheConnectionWindowBuildsThePrintSubmenu)
{
    HWND hFrame = TestFrame();
    HMENU hMenu = CreateMenu();
    HMENU hFile = CreatePopupMenu();
    AppendMenuA(hFile, MF_STRING, 100, "&Print");
    AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), "&File");
    SetMenu(hFrame, hMenu);
    HWND hSaved = g_hLoginFrame;
    // The print submenu is built in the menu of the login frame, so the global has to name this
    // frame before the connection window is created and activated. Its former value is restored at
    // the end for the other tests.
    g_hLoginFrame = hFrame;
    HWND hConn = CreateConnectionWindowView(GetModuleHandleA(nullptr), TestMdiClient());
    ASSERT_TRUE(hConn);
    ShowWindow(hConn, SW_SHOW);
    SendMessageA(TestMdiClient(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hConn), 0);
    PumpPending();
    HMENU hPrint = GetSubMenu(hFile, 0);
    ASSERT_TRUE(hPrint);
    EXPECT_EQ(5303u, GetMenuItemID(hPrint, 0));
    g_hLoginFrame = hSaved;
    // The frame is shared by the tests and outlives this one, so the menu is detached before it is
    // destroyed; otherwise the frame would be left with a dead handle.
    SetMenu(hFrame, nullptr);
    DestroyMenu(hMenu);
}

std::vector<std::pair<HWND, UINT>> g_reloads;
// Records messages numbered 8000 to 9999, which covers the reload messages, and leaves out the
// ordinary window messages that creation and destruction bring. Everything still goes on to the
// default procedure.
LRESULT CALLBACK ReloadRecorder(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m >= 8000 && m < 10000)
        g_reloads.emplace_back(h, m);
    return DefWindowProcA(h, m, w, l);
}

TEST(LinkWindows, MonitorReloginTellsTheWindowsToReload)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ReloadRecorder;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KdReloadRecorder";
    RegisterClassA(&wc);
    // Static, because the view hook below is a lambda turned into a plain function pointer and can
    // reach the handles only if it needs no capture. The drop counter is static for the same
    // reason and is therefore set to zero by hand.
    static HWND s_ah[4];
    for (HWND& h : s_ah)
        h = CreateWindowA("KdReloadRecorder", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    static int s_nDropped;
    s_nDropped = 0;
    LinkToolHooks h = {};
    h.pfnGetViewsOfType = [](HWND* ph, int nType, int) {
        switch (nType) {
        case 105: ph[0] = s_ah[0]; return 1;
        case 170: ph[0] = s_ah[1]; return 1;
        case 180: ph[0] = s_ah[2]; ph[1] = s_ah[3]; return 2;
        default: return 0;
        }
    };
    h.pfnDropChildOrderWatchers = [] { ++s_nDropped; };
    SetLinkToolHooks(&h);
    g_reloads.clear();
    SetLoginStatus(0);
    InstallDir dir;
    RelogOnMonitorSlot();
    EXPECT_EQ(1, s_nDropped);
    // Each view type has its own message: 105 gets 9305, 170 gets 8106, and both windows of type
    // 180 get 8206. The test pumps no messages before this check, so they must have reached the
    // window procedures by the time the call returned.
    std::vector<std::pair<HWND, UINT>> want = {
        {s_ah[0], 9305}, {s_ah[1], 8106}, {s_ah[2], 8206}, {s_ah[3], 8206}};
    EXPECT_EQ(want, g_reloads);
    EXPECT_EQ(2, GetLoginStatus());
    SetLinkToolHooks(nullptr);
    for (HWND w : s_ah)
        DestroyWindow(w);
    SetLoginStatus(0);
}

TEST(LinkWindows, OmsSendCallbackQueuesOnTheSlot)
{
    // A slot without buffers refuses, as SendConPortMsg does.
    EXPECT_EQ(0, OmsSendCallback(95, 4, "abcd", CON_OMS));
    // Compares the callback with a direct SendConPortMsg on the same arguments instead of a fixed
    // number, so the check holds whatever the slot function answers for slot 77.
    EXPECT_EQ(SendConPortMsg(95, 4, "abcd", 77), OmsSendCallback(95, 4, "abcd", 77));
}

} // namespace
