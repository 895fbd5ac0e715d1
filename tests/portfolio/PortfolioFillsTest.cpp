// Fill alerts and the page tables' commands in a real Portfolio window: the fill texts by
// installation type, the alert-line modes, the options that silence a report, the classic list;
// the header double-click sort, the colour presets, "Exercise Option" and its refusals, the
// printed header line and the table's own commands.
#include "PortfolioWindowFixture.h"

#include <string.h>
#include <time.h>

#include "feed/Feed.h"
#include "WinTblRec.h"
#include "links/AccountDb.h"
#include "links/Kdf.h"
#include "monitor/FillAlertDlg.h"
#include "portfolio/PageViews.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/PositionRows.h"
#include "toolkit/DragDrop.h"

using namespace kdtest;

namespace {

class PortfolioFills : public PortfolioWndTest {
protected:
    // The symbol table must exist before Order subscribes a symbol, and the window must be open
    // before its record can be changed. The partial mode is a global option, so it is set back
    // here in case an earlier test changed it.
    void SetUp() override
    {
        PortfolioWndTest::SetUp();
        EnsureSymbolTable();
        ASSERT_TRUE(Open());
        Rec()->bFillNotify = 1;
        g_PortfolioOptions.nPartialMode = 0;
    }
    // An order of the login: 500 shares, the last execution of nLast at 20.25.
    KDF_ORDER_REC Order(const char* pszSymbol, int nAction, int nExecuted, int nLast, const char* pszUser = "USER1")
    {
        KDF_ORDER_REC o;
        memset(&o, 0, sizeof o);
        char sz[32];
        snprintf(sz, sizeof sz, "%s", pszSymbol);
        o.nSymbolIndex = SubscribeSymbol(sz);
        o.nKeyLow = 4401;
        o.nKeyHigh = 20261219;
        snprintf(o.szOrderNo, sizeof o.szOrderNo, "4401-20261219");
        o.nShares = 500;
        o.nAction = nAction;
        o.anTrade244[0] = 500 - nExecuted;
        o.anTrade244[1] = nExecuted;
        o.anTrade244[2] = nLast;
        o.adTrade272[1] = 20.25;
        // Copies eight characters without a terminator. The memset above supplies the zero after
        // them.
        memcpy(o.szTrade172, "10:15:30", 8);
        // The order record holds pointers to its texts, and AddString sets each one. Action 3 gets
        // "SHORT" here, while some reports word it differently.
        g_Kdf.AddString(IDF_P_ACTION, nAction == 1 ? "BUY" : nAction == 2 ? "SELL" : "SHORT", &o.pszAction);
        g_Kdf.AddString(IDF_P_ECN_ID, "ARCA", &o.pszEcnId);
        g_Kdf.AddString(IDF_P_USER, pszUser, &o.pszUser);
        g_Kdf.AddString(IDF_P_ACCOUNT, "ACC1", &o.pszAccount);
        return o;
    }
    std::vector<std::string> Lines() { return FillAlertLines(); }
};

// The same fixture under a second suite name. Unlike PortfolioFills it does not open the window in
// SetUp, so a test that needs the window calls Open itself and can prepare data before that.
typedef PortfolioWndTest PortfolioPageCommands;

} // namespace

TEST_F(PortfolioFills, TheTextFollowsTheInstallationTypeAndAShortSaleIsSoldShort)
{
    // Type 0 gives the short sentence. Types 99 and 125 add side, price, route and time, also for
    // an option, and word action 3 as "SOLD SHORT". Type 3 gives the long form with the rest of
    // the order, 500 - 100 = 400, and the account and user.
    struct Case {
        int nType;
        const char* symbol;
        int action;
        const char* want;
    } kCases[] = {
        {0, "IBM", 1, "Order [4401-20261219] was filled 100 shares for IBM"},
        {99, "IBM", 3, "Order [4401-20261219]: SOLD SHORT 100 shares IBM at 20.25 via ARCA at 10:15:30"},
        {125, "IBM", 2, "Order [4401-20261219]: SELL 100 shares IBM at 20.25 via ARCA at 10:15:30"},
        {3, "IBMAC#", 1,
         "Order [4401-20261219]: BUY 100 shares IBMAC# () at 20.25 leaving 400 via ARCA at 10:15:30 Acct: ACC1 User: USER1"},
        {99, "IBMAC#", 1, "Order [4401-20261219]: BUY 100 shares IBMAC# at 20.25 via ARCA at 10:15:30"},
    };
    for (const Case& c : kCases) {
        // Empties the collected lines, so that exactly one line stands for the current case.
        ResetFillAlerts();
        g_Host.nInstallType = c.nType;
        KDF_ORDER_REC o = Order(c.symbol, c.action, 100, 100);
        ReportFill(m_hWnd, &o, false);
        ASSERT_EQ(Lines().size(), 1u) << c.nType;
        EXPECT_EQ(Lines()[0], c.want) << c.nType;
    }
}

// The fill's price keeps the decimals of its price format, and the line takes its side's colour.
TEST_F(PortfolioFills, TheFillPriceKeepsItsDecimalsAndTheLineTakesItsSidesColour)
{
    // Type 99 is used because its text contains the price, between " at " and " via".
    g_Host.nInstallType = 99;
    // Sends the fills to the fill messages window, whose list is read below for the colour.
    Rec()->nSingleLineAlerts = 0;
    // With format 0 a small price keeps its four decimals, 0.0015, while 12.5 is padded to 12.50.
    // The colour kinds are 0 for a buy, 1 for a sell and 2 for a short sale.
    struct Case {
        int nAction, nFormat;
        double dPrice;
        const char* pszPrice;
        int nColor;
    } kCases[] = {
        {1, 0, 0.0015, " at 0.0015 via", 0},
        {2, 0, 0.0015, " at 0.0015 via", 1},
        {3, 0, 12.5, " at 12.50 via", 2},
        {1, 0x200, 7.126, " at 7.13 via", 0},   // the order's own two-decimal format
    };
    for (const Case& c : kCases) {
        ResetFillAlerts();
        KDF_ORDER_REC o = Order("IBM", c.nAction, 100, 100);
        o.adTrade272[1] = c.dPrice;
        o.nPriceFormat = c.nFormat;
        ReportFill(m_hWnd, &o, false);
        ASSERT_EQ(Lines().size(), 1u) << c.pszPrice;
        EXPECT_NE(Lines()[0].find(c.pszPrice), std::string::npos) << Lines()[0];
        // The displayed text carries no colour, so the kind is taken from the message object
        // itself. After the reset the first message is the one just reported.
        const CAlertMessageList& m = FillMessagesWindow()->Messages();
        ASSERT_FALSE(m.empty());
        EXPECT_EQ(c.nColor, (*m.begin())->nColorKind) << "action " << c.nAction;
    }
}

TEST_F(PortfolioFills, TheAlertLineModesShowTheirFillsAndTheSecondPartialUnderFirstPartialOnlySounds)
{
    Rec()->bFillSound = 1;
    struct Step {
        int executed, last;
    };
    // A first partial, a second partial, the completing fill; and 500 at once.
    const Step kOrder[] = {{100, 100}, {300, 200}, {500, 200}};
    // Mode 0 shows each of the three fills, mode 1 only the first partial, mode 2 all three with a
    // note on the completing one, and mode 3 only the completing fill. The lines come back oldest
    // first and name the running total, so the second reads 300 and not 200.
    struct Case {
        int nMode;
        std::vector<std::string> want;
    } kCases[] = {
        {0, {"100", "300", "500"}},
        {1, {"100"}},
        {2, {"100", "300", "500 - Order Completed (500 Shares)"}},
        {3, {"500"}},
    };
    for (const Case& c : kCases) {
        ResetFillAlerts();
        g_PortfolioOptions.nPartialMode = c.nMode;
        for (const Step& s : kOrder) {
            KDF_ORDER_REC o = Order("IBM", 1, s.executed, s.last);
            ReportFill(m_hWnd, &o, false);
        }
        std::vector<std::string> got;
        // Cuts off the wording that is the same in each line, leaving text such as "300 shares for
        // IBM".
        for (const std::string& s : Lines()) got.push_back(s.substr(strlen("Order [4401-20261219] was filled ")));
        // Keeps the number and, if there is one, the note after " - ": "500 shares for IBM - Order
        // Completed (500 Shares)" becomes "500 - Order Completed (500 Shares)".
        for (std::string& s : got) s = s.substr(0, s.find(' ')) + (s.find(" - ") != std::string::npos ? s.substr(s.find(" - ")) : "");
        EXPECT_EQ(got, c.want) << "mode " << c.nMode;
        // The count starts again with ResetFillAlerts, so it is 3 in each round and not a growing
        // sum.
        EXPECT_EQ(FillSoundsPlayed(), 3) << "every fill sounds, shown or not";
    }
    ResetFillAlerts();
    g_PortfolioOptions.nPartialMode = 2;
    // A single execution of the whole order also counts as completing it and gets the note.
    KDF_ORDER_REC o = Order("IBM", 1, 500, 500);
    ReportFill(m_hWnd, &o, false);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0], "Order [4401-20261219] was filled 500 shares for IBM - Order Completed (500 Shares)");
}

TEST_F(PortfolioFills, OtherUsersAndTheAccountMonitorAreReportedOnlyWithTheirOptions)
{
    Rec()->bFillSound = 1;
    // Both orders are built once and reported several times, so just the options and the last
    // argument, which marks a row of the account monitor, decide the outcome.
    KDF_ORDER_REC other = Order("IBM", 1, 100, 100, "USER2");
    KDF_ORDER_REC own = Order("IBM", 1, 100, 100);
    ReportFill(m_hWnd, &other, false);
    EXPECT_EQ(Lines().size(), 1u) << "all users by default";
    Rec()->bViewFlags |= PWO_CURRENT_USER_ONLY;
    // Now that only the current user's fills are wanted, USER2's order leaves both the lines and
    // the sound count unchanged.
    ReportFill(m_hWnd, &other, false);
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_EQ(FillSoundsPlayed(), 1) << "nothing at all for another user";
    ReportFill(m_hWnd, &own, true);
    EXPECT_EQ(Lines().size(), 1u) << "the account monitor's rows need their option";
    Rec()->bViewFlags |= PWO_APPLY_ACCMON;
    ReportFill(m_hWnd, &own, true);
    EXPECT_EQ(Lines().size(), 2u);
    // Turning the message off does not turn the sound off, so the last report adds a sound but no
    // line.
    Rec()->bFillNotify = 0;
    ReportFill(m_hWnd, &own, false);
    EXPECT_EQ(Lines().size(), 2u) << "without Notify Message only the sound";
    // The three sounds are USER2's first report, the own order once the monitor option is set, and
    // the last report without a message.
    EXPECT_EQ(FillSoundsPlayed(), 3);
}

TEST_F(PortfolioFills, TheClassicListShowsTheNewestOnTopAndEndsWhenEmptied)
{
    Rec()->nClassicAlert = 1;
    // The second order has 200 executed in total and 100 in its last part. The list text below
    // says 200, so it names the total.
    KDF_ORDER_REC a = Order("IBM", 1, 100, 100), b = Order("MSFT", 2, 200, 100);
    ReportFill(m_hWnd, &a, false);
    ReportFill(m_hWnd, &b, false);
    HWND hList = ClassicFillListWindow();
    ASSERT_TRUE(hList);
    EXPECT_EQ(Text(hList), "FILL MESSAGE:Double Click to Delete Message - Esc/Enter/Space to Close");
    HWND hBox = GetDlgItem(hList, 101);
    ASSERT_EQ(SendMessageA(hBox, LB_GETCOUNT, 0, 0), 2);
    char sz[256] = "";
    SendMessageA(hBox, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(sz));
    EXPECT_STREQ(sz, "Order [4401-20261219] was filled 200 shares for MSFT");
    RECT rc;
    GetWindowRect(hList, &rc);
    EXPECT_EQ(rc.right - rc.left, 700) << "sized as the program's message lists";
    EXPECT_TRUE(Lines().empty()) << "the alert window stays out of it";
    // Deletes from the top twice by sending the list box's double-click notification, since
    // setting the selection sends none. The window closes with its last line.
    for (int i = 0; i < 2; ++i) {
        SendMessageA(hBox, LB_SETCURSEL, 0, 0);
        SendMessageA(hList, WM_COMMAND, MAKEWPARAM(101, LBN_DBLCLK), reinterpret_cast<LPARAM>(hBox));
    }
    EXPECT_EQ(ClassicFillListWindow(), nullptr);
}

TEST_F(PortfolioPageCommands, AHeaderDoubleClickAsksTheWindowToSortAndARowDoesNot)
{
    ASSERT_TRUE(Open());
    HWND hTable = GetDlgItem(m_hWnd, 6527);
    tdWinTableRec* t = WtFromWindow(hTable);
    ASSERT_TRUE(t);
    // The notification carries just the table and the event, so the cell that was clicked is read
    // from eventCell and must be set before the message is sent.
    t->eventCell.row = 0;
    t->eventCell.col = 2;
    SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(6527, WTN_LBUTTONDBLCLK), reinterpret_cast<LPARAM>(hTable));
    // A sort request arrives through the message queue, so the queue is run before the untouched
    // value -1 is taken to mean that nothing was asked.
    PumpFor(100);
    EXPECT_EQ(LastPortfolioSortRequest().nTableId, -1) << "a row's double click sorts nothing";
    // Row -1 stands for the header. The column, here 3, is passed on as the one to sort by.
    t->eventCell.row = -1;
    t->eventCell.col = 3;
    SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(6527, WTN_LBUTTONDBLCLK), reinterpret_cast<LPARAM>(hTable));
    EXPECT_TRUE(PumpUntil([] { return LastPortfolioSortRequest().nTableId == 6527; }));
    EXPECT_EQ(LastPortfolioSortRequest().nColumn, 3);
}

TEST_F(PortfolioPageCommands, TheColourPresetsWriteTheirSlots)
{
    tdViewParamsRec block;
    // Starts from zero, so that a slot no preset writes still reads 0 at the end.
    memset(&block, 0, sizeof block);
    ASSERT_TRUE(SetOpenPosColors(&block, 5905));
    const int kBasic[][2] = {{1, 0}, {41, 0x00FFFF}, {6, 0xFF3BFF}, {4, 0x0000FF}, {44, 0x00FFFF}, {2, 0xFFFFFF},
                             {42, 0xFF0000}, {43, 0x2A2E3B}, {47, 0x800000}};
    for (const auto& s : kBasic) EXPECT_EQ(ColorWord(&block, s[0]), s[1]) << s[0];
    // Applied over the first preset in the same block, so the second must overwrite the slots they
    // share: slot 4 goes from 0x0000FF to 0xFFFFFF.
    ASSERT_TRUE(SetOpenPosColors(&block, 5906));
    const int kExtended[][2] = {{1, 0x00FF00}, {8, 0x00FF00}, {49, 0x4D1A3C}, {4, 0xFFFFFF}, {44, 0xFF2266},
                                {2, 0}, {42, 0x00C4FF}, {43, 0x990091}, {7, 0xFFFFFF}};
    for (const auto& s : kExtended) EXPECT_EQ(ColorWord(&block, s[0]), s[1]) << s[0];
    // A command that is no preset answers false.
    EXPECT_FALSE(SetOpenPosColors(&block, 5907));
    // Slot 5 is in neither list, and it must still hold the zero from the memset.
    EXPECT_EQ(ColorWord(&block, 5), 0) << "slots outside the presets stay";
}

TEST_F(PortfolioPageCommands, ExerciseOptionRefusesStocksShortsAndUntradableAccountsAndPreparesTheForm)
{
    ASSERT_TRUE(Open());
    tdWinTableRec* t = WtFromWindow(GetDlgItem(m_hWnd, 8816));
    ASSERT_TRUE(t);
    // The first three rows are refused for one reason each: a stock, a negative position, an
    // account without trading rights. The last two pass, and their flag is 8, or 9 when the row's
    // cash field is 1.
    struct Case {
        const char* symbol;
        int shares;
        const char* account;
        int cash;
        const char* box;        // the refusal, or null
        const char* logged;     // what the exercise dialog was given, or null
    } kCases[] = {
        {"IBM", 100, "ACC1", 0, "Option Error|Symbol is not an Option", nullptr},
        {"IBMAC#", -5, "ACC1", 0, "Option Error|Only Long Option Contracts Can Be Exercised", nullptr},
        {"IBMAC#", 5, "ACC9", 0, "System Message|You are not allowed to trade on this account./", nullptr},
        {"IBMAC#", 5, "ACC1", 0, nullptr, "Exercise Options: IBMAC# 5 contracts, kind 4, flag 8"},
        {"IBMAC#", 7, "ACC1", 1, nullptr, "Exercise Options: IBMAC# 7 contracts, kind 4, flag 9"},
    };
    for (const Case& c : kCases) {
        // Leaves the table with just the row of this case, so the focus set below can land on no
        // other.
        WtClearRows(t, 0);
        OPENREC r;
        memset(&r, 0, sizeof r);
        snprintf(r.Symbol, sizeof r.Symbol, "%s", c.symbol);
        r.Position = c.shares;
        r.l1 = c.cash;
        snprintf(r.Account, sizeof r.Account, "%s", c.account);
        ASSERT_GE(WtDo(t, WT_ROW_ADD, -1, &r), 0);
        // The zeroed position is the first cell. The command works on the row that has the focus,
        // so the focus has to be set before it is called.
        tdWtCellPos pos = {};
        WtSetCellPos(t, WT_CELL_FOCUS, &pos);
        // Boxes and log lines are collected across calls, so both are emptied to tie what is found
        // to this case.
        Desk().boxes.clear();
        LogLines().clear();
        HandleOpenPosCommand(m_hWnd, t, 7778);
        if (c.box) {
            ASSERT_EQ(Desk().boxes.size(), 1u) << c.symbol;
            EXPECT_NE(Desk().boxes[0].find(c.box), std::string::npos) << Desk().boxes[0];
        } else {
            EXPECT_TRUE(Desk().boxes.empty());
        }
        // Searches the whole log, so that a refusal must also show that the exercise dialog was
        // never given anything.
        bool bLogged = false;
        for (const std::string& s : LogLines()) bLogged = bLogged || s.find("Exercise Options:") != std::string::npos;
        EXPECT_EQ(bLogged, c.logged != nullptr) << c.symbol << " " << c.account;
        if (c.logged) {
            EXPECT_TRUE(Logged(c.logged));
        }
    }
    // Filled by the cases that passed, which both used ACC1.
    EXPECT_STREQ(g_ExerciseOrderForm.szDomain, "DOM1");
    EXPECT_STREQ(g_ExerciseOrderForm.szAccount, "ACC1");
}

TEST_F(PortfolioPageCommands, ThePrintedHeaderNamesTheDomainAndTheDayAndTableCommandsAnswerByTheTable)
{
    struct tm day = {};
    // tm_year counts from 1900 and tm_mon from 0, so month 11 is December and the header reads
    // 12/09/2026.
    day.tm_year = 2026 - 1900;
    day.tm_mon = 11;
    day.tm_mday = 9;
    EXPECT_EQ(PageTablePrintHeader("DOM1", day), "DOM1 - 12/09/2026");
    ASSERT_TRUE(Open());
    tdWinTableRec* t = WtFromWindow(GetDlgItem(m_hWnd, 6527));
    EXPECT_TRUE(HandlePageMenuCommand(m_hWnd, t, nullptr, 6527, 10401, 40)) << "Autosize";
    // An unknown command is reported as not handled. The next check shows that a missing table has
    // the same result, even for a command that is known.
    EXPECT_FALSE(HandlePageMenuCommand(m_hWnd, t, nullptr, 6527, 4242, 40));
    EXPECT_FALSE(HandlePageMenuCommand(m_hWnd, nullptr, nullptr, 6527, 10401, 40));
}

TEST_F(PortfolioPageCommands, TagNamesTakeTheTwentyTagColumnsAndATwentyFirstTakesNone)
{
    // The account and its codes are stored before the window opens, so that the Orders table can
    // take its column names from them.
    RegisterDbAccount("USER1", "ACC1", "DOM1", "", -1);
    // A failed assertion in here leaves just the lambda and not the test, though it still marks
    // the test as failed.
    auto put = [](int nType, int nNumber, const std::string& name) {
        tdDbCodeRec c;
        memset(&c, 0, sizeof c);
        c.bCodeType = static_cast<uint8_t>(nType);
        c.wCodeNumber = static_cast<uint16_t>(nNumber);
        snprintf(c.szName, sizeof c.szName, "%s", name.c_str());
        ASSERT_NE(nullptr, PutAccountCodeRec("ACC1", &c));
    };
    // One name more than there are columns: TAG1 to TAG20 go to columns 5101 to 5120, and TAG21
    // finds none left.
    for (int i = 1; i <= 21; ++i) put(i, 0, "TAG" + std::to_string(i));
    // Another code type with a name already in use. It must not take a second column, or TAG20
    // would be pushed out.
    put(30, 0, "TAG3");        // a name once
    put(31, 7, "ROUTECODE");   // not a tag
    ASSERT_TRUE(Open());
    tdWinTableRec* t = WtFromWindow(GetDlgItem(m_hWnd, 6527));
    // Reads a header by column id. A column that cannot be found gives "(none)", so the comparison
    // fails with a readable text and no null pointer is followed.
    auto header = [&](int nId) {
        tdWtColumnRec* c = WtGetColumnRec(t, 0, WtFindColumn(t, nId, 0));
        return c ? std::string(c->header) : std::string("(none)");
    };
    EXPECT_EQ(header(5101), "TAG1");
    EXPECT_EQ(header(5120), "TAG20");
    EXPECT_EQ(OrderTagColumnOf("TAG20"), 20);
    // Columns are counted from 1, so 0 means that the name has no column.
    EXPECT_EQ(OrderTagColumnOf("TAG21"), 0);
    EXPECT_EQ(OrderTagColumnOf("ROUTECODE"), 0);
    // The column right after the tags keeps its own header, so the twenty-first name did not spill
    // over into it.
    EXPECT_EQ(header(5121), "ChamValues");
    // Bit 0x1000 hides a column, so it must be clear once the column has a name.
    int nFlags = WtGet(t, WT_COL_FLAGS, WtFindColumn(t, 5101, 0), nullptr);
    EXPECT_EQ(nFlags & 0x1000, 0) << "a named column shows";
}

TEST_F(PortfolioFills, RedisplayShowsTheAlertWindowAgainWithItsTextsAfterItWasClosed)
{
    ResetFillAlerts();
    KDF_ORDER_REC a = Order("IBM", 1, 100, 100), b = Order("MSFT", 2, 200, 100);
    ReportFill(m_hWnd, &a, false);
    ReportFill(m_hWnd, &b, false);
    ASSERT_TRUE(FillAlertWindow());
    // Only the window goes. The messages are kept apart from it, which is what lets the command
    // below bring them back.
    DestroyWindow(FillAlertWindow());   // closed from its system menu
    ASSERT_FALSE(FillAlertWindow());
    // The display puts two blanks on each side of the text, so the expected string has them too.
    const char kNewest[] = "  Order [4401-20261219] was filled 200 shares for MSFT  ";
    // The fill messages window lists both, newest first; the fill alert shows the newest.
    Rec()->nSingleLineAlerts = 0;
    SendMessageA(m_hWnd, WM_COMMAND, 8642, 0);
    HWND h = FillAlertWindow();
    ASSERT_TRUE(h);
    EXPECT_EQ(h, FillMessagesWindow()->GetWindow());
    // rfind with position 0 matches at the very start or not at all, so this tests the beginning
    // of the title and leaves the rest open.
    EXPECT_EQ(Text(h).rfind("FILL MESSAGE:--2 Items--", 0), 0u) << Text(h);
    HWND hList = GetDlgItem(h, 100);
    ASSERT_EQ(SendMessageA(hList, LB_GETCOUNT, 0, 0), 2);
    char sz[256] = "";
    SendMessageA(hList, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(sz));
    EXPECT_STREQ(sz, kNewest);
    Rec()->nSingleLineAlerts = 1;
    SendMessageA(m_hWnd, WM_COMMAND, 8642, 0);
    h = FillAlertWindow();
    ASSERT_TRUE(h);
    EXPECT_EQ(Text(h), "FILL ALERT:");
    EXPECT_EQ(Text(GetDlgItem(h, 104)), kNewest);
    // The counter starts at the newest message, so MSFT is "1 of 2".
    EXPECT_EQ(Text(GetDlgItem(h, 103)), "1 of 2");
    EXPECT_FALSE(IsWindowVisible(FillMessagesWindow()->GetWindow())) << "one display at a time";
}

TEST_F(PortfolioPageCommands, TheWindowsOwnCommandsShowInItsPortfolioMenu)
{
    HMENU hMenu = CreateMenu();
    HMENU hFile = CreatePopupMenu();
    AppendMenuA(hFile, MF_STRING, 5574, "Print Tables");
    AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), "&File");
    AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "&New Window");
    AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "&Help");
    AddPortfolioMenuItems(hMenu);
    // Called a second time on purpose: the pop-up must be recognised and not inserted again.
    AddPortfolioMenuItems(hMenu);
    // Three pop-ups before the call and one added. It goes in front of Help, at position 2, so the
    // first two keep their places.
    ASSERT_EQ(GetMenuItemCount(hMenu), 4) << "one pop-up, once";
    char sz[64] = "";
    GetMenuStringA(hMenu, 1, sz, sizeof sz, MF_BYPOSITION);
    EXPECT_STREQ(sz, "&New Window") << "the Portfolio Analysis submenu's pop-up stays second";
    GetMenuStringA(hMenu, 2, sz, sizeof sz, MF_BYPOSITION);
    EXPECT_STREQ(sz, "&Portfolio");
    GetMenuStringA(hMenu, 3, sz, sizeof sz, MF_BYPOSITION);
    EXPECT_STREQ(sz, "&Help");
    HMENU hOwn = GetSubMenu(hMenu, 2);
    const std::pair<UINT, const char*> kItems[] = {
        {6929, "Toggle Portfolio Window Style"}, {5550, "Colors and Fonts"}, {5013, "Reset Defaults"},
        {8642, "Redisplay Fill Alert Window"}, {8643, "Redisplay System Msg Window"}, {5089, "Lookup Symbol"},
    };
    // Looked up by command id, so the test fixes the ids and their texts but not the order of the
    // items.
    for (const auto& it : kItems) {
        EXPECT_GT(GetMenuStringA(hOwn, it.first, sz, sizeof sz, MF_BYCOMMAND), 0) << it.second;
        EXPECT_STREQ(sz, it.second);
    }
    // The menu belongs to no window, so it has to be destroyed here. Its pop-ups go with it.
    DestroyMenu(hMenu);
}

TEST_F(PortfolioPageCommands, AnOpenPositionDraggedOutOfItsTableIsDraggedAsAPosition)
{
    ASSERT_TRUE(Open());
    tdWinTableRec* t = WtFromWindow(GetDlgItem(m_hWnd, 8816));
    ASSERT_TRUE(t);
    uint8_t* pOptions = WtGetOptionBlock(t);
    ASSERT_TRUE(pOptions);
    EXPECT_EQ(pOptions[10], 1) << "the table reports a drag out of it";
    OPENREC r;
    memset(&r, 0, sizeof r);
    snprintf(r.Symbol, sizeof r.Symbol, "IBMAC#");
    r.Position = 5;
    r.l1 = 1;
    ASSERT_GE(WtDo(t, WT_ROW_ADD, -1, &r), 0);
    // The drag manager is shared by the whole program, so items of an earlier drag are removed
    // before they are counted.
    g_DragDropMgr.ClearItems();
    // The handler takes the dragged row from dragStart, so it has to be set before the
    // notification is handed over.
    t->dragStart = {0, 0, 0};
    // The notification code goes in the high word and the table's id in the low word, as in a
    // WM_COMMAND message.
    HandlePageTableNotify(m_hWnd, 0, (WTN_DRAGOUT << 16) | 8816, 0);
    ASSERT_EQ(g_DragDropMgr.ItemCount(), 1);
    EXPECT_EQ(g_DragDropMgr.Kind(), DRAG_POSITION);
    // The text is made of symbol, position and "Cash", the last one for the row's l1 of 1.
    EXPECT_STREQ(g_DragDropMgr.Item(0)->szDisplay, "IBMAC# 5 Cash");
    EXPECT_STREQ(g_DragDropMgr.FirstSymbol(), "IBMAC#");
    // Another page's drag starts nothing.
    g_DragDropMgr.ClearItems();
    HandlePageTableNotify(m_hWnd, 0, (WTN_DRAGOUT << 16) | 6526, 0);
    EXPECT_EQ(g_DragDropMgr.ItemCount(), 0);
}

// An order dragged out of the Orders table is dragged as its symbol (the OMS window takes it as
// a link to a parent order); a row without a symbol drags nothing.
TEST_F(PortfolioPageCommands, AnOrderDraggedOutOfTheOrdersTableIsDraggedAsItsSymbol)
{
    ASSERT_TRUE(Open());
    tdWinTableRec* t = WtFromWindow(GetDlgItem(m_hWnd, 6527));
    ASSERT_TRUE(t);
    uint8_t* pOptions = WtGetOptionBlock(t);
    ASSERT_TRUE(pOptions);
    EXPECT_EQ(pOptions[10], 1) << "the table reports a drag out of it";
    // The row holds a pointer to the symbol and not its characters, so the string is static and
    // stays valid as long as the table may read it.
    static const char kSymbol[] = "DRGO";
    ORDERSREC1 r;
    memset(&r, 0, sizeof r);
    r.Common.pszSymbol = kSymbol;
    ASSERT_GE(WtDo(t, WT_ROW_ADD, -1, &r), 0);
    // The second row is all zero, so its symbol pointer is null.
    memset(&r, 0, sizeof r);
    ASSERT_GE(WtDo(t, WT_ROW_ADD, -1, &r), 0);
    // The display positions of the two rows (the table may sort them).
    int nWith = -1, nWithout = -1;
    for (int i = 0; i < 2; ++i) {
        ORDERSREC1 o;
        // WtGetRowAt turns a display position into the stored row. The symbol pointer tells which
        // of the two rows stands there.
        ASSERT_GE(WtDo(t, WT_ROW_READ, WtGetRowAt(t, 0, i), &o), 0);
        (o.Common.pszSymbol ? nWith : nWithout) = i;
    }
    ASSERT_TRUE(nWith >= 0 && nWithout >= 0);
    g_DragDropMgr.ClearItems();
    // The middle value is the row's display position, so it is taken from the search above and not
    // from the order of adding.
    t->dragStart = {0, nWith, 0};
    HandlePageTableNotify(m_hWnd, 0, (WTN_DRAGOUT << 16) | 6527, 0);
    ASSERT_EQ(g_DragDropMgr.ItemCount(), 1);
    EXPECT_EQ(g_DragDropMgr.Kind(), DRAG_SYMBOL);
    EXPECT_STREQ(g_DragDropMgr.FirstSymbol(), "DRGO");
    t->dragStart = {0, nWithout, 0};
    HandlePageTableNotify(m_hWnd, 0, (WTN_DRAGOUT << 16) | 6527, 0);
    // The item of the first drag was still there and nothing here cleared it, so a row without a
    // symbol must empty the manager and not just add nothing.
    EXPECT_EQ(g_DragDropMgr.ItemCount(), 0);
}
