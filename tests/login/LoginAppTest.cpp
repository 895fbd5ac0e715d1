// kalder.exe as a person uses it: the connection window comes up at start, the user types a
// user name and password and presses Connect, and the status line shows the login.
#include <gtest/gtest.h>

#include <winsock2.h>
#include <windows.h>

#include <string.h>

#include <string>

#include "support/Process.h"
#include "links/PeerLink.h"

namespace {

struct WindowQuery {
    DWORD dwPid;
    const char* pszClass;   // null: any
    const char* pszCaption; // null: any
    HWND h;
};

BOOL CALLBACK MatchWindow(HWND hWnd, LPARAM lParam)
{
    WindowQuery* q = reinterpret_cast<WindowQuery*>(lParam);
    DWORD dwPid = 0;
    GetWindowThreadProcessId(hWnd, &dwPid);
    char sz[64], szText[128];
    GetClassNameA(hWnd, sz, sizeof(sz));
    GetWindowTextA(hWnd, szText, sizeof(szText));
    if (dwPid == q->dwPid && IsWindowVisible(hWnd) && (!q->pszClass || strcmp(sz, q->pszClass) == 0) &&
        (!q->pszCaption || strcmp(szText, q->pszCaption) == 0)) {
        q->h = hWnd;
        return FALSE;
    }
    return TRUE;
}

HWND WaitForWindow(DWORD dwPid, const char* pszClass, const char* pszCaption, DWORD dwMs)
{
    WindowQuery q = {dwPid, pszClass, pszCaption, nullptr};
    for (DWORD t0 = GetTickCount(); !q.h && GetTickCount() - t0 < dwMs; Sleep(100))
        EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&q));
    return q.h;
}

struct ChildQuery {
    int nId;
    HWND h;
};

BOOL CALLBACK MatchChild(HWND hWnd, LPARAM lParam)
{
    ChildQuery* q = reinterpret_cast<ChildQuery*>(lParam);
    if (GetDlgCtrlID(hWnd) == q->nId) {
        q->h = hWnd;
        return FALSE;
    }
    return TRUE;
}

HWND FindChildById(HWND hParent, int nId)
{
    ChildQuery q = {nId, nullptr};
    EnumChildWindows(hParent, MatchChild, reinterpret_cast<LPARAM>(&q));
    return q.h;
}

struct ListQuery {
    DWORD dwPid;
    std::string* pOut;
};

BOOL CALLBACK ListWindow(HWND hWnd, LPARAM lParam)
{
    ListQuery* q = reinterpret_cast<ListQuery*>(lParam);
    DWORD dwPid = 0;
    GetWindowThreadProcessId(hWnd, &dwPid);
    if (dwPid != q->dwPid || !IsWindowVisible(hWnd))
        return TRUE;
    char szClass[64], szText[128];
    GetClassNameA(hWnd, szClass, sizeof(szClass));
    GetWindowTextA(hWnd, szText, sizeof(szText));
    *q->pOut += std::string(szClass) + " '" + szText + "'; ";
    return TRUE;
}

// The visible top-level windows of a process, for a failure's message.
std::string ListWindows(DWORD dwPid)
{
    std::string s;
    ListQuery q = {dwPid, &s};
    EnumWindows(ListWindow, reinterpret_cast<LPARAM>(&q));
    return s;
}

std::string TextOf(HWND h)
{
    char sz[256] = "";
    if (h)
        SendMessageTimeoutA(h, WM_GETTEXT, sizeof(sz), reinterpret_cast<LPARAM>(sz), SMTO_ABORTIFHUNG, 5000, nullptr);
    return sz;
}

bool WaitForText(HWND h, const std::string& want, DWORD dwMs)
{
    for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < dwMs; Sleep(200))
        if (TextOf(h) == want)
            return true;
    return false;
}

} // namespace

TEST(LoginApp, TypeUserAndPasswordPressConnectAndTheStatusLineShowsTheLogin)
{
    WSADATA wsa;
    WSAStartup(MAKEWORD(2, 2), &wsa);
    kdtest::PeerControl peer;
    ASSERT_TRUE(kdtest::PeerAnswersEverywhere(peer));
    ASSERT_TRUE(peer.Ok("login reset"));
    ASSERT_TRUE(peer.Ok("login user trader1 Secret1"));

    kdtest::InstallDir dir;
    ASSERT_TRUE(kdtest::InstallProgram(dir.Path()));
    const char* pSrc = getenv("KD_SOURCE_DIR");
    std::string src = std::string("Z:") + (pSrc ? pSrc : ".");
    ASSERT_TRUE(dir.Write("links.cfg", dir.Read("links.cfg") + "des3keyfile=" + src + "/tests/peers/des3test.key\ntlscafile=" +
                                               kdtest::PeerDir() + "/test-ca.pem\n"));
    ASSERT_TRUE(dir.Write("DNSNEW.CFG", "2,0,:0;127.0.0.1:" + std::to_string(kdtest::PeerPort("des3")) + "\n"));

    kdtest::Process app;
    ASSERT_TRUE(app.Start(dir.Path() + "\\kalder.exe", dir.Path()));
    HWND hFrame = WaitForWindow(app.Id(), "kalder", nullptr, 120000);
    ASSERT_NE(nullptr, hFrame);
    HWND hConn = nullptr;
    for (DWORD t0 = GetTickCount(); !hConn && GetTickCount() - t0 < 60000; Sleep(200)) {
        HWND hPwd = FindChildById(hFrame, 5329);
        hConn = hPwd ? GetParent(hPwd) : nullptr;
        if (hConn && !GetDlgItem(hConn, 5329))
            hConn = nullptr;
    }
    ASSERT_NE(nullptr, hConn) << "the connection window is open at start";
    EXPECT_TRUE(IsWindowVisible(hConn));
    HWND hStatus = FindChildById(hFrame, 6243);
    ASSERT_NE(nullptr, hStatus) << "the status line is docked in the frame";
    EXPECT_TRUE(WaitForText(hStatus, "Offline", 20000));
    {
        // The status line is docked along the bottom of the frame's client, below the MDI client,
        // whether the frame is maximised (as it starts) or not, and nothing covers it.
        HWND hBar = GetParent(hStatus);
        HWND hMdi = FindWindowExA(hFrame, nullptr, "MDIClient", nullptr);
        ASSERT_NE(nullptr, hMdi);
        struct Case {
            int nShow, x, y, cx, cy; // cx 0: as it is
        };
        const Case cases[] = {{SW_SHOWMAXIMIZED, 0, 0, 0, 0}, {SW_RESTORE, 40, 30, 800, 600},
                              {SW_RESTORE, 0, 0, 200, 400}, {SW_SHOWMAXIMIZED, 0, 0, 0, 0}};
        for (const Case& c : cases) {
            SendMessageTimeoutA(hFrame, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
            ShowWindow(hFrame, c.nShow);
            if (c.cx)
                SetWindowPos(hFrame, nullptr, c.x, c.y, c.cx, c.cy, SWP_NOZORDER | SWP_NOACTIVATE);
            SendMessageTimeoutA(hFrame, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
            RECT rBar = {}, rFrame = {}, rMdi = {};
            GetWindowRect(hBar, &rBar);
            GetClientRect(hFrame, &rFrame);
            MapWindowPoints(hFrame, nullptr, reinterpret_cast<POINT*>(&rFrame), 2);
            GetWindowRect(hMdi, &rMdi);
            std::string where = "show " + std::to_string(c.nShow) + " size " + std::to_string(c.cx) + ": bar " +
                                std::to_string(rBar.left) + "," + std::to_string(rBar.top) + "," +
                                std::to_string(rBar.right) + "," + std::to_string(rBar.bottom) + " client " +
                                std::to_string(rFrame.left) + "," + std::to_string(rFrame.top) + "," +
                                std::to_string(rFrame.right) + "," + std::to_string(rFrame.bottom) + " mdi bottom " +
                                std::to_string(rMdi.bottom);
            EXPECT_TRUE(IsWindowVisible(hBar)) << where;
            EXPECT_EQ(rFrame.bottom, rBar.bottom) << where;
            EXPECT_EQ(rFrame.left, rBar.left) << where;
            EXPECT_EQ(rFrame.right, rBar.right) << where;
            EXPECT_GT(rBar.bottom - rBar.top, 10) << where;
            EXPECT_LE(rMdi.bottom, rBar.top) << where;
            // What is seen at the first pane's middle is the status line.
            RECT rPane = {};
            GetWindowRect(hStatus, &rPane);
            POINT pt = {(rPane.left + rPane.right) / 2, (rPane.top + rPane.bottom) / 2};
            HWND hAt = WindowFromPoint(pt);
            EXPECT_TRUE(hAt == hStatus || hAt == hBar) << where;
        }
    }

    SendMessageA(GetDlgItem(hConn, 5328), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("trader1"));
    SendMessageA(GetDlgItem(hConn, 5329), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Secret1"));
    SendMessageA(GetDlgItem(hConn, 159), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("DOM"));
    // Connect is the program's shaded button: pressed and released by the mouse, it clicks.
    HWND hConnect = GetDlgItem(hConn, 1);
    ASSERT_NE(nullptr, hConnect);
    char szClass[32] = "";
    GetClassNameA(hConnect, szClass, sizeof szClass);
    EXPECT_STREQ(szClass, "VOVOButton32");
    RECT rcConnect = {};
    GetClientRect(hConnect, &rcConnect);
    LPARAM lMid = MAKELPARAM(rcConnect.right / 2, rcConnect.bottom / 2);
    PostMessageA(hConnect, WM_LBUTTONDOWN, MK_LBUTTON, lMid);
    PostMessageA(hConnect, WM_LBUTTONUP, 0, lMid);

    EXPECT_TRUE(WaitForText(FindChildById(hFrame, 6246), "trader1 DOM", 120000));
    EXPECT_TRUE(WaitForText(hStatus, "Logged In...", 30000));
    EXPECT_GE(peer.Number("login count 962"), 1);
    EXPECT_GE(peer.Number("login count 10"), 1);
    std::string file = dir.Read("loginrt.tab");
    EXPECT_EQ(360u, file.size());
    EXPECT_EQ(std::string::npos, file.find("Secret1"));
    EXPECT_EQ(std::string::npos, dir.ReadEventLogs().find("Secret1"));

    PostMessageA(hFrame, WM_CLOSE, 0, 0);
    HWND hExit = WaitForWindow(app.Id(), nullptr, "Save Layout", 60000);
    ASSERT_NE(nullptr, hExit) << ListWindows(app.Id());
    PostMessageA(hExit, WM_COMMAND, 122, 0);
    DWORD dwCode = 1;
    EXPECT_TRUE(app.WaitForExit(120000, &dwCode));
    peer.Do("login reset");
}
