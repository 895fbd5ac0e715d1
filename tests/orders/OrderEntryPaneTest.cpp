// The order entry pane in a real window under a test parent that plays the option analysis
// window (it configures the pane on 1284 and counts what the pane hands it), logged in to the
// server peer: the routes come as the peer's routes file, the orders leave on the account's slot
// and are read back as the peer decodes them. Boxes are answered by a watcher and their texts
// kept.
#include "orders/OrdersFixture.h"

#include <commctrl.h>
#include <stdio.h>

#include <deque>
#include <map>

#include "defaults/TradeDefaults.h"
#include "defaults/WindowPrefs.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/AccountDb.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkDispatch.h"
#include "links/LinkNeighbours.h"
#include "links/PeerLink.h"
#include "links/Routes.h"
#include "orders/OrderConfirm.h"
#include "orders/OrderEntryPane.h"
#include "orders/OrderSend.h"
#include "orders/OrderTickets.h"
#include "toolkit/HistoryCombo.h"
#include "toolkit/MsgBox.h"
#include "toolkit/TextFit.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

using namespace kdtest;

namespace {

// ---- boxes: answered and read ----
std::deque<bool> s_answers;          // true: OK / Yes; empty: OK
std::vector<std::string> s_boxes;    // "caption|text" of each, in order

// A missing control gives an empty string, which lets AnswerBox try one box layout after another.
std::string ItemText(HWND h, int nId) { return GetDlgItem(h, nId) ? Text(GetDlgItem(h, nId)) : std::string(); }

// Each box once: its caption and lines kept, then the next answer given (Yes/OK when none is
// queued).
BOOL CALLBACK AnswerBox(HWND hWnd, LPARAM)
{
    // A box is recognised by its OK or Yes button. The enabled test passes over a window that is
    // disabled while another box is open above it.
    bool bBox = IsWindowVisible(hWnd) && IsWindowEnabled(hWnd) && (GetDlgItem(hWnd, IDOK) || GetDlgItem(hWnd, IDYES));
    if (!bBox || GetPropA(hWnd, "KdAnswered"))
        return TRUE;
    // The three kinds of box keep their text in different controls. The two kinds with two lines
    // are joined by "/", which is why expected texts in the tests contain a slash where the box
    // shows a new line.
    std::string text = ItemText(hWnd, 0xFFFF);
    if (text.empty() && GetDlgItem(hWnd, IDC_SYSMSG_LINE1))
        text = ItemText(hWnd, IDC_SYSMSG_LINE1) + "/" + ItemText(hWnd, IDC_SYSMSG_LINE2);
    if (text.empty() && GetDlgItem(hWnd, IDC_SHORT_LINE1))
        text = ItemText(hWnd, IDC_SHORT_LINE1) + "/" + ItemText(hWnd, IDC_SHORT_LINE2);
    s_boxes.push_back(Text(hWnd) + "|" + text);
    bool bOk = true;
    if (!s_answers.empty()) {
        bOk = s_answers.front();
        s_answers.pop_front();
    }
    // The timer can fire again before the box has handled its posted answer. Without this mark the
    // same box would be recorded twice and would use up the answer meant for the next one.
    SetPropA(hWnd, "KdAnswered", reinterpret_cast<HANDLE>(1));
    // A Yes/No box has no Cancel: IDNO is its refusal.
    UINT uNo = GetDlgItem(hWnd, IDNO) ? IDNO : IDCANCEL;
    UINT uYes = GetDlgItem(hWnd, IDYES) ? IDYES : IDOK;
    // Posted, not sent: the enumeration finishes first and the box's own message loop then takes
    // the answer as if its button had been pressed.
    PostMessageA(hWnd, WM_COMMAND, bOk ? uYes : uNo, 0);
    return TRUE;
}

// A modal box runs its own message loop, and that loop dispatches this timer. So boxes are
// answered while the SendMessage that opened them, such as the one in Press, has not yet returned.
VOID CALLBACK WatchBoxes(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), AnswerBox, 0); }

// Caption and text must both match exactly, but the position in the list doesn't count. Tests that
// need "this box and no other" also check the size of s_boxes.
bool SawBox(const std::string& caption, const std::string& text)
{
    for (const std::string& b : s_boxes)
        if (b == caption + "|" + text)
            return true;
    return false;
}

// ---- the parent: the option analysis window's side of the pane ----
struct ParentSeen {
    // Filled in by the pane's own announcement. OpenPane copies the pointer to the fixture, and
    // ClosePane deletes the object.
    COrderEntry* pPane = nullptr;
    int nConfirms = 0;
    int nMoves = 0;
    WPARAM rbutton = 0;
    TradeDefaults* pDefaults = nullptr;
    int nEarlySymbol = 0;   // a symbol the parent asks for as soon as the pane announces itself
};
// Kept outside the fixture because the window procedure is a free function; SetUp puts it back to
// its defaults for each test.
ParentSeen s_parent;

LRESULT CALLBACK ParentProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_COMMAND) {
        switch (LOWORD(wParam)) {
        case OE_NOTIFY_CREATED:
            // The commands below are given from inside the announcement, so they reach the pane
            // while its CreateWindowExA call is still running. pDefaults must therefore be set
            // before the pane is created.
            s_parent.pPane = reinterpret_cast<COrderEntry*>(lParam);
            s_parent.pPane->OnTicketCommand(OE_CMD_COLOR, 0, RGB(230, 230, 230));
            s_parent.pPane->OnTicketCommand(OE_CMD_DEFAULTS, 3, reinterpret_cast<intptr_t>(s_parent.pDefaults));
            // Price kind 1 asks for the bid along with the symbol.
            if (s_parent.nEarlySymbol)
                s_parent.pPane->OnTicketCommand(OE_CMD_SYMBOL, 1, s_parent.nEarlySymbol);
            return 0;
        case OE_NOTIFY_CONFIRM:
            ++s_parent.nConfirms;
            return 0;
        case OE_NOTIFY_MOVED:
            ++s_parent.nMoves;
            return 0;
        default:
            break;
        }
    }
    if (uMsg == WM_RBUTTONDOWN)
        s_parent.rbutton = wParam;
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Stores one ChamCode for an account, packed as a code record in the payload of a route record.
// The group is split over two bytes, low byte first: group 3 gives 3 and 0, group 0x0107 would
// give 7 and 1. Value 0 carries the group's caption, such as "Capacity", and other values are the
// entries to choose from.
void AddCode(int nAccountId, int nGroup, int nValue, const char* pszText, int nFlags = 0)
{
    KDF_ROUTE_REC rec;
    memset(&rec, 0, sizeof rec);
    rec.nAccountId = nAccountId;
    tdDbCodeRec c;
    memset(&c, 0, sizeof c);
    c.bCodeType = static_cast<uint8_t>(nGroup);
    c.b1 = static_cast<uint8_t>(nGroup >> 8);
    c.wCodeNumber = static_cast<uint16_t>(nValue);
    c.bFlags = static_cast<uint8_t>(nFlags);
    snprintf(c.szName, sizeof c.szName, "%s", pszText);
    memcpy(rec.abPayload, &c, sizeof c);
    ASSERT_GE(g_Kdf.AddRouteRec(nAccountId, &rec), 0);
}

// What SetUp writes into the quote tables for one symbol. Kind, exchange and region decide which
// routes the pane offers; bid, ask and last feed the price field and the limit check.
struct SymbolFacts {
    const char* pszName;
    int nKind;        // product kind
    int nExchange;
    char cRegion;
    float fBid, fAsk, fLast;
};
// The tests' expected numbers rest on these quotes: IBMOPT's bid of 1.2 appears as "1.20", and
// IBMOPT2's ask of 5.0 is the base of the limit range test.
const SymbolFacts kSymbols[] = {
    {"IBMOPT", PRODUCTTYPE_OPTION, 12, 0, 1.2f, 1.3f, 1.25f},
    {"IBMOPT2", PRODUCTTYPE_OPTION, 12, 0, 4.9f, 5.0f, 4.95f},
    {"ESFUT", PRODUCTTYPE_FUTURE, 17, 'k', 10.0f, 10.5f, 10.25f},
    {"CLFUT", PRODUCTTYPE_FUTURE, 16, 0, 70.0f, 70.5f, 70.25f},
    {"IBM", PRODUCTTYPE_EQUITY, 1, 0, 160.0f, 160.5f, 160.25f},
};

// The global route table as it was before the test; TearDown copies it back.
tdRouteEntry s_savedRoutes[MAX_ROUTES];

// The program's account list as the account selector reads it: the login account and ACC2.
const char* const kAccounts[] = {"ACC1", "ACC2"};
int AccountCount() { return 2; }
// Reads one account for the selector. An index outside 0 and 1 returns false and leaves the
// outputs untouched; the names handed out are literals, so the pointers stay valid.
bool AccountEntry(int n, const char** ppszName, unsigned char* pbActive, unsigned char* pbFlags)
{
    if (n < 0 || n >= 2)
        return false;
    *ppszName = kAccounts[n];
    *pbActive = 1;
    *pbFlags = 1;
    return true;
}
bool EveryAccountTradable(const char*, bool) { return true; }
void NoEvent(int, const char*, const void*, int) {}

} // namespace

// Gives each test a logged-in account on a live peer connection, with routes, ChamCodes, quotes
// and trade defaults in place. A test then calls OpenPane, fills the ticket with Show, Pick and
// Set, clicks with Press and reads the result with SentOrder. Boxes that open on the way are
// answered by the timer, so no step waits for a person.
class OrderEntryPaneTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        s_answers.clear();
        s_boxes.clear();
        s_parent = ParentSeen();
        m_nSavedConfirm = OrderConfirmMode;
        // With confirmations off a pressed button sends at once, which most tests rely on; those
        // about confirming set the mode themselves.
        OrderConfirmMode = kOrderConfirmOff;
        HINSTANCE hInst = GetModuleHandleA(nullptr);
        g_Host.hInstance = hInst;
        g_Host.nInstallType = 2;
        vwInitViews(hInst);
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&icc);
        RegisterHistoryComboBox(hInst);
        ASSERT_TRUE(RegisterOrderEntryPaneClass(hInst));
        // The symbol table outlives a test, so it is built just once and later tests reuse it.
        if (!QBuf) {
            ASSERT_EQ(0, InitSymbolTable());
        }
        g_bMuteRegistration = true;
        memcpy(s_savedRoutes, g_aRoutes, sizeof g_aRoutes);
        StartLinkLayer();
        // Without a peer the test is skipped here. TearDown still runs, and the null m_pPeer tells
        // it that no connection was started.
        if (PeerPort("plain") == 0)
            GTEST_SKIP() << "the server peer is not running";
        m_pPeer = new PeerControl();
        ASSERT_TRUE(PeerAnswersEverywhere(*m_pPeer));
        m_pPeer->Do("answer plain off");
        // Taken before the slot connects, so that the wait below needs a new connection and isn't
        // satisfied by one from an earlier test.
        int nBefore = m_pPeer->Number("accepted plain");
        ConfigureSlot(CON_MONITOR, PeerPort("plain"), false, CON_SEC_NONE);
        // Both ends have to agree: first this side reports the slot connected, then the peer's
        // count of accepted connections has risen.
        ASSERT_TRUE(PollUntil([] { return g_ConPort[CON_MONITOR].bConnected != 0; }));
        ASSERT_TRUE(PollUntil([&] { return m_pPeer->Number("accepted plain") > nBefore; }));
        ASSERT_TRUE(m_pPeer->Ok("wait plain"));
        // The login account, trading on the peer's slot.
        AddTradingAccount("ACC1", &m_nAccount);
        ASSERT_GT(m_nAccount, 0);
        // The routes file: the routes become the login account's in the store.
        ASSERT_TRUE(m_pPeer->Ok("order plain file 1003 6100 orderentry_routes.txt"));
        tdRouteEntry e;
        // Asking for index 8 waits until at least nine route records are in the store, so a test
        // doesn't start on a half-loaded list. The record read into e is not used.
        ASSERT_TRUE(PollUntil([&] { return g_Kdf.GetRoute(m_nAccount, &e, 8) >= 0; }, 60000))
            << "the routes file did not reach the store";
        // ChamCodes reach the store only through the frame's message handler: added here.
        AddCode(m_nAccount, 3, 0, "Capacity");
        AddCode(m_nAccount, 3, 1, "Agency");
        AddCode(m_nAccount, 3, 2, "Principal", DBCODE_DEFAULT);
        AddCode(m_nAccount, 7, 0, "Clearing");
        AddCode(m_nAccount, 7, 5, "FirmA");
        for (const SymbolFacts& s : kSymbols) {
            char sz[32];
            snprintf(sz, sizeof sz, "%s", s.pszName);
            // Index 0 means "no symbol" to the pane, so a usable subscription has to be above
            // zero.
            int n = SubscribeSymbol(sz);
            ASSERT_GT(n, 0);
            tdQBufRec& q = QBuf[n];
            q.fBid = s.fBid;
            q.fAsk = s.fAsk;
            q.fLast = s.fLast;
            q.uiFormat = 0x200;   // two decimals
            q.cExchange = static_cast<char>(s.nExchange);
            q.cRegion = s.cRegion;
            QExt[n].eProductType = s.nKind;
            m_index[s.pszName] = n;
        }
        TradeDefaultsInit(&m_defaults);
        m_defaults.Flat.nVersion = kTradeDefaultsVersion;
        m_defaults.Flat.wReserve = 1;
        m_defaults.nMarkets = 2;
        // calloc leaves at zero whatever the loop below doesn't set.
        m_defaults.pMarkets = static_cast<tdMarketDefaultsRec*>(calloc(2, sizeof(tdMarketDefaultsRec)));
        // Both markets get the same sizes. The default 10 is what the size returns to after an
        // order, the maximum 5000 is what refuses 6000 shares, and the increment 100 turns 150
        // into 200 on a rounded step up.
        for (int i = 0; i < 2; ++i) {
            m_defaults.pMarkets[i].bMarker = 10;
            m_defaults.pMarkets[i].SizeDefNum = 10;
            m_defaults.pMarkets[i].SizeMaxNum = 5000;
            m_defaults.pMarkets[i].SizeIncNum = 100;
        }
        // A timer without a window gets its id from the system, so the returned value is kept for
        // KillTimer. At 40 ms a box is answered soon after it opens.
        m_uTimer = SetTimer(nullptr, 0, 40, WatchBoxes);
    }
    void TearDown() override
    {
        // The pane goes first, while the defaults, the host callbacks and the peer connection it
        // was given still exist.
        ClosePane();
        KillTimer(nullptr, m_uTimer);
        OrderConfirmMode = m_nSavedConfirm;
        g_nAccountSelectorRight = 0;
        g_Host.pfnAccountCount = nullptr;
        g_Host.pfnAccountEntry = nullptr;
        g_Host.nInstallType = 0;
        g_bMuteRegistration = false;
        TradeDefaultsFree(&m_defaults);
        if (m_pPeer) {
            // The slot is stopped before the saved routes are copied back over the table.
            StopSlot(CON_MONITOR);
            memcpy(g_aRoutes, s_savedRoutes, sizeof g_aRoutes);
            delete m_pPeer;
        }
        OrdersTest::TearDown();
    }

    // An account of the store that trades on the peer's slot.
    static void AddTradingAccount(const char* pszName, int* pnId)
    {
        *pnId = g_Kdf.GetAccountId(pszName, "DOM1", true);
        // A failed ASSERT leaves just this function and not the test, so the callers check the id
        // again.
        ASSERT_GT(*pnId, 0);
        KDF_ACCOUNT_REC a = {};
        ASSERT_GT(g_Kdf.GetAccountRec(*pnId, &a), 0);
        // The slot is entered twice, here in the stored account record and below in the account
        // list, both pointing to the peer's connection.
        a.nTradingSlot = CON_MONITOR;
        ASSERT_GE(g_Kdf.SetAccountRec(*pnId, &a), 0);
        AddDbAccount(pszName, CON_MONITOR);
    }
    // Creates the parent and then the pane as its child. The pane object is not returned by any
    // call here: it arrives through the parent's OE_NOTIFY_CREATED message.
    void OpenPane()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = ParentProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "OrderEntryTestParent";
        // From the second test on the class already exists and this call fails, which does no
        // harm, so the result isn't checked.
        RegisterClassA(&wc);
        // Has to come before the windows are created, since ParentProc hands the pointer to the
        // pane during its creation.
        s_parent.pDefaults = &m_defaults;
        m_hParent = CreateWindowExA(0, "OrderEntryTestParent", "Option Analysis", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    20, 20, 860, 260, nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_TRUE(m_hParent);
        m_hPane = CreateWindowExA(0, ORDER_ENTRY_CLASS, "OrdEntry", WS_CHILD | WS_VISIBLE, 0, 120, 840, 105, m_hParent,
                                  reinterpret_cast<HMENU>(7700), wc.hInstance, nullptr);
        ASSERT_TRUE(m_hPane);
        // Holds right after CreateWindowExA, which shows that the pane announces itself during
        // creation and not through a posted message.
        ASSERT_TRUE(s_parent.pPane);
        m_pPane = s_parent.pPane;
    }
    // Tears the pane down by command, deletes its object and then destroys the parent, which takes
    // the child window with it. The pointers are cleared, so a second call does nothing.
    void ClosePane()
    {
        if (m_pPane) {
            m_pPane->OnTicketCommand(OE_CMD_TEARDOWN, 0, 0);
            delete m_pPane;
            m_pPane = nullptr;
        }
        if (m_hParent)
            DestroyWindow(m_hParent);
        m_hParent = m_hPane = nullptr;
        s_parent.pPane = nullptr;
    }
    HWND Item(int nId) const { return GetDlgItem(m_hPane, nId); }
    // Hides the fixture's Text for window handles inside this class; it takes a control id of the
    // pane and returns at most 127 characters.
    std::string Text(int nId) const
    {
        char sz[128] = "";
        GetWindowTextA(Item(nId), sz, sizeof sz);
        return sz;
    }
    // Returns the entries in list order, so comparing with an expected vector checks order and
    // duplicates as well as content.
    std::vector<std::string> Entries(int nId) const
    {
        std::vector<std::string> v;
        HWND h = Item(nId);
        int n = static_cast<int>(SendMessageA(h, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char sz[128] = "";
            SendMessageA(h, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(sz));
            v.push_back(sz);
        }
        return v;
    }
    // The name must be one of kSymbols: an unknown one would be added to the map with index 0,
    // which means no symbol.
    void Show(const char* pszSymbol, int nPriceKind = 0)
    {
        m_pPane->OnTicketCommand(OE_CMD_SYMBOL, nPriceKind, m_index[pszSymbol]);
    }
    // Chooses an entry as a user would. CB_SETCURSEL sends no notification to the parent window,
    // so the CBN_SELENDOK that the pane acts on is sent by hand. The -1 starts the search at the
    // top of the list.
    void Pick(int nBox, const char* pszText)
    {
        int n = static_cast<int>(SendMessageA(Item(nBox), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                              reinterpret_cast<LPARAM>(pszText)));
        ASSERT_GE(n, 0) << pszText;
        SendMessageA(Item(nBox), CB_SETCURSEL, n, 0);
        SendMessageA(m_hPane, WM_COMMAND, MAKEWPARAM(nBox, CBN_SELENDOK), reinterpret_cast<LPARAM>(Item(nBox)));
    }
    // Writes the text without moving the focus, so the clean-up done on EN_KILLFOCUS doesn't run
    // and the pane meets the text exactly as given.
    void Set(int nId, const char* pszText) { SetWindowTextA(Item(nId), pszText); }
    // Sends the notification an up-down control would send, without moving the control itself. The
    // pane takes a delta of 0 as up and 1 as down.
    void Spin(int nSpin, bool bUp)
    {
        NMUPDOWN nm = {};
        nm.hdr.hwndFrom = Item(nSpin);
        nm.hdr.idFrom = static_cast<UINT_PTR>(nSpin);
        nm.hdr.code = UDN_DELTAPOS;
        nm.iDelta = bUp ? 0 : 1;
        SendMessageA(m_hPane, WM_NOTIFY, static_cast<WPARAM>(nSpin), reinterpret_cast<LPARAM>(&nm));
    }
    void Press(int nButton)
    {
        // Noted before the click, so that SentOrder accepts nothing but an order that arrived
        // after it.
        m_nSentBefore = m_pPeer->Number("order plain sentcount 533");
        // Returns when the pane has finished with the click, including any box it opened. The
        // order itself reaches the peer later, which is why SentOrder polls.
        SendMessageA(m_hPane, WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED), reinterpret_cast<LPARAM>(Item(nButton)));
    }
    // The newest order of the peer's slot as it decodes it, wrapped in ';' for Has().
    std::string SentOrder()
    {
        bool bSent = PollUntil([&] { return m_pPeer->Number("order plain sentcount 533") > m_nSentBefore; }, 20000);
        EXPECT_TRUE(bSent) << "no order reached the peer";
        // An order that never arrives was usually refused by a box or a link error, so the boxes
        // and the last twelve log lines are added to the failure.
        if (!bSent) {
            for (const std::string& b : s_boxes)
                ADD_FAILURE() << "box " << b;
            const std::vector<std::string>& log = LogLines();
            for (size_t i = log.size() > 12 ? log.size() - 12 : 0; i < log.size(); ++i)
                ADD_FAILURE() << "log " << log[i];
        }
        std::string a = m_pPeer->Do("order plain sent 533");
        // The reply's first three characters are cut off. The added semicolons let Has match the
        // first and last items like those in the middle.
        return ";" + (a.size() > 3 ? a.substr(3) : a) + ";";
    }
    std::string SentText()
    {
        // Any earlier text satisfies this wait. A test that sends several must first wait for the
        // count to pass the value it noted before the click, or it may read the previous text.
        EXPECT_TRUE(PollUntil([&] { return m_pPeer->Number("order plain sentcount 536") > 0; }, 20000));
        std::string a = m_pPeer->Do("order plain sent 536");
        return ";" + (a.size() > 3 ? a.substr(3) : a) + ";";
    }
    int SentCount() { return m_pPeer->Number("order plain sentcount 533"); }
    // Looks for a whole item between semicolons, so "shares=7" doesn't match "shares=70" and
    // "price=1.2" doesn't match "price=1.25".
    static bool Has(const std::string& decoded, const std::string& item)
    {
        return decoded.find(";" + item + ";") != std::string::npos;
    }

    PeerControl* m_pPeer = nullptr;
    int m_nAccount = 0;
    int m_nSavedConfirm = 0;
    int m_nSentBefore = 0;
    UINT_PTR m_uTimer = 0;
    HWND m_hParent = nullptr, m_hPane = nullptr;
    COrderEntry* m_pPane = nullptr;
    TradeDefaults m_defaults;
    // Symbol name to its index in QBuf, filled by SetUp.
    std::map<std::string, int> m_index;
};

TEST_F(OrderEntryPaneTest, TheClassAndTheControlsAreThePanes)
{
    WNDCLASSA wc = {};
    ASSERT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), ORDER_ENTRY_CLASS, &wc));
    EXPECT_EQ(static_cast<UINT>(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW), wc.style);
    EXPECT_EQ(4, wc.cbWndExtra);
    EXPECT_EQ(reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), wc.hbrBackground);
    OpenPane();
    struct {
        int nId;
        const char* pszClass;
        // Expected class and top left corner of each control, in the pane's client coordinates.
        int x, y;
    } const kControls[] = {
        {IDC_OE_SYMBOL, HISTORY_COMBO_CLASS, 5, 22}, {IDC_OE_ROUTE, "ComboBox", 185, 22},
        {IDC_OE_SIZE, "Edit", 275, 22},             {IDC_OE_SIZE_SPIN, UPDOWN_CLASSA, 341, 22},
        {IDC_OE_PRICE, "Edit", 365, 22},            {IDC_OE_TYPE, "ComboBox", 455, 22},
        {IDC_OE_DISPLAY, "Edit", 545, 22},          {IDC_OE_SUBROUTE, "ComboBox", 5, 66},
        {IDC_OE_BUY_OPEN, "Button", 185, 66},       {IDC_OE_SELL_OPEN, "Button", 365, 66},
        {IDC_OE_PREFMM, "Edit", 455, 66},           {IDC_OE_CHAM4, "ComboBox", 725, 66},
    };
    for (const auto& c : kControls) {
        HWND h = Item(c.nId);
        ASSERT_TRUE(h) << c.nId;
        char sz[64] = "";
        GetClassNameA(h, sz, sizeof sz);
        // Compared without regard to case, as Windows treats class names.
        EXPECT_STRCASEEQ(c.pszClass, sz) << c.nId;
        RECT rc;
        GetWindowRect(h, &rc);
        // Turns the screen rectangle into client coordinates; the 2 stands for the two corner
        // points of the RECT.
        MapWindowPoints(nullptr, m_hPane, reinterpret_cast<POINT*>(&rc), 2);
        EXPECT_EQ(c.x, rc.left) << c.nId;
        EXPECT_EQ(c.y, rc.top) << c.nId;
    }
    EXPECT_EQ("Buy to Close", Text(IDC_OE_BUY_CLOSE));
    EXPECT_EQ("Sell to Open", Text(IDC_OE_SELL_OPEN));
    // ChamCodes, the sub-route and (without the right) the account selector start hidden.
    for (int nId : {IDC_OE_CHAM1, IDC_OE_CHAM2, IDC_OE_CHAM3, IDC_OE_CHAM4, IDC_OE_SUBROUTE, IDC_OE_ACCOUNT})
        EXPECT_FALSE(IsWindowVisible(Item(nId))) << nId;
    // The parent received the pane and configured it: the option window type.
    EXPECT_EQ(3, m_pPane->Defaults().Flat.bWindowType);
    EXPECT_EQ(RGB(230, 230, 230), m_pPane->background);
    // A right click reaches the parent with 260.
    SendMessageA(m_hPane, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
    EXPECT_EQ(static_cast<WPARAM>(OE_RBUTTON_CODE), s_parent.rbutton);
}

TEST_F(OrderEntryPaneTest, EveryCaptionFitsItsControlAndNoButtonCoversAnother)
{
    OpenPane();
    Show("IBMOPT");
    for (const CutText& c : FindCutTexts(m_hPane, nullptr))
        ADD_FAILURE() << "control " << c.nId << " \"" << c.text << "\" needs " << c.nNeed << " pixels, it is " << c.nWidth;
    // The shown controls lie side by side: none covers part of another (Buy to Open beside
    // Sell to Open, the price beside its type).
    std::vector<std::pair<int, RECT>> shown;
    for (HWND h = GetWindow(m_hPane, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        // Hidden controls can't cover anything the user sees, so they are left out of the
        // comparison.
        if (!IsWindowVisible(h)) continue;
        RECT rc;
        GetWindowRect(h, &rc);
        MapWindowPoints(nullptr, m_hPane, reinterpret_cast<POINT*>(&rc), 2);
        shown.push_back({GetDlgCtrlID(h), rc});
    }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            RECT both;
            // IntersectRect reports nothing for rectangles that merely touch, so controls placed
            // edge to edge pass.
            if (IntersectRect(&both, &shown[i].second, &shown[j].second))
                ADD_FAILURE() << "controls " << shown[i].first << " \"" << Text(shown[i].first) << "\" and "
                              << shown[j].first << " \"" << Text(shown[j].first) << "\" overlap";
        }
}

TEST_F(OrderEntryPaneTest, ASymbolBeforeTheSetUpIsShownAtTheSetUp)
{
    // The parent asks for the symbol (at the bid) while the pane announces itself, before its
    // controls exist: the request waits and is shown when they do.
    s_parent.nEarlySymbol = m_index["IBMOPT"];
    OpenPane();
    // The waiting request is cleared once it has been shown, so it can't be applied a second time.
    EXPECT_EQ(0, m_pPane->pendingSymbolIndex);
    EXPECT_EQ(m_index["IBMOPT"], m_pPane->symbolIndex);
    EXPECT_EQ("IBMOPT", Text(IDC_OE_SYMBOL));
    EXPECT_EQ("1.20", Text(IDC_OE_PRICE));
    EXPECT_EQ((std::vector<std::string>{"OPTA", "OPTB", "OPTC"}), Entries(IDC_OE_ROUTE));
}

TEST_F(OrderEntryPaneTest, AnOptionListsItsOptionRoutesOncePerName)
{
    OpenPane();
    Show("IBMOPT", 1);
    EXPECT_EQ("IBMOPT", std::string(m_pPane->symbol));
    EXPECT_EQ("1.20", Text(IDC_OE_PRICE));
    // Flag 0x01 only, each name once; 0x02 without text and 0x40 never.
    EXPECT_EQ((std::vector<std::string>{"OPTA", "OPTB", "OPTC"}), Entries(IDC_OE_ROUTE));
    EXPECT_EQ("OPTA", Text(IDC_OE_ROUTE));
    EXPECT_EQ((std::vector<std::string>{"LMT", "MKT"}), Entries(IDC_OE_TYPE));
    // OPTB's two records are its sub-routes, under the route's caption.
    Pick(IDC_OE_ROUTE, "OPTB");
    EXPECT_EQ((std::vector<std::string>{"FAST", "SLOW"}), Entries(IDC_OE_SUBROUTE));
    EXPECT_TRUE(IsWindowVisible(Item(IDC_OE_SUBROUTE)));
    // Choosing the same route again changes nothing.
    int nRoute = m_pPane->routeIndex;
    Pick(IDC_OE_SUBROUTE, "FAST");
    // Read after the sub-route has been chosen, so the comparison below covers the repeated pick
    // of OPTB and nothing else.
    nRoute = m_pPane->routeIndex;
    Pick(IDC_OE_ROUTE, "OPTB");
    EXPECT_EQ(nRoute, m_pPane->routeIndex);
    EXPECT_EQ("FAST", Text(IDC_OE_SUBROUTE));
}

TEST_F(OrderEntryPaneTest, RoutesFollowTheSymbolsMarket)
{
    struct {
        const char* pszSymbol;
        std::vector<std::string> routes;
    } const kCases[] = {
        {"ESFUT", {"FUTK"}},                    // market 17, second byte 'k': flag 0x08
        {"CLFUT", {"FUTX"}},                    // market 16: flag 0x10
        {"IBM", {"FUTK", "EQTY"}},             // an equity: the route table's flag rule
    };
    // One pane serves all the cases, so the comparison also shows that a new symbol replaces the
    // route list and doesn't add to it.
    OpenPane();
    for (const auto& c : kCases) {
        Show(c.pszSymbol);
        EXPECT_EQ(c.routes, Entries(IDC_OE_ROUTE)) << c.pszSymbol;
    }
}

TEST_F(OrderEntryPaneTest, TheTypesChamCodesFillTwoBoxes)
{
    OpenPane();
    Show("IBMOPT");
    // The LMT type's list "3;7": group 3 in ChamCode1, group 7 in ChamCode2, their captions as
    // labels; the pre-selected entry chosen; 3 and 4 stay hidden.
    EXPECT_TRUE(IsWindowVisible(Item(IDC_OE_CHAM1)));
    EXPECT_TRUE(IsWindowVisible(Item(IDC_OE_CHAM2)));
    EXPECT_FALSE(IsWindowVisible(Item(IDC_OE_CHAM3)));
    EXPECT_FALSE(IsWindowVisible(Item(IDC_OE_CHAM4)));
    // The list starts with a blank entry, and the value 0 record is missing from it because it
    // supplies the caption "Capacity".
    EXPECT_EQ((std::vector<std::string>{"", "Agency", "Principal"}), Entries(IDC_OE_CHAM1));
    EXPECT_EQ((std::vector<std::string>{"", "FirmA"}), Entries(IDC_OE_CHAM2));
    EXPECT_EQ("Principal", Text(IDC_OE_CHAM1));
    // Both flags stay false if the caption bar has no such item, so a missing label fails just
    // like a wrong or hidden one.
    bool bCapacity = false, bClearing = false;
    for (const CCaptionItem* p : m_pPane->captionBar.Items()) {
        char sz[64] = "";
        const_cast<CCaptionItem*>(p)->GetText(sz, sizeof sz);
        // A label's id is the id of its box plus OE_LABEL_BASE, which ties each caption to its
        // control.
        if (p->Id() == OE_LABEL_BASE + IDC_OE_CHAM1) bCapacity = std::string(sz) == "Capacity" && p->Visible();
        if (p->Id() == OE_LABEL_BASE + IDC_OE_CHAM2) bClearing = std::string(sz) == "Clearing" && p->Visible();
    }
    EXPECT_TRUE(bCapacity);
    EXPECT_TRUE(bClearing);
    // The order carries both codes (group in the kind byte, value in the code).
    Pick(IDC_OE_CHAM2, "FirmA");
    Set(IDC_OE_SIZE, "5");
    Set(IDC_OE_PRICE, "1.25");
    Press(IDC_OE_BUY_OPEN);
    std::string d = SentOrder();
    // 3:2 is Principal, which was pre-selected through DBCODE_DEFAULT and never picked here; 7:5
    // is the FirmA chosen above.
    EXPECT_TRUE(Has(d, "codes=3:2,7:5")) << d;
    // The market type has no list: no ChamCode box.
    Pick(IDC_OE_TYPE, "MKT");
    EXPECT_FALSE(IsWindowVisible(Item(IDC_OE_CHAM1)));
    // A market order takes no limit, so the type also locks the price field.
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_OE_PRICE)));
}

TEST_F(OrderEntryPaneTest, SizeStepsRoundToTheIncrement)
{
    struct {
        bool bRound;
        const char* pszStart;
        bool bUp;
        const char* pszAfter;
    } const kCases[] = {
        {true, "150", true, "200"},  {true, "200", false, "100"}, {true, "150", false, "100"},
        {false, "150", true, "250"}, {false, "50", false, "0"},
    };
    OpenPane();
    // Without a symbol the step asks for one.
    Spin(IDC_OE_SIZE_SPIN, true);
    EXPECT_TRUE(SawBox("Missing Info", "No Symbol has been Entered."));
    Show("IBMOPT");
    for (const auto& c : kCases) {
        // Changes the pane's own copy of the defaults. Bit 0x01 of the options turns rounding on.
        m_pPane->tradeDefaults.Flat.bOrderOptions = c.bRound ? 0x01 : 0;
        Set(IDC_OE_SIZE, c.pszStart);
        Spin(IDC_OE_SIZE_SPIN, c.bUp);
        EXPECT_EQ(c.pszAfter, Text(IDC_OE_SIZE)) << c.pszStart << (c.bUp ? " up" : " down");
    }
    // Price steps by 0.01 from the edit's value.
    Set(IDC_OE_PRICE, "1.25");
    Spin(IDC_OE_PRICE_SPIN, true);
    EXPECT_EQ("1.26", Text(IDC_OE_PRICE));
}

TEST_F(OrderEntryPaneTest, TypingClearsThePaneAndTheResetEmptiesTheHistory)
{
    OpenPane();
    Show("IBMOPT");
    Show("IBMOPT2");
    HistoryCombo box(Item(IDC_OE_SYMBOL));
    ASSERT_EQ(2, box.GetCount());
    // The notification alone is enough: the pane drops the symbol, routes and size, and the
    // history goes from two entries to one.
    SendMessageA(m_hPane, WM_COMMAND, MAKEWPARAM(IDC_OE_SYMBOL, CBN_EDITCHANGE), 0);
    EXPECT_EQ(0, m_pPane->symbolIndex);
    EXPECT_EQ(0, static_cast<int>(SendMessageA(Item(IDC_OE_ROUTE), CB_GETCOUNT, 0, 0)));
    EXPECT_EQ("", Text(IDC_OE_SIZE));
    EXPECT_EQ(1, box.GetCount());
    Show("IBMOPT");
    EXPECT_GE(box.GetCount(), 1);
    // OE_SYMBOL_RESET goes in the place of a symbol index and, unlike typing, empties the whole
    // history.
    m_pPane->OnTicketCommand(OE_CMD_SYMBOL, 0, OE_SYMBOL_RESET);
    EXPECT_EQ(0, box.GetCount());
    EXPECT_EQ(0, m_pPane->symbolIndex);
    EXPECT_EQ("", Text(IDC_OE_PRICE));
}

TEST_F(OrderEntryPaneTest, PlacedOrdersAsThePeerDecodesThem)
{
    struct {
        int nButton;
        const char* pszPrice;   // typed; empty takes the quote
        const char* pszAction;
        const char* pszSent;
        const char* pszTail1;
        const char* pszTail2;
    } const kCases[] = {
        {IDC_OE_SELL_OPEN, "", "3", "1.2", "1", "2000000"},    // the bid
        {IDC_OE_BUY_OPEN, "", "1", "1.3", "1", "3000000"},     // the ask
        {IDC_OE_BUY_CLOSE, "1.25", "1", "1.25", "1", "2500000"}, // sent as a buy
        {IDC_OE_SELL_CLOSE, "0.0625", "2", "0.0625", "0", "625000"},
    };
    OpenPane();
    Show("IBMOPT");
    for (const auto& c : kCases) {
        Set(IDC_OE_SIZE, "7");
        Set(IDC_OE_PRICE, c.pszPrice);
        Press(c.nButton);
        std::string d = SentOrder();
        EXPECT_TRUE(Has(d, "symbol=IBMOPT")) << d;
        EXPECT_TRUE(Has(d, "account=ACC1")) << d;
        EXPECT_TRUE(Has(d, "user=USER1")) << d;
        EXPECT_TRUE(Has(d, "route=OPTA")) << d;
        EXPECT_TRUE(Has(d, "shares=7")) << d;
        EXPECT_TRUE(Has(d, std::string("action=") + c.pszAction)) << d;
        EXPECT_TRUE(Has(d, std::string("price=") + c.pszSent)) << d;
        EXPECT_TRUE(Has(d, std::string("tail1=") + c.pszTail1)) << d;
        EXPECT_TRUE(Has(d, std::string("tail2=") + c.pszTail2)) << d;
    }
}

TEST_F(OrderEntryPaneTest, PriceTextsSplitIntoWholeAndFraction)
{
    struct {
        const char* pszText;
        int nWhole, nFraction;
    } const kCases[] = {
        {"1.2", 1, 2000000}, {"-0.5", 0, -5000000}, {" 12 ", 12, 0}, {"3.0625", 3, 625000}, {"-2.5", -2, 5000000},
    };
    for (const auto& c : kCases) {
        tdOrderFormRec f;
        memset(&f, 0, sizeof f);
        SplitPriceText(c.pszText, &f);
        EXPECT_EQ(c.nWhole, f.anTailInt[0]) << c.pszText;
        EXPECT_EQ(c.nFraction, f.anTailInt[1]) << c.pszText;
    }
}

TEST_F(OrderEntryPaneTest, TheLimitRangeWarnsAboveTheAskPlusTheAmount)
{
    OpenPane();
    Show("IBMOPT2");   // ask 5.00
    m_pPane->tradeDefaults.Flat.wLimitRangeWarning = 1;
    // The highest buy price that passes without a question is then about 5.00 + 0.10 = 5.10, so
    // 5.20 warns and 5.05 doesn't.
    m_pPane->tradeDefaults.Flat.fLimitRange = 0.1f;
    struct {
        const char* pszPrice;
        bool bAnswer;
        bool bWarned;
        bool bSent;
    } const kCases[] = {{"5.20", false, true, false}, {"5.05", true, false, true}, {"5.20", true, true, true}};
    for (const auto& c : kCases) {
        s_boxes.clear();
        // Replaces the queue, so the answer that the unwarned 5.05 order leaves unused isn't
        // carried into the next case.
        s_answers.assign(1, c.bAnswer);
        int nBefore = SentCount();
        Set(IDC_OE_SIZE, "1");
        Set(IDC_OE_PRICE, c.pszPrice);
        Press(IDC_OE_BUY_CLOSE);
        EXPECT_EQ(c.bWarned, SawBox("Warning", "Buy price exceeds limit range!/Proceed with placing current order?"))
            << c.pszPrice;
        // Waiting for the sent order matters beyond the check itself: the next case counts orders
        // first, and a late arrival would upset that count.
        if (c.bSent)
            SentOrder();
        else
            EXPECT_EQ(nBefore, SentCount());
    }
    s_answers.clear();
}

TEST_F(OrderEntryPaneTest, ASubRouteWithoutTriggerTagSendsTriggerQtyZero)
{
    OpenPane();
    Show("IBMOPT");
    Pick(IDC_OE_ROUTE, "OPTB");
    struct {
        const char* pszSub;
        const char* pszText;
    } const kCases[] = {{"SLOW", "STRAT=SLOW|TRIGGERQTY=0|"}, {"FAST", "STRAT=FAST|MAXQ=0|"}};
    for (const auto& c : kCases) {
        Pick(IDC_OE_SUBROUTE, c.pszSub);
        // Noted before the click because the text is a message of its own, 536, and may arrive
        // after the order, 533. Without the wait below, SentText could return the text of the
        // previous case.
        int nTexts = m_pPeer->Number("order plain sentcount 536");
        Set(IDC_OE_SIZE, "2");
        Set(IDC_OE_PRICE, "1.25");
        Press(IDC_OE_BUY_OPEN);
        std::string d = SentOrder();
        EXPECT_TRUE(Has(d, "route=OPTB")) << d;
        ASSERT_TRUE(PollUntil([&] { return m_pPeer->Number("order plain sentcount 536") > nTexts; }, 20000));
        std::string t = SentText();
        EXPECT_TRUE(Has(t, std::string("text=") + c.pszText)) << t;
        // The text belonged to the order and is freed after the send.
        EXPECT_EQ(nullptr, m_pPane->AlgoText());
    }
}

TEST_F(OrderEntryPaneTest, DisplayWarningsByInstallationType)
{
    struct {
        int nInstall;
        const char* pszShares;
        const char* pszDisplay;
        const char* pszWarning;   // null: none
    } const kCases[] = {
        {3, "100", "300", "Your Order Qty is smaller than your Qty to Display"},
        {3, "300", "100", nullptr},
        {2, "100", "300", nullptr},
        {2, "300", "100", "Display Reserve Shares Exceeds Volume Shares"},
        {1, "100", "300", "Display Reserve Shares Exceeds Volume Shares"},
        {6, "300", "100", nullptr},
    };
    OpenPane();
    Show("IBMOPT");
    ASSERT_TRUE(IsWindowEnabled(Item(IDC_OE_DISPLAY)));
    for (const auto& c : kCases) {
        g_Host.nInstallType = c.nInstall;
        s_boxes.clear();
        // Declining the warning drops the order.
        s_answers.assign(1, false);
        int nBefore = SentCount();
        Set(IDC_OE_SIZE, c.pszShares);
        Set(IDC_OE_DISPLAY, c.pszDisplay);
        Set(IDC_OE_PRICE, "1.25");
        Press(IDC_OE_BUY_OPEN);
        if (c.pszWarning) {
            // The text is accepted in either form: as a two-line box without caption, or as part
            // of the one box that was shown.
            EXPECT_TRUE(SawBox("", std::string(c.pszWarning) + "/Do You Wish To Continue w/ This Order?") ||
                        (s_boxes.size() == 1 && s_boxes[0].find(c.pszWarning) != std::string::npos))
                << c.nInstall << " " << c.pszShares << "/" << c.pszDisplay;
            EXPECT_EQ(nBefore, SentCount());
        } else {
            EXPECT_TRUE(s_boxes.empty()) << c.nInstall << ": " << (s_boxes.empty() ? "" : s_boxes[0]);
            std::string d = SentOrder();
            EXPECT_TRUE(Has(d, "symbol=IBMOPT")) << d;
        }
    }
    s_answers.clear();
}

TEST_F(OrderEntryPaneTest, ConfirmationsOnGoToTheParentOffSendAtOnceAndReset)
{
    OpenPane();
    Show("IBMOPT");
    m_pPane->tradeDefaults.Flat.wResetAfterExec = 1;
    // Mode 0 turns confirmations on: the click fills the order form and notifies the parent, but
    // sends nothing.
    OrderConfirmMode = 0;
    int nBefore = SentCount();
    Set(IDC_OE_SIZE, "9");
    Set(IDC_OE_PRICE, "1.25");
    Press(IDC_OE_BUY_OPEN);
    EXPECT_EQ(1, s_parent.nConfirms);
    EXPECT_EQ(nBefore, SentCount());
    EXPECT_EQ(9, m_pPane->OrderForm().nShares);
    // The parent's confirmation sends it through command 6.
    m_pPane->OnTicketCommand(OE_CMD_SEND, 0, 0);
    std::string d = SentOrder();
    EXPECT_TRUE(Has(d, "shares=9")) << d;
    // 10 is the market's default size from SetUp, put back because wResetAfterExec is set.
    EXPECT_EQ("10", Text(IDC_OE_SIZE));
    // Off: sent at once, the size back to the default size.
    OrderConfirmMode = kOrderConfirmOff;
    Set(IDC_OE_SIZE, "11");
    Press(IDC_OE_SELL_OPEN);
    d = SentOrder();
    EXPECT_TRUE(Has(d, "shares=11")) << d;
    // Still 1 from the first order: with confirmations off the parent isn't asked.
    EXPECT_EQ(1, s_parent.nConfirms);
    EXPECT_EQ("10", Text(IDC_OE_SIZE));
}

TEST_F(OrderEntryPaneTest, RefusalsBeforeAnythingIsSent)
{
    OpenPane();
    // Refused orders must leave this count as it is; it is compared after both refusals.
    int nBefore = SentCount();
    Press(IDC_OE_BUY_OPEN);
    EXPECT_TRUE(SawBox("Incomplete Data", "No Symbol has been Selected"));
    Show("IBMOPT");
    Set(IDC_OE_SIZE, "6000");    // above the maximum of 5000
    Set(IDC_OE_PRICE, "1.25");
    Press(IDC_OE_BUY_OPEN);
    EXPECT_TRUE(SawBox("Warning", "6000 Shares Exceed Max allowed default Shares/Please check share size and resubmit order"));
    EXPECT_EQ(nBefore, SentCount());
}

TEST_F(OrderEntryPaneTest, AnAccountWithoutSuitableRoutesSaysSo)
{
    // Another login account without routes: nothing passes the filter.
    SetLoginIdentity("USER1", "DOM1", "ACC2");
    ASSERT_GT(g_Kdf.GetAccountId("ACC2", "DOM1", true), 0);
    // ACC2 has no routes in the store, and the global table is emptied too, so no routes are left
    // over from the login in SetUp. TearDown restores the table.
    memset(g_aRoutes, 0, sizeof g_aRoutes);
    OpenPane();
    Show("IBMOPT");
    EXPECT_TRUE(SawBox("Configuration Error", "No Routes were Loaded... Unable to load Order Entry Symbol"));
    EXPECT_EQ(0, static_cast<int>(SendMessageA(Item(IDC_OE_ROUTE), CB_GETCOUNT, 0, 0)));
}

TEST_F(OrderEntryPaneTest, AnotherAccountWithTheSameRoutesKeepsTheTicket)
{
    // ACC2 has the login account's routes and codes; the login allows the account selector.
    int nOther = 0;
    AddTradingAccount("ACC2", &nOther);
    ASSERT_GT(nOther, 0);
    tdRouteEntry e;
    // Copies the routes one by one until GetRoute returns a negative value at the end of the list.
    for (int i = 0; g_Kdf.GetRoute(m_nAccount, &e, i) >= 0; ++i)
        ASSERT_GE(g_Kdf.AddRoute(nOther, &e), 0);
    AddCode(nOther, 3, 0, "Capacity");
    AddCode(nOther, 3, 1, "Agency");
    // Static, so the table is still there after the test body has ended. The third callback lets
    // every account trade, so ACC2 isn't turned away.
    static const OrderHost kTradable = {NoEvent, nullptr, EveryAccountTradable};
    SetOrderHost(&kTradable);
    g_Host.pfnAccountCount = AccountCount;
    g_Host.pfnAccountEntry = AccountEntry;
    // The pane shows the account box just when this right is set, so it is set before the pane is
    // opened.
    g_nAccountSelectorRight = 1;
    OpenPane();
    m_pPane->OnTicketCommand(OE_CMD_ACCOUNTS, 0, 0);
    EXPECT_TRUE(IsWindowVisible(Item(IDC_OE_ACCOUNT)));
    Show("IBMOPT");
    EXPECT_EQ((std::vector<std::string>{"ACC1", "ACC2"}), Entries(IDC_OE_ACCOUNT));
    EXPECT_EQ("ACC1", Text(IDC_OE_ACCOUNT));
    Pick(IDC_OE_ROUTE, "OPTB");
    Pick(IDC_OE_SUBROUTE, "SLOW");
    Set(IDC_OE_SIZE, "7");
    Set(IDC_OE_PRICE, "1.25");
    // The ticket is complete when the account changes, so the checks below show that route,
    // sub-route, type, size and price all survive the switch.
    Pick(IDC_OE_ACCOUNT, "ACC2");
    EXPECT_EQ(nOther, m_pPane->accountId);
    EXPECT_EQ("OPTB", Text(IDC_OE_ROUTE));
    EXPECT_EQ("SLOW", Text(IDC_OE_SUBROUTE));
    EXPECT_EQ("LMT", Text(IDC_OE_TYPE));
    EXPECT_EQ("7", Text(IDC_OE_SIZE));
    EXPECT_EQ("1.25", Text(IDC_OE_PRICE));
    Press(IDC_OE_BUY_OPEN);
    std::string d = SentOrder();
    EXPECT_TRUE(Has(d, "account=ACC2")) << d;
    EXPECT_TRUE(Has(d, "route=OPTB")) << d;
}

TEST_F(OrderEntryPaneTest, SizePriceAndDisplayAreNormalisedWhenTheyLoseTheFocus)
{
    struct {
        int nInstall;
        int nEdit;
        const char* pszTyped;
        const char* pszAfter;
    } const kCases[] = {
        {2, IDC_OE_SIZE, "-5", "0"},     {2, IDC_OE_SIZE, "40", "40"},
        {2, IDC_OE_PRICE, "-1", "1.20"}, {2, IDC_OE_PRICE, "1.5", "1.5"},
        {2, IDC_OE_DISPLAY, "0", "0"},   {3, IDC_OE_DISPLAY, "", "Full"},
        {3, IDC_OE_DISPLAY, "200", "200"},
    };
    OpenPane();
    Show("IBMOPT");
    for (const auto& c : kCases) {
        g_Host.nInstallType = c.nInstall;
        Set(c.nEdit, c.pszTyped);
        // The pane gets the notification directly, so the test doesn't depend on which window
        // really has the focus.
        SendMessageA(m_hPane, WM_COMMAND, MAKEWPARAM(c.nEdit, EN_KILLFOCUS), reinterpret_cast<LPARAM>(Item(c.nEdit)));
        EXPECT_EQ(c.pszAfter, Text(c.nEdit)) << c.nEdit << " " << c.pszTyped;
    }
}

TEST_F(OrderEntryPaneTest, ADeltaAdjustedSubRouteAsksTheStrategyDialog)
{
    // The dialog's profiles, and the layout of the route and its sub-route as the server's
    // download leaves it.
    SetProfileFolders(m_pDir->Path().c_str());
    CreateDirectoryA(ProfilesFolder, nullptr);
    CreateDirectoryA(DefaultProfileFolder, nullptr);
    CreateDirectoryA(StandardProfileFolder, nullptr);
    InitProfiles();
    // The file is named after the route and its sub-route, joined by an underscore. Its control
    // HEDGE with the initial value 1 is the source of HEDGE=1 in the text checked below.
    m_pDir->Write("downloads\\OPTC_DeltaAdjusted.dlx",
                  "REGION,1,901,R1,cap,0,0,0,300,200,0,0,1,0,0,-,-,-,-,text\n"
                  "    CONTROL,1001,HEDGE,Cap,6,10,10,60,12,0,1,0,0,-,-,-,-,0\n"
                  "\t<INIT>1\n");
    OpenPane();
    Show("IBMOPT");
    Pick(IDC_OE_ROUTE, "OPTC");
    EXPECT_EQ("DeltaAdjusted", Text(IDC_OE_SUBROUTE));
    struct {
        bool bOk;
        bool bSent;
    } const kCases[] = {{false, false}, {true, true}};
    for (const auto& c : kCases) {
        s_boxes.clear();
        s_answers.assign(1, c.bOk);
        int nBefore = SentCount(), nTexts = m_pPeer->Number("order plain sentcount 536");
        Set(IDC_OE_SIZE, "3");
        Set(IDC_OE_PRICE, "1.25");
        Press(IDC_OE_BUY_OPEN);
        ASSERT_FALSE(s_boxes.empty());
        // rfind from position 0 succeeds just at the start, so this checks the caption and leaves
        // the box's own text open.
        EXPECT_EQ(0u, s_boxes[0].rfind("Delta Adjusted Order - No Equity Hedging|", 0)) << s_boxes[0];
        if (!c.bSent) {
            // Closed without a choice: dropped, no message.
            EXPECT_EQ(1u, s_boxes.size());
            EXPECT_EQ(nBefore, SentCount());
            continue;
        }
        std::string d = SentOrder();
        EXPECT_TRUE(Has(d, "route=OPTC")) << d;
        ASSERT_TRUE(PollUntil([&] { return m_pPeer->Number("order plain sentcount 536") > nTexts; }, 20000));
        // The dialog's text first, then the route's own and the trigger pair.
        std::string t = SentText();
        // HEDGE=1 comes from the dialog, STRAT=DA from the route, and TRIGGERQTY=0 is added at the
        // end.
        EXPECT_TRUE(Has(t, "text=HEDGE=1|STRAT=DA|TRIGGERQTY=0|")) << t;
    }
    s_answers.clear();
}

// A size or price the trader did not mean is refused before any question or confirmation, with
// the ticket as he left it, and nothing reaches the peer: the next order the peer receives is a
// good marker order placed after the refusals.
TEST_F(OrderEntryPaneTest, BadSizesAndPricesAreRefusedAndNothingIsSent)
{
    struct {
        const char* pszSize;
        const char* pszPrice;
        const char* pszBox;
    } const kCases[] = {
        {"-100", "1.25", "Size must be greater than zero./Please correct and resubmit order."},
        {"0", "1.25", "Size must be greater than zero./Please correct and resubmit order."},
        {"-5", "1.25", "Size must be greater than zero./Please correct and resubmit order."},
        {"1e9", "1.25", "Size contains an invalid entry./Please correct and resubmit order."},
        {"12a", "1.25", "Size contains an invalid entry./Please correct and resubmit order."},
        {"99999999999", "1.25", "Size is larger than an order can carry./Please correct and resubmit order."},
        {"5", "abc", "Price contains an invalid character./Please correct and resubmit order."},
        {"5", "12a", "Price contains an invalid character./Please correct and resubmit order."},
        {"5", "1.2.5", "Price contains an invalid character./Please correct and resubmit order."},
    };
    OpenPane();
    Show("IBMOPT");
    // With confirmations on, an order that slipped through the checks would reach the parent and
    // raise nConfirms, which the loop compares.
    OrderConfirmMode = 0;
    int nBefore = SentCount();
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.pszSize) + " / " + c.pszPrice);
        s_boxes.clear();
        int nConfirms = s_parent.nConfirms;
        Set(IDC_OE_SIZE, c.pszSize);
        Set(IDC_OE_PRICE, c.pszPrice);
        Press(IDC_OE_BUY_OPEN);
        EXPECT_TRUE(SawBox("Warning", c.pszBox)) << (s_boxes.empty() ? "no box" : s_boxes[0]);
        // Exactly one box: the refusal comes alone, with no further question after it.
        EXPECT_EQ(1u, s_boxes.size());
        EXPECT_EQ(nConfirms, s_parent.nConfirms);
        EXPECT_EQ(c.pszSize, Text(IDC_OE_SIZE));
        EXPECT_EQ(c.pszPrice, Text(IDC_OE_PRICE));
    }
    // Letters typed into the price and the size stay there (the trader sees them) and are refused.
    for (int nEdit : {IDC_OE_PRICE, IDC_OE_SIZE}) {
        SCOPED_TRACE(nEdit);
        Set(IDC_OE_SIZE, "5");
        Set(IDC_OE_PRICE, "1.25");
        // Selects the whole text, so the first typed letter replaces the valid number instead of
        // being added to it.
        SendMessageA(Item(nEdit), EM_SETSEL, 0, -1);
        // WM_CHAR passes through the edit control's own keyboard handling, unlike Set, so a filter
        // that swallowed letters would show up here.
        for (char c : std::string("xyz"))
            SendMessageA(Item(nEdit), WM_CHAR, static_cast<WPARAM>(c), 0);
        EXPECT_EQ("xyz", Text(nEdit));
        s_boxes.clear();
        Press(IDC_OE_SELL_OPEN);
        EXPECT_TRUE(SawBox("Warning", nEdit == IDC_OE_PRICE
                                          ? "Price contains an invalid character./Please correct and resubmit order."
                                          : "Size contains an invalid entry./Please correct and resubmit order."))
            << (s_boxes.empty() ? "no box" : s_boxes[0]);
    }
    // The marker: confirmations off, sent at once; it is the first order since the refusals.
    OrderConfirmMode = kOrderConfirmOff;
    // A size that no refused case used, so the marker can't be mistaken for one of them.
    Set(IDC_OE_SIZE, "3");
    Set(IDC_OE_PRICE, "1.25");
    Press(IDC_OE_BUY_OPEN);
    std::string d = SentOrder();
    EXPECT_TRUE(Has(d, "shares=3")) << d;
    // Exactly one more than before the refusals. The count is read after the marker has arrived,
    // so a refused order sent ahead of it would already be included.
    EXPECT_EQ(nBefore + 1, SentCount());
}
