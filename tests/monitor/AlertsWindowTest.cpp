// The Alerts window itself (view 5409) in a throw-away installation: rows fired by quotes with the
// marks, texts, page-log and Message Log lines they leave; a row's symbol changed; the page files
// (NAME.alt, NAME.al1, legacy pages); the logs; the page list; the Alert Options dialog; and the
// notice of a fired alert.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "feed/Feed.h"
#include "frame/ViewRegistry.h"
#include "monitor/AlertOptions.h"
#include "monitor/AlertState.h"
#include "monitor/AlertTriggers.h"
#include "monitor/AlertsWindow.h"
#include "support/ModalScript.h"
#include "support/Process.h"
#include "support/WinTest.h"
#include "toolkit/DragDrop.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "viewkit.h"

namespace kdtest {
namespace {

// The host callbacks are captureless lambdas and cannot reach the fixture, so what they share with
// the tests stands at file scope. SetUp clears or points these anew for each test.
std::vector<std::string> s_log;     // the Message Log's alert lines
uint8_t s_notice[64];               // the news notice
tdViewParamsRec* s_pParams = nullptr;
tdViewParamsRec* s_pSystem = nullptr;

// Returns the symbol's index in QBuf, creating the table and the entry if needed. FindSymbol's
// result is one higher than the index, and an index below 1 is treated as not found. The entry's
// quote is wiped on each call, to zero prices and a volume of -1, so a test that calls it again
// loses the price it had set.
int Symbol(const char* pszName)
{
    if (!QBuf) {
        EXPECT_EQ(0, InitSymbolTable());
    }
    int n = FindSymbol(pszName, 0) - 1;
    if (n < 1) n = AddSymbol(pszName, 0);
    EXPECT_TRUE(IsSymbolIndex(n)) << pszName;
    tdQBufRec& q = QBuf[n];
    strncpy(q.szSymbol, pszName, sizeof q.szSymbol - 1);
    q.uiFormat = 0x200;
    q.fLast = q.fHigh = q.fLow = 0;
    q.dCvol = -1;
    return n;
}

// Stores a quote and tells the subscribers. Symbol wipes the entry first, so the four values are
// written after it and before the notification. The alert windows run inside
// NotifyQuoteSubscribers, which is why tests can look at the log right after the call without
// pumping messages.
void Quote(const char* pszName, float fLast, float fLow, float fHigh, double dVolume)
{
    int n = Symbol(pszName);
    QBuf[n].fLast = fLast;
    QBuf[n].fLow = fLow;
    QBuf[n].fHigh = fHigh;
    QBuf[n].dCvol = dVolume;
    NotifyQuoteSubscribers(pszName, 0);
}

std::string FileText(const char* pszPath) { return ReadWholeFile(pszPath); }
// Returns void because the ASSERT macros need that. A failed write ends just this helper, and the
// calling test goes on with the failure recorded.
void PutFile(const char* pszPath, const std::string& bytes) { ASSERT_TRUE(WriteWholeFile(pszPath, bytes)); }

// Finds the Last >= column by its field id and returns its index in the table's records, which
// stays the same when the column is moved on screen. That is the one column it knows; -1 means it
// was not found.
int AlertTableColumnForTest(tdWinTableRec* t, int nAlertColumn)
{
    const int n = WtGet(t, WT_COL_COUNT, 0, nullptr);
    for (int i = 0; i < n; ++i)
        if (tdWtColumnRec* c = WtGetColumnRec(t, 0, i))
            if (c->fieldId == (nAlertColumn == ALC_LAST_GREATER ? 1401u : 0u)) return i;
    return -1;
}

// Runs real Alerts windows against a fake host: the window reads its defaults, time, log and news
// notice through g_Host and g_AlertsHost, which SetUp fills and TearDown puts back.
class AlertsWindowTest : public ::testing::Test {
protected:
    // Window classes are registered once per process, so this is done for the whole suite and not
    // for each test.
    static void SetUpTestSuite()
    {
        WtRegisterClasses(GetModuleHandleA(nullptr));
        vwInitViews(GetModuleHandleA(nullptr));
    }
    void SetUp() override
    {
        m_pDir.reset(new InstallDir());
        m_savedHost = g_Host;
        m_savedAlerts = g_AlertsHost;
        g_Host.hInstance = GetModuleHandleA(nullptr);
        g_Host.bFreeWindows = true;
        g_Host.pfnInitViewRecords = [](HWND h, void* v, int nType, const tdViewSettingsRec* p) {
            return InitViewRecords(h, v, nType, p);
        };
        g_Host.pfnFreeViewRecords = FreeViewRecords;
        g_Host.pfnGetViewsOfType = [](HWND* ph, int nType, int nMax) { return GetViewsOfType(ph, nType, nMax); };
        m_hFrame = CreateWindowExA(0, "STATIC", "Kalderon", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                   nullptr, nullptr);
        g_Host.hFrame = m_hFrame;
        memset(&m_params, 0, sizeof m_params);
        m_params.nFontHeight = -12;
        strcpy(m_params.szFace, "MS Sans Serif");
        // White text entries and one distinctive row background, which the first test looks for
        // among the painted pixels.
        for (int i = 0; i < 40; ++i) m_params.aText[i] = 0xFFFFFF;
        m_params.aBack[0] = 0xAA6A55;
        m_system = m_params;
        // Back to a default host before the callbacks are set, so nothing from an earlier test,
        // such as formulas switched on, remains.
        g_AlertsHost = AlertsHost();
        s_pParams = &m_params;
        s_pSystem = &m_system;
        // Returns pointers to the fixture's own records, so a window that changed its defaults in
        // place would be caught by the colour check in the first test.
        g_AlertsHost.pfnDefaultParams = [](bool bSystem) { return bSystem ? s_pSystem : s_pParams; };
        g_AlertsHost.pfnServerTime = [] { return 93000; };
        // Builds the line from page, symbol and text, so one comparison in a test covers all
        // three.
        g_AlertsHost.pfnAddAlertLine = [](const char* pszPage, const char* pszSymbol, const char* pszText) {
            s_log.push_back(std::string("ALERT [") + pszPage + "] : (" + pszSymbol + ") " + pszText);
        };
        memset(s_notice, 0, sizeof s_notice);
        // The window reads the notice through this pointer; a test sets the first byte to make the
        // next notifications count as news.
        g_AlertsHost.pNewsNotice = s_notice;
        s_log.clear();
        g_AlertFlags = AlertFlags();
        ClearTriggeredAlerts();
        // Both symbols must be in the table before a row can name them; they start with no price.
        Symbol("IBM");
        Symbol("MSFT");
    }
    // Windows are destroyed while the test's hosts and folder are still in place, since closing
    // goes through them. Only then are the saved hosts restored and the folder removed.
    void TearDown() override
    {
        // Some tests destroy a window themselves, so the handles are checked first.
        for (HWND h : m_windows)
            if (IsWindow(h)) DestroyWindow(h);
        PumpPending();
        ClearTriggeredAlerts();
        g_AlertFlags = AlertFlags();
        // Open leaves the page name in this shared record; zeroing it keeps the name from reaching
        // the next window.
        memset(PendingSettingsOf(ALERTS_TYPE), 0, sizeof(tdViewSettingsRec));
        DestroyWindow(m_hFrame);
        g_Host = m_savedHost;
        g_AlertsHost = m_savedAlerts;
        m_pDir.reset();
    }
    // The page name travels through the pending settings record and not as an argument, so it must
    // be written before OpenAlerts. The copy keeps at most 29 characters and the terminator. An
    // empty name gives the page "Untitled".
    HWND Open(const char* pszPage = "")
    {
        lstrcpynA(PendingSettingsOf(ALERTS_TYPE)->szName, pszPage, 30);
        HWND h = OpenAlerts(m_hFrame, 0, nullptr);
        EXPECT_NE(nullptr, h);
        if (h) m_windows.push_back(h);
        return h;
    }
    static tdWinTableRec* Table(HWND h) { return WtFromWindow(GetDlgItem(h, ALERTS_TABLE)); }
    static int Rows(HWND h) { return WtGet(Table(h), WT_ROW_COUNT, 0, nullptr); }
    // nRow is the row's number in the table's storage. To read what stands at a place on screen,
    // tests first turn the position into that number with WtGetRowAt.
    static AlertTableRow Row(HWND h, int nRow)
    {
        AlertTableRow r;
        memset(&r, 0, sizeof r);
        WtDo(Table(h), WT_ROW_READ, nRow, &r);
        return r;
    }
    // The marks are kept in the table as the row's cell colour bytes, one for each alert column,
    // so a mark is also what colours the fired cell.
    static uint8_t Mark(HWND h, int nRow, int nColumn)
    {
        uint8_t ab[ALC_COUNT] = {};
        WtGetRowCellColors(Table(h), 0, nRow, ab, ALC_COUNT);
        return ab[nColumn];
    }
    // Writes the row and re-arms the page ("Apply").
    static void SetRow(HWND h, int nRow, const AlertTableRow& r)
    {
        WtDo(Table(h), WT_ROW_WRITE, nRow, const_cast<AlertTableRow*>(&r));
        SendMessageA(h, WM_COMMAND, 10018, 0);
    }
    // A cell edit as the table reports it.
    static void Edited(HWND h, int nRow, int nColumn)
    {
        tdWinTableRec* t = Table(h);
        t->eventCell.pane = 0;
        t->eventCell.row = nRow;
        t->eventCell.col = nColumn;
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(ALERTS_TABLE, WTN_EDITSTORED), reinterpret_cast<LPARAM>(t->hwnd));
    }
    std::unique_ptr<InstallDir> m_pDir;
    ToolkitHost m_savedHost;
    AlertsHost m_savedAlerts;
    HWND m_hFrame = nullptr;
    tdViewParamsRec m_params, m_system;
    std::vector<HWND> m_windows;
};

// Default row with the given texts. The numeric thresholds keep -1 and 0, so here too the alert
// texts show those numbers and not the typed ones. The symbol comes first and the status last,
// "On" unless given.
AlertTableRow AlertRow(const char* pszSymbol, const char* pszGreater = "", const char* pszLess = "",
                       const char* pszVolume = "", const char* pszHigh = "No", const char* pszLow = "No",
                       const char* pszNews = "No", const char* pszStatus = "On")
{
    AlertTableRow r;
    DefaultAlertRow(&r);
    strcpy(r.szSymbol, pszSymbol);
    strcpy(r.szLastGreater, pszGreater);
    strcpy(r.szLastLess, pszLess);
    strcpy(r.szVolumeGreater, pszVolume);
    strcpy(r.szListNewHigh, pszHigh);
    strcpy(r.szListNewLow, pszLow);
    strcpy(r.szListNews, pszNews);
    strcpy(r.szActivated, pszStatus);
    return r;
}

TEST_F(AlertsWindowTest, ANewPageHasFiveDefaultRowsAndItsCaption)
{
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    EXPECT_EQ("Alerts - Untitled", Text(h));
    ASSERT_EQ(5, Rows(h));
    AlertTableRow r = Row(h, 0);
    EXPECT_STREQ("On", r.szActivated);
    EXPECT_STREQ("No", r.szListNewHigh);
    EXPECT_EQ(-1.0f, r.fLastb);
    // The rows take the default block's row colour (entry 0's background).
    HWND hTable = GetDlgItem(h, ALERTS_TABLE);
    // Both windows are painted now, because the capture that follows reads pixels.
    UpdateWindow(h);
    UpdateWindow(hTable);
    Pixels px = CaptureClient(hTable);
    EXPECT_GT(px.Count(m_params.aBack[0]), 100);
    EXPECT_EQ(0xAA6A55u, m_params.aBack[0]) << "the default block keeps its colours";
    // The name of the day's event file is made from the local date, for example 20240305.eva. The
    // buffer is static because the lambda returns a pointer to it.
    EXPECT_NE(std::string::npos, FileText(([] {
        SYSTEMTIME t;
        GetLocalTime(&t);
        static char sz[32];
        snprintf(sz, sizeof sz, "%04d%02d%02d.eva", t.wYear, t.wMonth, t.wDay);
        return sz;
    })()).find("| Alerts - UntitledOpened:"));
}

TEST_F(AlertsWindowTest, RowsFireOnQuotesWithTheirMarksTextsAndLogLines)
{
    struct Tick {
        float fLast, fLow, fHigh;
        double dVolume;
    };
    // One row, the quotes sent to it, the log lines expected and one mark to look at after the
    // last quote.
    struct Case {
        const char* name;
        AlertTableRow row;
        std::vector<Tick> ticks;
        std::vector<std::string> log;   // the Message Log's lines
        int nColumn;
        uint8_t bMark;
    };
    const std::vector<Case> cases = {
        {"new high at the day's high", AlertRow("IBM", "", "", "", "Yes"), {{9, 8, 10}, {10, 8, 10}},
         {"ALERT [Untitled] : (IBM) New High 10.000000 Server Time 93000"}, ALC_NEW_HIGH, ALM_NEW_HIGH},
        {"new low at the day's low", AlertRow("IBM", "", "", "", "No", "Yes"), {{9, 8, 10}, {8, 8, 10}},
         {"ALERT [Untitled] : (IBM) New Low 8.000000 Server Time 93000"}, ALC_NEW_LOW, ALM_NEW_LOW},
        {"volume threshold that is no number", AlertRow("IBM", "", "", "lots"), {{9, 8, 10, 5e6}}, {},
         ALC_VOLUME_GREATER, 0},
        {"volume threshold", AlertRow("IBM", "", "", "1000"), {{9, 8, 10, 500}, {9, 8, 10, 1500}},
         {"ALERT [Untitled] : (IBM) Volume >= 1000 Server Time 93000"}, ALC_VOLUME_GREATER, ALM_VOLUME},
        {"last >= 10 fires once", AlertRow("IBM", "10"), {{9.5f, 8, 10}, {10, 8, 10}, {10.5f, 8, 11}},
         {"ALERT [Untitled] : (IBM) Last >= -1.00 (10.000000) Server Time 93000"}, ALC_LAST_GREATER,
         ALM_LAST_GREATER},
        {"last <= 9", AlertRow("IBM", "", "9"), {{9.5f, 8, 10}, {9, 8, 10}},
         {"ALERT [Untitled] : (IBM) Last <= 0.00 (9.000000) Server Time 93000"}, ALC_LAST_LESS, ALM_LAST_LESS},
        {"five in one run, in order", AlertRow("IBM", "10", "11", "100", "Yes", "Yes"), {{10, 10, 10, 200}},
         {"ALERT [Untitled] : (IBM) New High 10.000000 Server Time 93000",
          "ALERT [Untitled] : (IBM) New Low 10.000000 Server Time 93000",
          "ALERT [Untitled] : (IBM) Volume >= 100 Server Time 93000",
          "ALERT [Untitled] : (IBM) Last >= -1.00 (10.000000) Server Time 93000",
          "ALERT [Untitled] : (IBM) Last <= 0.00 (10.000000) Server Time 93000"},
         ALC_LAST_LESS, ALM_LAST_LESS},
        {"status Off tests nothing", AlertRow("IBM", "10", "", "", "Yes", "No", "No", "Off"), {{10, 8, 10}}, {},
         ALC_LAST_GREATER, 0},
    };
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    // The cases share one window and one row, so each starts by undoing what the one before left.
    for (const Case& c : cases) {
        // A zero last fires nothing, so neither the previous row nor the run that SetRow starts
        // can add a line on an old price.
        Quote("IBM", 0, 0, 0, -1);
        SetRow(h, 1, c.row);
        s_log.clear();
        // Traced for "last >= 10 fires once": 9.5 is below, 10 fires and sets the mark, 10.5 meets
        // the threshold but the mark holds it back, leaving one line.
        for (const Tick& t : c.ticks) Quote("IBM", t.fLast, t.fLow, t.fHigh, t.dVolume);
        EXPECT_EQ(c.log, s_log) << c.name;
        EXPECT_EQ(c.bMark, Mark(h, 1, c.nColumn)) << c.name;
        if (!c.log.empty()) {
            EXPECT_EQ(h, AlertingWindow()) << c.name;
            EXPECT_STREQ("IBM", TriggeredAlertNames()) << c.name << ": the alert text ends as the symbol";
        }
        AlertTableRow r = Row(h, 1);
        // This also holds for the Off row and for the volume that is no number, neither of which
        // fires.
        EXPECT_EQ(c.ticks.back().fLast, r.fLast) << c.name << ": the market cells refresh whatever the status";
        // The alerting window and the names are global and would otherwise still be set for the
        // next case.
        ClearTriggeredAlerts();
    }
    // The page log holds the same firings with the server time.
    std::string log = FileText("Untitled.log");
    // The page log has gathered the lines of all the cases. The server time of 93000 is written as
    // 09:30:00 in front and stays a plain number inside the text.
    EXPECT_NE(std::string::npos, log.find("-09:30:00 | IBM New High 10.000000 Server Time 93000\r\n")) << log;
}

// Last >= is held by its mark after one firing, while News has no such hold and fires for each
// notification that comes during a notice.
TEST_F(AlertsWindowTest, LastThresholdFiresAgainOnlyAfterARearmAndNewsFiresEveryHeadline)
{
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    SetRow(h, 0, AlertRow("IBM", "10", "", "", "No", "No", "Yes", "Off"));
    s_log.clear();
    // 10 meets the threshold, so the Off status is what keeps the row quiet.
    Quote("IBM", 10, 9, 10, 100);
    EXPECT_TRUE(s_log.empty()) << "an Off row tests nothing but news";
    // A headline naming the symbol: the notice is set while its subscribers are told.
    s_notice[0] = 1;
    NotifyQuoteSubscribers("IBM", 0);
    NotifyQuoteSubscribers("IBM", 0);
    // Cleared before the quotes below, which would otherwise count as headlines too.
    s_notice[0] = 0;
    EXPECT_EQ(std::vector<std::string>(2, "ALERT [Untitled] : (IBM) News -update"), s_log);
    EXPECT_EQ(ALM_NEWS, Mark(h, 0, ALC_NEWS));
    // Switched on: Last >= fires once, then again after "Apply" re-arms it (its run of the task
    // finds the price still above).
    Quote("IBM", 9, 9, 10, 100);
    AlertTableRow r = Row(h, 0);
    strcpy(r.szActivated, "On");
    SetRow(h, 0, r);
    s_log.clear();
    Quote("IBM", 10.5f, 9, 10.5f, 100);
    Quote("IBM", 10.6f, 9, 10.6f, 100);
    EXPECT_EQ(1u, s_log.size());
    // 10.5 fired and 10.6 was held. This Apply clears the mark and runs on 10.6, which is still
    // above 10, so the second line comes without a new quote; 10.7 is then held again.
    SendMessageA(h, WM_COMMAND, 10018, 0);
    EXPECT_EQ(2u, s_log.size());
    Quote("IBM", 10.7f, 9, 10.7f, 100);
    EXPECT_EQ(2u, s_log.size());
}

// A change of symbol has to move the quote subscription from the old name to the new one, or the
// row would go on firing on the price of a symbol it no longer shows.
TEST_F(AlertsWindowTest, ASymbolChangedFromIbmToMsftNeverFiresOnIbm)
{
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    SetRow(h, 0, AlertRow("IBM", "10"));
    AlertTableRow r = Row(h, 0);
    strcpy(r.szSymbol, "MSFT");
    // Written without Apply, so that the edit notification alone has to bring about the new
    // subscription.
    WtDo(Table(h), WT_ROW_WRITE, 0, &r);
    Edited(h, 0, ALC_SYMBOL);
    s_log.clear();
    Quote("IBM", 12, 9, 12, 100);
    EXPECT_TRUE(s_log.empty());
    EXPECT_EQ(0.0f, Row(h, 0).fLast) << "IBM's quote does not reach the row";
    // Subscriptions are looked up by symbol together with the window's handle; -1 means the window
    // no longer listens to IBM.
    EXPECT_EQ(-1, FindQuoteSubscriptionKey("IBM", 0, reinterpret_cast<intptr_t>(h)));
    Quote("MSFT", 11, 9, 11, 100);
    EXPECT_EQ(std::vector<std::string>{"ALERT [Untitled] : (MSFT) Last >= -1.00 (11.000000) Server Time 93000"}, s_log);
    // Status "Off" turns Activated back into Yes and clears the marks.
    r = Row(h, 0);
    // The text a fired New High leaves in its cell. Without the change back to "Yes" the user's
    // choice would be lost when the row is switched on again.
    strcpy(r.szListNewHigh, "Activated");
    strcpy(r.szActivated, "Off");
    WtDo(Table(h), WT_ROW_WRITE, 0, &r);
    Edited(h, 0, ALC_STATUS);
    EXPECT_STREQ("Yes", Row(h, 0).szListNewHigh);
    EXPECT_EQ(0, Mark(h, 0, ALC_LAST_GREATER));
}

// A page is two files: NAME.alt with the 792-byte settings block and NAME.al1 with the rows. The
// test saves and reopens one, removes its rows file, then tries two pages whose rows file cannot
// be read.
TEST_F(AlertsWindowTest, PageFilesSavedLoadedLegacyAndCorrupt)
{
    HWND h = Open("PAGE1");
    ASSERT_NE(nullptr, h);
    EXPECT_EQ("Alerts - PAGE1", Text(h));
    SetRow(h, 0, AlertRow("IBM", "10"));
    // Message 5096 saves the page, and both files exist when it returns.
    SendMessageA(h, 5096, 0, 0);
    std::string alt = FileText("PAGE1.alt");
    ASSERT_EQ(792u, alt.size());
    // The version stands two bytes into the block; pages saved now carry 1044, the legacy page
    // below 2656.
    EXPECT_EQ(1044, *reinterpret_cast<const uint16_t*>(alt.data() + 2));
    EXPECT_NE(std::string::npos, FileText("PAGE1.al1").find("IBM"));
    DestroyWindow(h);
    // Reopened: the rows of NAME.al1.
    h = Open("PAGE1");
    EXPECT_STREQ("IBM", Row(h, WtGetRowAt(Table(h), 0, 0)).szSymbol);
    DestroyWindow(h);
    DeleteFileA("PAGE1.al1");
    h = Open("PAGE1");
    EXPECT_EQ(5, Rows(h)) << "a page without its rows is new";
    DestroyWindow(h);

    // A legacy page of three rows, read when NAME.al1 is unreadable.
    tdViewParamsRec p = m_params;
    p.wVersion = 2656;
    std::string legacy(reinterpret_cast<const char*>(&p), sizeof p);
    legacy.append(8, '\0');
    int32_t n = 3;
    legacy.append(reinterpret_cast<const char*>(&n), 4);
    for (const char* psz : {"AAA", "", "CCC"}) {
        // Filled with zeros, so the texts copied in without a terminator still end where they
        // should.
        std::string row(1856, '\0');
        memcpy(&row[0], "On", 2);
        memcpy(&row[10], psz, strlen(psz));
        memcpy(&row[63], "12.5", 4);
        memcpy(&row[100], "Yes", 3);
        // Four characters replace four, which keeps the row at 1856 bytes; a longer text would
        // shift all the rows after it.
        row.replace(256, 4, "LAST");
        legacy += row;
    }
    PutFile("OLD.alt", legacy);
    PutFile("OLD.al1", "not a table\n");
    // With OLD.al1 unreadable, the version decides that the rows are taken from OLD.alt.
    h = Open("OLD");
    ASSERT_EQ(3, Rows(h));
    AlertTableRow a = Row(h, WtGetRowAt(Table(h), 0, 0)), b = Row(h, WtGetRowAt(Table(h), 0, 1));
    EXPECT_STREQ("AAA", a.szSymbol);
    EXPECT_STREQ("12.5", a.szLastGreater);
    EXPECT_STREQ("Yes", a.szListNewHigh);
    EXPECT_STREQ("LAST", a.cFormula);
    EXPECT_STREQ("", b.szSymbol);
    // The file says "Yes" for this row as well, so "No" shows that the whole row was replaced and
    // not just its symbol left blank.
    EXPECT_STREQ("No", b.szListNewHigh) << "an empty symbol gives a default row";
    DestroyWindow(h);

    // Not a legacy page: the box, and the default block.
    p.wVersion = 1044;
    PutFile("BAD.alt", std::string(reinterpret_cast<const char*>(&p), sizeof p) + std::string(12, '\0'));
    PutFile("BAD.al1", "not a table\n");
    // The script must be ready before Open, because the box is modal and Open does not return
    // until it is answered.
    ModalScript s;
    s.Add(WhenShown([] { return FindShownMessageBox("Data Error"); },
                    [&s](HWND b) {
                        s.Notes.push_back(MessageBoxText(b));
                        PostMessageA(b, WM_COMMAND, IDOK, 0);
                    }));
    h = Open("BAD");
    EXPECT_FALSE(s.GaveUp());
    EXPECT_EQ(std::vector<std::string>{"Corrupt or Incompatible Alert File"}, s.Notes);
    // Unlike a page whose rows file is absent, which gets five new rows, this one stays empty.
    EXPECT_EQ(0, Rows(h));
}

// Covers two separate things: answering No to the close question, and which page files are offered
// in the list.
TEST_F(AlertsWindowTest, CloseAnywayNoKeepsTheWindowAndLongNamesAreNotListed)
{
    HWND h = Open("SHORT");
    ASSERT_NE(nullptr, h);
    ModalScript s;
    s.Add(WhenShown([] { return FindShownMessageBox("Info"); }, [](HWND b) { PostMessageA(b, WM_COMMAND, IDNO, 0); }));
    // The call returns once the scripted No has closed the box, so the window can be checked right
    // away.
    SendMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(s.GaveUp());
    EXPECT_TRUE(IsWindow(h));
    SendMessageA(h, 5096, 0, 0);
    // Twelve characters before the extension, one more than the next file's eleven, which is the
    // longest name here that is still listed.
    PutFile("ABCDEFGHIJKL.alt", std::string(792, '\0'));
    PutFile("ABCDEFGHIJK.alt", std::string(792, '\0'));
    std::string names[16];
    // The result is the index of the window's own page among the names as they were filled in, so
    // it is used with the unsorted array and not with the sorted copy.
    int nMine = ListAlertPages(h, names, 16);
    std::vector<std::string> v;
    for (const std::string& x : names)
        if (!x.empty()) v.push_back(x);
    // Sorted so that the test does not depend on the order in which the folder lists its files.
    std::sort(v.begin(), v.end());
    EXPECT_EQ((std::vector<std::string>{"ABCDEFGHIJK", "SHORT"}), v);
    ASSERT_GE(nMine, 0);
    EXPECT_EQ("SHORT", names[nMine]);
}

TEST_F(AlertsWindowTest, OptionsInvalidFieldThenOffsetsIntoExistingRowsAndTestSendsNothing)
{
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    int n = Symbol("IBM");
    QBuf[n].fLast = 20;
    // Calling Symbol again leaves MSFT without a last price, which the check on row 1 needs.
    Symbol("MSFT");
    SetRow(h, 0, AlertRow("IBM"));
    SetRow(h, 1, AlertRow("MSFT"));
    // The window's own record and not a copy: the dialog changes it, and the test reads and writes
    // it further down.
    AlertOptionsRec* o = AlertsOptionsOf(h);
    ASSERT_NE(nullptr, o);
    // The steps run in this order while the command at the end of the script is still being
    // handled: the dialog, the box about the zero offset, then the same dialog again.
    ModalScript s;
    s.Add(WhenShown([] { return FindThreadWindow(nullptr, "Alert Options"); }, [](HWND d) {
        CheckDlgButton(d, 8667, BST_CHECKED);
        SetDlgItemTextA(d, 8663, "0.25");
        SetDlgItemTextA(d, 8664, "0");
        // Ten characters more than the 60 that are kept.
        SetDlgItemTextA(d, 5918, std::string(70, 's').c_str());
        SetDlgItemTextA(d, 5919, "desk@example.com");
        PostMessageA(d, WM_COMMAND, IDOK, 0);
    }));
    s.Add(WhenShown([] { return FindShownMessageBox("Invalid Field"); }, [&s](HWND b) {
        s.Notes.push_back(MessageBoxText(b));
        PostMessageA(b, WM_COMMAND, IDOK, 0);
    }));
    s.Add(WhenShown([] { return FindThreadWindow(nullptr, "Alert Options"); }, [](HWND d) {
        // Just the rejected field is filled in again; the checks on mailto.ini show that the other
        // entries survived the failed OK.
        SetDlgItemTextA(d, 8664, "0.25");
        SendMessageA(d, WM_COMMAND, 5923, 0);
        PostMessageA(d, WM_COMMAND, IDOK, 0);
    }));
    SendMessageA(h, WM_COMMAND, 5921, 0);
    EXPECT_FALSE(s.GaveUp());
    ASSERT_EQ(1u, s.Notes.size());
    EXPECT_NE(std::string::npos, s.Notes[0].find("both \"Last >=\" and \"Last <=\" must have non-zero values."));
    AlertTableRow r = Row(h, 0);
    // IBM's last of 20 plus 0.25 gives 20.25 and minus 0.25 gives 19.75. Offsets fill both the
    // cell's text and the number behind it, unlike a typed threshold, which leaves the number at
    // its default.
    EXPECT_STREQ("20.250", r.szLastGreater);
    EXPECT_FLOAT_EQ(20.25f, r.fLastb);
    EXPECT_STREQ("19.750", r.szLastLess);
    EXPECT_FLOAT_EQ(19.75f, r.flasts);
    EXPECT_STREQ("", Row(h, 1).szLastGreater) << "a symbol without a last price is left alone";
    EXPECT_NE(0, o->bFlags & ALERTOPT_APPLY_OFFSETS);
    // mailto.ini holds the first 60 characters; TEST only built its command.
    EXPECT_EQ("MAILSERVER\r\n" + std::string(60, 's') + "\r\nHOSTNAME\r\ndesk@example.com\r\nAction\r\n\r\n",
              FileText("mailto.ini"));
    EXPECT_EQ("-j \"Alert Test\" -r desk@example.com -s " + std::string(60, 's') + " -b \"New Test Message\" -x",
              LastAlertTestCommand());
    // A last price of 1234.5 and an offset of 1: seven characters, neighbours intact.
    QBuf[n].fLast = 1234.5f;
    AlertTableRow w = AlertRow("IBM", "", "", "777");
    // Empty threshold cells again, with "777" in the volume cell as the neighbour that must not be
    // overwritten.
    SetRow(h, 0, w);
    o->fLastGreaterOffset = 1;
    o->fLastLessOffset = 0;
    SetRow(h, 0, w);
    ModalScript s2;
    // First a pass with the offsets box unticked, in which the record's offsets of 1 and 0 are
    // accepted although one of them is zero.
    s2.Add(WhenShown([] { return FindThreadWindow(nullptr, "Alert Options"); }, [](HWND d) {
        CheckDlgButton(d, 8667, BST_UNCHECKED);
        PostMessageA(d, WM_COMMAND, IDOK, 0);
    }));
    EXPECT_EQ(1, RunAlertOptions(h, o));
    o->bFlags |= ALERTOPT_APPLY_OFFSETS;
    o->fLastLessOffset = 0;
    ModalScript s3;
    s3.Add(WhenShown([] { return FindThreadWindow(nullptr, "Alert Options"); }, [](HWND d) {
        CheckDlgButton(d, 8667, BST_CHECKED);   // the box is not restored from the record
        SetDlgItemTextA(d, 8663, "1");
        SetDlgItemTextA(d, 8664, "1");
        PostMessageA(d, WM_COMMAND, IDOK, 0);
    }));
    EXPECT_EQ(1, RunAlertOptions(h, o));
    r = Row(h, 0);
    // 1234.5 + 1 = 1235.5. Three decimals would make eight characters, so the text is given two
    // and stays at seven; 20.25 above had room for three.
    EXPECT_STREQ("1235.50", r.szLastGreater);
    EXPECT_STREQ("777", r.szVolumeGreater);
}

// Follows an alert from the quote to the notice and back: the firing records the window,
// AlertAnnouncement shows the notice, and closing the notice releases the window again.
TEST_F(AlertsWindowTest, AFiringWithThePopUpFlagShowsTheNoticeAndClosingItClearsTheAlert)
{
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    // Set before the quote, as the notice depends on this flag. TearDown resets it.
    g_AlertFlags.bPopUp = 1;
    SetRow(h, 0, AlertRow("IBM", "10"));
    Quote("IBM", 10, 9, 10, 100);
    EXPECT_EQ(h, AlertingWindow());
    AlertAnnouncement(m_hFrame);
    HWND hNotice = AlertNoticeWindow();
    ASSERT_NE(nullptr, hNotice);
    UpdateWindow(hNotice);
    Pixels px = CaptureClient(hNotice);
    ASSERT_GT(px.width, 10);
    // The mask leaves the three colour bytes, the only part of the pixel that counts here.
    EXPECT_EQ(0u, px.At(2, 2) & 0xFFFFFF) << "black behind the green text";
    SendMessageA(hNotice, WM_CLOSE, 0, 0);
    PumpPending();
    EXPECT_EQ(nullptr, AlertingWindow());
}

TEST_F(AlertsWindowTest, OpenPositionSymbolsFillEmptyRowsFirstAndNeverTwice)
{
    // MSFT is held twice and IBM is already in row 2, so two of the four positions must add
    // nothing. The array is static so that the captureless lambda can use it.
    static const char* const kHeld[] = {"MSFT", "IBM", "MSFT", "CSCO"};
    g_Host.pfnOpenPositionCount = [] { return 4; };
    g_Host.pfnOpenPositionSymbol = [](int i, char* psz) {
        strcpy(psz, kHeld[i]);
        return true;
    };
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    SetRow(h, 2, AlertRow("IBM"));
    SendMessageA(h, WM_COMMAND, 10067, 0);
    std::vector<std::string> v;
    for (int i = 0; i < Rows(h); ++i) v.push_back(Row(h, WtGetRowAt(Table(h), 0, i)).szSymbol);
    // MSFT takes row 0, IBM is found in row 2, the second MSFT is found in row 0, and CSCO takes
    // row 1, the next empty one. The row count stays at five.
    EXPECT_EQ((std::vector<std::string>{"MSFT", "CSCO", "IBM", "", ""}), v);
    // A filled row must also be subscribed, or it would show a symbol that never gets a quote.
    EXPECT_NE(-1, FindQuoteSubscriptionKey("CSCO", 0, reinterpret_cast<intptr_t>(h)));
}

// The formula is evaluated when a quote runs the row, and the host's switch decides whether that
// happens. (2 + 3) * 4 = 20 is shown with four decimals, while with formulas off both the cell and
// EvalAlertFormula stay empty.
TEST_F(AlertsWindowTest, ResultWithFormulasOnAndOff)
{
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    AlertTableRow r = AlertRow("IBM");
    strcpy(r.cFormula, "(2 + 3) * 4");
    SetRow(h, 0, r);
    Quote("IBM", 10, 9, 10, 100);
    EXPECT_STREQ("", Row(h, 0).szResult) << "formulas off: Result is not touched";
    g_AlertsHost.bFormulas = true;
    Quote("IBM", 10, 9, 10, 100);
    EXPECT_STREQ("20.0000", Row(h, 0).szResult);
    EXPECT_EQ("20.0000", EvalAlertFormula(h, 0));
    // The cell was filled while formulas were on; the empty result now shows that the switch is
    // asked on each call.
    g_AlertsHost.bFormulas = false;
    EXPECT_EQ("", EvalAlertFormula(h, 0));
}

TEST_F(AlertsWindowTest, OptionsStartOffAndTheFlagFilesAreTakenOver)
{
    // Written before the window opens, since the flag files are taken over on opening.
    PutFile("AlertsOnTop.cfg", "YES");
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    AlertOptionsRec* o = AlertsOptionsOf(h);
    ASSERT_NE(nullptr, o);
    EXPECT_EQ(ALERTOPT_ON_TOP, o->bFlags) << "no Alerts.opt: everything off but the flag file's bit";
    EXPECT_EQ(0.0f, o->fLastGreaterOffset);
    EXPECT_EQ(1, g_AlertFlags.bOnTop);
    EXPECT_EQ(0, g_AlertFlags.bPopUp);
    // The file is deleted once its setting is in the record, so it cannot be taken over a second
    // time.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("AlertsOnTop.cfg"));
    // The toggle writes the flag file and the flag, not the record.
    SendMessageA(h, WM_COMMAND, 8653, 0);
    EXPECT_EQ(1, g_AlertFlags.bPopUp);
    EXPECT_EQ("YES", FileText("Alerts.cfg"));
    EXPECT_EQ(0, o->bFlags & ALERTOPT_POPUP);
    SendMessageA(h, 5096, 0, 0);
    AlertOptionsRec back;
    // A filler that the record would not hold by itself, so bytes the read did not fill make the
    // comparison below fail.
    memset(&back, 0xCC, sizeof back);
    ASSERT_TRUE(ReadAlertOptionsRecord(&back));
    EXPECT_EQ(0, memcmp(o, &back, sizeof back)) << "the first save writes the 1032-byte record";
}

// Goes through the real edit control and not through SetRow, so no Apply takes part: a typed
// threshold has to work on the next quote by itself.
TEST_F(AlertsWindowTest, AThresholdTypedIntoTheTableFiresOnTheNextQuote)
{
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    SetRow(h, 0, AlertRow("IBM"));
    Quote("IBM", 20, 19, 21, 100);
    tdWinTableRec* t = Table(h);
    tdWtCellPos pos = {0, 0, AlertTableColumnForTest(t, ALC_LAST_GREATER)};
    ASSERT_GE(pos.col, 0);
    WtGoToCell(t, &pos, 0, 0);
    // A character sent to the table opens an edit control over the focused cell, and Enter stores
    // its text.
    PostMessageA(t->hwnd, WM_CHAR, '1', 1);
    PumpPending();
    ASSERT_NE(nullptr, t->editWnd);
    PressKey(t->editWnd, VK_RETURN);
    PumpPending();
    EXPECT_STREQ("1", Row(h, 0).szLastGreater);
    // Had storing the edit already fired on the price of 20, the mark would hold back the next
    // quote and the log would stay empty.
    s_log.clear();
    Quote("IBM", 20.5f, 19, 21, 200);
    EXPECT_EQ(std::vector<std::string>{"ALERT [Untitled] : (IBM) Last >= -1.00 (20.500000) Server Time 93000"}, s_log);
}

// A moved column has two numbers: its index in the records, which stays, and its place on screen,
// which changes. The commands start from the focus, which is a place on screen, and must turn it
// into the index before touching a row.
TEST_F(AlertsWindowTest, ApplyToAllRowsCopiesTheColumnShownAtTheFocusAfterAMove)
{
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    // Different values in the two threshold columns, so copying the wrong one would show up in row
    // 1 as a 10.
    SetRow(h, 0, AlertRow("IBM", "25", "10"));
    SetRow(h, 1, AlertRow("MSFT"));
    tdWinTableRec* t = Table(h);
    const int nGreater = AlertTableColumnForTest(t, ALC_LAST_GREATER);
    ASSERT_GE(nGreater, 0);
    // The Last >= column moved one place right: its neighbour now stands at its index.
    const int nAt = WtGet(t, WT_COL_DISPLAYPOS, nGreater, nullptr);
    ASSERT_EQ(0, WtMoveColumn(t, 0, nAt, nAt + 1));
    ASSERT_EQ(nAt + 1, WtGet(t, WT_COL_DISPLAYPOS, nGreater, nullptr));
    tdWtCellPos pos = {0, 0, nAt + 1};
    WtGoToCell(t, &pos, 0, 0);
    // The focus stands at nAt + 1 on screen, but the column it means is still nGreater.
    ASSERT_EQ(nGreater, WtFocusColumnIndex(t));
    SendMessageA(h, WM_COMMAND, 10068, 0);
    EXPECT_STREQ("25", Row(h, 1).szLastGreater);
    EXPECT_STREQ("", Row(h, 1).szLastLess) << "the column at the focus position's index is left alone";
    EXPECT_STREQ("MSFT", Row(h, 1).szSymbol);
    // Add Symbol on a symbol already listed puts the focus on its Last >= cell, wherever it stands.
    g_AlertsHost.pfnSymbolInput = [](HWND, char* psz) { strcpy(psz, "MSFT"); return true; };
    // The focus is moved away first; otherwise it would already be in the column the command is
    // expected to choose.
    pos = {0, 0, 0};
    WtGoToCell(t, &pos, 0, 0);
    SendMessageA(h, WM_COMMAND, 5089, 0);
    EXPECT_EQ(nGreater, WtFocusColumnIndex(t));
    WtGetCellPos(t, WT_CELL_FOCUS, &pos);
    // The focus gives a row position, which is turned into the storage number before it is
    // compared with MSFT's row.
    EXPECT_EQ(1, WtGetRowAt(t, 0, pos.row));
    EXPECT_EQ(5, Rows(h)) << "no row added";
}

TEST_F(AlertsWindowTest, CancelAfterUntickingThePopUpKeepsOnTopCleared)
{
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    AlertOptionsRec* o = AlertsOptionsOf(h);
    ASSERT_NE(nullptr, o);
    // Both bits are set in the record itself, so the dialog opens with the pop-up ticked and the
    // on-top box enabled.
    o->bFlags = ALERTOPT_POPUP | ALERTOPT_ON_TOP;
    g_AlertFlags.bOnTop = 1;
    ModalScript s;
    s.Add(WhenShown([] { return FindThreadWindow(nullptr, "Alert Options"); }, [&s](HWND d) {
        s.Notes.push_back(Enabled(GetDlgItem(d, 14215)) ? "on top enabled" : "on top disabled");
        CheckDlgButton(d, 8657, BST_UNCHECKED);
        // CheckDlgButton changes the tick without any notification, so the click is sent
        // separately; the dialog disables the on-top box in answer to it.
        SendMessageA(d, WM_COMMAND, MAKEWPARAM(8657, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d, 8657)));
        s.Notes.push_back(Enabled(GetDlgItem(d, 14215)) ? "on top enabled" : "on top disabled");
        PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
    }));
    SendMessageA(h, WM_COMMAND, 5921, 0);
    EXPECT_FALSE(s.GaveUp());
    EXPECT_EQ((std::vector<std::string>{"on top enabled", "on top disabled"}), s.Notes);
    // Unticking the pop-up clears the on-top bit in the record at once, and Cancel does not bring
    // it back. The pop-up bit itself is changed only by OK, so it is still set.
    EXPECT_EQ(ALERTOPT_POPUP, o->bFlags) << "Cancel keeps the cleared bit 6";
    EXPECT_EQ(0, g_AlertFlags.bOnTop);
    EXPECT_EQ(1, g_AlertFlags.bPopUp) << "the flags follow the record after Cancel too";
}

// A paste may replace any row, so the window works in two steps: before it, the subscriptions are
// dropped while the old symbols are still in the table; after it, all the rows are subscribed by
// what they then hold.
TEST_F(AlertsWindowTest, PastedRowsAreSubscribedAgainAndReArmed)
{
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    SetRow(h, 0, AlertRow("IBM", "10"));
    Quote("IBM", 11, 9, 11, 100);
    // Asserted because the firing at the end proves a re-arm only if the mark was set before the
    // paste.
    ASSERT_EQ(ALM_LAST_GREATER, Mark(h, 0, ALC_LAST_GREATER));
    tdWinTableRec* t = Table(h);
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(ALERTS_TABLE, WTN_PASTING), reinterpret_cast<LPARAM>(t->hwnd));
    EXPECT_EQ(-1, FindQuoteSubscriptionKey("IBM", 0, reinterpret_cast<intptr_t>(h)));
    AlertTableRow r = Row(h, 1);
    strcpy(r.szSymbol, "MSFT");
    // Stands for the paste itself: the table is changed between the two notifications.
    WtDo(t, WT_ROW_WRITE, 1, &r);
    s_log.clear();
    Symbol("MSFT");
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(ALERTS_TABLE, WTN_PASTED), reinterpret_cast<LPARAM>(t->hwnd));
    EXPECT_NE(-1, FindQuoteSubscriptionKey("MSFT", 0, reinterpret_cast<intptr_t>(h)));
    // Re-armed and run at once on IBM's last quote.
    EXPECT_EQ(std::vector<std::string>{"ALERT [Untitled] : (IBM) Last >= -1.00 (11.000000) Server Time 93000"}, s_log);
}

// Changing to a page that is already open activates its window. Otherwise the top window asks, and
// on Yes saves its page and loads the new one.
TEST_F(AlertsWindowTest, ChangingThePageActivatesItsWindowOrReloadsTheTopOne)
{
    // Static because the callbacks are captureless; emptied again below so that a repeated run
    // starts afresh.
    static HWND s_hTop = nullptr;
    static std::vector<HWND> s_activated;
    s_activated.clear();
    g_Host.pfnTopWindow = [] { return s_hTop; };
    g_AlertsHost.pfnActivateWindow = [](HWND h) { s_activated.push_back(h); };
    HWND a = Open("PAGEA");
    HWND b = Open("PAGEB");
    ASSERT_TRUE(a && b);
    s_hTop = b;
    // PAGEA is open in the other window, so the result is 0 and the top window keeps its page.
    EXPECT_EQ(0, ChangeAlertPage("PAGEA"));
    EXPECT_EQ(std::vector<HWND>{a}, s_activated);
    ModalScript s;
    s.Add(WhenShown([] { return FindShownMessageBox("Info"); }, [](HWND x) { PostMessageA(x, WM_COMMAND, IDNO, 0); }));
    EXPECT_EQ(0, ChangeAlertPage("PAGEC.al1"));
    // No leaves the page as it was, and the result of 0 is the same as for an activated window.
    EXPECT_EQ("Alerts - PAGEB", Text(b));
    ModalScript s2;
    s2.Add(WhenShown([] { return FindShownMessageBox("Info"); }, [](HWND x) { PostMessageA(x, WM_COMMAND, IDYES, 0); }));
    // The result is 1 when a page was really loaded. The name is given with its extension, which
    // the caption shows has been removed.
    EXPECT_EQ(1, ChangeAlertPage("PAGEC.al1"));
    EXPECT_EQ("Alerts - PAGEC", Text(b));
    EXPECT_EQ(792u, FileText("PAGEB.alt").size()) << "the page left is saved";
    s_hTop = nullptr;
}

// A row dragged out of the table drags its symbol; a row without one drags nothing.
TEST_F(AlertsWindowTest, ARowDraggedOutDragsItsSymbol)
{
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    SetRow(h, 0, AlertRow("IBM"));
    tdWinTableRec* t = Table(h);
    EXPECT_EQ(WtGetOptionBlock(t)[10], 1) << "the table tells of rows dragged out";
    // The drag manager is global, so its items are cleared before the test and again after it.
    g_DragDropMgr.ClearItems();
    // Pane 0, row 1, column 0: a default row with no symbol. The drag takes the row from the
    // focus, so the focus is set before each notification.
    tdWtCellPos pos = {0, 1, 0};
    WtGoToCell(t, &pos, 0, 0);
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(ALERTS_TABLE, WTN_DRAGOUT), reinterpret_cast<LPARAM>(t->hwnd));
    EXPECT_STREQ(g_DragDropMgr.FirstSymbol(), "") << "an empty row drags nothing";
    pos.row = 0;
    WtGoToCell(t, &pos, 0, 0);
    // No mouse button is down in the test, so the drag ends at once, but the item it was given
    // remains and can be read.
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(ALERTS_TABLE, WTN_DRAGOUT), reinterpret_cast<LPARAM>(t->hwnd));
    PumpPending();
    EXPECT_STREQ(g_DragDropMgr.FirstSymbol(), "IBM");
    EXPECT_FALSE(g_DragDropMgr.Dragging()) << "released at once: the button is not held";
    g_DragDropMgr.ClearItems();
}

} // namespace
} // namespace kdtest
