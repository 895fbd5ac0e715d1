// The hot-button bar as a trader sees it: the nine default buttons written into the window-state
// store of a throw-away installation, their captions, colours and places in the Portfolio window
// (62 pixels apart, no gap for a button without a state), the face colour read back as pixels,
// and the Pending Orders table at the top of the window while the bar is off.
#include "PortfolioWindowFixture.h"

#include <stdio.h>
#include <string.h>

#include "level2/Level2.h"
#include "level2/WindowState.h"
#include "portfolio/PendingOrders.h"

using namespace kdtest;

namespace {

tdHotKeyDefinition Saved(int n)
{
    tdWindowStateRec rec;
    memset(&rec, 0, sizeof rec);
    char szKey[16];
    snprintf(szKey, sizeof szKey, "BUT+%d", n);
    tdHotKeyDefinition d;
    memset(&d, 0, sizeof d);
    if (LoadWindowState(&rec, 0, szKey) == kWindowStateSize) memcpy(&d, &rec, sizeof d);
    return d;
}

void WriteOptions(bool bHotButtons)
{
    PortfolioWindowRec r;
    memset(&r, 0, sizeof r);
    r.bViewFlags = bHotButtons ? PWO_HOT_BUTTONS : 0;
    ASSERT_TRUE(WriteFillAlertFile(&r));
    g_PortfolioOptions = PortfolioOptionGlobals();
}

POINT Origin(HWND hParent, HWND h)
{
    RECT rc;
    GetWindowRect(h, &rc);
    POINT pt = {rc.left, rc.top};
    ScreenToClient(hParent, &pt);
    return pt;
}

} // namespace

class HotButtonBar : public PortfolioWndTest {};

TEST_F(HotButtonBar, DefaultsAreWrittenOnceWithTheirWordsTextsAndColours)
{
    WriteDefaultHotButtons();
    struct Want {
        const char* caption;
        int word;
        float offset;
        COLORREF face;
    } want[] = {{"-.03", 82, -0.03f, 0x3232C8}, {"-.02", 82, -0.02f, 0x3232C8}, {"-.01", 82, -0.01f, 0x3232C8},
                {"BID", 84, 0, 0xBE3232},       {"MKT", 85, 0, 0xBE3232},       {"ASK", 86, 0, 0xBE3232},
                {"+.01", 83, 0.01f, 0x329632},  {"+.02", 83, 0.02f, 0x329632},  {"+.03", 83, 0.03f, 0x329632}};
    for (int n = 1; n <= 9; ++n) {
        tdHotKeyDefinition d = Saved(n);
        const Want& w = want[n - 1];
        EXPECT_STREQ(d.szLabel, w.caption) << n;
        EXPECT_STREQ(d.szBump, w.caption) << n;
        EXPECT_STREQ(d.szTierSize, "1") << n;
        EXPECT_FLOAT_EQ(d.fBump, w.offset) << n;
        EXPECT_EQ(d.uFaceColour, w.face) << n;
        EXPECT_EQ(d.uTextColour, 0xFFFFFFu) << n;
        tdWindowStateRec rec;
        memcpy(&rec, &d, sizeof rec);
        for (int k = 3; k <= 95; ++k) EXPECT_EQ(rec.awWord[k], k == w.word ? 1 : 0) << n << " word " << k;
    }
    // A button the trader changed is kept; one without a state is written again.
    tdHotKeyDefinition mine = Saved(4);
    snprintf(mine.szLabel, sizeof mine.szLabel, "MINE");
    tdWindowStateRec rec;
    memcpy(&rec, &mine, sizeof rec);
    ASSERT_EQ(SaveWindowState(&rec, 0, "BUT+4"), kWindowStateSize);
    WriteDefaultHotButtons();
    EXPECT_STREQ(Saved(4).szLabel, "MINE");
    // A first button of the older form (words 86-89 with an offset) has all nine rewritten.
    memset(&rec, 0, sizeof rec);
    rec.awWord[88] = 1;
    tdHotKeyDefinition old;
    memcpy(&old, &rec, sizeof old);
    old.fBump = 0.05f;
    memcpy(&rec, &old, sizeof rec);
    ASSERT_EQ(SaveWindowState(&rec, 0, "BUT+1"), kWindowStateSize);
    WriteDefaultHotButtons();
    EXPECT_STREQ(Saved(1).szLabel, "-.03");
    EXPECT_STREQ(Saved(4).szLabel, "BID");
}

TEST_F(HotButtonBar, ButtonsSitSixtyTwoPixelsApartWithoutGapsAndWearTheirColour)
{
    WriteOptions(true);
    WriteDefaultHotButtons();
    // Button 3 has no action: hidden, and the buttons after it close up.
    tdWindowStateRec empty;
    memset(&empty, 0, sizeof empty);
    ASSERT_EQ(SaveWindowState(&empty, 0, "BUT+3"), kWindowStateSize);
    ASSERT_TRUE(Open());
    ShowWindow(m_hWnd, SW_SHOWNORMAL);
    SetWindowPos(m_hWnd, nullptr, 0, 0, 700, 420, SWP_NOMOVE | SWP_NOZORDER);
    PumpPending();
    std::vector<std::string> captions;
    std::vector<int> xs;
    int y0 = -1;
    for (int id = 9110; id <= 9118; ++id) {
        HWND h = GetDlgItem(m_hWnd, id);
        ASSERT_TRUE(h);
        if (!IsWindowVisible(h)) {
            EXPECT_EQ(Text(h), "") << id;
            continue;
        }
        captions.push_back(Text(h));
        POINT pt = Origin(m_hWnd, h);
        xs.push_back(pt.x);
        if (y0 < 0) y0 = pt.y;
        EXPECT_EQ(pt.y, y0) << id;
        RECT rc;
        GetWindowRect(h, &rc);
        EXPECT_EQ(rc.right - rc.left, 59) << id;
        EXPECT_EQ(rc.bottom - rc.top, 22) << id;
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"-.03", "-.02", "BID", "MKT", "ASK", "+.01", "+.02", "+.03"}));
    ASSERT_EQ(xs.size(), 8u);
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_EQ(xs[i], xs[0] + 62 * static_cast<int>(i)) << i;
    // The Pending Orders table starts under the bar.
    HWND hTable = GetDlgItem(m_hWnd, 5957);
    ASSERT_TRUE(hTable);
    EXPECT_EQ(Origin(m_hWnd, hTable).y, y0 + kHotButtonBarHeight);
    // The "BID" button's face is the saved blue (the shading takes the rest), "-.03"'s red.
    Pixels bid = CaptureClient(GetDlgItem(m_hWnd, 9113)), down = CaptureClient(GetDlgItem(m_hWnd, 9110));
    ASSERT_FALSE(bid.Empty());
    ASSERT_FALSE(down.Empty());
    EXPECT_GT(bid.Count(0xBE3232), 100);
    EXPECT_EQ(bid.Count(0x3232C8), 0);
    EXPECT_GT(down.Count(0x3232C8), 100);
    ShotIfAsked(m_hWnd, "hot_button_bar");
}

TEST_F(HotButtonBar, PendingOrdersWindowTableIsAtTheTopWithTheBarOff)
{
    WriteOptions(false);
    HWND hPending = OpenPendingOrdersWindow(nullptr, 0);
    ASSERT_TRUE(hPending);
    ShowWindow(hPending, SW_SHOWNORMAL);
    PumpPending();
    for (int id = 9110; id <= 9118; ++id) EXPECT_FALSE(IsWindowVisible(GetDlgItem(hPending, id))) << id;
    EXPECT_EQ(Origin(hPending, GetDlgItem(hPending, 5957)).y, 0);
    // The option on: the bar shows the defaults and the table moves under it.
    g_PortfolioOptions.uHotButtonFlags = 0x4;
    RefreshPortfolioHotButtons(true);
    PumpPending();
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(hPending, 9110)));
    EXPECT_EQ(Text(GetDlgItem(hPending, 9114)), "MKT");
    EXPECT_EQ(Origin(hPending, GetDlgItem(hPending, 5957)).y, kHotButtonBarHeight);
    DestroyWindow(hPending);
}
