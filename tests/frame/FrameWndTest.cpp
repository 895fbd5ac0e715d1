// The frame window in this process: menu commands against control notifications, commands for
// the active view, the open-view messages reaching the openers, and ShowViewOfType.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Process.h"
#include "TestViews.h"
#include "frame/Frame.h"
#include "frame/FrameStubs.h"
#include "frame/ZOrder.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"

namespace {

std::vector<std::pair<HWND, int>> g_opened; // (parent, kind) per opener call
// Notes the request and creates no window, so tests can count openings without real views.
HWND RecordOpener(HWND hParent, int nKind, void*) {
    g_opened.push_back({hParent, nKind});
    return nullptr;
}

std::vector<WPARAM> g_childCommands;
// Keeps the whole wParam of each command, then passes everything on, since an MDI child depends on
// DefMDIChildProcA for activation and sizing.
LRESULT CALLBACK ChildProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_COMMAND) g_childCommands.push_back(w);
    return DefMDIChildProcA(h, m, w, l);
}

std::vector<WPARAM> g_viewCommands;
LRESULT CALLBACK Level2Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_COMMAND) g_viewCommands.push_back(w);
    return DefViewProc(h, m, w, l);
}

// Gives each test a new frame window, with RecordOpener installed for the three view types the
// tests open. The frame, the MDI client and the recorded calls are globals, so SetUp fills or
// clears them and TearDown removes the openers before it destroys the frame.
class FrameWindow : public ::testing::Test {
protected:
    void SetUp() override {
        kdtest::StartKit();
        g_hInst = GetModuleHandleA(nullptr);
        g_Settings = StartupSettings();
        // SetUp runs for every test, but a window class stays registered for the life of the
        // process and a second registration of the same name fails.
        static bool bRegistered = false;
        if (!bRegistered) {
            ASSERT_TRUE(RegisterFrameClass(g_hInst));
            WNDCLASSA wc = {};
            wc.lpfnWndProc = ChildProc;
            wc.hInstance = g_hInst;
            wc.lpszClassName = "KdTestMdiChild";
            RegisterClassA(&wc);
            bRegistered = true;
        }
        g_hFrameWnd = CreateWindowA("kalder", "Kalderon", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                                    nullptr, g_hInst, nullptr);
        ASSERT_NE(g_hFrameWnd, nullptr);
        // The fixture never creates the client itself: creating the frame must have filled this
        // handle by the time CreateWindowA returns.
        ASSERT_NE(g_hMDIClient, nullptr);
        // Cleared after the frame exists, so nothing recorded while it was being created counts in
        // a test.
        g_opened.clear();
        g_childCommands.clear();
        g_viewCommands.clear();
        for (ViewType t : {41, 60, 10}) SetViewOpener(t, RecordOpener);
    }
    void TearDown() override {
        for (ViewType t : {41, 60, 10}) SetViewOpener(t, nullptr);
        DestroyWindow(g_hFrameWnd);
        g_hFrameWnd = g_hMDIClient = nullptr;
    }
    HWND Child() {
        MDICREATESTRUCTA mcs = {};
        mcs.szClass = "KdTestMdiChild";
        mcs.szTitle = "child";
        mcs.hOwner = g_hInst;
        mcs.x = mcs.y = mcs.cx = mcs.cy = CW_USEDEFAULT;
        return reinterpret_cast<HWND>(SendMessageA(g_hMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    }
};

TEST_F(FrameWindow, ControlNotificationIsNotAMenuCommand) {
    // A non-zero lParam marks WM_COMMAND as a control's notification. The same id 6909 is sent
    // both ways: first it must open nothing, then with lParam 0 it must open exactly one view.
    SendMessageA(g_hFrameWnd, WM_COMMAND, 6909, reinterpret_cast<LPARAM>(g_hMDIClient));
    EXPECT_TRUE(g_opened.empty());
    SendMessageA(g_hFrameWnd, WM_COMMAND, 6909, 0);
    ASSERT_EQ(g_opened.size(), 1u);
    EXPECT_EQ(g_opened[0].first, g_hMDIClient) << "openers get the MDI client as parent";
}

TEST_F(FrameWindow, UnknownCommandGoesToTheActiveViewOrNowhere) {
    SendMessageA(g_hFrameWnd, WM_COMMAND, 7777, 0); // no active view: nothing happens
    HWND hChild = Child();
    ASSERT_NE(hChild, nullptr);
    SendMessageA(g_hFrameWnd, WM_COMMAND, 7777, 0);
    ASSERT_EQ(g_childCommands.size(), 1u);
    EXPECT_EQ(g_childCommands[0], 7777u);
    // An MDI child is closed through its client, which keeps its own list of children and the
    // active one; a plain DestroyWindow would bypass that.
    SendMessageA(g_hMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hChild), 0);
}

TEST_F(FrameWindow, OpenViewMessagesReachTheOpenersWithTheirKind) {
    SendMessageA(g_hFrameWnd, 6880, 0, 0);
    SendMessageA(g_hFrameWnd, 9015, 0, 0);
    SendMessageA(g_hFrameWnd, 5914, 0, 0);
    ASSERT_EQ(g_opened.size(), 3u);
    // SendMessageA returns only after the frame has handled the message, so the entries stand in
    // sending order and index 1 belongs to 9015.
    EXPECT_EQ(g_opened[1].second, 3) << "9015 opens the Level II window of kind 3";
}

TEST_F(FrameWindow, InMdiModeCommand6307DoesNothingAndBackgroundIsLeftToTheClient) {
    RECT before, after;
    GetWindowRect(g_hFrameWnd, &before);
    SendMessageA(g_hFrameWnd, WM_COMMAND, 6307, 0);
    GetWindowRect(g_hFrameWnd, &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    // An answer of 1 tells the system that the background needs no further erasing.
    EXPECT_EQ(SendMessageA(g_hFrameWnd, WM_ERASEBKGND, 0, 0), 1);
}

TEST_F(FrameWindow, ShowViewOfTypeActivatesAnOpenLevelTwoOrAsksTheFrame) {
    EXPECT_EQ(ShowViewOfType(60, "MSFT"), 1);
    // RecordOpener made no window, so there is still no view of type 60 and the test has to build
    // one itself before the second call.
    ASSERT_EQ(g_opened.size(), 1u) << "none open: frame message 5183 opens one";
    kdtest::TestView v;
    v.hView = vwCreateView(g_hInst, 100, nullptr, Level2Proc, nullptr);
    v.hWnd = vwGetViewWindow(v.hView);
    tdViewSettingsRec set = {};
    // Files the window under type 60. After this the second ShowViewOfType must find it: the
    // opener count stays at 1 and the view receives a command instead.
    InitViewRecords(v.hWnd, v.hView, 60, &set);
    EXPECT_EQ(ShowViewOfType(60, "MSFT"), 1);
    EXPECT_EQ(g_opened.size(), 1u);
    ASSERT_FALSE(g_viewCommands.empty());
    // Only the last command is checked, and only its low word, which holds the command id.
    EXPECT_EQ(LOWORD(g_viewCommands.back()), 5025);
    KDZOrder(v.hWnd, WM_DESTROY, 0, 0);
    kdtest::DestroyView(v);
}

TEST_F(FrameWindow, QuitCommandPostsTheQuitMessage) {
    SendMessageA(g_hFrameWnd, WM_COMMAND, 1008, 0);
    MSG msg;
    bool bQuit = false;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) bQuit |= msg.message == WM_QUIT;
    EXPECT_TRUE(bQuit);
}

} // namespace

namespace {

std::string g_warningLines;
// Runs from the warning box's own message loop, because the test is blocked inside SendMessageA
// until the box is answered. It returns without acting until the box is visible, then stops the
// timer so that the box is answered once. The caption and both lines are joined with "|" for a
// single comparison.
VOID CALLBACK AnswerWarning(HWND, UINT, UINT_PTR id, DWORD) {
    HWND hBox = GetModalWindow();
    if (!hBox || !IsWindowVisible(hBox)) return;
    KillTimer(nullptr, id);
    char sz[256] = "";
    GetWindowTextA(hBox, sz, sizeof sz);
    g_warningLines = sz;
    GetDlgItemTextA(hBox, IDC_SYSMSG_LINE1, sz, sizeof sz);
    g_warningLines += std::string("|") + sz;
    GetDlgItemTextA(hBox, IDC_SYSMSG_LINE2, sz, sizeof sz);
    g_warningLines += std::string("|") + sz;
    PostMessageA(hBox, WM_COMMAND, IDOK, 0);
}

TEST_F(FrameWindow, ClosingWhileOrderMessagesAreAwaitedWarnsAndKeepsRunning) {
    kdtest::InstallDir dir;
    kdtest::CurrentDir cd(dir.Path());
    g_Host.hInstance = g_hInst;
    g_bOrderMsgsExpected = true;
    g_warningLines.clear();
    // Without a window the id argument is ignored and the system picks a new one, which reaches
    // the callback as its id. The timer must be set before WM_CLOSE, as the next call does not
    // return while the box is open.
    SetTimer(nullptr, 0, 50, AnswerWarning);
    EXPECT_EQ(SendMessageA(g_hFrameWnd, WM_CLOSE, 0, 0), 0);
    g_bOrderMsgsExpected = false;
    g_Host = ToolkitHost();
    EXPECT_TRUE(IsWindow(g_hFrameWnd));
    EXPECT_FALSE(g_bClosing);
    EXPECT_EQ(g_warningLines,
              "Warning|One or More Order Messages Pending From Server|Abort Connect to Receive Latest Order "
              "Information");
    std::string log = dir.ReadEventLogs();
    EXPECT_NE(log.find(" | One or More Order Messages Pending From Server:"), std::string::npos) << log;
    EXPECT_NE(log.find(" | Selected Dont Exit:"), std::string::npos) << log;
}

} // namespace
