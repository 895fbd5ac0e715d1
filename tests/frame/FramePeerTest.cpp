// The frame's messages over a real feed slot against the server peer: the crash report upload,
// the server-id messages, the logon block sent back after login, and the feed messages the quote
// pump hands to the frame (clock, downloads, file requests).
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <functional>
#include <memory>
#include <string>

#include "FramePeerSetup.h"
#include "FrameSession.h"
#include "support/Process.h"
#include "feed/Feed.h"
#include "feed/FeedLinks.h"
#include "feed/Sis.h"
#include "frame/Frame.h"
#include "frame/FrameMsgs.h"
#include "frame/FrameUpload.h"
#include "frame/StartupResources.h"
#include "frame/WorkTimer.h"
#include "links/AccountDb.h"
#include "links/Kdf.h"
#include "links/LinkDispatch.h"
#include "links/LinkHost.h"
#include "links/LinkTools.h"
#include "links/LinkNeighbours.h"
#include "links/LoginDialogs.h"
#include "links/LoginMsgs.h"
#include "links/LoginRecord.h"
#include "links/OrderServerMsg.h"
#include "links/LoginSequence.h"
#include "links/OrderHost.h"
#include "links/PeerLink.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "TestViews.h"

using namespace kdtest;

namespace {

class FramePeer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(0, PeerPort("control")) << "the server peer is not running (" << PeerDir() << ")";
        cd.reset(new CurrentDir(dir.Path()));
        StartFrameLinks(peer_);
        // One connection serves the whole run (the first connect is slow under emulation);
        // each test starts from an empty record of what the peer received.
        ASSERT_EQ("", ConnectPlainSlotOnce(*peer_, 0));
        peer_->Do("answer plain off");
        SendConPortMsg(78, 4, "mark", 0); // everything before this marker is the last test's
        ASSERT_TRUE(PeerHas(78));
        ASSERT_TRUE(peer_->Ok("fclear plain"));
    }
    void TearDown() override {
        DrainQuoteQueue();
        cd.reset();
    }
    // Runs the socket ticks and the quote pump until pred() holds.
    bool PumpUntil(const std::function<bool()>& pred) {
        return PollUntil([&] {
            PumpQuoteMessages();
            return pred();
        });
    }
    bool PeerHas(int nType, int nCount = 1) {
        return PollUntil([&] { return peer_->Number("count plain " + std::to_string(nType)) >= nCount; });
    }
    InstallDir dir;
    std::unique_ptr<CurrentDir> cd;
    std::unique_ptr<PeerControl> peer_;
};

TEST_F(FramePeer, CrashReportGoesOutAs36Then37And38sAnd39) {
    std::string report;
    for (int i = 0; i < 250; ++i) report += static_cast<char>(i == 100 ? 0x0A : 'a' + i % 26);
    dir.Write("k20111209.RP1", report);
    dir.Write("other.RP1", "x");
    dir.Write("crash.crs", std::string("k20111209.RP1") + '\0');
    SendCrashReportIfAny();
    ASSERT_TRUE(PeerHas(39));
    EXPECT_EQ("OK 36,37,38,38,38,39", peer_->Do("types plain"));
    EXPECT_EQ("OK k20111209.RP1 " + Hex(report), peer_->Do("upload plain"));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("crash.crs"));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("other.RP1"));
    // Each 38 is 132 bytes after its header, zero beyond its block.
    std::string bodies = peer_->Do("bodies plain 38");
    EXPECT_EQ(3u + 3 * 264 + 2, bodies.size());
}

TEST_F(FramePeer, ReportNamedButGoneSendsNothing) {
    dir.Write("crash.crs", std::string("gone.RP1") + '\0');
    SendCrashReportIfAny();
    SendConPortMsg(77, 4, "mark", 0);           // a marker after which nothing else may come
    ASSERT_TRUE(PeerHas(77));
    EXPECT_EQ("OK 77", peer_->Do("types plain"));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("crash.crs"));
}

TEST_F(FramePeer, ServerIdAbove2008Sends806And517) {
    SetLoginIdentity("trader", "DOMX", "ACC7");
    ApplyServerId(2009, 0);
    ASSERT_TRUE(PeerHas(517));
    std::string b517 = peer_->Do("last plain 517");
    EXPECT_EQ(3u + 640, b517.size());
    EXPECT_EQ(0u, b517.find("OK 28000000" "05020000" + Hex("DOMX")));
    std::string b = peer_->Do("last plain 806");
    EXPECT_EQ(0u, b.find("OK 28000000" "26030000" + Hex("DOMX")));
    EXPECT_EQ(3u + 80, b.size());
    EXPECT_TRUE(g_abServerIdSwitch[0] && g_abServerIdSwitch[1] && g_abServerIdSwitch[2]);
    ApplyServerId(2006, 0);
    EXPECT_FALSE(g_abServerIdSwitch[2]);
    EXPECT_TRUE(g_abServerIdSwitch[0]);
    ASSERT_TRUE(PeerHas(806, 2));
}

TEST_F(FramePeer, FeedMessagesReachTheFrameThroughThePump) {
    // The server's logon block, then the after-login refresh sends it back with 1 at 32.
    std::string block(56, '\0');
    block[38] = 0x55;
    ASSERT_TRUE(peer_->Ok("flogon plain " + Hex(block)));
    g_bFeedLogonBlockReceived = false;
    ASSERT_TRUE(PumpUntil([] { return g_bFeedLogonBlockReceived; }));
    ASSERT_TRUE(peer_->Ok("fclock plain 30 15 9 17 12 2012"));
    ASSERT_TRUE(PumpUntil([] { return g_ServerClock.tm_year == 2012; }));
    EXPECT_EQ(11, g_ServerClock.tm_mon);
    ASSERT_TRUE(peer_->Ok("fdownload plain got.txt " + Hex(std::string(300, 'g')) + " 100"));
    ASSERT_TRUE(PumpUntil([&] { return dir.Read("got.txt").size() == 300; }));
    ASSERT_TRUE(peer_->Ok("fdownload plain ..\\up.txt " + Hex("bad")));
    ASSERT_TRUE(peer_->Ok("frequest plain got.txt"));
    ASSERT_TRUE(PumpUntil([&] { return peer_->Number("count plain 39") >= 1; }));
    EXPECT_EQ("OK got.txt " + Hex(std::string(300, 'g')), peer_->Do("upload plain"));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("..\\up.txt"));
    dir.Write("z.RP1", "1");
    ASSERT_TRUE(peer_->Ok("fdelete plain *.RP1"));
    ASSERT_TRUE(PumpUntil([] { return GetFileAttributesA("z.RP1") == INVALID_FILE_ATTRIBUTES; }));
    OnAfterLogin();
    ASSERT_TRUE(PeerHas(20));
    std::string m20 = peer_->Do("last plain 20");
    ASSERT_EQ(3u + 120, m20.size());
    EXPECT_EQ("0100", m20.substr(3 + 64, 4));     // the 16-bit 1 at body offset 32
    EXPECT_EQ("55", m20.substr(3 + 76, 2));       // the rest as the server sent it
}

TEST_F(FramePeer, LoginStateThreeSendsRequest10AndTheLogonBlockAs20) {
    // The server's logon block first; the logon writes the build and the 1 into it.
    std::string block(56, '\0');
    block[20] = 0x33;
    ASSERT_TRUE(peer_->Ok("flogon plain " + Hex(block)));
    g_bFeedLogonBlockReceived = false;
    ASSERT_TRUE(PumpUntil([] { return g_bFeedLogonBlockReceived; }));
    tdLoginRec saved = g_LoginRec;
    LoginProgramInfo program = g_LoginProgram;
    memset(&g_LoginRec, 0, sizeof g_LoginRec);
    strcpy(g_LoginRec.UserName, "Trader7");
    strcpy(g_LoginRec.Domain, "DOMQ");
    strcpy(g_LoginRec.Password, "Sesame-42");
    g_LoginProgram.nBuild = 0x1234;
    g_LoginProgram.nVersionSetting = 3;
    OnLoginStateMessage(1);
    ASSERT_TRUE(PeerHas(20));
    // User as typed, domain, kind 2, a 9-byte password, the build, 0 at 120; then 20's 1 and build.
    EXPECT_EQ("OK Trader7 DOMQ 2 9 4660 0 1 4660", peer_->Do("logon plain"));
    std::string m20 = peer_->Do("last plain 20");
    ASSERT_EQ(3u + 120, m20.size());
    EXPECT_EQ("33", m20.substr(3 + 40, 2));        // the server's bytes stay
    // The after-login refresh sends the same block again, build included.
    ASSERT_TRUE(peer_->Ok("fclear plain"));
    OnAfterLogin();
    ASSERT_TRUE(PeerHas(20));
    EXPECT_EQ(m20, peer_->Do("last plain 20"));
    // States 1 and 2 send nothing.
    ASSERT_TRUE(peer_->Ok("fclear plain"));
    g_LoginProgram.nVersionSetting = 2;
    OnLoginStateMessage(1);
    SendConPortMsg(77, 4, "mark", 0);
    ASSERT_TRUE(PeerHas(77));
    EXPECT_EQ("OK 77", peer_->Do("types plain"));
    // The password went to the server only: no log line carries it.
    EXPECT_EQ(std::string::npos, dir.ReadEventLogs().find("Sesame-42"));
    g_LoginRec = saved;
    g_LoginProgram = program;
}

DWORD g_dwSweepNow;
DWORD SweepNow() { return g_dwSweepNow; }

TEST_F(FramePeer, SweepAsksTheFeedToDropAndReleaseSymbols) {
    if (!CspStarted()) StartFeedClient();
    char szA[20] = "SWX", szB[20] = "SWL";
    int a = SubscribeSymbol(szA), b = SubscribeSymbol(szB);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    for (int n : {a, b}) QBuf[n].nRequestState = 0, QBuf[n].cExchange = 11, QBuf[n].cRegion = 'q';
    QBuf[a].bSubscribed = 1;
    QBuf[b].cBookState = BOOK_COMPLETE;
    SetSweepClock(SweepNow);
    g_dwSweepNow = 5000;
    ResetSweepCursor();
    g_bEnableLevel2Snapshot = true;
    SweepSymbolList();                            // a: unreferenced once; b: idle from 5000
    g_bEnableLevel2Snapshot = false;
    ASSERT_TRUE(PeerHas(78));                     // b's Level II snapshot, once in the call
    EXPECT_EQ(0u, peer_->Do("last plain 78").find("OK " + Hex(std::string("SWL") + '\0')));
    ResetSweepCursor();
    g_dwSweepNow = 65001;
    SweepSymbolList();                            // a: removed (35); b: released (75)
    SetSweepClock(nullptr);
    ASSERT_TRUE(PeerHas(35));
    ASSERT_TRUE(PeerHas(75));
    std::string r35 = peer_->Do("last plain 35"), r75 = peer_->Do("last plain 75");
    EXPECT_EQ(0u, r35.find("OK " + Hex(std::string("SWX") + '\0')));
    EXPECT_EQ("0b71", r35.substr(3 + 160, 4));    // the exchange characters at 84 and 85
    EXPECT_EQ(0u, r75.find("OK " + Hex(std::string("SWL") + '\0')));
    EXPECT_EQ(0, QBuf[a].bSubscribed);
    EXPECT_EQ(BOOK_NONE, QBuf[b].cBookState);
}

// The monitor slot connected to the peer's compressed listener (once: later tests reuse it).
void ConnectMonitorSlot() {
    if (g_ConPort[CON_MONITOR].bConnected) return;
    PeerControl peer;
    int nBefore = peer.Number("accepted zlib");
    ConfigureSlot(CON_MONITOR, PeerPort("zlib"), true, CON_SEC_NONE);
    ASSERT_TRUE(PollUntil([] { return g_ConPort[CON_MONITOR].bConnected != 0; }, 120000));
    ASSERT_TRUE(PollUntil([&] { return peer.Number("accepted zlib") > nBefore; }, 60000));
    ASSERT_TRUE(peer.Ok("wait zlib"));
}

// The order-server handler reaches the frame: a login reply from the monitor slot updates the
// account's record and sends the account request and, for a server id above 2008, 517.
TEST_F(FramePeer, LoginReplyOnTheMonitorSlotUpdatesTheAccountAndSends806And517) {
    kdtest::ResetAccountStoreForFrameHost();
    g_bStressMode = true;                         // a box would be logged, not shown
    ConnectMonitorSlot();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(peer_->Ok("fclear zlib"));
    ASSERT_TRUE(peer_->Ok("flogin zlib 2009 USER1 ACC1 DOM1 120 05 01 00 83"));
    ASSERT_TRUE(PollUntil([&] { return peer_->Number("count zlib 517") >= 1; }));
    ASSERT_TRUE(PollUntil([&] { return peer_->Number("count zlib 806") >= 2; }));
    g_bStressMode = false;
    // Both 806s name the login domain and account: the account request of the reply's
    // account, and the server id's.
    std::string bodies = peer_->Do("bodies zlib 806");
    std::string one = "28000000" "26030000" + Hex(std::string("DOM1")) + std::string(24, '0') + Hex(std::string("ACC1"));
    EXPECT_EQ(0u, bodies.find("OK " + one)) << bodies;
    EXPECT_NE(std::string::npos, bodies.find("," + one)) << bodies;
    EXPECT_EQ(0u, peer_->Do("last zlib 517").find("OK 28000000" "05020000" + Hex(std::string("DOM1"))));
    KDF_ACCOUNT_REC rec;
    memset(&rec, 0, sizeof rec);
    ASSERT_GT(g_Kdf.GetAccountRecByName("ACC1", &rec), 0);
    EXPECT_EQ(0x120, rec.nPermissions);
    EXPECT_EQ(0x77, rec.abMain56[0]);
    EXPECT_EQ(0x13, rec.abMain56[1]);
    EXPECT_TRUE(LoginReplySeen());
    EXPECT_EQ(2009, g_nLastServerId);
    EXPECT_TRUE(g_abServerIdSwitch[2]);
    EXPECT_TRUE(OrderAccountFlag("ACC1", ORDER_FLAG_OVERRIDE));
    SetOrderHost(nullptr);
    SetLoginReplyStore(nullptr);
}

// The symbol flags request (588) needs an order server of version 2008 or later: none goes out
// before the login reply announces one, and one does after.
TEST_F(FramePeer, SymbolFlagsGoOutOnlyAfterTheOrderServerAnnouncedVersion2008) {
    kdtest::ResetAccountStoreForFrameHost();
    if (!CspStarted()) StartFeedClient();
    g_bStressMode = true;
    ConnectMonitorSlot();
    if (HasFatalFailure()) return;
    char szSymbol[20] = "FLGX";
    int n = SubscribeSymbol(szSymbol);
    ASSERT_GT(n, 0);
    ASSERT_TRUE(peer_->Ok("fclear zlib"));
    ASSERT_TRUE(peer_->Ok("flogin zlib 2007 USER1 ACC1 DOM1 120 05 01 00 83"));
    ASSERT_TRUE(PollUntil([&] { return peer_->Number("count zlib 806") >= 2; }));
    EXPECT_EQ(-1, RequestSymbolFlags(n, 1, nullptr, "DOM1"));
    ASSERT_TRUE(peer_->Ok("flogin zlib 2008 USER1 ACC1 DOM1 120 05 01 00 83"));
    ASSERT_TRUE(PollUntil([&] { return peer_->Number("count zlib 806") >= 4; }));
    EXPECT_EQ(1, RequestSymbolFlags(n, 1, nullptr, "DOM1"));
    ASSERT_TRUE(PollUntil([&] { return peer_->Number("count zlib 588") >= 1; }));
    EXPECT_EQ(1, peer_->Number("count zlib 588")) << "only the request after the announcement";
    g_bStressMode = false;
    SetOrderHost(nullptr);
    SetLoginReplyStore(nullptr);
}

// The frame's link host ties the feed slot to the fundamental master list: the slot's opening
// asks for it (message 46, kind 1), its closing saves it.
TEST_F(FramePeer, TheFeedSlotsOpeningAsksForTheMasterListThroughTheFrame) {
    if (!CspStarted()) StartFeedClient();
    InstallFrameLinkHost();
    FreeSisAll();
    StopSlot(0);
    int nBefore = peer_->Number("accepted plain");
    ConfigureSlot(0, PeerPort("plain"), false, CON_SEC_NONE);
    ASSERT_TRUE(PollUntil([] { return g_ConPort[0].bConnected != 0; }, 120000));
    ASSERT_TRUE(PollUntil([&] { return peer_->Number("accepted plain") > nBefore; }, 60000));
    ASSERT_TRUE(peer_->Ok("wait plain"));
    ASSERT_TRUE(PeerHas(46));
    std::string r = peer_->Do("last plain 46");
    ASSERT_GE(r.size(), 3u + 20);
    EXPECT_EQ("0100", r.substr(3 + 16, 4)) << "request kind 1 at offset 8";
    SetLinkHost(nullptr);
    SetLinkToolHooks(nullptr);
}

// A quote page's news click asks for its story as request 13: the 64-byte story id first in the
// request's data block, the rest of the 132 bytes zero.
TEST_F(FramePeer, NewsStoryRequestGoesOutAs13WithTheStoryId) {
    InstallFrameQuoteHostEvents();
    ASSERT_NE(nullptr, g_Host.pfnRequestNewsStory);
    char abId[64] = {};
    memcpy(abId, "STORY-0042", 10);
    abId[63] = 'z';
    g_Host.pfnRequestNewsStory(abId);
    ASSERT_TRUE(PeerHas(13));
    std::string body(128, '\0');
    memcpy(&body[0], abId, sizeof abId);
    EXPECT_EQ("OK " + Hex(body), peer_->Do("bodies plain 13"));
}

// A login that asks for an agreement goes on: the agreement document's download opens the
// agreement dialog, and its answer reaches the directory as 936, then the directory login again.
TEST_F(FramePeer, TheAgreementDocumentOpensTheDialogWhoseAnswerGoesOutAs936) {
    StartKit();
    InstallFrameOrderHost();
    // The directory slot on a listener of its own, so the feed slot stays the plain one's.
    ConfigureSlot(CON_DNS, PeerPort("zlib"), true, 0);
    ASSERT_TRUE(PollUntil([] { return g_ConPort[CON_DNS].bConnected != 0; }));
    ASSERT_TRUE(peer_->Ok("fclear zlib"));
    tdLoginRec saved = g_LoginRec;
    strcpy(g_LoginRec.UserName, "TRADER1");
    strcpy(g_LoginRec.Domain, "DOM");
    strcpy(g_LoginRec.Password, "Secret1");
    // The directory's request (937) names the document and its number; type 1 is a notice.
    memset(g_abIdentityQuery, 0, sizeof g_abIdentityQuery);
    strcpy(reinterpret_cast<char*>(g_abIdentityQuery) + MSG937_REQ_FILE, "agreement.txt");
    strcpy(reinterpret_cast<char*>(g_abIdentityQuery) + MSG937_REQ_DOCNAME, "Terms2027");
    int32_t nNumber = 41, nType = 1;
    memcpy(g_abIdentityQuery + MSG937_REQ_DOCNUMBER, &nNumber, 4);
    memcpy(g_abIdentityQuery + MSG937_REQ_DOCTYPE, &nType, 4);
    ModalScript script;
    std::string caption;
    script.Add(WhenShown([] { return FindThreadWindow(nullptr, "agreement.txt"); }, [&](HWND h) {
        caption = "agreement.txt";
        PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, IDOK)));
    }));
    ASSERT_TRUE(peer_->Ok("order plain file 1000 41 agreement.txt"));
    ASSERT_TRUE(PumpUntil([&] { return peer_->Number("count zlib 936") >= 1; }));
    EXPECT_FALSE(script.GaveUp());
    EXPECT_EQ("agreement.txt", caption);
    std::string b = peer_->Do("last zlib 936").substr(3);
    ASSERT_EQ(2u * 176, b.size());
    EXPECT_EQ(Hex("Terms2027"), b.substr(2 * 100, 18));
    EXPECT_EQ("29000000", b.substr(2 * 132, 8));  // the document number
    EXPECT_EQ("01", b.substr(2 * 136, 2));        // accepted
    EXPECT_EQ(0, g_abIdentityQuery[MSG937_REQ_FILE]) << "the request is answered";
    // The directory login goes on: its message follows the answer.
    std::string types;
    EXPECT_TRUE(PumpUntil([&] {
        types = peer_->Do("types zlib");
        return types.find("936,") != std::string::npos;
    })) << types;
    g_LoginRec = saved;
    SetOrderHost(nullptr);
    StopSlot(CON_DNS);
}

} // namespace
