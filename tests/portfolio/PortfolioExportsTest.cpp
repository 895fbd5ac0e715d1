// The Portfolio window's exports read back from a throw-away installation at a fixed clock
// (09:30:15): the Orders and Order Details CSV files, the tabbed pages' file with its summary
// lines, the text file of every table, the export message window; the account list of
// "Vfm.acc"; the trade export request (865) as the peer decodes it; the reject alert and the
// open/close bell through a sound hook.
#include "PortfolioWindowFixture.h"

#include <stdio.h>
#include <string.h>

#include "../../Frontend/KdfApi/KdfApi.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/PeerLink.h"
#include "portfolio/PortfolioExports.h"
#include "portfolio/PortfolioPageFiles.h"
#include "portfolio/PortfolioRowsBuild.h"
#include "portfolio/PortfolioWindowRec.h"
#include "toolkit/MsgBox.h"
#include "toolkit/VfmFile.h"

using namespace kdtest;

namespace {

// Stands in for the system clock in the exports. The stamp in their file names comes from it:
// 2026, 03, 07, then 9, 30, 15 gives "2026030793015", so month and day are padded to two digits
// while the hour 9 stays a single digit.
void At093015(SYSTEMTIME* t)
{
    memset(t, 0, sizeof *t);
    t->wYear = 2026;
    t->wMonth = 3;
    t->wDay = 7;
    t->wHour = 9;
    t->wMinute = 30;
    t->wSecond = 15;
}

// Drops each carriage return, so that text files written with Windows line ends can be compared
// with strings that use a bare "\n".
std::string Unix(std::string s)
{
    std::string out;
    for (char c : s)
        if (c != '\r') out += c;
    return out;
}

// What the sound hook heard, in order. It lives at file scope because the hook is a plain function
// without a context argument, so each test has to start from an empty list.
std::vector<std::pair<int, std::string>> s_sounds;
bool Heard(int nKind, const char* pszFile, UINT uBeep)
{
    // Kind 0 is noted by its file name, any other kind by its beep code. The code is turned into a
    // signed number first, so a beep of 0xFFFFFFFF is listed as "-1".
    s_sounds.push_back({nKind, nKind == 0 ? std::string(pszFile) : std::to_string(static_cast<int>(uBeep))});
    return true;
}

} // namespace

class PortfolioExports : public PortfolioWndTest {
protected:
    // The clock and the sound hook are process-wide settings, so they are installed for each test
    // after the base fixture is up, and sounds of an earlier test are dropped before the hook goes
    // in.
    void SetUp() override
    {
        PortfolioWndTest::SetUp();
        SetPortfolioExportClock(At093015);
        s_sounds.clear();
        SetPortfolioSoundHook(Heard);
    }
    // Undoes the process-wide settings before the base fixture goes down. The message window may
    // still be open with lines in it, which would spoil the line count of a later test, so it is
    // destroyed here.
    void TearDown() override
    {
        SetPortfolioExportClock(nullptr);
        SetPortfolioSoundHook(nullptr);
        if (HWND h = ExportMessageWindow()) DestroyWindow(h);
        PortfolioWndTest::TearDown();
    }
    // Two rows in the window's table, so that the export has rows to write.
    tdWinTableRec* TableWithRows(int nId)
    {
        tdWinTableRec* t = WtFromWindow(GetDlgItem(m_hWnd, nId));
        if (!t) return nullptr;
        int cb = WtGet(t, WT_ROW_LENGTH, 0, nullptr);
        // One blank row of exactly the table's row length, zero-filled so that no field holds
        // stray bytes. The size is kept at 1 or more, so row.data() points at real storage even if
        // the table reports no length.
        std::vector<char> row(static_cast<size_t>(cb > 0 ? cb : 1), 0);
        WtDo(t, WT_ROW_ADD, 0, row.data());
        WtDo(t, WT_ROW_ADD, 0, row.data());
        return t;
    }
    // The expected rows, made by running the table's own text export on the same table. The file
    // is opened by a relative name and read back through m_pDir, so the current directory must be
    // the test's directory. Call it while the table still holds the rows that were exported.
    std::string Reference(tdWinTableRec* t)
    {
        FILE* fp = fopen("reference.txt", "w");
        WtExportText(t, fp, nullptr);
        fclose(fp);
        return Unix(m_pDir->Read("reference.txt"));
    }
};

TEST_F(PortfolioExports, OrdersAndDetailsFilesCarryTheHeadingAnEmptyLineAndTheRows)
{
    ASSERT_TRUE(Open());
    // Both exports share one signature, so the same checks run over each table, with its expected
    // generated name and its heading.
    struct Case {
        int nTable;
        int (*pfn)(HWND, char*, int);
        const char* name;
        const char* heading;
    } cases[] = {
        {6527, ExportOrdersTable, "2026030793015Ord.csv", "ORDERS (TRADES) TABLE"},
        {6526, ExportOrderDetailsTable, "2026030793015DET.csv", "ORDER DETAILS (ACTIVITY) TABLE"},
    };
    for (const Case& c : cases) {
        tdWinTableRec* t = TableWithRows(c.nTable);
        ASSERT_TRUE(t) << c.name;
        // An empty name asks the export to build one from the clock and to write it back into this
        // buffer, where the next check reads it.
        char szName[128] = "";
        ASSERT_EQ(c.pfn(m_hWnd, szName, sizeof szName), 1) << c.name;
        EXPECT_STREQ(szName, c.name);
        std::string file = Unix(m_pDir->Read(c.name));
        std::string rows = Reference(t);
        EXPECT_EQ(file, std::string(c.heading) + "\n\n" + rows) << c.name;
        // Guards the comparison above: two empty outputs would match as well, so the reference
        // must show at least three line ends.
        EXPECT_GE(std::count(rows.begin(), rows.end(), '\n'), 3) << "header and two rows";
        // A given name is used as it is; a path is refused (the name comes from the command link).
        char szGiven[128] = "mine.csv";
        EXPECT_EQ(c.pfn(m_hWnd, szGiven, sizeof szGiven), 1);
        EXPECT_TRUE(m_pDir->Exists("mine.csv"));
        char szPath[128] = "..\\outside.csv";
        EXPECT_EQ(c.pfn(m_hWnd, szPath, sizeof szPath), 0);
        char szNone[128] = "";
        // Without a window the call answers 0, even though the empty name alone would be
        // acceptable.
        EXPECT_EQ(c.pfn(nullptr, szNone, sizeof szNone), 0);
    }
}

TEST_F(PortfolioExports, TabbedPagesAppendToExCsvWithSummaryLinesBrokenAfterTheListedControls)
{
    ASSERT_TRUE(Open());
    // The Profit/Loss page's controls 6333-6368: 6343 and 6360 end their line, 6353 is a line alone.
    const struct { int id; const char* text; } controls[] = {
        {6333, "A"}, {6343, "1,2"}, {6344, "B"}, {6353, "skipped"}, {6354, "C"}, {6360, "D"}};
    for (const auto& k : controls) {
        // The export finds its texts by control id. A control that the window does not have yet is
        // made as a bare static child with that id, so the text can be set either way.
        HWND h = GetDlgItem(m_hWnd, k.id);
        if (!h)
            h = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, m_hWnd,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(k.id)), GetModuleHandleA(nullptr), nullptr);
        SetWindowTextA(h, k.text);
    }
    char szName[128] = "";
    // The empty buffer again asks for a generated name, this time with the "Ex.csv" ending.
    ASSERT_EQ(ExportPortfolioPages(m_hWnd, szName, sizeof szName, true), 1);
    EXPECT_STREQ(szName, "2026030793015Ex.csv");
    std::string file = Unix(m_pDir->Read(szName));
    // Traced through the texts: "A" gets a comma, "1,2" loses its inner comma and ends the line,
    // giving "A,12". "B," is then cut off by 6353, which adds a line end but not its text
    // "skipped". "C,D" ends at 6360.
    EXPECT_NE(file.find("\n\n PROFIT/LOSS A,12\nB,\nC,D\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\n\n ORDER DETAILS \n\n"), std::string::npos);
    // Appended, not replaced; the export message names the file at the top.
    ASSERT_EQ(ExportPortfolioPages(m_hWnd, nullptr, 0, true), 1);
    // With the clock fixed, the second export builds the same name although it has no buffer to
    // return it in, so the file must now hold the first output twice.
    EXPECT_EQ(Unix(m_pDir->Read(szName)), file + file);
    HWND hMsg = ExportMessageWindow();
    ASSERT_TRUE(hMsg);
    char sz[200] = "";
    SendDlgItemMessageA(hMsg, 101, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(sz));
    EXPECT_STREQ(sz, "Portfolio Window Data Exported to File: 2026030793015Ex.csv");
    // One line for each of the two exports.
    EXPECT_EQ(SendDlgItemMessageA(hMsg, 101, LB_GETCOUNT, 0, 0), 2);
    // A double click on each line deletes it; the window goes with the last.
    for (int i = 0; i < 2; ++i) {
        SendDlgItemMessageA(hMsg, 101, LB_SETCURSEL, 0, 0);
        SendMessageA(hMsg, WM_COMMAND, MAKEWPARAM(101, LBN_DBLCLK), 0);
    }
    EXPECT_FALSE(IsWindow(hMsg));
    EXPECT_EQ(ExportMessageWindow(), nullptr);
}

TEST_F(PortfolioExports, TextFileHoldsEveryTableUnderItsCaption)
{
    ASSERT_TRUE(Open());
    tdWinTableRec* t = TableWithRows(6527);
    ASSERT_EQ(ExportPagesToTextFile(m_hWnd, "pages.txt", false), 1);
    std::string file = Unix(m_pDir->Read("pages.txt"));
    // The reference is made after the export, from the unchanged table, and must follow directly
    // under the caption and its empty line.
    EXPECT_NE(file.find(" Orders \n\n" + Reference(t)), std::string::npos);
    EXPECT_EQ(file.find(" Profit/Loss "), std::string::npos) << "a summary page has no table";
    // The directory does not exist, so the file cannot be opened and the call answers 0.
    EXPECT_EQ(ExportPagesToTextFile(m_hWnd, "no\\such\\dir\\pages.txt", false), 0);
}

TEST_F(PortfolioExports, AccountListLeavesOutNamesThatAreNoAccounts)
{
    VfmFile* f = VfmOpen("Vfm.acc");
    ASSERT_TRUE(f);
    // Two plain names and one for each leading character that marks a name as something other than
    // an account: '#', '@' and '^'.
    for (const char* psz : {"ACC1", "#GROUP", "@ALIAS", "^HIDDEN", "ACC2"}) {
        VfmRecord* r = VfmOpenRecord(f, psz, 0x1000);
        // A failed open can show as null or as VFM_NO_RECORD, so both are checked before the
        // record is written.
        ASSERT_TRUE(r && r != VFM_NO_RECORD) << psz;
        VfmWrite(r, "x", 1);
        VfmCloseRecord(r);
    }
    VfmClose(f);
    HWND hCombo = CreateWindowExA(0, "COMBOBOX", "", WS_POPUP | CBS_DROPDOWNLIST, 0, 0, 100, 100, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    // An entry that was there before, to show that loading replaces the list and does not add to
    // it.
    SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("stale"));
    LoadAccountList(hCombo, false);
    std::vector<std::string> names;
    for (int i = 0; i < SendMessageA(hCombo, CB_GETCOUNT, 0, 0); ++i) {
        char sz[64] = "";
        SendMessageA(hCombo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(sz));
        names.push_back(sz);
    }
    // Sorted before comparing, because the test fixes which names are listed and not their order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ACC1", "ACC2"}));
    DestroyWindow(hCombo);
}

TEST_F(PortfolioExports, RejectAlertSoundsAndTheBellRingsThroughTheSoundHook)
{
    ASSERT_TRUE(Open());
    PortfolioWindowRec* r = Rec();
    ASSERT_TRUE(r);
    KDF_ORDER_REC o = {};
    o.nKeyLow = 12;
    o.nKeyHigh = 34;
    o.nShares = 100;
    // A file is played only when both flags are set and a name is given. With PWO_REJECT_SOUND but
    // no custom flag the name is ignored. The beep is 32 (MB_ICONQUESTION) if the system has a
    // sound for that event, otherwise "-1", so the expectation asks the machine it runs on.
    struct Case {
        uint8_t flags;
        const char* sound;
        std::vector<std::pair<int, std::string>> heard;
    } cases[] = {
        {0, "", {}},
        {PWO_REJECT_SOUND | PWO_REJECT_CUSTOM_SOUND, "reject.wav", {{0, "reject.wav"}}},
        // An empty custom sound still gives a beep, never silence.
        {PWO_REJECT_SOUND | PWO_REJECT_CUSTOM_SOUND, "", {{1, SoundEventEnabled("SystemQuestion") ? "32" : "-1"}}},
        {PWO_REJECT_SOUND, "reject.wav", {{1, SoundEventEnabled("SystemQuestion") ? "32" : "-1"}}},
    };
    for (const Case& c : cases) {
        s_sounds.clear();
        r->bRejectFlags = c.flags;
        memset(r->szRejectSound, 0, sizeof r->szRejectSound);
        snprintf(r->szRejectSound, sizeof r->szRejectSound, "%s", c.sound);
        ReportRejectAlert(m_hWnd, &o);
        EXPECT_EQ(s_sounds, c.heard) << static_cast<int>(c.flags) << " " << c.sound;
    }
    // A name the system does not know counts as not enabled, which is the answer that leads to the
    // "-1" beep above.
    EXPECT_FALSE(SoundEventEnabled("NoSuchKalderonEvent"));
    s_sounds.clear();
    r->bBell = 0;
    PlayOpenCloseBell(m_hWnd);
    EXPECT_TRUE(s_sounds.empty());
    r->bBell = 1;
    PlayOpenCloseBell(m_hWnd);
    EXPECT_EQ(s_sounds, (std::vector<std::pair<int, std::string>>{{0, "bell.wav"}}));
}

// The trade export request on the account's connection slot, as the peer decodes it.
class TradeExportRequest : public PortfolioWndTest {
protected:
    // The base class and the peer come first, then the account on its slot. The skip returns from
    // SetUp at once and the test body does not run, but TearDown still does, with m_pPeer null.
    void SetUp() override
    {
        PortfolioWndTest::SetUp();
        m_pPeer = OpenOrderSlots();
        if (!m_pPeer) GTEST_SKIP() << "the server peer is not running";
        AddSlotAccount("ACC1", CON_CLS);
    }
    void TearDown() override
    {
        // Null after a skip, when no slots were set up. Otherwise both slots are stopped before
        // the peer they talk to is deleted.
        if (m_pPeer) {
            StopSlot(CON_MONITOR);
            StopSlot(CON_CLS);
            delete m_pPeer;
        }
        // The installation type is global, so it goes back to 0 for the tests that follow, also
        // after a skip.
        g_Host.nInstallType = 0;
        PortfolioWndTest::TearDown();
    }
    PeerControl* m_pPeer = nullptr;
};

TEST_F(TradeExportRequest, ReachesThePeerWithTheKindOfTheInstallation)
{
    // The Trade Export tab of installation type 2 sends it.
    g_Host.nInstallType = 2;
    ASSERT_TRUE(Open());
    int nTab = TabOfPage(PORT_PAGE_EXPORT);
    ASSERT_GE(nTab, 0);
    ChooseTab(nTab);
    // The request travels over a connection, so the test waits up to 20 seconds for the peer's
    // count to rise before it reads what arrived.
    ASSERT_TRUE(PollUntil([&] { return m_pPeer->Number("tradeexport zlib count") >= 1; }, 20000));
    const std::string kHead = "OK len=300;code=1000;type=865;domain=DOM1;account=ACC1;kind=";
    EXPECT_EQ(m_pPeer->Do("tradeexport zlib last"), kHead + "20;zero=1");
    struct Case {
        int nType;
        const char* kind;
    } cases[] = {{0, "0"}, {96, "20"}, {128, "20"}, {5, "0"}};
    // Starts at 1 for the request that choosing the tab has already sent.
    int nSent = 1;
    for (const Case& c : cases) {
        g_Host.nInstallType = c.nType;
        // One "Yes" for the types that ask first. The list is set anew each round, so an answer
        // left unused by types 0 and 5 does not pile up.
        Desk().answers = {true};
        EXPECT_GT(RunTradeExportPage(m_hWnd), 0) << c.nType;
        ++nSent;
        // Waiting for the new count matters: "last" would otherwise still give the request of the
        // previous round.
        ASSERT_TRUE(PollUntil([&] { return m_pPeer->Number("tradeexport zlib count") >= nSent; }, 20000)) << c.nType;
        EXPECT_EQ(m_pPeer->Do("tradeexport zlib last"), kHead + c.kind + ";zero=1") << c.nType;
    }
    // The pages' "Export Table" (9016) asks for it too.
    g_Host.nInstallType = 0;
    // The command answers false although the request goes out, so the result says nothing about
    // sending. It works without a table too.
    EXPECT_FALSE(HandlePageMenuCommand(m_hWnd, nullptr, nullptr, 6527, 9016, 40));
    ++nSent;
    ASSERT_TRUE(PollUntil([&] { return m_pPeer->Number("tradeexport zlib count") >= nSent; }, 20000));
    EXPECT_EQ(m_pPeer->Do("tradeexport zlib last"), kHead + "0;zero=1");
    // Types 96 and 128 ask first; "No" sends nothing.
    g_Host.nInstallType = 96;
    Desk().answers = {false};
    EXPECT_EQ(RunTradeExportPage(m_hWnd), 0);
    // The condition is never true, so this is a plain wait of 400 ms that gives an unwanted
    // request time to arrive before the count is compared.
    PollUntil([] { return false; }, 400);
    EXPECT_EQ(m_pPeer->Number("tradeexport zlib count"), nSent);
}

TEST_F(PortfolioExports, OrderSummaryRowsTakeTheColourOfTheirSide)
{
    ASSERT_TRUE(Open());
    tdWinTableRec* t = WtFromWindow(GetDlgItem(m_hWnd, 6523));
    ASSERT_TRUE(t);
    int nCol = WtFindColumn(t, 1187, 0);
    // The side is looked up in column 1187, or in 1001 if the table has no such column.
    if (nCol < 0) nCol = WtFindColumn(t, 1001, 0);
    ASSERT_GE(nCol, 0);
    // B gives 1, S gives 2, SS and SC share 3, and BC gives 4, so a two-letter side must not be
    // judged by its first letter alone.
    const struct { const char* side; int index; } cases[] = {{"B", 1}, {"BC", 4}, {"SS", 3}, {"S", 2}, {"SC", 3}};
    std::vector<char> row(static_cast<size_t>(WtGet(t, WT_ROW_LENGTH, 0, nullptr)), 0);
    for (const auto& c : cases) {
        int nRow = WtDo(t, WT_ROW_ADD, -1, row.data());
        ASSERT_GE(nRow, 0);
        ASSERT_EQ(WtStoreCellText(t, 0, nRow, nCol, c.side), 0);
    }
    ColorOrderSummaryRows(m_hWnd);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(WtGet(t, WT_ROW_COLOR, i, nullptr), cases[i].index) << cases[i].side;
    // The page's colour callback colours them by side too.
    for (int i = 0; i < 5; ++i) WtSet(t, WT_ROW_COLOR, i, 0, 0);
    SetOrderSummaryColors(m_hWnd, nullptr);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(WtGet(t, WT_ROW_COLOR, i, nullptr), cases[i].index) << cases[i].side;
}

TEST_F(PortfolioExports, PendingLookUpAsksForASelectionOnlyWhenThereAreRows)
{
    ASSERT_TRUE(Open());
    tdWinTableRec* t = WtFromWindow(GetDlgItem(m_hWnd, 5957));
    ASSERT_TRUE(t);
    std::vector<char> row(static_cast<size_t>(WtGet(t, WT_ROW_LENGTH, 0, nullptr)), 0);
    size_t nBoxes = Desk().boxes.size();
    EXPECT_FALSE(FindPendingOrderRow(m_hWnd, 5957, nullptr, row.data(), static_cast<int>(row.size()), false));
    // The message box may come by way of the message queue, so the queue is run for a while before
    // its absence is taken as proof.
    PumpFor(100);
    EXPECT_EQ(Desk().boxes.size(), nBoxes) << "an empty table answers silently";
    std::vector<char> add(row.size(), 0);
    // The order number sits at byte 16 of the row, in a field of 20 bytes. The later search and
    // the read-back depend on that offset.
    snprintf(add.data() + 16, 20, "%s", "ORD77");
    ASSERT_GE(WtDo(t, WT_ROW_ADD, -1, add.data()), 0);
    WtClearSelection(t, 1);
    EXPECT_FALSE(FindPendingOrderRow(m_hWnd, 5957, nullptr, row.data(), static_cast<int>(row.size()), false));
    ASSERT_TRUE(PollUntil([&] { return Desk().boxes.size() > nBoxes; }, 5000));
    EXPECT_NE(Desk().boxes.back().find("Please Select an Order from the Pending Table First"), std::string::npos);
    // By number, through the displayed rows of the Portfolio window's table.
    EXPECT_TRUE(FindPendingOrderRow(m_hWnd, 5957, "ORD77", row.data(), static_cast<int>(row.size()), true));
    EXPECT_STREQ(row.data() + 16, "ORD77");
    EXPECT_FALSE(FindPendingOrderRow(m_hWnd, 5957, "ORD78", row.data(), static_cast<int>(row.size()), true));
}

TEST_F(PortfolioExports, SummaryValuesBecomePseudoSymbolPrices)
{
    EnsureSymbolTable();
    ASSERT_EQ(PublishValueAsSymbol("MMTOTALPL", 125.5), 1);
    // A writable array, because SubscribeSymbol takes a non-const string. The index it returns
    // addresses the quote in QBuf.
    char sz[32] = "MMTOTALPL";
    int n = SubscribeSymbol(sz);
    ASSERT_GT(n, 0);
    EXPECT_FLOAT_EQ(QBuf[n].fLast, 125.5f);
    EXPECT_FLOAT_EQ(QBuf[n].fOpen, 125.5f);
    PublishValueAsSymbol("MMTOTALPL", -20);
    PublishValueAsSymbol("MMTOTALPL", 300);
    // After 125.5, -20 and 300 the last price is the newest value, the open stays at the first
    // one, and high and low have followed the extremes 300 and -20.
    EXPECT_FLOAT_EQ(QBuf[n].fLast, 300.0f);
    EXPECT_FLOAT_EQ(QBuf[n].fOpen, 125.5f);
    EXPECT_FLOAT_EQ(QBuf[n].fHigh, 300.0f);
    EXPECT_FLOAT_EQ(QBuf[n].fLow, -20.0f);
}

namespace {

// The loading notice: one "Loading" pop-up however often it is asked for, freed by the end of
// the account's load.
TEST_F(PortfolioExports, TheLoadingNoticeShowsOnceUntilTheLoadEnds)
{
    ShowLoadingNotice();
    HWND h = LoadingNoticeWindow();
    ASSERT_TRUE(h);
    EXPECT_TRUE(IsWindowVisible(h));
    char sz[32] = "";
    GetWindowTextA(h, sz, sizeof sz);
    EXPECT_STREQ("Loading", sz);
    ShowLoadingNotice();
    EXPECT_EQ(h, LoadingNoticeWindow()) << "a second call makes no second notice";
    // Ends the notice as well as its handle: the window is gone and the accessor answers null, so
    // a later call can make a new one.
    CloseLoadingPopup();
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(nullptr, LoadingNoticeWindow());
}

} // namespace
