// The alert state and its announcement: the notice's pixels and caption, the sound, the state
// cleared by closing the notice, and the notice closed when the state is cleared elsewhere.
#include <gtest/gtest.h>

#include <windows.h>

#include "links/LinkTools.h"
#include "monitor/AlertState.h"
#include "support/WinTest.h"

namespace kdtest {
namespace {

class AlertStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_hFrame = CreateWindowExA(0, "STATIC", "Kalderon - trader1", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 600, 400,
                                   nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        m_hAlerts = CreateWindowExA(0, "STATIC", "Alerts", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 300, 200, nullptr,
                                    nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(m_hFrame && m_hAlerts);
        m_Hooks.pfnTriggeredAlertNames = TriggeredAlertNames;
        m_Hooks.pfnClearTriggeredAlerts = ClearTriggeredAlerts;
        SetLinkToolHooks(&m_Hooks);
        g_AlertFlags = AlertFlags();
    }
    void TearDown() override
    {
        ClearTriggeredAlerts();
        AlertAnnouncement(m_hFrame);
        SetLinkToolHooks(nullptr);
        DestroyWindow(m_hAlerts);
        DestroyWindow(m_hFrame);
        PumpPending();
    }
    HWND m_hFrame = nullptr, m_hAlerts = nullptr;
    LinkToolHooks m_Hooks = {};
};

TEST_F(AlertStateTest, APendingAlertWithThePopUpFlagShowsTheNoticeAndSounds)
{
    SetAlertingWindow(m_hAlerts);
    SetAlertText("IBM");
    int nSounds = AlertSoundsPlayed();
    AlertAnnouncement(m_hFrame); // the pop-up flag is off: a flash only
    EXPECT_EQ(nullptr, AlertNoticeWindow());
    EXPECT_EQ(nSounds, AlertSoundsPlayed());

    g_AlertFlags.bPopUp = 1;
    AlertAnnouncement(m_hFrame);
    HWND hNotice = AlertNoticeWindow();
    ASSERT_NE(nullptr, hNotice);
    EXPECT_EQ("Kalderon - trader1", Text(hNotice));
    EXPECT_EQ(nSounds + 1, AlertSoundsPlayed());
    AlertAnnouncement(m_hFrame);
    EXPECT_EQ(hNotice, AlertNoticeWindow()) << "one notice";
    EXPECT_EQ(nSounds + 2, AlertSoundsPlayed()) << "every run sounds";
    UpdateWindow(hNotice);
    Pixels px = CaptureClient(hNotice);
    ASSERT_FALSE(px.Empty());
    EXPECT_GT(px.Count(RGB(0, 255, 0)), 20) << "green text";
    EXPECT_GT(px.Count(RGB(0, 0, 0)), px.width * px.height / 2) << "on black";
    ShotIfAsked(hNotice, "alert-notice");

    // Closing it clears the alerting window and the text, remembering its place.
    RECT rc;
    GetWindowRect(hNotice, &rc);
    SendMessageA(hNotice, WM_CLOSE, 0, 0);
    EXPECT_EQ(nullptr, AlertNoticeWindow());
    EXPECT_EQ(nullptr, AlertingWindow());
    EXPECT_STREQ("", TriggeredAlertNames());
    EXPECT_EQ(rc.left, g_rcAlertNotice.left);
}

TEST_F(AlertStateTest, TheNoticeClosesWhenTheAlertIsClearedElsewhereKeepingItsPlace)
{
    g_AlertFlags.bPopUp = 1;
    SetAlertingWindow(m_hAlerts);
    AlertAnnouncement(m_hFrame);
    HWND hNotice = AlertNoticeWindow();
    ASSERT_NE(nullptr, hNotice);
    SetWindowPos(hNotice, nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ClearTriggeredAlerts(); // the Alerts window was activated
    AlertAnnouncement(m_hFrame);
    EXPECT_EQ(nullptr, AlertNoticeWindow());
    EXPECT_EQ(200, g_rcAlertNotice.left);
    // The next one opens where the last one was.
    SetAlertingWindow(m_hAlerts);
    AlertAnnouncement(m_hFrame);
    ASSERT_NE(nullptr, AlertNoticeWindow());
    RECT rc;
    GetWindowRect(AlertNoticeWindow(), &rc);
    EXPECT_EQ(200, rc.left);
    EXPECT_EQ(150, rc.top);
}

} // namespace
} // namespace kdtest
