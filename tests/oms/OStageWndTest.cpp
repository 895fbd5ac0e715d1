// The OMS Staging window on the session dialled to the server peer: rows by status, the staging
// alert with its sound, the ticket's checks and texts, and the staging messages as the peer
// decodes them.
#include <string>
#include <vector>

#include "OActiveFixture.h"
#include "links/ConPort.h"
#include "links/LinkNeighbours.h"
#include "oms/OActiveInternal.h"
#include "oms/OStageSettings.h"
#include "oms/OStageWnd.h"
#include "WinTblRec.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "oms/OmsAlertDlg.h"
#include "oms/OmsRequests.h"
#include "oms/OmsWindows.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "toolkit/ColorSetup.h"
#include "toolkit/DragDrop.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"

namespace omstest {
namespace {

std::vector<std::string> s_sounds;
void CatchSound(const char* pszFile) { s_sounds.push_back(pszFile ? pszFile : "<beep>"); }

class OStageWndTest : public OmsCommandTest {
protected:
    void SetUp() override {
        OmsCommandTest::SetUp();
        if (HasFatalFailure()) return;
        s_sounds.clear();
        SetOmsAlertSoundHook(CatchSound);
    }
    void TearDown() override {
        if (HWND h = FindOStageWnd()) DestroyWindow(h);
        SetOmsAlertSoundHook(nullptr);
        OActiveWndTest::TearDown();
    }
    HWND OpenStage() {
        HWND h = OpenOStageWnd(nullptr, 401, nullptr);
        EXPECT_NE(nullptr, h);
        return h;
    }
    COmsOrder* Set(uint32_t h, char cStatus, char cCancel, const char* pszTrader = nullptr, uint16_t wKind = 0) {
        COmsOrder* o = Node<COmsOrder>(h, OMS_KIND_ORDER);
        if (!o) return nullptr;
        o->Executed.cStatus = cStatus;
        o->Executed.cCancelStatus = cCancel;
        o->Terms.wKind = wKind;
        snprintf(o->Terms.szSymbol, sizeof o->Terms.szSymbol, "XYZ");
        if (pszTrader) snprintf(o->Handling.szTrader, sizeof o->Handling.szTrader, "%s", pszTrader);
        RunOmsUpdateListeners(o);
        return o;
    }
    static std::vector<int> Numbers(tdWinTableRec* t) {
        std::vector<int> v;
        for (int i = 0, n = WtGet(t, WT_ROW_COUNT, 0, nullptr); i < n; ++i) {
            OMSREC r;
            if (WtDo(t, WT_ROW_READAT, i, &r) >= 0) v.push_back(r.iOrderNo);
        }
        return v;
    }
    void Pick(HWND h, int nTable, int nPos) {
        tdWinTableRec* t = Table(h, nTable);
        WtClearSelection(t, 0);
        tdWtCellPos pos = {0, nPos, 0};
        WtSet(t, WT_CELL_FOCUS, 0, reinterpret_cast<INT_PTR>(&pos), 0);
        WtMarkRowSelected(t, 0, WtGetRowAt(t, 0, nPos), 1);
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(nTable, WTN_FOCUSCHANGED), (LPARAM)GetDlgItem(h, nTable));
    }
    static void Choose(HWND h, int nCombo, const char* psz) {
        HWND c = GetDlgItem(h, nCombo);
        int i = (int)SendMessageA(c, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)psz);
        if (i < 0) i = (int)SendMessageA(c, CB_ADDSTRING, 0, (LPARAM)psz);
        SendMessageA(c, CB_SETCURSEL, i, 0);
    }
};

// A new unconfirmed order sounds and shows its alert; confirmed, it moves to the lower table;
// a child order never shows.
TEST_F(OStageWndTest, RowsMoveByStatusAndNewOnesAlert) {
    HWND h = OpenStage();
    ASSERT_NE(nullptr, h);
    COMSAlertDlg* pAlert = StagingAlertWnd(true);
    pAlert->SetSound();
    uint32_t hOrder = Order(m_hSection, 1234, 0, 500);
    Set(hOrder, 'A', 'A', "");
    Order(m_hSection, 1235, 1234);
    tdWinTableRec* pUnconf = Table(h, IDC_OS_UNCONF);
    tdWinTableRec* pConf = Table(h, IDC_OS_CONF);
    char szText[64] = "";
    GetWindowTextA(GetDlgItem(h, IDC_OS_UNCONF), szText, sizeof szText);
    EXPECT_STREQ("OMS Unconfirmed Orders Table", szText);
    GetWindowTextA(GetDlgItem(h, IDC_OS_CONF), szText, sizeof szText);
    EXPECT_STREQ("OMS Confirmed Orders Table", szText);
    // The order came first with status '0' and a trader: confirmed; then held without a trader.
    EXPECT_EQ(std::vector<int>{1234}, Numbers(pUnconf));
    EXPECT_TRUE(Numbers(pConf).empty());
    std::string text;
    ASSERT_GT(pAlert->GetMessageCount(), 0);
    pAlert->GetMessageText(&text, 0);
    EXPECT_EQ("  OMS Order [1234] Buy XYZ 500 Shares  ", text);
    EXPECT_EQ(std::vector<std::string>{"<beep>"}, s_sounds);

    Set(hOrder, '0', 0, "TRADER1");
    EXPECT_TRUE(Numbers(pUnconf).empty());
    EXPECT_EQ(std::vector<int>{1234}, Numbers(pConf));

    // A custom sound plays its file; with the display off the alert only sounds.
    pAlert->SetCustomSound();
    pAlert->SetSoundFile("C:\\sounds\\ding.wav");
    pAlert->ClearDisplay();
    int nBefore = pAlert->GetMessageCount();
    Set(Order(m_hSection, 1236, 0, 100), 'A', '6', "");
    EXPECT_EQ(nBefore, pAlert->GetMessageCount());
    EXPECT_EQ((std::vector<std::string>{"<beep>", "C:\\sounds\\ding.wav"}), s_sounds);

    ClearOmsWindows();
    EXPECT_TRUE(Numbers(pUnconf).empty());
    EXPECT_TRUE(Numbers(pConf).empty());
}

// An order whose parent number names no order of its section is a top-level order: it shows
// among the confirmed orders (as in OMS Active), while a child of it stays out.
TEST_F(OStageWndTest, AnOrderWithoutItsParentInTheSectionShows) {
    HWND h = OpenStage();
    ASSERT_NE(nullptr, h);
    Order(m_hSection, 1240, 9999, 300);
    Order(m_hSection, 1241, 1240);
    EXPECT_EQ(std::vector<int>{1240}, Numbers(Table(h, IDC_OS_CONF)));
    EXPECT_TRUE(Numbers(Table(h, IDC_OS_UNCONF)).empty());
}

TEST_F(OStageWndTest, TicketNamesTheMissingFieldsAndReadsItsLists) {
    HWND h = OpenStage();
    ASSERT_NE(nullptr, h);
    Click(h, IDC_OS_BUY);
    Choose(h, IDC_OS_ACCOUNT, "ACC1");
    SetDlgItemTextA(h, IDC_OS_USER, "USER1");
    OMSREC r;
    EXPECT_EQ("  Volume, Symbol.", ReadStagingTicket(h, &r, nullptr));
    SetDlgItemTextA(h, IDC_OS_VOLUME, "500");
    SetDlgItemTextA(h, IDC_OS_SYMBOL, "XYZ");
    Choose(h, IDC_OS_EXPIRATION, "Day+");
    Choose(h, IDC_OS_ORDERTYPE, "MKT");
    EXPECT_EQ("", ReadStagingTicket(h, &r, nullptr));
    EXPECT_EQ('0', r.iTimeInForce);
    EXPECT_EQ('1', r.iExpirationType);
    EXPECT_EQ('1', r.iOrderType);
    EXPECT_EQ('1', r.iAction);
    EXPECT_EQ(500, r.iQuantity);
    Click(h, IDC_OS_COVER);
    ReadStagingTicket(h, &r, nullptr);
    EXPECT_STREQ("Cover", r.szAction);
    EXPECT_EQ('2', r.iActionRestriction);
    // Volume keeps its digits, Price its digits and point.
    SetDlgItemTextA(h, IDC_OS_VOLUME, "3x0");
    SetDlgItemTextA(h, IDC_OS_PRICE, "1a2.5");
    EXPECT_EQ("30", kdtest::Text(GetDlgItem(h, IDC_OS_VOLUME)));
    EXPECT_EQ("12.5", kdtest::Text(GetDlgItem(h, IDC_OS_PRICE)));
}

// New, Save and Delete as the peer decodes them; Delete sends nothing without an order loaded;
// Edit only for a staged order (kind 8).
TEST_F(OStageWndTest, TicketSendsTheStagingMessages) {
    uint32_t hStaged = Order(m_hSection, 501, 0, 300);
    Set(hStaged, 'A', 0, "", 8);
    uint32_t hPlain = Order(m_hSection, 502, 0, 300);
    Set(hPlain, 'A', 0, "");
    HWND h = OpenStage();
    ASSERT_NE(nullptr, h);
    Click(h, IDC_OS_CLEAR); // no order loaded: the table's focus may have loaded one
    Click(h, IDC_OS_SELL);
    Choose(h, IDC_OS_ACCOUNT, "ACC1");
    SetDlgItemTextA(h, IDC_OS_USER, "USER1");
    SetDlgItemTextA(h, IDC_OS_VOLUME, "200");
    SetDlgItemTextA(h, IDC_OS_SYMBOL, "ABC");
    SetDlgItemTextA(h, IDC_OS_PRICE, "12.5");
    CheckDlgButton(h, IDC_OS_AUTOCONFIRM, BST_CHECKED);
    SentFrames().clear();
    Click(h, IDC_OS_DELETE);
    for (const Sent& f : SentFrames()) EXPECT_NE(2322, f.nType);
    Click(h, IDC_OS_NEW);
    std::string s = Peer(2321);
    EXPECT_NE(std::string::npos, s.find("quantity=200 price=12.500 symbol=ABC")) << s;
    EXPECT_NE(std::string::npos, s.find("option=1 len=1544")) << s;

    Pick(h, IDC_OS_UNCONF, 1);   // order 502: not staged here
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, IDC_OS_EDIT)));
    Pick(h, IDC_OS_UNCONF, 0);   // order 501
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, IDC_OS_EDIT)));
    Click(h, IDC_OS_EDIT);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(h, IDC_OS_SAVE)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(h, IDC_OS_NEW)));
    Click(h, IDC_OS_SELL);
    Choose(h, IDC_OS_ACCOUNT, "ACC1");
    SetDlgItemTextA(h, IDC_OS_USER, "USER1");
    SetDlgItemTextA(h, IDC_OS_VOLUME, "250");
    Click(h, IDC_OS_SAVE);
    s = Peer(2323);
    EXPECT_NE(std::string::npos, s.find("order=501 quantity=250")) << s;
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(h, IDC_OS_SAVE)));
    SetDlgItemTextA(h, IDC_OS_USER, "USER1"); // the order reloaded has no user of its own
    Click(h, IDC_OS_DELETE);
    s = Peer(2322);
    EXPECT_NE(std::string::npos, s.find("account=ACC1 clordid=CL501")) << s;
}

// A New whose volume is 0 or past what an order carries, or a limit without a price, is refused
// with a warning and sends nothing: the next staging request the peer receives is a good one.
TEST_F(OStageWndTest, TicketRefusesAVolumeOrPriceNoOrderCarries) {
    HWND h = OpenStage();
    ASSERT_NE(nullptr, h);
    Click(h, IDC_OS_CLEAR);
    Click(h, IDC_OS_BUY);
    Choose(h, IDC_OS_ACCOUNT, "ACC1");
    SetDlgItemTextA(h, IDC_OS_USER, "USER1");
    SetDlgItemTextA(h, IDC_OS_SYMBOL, "ABC");
    Choose(h, IDC_OS_ORDERTYPE, "LMT");
    struct Case {
        const char *pszVolume, *pszPrice, *pszLine;
    };
    SentFrames().clear();
    for (const Case& c : std::vector<Case>{{"0", "12.5", "Volume must be greater than zero."},
                                           {"99999999999", "12.5", "Volume is larger than an order can carry."},
                                           {"200", "", "Price must be greater than zero."},
                                           {"200", "0", "Price must be greater than zero."}}) {
        SCOPED_TRACE(std::string(c.pszVolume) + " / " + c.pszPrice);
        SetDlgItemTextA(h, IDC_OS_VOLUME, c.pszVolume);
        SetDlgItemTextA(h, IDC_OS_PRICE, c.pszPrice);
        kdtest::ModalScript script;
        script.Add(kdtest::WhenShown([] { return kdtest::FindThreadWindow(nullptr, "Warning"); }, [&](HWND d) {
            script.Notes.push_back(kdtest::Text(GetDlgItem(d, IDC_SYSMSG_LINE1)) + "/" +
                                   kdtest::Text(GetDlgItem(d, IDC_SYSMSG_LINE2)));
            PostMessageA(d, WM_COMMAND, IDOK, 0);
        }));
        Click(h, IDC_OS_NEW);
        kdtest::PumpUntil([&] { return script.Finished(); });
        EXPECT_EQ(std::vector<std::string>{std::string(c.pszLine) + "/Please correct and resubmit order."}, script.Notes);
        EXPECT_EQ(c.pszVolume, kdtest::Text(GetDlgItem(h, IDC_OS_VOLUME)));
    }
    for (const Sent& f : SentFrames()) EXPECT_NE(2321, f.nType);
    SetDlgItemTextA(h, IDC_OS_VOLUME, "300");
    SetDlgItemTextA(h, IDC_OS_PRICE, "7.25");
    Click(h, IDC_OS_NEW);
    std::string s;
    EXPECT_TRUE(kdtest::PollUntil([&] {
        s = Peer(2321);
        return s.find("quantity=300 price=7.250 symbol=ABC") != std::string::npos;
    }, 20000)) << s;
}

// Confirm sends the flag 1, Confirm Auto Report 0.
TEST_F(OStageWndTest, ConfirmAndConfirmAutoReport) {
    Set(Order(m_hSection, 601), 'A', 0, "");
    HWND h = OpenStage();
    ASSERT_NE(nullptr, h);
    Pick(h, IDC_OS_UNCONF, 0);
    ASSERT_TRUE(IsWindowEnabled(GetDlgItem(h, IDC_OS_CONFIRM)));
    for (int nButton : {IDC_OS_CONFIRM, IDC_OS_AUTOREPORT}) {
        SentFrames().clear();
        Click(h, nButton);
        const Sent* m = nullptr;
        for (const Sent& f : SentFrames())
            if (f.nType == 2301) m = &f;
        ASSERT_NE(nullptr, m);
        EXPECT_EQ(nButton == IDC_OS_CONFIRM ? 1u : 0u, m->U32(88));
    }
    // The peer may still hold the first click's request as its newest: the second's is waited for.
    std::string last;
    EXPECT_TRUE(kdtest::PollUntil([&] {
        last = Peer(2301);
        return last.find("flag=0 len=92") != std::string::npos;
    }, 20000)) << last;
}

// "OStage.oms" with its keys in another order opens the window with the ticket hidden and the
// alert options set; without "OStageC.oms" both tables take the 14 default columns in Arial.
TEST_F(OStageWndTest, SettingsFileAndDefaultLayout) {
    ASSERT_TRUE(m_pDir->Write("OStage.oms", "OStage Configuration File v1.0\nPlay Sound        = 1\n"
                                            "Show Ticket Info    = 0\nUnconf Height res   = 150\n"
                                            "Sound File        = C:\\a.wav\nEnable Multi-Select = 1\n"));
    HWND h = OpenStage();
    ASSERT_NE(nullptr, h);
    EXPECT_EQ("Show Ticket", kdtest::Text(GetDlgItem(h, IDC_OS_HIDETICKET)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(h, IDC_OS_NEW)));
    ASSERT_NE(nullptr, StagingAlertWnd(false));
    EXPECT_TRUE(StagingAlertWnd(false)->IsSound());
    EXPECT_EQ("C:\\a.wav", *StagingAlertWnd(false)->GetSoundFile());
    EXPECT_TRUE(g_bOStageMultiWarn);
    for (int nTable : {IDC_OS_UNCONF, IDC_OS_CONF}) {
        tdWinTableRec* t = Table(h, nTable);
        int nShown = 0;
        for (int i = 0; i < t->panes[0]->colCount; ++i) nShown += !(t->panes[0]->cols[i].flags & WT_CF_HIDDEN);
        EXPECT_EQ(14, nShown) << nTable;
        const tdWtColumnRec& c = t->panes[0]->cols[t->panes[0]->cols[0].order];
        EXPECT_STREQ("Symbol", c.header);
        LOGFONTA lf = {};
        GetObjectA(t->font, sizeof lf, &lf);
        EXPECT_STREQ("Arial", lf.lfFaceName) << nTable;
    }
    std::string tab = m_pDir->Read("OStage.tab");
    EXPECT_EQ(0u, tab.find("Default\nPending New\nConfirmed\n"));
    DestroyWindow(h);
    std::string s = m_pDir->Read("OStage.oms");
    EXPECT_EQ(0u, s.find("OStage Configuration File v1.0\nFont Family         = Arial\n")) << s;
    EXPECT_NE(std::string::npos, s.find("Show Ticket Info    = 0\n")) << s;
    EXPECT_NE(std::string::npos, s.find("Play Sound        = 1\n")) << s;
    EXPECT_TRUE(m_pDir->Exists("OStageC.oms"));
    g_bOStageMultiWarn = false;
}

// "Fonts and Colors" runs the shared dialogs over the window's record under "OStage.tab"; what
// they give back reaches both tables by name (entry 10 the grid colour, 12 the highlighted rows,
// the font with its weight); 5007 puts it on again; "Reset Defaults" gives the default colours
// and "Arial" 15 and tells the control bar; 5053 sets the control bar's font on both tables.
TEST_F(OStageWndTest, FontsAndColorsResetDefaultsAndTheControlBarsFont) {
    HWND h = OpenStage();
    ASSERT_NE(nullptr, h);
    static std::string s_seen;
    s_seen.clear();
    SetColorSetupStandIn([](int, HWND, tdColorSetupRec* r) {
        s_seen = std::string(r->szItemFile) + "|" + r->szCaption + "|" + std::to_string(r->nBoldIndex) + "/" +
                 std::to_string(r->nItalicIndex) + "|" + r->pParams->szFace;
        r->pParams->aText[1] = RGB(255, 0, 0);
        r->pParams->aBack[1] = RGB(0, 0, 64);
        r->pParams->aText[10] = RGB(0, 128, 0);
        r->pParams->aText[12] = RGB(1, 1, 1);
        r->pParams->aBack[12] = RGB(2, 2, 2);
        snprintf(r->pParams->szFace, sizeof r->pParams->szFace, "%s", "Courier New");
        r->pParams->nFontHeight = 17;
        r->pParams->nBold = 1;
        return 1;
    });
    Menu(h, IDC_OS_CONF, OA_CMD_FONTS);
    SetColorSetupStandIn(nullptr);
    EXPECT_EQ("OStage.tab|OStage: Setup Fonts and Colors|47/48|Arial", s_seen);
    for (int nTable : {IDC_OS_UNCONF, IDC_OS_CONF}) {
        tdWinTableRec* t = Table(h, nTable);
        tdWtColorIndexRec e = {};
        WtGetColorIndex(t, 1, &e);
        EXPECT_EQ(RGB(255, 0, 0), e.text) << nTable;
        EXPECT_EQ(RGB(0, 0, 64), e.back) << nTable;
        EXPECT_STREQ("Pending New", e.name) << nTable;
        WtGetColorIndex(t, 12, &e);
        EXPECT_STREQ("Highlight Row", e.name) << nTable;
        COLORREF grid[2] = {}, high[2] = {};
        WtGetColorPair(t, WT_COLOR_GRID, grid);
        WtGetColorPair(t, WT_COLOR_HIGHLIGHT, high);
        EXPECT_EQ(RGB(0, 128, 0), grid[0]) << nTable;
        EXPECT_EQ(RGB(1, 1, 1), high[0]) << nTable;
        EXPECT_EQ(RGB(2, 2, 2), high[1]) << nTable;
        LOGFONTA lf = {};
        GetObjectA(t->font, sizeof lf, &lf);
        EXPECT_STREQ("Courier New", lf.lfFaceName) << nTable;
        EXPECT_EQ(17, lf.lfHeight) << nTable;
        EXPECT_EQ(700, lf.lfWeight) << nTable;
    }
    // 5007: the window's record (the unconfirmed table's) on both tables again.
    WtSetColorIndexColors(Table(h, IDC_OS_CONF), 1, RGB(1, 2, 3), RGB(4, 5, 6));
    SendMessageA(h, 5007, 0, 0);
    EXPECT_EQ(RGB(255, 0, 0), (COLORREF)WtGetColorIndexColor(Table(h, IDC_OS_CONF), 1, 0));

    static std::string s_barFont;
    s_barFont.clear();
    g_Host.pfnSendFontToToolBar = [](const void* p) {
        const LOGFONTA* lf = static_cast<const LOGFONTA*>(p);
        s_barFont = std::string(lf->lfFaceName) + "/" + std::to_string(lf->lfHeight) + "/" + std::to_string(lf->lfWeight);
    };
    Menu(h, IDC_OS_UNCONF, 2013);
    g_Host.pfnSendFontToToolBar = nullptr;
    EXPECT_EQ("Arial/15/700", s_barFont);
    for (int nTable : {IDC_OS_UNCONF, IDC_OS_CONF}) {
        tdWinTableRec* t = Table(h, nTable);
        EXPECT_EQ(RGB(0, 0, 160), (COLORREF)WtGetColorIndexColor(t, 1, 0)) << nTable;
        EXPECT_EQ(RGB(255, 255, 255), (COLORREF)WtGetColorIndexColor(t, 1, 1)) << nTable;
        LOGFONTA lf = {};
        GetObjectA(t->font, sizeof lf, &lf);
        EXPECT_STREQ("Arial", lf.lfFaceName) << nTable;
        EXPECT_EQ(400, lf.lfWeight) << nTable;
    }

    LOGFONTA bar = {};
    bar.lfHeight = 19;
    snprintf(bar.lfFaceName, sizeof bar.lfFaceName, "%s", "Tahoma");
    SendMessageA(h, 5053, 0, reinterpret_cast<LPARAM>(&bar));
    for (int nTable : {IDC_OS_UNCONF, IDC_OS_CONF}) {
        LOGFONTA lf = {};
        GetObjectA(Table(h, nTable)->font, sizeof lf, &lf);
        EXPECT_STREQ("Tahoma", lf.lfFaceName) << nTable;
    }
    // The font is what "OStage.oms" keeps.
    DestroyWindow(h);
    EXPECT_NE(std::string::npos, m_pDir->Read("OStage.oms").find("Font Family         = Tahoma\nFont Height         = 19\n"));
}

// A press on the line between the tables drags it: the unconfirmed table follows the mouse, the
// confirmed table keeps its last rows, and "OStage.oms" keeps the new height.
TEST_F(OStageWndTest, TheSplitterMovesTheLineBetweenTheTables) {
    HWND h = OpenStage();
    ASSERT_NE(nullptr, h);
    SetWindowPos(h, nullptr, 0, 0, 800, 600, SWP_NOMOVE | SWP_NOZORDER);
    auto Top = [h](int nId) {
        RECT rc;
        GetWindowRect(GetDlgItem(h, nId), &rc);
        MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    };
    const RECT line = Top(IDC_OS_SPLITTER), unconf = Top(IDC_OS_UNCONF);
    const int y = line.top + 2;
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, y));
    SendMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, y + 40));
    SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(20, y + 40));
    EXPECT_EQ(unconf.bottom - unconf.top + 40, Top(IDC_OS_UNCONF).bottom - Top(IDC_OS_UNCONF).top);
    EXPECT_EQ(line.top + 40, Top(IDC_OS_SPLITTER).top);
    // Far down: the confirmed table keeps 20 pixels.
    const int y2 = Top(IDC_OS_SPLITTER).top + 2;
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, y2));
    SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(20, y2 + 2000));
    EXPECT_EQ(20, Top(IDC_OS_CONF).bottom - Top(IDC_OS_CONF).top);
    const int nHeight = Top(IDC_OS_UNCONF).bottom - Top(IDC_OS_UNCONF).top;
    DestroyWindow(h);
    EXPECT_NE(std::string::npos, m_pDir->Read("OStage.oms").find("Unconf Height res   = " + std::to_string(nHeight) + "\n"));
}

// A row with a symbol carries the symbol's bid, ask and last, live, in either table.
TEST_F(OStageWndTest, RowsFollowTheirSymbolsQuote) {
    if (!QBuf) InitSymbolTable();
    char szSym[] = "XYZ";
    const int nSym = SubscribeSymbol(szSym);
    ASSERT_TRUE(IsSymbolIndex(nSym));
    QBuf[nSym].fBid = 20.5f;
    QBuf[nSym].fAsk = 20.75f;
    QBuf[nSym].fLast = 20.625f;
    uint32_t hOrder = Order(m_hSection, 401, 0, 100);
    Set(hOrder, 'A', 0, "");
    HWND h = OpenStage();
    ASSERT_NE(nullptr, h);
    auto First = [h](int nTable) {
        OMSREC r = {};
        WtDo(Table(h, nTable), WT_ROW_READAT, 0, &r);
        return r;
    };
    ASSERT_EQ(std::vector<int>{401}, Numbers(Table(h, IDC_OS_UNCONF)));
    EXPECT_EQ(20.5f, First(IDC_OS_UNCONF).fBid);
    EXPECT_EQ(20.75f, First(IDC_OS_UNCONF).fAsk);
    EXPECT_EQ(20.625f, First(IDC_OS_UNCONF).fLast);
    QBuf[nSym].fBid = 21.0f;
    NotifyRecordSubscribers(nSym);
    EXPECT_EQ(21.0f, First(IDC_OS_UNCONF).fBid);
    // Confirmed, the row moves to the lower table and still follows the quote.
    Set(hOrder, '0', 0, "TRADER1");
    ASSERT_EQ(std::vector<int>{401}, Numbers(Table(h, IDC_OS_CONF)));
    QBuf[nSym].fLast = 22.0f;
    NotifyRecordSubscribers(nSym);
    EXPECT_EQ(22.0f, First(IDC_OS_CONF).fLast);
}

// Maximised and restored, the window keeps a height of the unconfirmed table for each; both are
// read from "OStage.oms" and written back with the restored placement.
TEST_F(OStageWndTest, MaximisedAndRestoredKeepTheirOwnHeights) {
    ASSERT_TRUE(m_pDir->Write("OStage.oms", "OStage Configuration File v1.0\nUnconf Height res   = 150\n"
                                            "Unconf Height max   = 260\nWindow Width        = 820\n"
                                            "Window Height       = 640\n"));
    HWND h = OpenStage();
    ASSERT_NE(nullptr, h);
    auto Height = [h] {
        RECT rc;
        GetWindowRect(GetDlgItem(h, IDC_OS_UNCONF), &rc);
        return (int)(rc.bottom - rc.top);
    };
    EXPECT_EQ(150, Height());
    ShowWindow(h, SW_MAXIMIZE);
    EXPECT_EQ(260, Height());
    ShowWindow(h, SW_RESTORE);
    EXPECT_EQ(150, Height());
    ShowWindow(h, SW_MAXIMIZE);
    DestroyWindow(h);
    std::string s = m_pDir->Read("OStage.oms");
    EXPECT_NE(std::string::npos, s.find("Unconf Height res   = 150\n")) << s;
    EXPECT_NE(std::string::npos, s.find("Unconf Height max   = 260\n")) << s;
    EXPECT_NE(std::string::npos, s.find("Window Width        = 820\n")) << s;
}

int s_nPrinted = 0;
BOOL WINAPI CountPrintDialog(void*) {
    ++s_nPrinted;
    return FALSE;
}
std::vector<std::string>* s_pHandOffs = nullptr;
void CatchHandOff(const char* pszSymbol, char cLetter) {
    if (s_pHandOffs) s_pHandOffs->push_back(std::string(pszSymbol) + ":" + cLetter);
}

// "Link to Group" names the letter in both tables' menus and "OStage.oms" keeps it; with the
// group set a row pressed in either table hands its symbol to the group; a row dragged out of a
// table is dragged as its symbol; Print Tables prints both tables.
TEST_F(OStageWndTest, LinkGroupRowDragAndPrintTables) {
    Set(Order(m_hSection, 301, 0, 100), 'A', 0, "");
    HWND h = OpenStage();
    ASSERT_NE(nullptr, h);
    g_Host.pfnShowLinkSetupDialog = [](HWND) { return (int)'E'; };
    Menu(h, IDC_OS_UNCONF, OA_CMD_LINK_GROUP);
    g_Host.pfnShowLinkSetupDialog = nullptr;
    for (int nTable : {IDC_OS_UNCONF, IDC_OS_CONF}) {
        char sz[64] = "";
        WtGetMenuItemText(Table(h, nTable), 0, OA_CMD_LINK_GROUP, sz, sizeof sz);
        EXPECT_STREQ("Linked to Group  E", sz) << nTable;
        EXPECT_NE(0u, WtGetMenuItemState(Table(h, nTable), 0, OA_CMD_LINK_GROUP) & MF_CHECKED) << nTable;
    }
    tdWinTableRec* t = Table(h, IDC_OS_UNCONF);
    ASSERT_EQ(std::vector<int>{301}, Numbers(t));
    std::vector<std::string> handOffs;
    s_pHandOffs = &handOffs;
    g_Host.pfnSetLetterTimer = CatchHandOff;
    t->eventCell.pane = 0;
    t->eventCell.row = WtGetRowAt(t, 0, 0);
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_OS_UNCONF, WTN_LBUTTONDOWN), (LPARAM)t->hwnd);
    g_Host.pfnSetLetterTimer = nullptr;
    s_pHandOffs = nullptr;
    EXPECT_EQ(std::vector<std::string>{"XYZ:E"}, handOffs);

    uint8_t* pOptions = WtGetOptionBlock(t);
    ASSERT_NE(nullptr, pOptions);
    EXPECT_EQ(1, pOptions[10]);
    g_DragDropMgr.ClearItems();
    t->dragStart = {0, 0, 0};
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_OS_UNCONF, WTN_DRAGOUT), (LPARAM)t->hwnd);
    ASSERT_EQ(1, g_DragDropMgr.ItemCount());
    EXPECT_STREQ("XYZ", g_DragDropMgr.FirstSymbol());
    g_DragDropMgr.ClearItems();

    s_nPrinted = 0;
    WtPrintCalls calls = {StartDocA, StartPage, EndPage, EndDoc, CountPrintDialog};
    WtSetPrintCalls(&calls);
    Menu(h, IDC_OS_UNCONF, OA_CMD_PRINT_TABLES);
    WtSetPrintCalls(nullptr);
    EXPECT_EQ(2, s_nPrinted);

    DestroyWindow(h);
    EXPECT_NE(std::string::npos, m_pDir->Read("OStage.oms").find("Link Group          = 69\n"));
    // Opened again, the window has the group.
    h = OpenStage();
    ASSERT_NE(nullptr, h);
    char sz[64] = "";
    WtGetMenuItemText(Table(h, IDC_OS_CONF), 0, OA_CMD_LINK_GROUP, sz, sizeof sz);
    EXPECT_STREQ("Linked to Group  E", sz);
}

// Free-floating windows: "Show/Hide Menu" heads both tables' menus; the frame shows or hides the
// window's menu and the window grows and shrinks by its height (its smallest height with it); the
// shown menu is kept and comes back at the next opening without growing the kept size again. The
// tables' headers shade from the dialog colour to white. Outside free-floating mode the command
// changes nothing.
TEST_F(OStageWndTest, ShowHideMenuAndTheHeaderColours) {
    static HMENU s_hViewMenu;
    s_hViewMenu = CreateMenu();
    AppendMenuA(s_hViewMenu, MF_STRING, 100, "File");
    g_Host.pfnOnViewActivate = [](HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM) {
        if (uMsg == WM_COMMAND && LOWORD(wParam) == OMS_CMD_SHOW_MENU) SetMenu(hWnd, GetMenu(hWnd) ? nullptr : s_hViewMenu);
        return 0;
    };
    HWND h = OpenStage();
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(nullptr, GetMenu(h));
    for (int nTable : {IDC_OS_UNCONF, IDC_OS_CONF}) {
        tdWinTableRec* t = Table(h, nTable);
        COLORREF pair[2] = {};
        ASSERT_GE(WtGetColorPair(t, WT_COLOR_HEADERGRAD, pair), 0);
        EXPECT_EQ(GetSysColor(COLOR_BTNFACE), pair[0]) << nTable;
        EXPECT_EQ(RGB(255, 255, 255), pair[1]) << nTable;
        char sz[64] = "";
        WtGetMenuItemText(t, 0, OMS_CMD_SHOW_MENU, sz, sizeof sz);
        EXPECT_STREQ("Show/Hide Menu", sz) << nTable;
    }
    auto Height = [&h] {
        RECT rc;
        GetWindowRect(h, &rc);
        return (int)(rc.bottom - rc.top);
    };
    auto MinHeight = [&h] {
        MINMAXINFO mm = {};
        SendMessageA(h, WM_GETMINMAXINFO, 0, (LPARAM)&mm);
        return (int)mm.ptMinTrackSize.y;
    };
    const int cy = GetSystemMetrics(SM_CYMENU), nHeight = Height(), nMin = MinHeight();
    Menu(h, IDC_OS_CONF, OMS_CMD_SHOW_MENU);
    EXPECT_EQ(s_hViewMenu, GetMenu(h));
    EXPECT_EQ(nHeight + cy, Height());
    EXPECT_EQ(nMin + cy, MinHeight());
    DestroyWindow(h); // the shown menu goes with the window
    EXPECT_NE(std::string::npos, m_pDir->Read("OStage.oms").find("Show Menu           = 1\n"));

    s_hViewMenu = CreateMenu();
    AppendMenuA(s_hViewMenu, MF_STRING, 100, "File");
    h = OpenStage();
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(s_hViewMenu, GetMenu(h));
    EXPECT_EQ(nHeight + cy, Height());
    Menu(h, IDC_OS_UNCONF, OMS_CMD_SHOW_MENU);
    EXPECT_EQ(nullptr, GetMenu(h));
    EXPECT_EQ(nHeight, Height());
    // In the frame's own window mode the command changes nothing.
    g_Host.bFreeWindows = false;
    Menu(h, IDC_OS_UNCONF, OMS_CMD_SHOW_MENU);
    EXPECT_EQ(nullptr, GetMenu(h));
    EXPECT_EQ(nHeight, Height());
    g_Host.bFreeWindows = true;
    DestroyWindow(h);
    DestroyMenu(s_hViewMenu);
    EXPECT_NE(std::string::npos, m_pDir->Read("OStage.oms").find("Show Menu           = 0\n"));
}

// A right click outside the tables opens the window's own menu: the tables' items in their order
// with Sort, Find, Preferences, the four actions and Columns greyed, the switches checked and the
// group named (no "Show/Hide Menu" outside free-floating mode); closed without a choice it runs
// nothing. A right click over a table opens none.
TEST_F(OStageWndTest, RightClickOutsideTheTablesOpensTheWindowsMenu) {
    HWND h = OpenStage();
    ASSERT_NE(nullptr, h);
    // Outside free-floating mode the menu has no "Show/Hide Menu".
    g_Host.bFreeWindows = false;
    g_Host.pfnShowLinkSetupDialog = [](HWND) { return (int)'E'; };
    Menu(h, IDC_OS_UNCONF, OA_CMD_LINK_GROUP);
    g_Host.pfnShowLinkSetupDialog = nullptr;
    Menu(h, IDC_OS_UNCONF, OS_CMD_MULTI_WARN);
    Menu(h, IDC_OS_CONF, OS_CMD_RESTORE_ON_NEW);
    ASSERT_TRUE(g_bOStageMultiWarn);
    RECT rc;
    GetWindowRect(h, &rc);
    auto RightClick = [&](HWND hFrom) {
        std::string seen;
        kdtest::ModalScript s;
        s.Add([&seen] {
            HWND hMenu = kdtest::FindThreadWindow("#32768", nullptr);
            if (!hMenu || !IsWindowVisible(hMenu)) return false;
            seen = MenuItems((HMENU)SendMessageA(hMenu, MN_GETHMENU, 0, 0));
            EndMenu();
            return true;
        });
        SendMessageA(h, WM_CONTEXTMENU, (WPARAM)hFrom, MAKELPARAM(rc.left + 20, rc.top + 40));
        return seen;
    };
    EXPECT_EQ("View ...[&Chart|&Level II (Nasd II)|&News|&Quick Quote|&Time&&Sales]|Redisplay Alerts-|"
              "Enable Multi-Selection Warning*|Linked to Group  E*||Sort ...-|Find ...-|Preferences ...-||"
              "Confirm-|Confirm Auto Report-|Reject-|Release-||Setup ...[Columns-|Fonts and Colors|Restore on New*||"
              "Configure Staging Alerts||Reset Defaults]",
              RightClick(h));
    EXPECT_TRUE(g_bOStageMultiWarn);
    EXPECT_EQ("", RightClick(GetDlgItem(h, IDC_OS_UNCONF)));
    g_Host.bFreeWindows = true;
    EXPECT_EQ(0u, RightClick(h).find("Show/Hide Menu|View ...["));
    g_bOStageMultiWarn = false;
}

} // namespace
} // namespace omstest
