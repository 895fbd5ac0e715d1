// The Bid/Offer ticket as a trader meets it: opened over a real Portfolio window whose Pending
// Orders table holds the login's orders, driven from inside its modal loop, its texts, sizes and
// button states read back, the boxes of its checks read word for word and answered, and the
// cancels it sends as the peer decodes them. The user's bump increment is read and written in
// a throw-away installation directory.
#include "orders/OrdersFixture.h"

#include <commctrl.h>
#include <stdio.h>

#include <deque>
#include <functional>

#include "WinTbl.h"
#include "defaults/HotKeyDefs.h"
#include "defaults/TradeDefaults.h"
#include "level2/Level2.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/PeerLink.h"
#include "links/Routes.h"
#include "orders/BidOfferPriv.h"
#include "orders/OrderConfirm.h"
#include "portfolio/Portfolio.h"
#include "portfolio/SpreadOrders.h"
#include "support/ModalScript.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

using namespace kdtest;

namespace {

// ---- the boxes: every refusal and question is read ("caption|text") and answered ----
std::deque<bool> s_answers;          // true: OK / Yes; empty: OK
// Texts of the boxes in the order they showed. Tests read its front, back or size, so it has to be
// cleared before a run whose boxes are to be counted.
std::vector<std::string> s_boxes;

// A missing control gives an empty string, and a text longer than 511 characters is cut.
std::string Item(HWND h, int nId)
{
    char sz[512] = "";
    GetDlgItemTextA(h, nId, sz, sizeof sz);
    return sz;
}

BOOL CALLBACK AnswerBox(HWND hWnd, LPARAM)
{
    // The ticket is itself a window of this thread, so it is left out here; otherwise the watcher
    // would treat it as one more box and answer it.
    if (hWnd != FindBidOfferTicket())
        AnswerShownDialog(hWnd, s_answers, s_boxes);
    // TRUE keeps the enumeration going, so the thread's other windows are looked at in the same
    // tick.
    return TRUE;
}

// A thread timer's callback is run by whichever message loop dispatches on this thread. It
// therefore also fires inside the loop of a modal box, which is what lets a box be answered while
// the test itself is blocked.
VOID CALLBACK WatchBoxes(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), AnswerBox, 0); }

// A record store command that refuses to intern texts.
PFN_KdfCmd s_realCmd;
int __cdecl RefusingCmd(int nType, unsigned int nIndex, long arg)
{
    // Only the interning of texts fails. Other commands go on to the real function, so the rest of
    // the ticket keeps working; s_realCmd must be set before this function is installed.
    if (nType == KDFC_INTERN_STRING)
        return -10;
    return s_realCmd(nType, nIndex, arg);
}

// An account counts as tradable as soon as it has a name, so the "ACC1" of the rows and forms
// passes.
bool Tradable(const char* pszAccount, bool) { return pszAccount && *pszAccount; }
void NoEvents(int, const char*, const void*, int) {}
const OrderHost kHost = {NoEvents, nullptr, Tradable};

// Null until the ticket is visible, so a step that depends on it does not touch controls while the
// dialog is still being built.
HWND Ticket()
{
    HWND h = FindBidOfferTicket();
    return h && IsWindowVisible(h) ? h : nullptr;
}
HWND Ctl(int nId) { return GetDlgItem(Ticket(), nId); }
std::string CtlText(int nId) { return Item(Ticket(), nId); }
bool On(int nId) { return IsWindowEnabled(Ctl(nId)) != FALSE; }
// Posted rather than sent: a button may open a modal box or close the ticket, and the script's
// step has to return before that starts. The effect is therefore not yet there on the next line of
// the step.
void Press(int nId) { PostMessageA(Ticket(), WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(Ctl(nId))); }
std::string Caption()
{
    char sz[128] = "";
    GetWindowTextA(Ticket(), sz, sizeof sz);
    return sz;
}
// The outer size with frame and caption, not the client area.
SIZE WindowSize()
{
    RECT rc;
    GetWindowRect(Ticket(), &rc);
    return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}
std::vector<std::string> ListLines()
{
    std::vector<std::string> v;
    HWND h = Ctl(IDC_BO_LIST);
    int n = static_cast<int>(SendMessageA(h, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        // LB_GETTEXT takes no buffer length, so this buffer has to hold the longest line. The
        // lines of these tests are about thirty characters.
        char sz[256] = "";
        SendMessageA(h, LB_GETTEXT, i, reinterpret_cast<LPARAM>(sz));
        v.push_back(sz);
    }
    return v;
}

// A timer that closes any ticket that shows, noting that one did.
bool s_bTicketSeen = false;
VOID CALLBACK CloseAnyTicket(HWND, UINT, UINT_PTR, DWORD)
{
    if (!Ticket())
        return;
    s_bTicketSeen = true;
    // Posted, so the callback returns first and the ticket's own loop then handles the close.
    PostMessageA(Ticket(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

// A step that waits for the ticket and then acts on it.
std::function<bool()> OnTicket(std::function<void()> fn)
{
    // Returning false leaves the step to be tried again; fn runs once, on the first try that finds
    // the ticket. The function is captured by value because the step outlives this call, whereas
    // the tests' lambdas may capture locals by reference since the ticket's loop ends before those
    // locals do.
    return [fn] {
        if (!Ticket())
            return false;
        fn();
        return true;
    };
}
// A step that waits until no box is up (the watcher answered the last one).
std::function<bool()> BoxesDone(size_t nBoxes)
{
    // A modal box disables its owner, so an enabled ticket means that the box is gone. The count
    // alone would not do, since a box's text is noted while the box is still up. Texts left from
    // an earlier run would satisfy the count at once, hence the s_boxes.clear() before such runs.
    return [nBoxes] { return s_boxes.size() >= nBoxes && Ticket() && IsWindowEnabled(Ticket()); };
}

int Symbol(const char* pszName, uint32_t uFormat, float fBid, float fAsk)
{
    char sz[32];
    snprintf(sz, sizeof sz, "%s", pszName);
    // The returned index addresses QBuf and QExt alike, so the quote can be written straight into
    // both without a feed. The symbol starts as an equity; a test that needs an option product
    // overwrites eProductType afterwards.
    int n = SubscribeSymbol(sz);
    QBuf[n].uiFormat = uFormat;
    QBuf[n].fBid = fBid;
    QBuf[n].fAsk = fAsk;
    QExt[n].bAllowAnyPrice = 0;
    QExt[n].bAllowAnyDecimal = 0;
    QExt[n].eProductType = PRODUCTTYPE_EQUITY;
    return n;
}

// A pending row put into the Portfolio window's table as the page shows it.
struct Row {
    const char* orderNo;
    const char* side;      // "BUY", "SELL", "SHORT"
    const char* price;     // "MKT" or a price text
    int pending;
    // Type and symbol come last with defaults, so most rows give just number, side, price and
    // quantity, and GE rows name all six.
    const char* type = "Day";
    const char* symbol = "IBM";
};

// Holds a real Portfolio window, a timer that answers boxes and, for tests that look at sent
// messages, a connection to the server peer. A test adds rows, fills the global form with
// ReplaceForm, queues steps in a ModalScript and calls Run, which blocks until the ticket closes.
// What the steps read is checked after that.
class BidOfferTest : public OrdersTest {
protected:
    static void SetUpTestSuite()
    {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&icc);
        // The symbol table lives for the whole process, so it is made just once, even if another
        // suite has already run.
        if (!QBuf) {
            ASSERT_EQ(0, InitSymbolTable());
        }
        g_bMuteRegistration = true;
    }
    void SetUp() override
    {
        OrdersTest::SetUp();
        SetOrderHost(&kHost);
        s_answers.clear();
        s_boxes.clear();
        g_Host.hInstance = GetModuleHandleA(nullptr);
        // Window classes and views are registered before the Portfolio window opens, because a
        // window cannot be created from a class that is not registered yet.
        WtRegisterClasses(GetModuleHandleA(nullptr));
        vwInitViews(GetModuleHandleA(nullptr));
        m_hPortfolio = OpenPortfolioWindow(nullptr);
        ASSERT_TRUE(m_hPortfolio);
        // With no window given, SetTimer ignores the id passed and returns a new one. That value
        // is what KillTimer needs in TearDown.
        m_uTimer = SetTimer(nullptr, 0, 30, WatchBoxes);
        Symbol("IBM", 0x200, 9.90f, 10.00f);
        Symbol("GE", 0x200, 20.00f, 20.10f);
        Symbol("FRAC", 0x13, 20.00f, 20.125f);   // eighths, no decimals
        // The form and its extension are globals that the ticket reads and writes, so values left
        // by one test would show up in the next.
        memset(&g_BidOfferForm, 0, sizeof g_BidOfferForm);
        memset(&g_BidOfferExt, 0, sizeof g_BidOfferExt);
        // Range warning, size maximums and the cancel confirmation start switched off, so a box
        // appears only where a test asks for it. A stray question would be answered OK by the
        // watcher and shift the box counts.
        Level2TradeDefaults.Flat.wLimitRangeWarning = 0;
        Level2TradeDefaults.Flat.nEqSizeMax = 0;
        Level2TradeDefaults.Flat.nOptSizeMax = 0;
        CxlRepConfirmEnabled = 0;
    }
    void TearDown() override
    {
        // The watcher is stopped first so that it does not answer windows while the fixture is
        // being taken down.
        KillTimer(nullptr, m_uTimer);
        if (m_pPeer) {
            // Both link slots are stopped before the peer control object is deleted.
            StopSlot(CON_MONITOR);
            StopSlot(CON_CLS);
            delete m_pPeer;
            m_pPeer = nullptr;
        }
        // One test destroys the window itself and sets the member to null, so both the handle and
        // the window are checked.
        if (m_hPortfolio && IsWindow(m_hPortfolio))
            DestroyWindow(m_hPortfolio);
        OrdersTest::TearDown();
    }
    // False means that the peer is not there and the test should skip. The control object is
    // stored before the second check, so TearDown also frees it when that check fails.
    bool ConnectPeer()
    {
        StartLinkLayer();
        if (PeerPort("plain") == 0)
            return false;
        m_pPeer = new PeerControl();
        if (!PeerAnswersEverywhere(*m_pPeer))
            return false;
        // The two slots use different peer ports, "plain" and "zlib". Count and Newest ask about
        // the plain one, so the messages tested here are those seen there.
        ConnectPeerSlot(m_pPeer, CON_MONITOR, "plain", false);
        ConnectPeerSlot(m_pPeer, CON_CLS, "zlib", true);
        return true;
    }
    tdWinTableRec* Pending() { return WtFromWindow(GetDlgItem(m_hPortfolio, 5957)); }
    void AddRow(const Row& r)
    {
        PENDINGREC1 p = {};
        snprintf(p.Common.szOrderNo, sizeof p.Common.szOrderNo, "%s", r.orderNo);
        // The row carries pointers for its texts. The tests pass string literals, which live as
        // long as the program, so the pointers remain valid for as long as the table holds the
        // row.
        p.Common.pszSymbol = r.symbol;
        p.Common.pszAction = r.side;
        p.Common.pszType = r.type;
        snprintf(p.Common.szPrice, sizeof p.Common.szPrice, "%s", r.price);
        // Total and pending quantity are equal, so the row looks like an order with nothing
        // filled.
        p.Common.nShares = r.pending;
        p.Common.nPending = r.pending;
        p.Common.pszAccount = "ACC1";
        p.Common.pszUser = "USER1";
        p.Common.pszRoute = "ROUTE";
        p.Common.pszStrategy = "";
        strcpy(p.szTradeAcct, "Yes");
        // A fatal assertion in a helper leaves only the helper. The test is marked as failed but
        // goes on without the row.
        ASSERT_GE(WtDo(Pending(), WT_ROW_ADD, -1, &p), 0);
    }
    // The form of a replace of one of the rows.
    void ReplaceForm(const char* pszSymbol, int nAction, float fPrice, int nShares, int nKind, int nType = ORDER_TYPE_LMT)
    {
        // Has to be called again before each run, since the ticket writes its results, such as
        // price and order type, into this same form. It does not touch g_BidOfferExt, so a test
        // that needs an algorithm text sets that separately.
        tdOrderFormRec& f = g_BidOfferForm;
        memset(&f, 0, sizeof f);
        snprintf(f.szSymbol, sizeof f.szSymbol, "%s", pszSymbol);
        snprintf(f.szAccount, sizeof f.szAccount, "ACC1");
        snprintf(f.szRoute, sizeof f.szRoute, "ROUTE");
        f.bAction = static_cast<uint8_t>(nAction);
        f.fPrice = fPrice;
        f.nShares = nShares;
        f.bOrderType = static_cast<uint8_t>(nType);
        f.bTicketMode = static_cast<uint8_t>(nKind);
    }
    // Runs the ticket with the script's steps inside its loop; the ticket's result.
    int Run(ModalScript& s, int nMode, const char* pszOrderNo, char* pszPrice = nullptr)
    {
        // Does not return until the ticket closes, so the steps must be queued beforehand and one
        // of them, or the action it starts, must close the ticket.
        int n = OpenBidOfferTicket(m_hPortfolio, nMode, pszOrderNo, 1, pszPrice);
        // Catches a ticket that closed before the later steps had their turn; the result value
        // alone would not show that.
        EXPECT_TRUE(s.Finished()) << "the script did not run to its end";
        EXPECT_FALSE(s.GaveUp());
        return n;
    }
    int Count(int nType) { return m_pPeer->Number("count plain " + std::to_string(nType)); }
    // nBefore has to be read before the ticket is opened. Read afterwards, it could already
    // include the new message and the poll would wait for one that never comes.
    std::string Newest(int nType, int nBefore)
    {
        EXPECT_TRUE(PollUntil([&] { return Count(nType) >= nBefore + 1; }, 20000));
        std::string a = m_pPeer->Do("cancel plain " + std::to_string(nType));
        // The "OK " prefix is cut off. A reply without it is returned whole, so the failed
        // comparison prints what the peer said.
        return a.rfind("OK ", 0) == 0 ? a.substr(3) : a;
    }
    HWND m_hPortfolio = nullptr;
    UINT_PTR m_uTimer = 0;
    // Owned by the fixture and null in tests that need no peer; TearDown uses that to decide
    // whether there are links to stop.
    PeerControl* m_pPeer = nullptr;
};

} // namespace

TEST_F(BidOfferTest, CaptionsOrderLinesAndSizesOfEveryMode)
{
    AddRow({"0000101-01", "BUY", "10.50", 100});
    struct Case {
        int nMode, nKind;
        const char* caption;
        const char* orderLine;   // null: hidden (the compact ticket)
        const char* okText;
        LONG cx, cy;
    } cases[] = {
        {0, 0, "Bid [ROUTE]", nullptr, "OK", 234, 150},
        {1, 0, "Offer [ROUTE]", nullptr, "OK", 234, 150},
        {2, 0, "Stop Price [ROUTE]", nullptr, "OK", 234, 150},
        {3, 5, "Cancel / Replace", "Order: 0000101-01  [BUY] -1 IBM", "Replace Order", 430, 279},
        {4, 5, "Cancel / Replace", "Order: 0000101-01  [BUY] -1 IBM", "Replace Order", 430, 279},
        {5, 6, "Cancel / Replace", "Order: 0000101-01 IBM [BUY]", "Replace Order", 430, 385},
        {6, 5, "Amend", "Order: 0000101-01  [BUY] -1 IBM", "Amend Order", 430, 279 * 3 / 4 + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption + std::string(" mode ") + std::to_string(c.nMode));
        // The order line depends on the kind: kind 5 puts the side before the symbol, kind 6 the
        // symbol before the side, and kind 0 hides the line.
        ReplaceForm("IBM", ACTION_BUY, 10.5f, 100, c.nKind);
        ModalScript s;
        std::string caption, line, ok, priceCap;
        SIZE size = {};
        bool bLineShown = false, bCheckShown = false, bIcons = false;
        // Everything is copied out inside the step, because the controls are destroyed with the
        // ticket and the checks run after Run has returned.
        s.Add(OnTicket([&] {
            caption = Caption();
            line = CtlText(IDC_BO_ORDERTEXT);
            bLineShown = IsWindowVisible(Ctl(IDC_BO_ORDERTEXT)) != FALSE;
            bCheckShown = IsWindowVisible(Ctl(IDC_BO_NOCONFIRM)) != FALSE;
            ok = CtlText(IDOK);
            priceCap = CtlText(IDC_BO_PRICECAP);
            size = WindowSize();
            // BM_GETIMAGE returns zero for a button without an icon. The first up button and the
            // last down button stand for the group of eight.
            bIcons = SendMessageA(Ctl(IDC_BO_UP01), BM_GETIMAGE, IMAGE_ICON, 0) != 0 &&
                     SendMessageA(Ctl(IDC_BO_DNUSER), BM_GETIMAGE, IMAGE_ICON, 0) != 0;
            ShotIfAsked(Ticket(), "bidoffer-mode" + std::to_string(c.nMode));
            Press(IDCANCEL);
        }));
        // 0 is the result of closing without an order, whatever the mode.
        EXPECT_EQ(Run(s, c.nMode, "0000101-01"), 0);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(ok, c.okText);
        EXPECT_EQ(size.cx, c.cx);
        // The expected height in Amend mode is integer arithmetic: 279 * 3 / 4 is 837 / 4 = 209,
        // and 2 more gives 211.
        EXPECT_EQ(size.cy, c.cy);
        EXPECT_EQ(bLineShown, c.orderLine != nullptr);
        if (c.orderLine) {
            EXPECT_EQ(line, c.orderLine);
        }
        EXPECT_EQ(bCheckShown, c.nMode >= 3);
        EXPECT_EQ(bIcons, c.nKind != 0);   // "IDI_UPARROW" and "IDI_DNARROW" on the one-click buttons
        EXPECT_EQ(priceCap, c.nMode == 2 ? "Stop Price" : "Price");
    }
}

TEST_F(BidOfferTest, CancelAllNamesTheSymbolOnOneLineOrTwo)
{
    // "GE" has two characters and fits behind the caption in brackets. "IBM" has three, so the
    // symbol moves to a second line and the button has to be taller.
    for (auto c : {std::make_pair("GE", "Cancel All (GE)"), std::make_pair("IBM", "Cancel All\nIBM")}) {
        ReplaceForm(c.first, ACTION_BUY, 10.5f, 100, 5);
        ModalScript s;
        std::string text;
        RECT rc = {};
        s.Add(OnTicket([&] {
            text = CtlText(IDC_BO_CANCELALL);
            GetWindowRect(Ctl(IDC_BO_CANCELALL), &rc);
            Press(IDCANCEL);
        }));
        Run(s, 3, "0000101-01");
        EXPECT_EQ(text, c.second);
        // 19 pixels for the one-line button and 47 for the two-line one, with the change between
        // two and three characters.
        EXPECT_EQ(rc.bottom - rc.top, strlen(c.first) > 2 ? 47 : 19);
    }
}

TEST_F(BidOfferTest, OkAndCloseGiveTheResultAndThePriceText)
{
    ReplaceForm("IBM", ACTION_BUY, 10.5f, 100, 0);
    ModalScript s;
    s.Add(OnTicket([] {
        SetWindowTextA(Ctl(IDC_BO_PRICE), "10.25");
        Press(IDOK);
    }));
    char szPrice[24] = "";
    // 1 is the result for an accepted price. The buffer receives the text as typed, and the form
    // receives its value.
    EXPECT_EQ(Run(s, 0, "", szPrice), 1);
    EXPECT_STREQ(szPrice, "10.25");
    EXPECT_FLOAT_EQ(g_BidOfferForm.fPrice, 10.25f);
    // The order tickets' stop price: the ticket starts at the quote and gives the stop back.
    tdOrderFormRec form = {};
    strcpy(form.szSymbol, "IBM");
    strcpy(form.szRoute, "ROUTE");
    form.nShares = 100;
    form.bOrderType = ORDER_TYPE_STOP_MKT;
    ModalScript s2;
    std::string shown;
    s2.Add(OnTicket([&] {
        shown = CtlText(IDC_BO_PRICE);
        SetWindowTextA(Ctl(IDC_BO_PRICE), "9.75");
        Press(IDOK);
    }));
    // This overload works on the caller's form instead of g_BidOfferForm. The 10.0 is the starting
    // price, shown as "10.00"; in mode 2 the typed price goes to fStopPrice and fPrice stays 0, so
    // the stop cannot be taken for a limit.
    EXPECT_EQ(OpenBidOfferTicket(m_hPortfolio, &form, 2, 10.0f), 1);
    EXPECT_EQ(shown, "10.00");
    EXPECT_FLOAT_EQ(form.fStopPrice, 9.75f);
    EXPECT_FLOAT_EQ(form.fPrice, 0.0f);
}

TEST_F(BidOfferTest, OneClickButtonsFollowTheOptionPriceClass)
{
    // The price increment rule is switched on for the second market. The defaults are global, so
    // the market count is set back to 0 at the end of the test.
    ASSERT_TRUE(TdSetMarketCount(&Level2TradeDefaults, 2));
    Level2TradeDefaults.pMarkets[1].UseMinPriceInc = 1;
    int nY = Symbol("IBM  Y#", 0x200, 2.9f, 3.0f);
    int nN = Symbol("IBM  N#", 0x200, 2.9f, 3.0f);
    // The two symbols differ in their tick rule alone; quotes and product type are the same, so
    // differing button states come from the rule.
    QExt[nY].cTickRule = 'Y';
    QExt[nN].cTickRule = 'N';
    QExt[nY].eProductType = QExt[nN].eProductType = PRODUCTTYPE_OPTION;
    // A button is on when the price it would reach is a valid increment. With 'Y' the step is 0.01
    // below 3.00 and 0.05 from there: 2.98 can go to 2.99 or 2.93, but not to 3.03 or 3.08. With
    // 'N' it is 0.05 below 3.00 and 0.10 from there: 2.95 can go to 3.00 but not to 3.05, and 3.00
    // can go down to 2.95 but not up to 3.05.
    struct Case {
        const char* symbol;
        const char* price;
        // 0.01 up, 0.01 down, 0.05 up, 0.05 down, 0.10 up, 0.10 down, user up, user down
        bool on[8];
    } cases[] = {
        {"IBM  Y#", "2.98", {true, true, false, true, false, true, true, true}},
        {"IBM  N#", "3.00", {false, false, false, true, true, true, true, true}},
        {"IBM  N#", "2.95", {false, false, true, true, false, true, true, true}},
        {"IBM  Y#", "abc", {false, false, false, false, false, false, false, false}},
    };
    // The same order as the flags of a case, since both are walked with one index.
    const int ids[8] = {IDC_BO_UP01, IDC_BO_DN01, IDC_BO_UP05, IDC_BO_DN05, IDC_BO_UP10, IDC_BO_DN10, IDC_BO_UPUSER, IDC_BO_DNUSER};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.symbol) + " at " + c.price);
        ReplaceForm(c.symbol, ACTION_BUY, 1.0f, 10, 5);
        ModalScript s;
        bool on[8] = {};
        s.Add(OnTicket([&] {
            SetWindowTextA(Ctl(IDC_BO_PRICE), c.price);   // a Price change updates the buttons
            // Setting the text notifies the parent before SetWindowTextA returns, so the buttons
            // can be read at once without another step.
            for (int i = 0; i < 8; ++i)
                on[i] = On(ids[i]);
            Press(IDCANCEL);
        }));
        Run(s, 3, "0000101-01");
        // The user buttons stay on for a valid price whatever the tick rule says. A price that is
        // no number turns all eight off.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(on[i], c.on[i]) << "button " << ids[i];
    }
    TdSetMarketCount(&Level2TradeDefaults, 0);
}

TEST_F(BidOfferTest, ArrowKeysMoveSharesAlwaysAndThePriceOnlyWhilePriceIsOn)
{
    // A market order: Price is off.
    AddRow({"0000102-01", "BUY", "MKT", 300, "Day Mkt"});
    ReplaceForm("IBM", ACTION_BUY, 0, 300, 5, ORDER_TYPE_MKT);
    ModalScript s;
    std::string price, shares;
    bool bPriceOn = true;
    s.Add(OnTicket([&] {
        bPriceOn = On(IDC_BO_PRICE);
        HWND h = Ctl(IDC_BO_SHARES);
        SetFocus(h);
        // The down key would move the price and the left key moves the shares. Both are posted to
        // the shares field, in this order, to test them together.
        PostMessageA(h, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageA(h, WM_KEYDOWN, VK_LEFT, 0);
    }));
    // Messages are handled in the order posted. Once the left key has changed the shares, the down
    // key has been handled too, so an untouched price is a real result and not just an early look.
    s.Add([&] { return CtlText(IDC_BO_SHARES) != "300"; });
    s.Add(OnTicket([&] {
        price = CtlText(IDC_BO_PRICE);
        shares = CtlText(IDC_BO_SHARES);
        PostMessageA(Ctl(IDC_BO_SHARES), WM_KEYDOWN, VK_RIGHT, 0);
        PostMessageA(Ctl(IDC_BO_SHARES), WM_KEYDOWN, VK_RIGHT, 0);
    }));
    // Two steps of 1 up from 299 give 301, which shows that the right key keeps working while
    // Price is off.
    s.Add([&] { return CtlText(IDC_BO_SHARES) == "301"; });
    s.Add(OnTicket([] { Press(IDCANCEL); }));
    Run(s, 3, "0000102-01");
    EXPECT_FALSE(bPriceOn);
    EXPECT_EQ(price, "");
    EXPECT_EQ(shares, "299");   // the symbol's size increment is 1
    // A limit order: the up key steps the price.
    ReplaceForm("IBM", ACTION_BUY, 10.5f, 300, 0);
    Level2TradeDefaults.Flat.n480 = 0;
    // The step is stored as the raw bytes of a float in n480, hence the memcpy; an assignment
    // would convert 0.05 instead of keeping its bits.
    float fStep = 0.05f;
    memcpy(&Level2TradeDefaults.Flat.n480, &fStep, sizeof fStep);
    ModalScript s2;
    s2.Add(OnTicket([] { PostMessageA(Ctl(IDC_BO_PRICE), WM_KEYDOWN, VK_UP, 0); }));
    s2.Add([] { return CtlText(IDC_BO_PRICE) != "10.50"; });
    s2.Add(OnTicket([&] {
        price = CtlText(IDC_BO_PRICE);
        Press(IDCANCEL);
    }));
    Run(s2, 0, "");
    // Checks that the price moved, not by how much; the log line below must carry the same new
    // text.
    EXPECT_NE(price, "10.50");
    EXPECT_TRUE(Logged("Click Price Up in boext set to " + price));
    // Ctrl+Down of a key defined with "Price Down" 0.25: its own increment for that move.
    tdWindowStateRec key;
    memset(&key, 0, sizeof key);
    // The key is saved under the name that the ticket is expected to look up for Ctrl+Down. Its
    // own "0.25" takes the place of the 0.05 step set above.
    SetHotKeyCommand(&key, 32, "0.25");
    ASSERT_EQ(SaveWindowState(&key, 0, "CTL-DARROW"), kWindowStateSize);
    ReplaceForm("IBM", ACTION_BUY, 10.5f, 300, 0);
    ModalScript s3;
    s3.Add(OnTicket([] {
        // The high bit marks Ctrl as held in this thread's keyboard table, which is where a
        // message handler looks for modifiers. A posted WM_KEYDOWN does not carry them itself.
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[VK_CONTROL] = 0x80;
        SetKeyboardState(keys);
        PostMessageA(Ctl(IDC_BO_PRICE), WM_KEYDOWN, VK_DOWN, 0);
    }));
    s3.Add([] { return CtlText(IDC_BO_PRICE) != "10.50"; });
    s3.Add(OnTicket([&] {
        BYTE keys[256];
        GetKeyboardState(keys);
        // Ctrl has to be released before F7 is posted. Otherwise the key would be looked up as a
        // Ctrl combination and the expected "+000F7" would not be logged.
        keys[VK_CONTROL] = 0;
        SetKeyboardState(keys);
        price = CtlText(IDC_BO_PRICE);
        PostMessageA(Ctl(IDC_BO_PRICE), WM_KEYDOWN, VK_F7, 0);   // no key defined
    }));
    s3.Add([] { return Logged("Hot Key Not Found +000F7"); });
    s3.Add(OnTicket([] { Press(IDCANCEL); }));
    Run(s3, 0, "");
    // 10.50 less the key's own 0.25.
    EXPECT_EQ(price, "10.25");
    EXPECT_TRUE(Logged("CTL-DARROW"));
}

TEST_F(BidOfferTest, TheListPutsBuysByFallingPriceAndSellsByRisingPriceMarketFirst)
{
    AddRow({"0000200-01", "BUY", "10.00", 100});   // the ticket's own order
    // The rows are added out of price order, with equal prices and several market orders among
    // them, so the list order cannot come from the table order by chance.
    AddRow({"0000201-01", "BUY", "10.10", 100});
    AddRow({"0000202-01", "BUY", "MKT", 100});
    AddRow({"0000203-01", "BUY", "10.20", 100});
    AddRow({"0000204-01", "BUY", "10.10", 200});
    AddRow({"0000205-01", "BUY", "MKT", 200});
    AddRow({"0000206-01", "SELL", "10.60", 100});
    AddRow({"0000207-01", "SELL", "MKT", 100});
    AddRow({"0000208-01", "SHORT", "10.40", 100});
    AddRow({"0000209-01", "SELL", "MKT", 200});
    AddRow({"0000210-01", "BUY", "10.20", 100, "Day", "GE"});   // another symbol
    ReplaceForm("IBM", ACTION_BUY, 10.0f, 100, 6);
    std::vector<std::string> lines;
    std::string orderLine;
    // Mode 3 lists the side of the ticket's order and mode 5 both sides. After the loop the
    // variables hold what mode 5 showed, and the checks below rely on that.
    for (int nMode : {3, 5}) {
        ReplaceForm("IBM", ACTION_BUY, 10.0f, 100, 6);
        ModalScript s;
        s.Add(OnTicket([&] {
            lines = ListLines();
            orderLine = CtlText(IDC_BO_ORDERTEXT);
            Press(IDCANCEL);
        }));
        Run(s, nMode, "0000200-01");
        if (nMode == 3) {
            // The ticket's own order leads although its price is the lowest. Market buys follow in
            // row order, then falling prices; the two orders at 10.10 keep their row order, 100
            // before 200.
            EXPECT_EQ(lines, (std::vector<std::string>{"BUY:10.00 x 100 (0000200-01)", "BUY:MKT x 100 (0000202-01)",
                                                       "BUY:MKT x 200 (0000205-01)", "BUY:10.20 x 100 (0000203-01)",
                                                       "BUY:10.10 x 100 (0000201-01)", "BUY:10.10 x 200 (0000204-01)"}));
        }
    }
    // Both sides (mode 5): the sells follow, the newest market line before the older ones.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "BUY:10.00 x 100 (0000200-01)", "BUY:MKT x 100 (0000202-01)", "BUY:MKT x 200 (0000205-01)",
                         "BUY:10.20 x 100 (0000203-01)", "BUY:10.10 x 100 (0000201-01)", "BUY:10.10 x 200 (0000204-01)",
                         "SELL:MKT x 200 (0000209-01)", "SELL:MKT x 100 (0000207-01)", "SHORT:10.40 x 100 (0000208-01)",
                         "SELL:10.60 x 100 (0000206-01)"}));
    EXPECT_EQ(orderLine, "Order: 0000200-01 IBM [BUY]");
}

TEST_F(BidOfferTest, ShareChangesShowTheDeltaAndAnOrderLeavingThePageLeavesTheList)
{
    AddRow({"0000260-01", "BUY", "10.00", 100});
    AddRow({"0000261-01", "BUY", "9.90", 200});
    ReplaceForm("IBM", ACTION_BUY, 10.0f, 100, 6);
    ModalScript s;
    std::string delta, deltaBack;
    bool bToMarketWhileChanged = true;
    std::vector<std::string> after;
    std::string loaded, shares;
    bool bAllOff = false, bCloseOn = false;
    s.Add(OnTicket([&] {
        // The form holds 100 shares, so 250 shows a difference of 150. While the shares differ the
        // change to market is off, and going back to 100 brings the difference to 0.
        SetWindowTextA(Ctl(IDC_BO_SHARES), "250");
        delta = CtlText(IDC_BO_DELTA);
        bToMarketWhileChanged = On(IDC_BO_TOMARKET);
        SetWindowTextA(Ctl(IDC_BO_SHARES), "100");
        deltaBack = CtlText(IDC_BO_DELTA);
        // The page tells of the first order leaving it (its number four bytes into the key).
        char key[24] = {};
        strcpy(key + 4, "0000260-01");
        // Sent rather than posted: the key is a local buffer that must still exist while it is
        // read, and the list is looked at right after. lParam carries the key here instead of the
        // control's handle.
        SendMessageA(Ticket(), WM_COMMAND, MAKEWPARAM(IDC_BO_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(key));
        // With the first order gone, the ticket loads the next line by itself, so order line and
        // shares now belong to 0000261-01.
        after = ListLines();
        loaded = CtlText(IDC_BO_ORDERTEXT);
        shares = CtlText(IDC_BO_SHARES);
        strcpy(key + 4, "0000261-01");
        SendMessageA(Ticket(), WM_COMMAND, MAKEWPARAM(IDC_BO_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(key));
        // After the last order has left there is nothing to act on: the price is empty and OK,
        // list and price are off. Close stays on, as the ticket does not close by itself in this
        // case.
        bAllOff = !On(IDOK) && !On(IDC_BO_LIST) && !On(IDC_BO_PRICE) && CtlText(IDC_BO_PRICE).empty();
        bCloseOn = On(IDCANCEL);
        Press(IDCANCEL);
    }));
    EXPECT_EQ(Run(s, 3, "0000260-01"), 0);
    EXPECT_EQ(delta, "Delta: 150");
    EXPECT_FALSE(bToMarketWhileChanged);
    EXPECT_EQ(deltaBack, "Delta: 0");
    EXPECT_EQ(after, (std::vector<std::string>{"BUY:9.90 x 200 (0000261-01)"}));
    EXPECT_EQ(loaded, "Order: 0000261-01 IBM [BUY]");
    EXPECT_EQ(shares, "200");
    EXPECT_TRUE(bAllOff);
    EXPECT_TRUE(bCloseOn);
}

TEST_F(BidOfferTest, WithoutThePortfolioWindowAKind6TicketOpensWithoutAList)
{
    // Run then passes a null owner, and TearDown finds no window left to destroy.
    DestroyWindow(m_hPortfolio);
    m_hPortfolio = nullptr;
    ReplaceForm("IBM", ACTION_BUY, 10.0f, 100, 6);
    ModalScript s;
    bool bList = true, bOk = false;
    std::string price;
    s.Add(OnTicket([&] {
        bList = IsWindowVisible(Ctl(IDC_BO_LIST)) != FALSE;
        bOk = On(IDOK);
        // Without a table there is no row to load from, so the price shown is the one in the form
        // and the ticket stays usable for the replace.
        price = CtlText(IDC_BO_PRICE);
        SetWindowTextA(Ctl(IDC_BO_PRICE), "10.05");
        Press(IDOK);
    }));
    EXPECT_EQ(Run(s, 3, "0000270-01"), 1);
    EXPECT_FALSE(bList);
    EXPECT_TRUE(bOk);
    EXPECT_EQ(price, "10.00");
    EXPECT_FLOAT_EQ(g_BidOfferForm.fPrice, 10.05f);
}

TEST_F(BidOfferTest, AlgoMktToLmtMakesAMarketOrderALimitAtThePrice)
{
    // Static because the row keeps a pointer to the text, which must stay valid while the table
    // holds the row.
    static const char kAlgo[] = "_TYPE=VASK|STRATEGY=1|";
    AddRow({"0000280-01", "BUY", "MKT", 100, "Day Mkt"});
    tdWinTableRec* t = Pending();
    PENDINGREC1 r;
    // AddRow has no parameters for strategy and algorithm text, so the row is read back, completed
    // and written again. The read fills in the other fields, which the write must not lose.
    ASSERT_GE(WtDo(t, WT_ROW_READ, 0, &r), 0);
    r.Common.pszStrategy = "VWAP";
    r.Common.pszRoute = "VASK";
    r.pszAlgoText = kAlgo;
    ASSERT_GE(WtDo(t, WT_ROW_WRITE, 0, &r), 0);
    ReplaceForm("IBM", ACTION_BUY, 0, 100, 5, ORDER_TYPE_MKT);
    ModalScript s;
    bool bShown = false, bOn = false, bPriceOn = false;
    std::string caption;
    s.Add(OnTicket([&] {
        bShown = IsWindowVisible(Ctl(IDC_BO_MKTTOLMT)) != FALSE;
        bOn = On(IDC_BO_MKTTOLMT);
        // Read before the price is typed, so it shows the state that the ticket itself chose on
        // opening.
        bPriceOn = On(IDC_BO_PRICE);
        caption = CtlText(IDC_BO_ALGOPARAM);
        SetWindowTextA(Ctl(IDC_BO_PRICE), "10.05");
        Press(IDC_BO_MKTTOLMT);
    }));
    // No OK is pressed: the button turns the order into a limit at the typed price and closes the
    // ticket with 1.
    EXPECT_EQ(Run(s, 3, "0000280-01"), 1);
    EXPECT_TRUE(bShown);
    EXPECT_TRUE(bOn);
    EXPECT_TRUE(bPriceOn);   // a row with a strategy keeps Price on
    EXPECT_EQ(caption, "VASK Parm");
    EXPECT_EQ(g_BidOfferForm.bOrderType, ORDER_TYPE_LMT);
    EXPECT_FLOAT_EQ(g_BidOfferForm.fPrice, 10.05f);
}

TEST_F(BidOfferTest, AKind6TicketWithoutLinesClosesAtOnce)
{
    // The ticket's own order is a spread leg and the symbol has no other orders: no line.
    AddRow({"0000250-01", "BUY", "10.00", 100});
    AddRow({"0000251-01", "SELL", "10.50", 100});   // the other side, not listed in mode 3
    // Marks the ticket's order as the leg of a spread, which keeps it out of the list. The other
    // row is a sell, so in mode 3 no line is left.
    SpreadOrderEntry e = {};
    strcpy(e.szComplexOrderId, "~SPREAD1");
    strcpy(e.szParentOrderNo, "0000249-01");
    strcpy(e.szLegOrderNo, "0000250-01");
    AddSpreadOrderEntry(&e);
    ReplaceForm("IBM", ACTION_BUY, 10.0f, 100, 6);
    s_bTicketSeen = false;
    // A guard: should a ticket open after all, it is closed, so the call below returns and the
    // flag reports it instead of the test hanging.
    UINT_PTR t = SetTimer(nullptr, 0, 10, CloseAnyTicket);
    // Called directly and not through Run, as no ticket is expected to show and a script would
    // have nothing to act on.
    EXPECT_EQ(OpenBidOfferTicket(m_hPortfolio, 3, "0000250-01", 1, nullptr), 0);
    KillTimer(nullptr, t);
    // The list of spread legs is global and would otherwise hide rows of later tests.
    ClearSpreadOrderList();
    EXPECT_FALSE(s_bTicketSeen);
    EXPECT_EQ(FindBidOfferTicket(), nullptr);
    EXPECT_TRUE(s_boxes.empty());
}

TEST_F(BidOfferTest, CancellingTheLastLineClosesOneOfThreeKeepsTheNext)
{
    if (!ConnectPeer())
        GTEST_SKIP() << "the server peer is not running";
    AddRow({"0000300-01", "BUY", "10.00", 100});
    AddRow({"0000301-01", "BUY", "9.90", 100});
    AddRow({"0000302-01", "BUY", "9.80", 100});
    ReplaceForm("IBM", ACTION_BUY, 10.0f, 100, 6);
    // The peer's counter runs on across messages, so tests compare with a starting value and not
    // with zero.
    int n504 = Count(504);
    ModalScript s;
    std::vector<std::string> after;
    std::string loaded;
    s.Add(OnTicket([] { Press(IDC_BO_CANCELCUR); }));
    // The press is only posted, so this step waits until the line has really gone before the next
    // one reads the list.
    s.Add([&] { return Ticket() && ListLines().size() == 2; });
    s.Add(OnTicket([&] {
        after = ListLines();
        loaded = CtlText(IDC_BO_ORDERTEXT);
        Press(IDCANCEL);
    }));
    EXPECT_EQ(Run(s, 3, "0000300-01"), 0);
    EXPECT_EQ(after, (std::vector<std::string>{"BUY:9.90 x 100 (0000301-01)", "BUY:9.80 x 100 (0000302-01)"}));
    EXPECT_EQ(loaded, "Order: 0000301-01 IBM [BUY]");
    // The cancel names the order that was loaded when the button was pressed, not the next line
    // that the ticket has moved to since.
    EXPECT_EQ(Newest(504, n504), "len=408;user=USER1;account=ACC1;domain=DOM1;symbol=IBM;orderno=0000300-01;byte69=0;others=0");
    // The confirmation asked and answered Yes, and the list's last line: the ticket closes itself.
    AddRow({"0000320-01", "BUY", "20.00", 100, "Day", "GE"});
    CxlRepConfirmEnabled = 1;
    ReplaceForm("GE", ACTION_BUY, 20.0f, 100, 6);
    n504 = Count(504);
    ModalScript s2;
    size_t nLines = 0;
    // The only step: once the cancel is confirmed the last line goes and the ticket closes itself,
    // so no close is queued.
    s2.Add(OnTicket([&] {
        nLines = ListLines().size();
        Press(IDC_BO_CANCELCUR);
    }));
    s_answers = {true};
    EXPECT_EQ(Run(s2, 3, "0000320-01"), 0);
    EXPECT_EQ(nLines, 1u);
    ASSERT_FALSE(s_boxes.empty());
    EXPECT_EQ(s_boxes.back(), "Confirmation|Cancel Order Number = 0000320-01?");
    EXPECT_EQ(Newest(504, n504), "len=408;user=USER1;account=ACC1;domain=DOM1;symbol=GE;orderno=0000320-01;byte69=0;others=0");
    EXPECT_TRUE(Logged("Sent Cancel Order No [0000320-01]"));
    // Declined, nothing goes and the ticket stays.
    ReplaceForm("GE", ACTION_BUY, 20.0f, 100, 5);
    n504 = Count(504);
    s_boxes.clear();
    s_answers = {false};
    ModalScript s3;
    s3.Add(OnTicket([] { Press(IDC_BO_CANCELCUR); }));
    s3.Add(BoxesDone(1));
    s3.Add(OnTicket([] { Press(IDCANCEL); }));
    EXPECT_EQ(Run(s3, 3, "0000320-01"), 0);
    // A message that was not sent cannot be waited for, so time is given for one to arrive before
    // the counter is compared.
    PumpFor(300);
    EXPECT_EQ(Count(504), n504);
}

TEST_F(BidOfferTest, ChgToMarketSendsTheChangeAndClosesWithoutAReplace)
{
    if (!ConnectPeer())
        GTEST_SKIP() << "the server peer is not running";
    AddRow({"0000310-01", "BUY", "10.00", 100});
    ReplaceForm("IBM", ACTION_BUY, 10.0f, 100, 5);
    int n519 = Count(519);
    ModalScript s;
    bool bOn = false;
    s.Add(OnTicket([&] {
        // The button is on because shares are unchanged; it would be off with a pending share
        // change.
        bOn = On(IDC_BO_TOMARKET);
        Press(IDC_BO_TOMARKET);
    }));
    // 0 although a message went out: the change has been sent by the ticket itself, and the result
    // tells the caller that there is no replace to send.
    EXPECT_EQ(Run(s, 3, "0000310-01"), 0);
    EXPECT_TRUE(bOn);
    EXPECT_TRUE(PollUntil([&] { return Count(519) >= n519 + 1; }, 20000));
    std::string a = m_pPeer->Do("cancel plain 519");
    EXPECT_EQ(a, "OK len=416;kind=1;zero=0;user=USER1;account=ACC1;domain=DOM1;symbol=IBM;orderno=0000310-01;byte69=0;others=0");
}

TEST_F(BidOfferTest, CancelAllSymbolCancelsTheSymbolsOrdersAndCloses)
{
    if (!ConnectPeer())
        GTEST_SKIP() << "the server peer is not running";
    AddRow({"0000330-01", "BUY", "10.00", 100});
    // A sell on purpose: the button goes by symbol and takes both sides.
    AddRow({"0000331-01", "SELL", "10.50", 100});
    AddRow({"0000332-01", "BUY", "20.00", 100, "Day", "GE"});
    ReplaceForm("IBM", ACTION_BUY, 10.0f, 100, 5);
    int n504 = Count(504);
    ModalScript s;
    s.Add(OnTicket([] { Press(IDC_BO_CANCELALL); }));
    EXPECT_EQ(Run(s, 3, "0000330-01"), 0);
    EXPECT_TRUE(PollUntil([&] { return Count(504) >= n504 + 2; }, 20000));
    // The poll above ends with the second cancel, so this pause leaves time for an unwanted third,
    // the one for GE, to be counted.
    PumpFor(300);
    EXPECT_EQ(Count(504), n504 + 2);   // GE's order stays
}

TEST_F(BidOfferTest, OkChecksInTheirOrderWithTheirTexts)
{
    if (!ConnectPeer())
        GTEST_SKIP() << "the server peer is not running";
    AddRow({"0000400-01", "BUY", "10.00", 100});
    AddRow({"0000401-01", "BUY", "10.00", 100});
    // Taken once before all cases. The refused and accepted tickets together must not send
    // anything, which is checked after the marker below.
    const int n533 = Count(533), n519 = Count(519), n504 = Count(504);
    // Each case breaks one rule from an otherwise valid ticket: 100 shares at 10.00 against an ask
    // of 10.00. Signs and exponents count as non-numeric in Shares, and 99999999999 is above
    // 2147483647, the largest 32-bit signed value. The limit case crosses its range because 10.00
    // + 0.25 = 10.25 is below 10.30.
    struct Case {
        const char* name;
        std::function<void()> setup;          // before the ticket opens (the form)
        std::vector<std::pair<int, const char*>> fields;
        std::vector<bool> answers;
        const char* box;                      // the first box, "caption|text"
        int nResult;                          // what the ticket gave
    } cases[] = {
        {"shares 12a", [] {}, {{IDC_BO_SHARES, "12a"}}, {}, "Data Validation|The Shares field contains Non Numeric Characters", 0},
        {"shares -100", [] {}, {{IDC_BO_SHARES, "-100"}}, {}, "Data Validation|The Shares field contains Non Numeric Characters", 0},
        {"shares 1e9", [] {}, {{IDC_BO_SHARES, "1e9"}}, {}, "Data Validation|The Shares field contains Non Numeric Characters", 0},
        {"shares 0", [] {}, {{IDC_BO_SHARES, "0"}}, {}, "Data Validation|Shares must be greater than zero.", 0},
        {"shares empty", [] {}, {{IDC_BO_SHARES, ""}}, {}, "Data Validation|Shares contains an invalid entry.", 0},
        {"shares past 32 bits", [] {}, {{IDC_BO_SHARES, "99999999999"}}, {},
         "Data Validation|Shares is larger than an order can carry.", 0},
        {"shares 0 before the size question", [] { Level2TradeDefaults.Flat.nEqSizeMax = 500; }, {{IDC_BO_SHARES, "0"}}, {},
         "Data Validation|Shares must be greater than zero.", 0},
        {"price abc", [] {}, {{IDC_BO_PRICE, "abc"}}, {},
         "Warning|Price contains an invalid character./Please correct and resubmit order.", 0},
        {"a second / of a fractional symbol", [] { strcpy(g_BidOfferForm.szSymbol, "FRAC"); }, {{IDC_BO_PRICE, "10 1/2/4"}},
         {}, "Warning|Price contains an invalid character./Please correct and resubmit order.", 0},
        {"a / of a decimal symbol", [] {}, {{IDC_BO_PRICE, "10 1/2"}}, {},
         "Warning|Price contains an invalid character./Please correct and resubmit order.", 0},
        {"a . of a fractional symbol", [] { strcpy(g_BidOfferForm.szSymbol, "FRAC"); }, {{IDC_BO_PRICE, "10.5"}}, {},
         "Warning|Price contains an invalid character./Please correct and resubmit order.", 0},
        {"a second .", [] {}, {{IDC_BO_PRICE, "10.5.1"}}, {},
         "Warning|Price contains an invalid character./Please correct and resubmit order.", 0},
        {"five decimals", [] {}, {{IDC_BO_PRICE, "10.12345"}}, {}, "Warning|Price is greater than 4 decimals!/Please Change Price, Order Canceled.", 0},
        {"limit at 0", [] {}, {{IDC_BO_PRICE, "0"}}, {}, "Warning|Price must be greater than zero./Please correct and resubmit order.", 0},
        {"disc amt 0", [] { g_BidOfferForm.fOffset = 20.05f; }, {{IDC_BO_DISC, "0"}}, {}, "Data Validation|Invalid 'Disc Amt'.", 0},
        {"display empty", [] { g_BidOfferForm.nShares2 = 50; }, {{IDC_BO_DISP, ""}}, {}, "Data validation|Display Amount can not be empty.", 0},
        {"display 0", [] { g_BidOfferForm.nShares2 = 50; }, {{IDC_BO_DISP, "0"}}, {}, "Data validation|Invalid 'Display Amt'.", 0},
        {"10.30 on ask 10.00 with 0.25",
         [] { Level2TradeDefaults.Flat.wLimitRangeWarning = 1; Level2TradeDefaults.Flat.fLimitRange = 0.25f; },
         {{IDC_BO_PRICE, "10.30"}}, {false}, "Warning|Buy price exceeds limit range!/Proceed with placing current order?", 0},
        {"maximum shares", [] { Level2TradeDefaults.Flat.nEqSizeMax = 500; }, {{IDC_BO_SHARES, "600"}}, {false},
         "Warning|Number of shares exceeds maximum!/Proceed with placing current order?", 0},
        {"maximum shares, go on", [] { Level2TradeDefaults.Flat.nEqSizeMax = 500; }, {{IDC_BO_SHARES, "600"}}, {true},
         "Warning|Number of shares exceeds maximum!/Proceed with placing current order?", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Form and limits are put back before setup runs, because setup changes exactly these and
        // what one case sets must not reach the next.
        ReplaceForm("IBM", ACTION_BUY, 10.0f, 100, 5);
        Level2TradeDefaults.Flat.wLimitRangeWarning = 0;
        Level2TradeDefaults.Flat.bOrderOptions = 0;
        Level2TradeDefaults.Flat.nEqSizeMax = 0;
        c.setup();
        s_boxes.clear();
        s_answers.assign(c.answers.begin(), c.answers.end());
        ModalScript s;
        s.Add(OnTicket([&] {
            for (const auto& f : c.fields)
                SetWindowTextA(Ctl(f.first), f.second);
            Press(IDOK);
        }));
        // A refused order leaves the ticket open, so the script has to wait for the box and close
        // it. The accepted case closes on its own, and more steps would never run.
        if (c.nResult == 0) {
            s.Add(BoxesDone(1));
            s.Add(OnTicket([] { Press(IDCANCEL); }));
        }
        EXPECT_EQ(Run(s, 3, "0000400-01"), c.nResult);
        ASSERT_FALSE(s_boxes.empty());
        // The first box counts, as it shows which check came first. This is what the case with 0
        // shares and a size maximum is about.
        EXPECT_EQ(s_boxes.front(), c.box);
    }
    // The marker: the ticket's own change to market of the other row is the first message the
    // server got since the refusals.
    ReplaceForm("IBM", ACTION_BUY, 10.0f, 100, 5);
    ModalScript marker;
    marker.Add(OnTicket([] { Press(IDC_BO_TOMARKET); }));
    EXPECT_EQ(Run(marker, 3, "0000401-01"), 0);
    EXPECT_NE(Newest(519, n519).find("orderno=0000401-01;"), std::string::npos);
    // Exactly one more than at the start: the marker is there and nothing came before it. The
    // replace and cancel counters have not moved either.
    EXPECT_EQ(Count(519), n519 + 1);
    EXPECT_EQ(Count(533), n533);
    EXPECT_EQ(Count(504), n504);
    // 10.30 within 5 percent of the ask: no question, the replace is taken.
    ReplaceForm("IBM", ACTION_BUY, 10.0f, 100, 5);
    // 5 percent of the ask of 10.00 is 0.50, so prices up to 10.50 pass and 10.30 raises no
    // question.
    Level2TradeDefaults.Flat.wLimitRangeWarning = 1;
    Level2TradeDefaults.Flat.fLimitRange = 5.0f;
    Level2TradeDefaults.Flat.bOrderOptions = 0x10;
    s_boxes.clear();
    ModalScript s;
    s.Add(OnTicket([] {
        SetWindowTextA(Ctl(IDC_BO_PRICE), "10.30");
        Press(IDOK);
    }));
    EXPECT_EQ(Run(s, 3, "0000400-01"), 1);
    EXPECT_TRUE(s_boxes.empty());
    EXPECT_FLOAT_EQ(g_BidOfferForm.fPrice, 10.30f);
    // The price is also kept as two integers, whole part and fraction in ten-millionths: 10.30
    // becomes 10 and 0.30 * 10000000 = 3000000. That avoids the rounding of the float.
    EXPECT_EQ(g_BidOfferForm.anTailInt[0], 10);
    EXPECT_EQ(g_BidOfferForm.anTailInt[1], 3000000);
    Level2TradeDefaults.Flat.wLimitRangeWarning = 0;
    Level2TradeDefaults.Flat.bOrderOptions = 0;
    // A fraction of a fractional symbol is its price.
    ReplaceForm("FRAC", ACTION_BUY, 20.0f, 100, 5);
    ModalScript s2;
    s2.Add(OnTicket([] {
        // Whole part, space and fraction: 20 + 1/8 = 20.125. The same notation is refused for IBM,
        // a decimal symbol.
        SetWindowTextA(Ctl(IDC_BO_PRICE), "20 1/8");
        Press(IDOK);
    }));
    EXPECT_EQ(Run(s2, 3, "0000400-01"), 1);
    EXPECT_FLOAT_EQ(g_BidOfferForm.fPrice, 20.125f);
}

TEST_F(BidOfferTest, AMarketPriceWhileMktToLmtIsOnAndTheMaximumOfContracts)
{
    AddRow({"0000410-01", "BUY", "MKT", 100, "Day Mkt"});
    ReplaceForm("IBM", ACTION_BUY, 0, 100, 5, ORDER_TYPE_MKT);
    ModalScript s;
    s.Add(OnTicket([] {
        // For a plain market row Price is off on opening, so the fields are switched on by hand to
        // bring the ticket into the state that the check is about.
        EnableWindow(Ctl(IDC_BO_PRICE), TRUE);
        EnableWindow(Ctl(IDC_BO_MKTTOLMT), TRUE);
        SetWindowTextA(Ctl(IDC_BO_PRICE), "10.10");
        Press(IDOK);
    }));
    s.Add(BoxesDone(1));
    s.Add(OnTicket([] { Press(IDCANCEL); }));
    EXPECT_EQ(Run(s, 3, "0000410-01"), 0);
    ASSERT_EQ(s_boxes.size(), 1u);
    EXPECT_EQ(s_boxes[0], "Data Validation|The Price field contains a Price for this Market Order.\n\nRemove the Price to "
                          "Replace this Market Order or Change it to a Limit Order.");
    // An option symbol goes by the maximum of contracts.
    int n = Symbol("IBM  A#", 0x200, 1.0f, 1.1f);
    (void)n;
    // 20 contracts against a maximum of 10, with the share maximum off. Symbol() marked the quote
    // as an equity and the box still speaks of contracts, so the choice does not rest on
    // eProductType.
    Level2TradeDefaults.Flat.nOptSizeMax = 10;
    Level2TradeDefaults.Flat.nEqSizeMax = 0;
    ReplaceForm("IBM  A#", ACTION_BUY, 1.05f, 20, 0);
    s_boxes.clear();
    s_answers = {false};
    ModalScript s2;
    s2.Add(OnTicket([] { Press(IDOK); }));
    s2.Add(BoxesDone(1));
    s2.Add(OnTicket([] { Press(IDCANCEL); }));
    EXPECT_EQ(Run(s2, 0, ""), 0);
    ASSERT_EQ(s_boxes.size(), 1u);
    EXPECT_EQ(s_boxes[0], "Warning|Number of contracts exceeds maximum!/Proceed with placing current order?");
    Level2TradeDefaults.Flat.nOptSizeMax = 0;
}

TEST_F(BidOfferTest, AOneClickPriceThatFailsTheChecksKeepsTheTicketOpen)
{
    AddRow({"0000420-01", "BUY", "10.00", 100});
    ReplaceForm("IBM", ACTION_BUY, 10.0f, 100, 5);
    Level2TradeDefaults.Flat.wLimitRangeWarning = 1;
    Level2TradeDefaults.Flat.fLimitRange = 0.05f;
    s_answers = {false};
    ModalScript s;
    bool bStillOpen = false;
    s.Add(OnTicket([] { Press(IDC_BO_UP10); }));   // 10.10 over ask 10.00 + 0.05
    s.Add(BoxesDone(1));
    // This step can run only while a ticket is up and enabled, so reaching it proves that the
    // declined question did not close the ticket.
    s.Add(OnTicket([&] {
        bStillOpen = true;
        Press(IDCANCEL);
    }));
    EXPECT_EQ(Run(s, 3, "0000420-01"), 0);
    EXPECT_TRUE(bStillOpen);
    ASSERT_EQ(s_boxes.size(), 1u);
    EXPECT_EQ(s_boxes[0], "Warning|Buy price exceeds limit range!/Proceed with placing current order?");
    // Answered OK the one-click price goes: the ticket closes with the price.
    ReplaceForm("IBM", ACTION_BUY, 10.0f, 100, 5);
    s_answers = {true};
    ModalScript s2;
    s2.Add(OnTicket([] { Press(IDC_BO_UP10); }));
    char szPrice[24] = "";
    EXPECT_EQ(Run(s2, 3, "0000420-01", szPrice), 1);
    // The one-click price is written with four decimals, unlike a typed price, which OK hands back
    // as it was entered.
    EXPECT_STREQ(szPrice, "10.1000");
    Level2TradeDefaults.Flat.wLimitRangeWarning = 0;
}

TEST_F(BidOfferTest, MinTriggerMustBeAPlainNumber)
{
    // A trigger route with a sub-route: OK adds the trigger pair, or refuses "007".
    tdRouteEntry saved = g_aRoutes[0], savedNext = g_aRoutes[1];
    memset(&g_aRoutes[0], 0, sizeof g_aRoutes[0]);
    memset(&g_aRoutes[1], 0, sizeof g_aRoutes[1]);
    strcpy(g_aRoutes[0].szName, "TRIG");
    strcpy(g_aRoutes[0].szSubRoute, "SUB");
    g_aRoutes[0].nNumber27 = 1;
    strcpy(g_aRoutes[0].szMaxTrigger, "MAXTRIG");
    strcpy(g_aRoutes[0].szText23, "FIXED=1|");
    AddRow({"0000430-01", "BUY", "10.00", 100});
    // Digits alone are not enough: "007" is refused for its leading zeros, and an empty field is
    // refused with the same text.
    for (auto c : {std::make_pair("007", false), std::make_pair("", false), std::make_pair("70", true)}) {
        SCOPED_TRACE(c.first);
        ReplaceForm("IBM", ACTION_BUY, 10.0f, 100, 5);
        strcpy(g_BidOfferForm.szRoute, "TRIG");
        s_boxes.clear();
        ModalScript s;
        s.Add(OnTicket([&] {
            // The field is shown and enabled by hand so that OK takes it into account, whatever
            // state the ticket opened it in.
            ShowWindow(Ctl(IDC_BO_TRIGGER), SW_SHOW);
            EnableWindow(Ctl(IDC_BO_TRIGGER), TRUE);
            SetWindowTextA(Ctl(IDC_BO_TRIGGER), c.first);
            Press(IDOK);
        }));
        if (!c.second) {
            s.Add(BoxesDone(1));
            s.Add(OnTicket([] { Press(IDCANCEL); }));
        }
        EXPECT_EQ(Run(s, 3, "0000430-01"), c.second ? 1 : 0);
        if (c.second) {
            // The route's trigger name and the typed value make the first pair, "MAXTRIG=70|", and
            // the route's fixed text follows it.
            EXPECT_STREQ(g_BidOfferExt.pszAlgoText ? g_BidOfferExt.pszAlgoText : "", "MAXTRIG=70|FIXED=1|");
        } else {
            ASSERT_EQ(s_boxes.size(), 1u);
            EXPECT_EQ(s_boxes[0], "Data Validation|The MaxTrigger field contains Non Numeric Characters");
        }
    }
    // A "Delta Adjusted" order's text is cut at its trigger pair and takes the new one.
    strcpy(g_aRoutes[0].szSubRoute, "Delta Adjusted");
    const char* pszText = nullptr;
    // Adding the text to the store gives back a pointer to the stored copy, and that pointer goes
    // into the form's extension.
    ASSERT_GE(g_Kdf.AddString(IDF_P_ALGO_DATA, "_TYPE=TRIG|LABEL=Delta Adjusted|TRIGGERQTY=5|X=1|", &pszText), 0);
    ReplaceForm("IBM", ACTION_BUY, 10.0f, 100, 5);
    strcpy(g_BidOfferForm.szRoute, "TRIG");
    // Set after ReplaceForm, which fills the form alone, and before the ticket opens and reads it.
    g_BidOfferExt.pszAlgoText = pszText;
    bool bPriceOn = true;
    ModalScript s;
    s.Add(OnTicket([&] {
        bPriceOn = On(IDC_BO_PRICE);
        ShowWindow(Ctl(IDC_BO_TRIGGER), SW_SHOW);
        EnableWindow(Ctl(IDC_BO_TRIGGER), TRUE);
        SetWindowTextA(Ctl(IDC_BO_TRIGGER), "70");
        Press(IDOK);
    }));
    EXPECT_EQ(Run(s, 3, "0000430-01"), 1);
    EXPECT_FALSE(bPriceOn);
    // The old text is cut where "TRIGGERQTY" begins, so "X=1" after it goes too. The new pair is
    // then added, and here the route's fixed text is not.
    EXPECT_STREQ(g_BidOfferExt.pszAlgoText ? g_BidOfferExt.pszAlgoText : "", "_TYPE=TRIG|LABEL=Delta Adjusted|MAXTRIG=70|");
    g_aRoutes[0] = saved;
    g_aRoutes[1] = savedNext;
}

// ---- the user's bump increment in "TradeDefaults.def" ----

namespace {
// A name without a directory, so it is looked up in the current directory of the test.
std::string DefFile() { return "TradeDefaults.def"; }
} // namespace

TEST_F(BidOfferTest, BumpIncrementIsReadAndReplacedInTheDefinitionFile)
{
    // Missing file: the default, and no file made.
    EXPECT_EQ(LoadBumpIncrement(), ".25");
    // Saving replaces a key in an existing file and reports failure when there is none, rather
    // than making a file with this one section.
    EXPECT_FALSE(SaveBumpIncrementText(".10"));
    EXPECT_EQ(GetFileAttributesA(DefFile().c_str()), INVALID_FILE_ATTRIBUTES);
    // No section: it is appended at the end; a second save replaces the key line.
    const std::string head = "[SETUP]\r\nNumMarkets=2\r\nNumExchanges=5\r\n";
    ASSERT_TRUE(WriteWholeFile(DefFile(), head));
    // The new section comes after an empty line, and the text before it must stay byte for byte.
    EXPECT_TRUE(SaveBumpIncrementText(".10"));
    EXPECT_EQ(ReadWholeFile(DefFile()), head + "\r\n[USER DEFINED BUMP INCREMENT]\r\nBumpIncrement=.10\r\n");
    EXPECT_EQ(LoadBumpIncrement(), ".10");
    EXPECT_TRUE(SaveBumpIncrementText("1.12345678"));
    // The increment is cut to seven characters, "1.12345", and replaces the old line; no second
    // section or key appears.
    EXPECT_EQ(ReadWholeFile(DefFile()), head + "\r\n[USER DEFINED BUMP INCREMENT]\r\nBumpIncrement=1.12345\r\n");
    // The temporary file must be gone after a successful save.
    EXPECT_EQ(GetFileAttributesA("TradeDefaults.tmp"), INVALID_FILE_ATTRIBUTES);
    // A section without a key line gains one right after it; lines after the key stay.
    ASSERT_TRUE(WriteWholeFile(DefFile(), "[user defined bump increment]\r\n[MARKET_0]\r\nMarketName=Eq\r\n"));
    // The section is found whatever its case and keeps its own spelling. The key has to go before
    // "[MARKET_0]", or it would belong to that section.
    EXPECT_TRUE(SaveBumpIncrementText(".05"));
    EXPECT_EQ(ReadWholeFile(DefFile()), "[user defined bump increment]\r\nBumpIncrement=.05\r\n[MARKET_0]\r\nMarketName=Eq\r\n");
    // A last line without a line end keeps its last character.
    ASSERT_TRUE(WriteWholeFile(DefFile(), "[SETUP]\r\n[USER DEFINED BUMP INCREMENT]\r\nbumpincrement=.75"));
    // The key is matched without regard to case as well, and the missing line end must not cost
    // the "5".
    EXPECT_EQ(LoadBumpIncrement(), ".75");
    // A read-only file is kept whole: the save fails and nothing else is lost.
    ASSERT_TRUE(WriteWholeFile(DefFile(), head));
    SetFileAttributesA(DefFile().c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(SaveBumpIncrementText(".10"));
    EXPECT_EQ(ReadWholeFile(DefFile()), head);
    // Windows does not delete or overwrite a read-only file, so the attribute is taken off again
    // for the clean-up.
    SetFileAttributesA(DefFile().c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(BidOfferTest, UserBumpRefusesBadIncrementsAndNegativePrices)
{
    ASSERT_TRUE(WriteWholeFile(DefFile(), "[SETUP]\r\n[USER DEFINED BUMP INCREMENT]\r\nBumpIncrement=.50\r\n"));
    AddRow({"0000440-01", "BUY", "10.00", 100});
    // The user buttons add or take the typed increment. From 10.00 an increment of 20 down would
    // give -10.00 and is refused, while .50 down gives 9.50, returned as "9.5000".
    struct Case {
        const char* increment;
        const char* price;
        int button;
        const char* box;   // null: the replace goes at the moved price
        const char* result;
    } cases[] = {
        {"1..5", "10.00", IDC_BO_UPUSER, "Data Validation|The Bump Price field contains Multiple Decimal points", nullptr},
        {"1a", "10.00", IDC_BO_UPUSER, "Data Validation|The Bump Price field contains Non Numeric Characters", nullptr},
        {"20", "10.00", IDC_BO_DNUSER,
         "Data Validation|The Bump Price field contains a value which causes the price to become negative", nullptr},
        {".50", "10.00", IDC_BO_DNUSER, nullptr, "9.5000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.increment);
        ReplaceForm("IBM", ACTION_BUY, 10.0f, 100, 5);
        s_boxes.clear();
        std::string loaded;
        ModalScript s;
        s.Add(OnTicket([&] {
            // Read before the field is overwritten, so it shows what came from the file. As each
            // case expects ".50" again, it also proves that the refused increment of the case
            // before was not saved.
            loaded = CtlText(IDC_BO_USERINC);
            SetWindowTextA(Ctl(IDC_BO_USERINC), c.increment);
            SetWindowTextA(Ctl(IDC_BO_PRICE), c.price);
            Press(c.button);
        }));
        if (c.box) {
            s.Add(BoxesDone(1));
            s.Add(OnTicket([] { Press(IDCANCEL); }));
        }
        char szPrice[24] = "";
        // A user bump that passes its checks places the replace at once and closes the ticket, so
        // no OK is pressed.
        EXPECT_EQ(Run(s, 3, "0000440-01", szPrice), c.box ? 0 : 1);
        EXPECT_EQ(loaded, ".50");
        if (c.box) {
            ASSERT_EQ(s_boxes.size(), 1u);
            EXPECT_EQ(s_boxes[0], c.box);
        } else {
            EXPECT_STREQ(szPrice, c.result);
            EXPECT_EQ(LoadBumpIncrement(), ".50");
        }
    }
}

TEST_F(BidOfferTest, AnAlgorithmTextTheStoreRefusesStopsTheOrder)
{
    // The record store refuses: interning the text fails, the DLX message is shown and OK stops.
    tdRouteEntry saved = g_aRoutes[0];
    memset(&g_aRoutes[0], 0, sizeof g_aRoutes[0]);
    strcpy(g_aRoutes[0].szName, "TRIG");
    strcpy(g_aRoutes[0].szSubRoute, "SUB");
    g_aRoutes[0].nNumber27 = 1;
    AddRow({"0000450-01", "BUY", "10.00", 100});
    ReplaceForm("IBM", ACTION_BUY, 10.0f, 100, 5);
    strcpy(g_BidOfferForm.szRoute, "TRIG");
    ModalScript s;
    s.Add(OnTicket([] {
        ShowWindow(Ctl(IDC_BO_TRIGGER), SW_SHOW);
        EnableWindow(Ctl(IDC_BO_TRIGGER), TRUE);
        SetWindowTextA(Ctl(IDC_BO_TRIGGER), "100");
        // Swapped inside the step, so the ticket opens with a working store and fails only when OK
        // builds the text. The real function is noted first because RefusingCmd forwards to it.
        s_realCmd = g_pfnKdfCmd;
        g_pfnKdfCmd = RefusingCmd;
        Press(IDOK);
    }));
    s.Add(BoxesDone(1));
    s.Add(OnTicket([] { Press(IDCANCEL); }));
    // The order is stopped and not sent without its algorithm text; the ticket stays open until
    // the script closes it.
    EXPECT_EQ(Run(s, 3, "0000450-01"), 0);
    // The function pointer is global, so it is restored before anything else uses the store.
    g_pfnKdfCmd = s_realCmd;
    ASSERT_EQ(s_boxes.size(), 1u);
    EXPECT_EQ(s_boxes[0], "Error|Unable to Place Trade.  Contact the Support Desk ");
    EXPECT_TRUE(Logged("Kdf.AddString failed to add IDF_P_ALGO_DATA"));
    g_aRoutes[0] = saved;
}

TEST_F(BidOfferTest, AlgoParamWithoutALayoutSaysSo)
{
    AddRow({"0000460-01", "BUY", "10.00", 100});
    struct Case {
        int nMode;
        const char* box;
    } cases[] = {
        // Amend: the order has no algorithm text of the preferred desk.
        {6, "Warning|Preferred Desk data cannot be displayed. /Please contact Trade Support. "},
        // A replace: the text built for the route names no layout.
        {3, "Missing DLX File|Please contact support."},
    };
    // Both cases press the same button; the mode alone decides which text is looked for and so
    // which message appears.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nMode);
        ReplaceForm("IBM", ACTION_BUY, 10.0f, 100, 5);
        s_boxes.clear();
        ModalScript s;
        s.Add(OnTicket([] { Press(IDC_BO_ALGOPARAM); }));
        s.Add(BoxesDone(1));
        s.Add(OnTicket([] { Press(IDCANCEL); }));
        // The box does not end the ticket. It is closed by the script afterwards, hence 0.
        EXPECT_EQ(Run(s, c.nMode, "0000460-01"), 0);
        ASSERT_EQ(s_boxes.size(), 1u);
        EXPECT_EQ(s_boxes[0], c.box);
    }
}
