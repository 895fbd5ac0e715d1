// The Stock Loan window (view 8101) in a throw-away installation, logged in to the peer as ACC1:
// "sloan.slr" in its three forms, the window's modes, shares keys and table heights; locate
// requests as the peer decodes them, the import file, the peer's 1421 and 1423 records in the
// tables, an operator message that asks for the window; and the exercise and expiration date
// dialogs run modally and driven from their loops.
#include "orders/OrdersFixture.h"

#include <windows.h>
#include <commctrl.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "feed/Feed.h"
#include "frame/Frame.h"
#include "frame/ViewParams.h"
#include "frame/ViewRegistry.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/PeerLink.h"
#include "orders/ConfirmKinds.h"
#include "orders/OrderConfirm.h"
#include "orders/TradeRecords.h"
#include "portfolio/ExerciseDlg.h"
#include "portfolio/StockLoan.h"
#include "portfolio/StockLoanWindow.h"
#include "stockloan_ids.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

using namespace kdtest;

namespace {

// Reads a fixed-size text field that may be filled to its last byte. strnlen stops at N, so a
// field without a closing zero gives N characters instead of a read into the next member, and a
// short text such as "IBM" gives three.
template <size_t N> std::string S(const char (&f)[N]) { return std::string(f, strnlen(f, N)); }

// Looked up afresh on each call, because many tests destroy the window and open another; a handle
// kept from before would be stale. Null while no Stock Loan window exists, which some tests check
// for.
HWND Window() { return FindStockLoanWindow(); }
HWND Item(int id) { return GetDlgItem(Window(), id); }
tdWinTableRec* Table(int id) { return StockLoanTable(id); }

// Counts pane 0, the same pane the row readers use. The result is -1 when the table or its pane is
// missing, so a test can tell "no table" from an empty one (0), and the loops below simply run no
// times.
int Rows(int id)
{
    tdWinTableRec* t = Table(id);
    tdWtPaneRec* p = t ? WtGetPane(t, 0) : nullptr;
    return p ? p->rowCount : -1;
}

// The rows of a table in display order.
std::vector<HedgeDetailRow> DetailRows(int id)
{
    std::vector<HedgeDetailRow> v;
    for (int i = 0; i < Rows(id); ++i) {
        HedgeDetailRow r;
        // A row that cannot be read is left out, so the vector can be shorter than Rows(id) and
        // its index is then no longer the display row.
        if (WtReadRowAt(Table(id), 0, i, &r) >= 0) v.push_back(r);
    }
    return v;
}
std::vector<std::string> PositionSymbols()
{
    std::vector<std::string> v;
    // Display order is kept, so a test that compares the whole vector checks the position of each
    // symbol as well as its presence.
    for (int i = 0; i < Rows(IDC_SL_POSITION_TABLE); ++i) {
        HedgePositionRow r;
        if (WtReadRowAt(Table(IDC_SL_POSITION_TABLE), 0, i, &r) >= 0) v.push_back(S(r.szSymbol));
    }
    return v;
}

// A parameter block and block as the file holds them.
std::string FileBytes(const tdViewParamsRec& p, const void* pBlock, size_t cbBlock, bool bTag = false)
{
    // The explicit length 4 keeps the zero after "V01"; built from the plain literal, the string
    // would stop at that zero and the tag would be one byte short.
    std::string s = bTag ? std::string("V01\0", 4) : std::string();
    s.append(reinterpret_cast<const char*>(&p), sizeof p);
    s.append(static_cast<const char*>(pBlock), cbBlock);
    return s;
}

// The older 80-byte block: int 0; text 4; shares 24; texts 28 and 48; Auto-Sell 68.
std::string OldBlock(int nShares, const char* pszComment, const char* pszRoute, int nAutoSell)
{
    // The block starts as 80 zero bytes, so the texts can be copied without their terminators and
    // still end. The comment has the 20 bytes from 28 to 47 and the route the 20 from 48 to 67, so
    // each text may be at most 19 characters long.
    std::string b(80, '\0');
    memcpy(&b[24], &nShares, 4);
    memcpy(&b[28], pszComment, strlen(pszComment));
    memcpy(&b[48], pszRoute, strlen(pszRoute));
    memcpy(&b[68], &nAutoSell, 4);
    return b;
}

int Height(HWND h)
{
    // A hidden window still has a rectangle. Counting it as 0 lets the height shares below show a
    // switched-off table as 0 percent.
    if (!IsWindowVisible(h)) return 0;
    RECT rc;
    GetWindowRect(h, &rc);
    return rc.bottom - rc.top;
}

// The picker is a plain function without a context argument, so the path reaches it through this
// variable. A test sets it before it sends the import command.
std::string s_pickPath;
BOOL PickPath(OPENFILENAMEA* o)
{
    // Fills the caller's buffer within nMaxFile and returns TRUE, as the system's open dialog does
    // when the user has chosen a file.
    snprintf(o->lpstrFile, o->nMaxFile, "%s", s_pickPath.c_str());
    return TRUE;
}

// Each test starts with the default parameters, order confirmations off and no peer link. A test
// that talks to the peer asks for the link with NEED_PEER, so the file and window tests also run
// without one. The dialog tests further down derive from this fixture.
class StockLoanTest : public OrdersTest {
protected:
    static void SetUpTestSuite()
    {
        // Runs once per test suite. ExerciseDlgTest inherits it, so in a full run these
        // registrations happen twice in one process and have to bear a repeat. The date classes
        // are needed for the date picker that SetDate drives.
        WtRegisterClasses(GetModuleHandleA(nullptr));
        vwInitViews(GetModuleHandleA(nullptr));
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_DATE_CLASSES | ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&icc);
    }
    void SetUp() override
    {
        OrdersTest::SetUp();
        g_Host.hInstance = GetModuleHandleA(nullptr);
        g_Host.bFreeWindows = true;
        g_Host.hFrame = nullptr;
        g_Host.nInstallType = 0;
        g_Host.pfnInitViewRecords = [](HWND h, void* v, int nType, const tdViewSettingsRec* p) {
            return InitViewRecords(h, v, nType, p);
        };
        g_Host.pfnFreeViewRecords = FreeViewRecords;
        // The static makes the lambda run once per process, so the parameter blocks are allocated
        // and built a single time. What a test changes in them is undone right after this by
        // copying the defaults over the working block.
        static const bool s_bBlocks = [] {
            AllocViewParamBlocks();
            BuildViewParamBlocks(false);
            return true;
        }();
        (void)s_bBlocks;
        *HedgeParams = *HedgeParamsCopy;
        SetStockLoanParamBlocks(&HedgeParams, &HedgeParamsCopy);
        // The mode is saved for TearDown and switched off, because a confirmation dialog would
        // start a modal loop in the middle of a send and wait for an answer the test does not
        // give.
        m_nConfirm = OrderConfirmMode;
        OrderConfirmMode = kOrderConfirmOff;
        // The one-shot test leaves a symbol and a share count in these globals; clearing them
        // keeps them out of the next test.
        g_szStockLoanSymbol[0] = g_szStockLoanShares[0] = 0;
    }
    void TearDown() override
    {
        // The window goes first, while the record hooks set in SetUp, the peer link and the event
        // handler are still in place for its closing work. The hooks are cleared further down.
        if (HWND h = Window()) DestroyWindow(h);
        SetOrderEventHandler(OE_HEDGE_RECORD, nullptr);
        SetLocateFilePicker(nullptr);
        SetLoginReplyStore(nullptr);
        if (m_pPeer) {
            // The peer outlives the test, and some tests switch its answers off. The setting is
            // put back while the control connection still exists, that is before the link is
            // stopped and the object deleted.
            m_pPeer->Do("stockloan plain answer on");
            StopSlot(CON_MONITOR);
            delete m_pPeer;
            m_pPeer = nullptr;
        }
        OrderConfirmMode = m_nConfirm;
        g_Host.pfnInitViewRecords = nullptr;
        g_Host.pfnFreeViewRecords = nullptr;
        OrdersTest::TearDown();
    }
    // The order link to the peer, logged in as USER1 / ACC1; the hedge records routed as the
    // frame routes them.
    bool ConnectPeer()
    {
        // The result is an empty text for a good login, kNoPeer when no peer runs, or a
        // description of the failure. The callback installs the frame's order host and the stock
        // loan handlers as part of the login.
        std::string failed = LoginPeerOrderLink(&m_pPeer, CON_MONITOR, "USER1 ACC1 DOM1 100", [] {
            InstallFrameOrderHost();
            InstallStockLoan();
        });
        // A missing peer is no failure: the function returns false and the caller skips. A failed
        // login is reported here as a test failure, and the function still returns true, so that
        // it is not hidden as a skip.
        EXPECT_TRUE(failed.empty() || failed == kNoPeer) << failed;
        if (failed == kNoPeer) return false;
        return true;
    }
    // The peer counts across tests, so the number means nothing by itself. The tests take it
    // before an action and compare the difference.
    int Sent1420() { return m_pPeer->Number("stockloan plain count"); }
    std::string Last1420() { return m_pPeer->Do("stockloan plain last"); }
    // Succeeds when the opener returns 1 and the window can then be found; a return of 1 without a
    // window counts as a failure.
    bool Open(int nMode = STOCKLOAN_STANDING) { return OpenHedgeOrderEntry(nullptr, nMode) == 1 && Window(); }
    PeerControl* m_pPeer = nullptr;
    int m_nConfirm = 0;
};

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper it
// would leave the helper and the test would run on without a peer.
#define NEED_PEER() \
    if (!ConnectPeer()) GTEST_SKIP() << "the peer is not running"

// ---- sloan.slr ----

TEST_F(StockLoanTest, TheFileReaderTakesTheCurrentTaggedAndOlderForms)
{
    tdViewParamsRec p;
    // A non-zero fill gives the memcmp below its force. With zeros, a reader that copied nothing
    // would still match the cleared q; with 0x5A each byte of the parameter block must have come
    // out of the file.
    memset(&p, 0x5A, sizeof p);
    StockLoanBlock b;
    memset(&b, 0, sizeof b);
    b.nDefaultShares = 700;
    snprintf(b.szCommentCombo, sizeof b.szCommentCombo, "HTB");
    snprintf(b.szRouteCombo, sizeof b.szRouteCombo, "GSCO");
    b.nAutoSell = 1;
    // Non-zero in the file, so a reader that copied the block unchanged would return it and fail
    // the zero check at the end of the loop.
    b.nRegions = 0xDEADBEEF;
    // The same three values go in with and without the tag, while the older form carries different
    // ones, so a result cannot be right by being taken for another case. The 500 zero bytes are
    // shorter than any accepted form and must be refused.
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
        int shares;
        const char* comment;
        const char* route;
        int autosell;
    } cases[] = {
        {"untagged 884", FileBytes(p, &b, sizeof b), true, 700, "HTB", "GSCO", 1},
        {"tagged", FileBytes(p, &b, sizeof b, true), true, 700, "HTB", "GSCO", 1},
        {"older 872", FileBytes(p, OldBlock(300, "EASY", "MSCO", 1).data(), 80), true, 300, "EASY", "MSCO", 1},
        {"short", std::string(500, '\0'), false, 0, "", "", 0},
    };
    for (const Case& c : cases) {
        // Both outputs are cleared for each case, so values from the previous case cannot make
        // this one pass.
        tdViewParamsRec q;
        StockLoanBlock r;
        memset(&q, 0, sizeof q);
        memset(&r, 0, sizeof r);
        ASSERT_EQ(c.ok, ParseStockLoanFile(c.bytes.data(), c.bytes.size(), &q, &r)) << c.name;
        if (!c.ok) continue;
        EXPECT_EQ(0, memcmp(&p, &q, sizeof p)) << c.name;
        EXPECT_EQ(c.shares, r.nDefaultShares) << c.name;
        EXPECT_EQ(c.comment, S(r.szCommentCombo)) << c.name;
        EXPECT_EQ(c.route, S(r.szRouteCombo)) << c.name;
        EXPECT_EQ(c.autosell, r.nAutoSell) << c.name;
        EXPECT_EQ(0u, r.nRegions) << c.name << ": the layout list is run time only";
    }
}

TEST_F(StockLoanTest, AnOlderFileOpensConvertedAndIsWrittenBackInTheCurrentForm)
{
    // 250 shares differ from the default of 100, so the fields checked below can only have been
    // filled from the file.
    ASSERT_TRUE(m_pDir->Write("sloan.slr", FileBytes(*HedgeParamsCopy, OldBlock(250, "EASY", "MSCO", 1).data(), 80)));
    ASSERT_TRUE(Open());
    EXPECT_EQ("250", Text(Item(IDC_SL_SHARES)));
    EXPECT_EQ("EASY", Text(Item(IDC_SL_COMMENT_COMBO)));
    EXPECT_EQ("MSCO", Text(Item(IDC_SL_ROUTE_COMBO)));
    EXPECT_TRUE(Checked(Item(IDC_SL_AUTOSELL)));
    DestroyWindow(Window());
    // DestroyWindow returns after the window's closing work is done, so the file can be read at
    // once. By then the 80-byte block must have been replaced by one of the current size.
    std::string after = m_pDir->Read("sloan.slr");
    ASSERT_EQ(kStockLoanFileBytes, after.size());
    tdViewParamsRec q;
    StockLoanBlock r;
    ASSERT_TRUE(ParseStockLoanFile(after.data(), after.size(), &q, &r));
    EXPECT_EQ(250, r.nDefaultShares);
    EXPECT_EQ("EASY", S(r.szCommentCombo));
    EXPECT_EQ("MSCO", S(r.szRouteCombo));
    EXPECT_EQ(1, r.nAutoSell);
    // Read back whole: the current form opens with the same values.
    ASSERT_TRUE(Open());
    EXPECT_EQ("250", Text(Item(IDC_SL_SHARES)));
    EXPECT_EQ("MSCO", Text(Item(IDC_SL_ROUTE_COMBO)));
}

TEST_F(StockLoanTest, SharesZeroShowHundredAndAFirstStartWritesTheDefaults)
{
    StockLoanBlock b;
    memset(&b, 0, sizeof b);
    // An all-zero block stores 0 shares, and the field is expected to show 100 in its place.
    ASSERT_TRUE(m_pDir->Write("sloan.slr", FileBytes(*HedgeParamsCopy, &b, sizeof b)));
    ASSERT_TRUE(Open());
    EXPECT_EQ("100", Text(Item(IDC_SL_SHARES)));
    DestroyWindow(Window());
    // The bare name resolves against the current directory, which during a test is the throw-away
    // installation. The assert also shows that the file was there after the first window closed.
    ASSERT_TRUE(DeleteFileA("sloan.slr"));
    ASSERT_TRUE(Open());
    EXPECT_EQ("100", Text(Item(IDC_SL_SHARES)));
    // The window is still open here, so this size cannot come from a write at closing time.
    EXPECT_EQ(kStockLoanFileBytes, m_pDir->Read("sloan.slr").size()) << "the defaults are written at once";
}

TEST_F(StockLoanTest, OneShotModesShowOneRequestAndWriteNoFile)
{
    // These globals are the input of the one-shot modes and must be filled before the window
    // opens. They stay set for both cases of the loop.
    snprintf(g_szStockLoanSymbol, sizeof g_szStockLoanSymbol, "IBM");
    snprintf(g_szStockLoanShares, sizeof g_szStockLoanShares, "400");
    // Left 50, top 60, right 300, bottom 200. The window takes the caller's left edge, 50, and
    // puts its own top at the vertical middle, (60 + 200) / 2 = 130. It keeps its size of 380 by
    // 100 and is not fitted into the rectangle.
    g_rcStockLoanCaller = {50, 60, 300, 200};
    struct Case {
        int mode;
        const char* caption;
        bool autosell;
    } cases[] = {
        {STOCKLOAN_ONE_SHOT, "Hedge Order Entry - IBM", false},
        {STOCKLOAN_ONE_SHOT_AUTOSELL, "Hedge Order Entry - IBM - Auto Sell", true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Open(c.mode)) << c.caption;
        HWND h = Window();
        EXPECT_EQ(c.caption, Text(h));
        RECT rc;
        GetWindowRect(h, &rc);
        EXPECT_EQ(380, rc.right - rc.left) << c.caption;
        EXPECT_EQ(100, rc.bottom - rc.top) << c.caption;
        EXPECT_EQ(50, rc.left) << c.caption;
        EXPECT_EQ(130, rc.top) << c.caption << ": the middle of the caller's rectangle";
        for (int id : {IDC_SL_POSITION_TABLE, IDC_SL_PENDING_TABLE, IDC_SL_DETAIL_TABLE, IDC_SL_CANCEL})
            EXPECT_FALSE(Visible(Item(id))) << c.caption << " " << id;
        EXPECT_EQ("IBM", Text(Item(IDC_SL_SYMBOL)));
        EXPECT_EQ("400", Text(Item(IDC_SL_SHARES)));
        EXPECT_EQ(c.autosell, Checked(Item(IDC_SL_AUTOSELL))) << c.caption;
        DestroyWindow(h);
        // Checked after the window is gone, so neither opening nor closing may have written the
        // file.
        EXPECT_FALSE(m_pDir->Exists("sloan.slr")) << c.caption << ": one-shot mode writes no file";
    }
}

// ---- the window ----

TEST_F(StockLoanTest, OneWindowOnlyWithTheAccountInItsCaption)
{
    ASSERT_TRUE(Open());
    HWND h = Window();
    EXPECT_EQ("Stock Loan Locates - ACC1", Text(h));
    // Opening a second time is a success, not an error: the return is 1 again, but the handle
    // stays the same and the view count stays at one.
    EXPECT_EQ(1, OpenHedgeOrderEntry(nullptr, STOCKLOAN_STANDING));
    EXPECT_EQ(h, Window());
    EXPECT_EQ(1, CountViewsOfType(VT_STOCKLOAN));
    EXPECT_EQ("StockLoan Position Table", Text(Item(IDC_SL_POSITION_TABLE)));
    EXPECT_EQ("Pending StockLoan Table", Text(Item(IDC_SL_PENDING_TABLE)));
    EXPECT_EQ("Detail StockLoan Table", Text(Item(IDC_SL_DETAIL_TABLE)));
    // The opener the frame registers gives the same window.
    EXPECT_EQ(h, OpenStockLoanView(nullptr, STOCKLOAN_STANDING, nullptr));
}

// Under installation type 120 the caption names the short sale approval hotline: the
// installation's setting, else the built-in text.
TEST_F(StockLoanTest, TheHotlineInTheCaptionIsASetting)
{
    // The type must be set before the window opens, as the caption is checked straight after. This
    // first window finds no stockloan.ini and shows the built-in text.
    g_Host.nInstallType = 120;
    ASSERT_TRUE(Open());
    EXPECT_EQ("Stock Loan Locates - ACC1 - Short Sale Approval Hotline", Text(Window()));
    DestroyWindow(Window());
    // The setting is picked up by the next window without a restart, so it is not remembered from
    // the first opening.
    ASSERT_TRUE(m_pDir->Write("stockloan.ini", "[StockLoan]\r\nShortSaleHotline=Locates desk 555-0100\r\n"));
    ASSERT_TRUE(Open());
    EXPECT_EQ("Stock Loan Locates - ACC1 - Locates desk 555-0100", Text(Window()));
    DestroyWindow(Window());
    g_Host.nInstallType = 0;
    // stockloan.ini is still there with its hotline, and the caption leaves it out all the same:
    // the installation type decides first, the setting only supplies the text.
    ASSERT_TRUE(Open());
    EXPECT_EQ("Stock Loan Locates - ACC1", Text(Window())) << "only type 120 names it";
}

// Print Bitmap opens the shared print dialog over the window; its answer prints the window's
// picture, not the tables.
TEST_F(StockLoanTest, PrintBitmapGoesThroughTheSharedPrintDialog)
{
    // The host's hooks are plain function pointers, so the lambdas given to them cannot capture.
    // They record into statics, which would keep entries if the test ran again in the same process
    // and are therefore cleared first.
    static std::vector<HWND> s_dialogs;
    static std::vector<std::pair<int, int>> s_views;
    s_dialogs.clear();
    s_views.clear();
    g_Host.pfnPrintDialog = [](HWND h) {
        s_dialogs.push_back(h);
        return 1;
    };
    g_Host.pfnPrintViewCommand = [](HWND, int nChoice, int nScale) {
        s_views.push_back({nChoice, nScale});
        return 0;
    };
    ASSERT_TRUE(Open());
    SendMessageA(Window(), WM_COMMAND, 5303, 0);
    ASSERT_EQ(1u, s_dialogs.size());
    EXPECT_EQ(Window(), s_dialogs[0]);
    SendMessageA(Window(), 5856, 5304, 0);
    ASSERT_EQ(1u, s_views.size());
    EXPECT_EQ(5304, s_views[0].first);
    // TearDown does not reset these two hooks, so the test does it here.
    g_Host.pfnPrintDialog = nullptr;
    g_Host.pfnPrintViewCommand = nullptr;
}

TEST_F(StockLoanTest, UpAndDownStepTheSharesByHundredNotBelowZero)
{
    ASSERT_TRUE(Open());
    HWND hShares = Item(IDC_SL_SHARES);
    SetFocus(hShares);
    SetWindowTextA(hShares, "50");
    // 50 less 100 would be -50, and the field must stop at 0. The two steps up then give 100 and
    // 200, which shows that counting goes on from the 0 shown and not from a hidden -50. Keys pass
    // through the message queue, hence the pumping.
    PressKey(hShares, VK_DOWN);
    EXPECT_TRUE(PumpUntil([&] { return Text(hShares) == "0"; })) << Text(hShares);
    PressKey(hShares, VK_UP);
    EXPECT_TRUE(PumpUntil([&] { return Text(hShares) == "100"; })) << Text(hShares);
    PressKey(hShares, VK_UP);
    EXPECT_TRUE(PumpUntil([&] { return Text(hShares) == "200"; })) << Text(hShares);
    // Only digits stay in the field.
    SetWindowTextA(hShares, "1x2");
    // SetWindowTextA notifies the parent before it returns, so the letter is already gone and no
    // pumping is needed.
    EXPECT_EQ("12", Text(hShares));
}

TEST_F(StockLoanTest, TheVisibleTablesShareTheHeightBelowTheFields)
{
    ASSERT_TRUE(Open());
    // A fixed size keeps the rounded percentages below from depending on the size the window
    // happened to open with.
    SetWindowPos(Window(), nullptr, 0, 0, 640, 500, SWP_NOMOVE | SWP_NOZORDER);
    auto shares = [] {
        int h[3] = {Height(Item(IDC_SL_POSITION_TABLE)), Height(Item(IDC_SL_PENDING_TABLE)), Height(Item(IDC_SL_DETAIL_TABLE))};
        int total = h[0] + h[1] + h[2];
        char sz[64];
        // Adding half the total before dividing rounds to the nearest percent and hides the odd
        // pixel: heights 79, 61 and 60 give 8000/200 = 40, 6200/200 = 31 and 6100/200 = 30. At
        // least one table must be visible, or the total is zero and the division fails.
        snprintf(sz, sizeof sz, "%d/%d/%d", (h[0] * 100 + total / 2) / total, (h[1] * 100 + total / 2) / total,
                 (h[2] * 100 + total / 2) / total);
        return std::string(sz);
    };
    auto toggle = [](int cmd) { SendMessageA(Window(), WM_COMMAND, cmd, 0); };
    EXPECT_EQ("40/30/30", shares());
    // Each command flips one table, so the steps depend on the state the earlier ones left. With
    // the detail table hidden the other two split 60 to 40; it is switched back on before the next
    // pair is tried.
    toggle(IDM_SL_DETAIL_TABLE);
    EXPECT_EQ("60/40/0", shares());
    toggle(IDM_SL_DETAIL_TABLE);
    toggle(IDM_SL_PENDING_TABLE);
    EXPECT_EQ("70/0/30", shares());
    // The pending table is already hidden at this point, so this leaves the detail table alone.
    toggle(IDM_SL_POSITION_TABLE);
    EXPECT_EQ("0/0/100", shares()) << "the detail table alone takes the whole height";
    toggle(IDM_SL_PENDING_TABLE);
    EXPECT_EQ("0/70/30", shares());
    // The position table is hidden when this message arrives, and afterwards all three tables are
    // back with their first shares.
    SendMessageA(Window(), 5953, 0, 0);
    EXPECT_EQ("40/30/30", shares());
    // The shown flags are kept for the next window.
    toggle(IDM_SL_PENDING_TABLE);
    DestroyWindow(Window());
    ASSERT_TRUE(Open());
    EXPECT_FALSE(Visible(Item(IDC_SL_PENDING_TABLE)));
    EXPECT_TRUE(Visible(Item(IDC_SL_POSITION_TABLE)));
}

// ---- locate requests ----

TEST_F(StockLoanTest, RequestLocateRefusesBadFieldsWithTheirTexts)
{
    NEED_PEER();
    ASSERT_TRUE(Open());
    // Counted after the window is open, so anything sent on opening would not be mistaken for a
    // request from the loop.
    int nBefore = Sent1420();
    // With both fields bad a single box names both faults. Twelve digits do not fit an int, whose
    // largest value is 2147483647, and are refused like a zero or an empty count.
    struct Case {
        const char* symbol;
        const char* shares;
        const char* text;
    } cases[] = {
        {"", "", "Empty symbol and invalid shares, please modify and request again."},
        {"IBM", "", "Invalid shares, please modify and request again."},
        {"IBM", "0", "Invalid shares, please modify and request again."},
        {"IBM", "123456789012", "Invalid shares, please modify and request again."},
        {"", "100", "Symbol is missing, please modify and request again."},
    };
    for (const Case& c : cases) {
        // The list grows over the whole test; emptied here, it shows that this case brought
        // exactly one box.
        BoxesSeen().clear();
        SetWindowTextA(Item(IDC_SL_SYMBOL), c.symbol);
        SetWindowTextA(Item(IDC_SL_SHARES), c.shares);
        // The box is modal and opens inside this SendMessage, which returns once the box is
        // closed. WithBoxes has it answered and noted as "caption|text"; without that the call
        // would never come back.
        WithBoxes([] { return SendMessageA(Window(), WM_COMMAND, MAKEWPARAM(IDC_SL_REQUEST, BN_CLICKED),
                                           reinterpret_cast<LPARAM>(Item(IDC_SL_REQUEST))); });
        ASSERT_EQ(1u, BoxesSeen().size()) << c.text;
        EXPECT_EQ(std::string("Data validation|") + c.text, BoxesSeen()[0]);
    }
    // A condition that never holds makes this a plain wait of 300 ms. A request sent by mistake
    // needs time to reach the peer, and without the wait the unchanged count would say nothing.
    PollUntil([] { return false; }, 300);
    EXPECT_EQ(nBefore, Sent1420()) << "nothing is sent for a refused request";
}

TEST_F(StockLoanTest, RequestsAreSentAsTheLocateLayoutSays)
{
    NEED_PEER();
    // With answers off the peer still counts and decodes the requests but sends no records back,
    // so each step deals with the request alone.
    ASSERT_TRUE(m_pPeer->Ok("stockloan plain answer off"));
    StockLoanBlock b;
    memset(&b, 0, sizeof b);
    // The "defaults" case takes its values from this file: 0 shares go out as 100, and the empty
    // route and code 0 replace the GSCO, 7 and 300 passed in the call. The comment still comes
    // from the call.
    b.nDefaultShares = 0;
    ASSERT_TRUE(m_pDir->Write("sloan.slr", FileBytes(*HedgeParamsCopy, &b, sizeof b)));
    const std::string kHead = "len=788;domain=DOM1;account=ACC1;user=USER1;";
    // The type decides what the text argument means: the route for a locate (0 and 1), the hedge
    // number for a single cancel (2). The cancels go out with route, code and shares emptied
    // although 7 and 300 are passed, and differ in action and flags: 50 with 2, 50 with 4, 60 with
    // 8.
    struct Case {
        const char* name;
        int type;
        bool defaults;
        const char* text;
        std::string want;
    } cases[] = {
        {"locate", 0, false, "GSCO", "comment=note;symbol=ABCDEFGHIJKLMNOPQRS;route=GSCO;code=7;shares=300;action=1;hedge=;flags=0;zero=1"},
        {"auto sell", 1, false, "GSCO", "comment=note;symbol=ABCDEFGHIJKLMNOPQRS;route=GSCO;code=7;shares=300;action=1;hedge=;flags=1;zero=1"},
        {"cancel one", 2, false, "H123", "comment=note;symbol=ABCDEFGHIJKLMNOPQRS;route=;code=0;shares=0;action=50;hedge=H123;flags=2;zero=1"},
        {"cancel last", 3, false, "", "comment=note;symbol=ABCDEFGHIJKLMNOPQRS;route=;code=0;shares=0;action=50;hedge=;flags=4;zero=1"},
        {"cancel all", 4, false, "", "comment=note;symbol=ABCDEFGHIJKLMNOPQRS;route=;code=0;shares=0;action=60;hedge=;flags=8;zero=1"},
        {"defaults", 1, true, "GSCO", "comment=note;symbol=ABCDEFGHIJKLMNOPQRS;route=;code=0;shares=100;action=1;hedge=;flags=1;zero=1"},
    };
    for (const Case& c : cases) {
        int nBefore = Sent1420();
        // The symbol has 21 letters, A to U, and the request carries 19, A to S: it is cut to its
        // field and not refused.
        EXPECT_EQ(1, SendHedgeOrder("ABCDEFGHIJKLMNOPQRSTU", 300, c.text, 7, c.type, c.defaults, nullptr, "note")) << c.name;
        // Waiting for each request before the next keeps the "last" record paired with its case.
        ASSERT_TRUE(PollUntil([&] { return Sent1420() == nBefore + 1; })) << c.name;
        EXPECT_EQ("OK " + kHead + c.want, Last1420()) << c.name;
    }
    // Nothing for an empty symbol or no shares; 0 when the defaults file cannot be read.
    int nBefore = Sent1420();
    EXPECT_EQ(1, SendHedgeOrder("", 300, "", 0, 0, false, nullptr, ""));
    EXPECT_EQ(1, SendHedgeOrder("IBM", 0, "", 0, 1, false, nullptr, ""));
    ASSERT_TRUE(DeleteFileA("sloan.slr"));
    // The 0 shares would normally end the call quietly with 1, as just above. With defaults asked
    // for, the file is needed first, and its absence gives 0.
    EXPECT_EQ(0, SendHedgeOrder("IBM", 0, "", 0, 0, true, nullptr, ""));
    PollUntil([] { return false; }, 300);
    EXPECT_EQ(nBefore, Sent1420());
    EXPECT_TRUE(Logged("Cancel All Hedges"));
    // The log names the 0 stored in the file, while the request of the same case carried 100.
    EXPECT_TRUE(Logged("Buy StockLoan w/ Defaults: 0 of ABCDEFGHIJKLMNOPQRS"));
}

TEST_F(StockLoanTest, ImportLinesAreCheckedOneByOne)
{
    // Blanks around both parts are dropped and the symbol is put in capitals. The long symbol has
    // 32 characters, one more than szSymbol can hold with its closing zero. The last line would be
    // valid by itself; the tooLong flag, which the caller sets, is enough to refuse it.
    struct Case {
        const char* line;
        bool tooLong;
        LocateLineResult result;
        const char* error;      // after "<f.csv>.\nRow 4"
        const char* symbol;
        int quantity;
    } cases[] = {
        {"ibm , 100\r\n", false, LOCATE_LINE_OK, "", "IBM", 100},
        {"\r\n", false, LOCATE_LINE_SKIP, "", "", 0},
        {"IBM 100", false, LOCATE_LINE_ERROR, "Record with no comma Found in <f.csv>.\nRow 4", "", 0},
        {"IBM,1,2", false, LOCATE_LINE_ERROR, "Record with multiple commas Found in <f.csv>.\nRow 4", "", 0},
        {"IBM,10A", false, LOCATE_LINE_ERROR, "Non digit character in quantity in <f.csv>.\nRow 4", "", 0},
        {" ,100", false, LOCATE_LINE_ERROR, "Record with invalid symbol length in <f.csv>.\nRow 4", "", 0},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345,1", false, LOCATE_LINE_ERROR, "Record with invalid symbol length in <f.csv>.\nRow 4", "", 0},
        {"IBM, ", false, LOCATE_LINE_ERROR, "Record with invalid quantity length in <f.csv>.\nRow 4", "", 0},
        {"IBM,12345678901", false, LOCATE_LINE_ERROR, "Record with invalid quantity length in <f.csv>.\nRow 4", "", 0},
        // Ten digits above the int range would be requested as another number.
        {"IBM,2147483648", false, LOCATE_LINE_ERROR, "Record with invalid quantity length in <f.csv>.\nRow 4", "", 0},
        {"IBM,2147483647", false, LOCATE_LINE_OK, "", "IBM", 2147483647},
        {"IBM,100", true, LOCATE_LINE_ERROR, "Record too long in <f.csv>.\nRow 4", "", 0},
    };
    for (const Case& c : cases) {
        char szSymbol[32] = "", szError[400] = "";
        int n = 0;
        EXPECT_EQ(c.result, ParseLocateImportLine(c.line, c.tooLong, "f.csv", 4, szSymbol, &n, szError, sizeof szError)) << c.line;
        // The error text is compared for refused lines. For the other two results an empty text
        // stands in on both sides, so whatever szError holds then is not looked at.
        EXPECT_EQ(c.error, std::string(c.result == LOCATE_LINE_ERROR ? szError : "")) << c.line;
        if (c.result == LOCATE_LINE_OK) {
            EXPECT_EQ(c.symbol, std::string(szSymbol)) << c.line;
            EXPECT_EQ(c.quantity, n) << c.line;
        }
    }
}

TEST_F(StockLoanTest, AThreeLineImportSendsOneRequestAfterTwoErrors)
{
    NEED_PEER();
    ASSERT_TRUE(m_pPeer->Ok("stockloan plain answer off"));
    // Four rows: the first is good, the second has a letter in its count, the third no comma, and
    // the fourth is longer than a row may be. Bad rows are reported one by one and do not stop the
    // good one from being requested.
    ASSERT_TRUE(m_pDir->Write("loc.csv", "msft,100\r\nibm,10A\r\nORCL 50\r\n" + std::string(300, 'A') + ",5\r\n"));
    ASSERT_TRUE(Open());
    s_pickPath = m_pDir->File("loc.csv");
    SetLocateFilePicker(PickPath);
    SetWindowTextA(Item(IDC_SL_COMMENT), "desk");
    int nBefore = Sent1420();
    BoxesSeen().clear();
    // The one confirmation for the whole file shows whatever the order setting says.
    ModalScript s;
    std::vector<std::string> confirm;
    // The confirmation may come under either of two captions, so both are looked for. Null while
    // neither is visible makes the script try again later.
    s.Add(WhenShown([] {
        HWND h = FindThreadWindow(nullptr, "Short Locate Confirmation");
        if (!h) h = FindThreadWindow(nullptr, "Execution Confirmation");
        return h && IsWindowVisible(h) ? h : nullptr;
    }, [&](HWND h) {
        confirm.push_back(Text(GetDlgItem(h, 6965)) + "|" + Text(GetDlgItem(h, 6967)));
        // Posted, not sent, so the dialog handles the click in its own loop after this step has
        // returned.
        PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, IDOK)));
    }));
    WithBoxes([] { return SendMessageA(Window(), WM_COMMAND, IDM_SL_IMPORT, 0); });
    EXPECT_FALSE(s.GaveUp());
    std::string file = m_pDir->File("loc.csv");
    std::vector<std::string> want = {
        "Stock Loan Import|Non digit character in quantity in <" + file + ">.\nRow 2",
        "Stock Loan Import|Record with no comma Found in <" + file + ">.\nRow 3",
        "Stock Loan Import|Record too long in <" + file + ">.\nRow 4",
    };
    EXPECT_EQ(want, BoxesSeen());
    ASSERT_TRUE(PollUntil([&] { return Sent1420() == nBefore + 1; }));
    // The request has the symbol in capitals and the window's comment "desk"; route and code stay
    // empty.
    EXPECT_EQ("OK len=788;domain=DOM1;account=ACC1;user=USER1;comment=desk;symbol=MSFT;route=;code=0;shares=100;"
              "action=1;hedge=;flags=0;zero=1", Last1420());
    // The file's own confirmation was answered without "Do Not Ask": confirmations are on again,
    // and the per-symbol switch-off did not outlive its symbol.
    EXPECT_EQ(0, OrderConfirmMode);
    // Files that give nothing to request.
    ASSERT_TRUE(m_pDir->Write("bad.csv", "IBM 1\r\n"));
    s_pickPath = m_pDir->File("bad.csv");
    BoxesSeen().clear();
    WithBoxes([] { return SendMessageA(Window(), WM_COMMAND, IDM_SL_IMPORT, 0); });
    // Two boxes: the first reports the bad row, the second says that nothing was left to import. A
    // file that cannot be opened, further down, brings a single box.
    ASSERT_EQ(2u, BoxesSeen().size());
    EXPECT_EQ("Stock Loan Import|No valid symbols found to import in <" + s_pickPath + ">.", BoxesSeen()[1]);
    s_pickPath = m_pDir->File("absent.csv");
    BoxesSeen().clear();
    WithBoxes([] { return SendMessageA(Window(), WM_COMMAND, IDM_SL_IMPORT, 0); });
    EXPECT_EQ(std::vector<std::string>{"Stock Loan Import|Cannot open file <" + s_pickPath + ">."}, BoxesSeen());
    PollUntil([] { return false; }, 300);
    // Still one request in all: neither the file with no good row nor the absent one sent
    // anything.
    EXPECT_EQ(nBefore + 1, Sent1420());
}

// ---- the server's records ----

TEST_F(StockLoanTest, StatusTextsByCode)
{
    // The same code reads differently with its counts. Code 8 is "(NoGood)" with a no-good count
    // and "(Rejected)" without one; codes 0 and 1 show nothing while their counts are zero. A code
    // outside the list gives an empty text even with good shares.
    struct Case {
        int code, good, nogood, cancel;
        const char* text;
    } cases[] = {
        {0, 5, 5, 0, "(Good/NoGood)"}, {1, 5, 0, 0, "(Good)"}, {8, 0, 5, 0, "(NoGood)"}, {8, 0, 0, 0, "(Rejected)"},
        {0, 0, 0, 0, ""}, {1, 0, 0, 0, ""}, {2, 0, 0, 0, "(Used)"}, {4, 0, 0, 0, "(Canceled)"},
        {5, 0, 0, 0, "(Recovered)"}, {6, 0, 0, 0, "(OrderCanceled)"}, {-1, 0, 0, 0, "(Placed)"},
        {-2, 0, 0, 0, "(Received)"}, {-5, 0, 0, 3, "(Cancel Request: 3)"}, {9, 5, 0, 0, ""},
    };
    for (const Case& c : cases) {
        tdLocateStatusRec r;
        memset(&r, 0, sizeof r);
        // The field is a signed byte. Read as unsigned, -5 would become 251 and the placed,
        // received and cancel texts would never match.
        r.cStatus = static_cast<int8_t>(c.code);
        r.nGood = c.good;
        r.nNoGood = c.nogood;
        r.cCancelRequest = static_cast<int8_t>(c.cancel);
        char sz[32];
        LocateStatusText(r, sz, sizeof sz);
        EXPECT_EQ(c.text, std::string(sz)) << c.code;
    }
}

TEST_F(StockLoanTest, StatusRecordsFillThePendingAndDetailTables)
{
    NEED_PEER();
    ASSERT_TRUE(Open());
    // The words are account, user, symbol, order number and table (2 pending, 1 detail), then the
    // status code and the ordered, good and no-good counts; the last number is the one shown in a
    // cancel request.
    auto status = [&](const std::string& args) { return m_pPeer->Ok("stockloan plain status " + args); };
    ASSERT_TRUE(status("ACC1 USER1 IBM O1 2 -2 100 0 0 0 0"));
    ASSERT_TRUE(PollUntil([] { return Rows(IDC_SL_PENDING_TABLE) == 1; }));
    // The same order number replaces its row; a second order goes on top.
    ASSERT_TRUE(status("ACC1 USER1 IBM O1 2 -5 100 0 0 0 4"));
    ASSERT_TRUE(status("ACC1 USER1 MSFT O2 2 -1 50 0 0 0 0"));
    // Row 0 is read only once the count is 2, so the index is valid whenever it is used. Waiting
    // for O2 on top also makes sure that the last of the three records has been handled.
    ASSERT_TRUE(PollUntil([] { return Rows(IDC_SL_PENDING_TABLE) == 2 && S(DetailRows(IDC_SL_PENDING_TABLE)[0].szOrderNo) == "O2"; }))
        << [] {
               std::string s = std::to_string(Rows(IDC_SL_PENDING_TABLE));
               for (const HedgeDetailRow& r : DetailRows(IDC_SL_PENDING_TABLE)) s += " " + S(r.szOrderNo) + S(r.szStatus);
               return s;
           }();
    std::vector<HedgeDetailRow> v = DetailRows(IDC_SL_PENDING_TABLE);
    EXPECT_EQ("(Placed)", S(v[0].szStatus));
    EXPECT_EQ("O1", S(v[1].szOrderNo));
    EXPECT_EQ("(Cancel Request: 4)", S(v[1].szStatus));
    // Detail rows: each record on top; by user alone; another account and user ignored.
    ASSERT_TRUE(status("ACC1 USER1 IBM O1 1 0 100 60 40 0 0 gtc"));
    ASSERT_TRUE(status("OTHER USER1 AAPL O3 1 0 100 100 0 0 0"));
    ASSERT_TRUE(status("OTHER USER9 ZZZZ O4 1 0 100 100 0 0 0"));
    ASSERT_TRUE(status("ACC1 USER1 LAST O5 1 2 10 10 0 10 0"));
    ASSERT_TRUE(PollUntil([] { return Rows(IDC_SL_DETAIL_TABLE) >= 3; }));
    // The poll above ends as soon as three rows are there. This further wait gives a wrongly
    // accepted record time to show up as a fourth before the exact count is checked.
    PollUntil([] { return false; }, 300);
    v = DetailRows(IDC_SL_DETAIL_TABLE);
    ASSERT_EQ(3u, v.size());
    EXPECT_EQ("LAST", S(v[0].szSymbol));
    EXPECT_EQ("(Used)", S(v[0].szStatus));
    // This record was sent without the closing "gtc" word, so it counts as a day order; the IBM
    // record had the word and shows an empty expiration.
    EXPECT_EQ("Day", S(v[0].szExpiration));
    EXPECT_EQ("AAPL", S(v[1].szSymbol));
    const HedgeDetailRow& r = v[2];
    EXPECT_EQ("IBM", S(r.szSymbol));
    EXPECT_EQ(100, r.iOrdered);
    EXPECT_EQ(60, r.iGood);
    EXPECT_EQ(40, r.iNoGood);
    EXPECT_EQ("(Good/NoGood)", S(r.szStatus));
    EXPECT_EQ("EO1", S(r.szECNOrderNo));
    EXPECT_EQ("XO1", S(r.szECNExecID));
    EXPECT_EQ("PECN", S(r.szPlaceECN));
    EXPECT_EQ("UECN", S(r.szUserECN));
    EXPECT_EQ("APR1", S(r.szApprovalId));
    EXPECT_EQ("LOCSYS", S(r.szApprovalSystem));
    EXPECT_EQ("", S(r.szExpiration)) << "not a day order";
}

TEST_F(StockLoanTest, StatusTextsThatFillTheirFieldsEndInTheRow)
{
    ASSERT_TRUE(Open());
    // No peer is used here: the login identity is set by hand and the record is handed straight to
    // the handler.
    SetLoginIdentity("USER1", "DOM1", "ACC1");
    tdLocateStatusRec r;
    // Filling the whole record with one letter leaves its text fields without a closing zero. The
    // members that route and label the row are then set one by one; the numeric ones left alone
    // hold the same bytes and are not checked.
    memset(&r, 'Q', sizeof r);
    // Five bytes, so the closing zero goes with the text. The user name stays a run of Q, and the
    // record is accepted by its account alone.
    memcpy(r.szAccount, "ACC1", 5);
    r.bTarget = LOCATE_TARGET_DETAIL;
    r.cStatus = 4;
    r.bExpiration = 1;
    OnHedgeStatusMsg(&r);
    std::vector<HedgeDetailRow> v = DetailRows(IDC_SL_DETAIL_TABLE);
    ASSERT_EQ(1u, v.size());
    // The exact lengths matter more than the letters: a copy that ran past its field would show a
    // longer text or pick up the next member.
    EXPECT_EQ(std::string(22, 'Q'), S(v[0].szSymbol));
    EXPECT_EQ(std::string(31, 'Q'), S(v[0].szApprovalId)) << "32 characters of text end at the row's field";
    EXPECT_EQ(std::string(23, 'Q'), S(v[0].szOrderNo));
    EXPECT_EQ(std::string(7, 'Q'), S(v[0].szUserECN));
    EXPECT_EQ(std::string(127, 'Q'), S(v[0].szComment));
    EXPECT_EQ("(Canceled)", S(v[0].szStatus));
}

TEST_F(StockLoanTest, APositionRefreshSweepsTheSymbolsItNoLongerNames)
{
    NEED_PEER();
    ASSERT_TRUE(Open());
    // The last two words are the number of records in the refresh and the number of this record,
    // counted from 0. The word before them is the rebate rate, a number after "d:" or a text after
    // "t:".
    auto pos = [&](const std::string& args) { return m_pPeer->Ok("stockloan plain position " + args); };
    // One record, number 0 of 1, is a complete refresh by itself.
    ASSERT_TRUE(pos("ACC1 OLD 100 100 0 0 100 0 0 d:0.5 1 0"));
    ASSERT_TRUE(PollUntil([] { return PositionSymbols() == std::vector<std::string>{"OLD"}; }));
    EXPECT_TRUE(GetMenuState(GetSystemMenu(Window(), FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED)
        << "an empty table greys Close while the positions arrive";
    // A refresh of three begins. Numbers 0 and 1 add their symbols, and the other account's record
    // in between is ignored although its number fits.
    ASSERT_TRUE(pos("ACC1 AAA 100 40 10 0 40 500 1 d:0.0125 3 0"));
    ASSERT_TRUE(pos("OTHER BBB 100 100 0 0 100 0 0 d:0 3 1"));
    ASSERT_TRUE(pos("ACC1 BBB 200 200 0 0 200 0 0 t:HTB-RATE 3 1"));
    ASSERT_TRUE(PollUntil([] { return PositionSymbols().size() == 3; }));
    EXPECT_EQ((std::vector<std::string>{"OLD", "AAA", "BBB"}), PositionSymbols()) << "OLD waits for the last record";
    // This carries the last number, 2 of 3, but no ordered shares. It must neither add CCC nor
    // start the sweep, so OLD is still one of the three symbols.
    ASSERT_TRUE(pos("ACC1 CCC 0 0 0 0 0 0 0 d:0 3 2"));
    PollUntil([] { return false; }, 300);
    EXPECT_EQ(3u, PositionSymbols().size()) << "a record without ordered shares ends no refresh";
    // The same number with 50 shares does end the refresh: CCC is added and OLD, which no record
    // of this refresh named, is removed.
    ASSERT_TRUE(pos("ACC1 CCC 50 0 0 0 0 0 0 d:0 3 2"));
    ASSERT_TRUE(PollUntil([] { return PositionSymbols() == std::vector<std::string>{"AAA", "BBB", "CCC"}; }))
        << PositionSymbols().size();
    HedgePositionRow r;
    ASSERT_GE(WtReadRowAt(Table(IDC_SL_POSITION_TABLE), 0, 0, &r), 0);
    EXPECT_EQ(100, r.iOrdered);
    EXPECT_EQ(40, r.iAvailable);
    EXPECT_EQ(500, r.iShares);
    EXPECT_EQ("(Pending)", S(r.szPendingStatus));
    // A numeric rate is shown with five decimals, 0.0125 as 0.01250; a rate sent as text, in the
    // next row, is shown as it came.
    EXPECT_EQ("0.01250", S(r.szRebateRate));
    EXPECT_EQ("R", S(r.szStatus));
    EXPECT_EQ("See Detail", S(r.szApprovalId));
    ASSERT_GE(WtReadRowAt(Table(IDC_SL_POSITION_TABLE), 0, 1, &r), 0);
    EXPECT_EQ("HTB-RATE", S(r.szRebateRate));
    EXPECT_EQ("", S(r.szPendingStatus));
    // The Portfolio window's account going empties the tables.
    SendMessageA(Window(), 8106, 0, 0);
    EXPECT_EQ(0, Rows(IDC_SL_POSITION_TABLE));
    EXPECT_FALSE(GetMenuState(GetSystemMenu(Window(), FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(StockLoanTest, ALocateRequestedFromTheWindowComesBackAsRows)
{
    NEED_PEER();
    ASSERT_TRUE(m_pPeer->Ok("stockloan plain answer on"));
    ASSERT_TRUE(Open());
    // The request below must carry AMD: the part from the dot on is dropped and the rest is put in
    // capitals.
    SetWindowTextA(Item(IDC_SL_SYMBOL), "amd.n");
    // Setting the text moves no focus, so the notice that the user has left the field is sent by
    // hand.
    SendMessageA(Window(), WM_COMMAND, MAKEWPARAM(IDC_SL_SYMBOL, EN_KILLFOCUS), reinterpret_cast<LPARAM>(Item(IDC_SL_SYMBOL)));
    SetWindowTextA(Item(IDC_SL_SHARES), "700");
    // The default leaves the box unchecked, so one click turns it on; it reaches the peer as
    // flags=1.
    SendMessageA(Item(IDC_SL_AUTOSELL), BM_CLICK, 0, 0);
    int nBefore = Sent1420();
    SendMessageA(Window(), WM_COMMAND, MAKEWPARAM(IDC_SL_REQUEST, BN_CLICKED), reinterpret_cast<LPARAM>(Item(IDC_SL_REQUEST)));
    ASSERT_TRUE(PollUntil([&] { return Sent1420() == nBefore + 1; }));
    EXPECT_EQ("OK len=788;domain=DOM1;account=ACC1;user=USER1;comment=;symbol=AMD;route=;code=0;shares=700;"
              "action=1;hedge=;flags=1;zero=1", Last1420());
    // With answers on, the one request brings records for all three tables. They arrive
    // separately, so the test waits until each table has its row.
    ASSERT_TRUE(PollUntil([] { return Rows(IDC_SL_PENDING_TABLE) == 1 && Rows(IDC_SL_DETAIL_TABLE) == 1 &&
                                      Rows(IDC_SL_POSITION_TABLE) >= 1; }));
    EXPECT_EQ("(Received)", S(DetailRows(IDC_SL_PENDING_TABLE)[0].szStatus));
    EXPECT_EQ("(Good)", S(DetailRows(IDC_SL_DETAIL_TABLE)[0].szStatus));
    std::vector<std::string> syms = PositionSymbols();
    EXPECT_NE(syms.end(), std::find(syms.begin(), syms.end(), "AMD"));
    // The two blanks after "on" stand around an empty route.
    EXPECT_TRUE(Logged("Buy Hedge: 700 of AMD on  (AUTOSELL)"));
    EXPECT_TRUE(Logged("After Place Stock Loan Locate Order"));
}

TEST_F(StockLoanTest, A1423OpensTheWindowAndAnotherAccountsRecordIsIgnored)
{
    NEED_PEER();
    ASSERT_FALSE(Window());
    ASSERT_TRUE(m_pPeer->Ok("stockloan plain position OTHER XYZ 100 100 0 0 100 0 0 d:0 1 0"));
    PollUntil([] { return false; }, 300);
    EXPECT_FALSE(Window()) << "another account's positions open nothing";
    // The record that makes the window open must also end up in its table; a window that opened
    // and stayed empty would fail the poll below.
    ASSERT_TRUE(m_pPeer->Ok("stockloan plain position ACC1 XYZ 100 100 0 0 100 0 0 d:0 1 0"));
    ASSERT_TRUE(PollUntil([] { return Window() && PositionSymbols() == std::vector<std::string>{"XYZ"}; }));
    // The account base keeps the record under the account at 16.
    EXPECT_NE(nullptr, FirstAccountRec1423("ACC1"));
}

// An operator message whose flag asks for the hedge window opens the Stock Loan window, once the
// message is answered, on the symbol and shares it names.
TEST_F(StockLoanTest, AnOperatorMessageForTheHedgeWindowOpensItOnItsSymbolAndShares)
{
    NEED_PEER();
    ASSERT_FALSE(Window());
    ModalScript script;
    // The step returns false until the dialog and its button 102 are visible, and the script then
    // tries it again. The click is posted so that the message dialog closes from its own loop.
    script.Add([] {
        HWND h = GetModalWindow();
        if (!h || !IsWindowVisible(h) || !GetDlgItem(h, 102) || !IsWindowVisible(GetDlgItem(h, 102))) return false;
        PostMessageA(h, WM_COMMAND, 102, 0);
        return true;
    });
    ASSERT_TRUE(m_pPeer->Ok("order plain operator 08 300 XYZ Locate XYZ for the hedge"));
    ASSERT_TRUE(PollUntil([] { return Window() != nullptr; }));
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(script.GaveUp());
    char sz[32] = "";
    GetWindowTextA(Item(IDC_SL_SYMBOL), sz, sizeof sz);
    EXPECT_STREQ("XYZ", sz);
    GetWindowTextA(Item(IDC_SL_SHARES), sz, sizeof sz);
    EXPECT_STREQ("300", sz);
    EXPECT_FALSE(IsStockLoanOneShot(Window())) << "the standing window, with its tables";
}

// ---- the exercise and expiration date dialogs ----

bool TestFacts(int nIndex, ConfirmOptionFacts* p)
{
    memset(p, 0, sizeof *p);
    snprintf(p->szRoot, sizeof p->szRoot, "IBM");
    // The symbol's index selects the date: remainder 0 gives 15 January 2027, 1 gives month 00, 2
    // gives month 13. Facts are returned for any index, so the bad months reach the formatter as
    // data and not as missing facts.
    p->nExpiration = nIndex % 3 == 0 ? 20270115 : nIndex % 3 == 1 ? 20270015 : 20271315;
    p->dStrike = 125.5;
    p->cPutCall = nIndex % 2 ? 'P' : 'C';
    snprintf(p->szDescription, sizeof p->szDescription, "IBM Jan27");
    return true;
}

class ExerciseDlgTest : public StockLoanTest {
protected:
    void SetUp() override
    {
        StockLoanTest::SetUp();
        // SetUp runs for each test, but the symbol table is set up once per process. The static
        // keeps the result, so a failure is reported by each test and not just the first.
        static const int s_nInit = InitSymbolTable();
        ASSERT_EQ(0, s_nInit);
        SetConfirmOptionFactsSource(TestFacts);
    }
    void TearDown() override
    {
        // The source points into this test program, so it is withdrawn before the base fixture
        // takes the rest down.
        SetConfirmOptionFactsSource(nullptr);
        StockLoanTest::TearDown();
    }
    // A symbol whose test facts have the month kind asked for (0 good, 1 month 00, 2 month 13).
    std::string SymbolOfKind(int nKind)
    {
        // Subscribes OPT0, OPT1 and so on until an index leaves the wanted remainder. A symbol
        // asked for again must keep its index, as the tests rely on the facts staying the same.
        // The result is empty if none of the forty fits.
        for (int i = 0; i < 40; ++i) {
            std::string s = "OPT" + std::to_string(i);
            char sz[32];
            snprintf(sz, sizeof sz, "%s", s.c_str());
            int n = SubscribeSymbol(sz);
            if (n > 0 && n % 3 == nKind) return s;
        }
        return "";
    }
};

// Null until the dialog is visible, so a script step built on it waits through the creation of the
// dialog.
HWND Dialog(const char* pszCaption)
{
    HWND h = FindThreadWindow(nullptr, pszCaption);
    return h && IsWindowVisible(h) ? h : nullptr;
}
// Posted so that the script step returns first and the dialog then ends from its own modal loop.
void PostOk(HWND h) { PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, IDOK))); }
void PostCancel(HWND h)
{
    PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, IDCANCEL)));
}
void SetDate(HWND h, int nYmd)
{
    SYSTEMTIME st;
    memset(&st, 0, sizeof st);
    // Takes the date apart by its decimal digits: 20270115 gives 2027, then 202701 % 100 = 1, then
    // 15. The picker ignores the weekday left at zero.
    st.wYear = static_cast<WORD>(nYmd / 10000);
    st.wMonth = static_cast<WORD>(nYmd / 100 % 100);
    st.wDay = static_cast<WORD>(nYmd % 100);
    SendMessageA(GetDlgItem(h, IDC_XD_DATE), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}
int Today()
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
}
int DaysFromToday(int n)
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    tdDayDate d = {0, st.wYear, st.wMonth, st.wDay, 0, 0};
    // Counting in day numbers carries over month and year ends: 31 January plus 1 comes back as 1
    // February, which adding to the digits of the date would not give.
    d.nDayNumber = DateToDayNumber(&d) + n;
    DayNumberToDate(&d);
    return d.nYear * 10000 + d.nMonth * 100 + d.nDay;
}

TEST_F(ExerciseDlgTest, TheDescriptionNamesTheOptionAndStaysEmptyForABadMonth)
{
    char sz[128];
    std::string good = SymbolOfKind(0);
    ASSERT_FALSE(good.empty());
    FormatOptionDescription(good.c_str(), sz, sizeof sz);
    // The parity of the index decides put or call, as in TestFacts, so the expected text asks for
    // the index of the same symbol again.
    std::string want = std::string("IBM Jan 15, 2027 $125.50 ") + (SubscribeSymbol(&good[0]) % 2 ? "Put" : "Call") + " (IBM Jan27)";
    EXPECT_EQ(want, std::string(sz));
    // Ten bytes hold nine characters and the closing zero, here "IBM Jan 1".
    FormatOptionDescription(good.c_str(), sz, 10);
    EXPECT_EQ(want.substr(0, 9), std::string(sz)) << "cut to the room given";
    for (int nKind : {1, 2}) {
        std::string s = SymbolOfKind(nKind);
        // For the first bad month the buffer still holds the text of the call before, so an empty
        // result means the function clears it and does not just leave it alone.
        FormatOptionDescription(s.c_str(), sz, sizeof sz);
        EXPECT_EQ("", std::string(sz)) << "month kind " << nKind;
    }
    FormatOptionDescription("", sz, sizeof sz);
    EXPECT_EQ("", std::string(sz));
    FormatOptionDescription(nullptr, sz, sizeof sz);
    EXPECT_EQ("", std::string(sz));
    // The dialog's description line stays empty for a bad month.
    tdOrderFormRec& f = *ExerciseOrderForm();
    memset(&f, 0, sizeof f);
    std::string bad = SymbolOfKind(1);
    snprintf(f.szSymbol, sizeof f.szSymbol, "%s", bad.c_str());
    f.nShares = 3;
    std::vector<std::string> seen;
    ModalScript s;
    s.Add(WhenShown([] { return Dialog("Exercise Options"); }, [&](HWND h) {
        seen.push_back(Text(GetDlgItem(h, IDC_EX_SYMBOL)) + "|" + Text(GetDlgItem(h, IDC_EX_CONTRACTS)) + "|" +
                       Text(GetDlgItem(h, IDC_EX_DESCRIPTION)));
        PostCancel(h);
    }));
    ShowExerciseDlg(nullptr);
    EXPECT_FALSE(s.GaveUp());
    EXPECT_EQ(std::vector<std::string>{bad + "|3|"}, seen);
}

TEST_F(ExerciseDlgTest, ACountThatIsNotAWholeNumberAboveZeroKeepsTheDialogOpen)
{
    NEED_PEER();
    tdOrderFormRec& f = *ExerciseOrderForm();
    memset(&f, 0, sizeof f);
    snprintf(f.szSymbol, sizeof f.szSymbol, "%s", SymbolOfKind(0).c_str());
    snprintf(f.szAccount, sizeof f.szAccount, "ACC1");
    f.nShares = 5;
    int nBefore = m_pPeer->Number("order plain sentcount 533");
    std::vector<std::string> seen;
    ModalScript s;
    // Each refused count needs two steps, one that enters it and clicks OK and one that closes the
    // box. With the final good count that makes eleven steps, all within a single ShowExerciseDlg
    // call.
    for (const char* pszCount : {"0", "-3", "abc", "2x", "99999999999"}) {
        // The count is captured by value because the loop variable has moved on long before the
        // step runs.
        s.Add(WhenShown([] { return Dialog("Exercise Options"); }, [pszCount](HWND h) {
            SetWindowTextA(GetDlgItem(h, IDC_EX_CONTRACTS), pszCount);
            PostOk(h);
        }));
        // The box over the dialog that stays open; the form keeps its count.
        s.Add(WhenShown([] { return FindShownMessageBox("Exercise Options"); }, [&seen, &f](HWND h) {
            // 0xFFFF is the identifier of the text in a system message box. The 5 noted beside it
            // shows that the refused count was not written to the form.
            seen.push_back(Text(FindControl(h, 0xFFFF)) + " " + std::to_string(f.nShares) +
                           (Dialog("Exercise Options") ? " open" : " closed"));
            PostMessageA(h, WM_COMMAND, IDOK, 0);
        }));
    }
    s.Add(WhenShown([] { return Dialog("Exercise Options"); }, [](HWND h) {
        // Blanks around the number are accepted, unlike the letter in "2x".
        SetWindowTextA(GetDlgItem(h, IDC_EX_CONTRACTS), " 2 ");
        PostOk(h);
    }));
    EXPECT_EQ(IDOK, ShowExerciseDlg(nullptr));
    EXPECT_FALSE(s.GaveUp());
    EXPECT_EQ(std::vector<std::string>(5, "Invalid number of contracts. 5 open"), seen);
    EXPECT_EQ(2, f.nShares) << "the count is written back and the form goes to SendOrder";
    PollUntil([] { return false; }, 300);
    EXPECT_EQ(nBefore, m_pPeer->Number("order plain sentcount 533")) << "nothing went out for the refused counts";
}

TEST_F(ExerciseDlgTest, AnAccountThatMayNotTradeSendsNothing)
{
    NEED_PEER();
    tdOrderFormRec& f = *ExerciseOrderForm();
    memset(&f, 0, sizeof f);
    snprintf(f.szSymbol, sizeof f.szSymbol, "%s", SymbolOfKind(0).c_str());
    // The login is for ACC1, so this account is not one the user may trade on.
    snprintf(f.szAccount, sizeof f.szAccount, "OTHER");
    f.nShares = 5;
    int nBefore = m_pPeer->Number("order plain sentcount 533");
    std::vector<std::string> seen;
    std::deque<bool> answers;
    ModalScript s;
    s.Add(WhenShown([] { return Dialog("Exercise Options"); }, [](HWND h) { PostOk(h); }));
    s.Add([&] {
        // Searches the top-level windows for one of this thread that can be answered as a dialog
        // and keeps its text in seen. Windows of other threads are passed over, and false makes
        // the script try again.
        for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT))
            if (GetWindowThreadProcessId(h, nullptr) == GetCurrentThreadId() && AnswerShownDialog(h, answers, seen))
                return true;
        return false;
    });
    ShowExerciseDlg(nullptr);
    EXPECT_FALSE(s.GaveUp());
    ASSERT_EQ(1u, seen.size());
    EXPECT_NE(std::string::npos, seen[0].find("You are not allowed to trade on this account.")) << seen[0];
    PollUntil([] { return false; }, 300);
    EXPECT_EQ(nBefore, m_pPeer->Number("order plain sentcount 533"));
}

TEST_F(ExerciseDlgTest, TheExpirationDateMustBeTodayOrLater)
{
    g_nWsDate = Today();
    std::vector<std::string> seen;
    ModalScript s;
    s.Add(WhenShown([] { return Dialog("Expiration Date"); }, [&](HWND h) {
        RECT rc;
        GetWindowRect(h, &rc);
        // Batch 0 is a single question, so the "apply to all" box must be hidden.
        seen.push_back(std::to_string(rc.right - rc.left) + "x" + std::to_string(rc.bottom - rc.top) +
                       (Visible(GetDlgItem(h, IDC_XD_APPLY_ALL)) ? " apply" : " no apply"));
        // Yesterday is refused and the dialog stays open behind the error box; the last step then
        // enters today, the earliest date that is accepted.
        SetDate(h, DaysFromToday(-1));
        PostOk(h);
    }));
    s.Add(WhenShown([] { return FindShownMessageBox("Expiration Date Error"); }, [&](HWND h) {
        seen.push_back(Text(FindControl(h, 0xFFFF)));
        PostMessageA(h, WM_COMMAND, IDOK, 0);
    }));
    s.Add(WhenShown([] { return Dialog("Expiration Date"); }, [](HWND h) {
        SetDate(h, Today());
        PostOk(h);
    }));
    EXPECT_EQ(Today(), ShowExpirationDateDlg(nullptr, 0, 0));
    EXPECT_FALSE(s.GaveUp());
    EXPECT_EQ((std::vector<std::string>{"184x120 no apply", "The Expiration Date must be today or later."}), seen);
    // Cancel gives -1.
    ModalScript c;
    c.Add(WhenShown([] { return Dialog("Expiration Date"); }, [](HWND h) { PostCancel(h); }));
    EXPECT_EQ(-1, ShowExpirationDateDlg(nullptr, 0, 0));
}

TEST_F(ExerciseDlgTest, ApplyToAllAnswersTheRestOfTheBatch)
{
    g_nWsDate = Today();
    int nShown = 0;
    // Ten days ahead, so the result cannot be mistaken for today's date.
    const int nDate = DaysFromToday(10);
    auto answer = [&](bool bApply) {
        // bApply is a parameter that is gone when the step runs, so it is copied; the rest lives
        // in the test and is taken by reference.
        return WhenShown([] { return Dialog("Expiration Date"); }, [&, bApply](HWND h) {
            ++nShown;
            EXPECT_TRUE(Visible(GetDlgItem(h, IDC_XD_APPLY_ALL)));
            if (bApply) SendMessageA(GetDlgItem(h, IDC_XD_APPLY_ALL), BM_CLICK, 0, 0);
            SetDate(h, nDate);
            PostOk(h);
        });
    };
    {
        ModalScript s;
        s.Add(answer(true));
        EXPECT_EQ(nDate, ShowExpirationDateDlg(nullptr, 0, 7));
        EXPECT_FALSE(s.GaveUp());
    }
    // No script is waiting here. If the dialog did appear, nobody would answer it, so the date
    // must come from the answer kept for batch 7.
    EXPECT_EQ(nDate, ShowExpirationDateDlg(nullptr, 0, 7)) << "the same batch is not asked again";
    EXPECT_EQ(1, nShown);
    {
        ModalScript s;
        s.Add(answer(false));
        // Batch 8 is asked although an answer for 7 is kept. The box is left unchecked this time.
        EXPECT_EQ(nDate, ShowExpirationDateDlg(nullptr, 0, 8));
        EXPECT_FALSE(s.GaveUp());
    }
    EXPECT_EQ(2, nShown) << "another batch is asked";
}

} // namespace

namespace {

tdLocatePositionRec Position(const char* pszAccount, const char* pszSymbol, int nOrdered, int nCount, int nNumber)
{
    tdLocatePositionRec r;
    memset(&r, 0, sizeof r);
    snprintf(r.szAccount, sizeof r.szAccount, "%s", pszAccount);
    snprintf(r.szSymbol, sizeof r.szSymbol, "%s", pszSymbol);
    // All ordered shares count as good, and members not named here stay zero. nCount is the size
    // of the refresh and nNumber the place in it, from 0 to nCount - 1.
    r.nOrdered = r.nGood = nOrdered;
    r.nRecords = nCount;
    r.nRecordNo = nNumber;
    return r;
}

TEST_F(StockLoanTest, ARefreshKeepsTheSymbolsItNamesAgain)
{
    ASSERT_TRUE(Open());
    int nNumber = 0;
    for (const char* psz : {"GME", "TSLA"}) {
        // The numbers run 0 and 1 of 2, so the second record completes the first refresh.
        tdLocatePositionRec r = Position("ACC1", psz, 100, 2, nNumber++);
        OnHedgePendingMsg(&r);
    }
    ASSERT_EQ((std::vector<std::string>{"GME", "TSLA"}), PositionSymbols());
    nNumber = 0;
    // MSFT comes between the two known symbols but must land below them: rows that exist keep
    // their places and a new symbol goes to the end. TSLA, number 2 of 3, closes the refresh, and
    // the sweep finds nothing to remove.
    for (const char* psz : {"GME", "MSFT", "TSLA"}) {
        tdLocatePositionRec r = Position("ACC1", psz, 200, 3, nNumber++);
        OnHedgePendingMsg(&r);
    }
    EXPECT_EQ((std::vector<std::string>{"GME", "TSLA", "MSFT"}), PositionSymbols());
    HedgePositionRow row;
    ASSERT_GE(WtReadRowAt(Table(IDC_SL_POSITION_TABLE), 0, 0, &row), 0);
    EXPECT_EQ(200, row.iOrdered) << "a symbol's row is rewritten in place";
}

} // namespace
