// The OMS Staging window on the session dialled to the server peer: rows by status, the staging
// alert with its sound, the ticket's checks and texts, and the staging messages as the peer
// decodes them.
#include <string>

#include "OActiveFixture.h"
#include "links/ConPort.h"
#include "links/LinkNeighbours.h"
#include "oms/OActiveInternal.h"
#include "oms/OStageSettings.h"
#include "oms/OStageWnd.h"
#include "WinTblRec.h"
#include "oms/OmsAlertDlg.h"
#include "oms/OmsRequests.h"
#include "oms/OmsWindows.h"
#include "support/WinTest.h"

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
    EXPECT_NE(std::string::npos, Peer(2301).find("flag=0 len=92"));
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

} // namespace
} // namespace omstest
