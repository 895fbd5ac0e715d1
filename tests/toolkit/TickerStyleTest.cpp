// The New Ticker dialog inside its own modal loop: a name typed into its field and a style
// clicked, then OK; the Ticker's pending-open settings, the opened Ticker's "Edit Data" and the
// boxes (logged, not shown) read back.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "../../resources/tickerstyle_ids.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "toolkit/MsgBox.h"
#include "toolkit/TickerStyle.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "viewkit.h"

using namespace kdtest;

namespace {

// Drives the New Ticker dialog from inside the modal loop it runs, with ModalScript steps that
// type, click and post OK or Cancel. The fixture replaces three host hooks with lambdas over these
// globals: the tests set what the hooks answer, and the hooks and TickerProc record what the
// dialog asked for, opened and sent. ShowTickerStyleDialog returns only when the dialog has ended,
// so steps are queued before the call and results are checked after it. SetUp resets the globals
// for each test.
tdViewSettingsRec g_pending;
void CALLBACK KitError(LPCSTR pszText, LPCSTR pszCaption) { ADD_FAILURE() << "view kit: " << pszCaption << ": " << pszText; }
std::vector<std::string> g_looked;   // names FindTickerWindow was asked for
// Null means that no ticker of the name is open, which lets the dialog go on towards opening one.
HWND g_hOpenTicker = nullptr;        // what FindTickerWindow answers
HWND g_hNewTicker = nullptr;         // what OpenTicker answers
int g_nOpened = 0;
std::vector<WPARAM> g_tickerCommands;

LRESULT CALLBACK TickerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_COMMAND) g_tickerCommands.push_back(w);
    return DefWindowProcA(h, m, w, l);
}

// Looked up again at every use, because the dialog's handle is never handed out and the dialog may
// have ended between two steps.
HWND Dialog() { return FindThreadWindow("pvView32", "Create New Ticker Window"); }

struct Script {
    const char* pszName;
    int nStyleButton; // 0 none
};

class TickerStyle : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        HINSTANCE hInst = GetModuleHandleA(nullptr);
        pvInitFields(hInst);
        vwInitViews(hInst);
        vwSetErrorProc(KitError);
        WNDCLASSA wc = {};
        wc.lpfnWndProc = TickerProc;
        wc.hInstance = hInst;
        wc.lpszClassName = "TestTicker";
        RegisterClassA(&wc);
    }
    static void TearDownTestSuite() { vwSetErrorProc(nullptr); }
    void SetUp() override {
        // A box really shown would wait for a click that no script step gives.
        g_bStressMode = true;
        g_Host.hInstance = GetModuleHandleA(nullptr);
        memset(&g_pending, 0, sizeof g_pending);
        // Any nonzero width will do: it lets a test tell a 0 written by the dialog from the 0 left
        // by the memset.
        g_pending.nWidth = 333;
        g_looked.clear();
        g_tickerCommands.clear();
        g_nOpened = 0;
        g_hOpenTicker = nullptr;
        g_hNewTicker = CreateWindowA("TestTicker", "ticker", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
        // The hooks capture nothing and read the globals when called, so a test can still change
        // g_hOpenTicker after SetUp.
        g_Host.pfnFindTickerWindow = [](const char* psz, bool bMessage) {
            EXPECT_TRUE(bMessage);
            g_looked.push_back(psz);
            return g_hOpenTicker;
        };
        g_Host.pfnTickerPendingSettings = [] { return &g_pending; };
        g_Host.pfnOpenTicker = [] {
            ++g_nOpened;
            return g_hNewTicker;
        };
    }
    void TearDown() override {
        DestroyWindow(g_hNewTicker);
        g_bStressMode = false;
        g_Host = ToolkitHost();
    }
    // Types the name, clicks the style, presses OK; then either the dialog is gone or, with
    // bStays, it is still up after OK was handled and is cancelled.
    int Run(const Script& s, bool bStays, bool* pStayed) {
        ModalScript script;
        *pStayed = false;
        script.Add([s] {
            HWND h = Dialog();
            // False leaves the step undone while the dialog is not yet up; nothing has been typed
            // or posted by then, so trying again does no harm.
            if (!h || !IsWindowVisible(h)) return false;
            HWND hEdit = GetDlgItem(h, IDC_TICKER_NAME);
            SetFocus(hEdit);
            TypeText(hEdit, s.pszName);
            if (s.nStyleButton) SendMessageA(GetDlgItem(h, s.nStyleButton), BM_CLICK, 0, 0);
            // The style click is sent, so it has taken effect before OK is handled. OK is posted,
            // so the step returns first and the dialog's own loop handles OK, with any refusal it
            // brings.
            PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, IDOK)));
            return true;
        });
        if (bStays) {
            script.Add([pStayed] {
                HWND h = Dialog();
                *pStayed = h && IsWindowVisible(h);
                // If OK did close the dialog, the step still finishes and *pStayed stays false, so
                // the caller's check reports it.
                if (h) PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                return true;
            });
        }
        int r = ShowTickerStyleDialog(nullptr);
        EXPECT_TRUE(script.Finished());
        EXPECT_FALSE(script.GaveUp());
        return r;
    }
    InstallDir m_dir;
};

// Copies the four bytes at kTickerStyleOffset out of the record, which needs neither a named field
// nor an aligned address.
int StyleWord() {
    int n;
    memcpy(&n, reinterpret_cast<const BYTE*>(&g_pending) + kTickerStyleOffset, sizeof n);
    return n;
}

} // namespace

TEST_F(TickerStyle, EachStyleOpensTheTickerWithItsCode) {
    struct Case {
        int nButton, nCode;
    } k[] = {{IDC_TICKER_TRADITIONAL, 0}, {IDC_TICKER_NYSE, 1}, {IDC_TICKER_HORIZONTAL, 2}};
    for (const Case& c : k) {
        g_pending.nWidth = 333;
        // Traditional's code is 0, which a cleared record would show even if nothing were written.
        // Starting from 0x55555555 proves that the dialog stores the code for each style.
        memset(reinterpret_cast<BYTE*>(&g_pending) + kTickerStyleOffset, 0x55, 4);
        g_tickerCommands.clear();
        bool bStayed;
        Run({"TICK1", c.nButton}, false, &bStayed);
        EXPECT_EQ(c.nCode, StyleWord()) << c.nButton;
        EXPECT_STREQ("TICK1", g_pending.szName);
        EXPECT_EQ(0, g_pending.nWidth) << "the word at 136";
        // The list is emptied for each case, so this demands exactly one command per opened
        // ticker. g_nOpened and g_looked are left to add up to three over the loop.
        EXPECT_EQ(g_tickerCommands, std::vector<WPARAM>{static_cast<WPARAM>(kTickerEditDataCommand)});
        EXPECT_FALSE(Dialog());
    }
    EXPECT_EQ(3, g_nOpened);
    EXPECT_EQ(g_looked, (std::vector<std::string>{"TICK1", "TICK1", "TICK1"}));
}

// The bLooked column pins the order of the checks. An empty name, a missing style and an invalid
// name are refused before FindTickerWindow is asked. "USED" passes those, is looked up, gets null,
// and is then refused because USED.waf exists. "FREE" clicks no button, so it also shows that no
// style is chosen beforehand.
TEST_F(TickerStyle, RefusalsKeepTheDialog) {
    ASSERT_TRUE(m_dir.Write("USED.waf", "x"));
    struct Case {
        Script s;
        const char* pszLog; // null: no box
        bool bLooked;       // FindTickerWindow asked
    } k[] = {
        {{"", IDC_TICKER_TRADITIONAL}, nullptr, false},
        {{"FREE", 0}, "Message Box(Incomplete Query):Please select a style.", false},
        {{"USED", IDC_TICKER_NYSE}, "Message Box(New Page Error):Page Exist Please Choose a Different Name", true},
        {{"a:b", IDC_TICKER_NYSE}, "Message Box(New Page Error):Valid File Name Characters only", false},
        {{"..\\x", IDC_TICKER_NYSE}, "Message Box(New Page Error):Valid File Name Characters only", false},
        {{"CON", IDC_TICKER_NYSE}, "Message Box(New Page Error):Valid File Name Characters only", false},
        {{"lpt1", IDC_TICKER_NYSE}, "Message Box(New Page Error):Valid File Name Characters only", false},
    };
    for (const Case& c : k) {
        // Each case has its own directory and an emptied lookup list, so the log and lookups read
        // below belong to it.
        InstallDir dir;
        ASSERT_TRUE(dir.Write("USED.waf", "x"));
        g_looked.clear();
        bool bStayed = false;
        int r = Run(c.s, true, &bStayed);
        EXPECT_EQ(0, r) << c.s.pszName;
        EXPECT_TRUE(bStayed) << c.s.pszName;
        std::string log = dir.ReadEventLogs();
        if (c.pszLog) EXPECT_NE(std::string::npos, log.find(c.pszLog)) << c.s.pszName << "\n" << log;
        else EXPECT_EQ(std::string::npos, log.find("Message Box")) << log;
        EXPECT_EQ(c.bLooked, !g_looked.empty()) << c.s.pszName;
    }
    EXPECT_EQ(0, g_nOpened);
    EXPECT_TRUE(g_tickerCommands.empty());
    EXPECT_STREQ("", g_pending.szName) << "nothing prepared";
}

TEST_F(TickerStyle, AnOpenTickerOfTheNameEndsTheDialog) {
    // Borrows the fixture's window as the one already open. No cancel step is queued, so the
    // dialog has to end by itself on OK, without calling OpenTicker.
    g_hOpenTicker = g_hNewTicker;
    bool bStayed;
    Run({"LIVE", IDC_TICKER_HORIZONTAL}, false, &bStayed);
    EXPECT_FALSE(Dialog());
    EXPECT_EQ(g_looked, std::vector<std::string>{"LIVE"});
    EXPECT_EQ(0, g_nOpened);
}

// Eleven characters go in and the last three, "IJK", are dropped: a long name is cut, not refused.
TEST_F(TickerStyle, NamesHoldEightCharacters) {
    bool bStayed;
    Run({"ABCDEFGHIJK", IDC_TICKER_TRADITIONAL}, false, &bStayed);
    EXPECT_STREQ("ABCDEFGH", g_pending.szName);
}

// Keys as the keyboard delivers them: key downs and ups to whichever window has the focus when
// the dialog comes up, turned into characters by the dialog's own loop.
TEST_F(TickerStyle, KeysTypedAtTheFocusFillTheName) {
    ModalScript script;
    std::string seen, focusClass;
    script.Add([&] {
        HWND h = Dialog();
        if (!h || !IsWindowVisible(h)) return false;
        HWND hFocus = GetFocus();
        char sz[32] = "";
        if (hFocus) GetClassNameA(hFocus, sz, sizeof sz);
        focusClass = sz;
        for (char c : std::string("TAPE")) {
            // The focus is read again for each key, with the dialog itself as the fallback when no
            // window has it.
            HWND hTo = GetFocus() ? GetFocus() : h;
            UINT scan = MapVirtualKeyA(c, 0);
            // A capital letter's character code is also its virtual-key code. The last argument
            // holds a repeat count of 1 and the scan code from bit 16 up; the key-up adds the two
            // top bits. With scan code 0x14 for 'T' that gives 0x00140001 down and 0xC0140001 up.
            PostMessageA(hTo, WM_KEYDOWN, c, 1 | scan << 16);
            PostMessageA(hTo, WM_KEYUP, c, 1 | scan << 16 | 0xC0000000u);
        }
        return true;
    });
    // Reading the field needs a step of its own: the keys are only posted, and become text once
    // the dialog's loop has run in between.
    script.Add([&] {
        HWND h = Dialog();
        if (!h) return false;
        seen = Text(GetDlgItem(h, IDC_TICKER_NAME));
        PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return true;
    });
    ShowTickerStyleDialog(nullptr);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ("Edit", focusClass);
    // Lower case, because the keys arrive without Shift; text put straight into the field would
    // have stayed "TAPE".
    EXPECT_EQ("tape", seen);
}
