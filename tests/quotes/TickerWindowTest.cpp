// The Ticker window on the quote desktop: a Traditional ticker's tape lines from the feed's
// watchers, a NYSE Tape ticker's header and board rows, the record saved at close, a font from
// the control bar kept after reopening, "Save as Default" for the next new ticker.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "QuoteTestHost.h"
#include "support/ModalScript.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "frame/FrameNeighbours.h"
#include "links/LinkNeighbours.h"
#include "toolkit/ColorSetup.h"
#include "quotes/TickerWindow.h"
#include "support/WinTest.h"
#include "toolkit/ToolkitHost.h"

namespace {

tdViewSettingsRec s_pending;

class TickerWindow : public kdtest::QuoteDesktop {
protected:
    void SetUp() override {
        QuoteDesktop::SetUp();
        // The base SetUp runs first. The hook returns the address of a static record, so it stays
        // valid after the call.
        g_Host.pfnTickerPendingSettings = [] { return &s_pending; };
    }
    HWND Open(const char* pszName, int nStyle) {
        // Cleared each time so that nothing from an earlier Open leaks into this window.
        s_pending = tdViewSettingsRec{};
        strcpy(s_pending.szName, pszName);
        // The style goes in as a raw int at byte 112, so this line depends on the layout of
        // tdViewSettingsRec. In these tests 0 gives the line tape and 1 the board.
        memcpy(reinterpret_cast<BYTE*>(&s_pending) + 112, &nStyle, sizeof nStyle);
        HWND h = OpenTicker(g_hMDIClient, 0);
        kdtest::PumpPending();
        return h;
    }
    void Close(HWND h) {
        // An MDI child is closed through its client window, not with DestroyWindow, so that the
        // client can keep its own records straight.
        SendMessageA(g_hMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(h), 0);
        kdtest::PumpPending();
    }
    // Gives the symbol's index in QBuf; the tests take a value above 0 as valid. The symbol is
    // copied to a writable buffer and must be shorter than 32 characters.
    static int Index(const char* pszSymbol) {
        char sz[32];
        strcpy(sz, pszSymbol);
        return SubscribeSymbol(sz);
    }
    // A trade of the symbol as the feed reports it to the watchers.
    static void Trade(int n, float fPrice, int nSize, const char* pszExchange) {
        // Keeps the old price before the next line overwrites it.
        QBuf[n].fPrevLast = QBuf[n].fLast;
        QBuf[n].fLast = fPrice;
        QBuf[n].fLastsize = static_cast<float>(nSize);
        // The event has to be complete before the notify call below, which itself passes just the
        // index and two zeros.
        g_FeedEvent.nState = FEV_TRADE;
        g_FeedEvent.fPrice = fPrice;
        g_FeedEvent.nSize = nSize;
        strcpy(g_FeedEvent.szExchange, pszExchange);
        NotifyLevel2Watchers(n, 0, 0);
    }
};

TEST_F(TickerWindow, ATraditionalTickerDrawsATapeLinePerTrade) {
    ASSERT_TRUE(m_dir->Write("TAPE.tic", "IBM\nMSFT\n"));
    HWND h = Open("TAPE", 0);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(kdtest::Text(h), "Ticker-TAPE");
    TickerState* t = TickerStateOf(h);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->settings.nStyle, 0);
    EXPECT_EQ(t->settings.bUntouched, 1);
    int n = Index("IBM");
    ASSERT_GT(n, 0);
    // A negative result means no such watcher. The last argument is the symbol's place in the
    // ticker, counted from 1: 1 for IBM here, 3 for AAPL behind IBM and MSFT in the Edit Data
    // test.
    EXPECT_GE(FindLevel2Watcher(n, TickerQuoteCallback, reinterpret_cast<intptr_t>(h), 1, n, 1), 0);
    QBuf[n].fLast = 10;
    Trade(n, 10.5f, 300, "NAS");
    // Exactly one line also shows that opening the window drew none by itself.
    ASSERT_EQ(t->nHistory, 1);
    EXPECT_STREQ(t->aLines[0].tape.szSymbol, "IBM");
    EXPECT_STREQ(t->aLines[0].tape.szKind, "T");
    EXPECT_STREQ(t->aLines[0].tape.szPrice, "10.50");
    TapeState st;
    ASSERT_TRUE(GetTapeState(t->pTape, &st));
    EXPECT_EQ(st.nFilled, 1);
    EXPECT_EQ(TapeCellText(t->pTape, st.nNewest, 2), "10.50");
    // A feed reconnect reloads the symbol file.
    ASSERT_TRUE(m_dir->Write("TAPE.tic", "AAPL\n"));
    // Called directly in place of a reconnect. Loading replaces the list: AAPL gains a watcher and
    // IBM loses its own.
    LoadTickerSymbols(h, "TAPE");
    int nApple = Index("AAPL");
    EXPECT_GE(FindLevel2Watcher(nApple, TickerQuoteCallback, reinterpret_cast<intptr_t>(h), 1, nApple, 1), 0);
    EXPECT_LT(FindLevel2Watcher(n, TickerQuoteCallback, reinterpret_cast<intptr_t>(h), 1, n, 1), 0);
    // Closed: the record is in TAPE.WAF; the watchers are gone.
    Close(h);
    // The window is gone by now; its handle serves merely as a key for the search.
    EXPECT_LT(FindLevel2Watcher(nApple, TickerQuoteCallback, reinterpret_cast<intptr_t>(h), 1, nApple, 1), 0);
    EXPECT_TRUE(m_dir->Exists("TAPE.WAF"));
    EXPECT_TRUE(ReadTickerRecordFile("TAPE.WAF")) << "never changed by the user: the name may be reused";
}

TEST_F(TickerWindow, ANyseTapeTickerShowsItsBoard) {
    ASSERT_TRUE(m_dir->Write("BOARD.tic", "IBM\nMSFT\n"));
    int n = Index("MSFT");
    ASSERT_GT(n, 0);
    // Set before Open, because the board fills its rows from QBuf as the window opens.
    QBuf[n].fLast = 20;
    QBuf[n].fPrev = 19;
    HWND h = Open("BOARD", 1);
    ASSERT_NE(h, nullptr);
    TickerState* t = TickerStateOf(h);
    ASSERT_NE(t, nullptr);
    // Row 0 is the header, so MSFT, second in the file, stands in row 2.
    EXPECT_STREQ(t->aLines[0].board.szSymbol, "Symbol");
    EXPECT_STREQ(t->aLines[0].board.trades[0].szPrice, "TrdNSz1");
    EXPECT_STREQ(t->aLines[2].board.szSymbol, "MSFT");
    EXPECT_STREQ(t->aLines[2].board.szLast, "20.00");
    EXPECT_EQ(TapeCellText(t->pTape, 2, 0), "MSFT");
    TapeState st;
    ASSERT_TRUE(GetTapeState(t->pTape, &st));
    EXPECT_TRUE(st.bBoard);
    Trade(n, 21, 500, "NAS");
    EXPECT_STREQ(t->aLines[2].board.szLast, "21.00");
    // The net change is taken from fPrev: 21 - 19 = 2.00. Against the last price of 20 it would be
    // 1.00.
    EXPECT_STREQ(t->aLines[2].board.szNet, "2.00");
    EXPECT_EQ(TapeCellText(t->pTape, 2, 1), "21.00");
    Close(h);
}

TEST_F(TickerWindow, AFontFromTheControlBarIsKeptAfterReopening) {
    HWND h = Open("FONT", 0);
    ASSERT_NE(h, nullptr);
    LOGFONTA lf{};
    lf.lfHeight = -14;
    lf.lfWeight = 700;
    strcpy(lf.lfFaceName, "Arial");
    // A pointer to a local is fine here because SendMessage returns after the message has been
    // handled.
    SendMessageA(h, UM_TICKER_FONT, 0, reinterpret_cast<LPARAM>(&lf));
    Close(h);
    EXPECT_FALSE(ReadTickerRecordFile("FONT.WAF")) << "changed by the user";
    h = Open("FONT", 0);
    ASSERT_NE(h, nullptr);
    // Fetched again, since the earlier state belonged to the closed window.
    TickerState* t = TickerStateOf(h);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->params.szFace, "Arial");
    EXPECT_EQ(t->params.nFontHeight, -14);
    // The weight of 700 comes back as a plain bold flag.
    EXPECT_EQ(t->params.nBold, 1);
    // "Save as Default": a new ticker takes its colours and font, with the style chosen for it.
    t->params.aText[0] = RGB(1, 2, 3);
    // Saves from the window's live state, so the colour poked in just above goes into the
    // defaults.
    SendMessageA(h, WM_COMMAND, CMD_TICKER_SAVEDEFAULT, 0);
    Close(h);
    h = Open("NEWONE", 1);
    ASSERT_NE(h, nullptr);
    t = TickerStateOf(h);
    EXPECT_EQ(t->params.aText[0], RGB(1, 2, 3));
    EXPECT_STREQ(t->params.szFace, "Arial");
    EXPECT_EQ(t->settings.nStyle, 1);
    // "Restore System Defaults": colours and font only.
    t->settings.bShowMMs = 1;
    SendMessageA(h, WM_COMMAND, CMD_TICKER_RESTORE, 0);
    // Restore goes back to the built-in values, not to the saved defaults, which still hold RGB(1,
    // 2, 3) at this point.
    EXPECT_EQ(t->params.aText[0], 0u);
    EXPECT_EQ(t->params.nFontHeight, -10);
    EXPECT_EQ(t->settings.bShowMMs, 1);
    Close(h);
}

TEST_F(TickerWindow, PreferencesEditTheFiltersAndTheExclusionList) {
    HWND h = Open("OPTS", 0);
    ASSERT_NE(h, nullptr);
    TickerState* t = TickerStateOf(h);
    ASSERT_NE(t, nullptr);
    // Primed directly, so that the dialog opens with High/Low on and one click turns it off.
    t->settings.bShowHighLow = 1;
    t->settings.nHighLowValue = 1;
    t->settings.fHighLimit = 5;
    t->settings.fGainThreshold = 0.5f;
    kdtest::ModalScript script;
    script.Add([&script] {
        HWND d = kdtest::FindThreadWindow(nullptr, "Ticker Options");
        // A false result means the dialog is not up yet and the step has to be tried again.
        if (!d || !IsWindowVisible(d)) return false;
        script.Notes.push_back(IsWindowEnabled(GetDlgItem(d, 7208)) ? "size enabled" : "size disabled");
        script.Notes.push_back(IsWindowVisible(GetDlgItem(d, 7206)) ? "centre shown" : "centre hidden");
        script.Notes.push_back(kdtest::Text(GetDlgItem(d, 6859)));
        SetDlgItemTextA(d, 6859, " isl , ARCA,,Instinet ");
        SendMessageA(GetDlgItem(d, 6852), BM_CLICK, 0, 0);   // Show High/Low off
        // Posted, not sent, so that this step can return before the dialog closes.
        PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d, IDOK)));
        return true;
    });
    SendMessageA(h, WM_COMMAND, CMD_TICKER_PREFS, 0);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(script.Notes, (std::vector<std::string>{"size disabled", "centre hidden",
                                                      "ISL, ARC, INCA, MKXT, Isla, Arca, Redi, _, BTRD, Inst"}));
    // Blanks around ids and the empty entry are dropped and "Instinet" is cut to four letters, but
    // the case is kept as typed.
    EXPECT_STREQ(t->settings.szMMList, ",isl,ARCA,Inst,");
    EXPECT_EQ(ShownMMList(t->settings.szMMList), "isl, ARCA, Inst");
    EXPECT_EQ(t->settings.bShowHighLow, 0);
    // Turning High/Low off clears its value and limit as well.
    EXPECT_EQ(t->settings.nHighLowValue, 0);
    EXPECT_EQ(t->settings.fHighLimit, 0.0f);
    EXPECT_EQ(t->settings.fGainThreshold, 0.5f) << "the thresholds stay";
    EXPECT_EQ(t->settings.bUntouched, 0);
    Close(h);
}

TEST_F(TickerWindow, EditDataTakesTypedSymbolsOnceAndWritesTheSymbolFile) {
    HWND h = Open("EDIT", 0);
    ASSERT_NE(h, nullptr);
    // Written after the window opened, so the count of 1 noted below shows that the dialog reads
    // the file itself.
    ASSERT_TRUE(m_dir->Write("EDIT.tic", "IBM\n"));
    kdtest::ModalScript script;
    script.Add([&script] {
        HWND d = kdtest::FindThreadWindow(nullptr, "Ticker Setup");
        if (!d || !IsWindowVisible(d)) return false;
        HWND hList = GetDlgItem(d, 6845);
        script.Notes.push_back(std::to_string(SendMessageA(hList, LB_GETCOUNT, 0, 0)));
        HWND hInput = GetDlgItem(d, 6841);
        for (const char* psz : {"msft", "msft", "aapl"}) {
            SetWindowTextA(hInput, psz);
            // With the focus in the input box, OK adds the typed symbol instead of closing the
            // dialog, so the focus is set again each time round.
            SetFocus(hInput);
            SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
        script.Notes.push_back(std::to_string(SendMessageA(hList, LB_GETCOUNT, 0, 0)));
        // Moving the focus off the input box makes the next OK close the dialog.
        SetFocus(GetDlgItem(d, IDOK));
        PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d, IDOK)));
        return true;
    });
    SendMessageA(h, WM_COMMAND, CMD_TICKER_EDITDATA, 0);
    EXPECT_TRUE(script.Finished());
    // One symbol from the file plus two new ones; the second "msft" is not added again.
    EXPECT_EQ(script.Notes, (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(m_dir->Read("EDIT.tic"), "IBM\nMSFT\nAAPL\n");
    int n = Index("AAPL");
    EXPECT_GE(FindLevel2Watcher(n, TickerQuoteCallback, reinterpret_cast<intptr_t>(h), 1, n, 3), 0);
    EXPECT_EQ(TickerStateOf(h)->settings.bUntouched, 0);
    Close(h);
}

TEST_F(TickerWindow, OpenPositionsInTickerSetupListTheAccountsPositions) {
    // The login account's portfolio page file: "V02" open-position rows, the symbol at 0.
    std::string eqa("V02\0", 4);
    // The file is the 4-byte tag, this block, three ints, 80 zero bytes and then rows of 264
    // bytes. The 2 in the header matches the two rows written below.
    tdViewParamsRec block{};
    block.wVersion = 788;
    eqa.append(reinterpret_cast<const char*>(&block), sizeof block);
    int32_t header[3] = {0, 0, 2};
    eqa.append(reinterpret_cast<const char*>(header), sizeof header);
    eqa.append(80, '\0');
    for (const char* psz : {"IBM", "QQQ"}) {
        std::string rec(264, '\0');
        // Replaces as many zeros as the symbol has letters, so the row stays 264 bytes long and
        // the symbol ends in a null.
        rec.replace(0, strlen(psz), psz);
        eqa += rec;
    }
    ASSERT_TRUE(m_dir->Write("ACCT1.eqa", eqa));
    // The account "acct1" finds "ACCT1.eqa" because Windows file names ignore case.
    SetLoginIdentity("trader1", "DEMO1", "acct1");
    ASSERT_TRUE(m_dir->Write("POS.tic", "MSFT\n"));
    HWND h = Open("POS", 0);
    ASSERT_NE(h, nullptr);
    kdtest::ModalScript script;
    // Builds a script step. The flag is captured by value because the parameter is gone by the
    // time the step runs.
    auto step = [&script](bool bChoose) {
        return [&script, bChoose] {
            HWND d = kdtest::FindThreadWindow(nullptr, "Ticker Setup");
            if (!d || !IsWindowVisible(d)) return false;
            if (bChoose) {
                // CheckRadioButton only moves the mark and sends no click, so the click
                // notification is sent by hand on the next line.
                CheckRadioButton(d, 6839, 6840, 6839);
                SendMessageA(d, WM_COMMAND, MAKEWPARAM(6839, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d, 6839)));
            }
            HWND hList = GetDlgItem(d, 6845);
            std::string items;
            for (int i = 0, n = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0)); i < n; ++i) {
                char sz[64] = "";
                SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(sz));
                items += std::string(sz) + ",";
            }
            script.Notes.push_back(items + (IsWindowEnabled(GetDlgItem(d, 6841)) ? " input" : " no input"));
            PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d, IDOK)));
            return true;
        };
    };
    script.Add(step(true));
    SendMessageA(h, WM_COMMAND, CMD_TICKER_EDITDATA, 0);
    // Opened again, the dialog starts on the open positions.
    script.Add(step(false));
    SendMessageA(h, WM_COMMAND, CMD_TICKER_EDITDATA, 0);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(script.Notes, (std::vector<std::string>{"IBM,QQQ, no input", "IBM,QQQ, no input"}));
    // The positions replace the earlier "MSFT" instead of being added to it.
    EXPECT_EQ(m_dir->Read("POS.tic"), "IBM\nQQQ\n");
    int n = Index("QQQ");
    EXPECT_GE(FindLevel2Watcher(n, TickerQuoteCallback, reinterpret_cast<intptr_t>(h), 1, n, 2), 0);
    Close(h);
    // The identity is shared state and would otherwise carry over to later tests.
    SetLoginIdentity("", "", "");
}

} // namespace

namespace {
tdColorSetupRec s_colorRequest;
// Answers in place of the colour dialog: it keeps the request for the test to inspect, changes one
// colour and returns 1 for OK. A return of 0 means cancelled.
int AnswerTickerColors(int, HWND, tdColorSetupRec* p) {
    s_colorRequest = *p;
    p->pParams->aText[4] = RGB(1, 2, 3); // "Up" changed
    return 1;
}
// At namespace scope because the hook below is a lambda without captures.
std::vector<HWND> s_menusCleared;
} // namespace

// Setup Colors (the menu item and the control bar's message) edits the window's colours through
// the colour dialogs over "wfcolors.tab"; a firm installation's free-floating ticker starts
// without its menu.
TEST_F(TickerWindow, SetupColorsEditsTheWindowsColoursAndAFirmTickerStartsWithoutItsMenu) {
    ASSERT_TRUE(m_dir->Write("TAPE.tic", "IBM\n"));
    HWND h = Open("TAPE", 0);
    ASSERT_NE(h, nullptr);
    TickerState* t = TickerStateOf(h);
    ASSERT_NE(t, nullptr);
    SetColorSetupStandIn(AnswerTickerColors);
    SendMessageA(h, WM_COMMAND, CMD_TICKER_COLORS, 0);
    SetColorSetupStandIn(nullptr);
    EXPECT_STREQ(s_colorRequest.szCaption, "Ticker: Setup Colors");
    EXPECT_STREQ(s_colorRequest.szItemFile, "wfcolors.tab");
    EXPECT_EQ(t->params.aText[4], RGB(1, 2, 3));
    EXPECT_EQ(t->settings.bUntouched, 0);
    // Cancelled: nothing changes.
    SetColorSetupStandIn([](int, HWND, tdColorSetupRec* p) { p->pParams->aText[4] = 0; return 0; });
    SendMessageA(h, UM_TICKER_SETUPCOLORS, 0, 0);
    SetColorSetupStandIn(nullptr);
    EXPECT_EQ(t->params.aText[4], RGB(1, 2, 3));
    Close(h);

    const ToolkitHost saved = g_Host;
    g_Host.bFreeWindows = true;
    g_Host.nInstallType = 3;
    g_Host.pfnClearMenuShown = [](HWND hView) { s_menusCleared.push_back(hView); };
    HWND hFirm = Open("TAPE", 0);
    // Exactly one entry: the hook ran once while the window opened, with that window's handle.
    EXPECT_EQ(s_menusCleared, std::vector<HWND>{hFirm});
    g_Host.nInstallType = saved.nInstallType;
    g_Host.bFreeWindows = saved.bFreeWindows;
    g_Host.pfnClearMenuShown = saved.pfnClearMenuShown;
    // A free-floating window is no MDI child, so it is destroyed directly instead of through
    // Close.
    if (IsWindow(hFirm)) DestroyWindow(hFirm);
    kdtest::PumpPending();
}
