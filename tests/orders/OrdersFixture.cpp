/*
 * Captures what the order-server handlers do in three file-wide vectors that tests read through
 * accessors. SetUp hooks the event and log recorders in, then empties the vectors and the stores,
 * so each fixture test starts from nothing. Feed builds a frame and hands it to the handler while
 * a thread timer closes the boxes that would otherwise block the call. For tests over a real
 * connection, OpenOrderSlots starts the link layer and connects two slots to the peer, and the
 * account helpers enter accounts trading on a slot.
 */
#include "orders/OrdersFixture.h"

#include <windows.h>

#include <stdio.h>

#include "feed/Feed.h"
#include "links/ConPort.h"
#include "links/FileManager.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/OrderServerMsg.h"
#include "links/PeerLink.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"

namespace kdtest {

namespace {

std::vector<OrderEventSeen> s_events;
std::vector<std::string> s_log;
std::vector<std::string> s_boxes;

void RecordEvent(int nEvent, const char* pszAccount, const void*, int nValue)
{
    s_events.push_back({nEvent, pszAccount ? pszAccount : "", nValue});
}


BOOL CALLBACK CloseBox(HWND hWnd, LPARAM)
{
    char szClass[16] = "";
    GetClassNameA(hWnd, szClass, sizeof szClass);
    if (strcmp(szClass, "#32770") != 0 || !IsWindowVisible(hWnd))
        return TRUE;
    char szCaption[128] = "", szText[512] = "";
    GetWindowTextA(hWnd, szCaption, sizeof szCaption);
    // The text of a standard message box is a static control with id -1, which is 0xFFFF in 16
    // bits.
    GetDlgItemTextA(hWnd, 0xFFFF, szText, sizeof szText);
    s_boxes.push_back(std::string(szCaption) + "|" + szText);
    PostMessageA(hWnd, WM_COMMAND, IDOK, 0);
    return TRUE;
}


} // namespace

void RecordLogLine(int, const char* pszLine) { s_log.push_back(pszLine ? pszLine : ""); }

VOID CALLBACK DismissShownBoxes(HWND, UINT, UINT_PTR, DWORD)
{
    EnumThreadWindows(GetCurrentThreadId(), CloseBox, 0);
}

bool AnswerShownDialog(HWND hWnd, std::deque<bool>& answers, std::vector<std::string>& seen)
{
    if (!IsWindowVisible(hWnd) || !IsWindowEnabled(hWnd))
        return false;
    HWND hOk = GetDlgItem(hWnd, IDOK), hYes = GetDlgItem(hWnd, IDYES);
    if (!hOk && !hYes)
        return false;
    auto item = [hWnd](int nId) {
        char sz[512] = "";
        GetDlgItemTextA(hWnd, nId, sz, sizeof sz);
        return std::string(sz);
    };
    char szCaption[128] = "";
    GetWindowTextA(hWnd, szCaption, sizeof szCaption);
    std::string text = item(0xFFFF);
    if (text.empty())
        text = item(IDC_SYSMSG_LINE1) + "/" + item(IDC_SYSMSG_LINE2);
    seen.push_back(std::string(szCaption) + "|" + text);
    bool bYes = true;
    if (!answers.empty()) {
        bYes = answers.front();
        answers.pop_front();
    }
    // A Yes button decides which pair is used: answer false presses No on a Yes box and Cancel on
    // an OK box.
    PostMessageA(hWnd, WM_COMMAND, hYes ? (bYes ? IDYES : IDNO) : (bYes ? IDOK : IDCANCEL), 0);
    return true;
}

std::vector<OrderEventSeen>& OrderEvents() { return s_events; }

int CountOrderEvents(int nEvent)
{
    int n = 0;
    for (const auto& e : s_events)
        n += e.nEvent == nEvent;
    return n;
}

std::vector<std::string>& LogLines() { return s_log; }

bool Logged(const std::string& text)
{
    for (const auto& l : s_log)
        if (l.find(text) != std::string::npos)
            return true;
    return false;
}

std::vector<std::string>& BoxesSeen() { return s_boxes; }

std::string MsgFrame(int nType, const std::string& body)
{
    // The header is two 16-bit words, type and body length, low byte first; the length leaves out
    // these 4 bytes. Type 558 with a 10-byte body starts 2E 02 0A 00. A body must stay under 65536
    // bytes.
    uint16_t w[2] = {static_cast<uint16_t>(nType), static_cast<uint16_t>(body.size())};
    return std::string(reinterpret_cast<char*>(w), 4) + body;
}

std::string Text(const std::string& s, size_t n)
{
    // Makes a fixed-width field: longer text is cut, shorter is filled with zeros. Text of n or
    // more characters ends up without a terminator.
    std::string r = s.substr(0, n);
    r.resize(n, '\0');
    return r;
}

std::string Int32(int32_t v) { return std::string(reinterpret_cast<char*>(&v), 4); }

std::string Bytes(const void* p, size_t n) { return std::string(static_cast<const char*>(p), n); }

tdBigTradeRec MakeTrade(const char* pszAccount, const char* pszSymbol, const char* pszOrderNo)
{
    tdBigTradeRec t;
    // Must come first: the copies below write no terminator of their own for "USER1" and "ROUTE"
    // and rely on these zeros.
    memset(&t, 0, sizeof t);
    memcpy(t.Trade.szUser, "USER1", 5);
    snprintf(t.Trade.szAccount, sizeof t.Trade.szAccount, "%s", pszAccount);
    strncpy(t.Trade.szSymbol, pszSymbol, sizeof t.Trade.szSymbol - 1);
    memcpy(t.Trade.szRoute, "ROUTE", 5);
    strncpy(t.Trade.szOrderNo, pszOrderNo, sizeof t.Trade.szOrderNo - 1);
    t.Trade.nShares = 100;
    return t;
}

void Feed(int nType, const std::string& body, int nSlot)
{
    std::string f = MsgFrame(nType, body);
    UINT_PTR t = SetTimer(nullptr, 0, 30, DismissShownBoxes);
    ProcessOrderServerMsg(f.data(), nSlot);
    KillTimer(nullptr, t);
}

void OrdersTest::SetUp()
{
    m_pDir = new InstallDir();
    // Static, so the pointer handed to SetOrderHost stays valid after SetUp returns.
    static OrderHost host = {RecordEvent, nullptr, nullptr};
    SetOrderHost(&host);
    SetDebugLogSink(RecordLogLine);
    s_events.clear();
    s_log.clear();
    s_boxes.clear();
    ASSERT_EQ(g_Kdf.CheckKdfApiVersion(), 0);
    DestroyAccountDb();
    CreateAccountDb();
    g_Kdf.ClearKdfAccounts(1);
    g_Kdf.ResetKdfStore(10);
    ClearAllDownloads();
    ClearPendingFiles();
    SetLoginIdentity("USER1", "DOM1", "ACC1");
    g_bMonitorEnabled = false;
}

void OrdersTest::TearDown()
{
    // Downloads are cleared while the installation directory still exists; it is deleted last.
    ClearAllDownloads();
    SetDebugLogSink(nullptr);
    SetOrderHost(nullptr);
    delete m_pDir;
    m_pDir = nullptr;
}

void ConnectPeerSlot(PeerControl* pPeer, int nSlot, const char* pszListener, bool bCompressed)
{
    std::string n = pszListener;
    // Counted before the slot opens, so the wait below sees this connection and not an earlier one
    // on the same listener.
    int nBefore = pPeer->Number("accepted " + n);
    ConfigureSlot(nSlot, PeerPort(n), bCompressed, CON_SEC_NONE);
    ASSERT_TRUE(PollUntil([&] { return g_ConPort[nSlot].bConnected != 0; }));
    ASSERT_TRUE(PollUntil([&] { return pPeer->Number("accepted " + n) > nBefore; }));
    ASSERT_TRUE(pPeer->Ok("wait " + n));
}

PeerControl* OpenOrderSlots()
{
    // Set before the link layer starts. If the peer is not running, the null return leaves the
    // layer started and this flag on. Otherwise the caller owns the PeerControl.
    g_bMuteRegistration = true;
    StartLinkLayer();
    if (PeerPort("plain") == 0)
        return nullptr;
    PeerControl* pPeer = new PeerControl();
    EXPECT_TRUE(PeerAnswersEverywhere(*pPeer));
    pPeer->Do("answer plain off");
    pPeer->Do("answer zlib off");
    ConnectPeerSlot(pPeer, CON_MONITOR, "plain", false);
    ConnectPeerSlot(pPeer, CON_CLS, "zlib", true);
    return pPeer;
}

void AddSlotAccount(const char* pszName, int nSlot)
{
    KDF_ACCOUNT_REC a = {};
    int nId = g_Kdf.GetAccountId(pszName, "DOM1", true);
    ASSERT_GT(nId, 0);
    // The record is read before it is written back, so its other fields survive. A failed ASSERT
    // leaves just this helper, and the account base then gets no entry.
    ASSERT_GT(g_Kdf.GetAccountRec(nId, &a), 0);
    a.nTradingSlot = nSlot;
    ASSERT_GE(g_Kdf.SetAccountRec(nId, &a), 0);
    AddDbAccount(pszName, nSlot);
}

void AddReloadableAccount(const char* pszName, int nSlot)
{
    AddSlotAccount(pszName, nSlot);
    KDF_ACCOUNT_REC a = {};
    const int nId = g_Kdf.GetAccountId(pszName, "DOM1", false);
    ASSERT_GT(g_Kdf.GetAccountRec(nId, &a), 0);
    a.bAccountFlags |= KDF_ACCT_RELOAD;
    ASSERT_GE(g_Kdf.SetAccountRec(nId, &a), 0);
}

} // namespace kdtest
