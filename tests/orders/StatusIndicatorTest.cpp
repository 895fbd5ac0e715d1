// The status line's pane colours in a real frame: the landed status line docked at the bottom,
// its texts written by the status block, and each pane's pixels read back as the pane paints
// them (PrintClient): a frame made while the session's screen is not what it was (Wine keeps a
// window's bits only for the part it takes to lie on the screen) still shows its panes' colours.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "links/LinkNeighbours.h"
#include "links/LoginSequence.h"
#include "links/StatusLine.h"
#include "orders/LayoutControls.h"
#include "support/WinTest.h"
#include "toolkit/GdiCache.h"

using namespace kdtest;

namespace {

const COLORREF kGrey = RGB(0xC0, 0xC0, 0xC0);
const COLORREF kRed = RGB(0xFF, 0, 0);
const COLORREF kGreen = RGB(0, 0xFF, 0);
const COLORREF kYellow = RGB(0xFF, 0xFF, 0);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);

LRESULT CALLBACK FrameProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    HWND hClient = FindWindowExA(hWnd, nullptr, "MDIClient", nullptr);
    if (uMsg == WM_SIZE) {
        vwSizeToolBars(hWnd);
        vwSizeMDIClient(hWnd, hClient);
        return 0;
    }
    return DefFrameProcA(hWnd, hClient, uMsg, wParam, lParam);
}

// What one pane shows: which of the colours that matter appear in its pixels.
struct Look {
    bool grey, red, green, yellow, black, white;
    bool operator==(const Look& o) const
    {
        return grey == o.grey && red == o.red && green == o.green && yellow == o.yellow && black == o.black &&
               white == o.white;
    }
};
std::ostream& operator<<(std::ostream& os, const Look& l)
{
    return os << (l.grey ? "grey " : "") << (l.red ? "red " : "") << (l.green ? "green " : "")
              << (l.yellow ? "yellow " : "") << (l.black ? "black " : "") << (l.white ? "white" : "");
}
Look Seen(const Pixels& p)
{
    return {p.Count(kGrey) > 0,  p.Count(kRed) > 0,   p.Count(kGreen) > 0,
            p.Count(kYellow) > 0, p.Count(kBlack) > 0, p.Count(kWhite) > 0};
}
//                            grey   red    green  yellow black  white
const Look kBlackOnGrey = {true, false, false, false, true, false};
const Look kWhiteOnRed = {true, true, false, false, false, true};
const Look kBlackOnGreen = {true, false, true, false, true, false};

class StatusIndicatorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitLayoutControls(); }
    void SetUp() override
    {
        HINSTANCE hInst = GetModuleHandleA(nullptr);
        WNDCLASSA wc = {};
        wc.lpfnWndProc = FrameProc;
        wc.hInstance = hInst;
        wc.lpszClassName = "kdStatusTestFrame";
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
        RegisterClassA(&wc);
        m_nCacheBefore = GdiCacheCount();
        m_hFrame = CreateWindowExA(0, "kdStatusTestFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                                   1280, 300, nullptr, nullptr, hInst, nullptr);
        CLIENTCREATESTRUCT ccs = {nullptr, 5000};
        CreateWindowExA(WS_EX_CLIENTEDGE, "MDIClient", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 100,
                        100, m_hFrame, nullptr, hInst, &ccs);
        ShowWindow(m_hFrame, SW_SHOW);
        m_hBar = CreateStatusLineWindow(hInst, m_hFrame);
        ASSERT_TRUE(m_hBar);
        PumpPending();
        ResetStatusLine();
        m_user = GetLoginUser();
        SetLoginIdentity("trader", "DOM", "ACC1");
    }
    void TearDown() override
    {
        if (m_hFrame)
            DestroyWindow(m_hFrame);
        SetLoginIdentity(m_user.c_str(), "", "");
        ResetStatusLine();
    }
    Look Pane(int nId)
    {
        UpdateStatusLine(false);
        HWND h = GetDlgItem(m_hBar, nId);
        ShotIfAsked(m_hBar, "status_" + std::to_string(nId));
        return Seen(PrintClient(h));
    }
    void Login(int nPending, bool bOnline = true)
    {
        SetLoginStatus(2);
        SetStatusPaneText(PANE_ACCOUNT, bOnline ? "Acc Online" : "Acc Offline", bOnline ? 1 : 0);
        SetPendingCount(nPending);
    }

    HWND m_hFrame = nullptr, m_hBar = nullptr;
    int m_nCacheBefore = 0;
    std::string m_user;
};

} // namespace

TEST_F(StatusIndicatorTest, LoginPaneShowsPendingState)
{
    Login(3);
    EXPECT_EQ(Pane(PANE_LOGIN), kWhiteOnRed) << "3 Pending Order(s)";
    Login(0);
    EXPECT_EQ(Pane(PANE_LOGIN), kBlackOnGreen) << "No Pending Orders";
    Login(0, false);
    EXPECT_EQ(Pane(PANE_LOGIN), kBlackOnGrey) << "Logged In...";
    SetLoginStatus(0);
    EXPECT_EQ(Pane(PANE_LOGIN), kBlackOnGrey) << "Offline";
}

TEST_F(StatusIndicatorTest, DelayPaneTurnsRedAtTheThreshold)
{
    struct Case {
        const char* user;
        const char* text;
        Look look;
    } cases[] = {
        {"trader", "0", kBlackOnGrey},        {"trader", "9", kBlackOnGrey},
        {"trader", "10", kWhiteOnRed},        {"trader", "125", kWhiteOnRed},
        {"!support", "9999ms", kBlackOnGrey}, {"!support", "10", kBlackOnGrey},
        {"!support", "10000ms", kWhiteOnRed}, {"!support", "250000", kWhiteOnRed},
        {"trader", "Offline", kBlackOnGrey},
    };
    for (const Case& c : cases) {
        SetLoginIdentity(c.user, "DOM", "ACC1");
        SetStatusPaneText(PANE_FEED, c.text, 0);
        EXPECT_EQ(Pane(PANE_FEED), c.look) << c.user << " " << c.text;
    }
}

TEST_F(StatusIndicatorTest, LastOrderPaneColoursItsTextByState)
{
    struct Case {
        int nState;
        COLORREF text;
    } cases[] = {{1, kRed}, {2, kGreen}, {3, kYellow}, {0, kGrey}, {7, kGrey}};
    for (const Case& c : cases) {
        SetStatusPaneText(PANE_ORDER, "Order 12 Filled", c.nState);
        UpdateStatusLine(false);
        Pixels p = PrintClient(GetDlgItem(m_hBar, PANE_ORDER));
        EXPECT_GT(p.Count(kBlack), 0) << c.nState;
        EXPECT_GT(p.Count(c.text), 0) << c.nState;
        for (COLORREF other : {kRed, kGreen, kYellow}) {
            if (other != c.text) {
                EXPECT_EQ(p.Count(other), 0) << c.nState << " " << std::hex << other;
            }
        }
    }
    // Any other pane: black on grey.
    SetStatusPaneText(PANE_USER, "trader DOM", 0);
    EXPECT_EQ(Pane(PANE_USER), kBlackOnGrey);
}

TEST_F(StatusIndicatorTest, TheGreyBrushGoesBackWithTheStatusLine)
{
    Login(1);
    EXPECT_EQ(Pane(PANE_LOGIN), kWhiteOnRed);
    EXPECT_GT(GdiCacheCount(), m_nCacheBefore);
    DestroyWindow(m_hFrame);
    m_hFrame = nullptr;
    EXPECT_EQ(GdiCacheCount(), m_nCacheBefore);
}

// The portfolio's totals panes stand in the status line with their texts.
TEST_F(StatusIndicatorTest, TotalsPanesShowTheirTexts)
{
    SetStatusPaneText(PANE_TOTAL2, "Trades=12", 0);
    SetStatusPaneText(PANE_TOTAL1, "Shares=3400", 0);
    SetStatusPaneText(PANE_TOTAL3, "Opt=5", 0);
    UpdateStatusLine(false);
    for (int id : {PANE_TOTAL1, PANE_TOTAL2, PANE_TOTAL3}) {
        HWND h = GetDlgItem(m_hBar, id);
        ASSERT_TRUE(h) << id;
        EXPECT_TRUE(IsWindowVisible(h)) << id;
        RECT rc;
        GetClientRect(h, &rc);
        EXPECT_GT(rc.right, 40) << id;
        EXPECT_GT(rc.bottom, 8) << id;
        EXPECT_EQ(Pane(id), kBlackOnGrey) << id;
    }
    EXPECT_EQ(Text(GetDlgItem(m_hBar, PANE_TOTAL2)), "Trades=12");
    EXPECT_EQ(Text(GetDlgItem(m_hBar, PANE_TOTAL1)), "Shares=3400");
    EXPECT_EQ(Text(GetDlgItem(m_hBar, PANE_TOTAL3)), "Opt=5");
    ShotIfAsked(m_hBar, "status_totals");
}

namespace {

const COLORREF kHeart = RGB(220, 0, 0);
const COLORREF kHeartBroke = RGB(150, 0, 40);

// The pixels of the heart's place (the right 16 columns of the processor pane) as the pane paints
// them after the thread's drawing reached it.
struct HeartSeen {
    int nBeating = 0, nBroken = 0;
    std::string colours; // what else the place shows, for a failure's message
};
HeartSeen HeartPixels(HWND hBar)
{
    HeartSeen h;
    HWND hPane = GetDlgItem(hBar, PANE_CPU);
    Pixels p = PrintClient(hPane);
    for (int y = 0; y < 15 && y < p.height; ++y)
        for (int x = p.width - 16 < 0 ? 0 : p.width - 16; x < p.width; ++x) {
            COLORREF c = p.At(x, y);
            h.nBeating += c == kHeart;
            h.nBroken += c == kHeartBroke;
            char sz[16];
            snprintf(sz, sizeof sz, "%06lx ", static_cast<unsigned long>(c));
            if (h.colours.find(sz) == std::string::npos && h.colours.size() < 200)
                h.colours += sz;
        }
    return h;
}

} // namespace

// The status thread's iterations, given their times: half a second apart the heart beats on the
// odd ones; held up to 600 ms apart it is drawn broken; a user without the '!' gets no heart, no
// processor use and no receive rate.
TEST_F(StatusIndicatorTest, TheHeartBeatsForASupportUserAndBreaksWhenTheThreadFallsBehind)
{
    struct Case {
        const char* pszName;
        bool bSupport;
        DWORD dwStep;
        bool bBeating, bBroken;
    } cases[] = {{"support, 500 ms", true, 500, true, false},
                 {"support, 600 ms", true, 600, false, true},
                 {"trader, 600 ms", false, 600, false, false}};
    const bool bWasSupport = g_bSupportUser;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        g_bSupportUser = c.bSupport;
        SetStatusPaneText(PANE_CPU, "", 0);
        UpdateStatusLine(true);
        PumpPending();
        StatusThreadState st;
        LoadStatusHearts(&st);
        ASSERT_TRUE(st.hHeart);
        ASSERT_TRUE(st.hHeartBroke);
        DWORD t = 100000;
        st.dwPrev = t;
        // Nine iterations: the loop average of 600 ms steps passes 550 at the ninth, an odd one,
        // which draws the heart.
        for (int i = 0; i < 9; ++i) {
            t += c.dwStep;
            RunStatusIteration(&st, t);
        }
        PumpPending(); // the drawing is the UI thread's
        HeartSeen h = HeartPixels(m_hBar);
        EXPECT_EQ(h.nBeating > 0, c.bBeating) << h.colours;
        EXPECT_EQ(h.nBroken > 0, c.bBroken) << h.colours;
        if (!c.bSupport) {
            EXPECT_STREQ(GetStatusPaneText(PANE_CPU), "");
            EXPECT_STREQ(GetStatusPaneText(PANE_RX), "");
        }
        DeleteObject(st.hHeart);
        DeleteObject(st.hHeartBroke);
    }
    g_bSupportUser = bWasSupport;
}
