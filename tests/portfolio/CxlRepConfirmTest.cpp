// The cancel and replace confirmations in their real window: the rows of a replace read back
// from the window's order table, the check box that turns off only the cancel/replace
// confirmations, and the strategy ticket's cancel question.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "StrategyRec.h"
#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/Kdf.h"
#include "orders/ConfirmDlg.h"
#include "orders/CxlRepConfirmDlg.h"
#include "orders/OrderConfirm.h"
#include "orders/LayoutControls.h"
#include "orders/OrdersFixture.h"
#include "frame/SizeBar.h"
#include "toolkit/VovoButton.h"
#include "orders/TradeRecords.h"
#include "portfolio/PortfolioRows.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

using namespace kdtest;

namespace {

// Copies the text into its own strings, because ReadOrderTable fills them from a record local to
// its loop and the tests read them after the window has closed. nColor is the colour index of the
// value cell, not of the caption.
struct Shown {
    std::string caption, value;
    int nColor;
};

// The order table's rows as the window shows them, with their value colours.
std::vector<Shown> ReadOrderTable(tdWinTableRec* t)
{
    std::vector<Shown> v;
    // The row count is asked once, before the loop. A row that can't be read is skipped, so a
    // place in the result can be lower than the table's own row number; the order of the rows is
    // kept.
    for (int i = 0, n = WtGet(t, WT_ROW_COUNT, 0, nullptr); i < n; ++i) {
        ConfirmRowRec r;
        if (WtReadRow(t, 0, i, &r) < 0) continue;
        // The value cell's colour index (the value is the second column).
        unsigned char ab[2] = {};
        // One byte comes back per column, so ab[0] belongs to the caption and ab[1] to the value.
        // The array starts at zero, so a cell for which nothing is written reads as colour 0.
        WtGetRowCellColors(t, 0, i, ab, 2);
        v.push_back({r.szCaption, r.szValue, ab[1]});
    }
    return v;
}

// Gives the first row whose caption matches exactly, including the colon and any trailing space.
// The pointer leads into v, so it holds only while v lives and isn't changed.
const Shown* Find(const std::vector<Shown>& v, const std::string& caption)
{
    for (const Shown& s : v)
        if (s.caption == caption) return &s;
    return nullptr;
}

// A missing row gives "(none)" rather than an empty string, so a test can tell an absent row from
// one with an empty value, and can check that a row is absent.
std::string Value(const std::vector<Shown>& v, const std::string& caption)
{
    const Shown* s = Find(v, caption);
    return s ? s->value : "(none)";
}

// A window that exists but isn't visible yet counts as not found, so the script steps don't read
// or click it too early.
HWND ShownWindow(const char* pszTitle)
{
    HWND h = FindThreadWindow(nullptr, pszTitle);
    return h && IsWindowVisible(h) ? h : nullptr;
}

// Posts the click instead of sending it, so the script step returns before the dialog handles the
// button and possibly closes. The message carries the same id, code and control handle as a real
// button click.
void Post(HWND h, int nId) { PostMessageA(h, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), (LPARAM)GetDlgItem(h, nId)); }

// Runs the confirmation: reads its order table, ticks the check box when asked and presses the
// button; the window's answer.
template <class Dlg> int RunAndRead(Dlg& dlg, const char* pszTitle, std::vector<Shown>* pRows, bool bTick, int nButton,
               std::string* pYes = nullptr, std::string* pNo = nullptr)
{
    // The steps are queued before DoModal, which doesn't return until the dialog ends. They
    // capture by reference, which works because the locals and the caller's objects outlive that
    // call.
    ModalScript script;
    script.Add([&] {
        HWND h = ShownWindow(pszTitle);
        // Returning false says the step isn't done yet. Both the visible window and its order
        // table must be there before any row is read.
        if (!h || !dlg.OrderTable()) return false;
        *pRows = ReadOrderTable(dlg.OrderTable());
        if (pYes) *pYes = Text(GetDlgItem(h, IDOK));
        if (pNo) *pNo = Text(GetDlgItem(h, IDCANCEL));
        // The click lands 6 pixels in from the left edge of the box's rectangle and halfway down
        // it. With top 100 and bottom 116, for example, y is 108.
        if (bTick) {
            RECT rc = dlg.CheckRect();
            ClickAt(h, rc.left + 6, (rc.top + rc.bottom) / 2);
        }
        return true;
    });
    // Pressing the button is a step of its own, so that the tick has been taken in first. When a
    // tick was asked for, the step waits until the box's value is 1; otherwise the dialog could
    // close with the box still clear.
    script.Add([&] {
        HWND h = ShownWindow(pszTitle);
        if (!h || (bTick && dlg.CheckValue() != 1)) return false;
        Post(h, nButton);
        return true;
    });
    int r = dlg.DoModal();
    // EXPECT is used because a fatal ASSERT can't stand in a function that returns a value. The
    // dialog's answer is returned even if the script failed, so the caller's own checks still run.
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(script.GaveUp());
    return r;
}

// Finds or adds the symbol, then sets its name, format and company, and returns its index. The
// table is set up only when QBuf is still null, so repeated calls in one process share it.
int Symbol(const char* pszName, const char* pszCompany)
{
    if (!QBuf) {
        EXPECT_EQ(0, InitSymbolTable());
    }
    // The lookup takes a writable char pointer, so it gets a local copy. The name must fit in 31
    // characters and the ending zero.
    char sz[32];
    strcpy(sz, pszName);
    int n = LookupSymbolIndex(sz, 0);
    if (n <= 0) n = AddSymbol(pszName, 0);
    strncpy(QBuf[n].szSymbol, pszName, sizeof QBuf[n].szSymbol - 1);
    QBuf[n].uiFormat = 0x200;
    strncpy(QExt[n].szCompanyName, pszCompany, sizeof QExt[n].szCompanyName - 1);
    return n;
}

// A working limit buy of 1,000 IBM at 25.50 as the Pending Orders row shows it.
PENDINGREC1 WorkingRow()
{
    // The text pointers lead to string literals or a static array, which last for the whole run,
    // so the row can be returned and copied by value.
    PENDINGREC1 r = {};
    static const char kCancel[] = "Cancel";
    r.Common.pszCancel = kCancel;
    strcpy(r.Common.szOrderNo, "20261219-000101");
    r.Common.pszSymbol = "IBM";
    r.Common.pszAction = "BUY";
    r.Common.pszType = "Day LMT";
    strcpy(r.Common.szPrice, "25.50");
    // Both counts start at 1,000. The tests change nPending alone to make a new quantity, and the
    // window's "New Quantity" row follows it.
    r.Common.nShares = r.Common.nPending = 1000;
    r.Common.nActionCode = 1;
    r.Common.pszStatus = "Confirmed";
    r.Common.pszUser = "USER1";
    r.Common.pszAccount = "ACC1";
    r.Common.pszAcctType = "Margin";
    r.Common.pszRoute = "ARCA";
    r.Common.pszFullName = "International Business Machines";
    // The symbol must already be in the table for this to give its index; the fixture's SetUp adds
    // IBM before any test body builds a row.
    r.Common.iSymId = LookupSymbolIndex(const_cast<char*>("IBM"), 0);
    r.iParentRow = -1;
    return r;
}

// The windows with their check box in reach.
class TestCxlRep : public CCxlRepConfirmDlg {
public:
    using CCxlRepConfirmDlg::CCxlRepConfirmDlg;
    RECT CheckRect() const { return m_checkBox.m_rc; }
    int CheckValue() const { return m_checkBox.m_nValue; }
};
// Offers the same two method names as TestCxlRep, which is what lets the RunAndRead template drive
// both dialogs.
class TestOptCancel : public COptConfirmDlg {
public:
    using COptConfirmDlg::COptConfirmDlg;
    RECT CheckRect() const { return m_checkBox.m_rc; }
    int CheckValue() const { return m_checkBox.m_nValue; }
};

// A limit order of ACC1 in the record store, under its number.
void StoreLimitOrder(const char* pszOrderNo, float fPrice, int nShares)
{
    // GetOrderRec receives the record with only the number in it and gives the id that
    // WriteOrderRec needs. The other fields are filled in afterwards, so they are in place when
    // the record is written. A failed ASSERT leaves only this helper, which is why callers wrap it
    // in ASSERT_NO_FATAL_FAILURE.
    KDF_ORDER_REC o = {};
    strcpy(o.szOrderNo, pszOrderNo);
    int nId = g_Kdf.GetOrderRec(0, &o);
    ASSERT_GT(nId, 0);
    g_Kdf.AddString(IDF_P_ACCOUNT, "ACC1", &o.pszAccount);
    o.fPrice = fPrice;
    o.nType = 2;
    o.nShares = nShares;
    ASSERT_GE(g_Kdf.WriteOrderRec(nId, &o), 0);
}

// Prepares what the dialogs need, namely the layout controls, the window classes and the IBM
// symbol, and gives both confirmation switches a known start. The switches are globals, so their
// earlier values are kept here and put back after each test.
class CxlRepConfirmTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        HINSTANCE hInst = GetModuleHandleA(nullptr);
        g_Host.hInstance = hInst;
        InitLayoutControls();
        WtRegisterClasses(hInst);
        RegisterSizeBarClass(hInst);
        RegisterVovoButtonClass(hInst);
        g_bMuteRegistration = true;
        Symbol("IBM", "International Business Machines");
        // The old values must be saved before the next two assignments overwrite them. With
        // cancel/replace confirmations at 1 and the order mode at 0, the check box test can see
        // which of the two has changed.
        m_nOrderMode = OrderConfirmMode;
        m_nCxlRep = CxlRepConfirmEnabled;
        OrderConfirmMode = 0;
        CxlRepConfirmEnabled = 1;
    }
    void TearDown() override
    {
        OrderConfirmMode = m_nOrderMode;
        CxlRepConfirmEnabled = m_nCxlRep;
        g_bMuteRegistration = false;
        OrdersTest::TearDown();
    }
    int m_nOrderMode = 0, m_nCxlRep = 1;
};

} // namespace

TEST_F(CxlRepConfirmTest, AHundredFewerSharesChangesOnlyTheQuantity)
{
    // Both rows start out equal and only the pending count differs, so every other change row must
    // read "Unchanged".
    PENDINGREC1 earlier = WorkingRow(), replacing = WorkingRow();
    replacing.Common.nPending = 900;
    TestCxlRep dlg(nullptr, &replacing, &earlier, nullptr, nullptr);
    std::vector<Shown> rows;
    EXPECT_EQ(2, RunAndRead(dlg, "Cancel/Replace", &rows, false, IDCANCEL));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ("ACC1", Value(rows, "Account: "));
    EXPECT_EQ("IBM", Value(rows, "Symbol: "));
    EXPECT_EQ("1,000", Value(rows, "Org Quantity: "));
    EXPECT_EQ("900", Value(rows, "New Quantity: "));
    EXPECT_EQ("Day LMT", Value(rows, "Org Type: "));
    EXPECT_EQ("Unchanged", Value(rows, "Type Change: "));
    EXPECT_EQ("Unchanged", Value(rows, "Price Change: "));
    const Shown* q = Find(rows, "Quantity Change: ");
    ASSERT_TRUE(q);
    // The change is new less old: 900 - 1,000 = -100.
    EXPECT_EQ("-100, minus any current fills", q->value);
    EXPECT_EQ(CONFIRM_COLOR_SELL, q->nColor) << "a fall in colour 2";
    EXPECT_EQ("Full", Value(rows, "Org Display Qty: "));
    EXPECT_EQ("Unchanged", Value(rows, "Display Qty Change: "));
    // Old before new.
    auto at = [&](const char* c) { return Find(rows, c) - rows.data(); };
    // The caption "New Order:" has no space after its colon, unlike its neighbours, and the lookup
    // needs it exactly so.
    EXPECT_LT(at("Org Order: "), at("New Order:"));
    EXPECT_LT(at("New Display Qty: "), at("Type Change: "));
}

TEST_F(CxlRepConfirmTest, LimitToMarketShowsTheEarlierPriceToMkt)
{
    PENDINGREC1 earlier = WorkingRow(), replacing = WorkingRow();
    tdOrderFormRec f = {};
    strcpy(f.szSymbol, "IBM");
    strcpy(f.szAccount, "ACC1");
    f.bAction = 1;
    f.nShares = 1000;
    // The row's own type text is still "Day LMT", so the "MKT" expected under "New Type" has to
    // come from this form.
    f.bOrderType = ORDER_TYPE_MKT;
    strcpy(replacing.Common.szPrice, "MKT");
    TestCxlRep dlg(nullptr, &replacing, &earlier, &f, nullptr);
    std::vector<Shown> rows;
    EXPECT_EQ(1, RunAndRead(dlg, "Cancel/Replace", &rows, false, IDOK));
    EXPECT_EQ("MKT", Value(rows, "New Type: "));
    EXPECT_EQ("MKT", Value(rows, "New Price: "));
    EXPECT_EQ("$25.50", Value(rows, "Org Price: "));
    // A market order has no figure to subtract, so the row shows the earlier price and the new one
    // side by side instead of a signed difference.
    EXPECT_EQ("$25.50 -> Mkt", Value(rows, "Price Change: "));
    EXPECT_EQ("Day LMT -> MKT", Value(rows, "Type Change: "));
    EXPECT_EQ("Day", Value(rows, "Expire: "));
    EXPECT_EQ("Unchanged", Value(rows, "Quantity Change: "));
}

TEST_F(CxlRepConfirmTest, TheCheckBoxTurnsOffOnlyTheCancelReplaceConfirmations)
{
    PENDINGREC1 earlier = WorkingRow(), replacing = WorkingRow();
    replacing.Common.nPending = 1200;
    strcpy(replacing.Common.szPrice, "25.75");
    TestCxlRep dlg(nullptr, &replacing, &earlier, nullptr, nullptr);
    std::vector<Shown> rows;
    EXPECT_EQ(1, RunAndRead(dlg, "Cancel/Replace", &rows, true, IDOK));
    EXPECT_EQ(0, CxlRepConfirmEnabled) << "cancel/replace confirmations off";
    EXPECT_EQ(0, OrderConfirmMode) << "order confirmations untouched";
    const Shown* p = Find(rows, "Price Change: ");
    ASSERT_TRUE(p);
    // 25.75 - 25.50 = 0.25, a rise, so it has a plus sign and the buy colour. The quantity
    // likewise goes from 1,000 to 1,200, giving +200.
    EXPECT_EQ("+$0.25", p->value);
    EXPECT_EQ(CONFIRM_COLOR_BUY, p->nColor);
    EXPECT_EQ("+200, minus any current fills", Value(rows, "Quantity Change: "));
}

TEST_F(CxlRepConfirmTest, AStrategyCancelAsksYesOrNo)
{
    // The order as the record store holds it.
    ASSERT_NO_FATAL_FAILURE(StoreLimitOrder("20261219-000201", 1.25f, 0));
    StrategyLeg leg = {};
    leg.side = 'B';
    strcpy(leg.Symbol, "IBM");
    leg.Ratio = 1;
    StrategyRec s = {};
    s.legs = &leg;
    s.legCount = 1;
    s.Quantity = 10;
    strcpy(s.OrderType, "LMT");
    strcpy(s.Account, "ACC1");
    TestOptCancel dlg(nullptr, &s, OPT_CONFIRM_CANCEL, nullptr, "20261219-000201");
    std::vector<Shown> rows;
    std::string yes, no;
    // The "No" button has the id IDCANCEL, so declining the question answers 2.
    EXPECT_EQ(2, RunAndRead(dlg, "Cancel Confirmation", &rows, false, IDCANCEL, &yes, &no));
    // The leg is a local of this test, so the record lets go of it before going out of scope.
    s.legs = nullptr;
    EXPECT_EQ("Yes", yes);
    EXPECT_EQ("No", no);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ("Cancel this Order?", Value(rows, " "));
    EXPECT_EQ("20261219-000201", Value(rows, "OrderNo: "));
    EXPECT_EQ("ACC1", Value(rows, "Account: "));
    // The strategy's NetPrice is left at zero, so 1.25 can only come from the stored order.
    EXPECT_EQ("$1.25 (Debit)", Value(rows, "Price: "));
    EXPECT_EQ("LMT", Value(rows, "Type: "));
    EXPECT_NE("(none)", Value(rows, "Order: "));
}

// A strategy order's cancel/replace shows the order the record store holds ("Org" rows), the
// order as it will be ("New" rows) and the changes; an order number the store lacks ends the rows
// after the symbol, logged.
TEST_F(CxlRepConfirmTest, AStrategyReplaceShowsTheEarlierOrderAndTheChanges)
{
    ASSERT_NO_FATAL_FAILURE(StoreLimitOrder("20261219-000301", 25.5f, 100));
    StrategyLeg leg = {};
    strcpy(leg.Side, "B");
    leg.side = 'B';
    strcpy(leg.Symbol, "IBM");
    strcpy(leg.Root, "IBM");
    strcpy(leg.OptionType, "CASH");
    leg.Ratio = 1;
    // The strategy's Quantity stays zero here; the "New Quantity" of 200 comes from the leg's
    // amount.
    leg.Amount = 200;
    StrategyRec s = {};
    s.legs = &leg;
    s.legCount = 1;
    strcpy(s.OrderType, "LMT");
    strcpy(s.Account, "ACC1");
    strcpy(s.UnderlySym, "IBM");
    strcpy(s.Expiration, "Day");
    s.NetPrice = 25.75f;
    // The first number was stored above and the second never was, so one loop covers both the full
    // table and the shortened one.
    struct Case {
        const char* pszOrderNo;
        bool bFound;
    } kCases[] = {{"20261219-000301", true}, {"20261219-999999", false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszOrderNo);
        // Cleared for each case, so a line logged in an earlier pass can't satisfy the check
        // below.
        LogLines().clear();
        TestOptCancel dlg(nullptr, &s, OPT_CONFIRM_CXLREP, nullptr, c.pszOrderNo);
        strcpy(dlg.m_szPrice, "25.75");
        std::vector<Shown> rows;
        EXPECT_EQ(2, RunAndRead(dlg, "Cancel/Replace", &rows, false, IDCANCEL));
        ASSERT_FALSE(rows.empty());
        if (!c.bFound) {
            EXPECT_EQ("IBM", Value(rows, "Symbol: "));
            EXPECT_EQ("(none)", Value(rows, "Org Type: "));
            EXPECT_EQ("(none)", Value(rows, "New Type: "));
            EXPECT_TRUE(Logged("COptConfirmDlg,(206): CreateListItems looking for orderid."));
            continue;
        }
        EXPECT_EQ("Full", Value(rows, "Org Display Qty: "));
        EXPECT_NE("(none)", Value(rows, "Org Order: "));
        EXPECT_EQ("LMT", Value(rows, "Org Type: "));
        EXPECT_EQ("$25.50 (Debit)", Value(rows, "Org Price: "));
        EXPECT_EQ("100", Value(rows, "Org Quantity: "));
        EXPECT_EQ("Day", Value(rows, "Org TimeInForce: "));
        EXPECT_NE("(none)", Value(rows, "New Order:"));
        EXPECT_EQ("LMT", Value(rows, "New Type: "));
        EXPECT_EQ("$25.75 (Debit)", Value(rows, "New Price: "));
        EXPECT_EQ("200", Value(rows, "New Quantity: "));
        EXPECT_EQ("Day", Value(rows, "New TimeInForce: "));
        const Shown* p = Find(rows, "Price Change: ");
        ASSERT_TRUE(p);
        EXPECT_EQ("+$0.25", p->value);
        EXPECT_EQ(CONFIRM_COLOR_BUY, p->nColor);
        // The stored order has 100 shares and the leg 200, hence +100.
        EXPECT_EQ("+100, minus any current fills", Value(rows, "Quantity Change: "));
        EXPECT_EQ("Unchanged", Value(rows, "Type Change: "));
        EXPECT_EQ("Unchanged", Value(rows, "Display Qty Change: "));
    }
    s.legs = nullptr;
}
