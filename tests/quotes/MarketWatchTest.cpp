// The Market Watch on the quote desktop: symbols set up in its dialog and followed by their
// quotes, the change columns and colours, its files (the default after Setup Symbols, the
// current files at close, the per-window files of a layout save, each read and deleted), the
// names section, the edit switch and a cleared symbol.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "ShowMenuProbe.h"
#include "QuoteTestHost.h"
#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "quotes/MarketWatch.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "toolkit/GwTable.h"
#include "toolkit/ToolkitHost.h"

namespace {

bool s_bRestoring = false;

class MarketWatch : public kdtest::QuoteDesktop {
protected:
    void SetUp() override {
        QuoteDesktop::SetUp();
        MarketWatchId = 0;
        s_bRestoring = false;
        g_Host.pfnRestoringLayout = [] { return s_bRestoring; };
        MarketWatchBuiltInParams(MarketWatchDefaultParams());
    }
    void TearDown() override {
        g_Host.pfnRestoringLayout = nullptr;
        QuoteDesktop::TearDown();
    }
    HWND Open() {
        HWND h = OpenMarketWatch(g_hMDIClient);
        kdtest::PumpPending();
        return h;
    }
    void Close(HWND h) {
        SendMessageA(h, WM_CLOSE, 0, 0);
        kdtest::PumpPending();
    }
    static tdWinTableRec* Table(HWND h) { return WtFromWindow(GetDlgItem(h, IDC_MW_TABLE)); }
    static MarketWatchRow Row(HWND h, int nRow) {
        MarketWatchRow r;
        memset(&r, 0, sizeof r);
        WtDo(Table(h), WT_ROW_READ, nRow, &r);
        return r;
    }
    static std::string Symbol(HWND h, int nRow) { return std::string(Row(h, nRow).szSymbol, strnlen(Row(h, nRow).szSymbol, 32)); }
    static std::string Watch(HWND h, int nRow) { return std::string(Row(h, nRow).szWatch, strnlen(Row(h, nRow).szWatch, 16)); }
    static int Index(const char* pszSymbol) {
        char sz[32];
        strcpy(sz, pszSymbol);
        return SubscribeSymbol(sz);
    }
    // A trade moving the symbol's last price, as the feed announces it to its subscribers.
    static void Trade(int n, float fLast, float fPrevious) {
        QBuf[n].fLast = fLast;
        QBuf[n].fPrev = fPrevious;
        g_FeedEvent.nState = FEV_TRADE;
        NotifyRecordSubscribers(n);
    }
    // "Setup Symbols" with the names and symbols typed into the dialog's first rows.
    void SetupSymbols(HWND h, const std::vector<std::pair<std::string, std::string>>& rows) {
        kdtest::ModalScript script;
        script.Add([&rows] {
            HWND d = kdtest::FindThreadWindow(nullptr, "Market Watch Setup");
            if (!d || !IsWindowVisible(d)) return false;
            for (size_t i = 0; i < rows.size(); ++i) {
                SetDlgItemTextA(d, IDC_MW_NAME0 + static_cast<int>(i), rows[i].first.c_str());
                SetDlgItemTextA(d, IDC_MW_SYMBOL0 + static_cast<int>(i), rows[i].second.c_str());
            }
            PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d, IDOK)));
            return true;
        });
        SendMessageA(h, WM_COMMAND, CMD_MW_SETUP, 0);
        EXPECT_TRUE(script.Finished());
    }
};

TEST(MarketWatchChange, PercentAndBasisPointsOfThePreviousClose) {
    struct Case {
        float fLast, fPrevious, fChange, fPercent, fBps;
    } k[] = {{11, 10, 1, 10, 1000}, {9.5f, 10, -0.5f, -5, -500}, {12, 0, 12, 0, 0}, {10, 10, 0, 0, 0}};
    for (const Case& c : k) {
        MarketWatchChange m = ComputeMarketWatchChange(c.fLast, c.fPrevious);
        EXPECT_FLOAT_EQ(m.fChange, c.fChange) << c.fLast << " " << c.fPrevious;
        EXPECT_FLOAT_EQ(m.fPercent, c.fPercent) << c.fLast << " " << c.fPrevious;
        EXPECT_FLOAT_EQ(m.fBps, c.fBps) << c.fLast << " " << c.fPrevious;
    }
    EXPECT_EQ(MarketWatchRowColor(0, true), 1);
    EXPECT_EQ(MarketWatchRowColor(-1, true), 2);
    EXPECT_EQ(MarketWatchRowColor(1, false), 3);
    EXPECT_EQ(MarketWatchRowColor(-1, false), 4);
}

TEST_F(MarketWatch, SetupSymbolsFollowsTheirQuotesAndWritesTheDefaultFile) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(kdtest::Text(h), "Market Watch");
    tdWinTableRec* t = Table(h);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(WtGet(t, WT_ROW_COUNT, 0, nullptr), kMarketWatchRows);
    EXPECT_EQ(WtGet(t, WT_COL_COUNT, 0, nullptr), 9);
    int n = Index("IBM");
    ASSERT_GT(n, 0);
    QBuf[n].fLast = 100;
    QBuf[n].fPrev = 0;
    SetupSymbols(h, {{"Big Blue", "IBM"}, {"Soft", "MSFT"}});
    EXPECT_EQ(Symbol(h, 0), "IBM");
    EXPECT_EQ(Watch(h, 0), "Big Blue");
    EXPECT_EQ(Symbol(h, 1), "MSFT");
    EXPECT_EQ(Symbol(h, 2), "");
    EXPECT_EQ(MarketWatchId, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(h)));
    MarketWatchBlock* b = MarketWatchBlockOf(h);
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(b->aszSymbol[0], "IBM");
    EXPECT_STREQ(b->aszWatch[1], "Soft");
    // A previous close of 0: no percent, no basis points.
    EXPECT_FLOAT_EQ(Row(h, 0).fLastPrice, 100);
    EXPECT_FLOAT_EQ(Row(h, 0).fChange, 100);
    EXPECT_FLOAT_EQ(Row(h, 0).fChangePercent, 0);
    EXPECT_FLOAT_EQ(Row(h, 0).fBPSChange, 0);
    EXPECT_EQ(Row(h, 0).nQBIndex, n);
    // The file of new windows: the settings block, then the names in row order.
    std::string def = m_dir->Read("mwdefault.def");
    ASSERT_NE(def.find("[RorUru64]"), std::string::npos);
    EXPECT_NE(def.find("[Symbol Name]\r\nBig Blue\r\nSoft\r\n\r\n\r\n\r\n\r\n\r\n\r\n"), std::string::npos) << def;
    // A trade: the row's change, percent and basis points; below the close the loss colour.
    Trade(n, 95, 100);
    EXPECT_FLOAT_EQ(Row(h, 0).fLastPrice, 95);
    EXPECT_FLOAT_EQ(Row(h, 0).fChange, -5);
    EXPECT_FLOAT_EQ(Row(h, 0).fChangePercent, -5);
    EXPECT_FLOAT_EQ(Row(h, 0).fBPSChange, -500);
    EXPECT_EQ(WtGet(t, WT_ROW_COLOR, 0, nullptr), 4) << "extended colours";
    // An update that leaves the last price: the row is not rewritten, its colour is set again.
    MarketWatchRow r = Row(h, 0);
    r.fChangePercent = 42;
    WtDo(t, WT_ROW_WRITE, 0, &r);
    WtSet(t, WT_ROW_COLOR, 0, 0, 0);
    Trade(n, 95, 90);
    EXPECT_FLOAT_EQ(Row(h, 0).fChangePercent, 42);
    EXPECT_EQ(WtGet(t, WT_ROW_COLOR, 0, nullptr), 3);
    // A quote (kind 10) is not a price for the watch.
    QBuf[n].fLast = 96;
    g_FeedEvent.nState = FEV_QUOTE;
    NotifyRecordSubscribers(n);
    EXPECT_FLOAT_EQ(Row(h, 0).fLastPrice, 95);
    // Basic colours: the gain and loss indexes of the basic entries.
    SendMessageA(h, WM_COMMAND, CMD_MW_BASIC, 0);
    EXPECT_EQ(MarketWatchParamsOf(h)->aOptA[0], 1);
    EXPECT_EQ(WtGet(t, WT_ROW_COLOR, 0, nullptr), 2) << "by the row's own change, -5";
    EXPECT_EQ(static_cast<COLORREF>(WtGetColorIndexColor(t, 2, 0)), 0x0000FFu);
    Close(h);
}

TEST_F(MarketWatch, ClosingAndReopeningKeepsRowsNamesAndPosition) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    SetupSymbols(h, {{"One", "AAPL"}, {"", ""}, {"Three", "ORCL"}});
    MoveWindow(h, 10, 20, 400, 200, TRUE);
    Close(h);
    EXPECT_TRUE(m_dir->Exists("mwcurrent.def"));
    std::string cfg = m_dir->Read("mwcurrent.cfg");
    EXPECT_NE(cfg.find("[Market Watch]\r\nWindow X Position = "), std::string::npos) << cfg;
    EXPECT_NE(cfg.find("Window Width      = 400\r\nWindow Height     = 200\r\n\r\n"), std::string::npos) << cfg;
    // Reopened outside a layout restore: the rows and names come back, the position file stays.
    h = Open();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Symbol(h, 0), "AAPL");
    EXPECT_EQ(Watch(h, 0), "One");
    EXPECT_EQ(Symbol(h, 1), "");
    EXPECT_EQ(Watch(h, 2), "Three");
    EXPECT_STREQ(MarketWatchBlockOf(h)->aszSymbol[2], "ORCL");
    EXPECT_FALSE(m_dir->Exists("mwcurrent.def"));
    EXPECT_TRUE(m_dir->Exists("mwcurrent.cfg"));
    MoveWindow(h, 10, 20, 400, 200, TRUE);
    Close(h);
    // During a layout restore the position is taken too, and both files go.
    s_bRestoring = true;
    h = Open();
    ASSERT_NE(h, nullptr);
    RECT rc;
    GetWindowRect(h, &rc);

    EXPECT_EQ(rc.right - rc.left, 400);
    EXPECT_EQ(rc.bottom - rc.top, 200);
    EXPECT_FALSE(m_dir->Exists("mwcurrent.def"));
    EXPECT_FALSE(m_dir->Exists("mwcurrent.cfg"));
    EXPECT_EQ(Symbol(h, 0), "AAPL");
    DestroyWindow(h);
    kdtest::PumpPending();
}

TEST_F(MarketWatch, ALayoutSaveWritesTheWindowsOwnFilesWhichTheNextOpenReadsAndDeletes) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    SetupSymbols(h, {{"Layout", "IBM"}});
    MarketWatchParamsOf(h)->aText[7] = RGB(1, 2, 3);
    SendMessageA(h, UM_MW_SAVESTATE, 0, 0);
    const uint32_t nId = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(h));
    char szDef[16], szMw[16];
    snprintf(szDef, sizeof szDef, "%08x.def", static_cast<unsigned>(nId));
    snprintf(szMw, sizeof szMw, "%08x.mw", static_cast<unsigned>(nId));
    EXPECT_EQ(MarketWatchFileName(nId, ".def"), szDef);
    EXPECT_TRUE(m_dir->Exists(szDef));
    EXPECT_EQ(m_dir->Read(szMw).size(), 792u);
    DestroyWindow(h);
    kdtest::PumpPending();
    // The default file names another symbol: the window's own file wins, and goes.
    std::string def = m_dir->Read("mwdefault.def");
    ASSERT_TRUE(m_dir->Write(szDef, m_dir->Read(szDef)));
    MarketWatchId = nId;
    h = Open();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Watch(h, 0), "Layout");
    EXPECT_FALSE(m_dir->Exists(szDef));
    EXPECT_TRUE(m_dir->Exists("mwdefault.def"));
    EXPECT_EQ(MarketWatchParamsOf(h)->aText[7], RGB(1, 2, 3)) << "the window's colours";
    EXPECT_EQ(MarketWatchDefaultParams()->aText[7], RGB(1, 2, 3)) << "the next new window's too";
    DestroyWindow(h);
    kdtest::PumpPending();
    // "MWCurrent.mw" comes first and is deleted.
    tdViewParamsRec p;
    MarketWatchBuiltInParams(&p);
    p.aText[8] = RGB(9, 9, 9);
    ASSERT_TRUE(m_dir->Write("MWCurrent.mw", std::string(reinterpret_cast<const char*>(&p), sizeof p)));
    h = Open();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(MarketWatchParamsOf(h)->aText[8], RGB(9, 9, 9));
    EXPECT_FALSE(m_dir->Exists("MWCurrent.mw"));
    DestroyWindow(h);
    kdtest::PumpPending();
}

TEST_F(MarketWatch, TheNamesSectionIsReadIntoTheRows) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    tdWinTableRec* t = Table(h);
    struct Case {
        const char* pszTail;
        std::vector<std::string> names;
    } k[] = {
        {"", {"", "", ""}},
        {"[Symbol Name]\r\n  Spaced  \r\nABCDEFGHIJKLMNOPQRSTUVWXYZ\r\n\r\n", {"Spaced", "ABCDEFGHIJKLMNO", ""}},
        {"junk\r\n[Symbol Name]\r\nOnly\r\n", {"Only", "", ""}},
    };
    for (const Case& c : k) {
        WtClearRows(t, 0);
        for (int i = 0; i < 3; ++i) WtAddRow(t, 0, nullptr, WT_POS_END);
        ASSERT_TRUE(m_dir->Write("names.def", std::string("[RorUru64]\r\n[End Of WinTable]\r\n") + c.pszTail));
        ReadMarketWatchNames(t, "names.def");
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Watch(h, i), c.names[i]) << c.pszTail << " row " << i;
    }
    DestroyWindow(h);
    kdtest::PumpPending();
}

TEST_F(MarketWatch, TheEditSwitchAndAClearedSymbol) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    SetupSymbols(h, {{"Keep", "IBM"}});
    tdWinTableRec* t = Table(h);
    const int nSymbol = WtFindColumn(t, FIELD_SYMBOL, 0), nWatch = WtFindColumn(t, FIELD_WATCH, 0);
    auto Editable = [t](int c) { return (static_cast<uint32_t>(WtGet(t, WT_COL_FLAGS, c, nullptr)) & WT_CF_EDIT) != 0; };
    EXPECT_FALSE(Editable(nSymbol));
    EXPECT_FALSE(Editable(nWatch));
    SendMessageA(h, WM_COMMAND, CMD_MW_EDIT, 0);
    EXPECT_TRUE(Editable(nSymbol));
    EXPECT_TRUE(Editable(nWatch));
    EXPECT_TRUE(WtGetMenuItemState(t, 0, CMD_MW_EDIT) & MF_CHECKED);
    // The Symbol cell emptied as the editor stores it: the old symbol's quotes end, the name stays.
    int n = Index("IBM");
    ASSERT_GE(FindQuoteSubscriptionKey(QBuf[n].szSymbol, 0, reinterpret_cast<intptr_t>(h)), 0);
    WtSet(t, WT_ROW_COLOR, 0, 3, 0);
    t->eventCell.pane = 0;
    t->eventCell.row = 0;
    t->eventCell.col = nSymbol;
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_MW_TABLE, WTN_EDITSTORING), reinterpret_cast<LPARAM>(t->hwnd));
    WtStoreCellText(t, 0, 0, nSymbol, "");
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_MW_TABLE, WTN_EDITSTORED), reinterpret_cast<LPARAM>(t->hwnd));
    EXPECT_LT(FindQuoteSubscriptionKey(QBuf[n].szSymbol, 0, reinterpret_cast<intptr_t>(h)), 0);
    EXPECT_EQ(Watch(h, 0), "Keep");
    EXPECT_FLOAT_EQ(Row(h, 0).fLastPrice, 0);
    EXPECT_STREQ(MarketWatchBlockOf(h)->aszSymbol[0], "");
    EXPECT_STREQ(MarketWatchBlockOf(h)->aszWatch[0], "Keep");
    EXPECT_EQ(WtGet(t, WT_ROW_COLOR, 0, nullptr), 0);
    // A symbol typed into the row: subscribed and shown at once.
    int nNew = Index("MSFT");
    QBuf[nNew].fLast = 30;
    QBuf[nNew].fPrev = 20;
    WtStoreCellText(t, 0, 0, nSymbol, "MSFT");
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_MW_TABLE, WTN_EDITSTORED), reinterpret_cast<LPARAM>(t->hwnd));
    EXPECT_STREQ(MarketWatchBlockOf(h)->aszSymbol[0], "MSFT");
    EXPECT_FLOAT_EQ(Row(h, 0).fBPSChange, 5000);
    // Off again: neither cell can be edited.
    SendMessageA(h, WM_COMMAND, CMD_MW_EDIT, 0);
    EXPECT_FALSE(Editable(nSymbol));
    EXPECT_FALSE(Editable(nWatch));
    DestroyWindow(h);
    kdtest::PumpPending();
}

} // namespace

// "Show/Hide Menu" reaches the frame as the command it takes (WM_COMMAND 6861).
TEST_F(MarketWatch, ShowHideMenuGoesToTheFrameAsItsCommand) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(kdtest::ShowHideMenuReachesTheFrame(h));
}
