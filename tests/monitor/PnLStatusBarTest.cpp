// The P&L status bars: the item files byte for byte, the completion of a short list, the layout
// of a real status bar, the pane texts of both windows, the P&L Summary's totals and the Account
// Monitor's two sets with their refresh.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "monitor/AccountMonitorTotals.h"
#include "monitor/PnLStatusBar.h"
#include "toolkit/GwTrade.h"
#include "support/WinTest.h"

namespace kdtest {
namespace {

std::string FileBytes(const char* pszFile) { return ReadWholeFile(pszFile); }

// ASSERT_TRUE compiles only in a function returning void, and its failure leaves just this helper:
// the calling test runs on with the file as it was.
void PutFile(const char* pszFile, const std::string& bytes) { ASSERT_TRUE(WriteWholeFile(pszFile, bytes)); }

// Copies four bytes instead of casting, so the offset needs no alignment. The caller must make
// sure that at + 4 lies within the string.
int32_t Word(const std::string& s, size_t at)
{
    int32_t v = 0;
    memcpy(&v, s.data() + at, 4);
    return v;
}

// SB_GETTEXTA is given no buffer size, so the 256 bytes must exceed the longest pane text a test
// sets.
std::string PaneText(HWND hStatus, int nPane)
{
    char sz[256] = "";
    SendMessageA(hStatus, SB_GETTEXTA, static_cast<WPARAM>(nPane), reinterpret_cast<LPARAM>(sz));
    return sz;
}

// The item lists, the totals and the bar handles are globals that outlive a test. SetUp therefore
// puts the built-in lists back and zeroes the P&L Summary's totals; a test that changes the
// Account Monitor's totals or the price preference has to restore them itself.
class StatusBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pDir = new InstallDir();
        // The status bar's window class has to be registered before a test creates a bar.
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES};
        InitCommonControlsEx(&icc);
        m_hParent = CreateWindowExA(0, "STATIC", "P&L Summary", WS_OVERLAPPEDWINDOW, 0, 0, 900, 300, nullptr, nullptr,
                                    GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(nullptr, m_hParent);
        FillDefaultPnLStatusItems(g_PnLStatusItems);
        FillDefaultAccMonStatusItems(g_AccMonStatusItems);
        ZeroPnLTotals();
    }
    void TearDown() override
    {
        // TearDown also runs after a fatal failure in SetUp, when there may be no parent window.
        // Destroying the parent destroys the bars created as its children.
        if (m_hParent)
            DestroyWindow(m_hParent);
        // The bars are gone with their parent by now. Functions such as RefreshPnLStatusPanes take
        // no window argument, so a stale handle left here would carry over into the next test.
        g_hPnLStatusBar = g_hAccMonStatusBar = nullptr;
        delete m_pDir;
    }
    InstallDir* m_pDir = nullptr;
    HWND m_hParent = nullptr;
};

TEST_F(StatusBarTest, ItemFilesAreWrittenByteForByteAndReadBack)
{
    // The size cb is an 8-byte header plus 120 bytes an item: 8 + 11 * 120 = 1328 for the Account
    // Monitor and 8 + 10 * 120 = 1208 for the P&L Summary. The ninth caption tells the two lists
    // apart, as their first eight items are checked alike.
    struct Case {
        const char* pszFile;
        size_t cb;
        int nCount;
        bool (*write)(const char*, const tdDataFieldRec*);
        bool (*read)(const char*, tdDataFieldRec*);
        tdDataFieldRec* pList;
        const char* pszNinth;
    } cases[] = {
        {"AS_AggSB.cfg", 1328, 11, WriteAccMonStatusItems, ReadAccMonStatusItems, g_AccMonStatusItems, "M2M"},
        {"AggSB.cfg", 1208, 10, WritePnLStatusItems, ReadPnLStatusItems, g_PnLStatusItems, "Commission"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszFile);
        c.pList[0].pField = c.pList; // caller words beyond the sample never reach the file
        ASSERT_TRUE(c.write(c.pszFile, c.pList));
        std::string s = FileBytes(c.pszFile);
        ASSERT_EQ(c.cb, s.size());
        // The header is two 32-bit words: a 1, then the item count.
        EXPECT_EQ(1, Word(s, 0));
        EXPECT_EQ(c.nCount, Word(s, 4));
        for (int i = 0; i < c.nCount; ++i) {
            // Offsets within an item: the type at 0, the shown flag at 4, the caption at 5, the
            // match text at 37 and the sample at 69. The three texts take 32 bytes each, so the
            // last ends at 101 and 19 zero bytes fill the item up to 120.
            const char* p = s.data() + 8 + i * 120;
            EXPECT_EQ(i + 1, Word(s, 8 + i * 120));
            EXPECT_EQ(1, p[4]);
            EXPECT_EQ(std::string(19, '\0'), std::string(p + 101, 19)) << i;
        }
        // The third item starts at 8 + 2 * 120 = 248. The checks below reach the eighth at 848 and
        // the ninth at 968 in the same way.
        const char* p3 = s.data() + 8 + 2 * 120;
        EXPECT_STREQ("Profit", p3 + 5);
        EXPECT_STREQ("Profit:", p3 + 37);
        EXPECT_STREQ("9,999,999,999.99", p3 + 69);
        EXPECT_STREQ(c.pszNinth, s.data() + 8 + 8 * 120 + 5);
        EXPECT_STREQ("Per: ", s.data() + 8 + 7 * 120 + 37);
        EXPECT_STREQ("99", s.data() + 8 + 7 * 120 + 69);

        std::vector<tdDataFieldRec> back(c.nCount);
        ASSERT_TRUE(c.read(c.pszFile, back.data()));
        for (int i = 0; i < c.nCount; ++i) {
            EXPECT_EQ(c.pList[i].dwCallerWord, back[i].dwCallerWord);
            EXPECT_STREQ(c.pList[i].szCaption, back[i].szCaption);
            EXPECT_STREQ(c.pList[i].szMatchText, back[i].szMatchText);
            EXPECT_EQ(nullptr, back[i].pField);
        }
        EXPECT_FALSE(c.read("missing.cfg", back.data()));
    }
}

TEST_F(StatusBarTest, BadItemFilesAreRefusedAndLoseNothing)
{
    ASSERT_TRUE(WritePnLStatusItems("AggSB.cfg", g_PnLStatusItems));
    std::string good = FileBytes("AggSB.cfg");
    // A copy of the whole list, compared byte for byte after each refused read: a reader that
    // fills the caller's list before it has checked the file would fail here.
    tdDataFieldRec before[PNL_STATUS_ITEMS];
    memcpy(before, g_PnLStatusItems, sizeof before);
    std::string eleven = good, negative = good, shorter = good.substr(0, 1207);
    // Byte 4 is the low byte of the count. The three variants are one item more than the list
    // holds, a count of -1, and a file one byte short of the 1208 that ten items need.
    eleven[4] = 11;
    memset(&negative[4], 0xFF, 4);
    for (const std::string* bytes : {&eleven, &negative, &shorter}) {
        PutFile("AggSB.cfg", *bytes);
        EXPECT_FALSE(ReadPnLStatusItems("AggSB.cfg", g_PnLStatusItems));
        EXPECT_EQ(0, memcmp(before, g_PnLStatusItems, sizeof before));
    }
    // A 12th item on the Account Monitor's list is refused the same way.
    ASSERT_TRUE(WriteAccMonStatusItems("AS_AggSB.cfg", g_AccMonStatusItems));
    std::string acc = FileBytes("AS_AggSB.cfg");
    acc[4] = 12;
    PutFile("AS_AggSB.cfg", acc);
    EXPECT_FALSE(ReadAccMonStatusItems("AS_AggSB.cfg", g_AccMonStatusItems));
    // Texts without their terminating zero are cut at 31 characters.
    good.replace(8 + 5, 32, std::string(32, 'N'));
    PutFile("AggSB.cfg", good);
    ASSERT_TRUE(ReadPnLStatusItems("AggSB.cfg", g_PnLStatusItems));
    // The overwritten bytes are the first item's whole caption field, so the terminating zero has
    // to come from the reader, at the cost of the 32nd character.
    EXPECT_EQ(std::string(31, 'N'), g_PnLStatusItems[0].szCaption);
}

TEST_F(StatusBarTest, EightStoredItemsGetTheTwoMissingOnesAppendedShown)
{
    // Eight items in the order 8, 7, ..., 1; "Value" only available.
    tdDataFieldRec list[PNL_STATUS_ITEMS];
    // Slot i gets type 8 - i, so slot 3 holds type 5.
    for (int i = 0; i < 8; ++i)
        list[i] = g_PnLStatusItems[7 - i];
    list[3].bInVisibleList = 0; // type 5 "Abs Value"
    // The writer always stores ten items, so the last two are blanked and the count in the file is
    // then patched to 8. The file keeps its 1208 bytes: the reader has to go by the count and
    // accept the unused 240 bytes at the end.
    memset(&list[8], 0, 2 * sizeof list[0]);
    ASSERT_TRUE(WritePnLStatusItems("AggSB.cfg", list));
    std::string s = FileBytes("AggSB.cfg");
    s[4] = 8;
    PutFile("AggSB.cfg", s);
    tdDataFieldRec back[PNL_STATUS_ITEMS];
    ASSERT_TRUE(ReadPnLStatusItems("AggSB.cfg", back));
    // Shown ones first, in their order; the appended items 9 and 10 shown; the available one last.
    const int kTypes[] = {8, 7, 6, 4, 3, 2, 1, 9, 10, 5};
    // The stored order 8, 7, 6, 5, 4, 3, 2, 1 loses the hidden 5 to the end, and 9 and 10 go in
    // before it. Nine shown items thus come ahead of one available item.
    for (int i = 0; i < PNL_STATUS_ITEMS; ++i) {
        EXPECT_EQ(kTypes[i], static_cast<int>(back[i].dwCallerWord)) << i;
        EXPECT_EQ(i < 9 ? 1 : 0, back[i].bInVisibleList) << i;
    }
    EXPECT_STREQ("Commission", back[7].szCaption);
    EXPECT_STREQ("Theo: ", back[8].szMatchText);

    // A second "Sh" and an unknown type give way to the built-in items they hid.
    list[1] = list[6];
    // Slot 2 held type 6, and slot 1 has just lost type 7 to a second type 2. The eight stored
    // items are now 8, 2, 42, 5, 4, 3, 2, 1, so the reader has to drop two and supply 6, 7, 9 and
    // 10.
    list[2].dwCallerWord = 42;
    ASSERT_TRUE(WritePnLStatusItems("AggSB.cfg", list));
    s = FileBytes("AggSB.cfg");
    s[4] = 8;
    PutFile("AggSB.cfg", s);
    ASSERT_TRUE(ReadPnLStatusItems("AggSB.cfg", back));
    // Index 0 collects types outside 1 to 10. With ten records, finding each type once also proves
    // that index 0 stayed empty.
    int nSeen[11] = {};
    for (const tdDataFieldRec& r : back)
        ++nSeen[r.dwCallerWord <= 10 ? r.dwCallerWord : 0];
    for (int t = 1; t <= 10; ++t)
        EXPECT_EQ(1, nSeen[t]) << t;
}

TEST_F(StatusBarTest, FieldListsRebuildTheListShownFirst)
{
    // Hiding type 2 leaves 1, 3, 4 to 10 shown. The swap makes that 3, 1, 4 to 10, and moving the
    // last one over gives 3, 1, 4 to 9 shown and 2, 10 available.
    g_PnLStatusItems[1].bInVisibleList = 0;
    PnLStatus::StatusItemsToFieldLists(g_PnLStatusItems, PNL_STATUS_ITEMS);
    ASSERT_EQ(9u, PnLStatus::g_Shown.size());
    ASSERT_EQ(1u, PnLStatus::g_Available.size());
    std::swap(PnLStatus::g_Shown[0], PnLStatus::g_Shown[1]);
    // The item is copied before pop_back destroys it; in the other order type 10 would be lost.
    PnLStatus::g_Available.push_back(PnLStatus::g_Shown.back());
    PnLStatus::g_Shown.pop_back();
    PnLStatus::FieldListsToStatusItems(g_PnLStatusItems, PNL_STATUS_ITEMS);
    const int kTypes[] = {3, 1, 4, 5, 6, 7, 8, 9, 2, 10};
    for (int i = 0; i < PNL_STATUS_ITEMS; ++i) {
        EXPECT_EQ(kTypes[i], static_cast<int>(g_PnLStatusItems[i].dwCallerWord)) << i;
        EXPECT_EQ(i < 8 ? 1 : 0, g_PnLStatusItems[i].bInVisibleList) << i;
    }
}

TEST_F(StatusBarTest, LayoutMeasuresShownItemsAndHidesABarWithNone)
{
    HWND h = CreatePnLStatusBar(m_hParent);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(STATUSBAR_ID, GetDlgCtrlID(h));
    int ends[16] = {};
    // SB_GETPARTS returns the number of panes and fills in the right edge of each one, in client
    // coordinates.
    int n = static_cast<int>(SendMessageA(h, SB_GETPARTS, 16, reinterpret_cast<LPARAM>(ends)));
    EXPECT_EQ(10, n);
    RECT rc;
    GetClientRect(m_hParent, &rc);
    EXPECT_EQ(rc.right, ends[n - 1]);
    // The last pane is left out because its edge is checked above: it takes up the rest of the
    // bar.
    for (int i = 1; i < n - 1; ++i)
        EXPECT_GE(ends[i], ends[i - 1]) << i;
    // 900 pixels hold fewer than ten panes: the first that would not fit ends 18 short of the edge.
    EXPECT_EQ(rc.right - 18, ends[n - 2]);

    for (tdDataFieldRec& r : g_PnLStatusItems)
        r.bInVisibleList = 0;
    g_PnLStatusItems[0].bInVisibleList = g_PnLStatusItems[2].bInVisibleList = 1;
    // The round trip through the field lists moves the two shown items, types 1 and 3, to the
    // front of the list before the layout.
    PnLStatus::StatusItemsToFieldLists(g_PnLStatusItems, PNL_STATUS_ITEMS);
    PnLStatus::FieldListsToStatusItems(g_PnLStatusItems, PNL_STATUS_ITEMS);
    EXPECT_TRUE(LayoutPnLStatusBar(h));
    EXPECT_EQ(2, SendMessageA(h, SB_GETPARTS, 16, reinterpret_cast<LPARAM>(ends)));
    // The first pane is as wide as its own text needs; two equal halves of this 900-pixel window
    // would end far beyond 200.
    EXPECT_LT(ends[0], 200);

    for (tdDataFieldRec& r : g_PnLStatusItems)
        r.bInVisibleList = 0;
    EXPECT_FALSE(LayoutPnLStatusBar(h));
    EXPECT_FALSE(IsWindowVisible(h));
    for (tdDataFieldRec& r : g_AccMonStatusItems)
        r.bInVisibleList = 0;
    HWND hAcc = CreateAccMonStatusBar(m_hParent);
    ASSERT_NE(nullptr, hAcc);
    EXPECT_FALSE(LayoutAccMonStatusBar(hAcc));
}

TEST_F(StatusBarTest, AccountMonitorPaneTexts)
{
    // A zero leaves the caption alone: types 1 and 3 keep the blank after the colon, type 8 does
    // not. Type 8 shows value over divisor, 50 / 200 = 0.25, and a zero divisor is treated like a
    // zero value. Types 9 and 10 have two decimals and no thousands separator; the others are
    // rounded to whole numbers, -2500.6 to -2,501.
    struct Case {
        int nType;
        double dValue, dDivisor;
        const char* pszText;
    } cases[] = {
        {1, 0, 1, "Sh: "},
        {1, -1234567, 1, "Sh: -1,234,567"},
        {2, 1500, 1, "AbsSh: 1,500"},
        {3, 0, 1, "Profit: "},
        {3, 1234567.4, 1, "Profit: 1,234,567"},
        {4, -2500.6, 1, "Value: -2,501"},
        {5, 999, 1, "AbsValue: 999"},
        {6, 1000, 1, "Long: 1,000"},
        {7, 2000, 1, "Short: 2,000"},
        {8, 0, 200, "Per:"},
        {8, 50, 0, "Per:"},
        {8, 50, 200, "Per: 0.25"},
        {9, 1234.5, 1, "M2M: 1234.50"},
        {10, -0.25, 1, "TheoM2M: -0.25"},
        {11, 12345, 1, "Comm: 12,345"},
    };
    HWND h = CreateAccMonStatusBar(m_hParent);
    ASSERT_NE(nullptr, h);
    for (const Case& c : cases) {
        char sz[128];
        FormatAccMonPaneText(sz, sizeof sz, c.nType, c.dValue, c.dDivisor);
        EXPECT_STREQ(c.pszText, sz) << c.nType << " " << c.dValue;
    }
    SetAccMonProfitPane(2, 0);
    EXPECT_EQ("Profit: ", PaneText(h, 2));
    SetAccMonPercentPane(7, 10, 40);
    EXPECT_EQ("Per: 0.25", PaneText(h, 7));
}

TEST_F(StatusBarTest, SummaryPanesShowTheTotalsAndZero)
{
    HWND h = CreatePnLStatusBar(m_hParent);
    ASSERT_NE(nullptr, h);
    RefreshPnLStatusPanes();
    // Unlike the Account Monitor's panes, these show a zero as a figure. The order of the last two
    // differs as well: commission is the ninth item here and the eleventh there.
    const char* kZero[] = {"Sh: 0", "AbsSh: 0", "Profit: 0", "Value: 0", "AbsValue: 0",
                           "Long: 0", "Short: 0", "Per: 0", "Comm: 0", "TheoM2M: 0.00"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(kZero[i], PaneText(h, i)) << i;
    // This refresh resets the change flags, which RefreshStatusTotals does not do for the Account
    // Monitor's sets.
    EXPECT_EQ(0, g_PnLTotals.bChanged);

    ACCMONAGGREC a = {}, b = {};
    b.Shares = 1500;
    b.Value = 15000;
    b.PL = 2000.4;
    b.fCommission = 75;
    b.TheoM2M = 12.345;
    // UpdatePnLTotals takes a row's old and new contents and applies the difference, so an
    // all-zero old row adds a new one.
    UpdatePnLTotals(&a, &b);
    ACCMONAGGREC c = {};
    c.Shares = -500;
    c.Value = -5000;
    UpdatePnLTotals(&a, &c);
    RefreshPnLStatusPanes();
    // Rows of 1500 and -500 shares give 1,000 net and 2,000 absolute; values of 15000 and -5000
    // give 10,000 net and 20,000 absolute. The percentage is profit over net value, 2000.4 / 10000
    // = 0.20.
    const char* kTexts[] = {"Sh: 1,000", "AbsSh: 2,000", "Profit: 2,000", "Value: 10,000", "AbsValue: 20,000",
                            "Long: 15,000", "Short: 5,000", "Per: 0.20", "Comm: 75", "TheoM2M: 12.35"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(kTexts[i], PaneText(h, i)) << i;

    // Only the panes whose totals changed are written.
    SendMessageA(h, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>("mark"));
    SendMessageA(h, SB_SETTEXTA, 2, reinterpret_cast<LPARAM>("mark"));
    ACCMONAGGREC d = c;
    d.PL = 100;
    // The row's profit goes from 0 to 100, so the total becomes 2100.4 and its flag is the sole
    // one set.
    UpdatePnLTotals(&c, &d);
    EXPECT_EQ(PNLT_PROFIT, g_PnLTotals.bChanged);
    RefreshPnLStatusPanes();
    EXPECT_EQ("mark", PaneText(h, 0));
    EXPECT_EQ("Profit: 2,100", PaneText(h, 2));
}

TEST_F(StatusBarTest, ValueMovingFromLongToShortMovesBetweenTheTotals)
{
    ACCMONAGGREC a = {}, b = {};
    b.Value = 500;
    UpdatePnLTotals(&a, &b);
    // Flags add up until they are cleared, so the long flag of the first update would otherwise
    // hide whether the second one sets it.
    g_PnLTotals.bChanged = 0;
    ACCMONAGGREC c = b;
    c.Value = -300;
    UpdatePnLTotals(&b, &c);
    // Going from 500 to -300 takes 500 off the long total and adds 300 to the short one. The short
    // total is kept as a positive amount.
    EXPECT_DOUBLE_EQ(0, g_PnLTotals.dLong);
    EXPECT_DOUBLE_EQ(300, g_PnLTotals.dShort);
    EXPECT_EQ(PNLT_LONG | PNLT_SHORT, g_PnLTotals.bChanged);
    EXPECT_EQ(0, g_PnLTotals.nShares);
}

TEST_F(StatusBarTest, EverySixteenthTickRefreshesChangedPanes)
{
    HWND h = CreatePnLStatusBar(m_hParent);
    ASSERT_NE(nullptr, h);
    int nWrites = 0;
    // The loop does not assume where the tick count stands. Any 64 ticks in a row include four
    // sixteenth ones, enough for the two writes awaited.
    for (int i = 0; i < 64 && nWrites < 2; ++i) {
        SendMessageA(h, SB_SETTEXTA, 2, reinterpret_cast<LPARAM>("mark"));
        // Set again on each turn, because the refresh on a sixteenth tick clears it.
        g_PnLTotals.bChanged = PNLT_PROFIT;
        PnLStatusTick(m_hParent);
        if (PaneText(h, 2) != "mark") {
            ++nWrites;
            EXPECT_EQ(0, g_PnLTotals.bChanged);
        }
    }
    EXPECT_EQ(2, nWrites);
    // Sixteen ticks without a change write nothing.
    SendMessageA(h, SB_SETTEXTA, 2, reinterpret_cast<LPARAM>("mark"));
    // The loop above stopped right after a refresh, so the last of these ticks is due again and
    // finds no flag set.
    for (int i = 0; i < 16; ++i)
        PnLStatusTick(m_hParent);
    EXPECT_EQ("mark", PaneText(h, 2));
}


TEST_F(StatusBarTest, AccountMonitorPanesFollowTheirFlags)
{
    HWND h = CreateAccMonStatusBar(m_hParent);
    ASSERT_NE(nullptr, h);
    // Pane k shows built-in item k (types 1 .. 11); the flags each flag byte writes.
    struct Case {
        const char* name;
        uint8_t bFlags;
        std::vector<int> written;
    };
    // One total can feed several panes. The long and short values go into net value, absolute
    // value and the percentage, so either flag writes those three besides its own pane; profit
    // writes its own pane and the percentage.
    const Case cases[] = {
        {"shares", PNLT_SHARES, {0}},
        {"absolute shares", PNLT_ABSSHARES, {1}},
        {"profit", PNLT_PROFIT, {2, 7}},
        {"long value", PNLT_LONG, {3, 4, 5, 7}},
        {"short value", PNLT_SHORT, {3, 4, 6, 7}},
        {"M2M", PNLT_M2M, {8}},
        {"theo M2M", PNLT_THEOM2M, {9}},
        {"commission", PNLT_COMM, {10}},
        {"none", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int k = 0; k < ACCMON_STATUS_ITEMS; ++k)
            SendMessageA(h, SB_SETTEXTA, k, reinterpret_cast<LPARAM>("mark"));
        // The figures are, in order, profit, long, short, commission, net shares, absolute shares,
        // theo M2M and M2M. The last two stand in the opposite order to their panes.
        ShowStatusTotals(m_hParent, 200, 1500, 700, 12, 300, 500, 1.5, 2.25, c.bFlags);
        for (int k = 0; k < ACCMON_STATUS_ITEMS; ++k) {
            const bool bWritten = std::find(c.written.begin(), c.written.end(), k) != c.written.end();
            EXPECT_EQ(bWritten, PaneText(h, k) != "mark") << k;
        }
    }
    ShowStatusTotals(m_hParent, 200, 1500, 700, 12, 300, 500, 1.5, 2.25, PNLT_ALL);
    // Three panes are derived: value 1500 - 700 = 800, absolute value 1500 + 700 = 2,200, and
    // percentage 200 / 800 = 0.25.
    const char* kTexts[] = {"Sh: 300",      "AbsSh: 500", "Profit: 200", "Value: 800",    "AbsValue: 2,200", "Long: 1,500",
                            "Short: 700", "Per: 0.25",  "M2M: 2.25",   "TheoM2M: 1.50", "Comm: 12"};
    for (int k = 0; k < ACCMON_STATUS_ITEMS; ++k)
        EXPECT_EQ(kTexts[k], PaneText(h, k)) << k;
    // A hidden item writes no pane: the shown ones come first.
    g_AccMonStatusItems[0].bInVisibleList = 0;
    // With type 1 hidden, pane 0 counts as that of type 2, so a shares update must not put its
    // text there.
    SendMessageA(h, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>("mark"));
    ShowStatusTotals(m_hParent, 0, 0, 0, 0, 1, 0, 0, 0, PNLT_SHARES);
    EXPECT_EQ("mark", PaneText(h, 0));
}

TEST_F(StatusBarTest, AccountMonitorTotalsShowEverySixteenthPassByThePreference)
{
    HWND h = CreateAccMonStatusBar(m_hParent);
    ASSERT_NE(nullptr, h);
    ClearAccMonTotals();
    EXPECT_EQ(PNLT_ALL, g_AccMonAccountTotals.bChanged);
    EXPECT_EQ(PNLT_ALL, g_AccMonPositionTotals.bChanged);
    // Preference 0 selects the account set for display.
    SetPnLPricePreference(0, false);
    RefreshStatusTotals(m_hParent, true); // after a clear every pane is written, zeros too
    EXPECT_EQ("Profit: ", PaneText(h, 2));
    EXPECT_EQ("Sh: ", PaneText(h, 0));
    EXPECT_EQ(PNLT_ALL, g_AccMonAccountTotals.bChanged); // a display leaves the flags

    // The server's figures (the account set) at the latest on the 16th pass.
    ACCMONAGGREC o = {}, n = {};
    n.PL = 250;
    ApplyAccountRowTotals(&o, &n);
    int nPasses = 0;
    // Where the pass count stands is not assumed: up to 16 passes may be needed, and the limit of
    // 32 ends the loop if the text never appears.
    while (PaneText(h, 2) != "Profit: 250" && nPasses < 32) {
        RefreshStatusTotals(m_hParent, false);
        ++nPasses;
    }
    EXPECT_GE(16, nPasses);
    EXPECT_EQ("Profit: 250", PaneText(h, 2));
    // The next fifteen passes write nothing; the sixteenth does.
    SendMessageA(h, SB_SETTEXTA, 2, reinterpret_cast<LPARAM>("mark"));
    for (int i = 0; i < 15; ++i)
        RefreshStatusTotals(m_hParent, false);
    EXPECT_EQ("mark", PaneText(h, 2));
    // No total has changed since the last write. The pane is rewritten because the flags are still
    // set.
    RefreshStatusTotals(m_hParent, false);
    EXPECT_EQ("Profit: 250", PaneText(h, 2));

    // Any other preference shows the position set: a short position from -500 to -700 raises
    // the short total by 200 and lowers "Value" by 200.
    SetPnLPricePreference(1, false);
    ACCMONAGGREC zero = {}, a = {}, b = {};
    a.Shares = b.Shares = -50;
    a.Value = -500;
    b.Value = -700;
    // The first call adds the row at -500, the second replaces it with -700. The short total goes
    // 0, 500, 700, and net value is 0 - 700.
    RollUpAccountRow(zero, a, nullptr);
    RollUpAccountRow(a, b, nullptr);
    RefreshStatusTotals(m_hParent, true);
    EXPECT_EQ("Short: 700", PaneText(h, 6));
    EXPECT_EQ("Value: -700", PaneText(h, 3));
    // The 250 belongs to the account set, so the position set has no profit to show.
    EXPECT_EQ("Profit: ", PaneText(h, 2));
    // The fixture resets neither the preference nor these totals, so they are put back here for
    // the tests that follow.
    SetPnLPricePreference(0, false);
    ClearAccMonTotals();
}

} // namespace
} // namespace kdtest
