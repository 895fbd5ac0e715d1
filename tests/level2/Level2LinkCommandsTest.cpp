// The Level II window driven as outside programs and the montage drive it: link commands
// delivered as the command link delivers them, the route lists of the sweep keys as files of the
// installation, montage clicks and double clicks, the refusals of sweeps and execution styles,
// and a sweep and a link-command Buy whose orders the peer decodes.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "Level2CommandsFixture.h"
#include "WinTbl.h"
#include "defaults/TradeDefaults.h"
#include "feed/Feed.h"
#include "level2/HotKeyRouteLists.h"
#include "level2/Level2Data.h"
#include "level2/Level2KeyHandler.h"
#include "level2/Level2LinkCommands.h"
#include "level2/Level2Symbol.h"
#include "level2/Montage.h"
#include "level2/TicketFields.h"
#include "links/CmdLink.h"
#include "links/ConPort.h"
#include "links/Listen.h"
#include "orders/AlgoParams.h"
#include "orders/AlgoTypes.h"
#include "orders/MontageOrders.h"
#include "orders/SubmitOrder.h"
#include "support/WinTest.h"
#include "../../resources/level2_ids.h"

using namespace kdtest;

namespace {

TEST(Level2LinkValues, TrueIsTheFourLettersAndTheirTerminator) {
    struct Case {
        const char* psz;
        bool bTrue;
    } kCases[] = {{"TRUE", true}, {"TRUE ", false}, {"true", false}, {"TRUEX", false}, {"TRU", false}, {"", false}};
    for (const Case& c : kCases) EXPECT_EQ(IsLinkTrue(c.psz), c.bTrue) << '"' << c.psz << '"';
    EXPECT_FALSE(IsLinkTrue(nullptr));
}

TEST(MontageBookNames, BookNamesMapToTheirRoutes) {
    struct Case {
        const char* pszIn;
        const char* pszOut;
    } kCases[] = {
        {"Nasdaq", "NSDQ"}, {"Redibk", "REDI"}, {"Archip", "ARCA"}, {"Instinet", "INCA"}, {"Instin", "Instin"},
        {"Brutbk", "BRUT"}, {"Openbk", "NYS"},  {"Nysert", "NYS"},  {"Nylq", "NYS"},       {"Hrwgbk", "HRWG"},
        {"GSCO", "GSCO"},   {"Archipelago", "ARCA"},
    };
    for (const Case& c : kCases) {
        char sz[16];
        MapBookName(c.pszIn, sz);
        EXPECT_STREQ(sz, c.pszOut) << c.pszIn;
    }
}

void WriteFile(const char* pszName, const char* pszText) {
    FILE* f = fopen(pszName, "wb");
    ASSERT_NE(f, nullptr);
    fputs(pszText, f);
    fclose(f);
}

// Link commands that set a ticket field: the command, its value, the field and what it shows,
// and the link value slot it fills (-1 none).
struct FieldCase {
    int nCommand;
    const char* pszValue;
    int nField;
    const char* pszShown;
    int nSlot;
};
const FieldCase kFieldCases[] = {
    {3, "300", IDC_L2_VOLUME, "300", 2},       {4, "10.25", IDC_L2_PRICE, "10.25", 0},
    {13, "GSCO", IDC_L2_PREF_MMID, "GSCO", 10}, {14, "9.50", IDC_L2_STOP_PRICE, "9.50", 11},
    {16, "200", IDC_L2_RESERVE, "200", 13},    {32, "LOC1", IDC_L2_SHORT_EDIT, "LOC1", -1},
    {33, "4711", IDC_L2_WORK_LABEL, "4711", -1},
};

class Level2Montage : public Level2Commands {
protected:
    void SetUp() override {
        Level2Commands::SetUp();
        if (HasFatalFailure()) return;
        // Three more books the sweeps and double clicks may name as routes.
        const char* kRoutes[] = {"ISLD", "ARCA", "BRUT", "SNET"};
        for (int i = 0; i < 4; ++i) {
            tdRouteEntry& e = g_aRoutes[i + 1];
            e = g_aRoutes[0];
            lstrcpynA(e.szName, kRoutes[i], sizeof e.szName);
        }
        s_messages.clear();
        m_uBoxTimer = SetTimer(nullptr, 0, 40, AnswerMessages);
    }
    void TearDown() override {
        KillTimer(nullptr, m_uBoxTimer);
        Level2Commands::TearDown();
    }
    // A maker's quote on a side of the window's montage (1 bid, 2 ask).
    static void Quote(HWND h, int nSide, const char* pszMaker, float fPrice, int nLots) {
        tdLevel2Data* d = Level2DataOf(h);
        ASSERT_TRUE(d && d->pMontage);
        Level2Entry e;
        memset(&e, 0, sizeof e);
        e.event = L2EV_CHANGED;
        e.side = static_cast<uint8_t>(nSide);
        lstrcpynA(e.szMMID, pszMaker, sizeof e.szMMID);
        lstrcpynA(e.cMMID, pszMaker, sizeof e.cMMID);
        e.fPrice = fPrice;
        e.iSize = nLots;
        if (strncmp(pszMaker, "BUY", 3) == 0 || strncmp(pszMaker, "SELL", 4) == 0) e.iFlags |= L2W_OWN;
        CLvl2MontagePane* p = GetMontagePane(d->pMontage, nSide == 1 ? MONTAGE_PANE_BID : MONTAGE_PANE_ASK);
        ASSERT_GT(MontagePaneApplyQuote(p, &e), -1);
    }
    // A click (513) or double click (515) on the row of a maker, as the montage reports it.
    static bool Click(HWND h, int nSide, const char* pszMaker, int nCode) {
        tdLevel2Data* d = Level2DataOf(h);
        tdWinTableRec* t = GetMontagePaneTable(d->pMontage, nSide == 1 ? 0 : 1);
        int nRows = WtGet(t, WT_ROW_COUNT, 0, nullptr);
        for (int i = 0; i < nRows; ++i) {
            Level2Entry r;
            if (WtReadDisplayRow(t, 0, i, &r) < 0 || strcmp(r.szMMID, pszMaker) != 0) continue;
            tdWtCellPos pos = {0, i, 0};
            WtSetCellPos(t, WT_CELL_FOCUS, &pos);
            CCentral(h, MAKEWPARAM(nSide == 1 ? MONTAGE_PANE_BID : MONTAGE_PANE_ASK, nCode), reinterpret_cast<LPARAM>(t->hwnd));
            return true;
        }
        return false;
    }
    static LRESULT Link(HWND h, int nCommand, const char* pszValue) {
        return SendLinkCommandToWindow(h, nCommand, nullptr, pszValue);
    }
    static void SelectType(HWND h, const char* pszType) {
        HWND hType = GetDlgItem(h, IDC_L2_ORDER_TYPE);
        ASSERT_GE(SendMessageA(hType, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(pszType)), 0);
        Notify(h, IDC_L2_ORDER_TYPE, CBN_SELCHANGE);
    }
    UINT_PTR m_uBoxTimer = 0;
};

TEST_F(Level2Montage, LinkCommandsSetTheTicketFieldsAndTheirLinkValues) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    SelectType(h, "LMT");
    for (const FieldCase& c : kFieldCases) {
        EXPECT_EQ(Link(h, c.nCommand, c.pszValue), 1) << c.nCommand;
        EXPECT_EQ(Field(h, c.nField), c.pszShown) << c.nCommand;
        if (c.nSlot >= 0) {
            EXPECT_EQ(d->LinkValues.anSet[c.nSlot], 1) << c.nCommand;
            EXPECT_STREQ(d->LinkValues.aszText[c.nSlot], c.pszValue) << c.nCommand;
        }
    }
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(h, IDC_L2_WORK_LABEL)));
    // The form's values.
    struct FormCase {
        int nCommand;
        const char* pszValue;
    } kForm[] = {{35, "2"}, {40, "12.5"}, {41, "3"}, {42, "ABCDEFGHIJKLMNOPQRST"}, {58, "ORDERID-0123456789-ABCDEFGH"},
                 {61, "PARENT-0123456789-ABCDEF"}, {62, "77"}};
    for (const FormCase& c : kForm) EXPECT_EQ(Link(h, c.nCommand, c.pszValue), 1) << c.nCommand;
    EXPECT_EQ(d->Form.bAction, 2);
    EXPECT_DOUBLE_EQ(d->Form.dAwayPrice, 12.5) << "the away price is the double at 208";
    EXPECT_TRUE(d->Form.bRouteFlags & FORM_ROUTE_AWAY_EXT);
    EXPECT_EQ(static_cast<int>(d->Form.bTicketFlags & FORM_TICKET_AWAY_CODE), 3);
    EXPECT_STREQ(d->Form.szLinkedText, "ABCDEFGHIJKLMNO") << "an outside text keeps 15 characters";
    EXPECT_STREQ(d->szCode, "ORDERID-0123456789-ABCD");
    EXPECT_STREQ(d->Form.szStageText, "PARENT-0123456789-A");
    EXPECT_EQ(d->Form.nParentNumber, 77);
    // Numbers without a command change nothing and answer 1.
    for (int n : {1, 23, 36, 70}) EXPECT_EQ(Link(h, n, "999"), 1) << n;
    EXPECT_EQ(Field(h, IDC_L2_VOLUME), "300");
    // "P" and "R" pressed from outside: without an open position the volume stays; the reload
    // gives the symbol box the focus.
    EXPECT_EQ(Link(h, 21, "BUTTON"), 1);
    EXPECT_EQ(Field(h, IDC_L2_VOLUME), "300");
    SetFocus(GetDlgItem(h, IDC_L2_VOLUME));
    EXPECT_EQ(Link(h, 19, "BUTTON"), 1);
    HWND hSymbol = GetDlgItem(h, IDC_L2_SYMBOL);
    EXPECT_TRUE(GetFocus() == hSymbol || IsChild(hSymbol, GetFocus()));
}

TEST_F(Level2Montage, LinkChecksAndListsTakeOnlyExactTruthAndKnownLines) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    for (const char* psz : {"TRUE ", "true"}) {
        Link(h, 11, psz);
        EXPECT_FALSE(IsDlgButtonChecked(h, IDC_L2_SHORT) == BST_CHECKED) << psz;
        Link(h, 5, psz);
        EXPECT_FALSE(IsDlgButtonChecked(h, IDC_L2_PREF_CHECK) == BST_CHECKED) << psz;
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, IDC_L2_PREF_MMID))) << psz;
        EXPECT_TRUE(Logged("Disable Preference"));
    }
    Link(h, 11, "TRUE");
    EXPECT_TRUE(IsDlgButtonChecked(h, IDC_L2_SHORT) == BST_CHECKED);
    // An order type is chosen by the start of its line; one that matches none changes nothing.
    SelectType(h, "LMT");
    LogLines().clear();
    Link(h, 6, "ZZ");
    EXPECT_EQ(TicketListText(h, IDC_L2_ORDER_TYPE), "LMT");
    EXPECT_FALSE(Logged("Change Type"));
    Link(h, 6, "MK");
    EXPECT_EQ(TicketListText(h, IDC_L2_ORDER_TYPE), "MKT");
    EXPECT_TRUE(Logged("MKT Change Type"));
    // The algorithm parameter command: no label field, and a label the ticket does not show.
    EXPECT_EQ(Link(h, 59, "CHAM"), 6);
    EXPECT_EQ(Link(h, 59, "CHAM,"), 6);
    EXPECT_EQ(Link(h, 59, "CHAM,Urgency,High"), 4);
    (void)d;
}

TEST_F(Level2Montage, ATradeAccountFromOutsideIsCutAndTakenOnlyWhenTradable) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    lstrcpynA(d->Form.szAccount, "ACC1", sizeof d->Form.szAccount);
    EXPECT_EQ(Link(h, 34, "OTHER9"), 0) << "an account the login may not trade";
    EXPECT_STREQ(d->Form.szAccount, "ACC1");
    EXPECT_TRUE(Logged("Link command trade account OTHER9 refused"));
    // A login account of 15 characters: a longer text is cut to it and then taken.
    SetLoginIdentity("USER1", "DOM1", "ACCOUNT12345678");
    lstrcpynA(g_szLoginAccount, "ACCOUNT12345678", sizeof g_szLoginAccount);
    EXPECT_EQ(Link(h, 34, "ACCOUNT12345678XYZXYZ"), 1);
    EXPECT_EQ(std::string(d->Form.szAccount, strnlen(d->Form.szAccount, sizeof d->Form.szAccount)), "ACCOUNT12345678");
    EXPECT_EQ(d->Form.szAccount[15], 0);
}

TEST_F(Level2Montage, RouteListsReadSevenCharacterEntriesAndTellOfAMissingFile) {
    struct Missing {
        int nList;
        const char* pszLine1;
        const char* pszLine2;
    } kMissing[] = {{ROUTE_LIST_DIRECT, "ecndir.tab Missing", "Hot Key Can't be Executed"},
                    {ROUTE_LIST_LISTED, "ecnlist.tab Missing", "Hot key cannot be Executed"},
                    {ROUTE_LIST_OPTION, "ecnopt.tab Missing", "Hot Key Cant be Executed"}};
    for (const Missing& m : kMissing) {
        size_t nShown = s_messages.size();
        EXPECT_EQ(RouteListTest(m.nList, nullptr, "ISLD"), -1) << m.pszLine1;
        EXPECT_EQ(s_messages.size(), nShown + 1) << m.pszLine1;
        if (s_messages.size() > nShown) {
            EXPECT_EQ(s_messages.back(), m.pszLine1);
        }
        EXPECT_TRUE(Logged(m.pszLine1));
        EXPECT_TRUE(Logged(m.pszLine2));
    }
    EXPECT_EQ(IsDirectEcn(nullptr, "ISLD"), 0);
    WriteFile("ecnlist.tab", "");
    size_t nShown = s_messages.size();
    EXPECT_EQ(IsListedEcn(nullptr, "ISLD"), 0) << "an empty file names nobody";
    EXPECT_EQ(s_messages.size(), nShown) << "and tells nothing";
    std::string text = "ISLD\nARCA\nABCDEFGH\nBRUT";  // the last line without its line end
    WriteFile("ecndir.tab", text.c_str());
    struct Case {
        const char* pszName;
        int nIn;
    } kCases[] = {{"ISLD", 1}, {"ARCA", 1}, {"Arca", 0}, {"BRUT", 1}, {"ABCDEFGH", 0}, {"ABCDEFG", 1}, {"H", 1},
                  {"ISL", 0}};
    for (const Case& c : kCases) EXPECT_EQ(IsDirectEcn(nullptr, c.pszName), c.nIn) << c.pszName;
    // Entries past the 32nd are not read.
    std::string many;
    for (int i = 0; i < 33; ++i) many += "MM" + std::to_string(i) + "\n";
    WriteFile("ecnopt.tab", many.c_str());
    EXPECT_EQ(IsOptionEcn(nullptr, "MM31"), 1);
    EXPECT_EQ(IsOptionEcn(nullptr, "MM32"), 0);
    EXPECT_TRUE(HasLowerCaseSecondChar("Archip"));
    EXPECT_FALSE(HasLowerCaseSecondChar("ARCA"));
}

TEST_F(Level2Montage, ARowClickFillsPriceAndPreferenceAndADoubleClickTheRoute) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    Quote(h, 1, "Archip", 10.01f, 5);
    Quote(h, 1, "Nysert", 10.00f, 3);
    Quote(h, 1, "GSCO", 9.99f, 1);
    Quote(h, 1, "Isld", 9.98f, 2);
    // A market order becomes the priced type the box offers before the price goes in.
    SelectType(h, "MKT");
    ASSERT_TRUE(Click(h, 1, "GSCO", 513));
    EXPECT_EQ(TicketListText(h, IDC_L2_ORDER_TYPE), "LMT");
    EXPECT_TRUE(Logged("LMT Change Type"));
    EXPECT_EQ(Field(h, IDC_L2_PRICE), "9.99");
    EnableWindow(GetDlgItem(h, IDC_L2_PREF_MMID), TRUE);
    struct Case {
        const char* pszMaker;
        const char* pszPrice;
        const char* pszPref;
    } kCases[] = {{"Archip", "10.01", "ARCA"}, {"Nysert", "10.00", "NYS"}, {"GSCO", "9.99", "GSCO"}};
    for (const Case& c : kCases) {
        ASSERT_TRUE(Click(h, 1, c.pszMaker, 513)) << c.pszMaker;
        EXPECT_EQ(TicketListText(h, IDC_L2_ORDER_TYPE), "LMT") << c.pszMaker;
        EXPECT_EQ(Field(h, IDC_L2_PRICE), c.pszPrice) << c.pszMaker;
        EXPECT_EQ(Field(h, IDC_L2_PREF_MMID), c.pszPref) << c.pszMaker;
    }
    // The trader's own order gives its price but is no preference.
    Quote(h, 1, "BUY1234", 9.97f, 1);
    ASSERT_TRUE(Click(h, 1, "BUY1234", 513));
    EXPECT_EQ(Field(h, IDC_L2_PRICE), "9.97");
    EXPECT_EQ(Field(h, IDC_L2_PREF_MMID), "GSCO");
    // A double click: the row's name as a route prefix ("Isld" reads "ISLD").
    ASSERT_EQ(TicketListText(h, IDC_L2_ROUTE), "NSDQ");
    ASSERT_TRUE(Click(h, 1, "Isld", 515));
    EXPECT_EQ(TicketListText(h, IDC_L2_ROUTE), "ISLD");
    EXPECT_TRUE(Logged("Set Route via Dbl Click ISLD"));
    // A name that is no route leaves it.
    ASSERT_TRUE(Click(h, 1, "GSCO", 515));
    EXPECT_EQ(TicketListText(h, IDC_L2_ROUTE), "ISLD");
}

TEST_F(Level2Montage, SweepsOffNasdaqAndEmptyExecutionStylesAreRefusedWithTheirTexts) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    QBuf[m_nIbm].cExchange = 11;
    EXPECT_EQ(SweepOrder(h, true, false, false, true, false, true, false, false, 2), -1);
    ASSERT_TRUE(PumpUntil([] { return !s_messages.empty(); }, 5000));
    EXPECT_EQ(s_messages.back(), "Sweep only available on Nasdaq");
    QBuf[m_nIbm].cExchange = 15;
    EXPECT_EQ(ExecuteStyleOrder(h, false, false, false, true, false, true, false, false, false, 2, false, false), -1);
    EXPECT_EQ(s_messages.back(), "No Execution Style Selected");
    WriteFile("ecndir.tab", "ISLD\n");
    WriteFile("ecnlist.tab", "");
    SetDlgItemTextA(h, IDC_L2_VOLUME, "100");
    SelectType(h, "LMT");
    SetDlgItemTextA(h, IDC_L2_PRICE, "10.05");
    EXPECT_EQ(ExecuteStyleOrder(h, true, false, false, true, false, true, false, false, false, 2, false, false), -1);
    EXPECT_EQ(s_messages.back(), "No Market Found.") << "the direct pass finds no ask";
}

TEST_F(Level2Montage, AlgorithmRouteKeysWarnOfARouteTheBoxLacks) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    struct Case {
        int nAction;
        const char* pszSetting;   // the first broker route (action 92)
        const char* pszWarning;   // null: the route is selected
        const char* pszRoute;
    } kCases[] = {
        {82, "", "VASK route is not found. Hotkey cannot be executed.", "NSDQ"},
        {92, "", " route is not found. Hotkey cannot be executed.", "NSDQ"},
        {92, "ISLD", nullptr, "ISLD"},
    };
    for (const Case& c : kCases) {
        lstrcpynA(g_aszBrokerAlgoRoutes[0], c.pszSetting, sizeof g_aszBrokerAlgoRoutes[0]);
        size_t nShown = s_messages.size();
        tdWindowStateRec def = Definition({{c.nAction, 1}});
        EXPECT_EQ(ExecuteLevel2HotKey(h, def, "+000F4"), 0) << c.nAction;
        if (c.pszWarning) {
            ASSERT_TRUE(PumpUntil([&] { return s_messages.size() > nShown; }, 5000)) << c.nAction;
            EXPECT_EQ(s_messages.back(), c.pszWarning);
        } else {
            EXPECT_EQ(s_messages.size(), nShown) << c.nAction;
        }
        EXPECT_EQ(TicketListText(h, IDC_L2_ROUTE), c.pszRoute) << c.nAction;
    }
    g_aszBrokerAlgoRoutes[0][0] = 0;
}

// An algorithm route key without an order action copies the key's stored algorithm values into
// the current section the algorithm fields read; a key whose route is missing copies nothing.
TEST_F(Level2Montage, AnAlgorithmRouteKeyWithoutAnOrderMakesItsValuesCurrent) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    InstallDir dir;
    ASSERT_TRUE(CreateDirectoryA(dir.File("downloads").c_str(), nullptr));
    ASSERT_TRUE(dir.Write("downloads\\KEYS.dlx",
                          "    CONTROL,1101,PARTRATE,Rate,1,10,10,40,12,0,1,0,0,-,-,-,-,0\n\t<MISC><DIGIT_ONLY><SAVE><1>\n"));
    SetAlgoInstallPath(dir.Path().c_str());
    char szSavedLayout[sizeof g_AlgoDlg.szLayout];
    memcpy(szSavedLayout, g_AlgoDlg.szLayout, sizeof szSavedLayout);
    lstrcpynA(g_AlgoDlg.szLayout, "KEYS", sizeof g_AlgoDlg.szLayout);
    char szFile[MAX_PATH];
    HotKeyAlgoFilePath(szFile);
    WritePrivateProfileStringA("+000F4", "PARTRATE", "40", szFile);
    WritePrivateProfileStringA("+000F3", "PARTRATE", "15", szFile);
    auto current = [&] {
        char sz[32] = "";
        GetPrivateProfileStringA("Current", "PARTRATE", "", sz, sizeof sz, szFile);
        return std::string(sz);
    };
    lstrcpynA(g_aszBrokerAlgoRoutes[0], "ISLD", sizeof g_aszBrokerAlgoRoutes[0]);
    EXPECT_EQ(ExecuteLevel2HotKey(h, Definition({{92, 1}}), "+000F4"), 0);
    EXPECT_EQ(TicketListText(h, IDC_L2_ROUTE), "ISLD");
    EXPECT_EQ(current(), "40");
    // VASK is not among the routes: the key ends before it.
    EXPECT_EQ(ExecuteLevel2HotKey(h, Definition({{82, 1}}), "+000F3"), 0);
    EXPECT_EQ(current(), "40");
    g_aszBrokerAlgoRoutes[0][0] = 0;
    memcpy(g_AlgoDlg.szLayout, szSavedLayout, sizeof szSavedLayout);
    SetAlgoInstallPath(nullptr);
}

class Level2MontagePeer : public Level2CommandsPeer {
protected:
    void SetUp() override {
        Level2CommandsPeer::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const char* kRoutes[] = {"ISLD", "ARCA", "BRUT"};
        for (int i = 0; i < 3; ++i) {
            tdRouteEntry& e = g_aRoutes[i + 1];
            e = g_aRoutes[0];
            lstrcpynA(e.szName, kRoutes[i], sizeof e.szName);
        }
    }
    int Sent() { return m_pPeer->Number("order plain sentcount 533"); }
    // A limit order of 100 shares at the price in the ticket.
    static void FillLimitTicket(HWND h, const char* pszPrice) {
        SetDlgItemTextA(h, IDC_L2_VOLUME, "100");
        HWND hType = GetDlgItem(h, IDC_L2_ORDER_TYPE);
        SendMessageA(hType, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("LMT"));
        Notify(h, IDC_L2_ORDER_TYPE, CBN_SELCHANGE);
        SetDlgItemTextA(h, IDC_L2_PRICE, pszPrice);
    }
    HWND OpenLimitTicket(const char* pszPrice) {
        HWND h = Open();
        if (h) FillLimitTicket(h, pszPrice);
        return h;
    }
};

TEST_F(Level2MontagePeer, ATwoLevelSweepStopsAtTheThirdPrice) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    WriteFile("ecndir.tab", "ISLD\nARCA\nBRUT\n");
    WriteFile("ecnlist.tab", "");
    for (auto q : {std::make_pair("ISLD", 10.05f), std::make_pair("ARCA", 10.06f), std::make_pair("BRUT", 10.07f)}) {
        Level2Entry e;
        memset(&e, 0, sizeof e);
        e.event = L2EV_CHANGED;
        e.side = L2SIDE_ASK;
        lstrcpynA(e.szMMID, q.first, sizeof e.szMMID);
        lstrcpynA(e.cMMID, q.first, sizeof e.cMMID);
        e.fPrice = q.second;
        e.iSize = 2;
        MontagePaneApplyQuote(GetMontagePane(d->pMontage, MONTAGE_PANE_ASK), &e);
    }
    FillLimitTicket(h, "10.05");
    // The rows' orders take the trade defaults' time in force of the symbol, not the ticket's Day.
    ASSERT_TRUE(TdSetExchangeCount(&d->Defaults, 1));
    tdExchangeDefaultsRec& x = d->Defaults.pExchanges[0];
    memset(&x, 0, sizeof x);
    x.bMarker = 10;
    TdSetExchangeKey(&x, 15);
    strcpy(x.Expiration, "IOC");
    // Action 40 (buy side, ticket shares, direct books) with 50: the window's two tiers, no question.
    d->nTierCount = 2;
    Store("+000F5", Definition({{40, 1}, {50, 1}}, "10.05", "100"));
    int nBefore = Sent();
    PressKey(h, IDC_L2_VOLUME, VK_F5);
    ASSERT_TRUE(PollUntil([&] { return Sent() >= nBefore + 2; }, 20000));
    PollUntil([] { return false; }, 400);
    EXPECT_EQ(Sent(), nBefore + 2) << "the third price is not swept";
    std::string last = ";" + m_pPeer->Do("order plain sent 533").substr(3) + ";";
    EXPECT_TRUE(Has(last, "route=ARCA")) << last;
    EXPECT_TRUE(Has(last, "price=10.06")) << last;
    EXPECT_TRUE(Has(last, "shares=100")) << last;
    EXPECT_TRUE(Has(last, "action=1")) << last;
    EXPECT_TRUE(Has(last, "oflags=0x02")) << last;  // IOC goes out as an immediate day order
    // Once the sweep is done: the status balloon of its last order, the focus in the symbol box.
    ASSERT_TRUE(g_hStatusBalloon && IsWindowVisible(g_hStatusBalloon));
    char sz[256] = "";
    GetWindowTextA(g_hStatusBalloon, sz, sizeof sz);
    EXPECT_TRUE(strstr(sz, "Sending order...Buy") == sz && strstr(sz, "10.06")) << sz;
    EXPECT_EQ(GetDlgItem(h, IDC_L2_SYMBOL), GetFocus());
}

// The Bid/Offer ticket of actions 24 and 25, closed without a price.
BOOL CALLBACK CloseBidOfferTicket(HWND hWnd, LPARAM) {
    char sz[64] = "";
    GetWindowTextA(hWnd, sz, sizeof sz);
    if (IsWindowVisible(hWnd) && IsWindowEnabled(hWnd) && (strncmp(sz, "Bid [", 5) == 0 || strncmp(sz, "Offer [", 7) == 0))
        PostMessageA(hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hWnd, IDCANCEL)));
    return TRUE;
}
VOID CALLBACK CloseBidOfferTickets(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), CloseBidOfferTicket, 0);
}

TEST_F(Level2MontagePeer, ABidKeyWhoseTicketIsClosedSendsNothingAndRestoresTheOption) {
    HWND h = OpenLimitTicket("10.01");
    ASSERT_NE(h, nullptr);
    ASSERT_FALSE(IsDlgButtonChecked(h, IDC_L2_BIDOFFER) == BST_CHECKED);
    UINT_PTR uTimer = SetTimer(nullptr, 0, 40, CloseBidOfferTickets);
    int nBefore = m_pPeer->Number("order plain sentcount 533");
    tdWindowStateRec def = Definition({{24, 1}}, "10.01", "100");
    EXPECT_EQ(ExecuteLevel2HotKey(h, def, "+000F3"), 1) << "a closed ticket ends the key";
    KillTimer(nullptr, uTimer);
    PollUntil([] { return false; }, 400);
    EXPECT_EQ(m_pPeer->Number("order plain sentcount 533"), nBefore);
    EXPECT_FALSE(IsDlgButtonChecked(h, IDC_L2_BIDOFFER) == BST_CHECKED) << "the option is back as it was";
}

TEST_F(Level2MontagePeer, TheButtonBuyKeySendsItsOrderAsTheBuyButtonDoes) {
    HWND h = OpenLimitTicket("10.02");
    ASSERT_NE(h, nullptr);
    // 83: the order goes as from the Buy button.
    std::string sent = NextOrder([&] { EXPECT_EQ(ExecuteLevel2HotKey(h, Definition({{83, 1}}, "10.02", "100"), "+000F6"), 0); });
    EXPECT_TRUE(Has(sent, "action=1")) << sent;
    EXPECT_TRUE(Has(sent, "price=10.02")) << sent;
    EXPECT_TRUE(Has(sent, "shares=100")) << sent;
    // A ticket of a work order (its label shown): the work order's linked text goes with the
    // order, as it does from the button.
    tdLevel2Data* d = Level2DataOf(h);
    ShowWindow(GetDlgItem(h, IDC_L2_WORK_LABEL), SW_SHOW);
    lstrcpynA(d->Form.szAccount, "ACC1", sizeof d->Form.szAccount);
    lstrcpynA(d->Form.szLinkedText, "LINK-77", sizeof d->Form.szLinkedText);
    sent = NextOrder([&] { EXPECT_EQ(ExecuteLevel2HotKey(h, Definition({{83, 1}}, "10.02", "100"), "+000F6"), 0); });
    EXPECT_TRUE(Has(sent, "linked=LINK-77")) << sent;
}

TEST_F(Level2MontagePeer, SendBuyRunsAsAClickOnBuy) {
    HWND h = OpenLimitTicket("10.01");
    ASSERT_NE(h, nullptr);
    std::string sent = NextOrder([&] { EXPECT_EQ(SendLinkCommandToWindow(h, 17, nullptr, "BUTTON"), 1); });
    EXPECT_TRUE(Logged("Click Buy Button"));
    EXPECT_TRUE(Has(sent, "action=1")) << sent;
    EXPECT_TRUE(Has(sent, "price=10.01")) << sent;
    EXPECT_TRUE(Has(sent, "shares=100")) << sent;
}

// The link commands from a real client of the command link: the peer dials the link's text
// listener, sends the set-field lines with the window's number and reads what the link answers.
class Level2LinkClient : public Level2MontagePeer {
protected:
    void SetUp() override {
        Level2MontagePeer::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        m_nPort = FreeLoopbackPort();
        UscSocket* u = &g_UscSocket[0];
        CloseUscSocket(0);
        strcpy(u->szBindAddr, "AUTO");
        u->wPort = static_cast<unsigned short>(m_nPort);
        u->nBlockSize = 16;
        u->bEnabled = 1;
        u->bCloseRequest = 0;
        WsPollTick();
    }
    void TearDown() override {
        if (m_pPeer) m_pPeer->Do("cmdlink l2 close");
        g_UscSocket[0].bCloseRequest = 1;
        WsPollTick();
        g_UscSocket[0].bEnabled = 0;
        g_UscSocket[0].bCloseRequest = 0;
        Level2MontagePeer::TearDown();
    }
    // Percent-encoded for the peer's command line (spaces and a trailing blank kept).
    static std::string Encoded(const std::string& s) {
        std::string out;
        for (char c : s) {
            if (c == ' ' || c == '%') {
                char sz[4];
                snprintf(sz, sizeof sz, "%%%02X", static_cast<unsigned char>(c));
                out += sz;
            } else {
                out += c;
            }
        }
        return out;
    }
    void Send(const std::string& line) { ASSERT_TRUE(m_pPeer->Ok("cmdlink l2 send " + Encoded(line))); }
    // The next line from the link that begins with the prefix, the program polled meanwhile.
    std::string Next(const std::string& prefix, DWORD dwMs = 10000) {
        std::string a;
        PollUntil([&] {
            a = m_pPeer->Do("cmdlink l2 next " + prefix + " 0");
            return a.rfind("OK ", 0) == 0;
        }, dwMs);
        return a.rfind("OK ", 0) == 0 ? a.substr(3) : "";
    }
    int m_nPort = 0;
};

TEST_F(Level2LinkClient, AClientSetsTheTicketFieldsAndReadsTheAnswers) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    FillLimitTicket(h, "");
    const std::string w = std::to_string(static_cast<long>(reinterpret_cast<INT_PTR>(h)));
    ASSERT_TRUE(m_pPeer->Ok("cmdlink l2 connect " + std::to_string(m_nPort)));
    EXPECT_NE(Next("WINDOWLISTITEM:" + w), "") << "the window is listed";
    ASSERT_NE(Next("WINDOWLISTSTOP:"), "");
    // The field commands the link passes on (those with a link value slot), by their names.
    for (const FieldCase& c : kFieldCases) {
        if (c.nSlot < 0) continue;
        std::string name = LinkCommandName(c.nCommand);
        Send(name + ":" + w + "," + c.pszValue);
        EXPECT_TRUE(PollUntil([&] { return Field(h, c.nField) == c.pszShown; }, 10000)) << name;
        EXPECT_EQ(d->LinkValues.anSet[c.nSlot], 1) << name;
        EXPECT_STREQ(d->LinkValues.aszText[c.nSlot], c.pszValue) << name;
    }
    // "TRUE" and its terminator only: "TRUE " and "true" leave the short check off.
    for (const char* psz : {"TRUE ", "true", "TRUE"}) {
        Send(std::string("SETSHORT:") + w + "," + psz);
        Send("SETSIZE:" + w + "," + psz[0] + "1");  // a marker line behind it
        ASSERT_TRUE(PollUntil([&] { return Field(h, IDC_L2_VOLUME) == std::string(1, psz[0]) + "1"; }, 10000));
        EXPECT_EQ(IsDlgButtonChecked(h, IDC_L2_SHORT) == BST_CHECKED, strcmp(psz, "TRUE") == 0) << "[" << psz << "]";
    }
    // An order type is taken by the start of its line; one that matches none changes nothing.
    Send("SETORDERTYPE:" + w + ",ZZ");
    Send("SETSIZE:" + w + ",400");
    ASSERT_TRUE(PollUntil([&] { return Field(h, IDC_L2_VOLUME) == "400"; }, 10000));
    EXPECT_EQ(TicketListText(h, IDC_L2_ORDER_TYPE), "LMT");
    // The algorithm parameter command answers the client with the window's refusal.
    Send("SETCHAMCODE:" + w + ",CHAM,Urgency,High");
    std::string reply = Next("ERRORINMSG:");
    EXPECT_EQ(reply, "ERRORINMSG:CHAM%20Code%20dialog%20control%20not%20found[SETCHAMCODE:" + w + ",CHAM,Urgency,High]");
    // A value past the link's 31 characters is refused before the window sees it.
    Send("SETMMID:" + w + "," + std::string(32, 'M'));
    EXPECT_EQ(Next("ERRORINMSG:"), "ERRORINMSG:Symbol%20Field%20too%20long.[SETMMID:" + w + "," + std::string(32, 'M') + "]");
    EXPECT_EQ(Field(h, IDC_L2_PREF_MMID), "GSCO");
}

} // namespace
