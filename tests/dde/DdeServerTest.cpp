// The DDE server "Kalder" and its spreadsheet links as outside programs see them: the peer
// program kddde, a real DDEML client and the "Excel" service, run scripted against the server
// this program starts. Each scenario is one run of the peer; the test only changes quotes and
// tables when the peer signals, and reads what the peer wrote.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "DdePeerRun.h"
#include "support/Process.h"
#include "support/WinTest.h"
#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/FeedLinks.h"
#include "feed/QuoteKeys.h"
#include "links/DdeServer.h"

namespace {

// ---- the server, once for the program ----

// Test windows standing for the views whose tables the KDXL items name: a view type, a name
// (page name or symbol) and a table child with the entry's control id.
struct TestView {
    int nType;
    std::string name;
    HWND hWnd;
};
std::vector<TestView> g_views;

HWND FindView(int nType) {
    for (auto& v : g_views)
        if (v.nType == nType && IsWindow(v.hWnd)) return v.hWnd;
    return nullptr;
}
HWND FindViewByName(int nType, const char* pszName) {
    for (auto& v : g_views)
        if (v.nType == nType && v.name == pszName && IsWindow(v.hWnd)) return v.hWnd;
    return nullptr;
}
const DdeServerHooks kHooks = {FindView, FindViewByName};

// The link layer's periodic work, as the frame's timer runs it.
void CALLBACK RefreshTimer(HWND, UINT, UINT_PTR, DWORD) { RefreshExcelLinks(); }

class Server : public ::testing::Environment {
public:
    kdtest::InstallDir* dir = nullptr;
    void SetUp() override {
        dir = new kdtest::InstallDir();
        AllocGlobalBuffersForTests();
        ASSERT_EQ(1, WtRegisterClasses(GetModuleHandleA(nullptr)));
        SetDdeServerHooks(&kHooks);
        DWORD id = 0;
        ASSERT_EQ(1, StartDdeServer(GetModuleHandleA(nullptr), "Kalder", &id, nullptr, 0x8000));
        ASSERT_TRUE(kdtest::PumpUntil([] { return DdeServerRunning(); }, 10000));
        ASSERT_NE(0u, id);
        SetTimer(nullptr, 0, 50, RefreshTimer);
    }
    void TearDown() override {
        StopDdeServer();
        EXPECT_EQ(0, DdeServerRecordCount()) << "every record freed";
        delete dir;
    }
    static void AllocGlobalBuffersForTests() {
        if (!CspStarted()) StartFeedClient();
    }
};

// Sets a symbol's quote and tells its subscribers, as a feed update does.
void Quote(const char* pszSymbol, std::function<void(tdQBufRec&)> f) {
    char sz[32];
    lstrcpynA(sz, pszSymbol, sizeof sz);
    int n = SubscribeSymbol(sz);
    ASSERT_GT(n, 0);
    f(QBuf[n]);
    NotifyQuoteSubscribers(pszSymbol, 0);
}

// A symbol's field as the feed renders it (the price format is the symbol's), with the NUL the
// answer carries, escaped as the peer writes it.
std::string Rendered(const char* pszKey, const char* pszSymbol) {
    char sz[256] = "";
    RenderQuoteFieldValue(FindQuoteFieldKey(pszKey), LookupSymbolIndex(pszSymbol, 0), sz, sizeof sz);
    return std::string(sz) + "\\0";
}

// ---- the peer ----

using PeerRun = kdtest::DdePeerRun;

PeerRun RunPeer(const std::string& script, std::map<std::string, std::function<void()>> actions = {}) {
    PeerRun r = kdtest::RunDdePeer(script, std::move(actions));
    EXPECT_TRUE(r.ended) << "the peer did not finish its script\n" << r.All();
    return r;
}

TEST(DdeServer, SystemTopicListsAndHelp) {
    PeerRun r = RunPeer(
        "connect s Kalder System\n"
        "request s TEXT Help\n"
        "request s TEXT SysItems\n"
        "request s TEXT Formats\n"
        "request s TEXT Topics\n"
        "request s XLTABLE Help\n"
        "connect q Kalder QQ\n"
        "request q TEXT Formats\n"
        "connect n Kalder NOSUCHTOPIC\n");
    EXPECT_TRUE(r.Has("connect s ok")) << r.All();
    EXPECT_TRUE(r.Has("request Help = DDE Help for the Stock Price Service.\\r\\n\\tRequest or advise on "
                      "'Stocks!<item>' to get the price.\\r\\n\\t\\0"))
        << r.All();
    EXPECT_TRUE(r.Has("request SysItems = Help\\tSysItems\\tTopics\\tFormats\\tTopicItemList")) << r.All();
    EXPECT_TRUE(r.Has("request Formats = XLTABLE\\tTEXT")) << r.All();
    EXPECT_TRUE(r.Has("request Help none")) << "Help answers CF_TEXT only";
    EXPECT_TRUE(r.Has("request Formats = XLTABLE")) << r.All();
    EXPECT_TRUE(r.Has("connect n failed"));
    std::string topics;
    for (auto& l : r.lines)
        if (l.rfind("request Topics = ", 0) == 0) topics = l.substr(17);
    EXPECT_EQ(0u, topics.find("KDXL\\tQQ\\tEXPDATE\\t")) << topics;
    EXPECT_NE(std::string::npos, topics.find("\\tLAST\\t"));
    EXPECT_NE(std::string::npos, topics.find("\\tDELTA\\t"));
    EXPECT_EQ(topics.size() - 6, topics.rfind("System"));
}

TEST(DdeServer, FieldItemsAndQqBlocks) {
    Quote("MSFT", [](tdQBufRec& q) {
        q.fLast = 25.5f;
        q.fBid = 25.25f;
        q.fAsk = 25.75f;
        q.t1.tm_hour = 9;
        q.t1.tm_min = 5;
        q.t1.tm_sec = 3;
        q.fVwapSizexLast = 100;
        q.fVwapSizeTotal = 4;
        q.dCvol = 1234;
    });
    PeerRun r = RunPeer(
        "connect l Kalder LAST\n"
        "request l TEXT msft\n"
        "request l TEXT MSFT\n"
        "request l XLTABLE MSFT\n"
        "request l TEXT TopicItemList\n"
        "connect v Kalder VOL\n"
        "request v TEXT MSFT\n"
        "connect k Kalder KDTIME\n"
        "request k TEXT MSFT\n"
        "connect q Kalder QQ\n"
        "request q XLTABLE MSFT,LAST,BID,NOPE\n"
        "request q XLTABLE MSFT,KDTIME,VWAP,PERATIO\n"
        "request q XLTABLE MSFT,LAST,BID,ASK,LAST,BID,ASK,LAST,BID,ASK\n"
        "request q TEXT MSFT,LAST\n");
    EXPECT_TRUE(r.Has("request msft = " + Rendered("LAST", "MSFT"))) << r.All();
    EXPECT_TRUE(r.Has("request MSFT = " + Rendered("LAST", "MSFT"))) << r.All();
    EXPECT_TRUE(r.Has("request MSFT none")) << "a field topic answers CF_TEXT only";
    EXPECT_TRUE(r.Has("request TopicItemList = MSFT\\tFormats\\tTopicItemList")) << "one item, upper-cased";
    EXPECT_TRUE(r.Has("request MSFT = 1234.000000\\0")) << r.All();
    EXPECT_TRUE(r.Has("request MSFT = 09:05:03\\0")) << r.All();
    EXPECT_TRUE(r.Has("request MSFT,LAST,BID,NOPE = xl 1x3 25.5 25.25 _")) << r.All();
    EXPECT_TRUE(r.Has("request MSFT,KDTIME,VWAP,PERATIO = xl 1x3 09:05:03 25 0")) << r.All();
    EXPECT_TRUE(r.Has("request MSFT,LAST,BID,ASK,LAST,BID,ASK,LAST,BID,ASK = xl 1x8 25.5 25.25 25.75 25.5 25.25 "
                      "25.75 25.5 25.25"))
        << r.All();
    EXPECT_TRUE(r.Has("request MSFT,LAST none")) << "QQ answers XLTABLE only";
}

// Hot links: one update per change of the value, and only then; KDTIME at every update; a
// poke stores nothing, is acknowledged and advises the item.
TEST(DdeServer, HotLinksFollowQuotes) {
    Quote("IBM", [](tdQBufRec& q) {
        q.fLast = 100;
        q.fBid = 99;
    });
    std::vector<std::string> want;
    PeerRun r = RunPeer(
        "connect l Kalder LAST\n"
        "advise l TEXT IBM\n"
        "connect k Kalder KDTIME\n"
        "advise k TEXT IBM\n"
        "connect q Kalder QQ\n"
        "advise q XLTABLE IBM,LAST\n"
        "signal $D\\go\n"
        "waitfile $D\\go.done 60000\n"
        "pump 1500\n"
        "poke l IBM 5\n"
        "pump 1500\n"
        "unadvise l TEXT IBM\n"
        "signal $D\\again\n"
        "waitfile $D\\again.done 60000\n"
        "pump 1500\n",
        {{"go",
          [&] {
              Quote("IBM", [](tdQBufRec& q) { q.fLast = 101; });
              want.push_back(Rendered("LAST", "IBM"));
              Quote("IBM", [](tdQBufRec& q) { q.fBid = 98; });   // LAST unchanged
              Quote("IBM", [](tdQBufRec& q) { q.fLast = 102.5f; });
              want.push_back(Rendered("LAST", "IBM"));
              want.push_back(Rendered("LAST", "IBM"));            // the poke's advise
          }},
         {"again", [] { Quote("IBM", [](tdQBufRec& q) { q.fLast = 103; }); }}});
    EXPECT_TRUE(r.Has("advise IBM ok")) << r.All();
    std::vector<std::string> last;
    for (auto& l : r.lines)
        if (l.rfind("data LAST!IBM = ", 0) == 0) last.push_back(l.substr(16));
    EXPECT_EQ(want, last)
        << "two changes, then the poke's advise; none after the advise stopped\n" << r.All();
    EXPECT_TRUE(r.Has("poke IBM ack"));
    EXPECT_EQ(4, r.Count("data KDTIME!IBM = ")) << "every update\n" << r.All();
    EXPECT_EQ(3, r.Count("data QQ!IBM,LAST = ")) << r.All();
    EXPECT_TRUE(r.Has("data QQ!IBM,LAST = xl 1x1 103"));
}

// A spreadsheet's hot link on a QQ item, opened in plain DDE messages (a registered format is a
// 16-bit field there) by a client in its own process: each change of the block arrives, as the
// field topic's of the same symbol do.
TEST(DdeServer, AQqHotLinkOfASpreadsheetFollowsQuotes) {
    Quote("MSFT", [](tdQBufRec& q) {
        q.fLast = 50;
        q.fBid = 49.5f;
        q.fAsk = 50.5f;
    });
    PeerRun r = RunPeer(
        "rawadvise x Kalder QQ XLTABLE MSFT,LAST,BID,ASK\n"
        "connect l Kalder LAST\n"
        "advise l TEXT MSFT\n"
        "signal $D\\go\n"
        "waitfile $D\\go.done 60000\n"
        "pump 1500\n"
        "disconnect x\n",
        {{"go", [] {
              Quote("MSFT", [](tdQBufRec& q) { q.fLast = 51; });
              Quote("MSFT", [](tdQBufRec& q) { q.fBid = 50.25f; });
              Quote("MSFT", [](tdQBufRec& q) { q.fBidsize = 700; });  // no field of the item
          }}});
    EXPECT_TRUE(r.Has("rawadvise MSFT,LAST,BID,ASK ok")) << r.All();
    EXPECT_EQ(2, r.Count("data QQ!MSFT,LAST,BID,ASK = ")) << "one update per change of the block\n" << r.All();
    EXPECT_TRUE(r.Has("data QQ!MSFT,LAST,BID,ASK = xl 1x3 51 49.5 50.5")) << r.All();
    EXPECT_TRUE(r.Has("data QQ!MSFT,LAST,BID,ASK = xl 1x3 51 50.25 50.5")) << r.All();
    EXPECT_EQ(1, r.Count("data LAST!MSFT = ")) << r.All();
}

// ---- spreadsheet links ----

#pragma pack(push, 1)
struct LinkRow {
    int32_t qty;
    char symbol[16];
    float price;
};
#pragma pack(pop)
static_assert(sizeof(LinkRow) == 24, "the row of linktest.tblcfg");

LRESULT CALLBACK ViewProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

// A hidden view of a type with its table (the entry's control id) of nRows rows.
struct LinkView {
    HWND hView = nullptr;
    tdWinTableRec* t = nullptr;
    // bInPage: the table is a child of a page inside the view (as the Option Analysis tables).
    LinkView(int nType, const char* pszName, int nControl, int nRows, bool bInPage = false) {
        static bool s_bClass = false;
        if (!s_bClass) {
            WNDCLASSA wc = {};
            wc.lpfnWndProc = ViewProc;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = "DdeTestView";
            RegisterClassA(&wc);
            s_bClass = true;
        }
        // Never shown: a linked table is sent whether it can be seen or not.
        hView = CreateWindowExA(0, "DdeTestView", pszName, WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        HWND hParent = hView;
        if (bInPage)
            hParent = CreateWindowExA(0, "STATIC", "page", WS_CHILD | WS_VISIBLE, 0, 0, 560, 360, hView,
                                      reinterpret_cast<HMENU>((INT_PTR)1), GetModuleHandleA(nullptr), nullptr);
        HWND hTable = CreateWindowExA(0, "WinTbl", "DDE Link Test", WS_CHILD | WS_VISIBLE, 0, 0, 500, 300, hParent,
                                      reinterpret_cast<HMENU>((INT_PTR)nControl), GetModuleHandleA(nullptr), nullptr);
        t = reinterpret_cast<tdWinTableRec*>(GetWindowLongPtrA(hTable, 0));
        for (int i = 0; i < nRows; ++i) Add(i + 1, pszName, 10.0f + i);
        g_views.push_back({nType, pszName, hView});
    }
    ~LinkView() {
        for (auto it = g_views.begin(); it != g_views.end(); ++it)
            if (it->hWnd == hView) {
                g_views.erase(it);
                break;
            }
        DestroyWindow(hView);
    }
    void Add(int qty, const char* sym, float price) {
        LinkRow r = {};
        r.qty = qty;
        lstrcpynA(r.symbol, sym, sizeof r.symbol);
        r.price = price;
        int row = WtDo(t, WT_ROW_ADD, -1, &r);
        WtSet(t, WT_ROW_STATE, row, 0, 0);
    }
    void SetPrice(int row, float f) { WtSetCellValue(t, 0, row, 2, &f, 4); }
};

// The sheet cells a run ended with ("R3C1=1" ...), from its last "sheet" dump.
std::vector<std::string> SheetCells(const PeerRun& r, const std::string& sheet) {
    std::vector<std::string> v;
    std::string p = "sheet " + sheet + " ";
    for (auto& l : r.lines)
        if (l.rfind(p, 0) == 0) {
            std::string c = l.substr(p.size());
            v.push_back(c.replace(c.find(" = "), 3, "="));
        }
    return v;
}

// "EQPAGE (A1:C10)" at R1C1 whatever Excel selected: the header on row 2, data from row 3; a
// changed cell goes alone; rows removed are blanked; the end of the advise blanks the rest.
TEST(ExcelLink, RangeItemPushesTheTableAndFollowsIt) {
    LinkView v(40, "EQ", 8816, 3);
    PeerRun r = RunPeer(
        "excel\n"
        "selection Sheet1!R7C5\n"
        "connect c Kalder KDXL\n"
        "advise c TEXT EQPAGE (A1:C10)\n"
        "request c TEXT EQPAGE (A1:C10)\n"
        "waitcell Sheet1 5 3 60000 12\n"
        "sheet Sheet1\n"
        "signal $D\\change\n"
        "waitfile $D\\change.done 60000\n"
        "waitcell Sheet1 4 3 60000 99.5\n"
        "pokes Sheet1\n"
        "signal $D\\shrink\n"
        "waitfile $D\\shrink.done 60000\n"
        "waitcell Sheet1 5 1 60000 \n"
        "sheet Sheet1\n"
        "unadvise c TEXT EQPAGE (A1:C10)\n"
        "waitcell Sheet1 2 1 60000 \n"
        "pump 1000\n"
        "sheet Sheet1\n",
        {{"change", [&] { v.SetPrice(1, 99.5f); }},
         {"shrink", [&] { WtDo(v.t, WT_ROW_DELETE, 2, nullptr); }}});
    EXPECT_TRUE(r.Has("request EQPAGE (A1:C10) = EQPAGE (A1:C10)")) << "the item name, no NUL\n" << r.All();
    EXPECT_TRUE(r.Has("excel connect Sheet1")) << r.All();
    std::vector<std::string> full = {"R2C1=Qty", "R2C2=Symbol", "R2C3=Price", "R3C1=1",  "R3C2=EQ", "R3C3=10",
                                     "R4C1=2",   "R4C2=EQ",     "R4C3=11",    "R5C1=3",  "R5C2=EQ", "R5C3=12"};
    std::vector<std::string> cells = SheetCells(r, "Sheet1");
    ASSERT_GE(cells.size(), full.size()) << r.All();
    EXPECT_EQ(full, std::vector<std::string>(cells.begin(), cells.begin() + full.size())) << r.All();
    EXPECT_TRUE(r.Has("range Sheet1 R4C3:R4C3")) << "one changed cell, one cell poked\n" << r.All();
    EXPECT_TRUE(r.Has("cell Sheet1 R5C1 = ")) << "the removed row blanked\n" << r.All();
    EXPECT_TRUE(r.Has("cell Sheet1 R2C1 = ")) << "the advise's end blanks the header and the rows\n" << r.All();
    EXPECT_TRUE(r.Has("disconnect Sheet1")) << r.All();
    std::vector<std::string> after;
    bool last = false;
    for (auto& l : r.lines) {
        if (l == "cell Sheet1 R2C1 = ") last = true;
        if (last && l.rfind("sheet Sheet1 ", 0) == 0) after.push_back(l);
    }
    EXPECT_TRUE(after.empty()) << "nothing left on the sheet\n" << r.All();
}

// Without a range: the selected cell is the start; DQUOTE and a symbol find that window.
TEST(ExcelLink, SelectionCellAndViewByName) {
    LinkView other(1, "IBM", 1000, 1);
    LinkView v(1, "MSFT", 1000, 2);
    PeerRun r = RunPeer(
        "excel\n"
        "selection [Book1]Quotes!R4C2:R9C9\n"
        "connect c Kalder KDXL\n"
        "request c TEXT DQUOTE,MSFT\n"
        "waitcell [Book1]Quotes 7 3 60000 MSFT\n"
        "sheet [Book1]Quotes\n");
    EXPECT_TRUE(r.Has("excel connect [Book1]Quotes")) << r.All();
    EXPECT_TRUE(r.Has("sheet [Book1]Quotes R5C2 = Qty")) << r.All();
    EXPECT_TRUE(r.Has("sheet [Book1]Quotes R6C3 = MSFT")) << r.All();
    EXPECT_TRUE(r.Has("sheet [Book1]Quotes R7C4 = 11")) << r.All();
}

// Two sheets on one item, each its own link; one stopping leaves the other running.
TEST(ExcelLink, TwoSheetsOnOneItem) {
    LinkView v(40, "EQ", 8816, 2);
    PeerRun r = RunPeer(
        "excel\n"
        "selection A!R1C1\n"
        "connect a Kalder KDXL\n"
        "advise a TEXT EQPAGE\n"
        "request a TEXT EQPAGE\n"
        "waitcell A 3 1 60000 1\n"
        "selection B!R1C1\n"
        "connect b Kalder KDXL\n"
        "advise b TEXT EQPAGE\n"
        "request b TEXT EQPAGE\n"
        "waitcell B 3 1 60000 1\n"
        "unadvise a TEXT EQPAGE\n"
        "waitcell A 3 1 60000 \n"
        "signal $D\\change\n"
        "waitfile $D\\change.done 60000\n"
        "waitcell B 4 3 60000 77\n"
        "pump 1000\n"
        "sheet A\n"
        "sheet B\n",
        {{"change", [&] { v.SetPrice(1, 77.0f); }}});
    EXPECT_TRUE(r.Has("cell A R3C1 = ")) << r.All();
    EXPECT_TRUE(r.Has("cell B R4C3 = 77")) << r.All();
    EXPECT_TRUE(SheetCells(r, "A").empty()) << r.All();
    EXPECT_TRUE(r.Has("sheet B R3C1 = 1")) << r.All();
}

struct NoExcelCase {
    const char* item;
    const char* answer;
};

// No "Excel" running: the request still answers the item name; a window not open: none.
TEST(ExcelLink, WithoutExcelTheNameIsStillAnswered) {
    LinkView v(40, "EQ", 8816, 2);
    PeerRun r = RunPeer(
        "connect c Kalder KDXL\n"
        "request c TEXT EQPAGE\n"
        "request c TEXT EQPAGE (A1:C10)\n"
        "request c TEXT TSALES\n"
        "request c TEXT NOSUCH\n");
    EXPECT_TRUE(r.Has("request EQPAGE = EQPAGE")) << r.All();
    EXPECT_TRUE(r.Has("request EQPAGE (A1:C10) = EQPAGE (A1:C10)")) << r.All();
    EXPECT_TRUE(r.Has("request TSALES none")) << "no time and sales window open";
    EXPECT_TRUE(r.Has("request NOSUCH none"));
}

// The Option Analysis tables sit in a page dialog inside the view: their items find them there.
TEST(ExcelLink, ATableInsideAPageOfTheViewIsFound) {
    LinkView v(20, "IBM", 5486, 2, true);
    PeerRun r = RunPeer(
        "connect c Kalder KDXL\n"
        "request c TEXT OPTCALL\n"
        "request c TEXT OPTPUT\n");
    EXPECT_TRUE(r.Has("request OPTCALL = OPTCALL")) << r.All();
    EXPECT_TRUE(r.Has("request OPTPUT none")) << "no put table in the window\n" << r.All();
}

// A refused poke goes again after a pause; a protected sheet is tried three times, then only
// a new change is sent.
// Off under Wine: its completion of an asynchronous poke reports every poke as taken (the data
// handle TRUE, no status), so the link never learns of a refusal there.
TEST(ExcelLink, DISABLED_RefusedPokesAreSentAgain) {
    LinkView v(40, "EQ", 8816, 2);
    PeerRun r = RunPeer(
        "excel\n"
        "refuse S 1\n"
        "protect P\n"
        "selection S!R1C1\n"
        "connect s Kalder KDXL\n"
        "request s TEXT EQPAGE\n"
        "waitcell S 4 3 60000 11\n"
        "pokes S\n"
        "sheet S\n"
        "selection P!R1C1\n"
        "connect p Kalder KDXL\n"
        "request p TEXT EQPAGE\n"
        "pump 6000\n"
        "pokes P\n");
    EXPECT_TRUE(r.Has("sheet S R2C1 = Qty")) << "the refused header went again\n" << r.All();
    EXPECT_TRUE(r.Has("cell S R4C3 = 11")) << r.All();
    EXPECT_TRUE(r.Has("pokes P 0 3")) << r.All();
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new Server);
    return RUN_ALL_TESTS();
}
