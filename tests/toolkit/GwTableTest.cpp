// The utilities' table, route and account functions: caption ids, saved table layouts read into
// real table windows, the symbol commands sent to a real frame window, the subscriptions of a
// table item, the route flags of the route table and of an account's copy, the login's accounts.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <set>
#include <string>
#include <vector>

#include "RorUru64/TableFixture.h"
#include "feed/Feed.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/OrderServerMsg.h"
#include "links/Routes.h"
#include "support/WinTest.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwTable.h"
#include "toolkit/GwTrade.h"
#include "toolkit/ToolkitHost.h"

namespace {

using kdtest::InstallDir;

// Filled by RecordLine while it is set as the debug log sink. It outlives a test, so
// GwLayoutTest::SetUp clears it, and a test that checks several rounds clears it in between.
std::vector<std::string> g_log;
void RecordLine(int, const char* psz) { g_log.push_back(psz); }
// Looks for the text anywhere inside a line, so whatever the log puts before or after it does not
// matter.
bool LogHas(const char* psz) {
    for (const auto& s : g_log)
        if (s.find(psz) != std::string::npos) return true;
    return false;
}

// ---- captions ----

TEST(GwColumnIds, TellingRowsAndEdges) {
    // Several captions may share one id, as the four captions for 16012 do, so an id cannot be
    // turned back into one caption. -1 stands both for a caption not in the list and for a listed
    // one without a known id.
    struct Case {
        const char* psz;
        int nId;
    } k[] = {
        {"Symbol", 16052}, {"Watch", 1126}, {"Account", 1000}, {"Side", 1187}, {"Price", 1033},
        {"Shares", 1099}, {"Route", 1026}, {"Status", 1031}, {"Last", 16012}, {"fLast", 16012},
        {"Last Price", 16012}, {"Bid", 16016}, {"fBid", 16016}, {"Ask", 16020}, {"fAsk", 16020},
        {"PrevAsk", 16020}, {"PrevBid", 16020}, {"Volume", 16088}, {"Current Vol", 16088},
        {"Time", 16702}, {"Open Cost", 1163}, {"OpenCost", 1163}, {"Total", 1163},
        {"WorkOrderNo", 1233}, {"Traded Currency", 16804}, {"FullName", 17036},
        // Exact and case-sensitive; "!!" marks a caption the file wants passed over.
        {"symbol", -1}, {"Symbol ", -1}, {"!!Symbol", -1}, {"!!", -1}, {"", -1}, {"Nonsense", -1},
        // In the list, field id not known.
        {"Blank1", -1},
    };
    for (const auto& c : k) EXPECT_EQ(c.nId, ColumnIdFromName(c.psz)) << c.psz;
    EXPECT_EQ(-1, ColumnIdFromName(nullptr));
}

TEST(GwColumnIds, TheListHoldsEveryCaptionOnce) {
    ASSERT_EQ(247, ColumnCaptionCount());
    std::set<std::string> names;
    std::set<int> ids;
    for (int i = 0; i < ColumnCaptionCount(); ++i) {
        int nId = 0;
        const char* psz = ColumnCaptionAt(i, &nId);
        ASSERT_NE(nullptr, psz);
        // insert().second is false for a caption already seen, which is how a duplicate shows up.
        // Lookup by name would reach just one of two equal captions.
        EXPECT_TRUE(names.insert(psz).second) << psz;
        EXPECT_EQ(nId, ColumnIdFromName(psz)) << psz;
        if (nId >= 0) ids.insert(nId);
    }
    // 247 is one past the last index, 246. Both ends answer null, and the id pointer may be null
    // when the caller wants the caption alone.
    EXPECT_EQ(nullptr, ColumnCaptionAt(247, nullptr));
    EXPECT_EQ(nullptr, ColumnCaptionAt(-1, nullptr));
    EXPECT_STREQ("% Change", ColumnCaptionAt(0, nullptr));
    EXPECT_STREQ("WorkOrderNo", ColumnCaptionAt(246, nullptr));
    // An upper bound, because captions that share an id are counted once here and those with -1
    // are left out.
    EXPECT_LE(ids.size(), 212u);
}

// ---- saved table layouts ----

class GwLayoutTest : public TableTest {
protected:
    // A pointer and not a plain member, so that it is made after the base SetUp and deleted before
    // the base TearDown.
    InstallDir* m_pDir = nullptr;
    void SetUp() override {
        TableTest::SetUp();
        m_pDir = new InstallDir();
        g_log.clear();
        SetDebugLogSink(RecordLine);
    }
    void TearDown() override {
        // The sink is taken out first, so nothing logged during the rest of the teardown reaches
        // g_log.
        SetDebugLogSink(nullptr);
        delete m_pDir;
        TableTest::TearDown();
    }
    // The helpers below go through this lookup, so the tests name a column by its field id and do
    // not depend on where the table's definition puts it.
    static int Col(tdWinTableRec* t, int nId) { return WtFindColumn(t, nId, 0); }
    static unsigned Flags(tdWinTableRec* t, int nId) {
        return (unsigned)WtGet(t, WT_COL_FLAGS, Col(t, nId), nullptr);
    }
    static int Width(tdWinTableRec* t, int nId) { return WtGet(t, WT_COL_WIDTH, Col(t, nId), nullptr); }
    static int Pos(tdWinTableRec* t, int nId) { return WtGet(t, WT_COL_DISPLAYPOS, Col(t, nId), nullptr); }
    // The buffer has one zeroed byte more than the cell call is told of, so the text is terminated
    // even if the call fills all cb bytes.
    static std::string Text(tdWinTableRec* t, int nRow, int nId, size_t cb = 32) {
        std::vector<char> buf(cb + 1, 0);
        WtGetCellValue(t, 0, nRow, Col(t, nId), buf.data(), (int)cb);
        return std::string(buf.data());
    }
    static std::vector<std::string> Symbols(tdWinTableRec* t) {
        std::vector<std::string> v;
        for (int r : Displayed(t)) v.push_back(Text(t, r, FIELD_SYMBOL));
        return v;
    }
};

// The values on the w and f lines belong to the captions by place, counted after the first field.
// So Symbol gets 40 and 0, Bid 2 and 4, Nonsense 99 and 0, Last 10 and 32, Volume 30 and 0. A
// caption that is passed over uses up its values but no display position: Last stands at 2, right
// after Bid at 1.
TEST_F(GwLayoutTest, QuotePageLayoutShowsSizesAndOrdersTheSavedColumns) {
    tdWinTableRec* t = Create("Layout Quotes");
    // This row is in the table before the load, to show that a successful load replaces the rows
    // and does not add to them.
    char abOld[52] = "OLD";
    AddData(t, abOld);
    // Bid's width 2 makes it size itself; Nonsense is passed over and Last still takes the next
    // place; Last's saved flags hide it; Volume keeps its own 0x4000.
    std::string f =
        "Quotes,Symbol,Bid,Nonsense,Last,Volume,Symbol\r\n"
        "not used\r\n"
        "w,40,2,99,10,30,90\r\n"
        "f,0,4,0,32,0,32\r\n"
        "1,IBM,junk\r\n"
        "2,MSFT\r\n"
        "\r\n"
        "3,ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\r\n"
        "4," + std::string(2100, 'X') + "\r\n"
        "5,ORCL";
    ASSERT_TRUE(m_pDir->Write("quotes.lay", f));
    EXPECT_EQ(1, LoadTableLayoutFile(t, "quotes.lay", VIEW_QUOTE_PAGE0));

    // Saved widths come out doubled: 10 gives 20 for Last and 30 gives 60 for Volume. A width of
    // -1 in this table means that the exact value is not checked, since it comes from the
    // contents; the two checks after the loop give its range.
    struct Case {
        int nId, nPos, nWidth;
        unsigned uFlags;
    } k[] = {
        {16052, 0, 80, 0},            // 40 saved: twice that; its second caption passed over
        {16016, 1, -1, 0x200},        // sized to its contents (below its 300)
        {16012, 2, 20, 0x1000},       // hidden by its saved flags, still placed
        {16088, 3, 60, 0x4000},       // its own 0x4000 kept
        {16020, 4, 50, 0x1000},       // not saved: hidden, after the saved ones
        {1099, 5, 50, 0x1000 | 0x800},
    };
    for (const auto& c : k) {
        EXPECT_EQ(c.nPos, Pos(t, c.nId)) << c.nId;
        EXPECT_EQ(c.uFlags, Flags(t, c.nId) & 0xFFFF) << c.nId;
        if (c.nWidth > 0) {
            EXPECT_EQ(c.nWidth, Width(t, c.nId)) << c.nId;
        }
    }
    EXPECT_GT(Width(t, 16016), 0);
    EXPECT_LT(Width(t, 16016), 300);

    // The old row is gone; the 2,100-character line is skipped and logged.
    EXPECT_EQ((std::vector<std::string>{"IBM", "MSFT", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", "ORCL"}), Symbols(t));
    // The symbol with 36 characters above was cut to 31, while the overlong line was dropped as a
    // whole and ORCL after it was still read.
    EXPECT_TRUE(LogHas("longer than 2047"));
    // Loaded rows must have state 0 in the table, so that they do not look changed or marked from
    // the start.
    for (int r : Displayed(t)) EXPECT_EQ(0, WtGet(t, WT_ROW_STATE, r, nullptr)) << r;
}

TEST_F(GwLayoutTest, TheRowIndexColumnKeepsItsPlace) {
    tdWinTableRec* t = Create("Layout Indexed");
    ASSERT_TRUE(m_pDir->Write("indexed.lay", "I,Bid,Symbol\r\n\r\nw,30,30\r\nf,0,0\r\n"));
    EXPECT_EQ(1, LoadTableLayoutFile(t, "indexed.lay", VIEW_QUOTE_PAGE0));
    // Column 0 is addressed by its index here, not through Col().
    EXPECT_EQ(0, WtGet(t, WT_COL_DISPLAYPOS, 0, nullptr));
    EXPECT_EQ(0x8000u | 0x1000u, (unsigned)WtGet(t, WT_COL_FLAGS, 0, nullptr) & 0xFFFF);
    EXPECT_EQ(1, Pos(t, 16016));
    EXPECT_EQ(2, Pos(t, FIELD_SYMBOL));
    EXPECT_EQ(0u, Flags(t, 16016) & 0x1000);
}

// The caption line says which field of a row is which: Watch is field 1 and Symbol field 3, so
// "r,W1,1.5,IBM" gives IBM and W1, and the 1.5 under Last Price is not checked. The lines end in a
// bare newline, which must work as well as CR LF.
TEST_F(GwLayoutTest, MarketWatchRowsTakeSymbolAndWatchByCaptionPosition) {
    tdWinTableRec* t = Create("Layout Watch");
    std::string f =
        "MW,Watch,Last Price,Symbol\n"
        "\n"
        "w,20,20,20\n"
        "f,0,0,0\n"
        "r,W1,1.5,IBM\n"
        "r,LONGWATCHTEXT1234567,2,MSFT\n"
        "r,W3\n";
    ASSERT_TRUE(m_pDir->Write("watch.lay", f));
    EXPECT_EQ(1, LoadTableLayoutFile(t, "watch.lay", VIEW_MARKET_WATCH));
    std::vector<int> rows = Displayed(t);
    ASSERT_EQ(3u, rows.size());
    struct Case {
        const char* pszSymbol;
        // LONGWATCHTEXT1234567 is cut to 15 characters. The row "r,W3" ends before its Symbol
        // field, which gives a row with an empty symbol and not a skipped row.
        const char* pszWatch;
    } k[] = {{"IBM", "W1"}, {"MSFT", "LONGWATCHTEXT12"}, {"", "W3"}};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(k[i].pszSymbol, Text(t, rows[i], FIELD_SYMBOL)) << i;
        EXPECT_EQ(k[i].pszWatch, Text(t, rows[i], FIELD_WATCH, 16)) << i;
    }
    EXPECT_EQ(0, Pos(t, FIELD_WATCH));
    EXPECT_EQ(1, Pos(t, 16012));
    EXPECT_EQ(2, Pos(t, FIELD_SYMBOL));
}

// The load answers 1 in all six cases, because the column layout is applied even when no row can
// be taken. The row count alone tells whether table, view type and captions fit together.
TEST_F(GwLayoutTest, RowsAreReadOnlyWhereTheyFit) {
    struct Case {
        const char* pszTable;
        int nViewType;
        const char* pszCaptions;
        size_t nRows;
    } k[] = {
        {"Layout Watch", VIEW_MARKET_WATCH, "MW,Watch,Last Price", 0}, // no Symbol caption
        {"Layout Watch", VIEW_MARKET_WATCH, "MW,Symbol", 2},           // no Watch: empty texts
        {"Layout Quotes", 5, "Q,Symbol", 0},                           // a view without saved rows
        {"Layout Wide", VIEW_QUOTE_PAGE1, "Q,Symbol", 0},              // rows longer than 728
        {"Layout Wide", VIEW_MARKET_WATCH, "Q,Symbol", 0},             // rows longer than 76
        {"Layout Quotes", VIEW_QUOTE_PAGE1, "Q,Symbol", 2},
    };
    for (const auto& c : k) {
        tdWinTableRec* t = Create(c.pszTable);
        std::string f = std::string(c.pszCaptions) + "\r\n\r\nw,20\r\nf,0\r\nr,IBM\r\nr,MSFT\r\n";
        ASSERT_TRUE(m_pDir->Write("case.lay", f));
        EXPECT_EQ(1, LoadTableLayoutFile(t, "case.lay", c.nViewType)) << c.pszTable << c.nViewType;
        EXPECT_EQ(c.nRows, Displayed(t).size()) << c.pszTable << " " << c.nViewType << " " << c.pszCaptions;
        // Without a Watch caption the rows are still added, and their Watch cell must read as
        // empty and not as leftover bytes.
        if (c.nRows && c.nViewType == VIEW_MARKET_WATCH) {
            EXPECT_EQ("", Text(t, Displayed(t)[0], FIELD_WATCH, 16));
        }
        // The next case may use the same layout name, so the table goes now and each case starts
        // with a new one.
        Destroy(t);
    }
}

// On a failed load the answer is 0 and the rows stay, but the table is not left quite as it was:
// the columns are sized to their contents, which is why Bid ends up below 300.
TEST_F(GwLayoutTest, MissingOrMalformedFilesLeaveTheColumnsAndSizeThem) {
    struct Case {
        const char* pszName;
        std::string text;
    } k[] = {
        {"absent.lay", ""},
        {"short.lay", "Q,Symbol\r\n\r\nw,20\r\n"},                          // no flag line
        {"long1.lay", "Q," + std::string(2047, 'S') + "\r\n\r\nw\r\nf\r\n"},  // 2,049 characters
        {"long3.lay", "Q,Symbol\r\n\r\nw," + std::string(510, '1') + "\r\nf\r\n"},
    };
    for (const auto& c : k) {
        // An empty text means that no file is written, so absent.lay is the case of a file that
        // does not exist.
        if (!c.text.empty()) {
            ASSERT_TRUE(m_pDir->Write(c.pszName, c.text));
        }
        tdWinTableRec* t = Create("Layout Quotes");
        char abRow[52] = "KEEP";
        AddData(t, abRow);
        EXPECT_EQ(0, LoadTableLayoutFile(t, c.pszName, VIEW_QUOTE_PAGE0)) << c.pszName;
        EXPECT_EQ(0u, Flags(t, 16016) & 0x1000) << c.pszName;  // nothing hidden
        EXPECT_LT(Width(t, 16016), 300) << c.pszName;           // sized to its contents
        EXPECT_EQ(1u, Displayed(t).size()) << c.pszName;        // rows kept
        Destroy(t);
    }
    // A caption line of exactly 2,047 characters is a layout.
    std::string f = "Q," + std::string(2045, 'S') + "\r\n\r\nw\r\nf\r\n";
    // The caption line is "Q," plus 2045 characters, 2047 in all; long1.lay above has 2 + 2047 =
    // 2049 and is refused.
    ASSERT_TRUE(m_pDir->Write("edge.lay", f));
    tdWinTableRec* t = Create("Layout Quotes");
    EXPECT_EQ(1, LoadTableLayoutFile(t, "edge.lay", VIEW_QUOTE_PAGE0));
    // Bid is not among the captions, so its hidden flag proves that the layout was applied. After
    // a failed load the same flag is clear.
    EXPECT_EQ(0x1000u, Flags(t, 16016) & 0x1000);
    EXPECT_EQ(0, LoadTableLayoutFile(nullptr, "edge.lay", VIEW_QUOTE_PAGE0));
    EXPECT_EQ(0, LoadTableLayoutFile(t, nullptr, VIEW_QUOTE_PAGE0));
}

// ---- header texts, symbol commands, subscriptions ----

struct FrameRecord {
    // Both vectors grow together in TestFrameProc, so index i in one belongs to index i in the
    // other.
    std::vector<WPARAM> commands;
    std::vector<std::string> symbols; // the hand-off buffer when each command arrived
};
FrameRecord g_frame;
// 32 bytes hold 31 characters and the terminator, which is the length the symbol of 40 letters is
// cut to below.
char g_szHandOff[32];

// The buffer is copied when the command arrives, which shows that the symbol was in place before
// the command was sent. The answer 0x55 is no usual result, so finding it in the caller proves
// that the frame's own answer is passed back.
LRESULT CALLBACK TestFrameProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_COMMAND) {
        g_frame.commands.push_back(w);
        g_frame.symbols.push_back(g_szHandOff);
        return 0x55;
    }
    return DefWindowProcA(h, m, w, l);
}

class GwTableWindowTest : public GwLayoutTest {
protected:
    HWND m_hFrame = nullptr;
    void SetUp() override {
        GwLayoutTest::SetUp();
        // A window class can be registered once per process under a name, and SetUp runs for each
        // test; a second RegisterClassA would fail the assertion.
        static bool s_bRegistered = false;
        if (!s_bRegistered) {
            WNDCLASSA wc = {};
            wc.lpfnWndProc = TestFrameProc;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = "GwTestFrame";
            ASSERT_NE(0, RegisterClassA(&wc));
            s_bRegistered = true;
        }
        m_hFrame = CreateWindowExA(0, "GwTestFrame", "frame", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(nullptr, m_hFrame);
        g_Host.hFrame = m_hFrame;
        g_Host.pszCommandSymbol = g_szHandOff;
        strcpy(g_szHandOff, "BEFORE");
        g_frame = FrameRecord();
    }
    void TearDown() override {
        // The host pointers are cleared before the window is destroyed, so that no command can go
        // to a dead window.
        g_Host.hFrame = nullptr;
        g_Host.pszCommandSymbol = nullptr;
        DestroyWindow(m_hFrame);
        GwLayoutTest::TearDown();
    }
    // The symbol is the first field of the 52-byte row record, so it is copied to offset 0; the
    // rest stays zero.
    static void AddSymbolRow(tdWinTableRec* t, const char* psz) {
        char ab[52] = {};
        strcpy(ab, psz);
        AddData(t, ab);
    }
};

// The match is exact, trailing spaces and case included: the header reads "Watch  " with two
// spaces, so "Watch" finds nothing. Captions in the layout files are looked up by another list,
// where "Watch" is the right form.
TEST_F(GwTableWindowTest, HeaderTextFindsTheFirstColumnOfTheCurrentPane) {
    tdWinTableRec* t = Create("Layout Watch");
    struct Case {
        const char* psz;
        int nCol;
    } k[] = {{"Symbol", 0}, {"Watch  ", 1}, {"Watch", -1}, {"bps Change", 8}, {"symbol", -1}, {"", -1}};
    for (const auto& c : k) EXPECT_EQ(c.nCol, FindColumnByHeaderText(t, c.psz)) << c.psz;
    EXPECT_EQ(-1, FindColumnByHeaderText(nullptr, "Symbol"));
    EXPECT_EQ(-1, FindColumnByHeaderText(t, nullptr));
}

TEST_F(GwTableWindowTest, SymbolCommandsHandTheSymbolToTheFrame) {
    tdWinTableRec* t = Create("Layout Quotes");
    AddSymbolRow(t, "IBM");
    AddSymbolRow(t, "MSFT");
    // The focus is put on row 1, MSFT, so that a symbol taken from the first row by mistake would
    // show up as IBM.
    tdWtCellPos focus = {0, 1, 0};
    WtSetCellPos(t, WT_CELL_FOCUS, &focus);
    std::string sLong(40, 'L');
    // 5638 and 5644 lie just outside the range 5639 to 5643, of which both ends are tested, and
    // 2005 lies just below 2006. A null symbol and an empty one both fall back to the focus row.
    struct Case {
        int nCmd;
        const char* pszSymbol;
        LRESULT r;
        const char* pszHandOff;  // the buffer when the frame got it; null: not sent
    } k[] = {
        {5639, "AAPL", 0x55, "AAPL"},
        {5643, nullptr, 0x55, "MSFT"},          // the focus row's Symbol cell
        {2006, "", 0x55, "MSFT"},
        {5641, sLong.c_str(), 0x55, "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL"}, // 31 characters
        {5638, "AAPL", 0, nullptr},
        {5644, "AAPL", 0, nullptr},
        {2005, "AAPL", 0, nullptr},
    };
    for (const auto& c : k) {
        g_frame = FrameRecord();
        strcpy(g_szHandOff, "BEFORE");
        EXPECT_EQ(c.r, SendTableSymbolCommand(t, c.nCmd, c.pszSymbol)) << c.nCmd;
        // A refused command must leave the buffer alone too, not just keep quiet.
        if (!c.pszHandOff) {
            EXPECT_TRUE(g_frame.commands.empty()) << c.nCmd;
            EXPECT_STREQ("BEFORE", g_szHandOff) << c.nCmd;
            continue;
        }
        ASSERT_EQ(1u, g_frame.commands.size()) << c.nCmd;
        EXPECT_EQ((WPARAM)c.nCmd, g_frame.commands[0]);
        EXPECT_EQ(c.pszHandOff, g_frame.symbols[0]) << c.nCmd;
    }
    // Without rows the buffer keeps what it held; the command still goes.
    WtClearRows(t, 1);
    g_frame = FrameRecord();
    EXPECT_EQ(0x55, SendTableSymbolCommand(t, 5642, nullptr));
    EXPECT_EQ("BEFORE", g_frame.symbols.at(0));
    // A null table is no error here: there is no row to read a symbol from, but the command is
    // still sent.
    EXPECT_EQ(0x55, SendTableSymbolCommand(nullptr, 5642, nullptr));
    // Without the frame's buffer nothing is sent.
    g_Host.pszCommandSymbol = nullptr;
    g_frame = FrameRecord();
    EXPECT_EQ(0, SendTableSymbolCommand(t, 5639, "AAPL"));
    EXPECT_TRUE(g_frame.commands.empty());
}

int g_nOwnerCalls;
HWND g_hOwnerAsked;
int g_nOwnerAnswer;
// Stands in for the KDF command entry. It notes the window in the task record and gives the answer
// set by the test; other command types get 0 and are not counted.
int __cdecl FakeKdfCmd(int nType, unsigned int, long pArg) {
    if (nType == KDFC_UNSUBSCRIBE_OWNER) {
        ++g_nOwnerCalls;
        g_hOwnerAsked = reinterpret_cast<KDF_TASK*>(pArg)->hWnd;
        return g_nOwnerAnswer;
    }
    return 0;
}
int NoQuote(intptr_t, int, int, int) { return 0; }

TEST_F(GwTableWindowTest, KillingATableItemsTasksEmptiesItAndDropsItsSubscriptions) {
    tdWinTableRec* t = Create("Layout Quotes", 77);
    AddSymbolRow(t, "IBM");
    HWND hTable = GetDlgItem(owner.hwnd, 77);
    ASSERT_NE(nullptr, hTable);
    // The pointer is global, so it is saved here and put back at the end, or later tests would
    // call the fake.
    PFN_KdfCmd pfnSaved = g_pfnKdfCmd;
    g_pfnKdfCmd = FakeKdfCmd;
    struct Case {
        int nAnswer;
        bool bLogged;
    } k[] = {{0, false}, {-1, true}, {KDF_ERR_FAIL, true}};
    for (const auto& c : k) {
        // Two subscriptions to one symbol differ in owner and key: 7 belongs to the table window,
        // 8 to 12345. Dropping the table's must find the right one by its owner, not by the
        // symbol.
        SubscribeQuote("GWT1", 0, NoQuote, reinterpret_cast<intptr_t>(hTable), 0, 0, 7);
        SubscribeQuote("GWT1", 0, NoQuote, 12345, 0, 0, 8);
        AddSymbolRow(t, "IBM");
        g_log.clear();
        g_nOwnerCalls = 0;
        g_nOwnerAnswer = c.nAnswer;
        EXPECT_EQ(t, KillKdWinTblTask(owner.hwnd, 77));
        EXPECT_EQ(-1, FindQuoteSubscriptionKey("GWT1", 0, reinterpret_cast<intptr_t>(hTable)));
        EXPECT_EQ(8, FindQuoteSubscriptionKey("GWT1", 0, 12345)); // another window's stays
        // Removes the other owner's subscription, so the next round does not find key 8 left over
        // from this one.
        UnsubscribeAllQuotes(12345);
        EXPECT_EQ(1, g_nOwnerCalls);
        EXPECT_EQ(hTable, g_hOwnerAsked);
        EXPECT_EQ(0, WtGet(t, WT_ROW_COUNT, 0, nullptr));
        // Both failing answers lead to the same text with -1 at its end, and the table is emptied
        // and its subscriptions dropped whether or not the call worked.
        EXPECT_EQ(c.bLogged, LogHas("Tasking was not killed on KillKdWinTblTask KDFAPI RETCODE:-1")) << c.nAnswer;
    }
    g_nOwnerCalls = 0;
    // There is no item 78, so the answer is null and the KDF command must not be called at all.
    EXPECT_EQ(nullptr, KillKdWinTblTask(owner.hwnd, 78));
    EXPECT_EQ(0, g_nOwnerCalls);
    g_pfnKdfCmd = pfnSaved;
}

// ---- routes and the login's accounts ----

class GwAccountTest : public ::testing::Test {
protected:
    InstallDir* m_pDir = nullptr;
    void SetUp() override {
        m_pDir = new InstallDir();
        ASSERT_EQ(0, g_Kdf.CheckKdfApiVersion());
        g_Kdf.ClearKdfAccounts(1);
        g_Kdf.ResetKdfStore(10);
        SetLoginIdentity("USER1", "DOM1", "ACC1");
        g_uLoginKeptBits = 0;
        g_Host.pfnAccountCount = nullptr;
        g_Host.pfnAccountEntry = nullptr;
    }
    void TearDown() override {
        g_Host.pfnAccountCount = nullptr;
        g_Host.pfnAccountEntry = nullptr;
        g_uLoginKeptBits = 0;
        std::string none;
        ParseRoutesText(none.data(), 0, -1, false);
        delete m_pDir;
    }
};

TEST_F(GwAccountTest, RouteFlagsOfTheTableAndOfAnAccountsCopy) {
    // Flag words: 256 is byte 3645 bit 0, 2 is byte 3644 bit 1.
    std::string f = "3,x,ARCA\n22,x,256\n~3,x,NSDQ\n22,x,2\n~3,x,BATS\n22,x,258\n~3,x,EDGX\n22,x,1\n";
    // In the text a "3" record names a route and the "22" record after it gives its flag word. 256
    // sets flag 0, 2 sets flag 1, 258 = 256 + 2 sets both, and 1 sets neither.
    ASSERT_EQ(4, ParseRoutesText(f.data(), f.size(), -1, false));
    // ACC2's own copy: ARCA without the flags, EDGX with byte 3645 bit 0.
    int nId = g_Kdf.GetAccountId("ACC2", "DOM1", true);
    ASSERT_GT(nId, 0);
    // One record serves both routes. Its flags are zero when ARCA is added and are set to 0x100
    // just before EDGX, so the order of these lines matters.
    tdRouteEntry e = {};
    strcpy(e.szName, "ARCA");
    ASSERT_GE(g_Kdf.AddRoute(nId, &e), 0);
    strcpy(e.szName, "EDGX");
    e.nFlags = 0x100;
    ASSERT_GE(g_Kdf.AddRoute(nId, &e), 0);
    // The copy is read from the store, so both AddRoute calls have to come first; 2 is the number
    // of routes taken over.
    ASSERT_EQ(2, LoadAccountRoutesFromKdf("ACC2"));

    // The account decides flag 0 only, since TestAccountRouteFlag1 takes no account. So NSDQ keeps
    // flag 1 on the row for ACC2. An account without a copy, NOBODY, answers false and does not
    // fall back to the route table.
    struct Case {
        const char* pszRoute;
        const char* pszAccount;
        bool bFlag0, bFlag1;
    } k[] = {
        {"ARCA", nullptr, true, false}, {"NSDQ", nullptr, false, true}, {"BATS", nullptr, true, true},
        {"EDGX", nullptr, false, false}, {"NONE", nullptr, false, false}, {nullptr, nullptr, false, false},
        {"ARCA", "ACC1", true, false},   // the login account reads the route table
        {"ARCA", "", true, false},
        {"ARCA", "ACC2", false, false},  // another account reads its own copy
        {"EDGX", "ACC2", true, false},
        {"NSDQ", "ACC2", false, true},   // not in ACC2's copy
        {"ARCA", "NOBODY", false, false},
    };
    for (const auto& c : k) {
        // A std::string must not be built from a null pointer, so null names get a text of their
        // own in the message.
        std::string sWhat = std::string(c.pszRoute ? c.pszRoute : "(null)") + "/" + (c.pszAccount ? c.pszAccount : "-");
        EXPECT_EQ(c.bFlag0, TestAccountRouteFlag0(c.pszRoute, c.pszAccount)) << sWhat;
        EXPECT_EQ(c.bFlag1, TestAccountRouteFlag1(c.pszRoute)) << sWhat;
    }
}

struct FakeAccount {
    const char* pszName;
    unsigned char bActive, bFlags;
};
std::vector<FakeAccount> g_accounts;
int FakeAccountCount() { return (int)g_accounts.size(); }
// An index out of range answers false and leaves the three outputs untouched.
bool FakeAccountEntry(int i, const char** ppsz, unsigned char* pbActive, unsigned char* pbFlags) {
    if (i < 0 || i >= (int)g_accounts.size()) return false;
    *ppsz = g_accounts[(size_t)i].pszName;
    *pbActive = g_accounts[(size_t)i].bActive;
    *pbFlags = g_accounts[(size_t)i].bFlags;
    return true;
}

TEST_F(GwAccountTest, LoginAccountsCountAndAppend) {
    // An account is listed when it is active and has bit 0 of its flags set: AAA (1), BBBB (3) and
    // ACC1 (1) pass, OFF is not active, and NOTRADE has 2, without bit 0.
    g_accounts = {{"AAA", 1, 1}, {"BBBB", 1, 3}, {"OFF", 0, 1}, {"NOTRADE", 1, 2}, {"ACC1", 1, 1}};
    // nTotal is the sum of the name lengths without separators: AAA, BBBB and ACC1 make 3 + 4 + 4
    // = 11, and ZED at the end makes 14.
    struct Case {
        bool bMulti;
        const char* pszLogin;
        size_t nEntries;
        int nCount, nTotal;
        const char* pszText;
    } k[] = {
        {false, "ACC12", 5, 1, 5, "x;ACC12;"},         // without the permission: the login account
        {false, "", 5, 0, 0, "x;"},
        {true, "ACC1", 5, 3, 11, "x;AAA;BBBB;ACC1;"},   // the login account among them
        {true, "ZED", 5, 4, 14, "x;AAA;BBBB;ACC1;ZED;"}, // not among them: once more at the end
        {true, "", 4, 2, 7, "x;AAA;BBBB;"},
        {true, "ZED", 0, 1, 3, "x;ZED;"},
    };
    g_Host.pfnAccountCount = FakeAccountCount;
    g_Host.pfnAccountEntry = FakeAccountEntry;
    std::vector<FakeAccount> all = g_accounts;
    for (const auto& c : k) {
        // Takes the first nEntries accounts: 4 leaves out ACC1 and 0 gives an empty list, where
        // the login account is still added.
        g_accounts.assign(all.begin(), all.begin() + (long)c.nEntries);
        g_uLoginKeptBits = c.bMulti ? 0x10000000u : 0;
        SetLoginIdentity("USER1", "DOM1", c.pszLogin);
        int nTotal = -1;
        EXPECT_EQ(c.nCount, CountLoginAccounts(&nTotal)) << c.pszLogin;
        EXPECT_EQ(c.nTotal, nTotal) << c.pszLogin;
        // The pairs window's buffer: total + 2 x count + 43.
        std::vector<char> buf((size_t)(c.nTotal + 2 * c.nCount + 43), 0);
        // The text already in the buffer must stay, and the answer is the length of the whole text
        // with it: "x;ACC12;" gives 8.
        strcpy(buf.data(), "x;");
        EXPECT_EQ((int)strlen(c.pszText), AppendLoginAccounts(buf.data(), ';', (int)buf.size()));
        EXPECT_STREQ(c.pszText, buf.data()) << c.pszLogin;
    }
    EXPECT_GE(CountLoginAccounts(nullptr), 0);
    // A buffer too small takes the names that fit, whole.
    g_accounts = all;
    g_uLoginKeptBits = 0x10000000u;
    SetLoginIdentity("USER1", "DOM1", "ACC1");
    // "AAA" and "BBBB" with their tabs are 4 + 5 = 9 characters, and the terminator fills the
    // tenth byte. ACC1 has no room and is left out, not cut.
    char sz[10] = "";
    EXPECT_EQ(9, AppendLoginAccounts(sz, '\t', sizeof sz));
    EXPECT_STREQ("AAA\tBBBB\t", sz);
    EXPECT_EQ(0, AppendLoginAccounts(nullptr, '\t', 10));
}

TEST_F(GwAccountTest, SymbolCurrencyFromTheQuoteRecord) {
    ASSERT_EQ(0, InitSymbolTable());
    char szIbm[] = "GWIBM";
    int nIbm = SubscribeSymbol(szIbm);
    ASSERT_GT(nIbm, 0);
    // An unknown or empty code is not a failure: the call still answers the symbol's index, and
    // the text is empty.
    struct Case {
        const char* pszCode;
        const char* pszText;
    } k[] = {{"001", "USD"}, {"002", "CAD"}, {"008", "HKD"}, {"255", "UNK"}, {"009", ""}, {"", ""}, {"000", ""}};
    for (const auto& c : k) {
        // The whole field is cleared first, because the copy brings no terminator and an empty
        // code would otherwise leave the digits of the case before.
        memset(QBuf[nIbm].szMarketCode, 0, sizeof QBuf[nIbm].szMarketCode);
        memcpy(QBuf[nIbm].szMarketCode, c.pszCode, strlen(c.pszCode));
        // "zzz" makes an untouched buffer visible, so an empty result proves that the function
        // wrote to it.
        char sz[4] = "zzz";
        EXPECT_EQ(nIbm, GetSymbolCurrency("GWIBM", sz, nIbm)) << c.pszCode;
        EXPECT_STREQ(c.pszText, sz) << c.pszCode;
        strcpy(sz, "zzz");
        EXPECT_EQ(nIbm, GetSymbolCurrency("GWIBM", sz, 0)) << c.pszCode; // found by its text
        EXPECT_STREQ(c.pszText, sz) << c.pszCode;
    }
    char sz[4] = "zzz";
    EXPECT_EQ(-1, GetSymbolCurrency("GWIBM", nullptr, nIbm));
    EXPECT_EQ(-1, GetSymbolCurrency("", sz, 0));
    // The output is emptied even when the answer is -1.
    EXPECT_STREQ("", sz);
    EXPECT_EQ(-1, GetSymbolCurrency(nullptr, sz, 0));
    EXPECT_EQ(-1, GetSymbolCurrency("GWIBM", sz, g_nSymbolNodes + 5)); // no such record
    // A new symbol is registered to find its index.
    int nNew = GetSymbolCurrency("GWNEW", sz, -3);
    // Index -3 names no record, so the symbol is looked up by its text and added. Its new record
    // has no market code yet, hence the empty currency.
    EXPECT_GT(nNew, 0);
    EXPECT_EQ(nNew, LookupSymbolIndex("GWNEW", 0));
    EXPECT_STREQ("", sz);
    EXPECT_EQ(-1, GetSymbolCurrency("\xC9X", sz, 0)); // not a symbol the table takes
}

} // namespace
