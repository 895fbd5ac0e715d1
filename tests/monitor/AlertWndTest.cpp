// The pop-up message window on real windows: the settings file byte for byte, the result codes,
// the keys, the list's edits, the fitting and placing, copying, the hooks, the colours' pixels,
// and the system messages window with the links' queue.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "links/ConPort.h"
#include "links/MsgQueue.h"
#include "monitor/AlertWnd.h"
#include "AlertSlots.h"
#include "support/WinTest.h"

namespace kdtest {
namespace {

// Gives each test its own installation folder, where the .alw settings files are written and read,
// and a visible owner window from which default and centred positions are computed.
class AlertWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pDir.reset(new InstallDir());
        m_hOwner = CreateWindowExA(0, "STATIC", "Kalderon", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 40, 700, 500, nullptr,
                                   nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(nullptr, m_hOwner);
    }
    // The order matters: the system messages window goes while its owner and the folder still
    // exist, then the owner, then the messages still queued. The folder goes last, so that a
    // settings file written while windows close still lands in it.
    void TearDown() override
    {
        FreeSystemMessageWindow();
        // googletest runs TearDown even after a fatal failure in SetUp, so the owner can still be
        // null here.
        if (m_hOwner) DestroyWindow(m_hOwner);
        PumpPending();
        m_pDir.reset();
    }
    // Builds a window object without showing it; the tests see a real window once a message is
    // added. With a null pList the window is not tied to a list the test owns. K is the colour
    // entry of the normal text pair, and the pair after it starts out white on navy.
    std::unique_ptr<CAlertWnd> Make(const char* pszName, int bHotKeys = 0, int nKind = 1, int K = 0,
                                    CAlertMessageList* pList = nullptr, int bSizable = 0)
    {
        return std::unique_ptr<CAlertWnd>(
            new CAlertWnd(m_hOwner, "FILL MESSAGE:", 1, K, pszName, bHotKeys, nKind, bSizable, pList));
    }
    // Returns the list box's rows from the top, which means newest message first, with the two
    // spaces the window adds on both sides. LB_GETTEXT takes no buffer size, so the test texts
    // must stay under 512 characters. With no window the count is 0 and the result is empty.
    static std::vector<std::string> Lines(CAlertWnd* p)
    {
        std::vector<std::string> v;
        HWND h = p->GetListBox();
        int n = static_cast<int>(SendMessageA(h, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char sz[512] = "";
            SendMessageA(h, LB_GETTEXT, i, reinterpret_cast<LPARAM>(sz));
            v.push_back(sz);
        }
        return v;
    }
    // Asks Windows as well as the object, so a handle kept after its window was destroyed does not
    // count as open.
    static bool Open(CAlertWnd* p) { return p->GetWindow() && IsWindow(p->GetWindow()); }
    std::unique_ptr<InstallDir> m_pDir;
    HWND m_hOwner = nullptr;
};

// Reads four bytes at a file offset; memcpy avoids an unaligned access. The caller must know that
// the string reaches at + 4, which is why the size is asserted before the first use.
int32_t Word(const std::string& s, size_t at)
{
    int32_t v = 0;
    memcpy(&v, s.data() + at, 4);
    return v;
}

// Follows one settings file through its life: defaults without a file, the bytes saved, a changed
// file read back, and two files that are rejected as a whole.
TEST_F(AlertWndTest, SettingsFileByteForByteAndDefaults)
{
    RECT rcOwner;
    GetWindowRect(m_hOwner, &rcOwner);
    {
        auto p = Make("portwin");
        // No file: a fixed window sits 100 pixels into its owner.
        EXPECT_EQ(rcOwner.left + 100, p->GetRect()->left);
        EXPECT_EQ(rcOwner.top + 200, p->GetRect()->bottom);
        EXPECT_STREQ("Tahoma", p->LogFont().lfFaceName);
        HDC hdc = GetDC(nullptr);
        // The default height follows the screen's vertical resolution: at 96 pixels per inch it is
        // 16.
        EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSY) / 6, p->LogFont().lfHeight);
        ReleaseDC(nullptr, hdc);
        EXPECT_EQ(0xFFFFFFu, p->GetBackColor());
        RECT rc = {10, 20, 310, 220};
        // A rectangle unlike the default, so that its four numbers can be recognised in the file
        // once the object is gone.
        p->SetRect(&rc);
    }
    std::string b = m_pDir->Read("portwin.alw");
    // The layout the offsets below rely on: text colours from 4 and backgrounds from 164, four
    // bytes an entry; a 60-byte LOGFONTA at 792, its face name 28 bytes in; the rectangle at 852;
    // the sizable flag at 868. 868 + 4 gives the 872 bytes.
    ASSERT_EQ(872u, b.size());
    // Entry K (0 kinds: entry 0) black on white, entry K + 1 white on navy.
    EXPECT_EQ(0x000000, Word(b, 4));
    EXPECT_EQ(0xFFFFFF, Word(b, 164));
    EXPECT_EQ(0xFFFFFF, Word(b, 8));
    EXPECT_EQ(0x800000, Word(b, 168));
    EXPECT_EQ(0, memcmp(b.data() + 792 + 28, "Tahoma", 7));
    EXPECT_EQ(10, Word(b, 852));
    EXPECT_EQ(20, Word(b, 856));
    EXPECT_EQ(310, Word(b, 860));
    EXPECT_EQ(220, Word(b, 864));
    EXPECT_EQ(0, Word(b, 868));

    // Read back: the rectangle and a changed colour come from the file.
    int32_t red = 0x0000FF;
    // Entry 0's background. A COLORREF keeps red in its low byte, so 0x0000FF is red and the
    // 0x800000 above is navy.
    memcpy(&b[164], &red, 4);
    int32_t one = 1;
    memcpy(&b[868], &one, 4);
    ASSERT_TRUE(m_pDir->Write("portwin.alw", b));
    {
        auto p = Make("portwin");
        EXPECT_EQ(10, p->GetRect()->left);
        EXPECT_EQ(0x0000FFu, p->GetBackColor());
        EXPECT_EQ(1, p->IsSizable());
    }
    // A short file, or one whose rectangle no screen holds, leaves the defaults (a sizable
    // default would have been 300 wide).
    std::string bFar = b;
    // The right edge minus the left does not fit in 32 bits, so a plain subtraction would overflow
    // while judging this rectangle.
    int32_t anFar[4] = {INT32_MIN, 0, INT32_MAX, 100};
    memcpy(&bFar[852], anFar, sizeof anFar);
    // The first text is one byte short. The second still holds the red background and the sizable
    // flag of 1, so white and 0 below show that a bad rectangle discards the colours and the flag
    // with it.
    for (const std::string& bad : {b.substr(0, 871), bFar}) {
        ASSERT_TRUE(m_pDir->Write("portwin.alw", bad));
        auto p = Make("portwin");
        EXPECT_EQ(7, p->LoadSettings());
        EXPECT_EQ(rcOwner.left + 100, p->GetRect()->left);
        EXPECT_EQ(0xFFFFFFu, p->GetBackColor());
        EXPECT_EQ(0, p->IsSizable());
    }
}

// Pins the numbers the methods return, since callers can tell outcomes apart by nothing else. An
// empty name in the constructor becomes "alertwnd", and with no such file yet loading gives 5.
TEST_F(AlertWndTest, ResultCodes)
{
    auto p = Make("");
    EXPECT_EQ("alertwnd", *p->GetName());
    EXPECT_EQ(5, p->LoadSettings());
    // The list is still empty here, and these three calls each report that with a code of their
    // own.
    EXPECT_EQ(4, p->Create());
    EXPECT_EQ(10, p->InsertNewest());
    std::string t;
    EXPECT_EQ(11, p->GetMessageText(&t, 0));
    EXPECT_EQ(0, p->AddMessage("one", nullptr, -1));
    EXPECT_EQ(0, p->GetMessageText(&t, 0));
    EXPECT_EQ("  one  ", t);
    EXPECT_EQ(11, p->GetMessageText(&t, 1));
    EXPECT_EQ(11, p->GetMessageText(&t, -1));
    // Index 0 is valid at this point, so the 9 is for the null string alone.
    EXPECT_EQ(9, p->GetMessageText(nullptr, 0));
    // Unlike the constructor, SetName keeps an empty name, and then neither loading nor saving has
    // a file to work on: both give 6.
    p->SetName("");
    EXPECT_EQ(6, p->LoadSettings());
    EXPECT_EQ(6, p->SaveSettings());
    // A name in a folder that does not exist makes the save fail with 5, the code loading gives
    // for an absent file.
    p->SetName("no-such-folder\\x");
    EXPECT_EQ(5, p->SaveSettings());
    p->SetName("alertwnd");
    EXPECT_EQ(0, p->SaveSettings());
    EXPECT_EQ(872u, m_pDir->Read("alertwnd.alw").size());
}

TEST_F(AlertWndTest, MessagesShowNewestFirstWithTheCaption)
{
    auto p = Make("portwin");
    EXPECT_EQ(0, p->AddMessage("first", nullptr, -1));
    ASSERT_TRUE(Open(p.get()));
    EXPECT_EQ(0, p->AddMessage("second", nullptr, -1));
    EXPECT_EQ((std::vector<std::string>{"  second  ", "  first  "}), Lines(p.get()));
    EXPECT_EQ("FILL MESSAGE:--2 Items--Esc/Enter/Space to Close", Text(p->GetWindow()));
    EXPECT_EQ(IDC_ALERTWND_LIST, GetDlgCtrlID(p->GetListBox()));

    // Pop-up cleared: stored only; shown with the count when the window is shown again.
    PostMessageA(p->GetWindow(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return !Open(p.get()); }));
    p->ClearPopUp();
    p->AddMessage("third", nullptr, -1);
    EXPECT_FALSE(Open(p.get()));
    EXPECT_EQ(0, p->Show());
    ASSERT_TRUE(Open(p.get()));
    EXPECT_EQ("FILL MESSAGE:--3 Items--Esc/Enter/Space to Close", Text(p->GetWindow()));
    // Show turned the pop-up back on, so the next message would open the window by itself again.
    EXPECT_EQ(1, p->IsPopUp());
}

// The list's keys close the window; with Ctrl in hot-key mode they also stop the pop-ups.
TEST_F(AlertWndTest, ClosingKeys)
{
    struct Case {
        UINT vk;
        bool bCtrl;
        int bHotKeys;
        int nPopUpAfter;
    } kCases[] = {
        {VK_RETURN, false, 1, 1}, {VK_ESCAPE, false, 1, 1}, {VK_SPACE, false, 0, 1},
        {VK_RETURN, true, 1, 0},  {VK_SPACE, true, 1, 0},   {VK_RETURN, true, 0, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "key " << c.vk << " ctrl " << c.bCtrl << " hot keys " << c.bHotKeys);
        // A new object for each case, because the cleared pop-up state would otherwise carry over
        // into the next one.
        auto p = Make("sysmsgwnd", c.bHotKeys, 2);
        p->AddMessage("text", nullptr, -1);
        ASSERT_TRUE(Open(p.get()));
        if (c.bHotKeys)
            EXPECT_NE(std::string::npos, Text(p->GetWindow()).find("Ctrl to Ignore for rest of session"));
        PressKey(p->GetListBox(), c.vk, false, c.bCtrl);
        ASSERT_TRUE(PumpUntil([&] { return !Open(p.get()); }));
        EXPECT_EQ(c.nPopUpAfter, p->IsPopUp());
        // A message after the close tells the two outcomes apart: it reopens the window or is
        // merely stored. The count is 2 either way, since closing deletes no message.
        p->AddMessage("later", nullptr, -1);
        EXPECT_EQ(c.nPopUpAfter == 1, Open(p.get()));
        EXPECT_EQ(2, p->GetMessageCount());
    }
}

// No desktop-wide hot key is taken: another window still registers Ctrl+Enter and Ctrl+Space;
// Ctrl+Esc reaches the focused window through the keyboard hook, other keys pass on.
TEST_F(AlertWndTest, HotKeyModeTakesNoDesktopKeysAndHooksCtrlEsc)
{
    auto p = Make("sysmsgwnd", 1, 2);
    p->AddMessage("text", nullptr, -1);
    ASSERT_TRUE(Open(p.get()));
    // RegisterHotKey fails for a combination that is already registered, so success proves that
    // the alert window did not take it. Both are released at once to leave the desktop as it was.
    EXPECT_TRUE(RegisterHotKey(m_hOwner, 1, MOD_CONTROL, VK_RETURN));
    EXPECT_TRUE(RegisterHotKey(m_hOwner, 2, MOD_CONTROL, VK_SPACE));
    UnregisterHotKey(m_hOwner, 1);
    UnregisterHotKey(m_hOwner, 2);
    EXPECT_NE(nullptr, p->GetKeyboardHook());
    ASSERT_EQ(1u, p->GetKeyboardHookList()->size());

    // The hook acts on Ctrl+Esc for the focused window, so the focus must really have arrived
    // before the calls below.
    SetForegroundWindow(p->GetWindow());
    SetFocus(p->GetListBox());
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == p->GetListBox(); }));
    // The hook method is called directly with hand-made records, so no real key is pressed. It
    // learns the state of Ctrl from the events it is shown: Esc is passed on before the
    // VK_LCONTROL event and swallowed after it.
    KBDLLHOOKSTRUCT kb = {};
    kb.vkCode = VK_ESCAPE;
    EXPECT_EQ(0, p->OnKeyboardHook(0, WM_KEYDOWN, &kb)); // Ctrl is up: passed on
    kb.vkCode = VK_LCONTROL;
    EXPECT_EQ(0, p->OnKeyboardHook(0, WM_KEYDOWN, &kb));
    EXPECT_TRUE(AlertControlDown());
    kb.vkCode = 'A';
    EXPECT_EQ(0, p->OnKeyboardHook(0, WM_KEYDOWN, &kb));
    kb.vkCode = VK_ESCAPE;
    EXPECT_EQ(0, p->OnKeyboardHook(1, WM_KEYDOWN, &kb)); // not code 0
    // A result of 1 keeps the key from going further. The window closes and, as with Ctrl+Enter,
    // the pop-ups stop.
    EXPECT_EQ(1, p->OnKeyboardHook(0, WM_KEYDOWN, &kb));
    ASSERT_TRUE(PumpUntil([&] { return !Open(p.get()); }));
    EXPECT_EQ(0, p->IsPopUp());
    // The Ctrl state is read through a free function and outlives this window, so the key has to
    // be released for the tests that follow.
    kb.vkCode = VK_LCONTROL;
    p->OnKeyboardHook(0, WM_KEYUP, &kb);
    EXPECT_FALSE(AlertControlDown());
    // The last hot-key window closed: the hook is gone.
    EXPECT_EQ(nullptr, p->GetKeyboardHook());
    EXPECT_TRUE(p->GetKeyboardHookList()->empty());
}

// The double-click is sent as the notification a list box gives its parent. What is deleted is the
// row with the caret, not a selected one; when the last message goes, the window closes as well.
TEST_F(AlertWndTest, DoubleClickDeletesTheFocusedMessage)
{
    auto p = Make("portwin");
    p->AddMessage("a", nullptr, -1);
    p->AddMessage("b", nullptr, -1);
    HWND hList = p->GetListBox();
    // The rows are "b", "a", so index 1 is the older message.
    SendMessageA(hList, LB_SETCARETINDEX, 1, FALSE);
    SendMessageA(p->GetWindow(), WM_COMMAND, MAKEWPARAM(IDC_ALERTWND_LIST, LBN_DBLCLK), reinterpret_cast<LPARAM>(hList));
    EXPECT_EQ((std::vector<std::string>{"  b  "}), Lines(p.get()));
    EXPECT_TRUE(Open(p.get()));
    SendMessageA(hList, LB_SETCARETINDEX, 0, FALSE);
    SendMessageA(p->GetWindow(), WM_COMMAND, MAKEWPARAM(IDC_ALERTWND_LIST, LBN_DBLCLK), reinterpret_cast<LPARAM>(hList));
    ASSERT_TRUE(PumpUntil([&] { return !Open(p.get()); }));
    EXPECT_EQ(0, p->GetMessageCount());
}

TEST_F(AlertWndTest, SelectionFollowsItsMessagesThroughRefills)
{
    auto p = Make("portwin");
    for (const char* s : {"m1", "m2", "m3", "m4"}) p->AddMessage(s, nullptr, -1);
    HWND hList = p->GetListBox();
    // m4 m3 m2 m1: select m3 and m1.
    SendMessageA(hList, LB_SETSEL, TRUE, 1);
    SendMessageA(hList, LB_SETSEL, TRUE, 3);
    // Three messages land above the old ones, so m3 moves from row 1 to 4 and m1 from row 3 to 6.
    // A selection kept by row number would now sit on other messages.
    for (const char* s : {"n1", "n2", "n3"}) p->AddMessage(s, nullptr, -1);
    p->Refill();
    int sel[8] = {};
    int n = static_cast<int>(SendMessageA(hList, LB_GETSELITEMS, 8, reinterpret_cast<LPARAM>(sel)));
    ASSERT_EQ(2, n);
    EXPECT_EQ(4, sel[0]);
    EXPECT_EQ(6, sel[1]);

    // Copy: the selected texts without the added spaces, CR LF between, none at the end.
    SendMessageA(p->GetWindow(), WM_COMMAND, IDM_ALW_COPY, 0);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE h = GetClipboardData(CF_TEXT);
    // The text is copied out while the memory is locked and the clipboard open, because the handle
    // belongs to the clipboard and not to the test.
    std::string text = h ? static_cast<const char*>(GlobalLock(h)) : "";
    if (h) GlobalUnlock(h);
    CloseClipboard();
    EXPECT_EQ("m3\r\nm1", text);
}

// The window grows with its contents up to ten lines; the eleventh adds a scroll bar and no
// height.
TEST_F(AlertWndTest, FixedWindowFitsTenLinesThenScrolls)
{
    auto p = Make("portwin");
    p->AddMessage("short", nullptr, -1);
    RECT rc1;
    GetWindowRect(p->GetWindow(), &rc1);
    p->AddMessage("a much longer line of text than the caption of this small window has in it", nullptr, -1);
    RECT rc2;
    GetWindowRect(p->GetWindow(), &rc2);
    EXPECT_GT(rc2.right - rc2.left, rc1.right - rc1.left);
    for (int i = 3; i <= 10; ++i) p->AddMessage("x", nullptr, -1);
    RECT rc10;
    GetWindowRect(p->GetWindow(), &rc10);
    EXPECT_GT(rc10.bottom - rc10.top, rc2.bottom - rc2.top);
    p->AddMessage("eleventh", nullptr, -1);
    RECT rc11;
    GetWindowRect(p->GetWindow(), &rc11);
    EXPECT_EQ(rc10.bottom - rc10.top, rc11.bottom - rc11.top);
    // "eleventh" is shorter than the second message, so the extra width is the scroll bar's alone.
    EXPECT_EQ(rc10.right - rc10.left + GetSystemMetrics(SM_CXVSCROLL), rc11.right - rc11.left);
    // The window's frame is no bigger than its lines ask: ten of them.
    int H = static_cast<int>(SendMessageA(p->GetListBox(), LB_GETITEMHEIGHT, 0, 0));
    int F = GetSystemMetrics(SM_CXDLGFRAME);
    EXPECT_EQ(10 * H + 2 * F + GetSystemMetrics(SM_CYMENU) + GetSystemMetrics(SM_CYCAPTION) + 2, rc11.bottom - rc11.top);
}

// The first object leaves the far rectangle in the settings file and the second loads it
// unchanged: loading does not correct a position, Place does.
TEST_F(AlertWndTest, AWindowOffTheFrameIsCentredKeepingItsSize)
{
    RECT rcFar = {-3000, -3000, -2800, -2850};
    {
        auto p = Make("portwin");
        p->SetRect(&rcFar);
    }
    auto p = Make("portwin");
    EXPECT_EQ(-3000, p->GetRect()->left);
    p->Place();
    RECT rcOwner;
    GetWindowRect(m_hOwner, &rcOwner);
    const RECT& r = *p->GetRect();
    EXPECT_EQ(200, r.right - r.left);
    EXPECT_EQ(150, r.bottom - r.top);
    // For an owner from 50 to 750 across and 40 to 540 down, a 200 by 150 window is centred at
    // 300, 215.
    EXPECT_EQ((rcOwner.left + rcOwner.right - 200) / 2, r.left);
    EXPECT_EQ((rcOwner.top + rcOwner.bottom - 150) / 2, r.top);
    EXPECT_EQ(0, p->IsPlaced());
}

TEST_F(AlertWndTest, MenusByKind)
{
    for (int nKind : {0, 1, 2}) {
        auto p = Make("portwin", 0, nKind);
        p->AddMessage("x", nullptr, -1);
        HMENU hManage = GetSubMenu(GetMenu(p->GetWindow()), 1);
        ASSERT_NE(nullptr, hManage);
        char sz[64] = "";
        // GetMenuString returns 0 when the menu has no such command, so this tells whether the
        // item exists; kind 2 alone has it.
        bool bGet = GetMenuStringA(hManage, IDM_ALW_SYSTEM_MSGS, sz, sizeof sz, MF_BYCOMMAND) > 0;
        EXPECT_EQ(nKind == 2, bGet) << nKind;
        GetMenuStringA(GetMenu(p->GetWindow()), 0, sz, sizeof sz, MF_BYPOSITION);
        EXPECT_STREQ("&Setup", sz);
    }
}

// A colour kind draws its own pair; a negative kind the normal pair.
TEST_F(AlertWndTest, LinesPaintInTheirKindsColours)
{
    std::string b(872, '\0');
    {
        // Leaves a complete settings file behind, whose colour entries are then patched.
        auto p = Make("portwin", 0, 1, 3);
        p->SetRect(p->GetRect());
    }
    b = m_pDir->Read("portwin.alw");
    ASSERT_EQ(872u, b.size());
    int32_t red = 0x0000FF, green = 0x00FF00;
    memcpy(&b[164 + 4 * 1], &red, 4);   // kind 1 background
    memcpy(&b[164 + 4 * 3], &green, 4); // normal background (entry K = 3)
    ASSERT_TRUE(m_pDir->Write("portwin.alw", b));
    auto p = Make("portwin", 0, 1, 3);
    p->AddMessage("normal line", nullptr, -1);
    // The newest line is on top, so the kind 1 line fills the first H pixels and the normal line,
    // added with kind -1, the next H.
    p->AddMessage("kind one", nullptr, 1);
    // Painting is forced now, since the capture reads pixels and would otherwise see an unpainted
    // list.
    UpdateWindow(p->GetWindow());
    PumpPending();
    Pixels px = CaptureClient(p->GetListBox());
    ASSERT_FALSE(px.Empty());
    int H = static_cast<int>(SendMessageA(p->GetListBox(), LB_GETITEMHEIGHT, 0, 0));
    EXPECT_GT(px.Count(0x0000FF, 0, 0, px.width, H), 0);
    EXPECT_GT(px.Count(0x00FF00, 0, H, px.width, 2 * H), 0);
    ShotIfAsked(p->GetWindow(), "alertwnd-kinds");
}

// A window on a shared list leaves the list's messages to its owner.
TEST_F(AlertWndTest, SharedListOutlivesItsWindows)
{
    CAlertMessageList shared;
    {
        auto a = Make("portwin", 0, 1, 3, &shared);
        auto b = Make("fillalert", 0, 1, 0, &shared);
        a->AddMessage("fill", nullptr, 0);
        EXPECT_EQ(1, b->GetMessageCount());
        // Deleted through one window: the other draws only what the list still holds.
        SendMessageA(a->GetListBox(), LB_SETCARETINDEX, 0, FALSE);
        a->AddMessage("fill 2", nullptr, 0);
        b->Show();
        EXPECT_EQ(2u, Lines(b.get()).size());
        a->DeleteAllMessages();
        // The paint is forced before Refill, at the moment when b's list box may still have rows
        // for messages that a has deleted. Drawing such a row must not touch the freed message.
        InvalidateRect(b->GetListBox(), nullptr, TRUE);
        UpdateWindow(b->GetListBox());
        b->Refill();
        EXPECT_TRUE(Lines(b.get()).empty());
        a->AddMessage("fill 3", nullptr, 0);
    }
    ASSERT_EQ(1u, shared.size());
    EXPECT_EQ("  fill 3  ", shared[0]->strText);
    // The list holds plain pointers and does not free them. Both windows are gone, so its owner,
    // here the test, deletes what is left.
    for (CAlertMessage* p : shared) delete p;
}

TEST_F(AlertWndTest, SystemMessagesWindowAndTheQueueDrain)
{
    ShowSystemMessage(m_hOwner, "09:30:00: Market open");
    CAlertWnd* p = SystemMessageWindow();
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(2, p->GetKind());
    EXPECT_EQ(1, p->IsHotKeyMode());
    EXPECT_EQ("sysmsgwnd", *p->GetName());
    ASSERT_TRUE(Open(p));
    // Position 0 means that the caption starts with this text.
    EXPECT_EQ(0u, Text(p->GetWindow()).find("SYSTEM MESSAGES:--1 Items--"));

    // The queue is global, so leftovers from elsewhere would show up as extra lines.
    MsgQueueClear(&g_SysMsgQueue);
    for (const char* s : {"Halt IBM", "Resume IBM"}) MsgQueuePut(&g_SysMsgQueue, 31, static_cast<int>(strlen(s)), s);
    g_nWsTime = 93105;
    // The menu command empties the queue into the window, putting the time in front of each text:
    // 93105 becomes 09:31:05. Halt was queued first and therefore ends up below Resume.
    SendMessageA(p->GetWindow(), WM_COMMAND, IDM_ALW_SYSTEM_MSGS, 0);
    EXPECT_EQ(nullptr, MsgQueueGet(&g_SysMsgQueue));
    EXPECT_EQ((std::vector<std::string>{"  09:31:05: Resume IBM  ", "  09:31:05: Halt IBM  ", "  09:30:00: Market open  "}),
              Lines(p));
    FreeSystemMessageWindow();
    EXPECT_EQ(nullptr, SystemMessageWindow());
    EXPECT_EQ(872u, m_pDir->Read("sysmsgwnd.alw").size());
}

// The slots subclasses replace sit where the class's users expect them (two destructor slots
// under this compiler's ABI, so AddMessage is the third).
TEST(AlertWndSlots, SlotOrder)
{
    EXPECT_EQ(2, VirtualSlot(&CAlertWnd::AddMessage));
    EXPECT_EQ(12, VirtualSlot(&CAlertWnd::Show));
    EXPECT_EQ(34, VirtualSlot(&CAlertWnd::Hide));
    EXPECT_EQ(55, VirtualSlot(&CAlertWnd::Place));
    EXPECT_EQ(59, VirtualSlot(&CAlertWnd::SetFont));
    EXPECT_EQ(73, VirtualSlot(&CAlertWnd::OnMessage));
}

} // namespace
} // namespace kdtest
