// SendOrder against the server peer: what reaches the order slots (10 on the peer's "zlib"
// listener, 9 on "plain") byte for byte for the forms and extensions a ticket gives, and the
// refusals, which send nothing and give -1.
#include "orders/OrdersFixture.h"

#include <math.h>
#include <stdio.h>

#include <deque>
#include <functional>
#include <map>

#include "feed/Feed.h"
#include "level2/Level2Ticket.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkDispatch.h"
#include "links/LinkNeighbours.h"
#include "links/MsgQueue.h"
#include "links/OrderServerMsg.h"
#include "links/PeerLink.h"
#include "links/Routes.h"
#include "links/OrderHost.h"
#include "orders/OmsChildCheck.h"
#include "oms/OmsBook.h"
#include "orders/OrderSend.h"
#include "portfolio/Portfolio.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

using namespace kdtest;

namespace {

// ---- the boxes: read and answered ----
std::deque<bool> s_answers;          // true: OK; empty: OK
std::vector<std::string> s_boxes;    // "caption|text" of each, in order

std::string Item(HWND h, int nId)
{
    char sz[512] = "";
    GetDlgItemTextA(h, nId, sz, sizeof sz);
    return sz;
}

BOOL CALLBACK AnswerBox(HWND hWnd, LPARAM)
{
    if (!IsWindowVisible(hWnd) || !IsWindowEnabled(hWnd) || !GetDlgItem(hWnd, IDOK))
        return TRUE;
    char szCaption[128] = "";
    GetWindowTextA(hWnd, szCaption, sizeof szCaption);
    std::string text = Item(hWnd, 0xFFFF);
    if (text.empty())
        text = Item(hWnd, IDC_SYSMSG_LINE1) + "/" + Item(hWnd, IDC_SYSMSG_LINE2);
    s_boxes.push_back(std::string(szCaption) + "|" + text);
    bool bOk = true;
    if (!s_answers.empty()) {
        bOk = s_answers.front();
        s_answers.pop_front();
    }
    PostMessageA(hWnd, WM_COMMAND, bOk ? IDOK : IDCANCEL, 0);
    return TRUE;
}

VOID CALLBACK WatchBoxes(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), AnswerBox, 0); }

// The quote facts the send path reads, per symbol text.
std::map<std::string, OrderSymbolFacts> s_facts;
// An OMS session whose book holds one limit parent order.
void OmsParent(uint32_t nOrderNo, int32_t nRemaining, const char* pszLimit)
{
    DestroyOmsSession();
    COmsSession* s = CreateOmsSession();
    COmsBook* b = new COmsBook(s);
    s->Books.Append(b);
    COmsBookSection* c = new COmsBookSection(b);
    b->Sections.Append(c);
    COmsOrder* o = new COmsOrder(c, c, s);
    o->Id.nOrderNo = nOrderNo;
    o->Executed.RemainingQty = nRemaining;
    o->Terms.cOrderType = '2';
    snprintf(o->Terms.szPrice, sizeof o->Terms.szPrice, "%s", pszLimit);
    c->Orders.Append(o);
    c->AllOrders.Append(o);
}

bool TestFacts(int nIndex, OrderSymbolFacts* pOut)
{
    if (!IsSymbolIndex(nIndex))
        return false;
    auto it = s_facts.find(QBuf[nIndex].szSymbol);
    if (it != s_facts.end())
        *pOut = it->second;
    return true;
}

tdRouteEntry s_savedRoutes[MAX_ROUTES];

// The order server's updates written to the record store, as the portfolio's host does.
void NotifyToStore(int nEvent, const char*, const void* pRecord, int)
{
    if (nEvent == OE_MONITOR_PENDING && pRecord)
        StorePendingTrade(static_cast<const tdBigTradeRec*>(pRecord));
}

void SetRoute(int i, const char* pszName, int nFlags)
{
    memset(&g_aRoutes[i], 0, sizeof g_aRoutes[i]);
    snprintf(g_aRoutes[i].szName, sizeof g_aRoutes[i].szName, "%s", pszName);
    g_aRoutes[i].nFlags = nFlags;
}

std::string FromHex(const std::string& h)
{
    std::string out;
    for (size_t i = 0; i + 1 < h.size(); i += 2)
        out += (char)std::stoi(h.substr(i, 2), nullptr, 16);
    return out;
}

template <class T> T As(const std::string& b)
{
    T v;
    memset(&v, 0, sizeof v);
    memcpy(&v, b.data(), b.size() < sizeof v ? b.size() : sizeof v);
    return v;
}

} // namespace

class OrderSendTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        s_answers.clear();
        s_boxes.clear();
        s_facts.clear();
        g_Host.hInstance = GetModuleHandleA(nullptr);
        g_Host.nInstallType = 1;
        vwInitViews(GetModuleHandleA(nullptr));
        if (!QBuf) {
            ASSERT_EQ(0, InitSymbolTable());
        }
        m_pPeer = OpenOrderSlots();
        if (!m_pPeer)
            GTEST_SKIP() << "the server peer is not running";
        ASSERT_FALSE(HasFatalFailure() || HasNonfatalFailure());
        AddAccount("ACC1", CON_CLS);
        AddAccount("ACC9", CON_MONITOR);
        memcpy(s_savedRoutes, g_aRoutes, sizeof g_aRoutes);
        memset(g_aRoutes, 0, sizeof g_aRoutes);
        SetRoute(0, "ARCA", 0);
        SetRoute(1, "VASK", 0);
        SetRoute(2, "ALGX", 0x02);
        SetRoute(3, "REC40", 0x40);
        SetRoute(4, "REC41", 0x140);
        SetRoute(5, "STG", 0x80);
        SetRoute(6, "TORV", 0);
        SetRoute(7, "AWAY", 0);
        SetOrderSymbolFactsSource(TestFacts);
        DestroyOmsSession();
        m_saved = {true, g_nOmsMode, g_uLoginKeptBits, g_SessionState};
        g_nOmsMode = 0;
        g_uLoginKeptBits = 0;
        m_hWnd = CreateWindowExA(0, "STATIC", "ticket", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_TRUE(m_hWnd) << "no ticket window: " << GetLastError();
        m_uTimer = SetTimer(nullptr, 0, 40, WatchBoxes);
    }
    void TearDown() override
    {
        KillTimer(nullptr, m_uTimer);
        if (m_hWnd)
            DestroyWindow(m_hWnd);
        SetLevel2TicketState(nullptr, nullptr, nullptr, 0, nullptr);
        SetOrderSymbolFactsSource(nullptr);
        g_bMuteRegistration = false;
        DestroyOmsSession();
        g_Host.nInstallType = 0;
        if (m_saved.bSaved) {
            g_nOmsMode = m_saved.nOmsMode;
            g_uLoginKeptBits = m_saved.uKeptBits;
            g_SessionState = m_saved.session;
        }
        if (m_pPeer) {
            memcpy(g_aRoutes, s_savedRoutes, sizeof g_aRoutes);
            StopSlot(CON_MONITOR);
            StopSlot(CON_CLS);
            delete m_pPeer;
        }
        OrdersTest::TearDown();
    }
    void AddAccount(const char* pszName, int nSlot) { AddSlotAccount(pszName, nSlot); }
    static tdOrderFormRec Form(const char* pszRoute = "ARCA", int nType = ORDER_TYPE_LMT)
    {
        tdOrderFormRec f;
        memset(&f, 0, sizeof f);
        strcpy(f.szUser, "user1");
        strcpy(f.szAccount, "acc1");
        strcpy(f.szDomain, "DOM1");
        strcpy(f.szSymbol, "IBM");
        snprintf(f.szRoute, sizeof f.szRoute, "%s", pszRoute);
        f.nShares = 100;
        f.fPrice = 10.5f;
        f.fStopPrice = 10.25f;
        f.bAction = ACTION_BUY;
        f.bOrderType = (uint8_t)nType;
        return f;
    }
    static tdOrderExtRec AlgoExt(const char* pszText)
    {
        tdOrderExtRec e;
        memset(&e, 0, sizeof e);
        e.pszAlgoText = pszText;
        strcpy(e.szAwayText, "<NONE>");
        return e;
    }
    // Every queued byte has left both slots.
    void Flush()
    {
        PollUntil([] {
            return g_ConPort[CON_CLS].OutBuffer.nPending == 0 && g_ConPort[CON_MONITOR].OutBuffer.nPending == 0;
        }, 20000);
    }
    int Send(tdOrderFormRec* f, tdOrderExtRec* e = nullptr, HWND h = nullptr, bool bReplace = false,
             const char* pszOrderNo = nullptr, int nLeaves = 0)
    {
        Flush();
        m_pPeer->Do("fclear zlib");
        m_pPeer->Do("fclear plain");
        int r = SendOrder(f, pszOrderNo, nLeaves, e, h, bReplace);
        m_nQueued = g_ConPort[CON_CLS].OutBuffer.nPending + g_ConPort[CON_MONITOR].OutBuffer.nPending;
        return r;
    }
    // The types the listener received since the send, once the last expected one is there.
    std::string Types(const char* pszListener, int nLastType, int nCount = 1)
    {
        std::string l = pszListener;
        EXPECT_TRUE(PollUntil([&] {
            return m_pPeer->Number("count " + l + " " + std::to_string(nLastType)) >= nCount;
        }, 20000)) << "no message " << nLastType << " on " << l;
        std::string a = m_pPeer->Do("types " + l), out;
        a = a.size() > 3 ? a.substr(3) + "," : "";
        for (size_t at = 0, next; (next = a.find(',', at)) != std::string::npos; at = next + 1) {
            std::string t = a.substr(at, next - at);
            if (t != "16" && !t.empty())   // heartbeats
                out += (out.empty() ? "" : ",") + t;
        }
        return out;
    }
    std::string Body(const char* pszListener, int nType)
    {
        Types(pszListener, nType);
        std::string a = m_pPeer->Do(std::string("last ") + pszListener + " " + std::to_string(nType));
        return FromHex(a.size() > 3 ? a.substr(3) : "");
    }
    // The peer's own decode of the newest message of the type, wrapped in ';' for Has().
    std::string Decoded(const char* pszListener, int nType)
    {
        Types(pszListener, nType);
        std::string a = m_pPeer->Do(std::string("order ") + pszListener + " sent " + std::to_string(nType));
        return ";" + (a.size() > 3 ? a.substr(3) : a) + ";";
    }
    static bool Has(const std::string& decoded, const std::string& item)
    {
        return decoded.find(";" + item + ";") != std::string::npos;
    }
    tdBigTradeRec Sent533(const char* pszListener = "zlib")
    {
        std::string b = Body(pszListener, MSG_TRADE_REC);
        EXPECT_EQ(800u, b.size());
        return As<tdBigTradeRec>(b);
    }
    struct Saved {
        bool bSaved;
        int nOmsMode;
        uint32_t uKeptBits;
        SessionState session;
    } m_saved = {};
    PeerControl* m_pPeer = nullptr;
    HWND m_hWnd = nullptr;
    UINT_PTR m_uTimer = 0;
    int m_nQueued = 0;
};

// Each form type of the ticket as the order record's kind, stop kind, prices and marks.
TEST_F(OrderSendTest, EveryFormTypeGoesOutAsItsOrderKind)
{
    struct Case {
        int nType, nKind, nStopKind;
        bool bPriceIsStop;
        int nDisplay, nAlgo, n402, nEKind;
    } cases[] = {
        {1, 1, 0, false, 0, 0, 0, 0},     {2, 2, 0, false, 0, 0, 0, 0},     {3, 1, 1, true, 0, 0, 0, 0},
        {4, 2, 1, false, 0, 0, 0, 0},     {5, 1, 2, true, 0, 0, 0, 0},      {6, 2, 0, false, -1, 0, 0, 0},
        {7, 7, 0, false, 0, 0, 0, 0},     {8, 3, 0, false, 0, 0, 0, 0},     {9, 4, 0, false, 0, 0, 0, 0},
        {10, 2, 0, false, 0, 0, 0x40, 0}, {11, 2, 0, false, 0, 0x02, 0, 0}, {12, 1, 0, false, 0, 0x02, 0, 0},
        {13, 2, 0, false, 0, 0x04, 0, 0}, {14, 2, 0, false, 0, 0x08, 0, 0}, {15, 2, 0, false, 0, 0x10, 0, 0},
        {16, 2, 0, false, 0, 0x20, 0, 0}, {17, 1, 0, false, 0, 0x20, 0, 0}, {18, 1, 0, false, 0, 0x60, 0, 0},
        {19, 2, 0, false, 0, 0, 0, 1},    {20, 1, 0, true, 0, 0, 0, 1},     {21, 1, 0, true, 0, 0, 0, 2},
        {22, 2, 0, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("form type " + std::to_string(c.nType));
        tdOrderFormRec f = Form("ARCA", c.nType);
        if (c.nType == 5 || c.nType == 21)
            f.fStopPrice = -0.25f;
        ASSERT_EQ(0, Send(&f));
        tdBigTradeRec b = Sent533();
        const tdTradeRec& t = b.Trade;
        EXPECT_EQ(c.nKind, t.bOrderKind);
        EXPECT_EQ(c.nStopKind, t.bStopKind);
        float fStop = (c.nType == 5 || c.nType == 21) ? 0.25f : 10.25f;
        EXPECT_EQ(fStop, t.fStopPrice);
        EXPECT_EQ(c.bPriceIsStop ? fStop : 10.5f, t.fPrice);
        EXPECT_EQ(c.nDisplay, t.nDisplayShares);
        EXPECT_EQ(c.nAlgo, t.bAlgoFlags);
        EXPECT_EQ(c.n402, t.bAccountFlags);
        EXPECT_EQ(c.nEKind, b.bEOrderKind);
        EXPECT_STREQ("USER1", t.szUser);
        EXPECT_STREQ("ACC1", t.szAccount);
        EXPECT_STREQ("IBM", t.szSymbol);
        EXPECT_STREQ("ARCA", t.szRoute);
        EXPECT_EQ(100u, t.nShares);
        EXPECT_EQ(100u, t.nPendingShares);
        std::string d = Decoded("zlib", 533);
        EXPECT_TRUE(Has(d, "kind=" + std::to_string(c.nKind))) << d;
        EXPECT_TRUE(Has(d, "stopkind=" + std::to_string(c.nStopKind))) << d;
        EXPECT_TRUE(Has(d, "others=0")) << d;
    }
}

// The swap of the two quantities on installation type 2, not on type 1 nor for a replace; a
// replace whose order the store does not know still goes out, then gives -1.
TEST_F(OrderSendTest, QuantitiesSwapOnlyForNewOrdersOfTheSwapInstallations)
{
    struct Case {
        int nInstall;
        bool bReplace;
        uint32_t nShares;
        int nDisplay;
        int nResult;
    } cases[] = {{2, false, 500, 100, 0}, {1, false, 100, 500, 0}, {2, true, 100, 500, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("installation " + std::to_string(c.nInstall) + (c.bReplace ? " replace" : ""));
        g_Host.nInstallType = c.nInstall;
        tdOrderFormRec f = Form();
        f.nShares2 = 500;
        EXPECT_EQ(c.nResult, Send(&f, nullptr, nullptr, c.bReplace, c.bReplace ? "0000777-01" : nullptr, 60));
        tdBigTradeRec b = Sent533();
        EXPECT_EQ(c.nShares, b.Trade.nShares);
        EXPECT_EQ(c.nDisplay, b.Trade.nDisplayShares);
        EXPECT_EQ(c.bReplace ? 60u : c.nShares, b.Trade.nPendingShares);
        EXPECT_STREQ(c.bReplace ? "0000777-01" : "", b.Trade.szOrderNo);
    }
    EXPECT_TRUE(Logged("SendOrder looking for orderid."));
    EXPECT_TRUE(Logged("CanRep Order:  Order#= 0000777-01") || !Logged("Current Order"));
}

// Action 8, short-allowed accounts, code slots, the locate mark, the class letter and the
// extension int land where the order server reads them.
TEST_F(OrderSendTest, MarksAndCodesLandInTheirBytes)
{
    tdOrderFormRec f = Form();
    f.bAction = ACTION_BUY_MARKED;
    f.nExtInt = 4242;
    f.anCodeSlots[1] = 0x030102;  // kind 3, code 0x0102
    f.anCodeSlots[4] = 0x05ABCD;
    f.bTicketFlags = FORM_TICKET_LOCATE_OK;
    f.anTailInt[0] = 7;
    f.anTailInt[1] = 8;
    strcpy(f.szLinkedText, "LINK1");
    s_facts["IBM"].bClassA = true;
    ASSERT_EQ(0, Send(&f));
    EXPECT_EQ(ACTION_BUY, f.bAction);
    tdBigTradeRec b = Sent533();
    EXPECT_EQ(ACTION_BUY, b.Trade.bAction);
    EXPECT_EQ(0x0c, b.Trade.bAccountFlags);
    const uint8_t want[] = {3, 0x02, 0x01, 5, 0xCD, 0xAB, 0, 0, 0};
    EXPECT_EQ(0, memcmp(want, b.abCodeSlots, sizeof want));
    EXPECT_EQ(0x22, b.Trade.bCodeFlags);
    EXPECT_EQ('A', b.Trade.bClass);
    EXPECT_EQ(4242, b.Trade.nExtInt);
    EXPECT_EQ(4242, b.nExtInt2);
    EXPECT_EQ(7, b.anTailInt[0]);
    EXPECT_EQ(8, b.anTailInt[1]);
    EXPECT_STREQ("LINK1", b.szLinkedText);

    // An account with the short flag: a sell from a short account goes out as a short sale on a
    // margin account; a buy from a short account closes.
    SetDbAccountFlag("ACC1", DBACC_SHORT);
    struct Case {
        int nAction, nAcctType, nSentAction, nSentType, n402;
    } cases[] = {{2, 2, 3, 0, 0x04}, {1, 2, 1, 0, 0x0c}, {2, 1, 2, 1, 0x0c}, {1, 1, 1, 1, 0x04}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nAction) + "/" + std::to_string(c.nAcctType));
        tdOrderFormRec s = Form();
        s.bAction = (uint8_t)c.nAction;
        s.bAccountType = (uint8_t)c.nAcctType;
        ASSERT_EQ(0, Send(&s));
        tdBigTradeRec r = Sent533();
        EXPECT_EQ(c.nSentAction, r.Trade.bAction);
        EXPECT_EQ(c.nSentType, r.Trade.bAccountType);
        EXPECT_EQ(c.n402, r.Trade.bAccountFlags);
    }
}

// The program's own reader of the quote record: its class letter "a" goes out as "A", another
// as the form gives it; the market code is the number in the exchange text.
TEST_F(OrderSendTest, TheQuoteRecordGivesTheClassLetterAndTheMarket)
{
    SetOrderSymbolFactsSource(nullptr);
    char szSymbol[20] = "IBM";
    int n = SubscribeSymbol(szSymbol);
    ASSERT_TRUE(IsSymbolIndex(n));
    const tdQBufRec saved = QBuf[n];
    snprintf(QBuf[n].XChange, sizeof QBuf[n].XChange, "%s", "Q7");
    struct Case {
        char cClass;
        uint8_t bSent;
    } kCases[] = {{'a', 'A'}, {'n', 'n'}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.cClass);
        QBuf[n].cRegion = c.cClass;
        tdOrderFormRec f = Form();
        f.bClass = (uint8_t)c.cClass;
        ASSERT_EQ(0, Send(&f));
        tdBigTradeRec b = Sent533();
        EXPECT_EQ(c.bSent, b.Trade.bClass);
        EXPECT_EQ(7, b.Trade.bMarket);
    }
    QBuf[n] = saved;
    // An option of IBM's chain names IBM as its underlying and carries IBM's last price.
    char szOption[20] = "IBMAX#";
    int nOption = SubscribeSymbol(szOption);
    ASSERT_TRUE(IsSymbolIndex(nOption));
    const int nSavedUnder = QExt[nOption].nUnderlyingIndex;
    const float fSavedLast = QBuf[n].fLast;
    QExt[nOption].nUnderlyingIndex = n;
    QBuf[n].fLast = 151.25f;
    tdOrderFormRec f = Form();
    snprintf(f.szSymbol, sizeof f.szSymbol, "%s", "IBMAX#");
    ASSERT_EQ(0, Send(&f));
    tdBigTradeRec b = Sent533();
    EXPECT_STREQ("IBM", b.Trade.szUnderlying);
    EXPECT_FLOAT_EQ(151.25f, b.Trade.fUnderlyingLast);
    QExt[nOption].nUnderlyingIndex = nSavedUnder;
    QBuf[n].fLast = fSavedLast;
}

// A staged order carries its link number; a manual time its flags and seconds; the TORV route its
// marker and the extension's algorithm values.
TEST_F(OrderSendTest, StageManualTimeAndTorvValues)
{
    tdOrderFormRec f = Form();
    f.bStageFlags = FORM_STAGE_STAGED;
    strcpy(f.szStageText, "STAGE-0001");
    f.bTicketFlags = FORM_TICKET_MANUAL_TIME;
    f.nManualTime = -90;
    ASSERT_EQ(0, Send(&f));
    tdBigTradeRec b = Sent533();
    EXPECT_EQ(BIG_ORDER_STAGED, b.bBigOrderFlags);
    EXPECT_STREQ("STAGE-0001", b.szLinkOrderNo);
    EXPECT_EQ(0x06, b.bManualTimeFlags);
    EXPECT_EQ(-90, b.nManualTime);

    tdOrderFormRec v = Form("TORV");
    tdOrderExtRec e = AlgoExt(nullptr);
    e.bAlgoFlag = 1;
    e.bStrategy = 'V';
    e.bMode = ALGO_MODE_AGGRESSIVE;
    e.nStartTime = 945;
    e.nEndTime = 1130;
    e.nAlgoInt = 12;
    e.bOptionBits = ORDER_EXT_OPT_STARTS_NOW;
    e.bPrepared = ORDER_EXT_PREP_TIME_FLAG;
    strcpy(e.szCodeText, "MM-ORDER-12");
    ASSERT_EQ(0, Send(&v, &e));
    b = Sent533();
    EXPECT_EQ(1, b.nTorv);
    EXPECT_EQ('V', b.bStrategy);
    EXPECT_EQ(10, b.bAlgoMode);
    EXPECT_EQ(945, b.nAlgoStart);
    EXPECT_EQ(1130, b.nAlgoEnd);
    EXPECT_EQ(12, b.nAlgoInt);
    EXPECT_EQ(0x04 | 0x80, b.bAlgoTimeFlags);
    EXPECT_STREQ("MM-ORDER-12", b.szMmOrderId);   // 11 characters of the 12-byte code text
}

// Installation type 3 with the affirmed locate sends 535 first, then the order; an algorithm text
// on a text route goes out as 536 beside 533.
TEST_F(OrderSendTest, LocateThenOrderAndAlgoTextBesideIt)
{
    g_Host.nInstallType = 3;
    tdOrderFormRec f = Form();
    f.bAction = ACTION_SELL;
    f.bAccountType = ACCT_TYPE_SHORT;
    f.bTicketFlags = FORM_TICKET_LOCATE_OK;
    strcpy(f.szLocateFirm, "LENDER");
    strcpy(f.szLocateContact, "J DOE");
    strcpy(f.szLocatePhone, "555-0100");
    ASSERT_EQ(0, Send(&f));
    EXPECT_EQ("535,533", Types("zlib", 533));
    std::string l = Body("zlib", 535);
    ASSERT_EQ(432u, l.size());
    tdShortLocateRec r = As<tdShortLocateRec>(l);
    EXPECT_EQ(0u, r.nZero);
    EXPECT_EQ(535u, r.nType);
    EXPECT_STREQ("DOM1", r.szDomain);
    EXPECT_STREQ("ACC1", r.szAccount);
    EXPECT_STREQ("USER1", r.szUser);
    EXPECT_STREQ("IBM", reinterpret_cast<const char*>(r.abSymbolBlock + 2));
    EXPECT_EQ(100u, r.nShares);
    EXPECT_STREQ("LENDER", r.szFirm);
    EXPECT_STREQ("J DOE", r.szContact);
    EXPECT_STREQ("555-0100", r.szPhone);
    EXPECT_TRUE(Has(Decoded("zlib", 535), "others=0"));

    g_Host.nInstallType = 1;
    tdOrderFormRec v = Form("VASK");
    tdOrderExtRec e = AlgoExt("STRATEGY=V|START=9:30|");
    ASSERT_EQ(0, Send(&v, &e));
    EXPECT_EQ("536,533", Types("zlib", 533));
    std::string t = Body("zlib", 536);
    ASSERT_EQ(117u + strlen(e.pszAlgoText), t.size());
    tdAlgoTextMsg m = As<tdAlgoTextMsg>(t);
    EXPECT_STREQ("DOM1", m.szDomain);
    EXPECT_STREQ("ACC1", m.szAccount);
    EXPECT_STREQ("USER1", m.szUser);
    EXPECT_EQ(std::string("IBM"), std::string(m.szSymbol, 3));
    EXPECT_EQ(100, m.nShares);
    EXPECT_EQ((int)strlen(e.pszAlgoText), m.nTextLen);
    EXPECT_EQ("STRATEGY=V|START=930|", std::string(t.data() + 116));
    EXPECT_TRUE(Logged("536 VASK MSG IBM"));
    std::string d = Decoded("zlib", 536);
    EXPECT_TRUE(Has(d, "text=STRATEGY=V|START=930|")) << d;
    EXPECT_TRUE(Has(d, "others=0")) << d;
    EXPECT_STREQ("STRATEGY=V|START=9:30|", g_LastAlgoExt.pszAlgoText);
}

// The tag order test: on a route of flag 0x02 a text naming its type and version 100 in closed
// pairs goes out as 2012; version 99 or an unclosed pair does not.
TEST_F(OrderSendTest, TagOrderMessageForTypeAndVersion100Only)
{
    EXPECT_TRUE(HasAlgoTypeVersion("_TYPE=A|_VERSION=100|"));
    EXPECT_FALSE(HasAlgoTypeVersion("_TYPE=A|_VERSION=99|"));
    EXPECT_FALSE(HasAlgoTypeVersion("_TYPE=A|_VERSION=100"));
    EXPECT_FALSE(HasAlgoTypeVersion("TYPE=A|VERSION=100|"));
    EXPECT_FALSE(HasAlgoTypeVersion(""));

    g_SessionState.nSessionTime = 93012;
    tdOrderFormRec f = Form("ALGX");
    tdOrderExtRec e = AlgoExt("_TYPE=A|_VERSION=100|EFFTIME=Now|EXPTIME=Close|STRATEGY=W|");
    ASSERT_EQ(0, Send(&f, &e));
    EXPECT_EQ("2012", Types("zlib", 2012));
    std::string d = Decoded("zlib", 2012);
    for (const char* item : {"tag._TYPE=A", "tag._VERSION=100", "tag.STRATEGY=W", "BigTradeRec=<1,800>",
                             "rec.route=ALGX", "rec.symbol=IBM", "rec.astart=930", "rec.aend=1600",
                             "rec.strategy=87", "rec.atflags=0x06", "rec.others=0"})
        EXPECT_TRUE(Has(d, item)) << item << " in " << d;

    const char* others[] = {"_TYPE=A|_VERSION=99|", "_TYPE=A|_VERSION=100"};
    for (const char* psz : others) {
        SCOPED_TRACE(psz);
        tdOrderFormRec g = Form("ALGX");
        tdOrderExtRec x = AlgoExt(psz);
        ASSERT_EQ(0, Send(&g, &x));
        EXPECT_EQ("536,533", Types("zlib", 533));
    }

    // The times the tag order's record takes from its text.
    tdBigTradeRec b;
    memset(&b, 0, sizeof b);
    b.nAlgoInt = 5;
    b.bAlgoMode = 10;
    ApplyAlgoTimesToTradeRec(&b, "EFFTIME=Now|EXPTIME=Close|STRATEGY=W|");
    EXPECT_EQ(930, b.nAlgoStart);
    EXPECT_EQ(1600, b.nAlgoEnd);
    EXPECT_EQ(BIG_ALGO_STARTS_NOW | BIG_ALGO_ENDS_AT_CLOSE, b.bAlgoTimeFlags);
    EXPECT_EQ('W', b.bStrategy);
    EXPECT_EQ(0, b.nAlgoInt);
    EXPECT_EQ(0, b.bAlgoMode);
    ApplyAlgoTimesToTradeRec(&b, "EFFECTIVETIME=09:45|EXPIRETIME=11:30|");
    EXPECT_EQ(945, b.nAlgoStart);
    EXPECT_EQ(1130, b.nAlgoEnd);
    EXPECT_EQ(0, b.bAlgoTimeFlags);
    ApplyAlgoTimesToTradeRec(&b, "EFFTIME=10:00|EXPTIME=45|DURATION=1|");
    EXPECT_EQ(1000, b.nAlgoStart);
    EXPECT_EQ(45, b.nAlgoEnd);
    EXPECT_EQ(BIG_ALGO_DURATION, b.bAlgoTimeFlags);
}

// Routes of flag 0x40 take the algorithm order records: 1478 new, 1483 replace, with the grant or
// the route's own bit; without either nothing goes out and the call gives 0.
TEST_F(OrderSendTest, AlgorithmOrderRecordsOnTheirRoutes)
{
    const char* pszText = "_TYPE=B|_VERSION=100|";
    tdOrderFormRec f = Form("REC41");
    tdOrderExtRec e = AlgoExt(pszText);
    ASSERT_EQ(0, Send(&f, &e));
    std::string m = Body("zlib", 1478);
    ASSERT_EQ(821u + strlen(pszText), m.size());
    tdAlgoOrderMsg h = As<tdAlgoOrderMsg>(m);
    EXPECT_EQ(2u, h.n2);
    EXPECT_EQ(9u, h.n9);
    EXPECT_EQ(3u, h.n3);
    EXPECT_EQ(800, h.wRecLen);
    EXPECT_EQ(strlen(pszText) + 1, h.wTextLen);
    EXPECT_STREQ("REC41", h.Big.Trade.szRoute);
    EXPECT_EQ(std::string(pszText), std::string(m.data() + 816));
    EXPECT_EQ(std::string(4, '\0'), m.substr(m.size() - 4));
    std::string d = Decoded("zlib", 1478);
    for (const char* item : {"head=2,9,3", "reclen=800", "tail=5", "route=REC41", "others=0"})
        EXPECT_TRUE(Has(d, item)) << item << " in " << d;

    tdOrderFormRec g = Form("REC40");
    tdOrderExtRec x = AlgoExt(pszText);
    EXPECT_EQ(0, Send(&g, &x));
    EXPECT_EQ(0, m_nQueued);
    EXPECT_TRUE(Logged("nothing sent"));

    g_uLoginKeptBits = 1u << 30;
    EXPECT_EQ(-1, Send(&g, &x, nullptr, true, "0000888-01", 100));   // the store lacks the order
    EXPECT_EQ("1483", Types("zlib", 1483));
}

// Slot 10 or 9: the account's slot in the record store.
TEST_F(OrderSendTest, EachAccountsOrdersLeaveOnItsSlot)
{
    SetRoute(8, "NSDQ", 0);
    KDF_ACCOUNT_REC a = {};
    int nId = g_Kdf.GetAccountId("ACC9", nullptr, false);
    ASSERT_GT(nId, 0);
    ASSERT_GT(g_Kdf.GetAccountRec(nId, &a), 0);
    tdRouteEntry r = g_aRoutes[8];
    ASSERT_GE(g_Kdf.AddRoute(nId, &r), 0);
    tdOrderFormRec f = Form("NSDQ");
    strcpy(f.szAccount, "ACC9");
    ASSERT_EQ(0, Send(&f));
    tdBigTradeRec b = Sent533("plain");
    EXPECT_STREQ("ACC9", b.Trade.szAccount);
    EXPECT_EQ(0, m_pPeer->Number("count zlib 533"));
}

// Refusals the trader sees: a box each, -1, nothing queued.
TEST_F(OrderSendTest, RefusalsShowTheirBoxAndSendNothing)
{
    struct Case {
        const char* pszName;
        std::function<void(tdOrderFormRec&)> prepare;
        const char* pszBox;
        bool bCancel;
    } cases[] = {
        {"invalid symbol", [](tdOrderFormRec&) { s_facts["IBM"].bInvalid = true; }, "Error|IBM is not a valid symbol.", false},
        {"unknown account", [](tdOrderFormRec& f) { strcpy(f.szAccount, "NOSUCH"); strcpy(f.szRoute, "ARCA"); },
         "Warning|Error with Account/Send Order error", false},
        {"account without the route", [](tdOrderFormRec& f) { strcpy(f.szAccount, "ACC9"); },
         "Warning|Invalid route!/Send Order error", false},
        {"stage route", [](tdOrderFormRec& f) { strcpy(f.szRoute, "STG"); f.bStageFlags = FORM_STAGE_STAGED; },
         "Warning|Cannot use a stage  route for this order/Stage Order error", false},
        {"OMS child error", [](tdOrderFormRec& f) {
             f.nWorkOrderId = 12; g_nOmsMode = 2; },
         "Warning|ORDER CANCELLED - OMS Child Error:/Parent order 12 not found!", false},
        {"OMS question cancelled", [](tdOrderFormRec& f) {
             f.nWorkOrderId = 12; g_nOmsMode = 2; OmsParent(12, 500, "10.00"); },
         "Warning|Price of $10.50 is above parent limit price of $10.00!/Continue with order?", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        s_facts.clear();
        s_boxes.clear();
        g_nOmsMode = 0;
        DestroyOmsSession();
        tdOrderFormRec f = Form();
        c.prepare(f);
        if (c.bCancel)
            s_answers.push_back(false);
        EXPECT_EQ(-1, Send(&f));
        EXPECT_EQ(0, m_nQueued);
        ASSERT_EQ(1u, s_boxes.size());
        EXPECT_EQ(c.pszBox, s_boxes[0]);
    }
    // The question answered OK sends.
    tdOrderFormRec f = Form();
    f.nWorkOrderId = 12;
    g_nOmsMode = 2;
    OmsParent(12, 500, "10.00");
    EXPECT_EQ(0, Send(&f));
    EXPECT_EQ(12u, Sent533().Trade.nParentId);
}

// The last guard: a form whose shares are not above 0 as the 32-bit field reads them, or whose
// price is not a number, is refused by the send itself: -1, nothing queued, no box, one log line
// naming the path; a good order after them is the first the peer receives.
TEST_F(OrderSendTest, TheSendRefusesShareCountsAndPricesNoOrderCarries)
{
    struct Case {
        const char* pszName;
        int32_t nShares;
        float fPrice;
        float fStop;
        const char* pszLine;
    } cases[] = {
        {"0 shares", 0, 10.5f, 0, "Order not sent (SendOrder): shares 0 are not a quantity above 0"},
        {"-1 shares", -1, 10.5f, 0, "Order not sent (SendOrder): shares -1 are not a quantity above 0"},
        {"INT_MIN shares", INT32_MIN, 10.5f, 0, "Order not sent (SendOrder): shares -2147483648 are not a quantity above 0"},
        {"NaN price", 100, NAN, 0, "Order not sent (SendOrder): the price is not a number"},
        {"infinite stop", 100, 10.5f, INFINITY, "Order not sent (SendOrder): the price is not a number"},
    };
    Flush();
    m_pPeer->Do("fclear zlib");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        LogLines().clear();
        s_boxes.clear();
        tdOrderFormRec f = Form();
        f.nShares = c.nShares;
        f.fPrice = c.fPrice;
        f.fStopPrice = c.fStop;
        int nOut = g_ConPort[CON_CLS].Stats.nMsgsOut;
        EXPECT_EQ(-1, SendOrder(&f, nullptr, 0, nullptr, m_hWnd, false));
        EXPECT_EQ(0, g_ConPort[CON_CLS].OutBuffer.nPending + g_ConPort[CON_MONITOR].OutBuffer.nPending);
        EXPECT_EQ(nOut, g_ConPort[CON_CLS].Stats.nMsgsOut);
        int nLines = 0;
        for (const std::string& l : LogLines())
            nLines += l.find("Order not sent (") != std::string::npos;
        EXPECT_EQ(1, nLines);
        EXPECT_TRUE(Logged(c.pszLine));
        EXPECT_TRUE(s_boxes.empty());
    }
    // The algorithm text and record sends and the tag message refuse the same.
    tdBigTradeRec big = {};
    strcpy(big.Trade.szSymbol, "IBM");
    big.Trade.nShares = 0xFFFFFF9Cu;   // -100 as the server reads it
    EXPECT_EQ(-1, SendAlgoOrderNew(&big, "X=1|", "ACC1"));
    EXPECT_TRUE(Logged("Order not sent (message 1478): shares -100 are not a quantity above 0"));
    EXPECT_EQ(-1, SendAlgoTextMsg("X=1|", "IBM", 0, "ACC1"));
    EXPECT_TRUE(Logged("Order not sent (message 536): shares 0 are not a quantity above 0"));
    // The marker order is the first the peer's slot receives.
    tdOrderFormRec g = Form();
    g.nShares = 77;
    ASSERT_EQ(0, SendOrder(&g, nullptr, 0, nullptr, nullptr, false));
    tdBigTradeRec b = Sent533();
    EXPECT_EQ(77u, b.Trade.nShares);
    EXPECT_EQ(1, m_pPeer->Number("count zlib 533"));
}

// Refusals only logged: a ticket's route missing from the table or from the trade-in list; a
// tag text that does not parse (nothing goes out, the locate neither); a message the slot refuses.
TEST_F(OrderSendTest, LoggedRefusalsAndRefusedSends)
{
    tdOrderFormRec f = Form("NOPE");
    EXPECT_EQ(-1, Send(&f, nullptr, m_hWnd));
    EXPECT_EQ(0, m_nQueued);
    EXPECT_TRUE(Logged("SendOrder: Invalid route."));

    tdRouteEntry list[1];
    memset(list, 0, sizeof list);
    strcpy(list[0].szName, "ARCA");
    SetLevel2TicketState(m_hWnd, "ACC9", list, 1, "L2CODE");
    tdOrderFormRec g = Form("NSDQ");
    EXPECT_EQ(-1, Send(&g, nullptr, m_hWnd));
    EXPECT_EQ(0, m_nQueued);
    EXPECT_TRUE(Logged("SendOrder: Invalid route for TradeinAcct"));
    EXPECT_TRUE(s_boxes.empty());

    // The trade-in account and the window's code text go out; the order leaves on its slot.
    tdOrderFormRec t = Form("ARCA");
    ASSERT_EQ(0, Send(&t, nullptr, m_hWnd));
    EXPECT_STREQ("ACC9", t.szAccount);
    tdBigTradeRec b = Sent533("plain");
    EXPECT_STREQ("ACC9", b.Trade.szAccount);
    EXPECT_STREQ("L2CODE", b.szMmOrderId);
    SetLevel2TicketState(nullptr, nullptr, nullptr, 0, nullptr);

    g_Host.nInstallType = 3;
    tdOrderFormRec h = Form("ALGX");
    h.bTicketFlags = FORM_TICKET_LOCATE_OK;
    tdOrderExtRec e = AlgoExt("_TYPE=A|_VERSION=100|BAD|");
    EXPECT_EQ(-1, Send(&h, &e));
    EXPECT_EQ(0, m_nQueued);
    ASSERT_EQ(1u, s_boxes.size());
    EXPECT_NE(s_boxes[0].find("/Please correct and resubmit order."), std::string::npos) << s_boxes[0];
    g_Host.nInstallType = 1;

    // A text too long for the slot's block: the 536 is refused, logged, and no 533 follows.
    std::string big = "STRATEGY=V|X=" + std::string(70000, 'x') + "|";
    tdOrderFormRec v = Form("VASK");
    tdOrderExtRec x = AlgoExt(big.c_str());
    EXPECT_EQ(-1, Send(&v, &x));
    EXPECT_EQ(0, m_nQueued);
    EXPECT_TRUE(Logged("536"));
}

// The order server's answer to a new order lands in the record store; a replace of that order
// then finds it there, logs it and gives 0.
TEST_F(OrderSendTest, AReplaceOfAnAnsweredOrderFindsItInTheStore)
{
    static const OrderHost kStoreHost = {NotifyToStore, nullptr, nullptr};
    SetOrderHost(&kStoreHost);
    // The login account trades on the monitor slot here.
    AddAccount("ACC1", CON_MONITOR);
    std::string before = m_pPeer->Do("order plain answer533 on");
    ASSERT_EQ(before.rfind("OK", 0), 0u) << before;
    tdOrderFormRec f = Form();
    ASSERT_EQ(0, Send(&f));
    std::string orderNo;
    ASSERT_TRUE(PollUntil([&] {
        std::string a = m_pPeer->Do("order plain answer533 on");
        size_t at = a.rfind(',');
        if (a.size() > before.size())
            orderNo = a.substr(at == std::string::npos ? 3 : at + 1);
        return !orderNo.empty();
    }, 30000));
    m_pPeer->Do("order plain answer533 off");
    ASSERT_TRUE(PollUntil([&] { return g_Kdf.FindOrderId(orderNo.c_str()) > 0; }, 30000)) << orderNo;
    tdOrderFormRec r = Form();
    r.fPrice = 10.75f;
    EXPECT_EQ(0, Send(&r, nullptr, nullptr, true, orderNo.c_str(), 100));
    tdBigTradeRec b = Sent533("plain");
    EXPECT_EQ(orderNo, b.Trade.szOrderNo);
    EXPECT_EQ(10.75f, b.Trade.fPrice);
    EXPECT_TRUE(Logged("Current Order: Order#= " + orderNo)) << orderNo;
    EXPECT_TRUE(Logged("CanRep Order:  Order#= " + orderNo + ", Symbol=IBM, Shares=100, PendingShares=100, Route=ARCA, Type=2"));
}

// The trading link is cut (a reset) right after the server took an order, before any answer:
// the trader is told once; after the links are dialled again the server's account of the order
// lands in the store once, with its number and state, and the program sends it no second time.
TEST_F(OrderSendTest, AnOrderInFlightAtATradingLinkResetShowsOnceAfterConnect)
{
    static const OrderHost kStoreHost = {NotifyToStore, nullptr, nullptr};
    SetOrderHost(&kStoreHost);
    struct Session {
        Session()
        {
            ResetTradingLinkLossNotice();
            g_bLoggedIn = true;
            while (MsgQueueGet(&g_SysMsgQueue)) {
            }
        }
        ~Session()
        {
            g_bLoggedIn = false;
            ResetTradingLinkLossNotice();
        }
    } session;
    std::string held = m_pPeer->Do("order zlib reset533 on");
    ASSERT_EQ(held.rfind("OK", 0), 0u) << held;
    const int nOrdersBefore = g_Kdf.GetOrderCount();
    tdOrderFormRec f = Form();
    ASSERT_EQ(0, Send(&f));
    ASSERT_TRUE(PollUntil([] { return !g_ConPort[CON_CLS].bConnected; }, 30000)) << "the link was not cut";
    std::vector<std::string> texts;
    ASSERT_TRUE(PollUntil([&] {
        while (const char* m = MsgQueueGet(&g_SysMsgQueue))
            texts.emplace_back(m + 4);
        return !texts.empty();
    }, 30000));
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ(0u, texts[0].rfind("Trading link lost at ", 0)) << texts[0];
    EXPECT_EQ(nOrdersBefore, g_Kdf.GetOrderCount()) << "no answer came before the cut";

    // Connect: the trading links are dialled again and the account logs in; the server tells
    // its orders, among them the one it took at the cut (in its replay of the account's day).
    ResetTradingLinkLossNotice();
    ConnectPeerSlot(m_pPeer, CON_MONITOR, "plain", false);
    ConnectPeerSlot(m_pPeer, CON_CLS, "zlib", true);
    AddAccount("ACC1", CON_CLS);
    // The server tells orders on the monitor link (slot 9), whichever link they were sent on.
    std::string orderNo = m_pPeer->Do("order plain replay533");
    ASSERT_EQ(0u, orderNo.rfind("OK ", 0)) << orderNo << "; slot 10 connected " << g_ConPort[CON_CLS].bConnected
                                            << " hold " << g_ConPort[CON_CLS].bHold << ", slot 9 connected "
                                            << g_ConPort[CON_MONITOR].bConnected;
    ASSERT_GT(orderNo.size(), 3u) << "the server did not take the order";
    orderNo = orderNo.substr(3);
    ASSERT_EQ(std::string::npos, orderNo.find(',')) << orderNo;
    // The 853 and then the 537 that names the order: once the second is in, both are read.
    ASSERT_TRUE(PollUntil([&] { return g_Kdf.FindOrderId(orderNo.c_str()) > 0; }, 30000))
        << orderNo << " count " << g_Kdf.GetOrderCount() << " before " << nOrdersBefore;
    EXPECT_TRUE(PollUntil([&] {
        const char* psz = g_Kdf.GetAlgoData(orderNo.c_str());
        return psz && *psz;
    }, 30000)) << orderNo;
    EXPECT_EQ(nOrdersBefore + 1, g_Kdf.GetOrderCount()) << "the order shows once";
    KDF_ORDER_REC r = {};
    ASSERT_GT(g_Kdf.GetOrderRec(g_Kdf.FindOrderId(orderNo.c_str()), &r), 0);
    EXPECT_STREQ(orderNo.c_str(), r.szOrderNo);
    EXPECT_EQ(100, r.nShares);
    EXPECT_EQ(0, r.nStatusCode) << "the server's state: confirmed";
    EXPECT_EQ("OK 0", m_pPeer->Do("order zlib sentcount 533")) << "the order went out a second time";
    while (MsgQueueGet(&g_SysMsgQueue)) {
    }
}
