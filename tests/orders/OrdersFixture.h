// Shared set-up of the order-server tests: a throw-away installation directory as the current
// directory, a fresh account base and record store, a login identity, a recorder of what the
// handlers tell the windows and of the event log, and a watcher that dismisses message boxes.
#ifndef KD_TESTS_ORDERS_ORDERSFIXTURE_H
#define KD_TESTS_ORDERS_ORDERSFIXTURE_H

#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include <deque>
#include <string>
#include <vector>

#include "links/AccountDb.h"
#include "links/OrderHost.h"
#include "orders/TradeRecords.h"
#include "support/WinTest.h"

namespace kdtest {

struct OrderEventSeen {
    int nEvent;
    std::string account;
    int nValue;
};

std::vector<OrderEventSeen>& OrderEvents();
int CountOrderEvents(int nEvent);
std::vector<std::string>& LogLines();
bool Logged(const std::string& text);
// Captions and texts of the message boxes dismissed so far ("caption|text").
std::vector<std::string>& BoxesSeen();

std::string MsgFrame(int nType, const std::string& body);
std::string Text(const std::string& s, size_t n);
std::string Int32(int32_t v);
tdBigTradeRec MakeTrade(const char* pszAccount, const char* pszSymbol, const char* pszOrderNo);
std::string Bytes(const void* p, size_t n);

// The fixture's recorders for tests that set up on their own: the event log's sink (into
// LogLines) and the box watcher, a thread timer's procedure that reads and dismisses every
// shown message box (into BoxesSeen).
void RecordLogLine(int nLevel, const char* pszLine);
VOID CALLBACK DismissShownBoxes(HWND, UINT, UINT_PTR, DWORD);
// Reads and answers one window when it is a shown, enabled box or system message with an OK or
// a Yes button: "caption|text" goes into seen (the system message's two lines as "one/two"),
// the next answer is pressed (true OK or Yes, false Cancel or No; none left: OK or Yes). False
// for any other window.
bool AnswerShownDialog(HWND hWnd, std::deque<bool>& answers, std::vector<std::string>& seen);

// Runs fn with the box watcher ticking.
template <typename Fn> auto WithBoxes(Fn fn) -> decltype(fn())
{
    UINT_PTR t = SetTimer(nullptr, 0, 20, DismissShownBoxes);
    auto r = fn();
    KillTimer(nullptr, t);
    return r;
}

// Feeds one frame to the handler with the box watcher running.
void Feed(int nType, const std::string& body, int nSlot);

class PeerControl;
// Opens the slot on the peer's listener and waits until the peer took it.
void ConnectPeerSlot(PeerControl* pPeer, int nSlot, const char* pszListener, bool bCompressed);
// Starts the link layer (registrations muted) and opens slot 9 on the peer's "plain" listener
// and slot 10 on "zlib", the peer's answers off on both; null when the peer is not running.
PeerControl* OpenOrderSlots();
// An account of domain DOM1 trading on the slot, in the record store and the account base.
void AddSlotAccount(const char* pszName, int nSlot);
// The same account, which may also be reloaded into its Portfolio window from the account base.
void AddReloadableAccount(const char* pszName, int nSlot);

class OrdersTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    InstallDir* m_pDir = nullptr;
};

} // namespace kdtest

#endif
