// The status line's pane colours in a real frame: the landed status line docked at the bottom,
// its texts written by the status block, and each pane's pixels read back.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "links/LinkNeighbours.h"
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
                                   1000, 300, nullptr, nullptr, hInst, nullptr);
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
        return Seen(CaptureClient(h));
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
        Pixels p = CaptureClient(GetDlgItem(m_hBar, PANE_ORDER));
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
