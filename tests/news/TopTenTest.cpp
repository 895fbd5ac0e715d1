// The Top Ten window's rows and lists: the table's row against its configuration, the lists and
// sort keys of "texch.tab", a row's prices from the quote record, its file names and the layout
// backups put back.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "feed/Feed.h"
#include "feed/FeedLinks.h"
#include "feed/QuoteRecord.h"
#include "news/TimeSales.h"
#include "news/TimeSalesRecords.h"
#include "news/TopTenList.h"
#include "news/TopTenRows.h"
#include "news/TopTenWindow.h"
#include "NewsViewFixture.h"
#include "support/WinTest.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

using namespace kdtest;

namespace {

const int kFields[] = {TTF_SYMBOL, TTF_EXCHANGE, TTF_FULLNAME, TTF_LAST, TTF_CHANGE, TTF_PCT_CHANGE,
                       TTF_PREV, TTF_VOLUME, TTF_LIST, TTF_QBINDEX, TTF_CURRENCY, TTF_RESERVED};

bool IsTableField(int nField, void*) {
    for (int f : kFields)
        if (f == nField) return true;
    return false;
}

TEST(TopTenTable, ItsColumnsHoldTheRowsFieldsInOrder) {
    WtRegisterClasses(GetModuleHandleA(nullptr));
    HWND hOwner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 600, 300, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(hOwner, nullptr);
    HWND hTable = CreateWindowExA(0, "WinTbl", "TTDATATABLE", WS_CHILD | WS_VISIBLE, 0, 0, 600, 300, hOwner,
                                  reinterpret_cast<HMENU>(6126), GetModuleHandleA(nullptr), nullptr);
    tdWinTableRec* t = hTable ? WtFromWindow(hTable) : nullptr;
    ASSERT_NE(t, nullptr);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(WtFindColumn(t, kFields[i], 0), i) << kFields[i];
    // A whole row goes in and comes back byte for byte: the row and the columns agree in size.
    tdTopTenRow r;
    memset(&r, 0, sizeof r);
    lstrcpynA(r.cSymbol, "IBM", sizeof r.cSymbol);
    lstrcpynA(r.cExchange, "NYSE", sizeof r.cExchange);
    r.fLast = 101.5f;
    r.dwCurVol = 1234567.0;
    lstrcpynA(r.cNasdaqvol, "Most Active", sizeof r.cNasdaqvol);
    r.nQBIndex = 7;
    lstrcpynA(r.cTradedCurrency, "USD", sizeof r.cTradedCurrency);
    ASSERT_GE(WtDo(t, WT_ROW_ADD, -1, &r), 0);
    tdTopTenRow back;
    memset(&back, 0xCC, sizeof back);
    ASSERT_GE(WtDo(t, WT_ROW_READAT, 0, &back), 0);
    EXPECT_EQ(memcmp(&r, &back, sizeof r), 0);
    DestroyWindow(hOwner);
}

struct ListCase {
    const char* pszName;
    int nField;
    int nDirection;
};

TEST(TopTenLists, TheExchangeTableGivesNamesAndKeys) {
    InstallDir dir;
    const std::string text =
        "TT_SORT_ASC 16706\r\n"                       // before any entry: no effect
        "Most Active          TT_SORT_DESC 16088\r\n"
        "Gainers\r\n"
        "TT_SORT_ASC 16706\r\n"                       // a key-only line keys the entry before
        "Losers   TT_SORT_ASC 16706\n"
        "\n"                                          // a blank line takes the key away
        "Odd Lots TT_SORT_DESC 12345\n"               // no column has that field
        "Sideways TT_SORT_X   16088\n"                // no direction
        "Quiet TT_SORT_D 1\n"                         // too short: no name, no key for Sideways
        "Spaced \t \r\n"
        "OTCBB Most Active    TT_SORT_DESC 16088";    // the last line, without a line end
    ASSERT_TRUE(dir.Write("texch.tab", text));
    std::vector<TopTenListEntry> lists = ReadTopTenExchangeList("texch.tab", IsTableField, nullptr);
    const ListCase kExpected[] = {
        {"Most Active", TTF_VOLUME, TT_SORT_DESCENDING}, {"Gainers", TTF_PCT_CHANGE, TT_SORT_ASCENDING},
        {"Losers", -1, TT_SORT_NONE},                    {"Odd Lots", -1, TT_SORT_NONE},
        {"Sideways", -1, TT_SORT_NONE},                  {"Spaced", -1, TT_SORT_NONE},
        {"OTCBB Most Active", TTF_VOLUME, TT_SORT_DESCENDING}};
    ASSERT_EQ(lists.size(), sizeof kExpected / sizeof kExpected[0]);
    for (size_t i = 0; i < lists.size(); ++i) {
        EXPECT_EQ(lists[i].sName, kExpected[i].pszName);
        EXPECT_EQ(TopTenSortField(lists[i].dwKey), kExpected[i].nField) << lists[i].sName;
        EXPECT_EQ(TopTenSortDirection(lists[i].dwKey), kExpected[i].nDirection) << lists[i].sName;
    }
    EXPECT_EQ(TopTenSortKey(16088, TT_SORT_DESCENDING), 16088u * 65536u + 2u);
    EXPECT_EQ(TopTenSortKey(-1, TT_SORT_NONE), 0xFFFF0000u);

    // A name longer than 63 characters is cut; a missing file gives no lists.
    ASSERT_TRUE(dir.Write("texch.tab", std::string(80, 'N') + "\n"));
    lists = ReadTopTenExchangeList("texch.tab", IsTableField, nullptr);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].sName, std::string(63, 'N'));
    EXPECT_TRUE(ReadTopTenExchangeList("none.tab", IsTableField, nullptr).empty());
}

TEST(TopTenRows, APricesChangeAndVolumeComeFromTheQuoteRecord) {
    struct Case {
        float fLast, fPrev;
        const char* pszList;
        float fChange, fPct;
        double dVolume;
        int nColor;
    } kCases[] = {
        {20.0f, 16.0f, "Most Active", 4.0f, 25.0f, 5000.0, TT_COLOR_GAIN},
        {15.0f, 20.0f, "Losers", -5.0f, -25.0f, 5000.0, TT_COLOR_LOSS},
        {12.5f, 0.0f, "Most Active", 12.5f, 0.0f, 5000.0, TT_COLOR_GAIN},   // no previous close
        {10.0f, 10.0f, "Pre/Post Mkt Active", 0.0f, 0.0f, 750.0, TT_COLOR_GAIN},
    };
    for (const Case& c : kCases) {
        tdQBufRec q;
        memset(&q, 0, sizeof q);
        q.fLast = c.fLast;
        q.fPrev = c.fPrev;
        q.dCvol = 5000.0;
        q.fFormTVolume = 750.0f;
        lstrcpynA(q.XChange, "NASDAQ-NM", sizeof q.XChange);
        tdTopTenRow r;
        memset(&r, 0, sizeof r);
        lstrcpynA(r.cNasdaqvol, c.pszList, sizeof r.cNasdaqvol);
        EXPECT_EQ(FillTopTenRowQuote(&r, q), c.nColor) << c.fLast;
        EXPECT_FLOAT_EQ(r.fLast, c.fLast);
        EXPECT_FLOAT_EQ(r.fPrev, c.fPrev);
        EXPECT_FLOAT_EQ(r.fNetChange, c.fChange);
        EXPECT_NEAR(r.fPctChangeOpen, c.fPct, 1e-4);
        EXPECT_DOUBLE_EQ(r.dwCurVol, c.dVolume) << c.pszList;
        EXPECT_STREQ(r.cExchange, "NASDAQ-");  // the exchange text ended in its 8 bytes
    }
}

TEST(TopTenFiles, PageNamesAndTheLayoutBackupsPutBack) {
    char sz[260] = "untouched";
    EXPECT_STREQ(FormatPageFileName(sz, sizeof sz, "TOPTEN", 0xABCDu, "DEF"), "TOPTEN0000abcd.DEF");
    EXPECT_STREQ(FormatPageFileName(sz, sizeof sz, "", 0x1234ABCDu, "tt"), "1234abcd.tt");
    strcpy(sz, "untouched");
    EXPECT_STREQ(FormatPageFileName(sz, sizeof sz, nullptr, 1, "tt"), "untouched");

    InstallDir dir;
    ASSERT_TRUE(dir.Write("TOPTEN0000abcd.TTDEFBAK", "backup"));
    ASSERT_TRUE(dir.Write("TOPTEN00001234.TTDEFBAK", "second"));
    ASSERT_TRUE(dir.Write("TOPTEN00001234.def", "older"));
    ASSERT_TRUE(dir.Write("other.def", "kept"));
    RestoreTopTenDefaults();
    EXPECT_EQ(dir.Read("TOPTEN0000abcd.def"), "backup");
    EXPECT_EQ(dir.Read("TOPTEN00001234.def"), "second");
    EXPECT_FALSE(dir.Exists("TOPTEN0000abcd.TTDEFBAK"));
    EXPECT_FALSE(dir.Exists("TOPTEN00001234.TTDEFBAK"));
    EXPECT_EQ(dir.Read("other.def"), "kept");
    RestoreTopTenDefaults(); // nothing left to move

    // The layout saved at exit: a Top Ten window deletes the backups instead.
    ASSERT_TRUE(dir.Write("TOPTEN0000abcd.TTDEFBAK", "backup"));
    DeleteTopTenBackups();
    EXPECT_FALSE(dir.Exists("TOPTEN0000abcd.TTDEFBAK"));
    EXPECT_EQ(dir.Read("TOPTEN0000abcd.def"), "backup");
}

std::string ListRecord(const char* pszName, std::vector<const char*> symbols) {
    tdTopTenMsg m;
    memset(&m, 0, sizeof m);
    m.nType = MSG_TOP_TEN;
    m.nLength = TOP_TEN_BODY;
    lstrcpynA(m.szListName, pszName, sizeof m.szListName);
    for (size_t i = 0; i < symbols.size() && i < TOP_TEN_SYMBOLS; ++i)
        lstrcpynA(m.aszSymbols[i], symbols[i], TOP_TEN_SYMBOL_BYTES);
    return std::string(reinterpret_cast<const char*>(&m), sizeof m);
}

// The window as a trader meets it: the lists of "texch.tab" offered, the chosen one asked for,
// its record (and only its own) filling the rows from the tenth symbol to the first.
class TopTenWindowTest : public NewsViewTest {
protected:
    tdWinTableRec* Table() { return WtFromWindow(GetDlgItem(hWnd, IDC_TT_TABLE)); }
    std::vector<std::string> Symbols() {
        std::vector<std::string> out;
        int n = WtGet(Table(), WT_ROW_COUNT, 0, nullptr);
        for (int i = 0; i < n; ++i) {
            tdTopTenRow r;
            memset(&r, 0, sizeof r);
            WtDo(Table(), WT_ROW_READAT, i, &r);
            out.push_back(r.cSymbol);
        }
        return out;
    }
};

TEST_F(TopTenWindowTest, TheChosenListIsAskedForAndOnlyItsRecordFillsTheRows) {
    InstallDir dir;
    ASSERT_TRUE(dir.Write("texch.tab", "NYSE Most Active\r\nOTCBB Most Active\r\n"));
    hWnd = OpenTopTen(nullptr);
    ASSERT_NE(hWnd, nullptr);
    HWND hCombo = GetDlgItem(hWnd, IDC_TT_LIST);
    EXPECT_EQ(SendMessageA(hCombo, CB_GETCOUNT, 0, 0), 2);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].nType, 23);
    EXPECT_EQ(Sent()[0].nLength, 128);
    EXPECT_STREQ(Sent()[0].szSymbol, "NYSE Most Active");

    // OTCBB is asked for, and kept, as Int3.
    SendMessageA(hCombo, CB_SETCURSEL, 1, 0);
    SendMessageA(hWnd, WM_COMMAND, MAKEWPARAM(IDC_TT_LIST, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hCombo));
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_STREQ(Sent()[1].szSymbol, "Int3 Most Active");
    EXPECT_STREQ(TopTenWindowList(hWnd), "Int3 Most Active");

    // Another list's record leaves the window as it is.
    std::string other = ListRecord("NYSE Most Active", {"IBM", "GE"});
    StoreTopTenRecord(other.data());
    EXPECT_TRUE(Symbols().empty());

    // Its own fills the rows, the tenth symbol first; an empty one is skipped.
    std::string own = ListRecord("Int3 Most Active", {"TTA", "", "TTB", "TTC"});
    StoreTopTenRecord(own.data());
    EXPECT_EQ(Symbols(), (std::vector<std::string>{"TTC", "TTB", "TTA"}));
    tdTopTenRow r;
    memset(&r, 0, sizeof r);
    ASSERT_GE(WtDo(Table(), WT_ROW_READAT, 0, &r), 0);
    EXPECT_STREQ(r.cNasdaqvol, "Int3 Most Active");
    EXPECT_TRUE(IsSymbolIndex(r.nQBIndex));

    // A new record of the list replaces every row; ten at most.
    std::string full = ListRecord("Int3 Most Active", {"T0", "T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9"});
    StoreTopTenRecord(full.data());
    std::vector<std::string> rows = Symbols();
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows.front(), "T9");
    EXPECT_EQ(rows.back(), "T0");

    // The exit dialog's layout save (5488 with 1) deletes the layout backups; another wparam does not.
    ASSERT_TRUE(dir.Write("TOPTEN0000abcd.TTDEFBAK", "backup"));
    SendMessageA(hWnd, 5488, 0, 0);
    EXPECT_TRUE(dir.Exists("TOPTEN0000abcd.TTDEFBAK"));
    SendMessageA(hWnd, 5488, 1, 0);
    EXPECT_FALSE(dir.Exists("TOPTEN0000abcd.TTDEFBAK"));

    // The extended scheme first; "Basic Colors" and "Extended Colors" copy their entries into the
    // current four and keep the scheme in colour index 12.
    struct Scheme {
        int nCommand;
        COLORREF gainText, gainBack, lossText;
        COLORREF nStored;
    } kSchemes[] = {{0, RGB(0, 255, 255), RGB(106, 114, 223), RGB(255, 255, 0), 0},
                    {IDC_TT_BASIC_COLORS, RGB(0, 255, 0), RGB(0, 0, 0), RGB(255, 0, 0), 1},
                    {IDC_TT_EXTENDED_COLORS, RGB(0, 255, 255), RGB(106, 114, 223), RGB(255, 255, 0), 0}};
    for (const Scheme& c : kSchemes) {
        if (c.nCommand) SendMessageA(hWnd, WM_COMMAND, c.nCommand, 0);
        tdWtColorIndexRec e;
        ASSERT_GE(WtGetColorIndex(Table(), TT_COLOR_GAIN, &e), 0);
        EXPECT_EQ(e.text, c.gainText) << c.nCommand;
        EXPECT_EQ(e.back, c.gainBack) << c.nCommand;
        EXPECT_STREQ(e.name, "Gain");
        ASSERT_GE(WtGetColorIndex(Table(), TT_COLOR_LOSS, &e), 0);
        EXPECT_EQ(e.text, c.lossText) << c.nCommand;
        ASSERT_GE(WtGetColorIndex(Table(), 10, &e), 0);
        EXPECT_STREQ(e.name, "TT_Extended_Gain");
        if (c.nCommand) {
            ASSERT_GE(WtGetColorIndex(Table(), 12, &e), 0);
            EXPECT_EQ(e.text, c.nStored);
        }
    }

    // The next window opens on the list last chosen.
    HWND hSecond = OpenTopTen(nullptr);
    ASSERT_NE(hSecond, nullptr);
    EXPECT_STREQ(TopTenWindowList(hSecond), "Int3 Most Active");
    EXPECT_EQ(SendMessageA(GetDlgItem(hSecond, IDC_TT_LIST), CB_GETCURSEL, 0, 0), 1);
    DestroyWindow(hSecond);
}

// A list with a key is sorted on it; a quote of a symbol shown updates its row, coloured by the
// sign of its change.
TEST_F(TopTenWindowTest, TheListsKeySortsTheRowsAndQuotesKeepThemCurrent) {
    InstallDir dir;
    ASSERT_TRUE(dir.Write("texch.tab", "Most Active    TT_SORT_DESC 16088\n"));
    struct Quote {
        char szSymbol[8];
        double dVolume;
        int n;
    } quotes[] = {{"SVA", 100.0, 0}, {"SVB", 300.0, 0}, {"SVC", 200.0, 0}};
    for (Quote& q : quotes) {
        q.n = SubscribeSymbol(q.szSymbol);
        ASSERT_TRUE(IsSymbolIndex(q.n));
        QBuf[q.n].dCvol = q.dVolume;
        QBuf[q.n].fLast = 10.0f;
        QBuf[q.n].fPrev = 9.0f;
    }
    hWnd = OpenTopTen(nullptr);
    ASSERT_NE(hWnd, nullptr);
    std::string list = ListRecord("Most Active", {"SVA", "SVB", "SVC"});
    StoreTopTenRecord(list.data());
    EXPECT_EQ(Symbols(), (std::vector<std::string>{"SVB", "SVC", "SVA"}));

    // SVB, first after the sort, was added second.
    QBuf[quotes[1].n].fLast = 8.0f;
    uint8_t bOld = bFeedPrint;
    bFeedPrint = 1;
    NotifyRecordSubscribers(quotes[1].n);
    bFeedPrint = bOld;
    tdTopTenRow r;
    memset(&r, 0, sizeof r);
    ASSERT_GE(WtDo(Table(), WT_ROW_READAT, 0, &r), 0);
    EXPECT_STREQ(r.cSymbol, "SVB");
    EXPECT_FLOAT_EQ(r.fLast, 8.0f);
    EXPECT_FLOAT_EQ(r.fNetChange, -1.0f);
    // Every row keeps the colour of its own change after the sort.
    for (int i = 0; i < 3; ++i) {
        int nRow = WtDo(Table(), WT_ROW_READAT, i, &r);
        ASSERT_GE(nRow, 0);
        EXPECT_EQ(WtGet(Table(), WT_ROW_COLOR, nRow, nullptr), r.fNetChange >= 0 ? TT_COLOR_GAIN : TT_COLOR_LOSS)
            << r.cSymbol;
    }
}

} // namespace

// 5025 takes the frame's shared symbol text; 5317 (a table's key notification) moves the focus
// on to the next field.
TEST_F(TopTenWindowTest, TheSharedSymbolIsTakenAndTheFocusMovesOn) {
    InstallDir dir;
    hWnd = OpenTopTen(nullptr);
    ASSERT_NE(hWnd, nullptr);
    char szShared[32] = "IBM";
    char* pSaved = g_Host.pszCommandSymbol;
    g_Host.pszCommandSymbol = szShared;
    SendMessageA(hWnd, WM_COMMAND, 5025, 0);
    g_Host.pszCommandSymbol = pSaved;
    EXPECT_STREQ(TopTenSharedText(hWnd), "IBM");
    SetFocus(GetDlgItem(hWnd, IDC_TT_LIST));
    HWND hBefore = GetFocus();
    SendMessageA(hWnd, WM_COMMAND, 5317, 0);
    EXPECT_NE(GetFocus(), hBefore) << "the focus moved on";
}
