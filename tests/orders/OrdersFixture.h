// Shared set-up of the order-server tests: a throw-away installation directory as the current
// directory, a fresh account base and record store, a login identity, a recorder of what the
// handlers tell the windows and of the event log, and a watcher that dismisses message boxes.
#ifndef KD_TESTS_ORDERS_ORDERSFIXTURE_H
#define KD_TESTS_ORDERS_ORDERSFIXTURE_H

#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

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

// Feeds one frame to the handler with the box watcher running.
void Feed(int nType, const std::string& body, int nSlot);

class OrdersTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    InstallDir* m_pDir = nullptr;
};

} // namespace kdtest

#endif
