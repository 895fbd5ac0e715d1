// The Level II command tests' desktop: a Level II window on IBM over a one-route table, stored
// hot key definitions, and the peer on the order slots for the tests whose orders it decodes.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "DesktopSession.h"
#include "Level2Session.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "frame/ViewRegistry.h"
#include "level2/Level2.h"
#include "links/AccountDb.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/PeerLink.h"
#include "links/Routes.h"
#include "orders/OrderConfirm.h"
#include "orders/OrdersFixture.h"
#include "support/WinTest.h"
#include "frame/FrameStubs.h"
#include "level2/Level2Window.h"
#include "links/OrderHost.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "../../resources/toolkit_ids.h"

namespace kdtest {
namespace {

// A definition with the given actions (action n = word n) and the optional price and share texts
// (the definition fills the ticket with them).
inline tdWindowStateRec Definition(std::vector<std::pair<int, int>> actions, const char* pszPrice = "",
                            const char* pszShares = "") {
    tdWindowStateRec r;
    // Zeroing first leaves the words that no action names at 0. Definition({{61, 1}}, "12.34")
    // then has word 61 at 1 and "12.34" as its limit price text.
    memset(&r, 0, sizeof r);
    for (auto& a : actions) r.awWord[a.first] = static_cast<uint16_t>(a.second);
    lstrcpynA(r.HotKey.szLmtPrice, pszPrice, sizeof r.HotKey.szLmtPrice);
    lstrcpynA(r.HotKey.szShares, pszShares, sizeof r.HotKey.szShares);
    return r;
}
// A stand-in for the frame window (g_Host.hFrame while it lives): every message it gets, with
// what the snapshot read of the shared fields at that moment.
struct FrameAsk {
    UINT uMsg;
    WPARAM wParam;
    std::string shared;
};
// Turns a plain STATIC control into a recorder by replacing its window procedure. Commands and
// messages from WM_USER up are kept and swallowed, and the rest go to the control's own procedure.
class FakeFrame {
public:
    explicit FakeFrame(std::function<std::string()> snapshot) : m_snapshot(std::move(snapshot)) {
        m_hWnd = CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr), nullptr);
        // The object pointer goes in before the procedure is swapped, so Proc can find its object
        // from the first message it gets.
        SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        m_pfnOld = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc)));
        m_hSaved = g_Host.hFrame;
        g_Host.hFrame = m_hWnd;
    }
    ~FakeFrame() {
        // The saved handle goes back before the window is destroyed, so g_Host.hFrame does not
        // name a dead window. Nested fakes must end in reverse order of creation.
        g_Host.hFrame = m_hSaved;
        if (m_hWnd) {
            // With the old procedure back, the messages sent during destruction no longer reach
            // Proc or this object.
            SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnOld));
            DestroyWindow(m_hWnd);
        }
    }
    // A copy would destroy the same window a second time, while the window's user data still
    // pointed at the first object.
    FakeFrame(const FakeFrame&) = delete;
    FakeFrame& operator=(const FakeFrame&) = delete;
    std::vector<FrameAsk> asks;

private:
    static LRESULT CALLBACK Proc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
        FakeFrame* p = reinterpret_cast<FakeFrame*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
        if (p && (uMsg == WM_COMMAND || uMsg >= WM_USER)) {
            // The snapshot runs inside the handler, so for a sent message it reads the shared
            // fields before the sender goes on. It must hold a callable, since calling an empty
            // std::function throws.
            p->asks.push_back({uMsg, wParam, p->m_snapshot()});
            return 0;
        }
        return p && p->m_pfnOld ? CallWindowProcA(p->m_pfnOld, hWnd, uMsg, wParam, lParam)
                                : DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
    std::function<std::string()> m_snapshot;
    WNDPROC m_pfnOld = nullptr;
    HWND m_hWnd = nullptr;
    HWND m_hSaved = nullptr;
};

// A failed ASSERT_EQ marks the test as failed but returns from this helper alone; the calling test
// body runs on.
inline void Store(const char* pszKey, tdWindowStateRec r) { ASSERT_EQ(SaveWindowState(&r, 0, pszKey), kWindowStateSize); }

class Level2Commands : public Desktop {
protected:
    void SetUp() override {
        Desktop::SetUp();
        InstallLevel2Desktop();
        SetDebugLogSink(RecordLogLine);
        LogLines().clear();
        ASSERT_EQ(g_Kdf.CheckKdfApiVersion(), 0);
        DestroyAccountDb();
        CreateAccountDb();
        g_Kdf.ClearKdfAccounts(1);
        g_Kdf.ResetKdfStore(10);
        SetLoginIdentity("USER1", "DOM1", "ACC1");
        lstrcpynA(g_szLoginAccount, "ACC1", sizeof g_szLoginAccount);
        // The symbol table outlives a single test, so it is set up just once, when there is none
        // yet.
        if (!QBuf) {
            ASSERT_EQ(0, InitSymbolTable());
        }
        memcpy(m_savedRoutes, g_aRoutes, sizeof g_aRoutes);
        memset(g_aRoutes, 0, sizeof g_aRoutes);
        tdRouteEntry& e = g_aRoutes[0];
        lstrcpynA(e.szName, "NSDQ", sizeof e.szName);
        lstrcpynA(e.aszOrderTypes[0], "LMT", ROUTE_TEXT);
        lstrcpynA(e.aszOrderTypes[1], "MKT", ROUTE_TEXT);
        lstrcpynA(e.aszExpirations[0], "Day", ROUTE_TEXT);
        // -1 sets all bits of the mask.
        e.anExpirationMasks[0] = -1;
        m_nSavedConfirm = OrderConfirmMode;
        OrderConfirmMode = kOrderConfirmOff;
        m_nSavedType = g_Host.nInstallType;
        // SubscribeSymbol gets a writable local array rather than a string literal.
        char sz[8] = "IBM";
        m_nIbm = SubscribeSymbol(sz);
        ASSERT_GT(m_nIbm, 0);
        // The quote is written afresh for each test, so a test may change it freely. Bid, ask and
        // last differ so that the price a key puts in the ticket shows which of them it took.
        tdQBufRec& q = QBuf[m_nIbm];
        q.fBid = 10.00f;
        q.fAsk = 10.05f;
        q.fLast = 10.02f;
        q.fPrev = 10.0f;
        q.uiFormat = 0x200;
        q.cExchange = 15;
    }
    void TearDown() override {
        // The base is torn down while the test's routes, modes and log sink are still in place;
        // the globals go back afterwards.
        Desktop::TearDown();
        SetViewOpener(VT_LEVEL2, nullptr);
        memcpy(g_aRoutes, m_savedRoutes, sizeof g_aRoutes);
        OrderConfirmMode = m_nSavedConfirm;
        g_Host.nInstallType = m_nSavedType;
        SetDebugLogSink(nullptr);
    }
    HWND Open() { return OpenLevel2For("IBM"); }
    static std::string Field(HWND h, int nId) { return Text(GetDlgItem(h, nId)); }
    // Sends what the control itself would send its parent. It is needed because setting a text or
    // a list selection from code raises neither EN_KILLFOCUS nor CBN_SELCHANGE.
    static void Notify(HWND h, int nId, int nCode) {
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(nId, nCode), reinterpret_cast<LPARAM>(GetDlgItem(h, nId)));
    }
    // A key pressed in a field of the window, as the message loop delivers it.
    static void PressKey(HWND h, int nField, UINT uVk) {
        HWND hField = GetDlgItem(h, nField);
        SetFocus(hField);
        // Posted, not sent, so the key passes through the message queue, where a loop can look at
        // it before it is dispatched.
        PostMessageA(hField, WM_KEYDOWN, uVk, 1);
        PumpPending();
    }
    tdRouteEntry m_savedRoutes[MAX_ROUTES];
    int m_nSavedConfirm = 0, m_nSavedType = 0, m_nIbm = 0;
};


// The system messages a run shows: their first lines are kept and OK is pressed.
std::vector<std::string> s_messages;
// With a price box named, what it showed while the first of them was up.
HWND s_hPriceShown = nullptr;
// Written for a message that arrives while s_messages is empty, so a test clears that list before
// it sets s_hPriceShown.
std::string s_priceShown;
BOOL CALLBACK AnswerMessage(HWND hWnd, LPARAM) {
    HWND hOk = GetDlgItem(hWnd, IDOK);
    // Returning TRUE keeps the enumeration going. A box that is disabled, as an owner is under a
    // modal box, is passed over until a later tick.
    if (!IsWindowVisible(hWnd) || !IsWindowEnabled(hWnd) || !hOk || !GetDlgItem(hWnd, IDC_SYSMSG_LINE1)) return TRUE;
    // This must come before the push_back, because an empty list is what marks the first message.
    if (s_messages.empty() && s_hPriceShown) s_priceShown = Text(s_hPriceShown);
    s_messages.push_back(Text(GetDlgItem(hWnd, IDC_SYSMSG_LINE1)));
    // Posting lets the enumeration finish before the box closes. Posted messages are also fetched
    // ahead of timer ticks, so the box is normally gone before the next tick could record it
    // again.
    PostMessageA(hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(hOk));
    return TRUE;
}
// A modal box runs its own message loop, which still dispatches this timer. That is how a box gets
// answered while the call that opened it is blocked.
VOID CALLBACK AnswerMessages(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), AnswerMessage, 0); }

class Level2CommandsPeer : public Level2Commands {
protected:
    void SetUp() override {
        Level2Commands::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // checked here.
        if (HasFatalFailure()) return;
        m_pPeer = OpenOrderSlots();
        if (!m_pPeer) GTEST_SKIP() << "the server peer is not running";
        AddSlotAccount("ACC1", CON_MONITOR);
        FindDbAccount("ACC1")->bFlags |= DBACC_SHORT;
        g_bTradeOnline = true;
        s_messages.clear();
        // Without a window the system picks the timer's id, which must be kept for KillTimer.
        m_uBoxTimer = SetTimer(nullptr, 0, 40, AnswerMessages);
    }
    void TearDown() override {
        KillTimer(nullptr, m_uBoxTimer);
        Level2Commands::TearDown();
        // Null when SetUp skipped the test, since TearDown runs even then. The slots are stopped
        // before their peer is deleted.
        if (m_pPeer) {
            StopSlot(CON_MONITOR);
            StopSlot(CON_CLS);
            delete m_pPeer;
        }
        g_bMuteRegistration = false;
    }
    // What the peer decoded of the next order record after running pfn.
    template <typename F> std::string NextOrder(F pfn) {
        // The count is read before pfn runs, so an order that arrives while pfn is still working
        // is not missed. One or more new orders end the wait; a test that needs exactly one
        // compares the slot's own message count.
        int nBefore = m_pPeer->Number("order plain sentcount 533");
        pfn();
        bool bSent = PollUntil([&] { return m_pPeer->Number("order plain sentcount 533") > nBefore; }, 20000);
        EXPECT_TRUE(bSent) << "no order reached the peer";
        if (!bSent) {
            for (const std::string& m : s_messages) ADD_FAILURE() << "shown: " << m;
            const std::vector<std::string>& log = LogLines();
            // Shows the last 12 log lines: 30 lines start at index 18, and 5 lines start at 0,
            // because the unsigned subtraction would wrap.
            for (size_t i = log.size() > 12 ? log.size() - 12 : 0; i < log.size(); ++i) ADD_FAILURE() << log[i];
            return "";
        }
        std::string a = m_pPeer->Do("order plain sent 533");
        // Drops the reply's first three characters and puts a semicolon at both ends, so that Has
        // can also match the first and last items.
        return ";" + (a.size() > 3 ? a.substr(3) : a) + ";";
    }
    // The semicolons force a whole-item match: "price=10" is not found in ";price=10.05;".
    static bool Has(const std::string& s, const std::string& item) { return s.find(";" + item + ";") != std::string::npos; }
    // Owned by the fixture and deleted in TearDown.
    PeerControl* m_pPeer = nullptr;
    UINT_PTR m_uBoxTimer = 0;
};


} // namespace
} // namespace kdtest
