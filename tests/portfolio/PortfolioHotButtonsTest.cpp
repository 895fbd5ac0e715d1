// The pending-order hot buttons as a trader presses them: orders of the login in the record
// store, shown in the Portfolio window's Pending Orders table; each button's saved state
// ("BUT+n" of "oentry.ctl" in a throw-away installation); every box read and answered; what
// reached the peer on the trading slot, as the peer decodes it.
#include "PortfolioWindowFixture.h"

#include <stdio.h>

#include <deque>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "level2/Level2.h"
#include "level2/WindowState.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/OrderServerMsg.h"
#include "links/PeerLink.h"
#include "orders/BidOfferTicket.h"
#include "orders/ConfirmAnswer.h"
#include "orders/OrderConfirm.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioCommands.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/SpreadOrders.h"
#include "frame/SizeBar.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/VovoButton.h"
#include "viewkit.h"

using namespace kdtest;

namespace {

// Shared between the tests and the timer that answers boxes: a test queues replies in answers, and
// the helpers called from AnswerOne get both lists by reference, so the test can read afterwards
// which boxes came up.
struct HotDesk {
    std::deque<bool> answers;
    std::vector<std::string> boxes;
    HWND hLastConfirm = nullptr;   // each cancel/replace confirmation answered once
};
// File-wide because a timer procedure is handed no pointer to the fixture. SetUp replaces it, so
// replies and box texts of one test do not reach the next.
HotDesk s_desk;

// Tries the window as a cancel/replace confirmation first and as an ordinary dialog second.
// Returning TRUE keeps the enumeration going over the thread's other windows; FALSE would end it
// at the first.
BOOL CALLBACK AnswerOne(HWND h, LPARAM)
{
    if (!AnswerCxlRepConfirmation(h, s_desk.answers, s_desk.boxes, s_desk.hLastConfirm))
        AnswerShownDialog(h, s_desk.answers, s_desk.boxes);
    return TRUE;
}

// Press blocks while a modal box is open, yet the box's own message loop still dispatches timer
// messages. That is how this runs on the same thread and can answer the box that is holding the
// test up.
VOID CALLBACK WatchDesk(HWND, UINT, UINT_PTR, DWORD)
{
    EnumThreadWindows(GetCurrentThreadId(), AnswerOne, 0);
}

// ACC1 is the one account that may trade. AddSelected uses it by default, and the refusal test
// puts ACC9 in a row to be turned away here. A null account is refused before strcmp can read it.
bool Tradable(const char* pszAccount, bool) { return pszAccount && strcmp(pszAccount, "ACC1") == 0; }
// Hands order events on to the Portfolio code, with the event number and the record; the other two
// arguments are dropped.
void PortfolioEvents(int nEvent, const char*, const void* pRecord, int) { OnPortfolioOrderEvent(nEvent, pRecord); }
const OrderHost kHost = {PortfolioEvents, nullptr, Tradable};

// Button n's saved state: the action word set, with the offset for the offset words.
void SaveButton(int n, int nWord, float fOffset = 0.0f)
{
    // One block of bytes is filled through two types: the action word through the window state,
    // the offset through the hot key definition. The copies go both ways, the first by the size of
    // d and the second by the size of rec, so the two types must be equally large.
    tdWindowStateRec rec;
    memset(&rec, 0, sizeof rec);
    rec.awWord[nWord] = 1;
    tdHotKeyDefinition d;
    memcpy(&d, &rec, sizeof d);
    d.fBump = fOffset;
    memcpy(&rec, &d, sizeof rec);
    char szKey[16];
    snprintf(szKey, sizeof szKey, "BUT+%d", n);
    // ASSERT_EQ leaves just this helper when it fails: the test is marked failed but goes on to
    // its next line.
    ASSERT_EQ(SaveWindowState(&rec, 0, szKey), kWindowStateSize);
}

} // namespace

// A test usually saves a button with SaveButton, puts an order in the table with AddSelected and
// calls Press. A refusal is then read from s_desk.boxes, and a sent order from the peer through
// Count and Replace.
class PortfolioHotButtons : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        SetOrderHost(&kHost);
        s_desk = HotDesk();
        // Confirmation is switched off so that a press sends without asking; tests that want the
        // box switch it on themselves. The former value is kept for TearDown.
        m_nConfirm = CxlRepConfirmEnabled;
        CxlRepConfirmEnabled = 0;
        g_Host.hInstance = GetModuleHandleA(nullptr);
        WtRegisterClasses(GetModuleHandleA(nullptr));
        // The confirmation window's own controls, as the program registers them at start.
        RegisterSizeBarClass(GetModuleHandleA(nullptr));
        RegisterVovoButtonClass(GetModuleHandleA(nullptr));
        vwInitViews(GetModuleHandleA(nullptr));
        EnsureSymbolTable();
        StartLinkLayer();
        // Skipping returns from SetUp, but TearDown still runs. The members set below this point
        // then keep their null and zero defaults, which TearDown has to cope with.
        if (PeerPort("plain") == 0)
            GTEST_SKIP() << "the server peer is not running";
        m_pPeer = new PeerControl();
        ASSERT_TRUE(PeerAnswersEverywhere(*m_pPeer));
        ConnectPeerSlot(m_pPeer, CON_MONITOR, "plain", false);
        ConnectPeerSlot(m_pPeer, CON_CLS, "zlib", true);
        m_hPortfolio = OpenPortfolioWindow(nullptr);
        ASSERT_TRUE(m_hPortfolio);
        SetPortfolioCancelSettings(false, false);
        // With a null window Windows ignores the id passed in and returns a new one, which
        // KillTimer needs later.
        m_uTimer = SetTimer(nullptr, 0, 30, WatchDesk);
    }
    void TearDown() override
    {
        // The timer goes first, so no callback runs while the window and the links are being taken
        // down.
        KillTimer(nullptr, m_uTimer);
        CxlRepConfirmEnabled = m_nConfirm;
        if (m_hPortfolio && IsWindow(m_hPortfolio))
            DestroyWindow(m_hPortfolio);
        // Null when SetUp skipped before making the control. The slots are stopped before the
        // control they were connected with is deleted.
        if (m_pPeer) {
            StopSlot(CON_MONITOR);
            StopSlot(CON_CLS);
            delete m_pPeer;
        }
        // The ticket form is global; clearing it keeps one test's order out of the next.
        memset(&g_BidOfferForm, 0, sizeof g_BidOfferForm);
        OrdersTest::TearDown();
    }
    // A working order of the login's user; its row selected in the Pending Orders table.
    void AddSelected(const char* pszOrderNo, const char* pszSymbol, const char* pszType, const char* pszAccount = "ACC1")
    {
        tdBigTradeRec t = MakeTrade(pszAccount, pszSymbol, pszOrderNo);
        // The whole field is wiped before the new name goes in, so nothing of the user set by
        // MakeTrade remains. The tests look for user=USER1 in what the peer decodes.
        memset(t.Trade.szUser, 0, sizeof t.Trade.szUser);
        strncpy(t.Trade.szUser, "USER1", 15);
        strncpy(t.Trade.szRoute, "ROUTE", 7);
        t.Trade.bAction = 1;
        t.Trade.bOrderKind = 2;
        // The base of the expected prices: an offset of -0.03 gives 19.97 and one of 0.02 gives
        // 20.02.
        t.Trade.fPrice = 20.0f;
        t.Trade.nShares = 100;
        t.Trade.nPendingShares = 100;
        StorePendingTrade(&t);
        // The order type goes in by a second step: the stored order is fetched by its number, the
        // type text is added to the store's strings, and the record is written back with the
        // pointer to it.
        KDF_ORDER_REC r = {};
        strncpy(r.szOrderNo, pszOrderNo, sizeof r.szOrderNo - 1);
        int nId = g_Kdf.GetOrderRec(0, &r);
        ASSERT_GT(nId, 0);
        g_Kdf.AddString(IDF_P_ORDER_TYPE, pszType, &r.pszOrderType);
        ASSERT_GE(g_Kdf.WriteOrderRec(nId, &r), 0);
        // The window has to take in the new order before Select searches the table, or Select
        // reports that there is no such row.
        OnPortfolioOrderEvent(OE_MONITOR_PENDING_ROW, nullptr);
        Select(pszOrderNo);
    }
    // Rows are read by their row index, but the focus is set by display position, and the two can
    // differ, for instance once the table is sorted. The inner loop finds the position k that
    // shows row i.
    void Select(const char* pszOrderNo)
    {
        tdWinTableRec* t = Pending();
        for (int i = 0; i < WtGet(t, WT_ROW_COUNT, 0, nullptr); ++i) {
            PENDINGREC1 r = {};
            WtDo(t, WT_ROW_READ, i, &r);
            if (strcmp(r.Common.szOrderNo, pszOrderNo) != 0) continue;
            tdWtCellPos pos = {};
            // Stays -1 if no display position shows the row.
            pos.row = -1;
            for (int k = 0; k < WtGet(t, WT_ROW_COUNT, 0, nullptr); ++k)
                if (WtDisplayToRow(t, 0, k) == i) pos.row = k;
            WtSetCellPos(t, WT_CELL_FOCUS, &pos);
            return;
        }
        // Records a failure without stopping the test, so the press that follows runs without the
        // wanted selection.
        ADD_FAILURE() << "no pending row " << pszOrderNo;
    }
    tdWinTableRec* Pending() { return WtFromWindow(GetDlgItem(m_hPortfolio, 5957)); }
    // Changes the Pending Orders row of the order in place.
    template <typename Fn> void EditRow(const char* pszOrderNo, Fn fn)
    {
        // Changes the table's copy of the order and leaves the order record in the store as it
        // was. A row can thus show another account or a spread parent that the stored order lacks.
        // The loop has no early exit, so each row with that number is changed.
        tdWinTableRec* t = Pending();
        for (int i = 0; i < WtGet(t, WT_ROW_COUNT, 0, nullptr); ++i) {
            PENDINGREC1 r = {};
            WtDo(t, WT_ROW_READ, i, &r);
            if (strcmp(r.Common.szOrderNo, pszOrderNo) != 0) continue;
            fn(r);
            WtDo(t, WT_ROW_WRITE, i, &r);
        }
    }
    // The user's own spread of that parent in the spread order list, with the leg.
    static void ListSpread(const char* pszComplexId, const char* pszParent, const char* pszLeg)
    {
        SpreadOrderEntry e = {};
        strcpy(e.szComplexOrderId, pszComplexId);
        strcpy(e.szParentOrderNo, pszParent);
        strcpy(e.szLegOrderNo, pszLeg);
        e.bOwner = 1;
        AddSpreadOrderEntry(&e);
    }
    // The peer's running total for a message type. It is not reset between steps, so tests compare
    // it with a count taken before the press.
    int Count(int nType) { return m_pPeer->Number("count plain " + std::to_string(nType)); }
    // nBefore must be read before the press; read afterwards it could already include the message,
    // and the wait would run out. A reply without the leading "OK " is returned whole, so that a
    // failed check prints it.
    std::string Replace(int nBefore)
    {
        EXPECT_TRUE(PollUntil([&] { return Count(533) > nBefore; }, 20000));
        std::string a = m_pPeer->Do("cxlrep plain");
        return a.rfind("OK ", 0) == 0 ? a.substr(3) : a;
    }
    // Used to show that nothing was sent. The condition is never true, so the wait runs to its
    // limit and gives a late message time to arrive before the count is read.
    int Settled(int nType)
    {
        PollUntil([] { return false; }, 400);
        return Count(nType);
    }
    // Semicolons around both texts make the item match as a whole: "leaves=100" is not found in
    // "leaves=1000".
    static bool Has(const std::string& decoded, const std::string& item)
    {
        return (";" + decoded + ";").find(";" + item + ";") != std::string::npos;
    }
    // Button 1 is command 9110 and button 9 is 9118; 5957 is the Pending Orders table.
    void Press(int n) { RunPortfolioHotButton(m_hPortfolio, 9109 + n, 5957); }
    PeerControl* m_pPeer = nullptr;
    HWND m_hPortfolio = nullptr;
    UINT_PTR m_uTimer = 0;
    int m_nConfirm = 0;
};

TEST_F(PortfolioHotButtons, APriceButtonReplacesTheOrderAtItsNewPriceAsThePeerReadsIt)
{
    AddSelected("0004500-01", "IBM", "Day");
    // An array and not a literal, because SubscribeSymbol is given a buffer it may write to.
    char szSymbol[8] = "IBM";
    int nSym = SubscribeSymbol(szSymbol);
    ASSERT_TRUE(IsSymbolIndex(nSym));
    // The quote is written straight into the symbol's slot, so the BID, ASK and LAST buttons have
    // known prices to take: 19.50, 20.75 and 20.10.
    QBuf[nSym].uiFormat = 0;
    QBuf[nSym].fBid = 19.5f;
    QBuf[nSym].fAsk = 20.75f;
    QBuf[nSym].fLast = 20.1f;
    SaveButton(1, HOTBTN_WORD_OFFSET_DOWN, -0.03f);
    SaveButton(7, HOTBTN_WORD_OFFSET_UP, 0.02f);
    SaveButton(4, HOTBTN_WORD_BID);
    SaveButton(6, HOTBTN_WORD_ASK);
    SaveButton(8, HOTBTN_WORD_LAST);
    struct Case {
        int button;
        const char* price;
        const char* log;
    } kCases[] = {
        {1, "price=19.9700", "Clicked \"-0.0300\" Hot Button to Change Price"},
        {7, "price=20.0200", "Clicked \"0.0200\" Hot Button to Change Price"},
        {4, "price=19.5000", "Clicked BID Hot Button on PW"},
        {6, "price=20.7500", nullptr},
        {8, "price=20.1000", nullptr},
    };
    // Each case starts from 20.00, although earlier ones have already sent a replace: button 7 is
    // expected to give 20.02 after button 1 gave 19.97, not 19.99. The stored order keeps its
    // price until a report changes it.
    for (const Case& c : kCases) {
        int n = Count(533);
        Press(c.button);
        std::string r = Replace(n);
        EXPECT_TRUE(Has(r, "orderno=0004500-01") && Has(r, "leaves=100") && Has(r, c.price)) << c.button << ": " << r;
        EXPECT_TRUE(Has(r, "user=USER1") && Has(r, "domain=DOM1") && Has(r, "account=ACC1")) << r;
        // A null log text means that the log line is not checked for this button.
        if (c.log) {
            bool bLogged = false;
            for (const std::string& s : LogLines()) bLogged = bLogged || s.find(c.log) != std::string::npos;
            EXPECT_TRUE(bLogged) << c.log;
        }
        Select("0004500-01");
    }
    // Left by the last case, the LAST button at 20.10.
    EXPECT_TRUE(Logged("CXL RPL NON VASK  0004500-01 IBM PEND100 Day P20.1000 D"));
    EXPECT_TRUE(s_desk.boxes.empty());
}

TEST_F(PortfolioHotButtons, TheMarketButtonSendsTheChangeToMarket)
{
    AddSelected("0004600-01", "IBM", "GTC");
    SaveButton(5, HOTBTN_WORD_MARKET);
    int n = Count(519);
    Press(5);
    // A change to market is counted under type 519, whereas the price buttons raise 533.
    EXPECT_TRUE(PollUntil([&] { return Count(519) > n; }, 20000));
    std::string a = m_pPeer->Do("cancel plain 519");
    EXPECT_NE(a.find("kind=1"), std::string::npos) << a;
    EXPECT_NE(a.find("orderno=0004600-01"), std::string::npos) << a;
    bool bLogged = false;
    for (const std::string& s : LogLines()) bLogged = bLogged || s.find("Clicked MKT Hot Button on PW") != std::string::npos;
    EXPECT_TRUE(bLogged);
}

TEST_F(PortfolioHotButtons, EachRefusalShowsItsTextAndSendsNothing)
{
    SaveButton(7, HOTBTN_WORD_OFFSET_UP, 0.01f);
    int n = Count(533);
    // A button without a setting does nothing at all.
    AddSelected("0004700-01", "IBM", "Day");
    // Button 2 has no saved state in this test. The count in n was taken before this press, so the
    // final check covers it too.
    Press(2);
    EXPECT_TRUE(s_desk.boxes.empty());
    struct Case {
        const char* orderNo;
        const char* type;
        const char* account;
        bool bSelect;
        const char* text;
    } kCases[] = {
        {"0004700-02", "Day", "ACC1", false, "Please Select an Order from the Pending Table First"},
        {"0004700-03", "Day", "ACC9", true, "You are not allowed to trade on this account."},
        {"0004700-04", "MKT", "ACC1", true, "This hot button cannot be used for the selected order"},
    };
    for (const Case& c : kCases) {
        s_desk.boxes.clear();
        AddSelected(c.orderNo, "IBM", c.type);
        if (!c.bSelect)
            WtClearRows(Pending(), 0);   // nothing left to select
        // The order itself was stored under ACC1; the row alone is switched to ACC9, so the
        // refusal has to come from the row's account.
        if (strcmp(c.account, "ACC1") != 0) {
            // A row of another account in the table, as a monitored account's orders show.
            EditRow(c.orderNo, [&](PENDINGREC1& r) { g_Kdf.AddString(IDF_P_ACCOUNT, c.account, &r.Common.pszAccount); });
        }
        Press(7);
        std::string log;
        for (const std::string& s : LogLines()) log += s + "\n";
        // Must stop the test here, since the next line reads boxes[0]. The log is added to the
        // message to show why a box is missing.
        ASSERT_EQ(s_desk.boxes.size(), 1u) << c.orderNo << "\n" << log;
        // A box is recorded with its caption before the bar and its text after it. The bar and the
        // slash pin both ends of the text, while the caption is left open.
        EXPECT_NE(s_desk.boxes[0].find(std::string("|") + c.text + "/"), std::string::npos) << s_desk.boxes[0];
    }
    EXPECT_EQ(Settled(533), n);
}

// A price button moves only an order whose type carries a limit price: the market, stop-market,
// trailing, market algorithm and cross, E-stop-market and E-trail types are refused; the
// stop-limit kinds keep their limit price and are replaced.
TEST_F(PortfolioHotButtons, APriceButtonRefusesTheTypesWithoutALimitPrice)
{
    SaveButton(7, HOTBTN_WORD_OFFSET_UP, 0.01f);
    char szSymbol[8] = "IBM";
    int nSym = SubscribeSymbol(szSymbol);
    ASSERT_TRUE(IsSymbolIndex(nSym));
    QBuf[nSym].uiFormat = 0;
    struct Case {
        const char* type;
        bool bRefused;
    } kCases[] = {
        {"Day Mkt", true},          {"IOC Mkt", true},          {"Day Mkt-Stop", true},
        {"Day Mkt-Trail", true},    {"Day Hunt-Mkt", true},     {"Day EOD-Cross-Mkt", true},
        {"Day PreOpen-Cross-Mkt", true}, {"Day Mkt-E-Stop", true}, {"Day Mkt-E-Trail", true},
        {"Day MOO", true},          {"Day Limit-Stop", false},  {"GTC Limit-E-Stop", false},
        {"Day Limit", false},
    };
    int nOrder = 1;
    for (const Case& c : kCases) {
        s_desk.boxes.clear();
        char szOrderNo[16];
        // A new number for each case, 0004901-01, 0004902-01 and so on, lets Select find this
        // case's row among those of earlier cases.
        snprintf(szOrderNo, sizeof szOrderNo, "00049%02d-01", nOrder++);
        AddSelected(szOrderNo, "IBM", c.type);
        // Taken anew for each case, because every accepted type raises the count.
        const int n = Count(533);
        Press(7);
        if (c.bRefused) {
            ASSERT_EQ(s_desk.boxes.size(), 1u) << c.type;
            EXPECT_NE(s_desk.boxes[0].find("|This hot button cannot be used for the selected order/"), std::string::npos)
                << c.type;
        } else {
            std::string r = Replace(n);
            EXPECT_TRUE(Has(r, std::string("orderno=") + szOrderNo)) << c.type << ": " << r;
            EXPECT_TRUE(s_desk.boxes.empty()) << c.type;
        }
    }
}

TEST_F(PortfolioHotButtons, CancelAtTheConfirmationLogsItAndSendsNothing)
{
    AddSelected("0004800-01", "IBM", "Day");
    char szSymbol[8] = "IBM";
    int nSym = SubscribeSymbol(szSymbol);
    QBuf[nSym].uiFormat = 0;
    SaveButton(9, HOTBTN_WORD_OFFSET_UP, 0.03f);
    CxlRepConfirmEnabled = 1;
    int n = Count(533);
    // False stands for Cancel. The second press below has no queued reply and is expected to go
    // through.
    s_desk.answers = {false};
    Press(9);
    ASSERT_EQ(s_desk.boxes.size(), 1u);
    EXPECT_NE(s_desk.boxes[0].find("20.0300"), std::string::npos) << "the new price is shown: " << s_desk.boxes[0];
    EXPECT_TRUE(Logged("Select Cancel at Confirmation Box"));
    EXPECT_EQ(Settled(533), n);
    // The same order and the same n serve again: nothing was sent by the first press, so the price
    // is still 20.00 and the count has not moved.
    Select("0004800-01");
    Press(9);
    std::string r = Replace(n);
    EXPECT_TRUE(Has(r, "price=20.0300")) << r;
}

// A leg of a listed spread: offset buttons replace the spread as a whole through the spread
// services (whose send is not built yet, so each replace that gets that far ends in its error);
// the others, and a spread without its template, are refused.
TEST_F(PortfolioHotButtons, AListedSpreadIsReplacedWholeByAnOffsetAndRefusesTheOtherButtons)
{
    const uint32_t uMask = g_uLoginFeatureMask;
    AddSelected("0005000-02", "IBM", "Day");
    ListSpread("~IBM_CB_0001", "0005000-01", "0005000-02");
    SaveButton(1, HOTBTN_WORD_OFFSET_UP, 0.05f);
    SaveButton(4, HOTBTN_WORD_BID);
    SaveButton(5, HOTBTN_WORD_MARKET);
    // The template is named after the parent order, 0005000-01, and the domain, not after the leg
    // that is selected in the table.
    const char kTemplate[] = "~0005000-01-DOM1.dat";
    const std::string kLimit = "<Order Info>\nRoot: IBM\nNumLegs: 1\nQuantity: 5\nOrderType: LMT\nNetPrice: -1.25\n"
                               "Route: ROUTE\n<Leg Data>\nLeg: 1\nSymbol: IBMIQ\nAction: Buy to Open\nRatio: 1\n";
    std::string market = kLimit;
    market.replace(market.find("LMT"), 3, "MKT");
    // A leg without a valid action: the spread text is refused.
    std::string badLeg = kLimit;
    // 11 is the length of "Buy to Open".
    badLeg.replace(badLeg.find("Buy to Open"), 11, "Hold");
    // The spread is listed as the user's own throughout, so the look-up error of the first case
    // comes from the missing template. BID and MKT are refused even with a good limit template,
    // and the offset is refused once the template says MKT.
    struct Case {
        const char* file;      // the template's text, or null for none
        int button;
        uint32_t features;
        const char* box;
    } kCases[] = {
        {nullptr, 1, 0, "Spread Look-up Error|You were not the originator of this Spread Trade.\nCxl/Rep can not be completed."},
        {kLimit.c_str(), 4, 0, "|This hot button cannot be used for the selected order/"},
        {kLimit.c_str(), 5, 0, "|This hot button cannot be used for the selected order/"},
        {market.c_str(), 1, 0, "|This hot button cannot be used for the selected order/"},
        {badLeg.c_str(), 1, 0, "Spread Trade Error|ZEDADIDIVIR did not EXECUTE  : -2"},
    };
    int n533 = Count(533), n519 = Count(519);
    for (const Case& c : kCases) {
        // Removes the text of the case before, so that a case with no file really runs without
        // one.
        DeleteFileA(kTemplate);
        if (c.file) {
            ASSERT_TRUE(WriteWholeFile(kTemplate, c.file));
        }
        g_uLoginFeatureMask = c.features;
        s_desk.boxes.clear();
        Select("0005000-02");
        Press(c.button);
        ASSERT_EQ(s_desk.boxes.size(), 1u) << c.button << " " << (c.file ? "template" : "none");
        EXPECT_NE(s_desk.boxes[0].find(c.box), std::string::npos) << s_desk.boxes[0];
    }
    EXPECT_EQ(Settled(533), n533) << "no single-order replace of a spread's leg";
    // The offset on a sound template: its confirmation shows the new price on the debit side,
    // then the spread text and the replace of the spread's parent order by its number.
    ASSERT_TRUE(WriteWholeFile(kTemplate, kLimit));
    g_uLoginFeatureMask = 0;
    s_desk.boxes.clear();
    // On for this single press, so that the new price can be read from the confirmation before it
    // is sent.
    CxlRepConfirmEnabled = 1;
    Select("0005000-02");
    int nBefore = Count(533);
    Press(1);
    CxlRepConfirmEnabled = 0;
    ASSERT_EQ(s_desk.boxes.size(), 1u);
    EXPECT_NE(s_desk.boxes[0].find("Cancel/Replace|"), std::string::npos) << s_desk.boxes[0];
    // The offset works on the amount and the sign stays: -1.25 with +0.05 becomes -1.30, shown as
    // a debit of 1.30.
    EXPECT_NE(s_desk.boxes[0].find("\nPrice: $1.30 (Debit)\n"), std::string::npos) << s_desk.boxes[0];
    std::string tml;
    // The last reply is kept in tml for the failure message and the check below. The wait ends
    // when the peer reports a 533 that came after the spread text, which proves the order of the
    // two.
    EXPECT_TRUE(PollUntil([&] {
        tml = m_pPeer->Do("tmlsent plain");
        return tml.find(";after=533") != std::string::npos;
    }, 20000)) << tml;
    EXPECT_NE(std::string::npos, tml.find("Symbol=IBMIQ,")) << tml;
    const std::string sent = Replace(nBefore);
    // The replace names the parent, -01, although the selected row is the leg, -02.
    EXPECT_TRUE(Has(sent, "orderno=0005000-01")) << sent;
    // The parent's template holds the price sent: a second +.05 starts from it.
    EXPECT_NE(std::string::npos, ReadWholeFile(kTemplate).find("NetPrice:    -1.300000")) << ReadWholeFile(kTemplate);
    // Covers the whole test: the refused market button sent no 519 either.
    EXPECT_EQ(Count(519), n519);
    // The account's link closed: the slot refuses the spread text and no replace follows.
    s_desk.boxes.clear();
    // With both slots stopped the same press ends in -4, where the template with the bad leg gave
    // -2. TearDown stops the slots again.
    StopSlot(CON_MONITOR);
    StopSlot(CON_CLS);
    Select("0005000-02");
    Press(1);
    ASSERT_EQ(s_desk.boxes.size(), 1u);
    EXPECT_NE(s_desk.boxes[0].find("Spread Trade Error|ZEDADIDIVIR did not EXECUTE  : -4"), std::string::npos)
        << s_desk.boxes[0];
    g_uLoginFeatureMask = uMask;
    DeleteFileA(kTemplate);
}

TEST_F(PortfolioHotButtons, ACreditSpreadMovesByTheOffsetOnItsAmount)
{
    // The expected value widens 0.05f to double, because the float differs from the double 0.05 by
    // more than EXPECT_DOUBLE_EQ tolerates.
    EXPECT_DOUBLE_EQ(MoveSpreadNetPrice(1.25, 0.05f), 1.25 + (double)0.05f);
    EXPECT_DOUBLE_EQ(MoveSpreadNetPrice(-1.25, 0.05f), -(1.25 + (double)0.05f));
    // A negative offset shrinks a debit: -1.25 with -0.05 becomes -1.20, closer to zero.
    EXPECT_DOUBLE_EQ(MoveSpreadNetPrice(-1.25, -0.05f), -(1.25 - (double)0.05f));
}

TEST_F(PortfolioHotButtons, TheMarketButtonOnASpreadNeedsTheSpreadTicketAndARouteThatTakesMarketOrders)
{
    const uint32_t uMask = g_uLoginFeatureMask;
    char szLeg[8] = "IBMIQ";
    int nSym = SubscribeSymbol(szLeg);
    ASSERT_TRUE(IsSymbolIndex(nSym));
    AddSelected("0005100-02", "IBMIQ", "Day");
    // The leg has to count as an option here, which the symbol's extended quote record says.
    QExt[nSym].eProductType = PRODUCTTYPE_OPTION;
    // The leg's row names its spread's parent, as the server's leg reports do.
    EditRow("0005100-02", [](PENDINGREC1& r) {
        g_Kdf.AddString(IDF_P_ORDER_PARENT_ID, "0005100-01", &r.Common.pszComplexParentId);
    });
    ListSpread("~IBM_CB_0002", "0005100-01", "0005100-02");
    const char kTemplate[] = "~0005100-01-DOM1.dat";
    ASSERT_TRUE(WriteWholeFile(kTemplate, "<Order Info>\nRoot: IBM\nNumLegs: 1\nQuantity: 5\nOrderType: LMT\n"
                                          "NetPrice: 1.10\nRoute: NOMKT\n<Leg Data>\nLeg: 1\nSymbol: IBMIQ\nRatio: 1\n"));
    SaveButton(5, HOTBTN_WORD_MARKET);
    // Both cases use the same order and template; just the feature mask differs. Without the bit
    // the button itself is refused. With it the press gets as far as the template's route, NOMKT,
    // which does not take market orders.
    struct Case {
        uint32_t features;
        const char* box;
    } kCases[] = {
        {0, "|This hot button cannot be used for the selected order/"},
        {0x4000000, "Error|Market Order not supported"},
    };
    for (const Case& c : kCases) {
        g_uLoginFeatureMask = c.features;
        s_desk.boxes.clear();
        Select("0005100-02");
        Press(5);
        ASSERT_EQ(s_desk.boxes.size(), 1u) << c.features;
        EXPECT_NE(s_desk.boxes[0].find(c.box), std::string::npos) << s_desk.boxes[0];
    }
    g_uLoginFeatureMask = uMask;
    DeleteFileA(kTemplate);
}
