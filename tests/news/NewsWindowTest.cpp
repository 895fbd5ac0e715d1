// The News window in a throw-away installation, fed the news messages as the pump hands them
// over: the requests it sends, the headline rows it keeps, the keyword search, a story asked for
// and shown with its keywords and history, the colours, and a story link that is no web address.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <richedit.h>
#include <string.h>

#include <string>
#include <vector>

#include "NewsMessages.h"
#include "WinTbl.h"
#include "WinTblDialogs.h"
#include "WinTblRec.h"
#include "frame/SizeBar.h"
#include "frame/ViewRegistry.h"
#include "news/NewsHeadlines.h"
#include "news/NewsIntake.h"
#include "news/NewsWindow.h"
#include "NewsWindowClasses.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "toolkit/ColorSetup.h"
#include "toolkit/HistoryCombo.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "viewkit.h"

using namespace newstest;

namespace {

// Feeds one News window by hand and checks what it sends and shows. Requests end in g_Requests
// through RecordRequest, and messages go in through Deliver and Answer as the window message the
// pump would use. Both directions are synchronous, so a test can check right after a call without
// waiting. Results are read back from the two tables, the story pane, GetNewsWindowState and the
// files and logs of the installation. SetUp leaves one open window whose first request is already
// recorded, so tests either count from it or clear the list.
std::vector<tdRequestRec> g_Requests;

// Keeps a copy, as the record belongs to the caller, and returns 1 without sending anything. It is
// a plain function because the hook takes a function pointer, hence the list at file scope.
int RecordRequest(const tdRequestRec* p)
{
    g_Requests.push_back(*p);
    return 1;
}

class NewsWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterNewsWindowClasses(); }
    // The installation is made first because the window reads and writes its files there. The
    // recorder is in place, the list empty and the first-request state reset before the window
    // opens, so g_Requests[0] is this window's own request whatever tests ran before. Install type
    // 1 has no source filter.
    void SetUp() override
    {
        m_dir.reset(new kdtest::InstallDir());
        m_saved = g_Host;
        m_savedNews = g_NewsHost;
        g_Host.hInstance = GetModuleHandleA(nullptr);
        g_Host.bFreeWindows = true;
        g_Host.nInstallType = 1;
        g_Host.pfnInitViewRecords = [](HWND h, void* v, int nType, const tdViewSettingsRec* p) {
            return InitViewRecords(h, v, nType, p);
        };
        g_Host.pfnFreeViewRecords = FreeViewRecords;
        g_NewsHost.pfnSendRequest = RecordRequest;
        g_Requests.clear();
        ResetNewsFirstRequest();
        m_hWnd = OpenNewsFrame(nullptr);
        ASSERT_NE(nullptr, m_hWnd);
        kdtest::PumpPending();
    }
    // The window is closed before the hosts are put back and the installation is removed, as it
    // was opened with these hooks and files. A test may have closed it already, hence IsWindow.
    void TearDown() override
    {
        if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
        g_Host = m_saved;
        g_NewsHost = m_savedNews;
        m_dir.reset();
    }
    tdWinTableRec* Headlines() { return WtFromWindow(GetDlgItem(m_hWnd, IDC_NEWS_HEADLINES)); }
    tdWinTableRec* Keywords() { return WtFromWindow(GetDlgItem(m_hWnd, IDC_NEWS_KEYWORDS)); }
    // SendMessageA returns only after the window has handled the frame, so the local buffer lives
    // long enough and the rows can be checked at once.
    void Deliver(const NewsMsg& m, int nType)
    {
        std::vector<char> f = m.Frame(nType);
        SendMessageA(m_hWnd, UM_NEWS_ADDLINE, nType, reinterpret_cast<LPARAM>(f.data()));
    }
    // An answer carries the handle of the window that asked, as four bytes behind the texts; the
    // window passes over an answer with another number. The message is taken by value because its
    // tail is replaced.
    void Answer(NewsMsg m)
    {
        const uint32_t id = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(m_hWnd));
        m.tail = std::string(reinterpret_cast<const char*>(&id), 4);
        Deliver(m, MSG_NEWS_UPDATE);
    }
    // Top row first. Column 3 is the headline, 1 the symbol and any other number the category;
    // rows that cannot be read are left out.
    std::vector<std::string> Rows(int nColumn = 3)
    {
        std::vector<std::string> v;
        tdWinTableRec* t = Headlines();
        const int n = WtGet(t, WT_ROW_COUNT, 0, nullptr);
        for (int i = 0; i < n; ++i) {
            NewsHeadlineRow r;
            if (WtReadDisplayRow(t, 0, i, &r) < 0) continue;
            v.push_back(nColumn == 3 ? r.szHeadline : nColumn == 1 ? r.szSymbol : r.szCategory);
        }
        return v;
    }
    // Goes pane by pane through the three keyword panes and puts the pane number in front, as in
    // "1:TECH". The result is therefore in pane order, not in the order of the story's list.
    std::vector<std::string> KeywordRows()
    {
        std::vector<std::string> v;
        tdWinTableRec* t = Keywords();
        for (int p = 0; p < 3; ++p) {
            tdWtPaneRec* pane = WtGetPane(t, p);
            for (int i = 0; pane && i < pane->rowCount; ++i) {
                NewsKeywordRow r;
                if (WtReadRowAt(t, p, i, &r) >= 0) v.push_back(std::to_string(p) + ":" + r.szKeyword);
            }
        }
        return v;
    }
    NewsWindowState State()
    {
        NewsWindowState s;
        EXPECT_TRUE(GetNewsWindowState(m_hWnd, &s));
        return s;
    }
    std::string StoryText()
    {
        HWND h = GetDlgItem(m_hWnd, IDC_NEWS_STORY);
        char sz[4096] = "";
        GetWindowTextA(h, sz, sizeof sz);
        return sz;
    }
    // Adds the word to the drop-down, selects it and sends the notification by hand, since the
    // window takes the keyword when that arrives. An entry added twice does no harm: the search
    // starts at the top and selects the first match.
    void TypeKeyword(const char* psz)
    {
        HWND hCombo = GetDlgItem(m_hWnd, IDC_NEWS_COMBO);
        HistoryCombo c(hCombo);
        c.AddString(psz);
        c.SetCurSel(c.FindStringExact(-1, psz));
        SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_NEWS_COMBO, CBN_SELENDOK), reinterpret_cast<LPARAM>(hCombo));
    }
    // A click on a display row of the headlines, then "Show News Story".
    void OpenStoryAt(int nRow)
    {
        // nRow counts from the top, where the newest headline is, so headlines delivered as S2 and
        // then S1 leave S1 at row 0 and S2 at row 1.
        tdWtCellPos pos = {0, nRow, 0};
        WtGoToCell(Headlines(), &pos, 0, 0);
        SendMessageA(m_hWnd, WM_COMMAND, 1200, 0);
    }

    std::unique_ptr<kdtest::InstallDir> m_dir;
    ToolkitHost m_saved;
    NewsHost m_savedNews;
    HWND m_hWnd = nullptr;
};

TEST_F(NewsWindowTest, HeadlinesArriveOnTopAnswersBelowAndAKeywordNarrowsThem)
{
    ASSERT_EQ(1u, g_Requests.size()) << "a new window asks for the latest headlines";
    EXPECT_EQ(NEWS_REQ_LATEST, g_Requests[0].nType);
    EXPECT_EQ(80, g_Requests[0].nValueA);
    // The request carries the window's handle; Answer() sends the same number back, which is how
    // the window knows its own answers.
    EXPECT_EQ(static_cast<int32_t>(reinterpret_cast<intptr_t>(m_hWnd)), g_Requests[0].nIndex);

    Deliver(Headline("K1", "IBM", "IBM first", "IBM,TECH,"), MSG_NEWS_HEADLINE);
    Deliver(Headline("K2", "MSFT", "MSFT second", "MSFT,"), MSG_NEWS_HEADLINE);
    // Live headlines go on top and answers to the bottom. K1, K2 and then the answer K0 therefore
    // read K2, K1, K0 from the top.
    Answer(Headline("K0", "GE", "GE earlier", "GE,"));
    NewsMsg other = Headline("K9", "GE", "for another window", "GE,");
    other.tail = std::string("\x01\x02\x03\x04", 4);
    Deliver(other, MSG_NEWS_UPDATE);
    NewsMsg bad = Headline("KB", "GE", "bad", "GE,");
    // The header claims 5000 bytes of keywords, while the whole body has 72: 64 of header, 4 of
    // headline and 4 of keywords. The message leaves a log line and no row.
    bad.l2 = 5000;
    Deliver(bad, MSG_NEWS_HEADLINE);
    EXPECT_EQ((std::vector<std::string>{"MSFT second", "IBM first", "GE earlier"}), Rows());
    EXPECT_NE(std::string::npos, m_dir->ReadEventLogs().find("Invalid News Headline"));

    // A keyword empties the list and asks for its headlines; new ones pass only when they match.
    TypeKeyword("IBM+MSFT");
    ASSERT_EQ(2u, g_Requests.size());
    EXPECT_EQ(NEWS_REQ_KEYWORD, g_Requests[1].nType);
    EXPECT_STREQ("IBM+MSFT", g_Requests[1].szSymbol);
    EXPECT_EQ(0, g_Requests[1].nValueA);
    EXPECT_TRUE(Rows().empty());
    EXPECT_STREQ("IBM+MSFT", State().szKeyword);
    Deliver(Headline("K3", "GE", "GE only", "GE,"), MSG_NEWS_HEADLINE);
    Deliver(Headline("K4", "XX", "names MSFT", "XX,MSFT,"), MSG_NEWS_HEADLINE);
    Deliver(Headline("K5", "XX", "MSFT without its comma", "XX,MSFT"), MSG_NEWS_HEADLINE);
    EXPECT_EQ((std::vector<std::string>{"names MSFT"}), Rows());
    // The same keyword again asks nothing; Clear Keyword asks for the latest 80 again.
    TypeKeyword("IBM+MSFT");
    EXPECT_EQ(2u, g_Requests.size());
    // Clearing a keyword sends a request again, although the first one was made long ago. The same
    // command below, with no keyword set, sends none.
    SendMessageA(m_hWnd, WM_COMMAND, 1211, 0);
    ASSERT_EQ(3u, g_Requests.size());
    EXPECT_EQ(NEWS_REQ_LATEST, g_Requests[2].nType);
    EXPECT_STREQ("", State().szKeyword);
    // "< Resume All Headlines >" with no keyword asks nothing after the first request.
    SendMessageA(m_hWnd, WM_COMMAND, 1211, 0);
    EXPECT_EQ(3u, g_Requests.size());
}

TEST_F(NewsWindowTest, TheFiveHundredAndFirstHeadlinePushesTheBottomRowOut)
{
    // Numbers 0 to 500 make 501 headlines for a list that holds 500. Each goes on top, so number 0
    // is at the bottom when the last one arrives and is the row dropped, which leaves 500 down to
    // 1.
    for (int i = 0; i < 501; ++i) {
        std::string k = "K" + std::to_string(i);
        Deliver(Headline(k.c_str(), "IBM", ("headline " + std::to_string(i)).c_str(), "IBM,"), MSG_NEWS_HEADLINE);
    }
    std::vector<std::string> rows = Rows();
    ASSERT_EQ(500u, rows.size());
    EXPECT_EQ("headline 500", rows.front());
    EXPECT_EQ("headline 1", rows.back());
    // An answer to a full list is appended and at once deleted again.
    Answer(Headline("KA", "IBM", "late answer", "IBM,"));
    EXPECT_EQ(500u, Rows().size());
    EXPECT_EQ("headline 1", Rows().back());
}

TEST_F(NewsWindowTest, AStoryIsAskedForShownStoredAndKeptInTheHistory)
{
    Deliver(Headline("S2", "MSFT", "MSFT story", "MSFT,"), MSG_NEWS_HEADLINE);
    Deliver(Headline("S1", "IBM", "IBM story today", "IBM,"), MSG_NEWS_HEADLINE); // a body of 80 at least
    // Drops the opening request, so that index 0 below is the request for the story.
    g_Requests.clear();
    OpenStoryAt(0);
    ASSERT_EQ(1u, g_Requests.size()) << "no stored story: the server is asked";
    // A reference into the vector, good only until the next request is recorded; the checks that
    // use it come before that.
    const tdRequestRec& r = g_Requests[0];
    EXPECT_EQ(NEWS_REQ_STORY, r.nType);
    // A story request packs three values into szSymbol: the day number in the first 4 bytes, the
    // key from byte 4 and the symbol from byte 16. The key with its end byte thus has 12 bytes of
    // room.
    EXPECT_EQ(Today(), *reinterpret_cast<const uint32_t*>(r.szSymbol));
    EXPECT_STREQ("S1", r.szSymbol + 4);
    EXPECT_STREQ("IBM", r.szSymbol + 16);
    EXPECT_STREQ("S1", State().szPendingKey);

    // A story nobody asked for changes nothing.
    Deliver(Story("S9", "GE", "GE", std::string("GE\0", 3), "\r\n\r\nGE  text\r\n"), MSG_NEWS_STORY);
    EXPECT_EQ(0, State().nHistory);
    EXPECT_FALSE(m_dir->Exists("NewsStory\\S9.txt"));

    // The 22 bytes are the four words with a zero byte each, 4 + 5 + 9 + 3 = 21, and one more zero
    // byte that closes the list. The length has to be given, as a string made from the bare
    // literal would stop after IBM.
    Deliver(Story("S1", "IBM", "IBM story", std::string("IBM\0TECH\0EARNINGS\0Q4\0", 22),
                  "\r\n\r\nIBM storyThe  body\r\nof it.\r\n"),
            MSG_NEWS_STORY);
    NewsWindowState s = State();
    EXPECT_EQ(1, s.nHistory);
    EXPECT_STREQ("Story (1 of 1)", s.szStoryCaption);
    EXPECT_STREQ("", s.szPendingKey);
    EXPECT_TRUE(s.bCloseEnabled);
    EXPECT_FALSE(s.bBackEnabled);
    EXPECT_TRUE(m_dir->Exists("NewsStory\\S1.txt"));
    EXPECT_NE(std::string::npos, StoryText().find("12/28/")) << StoryText();
    // The story text is reshaped for display: the two spaces in "The  body" are dropped and the
    // line break before "of it" becomes one space.
    EXPECT_NE(std::string::npos, StoryText().find("Thebody of it")) << StoryText();
    // The keywords are dealt out over the three panes in turn: IBM to 0, TECH to 1, EARNINGS to 2
    // and Q4 to 0 again. Q4 comes second here because KeywordRows() reads pane 0 to its end first.
    EXPECT_EQ((std::vector<std::string>{"0:IBM", "0:Q4", "1:TECH", "2:EARNINGS"}), KeywordRows());
    // The headline and date line are bold, the body is not.
    HWND hStory = GetDlgItem(m_hWnd, IDC_NEWS_STORY);
    // Selects the single character at n and asks for the format of the selection. With one
    // character the bold flag cannot be a mix of two formats. The control's selection is moved by
    // this.
    auto boldAt = [&](int n) {
        CHARRANGE cr = {n, n + 1};
        SendMessageA(hStory, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cr));
        CHARFORMAT2A cf;
        memset(&cf, 0, sizeof cf);
        cf.cbSize = sizeof cf;
        SendMessageA(hStory, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
        return (cf.dwEffects & CFE_BOLD) != 0;
    };
    EXPECT_TRUE(boldAt(3));
    EXPECT_FALSE(boldAt(static_cast<int>(StoryText().find("body"))));

    // The second story: asked, shown, after the first in the history; back shows the first again
    // from its file; opening the first again adds no node.
    OpenStoryAt(1);
    Deliver(Story("S2", "MSFT", "MSFT story", std::string("MSFT\0", 5), "\r\n\r\nMSFT storySecond text.\r\n"),
            MSG_NEWS_STORY);
    EXPECT_STREQ("Story (2 of 2)", State().szStoryCaption);
    SendMessageA(m_hWnd, WM_COMMAND, IDC_NEWS_BACK, 0);
    s = State();
    EXPECT_STREQ("Story (1 of 2)", s.szStoryCaption);
    EXPECT_TRUE(s.bForwardEnabled);
    EXPECT_NE(std::string::npos, StoryText().find("Thebody")) << StoryText();
    // Counted just before the story is opened again, so an equal count shows that this step asked
    // the server for nothing. The history stays at 2 because S1 already has its place in it.
    const size_t nAsked = g_Requests.size();
    OpenStoryAt(0);
    EXPECT_EQ(nAsked, g_Requests.size()) << "a stored story is read from its file";
    EXPECT_EQ(2, State().nHistory);
    // Removing the current story shows the next; removing the last leaves "Story".
    SendMessageA(m_hWnd, WM_COMMAND, IDC_NEWS_CLOSE_STORY, 0);
    EXPECT_STREQ("Story (1 of 1)", State().szStoryCaption);
    EXPECT_NE(std::string::npos, StoryText().find("Second text")) << StoryText();
    SendMessageA(m_hWnd, WM_COMMAND, IDC_NEWS_CLOSE_STORY, 0);
    s = State();
    EXPECT_STREQ("Story", s.szStoryCaption);
    EXPECT_FALSE(s.bCloseEnabled || s.bBackEnabled || s.bForwardEnabled);
    EXPECT_EQ("", StoryText());
    EXPECT_TRUE(KeywordRows().empty());
}

TEST_F(NewsWindowTest, AQuotePagesStoryRequestIsTakenAndCleared)
{
    // The window itself has asked for nothing here. The story is accepted because its key is the
    // one in the quote page's shared request, which is cleared first so that nothing from an
    // earlier test remains in it.
    memset(&g_QuotePageStoryRequest, 0, sizeof g_QuotePageStoryRequest);
    strcpy(g_QuotePageStoryRequest.szKey, "QP1");
    Deliver(Story("QP1", "IBM", "HL", std::string("IBM\0", 4), "\r\n\r\nHLtext.\r\n"), MSG_NEWS_STORY);
    EXPECT_EQ(1, State().nHistory);
    EXPECT_EQ(0, g_QuotePageStoryRequest.szKey[0]) << "the page's request is zeroed";
}

TEST_F(NewsWindowTest, ColourSetsAndTheirShading)
{
    tdWinTableRec* t = Headlines();
    tdWtColorIndexRec e;
    ASSERT_EQ(0, WtGetColorIndex(t, 0, &e));
    EXPECT_EQ(0xFFFFFFu, e.back);
    EXPECT_STREQ("Default", e.name);
    // The window writes the names of its eight colour entries to this file, one to a line, and the
    // colour dialog is later given the file's name. The lambda takes out the carriage returns, so
    // that the comparison does not depend on the line ends.
    EXPECT_EQ(std::string("Default\nGrid Color\nFocus Rectangle\nHighlight Row\nTable Headers\nTitle Header\n"
                          "Window Background\nNavigation Buttons\n"),
              [&] {
                  std::string s = m_dir->Read("NewsFrame.tab");
                  std::string o;
                  for (char c : s)
                      if (c != '\r') o += c;
                  return o;
              }());
    SendMessageA(m_hWnd, WM_COMMAND, 5905, 0);
    ASSERT_EQ(0, WtGetColorIndex(t, 0, &e));
    // Colours are stored as 0xBBGGRR: 0x82003C is red 60, green 0, blue 130.
    EXPECT_EQ(0x82003Cu, e.back);
    SendMessageA(m_hWnd, WM_COMMAND, 5906, 0);
    ASSERT_EQ(0, WtGetColorIndex(t, 0, &e));
    EXPECT_EQ(0x554000u, e.back);
    ASSERT_EQ(0, WtGetColorIndex(t, 1, &e));
    EXPECT_EQ(0x303030u, e.text) << "only the default background differs";
    // Shading moves each channel by 60, down for a light colour and up for a dark one: 255 becomes
    // 195, and red 0, green 64, blue 85 become 60, 124, 145.
    EXPECT_EQ(RGB(195, 195, 195), NewsShadeColor(RGB(255, 255, 255)));
    EXPECT_EQ(RGB(0x00 + 60, 0x40 + 60, 0x55 + 60), NewsShadeColor(0x554000)) << "a dark background is lightened";
    SendMessageA(m_hWnd, WM_COMMAND, 2013, 0);
    ASSERT_EQ(0, WtGetColorIndex(t, 0, &e));
    EXPECT_EQ(0xFFFFFFu, e.back);
    // The colour dialogs edit the eight entries; Cancel changes nothing.
    static std::string s_caption, s_items;
    static int s_answer;
    SetColorSetupStandIn([](int, HWND, tdColorSetupRec* r) {
        s_caption = r->szCaption;
        s_items = r->szItemFile;
        // The new colour is written whatever the answer is, so the Cancel round has a change that
        // the window must throw away.
        r->pParams->aBack[0] = 0x123456;
        return s_answer;
    });
    s_answer = 0;
    SendMessageA(m_hWnd, WM_COMMAND, 4012, 0);
    ASSERT_EQ(0, WtGetColorIndex(t, 0, &e));
    EXPECT_EQ(0xFFFFFFu, e.back);
    s_answer = 1;
    // The same dialog opened by a window message instead of a menu command; this time the answer
    // is 1 and the colour is taken over.
    SendMessageA(m_hWnd, 5044, 0, 0);
    SetColorSetupStandIn(nullptr);
    ASSERT_EQ(0, WtGetColorIndex(t, 0, &e));
    EXPECT_EQ(0x123456u, e.back);
    EXPECT_EQ("NewsFrame: Setup Colors", s_caption);
    EXPECT_EQ("NewsFrame.tab", s_items);
}

TEST_F(NewsWindowTest, AStoryLinkThatIsNoWebAddressIsNotOpened)
{
    g_NewsHost.pfnIsWebAddress = [](const char* psz) { return strncmp(psz, "http://", 7) == 0; };
    HWND hStory = GetDlgItem(m_hWnd, IDC_NEWS_STORY);
    SetWindowTextA(hStory, "see file://c:/windows/system32/calc.exe now");
    ENLINK l;
    memset(&l, 0, sizeof l);
    l.nmhdr.hwndFrom = hStory;
    l.nmhdr.idFrom = IDC_NEWS_STORY;
    l.nmhdr.code = EN_LINK;
    l.msg = WM_LBUTTONDOWN;
    // Positions 4 to 39 enclose exactly the link: "see " takes 4 characters and the address 35.
    // The window takes the address from this range of the pane's text.
    l.chrg.cpMin = 4;
    l.chrg.cpMax = 39;
    EXPECT_EQ(1, SendMessageA(m_hWnd, WM_NOTIFY, IDC_NEWS_STORY, reinterpret_cast<LPARAM>(&l)));
    EXPECT_NE(std::string::npos, m_dir->ReadEventLogs().find("News story link not opened: file://c:/windows"));
}


// The state file: what "Save As Default" writes after the table's settings, and what a new
// window reads back from it.
TEST_F(NewsWindowTest, TheStateFileKeepsPanesFiltersAndTheStoryWindowsPlace)
{
    SendMessageA(m_hWnd, WM_COMMAND, 1202, 0);  // keywords hidden
    SendMessageA(m_hWnd, WM_COMMAND, 5077, 0);
    const std::string file = m_dir->Read("NWdefault.ndf");
    // What stands before this heading is the table's own settings. The cases below reuse that part
    // unchanged and replace only the sections after it.
    const size_t at = file.find("[News Window Locations]");
    ASSERT_NE(std::string::npos, at) << file;
    std::string tail;
    for (char c : file.substr(at))
        if (c != '\r') tail += c;
    std::vector<std::string> lines;
    // Cuts the text at each newline; a last line without one ends at the end of the text.
    for (size_t i = 0, j; i < tail.size(); i = j + 1) {
        j = tail.find('\n', i);
        if (j == std::string::npos) j = tail.size();
        lines.push_back(tail.substr(i, j - i));
    }
    ASSERT_GE(lines.size(), 10u) << tail;
    EXPECT_EQ("1", lines[3]) << "keywords hidden";
    EXPECT_EQ("0", lines[4]);
    EXPECT_EQ("0", lines[5]);
    EXPECT_EQ("0,0,0,0", lines[6]);
    EXPECT_EQ("[News Filters]", lines[7]);
    EXPECT_EQ("HasFilters = N", lines[8]);
    // A first window found no file: it made one from its settings and read it, so no mask.
    EXPECT_EQ("FilterSource = 0", lines[9]);

    // Each case gives the sections of a file and the state a new window must read from it. Symbols
    // are trimmed and kept between commas, so " IBM " and "MSFT" give ",IBM,MSFT,". The filter is
    // active with HasFilters = Y, or with a narrowed mask on an install type that filters by
    // source: mask 2 is active on type 3 but not on type 1. In the last case the location lines
    // end early, after the hidden keywords were read, so the mask stays 0.
    struct Case {
        const char* what;
        int installType;
        std::string sections;
        bool keywordsHidden, active;
        const char* list;
        DWORD mask;
        const char* status;
    } cases[] = {
        {"Y and two symbols", 1,
         "[News Window Locations]\n300,200,206,50\n0,0,0,0\n1\n0\n0\n0,0,0,0\n[News Filters]\nHasFilters = Y\nFilterSource = 65535\n IBM \nMSFT\n",
         true, true, ",IBM,MSFT,", 65535, "News [Filtering]"},
        {"N ignores the symbols", 1,
         "[News Window Locations]\n300,200,206,50\n0,0,0,0\n0\n0\n0\n0,0,0,0\n[News Filters]\nHasFilters = N\nFilterSource = 65535\nIBM\n",
         false, false, "", 65535, "No Filter Selected"},
        {"mask 0 is every source where sources filter", 3,
         "[News Filters]\nHasFilters = N\nFilterSource = 0\n", false, false, "", 0xFFFF, "No Filter Selected"},
        {"a narrowed mask filters where sources filter", 3,
         "[News Filters]\nHasFilters = N\nFilterSource = 2\n", false, true, "", 2, "News [Filtering]"},
        {"no source filter: a narrowed mask does not filter", 1,
         "[News Filters]\nHasFilters = N\nFilterSource = 2\n", false, false, "", 2, "No Filter Selected"},
        {"a location section cut short: no filter read", 1,
         "[News Window Locations]\n300,200,206,50\n0,0,0,0\n1\n", true, false, "", 0, "No Filter Selected"},
    };
    for (const Case& c : cases) {
        // A window reads the file when it opens, so every case needs a new one. m_hWnd is
        // replaced, which leaves TearDown the last window to close.
        DestroyWindow(m_hWnd);
        g_Host.nInstallType = c.installType;
        // The table's own settings first, as the window writes them; then the sections.
        std::string head = file.substr(0, at);
        ASSERT_TRUE(m_dir->Write("NWdefault.ndf", head + c.sections));
        m_hWnd = OpenNewsFrame(nullptr);
        ASSERT_NE(nullptr, m_hWnd);
        NewsWindowState st = State();
        EXPECT_EQ(c.keywordsHidden, st.bKeywordsHidden) << c.what;
        EXPECT_EQ(c.active, st.bFilterActive) << c.what;
        EXPECT_STREQ(c.list, st.szFilterList) << c.what;
        EXPECT_EQ(c.mask, st.dwSourceMask) << c.what;
        EXPECT_STREQ(c.status, st.szStatus) << c.what;
        char szLeft[128], szRight[128];
        // The status is checked in two places: in the window's state and in the left text of the
        // table's status line.
        WtGetStatusTexts(Headlines(), szLeft, szRight);
        EXPECT_STREQ(c.status, szLeft) << c.what << ": the table's status line";
    }
}

// A window whose own file is missing during a layout restore leaves the trader's defaults as
// they were.
TEST_F(NewsWindowTest, AMissingOwnFileNeverOverwritesTheDefaults)
{
    // The first line is not one the table would write and the mask of 7 is not a default, so any
    // rewriting of the file would show in the comparison of the whole text below.
    const std::string mine = "not the table's settings\n[News Filters]\nHasFilters = N\nFilterSource = 7\n";
    ASSERT_TRUE(m_dir->Write("NWdefault.ndf", mine));
    DestroyWindow(m_hWnd);
    // Static so that the hook, a lambda without captures, can read it. It is true only while the
    // window opens, so the last window of the test opens as an ordinary one.
    static bool s_bRestoring;
    s_bRestoring = true;
    g_Host.pfnRestoringLayout = [] { return s_bRestoring; };
    m_hWnd = OpenNewsFrame(nullptr);
    s_bRestoring = false;
    ASSERT_NE(nullptr, m_hWnd);
    EXPECT_EQ(mine, m_dir->Read("NWdefault.ndf"));
    DestroyWindow(m_hWnd);
    // Without any default file, the first window makes one from its settings.
    DeleteFileA("NWdefault.ndf");
    m_hWnd = OpenNewsFrame(nullptr);
    EXPECT_TRUE(m_dir->Exists("NWdefault.ndf"));
}

TEST_F(NewsWindowTest, DetachingKeepsOneStoryInAWindowOfItsOwnWhoseCloseRemovesIt)
{
    // Delivered from D3 to D1, so that D1 is on top and display row n belongs to story D(n + 1).
    for (const char* k : {"D3", "D2", "D1"}) {
        std::string text = std::string("\r\n\r\nHeadline ") + k + " todayBody of " + k + ".\r\n";
        Deliver(Headline(k, "IBM", (std::string("Headline ") + k + " today").c_str(), "IBM,"), MSG_NEWS_HEADLINE);
    }
    for (int row = 0; row < 3; ++row) {
        OpenStoryAt(row);
        const std::string k = "D" + std::to_string(row + 1);
        Deliver(Story(k.c_str(), "IBM", ("Headline " + k + " today").c_str(), std::string("IBM\0", 4),
                      "\r\n\r\nHeadline " + k + " todayBody of " + k + ".\r\n"),
                MSG_NEWS_STORY);
    }
    ASSERT_EQ(3, State().nHistory);
    // D3 was opened last and is current, so one step back makes D2 the story that stays when the
    // others are dropped.
    SendMessageA(m_hWnd, WM_COMMAND, IDC_NEWS_BACK, 0);  // D2 current
    SendMessageA(m_hWnd, WM_COMMAND, 1217, 0);
    NewsWindowState s = State();
    EXPECT_TRUE(s.bDetached);
    EXPECT_EQ(1, s.nHistory) << "only the current story stays";
    EXPECT_STREQ("D2", s.szCurrentKey);
    ASSERT_NE(nullptr, s.hStoryWindow);
    EXPECT_NE(std::string::npos, NewsStoryWindowText(s.hStoryWindow).find("Body of D2")) << NewsStoryWindowText(s.hStoryWindow);
    // Another story while detached opens a window of its own.
    OpenStoryAt(0);
    s = State();
    EXPECT_EQ(2, s.nHistory);
    ASSERT_NE(nullptr, s.hStoryWindow);
    EXPECT_NE(std::string::npos, NewsStoryWindowText(s.hStoryWindow).find("Body of D1"));
    // Closing a story window removes its story.
    DestroyWindow(s.hStoryWindow);
    s = State();
    EXPECT_EQ(1, s.nHistory);
    EXPECT_STREQ("D2", s.szCurrentKey);
    // Attached again: the story windows go and the pane shows the current story from its file.
    SendMessageA(m_hWnd, WM_COMMAND, 1217, 0);
    s = State();
    EXPECT_FALSE(s.bDetached);
    EXPECT_EQ(nullptr, s.hStoryWindow);
    EXPECT_NE(std::string::npos, StoryText().find("Body of D2")) << StoryText();
}

} // namespace

namespace {

// The preferences sheet of a news list: its tab captions and, on the Table page, whether each
// named box can be changed ("1") or is held by the window ("0").
std::vector<std::string> PreferencesOf(tdWinTableRec* t, const std::vector<int>& boxes)
{
    std::vector<std::string> notes;
    kdtest::ModalScript s;
    s.Add([&] {
        char szText[80] = "", szTitle[96];
        GetWindowTextA(t->hwnd, szText, sizeof szText);
        wsprintfA(szTitle, "Preferences: %s", szText);
        HWND d = FindWindowA(nullptr, szTitle);
        if (!d || !IsWindowVisible(d)) return false;
        HWND hTabs = GetDlgItem(d, 9061);
        const int n = static_cast<int>(SendMessageA(hTabs, TCM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char sz[32] = "";
            TCITEMA item = {};
            item.mask = TCIF_TEXT;
            item.pszText = sz;
            item.cchTextMax = sizeof sz;
            SendMessageA(hTabs, TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
            notes.push_back(sz);
        }
        // Pages count from 0, so 2 is Table, behind Columns and Format.
        WtSetPrefsPage(t, 2);
        HWND hPage = nullptr;
        // The page has no name to look for here, so it is taken to be the first child of the sheet
        // that contains the status line box. Without such a page each digit is 0.
        for (HWND c = GetWindow(d, GW_CHILD); c && !hPage; c = GetWindow(c, GW_HWNDNEXT))
            if (GetDlgItem(c, WT_ID_STATUSLINE)) hPage = c;
        std::string b;
        for (int id : boxes) b += hPage && IsWindowEnabled(GetDlgItem(hPage, id)) ? '1' : '0';
        notes.push_back(b);
        // Posted, not sent, so that this step can return before the sheet handles the cancel and
        // closes.
        PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    WtOpenPreferences(t, t->hwnd);
    EXPECT_TRUE(s.Finished());
    return notes;
}

} // namespace

TEST_F(NewsWindowTest, PreferencesHoldTheBoxesTheListsDependOn)
{
    // Horizontal scroll bar, status line, focus rectangle, multi-select, quick filters,
    // summary line, highlight row, copy as displayed.
    const std::vector<int> boxes = {WT_ID_HORIZONTAL, WT_ID_STATUSLINE, WT_ID_FOCUSRECT, WT_ID_MULTISEL,
                                    WT_ID_QUICKFILTERS, WT_ID_SUMMARYLINE, WT_ID_HIGHLIGHT, WT_ID_COPYDISPLAYED};
    // One digit for each box in the order of the list: in the headlines the horizontal scroll bar,
    // quick filters, highlight row and copy as displayed can be changed. In the keyword list only
    // the scroll bar can.
    EXPECT_EQ((std::vector<std::string>{"Columns", "Format", "Table", "Colors", "10001011"}),
              PreferencesOf(Headlines(), boxes));
    EXPECT_EQ((std::vector<std::string>{"Columns", "Format", "Table", "Colors", "10000000"}),
              PreferencesOf(Keywords(), boxes));
}
