// The News window over a real feed slot against the server peer: the requests as the peer reads
// them, its answers and headlines into the list, a story asked for and stored, malformed
// messages refused with a log line and nothing lost.
#include <winsock2.h>

#include <gtest/gtest.h>

#include <string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "charts/StandInFeedHost.h"
#include "feed/Feed.h"
#include "frame/SizeBar.h"
#include "frame/ViewRegistry.h"
#include "links/ConPort.h"
#include "links/LinkDispatch.h"
#include "links/PeerLink.h"
#include "news/NewsHeadlines.h"
#include "news/NewsIntake.h"
#include "news/NewsWindow.h"
#include "NewsWindowClasses.h"
#include "support/WinTest.h"
#include "toolkit/HistoryCombo.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

using namespace kdtest;

namespace {

// Drives one News window end to end: the window sends its requests through g_NewsHost into the
// feed slot, the peer answers over a socket, and the pump hands the replies to the window that
// pfnGetViewsOfType names. Nothing moves by itself, so the test body waits through PumpUntil,
// which turns the links, the quote queue and the window messages by hand. The checks read both
// ends: the peer's record of requests, and the window's rows and state. s_hNews is at file scope
// because a hook without captures has to reach it.
HWND s_hNews = nullptr;

class NewsPeerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterNewsWindowClasses(); }
    // The window comes last: it needs the hooks in g_Host, a connected slot and a serving peer
    // before it asks for headlines. When an ASSERT fails here gtest skips the test body but still
    // runs TearDown, so TearDown checks the window and peer_ before it uses them.
    void SetUp() override
    {
        ASSERT_NE(0, PeerPort("control")) << "the server peer is not running (" << PeerDir() << ")";
        dir_.reset(new InstallDir());
        StartLinkLayer();
        peer_.reset(new PeerControl());
        ASSERT_TRUE(PeerAnswersEverywhere(*peer_));
        DrainQuoteQueue();
        CspShutdown();
        SetFeedHost(&host_);
        CspInit(SendFramedMessage);
        g_pfnCspFirstDispatch = CspFirstDispatch;
        InstallNewsPumpHandlers();
        saved_ = g_Host;
        savedNews_ = g_NewsHost;
        g_Host.hInstance = GetModuleHandleA(nullptr);
        g_Host.bFreeWindows = true;
        g_Host.nInstallType = 3;  // a type with the source filter
        g_Host.pfnInitViewRecords = [](HWND hw, void* v, int nType, const tdViewSettingsRec* p) {
            return InitViewRecords(hw, v, nType, p);
        };
        g_Host.pfnFreeViewRecords = FreeViewRecords;
        g_Host.pfnGetViewsOfType = [](HWND* ph, int nType, int nMax) {
            if (nType != VT_NEWS || !s_hNews || nMax < 1) return 0;
            ph[0] = s_hNews;
            return 1;
        };
        g_NewsHost.pfnSendRequest = [](const tdRequestRec* p) { return SendFramedMessage(p, CON_FEED); };
        // Counted before the slot is configured, so that the wait below sees this connection and
        // not one an earlier test made.
        int nBefore = peer_->Number("accepted plain");
        ConfigureSlot(CON_FEED, PeerPort("plain"), false, CON_SEC_NONE);
        ASSERT_TRUE(PollUntil([] { return g_ConPort[CON_FEED].bConnected != 0; }));
        ASSERT_TRUE(PollUntil([&] { return peer_->Number("accepted plain") > nBefore; }));
        ASSERT_TRUE(peer_->Ok("wait plain"));
        ASSERT_TRUE(peer_->Ok("news plain serve on"));
        // Must come before the window opens: a window without a keyword asks for the latest
        // headlines only while the first request is still to be made.
        ResetNewsFirstRequest();
        s_hNews = OpenNewsFrame(nullptr);
        ASSERT_NE(nullptr, s_hNews);
    }
    void TearDown() override
    {
        // The window goes while its hooks are still in g_Host; the slot, the queue and the saved
        // hosts follow.
        if (s_hNews && IsWindow(s_hNews)) DestroyWindow(s_hNews);
        s_hNews = nullptr;
        if (peer_) peer_->Do("news plain serve off");
        if (g_ConPort[CON_FEED].bSocketOpen) StopSlot(CON_FEED);
        DrainQuoteQueue();
        CspShutdown();
        FreeQuoteKeys();
        FreeQuoteSubscriptions();
        SetFeedHost(nullptr);
        g_Host = saved_;
        g_NewsHost = savedNews_;
        peer_.reset();
        dir_.reset();
    }
    // Returns true as soon as pred holds, false once dwMs has passed. The unsigned difference of
    // tick counts stays right when the counter wraps.
    bool PumpUntil(const std::function<bool()>& pred, DWORD dwMs = 20000)
    {
        DWORD dwStart = GetTickCount();
        while (!pred()) {
            if (GetTickCount() - dwStart > dwMs) return false;
            WsPollTick();
            PumpQuoteMessages();
            kdtest::PumpPending();
            Sleep(1);
        }
        return true;
    }
    // Reads pane 0 in display order, 1 for the symbol, 2 for the category and any other number for
    // the headline. A row that cannot be read is left out, so RowCount() counts readable rows.
    std::vector<std::string> Column(int nWhich)
    {
        std::vector<std::string> v;
        tdWinTableRec* t = WtFromWindow(GetDlgItem(s_hNews, IDC_NEWS_HEADLINES));
        const int n = WtGet(t, WT_ROW_COUNT, 0, nullptr);
        for (int i = 0; i < n; ++i) {
            NewsHeadlineRow r;
            if (WtReadDisplayRow(t, 0, i, &r) >= 0) v.push_back(nWhich == 1 ? r.szSymbol : nWhich == 2 ? r.szCategory : r.szHeadline);
        }
        return v;
    }
    size_t RowCount() { return Column(2).size(); }
    // The window handle as a 32-bit decimal number, the form in which the peer reports the window
    // a request came from.
    std::string Window() { return std::to_string(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(s_hNews))); }

    std::unique_ptr<InstallDir> dir_;
    std::unique_ptr<PeerControl> peer_;
    CStandInFeedHost host_;
    ToolkitHost saved_;
    NewsHost savedNews_;
};

TEST_F(NewsPeerTest, TheLatestHeadlinesAKeywordsHeadlinesAndAStoryFromThePeer)
{
    // The window's first request: the latest 80, answered with the day's six stories.
    ASSERT_TRUE(PumpUntil([&] { return RowCount() == 6; })) << RowCount();
    // The peer writes a request as type:text:window, so 28 with an empty text is the request for
    // the latest headlines. substr(3) drops the start of the reply, before the list.
    EXPECT_EQ("28::" + Window(), peer_->Do("news plain requests").substr(3));
    EXPECT_EQ((std::vector<std::string>{"NW1006", "NW1005", "NW1004", "NW1003", "NW1002", "NW1001"}), Column(2));

    // A keyword: the list empties and fills with the headlines naming it.
    HWND hCombo = GetDlgItem(s_hNews, IDC_NEWS_COMBO);
    HistoryCombo c(hCombo);
    c.AddString("ENERGY");
    c.SetCurSel(c.FindStringExact(-1, "ENERGY"));
    // The notification is sent by hand, after the selection is set, so that the window finds
    // ENERGY selected when it handles it.
    SendMessageA(s_hNews, WM_COMMAND, MAKEWPARAM(IDC_NEWS_COMBO, CBN_SELENDOK), reinterpret_cast<LPARAM>(hCombo));
    ASSERT_TRUE(PumpUntil([&] { return RowCount() == 2; })) << RowCount();
    EXPECT_EQ((std::vector<std::string>{"XOM", "GE"}), Column(1));
    EXPECT_EQ("28::" + Window() + ",12:ENERGY:" + Window(), peer_->Do("news plain requests").substr(3));
    // Headlines as they come: one that names the keyword goes on top, another is not shown.
    ASSERT_TRUE(peer_->Ok("news plain headline NW1006"));
    ASSERT_TRUE(peer_->Ok("news plain headline NW1001"));
    ASSERT_TRUE(PumpUntil([&] { return RowCount() == 3; }));
    EXPECT_EQ("XOM", Column(1)[0]);

    // Malformed headlines and a malformed story are logged and leave the list as it was.
    for (const char* k : {"short", "negative", "past", "story"}) ASSERT_TRUE(peer_->Ok(std::string("news plain bad ") + k));
    // A good headline sent behind the four bad messages on the same connection. Once it makes the
    // fourth row the bad ones have been handled too, so the log can be read without a further
    // wait.
    ASSERT_TRUE(peer_->Ok("news plain headline NW1003"));
    ASSERT_TRUE(PumpUntil([&] { return RowCount() == 4; }));
    const std::string log = dir_->ReadEventLogs();
    EXPECT_NE(std::string::npos, log.find("Invalid News Headline"));
    EXPECT_NE(std::string::npos, log.find("Invalid News Story"));

    // The top headline's story: asked for (13 with its key), answered, stored and shown.
    tdWinTableRec* t = WtFromWindow(GetDlgItem(s_hNews, IDC_NEWS_HEADLINES));
    tdWtCellPos top = {0, 0, 0};
    // Row 0 is NW1003, the headline that arrived last; the command acts on the row the cursor is
    // on.
    WtGoToCell(t, &top, 0, 0);
    SendMessageA(s_hNews, WM_COMMAND, 1200, 0);
    ASSERT_TRUE(PumpUntil([&] {
        NewsWindowState s;
        return GetNewsWindowState(s_hNews, &s) && s.nHistory == 1;
    }));
    EXPECT_NE(std::string::npos, peer_->Do("news plain requests").find(",13:NW1003:" + Window()));
    EXPECT_TRUE(dir_->Exists("NewsStory\\NW1003.txt"));
    char sz[2048] = "";
    GetWindowTextA(GetDlgItem(s_hNews, IDC_NEWS_STORY), sz, sizeof sz);
    EXPECT_NE(std::string::npos, std::string(sz).find("The order covers forty turbines")) << sz;
}

} // namespace
