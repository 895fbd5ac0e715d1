// The execution confirmation and the Batch Order Preferences dialog as real modal views, driven
// from inside their loops: the lines shown, the confirmation switch each answer leaves, the
// route checks and count checks with their texts, and the preferences block given back whole.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "../../resources/orders_ids.h"
#include "batch/BatchPrefs.h"
#include "links/Routes.h"
#include "orders/ExecConfirm.h"
#include "orders/OrderConfirm.h"
#include "support/ModalScript.h"
#include "support/Process.h"
#include "support/WinTest.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

using namespace kdtest;

namespace {

// Filled by KeepLine while it is installed as the debug log sink, and emptied in SetUp so that one
// test never matches a line logged by another.
std::vector<std::string> s_log;
// A null line is kept as an empty string, since building a std::string from a null pointer is
// undefined.
void KeepLine(int, const char* pszLine) { s_log.push_back(pszLine ? pszLine : ""); }
bool Logged(const std::string& text)
{
    for (const auto& l : s_log)
        if (l.find(text) != std::string::npos)
            return true;
    return false;
}

HWND View(const char* pszCaption) { return FindThreadWindow(nullptr, pszCaption); }

// Posted rather than sent, so the call returns at once and the click is handled when the dialog's
// own loop picks it up. The script step that pressed the button is not left on the stack beneath
// the code that handles it.
void Press(HWND hDlg, int nId) { PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hDlg, nId))); }

// Saves and restores the process-wide state these dialogs use: the log sink, the confirmation
// switch and the route table. Confirm runs one modal confirmation from start to end.
class ExecConfirmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_Host.hInstance = GetModuleHandleA(nullptr);
        vwInitViews(GetModuleHandleA(nullptr));
        SetDebugLogSink(KeepLine);
        s_log.clear();
        m_nSaved = OrderConfirmMode;
    }
    void TearDown() override
    {
        OrderConfirmMode = m_nSaved;
        SetDebugLogSink(nullptr);
        // BatchPrefsTest has no TearDown of its own, so the routes it fills in are cleared here.
        memset(g_aRoutes, 0, sizeof g_aRoutes);
    }
    // One run of the confirmation: the lines it showed, the box ticked or not, OK or Cancel.
    int Confirm(int nMode, const char* pszThird, bool bTick, int nButton, std::vector<std::string>* pShown)
    {
        ModalScript s;
        const char* pszCaption = nMode == EXEC_CONFIRM_SHORT_LOCATE ? "Short Locate Confirmation" : "Execution Confirmation";
        // The step has to be queued before the dialog is opened, because the call below does not
        // return until the dialog closes. Capturing by reference works since s, bTick and nButton
        // all outlive that call.
        s.Add(WhenShown([=] { return View(pszCaption); }, [&](HWND h) {
            for (int id : {IDC_EXEC_LINE1, IDC_EXEC_LINE2, IDC_EXEC_LINE3})
                s.Notes.push_back(Text(GetDlgItem(h, id)));
            // The box's label goes in as the fourth note, after the three lines, so a caller finds
            // the third line at index 2.
            s.Notes.push_back(Text(GetDlgItem(h, IDC_EXEC_NO_CONFIRM)));
            // Set both ways, so that the result does not depend on how the dialog opened the box.
            CheckDlgButton(h, IDC_EXEC_NO_CONFIRM, bTick ? BST_CHECKED : BST_UNCHECKED);
            Press(h, nButton);
        }));
        int r = ShowShortLocateConfirm(nullptr, nMode, pszThird);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be
        // used in a function returning int.
        EXPECT_TRUE(s.Finished());
        *pShown = s.Notes;
        return r;
    }
    int m_nSaved = 0;
};

// The three runs build on each other through OrderConfirmMode: ticked with OK takes it from 0 to
// 5, Cancel leaves 5, and unticked with OK takes it back to 0.
TEST_F(ExecConfirmTest, DoNotAskForConfirmationsTurnsThemOffAndItsAbsenceOnAgain)
{
    SetSystemMessageLine(g_szSysMsgLine1, "BUY 100 IBM @ 10.50");
    SetSystemMessageLine(g_szSysMsgLine2, "Account: ACC1");
    OrderConfirmMode = 0;
    std::vector<std::string> shown;
    EXPECT_EQ(Confirm(EXEC_CONFIRM_ORDER, "Route: ARCA", true, IDOK, &shown), 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"BUY 100 IBM @ 10.50", "Account: ACC1", "Route: ARCA", "Do Not Ask For Confirmations"}));
    EXPECT_EQ(OrderConfirmMode, 5);
    EXPECT_TRUE(Logged("Disable Confirmation "));
    // Cancel leaves the switch as it is, whatever the box shows.
    EXPECT_EQ(Confirm(EXEC_CONFIRM_ORDER, nullptr, false, IDCANCEL, &shown), 2);
    EXPECT_EQ(shown[2], "");
    EXPECT_EQ(OrderConfirmMode, 5);
    // The other mode writes the same switch, and the null third line is accepted here too.
    EXPECT_EQ(Confirm(EXEC_CONFIRM_SHORT_LOCATE, nullptr, false, IDOK, &shown), 1);
    EXPECT_EQ(OrderConfirmMode, 0);
}

class BatchPrefsTest : public ExecConfirmTest {
protected:
    void SetUp() override
    {
        ExecConfirmTest::SetUp();
        memset(g_aRoutes, 0, sizeof g_aRoutes);
        // "Default" offers limit orders only, Day for them, Part fills; an algorithm route's
        // strategy entry and a route left out of lists are not offered.
        Route(0, "Default", {"LMT"});
        strcpy(g_aRoutes[0].aszExpirations[0], "Day");
        g_aRoutes[0].anExpirationMasks[0] = 1;
        strcpy(g_aRoutes[0].aszVolumeTypes[0], "Part");
        g_aRoutes[0].anVolumeTypeMasks[0] = 1;
        Route(1, "ARCA", {"LMT", "MKT"});
        Route(2, "ALGO", {"LMT"});
        strcpy(g_aRoutes[2].szSubRoute, "VWAP");
        strcpy(g_aRoutes[2].szText23, "STRATEGY=VWAP|");
        Route(3, "HIDDEN", {"LMT"});
        g_aRoutes[3].nFlags |= ROUTE_FLAG_NOT_LISTED;
        // Shares its name with slot 2 but has no strategy, so this entry is the one behind the
        // single ALGO in the expected list.
        Route(4, "ALGO", {"LMT"});
    }
    // Writes the name and the first order type slots only. Anything already in later slots stays,
    // so the table must be zeroed first, as SetUp does.
    void Route(int i, const char* pszName, std::initializer_list<const char*> types)
    {
        strcpy(g_aRoutes[i].szName, pszName);
        int k = 0;
        for (const char* t : types)
            strcpy(g_aRoutes[i].aszOrderTypes[k++], t);
    }
    // Joins the entries in list order, so a position in the text is also the selection index: in
    // "<None>,Default,ARCA,ALGO", ARCA is 2. CB_GETLBTEXT takes no buffer size, so entries must
    // fit in 64 bytes with their terminator.
    static std::string Items(HWND h, int nId)
    {
        std::string out;
        int n = (int)SendDlgItemMessageA(h, nId, CB_GETCOUNT, 0, 0);
        for (int i = 0; i < n; ++i) {
            char sz[64] = "";
            SendDlgItemMessageA(h, nId, CB_GETLBTEXT, (WPARAM)i, reinterpret_cast<LPARAM>(sz));
            out += (i ? "," : "") + std::string(sz);
        }
        return out;
    }
    // Builds a step that notes the text of one message box and dismisses it. It holds s by
    // reference, so the script must outlive the step, and each refused OK needs its own.
    static std::function<bool()> AnswerInvalid(ModalScript& s)
    {
        return WhenShown([] { return FindShownMessageBox("Invalid Value(s)"); }, [&s](HWND h) {
            s.Notes.push_back(MessageBoxText(h));
            PostMessageA(h, WM_COMMAND, IDOK, 0);
        });
    }
};

TEST_F(BatchPrefsTest, TheRouteAndCountChecksKeepTheDialogAndOKGivesTheBlockBackWhole)
{
    BatchPrefs p;
    // Junk in every byte, so that any reserved byte the dialog fails to clear shows up in the
    // final memcmp.
    memset(&p, 0xAA, sizeof p);
    p.bAction = 2;
    p.bOrderType = 0;
    p.bTimeInForce = 1;
    p.bAccount = 1;
    // Disagrees with the name ARCA on purpose: opening at index 2 shows that the name decides.
    p.bRoute = 0;
    p.bFill = 0;
    p.bFlags = BATCH_PREF_NO_COLUMNS | BATCH_PREF_SLICES;
    p.fPriceOffset = 0.25f;
    p.nSliceOrders = 4;
    strcpy(p.szRoute, "ARCA");
    // Kept outside the first step because the later ones are handed no window and act on the same
    // dialog, still open after each refusal.
    HWND hDlg = nullptr;
    ModalScript s;
    s.Add(WhenShown([] { return View("Batch Order Preferences"); }, [&](HWND h) {
        hDlg = h;
        s.Notes.push_back(Items(h, IDC_BPREF_ROUTE));
        s.Notes.push_back(Items(h, IDC_BPREF_ACCOUNT));
        s.Notes.push_back(std::to_string(SendDlgItemMessageA(h, IDC_BPREF_ROUTE, CB_GETCURSEL, 0, 0)));
        s.Notes.push_back(Text(GetDlgItem(h, IDC_BPREF_OFFSET)) + "|" + Text(GetDlgItem(h, IDC_BPREF_ORDERS_COUNT)) + "|" +
                          (Checked(GetDlgItem(h, IDC_BPREF_ORDERS)) ? "orders" : "all") + "|" +
                          (Checked(GetDlgItem(h, IDC_BPREF_NO_COLUMNS)) ? "nocols" : "cols"));
        // MKT on the default route ("<None>"), which offers limit orders only.
        SendDlgItemMessageA(h, IDC_BPREF_ROUTE, CB_SETCURSEL, 0, 0);
        SendDlgItemMessageA(h, IDC_BPREF_TYPE, CB_SETCURSEL, 2, 0);
        Press(h, IDOK);
    }));
    s.Add(AnswerInvalid(s));
    s.Add([&] {
        // Limit orders, but sliced into no orders.
        SendDlgItemMessageA(hDlg, IDC_BPREF_TYPE, CB_SETCURSEL, 1, 0);
        SetDlgItemTextA(hDlg, IDC_BPREF_ORDERS_COUNT, "0");
        Press(hDlg, IDOK);
        return true;
    });
    s.Add(AnswerInvalid(s));
    s.Add([&] {
        // An empty count is refused with the same text as 0.
        SetDlgItemTextA(hDlg, IDC_BPREF_ORDERS_COUNT, "");
        Press(hDlg, IDOK);
        return true;
    });
    s.Add(AnswerInvalid(s));
    s.Add([&] {
        SetDlgItemTextA(hDlg, IDC_BPREF_ORDERS_COUNT, "3");
        SetDlgItemTextA(hDlg, IDC_BPREF_OFFSET, "0.05");
        CheckDlgButton(hDlg, IDC_BPREF_BASKET, BST_CHECKED);
        Press(hDlg, IDOK);
        return true;
    });
    EXPECT_EQ(ShowBatchOrderPrefsDlg(nullptr, 0, &p), 1);
    ASSERT_TRUE(s.Finished());
    // Four notes from the first step and one from each of the three message boxes.
    ASSERT_EQ(s.Notes.size(), 7u);
    EXPECT_EQ(s.Notes[0], "<None>,Default,ARCA,ALGO");
    EXPECT_EQ(s.Notes[1], "<None>,Cash,Margin");
    EXPECT_EQ(s.Notes[2], "2");  // the block's route name, not its position
    EXPECT_EQ(s.Notes[3], "0.25|4|orders|nocols");
    EXPECT_EQ(s.Notes[4], "Not Valid For the Chosen (Default) Route: Type ");
    EXPECT_EQ(s.Notes[5], "Number of Orders Must be a Positive Integer");
    EXPECT_EQ(s.Notes[6], "Number of Orders Must be a Positive Integer");
    BatchPrefs want;
    // The route is left at "<None>", so the whole name field must come back zero, with nothing
    // left of ARCA. The offset is compared bit for bit too, so "0.05" has to parse to exactly
    // 0.05f.
    memset(&want, 0, sizeof want);
    want.bAction = 2;
    want.bOrderType = 1;
    want.bTimeInForce = 1;
    want.bAccount = 1;
    want.bFlags = BATCH_PREF_NO_COLUMNS | BATCH_PREF_SLICES | BATCH_PREF_BASKET;
    want.fPriceOffset = 0.05f;
    want.nSliceOrders = 3;
    EXPECT_EQ(memcmp(&p, &want, sizeof p), 0) << "the block comes back whole, its reserved bytes zero";
}

TEST_F(BatchPrefsTest, ARouteChosenByNameAndAllOrdersAtOnce)
{
    BatchPrefs p;
    memset(&p, 0, sizeof p);
    // With an empty route name the position is used, so the list opens at index 1. Zero flags lack
    // BATCH_PREF_SLICES, which selects all orders at once.
    p.bRoute = 1;
    ModalScript s;
    s.Add(WhenShown([] { return View("Batch Order Preferences"); }, [&](HWND h) {
        s.Notes.push_back(std::to_string(SendDlgItemMessageA(h, IDC_BPREF_ROUTE, CB_GETCURSEL, 0, 0)));
        s.Notes.push_back(Checked(GetDlgItem(h, IDC_BPREF_ALL)) ? "all" : "orders");
        SendDlgItemMessageA(h, IDC_BPREF_ROUTE, CB_SETCURSEL, 2, 0);
        SendDlgItemMessageA(h, IDC_BPREF_TYPE, CB_SETCURSEL, 2, 0);  // ARCA offers MKT
        Press(h, IDOK);
    }));
    EXPECT_EQ(ShowBatchOrderPrefsDlg(nullptr, 0, &p), 1);
    ASSERT_TRUE(s.Finished());
    EXPECT_EQ(s.Notes, (std::vector<std::string>{"1", "all"}));
    EXPECT_STREQ(p.szRoute, "ARCA");
    EXPECT_EQ(p.bRoute, 2);
    EXPECT_EQ(p.bOrderType, 2);
    EXPECT_EQ(p.bFlags & BATCH_PREF_SLICES, 0);
    EXPECT_EQ(p.nSliceOrders, 0);
    // No step is queued for this call, so it must return 0 without waiting on a dialog that
    // nothing would close.
    EXPECT_EQ(ShowBatchOrderPrefsDlg(nullptr, 0, nullptr), 0);
}

} // namespace
