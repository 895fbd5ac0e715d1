// The developer and support tools as support staff meet them: the host-bound settings files, the
// login's grant and the menus it opens, the Developer's Menu by typed values, the Debug Log, the
// recording file, the message tap with a monitor window, and the stress driver.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <winsock2.h>

#include "support/MemCanvas.h"
#include "support/ModalScript.h"
#include "support/Process.h"
#include "support/WinTest.h"
#include "feed/Feed.h"
#include "frame/DevStress.h"
#include "frame/DevTools.h"
#include "frame/ViewRegistry.h"
#include "frame/Frame.h"
#include "frame/FrameUpload.h"
#include "links/ConPort.h"
#include "links/ConnMgr.h"
#include "links/LinkHost.h"
#include "links/LoginRecord.h"
#include "links/PeerLink.h"
#include "links/LinkDispatch.h"
#include "links/LinkNeighbours.h"
#include "links/LoginSequence.h"
#include "toolkit/MsgBox.h"
#include "../../resources/devtools_ids.h"

using namespace kdtest;

namespace {

std::string Host() {
    char sz[64] = {};
    EXPECT_TRUE(GetSecurityHostName(sz, sizeof sz));
    return sz;
}

std::string DevFileFor(const std::string& host, const DeveloperSettings& d) { return BuildSecurityFile(&d, host.c_str()); }

// The server peer for one test, on a started link layer: every listener answering, its logins
// reset, the users given known with the password "Secret1". Null when the peer is not running.
std::unique_ptr<PeerControl> PeerForTest(const std::vector<std::string>& users = {}) {
    StartLinkLayer();
    if (!PeerPort("plain")) return nullptr;
    std::unique_ptr<PeerControl> p(new PeerControl);
    EXPECT_TRUE(PeerAnswersEverywhere(*p));
    EXPECT_TRUE(p->Ok("login reset"));
    for (const std::string& u : users) EXPECT_TRUE(p->Ok("login user " + u + " Secret1"));
    return p;
}

// The login record of a directory login as the user (password "Secret1", domain "DOM"); the
// record it replaced comes back at the end of the scope.
class LoginAs {
public:
    explicit LoginAs(const char* pszUser) : m_saved(g_LoginRec) { Set(pszUser); }
    ~LoginAs() { g_LoginRec = m_saved; }
    void Set(const char* pszUser) {
        lstrcpynA(g_LoginRec.UserName, pszUser, sizeof g_LoginRec.UserName);
        lstrcpynA(g_LoginRec.Password, "Secret1", sizeof g_LoginRec.Password);
        lstrcpynA(g_LoginRec.Domain, "DOM", sizeof g_LoginRec.Domain);
    }

private:
    tdLoginRec m_saved;
};

// Every test starts without a grant, with cleared blocks and its own installation.
class DevTools : public ::testing::Test {
 protected:
    void SetUp() override {
        g_pfnToolAccess = SetToolAccess;
        SetToolAccess(false);
        CloseRecordingFile();
    }
    void TearDown() override {
        SetToolAccess(false);
        ShowDebugLog(false, nullptr);
        CloseRecordingFile();
        g_bStressMode = false;
    }
    InstallDir dir;
};

TEST_F(DevTools, BlockRoundTripsAtItsOffsetsThroughBothFiles) {
    SetToolAccess(true);
    CreateDeveloperFile();
    CreateSupportFile();
    ASSERT_TRUE(dir.Exists(kDeveloperFile));
    ASSERT_EQ(dir.Read(kDeveloperFile).size(), 10240u);
    ASSERT_EQ(dir.Read(kSupportFile).size(), 10240u);
    ASSERT_TRUE(LoadDeveloperSettings());
    g_DevSettings.bFlagsA = DEVA_RECORDING | DEVA_RECORD_FEED;
    strcpy(g_DevSettings.szFeedOverrideIp, "10.1.2.3");
    g_DevSettings.nFeedOverridePort = 7001;
    strcpy(g_DevSettings.szDebugCodes, "5,12");
    g_DevSettings.nBeepInterval = 64;
    strcpy(g_DevSettings.szDefaultGateway, "gw.example");
    SaveDeveloperSettings();
    g_SupSettings.bFlags |= SUP_DELETE_STUCK_QUOTES;
    SaveSupportSettings();

    std::string bytes = dir.Read(kDeveloperFile);
    ASSERT_EQ(bytes.size(), 10240u);
    const char* b = bytes.data() + 3903;
    int32_t n;
    memcpy(&n, b, 4);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(static_cast<uint8_t>(b[4]), DEVA_RECORDING | DEVA_RECORD_FEED);
    EXPECT_STREQ(b + 80, "10.1.2.3");
    memcpy(&n, b + 112, 4);
    EXPECT_EQ(n, 7001);
    EXPECT_STREQ(b + 412, "5,12");
    memcpy(&n, b + 732, 4);
    EXPECT_EQ(n, 64);
    EXPECT_STREQ(b + 752, "gw.example");
    EXPECT_EQ(dir.Read(kSupportFile)[3903 + 4] & SUP_DELETE_STUCK_QUOTES, SUP_DELETE_STUCK_QUOTES);

    memset(&g_DevSettings, 0, sizeof g_DevSettings);
    ASSERT_TRUE(LoadDeveloperSettings());
    EXPECT_EQ(g_DevSettings.nFeedOverridePort, 7001);
    EXPECT_STREQ(g_DevSettings.szDefaultGateway, "gw.example");
    ASSERT_TRUE(LoadSupportSettings());
    EXPECT_TRUE(g_SupSettings.bFlags & SUP_DELETE_STUCK_QUOTES);
}

TEST_F(DevTools, FilesOfOtherHostsDoNotLoad) {
    DeveloperSettings d = {};
    d.nVersion = 1;
    d.bFlagsA = DEVA_MENU_ON_STARTUP;
    d.nBeepInterval = 99;
    const std::string host = Host();
    struct Case {
        const char* what;
        std::string name;
    } cases[] = {{"another computer", "OTHERBOX"},
                 {"a longer name that begins with this one", host + "X"},
                 {"a name this one begins with", host.substr(0, host.size() - 1)},
                 {"this computer in other case", std::string(1, static_cast<char>(host[0] ^ 0x20)) + host.substr(1)}};
    for (const Case& c : cases) {
        if (c.name.empty() || c.name == host) continue;
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(dir.Write(kDeveloperFile, DevFileFor(c.name, d)));
        EXPECT_FALSE(LoadDeveloperSettings());
        EXPECT_EQ(g_DevSettings.nBeepInterval, 0);
        EXPECT_EQ(g_DevSettings.bFlagsA, 0);
        EXPECT_EQ(g_DevSettings.nVersion, 1);
    }
    // A short file and a missing one do not load either; this host's does.
    ASSERT_TRUE(dir.Write(kDeveloperFile, DevFileFor(host, d).substr(0, 10239)));
    EXPECT_FALSE(LoadDeveloperSettings());
    DeleteFileA(kDeveloperFile);
    EXPECT_FALSE(LoadDeveloperSettings());
    ASSERT_TRUE(dir.Write(kDeveloperFile, DevFileFor(host, d)));
    EXPECT_TRUE(LoadDeveloperSettings());
    EXPECT_EQ(g_DevSettings.nBeepInterval, 99);
}

TEST_F(DevTools, AccessBitsNeverComeFromAFile) {
    DeveloperSettings d = {};
    d.bFlagsB = DEVB_DEVELOPER_ACCESS | DEVB_REALTIME_VIEWING;
    SupportSettings s = {};
    s.bFlags = SUP_SUPPORT_ACCESS | SUP_OVERRIDE_DEMOX;
    ASSERT_TRUE(dir.Write(kDeveloperFile, BuildSecurityFile(&d, Host().c_str())));
    ASSERT_TRUE(dir.Write(kSupportFile, BuildSecurityFile(&s, Host().c_str())));
    ASSERT_TRUE(LoadDeveloperSettings());
    ASSERT_TRUE(LoadSupportSettings());
    EXPECT_EQ(g_DevSettings.bFlagsB, DEVB_REALTIME_VIEWING);
    EXPECT_EQ(g_SupSettings.bFlags, SUP_OVERRIDE_DEMOX);
    EXPECT_FALSE(DeveloperAccess());
    ShowDeveloperMenu();
    ShowSupportMenu();
    EXPECT_EQ(DeveloperMenuWindow(), nullptr);
    EXPECT_EQ(SupportMenuWindow(), nullptr);

    // With the grant the bits are set in memory but saved as 0.
    SetToolAccess(true);
    ASSERT_TRUE(LoadDeveloperSettings());
    EXPECT_TRUE(g_DevSettings.bFlagsB & DEVB_DEVELOPER_ACCESS);
    SaveDeveloperSettings();
    SaveSupportSettings();
    EXPECT_EQ(dir.Read(kDeveloperFile)[3903 + 5] & DEVB_DEVELOPER_ACCESS, 0);
    EXPECT_EQ(dir.Read(kSupportFile)[3903 + 4] & SUP_SUPPORT_ACCESS, 0);
}

TEST_F(DevTools, AFailedSaveKeepsTheOldFile) {
    SetToolAccess(true);
    CreateDeveloperFile();
    ASSERT_TRUE(LoadDeveloperSettings());
    g_DevSettings.nBeepInterval = 10;
    SaveDeveloperSettings();
    const std::string before = dir.Read(kDeveloperFile);
    SetFileAttributesA(kDeveloperFile, FILE_ATTRIBUTE_READONLY);
    g_DevSettings.nBeepInterval = 20;
    SaveDeveloperSettings();
    EXPECT_EQ(g_DevSettings.nBeepInterval, 20); // the block stays as entered
    SetFileAttributesA(kDeveloperFile, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(dir.Read(kDeveloperFile), before);
    EXPECT_FALSE(dir.Exists(std::string(kDeveloperFile) + ".tmp"));
}

TEST_F(DevTools, GrantOpensTheMenusFromTheAboutKeysAndARefusalDeletesBothFiles) {
    // Without the grant the keys do nothing: no file is made, no menu opens.
    AboutDeveloperKey();
    AboutSupportKey();
    EXPECT_FALSE(dir.Exists(kDeveloperFile));
    EXPECT_EQ(DeveloperMenuWindow(), nullptr);

    g_pfnToolAccess(true); // the login's answer on a "!" user
    AboutDeveloperKey();
    AboutSupportKey();
    EXPECT_TRUE(dir.Exists(kDeveloperFile));
    EXPECT_TRUE(dir.Exists(kSupportFile));
    ASSERT_NE(DeveloperMenuWindow(), nullptr);
    ASSERT_NE(SupportMenuWindow(), nullptr);
    EXPECT_EQ(Text(DeveloperMenuWindow()), "Developer's Menu (Version 1)");
    EXPECT_EQ(Text(SupportMenuWindow()), "Support Menu (Version 1)");

    g_pfnToolAccess(false); // any other user
    EXPECT_EQ(DeveloperMenuWindow(), nullptr);
    EXPECT_EQ(SupportMenuWindow(), nullptr);
    EXPECT_FALSE(dir.Exists(kDeveloperFile));
    EXPECT_FALSE(dir.Exists(kSupportFile));
    EXPECT_EQ(g_SupSettings.bFlags, 0);
}

TEST_F(DevTools, OnStartupOpensTheMenuOnlyWhenTheGrantArrives) {
    DeveloperSettings d = {};
    d.bFlagsA = DEVA_MENU_ON_STARTUP;
    SupportSettings s = {};
    s.bFlags = SUP_MENU_ON_STARTUP;
    ASSERT_TRUE(dir.Write(kDeveloperFile, BuildSecurityFile(&d, Host().c_str())));
    ASSERT_TRUE(dir.Write(kSupportFile, BuildSecurityFile(&s, Host().c_str())));
    StartDeveloperTools();
    PumpPending();
    EXPECT_EQ(DeveloperMenuWindow(), nullptr);
    EXPECT_EQ(SupportMenuWindow(), nullptr);
    g_pfnToolAccess(true);
    EXPECT_NE(DeveloperMenuWindow(), nullptr);
    EXPECT_NE(SupportMenuWindow(), nullptr);
}

TEST_F(DevTools, SupportMenuApplyStoresItsSwitches) {
    g_pfnToolAccess(true);
    AboutSupportKey();
    HWND h = SupportMenuWindow();
    ASSERT_NE(h, nullptr);
    CheckDlgButton(h, IDC_SUP_DELETE_STUCK, BST_CHECKED);
    SendMessageA(h, WM_COMMAND, IDC_SUP_APPLY, 0);
    EXPECT_TRUE(g_SupSettings.bFlags & SUP_DELETE_STUCK_QUOTES);
    EXPECT_TRUE(dir.Read(kSupportFile)[3903 + 4] & SUP_DELETE_STUCK_QUOTES);
    CheckDlgButton(h, IDC_SUP_DELETE_STUCK, BST_UNCHECKED);
    SendMessageA(h, WM_COMMAND, IDC_SUP_OK, 0);
    EXPECT_FALSE(g_SupSettings.bFlags & SUP_DELETE_STUCK_QUOTES);
    EXPECT_EQ(SupportMenuWindow(), nullptr);
}

// ---- the Developer's Menu by typed values ----
class DevMenu : public DevTools {
 protected:
    void SetUp() override {
        DevTools::SetUp();
        g_bStressMode = true; // message boxes stay silent; the menu's stress label follows
        g_pfnToolAccess(true);
        AboutDeveloperKey();
        menu = DeveloperMenuWindow();
        ASSERT_NE(menu, nullptr);
    }
    void Type(int nId, const char* psz) { SetDlgItemTextA(menu, nId, psz); }
    void Apply() { SendMessageA(menu, WM_COMMAND, 1002, 0); }
    HWND menu = nullptr;
};

TEST_F(DevMenu, NumbersAreKeptInRange) {
    struct Case {
        const char* beep;
        int stored;
        const char* shown;
    } cases[] = {{"700", 640, "640"}, {"-5", 0, ""}, {"64", 64, "64"}, {"0", 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beep);
        Type(1049, c.beep);
        Apply();
        EXPECT_EQ(g_DevSettings.nBeepInterval, c.stored);
        EXPECT_EQ(Text(GetDlgItem(menu, 1049)), c.shown);
        EXPECT_EQ(g_nAlarmPeriod, c.stored);
    }
    Type(1052, "0");
    Type(1053, "0");
    Type(1050, "-3");
    Apply();
    EXPECT_EQ(g_DevSettings.nMaxDebugLines, 100);
    EXPECT_EQ(g_DevSettings.nVersionNumber, 9);
    EXPECT_EQ(g_DevSettings.nBeepFrequency, 0);
    EXPECT_EQ(g_LoginProgram.nVersionSetting, 9);
}

TEST_F(DevMenu, ANegativeBuildTypeIsRefused) {
    int nBefore = g_LoginProgram.nInstallType;
    Type(1040, "-1");
    Apply();
    EXPECT_EQ(g_DevSettings.nBuildType, -1);
    EXPECT_EQ(g_LoginProgram.nInstallType, nBefore);
    Type(1040, "3");
    Apply();
    EXPECT_EQ(g_LoginProgram.nInstallType, 3);
}

TEST_F(DevMenu, OverridesReachTheLinks) {
    CheckDlgButton(menu, 1031, BST_CHECKED);
    Type(1008, "127.0.0.9");
    Type(1009, "7100");
    CheckDlgButton(menu, 1034, BST_CHECKED);
    Apply();
    EXPECT_TRUE(g_AddressOverride.bFeedOn);
    EXPECT_STREQ(g_AddressOverride.szFeedHost, "127.0.0.9");
    EXPECT_EQ(g_AddressOverride.nFeedPort, 7100);
    EXPECT_FALSE(g_AddressOverride.bTradingOn);
    CheckDlgButton(menu, 1031, BST_UNCHECKED);
    Apply();
    EXPECT_FALSE(g_AddressOverride.bFeedOn);
    // The saved file carries what was applied.
    ASSERT_TRUE(LoadDeveloperSettings());
    EXPECT_STREQ(g_DevSettings.szFeedOverrideIp, "127.0.0.9");
}

// The trading override steers the server list the peer's directory answer gives: without it the
// trading hosts are the peer's, with it the override's host and port.
TEST_F(DevMenu, TheTradingOverrideSteersThePeersServerList) {
    std::unique_ptr<PeerControl> pPeer = PeerForTest({"!support"});
    if (!pPeer) GTEST_SKIP() << "the server peer is not running";
    PeerControl& peer = *pPeer;
    ASSERT_EQ(ConnectPlainSlotOnce(peer, CON_DNS), "");
    // A support user: the answer keeps the grant, and the menu stays open.
    LoginAs login("!support");
    auto ListsArrive = [&] {
        memset(&g_TradingHosts, 0, sizeof g_TradingHosts);
        EXPECT_TRUE(SendDirectoryLogin());
        return PollUntil([] {
            PumpQuoteMessages();
            PumpPending();
            return g_TradingHosts.aszHosts[0][0] != 0;
        });
    };
    CheckDlgButton(menu, 1033, BST_UNCHECKED);
    Apply();
    ASSERT_TRUE(ListsArrive());
    EXPECT_STREQ(g_TradingHosts.aszHosts[0], "127.0.0.1");
    EXPECT_GT(g_TradingHosts.nPort, 0);
    EXPECT_NE(g_TradingHosts.nPort, 7100);
    CheckDlgButton(menu, 1033, BST_CHECKED);
    Type(1010, "127.0.0.9");
    Type(1011, "7100");
    Apply();
    ASSERT_TRUE(g_AddressOverride.bTradingOn);
    ASSERT_STREQ(g_AddressOverride.szTradingHost, "127.0.0.9");
    ASSERT_TRUE(ListsArrive());
    EXPECT_STREQ(g_TradingHosts.aszHosts[0], "127.0.0.9");
    EXPECT_EQ(g_TradingHosts.nPort, 7100);
    CheckDlgButton(menu, 1033, BST_UNCHECKED);
    Apply();
    StopSlot(CON_DNS);
    peer.Do("login reset");
}

TEST_F(DevMenu, DebugLogFiltersByCodeAndKeepsMaxLines) {
    CheckDlgButton(menu, 1024, BST_CHECKED);
    Type(1026, "5,0,12");
    Type(1052, "3");
    Apply();
    HWND hLog = DebugLogWindow();
    ASSERT_NE(hLog, nullptr);
    EXPECT_TRUE(DebugCodePasses(5));
    EXPECT_TRUE(DebugCodePasses(12));
    EXPECT_FALSE(DebugCodePasses(0));
    EXPECT_FALSE(DebugCodePasses(1));
    EXPECT_TRUE(DebugCodePasses(-1));
    HWND hList = GetDlgItem(hLog, IDC_DEBUG_LOG_LIST);
    SendMessageA(hList, LB_RESETCONTENT, 0, 0);
    DebugLogLine(1, "filtered %d", 1);
    EXPECT_EQ(SendMessageA(hList, LB_GETCOUNT, 0, 0), 0);
    for (int i = 1; i <= 4; ++i) DebugLogLine(5, "line %d", i);
    ASSERT_EQ(SendMessageA(hList, LB_GETCOUNT, 0, 0), 3);
    char sz[256];
    SendMessageA(hList, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(sz));
    EXPECT_NE(strstr(sz, " | line 4 (5)"), nullptr) << sz;
    EXPECT_EQ(sz[2], '@');
    SendMessageA(hList, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(sz));
    EXPECT_NE(strstr(sz, "line 2"), nullptr) << sz;
    DebugLogLine(-1, nullptr);
    SendMessageA(hList, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(sz));
    EXPECT_EQ(std::string(sz), std::string(120, '-'));
    // An empty filter lets every code through.
    Type(1026, "");
    Apply();
    EXPECT_TRUE(DebugCodePasses(77));
    // "Close" ends the window and switches logging off.
    SendMessageA(hLog, WM_COMMAND, 1, 0);
    EXPECT_EQ(DebugLogWindow(), nullptr);
    EXPECT_FALSE(g_DevSettings.bFlagsC & DEVC_DEBUG_LOGGING);
}

TEST_F(DevMenu, RecordingAppendsOrRestartsTheFile) {
    const std::string path = dir.File("rec.csv");
    Type(1012, path.c_str());
    CheckDlgButton(menu, 1013, BST_CHECKED);
    CheckDlgButton(menu, 1014, BST_CHECKED);
    CheckDlgButton(menu, 1039, BST_CHECKED);
    CheckDlgButton(menu, 1038, BST_UNCHECKED);
    Apply();
    ASSERT_TRUE(RecordingFileOpen());
    RecordWireMessage(true, 5, 3, "abc", 0, 0);
    RecordWireMessage(true, 5, 3, "abc", 0, 4); // slots 3 to 7 are never recorded
    CloseRecordingFile();
    std::string text = ReadWholeFile(path);
    EXPECT_EQ(text.find("Date,Version,User,Account,Domain\n"), 0u);
    EXPECT_NE(text.find("Time,Application,Direction,Msg ID,Msg Packed,Msg Length,Msg,CheckSum\n"), std::string::npos);
    EXPECT_NE(text.find(",Feed,In,5,N,3,\"abc\",294\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Feed", text.find("Feed") + 1), std::string::npos);

    // Append: no new header; Overwrite: the file restarts.
    CheckDlgButton(menu, 1038, BST_CHECKED);
    CheckDlgButton(menu, 1039, BST_UNCHECKED);
    Apply();
    RecordWireMessage(false, 6, 0, nullptr, 0, 0);
    CloseRecordingFile();
    std::string appended = ReadWholeFile(path);
    EXPECT_EQ(appended.substr(0, text.size()), text);
    EXPECT_EQ(appended.find("Date,", 1), std::string::npos);
    EXPECT_NE(appended.find(",Feed,Out,6,N,0,\n"), std::string::npos) << appended;
    CheckDlgButton(menu, 1038, BST_UNCHECKED);
    CheckDlgButton(menu, 1039, BST_CHECKED);
    Apply();
    CloseRecordingFile();
    EXPECT_EQ(ReadWholeFile(path).find("abc"), std::string::npos);
}

// Outside stress the refusals and notices are boxes with their captions: "Information" when the
// real-time viewing is switched on, "Error" for a negative build type.
TEST_F(DevMenu, TheNoticeAndTheRefusalShowTheirBoxes) {
    g_bStressMode = false;
    CheckDlgButton(menu, 1021, BST_CHECKED);
    Type(1040, "-1");
    ModalScript script;
    for (const char* pszCaption : {"Information", "Error"}) {
        script.Add(WhenShown([=] { return FindShownMessageBox(pszCaption); }, [&](HWND h) {
            script.Notes.push_back(MessageBoxText(h));
            PostMessageA(h, WM_COMMAND, IDOK, 0);
        }));
    }
    Apply();
    ASSERT_TRUE(script.Finished());
    ASSERT_EQ(script.Notes.size(), 2u);
    EXPECT_EQ(script.Notes[0], "Real-Time Message Viewer is enabled - start external viewer");
    EXPECT_EQ(script.Notes[1], "Invalid Build Type - must be 0 or greater");
    // Applying again with viewing left on tells nothing more.
    Type(1040, "");
    Apply();
}

// "View" flushes the recording file before the shell opens it, and "Open EVE" opens today's event
// log quietly, then for editing: a file the shell cannot open shows the shell-open warning once.
TEST_F(DevMenu, ViewAndOpenEveWarnWhenTheShellCannotOpenTheFile) {
    g_bStressMode = false;
    const std::string path = dir.File("rec.kdxnone");
    Type(1012, path.c_str());
    CheckDlgButton(menu, 1013, BST_CHECKED);
    CheckDlgButton(menu, 1014, BST_CHECKED);
    Apply();
    ASSERT_TRUE(RecordingFileOpen());
    RecordWireMessage(true, 5, 3, "abc", 0, 0);
    std::string seenOnDisk;
    ModalScript script;
    script.Add(WhenShown([] { return FindShownMessageBox("Warning"); }, [&](HWND h) {
        script.Notes.push_back(MessageBoxText(h));
        seenOnDisk = ReadWholeFile(path);
        PostMessageA(h, WM_COMMAND, IDOK, 0);
    }));
    SendMessageA(menu, WM_COMMAND, 1027, 0);
    ASSERT_TRUE(script.Finished());
    EXPECT_NE(seenOnDisk.find(",Feed,In,5,N,3,\"abc\",294\n"), std::string::npos) << seenOnDisk;
    ASSERT_EQ(script.Notes.size(), 1u);
    EXPECT_EQ(script.Notes[0].find("Error opening file '" + path + "' for viewing: "), 0u) << script.Notes[0];
    EXPECT_TRUE(RecordingFileOpen()) << "viewing keeps recording";

    SYSTEMTIME st;
    GetLocalTime(&st);
    char szEve[32];
    snprintf(szEve, sizeof szEve, "%04d%02d%02d.eve", st.wYear, st.wMonth, st.wDay);
    ModalScript eve;
    eve.Add(WhenShown([] { return FindShownMessageBox("Warning"); }, [&](HWND h) {
        eve.Notes.push_back(MessageBoxText(h));
        PostMessageA(h, WM_COMMAND, IDOK, 0);
    }));
    SendMessageA(menu, WM_COMMAND, 1059, 0);
    ASSERT_TRUE(eve.Finished());
    ASSERT_EQ(eve.Notes.size(), 1u) << "the quiet open shows nothing";
    EXPECT_EQ(eve.Notes[0].find(std::string("Error opening file '") + szEve + "' for editing: "), 0u) << eve.Notes[0];
}

// "Bounce Port" closes the slot field 1047 names (0 to 99): the peer sees its client go and the
// slot dial in again; any other text closes nothing.
TEST_F(DevMenu, BouncePortClosesTheNamedSlotAtThePeer) {
    std::unique_ptr<PeerControl> pPeer = PeerForTest();
    if (!pPeer) GTEST_SKIP() << "the server peer is not running";
    PeerControl& peer = *pPeer;
    ASSERT_EQ(ConnectPlainSlotOnce(peer, CON_DNS), "");
    int nAccepted = peer.Number("accepted plain");
    for (const char* psz : {"100", "-1", "2x", "", "3"}) {
        Type(1047, psz);
        SendMessageA(menu, WM_COMMAND, 1048, 0);
        EXPECT_TRUE(g_ConPort[CON_DNS].bConnected) << psz;
    }
    EXPECT_EQ(peer.Number("accepted plain"), nAccepted);
    Type(1047, "2");
    SendMessageA(menu, WM_COMMAND, 1048, 0);
    EXPECT_FALSE(g_ConPort[CON_DNS].bConnected);
    EXPECT_TRUE(PollUntil([&] { return peer.Number("accepted plain") > nAccepted; }));
    StopSlot(CON_DNS);
}

// "Lvl 1 Snapshot" sends the feed a quote snapshot request of the typed symbol, as the peer
// decodes it.
TEST_F(DevMenu, Level1SnapshotReachesThePeer) {
    std::unique_ptr<PeerControl> pPeer = PeerForTest();
    if (!pPeer) GTEST_SKIP() << "the server peer is not running";
    PeerControl& peer = *pPeer;
    ASSERT_EQ(ConnectPlainSlotOnce(peer, CON_FEED), "");
    ASSERT_EQ(0, InitSymbolTable());
    char szSymbol[8] = "IBM";
    g_bMuteRegistration = true;  // registered without a request of its own
    ASSERT_GT(SubscribeSymbol(szSymbol), 0);
    g_bMuteRegistration = false;
    int nBefore = peer.Number("login count 1");
    Type(1036, "IBM");
    SendMessageA(menu, WM_COMMAND, 1037, 0);
    ASSERT_TRUE(PollUntil([&] { return peer.Number("login count 1") > nBefore; }));
    std::string hex = peer.Do("login last 1");
    ASSERT_EQ(hex.rfind("OK ", 0), 0u) << hex;
    std::string body;
    for (size_t i = 3; i + 1 < hex.size(); i += 2) body += static_cast<char>(strtol(hex.substr(i, 2).c_str(), nullptr, 16));
    // The request record less its four-byte head: the symbol, then 98 and 255 at the record's
    // bytes 104 and 120.
    ASSERT_GE(body.size(), 120u);
    EXPECT_STREQ(body.c_str(), "IBM");
    EXPECT_EQ(static_cast<uint8_t>(body[100]), 98);
    EXPECT_EQ(static_cast<uint8_t>(body[116]), 255);
    EXPECT_STREQ(g_DevSettings.szSnapshotSymbol, "IBM");
    StopSlot(CON_FEED);
    FreeSymbolTable();
}

// A record that carries its own head goes out as the head's length says: the peer decodes each
// frame whole, so a second record right behind the first arrives as its own frame.
TEST_F(DevMenu, RawPacketsGoOutAsTheirHeadsLengthSays) {
    std::unique_ptr<PeerControl> pPeer = PeerForTest();
    if (!pPeer) GTEST_SKIP() << "the server peer is not running";
    PeerControl& peer = *pPeer;
    ASSERT_EQ(ConnectPlainSlotOnce(peer, CON_FEED), "");
    struct Rec { uint16_t nType, nLength; char ab[12]; };
    const Rec kRecs[] = {{901, 8, "RAWBYTES"}, {902, 3, "XYZ"}, {901, 11, "ELEVENBYTES"}};
    int n901 = peer.Number("login count 901"), n902 = peer.Number("login count 902");
    for (const Rec& r : kRecs) EXPECT_EQ(1, SendRawPacket(&r, CON_FEED));
    ASSERT_TRUE(PollUntil([&] { return peer.Number("login count 901") == n901 + 2 && peer.Number("login count 902") == n902 + 1; }));
    EXPECT_EQ("OK " + std::string("58595a"), peer.Do("login last 902"));
    EXPECT_EQ("OK " + std::string("454c4556454e4259544553"), peer.Do("login last 901"));
    EXPECT_EQ(0, SendRawPacket(nullptr, CON_FEED));
    StopSlot(CON_FEED);
}

TEST_F(DevMenu, CommandsStoreTheirFieldsAndCancelStoresNothing) {
    Type(1036, "IBM");
    SendMessageA(menu, WM_COMMAND, 1037, 0); // "Lvl 1 Snapshot" keeps the symbol and saves it
    EXPECT_STREQ(g_DevSettings.szSnapshotSymbol, "IBM");
    ASSERT_TRUE(LoadDeveloperSettings());
    EXPECT_STREQ(g_DevSettings.szSnapshotSymbol, "IBM");
    // Stress relabels its button; fragmentation is offered only while stress is on.
    g_bStressMode = false;
    SendMessageA(menu, WM_COMMAND, 1055, 0);
    EXPECT_TRUE(g_bStressMode);
    EXPECT_EQ(Text(GetDlgItem(menu, 1055)), "Disable Stress");
    EXPECT_TRUE(Enabled(GetDlgItem(menu, 1054)));
    SendMessageA(menu, WM_COMMAND, 1055, 0);
    EXPECT_EQ(Text(GetDlgItem(menu, 1055)), "Enable Stress");
    EXPECT_FALSE(Enabled(GetDlgItem(menu, 1054)));
    g_bStressMode = true;
    SendMessageA(menu, WM_COMMAND, 1046, 0);
    EXPECT_EQ(Text(GetDlgItem(menu, 1046)), "Resume Feed");
    SendMessageA(menu, WM_COMMAND, 1046, 0);
    EXPECT_EQ(Text(GetDlgItem(menu, 1046)), "Pause Feed");
    // "Cancel" closes without storing.
    Type(1049, "33");
    SendMessageA(menu, WM_COMMAND, 1003, 0);
    EXPECT_EQ(DeveloperMenuWindow(), nullptr);
    EXPECT_NE(g_DevSettings.nBeepInterval, 33);
}

TEST_F(DevTools, RecordLinesShowTheBodyAndItsChecksum) {
    g_DevSettings.bFlagsA = DEVA_RECORDING | DEVA_RECORD_FEED | DEVA_RECORD_CLSERVER;
    g_DevSettings.bFlagsB = DEVB_RECORD_WINVIEW;
    std::string body(300, 'A');
    body[0] = '"';
    body[1] = '\x01';
    std::string line = FormatWireRecord(true, 10, 300, body.data(), 0, 0);
    size_t q = line.find('"');
    ASSERT_NE(q, std::string::npos);
    std::string shown = line.substr(q + 1, line.find('"', q + 1) - q - 1);
    EXPECT_EQ(shown.size(), 256u);
    EXPECT_EQ(shown.substr(0, 3), "'.A");
    long sum = 34 + 1 + 298L * 65;
    EXPECT_NE(line.find("\"," + std::to_string(sum) + "\n"), std::string::npos) << line;
    std::string ff(10, '\xFF');
    EXPECT_NE(FormatWireRecord(true, 10, 10, ff.data(), 0, 0).find("\",-10\n"), std::string::npos);
    EXPECT_NE(FormatWireRecord(false, 0x8000 | 291, 1, "x", 0, 1).find(",CLS,Out,291,Y,1,"), std::string::npos);
    EXPECT_NE(FormatWireRecord(false, 0, 1, "x", 0, 1).find(",CLS,Out,,N,1,"), std::string::npos);
    EXPECT_NE(FormatWireRecord(true, 3, 1, "x", 0, 12).find(",CLS-12,In,"), std::string::npos);
    EXPECT_NE(FormatWireRecord(true, 3, 1, "x", 1, 1).find(",WinView,In,"), std::string::npos);
    for (int slot = 3; slot <= 7; ++slot) EXPECT_EQ(FormatWireRecord(true, 3, 1, "x", 0, slot), "") << slot;
    EXPECT_EQ(FormatWireRecord(true, 3, 1, "x", 0, 2), "");  // DNS switch off
    EXPECT_EQ(FormatWireRecord(true, 3, 1, "x", 1, 0), "");  // ZarEver switch off
    EXPECT_EQ(FormatWireRecord(true, 3, 1, "x", 2, 0), "");  // no such source
    g_DevSettings.bFlagsA &= static_cast<uint8_t>(~DEVA_RECORDING);
    EXPECT_EQ(FormatWireRecord(true, 3, 1, "x", 0, 0), "");
}

// A directory login sent on a real socket while recording: the server gets the password, the
// recording file only the blanked copy.
TEST_F(DevTools, ALoginsPasswordIsBlankInTheRecordingFile) {
    g_bStressMode = true;  // no box holds the test up
    StartLinkLayer();
    InstallFrameLinkHost();
    int nPort = FreeLoopbackPort();
    SOCKET l = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_NE(l, INVALID_SOCKET);
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<u_short>(nPort));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(l, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(listen(l, 1), 0);
    u_long nNonBlocking = 1;
    ioctlsocket(l, FIONBIO, &nNonBlocking);

    const std::string path = dir.File("login.csv");
    lstrcpynA(g_DevSettings.szRecordFile, path.c_str(), sizeof g_DevSettings.szRecordFile);
    g_DevSettings.bFlagsA = DEVA_RECORDING | DEVA_RECORD_DNS;
    ResolveRecordingFile();
    OpenRecordingFile();
    ASSERT_TRUE(RecordingFileOpen());

    ConfigureSlot(CON_DNS, nPort, false, CON_SEC_NONE);
    SOCKET s = INVALID_SOCKET;
    ASSERT_TRUE(PollUntil([&] {
        if (s == INVALID_SOCKET) s = accept(l, nullptr, nullptr);
        return s != INVALID_SOCKET && g_ConPort[CON_DNS].bConnected;
    }));
    ioctlsocket(s, FIONBIO, &nNonBlocking);
    LoginAs login("trader1");
    EXPECT_TRUE(SendDirectoryLogin());
    std::string wire;
    EXPECT_TRUE(PollUntil([&] {
        char b[512];
        int n = recv(s, b, sizeof b, 0);
        if (n > 0) wire.append(b, static_cast<size_t>(n));
        return wire.find("Secret1") != std::string::npos;
    }));
    CloseRecordingFile();
    StopSlot(CON_DNS);
    closesocket(s);
    closesocket(l);
    SetLinkHost(nullptr);

    std::string text = ReadWholeFile(path);
    EXPECT_NE(text.find(",Out,962,N,"), std::string::npos) << text;
    EXPECT_NE(text.find("trader1"), std::string::npos) << text;
    EXPECT_EQ(text.find("Secret1"), std::string::npos) << text;
    EXPECT_EQ(text.find("SECRET1"), std::string::npos) << text;
    g_DevSettings.bFlagsA = 0;
    g_DevSettings.szRecordFile[0] = 0;
}

// The grant through the peer: the directory's answer for a "!" user opens both menus from the
// About keys; any other user's answer closes them and deletes both files.
TEST_F(DevTools, TheDirectoryAnswersGrantAndWithdrawTheMenus) {
    g_bStressMode = true;  // no box holds the test up
    std::unique_ptr<PeerControl> pPeer = PeerForTest({"!support", "trader1"});
    if (!pPeer) GTEST_SKIP() << "the server peer is not running";
    PeerControl& peer = *pPeer;
    ASSERT_EQ(ConnectPlainSlotOnce(peer, CON_DNS), "");
    LoginAs login("!support");
    auto LogIn = [&](const char* pszUser) {
        login.Set(pszUser);
        return SendDirectoryLogin() != 0;
    };
    auto Until = [](const std::function<bool()>& pred) {
        return PollUntil([&] {
            PumpQuoteMessages();
            PumpPending();
            return pred();
        });
    };
    // Before the answer the keys open nothing.
    AboutDeveloperKey();
    AboutSupportKey();
    EXPECT_EQ(DeveloperMenuWindow(), nullptr);
    EXPECT_EQ(SupportMenuWindow(), nullptr);
    ASSERT_TRUE(LogIn("!support"));
    ASSERT_TRUE(Until([] { return DeveloperAccess() && SupportAccess(); }));
    AboutDeveloperKey();
    AboutSupportKey();
    EXPECT_NE(DeveloperMenuWindow(), nullptr);
    EXPECT_NE(SupportMenuWindow(), nullptr);
    CreateDeveloperFile();
    CreateSupportFile();
    ASSERT_TRUE(dir.Exists("devsecchk.dvm"));
    ASSERT_TRUE(dir.Exists("supsecchk.spm"));
    // Another user's answer withdraws both.
    ASSERT_TRUE(LogIn("trader1"));
    EXPECT_TRUE(Until([&] { return !dir.Exists("devsecchk.dvm") && !dir.Exists("supsecchk.spm"); }));
    EXPECT_FALSE(DeveloperAccess());
    EXPECT_FALSE(SupportAccess());
    EXPECT_EQ(DeveloperMenuWindow(), nullptr);
    EXPECT_EQ(SupportMenuWindow(), nullptr);
    AboutDeveloperKey();
    EXPECT_EQ(DeveloperMenuWindow(), nullptr);
    StopSlot(CON_DNS);
    peer.Do("login reset");
}

// ---- the message tap ----
struct Monitor {
    HWND hWnd = nullptr;
    std::vector<std::pair<WPARAM, LPARAM>> answers;
    std::vector<std::pair<ULONG_PTR, std::string>> copies;
};
Monitor* s_pMonitor;

LRESULT CALLBACK MonitorProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == UM_MSGTAP && s_pMonitor) {
        s_pMonitor->answers.push_back({w, l});
        return 0;
    }
    if (m == WM_COPYDATA && s_pMonitor) {
        const COPYDATASTRUCT* c = reinterpret_cast<const COPYDATASTRUCT*>(l);
        s_pMonitor->copies.push_back({c->dwData, std::string(static_cast<const char*>(c->lpData), c->cbData)});
        return 1;
    }
    return DefWindowProcA(h, m, w, l);
}

HWND MakeMonitorWindow() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = MonitorProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KdTapMonitor";
    RegisterClassA(&wc);
    return CreateWindowA("KdTapMonitor", "monitor", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
}

TEST_F(DevTools, TapRegistersAndCopiesBodies) {
    Monitor mon;
    s_pMonitor = &mon;
    HWND hMon = MakeMonitorWindow(), hMon2 = MakeMonitorWindow();
    HWND hFrame = MakeMonitorWindow();
    auto reg = [&](HWND h, int req) {
        MsgTapFilter(hFrame, UM_MSGTAP, reinterpret_cast<WPARAM>(h),
                     MAKELPARAM(req, reinterpret_cast<UINT_PTR>(h) & 0xFFFF));
    };
    const char frame[] = {5, 0, 3, 0, 'a', 'b', 'c'};
    // Without the setting, or without the grant, 1057 is ignored.
    reg(hMon, 1);
    PumpPending();
    EXPECT_TRUE(mon.answers.empty());
    g_DevSettings.bFlagsB |= DEVB_REALTIME_VIEWING;
    reg(hMon, 1);
    PumpPending();
    EXPECT_TRUE(mon.answers.empty());
    SetToolAccess(true);
    g_DevSettings.bFlagsB |= DEVB_REALTIME_VIEWING;
    reg(hMon, 1);
    ASSERT_TRUE(PumpUntil([&] { return mon.answers.size() == 1; }));
    LPARAM lWant = static_cast<LPARAM>((reinterpret_cast<UINT_PTR>(hFrame) & 0xFFFF) * 65536 + 6);
    EXPECT_EQ(mon.answers[0].first, 2u);
    EXPECT_EQ(mon.answers[0].second, lWant);
    EXPECT_EQ(TapMonitorWindow(), hMon);

    TapInboundMessage(frame, frame);
    char out[] = {7, 0, 2, 0, 'x', 'y'};
    TapOutboundMessage(out, 7, 2);
    ASSERT_EQ(mon.copies.size(), 2u);
    EXPECT_EQ(mon.copies[0].first, 5u);
    EXPECT_EQ(mon.copies[0].second, "abc");
    EXPECT_EQ(mon.copies[1].first, 7u + 65536);
    EXPECT_EQ(mon.copies[1].second, "xy");

    // A second registration replaces the first.
    reg(hMon2, 1);
    ASSERT_TRUE(PumpUntil([&] { return mon.answers.size() == 2; }));
    EXPECT_EQ(TapMonitorWindow(), hMon2);
    // Unregistering: answer 4, no more copies.
    reg(hMon2, 3);
    ASSERT_TRUE(PumpUntil([&] { return mon.answers.size() == 3; }));
    EXPECT_EQ(mon.answers[2].first, 4u);
    EXPECT_EQ(mon.answers[2].second, lWant);
    mon.copies.clear();
    TapInboundMessage(frame, frame);
    EXPECT_TRUE(mon.copies.empty());
    // With the setting switched off a registered monitor gets nothing.
    reg(hMon, 1);
    ASSERT_TRUE(PumpUntil([&] { return mon.answers.size() == 4; }));
    g_DevSettings.bFlagsB &= static_cast<uint8_t>(~DEVB_REALTIME_VIEWING);
    TapInboundMessage(frame, frame);
    EXPECT_TRUE(mon.copies.empty());
    s_pMonitor = nullptr;
    DestroyWindow(hMon);
    DestroyWindow(hMon2);
    DestroyWindow(hFrame);
}

LRESULT CALLBACK TapFrameProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == UM_MSGTAP) return MsgTapFilter(h, m, w, l);
    return DefWindowProcA(h, m, w, l);
}

// The monitor program of the test support, another process: it registers, takes an inbound and
// an outbound copy with their bodies, unregisters and ends on the answer.
TEST_F(DevTools, AMonitorProgramRegistersTakesCopiesAndUnregisters) {
    SetToolAccess(true);
    g_DevSettings.bFlagsB |= DEVB_REALTIME_VIEWING;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = TapFrameProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KdTapFrame";
    RegisterClassA(&wc);
    HWND hFrame = CreateWindowA("KdTapFrame", "frame", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(hFrame, nullptr);
    char szArgs[128];
    snprintf(szArgs, sizeof szArgs, "--frame %lu --copies 2 --out tap.txt",
             static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(hFrame)));
    Process mon;
    ASSERT_TRUE(mon.Start(BinDir() + "\\kdtapmon.exe", dir.Path(), szArgs));
    ASSERT_TRUE(PumpUntil([] { return TapMonitorWindow() != nullptr; }, 60000));
    DWORD dwPid = 0;
    GetWindowThreadProcessId(TapMonitorWindow(), &dwPid);
    EXPECT_EQ(dwPid, mon.Id());
    // The answer is posted: the copies sent after it has arrived.
    ASSERT_TRUE(PumpUntil([&] { return dir.Read("tap.txt").find("answer 2 ") == 0; }, 30000));
    const char in[] = {5, 0, 3, 0, 'a', 'b', 'c'};
    TapInboundMessage(in, in);
    const char out[] = {7, 0, 2, 0, 'x', '\xff'};
    TapOutboundMessage(out, 7, 2);
    DWORD dwCode = 99;
    ASSERT_TRUE(PumpUntil([&] { return mon.WaitForExit(0, &dwCode); }, 30000));
    EXPECT_EQ(dwCode, 0u);
    EXPECT_EQ(TapMonitorWindow(), nullptr);
    long lWant = static_cast<long>((reinterpret_cast<UINT_PTR>(hFrame) & 0xFFFF) * 65536 + 6);
    EXPECT_EQ(dir.Read("tap.txt"), "answer 2 " + std::to_string(lWant) + "\ncopy 5 3 616263\ncopy 65543 2 78ff\n" +
                                       "answer 4 " + std::to_string(lWant) + "\n");
    DestroyWindow(hFrame);
}

// ---- the stress driver ----
TEST(DevStress, RandomViewTypeCoversTheTable) {
    const int want[49] = {0,   1,   10,  20,  30,  31,  40,  41,  41,  42,  43,  43,  44,  44,  45,  45,  46,
                          46,  47,  50,  51,  60,  70,  80,  100, 105, 110, 120, 130, 150, 160, 170, 180, 190,
                          201, 202, 220, 230, 260, 270, 280, 300, 400, 401, 460, 470, 0,   490, 500};
    for (int i = 0; i < 49; ++i) {
        EXPECT_EQ(RandomViewTypeOf(i), want[i]) << i;
        EXPECT_EQ(RandomViewTypeOf(i + 49 * 7), want[i]) << i;
    }
}

TEST(DevStress, CloseNeedsFiftyFiveViewsAndNoStepWhileDisconnected) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KdStressView";
    RegisterClassA(&wc);
    std::vector<HWND> views;
    for (int i = 0; i < 5; ++i) {
        HWND h = CreateWindowA("KdStressView", "v", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
        RegisterView(h, 50, nullptr);
        views.push_back(h);
    }
    for (int i = 0; i < 20; ++i) StressAction(1);
    PumpPending();
    for (HWND h : views) EXPECT_TRUE(IsWindow(h));
    // Registry entry 0 is the empty one.
    EXPECT_EQ(RegistryEntry(0), nullptr);
    g_bStressMode = true;
    g_bConnectActive = false;
    int nBefore = RegisteredViewCount();
    for (int i = 0; i < 50; ++i) StressStep();
    EXPECT_EQ(RegisteredViewCount(), nBefore);
    g_bStressMode = false;
    for (HWND h : views) {
        UnregisterView(h);
        DestroyWindow(h);
    }
}

// "Open Windows" shows the single windows first, then opens a new window of each kind through its
// opener: the symbol kinds with the symbol, the quote pages as pages (kind + 65536), the others
// with nothing; a stress step's direct open takes the same way, and a kind not in its list opens
// nothing.
struct OpenerCall {
    int nType;
    int nKind;
    std::string arg;
    bool bArg;
};
std::vector<OpenerCall>* s_pOpenerCalls;
template <int T>
HWND RecordOpener(HWND, int nKind, void* pArg) {
    s_pOpenerCalls->push_back({T, nKind, pArg ? static_cast<const char*>(pArg) : "", pArg != nullptr});
    return nullptr;
}

TEST(DevStress, NewWindowsOpenThroughTheirOpenersWithTheSymbol) {
    std::vector<OpenerCall> calls;
    s_pOpenerCalls = &calls;
#define KD_REC(t) SetViewOpener(static_cast<ViewType>(t), RecordOpener<t>);
    KD_REC(0) KD_REC(1) KD_REC(10) KD_REC(20) KD_REC(41) KD_REC(43) KD_REC(44) KD_REC(45) KD_REC(46)
    KD_REC(47) KD_REC(50) KD_REC(51) KD_REC(60) KD_REC(70) KD_REC(100) KD_REC(105) KD_REC(120) KD_REC(130)
    KD_REC(150) KD_REC(160) KD_REC(180) KD_REC(280) KD_REC(300) KD_REC(460) KD_REC(470) KD_REC(490)
    KD_REC(30) KD_REC(170)
#undef KD_REC
    OpenAllViewsForSymbol("IBM");
    const int kOrder[] = {50, 60, 70, 120, 20, 0, 1, 51, 100, 105, 130, 150, 160, 180, 300,
                          41, 47, 46, 43, 44, 45, 10, 460, 280, 470, 490};
    ASSERT_EQ(calls.size(), sizeof kOrder / sizeof kOrder[0]);
    for (size_t i = 0; i < calls.size(); ++i) {
        const OpenerCall& c = calls[i];
        SCOPED_TRACE(c.nType);
        EXPECT_EQ(c.nType, kOrder[i]);
        bool bSymbol = c.nType == 10 || c.nType == 20 || c.nType == 50 || c.nType == 51 || c.nType == 60 ||
                       c.nType == 70 || c.nType == 120;
        EXPECT_EQ(c.bArg, bSymbol);
        if (bSymbol) {
            EXPECT_EQ(c.arg, "IBM");
        }
        EXPECT_EQ(c.nKind, c.nType <= 1 ? 65536 + c.nType : 0);
    }
    calls.clear();
    EXPECT_EQ(OpenNewViewOnSymbol(30, "IBM"), nullptr);
    EXPECT_EQ(OpenNewViewOnSymbol(170, "IBM"), nullptr);
    EXPECT_TRUE(calls.empty()) << "single windows are shown, not opened anew";
    OpenNewViewOnSymbol(70, "A234567890123456789012345678901234567890");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg, std::string("A234567890123456789012345678901234567890").substr(0, 31));
    for (int t : kOrder) SetViewOpener(static_cast<ViewType>(t), nullptr);
    SetViewOpener(static_cast<ViewType>(30), nullptr);
    SetViewOpener(static_cast<ViewType>(170), nullptr);
    s_pOpenerCalls = nullptr;
}

// RandomSymbol over a symbol table of the test's own: only names starting with a character of
// code 64 to 91, never slot 0, and above slot 16 when slot 16 is "PLTODAY"; a table without such
// a name, or with one symbol, gives the empty symbol.
TEST(DevStress, RandomSymbolPicksOnlyFittingNames) {
    struct Case {
        const char* pszName;
        std::vector<std::string> names;  // slots 1, 2, ...
        std::set<std::string> want;      // every pick is one of these, and each is picked
    };
    std::vector<std::string> plToday;
    for (int i = 1; i <= 15; ++i) plToday.push_back("A" + std::to_string(i));
    plToday.push_back("pltoday");
    for (const char* psz : {"ZZ1", "zz2", "[Z3", "\\Z4", "@Z5"}) plToday.push_back(psz);
    const std::vector<Case> kCases = {
        {"letters and the codes beside them", {"IBM", "msft", "1ABC", "@AT", "[BR", "\\BS", "`Q", "ORCL"},
         {"IBM", "@AT", "[BR", "ORCL"}},
        {"slot 16 PLTODAY keeps the slots up to it", plToday, {"ZZ1", "[Z3", "@Z5"}},
        {"nothing fits", {"abc", "123", "~X"}, {""}},
        {"one symbol", {"IBM"}, {""}},
        {"no symbol", {}, {""}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        ASSERT_EQ(0, InitSymbolTable());
        for (const std::string& n : c.names) {
            char sz[32];
            lstrcpynA(sz, n.c_str(), sizeof sz);
            ASSERT_GT(AddSymbol(sz, 0), 0) << n;
        }
        std::set<std::string> seen;
        for (int i = 0; i < 600; ++i) {
            char sz[32] = "x";
            int n = RandomSymbol(sz, sizeof sz);
            seen.insert(sz);
            if (sz[0]) {
                ASSERT_TRUE(IsSymbolIndex(n)) << n;
                EXPECT_STREQ(QBuf[n].szSymbol, sz);
            } else {
                EXPECT_EQ(n, 0);
            }
        }
        EXPECT_EQ(seen, c.want);
    }
    FreeSymbolTable();
}

} // namespace

// ---- the object spy (its hooks stay installed for the rest of the program) ----
#include "frame/ObjectSpy.h"

namespace {

TEST(ObjectSpy, SwitchedOffItRegistersNothing) {
    StartObjectSpy(GetModuleHandleA(nullptr), 0);
    WNDCLASSA wc;
    EXPECT_FALSE(GetClassInfoA(GetModuleHandleA(nullptr), "KDSPY", &wc));
    EXPECT_EQ(ObjectSpyWindow(), nullptr);
}

TEST(ObjectSpy, CountsCreatedAndDeletedObjects) {
    ASSERT_GT(InstallObjectHooks(1), 0);
    HPEN hPen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    ASSERT_NE(hPen, nullptr);
    EXPECT_EQ(SpyCounter(OBJ_PEN), 1);
    EXPECT_EQ(SpyTrackedCount(), 1);
    EXPECT_TRUE(DeleteObject(hPen));
    EXPECT_EQ(SpyCounter(OBJ_PEN), 0);
    EXPECT_EQ(SpyTrackedCount(), 0);
    EXPECT_EQ(SpyCounter(SPY_OBJECT_ERRORS), 0);
    DeleteObject(hPen); // twice
    EXPECT_EQ(SpyCounter(SPY_OBJECT_ERRORS), 1);
    HDC hdc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SpyCounter(OBJ_MEMDC), 1);
    DeleteDC(hdc);
    EXPECT_EQ(SpyCounter(OBJ_MEMDC), 0);
    hdc = CreateCompatibleDC(nullptr);
    DeleteObject(hdc); // a DC through DeleteObject
    EXPECT_EQ(SpyCounter(SPY_OBJECT_ERRORS), 2);
    if (GetObjectType(hdc)) DeleteDC(hdc);
    HDC hScreen = GetDC(nullptr);
    EXPECT_EQ(SpyCounter(OBJ_DC), 1);
    ReleaseDC(nullptr, hScreen);
    EXPECT_EQ(SpyCounter(OBJ_DC), 0);
    HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, 16);
    EXPECT_EQ(SpyCounter(-1), 1);
    GlobalFree(hMem);
    EXPECT_EQ(SpyCounter(-1), 0);
}

// The spy window's picture by display mode: sixteen counter lines 17 pixels apart, names at x 8 and
// values at x 108; "Kernel" one line; "User" nothing but the frame. Destroying it ends the program's
// message loop.
TEST(ObjectSpy, PaintsTheCountersOfItsMode) {
    StartObjectSpy(GetModuleHandleA(nullptr), 1);
    HWND hSpy = ObjectSpyWindow();
    ASSERT_NE(hSpy, nullptr);
    EXPECT_TRUE(IsIconic(hSpy));
    ShowWindow(hSpy, SW_RESTORE);
    RECT rc;
    GetClientRect(hSpy, &rc);
    ASSERT_GE(rc.bottom, 1 + 17 * 16) << "sixteen lines fit";
    auto picture = [&](int nMode) {
        SendMessageA(hSpy, WM_COMMAND, 2000 + nMode, 0);
        auto* c = new MemCanvas(rc.right, rc.bottom);
        SendMessageA(hSpy, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(c->Dc()), PRF_CLIENT);
        return std::unique_ptr<MemCanvas>(c);
    };
    const int w = static_cast<int>(rc.right);
    auto inkOf = [](const MemCanvas& c, int x0, int x1, int nLine) {
        int y0 = 1 + 17 * nLine;
        return (x1 - x0) * 14 - c.Count(RGB(255, 255, 255), x0, y0, x1, y0 + 14);
    };
    std::unique_ptr<MemCanvas> gdi = picture(0);
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(inkOf(*gdi, 8, 100, i), 0) << "name";
        EXPECT_GT(inkOf(*gdi, 108, w - 2, i), 0) << "value";
    }
    if (rc.bottom > 1 + 17 * 16 + 15) {
        EXPECT_EQ(inkOf(*gdi, 2, w - 2, 16), 0) << "nothing below the sixteenth line";
    }
    std::unique_ptr<MemCanvas> kernel = picture(1);
    EXPECT_GT(inkOf(*kernel, 8, 100, 0), 0);
    EXPECT_GT(inkOf(*kernel, 108, w - 2, 0), 0);
    for (int i = 1; i < 16; ++i) EXPECT_EQ(inkOf(*kernel, 2, w - 2, i), 0) << i;
    std::unique_ptr<MemCanvas> user = picture(2);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(inkOf(*user, 2, w - 2, i), 0) << i;
    EXPECT_EQ(user->At(0, 5), RGB(0, 0, 0)) << "the frame rectangle";
    DestroyWindow(hSpy);
    EXPECT_EQ(ObjectSpyWindow(), nullptr);
    MSG msg;
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the program's loop ends";
}

DWORD WINAPI BrushLoop(LPVOID) {
    for (int i = 0; i < 2000; ++i) {
        HBRUSH h = CreateSolidBrush(RGB(i & 255, 0, 0));
        if (!h || !DeleteObject(h)) return 1;
    }
    return 0;
}

TEST(ObjectSpy, HookedFunctionsReturnToTheirCallersFromTwoThreads) {
    ASSERT_GT(InstallObjectHooks(1), 0);
    HANDLE ah[2];
    for (HANDLE& h : ah) h = CreateThread(nullptr, 0, BrushLoop, nullptr, 0, nullptr);
    EXPECT_EQ(BrushLoop(nullptr), 0u);
    WaitForMultipleObjects(2, ah, TRUE, INFINITE);
    for (HANDLE h : ah) {
        DWORD dw = 99;
        GetExitCodeThread(h, &dw);
        EXPECT_EQ(dw, 0u);
        CloseHandle(h);
    }
    EXPECT_EQ(SpyCounter(OBJ_BRUSH), 0);
    EXPECT_EQ(SpyTrackedCount(), 0);
    EXPECT_EQ(SpyCounter(SPY_OBJECT_ERRORS), 0);
}

} // namespace
