// The Level II ticket in real windows on a frame-like desktop: its fields as the route, the
// sub-route and the order type are chosen (over the peer's routes file), the order reader's
// checks with every message read back from its box, the forms it builds, the trade defaults
// check, and the window's small utilities. The last test takes the routes file and the option
// code records from the peer over a socket.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <math.h>
#include <stdlib.h>
#include <stdio.h>
#include <string.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "DesktopSession.h"
#include "Level2Session.h"
#include "feed/Feed.h"
#include "frame/Frame.h"
#include "frame/FrameQuoteHost.h"
#include "frame/TradeDefaultsStartup.h"
#include "frame/ViewRegistry.h"
#include "level2/Level2Data.h"
#include "level2/Level2QuoteFields.h"
#include "level2/Level2Ticket.h"
#include "level2/Level2Utils.h"
#include "level2/Level2Window.h"
#include "level2/Montage.h"
#include "level2/MontageInt.h"
#include "level2/TicketState.h"
#include "level2/TicketFields.h"
#include "level2/TicketValidation.h"
#include "links/AccountDb.h"
#include "links/ConPort.h"
#include "links/PeerLink.h"
#include "orders/OrdersFixture.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/Routes.h"
#include "orders/Dlx.h"
#include "toolkit/ToolkitHost.h"
#include "links/OrderServerMsg.h"
#include "orders/Level2Accounts.h"
#include "orders/OrderConfirm.h"
#include "orders/TradeRecords.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "WinTbl.h"
#include "../../resources/level2_ids.h"

using namespace kdtest;

namespace {

// ---- the boxes: read back ("line 1/line 2") and answered ----
std::vector<std::string> s_boxes;
// The value is a button id, used both for the date dialog and for the message boxes. A test that
// switches it to IDCANCEL sets IDOK again before it goes on, and SetUp resets it, since one value
// answers whatever box comes up next.
int s_nAnswer = IDOK;  // what the next boxes are answered

// Called for each top-level window of the thread. It returns TRUE on every path so that the
// enumeration goes on: two boxes that are up at once are both read and answered in the same pass.
BOOL CALLBACK AnswerBox(HWND hWnd, LPARAM)
{
    char szCaption[64] = "";
    GetWindowTextA(hWnd, szCaption, sizeof szCaption);
    // The "Expiration Date" dialog of a GTC order: noted by its caption and answered the same way.
    if (IsWindowVisible(hWnd) && IsWindowEnabled(hWnd) && strcmp(szCaption, "Expiration Date") == 0) {
        s_boxes.push_back(szCaption);
        // The answer is posted, not sent, so this callback returns before the dialog starts to
        // close. The posted command is handled before the next tick, because WM_TIMER is delivered
        // only when no posted message waits; the dialog is therefore noted once although it is not
        // hidden here.
        PostMessageA(hWnd, WM_COMMAND, MAKEWPARAM(s_nAnswer, BN_CLICKED), (LPARAM)GetDlgItem(hWnd, s_nAnswer));
        return TRUE;
    }
    // A message box is known by its first text line control. The frame, the MDI windows and
    // anything hidden or disabled fail this test and are passed by without being touched.
    if (!IsWindowVisible(hWnd) || !IsWindowEnabled(hWnd) || !GetDlgItem(hWnd, IDC_SYSMSG_LINE1))
        return TRUE;
    char a[256] = "", b[256] = "";
    GetDlgItemTextA(hWnd, IDC_SYSMSG_LINE1, a, sizeof a);
    GetDlgItemTextA(hWnd, IDC_SYSMSG_LINE2, b, sizeof b);
    s_boxes.push_back(std::string(a) + "/" + b);
    PostMessageA(hWnd, WM_COMMAND, s_nAnswer, 0);
    // Hiding the box at once keeps it out of the next pass: the visibility test above would
    // otherwise let a box that is slow to close be recorded a second time, and the tests compare
    // the whole list of boxes.
    ShowWindow(hWnd, SW_HIDE);
    return TRUE;
}
// The timer belongs to the thread and not to a window, so DispatchMessage runs this callback in
// whatever loop is pumping, a modal dialog's own loop included. That is how a builder call that
// waits inside a dialog gets its answer without a second thread.
VOID CALLBACK WatchBoxes(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), AnswerBox, 0); }

std::vector<std::string> s_log;
// A null text is stored as an empty line, since building a std::string from a null pointer is
// undefined.
void RecordLog(int, const char* psz) { s_log.push_back(psz ? psz : ""); }
// Looks for a part of a line, not a whole line, in everything logged since s_log was last cleared.
// A test that repeats an action clears the log first, or an older line would satisfy the check.
bool LoggedLine(const std::string& s)
{
    for (const std::string& l : s_log)
        if (l.find(s) != std::string::npos)
            return true;
    return false;
}


// What SetUp writes into the quote tables for one symbol: nRecordType goes to cExchange, cClass to
// cRegion and nKind to the product type in QExt. Together they decide which routes the ticket
// offers.
struct SymbolFacts {
    const char* pszName;
    int nKind;        // product kind
    int nRecordType;  // feed record type
    char cClass;
    float fBid, fAsk, fLast;
};
// IBM's three prices differ so that a form shows which one was taken: an empty buy gives the ask
// 10.00, an empty sell the bid 9.99 and a market order the last price 10.05. The OTC rows differ
// only in record type and class, so the route list can be tied to those two values.
const SymbolFacts kSymbols[] = {
    {"IBM", PRODUCTTYPE_EQUITY, 15, 'n', 9.99f, 10.00f, 10.05f},
    {"OTCQ", 0, 17, 'q', 1.00f, 1.10f, 1.05f},
    {"OTCT", 0, 17, 't', 1.00f, 1.10f, 1.05f},
    {"OTCB", 0, 16, 'q', 1.00f, 1.10f, 1.05f},
    {"IBMAX", PRODUCTTYPE_OPTION, 4, 'o', 2.00f, 2.10f, 2.05f},
};

// Base of the tests here: a desktop with the Level II window classes, the test routes, five priced
// symbols, a login account ACC1, a recorded log and the timer that answers boxes. The small
// helpers drive the ticket through its real controls, so a test reads what a trader would see.
class Ticket : public Desktop {
protected:
    void SetUp() override {
        Desktop::SetUp();
        WtRegisterClasses(GetModuleHandleA(nullptr));
        RegisterLvl2MontageClass(GetModuleHandleA(nullptr));
        InstallQuotePageHost();
        InstallLevel2Opener();
        *Level2TemplateSettings() = tdViewSettingsRec();
        // In stress mode the boxes would not come up for AnswerBox to read, and the tests that
        // wait for a message would run into their time limit.
        g_bStressMode = false;  // the boxes are shown and answered
        s_boxes.clear();
        s_log.clear();
        s_nAnswer = IDOK;
        SetDebugLogSink(RecordLog);
        // The route table is a global that the parse on the next line overwrites. TearDown copies
        // this back, so a test may also clear or refill the table freely.
        memcpy(m_savedRoutes, g_aRoutes, sizeof g_aRoutes);
        ASSERT_GT(ParseRoutesFile(PeerFile("level2_routes.txt").c_str(), -1, false), 0);
        // The symbol table is made once per process and kept for later tests. The loop below
        // writes the prices again for each test, so a change made by an earlier one does not carry
        // over.
        if (!QBuf) {
            ASSERT_EQ(0, InitSymbolTable());
        }
        for (const SymbolFacts& s : kSymbols) {
            char sz[32];
            lstrcpynA(sz, s.pszName, sizeof sz);
            int n = SubscribeSymbol(sz);
            // Index 0 does not count as a symbol here, and the lines below write straight into
            // QBuf[n] and QExt[n], so the test stops before it could write to a wrong entry.
            ASSERT_GT(n, 0);
            QBuf[n].fBid = s.fBid;
            QBuf[n].fAsk = s.fAsk;
            QBuf[n].fLast = s.fLast;
            QBuf[n].uiFormat = 0x200;
            QBuf[n].cExchange = (char)s.nRecordType;
            QBuf[n].cRegion = s.cClass;
            QExt[n].eProductType = s.nKind;
            QExt[n].bAllowAnyDecimal = 0;
            QExt[n].bAllowAnyPrice = 0;
        }
        // The account database is destroyed and made anew for each test, and only then is the
        // login identity set. ACC1 is the account that the finished forms are expected to carry in
        // szAccount.
        DestroyAccountDb();
        CreateAccountDb();
        SetLoginIdentity("USER1", "DOM1", "ACC1");
        lstrcpynA(g_szLoginAccount, "ACC1", sizeof g_szLoginAccount);
        // With no window given, SetTimer picks the id itself, so the returned value has to be kept
        // for KillTimer. At 30 ms a tick, a wait of 60 ms or more gives a late box time to be
        // noticed.
        m_uTimer = SetTimer(nullptr, 0, 30, WatchBoxes);
    }
    // The timer goes first, so that no callback looks at windows while they are being taken down.
    // The globals that tests switch (market hours, trading login, routes, view opener) are put
    // back before the desktop itself ends.
    void TearDown() override {
        KillTimer(nullptr, m_uTimer);
        SetDebugLogSink(nullptr);
        g_nMarketHoursState = 0;
        g_bTradeOnline = false;
        memcpy(g_aRoutes, m_savedRoutes, sizeof g_aRoutes);
        SetViewOpener(VT_LEVEL2, nullptr);
        Desktop::TearDown();
    }

    HWND Open(const char* pszSymbol) {
        return OpenLevel2For(pszSymbol);
    }
    // The window's set-up after a choice, as the box's notification runs it.
    int Choose(HWND h, int nId, const char* pszText, unsigned uMode) {
        // Searches the whole list (-1) for the full text, ignoring case. When it is missing, n is
        // CB_ERR: the failure is recorded with the text, and the next line then clears the
        // selection instead of picking a wrong item.
        LRESULT n = SendDlgItemMessageA(h, nId, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)pszText);
        EXPECT_NE(n, CB_ERR) << pszText;
        // CB_SETCURSEL sends no CBN_SELCHANGE to the parent, so the set-up that would follow a
        // trader's choice has to be called by hand. uMode tells it which choice was made, and with
        // that how much of the ticket to rebuild.
        SendDlgItemMessageA(h, nId, CB_SETCURSEL, n, 0);
        return SetupTicketFieldsForOrderType(h, vwGetView(h), uMode);
    }
    void Route(HWND h, const char* psz) { Choose(h, IDC_L2_ROUTE, psz, TICKET_ROUTE); }
    void Type(HWND h, const char* psz) { Choose(h, IDC_L2_ORDER_TYPE, psz, TICKET_ORDER_TYPE); }
    // Reads a list in its displayed order, so the comparisons check order as well as content.
    // CB_GETLBTEXT takes no buffer size: the texts in these boxes must stay under 64 characters.
    static std::vector<std::string> Items(HWND h, int nId) {
        std::vector<std::string> v;
        int n = (int)SendDlgItemMessageA(h, nId, CB_GETCOUNT, 0, 0);
        for (int i = 0; i < n; ++i) {
            char sz[64] = "";
            SendDlgItemMessageA(h, nId, CB_GETLBTEXT, i, (LPARAM)sz);
            v.push_back(sz);
        }
        return v;
    }
    // Gives an empty string when nothing is selected. An empty first item, as in the option lists,
    // reads the same, so this cannot tell the two apart.
    static std::string Sel(HWND h, int nId) {
        int n = (int)SendDlgItemMessageA(h, nId, CB_GETCURSEL, 0, 0);
        char sz[64] = "";
        if (n >= 0)
            SendDlgItemMessageA(h, nId, CB_GETLBTEXT, n, (LPARAM)sz);
        return sz;
    }
    static std::string T(HWND h, int nId) { return Text(GetDlgItem(h, nId)); }
    static bool On(HWND h, int nId) { return IsWindowEnabled(GetDlgItem(h, nId)) != FALSE; }
    // Reads the control's own WS_VISIBLE bit. IsWindowVisible would also ask the parents and would
    // report every control as hidden whenever the window or the desktop is not shown.
    static bool Shown(HWND h, int nId) { return (GetWindowLongA(GetDlgItem(h, nId), GWL_STYLE) & WS_VISIBLE) != 0; }
    static void Set(HWND h, int nId, const char* psz) { SetDlgItemTextA(h, nId, psz); }
    static void Tick(HWND h, int nId, bool b) { CheckDlgButton(h, nId, b ? BST_CHECKED : BST_UNCHECKED); }
    // The window's trade-in account with its own copy of the account's routes (the window frees
    // them): the account box names it, the route box lists the routes. The account box.
    static HWND GiveTradeIn(HWND h, const char* pszAccount, tdRouteEntry* pRoutes, int nRoutes) {
        tdLevel2Data* d = Level2DataOf(h);
        lstrcpyA(d->szTradeInAccount, pszAccount);
        d->pTradeInRoutes = pRoutes;
        d->nTradeInRoutes = nRoutes;
        HWND hAccount = GetDlgItem(h, IDC_L2_ACCOUNT);
        // The account box is enabled and given the text directly, without a notification. The
        // fields follow later, when the caller chooses a route and the set-up reads the account
        // and its routes.
        EnableWindow(hAccount, TRUE);
        SetWindowTextA(hAccount, pszAccount);
        // The route box still lists the login account's routes. It is emptied and refilled by hand
        // so that the caller's next Route() can find the trade-in route by name.
        SendDlgItemMessageA(h, IDC_L2_ROUTE, CB_RESETCONTENT, 0, 0);
        for (int i = 0; i < nRoutes; ++i)
            SendDlgItemMessageA(h, IDC_L2_ROUTE, CB_ADDSTRING, 0, (LPARAM)pRoutes[i].szName);
        return hAccount;
    }

    // Id of the box-answering timer, given by SetTimer and needed by KillTimer.
    UINT_PTR m_uTimer = 0;
    tdRouteEntry m_savedRoutes[MAX_ROUTES];
};

// ---- fields ----

TEST_F(Ticket, RouteListFollowsTheSymbolsKindAndTheRouteFlags) {
    struct Case {
        const char* pszSymbol;
        std::vector<std::string> routes;
    } kCases[] = {
        // The repeated route with sub-routes is listed once; HIDE (second flag bit 1) and the
        // option route are left out.
        {"IBM", {"ARCA", "NSDQ", "AWAY", "ALGO", "OTCT"}},
        // Record type 17: class 'q' lists nothing, 't' only the routes with flag bit 3.
        {"OTCQ", {}},
        {"OTCT", {"OTCT"}},
        // Record type 16 needs flag bit 4: none here.
        {"OTCB", {}},
        {"IBMAX", {"OPTX"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszSymbol);
        HWND h = Open(c.pszSymbol);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(Items(h, IDC_L2_ROUTE), c.routes);
        if (!c.routes.empty()) {
            // The first route of the list is also the selected one in a new window. An empty list
            // has no selection to compare, hence the condition.
            EXPECT_EQ(Sel(h, IDC_L2_ROUTE), c.routes[0]);
        }
        // Each case closes its window again, so the next symbol starts with a new window and not
        // with one that still holds the previous list.
        SendMessageA(g_hMDIClient, WM_MDIDESTROY, (WPARAM)h, 0);
    }
}

TEST_F(Ticket, SubRoutesFillTheStrategyBoxInTableOrder) {
    g_Host.nInstallType = 120;  // offers sub-routes on skins 9 and 10
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    // The skin is set before the route is chosen, because the set-up looks at it together with the
    // installation type when it decides whether the sub-route box is offered.
    Level2DataOf(h)->Options.wStyle = 9;
    Route(h, "ALGO");
    EXPECT_EQ(Items(h, IDC_L2_SUBROUTE), (std::vector<std::string>{"FAST", "SLOW", "MID"}));
    EXPECT_TRUE(Shown(h, IDC_L2_SUBROUTE));
    EXPECT_EQ(T(h, IDC_L2_SUBROUTE_LABEL), "Speed");
    EXPECT_EQ(Items(h, IDC_L2_ORDER_TYPE), (std::vector<std::string>{"LMT"}));
    EXPECT_TRUE(LoggedLine("Set SubRoute too FAST"));
    // SLOW has its own order types and shows the trigger quantity in place of the stop field.
    Choose(h, IDC_L2_SUBROUTE, "SLOW", TICKET_SUB_ROUTE);
    EXPECT_EQ(Items(h, IDC_L2_ORDER_TYPE), (std::vector<std::string>{"LMT", "MKT"}));
    EXPECT_TRUE(Shown(h, IDC_L2_TRIGGER));
    EXPECT_FALSE(Shown(h, IDC_L2_STOP_PRICE));
    // Without a strategy box the route has no sub-route list.
    g_Host.nInstallType = 0;
    Route(h, "ALGO");
    EXPECT_FALSE(Shown(h, IDC_L2_SUBROUTE));
    g_Host.nInstallType = 0;
}

TEST_F(Ticket, OrderTypeDecidesTheDependentFields) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    // These two defaults appear again in the table below, each in its own format: 0.25 fills the
    // trail amount as "0.2500", and 0.05 fills the discretionary amount as "0.050".
    d->Defaults.Flat.f48 = 0.25f;   // trail-stop increment
    d->Defaults.Flat.f464 = 0.05f;  // discretionary default
    Route(h, "ARCA");
    struct Case {
        const char* pszType;
        bool bReserveChecked;
        bool bReserveCheck, bReserve, bRandom;  // 6562, 6564, 9048 enabled
        bool bStop;                             // 6565 enabled
        const char* pszStopLabel;
        const char* pszStop;
        bool bPrice;                            // 6275 enabled
        bool bNoLimit;                          // 9037 enabled
        std::vector<std::string> volumeTypes, displayModes;
    } kCases[] = {
        {"LMT", true, true, true, true, false, "Stop Price", "", true, false, {"Part", "AON"}, {"Standard", "Fixed", "Mid"}},
        // The reserve mask lacks MKT's bit: all three go off although 6562 is checked.
        {"MKT", true, false, false, false, false, "Stop Price", "", false, false, {"Part"}, {"Standard"}},
        // RESERVE checks and enables the reserve even when it was unchecked.
        {"RESERVE", false, true, true, false, false, "Stop Price", "", true, false, {"Part"}, {"Standard"}},
        {"Peg-Mid", false, false, false, false, true, "Peg Diff", "", true, true, {"Part"}, {"Standard", "Mid"}},
        {"Stop-Mkt", false, false, false, false, true, "Stop Price", "", false, false, {"Part"}, {"Standard"}},
        {"Stop-Lmt", false, false, false, false, true, "Stop Price", "", true, false, {"Part"}, {"Standard"}},
        {"E-Trail-Stop", false, false, false, false, true, "Trail Amt", "0.2500", false, false, {"Part"}, {"Standard"}},
        {"Disc-Lmt", false, false, false, false, true, "Disc Amt", "0.050", true, false, {"Part"}, {"Standard"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszType);
        // All cases share one window, so each first puts the reserve check into a known state.
        // Without that, RESERVE, which ticks the box by itself, would change what the next type
        // starts from.
        Tick(h, IDC_L2_RESERVE_CHECK, c.bReserveChecked);
        // A leftover "9.99" is planted before the type changes. Where the stop field is enabled,
        // the expected text is empty or the type's default, so an old stop price that survived the
        // change would be noticed.
        Set(h, IDC_L2_STOP_PRICE, "9.99");
        Type(h, c.pszType);
        EXPECT_EQ(On(h, IDC_L2_RESERVE_CHECK), c.bReserveCheck);
        EXPECT_EQ(On(h, IDC_L2_RESERVE), c.bReserve);
        EXPECT_EQ(On(h, IDC_L2_RANDOM_RESERVE), c.bRandom);
        EXPECT_EQ(On(h, IDC_L2_STOP_PRICE), c.bStop);
        EXPECT_EQ(T(h, IDC_L2_STOP_LABEL), c.pszStopLabel);
        if (c.bStop) {
            EXPECT_EQ(T(h, IDC_L2_STOP_PRICE), c.pszStop);
        }
        EXPECT_EQ(On(h, IDC_L2_PRICE), c.bPrice);
        EXPECT_EQ(On(h, IDC_L2_NO_LIMIT), c.bNoLimit);
        EXPECT_EQ(Items(h, IDC_L2_VOLUME_TYPE), c.volumeTypes);
        EXPECT_EQ(Items(h, IDC_L2_DISP_LIST), c.displayModes);
        EXPECT_EQ(T(h, IDC_L2_PRICE_LABEL), strcmp(c.pszType, "Stop-Lmt") == 0 ? "Limit Price" : "Price");
        // The window's quote data keeps the chosen type's name as well, and it has to follow the
        // box.
        EXPECT_STREQ(d->Quote.szOrderType, c.pszType);
        if (!strcmp(c.pszType, "RESERVE")) {
            EXPECT_EQ(IsDlgButtonChecked(h, IDC_L2_RESERVE_CHECK), (UINT)BST_CHECKED);
        }
    }
    // On a route whose reserve mask lacks RESERVE's bit the box stays off.
    Route(h, "NSDQ");
    Tick(h, IDC_L2_RESERVE_CHECK, false);
    Type(h, "RESERVE");
    EXPECT_FALSE(On(h, IDC_L2_RESERVE_CHECK));
    EXPECT_NE(IsDlgButtonChecked(h, IDC_L2_RESERVE_CHECK), (UINT)BST_CHECKED);
}

TEST_F(Ticket, DisplayModesRelabelTheDisplayField) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    Route(h, "ARCA");
    Type(h, "LMT");
    struct Case {
        const char* pszMode;
        const char* pszLabel;
        bool bField;
    } kCases[] = {{"Fixed", "DispPrice", true}, {"Mid", "Disp Diff", true}, {"Standard", "Disp Diff", false}};
    // Standard comes last, after two modes that enable the field, so the case shows the field
    // being switched off and not just left as it was in a new window. Its label is the same as
    // Mid's.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszMode);
        Choose(h, IDC_L2_DISP_LIST, c.pszMode, TICKET_DISPLAY);
        EXPECT_EQ(T(h, IDC_L2_DISP_LABEL), c.pszLabel);
        EXPECT_EQ(On(h, IDC_L2_DISP_FIELD), c.bField);
    }
}

TEST_F(Ticket, TimeInForceTakesDayPlusOnlyOutOfHours) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    // With this option on, market hours state 0 still gives DAY, while 1 and 2 give Day+. A
    // remembered value wins in either state: GTC in state 1 and IOC in state 0.
    d->Defaults.Flat.bOrderOptions |= 0x04;  // "Pre/Post Day+"
    struct Case {
        int nState;
        const char* pszRemembered;
        const char* pszWant;
    } kCases[] = {{0, "", "DAY"}, {1, "", "Day+"}, {2, "", "Day+"}, {1, "GTC", "GTC"}, {0, "IOC", "IOC"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.nState) + c.pszRemembered);
        g_nMarketHoursState = c.nState;
        // The remembered time in force is the "Exp" entry among the window's hidden values. It is
        // written before the route is chosen, because the route's set-up reads it when it fills
        // the box; an empty value means nothing is remembered.
        SetHiddenValue(h, "Exp", c.pszRemembered);
        Route(h, "ARCA");
        // The list is the same in all five cases. Only the selection depends on the hours and on
        // the remembered value.
        EXPECT_EQ(Items(h, IDC_L2_TIF), (std::vector<std::string>{"DAY", "GTC", "IOC", "Day+"}));
        EXPECT_EQ(Sel(h, IDC_L2_TIF), c.pszWant);
    }
}

TEST_F(Ticket, RememberedOrderTypeWinsOnlyWhereTheRouteHasIt) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    struct Case {
        const char* pszRoute;
        const char* pszRemembered;
        const char* pszWant;
    } kCases[] = {
        {"ARCA", "", "LMT"},             // the route's default position 0
        {"NSDQ", "", "MKT"},             // default position 1
        {"ARCA", "Trail-Stop", "Trail-Stop"},
        {"NSDQ", "Trail-Stop", "MKT"},   // NSDQ lacks it: its default
        {"NSDQ", "RESERVE", "RESERVE"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.pszRoute) + "/" + c.pszRemembered);
        // The set-up that Route runs reads this entry, so it has to be in place first. RESERVE is
        // taken on NSDQ because that route offers it, while Trail-Stop falls back to position 1 of
        // NSDQ's list, which is MKT.
        SetHiddenValue(h, "OrdType", c.pszRemembered);
        Route(h, c.pszRoute);
        EXPECT_EQ(Sel(h, IDC_L2_ORDER_TYPE), c.pszWant);
    }
}

TEST_F(Ticket, MontageClickPutsTheMakerIntoThePreference) {
    struct Case {
        const char* pszMaker;
        bool bOption;
        const char* pszWant;
    } kCases[] = {{"ARCa", false, "ARCA"}, {"INCa", false, "INCD"}, {"REDa", false, "REDI"}, {"nite", false, "NITE"},
                  {"PHLX", true, "PHS"},   {"CBOE", true, "CBO"},   {"AMEX", true, "ASE"},   {"PHLX", false, "PHLX"},
                  {"NYS", true, "NYS"}};
    // The text is upper-cased, and three names ending in 'a' get their four-letter form, such as
    // "INCa" to INCD. The exchange abbreviations apply to option windows alone: PHLX gives PHS
    // there but stays PHLX for a stock. A name without a rule, such as NYS, passes unchanged.
    for (const Case& c : kCases) {
        char sz[16];
        MontageMakerText(c.pszMaker, c.bOption, sz);
        EXPECT_STREQ(sz, c.pszWant) << c.pszMaker;
    }
    // In an option window a click on a row's price sets the price, the stop field and the maker.
    HWND h = Open("IBMAX");
    ASSERT_NE(h, nullptr);
    EnableWindow(GetDlgItem(h, IDC_L2_PREF_MMID), TRUE);
    OnMontageRowClick(h, 513, 2, 17114, 2.05, 2.10, 10, 20, "PHLX");
    EXPECT_EQ(T(h, IDC_L2_PREF_MMID), "PHS");
    EXPECT_EQ(T(h, IDC_L2_PRICE), "2.05");
    // This click is on another column and carries no prices. Of the sizes 10 and 20 it is the 20
    // that lands in the volume, and the maker is replaced once more, now by CBOE's short form.
    OnMontageRowClick(h, 513, 3, 17117, 0, 0, 10, 20, "CBOE");
    EXPECT_EQ(T(h, IDC_L2_VOLUME), "20");
    EXPECT_EQ(T(h, IDC_L2_PREF_MMID), "CBO");
    // Row 0 leaves the preference alone.
    OnMontageRowClick(h, 513, 0, 17116, 0, 0, 10, 20, "AMEX");
    EXPECT_EQ(T(h, IDC_L2_PREF_MMID), "CBO");
}

// ---- validation ----

class TicketForm : public Ticket {
protected:
    // Opens an IBM window with a complete limit order, so that a test may call Build at once.
    void SetUp() override {
        Ticket::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone. Without this check
        // the code below would go on with a desktop that is half set up.
        if (HasFatalFailure())
            return;
        m_h = Open("IBM");
        ASSERT_NE(m_h, nullptr);
        Route(m_h, "ARCA");
        Type(m_h, "LMT");
        Set(m_h, IDC_L2_VOLUME, "100");
        Set(m_h, IDC_L2_PRICE, "10.00");
        // Forgets any box that came up while the window was opened and filled, so a test sees just
        // its own.
        s_boxes.clear();
    }
    // Buy 100 IBM limit 10.00 on ARCA: each case starts from it.
    void GoodLimitOrder() {
        // Route and type come first because each choice rebuilds the fields that depend on it; the
        // values are written after that, or they could be changed again. Time in force and volume
        // type are not set here, so a case that selects them can affect the ones after it.
        Route(m_h, "ARCA");
        Type(m_h, "LMT");
        Set(m_h, IDC_L2_SYMBOL, "IBM");
        Set(m_h, IDC_L2_VOLUME, "100");
        Set(m_h, IDC_L2_PRICE, "10.00");
        Set(m_h, IDC_L2_RANDOM_RESERVE, "");
        // The caption is part of the order's input: with an empty price field the reader takes the
        // price from it. A caption such as "Buy 0.00" left by one case would otherwise decide the
        // next.
        Set(m_h, IDC_L2_BUY, "Buy");
        Tick(m_h, IDC_L2_RESERVE_CHECK, false);
        Tick(m_h, IDC_L2_NO_LIMIT, false);
    }
    // NSDQ's own default time in force is GTC, whose date question would come first: the cases
    // on it trade for the day.
    void Nsdq(HWND h) {
        Route(h, "NSDQ");
        Type(h, "LMT");
        SendDlgItemMessageA(h, IDC_L2_TIF, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)"DAY");
    }
    // Builds the form; the destination keeps its fill when refused.
    int Build(tdOrderFormRec* f, int nSell = 0, int nShort = 0) {
        // The fill makes every byte known, so that Untouched can prove that a refused order wrote
        // nothing, not even a zero. A finished form is also compared in full later, so leftover
        // fill would show up there.
        memset(f, 0xAB, sizeof *f);
        int n = BuildLevel2OrderForm(vwGetView(m_h), m_h, f, nSell, nShort);
        // Lets messages that the call posted run before the caller looks at boxes or controls. It
        // returns at once when the queue is empty, so tests that expect a box still wait for it
        // with PumpUntil.
        PumpPending();
        return n;
    }
    // True while the form holds nothing but the fill from Build. It means something only for a
    // form that went through Build.
    static bool Untouched(const tdOrderFormRec& f) {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&f);
        for (size_t i = 0; i < sizeof f; ++i)
            if (p[i] != 0xAB)
                return false;
        return true;
    }
    HWND m_h = nullptr;
};

TEST_F(TicketForm, EachRefusalNamesItsFieldAndLeavesTheFormUntouched) {
    // The second line that most of the refusals share. AnswerBox joins a box's two lines with a
    // slash, which is why the text begins with one.
    const std::string kCorrect = "/Please correct and resubmit order.";
    struct Case {
        const char* pszName;
        std::function<void(HWND)> set;
        std::string box;   // "" for a silent refusal
        int nSell;
    };
    // Each case spoils one thing in the good order. The numbers are read strictly: "07" and "5x"
    // are refused as a reserve, "1e9" as a volume, and 99999999999 because it is past 2147483647.
    // The same Fixed display price, 10.00 at a 10.00 limit, is too high for a buy and too low for
    // a sell, so equality is refused on both sides.
    const std::vector<Case> kCases = {
        {"five decimals", [](HWND h) { Set(h, IDC_L2_PRICE, "10.12345"); },
         "Price is greater than 4 decimals!/Please Change Price, Order Canceled.", 0},
        {"reserve 5x", [](HWND h) { Tick(h, IDC_L2_RESERVE_CHECK, true); ShowWindow(GetDlgItem(h, IDC_L2_RESERVE), SW_SHOW); Set(h, IDC_L2_RESERVE, "5x"); },
         "Reserve Amount contains an invalid entry." + kCorrect, 0},
        {"reserve 07", [](HWND h) { Tick(h, IDC_L2_RESERVE_CHECK, true); ShowWindow(GetDlgItem(h, IDC_L2_RESERVE), SW_SHOW); Set(h, IDC_L2_RESERVE, "07"); },
         "Reserve Amount contains an invalid entry." + kCorrect, 0},
        {"random reserve", [](HWND h) { Set(h, IDC_L2_RANDOM_RESERVE, "1e2"); },
         "Random Reserve contains an invalid entry." + kCorrect, 0},
        {"stop", [this](HWND h) { Type(h, "Stop-Mkt"); Set(h, IDC_L2_STOP_PRICE, "1a"); },
         "Stop Price contains an invalid character." + kCorrect, 0},
        {"stop limit", [this](HWND h) { Type(h, "Stop-Lmt"); Set(h, IDC_L2_STOP_PRICE, "9"); Set(h, IDC_L2_PRICE, "9x"); },
         "Price contains an invalid character." + kCorrect, 0},
        {"trail", [this](HWND h) { Type(h, "Trail-Stop"); Set(h, IDC_L2_STOP_PRICE, "0.2x"); },
         "Trail Amount contains an invalid character." + kCorrect, 0},
        {"peg", [this](HWND h) { Type(h, "Peg-Mid"); Set(h, IDC_L2_STOP_PRICE, "x"); },
         "Peg Difference contains an invalid character." + kCorrect, 0},
        {"discretion", [this](HWND h) { Type(h, "Disc-Lmt"); Set(h, IDC_L2_STOP_PRICE, "x"); },
         "Discretionary Price contains an invalid character." + kCorrect, 0},
        {"display", [this](HWND h) { Choose(h, IDC_L2_DISP_LIST, "Fixed", TICKET_DISPLAY); Set(h, IDC_L2_DISP_FIELD, "x"); },
         "Disp Diff contains an invalid character." + kCorrect, 0},
        {"fixed buy at the limit", [this](HWND h) { Nsdq(h); Set(h, IDC_L2_PRICE, "10.00"); Choose(h, IDC_L2_DISP_LIST, "Fixed", TICKET_DISPLAY); Set(h, IDC_L2_DISP_FIELD, "10.00"); },
         "Display Price is Greater Than Limit Price!!/Please Change Price, Order Canceled.", 0},
        {"fixed sell at the limit", [this](HWND h) { Nsdq(h); Set(h, IDC_L2_PRICE, "10.00"); Choose(h, IDC_L2_DISP_LIST, "Fixed", TICKET_DISPLAY); Set(h, IDC_L2_DISP_FIELD, "10.00"); },
         "Display Price is Less Than Limit Price!!/Please Change Price, Order Canceled.", 1},
        // On ARCA every shown display mode is held to the peg difference: a Fixed price too.
        {"fixed on ARCA", [this](HWND h) { Choose(h, IDC_L2_DISP_LIST, "Fixed", TICKET_DISPLAY); Set(h, IDC_L2_DISP_FIELD, "9.95"); },
         "Display Price is Greater Than Peg Difference!/Please Change Display Price or Peg Difference, Order Canceled.", 0},
        {"ARCA peg", [this](HWND h) { Type(h, "Peg-Mid"); Set(h, IDC_L2_STOP_PRICE, "-0.05"); Choose(h, IDC_L2_DISP_LIST, "Mid", TICKET_DISPLAY); Set(h, IDC_L2_DISP_FIELD, "0.02"); },
         "Display Price is Greater Than Peg Difference!/Please Change Display Price or Peg Difference, Order Canceled.", 0},
        {"volume", [](HWND h) { Set(h, IDC_L2_VOLUME, "12a"); }, "Volume contains an invalid entry." + kCorrect, 0},
        {"volume 1e9", [](HWND h) { Set(h, IDC_L2_VOLUME, "1e9"); }, "Volume contains an invalid entry." + kCorrect, 0},
        {"volume past 32 bits", [](HWND h) { Set(h, IDC_L2_VOLUME, "99999999999"); }, "Volume contains an invalid entry." + kCorrect, 0},
        {"volume -100", [](HWND h) { Set(h, IDC_L2_VOLUME, "-100"); }, "Volume must be greater than zero." + kCorrect, 0},
        {"volume -5 sell", [](HWND h) { Set(h, IDC_L2_VOLUME, "-5"); }, "Volume must be greater than zero." + kCorrect, 1},
        {"volume 0", [](HWND h) { Set(h, IDC_L2_VOLUME, "0"); }, "Volume must be greater than zero." + kCorrect, 0},
        // "Auto" stands in the field when the automatic size came to nothing.
        {"volume Auto", [](HWND h) { Set(h, IDC_L2_VOLUME, "Auto"); }, "Volume must be greater than zero." + kCorrect, 0},
        {"zero caption", [](HWND h) { Set(h, IDC_L2_PRICE, ""); Set(h, IDC_L2_BUY, "Buy 0.00"); },
         "Price must be greater than zero." + kCorrect, 0},
        {"invalid route", [](HWND h) { SendDlgItemMessageA(h, IDC_L2_ROUTE, CB_SETCURSEL, (WPARAM)-1, 0); },
         "Invalid route./This trade cannot be placed!", 0},
        {"unknown symbol", [](HWND h) { Set(h, IDC_L2_SYMBOL, ""); }, "", 0},
        // Last (the time in force stays GTC): refused before the expiration date's question.
        {"volume -100 GTC", [](HWND h) { Set(h, IDC_L2_VOLUME, "-100");
             SendDlgItemMessageA(h, IDC_L2_TIF, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)"GTC"); },
         "Volume must be greater than zero." + kCorrect, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        GoodLimitOrder();
        c.set(m_h);
        // Cleared after the case's own set-up, since choosing a route or a type may bring up a box
        // that has nothing to do with the refusal.
        s_boxes.clear();
        tdOrderFormRec f;
        EXPECT_EQ(Build(&f, c.nSell), 0);
        EXPECT_TRUE(Untouched(f));
        // The message may come up after the builder has returned, so the test pumps until the
        // timer has read it. A silent refusal has nothing to wait for and passes at once.
        ASSERT_TRUE(PumpUntil([&] { return c.box.empty() || !s_boxes.empty(); }));
        if (c.box.empty())
            EXPECT_TRUE(s_boxes.empty());
        else
            EXPECT_EQ(s_boxes, std::vector<std::string>{c.box});
    }
}

TEST_F(TicketForm, OpenCloseIsAskedForOnOptionInstallations) {
    g_Host.nInstallType = 2;
    // The builder looks at the Open control on this installation type. It is shown by hand here
    // because the window was opened before the type was switched.
    ShowWindow(GetDlgItem(m_h, IDC_L2_OPEN), SW_SHOW);
    tdOrderFormRec f;
    EXPECT_EQ(Build(&f), 0);
    EXPECT_TRUE(Untouched(f));
    ASSERT_TRUE(PumpUntil([] { return !s_boxes.empty(); }));
    EXPECT_EQ(s_boxes[0], "Open/Close Not Chosen For Order!/Please Choose Open/Close for Order.");
    EXPECT_TRUE(LoggedLine("Open/Close Not Chosen For Order!"));
    s_boxes.clear();
    // Ticking Open is the one change between the refused call and the accepted one, which pins the
    // refusal on that choice.
    Tick(m_h, IDC_L2_OPEN, true);
    EXPECT_EQ(Build(&f), 1);
    g_Host.nInstallType = 0;
}

TEST_F(TicketForm, GoodFormsCarryTheirBytes) {
    struct Case {
        const char* pszName;
        std::function<void(HWND)> set;
        std::function<void(const tdOrderFormRec&)> check;
        int nSell, nShort;
    };
    // Each case changes the good order and then looks at just the bytes it is about. The action is
    // 1 for buy, 2 for sell and 3 for short; the order types seen are 1 market, 2 limit, 4 stop
    // limit and 5 trail stop. Discretion travels as a limit order with an offset.
    const std::vector<Case> kCases = {
        {"limit", [](HWND) {},
         [](const tdOrderFormRec& f) {
             EXPECT_STREQ(f.szAccount, "ACC1");
             EXPECT_STREQ(f.szSymbol, "IBM");
             EXPECT_STREQ(f.szRoute, "ARCA");
             EXPECT_EQ(f.bAction, 1);
             EXPECT_EQ(f.bOrderType, 2);
             EXPECT_EQ(f.nShares, 100);
             EXPECT_FLOAT_EQ(f.fPrice, 10.0f);
             // Besides the float, the price is carried as two integers: the whole part, and the
             // fraction in ten-millionths. So 10.00 gives 10 and 0, 10.1234 gives 10 and 1234000,
             // and 10.12345 gives 10 and 1234500, with no rounding by the float.
             EXPECT_EQ(f.anTailInt[0], 10);
             EXPECT_EQ(f.anTailInt[1], 0);
             // Record type and class come from IBM's row in kSymbols: the form copies what SetUp
             // wrote into cExchange and cRegion.
             EXPECT_EQ(f.bFeedType, 15);
             EXPECT_EQ(f.bClass, 'n');
         }, 0, 0},
        {"four decimals pass", [](HWND h) { Set(h, IDC_L2_PRICE, "10.1234"); },
         [](const tdOrderFormRec& f) { EXPECT_EQ(f.anTailInt[1], 1234000); }, 0, 0},
        {"five decimals on AWAY", [this](HWND h) { Route(h, "AWAY"); Type(h, "LMT"); Set(h, IDC_L2_PRICE, "10.12345"); },
         [](const tdOrderFormRec& f) { EXPECT_STREQ(f.szRoute, "AWAY"); EXPECT_EQ(f.anTailInt[1], 1234500); }, 0, 0},
        {"reserve FULL", [](HWND h) { Tick(h, IDC_L2_RESERVE_CHECK, true); ShowWindow(GetDlgItem(h, IDC_L2_RESERVE), SW_SHOW); Set(h, IDC_L2_RESERVE, "fUlL"); },
         [](const tdOrderFormRec& f) { EXPECT_EQ(f.nShares2, 0); }, 0, 0},
        {"reserve 700", [](HWND h) { Tick(h, IDC_L2_RESERVE_CHECK, true); ShowWindow(GetDlgItem(h, IDC_L2_RESERVE), SW_SHOW); Set(h, IDC_L2_RESERVE, "700"); Set(h, IDC_L2_RANDOM_RESERVE, "50"); },
         [](const tdOrderFormRec& f) { EXPECT_EQ(f.nShares2, 700); EXPECT_EQ(f.nRandomShares, 50); }, 0, 0},
        {"trail stop", [this](HWND h) { Type(h, "Trail-Stop"); Set(h, IDC_L2_STOP_PRICE, "0.25"); },
         [](const tdOrderFormRec& f) { EXPECT_EQ(f.bOrderType, 5); EXPECT_FLOAT_EQ(f.fStopPrice, -0.25f); }, 1, 0},
        {"stop limit", [this](HWND h) { Type(h, "Stop-Lmt"); Set(h, IDC_L2_STOP_PRICE, "9.50"); Set(h, IDC_L2_PRICE, "9.40"); },
         [](const tdOrderFormRec& f) {
             float fLimit;
             // The limit price of a stop limit order lies as the four raw bytes of a float inside
             // a byte array. memcpy reads them without relying on the array's alignment; the
             // order's fStopPrice holds the stop, 9.50, and not the limit.
             memcpy(&fLimit, f.ab96, sizeof fLimit);
             EXPECT_EQ(f.bOrderType, 4);
             EXPECT_FLOAT_EQ(f.fStopPrice, 9.5f);
             EXPECT_FLOAT_EQ(fLimit, 9.4f);
         }, 1, 0},
        {"peg mid -0.05", [this](HWND h) { Type(h, "Peg-Mid"); Set(h, IDC_L2_STOP_PRICE, "-0.05"); },
         [](const tdOrderFormRec& f) {
             EXPECT_EQ(f.bPegFlags, PEG_MID);
             // The offset is carried as 20 plus the size of the difference: -0.05 arrives as 20.05
             // with bit 0x40 set in the route flags, and a discretion of 0.10 as 20.10. A
             // difference of 0 stays plain 0 with the bit clear, as the next case shows.
             EXPECT_NEAR(f.fOffset, 20.05f, 1e-5);
             EXPECT_EQ(f.bRouteFlags & 0x40, 0x40);
         }, 0, 0},
        {"peg mid 0", [this](HWND h) { Type(h, "Peg-Mid"); Set(h, IDC_L2_STOP_PRICE, "0"); },
         [](const tdOrderFormRec& f) { EXPECT_EQ(f.fOffset, 0.0f); EXPECT_EQ(f.bRouteFlags & 0x40, 0); }, 0, 0},
        {"peg with no limit", [this](HWND h) { Type(h, "Peg-Mid"); Set(h, IDC_L2_STOP_PRICE, "0.01"); Tick(h, IDC_L2_NO_LIMIT, true); },
         [](const tdOrderFormRec& f) { EXPECT_EQ(f.bRouteFlags & 0x01, 0x01); }, 0, 0},
        {"discretion", [this](HWND h) { Type(h, "Disc-Lmt"); Set(h, IDC_L2_STOP_PRICE, "0.10"); },
         [](const tdOrderFormRec& f) { EXPECT_EQ(f.bOrderType, 2); EXPECT_NEAR(f.fOffset, 20.10f, 1e-5); }, 0, 0},
        {"fixed display below the limit", [this](HWND h) { Nsdq(h); Set(h, IDC_L2_PRICE, "10.00"); Choose(h, IDC_L2_DISP_LIST, "Fixed", TICKET_DISPLAY); Set(h, IDC_L2_DISP_FIELD, "9.95"); },
         [](const tdOrderFormRec& f) {
             float fDisplay;
             // The display price is the bit pattern of a float kept in an integer field. Reading
             // nOptionInt as a number would give a meaningless value, so the bytes are copied into
             // a float.
             memcpy(&fDisplay, &f.nOptionInt, sizeof fDisplay);
             EXPECT_FLOAT_EQ(fDisplay, 9.95f);
             EXPECT_EQ(f.bRouteFlags & 0x3E, 4);
         }, 0, 0},
        {"the largest volume the order carries", [](HWND h) { Set(h, IDC_L2_VOLUME, "2147483647"); },
         [](const tdOrderFormRec& f) { EXPECT_EQ(f.nShares, 2147483647); }, 0, 0},
        {"aon", [](HWND h) { SendDlgItemMessageA(h, IDC_L2_VOLUME_TYPE, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)"AON"); },
         [](const tdOrderFormRec& f) { EXPECT_EQ(f.bTypeFlags & 0x01, 0x01); }, 0, 0},
        {"ioc", [](HWND h) { SendDlgItemMessageA(h, IDC_L2_TIF, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)"IOC"); },
         [](const tdOrderFormRec& f) { EXPECT_EQ(f.bTimeInForce, 3); }, 0, 0},
        {"market takes the last price", [this](HWND h) { Type(h, "MKT"); Set(h, IDC_L2_PRICE, "12.00"); },
         [](const tdOrderFormRec& f) { EXPECT_EQ(f.bOrderType, 1); EXPECT_FLOAT_EQ(f.fPrice, 10.05f); EXPECT_EQ(f.anTailInt[1], 500000); }, 0, 0},
        {"empty price takes the ask", [](HWND h) { Set(h, IDC_L2_PRICE, ""); Set(h, IDC_L2_BUY, "Buy"); },
         [](const tdOrderFormRec& f) { EXPECT_FLOAT_EQ(f.fPrice, 10.0f); }, 0, 0},
        {"empty price sells at the bid", [](HWND h) { Set(h, IDC_L2_PRICE, ""); Set(h, IDC_L2_BUY, "Buy"); },
         [](const tdOrderFormRec& f) { EXPECT_EQ(f.bAction, 2); EXPECT_FLOAT_EQ(f.fPrice, 9.99f); }, 1, 0},
        {"short", [](HWND) {}, [](const tdOrderFormRec& f) { EXPECT_EQ(f.bAction, 3); }, 1, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        GoodLimitOrder();
        c.set(m_h);
        s_boxes.clear();
        tdOrderFormRec f;
        // If the builder refuses, the text of the first box is printed with the failure, which
        // usually names the field at fault.
        ASSERT_EQ(Build(&f, c.nSell, c.nShort), 1) << (s_boxes.empty() ? "" : s_boxes[0]);
        c.check(f);
        // The builder leaves the same form in the global work form. All bytes are compared,
        // padding included, so the two must be one and the same copy.
        EXPECT_EQ(memcmp(&f, &g_Level2WorkForm, sizeof f), 0);
        // Two ticks of the 30 ms timer: a box that comes up late would be recorded before the next
        // line claims that there was none.
        PumpFor(60);
        EXPECT_TRUE(s_boxes.empty());
    }
}

TEST_F(TicketForm, LimitRangeAsksPastTheRange) {
    tdLevel2Data* d = Level2DataOf(m_h);
    // With a range of 0.50 a buy is measured from the ask and a sell from the bid. The ask is
    // 10.00, so 10.50 passes and 10.51 asks; the bid is 9.99, so 9.49 passes and 9.48 asks. The
    // limit itself is still within the range.
    d->Defaults.Flat.wLimitRangeWarning = 1;
    d->Defaults.Flat.fLimitRange = 0.50f;
    struct Case {
        const char* pszPrice;
        int nSell;
        int nAnswer;
        int nResult;
        const char* pszBox;
    } kCases[] = {
        {"10.50", 0, IDCANCEL, 1, nullptr},
        {"10.51", 0, IDCANCEL, 0, "Buy price exceeds limit range!/Proceed with placing current order?"},
        {"10.51", 0, IDOK, 1, "Buy price exceeds limit range!/Proceed with placing current order?"},
        {"9.49", 1, IDOK, 1, nullptr},
        {"9.48", 1, IDCANCEL, 0, "Sell/short price exceeds limit range!/Proceed with placing current order?"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.pszPrice) + (c.nAnswer == IDOK ? " OK" : " Cancel"));
        Set(m_h, IDC_L2_PRICE, c.pszPrice);
        s_boxes.clear();
        // The answer decides the result: OK sends a price past the range, Cancel refuses it. The
        // first case has Cancel ready but gets no box, which shows that the order passed without a
        // question.
        s_nAnswer = c.nAnswer;
        tdOrderFormRec f;
        EXPECT_EQ(Build(&f, c.nSell), c.nResult);
        if (c.pszBox)
            EXPECT_EQ(s_boxes, std::vector<std::string>{c.pszBox});
        else
            EXPECT_TRUE(s_boxes.empty());
    }
    s_nAnswer = IDOK;
}

TEST_F(TicketForm, GtcCancelledInTheDateDialogEndsSilently) {
    SendDlgItemMessageA(m_h, IDC_L2_TIF, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)"GTC");
    s_nAnswer = IDCANCEL;
    tdOrderFormRec f;
    // The dialog is modal, so this call returns only after the timer callback has pressed Cancel
    // inside it. No message follows, since the trader made the choice.
    EXPECT_EQ(Build(&f), 0);
    EXPECT_TRUE(Untouched(f));
    // Only the date dialog came up.
    ASSERT_EQ(s_boxes.size(), 1u);
    EXPECT_EQ(s_boxes[0], "Expiration Date");
    s_nAnswer = IDOK;
    s_boxes.clear();
    EXPECT_EQ(Build(&f), 1);
    // GTC is carried as 1, just as the IOC case above gets 3.
    EXPECT_EQ(f.bTimeInForce, 1);
}

TEST_F(Ticket, TradeDefaultEntriesAreNamedUpToAHundredCharacters) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    TradeDefaults td;
    TradeDefaultsInit(&td);
    const int kEntries = 15;
    td.nExchanges = kEntries;
    // Zeroed memory, so the fields that Entry does not set read as 0 or empty text.
    td.pExchanges = static_cast<tdExchangeDefaultsRec*>(calloc(kEntries, sizeof(tdExchangeDefaultsRec)));
    auto Entry = [&](int i, const char* pszName, const char* pszRoute, const char* pszType, int nEnable, int nMarket) {
        tdExchangeDefaultsRec& x = td.pExchanges[i];
        lstrcpynA(x.ExchangeName, pszName, sizeof x.ExchangeName);
        lstrcpynA(x.Route, pszRoute, sizeof x.Route);
        lstrcpynA(x.Type, pszType, sizeof x.Type);
        x.EnableRoute = (uint8_t)nEnable;
        x.MarketIndex = nMarket;
    };
    Entry(0, "Good", "ARCA", "LMT", 1, 0);
    Entry(1, "Off", "NOPE", "LMT", 0, 0);         // not enabled
    Entry(2, "Market2", "NOPE", "LMT", 1, 2);     // another market
    // The route exists, but it does not offer this order type, so the entry is reported as
    // "BadType Order Type" and not by its bare name. Its market index is 1, which is checked like
    // 0, while index 2 above is left out.
    Entry(3, "BadType", "NSDQ", "Peg-Mid", 1, 1);
    Entry(4, "NoSel", "NSDQ", "No Selection", 1, 0);
    Entry(5, "NoType", "NSDQ", "", 1, 0);          // no order type chosen, as "No Selection"
    // Nine entries with an unknown route, more than the message takes, so that the cut-off can be
    // seen: Exchange13 and Exchange14 are missing from the expected text.
    for (int i = 6; i < kEntries; ++i) {
        char sz[16];
        snprintf(sz, sizeof sz, "Exchange%02d", i);
        Entry(i, sz, "NOPE", "LMT", 1, 0);
    }
    // Nothing before the trading login.
    EXPECT_EQ(CheckTradeDefaultEntries(h, &td), "");
    // Two switches must both be on: the trading login and the warnings. Each is tried alone first,
    // and the check then returns an empty text although the bad entries are already there.
    g_bTradeOnline = true;
    g_bTradeDefaultWarnings = false;
    EXPECT_EQ(CheckTradeDefaultEntries(h, &td), "");
    g_bTradeDefaultWarnings = true;
    s_boxes.clear();
    std::string text = CheckTradeDefaultEntries(h, &td);
    // "BadType Order Type, " (20) and 12 characters a name: past 100 after the seventh name.
    EXPECT_EQ(text, "BadType Order Type, Exchange06, Exchange07, Exchange08, Exchange09, Exchange10, Exchange11, "
                    "Exchange12");
    ASSERT_TRUE(PumpUntil([] { return !s_boxes.empty(); }));
    EXPECT_EQ(s_boxes[0], "The Following Trade Defaults Do Not Contain Valid Entries:/" + text);
    EXPECT_TRUE(LoggedLine("The Following Trade Defaults Do Not Contain Valid Entries:"));
    TradeDefaultsFree(&td);
}

// A new installation's trade defaults name the routes that the demo peer serves the account at
// its login: the Level II window's check finds every one of them and shows nothing; without the
// routes it names each enabled exchange.
TEST_F(Ticket, ANewInstallationsTradeDefaultsNameTheDemoAccountsRoutes) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    TradeDefaults saved;
    TradeDefaultsInit(&saved);
    // The Level II defaults are shared by the whole program and the start-up below replaces them.
    // This copy is put back at the end.
    TradeDefaultsAssign(&saved, &Level2TradeDefaults);
    {
        // The install directory is needed only while the defaults are started. The block ends it
        // before the checks, which work on the defaults in memory.
        kdtest::InstallDir dir;
        StartTradeDefaults();
    }
    g_bTradeOnline = true;
    g_bTradeDefaultWarnings = true;
    // With an empty route table no default can name a known route, so every enabled exchange has
    // to turn up in the text.
    memset(g_aRoutes, 0, sizeof g_aRoutes);
    s_boxes.clear();
    std::string text = CheckTradeDefaultEntries(h, &Level2TradeDefaults);
    for (const char* pszName : {"NYSE", "AMEX", "NASDAQ", "OPRA", "OTCBB"})
        EXPECT_NE(text.find(pszName), std::string::npos) << pszName << " in \"" << text << "\"";
    // Waits for the first check's box before the list is cleared below. If it came later, it would
    // be counted against the second check, which must show nothing.
    ASSERT_TRUE(PumpUntil([] { return !s_boxes.empty(); }));
    ASSERT_GT(ParseRoutesFile(PeerFile("level2_demo_routes.txt").c_str(), -1, false), 0);
    s_boxes.clear();
    EXPECT_EQ(CheckTradeDefaultEntries(h, &Level2TradeDefaults), "");
    // Several timer ticks, so that a box from the second check would have been seen by now.
    PumpFor(200);
    EXPECT_TRUE(s_boxes.empty());
    TradeDefaultsAssign(&Level2TradeDefaults, &saved);
    TradeDefaultsFree(&saved);
}

// ---- window utilities ----

TEST_F(Ticket, SpinnersStepVolumeAndReserve) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    struct Case {
        int nSpinner, nField;
        bool bLot;
        int nInstall;
        const char* pszFrom;
        int nDelta;
        const char* pszWant;
    } kCases[] = {
        {IDC_L2_VOLUME_SPIN, IDC_L2_VOLUME, true, 0, "250", 100, "300"},
        {IDC_L2_VOLUME_SPIN, IDC_L2_VOLUME, true, 0, "250", -100, "200"},
        {IDC_L2_VOLUME_SPIN, IDC_L2_VOLUME, true, 0, "300", -100, "200"},
        {IDC_L2_VOLUME_SPIN, IDC_L2_VOLUME, false, 0, "250", 100, "350"},
        {IDC_L2_VOLUME_SPIN, IDC_L2_VOLUME, false, 0, "50", -100, "0"},
        {IDC_L2_RESERVE_SPIN, IDC_L2_RESERVE, true, 3, "100", -100, "Full"},
        {IDC_L2_RESERVE_SPIN, IDC_L2_RESERVE, true, 0, "100", -100, "0"},
        {IDC_L2_RANDOM_SPIN, IDC_L2_RANDOM_RESERVE, false, 0, "10", 5, "15"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.pszFrom) + " " + std::to_string(c.nDelta));
        g_Host.nInstallType = c.nInstall;
        d->Defaults.Flat.bOrderOptions = c.bLot ? 0x01 : 0;
        Set(h, c.nField, c.pszFrom);
        // The notification that an up-down control sends before it moves is built by hand. The
        // window does its work from iDelta and the field's text, so no mouse click is needed.
        NMUPDOWN n = {};
        n.hdr.hwndFrom = h;
        n.hdr.idFrom = (UINT_PTR)c.nSpinner;
        n.hdr.code = UDN_DELTAPOS;
        n.iDelta = c.nDelta;
        SendMessageA(h, WM_NOTIFY, (WPARAM)c.nSpinner, (LPARAM)&n);
        EXPECT_EQ(T(h, c.nField), c.pszWant);
    }
    g_Host.nInstallType = 0;
    EXPECT_EQ(SpinValue(0, 0, true), 0);
}

TEST_F(Ticket, HiddenValuesKeepOneEntryAKey) {
    struct Case {
        const char* pszStart;
        const char* pszKey;
        const char* pszValue;
        const char* pszWant;
    } kCases[] = {
        {"", "OrdType", "LMT", "`OrdType~LMT`"},
        {"`OrdType~LMT`", "OrdType", "MKT", "`OrdType~MKT`"},
        {"`OrdType~LMT``Exp~DAY`", "OrdType", "MKT", "`Exp~DAY``OrdType~MKT`"},
        {"`Exp~DAY`", "VolType", "", "`Exp~DAY``VolType~`"},
    };
    for (const Case& c : kCases) {
        char sz[256];
        lstrcpyA(sz, c.pszStart);
        EXPECT_TRUE(SetHiddenValueText(sz, sizeof sz, c.pszKey, c.pszValue));
        EXPECT_STREQ(sz, c.pszWant);
        char szValue[64];
        GetHiddenValueText(sz, c.pszKey, szValue, sizeof szValue);
        EXPECT_STREQ(szValue, c.pszValue);
    }
    // In the window's control 8000; an absent key reads empty, and the text never passes 255.
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    SetDlgItemTextA(h, IDC_L2_HIDDEN_VALUES, "");
    EXPECT_TRUE(SetHiddenValue(h, "Exp", "DAY"));
    EXPECT_TRUE(SetHiddenValue(h, "Exp", "GTC"));
    EXPECT_EQ(T(h, IDC_L2_HIDDEN_VALUES), "`Exp~GTC`");
    char sz[64];
    GetHiddenValue(h, "VolType", sz, sizeof sz);
    EXPECT_STREQ(sz, "");
    // The entry alone would take 257 characters: 250 for the value and 7 for the key and its
    // marks. It is refused as a whole, and the text that was there stays, as the next line checks.
    EXPECT_FALSE(SetHiddenValue(h, "Long", std::string(250, 'x').c_str()));
    EXPECT_EQ(T(h, IDC_L2_HIDDEN_VALUES), "`Exp~GTC`");
    // The link value slots.
    struct Slot {
        // Pairs of a link value's kind and its slot in the window. The order is not regular, and a
        // kind without a slot gives -1; for such a kind the setter returns false and stores
        // nothing.
        int nKind, nSlot;
    } kSlots[] = {{4, 0}, {5, 1}, {3, 2}, {7, 3}, {6, 4}, {8, 5}, {16, 13}, {2, -1}, {17, -1}};
    tdLevel2Data* d = Level2DataOf(h);
    for (const Slot& s : kSlots) {
        EXPECT_EQ(PendingTicketSlot(s.nKind), s.nSlot) << s.nKind;
        EXPECT_EQ(SetPendingTicketText(h, s.nKind, "10.25"), s.nSlot >= 0);
        if (s.nSlot >= 0) {
            EXPECT_EQ(d->LinkValues.anSet[s.nSlot], 1);
            EXPECT_STREQ(d->LinkValues.aszText[s.nSlot], "10.25");
        }
    }
}

TEST_F(Ticket, SymbolHistoryKeepsTenSymbols) {
    // A bare parent with a combo box under the symbol field's id is enough, because the history is
    // reached through the parent window and that id. No Level II window is involved.
    HWND hParent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    HWND hBox = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWN, 0, 0, 80, 200, hParent,
                                (HMENU)(INT_PTR)IDC_L2_SYMBOL, nullptr, nullptr);
    ASSERT_TRUE(hBox);
    for (int i = 1; i <= 11; ++i) {
        char sz[16];
        // The names are padded with blanks and have to be stored without them. Eleven symbols go
        // into a list of ten, so S01, the oldest, is the one that drops out.
        snprintf(sz, sizeof sz, " S%02d ", i);
        AddSymbolToHistory(hParent, sz);
    }
    EXPECT_EQ(SendMessageA(hBox, CB_GETCOUNT, 0, 0), 10);
    EXPECT_EQ(Text(hBox), "S11");
    AddSymbolToHistory(hParent, "S05");  // an equal entry moves to the top
    std::vector<std::string> v;
    for (int i = 0; i < 10; ++i) {
        char sz[16] = "";
        SendMessageA(hBox, CB_GETLBTEXT, i, (LPARAM)sz);
        v.push_back(sz);
    }
    EXPECT_EQ(v, (std::vector<std::string>{"S05", "S11", "S10", "S09", "S08", "S07", "S06", "S04", "S03", "S02"}));
    // A name of blanks alone adds nothing and pushes nothing out.
    AddSymbolToHistory(hParent, "   ");
    EXPECT_EQ(SendMessageA(hBox, CB_GETCOUNT, 0, 0), 10);
    DestroyWindow(hParent);
}

TEST_F(Ticket, RouteUtilitiesAsTables) {
    // Hot-button numbers both ways.
    struct Button {
        int nNumber, nControl;
    } kButtons[] = {{1, 9064}, {6, 9069}, {7, 9092}, {12, 9097}, {13, 9106}, {16, 9109}};
    // Sixteen buttons lie in three separate runs of control ids: 1 to 6 from 9064, 7 to 12 from
    // 9092 and 13 to 16 from 9106. The cases take the ends of the runs, and the two loops after
    // this try the ids just outside them, which give 0.
    for (const Button& b : kButtons) {
        EXPECT_EQ(HotButtonControl(b.nNumber), b.nControl);
        EXPECT_EQ(HotButtonNumber(b.nControl), b.nNumber);
    }
    for (int n : {0, 17, -1})
        EXPECT_EQ(HotButtonControl(n), 0);
    for (int id : {9063, 9070, 9091, 9098, 9105, 9110})
        EXPECT_EQ(HotButtonNumber(id), 0);

    // Route permission by product.
    auto Sym = [](const char* psz) {
        char sz[16];
        lstrcpyA(sz, psz);
        return SubscribeSymbol(sz);
    };
    // An option needs flag bit 0x01. A stock is refused by 0x01 alone, allowed when 0x04 stands
    // beside it, and refused by 0x10 or 0x20. Record type 16 needs 0x10, and type 17 with class
    // 't' needs 0x08. OTCQ passes here although its route list is empty, so this check alone does
    // not decide the list.
    struct Allowed {
        const char* pszSymbol;
        int nFlags;
        bool bAllowed;
    } kAllowed[] = {
        {"IBMAX", 0x01, true}, {"IBMAX", 0x00, false}, {"IBM", 0x00, true},  {"IBM", 0x04 | 0x01, true},
        {"IBM", 0x01, false},  {"IBM", 0x10, false},   {"IBM", 0x20, false}, {"IBM", 0x08, true},
        {"OTCB", 0x10, true},  {"OTCB", 0x08, false},  {"OTCT", 0x08, true}, {"OTCT", 0x10, false},
        {"OTCQ", 0x00, true},
    };
    for (const Allowed& a : kAllowed) {
        tdRouteEntry e = {};
        lstrcpyA(e.szName, "R");
        e.nFlags = a.nFlags;
        EXPECT_EQ(IsSymbolAllowedOnRoute(Sym(a.pszSymbol), e), a.bAllowed) << a.pszSymbol << " " << a.nFlags;
    }

    // The sub-route list text at the size.
    struct Join {
        const char* pszRoute;
        int nSize;
        int nResult;
        const char* pszText;
    } kJoins[] = {
        {"ALGO", 64, 1, "FAST,SLOW,MID"}, {"ALGO", 14, 1, "FAST,SLOW,MID"}, {"ALGO", 13, 0, "FAST,SLOW"},
        {"ALGO", 10, 0, "FAST,SLOW"},     {"ALGO", 9, 0, "FAST"},           {"NOPE", 64, 0, ""},
        {"ARCA", 64, 1, ""},
    };
    for (const Join& j : kJoins) {
        char sz[64];
        EXPECT_EQ(JoinSubRouteNames(j.pszRoute, sz, j.nSize), j.nResult) << j.pszRoute << " " << j.nSize;
        EXPECT_STREQ(sz, j.pszText) << j.nSize;
    }

    // Peg flags other than the mid-point match.
    tdOrderFormRec f = {};
    EXPECT_FALSE(HasPegFlags(&f));
    // The mid-point match bit by itself does not count as a peg. It takes another peg bit beside
    // it.
    f.bPegFlags = PEG_MIDPOINT_MATCH;
    EXPECT_FALSE(HasPegFlags(&f));
    f.bPegFlags |= PEG_MID;
    EXPECT_TRUE(HasPegFlags(&f));
}

TEST_F(Ticket, SelectiveRoutesFollowTheRouteAndTheDefaults) {
    g_Host.nInstallType = 120;
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    int nArca = FindRoute("ARCA", nullptr);
    ASSERT_GE(nArca, 0);
    TradeDefaults td;
    TradeDefaultsInit(&td);
    // The result is the number of boxes used for the route. They begin at control 9141, they start
    // ticked, and the ones past the route's count stay hidden.
    EXPECT_EQ(FillSelectiveRouteBoxes(h, nArca, 0, &td), 3);
    EXPECT_EQ(T(h, 9141), "NYSE");
    EXPECT_EQ(T(h, 9143), "BATS");
    EXPECT_TRUE(Shown(h, 9142));
    EXPECT_FALSE(Shown(h, 9144));
    char sz[128];
    EXPECT_EQ(BuildSelectiveRoutes(h, sz, sizeof sz, "DEST"), 3);
    EXPECT_STREQ(sz, "DEST=NYSE,EDGX,BATS|");
    Tick(h, 9142, false);
    EXPECT_EQ(BuildSelectiveRoutes(h, sz, sizeof sz, "DEST"), 2);
    EXPECT_STREQ(sz, "DEST=NYSE,BATS|");
    // The boxes keep their ticks but are disabled, and a disabled box is not counted. The text
    // keeps its frame, "DEST=|", with no names in it.
    EXPECT_EQ(EnableSelectiveRoutes(h, false, -1), 0);
    EXPECT_FALSE(On(h, 9141));
    EXPECT_EQ(BuildSelectiveRoutes(h, sz, sizeof sz, "DEST"), 0);
    EXPECT_STREQ(sz, "DEST=|");
    TradeDefaultsFree(&td);
    g_Host.nInstallType = 0;
}

TEST_F(Ticket, TradeInAccountRoutesDecideTheFields) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    // The window's own copy of the account's routes: one route with its own order types.
    tdRouteEntry* p = reinterpret_cast<tdRouteEntry*>(new uint8_t[2 * sizeof(tdRouteEntry)]());
    lstrcpyA(p[0].szName, "TRIN");
    lstrcpyA(p[0].aszOrderTypes[0], "LMT");
    lstrcpyA(p[0].aszOrderTypes[1], "Stop-Mkt");
    // The position of the default order type, counted from 0: this makes Stop-Mkt the selected
    // one, not LMT.
    p[0].nNumber5 = 1;
    lstrcpyA(p[0].aszExpirations[0], "DAY");
    // All bits are set, so no order type lacks DAY as its time in force.
    p[0].anExpirationMasks[0] = -1;
    HWND hAccount = GiveTradeIn(h, "ACC2", p, 1);
    Route(h, "TRIN");
    EXPECT_TRUE(LoggedLine("TradeIn Acct selected: ACC2"));
    EXPECT_EQ(Items(h, IDC_L2_ORDER_TYPE), (std::vector<std::string>{"LMT", "Stop-Mkt"}));
    EXPECT_EQ(Sel(h, IDC_L2_ORDER_TYPE), "Stop-Mkt");
    EXPECT_TRUE(On(h, IDC_L2_STOP_PRICE));
    // The reader takes the route from the same list; the route table does not know it.
    EXPECT_LT(FindRoute("TRIN", nullptr), 0);
    Type(h, "LMT");
    Set(h, IDC_L2_VOLUME, "100");
    Set(h, IDC_L2_PRICE, "10.00");
    tdOrderFormRec f = {};
    EXPECT_EQ(BuildLevel2OrderForm(vwGetView(h), h, &f, 0, 0), 1);
    EXPECT_STREQ(f.szRoute, "TRIN");
    // The login account again: the table's routes.
    SetWindowTextA(hAccount, "ACC1");
    char szAccount[16];
    // Once the box names the login account again there is no trade-in account, and the window
    // drops its copy of the routes. The pointer p is not valid after this call.
    EXPECT_FALSE(GetTradeInAccount(h, szAccount));
    EXPECT_EQ(d->pTradeInRoutes, nullptr);
    EXPECT_EQ(FindTicketRoute(h, "TRIN", nullptr), -1);
    EXPECT_GE(FindTicketRoute(h, "ARCA", nullptr), 0);
}

namespace {

// One quote into a window's montage pane (1 bid, 2 ask), as the feed's book hands it over.
void QuoteMaker(HWND h, int nSide, const char* pszMaker, float fPrice)
{
    tdLevel2Data* d = Level2DataOf(h);
    Level2Entry e;
    // Zeroed first, and each strncpy below leaves out the last byte, so the names are closed by a
    // zero even if a maker's name fills the field.
    memset(&e, 0, sizeof e);
    e.event = 2;
    e.side = (uint8_t)nSide;
    strncpy(e.szMMID, pszMaker, sizeof e.szMMID - 1);
    strncpy(e.szMMIDAlt, pszMaker, sizeof e.szMMIDAlt - 1);
    strncpy(e.cMMID, pszMaker, sizeof e.cMMID - 1);
    e.fPrice = fPrice;
    e.iSize = 10000;
    // The side number picks the pane: 1 is the bid, and any other value goes to the ask.
    CLvl2MontagePane* p = GetMontagePane(d->pMontage, nSide == 1 ? MONTAGE_PANE_BID : MONTAGE_PANE_ASK);
    MontagePaneApplyQuote(p, &e);
    // The refresh follows at once, so the quote is in place when the caller asks for rows or
    // prices.
    MontagePaneRefresh(p);
}

} // namespace

TEST_F(TicketForm, FollowedMakersQuoteIsThePriceOfAnEmptyTicket) {
    tdLevel2Data* d = Level2DataOf(m_h);
    ASSERT_NE(d->pMontage, nullptr);
    auto Quote = [&](int nSide, const char* pszMaker, float fPrice) { QuoteMaker(m_h, nSide, pszMaker, fPrice); };
    // GSCO's ask of 10.01 is better than NITE's 10.02, and the quote's own ask is 10.00. An order
    // at 10.02 can therefore come only from the followed maker, not from the best row or the feed.
    Quote(1, "NITE", 9.95f);
    Quote(2, "NITE", 10.02f);
    Quote(2, "GSCO", 10.01f);
    char sz[32];
    bool bFound = false;
    EXPECT_FLOAT_EQ((float)GetMontageMakerPrice(m_h, true, "NITE", sz, sizeof sz, &bFound), 10.02f);
    EXPECT_TRUE(bFound);
    EXPECT_STREQ(sz, "10.02");
    // A maker without a row gives 0 and bFound false. The flag is what tells a missing maker from
    // a price.
    EXPECT_EQ(GetMontageMakerPrice(m_h, true, "NONE", sz, sizeof sz, &bFound), 0);
    EXPECT_FALSE(bFound);
    d->Defaults.Flat.wFollowMm = 1;
    lstrcpyA(d->Defaults.Flat.szFollowMm, "NITE");
    Set(m_h, IDC_L2_PRICE, "");
    Set(m_h, IDC_L2_BUY, "Buy");
    // An empty ticket takes the followed maker's ask for a buy and its bid for a sell. With
    // Bid/Offer ticked a buy takes the bid, 9.95. The fraction is in ten-millionths: 0.02 gives
    // 200000 and 0.95 gives 9500000.
    struct Case {
        int nSell, nBidOffer;
        float fWant;
        int nFraction;
    } kCases[] = {{0, 0, 10.02f, 200000}, {1, 0, 9.95f, 9500000}, {0, 1, 9.95f, 9500000}};
    // Bid/Offer is ticked as the trader ticks it, so that the Buy caption (which the reader
    // holds as the price an order takes) follows at once; the window's periodic refresh between
    // the cases then changes nothing.
    auto BidOffer = [&](bool bOn) {
        // CheckDlgButton changes the tick without telling the parent, so the click is sent as a
        // separate WM_COMMAND.
        CheckDlgButton(m_h, IDC_L2_BIDOFFER, bOn ? BST_CHECKED : BST_UNCHECKED);
        SendMessageA(m_h, WM_COMMAND, MAKEWPARAM(IDC_L2_BIDOFFER, BN_CLICKED), (LPARAM)GetDlgItem(m_h, IDC_L2_BIDOFFER));
        // An ASSERT in a lambda leaves the lambda alone; the failure is recorded, but the caller's
        // loop goes on.
        ASSERT_EQ(d->nBidOffer, bOn ? 1 : 0);
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nSell * 10 + c.nBidOffer);
        BidOffer(c.nBidOffer != 0);
        tdOrderFormRec f;
        ASSERT_EQ(Build(&f, c.nSell), 1);
        EXPECT_FLOAT_EQ(f.fPrice, c.fWant);
        EXPECT_EQ(f.anTailInt[1], c.nFraction);
        RefreshLevel2QuoteFields(m_h, 0);
    }
    BidOffer(false);
    RefreshLevel2QuoteFields(m_h, 0);
    // A maker that is not in the montage: the quote's ask.
    lstrcpyA(d->Defaults.Flat.szFollowMm, "NONE");
    tdOrderFormRec f;
    ASSERT_EQ(Build(&f), 1);
    EXPECT_FLOAT_EQ(f.fPrice, 10.0f);
}

// The window's own Bid/Offer and Short setters (the hot keys' and the ticket fill's) refresh the
// captions at once, so that an order placed before the next periodic refresh takes the side the
// ticket shows.
TEST_F(TicketForm, BidOfferSetterMovesTheEmptyTicketsPriceAtOnce) {
    tdLevel2Data* d = Level2DataOf(m_h);
    Set(m_h, IDC_L2_PRICE, "");
    struct Case {
        bool bBidOffer, bShort;
        const char* pszBuy;   // how the Buy caption begins
        const char* pszSell;
        float fBuy, fSell;    // the prices an empty ticket's buy and sell take
    } kCases[] = {
        {true, false, "Bid", "Offer", 9.99f, 10.00f},
        {false, false, "Buy", "Sell", 10.00f, 9.99f},
        {false, true, "Buy", "Short", 10.00f, 9.99f},
        {false, false, "Buy", "Sell", 10.00f, 9.99f},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.pszBuy) + "/" + c.pszSell);
        SetBidOfferOption(m_h, d, c.bBidOffer);
        SetShortOption(m_h, d, c.bShort);
        // Only the beginning is compared, since the caption may go on with the price.
        EXPECT_EQ(T(m_h, IDC_L2_BUY).compare(0, strlen(c.pszBuy), c.pszBuy), 0) << T(m_h, IDC_L2_BUY);
        EXPECT_EQ(T(m_h, IDC_L2_SELL).compare(0, strlen(c.pszSell), c.pszSell), 0) << T(m_h, IDC_L2_SELL);
        tdOrderFormRec f;
        // The builder is called directly and not through Build, which pumps messages. Nothing runs
        // between the setter and the order, so the right price can come only from the setter's own
        // refresh.
        ASSERT_EQ(BuildLevel2OrderForm(vwGetView(m_h), m_h, &f, 0, 0), 1);
        EXPECT_FLOAT_EQ(f.fPrice, c.fBuy);
        ASSERT_EQ(BuildLevel2OrderForm(vwGetView(m_h), m_h, &f, 1, 0), 1);
        EXPECT_FLOAT_EQ(f.fPrice, c.fSell);
    }
    SetShortOption(m_h, d, false);
}

TEST_F(Ticket, ButtonResetReadsSellCloseOnFirmSkins) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    // Installation and skin must both match. Type 137 gives "Sell Close" with skin 9 but not with
    // 3, and skin 9 does not give it on type 3. The state goes with the caption: 8 for "Sell
    // Close" and 0xFFFF for the plain one.
    struct Case {
        int nInstall, nSkin;
        const char* pszSell;
        int nState;
    } kCases[] = {{137, 9, "Sell Close", 8}, {125, 12, "Sell Close", 8}, {137, 3, "Sell", 0xFFFF}, {3, 9, "Sell", 0xFFFF}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.nInstall) + "/" + std::to_string(c.nSkin));
        g_Host.nInstallType = c.nInstall;
        d->Options.wStyle = (uint16_t)c.nSkin;
        Set(h, IDC_L2_SELL, "Sell");
        // A width that a paint would have left behind. The reset must turn it into -1 whatever the
        // caption becomes.
        d->nBuyWidth = 80;
        ResetTicketButtons(h, d);
        EXPECT_EQ(T(h, IDC_L2_SELL), c.pszSell);
        EXPECT_EQ(d->wSellState, c.nState);
        EXPECT_EQ(d->nBuyWidth, -1);
    }
    g_Host.nInstallType = 0;
    d->Quote.fBid = 9.0f;
    lstrcpyA(d->Quote.szOrderType, "LMT");
    // Clears the cached quote, so the bid goes to 0, the underlying's index to -1 and the dirty
    // mark to 1. The chosen order type lies in the same record and is kept.
    ResetTicketCache(h);
    EXPECT_EQ(d->Quote.fBid, 0.0f);
    EXPECT_STREQ(d->Quote.szOrderType, "LMT");
    EXPECT_EQ(d->Quote.nUnderlyingIndex, -1);
    EXPECT_EQ(d->bQuoteDirty, 1);
}

TEST_F(Ticket, StoredOrdersAlgorithmTextRestoresTheSelections) {
    g_Host.nInstallType = 120;
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    Level2DataOf(h)->Options.wStyle = 9;
    Route(h, "ALGO");
    TradeDefaults td;
    TradeDefaultsInit(&td);
    // The selective boxes must be filled before the restore below, which ticks and unticks boxes
    // that already carry a route's name.
    ASSERT_EQ(FillSelectiveRouteBoxes(h, FindRoute("ARCA", nullptr), 0, &td), 3);
    TradeDefaultsFree(&td);
    // The stored order the ticket was opened from.
    ASSERT_EQ(g_Kdf.CheckKdfApiVersion(), 0);
    g_Kdf.ResetKdfStore(10);
    KDF_ORDER_REC r = {};
    strcpy(r.szOrderNo, "0000002001");
    // Called with id 0 and an order number, this gives the new record's id, which the following
    // calls and the ticket use to find the order.
    int nId = g_Kdf.GetOrderRec(0, &r);
    ASSERT_GT(nId, 0);
    ASSERT_GE(g_Kdf.AddString(IDF_P_PREF_ECN, "ALGO", &r.pszPrefEcn), 0);
    ASSERT_GE(g_Kdf.WriteOrderRec(nId, &r), 0);
    // The text is a run of KEY=value pairs, each closed by a bar. DEST lists the routes to tick,
    // STRATEGY names the sub-route and MAXQ goes into the trigger quantity field.
    ASSERT_GT(g_Kdf.SetAlgoData("0000002001", "DEST=NYSE,BATS|LABEL=SL|STRATEGY=SLOW|MAXQ=700|"), 0);
    // The id is handed over through a global. The restore takes it: the global goes back to 0 and
    // the window keeps the id until an order is sent.
    g_Spawn.nSpawnedOrder = nId;
    RestoreTicketAlgoSelections(h, "DEST");
    EXPECT_EQ(g_Spawn.nSpawnedOrder, 0);
    EXPECT_EQ(Level2DataOf(h)->nSpawnedOrder, nId);
    EXPECT_EQ(IsDlgButtonChecked(h, 9141), (UINT)BST_CHECKED);
    // EDGX, ticked when the boxes were filled, is not in the stored text, so the restore has to
    // untick it and not just add ticks.
    EXPECT_EQ(IsDlgButtonChecked(h, 9142), (UINT)BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(h, 9143), (UINT)BST_CHECKED);
    EXPECT_EQ(Sel(h, IDC_L2_SUBROUTE), "SLOW");
    EXPECT_EQ(T(h, IDC_L2_TRIGGER), "700");
    // The send path takes the order's text into an extension that has none, once.
    tdOrderExtRec ext = {};
    EXPECT_TRUE(TakePendingAlgoText(h, &ext));
    ASSERT_NE(ext.pszAlgoText, nullptr);
    EXPECT_STREQ(ext.pszAlgoText, "DEST=NYSE,BATS|LABEL=SL|STRATEGY=SLOW|MAXQ=700|");
    EXPECT_EQ(Level2DataOf(h)->nSpawnedOrder, 0);
    tdOrderExtRec other = {};
    // The first call set the window's id to 0, so a second order from the same ticket does not get
    // the text again.
    EXPECT_FALSE(TakePendingAlgoText(h, &other));
    // No order: nothing happens; an order the store does not have is logged.
    RestoreTicketAlgoSelections(h, "DEST");
    g_Spawn.nSpawnedOrder = 9999;
    RestoreTicketAlgoSelections(h, "DEST");
    EXPECT_TRUE(LoggedLine("MMID,(18457): KDF_ORDER_REC ERROR*** "));
    // The window kept the unknown id 9999 from the restore, so the send path looks for the order
    // once more, finds nothing and logs a line of its own.
    EXPECT_FALSE(TakePendingAlgoText(h, &other));
    EXPECT_TRUE(LoggedLine("MMID,(19088): KDF_ORDER_REC ERROR*** "));
    g_Host.nInstallType = 0;
}

TEST_F(Ticket, PerMarketMontageOptionReachesTheWindowsOfThatMarket) {
    HWND a = Open("IBM"), b = Open("OTCT");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The market codes are set by hand, so the two windows lie in different markets whatever their
    // symbols would give.
    Level2DataOf(a)->bMarketCode = 3;
    Level2DataOf(b)->bMarketCode = 7;
    auto Mode = [](HWND h) { return MontageGetOptionBytes(Level2DataOf(h)->pMontage).mode & 0x04; };
    // A null window means all windows with this market code, and the word kept for the code as
    // well. Window b has code 7 and must not change.
    SetPerMarketMontageOption(nullptr, 3, true);
    EXPECT_EQ(g_abPerMarketMontageOption[3] & 0x01, 0x01);
    EXPECT_EQ(Mode(a), 0x04);
    EXPECT_EQ(Mode(b), 0);
    SetPerMarketMontageOption(b, 7, true);  // one window only: the program-wide word stays
    EXPECT_EQ(Mode(b), 0x04);
    EXPECT_EQ(g_abPerMarketMontageOption[7], 0);
    SetPerMarketMontageOption(nullptr, 3, false);
    EXPECT_EQ(Mode(a), 0);
    EXPECT_EQ(Mode(b), 0x04);
    SetPerMarketMontageOption(nullptr, 32, true);  // outside the codes: nothing
    EXPECT_EQ(Mode(a), 0);
}

// ---- ticket controls, montage height, highlight list, heat map, makers, regions ----

namespace {

// Looks for a maker's row on the bid side by name. MontageFindRow gives a row index, so 0 is a hit
// and a negative value means that there is none.
bool BidHas(HWND h, const char* pszMaker)
{
    Level2Entry e;
    memset(&e, 0, sizeof e);
    e.side = 1;
    strncpy(e.szMMID, pszMaker, sizeof e.szMMID - 1);
    return MontageFindRow(Level2DataOf(h)->pMontage, &e) >= 0;
}

// A small layout list: regions (number, height, shown), each heading its controls.
struct LayoutFixture {
    // All records made here, regions and controls alike. The links between them own nothing; this
    // vector is what the destructor frees.
    std::vector<tdDlxItemRec*> recs;
    tdDlxItemRec* pFirst = nullptr;
    // A region record heads a chain of its controls through pNextControl, and the regions
    // themselves are linked through pNextRegion. The new region goes to the end, so the list keeps
    // the order of the calls.
    tdDlxItemRec* Region(int nRegion, int cy, bool bShown, std::initializer_list<int> ids) {
        tdDlxItemRec* r = New();
        r->nRegion = nRegion;
        r->cy = r->cyCur = cy;   // the file's height: a layout pass starts from it
        r->bShown = bShown;
        r->bEnabled = 1;
        tdDlxItemRec* last = r;
        for (int nId : ids) {
            tdDlxItemRec* c = New();
            // A control record carries -1 as its region number, so a search by region finds only
            // the heads.
            c->nRegion = -1;
            c->nId = (unsigned)nId;
            c->bShown = bShown;
            c->bEnabled = 1;
            last->pNextControl = c;
            last = c;
        }
        if (!pFirst) {
            pFirst = r;
        } else {
            tdDlxItemRec* p = pFirst;
            while (p->pNextRegion)
                p = p->pNextRegion;
            p->pNextRegion = r;
        }
        return r;
    }
    tdDlxItemRec* New() {
        tdDlxItemRec* p = new tdDlxItemRec;
        memset(p, 0, sizeof *p);
        recs.push_back(p);
        return p;
    }
    // Frees the records while a window might still point at them, so a test must set the window's
    // pRegions back to null before the fixture goes out of scope.
    ~LayoutFixture() {
        for (tdDlxItemRec* p : recs)
            delete p;
    }
};

// The window that answers for a portfolio view, or null for none. The pointer below keeps the
// host's real function, to which the other view types are passed on.
HWND s_hPortfolioStandIn = nullptr;
int (*s_pfnRealViewsOfType)(HWND*, int, int) = nullptr;
int ViewsWithPortfolio(HWND* ah, int nType, int nMax)
{
    if (nType == VT_PORTFOLIO) {
        if (!s_hPortfolioStandIn || nMax < 1)
            return 0;
        ah[0] = s_hPortfolioStandIn;
        return 1;
    }
    return s_pfnRealViewsOfType ? s_pfnRealViewsOfType(ah, nType, nMax) : 0;
}

} // namespace

TEST_F(Ticket, TicketControlsFollowTheOptionsSkinAndWorkOrderSide) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    int nSavedType = g_Host.nInstallType;
    const int kSides[] = {IDC_L2_BUY, IDC_L2_SELL, IDC_L2_SHORT_BUTTON, IDC_L2_COVER};
    // Writes the four side buttons as ones and zeros in the order of kSides: "1011" means that
    // Sell alone is hidden.
    auto SidesShown = [&]() {
        std::string s;
        for (int nId : kSides)
            s += Shown(h, nId) ? '1' : '0';
        return s;
    };
    // The order entry part hidden: every ticket control goes, the montage stays.
    d->Options.nHideOrderEntry = 1;
    ShowTicketControls(h, d);
    EXPECT_EQ(SidesShown(), "0000");
    for (int nId : {IDC_L2_ROUTE, IDC_L2_VOLUME, IDC_L2_PRICE, IDC_L2_ORDER_TYPE, IDC_L2_TIF, IDC_L2_MORE, IDC_L2_CXL})
        EXPECT_FALSE(Shown(h, nId)) << nId;
    d->Options.nHideOrderEntry = 0;
    ShowTicketControls(h, d);
    EXPECT_EQ(SidesShown(), "1111");
    for (int nId : {IDC_L2_MONTAGE, IDC_L2_ROUTE, IDC_L2_VOLUME, IDC_L2_PRICE, IDC_L2_ORDER_TYPE, IDC_L2_MORE, IDC_L2_CXL})
        EXPECT_TRUE(Shown(h, nId)) << nId;
    EXPECT_FALSE(Shown(h, IDC_L2_WORK_LABEL));
    // A staged order form has no cancel-replace button.
    d->Form.bStageFlags = FORM_STAGE_STAGED;
    ShowTicketControls(h, d);
    EXPECT_FALSE(Shown(h, IDC_L2_CXL));
    d->Form.bStageFlags = 0;

    // A work order's ticket: only its side's button.
    struct SideCase {
        int nSide;
        const char* pszShown;   // Buy, Sell, Short, Cover
        bool bShortFields;
    } kCases[] = {{1, "1011", false}, {2, "0111", false}, {3, "0010", true}, {4, "0001", false}};
    for (const SideCase& c : kCases) {
        // Run while the work label is still hidden, so the ticket counts as an ordinary one and
        // gets all four buttons back, even though bAction still holds the previous case's side.
        ShowTicketControls(h, d);  // all four shown again
        // The visible work label is what makes this a work order's ticket; bAction then tells the
        // side. It is hidden again at the end of the case for the next round.
        ShowWindow(GetDlgItem(h, IDC_L2_WORK_LABEL), SW_SHOWNA);
        d->Form.bAction = (uint8_t)c.nSide;
        ShowTicketControls(h, d);
        // Sides 1 and 2 touch only Buy and Sell; Short and Cover stay as they were (shown).
        EXPECT_EQ(SidesShown(), c.pszShown) << c.nSide;
        EXPECT_FALSE(Shown(h, IDC_L2_SHORT_LABEL) && c.nSide != 3) << c.nSide;
        EXPECT_EQ(Shown(h, IDC_L2_SHORT_EDIT), c.bShortFields) << c.nSide;
        ShowWindow(GetDlgItem(h, IDC_L2_WORK_LABEL), SW_HIDE);
    }
    d->Form.bAction = 0;

    // Skin 10 keeps the bid/offer label only on the firm installations; the route label shows on
    // the listed installations and otherwise for skins 0, 4 and 10.
    struct SkinCase {
        int nType, nSkin;
        bool bBidOfferLabel, bRouteLabel;
    } kSkins[] = {{2, 10, false, true}, {3, 10, true, true}, {2, 1, true, false}, {1, 1, true, true}, {2, 4, true, true}};
    for (const SkinCase& c : kSkins) {
        g_Host.nInstallType = c.nType;
        d->Options.wStyle = (uint16_t)c.nSkin;
        ShowTicketControls(h, d);
        EXPECT_EQ(Shown(h, IDC_L2_BIDOFFER_LABEL), c.bBidOfferLabel) << c.nType << "/" << c.nSkin;
        EXPECT_EQ(Shown(h, IDC_L2_ROUTE_LABEL), c.bRouteLabel) << c.nType << "/" << c.nSkin;
    }
    g_Host.nInstallType = nSavedType;
    d->Options.wStyle = 0;
}

TEST_F(Ticket, LayoutListDecidesTheMinimumHeightAndTheLoginRegion) {
    HWND a = Open("IBM"), b = Open("OTCT");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    tdLevel2Data* d = Level2DataOf(a);
    tdLevel2Data* e = Level2DataOf(b);
    LayoutFixture la, lb;
    la.Region(1, 120, true, {IDC_L2_MONTAGE});
    la.Region(2, 0, true, {IDC_L2_BUY, IDC_L2_SELL});           // no height: counts 30
    tdDlxItemRec* r6 = la.Region(kLoginFeatureRegion, 40, true, {IDC_L2_OPTION_LIST1});
    la.Region(7, 55, false, {IDC_L2_OPTION_LIST2});             // hidden: not counted
    tdDlxItemRec* r6b = lb.Region(kLoginFeatureRegion, 40, true, {IDC_L2_OPTION_LIST1}); // a region shows with its controls
    // The windows borrow the two lists, which belong to la and lb. The pointers are taken back at
    // the end of the test.
    d->pRegions = reinterpret_cast<tdDlxRegion*>(la.pFirst);
    e->pRegions = reinterpret_cast<tdDlxRegion*>(lb.pFirst);

    struct Case {
        int nHeat, nMontage, nTimeSales;
        bool bMontageShown;
        // The sum is 120 + 30 + 40 - 7 = 183, and the hidden region's 55 is missing from it. Any
        // one of heat index, montage and time and sales is enough to give the full height; with
        // none of them, or with the montage control hidden, the result is 0.
        int nWant;
    } kCases[] = {
        {1, 1, kL2TimeSalesShown, true, 120 + 30 + 40 - 7},
        {0, 0, kL2TimeSalesShown, true, 120 + 30 + 40 - 7},   // time and sales alone
        {0, 0, kL2TimeSalesHidden, true, 0},                  // nothing of the montage shown
        {1, 0, kL2TimeSalesHidden, true, 120 + 30 + 40 - 7},
        {1, 1, kL2TimeSalesShown, false, 0},                  // the montage control hidden
    };
    for (const Case& c : kCases) {
        d->Options.nHeatIndex = c.nHeat;
        d->Options.nDisplayMontage = c.nMontage;
        d->Options.nTimeAndSales = c.nTimeSales;
        DlxShowControl(c.bMontageShown, IDC_L2_MONTAGE, la.pFirst);
        EXPECT_EQ(UpdateMontageMinHeight(a, d), c.nWant) << c.nHeat << c.nMontage << c.nTimeSales << c.bMontageShown;
        EXPECT_EQ(d->nMinTrackHeight, c.nWant);
    }
    DlxShowControl(1, IDC_L2_MONTAGE, la.pFirst);
    d->Options.nTimeAndSales = kL2TimeSalesShown;

    // The login region: one window, then every window; the window is laid out again.
    ShowLevel2Region(a, false);
    // Hiding the region must reach its controls too, not just the head record. The second window
    // is not touched until the call with a null window.
    EXPECT_FALSE(r6->bShown);
    EXPECT_FALSE(DlxIsControlShown(IDC_L2_OPTION_LIST1, la.pFirst));
    EXPECT_TRUE(r6b->bShown);
    // The login region's 40 has gone from the sum, which leaves 143.
    EXPECT_EQ(UpdateMontageMinHeight(a, d), 120 + 30 - 7);
    ShowLevel2Region(nullptr, false);
    EXPECT_FALSE(r6b->bShown);
    ShowLevel2Region(nullptr, true);
    EXPECT_TRUE(r6->bShown);
    EXPECT_TRUE(r6b->bShown);
    EXPECT_TRUE(DlxIsControlShown(IDC_L2_OPTION_LIST1, la.pFirst));

    // With a layout list the ticket's choice lands in the list as well.
    d->Options.nHideOrderEntry = 1;
    ShowTicketControls(a, d);
    EXPECT_FALSE(DlxIsControlShown(IDC_L2_BUY, la.pFirst));
    d->Options.nHideOrderEntry = 0;
    ShowTicketControls(a, d);
    EXPECT_TRUE(DlxIsControlShown(IDC_L2_BUY, la.pFirst));

    // la and lb free their records when the test returns, while the windows live on until
    // TearDown. Without these two lines they would be left with pointers to freed memory.
    d->pRegions = nullptr;
    e->pRegions = nullptr;
}

TEST_F(Ticket, HighlightListRefusesPastEightyCharacters) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    tdViewSettingsRec* s = Level2ViewDataOf(h)->pSettings;
    ASSERT_NE(s, nullptr);
    // The list may fill its array completely and then has no closing zero, so the length is
    // limited by strnlen and the text is not read as an ordinary string.
    auto List = [&]() { return std::string(s->szHighlightList, strnlen(s->szHighlightList, kHighlightListChars)); };
    auto Montage = [&]() { return std::string(d->pMontage->pszHighlight ? d->pMontage->pszHighlight : ""); };
    std::string longName(70, 'X');
    struct Case {
        bool bAdd;
        const char* pszName;
        int nResult;
        const char* pszWant;
    } kCases[] = {
        {false, "", 0, ""},
        {true, "NITE", 0, ",NITE"},
        {true, "NITE", 0, ",NITE"},          // already there
        {true, "ARCA", 0, ",NITE,ARCA"},
        {true, longName.c_str(), -1, ",NITE,ARCA"},  // 81 characters: refused, unchanged
        {true, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0, ",NITE,ARCA,ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {false, nullptr, 0, ""},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(SetMontageHighlightList(h, c.bAdd, c.pszName), c.nResult) << (c.pszName ? c.pszName : "-");
        EXPECT_EQ(List(), c.pszWant);
        // The montage keeps its lists framed by commas.
        EXPECT_EQ(Montage(), *c.pszWant ? std::string(",") + c.pszWant + "," : std::string()) << c.pszWant;
    }
    // Exactly 80 characters fit.
    std::string fill(79, 'Q');
    // The list is empty after the last case, so the comma and 79 characters make exactly 80. After
    // that not even a single letter can be added.
    EXPECT_EQ(SetMontageHighlightList(h, true, fill.c_str()), 0);
    EXPECT_EQ(List(), "," + fill);
    EXPECT_EQ(SetMontageHighlightList(h, true, "Z"), -1);
    EXPECT_EQ(List(), "," + fill);
    EXPECT_EQ(SetMontageHighlightList(nullptr, true, "Z"), -1);
}

TEST_F(Ticket, HeatMapChoicesGoIntoTheOptions) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    tdLevel2Data* d = Level2DataOf(h);
    struct Case {
        uint8_t bMode, bWant;
    } kCases[] = {{0, 0}, {MMD_ENTIRE, 2}, {MMD_PIVOT, 4}, {MMD_ENTIRE | MMD_PIVOT, 6},
                  {(uint8_t)(MMD_INCLUDE | MMD_BESTHEADER), 0}};
    for (const Case& c : kCases) {
        // The bytes are read, changed in one member and written back, so the montage's other
        // option bytes stay as they were.
        MontageOptionBytes b = MontageGetOptionBytes(d->pMontage);
        b.mode = c.bMode;
        MontageSetOptionBytes(d->pMontage, b);
        // Filled with ones beforehand, so a result of 0 proves that the whole byte is written and
        // not just the bits of the heat map.
        d->Options.bHeatMap = 0xFF;
        StoreHeatMapOptions(d);
        EXPECT_EQ(d->Options.bHeatMap, c.bWant) << (int)c.bMode;
    }
}

TEST_F(Ticket, MakersDeletedAndFoundAcrossWindows) {
    HWND a = Open("IBM"), b = Open("OTCT");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    for (HWND h : {a, b}) {
        QuoteMaker(h, 1, "NITE", 9.95f);
        QuoteMaker(h, 1, "Arca", 9.94f);
        QuoteMaker(h, 1, "GSCO1", 9.93f);
    }
    // Presence asked only when the window's defaults follow a maker; the id is name and suffix.
    Level2DataOf(a)->Defaults.Flat.wFollowMm = 0;
    EXPECT_FALSE(HasMontageMaker(a, "NITE", ""));
    Level2DataOf(a)->Defaults.Flat.wFollowMm = 1;
    // Name and suffix are joined before the search: "GSCO" with "1" finds GSCO1, while "GSCO"
    // alone does not count as a match for it. An empty name finds nothing.
    struct Case {
        const char* pszName;
        const char* pszSuffix;
        bool bWant;
    } kCases[] = {{"NITE", "", true}, {"GSCO", "1", true}, {"GSCO", "", false}, {"MISS", "", false}, {"", "", false}};
    for (const Case& c : kCases)
        EXPECT_EQ(HasMontageMaker(a, c.pszName, c.pszSuffix), c.bWant) << c.pszName << c.pszSuffix;
    // Only the window that excludes market makers loses them; books stay.
    Level2DataOf(a)->Options.nExcludeMMs = 1;
    Level2DataOf(b)->Options.nExcludeMMs = 0;
    DeleteMakersInAllLevel2();
    EXPECT_FALSE(BidHas(a, "NITE"));
    EXPECT_TRUE(BidHas(a, "Arca"));
    EXPECT_TRUE(BidHas(b, "NITE"));
    EXPECT_TRUE(BidHas(b, "Arca"));
    // The window still follows a maker, so the false comes from the deleted row and not from the
    // switch tried above.
    EXPECT_FALSE(HasMontageMaker(a, "NITE", ""));
}

TEST_F(Ticket, PortfolioWindowIsFoundByItsExactAccount) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    tdViewSettingsRec* s = Level2ViewDataOf(h)->pSettings;
    ASSERT_NE(s, nullptr);
    // A view of the portfolio type stands in by the host's view list: its settings carry the text.
    s_pfnRealViewsOfType = g_Host.pfnGetViewsOfType;
    g_Host.pfnGetViewsOfType = ViewsWithPortfolio;
    s_hPortfolioStandIn = nullptr;
    EXPECT_EQ(FindPortfolioWindowForAccount("ACC1"), nullptr);
    s_hPortfolioStandIn = h;
    char szSaved[sizeof s->szName];
    memcpy(szSaved, s->szName, sizeof szSaved);
    lstrcpynA(s->szName, "ACC1", sizeof s->szName);
    // The account must agree in full length and in case: neither "ACC" nor "ACC12" finds "ACC1".
    // An empty or null account finds no window.
    struct Case {
        const char* pszAccount;
        bool bFound;
    } kCases[] = {{"ACC1", true}, {"ACC", false}, {"ACC12", false}, {"acc1", false}, {"", false}, {nullptr, false}};
    for (const Case& c : kCases)
        EXPECT_EQ(FindPortfolioWindowForAccount(c.pszAccount) == h, c.bFound) << (c.pszAccount ? c.pszAccount : "-");
    // The Level II window gets its own name back, and the host its function, so that closing the
    // window later sees no portfolio view.
    memcpy(s->szName, szSaved, sizeof szSaved);
    g_Host.pfnGetViewsOfType = s_pfnRealViewsOfType;
    s_hPortfolioStandIn = nullptr;
}

// "Manual Ticket" opens the OATS fields with both pickers at the present moment, and logs it.
TEST_F(Ticket, ManualTicketOpensItsFieldsAtThePresentMoment) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    auto Click = [&](int nId, bool bOn) {
        Tick(h, nId, bOn);
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), (LPARAM)GetDlgItem(h, nId));
    };
    // A FILETIME counts in units of 100 nanoseconds, so dividing by 10000000 gives whole seconds.
    // Milliseconds thus cannot decide the comparison with the pickers.
    auto Seconds = [](const SYSTEMTIME& st) {
        FILETIME ft;
        SystemTimeToFileTime(&st, &ft);
        return (((uint64_t)ft.dwHighDateTime << 32) | ft.dwLowDateTime) / 10000000;
    };
    // The loop relies on the ids from Directed to Received being one unbroken run, so every
    // control between them is checked too.
    for (int nId = IDC_L2_OATS_DIRECTED; nId <= IDC_L2_OATS_RECEIVED; ++nId)
        EXPECT_FALSE(On(h, nId)) << nId;
    SYSTEMTIME before, after, shown;
    // The time is taken before and after the click, and the picker must lie between the two, both
    // ends included. This works however long the click takes.
    GetLocalTime(&before);
    Click(IDC_L2_OATS_MANUAL, true);
    GetLocalTime(&after);
    for (int nId = IDC_L2_OATS_DIRECTED; nId <= IDC_L2_OATS_RECEIVED; ++nId)
        EXPECT_TRUE(On(h, nId)) << nId;
    for (int nId : {IDC_L2_OATS_DATE, IDC_L2_OATS_TIME}) {
        SCOPED_TRACE(nId);
        ASSERT_EQ(GDT_VALID, SendDlgItemMessageA(h, nId, DTM_GETSYSTEMTIME, 0, (LPARAM)&shown));
        EXPECT_LE(Seconds(before), Seconds(shown));
        EXPECT_GE(Seconds(after), Seconds(shown));
    }
    EXPECT_TRUE(LoggedLine("OATS: Manual Ticket enabled (Level II)"));
    Click(IDC_L2_OATS_DIRECTED, true);
    EXPECT_TRUE(LoggedLine("OATS: Directed Order enabled (Level II)"));
    Click(IDC_L2_OATS_DIRECTED, false);
    EXPECT_TRUE(LoggedLine("OATS: Directed Order disabled (Level II)"));
    Click(IDC_L2_OATS_MANUAL, false);
    EXPECT_TRUE(LoggedLine("OATS: Manual Ticket disabled (Level II)"));
    for (int nId = IDC_L2_OATS_DIRECTED; nId <= IDC_L2_OATS_RECEIVED; ++nId)
        EXPECT_FALSE(On(h, nId)) << nId;
}

// The Short and Bid/Offer checks and the volume type box log what they set; the volume type is
// kept with the window.
TEST_F(Ticket, ShortBidOfferAndVolumeTypeLogWhatTheySet) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    Route(h, "ARCA");
    // The log lines end with the window handle as a decimal number, so a line from another window
    // would not match.
    const std::string window = std::to_string((long)(intptr_t)h);
    struct Case {
        int nId;
        bool bOn;
        std::string logged;
    } kCases[] = {
        {IDC_L2_SHORT, true, "Short On " + window},
        {IDC_L2_SHORT, false, "Short  " + window},
        {IDC_L2_BIDOFFER, true, "Enable Bid/Offer Option " + window},
        {IDC_L2_BIDOFFER, false, "Disable Bid/Offer Option " + window},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.logged);
        s_log.clear();
        Tick(h, c.nId, c.bOn);
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(c.nId, BN_CLICKED), (LPARAM)GetDlgItem(h, c.nId));
        EXPECT_TRUE(LoggedLine(c.logged));
    }
    const tdLevel2Data* d = Level2DataOf(h);
    EXPECT_EQ(0, d->nShort);
    EXPECT_EQ(0, d->nBidOffer);
    std::vector<std::string> types = Items(h, IDC_L2_VOLUME_TYPE);
    ASSERT_FALSE(types.empty());
    s_log.clear();
    // Selecting by message sends no notification, so the CBN_SELCHANGE that a trader's choice
    // would cause is sent on the next line.
    SendDlgItemMessageA(h, IDC_L2_VOLUME_TYPE, CB_SETCURSEL, types.size() - 1, 0);
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_L2_VOLUME_TYPE, CBN_SELCHANGE), (LPARAM)GetDlgItem(h, IDC_L2_VOLUME_TYPE));
    EXPECT_TRUE(LoggedLine(types.back() + " Change VolType " + window));
    char sz[32] = "";
    GetHiddenValue(h, "VolType", sz, sizeof sz);
    EXPECT_EQ(types.back(), sz);
}

// ---- over the peer: its routes file and the account's option code records ----

class TicketPeer : public Ticket {
protected:
    void SetUp() override {
        Ticket::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(g_Kdf.CheckKdfApiVersion(), 0);
        g_Kdf.ClearKdfAccounts(1);
        g_Kdf.ResetKdfStore(10);
        // The table parsed from the local file is kept for comparison and the live table is
        // cleared. A route found later can then have come only from the peer.
        memcpy(m_fromFile, g_aRoutes, sizeof g_aRoutes);
        memset(g_aRoutes, 0, sizeof g_aRoutes);
        // Without a peer the test is skipped. TearDown still runs after a skip, which is why it
        // looks at m_pPeer before it stops the slots.
        m_pPeer = OpenOrderSlots();
        if (!m_pPeer)
            GTEST_SKIP() << "the server peer is not running";
        ASSERT_FALSE(HasFatalFailure());
        AddSlotAccount("ACC1", CON_MONITOR);
    }
    void TearDown() override {
        if (m_pPeer) {
            StopSlot(CON_MONITOR);
            StopSlot(CON_CLS);
            delete m_pPeer;
        }
        g_bMuteRegistration = false;
        Ticket::TearDown();
    }
    PeerControl* m_pPeer = nullptr;
    tdRouteEntry m_fromFile[MAX_ROUTES];
};

TEST_F(TicketPeer, RoutesAndOptionCodesFromThePeerFillTheTicket) {
    ASSERT_TRUE(m_pPeer->Ok("order plain file 1003 6200 level2_routes.txt"));
    // OPTX serves as the sign that the table has arrived; until then the cleared table makes
    // FindRoute give a negative value.
    ASSERT_TRUE(PollUntil([] { return FindRoute("OPTX", nullptr) >= 0; }, 60000)) << "the routes file did not arrive";
    // The table the peer's file gives is the one the fields tests read.
    EXPECT_EQ(memcmp(g_aRoutes, m_fromFile, sizeof g_aRoutes), 0);
    // The fields the ticket reads by name are the codes the peer wrote, by the peer's layout.
    for (const char* pszRoute : {"ARCA", "NSDQ"}) {
        SCOPED_TRACE(pszRoute);
        std::string line = m_pPeer->Do(std::string("ticket route level2_routes.txt ") + pszRoute);
        ASSERT_EQ(line.rfind("OK ", 0), 0u) << line;
        std::map<int, std::string> peer;
        // Steps over "OK " and then splits the rest at the tabs into code=value fields. The last
        // field has no tab after it, so the end of the line closes it.
        size_t at = 3;
        while (at < line.size()) {
            size_t end = line.find('\t', at);
            std::string field = line.substr(at, end == std::string::npos ? std::string::npos : end - at);
            size_t eq = field.find('=');
            peer[atoi(field.substr(0, eq).c_str())] = field.substr(eq + 1);
            at = end == std::string::npos ? line.size() : end + 1;
        }
        // The peer leaves out codes that it did not write. The ticket reads such a field as 0, so
        // a missing number counts as "0" here.
        auto Number = [&](int nCode) { return peer.count(nCode) ? peer[nCode] : std::string("0"); };
        const tdRouteEntry& e = g_aRoutes[FindRoute(pszRoute, nullptr)];
        EXPECT_EQ(std::to_string(RouteDefaultOrderType(e)), Number(5));
        EXPECT_EQ(std::to_string(RouteDefaultVolumeType(e)), Number(8));
        EXPECT_EQ(std::to_string(RouteDefaultExpiration(e)), Number(19));
        EXPECT_EQ(std::to_string(RouteNoLimitMask(e)), Number(11));
        EXPECT_EQ(std::to_string(RouteReserveMask(e)), Number(12));
        EXPECT_EQ(std::to_string(RoutePrefMmidMask(e)), Number(13));
        EXPECT_EQ(std::to_string(RoutePegMask(e)), Number(14));
        EXPECT_EQ(std::to_string(RouteDiscretionMask(e)), Number(15));
        EXPECT_EQ(std::to_string(RouteRandomReserveMask(e)), Number(20));
        EXPECT_EQ(std::to_string(RouteDefaultDisplayMode(e)), Number(18));
        std::string modes, masks;
        // The list of display modes ends at its first empty name or at the array's size. Names and
        // masks are walked together, so each mask stays with its mode.
        for (int i = 0; i < ROUTE_LIST_ITEMS && RouteDisplayMode(e, i)[0]; ++i) {
            modes += (i ? "," : "") + std::string(RouteDisplayMode(e, i));
            masks += (i ? "," : "") + std::to_string((int32_t)RouteDisplayModeMask(e, i));
        }
        EXPECT_EQ(modes, peer[16]);
        EXPECT_EQ(masks, peer[17]);
        EXPECT_EQ(std::string(RouteOptionCodes(e, 0)), peer[21]);
        // The two flag bytes form one number, the second in the higher byte: 1 in the first and 2
        // in the second would read 513. The shift is done before the OR.
        EXPECT_EQ(std::to_string(RouteFlagByte(e) | RouteSecondFlagByte(e) << 8), Number(22));
    }
    // Each record is kind:number:flags:text. Number 0 holds the name of the kind, shown as the
    // label, and the others are its choices. Flags 10 marks the default, so Principal is selected
    // at first.
    ASSERT_TRUE(m_pPeer->Ok("order plain codes ACC1 3:0:0:Capacity 3:1:0:Agency 3:2:10:Principal 7:0:0:Clearing "
                            "7:5:0:FirmA 9:1:0:Unused"));
    // Waits for the last record of the list, so the earlier ones are there before the window fills
    // its boxes from them.
    ASSERT_TRUE(PollUntil([] { return FindAccountCodeRec("ACC1", 9, 1) != nullptr; }));
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    Route(h, "ARCA");
    Type(h, "LMT");
    // LMT's option text "3;7": Capacity and Clearing, each with its default.
    EXPECT_EQ(Items(h, IDC_L2_OPTION_LIST1), (std::vector<std::string>{"", "Agency", "Principal"}));
    EXPECT_EQ(T(h, IDC_L2_OPTION_LABEL1), "Capacity");
    EXPECT_EQ(Sel(h, IDC_L2_OPTION_LIST1), "Principal");
    // Each item carries kind and number in one value, the kind in the upper 16 bits: for Principal
    // 3 * 65536 + 2 = 196610. The empty first item stands for no choice.
    EXPECT_EQ(SendDlgItemMessageA(h, IDC_L2_OPTION_LIST1, CB_GETITEMDATA, 2, 0), 3 * 65536 + 2);
    EXPECT_EQ(Items(h, IDC_L2_OPTION_LIST2), (std::vector<std::string>{"", "FirmA"}));
    EXPECT_EQ(T(h, IDC_L2_OPTION_LABEL2), "Clearing");
    EXPECT_TRUE(On(h, IDC_L2_OPTION_LIST1));
    EXPECT_TRUE(On(h, IDC_L2_OPTION_LIST2));
    EXPECT_FALSE(On(h, IDC_L2_OPTION_LIST3));
    // A choice is kept over a rebuild that keeps selections; MKT has no option text.
    SendDlgItemMessageA(h, IDC_L2_OPTION_LIST1, CB_SETCURSEL, 1, 0);
    Type(h, "LMT");
    EXPECT_EQ(Sel(h, IDC_L2_OPTION_LIST1), "Agency");
    // A code text presets the boxes: (3, 2) Principal and (7, 5) FirmA, from its first byte
    // that is not zero.
    const char kCodes[] = {0, 3, 2, 7, 5, 0};
    PresetCodeBoxes(h, kCodes);
    EXPECT_EQ(Sel(h, IDC_L2_OPTION_LIST1), "Principal");
    EXPECT_EQ(Sel(h, IDC_L2_OPTION_LIST2), "FirmA");
    Type(h, "MKT");
    EXPECT_FALSE(On(h, IDC_L2_OPTION_LIST1));
    EXPECT_FALSE(On(h, IDC_L2_OPTION_LIST2));
}

} // namespace

namespace {

// A store route record of an account: one code record (kind, value, flags, text).
void AddStoreRouteRec(int nAccountId, int nKind, int nValue, int nFlags, const char* pszText)
{
    tdDbCodeRec c = {};
    c.bCodeType = (uint8_t)nKind;
    c.wCodeNumber = (uint16_t)nValue;
    c.bFlags = (uint8_t)nFlags;
    lstrcpynA(c.szName, pszText, sizeof c.szName);
    KDF_ROUTE_REC r = {};
    // The code record lies in the front of the route record's payload; the rest stays zero.
    memcpy(r.abPayload, &c, sizeof c);
    ASSERT_GT(g_Kdf.AddRouteRec(nAccountId, &r), 0);
}

// The window's extended region opened or closed as its "More" button does it.
void SetRegion(HWND h, bool bOpen)
{
    // "More" is a toggle, so it is pressed only when the region is not yet in the wanted state.
    // The line after checks the outcome in either case.
    if (IsMontageRegionOpen(h) != bOpen)
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_L2_MORE, BN_CLICKED), (LPARAM)GetDlgItem(h, IDC_L2_MORE));
    EXPECT_EQ(IsMontageRegionOpen(h), bOpen);
}

} // namespace

// The route option codes of the ticket reach the order record: a shown list sends its choice, a
// hidden one its code's default, and a trade-in account's lists come from its own route records
// in the store.
TEST_F(TicketPeer, ChosenRouteCodesReachTheOrderAtThePeer) {
    ASSERT_TRUE(m_pPeer->Ok("order plain file 1003 6200 level2_routes.txt"));
    ASSERT_TRUE(PollUntil([] { return FindRoute("OPTX", nullptr) >= 0; }, 60000)) << "the routes file did not arrive";
    ASSERT_TRUE(m_pPeer->Ok("order plain codes ACC1 3:0:0:Capacity 3:1:0:Agency 3:2:10:Principal 7:0:0:Clearing "
                            "7:5:0:FirmA 9:1:0:Unused"));
    ASSERT_TRUE(PollUntil([] { return FindAccountCodeRec("ACC1", 9, 1) != nullptr; }));
    const int nSavedConfirm = OrderConfirmMode;
    // With the confirmation off, a click on Buy sends the order straight away. The old mode is put
    // back at the end of the test.
    OrderConfirmMode = kOrderConfirmOff;
    g_bTradeOnline = true;
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    Route(h, "ARCA");
    Type(h, "LMT");
    Set(h, IDC_L2_VOLUME, "100");
    Set(h, IDC_L2_PRICE, "10.00");
    auto Send = [&]() -> std::string {
        // The count is taken before the click, and the poll waits for it to rise. Otherwise the
        // order read back could be the previous case's.
        int nBefore = m_pPeer->Number("order plain sentcount 533");
        s_log.clear();
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_L2_BUY, BN_CLICKED), (LPARAM)GetDlgItem(h, IDC_L2_BUY));
        if (!PollUntil([&] { return m_pPeer->Number("order plain sentcount 533") > nBefore; }, 20000)) {
            ADD_FAILURE() << "no order reached the peer";
            for (const std::string& b : s_boxes) ADD_FAILURE() << "shown: " << b;
            return "";
        }
        // The answer's "OK " is cut off and a semicolon put at each end, so every field, the first
        // and the last too, can be searched as ";name=value;".
        return ";" + m_pPeer->Do("order plain sent 533").substr(3) + ";";
    };
    auto Codes = [](const std::string& sent) {
        size_t at = sent.find(";codes=");
        // Takes what lies between ";codes=", 7 characters long, and the next semicolon. "?" means
        // that the field is missing, which differs from an empty list of codes.
        return at == std::string::npos ? std::string("?") : sent.substr(at + 7, sent.find(';', at + 1) - at - 7);
    };
    struct Case {
        const char* pszName;
        bool bRegionOpen;
        int nList1, nList2;  // the item chosen in each shown list
        const char* pszCodes;
        const char* pszLogged;
    } kCases[] = {
        {"shown lists send their choices", true, 1, 1, "3:1,7:5", "Cam Code Chosen: Capacity - Agency"},
        {"an empty choice sends no code", true, 0, 1, "7:5", "Cam Code Chosen: Clearing - FirmA"},
        {"hidden lists send their codes' defaults", false, 1, 1, "3:2", "Cham Code Chosen: Capacity - Principal"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        SetRegion(h, c.bRegionOpen);
        // The type is chosen again after the region has changed, which rebuilds the lists; the
        // selections are made after that, so the rebuild cannot replace them.
        Type(h, "LMT");
        ASSERT_EQ(Shown(h, IDC_L2_OPTION_LIST1), c.bRegionOpen);
        // In the hidden case this selects Agency, yet the order must carry 3:2, the default
        // Principal. Clearing has no default record, so it sends nothing and 7:5 is missing there.
        SendDlgItemMessageA(h, IDC_L2_OPTION_LIST1, CB_SETCURSEL, c.nList1, 0);
        SendDlgItemMessageA(h, IDC_L2_OPTION_LIST2, CB_SETCURSEL, c.nList2, 0);
        std::string sent = Send();
        EXPECT_EQ(Codes(sent), c.pszCodes) << sent;
        EXPECT_NE(sent.find(";codeflags=0x02;"), std::string::npos) << sent;
        EXPECT_TRUE(LoggedLine(c.pszLogged)) << c.pszLogged;
    }
    // A trade-in account, one the login may trade: its own route records give the lists, not the
    // login account's.
    struct OtherAccountGuard {
        // The members take the old values before the constructor's body replaces them. The
        // destructor puts them back when the test ends, also when an ASSERT leaves it early.
        int (*pfnCount)() = g_Host.pfnAccountCount;
        bool (*pfnEntry)(int, const char**, unsigned char*, unsigned char*) = g_Host.pfnAccountEntry;
        uint32_t uKept = g_uLoginKeptBits;
        OtherAccountGuard()
        {
            // These lambdas capture nothing, so they can stand in for the host's plain function
            // pointers. Together they offer one account, ACC2, active and open to trading.
            g_Host.pfnAccountCount = [] { return 1; };
            g_Host.pfnAccountEntry = [](int i, const char** ppsz, unsigned char* pbActive, unsigned char* pbFlags) {
                if (i != 0)
                    return false;
                *ppsz = "ACC2";
                if (pbActive)
                    *pbActive = 1;
                if (pbFlags)
                    *pbFlags = ACCT_TRADING;
                return true;
            };
            g_uLoginKeptBits |= 1u << 28;
            SetAccountPermissionSource([](const char*) { return 1; });
        }
        ~OtherAccountGuard()
        {
            g_Host.pfnAccountCount = pfnCount;
            g_Host.pfnAccountEntry = pfnEntry;
            g_uLoginKeptBits = uKept;
            SetAccountPermissionSource(nullptr);
        }
    } other;
    int nAcc2 = g_Kdf.GetAccountId("ACC2", nullptr, true);
    ASSERT_GT(nAcc2, 0);
    // The same shape as the peer's records: value 0 names the kind, and flag 0x10 marks the
    // default. The texts differ from ACC1's, so the box shows whose records were used.
    AddStoreRouteRec(nAcc2, 3, 0, 0, "Capacity");
    AddStoreRouteRec(nAcc2, 3, 4, 0, "Riskless");
    AddStoreRouteRec(nAcc2, 3, 6, 0x10, "Market Maker");
    ASSERT_TRUE(m_pPeer->Ok("order plain codes ACC2 3:0:0:Capacity"));
    AddSlotAccount("ACC2", CON_MONITOR);
    tdRouteEntry* p = reinterpret_cast<tdRouteEntry*>(new uint8_t[sizeof(tdRouteEntry)]());
    *p = g_aRoutes[FindRoute("ARCA", nullptr)];
    GiveTradeIn(h, "ACC2", p, 1);
    SetRegion(h, true);
    Route(h, "ARCA");
    Type(h, "LMT");
    EXPECT_EQ(Items(h, IDC_L2_OPTION_LIST1), (std::vector<std::string>{"", "Riskless", "Market Maker"}));
    EXPECT_EQ(Sel(h, IDC_L2_OPTION_LIST1), "Market Maker");
    EXPECT_EQ(T(h, IDC_L2_OPTION_LABEL1), "Capacity");
    EXPECT_FALSE(On(h, IDC_L2_OPTION_LIST2)) << "ACC2 has no Clearing records";
    std::string sent = Send();
    EXPECT_EQ(Codes(sent), "3:6") << sent;
    EXPECT_NE(sent.find(";account=ACC2;"), std::string::npos) << sent;
    // Hidden, the list sends the trade-in account's own default.
    SetRegion(h, false);
    Type(h, "LMT");
    sent = Send();
    EXPECT_EQ(Codes(sent), "3:6") << sent;
    EXPECT_TRUE(LoggedLine("Cham Code Chosen: Capacity - Market Maker"));
    OrderConfirmMode = nSavedConfirm;
}
