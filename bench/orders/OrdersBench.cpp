// Order-server messages per second through ProcessOrderServerMsg with 1,000 accounts and
// 100,000 orders: executions (853, into the account base and "SUMMARY") and order updates
// (537, into the record store with an event and into the account base's text records), beside
// the record store's own add rate (find-or-create and write of the same 100,000 orders) in the
// same run.
//
// Run: KD_BIN_DIR=<build>/bin wine build/bin/orders_bench.exe   (from a scratch folder: the
// event log is written to the current folder)
#include "../BenchClock.h"
#include <windows.h>

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "links/AccountDb.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/OrderServerMsg.h"
#include "toolkit/EventLog.h"

namespace {

const int kAccounts = BenchScale(1000, 20);
const int kOrders = BenchScale(100000, 2000);

std::string Frame(int nType, const std::string& body)
{
    uint16_t w[2] = {static_cast<uint16_t>(nType), static_cast<uint16_t>(body.size())};
    return std::string(reinterpret_cast<char*>(w), 4) + body;
}

void Account(char* psz, size_t cb, int i) { snprintf(psz, cb, "ACC%04d", i); }
void OrderNo(char* psz, size_t cb, int i) { snprintf(psz, cb, "%010d", 1000000 + i); }

} // namespace

int main()
{
    if (g_Kdf.CheckKdfApiVersion() != 0)
        return 1;
    SetEventLogBatch(true); // log lines collected in memory: the disk is not measured
    CreateAccountDb();
    SetLoginIdentity("USER1", "DOM1", "ACC0000");
    RegisterDbAccount("USER1", SUMMARY_ACCOUNT, "DOM1", "", -1);
    for (int a = 0; a < kAccounts; ++a) {
        char sz[16];
        Account(sz, sizeof sz, a);
        RegisterDbAccount("USER1", sz, "DOM1", "", -1);
        g_Kdf.GetAccountId(sz, "DOM1", true);
    }

    // The record store's own add rate: find-or-create and write each order.
    double t0 = BenchNow();
    for (int i = 0; i < kOrders; ++i) {
        KDF_ORDER_REC rec = {};
        OrderNo(rec.szOrderNo, sizeof rec.szOrderNo, i);
        int nId = g_Kdf.GetOrderRec(0, &rec);
        if (nId <= 0 || g_Kdf.WriteOrderRec(nId, &rec) != 0) {
            fprintf(stderr, "store add failed at %d\n", i);
            return 1;
        }
    }
    double dStore = BenchNow() - t0;

    // Executions: one 853 per order, each into the account and "SUMMARY" (order and execution).
    std::vector<std::string> execs;
    execs.reserve(kOrders);
    for (int i = 0; i < kOrders; ++i) {
        tdBigTradeRec t;
        memset(&t, 0, sizeof t);
        Account(t.Trade.szAccount, sizeof t.Trade.szAccount, i % kAccounts);
        snprintf(t.Trade.szSymbol, sizeof t.Trade.szSymbol, "S%03d", i % 500);
        OrderNo(t.Trade.szOrderNo, sizeof t.Trade.szOrderNo, i);
        execs.push_back(Frame(853, std::string(16, '\0') +
                                       std::string(reinterpret_cast<char*>(&t), sizeof t)));
    }
    t0 = BenchNow();
    for (const std::string& f : execs)
        ProcessOrderServerMsg(f.data(), 9);
    double dExec = BenchNow() - t0;

    // Order updates: one 537 per order, its algorithm text into the store and the account base.
    std::vector<std::string> algos;
    algos.reserve(kOrders);
    for (int i = 0; i < kOrders; ++i) {
        std::string b(116, '\0');
        Account(&b[24], 16, i % kAccounts);
        OrderNo(&b[56], 24, i);
        std::string text = "ALGO=VWAP|START=0930|END=1600|ID=" + std::to_string(i) + "|";
        int32_t n = static_cast<int32_t>(text.size());
        memcpy(&b[108], &n, 4);
        algos.push_back(Frame(537, b + text + std::string(1, '\0')));
    }
    t0 = BenchNow();
    for (const std::string& f : algos)
        ProcessOrderServerMsg(f.data(), 9);
    double dAlgo = BenchNow() - t0;

    int nCheck = CountAccountSubBase(SUMMARY_ACCOUNT, SUB_ORDERS);
    printf("accounts %d, orders %d (SUMMARY holds %d orders, %d executions)\n", kAccounts, kOrders,
           nCheck, CountAccountSubBase(SUMMARY_ACCOUNT, SUB_EXECS));
    printf("record store adds           %10.0f per second\n", kOrders / dStore);
    printf("853 executions              %10.0f messages per second (%.2f x the store's adds)\n",
           kOrders / dExec, (kOrders / dExec) / (kOrders / dStore));
    printf("537 order updates           %10.0f messages per second (%.2f x the store's adds)\n",
           kOrders / dAlgo, (kOrders / dAlgo) / (kOrders / dStore));
    SetEventLogBatch(false);
    DestroyAccountDb();
    return nCheck == kOrders ? 0 : 2;
}
