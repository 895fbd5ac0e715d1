// The Symbol Input dialog, driven inside its own modal loop as a user would: the markets of
// "wsym1.tab" and the suffix rules, the default market written back, the symbol search sent over
// a real feed slot to the server peer and its answer lines listed, Spread Search by the login's
// permission, the refusal under a modal window and the symbol too long for its exchange.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FramePeerSetup.h"
#include "feed/Feed.h"
#include "frame/Frame.h"
#include "frame/FrameMsgs.h"
#include "frame/StartupResources.h"
#include "links/ConPort.h"
#include "links/LinkDispatch.h"
#include "links/PeerLink.h"
#include "quotes/Quotes.h"
#include "quotes/SymbolInputDlg.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"

using namespace kdtest;

namespace {

const char kMarkets[] = ".US1,US Stocks\n.TO1,Toronto\n.BB0,Baskets\n";

HWND Dialog() { return FindThreadWindow("#32770", "Symbol Input"); }
HWND Item(HWND hDlg, int nId) { return GetDlgItem(hDlg, nId); }

// Keys go to the control as the keyboard would deliver them; they are handled in order with the
// clicks posted after them.
void PostText(HWND hCtl, const std::string& text) {
    for (unsigned char c : text) PostMessageA(hCtl, WM_CHAR, c, 1);
}
void PostClick(HWND hDlg, int nId) { PostMessageA(Item(hDlg, nId), BM_CLICK, 0, 0); }
void ChooseMarket(HWND hDlg, int nIndex) {
    SendMessageA(Item(hDlg, IDC_SI_MARKET), CB_SETCURSEL, nIndex, 0);
    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDC_SI_MARKET, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(Item(hDlg, IDC_SI_MARKET)));
}
std::string ListLine(HWND hDlg, int nItem) {
    char sz[256] = "";
    SendMessageA(Item(hDlg, IDC_SI_RESULTS), LB_GETTEXT, nItem, reinterpret_cast<LPARAM>(sz));
    return sz;
}
int ListCount(HWND hDlg) { return static_cast<int>(SendMessageA(Item(hDlg, IDC_SI_RESULTS), LB_GETCOUNT, 0, 0)); }
void SelectLine(HWND hDlg, int nItem) {
    SendMessageA(Item(hDlg, IDC_SI_RESULTS), LB_SETCURSEL, nItem, 0);
    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDC_SI_RESULTS, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(Item(hDlg, IDC_SI_RESULTS)));
}
// A step that reads the text of the "Error" box over the dialog and closes it, then waits until
// it is gone.
std::function<bool()> CloseErrorBox(std::string* pText) {
    return [pText] {
        HWND hBox = FindThreadWindow("#32770", "Error");
        if (!hBox) return !pText->empty();
        if (pText->empty()) {
            *pText = Text(GetDlgItem(hBox, 0xFFFF));
            PostMessageA(hBox, WM_COMMAND, IDOK, 0);
        }
        return false;
    };
}
int WindowHeight(HWND h) {
    RECT rc;
    GetWindowRect(h, &rc);
    return rc.bottom - rc.top;
}

class SymbolInput : public ::testing::Test {
protected:
    void SetUp() override {
        InstallFrameQuoteHostSymbol();
        g_Host.bFreeWindows = false;
        SetAccountFeatureSwitches(0);
        EnteredSymbol[0] = 0;
        lstrcpyA(CurrentMarketSuffix, ".US1");
        lstrcpyA(LastMarketSuffix, ".US1");
        SymbolSourceWord = 0;
    }
    // Runs the dialog with the steps; a step answers false to be tried again on the next tick.
    int Run(CSymbolInputDlg& dlg, std::vector<std::function<bool()>> steps) {
        ModalScript script;
        for (auto& s : steps) script.Add(s);
        int r = dlg.DoModal();
        EXPECT_TRUE(script.Finished());
        EXPECT_FALSE(script.GaveUp()) << (script.Notes.empty() ? "" : script.Notes.back());
        return r;
    }
    // Opens, types the symbol, picks the market entry and presses OK.
    int Accept(const std::string& symbol, int nMarket) {
        CSymbolInputDlg dlg(nullptr);
        return Run(dlg, {[&] {
            HWND h = Dialog();
            if (!h) return false;
            if (nMarket >= 0) ChooseMarket(h, nMarket);
            PostText(Item(h, IDC_SI_SYMBOL), symbol);
            PostClick(h, IDOK);
            return true;
        }});
    }
    InstallDir dir;
};

TEST_F(SymbolInput, SuffixOfTheChosenMarket) {
    ASSERT_TRUE(dir.Write("wsym1.tab", kMarkets));
    struct Case {
        const char* pszTyped;
        int nMarket;
        const char* pszEntered;
        const char* pszCurrent;
    };
    const Case cases[] = {
        {"ibm", 0, "IBM", ".US1"},
        {"ibm", 1, "IBM.TO1", ".TO1"},
        {"ibm", 2, "IBM.TO1", ".TO1"},   // .BB0 keeps the last suffix and appends it
        {"msft", 0, "MSFT", ".US1"},
        {"ibm", 2, "IBM", ".US1"},       // ... nothing when it is .US1
    };
    for (const Case& c : cases) {
        SymbolSourceWord = 0;
        EXPECT_EQ(1, Accept(c.pszTyped, c.nMarket)) << c.pszEntered;
        EXPECT_STREQ(c.pszEntered, EnteredSymbol);
        EXPECT_STREQ(c.pszCurrent, CurrentMarketSuffix) << c.pszEntered;
        EXPECT_EQ(5, SymbolSourceWord);
    }
    EXPECT_STREQ(".US1", LastMarketSuffix);
}

TEST_F(SymbolInput, MarketsLabelAndEmptyOk) {
    ASSERT_TRUE(dir.Write("wsym1.tab", kMarkets + std::string(100, 'L') + "\n.PP0,no line feed"));
    CSymbolInputDlg dlg(nullptr);
    std::string label;
    int nEntries = 0, nHeight = 0, nLongest = 0;
    lstrcpyA(EnteredSymbol, "OLD");
    HWND hReceiver = nullptr;
    EXPECT_EQ(1, Run(dlg, {[&] {
        HWND h = Dialog();
        if (!h) return false;
        label = Text(Item(h, IDC_SI_SEARCHMARKET));
        nEntries = static_cast<int>(SendMessageA(Item(h, IDC_SI_MARKET), CB_GETCOUNT, 0, 0));
        nLongest = static_cast<int>(SendMessageA(Item(h, IDC_SI_MARKET), CB_GETLBTEXTLEN, 3, 0));
        nHeight = WindowHeight(h);
        hReceiver = g_hSymbolInputList == h ? h : nullptr;
        PostClick(h, IDOK);
        return true;
    }}));
    EXPECT_EQ("Search Exchange: .US1,US Stocks", label);
    EXPECT_EQ(4, nEntries);   // the last line has no line feed
    EXPECT_EQ(79, nLongest);  // a longer entry is cut
    EXPECT_EQ(kSymbolInputCollapsedHeight, nHeight);
    EXPECT_NE(nullptr, hReceiver);
    EXPECT_EQ(nullptr, g_hSymbolInputList);
    EXPECT_STREQ("", EnteredSymbol);
    EXPECT_EQ(0, SymbolSourceWord);
    // The frame's symbol commands ask through RunSymbolInput: nothing chosen, nothing opened.
    char sz[32] = "x";
    ModalScript script;
    script.Add([] {
        HWND h = Dialog();
        if (!h) return false;
        PostClick(h, IDOK);
        return true;
    });
    EXPECT_FALSE(RunSymbolInput(nullptr, sz, sizeof sz));
    EXPECT_STREQ("", sz);
}

TEST_F(SymbolInput, RunSymbolInputGivesTheSymbol) {
    ASSERT_TRUE(dir.Write("wsym1.tab", kMarkets));
    char sz[32] = "";
    ModalScript script;
    script.Add([] {
        HWND h = Dialog();
        if (!h) return false;
        ChooseMarket(h, 1);
        PostText(Item(h, IDC_SI_SYMBOL), "bce");
        PostClick(h, IDOK);
        return true;
    });
    EXPECT_TRUE(RunSymbolInput(nullptr, sz, sizeof sz));
    EXPECT_STREQ("BCE.TO1", sz);
}

TEST_F(SymbolInput, WithoutMarketFile) {
    std::string label, box;
    CSymbolInputDlg dlg(nullptr);
    EXPECT_EQ(1, Run(dlg, {[&] {
        HWND h = Dialog();
        if (!h) return false;
        label = Text(Item(h, IDC_SI_SEARCHMARKET));
        PostClick(h, IDC_SI_DEFAULT);
        return true;
    }, CloseErrorBox(&box), [&] {
        if (!Dialog()) return false;
        PostText(Item(Dialog(), IDC_SI_SYMBOL), "ibm");
        PostClick(Dialog(), IDOK);
        return true;
    }}));
    EXPECT_EQ("Search Exchange: UNKNOWN", label);
    EXPECT_EQ("Error Saving Default Exchange", box);
    EXPECT_STREQ("IBM", EnteredSymbol);
    EXPECT_STREQ(".US1", CurrentMarketSuffix);
    EXPECT_STREQ(".US1", LastMarketSuffix);
    EXPECT_FALSE(dir.Exists("wsym1.tab"));
}

TEST_F(SymbolInput, DefaultMarketOnTheThirdEntry) {
    ASSERT_TRUE(dir.Write("wsym1.tab", kMarkets));
    CSymbolInputDlg dlg(nullptr);
    EXPECT_EQ(2, Run(dlg, {[&] {
        HWND h = Dialog();
        if (!h) return false;
        ChooseMarket(h, 2);
        PostClick(h, IDC_SI_DEFAULT);
        PostClick(h, IDCANCEL);
        return true;
    }}));
    EXPECT_EQ(".BB0,Baskets\n.US1,US Stocks\n.TO1,Toronto\n", dir.Read("wsym1.tab"));
    EXPECT_FALSE(dir.Exists("wsym1.tab.tmp"));
}

TEST_F(SymbolInput, SpreadSearchByPermission) {
    ASSERT_TRUE(dir.Write("wsym1.tab", kMarkets));
    struct Case {
        unsigned uPermissions;
        int nOffered;
        bool bEnabled;
    };
    const Case cases[] = {{0x400000, 1, true}, {0, 1, false}, {0x400000, 0, false}};
    for (const Case& c : cases) {
        SetAccountFeatureSwitches(c.uPermissions);
        CSymbolInputDlg dlg(nullptr);
        dlg.m_nSpreadSearch = c.nOffered;
        bool bEnabled = false;
        int nAfterInit = -1;
        EXPECT_EQ(2, Run(dlg, {[&] {
            HWND h = Dialog();
            if (!h) return false;
            bEnabled = IsWindowEnabled(Item(h, IDC_SI_SPREAD)) != 0;
            nAfterInit = dlg.m_nSpreadSearch;
            PostText(Item(h, IDC_SI_SYMBOL), "ibm");
            // A disabled button is clicked by no user; the test sends its command only when on.
            PostClick(h, bEnabled ? IDC_SI_SPREAD : IDCANCEL);
            return true;
        }}));
        EXPECT_EQ(c.bEnabled, bEnabled) << c.uPermissions << " " << c.nOffered;
        EXPECT_EQ(c.bEnabled ? 1 : 0, nAfterInit);
        EXPECT_EQ(c.bEnabled ? 1 : 0, dlg.m_nSpreadSearch);
        EXPECT_STREQ(c.bEnabled ? "IBM" : "", dlg.m_szSymbol);
        EXPECT_STREQ("", EnteredSymbol);
    }
}

TEST_F(SymbolInput, RefusedUnderAModalWindow) {
    HWND hModal = CreateWindowExA(0, "STATIC", "modal", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    g_Host.bFreeWindows = true;
    SetModalWindow(hModal);
    CSymbolInputDlg dlg(nullptr);
    EXPECT_EQ(-1, dlg.DoModal());
    EXPECT_EQ(nullptr, Dialog());
    SetModalWindow(nullptr);
    // Free of the modal window, the dialog runs above the free-floating views.
    ASSERT_TRUE(dir.Write("wsym1.tab", kMarkets));
    LONG_PTR nExStyle = 0;
    EXPECT_EQ(2, Run(dlg, {[&] {
        HWND h = Dialog();
        if (!h) return false;
        nExStyle = GetWindowLongPtrA(h, GWL_EXSTYLE);
        PostClick(h, IDCANCEL);
        return true;
    }}));
    EXPECT_TRUE(nExStyle & WS_EX_TOPMOST);
    g_Host.bFreeWindows = false;
    DestroyWindow(hModal);
}

TEST_F(SymbolInput, SymbolTooLongForTheExchange) {
    ASSERT_TRUE(dir.Write("wsym1.tab", kMarkets));
    const std::string fits(31, 'A'), over(28, 'B');
    // 31 characters fit on .US1 (no suffix); 28 and ".TO1" do not.
    EXPECT_EQ(1, Accept(fits, 0));
    EXPECT_EQ(fits, EnteredSymbol);
    CSymbolInputDlg dlg(nullptr);
    std::string box, left;
    EXPECT_EQ(2, Run(dlg, {[&] {
        HWND h = Dialog();
        if (!h) return false;
        ChooseMarket(h, 1);
        PostText(Item(h, IDC_SI_SYMBOL), over);
        PostClick(h, IDOK);
        return true;
    }, CloseErrorBox(&box), [&] {
        if (!Dialog()) return false;
        left = Text(Item(Dialog(), IDC_SI_SYMBOL));
        PostClick(Dialog(), IDCANCEL);
        return true;
    }}));
    EXPECT_EQ("Symbol too long for this exchange.", box);
    EXPECT_EQ(over, left);               // the dialog stayed open with the symbol
    EXPECT_EQ(fits, EnteredSymbol);      // nothing accepted, the suffix unchanged
    EXPECT_STREQ(".US1", CurrentMarketSuffix);
    EXPECT_STREQ(".US1", LastMarketSuffix);
}

// The search over a real feed slot: request 14 at the peer, its message 43 lines through the
// frame's handler into the running dialog's list.
class SymbolSearch : public SymbolInput {
protected:
    void SetUp() override {
        SymbolInput::SetUp();
        ASSERT_NE(0, PeerPort("control")) << "the server peer is not running (" << PeerDir() << ")";
        StartFrameLinks(peer_);
        ASSERT_EQ("", ConnectPlainSlotOnce(*peer_, 0));
        peer_->Do("answer plain off");
        ASSERT_TRUE(peer_->Ok("fclear plain"));
        ASSERT_TRUE(dir.Write("wsym1.tab", kMarkets));
    }
    void TearDown() override { DrainQuoteQueue(); }
    // One tick of the socket layer and the quote pump, then the condition.
    static bool Pumped(const std::function<bool()>& pred) {
        WsPollTick();
        PumpQuoteMessages();
        return pred();
    }
    std::unique_ptr<PeerControl> peer_;
};

TEST_F(SymbolSearch, BySymbolListsTheLinesAndTakesOne) {
    CSymbolInputDlg dlg(nullptr);
    int nShownHeight = 0;
    std::string button, label, first, second, taken;
    bool bOpenAfterSearch = false;
    Pixels list;
    EXPECT_EQ(1, Run(dlg, {[&] {
        HWND h = Dialog();
        if (!h) return false;
        PostClick(h, IDC_SI_LOOKUP);
        return true;
    }, [&] {
        HWND h = Dialog();
        nShownHeight = WindowHeight(h);
        button = Text(Item(h, IDC_SI_LOOKUP));
        PostClick(h, IDC_SI_BYSYMBOL);
        PostText(Item(h, IDC_SI_SEARCHTEXT), "int");
        PostClick(h, IDOK);   // no symbol yet: OK searches
        return true;
    }, [&] {
        HWND h = Dialog();
        if (!Pumped([&] { return ListCount(h) == 2; })) return false;
        bOpenAfterSearch = IsWindow(h) != 0;
        label = Text(Item(h, IDC_SI_SEARCHLABEL));
        first = ListLine(h, 0);
        second = ListLine(h, 1);
        SelectLine(h, 1);
        taken = Text(Item(h, IDC_SI_SYMBOL));
        list = CaptureClient(Item(h, IDC_SI_RESULTS));
        ShotIfAsked(h, "symbol_input_search");
        PostClick(h, IDOK);
        return true;
    }}));
    // Items of 16 pixels: the first white, the selected second grey, text in black in the
    // columns of the symbol (35) and the description (135).
    ASSERT_FALSE(list.Empty());
    const COLORREF kGrey = RGB(0xC8, 0xC8, 0xC8), kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255);
    EXPECT_EQ(0, list.Count(kGrey, 0, 0, list.width, 16));
    EXPECT_GT(list.Count(kWhite, 0, 0, list.width, 16), list.width * 8);
    EXPECT_GT(list.Count(kGrey, 0, 16, list.width, 32), list.width * 8);
    EXPECT_GT(list.Count(kBlack, 35, 16, 100, 32), 10);
    EXPECT_GT(list.Count(kBlack, 135, 16, 220, 32), 10);
    EXPECT_EQ(0, list.Count(kBlack, 100, 16, 134, 32));
    EXPECT_EQ(kSymbolInputCollapsedHeight + kSymbolInputLookupHeight, nShownHeight);
    EXPECT_EQ("Search  <<", button);
    EXPECT_EQ("Enter Partial Symbol", label);
    EXPECT_TRUE(bOpenAfterSearch);
    // The frame's line: number and kind letter, the symbol, blanks to column 23, the description.
    EXPECT_EQ("01SINTC" + std::string(16, ' ') + "INTEL CORP", first);
    EXPECT_EQ("02SINTU" + std::string(16, ' ') + "INTUIT INC", second);
    EXPECT_EQ("INTU", taken);
    EXPECT_STREQ("INTU", EnteredSymbol);
    EXPECT_STREQ(second.c_str(), dlg.m_szLastResult);
    // Request 14: the text at 4, the market code at 84, the kind at 104 (the body starts at 4).
    std::string want(128, '\0');
    want.replace(0, 3, "INT");
    want.replace(80, 4, ".US1");
    want[100] = 2;
    EXPECT_EQ("OK " + Hex(want), peer_->Do("last plain 14"));
}

TEST_F(SymbolSearch, ByCompanyNameUpToTheLimit) {
    CSymbolInputDlg dlg(nullptr);
    std::string limit, afterLimit, afterIbm;
    EXPECT_EQ(2, Run(dlg, {[&] {
        HWND h = Dialog();
        if (!h) return false;
        ChooseMarket(h, 1);
        PostClick(h, IDC_SI_LOOKUP);
        PostText(Item(h, IDC_SI_SEARCHTEXT), "i");
        PostClick(h, IDC_SI_SEARCH);
        return true;
    }, [&] {
        HWND h = Dialog();
        if (!Pumped([&] { return ListCount(h) == 7; })) return false;
        limit = ListLine(h, 6);
        SelectLine(h, 0);
        afterIbm = Text(Item(h, IDC_SI_SYMBOL));
        SelectLine(h, 6);
        afterLimit = Text(Item(h, IDC_SI_SYMBOL));
        // A second search empties the list first.
        SetWindowTextA(Item(h, IDC_SI_SEARCHTEXT), "business");
        PostClick(h, IDC_SI_SEARCH);
        return true;
    }, [&] {
        HWND h = Dialog();
        if (!Pumped([&] { return ListCount(h) == 1 && ListLine(h, 0).find("IBM ") == 3; })) return false;
        PostClick(h, IDCANCEL);
        return true;
    }}));
    EXPECT_EQ("00 Result list's limit exceeded.Narrow your search", limit);
    EXPECT_EQ("IBM", afterIbm);
    EXPECT_EQ("", afterLimit);
    std::string want(128, '\0');
    want.replace(0, 8, "BUSINESS");
    want.replace(80, 4, ".TO1");
    want[100] = 1;
    EXPECT_EQ("OK " + Hex(want), peer_->Do("last plain 14"));
    EXPECT_EQ(nullptr, g_hSymbolInputList);
}

} // namespace
