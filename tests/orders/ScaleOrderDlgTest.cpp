// The scale order dialog run modally over an owner as the tickets open it, driven from a script
// inside its loop: the opening state, the checks of OK with their system message, the symbol's
// quote subscription and the Bid and Ask buttons, and the record it fills.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "orders/LayoutControls.h"
#include "orders/ScaleOrderDlg.h"
#include "orders_ids.h"
#include "support/ModalScript.h"
#include "support/Process.h"
#include "support/WinTest.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"

using namespace kdtest;

namespace {

// The tests queue steps on a ModalScript and then call ShowScaleOrderDlg, which returns only once
// the dialog is closed, so the clicking and reading happen inside that call. The helpers look the
// dialog up by its caption on each use, and a step that finds none shown returns false. What the
// steps see goes into a local vector or the script's notes, and it is compared after the call
// together with the return code and the record. The fixture gives each test a hidden owner window
// and a zeroed record.
void CALLBACK QuietKit(LPCSTR, LPCSTR) {}

// A dialog that exists but is not yet visible counts as none, so no step touches it before it is
// on screen.
HWND Scale()
{
    HWND h = FindThreadWindow(nullptr, "Scale Order");
    return h && IsWindowVisible(h) ? h : nullptr;
}
HWND Item(int id) { return GetDlgItem(Scale(), id); }
std::string ItemText(int id) { return kdtest::Text(Item(id)); }

// The click is posted, so the step returns before the dialog acts on it. If it were sent, an OK
// that brings up the system message could hold this step until the message is answered, and
// answering is the job of a later step. Results of a click are therefore read in the next step.
void ClickButton(int id)
{
    PostMessageA(Scale(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id)));
}

HWND SystemMessage()
{
    HWND h = FindThreadWindow(nullptr, "System Message");
    return h && IsWindowVisible(h) ? h : nullptr;
}

// Compares raw bytes, padding included, so it holds only for a record that was cleared with memset
// before the dialog got it.
bool Zero(const tdScaleOrderRec& r)
{
    static const tdScaleOrderRec kZero = {};
    return memcmp(&r, &kZero, sizeof r) == 0;
}

class ScaleOrderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InitLayoutControls(QuietKit);
        // Another suite in the same process may have built the symbol table already; it is built
        // here only while QBuf is null.
        if (!QBuf) {
            ASSERT_EQ(0, InitSymbolTable());
        }
        g_bMuteRegistration = true;
    }
    void SetUp() override
    {
        g_Host.hInstance = GetModuleHandleA(nullptr);
        m_hOwner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
        memset(&m_rec, 0, sizeof m_rec);
    }
    void TearDown() override { DestroyWindow(m_hOwner); }
    static std::function<bool()> OnScale(std::function<void(HWND)> fn)
    {
        return WhenShown([] { return Scale(); }, std::move(fn));
    }
    // A step that needs no handle: false while the dialog is not shown, otherwise it runs fn once
    // and reports itself done. The test lambdas capture locals by reference, which works because
    // those locals live until ShowScaleOrderDlg has returned.
    static std::function<bool()> Then(std::function<void()> fn)
    {
        return [fn] {
            if (!Scale()) return false;
            fn();
            return true;
        };
    }
    // Answers the system message, noting its two lines.
    static std::function<bool()> AnswerMessage(ModalScript* s)
    {
        return [s] {
            HWND h = SystemMessage();
            if (!h) return false;
            // The lines are read before OK is posted, because the message's controls are gone once
            // it closes.
            s->Notes.push_back(kdtest::Text(GetDlgItem(h, IDC_SYSMSG_LINE1)) + "/" +
                               kdtest::Text(GetDlgItem(h, IDC_SYSMSG_LINE2)));
            PostMessageA(h, WM_COMMAND, IDOK, 0);
            return true;
        };
    }
    // A null pszStep leaves the price step the dialog opened with.
    static void Fill(const char* pszTotal, const char* pszIncrement, const char* pszBegin, const char* pszStep)
    {
        SetWindowTextA(Item(IDC_SCALE_TOTAL), pszTotal);
        SetWindowTextA(Item(IDC_SCALE_INCREMENT), pszIncrement);
        SetWindowTextA(Item(IDC_SCALE_BEGIN_PRICE), pszBegin);
        if (pszStep)
            SetWindowTextA(Item(IDC_SCALE_PRICE_STEP), pszStep);
    }

    HWND m_hOwner = nullptr;
    tdScaleOrderRec m_rec;
};

} // namespace

TEST_F(ScaleOrderTest, OpensWithTheActionsAndThePriceStep)
{
    std::vector<std::string> seen;
    ModalScript s;
    s.Add(OnScale([&](HWND h) {
        ShotIfAsked(h, "scale_order");
        HWND hAction = Item(IDC_SCALE_ACTION);
        int n = static_cast<int>(SendMessageA(hAction, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char sz[16] = "";
            SendMessageA(hAction, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(sz));
            seen.push_back(sz);
        }
        seen.push_back(ItemText(IDC_SCALE_ACTION));
        seen.push_back(ItemText(IDC_SCALE_PRICE_STEP));
        // The sixth entry: three list items, the selected action, the price step, then where the
        // focus is.
        seen.push_back(GetFocus() == Item(IDC_SCALE_SYMBOL) ? "focus on symbol" : "focus elsewhere");
        PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
    }));
    EXPECT_EQ(ShowScaleOrderDlg(m_hOwner, 0, &m_rec), 0);
    // Checked before the collected values, since a script that gave up would leave them incomplete
    // and the mismatch would hide the cause.
    ASSERT_FALSE(s.GaveUp());
    std::vector<std::string> want = {"Buy", "Sell", "Short", "Buy", "0.01", "focus on symbol"};
    EXPECT_EQ(seen, want);
    EXPECT_TRUE(Zero(m_rec));
}

TEST_F(ScaleOrderTest, OkChecksInOrderAndNamesNoScaleCreated)
{
    // Some rows break two rules to pin the order of the checks. With increment -100 and a begin
    // price of 0 below a step of 1, the increment message comes; with total 500 below 1000 and the
    // same prices, the total message comes. Empty fields end at the increment check. Equal values
    // pass, as 1,000 with 1,000 and 0.25 with 0.25 show, and thousands commas are read.
    struct Case {
        const char *total, *increment, *begin, *step;
        const char* message;   // null: accepted
    } cases[] = {
        {"1000", "0", "10", "0.01", "Increment Shares must be GREATER than Zero (0)."},
        {"1000", "-100", "0", "1", "Increment Shares must be GREATER than Zero (0)."},
        {"", "", "", "", "Increment Shares must be GREATER than Zero (0)."},
        {"999", "1000", "10", "0.01", "Total Shares should be GREATER than Increment Shares."},
        {"500", "1000", "0", "1", "Total Shares should be GREATER than Increment Shares."},
        {"1000", "100", "0.005", "0.01", "Beginning Price should be GREATER than Increment Price."},
        {"1,000", "1,000", "10", "0.01", nullptr},
        {"1000", "100", "0.25", "0.25", nullptr},
    };
    for (const Case& c : cases) {
        // An accepted row fills the record, so each row starts from zero again for the Zero check.
        memset(&m_rec, 0, sizeof m_rec);
        ModalScript s;
        s.Add(OnScale([&](HWND) {
            Fill(c.total, c.increment, c.begin, c.step);
            ClickButton(IDOK);
        }));
        if (c.message) {
            s.Add(AnswerMessage(&s));
            // The dialog stays open after the message.
            s.Add(Then([] { PostMessageA(Scale(), WM_COMMAND, IDCANCEL, 0); }));
        }
        int nCode = ShowScaleOrderDlg(m_hOwner, 0, &m_rec);
        ASSERT_FALSE(s.GaveUp()) << c.total << " " << c.increment;
        if (c.message) {
            EXPECT_EQ(nCode, 0) << c.total << " " << c.increment;
            EXPECT_EQ(s.Notes, std::vector<std::string>{std::string(c.message) + "/No Scale Created."});
            EXPECT_TRUE(Zero(m_rec));
        } else {
            EXPECT_EQ(nCode, 1) << c.total << " " << c.increment << " " << c.begin;
            EXPECT_TRUE(s.Notes.empty());
            EXPECT_EQ(m_rec.nTotalShares, 1000);
            // The accepted rows use increments of 1000 and 100, so only the sign is checked here.
            EXPECT_GT(m_rec.nIncrementShares, 0);
            EXPECT_FLOAT_EQ(m_rec.fBeginPrice, static_cast<float>(atof(c.begin)));
            EXPECT_STREQ(m_rec.szAction, "Buy");
        }
    }
}

TEST_F(ScaleOrderTest, SymbolIsUpperCasedSubscribedAndPricedFromTheQuote)
{
    char sz[32] = "SCLQ";
    int n = SubscribeSymbol(sz);
    ASSERT_GT(n, 0);
    // The quote is in place before the dialog subscribes. Both prices are exact in binary, so
    // their texts show no rounding.
    QBuf[n].fBid = 12.5f;
    QBuf[n].fAsk = 12.75f;
    QBuf[n].uiFormat = 0x200;   // two decimals
    std::vector<std::string> seen;
    HWND hDlg = nullptr;
    ModalScript s;
    s.Add(OnScale([&](HWND h) {
        // Kept because the subscription is looked up by this handle again after the dialog has
        // closed.
        hDlg = h;
        TypeText(Item(IDC_SCALE_SYMBOL), "sclq ");
        // Moving the focus away is what ends the entry: the typed "sclq " is then upper-cased,
        // loses its blank and is subscribed.
        SetFocus(Item(IDC_SCALE_TOTAL));
    }));
    s.Add(Then([&] {
        seen.push_back(ItemText(IDC_SCALE_SYMBOL));
        seen.push_back(FindQuoteSubscriptionKey("SCLQ", 0, reinterpret_cast<intptr_t>(hDlg)) >= 0 ? "subscribed" : "not subscribed");
        // The symbol is already in the record here, before OK has been clicked.
        seen.push_back(m_rec.szSymbol);
        ClickButton(IDC_SCALE_ASK);
    }));
    s.Add(Then([&] {
        seen.push_back(ItemText(IDC_SCALE_BEGIN_PRICE));
        ClickButton(IDC_SCALE_BID);
    }));
    s.Add(Then([&] {
        seen.push_back(ItemText(IDC_SCALE_BEGIN_PRICE));
        // Index 2 is "Short" in the list Buy, Sell, Short. CB_SETCURSEL sends no selection notice,
        // so the action must be read from the box itself.
        SendMessageA(Item(IDC_SCALE_ACTION), CB_SETCURSEL, 2, 0);
        // The begin price is the 12.50 that the Bid button put there, replacing the 12.75 from
        // Ask.
        Fill("600", "200", ItemText(IDC_SCALE_BEGIN_PRICE).c_str(), "0.05");
        ClickButton(IDOK);
    }));
    EXPECT_EQ(ShowScaleOrderDlg(m_hOwner, 0, &m_rec), 1);
    ASSERT_FALSE(s.GaveUp());
    std::vector<std::string> want = {"SCLQ", "subscribed", "SCLQ", "12.75", "12.50"};
    EXPECT_EQ(seen, want);
    EXPECT_STREQ(m_rec.szSymbol, "SCLQ");
    EXPECT_STREQ(m_rec.szAction, "Short");
    EXPECT_EQ(m_rec.nTotalShares, 600);
    EXPECT_EQ(m_rec.nIncrementShares, 200);
    EXPECT_FLOAT_EQ(m_rec.fBeginPrice, 12.5f);
    EXPECT_FLOAT_EQ(m_rec.fIncrementPrice, 0.05f);
    // Closing gives the subscription back.
    EXPECT_LT(FindQuoteSubscriptionKey("SCLQ", 0, reinterpret_cast<intptr_t>(hDlg)), 0);
}

TEST_F(ScaleOrderTest, NoRecordOrNoViewGivesZero)
{
    // No script is queued, so this call must return without opening the dialog; if it opened,
    // nothing would close it.
    EXPECT_EQ(ShowScaleOrderDlg(m_hOwner, 0, nullptr), 0);
    EXPECT_EQ(Scale(), nullptr);
    // Another modal window holds the input: the box, and 0.
    HWND hOther = CreateWindowExA(0, "STATIC", "other", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    SetModalWindow(hOther);
    ModalScript s;
    s.Add([&] {
        HWND h = FindShownMessageBox("System Error");
        if (!h) return false;
        s.Notes.push_back(MessageBoxText(h));
        PostMessageA(h, WM_COMMAND, IDOK, 0);
        return true;
    });
    EXPECT_EQ(ShowScaleOrderDlg(m_hOwner, 0, &m_rec), 0);
    ASSERT_FALSE(s.GaveUp());
    EXPECT_EQ(s.Notes, std::vector<std::string>{"Unable to display view"});
    // The modal window is shared state; left set, it would keep the dialogs of later tests from
    // opening.
    SetModalWindow(nullptr);
    DestroyWindow(hOther);
    EXPECT_TRUE(Zero(m_rec));
}
