// The fill alert window from dialog 9655: paging and the counter, the big red font, the place
// off the screen, the list shared with the fill messages window, and the mouse hook's life.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <memory>
#include <string>

#include "monitor/FillAlertDlg.h"
#include "AlertSlots.h"
#include "support/WinTest.h"

namespace kdtest {
namespace {

class FillAlertTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pDir.reset(new InstallDir());
        m_hOwner = CreateWindowExA(0, "STATIC", "Kalderon", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 30, 700, 500, nullptr,
                                   nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(nullptr, m_hOwner);
        m_pFills.reset(new CAlertWnd(m_hOwner, "FILL MESSAGE:", 1, 3, "portwin", 0, 1, 0, &m_List));
        m_pAlert.reset(new CFillAlertDlg(m_hOwner, "FILL ALERT:", 1, 1, "singline", 0, 1, 0, &m_List));
    }
    void TearDown() override
    {
        m_pAlert.reset();
        m_pFills.reset();
        for (CAlertMessage* p : m_List) delete p;
        m_List.clear();
        DestroyWindow(m_hOwner);
        PumpPending();
        m_pDir.reset();
    }
    HWND Dlg() { return m_pAlert->GetWindow(); }
    std::string Item(int id) { return Text(GetDlgItem(Dlg(), id)); }
    bool On(int id) { return Enabled(GetDlgItem(Dlg(), id)); }
    std::unique_ptr<InstallDir> m_pDir;
    HWND m_hOwner = nullptr;
    CAlertMessageList m_List; // the portfolio code's list
    std::unique_ptr<CAlertWnd> m_pFills;
    std::unique_ptr<CFillAlertDlg> m_pAlert;
};

TEST_F(FillAlertTest, PagesThroughTheMessagesWithTheCounter)
{
    EXPECT_EQ(4, m_pAlert->Create());
    EXPECT_EQ(4, m_pAlert->ShowNewest());
    HWND hBefore = GetFocus();
    for (const char* s : {"A", "B", "C"}) m_pAlert->AddMessage(s, nullptr, 0);
    ASSERT_TRUE(Dlg());
    EXPECT_EQ(hBefore, GetFocus()) << "a fill takes no focus";
    EXPECT_EQ("FILL ALERT:", Text(Dlg()));
    EXPECT_EQ("  C  ", Item(IDC_FILL_ALERT_TEXT));
    EXPECT_EQ("1 of 3", Item(IDC_FILL_ALERT_POSITION));
    EXPECT_FALSE(On(IDC_FILL_ALERT_PREVIOUS));
    EXPECT_TRUE(On(IDC_FILL_ALERT_NEXT));
    for (int i = 0; i < 3; ++i) SendMessageA(Dlg(), WM_COMMAND, IDC_FILL_ALERT_NEXT, 0);
    EXPECT_EQ("  A  ", Item(IDC_FILL_ALERT_TEXT));
    EXPECT_EQ("3 of 3", Item(IDC_FILL_ALERT_POSITION));
    EXPECT_FALSE(On(IDC_FILL_ALERT_NEXT));
    EXPECT_TRUE(On(IDC_FILL_ALERT_PREVIOUS));
    SendMessageA(Dlg(), WM_COMMAND, IDC_FILL_ALERT_PREVIOUS, 0);
    EXPECT_EQ("2 of 3", Item(IDC_FILL_ALERT_POSITION));
    m_pAlert->AddMessage("D", nullptr, 0);
    EXPECT_EQ("  D  ", Item(IDC_FILL_ALERT_TEXT));
    EXPECT_EQ("1 of 4", Item(IDC_FILL_ALERT_POSITION));
    // "&Clear" hides; the messages stay, the next one shows it again.
    SendMessageA(Dlg(), WM_COMMAND, IDC_FILL_ALERT_CLEAR, 0);
    EXPECT_FALSE(IsWindowVisible(Dlg()));
    EXPECT_EQ(4, m_pAlert->GetMessageCount());
    m_pAlert->AddMessage("E", nullptr, 0);
    EXPECT_TRUE(IsWindowVisible(Dlg()));
    EXPECT_EQ("1 of 5", Item(IDC_FILL_ALERT_POSITION));
    EXPECT_EQ(5, m_pFills->GetMessageCount()) << "one list for both windows";
}

TEST_F(FillAlertTest, BigBoldRedTextOnWhite)
{
    m_pAlert->AddMessage("Order [1] was filled 100 shares for IBM", nullptr, 0);
    ASSERT_TRUE(Dlg());
    HDC hdc = GetDC(m_hOwner);
    int nDpi = GetDeviceCaps(hdc, LOGPIXELSY);
    ReleaseDC(m_hOwner, hdc);
    EXPECT_EQ(nDpi / 4, m_pAlert->LogFont().lfHeight);
    EXPECT_EQ(FW_BOLD, m_pAlert->LogFont().lfWeight);
    EXPECT_STREQ("MS Sans Serif", m_pAlert->LogFont().lfFaceName);
    EXPECT_EQ(0x0000FFu, m_pAlert->GetTextColor());
    EXPECT_EQ(0xFFFFFFu, m_pAlert->GetBackColor());
    HWND hText = GetDlgItem(Dlg(), IDC_FILL_ALERT_TEXT);
    Pixels px = CaptureClient(hText);
    ASSERT_FALSE(px.Empty());
    EXPECT_GT(px.Count(0x0000FF), 20) << "red text";
    EXPECT_GT(px.Count(0xFFFFFF), px.width * px.height / 2) << "on white";
    ShotIfAsked(Dlg(), "fill-alert");
}

TEST_F(FillAlertTest, AStoredPlaceOffTheScreenIsCentredKeepingTheDialogsSize)
{
    m_pAlert->AddMessage("x", nullptr, 0);
    RECT rcDlg;
    GetWindowRect(Dlg(), &rcDlg);
    RECT rcOwner;
    GetWindowRect(m_hOwner, &rcOwner);
    EXPECT_EQ(rcOwner.left + 20, rcDlg.left) << "no settings file: 20 pixels into the frame";
    int cx = rcDlg.right - rcDlg.left, cy = rcDlg.bottom - rcDlg.top;
    m_pAlert.reset(); // writes singline.alw
    std::string b = m_pDir->Read("singline.alw");
    ASSERT_EQ(872u, b.size());
    int32_t anOff[4] = {-3000, 10, -2700, 200};
    memcpy(&b[852], anOff, sizeof anOff);
    ASSERT_TRUE(m_pDir->Write("singline.alw", b));
    m_pAlert.reset(new CFillAlertDlg(m_hOwner, "FILL ALERT:", 1, 1, "singline", 0, 1, 0, &m_List));
    m_pAlert->Show();
    ASSERT_TRUE(Dlg());
    GetWindowRect(Dlg(), &rcDlg);
    int vcx = GetSystemMetrics(SM_CXVIRTUALSCREEN), vcy = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    EXPECT_EQ(cx, rcDlg.right - rcDlg.left);
    EXPECT_EQ(cy, rcDlg.bottom - rcDlg.top);
    EXPECT_EQ(GetSystemMetrics(SM_XVIRTUALSCREEN) + (vcx - cx) / 2, rcDlg.left);
    EXPECT_EQ(GetSystemMetrics(SM_YVIRTUALSCREEN) + (vcy - cy) / 2, rcDlg.top);
}

TEST_F(FillAlertTest, DeletionsThroughTheOtherWindowMoveTheCounter)
{
    for (const char* s : {"A", "B", "C", "D"}) m_pAlert->AddMessage(s, nullptr, 0);
    for (int i = 0; i < 3; ++i) SendMessageA(Dlg(), WM_COMMAND, IDC_FILL_ALERT_NEXT, 0);
    EXPECT_EQ("4 of 4", Item(IDC_FILL_ALERT_POSITION));
    // Two deleted by double-clicks in the fill messages window.
    m_pFills->Show();
    HWND hList = m_pFills->GetListBox();
    for (int i = 0; i < 2; ++i) {
        SendMessageA(hList, LB_SETCARETINDEX, 0, FALSE);
        SendMessageA(m_pFills->GetWindow(), WM_COMMAND, MAKEWPARAM(IDC_ALERTWND_LIST, LBN_DBLCLK),
                     reinterpret_cast<LPARAM>(hList));
    }
    EXPECT_EQ(2, m_pAlert->GetMessageCount());
    m_pAlert->ShowNewest();
    EXPECT_EQ("2 of 2", Item(IDC_FILL_ALERT_POSITION));
    EXPECT_EQ("  A  ", Item(IDC_FILL_ALERT_TEXT));
}

TEST_F(FillAlertTest, TheMouseHookLivesWithTheWindow)
{
    m_pAlert->AddMessage("x", nullptr, 0);
    ASSERT_NE(nullptr, m_pAlert->GetMouseHook());
    EXPECT_EQ(1u, m_pAlert->GetMouseHookList()->size());
    // The frame is not minimised: a click anywhere passes on.
    MSLLHOOKSTRUCT ms = {};
    EXPECT_EQ(0, m_pAlert->OnMouseHook(0, WM_LBUTTONDOWN, &ms));
    PostMessageA(Dlg(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return !Dlg(); }));
    EXPECT_EQ(nullptr, m_pAlert->GetMouseHook());
    EXPECT_TRUE(m_pAlert->GetMouseHookList()->empty());
    m_pAlert->Show();
    EXPECT_NE(nullptr, m_pAlert->GetMouseHook());
}

TEST(FillAlertSlots, NewSlotsFollowTheBaseClasss)
{
    EXPECT_EQ(2, VirtualSlot(&CFillAlertDlg::AddMessage));
    EXPECT_EQ(12, VirtualSlot(&CFillAlertDlg::Show));
    EXPECT_EQ(74, VirtualSlot(&CFillAlertDlg::EnableButtons));
    EXPECT_EQ(80, VirtualSlot(&CFillAlertDlg::ShowPosition));
}

} // namespace
} // namespace kdtest
