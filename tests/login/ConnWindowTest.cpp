// The connection window on its own: where its controls stand when it opens, its statistics
// fields, the keys and shared commands it hands to the frame, Exit, and the reconnect presses
// that reuse the last Connect's addresses.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "LoginTestUtil.h"
#include "charts/HistoryFiles.h"
#include "links/ConnWindow.h"
#include "links/ConPort.h"
#include "links/LinkDispatch.h"
#include "links/LinkHost.h"
#include "links/LinkNeighbours.h"
#include "links/LoginAccount.h"
#include "links/LoginSequence.h"
#include "links/PeerLink.h"
#include "support/WinTest.h"
#include "toolkit/VovoButton.h"

using namespace kdtest;

namespace {

struct ServiceCall {
    HWND hWnd;
    UINT uMsg;
    WPARAM wParam;
};
std::vector<ServiceCall> s_calls;
std::vector<std::string> s_uploads;
WPARAM s_takenKey; // the key the fake frame takes as a hot key

void FakeFrame(int nEvent, int, const void* pData)
{
    if (nEvent == LE_UPLOAD_FILE && pData)
        s_uploads.push_back(static_cast<const char*>(pData));
    if (nEvent != LE_VIEW_SERVICE || !pData)
        return;
    LinkViewCall* c = static_cast<LinkViewCall*>(const_cast<void*>(pData));
    s_calls.push_back({c->hWnd, c->uMsg, c->wParam});
    c->bHandled = c->uMsg == WM_KEYDOWN && c->wParam == s_takenKey;
}
const LinkHost kFakeFrame = {FakeFrame, nullptr};

// Window messages only: the socket layer is not ticked, so no connect attempt runs.
void PumpWindowMessages() { kdtest::PumpPending(); }

class ConnWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartLinkLayer();
        RecordBoxes();
        Boxes().clear();
        s_calls.clear();
        s_uploads.clear();
        m_hWnd = CreateConnectionWindowView(GetModuleHandleA(nullptr), TestMdiClient());
        ASSERT_NE(nullptr, m_hWnd);
        ShowWindow(m_hWnd, SW_SHOW);
    }
    void TearDown() override
    {
        AbortAllConnections(1);
        RunUntil([] { return false; }, 200);
        SetLinkHost(nullptr);
    }
    RECT ControlRect(int nId)
    {
        RECT rc = {};
        HWND h = GetDlgItem(m_hWnd, nId);
        GetWindowRect(h, &rc);
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }
    std::string Text(int nId)
    {
        char sz[128] = "";
        GetDlgItemTextA(m_hWnd, nId, sz, sizeof(sz));
        return sz;
    }
    HWND m_hWnd = nullptr;
    InstallDir m_dir;
};

} // namespace

TEST_F(ConnWindow, ControlsStandAtTheirPixelPlaces)
{
    struct Case {
        int nId, x, y, cx, cy; // cx, cy 0: not checked
    };
    const Case cases[] = {
        {IDC_CW_LOGO, 33, 17, 390, 97},      {IDC_CW_USER, 131, 134, 78, 0},
        {IDC_CW_ACCOUNT, 131, 227, 78, 0},   {IDC_CW_CONNECT, 294, 133, 108, 24},
        {IDC_CW_ABORT, 294, 165, 108, 24},   {IDC_CW_DIRECT, 227, 208, 0, 0},
        {IDC_CW_DIRECT_FAILOVER, 227, 229, 0, 0}, {IDC_CW_MORE, 385, 201, 28, 21},
        {IDC_CW_HOST, 103, 268, 110, 0},     {IDC_CW_LINEID, 103, 331, 35, 0},
        {IDC_CW_GATEWAY, 103, 352, 110, 0},  {IDC_CW_PROXY_ADDR, 322, 268, 0, 0},
        {IDC_CW_STATUS, 15, 375, 392, 16},   {IDC_CW_BYTES_IN, 127, 398, 0, 0},
        {IDC_CW_ACC_STATS, 127, 476, 0, 0},  {IDC_CW_COMPRESSION, 336, 476, 0, 0},
        {IDC_CW_TEXT5580, 336, 246, 0, 0},   {12001, 38, 134, 0, 0},
        {12016, 17, 476, 0, 0},              {12020, 239, 476, 0, 0},
    };
    for (const Case& c : cases) {
        RECT rc = ControlRect(c.nId);
        EXPECT_EQ(c.x, rc.left) << c.nId;
        EXPECT_EQ(c.y, rc.top) << c.nId;
        if (c.cx) {
            EXPECT_EQ(c.cx, rc.right - rc.left) << c.nId;
        }
        if (c.cy) {
            EXPECT_EQ(c.cy, rc.bottom - rc.top) << c.nId;
        }
    }
    // Connect and Abort carry their icons.
    for (int nId : {IDC_CW_CONNECT, IDC_CW_ABORT})
        EXPECT_NE(0, SendMessageA(GetDlgItem(m_hWnd, nId), VBM_GETICON, 0, 0)) << nId;
    // The whole statistics block is inside the window as it opens.
    RECT rcClient;
    GetClientRect(m_hWnd, &rcClient);
    EXPECT_GE(rcClient.bottom, ControlRect(IDC_CW_COMPRESSION).bottom);
}

TEST_F(ConnWindow, StatisticsFieldsShowTheirFigures)
{
    ConnWndShowTraffic(12, 345, 6789, 3);
    EXPECT_EQ("12", Text(IDC_CW_MESSAGES));
    EXPECT_EQ("345", Text(IDC_CW_AVG_IN));
    EXPECT_EQ("6789", Text(IDC_CW_BYTES_IN));
    EXPECT_EQ("3", Text(IDC_CW_ACC_STATS));
    ConnWndShowCompression(250);
    EXPECT_EQ("250", Text(IDC_CW_COMPRESSION));
    // The two counters are shown when they change, by the link work of the frame timer.
    ConnWndState* w = GetConnWndState();
    w->nCounterA = 7;
    w->nCounterB = 2;
    ConnectionTick();
    EXPECT_EQ("7", Text(IDC_CW_OPEN_QUOTES));
    EXPECT_EQ("2", Text(IDC_CW_LEVEL2));
    SetDlgItemTextA(m_hWnd, IDC_CW_OPEN_QUOTES, "x");
    ConnectionTick(); // unchanged: not written again
    EXPECT_EQ("x", Text(IDC_CW_OPEN_QUOTES));
    w->nCounterA = w->nCounterB = 0;
    ConnectionTick();
}

TEST_F(ConnWindow, KeysAndSharedCommandsGoToTheFrameFirst)
{
    SetLinkHost(&kFakeFrame);
    s_takenKey = VK_F5;
    SendMessageA(m_hWnd, WM_KEYDOWN, VK_F5, 0);
    SendMessageA(m_hWnd, WM_KEYDOWN, 'A', 0);
    for (int nId : {2018, 2028, 5092, 14483, 14484, static_cast<int>(IDC_CW_PRINT)})
        SendMessageA(m_hWnd, WM_COMMAND, nId, 0);
    SendMessageA(m_hWnd, WM_COMMAND, IDC_CW_DIRECT, 0); // the window's own: not handed on
    const ServiceCall want[] = {{m_hWnd, WM_KEYDOWN, VK_F5}, {m_hWnd, WM_KEYDOWN, 'A'},
                                {m_hWnd, WM_COMMAND, 2018},  {m_hWnd, WM_COMMAND, 2028},
                                {m_hWnd, WM_COMMAND, 5092},  {m_hWnd, WM_COMMAND, 14483},
                                {m_hWnd, WM_COMMAND, 14484}, {m_hWnd, WM_COMMAND, IDC_CW_PRINT}};
    ASSERT_EQ(sizeof(want) / sizeof(want[0]), s_calls.size());
    for (size_t i = 0; i < s_calls.size(); ++i) {
        EXPECT_EQ(want[i].hWnd, s_calls[i].hWnd) << i;
        EXPECT_EQ(want[i].uMsg, s_calls[i].uMsg) << i;
        EXPECT_EQ(want[i].wParam, s_calls[i].wParam) << i;
    }
}

TEST_F(ConnWindow, ExitWithoutAFrameClosesTheWindow)
{
    ASSERT_EQ(nullptr, g_hLoginFrame);
    SendMessageA(m_hWnd, WM_COMMAND, IDC_CW_EXIT, 0);
    EXPECT_FALSE(IsWindow(m_hWnd));
    EXPECT_EQ(nullptr, GetConnectionWindow());
}

TEST_F(ConnWindow, AbortEndsTheLoginAccountsRights)
{
    SetLoginAccountRights((1u << 31) | (1u << 26));
    ASSERT_EQ(1, PairsRight);
    ASSERT_EQ(1, SpindrelRight);
    SendMessageA(m_hWnd, WM_COMMAND, IDC_CW_ABORT, 1);
    EXPECT_EQ(0, PairsRight);
    EXPECT_EQ(0, SpindrelRight);
}

TEST_F(ConnWindow, ReconnectPressesReuseTheLastConnectsAddressesUntilAbort)
{
    // Nothing listens on the directory port 3551 here: the connect itself does not matter,
    // only which directory the press builds.
    SetDlgItemTextA(m_hWnd, IDC_CW_USER, "trader1");
    SetDlgItemTextA(m_hWnd, IDC_CW_PASSWORD, "Secret1");
    SetDlgItemTextA(m_hWnd, IDC_CW_DOMAIN, "DOM");
    SetDlgItemTextA(m_hWnd, IDC_CW_INET_DNS, "127.0.0.1");
    SendMessageA(m_hWnd, WM_COMMAND, IDC_CW_CONNECT, 0);
    EXPECT_EQ("AUTO", Text(IDC_CW_INET_DNS)); // what was typed serves the connects of this session
    EXPECT_STREQ("127.0.0.1", g_ConPort[CON_DNS].aszHosts[0]);
    EXPECT_STREQ("127.0.0.1", GetConnWndState()->szSavedServer);

    strcpy(g_ConPort[CON_DNS].aszHosts[0], "0.0.0.0");
    PressConnectButton();
    PumpWindowMessages();
    EXPECT_STREQ("127.0.0.1", g_ConPort[CON_DNS].aszHosts[0]);
    EXPECT_TRUE(Boxes().empty());

    // The trader's Abort ends the session: a later press has only the fields, and no
    // directory file is there.
    SendMessageA(m_hWnd, WM_COMMAND, IDC_CW_ABORT, 1);
    EXPECT_STREQ("", GetConnWndState()->szSavedServer);
    PressConnectButton();
    PumpWindowMessages();
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_EQ("Error|No DNS Entries found. Please Enter DNS Entry Manually", Boxes()[0]);
}

TEST_F(ConnWindow, ADemoDomainShowsOnTheBackgroundUntilTheNextOtherLogin)
{
    HWND hClient = TestMdiClient();
    LONG_PTR before = GetClassLongPtrA(hClient, GCLP_HBRBACKGROUND);
    struct Case {
        const char* pszDomain;
        bool bDemoBrush;
    };
    const Case cases[] = {{"DEMO1", true}, {"XDEMOQJT", true}, {"DOM", false}, {"DOM", false}};
    for (const Case& c : cases) {
        SetDlgItemTextA(m_hWnd, IDC_CW_USER, "trader1");
        SetDlgItemTextA(m_hWnd, IDC_CW_PASSWORD, "Secret1");
        SetDlgItemTextA(m_hWnd, IDC_CW_DOMAIN, c.pszDomain);
        SetDlgItemTextA(m_hWnd, IDC_CW_INET_DNS, "127.0.0.1");
        SendMessageA(m_hWnd, WM_COMMAND, IDC_CW_CONNECT, 0);
        LONG_PTR now = GetClassLongPtrA(hClient, GCLP_HBRBACKGROUND);
        if (c.bDemoBrush) {
            EXPECT_EQ(reinterpret_cast<LONG_PTR>(GetSysColorBrush(2)), now) << c.pszDomain;
        } else {
            EXPECT_EQ(before, now) << c.pszDomain;
        }
        AbortAllConnections(1);
    }
}

TEST_F(ConnWindow, AFinishedDiagnosticsRunSendsItsReportWhenThereIsOne)
{
    SetLinkHost(&kFakeFrame);
    SendMessageA(m_hWnd, UM_CONNDIAG_DONE, 0, 0);
    EXPECT_TRUE(s_uploads.empty());
    ASSERT_TRUE(m_dir.Write("conndiag.txt", "probe lines\r\n"));
    SendMessageA(m_hWnd, UM_CONNDIAG_DONE, 0, 0);
    ASSERT_EQ(1u, s_uploads.size());
    EXPECT_EQ("conndiag.txt", s_uploads[0]);
}

namespace {

// The history files as the frame keeps them: closed on the link layer's word, and whether
// "US1.VFM" and "TOS.VFM" were still there at each word.
std::vector<std::string> s_historyEvents;
void HistoryFrame(int nEvent, int, const void*)
{
    bool bUs1 = GetFileAttributesA("US1.VFM") != INVALID_FILE_ATTRIBUTES;
    bool bTos = GetFileAttributesA("TOS.VFM") != INVALID_FILE_ATTRIBUTES;
    std::string files = std::string(bUs1 ? " US1" : "") + (bTos ? " TOS" : "");
    if (nEvent == LE_HISTORY_FILES_CLOSE) {
        CloseHistoryDbs();
        s_historyEvents.push_back("close" + files);
    } else if (nEvent == LE_HISTORY_FILES_DELETED) {
        s_historyEvents.push_back("deleted" + files);
    }
}
const LinkHost kHistoryFrame = {HistoryFrame, nullptr};

} // namespace

TEST_F(ConnWindow, ConnectClosesTheHistoryFilesBeforeDeletingThem)
{
    SetLinkHost(&kHistoryFrame);
    for (int nPath = 0; nPath < 2; ++nPath) {
        s_historyEvents.clear();
        ASSERT_NE(nullptr, OpenHistoryDb("IBM.US1"));
        ASSERT_NE(nullptr, OpenHistoryDb("TOS.VFM"));
        if (nPath == 0) {
            LoadLoginIntoWindow(m_hWnd); // the window's opening resets the market data
        } else {
            SetDlgItemTextA(m_hWnd, IDC_CW_USER, "trader1");
            SetDlgItemTextA(m_hWnd, IDC_CW_PASSWORD, "Secret1");
            SetDlgItemTextA(m_hWnd, IDC_CW_DOMAIN, "DOM");
            SetDlgItemTextA(m_hWnd, IDC_CW_INET_DNS, "127.0.0.1");
            SendMessageA(m_hWnd, WM_COMMAND, IDC_CW_CONNECT, 0);
            AbortAllConnections(1);
        }
        std::vector<std::string> want = {"close US1 TOS", nPath == 0 ? "deleted" : "deleted TOS"};
        EXPECT_EQ(want, s_historyEvents) << (nPath == 0 ? "open" : "Connect");
        EXPECT_EQ(0, OpenHistoryDbCount());
        EXPECT_FALSE(m_dir.Exists("US1.VFM"));
        // The next open makes the store anew.
        ASSERT_NE(nullptr, OpenHistoryDb("IBM.US1"));
        EXPECT_EQ((size_t)VFM_NEW_FILE_BYTES, m_dir.Read("US1.VFM").size());
        CloseHistoryDbs();
    }
}

// The status line names the host and the port the slot's socket went to.
TEST_F(ConnWindow, TheStatusLineNamesTheSlotsHostAndPort)
{
    // A program version whose login state step sends nothing: only the window's lines change.
    const int nVersion = g_LoginProgram.nVersionSetting;
    const unsigned short wPort = g_ConPort[CON_FEED].wServerPort;
    g_LoginProgram.nVersionSetting = 1;
    g_ConPort[CON_FEED].wServerPort = 41234;
    ConnectStep(CON_FEED, "127.0.0.1", 1);
    g_ConPort[CON_FEED].wServerPort = wPort;
    g_LoginProgram.nVersionSetting = nVersion;
    EXPECT_EQ("Connected to 127.0.0.1 on port 41234", Text(IDC_CW_STATUS));
}
