// Order-ticket menus: "OTMenus.def" read and written back byte for byte in a throw-away
// installation, the forms the items fill from work orders, parent orders and account monitor
// rows, the refusals, and the "Order Ticket Menu Setup" view driven inside its modal loop.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/LinkNeighbours.h"
#include "links/Routes.h"
#include "orders/LayoutControls.h"
#include "orders/OtMenus.h"
#include "orders/TradeRecords.h"
#include "orders_ids.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"

using namespace kdtest;

namespace {

void CALLBACK QuietKit(LPCSTR, LPCSTR) {}

OtMenuItem Item(const char* pszName, const char* pszRoute, const char* pszType, const char* pszPrice, int nShares,
                float fOffset, uint8_t bFlags, const char* pszDefault = "")
{
    OtMenuItem m;
    memset(&m, 0, sizeof m);
    snprintf(m.szName, sizeof m.szName, "%s", pszName);
    snprintf(m.szAccount, sizeof m.szAccount, "ACC1");
    m.nAction = 1;
    snprintf(m.szExchange, sizeof m.szExchange, "%s", pszRoute);
    snprintf(m.szOrderType, sizeof m.szOrderType, "%s", pszType);
    snprintf(m.szPrice, sizeof m.szPrice, "%s", pszPrice);
    m.nShares = nShares;
    m.fOffset = fOffset;
    m.bFlags = bFlags;
    snprintf(m.szExchTypeDefault, sizeof m.szExchTypeDefault, "%s", pszDefault);
    return m;
}

std::string Bytes(const OtMenuItem& m) { return std::string(reinterpret_cast<const char*>(&m), sizeof m); }

HWND SetupView()
{
    HWND h = FindThreadWindow(nullptr, "Order Ticket Menu Setup");
    return h && IsWindowVisible(h) ? h : nullptr;
}
HWND SystemMessage()
{
    HWND h = FindThreadWindow(nullptr, "System Message");
    return h && IsWindowVisible(h) ? h : nullptr;
}

class OtMenusTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InitLayoutControls(QuietKit);
        if (!QBuf) {
            ASSERT_EQ(0, InitSymbolTable());
        }
        g_bMuteRegistration = true;
    }
    void SetUp() override
    {
        g_Host.hInstance = GetModuleHandleA(nullptr);
        m_dir.reset(new InstallDir);
        SetLoginIdentity("TRADER1", "DOM1", "ACC1");
        memset(g_aRoutes, 0, sizeof g_aRoutes);
        tdRouteEntry& e = g_aRoutes[0];
        snprintf(e.szName, sizeof e.szName, "NSDQ");
        const char* types[] = {"MKT", "LMT", "Disc-Lmt", "Stop-Lmt", "Trail-Stop", "Peg-Mid"};
        for (size_t i = 0; i < 6; ++i) snprintf(e.aszOrderTypes[i], ROUTE_TEXT, "%s", types[i]);
        snprintf(g_aRoutes[1].szName, ROUTE_TEXT, "STAGE");
        g_aRoutes[1].nFlags = 0x80;
        char sz[32] = "OTMQ";
        m_nSymbol = SubscribeSymbol(sz);
        ASSERT_GT(m_nSymbol, 0);
        QBuf[m_nSymbol].fBid = 10.00f;
        QBuf[m_nSymbol].fAsk = 10.10f;
        QBuf[m_nSymbol].fLast = 10.05f;
        FreeOtMenus();
        CloseOrderEntrySetting = false;
    }
    void TearDown() override
    {
        FreeOtMenus();
        m_dir.reset();
    }
    void Load(const std::vector<OtMenuItem>& items)
    {
        std::string s;
        for (const OtMenuItem& m : items) s += Bytes(m);
        ASSERT_TRUE(m_dir->Write(kOtMenusFile, s));
        LoadOtMenus();
    }
    static OtWorkOrder Work(int nQuantity, int nFilled, const char* pszUser = "trader1")
    {
        OtWorkOrder w;
        memset(&w, 0, sizeof w);
        snprintf(w.szSymbol, sizeof w.szSymbol, "OTMQ");
        w.nSide = 12;
        w.nQuantity = nQuantity;
        w.nFilled = nFilled;
        w.fPrice = 9.5f;
        snprintf(w.szAccount, sizeof w.szAccount, "ACC1");
        snprintf(w.szUser, sizeof w.szUser, "%s", pszUser);
        w.nWorkOrderId = 4711;
        snprintf(w.szLinkText, sizeof w.szLinkText, "LNK7");
        w.bRouteFlags = 0x80;
        w.bTicketFlags = 0x03;
        return w;
    }

    std::unique_ptr<InstallDir> m_dir;
    int m_nSymbol = 0;
};

} // namespace

TEST_F(OtMenusTest, FileIsReadAndWrittenBackByteForByteWithoutDeletedItems)
{
    OtMenuItem a = Item("ALPHA", "NSDQ", "LMT", "BID", 100, 0.05f, OT_FLAG_LAUNCH, "NYSE");
    OtMenuItem gone = Item("!!BETA", "NSDQ", "MKT", "ASK", 200, 0, 0);
    OtMenuItem c = Item("GAMMA", "", "", "12.5", 50, 0, OT_FLAG_PERCENT | OT_FLAG_CONFIRM);
    // A partial last record (a write cut off) is dropped whole.
    std::string s = Bytes(a) + Bytes(gone) + Bytes(c) + std::string(700, 'Z');
    ASSERT_TRUE(m_dir->Write(kOtMenusFile, s));
    LoadOtMenus();
    ASSERT_EQ(OtMenuItemCount(), 3);
    EXPECT_EQ(GetOtMenuCount(), 4);
    char sz[OT_NAME_CHARS];
    std::vector<std::string> names;
    for (int i = 0; i < GetOtMenuCount() + 1; ++i)
        names.push_back(GetOtMenuItemText(i, sz, sizeof sz) ? sz : "<0>");
    EXPECT_EQ(names, (std::vector<std::string>{"ALPHA", "!!BETA", "GAMMA", "OT Menu Setup", "<0>"}));
    EXPECT_EQ(GetOtMenuItemText(0, sz, 4), 1);
    EXPECT_STREQ(sz, "ALP");
    ASSERT_TRUE(SaveOtMenus());
    EXPECT_EQ(m_dir->Read(kOtMenusFile), Bytes(a) + Bytes(c));
    EXPECT_FALSE(m_dir->Exists(std::string(kOtMenusFile) + ".tmp"));
}

TEST_F(OtMenusTest, NamesAndTextsFromTheFileEndInsideTheirFields)
{
    OtMenuItem m;
    memset(&m, 'Q', sizeof m);
    m.nShares = 5;
    Load({m});
    ASSERT_EQ(OtMenuItemCount(), 1);
    const OtMenuItem* p = OtMenuItemAt(0);
    EXPECT_EQ(strlen(p->szName), 1023u);
    EXPECT_EQ(strlen(p->szExchange), 15u);
    EXPECT_EQ(strlen(p->szExchTypeDefault), 1026u);
    char sz[OT_NAME_CHARS];
    EXPECT_EQ(GetOtMenuItemName(0, sz), 1);
    EXPECT_EQ(strlen(sz), 1023u);
}

TEST_F(OtMenusTest, MissingFileLeavesOnlyTheSetupEntry)
{
    LoadOtMenus();
    EXPECT_EQ(OtMenuItemCount(), 0);
    char sz[64];
    EXPECT_EQ(GetOtMenuItemText(0, sz, sizeof sz), 1);
    EXPECT_STREQ(sz, "OT Menu Setup");
    EXPECT_EQ(TicketFromMenuItem("NOSUCH", nullptr, 0, nullptr, nullptr), 0);
}

TEST_F(OtMenusTest, ItemsFillTheFormFromTheRow)
{
    struct Case {
        const char* what;
        OtMenuItem item;
        OtWorkOrder work;
        int nShares;
        float fPrice, fStop, fOffset;
        int nOrderType, nAction;
    } cases[] = {
        {"50 % of 1,000 with 800 leaves", Item("PCT", "NSDQ", "LMT", "12", 50, 0, OT_FLAG_PERCENT), Work(1000, 200), 500,
         12.0f, 0, 0, 1, 2},
        {"percentage capped at the leaves", Item("PCT", "NSDQ", "LMT", "12", 90, 0, OT_FLAG_PERCENT), Work(1000, 200),
         800, 12.0f, 0, 0, 1, 2},
        {"shares 0 stay 0", Item("ZERO", "NSDQ", "LMT", "12", 0, 0, 0), Work(1000, 0), 0, 12.0f, 0, 0, 1, 2},
        {"BID plus the offset", Item("BID", "NSDQ", "LMT", "BID", 100, 0.05f, 0), Work(1000, 0), 100, 10.05f, 0, 0, 1,
         2},
        {"Disc-Lmt offset raised by 20", Item("DISC", "NSDQ", "Disc-Lmt", "BID", 100, 0.05f, 0), Work(1000, 0), 100,
         10.0f, 0, 20.05f, 2, 2},
        {"stop amount", Item("STP", "NSDQ", "Stop-Lmt", "ASK", 100, 0.25f, 0), Work(1000, 0), 100, 10.10f, 0.25f, 0,
         3, 2},
        {"trail amount", Item("TRL", "NSDQ", "Trail-Stop", "LAST", 100, 0.5f, 0), Work(1000, 0), 100, 10.05f, 0.5f, 0,
         4, 2},
        {"ORDER takes the work order's price", Item("ORD", "NSDQ", "LMT", "ORDER", 100, 0, 0), Work(1000, 0), 100,
         9.5f, 0, 0, 1, 2},
        {"a negative price becomes 0", Item("NEG", "NSDQ", "LMT", "0.02", 100, -0.05f, 0), Work(1000, 0), 100, 0.0f, 0,
         0, 1, 2},
    };
    for (const Case& c : cases) {
        FreeOtMenus();
        AddOrUpdateOtMenuItem(c.item);
        tdOrderFormRec f;
        memset(&f, 0xEE, sizeof f);
        EXPECT_EQ(TicketFromWorkOrder(c.item.szName, 0, &c.work, &f), c.item.bFlags) << c.what;
        EXPECT_EQ(f.nShares, c.nShares) << c.what;
        EXPECT_NEAR(f.fPrice, c.fPrice, 1e-4) << c.what;
        EXPECT_NEAR(f.fStopPrice, c.fStop, 1e-4) << c.what;
        EXPECT_NEAR(f.fOffset, c.fOffset, 1e-4) << c.what;
        EXPECT_EQ(f.bOrderType, c.nOrderType) << c.what;
        EXPECT_EQ(f.bAction, c.nAction) << c.what;
        EXPECT_STREQ(f.szSymbol, "OTMQ") << c.what;
        EXPECT_STREQ(f.szRoute, "NSDQ") << c.what;
        EXPECT_STREQ(f.szAccount, "ACC1") << c.what;
        EXPECT_EQ(f.nWorkOrderId, 4711u) << c.what;
        EXPECT_STREQ(f.szLinkedText, "LNK7") << c.what;
        EXPECT_EQ(f.bRouteFlags & 0x80, 0x80) << c.what;
        EXPECT_EQ(f.bTicketFlags & 0x03, 0x03) << c.what;
    }
}

TEST_F(OtMenusTest, AccountMonitorRowTakesTheItemsActionAndStagedFormsCarryTheirs)
{
    OtMenuItem m = Item("COVERIT", "NSDQ", "LMT", "LAST", 25, 0.10f, 0);
    m.nAction = 4;
    AddOrUpdateOtMenuItem(m);
    OtPositionRow row = {};
    snprintf(row.szSymbol, sizeof row.szSymbol, "OTMQ");
    row.nQuantity = 300;
    tdOrderFormRec f;
    EXPECT_EQ(TicketFromMenuItem("COVERIT", nullptr, 0, &row, &f), 0);
    EXPECT_EQ(f.bAction, 4);
    // A cover's offset is added only to a bid, ask or order price; LAST stays.
    EXPECT_NEAR(f.fPrice, 10.05f, 1e-4);
    EXPECT_FALSE(CloseOrderEntrySetting);

    tdOrderFormRec staged;
    memset(&staged, 0, sizeof staged);
    snprintf(staged.szSymbol, sizeof staged.szSymbol, "OTMQ");
    snprintf(staged.szAccount, sizeof staged.szAccount, "ACC1");
    snprintf(staged.szStageText, sizeof staged.szStageText, "STG-42");
    staged.bAction = 2;
    EXPECT_EQ(TicketFromMenuItem("COVERIT", &staged, OT_TICKET_STAGED, nullptr, &f), 0);
    EXPECT_EQ(f.bAction, 2);
    EXPECT_STREQ(f.szStageText, "STG-42");
    EXPECT_TRUE(f.bStageFlags & FORM_STAGE_STAGED);
    EXPECT_TRUE(CloseOrderEntrySetting);
}

TEST_F(OtMenusTest, RefusedWorkAndParentOrdersShowTheirTextAndOpenNothing)
{
    AddOrUpdateOtMenuItem(Item("LAUNCH", "NSDQ", "LMT", "BID", 100, 0, OT_FLAG_LAUNCH));
    struct Case {
        const char* what;
        OtWorkOrder work;
        const char* text;
    } cases[] = {
        {"another user", Work(1000, 0, "OTHER9"), "Work Order User [OTHER9] Does Not Match Current User [TRADER1]"},
        {"no leaves", Work(1000, 1000), "No Leaves To Execute. Work Order Complete."},
    };
    for (const Case& c : cases) {
        ModalScript s;
        s.Add([&s] {
            HWND h = SystemMessage();
            if (!h) return false;
            s.Notes.push_back(kdtest::Text(GetDlgItem(h, IDC_SYSMSG_LINE1)) + "/" +
                              kdtest::Text(GetDlgItem(h, IDC_SYSMSG_LINE2)));
            PostMessageA(h, WM_COMMAND, IDOK, 0);
            return true;
        });
        EXPECT_EQ(TicketFromWorkOrder("LAUNCH", 0, &c.work, nullptr), 0) << c.what;
        PumpUntil([&] { return s.Finished() || s.GaveUp(); });
        ASSERT_FALSE(s.GaveUp()) << c.what;
        EXPECT_EQ(s.Notes, std::vector<std::string>{std::string(c.text) + "/Order Ticket Cancelled!"}) << c.what;
        EXPECT_STREQ(LastOtTicketRefusal(), c.text);
    }
    tdOrderFormRec parent;
    memset(&parent, 0, sizeof parent);
    snprintf(parent.szUser, sizeof parent.szUser, "OTHER9");
    snprintf(parent.szSymbol, sizeof parent.szSymbol, "OTMQ");
    ModalScript s;
    s.Add([] {
        HWND h = SystemMessage();
        if (!h) return false;
        PostMessageA(h, WM_COMMAND, IDOK, 0);
        return true;
    });
    EXPECT_EQ(TicketFromParentOrder("LAUNCH", 0, &parent, nullptr), nullptr);
    PumpUntil([&] { return s.Finished() || s.GaveUp(); });
    EXPECT_STREQ(LastOtTicketRefusal(), "Parent Order User [OTHER9] Does Not Match Current User [TRADER1]");
}

TEST_F(OtMenusTest, SetupViewAddsAnItemAndMovesTheExchangeTypeDefault)
{
    Load({Item("FIRST", "NSDQ", "LMT", "BID", 100, 0, 0, "NYSE")});
    std::vector<std::string> seen;
    ModalScript s;
    s.Add(WhenShown(SetupView, [&](HWND h) {
        ShotIfAsked(h, "ot_menu_setup");
        HWND hEx = GetDlgItem(h, IDC_OT_EXCHANGE);
        int n = static_cast<int>(SendMessageA(hEx, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char sz[32] = "";
            SendMessageA(hEx, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(sz));
            seen.push_back(sz);
        }
        seen.push_back(Enabled(GetDlgItem(h, IDC_OT_ADD)) ? "add on" : "add off");
        seen.push_back(Visible(GetDlgItem(h, IDC_OT_ACCOUNT)) ? "account shown" : "account hidden");
        SetWindowTextA(GetDlgItem(h, IDC_OT_NAME), "second");
        seen.push_back(kdtest::Text(GetDlgItem(h, IDC_OT_NAME)));
        seen.push_back(Enabled(GetDlgItem(h, IDC_OT_ADD)) ? "add on" : "add off");
        SendMessageA(hEx, CB_SETCURSEL, 1, 0);
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_OT_EXCHANGE, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hEx));
        HWND hType = GetDlgItem(h, IDC_OT_ORDER_TYPE);
        SendMessageA(hType, CB_SETCURSEL, 3, 0);   // "<None>", "MKT", "LMT", "Disc-Lmt"
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_OT_ORDER_TYPE, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hType));
        seen.push_back(kdtest::Text(GetDlgItem(h, IDC_OT_OFFSET_LABEL)));
        SendDlgItemMessageA(h, IDC_OT_EXCH_DEFAULT, CB_SETCURSEL, 3, 0);   // NYSE
        SetWindowTextA(GetDlgItem(h, IDC_OT_SHARES), "300");
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_OT_ADD, BN_CLICKED), 0);
        seen.push_back(Enabled(GetDlgItem(h, IDC_OT_DELETE)) ? "delete on" : "delete off");
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_OT_OK, BN_CLICKED), 0);
    }));
    EXPECT_EQ(ShowOrderTicketDlg(nullptr, 0, nullptr), 1);
    ASSERT_FALSE(s.GaveUp());
    EXPECT_EQ(seen, (std::vector<std::string>{"<None>", "NSDQ", "add off", "account hidden", "SECOND", "add on",
                                              "Disc Amt", "delete on"}));
    std::string file = m_dir->Read(kOtMenusFile);
    ASSERT_EQ(file.size(), 2u * OT_MENU_ITEM_BYTES);
    OtMenuItem a, b;
    memcpy(&a, file.data(), sizeof a);
    memcpy(&b, file.data() + OT_MENU_ITEM_BYTES, sizeof b);
    EXPECT_STREQ(a.szName, "FIRST");
    EXPECT_STREQ(a.szExchTypeDefault, "");
    EXPECT_STREQ(b.szName, "SECOND");
    EXPECT_STREQ(b.szExchange, "NSDQ");
    EXPECT_STREQ(b.szOrderType, "Disc-Lmt");
    EXPECT_STREQ(b.szExchTypeDefault, "NYSE");
    EXPECT_STREQ(b.szAccount, "ACC1");
    EXPECT_EQ(b.nShares, 300);
}

TEST_F(OtMenusTest, DeleteInTheViewDropsTheItemFromFileAndMemory)
{
    Load({Item("KEEP", "NSDQ", "LMT", "BID", 1, 0, 0), Item("DROP", "NSDQ", "LMT", "BID", 2, 0, 0)});
    ModalScript s;
    s.Add(WhenShown(SetupView, [&](HWND h) {
        SetWindowTextA(GetDlgItem(h, IDC_OT_NAME), "DROP");
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_OT_DELETE, BN_CLICKED), 0);
        s.Notes.push_back(std::to_string(SendDlgItemMessageA(h, IDC_OT_LIST, LB_GETCOUNT, 0, 0)));
        PostMessageA(h, WM_CLOSE, 0, 0);
    }));
    ShowOrderTicketDlg(nullptr, 0, nullptr);
    ASSERT_FALSE(s.GaveUp());
    EXPECT_EQ(s.Notes, std::vector<std::string>{"2"});   // the blank entry and KEEP
    EXPECT_EQ(OtMenuItemCount(), 1);
    EXPECT_EQ(m_dir->Read(kOtMenusFile), Bytes(Item("KEEP", "NSDQ", "LMT", "BID", 1, 0, 0)));
}

namespace {
std::vector<std::string> s_handedOff;
}

// The work-order view's symbol callback hands the symbol to the link group's windows; without a
// symbol or a group nothing is handed on. Its answer is always 1.
TEST(OtSymbolCallback, TheSymbolGoesToItsLinkGroup)
{
    const ToolkitHost saved = g_Host;
    s_handedOff.clear();
    g_Host.pfnBroadcastGroupSymbol = [](const char* psz, char c) { s_handedOff.push_back(std::string(psz) + ":" + c); };
    EXPECT_EQ(OpenSymbolInLinkGroup("IBM", 7, 'B'), 1);
    EXPECT_EQ(OpenSymbolInLinkGroup("", 0, 'B'), 1);
    EXPECT_EQ(OpenSymbolInLinkGroup("MSFT", 0, 0), 1);
    g_Host = saved;
    EXPECT_EQ(s_handedOff, std::vector<std::string>{"IBM:B"});
}
