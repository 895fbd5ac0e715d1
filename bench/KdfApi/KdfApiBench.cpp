// Record store throughput with 100,000 orders and 10 subscribers, bound through the import table
// as the main program binds it. The finds are set beside a std::unordered_map doing the same
// finds (the same order-number parse, then a hash look-up) in the same run.
#include "../BenchClock.h"
#include <windows.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "KdfApi.h"

static const int kOrders = 100000;
static const int kSubscribers = 10;

static int Cmd(int type, int index, const void* arg) { return KdfCmd(type, (unsigned int)index, (long)(intptr_t)arg); }

static KDF_ORDER_REC OrderRec(const char* pszOrderNo) {
    KDF_ORDER_REC r;
    memset(&r, 0, sizeof r);
    r.hdr.kind = KDF_KIND_ORDER;
    r.hdr.version = 1;
    r.hdr.size = (uint16_t)(sizeof r - sizeof r.hdr);
    strncpy(r.szOrderNo, pszOrderNo, sizeof r.szOrderNo - 1);
    return r;
}

static volatile long s_nDelivered;
static int __cdecl Count(KDF_TASK*) {
    ++s_nDelivered;
    return 0;
}

// The main program's store pattern for one trade record: find or add, fill, write back.
static bool AddOrders(const std::vector<int>& order, const std::vector<std::string>& numbers) {
    for (int i : order) {
        KDF_ORDER_REC r = OrderRec(numbers[i].c_str());
        int nId = Cmd(KDFC_GET_ORDER, 0, &r);
        if (nId <= 0) {
            fprintf(stderr, "add %s failed: %d\n", numbers[i].c_str(), nId);
            return false;
        }
        r.nOrderId = nId;
        r.nShares = 100 + i;
        r.nNewFlag = (r.bStoreFlags & KDF_ORDER_NEW) ? 1 : 0;
        r.bStoreFlags &= (uint8_t)~KDF_ORDER_NEW;
        Cmd(KDFC_WRITE_ORDER, nId, &r);
    }
    return true;
}

static void Shuffle(std::vector<int>* v) {
    uint32_t x = 2463534242u;
    for (size_t i = v->size() - 1; i > 0; --i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        std::swap((*v)[i], (*v)[x % (i + 1)]);
    }
}

int main() {
    char szVersion[KDF_VERSION_BYTES];
    memcpy(szVersion, KDF_VERSION_TEXT, sizeof szVersion);
    if (Cmd(KDFC_HANDSHAKE, 0, szVersion) != 0) {
        fprintf(stderr, "handshake refused\n");
        return 1;
    }
    std::vector<std::string> numbers(kOrders);
    for (int i = 0; i < kOrders; ++i) {
        char sz[24];
        snprintf(sz, sizeof sz, "%09d %d", 100000000 + i, i % 7);
        numbers[i] = sz;
    }
    std::vector<int> inOrder(kOrders), shuffled(kOrders);
    for (int i = 0; i < kOrders; ++i) inOrder[i] = shuffled[i] = i;
    Shuffle(&shuffled);
    printf("KdfApi: %d orders, %d subscribers\n", kOrders, kSubscribers);

    // Adds in shuffled order: every key is a sorted insert that moves part of the index array.
    double t0 = BenchNow();
    if (!AddOrders(shuffled, numbers)) return 1;
    double tShuffledAdd = BenchNow() - t0;
    Cmd(KDFC_CLEAR_ORDERS, 0, nullptr);
    // Adds in increasing key order, as order numbers arrive from the server: appends.
    t0 = BenchNow();
    if (!AddOrders(inOrder, numbers)) return 1;
    double tAdd = BenchNow() - t0;
    printf("  add (find-or-add + write), increasing keys: %10.0f orders/s\n", kOrders / tAdd);
    printf("  add (find-or-add + write), shuffled keys:   %10.0f orders/s\n", kOrders / tShuffledAdd);

    // Finds by order number, in shuffled order, through the store and through a hash map.
    std::vector<KDF_ORDER_REC> requests(kOrders);
    for (int i = 0; i < kOrders; ++i) requests[i] = OrderRec(numbers[shuffled[i]].c_str());
    long nSum = 0;
    t0 = BenchNow();
    for (int i = 0; i < kOrders; ++i) nSum += Cmd(KDFC_GET_ORDER, -1, &requests[i]);
    double tFind = BenchNow() - t0;

    std::unordered_map<uint64_t, int> map;
    map.reserve(kOrders);
    for (int i = 0; i < kOrders; ++i) {
        const char* psz = numbers[i].c_str();
        uint64_t key = ((uint64_t)(uint32_t)strtol(psz + 9, nullptr, 10) << 32) | (uint32_t)strtol(psz, nullptr, 10);
        map[key] = i + 1;
    }
    long nMapSum = 0;
    t0 = BenchNow();
    for (int i = 0; i < kOrders; ++i) {
        char sz[21];
        memcpy(sz, requests[i].szOrderNo, 20);
        sz[20] = 0;
        uint64_t key = ((uint64_t)(uint32_t)strtol(sz + 9, nullptr, 10) << 32) | (uint32_t)strtol(sz, nullptr, 10);
        auto it = map.find(key);
        nMapSum += it == map.end() ? -1 : it->second;
    }
    double tMap = BenchNow() - t0;
    if (nSum != nMapSum) fprintf(stderr, "finds disagree: %ld vs %ld\n", nSum, nMapSum);
    printf("  find by order number:                       %10.0f finds/s\n", kOrders / tFind);
    printf("  std::unordered_map, same parse and finds:   %10.0f finds/s\n", kOrders / tMap);
    printf("  ratio store/map time:                       %10.2f\n", tFind / tMap);

    // Ten subscribers on every order, then one event per order.
    t0 = BenchNow();
    for (int s = 0; s < kSubscribers; ++s)
        for (int id = 1; id <= kOrders; ++id) {
            KDF_TASK t;
            memset(&t, 0, sizeof t);
            t.nKind = KDF_KIND_ORDER;
            t.nKey = id;
            t.pfnCallback = Count;
            t.nUser1 = s;
            if (Cmd(KDFC_SUBSCRIBE, 0, &t) <= 0) {
                fprintf(stderr, "subscribe failed\n");
                return 1;
            }
        }
    double tSubscribe = BenchNow() - t0;
    KDF_ORDER_REC scratch = OrderRec("");
    t0 = BenchNow();
    for (int id = 1; id <= kOrders; ++id) {
        KDF_TASK e;
        memset(&e, 0, sizeof e);
        e.nKind = KDF_KIND_ORDER;
        e.nKey = id;
        e.pData = &scratch;
        Cmd(KDFC_PUBLISH, 0, &e);
    }
    double tPublish = BenchNow() - t0;
    printf("  subscribe:                                  %10.0f subscriptions/s\n", kSubscribers * (double)kOrders / tSubscribe);
    printf("  publish (each event to %d callbacks):       %10.0f events/s (%.0f deliveries/s)\n", kSubscribers,
           kOrders / tPublish, s_nDelivered / tPublish);
    if (s_nDelivered != (long)kOrders * kSubscribers) fprintf(stderr, "delivered %ld\n", (long)s_nDelivered);
    return 0;
}
