// SubmitOrderForm against the server peer: each check of the chain as a trader meets it (the
// boxes read back and answered), what the call gives and what reached the trading slot; the two
// confirmation lines of the forms a ticket gives.
#include "orders/OrdersFixture.h"

#include <math.h>
#include <stdio.h>
#include <windows.h>
#include <commctrl.h>

#include <deque>
#include <functional>

#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "frame/SizeBar.h"
#include "level2/Level2Ticket.h"
#include "links/ConPort.h"
#include "links/ContraAccounts.h"
#include "links/Kdf.h"
#include "links/LinkDispatch.h"
#include "links/LinkNeighbours.h"
#include "links/LinkHost.h"
#include "links/LinkTools.h"
#include "links/OrderServerMsg.h"
#include "links/PeerLink.h"
#include "links/Routes.h"
#include "orders/OrderConfirm.h"
#include "orders/OrderSend.h"
#include "orders/SubmitOrder.h"
#include "quellstore.h"
#include "quotes/SymbolDefaults.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/VovoButton.h"
#include "WinTbl.h"
#include "viewkit.h"

using namespace kdtest;

namespace {

// ---- the boxes: read and answered ----
std::deque<bool> s_answers;          // true: OK or Yes; empty: OK
std::vector<std::string> s_boxes;    // the first line (or the text) of each, in order

// Reads up to 511 characters of a control's text. A control that is not there gives an empty
// string, which lets AnswerBox join the items of two kinds of dialog and get the text of whichever
// one is up.
std::string Item(HWND h, int nId)
{
    char sz[512] = "";
    GetDlgItemTextA(h, nId, sz, sizeof sz);
    return sz;
}

// Carries the wanted id into EnumChildWindows and the window found back out, through the one
// LPARAM the callback gets.
struct FindRec {
    int nId;
    HWND hFound;
};
// Returning FALSE ends the enumeration at the first match, so hFound keeps that window. With no
// match it stays the null the caller put there.
BOOL CALLBACK FindChild(HWND h, LPARAM l)
{
    FindRec* p = reinterpret_cast<FindRec*>(l);
    if (GetDlgCtrlID(h) != p->nId)
        return TRUE;
    p->hFound = h;
    return FALSE;
}
// The window's button of that id, at any depth (the confirmation's buttons sit in its view).
HWND FindButton(HWND hWnd, int nId)
{
    // GetDlgItem sees direct children alone. EnumChildWindows also walks the children of children,
    // so it is the fallback for buttons that sit one or more levels down.
    if (HWND h = GetDlgItem(hWnd, nId))
        return h;
    FindRec find = {nId, nullptr};
    EnumChildWindows(hWnd, FindChild, reinterpret_cast<LPARAM>(&find));
    return find.hFound;
}

// Reads and answers the modal window up: a box (OK/Cancel or Yes/No), the system message
// dialogs, and the views whose buttons sit inside them (the confirmation, the scale dialog).
BOOL CALLBACK AnswerBox(HWND hWnd, LPARAM)
{
    // Returning TRUE lets the enumeration go on, both past windows that are no box and past a box
    // just answered.
    char szClass[64] = "";
    GetClassNameA(hWnd, szClass, sizeof szClass);
    // A hidden window is not up, and a disabled one usually waits behind the modal window that has
    // to be answered first. The ticket class is left out by name because an OK button of its own
    // would make it look like a box and get pressed on a tick.
    if (!IsWindowVisible(hWnd) || !IsWindowEnabled(hWnd) || strcmp(szClass, "KdTestOrderTicket") == 0)
        return TRUE;
    // IDOK wins: a window counts as Yes/No when it has an IDYES button and no IDOK at any depth.
    // One with neither is not a box and is passed over.
    bool bYesNo = !FindButton(hWnd, IDOK) && FindButton(hWnd, IDYES);
    if (!bYesNo && !FindButton(hWnd, IDOK))
        return TRUE;
    char szCaption[128] = "";
    GetWindowTextA(hWnd, szCaption, sizeof szCaption);
    // 0xFFFF is the id a standard message box gives its text. The system message dialogs have no
    // such control, so for them the text comes back empty and their two lines are read below.
    std::string text = Item(hWnd, 0xFFFF);
    // These windows are known by their captions and recorded as "caption:" plus the whole caption,
    // so the tests can tell them from message texts. The two strncmp calls compare the fixed
    // beginning, as the rest changes, for instance "(Acct: ACC1)".
    if (strncmp(szCaption, "Order Confirmation", 18) == 0 || strcmp(szCaption, "Scale Order") == 0 ||
        strncmp(szCaption, "Stop Price [", 12) == 0)
        text = std::string("caption:") + szCaption;
    else if (text.empty())
        text = Item(hWnd, IDC_SYSMSG_LINE1) + Item(hWnd, IDC_SHORT_LINE1) + "/" + Item(hWnd, IDC_SYSMSG_LINE2) +
               Item(hWnd, IDC_SHORT_LINE2);
    // Recorded before the answer is given, so the order in s_boxes is the order in which the boxes
    // were met.
    s_boxes.push_back(text);
    bool bOk = true;
    // Each box takes one answer from the front. Once the queue is empty a box gets OK or Yes,
    // which is why a case with a plain OK box can leave its answers empty.
    if (!s_answers.empty()) {
        bOk = s_answers.front();
        s_answers.pop_front();
    }
    int nId = bYesNo ? (bOk ? IDYES : IDNO) : (bOk ? IDOK : IDCANCEL);
    HWND hButton = FindButton(hWnd, nId);
    // The command goes to the button's own parent, which is the view when the buttons sit inside
    // one. If the box has no button for the answer, such as Cancel on a box with OK alone, the box
    // itself gets the command with a null control handle.
    HWND hTarget = hButton ? GetParent(hButton) : hWnd;
    // Posted, not sent: this callback and the enumeration finish before the box acts on the
    // command. A sent command could open the next modal box while this one is still being
    // enumerated.
    PostMessageA(hTarget, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(hButton));
    return TRUE;
}

// Runs as a thread timer with no window, so whichever message loop is running on this thread
// dispatches it, including the loop of a modal box inside SubmitOrderForm. That is how a box gets
// answered while the test itself is blocked in the call.
VOID CALLBACK WatchBoxes(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), AnswerBox, 0); }

// The route table as it was before the set-up, which TearDown copies back. The table is a global
// shared with the other tests of the program.
tdRouteEntry s_savedRoutes[MAX_ROUTES];
// The position LongPosition reports whatever the symbol. Cases set it to see whether a short order
// is covered: 300 long turns a short of 100 into a sell, 50 long leaves it short.
int s_nLong;
int LongPosition(const char*) { return s_nLong; }
// Today's date at 10:00:00, so a case about the time of day does not depend on when the tests run.
// The milliseconds stay those of the real clock.
void TenOClock(SYSTEMTIME* p)
{
    GetLocalTime(p);
    p->wHour = 10;
    p->wMinute = 0;
    p->wSecond = 0;
}

// Clears the entry before filling it, so nothing of an earlier route survives. The reference
// returned lets the set-up add one more field in the same statement, as it does for TRIG and SEL.
tdRouteEntry& SetRoute(int i, const char* pszName, int nFlags, const char* pszText = "")
{
    tdRouteEntry& r = g_aRoutes[i];
    memset(&r, 0, sizeof r);
    snprintf(r.szName, sizeof r.szName, "%s", pszName);
    r.nFlags = nFlags;
    snprintf(r.szText23, sizeof r.szText23, "%s", pszText);
    return r;
}

// Turns two hex digits at a time into one byte, so "4142" gives "AB". A single digit left at the
// end is dropped, and an empty string gives an empty string.
std::string FromHex(const std::string& h)
{
    std::string out;
    for (size_t i = 0; i + 1 < h.size(); i += 2)
        out += (char)std::stoi(h.substr(i, 2), nullptr, 16);
    return out;
}

// The order the cases start from: buy 100 IBM at a limit of 10.50, acceptable as it stands, so a
// case changes just the fields it is about. The memset matters: in the confirmation lines the
// zeroed fields read as a Day order on a Margin account.
tdOrderFormRec Form(const char* pszRoute = "ARCA", int nType = ORDER_TYPE_LMT)
{
    tdOrderFormRec f;
    memset(&f, 0, sizeof f);
    strcpy(f.szUser, "USER1");
    strcpy(f.szAccount, "ACC1");
    strcpy(f.szDomain, "DOM1");
    strcpy(f.szSymbol, "IBM");
    snprintf(f.szRoute, sizeof f.szRoute, "%s", pszRoute);
    f.nShares = 100;
    f.fPrice = 10.5f;
    f.bAction = ACTION_BUY;
    f.bOrderType = (uint8_t)nType;
    return f;
}

} // namespace

// Puts the program's globals into a known state, opens the trading slot to the peer and keeps a
// timer running that answers the boxes. What SetUp changes for the whole process has to be undone
// in TearDown.
class SubmitOrderTest : public OrdersTest {
public:
    void SetUp() override
    {
        OrdersTest::SetUp();
        s_answers.clear();
        s_boxes.clear();
        g_Host.hInstance = GetModuleHandleA(nullptr);
        g_Host.nInstallType = 2;
        vwInitViews(GetModuleHandleA(nullptr));
        // The confirmation window's controls.
        static bool s_bClasses = WtRegisterClasses(GetModuleHandleA(nullptr)) &&
                                 RegisterVovoButtonClass(GetModuleHandleA(nullptr)) &&
                                 RegisterSizeBarClass(GetModuleHandleA(nullptr));
        ASSERT_TRUE(s_bClasses);
        // The symbol table outlives a single test, so it is built just when no earlier test has
        // done so.
        if (!QBuf) {
            ASSERT_EQ(0, InitSymbolTable());
        }
        m_pPeer = OpenOrderSlots();
        // A skip in SetUp still runs TearDown, which therefore cannot count on anything set below
        // this point. Its checks of m_hWnd, m_saved.bSaved and m_pPeer are there for that.
        if (!m_pPeer)
            GTEST_SKIP() << "the server peer is not running";
        ASSERT_FALSE(HasFatalFailure() || HasNonfatalFailure());
        AddAccount("ACC1", CON_CLS);
        memcpy(s_savedRoutes, g_aRoutes, sizeof g_aRoutes);
        memset(g_aRoutes, 0, sizeof g_aRoutes);
        // The order of the entries matters: the case of the route missing from the trade-in list
        // passes the address of entry 5, NYSE, as a list of one, while the form asks for ARCA.
        SetRoute(0, "ARCA", 0);
        SetRoute(1, "VASK", 0);
        SetRoute(2, "REC40", 0x40);
        // The text opens what goes out in the algorithm message. TRIG, with nNumber27 set, gets
        // the max trigger quantity added behind it; SEL, with nNumber25 set, gets the names of the
        // ticked selective routes.
        SetRoute(3, "TRIG", 0, "STRAT=1|").nNumber27 = 1;
        SetRoute(4, "SEL", 0, "STRAT=2|").nNumber25 = 1;
        SetRoute(5, "NYSE", 0);
        // Filled by position, so the values must keep the order of the members of Saved. This must
        // come before the globals are overwritten below; the leading true tells TearDown that
        // there is something to put back.
        m_saved = {true, g_nOmsMode, g_uLoginKeptBits, OrderConfirmMode};
        g_nOmsMode = 0;
        g_uLoginKeptBits = 0;
        OrderConfirmMode = kOrderConfirmOff;
        ClearSymbolDefaults();
        ClearContraAccounts();
        ResetDuplicateOrderCheck();
        s_nLong = 0;
        SetSubmitPositionSource(LongPosition);
        char szSymbol[20] = "IBM";
        m_nIndex = SubscribeSymbol(szSymbol);
        ASSERT_TRUE(IsSymbolIndex(m_nIndex));
        // The market the cases are built around: last 10.00, 9.99 bid, 10.01 asked. A buy stop at
        // 9.50 is below it and a sell stop at 10.50 above it, which is what the two trigger price
        // cautions need.
        QBuf[m_nIndex].fLast = 10.0f;
        QBuf[m_nIndex].fBid = 9.99f;
        QBuf[m_nIndex].fAsk = 10.01f;
        QBuf[m_nIndex].uiFormat = 0;
        // A plain STATIC stands in for the ticket: the call looks up its fields by control id
        // among the children. It is never shown, so AnswerBox passes it over.
        m_hWnd = CreateWindowExA(0, "STATIC", "ticket", WS_OVERLAPPED, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                                 nullptr);
        ASSERT_TRUE(m_hWnd);
        // With a null window SetTimer picks the id itself, and KillTimer needs that very id later.
        m_uTimer = SetTimer(nullptr, 0, 40, WatchBoxes);
    }
    void TearDown() override
    {
        // The timer goes first, so no tick can answer or record a window while the rest is taken
        // down.
        KillTimer(nullptr, m_uTimer);
        DestroyStatusBalloon();
        if (m_hWnd)
            DestroyWindow(m_hWnd);
        SetLevel2TicketState(nullptr, nullptr, nullptr, 0, nullptr);
        SetSubmitPositionSource(nullptr);
        SetUtilClock(nullptr);
        ClearSymbolDefaults();
        ClearContraAccounts();
        g_bMuteRegistration = false;
        g_Host.nInstallType = 0;
        // Just the work order test starts the OMS, and it leaves the shutdown to this line, so
        // that a failed assertion there does not leave it running for the next test.
        if (OMS_IsStarted())
            OMS_Shutdown();
        if (m_saved.bSaved) {
            g_nOmsMode = m_saved.nOmsMode;
            g_uLoginKeptBits = m_saved.uKeptBits;
            OrderConfirmMode = m_saved.nConfirmMode;
        }
        // Without a peer the set-up stopped before it replaced the routes. The fixture owns the
        // peer object, so it is deleted here once both slots are stopped.
        if (m_pPeer) {
            memcpy(g_aRoutes, s_savedRoutes, sizeof g_aRoutes);
            StopSlot(CON_MONITOR);
            StopSlot(CON_CLS);
            delete m_pPeer;
        }
        OrdersTest::TearDown();
    }
    void AddAccount(const char* pszName, int nSlot) { AddSlotAccount(pszName, nSlot); }
    // Waits up to 20 seconds for the trading slot's output buffer to empty. After that, bytes
    // pending right after a submit belong to that submit, which is what the nQueued checks rely
    // on.
    void Flush()
    {
        PollUntil([] { return g_ConPort[CON_CLS].OutBuffer.nPending == 0; }, 20000);
    }
    // A child control of the ticket window.
    HWND Child(const char* pszClass, int nId, const char* pszText, DWORD dwStyle = 0)
    {
        // For a child window CreateWindowEx takes the control id in the menu parameter. The
        // control dies with the ticket, so a test that makes a new ticket also gets rid of the old
        // fields.
        return CreateWindowExA(0, pszClass, pszText, WS_CHILD | WS_VISIBLE | dwStyle, 0, 0, 60, 20, m_hWnd,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(nId)), nullptr, nullptr);
    }
    // A time picker of the ticket showing the time of day given.
    HWND TimePicker(int nId, int nHour, int nMinute)
    {
        // The date and time classes have to be registered before the picker can be created.
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_DATE_CLASSES};
        InitCommonControlsEx(&icc);
        HWND h = Child(DATETIMEPICK_CLASSA, nId, "", DTS_TIMEFORMAT);
        SYSTEMTIME st;
        // Starts from today's date so that the picker and the clock differ in the time of day
        // alone.
        GetLocalTime(&st);
        st.wHour = static_cast<WORD>(nHour);
        st.wMinute = static_cast<WORD>(nMinute);
        st.wSecond = 0;
        st.wMilliseconds = 0;
        SendMessageA(h, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
        return h;
    }
    // The newest message of a type at the peer's zlib listener, once it is there.
    std::string Body(int nType)
    {
        // The message arrives some time after the call returns, hence the polling. EXPECT is used
        // because a function that returns a value cannot hold a gtest ASSERT.
        EXPECT_TRUE(PollUntil([&] { return m_pPeer->Number("count zlib " + std::to_string(nType)) >= 1; }, 20000))
            << "no message " << nType;
        std::string a = m_pPeer->Do("last zlib " + std::to_string(nType));
        // The first three characters of the reply are not part of the hex text. A reply no longer
        // than that gives an empty body, which then fails the callers' size check instead of being
        // read as a record.
        return FromHex(a.size() > 3 ? a.substr(3) : "");
    }
    struct Saved {
        bool bSaved;
        int nOmsMode;
        uint32_t uKeptBits;
        int nConfirmMode;
    } m_saved = {};
    PeerControl* m_pPeer = nullptr;
    HWND m_hWnd = nullptr;
    UINT_PTR m_uTimer = 0;
    int m_nIndex = 0;
};

// A route with a parameter text, the algorithm service granted, the sub-route box present.
void ParamRoute(tdOrderFormRec& f, SubmitOrderTest& t, const char* pszRoute)
{
    strcpy(f.szRoute, pszRoute);
    g_uLoginKeptBits = 1u << 1;
    // Without this box a parameter route stops with "SubRoute is not available", as one of the
    // cases below shows, and would not get as far as the field under test.
    t.Child("COMBOBOX", SUBMIT_FIELD_SUBROUTE, "");
}

// Every check of the chain: the boxes shown (first lines), the answer given, what the call
// gives, and whether an order record reached the peer (with the action it carried).
TEST_F(SubmitOrderTest, TheChainStopsWarnsOrSendsAsEachCheckSays)
{
    // The last two members may be left out of a case. They are then null, and the log line or the
    // algorithm text is not checked.
    struct Case {
        const char* name;
        // Runs after the program and the form are back at their starting state, so it makes just
        // the changes that define the case. It gets the fixture in order to add controls to the
        // ticket.
        std::function<void(tdOrderFormRec&, SubmitOrderTest&)> setUp;
        std::vector<bool> answers;
        std::vector<std::string> boxes;   // each box's "first line/second line" starts with these
        // The number alone does not say that an order left: the symbol of blanks gives 1 and sends
        // nothing. That is why nSentAction is kept apart from it.
        int nResult;
        int nSentAction;                  // 0: nothing reaches the peer
        const char* pszLogged;            // a line the call logs, or null
        const char* pszAlgoText;          // what the message 536 carries, or null
    };
    // Some cases capture this record by reference and set its flags when they run: 1 makes the
    // symbol restricted, 3 restricted and untradeable. It must therefore live as long as the
    // table, and the loop clears the flags before each case.
    SymbolDefaultsRec sd = {};
    strcpy(sd.szSymbol, "IBM");
    const Case cases[] = {
        // A quantity no order carries or a price that is not a number: refused before any
        // question (the restricted symbol's, the display quantity's) and before the confirmation.
        {"0 shares", [](tdOrderFormRec& f, SubmitOrderTest&) { f.nShares = 0; }, {},
         {"Shares must be greater than zero./Please correct and resubmit order."}, 0, 0},
        {"-100 shares under a display of 200", [](tdOrderFormRec& f, SubmitOrderTest&) { f.nShares = -100; f.nShares2 = 200; }, {},
         {"Shares must be greater than zero./Please correct and resubmit order."}, 0, 0},
        {"INT_MIN shares of a restricted symbol",
         [&](tdOrderFormRec& f, SubmitOrderTest&) { f.nShares = INT32_MIN; sd.bFlags = 1; AddSymbolDefaults(&sd); }, {},
         {"Shares must be greater than zero./Please correct and resubmit order."}, 0, 0},
        {"a price that is not a number", [](tdOrderFormRec& f, SubmitOrderTest&) { f.fPrice = NAN; }, {},
         {"Price contains an invalid character./Please correct and resubmit order."}, 0, 0},
        {"restricted and untradeable",
         [&](tdOrderFormRec&, SubmitOrderTest&) { sd.bFlags = 3; AddSymbolDefaults(&sd); }, {},
         {"Symbol [IBM] is a Restricted/Untradeable Symbol!/Unable to Continue Placing Order!"}, 0, 0},
        {"restricted, No", [&](tdOrderFormRec&, SubmitOrderTest&) { sd.bFlags = 1; AddSymbolDefaults(&sd); }, {false},
         {"Symbol [IBM] is a Restricted Symbol!/Do You Wish To Continue w/ This Order?"}, 0, 0},
        {"restricted, Yes", [&](tdOrderFormRec&, SubmitOrderTest&) { sd.bFlags = 1; AddSymbolDefaults(&sd); }, {true},
         {"Symbol [IBM] is a Restricted Symbol!"}, 1, ACTION_BUY},
        {"5,000 over 1,000 on type 3 continues",
         [](tdOrderFormRec& f, SubmitOrderTest&) { g_Host.nInstallType = 3; f.nShares = 5000; }, {true},
         {"5000 Shares Exceed Max allowed default Shares/Do you wish to continue to place the order?"}, 1, ACTION_BUY},
        {"5,000 over 1,000 on type 3, Cancel",
         [](tdOrderFormRec& f, SubmitOrderTest&) { g_Host.nInstallType = 3; f.nShares = 5000; }, {false},
         {"5000 Shares Exceed Max allowed default Shares"}, 0, 0},
        {"5,000 over 1,000 on type 2 stops", [](tdOrderFormRec& f, SubmitOrderTest&) { f.nShares = 5000; }, {},
         {"5000 Shares Exceed Max allowed default Shares/Please check share size and resubmit order"}, 0, 0},
        {"display over shares on type 3",
         [](tdOrderFormRec& f, SubmitOrderTest&) { g_Host.nInstallType = 3; f.nShares2 = 200; }, {false},
         {"Your Order Qty is smaller than your Qty to Display/Do You Wish To Continue w/ This Order?"}, 0, 0},
        {"display over shares on type 2", [](tdOrderFormRec& f, SubmitOrderTest&) { f.nShares2 = 200; }, {false},
         {"Display Reserve Shares Exceeds Volume Shares"}, 0, 0},
        {"not logged in",
         [](tdOrderFormRec&, SubmitOrderTest&) { g_ConPort[CON_CLS].bConnected = 0; g_bTradeOnline = false; }, {},
         {"Account not logged In or Trade Server offline/Check Account Details or Abort / Connect"}, -1, 0},
        {"trade-in account without a route list",
         [](tdOrderFormRec&, SubmitOrderTest& t) { SetLevel2TicketState(t.m_hWnd, "ACC2", nullptr, 0, nullptr); }, {},
         {"Cannot place trade./No route is available on this account."}, -1, 0},
        {"route missing from the trade-in list",
         [](tdOrderFormRec&, SubmitOrderTest& t) { SetLevel2TicketState(t.m_hWnd, "ACC2", &g_aRoutes[5], 1, nullptr); },
         {},
         {"Account is not permissioned to trade on the selected destination./Please change destination."}, -1, 0},
        {"algorithm route without the permission", [](tdOrderFormRec& f, SubmitOrderTest&) { strcpy(f.szRoute, "VASK"); },
         {}, {"Client incompatible with domain server/This trade cannot be placed!"}, -1, 0},
        {"algorithm records without contra accounts",
         [](tdOrderFormRec& f, SubmitOrderTest&) { strcpy(f.szRoute, "REC40"); g_uLoginKeptBits = 1u << 30; }, {},
         {"There are no Contra Accounts/This trade cannot be placed!"}, 0, 0},
        {"max trigger 12x",
         [](tdOrderFormRec& f, SubmitOrderTest& t) {
             ParamRoute(f, t, "TRIG");
             // A number followed by a letter is refused as a whole; it is not cut down to 12.
             t.Child("EDIT", SUBMIT_FIELD_MAX_TRIGGER, "12x");
         },
         {}, {"MaxTrigger contains an invalid entry./Please correct and resubmit order."}, -1, 0},
        {"max trigger empty",
         [](tdOrderFormRec& f, SubmitOrderTest& t) {
             ParamRoute(f, t, "TRIG");
             // An empty field is no error: the order goes out with TRIGGERQTY=0.
             t.Child("EDIT", SUBMIT_FIELD_MAX_TRIGGER, "");
         },
         {}, {}, 1, ACTION_BUY, nullptr, "STRAT=1|TRIGGERQTY=0|"},
        {"max trigger 250",
         [](tdOrderFormRec& f, SubmitOrderTest& t) {
             ParamRoute(f, t, "TRIG");
             t.Child("EDIT", SUBMIT_FIELD_MAX_TRIGGER, "250");
         },
         {}, {}, 1, ACTION_BUY, nullptr, "STRAT=1|TRIGGERQTY=250|"},
        {"max trigger field disabled",
         [](tdOrderFormRec& f, SubmitOrderTest& t) {
             ParamRoute(f, t, "TRIG");
             // The field holds 77, but the message must say 0, which shows that a disabled field
             // is not read.
             t.Child("EDIT", SUBMIT_FIELD_MAX_TRIGGER, "77", WS_DISABLED);
         },
         {}, {}, 1, ACTION_BUY, nullptr, "STRAT=1|TRIGGERQTY=0|"},
        {"no selective route ticked",
         [](tdOrderFormRec& f, SubmitOrderTest& t) {
             ParamRoute(f, t, "SEL");
             // The box exists but is not ticked. SEL needs at least one tick, so the presence of
             // the control must not be enough.
             t.Child("BUTTON", SUBMIT_FIELD_SELECTIVE_FIRST, "NSDQ", BS_AUTOCHECKBOX);
         },
         {}, {"Must have at least one selective route checked /This trade cannot be placed!"}, -1, 0},
        {"two selective routes ticked",
         [](tdOrderFormRec& f, SubmitOrderTest& t) {
             ParamRoute(f, t, "SEL");
             // Three boxes with consecutive ids, the middle one left unticked. The expected
             // "NSDQ,BATS" shows that the search goes on past an unticked box and that the names
             // are joined by a comma with none left at the end.
             for (int i = 0; i < 3; ++i) {
                 const char* names[] = {"NSDQ", "ARCA", "BATS"};
                 HWND h = t.Child("BUTTON", SUBMIT_FIELD_SELECTIVE_FIRST + i, names[i], BS_AUTOCHECKBOX);
                 if (i != 1)
                     SendMessageA(h, BM_SETCHECK, BST_CHECKED, 0);
             }
         },
         {}, {}, 1, ACTION_BUY, nullptr, "STRAT=2|12055=NSDQ,BATS|"},
        {"sub-route box missing on a parameter route",
         [](tdOrderFormRec& f, SubmitOrderTest&) { strcpy(f.szRoute, "TRIG"); g_uLoginKeptBits = 1u << 1; }, {},
         {"SubRoute is not available/This trade cannot be placed!"}, -1, 0},
        {"manual time ahead of now",
         [](tdOrderFormRec&, SubmitOrderTest& t) {
             // With the clock held at 10:00 a picker at 11:00 is an hour ahead, whatever the real
             // time is.
             SetUtilClock(TenOClock);
             HWND h = t.Child("BUTTON", SUBMIT_FIELD_MANUAL_TIME_BOX, "", BS_AUTOCHECKBOX);
             SendMessageA(h, BM_SETCHECK, BST_CHECKED, 0);
             t.TimePicker(SUBMIT_FIELD_MANUAL_TIME, 11, 0);
         },
         {}, {"Entered Manual Time must be Prior to Current Time!/This trade cannot be placed!"}, -1, 0},
        {"short 100 with long 300 goes as a sell",
         [](tdOrderFormRec& f, SubmitOrderTest&) { f.bAction = ACTION_SHORT; s_nLong = 300; }, {}, {}, 1, ACTION_SELL},
        {"short 100 with long 50 stays short",
         [](tdOrderFormRec& f, SubmitOrderTest&) { f.bAction = ACTION_SHORT; s_nLong = 50; }, {}, {}, 1, ACTION_SHORT},
        {"affirmation Yes on type 1",
         [](tdOrderFormRec& f, SubmitOrderTest&) { g_Host.nInstallType = 1; f.bAction = ACTION_SHORT; }, {true},
         {"Do you affirm that you have borrowed securities and will deliver them by settlement date?/  "}, 1,
         ACTION_SHORT, "Affirmation Agreed."},
        {"affirmation No on type 1",
         [](tdOrderFormRec& f, SubmitOrderTest&) { g_Host.nInstallType = 1; f.bAction = ACTION_SHORT; }, {false},
         {"Do you affirm that you have borrowed securities"}, 0, 0, "Affirmation Canceled."},
        {"limit without a price", [](tdOrderFormRec& f, SubmitOrderTest&) { f.fPrice = 0; }, {},
         {"Limit Order Placed without a Limit Price IBM/Please check price and resubmit order"}, 0, 0},
        {"buy stop below the market, No",
         [](tdOrderFormRec& f, SubmitOrderTest&) { f.bOrderType = ORDER_TYPE_STOP_MKT; f.fStopPrice = 9.5f; }, {false},
         {"CAUTION: Trigger Price Below Market!  Proceed with Order?"}, 0, 0, "Select No Dont proceed with order"},
        {"sell stop above the market, Yes",
         [](tdOrderFormRec& f, SubmitOrderTest&) {
             // At 10.50 the sell stop is over the market of about 10.00, the mirror of the buy
             // stop at 9.50 in the case before. Answering Yes lets it go out, where the No of the
             // other case ends with 0.
             f.bOrderType = ORDER_TYPE_STOP_MKT;
             f.bAction = ACTION_SELL;
             f.fStopPrice = 10.5f;
         },
         {true}, {"CAUTION: Trigger Price Above Market!  Proceed with Order?"}, 1, ACTION_SELL},
        {"stop without a stop price, the ticket closed",
         [](tdOrderFormRec& f, SubmitOrderTest&) { f.bOrderType = ORDER_TYPE_STOP_MKT; }, {false},
         {"caption:Stop Price ["}, 0, 0},
        {"stop without a stop price, the ticket's quote taken",
         [](tdOrderFormRec& f, SubmitOrderTest&) { f.bOrderType = ORDER_TYPE_STOP_MKT; }, {true},
         {"caption:Stop Price ["}, 1, ACTION_BUY},
        {"confirmations off", [](tdOrderFormRec&, SubmitOrderTest&) {}, {}, {}, 1, ACTION_BUY, "Confirmation Disabled "},
        {"another account that may not trade", [](tdOrderFormRec& f, SubmitOrderTest&) { strcpy(f.szAccount, "ACC7"); },
         {}, {"Account ACC7 does not have permission to trade!/Order Canceled."}, -1, 0},
        {"an invalid action", [](tdOrderFormRec& f, SubmitOrderTest&) { f.bAction = 7; }, {}, {}, 1, 7,
         "Invalid Action: 7"},
        {"a symbol of blanks", [](tdOrderFormRec& f, SubmitOrderTest&) { strcpy(f.szSymbol, "   "); }, {}, {}, 1, 0,
         "Build Confirmation Message"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on a fresh ticket, with the program as the set-up left it.
        DestroyWindow(m_hWnd);
        // A new window is the simplest way to lose the controls of the case before; a leftover
        // field with the same id would be read in place of the new one, or where none is expected.
        m_hWnd = CreateWindowExA(0, "STATIC", "ticket", WS_OVERLAPPED, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
        g_Host.nInstallType = 2;
        g_uLoginKeptBits = 0;
        g_bTradeOnline = true;
        sd.bFlags = 0;
        ClearSymbolDefaults();
        // Most cases send nearly the same order, so the memory of the last one is cleared and no
        // case is compared with the one before it.
        ResetDuplicateOrderCheck();
        SetLevel2TicketState(nullptr, nullptr, nullptr, 0, nullptr);
        SetUtilClock(nullptr);
        s_nLong = 0;
        tdOrderFormRec f = Form();
        // Must follow the resets above, which would otherwise wipe out what the case sets up.
        c.setUp(f, *this);
        s_answers.assign(c.answers.begin(), c.answers.end());
        s_boxes.clear();
        LogLines().clear();
        // First drain, then clear: an order of the previous case still in the buffer would
        // otherwise reach the peer after the clearing and be taken for this case's.
        Flush();
        m_pPeer->Do("fclear zlib");
        int r = SubmitOrderForm(&f, m_hWnd, 0, false, 0, "");
        // Read straight after the call, before anything waits on the slot. For a refused order it
        // must be 0, meaning that nothing was even queued.
        int nQueued = g_ConPort[CON_CLS].OutBuffer.nPending;
        // Undoes what the not logged in case does to the slot. It waits until the call is over and
        // the queue is read, and comes before the assertions, which may leave the test early.
        g_ConPort[CON_CLS].bConnected = 1;
        EXPECT_EQ(c.nResult, r);
        // An ASSERT, because the loop below indexes s_boxes by the size of the expected list.
        ASSERT_EQ(c.boxes.size(), s_boxes.size()) << (s_boxes.empty() ? "" : s_boxes[0]);
        // A find result of 0 means that the text starts with the expected one, so a case may give
        // just the first line or part of it.
        for (size_t i = 0; i < c.boxes.size(); ++i)
            EXPECT_EQ(0u, s_boxes[i].find(c.boxes[i])) << s_boxes[i];
        if (c.pszLogged) {
            EXPECT_TRUE(Logged(c.pszLogged)) << c.pszLogged;
        }
        if (!c.nSentAction) {
            EXPECT_EQ(0, nQueued);
            continue;
        }
        std::string b = Body(MSG_TRADE_REC);
        // The size is checked before the record is copied out; a short or empty body would make
        // the memcpy read past its end.
        ASSERT_EQ(800u, b.size());
        tdBigTradeRec t;
        memcpy(&t, b.data(), sizeof t);
        // Compares what went out, not what the form was given: a covered short arrives as a sell,
        // and the invalid action 7 arrives unchanged.
        EXPECT_EQ(c.nSentAction, t.Trade.bAction);
        EXPECT_STREQ("IBM", t.Trade.szSymbol);
        EXPECT_STREQ(f.szRoute, t.Trade.szRoute);
        if (c.pszAlgoText) {
            // The algorithm's text travels in a message of its own next to the order record, so it
            // is fetched separately. The expected text may stand anywhere in it.
            std::string text = Body(MSG_ALGO_TEXT);
            EXPECT_NE(std::string::npos, text.find(c.pszAlgoText)) << text.substr(ALGO_TEXT_TEXT_OFFSET);
        }
    }
}

// The manual time is the picker's own time of day: an afternoon time goes out as that time (the
// picker's text reads "1:30:00 PM" in a 12-hour locale), and Directed Order rides with it.
TEST_F(SubmitOrderTest, AnAfternoonManualTimeGoesOutAsThePickersTime)
{
    // Here the milliseconds are cleared too, so the distance to the picker is a whole number of
    // seconds: 13:30 is 90 minutes before 15:00, which makes -5400.
    SetUtilClock([](SYSTEMTIME* p) {
        GetLocalTime(p);
        p->wHour = 15;
        p->wMinute = 0;
        p->wSecond = 0;
        p->wMilliseconds = 0;
    });
    // The second flag stands for the box being unticked, so ticking Directed Order takes a flag
    // away and does not add one.
    struct Case {
        bool bDirected;
        uint8_t bFlags;
    } kCases[] = {{false, BIG_MANUAL_TIME | BIG_MANUAL_TIME2_UNTICKED}, {true, BIG_MANUAL_TIME}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.bDirected);
        DestroyWindow(m_hWnd);
        m_hWnd = CreateWindowExA(0, "STATIC", "ticket", WS_OVERLAPPED, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
        SendMessageA(Child("BUTTON", SUBMIT_FIELD_MANUAL_TIME_BOX, "", BS_AUTOCHECKBOX), BM_SETCHECK, BST_CHECKED, 0);
        HWND hDirected = Child("BUTTON", SUBMIT_FIELD_MANUAL_TIME2_BOX, "", BS_AUTOCHECKBOX);
        SendMessageA(hDirected, BM_SETCHECK, c.bDirected ? BST_CHECKED : BST_UNCHECKED, 0);
        TimePicker(SUBMIT_FIELD_MANUAL_TIME, 13, 30);
        // Both passes submit the same form, so the memory of the first order must go before the
        // second.
        ResetDuplicateOrderCheck();
        m_pPeer->Do("fclear zlib");
        tdOrderFormRec f = Form();
        ASSERT_EQ(1, SubmitOrderForm(&f, m_hWnd, 0, false, 0, ""));
        // The call writes the offset into the caller's form as well; the same value has to be in
        // the record at the peer.
        EXPECT_EQ(-5400, f.nManualTime);
        std::string b = Body(MSG_TRADE_REC);
        ASSERT_EQ(800u, b.size());
        tdBigTradeRec t;
        memcpy(&t, b.data(), sizeof t);
        EXPECT_EQ(-5400, t.nManualTime);
        EXPECT_EQ(c.bFlags, t.bManualTimeFlags);
    }
    SetUtilClock(nullptr);
}

// A work order's leaves and price limit stop a child order that exceeds them.
TEST_F(SubmitOrderTest, AChildOrderKeepsInsideItsWorkOrder)
{
    tdDbase* pWork = nullptr;
    tdDbase* pOrders = nullptr;
    ASSERT_EQ(1, OMS_Startup("DOM1", "USER1", nullptr, nullptr, CON_OMS, nullptr, nullptr, &pWork, &pOrders));
    tdWorkOrderRec w = {};
    w.nWorkOrderId = 42;
    strcpy(w.szSymbol, "IBM");
    // Leaves are the volume less what is executed and what is pending: 500 - 200 - 100 = 200. The
    // cases with 300 shares exceed that, those with 100 fit.
    w.nVolume = 500;
    w.nExecutedShares = 200;
    w.nPendingShares = 100;   // leaves 200
    w.fPriceLimit = 10.25f;
    ASSERT_GT(AddWorkOrder(&w), 0);
    // Switches on the work order checks for this test. TearDown puts the old mode back.
    g_nOmsMode = 1;
    // The same excess is handled by install type: type 1 cancels 300 shares against leaves of 200
    // outright, type 2 asks first and is answered No here. The price case has shares that fit, so
    // the limit of 10.25 alone stops it at 10.50.
    struct Case {
        int nInstall, nShares;
        float fPrice;
        std::vector<bool> answers;
        const char* pszBox;
        int nResult;
    } cases[] = {
        {1, 300, 10.0f, {}, "Order Shares greater than Leave Shares. Order Canceled./Work Order[42]: Leaves (200)   Order (300)", 0},
        {2, 300, 10.0f, {false}, "Leave Shares Changed Since Order Ticket Created. Continue with order?/Work Order[42]: New Leaves (200)   Order (300)", 0},
        {1, 100, 10.5f, {}, "Order Price Exceeds Price Limit. Order Canceled./Work Order[42]: Price Limit (10.25)   Order (10.50)", 0},
        {1, 100, 10.0f, {}, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nInstall) + " " + std::to_string(c.nShares));
        DestroyWindow(m_hWnd);
        m_hWnd = CreateWindowExA(0, "STATIC", "ticket", WS_OVERLAPPED, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
        // The work order reaches the call through this field of the ticket and not through the
        // form, whose nWorkOrderId starts at 0.
        Child("EDIT", SUBMIT_FIELD_WORK_ORDER, "42");
        g_Host.nInstallType = c.nInstall;
        ResetDuplicateOrderCheck();
        tdOrderFormRec f = Form();
        f.nShares = c.nShares;
        f.fPrice = c.fPrice;
        s_answers.assign(c.answers.begin(), c.answers.end());
        s_boxes.clear();
        EXPECT_EQ(c.nResult, SubmitOrderForm(&f, m_hWnd, 0, false, 0, ""));
        if (c.pszBox) {
            ASSERT_EQ(1u, s_boxes.size());
            // Compared whole, both lines joined by the slash, because the numbers in the second
            // line are the point of the check.
            EXPECT_EQ(c.pszBox, s_boxes[0]);
        } else {
            EXPECT_TRUE(s_boxes.empty());
            // The id read from the ticket is written back into the form and goes out as the parent
            // id of the order.
            EXPECT_EQ(42u, f.nWorkOrderId);
            tdBigTradeRec t;
            std::string b = Body(MSG_TRADE_REC);
            ASSERT_EQ(800u, b.size());
            memcpy(&t, b.data(), sizeof t);
            EXPECT_EQ(42u, t.Trade.nParentId);
        }
    }
    // Every market type, not MKT alone, is priced at the quote: a Hunt-Mkt buy at the ask.
    DestroyWindow(m_hWnd);
    m_hWnd = CreateWindowExA(0, "STATIC", "ticket", WS_OVERLAPPED, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    Child("EDIT", SUBMIT_FIELD_WORK_ORDER, "42");
    g_Host.nInstallType = 1;
    ResetDuplicateOrderCheck();
    // Kept so that the quote can be put back as soon as the call returns, before an assertion can
    // end the test.
    const float fAsk = QBuf[m_nIndex].fAsk;
    QBuf[m_nIndex].fAsk = 10.5f;
    tdOrderFormRec f = Form();
    f.nShares = 100;
    f.bOrderType = ORDER_TYPE_HUNT_MKT;
    // The form's own price of 10.00 is inside the limit of 10.25. The order can be refused for its
    // price just because the ask, raised to 10.50, is used instead, and the box names that 10.50.
    f.fPrice = 10.0f;
    s_answers.clear();
    s_boxes.clear();
    EXPECT_EQ(0, SubmitOrderForm(&f, m_hWnd, 0, false, 0, ""));
    QBuf[m_nIndex].fAsk = fAsk;
    ASSERT_EQ(1u, s_boxes.size());
    EXPECT_EQ("Order Price Exceeds Price Limit. Order Canceled./Work Order[42]: Price Limit (10.25)   Order (10.50)", s_boxes[0]);
}

// Two equal orders ask before the second; unrelated ones do not (the order's fingerprint, not a
// program-wide packet, is what is compared).
TEST_F(SubmitOrderTest, TheDuplicateCheckComparesTheOrdersThemselves)
{
    tdOrderFormRec a = Form(), b = Form();
    tdOrderFingerprint fa, fb;
    BuildOrderFingerprint(&a, &fa);
    // One different field is enough to make the fingerprints differ; setting it back to 100 below
    // must make them equal again.
    b.nShares = 200;
    BuildOrderFingerprint(&b, &fb);
    EXPECT_NE(0, memcmp(&fa, &fb, sizeof fa));
    // Fills the field without a terminator. If any of it found its way into the fingerprint, the
    // comparison below would fail.
    memset(&b.szLocateFirm, 'x', sizeof b.szLocateFirm);   // not part of the order
    b.nShares = 100;
    BuildOrderFingerprint(&b, &fb);
    EXPECT_EQ(0, memcmp(&fa, &fb, sizeof fa));
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&fa);
    // The fingerprints are compared byte by byte over their full size, so the tail from ab76 on
    // has to be zero; leftover memory there would make two equal orders look different.
    for (size_t i = offsetof(tdOrderFingerprint, ab76); i < sizeof fa; ++i)
        ASSERT_EQ(0, p[i]) << i;
}

// Lines 1 and 2 of the confirmation for the forms a ticket gives.
TEST(SubmitOrderLines, TheConfirmationLinesNameTheOrder)
{
    // A null line is not checked. The offset cases show that 20 is taken off an offset above it:
    // 20.05 reads "Disc 0.05" and 20.1 "Disc 0.10", while exactly 20 shows no discount at all.
    struct Case {
        const char* name;
        std::function<void(tdOrderFormRec&)> set;
        const char* pszLine1;
        const char* pszLine2;
    } cases[] = {
        {"limit", [](tdOrderFormRec&) {}, "Buy * 100 * IBM * LMT * 10.50",
         "EXPIRE-Day * ACCOUNT-Margin * ROUTE-ARCA * Acc# ACC1"},
        {"Disc-Lmt", [](tdOrderFormRec& f) { f.fOffset = 20.05f; }, "Buy * 100 * IBM * Disc-Lmt * 10.50 * Disc 0.05",
         nullptr},
        {"Peg-Prime over 20", [](tdOrderFormRec& f) { f.bPegFlags = PEG_PRIME; f.fOffset = 20.1f; },
         "Buy * 100 * IBM * Peg-Prime * 10.50 * Disc 0.10", nullptr},
        {"Peg-Prime at 20", [](tdOrderFormRec& f) { f.bPegFlags = PEG_PRIME; f.fOffset = 20.0f; },
         "Buy * 100 * IBM * Peg-Prime * 10.50", nullptr},
        {"stop-limit",
         [](tdOrderFormRec& f) { f.bOrderType = ORDER_TYPE_STOP_LMT; f.fStopPrice = 10.25f; f.bAction = ACTION_SELL; },
         "Sell * 100 * IBM * Stop-Lmt * 10.25 Lmt 10.50", nullptr},
        {"trailing", [](tdOrderFormRec& f) { f.bOrderType = ORDER_TYPE_TRAIL; f.fStopPrice = -0.25f; },
         "Buy * 100 * IBM * Trail *  * Trail0.25", nullptr},
        {"preferred market maker", [](tdOrderFormRec& f) { f.bPrefFlag = 1; strcpy(f.szPref, "NITE"); },
         "Buy * 100 * IBM * LMT * 10.50 * PrefMM NITE", nullptr},
        {"display quantity", [](tdOrderFormRec& f) { f.nShares2 = 500; },
         "Buy * 500 * IBM * LMT * 10.50 * Total Shares 500", nullptr},
        {"random shares", [](tdOrderFormRec& f) { f.nRandomShares = 50; f.bAction = ACTION_SHORT; },
         "Short * 100 * IBM * LMT * 10.50 * Random Shares 50", nullptr},
        {"GTC cash", [](tdOrderFormRec& f) { f.bTimeInForce = TIF_GTC; f.nGtcDate = 20261231; f.bAccountType = 1; },
         nullptr, "EXPIRE- GTC 20261231  * ACCOUNT-Cash * ROUTE-ARCA * Acc# ACC1"},
        {"Day+ FOK short account", [](tdOrderFormRec& f) { f.bExtended = 1; f.bAccountType = 2; f.bTypeFlags = FORM_TYPE_FOK; },
         nullptr, "EXPIRE-FOK * ACCOUNT-Short * ROUTE-ARCA * Acc# ACC1"},
        {"Day+ IOC", [](tdOrderFormRec& f) { f.bTimeInForce = TIF_IOC; f.bAccountType = 9; }, nullptr,
         "EXPIRE-IOC * ACCOUNT-Unknown * ROUTE-ARCA * Acc# ACC1"},
        {"no account", [](tdOrderFormRec& f) { f.szAccount[0] = 0; f.bExtended = 1; }, nullptr,
         "EXPIRE-Day+ * ACCOUNT-Margin * ROUTE-ARCA"},
    };
    // This test has no fixture and needs no peer, so it saves and restores the install type
    // itself.
    int nSaved = g_Host.nInstallType;
    g_Host.nInstallType = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tdOrderFormRec f = Form();
        c.set(f);
        char sz1[128], sz2[128];
        BuildConfirmationLines(&f, 0, sz1, sz2);
        if (c.pszLine1) {
            EXPECT_STREQ(c.pszLine1, sz1);
        }
        if (c.pszLine2) {
            EXPECT_STREQ(c.pszLine2, sz2);
        }
    }
    g_Host.nInstallType = nSaved;
}

namespace {
// A source of symbol facts that calls any valid index an invalid symbol. It makes the send path
// refuse an order that has already passed the checks and the confirmation.
bool InvalidFacts(int nIndex, OrderSymbolFacts* pOut)
{
    if (!IsSymbolIndex(nIndex))
        return false;
    memset(pOut, 0, sizeof *pOut);
    pOut->bInvalid = true;
    return true;
}
// A timer callback gets no argument of the test's own, so the form, the ticket and the result pass
// through these statics.
int s_nNestedResult;
UINT_PTR s_uCloser;
HWND s_hNestedTicket;
tdOrderFormRec s_nestedForm;
// Submits from inside another window's modal view, then closes that view.
VOID CALLBACK SubmitInsideAnotherView(HWND, UINT, UINT_PTR id, DWORD)
{
    // Stopped first, because the submit below may run a message loop in which this timer would
    // fire again and submit a second time.
    KillTimer(nullptr, id);
    // The fixture's timer is off at this point, so the boxes of the nested submit need a watcher
    // of their own.
    UINT_PTR t = SetTimer(nullptr, 0, 40, WatchBoxes);
    s_answers.clear();
    s_nNestedResult = SubmitOrderForm(&s_nestedForm, s_hNestedTicket, 0, false, 0, "");
    KillTimer(nullptr, t);
    s_answers.push_back(true);
    // Started after the submit is done: a watcher answering the outer view earlier could close it
    // and free the input that the test wants held.
    s_uCloser = SetTimer(nullptr, 0, 40, WatchBoxes);   // ends the other view
}
} // namespace

// With confirmations on: Send sends and opens the status balloon, Cancel sends nothing and still
// gives 1, a refusal by SendOrder after Send gives -1, and a confirmation that cannot open while
// another window's modal view holds the input gives -1 with the box that says so.
TEST_F(SubmitOrderTest, TheConfirmationDecidesWhetherTheOrderLeaves)
{
    // The set-up turned confirmations off; this turns them on for the whole test, and TearDown
    // restores the saved mode.
    OrderConfirmMode = 0;
    struct Case {
        const char* name;
        bool bSend;
        bool bInvalidSymbol;
        int nResult;
        bool bSent;
        const char* pszLogged;
    } cases[] = {
        {"Send", true, false, 1, true, "Create Blue Box"},
        {"Cancel", false, false, 1, false, "Select Cancel at Confirmation Box"},
        {"Send, then refused by the send path", true, true, -1, false, "Order Cancelled by SendOrder "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A balloon left by the case before would hide a missing one, or fail the check that a
        // case sending nothing opens none.
        DestroyStatusBalloon();
        ResetDuplicateOrderCheck();
        SetOrderSymbolFactsSource(c.bInvalidSymbol ? InvalidFacts : nullptr);
        tdOrderFormRec f = Form();
        // The first answer is for the confirmation. The second closes a box that may follow it,
        // such as the one of a refusal after Send.
        s_answers.assign({c.bSend, true});
        s_boxes.clear();
        LogLines().clear();
        Flush();
        m_pPeer->Do("fclear zlib");
        int r = SubmitOrderForm(&f, m_hWnd, 0, false, 0, "");
        int nQueued = g_ConPort[CON_CLS].OutBuffer.nPending;
        // Taken out again at once, so that a failing assertion below cannot leave every symbol
        // invalid for later tests.
        SetOrderSymbolFactsSource(nullptr);
        EXPECT_EQ(c.nResult, r);
        ASSERT_FALSE(s_boxes.empty());
        EXPECT_EQ("caption:Order Confirmation (Acct: ACC1)", s_boxes[0]);
        EXPECT_TRUE(Logged("Confirmation Enabled "));
        EXPECT_TRUE(Logged(c.pszLogged)) << c.pszLogged;
        // Cancel gives 1 just as Send does, so the empty queue and the missing balloon are what
        // tell the two apart.
        if (!c.bSent) {
            EXPECT_EQ(0, nQueued);
            EXPECT_EQ(nullptr, g_hStatusBalloon);
            continue;
        }
        std::string b = Body(MSG_TRADE_REC);
        ASSERT_EQ(800u, b.size());
        ASSERT_TRUE(g_hStatusBalloon && IsWindowVisible(g_hStatusBalloon));
        char sz[256] = "";
        GetWindowTextA(g_hStatusBalloon, sz, sizeof sz);
        EXPECT_STREQ("Sending order...Buy * 100 * IBM * LMT * 10.50", sz);
        RECT rc;
        GetWindowRect(g_hStatusBalloon, &rc);
        EXPECT_EQ(460, rc.right - rc.left);
    }

    // Another window's modal view holds the input.
    HWND hOther = CreateWindowExA(0, "STATIC", "other", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    // The fixture's timer would answer the other view within about 40 ms and end it before the
    // nested submit is through.
    KillTimer(nullptr, m_uTimer);
    s_nestedForm = Form();
    s_hNestedTicket = m_hWnd;
    // A value none of the cases gives, so a callback that never ran cannot pass for a result.
    s_nNestedResult = 9;
    s_boxes.clear();
    ResetDuplicateOrderCheck();
    // Set before the view opens because ShowSystemMessage does not come back until the view is
    // closed; the view's own message loop is what runs the callback.
    SetTimer(nullptr, 0, 20, SubmitInsideAnotherView);
    SetSystemMessageLine(g_szSysMsgLine1, "another view");
    SetSystemMessageLine(g_szSysMsgLine2, "");
    ShowSystemMessage(hOther, 0, hOther);
    KillTimer(nullptr, s_uCloser);
    // The fixture's watcher is started again and its new id kept, so that TearDown stops the right
    // timer.
    m_uTimer = SetTimer(nullptr, 0, 40, WatchBoxes);
    DestroyWindow(hOther);
    EXPECT_EQ(-1, s_nNestedResult);
    // At least one, not exactly one, since the other view is recorded as well when the closer
    // answers it. The refusal has to be the first.
    ASSERT_GE(s_boxes.size(), 1u);
    EXPECT_EQ(0u, s_boxes[0].find("Your Order did Not get Placed.")) << s_boxes[0];
}

namespace {
// The duplicate question depends on the program's settings and open views. These two stand in for
// both, so the test needs neither a setting nor a real trading box.
bool DuplicateCheckOn(HWND) { return true; }
bool TradingBoxOpen(int nViewType) { return nViewType == VIEW_TRADING_BOX; }
} // namespace

// The second of two equal orders asks; No stops it and still gives 1; an order that differs
// does not ask.
TEST_F(SubmitOrderTest, ASecondEqualOrderAsksFirst)
{
    LinkToolHooks hooks = {};
    hooks.pfnDuplicateCheckOn = DuplicateCheckOn;
    SetLinkToolHooks(&hooks);
    LinkHost host = {};
    host.pfnIsViewOpen = TradingBoxOpen;
    SetLinkHost(&host);
    // The sequence matters and nothing is reset in between, unlike in the other tests. The third
    // order still asks although the second was stopped by No, and the 200 shares of the last
    // differ from the order before, so it goes unasked.
    struct Case {
        int nShares;
        std::vector<bool> answers;
        bool bAsked, bSent;
    } cases[] = {
        {100, {}, false, true},
        {100, {false}, true, false},
        {100, {true}, true, true},
        {200, {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nShares) + (c.answers.empty() ? "" : c.answers[0] ? " Yes" : " No"));
        tdOrderFormRec f = Form();
        f.nShares = c.nShares;
        s_answers.assign(c.answers.begin(), c.answers.end());
        s_boxes.clear();
        // The buffer must be empty first; the check after the call takes anything pending as proof
        // that this order was queued.
        Flush();
        // All four give 1, the one stopped by No included, so whether an order left is checked on
        // the queue.
        EXPECT_EQ(1, SubmitOrderForm(&f, m_hWnd, 0, false, 0, ""));
        EXPECT_EQ(c.bSent, g_ConPort[CON_CLS].OutBuffer.nPending > 0);
        ASSERT_EQ(c.bAsked ? 1u : 0u, s_boxes.size());
        if (c.bAsked) {
            EXPECT_EQ(0u, s_boxes[0].find("Possible Duplicate Order."));
        }
    }
    // Both hook tables are locals of this test, so they are taken out before it ends. An assertion
    // that fails earlier skips this.
    SetLinkHost(nullptr);
    SetLinkToolHooks(nullptr);
}

// The Trading menu's ticket: its fields make the order that reaches the peer; Scale... opens the
// scale order dialog.
TEST_F(SubmitOrderTest, TheTestTicketSendsWhatItsFieldsSay)
{
    HWND hTicket = OpenTestOrderTicket(nullptr);
    ASSERT_TRUE(hTicket);
    char sz[64] = "";
    GetWindowTextA(hTicket, sz, sizeof sz);
    EXPECT_STREQ("Test Order Ticket", sz);
    SetDlgItemTextA(hTicket, SUBMIT_FIELD_SYMBOL, "IBM");
    SetDlgItemTextA(hTicket, 102, "300");      // quantity
    SetDlgItemTextA(hTicket, 104, "10.25");    // price
    // CB_SETCURSEL sends the parent no selection change, so the order can say Sell just if the
    // ticket reads the box when OK is pressed.
    SendDlgItemMessageA(hTicket, 100, CB_SETCURSEL, 1, 0);   // Sell
    GetDlgItemTextA(hTicket, SUBMIT_FIELD_ROUTE, sz, sizeof sz);
    EXPECT_STREQ("ARCA", sz);
    Flush();
    m_pPeer->Do("fclear zlib");
    // Sent and not posted, so the whole submission has run when this returns; any box on the way
    // is answered by the timer.
    SendMessageA(hTicket, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hTicket, IDOK)));
    std::string b = Body(MSG_TRADE_REC);
    ASSERT_EQ(800u, b.size());
    tdBigTradeRec t;
    memcpy(&t, b.data(), sizeof t);
    EXPECT_STREQ("IBM", t.Trade.szSymbol);
    EXPECT_EQ(ACTION_SELL, t.Trade.bAction);
    EXPECT_EQ(300u, t.Trade.nShares);
    // 10.25 has an exact binary form, so the float can be compared for equality after the trip
    // through text and message.
    EXPECT_EQ(10.25f, t.Trade.fPrice);
    EXPECT_EQ(ORDER_KIND_LIMIT, t.Trade.bOrderKind);
    EXPECT_STREQ("ARCA", t.Trade.szRoute);
    // Scale...: the dialog opens (cancelled).
    s_answers.assign({false});
    s_boxes.clear();
    // The answer has to be queued before this line, since the dialog runs its own loop inside the
    // call and is cancelled there by the watcher.
    SendMessageA(hTicket, WM_COMMAND, MAKEWPARAM(110, BN_CLICKED), 0);
    ASSERT_FALSE(s_boxes.empty());
    EXPECT_EQ("caption:Scale Order", s_boxes[0]);
    DestroyWindow(hTicket);
}
